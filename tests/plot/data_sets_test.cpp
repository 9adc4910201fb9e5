#include <gtest/gtest.h>

#include <functional>

#include "common/evaluation_state.h"
#include "common/folder_state.h"
#include "common/heading_state.h"
#include "common/file_content.h"
#include "common/line_text.h"
#include "common/store_state.h"
#include "common/value_pair_files.h"
#include "interpolation/spline_methods.h"
#include "plot/plot_fixture.h"
#include "plot/plot_state.h"
#include "support/value_pair_lines.h"

namespace kv::test {
namespace {

using namespace std::string_literals;

class DataSetTest : public PlotTest {
 protected:
  // The routes by which the plot window reads a value-pair file: the file,
  // the command and the marker it sets.
  struct Route {
    const char* file;
    std::function<void()> plot;
    std::string* marker;
  };
  std::vector<Route> Routes() {
    return {
        {"Uni_Data_for_Plot.txt", [&] { W().DatenausUniPlotten(); }, &tp->stores().gAusUniDat},
        {"ResultDat_QuadraticSpline.txt", [&] { W().DatenausQuadPlotten(); }, &W().pSplineQuadMark},
        {"ResultDat_CubicSpline.txt", [&] { W().DatenausCubicPlotten(); }, &W().pSplineCubicMark},
        {"chosen.txt",
         [&] {
           tp.commonDialog().ChooseFile(User("chosen.txt"));
           W().cmdPlotDataSet_Click();
         },
         &W().pAusXYDat},
    };
  }
  ValuePairs TablePairs() {
    ValuePairs out;
    for (Long i = 1; i <= tp->stores().gValueTableRows; ++i)
      out.emplace_back(tp->stores().gValueTable.at(static_cast<std::size_t>(i)).x,
                       tp->stores().gValueTable.at(static_cast<std::size_t>(i)).y);
    return out;
  }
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
  EXPECT_EQ(tp->stores().gValueTableRows, 5);
  // Titled with the path as the user finds the file.
  EXPECT_EQ(tp->evaluation().gFunctionText, tp->folders().gDataFolder + "/ResultDat_QuadraticSpline.txt");
  EXPECT_FLOAT_EQ(tp->part<PlotState>().gAx, 4.8f);
  EXPECT_FLOAT_EQ(tp->part<PlotState>().gBx, 4.8f);
  EXPECT_FLOAT_EQ(tp->part<PlotState>().gAy, 6.0f);  // 1.2 x the largest magnitude of y
  EXPECT_EQ(W().TextAx.Text(), Str(4.8));
  EXPECT_TRUE(G().Visible());
  EXPECT_TRUE(G().P1.Visible());
  EXPECT_GT(PixelsOf(tp->part<PlotState>().gCurveColor), 0);
  EXPECT_TRUE(Messages().empty());

