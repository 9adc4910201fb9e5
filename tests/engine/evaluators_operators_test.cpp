// Brackets, precedence passes, the 15-digit write-back and their failures.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/evaluation_state.h"
#include "evaluators_fixture.h"

namespace kv::test {
namespace {

using OperatorTest = EvaluatorTest;

struct Case {
  const char* text;
  double value;
};

TEST_F(OperatorTest, CodedTextsAsTheBracketRoutineGetsThem) {
  const Case cases[] = {
      {"00#2#3*4#00", 14},
      {"1/3*3", 0.999999999999999},  // the quotient is written back as .333333333333333
      {"8/2/2", 2},
      {"2^3^2", 64},                 // "^" is left-associative
      {"7\\2*3", 1},                 // "\" binds more weakly than "*"
      {"7.5\\2", 4},                 // operands made whole, halves to even
      {"6.5\\2", 3},
      {"(~7.5)\\(~2.5)", 4},
      {"~5", -5},                    // an empty operand reads as 0
      {"5~", 5},
      {"(2#3)*(4)", 20},
      {"((2#3)*(4#1))", 25},
      {"(0~2)^2", 4},                // the written-back "-2" is one operand
      {"(10^20)*2", 2e20},           // written back as " 1E+20" and read whole
      {"(10^20)#1", 1e20},
      {"", 0},
      {"00#$(2)#00", 0},             // "$ 2" is no number and no name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    for (Which w : {Which::Universal, Which::Plot, Which::Smart}) {
      SCOPED_TRACE(WhichName(w));
      eval::Engine engine(program(), ProfileOf(w), "");
      std::string t = c.text;
      EXPECT_EQ(engine.SolveBrackets(t), c.value);
    }
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(OperatorTest, ExpressionsThroughEveryCopy) {
  const Case cases[] = {
      {"2+3*4", 14},
      {"(2+3)*4", 20},
      {"2^3^2", 64},
      {"2^(3^2)", 512},
      {"-2^2", -4},          // the leading minus subtracts from 0 after the power
      {"(-2)^2", 4},
      {"10-4-3", 3},
      {"7\\2*3", 1},
      {"17\\(2+3)", 3},
      {"7\\sin(90)", 7},    // no "*" slips in after the integer division sign
      {"-7\\2", -3},         // 0 - (7\2): the quotient is cut towards zero
      {"2*(0-3)", -6},       // a written-back "-3" after an operator is one operand
      {"2^(0-1)", 0.5},
      {"(10^(0-7))*3", 3e-07},  // so is " 1E-07" with the sign of its exponent
      {"0.1+0.2", 0.3},      // the sum is written back with 15 digits
      {"1/3*3", 0.999999999999999},
      {"2x", 10},
      {"3(4)", 12},
      {"(2)(3)(4)", 24},
      {"((((1))))", 1},
      {"2 * ( 3 + 4 ) ", 14},
  };
  for (Which w : {Which::Universal, Which::Plot, Which::Smart}) {
    SetLines(w == Which::Universal ? "form4" : w == Which::Plot ? "frmPlott" : "smallfrm4",
             w == Which::Universal ? "KonstList" : w == Which::Plot ? "FunListVab" : "ListLGSVab", {"X = 5"});
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(WhichName(w)) + ": " + c.text);
      EXPECT_EQ(Eval(w, c.text), c.value);
      EXPECT_EQ(tp->evaluation().gEvalStatus, 0);
      EXPECT_EQ(tp->evaluation().gEvalErrflag, 0);
    }
  }
  EXPECT_TRUE(Messages().empty());
}

// Values of every kind of magnitude, sign and digit count, and those next to
// the limits of the write-back's fast paths.
std::vector<double> WriteBackCases() {
  std::mt19937_64 rng(20240315);
  std::vector<double> xs = {0.0, -0.0, 1.0, -1.0, 0.1, 1.0 / 3, 2.0 / 3, 123456789012345.0, 1234567890123456.0,
                            999999999999999.5, 1e15, 1e-5, 1e-4, 9.999999999999995e14, 5e-324, 2.2250738585072014e-308,
                            1.7976931348623157e307, 4.9406564584124654e-320, 0.30000000000000004};
  std::uniform_real_distribution<double> mant(-10, 10);
  std::uniform_int_distribution<int> expo(-320, 300);
  for (int i = 0; i < 200000; ++i) xs.push_back(mant(rng) * std::pow(10.0, expo(rng)));
  for (int i = 0; i < 20000; ++i) xs.push_back(std::floor(mant(rng) * 1e14) + 0.5 * (i % 2));
  // Values next to the limits of the fast paths: powers of ten, halves of the 15th digit.
  for (int e = -9; e <= 16; ++e) {
    const double p = std::pow(10.0, e);
    for (double f : {1.0, 0.99999999999999994, 1.0000000000000002, 9.999999999999995, 1.000000000000005,
                     1.2345678901234549, 1.2345678901234551}) {
      xs.push_back(p * f);
      xs.push_back(std::nextafter(p * f, 0.0));
      xs.push_back(-std::nextafter(p * f, 1e300));
    }
  }
  // The powers of ten below 1 that E notation makes, and their neighbours.
  for (int j = 1; j <= 23; ++j) {
    const double p = 1 / std::pow(10.0, j);
    xs.push_back(p);
    xs.push_back(-std::nextafter(p, 0.0));
    xs.push_back(std::nextafter(p, 1.0));
  }
  // Whole numbers of every length, which both ways may take.
  for (double w = 1; w < 1e16; w = w * 7 + 3) {
    xs.push_back(w);
    xs.push_back(-w - 1);
  }
  // True ties at the 15th digit (16 digits ending in 5, exact in binary), and
  // values whose scaled digits land exactly half-way without being a tie.
  for (int i = 0; i < 20000; ++i) {
    const double tie = std::floor(std::fabs(mant(rng)) * 1e11) + 1e12 + 0.125 * (1 + 2 * (i % 4));
    xs.push_back(i % 2 ? tie : -tie);
    xs.push_back(std::nextafter(tie, 0.0));
    xs.push_back(std::nextafter(tie, 1e300));
  }
  return xs;
}

TEST_F(OperatorTest, WriteBackReadsAsTheNumberText) {
  // The fast paths must give Str's text and what Val reads from it.
  const std::vector<double> xs = WriteBackCases();
  for (double x : xs) {
    // The reference: the digit string of the full formatter, read by Val.
    const std::string text = StrByDigitString(x);
    const std::uint64_t expected = std::bit_cast<std::uint64_t>(Val(text));
    ASSERT_EQ(std::bit_cast<std::uint64_t>(eval::WriteBackValue(x)), expected) << text;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(eval::ReadBackValue(x)), expected) << text;
    ASSERT_EQ(eval::NumberText(x), text);
  }
  // A value whose 15-digit text exceeds the Double range cannot be read back.
  EXPECT_THROW(eval::WriteBackValue(std::numeric_limits<double>::max()), VbError);
}

