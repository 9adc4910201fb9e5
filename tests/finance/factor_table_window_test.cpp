// The finance factor table window: set-up, Return keys and computation, the
// layout limits and the frame's ways in and out.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "annuity_fixture.h"
#include "common/navigation_state.h"
#include "common/settings_state.h"
#include "common/smart_hand_over_state.h"
#include "common/window_positions.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using test::AnnuityDesk;
using test::TypeAndReturn;

// The order is that of the rows in the window, from L1 to L6. Tests that use an index, such as the
// count of written fields, rely on it.
std::vector<std::string> Factors(FormfmTab& f) {
  return {f.TextAufz.Text(), f.TextAbz.Text(), f.TextDSF.Text(), f.TextKWF.Text(), f.TextEWF.Text(), f.TextRVF.Text()};
}

// n and p typed and confirmed as the user does.
void Compute(FormfmTab& f, const std::string& n, const std::string& p) {
  // The duration must come first, since Return in the rate field starts the computation with
  // whatever duration stands there.
  TypeAndReturn(f.TextJahr, n);
  TypeAndReturn(f.TextZinssatz, p);
}

TEST(FactorTableWindow, SetUpCaptionsTipsColoursAndDecimalPlaces) {
  AnnuityDesk desk;
  // A value other than 6 is set beforehand, so the 6 found after opening must come from the
  // window's set-up.
  desk.p.settings().gDecimalPlaces = 2;
  FormfmTab& f = desk.table();
  EXPECT_EQ(desk.p.settings().gDecimalPlaces, 6);
  EXPECT_EQ(f.Caption(), "Finance formulae");
  EXPECT_EQ(f.pLoadHeight(), 5000);
  EXPECT_EQ(f.pLoadWidth(), 5000);
  EXPECT_EQ(f.pLabel1Top(), 302);
  EXPECT_EQ(f.Frame1.Caption(), "Financial mathematical table");
  EXPECT_EQ(f.Frame1.FontSize(), 8);
  // The run button stays hidden; the computation is started by Return in the rate field.
  EXPECT_FALSE(f.cmdRun.Visible());
  EXPECT_EQ(f.cmdRun.ToolTipText(), "");
  EXPECT_EQ(f.cmdRun.Caption(), "Run!");

  const std::pair<Label*, const char*> captions[] = {
      {&f.Label1, "Enter duration n and interest rate p (in %) and finalise with return key!"},
      {&f.LJahr, "Duration n:"}, {&f.LZinssatz, "Interest rate p in %:"}, {&f.L1, "Accumulation factor"},
      {&f.L2, "Discount factor"}, {&f.L3, "Present value factor"}, {&f.L4, "Annuity factor"},
      {&f.L5, "Final value factor"}, {&f.L6, "Residual value factor"},
  };
  // The label's name is added to the colour check because the colour is the same for all of them
  // and would not tell which one failed.
  for (const auto& [label, caption] : captions) {
    EXPECT_EQ(label->Caption(), caption);
    EXPECT_EQ(label->BackColor(), RGB(165, 233, 63)) << label->Name();
  }
  const std::pair<TextBox*, const char*> tips[] = {
      {&f.TextJahr, "Number of instalments n (duration)"},
      {&f.TextZinssatz, "Interest rate p [%]"},
      {&f.TextAufz, "With i = p/100 applies: accumulation factor = (1+i)^n"},
      {&f.TextRVF, "With i = p/100 applies: residual value factor = i/((1+i)^n - 1)"},
  };
  for (const auto& [box, tip] : tips) EXPECT_EQ(box->ToolTipText(), tip);
  // The last two result fields have a larger font than the others, so the sizes are listed box by
  // box.
  const struct {
    TextBox* box;
    Color back, fore;
    Single size;
  } looks[] = {
      {&f.TextJahr, RGB(235, 255, 255), RGB(0, 0, 255), 8}, {&f.TextZinssatz, RGB(235, 255, 255), RGB(0, 0, 255), 8},
      {&f.TextAufz, RGB(180, 233, 0), RGB(0, 0, 0), 8},     {&f.TextKWF, RGB(180, 233, 0), RGB(0, 0, 0), 8},
      {&f.TextEWF, RGB(180, 233, 0), RGB(0, 0, 0), 9.75f},  {&f.TextRVF, RGB(180, 233, 0), RGB(0, 0, 0), 9.75f},
  };
  for (const auto& l : looks) {
    SCOPED_TRACE(l.box->Name());
    EXPECT_EQ(l.box->BackColor(), l.back);
    EXPECT_EQ(l.box->ForeColor(), l.fore);
    EXPECT_EQ(l.box->FontSize(), l.size);
    EXPECT_TRUE(l.box->FontBold());
  }

  const struct {
    Menu* menu;
    const char* caption;
    bool visible;
  } menus[] = {
      {&f.cmdPrint2, "&PrintWindow", true}, {&f.mnuSave, "Speichern", false},
      {&f.mnuSenden, "Senden", false},      {&f.mnuErgebnisANb, "Ergebnis an (b)", true},
      {&f.mnuRechner, "&Calculator", false}, {&f.mnuRechner2, "Sm&artCalculator", true},
      {f.mnuKommastelle, "Deci&mal", true}, {&f.mnuHelp, "Info", true},
      {&f.mnuInfo, "Info", true},           {&f.mnuAboutKVL, "About KVL", true},
      {&f.mnuZuruck, "&Back", true},        {&f.mnuEnde, "&Exit KVL", true},
  };
  // Hidden entries are checked for their captions as well, as they exist and are merely not shown.
  for (const auto& m : menus) {
    EXPECT_EQ(m.menu->Caption(), m.caption) << m.menu->Name();
    EXPECT_EQ(m.menu->Visible(), m.visible) << m.menu->Name();
  }
  EXPECT_EQ(f.mnuEnde.Name(), "mnuEnde");
}

