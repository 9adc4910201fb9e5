#include "matrix/matrix_kernels.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/evaluators/evaluator_engine.h"
#include "platform/runtime/vb.h"

namespace kv {

namespace {

constexpr double kTermLimit = 1.01e300;

bool AllFinite(const MatrixTable& t) {
  for (long r = 1; r <= t.rows(); ++r) {
    const double* row = t.row(r);
    for (long c = 1; c <= t.cols(); ++c)
      if (!std::isfinite(row[c])) return false;
  }
  return true;
}

double LargestMagnitude(const MatrixTable& t) {
  double m = 0;
  for (long r = 1; r <= t.rows(); ++r) {
    const double* row = t.row(r);
    for (long c = 1; c <= t.cols(); ++c) m = std::max(m, std::fabs(row[c]));
  }
  return m;
}

// Four lanes of doubles; each lane does exactly the scalar operations, so
// the results do not depend on the width (no contraction, no reordering).
using Lanes = double __attribute__((vector_size(32)));

// s[c] += x * b[c] (then times f unless f is 1, which changes nothing) for
// c = from..to, every output its own sum.
void AddScaledRow(double* s, const double* b, double x, double f, long from, long to) {
  long c = from;
  const Lanes xv = {x, x, x, x};
  Lanes bv, sv;
  if (f == 1) {
    for (; c + 3 <= to; c += 4) {
      std::memcpy(&bv, b + c, sizeof bv);
      std::memcpy(&sv, s + c, sizeof sv);
      sv += xv * bv;
      std::memcpy(s + c, &sv, sizeof sv);
    }
    for (; c <= to; ++c) s[c] += x * b[c];
    return;
  }
  const Lanes fv = {f, f, f, f};
  for (; c + 3 <= to; c += 4) {
    std::memcpy(&bv, b + c, sizeof bv);
    std::memcpy(&sv, s + c, sizeof sv);
    sv += xv * bv * fv;
    std::memcpy(s + c, &sv, sizeof sv);
  }
  for (; c <= to; ++c) s[c] += x * b[c] * f;
}

}  // namespace

double ThroughNumberText(double x) {
  if (!std::isfinite(x)) return x;
  try {
    return eval::WriteBackValue(x);
  } catch (const VbError&) {
    // The text of a value at the very top of the range no longer reads as a
    // number: what passes on is an overflow, caught by the finite checks.
    return x < 0 ? -HUGE_VAL : HUGE_VAL;
  }
}

// Each loop below accumulates several outputs side by side (p outer, the
// output index inner) so that it vectorizes; every single sum still adds its
// terms in ascending order of p, exactly as the textbook loops do.
Inversion InvertCrout(const MatrixTable& a, bool refuseHugeTerms) {
  const long n = a.rows();
  Inversion out;
  if (n < 1 || a(1, 1) == 0) {
    out.outcome = n < 1 ? InversionOutcome::NotFinite : InversionOutcome::LeadingZero;
    return out;
  }
  MatrixTable L(n, n), U(n, n);
  std::vector<double> acc(static_cast<std::size_t>(n + 1));
  for (long r = 1; r <= n; ++r) {
    std::fill(acc.begin(), acc.end(), 0.0);
    const double* ar = a.row(r);
    double* lr = L.row(r);
    // L(r,c), c <= r, needs the sum over p < c; U(r,c), c > r, over p < r.
    for (long p = 1; p < r; ++p) {
      lr[p] = p == 1 ? ar[1] : ar[p] - acc[static_cast<std::size_t>(p)];
      AddScaledRow(acc.data(), U.row(p), lr[p], 1, p + 1, n);
    }
    lr[r] = r == 1 ? ar[1] : ar[r] - acc[static_cast<std::size_t>(r)];
    double* ur = U.row(r);
    if (r == 1) {
      for (long c = 2; c <= n; ++c) ur[c] = ar[c] / lr[1];
    } else if (lr[r] != 0) {
      for (long c = r + 1; c <= n; ++c) ur[c] = (ar[c] - acc[static_cast<std::size_t>(c)]) / lr[r];
    }
    ur[r] = 1;
  }
  if (!AllFinite(L) || !AllFinite(U)) return out;

  MatrixTable Linv(n, n), Uinv(n, n);
  for (long r = 1; r <= n; ++r) {
    if (L(r, r) == 0) {
      out.outcome = InversionOutcome::Singular;
      out.zeroPivot = r;
      return out;
    }
    Linv(r, r) = 1 / L(r, r);
  }
  for (long r = 2; r <= n; ++r) {
    std::fill(acc.begin(), acc.end(), 0.0);
    const double* lr = L.row(r);
    double* s = acc.data();
    for (long p = 1; p < r; ++p) AddScaledRow(s, Linv.row(p), lr[p], 1, 1, p);
    const double q = -(1 / lr[r]);
    double* lir = Linv.row(r);
    for (long c = 1; c < r; ++c) lir[c] = q * s[c];
  }
  for (long r = 1; r <= n; ++r) {
    std::fill(acc.begin(), acc.end(), 0.0);
    double* uir = Uinv.row(r);
    uir[r] = 1;
    double* s = acc.data();
    for (long p = r; p < n; ++p) {
      if (p > r) uir[p] = -s[p];
      AddScaledRow(s, U.row(p), uir[p], 1, p + 1, n);
    }
    if (n > r) uir[n] = -s[n];
  }
  if (!AllFinite(Linv) || !AllFinite(Uinv)) return out;

  // A product term Uinv(p,c).Linv(r,p) of 1.01e300 or more is refused. When
  // the two largest magnitudes multiply to less, no term can reach it
  // (rounding is monotonic), and the term-by-term search is skipped.
  if (refuseHugeTerms && LargestMagnitude(Uinv) * LargestMagnitude(Linv) >= kTermLimit) {
    for (long r = 1; r <= n; ++r)
      for (long c = 1; c <= n; ++c)
        for (long p = 1; p <= c; ++p)
          if (std::fabs(Uinv(p, c) * Linv(r, p)) >= kTermLimit) {
            out.outcome = InversionOutcome::TooLarge;
            return out;
          }
  }

  // Uinv is upper and Linv lower triangular: the terms with p below r or c
  // are exact zeros and leave every sum unchanged.
  out.inverse = MatrixTable(n, n);
  for (long r = 1; r <= n; ++r) {
    std::fill(acc.begin(), acc.end(), 0.0);
    const double* uir = Uinv.row(r);
    double* s = acc.data();
    for (long p = r; p <= n; ++p) AddScaledRow(s, Linv.row(p), uir[p], 1, 1, p);
    double* x = out.inverse.row(r);
    for (long c = 1; c <= n; ++c) x[c] = s[c];
  }
  if (!AllFinite(out.inverse)) {
    out.outcome = InversionOutcome::NotFinite;
    return out;
  }
  if (!ConfirmsInverse(a, out.inverse)) {
    out.outcome = InversionOutcome::CheckFailed;
    return out;
  }
  out.outcome = InversionOutcome::Inverted;
  return out;
}

bool ConfirmsInverse(const MatrixTable& a, const MatrixTable& x) {
  const long n = a.rows();
  MatrixTable product;
  if (n < 1 || x.rows() != n || !ScaledProduct(a, 1, x, 1, product)) return false;
  // Bounds of sum |a(i,p).x(p,j)| by rows of A and columns of X: the smaller
  // of (sum of |a(i,.)|).(largest |x(.,j)|) and (largest |a(i,.)|).(sum of
  // |x(.,j)|).
  std::vector<double> rowSum(static_cast<std::size_t>(n + 1)), rowMax(rowSum), colSum(rowSum), colMax(rowSum);
  for (long i = 1; i <= n; ++i) {
    const double* ar = a.row(i);
    const double* xr = x.row(i);
    for (long p = 1; p <= n; ++p) {
      const auto k = static_cast<std::size_t>(p);
      rowSum[static_cast<std::size_t>(i)] += std::fabs(ar[p]);
      rowMax[static_cast<std::size_t>(i)] = std::max(rowMax[static_cast<std::size_t>(i)], std::fabs(ar[p]));
      colSum[k] += std::fabs(xr[p]);
      colMax[k] = std::max(colMax[k], std::fabs(xr[p]));
    }
  }
  // A sum of n rounded products errs by at most n.u times the sum of their
  // magnitudes (u = 2^-53); twice that, and a few more terms, cover the
  // rounding of the bounds and of the deviations' own sum.
  const double widen = static_cast<double>(n + 4) * std::ldexp(1.0, -52);
  for (long i = 1; i <= n; ++i) {
    const double* pr = product.row(i);
    const double ra = rowSum[static_cast<std::size_t>(i)], ma = rowMax[static_cast<std::size_t>(i)];
    double deviation = 0;
    for (long j = 1; j <= n; ++j) {
      const auto k = static_cast<std::size_t>(j);
      const double terms = std::min(ra * colMax[k], ma * colSum[k]);
      deviation += std::fabs(pr[j] - (i == j ? 1.0 : 0.0)) + widen * terms;
    }
    if (!(deviation <= 0.05)) return false;
  }
  return true;
}

bool TransposeScaled(const MatrixTable& a, double f, MatrixTable& r) {
  r = MatrixTable(a.cols(), a.rows());
  for (long i = 1; i <= a.rows(); ++i)
    for (long j = 1; j <= a.cols(); ++j) {
      const double v = a(i, j) * f;
      if (!std::isfinite(v)) return false;
      r(j, i) = v;
    }
  return true;
}

namespace {

// Two lanes of doubles, one SSE register: a block of 4 rows by 4 columns of
// sums stays in registers while its terms run over the inner index.
using Pair = double __attribute__((vector_size(16)));

// Sums of rows ar[0..R-1] times columns c..c+3 of b into pr; each sum adds
// its terms (x.b, times f when kScale) in ascending order of the inner index.
template <int R, bool kScale>
void ProductBlock(const double* const* ar, const MatrixTable& b, long c, double f, double* const* pr) {
  Pair s[R][2] = {};
  const Pair fv = {f, f};
  for (long t = 1; t <= b.rows(); ++t) {
    Pair b0, b1;
    std::memcpy(&b0, b.row(t) + c, sizeof b0);
    std::memcpy(&b1, b.row(t) + c + 2, sizeof b1);
    for (int i = 0; i < R; ++i) {
      const Pair x = {ar[i][t], ar[i][t]};
      Pair t0 = x * b0, t1 = x * b1;
      if constexpr (kScale) {
        t0 *= fv;
        t1 *= fv;
      }
      s[i][0] += t0;
      s[i][1] += t1;
    }
  }
  for (int i = 0; i < R; ++i) {
    std::memcpy(pr[i] + c, &s[i][0], sizeof s[i][0]);
    std::memcpy(pr[i] + c + 2, &s[i][1], sizeof s[i][1]);
  }
}

template <bool kScale>
void Multiply(const MatrixTable& a, const MatrixTable& b, double f, MatrixTable& p) {
  const long n = a.rows(), m = b.cols();
  // Column blocks outside, so that a strip of b stays in the cache while
  // every row block passes over it.
  long c = 1;
  for (; c + 3 <= m; c += 4) {
    long r = 1;
    for (; r + 3 <= n; r += 4) {
      const double* ar[4] = {a.row(r), a.row(r + 1), a.row(r + 2), a.row(r + 3)};
      double* pr[4] = {p.row(r), p.row(r + 1), p.row(r + 2), p.row(r + 3)};
      ProductBlock<4, kScale>(ar, b, c, f, pr);
    }
    for (; r <= n; ++r) {
      const double* ar[1] = {a.row(r)};
      double* pr[1] = {p.row(r)};
      ProductBlock<1, kScale>(ar, b, c, f, pr);
    }
  }
  for (; c <= m; ++c)
    for (long r = 1; r <= n; ++r) {
      const double* ar = a.row(r);
      double s = 0;
      for (long t = 1; t <= b.rows(); ++t) s += kScale ? ar[t] * b(t, c) * f : ar[t] * b(t, c);
      p(r, c) = s;
    }
}

}  // namespace

bool ScaledProduct(const MatrixTable& a, double fa, const MatrixTable& b, double fb, MatrixTable& p) {
  p = MatrixTable(a.rows(), b.cols());
  // Every term of a(r,t) starts with a(r,t).fa: scale it once.
  MatrixTable scaled;
  if (fa != 1) {
    scaled = a;
    for (long r = 1; r <= a.rows(); ++r) {
      double* row = scaled.row(r);
      for (long t = 1; t <= a.cols(); ++t) row[t] *= fa;
    }
  }
  const MatrixTable& x = fa != 1 ? scaled : a;
  if (fb == 1) Multiply<false>(x, b, 1, p);
  else Multiply<true>(x, b, fb, p);
  return AllFinite(p);
}

bool ScaledSum(const MatrixTable& a, double fa, const MatrixTable& b, double fb, int sign, MatrixTable& s) {
  s = MatrixTable(a.rows(), a.cols());
  for (long r = 1; r <= a.rows(); ++r)
    for (long c = 1; c <= a.cols(); ++c)
      s(r, c) = sign > 0 ? a(r, c) * fa + fb * b(r, c) : a(r, c) * fa - fb * b(r, c);
  return AllFinite(s);
}

}  // namespace kv
