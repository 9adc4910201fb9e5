/*
 * Solves a square system of linear equations given as cell texts and puts its outcome into words.
 * SolveEquationSystem turns the texts into numbers and picks the way: two or three unknowns go
 * through Cramer's rule, after tests that sort out parallel and coinciding lines or planes, and
 * other sizes multiply the inverse matrix by the right side. A non-finite step throws out of
 * whichever solver is running and is caught at that entry point. LgsOutcomeMessage then maps the
 * result to a text. Tables and vectors count from 1, so they are made one larger than n and index
 * 0 stays unused.
 */
#include "matrix/lgs_solver.h"

#include <cmath>

#include "common/program.h"
#include "common/rounding.h"
#include "matrix/matrix_kernels.h"

namespace kv {
namespace {

// Any overflow, division by zero or invalid result leaves the computation.
struct Invalid {};
// Wrapped around single steps, not just final results: an overflowed divisor would otherwise turn
// into a harmless-looking 0, since a finite number divided by infinity is 0.
double Chk(double x) {
  if (!std::isfinite(x)) throw Invalid{};
  return x;
}

// Rounds to 12 places by value: the text rounding leaves E-form numbers as
// they are, and a determinant of 1E-17 left by cancellation must become 0.
void RoundTwelve(double& x) {
  // An x whose text has no E takes the ordinary rounding.
  if (Str(x).find('E') == std::string::npos) {
    RoundDecimals(x, 12);
  } else if (std::fabs(x) < 1) {
    // 1.4E-12 becomes 1E-12 and 1E-17 becomes 0. E-form numbers of size 1 or more skip both
    // branches and stay as they are.
    x = std::round(x * 1e12) / 1e12;
    if (x == 0) x = 0;  // no negative zero
  }
}

// For systems whose determinant is exactly 0 or whose inverse fails the check against A. No
// solution values are filled in.
LgsResult Unconfirmed() {
  LgsResult r;
  r.outcome = LgsOutcome::NotConfirmed;
  return r;
}

// The inverse that Cramer's rule divides by, adj(A) / det, checked against A:
// a singular A whose determinant came out as a rounding residue instead of 0
// fails here.
bool CramerInverseHolds(const std::vector<std::vector<double>>& a, int n, double det) {
  MatrixTable m(n, n), x(n, n);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) m(i, j) = a[i][j];
  if (n == 2) {
    x(1, 1) = a[2][2] / det;
    x(1, 2) = -a[1][2] / det;
    x(2, 1) = -a[2][1] / det;
    x(2, 2) = a[1][1] / det;
  } else {
    // Indices wrap round, 4 to 1 and 5 to 2, which gives each cofactor its sign without a separate
    // factor. With i = 1, j = 2 the entry is a32*a13 - a33*a12, the cofactor of a21: row and
    // column are swapped because the adjugate is the transposed cofactor matrix.
    auto at = [&](int r, int c) { return a[(r - 1) % 3 + 1][(c - 1) % 3 + 1]; };
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) x(i, j) = (at(j + 1, i + 1) * at(j + 2, i + 2) - at(j + 1, i + 2) * at(j + 2, i + 1)) / det;
  }
  return ConfirmsInverse(m, x);
}

// entry is an index into the gTxtLGSMsg texts, looked up later by LgsOutcomeMessage.
LgsResult Message(int entry) {
  LgsResult r;
  r.outcome = LgsOutcome::Classified;
  r.entry = entry;
  return r;
}

// Only shown is rounded to the wanted places; x keeps full precision for the caller to store.
void Output(LgsResult& r, Integer n, const std::vector<double>& x, Integer places) {
  r.outcome = LgsOutcome::Solved;
  r.shown.assign(n + 1, 0.0);
  for (int i = 1; i <= n; ++i) r.shown[i] = RoundDecimals(double(x[i]), places);
}

