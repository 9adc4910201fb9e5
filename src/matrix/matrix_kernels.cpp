#include "matrix/matrix_kernels.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>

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

namespace {

// Two lanes of doubles, one SSE register: a block of 4 rows by 4 columns of
// sums stays in registers while its terms run over the inner index.
using Pair = double __attribute__((vector_size(16)));

// The working tables of the inversion: 0-based, n rounded up to a multiple
// of 4 so that every block is whole. The rows and columns added hold the
// identity; they meet the matrix's own elements only as exact zeros, and a
// sum that starts at +0 stays what it is when zeros are added to it (it can
// never be -0), so every element keeps the value of the textbook loops.
struct Square {
  long size = 0;
  // Not cleared: each user writes every element it reads.
  std::unique_ptr<double[]> v;
  explicit Square(long n) : size(n), v(new double[static_cast<std::size_t>(n * n)]) {}
  double* row(long r) { return &v[static_cast<std::size_t>(r * size)]; }
  const double* row(long r) const { return &v[static_cast<std::size_t>(r * size)]; }
  double& at(long r, long c) { return v[static_cast<std::size_t>(r * size + c)]; }
  double at(long r, long c) const { return v[static_cast<std::size_t>(r * size + c)]; }
};

// Four columns of a table, row after row, packed next to each other so that
// a block's terms read them from one short stretch of memory.
struct Strip {
  std::vector<double> v;
  explicit Strip(long n) : v(static_cast<std::size_t>(4 * n)) {}
  void Take(const Square& t, long c0, long from, long to) {
    for (long p = from; p < to; ++p) std::memcpy(&v[static_cast<std::size_t>(4 * p)], t.row(p) + c0, 4 * sizeof(double));
  }
  // Row p from the `count` values at src, the rest of its 4 places 0.
  void TakeRow(long p, const double* src, long count) {
    double* d = &v[static_cast<std::size_t>(4 * p)];
    for (long j = 0; j < 4; ++j) d[j] = j < count ? src[j] : 0.0;
  }
  const double* at(long p) const { return &v[static_cast<std::size_t>(4 * p)]; }
};

// s[i][j] += l[i][p].strip(p, j) for p = from..to-1: every sum adds its terms
// in ascending order of p, unfused.
struct Sums {
  Pair s[4][2] = {};
  void Add(const double* const l[4], const Strip& strip, long from, long to) {
    Pair s00 = s[0][0], s01 = s[0][1], s10 = s[1][0], s11 = s[1][1];
    Pair s20 = s[2][0], s21 = s[2][1], s30 = s[3][0], s31 = s[3][1];
    const double *l0 = l[0], *l1 = l[1], *l2 = l[2], *l3 = l[3];
    for (long p = from; p < to; ++p) {
      Pair b0, b1;
      std::memcpy(&b0, strip.at(p), sizeof b0);
      std::memcpy(&b1, strip.at(p) + 2, sizeof b1);
      const Pair x0 = {l0[p], l0[p]}, x1 = {l1[p], l1[p]}, x2 = {l2[p], l2[p]}, x3 = {l3[p], l3[p]};
      s00 += x0 * b0;
      s01 += x0 * b1;
      s10 += x1 * b0;
      s11 += x1 * b1;
      s20 += x2 * b0;
      s21 += x2 * b1;
      s30 += x3 * b0;
      s31 += x3 * b1;
    }
    s[0][0] = s00, s[0][1] = s01, s[1][0] = s10, s[1][1] = s11;
    s[2][0] = s20, s[2][1] = s21, s[3][0] = s30, s[3][1] = s31;
  }
  double& operator()(int i, int j) { return reinterpret_cast<double*>(&s[i][0])[j]; }
};

void Rows4(const Square& t, long r0, const double* out[4]) {
  for (int i = 0; i < 4; ++i) out[i] = t.row(r0 + i);
}

bool AllFinite(const Square& t, long n) {
  for (long r = 0; r < n; ++r) {
    const double* row = t.row(r);
    for (long c = 0; c < n; ++c)
      if (!std::isfinite(row[c])) return false;
  }
  return true;
}

// The matrix as the scheme reads it, 0-based, with the identity in the
// rows and columns added.
struct Padded {
  const MatrixTable& a;
  double operator()(long r, long c) const {
    const long n = a.rows();
    return r < n && c < n ? a(r + 1, c + 1) : (r == c ? 1.0 : 0.0);
  }
};

// A = L.U: for every element the sum s of L(r,p).U(p,c) over p below
// min(r, c); L(r,c) = A(r,c) - s on and below the diagonal, U(r,c) =
// (A(r,c) - s) / L(r,r) above it (0 where the pivot is 0). Both in one table
// LU: U's diagonal of 1 is never read. Column blocks of 4 from the left, each
// from the top row down.
void Factor(const Padded& a, Square& LU) {
  const long n = LU.size;
  Strip strip(n);
  const double* l[4];
  for (long c0 = 0; c0 < n; c0 += 4) {
    for (long r0 = 0; r0 < n; r0 += 4) {
      Sums s;
      Rows4(LU, r0, l);
      s.Add(l, strip, 0, std::min(r0, c0));
      if (r0 < c0) {
        for (int i = 0; i < 4; ++i) {
          const long r = r0 + i;
          const double pivot = LU.at(r, r);
          for (int j = 0; j < 4; ++j) {
            double& x = s(i, j);
            for (long p = r0; p < r; ++p) x += LU.at(r, p) * LU.at(p, c0 + j);
            LU.at(r, c0 + j) = pivot != 0 ? (a(r, c0 + j) - x) / pivot : 0.0;
          }
        }
        strip.Take(LU, c0, r0, r0 + 4);
      } else if (r0 == c0) {
        // The diagonal block in the scheme's own order: column k of L, then
        // row k of U.
        for (int k = 0; k < 4; ++k) {
          const long j = c0 + k;
          for (int i = k; i < 4; ++i) {
            const long r = r0 + i;
            double& x = s(i, k);
            for (long p = c0; p < j; ++p) x += LU.at(r, p) * LU.at(p, j);
            LU.at(r, j) = a(r, j) - x;
          }
          const double pivot = LU.at(j, j);
          for (int m = k + 1; m < 4; ++m) {
            double& x = s(k, m);
            for (long p = c0; p < j; ++p) x += LU.at(j, p) * LU.at(p, c0 + m);
            LU.at(j, c0 + m) = pivot != 0 ? (a(j, c0 + m) - x) / pivot : 0.0;
          }
        }
      } else {
        for (int k = 0; k < 4; ++k) {
          const long j = c0 + k;
          for (int i = 0; i < 4; ++i) {
            const long r = r0 + i;
            double& x = s(i, k);
            for (long p = c0; p < j; ++p) x += LU.at(r, p) * LU.at(p, j);
            LU.at(r, j) = a(r, j) - x;
          }
        }
      }
    }
  }
}

// Linv(r,r) = 1/L(r,r); below it Linv(r,c) = -(1/L(r,r)) times the sum of
// L(r,p).Linv(p,c) over p = c..r-1. The pivots are not 0.
void InvertLower(const Square& L, Square& Li) {  // L: the lower part of LU
  const long n = L.size;
  for (long r = 0; r + 1 < n; ++r) std::fill(Li.row(r) + r + 1, Li.row(r) + n, 0.0);
  Strip strip(n);
  const double* l[4];
  for (long c0 = 0; c0 < n; c0 += 4) {
    for (long r0 = c0; r0 < n; r0 += 4) {
      Sums s;
      Rows4(L, r0, l);
      // From c0 on: the terms above a column's diagonal are zeros.
      s.Add(l, strip, c0, r0);
      for (int i = 0; i < 4; ++i) {
        const long r = r0 + i;
        const double q = -(1 / L.at(r, r));
        for (int j = 0; j < 4; ++j) {
          const long c = c0 + j;
          if (c > r) continue;
          if (c == r) {
            Li.at(r, r) = 1 / L.at(r, r);
            continue;
          }
          double& x = s(i, j);
          for (long p = r0; p < r; ++p) x += L.at(r, p) * Li.at(p, c);
          Li.at(r, c) = q * x;
        }
      }
      strip.Take(Li, c0, r0, r0 + 4);
    }
  }
}

// Uinv(r,r) = 1; right of it Uinv(r,c) = -(sum of Uinv(r,p).U(p,c) over
// p = r..c-1).
void InvertUpper(const Square& U, Square& Ui) {  // U: the upper part of LU
  const long n = U.size;
  for (long r = 1; r < n; ++r) std::fill(Ui.row(r), Ui.row(r) + r, 0.0);
  Strip strip(n);
  const double* l[4];
  for (long c0 = 0; c0 < n; c0 += 4) {
    strip.Take(U, c0, 0, c0 + 4);
    for (long r0 = 0; r0 <= c0; r0 += 4) {
      Sums s;
      Rows4(Ui, r0, l);
      // From r0 on: the terms left of a row's diagonal are zeros.
      s.Add(l, strip, r0, c0);
      for (int k = 0; k < 4; ++k) {
        const long c = c0 + k;
        for (int i = 0; i < 4; ++i) {
          const long r = r0 + i;
          if (r > c) continue;
          if (r == c) {
            Ui.at(r, r) = 1;
            continue;
          }
          double& x = s(i, k);
          for (long p = c0; p < c; ++p) x += Ui.at(r, p) * U.at(p, c);
          Ui.at(r, c) = -x;
        }
      }
    }
  }
}

// X = Uinv.Linv into the n x n table x; the terms below max(r, c) are zeros.
void MultiplyInverses(const Square& Ui, const Square& Li, MatrixTable& x) {
  const long size = Ui.size, n = x.rows();
  Strip strip(size);
  const double* l[4];
  for (long c0 = 0; c0 < n; c0 += 4) {
    strip.Take(Li, c0, c0, size);
    for (long r0 = 0; r0 < n; r0 += 4) {
      Sums s;
      Rows4(Ui, r0, l);
      s.Add(l, strip, std::max(r0, c0), size);
      for (int i = 0; i < 4 && r0 + i < n; ++i) {
        double* row = x.row(r0 + i + 1) + 1;
        for (int j = 0; j < 4 && c0 + j < n; ++j) row[c0 + j] = s(i, j);
      }
    }
  }
}

}  // namespace