// For n = 10 and p = 5 the first factor is 1.05^10 = 1.628895 and the second its reciprocal,
// .613913. The third is (1 - .613913) / .05 = 7.721735 and the fourth its reciprocal. The fifth is
// (1.628895 - 1) / .05 = 12.577893 and the sixth its reciprocal. A negative duration is computed
// too, and the minus sign then takes the place of the leading blank.
TEST(FactorTableWindow, ReturnInTheRateFieldComputesAllSixFactors) {
  const struct {
    const char *n, *p;
    Integer places;
    // An empty list marks the comma case, whose factors are compared with those of a second window
    // instead of fixed texts.
    std::vector<std::string> shown;
  } cases[] = {
      {"10", "5", 6, {" 1.628895", " .613913", " 7.721735", " .129505", " 12.577893", " .079505"}},
      {"10", "5", 10,
       {" 1.6288946268", " .6139132535", " 7.7217349292", " .129504575", " 12.5778925355", " .079504575"}},
      {"15", "4.5", 6, {" 1.935282", " .51672", " 10.739546", " .093114", " 20.784054", " .048114"}},
      {"1", "10", 6, {" 1.1", " .909091", " .909091", " 1.1", " 1", " 1"}},
      {"10", "5", 0, {" 2", " 1", " 8", " 0", " 13", " 0"}},
      {"30", "0.5", 6, {" 1.1614", " .86103", " 27.794054", " .035979", " 32.280017", " .030979"}},
      {"-5", "5", 6, {" .783526", " 1.276282", "-5.525631", "-.180975", "-4.329477", "-.230975"}},
      {"10", "5,5", 6, {}},  // read as 5.5
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.n) + " " + c.p);
    AnnuityDesk desk;
    FormfmTab& f = desk.openTable();
    // This must follow the opening, which sets the places to 6.
    desk.p.settings().gDecimalPlaces = c.places;
    // The 7 is a marker: the computation must leave the last result of the program untouched.
    desk.p.navigation().gLastResult = 7;
    Compute(f, c.n, c.p);
    if (c.shown.empty()) {
      EXPECT_EQ(f.TextZinssatz.Text(), "5.5");
      // A desk of its own gives the comparison a fresh window, so no value can carry over from the
      // first one.
      AnnuityDesk other;
      FormfmTab& g = other.openTable();
      Compute(g, "10", "5.5");
      EXPECT_EQ(Factors(f), Factors(g));
      // Without this check two windows that both stayed empty would count as equal.
      EXPECT_NE(Factors(f)[0], "");
    } else {
      EXPECT_EQ(Factors(f), c.shown);
    }
    EXPECT_TRUE(desk.messages().empty());
    EXPECT_EQ(desk.p.navigation().gLastResult, 7);
  }
}

