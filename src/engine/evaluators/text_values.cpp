// The write-back of many independent values at once, for the prepared runs'
// blocks of points: the fast path of TextValue four values at a time, with
// the same operations on each value in the same order (comparisons,
// multiplications by exact powers of ten, the rounding by 2^52 and one
// division), so every value it tells is the one TextValue gives. What it
// cannot tell (ties, whole numbers, zero, magnitudes outside the range) is
// left to TextValue one by one.
#include <array>
#include <cstdint>
#include <cstring>

#include "engine/evaluators/evaluator_engine.h"
#include "platform/runtime/fifteen_digits.h"

namespace kv::eval {
namespace {

using V4d = double __attribute__((vector_size(32)));
using V4l = long long __attribute__((vector_size(32)));

// For each binary exponent of the fast range (2^-24 to 2^46, which holds
// 1e-7 to 1e14), the power of ten that FifteenDigits scales by first and the
// one below it, which it takes when the first gives 15 digits or more.
struct Scale {
  double first, below;
};
constexpr int kLowestExponent = -24;
constexpr int kHighestExponent = 46;
constexpr auto kScales = [] {
  std::array<Scale, kHighestExponent - kLowestExponent + 1> scales{};
  for (int e2 = kLowestExponent; e2 <= kHighestExponent; ++e2) {
    const int k = 14 - ((e2 * 78913) >> 18);  // 1 to 22 in this range
    scales[static_cast<std::size_t>(e2 - kLowestExponent)] = {digits::kPow10[k], digits::kPow10[k - 1]};
  }
  return scales;
}();

// The fifteen digits of four values over their number texts, as
// FifteenDigits and TextValue find them; `fast` marks the lanes told here.
[[gnu::always_inline]] inline void FourValues(const V4d& x, V4d& value, V4l& fast) {
  const V4d a = reinterpret_cast<V4d>(reinterpret_cast<V4l>(x) & 0x7fffffffffffffffLL);
  fast = (a >= 1e-7) & (a < 1e14);
  V4l e = (reinterpret_cast<V4l>(a) >> 52) - (1023 + kLowestExponent);
  e = fast ? e : V4l{};  // any index will do where the lane is not told
  const Scale s[4] = {kScales[static_cast<std::size_t>(e[0])], kScales[static_cast<std::size_t>(e[1])],
                      kScales[static_cast<std::size_t>(e[2])], kScales[static_cast<std::size_t>(e[3])]};
  const V4d first = {s[0].first, s[1].first, s[2].first, s[3].first};
  const V4d below = {s[0].below, s[1].below, s[2].below, s[3].below};
  V4d m = a * first;
  const V4l over = m >= 1e15;
  m = over ? a * below : m;
  const V4d p = over ? below : first;
  fast &= (m > 1e14 + 1) & (m < 1e15 - 1);
  constexpr double kShift = 0x1p52;
  const V4d r = (m + kShift) - kShift;
  const V4d f = m - r;
  fast &= (f != 0.5) & (f != -0.5);  // a tie needs the exact product
  const V4d q = r / p;
  value = x < 0 ? -q : q;
}

[[gnu::always_inline]] inline std::uint32_t Lanes(double* v, std::size_t n) {
  const std::size_t whole = n / 4 * 4;
  // A last group of fewer than four goes one by one.
  std::uint32_t left = n == whole ? 0 : ((std::uint32_t{1} << (n - whole)) - 1) << whole;
  for (std::size_t l = 0; l < whole; l += 4) {
    V4d x;
    std::memcpy(&x, v + l, sizeof x);
    V4d value;
    V4l fast;
    FourValues(x, value, fast);
    const V4d merged = fast ? value : x;
    std::memcpy(v + l, &merged, sizeof merged);
    const V4l bits = ~fast & V4l{1, 2, 4, 8};
    left |= static_cast<std::uint32_t>(bits[0] | bits[1] | bits[2] | bits[3]) << l;
  }
  return left;
}

}  // namespace

[[gnu::target_clones("avx2", "default")]] std::uint32_t TextValues(double* v, std::size_t n) {
  return Lanes(v, n < 32 ? n : 32);
}

}  // namespace kv::eval
