// The annuity window: set-up, layout, the six applications with their checks,
// the Return key of the input fields and the frame's ways in and out.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "annuity_fixture.h"
#include "common/navigation_state.h"
#include "common/rounding.h"
#include "common/settings_state.h"
#include "common/smart_hand_over_state.h"
#include "common/window_positions.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using test::AnnuityDesk;
using test::TypeAndReturn;

// Writes the three inputs straight into the fields, in the order of the labels. No key is sent, so
// the tidying done on Return does not happen and the run sees the text as given: "3,5" still has
// its comma when the run checks it.
void Fill(const Form2D::Application& a, const std::string& t1, const std::string& t2, const std::string& t3) {
  a.fields[0]->setText(t1);
  a.fields[1]->setText(t2);
  a.fields[2]->setText(t3);
}

// The window is only loaded here, never shown, so everything checked must be in place after
// loading alone.
TEST(AnnuityWindow, SetUpCaptionsTipsMenusAndDecimalPlaces) {
  AnnuityDesk desk;
  // Starting from 7 makes sure that the 2 expected below was written by the window while loading
  // and is not a value that happened to be there.
  desk.p.settings().gDecimalPlaces = 7;
  Form2D& f = desk.annuity();
  EXPECT_EQ(desk.p.settings().gDecimalPlaces, 2);
  EXPECT_EQ(f.Caption(), "Annuity computation (in arrears)");

  const struct {
    AnnuityApp app;
    const char* frame;
    const char* labels[4];
    const char* tip;
  } letters[] = {
      {AnnuityApp::A, "Calculation of present annuity value (see application A in Help/Info)",
       {"Yearly payment", "Duration (years)", "Interest rate p.a. [%]", "Present annuity value"},
       "Starts the calculation of the present annuity value"},
      {AnnuityApp::B, "Calculation of final annuity value (see application B in Help/Info)",
       {"Yearly payment", "Duration (years)", "Interest rate p.a. [%]", "Final annuity value"},
       "Starts the calculation of the final annuity value"},
      {AnnuityApp::C, "Calculation of duration based on present annuity value (see application C in Help/Info)",
       {"Present annuity value", "Yearly payment", "Interest rate p.a. [%]", "Duration (years)"},
       "Starts the calculation of the duration based on present annuity value"},
      {AnnuityApp::D, "Calculation of duration based on final annuity value (see application D in Help/Info)",
       {"Final annuity value", "Yearly payment", "Interest rate p.a. [%]", "Duration (years)"},
       "Starts the calculation of the duration based on final annuity value"},
      {AnnuityApp::E, "Calculation of payment based on present annuity value (see application E in Help/Info)",
       {"Present annuity value", "Duration (years)", "Interest rate p.a. [%]", "Yearly payment"},
       "Starts the calculation of the payment based on present annuity value"},
      {AnnuityApp::F, "Calculation of payment based on final annuity value (see application F in Help/Info)",
       {"Final annuity value", "Duration (years)", "Interest rate p.a. [%]", "Yearly payment"},
       "Starts the calculation of the payment based on final annuity value"},
  };
  for (const auto& l : letters) {
    const Form2D::Application& a = f.application(l.app);
    SCOPED_TRACE(a.frame->Name());
    EXPECT_EQ(a.frame->Caption(), l.frame);
    EXPECT_TRUE(a.frame->FontBold());
    // There are four labels but only three input fields: the first three stand over the fields,
    // the fourth names the result.
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(a.labels[k]->Caption(), l.labels[k]);
      EXPECT_FALSE(a.labels[k]->FontBold());
      EXPECT_EQ(a.labels[k]->BackColor(), RGB(190, 170, 170));
    }
    EXPECT_EQ(a.run->Caption(), "Run!");
    EXPECT_EQ(a.run->ToolTipText(), l.tip);
    for (TextBox* field : a.fields) {
      EXPECT_EQ(field->Text(), "");
      EXPECT_EQ(field->FontSize(), 10);
      EXPECT_EQ(field->BackColor(), RGB(235, 255, 255));
      EXPECT_EQ(field->ForeColor(), RGB(0, 0, 255));
      EXPECT_EQ(field->ToolTipText(), "");
    }
    EXPECT_EQ(a.box->BackColor(), RGB(180, 233, 0));
    EXPECT_EQ(a.box->ListCount(), 0);
  }

  const struct {
    Menu* menu;
    const char* caption;
    bool visible;
  } menus[] = {
      {&f.cmdPrint2, "&PrintWindow", false}, {&f.mnuSave, "Speichern", false},
      {&f.mnuSenden, "Senden", false},       {&f.mnuErgebnisANa, "Ergebnis an (a)", true},
      {&f.mnuRechner, "&Calculator", false}, {&f.mnuRechner2, "Sm&artCalculator", true},
      {f.mnuKommastelle, "Deci&mal", true},  {&f.mnuHelp, "Info", true},
      {&f.mnuInfo, "Info", true},            {&f.mnuAboutKVL, "About KVL", true},
      {&f.mnuZuruck, "&Back", true},         {&f.cmdEND2, "&Exit KVL", true},
  };
  // Hidden items are checked for their captions too, so a caption must be set whether or not the
  // item is visible.
  for (const auto& m : menus) {
    EXPECT_EQ(m.menu->Caption(), m.caption) << m.menu->Name();
    EXPECT_EQ(m.menu->Visible(), m.visible) << m.menu->Name();
  }
}

