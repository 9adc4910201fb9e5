// The three solver windows driven as the user drives them: fields typed,
// Return, the run button, and what the grid and the messages show.
#include <gtest/gtest.h>

#include "common/settings_state.h"
#include "common/smart_hand_over_state.h"
#include "compound_fixture.h"

namespace kv::test {
namespace {

// The tests share one route: Solver opens a window through its menu button, Fill sets the three
// inputs, and Column reads a grid column back for comparison.
class SolverWindows : public CompoundTest {
 protected:
  // The class name picks the button. A name other than FormZZ2 and Formzz3 falls through to
  // cmdzz4, so a new window needs its own branch here.
  CompoundSolverWindow& Solver(const std::string& cls) {
    const char* button = cls == "FormZZ2" ? "cmdZZ2" : cls == "Formzz3" ? "cmdzz3" : "cmdzz4";
    return Open<CompoundSolverWindow>(button, cls);
  }
  // setText puts the raw text in without a Return key, so the tidying that Return does is bypassed
  // and the run meets the text as given, for instance a comma still in place.
  static void Fill(CompoundSolverWindow& w, const std::string& a, const std::string& b, const std::string& c) {
    w.Text1.setText(a);
    w.Text2.setText(b);
    w.Text3.setText(c);
  }
  // Row 0 is the heading, so the returned vector has five entries and the results start at index
  // 1.
  static std::vector<std::string> Column(CompoundSolverWindow& w, Long col) {
    std::vector<std::string> out;
    for (Long r = 0; r <= 4; ++r) out.emplace_back(w.Grid1.TextMatrix(r, col));
    return out;
  }
};

TEST_F(SolverWindows, RunWritesHeadingsInputsAndFourResults) {
  // Each window solves for the quantity its last heading names, so the meaning of a, b and c
  // shifts from case to case. The yearly rows can be checked by hand: ln 2 / ln 1.05 = 14.21
  // years, 2^(1/10) - 1 = 7.18 %, and 2000 / 1.05^10 = 1227.83.
  const struct {
    const char* cls;
    const char* a;
    const char* b;
    const char* c;
    // It is kept apart from c because the grid prints the number and not the typed text: "+5"
    // comes back as " 5", the blank standing in the sign's place.
    const char* shownC;  // the third input as the grid shows it
    std::vector<std::string> headings;
    std::vector<std::string> results;
  } cases[] = {
      {"FormZZ2", "1000", "2000", "5", " 5",
       {"        Compound interest", "Start capital", "End capital", "Interest rate p.a. [%]", "Duration (years)"},
       {" 14.21", " 14.04", " 13.95", " 13.89"}},
      {"Formzz3", "1000", "2000", "10", " 10",
       {"        Compound interest", "Start capital", "End capital", "Duration (years)", "Interest [%]"},
       {" 7.18", " 7.05", " 6.99", " 6.95"}},
      {"Formzz4", "2000", "10", "+5", " 5",
       {"        Compound interest", "End capital", "Duration (years)", "Interest [%]", "Start capital"},
       {" 1227.83", " 1220.54", " 1216.83", " 1214.32"}},
  };
  for (const auto& c : cases) {
    CompoundSolverWindow& w = Solver(c.cls);
    Fill(w, c.a, c.b, c.c);
    w.cmdRun.userClick();
    EXPECT_TRUE(Messages().empty()) << c.cls;
    for (Long col = 0; col <= 4; ++col) EXPECT_EQ(w.Grid1.TextMatrix(0, col), c.headings[col]) << c.cls;
    // The rows run from one compounding a year to twelve, which is why the durations, rates and
    // start capitals in the cases fall from row to row.
    EXPECT_EQ(Column(w, 0), (std::vector<std::string>{"        Compound interest", "        Yearly",
                                                      "        Half-yearly", "        Quarterly", "        Monthly"}));
    for (Long row = 1; row <= 4; ++row) {
      EXPECT_EQ(w.Grid1.TextMatrix(row, 1), " " + std::string(c.a)) << c.cls;
      EXPECT_EQ(w.Grid1.TextMatrix(row, 2), " " + std::string(c.b)) << c.cls;
      EXPECT_EQ(w.Grid1.TextMatrix(row, 3), c.shownC) << c.cls;
      EXPECT_EQ(w.Grid1.TextMatrix(row, 4), c.results[row - 1]) << c.cls << " row " << row;
      // The cell properties read below belong to the current cell, so row and column must be set
      // first.
      w.Grid1.setRow(row);
      w.Grid1.setCol(4);
      EXPECT_EQ(w.Grid1.CellBackColor(), kWhite);
      EXPECT_FALSE(w.Grid1.CellFontBold());
    }
    // A setting within the limit comes through the run unchanged.
    EXPECT_EQ(tp->settings().gDecimalPlaces, 2) << c.cls;
    w.mnuZuruck.userClick();
  }
}

TEST_F(SolverWindows, FailuresShowTheirMessageAndLeaveNoEarlierResult) {
  // Where the failure stops: the input checks before the run, or the run.
  enum Stage { BeforeTheRun, InTheRun };
  // The line feed stands before the carriage return, and the comparison is exact, so the order
  // matters.
  const std::string tagError = "Error! \n\r";
  // Several rows break two rules at once and so fix the order of the checks. With 2000, 1000 and
  // 0, Formzz3 reports the capitals although the duration is zero too; with three empty fields,
  // which count as zero, the capitals are equal and the duration is reported. The input errors
  // quote the text without blanks and in capitals: "1 0a" becomes 10A.
  const struct {
    const char* cls;
    const char* a;
    const char* b;
    const char* c;
    std::string message;
    Stage stage;
  } cases[] = {
      {"FormZZ2", "1000", "2000", "5,5", "Use < . > (dot) instead of < , > (comma) for input ... (5,5)", BeforeTheRun},
      {"FormZZ2", "1.2.3", "2000", "5", " Error! One dot too much. *** 1.2.3 ***", BeforeTheRun},
      {"FormZZ2", "1000", "2000", "-5", "Error at input of interest rate   ***   -5   ***", BeforeTheRun},
      {"FormZZ2", "1000", "2000", "1e3", "Error at input of interest rate   ***   1E3   ***", BeforeTheRun},
      {"FormZZ2", "1000", "", "", "End capital cannot be less than start capital!", InTheRun},
      {"FormZZ2", "1000", "2000", "0", "Interest rate cannot be zero or less than zero!", InTheRun},
      {"FormZZ2", "", "2000", "5", tagError + "(ErrZZ2Laufz002)", InTheRun},
      {"Formzz3", "2000", "1000", "0", "End capital cannot be less than start capital!", InTheRun},
      {"Formzz3", "", "", "", "Duration cannot be zero or less than zero!", InTheRun},
      {"Formzz3", "0", "100", "10", tagError + "(ErrZZ3Zins002)", InTheRun},
      {"Formzz3", "1 0a", "100", "10", "Error at input of start capital   ***   10A   ***", BeforeTheRun},
      {"Formzz4", "", "", "", "Error at input of final capital", InTheRun},
      {"Formzz4", "2000", "0", "5", "Error at input of duration", InTheRun},
      {"Formzz4", "2000", "10", "0", "Error at input of interest rate", InTheRun},
      {"Formzz4", "2000", "++10", "5", "Error at input of duration   ***   ++10   ***", BeforeTheRun},
  };
  for (const auto& c : cases) {
    CompoundSolverWindow& w = Solver(c.cls);
    // The planted text stands for an earlier result, so the check after the run does not depend on
    // what a previous case left behind.
    w.Grid1.setTextMatrix(2, 2, "before");
    // 30 lies above the limit of 22, so the value found afterwards tells how far the click got
    // before it stopped.
    tp->settings().gDecimalPlaces = 30;
    Fill(w, c.a, c.b, c.c);
    ClearMessages();
    w.cmdRun.userClick();
    // Comparing the whole list also proves that one failure gives exactly one message.
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message}) << c.cls << " " << c.a << "|" << c.b << "|" << c.c;
    // No result of an earlier run stands beside the refused inputs.
    EXPECT_EQ(w.Grid1.TextMatrix(2, 2), "") << c.message;
    EXPECT_EQ(w.Grid1.TextMatrix(0, 0), "        Compound interest") << c.message;
    // The comma and double dot messages come before the setting is lowered, so 30 remains. The
    // messages that quote the field after three blanks come later and find 22. The search text
    // needs those three blanks, because the double dot message also has stars but a single blank
    // behind them.
    if (c.stage == BeforeTheRun)
      EXPECT_EQ(tp->settings().gDecimalPlaces, c.message.find("***   ") != std::string::npos ? 22 : 30) << c.message;
    else
      EXPECT_EQ(tp->settings().gDecimalPlaces, 22) << c.message;
    w.mnuZuruck.userClick();
  }
}

