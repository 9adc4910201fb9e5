/*
 * Runs tables of typed texts through the checks of number fields and compares the returned text,
 * the result or error flag and the exact message wording. Checks that need no program object share
 * one runner that takes them by function pointer. The others get a fresh test program for each
 * case, so that neither recorded messages nor flags carry over from the case before. Outputs are
 * mostly preset to values such as 9, 7 or 5, which no case expects back, so a check that forgets
 * to write its answer fails. The last tests cover whole-number reading, its fallback value and the
 * lookup of a file.
 */
#include "common/number_field_checks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "common/evaluation_state.h"
#include "support/test_program.h"

namespace kv {
namespace {

// Messages are compared character by character, so the gap before an error tag has to be exactly
// this wide.
const std::string kBlanks30(30, ' ');

// Gives the prompts in the order they were shown. Comparing this list with an empty or one-element
// list checks the wording and the number of messages at once, so a second, unwanted message fails
// too.
std::vector<std::string> Prompts(test::TestProgram& tp) {
  std::vector<std::string> out;
  for (const auto& call : tp.messageBox().calls) out.push_back(call.prompt);
  return out;
}

// A check that cleans its text in place and answers through a result.
struct ResultCase {
  std::string text;
  // Cleaning shows on refused texts as well: "1e3" comes back as "1E3" with result 1.
  std::string cleaned;  // the caller's text afterwards
  // 0 means accepted and 1 refused. The digits-only test compares this with gInputErrflag, as that
  // check has no result parameter.
  Integer result;
};

// The pointer type admits only checks that take a text and a result, without a program, so a check
// run here has no message box to report to. The preset 9 proves that 0 is written on success and
// not merely left standing.
void RunSilent(void (*check)(std::string&, Integer&), const std::vector<ResultCase>& cases) {
  for (const ResultCase& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    std::string text = c.text;
    Integer result = 9;
    check(text, result);
    EXPECT_EQ(text, c.cleaned);
    EXPECT_EQ(result, c.result);
  }
}

// Only points side by side are refused: "1.2.3" passes with its two separate points, while "1..5"
// does not. An empty text passes, and a sign or an exponent counts as a forbidden character.
TEST(NumberFieldChecks, UnsignedNumberRefusesOtherCharactersAndNeighbouringPoints) {
  RunSilent(CheckUnsignedNumber, {
                                     {" 1 2 ", "12", 0},
                                     {"", "", 0},
                                     {"1.2.3", "1.2.3", 0},
                                     {"1..5", "1..5", 1},
                                     {"-1", "-1", 1},
                                     {"1e3", "1E3", 1},
                                 });
}

// The plus is skipped for the test only, so " + 3 " loses its blanks but returns as "+3". In "++5"
// the second plus is still there after the skip and is refused like any other character.
TEST(NumberFieldChecks, PlusNumberSkipsOneLeadingPlusOnACopy) {
  RunSilent(CheckPlusNumber, {
                                 {"+12.5", "+12.5", 0},
                                 {" + 3 ", "+3", 0},
                                 {"12.5", "12.5", 0},
                                 {"-12.5", "-12.5", 1},
                                 {"++5", "++5", 1},
                                 {"+1..2", "+1..2", 1},
                                 {"1,5", "1,5", 1},
                             });
}

// The sign is gone from the caller's text afterwards, so "-12.5" and "12.5" both end as "12.5"
// with 0; a caller that needs the sign must read it beforehand. The sign is dropped even when the
// rest is refused: "+-5" leaves "-5" with 1.
TEST(NumberFieldChecks, SignedNumberDropsOneLeadingSignFromTheCallersText) {
  RunSilent(CheckSignedNumber, {
                                   {"-12.5", "12.5", 0},
                                   {" + 5 ", "5", 0},
                                   {"+-5", "-5", 1},
                                   {"--5", "-5", 1},
                                   {"1..2", "1..2", 1},
                                   {"5-", "5-", 1},
                                   {"", "", 0},
                               });
}

TEST(NumberFieldChecks, DigitsOnlySetsTheFlagWithoutAMessage) {
  const std::vector<ResultCase> cases = {{"", "", 0}, {" 1 2 ", "12", 0}, {"3.0", "3.0", 1}, {"-3", "-3", 1}};
  for (const ResultCase& c : cases) {
    test::TestProgram tp;
    // Starting from 7 shows that a passing text resets the flag to 0 and does not just leave it
    // alone.
    tp->evaluation().gInputErrflag = 7;
    std::string text = c.text;
    CheckDigitsOnly(*tp, text);
    EXPECT_EQ(text, c.cleaned);
    EXPECT_EQ(tp->evaluation().gInputErrflag, c.result);
    EXPECT_TRUE(tp.messageBox().calls.empty());
  }
}

struct MessageCase {
  std::string text;
  // Not compared in the test of CheckOneNumber, where it stays empty.
  std::string cleaned;
  // Compared with gInputErrflag or with the result parameter, depending on how the check under
  // test answers.
  Integer flag;
  std::string message;  // "" when none
};

// Comma, point, sign and exponent all pass here. Cleaning comes before the search, so " 2 x " is
// reported with "X" and "2X", not with the characters as typed.
TEST(NumberFieldChecks, RealNumberFramesTheBadCharacterAndTheCleanedText) {
  const std::vector<MessageCase> cases = {
      {"1,5E-3", "1,5E-3", 0, ""},
      {" 1.5 e+3 ", "1.5E+3", 0, ""},
      {"1;5", "1;5", 1, "Input error! <      ;      ><      ( 1;5 )      >" + kBlanks30 + "NurRZErr009"},
      {" 2 x ", "2X", 1, "Input error! <      X      ><      ( 2X )      >" + kBlanks30 + "NurRZErr009"},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    test::TestProgram tp;
    std::string text = c.text;
    CheckRealNumber(*tp, text);
    EXPECT_EQ(text, c.cleaned);
    EXPECT_EQ(tp->evaluation().gInputErrflag, c.flag);
    EXPECT_EQ(Prompts(tp), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
  }
}

// The return value works the opposite way to a cleaned text: empty means accepted, and a refused
// text comes back unchanged. Blanks are ignored when judging, so " 12 50 " passes.
TEST(NumberFieldChecks, NumberCellReturnsEmptyWhenItPassesAndTheTextWhenNot) {
  struct Case {
    std::string text;
    std::string returned;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"12.50", "", ""},
      {" 12 50 ", "", ""},
      {"12,50", "12,50",
       "Input error! <      ,      > <      (12,50)      > " + kBlanks30 + "GZErr000"},
      // not upper-cased; the text is shown as passed, blanks and all
      {" a1 ", " a1 ", "Input error! <      a      > <      ( a1 )      > " + kBlanks30 + "GZErr000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    test::TestProgram tp;
    tp->evaluation().gInputErrflag = 7;
    EXPECT_EQ(CheckNumberCell(*tp, c.text), c.returned);
    EXPECT_EQ(tp->evaluation().gInputErrflag, c.message.empty() ? 0 : 1);
    EXPECT_EQ(Prompts(tp), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
  }
}

// The scan ends at the first fault from the left, with one message. In "1.5.3,4" the second point
// stands before the comma, so the dot message appears; in "1,5.3.4" the comma comes first and
// wins.
TEST(NumberFieldChecks, DecimalPointReportsWhicheverComesFirst) {
  const std::string comma = "Use < . > (dot) instead of < , > (comma) for input ... (";
  const std::vector<MessageCase> cases = {
      {"1.5", "1.5", 0, ""},
      {" x 1 ", "X1", 0, ""},  // any other character passes
      {"1.5,3", "1.5,3", 1, comma + "1.5,3)"},
      {"1.5.3", "1.5.3", 1, " Error! One dot too much. *** 1.5.3 ***"},
      {"1.5.3,4", "1.5.3,4", 1, " Error! One dot too much. *** 1.5.3,4 ***"},
      {"1,5.3.4", "1,5.3.4", 1, comma + "1,5.3.4)"},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    test::TestProgram tp;
    std::string text = c.text;
    Integer result = 9;
    CheckDecimalPoint(*tp, text, result);
    EXPECT_EQ(text, c.cleaned);
    EXPECT_EQ(result, c.flag);
    EXPECT_EQ(Prompts(tp), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
  }
}

// The message shows the stretch from the first point to the second: "1.25.3" gives ".25.". An
// operator starts a new number, so "1.5+2.5" passes. Blanks and case are cleaned in the comment as
// well, though its points are not judged.
TEST(NumberFieldChecks, NumberDotsLooksAtEachNumberOfTheValuePart) {
  const std::string tooMuch = " Error! One dot too much. *** ";
  const std::vector<MessageCase> cases = {
      {"A=2.5*3.5.1", "A=2.5*3.5.1", 1, tooMuch + ".5. ***"},
      {"A=1..2", "A=1..2", 1, tooMuch + ".. ***"},
      {"1.5.3", "1.5.3", 1, tooMuch + ".5. ***"},
      {"y = 1.25.3 + x", "Y=1.25.3+X", 1, tooMuch + ".25. ***"},
      {"(2.5.)", "(2.5.)", 1, tooMuch + ".5. ***"},
      {"1.5+2.5", "1.5+2.5", 0, ""},
      {"1.E.5", "1.E.5", 0, ""},  // no digit right before the second point
      {"a = 2.5 'x.1.2", "A=2.5'X.1.2", 0, ""},  // the comment is not looked at
      {"a = 2.5 'x..2", "A=2.5'X..2", 0, ""},
      {".5*.5", ".5*.5", 0, ""},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    test::TestProgram tp;
    std::string text = c.text;
    Integer result = 9;
    CheckNumberDots(*tp, text, result);
    EXPECT_EQ(text, c.cleaned);
    EXPECT_EQ(result, c.flag);
    EXPECT_EQ(Prompts(tp), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
  }
}

// Any E in the value part sets the flag, even the one in the function name "exp", not only an
// exponent.
TEST(NumberFieldChecks, NumberDotsSplitTellsWhetherTheValueHoldsEOrFactorial) {
  struct Case {
    std::string text;
    Integer hasE, hasFaku;
  };
  const std::vector<Case> cases = {
      {"y = exp(1)", kTrue, kFalse},
      {"n = 4!", kFalse, kTrue},
      {"2e3 + 3!", kTrue, kTrue},
      {"a = 1 'e!", kFalse, kFalse},  // the comment does not count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    test::TestProgram tp;
    // Both flags start at 5 because each must be written on every call, to kFalse as well as to
    // kTrue.
    tp->evaluation().gHasEflag = 5;
    tp->evaluation().gHasFakuflag = 5;
    std::string text = c.text;
    Integer result = 9;
    CheckNumberDots(*tp, text, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(tp->evaluation().gHasEflag, c.hasE);
    EXPECT_EQ(tp->evaluation().gHasFakuflag, c.hasFaku);
  }
}

// Blanks aside, a text passes only when Val reads it to its end: never for
// the number it begins with.
TEST(NumberFieldChecks, WholeNumberIsATextValReadsToItsEnd) {
  // Blanks may stand anywhere, even inside an exponent, and a D exponent counts like E. "1E-400"
  // is too small for a double but still passes, unlike a number that is too large.
  const std::vector<std::string> whole = {"5",    ".5",     "5.",    "-3",    "+3",        "1e5",
                                          "1E5",  "1E-5",   "2.5E+2", "1D2",  " 1 2 ",     "- 3",
                                          "1 E 5", "0",     "1E-400", "",     "  ",        "6.674e-11",
                                          "1.7976931348623157E308"};
  for (const std::string& text : whole) EXPECT_TRUE(ReadsWholeAsNumber(text)) << '"' << text << '"';
  // "1E309" and the 400 nines are well formed but exceed the largest double, about 1.8E308. The
  // explicit length 2 keeps the zero byte in the string; without it the text would be a plain "5"
  // and pass.
  const std::vector<std::string> notWhole = {"1..5", "1.2.3", "2+",  "--3",   "3..",  "1e",   "+",
                                             "-",    ".",     "+.",  "1E5.5", "1E309", "-1E309", "E5",
                                             "1E+",  "1,5",   "5 x", "1E5E5", "+-3",  "2*3",  "0x10",
                                             "&H10", "1e5e",  std::string("5\0", 2), std::string(400, '9')};
  for (const std::string& text : notWhole) EXPECT_FALSE(ReadsWholeAsNumber(text)) << '"' << text << '"';
}

// A size typed without Return steers an editor's move: its number when it
// is one, the nearest end beyond the range, the caller's value otherwise.
TEST(NumberFieldChecks, SteeringValueOfAText) {
  const double inf = std::numeric_limits<double>::infinity();
  // The 7 passed in is the fallback, returned for malformed texts such as "1x". An empty text
  // gives 0, not the fallback. Overflow outranks trailing characters: "1E309x" still gives
  // infinity.
  const std::vector<std::pair<std::string, double>> cases = {
      {"3", 3},     {" 2 ", 2},   {"1E1", 10},   {"", 0},        {"2..5", 7},      {"+", 7},     {"1x", 7},
      {"1E5.5", 7}, {"1E309", inf}, {" 1E309", inf}, {"-1E309", -inf}, {"- 1E400", -inf}, {"1E309x", inf}};
  for (const auto& [text, value] : cases) EXPECT_EQ(SteeringValue(text, 7), value) << '"' << text << '"';
}

// A malformed text and one out of range get different messages, each ending in the tag the caller
// passes. The text is framed without its outer blanks, and a passing text, the empty one included,
// clears the flag from 7 to 0.
TEST(NumberFieldChecks, OneNumberNamesWhyATextIsRefused) {
  const std::string range = "Error! \n\r This number is beyond the range the program can hold:\n\r";
  const std::string notOne = "Error! \n\r This text is not one number:\n\r";
  const std::vector<MessageCase> cases = {
      {"2.5E+2", "", 0, ""},
      {"", "", 0, ""},
      {" 1..5 ", "", 1, notOne + "<      1..5      >\n\r(ErrT)"},
      {"1E5.5", "", 1, notOne + "<      1E5.5      >\n\r(ErrT)"},
      {"1E309", "", 1, range + "<      1E309      >\n\r(ErrT)"},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    test::TestProgram tp;
    tp->evaluation().gInputErrflag = 7;
    CheckOneNumber(*tp, c.text, "(ErrT)");
    EXPECT_EQ(tp->evaluation().gInputErrflag, c.flag);
    EXPECT_EQ(Prompts(tp), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
  }
}

// The check never writes 0, so a caller must clear its variable first; with 7 before, a missing
// file leaves 7.
TEST(NumberFieldChecks, FileExistSetsOneOrLeavesTheCallersValue) {
  test::TempDir dir;
  const std::string file = dir / "Uni1FavoLine.txt";
  std::ofstream(file) << "3\r\n";
  // A folder that really exists, so that its case shows that only files count, not just any path
  // that is found.
  std::filesystem::create_directory(dir / "folder");

  struct Case {
    std::string path;
    Integer before;
    Integer after;
  };
  const std::vector<Case> cases = {
      {file, 0, 1},
      {dir / "UNI1FAVOLINE.TXT", 0, 1},  // the name is matched without regard to case
      {dir / "missing.txt", 0, 0},
      {dir / "missing.txt", 7, 7},
      {dir / "folder", 0, 0},
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Integer result = c.before;
    CheckFileExist(c.path, result);
    EXPECT_EQ(result, c.after);
  }
}

}  // namespace
}  // namespace kv
