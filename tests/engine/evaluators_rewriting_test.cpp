// The bracket routine and the operator passes keep the text as operands and
// an output buffer. Here they are checked against the plain text rewriting
// they stand for: every bracket and every operator replaced in the whole text
// by the number text of its value, on random coded texts.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/evaluation_state.h"
#include "evaluators_fixture.h"

namespace kv::test {
namespace {

// Ends an operand in CalcOperators. Addition and subtraction are coded as # and ~, so a + or - in
// the text belongs to a number: "2~-3" has the operands 2 and -3, and "1E+20" stays one operand.
bool IsDelimiter(char c) { return c == '#' || c == '~' || c == '*' || c == '/' || c == '^' || c == '\\'; }

// The rewriting, position by position, on one copy's flags and messages.
class Rewriting {
 public:
  // Keeps references only, so program and engine must outlive the object. The engine still
  // supplies name substitution and function values; brackets and operators are worked out here.
  Rewriting(Program& program, eval::Engine& engine, Which which)
      : program_(program), engine_(engine), which_(which) {}

  // The first ")" and the nearest "(" before it form an innermost pair. Its value is written into
  // the text and the search starts again: "2*(3#(4))" becomes "2*(3# 4)", then "2* 7", and the
  // last operator pass gives 14.
  double SolveBrackets(std::string t) {
    // Declared outside the loop, so CalcFunValue is handed whatever the previous bracket left in
    // it.
    Integer applied = 0;
    for (std::size_t b = t.find(')'); b != std::string::npos; b = t.find(')')) {
      std::size_t h = std::string::npos;
      for (std::size_t k = b; k-- > 0;) {
        // Being inside the scan, this stops Plot at the first character looked at. A ")" at
        // position 0 leaves nothing to scan and still gets the message below, even with the status
        // already at -999.
        if (which_ == Which::Plot && program_.evaluation().gEvalStatus == -999) return 0;
        if (t[k] == '(') {
          h = k;
          break;
        }
      }
      if (h == std::string::npos) {
        program_.MsgBox(program_.txt(Tbl::gTxtEvalMsg, 2));
        program_.evaluation().gEvalStatus = -999;
        return 0;
      }
      std::string inner = t.substr(h + 1, b - h - 1);
      if (engine_.CheckNameExist(inner)) inner = engine_.SubstituteNames(inner);
      if (which_ == Which::Universal && program_.evaluation().gInputErrflag == -1) return 0;
      const double v = CalcOperators(inner);
      // A function code is the three characters before the bracket: "SIN(90)" has h = 3 and gives
      // SIN. With h == 2 the slice includes the bracket itself.
      const std::string code = h < 2 ? "" : h == 2 ? t.substr(0, 3) : t.substr(h - 3, 3);
      const bool trig = code == "SIN" || code == "COS" || code == "TAN" || code == "COT";
      double r = 0;
      // A trig code that is merely the tail of a longer name, as in "XSIN(", is not applied. The
      // bracket then turns into its plain value and the name stays in front of it. The test on h
      // keeps h - 4 inside the text.
      if (h >= 4 && trig && ((t[h - 4] >= 'A' && t[h - 4] <= 'Z') || t[h - 4] == '_')) {
        applied = 0;
      } else {
        r = engine_.CalcFunValue(code, v, applied);
      }
      if (applied != 0) {
        // Without three characters to remove, h - 3 would wrap around, as h is unsigned.
        if (h < 3) throw VbError(kErrInvalidCall);
        t = t.substr(0, h - 3) + Str(r) + t.substr(b + 1);
      } else {
        t = t.substr(0, h) + Str(v) + t.substr(b + 1);
      }
    }
    // With no ")" left, a remaining "(" was never closed. This end returns 1, while the unmatched
    // ")" above returns 0; the comparison of values depends on that difference.
    if (t.find('(') != std::string::npos) {
      program_.MsgBox(program_.txt(Tbl::gTxtEvalMsg, 3));
      program_.evaluation().gEvalStatus = -999;
      return 1;
    }
    if (engine_.CheckNameExist(t)) t = engine_.SubstituteNames(t);
    return CalcOperators(t);
  }

