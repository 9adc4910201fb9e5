#include "common/line_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/evaluation_state.h"
#include "support/test_program.h"

namespace kv {
namespace {

const std::string kBlanks30(30, ' ');

// The two message shapes of the structure check.
std::string PairMessage(const std::string& pair, const std::string& tag) {
  return "Input error! <      " + pair + "      >" + kBlanks30 + tag;
}
std::string LineMessage(const std::string& shown, const std::string& tag) {
  return "Input error! <      " + shown + "      > " + kBlanks30 + tag;
}

struct LineCase {
  std::string line;
  Integer code;
  std::string result;   // the line to write back
  std::string left;     // gEqLeftText afterwards ("OLD=" before the call)
  std::string message;  // "" when none is shown
};

TEST(CheckInputLine, AcceptsAndNormalisesOrRefusesWithItsTag) {
  const std::string needName =
      "Input error! \n\r<      12,5      > \n\r\n\rWhen entering constants, you need a name or number symbol, "
      "respectively.\n\r\n\r(ModErr001)";
  const std::vector<LineCase> cases = {
      // accepted: only the commas of the value part become points
      {"A=3,5'rate,yearly", 11, "A=3.5'rate,yearly", "A=", ""},
      {" A = 3,5 'rate,yearly", 12, " A = 3.5 'rate,yearly", "A =", ""},
      {"B,C=1,5", 0, "B,C=1.5", "B,C=", ""},
      {"12,5", 0, "12.5", "", ""},
      {"_a=5", 12, "_a=5", "_a=", ""},
      {"x = sin(1,5)", 21, "x = sin(1.5)", "x =", ""},
      {"2,5+3 'c,d", 21, "2.5+3 'c,d", "", ""},
      // the "=" inside the comment: only the formula lists split, without a bracket scan
      {"2,5 'x=1", 31, "2.5 'x=1", "", ""},
      {"(2+) 'x=1", 11, "(2+) 'x=1", "", ""},
      {"2,5 'x=1", 0, "2,5 'x=1", "OLD=", LineMessage("2,5 'x=1", "ModErr001a")},
      {"2,5 'x=1", 32, "2,5 'x=1", "OLD=", LineMessage("2,5 'x=1", "ModErr001a")},
      {"  'x=1", 31, "  'x=1", "OLD=", LineMessage("  'x=1", "ModErr001a")},
      // plain lines: operator before ")" first, then the constant lists' need of a name
      {"2*(3+)", 0, "2*(3+)", "", PairMessage("+)", "ModErr781")},
      {"2*(3 + )", 12, "2*(3 + )", "", PairMessage("+)", "ModErr781")},
      {"(4\\)", 11, "(4\\)", "", PairMessage("\\)", "ModErr781")},
      {"12,5", 12, "12,5", "", needName},
      // assignment with comment: bracket scan, then the name
      {"A=(2^) 'c", 11, "A=(2^) 'c", "OLD=", PairMessage("^)", "ModErr782")},
      {"1A=(2^) 'c", 11, "1A=(2^) 'c", "OLD=", PairMessage("^)", "ModErr782")},
      {"1A=2 'c", 11, "1A=2 'c", "OLD=", LineMessage("1A=2 'c", "ModErr001b")},
      {"=2 'c", 0, "=2 'c", "OLD=", LineMessage("=2 'c", "ModErr001b")},
      // assignment: the name first (showing the name part), then the bracket scan
      {"=5", 11, "=5", "OLD=", LineMessage("=", "ModErr001c0")},
      {"1A=5", 12, "1A=5", "OLD=", LineMessage("1A=", "ModErr001c0")},
      {"1A=(2-)", 12, "1A=(2-)", "OLD=", LineMessage("1A=", "ModErr001c0")},
      {"A=(2*)", 22, "A=(2*)", "OLD=", PairMessage("*)", "ModErr783")},
      // value and comment, no "="
      {"'note", 11, "'note", "OLD=", LineMessage("'note", "ModErr001c1")},
      {"   'note", 0, "   'note", "OLD=", LineMessage("   'note", "ModErr001c1")},
      {"2+3 'c", 22, "2+3 'c", "OLD=", LineMessage("2+3 'c", "ModErr001c2")},
      {"(2/) 'c", 21, "(2/) 'c", "OLD=", PairMessage("/)", "ModErr784")},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE("line \"" + c.line + "\" code " + std::to_string(c.code));
    test::TestProgram tp;
    tp->evaluation().gEqLeftText = "OLD=";
    tp->evaluation().gInputErrflag = 7;
    EXPECT_EQ(CheckInputLine(*tp, c.line, c.code), c.result);
    EXPECT_EQ(tp->evaluation().gEqLeftText, c.left);
    EXPECT_EQ(tp->evaluation().gInputErrflag, c.message.empty() ? 0 : 1);
    if (c.message.empty()) {
      EXPECT_TRUE(tp.messageBox().calls.empty());
    } else {
      ASSERT_EQ(tp.messageBox().calls.size(), 1u);
      EXPECT_EQ(tp.messageBox().last().prompt, c.message);
      EXPECT_EQ(tp.messageBox().last().style, vbOKOnly);
      EXPECT_EQ(tp.messageBox().last().title, "");
    }
  }
}

TEST(CheckInputLine, EveryListCodeOutsideTheTwoGroupsActsLikeZero) {
  for (Integer code : {Integer(0), Integer(1), Integer(13), Integer(-12), Integer(99)}) {
    test::TestProgram tp;
    EXPECT_EQ(CheckInputLine(*tp, "12,5", code), "12.5");
    EXPECT_EQ(tp->evaluation().gInputErrflag, 0);
    EXPECT_EQ(CheckInputLine(*tp, "2,5 'x=1", code), "2,5 'x=1");
    EXPECT_EQ(tp->evaluation().gInputErrflag, 1);
  }
}

// Fields that are no calculator line have no length limit of their own.
TEST(CheckInputLine, LinesBeyond32767CharactersAreCheckedLikeAnyOther) {
  const std::string longValue = "1" + std::string(40000, '+') + "2,5";
  struct Case {
    std::string line;
    Integer code;
    std::string result;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"A=" + longValue + "'c,d", 0, "A=" + Replace(longValue, ",", ".") + "'c,d", ""},
      {longValue + "+)", 0, longValue + "+)", PairMessage("+)", "ModErr781")},
  };
  for (const Case& c : cases) {
    test::TestProgram tp;
    EXPECT_EQ(CheckInputLine(*tp, c.line, c.code), c.result);
    EXPECT_EQ(tp->evaluation().gInputErrflag, c.message.empty() ? 0 : 1);
    std::vector<std::string> prompts;
    for (const auto& call : tp.messageBox().calls) prompts.push_back(call.prompt);
    EXPECT_EQ(prompts, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
  }
  test::TestProgram tp;
  Integer result = 9;
  CheckInputChars(*tp, "A=" + longValue + "$", result);
  EXPECT_EQ(result, 2);
  EXPECT_EQ(tp.messageBox().last().prompt, " File constains unallowed character. : $");
}

TEST(CheckInputLine, AnUnexpectedFailureRefusesTheLineInsteadOfEmptyingIt) {
  test::TestProgram tp;
  tp->evaluation().gEqLeftText = "OLD=";
  // An answer the OK-only box cannot give makes showing the refusal fail.
  tp.messageBox().Answer(vbYes);
  EXPECT_EQ(CheckInputLine(*tp, "A=(2*)", 11), "A=(2*)");
  EXPECT_EQ(tp->evaluation().gInputErrflag, 1);
  EXPECT_EQ(tp->evaluation().gEqLeftText, "OLD=");
  EXPECT_EQ(tp.messageBox().last().prompt, "Error!      ***errM1");

  Integer result = 0;
  tp.messageBox().Answer(vbYes);
  CheckInputChars(*tp, "A=3$", result);
  EXPECT_EQ(result, 2);
  EXPECT_EQ(tp.messageBox().last().prompt, "err02012.0808MOd1");
}

struct CharsCase {
  std::string line;
  Integer result;
  std::string shown;  // what follows " : " in the message; "" when none
};

TEST(CheckInputChars, RefusesForbiddenCharactersAndPointsBeforeNames) {
  const std::vector<CharsCase> cases = {
      {"pi=3", 1, ""},
      {" P i = 2*x", 1, ""},
      {"PI=$", 1, ""},  // the name is tested first
      {"A=3$", 2, "$"},
      {"A=1 '$ costs", 0, ""},  // the comment is not looked at
      {"X+.Y", 2, "+.Y"},
      {"x + .y", 2, "+.Y"},
      {"A=(.b)", 2, "(.B"},
      {"2+.5", 0, ""},
      {".5+1", 0, ""},
      {"4+.", 2, "+."},
      {"A=2*._X", 2, "*._"},
      {"A=B=3", 2, "="},
      {"5 'a=b", 0, ""},  // the "=" in the comment does not make a name
      {"A=1;2", 2, ";"},
      {"A=2\xB5", 2, "\xB5"},
      {"a=\xE4+1", 2, "\xC4"},  // small umlauts are upper-cased first
      {"A=1<2", 2, "<"},
      {"Y=SIN(X)+2^3", 0, ""},
  };
  for (const CharsCase& c : cases) {
    SCOPED_TRACE("line \"" + c.line + "\"");
    test::TestProgram tp;
    Integer result = 9;
    CheckInputChars(*tp, c.line, result);
    EXPECT_EQ(result, c.result);
    if (c.shown.empty()) {
      EXPECT_TRUE(tp.messageBox().calls.empty());
    } else {
      ASSERT_EQ(tp.messageBox().calls.size(), 1u);
      EXPECT_EQ(tp.messageBox().last().prompt, " File constains unallowed character. : " + c.shown);
    }
  }
}

TEST(CheckInputChars, TouchesNoProgramWideState) {
  test::TestProgram tp;
  tp->evaluation().gInputErrflag = 5;
  tp->evaluation().gEqLeftText = "K =";
  Integer result = 0;
  CheckInputChars(*tp, "A=3$", result);
  EXPECT_EQ(result, 2);
  EXPECT_EQ(tp->evaluation().gInputErrflag, 5);
  EXPECT_EQ(tp->evaluation().gEqLeftText, "K =");
}

// A calculator line is refused when it is longer than its working texts can
// be (they frame it, and their positions are 16-bit): the message names the
// line's length and the limit, before any other check of the line.
TEST(CheckInputLine, CalculatorLinesBeyondTheLimitAreRefusedWithTheirLength) {
  const std::string atLimit = "A=" + std::string(32700 - 4, '1') + "+)";  // 32,700 characters
  const std::string tooLong = atLimit + "2";
  const std::string message =
      "Error! \n\r The line is too long:\n\r<      32701 characters      >\n\r A calculator line may hold at most "
      "32700 characters\n\r(ModErr785)";
  for (Integer code : {Integer(11), Integer(12), Integer(21), Integer(22), Integer(31), Integer(32)}) {
    SCOPED_TRACE(code);
    test::TestProgram tp;
    EXPECT_EQ(CheckInputLine(*tp, tooLong, code), tooLong);
    EXPECT_EQ(tp->evaluation().gInputErrflag, 1);
    // At the limit the line's own fault is what is reported.
    EXPECT_EQ(CheckInputLine(*tp, atLimit, code), atLimit);
    EXPECT_EQ(tp->evaluation().gInputErrflag, 1);
    std::vector<std::string> prompts;
    for (const auto& call : tp.messageBox().calls) prompts.push_back(call.prompt);
    EXPECT_EQ(prompts, (std::vector<std::string>{message, PairMessage("+)", "ModErr783")}));
  }
}

}  // namespace
}  // namespace kv