  const std::string title = "Function: " + tp->evaluation().gFunctionText;
  std::vector<std::string> expected{B(10) + " ", B(3) + tp->headings().gHeadLine1, B(3) + tp->headings().gHeadLine2, B(10)};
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

// Each spline item of the Extras menu plots its own table.
TEST_F(DataSetTest, EachSplineItemPlotsItsOwnTable) {
  const struct {
    const char *item, *file;
    double firstX;
  } items[] = {{"mnuPlotQurdraticSpline", "ResultDat_QuadraticSpline.txt", 2},
               {"mnuPlotCubicSpline", "ResultDat_CubicSpline.txt", 3}};
  for (const auto& i : items) WritePairs(User(i.file), {{i.firstX, 1}, {i.firstX + 1, 2}, {i.firstX + 2, 0}});
  for (const auto& i : items) {
    SCOPED_TRACE(i.item);
    tp->stores().gValueTableRows = 0;
    W().findMenu(i.item).userClick();
    ASSERT_EQ(tp->stores().gValueTableRows, 3);
    EXPECT_EQ(tp->stores().gValueTable[1].x, i.firstX);
    EXPECT_TRUE(G().Visible());
  }
  EXPECT_TRUE(Messages().empty()) << Messages().front();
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
  EXPECT_EQ(PixelsOf(tp->part<PlotState>().gCurveColor), 0);
}

TEST_F(DataSetTest, PointsModeDrawsWithoutAReport) {
  E().TabList.AddItem("earlier report");
  WritePairs(User("Uni_Data_for_Plot.txt"), {{1, 9}, {2, 3}, {3, 4}});
  Points();
  W().DatenausUniPlotten();
  EXPECT_EQ(ListLines(E().TabList), std::vector<std::string>{"earlier report"});
  EXPECT_GT(PixelsOf(tp->part<PlotState>().gCurveColor), 0);
  EXPECT_TRUE(G().Visible());
}

TEST_F(DataSetTest, AnUnreadableFileChangesNothing) {
  Define("Y=X*X", "X", "-2", "2", "1");
  Run();
  W().mnuShowList_Click();
  ASSERT_EQ(tp->stores().gTabListflag, 1);
  const std::string title = tp->evaluation().gFunctionText;
  // A file that is missing, or holds an item that is no number (read as 1
  // or 0 it would draw pairs nobody wrote), draws nothing new by any route.
  const struct {
    const char* what;
    std::vector<std::string> file;  // none: missing
    std::function<void()> plot;
    std::string* marker;
    const char* said;
  } cases[] = {
      {"no spline table yet", {}, [&] { W().DatenausCubicPlotten(); }, &W().pSplineCubicMark, "(ErrClass059)"},
      {"decimal comma", {"Data:", "1 1", "1,5 2,25"}, [&] { W().DatenausUniPlotten(); }, &tp->stores().gAusUniDat,
       "<      1,5      >"},
      {"not a number", {"Data:", "1 1", "2 NaN"},
       [&] {
         tp.commonDialog().ChooseFile(User("chosen.txt"));
         W().cmdPlotDataSet_Click();
       },
       &W().pAusXYDat, "<      NaN      >"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tp.messageBox().calls.clear();
    if (!c.file.empty()) {
      WriteLines(User("Uni_Data_for_Plot.txt"), c.file);
      WriteLines(User("chosen.txt"), c.file);
    }
    c.plot();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find(c.said), std::string::npos) << Messages()[0];
    EXPECT_EQ(tp->evaluation().gFunctionText, title);
    EXPECT_EQ(tp->stores().gTabListflag, 1);
    EXPECT_EQ(*c.marker, "");
    EXPECT_EQ(tp->stores().gValueTableRows, 5);
    EXPECT_EQ(tp->stores().gValueTable[1].x, -2);
    EXPECT_FALSE(p.part<PlotState>().tableEquation.empty());
  }
}

// Every route by which the plot window reads value pairs reads them alike:
// a file whose pairs are parted by tabs plots all its rows, and a line that
// is no pair refuses the file with its number and path, drawing nothing
// (the pairs above it alone plotted a curve cut short without a word).
TEST_F(DataSetTest, EveryRoutePlotsATabbedFileWholeAndRefusesALineThatIsNoPair) {
  Lines();
  for (const Route& r : Routes()) {
    SCOPED_TRACE(r.file);
    tp.messageBox().calls.clear();
    WriteFileBytes(DisplayPath(User(r.file)), "Data:\r\n1 2\r\n2\t4\r\n3\t9\r\n4\t16\r\n");
    r.plot();
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(r.marker->empty());
    ASSERT_EQ(tp->stores().gValueTableRows, 4);
    EXPECT_EQ(tp->stores().gValueTable[4].x, 4);
    EXPECT_EQ(tp->stores().gValueTable[4].y, 16);
    EXPECT_FLOAT_EQ(tp->part<PlotState>().gAx, 4.8f);  // scaled from the last x, 4
    const std::string title = tp->evaluation().gFunctionText;

    for (const std::string& data : {"1 2\r\n2\r\n3 9\r\n"s, "1 2\r\n2\0\0004\r\n3 9\r\n"s}) {
      tp.messageBox().calls.clear();
      WriteFileBytes(DisplayPath(User(r.file)), "Data:\r\n" + data);
      r.plot();
      EXPECT_EQ(Messages(), std::vector<std::string>{"Error! \n\rNo pair of numbers in line 3:\n\r<      " +
                                                     QuotedPiece(data.substr(5, data.find('\r', 5) - 5)) +
                                                     "      >\n\r<      " + DisplayPath(User(r.file)) +
                                                     "      >\n\r(ErrClass059)"});
      EXPECT_EQ(tp->stores().gValueTableRows, 4);
      EXPECT_EQ(tp->evaluation().gFunctionText, title);
    }
  }
}

// Every route reads a data line as exactly two whole numbers: three
// columns of numbers, or "2 - 4", refuse the file with the line's number
// and path and draw nothing, instead of plotting points nobody wrote.
TEST_F(DataSetTest, EveryRouteReadsALineAsTwoWholeNumbersOrRefusesTheFile) {
  Lines();
  for (const Route& r : Routes()) {
    for (const ValuePairLineShape& shape : ValuePairLineShapes()) {
      SCOPED_TRACE(std::string(r.file) + ": " + shape.what);
      tp.messageBox().calls.clear();
      const ValuePairs before = TablePairs();
      const std::string title = tp->evaluation().gFunctionText;
      *r.marker = "";
      WriteFileBytes(DisplayPath(User(r.file)), ValuePairShapeFile(shape));
      r.plot();
      if (shape.refusal.empty()) {
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(TablePairs(), shape.pairs);
        EXPECT_FALSE(r.marker->empty());
        EXPECT_TRUE(G().Visible());
      } else {
        EXPECT_EQ(Messages(), std::vector<std::string>{ValuePairShapeRefusal(shape, DisplayPath(User(r.file)))});
        EXPECT_EQ(TablePairs(), before);
        EXPECT_EQ(tp->evaluation().gFunctionText, title);
        EXPECT_EQ(*r.marker, "");
      }
    }
  }
}

TEST_F(DataSetTest, ChosenFilesAndTheirNames) {
  Define("Y=X*X", "X", "-2", "2", "1");
  Run();
  const std::string title = tp->evaluation().gFunctionText;
  // Cancelling changes nothing.
  tp.commonDialog().Cancel();
  W().findMenu("mnuPlotDataSet").userClick();
  EXPECT_EQ(tp->evaluation().gFunctionText, title);
  EXPECT_EQ(W().pAusXYDat, "");
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(tp.commonDialog().calls.back().state.FilterIndex, 3);

  // Only text files, judged by the file name alone.
  WritePairs(User("pairs.dat"), {{0, 1}, {1, 2}});
  tp.commonDialog().ChooseFile(User("pairs.dat"));
  W().cmdPlotDataSet_Click();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], p.txt(Tbl::gTxtMsg, 6));
  EXPECT_EQ(tp->evaluation().gFunctionText, title);