// The screen width picks one of two load sizes, and the cases sit on both sides of the limit:
// 12200 still gives 11900 by 9000, while 12199 gives 10115 by 6930. Positions follow from the load
// size; the first left, for instance, is 0.0442 of the load width in both, 525.98 and 447.083.
TEST(AnnuityWindow, LabelsAndFieldsAreLaidOutFromTheLoadSize) {
  const struct {
    float screenWidth;
    Integer H, W;
    float firstLeft, labelWidth, widenedWidth;
    Single labelTop, labelHeight, gap, fieldGap;
  } cases[] = {
      {28800, 9000, 11900, 525.98f, 2105, 2105, 293, 326, 105, 54},
      {12200, 9000, 11900, 525.98f, 2105, 2105, 293, 326, 105, 54},
      {12199, 6930, 10115, 447.083f, 1789, 2146.8f, 226, 251, 89, 42},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screenWidth);
    // Each case needs its own desk, because the screen width has to be set before the window is
    // loaded.
    AnnuityDesk desk(c.screenWidth);
    Form2D& f = desk.annuity();
    EXPECT_EQ(f.pLoadHeight(), c.H);
    EXPECT_EQ(f.pLoadWidth(), c.W);
    for (AnnuityApp app : {AnnuityApp::A, AnnuityApp::B, AnnuityApp::C, AnnuityApp::D, AnnuityApp::E, AnnuityApp::F}) {
      const Form2D::Application& a = f.application(app);
      SCOPED_TRACE(a.frame->Name());
      // Applications E and F keep the plain label width. For the others the widening shows only on
      // the small layout, where 1789 * 1.2 gives 2146.8; on the large one both widths are 2105.
      const bool widened = app != AnnuityApp::E && app != AnnuityApp::F;
      Label& La = *a.labels[0];
      EXPECT_FLOAT_EQ(La.Left(), c.firstLeft);
      EXPECT_EQ(La.Top(), c.labelTop);
      EXPECT_EQ(La.Height(), c.labelHeight);
      EXPECT_FLOAT_EQ(La.Width(), widened ? c.widenedWidth : c.labelWidth);
      EXPECT_FLOAT_EQ(a.labels[1]->Width(), widened ? c.widenedWidth : c.labelWidth);
      // The widening moves nothing: each label keeps its left.
      EXPECT_FLOAT_EQ(a.labels[1]->Left(), c.firstLeft + c.labelWidth + c.gap);
      // On the large layout this is 525.98 + 2 * (2105 + 105) = 4945.98. The step uses the plain
      // label width even where the labels are widened.
      EXPECT_FLOAT_EQ(a.labels[2]->Left(), c.firstLeft + 2 * (c.labelWidth + c.gap));
      for (int k = 0; k < 3; ++k) {
        // The field stands under its label, at 293 + 326 + 54 = 673 on the large layout and 226 +
        // 251 + 42 = 519 on the small one.
        EXPECT_EQ(a.fields[k]->Top(), c.labelTop + c.labelHeight + c.fieldGap);
        EXPECT_FLOAT_EQ(a.fields[k]->Left(), a.labels[k]->Left());
        EXPECT_EQ(a.fields[k]->Width(), c.labelWidth);
      }
      // The result box follows the third field after a fixed 100, on both layouts. It is a quarter
      // wider than a field, and its bottom edge, not its top, is level with the field's.
      EXPECT_FLOAT_EQ(a.box->Left(), a.fields[2]->Left() + c.labelWidth + 100);
      EXPECT_FLOAT_EQ(a.box->Width(), c.labelWidth * 1.25f);
      EXPECT_FLOAT_EQ(a.box->Top() + a.box->Height(), a.fields[2]->Top() + a.fields[2]->Height());
    }
    // Of these three labels only the last follows the load size. The other two widths and both
    // field heights are the same in all three cases.
    EXPECT_EQ(f.L24.Width(), 1452);
    EXPECT_EQ(f.L34.Width(), 1692);
    EXPECT_EQ(f.L4.Width(), c.labelWidth);
    EXPECT_EQ(f.TextD2.Height(), 372);
    EXPECT_EQ(f.TextD1.Height(), 288);
  }
}