// Treats the equations as two lines. s1 and s2 are their slopes, q1 and q2 where they cut the x
// axis; a quotient whose divisor is 0 stays 0. Parallel and equal lines are sorted out first, and
// only then does Cramer's rule divide by the determinant.
LgsResult SolveTwo(const std::vector<std::vector<double>>& a, const std::vector<double>& b,
                   Integer places) {
  const double a11 = a[1][1], a12 = a[1][2], a21 = a[2][1], a22 = a[2][2];
  const double b1 = b[1], b2 = b[2];
  double s1 = 0, s2 = 0, q1 = 0, q2 = 0;
  if (a12 != 0) s1 = Chk(-a11 / a12);
  if (a22 != 0) s2 = Chk(-a21 / a22);
  if (a11 != 0) q1 = Chk(b1 / a11);
  if (a21 != 0) q2 = Chk(b2 / a21);
  // A vertical line (no y term) has no slope: it is not parallel to a line
  // that has one, even when that slope is 0.
  const bool vertical1 = a12 == 0, vertical2 = a22 == 0;
  const bool sameSlope = vertical1 == vertical2 && s1 == s2;
  if (sameSlope && a11 == 0 && a21 == 0) {
    // Two lines parallel to the x axis: compare where they cut the y axis.
    q1 = a12 != 0 ? Chk(b1 / a12) : 0;
    q2 = a22 != 0 ? Chk(b2 / a22) : 0;
  }
  // x + 2y = 4 and 2x + 4y = 10 both have slope -0.5 but cut the x axis at 4 and 5, which gives
  // entry 32. With 8 on the right of the second, both cut at 4 and the lines coincide: entry 33.
  if (sameSlope && q1 != q2) return Message(32);
  if (sameSlope && q1 == q2) return Message(33);
  // The slope test compares rounded quotients, so dependent rows typed with
  // decimals can pass it and leave a denominator of exactly 0: such a system
  // has no single solution, as the rounding residues refused below.
  const double det = Chk(Chk(a22 * a11) - Chk(a12 * a21));
  if (det == 0) return Unconfirmed();
  std::vector<double> x(3, 0.0);
  x[1] = Chk(Chk(Chk(a22 * b1) - Chk(a12 * b2)) / det);
  // The divisor is det again with its factors swapped, so the test for 0 above covers it too.
  x[2] = Chk(Chk(Chk(a11 * b2) - Chk(a21 * b1)) / Chk(Chk(a11 * a22) - Chk(a21 * a12)));
  if (!CramerInverseHolds(a, 2, det)) return Unconfirmed();
  LgsResult r;
  r.solution[1] = x[1];
  r.solution[2] = x[2];
  r.whiteCells = true;
  Output(r, 2, x, places);
  return r;
}

