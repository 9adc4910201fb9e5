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
  CheckFailed,  // A.A^-1 is not confirmed as the identity (ConfirmsInverse)
  NotFinite,    // an overflow or an undefined value on the way
};

struct Inversion {
  InversionOutcome outcome = InversionOutcome::NotFinite;
  long zeroPivot = 0;   // Singular: the first row whose pivot L(r,r) is 0
  MatrixTable inverse;  // n x n; filled from the product step on (also when the check fails)
};

// Inverts the n x n matrix a by the Crout factorization A = L.U (pivots on
// L's diagonal, no row exchange), A^-1 = U^-1.L^-1, then checks A.A^-1
// against the identity (ConfirmsInverse). Every sum runs over its index in
// ascending order.
// refuseHugeTerms off leaves out the TooLarge refusal (the equation system
// has none: there, only an overflow stops it).
Inversion InvertCrout(const MatrixTable& a, bool refuseHugeTerms = true);

// True when x passes for the inverse of the n x n matrix a: in every row of
// A.X - I the deviations add up to at most 0.05, each deviation widened by
// the largest rounding error its sum of n products can carry. A singular
// matrix whose rounding left tiny pivots gives an X of huge entries whose
// product with A may still come out as the identity (the diagonal, or even
// every entry): the widening refuses it, since those products are not exact
// to within 0.05. Passing proves the stored A invertible (the row-sum norm
// of A.X - I stays below 1) and X within 5 % of its inverse.
bool ConfirmsInverse(const MatrixTable& a, const MatrixTable& x);

// The value of a number's 15-digit text (Val(Str(x))), without the text.
double ThroughNumberText(double x);

// R = A^T . f. False when a product is not finite.
bool TransposeScaled(const MatrixTable& a, double f, MatrixTable& r);

// P = (A . fa)(B . fb) with every term a(i,p).fa.b(p,k).fb summed over p in
// ascending order. False when a sum is not finite (a non-finite term always
// leaves a non-finite sum).
bool ScaledProduct(const MatrixTable& a, double fa, const MatrixTable& b, double fb, MatrixTable& p);
// The same with the wide registers used or not (the first form asks the
// processor); both give the same bits.
bool ScaledProduct(const MatrixTable& a, double fa, const MatrixTable& b, double fb, MatrixTable& p,
                   bool wideRegisters);

// S = A.fa + B.fb (sign = 1) or A.fa - B.fb (sign = -1). False when not finite.
bool ScaledSum(const MatrixTable& a, double fa, const MatrixTable& b, double fb, int sign, MatrixTable& s);

}  // namespace kv
