#include "matrix/matrix_kernels.h"

#include "platform/runtime/vb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace kv {
namespace {

MatrixTable Table(long rows, long cols, std::initializer_list<double> v) {
  MatrixTable t(rows, cols);
  auto it = v.begin();
  for (long r = 1; r <= rows; ++r)
    for (long c = 1; c <= cols; ++c) t(r, c) = *it++;
  return t;
}

TEST(InvertCrout, InvertsTheWorkedExamples) {
  struct Case {
    long n;
    std::initializer_list<double> a, inverse;
  };
  const Case cases[] = {
      {1, {4}, {0.25}},
      {2, {2, 1, 1, 1}, {1, -1, -1, 2}},
      {2, {1, 2, 3, 4}, {-2, 1, 1.5, -0.5}},
      {3, {2, 0, 0, 0, 4, 0, 0, 0, 8}, {0.5, 0, 0, 0, 0.25, 0, 0, 0, 0.125}},
  };
  for (const Case& k : cases) {
    const Inversion inv = InvertCrout(Table(k.n, k.n, k.a));
    ASSERT_EQ(inv.outcome, InversionOutcome::Inverted) << k.n;
    const MatrixTable want = Table(k.n, k.n, k.inverse);
    for (long r = 1; r <= k.n; ++r)
      for (long c = 1; c <= k.n; ++c) EXPECT_NEAR(inv.inverse(r, c), want(r, c), 1e-14) << r << "," << c;
  }
}

TEST(InvertCrout, StopsWhereTheSchemeCannotGoOn) {
  // No row exchange: an invertible matrix with A(1,1) = 0 is refused.
  EXPECT_EQ(InvertCrout(Table(2, 2, {0, 1, 1, 0})).outcome, InversionOutcome::LeadingZero);
  EXPECT_EQ(InvertCrout(Table(2, 2, {1, 1, 1, 1})).outcome, InversionOutcome::Singular);
  EXPECT_EQ(InvertCrout(Table(3, 3, {2, 0, 1, 1, 3, 2, 1, 1, 1})).outcome, InversionOutcome::Singular);
  // 1/(r+c-1) at 12: the diagonal of A.A^-1 strays far from 1.
  MatrixTable hilbert(12, 12);
  for (long r = 1; r <= 12; ++r)
    for (long c = 1; c <= 12; ++c) hilbert(r, c) = 1.0 / static_cast<double>(r + c - 1);
  const Inversion h = InvertCrout(hilbert);
  EXPECT_EQ(h.outcome, InversionOutcome::CheckFailed);
  // A tiny leading pivot makes product terms of about 1e600: refused as too
  // large before they overflow into the inverse.
  EXPECT_EQ(InvertCrout(Table(2, 2, {1e-300, 1, 1, 1})).outcome, InversionOutcome::TooLarge);
  EXPECT_EQ(InvertCrout(Table(1, 1, {std::numeric_limits<double>::quiet_NaN()})).outcome,
            InversionOutcome::NotFinite);
}

// A.X - I is judged row by row: the deviations of one row add up, and that
// sum may reach 0.05. With A the identity, A.X is X itself.
TEST(ConfirmsInverse, AcceptsARowDeviationUpToTheTolerance) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* what;
    std::initializer_list<double> x;
    bool confirmed;
  } cases[] = {
      {"exact", {1, 0, 0, 1}, true},
      {"off-diagonal just under", {1, 0.0499, 0, 1}, true},
      {"off-diagonal just over", {1, 0.0501, 0, 1}, false},
      {"diagonal just under, low", {0.9501, 0, 0, 1}, true},
      {"diagonal just over, low", {0.9499, 0, 0, 1}, false},
      {"diagonal just under, high", {1, 0, 0, 1.0499}, true},
      {"diagonal just over, high", {1, 0, 0, 1.0501}, false},
      {"a row's deviations add up: just under", {1.0249, -0.0250, 0, 1}, true},
      {"a row's deviations add up: just over", {1.0251, -0.0250, 0, 1}, false},
      {"both rows just under", {1.0499, 0, 0, 0.9501}, true},
      {"second row just over", {1, 0, 0.0300, 0.9799}, false},
      {"not a number", {1, nan, 0, 1}, false},
  };
  const MatrixTable identity = Table(2, 2, {1, 0, 0, 1});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ConfirmsInverse(identity, Table(2, 2, c.x)), c.confirmed);
  }
  // The same rows through a matrix that is not the identity: A = (2 1 / 1 1),
  // its inverse (1 -1 / -1 2) moved by d in the first cell shifts the first
  // row of A.X by 2d and the second by d.
  const MatrixTable a = Table(2, 2, {2, 1, 1, 1});
  EXPECT_TRUE(ConfirmsInverse(a, Table(2, 2, {1.0249, -1, -1, 2})));
  EXPECT_FALSE(ConfirmsInverse(a, Table(2, 2, {1.0251, -1, -1, 2})));
  // A table of another size is no inverse.
  EXPECT_FALSE(ConfirmsInverse(a, Table(1, 1, {1})));
}