struct Failure {
  const char* text;
  double value;
  std::string message;
  Integer status;
};

TEST_F(OperatorTest, ManyValuesAtOnceAreTheValuesOneByOne) {
  // Taken in groups of every size up to 32, each value told at once is the
  // one TextValue gives; every other value is left as it was.
  std::vector<double> xs = WriteBackCases();
  xs.push_back(std::numeric_limits<double>::infinity());
  xs.push_back(-std::numeric_limits<double>::quiet_NaN());
  std::size_t told = 0, fast = 0;
  for (std::size_t k = 0, size = 1; k < xs.size(); k += size, size = size % 32 + 1) {
    const std::size_t n = std::min(size, xs.size() - k);
    double v[32];
    std::copy_n(&xs[k], n, v);
    const std::uint32_t left = eval::TextValues(v, n);
    for (std::size_t l = 0; l < n; ++l) {
      const double x = xs[k + l];
      double one = 0;
      const bool oneTold = eval::TextValue(x, one);
      if (left >> l & 1) {
        ASSERT_EQ(std::bit_cast<std::uint64_t>(v[l]), std::bit_cast<std::uint64_t>(x)) << x;
      } else {
        ASSERT_TRUE(oneTold) << x;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(v[l]), std::bit_cast<std::uint64_t>(one)) << x;
        ++told;
      }
      double d;
      int e;
      if (l < n / 4 * 4) fast += digits::FifteenDigits(std::fabs(x), d, e) ? 1 : 0;
    }
    if (n < 32) {
      ASSERT_EQ(left >> n, 0u);
    }
  }
  // Whole groups of four tell the values of the fast path, ties excepted.
  EXPECT_GT(told, fast * 9 / 10);
}

TEST_F(OperatorTest, ReportedFailuresGoOnWithTheValueHandedBack) {
  const Failure cases[] = {
      {"4/0", 1, "Error: denominator is zero!\r( 4/0 )", -999},
      {"(4)/(0)", 1, "Error: denominator is zero!\r(  4/ 0 )", -999},
      {"(4)/(2-2)", 1, "Error: denominator is zero!\r(  4/ 0 )", -999},
      {"4\\0", 1, "Error: denominator is zero!", -999},
      {"2+4/0*5", 1, "Error: denominator is zero!\r( 4/0 )", -999},  // 1 for the whole text
      {"2*(3", 1, "Error: missing right parenthesis!", -999},
      {"2)", 0, "Error: missing left parenthesis!", -999},
      {"(1))+((2)", 0, "Error: missing left parenthesis!", -999},
  };
  for (const Failure& c : cases) {
    for (Which w : {Which::Universal, Which::Plot, Which::Smart}) {
      SCOPED_TRACE(std::string(WhichName(w)) + ": " + c.text);
      ClearMessages();
      EXPECT_EQ(Eval(w, c.text), c.value);
      EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
      EXPECT_EQ(tp->evaluation().gEvalStatus, c.status);
      EXPECT_EQ(tp->evaluation().gEvalErrflag, 0);
    }
  }
}