// Frame sizes come from the load size and not from the current window: 11305 is 95 % of the load
// width 11900. Resizing therefore changes only the left edge of a frame, never its size or its
// top.
TEST(AnnuityWindow, FramesStackFromTheLoadSizeAndTheWindowKeepsItsMinimum) {
  AnnuityDesk desk;
  Form2D& f = desk.openAnnuity();
  EXPECT_EQ(f.Width(), 12000);
  EXPECT_EQ(f.Height(), 9500);
  // The frames are listed from top to bottom, which is not the order of their numbers. After the
  // second one each top is the previous top plus the height 1296 and a gap of 50, as in 1551.8 +
  // 1346 = 2897.8.
  const std::pair<Frame*, float> tops[] = {{&f.Frame4, 148},    {&f.Frame3, 1551.8f}, {&f.Frame1, 2897.8f},
                                           {&f.Frame2, 4243.8f}, {&f.Frame5, 5589.8f}, {&f.Frame6, 6935.8f}};
  for (const auto& [frame, top] : tops) {
    SCOPED_TRACE(frame->Name());
    EXPECT_FLOAT_EQ(frame->Top(), top);
    EXPECT_EQ(frame->Height(), 1296);
    EXPECT_EQ(frame->Width(), 11305);
    // Centring uses the inner width, which leaves out the window's borders, so the expected value
    // is computed from ScaleWidth and not from the 12000 above.
    EXPECT_FLOAT_EQ(frame->Left(), (f.ScaleWidth() - 11305) / 2);
  }
  // A larger window keeps its size; the frames keep theirs and are centred.
  f.userMoveResize(200, 200, 15000, 11000);
  EXPECT_EQ(f.Width(), 15000);
  EXPECT_EQ(f.Height(), 11000);
  EXPECT_EQ(f.Frame6.Width(), 11305);
  EXPECT_FLOAT_EQ(f.Frame6.Left(), (f.ScaleWidth() - 11305) / 2);
  EXPECT_FLOAT_EQ(f.Frame6.Top(), 6935.8f);
  // Smaller than the minimum comes back to it.
  f.userMoveResize(200, 200, 8000, 6000);
  EXPECT_EQ(f.Width(), 12000);
  EXPECT_EQ(f.Height(), 9500);
  // The first and the last application stand for the rest. The run button takes a tenth of the
  // frame width, 1130.5, and ends 100 before the frame's right edge: 11305 - 1130.5 - 100 =
  // 10074.5. Its bottom is level with the result box.
  for (const Form2D::Application* a : {&f.application(AnnuityApp::A), &f.application(AnnuityApp::F)}) {
    EXPECT_EQ(a->run->Height(), 648);
    EXPECT_FLOAT_EQ(a->run->Width(), 1130.5f);
    EXPECT_FLOAT_EQ(a->run->Left(), 10074.5f);
    EXPECT_FLOAT_EQ(a->run->Top() + a->run->Height(), a->box->Top() + a->box->Height());
  }
}