TEST(InvertCrout, MatchesAnExactInverseOnALargerMatrix) {
  // A lower-triangular matrix of ones has the inverse with 1 on the diagonal
  // and -1 just below it.
  const long n = 40;
  MatrixTable a(n, n);
  for (long r = 1; r <= n; ++r)
    for (long c = 1; c <= r; ++c) a(r, c) = 1;
  const Inversion inv = InvertCrout(a);
  ASSERT_EQ(inv.outcome, InversionOutcome::Inverted);
  for (long r = 1; r <= n; ++r)
    for (long c = 1; c <= n; ++c) EXPECT_EQ(inv.inverse(r, c), r == c ? 1.0 : (r == c + 1 ? -1.0 : 0.0));
}

// The inversion as the kernel computed it before its loops were blocked,
// one element at a time: every sum from +0 in ascending order of its index,
// unfused. The kernel must give the same bits.
struct Reference {
  bool singular = false;
  long zeroPivot = 0;
  MatrixTable inverse;
};

Reference ReferenceInverse(const MatrixTable& a) {
  const long n = a.rows();
  MatrixTable L(n, n), U(n, n), Li(n, n), Ui(n, n);
  Reference out;
  for (long r = 1; r <= n; ++r)
    for (long c = 1; c <= n; ++c) {
      double s = 0;
      for (long p = 1; p < std::min(r, c); ++p) s += L(r, p) * U(p, c);
      if (c <= r) L(r, c) = a(r, c) - s;
      else if (L(r, r) != 0) U(r, c) = (a(r, c) - s) / L(r, r);
    }
  for (long r = 1; r <= n; ++r) {
    U(r, r) = 1;
    if (L(r, r) == 0 && !out.singular) {
      out.singular = true;
      out.zeroPivot = r;
    }
  }
  if (out.singular) return out;
  for (long r = 1; r <= n; ++r) Li(r, r) = 1 / L(r, r);
  for (long r = 2; r <= n; ++r)
    for (long c = 1; c < r; ++c) {
      double s = 0;
      for (long p = c; p < r; ++p) s += L(r, p) * Li(p, c);
      Li(r, c) = -(1 / L(r, r)) * s;
    }
  for (long r = 1; r <= n; ++r) {
    Ui(r, r) = 1;
    for (long c = r + 1; c <= n; ++c) {
      double s = 0;
      for (long p = r; p < c; ++p) s += Ui(r, p) * U(p, c);
      Ui(r, c) = -s;
    }
  }
  out.inverse = MatrixTable(n, n);
  for (long r = 1; r <= n; ++r)
    for (long c = 1; c <= n; ++c) {
      double s = 0;
      for (long p = std::max(r, c); p <= n; ++p) s += Ui(r, p) * Li(p, c);
      out.inverse(r, c) = s;
    }
  return out;
}

TEST(InvertCrout, GivesTheBitsOfTheElementByElementLoops) {
  std::mt19937_64 rng(12);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  int compared = 0;
  for (const long n : {1L, 2L, 3L, 4L, 5L, 7L, 8L, 9L, 13L, 31L, 64L, 70L}) {
    for (int kind = 0; kind < 4; ++kind) {
      MatrixTable a(n, n);
      for (long r = 1; r <= n; ++r)
        for (long c = 1; c <= n; ++c) {
          double v = u(rng);
          if (kind == 0) v += r == c ? static_cast<double>(n) : 0.0;  // well conditioned
          if (kind == 2) v = std::round(v * 4);                      // small integers, exact zeros
          if (kind == 3) v = c > r + 1 ? 0.0 : v + (r == c ? 2.0 : 0.0);  // zeros right of the band
          a(r, c) = v;
        }
      if (a(1, 1) == 0) a(1, 1) = 1;
      const Reference want = ReferenceInverse(a);
      const Inversion got = InvertCrout(a);
      if (want.singular) {
        EXPECT_EQ(got.outcome, InversionOutcome::Singular) << n << " kind " << kind;
        EXPECT_EQ(got.zeroPivot, want.zeroPivot) << n << " kind " << kind;
        continue;
      }
      if (got.inverse.rows() != n) continue;  // stopped on the way (too large or not finite)
      ++compared;
      for (long r = 1; r <= n; ++r)
        for (long c = 1; c <= n; ++c) {
          const double x = got.inverse(r, c), y = want.inverse(r, c);
          ASSERT_TRUE(std::memcmp(&x, &y, sizeof x) == 0)
              << n << " kind " << kind << " at " << r << "," << c << ": " << x << " vs " << y;
        }
    }
  }
  EXPECT_GT(compared, 30);
  // A zero pivot in the middle: the first such row is named.
  const Inversion s = InvertCrout(Table(3, 3, {1, 2, 3, 2, 4, 5, 1, 1, 1}));
  EXPECT_EQ(s.outcome, InversionOutcome::Singular);
  EXPECT_EQ(s.zeroPivot, 2);
}