TEST_F(OperatorTest, RunTimeErrorsEndInTheCopysGeneralFailure) {
  std::vector<std::string> all = {
      "10^200*10^200",  // overflow
      "10^308+10^308",
      "(-8)^(1/3)",     // no real power
      "0^(0-1)",
      "4\\0.4",         // the divisor becomes 0 only when made whole
      "(3*10^9)\\2",    // outside the 32-bit range
      std::string(32767, '1'),
  };
  std::string longSum = "1";
  while (longSum.size() < 32767) longSum += "+1";
  all.push_back(longSum);
  for (const std::string& text : all) {
    for (Which w : {Which::Universal, Which::Plot, Which::Smart}) {
      SCOPED_TRACE(std::string(WhichName(w)) + ": " + text.substr(0, 20));
      ClearMessages();
      Pointers().clear();
      Ctl("form4", "Zustandanzeigen").setVisible(true);
      Ctl("frmPlott", "LabelZustandanzeigen").setVisible(true);
      EXPECT_EQ(Eval(w, text), 0);
      const bool inBrackets = text.size() < 32767;
      if (w == Which::Smart && inBrackets) {
        // The smart copy's bracket routine reports the error itself; its 0
        // is marked as no value, so that nothing stores it.
        EXPECT_EQ(Messages(), std::vector<std::string>{"Error! \n\r(ErrClass041)"});
        EXPECT_EQ(tp->evaluation().gEvalStatus, 0);
        EXPECT_EQ(tp->evaluation().gEvalErrflag, -1);
        EXPECT_TRUE(Pointers().empty());
        EXPECT_TRUE(Ctl("frmPlott", "LabelZustandanzeigen").Visible());
        continue;
      }
      const char* tag = w == Which::Universal ? "(ErrClass086)" : w == Which::Plot ? "(ErrClass079)" : "(ErrClass042)";
      EXPECT_EQ(Messages(), std::vector<std::string>{EvalMsg(8) + "\n\r" + tag});
      EXPECT_EQ(tp->evaluation().gEvalStatus, -999);
      EXPECT_EQ(tp->evaluation().gEvalErrflag, w == Which::Universal ? -1 : 0);
      EXPECT_EQ(Pointers(), std::vector<int>{vbDefault});
      EXPECT_EQ(Ctl("form4", "Zustandanzeigen").Visible(), w != Which::Universal);
      EXPECT_EQ(Ctl("frmPlott", "LabelZustandanzeigen").Visible(), w == Which::Universal);
    }
  }
}

TEST_F(OperatorTest, LongAndDeeplyNestedTexts) {
  std::string sum = "1";
  while (sum.size() < 29999) sum += "+1";
  const std::string nested = std::string(10000, '(') + "2" + std::string(10000, ')');
  std::string sines;
  for (int i = 0; i < 4000; ++i) sines += "sin(";
  sines += "0" + std::string(4000, ')');
  for (Which w : {Which::Universal, Which::Plot, Which::Smart}) {
    SCOPED_TRACE(WhichName(w));
    EXPECT_EQ(Eval(w, sum), 15000);
    EXPECT_EQ(Eval(w, nested), 2);
    EXPECT_EQ(Eval(w, sines), 0);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Eval(w, std::string(10000, '(') + "2"), 1);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Error: missing right parenthesis!"});
    EXPECT_EQ(tp->evaluation().gEvalStatus, -999);
    ClearMessages();
  }
}

TEST_F(OperatorTest, CopiesStopDifferentlyAfterAFailure) {
  const std::string zzSmart = EvalMsg(4) + "ZZ" + EvalMsg(5) + "\n\r(ErrClass054)";
  const std::string div = "Error: denominator is zero!\r( 4/0 )";
  struct Stop {
    Which w;
    const char* text;
    std::vector<std::string> messages;
  };
  const Stop cases[] = {
      // The universal copy stops after a name it could not find.
      {Which::Universal, "(ZZ)+(4/0)", {EvalMsg(4) + "ZZ" + EvalMsg(5) + "\n\r(ErrClass090)"}},
      // The plot copy stops at the next bracket once a failure is marked.
      {Which::Plot, "(ZZ)+(4/0)", {EvalMsg(4) + "ZZ" + EvalMsg(5) + "\n\r(ErrClass081)"}},
      {Which::Plot, "(4/0)+(ZZ)", {div}},
      // The smart copy resolves every bracket.
      {Which::Smart, "(ZZ)+(4/0)", {zzSmart, div}},
      {Which::Smart, "(4/0)+(ZZ)", {div, zzSmart}},
      // While a failure is marked the universal look-up is silent.
      {Which::Universal, "(4/0)+(ZZ)", {div}},
  };
  for (const Stop& c : cases) {
    SCOPED_TRACE(std::string(WhichName(c.w)) + ": " + c.text);
    ClearMessages();
    Eval(c.w, c.text);
    EXPECT_EQ(Messages(), c.messages);
    EXPECT_EQ(tp->evaluation().gEvalStatus, -999);
  }
}

}  // namespace
}  // namespace kv::test
