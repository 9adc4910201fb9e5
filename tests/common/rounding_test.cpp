/*
 * Pins two different ways of rounding and the prompts that set the number of places. RoundDecimals
 * decides by the number's decimal text and takes halves away from zero, while RoundToKommastelle
 * works on the binary value and takes halves to even, with the places read from the program's
 * settings. The prompts write those settings from a typed answer. The prompt tests queue the
 * answer in the test program's input box before the call, then read back the setting and the
 * recorded boxes.
 */
#include "common/rounding.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/settings_state.h"
#include "support/test_program.h"

namespace kv {
namespace {

struct RoundCase {
  double x;
  int places;
  double expected;
  bool written;  // the variable passed receives the result
};

TEST(RoundDecimals, HalfAwayFromZeroOnTheNumberText) {
  const double sum = 0.1 + 0.2;  // reads 0.3 as text but is not 0.3
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<RoundCase> cases = {
      {2.675, 2, 2.68, true},     // binary 2.67499..., the text decides
      {-2.675, 2, -2.68, true},
      {1.005, 2, 1.01, true},
      {0.25, 1, 0.3, true},       // half to even would give 0.2
      {-0.05, 1, -0.1, true},
      {0.05, 1, 0.1, true},
      {-2.5, 0, -3, true},
      {0.5, 0, 1, true},
      {2.675, 0, 3, true},
      {0.44, 0, 0, true},
      {-0.4, 0, 0, true},
      {1.25, 1, 1.3, true},
      {123.456, 0, 123, true},
      {-123.456, 1, -123.5, true},
      {123456.789, 2, 123456.79, true},
      {9.996, 2, 10, true},       // carry through every digit
      {99.95, 1, 100, true},
      {0.96, 1, 1, true},         // carry into the spare digit before the point
      {0.995, 2, 1, true},
      {123, 2, 123, false},       // no more fraction digits than wanted
      {0.3, 4, 0.3, false},
      {1.25, 4, 1.25, false},
      {sum, 4, sum, false},       // x itself, not the value of its text
      {1e20, 0, 1e20, false},     // exponent forms stay
      {1.5e-07, 3, 1.5e-07, false},
      {-1.5e-07, 0, -1.5e-07, false},
      {2.675, 22, 2.675, false},
      {1.0 / 3.0, 22, 1.0 / 3.0, false},
      {-2.0 / 3.0, 22, -2.0 / 3.0, false},
      {2.675, -1, 2.675, false},  // a negative count rounds nothing
      {inf, 2, inf, false},
  };
  for (const RoundCase& c : cases) {
    SCOPED_TRACE(Str(c.x) + " to " + std::to_string(c.places) + " places");
    // A fresh variable for each row, since the call may write its result into it.
    double v = c.x;
    const double result = RoundDecimals(v, static_cast<Integer>(c.places));
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(v, c.written ? c.expected : c.x);
    // The cast makes a temporary, so this covers the call with a value that has no variable to
    // receive the result.
    EXPECT_EQ(RoundDecimals(double(c.x), static_cast<Integer>(c.places)), c.expected);
  }
}

// A text with few enough decimals is told at once, and the digits of the
// others are kept on the stack: the same bits as the road through the
// text's digits as strings.
TEST(RoundDecimals, GivesTheSameBitsAsTheDigitRoad) {
  std::vector<double> values = {0, -0.0, 1, -1, 0.5, -0.5, 0.25, 1.0 / 3, -2.0 / 3, 123456.789, 1e-5, 9.99999,
                                -9.5, 99.95, 1e15, 1.5e-10, 0.1, 12345678901234.5, 7.25};
  // The fixed seed gives the same values on every run, so a failure can be repeated.
  std::mt19937_64 random(42);
  for (int k = 0; k < 3000; ++k) {
    // Runs from -1000 to 1000 in steps of a millionth: a remainder of 0 gives -1000, one of
    // 2000000000 gives 1000.
    const double mantissa = static_cast<double>(random() % 2000000001) / 1000000.0 - 1000.0;
    // The exponent runs from -4 to 4. The remainder is cast to int before the subtraction because
    // random() is unsigned, and 0 - 4 would wrap to a huge number.
    values.push_back(mantissa * std::pow(10.0, static_cast<int>(random() % 9) - 4));
  }
  for (double x : values)
    for (Integer places = 0; places <= 16; ++places)
      for (const std::string& text : {Str(x), "  " + Str(x) + " "}) {
        // The road through digit strings is the reference. The text goes in bare and with blanks
        // around it, and both roads must read the two alike.
        const double expected = RoundDecimalsByDigits(x, places, text);
        // Compared as bits because == takes 0 and -0.0 for equal and would miss a differing sign.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(RoundDecimalsOfText(x, places, text)),
                  std::bit_cast<std::uint64_t>(expected))
            << "[" << text << "] to " << places;
      }
}

// A check with == would pass for -0.0, so the sign bit is read, first of the result and then of
// the variable that the same call wrote. Str shows it too: a number without a minus gets a blank
// in that place.
TEST(RoundDecimals, RoundedZeroHasNoMinusSign) {
  double v = -0.4;
  EXPECT_FALSE(std::signbit(RoundDecimals(v, 0)));
  EXPECT_FALSE(std::signbit(v));
  EXPECT_EQ(Str(v), " 0");
}

struct KommaCase {
  double x;
  int places;
  double expected;
};

// 0.125 and 0.375 are exact in binary, so they are true ties and go to the even digit: 0.12 and
// 0.38. 2.675 is stored slightly below its text and therefore gives 2.67, where RoundDecimals
// gives 2.68.
TEST(RoundToKommastelle, HalfToEvenOnTheBinaryValue) {
  const std::vector<KommaCase> cases = {
      {0.125, 2, 0.12}, {0.375, 2, 0.38}, {2.5, 0, 2},          {3.5, 0, 4},
      {-2.5, 0, -2},    {2.675, 2, 2.67}, {1e20, 0, 1e20},      {1.5e-07, 2, 1.5e-07},
      {1.23456, 4, 1.2346},
  };
  test::TestProgram tp;
  for (const KommaCase& c : cases) {
    SCOPED_TRACE(Str(c.x) + " to " + std::to_string(c.places) + " places");
    // The places come from the program and not from an argument, so each row sets them before its
    // call.
    tp->settings().gDecimalPlaces = static_cast<Integer>(c.places);
    double v = c.x;
    RoundToKommastelle(*tp, v);
    EXPECT_EQ(v, c.expected);
  }
}

TEST(RoundToKommastelle, NegativePlacesRaiseInvalidCall) {
  test::TestProgram tp;
  tp->settings().gDecimalPlaces = -1;
  double v = 1.25;
  try {
    RoundToKommastelle(*tp, v);
    // FAIL() returns from the test and does not throw, so it cannot end up in the handler below.
    FAIL() << "no error raised";
  } catch (const VbError& e) {
    EXPECT_EQ(e.number(), kErrInvalidCall);
  }
  // The error must come before the variable is written.
  EXPECT_EQ(v, 1.25);
}

// ---- decimal-places prompts ----

const char kPrompt[] =
    "Enter the decimal places you like to see."
    "\r"
    "\n"
    "Example: 4 for 4 places after the decimal point.";

struct AnswerCase {
  std::string answer;
  int expected;  // the setting afterwards; it starts at 7
  bool refused;  // a message box names the answer
};

// An answer is judged by its rounded value: 22.5 is a tie, goes to the even 22 and is stored,
// while -0.6 would become -1 and is refused. Blank answers keep the setting without a message.
TEST(InputKommastelle, StoresTheAnswerRoundedHalfToEven) {
  const std::vector<AnswerCase> cases = {
      {"6", 6, false},      {"  6  ", 6, false}, {"3.5", 4, false},  {"2.5", 2, false},
      {"0", 0, false},      {"22", 22, false},   {"22.5", 22, false}, {".5e1", 5, false},
      {"- 3", 7, true},
      // An answer that is not one number is refused, not read as the
      // number it begins with, nor as 0.
      {"4 places", 7, true}, {"6abc", 7, true}, {"2..5", 7, true},  {"1.2.3", 7, true},
      {"abc", 7, true},     {"-", 7, true},      {".x", 7, true},    {"&H10", 7, true},
      {"", 7, false},       // Cancel or nothing typed keeps the setting
      {"   ", 7, false},
      {"23", 7, true},      {"-2", 7, true},     {"-0.6", 7, true},  {"1e10", 7, true},
      {"99999999", 7, true},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE("answer \"" + c.answer + "\"");
    test::TestProgram tp;
    // No accepted answer in the table yields 7, so finding 7 afterwards means nothing was stored.
    tp->settings().gDecimalPlaces = 7;
    tp.inputBox().Answer(c.answer);
    InputKommastelle(*tp);
    // Asserted, since calls[0] below needs an entry to exist.
    ASSERT_EQ(tp.inputBox().calls.size(), 1u);
    EXPECT_EQ(tp.inputBox().calls[0].prompt, kPrompt);
    EXPECT_EQ(tp.inputBox().calls[0].defaultText, "");
    EXPECT_EQ(tp->settings().gDecimalPlaces, c.expected);
    if (c.refused) {
      ASSERT_EQ(tp.messageBox().calls.size(), 1u);
      // The message repeats the answer exactly as typed. Its line break is "\n" before "\r", the
      // reverse of the prompt's.
      EXPECT_EQ(tp.messageBox().calls[0].prompt,
                tp->txt(Tbl::gTxtGuardMsg, 70) + "22." "\n" "\r" "<      " + c.answer + "      >");
      // The expected message above is built from this same table entry and would follow a changed
      // text, so the wording is pinned here.
      EXPECT_EQ(tp->txt(Tbl::gTxtGuardMsg, 70), "The number of decimal places must lie between 0 and ");
    } else {
      EXPECT_TRUE(tp.messageBox().calls.empty());
    }
  }
}

TEST(InputKommastelle, EachPromptWritesOnlyItsOwnSetting) {
  struct Prompt {
    void (*ask)(Program&);
    // A pointer to member, so one loop can set and read whichever setting belongs to a prompt.
    Integer SettingsState::*setting;
  };
  const std::vector<Prompt> prompts = {
      {InputKommastelle, &SettingsState::gDecimalPlaces},
      {InputKommastelleABPM, &SettingsState::gDecimalPlacesAB},
      {InputKommastelleKM2, &SettingsState::gDecimalPlacesKM2},
      {InputKommastelleKM3, &SettingsState::gDecimalPlacesKM3},
      {InputKommastelleKM4, &SettingsState::gDecimalPlacesKM4},
      {InputKommastelleSmart, &SettingsState::gDecimalPlacesSmart},
      {InputKommastelleInv, &SettingsState::gDecimalPlacesInv},
  };
  for (std::size_t i = 0; i < prompts.size(); ++i) {
    SCOPED_TRACE("prompt " + std::to_string(i));
    test::TestProgram tp;
    SettingsState& s = tp->settings();
    // Every setting starts at 9 and the answer is 3, so a prompt that writes a neighbour's setting
    // leaves a 3 at the wrong index and a 9 at its own.
    for (const Prompt& p : prompts) s.*(p.setting) = 9;
    tp.inputBox().Answer("3");
    prompts[i].ask(*tp);
    for (std::size_t j = 0; j < prompts.size(); ++j) EXPECT_EQ(s.*(prompts[j].setting), i == j ? 3 : 9) << j;
    ASSERT_EQ(tp.inputBox().calls.size(), 1u);
    EXPECT_EQ(tp.inputBox().calls[0].prompt, kPrompt);
  }
}

TEST(InputKommastelle, RestoresAnOverwrittenPromptBeforeAsking) {
  test::TestProgram tp;
  // The program's text table can be written to, so a prompt cannot count on entry 5 still holding
  // its wording. The answer must be stored all the same.
  tp->texts().set(Tbl::gTxtPrompt, 5, "overwritten");
  tp.inputBox().Answer("2");
  InputKommastelleSmart(*tp);
  ASSERT_EQ(tp.inputBox().calls.size(), 1u);
  EXPECT_EQ(tp.inputBox().calls[0].prompt, kPrompt);
  EXPECT_EQ(tp->settings().gDecimalPlacesSmart, 2);
}

}  // namespace
}  // namespace kv