TEST(AnnuityWindow, MinimisedWindowPlacesFramesButNeitherGrowsNorCentres) {
  AnnuityDesk desk;
  Form2D& f = desk.openAnnuity();
  const Single left = f.Frame4.Left();
  f.userSetWindowState(vbMinimized);
  // The value is (11900 - 11305) / 2 = 297.5, taken from the load width. In the normal state the
  // inner width of the window is used instead, which is why the left edge has to come back to the
  // remembered value after restoring.
  EXPECT_EQ(f.Frame4.Left(), 297.5f) << "placed, not centred";
  f.userSetWindowState(vbNormal);
  EXPECT_EQ(f.Frame4.Left(), left);
}

// The letters of the applications and of the controls differ: application A uses TextD1 to TextD3
// and cmdRun4, application C uses TextA1 to TextA3 and cmdRun. In the short case, 15 paid once
// after one year at 100 % is worth 15 / 2 = 7.5 today. F is the last application and leaves the
// focus where it was.
TEST(AnnuityWindow, EachApplicationShowsItsResultAndMovesTheFocusOn) {
  const struct {
    AnnuityApp app;
    const char *t1, *t2, *t3;
    const char* shown;
    const char* focusAfter;  // "" stays
  } cases[] = {
      {AnnuityApp::A, "30000", "5", "3.5", " 135451.57", "TextC1"},
      {AnnuityApp::B, "1500", "18", "4.25", " 39363.04", "TextA1"},
      {AnnuityApp::C, "50000", "9000", "3", " 6.17", "TextB1"},
      {AnnuityApp::D, "60000", "12500", "5", " 4.41", "TextE1"},
      {AnnuityApp::E, "125000", "15", "5.75", " 12660.94", "TextF1"},
      {AnnuityApp::F, "60000", "5", "5", " 10858.49", ""},
      {AnnuityApp::A, "1 5", "1", "100", " 7.5", "TextC1"},  // blanks are ignored: 15
      {AnnuityApp::B, "1000", "2.5", "4", " 2575.5", "TextA1"},  // a fractional duration
  };
  for (const auto& c : cases) {
    AnnuityDesk desk;
    Form2D& f = desk.openAnnuity();
    const Form2D::Application& a = f.application(c.app);
    SCOPED_TRACE(a.run->Name());
    Fill(a, c.t1, c.t2, c.t3);
    // The focus starts on the second field, so a run that leaves it alone, as F does, can be told
    // from one that sets it to a first field.
    a.fields[1]->SetFocus();
    desk.p.settings().gDecimalPlaces = 2;
    a.run->Click();
    EXPECT_TRUE(desk.messages().empty());
    ComboBox& box = *a.box;
    EXPECT_EQ(box.Text(), c.shown);
    ASSERT_EQ(box.ListCount(), 1);
    // The list keeps the unrounded result, as gLastResult does.
    EXPECT_EQ(box.List(0), Str(desk.p.navigation().gLastResult));
    // Rounding the stored result again must give the text of the box, which proves that only the
    // display is rounded. For 60000, 12500 and 5 the box shows 4.41 while the list and gLastResult
    // keep the further digits.
    EXPECT_EQ(Str(RoundDecimals(double(desk.p.navigation().gLastResult), 2)), c.shown);
    EXPECT_EQ(desk.p.settings().gDecimalPlaces, 2);
    EXPECT_EQ(box.ForeColor(), RGB(0, 0, 0));
    EXPECT_EQ(box.BackColor(), RGB(255, 255, 255));
    EXPECT_EQ(box.FontSize(), 10);
    // The top is derived from the box's own height so that its bottom edge meets that of the input
    // fields.
    EXPECT_FLOAT_EQ(box.Top(), a.fields[0]->Top() + a.fields[0]->Height() - box.Height());
    const std::string focus = f.ActiveControl() ? f.ActiveControl()->Name() : "";
    EXPECT_EQ(focus, *c.focusAfter ? c.focusAfter : a.fields[1]->Name());
    // The run button follows the result box at the next layout.
    EXPECT_FLOAT_EQ(a.run->Top() + a.run->Height(), box.Top() + box.Height());
    // The input fields are never written.
    EXPECT_EQ(a.fields[0]->Text(), c.t1);
  }
}

