#include <gtest/gtest.h>

#include <cmath>

#include "common/evaluation_state.h"
#include "common/folder_state.h"
#include "common/heading_state.h"
#include "common/store_state.h"
#include "plot/plot_fixture.h"
#include "plot/plot_state.h"

namespace kv::test {
namespace {

class PlotExtremaTest : public PlotTest {
 protected:
  std::string B(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
  // The extrema entries after the first and last row.
  std::vector<ExtremaEntry> Found() {
    std::vector<ExtremaEntry> out;
    for (Long j = 3; j <= W().pExtremaRows; ++j)
      if (!(W().pExtremaTable[j] == ExtremaEntry{})) out.push_back(W().pExtremaTable[j]);
    return out;
  }
};

TEST_F(PlotExtremaTest, PointReportLayoutByteForByte) {
  Define("Y=X*X", "X", "-2", "2", "1");
  Run();
  W().mnuPunktExtreme_Click();
  const std::vector<std::string> expected{
      " ",
      "\t" + tp->headings().gHeadLine1,
      "\t" + tp->headings().gHeadLine2,
      "",
      "\tFunction: " + tp->evaluation().gFunctionText,
      "",
      "",
      B(27) + "Nr." + B(8) + "Variable" + B(12) + "Value of function",
      " ",
      B(8) + "Start value:" + B(8) + " 1" + B(8) + "-2" + B(18) + " 4",
      B(8) + "End value:   " + B(7) + " 5" + B(8) + " 2" + B(18) + " 4",
      " ",
      B(8) + "Extrema:" + B(10) + " 3" + B(10) + " 0" + B(18) + " 0",
  };
  EXPECT_EQ(ListLines(E().TabList), expected);
  EXPECT_TRUE(E().Visible());
  EXPECT_EQ(E().TabList.BackColor(), RGB(255, 255, 255));
  EXPECT_EQ(W().pExtremaRows, 5);
  EXPECT_EQ(W().pExtremaTable[1], (ExtremaEntry{1, -2, 4}));
  EXPECT_EQ(W().pExtremaTable[2], (ExtremaEntry{5, 2, 4}));
  EXPECT_EQ(W().pExtremaTable[3], (ExtremaEntry{3, 0, 0}));
}

TEST_F(PlotExtremaTest, LongTitlesSplitIntoSeventyCharacterPieces) {
  Define("Y=X*X", "X", "-2", "2", "1");
  Run();
  const std::string prefix = "Function: ";
  for (std::size_t length : {70u, 71u, 140u, 141u}) {
    tp->evaluation().gFunctionText = std::string(length - prefix.size(), 'A');
    W().mnuPunktExtreme_Click();
    const std::vector<std::string> lines = ListLines(E().TabList);
    const std::string title = prefix + tp->evaluation().gFunctionText;
    if (length <= 70) {
      EXPECT_EQ(lines[4], "\t" + title);
      EXPECT_EQ(lines[5], "");
      EXPECT_EQ(lines[7], B(27) + "Nr." + B(8) + "Variable" + B(12) + "Value of function");
    } else {
      EXPECT_EQ(lines[4], "\t" + title.substr(0, 70)) << length;
      EXPECT_EQ(lines[5], "\t" + title.substr(70, 70)) << length;
      EXPECT_EQ(lines[6], "\t" + (length > 140 ? title.substr(140) : std::string())) << length;
      EXPECT_EQ(lines[7], "");
      EXPECT_EQ(lines[8], B(27) + "Nr." + B(8) + "Variable" + B(12) + "Value of function");
    }
  }
}

TEST_F(PlotExtremaTest, CurveRefinementFindsTheExtremaNotTheZeroCrossings) {
  // The minimum lies below zero between the rows; its neighbourhood crosses
  // zero, where a search for the smallest magnitude would stop.
  Define("Y=(X-0.2)*(X-0.2)-0.01", "X", "-2", "2", "1");
  Run();
  W().mnuKurveExtreme_Click();
  std::vector<ExtremaEntry> found = Found();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].number, 3);
  EXPECT_NEAR(found[0].x, 0.2, 0.006);
  EXPECT_NEAR(found[0].y, -0.01, 1e-4);