// 1.05^1000 is about 1.5E+21 and its reciprocal about 6.5E-22. Against 1 that reciprocal vanishes,
// so the present value factor is 1 / .05 = 20 and the annuity factor .05.
TEST(FactorTableWindow, VeryLongDurationsShowUnroundedExponentForms) {
  AnnuityDesk desk;
  FormfmTab& f = desk.openTable();
  Compute(f, "1000", "5");
  const std::vector<std::string> shown = Factors(f);
  EXPECT_NE(shown[0].find("E+21"), std::string::npos);
  EXPECT_NE(shown[1].find("E-22"), std::string::npos);
  EXPECT_EQ(shown[2], " 20");
  EXPECT_EQ(shown[3], " .05");
  EXPECT_NE(shown[4].find("E+22"), std::string::npos);
  EXPECT_NE(shown[5].find("E-23"), std::string::npos);
  // A text of more than ten characters shows that the digits before the exponent were not cut
  // short.
  EXPECT_GT(shown[0].size(), 10u) << "not rounded";
}

TEST(FactorTableWindow, FirstFaultEmptiesEveryFactorNotComputed) {
  const struct {
    const char *n, *p;
    int written;  // fields that take a new value
    std::vector<std::string> first;
  } cases[] = {
      {"10", "0", 2, {" 1", " 1"}},
      {"10", "", 2, {" 1", " 1"}},
      {"0", "5", 3, {" 1", " 1", " 0"}},
      {"2.5", "-150", 0, {}},
      {"100000", "5", 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.n) + " " + c.p);
    AnnuityDesk desk;
    FormfmTab& f = desk.openTable();
    // All six fields are filled first, so an empty field afterwards was emptied and not merely
    // left alone.
    Compute(f, "10", "5");
    const std::vector<std::string> before = Factors(f);
    f.Move(1000, 1000);  // a layout would put the window back at 300, 300
    Compute(f, c.n, c.p);
    const std::vector<std::string> after = Factors(f);
    for (int k = 0; k < 6; ++k)
      EXPECT_EQ(after[k], k < c.written ? c.first[k] : "") << "field " << k + 1;
    EXPECT_NE(before[5], "");
    // The window is still where it was moved to, so the computation did not run the layout.
    EXPECT_EQ(f.Left(), 1000);
    EXPECT_TRUE(desk.messages().empty());
  }
}

// A text that is not one number is named with its field, where its leading
// number gave the factors of another duration or rate ("10,5" those of 10),
// and no factor of the earlier inputs stays.
TEST(FactorTableWindow, ATextThatIsNotOneNumberIsNamedWithItsField) {
  const struct {
    const char *n, *p, *message;
  } cases[] = {
      {"10,5", "5", "Error at input of duration   ***   10,5   ***"},
      {"1..5", "5", "Error at input of duration   ***   1..5   ***"},
      {"10", "1.2.3", "Error at input of interest rate   ***   1.2.3   ***"},
      {"10", "1E5.5", "Error at input of interest rate   ***   1E5.5   ***"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.n) + " " + c.p);
    AnnuityDesk desk;
    FormfmTab& f = desk.openTable();
    Compute(f, "10", "5");
    ASSERT_NE(Factors(f)[0], "");
    // The messages are emptied after the good computation, so the one found below belongs to the
    // faulty text.
    desk.clearMessages();
    Compute(f, c.n, c.p);
    EXPECT_EQ(desk.messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(Factors(f), std::vector<std::string>(6, ""));
  }
}

