#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/evaluation_state.h"
#include "common/folder_state.h"
#include "common/settings_state.h"
#include "common/store_state.h"
#include "plot/plot_fixture.h"
#include "plot/plot_state.h"

namespace kv::test {
namespace {

class PlotRunTest : public PlotTest {};

TEST_F(PlotRunTest, ParabolaFillsTheTableScalesAndDraws) {
  W().Show();
  Define("Y=X*X", "X", "-2", "5", "1");
  Run();
  ASSERT_TRUE(Messages().empty()) << Messages().front();
  EXPECT_EQ(Column(true), (std::vector<double>{-2, -1, 0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(Column(false), (std::vector<double>{4, 1, 0, 1, 4, 9, 16, 25}));
  // Automatic scaling: x from -6 to 6, y from -30 to 30, written into the range fields.
  EXPECT_DOUBLE_EQ(tp->part<PlotState>().gAx, 6);
  EXPECT_DOUBLE_EQ(tp->part<PlotState>().gBy, 30);
  EXPECT_EQ(W().TextAx.Text(), " 6");
  EXPECT_EQ(W().TextAy.Text(), " 30");
  EXPECT_TRUE(G().Visible());
  EXPECT_TRUE(G().P1.Visible());
  EXPECT_GT(PixelsOf(RGB(255, 0, 0)), 0);
  // The line is stored as the newest line of the equation store and its file.
  EXPECT_EQ(W().PlottEqList.List(0), "Y=X*X");
  EXPECT_EQ(ReadLines(tp->folders().gDataFolder + "/PlotEquations.txt").front(), "Y=X*X");
  EXPECT_EQ(tp->evaluation().gRunClickPlot, "RUNVARICLICK");
}

// E notation too small for a Double reads as 0; one too large is reported
// once, as an overflow, and nothing is run after it.
TEST_F(PlotRunTest, ENotationTooSmallReadsAsZeroAndTooLargeIsOneOverflow) {
  Define("Y=X+1E-999", "X", "0", "1", "1");
  Run();
  ASSERT_TRUE(Messages().empty()) << Messages().front();
  EXPECT_EQ(Column(false), (std::vector<double>{0, 1}));
  Define("Y=X+1E999", "X", "0", "1", "1");
  Run();
  EXPECT_EQ(Messages(), std::vector<std::string>{"Data overflow! See: 999"});
}

TEST_F(PlotRunTest, PointsRunInDoubleWithTheEndIncluded) {
  Define("Y=X", "X", "0", "1", "0.1");
  Run();
  const auto xs = Column(true);
  ASSERT_EQ(xs.size(), 11u);
  EXPECT_DOUBLE_EQ(xs.back(), 1.0);
  EXPECT_DOUBLE_EQ(xs[3], 0.30000000000000004);  // 3 * 0.1, not three additions
}

TEST_F(PlotRunTest, DecimalPlacesAreHeldAndGivenBack) {
  W();
  tp->settings().gDecimalPlaces = 30;
  Define("Y=X/3", "X", "1", "2", "1");
  Run();
  EXPECT_EQ(tp->settings().gDecimalPlaces, 22);
  tp->settings().gDecimalPlaces = 4;
  Run();
  EXPECT_EQ(tp->settings().gDecimalPlaces, 4);
  EXPECT_NEAR(Column(false)[0], 1.0 / 3, 1e-15);
}

// Each refusal of the variable's range names its own reason.
TEST_F(PlotRunTest, StartEndAndStepRefusals) {
  const std::string range = p.txt(Tbl::gTxtPlotMsg, 11) + "\n\r";
  const struct {
    const char* start;
    const char* end;
    const char* step;
    std::string message;
  } cases[] = {
      {"10", "0", "1", range + "(ErrPlotten033)"},
      {"5", "5", "1", range + "(ErrPlotten034)"},
      {"0", "0", "1", range + "(ErrPlotten034)"},
      {"-1", "-5", "1", range + "(ErrPlotten030)"},
      {"5", "1", "1", range + "(ErrPlotten031)"},
      {"5", "-5", "1", range + "(ErrPlotten034)"},
      {"0", "5", "0", " Error! Step width must not be zero\n\r(ErrPlotten035)"},
      {"0", "2000000", "1",
       " Error! Too many points: at most 1,000,000 per curve. Choose a larger step width.\n\r(ErrPlotten036)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    tp.fakes.messageBox->calls.clear();
    Define("Y=X", "X", c.start, c.end, c.step);
    W().cmdRun_Click();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], c.message);
    EXPECT_FALSE(G().P1.Visible());
  }
  tp.fakes.messageBox->calls.clear();
  Define("Y=X", "X", "0", "10", "1");
  Run();
  EXPECT_TRUE(Messages().empty());
}

TEST_F(PlotRunTest, ABackwardStepPlotsNothingAndTooManyPointsAreRefused) {
  Define("Y=X", "X", "-10", "10", "-1");
  Run();
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(tp->stores().gValueTableRows, 0);
  Define("Y=X", "X", "0", "2000000", "1");
  tp->stores().gValueTable.clear();
  Run();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("(ErrPlotten036)"), std::string::npos);
  EXPECT_TRUE(tp->stores().gValueTable.empty());
}

TEST_F(PlotRunTest, LineRefusalsShowOneMessage) {
  const struct {
    const char* line;
    const char* var;
    std::string expected;
  } cases[] = {
      {"   ", "X", p.txt(Tbl::gTxtMsg, 29)},
      {"Y=A*2", "X", p.txt(Tbl::gTxtPlotMsg, 7)},
      {"Y=X!2", "X", "!2"},
      {"Y=X", "", p.txt(Tbl::gTxtPlotMsg, 6)},
      {"Y=2\xD7X", "X", p.txt(Tbl::gTxtPlotMsg, 1) + "\xD7 *** "},  // pasted signs, no-break spaces, control bytes
      {"Y=X\xA0+\xA0" "1", "X", p.txt(Tbl::gTxtPlotMsg, 1) + "\xA0 *** "},
      {"Y=X+\x01", "X", p.txt(Tbl::gTxtPlotMsg, 1) + "\x01 *** "},
  };
  for (const auto& c : cases) {
    tp.fakes.messageBox->calls.clear();
    Define(c.line, c.var, "0", "5", "1");
    W().cmdRun_Click();
    ASSERT_EQ(Messages().size(), 1u) << c.line;
    EXPECT_NE(Messages()[0].find(c.expected), std::string::npos) << Messages()[0];
  }
}

// A run that stops, part way or before its first point, leaves no table:
// neither the rows of the run before under its line nor rows it never
// computed reach the value list or the extrema report. (A run refused at
// its checks leaves the run before as it was: tests/app/uni_to_plot_test.)
TEST_F(PlotRunTest, AStoppedRunLeavesNoValuesForTheListsToShow) {
  const struct {
    const char *line, *start, *end;
  } cases[] = {
      {"Y=LN(2-X)", "0", "4"},  // the logarithm fails at the third point
      {"Y=(3-X)!", "0", "5"},   // the fifth point's bracket is negative
  };
  W().Show();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Define("Y=X*X", "X", "-2", "5", "1");
    Run();
    ASSERT_EQ(tp->stores().gValueTableRows, 8);
    tp.fakes.messageBox->calls.clear();
    Define(c.line, "X", c.start, c.end, "1");
    Run();
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(tp->stores().gValueTableRows, 0);

    W().mnuShowList_Click();
    ASSERT_TRUE(L().Visible());
    const std::vector<std::string> listing = Items(L().TabList);
    ASSERT_EQ(listing.size(), 11u);  // the heading, no data line
    EXPECT_EQ(listing[5], std::string("\t") + c.line);
    L().Hide();

    W().mnuPunktExtreme_Click();
    for (const std::string& line : Items(E().TabList)) EXPECT_EQ(line.find("value:"), std::string::npos) << line;
  }
}

TEST_F(PlotRunTest, BracketFactorialsGoThroughTheSmartCalculator) {
  Define("Y=(X+1)!", "X", "0", "3", "1");
  Run();
  ASSERT_TRUE(Messages().empty()) << Messages().front();
  EXPECT_EQ(Column(false), (std::vector<double>{1, 2, 6, 24}));
}

TEST_F(PlotRunTest, BracketFactorialOperandsAreTestedBeforeNarrowing) {
  Define("Y=(X*40000)!", "X", "1", "2", "1");
  Run();
  ASSERT_FALSE(Messages().empty());
  EXPECT_NE(Messages()[0].find(p.txt(Tbl::gTxtMsg, 15)), std::string::npos) << Messages()[0];
}

// One fault, one message: the hint with the failing point, without the
// evaluator's own box before it.
TEST_F(PlotRunTest, LogarithmHintNamesTheFailingPoint) {
  const struct {
    const char* line;
    const char* start;
    const char* point;
  } cases[] = {{"Y=LN(X)", "-1", "-1"}, {"Y=LN(X)", "0", " 0"}, {"Y=LG(X-2)", "0", " 0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    tp.fakes.messageBox->calls.clear();
    Define(c.line, "X", c.start, "3", "1");
    Run();
    ASSERT_EQ(Messages().size(), 1u) << Messages()[0];
    EXPECT_EQ(Messages()[0], p.txt(Tbl::gTxtMsg, 19) + c.point);
  }
  // After the run the evaluator reports such a failure itself again.
  EXPECT_FALSE(p.evaluation().runReportsFunctionFailure);
}

TEST_F(PlotRunTest, PolarRunsConvertAndScaleFromTheConvertedPoints) {
  W().mnuPolarCoorSyst_Click();
  Define("R=2", "X", "0", "3.14159265358979", "1.5707963267949");
  W().rText1.setText("R=2+0*X");
  Run();
  ASSERT_TRUE(Messages().empty()) << Messages().front();
  const auto xs = Column(true), ys = Column(false);
  ASSERT_EQ(xs.size(), 3u);
  EXPECT_NEAR(xs[1], 0, 1e-9);
  EXPECT_NEAR(ys[1], 2, 1e-9);
  // x of the converted points runs from -2 to 2, not from 0 to pi.
  EXPECT_NEAR(tp->part<PlotState>().gAx, 2.4, 1e-9);
}

TEST_F(PlotRunTest, MultiPlotKeepsTheFirstCurveAndItsScale) {
  Define("Y=X", "X", "-2", "2", "0.5");
  W().mnuOnLinePlot_Click();
  Run();
  const double scaleWidth = G().P1.ScaleWidth();
  W().cmdMPon_Click();
  W().ColourButton_Click(23);  // blue
  Define("Y=0-X", "X", "-2", "2", "0.5");
  Run();
  EXPECT_GT(PixelsOf(RGB(255, 0, 0)), 0);
  EXPECT_GT(PixelsOf(RGB(0, 0, 255)), 0);
  EXPECT_FLOAT_EQ(G().P1.ScaleWidth(), scaleWidth);
  // Back to single plot: the next run clears the canvas.
  W().cmdMPoff_Click();
  W().ColourButton_Click(24);  // green
  Run();
  EXPECT_EQ(PixelsOf(RGB(255, 0, 0)), 0);
  EXPECT_EQ(PixelsOf(RGB(0, 0, 255)), 0);
  EXPECT_GT(PixelsOf(RGB(0, 255, 0)), 0);
}

// An added curve redraws the axis cross over the picture without changing
// its scale, so the cross lies on the first one: the canvas keeps its size
// when the run places the graph window again, and when the window is reset.
TEST_F(PlotRunTest, AnAddedCurvesCrossLiesOnTheCrossOfThePicture) {
  const QRgb axis = qRgb(100, 100, 0) & 0xFFFFFF, white = qRgb(255, 255, 255) & 0xFFFFFF;
  W().Show();
  for (bool reset : {false, true}) {
    SCOPED_TRACE(reset ? "reset before the added curve" : "first added curve");
    W().cmdMPoff.userClick();
    Define("X^2", "X", "-3", "3", "0.1");
    Run();
    const QImage first = G().P1.persistentImage().copy();
    const QSize canvas(G().P1.pixelWidth(), G().P1.pixelHeight());
    W().cmdMPon.userClick();
    if (reset) W().mnuResetWindow_Click();
    Define("3*SIN(X)", "X", "-3", "3", "0.1");
    Run();
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    EXPECT_EQ(QSize(G().P1.pixelWidth(), G().P1.pixelHeight()), canvas);
    const QImage& added = G().P1.persistentImage();
    EXPECT_EQ(added.size(), first.size());
    // Axis pixels where the first picture was blank: a cross off the first.
    int stray = 0;
    for (int y = 0; y < std::min(added.height(), first.height()); ++y)
      for (int x = 0; x < std::min(added.width(), first.width()); ++x)
        if ((added.pixel(x, y) & 0xFFFFFF) == axis && (first.pixel(x, y) & 0xFFFFFF) == white) ++stray;
    EXPECT_EQ(stray, 0);
  }
}

// With automatic scaling an added curve redraws the axis cross over the
// typed y range, capped at 100000 and made symmetric; the picture keeps the
// scale of its first curve, which reaches down to -300000.
TEST_F(PlotRunTest, AddedCurveRedrawsTheCrossOverTheCappedBalancedYRange) {
  const struct {
    const char *ay, *by;
    double reach;  // the cross runs from -reach to reach
  } cases[] = {{"50000", "200000", 100000}, {"50000", "20000", 50000}, {"70000", "90000", 90000}};
  PictureBox& canvas = G().P1;
  // Whether the thick cross passes the height y: axis pixels left of the
  // axis, where no tick or label is drawn.
  auto thickAt = [&](double y) {
    const QImage& img = canvas.persistentImage();
    const int px = static_cast<int>(std::lround(canvas.toPixelX(0)));
    const int py = static_cast<int>(std::lround(canvas.toPixelY(static_cast<Single>(y))));
    const QRgb axis = qRgb(100, 100, 0);
    int n = 0;
    for (int x = px - 4; x <= px - 2; ++x)
      if ((img.pixel(x, py) & 0xFFFFFF) == (axis & 0xFFFFFF)) ++n;
    return n > 0;
  };
  W().Show();
  W().cmdSkalierung.userClick();  // opens the scaling frame
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.ay) + " " + c.by);
    W().cmdMPoff.userClick();
    W().cmdAutoOff.userClick();
    W().TextAx.setText("1");
    W().TextBx.setText("1");
    W().TextAy.setText("100000");
    W().TextBy.setText("300000");
    G().mnuDicke[1]->userClick();
    Define("Y=X", "X", "0", "1", "1");
    Run();
    ASSERT_FALSE(thickAt(-0.5 * c.reach));

