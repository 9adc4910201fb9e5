// Quadratic and cubic splines of the interpolation window: coefficients,
// the sampled table, the table file and the segment lines of the result list.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "interpolation/interpolation_solvers.h"
#include "interpolation/polynomial_methods.h"

namespace kv::interpolation {

// Segment j: a_j + b_j (x - x_j) + c_j (x - x_j)^2 + d_j (x - x_j)^3 (d empty
// for the quadratic spline). a, c hold one entry per knot, b, d per segment
// (the quadratic b per knot).
struct SplineCoefficients {
  std::vector<double> a, b, c, d;
};

// Knot counts up to this size go through the dense solver, whose operation
// order the coefficient texts follow; larger natural splines through the
// tridiagonal one.
inline constexpr int kDenseSplineLimit = 200;

enum class SplineSolver { kAuto, kDense, kTridiagonal };

// The natural cubic spline (second derivative 0 at both ends); at least 2 knots.
SolveStatus CubicSplineCoefficients(const ValuePairs& p, SplineCoefficients& out,
                                    SplineSolver solver = SplineSolver::kAuto);
// The first segment is the straight line through the first two knots; at least 2 knots.
SplineCoefficients QuadraticSplineCoefficients(const ValuePairs& p);

// The step the sampling uses: half the narrowest interval when that is
// narrower than the typed step, else the typed step.
double SamplingStep(const ValuePairs& p, double typedStep);

// Most rows a spline table may have. The largest table the knots alone
// force (32,766 knots 0.1 apart at step 0.01) has 307,992 rows; a step or an
// x range that would give more than this is refused before the sampling,
// which would otherwise fill the memory.
inline constexpr double kMaxSplineRows = 2000000;

// The rows the sampling at this step makes, counted from the interval widths
// without sampling: never less than the rows SampleSpline makes (it may say
// one or two a segment more), infinite when the step cannot cross the range.
double SplineRowCount(const ValuePairs& p, double step);

// Sampled points, rows 0 .. last: every segment from its left knot on at the
// accumulated step, the right knot left to the next segment.
struct SplineTable {
  std::vector<double> x, y;
  int last() const { return static_cast<int>(x.size()) - 1; }
};
SplineTable SampleSpline(const ValuePairs& p, const SplineCoefficients& k, double step);

// The spline table file: heading lines, "Total lines", "Step width", "Data:",
// rows 1 .. last (row 0, the first knot, is not written). The text has every
// line followed by CR LF, built in one piece: a table may have two million
// rows.
std::string SplineTableText(const std::string& head1, const std::string& head2, const SplineTable& t, double step);
// The computed data set the Save menu writes: an empty first line, then the
// table file's layout with the step as typed.
std::string ComputedDataSetText(const std::string& head1, const std::string& head2, const SplineTable& t, int last,
                                double typedStep);
// The same texts as lines.
std::vector<std::string> SplineTableLines(const std::string& head1, const std::string& head2,
                                          const SplineTable& t, double step);
std::vector<std::string> ComputedDataSetLines(const std::string& head1, const std::string& head2,
                                              const SplineTable& t, int last, double typedStep);

struct SplineListTexts {
  std::string title;           // cubic or quadratic segment title
  std::string forWord;         // "For "
  std::string savedBefore;     // "The file with the pairs of variates (step width "
  std::string savedAfter;      // ") is saved under:"
  std::string dataSetHeading;  // "The data set of the input file is:"
};

// The result list; `fitsOneLine` says whether a segment's one-line text fits
// the window, else it is split over two lines.
std::vector<std::string> SplineList(const ValuePairs& p, const SplineCoefficients& k, double step,
                                    const std::string& path, const std::string& funName,
                                    const SplineListTexts& texts,
                                    const std::function<bool(const std::string&)>& fitsOneLine);

// Segment j's one-line text.
std::string SegmentText(const ValuePairs& p, const SplineCoefficients& k, int j);

}  // namespace kv::interpolation