// Each case must end with exactly one message and leave the state untouched, except for the
// emptied result box. Number errors quote the input without blanks and in capitals, so "1 000a"
// comes back as 1000A.
TEST(AnnuityWindow, RefusedInputsEndTheRunWithTheirMessage) {
  const std::string kInterestError = "Error at input of interest rate   ***   ";
  // In C the yearly interest decides: 25 % of 400 is 100, exactly the payment, so the capital
  // never shrinks; 5 % of 1000 is 50, more than the 20 paid out, so it grows. A rate of 1e-18
  // passes the number check but vanishes when added to 1 in a Double, and 1.05 to the power 100000
  // overflows. Both faults end in the general input error.
  const struct {
    AnnuityApp app;
    std::string t1, t2, t3, message;
  } cases[] = {
      // C compares P and R before any number check.
      {AnnuityApp::C, "100", "150", "abc", "The yearly payment must not be larger than the present annuity value!"},
      {AnnuityApp::C, "400", "100", "25", "You obtain your annuity forever!"},
      {AnnuityApp::C, "1000", "20", "5", "You obtain your annuity forever and your capital increases!"},
      // D compares F and R after their number checks and before the rate's.
      {AnnuityApp::D, "1000", "1500", "x", "The yearly payment must not be larger than the final annuity value!"},
      {AnnuityApp::D, "1 000a", "1500", "5", "Error at input of final annuity value!   ***   1000A   ***"},
      {AnnuityApp::A, "1000", "5", "-5", kInterestError + "-5   ***"},
      {AnnuityApp::B, "1E2", "5", "3", "Error at input of yearly payment!   ***   1E2   ***"},
      {AnnuityApp::C, "5000", "x1", "3", "Error at input of yearly payment!   ***   X1   ***"},
      {AnnuityApp::E, "p", "5", "3", "Error at input of present annuity value!   ***   P   ***"},
      {AnnuityApp::F, "100", "5y", "3", "Error at input of duration   ***   5Y   ***"},
      {AnnuityApp::A, "", "5", "3", "Missing input for yearly payment!"},
      {AnnuityApp::A, "+0", "5", "3", "Missing input for yearly payment!"},
      // A point alone is no number, not a missing one.
      {AnnuityApp::A, ".", "5", "3", "Error at input of yearly payment!   ***   .   ***"},
      {AnnuityApp::B, "100", "0", "3", "Missing input for duration!"},
      {AnnuityApp::E, "0", "5", "3", "Missing input for present annuity value!"},
      {AnnuityApp::F, "", "5", "3", "Missing input for final annuity value!"},
      {AnnuityApp::D, "100", "50", "", "Missing input for interest rate!"},
      {AnnuityApp::A, "1.2.3", "5", "3", " Error! One dot too much. *** 1.2.3 ***"},
      {AnnuityApp::E, "1000", "5", "3,5", "Use < . > (dot) instead of < , > (comma) for input ... (3,5)"},
      {AnnuityApp::A, "1000", "5", "0.000000000000000001", "Input error! "},
      {AnnuityApp::B, "1000", "100000", "5", "Input error! "},
      // A number the program cannot hold is named with its field.
      {AnnuityApp::E, "1" + std::string(400, '0'), "5", "3",
       "Error at input of present annuity value!   ***   1" + std::string(400, '0') + "   ***"},
  };
  for (const auto& c : cases) {
    AnnuityDesk desk;
    Form2D& f = desk.openAnnuity();
    const Form2D::Application& a = f.application(c.app);
    SCOPED_TRACE(a.run->Name() + " " + c.t1 + "|" + c.t2 + "|" + c.t3);
    Fill(a, c.t1, c.t2, c.t3);
    a.box->setText(" 123.45");  // a result of earlier inputs
    a.fields[0]->SetFocus();
    // The 5 here and the 42 below are values no run in this table would produce, so any write by a
    // refused run would show.
    desk.p.settings().gDecimalPlaces = 5;
    desk.p.navigation().gLastResult = 42;
    a.run->Click();
    ASSERT_EQ(desk.messages().size(), 1u);
    EXPECT_EQ(desk.messages()[0], c.message);
    EXPECT_EQ(desk.p.settings().gDecimalPlaces, 5);
    EXPECT_EQ(desk.p.navigation().gLastResult, 42);
    EXPECT_EQ(a.box->ListCount(), 0);
    // The result of earlier inputs no longer stands beside these.
    EXPECT_EQ(a.box->Text(), "");
    // The focus stays on the field it was in, even where another field caused the refusal, as in
    // the cases with a bad duration or rate.
    EXPECT_EQ(f.ActiveControl(), a.fields[0]);
    EXPECT_EQ(a.fields[0]->Text(), c.t1);
  }
}

