/*
 * Replaces names in a formula line, first by constants from a calculator's list and then by the
 * right-hand sides of sub-equations. The line is handed over through a setter that also decides
 * which list is used, and the result is read afterwards. A refusal yields an empty text.
 * gEvalStatus is shared with the caller: a -999 already set on entry stops the substitution and is
 * cleared, while a new failure may leave -999 behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/evaluation_state.h"
#include "engine/preparation/constant_substitution.h"
#include "engine/preparation/line_splitter.h"
#include "engine/preparation/sub_equations.h"
#include "preparation_fixture.h"

namespace kv::preptest {
namespace {

const std::string kLfCr = "\n\r";

// ---- constants ----

class ConstantSubstitutionTest : public PreparationTest {
 protected:
  // K appears twice and its first line counts, so it is 5 and not 7. The listed PI = 3 loses to
  // the built-in value. The plot list holds other numbers, which shows which list was read.
  ConstantSubstitutionTest() {
    SetLines("form4", "KonstList", {"K = 5 'spring", "M = -3", "PI = 3", "E0 = 1.5e-3", "Z =", "K = 7"});
    SetLines("frmPlott", "FunListVab", {"K=6", "M=-4"});
  }

  std::string Substitute(int mode, const std::string& line, const std::string& variable = "X") {
    clsSubstituteConst s(program());
    if (mode == 1) {
      s.setOrgString(line);
    } else {
      s.setOrgStringfrmPlott(line);
    }
    s.setVariString(variable);
    EXPECT_EQ(s.KonstMode(), mode);
    return s.NewString();
  }
};

// Results are framed by "00+" and "+00", while a line already starting with "00+" comes back with
// its names untouched. A negative value after an operator or before a power gets brackets, so
// "M^2" becomes (-3)^2. The running variable is not looked up, which is why the last row names XK.
// The E in "2E+3*K" belongs to the number.
TEST_F(ConstantSubstitutionTest, ReplacesConstantsFromTheChosenList) {
  struct Case {
    int mode;
    const char* line;
    const char* out;
    const char* variable = "X";
  } cases[] = {
      {1, "K*2", "00+5*2+00"},
      {1, "-K", "000-5+00"},
      {1, "+K", "00+5+00"},
      {1, "2*M", "00+2*(-3)+00"},
      {1, "M^2", "00+(-3)^2+00"},
      {1, "2*pi", "00+2*3.14159265358979+00"},
      {1, "X*K", "00+X*5+00"},
      {1, "x^2+k", "00+X^2+5+00"},
      {1, "SIN(K)", "00+SIN(+5)+00"},
      {1, "(K)", "00+(+5)+00"},
      {1, "2+3", "00+2+3+00"},
      {1, "k * 2", "00+5*2+00"},
      {1, "2K", "00+2K+00"},
      {1, "2*K+E0", "00+2*5+1.5E-3+00"},
      {1, "2*Z+1", "00+2*+1+00"},
      {1, "00+K", "00+K"},
      {1, "", "00++00"},
      {1, "2E+3*K", "00+2E+3*5+00"},
      {2, "K*2", "00+6*2+00"},
      {2, "M*PI", "00+(-4)*3.14159265358979+00"},
      {2, "XK*K", "00+XK*6+00", "XK"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Substitute(c.mode, c.line, c.variable), c.out);
  }
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(tp->evaluation().gEvalStatus, 0);
}

TEST_F(ConstantSubstitutionTest, PiNeedsNoList) {
  SetLines("form4", "KonstList", {});
  EXPECT_EQ(Substitute(1, "2*pi"), "00+2*3.14159265358979+00");
  EXPECT_TRUE(Messages().empty());
}

// With more text after the unknown name the status ends at 0, and with the name in last place it
// ends at -999. The empty result and the message are what both cases share.
TEST_F(ConstantSubstitutionTest, UndefinedNameInTheUniversalCalculator) {
  const std::string notDefined = EvalMsg(4) + "A" + EvalMsg(5) + kLfCr + "(ErrClass076)";
  EXPECT_EQ(Substitute(1, "A*2+1"), "");
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], notDefined);
  EXPECT_EQ(tp->evaluation().gEvalStatus, 0);

  // The last name of the line: the status stays set, and no text comes back
  // that could be taken for the line with a value in place of the name.
  ClearMessages();
  EXPECT_EQ(Substitute(1, "K*A"), "");
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], notDefined);
  EXPECT_EQ(tp->evaluation().gEvalStatus, -999);
}

// Unlike in the Universal calculator, -999 remains although text follows the name, and a second,
// general message comes after the one naming A.
TEST_F(ConstantSubstitutionTest, UndefinedNameInThePlotWindowHidesTheGraph) {
  Form& graph = tp->windows().form("FormP1");
  // The graph is shown first, since otherwise its being hidden afterwards would prove nothing.
  graph.Show();
  EXPECT_EQ(Substitute(2, "A*2+1"), "");
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages()[0], EvalMsg(4) + "A" + EvalMsg(23) + kLfCr + "(ErrClass0769)");
  EXPECT_EQ(Messages()[1], Msg(2) + kLfCr + "(ErrClass075)");
  EXPECT_FALSE(graph.Visible());
  EXPECT_EQ(tp->evaluation().gEvalStatus, -999);
}

TEST_F(ConstantSubstitutionTest, StatusLeftByTheCallerEndsTheScan) {
  tp->evaluation().gEvalStatus = -999;
  EXPECT_EQ(Substitute(1, "K*2"), "");
  EXPECT_EQ(tp->evaluation().gEvalStatus, 0);
  EXPECT_TRUE(Messages().empty());
}

// ---- sub-equations ----

class SubEquationTest : public PreparationTest {
 protected:
  SubEquationTest() {
    SetLines("frmUniSubEq", "subEqList1", {"A = 2*X+1 'slope", "B = A*3", "A = 5"});
    SetLines("frmPlottSubEq", "PlottSubEqList", {"A = 2*X+1 'slope", "B = A*3", "A = 5"});
  }
  std::string Universal(const std::string& line) {
    clssubEqlevel s(program());
    s.setOrgString(line);
    s.setCaseOfsubEq(1);
    return s.NewString();
  }
  std::string Plot(const std::string& line) {
    clssubEqAtFun s(program());
    s.setOrgStringFun(line);
    s.setCaseOfsubEqFun(1);
    return s.NewStringFun();
  }
};

// Only one level is replaced: "B+1" becomes "(A*3)+1" and the A inside stays. The brackets keep
// the inserted sum together, as in "(2*X+1)^2". The copies part ways before a bracket: for "2(A)"
// the Universal one inserts "*", the Plot one does not, and it leaves "X(A)" entirely alone.
TEST_F(SubEquationTest, ReplacesOneLevelOfNames) {
  struct Case {
    const char* in;
    const char* universal;
    const char* plot;
  } cases[] = {
      {"A^2", "(2*X+1)^2", "(2*X+1)^2"},
      {"-A", "-(2*X+1)", "-(2*X+1)"},
      {"+A", "(2*X+1)", "(2*X+1)"},
      {"B+1", "(A*3)+1", "(A*3)+1"},
      {"SIN(A)", "SIN((2*X+1))", "SIN((2*X+1))"},
      {"ARCSIN(A)", "ARCSIN(A)", "ARCSIN(A)"},
      {"2A", "2*(2*X+1)", "2*(2*X+1)"},
      {"AB", "AB", "AB"},
      {"A1", "A1", "A1"},
      {"2E5+A", "2E5+(2*X+1)", "2E5+(2*X+1)"},
      {"X(A)", "X*((2*X+1))", "X(A)"},
      {"2(A)", "2*((2*X+1))", "2((2*X+1))"},
      {"(2(A))", "(2*((2*X+1)))", "(2(A))"},
      {"a ^ 2", "(2*X+1)^2", "(2*X+1)^2"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(Universal(c.in), c.universal);
    EXPECT_EQ(Plot(c.in), c.plot);
  }
  EXPECT_TRUE(Messages().empty());
}

// A name without a sub-equation is no error here; it stays in the text and no failure replaces the
// result.
TEST_F(SubEquationTest, EmptyListOnlyInsertsSigns) {
  SetLines("frmUniSubEq", "subEqList1", {});
  SetLines("frmPlottSubEq", "PlottSubEqList", {});
  EXPECT_EQ(Universal("2X+A"), "2*X+A");
  EXPECT_EQ(Plot("2X+A"), "2*X+A");
}

// In commentFirst the second line has its apostrophe before the "=", which makes the list unusable
// even for A in the line above it. tooLong fails by its length of 32767 characters, with a fine
// list.
TEST_F(SubEquationTest, RefusalsCarryTheTagOfEachCopyAndStayVisible) {
  const std::vector<std::string> commentFirst = {"A = 2", "C 'note = 1", "D = 4"};
  const std::vector<std::string> fine = {"A = 2"};
  const std::string tooLong(32767, '1');
  struct Case {
    bool plot;
    const std::vector<std::string>& list;
    std::string line;
    std::string message;
  } cases[] = {
      {false, commentFirst, "A+D", Msg(1) + kLfCr + "(ErrClass074)"},
      {true, commentFirst, "A+D", Msg(1) + kLfCr + "(ErrClass071)"},
      {false, fine, tooLong, Msg(2) + kLfCr + "(ErrClass073)"},
      {true, fine, tooLong, Msg(2) + kLfCr + "(ErrClass072)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    ClearMessages();
    // Each case leaves -999, and with that still set the next one would stop without its message.
    tp->evaluation().gEvalStatus = 0;
    SetLines(c.plot ? "frmPlottSubEq" : "frmUniSubEq", c.plot ? "PlottSubEqList" : "subEqList1", c.list);
    EXPECT_EQ(c.plot ? Plot(c.line) : Universal(c.line), "");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], c.message);
    EXPECT_EQ(tp->evaluation().gEvalStatus, -999);
  }
}

TEST_F(SubEquationTest, StatusLeftByTheCallerStopsTheSubstitutionAndIsCleared) {
  for (bool plot : {false, true}) {
    tp->evaluation().gEvalStatus = -999;
    EXPECT_EQ(plot ? Plot("A^2") : Universal("A^2"), "");
    EXPECT_EQ(tp->evaluation().gEvalStatus, 0);
  }
  EXPECT_TRUE(Messages().empty());
}

// The parts join without separators because the name keeps its "=" and the comment its apostrophe.
// Only the value "A^2+B" is substituted, so names inside the comment are left alone.
TEST_F(SubEquationTest, LineWithAtSignGetsItsSubEquations) {
  // As the calculator does it: split, and with "@" in the comment rebuild the
  // line around the substituted value part.
  clssDivideSimple split(program());
  split.setClsStr("y = a^2 + b ' @ one level");
  ASSERT_NE(split.clssR().find('@'), std::string::npos);
  const std::string line = split.clssL() + Universal(split.clssM()) + split.clssR();
  EXPECT_EQ(line, "Y=(2*X+1)^2+(A*3)'@ONELEVEL");
}

}  // namespace
}  // namespace kv::preptest
