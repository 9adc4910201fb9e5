// Runs over a declared variable, the value table, its window and the
// extrema search with its report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

#include "common/evaluation_state.h"
#include "common/settings_state.h"
#include "common/store_state.h"
#include "common/value_list_builder.h"
#include "universal_fixture.h"

namespace kv::test {
namespace {

struct RunFixture : UniversalFixture {
  form4& w = uni();
  frmUniVari& vari = p.windows().form<frmUniVari>("frmUniVari");

  void Run(const std::string& line, const std::string& name, const std::string& start, const std::string& end,
           const std::string& step) {
    w.rText1.setText(line);
    vari.TextVari.setText(name);
    vari.TextAnfW.setText(start);
    vari.TextEndW.setText(end);
    vari.TextStep.setText(step);
    vari.cmdVariRun_Click();
  }
  std::vector<double> Column(int column) {
    std::vector<double> out;
    const StoreState& st = p.stores();
    for (Long r = 1; r <= st.gValueTableRows; ++r) {
      const ValueTableRow& row = st.gValueTable[static_cast<std::size_t>(r)];
      out.push_back(column == 0 ? row.point : column == 1 ? row.x : row.y);
    }
    return out;
  }
  std::vector<std::string> Report() {
    return Items(p.windows().form<frmUniExtrList>("frmUniExtrList").TabList);
  }
  // The smart calculator shown beside the window, as its menu opens it.
  smallfrm4& SmartBeside() {
    w.Show();
    w.mnusmartRechner.userClick();
    return p.windows().form<smallfrm4>("smallfrm4");
  }
  std::vector<std::string> ExtremaLines() {
    std::vector<std::string> out;
    for (const std::string& line : Report())
      if (line.find("Extrema:") != std::string::npos) out.push_back(line);
    return out;
  }
};

TEST(UniversalRun, PointCountsFollowTheRunningSum) {
  struct Case {
    const char* start;
    const char* end;
    const char* step;
    Long rows;
  };
  const Case cases[] = {{"0", "1", "0.1", 11},
                        {"0", "0.3", "0.1", 3},
                        {"0", "1", "1000000000", 1},
                        {"-3", "0", "1", 4},
                        // A step too small to move x: the safety stop ends the run before row n + 5,
                        // n = 8 the steps from start to end.
                        {"1E16", "10000000000000008", "1", 12}};
  for (const Case& c : cases) {
    RunFixture f;
    f.p.settings().gDecimalPlaces = 7;
    f.Run("2*X", "X", c.start, c.end, c.step);
    SCOPED_TRACE(c.end);
    EXPECT_TRUE(f.messages().empty());
    EXPECT_EQ(f.p.stores().gValueTableRows, c.rows);
    EXPECT_EQ(f.p.stores().gValueTable.size(), static_cast<std::size_t>(c.rows) + 1);
    EXPECT_EQ(f.p.settings().gDecimalPlaces, 7);
    EXPECT_EQ(f.p.evaluation().gRunVariflag, 0);
    EXPECT_EQ(f.w.pRunWithVariable, 0);
    EXPECT_TRUE(f.p.windows().form("frmUniList").Visible());
    // The list ends with the last row.
    const std::vector<std::string> listed = f.Items(f.p.windows().form<frmUniList>("frmUniList").TabList);
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed.back(), ValueListLine(c.rows, f.Column(1).back(), f.Column(2).back()));
  }
  RunFixture f;
  f.Run("2*X", "X", "0", "1", "0.1");
  EXPECT_DOUBLE_EQ(f.Column(1).back(), 0.9999999999999999);
  EXPECT_DOUBLE_EQ(f.Column(2).back(), 2 * 0.9999999999999999);
  EXPECT_EQ(f.Column(0), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST(UniversalRun, FactorialsOfTheVariableArePreparedPerPoint) {
  RunFixture f;
  f.Run("X!", "X", "1", "5", "1");
  EXPECT_TRUE(f.messages().empty()) << f.messages().front();
  EXPECT_EQ(f.Column(2), (std::vector<double>{1, 2, 6, 24, 120}));
  f.Run("Y = (X+1)!", "X", "0", "3", "1");
  EXPECT_EQ(f.Column(2), (std::vector<double>{1, 2, 6, 24}));
  EXPECT_EQ(f.p.evaluation().gRunVariflag, 0);
  EXPECT_EQ(f.w.KonstList.ListCount(), 0);
}

// Constants of the store and sub-equations pulled in with "@" keep their
// values in a run; only the declared variable takes the point's value. A
// name that merely begins with the variable's name is a constant.
TEST(UniversalRun, ConstantsAndSubEquationsKeepTheirValuesOverTheRun) {
  struct Case {
    const char* line;
    const char* start;
    const char* end;
    const char* step;
    std::vector<double> values;
  };
  const Case cases[] = {
      {"A*X", "0", "2", "1", {0, 3, 6}},
      {"2*X+A", "0", "2", "1", {3, 5, 7}},
      {"Y = A*X-B", "0", "2", "1", {-8, -5, -2}},
      {"X*M", "0", "2", "1", {0, -3, -6}},
      {"A*X^2", "-1", "1", "0.5", {3, 0.75, 0, 0.75, 3}},
      {"XA+X", "0", "2", "1", {10, 11, 12}},
      {"A/B+X", "1", "3", "1", {1.375, 2.375, 3.375}},
      // sub-equations, one of them over a constant and the variable
      {"U+1 '@", "0", "2", "1", {1, 4, 7}},
      {"A*W-U '@", "0", "3", "1", {0, 0, 6, 18}},
      {"W/B+M '@", "-2", "2", "2", {-2.5, -3, -2.5}},
      // the point's factorial is prepared per point, the constant with it
      {"(A+X)!", "0", "2", "1", {6, 24, 120}},
      {"(U+1)!*A '@", "0", "2", "1", {3, 72, 15120}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    RunFixture f;
    for (const char* constant : {"A = 3", "B = 8", "M = -3", "XA = 10"}) f.Define(constant);
    frmUniSubEq& sub = f.subEq();
    for (const char* equation : {"U = A*X", "W = X^2"}) {
      sub.SubEq_rText1.setText(equation);
      Integer key = 13;
      sub.SubEq_rText1_KeyPress(key);
    }
    ASSERT_EQ(f.w.KonstList.ListCount(), 4);
    ASSERT_EQ(f.messages(), std::vector<std::string>{});
    f.Run(c.line, "X", c.start, c.end, c.step);
    EXPECT_EQ(f.messages(), std::vector<std::string>{});
    EXPECT_EQ(f.Column(2), c.values);
  }
}

TEST(UniversalRun, RefusalsKeepTheLastTable) {
  struct Case {
    const char* line;
    const char* name;
    const char* start;
    const char* end;
    const char* step;
    const char* message;
  };
  const Case cases[] = {
      {"2*X", "X", "0", "1000000000", "1", "(ErrUni011)"},
      {"2*X", "X", "0", "32767", "1", "(ErrUni011)"},
      {"2*X", "X", "0", "10", "-1", "(ErrUni011)"},
      {"2*X", "X", "1", "1", "1", "(ErrUni034)"},
      {"2*X", "X", "5", "1", "1", "(ErrUni031)"},
      {"2*X", "X", "-1", "-5", "1", "(ErrUni030)"},
      {"2*X", "X", "3", "0", "1", "(ErrUni033)"},
      {"2*X", "X", "0", "1", "", "(ErrUni035)"},
      // Numbers beyond the Double range are named with their field's text.
      {"2*X", "X", "1E309", "1", "1", "can hold:\n\r<      1E309      >\n\r(ErrUni036)"},
      {"2*X", "X", "0", "-1E400", "1", "can hold:\n\r<      -1E400      >\n\r(ErrUni036)"},
      {"2*X", "X", "0", "1", "1E5018", "can hold:\n\r<      1E5018      >\n\r(ErrUni036)"},
      // So is a text that is not one number, which was read as the number it begins with.
      {"2*X", "X", "1..5", "3", "1", "not one number:\n\r<      1..5      >\n\r(ErrUni036)"},
      {"2*X", "X", "0", "2+", "1", "not one number:\n\r<      2+      >\n\r(ErrUni036)"},
      {"2*X", "X", "0", "3", "0.5.5", "not one number:\n\r<      0.5.5      >\n\r(ErrUni036)"},
      {"2*X", "X", "+", "3", "1", "not one number:\n\r<      +      >\n\r(ErrUni036)"},
      {"2*X", "X", "0", "1,5", "1", "not one number:\n\r<      1,5      >\n\r(ErrUni036)"},
      {"2*X", "X", "0", "3", "1E", "not one number:\n\r<      1E      >\n\r(ErrUni036)"},
      {"2*X", "", "0", "1", "1", "Define the variable"},
      {"2\xD7X", "X", "0", "1", "1", " *** \xD7 *** is not allowed!"},
      // a logarithm outside its range: one message, the hint with the point
      {"LN(X)", "X", "-1", "1", "1", " See: -1"},
      // an overflow: the evaluator's box names it, then the hint gives the point
      {"EXP(X)", "X", "709", "711", "1", " See:  710"},
  };
  for (const Case& c : cases) {
    RunFixture f;
    f.Run("X^2", "X", "0", "2", "1");
    ASSERT_EQ(f.p.stores().gValueTableRows, 3);
    f.clearMessages();
    f.Run(c.line, c.name, c.start, c.end, c.step);
    SCOPED_TRACE(std::string(c.line) + " " + c.start + " " + c.end + " " + c.step);
    const bool overflow = std::string(c.line) == "EXP(X)";
    ASSERT_EQ(f.messages().size(), overflow ? 2u : 1u) << f.messages()[0];
    if (overflow) {
      EXPECT_NE(f.messages()[0].find("- Data overflow"), std::string::npos) << f.messages()[0];
    }
    EXPECT_NE(f.messages().back().find(c.message), std::string::npos) << f.messages().back();
    EXPECT_EQ(f.p.stores().gValueTableRows, 3);
    EXPECT_EQ(f.Column(2), (std::vector<double>{0, 1, 4}));
    EXPECT_EQ(f.p.evaluation().gRunVariflag, 0);
    // The extrema of the table left standing keep the line that made it.
    f.w.EVform4forPunktClick();
    const std::vector<std::string> report = f.Report();
    EXPECT_NE(std::find(report.begin(), report.end(), "        Function: X^2"), report.end());
    for (const std::string& line : report) EXPECT_EQ(line.find(c.line), std::string::npos) << line;
  }
  // 32,767 points are still run.
  RunFixture f;
  f.Run("X", "X", "1", "32767", "1");
  EXPECT_EQ(f.p.stores().gValueTableRows, 32767);
}

TEST(UniversalRun, ExtremaOfPointsAndCurve) {
  RunFixture f;
  f.Run("(X-3)^2", "X", "0", "6", "1");
  f.w.EVform4forPunktClick();
  ASSERT_EQ(f.ExtremaLines().size(), 1u);
  EXPECT_EQ(f.ExtremaLines()[0], "        Extrema:        4" + std::string(13, ' ') + " 3" + std::string(18, ' ') + " 0");
  EXPECT_EQ(f.p.windows().form("frmUniExtrList").Caption(), "Max-min values of points");
  // The columns' heading above the lines.
  const std::vector<std::string> report = f.Report();
  EXPECT_NE(std::find(report.begin(), report.end(),
                      std::string(24, ' ') + "Lfd-Nr" + std::string(8, ' ') + "Variable" + std::string(12, ' ') +
                          "Value of function"),
            report.end());

  f.Run("0.1-(X-3)^2", "X", "0", "6", "1");
  f.w.EVform4forKurveClick();
  ASSERT_EQ(f.ExtremaLines().size(), 1u);
  EXPECT_EQ(f.ExtremaLines()[0], "        Extrema:        4" + std::string(13, ' ') + " 3" + std::string(18, ' ') + " .1");

  // A run whose per-point equation is no longer the last prepared one.
  f.Run("-(X-2.4)^2", "X", "0", "6", "1");
  f.w.EVform4forKurveClick();
  ASSERT_EQ(f.ExtremaLines().size(), 1u);
  const std::string line = f.ExtremaLines()[0];
  EXPECT_NEAR(std::stod(line.substr(line.find("3 ") + 2)), 2.4, 1e-12) << line;

  // The turns of a trigonometric curve in radians are read to a hundredth.
  f.w.mnuBogenmass_Click();
  f.Run("SIN(X)", "X", "0", "6", "2");
  f.w.EVform4forKurveClick();
  const std::vector<std::string> turns = f.ExtremaLines();
  ASSERT_EQ(turns.size(), 2u);
  const double quarter = std::acos(-1.0) / 2;
  for (std::size_t k = 0; k < 2; ++k) {
    std::istringstream in(turns[k].substr(turns[k].find(':') + 1));
    double point = 0, x = 0;
    in >> point >> x;
    EXPECT_NEAR(x, quarter * static_cast<double>(2 * k + 1), 0.01) << turns[k];
  }

  // Large positions with a small step and a huge step never hang.
  f.Run("-(X-1000000.25)^2", "X", "1000000", "1000000.5", "0.1");
  f.w.EVform4forKurveClick();
  EXPECT_EQ(f.ExtremaLines().size(), 1u);
  EXPECT_TRUE(f.messages().empty());
}

// The variable window as it opens: plain captions beside bold fields, and
// a bold Run! button.
TEST(UniversalRun, TheVariableWindowsCaptionsAndFonts) {
  RunFixture f;
  f.w.Show();
  f.w.cmdDefineVari.userClick();
  ASSERT_TRUE(f.vari.Visible());
  EXPECT_EQ(f.vari.Caption(), "Define variable:");
  const struct {
    Label* label;
    TextBox* field;
    const char* caption;
  } rows[] = {{&f.vari.LVari, &f.vari.TextVari, "Variable"},
              {&f.vari.LAnfW, &f.vari.TextAnfW, "Start value"},
              {&f.vari.LEndW, &f.vari.TextEndW, "End value"},
              {&f.vari.LStep, &f.vari.TextStep, "Step width"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.caption);
    EXPECT_EQ(r.label->Caption(), r.caption);
    EXPECT_FALSE(r.label->FontBold());
    EXPECT_EQ(r.field->Text(), "");
    EXPECT_TRUE(r.field->FontBold());
  }
  EXPECT_EQ(f.vari.cmdVariRun.Caption(), "Run!");
  EXPECT_TRUE(f.vari.cmdVariRun.FontBold());
}

// Return in a field of the variable window takes the cursor to the next
// field and from the step width to Run; a value with two points keeps it.
TEST(UniversalRun, ReturnInTheVariableWindowGoesFieldByFieldToRun) {
  RunFixture f;
  f.w.Show();
  f.w.cmdDefineVari.userClick();
  ASSERT_TRUE(f.vari.Visible());
  EXPECT_EQ(f.vari.ActiveControl(), &f.vari.TextVari);
  const struct {
    TextBox* field;
    const char* text;
    Control* next;
  } steps[] = {
      {&f.vari.TextVari, "X", &f.vari.TextAnfW},
      {&f.vari.TextAnfW, "1.2.3", &f.vari.TextAnfW},
      {&f.vari.TextAnfW, "1.5", &f.vari.TextEndW},
      {&f.vari.TextEndW, "1.2.3", &f.vari.TextEndW},
      {&f.vari.TextEndW, "4", &f.vari.TextStep},
      {&f.vari.TextStep, "0.5", &f.vari.cmdVariRun},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.field->Name() + " " + step.text);
    f.clearMessages();
    step.field->setText(step.text);
    step.field->userKey(13, 0, 13);
    EXPECT_EQ(f.vari.ActiveControl(), step.next);
    EXPECT_EQ(f.messages().size(), step.next == step.field ? 1u : 0u);
  }
}

// A value the run refuses (a number beyond the Double range) is named;
// the variable window stays the calculator's satellite, and the calculator
// nobody's, so that it neither hides nor stays behind with the window.
TEST(UniversalRun, ARefusedValueKeepsTheVariableWindowTheCalculatorsSatellite) {
  RunFixture f;
  f.w.Show();
  f.w.cmdDefineVari.userClick();
  ASSERT_TRUE(f.vari.Visible());
  f.w.rText1.setText("2*X");
  f.vari.TextVari.setText("X");
  f.vari.TextAnfW.setText("0");
  f.vari.TextEndW.setText("1E999");
  f.vari.TextStep.setText("1");
  f.clearMessages();
  f.vari.cmdVariRun.userClick();
  ASSERT_EQ(f.messages().size(), 1u);
  EXPECT_NE(f.messages()[0].find("<      1E999      >"), std::string::npos) << f.messages()[0];
  EXPECT_EQ(f.vari.ownerName(), "form4");
  EXPECT_EQ(f.w.ownerName(), "");
  EXPECT_TRUE(f.w.Visible());
  EXPECT_EQ(f.p.stores().gValueTableRows, 0);
}

// A point without a value (the tangent's pole) is left out of the list;
// the run goes on past it.
TEST(UniversalRun, APoleIsLeftOutAndTheRunGoesOn) {
  RunFixture f;
  f.w.Show();
  f.w.mnuGradmass.userClick();
  f.Run("TAN(X)", "X", "0", "180", "45");
  EXPECT_EQ(f.Column(1), (std::vector<double>{0, 45, 135, 180}));
  const std::vector<std::string> lines = f.Items(f.p.windows().form<frmUniList>("frmUniList").TabList);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines.back().rfind("\t 4\t 180\t", 0), 0u) << lines.back();
  EXPECT_TRUE(f.p.windows().form("frmUniList").Visible());
}

// The menu command shows the value list of the last run again after the
// user closed it, with the cursor on its close button.
TEST(UniversalRun, TheMenuShowsTheValueListAgain) {
  RunFixture f;
  f.w.Show();
  f.Run("X^2", "X", "1", "3", "1");
  frmUniList& list = f.p.windows().form<frmUniList>("frmUniList");
  ASSERT_TRUE(list.Visible());
  const std::vector<std::string> lines = f.Items(list.TabList);
  ASSERT_FALSE(lines.empty());
  list.cmdTabClose.userClick();
  ASSERT_FALSE(list.Visible());
  f.w.mnuShowList.userClick();
  EXPECT_TRUE(list.Visible());
  EXPECT_EQ(list.ActiveControl(), &list.cmdTabClose);
  EXPECT_EQ(f.Items(list.TabList), lines);
}

// A run whose points go through the smart calculator (a factorial of the
// variable) leaves the smart calculator beside the window as the user had
// it: its line untouched, and lines typed into it afterwards evaluated,
// listed and stored as ever.
TEST(UniversalRun, TheSmartCalculatorBesideARunIsTheUsersAgainAfterIt) {
  RunFixture f;
  smallfrm4& smart = f.SmartBeside();
  ASSERT_TRUE(smart.Visible());
  smart.smrText1.setText("7*6");
  f.Run("(X+1)!", "X", "0", "3", "1");
  EXPECT_TRUE(f.messages().empty()) << f.messages().front();
  EXPECT_EQ(f.Column(2), (std::vector<double>{1, 2, 6, 24}));
  EXPECT_EQ(smart.smrText1.Text(), "7*6");
  EXPECT_EQ(f.Items(smart.FormelsammlungLGS), std::vector<std::string>{});
  Integer key = 13;
  smart.smrText1_KeyPress(key);
  EXPECT_EQ(smart.cmdCBO1.Text(), " =  42");
  EXPECT_EQ(f.Items(smart.FormelsammlungLGS), std::vector<std::string>{"7*6"});
}

TEST(UniversalRun, TableAndReportFiles) {
  RunFixture f;
  f.Run("X^2 'sq", "X", "1", "3", "1");
  frmUniList& list = f.p.windows().form<frmUniList>("frmUniList");
  f.tp.commonDialog().ChooseFile(f.user() + "/table");
  list.cmdTabSave.userClick();
  const std::string table = f.Bytes(f.user() + "/TABLE.TXT");
  EXPECT_NE(table.find("   Total lines= 3\r\n   Data:\r\n"), std::string::npos);
  EXPECT_NE(table.find(f.p.stores().gTabListUni[3] + "\r\n"), std::string::npos);

  f.w.EVform4forPunktClick();
  frmUniExtrList& extrema = f.p.windows().form<frmUniExtrList>("frmUniExtrList");
  f.tp.commonDialog().ChooseFile(f.user() + "/ext.txt");
  extrema.cmdTabSave.userClick();
  std::vector<std::string> expected{"", ""};
  const std::vector<std::string> lines = f.Report();
  expected.insert(expected.end(), lines.begin() + 1, lines.end());
  expected.push_back("");
  EXPECT_EQ(f.Bytes(f.user() + "/EXT.TXT"), f.Crlf(expected));
  // A save that cannot write says so.
  f.tp.commonDialog().ChooseFile(f.user() + "/missing/ext");
  extrema.cmdTabSave.userClick();
  EXPECT_EQ(f.messages(), std::vector<std::string>{f.txt(Tbl::gTxtMsg, 1) + "\n\r(ErrUni007)"});
}

// The list lines and the saved pairs are built from number texts written
// straight into buffers; they must be byte for byte those of the full digit
// string formatter, for negatives, E-form values, whole numbers and
// fifteen-digit ties (1E14 + 0.5 has sixteen digits ending in 5).
TEST(UniversalRun, ListLinesAndFileMatchTheFullDigitTexts) {
  struct Case {
    std::string line, start, end, step;
  };
  for (const Case& c : std::vector<Case>{{"X^3/7-2", "-3", "3", "0.25"},
                                         {"X*1E-9+X^2*1E15", "-2", "2", "0.5"},
                                         {"X+100000000000000", "-2.5", "2.5", "0.5"},
                                         {"-X/3", "-20000", "20000", "1000"},
                                         {"X^5/1E9", "-0.9", "0.9", "0.3"}}) {
    RunFixture f;
    f.Run(c.line, "X", c.start, c.end, c.step);
    const StoreState& st = f.p.stores();
    ASSERT_GT(st.gValueTableRows, 4) << c.line;
    std::vector<std::string> lines, pairs;
    for (Long r = 1; r <= st.gValueTableRows; ++r) {
      const ValueTableRow& row = st.gValueTable[static_cast<std::size_t>(r)];
      const std::string x = StrByDigitString(row.x), y = StrByDigitString(row.y);
      lines.push_back("\t" + StrByDigitString(r) + "\t" + x + "\t" + (x.size() <= 10 ? "\t" : "") + y);
      pairs.push_back("     " + x + std::string(x.size() <= 17 ? 19 - x.size() : 2, ' ') + y);
    }
    const std::vector<std::string> items = f.Items(f.p.windows().form<frmUniList>("frmUniList").TabList);
    ASSERT_GE(items.size(), lines.size()) << c.line;
    EXPECT_EQ(std::vector<std::string>(items.end() - static_cast<long>(lines.size()), items.end()), lines) << c.line;
    EXPECT_EQ(std::vector<std::string>(st.gTabListUni.begin() + 1, st.gTabListUni.end()), pairs) << c.line;

    frmUniList& list = f.p.windows().form<frmUniList>("frmUniList");
    f.tp.commonDialog().ChooseFile(f.user() + "/table");
    list.cmdTabSave.userClick();
    EXPECT_NE(f.Bytes(f.user() + "/TABLE.TXT").find("   Data:\r\n" + f.Crlf(pairs)), std::string::npos) << c.line;
  }
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// Each search lists what it was asked for and is titled so, whatever the
// search before it was and whichever road asked: the curve search refines
// the turn between the rows, the point search lists the row.
TEST(UniversalRun, ExtremaReportsFollowTheSearchAskedFor) {
  RunFixture f;
  f.w.Show();
  f.Run("(X-3.3)^2", "X", "0", "6", "1");
  const std::string curve = "        Extrema:        4" + std::string(13, ' ') + " 3.3" + std::string(16, ' ') + " 0";
  const std::string point = "        Extrema:        4" + std::string(13, ' ') + " 3" + std::string(18, ' ') + " .09";
  const std::string curveTitle = "Max-min values of curve", pointTitle = "Max-min values of points";
  frmUniList& list = f.p.windows().form<frmUniList>("frmUniList");
  const struct {
    const char* road;
    Control& search;
    const std::string& extremum;
    const std::string& title;
  } steps[] = {{"the value list's points button", list.cmdPunktExtr, point, pointTitle},
               {"the curve menu", f.w.mnuKurveExtreme, curve, curveTitle},
               {"the value list's curve button", list.cmdKurveExtr, curve, curveTitle},
               {"the points menu", f.w.mnuPunktExtreme, point, pointTitle},
               {"the curve menu again", f.w.mnuKurveExtreme, curve, curveTitle},
               {"the value list's points button again", list.cmdPunktExtr, point, pointTitle}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.road);
    s.search.userClick();
    EXPECT_EQ(f.ExtremaLines(), std::vector<std::string>{s.extremum});
    EXPECT_EQ(f.p.windows().form("frmUniExtrList").Caption(), s.title);
  }
  EXPECT_TRUE(f.messages().empty());
}

// Each search's report, from the calculator's menu or the value list's
// buttons, opens titled by its search with the focus on its Close button:
// Return closes it.
TEST(UniversalRun, ReturnClosesTheReportOfEachSearch) {
  const struct {
    const char* road;
    std::function<Control&(RunFixture&)> search;
    const char* title;
  } roads[] = {
      {"curve menu", [](RunFixture& f) -> Control& { return f.w.mnuKurveExtreme; }, "Max-min values of curve"},
      {"points menu", [](RunFixture& f) -> Control& { return f.w.mnuPunktExtreme; }, "Max-min values of points"},
      {"value list's curve button",
       [](RunFixture& f) -> Control& { return f.p.windows().form<frmUniList>("frmUniList").cmdKurveExtr; },
       "Max-min values of curve"},
      {"value list's points button",
       [](RunFixture& f) -> Control& { return f.p.windows().form<frmUniList>("frmUniList").cmdPunktExtr; },
       "Max-min values of points"},
  };
  for (const auto& r : roads) {
    SCOPED_TRACE(r.road);
    RunFixture f;
    f.w.Show();
    f.Run("(X-3)^2", "X", "0", "6", "1");
    r.search(f).userClick();
    frmUniExtrList& report = f.p.windows().form<frmUniExtrList>("frmUniExtrList");
    ASSERT_TRUE(report.Visible());
    ASSERT_EQ(f.ExtremaLines().size(), 1u);
    EXPECT_EQ(report.Caption(), r.title);
    EXPECT_EQ(f.p.windows().activeForm(), &report);
    f.p.windows().SendKeys("{ENTER}");
    EXPECT_FALSE(report.Visible());
    EXPECT_TRUE(f.messages().empty());
  }
}

// While a run goes on, its status line says so, also behind the messages
// of the points that have no value.
TEST(UniversalRun, TheStatusLineStandsBehindTheRunsMessages) {
  RunFixture f;
  f.w.Show();
  std::vector<std::string> behind;
  f.tp.messageBox().onShow = [&](const ScriptedMessageBox::Call&) {
    behind.push_back(f.w.Zustandanzeigen.Visible() ? f.w.Zustandanzeigen.Caption() : "(hidden)");
  };
  f.Run("SQR(X)", "X", "-1", "1", "1");
  ASSERT_FALSE(behind.empty());
  EXPECT_EQ(behind, std::vector<std::string>(behind.size(), "Programm is running ..."));
  EXPECT_FALSE(f.w.Zustandanzeigen.Visible());
}

// A curve search on a run whose points are prepared one by one (a
// factorial) hands the smart calculator back to the user: its Start
// computes its line and stores it in its formula list again.
TEST(UniversalRun, AfterACurveSearchOnAPerPointRunTheSmartCalculatorsStartStoresItsLine) {
  RunFixture f;
  smallfrm4& smart = f.SmartBeside();
  ASSERT_TRUE(smart.Visible());
  smart.smrText1.setText("7*6");
  Integer key = 13;
  smart.smrText1_KeyPress(key);
  ASSERT_EQ(f.Items(smart.FormelsammlungLGS), std::vector<std::string>{"7*6"});
  f.tp.messageBox().Answer(vbYes);
  smart.mnuFormelnfeldloeschen.userClick();
  ASSERT_EQ(f.Items(smart.FormelsammlungLGS), std::vector<std::string>{});
  f.tp.messageBox().calls.clear();
  f.Run("(X-3)^2+0*3!", "X", "0", "6", "1");
  f.w.mnuKurveExtreme.userClick();
  ASSERT_EQ(f.ExtremaLines().size(), 1u);
  EXPECT_TRUE(f.messages().empty()) << f.messages().front();
  smart.mnuStart.userClick();
  EXPECT_EQ(smart.cmdCBO1.Text(), " =  42");
  EXPECT_EQ(smart.smrText1.Text(), "7*6");
  EXPECT_EQ(f.Items(smart.FormelsammlungLGS), std::vector<std::string>{"7*6"});
  EXPECT_EQ(f.Bytes(f.user() + "/SmartEquations.txt"), "7*6\r\n");
}

// The x of the one curve extremum the report lists.
double CurveExtremumX(RunFixture& f) {
  f.w.mnuKurveExtreme.userClick();
  const std::vector<std::string> lines = f.ExtremaLines();
  if (lines.size() != 1) return -1;
  std::istringstream in(lines[0].substr(lines[0].find(':') + 1));
  double point = 0, x = 0;
  in >> point >> x;
  return x;
}

// A curve in radians whose line holds any of the four angle functions is
// probed on a finer grid, in degrees and without one on the plain grid: two
// rows apart, the minimum at 3.33 is read as 3.34 or as 3.3.
TEST(UniversalRun, AngleFunctionsInRadiansRefineTheCurveExtremaFiner) {
  const struct {
    const char* line;
    bool radians;
    double x;
  } cases[] = {{"(X-3.33)^2+0*SIN(X)", true, 3.34}, {"(X-3.33)^2+0*COS(X)", true, 3.34},
               {"(X-3.33)^2+0*TAN(X)", true, 3.34}, {"(X-3.33)^2+0*COT(X)", true, 3.34},
               {"(X-3.33)^2+0*TAN(X)", false, 3.3}, {"(X-3.33)^2", true, 3.3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.line) + (c.radians ? " in radians" : " in degrees"));
    RunFixture f;
    f.w.Show();
    if (c.radians) f.w.mnuBogenmass_Click();
    else f.w.mnuGradmass_Click();
    f.Run(c.line, "X", "1", "7", "2");
    EXPECT_NEAR(CurveExtremumX(f), c.x, 1e-9);
    EXPECT_TRUE(f.messages().empty());
  }
}

// What the user computes after a run (a formula line, a constant) leaves
// the run's curve as it was: its extrema are refined between the rows, with
// the variable taking each position.
TEST(UniversalRun, ALineComputedAfterTheRunLeavesItsCurveExtremaRefined) {
  const struct {
    const char* what;
    std::function<void(RunFixture&)> between;
  } cases[] = {{"nothing", [](RunFixture&) {}},
               {"a Return on 2+2", [](RunFixture& f) { f.Enter("2+2"); }},
               {"a Return on a constant", [](RunFixture& f) { f.Define("Q = 5"); }},
               {"a point search", [](RunFixture& f) { f.w.mnuPunktExtreme.userClick(); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RunFixture f;
    f.w.Show();
    f.Run("(X-3.33)^2", "X", "0", "6", "2");
    c.between(f);
    EXPECT_NEAR(CurveExtremumX(f), 3.3, 1e-9);
    // Twice: the search leaves the mode in which it found the run.
    EXPECT_NEAR(CurveExtremumX(f), 3.3, 1e-9);
    EXPECT_TRUE(f.messages().empty()) << f.messages().front();
    // A line typed next is computed as a line, not as a point of the run.
    f.Enter("2+2");
    EXPECT_EQ(f.w.cmdCBO1.Text(), " =  4");
  }
}

}  // namespace
}  // namespace kv::test