TEST_F(SolverWindows, DecimalPlacesAboveTwentyTwoRoundAtTwentyTwoAndStayThere) {
  CompoundSolverWindow& w = Solver("FormZZ2");
  Fill(w, "1000", "2000", "5");
  tp->settings().gDecimalPlaces = 30;
  w.cmdRun.userClick();
  // The number text ends at 15 significant digits, so rounding at 22 places removes nothing that
  // could be seen here.
  EXPECT_EQ(w.Grid1.TextMatrix(1, 4), " 14.2066990828905");
  EXPECT_EQ(tp->settings().gDecimalPlaces, 22);
  // Equal capitals pass the check that the end is not less than the start, and ln 1 = 0 gives a
  // duration of zero in all four rows.
  Fill(w, "1000", "1000", "5");
  w.cmdRun.userClick();
  EXPECT_EQ(Column(w, 4), (std::vector<std::string>{"Duration (years)", " 0", " 0", " 0", " 0"}));
}

TEST_F(SolverWindows, ReturnTidiesTheFieldAndMovesTheFocusWithoutRunning) {
  CompoundSolverWindow& w = Solver("Formzz3");
  Enter(w.Text1, "1000,5");
  EXPECT_EQ(w.Text1.Text(), "1000.5");
  EXPECT_TRUE(w.Text2.hasFocus());
  Enter(w.Text2, "2000");
  EXPECT_TRUE(w.Text3.hasFocus());
  Enter(w.Text3, "10");
  EXPECT_TRUE(w.cmdRun.hasFocus());
  // Three Returns have gone through the fields and the result cell is still empty. On the button
  // itself, Return does start the run.
  EXPECT_EQ(w.Grid1.TextMatrix(1, 4), "");
  w.cmdRun.userKey(vbKeyReturn, 0, vbKeyReturn);
  EXPECT_EQ(w.Grid1.TextMatrix(1, 1), " 1000.5");

  ClearMessages();
  // The line check reports this text but neither changes it nor holds the focus back.
  Enter(w.Text1, "5+)");
  EXPECT_EQ(w.Text1.Text(), "5+)");
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("ModErr781"), std::string::npos);
  EXPECT_TRUE(w.Text2.hasFocus());
}

