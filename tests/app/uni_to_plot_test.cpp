// A run over a variable in the universal calculator sent "to Plot": the
// hand-over file, the windows shown and hidden, and the data set on the graph.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "calc/universal/form4.h"
#include "calc/universal/satellites/uni_run_windows.h"
#include "common/evaluation_state.h"
#include "common/folder_state.h"
#include "common/store_state.h"
#include "common/value_list_builder.h"
#include "plot/frm_plott.h"
#include "plot/graph_window.h"
#include "plot/plot_lists.h"
#include "plot/plot_state.h"
#include "platform/services/files.h"
#include "shell_fixture.h"

namespace kv::test {
namespace {

struct UniToPlot : Shell {
  WindowSystem& ws = p.windows();
  form4& uni() { return ws.form<form4>("form4"); }
  frmUniList& list() { return ws.form(frmUniList::kWindow); }
  frmPlott& plot() { return ws.form<frmPlott>(kPlotWindow); }
  FormP1& graph() { return ws.form<FormP1>(kGraphWindow); }
  std::string handOver() const { return user() + "/Uni_Data_for_Plot.txt"; }

  UniToPlot() {
    start().cmdfRechner_Click();
  }
  void PlotRun(const char* line, const char* start, const char* end, const char* step, const char* variable = "X") {
    plot().Show();
    plot().TextLVari.setText(variable);
    plot().TextAW.setText(start);
    plot().TextEW.setText(end);
    plot().TextStep.setText(step);
    plot().rText1.setText(line);
    plot().cmdRun.userClick();
  }
  void Run(const std::string& line, const char* start, const char* end, const char* step) {
    frmUniVari& vari = ws.form<frmUniVari>("frmUniVari");
    uni().rText1.setText(line);
    vari.TextVari.setText("X");
    vari.TextAnfW.setText(start);
    vari.TextEndW.setText(end);
    vari.TextStep.setText(step);
    vari.cmdVariRun_Click();
  }
  // The curve colour at the pair's place on the canvas (or a pixel beside it).
  bool DrawnAt(double x, double y) {
    PictureBox& canvas = graph().P1;
    const QImage& img = canvas.persistentImage();
    const Color c = p.part<PlotState>().gCurveColor;
    const QRgb want = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF) & 0xFFFFFF;
    const int px = static_cast<int>(std::lround(canvas.toPixelX(static_cast<Single>(x))));
    const int py = static_cast<int>(std::lround(canvas.toPixelY(static_cast<Single>(y))));
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (img.valid(px + dx, py + dy) && (img.pixel(px + dx, py + dy) & 0xFFFFFF) == want) return true;
    return false;
  }
  int CurvePixels() {
    const QImage& img = graph().P1.persistentImage();
    const Color c = p.part<PlotState>().gCurveColor;
    const QRgb want = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF) & 0xFFFFFF;
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if ((img.pixel(x, y) & 0xFFFFFF) == want) ++n;
    return n;
  }
};

TEST(UniToPlot, TheRunsPairsBecomeTheHandOverFileAndAPointsPlot) {
  UniToPlot s;
  s.Run("X^2", "-5", "5", "1");
  ASSERT_TRUE(s.list().Visible());
  EXPECT_EQ(s.p.stores().gUniDataRows, 11);
  ASSERT_NE(s.list().cmdPlotten, nullptr);
  EXPECT_EQ(s.list().cmdPlotten->Caption(), "to Plot");
  s.list().cmdPlotten->userClick();

  // The file named as the user finds it, in the file and the plot's title.
  const std::string path = s.p.folders().gDataFolder + "/Uni_Data_for_Plot.txt";
  // The numbers as the program writes them: a blank where the sign would be.
  EXPECT_EQ(FileBytes(s.handOver()), "\r\n   " + path +
                                         "\r\n\r\n   Data:\r\n"
                                         "   -5      25\r\n"
                                         "   -4      16\r\n"
                                         "   -3      9\r\n"
                                         "   -2      4\r\n"
                                         "   -1      1\r\n"
                                         "    0      0\r\n"
                                         "    1      1\r\n"
                                         "    2      4\r\n"
                                         "    3      9\r\n"
                                         "    4      16\r\n"
                                         "    5      25\r\n");

  EXPECT_FALSE(s.uni().Visible());
  EXPECT_FALSE(s.list().Visible());
  EXPECT_TRUE(s.plot().Visible());
  ASSERT_TRUE(s.graph().Visible());
  EXPECT_EQ(s.p.evaluation().gFunctionText, path);
  EXPECT_EQ(s.p.stores().gAusUniDat, "AUSUNIDAT");
  EXPECT_EQ(s.p.stores().gValueTableRows, 11);
  // Points, each where its pair is and nowhere between: the segment from
  // (0, 0) to (1, 1) would pass through (0.5, 0.5).
  for (int x = -5; x <= 5; ++x) EXPECT_TRUE(s.DrawnAt(x, x * x)) << x;
  EXPECT_FALSE(s.DrawnAt(0.5, 0.5));
  // A points plot makes no extrema report.
  EXPECT_EQ(s.ws.form(frmPlottExtrList::kWindow).TabList.ListCount(), 0);
}

