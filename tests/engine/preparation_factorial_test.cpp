/*
 * Runs texts with "!" through three kinds of class: one computes factorials, one replaces the
 * operand before "!" by a whole number, and one judges whether a text is acceptable. The last two
 * have a copy per calculator and answer through shared state: gFakuOKflag is -1 for a pass and 0
 * for a refusal. The check includes the operand step, so an operand refusal surfaces there too.
 * Flags and messages outlive the object that set them, so the loops over refusals clear the
 * messages before each case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/evaluation_state.h"
#include "engine/preparation/factorial_check.h"
#include "engine/preparation/factorial_operands.h"
#include "engine/preparation/factorial_values.h"
#include "preparation_fixture.h"

namespace kv::preptest {
namespace {

// Line feed comes before carriage return here, the reverse of the usual pair. Messages are
// compared whole, so the order matters.
const std::string kLfCr = "\n\r";

// ---- factorial values ----

class FactorialValuesTest : public PreparationTest {};

// A positive value keeps a blank in the place of its sign, so "-5!" gives "- 120". 17! still fits
// in 15 digits; 18! = 6402373705728000 does not and switches to an exponent. A second "!" works on
// the first result: "3!!" goes through 6 to 720.
TEST_F(FactorialValuesTest, ReplacesWholeNumberFactorialsByTheirValues) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"5!", " 120"},
      {"+5!", " 120"},
      {"-5!", "- 120"},
      {"2^3!", "2^ 6"},
      {"(3!)", "( 6)"},
      {"0!", " 1"},
      {"00!", " 1"},
      {"1!", " 1"},
      {"17!", " 355687428096000"},
      {"18!", " 6.402373705728E+15"},
      {"170!", " 7.257415615308E+306"},
      {"3!!", " 720"},
      {"-3!*2+4!", "- 6*2+ 24"},
      {"x + 1", "X+1"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    clsFact f(program());
    f.setXEqString(c.in);
    EXPECT_EQ(f.ResultEq(), c.out);
  }
  EXPECT_TRUE(Messages().empty());
}

// "5!!" fails at its second "!", where the operand is the intermediate text " 120" with its blank.
// It shares tag 039 with "1000", while 171 gets 040. In "5+!" no operand exists, so the message
// parts follow each other directly.
TEST_F(FactorialValuesTest, RefusesOperandsItCannotCompute) {
  struct Case {
    const char* in;
    std::string message;
  } cases[] = {
      {"171!", EvalMsg(25) + "171" + EvalMsg(13) + kLfCr + "(ErrClass040)"},
      {"1000!", EvalMsg(25) + "1000" + EvalMsg(13) + kLfCr + "(ErrClass039)"},
      {"5!!", EvalMsg(25) + " 120" + EvalMsg(13) + kLfCr + "(ErrClass039)"},
      {"2.5!", EvalMsg(26) + "2.5" + EvalMsg(13) + kLfCr + "(ErrClass038)"},
      {"1E2!", EvalMsg(26) + "1E2" + EvalMsg(13) + kLfCr + "(ErrClass038)"},
      {"x2!", EvalMsg(26) + "X2" + EvalMsg(13) + kLfCr + "(ErrClass038)"},
      {"5+!", EvalMsg(26) + EvalMsg(13) + kLfCr + "(ErrClass038)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    ClearMessages();
    clsFact f(program());
    f.setXEqString("4!");
    f.setXEqString(c.in);
    // No result, although the instance had one for its previous text.
    EXPECT_EQ(f.ResultEq(), "");
    // ASSERT ends the test here, so Messages()[0] is not read from an empty list.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], c.message);
  }
}

// ---- factorial operands ----

class FactorialOperandsTest : public PreparationTest {
 protected:
  // B and BIG exceed 170, the largest operand accepted, and BIG also exceeds 32767, the top of a
  // signed 16-bit integer. HALF lies midway between two whole numbers and so shows how rounding
  // decides.
  FactorialOperandsTest() {
    SetConstants({"A = 5", "H = 100", "T = 3", "ABCD = 5", "C = 2", "X2 = 4", "B = 200", "BIG = 40000",
                  "NEG = -3", "HALF = 2.5"});
  }
  // The named copy of each calculator.
  static std::unique_ptr<FactorialOperandRewriter> New(Program& p, Calculator c) {
    switch (c) {
      case Calculator::Universal: return std::make_unique<clsChangeFKVfrm4>(p);
      case Calculator::Plot: return std::make_unique<clsChangeFKVfrmFun>(p);
      case Calculator::Smart: break;
    }
    return std::make_unique<clsChangeFKVsmallfrm4>(p);
  }
};

constexpr Calculator kAll[] = {Calculator::Universal, Calculator::Plot, Calculator::Smart};

// Operands are evaluated and rounded: 3.7 gives 4 and HALF, which is 2.5, gives 2. "H!*T!" grows
// and "ABCD!*C!" shrinks while being rewritten, so the second "!" shifts in either direction. The
// flag is 0 for a text without "!", although nothing was refused.
TEST_F(FactorialOperandsTest, NamesAndNumbersGetTheirWholeValues) {
  struct Case {
    const char* in;
    const char* out;
    Integer faku;
  } cases[] = {
      {"A!", "5!", -1},
      {"2*a!+1", "2*5!+1", -1},
      {"+A!", "5!", -1},
      {"-A!", "-5!", -1},
      {"12!", "12!", -1},
      {"3.7!", "4!", -1},
      {"PI!", "3!", -1},
      {"HALF!", "2!", -1},
      {"X2!", "4!", -1},
      {"(2+3)!", "(2+3)!", -1},
      {"(2+3)!*A!", "(2+3)!*5!", -1},
      {"A!!", "5!!", -1},
      {"170!", "170!", -1},
      {"H!*T!", "100!*3!", -1},
      {"ABCD!*C!", "5!*2!", -1},
      {"2 + 3", "2+3", 0},
      {"", "", 0},
  };
  for (Calculator calc : kAll) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.in) + " in copy " + std::to_string(static_cast<int>(calc)));
      auto r = New(program(), calc);
      r->setSChangeFKV(c.in);
      EXPECT_EQ(r->NEWsM(), c.out);
      EXPECT_FALSE(r->Refused());
      EXPECT_EQ(tp->evaluation().gFakuOKflag, c.faku);
    }
  }
  EXPECT_TRUE(Messages().empty());
}

// The copies differ in detail, hence a column for each: for "172!" the Universal copy leaves out
// the EvalMsg(13) parts around the number. B! with 200 gets EvalMsg(21), but BIG! with 40000 ends
// in the general message with the copy's own tag.
TEST_F(FactorialOperandsTest, RefusalsShowTheCopysMessageAndReturnTheTextPassedIn) {
  const std::string general = Msg(1) + kLfCr;
  struct Case {
    const char* in;
    std::string universal, plot, smart;
  } cases[] = {
      {"2A!", EvalMsg(20), EvalMsg(20), EvalMsg(20)},
      {"2e3!", EvalMsg(20) + EvalMsg(13) + "2E3" + EvalMsg(13), EvalMsg(20) + EvalMsg(13) + "2E3" + EvalMsg(13),
       EvalMsg(20) + EvalMsg(13) + "2E3" + EvalMsg(13)},
      {"171!", EvalMsg(21), EvalMsg(21), EvalMsg(21)},
      {"172!", EvalMsg(21) + "172", EvalMsg(21) + EvalMsg(13) + "172" + EvalMsg(13),
       EvalMsg(21) + EvalMsg(13) + "172" + EvalMsg(13)},
      {"B!", EvalMsg(21), EvalMsg(21), EvalMsg(21)},
      {"BIG!", general + "(ErrClass009)", general + "(ErrClass010)", general + "(ErrClass011)"},
      {"50%+3!", EvalMsg(15) + "%" + EvalMsg(13), EvalMsg(15) + "%", EvalMsg(15) + "%" + EvalMsg(13)},
      {"NEG!", EvalMsg(34) + " ( -3)", EvalMsg(34) + " ( -3)", EvalMsg(34) + " ( -3)"},
      {")5!", EvalMsg(15) + ")5!" + EvalMsg(13), EvalMsg(15) + ")5!" + EvalMsg(13),
       EvalMsg(15) + ")5!" + EvalMsg(13)},
  };
  for (const auto& c : cases) {
    for (Calculator calc : kAll) {
      SCOPED_TRACE(std::string(c.in) + " in copy " + std::to_string(static_cast<int>(calc)));
      ClearMessages();
      auto r = New(program(), calc);
      r->setSChangeFKV(c.in);
      const std::string& expected =
          calc == Calculator::Universal ? c.universal : calc == Calculator::Plot ? c.plot : c.smart;
      ASSERT_EQ(Messages().size(), 1u);
      EXPECT_EQ(Messages()[0], expected);
      // A refused text keeps its typed spelling: "2e3!" stays in lower case although the message
      // shows 2E3. The exception is "%", which comes back as "!", so "50%+3!" is expected as
      // "50!+3!".
      std::string passedIn = c.in;
      for (char& ch : passedIn)
        if (ch == '%') ch = '!';
      EXPECT_EQ(r->NEWsM(), passedIn);
      EXPECT_TRUE(r->Refused());
      EXPECT_EQ(tp->evaluation().gFakuOKflag, 0);
    }
  }
}

TEST_F(FactorialOperandsTest, AnOperandTheEvaluatorRefusesRefusesTheText) {
  for (Calculator calc : kAll) {
    SCOPED_TRACE(static_cast<int>(calc));
    // An undefined name: the evaluator reports it, and its 0 is no operand.
    ClearMessages();
    // The previous pass leaves -999 here. Without the reset the evaluator would stay silent, and
    // the message expected for Q would be missing.
    tp->evaluation().gEvalStatus = 0;
    auto r = New(program(), calc);
    r->setSChangeFKV("2*Q!+A!");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].rfind(EvalMsg(4) + "Q" + EvalMsg(5), 0), 0u) << Messages()[0];
    // A is defined, yet "A!" is not rewritten either: one refused operand leaves the entire text
    // as it was.
    EXPECT_EQ(r->NEWsM(), "2*Q!+A!");
    EXPECT_TRUE(r->Refused());
    EXPECT_EQ(tp->evaluation().gFakuOKflag, 0);

    // A failure reported earlier and still marked: the evaluator would
    // answer 0 without a word.
    ClearMessages();
    tp->evaluation().gEvalStatus = -999;
    r->setSChangeFKV("A!");
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(r->NEWsM(), "A!");
    EXPECT_TRUE(r->Refused());
    EXPECT_EQ(tp->evaluation().gFakuOKflag, 0);
    EXPECT_EQ(tp->evaluation().gEvalStatus, -999);
  }
}

// The Universal copy refuses a typed 2.5, though it accepts the same value through the name HALF.
// The other two copies round the typed number to 2 without a message.
TEST_F(FactorialOperandsTest, OnlyTheUniversalCopyRefusesAFractionalNumber) {
  for (Calculator calc : kAll) {
    SCOPED_TRACE(static_cast<int>(calc));
    ClearMessages();
    auto r = New(program(), calc);
    r->setSChangeFKV("2.5!");
    if (calc == Calculator::Universal) {
      ASSERT_EQ(Messages().size(), 1u);
      EXPECT_EQ(Messages()[0], "Error in case of factorial : 2.5");
      EXPECT_EQ(r->NEWsM(), "2.5!");
    } else {
      EXPECT_TRUE(Messages().empty());
      EXPECT_EQ(r->NEWsM(), "2!");
    }
  }
}

// ---- factorial check ----

class FactorialCheckTest : public PreparationTest {
 protected:
  FactorialCheckTest() { SetConstants({"X2 = 4"}); }

  Integer Check(Calculator calc, const std::string& text) {
    // 7 is neither possible answer, so a check that failed to write the flag would be noticed.
    tp->evaluation().gFakuOKflag = 7;
    switch (calc) {
      case Calculator::Universal: clsCheckFakufrm4(program()).setSFaku(text); break;
      case Calculator::Plot: clsCheckFaKufrmFun(program()).setSFaku(text); break;
      case Calculator::Smart: clsCheckFaKusmallfrm4(program()).setSFaku(text); break;
    }
    return tp->evaluation().gFakuOKflag;
  }
};

// Here -1 also covers texts without a factorial, for which the operand step alone leaves 0. In
// "E+3!" and "ABE+3!" no digit precedes the E, so it is not taken for an exponent as it is in
// "1E+3!". X2! depends on the constant set in the constructor.
TEST_F(FactorialCheckTest, PassesFactorialsOfPlainWholeNumbers) {
  for (Calculator calc : kAll) {
    for (const char* text : {"5!", "5!*3!", "12!+1", "-3!", "00!", "X2!", "E+3!", "ABE+3!", "2*(1E+3!)", "170!",
                             "2+3", ""}) {
      SCOPED_TRACE(std::string(text) + " in copy " + std::to_string(static_cast<int>(calc)));
      EXPECT_EQ(Check(calc, text), -1);
    }
  }
  EXPECT_TRUE(Messages().empty());
}

// "(2+3)!" gets through the operand step and is refused only by the check, because no digit stands
// directly before the "!". That message shows just the last character and the "!", padded with
// blanks. The exponent message shows the number from its first digit up to the "!", so
// "12345E+3!+1" is reported as "12345E+3!".
TEST_F(FactorialCheckTest, RefusalsCarryTheTagOfEachCopy) {
  const std::string b5(5, ' ');
  struct Tags {
    Calculator calc;
    const char *noDigit, *eExponent, *letterOrPoint, *failure, *operandFailure;
  } copies[] = {
      {Calculator::Universal, "(ErrClass015)", "(ErrClass017)", "(ErrClass018)", "(ErrClass019)", "(ErrClass009)"},
      {Calculator::Plot, "(ErrClass021)", "(ErrClass023)", "(ErrClass024)", "(ErrClass025)", "(ErrClass010)"},
      {Calculator::Smart, "(ErrClass027)", "(ErrClass029)", "(ErrClass030)", "(ErrClass031)", "(ErrClass011)"},
  };
  for (const auto& copy : copies) {
    auto noDigit = [&](const std::string& shown) {
      return EvalMsg(26) + b5 + shown + b5 + EvalMsg(13) + kLfCr + copy.noDigit;
    };
    auto eExponent = [&](const std::string& shown) {
      return EvalMsg(26) + shown + EvalMsg(27) + kLfCr + copy.eExponent;
    };
    struct Case {
      const char* text;
      std::string message;
    } cases[] = {
        {"5+!", noDigit("+!")},
        {"3!!", noDigit("!!")},
        {"(2+3)!", noDigit(")!")},
        {"1E+3!", eExponent("1E+3!")},
        {"2.5E-3!", eExponent("2.5E-3!")},
        {"1234E+3!", eExponent("1234E+3!")},
        {"12345E+3!", eExponent("12345E+3!")},
        {"12345E+3!+1", eExponent("12345E+3!")},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.text) + " in copy " + std::to_string(static_cast<int>(copy.calc)));
      ClearMessages();
      EXPECT_EQ(Check(copy.calc, c.text), 0);
      ASSERT_EQ(Messages().size(), 1u);
      EXPECT_EQ(Messages()[0], c.message);
    }

    // The operand step refuses 2E3 with its message; the check does not
    // report the same "!" a second time.
    ClearMessages();
    EXPECT_EQ(Check(copy.calc, "2E3!"), 0);
    EXPECT_EQ(Messages().size(), 1u);

    // A text beyond the 16-bit positions: the operand step's general failure, once.
    ClearMessages();
    // 32767 digits and the "!" make 32768 characters, one more than a signed 16-bit position can
    // reach.
    EXPECT_EQ(Check(copy.calc, std::string(32767, '1') + "!"), 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], Msg(1) + kLfCr + copy.operandFailure);
  }
}

// For Plot and Smart the operand step turns "2.5!" into "2!", which leaves the check nothing to
// refuse.
TEST_F(FactorialCheckTest, DecimalOperandDependsOnTheCopy) {
  EXPECT_EQ(Check(Calculator::Universal, "2.5!"), 0);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "Error in case of factorial : 2.5");
  ClearMessages();
  EXPECT_EQ(Check(Calculator::Plot, "2.5!"), -1);
  EXPECT_EQ(Check(Calculator::Smart, "2.5!"), -1);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(FactorialCheckTest, RefusedOperandStepRefusesTheText) {
  // The check's own scan passes "50!+3!", but the "%" was refused first.
  for (Calculator calc : kAll) {
    ClearMessages();
    EXPECT_EQ(Check(calc, "50%+3!"), 0);
    EXPECT_EQ(Messages().size(), 1u);
  }
}

// The Universal copy reaches into its window: it empties cmdCBO1 on form4 and sets gEvalErrflag to
// -1. The Plot copy does neither.
TEST_F(FactorialCheckTest, UniversalCopyEmptiesItsResultBoxWhenNoDigitStandsBefore) {
  auto& box = tp->windows().form("form4").control<ComboBox>("cmdCBO1");
  box.setText("42");
  tp->evaluation().gEvalErrflag = 0;
  EXPECT_EQ(Check(Calculator::Universal, "5+!"), 0);
  EXPECT_EQ(box.Text(), "");
  EXPECT_EQ(tp->evaluation().gEvalErrflag, -1);

  // Both values are set again, since the Universal run has just changed them and the Plot copy
  // must be seen to leave them alone.
  box.setText("42");
  tp->evaluation().gEvalErrflag = 0;
  EXPECT_EQ(Check(Calculator::Plot, "5+!"), 0);
  EXPECT_EQ(box.Text(), "42");
  EXPECT_EQ(tp->evaluation().gEvalErrflag, 0);
}

}  // namespace
}  // namespace kv::preptest
