// The computing cores of the matrix windows: pure functions on tables of
// values, so that the windows decide what passes through the number text and
// the benchmarks can time the arithmetic alone. Tables are 1-based: row and
// column 0 are unused, as in the windows' value tables.
#pragma once

#include <cstddef>
#include <vector>

namespace kv {

// A dense n x m table of doubles with 1-based indexes, stored row by row.
class MatrixTable {
 public:
  MatrixTable() = default;
  MatrixTable(long rows, long cols) : rows_(rows), cols_(cols), v_(static_cast<std::size_t>((rows + 1) * (cols + 1))) {}
  long rows() const { return rows_; }
  long cols() const { return cols_; }
  double& operator()(long r, long c) { return v_[static_cast<std::size_t>(r * (cols_ + 1) + c)]; }
  double operator()(long r, long c) const { return v_[static_cast<std::size_t>(r * (cols_ + 1) + c)]; }
  double* row(long r) { return &v_[static_cast<std::size_t>(r * (cols_ + 1))]; }
  const double* row(long r) const { return &v_[static_cast<std::size_t>(r * (cols_ + 1))]; }

 private:
  long rows_ = 0, cols_ = 0;
  std::vector<double> v_;
};

enum class InversionOutcome {
  Inverted,
  LeadingZero,  // A(1,1) = 0: the scheme exchanges no rows
  Singular,     // a later pivot is 0
  TooLarge,     // a product term of the inverse would reach 1.01e300
  CheckFailed,  // a diagonal value of A.A^-1 lies outside [0.95, 1.05]
  NotFinite,    // an overflow or an undefined value on the way
};

struct Inversion {
  InversionOutcome outcome = InversionOutcome::NotFinite;
  MatrixTable inverse;  // n x n; filled from the product step on (also when the check fails)
};

// Inverts the n x n matrix a by the Crout factorization A = L.U (pivots on
// L's diagonal, no row exchange), A^-1 = U^-1.L^-1, then checks the diagonal
// of A.A^-1. Every sum runs over its index in ascending order.
Inversion InvertCrout(const MatrixTable& a);

// The value of a number's 15-digit text (Val(Str(x))), without the text.
double ThroughNumberText(double x);

// R = A^T . f. False when a product is not finite.
bool TransposeScaled(const MatrixTable& a, double f, MatrixTable& r);

// P = (A . fa)(B . fb) with every term a(i,p).fa.b(p,k).fb summed over p in
// ascending order. False when a sum is not finite (a non-finite term always
// leaves a non-finite sum).
bool ScaledProduct(const MatrixTable& a, double fa, const MatrixTable& b, double fb, MatrixTable& p);

// S = A.fa + B.fb (sign = 1) or A.fa - B.fb (sign = -1). False when not finite.
bool ScaledSum(const MatrixTable& a, double fa, const MatrixTable& b, double fb, int sign, MatrixTable& s);

}  // namespace kv
