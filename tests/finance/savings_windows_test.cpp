/*
 * Drives the monthly and yearly savings windows as a user would, by filling three fields, clicking
 * run, pressing Return and resizing, and compares what the controls then show with fixed texts,
 * figures and positions. A run writes its plan line by line into List1 and adds one summary to
 * cbo4, while a refused run leaves a message, so the tests read these three outputs together.
 * Form2a counts in months and Form2b in years, and many tests put both through one table of cases.
 * The number of decimal places lives in the program's settings, not in a window, so a test that
 * changes it affects the runs that follow.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/settings_state.h"
#include "common/smart_hand_over_state.h"
#include "finance/savings_fixture.h"
#include "platform/model/menu.h"

namespace kv::test {
namespace {

// The second list line ends with this text and is compared exactly, so the clock that the window
// reads has to stand at this moment during the tests.
const std::string kStamp = " ( 14:05:09 / 03-15-2024 )";

class SavingsWindowTest : public SavingsFixture {
 protected:
  // Types payment, duration and rate into the window's three fields.
  static void Fill(SavingsWindow& w, const std::string& payment, const std::string& duration,
                   const std::string& rate) {
    w.Text1.setText(payment);
    w.Text2.setText(duration);
    w.Text3.setText(rate);
  }
  // Fills the fields and clicks the run button.
  static void RunPlan(SavingsWindow& w, const std::string& payment, const std::string& duration,
                      const std::string& rate) {
    Fill(w, payment, duration, rate);
    w.cmdRun.userClick();
  }
};

// Lists the menu bar as flat text, in order, with each item indented by two spaces under its menu.
// A hidden top menu is left out together with its items; the items of a visible menu are listed
// without asking for their own visibility.
std::vector<std::string> ShownMenuCaptions(const Form& w) {
  std::vector<std::string> out;
  for (Menu* m : w.topMenus()) {
    if (!m->Visible()) continue;
    out.push_back(m->Caption());
    for (Menu* item : m->items()) out.push_back("  " + item->Caption());
  }
  return out;
}

TEST_F(SavingsWindowTest, CaptionsFromTheTextTables) {
  const struct {
    const char* name;
    const char* caption;
    const char* frame;
    const char* payment;
    const char* duration;
  } cases[] = {
      {"Form2a", "Monthly payment", "Returns are added at the end of the month", "Monthly payment",
       "Duration (months)"},
      {"Form2b", "Yearly payment", "Returns are added at the end of the year", "Yearly payment", "Duration (years)"},
  };
  for (const auto& c : cases) {
    SavingsWindow& w = Savings(c.name);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(w.Caption(), c.caption);
    EXPECT_EQ(w.Frame1.Caption(), c.frame);
    EXPECT_EQ(w.L1.Caption(), c.payment);
    EXPECT_EQ(w.L2.Caption(), c.duration);
    EXPECT_EQ(w.L3.Caption(), "Interest rate p.a. [%]");
    EXPECT_EQ(w.cmdRun.Caption(), "Run!");
    EXPECT_EQ(w.cmdRun.ToolTipText(), "Clicking here, starts the calculation");
    EXPECT_EQ(w.Command1.Caption(), "Delete");
    // The hidden items (print, save, send, calculator) never show.
    const std::vector<std::string> menus = {"Sm&artCalculator", "Deci&mal", "Info", "  Info", "  About KVL",
                                            "&Back", "&Exit KVL"};
    // Whole vectors are compared, so an extra, missing or moved menu fails as well as a changed
    // caption. The ampersands mark the access keys and belong to the caption.
    EXPECT_EQ(ShownMenuCaptions(w), menus);
    EXPECT_EQ(w.BackColor(), RGB(190, 170, 170));
    EXPECT_EQ(w.Text2.BackColor(), RGB(235, 255, 255));
  }
}

// The window is taken from the window list and not through Savings, so that the size and place are
// those set by loading alone. Top and Left are fractions and get a tolerance.
TEST_F(SavingsWindowTest, SizeAndPlaceRightAfterLoading) {
  for (const char* name : {"Form2a", "Form2b"}) {
    SavingsWindow& w = p.windows().form<SavingsWindow>(name);  // loaded, not yet activated
    EXPECT_EQ(w.Width(), 12000) << name;
    EXPECT_EQ(w.Height(), 8000) << name;
    EXPECT_NEAR(w.Top(), 192.8, 0.01) << name;
    EXPECT_NEAR(w.Left(), 74.4, 0.01) << name;
    EXPECT_EQ(w.gLoadHeight, 8000);
    EXPECT_EQ(w.gLoadWidth, 12000);
  }
}

// The expected numbers hang together. In Form2a the label width is a fifth of the frame's (11400 /
// 5 = 2280), the box cbo4 reaches from the first field to the right edge of the third (5424 + 2280
// - 228 = 7476), and the list starts 100 below the frame (176 + 1600 + 100 = 1876). A change to
// the frame's size therefore moves most of a row.
TEST_F(SavingsWindowTest, LayoutFollowsTheLoadSize) {
  const struct {
    const char* name;
    double frameTop, frameHeight, frameWidth;
    double labelTop, labelHeight, labelWidth;
    double left1, left2, left3;
    double fieldTop, cboTop, cboWidth;
    double runLeft, runWidth, runHeight;
    double listTop, listWidth;
  } cases[] = {
      {"Form2a", 176, 1600, 11400, 240, 240, 2280, 228, 2826, 5424, 576.8, 961.6, 7476, 7809.6, 3496, 671.6, 1876,
       11400},
      {"Form2b", 176, 2000, 11640, 300, 300, 2328, 232.8, 2878.8, 5524.8, 648, 1032.8, 7620, 7958.4, 3287.2, 682.8,
       2276, 11540},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SavingsWindow& w = Savings(c.name);
    // A taller and wider window moves only the frame to the middle and lengthens the list.
    for (float height : {8000.0f, 9500.0f}) {
      w.userMoveResize(0, 0, 15000, height);
      // Calculated positions are compared within this tolerance. Those that one control takes over
      // from another are compared exactly.
      const double tol = 0.01;
      EXPECT_NEAR(w.Frame1.Top(), c.frameTop, tol);
      EXPECT_NEAR(w.Frame1.Height(), c.frameHeight, tol);
      EXPECT_NEAR(w.Frame1.Width(), c.frameWidth, tol);
      // The centre is reckoned from the inner width, ScaleWidth, which need not equal the 15000
      // asked for.
      EXPECT_NEAR(w.Frame1.Left(), (w.ScaleWidth() - c.frameWidth) / 2, tol);
      for (Label* l : {&w.L1, &w.L2, &w.L3}) {
        EXPECT_NEAR(l->Top(), c.labelTop, tol);
        EXPECT_NEAR(l->Height(), c.labelHeight, tol);
        EXPECT_NEAR(l->Width(), c.labelWidth, tol);
      }
      const struct {
        Label* label;
        TextBox* field;
        double left;
      } columns[] = {{&w.L1, &w.Text1, c.left1}, {&w.L2, &w.Text2, c.left2}, {&w.L3, &w.Text3, c.left3}};
      for (const auto& col : columns) {
        EXPECT_NEAR(col.label->Left(), col.left, tol);
        EXPECT_EQ(col.field->Left(), col.label->Left());
        EXPECT_EQ(col.field->Width(), col.label->Width());
        EXPECT_NEAR(col.field->Top(), c.fieldTop, tol);
      }
      EXPECT_NEAR(w.cbo4.Top(), c.cboTop, tol);
      EXPECT_EQ(w.cbo4.Left(), w.Text1.Left());
      EXPECT_NEAR(w.cbo4.Width(), c.cboWidth, tol);
      EXPECT_NEAR(w.cmdRun.Left(), c.runLeft, tol);
      EXPECT_NEAR(w.cmdRun.Width(), c.runWidth, tol);
      EXPECT_NEAR(w.cmdRun.Height(), c.runHeight, tol);
      EXPECT_EQ(w.Command1.Top(), w.cbo4.Top());
      EXPECT_EQ(w.Command1.Height(), w.cbo4.Height());
      EXPECT_EQ(w.Command1.Width(), w.cmdRun.Width());
      EXPECT_NEAR(w.List1.Top(), c.listTop, tol);
      EXPECT_NEAR(w.List1.Width(), c.listWidth, tol);
      EXPECT_EQ(w.List1.Left(), w.Frame1.Left());
      // The list takes what the frame leaves, less 900. For Form2a that is 8000 - 176 - 1600 - 900
      // = 5324, and 6824 at a height of 9500.
      EXPECT_NEAR(w.List1.Height(), height - c.frameTop - c.frameHeight - 900, tol);
    }
  }
}

// The size asked for, 10000 by 5000, lies below the minimum in both directions, so both are
// raised, to 12000 by 6200. The list follows the raised height: 6200 - 176 - 1600 - 900 = 3524.
TEST_F(SavingsWindowTest, MinimumSizeButNotWhenMinimised) {
  SavingsWindow& w = Savings("Form2a");
  w.userMoveResize(100, 100, 10000, 5000);
  EXPECT_EQ(w.Width(), 12000);
  EXPECT_EQ(w.Height(), 6200);
  EXPECT_NEAR(w.List1.Height(), 6200 - 176 - 1600 - 900, 0.01);
  // Minimised, the window is not brought to the minimum size and the list keeps its height.
  const Single listHeight = w.List1.Height();
  w.userSetWindowState(vbMinimized);
  EXPECT_EQ(w.WindowState(), vbMinimized);
  EXPECT_EQ(w.List1.Height(), listHeight);
  // Coming back from the minimised state has to give the same size as before and a centred frame.
  w.userSetWindowState(vbNormal);
  EXPECT_EQ(w.Width(), 12000);
  EXPECT_EQ(w.Height(), 6200);
  EXPECT_NEAR(w.Frame1.Left(), (w.ScaleWidth() - w.Frame1.Width()) / 2, 0.01);
}

// A rate of 12 % a year is 1 % a month, and each payment earns from the start of its month: 100 *
// 1.01 = 101, then (101 + 100) * 1.01 = 203.01, then (203.01 + 100) * 1.01 = 306.0401, shown as
// 306.04. Three months do not fill a group of twelve, so no empty line closes the list.
TEST_F(SavingsWindowTest, MonthlyPlanLineForLine) {
  SavingsWindow& w = Savings("Form2a");
  RunPlan(w, "100", "3", "12");
  const std::vector<std::string> expected = {
      "   Notice line",
      std::string(35, ' ') + kStamp,
      "",
      "          After month =      1      101",
      "          After month =      2      203.01",
      "          After month =      3      306.04",
  };
  EXPECT_EQ(Lines(w.List1), expected);
  const std::string summary = "       Final amount after  3 month(s):       306.04";
  EXPECT_EQ(Items(w.cbo4), std::vector<std::string>{summary});
  EXPECT_EQ(w.cbo4.Text(), summary);
  EXPECT_TRUE(w.cbo4.FontBold());
  EXPECT_EQ(w.cbo4.FontSize(), 10);
  EXPECT_FALSE(w.List1.FontBold());
  EXPECT_EQ(w.List1.FontSize(), 10);
  EXPECT_TRUE(Messages().empty());
}

// The monthly figures depend on rounding the balance to two places after each month and carrying
// the rounded value on: 12 months at 6 % then give 1239.73, where unrounded balances would end at
// 1239.72. The yearly plan gives 1000 * 1.05 = 1050, then 2050 * 1.05 = 2152.5.
TEST_F(SavingsWindowTest, YearlyPlanAndWhereSummariesGo) {
  const struct {
    const char* name;
    const char* payment;
    const char* duration;
    const char* rate;
    int stampIndent;
    std::string firstSummary, secondSummary;
    bool newestOnTop;
  } cases[] = {
      {"Form2a", "100", "12", "6", 35, "       Final amount after  12 month(s):       1239.73",
       "       Final amount after  24 month(s):       2555.93", true},
      {"Form2b", "1000", "2", "5", 30, "       Final amount after  2 year(s):       2152.5",
       "       Final amount after  5 year(s):       5801.91", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SavingsWindow& w = Savings(c.name);
    RunPlan(w, c.payment, c.duration, c.rate);
    EXPECT_EQ(w.List1.List(1), std::string(c.stampIndent, ' ') + kStamp);
    // The name is a char pointer, so one side is made a string to compare the letters and not the
    // addresses.
    w.Text2.setText(c.name == std::string("Form2a") ? "24" : "5");
    w.cmdRun.userClick();
    // Two groups of twelve months, or one group of five years, each closed by an empty line.
    const std::vector<std::string> lines = Lines(w.List1);
    EXPECT_EQ(lines.back(), "");
    // Three heading lines come first, which makes 29 lines for 24 months and 9 for five years. The
    // count also shows that the second run replaced the first run's lines and did not add to them.
    EXPECT_EQ(lines.size(), c.newestOnTop ? 3u + 24 + 2 : 3u + 5 + 1);
    // Form2a puts a new summary on top of the box's list and Form2b puts it at the end, but both
    // show the newest one as the box's text.
    const std::vector<std::string> expected =
        c.newestOnTop ? std::vector<std::string>{c.secondSummary, c.firstSummary}
                      : std::vector<std::string>{c.firstSummary, c.secondSummary};
    EXPECT_EQ(Items(w.cbo4), expected);
    EXPECT_EQ(w.cbo4.Text(), c.secondSummary);
  }
}

// Each case spoils one field of an otherwise good set and expects exactly one message. The 309
// nines are digits throughout, yet the number is beyond the largest Double (about 1.8E+308), so it
// is refused like a mistyped payment.
TEST_F(SavingsWindowTest, RefusedInputsClearTheListAndTheShownSummary) {
  const struct {
    const char* name;
    int field;  // 1 payment, 2 duration, 3 rate
    std::string text;
    std::string message;
  } cases[] = {
      {"Form2a", 1, "-100", "Error at input of monthly payment   ***   -100   ***"},
      {"Form2b", 1, "1o0", "Error at input of yearly payment   ***   1o0   ***"},
      {"Form2a", 2, "1 2a", "Error at input of duration   ***   1 2a   ***"},
      {"Form2b", 3, "+5+", "Error at input of interest rate   ***   +5+   ***"},
      {"Form2a", 2, "12.5", "Input for duration is only allowed for positive whole numbers!"},
      {"Form2b", 1, "1,5", "Use < . > (dot) instead of < , > (comma) for input ... (1,5)"},
      {"Form2a", 3, "1.2.3", " Error! One dot too much. *** 1.2.3 ***"},
      // The yearly run checks the duration as the monthly one does, not only Return.
      {"Form2b", 2, "2.5", "Input for duration is only allowed for positive whole numbers!"},
      {"Form2b", 2, "10.5", "Input for duration is only allowed for positive whole numbers!"},
      {"Form2a", 1, std::string(309, '9'),
       "Error at input of monthly payment   ***   " + std::string(309, '9') + "   ***"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.text);
    SavingsWindow& w = Savings(c.name);
    // A good run comes first, so that there are list lines and a shown summary for the refused run
    // to clear.
    RunPlan(w, "100", "3", "12");
    const std::vector<std::string> summaries = Items(w.cbo4);
    const std::string shown = w.cbo4.Text();
    TextBox* fields[] = {&w.Text1, &w.Text2, &w.Text3};
    fields[c.field - 1]->setText(c.text);
    ClearMessages();
    w.cmdRun.userClick();
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(w.List1.ListCount(), 0);
    // The earlier summaries stay in the box's list, but none is shown as if
    // it were the result of the refused inputs.
    EXPECT_EQ(Items(w.cbo4), summaries);
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(w.cbo4.Text(), "");
    // The refused text stays in its field as typed, so the user can correct it.
    EXPECT_EQ(fields[c.field - 1]->Text(), c.text);
  }
}

// A plus sign, a trailing dot and a fraction of zero are accepted, and an empty field counts as 0.
// Empty payment and duration therefore give a plan of no periods with a balance of 0, not a
// message.
TEST_F(SavingsWindowTest, AcceptedDurationAndSignForms) {
  const struct {
    const char* name;
    const char* payment;
    const char* duration;
    size_t periodLines;
    const char* summaryNumber;
  } cases[] = {
      {"Form2a", "+100", "12.0", 12, " 12 month(s): "},
      {"Form2a", "100", "12.", 12, " 12 month(s): "},
      {"Form2a", "", "", 0, " 0 month(s): "},
      {"Form2b", "100", "10.0", 10, " 10 year(s): "},
      {"Form2b", "100", "11.", 11, " 11 year(s): "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.duration);
    SavingsWindow& w = Savings(c.name);
    RunPlan(w, c.payment, c.duration, "");
    EXPECT_TRUE(Messages().empty());
    size_t periods = 0;
    // Only period lines hold the word "After", so headings and the empty lines between groups are
    // not counted.
    for (const std::string& line : Lines(w.List1))
      if (line.find("After") != std::string::npos) ++periods;
    EXPECT_EQ(periods, c.periodLines);
    EXPECT_NE(w.cbo4.Text().find(c.summaryNumber), std::string::npos) << w.cbo4.Text();
    // Rate 0: the balance is the number of periods times the payment.
    const std::string balance =
        std::string(5, ' ') + (c.payment[0] ? std::string(" ") + std::to_string(100 * c.periodLines) : " 0");
    // The expected end includes the spaces before the number, so 1200 cannot match the tail of a
    // longer number such as 11200. A text shorter than that end makes substr throw, which fails
    // the test too.
    EXPECT_EQ(w.cbo4.Text().substr(w.cbo4.Text().size() - balance.size()), balance);
  }
}

// Return turns the comma into a dot and passes the focus from Text1 to Text2, Text3 and the run
// button, without starting the run. Without Return the comma stays, and a run refuses it.
TEST_F(SavingsWindowTest, ReturnTidiesTheFieldAndMovesOn) {
  for (const char* name : {"Form2a", "Form2b"}) {
    SCOPED_TRACE(name);
    SavingsWindow& w = Savings(name);
    w.Text1.setText("100,5");
    w.Text1.SetFocus();
    Return(w.Text1);
    EXPECT_EQ(w.Text1.Text(), "100.5");
    EXPECT_EQ(w.ActiveControl(), &w.Text2);
    w.Text2.setText("2");
    Return(w.Text2);
    EXPECT_EQ(w.ActiveControl(), &w.Text3);
    w.Text3.setText("3,5");
    Return(w.Text3);
    EXPECT_EQ(w.Text3.Text(), "3.5");
    EXPECT_EQ(w.ActiveControl(), &w.cmdRun);
    EXPECT_TRUE(Messages().empty());
    // The tidied comma is accepted by the run.
    w.cmdRun.userClick();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(w.cbo4.ListCount(), 1);
  }
}

// The yearly window checks the duration already at Return: the message comes, the focus stays on
// Text2 and the text is left as typed.
TEST_F(SavingsWindowTest, YearlyReturnRefusesFractionalOrNegativeYears) {
  SavingsWindow& w = Savings("Form2b");
  for (const char* years : {"10.5", "-3"}) {
    w.Text2.setText(years);
    w.Text2.SetFocus();
    ClearMessages();
    Return(w.Text2);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Input for duration is only allowed for positive whole numbers!"});
    EXPECT_EQ(w.ActiveControl(), &w.Text2);
    EXPECT_EQ(w.Text2.Text(), years);
  }
  // The monthly window leaves its check to the run.
  SavingsWindow& monthly = Savings("Form2a");
  monthly.Text2.setText("10.5");
  monthly.Text2.SetFocus();
  ClearMessages();
  Return(monthly.Text2);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(monthly.ActiveControl(), &monthly.Text3);
}

TEST_F(SavingsWindowTest, DecimalPlacesLastUntilTheNextActivation) {
  SavingsWindow& w = Savings("Form2a");
  EXPECT_EQ(p.settings().gDecimalPlaces, 2);
  Fill(w, "100", "3", "12");
  const struct {
    const char* answer;
    const char* lastLine;
  } cases[] = {{"0", "          After month =      3      306"}, {"4", "          After month =      3      306.0401"}};
  for (const auto& c : cases) {
    // The answer has to be laid ready before the click, because the menu item asks its question
    // during the click.
    tp.inputBox().Answer(c.answer);
    w.mnuKommastelle->userClick();
    w.cmdRun.userClick();
    // With 0 places the balances are 101, 203 and 306; with 4 places the third is the full
    // 306.0401.
    EXPECT_EQ(w.List1.List(w.List1.ListCount() - 1), c.lastLine);
  }
  // Leaving for the help window and coming back sets 2 places again.
  w.mnuInfo.userClick();
  EXPECT_TRUE(p.windows().form("frmInfo").Visible());
  w.Show();
  EXPECT_EQ(p.settings().gDecimalPlaces, 2);
}

// The payment has 309 digits but is still below the largest Double, about 1.7977E+308, so it
// passes as a number and the overflow is reported by the plan, in the box and not as a message.
// The entry in the list keeps ten leading spaces that the shown text lacks.
TEST_F(SavingsWindowTest, OverflowShowsInTheSummaryBox) {
  SavingsWindow& w = Savings("Form2b");
  RunPlan(w, "17975" + std::string(304, '0'), "3", "");  // 1.7975E+308, above the bound
  EXPECT_EQ(w.List1.ListCount(), 3);  // the heading lines only
  EXPECT_EQ(Items(w.cbo4), std::vector<std::string>{"          Data overflow! "});
  EXPECT_EQ(w.cbo4.Text(), "Data overflow! ");
  EXPECT_EQ(w.cbo4.ForeColor(), RGB(255, 0, 0));
  EXPECT_EQ(w.cbo4.FontSize(), 12);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(SavingsWindowTest, RunsBeyondWhatTheyCanHoldShowAMessage) {
  const std::string wholeOnly = "Input for duration is only allowed for positive whole numbers!";
  const std::string months = "Duration cannot be more than 32,766 months!";
  const std::string years = "Duration cannot be more than 32,766 years!";
  const struct {
    const char* name;
    const char* payment;
    std::string duration;
    std::string rate;
    Integer places;
    std::string message;
  } cases[] = {
      // The period counter holds 32766 periods: a longer duration says so.
      {"Form2b", "100", "40000", "5", 2, years},
      {"Form2b", "100", "32767", "5", 2, years},
      {"Form2a", "100", "40000", "5", 2, months},
      {"Form2a", "100", "32767", "5", 2, months},
      {"Form2a", "100", "40000.5", "5", 2, wholeOnly},
      // The power outgrows the Double range in the second year.
      {"Form2b", "1", "5", "1" + std::string(200, '0'), 2, "Error! \n\r(Err2bRun001)"},
      {"Form2a", "100", "3", "5", -1, "Error! \n\r(Err2aRun001)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.duration);
    SavingsWindow& w = Savings(c.name);
    RunPlan(w, "100", "1", "5");
    const std::vector<std::string> summaries = Items(w.cbo4);
    // This is set after the window is shown and after the good run, since activating a window sets
    // 2 places again and -1 makes a run fail.
    p.settings().gDecimalPlaces = c.places;
    ClearMessages();
    RunPlan(w, c.payment, c.duration, c.rate);
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(w.List1.ListCount(), 0);
    EXPECT_EQ(Items(w.cbo4), summaries);
    EXPECT_EQ(w.cbo4.Text(), "");
    // Put back so that the next case's good run and the long plan after the loop work with two
    // places.
    p.settings().gDecimalPlaces = 2;
  }
  // The longest plan the counter holds is listed in full.
  SavingsWindow& w = Savings("Form2a");
  ClearMessages();
  RunPlan(w, "1", "32766", "");
  EXPECT_TRUE(Messages().empty());
  // At rate 0 the balance equals the number of payments of 1. The month is right-aligned in seven
  // columns, so five digits leave two spaces after the equals sign.
  EXPECT_EQ(w.List1.List(w.List1.ListCount() - 1), "          After month =  32766      32766");
}

TEST_F(SavingsWindowTest, ChoosingASummaryRunsAgainAndDeleteEmptiesTheBox) {
  SavingsWindow& w = Savings("Form2a");
  RunPlan(w, "100", "3", "12");
  w.Text2.setText("2");
  w.cmdRun.userClick();
  // This stops the test when it fails, because the selection below needs an entry at index 1.
  ASSERT_EQ(w.cbo4.ListCount(), 2);
  // The chosen entry is not read: the plan comes from the fields as they stand.
  w.cbo4.userSelect(1);
  EXPECT_EQ(w.cbo4.ListCount(), 3);
  EXPECT_EQ(w.cbo4.List(0), "       Final amount after  2 month(s):       203.01");
  w.Command1.userClick();
  EXPECT_EQ(w.cbo4.ListCount(), 0);
  EXPECT_EQ(w.cbo4.Text(), "");
}

// Form2C has no place in the savings tests above, so the windows are handled here through
// FinanceWindow and the first field is looked up by name.
TEST_F(SavingsWindowTest, FramePerWindow) {
  const struct {
    const char* name;
    const char* file;
    const char* smartKey;
    const char* firstField;
  } cases[] = {
      {"Form2a", "Deckfrm2a.BIN", "SmartMonat", "Text1"},
      {"Form2b", "Deckfrm2b.BIN", "SmartJahr", "Text1"},
      {"Form2C", "Deckfrm2C.BIN", "SmartTaeg", "Text3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FinanceWindow& w = Shown<FinanceWindow>(c.name);
    EXPECT_EQ(w.ActiveControl(), w.findControl(c.firstField));
    const std::string file = sys() + "/" + c.file;
    // The file is removed first, so that finding it later proves that Back wrote it. Removing a
    // file that does not exist is no error.
    std::filesystem::remove(file);
    // The smart calculator menu does not save the place in these windows.
    w.mnuRechner2.userClick();
    EXPECT_EQ(p.smartHandOver().gSmartHostKey, c.smartKey);
    EXPECT_TRUE(p.windows().form("smallfrm4").Visible());
    EXPECT_FALSE(std::filesystem::exists(file));
    // Back saves the window's place, hides the window, shows FormZR and also takes away the smart
    // calculator opened above.
    w.mnuZuruck.userClick();
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(w.Visible());
    EXPECT_TRUE(p.windows().form("FormZR").Visible());
    EXPECT_FALSE(p.windows().form("smallfrm4").Visible());
  }
}

}  // namespace
}  // namespace kv::test