// A run that succeeds ends with black text in the box, so the blue is visible only when a run
// stops halfway. A stops at the missing payment with its colour unchanged. C has valid numbers and
// is refused by the later comparison of payment and interest, when the box is already blue.
TEST(AnnuityWindow, ResultBoxTurnsBlueEarlyOnlyForTheDurationAndPaymentRuns) {
  AnnuityDesk desk;
  Form2D& f = desk.openAnnuity();
  const Color before = f.cbo44.ForeColor();
  Fill(f.application(AnnuityApp::A), "", "5", "3");
  f.cmdRun4_Click();
  EXPECT_EQ(f.cbo44.ForeColor(), before);
  Fill(f.application(AnnuityApp::C), "400", "100", "25");
  f.cmdRun_Click();
  EXPECT_EQ(f.cbo4.ForeColor(), RGB(0, 0, 255));
  EXPECT_EQ(f.cbo4.FontSize(), 10);
}

// New results go in at index 0, so the oldest run ends up at the highest index.
TEST(AnnuityWindow, HistoryGrowsNewestFirstAndHighSettingsAreCapped) {
  AnnuityDesk desk;
  Form2D& f = desk.openAnnuity();
  const Form2D::Application& a = f.application(AnnuityApp::F);
  for (int k = 1; k <= 10; ++k) {
    Fill(a, "60000", std::to_string(k), "5");
    f.cmdRun6_Click();
  }
  ASSERT_EQ(f.cbo46.ListCount(), 10);
  EXPECT_NEAR(Val(f.cbo46.List(9)), 60000, 1e-6);  // the first run, one year: the whole final value
  // A longer duration means a smaller payment, so with the ten-year run on top the amounts must
  // rise down the list. Val compares them as numbers; as texts they would be ordered by their
  // digits.
  for (int k = 1; k < 10; ++k) EXPECT_GT(Val(f.cbo46.List(k)), Val(f.cbo46.List(k - 1)));
  EXPECT_EQ(f.cbo46.List(0), Str(desk.p.navigation().gLastResult));
  EXPECT_EQ(f.cbo46.Text(), Str(RoundDecimals(double(desk.p.navigation().gLastResult), 2)));

  // A setting of 30 is not only limited for this run but written back as 22. With that many places
  // rounding no longer changes the shown digits, so box and list entry agree.
  desk.p.settings().gDecimalPlaces = 30;
  Fill(a, "60000", "5", "5");
  f.cmdRun6_Click();
  EXPECT_EQ(desk.p.settings().gDecimalPlaces, 22);
  EXPECT_EQ(f.cbo46.Text(), f.cbo46.List(0));
  // The five-year inputs were already run in the loop, yet the list grows from 10 to 11: equal
  // results are kept as separate entries.
  EXPECT_EQ(f.cbo46.ListCount(), 11);
}

