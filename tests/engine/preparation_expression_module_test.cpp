/*
 * Checks the text steps that prepare an expression for the evaluator: missing multiplication
 * signs, short codes for long function names, a value in place of a variable, and the search for a
 * sine term. Results go into a string argument that keeps its old content when a text is refused.
 * Refusals show up in the shared evaluation flags or, where no program is passed, as a VbError.
 * The steps after the signs work with the "00+" and "+00" frame, which ChangeFunNames adds and
 * SubstituteVari relies on.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/evaluation_state.h"
#include "engine/preparation/expression_module.h"
#include "preparation_fixture.h"

namespace kv::preptest {
namespace {

class ExpressionModuleTest : public PreparationTest {};

struct Rewrite {
  const char* in;
  const char* out;
};

// A star goes between a number and a following name, but not before a known function: "2X" becomes
// "2*X", "2SIN(X)" stays. "2E5" is left as one number, while "2E5X" is split behind the 2. Blanks
// and a leading plus are dropped and letters become capitals.
TEST_F(ExpressionModuleTest, InsertMulSignsWritesTheMissingSigns) {
  const Rewrite cases[] = {
      {"2X+3", "2*X+3"},        {"+2X", "2*X"},           {"-2X", "-2*X"},
      {"2 x", "2*X"},           {"12(3)", "12*(3)"},      {"2(3)", "2(3)"},
      {"(2)(3)", "(2)(3)"},     {"AB(2)", "AB(2)"},       {"X2Y", "X2Y"},
      {"2SIN(X)", "2SIN(X)"},   {"3ARCSIN(1)", "3ARCSIN(1)"}, {"2SINH(1)", "2SINH(1)"},
      {"2AB(3)", "2AB*(3)"},    {"2X(3)", "2X*(3)"},      {"1.5E-3+2X", "1.5E-3+2*X"},
      {"2E5", "2E5"},           {"2E5X", "2*E5X"},        {"2XE", "2*XE"},
      {"1E5X", "1*E5X"},        {"3ABS(X)", "3ABS(X)"},    {"2X(3)+12(4)", "2X*(3)+12*(4)"},
      {"2.5X", "2.5*X"},        {"2X3Y", "2*X3Y"},        {"2PI", "2*PI"},
      {"2SIN(1)+12(3)", "2SIN(1)+12*(3)"},                {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    // The flag and the result start with values that a run must replace; even the empty text has
    // to overwrite "untouched".
    tp->evaluation().gEvalErrflag = -1;
    std::string result = "untouched";
    InsertMulSigns(program(), c.in, result);
    EXPECT_EQ(result, c.out);
    EXPECT_EQ(tp->evaluation().gEvalErrflag, 0);
  }
}

// Stars are set only between a number and a name here, so "12(3)" stays. Framed texts are accepted
// too.
TEST_F(ExpressionModuleTest, InsertMulSignsVariHasNoBracketRule) {
  const Rewrite cases[] = {
      {"2X(3)", "2*X(3)"},
      {"12(3)", "12(3)"},
      {"00+2X+00", "00+2*X+00"},
      {"-2X", "-2*X"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    std::string result;
    InsertMulSignsVari(c.in, result);
    EXPECT_EQ(result, c.out);
  }
}

// The two functions refuse differently: the first sets gEvalErrflag, the second has no program to
// hold a flag and throws.
TEST_F(ExpressionModuleTest, TooLongTextIsRefusedWithoutTouchingTheResult) {
  const std::string longText(32767, '1');
  std::string result = "kept";
  InsertMulSigns(program(), longText, result);
  EXPECT_EQ(result, "kept");
  EXPECT_EQ(tp->evaluation().gEvalErrflag, -1);
  EXPECT_THROW(InsertMulSignsVari(longText, result), VbError);
  EXPECT_EQ(result, "kept");
}

// The bracket routine looks at just three characters before a bracket, so longer names need
// three-letter codes. ARSINH contains SINH and must be taken whole: "SINH(ARSINH(1))" gives
// SIH(ASH(1)), not a code behind a leftover AR.
TEST_F(ExpressionModuleTest, ChangeFunNamesCodesTheLongNames) {
  const Rewrite cases[] = {
      {"arsinh(0.5)", "00+ASH(0.5)+00"},
      {"2*ARCTAN(1)", "00+2*ATN(1)+00"},
      {"-SINH(1)", "000-SIH(1)+00"},
      {"+COSH(0)", "00+COH(0)+00"},
      {"SIN(X)", "00+SIN(X)+00"},
      {"SINH(ARSINH(1))", "00+SIH(ASH(1))+00"},
      {"ARCOSH(2)+ARCCOS(1)+ARCCOT(1)+ARCSIN(1)", "00+ACH(2)+ACN(1)+ACT(1)+ASN(1)+00"},
      {"TANH(1)*COTH(1)*ARTANH(.5)*ARCOTH(2)", "00+TAH(1)*CTH(1)*ATH(.5)*AOH(2)+00"},
      {"SINH(1)+SINH(2)", "00+SIH(1)+SIH(2)+00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    std::string result;
    ChangeFunNames(program(), c.in, result);
    EXPECT_EQ(result, c.out);
  }
}

// An unclosed bracket is left for the evaluator, which names the fault.
TEST_F(ExpressionModuleTest, ChangeFunNamesCodesANameWhoseBracketIsNotClosed) {
  // The closing frame is added all the same, so "COSH(1+" ends in "++00".
  const Rewrite cases[] = {
      {"ARSINH(2", "00+ASH(2+00"},
      {"COSH(1+", "00+COH(1++00"},
      {"SINH(2)+COTH(3", "00+SIH(2)+CTH(3+00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    std::string result;
    ChangeFunNames(program(), c.in, result);
    EXPECT_EQ(result, c.out);
  }
}

// The value is put in brackets so that a sign or a power applies to all of it: -1 for AB gives
// (-1)*(-1). A name at the very start has no boundary before it and stays, hence the framed texts.
// Blanks in name and value are removed.
TEST_F(ExpressionModuleTest, SubstituteVariReplacesWholeTokensAfterABoundary) {
  struct Case {
    const char* expr;
    const char* name;
    const char* value;
    const char* out;
  } cases[] = {
      {"00+X^2+3*X+00", "X", "2", "00+(2)^2+3*(2)+00"},
      {"X^2", "X", "2", "X^2"},
      {"00+XY+X+00", "X", "2", "00+XY+(2)+00"},
      {"00+AB*AB+00", "AB", "-1", "00+(-1)*(-1)+00"},
      {"00+x+00", " x ", " - 1 ", "00+(-1)+00"},
      {"00+SIN(X)+00", "X", "1.5E-07", "00+SIN((1.5E-07))+00"},
      // The scan ends where the text ended before the first replacement.
      {"00+X*X+00", "X", "1234567", "00+(1234567)*X+00"},
      {"00+X*X+00", "X", "", "00+()*()+00"},
  };
  // In the row with 1234567 the text has 9 characters. The first replacement adds 8 and moves the
  // second X from position 5 to 13, behind the end of the scan.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expr);
    std::string result;
    SubstituteVari(program(), c.expr, c.name, c.value, result);
    EXPECT_EQ(result, c.out);
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ExpressionModuleTest, SubstituteVariTakesLongExpressionsUpToTheLengthLimit) {
  // Far beyond the 181 characters that were once refused.
  const std::string ones(189, '1');
  std::string result;
  // The text has 199 characters. The first replacement moves the last X from position 195 to 197,
  // still within the scan.
  SubstituteVari(program(), "00+X*" + ones + "+X+00", "X", "3", result);
  EXPECT_EQ(result, "00+(3)*" + ones + "+(3)+00");
  EXPECT_TRUE(Messages().empty());

  // Too long as given, or made too long by the replacements.
  std::string manyX = "00+";
  // This makes 20005 characters, accepted as given. Each "(123)" adds 4, and about 3334 of them
  // fit before the scan ends, which takes the text past 33000.
  for (int k = 0; k < 10000; ++k) manyX += "X+";
  for (const std::string& text : {std::string(32767, '1'), manyX + "00"}) {
    ClearMessages();
    tp->evaluation().gEvalStatus = 0;
    result = "kept";
    SubstituteVari(program(), text, "X", "123", result);
    EXPECT_EQ(result, "kept");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "errON11210");
    // Here a refusal is a message and gEvalStatus, whereas InsertMulSigns sets gEvalErrflag.
    EXPECT_EQ(tp->evaluation().gEvalStatus, -999);
  }
}

// The text comes from gSinTermText and the answer goes to gSinTermflag. Without "=" the whole text
// counts as the right side. SIN must stand directly before the bracket, blanks aside, so ARCSIN
// counts while SINH and ARSINH do not.
TEST_F(ExpressionModuleTest, CheckSinTermLooksAtTheRightSide) {
  struct Case {
    const char* text;
    Integer flag;
  } cases[] = {
      {"Y=SIN(X)", 1}, {"SIN(X)", 1},       {"SIN(X)=Y", 0},    {"Y=SINH(X)", 0},
      {"Y=ARCSIN(X)", 1}, {"Y = SIN (X)", 1}, {"Y=ARSINH(X)", 0}, {"Y=COS(X)", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A 7 left standing would show that the flag was not written.
    tp->evaluation().gSinTermflag = 7;
    tp->evaluation().gSinTermText = c.text;
    CheckSinTerm(program());
    EXPECT_EQ(tp->evaluation().gSinTermflag, c.flag);
  }
}

}  // namespace
}  // namespace kv::preptest