TEST(UniToPlot, ALinesPlotReportsTheExtremaOfThePairsAndShowsTheReport) {
  UniToPlot s;
  // Lines chosen in the plot window and kept in its settings, which it
  // takes again when it is shown.
  s.plot().Show();
  s.plot().mnuOnLinePlot_Click();
  s.plot().DeckHoldOnfrmPlott();
  s.plot().Hide();
  s.Run("X^2-2*X", "-1", "3", "0.5");
  s.list().cmdPlotten->userClick();
  ASSERT_TRUE(s.graph().Visible());
  EXPECT_TRUE(s.DrawnAt(0.5, -0.75));  // on the segment between two pairs
  frmPlottExtrList& report = s.ws.form(frmPlottExtrList::kWindow);
  EXPECT_TRUE(report.Visible());
  const std::vector<std::string> lines = ListLines(report.TabList);
  ASSERT_GE(lines.size(), 4u);
  const std::string title = "Function: " + s.p.evaluation().gFunctionText;
  EXPECT_EQ(lines[4], "    " + title.substr(0, 70));
  // Largest y 3 at the first row (x = -1), smallest -1 at row 5 (x = 1); the
  // widths are those of the last row (9, 3, 3).
  const auto B = [](int n) { return std::string(static_cast<std::size_t>(n), ' '); };
  EXPECT_EQ(lines[lines.size() - 2], "    Extrema:    1" + B(8) + "-1" + B(18) + " 3" + B(18));
  EXPECT_EQ(lines.back(), "    Extrema:    5" + B(8) + " 1" + B(18) + "-1" + B(18));
}