TEST(MatrixKernels, TransposeProductAndSum) {
  MatrixTable r;
  ASSERT_TRUE(TransposeScaled(Table(2, 3, {1, 2, 3, 4, 5, 6}), 2.5, r));
  ASSERT_EQ(r.rows(), 3);
  ASSERT_EQ(r.cols(), 2);
  EXPECT_EQ(r(1, 2), 10);
  EXPECT_EQ(r(3, 1), 7.5);
  EXPECT_FALSE(TransposeScaled(Table(1, 1, {1e308}), 10, r));

  MatrixTable p;
  ASSERT_TRUE(ScaledProduct(Table(2, 2, {1, 2, 3, 4}), 1, Table(2, 1, {5, 6}), 2, p));
  EXPECT_EQ(p(1, 1), 34);
  EXPECT_EQ(p(2, 1), 78);
  EXPECT_FALSE(ScaledProduct(Table(1, 1, {1e200}), 1, Table(1, 1, {1e200}), 1, p));
  // +inf and -inf terms meet as NaN: still refused.
  EXPECT_FALSE(ScaledProduct(Table(1, 2, {1e200, -1e200}), 1, Table(2, 1, {1e200, 1e200}), 1, p));

  MatrixTable s;
  ASSERT_TRUE(ScaledSum(Table(1, 2, {1, 2}), 2, Table(1, 2, {3, 4}), 3, -1, s));
  EXPECT_EQ(s(1, 1), -7);
  EXPECT_EQ(s(1, 2), -8);
  EXPECT_FALSE(ScaledSum(Table(1, 1, {1e308}), 10, Table(1, 1, {0}), 1, 1, s));
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

TEST(MatrixKernels, NumberTextPassageMatchesTheTextItself) {
  for (const double x : {1.0 / 3, -2.0 / 3, 0.1 + 0.2, 1e300 / 7, 123456789012345678.0, 5e-324, -0.0, 2.5e-7})
    EXPECT_EQ(ThroughNumberText(x), Val(Str(x))) << x;
  // Products of the kind the chain passes on, over many magnitudes.
  double x = 0.7071067811865476;
  for (int k = 0; k < 20000; ++k) {
    x = x * 3.7 + 0.123456789;
    if (x > 1e6) x /= 9.87654321e5;
    const double v = (k % 2 ? -x : x) * std::pow(10.0, k % 41 - 20);
    ASSERT_EQ(ThroughNumberText(v), Val(Str(v))) << v;
  }
}

TEST(MatrixKernels, ProductSumsEachTermInOrder) {
  // Terms a.fa.b.fb added left to right, whatever the shape: register blocks
  // of rows and columns with their remainders, inner indices and rows over
  // more than one cache block, and factors of 1 and others; with the wide
  // registers (blocks of eight rows) and without.
  struct Case {
    long n, inner, m;
    double fa, fb;
  };
  for (const Case& k : {Case{3, 5, 7, 0.3, 1.7}, Case{9, 13, 11, 1, 1}, Case{8, 1, 8, 1, 0.1}, Case{1, 6, 4, 2.5, 1},
                        Case{17, 23, 19, 0.7, 3.3}, Case{70, 300, 21, 0.3, 1.7}, Case{131, 513, 9, 1, 1},
                        Case{15, 7, 12, 1, 0.3}, Case{29, 260, 8, 1.3, 1}}) {
    MatrixTable a(k.n, k.inner), b(k.inner, k.m), p;
    for (long r = 1; r <= k.n; ++r)
      for (long t = 1; t <= k.inner; ++t) a(r, t) = 1.0 / static_cast<double>(r + 3 * t) - 0.01 * static_cast<double>(t);
    for (long t = 1; t <= k.inner; ++t)
      for (long c = 1; c <= k.m; ++c) b(t, c) = 0.7 * static_cast<double>(c) - 1.0 / static_cast<double>(t);
    for (const bool wide : {false, true}) {
      if (wide && !__builtin_cpu_supports("avx")) continue;
      ASSERT_TRUE(ScaledProduct(a, k.fa, b, k.fb, p, wide));
      ASSERT_EQ(p.rows(), k.n);
      ASSERT_EQ(p.cols(), k.m);
      for (long r = 1; r <= k.n; ++r)
        for (long c = 1; c <= k.m; ++c) {
          double s = 0;
          for (long t = 1; t <= k.inner; ++t) s = s + a(r, t) * k.fa * b(t, c) * k.fb;
          ASSERT_EQ(std::bit_cast<std::uint64_t>(p(r, c)), std::bit_cast<std::uint64_t>(s))
              << k.n << "x" << k.inner << "x" << k.m << " at " << r << "," << c << (wide ? " wide" : "");
        }
    }
  }
}

TEST(MatrixKernels, AnIntermediateWhoseTextOverflowsStopsTheChain) {
  // The largest double's 15-digit text lies above the range: the passage
  // gives an overflow, not 0, and the next product is not finite.
  EXPECT_EQ(ThroughNumberText(1.7976931348623157e308), HUGE_VAL);
  EXPECT_EQ(ThroughNumberText(-1.7976931348623157e308), -HUGE_VAL);
  MatrixTable a(1, 1), b(1, 1), p;
  a(1, 1) = ThroughNumberText(1.7976931348623157e308);
  b(1, 1) = 1;
  EXPECT_FALSE(ScaledProduct(a, 1, b, 1, p));
}

}  // namespace
}  // namespace kv
