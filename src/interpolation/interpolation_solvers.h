// Linear solvers of the interpolation window. The dense solver keeps the
// operation order of the window's Crout factorization with explicit inverses,
// since the 15-digit coefficient texts depend on it; the tridiagonal solver
// serves natural splines too large for the dense one.
#pragma once

#include <vector>

namespace kv::interpolation {

// Row-major square matrix.
struct Matrix {
  int n = 0;
  std::vector<double> a;
  explicit Matrix(int size = 0) : n(size), a(static_cast<std::size_t>(size) * size, 0.0) {}
  double& operator()(int r, int c) { return a[static_cast<std::size_t>(r) * n + c]; }
  double operator()(int r, int c) const { return a[static_cast<std::size_t>(r) * n + c]; }
};

enum class SolveStatus {
  kOk,
  kZeroFirstPivot,  // shown with a message by the spline solver only
  kZeroPivot,       // a zero pivot while forming row i of the upper factor: message
  kFailed,          // zero pivot at inversion or a non-finite value: no message
};

struct SolveResult {
  SolveStatus status = SolveStatus::kFailed;
  std::vector<double> x;  // unknowns 0 .. n-1
};

// Crout A = L U without row exchange (L carries the pivots, U a unit
// diagonal), then x = U^-1 L^-1 b through both explicit inverses. With
// replaceZeroDiagonal every zero diagonal element of `a` is first set to
// 1E-20 (in `a` itself, as the caller's matrix keeps it).
SolveResult CroutSolve(Matrix& a, const std::vector<double>& b, bool replaceZeroDiagonal);

// Thomas algorithm: sub[i] x[i-1] + diag[i] x[i] + sup[i] x[i+1] = rhs[i].
// Fails on a zero pivot or a non-finite value.
SolveResult TridiagonalSolve(const std::vector<double>& sub, const std::vector<double>& diag,
                             const std::vector<double>& sup, const std::vector<double>& rhs);

}  // namespace kv::interpolation
