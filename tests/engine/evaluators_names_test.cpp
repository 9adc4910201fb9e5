// Names in an expression: PI, the declared variable and the host's constants.
#include <string>
#include <vector>

#include "common/evaluation_state.h"
#include "common/smart_hand_over_state.h"
#include "evaluators_fixture.h"

namespace kv::test {
namespace {

class NameTest : public EvaluatorTest {
 protected:
  // The list each copy searches when no caller flag is set.
  void SetOwnList(Which w, const std::vector<std::string>& lines) {
    switch (w) {
      case Which::Universal: SetLines("form4", "KonstList", lines); break;
      case Which::Plot: SetLines("frmPlott", "FunListVab", lines); break;
      case Which::Smart: SetLines("smallfrm4", "ListLGSVab", lines); break;
    }
  }
  std::string Undefined(const std::string& name, const char* tag) {
    return EvalMsg(4) + name + EvalMsg(5) + "\n\r" + tag;
  }
};

constexpr Which kAll[] = {Which::Universal, Which::Plot, Which::Smart};

TEST_F(NameTest, WhatCountsAsAName) {
  struct Check {
    const char* text;
    bool universal, others;
  };
  const Check cases[] = {
      {"1#2*3/4^5\\6.7 -8~9", false, false},
      {" 1E+20* 2E-05", false, false},
      {"2#X", true, true},
      {"$", true, true},
      {"1E#5", false, true},  // only the universal copy knows the coded exponent sign
      {"1E~5", false, true},
      {"", false, false},
  };
  for (Which w : kAll) {
    eval::Engine engine(program(), ProfileOf(w), "");
    for (const Check& c : cases) {
      EXPECT_EQ(engine.CheckNameExist(c.text), w == Which::Universal ? c.universal : c.others)
          << WhichName(w) << ": " << c.text;
    }
  }
}

TEST_F(NameTest, ConstantsFromTheCopysOwnList) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"R*2", 5},
      {"rate+1", 4},
      {"K^2", 18},       // the value text goes in without brackets: 2*3^2
      {"M^2", 4},        // "-2" is one operand
      {"AB+1", 13},      // blanks are removed from the name and the value
      {"X", 1},          // the first matching line wins
      {"PI", 3.14159265358979},
      {"2pi", 6.28318530717958},
      {"sin(PI)", 0.0548036651487894},
      {"R*(R+1)", 8.75},
      {"S", 6},          // a "=" after the "'" makes no line of S
      {"T", 7},
      {"ST", 8},         // blanks inside the name too
  };
  for (Which w : kAll) {
    SetOwnList(w, {"R = 2.5 'radius", "rate=3", "K=2*3", "M = -2", " a b = 1 2 ' blanks", "no equals sign",
                   "X = 1", "X = 2", "PI = 7", "S 'S = 9", "s = 6", "  t  = 7 ", "S T = 8", "st = 9"});
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(WhichName(w)) + ": " + c.text);
      EXPECT_EQ(Eval(w, c.text), c.value);
      EXPECT_EQ(tp->evaluation().gEvalStatus, 0);
    }
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(NameTest, UndefinedNames) {
  // Universal: one message, then the evaluation stops.
  SetOwnList(Which::Universal, {"R", "A=3"});
  EXPECT_EQ(Eval(Which::Universal, "R+ZZ*(2)"), 0);
  EXPECT_EQ(Messages(), std::vector<std::string>{Undefined("R", "(ErrClass090)")});
  EXPECT_EQ(tp->evaluation().gEvalStatus, -999);
  EXPECT_EQ(tp->evaluation().gInputErrflag, -1);
  ClearMessages();
  Eval(Which::Universal, "(zz)+(yy)");
  EXPECT_EQ(Messages(), std::vector<std::string>{Undefined("ZZ", "(ErrClass090)")});

  // The name as sought: upper case, blanks inside kept.
  ClearMessages();
  Eval(Which::Universal, "xsin(2)");
  EXPECT_EQ(Messages(), std::vector<std::string>{Undefined("XSIN 2", "(ErrClass090)")});

  // Plot: every unknown name is reported and replaced by the value before it.
  ClearMessages();
  SetOwnList(Which::Plot, {"A=3"});
  EXPECT_EQ(Eval(Which::Plot, "A+ZZ+YY"), 9);
  EXPECT_EQ(Messages(), (std::vector<std::string>{Undefined("ZZ", "(ErrClass081)"), Undefined("YY", "(ErrClass081)")}));
  EXPECT_EQ(tp->evaluation().gEvalStatus, -999);
  EXPECT_EQ(tp->evaluation().gInputErrflag, 0);

  // Smart, own list: the equation-system window learns of it as well.
  ClearMessages();
  Ctl("frmLGS", "LabelZustandanzeige2").setVisible(true);
  tp->evaluation().gConstErrHost = 0;
  tp->evaluation().gConstErrSmart = 0;
  Eval(Which::Smart, "ZZ+YY");
  EXPECT_EQ(Messages(), (std::vector<std::string>{Undefined("ZZ", "(ErrClass054)"), Undefined("YY", "(ErrClass054)")}));
  EXPECT_EQ(tp->evaluation().gEvalStatus, -999);
  EXPECT_EQ(tp->evaluation().gConstErrHost, -999);
  EXPECT_EQ(tp->evaluation().gConstErrSmart, -999);
  EXPECT_FALSE(Ctl("frmLGS", "LabelZustandanzeige2").Visible());
}