  std::filesystem::create_directories(tp->folders().gDataFolder + "/my.dir");
  for (const std::string& name : {User("my.dir\\pairs"), User("lower.txt")}) {
    WritePairs(name, {{0, 1}, {1, 2}, {2, 5}});
    tp.commonDialog().ChooseFile(name);
    W().cmdPlotDataSet_Click();
    EXPECT_EQ(Messages().size(), 1u) << name;
    EXPECT_EQ(tp->evaluation().gFunctionText, name);
    EXPECT_EQ(tp->stores().gValueTableRows, 3);
    EXPECT_EQ(W().pAusXYDat, "AUSXYDAT");
  }
}

// The chosen file is read as chosen, so a message names it as the user
// sees it: here a folder stands where the file should be.
TEST_F(DataSetTest, AMessageNamesTheChosenFileAsTheUserSeesIt) {
  std::filesystem::create_directories(NativePath(User("chosen.txt")));
  tp.commonDialog().ChooseFile(User("chosen.txt"));
  W().cmdPlotDataSet_Click();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("chosen.txt"), std::string::npos) << Messages()[0];
  EXPECT_EQ(Messages()[0].find("CHOSEN.TXT"), std::string::npos) << Messages()[0];
}

TEST_F(DataSetTest, ManualScalingTakesTheRangeBoxes) {
  W().cmdAutoOff_Click();
  W().TextAy.setText("20");
  W().TextBy.setText("5");
  W().TextAx.setText("3");
  W().TextBx.setText("30");
  tp->part<PlotState>().gAx = tp->part<PlotState>().gBx = tp->part<PlotState>().gAy = tp->part<PlotState>().gBy = 1;  // stale values the boxes replace
  WritePairs(User("pairs.txt"), {{0, 1}, {10, 15}});
  tp.commonDialog().ChooseFile(User("pairs.txt"));
  W().cmdPlotDataSet_Click();
  EXPECT_EQ(tp->part<PlotState>().gAy, 20);
  EXPECT_EQ(tp->part<PlotState>().gBy, 5);
  EXPECT_EQ(tp->part<PlotState>().gAx, 3);
  EXPECT_EQ(tp->part<PlotState>().gBx, 30);
  EXPECT_EQ(W().TextAx.Text(), "3");
  EXPECT_GT(PixelsOf(tp->part<PlotState>().gCurveColor), 0);
}

