/*
 * Checks ChangeFactAndE, which works out the factorials behind the "=" and then rewrites E
 * notation there. The new line is both returned and written back to the argument. An empty return
 * means refusal, with the reason in the messages.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/evaluation_state.h"
#include "engine/preparation/shared_rewriting.h"
#include "preparation_fixture.h"

namespace kv::preptest {
namespace {

class FactAndETest : public PreparationTest {};

// The order matters because a large factorial is itself written in E notation: 18! is
// 6402373705728000, becomes 6.402373705728E+15 and is then turned into a power of ten. A line with
// neither is returned as typed, blanks and small letters included.
TEST_F(FactAndETest, RewritesFactorialsThenENotationOfTheValuePart) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"y = 2 + x ' note", "y = 2 + x ' note"},
      {"Y=3!+X", "Y= 6+X"},
      {"Y=3!+X ' c", "Y= 6+X'C"},
      {"Y=2E3*X", "Y=00+((2)*10^(3))*X+00"},
      {"Y=18!", "Y=00+((6.402373705728)*10^(+15))+00"},
      {"Y=EXP(X)", "Y=00+EXP(X)+00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    std::string expression = c.in;
    EXPECT_EQ(ChangeFactAndE(program(), expression), c.out);
    EXPECT_EQ(expression, c.out);
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(FactAndETest, RefusalLeavesTheLineAndReturnsNothing) {
  const std::string plotten = Msg(1) + "\n\r" + std::string(30, ' ') + "(ErrPlotten010)";
  struct Case {
    const char* in;
    bool endsWithPlottenMessage;
  } cases[] = {
      {"Y=5+! 'c", true},   // the check refuses the "!"
      {"Y=172!", true},     // the operand step refuses 172
      {"Y=2*Q!+1", true},   // the evaluator refuses the undefined operand Q
      {"Y=2E", false},      // the E notation is refused by its own message only
      {"Y=3!*2E", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    ClearMessages();
    tp->evaluation().gEvalStatus = 0;  // as the window does before a request
    std::string expression = c.in;
    const std::string before = expression;
    EXPECT_EQ(ChangeFactAndE(program(), expression), "");
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back() == plotten, c.endsWithPlottenMessage);
    // Only a refusal in the factorial step is sure to leave the line as it was, so the E notation
    // rows are not checked.
    if (c.endsWithPlottenMessage) {
      EXPECT_EQ(expression, before);
    }
  }
}

// By the time "2E" is refused, 3! has already been written into the line as 6. A caller must go by
// the empty return and not use the argument afterwards.
TEST_F(FactAndETest, RefusedENotationKeepsTheFactorialValues) {
  std::string expression = "Y=3!*2E";
  EXPECT_EQ(ChangeFactAndE(program(), expression), "");
  EXPECT_EQ(expression, "Y= 6*2E");
  EXPECT_EQ(tp->evaluation().gChangeEOKflag, 0);
}

}  // namespace
}  // namespace kv::preptest