TEST_F(SolverWindows, LoadLaysOutTheWindowFromItsLoadSize) {
  // Loaded, not yet shown: the places the load gives (H 6900, W 10500).
  const struct {
    // The grid stands below the frame's bottom edge at 83.49 + 2760 = 2843.49, with a gap of 300
    // in FormZZ2 and 100 in the other two.
    const char* cls;
    double gridTop, gridLeft;
  } cases[] = {{"FormZZ2", 3143.49, 0}, {"Formzz3", 2943.49, 46.2}, {"Formzz4", 2943.49, 46.2}};
  const double tol = 0.01;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cls);
    // The window is fetched by its class and not through the menu button, which keeps it unshown
    // while the places are read.
    CompoundSolverWindow& w = window<CompoundSolverWindow>(c.cls);
    EXPECT_EQ(w.LoadHeight(), 6900);
    EXPECT_EQ(w.LoadWidth(), 10500);
    EXPECT_NEAR(w.Frame1.Left(), 46.2, tol);
    EXPECT_NEAR(w.Frame1.Top(), 83.49, tol);
    EXPECT_EQ(w.Frame1.Width(), 10350);
    EXPECT_EQ(w.Frame1.Height(), 2760);
    EXPECT_EQ(w.LabelFrame1.Left(), 200);
    EXPECT_EQ(w.LabelFrame1.Top(), 100);
    EXPECT_NEAR(w.Label1.Top(), w.LabelFrame1.Top() + w.LabelFrame1.Height() + 400, tol);
    // The columns are 2200 apart: a width of 2000 and a gap of 200. The run button follows at 4607
    // + 2000 + 500 = 7107.
    const std::pair<Label*, double> labels[] = {{&w.L1, 207}, {&w.L2, 2407}, {&w.L3, 4607}};
    const std::array<TextBox*, 3> fields{&w.Text1, &w.Text2, &w.Text3};
    for (int i = 0; i < 3; ++i) {
      const auto [label, left] = labels[i];
      EXPECT_NEAR(label->Left(), left, tol);
      EXPECT_EQ(label->Top(), w.L1.Top());
      EXPECT_EQ(label->Width(), 2000);
      EXPECT_NEAR(label->Height(), 414, tol);
      EXPECT_EQ(fields[i]->Left(), label->Left());
      EXPECT_NEAR(fields[i]->Top(), w.L1.Top() + 414 + 5, tol);
      EXPECT_EQ(fields[i]->Height(), 372);
    }
    EXPECT_NEAR(w.cmdRun.Left(), 7107, tol);
    EXPECT_EQ(w.cmdRun.Top(), w.L1.Top());
    EXPECT_EQ(w.cmdRun.Width(), 1800);
    EXPECT_EQ(w.cmdRun.Height(), 800);
    EXPECT_NEAR(w.Grid1.Top(), c.gridTop, tol);
    EXPECT_NEAR(w.Grid1.Left(), c.gridLeft, tol);
    EXPECT_EQ(w.Grid1.Width(), 10350);
    EXPECT_EQ(w.Grid1.Height(), 2000);
    // Five columns of 2039 and five rows of 380 take 10195 by 1900, which fits inside the grid's
    // 10350 by 2000.
    EXPECT_EQ(w.Grid1.ColWidth(4), 2039);
    EXPECT_EQ(w.Grid1.RowHeight(4), 380);
  }
}

