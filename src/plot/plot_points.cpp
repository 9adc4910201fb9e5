/*
 * Counts the points of a run before any is computed, and derives symmetric axis extents from the
 * extreme values.
 */
#include "plot/plot_points.h"

#include <cmath>

namespace kv {

namespace {

constexpr double kEndTolerance = 1e-9;
constexpr double kYCap = 100000;
constexpr double kMargin = 1.2;

// Raises the smaller extent to the larger: 3 and 5 become 5 and 5.
void Balance(double& a, double& b) {
  if (a > b) b = a;
  if (a < b) a = b;
  if (a + b == 0) a = b = 1;
}

}  // namespace

long long PlannedPointCount(double start, double end, double step) {
  if (step == 0 || !std::isfinite(start) || !std::isfinite(end) || !std::isfinite(step)) return 0;
  const double span = (end - start) / step;
  const double tolerance = kEndTolerance;
  if (span < -tolerance) return 0;
  // Checked before the cast, which could not hold a huge or infinite span.
  if (span > static_cast<double>(kMaxPlotPoints)) return -1;
  long long n = static_cast<long long>(std::floor(span + tolerance)) + 1;
  // The last point may still lie just past the end after rounding.
  while (n > 1 && (step > 0 ? PlotPointX(start, step, n - 1) > end + kEndTolerance * std::fabs(step)
                            : PlotPointX(start, step, n - 1) < end - kEndTolerance * std::fabs(step)))
    --n;
  // From 0 to 1000000 in steps of 1 passes the span check but makes 1000001 points, so it is
  // refused here.
  return n > kMaxPlotPoints ? -1 : n;
}

void CapAndBalance(AxisRanges& r) {
  if (r.ay > kYCap || r.by > kYCap) r.ay = r.by = kYCap;
  Balance(r.ay, r.by);
  Balance(r.ax, r.bx);
}

AxisRanges AutoRanges(double ymax, double ymin, double xmin, double xmax) {
  AxisRanges r;
  r.ay = std::fabs(kMargin * ymax);
  r.by = std::fabs(kMargin * ymin);
  r.ax = std::fabs(kMargin * xmin);
  r.bx = std::fabs(kMargin * xmax);
  CapAndBalance(r);
  return r;
}

}  // namespace kv