TEST(AnnuityWindow, ReturnTidiesTheFieldAndMovesTheFocusWithinItsApplication) {
  AnnuityDesk desk;
  Form2D& f = desk.openAnnuity();
  const std::vector<std::pair<TextBox*, const char*>> next = {
      {&f.TextA1, "TextA2"}, {&f.TextA2, "TextA3"}, {&f.TextA3, "cmdRun"},  {&f.TextB1, "TextB2"},
      {&f.TextB2, "TextB3"}, {&f.TextB3, "cmdRun2"}, {&f.TextC1, "TextC2"}, {&f.TextC2, "TextC3"},
      {&f.TextC3, "cmdRun3"}, {&f.TextD1, "TextD2"}, {&f.TextD2, "TextD3"}, {&f.TextD3, "cmdRun4"},
      {&f.TextE1, "TextE2"}, {&f.TextE2, "TextE3"}, {&f.TextE3, "cmdRun5"}, {&f.TextF1, "TextF2"},
      {&f.TextF2, "TextF3"}, {&f.TextF3, "cmdRun6"},
  };
  // The comma is typed into every field, so each of the eighteen handlers has to do both the
  // replacement and the move. The third field of an application leads to its run button.
  for (const auto& [field, target] : next) {
    TypeAndReturn(*field, "3,5");
    EXPECT_EQ(field->Text(), "3.5") << field->Name();
    ASSERT_NE(f.ActiveControl(), nullptr);
    EXPECT_EQ(f.ActiveControl()->Name(), target) << field->Name();
  }
  EXPECT_TRUE(desk.messages().empty());
  // Return on a third field only gives the run button the focus. No list has an entry, so no
  // computation was started.
  for (ComboBox* box : {&f.cbo4, &f.cbo42, &f.cbo43, &f.cbo44, &f.cbo45, &f.cbo46}) EXPECT_EQ(box->ListCount(), 0);

  // Letters and blanks stay as typed; 1,234,5 becomes 1.234.5, which the run refuses.
  TypeAndReturn(f.TextD1, " 1,234,5 x");
  EXPECT_EQ(f.TextD1.Text(), " 1.234.5 x");
  f.TextD1.setText("1,234,5");
  f.TextD1.userKey(vbKeyReturn, 0, vbKeyReturn);
  // The other two fields of this application still hold 3.5 from the loop, so the first one alone
  // can cause the refusal.
  f.cmdRun4_Click();
  ASSERT_EQ(desk.messages().size(), 1u);
  EXPECT_EQ(desk.messages()[0].rfind(" Error! One dot too much.", 0), 0u);
}

TEST(AnnuityWindow, ReturnStillMovesOnAfterTheLineCheckRefusesAndReportsAFocusThatCannotMove) {
  AnnuityDesk desk;
  Form2D& f = desk.openAnnuity();
  // The line check reports this text but neither changes it nor holds the focus back.
  TypeAndReturn(f.TextB1, "5+)");
  EXPECT_EQ(f.TextB1.Text(), "5+)");
  ASSERT_EQ(desk.messages().size(), 1u);
  EXPECT_NE(desk.messages()[0].find("ModErr781"), std::string::npos);
  EXPECT_EQ(f.ActiveControl(), &f.TextB2);

  const struct {
    TextBox* field;
    Control* target;
    const char* message;
  } blocked[] = {
      {&f.TextA1, &f.TextA2, "Error!      ***err2D1252"},
      {&f.TextE3, &f.cmdRun5, "Error!      ***err2Dx2"},
      {&f.TextA3, &f.cmdRun, "Error! "},
      {&f.TextF1, &f.TextF2, "Error! "},
  };
  // A disabled control cannot take the focus, which forces the failure. The comma is still
  // replaced, so the tidying does not depend on the move. The text of the message depends on the
  // field: two of these four carry a code, two do not.
  for (const auto& b : blocked) {
    desk.clearMessages();
    b.target->setEnabled(false);
    TypeAndReturn(*b.field, "7,5");
    EXPECT_EQ(b.field->Text(), "7.5");
    EXPECT_EQ(desk.messages(), std::vector<std::string>{b.message}) << b.field->Name();
    EXPECT_EQ(f.ActiveControl(), b.field);
    // Enabled again, so that the next case has one blocked control only.
    b.target->setEnabled(true);
  }
}