TEST_F(SolverWindows, ResizeKeepsTheMinimumAndCentresTheFrame) {
  CompoundSolverWindow& w = Solver("Formzz4");
  // The arguments are left, top, width and height. Both sizes lie below the minimum and are raised
  // to it; the minimum height of 6200 is less than the load height of 6900.
  w.userMoveResize(100, 100, 9000, 5000);
  EXPECT_EQ(w.Width(), 10500);
  EXPECT_EQ(w.Height(), 6200);
  w.userMoveResize(100, 100, 20000, 7000);
  EXPECT_EQ(w.Frame1.Width(), 10350);
  // The frame keeps its width, so the spare room is split evenly on both sides, and the grid
  // follows the frame's left edge.
  EXPECT_FLOAT_EQ(w.Frame1.Left(), (w.ScaleWidth() - 10350) / 2);
  EXPECT_EQ(w.Grid1.Left(), w.Frame1.Left());
  EXPECT_EQ(w.Grid1.ColWidth(0), 2039);
  EXPECT_EQ(w.Grid1.RowHeight(0), 380);
}

TEST_F(SolverWindows, LoadSetsTwoDecimalsAndTheSmartMenuSetsFour) {
  // 5 is neither the value the load sets nor the one the menu sets, so the 2 and the 4 below must
  // come from those steps.
  tp->settings().gDecimalPlaces = 5;
  CompoundSolverWindow& zz3 = Solver("Formzz3");
  EXPECT_EQ(tp->settings().gDecimalPlaces, 2);
  EXPECT_EQ(zz3.Caption(), "Compound interest 3 (interest rate)");
  EXPECT_EQ(zz3.Label1.Caption(), txt(Tbl::gTxtSolverCap, 2));
  zz3.mnuRechner2.userClick();
  EXPECT_EQ(tp->settings().gDecimalPlaces, 4);
  EXPECT_EQ(tp->smartHandOver().gSmartHostKey, "Smartzz3");
  EXPECT_TRUE(form("smallfrm4").Visible());
  // Back also takes the smart calculator off the screen, not just the solver window.
  zz3.mnuZuruck.userClick();
  EXPECT_FALSE(form("smallfrm4").Visible());

  CompoundSolverWindow& zz4 = Solver("Formzz4");
  tp->settings().gDecimalPlaces = 7;
  zz4.mnuRechner2.userClick();
  EXPECT_EQ(tp->settings().gDecimalPlaces, 4);
  EXPECT_EQ(tp->smartHandOver().gSmartHostKey, "Smartzz3");
}

}  // namespace
}  // namespace kv::test
