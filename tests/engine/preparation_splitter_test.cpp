/*
 * Cuts a typed line into name, value and comment, in upper case and without blanks, and shows what
 * the calculators' copies then do with factorials in the value. The flags for "E" and "!" describe
 * the value part only. They live in the shared evaluation state, so each split must set them
 * afresh.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/evaluation_state.h"
#include "engine/preparation/line_splitter.h"
#include "preparation_fixture.h"

namespace kv::preptest {
namespace {

class SplitterTest : public PreparationTest {};

struct SplitCase {
  const char* line;
  const char* name;
  const char* value;
  const char* comment;
  Integer hasE;
  Integer hasFaku;
};

// The first "=" ends the name and stays with it: "a==5" gives "A=" and "=5". An "=" after the
// apostrophe belongs to the comment, so "5 ' a=b" has no name. A tab is not removed like a blank.
// The E flag reacts to the letter itself, so "exp(1)" sets it just as "2e3" does.
TEST_F(SplitterTest, CutsNameValueAndCommentAndSetsFlags) {
  const SplitCase cases[] = {
      {" a = 2 * b ' first try", "A=", "2*B", "'FIRSTTRY", 0, 0},
      {"2+3", "", "2+3", "", 0, 0},
      {"x=", "X=", "", "", 0, 0},
      {"a==5", "A=", "=5", "", 0, 0},
      {"r = 1 ' see a=b", "R=", "1", "'SEEA=B", 0, 0},
      {"5 ' a=b", "", "5", "'A=B", 0, 0},
      {"'x=1", "", "", "'X=1", 0, 0},
      {"'only a note", "", "", "'ONLYANOTE", 0, 0},
      {"", "", "", "", 0, 0},
      {"y = exp(1)", "Y=", "EXP(1)", "", -1, 0},
      {"y = 2e3 ' E in the comment only", "Y=", "2E3", "'EINTHECOMMENTONLY", -1, 0},
      {"n = 4!", "N=", "4!", "", 0, -1},
      {"f = 3! ' x 1e2", "F=", "3!", "'X1E2", 0, -1},
      {"a\t= 1", "A\t=", "1", "", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // Flags from an earlier split must not survive.
    tp->evaluation().gHasEflag = -1;
    tp->evaluation().gHasFakuflag = -1;
    clssDivideSimple s(program());
    s.setClsStr(c.line);
    EXPECT_EQ(s.clssL(), c.name);
    EXPECT_EQ(s.clssM(), c.value);
    EXPECT_EQ(s.clssR(), c.comment);
    EXPECT_EQ(tp->evaluation().gHasEflag, c.hasE);
    EXPECT_EQ(tp->evaluation().gHasFakuflag, c.hasFaku);
  }
}

// The bare "7" has neither name nor comment, so parts left from the first line would show up here.
TEST_F(SplitterTest, SecondSplitReplacesAllParts) {
  clssDivideSimple s(program());
  EXPECT_EQ(s.clssM(), "");
  s.setClsStr("a = 1! ' c");
  s.setClsStr("7");
  EXPECT_EQ(s.clssL(), "");
  EXPECT_EQ(s.clssM(), "7");
  EXPECT_EQ(s.clssR(), "");
  EXPECT_EQ(tp->evaluation().gHasFakuflag, 0);
}

// The calculators' copies look K up and ignore the comment after its value, giving "4!".
// clssDivideSimple leaves the name in place.
TEST_F(SplitterTest, CalculatorCopiesGiveFactorialOperandsTheirValues) {
  SetConstants({"K = 4 'four"});
  std::unique_ptr<LineSplitter> copies[] = {std::make_unique<clssDividefrm4>(program()),
                                            std::make_unique<clssDividefrmFun>(program()),
                                            std::make_unique<clssDividesmallfrm4>(program())};
  for (auto& s : copies) {
    s->setClsStr("n = K! ' k");
    EXPECT_EQ(s->clssL(), "N=");
    EXPECT_EQ(s->clssM(), "4!");
    EXPECT_EQ(s->clssR(), "'K");
    EXPECT_EQ(tp->evaluation().gHasFakuflag, -1);
    s->setClsStr("(2+3)!");
    EXPECT_EQ(s->clssM(), "(2+3)!");
  }
  clssDivideSimple simple(program());
  simple.setClsStr("n = K!");
  EXPECT_EQ(simple.clssM(), "K!");
  EXPECT_TRUE(Messages().empty());
}

// gHasFakuflag stays -1 after the refusal: it tells that the value contains "!", not that the
// operand was accepted.
TEST_F(SplitterTest, RefusedOperandLeavesTheValuePartAndTheSplitEnds) {
  clssDividefrm4 s(program());
  s.setClsStr("y = 2.5! ' note");
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "Error in case of factorial : 2.5");
  EXPECT_EQ(s.clssL(), "Y=");
  EXPECT_EQ(s.clssM(), "2.5!");
  EXPECT_EQ(s.clssR(), "'NOTE");
  EXPECT_EQ(tp->evaluation().gHasFakuflag, -1);
}

// The value is judged after the split, so a comma in the name or the comment does not count.
TEST_F(SplitterTest, CommaTestLooksAtTheValuePartOnly) {
  struct Case {
    const char* line;
    Integer erg;
    const char* value;
  } cases[] = {
      {"x = 2,5", 1, "2,5"},
      {"x = 2.5 ' a,b", 0, "2.5"},
      {"2,5", 1, "2,5"},
      {"a,b = 3", 0, "3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    chkKomma k(program());
    k.setKommaChkTxT(c.line);
    EXPECT_EQ(k.checkErg(), c.erg);
    EXPECT_EQ(k.stringM(), c.value);
  }
}

}  // namespace
}  // namespace kv::preptest
