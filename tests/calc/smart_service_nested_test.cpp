// The nested evaluator smallfrm4b and the bracket factorials of cell texts.
#include <gtest/gtest.h>

#include "calc/smart/smallfrm4b.h"
#include "calc/smart/smart_service_bracket_factorials.h"
#include "common/evaluation_state.h"
#include "common/navigation_state.h"
#include "common/settings_state.h"
#include "common/smart_hand_over_state.h"
#include "smart_service_fixture.h"

namespace kv::test {
namespace {

class NestedEvaluatorTest : public SmartServiceTest {
 protected:
  double Evaluate(smallfrm4b& nested, const std::string& bracket) {
    nested.setBKsforsmallfrm4b(bracket);
    return nested.Resultfromsmallfrm4b();
  }
};

TEST_F(NestedEvaluatorTest, FirstBracketLoadsAndReturnsItsValueStoringNothing) {
  tp->smartHandOver().gSmartServiceflag = -1;
  tp->smartHandOver().gSmartCellflag = -1;
  tp->navigation().gLastResult = 42;
  auto nested = smallfrm4b::NewInstance(program());
  EXPECT_EQ(Evaluate(*nested, "(1+2)"), 3);
  EXPECT_FALSE(nested->Failed());
  // A bracket is a step of another evaluation: the user's last result and
  // the formula file stay as they were.
  EXPECT_EQ(tp->navigation().gLastResult, 42);
  EXPECT_EQ(tp->smartHandOver().gSmartServiceflag, 0);
  EXPECT_EQ(tp->smartHandOver().gSmartCellflag, 0);
  EXPECT_TRUE(UserFileLines("SmartEquations.txt").empty());
  EXPECT_TRUE(FileExists(UserFile("SmartConstants.txt")));
  EXPECT_EQ(nested->gcboLine, 50);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(NestedEvaluatorTest, BracketValues) {
  const struct {
    const char* bracket;
    double value;
  } cases[] = {
      {"(2+LG(100))", 4},   // logarithms rewritten first
      {"(3!)", 6},          // factorials rewritten by the store step
      {"(2E3+1)", 2001},    // E notation too
      {"( 7 - 2 )", 5},
  };
  for (const auto& c : cases) {
    auto nested = smallfrm4b::NewInstance(program());
    EXPECT_DOUBLE_EQ(Evaluate(*nested, c.bracket), c.value) << c.bracket;
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(NestedEvaluatorTest, RefusedCharacterFailsAndKeepsThePreviousValue) {
  auto fresh = smallfrm4b::NewInstance(program());
  EXPECT_EQ(Evaluate(*fresh, "(2&3)"), 0);
  EXPECT_TRUE(fresh->Failed());
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "Fehler! *** & *** ist ung\xFCltig!");

  auto used = smallfrm4b::NewInstance(program());
  EXPECT_EQ(Evaluate(*used, "(1+2)"), 3);
  // Characters no calculator knows (pasted signs, a no-break space) are
  // refused too; "#" passes here.
  for (const char* bracket : {"(2&3)", "(2\xD7" "3)", "(2\xA0+3)", "(3\xB2)"}) {
    EXPECT_EQ(Evaluate(*used, bracket), 3) << bracket;
    EXPECT_TRUE(used->Failed()) << bracket;
  }
  EXPECT_EQ(Messages().back(), "Fehler! *** \xB2 *** ist ung\xFCltig!");
}

TEST_F(NestedEvaluatorTest, CommaIsRefusedWithItsMessage) {
  auto nested = smallfrm4b::NewInstance(program());
  EXPECT_EQ(Evaluate(*nested, "(1,5+1)"), 0);
  EXPECT_EQ(tp->evaluation().gEvalErrflag, -1);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "Fehler!  (1,5+1) Statt des * , * (Komma), bitte   * . * (Punkt) anwenden.(sm)");
}

TEST_F(NestedEvaluatorTest, OneInstanceServesEveryBracketAndLeavesTheFormulaFileAlone) {
  const std::vector<std::string> file = {"A=1 'old", "", "  (2+2)  'x  ", "B = 7"};
  WriteUserFile("SmartEquations.txt", file);
  auto nested = smallfrm4b::NewInstance(program());
  EXPECT_EQ(Evaluate(*nested, "(1+1)"), 2);
  EXPECT_EQ(Evaluate(*nested, "(2+2)"), 4);
  EXPECT_EQ(UserFileLines("SmartEquations.txt"), file);
}

TEST_F(NestedEvaluatorTest, PreparationCutsTheCommentAndRewritesFactorialsAndENotation) {
  const struct {
    const char* line;  // gS as the road hands it in
    const char* prepared;
  } cases[] = {
      {"(3!+1)   'c", "( 6+1)"},
      {"A=2E3", "A=00+((2)*10^(3))+00"},
      {"(2+2)   ", "(2+2)   "},
  };
  WriteUserFile("SmartEquations.txt", {"X"});
  for (const auto& c : cases) {
    auto nested = smallfrm4b::NewInstance(program());
    nested->Load();
    nested->gS = c.line;
    EXPECT_TRUE(nested->PrepareBracketSmart4b()) << c.line;
    EXPECT_EQ(nested->gS, c.prepared) << c.line;
  }
  EXPECT_EQ(UserFileLines("SmartEquations.txt"), (std::vector<std::string>{"X"}));
}

TEST_F(NestedEvaluatorTest, RefusedFactorialFailsTheBracketWithOneMessage) {
  auto nested = smallfrm4b::NewInstance(program());
  EXPECT_EQ(Evaluate(*nested, "(2)"), 2);
  EXPECT_EQ(Evaluate(*nested, "(171!)"), 2);
  EXPECT_TRUE(nested->Failed());
  EXPECT_EQ(Messages().size(), 1u);
}

// The list takes what the smart constants' own load gives: the lines the
// constant line check takes, the first of each name.
TEST_F(NestedEvaluatorTest, LoadFillsTheDefaultInstancesConstantListOnly) {
  WriteUserFile("SmartConstants.txt", {"K = 2", "", "A =", "M=3", "k = 4", "7+7"});
  auto nested = smallfrm4b::NewInstance(program());
  Evaluate(*nested, "(1)");
  EXPECT_EQ(nested->ListLGSVab.ListCount(), 0);
  auto& main = program().windows().form<smallfrm4b>("smallfrm4b");
  EXPECT_EQ(Lines(main.ListLGSVab), (std::vector<std::string>{"K = 2", "M=3"}));
}

TEST_F(NestedEvaluatorTest, HiddenSessionListEmptiesAfterItsLimit) {
  auto nested = smallfrm4b::NewInstance(program());
  for (int k = 1; k <= 50; ++k) Evaluate(*nested, "(1)");
  EXPECT_EQ(nested->cmdCBO1.ListCount(), 50);
  EXPECT_EQ(nested->cmdCBO1.List(0), "Erg=  1  ");
  Evaluate(*nested, "(1)");
  EXPECT_EQ(nested->cmdCBO1.ListCount(), 0);
}

TEST_F(NestedEvaluatorTest, LoadLeavesTheProgramWideAngleModeAlone) {
  tp->settings().gDEGflag = 0;
  tp->settings().gRADflag = -1;
  auto nested = smallfrm4b::NewInstance(program());
  Evaluate(*nested, "(1)");
  EXPECT_EQ(tp->settings().gDEGflag, 0);
  EXPECT_EQ(tp->settings().gRADflag, -1);
}

TEST_F(NestedEvaluatorTest, NameOfAnAssignmentIsSplitOff) {
  auto nested = smallfrm4b::NewInstance(program());
  nested->gS = "A=B+1";
  nested->XXXsToStrings();
  EXPECT_EQ(nested->gLs, "A");
  EXPECT_EQ(nested->gS, "B+1");
  nested->gS = "B+1";
  nested->gLs.clear();
  nested->XXXsToStrings();
  EXPECT_EQ(nested->gLs, "");
  EXPECT_EQ(nested->gS, "B+1");
}

// The text setters that no window calls yet evaluate as the bracket setter
// does; the first also marks the run as a service run. The second result
// reads the evaluation status and clears the hand-over flag.
TEST_F(NestedEvaluatorTest, SpareSettersEvaluateAndSecondResultReadsTheStatus) {
  using Setter = void (smallfrm4b::*)(const std::string&);
  const struct {
    Setter set;
    Integer serviceFlagAfter;
  } cases[] = {
      {&smallfrm4b::settxt1forsmallfrm4b, -1},
      {&smallfrm4b::settxtfforsmallfrm4b, 0},
      {&smallfrm4b::settxtf2forsmallfrm4b, 0},
  };
  for (const auto& c : cases) {
    auto nested = smallfrm4b::NewInstance(program());
    ((*nested).*c.set)("(2*4)");
    EXPECT_EQ(nested->Resultfromsmallfrm4b(), 8);
    EXPECT_EQ(tp->smartHandOver().gSmartServiceflag, c.serviceFlagAfter);
  }
  auto nested = smallfrm4b::NewInstance(program());
  tp->evaluation().gEvalStatus = -999;
  tp->smartHandOver().gForm4BKsflag = 1;
  EXPECT_EQ(nested->Resultfromsmallfrm4b2(), -999);
  EXPECT_EQ(tp->smartHandOver().gForm4BKsflag, 0);
}

// ---- cell texts of the equation-system and matrix windows ----

using CellFactorialTest = SmartServiceTest;

TEST_F(CellFactorialTest, BracketsBeforeFactorialsBecomeTheirValues) {
  const struct {
    const char* text;
    const char* rewritten;
  } cases[] = {
      {"3*(1+1)!", "3* 2!"},
      {"3*(1+1)!+(2)!", "3*2!+ 2!"},
      {"2*((1+1)!+1)!", "2* 3!"},   // the outer bracket, now (2!+1), in a later pass
      {"(2+3)!", " 5!"},            // a bracket may open at the first character
      {"2+3)!", "2+3)!"},           // no "(" for the ")"
      {"2 * a + 1", "2*A+1"},       // no bracket factorial: upper case, no blanks
  };
  for (const auto& c : cases) {
    clssmfrm4Faku faku(program());
    faku.setXString(c.text);
    EXPECT_FALSE(faku.Refused()) << c.text;
    EXPECT_EQ(faku.yString(), c.rewritten) << c.text;
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(CellFactorialTest, ValueOutsideTheFactorialRangeIsRefusedAndKeepsTheText) {
  const struct {
    const char* text;
    int message;
    const char* value;
  } cases[] = {
      {"2*(1-3)!", 34, "-2"},
      {"2*(171)!", 21, " 171"},
      {"2*(0.5)!", 34, " .5"},  // not a whole number
  };
  for (const auto& c : cases) {
    tp.fakes.messageBox->calls.clear();
    clssmfrm4Faku faku(program());
    faku.setXString(c.text);
    EXPECT_TRUE(faku.Refused()) << c.text;
    EXPECT_EQ(faku.yString(), c.text);
    ASSERT_EQ(Messages().size(), 1u) << c.text;
    EXPECT_EQ(Messages()[0], EvalMsg(c.message) + " ( " + c.value + ")");
  }
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

TEST_F(CellFactorialTest, FailingBracketIsRefusedWithTheEvaluatorsMessageOnly) {
  clssmfrm4Faku faku(program());
  faku.setXString("2*(1/0)!");
  EXPECT_TRUE(faku.Refused());
  EXPECT_EQ(faku.yString(), "2*(1/0)!");
  EXPECT_EQ(Messages().size(), 1u);
}

}  // namespace
}  // namespace kv::test