TEST(AnnuityWindow, BackSavesThePlaceAndReturnsToTheInterestMenu) {
  AnnuityDesk desk;
  Form2D& f = desk.openAnnuity();
  f.mnuRechner2.userClick();
  EXPECT_EQ(desk.p.smartHandOver().gSmartHostKey, "Smart2D");
  EXPECT_TRUE(desk.shown("smallfrm4"));
  // The smart calculator item does not store the place.
  EXPECT_FALSE(fs::exists(desk.deck("Deckfrm2D.BIN")));

  // Both sizes lie above the minimum of 12000 by 9500, so the window keeps them. The record holds
  // the numbers in another order than this call: 900 before 700, and the height before the width.
  f.userMoveResize(700, 900, 12345, 9876);
  f.mnuZuruck.userClick();
  EXPECT_EQ(ReadDeckRecord(desk.deck("Deckfrm2D.BIN")), (DeckRecord{900, 700, 9876, 12345}));
  EXPECT_FALSE(f.Visible());
  EXPECT_TRUE(desk.shown("FormZR"));
  // Going back also puts away the smart calculator opened from this window.
  EXPECT_FALSE(desk.shown("smallfrm4"));

  // Shown again: the stored place, the inputs and results as they were.
  f.TextD1.setText("123");
  // Loading would set 2 and empty the inputs. Back only hides the window, so showing it again must
  // leave the 4 and the typed 123 alone.
  desk.p.settings().gDecimalPlaces = 4;
  f.Show();
  EXPECT_EQ(DeckRecordOf(f), (DeckRecord{900, 700, 9876, 12345}));
  EXPECT_EQ(f.TextD1.Text(), "123");
  EXPECT_EQ(desk.p.settings().gDecimalPlaces, 4);
}

TEST(AnnuityWindow, SmartCalculatorMenuWithoutASmartCalculatorOnlySetsTheKey) {
  // The second argument leaves smallfrm4 unregistered, so there is no such window to open. The key
  // is set all the same, and the annuity window stays usable.
  AnnuityDesk desk(28800, false);
  Form2D& f = desk.openAnnuity();
  f.mnuRechner2.userClick();
  EXPECT_EQ(desk.p.smartHandOver().gSmartHostKey, "Smart2D");
  EXPECT_TRUE(f.Visible());
}

TEST(AnnuityWindow, ClickOnTheBackgroundFocusesTheFirstFieldOfC) {
  AnnuityDesk desk;
  Form2D& f = desk.openAnnuity();
  // Opening put the focus on TextD1, so finding it on TextA1 afterwards is the effect of the
  // click.
  f.userClick();
  EXPECT_EQ(f.ActiveControl(), &f.TextA1);
}

TEST(AnnuityWindow, InfoShowsTheHelpPageAndAboutComesToTheFront) {
  AnnuityDesk desk;
  Form2D& f = desk.openAnnuity();
  f.mnuInfo.userClick();
  EXPECT_TRUE(desk.shown("frmInfo"));
  // The plain frmInfo starts with an empty List1, so any line in it was written by the annuity
  // window.
  EXPECT_GT(desk.p.windows().form("frmInfo").control<ListBox>("List1").ListCount(), 0);
  f.mnuAboutKVL.userClick();
  EXPECT_TRUE(desk.shown("frmAboutKvl"));
  // The last entry of the z-order is the frontmost window.
  EXPECT_EQ(desk.p.windows().zOrder().back()->ClassName(), "frmAboutKvl");
}

// Both ways end the program and remove the snapshot file, but only the menu item writes the
// window's place. Each block takes a new desk, since the first program has ended.
TEST(AnnuityWindow, EndSavesThePlaceAndDeletesSnapshotsTheCloseBoxOnlyDeletes) {
  {
    AnnuityDesk desk;
    desk.makeSnapshot();
    Form2D& f = desk.openAnnuity();
    f.cmdEND2.userClick();
    EXPECT_TRUE(desk.p.windows().ended());
    EXPECT_FALSE(desk.snapshotThere());
    // The stored width is the minimum the window had taken when shown, not the load width of
    // 11900.
    EXPECT_EQ(ReadDeckRecord(desk.deck("Deckfrm2D.BIN")).width, 12000);
  }
  {
    AnnuityDesk desk;
    desk.makeSnapshot();
    Form2D& f = desk.openAnnuity();
    f.userClose();
    EXPECT_TRUE(desk.p.windows().ended());
    EXPECT_FALSE(desk.snapshotThere());
    EXPECT_FALSE(fs::exists(desk.deck("Deckfrm2D.BIN")));
  }
}

}  // namespace
}  // namespace kv