TEST_F(NameTest, SmartCopyServesTheOtherCalculators) {
  SetLines("form4", "KonstList", {"A = 10"});
  SetLines("frmPlott", "FunListVab", {"A = 20"});
  SetLines("smallfrm4", "ListLGSVab", {"A = 30"});
  struct Case {
    Integer form4, formFun;
    double value;
    const char* tag;
  };
  const Case cases[] = {
      {-1, 0, 10, "(ErrClass055)"},
      {-1, -1, 10, "(ErrClass055)"},
      {0, -1, 20, "(ErrClass056)"},
      {0, 0, 30, "(ErrClass054)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    tp->smartHandOver().gForm4BKsflag = c.form4;
    tp->smartHandOver().gFormFunBKsflag = c.formFun;
    EXPECT_EQ(Eval(Which::Smart, "A+pi-pi"), c.value);
    EXPECT_TRUE(Messages().empty());
    tp->evaluation().gConstErrHost = 0;
    Eval(Which::Smart, "B");
    EXPECT_EQ(Messages(), std::vector<std::string>{Undefined("B", c.tag)});
    EXPECT_EQ(tp->evaluation().gConstErrHost, c.tag == std::string("(ErrClass054)") ? -999 : 0);
    ClearMessages();
  }
  // PI needs no list entry in any case.
  SetLines("form4", "KonstList", {});
  tp->smartHandOver().gForm4BKsflag = -1;
  EXPECT_EQ(Eval(Which::Smart, "PI"), 3.14159265358979);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(NameTest, RunOverTheDeclaredVariable) {
  for (Which w : {Which::Universal, Which::Plot}) {
    SCOPED_TRACE(WhichName(w));
    SetOwnList(w, {"X = 100", "Y = 100"});
    std::string& mode = w == Which::Universal ? tp->evaluation().gRunClickUni : tp->evaluation().gRunClickPlot;
    mode = "RUNVARICLICK";
    // Every name but PI becomes the variable's value; the list is not read.
    EXPECT_EQ(Eval(w, "X^2+Y", " 2"), 6);
    EXPECT_EQ(Eval(w, "PI*X", "-.5"), -1.5707963267949);
    EXPECT_EQ(Eval(w, "ZZ", " 3"), 3);
    EXPECT_TRUE(Messages().empty());
    mode = "RUNCLICK";
    EXPECT_EQ(Eval(w, "X^2+Y", " 2"), 10100);
  }
  // One instance serves every point of a run.
  tp->evaluation().gRunClickUni = "RUNVARICLICK";
  VT_NILCLS ev(program());
  for (int x = 1; x <= 3; ++x) {
    tp->evaluation().gEvalStatus = 0;
    ev.setEqtxVariText(Str(x));
    ev.setEqtxText("x^2");
    EXPECT_EQ(ev.Result(), x * x);
  }
}

}  // namespace
}  // namespace kv::test
