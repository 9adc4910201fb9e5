/*
 * Searches the framed text from the left for an E that belongs to a number, replaces that number
 * by a bracketed power of ten, and starts again from the left as long as a pass finds one. For an
 * E it first settles whether it sits in a number, in a name or in a number run into a name, then
 * takes the mantissa to its left and the exponent to its right. The outcome is told through flags
 * in the shared evaluation state, and the stored result changes only when the whole text went
 * through.
 */
#include "engine/preparation/e_notation.h"

#include <string_view>

#include "common/evaluation_state.h"
#include "common/number_field_checks.h"
#include "common/program.h"
#include "engine/preparation/prep_text.h"

namespace kv {

namespace {

using prep::At;
using prep::In;

constexpr std::string_view kCloseSet = "+-*/\\^)";  // ends a number

// The start of the mantissa before the E at j, or 0 when this E starts no
// number that can be rewritten (the pass goes on with the next position).
long FindMantissa(const std::string& t, long j) {
  // In 00+1.5E3 the E is at 7, and the walk passes 6 and 5 to stop at 4, the first number
  // character with an operator on its left.
  for (long m = 1;; ++m) {
    const long pos = j - m;
    if (pos < 1) throw VbError(kErrInvalidCall);
    const char c = At(t, pos);
    const char left = At(t, pos - 1);
    if (prep::IsLetter(c) || c == '(') return 0;
    if (In(c, prep::kNumberChars) && In(left, prep::kOperators)) return pos;
    if (In(c, prep::kOperators) || In(left, prep::kOperators)) return 0;
  }
}

enum class Verdict { Number, Name, MissingOperator };

}  // namespace

void clsChangeStrE::setSString(const std::string& text) {
  program_.FillTextTables();
  sString_ = text;
  ChangeE();
}

void clsChangeStrE::ChangeE() {
  EvaluationState& st = program_.evaluation();
  auto evalMsg = [&](int n) -> const std::string& { return program_.txt(Tbl::gTxtEvalMsg, n); };
  auto msg = [&](int n) -> const std::string& { return program_.txt(Tbl::gTxtMsg, n); };
  // A: malformed E notation; B: a power of ten above the number range.
  auto refuseA = [&](const std::string& text) {
    program_.MsgBox(text);
    st.gEvalStatus = -999;
    st.gInputErrflag = -1;
    st.gEvalErrflag = -1;
  };
  auto refuseB = [&](const std::string& text) {
    program_.MsgBox(text);
    st.gEvalStatus = -999;
    st.gInputErrflag = -1;
  };

  st.gInputErrflag = 0;
  st.gEvalErrflag = 0;
  st.gChangeEOKflag = 0;

  try {
    // A pass rewrites one number at most and adds no E, so the count of capital E in the stored
    // text bounds the passes.
    long passes = 0;
    for (char c : sString_)
      if (c == 'E') ++passes;
    std::string t = Trim(UCase(prep::Frame(sString_)));

    for (long pass = 1; pass <= passes; ++pass) {
      t = prep::RemoveBlanks(t);
      // A rewriting lengthens the text by nine characters, 1.5E-3 from 6 to 15, so the length is
      // measured anew in every pass.
      if (prep::TooLong(t)) throw VbError(kErrOverflow);
      bool rewritten = false;
      for (long j = 2; Len(t) - j >= 3 && !rewritten; ++j) {
        if (At(t, j) != 'E') continue;
        const char a = At(t, j + 1);
        const char b = At(t, j + 2);
        const char p = At(t, j - 1);
        if (a == '.' || prep::IsLetter(a)) continue;  // an E inside a name
        const bool sign = a == '+' || a == '-';
        // 2E3A, 2E3( and 2E+A have a proper number before the E, yet what follows it spoils the
        // exponent, so they may not pass as Number.
        const bool doubtful =
            (prep::IsDigit(a) && (prep::IsLetter(b) || b == '(')) || (sign && prep::IsLetter(b));

        // Is the E part of a number, of a name, or does a number run into a name?
        Verdict verdict = Verdict::Number;
        // m grows to the nearest operator on the left, and the piece between it and the E decides:
        // 2 in +2E3 is a number, A2 in +A2E3 a name, 2A in +2AE3 a number run into a name.
        long m = 1;
        for (;; ++m) {
          if (j - m < 1) throw VbError(kErrInvalidCall);
          if (!In(At(t, j - m), prep::kOperators)) continue;
          std::string before = Mid(t, j - m + 1, m - 1);
          const char first = At(t, j - m + 1);
          Integer bad = 0;
          CheckUnsignedNumber(before, bad);
          if (bad == 0 && !doubtful) {
            verdict = Verdict::Number;
            break;
          }
          if (prep::IsLetter(first)) {
            verdict = Verdict::Name;
            break;
          }
          if (In(first, prep::kNumberChars)) {
            verdict = Verdict::MissingOperator;
            break;
          }
        }
        if (verdict == Verdict::Name) continue;
        if (verdict == Verdict::MissingOperator) {
          // Shows 2AE for 2AE3, and two characters more in a doubtful case, as 2E3A. gEvalStatus
          // is not set on this way out; gChangeEOKflag stays 0.
          program_.MsgBox(evalMsg(1) + " ***  " + Mid(t, j - m + 1, doubtful ? m + 2 : m) + " ***005chE");
          return;
        }

        long mantissaStart = 0;
        std::string exponent;
        if (sign) {
          std::string withoutEnd = t;
          // The closing +00 of the frame would pass for an exponent: a bare 2E becomes 00+2E+00.
          // With that end cut off, the E at 5 is the last character, which the comparison of j
          // with the length below refuses.
          if (Right(withoutEnd, 3) == "+00") withoutEnd = Left(withoutEnd, Len(withoutEnd) - 3);
          const std::string pe = std::string(1, p) + "E";
          if (b == '.' && In(p, prep::kNumberChars)) {
            refuseA(evalMsg(22) + Space(5) + pe + a + "." + Space(30) + "e2012-5-3a1");
            return;
          }
          if (In(p, "+-*/\\^)(")) {
            refuseA(evalMsg(22) + Space(5) + pe + Space(30) + "e2012-5-3a2");
            return;
          }
          if (In(p, prep::kNumberChars) && (prep::IsLetter(b) || b == '(')) {
            refuseA(evalMsg(22) + Space(5) + pe + Space(5) + Space(30) + "e2012-5-3a3");
            return;
          }
          if (In(p, prep::kNumberChars) && j == Len(withoutEnd)) {
            refuseA(evalMsg(22) + Space(30) + "e2012-5-3a4");
            return;
          }
          mantissaStart = FindMantissa(t, j);
          if (mantissaStart == 0) continue;
          // The exponent: the sign and what follows up to a digit that ends
          // the number. A point belongs to it, as in an unsigned exponent.
          bool skip = false;
          for (long k = 1;; ++k) {
            const long pos = j + 1 + k;
            if (pos > Len(t)) throw VbError(kErrInvalidCall);
            const char e = At(t, pos);
            if (prep::IsDigit(e) && In(At(t, pos + 1), kCloseSet)) {
              exponent = Mid(t, j + 1, k + 1);
              break;
            }
            if (e != '.' && (prep::IsLetter(e) || e == '(' || e == ')')) {
              skip = true;
              break;
            }
          }
          // A signed exponent that runs into a letter, as 2E+3A, leaves this E as it stands and
          // the search moves on.
          if (skip) continue;
        } else {
          mantissaStart = FindMantissa(t, j);
          if (mantissaStart == 0) continue;
          if (In(a, kCloseSet)) {
            refuseA(evalMsg(22) + Space(5) + "E" + a + Space(30) + "e2008");
            return;
          }
          for (long k = 1;; ++k) {
            const long pos = j + k;
            if (pos > Len(t)) throw VbError(kErrInvalidCall);
            if (prep::IsDigit(At(t, pos)) && In(At(t, pos + 1), kCloseSet)) {
              exponent = Mid(t, j + 1, k);
              break;
            }
          }
        }

        const std::string mantissa = Mid(t, mantissaStart, j - mantissaStart);
        const double v = Val(exponent);
        const double w = Val(mantissa);
        // Only a number too large is an overflow: one too small for a Double
        // reads as 0, as 1E-300*1E-300 does.
        if (v > 308) {
          refuseB(msg(4) + evalMsg(24) + exponent);
          return;
        }
        if (v == 308 && w > 1.5) {
          refuseB(msg(4) + evalMsg(24) + mantissa + "E" + exponent);
          return;
        }
        // The outer brackets hold the number together against its neighbours: 2/1.5E3 becomes
        // 2/((1.5)*10^(3)), where without them the power would multiply the quotient.
        t = Left(t, mantissaStart - 1) + "((" + mantissa + ")*10^(" + exponent + "))" +
            Mid(t, j + 1 + Len(exponent));
        rewritten = true;
      }
      // Any E still left was passed over, and an unchanged text would give the same answer in a
      // further pass.
      if (!rewritten) break;
    }

    XsNoE_ = Trim(prep::RemoveBlanks(t));
    st.gChangeEOKflag = -1;
  } catch (const VbError&) {
    program_.MsgBox(msg(1) + Space(30) + "(ErrClass012)");
  }
}

}  // namespace kv
