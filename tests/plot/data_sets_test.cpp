#include <gtest/gtest.h>

#include "common/value_pair_files.h"
#include "interpolation/spline_methods.h"
#include "plot/plot_fixture.h"
#include "plot/plot_state.h"

namespace kv::test {
namespace {

class DataSetTest : public PlotTest {
 protected:
  std::string B(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
  void Lines() { W().mnuOnLinePlot_Click(); }
  void Points() { W().mnuOffLinePlot_Click(); }
  // The spline table as the interpolation module writes it.
  void WriteSplineTable(const char* name, const std::vector<double>& x, const std::vector<double>& y) {
    interpolation::SplineTable t;
    t.x.push_back(0);
    t.y.push_back(0);
    t.x.insert(t.x.end(), x.begin(), x.end());
    t.y.insert(t.y.end(), y.begin(), y.end());
    WriteLines(User(name), interpolation::SplineTableLines("notice", "stamp", t, 0.5));
  }
};

TEST_F(DataSetTest, SplineTableScalesFromItsFirstAndLastXAndReportsItsExtrema) {
  WriteSplineTable("ResultDat_QuadraticSpline.txt", {0.5, 1, 2, 3, 4}, {1, -2, 5, 0, 3});
  Lines();
  W().findMenu("mnuPlotQurdraticSpline").userClick();
  EXPECT_EQ(st().gValueTableRows, 5);
  EXPECT_EQ(st().gFunctionText, User("ResultDat_QuadraticSpline.txt"));
  EXPECT_FLOAT_EQ(st().gAx, 4.8f);
  EXPECT_FLOAT_EQ(st().gBx, 4.8f);
  EXPECT_FLOAT_EQ(st().gAy, 6.0f);  // 1.2 x the largest magnitude of y
  EXPECT_EQ(W().TextAx.Text(), Str(4.8));
  EXPECT_TRUE(G().Visible());
  EXPECT_TRUE(G().P1.Visible());
  EXPECT_GT(PixelsOf(st().gCurveColor), 0);
  EXPECT_TRUE(Messages().empty());

  const std::string title = "Function: " + st().gFunctionText;
  std::vector<std::string> expected{B(10) + " ", B(3) + st().gHeadLine1, B(3) + st().gHeadLine2, B(10)};
  if (title.size() <= 70) {
    expected.insert(expected.end(), {B(4) + title, B(10), B(10)});
  } else {
    expected.push_back(B(4) + title.substr(0, 70));
    expected.push_back(B(4) + title.substr(70, 70));
    expected.push_back(B(4) + (title.size() > 140 ? title.substr(140) : ""));
    expected.push_back(B(10));
  }
  // The widths of the extrema lines are those of the last row.
  const std::vector<std::string> tail{
      B(18) + "Nr." + B(4) + "Variable" + B(12) + "Value of function" + B(7),
      B(10),
      B(4) + "Start value:  1" + B(3) + " .5" + B(12) + " 1" + B(12),
      B(4) + "End value:    5" + B(3) + " 4" + B(12) + " 3" + B(12),
      B(10) + " ",
      B(4) + "Extrema:    3" + B(6) + B(2) + " 2" + B(16) + B(2) + " 5" + B(18),
      B(4) + "Extrema:    2" + B(6) + B(2) + " 1" + B(16) + B(2) + "-2" + B(18),
  };
  expected.insert(expected.end(), tail.begin(), tail.end());
  EXPECT_EQ(ListLines(E().TabList), expected);
}

TEST_F(DataSetTest, TheReportTakesTheFirstRowAndASingleRow) {
  WritePairs(User("Uni_Data_for_Plot.txt"), {{1, 9}, {2, 3}, {3, 4}});
  Lines();
  W().DatenausUniPlotten();
  std::vector<std::string> lines = ListLines(E().TabList);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_NE(lines[lines.size() - 2].find("Extrema:    1"), std::string::npos) << lines[lines.size() - 2];
  EXPECT_NE(lines.back().find("Extrema:    2"), std::string::npos) << lines.back();

  // One row: no segment, and the row is both extrema.
  WritePairs(User("Uni_Data_for_Plot.txt"), {{1, 7}});
  W().DatenausUniPlotten();
  lines = ListLines(E().TabList);
  EXPECT_EQ(lines[lines.size() - 1], lines[lines.size() - 2]);
  EXPECT_EQ(lines.back(), B(4) + "Extrema:    1" + B(6) + B(2) + " 1" + B(16) + B(2) + " 7" + B(18));
  EXPECT_EQ(PixelsOf(st().gCurveColor), 0);
}

TEST_F(DataSetTest, PointsModeDrawsWithoutAReport) {
  E().TabList.AddItem("earlier report");
  WritePairs(User("Uni_Data_for_Plot.txt"), {{1, 9}, {2, 3}, {3, 4}});
  Points();
  W().DatenausUniPlotten();
  EXPECT_EQ(ListLines(E().TabList), std::vector<std::string>{"earlier report"});
  EXPECT_GT(PixelsOf(st().gCurveColor), 0);
  EXPECT_TRUE(G().Visible());
}

TEST_F(DataSetTest, AnUnreadableFileChangesNothing) {
  Define("Y=X*X", "X", "-2", "2", "1");
  Run();
  W().mnuShowList_Click();
  ASSERT_EQ(st().gTabListflag, 1);
  const std::string title = st().gFunctionText;
  W().DatenausCubicPlotten();  // no spline table yet
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("(ErrClass059)"), std::string::npos);
  EXPECT_EQ(st().gFunctionText, title);
  EXPECT_EQ(st().gTabListflag, 1);
  EXPECT_EQ(W().pSplineCubicMark, "");
  EXPECT_EQ(st().gValueTableRows, 5);
  EXPECT_FALSE(p.part<PlotState>().tableEquation.empty());
}

TEST_F(DataSetTest, ChosenFilesAndTheirNames) {
  Define("Y=X*X", "X", "-2", "2", "1");
  Run();
  const std::string title = st().gFunctionText;
  // Cancelling changes nothing.
  tp.commonDialog().Cancel();
  W().findMenu("mnuPlotDataSet").userClick();
  EXPECT_EQ(st().gFunctionText, title);
  EXPECT_EQ(W().pAusXYDat, "");
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(tp.commonDialog().calls.back().state.FilterIndex, 3);

  // Only text files, judged by the file name alone.
  WritePairs(User("pairs.dat"), {{0, 1}, {1, 2}});
  tp.commonDialog().ChooseFile(User("pairs.dat"));
  W().cmdPlotDataSet_Click();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], p.txt(Tbl::gTxtMsg, 6));
  EXPECT_EQ(st().gFunctionText, title);