// A range box that is not one number ("2..5" was read as 2) is named as the
// run of a formula names it, and the data set is not drawn in its scale.
TEST_F(DataSetTest, ManualScalingRefusesARangeThatIsNotOneNumber) {
  W().cmdAutoOff_Click();
  W().TextAy.setText("20");
  W().TextBy.setText("5");
  W().TextAx.setText("2..5");
  W().TextBx.setText("30");
  tp->part<PlotState>().gAx = 1;
  WritePairs(User("pairs.txt"), {{0, 1}, {10, 15}});
  tp.commonDialog().ChooseFile(User("pairs.txt"));
  W().cmdPlotDataSet_Click();
  EXPECT_EQ(Messages(), std::vector<std::string>{"Error! \n\r This text is not one number:\n\r<      2..5      >\n\r"
                                                 "(ErrPlotten037)"});
  EXPECT_EQ(tp->part<PlotState>().gAx, 1);
  EXPECT_EQ(PixelsOf(tp->part<PlotState>().gCurveColor), 0);
}

TEST_F(DataSetTest, MultiPlotAddsInTheCurrentScale) {
  Define("Y=X*X", "X", "-2", "2", "1");
  Run();
  const double ax = tp->part<PlotState>().gAx, ay = tp->part<PlotState>().gAy;
  W().cmdMPon_Click();
  WritePairs(User("pairs.txt"), {{0, 100}, {50, 300}});
  tp.commonDialog().ChooseFile(User("pairs.txt"));
  W().cmdPlotDataSet_Click();
  EXPECT_EQ(tp->part<PlotState>().gAx, ax);
  EXPECT_EQ(tp->part<PlotState>().gAy, ay);
  EXPECT_EQ(tp->part<PlotState>().gMultiPlotflag, -1);
  EXPECT_EQ(tp->stores().gValueTableRows, 2);

  // Alone, the data set takes a new picture and its own scale.
  W().cmdMPoff_Click();
  tp.commonDialog().ChooseFile(User("pairs.txt"));
  W().cmdPlotDataSet_Click();
  EXPECT_FLOAT_EQ(tp->part<PlotState>().gAx, 60.0f);
  EXPECT_FLOAT_EQ(tp->part<PlotState>().gAy, 360.0f);
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// The colour frame left open closes as soon as a data set is asked for, also
// when the open dialog is then cancelled.
TEST_F(DataSetTest, AskingForADataSetClosesTheColourFrame) {
  for (const char* menu : {"mnuFarbeUndStiftstaerke", "mnuAchsenkreuzFarbeUndStiftstaerke"}) {
    SCOPED_TRACE(menu);
    W().findMenu(menu).userClick();
    ASSERT_TRUE(W().FrameColorLine.Visible());
    tp.commonDialog().Cancel();
    W().findMenu("mnuPlotDataSet").userClick();
    EXPECT_FALSE(W().FrameColorLine.Visible());
  }
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace kv::test
