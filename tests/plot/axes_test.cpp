#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "plot/axes.h"
#include "plot/plot_fixture.h"

namespace kv::test {
namespace {

TEST(StepModiTest, RoundsUpWithinTheTableAndKeepsGaps) {
  const struct {
    Single in, out;
  } cases[] = {{4.2f, 5}, {5.5f, 5.5f}, {150, 200}, {199.5f, 199.5f}, {60000, 100500}, {2.9f, 2.9f},
               {100300, 100500}, {2e6f, 5000500}, {5e9f, 1e10f}, {1e6f, 5000500}};
  for (const auto& c : cases) EXPECT_EQ(StepModi(c.in), c.out) << c.in;
}

TEST(TickValuesTest, EachTickIsTruncatedBeforeTheStepIsAdded) {
  EXPECT_EQ(TickValues(20, 5.45f, true), (std::vector<Single>{0, 5, 10, 15}));
  // 9 + 1.5 passes the end of 10, so 10 itself gets no tick.
  EXPECT_EQ(TickValues(10, 1.5f, true), (std::vector<Single>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(TickValues(3, 1.5f, false), (std::vector<Single>{0, -1, -2}));
}

TEST(TickValuesTest, HugeExtentsEndTheLoop) {
  // Beyond 1.7E+17 adding the step no longer changes a single-precision value.
  const auto ticks = TickValues(3e38f, 1e10f, true);
  EXPECT_LE(ticks.size(), static_cast<std::size_t>(kMaxTicksPerHalfAxis));
  EXPECT_FALSE(ticks.empty());
}

TEST(AxisLabelTest, LabelsAndThinning) {
  EXPECT_EQ(AxisLabelText(5), " 5");
  EXPECT_EQ(AxisLabelText(-5), "-5");
  EXPECT_EQ(AxisLabelText(10000000), " 1E+07");
  std::vector<Single> shown;
  int counter = 1;
  for (Single w : {20000.f, 40000.f, 60000.f, 80000.f, 100000.f, 120000.f})
    if (ThinnedLabelShown(w, counter)) shown.push_back(w);
  EXPECT_EQ(shown, (std::vector<Single>{40000, 100000}));
  counter = 1;
  EXPECT_TRUE(ThinnedLabelShown(-20000, counter));
}

class AxesDrawingTest : public PlotTest {};

TEST_F(AxesDrawingTest, LabelledSystemLeavesTheCurvePenAndScalesTheCanvas) {
  PictureBox& canvas = G().P1;
  canvas.Move(0, 0, 6000, 4000);
  AxisSettings settings;
  settings.curveWidth = 8;
  settings.axisWidth = 2;
  settings.axisColor = RGB(100, 100, 0);
  Single step = 0;
  ASSERT_TRUE(DrawLabelledAxes(canvas, settings, step));
  EXPECT_EQ(canvas.DrawWidth(), 8);
  EXPECT_FLOAT_EQ(canvas.ScaleLeft(), -10);
  EXPECT_FLOAT_EQ(canvas.ScaleTop(), 10);
  EXPECT_FLOAT_EQ(canvas.ScaleWidth(), 20);
  EXPECT_FLOAT_EQ(canvas.ScaleHeight(), -20);
  EXPECT_GT(PixelsOf(RGB(100, 100, 0)), 0);
}

// A y label stands 57 twips right of the axis: it covers the pixels its
// text covers when printed there, two blanks and the number, which begins
// with a blank unless it is negative.
TEST_F(AxesDrawingTest, YLabelsStandJustRightOfTheAxis) {
  PictureBox& canvas = G().P1;
  canvas.Move(0, 0, 6000, 4000);
  AxisSettings settings;
  settings.curveWidth = settings.axisWidth = 1;
  settings.axisColor = RGB(100, 100, 0);
  Single step = 0;
  ASSERT_TRUE(DrawLabelledAxes(canvas, settings, step));
  std::vector<Single> labelled = TickValues(10, step, true);
  for (Single w : TickValues(10, step, false)) labelled.push_back(w);
  std::erase(labelled, 0.0f);
  ASSERT_GE(labelled.size(), 4u);
  // The leftmost pixel right of the axis in the text line below the tick at
  // w; the text's edges are blended with the white canvas.
  auto leftmost = [&](Single w) {
    const QImage& img = canvas.persistentImage();
    const int top = static_cast<int>(std::lround(canvas.toPixelY(w)));
    int left = img.width();
    for (int y = top + 2; y <= top + 8; ++y)
      for (int x = static_cast<int>(canvas.toPixelX(0)) + 2; x < left; ++x)
        if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) left = x;
    return left;
  };
  std::vector<int> drawn;
  for (Single w : labelled) drawn.push_back(leftmost(w));
  canvas.Cls();
  canvas.setFontSize(5);
  for (std::size_t i = 0; i < labelled.size(); ++i) {
    const Single w = labelled[i];
    SCOPED_TRACE(w);
    canvas.setCurrentX(canvas.ScaleX(57, vbTwips, vbUser));
    canvas.setCurrentY(w);
    canvas.Print((w > 0 ? "   " : "  -") + std::to_string(static_cast<int>(std::fabs(w))));
    ASSERT_LT(drawn[i], canvas.pixelWidth());
    EXPECT_NEAR(drawn[i], leftmost(w), 1);
  }
}

// An x label stands just below the axis, right of its tick: beside the
// tick the rows above the axis stay blank and the rows below hold the
// number, on both sides of the origin.
TEST_F(AxesDrawingTest, XLabelsStandJustBelowTheAxis) {
  PictureBox& canvas = G().P1;
  canvas.Move(0, 0, 6000, 4000);
  AxisSettings settings;
  settings.curveWidth = settings.axisWidth = 1;
  settings.axisColor = RGB(100, 100, 0);
  Single step = 0;
  ASSERT_TRUE(DrawLabelledAxes(canvas, settings, step));
  const QImage& img = canvas.persistentImage();
  const int axis = static_cast<int>(std::lround(canvas.toPixelY(0)));
  // Inked pixels in the rows from..to (relative to the axis) between the
  // tick at w and the next one; the y labels stand by the other axis.
  auto inked = [&](Single w, int from, int to) {
    const int left = static_cast<int>(std::lround(canvas.toPixelX(w))) + 2;
    const int right = static_cast<int>(std::lround(canvas.toPixelX(w + 1))) - 2;
    int n = 0;
    for (int y = axis + from; y <= axis + to; ++y)
      for (int x = left; x < right; ++x)
        if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ++n;
    return n;
  };
  int checked = 0;
  for (bool up : {true, false})
    for (Single w : TickValues(10, step, up)) {
      if (std::fabs(w) < 3 || std::fabs(w) > 8) continue;
      SCOPED_TRACE(w);
      EXPECT_EQ(inked(w, -12, -2), 0);
      EXPECT_GT(inked(w, 2, 12), 0);
      ++checked;
    }
  EXPECT_GE(checked, 6);
}

TEST_F(AxesDrawingTest, ZeroExtentSumFailsAndSmallExtentsDraw) {
  PictureBox& canvas = G().P1;
  canvas.Move(0, 0, 6000, 4000);
  AxisSettings settings;
  settings.ay = settings.by = 0;
  Single step = 0;
  EXPECT_FALSE(DrawLabelledAxes(canvas, settings, step));
  // Extents summing to 0.1 on a 4000-twip canvas: tenth ticks, no overflow.
  settings.ay = settings.by = 0.05;
  settings.ax = settings.bx = 0.05;
  EXPECT_TRUE(DrawLabelledAxes(canvas, settings, step));
}

// Every row of the step table at both ends of its range: the rounded tick
// distance is the spacing of the labels a user reads on the axes.
TEST(StepModiTest, EveryRowOfTheStepTable) {
  const struct {
    Single low, high, result;
  } rows[] = {
      {3, 5, 5},
      {6, 10, 10},
      {11, 20, 20},
      {21, 25, 25},
      {26, 50, 50},
      {51, 100, 100},
      {101, 199, 200},
      {201, 500, 500},
      {501, 1000, 1000},
      {1001, 2000, 2000},
      {2001, 3000, 3000},
      {3001, 4000, 4000},
      {4001, 5000, 5000},
      {5001, 10000, 10000},
      {10001, 20000, 20000},
      {20001, 50000, 50000},
      {50001, 100000, 100500},
      {100501, 5000000, 5000500},
      {5000501, 10000000, 10000500},
      {10000501, 1000000512.0f, 1000000512.0f},
      {2e9f, 1e38f, 1e10f},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(StepModi(r.low), r.result) << r.low;
    EXPECT_EQ(StepModi(r.high), r.result) << r.high;
  }
}

}  // namespace
}  // namespace kv::test
