/*
 * Computes a natural cubic or a quadratic spline through the value pairs, samples it into a table
 * and writes table and segment formulas as text. Segment j is a + b*dx + c*dx^2, plus d*dx^3 for
 * the cubic, with dx measured from x[j]. Both coefficient functions fill the same structure, and
 * an empty d marks the quadratic for the sampling and the formulas. No state is kept between
 * calls, so the coefficients passed on must come from the same pairs.
 */
#include "interpolation/spline_methods.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/vb.h"
#include "platform/services/files.h"

namespace kv::interpolation {

namespace {

// One width per segment, so none for fewer than two pairs. The callers divide by these widths,
// which relies on x rising strictly.
std::vector<double> Widths(const ValuePairs& p) {
  std::vector<double> h;
  for (int j = 0; j + 1 < p.size(); ++j) h.push_back(p.x[j + 1] - p.x[j]);
  return h;
}

bool Cubic(const SplineCoefficients& k) { return !k.d.empty(); }

}  // namespace

// Solves for c first, then derives b and d from it. After success a and c have n entries, b and d
// one fewer. A failed solve leaves only a filled, so the status decides whether the rest may be
// read.
SolveStatus CubicSplineCoefficients(const ValuePairs& p, SplineCoefficients& out, SplineSolver solver) {
  const int n = p.size();
  out = {};
  if (n < 2) return SolveStatus::kFailed;
  out.a = p.y;
  const std::vector<double> h = Widths(p);
  const std::vector<double>& a = out.a;
  // Row 0 and row n-1 hold the natural boundary c_0 = c_(n-1) = 0; row k
  // the continuity of the second derivative at knot k.
  std::vector<double> sub(n, 0.0), diag(n, 0.0), sup(n, 0.0), rhs(n, 0.0);
  diag[0] = 1.0;
  diag[n - 1] = 1.0;
  // With two pairs this loop does not run: both c are 0 and the spline is the straight line
  // between them.
  for (int k = 1; k <= n - 2; ++k) {
    sub[k] = h[k - 1];
    diag[k] = 2 * (h[k - 1] + h[k]);
    sup[k] = h[k];
    // Three times the slope on the right less three times the slope on the left. For (0,0), (1,1),
    // (2,0) this is -3 - 3 = -6 with diagonal 4, so c_1 = -1.5, b_0 = 1.5 and d_0 = -0.5.
    rhs[k] = (a[k + 1] - a[k]) * 3 / h[k] - (a[k] - a[k - 1]) * 3 / h[k - 1];
  }
  const bool dense = solver == SplineSolver::kDense || (solver == SplineSolver::kAuto && n <= kDenseSplineLimit);
  SolveResult s;
  if (dense) {
    Matrix m(n);
    for (int k = 0; k < n; ++k) {
      m(k, k) = diag[k];
      if (k > 0) m(k, k - 1) = sub[k];
      if (k + 1 < n) m(k, k + 1) = sup[k];
    }
    s = CroutSolve(m, rhs, false);
  } else {
    s = TridiagonalSolve(sub, diag, sup, rhs);
  }
  if (s.status != SolveStatus::kOk) return s.status;
  out.c = s.x;
  const std::vector<double>& c = out.c;
  for (int j = 0; j + 1 < n; ++j) {
    out.b.push_back((a[j + 1] - a[j]) / h[j] - (c[j] * 2 + c[j + 1]) * h[j] / 3);
    out.d.push_back((c[j + 1] - c[j]) / (h[j] * 3));
  }
  return SolveStatus::kOk;
}

// Each slope follows from the one before, since a parabola's mean slope is the average of its end
// slopes. The start slope is the first secant, which makes the first segment straight. For (0,0),
// (1,1), (2,0): b = 1, 1, -3 and c = 0, -2.
SplineCoefficients QuadraticSplineCoefficients(const ValuePairs& p) {
  SplineCoefficients k;
  const int n = p.size();
  if (n < 2) return k;
  k.a = p.y;
  const std::vector<double> h = Widths(p);
  k.b.assign(n, 0.0);
  k.b[0] = (p.y[1] - p.y[0]) / (p.x[1] - p.x[0]);
  for (int j = 0; j + 1 < n; ++j) k.b[j + 1] = (p.y[j + 1] - p.y[j]) * 2 / (p.x[j + 1] - p.x[j]) - k.b[j];
  for (int j = 0; j + 1 < n; ++j) k.c.push_back((k.b[j + 1] - k.b[j]) / (h[j] * 2));
  return k;
}

// Keeps the typed step unless a segment is narrower; then half the narrowest width is used, so
// that segment still gets rows. Typed 0.5 with a narrowest width of 0.2 gives 0.1.
double SamplingStep(const ValuePairs& p, double typedStep) {
  double w = typedStep;
  for (double h : Widths(p))
    if (std::fabs(h) < w) w = std::fabs(h);
  return w < typedStep ? w / 2 : typedStep;
}

double SplineRowCount(const ValuePairs& p, double step) {
  // Written as a negation so that a NaN step is turned away too.
  if (!(step > 0)) return 0;
  double rows = 0;
  // Each segment samples t = 0, step, 2 step ... up to its width less one
  // step; the accumulated t lags k * step by far less than a step while the
  // count is below 2^52, and beyond that the count is refused anyway.
  for (double h : Widths(p)) rows += std::floor(h / step) + 1;
  return std::isfinite(rows) ? rows : HUGE_VAL;
}

SplineTable SampleSpline(const ValuePairs& p, const SplineCoefficients& k, double step) {
  SplineTable t;
  if (!(step > 0)) return t;
  const double rows = SplineRowCount(p, step);
  if (rows <= kMaxSplineRows) {
    t.x.reserve(static_cast<std::size_t>(rows));
    t.y.reserve(static_cast<std::size_t>(rows));
  }
  const bool cubic = Cubic(k);
  for (int j = 0; j + 1 < p.size(); ++j) {
    const double xj = p.x[j];
    // The last sample lies at least one step before the right knot, which the next segment
    // supplies as its own s = 0.
    const double e = (p.x[j + 1] - xj) - step;
    // t accumulates the additions: the row count of a segment follows it.
    for (double s = 0; s <= e; s += step) {
      const double xv = s + xj;
      // Taken back from the rounded xv instead of using s, so that y belongs to the x stored in
      // the row.
      const double dx = xv - xj;
      double v = (std::pow(dx, 2) * k.c[j]) + (dx * k.b[j] + k.a[j]);
      if (cubic) v = v + std::pow(dx, 3) * k.d[j];
      t.x.push_back(xv);
      t.y.push_back(v);
    }
  }
  return t;
}

namespace {

// Appends "   x   y" and CR LF.
void AppendRow(std::string& text, double x, double y) {
  char xs[32], ys[32];
  const std::size_t xl = StrChars(x, xs);
  const std::size_t yl = StrChars(y, ys);
  text.append(3, ' ').append(xs, xl).append(3, ' ').append(ys, yl).append("\r\n");
}

std::string TableText(std::vector<std::string> heading, const SplineTable& t, int last) {
  std::string text;
  std::size_t size = 0;
  for (const std::string& line : heading) size += line.size() + 2;
  // A row is at most 3 + 22 + 3 + 22 characters and CR LF.
  text.reserve(size + static_cast<std::size_t>(std::max(last, 0)) * 52);
  for (const std::string& line : heading) text.append(line).append("\r\n");
  // Here last is an index, not a count: row 0 is not written, and last = 2 writes rows 1 and 2.
  for (int r = 1; r <= last && r < static_cast<int>(t.x.size()); ++r) AppendRow(text, t.x[r], t.y[r]);
  return text;
}

}  // namespace

std::string SplineTableText(const std::string& head1, const std::string& head2, const SplineTable& t, double step) {
  return TableText({head1, head2, "", "", Space(3) + "Total lines = " + Str(t.last()),
                    Space(3) + "Step width = " + Str(step), Space(3) + "Data:"},
                   t, t.last());
}

std::string ComputedDataSetText(const std::string& head1, const std::string& head2, const SplineTable& t, int last,
                                double typedStep) {
  // Unlike SplineTableText, this starts with an empty line and takes the last row and the step
  // shown from the caller.
  return TableText({"", head1, head2, "", "", Space(3) + "Total lines = " + Str(last),
                    Space(3) + "Step width = " + Str(typedStep), Space(3) + "Data:"},
                   t, last);
}

std::vector<std::string> SplineTableLines(const std::string& head1, const std::string& head2,
                                          const SplineTable& t, double step) {
  // Splitting the finished text keeps the lines identical to it.
  return SplitLines(SplineTableText(head1, head2, t, step));
}

std::vector<std::string> ComputedDataSetLines(const std::string& head1, const std::string& head2,
                                              const SplineTable& t, int last, double typedStep) {
  return SplitLines(ComputedDataSetText(head1, head2, t, last, typedStep));
}

// Coefficients after the first stand in brackets, so a negative one can follow the plus sign: " 1
// + ( 1 )*( x - ( 1)) + (-2 )*( x - ( 1))^2 ".
std::string SegmentText(const ValuePairs& p, const SplineCoefficients& k, int j) {
  const std::string at = "*( x - (" + Str(p.x[j]) + "))";
  std::string s = Str(k.a[j]) + " + " + "(" + Str(k.b[j]) + " )" + at + " + " + "(" + Str(k.c[j]) + " )" + at;
  if (Cubic(k)) return s + "^2 + " + "(" + Str(k.d[j]) + " )" + at + "^3 ";
  return s + "^2 ";
}

std::vector<std::string> SplineList(const ValuePairs& p, const SplineCoefficients& k, double step,
                                    const std::string& path, const std::string& funName,
                                    const SplineListTexts& texts,
                                    const std::function<bool(const std::string&)>& fitsOneLine) {
  std::vector<std::string> list = {" ", Space(5) + texts.savedBefore + Str(step) + texts.savedAfter,
                                   Space(5) + path, " ", Space(5) + texts.title};
  for (int j = 0; j + 1 < p.size(); ++j) {
    const std::string name = Space(5) + funName + Str(j) + " = ";
    const std::string one = SegmentText(p, k, j);
    list.push_back("");
    // The test sees the formula alone, without the indent and name. When it fails, the constant
    // stays on the first line and the other terms move to a second.
    if (fitsOneLine(one)) {
      list.push_back(name + one);
    } else {
      // The second line writes " ))^2" with a blank before the brackets.
      const std::string at = "*( x - (" + Str(p.x[j]) + "))";
      const std::string atSplit = "*( x - (" + Str(p.x[j]) + " ))";
      std::string second = Space(20) + " + " + "(" + Str(k.b[j]) + " )" + at + " + " + "(" + Str(k.c[j]) + " )" + atSplit;
      second += Cubic(k) ? "^2 + (" + Str(k.d[j]) + " )" + atSplit + "^3 " : "^2 ";
      list.push_back(name + Str(k.a[j]));
      list.push_back(second);
    }
    list.insert(list.end(), {"", Space(20) + texts.forWord + Str(p.x[j]) + " <=  X  <= " + Str(p.x[j + 1]), ""});
  }
  list.insert(list.end(), {"", "", "", "#### " + texts.dataSetHeading + " ####", ""});
  for (int i = 0; i < p.size(); ++i) list.push_back(Space(10) + Str(p.x[i]) + Space(15) + Str(p.y[i]));
  return list;
}

}  // namespace kv::interpolation