    W().cmdMPon.userClick();
    W().TextAy.setText(c.ay);
    W().TextBy.setText(c.by);
    W().cmdAutoOn.userClick();
    G().mnuDicke[6]->userClick();
    Run();
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    EXPECT_FLOAT_EQ(canvas.ScaleHeight(), -400000);
    EXPECT_TRUE(thickAt(0.9 * c.reach));
    EXPECT_TRUE(thickAt(-0.9 * c.reach));
    EXPECT_FALSE(thickAt(-1.2 * c.reach));
    EXPECT_EQ(tp->part<PlotState>().gAy, c.reach);
    EXPECT_EQ(tp->part<PlotState>().gBy, c.reach);
  }
}

// The Run button shows the graph window after a run unless the line check
// refused the line; Return in the function line shows it whatever the run
// reported, but not for an empty line, which it only reports.
TEST_F(PlotRunTest, RunButtonAndReturnShowTheGraphWindow) {
  W().Show();
  const struct {
    bool button;
    const char *line, *step;
    bool shown;
    std::size_t messages;
  } cases[] = {
      {true, "Y=X", "1", true, 0},
      {true, "Y=X+)", "1", false, 1},  // an operator before ")"
      {false, "Y=X", "1", true, 0},
      {false, "Y=X", "-1", true, 0},  // a backward step plots nothing
      {false, "   ", "1", false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.button ? "button " : "Return ") + c.line + " step " + c.step);
    G().Hide();
    tp.fakes.messageBox->calls.clear();
    Define(c.line, "X", "0", "3", c.step);
    if (c.button) {
      Run();
    } else {
      W().rText1.SetFocus();
      W().rText1.userKey(13, 0, 13);
    }
    EXPECT_EQ(G().Visible(), c.shown);
    EXPECT_EQ(Messages().size(), c.messages);
  }
  // The empty line is reported as empty.
  EXPECT_EQ(Messages(), std::vector<std::string>{p.txt(Tbl::gTxtMsg, 29)});
}

