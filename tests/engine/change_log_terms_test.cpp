#include <gtest/gtest.h>

#include <string>

#include "engine/preparation/shared_rewriting.h"
#include "preparation_fixture.h"

namespace kv::preptest {
namespace {

class ChangeLogTermsTest : public PreparationTest {};

// The inner term of a nested logarithm grows past the length limit once the
// outer one is rewritten: the rewriting refuses it and keeps its text, and
// asking again would only repeat the same refusal.
TEST_F(ChangeLogTermsTest, RefusedRewriteIsReportedOnceAndKeepsTheProgressMade) {
  const std::string inner = "LG(" + std::string(32745, 'X') + ")";
  std::string result;
  ChangeLogTerms(program(), "LG(" + inner + ")", result);
  EXPECT_EQ(result, "(LGN(" + inner + ")/LGN(10))");
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], Msg(1) + "\n\r(ErrClass034)");
}

TEST_F(ChangeLogTermsTest, TermWithoutItsBracketIsLeftAsItIs) {
  std::string result;
  ChangeLogTerms(program(), "ln(2) + lb(x", result);
  EXPECT_EQ(result, "(LGN(2))+LB(X");
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace kv::preptest