TEST(FactorTableWindow, NegativeDecimalPlacesStopAtTheFirstFixedFactor) {
  AnnuityDesk desk;
  FormfmTab& f = desk.openTable();
  // The first two factors are in exponent form and are not rounded, so -1 does not disturb them.
  // The third is 20 and goes through the rounding, where a negative number of places stops the
  // rest.
  desk.p.settings().gDecimalPlaces = -1;
  Compute(f, "1000", "5");
  const std::vector<std::string> shown = Factors(f);
  EXPECT_NE(shown[0].find("E+21"), std::string::npos);
  EXPECT_NE(shown[1].find("E-22"), std::string::npos);
  EXPECT_EQ(shown[2], "");
  EXPECT_EQ(shown[5], "");
}

TEST(FactorTableWindow, ReturnInTheDurationFieldOnlyMovesTheFocus) {
  AnnuityDesk desk;
  FormfmTab& f = desk.openTable();
  TypeAndReturn(f.TextJahr, "10,5");
  // The text stays as typed and is not judged yet; that happens when Return in the rate field
  // starts the computation.
  EXPECT_EQ(f.TextJahr.Text(), "10,5");
  EXPECT_EQ(f.ActiveControl(), &f.TextZinssatz);
  EXPECT_EQ(Factors(f), std::vector<std::string>(6, ""));

  // A disabled field cannot take the focus, so the move fails and is reported to the user.
  f.TextZinssatz.setEnabled(false);
  TypeAndReturn(f.TextJahr, "10");
  EXPECT_EQ(desk.messages(), std::vector<std::string>{"Input error! "});
}

// The line check's message names the fault of a rate that is not one
// number; its leading number is not computed, and nothing is said twice.
TEST(FactorTableWindow, RateLineCheckReportsAndItsTextIsNotComputed) {
  AnnuityDesk desk;
  FormfmTab& f = desk.openTable();
  Compute(f, "10", "5");
  desk.clearMessages();
  Compute(f, "10", "5+)");
  // Exactly one message is expected: the computation must also refuse the text, but silently.
  ASSERT_EQ(desk.messages().size(), 1u);
  EXPECT_NE(desk.messages()[0].find("ModErr781"), std::string::npos);
  EXPECT_EQ(f.TextZinssatz.Text(), "5+)");
  EXPECT_EQ(Factors(f), std::vector<std::string>(6, ""));
}

TEST(FactorTableWindow, DecimalPlacesChangeOnlyTheNextComputation) {
  AnnuityDesk desk;
  FormfmTab& f = desk.openTable();
  Compute(f, "10", "5");
  // The reply is prepared first, as the click opens the input box that consumes it.
  desk.tp.inputBox().Answer("2");
  f.mnuKommastelle->userClick();
  EXPECT_EQ(desk.p.settings().gDecimalPlaces, 2);
  // The new setting does not reformat what is already shown; the next Return in the rate field
  // brings 1.63.
  EXPECT_EQ(f.TextAufz.Text(), " 1.628895");
  TypeAndReturn(f.TextZinssatz, "5");
  EXPECT_EQ(f.TextAufz.Text(), " 1.63");
}

