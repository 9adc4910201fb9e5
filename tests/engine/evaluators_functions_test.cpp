// The twenty function codes: values in degrees and radians, exact zeros,
// poles, refused arguments and the differences between the copies.
#include <string>
#include <vector>

#include "common/evaluation_state.h"
#include "common/settings_state.h"
#include "evaluators_fixture.h"

namespace kv::test {
namespace {

using FunctionTest = EvaluatorTest;

constexpr Which kAll[] = {Which::Universal, Which::Plot, Which::Smart};

struct Value {
  const char* text;
  double deg;  // with gDEGflag -1
  double rad;  // with gRADflag -1
};

TEST_F(FunctionTest, EveryCodeInBothAngleModes) {
  const Value cases[] = {
      {"sin(30)", 0.5, -0.988031624092862},
      {"cos(60)", 0.500000000000001, -0.952412980415156},  // the 15-digit PI shows
      {"tan(45)", 0.999999999999998, 1.61977519054386},
      {"cot(45)", 1, 0.617369623783555},
      {"sin(90)+cos(0)", 2, 1.89399666360056},
      // exact zeros where the sine or cosine is exactly 1 or -1
      {"sin(180)", 0, -0.80115263573383},
      {"sin(360)", 0, 0.958915723414307},
      {"cos(90)", 0, -0.44807361612917},
      {"cos(270)", 0, 0.984381950632505},
      {"tan(180)", 0, 1.33869021035115},
      {"cot(90)", 0, -0.501202783380153},
      {"sin(3.14159265358979)", 0.0548036651487894, 0},
      {"sin(0)+tan(0)", 0, 0},
      // the other codes work on the value itself in both modes
      {"lgn(1)", 0, 0},
      {"exp(1)", 2.71828182845905, 2.71828182845905},
      {"sqr(16)", 4, 4},
      {"abs(-3)", 3, 3},
      {"atn(1)", 0.785398163397448, 0.785398163397448},
      {"arctan(1)", 0.785398163397448, 0.785398163397448},
      {"asn(0.5)", 0.523598775598299, 0.523598775598299},
      {"acn(0.5)", 1.0471975511966, 1.0471975511966},
      {"act(1)", 0.785398163397447, 0.785398163397447},  // from the 15-digit PI
      {"sinh(1)", 1.1752011936438, 1.1752011936438},
      {"cosh(1)", 1.54308063481524, 1.54308063481524},
      {"tanh(1)", 0.761594155955765, 0.761594155955765},
      {"coth(1)", 1.31303528549933, 1.31303528549933},
      {"arsinh(1)", 0.881373587019543, 0.881373587019543},
      {"arcosh(2)", 1.31695789692482, 1.31695789692482},
      {"artanh(0.5)", 0.549306144334055, 0.549306144334055},
      {"arcoth(2)", 0.549306144334055, 0.549306144334055},
      // a plain bracket is no function and is not converted from degrees
      {"(10^308)", 1e308, 1e308},
      {"2*(3)", 6, 6},
      {"abs(sin(-30))", 0.5, 0.988031624092862},
  };
  for (Which w : kAll) {
    for (const Value& c : cases) {
      SCOPED_TRACE(std::string(WhichName(w)) + ": " + c.text);
      Degrees();
      EXPECT_EQ(Eval(w, c.text), c.deg);
      Radians();
      EXPECT_EQ(Eval(w, c.text), c.rad);
      EXPECT_EQ(tp->evaluation().gEvalStatus, 0);
    }
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(FunctionTest, DomainEndsOfTheInverseSineAndCosineAreExact) {
  // PI/2 and PI of the 15-digit PI, not values near 0.999999999999999.
  const Value cases[] = {
      {"arcsin(1)", 1.5707963267949, 1.5707963267949},
      {"arcsin(-1)", -1.5707963267949, -1.5707963267949},
      {"arccos(1)", 0, 0},
      {"arccos(-1)", 3.14159265358979, 3.14159265358979},
      // large arguments of ATN and ACT are no failure
      {"atn(10^15)", 1.5707963267949, 1.5707963267949},
      {"atn(0-10^300)", -1.5707963267949, -1.5707963267949},
      {"act(0-10^15)", 3.14159265358979, 3.14159265358979},
  };
  for (Which w : kAll) {
    for (const Value& c : cases) {
      SCOPED_TRACE(std::string(WhichName(w)) + ": " + c.text);
      EXPECT_EQ(Eval(w, c.text), c.deg);
      EXPECT_EQ(tp->evaluation().gEvalStatus, 0);
    }
  }
  EXPECT_TRUE(Messages().empty());
}

struct Refusal {
  const char* text;
  std::vector<std::string> messages;  // "#" stands for the copy's general function failure
  Integer status;
};

std::vector<std::string> Expand(const std::vector<std::string>& m, const std::string& general) {
  std::vector<std::string> out;
  for (const auto& s : m) out.push_back(s == "#" ? general : s);
  return out;
}

TEST_F(FunctionTest, RefusalsAndFailuresOfEveryCopy) {
  const Refusal cases[] = {
      {"asn(1.5)", {"Arcsine argument is out of domain!\r\nDomain: -1 <= argument <= 1"}, -999},
      {"arcsin(-1.0000001)", {"Arcsine argument is out of domain!\r\nDomain: -1 <= argument <= 1"}, -999},
      {"acn(-2)", {"Arccosine argument is out of domain!!\r\nDomain: -1 <= argument <= 1"}, -999},
      {"arcosh(0.5)", {"Argument of arcosh is not allowed to be less than 1!"}, -901},
      {"artanh(1)", {"The absolute value of the arguments of artanh must be less than 1!"}, -901},
      {"artanh(-1)", {"The absolute value of the arguments of artanh must be less than 1!"}, -901},
      {"arcoth(0.5)", {"The absolute value of the arguments of arcoth muss be larger than 1!"}, -901},
      {"arcoth(-1)", {"The absolute value of the arguments of arcoth muss be larger than 1!"}, -901},
      {"lgn(0)", {"#"}, -998},
      {"lgn(-1)", {"#"}, -998},
      {"exp(710)", {"#"}, -998},
      {"sinh(0-710)", {"#"}, -998},
      {"tanh(800)", {"#"}, -998},
      {"arsinh(0-10^8)", {"#"}, -998},  // the logarithm of exactly 0
      {"arcsin(10^200)", {"#"}, -998},  // its square overflows before the domain test
      {"sin(10^308)", {"#"}, -998},     // the degree conversion overflows
  };
  for (Which w : kAll) {
    const eval::Profile& p = ProfileOf(w);
    const std::string general = Msg(1) + "\n\r" + Msg(28) + "\n\r" + p.functionTag;
    for (const Refusal& c : cases) {
      SCOPED_TRACE(std::string(WhichName(w)) + ": " + c.text);
      ClearMessages();
      EXPECT_EQ(Eval(w, c.text), 0);
      EXPECT_EQ(Messages(), Expand(c.messages, general));
      EXPECT_EQ(tp->evaluation().gEvalStatus, c.status);
      EXPECT_EQ(tp->evaluation().gEvalErrflag, c.status == -998 && w == Which::Universal ? -1 : 0);
    }
    ClearMessages();
    Eval(w, "sqr(-4)");
    EXPECT_EQ(Messages(), (std::vector<std::string>{EvalMsg(17) + "\n\r" + p.sqrTag, general}));
    EXPECT_EQ(tp->evaluation().gEvalStatus, -998);
  }
}

TEST_F(FunctionTest, ALaterFunctionClearsTheUniversalErrorFlag) {
  Eval(Which::Universal, "lgn(0)+sin(1)");
  EXPECT_EQ(tp->evaluation().gEvalStatus, -998);
  EXPECT_EQ(tp->evaluation().gEvalErrflag, 0);
  Eval(Which::Universal, "sin(1)+lgn(0)");
  EXPECT_EQ(tp->evaluation().gEvalErrflag, -1);
}

TEST_F(FunctionTest, PolesInASingleEvaluation) {
  const std::vector<std::string> infinite = {" Infinite!"};
  for (Which w : kAll) {
    const Integer status = w == Which::Smart ? 0 : -999;
    for (const char* text : {"tan(90)", "tan(270)", "cot(0)", "cot(180)"}) {
      SCOPED_TRACE(std::string(WhichName(w)) + ": " + text);
      ClearMessages();
      EXPECT_EQ(Eval(w, text), 0);
      EXPECT_EQ(Messages(), infinite);
      EXPECT_EQ(tp->evaluation().gErrShownflag, 1);
      EXPECT_EQ(tp->evaluation().gEvalStatus, status);
    }
    SCOPED_TRACE(WhichName(w));
    Radians();
    ClearMessages();
    EXPECT_EQ(Eval(w, "tan(1.5707963267949)"), 0);
    EXPECT_EQ(Messages(), infinite);
    Degrees();

    // After a pole the universal and plot copies give every later function 0
    // without a message; the smart copy computes and reports on.
    ClearMessages();
    const double v = Eval(w, "tan(90)+cot(0)+sqr(4)");
    if (w == Which::Smart) {
      EXPECT_EQ(v, 2);
      EXPECT_EQ(Messages(), std::vector<std::string>(2, " Infinite!"));
    } else {
      EXPECT_EQ(v, 0);
      EXPECT_EQ(Messages(), infinite);
    }
  }
}

TEST_F(FunctionTest, AfterAPoleEveryBracketTakesTheThreeCharactersBeforeIt) {
  // Once a pole is reported, the universal and plot copies count every later
  // bracket as a function, so the three characters before it go with it, an
  // enclosing "(" as well. That bracket's ")" then has no "(" any more.
  struct Case {
    const char* text;
    std::vector<std::string> universal;  // the plot copy stops at the marked failure after the first
    double smart;
  };
  const std::string left = "Error: missing left parenthesis!";
  const Case cases[] = {
      {"tan(90)+(2)", {" Infinite!"}, 2},
      {"tan(90)+((2))", {" Infinite!", left}, 2},
      {"tan(90)*(3)+sin((30))", {" Infinite!", left}, 0.5},
      {"cot(0)+(((4)))*2", {" Infinite!", left}, 8},
  };
  for (const Case& c : cases) {
    for (Which w : kAll) {
      SCOPED_TRACE(std::string(WhichName(w)) + ": " + c.text);
      ClearMessages();
      const double v = Eval(w, c.text);
      switch (w) {
        case Which::Universal:
          EXPECT_EQ(Messages(), c.universal);
          break;
        case Which::Plot:
          EXPECT_EQ(Messages(), std::vector<std::string>{" Infinite!"});
          break;
        case Which::Smart:
          EXPECT_EQ(v, c.smart);
          EXPECT_EQ(Messages(), std::vector<std::string>{" Infinite!"});
          continue;
      }
      EXPECT_EQ(v, 0);
      EXPECT_EQ(tp->evaluation().gEvalStatus, -999);
    }
  }
}

TEST_F(FunctionTest, HyperbolicCotangentOfZero) {
  for (Which w : kAll) {
    SCOPED_TRACE(WhichName(w));
    ClearMessages();
    EXPECT_EQ(Eval(w, "coth(0)"), 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{" Infinite!"});
    // The plot copy reports it as the universal copy does.
    EXPECT_EQ(tp->evaluation().gEvalStatus, w == Which::Smart ? 0 : -901);
    ClearMessages();
    EXPECT_EQ(Eval(w, "coth(10^(0-17))"), 0);  // both exponentials come out as 1
    EXPECT_EQ(Messages().size(), 1u);
  }
}

TEST_F(FunctionTest, PointsWithoutValueInARunOverTheVariable) {
  struct RunCase {
    const char* text;
    Integer universal, plot, smart;  // status; 900: no value, no message
    bool smartMessage;
  };
  const RunCase cases[] = {
      {"tan(90)", 900, 900, 900, false},
      {"cot(0)", 900, 900, 900, false},
      {"coth(0)", 900, 900, 0, true},
      {"arcoth(0.5)", 900, 900, -901, true},
  };
  tp->evaluation().gRunVariflag = 1;
  for (const RunCase& c : cases) {
    for (Which w : kAll) {
      SCOPED_TRACE(std::string(WhichName(w)) + ": " + c.text);
      ClearMessages();
      EXPECT_EQ(Eval(w, c.text), 0);
      const Integer status = w == Which::Universal ? c.universal : w == Which::Plot ? c.plot : c.smart;
      EXPECT_EQ(tp->evaluation().gEvalStatus, status);
      EXPECT_EQ(Messages().size(), w == Which::Smart && c.smartMessage ? 1u : 0u);
      EXPECT_EQ(tp->evaluation().gErrShownflag, 0);
    }
  }
  // These are refused in a run as well.
  for (const char* text : {"arcosh(0.5)", "artanh(1)"}) {
    for (Which w : kAll) {
      SCOPED_TRACE(std::string(WhichName(w)) + ": " + text);
      ClearMessages();
      Eval(w, text);
      EXPECT_EQ(tp->evaluation().gEvalStatus, -901);
      EXPECT_EQ(Messages().size(), 1u);
    }
  }
}

TEST_F(FunctionTest, CodesAreExactUpperCaseThreeLetters) {
  for (Which w : kAll) {
    SCOPED_TRACE(WhichName(w));
    eval::Engine engine(program(), ProfileOf(w), "");
    for (const char* code : {"sin", "00#", "#2*", "XYZ", "", "SI"}) {
      Integer applied = 5;
      EXPECT_EQ(engine.CalcFunValue(code, 30, applied), 0);
      EXPECT_EQ(applied, 0) << code;
    }
    Integer applied = 0;
    EXPECT_EQ(engine.CalcFunValue("ABS", -2, applied), 2);
    EXPECT_EQ(applied, -1);
    // With a pole reported, the universal and plot copies skip every call.
    tp->evaluation().gErrShownflag = 1;
    applied = 0;
    const double v = engine.CalcFunValue("XYZ", 1, applied);
    EXPECT_EQ(applied, w == Which::Smart ? 0 : -1);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(engine.CalcFunValue("ABS", -2, applied), w == Which::Smart ? 2 : 0);
    tp->evaluation().gErrShownflag = 0;
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(FunctionTest, AngleFlagsAsTheyStand) {
  // Both flags set: radians win; neither: the angle stays 0.
  tp->settings().gDEGflag = -1;
  tp->settings().gRADflag = -1;
  EXPECT_EQ(Eval(Which::Universal, "cos(3.14159265358979)"), -1);
  tp->settings().gDEGflag = 0;
  tp->settings().gRADflag = 0;
  EXPECT_EQ(Eval(Which::Universal, "cos(60)"), 1);
}

}  // namespace
}  // namespace kv::test