  std::filesystem::create_directories(st().gDataFolder + "/my.dir");
  for (const std::string& name : {User("my.dir\\pairs"), User("lower.txt")}) {
    WritePairs(name, {{0, 1}, {1, 2}, {2, 5}});
    tp.commonDialog().ChooseFile(name);
    W().cmdPlotDataSet_Click();
    EXPECT_EQ(Messages().size(), 1u) << name;
    EXPECT_EQ(st().gFunctionText, name);
    EXPECT_EQ(st().gValueTableRows, 3);
    EXPECT_EQ(W().pAusXYDat, "AUSXYDAT");
  }
}

TEST_F(DataSetTest, ManualScalingTakesTheRangeBoxes) {
  W().cmdAutoOff_Click();
  W().TextAy.setText("20");
  W().TextBy.setText("5");
  W().TextAx.setText("3");
  W().TextBx.setText("30");
  st().gAx = st().gBx = st().gAy = st().gBy = 1;  // stale values the boxes replace
  WritePairs(User("pairs.txt"), {{0, 1}, {10, 15}});
  tp.commonDialog().ChooseFile(User("pairs.txt"));
  W().cmdPlotDataSet_Click();
  EXPECT_EQ(st().gAy, 20);
  EXPECT_EQ(st().gBy, 5);
  EXPECT_EQ(st().gAx, 3);
  EXPECT_EQ(st().gBx, 30);
  EXPECT_EQ(W().TextAx.Text(), "3");
  EXPECT_GT(PixelsOf(st().gCurveColor), 0);
}

TEST_F(DataSetTest, MultiPlotAddsInTheCurrentScale) {
  Define("Y=X*X", "X", "-2", "2", "1");
  Run();
  const double ax = st().gAx, ay = st().gAy;
  W().cmdMPon_Click();
  WritePairs(User("pairs.txt"), {{0, 100}, {50, 300}});
  tp.commonDialog().ChooseFile(User("pairs.txt"));
  W().cmdPlotDataSet_Click();
  EXPECT_EQ(st().gAx, ax);
  EXPECT_EQ(st().gAy, ay);
  EXPECT_EQ(st().gMultiPlotflag, -1);
  EXPECT_EQ(st().gValueTableRows, 2);

  // Alone, the data set takes a new picture and its own scale.
  W().cmdMPoff_Click();
  tp.commonDialog().ChooseFile(User("pairs.txt"));
  W().cmdPlotDataSet_Click();
  EXPECT_FLOAT_EQ(st().gAx, 60.0f);
  EXPECT_FLOAT_EQ(st().gAy, 360.0f);
}

}  // namespace
}  // namespace kv::test