TEST(FactorTableWindow, LayoutHoldsTheSizeLimitsAndThePlace) {
  AnnuityDesk desk;
  FormfmTab& f = desk.table();
  f.Show();
  // No stored place: the small default, then the limits of the layout.
  EXPECT_EQ(f.Height(), 6000);
  EXPECT_EQ(f.Width(), 7550);
  EXPECT_EQ(f.Top(), 300);
  EXPECT_EQ(f.Left(), 300);

  // The height is held between 6000 and 7000. The width has a minimum of 7550, and 9000 passes
  // unchanged.
  const struct {
    Single height, width;
    Single keptHeight, keptWidth;
  } drags[] = {{8000, 9000, 7000, 9000}, {5000, 7000, 6000, 7550}, {6500, 7550, 6500, 7550}};
  for (const auto& d : drags) {
    // The call takes the width before the height, the reverse of the table's columns. The place
    // asked for, 2000 by 2000, is not kept: the layout puts the window back at 300, 300.
    f.userMoveResize(2000, 2000, d.width, d.height);
    EXPECT_EQ(f.Height(), d.keptHeight);
    EXPECT_EQ(f.Width(), d.keptWidth);
    EXPECT_EQ(f.Top(), 300);
    EXPECT_EQ(f.Left(), 300);
    EXPECT_FLOAT_EQ(f.Frame1.Width(), d.keptWidth * 0.85f);
    // The column width is rounded to a whole number before it is scaled. At 7550 the frame is
    // 6417.5 wide, which gives 2105.83, rounded to 2106, and a field width of 2527.2.
    const Integer c = CInt((f.Frame1.Width() - 100.0) / 3);
    EXPECT_FLOAT_EQ(f.TextRVF.Width(), c * 1.2f);
    // A height of 7000 gives 466.67, rounded to 467, so the rows must be compared with the rounded
    // value.
    EXPECT_EQ(f.L1.Height(), CInt(d.keptHeight / 15.0));
  }
  // Rows: the inputs, then the six factors each below the one before.
  EXPECT_EQ(f.Label1.Top(), 302);
  EXPECT_EQ(f.TextJahr.Left(), 3500);
  EXPECT_EQ(f.TextZinssatz.Top(), f.TextJahr.Top() + 450);
  EXPECT_EQ(f.L1.Top(), f.TextZinssatz.Top() + 900);
  const Label* labels[] = {&f.L1, &f.L2, &f.L3, &f.L4, &f.L5, &f.L6};
  const TextBox* boxes[] = {&f.TextAufz, &f.TextAbz, &f.TextDSF, &f.TextKWF, &f.TextEWF, &f.TextRVF};
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(boxes[k]->Top(), labels[k]->Top());
    EXPECT_EQ(boxes[k]->Left(), 3500);
    EXPECT_EQ(boxes[k]->Alignment(), vbCenter);
    if (k > 0) {
      // Each row is placed from the one above, so a change of the label height moves all the rows
      // below it.
      EXPECT_EQ(labels[k]->Top(), labels[k - 1]->Top() + labels[k - 1]->Height() + 50);
    }
  }

  // Maximised: no limits, the rows follow the window's height.
  f.userSetWindowState(vbMaximized);
  EXPECT_EQ(f.WindowState(), vbMaximized);
  EXPECT_EQ(f.L1.Height(), CInt(f.Height() / 15.0));
  // Minimised: only the frame follows; the rows stay.
  f.userSetWindowState(vbNormal);
  // The place is read after the return to normal size, because the maximised window had moved the
  // rows.
  const Single rowTop = f.L6.Top();
  f.userSetWindowState(vbMinimized);
  EXPECT_EQ(f.L6.Top(), rowTop);
}

