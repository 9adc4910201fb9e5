/*
 * Pins down how clsChangeStrE turns numbers in E notation into products with powers of ten, and
 * how CheckUnsignedNumber cleans and judges a digit text. setSString does the work and reports
 * through gChangeEOKflag in the shared evaluation state, -1 for success and 0 for refusal. XsNoE
 * then hands out the last good result. One test passes that result on to the evaluator to show
 * that the value survives.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/evaluation_state.h"
#include "common/number_field_checks.h"
#include "engine/evaluators/evaluators.h"
#include "engine/preparation/e_notation.h"
#include "preparation_fixture.h"

namespace kv::preptest {
namespace {

class ENotationTest : public PreparationTest {};

// The outer brackets keep each number together next to other operators, and the text is framed by
// "00+" and "+00". A leading minus becomes "0-" behind the first zeros and stays outside the
// power; a leading plus is dropped. An E behind a letter or an opening bracket is no exponent, so
// EXP, XE2 and (E5) stay as they are.
TEST_F(ENotationTest, RewritesNumbersAsPowersOfTen) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"2E5", "00+((2)*10^(5))+00"},
      {"1.5E-3", "00+((1.5)*10^(-3))+00"},
      {"2E+3*4", "00+((2)*10^(+3))*4+00"},
      {"-2E5", "000-((2)*10^(5))+00"},
      {"+2E5", "00+((2)*10^(5))+00"},
      {"2E5*3E2", "00+((2)*10^(5))*((3)*10^(2))+00"},
      {".5E2", "00+((.5)*10^(2))+00"},
      {"EXP(1)", "00+EXP(1)+00"},
      {"XE2+1", "00+XE2+1+00"},
      {"(E5)", "00+(E5)+00"},
      {"1.5E308", "00+((1.5)*10^(308))+00"},
      {"2E1.5", "00+((2)*10^(1.5))+00"},
      {"2E+1.5", "00+((2)*10^(+1.5))+00"},
      {"2E-1.5", "00+((2)*10^(-1.5))+00"},
      {"EXP(2E-1)", "00+EXP(((2)*10^(-1)))+00"},
      {"2E-000000005", "00+((2)*10^(-000000005))+00"},
      // Too small for a Double is no overflow: the power reads as 0.
      {"2E-308", "00+((2)*10^(-308))+00"},
      {"1E-999", "00+((1)*10^(-999))+00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    // Starting from 0, the -1 expected below must come from this setSString.
    tp->evaluation().gChangeEOKflag = 0;
    clsChangeStrE e(program());
    e.setSString(c.in);
    EXPECT_EQ(e.XsNoE(), c.out);
    EXPECT_EQ(tp->evaluation().gChangeEOKflag, -1);
  }
  EXPECT_TRUE(Messages().empty());
}

// A number literal cannot carry a fractional exponent, but the rewritten power can: "2E1.5"
// evaluates to 2*10^1.5, about 63.2456.
TEST_F(ENotationTest, FractionalExponentsKeepTheirValueThroughTheEvaluator) {
  struct Case {
    const char* in;
    double factor, exponent;  // the value is factor * 2 * 10^exponent
  } cases[] = {{"2E1.5", 1, 1.5}, {"2E+1.5", 1, 1.5}, {"2E-1.5", 1, -1.5}, {"3*2E-2", 3, -2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    clsChangeStrE e(program());
    e.setSString(c.in);
    ASSERT_EQ(tp->evaluation().gChangeEOKflag, -1);
    tp->evaluation().gEvalStatus = 0;
    VT_NILCLS ev(program());
    ev.setEqtxText(e.XsNoE());
    // The value passes through number texts and pow, so it is compared with a tolerance.
    EXPECT_NEAR(ev.Result(), c.factor * 2 * std::pow(10.0, c.exponent), 1e-9);
  }
  EXPECT_TRUE(Messages().empty());
}

// The flags form three groups: a missing operator sets neither, an E without a readable number
// beside it sets both, an overflow sets only gInputErrflag. gChangeEOKflag is 0 in all of them and
// is the one to test. "2E400" fails by its exponent alone, "2E308" by the product, which exceeds
// the largest Double of about 1.8E308.
TEST_F(ENotationTest, RefusesWhatItCannotRead) {
  const std::string b5(5, ' '), b30(30, ' ');
  const std::string lone = EvalMsg(22);
  const std::string overflow = Msg(4) + EvalMsg(24);
  struct Case {
    const char* in;
    std::string message;
    Integer inputErr;
    Integer evalErr;
  } cases[] = {
      {"2XE", "Error: missing operator! ***  2XE ***005chE", 0, 0},
      {"2E5X", "Error: missing operator! ***  2E5X ***005chE", 0, 0},
      {"2E+X", "Error: missing operator! ***  2E+X ***005chE", 0, 0},
      {"E", lone + b5 + "+E" + b30 + "e2012-5-3a2", -1, -1},
      {"2E", lone + b30 + "e2012-5-3a4", -1, -1},
      {"E+3", lone + b5 + "+E" + b30 + "e2012-5-3a2", -1, -1},
      {"2E-.5", lone + b5 + "2E-." + b30 + "e2012-5-3a1", -1, -1},
      {"2E+(3)", lone + b5 + "2E" + b5 + b30 + "e2012-5-3a3", -1, -1},
      {"2E*3", lone + b5 + "E*" + b30 + "e2008", -1, -1},
      {"(2E)", lone + b5 + "E)" + b30 + "e2008", -1, -1},
      {"2E400", overflow + "400", -1, 0},
      {"2E+400", overflow + "+400", -1, 0},
      {"2E308", overflow + "2E308", -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    ClearMessages();
    // Only this flag is reset by hand. The overflow rows expect gEvalErrflag at 0 after rows that
    // left it at -1, so clsChangeStrE has to reset that one itself.
    tp->evaluation().gEvalStatus = 0;
    clsChangeStrE e(program());
    // A good text first, so that the refusal below has an earlier result to preserve.
    e.setSString("1E1");
    ASSERT_EQ(tp->evaluation().gChangeEOKflag, -1);
    e.setSString(c.in);
    EXPECT_EQ(tp->evaluation().gChangeEOKflag, 0);
    EXPECT_EQ(e.XsNoE(), "00+((1)*10^(1))+00");  // kept from the last normal end
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], c.message);
    EXPECT_EQ(tp->evaluation().gInputErrflag, c.inputErr);
    EXPECT_EQ(tp->evaluation().gEvalErrflag, c.evalErr);
    EXPECT_EQ(tp->evaluation().gEvalStatus, c.inputErr == -1 ? -999 : 0);
  }
}

// One exponent has a sign but no digits, the other number has a very long digit string before the
// E. Both end in the general message instead of a specific one.
TEST_F(ENotationTest, UnreadableNumbersEndInTheGeneralFailure) {
  for (const char* in : {"2E-",
                         "1"
                         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000E2"}) {
    SCOPED_TRACE(in);
    ClearMessages();
    clsChangeStrE e(program());
    e.setSString(in);
    EXPECT_EQ(tp->evaluation().gChangeEOKflag, 0);
    // The object is new and has had no success yet, so there is no earlier result to return.
    EXPECT_EQ(e.XsNoE(), "");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Error! " + std::string(30, ' ') + "(ErrClass012)");
  }
}

// Works in place: blanks go and letters become capitals, even when the text is refused. 0 means
// accepted, 1 refused. An empty text and "1.2.3" are accepted, so a 0 does not promise a number
// with a single point.
TEST_F(ENotationTest, CheckUnsignedNumberCleansAndJudges) {
  struct Case {
    const char* in;
    const char* cleaned;
    Integer result;
  } cases[] = {
      {"12.5", "12.5", 0}, {" 1 2 ", "12", 0}, {"", "", 0},      {"1..5", "1..5", 1},
      {"1.2.3", "1.2.3", 0}, {"2x", "2X", 1}, {"-1", "-1", 1}, {"1e3", "1E3", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    std::string text = c.in;
    // Neither verdict is 7, so the function must write the result in each case.
    Integer result = 7;
    CheckUnsignedNumber(text, result);
    EXPECT_EQ(text, c.cleaned);
    EXPECT_EQ(result, c.result);
  }
}

}  // namespace
}  // namespace kv::preptest
