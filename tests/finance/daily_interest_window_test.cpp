/*
 * Drives the daily interest window through its fields, keys, buttons and menu. A run reads
 * capital, days and rate, fills List1 with a notice line and the daily amounts, puts a summary
 * into the cbo4 list and shows the interest in Text1. Refused input and failed runs give one
 * message and empty the list and both result texts, while earlier summaries stay in cbo4 until
 * Command1 deletes them. The decimal places are a shared setting that outlives a run, so tests
 * that change it directly must put it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/settings_state.h"
#include "finance/savings_fixture.h"

namespace kv::test {
namespace {

using DailyInterestWindowTest = SavingsFixture;

// The texts are set without a Return, so the run has to judge them untidied.
void Fill(Form2C& w, const std::string& capital, const std::string& days, const std::string& rate) {
  w.Text3.setText(capital);
  w.Text4.setText(days);
  w.Text5.setText(rate);
}

TEST_F(DailyInterestWindowTest, CaptionsColoursAndTabOrder) {
  Form2C& w = Daily();
  EXPECT_EQ(w.Caption(), "Daily interest");
  EXPECT_EQ(w.Frame1.Caption(), "Returns are added the following day");
  EXPECT_EQ(w.L1.Caption(), "Start capital");
  EXPECT_EQ(w.L2.Caption(), "Duration (days)");
  EXPECT_EQ(w.L3.Caption(), "Interest rate p.a. [%]");
  EXPECT_EQ(w.cmdRun.Caption(), "Run!");
  EXPECT_EQ(w.cmdRun.ToolTipText(), "Clicking here, starts the calculation");
  EXPECT_EQ(w.Command1.Caption(), "Delete");
  EXPECT_EQ(w.BackColor(), RGB(190, 170, 170));
  EXPECT_EQ(w.Text4.BackColor(), RGB(235, 255, 255));
  EXPECT_EQ(w.Text1.BackColor(), w.BackColor());
  EXPECT_EQ(p.settings().gDecimalPlaces, 2);
  // Tab moves among the controls that take the focus in tab index order, then round again.
  const std::vector<Control*> order = {&w.cmdRun, &w.cbo4, &w.Text1, &w.Text3, &w.Text4,
                                       &w.Text5, &w.Command1, &w.List1, &w.cmdRun};
  // The walk needs a known start, since opening the window puts the focus elsewhere, on Text3.
  w.cmdRun.SetFocus();
  for (size_t i = 1; i < order.size(); ++i) {
    w.focusNext(false);
    EXPECT_EQ(w.ActiveControl(), order[i]) << i;
  }
}

TEST_F(DailyInterestWindowTest, LayoutKeepsTheReferenceSizeInsideTheFrame) {
  Form2C& w = Daily();
  const struct {
    float width, height;
    // The list takes the window height less 3130.4. The second row asks for 5000 but gets 6200 -
    // 3130.4 = 3069.6, which shows the minimum height of 6200.
    double listHeight;
  } sizes[] = {{12000, 8200, 5069.6}, {10000, 5000, 3069.6}, {16000, 9000, 5869.6}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(s.width);
    w.userMoveResize(0, 0, s.width, s.height);
    EXPECT_EQ(w.Width(), std::max(s.width, 12000.0f));
    const double tol = 0.01;
    EXPECT_NEAR(w.Frame1.Top(), 180.4, tol);
    EXPECT_NEAR(w.Frame1.Height(), 2050, tol);
    EXPECT_NEAR(w.Frame1.Width(), 11400, tol);
    EXPECT_NEAR(w.Frame1.Left(), (w.ScaleWidth() - 11400) / 2, tol);
    // The places inside the frame are fixed shares of its size, such as 0.15 * 2050 = 307.5 and
    // 0.02 * 11400 = 228. As the frame does not grow with the window, they hold for all three
    // sizes.
    EXPECT_NEAR(w.L1.Top(), 307.5, tol);
    EXPECT_NEAR(w.L1.Left(), 228, tol);
    EXPECT_NEAR(w.L1.Height(), 307.5, tol);
    EXPECT_NEAR(w.L1.Width(), 2280, tol);
    EXPECT_NEAR(w.L2.Left(), 2826, tol);
    EXPECT_NEAR(w.L3.Left(), 5530.8, tol);
    const struct {
      TextBox* field;
      Label* label;
    } columns[] = {{&w.Text3, &w.L1}, {&w.Text4, &w.L2}, {&w.Text5, &w.L3}};
    for (const auto& c : columns) {
      EXPECT_NEAR(c.field->Top(), 664.2, tol);
      EXPECT_EQ(c.field->Left(), c.label->Left());
      EXPECT_EQ(c.field->Width(), c.label->Width());
    }
    EXPECT_NEAR(w.cbo4.Top(), 1199.02, tol);
    // The summaries reach from the left edge of the first column to the right edge of the third:
    // 5530.8 + 2280 - 228 = 7582.8.
    EXPECT_NEAR(w.cbo4.Width(), 7582.8, tol);
    EXPECT_NEAR(w.cmdRun.Left(), 7916.4, tol);
    EXPECT_NEAR(w.cmdRun.Height(), 841.52, tol);
    EXPECT_NEAR(w.cmdRun.Width(), 3271.2, tol);
    EXPECT_EQ(w.Command1.Left(), w.cmdRun.Left());
    EXPECT_EQ(w.Command1.Height(), w.cbo4.Height());
    EXPECT_NEAR(w.Text1.Top(), 1199.02 + w.cbo4.Height() + 148.42, tol);
    EXPECT_EQ(w.Text1.Width(), w.cbo4.Width());
    // The list begins 100 below the frame: 180.4 + 2050 + 100.
    EXPECT_NEAR(w.List1.Top(), 2330.4, tol);
    EXPECT_EQ(w.List1.Left(), w.Frame1.Left());
    EXPECT_NEAR(w.List1.Height(), s.listHeight, tol);
  }
  // Minimising moves nothing.
  const Single listHeight = w.List1.Height();
  const Single frameLeft = w.Frame1.Left();
  w.userSetWindowState(vbMinimized);
  EXPECT_EQ(w.List1.Height(), listHeight);
  EXPECT_EQ(w.Frame1.Left(), frameLeft);
}

TEST_F(DailyInterestWindowTest, ThirtyDaysLineForLine) {
  Form2C& w = Daily();
  Fill(w, "1000", "30", "5");
  w.cmdRun.userClick();
  const std::vector<std::string> lines = Lines(w.List1);
  // The notice line and an empty line come before the 33 lines of the calculation, so each of its
  // indexes is shifted by two here.
  ASSERT_EQ(lines.size(), 35u);
  // The time is compared as fixed text, so this holds only while the fixture's clock stands at
  // that moment.
  EXPECT_EQ(lines[0], "   Notice line      ( 14:05:09 / 03-15-2024 )");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "          After day =       1      1000.14");
  for (size_t empty : {12u, 23u, 34u}) EXPECT_EQ(lines[empty], "") << empty;
  EXPECT_EQ(lines[33], "          After day =     30      1004.18");
  // The entry in the list is indented by ten blanks, and the text shown in the box is not.
  EXPECT_EQ(Items(w.cbo4), std::vector<std::string>{"          Final amount after  30 day(s):  1004.18"});
  EXPECT_EQ(w.cbo4.Text(), "Final amount after  30 day(s):  1004.18");
  EXPECT_EQ(w.cbo4.ForeColor(), RGB(0, 0, 255));
  EXPECT_EQ(w.Text1.Text(), "Interest earned:  4.18");
  EXPECT_TRUE(w.Text1.FontBold());
  EXPECT_EQ(w.Text1.FontSize(), 10);
  EXPECT_TRUE(Messages().empty());

  // A second run goes to the top of the summaries.
  Fill(w, "1000", "1", "5");
  w.cmdRun.userClick();
  EXPECT_EQ(w.cbo4.ListCount(), 2);
  EXPECT_EQ(w.cbo4.List(0), "          Final amount after  1 day(s):  1000.14");
  // The number text has no zero before the decimal point, so 0.14 appears as " .14".
  EXPECT_EQ(w.Text1.Text(), "Interest earned:  .14");
}

TEST_F(DailyInterestWindowTest, DurationMustBeAPositiveWholeNumber) {
  // The value decides and not the spelling: "30.0", "30." and "+30" are all the whole number 30,
  // and the 35 lines prove that 30 days were run. An empty field counts as zero and is refused.
  const struct {
    const char* days;
    bool accepted;
  } cases[] = {{"0", false},   {"", false},    {"30.5", false}, {"0.5", false},
               {"30.0", true}, {"30.", true},  {"+30", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.days);
    Form2C& w = Daily();
    Fill(w, "1000", c.days, "5");
    ClearMessages();
    w.cmdRun.userClick();
    if (c.accepted) {
      EXPECT_TRUE(Messages().empty());
      EXPECT_EQ(w.List1.ListCount(), 35);
    } else {
      EXPECT_EQ(Messages(), std::vector<std::string>{"Input for duration is only allowed for positive whole numbers!"});
      EXPECT_EQ(w.List1.ListCount(), 0);
    }
  }
}

TEST_F(DailyInterestWindowTest, RefusedCharacters) {
  const struct {
    int field;  // 3 capital, 4 days, 5 rate
    std::string text;
    std::string message;
  } cases[] = {
      {3, "12a", "Error at input of start capital   ***   12A   ***"},
      {5, "-5", "Error at input of interest rate   ***   -5   ***"},
      {4, "3 0x", "Error at input of duration   ***   30X   ***"},
      {3, "1.2.3", " Error! One dot too much. *** 1.2.3 ***"},
      {5, "5,5", "Use < . > (dot) instead of < , > (comma) for input ... (5,5)"},
      {3, std::string(309, '9'), "Error at input of start capital   ***   " + std::string(309, '9') + "   ***"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Form2C& w = Daily();
    // A good run comes first so that there are results to be emptied; without it the checks for
    // empty fields would prove nothing.
    Fill(w, "1000", "30", "5");
    w.cmdRun.userClick();
    const std::vector<std::string> summaries = Items(w.cbo4);
    ASSERT_FALSE(w.Text1.Text().empty());
    // Three null entries pad the array so that the field number, 3 to 5, serves directly as the
    // index.
    TextBox* fields[] = {nullptr, nullptr, nullptr, &w.Text3, &w.Text4, &w.Text5};
    fields[c.field]->setText(c.text);
    ClearMessages();
    w.cmdRun.userClick();
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    // No result of the run before stands beside the refused inputs.
    EXPECT_EQ(Lines(w.List1), std::vector<std::string>{});
    // The summaries of earlier runs survive a refusal; just the text shown in the box is emptied.
    EXPECT_EQ(Items(w.cbo4), summaries);
    EXPECT_EQ(w.cbo4.Text(), "");
    EXPECT_EQ(w.Text1.Text(), "");
  }
}

TEST_F(DailyInterestWindowTest, ReturnTidiesAndMovesTheFocus) {
  Form2C& w = Daily();
  EXPECT_EQ(w.ActiveControl(), &w.Text3);
  // The comma is turned into a dot by Return. The run alone would refuse it.
  w.Text3.setText("1000,5");
  Return(w.Text3);
  EXPECT_EQ(w.Text3.Text(), "1000.5");
  EXPECT_EQ(w.ActiveControl(), &w.Text4);
  w.Text4.setText("30");
  Return(w.Text4);
  EXPECT_EQ(w.ActiveControl(), &w.Text5);
  w.Text5.setText("5");
  Return(w.Text5);
  EXPECT_EQ(w.ActiveControl(), &w.cmdRun);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(w.List1.ListCount(), 0);  // Return does not compute
}

TEST_F(DailyInterestWindowTest, DecimalPlacesShapeTheAmountsNotTheInterest) {
  Form2C& w = Daily();
  // The answer has to be ready before the click, because the menu asks for the number of places at
  // once.
  tp.inputBox().Answer("0");
  w.mnuKommastelle->userClick();
  Fill(w, "1000", "30", "5");
  w.cmdRun.userClick();
  EXPECT_EQ(w.List1.List(2), "          After day =       1      1000");
  EXPECT_EQ(w.List1.List(33), "          After day =     30      1004");
  // The interest comes from the amount as rounded: 1004 - 1000 = 4, not 4.18. With four places it
  // is 1000.1389 - 1000 = .1389, which is then rounded to .14.
  EXPECT_EQ(w.Text1.Text(), "Interest earned:  4");
  // Unrounded amounts give the interest to two places.
  tp.inputBox().Answer("4");
  w.mnuKommastelle->userClick();
  Fill(w, "1000", "1", "5");
  w.cmdRun.userClick();
  EXPECT_EQ(w.List1.List(2), "          After day =       1      1000.1389");
  EXPECT_EQ(w.Text1.Text(), "Interest earned:  .14");
}

TEST_F(DailyInterestWindowTest, OverflowAndFailuresOfTheRun) {
  Form2C& w = Daily();
  // Runs a good calculation and then the failing one, so that old results are there to be cleared.
  // The ASSERT leaves just this lambda, not the test that calls it.
  const auto runAfterAGoodOne = [&](const std::string& capital, const std::string& days, const std::string& rate,
                                    Integer places) {
    Fill(w, "1000", "30", "5");
    w.cmdRun.userClick();
    ASSERT_FALSE(w.Text1.Text().empty());
    ClearMessages();
    Fill(w, capital, days, rate);
    // The places are set after the good run, which a value of -1 would make fail, and are put back
    // to 2 for the next case.
    p.settings().gDecimalPlaces = places;
    w.cmdRun.userClick();
    p.settings().gDecimalPlaces = 2;
  };
  Fill(w, "1000", "30", "5");
  w.cmdRun.userClick();
  // The state after one good run is kept as the measure for the overflow check further down.
  const std::vector<std::string> summaries = Items(w.cbo4);

  const struct {
    std::string capital, days, rate;
    Integer places;
    std::string message;
  } failures[] = {
      // Beyond the 16-bit day counter.
      {"1000", "40000", "5", 2, "Duration cannot be more than 32,766 days!"},
      {"1000", "32767", "5", 2, "Duration cannot be more than 32,766 days!"},
      {"1000", "40000.5", "5", 2, "Input for duration is only allowed for positive whole numbers!"},
      // The power outgrows the Double range on day 2.
      {"1", "5", "1" + std::string(306, '0'), 2, "Error! \n\r(Err2CRun001)"},
      {"1000", "5", "5", -1, "Error! \n\r(Err2CRun001)"},
  };
  for (const auto& c : failures) {
    SCOPED_TRACE(c.days + " " + c.rate);
    runAfterAGoodOne(c.capital, c.days, c.rate, c.places);
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(w.List1.ListCount(), 0);
    EXPECT_EQ(w.cbo4.Text(), "");
    EXPECT_EQ(w.Text1.Text(), "");
  }
  // Each failure case added a summary of its own good run. Deleting them and running once more
  // restores the single entry that was kept in summaries.
  w.Command1.userClick();
  Fill(w, "1000", "30", "5");
  w.cmdRun.userClick();
  ClearMessages();

  // A finite amount beyond the bound: "Data overflow! " in red at the bottom of the box.
  Fill(w, "17976931" + std::string(301, '0'), "3", "");
  w.cmdRun.userClick();
  // The notice line and its empty line were already written when the overflow stopped the run.
  EXPECT_EQ(w.List1.ListCount(), 2);
  std::vector<std::string> withOverflow = summaries;
  withOverflow.push_back("          Data overflow! ");
  EXPECT_EQ(Items(w.cbo4), withOverflow);
  EXPECT_EQ(w.cbo4.Text(), "Data overflow! ");
  EXPECT_EQ(w.cbo4.ForeColor(), RGB(255, 0, 0));
  EXPECT_EQ(w.cbo4.FontSize(), 12);
  // The interest of the run before does not stand beside the overflow.
  EXPECT_EQ(w.Text1.Text(), "");
  EXPECT_TRUE(Messages().empty());

  w.Command1.userClick();
  EXPECT_EQ(w.cbo4.ListCount(), 0);
  EXPECT_EQ(w.cbo4.Text(), "");
}

}  // namespace
}  // namespace kv::test
