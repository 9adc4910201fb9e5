/*
 * Rewrites LG, LB and LN terms as expressions in LGN, once per call through clscLog and repeatedly
 * through ChangeLogTerms. One call leaves a term inside another term's argument alone, so the
 * repetition is what reaches nested terms.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/evaluation_state.h"
#include "engine/preparation/log_terms.h"
#include "engine/preparation/shared_rewriting.h"
#include "preparation_fixture.h"

namespace kv::preptest {
namespace {

class LogTest : public PreparationTest {};

TEST_F(LogTest, OneCallRewritesEveryOuterTerm) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"LG(100)", "(LGN(100)/LGN(10))"},
      {"lb(8)*2", "(LGN(8)/LGN(2))*2"},
      {"LN(X)", "(LGN(X))"},
      {"2*LG(100)+LN(E)-LB(8)", "2*(LGN(100)/LGN(10))+(LGN(E))-(LGN(8)/LGN(2))"},
      {"lg ( 100 )", "(LGN(100)/LGN(10))"},
      {"+LG(5)", "(LGN(5)/LGN(10))"},
      {"-LG(5)", "-(LGN(5)/LGN(10))"},
      {"LG(LB(8))", "(LGN(LB(8))/LGN(10))"},
      {"LG((2+3)*4)+1", "(LGN((2+3)*4)/LGN(10))+1"},
      {"LG()", "(LGN()/LGN(10))"},
      {"LG(2)+LG(3", "(LGN(2)/LGN(10))+LG(3"},
      {"LN(2))", "(LGN(2)))"},
      {"00+LG(5)", "00+(LGN(5)/LGN(10))"},
      {"ALG(2)", "A(LGN(2)/LGN(10))"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    clscLog log(program());
    log.setXString(c.in);
    EXPECT_EQ(log.yString(), c.out);
  }
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(tp->evaluation().gEvalStatus, 0);
}

// "LGN(5)" does not count as a term, so finished output is not rewritten again and the repetition
// can end. Given such a text directly, clscLog reports an error and sets the status to -999, so
// yString alone does not reveal the failure.
TEST_F(LogTest, TextWithoutTermIsRefusedAndKeepsTheEarlierResult) {
  clscLog log(program());
  log.setXString("LN(2)");
  log.setXString("LGN(5)");
  EXPECT_EQ(log.yString(), "(LGN(2))");
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "Error! \n\r(ErrClass034)");
  EXPECT_EQ(tp->evaluation().gEvalStatus, -999);
}

// "LG(LB(8))" needs two rounds, the outer term first and then LB(8) in its argument. The unclosed
// "LG(3" stays and must not keep the loop running.
TEST_F(LogTest, ChangeLogTermsRepeatsUntilNoTermIsLeft) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"LG(LB(8))", "(LGN((LGN(8)/LGN(2)))/LGN(10))"},
      {"LG(LG(LG(10)))", "(LGN((LGN((LGN(10)/LGN(10)))/LGN(10)))/LGN(10))"},
      {"lg(100) + ln(x)", "(LGN(100)/LGN(10))+(LGN(X))"},
      {"2 * x", "2*X"},
      {"", ""},
      {"LG(2)+LG(3", "(LGN(2)/LGN(10))+LG(3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    // No case expects this value, so even an empty text has to overwrite it.
    std::string result = "untouched";
    ChangeLogTerms(program(), c.in, result);
    EXPECT_EQ(result, c.out);
  }
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace kv::preptest
