// The points of a plot run and the automatic axis ranges of its picture.
#pragma once

#include <vector>

#include "platform/runtime/vb.h"

namespace kv {

// A run plans at most this many points; more are refused before any table
// is made.
inline constexpr long long kMaxPlotPoints = 1000000;

// The number of points x_k = start + k * step, k = 0, 1, ...: every x that
// does not pass end by more than 1e-9 * |step|. 0 when the step is 0 or
// points away from end; -1 when there would be more than kMaxPlotPoints.
long long PlannedPointCount(double start, double end, double step);

// x_k, computed afresh for each k so that no rounding accumulates.
inline double PlotPointX(double start, double step, long long k) { return start + static_cast<double>(k) * step; }

// The visible extents of the canvas: x from -ax to bx, y from -by to ay.
struct AxisRanges {
  double ax = 10, bx = 10, ay = 10, by = 10;
  bool operator==(const AxisRanges&) const = default;
};

// The y extents are capped at 100000 and both axes made symmetric about the
// origin; an axis whose extents sum to 0 gets the extents 1.
void CapAndBalance(AxisRanges& r);

// The ranges of an automatically scaled picture: 1.2 times the largest
// magnitudes of y and of x, capped and balanced.
AxisRanges AutoRanges(double ymax, double ymin, double xmin, double xmax);

}  // namespace kv