  // A maximum of a negative curve reports its own value, never a stray
  // tiny one.
  Define("Y=-(X-0.3)*(X-0.3)-1", "X", "-2", "2", "1");
  Run();
  W().mnuKurveExtreme_Click();
  found = Found();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NEAR(found[0].x, 0.3, 0.006);
  EXPECT_NEAR(found[0].y, -1, 1e-4);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(PlotExtremaTest, FlatTurnsAndTheRowAfterTheLast) {
  // Rows: 0, 2, 2, 1, 1, 3, 3: a flat maximum at row 2, a flat minimum at
  // row 4, and the last two equal rows above zero count as a flat maximum
  // against the zero row after them.
  Define("Y=X", "X", "1", "7", "1");
  Run();
  const double ys[] = {0, 2, 2, 1, 1, 3, 3};
  for (int r = 1; r <= 7; ++r) tp->stores().gValueTable[r].y = ys[r - 1];
  W().mnuPunktExtreme_Click();
  const std::vector<ExtremaEntry> found = Found();
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].number, 2);
  EXPECT_EQ(found[1].number, 4);
  EXPECT_EQ(found[2].number, 6);
}

TEST_F(PlotExtremaTest, ShortTablesAndTheRowCap) {
  Define("Y=X", "X", "1", "1.5", "1");
  Run();
  ASSERT_EQ(tp->stores().gValueTableRows, 1);
  W().mnuPunktExtreme_Click();
  std::vector<std::string> lines = ListLines(E().TabList);
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[9], B(8) + "Start value:" + B(8) + " 1" + B(8) + " 1" + B(18) + " 1");
  EXPECT_EQ(lines[10], B(8) + "End value:   " + B(7) + " 1" + B(8) + " 1" + B(18) + " 1");

  Define("Y=X", "X", "0", "30001", "1");
  Run();
  ASSERT_EQ(tp->stores().gValueTableRows, 30002);
  W().mnuPunktExtreme_Click();
  lines = ListLines(E().TabList);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], p.txt(Tbl::gTxtAbout, 7));
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[13], B(8) + "End value:   " + B(3) + " 30001" + B(8) + " 30000" + B(14) + " 30000");
  EXPECT_EQ(W().pExtremaRows, 30001);
}

TEST_F(PlotExtremaTest, DataSetsRefuseTheCurveSearchFromEveryEntryPoint) {
  // After a run, a data set replaces the table; its curve search is refused
  // once, then lists the given points without evaluating the run's equation.
  Define("Y=X*X", "X", "-2", "2", "1");
  Run();
  WritePairs(User("pairs.txt"), {{0, 1}, {1, 3}, {2, 2}, {3, 5}});
  tp.commonDialog().ChooseFile(User("pairs.txt"));
  W().cmdPlotDataSet_Click();
  ASSERT_EQ(W().pAusXYDat, "AUSXYDAT");
  const std::size_t before = Messages().size();
  L().cmdKurveExtr.userClick();  // the value list's button
  ASSERT_EQ(Messages().size(), before + 1);
  EXPECT_EQ(Messages().back(), p.txt(Tbl::gTxtPlotMsg, 13));
  EXPECT_EQ(W().pAusXYDat, "");
  L().cmdKurveExtr.userClick();
  const std::vector<ExtremaEntry> found = Found();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], (ExtremaEntry{2, 1, 3}));
  EXPECT_EQ(found[1], (ExtremaEntry{3, 2, 2}));

  // The universal calculator's pairs refuse with the longer message.
  WritePairs(User("Uni_Data_for_Plot.txt"), {{0, 1}, {1, 3}, {2, 2}});
  W().DatenausUniPlotten();
  ASSERT_EQ(tp->stores().gAusUniDat, "AUSUNIDAT");
  W().mnuKurveExtreme_Click();
  EXPECT_EQ(Messages().back(), p.txt(Tbl::gTxtPlotMsg, 13) + p.txt(Tbl::gTxtPlotMsg, 14));
  EXPECT_EQ(tp->stores().gAusUniDat, "");

  // The point search is never refused; a new run clears every marker.
  WritePairs(User("ResultDat_QuadraticSpline.txt"), {{0, 1}, {1, 3}, {2, 2}});
  WritePairs(User("ResultDat_CubicSpline.txt"), {{0, 1}, {1, 3}, {2, 2}});
  W().findMenu("mnuPlotCubicSpline").userClick();
  W().findMenu("mnuPlotQurdraticSpline").userClick();
  EXPECT_EQ(W().pSplineCubicMark, "AUSCSPLINE");
  EXPECT_EQ(W().pSplineQuadMark, "AUSQSPLINE");
  const std::size_t count = Messages().size();
  W().mnuPunktExtreme_Click();
  EXPECT_EQ(Messages().size(), count);
  EXPECT_EQ(Found().size(), 1u);
  W().mnuKurveExtreme_Click();
  EXPECT_EQ(W().pSplineQuadMark, "");
  EXPECT_EQ(W().pSplineCubicMark, "AUSCSPLINE");
  Run();
  EXPECT_EQ(W().pSplineCubicMark, "");
}

