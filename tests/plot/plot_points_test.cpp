/*
 * Checks the plot's arithmetic on literal cases, with no window open: how many points a range
 * yields, and how far automatic scaling stretches the axes.
 */
#include <gtest/gtest.h>

#include "plot/plot_points.h"

namespace kv {
namespace {

TEST(PlannedPointsTest, CountsIncludeTheEndPoint) {
  // 0.3 / 0.1 falls just below 3 in double, so plain truncation would lose the fourth point.
  const struct {
    double start, end, step;
    // 0 when the step is zero or leads away from the end, -1 above 1,000,000 points: 0 to 1e6 by 1
    // needs 1,000,001.
    long long count;
  } cases[] = {
      {0, 1, 0.1, 11}, {-2, 5, 1, 8},  {0, 360, 20, 19}, {-10, 10, -1, 0}, {5, 1, -1, 5},
      {1, 5, 0, 0},    {0, 0.3, 0.1, 4}, {0, 1e7, 1, -1},  {0, 1e6, 1, -1},  {0, 999999, 1, 1000000},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PlannedPointCount(c.start, c.end, c.step), c.count) << c.start << ".." << c.end << " by " << c.step;
  EXPECT_DOUBLE_EQ(PlotPointX(0, 0.1, 10), 1.0);
}

TEST(AutoRangesTest, CappedSymmetricAndNeverZero) {
  const struct {
    // The maximum comes first for y but second for x, as in the call below.
    double ymax, ymin, xmin, xmax;
    // Each reach is 1.2 times the larger magnitude: 83000 gives 99600, while 90000 would give
    // 108000 and is capped.
    AxisRanges r;
  } cases[] = {
      {90000, -10, -2, 5, {6, 6, 100000, 100000}},
      {83000, -10, -2, 5, {6, 6, 99600, 99600}},
      {0, 0, -2, 5, {6, 6, 1, 1}},                       // all y zero
      {-1e300, 1e300, 0, 1, {1.2, 1.2, 100000, 100000}},  // no rows
      {1, -1, 1e6, 2, {1.2e6, 1.2e6, 1.2, 1.2}},          // x has no cap
      {5, 5, 0, 0, {1, 1, 6, 6}},                         // constant y, zero x range
  };
  for (const auto& c : cases) {
    const AxisRanges r = AutoRanges(c.ymax, c.ymin, c.xmin, c.xmax);
    EXPECT_DOUBLE_EQ(r.ax, c.r.ax);
    EXPECT_DOUBLE_EQ(r.bx, c.r.bx);
    EXPECT_DOUBLE_EQ(r.ay, c.r.ay);
    EXPECT_DOUBLE_EQ(r.by, c.r.by);
  }
}

}  // namespace
}  // namespace kv
