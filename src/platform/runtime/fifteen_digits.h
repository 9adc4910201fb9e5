// The fifteen significant digits of a Double without going through a digit
// string: the fast path of Str and of the evaluators' write-backs. Inline,
// because the evaluators call it for every intermediate value.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace kv::digits {

inline constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// 10^-j for j from 1 to 22, as E notation makes them: the quotient 1 / 10^j
// (both exact, so it is the Double nearest to 10^-j), whose fifteen digits
// are a one and zeros. FifteenDigits leaves it out: its scaled digits stand
// at the edge of the range where the decimal exponent could be one off.
inline bool IsNegativePowerOfTen(double a) {
  if (!(a >= 1e-22 && a < 1)) return false;
  const int e2 = static_cast<int>((std::bit_cast<std::uint64_t>(a) >> 52) & 0x7ff) - 1023;
  // floor(e2 * log10(2)) is -j or -j - 1.
  const int e10 = (e2 * 78913) >> 18;
  for (int j = -e10 - 1; j <= -e10; ++j)
    if (j >= 1 && j <= 22 && a == 1 / kPow10[j]) return true;
  return false;
}

// A whole magnitude below 10^15: its text is its digits, exactly.
inline bool IsSmallWhole(double a) { return a < 1e15 && a == std::trunc(a); }

// The fifteen significant digits of a magnitude that is no whole number:
// a == digits / 10^k to fifteen digits, digits a whole number in
// (10^14, 10^15). Scaled by an exact power of ten, the product m is a
// multiple of its last place (1/64 to 1/8 in this range) and off by at most
// half of it, so its nearest whole number is the rounded digit string,
// unless m lies exactly half-way: then the product's rounding error, found
// exactly by a fused multiply-add, tells the side. False for a true tie and
// outside the range. Kept in Doubles: the evaluators wait for its result.
[[gnu::always_inline]] inline bool FifteenDigits(double a, double& digits, int& k) {
  if (!(a >= 1e-7 && a < 1e14)) return false;
  // Binary exponent to a decimal one that is right or one too small.
  const int e2 = static_cast<int>((std::bit_cast<std::uint64_t>(a) >> 52) & 0x7ff) - 1023;
  // floor(e2 * log10(2)), exact for the binary exponents of this range.
  const int e10 = (e2 * 78913) >> 18;
  k = 14 - e10;
  if (k < 0 || k > 22) return false;
  double m = a * kPow10[k];
  if (m >= 1e15) {
    if (--k < 0) return false;
    m = a * kPow10[k];
  }
  if (!(m > 1e14 + 1 && m < 1e15 - 1)) return false;
  // m < 2^50: adding and taking away 2^52 rounds it to the nearest whole
  // number (ties to even), exactly.
  constexpr double kShift = 0x1p52;
  const double r = (m + kShift) - kShift;
  const double f = m - r;
  if (f == 0.5 || f == -0.5) {
    const double error = std::fma(a, kPow10[k], -m);  // a * 10^k - m, exactly
    if (error == 0) return false;
    const double below = f > 0 ? r : r - 1;
    digits = error > 0 ? below + 1 : below;
    return true;
  }
  digits = r;
  return true;
}

}  // namespace kv::digits