// Treats the equations as three planes: zero groups first, then parallel pairs, then Cramer's
// rule. a and b are taken by value because the sign step changes them.
LgsResult SolveThree(std::vector<std::vector<double>> a, std::vector<double> b, Integer places) {
  for (int r = 1; r <= 3; ++r) {
    // Negating a whole row, right side included, leaves its plane unchanged and makes the first
    // coefficient non-negative.
    if (a[r][1] < 0) {
      for (int c = 1; c <= 3; ++c) a[r][c] = -a[r][c];
      b[r] = -b[r];
    }
  }
  // Coefficient groups that must not all be zero.
  static constexpr int kZeroTests[13][4][2] = {
      {{1, 1}, {1, 2}, {1, 3}, {0, 0}}, {{2, 1}, {2, 2}, {2, 3}, {0, 0}},
      {{3, 1}, {3, 2}, {3, 3}, {0, 0}}, {{1, 1}, {1, 3}, {2, 1}, {2, 3}},
      {{2, 1}, {1, 3}, {2, 2}, {2, 3}}, {{1, 1}, {1, 2}, {3, 1}, {3, 2}},
      {{1, 1}, {1, 3}, {3, 1}, {3, 3}}, {{2, 1}, {2, 2}, {3, 1}, {3, 2}},
      {{2, 1}, {2, 3}, {3, 1}, {3, 3}}, {{2, 2}, {2, 3}, {3, 2}, {3, 3}},
      {{1, 1}, {2, 1}, {3, 1}, {0, 0}}, {{1, 2}, {2, 2}, {3, 2}, {0, 0}},
      {{1, 3}, {2, 3}, {3, 3}, {0, 0}}};
  // A {0, 0} pair only pads a group to four and is skipped. The first three groups are the rows,
  // so a row of zeros is refused here and never reaches the division by its length below.
  for (const auto& test : kZeroTests) {
    bool allZero = true;
    for (const auto& rc : test)
      if (rc[0] != 0 && a[rc[0]][rc[1]] != 0) allZero = false;
    if (allZero) return Message(25);
  }

  // For each plane: the length of its normal, the unit normal, the distance from the origin, and
  // the sign of the first non-zero coefficient. After the sign step that sign can be -1 only where
  // the first coefficient is 0.
  double len[4], u[4][4], d[4];
  int orient[4];
  for (int r = 1; r <= 3; ++r) {
    len[r] = Chk(std::pow(Chk(Chk(Chk(a[r][2] * a[r][2]) + Chk(a[r][1] * a[r][1])) +
                              Chk(a[r][3] * a[r][3])),
                          0.5));
    for (int c = 1; c <= 3; ++c) u[r][c] = Chk(a[r][c] / len[r]);
    d[r] = Chk(std::fabs(b[r]) / len[r]);
    orient[r] = 0;
    for (int c = 1; c <= 3 && orient[r] == 0; ++c)
      if (a[r][c] != 0) orient[r] = a[r][c] > 0 ? 1 : -1;
  }
  // Two normals are parallel when all three components of their cross product are exactly 0.
  auto zero3 = [](double p, double q, double s) { return p == 0 && q == 0 && s == 0; };
  const bool p12 = zero3(Chk(a[2][3] * a[1][2]) - Chk(a[2][2] * a[1][3]),
                         Chk(a[2][3] * a[1][1]) - Chk(a[2][1] * a[1][3]),
                         Chk(a[2][2] * a[1][1]) - Chk(a[2][1] * a[1][2]));
  const bool p13 = zero3(Chk(a[1][2] * a[3][3]) - Chk(a[1][3] * a[3][2]),
                         Chk(a[3][1] * a[1][3]) - Chk(a[1][1] * a[3][3]),
                         Chk(a[1][1] * a[3][2]) - Chk(a[3][1] * a[1][2]));
  const bool p23 = zero3(Chk(a[2][2] * a[3][3]) - Chk(a[2][3] * a[3][2]),
                         Chk(a[3][1] * a[2][3]) - Chk(a[2][1] * a[3][3]),
                         Chk(a[2][1] * a[3][2]) - Chk(a[3][1] * a[2][2]));
  auto uDiffer = [&](int r, int s) {
    return u[r][1] != u[s][1] || u[r][2] != u[s][2] || u[r][3] != u[s][3];
  };
  // Two parallel planes coincide when they are equally far from the origin
  // on the same side; the side follows from the sign of b against the
  // orientation of the normal.
  auto same = [&](int r, int s) {
    if (d[r] != d[s]) return false;
    if (b[r] == 0) return true;
    // For y = 2 and -y = -2 the distances are both 2, and the sides are 1*1 and (-1)*(-1), so the
    // planes coincide. With -y = 2 the second side is -1 and they lie on opposite sides of the
    // origin.
    const int sideR = (b[r] > 0 ? 1 : -1) * orient[r];
    const int sideS = (b[s] > 0 ? 1 : -1) * orient[s];
    return sideR == sideS;
  };
  // The order matters: cases with all three planes parallel (entries 1, 2, 4, 5) return before
  // those where only one pair is. By the time uDiffer(1, 3) is asked, p13 is known to be false.
  if (p12 && same(1, 2) && p13 && same(3, 1)) return Message(1);
  if (p12 && same(1, 2) && p13 && !same(3, 1)) return Message(2);
  if (p12 && same(1, 2) && uDiffer(1, 3)) return Message(3);
  if (p12 && !same(1, 2) && p13 && same(3, 1)) return Message(4);
  if (p12 && !same(1, 2) && p13 && !same(3, 1)) return Message(5);
  if (p12 && !same(1, 2) && uDiffer(1, 3)) return Message(8);
  if (p13 && same(3, 1) && uDiffer(1, 2)) return Message(9);
  if (p13 && !same(3, 1) && uDiffer(1, 2)) return Message(10);
  if (p23 && same(3, 2) && uDiffer(1, 2)) return Message(15);
  if (p23 && !same(3, 2) && uDiffer(1, 2)) return Message(16);

  const double a11 = a[1][1], a12 = a[1][2], a13 = a[1][3];
  const double a21 = a[2][1], a22 = a[2][2], a23 = a[2][3];
  const double a31 = a[3][1], a32 = a[3][2], a33 = a[3][3];
  const double b1 = b[1], b2 = b[2], b3 = b[3];
  const double m1 = Chk(Chk(a22 * a33) - Chk(a23 * a32));
  const double m2 = Chk(Chk(a12 * a33) - Chk(a13 * a32));
  const double m3 = Chk(Chk(a23 * a12) - Chk(a22 * a13));
  // Expanded along the first column; m1, m2 and m3 are the minors of a11, a21 and a31.
  double det = Chk(Chk(Chk(m1 * a11) - Chk(m2 * a21)) + Chk(a31 * m3));
  // Kept for the inverse check, which should divide by the determinant as computed, not by one cut
  // to 12 places.
  const double unrounded = det;
  const double p1 = Chk(Chk(a23 * b3) - Chk(a33 * b2));
  const double p2 = Chk(Chk(a13 * b3) - Chk(a33 * b1));
  const double p3 = Chk(Chk(a13 * b2) - Chk(a23 * b1));
  const double q1 = Chk(Chk(b2 * a32) - Chk(a22 * b3));
  const double q2 = Chk(Chk(a32 * b1) - Chk(a12 * b3));
  const double q3 = Chk(Chk(a22 * b1) - Chk(a12 * b2));
  // Cramer's numerators with their sign reversed: nn[1] is -(b1*m1 - b2*m2 + b3*m3). The minus in
  // -nn[k] / det below turns it back, so the two must be changed together.
  double nn[4];
  nn[1] = Chk(Chk(Chk(-b1 * m1) + Chk(m2 * b2)) - Chk(m3 * b3));
  nn[2] = Chk(Chk(Chk(a11 * p1) - Chk(a21 * p2)) + Chk(a31 * p3));
  nn[3] = Chk(Chk(Chk(q1 * a11) - Chk(a21 * q2)) + Chk(a31 * q3));
  RoundTwelve(det);
  for (int k = 1; k <= 3; ++k) RoundTwelve(nn[k]);
  // A zero determinant with a numerator other than 0 means the planes share no point. With all
  // numerators 0 too, the entry depends on whether some coefficient is 0.
  if (det == 0) {
    if (nn[1] != 0 || nn[2] != 0 || nn[3] != 0) return Message(31);
    for (int r = 1; r <= 3; ++r)
      for (int c = 1; c <= 3; ++c)
        if (a[r][c] == 0) return Message(26);
    return Message(23);
  }
  if (!CramerInverseHolds(a, 3, unrounded)) return Unconfirmed();
  std::vector<double> x(4, 0.0);
  for (int k = 1; k <= 3; ++k) x[k] = Chk(-nn[k] / det);
  LgsResult r;
  for (int k = 1; k <= 3; ++k) r.solution[k] = x[k];
  Output(r, 3, x, places);
  return r;
}