TEST(FactorTableWindow, BackAndDoubleClickReturnToTheInterestMenu) {
  AnnuityDesk desk;
  FormfmTab& f = desk.openTable();
  // The size lies within the limits but differs from the default, so the stored record can be told
  // from that of an untouched window.
  f.userMoveResize(500, 600, 7600, 6200);
  // Opening the smart calculator names this window as its host and stores the window's place at
  // the same time.
  f.mnuRechner2.userClick();
  EXPECT_EQ(desk.p.smartHandOver().gSmartHostKey, "SmartFMTab");
  EXPECT_TRUE(desk.shown("smallfrm4"));
  EXPECT_EQ(ReadDeckRecord(desk.deck("DeckfrmFMTab.BIN")), DeckRecordOf(f)) << "saved before the smart calculator";

  f.mnuZuruck.userClick();
  EXPECT_FALSE(f.Visible());
  EXPECT_TRUE(desk.shown("FormZR"));
  EXPECT_FALSE(desk.shown("smallfrm4"));
  // Back leaves the opener flag set, whereas the double click below clears it.
  EXPECT_EQ(desk.p.navigation().gFmTabFromZRflag, kTrue);
  EXPECT_EQ(ReadDeckRecord(desk.deck("DeckfrmFMTab.BIN")), DeckRecordOf(f));

  // A double click on the frame and one on the window itself must act alike. Unlike Back, both
  // leave the smart calculator open and store nothing.
  for (bool onFrame : {false, true}) {
    desk.openTable();
    // The record is read before the window is moved, so an unwanted save would show up as a
    // difference.
    const DeckRecord stored = ReadDeckRecord(desk.deck("DeckfrmFMTab.BIN"));
    f.Move(300, 300, 7700, 6400);
    desk.p.windows().form("smallfrm4").Show();
    f.Show();
    if (onFrame)
      f.Frame1.userDblClick();
    else
      f.userDblClick();
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(desk.shown("FormZR"));
    EXPECT_EQ(desk.p.navigation().gFmTabFromZRflag, kFalse);
    EXPECT_TRUE(desk.shown("smallfrm4")) << "left as it is";
    EXPECT_EQ(ReadDeckRecord(desk.deck("DeckfrmFMTab.BIN")), stored) << "not saved";
  }
}

TEST(FactorTableWindow, BackWithoutTheOpenerFlagOnlyHides) {
  AnnuityDesk desk;
  FormfmTab& f = desk.openTable();
  // The flag decides whether Back brings the interest menu up again. It is cleared after the
  // opening, as if the window had been reached from elsewhere.
  desk.p.navigation().gFmTabFromZRflag = kFalse;
  f.mnuZuruck.userClick();
  EXPECT_FALSE(f.Visible());
  EXPECT_FALSE(desk.shown("FormZR"));
}

TEST(FactorTableWindow, PrintsTheWindowOrReportsNoPrinter) {
  AnnuityDesk desk;
  FormfmTab& f = desk.openTable();
  f.cmdPrint2.userClick();
  ASSERT_EQ(desk.tp.printer().documents.size(), 1u);
  EXPECT_FALSE(desk.tp.printer().documents[0].killed);
  EXPECT_TRUE(desk.messages().empty());

  // Without a printer the failure is reported and the window stays open for further work.
  desk.tp.printer().available = false;
  f.cmdPrint2.userClick();
  EXPECT_EQ(desk.messages(), std::vector<std::string>{"Error: No printer!"});
  EXPECT_TRUE(f.Visible());
}

TEST(FactorTableWindow, EndAndTheCloseBoxBothDeleteTheSnapshots) {
  {
    // Each way out gets a desk of its own, because both end the program.
    AnnuityDesk desk;
    desk.makeSnapshot();
    FormfmTab& f = desk.openTable();
    f.mnuEnde.userClick();
    EXPECT_TRUE(desk.p.windows().ended());
    EXPECT_FALSE(desk.snapshotThere());
    // Exit through the menu stores the window's place, here with the minimum width of 7550.
    EXPECT_EQ(ReadDeckRecord(desk.deck("DeckfrmFMTab.BIN")).width, 7550);
  }
  {
    AnnuityDesk desk;
    desk.makeSnapshot();
    FormfmTab& f = desk.openTable();
    f.userClose();
    EXPECT_TRUE(desk.p.windows().ended());
    EXPECT_FALSE(desk.snapshotThere());
    // The close box ends the program without storing the place, so no record has been written at
    // all.
    EXPECT_FALSE(fs::exists(desk.deck("DeckfrmFMTab.BIN")));
  }
}

}  // namespace
}  // namespace kv