TEST_F(PlotRunTest, ManualScalingUsesTheTypedRanges) {
  W().cmdAutoOff_Click();
  W().TextAx.setText("1");
  W().TextBx.setText("3");
  W().TextAy.setText("4");
  W().TextBy.setText("2");
  Define("Y=X", "X", "0", "2", "1");
  Run();
  EXPECT_FLOAT_EQ(G().P1.ScaleLeft(), -1);
  EXPECT_FLOAT_EQ(G().P1.ScaleWidth(), 4);
  EXPECT_FLOAT_EQ(G().P1.ScaleTop(), 4);
  EXPECT_FLOAT_EQ(G().P1.ScaleHeight(), -6);
}

// A curve the canvas cannot draw in the typed ranges ends the drawing with
// the message of the drawing that refused it.
TEST_F(PlotRunTest, ALineTheCanvasRefusesIsReported) {
  const struct {
    bool added;
    const char* message;
  } cases[] = {
      {false, "Error! \n\r(ErrPlotten008)"},
      {true, "Error! \n\r(ErrPlotten007)"},
  };
  W().mnuOnLinePlot_Click();  // joined by lines
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    W().cmdAutoOff_Click();
    W().TextAx.setText("1");
    W().TextBx.setText("1");
    W().TextAy.setText("3");
    W().TextBy.setText("3");
    if (c.added) W().cmdMPon_Click();
    Define("Y=X*1E15", "X", "0", "2", "1");
    const std::size_t before = Messages().size();
    Run();
    ASSERT_EQ(Messages().size(), before + 1);
    EXPECT_EQ(Messages().back(), c.message);
    EXPECT_FALSE(W().LabelZustandanzeigen.Visible());
  }
}

}  // namespace
}  // namespace kv::test
