// Integer conversion, rounding and overflow checks.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/runtime/vb.h"

namespace kv {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Runs f and passes only when it throws a VbError carrying this number. A normal return is
// recorded as a failure; an exception of another type is not caught here. The trace text matters
// because loops call this with many inputs, and the line number alone would not tell which one
// failed.
template <class F>
void ExpectVbError(int number, F&& f, const std::string& what) {
  SCOPED_TRACE(what);
  try {
    f();
    ADD_FAILURE() << "no error";
  } catch (const VbError& e) {
    EXPECT_EQ(e.number(), number);
  }
}

TEST(Conversions, CIntRoundsHalfToEven) {
  const struct {
    double in;
    Integer out;
  } cases[] = {
      {0.5, 0},      {1.5, 2},       {2.5, 2},          {3.5, 4},          {-0.5, 0},
      {-1.5, -2},    {-2.5, -2},     {2.4999999, 2},    {2.5000001, 3},    {-2.6, -3},
      {0.49999999999999994, 0},  // x + 0.5 would round up to 1
      {32767.4, 32767},          {32766.5, 32766},  {-32768.5, -32768}, {-32767.5, -32768},
  };
  for (const auto& c : cases) EXPECT_EQ(CInt(c.in), c.out) << c.in;
  // 32767.5 lies midway between 32767 and 32768; the even neighbour is 32768, which does not fit,
  // so it overflows. At the other end -32768.5 ties to -32768 and is accepted above. The range
  // therefore applies to the rounded value, not to the input.
  for (double x : {32767.5, 32768.0, -32768.6, -40000.0, 1e300, kInf, -kInf, kNaN}) {
    ExpectVbError(kErrOverflow, [x] { CInt(x); }, "CInt " + std::to_string(x));
  }
}

TEST(Conversions, CLngRoundsHalfToEven) {
  const struct {
    double in;
    Long out;
  } cases[] = {
      {2.5, 2},
      {3.5, 4},
      {-2.5, -2},
      {100000.5, 100000},
      {2147483647.4, 2147483647},
      {2147483646.5, 2147483646},
      {-2147483648.5, -2147483648},
  };
  for (const auto& c : cases) EXPECT_EQ(CLng(c.in), c.out) << c.in;
  // The same rule at the 32-bit limits: 2147483647.5 ties to 2147483648 and overflows, while
  // -2147483648.5 above still fits.
  for (double x : {2147483647.5, -2147483648.6, -2147483649.0, 1e10, kInf, kNaN}) {
    ExpectVbError(kErrOverflow, [x] { CLng(x); }, "CLng " + std::to_string(x));
  }
}

TEST(Conversions, RoundDecidesOnTheBinaryValue) {
  const double third = 1.0 / 3.0;
  const struct {
    double in;
    // Digits may exceed what scaling can bear: 10^400 is infinite as a double, yet the value must
    // come back unchanged. 4503599627370497 is 2^52 + 1, already whole, so three digits must not
    // alter it either.
    int digits;
    double out;
  } cases[] = {
      {2.5, 0, 2},
      {3.5, 0, 4},
      {-2.5, 0, -2},
      {0.5, 0, 0},
      {1.5, 0, 2},
      {0.125, 2, 0.12},   // exact tie: to even
      {0.375, 2, 0.38},
      {-0.125, 2, -0.12},
      {2.675, 2, 2.67},   // binary 2.67499...
      {1.005, 2, 1.0},    // binary 1.00499...
      {2.345, 2, 2.35},   // binary 2.34500...02: up
      {0.285, 2, 0.28},   // binary 0.28499...
      {123.456, 1, 123.5},
      {-123.456, 2, -123.46},
      {1e-7, 3, 0},
      {1e20, 2, 1e20},
      {4503599627370497.0, 3, 4503599627370497.0},
      {third, 15, 0.333333333333333},
      {third, 400, third},
      {std::numeric_limits<double>::denorm_min(), 2000, std::numeric_limits<double>::denorm_min()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Str(c.in) + " to " + std::to_string(c.digits));
    EXPECT_EQ(VbRound(c.in, c.digits), c.out);
  }
  // EXPECT_EQ takes -0.0 and 0.0 as equal, so the table cannot show a wrong sign; the sign bit has
  // to be tested by itself.
  EXPECT_FALSE(std::signbit(VbRound(-0.4))) << "negative zero";
  EXPECT_FALSE(std::signbit(VbRound(-0.001, 2))) << "negative zero";
  ExpectVbError(kErrInvalidCall, [] { VbRound(1.5, -1); }, "negative digits");
}

TEST(Conversions, CSngChecksTheFloatRange) {
  constexpr float kMax = std::numeric_limits<float>::max();
  EXPECT_EQ(CSng(0.1), 0.1f);
  EXPECT_EQ(CSng(-2.5), -2.5f);
  // Too small is no error: the value becomes zero.
  EXPECT_EQ(CSng(1e-50), 0.0f);
  EXPECT_EQ(CSng(3.4028235e38), kMax);  // above the largest float, but rounds to it
  EXPECT_EQ(CSng(-3.4028235e38), -kMax);
  // The limit lies half a float step above kMax, near 3.40282357e38, so 3.4028236e38 no longer
  // rounds down to kMax.
  for (double x : {3.4028236e38, 1e39, -1e300, kInf, kNaN}) {
    ExpectVbError(kErrOverflow, [x] { CSng(x); }, "CSng " + Str(x));
  }
}

TEST(Conversions, CheckedDoubleRefusesNonFinite) {
  EXPECT_EQ(CheckedDouble(-1.5), -1.5);
  EXPECT_EQ(CheckedDouble(std::numeric_limits<double>::max()), std::numeric_limits<double>::max());
  for (double x : {kInf, -kInf, kNaN}) {
    ExpectVbError(kErrOverflow, [x] { CheckedDouble(x); }, "CheckedDouble");
  }
}

TEST(Conversions, ErrorCarriesNumberAndText) {
  const VbError overflow(kErrOverflow);
  EXPECT_EQ(overflow.number(), kErrOverflow);
  EXPECT_STREQ(overflow.what(), "Overflow");
  EXPECT_STREQ(VbError(kErrInvalidCall).what(), "Invalid procedure call or argument");
  EXPECT_STREQ(VbError(kErrDivisionByZero).what(), "Division by zero");
}

}  // namespace
}  // namespace kv