// The inversion's kernel: the same Crout scheme without row exchange, every
// sum in ascending order of its index, then x = A^-1.b.
LgsResult SolveAny(Integer n, const std::vector<std::vector<std::string>>& coef,
                   const std::vector<std::string>& rhs, Integer places) {
  MatrixTable m(n, n);
  std::vector<double> b(n + 1, 0.0);
  for (int k = 1; k <= n; ++k)
    if (!rhs[k].empty()) b[k] = Chk(Val(rhs[k]));
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      // Tested before the empty-cell check below, so a diagonal cell that reads as 0 ends the run
      // with its row number, before the inversion starts.
      if (j == i && Val(coef[i][i]) == 0) {
        LgsResult r;
        r.outcome = LgsOutcome::ZeroDiagonal;
        r.row = i;
        return r;
      }
      if (!coef[i][j].empty()) m(i, j) = Chk(Val(coef[i][j]));
    }
  }
  const Inversion inv = InvertCrout(m, false);
  LgsResult r;
  switch (inv.outcome) {
    case InversionOutcome::Inverted: break;
    case InversionOutcome::Singular:
      // Both outcomes show the same text; the split only tells a zero pivot in the last step from
      // an earlier one.
      r.outcome = inv.zeroPivot < n ? LgsOutcome::ZeroPivot : LgsOutcome::ZeroLastPivot;
      return r;
    case InversionOutcome::CheckFailed: return Unconfirmed();
    default: return r;
  }
  std::vector<double> x(n + 1, 0.0);
  for (int i = 1; i <= n; ++i) {
    const double* ai = inv.inverse.row(i);
    double s = 0;
    for (int k = 1; k <= n; ++k) s = Chk(s + Chk(ai[k] * b[k]));
    x[i] = s;
  }
  Output(r, n, x, places);
  // Here solution holds the rounded values and solutionRaw the full ones. The solvers for two and
  // three unknowns put the unrounded values into solution instead.
  r.solution = r.shown;
  r.solutionRaw = x;
  return r;
}

}  // namespace

