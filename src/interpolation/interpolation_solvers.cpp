/*
 * Solves linear systems in two ways, each handing back a status with the unknowns. CroutSolve
 * factors the dense matrix, inverts both factors, multiplies the inverses and applies the product
 * to the right side; TridiagonalSolve eliminates forward and substitutes back over four vectors.
 * Neither exchanges rows, so a zero pivot ends the solve. Both begin with a result marked kFailed
 * and set kOk as their last step.
 */
#include "interpolation/interpolation_solvers.h"

#include <cmath>

namespace kv::interpolation {

namespace {

bool AllFinite(const std::vector<double>& v) {
  for (double d : v)
    if (!std::isfinite(d)) return false;
  return true;
}

}  // namespace

SolveResult CroutSolve(Matrix& a, const std::vector<double>& b, bool replaceZeroDiagonal) {
  SolveResult result;
  const int n = a.n;
  // An empty system returns the default result, kFailed with no unknowns.
  if (n <= 0) return result;
  if (replaceZeroDiagonal)
    for (int i = 0; i < n; ++i)
      if (a(i, i) == 0.0) a(i, i) = 1e-20;

  Matrix l(n), u(n);
  if (a(0, 0) == 0.0) {
    result.status = SolveStatus::kZeroFirstPivot;
    return result;
  }
  for (int k = 0; k < n; ++k) l(k, 0) = a(k, 0);
  for (int j = 1; j < n; ++j) u(0, j) = a(0, j) / l(0, 0);
  for (int i = 1; i < n; ++i) {
    // Within row i the columns up to i fill L first, so the pivot l(i, i) is ready when the
    // columns beyond it divide by it.
    for (int j = 1; j < n; ++j) {
      if (j <= i) {
        double sum = 0.0;
        for (int k = 0; k < j; ++k) sum += u(k, j) * l(i, k);
        l(i, j) = a(i, j) - sum;
      } else {
        double sum = 0.0;
        for (int k = 0; k < i; ++k) sum += u(k, j) * l(i, k);
        if (l(i, i) == 0.0) {
          result.status = SolveStatus::kZeroPivot;
          return result;
        }
        u(i, j) = (a(i, j) - sum) / l(i, i);
      }
    }
  }
  for (int i = 0; i < n; ++i) u(i, i) = 1.0;

  // Inverse of L, lower triangular.
  Matrix li(n);
  for (int i = 0; i < n; ++i) {
    // The last pivot divides nothing in the factorization, so only this test catches it: rows (1,
    // 2) and (2, 4) give l(1, 1) = 4 - 2 * 2 = 0 and end as kFailed.
    if (l(i, i) == 0.0) return result;
    li(i, i) = 1.0 / l(i, i);
  }
  for (int i = 1; i < n; ++i)
    for (int j = 0; j < i; ++j) {
      double sum = 0.0;
      for (int k = j; k < i; ++k) sum += li(k, j) * l(i, k);
      li(i, j) = -(1.0 / l(i, i)) * sum;
    }
  // Inverse of U, upper triangular with unit diagonal.
  Matrix ui(n);
  for (int i = 0; i < n; ++i) {
    ui(i, i) = 1.0;
    for (int j = i + 1; j < n; ++j) {
      double sum = 0.0;
      for (int k = i; k < j; ++k) sum += ui(i, k) * u(k, j);
      ui(i, j) = -sum;
    }
  }
  // A^-1 = U^-1 L^-1, then x = A^-1 b; every sum over the full range in rising k.
  Matrix ai(n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      double sum = 0.0;
      for (int k = 0; k < n; ++k) sum += ui(i, k) * li(k, j);
      ai(i, j) = sum;
    }
  result.x.assign(n, 0.0);
  for (int i = 0; i < n; ++i) {
    double sum = 0.0;
    for (int k = 0; k < n; ++k) sum += ai(i, k) * b[k];
    result.x[i] = sum;
  }
  if (!AllFinite(ai.a) || !AllFinite(result.x)) {
    result.x.clear();
    return result;
  }
  result.status = SolveStatus::kOk;
  return result;
}

SolveResult TridiagonalSolve(const std::vector<double>& sub, const std::vector<double>& diag,
                             const std::vector<double>& sup, const std::vector<double>& rhs) {
  SolveResult result;
  const std::size_t n = diag.size();
  if (n == 0) return result;
  std::vector<double> c(n, 0.0), d(n, 0.0);
  if (diag[0] == 0.0) return result;
  c[0] = sup[0] / diag[0];
  d[0] = rhs[0] / diag[0];
  for (std::size_t i = 1; i < n; ++i) {
    // Row i - 1 is already scaled to a unit diagonal, so subtracting sub[i] times it removes x[i -
    // 1]; sub[0] is never read.
    const double pivot = diag[i] - sub[i] * c[i - 1];
    if (pivot == 0.0) return result;
    c[i] = i + 1 < n ? sup[i] / pivot : 0.0;
    d[i] = (rhs[i] - sub[i] * d[i - 1]) / pivot;
  }
  result.x.assign(n, 0.0);
  result.x[n - 1] = d[n - 1];
  // The test decrements i before the body runs, so the first pass has i = n - 2, and n = 1 runs
  // none.
  for (std::size_t i = n - 1; i-- > 0;) result.x[i] = d[i] - c[i] * result.x[i + 1];
  if (!AllFinite(result.x)) {
    result.x.clear();
    return result;
  }
  result.status = SolveStatus::kOk;
  return result;
}

}  // namespace kv::interpolation
