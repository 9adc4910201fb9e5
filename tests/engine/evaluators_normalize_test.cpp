// The expression normaliser: coding, implicit "*", refusals.
#include <string>
#include <vector>

#include "common/evaluation_state.h"
#include "evaluators_fixture.h"

namespace kv::test {
namespace {

using NormalizeTest = EvaluatorTest;

// An input and the exact text NormalizeTerm must leave in its place. The term is changed through a
// reference, so the tests work on a copy and keep the input for the trace.
struct Coded {
  const char* in;
  const char* out;
};

// In coded text "#" stands for plus and "~" for minus, letters are upper case, blanks are gone and
// function names have three letters. The frame "00#" and "#00" gives the outer terms a neighbour.
// So "2x+sin(1)" gains a "*" between 2 and X and becomes "00#2*X#SIN(1)#00", while a leading minus
// follows an extra 0, as in "000~5#00".
TEST_F(NormalizeTest, CodesFramesAndInsertsMultiplication) {
  // A digit inside a name belongs to the name, so "2x3y" gets one "*" and becomes 2*X3Y. An E with
  // digits after it stays an exponent in "2e5", but in "1e5x" the letter behind makes E5X a name.
  const Coded cases[] = {
      {"2x+sin(1)", "00#2*X#SIN(1)#00"},
      {"-5", "000~5#00"},
      {"+5", "00#5#00"},
      {"  7  ", "00#7#00"},
      {"00+2+00", "00#00#2#00#00"},
      {"arsinh(0.5)", "00#ASH(0.5)#00"},
      {"arcosh(x)+artanh(x)-arcoth(x)", "00#ACH(X)#ATH(X)~AOH(X)#00"},
      {"arctan(1)*arcsin(1)/arccos(1)^arccot(1)", "00#ATN(1)*ASN(1)/ACN(1)^ACT(1)#00"},
      {"sinh(x)", "00#SIH(X)#00"},
      {"cosh(1)+tanh(1)+coth(1)", "00#COH(1)#TAH(1)#CTH(1)#00"},
      {"2arcsin(x)", "00#2*ASN(X)#00"},
      {"(sin(x))", "00#(#SIN(X))#00"},
      {"(2)(3)", "00#(2)*(3)#00"},
      {"2(3)", "00#2*(3)#00"},
      {"2.(3)", "00#2.*(3)#00"},
      {"3*cos(2)sin(1)", "00#3*COS(2)*SIN(1)#00"},
      {"3sin(x)", "00#3*SIN(X)#00"},
      {"(2)sin(x)", "00#(2)*SIN(X)#00"},
      {"x sin(y)", "00#XSIN(Y)#00"},
      {"2 3", "00#23#00"},
      {"2e5", "00#2E5#00"},
      {"1e-5", "00#1E~5#00"},
      {"(-3)", "00#(~3)#00"},
      {"2x3y", "00#2*X3Y#00"},
      {"2.5x", "00#2.5*X#00"},
      {"2rate", "00#2*RATE#00"},
      {"1e5x", "00#1*E5X#00"},
      {"x2y", "00#X2Y#00"},
      // The integer division sign counts as an operator before a function name.
      {"7\\sin(1)", "00#7\\SIN(1)#00"},
  };
  for (const Coded& c : cases) {
    SCOPED_TRACE(c.in);
    std::string term = c.in;
    // NormalizeTerm is called without Eval, which would clear the status, so each case resets it.
    tp->evaluation().gEvalStatus = 0;
    NormalizeTerm(program(), term);
    EXPECT_EQ(term, c.out);
    EXPECT_EQ(tp->evaluation().gEvalErrflag, 0);
    EXPECT_EQ(tp->evaluation().gEvalStatus, 0);
    EXPECT_TRUE(Messages().empty());
    ClearMessages();
  }
}

TEST_F(NormalizeTest, InsertionsReachTheEndOfLongTexts) {
  // Every insertion step covers the whole text, also what earlier insertions
  // of the same step pushed beyond the original length.
  std::string in, out = "00#";
  // Each round needs three insertions: "*" after the 2, "#" before SIN and "*" between (4) and
  // (5). Thirty rounds therefore push the end of the text 90 characters further, beyond the reach
  // of a loop bound taken once from the input.
  for (int i = 0; i < 30; ++i) {
    in += i ? "+2(3)+(sin(1))+(4)(5)" : "2(3)+(sin(1))+(4)(5)";
    // The first round has no sign of its own, since the "#" of the frame already stands before it.
    out += i ? "#2*(3)#(#SIN(1))#(4)*(5)" : "2*(3)#(#SIN(1))#(4)*(5)";
  }
  out += "#00";
  NormalizeTerm(program(), in);
  EXPECT_EQ(in, out);
}

struct Refused {
  const char* in;
  const char* out;  // the coded text handed back
  std::vector<std::string> messages;
};

// A reported pair does not stop the coding: the text comes back framed and only gEvalErrflag is
// set. The signs of the frame count too, so "*5" reports "+*" and an empty input, coded as
// "00##00", reports "++". Pairs overlap, which gives "2+++3" two messages.
TEST_F(NormalizeTest, OperatorPairsAreReportedAndKept) {
  const Refused cases[] = {
      {"2++3", "00#2##3#00", {"Error! ++     ***errM299"}},
      {"2^-1", "00#2^~1#00", {"Error! ^-     ***errM299"}},
      {"2*-3", "00#2*~3#00", {"Error! *-     ***errM299"}},
      {"2\\/3", "00#2\\/3#00", {"Error! \\/     ***errM299"}},
      {"()", "00#()#00", {"Error! ()     ***errM299"}},
      {"sin()", "00#SIN()#00", {"Error! ()     ***errM299"}},
      {"", "00##00", {"Error! ++     ***errM299"}},
      {"5-", "00#5~#00", {"Error! -+     ***errM299"}},
      {"*5", "00#*5#00", {"Error! +*     ***errM299"}},
      {"2+++3", "00#2###3#00", {"Error! ++     ***errM299", "Error! ++     ***errM299"}},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.in);
    std::string term = c.in;
    tp->evaluation().gEvalStatus = 0;
    NormalizeTerm(program(), term);
    EXPECT_EQ(term, c.out);
    EXPECT_EQ(tp->evaluation().gEvalErrflag, -1);
    // Unlike a refused closing bracket, an operator pair leaves the status at 0.
    EXPECT_EQ(tp->evaluation().gEvalStatus, 0);
    EXPECT_EQ(Messages(), c.messages);
    ClearMessages();
  }
}

// The character after ")" decides the message: a digit or a point gives the "not allowed" text
// with the tag, a letter or "$" gives "invalid input". Either one ends the work with status -999.
TEST_F(NormalizeTest, ClosingBracketRefusalsStopAndKeepTheText) {
  const std::string notAllowed = EvalMsg(14);
  const Refused cases[] = {
      {"(1+2)3", "", {notAllowed + " ***   )3   ***  \n\r(ErrClass087b)"}},
      {"(1+2).5", "", {notAllowed + " ***   ).   ***  \n\r(ErrClass087b)"}},
      // Pairs before the bracket are reported first, those after it never.
      {"2*-(1)3--4", "", {"Error! *-     ***errM299", notAllowed + " ***   )3   ***  \n\r(ErrClass087b)"}},
      {"(1+2)x", "", {"Error: invalid input *** )X *** "}},
      {"(2)sinh(x)", "", {"Error: invalid input *** )S *** "}},
      {"(2)$", "", {"Error: invalid input *** )$ *** "}},
      // A text that stops inside a bracket misses its ")", whatever sign
      // it stopped at.
      {"sin(1+", "", {"Error: missing right parenthesis!"}},
      {"2*cosh(1-", "", {"Error: missing right parenthesis!"}},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.in);
    std::string term = c.in;
    tp->evaluation().gEvalStatus = 0;
    NormalizeTerm(program(), term);
    // A refusal hands back the text as typed, not the coded one, so the comparison is with the
    // input and the out column stays empty.
    EXPECT_EQ(term, c.in);
    EXPECT_EQ(tp->evaluation().gEvalErrflag, -1);
    EXPECT_EQ(tp->evaluation().gEvalStatus, -999);
    EXPECT_EQ(Messages(), c.messages);
    ClearMessages();
  }
}

TEST_F(NormalizeTest, RunTimeFailuresLeaveTheTermUnchanged) {
  // The frame adds 6 characters each time. 32761 ones reach 32767 with the first frame, and 32760
  // ones reach 32766 with the first but 32772 with a second, so both must throw. 32754 ones reach
  // 32766 after two frames and pass.
  const std::string tooLong = std::string(32761, '1');  // 32767 once framed
  const std::string longestFraming = std::string(32754, '1');  // 32766 once framed twice
  for (const std::string& in : {tooLong, std::string(32760, '1')}) {
    SCOPED_TRACE(in.substr(0, 20));
    std::string term = in;
    // The error leaves NormalizeTerm as an exception without a message, so reporting it is up to
    // the caller.
    EXPECT_THROW(NormalizeTerm(program(), term), VbError);
    EXPECT_EQ(term, in);
    EXPECT_TRUE(Messages().empty());
  }
  std::string term = longestFraming;
  NormalizeTerm(program(), term);
  EXPECT_EQ(term, "00#" + longestFraming + "#00");
}

}  // namespace
}  // namespace kv::test