// coef and rhs are read from index 1 to n. A failure gives a fresh LgsResult, so nothing computed
// before it gets out.
LgsResult SolveEquationSystem(Integer n, const std::vector<std::vector<std::string>>& coef,
                              const std::vector<std::string>& rhs, Integer places) {
  try {
    if (n == 2 || n == 3) {
      std::vector<std::vector<double>> a(n + 1, std::vector<double>(n + 1, 0.0));
      std::vector<double> b(n + 1, 0.0);
      for (int i = 1; i <= n; ++i) {
        b[i] = Chk(Val(rhs[i]));
        for (int j = 1; j <= n; ++j) a[i][j] = Chk(Val(coef[i][j]));
      }
      LgsResult r = n == 2 ? SolveTwo(a, b, places) : SolveThree(a, b, places);
      // Set for two and three unknowns to zeros of the right size; only SolveAny stores values
      // here.
      r.solutionRaw.assign(n + 1, 0.0);
      return r;
    }
    // Stops a size of 0 or less before any table is made.
    if (n < 1) throw Invalid{};
    return SolveAny(n, coef, rhs, places);
  } catch (const Invalid&) {
    return LgsResult{};
  } catch (const VbError&) {
    return LgsResult{};
  }
}

// A solved system gives an empty text. ErrorPath leaves the switch for the fixed error text at the
// end.
std::string LgsOutcomeMessage(Program& program, const LgsResult& result) {
  auto msg = [&](int k) { return program.txt(Tbl::gTxtLGSMsg, k); };
  switch (result.outcome) {
    case LgsOutcome::Solved: return "";
    case LgsOutcome::Classified: return msg(result.entry);
    case LgsOutcome::ZeroDiagonal:
      // The row is written twice because the cell named lies on the diagonal.
      return msg(19) + " (" + Str(result.row) + ";" + Str(result.row) + ") " + msg(20) + msg(21);
    case LgsOutcome::ZeroPivot: return msg(22) + Space(5) + "(eNr001-09)";
    case LgsOutcome::ZeroLastPivot: return msg(22) + Space(5) + "(eNi002-09)";
    case LgsOutcome::NotConfirmed: return msg(22);
    case LgsOutcome::ErrorPath: break;
  }
  return " errLGS-LGL462009V4";
}

}  // namespace kv