  double CalcOperators(std::string t) {
    // One pass per precedence level, strongest first, each from left to right. "2#3*4" becomes "2#
    // 12" and then 14; "2^3^2" gives 64. A sign is part of its operand, so "-2^2" gives 4.
    for (const std::string set : {"^", "*/", "\\", "#~"}) {
      std::size_t i = 0;
      do {
        // The '\0' gets past the next test only for an empty text, as from "()". Both operands
        // then read as 0, and so does the result.
        const char c = i < t.size() ? t[i] : '\0';
        if (c != '\0' && set.find(c) == std::string::npos) {
          ++i;
          continue;
        }
        std::size_t end = i + 1;
        while (end < t.size() && !IsDelimiter(t[end])) ++end;
        std::size_t start = i;
        while (start > 0 && !IsDelimiter(t[start - 1])) --start;
        const std::string left = t.substr(start, i - start);
        const std::string right = end > i + 1 ? t.substr(i + 1, end - i - 1) : "";
        const double x = Val(left), y = Val(right);
        double r = 0;
        switch (c) {
          case '#': r = x + y; break;
          case '~': r = x - y; break;
          case '*': r = x * y; break;
          case '/':
            // The 1 returned here goes back to SolveBrackets as the value of the bracket.
            // Universal and Smart carry on with it; Plot notices the status at its next bracket
            // scan.
            if (y == 0) {
              program_.MsgBox(program_.txt(Tbl::gTxtEvalMsg, 6) + "\r( " + left + "/" + right + " )");
              program_.evaluation().gEvalStatus = -999;
              return 1;
            }
            r = x / y;
            break;
          case '^':
            // Both cases need their own error before pow runs: its NaN or infinity would otherwise
            // be reported as an overflow further down.
            if (x < 0 && y != std::floor(y)) throw VbError(kErrInvalidCall);
            if (x == 0 && y < 0) throw VbError(kErrDivisionByZero);
            r = std::pow(x, y);
            break;
          case '\\': {
            if (y == 0) {
              program_.MsgBox(program_.txt(Tbl::gTxtEvalMsg, 6));
              program_.evaluation().gEvalStatus = -999;
              return 1;
            }
            // CLng rounds halves to even, so 7.5\2 is 8\2 = 4. A divisor of 0.4 passes the test
            // above, rounds to 0 and raises the error instead of showing the message.
            const Long xi = CLng(x), yi = CLng(y);
            if (yi == 0) throw VbError(kErrDivisionByZero);
            // This quotient does not fit a Long, and the C++ division would be undefined.
            if (xi == std::numeric_limits<Long>::min() && yi == -1) throw VbError(kErrOverflow);
            r = xi / yi;
            break;
          }
          default: break;
        }
        if (!std::isfinite(r)) throw VbError(kErrOverflow);
        const std::string number = Str(r);
        t = t.substr(0, start) + number + (end < t.size() ? t.substr(end) : "");
        // Continues behind the number just written, so its characters are not scanned again and
        // the next operator takes it as its left operand.
        i = start + number.size();
      } while (i != t.size());
    }
    return Val(t);
  }

 private:
  Program& program_;
  eval::Engine& engine_;
  Which which_;
};

using RewritingTest = EvaluatorTest;

TEST_F(RewritingTest, SameValuesMessagesAndFlagsAsTheTextRewriting) {
  SetLines("form4", "KonstList", {"X = 2.5", "M = -2", "K = 2*3"});
  SetLines("frmPlott", "FunListVab", {"X = 2.5", "M = -2", "K = 2*3"});
  SetLines("smallfrm4", "ListLGSVab", {"X = 2.5", "M = -2", "K = 2*3"});
  const std::vector<std::string> tokens = {
      "0",    "1",    "2",    "7.5",  ".",     "90",   "1E+20", "-2",   " ",    "#",    "~",    "*",   "/",
      "^",    "\\",   "#",    "*",    "(",     "(",    ")",     ")",    "SIN(", "TAN(", "COT(", "LGN(", "ASN(",
      "X",    "M",    "K",    "PI",   "ZZ",    "E",    "E~",    "00#",  "#00",  "0.1",  "3",    "1E-07"};
  // A fixed seed, with % in place of a library distribution, yields the same texts on every
  // platform.
  std::mt19937 rng(4711);
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    for (int n = 1 + static_cast<int>(rng() % 12); n > 0; --n) text += tokens[rng() % tokens.size()];
    i % 2 ? Degrees() : Radians();
    for (Which w : {Which::Universal, Which::Plot, Which::Smart}) {
      struct Outcome {
        double value = 0;
        bool failed = false;
        std::vector<std::string> messages;
        Integer status = 0, errflag = 0, inputErr = 0, errShown = 0;
      } out[2];
      // Run 0 is the engine, run 1 the rewriting. Flags, messages and engine are set up anew for
      // both, since the first run may change them.
      for (int k = 0; k < 2; ++k) {
        // Now and then a pole reported or a failure marked before.
        tp->evaluation().gEvalStatus = i % 7 == 3 ? -999 : 0;
        tp->evaluation().gEvalErrflag = 0;
        tp->evaluation().gInputErrflag = 0;
        tp->evaluation().gErrShownflag = i % 5 == 1 ? 1 : 0;
        ClearMessages();
        eval::Engine engine(program(), ProfileOf(w), "");
        std::string t = text;
        try {
          if (k == 0) {
            out[k].value = engine.SolveBrackets(t);
          } else {
            try {
              out[k].value = Rewriting(program(), engine, w).SolveBrackets(t);
            } catch (const VbError&) {
              // The rewriting throws where the Smart engine shows a box and sets the flag, so that
              // handling is imitated here. For the other copies the exception goes on and counts
              // as failed.
              if (w != Which::Smart) throw;
              program().MsgBox(Msg(1) + "\n\r(ErrClass041)");
              tp->evaluation().gEvalErrflag = -1;
            }
          }
        } catch (const VbError&) {
          out[k].failed = true;
        }
        out[k].messages = Messages();
        out[k].status = tp->evaluation().gEvalStatus;
        out[k].errflag = tp->evaluation().gEvalErrflag;
        out[k].inputErr = tp->evaluation().gInputErrflag;
        out[k].errShown = tp->evaluation().gErrShownflag;
      }
      SCOPED_TRACE(std::string(WhichName(w)) + ": " + text);
      ASSERT_EQ(out[0].failed, out[1].failed);
      // Compares the exact bits, so a difference in the last digit counts. Adding 0.0 turns -0.0
      // into 0.0, which makes the two zeros equal.
      ASSERT_EQ(std::bit_cast<std::uint64_t>(out[0].value + 0.0), std::bit_cast<std::uint64_t>(out[1].value + 0.0));
      ASSERT_EQ(out[0].messages, out[1].messages);
      ASSERT_EQ(out[0].status, out[1].status);
      ASSERT_EQ(out[0].errflag, out[1].errflag);
      ASSERT_EQ(out[0].inputErr, out[1].inputErr);
      ASSERT_EQ(out[0].errShown, out[1].errShown);
    }
  }
}

}  // namespace
}  // namespace kv::test