TEST_F(PlotExtremaTest, OnlyTheRunsOwnTableIsRefined) {
  // Another module's table in place of the run's: its points are listed as
  // they stand.
  Define("Y=(X-0.3)*(X-0.3)", "X", "-2", "2", "1");
  Run();
  tp->stores().gValueTable.assign(6, ValueTableRow{});
  for (int r = 1; r <= 3; ++r) tp->stores().gValueTable[r] = {double(r), double(r), r == 2 ? 0.0 : 5.0};
  tp->stores().gValueTableRows = 3;
  W().mnuKurveExtreme_Click();
  ASSERT_EQ(Found().size(), 1u);
  EXPECT_EQ(Found()[0], (ExtremaEntry{2, 2, 0}));

  // Polar points are no longer (x, f(x)).
  W().mnuPolarCoorSyst_Click();
  Define("Y=X*0+1", "X", "0", "6", "1");  // the unit circle: y turns at rows 3 and 6
  Run();
  W().mnuKurveExtreme_Click();
  ASSERT_EQ(Found().size(), 2u);
  for (const ExtremaEntry& e : Found()) {
    const ValueTableRow& row = tp->stores().gValueTable[static_cast<std::size_t>(e.number)];
    EXPECT_EQ(e.x, row.x);
    EXPECT_EQ(e.y, row.y);
  }
}

TEST_F(PlotExtremaTest, FailedProbesGiveAtMostOneMessageAndTheSearchEnds) {
  // Poles on the probing grid of both minima: each probe there fails.
  Define("Y=X*X+1/(X*X-0.25)", "X", "-3", "3", "1");
  Run();
  const std::size_t before = Messages().size();
  W().mnuKurveExtreme_Click();
  ASSERT_EQ(Messages().size(), before + 1) << (Messages().empty() ? "" : Messages().back());
  EXPECT_GE(Found().size(), 1u);
  EXPECT_TRUE(E().Visible());
}

TEST_F(PlotExtremaTest, ExtremaFileLayout) {
  Define("Y=X*X", "X", "-2", "2", "1");
  Run();
  W().mnuPunktExtreme_Click();
  tp.commonDialog().ChooseFile(User("extrema"));
  W().SaveExtrema();
  const std::vector<std::string> lines = ReadLines(User("EXTREMA.TXT"));
  const std::vector<std::string> expected{
      "   " + tp->headings().gHeadLine1 + "    " + tp->headings().gHeadLine2,
      "",
      "    Function:",
      "   " + tp->evaluation().gFunctionText,
      "   ",
      "   ",
      B(6) + " 1" + B(18) + "-2    4: Start value",
      B(6) + " 5" + B(18) + " 2    4 : Last value",
      "",
      B(6) + " Extrema :",
      "",
      B(6) + " 3" + B(18) + " 0    0",
  };
  EXPECT_EQ(lines, expected);

  // A file that cannot be written is reported.
  tp.commonDialog().ChooseFile(tp->folders().gDataFolder + "\\missing\\extrema.txt");
  const std::size_t before = Messages().size();
  W().SaveExtrema();
  EXPECT_EQ(Messages().size(), before + 1);
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// The report's lines below its heading, for a pole between two rows: the
// curve search steps over the pole's missing values to the steep flank
// beside it; the point search that follows lists the row as it stands.
TEST_F(PlotExtremaTest, PoleBetweenRowsReportLines) {
  Define("Y=ABS(TAN(X))", "X", "0", "180", "20");  // degrees
  Run();
  const std::vector<std::string> rows{
      "                           Nr.        Variable            Value of function",
      " ",
      "        Start value:         1         0                   0",
      "        End value:          10         180                 0",
      " ",
  };
  const struct {
    void (frmPlott::*search)();
    const char* extremum;
  } cases[] = {
      // cot(0.2 degrees) with PI as 3.14159265358979
      {&frmPlott::mnuKurveExtreme_Click, "        Extrema:           6           90.2                286.477734011746"},
      // |tan(100 degrees)|, the larger of the two rows beside the pole
      {&frmPlott::mnuPunktExtreme_Click, "        Extrema:           6           100                 5.67128181961777"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extremum);
    (W().*c.search)();
    std::vector<std::string> expected = rows;
    expected.push_back(c.extremum);
    const std::vector<std::string> lines = ListLines(E().TabList);
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 7, lines.end()), expected);
  }
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace kv::test
