// Number texts as files and lists show them, and reading them back.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/vb.h"

namespace kv {
namespace {

struct DoubleCase {
  double value;
  const char* str;   // Str form
  const char* cstr;  // CStr form
};

TEST(NumberText, DoubleForms) {
  const double third = 1.0 / 3.0;
  const DoubleCase cases[] = {
      {0.25, " .25", "0.25"},
      {-0.25, "-.25", "-0.25"},
      {11900, " 11900", "11900"},
      {-120, "-120", "-120"},
      {0.0, " 0", "0"},
      {-0.0, " 0", "0"},
      {1.5, " 1.5", "1.5"},
      {123456.7, " 123456.7", "123456.7"},
      {1E15, " 1E+15", "1E+15"},
      {1E20, " 1E+20", "1E+20"},
      {1E100, " 1E+100", "1E+100"},
      {123456789012345.0, " 123456789012345", "123456789012345"},
      {123456789012345.6, " 123456789012346", "123456789012346"},
      {1234567890123456.0, " 1.23456789012346E+15", "1.23456789012346E+15"},
      // 15-digit rounding carries into the next power of ten.
      {999999999999999.5, " 1E+15", "1E+15"},
      {999999999999999.4, " 999999999999999", "999999999999999"},
      {third, " .333333333333333", "0.333333333333333"},
      {-third, "-.333333333333333", "-0.333333333333333"},
      {2 * third, " .666666666666667", "0.666666666666667"},
      {1.0 / 30.0, " 3.33333333333333E-02", "3.33333333333333E-02"},
      {0.123456789012345, " .123456789012345", "0.123456789012345"},
      {0.012345678901234, " .012345678901234", "0.012345678901234"},
      {0.0123456789012345, " 1.23456789012345E-02", "1.23456789012345E-02"},
      {0.1 + 0.2, " .3", "0.3"},
      {0.003, " .003", "0.003"},
      {0.0001, " .0001", "0.0001"},
      {0.00012345, " .00012345", "0.00012345"},
      {0.00001, " 1E-05", "1E-05"},
      {0.00009999, " 9.999E-05", "9.999E-05"},
      // Rounding to 15 digits lifts the exponent from -5 to -4: plain form.
      {std::nextafter(0.0001, 0.0), " .0001", "0.0001"},
      {1.5E-07, " 1.5E-07", "1.5E-07"},
      {-1E-20, "-1E-20", "-1E-20"},
      {1E-300, " 1E-300", "1E-300"},
      {1.7976931348623157E308, " 1.79769313486232E+308", "1.79769313486232E+308"},
      {-1.7976931348623157E308, "-1.79769313486232E+308", "-1.79769313486232E+308"},
      {std::numeric_limits<double>::denorm_min(), " 4.94065645841247E-324", "4.94065645841247E-324"},
      {std::numeric_limits<double>::infinity(), " 1.#INF", "1.#INF"},
      {-std::numeric_limits<double>::infinity(), "-1.#INF", "-1.#INF"},
      {std::numeric_limits<double>::quiet_NaN(), " 1.#QNAN", "1.#QNAN"},
      {std::copysign(std::numeric_limits<double>::quiet_NaN(), -1.0), "-1.#IND", "-1.#IND"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.str);
    EXPECT_EQ(Str(c.value), c.str);
    EXPECT_EQ(CStr(c.value), c.cstr);
  }
}

struct SingleCase {
  Single value;
  const char* str;
  const char* cstr;
};

TEST(NumberText, SingleForms) {
  const SingleCase cases[] = {
      {1.0f / 3.0f, " .3333333", "0.3333333"},
      {-1.0f / 3.0f, "-.3333333", "-0.3333333"},
      {1.0f / 30.0f, " 3.333334E-02", "3.333334E-02"},  // the float is .033333335
      {0.1f, " .1", "0.1"},
      {0.0f, " 0", "0"},
      {-0.0f, " 0", "0"},
      {1234567.0f, " 1234567", "1234567"},
      {12345678.0f, " 1.234568E+07", "1.234568E+07"},
      {0.99999994f, " .9999999", "0.9999999"},
      {0.0001f, " .0001", "0.0001"},
      {0.00001f, " 1E-05", "1E-05"},
      {std::numeric_limits<float>::max(), " 3.402823E+38", "3.402823E+38"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.str);
    EXPECT_EQ(StrSingle(c.value), c.str);
    EXPECT_EQ(CStrSingle(c.value), c.cstr);
  }
}

struct ValCase {
  const char* text;
  double value;
};

TEST(NumberText, ValReadsTheLeadingNumber) {
  const std::string tiny = "0." + std::string(200, '0') + "1";  // longer than any short buffer
  const std::string spaced = std::string(150, ' ') + "-2.5" + std::string(150, ' ') + "E1";
  const ValCase cases[] = {
      {"", 0},
      {"abc", 0},
      {"-", 0},
      {".", 0},
      {" 12", 12},
      {"2 3", 23},
      {"\t-1.5\n", -1.5},
      {"1 . 5", 1.5},
      {"- 7", -7},
      {"+7", 7},
      {"--7", 0},
      {"1,5", 1},
      {"1.2.3", 1.2},
      {".5", 0.5},
      {"-.25", -0.25},
      {"5.", 5},
      {"12abc", 12},
      {"1\r2", 1},
      {"2E", 2},
      {"2E+", 2},
      {"2Ex", 2},
      {"1.5E3", 1500},
      {"1.5e-3", 0.0015},
      {"2D2", 200},
      {"2d-2", 0.02},
      {"1E 2", 100},
      {"1E5.5", 1E5},
      {"E5", 0},
      {".E5", 0},
      {"&H10", 0},
      {" 3.33333333333333E-02", 3.33333333333333E-02},
      {"1.7976931348623157E308", 1.7976931348623157E308},
      {"4.94065645841247E-324", 4.94065645841247E-324},
      {"1E-400", 0},
      {"0E999", 0},
      {"0000012.50", 12.5},
      {" 1.#INF", 1},
      {tiny.c_str(), 1E-201},
      {spaced.c_str(), -25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    const double v = Val(c.text);
    EXPECT_EQ(v, c.value);
    EXPECT_FALSE(std::signbit(v) && v == 0) << "negative zero";
  }
}

TEST(NumberText, ValOverflowRaisesError) {
  const std::string manyDigits = "1" + std::string(400, '0');
  // Str of the largest Double rounds up past it, so that text does not read back.
  for (const std::string text : {"1E999", "-1E309", "1.8E308", " 1.79769313486232E+308", "1E99999999999999999999", manyDigits.c_str()}) {
    SCOPED_TRACE(text);
    try {
      Val(text);
      ADD_FAILURE() << "no error";
    } catch (const VbError& e) {
      EXPECT_EQ(e.number(), kErrOverflow);
    }
  }
}

// Str's fast way from the fifteen digits writes the same bytes as the full
// digit string: any bit pattern, every magnitude around the switch between
// plain and exponent form, whole numbers, true ties at the 15th digit and
// values whose scaled digits land exactly half-way.
TEST(NumberText, FastStrWritesTheDigitStringsBytes) {
  std::uint64_t state = 0x2545F4914F6CDD1DULL;
  auto next = [&] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return state;
  };
  std::vector<double> xs;
  for (int i = 0; i < 100000; ++i) {
    double x;
    const std::uint64_t bits = next();
    std::memcpy(&x, &bits, sizeof x);
    if (std::isfinite(x)) xs.push_back(x);
    const double unit = static_cast<double>(next() >> 11) * 0x1p-53;
    const double scaled = unit * std::pow(10.0, static_cast<int>(next() % 26) - 9);
    xs.push_back(next() & 1 ? -scaled : scaled);
    xs.push_back(std::round(scaled));
    const double tie = std::floor(unit * 1e11) + 1e12 + 0.125 * static_cast<double>(1 + 2 * (i % 4));
    for (double t : {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e300), tie / 1e8, tie * 100}) xs.push_back(t);
  }
  for (int e = -9; e <= 16; ++e) {
    for (double f : {1.0, 0.99999999999999994, 9.999999999999995, 1.000000000000005, 4.9999999999999991}) {
      const double v = f * std::pow(10.0, e);
      for (double t : {v, std::nextafter(v, 0.0), std::nextafter(v, 1e300)}) xs.push_back(t);
    }
  }
  char buf[32];
  for (double x : xs) {
    const std::string expected = StrByDigitString(x);
    ASSERT_EQ(Str(x), expected);
    ASSERT_EQ(std::string(buf, StrChars(x, buf)), expected);
  }
}

// Text written and read back keeps its 15 digits: Str(Val(Str(x))) == Str(x)
// and the value read back lies within the 15-digit rounding of x.
TEST(NumberText, WrittenTextReadsBackToTheSameText) {
  std::uint64_t state = 0x9E3779B97F4A7C15ULL;
  int checked = 0;
  while (checked < 40000) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    double x;
    if (checked % 2 == 0) {
      std::memcpy(&x, &state, sizeof x);  // any bit pattern: mostly exponent form
      if (!std::isfinite(x)) continue;
    } else {
      // Magnitudes around the switch between plain and exponent form.
      const int power = static_cast<int>(state % 25) - 8;
      x = static_cast<double>(state >> 11) * 0x1p-53 * std::pow(10.0, power);
      if (state & 1024) x = -x;
    }
    ++checked;
    const std::string s = Str(x);
    const double back = Val(s);
    ASSERT_EQ(Str(back), s) << s;
    ASSERT_EQ(CStr(back), CStr(x)) << s;
    ASSERT_LE(std::fabs(back - x), std::fabs(x) * 5.1e-15) << s;
  }
}

// Evaluators call Str and Val on every intermediate value.
}  // namespace
}  // namespace kv