// "to Plot" sends the pairs its list shows, the run's own: neither the
// table the plot module has put in their place since (a run, one that
// stopped part way, a data set) nor nothing at all.
TEST(UniToPlot, OnlyTheRunsOwnTableIsHandedOver) {
  UniToPlot s;
  const std::string pairs = s.user() + "/PAIRS.TXT";
  WriteFileBytes(pairs, "   Data:\r\n   7   8\r\n");
  s.Run("X", "1", "3", "1");
  s.list().cmdPlotten->userClick();
  const std::string sent = FileBytes(s.handOver());
  ASSERT_NE(sent.find("    3      3\r\n"), std::string::npos);
  const struct {
    const char* what;
    std::function<void()> between;
  } cases[] = {
      {"a plot run that stops part way", [&] { s.PlotRun("Y=LN(2-X)", "0", "4", "1"); }},
      {"a plot run", [&] { s.PlotRun("Y=10*X", "0", "4", "1"); }},
      {"a data set of one pair", [&] {
         s.plot().Show();
         s.tp.commonDialog().ChooseFile(pairs);
         s.plot().cmdPlotDataSet_Click();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.between();
    std::filesystem::remove(s.handOver());
    s.plot().Hide();
    s.uni().Show();
    s.uni().mnuShowList_Click();
    s.list().cmdPlotten->userClick();
    EXPECT_EQ(FileBytes(s.handOver()), sent);
    EXPECT_TRUE(s.graph().Visible());
    EXPECT_FALSE(s.uni().Visible());
  }
}

// A run of one point (the first step goes past the end) has a value to
// plot like any other.
TEST(UniToPlot, AOnePointRunIsPlotted) {
  UniToPlot s;
  s.Run("X^2", "3", "4", "5");
  ASSERT_EQ(s.p.stores().gUniDataRows, 1);
  s.list().cmdPlotten->userClick();
  EXPECT_EQ(MessagePrompts(s.tp), std::vector<std::string>{});
  EXPECT_NE(FileBytes(s.handOver()).find("\r\n   Data:\r\n    3      9\r\n"), std::string::npos);
  EXPECT_FALSE(s.uni().Visible());
  ASSERT_TRUE(s.graph().Visible());
  EXPECT_TRUE(s.DrawnAt(3, 9));
}

TEST(UniToPlot, NothingMovesWithoutARunOrWhenTheFileCannotBeWritten) {
  UniToPlot s;
  s.uni().mnuShowList_Click();  // the list before any run
  s.list().cmdPlotten->userClick();
  EXPECT_EQ(MessagePrompts(s.tp),
            std::vector<std::string>{
                "There are no values to hand to the plot: run the calculation over a variable first."});
  EXPECT_TRUE(s.uni().Visible());
  EXPECT_FALSE(std::filesystem::exists(s.handOver()));

  s.tp.fakes.messageBox->calls.clear();
  s.Run("X", "1", "3", "1");
  std::filesystem::create_directory(s.handOver());  // the file's place is taken
  s.list().cmdPlotten->userClick();
  EXPECT_EQ(MessagePrompts(s.tp).size(), 1u);
  EXPECT_TRUE(s.uni().Visible());
  const Form* plot = s.ws.loadedForm("frmPlott");
  EXPECT_FALSE(plot && plot->Visible());
}

// Both modules fill one program-wide table. Each value list saves the rows
// it shows, with their count, whichever run came after it; a plot run
// refused at its checks leaves the last run's table, its lists and its
// title as they were.
TEST(UniToPlot, EachValueListSavesTheRowsItShowsAndARefusedRunKeepsTheTable) {
  UniToPlot s;
  s.Run("X^2", "1", "10", "1");
  ASSERT_TRUE(s.list().Visible());
  std::vector<std::string> uniPairs;
  for (int x = 1; x <= 10; ++x) uniPairs.push_back(ValueListPair(x, x * x));
  const std::vector<std::string> plotPairs = {ValueListPair(-1, -1), ValueListPair(0, 0), ValueListPair(1, 1)};
  int saves = 0;
  // The data part of a saved list: its count line, "Data:" and the pairs.
  auto saved = [&](ValueListWindow& list) {
    const std::string name = s.user() + "/LIST" + std::to_string(++saves);
    s.tp.commonDialog().ChooseFile(name);
    list.cmdTabSave.userClick();
    const std::vector<std::string> lines = ReadLines(name + ".TXT");
    std::size_t total = 0;
    while (total < lines.size() && lines[total].find("Total lines=") == std::string::npos) ++total;
    return std::vector<std::string>(lines.begin() + static_cast<long>(std::min(total, lines.size())), lines.end());
  };
  auto expected = [](const std::vector<std::string>& pairs) {
    std::vector<std::string> out = {"   Total lines= " + std::to_string(pairs.size()), "   Data:"};
    out.insert(out.end(), pairs.begin(), pairs.end());
    return out;
  };
  frmPlottList& plotList = s.ws.form(frmPlottList::kWindow);
  frmUniExtrList& uniReport = s.ws.form(frmUniExtrList::kWindow);
  auto uniReportTitle = [&] {
    s.list().cmdPunktExtr.userClick();
    for (const std::string& line : ListLines(uniReport.TabList))
      if (line.find("Function: ") != std::string::npos) return Trim(line);
    return std::string();
  };

  s.PlotRun("X^3", "-1", "1", "1");
  ASSERT_EQ(s.p.stores().gValueTableRows, 3);
  s.plot().mnuShowList_Click();
  EXPECT_EQ(saved(s.list()), expected(uniPairs));
  EXPECT_EQ(saved(plotList), expected(plotPairs));
  // The plot's extrema report from its title on (the heading above holds
  // the time).
  auto plotReport = [&] {
    s.plot().mnuPunktExtreme_Click();
    std::vector<std::string> lines = ListLines(s.ws.form(frmPlottExtrList::kWindow).TabList);
    auto title = std::find_if(lines.begin(), lines.end(),
                              [](const std::string& l) { return l.find("Function: ") != std::string::npos; });
    return std::vector<std::string>(title, lines.end());
  };
  const std::vector<std::string> report = plotReport();
  ASSERT_FALSE(report.empty());
  const std::string title = uniReportTitle();
  ASSERT_FALSE(title.empty());

  const struct {
    const char* what;
    const char *line, *variable, *start, *end, *step;
  } refusals[] = {
      {"start above end", "X^4", "X", "2", "1", "1"},
      {"step 0", "X^4", "X", "1", "2", "0"},
      {"a missing variable", "Z^4", "X", "1", "2", "1"},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.what);
    s.tp.fakes.messageBox->calls.clear();
    s.PlotRun(r.line, r.start, r.end, r.step, r.variable);
    EXPECT_EQ(MessagePrompts(s.tp).size(), 1u);
    EXPECT_EQ(s.p.stores().gValueTableRows, 3);
    EXPECT_EQ(saved(s.list()), expected(uniPairs));
    s.plot().mnuShowList_Click();
    EXPECT_TRUE(plotList.Visible());
    EXPECT_EQ(saved(plotList), expected(plotPairs));
    EXPECT_EQ(plotReport(), report);
    EXPECT_EQ(uniReportTitle(), title);
    EXPECT_EQ(title.find(r.line), std::string::npos);
  }
}

}  // namespace
}  // namespace kv::test