Inversion InvertCrout(const MatrixTable& a, bool refuseHugeTerms) {
  const long n = a.rows();
  Inversion out;
  if (n < 1 || a(1, 1) == 0) {
    out.outcome = n < 1 ? InversionOutcome::NotFinite : InversionOutcome::LeadingZero;
    return out;
  }
  const long size = (n + 3) / 4 * 4;
  Square LU(size);
  Factor(Padded{a}, LU);
  if (!AllFinite(LU, n)) return out;
  for (long r = 0; r < n; ++r)
    if (LU.at(r, r) == 0) {
      out.outcome = InversionOutcome::Singular;
      out.zeroPivot = r + 1;
      return out;
    }
  Square Li(size), Ui(size);
  InvertLower(LU, Li);
  InvertUpper(LU, Ui);
  if (!AllFinite(Li, n) || !AllFinite(Ui, n)) return out;

  // A product term Uinv(p,c).Linv(r,p), p <= c, of 1.01e300 or more is
  // refused. Rounding is monotonic: for each p the largest such term is the
  // product of the largest |Uinv(p,c)|, c >= p, and the largest |Linv(r,p)|.
  if (refuseHugeTerms) {
    std::vector<double> columnMax(static_cast<std::size_t>(n));
    for (long r = 0; r < n; ++r)
      for (long p = 0; p <= r; ++p)
        columnMax[static_cast<std::size_t>(p)] = std::max(columnMax[static_cast<std::size_t>(p)], std::fabs(Li.at(r, p)));
    for (long p = 0; p < n; ++p) {
      double rowMax = 0;
      for (long c = p; c < n; ++c) rowMax = std::max(rowMax, std::fabs(Ui.at(p, c)));
      if (rowMax * columnMax[static_cast<std::size_t>(p)] >= kTermLimit) {
        out.outcome = InversionOutcome::TooLarge;
        return out;
      }
    }
  }

  out.inverse = MatrixTable(n, n);
  MultiplyInverses(Ui, Li, out.inverse);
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
  if (n < 1 || x.rows() != n || x.cols() != n) return false;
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
  // The product A.X in blocks of 4 x 4, each deviation added to its row's
  // as soon as its block is done; rows past n read a row of zeros.
  std::vector<double> deviation(static_cast<std::size_t>(n + 4)), zeros(static_cast<std::size_t>(n + 1));
  Strip strip(n + 1);
  const double* l[4];
  for (long c0 = 1; c0 <= n; c0 += 4) {
    const long width = std::min(4L, n + 1 - c0);
    for (long p = 1; p <= n; ++p) strip.TakeRow(p, x.row(p) + c0, width);
    for (long r0 = 1; r0 <= n; r0 += 4) {
      for (int i = 0; i < 4; ++i) l[i] = r0 + i <= n ? a.row(r0 + i) : zeros.data();
      Sums s;
      s.Add(l, strip, 1, n + 1);
      for (int i = 0; i < 4 && r0 + i <= n; ++i) {
        const long r = r0 + i;
        const double ra = rowSum[static_cast<std::size_t>(r)], ma = rowMax[static_cast<std::size_t>(r)];
        double& d = deviation[static_cast<std::size_t>(r)];
        for (int j = 0; j < width; ++j) {
          const auto k = static_cast<std::size_t>(c0 + j);
          const double terms = std::min(ra * colMax[k], ma * colSum[k]);
          d += std::fabs(s(i, j) - (r == c0 + j ? 1.0 : 0.0)) + widen * terms;
        }
      }
    }
  }
  for (long r = 1; r <= n; ++r)
    if (!(deviation[static_cast<std::size_t>(r)] <= 0.05)) return false;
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

// Sums of rows ar[0..R-1] times four columns of b, packed in strip (row t
// of the stretch at strip + 4.(t - from)), for the inner indices from..to-1,
// added to the partial sums in pr[i][c..c+3] (when `resume`, else from 0):
// each sum adds its terms (x.b, times f when kScale) in ascending order of
// the inner index, a stretch after the other.
template <int R, bool kScale>
void ProductBlock(const double* const* ar, const double* strip, long from, long to, double f, bool resume,
                  double* const* pr, long c) {
  Pair s[R][2] = {};
  if (resume)
    for (int i = 0; i < R; ++i) {
      std::memcpy(&s[i][0], pr[i] + c, sizeof s[i][0]);
      std::memcpy(&s[i][1], pr[i] + c + 2, sizeof s[i][1]);
    }
  const Pair fv = {f, f};
  for (long t = from; t < to; ++t, strip += 4) {
    Pair b0, b1;
    std::memcpy(&b0, strip, sizeof b0);
    std::memcpy(&b1, strip + 2, sizeof b1);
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

// Eight rows by four columns with four lanes a register, where the processor
// has them: one register a row, eight sums in flight. Each lane does what a
// lane of ProductBlock does (x.b, then times f), so every sum is the same.
using Quad = double __attribute__((vector_size(32)));

template <bool kScale>
__attribute__((target("avx"))) void WideProductBlock(const double* const* ar, const double* strip, long from,
                                                     long to, double f, bool resume, double* const* pr, long c) {
  constexpr int R = 8;
  Quad s[R] = {};
  if (resume)
    for (int i = 0; i < R; ++i) std::memcpy(&s[i], pr[i] + c, sizeof s[i]);
  const Quad fv = {f, f, f, f};
  for (long t = from; t < to; ++t, strip += 4) {
    Quad b;
    std::memcpy(&b, strip, sizeof b);
    // Unrolled, so that the sums stay in registers.
#pragma GCC unroll 8
    for (int i = 0; i < R; ++i) {
      const double v = ar[i][t];
      const Quad x = {v, v, v, v};
      Quad term = x * b;
      if constexpr (kScale) term *= fv;
      s[i] += term;
    }
  }
  for (int i = 0; i < R; ++i) std::memcpy(pr[i] + c, &s[i], sizeof s[i]);
}

template <bool kScale>
void Multiply(const MatrixTable& a, const MatrixTable& b, double f, MatrixTable& p, bool wide) {
  const long n = a.rows(), m = b.cols(), inner = b.rows();
  // Blocks for the caches: the inner index in stretches; for a stretch, the
  // columns of b packed four by four, each strip next to its neighbours;
  // then a band of rows passes over every strip, so that the band's
  // stretches stay in the second cache and a strip in the first. A sum goes
  // through memory between stretches, which leaves its value as it is.
  constexpr long kStretch = 256, kBand = 64;
  const long strips = m / 4;
  std::vector<double> panel(static_cast<std::size_t>(4 * std::min(inner, kStretch) * strips));
  for (long from = 1; from <= inner; from += kStretch) {
    const long to = std::min(inner + 1, from + kStretch), length = to - from;
    const bool resume = from > 1;
    for (long k = 0; k < strips; ++k)
      for (long t = from; t < to; ++t)
        std::memcpy(&panel[static_cast<std::size_t>(4 * (k * length + t - from))], b.row(t) + 4 * k + 1,
                    4 * sizeof(double));
    for (long band = 1; band <= n; band += kBand) {
      const long last = std::min(n, band + kBand - 1);
      for (long k = 0; k < strips; ++k) {
        const double* strip = &panel[static_cast<std::size_t>(4 * k * length)];
        const long c = 4 * k + 1;
        long r = band;
        if (wide)
          for (; r + 7 <= last; r += 8) {
            const double* ar[8];
            double* pr[8];
            for (int i = 0; i < 8; ++i) {
              ar[i] = a.row(r + i);
              pr[i] = p.row(r + i);
            }
            WideProductBlock<kScale>(ar, strip, from, to, f, resume, pr, c);
          }
        for (; r + 3 <= last; r += 4) {
          const double* ar[4] = {a.row(r), a.row(r + 1), a.row(r + 2), a.row(r + 3)};
          double* pr[4] = {p.row(r), p.row(r + 1), p.row(r + 2), p.row(r + 3)};
          ProductBlock<4, kScale>(ar, strip, from, to, f, resume, pr, c);
        }
        for (; r <= last; ++r) {
          const double* ar[1] = {a.row(r)};
          double* pr[1] = {p.row(r)};
          ProductBlock<1, kScale>(ar, strip, from, to, f, resume, pr, c);
        }
      }
    }
  }
  for (long c = m - m % 4 + 1; c <= m; ++c)
    for (long r = 1; r <= n; ++r) {
      const double* ar = a.row(r);
      double s = 0;
      for (long t = 1; t <= inner; ++t) s += kScale ? ar[t] * b(t, c) * f : ar[t] * b(t, c);
      p(r, c) = s;
    }
}

}  // namespace

bool ScaledProduct(const MatrixTable& a, double fa, const MatrixTable& b, double fb, MatrixTable& p) {
  return ScaledProduct(a, fa, b, fb, p, __builtin_cpu_supports("avx"));
}

bool ScaledProduct(const MatrixTable& a, double fa, const MatrixTable& b, double fb, MatrixTable& p,
                   bool wideRegisters) {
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
  if (fb == 1) Multiply<false>(x, b, 1, p, wideRegisters);
  else Multiply<true>(x, b, fb, p, wideRegisters);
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
