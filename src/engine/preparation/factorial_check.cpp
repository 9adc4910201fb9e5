/*
 * Decides whether the factorials of an expression are acceptable and leaves the verdict in
 * gFakuOKflag. setSFaku lets FactorialOperandRewriter turn operands into whole numbers first;
 * CheckFaku then scans that rewritten text from left to right and stops at the first refusal. The
 * calculator selects the evaluator behind the rewriting and the tags that close the messages.
 * RefusedFactorialPair works apart from this: it looks only at what follows a "!" and touches no
 * program state.
 */
#include "engine/preparation/factorial_check.h"

#include "common/evaluation_state.h"
#include "common/program.h"
#include "common/window_names.h"
#include "engine/preparation/factorial_operands.h"
#include "engine/preparation/prep_text.h"
#include "platform/model/combo_box.h"
#include "platform/model/form.h"

namespace kv {

namespace {

using prep::At;
using prep::In;

struct CheckTags {
  const char* noDigit;
  const char* eExponent;
  const char* letterOrPoint;
  const char* failure;
};

// The tables are static, so the returned reference outlives the call. Their tags must keep the
// field order of CheckTags.
const CheckTags& TagsOf(Calculator c) {
  static constexpr CheckTags kUniversal{"(ErrClass015)", "(ErrClass017)", "(ErrClass018)", "(ErrClass019)"};
  static constexpr CheckTags kPlot{"(ErrClass021)", "(ErrClass023)", "(ErrClass024)", "(ErrClass025)"};
  static constexpr CheckTags kSmart{"(ErrClass027)", "(ErrClass029)", "(ErrClass030)", "(ErrClass031)"};
  switch (c) {
    case Calculator::Universal: return kUniversal;
    case Calculator::Plot: return kPlot;
    case Calculator::Smart: break;
  }
  return kSmart;
}

}  // namespace

std::string RefusedFactorialPair(std::string_view text) {
  // A blank is refused as a follower too: "5! +2" gives "! ". Testing i + 1 also keeps an empty
  // text out, where size() - 1 would wrap around.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '!') continue;
    const char next = text[i + 1];
    if (std::string_view("+-/*^\\)").find(next) == std::string_view::npos) return std::string(text.substr(i, 2));
  }
  return {};
}

void FactorialCheck::setSFaku(const std::string& text) {
  program_.FillTextTables();
  sFaku_ = text;
  CheckFaku();
}

void FactorialCheck::CheckFaku() {
  const CheckTags& tags = TagsOf(calculator_);
  EvaluationState& st = program_.evaluation();
  auto evalMsg = [&](int n) -> const std::string& { return program_.txt(Tbl::gTxtEvalMsg, n); };
  const std::string lfcr(prep::kLfCr);
  auto refuse = [&](const std::string& message) {
    program_.MsgBox(message);
    st.gFakuOKflag = 0;
  };

  FactorialOperandRewriter operands(program_, calculator_);
  operands.setSChangeFKV(sFaku_);
  // A refused operand has shown its one message; the checks below would
  // report the same "!" a second time.
  if (operands.Refused()) {
    st.gFakuOKflag = 0;
    return;
  }
  const std::string text = operands.NEWsM();

  try {
    const std::string t = prep::RemoveBlanks(UCase(Trim(prep::Frame(text))));
    if (prep::TooLong(t)) throw VbError(kErrOverflow);
    const long length = Len(t);
    // Framing turns "5!" into "00+5!+00", so the digit count below meets an operator before it can
    // leave the text.
    for (long i = 1; i <= length - 2; ++i) {
      if (At(t, i) != '!') continue;
      long d = 0;
      while (prep::IsDigit(At(t, i - 1 - d))) ++d;

      // A bracket factorial such as "(2+3)!" ends here: the rewriter leaves it alone, and ")" is
      // no digit.
      if (d == 0) {
        refuse(evalMsg(26) + Space(5) + At(t, i - 1) + "!" + Space(5) + evalMsg(13) + lfcr + tags.noDigit);
        if (calculator_ == Calculator::Universal) {
          st.gEvalErrflag = -1;
          program_.windows().control(host::form4::cmdCBO1).setText("");
        }
        return;
      }

      // p is where an "E" would stand if the digits were an exponent. "2.5E+3!" is framed as
      // "00+2.5E+3!+00": i = 10 and d = 1 give p = 7, the "E".
      const long p = i - d - 2;
      const std::string ePair = Mid(t, p, 2);
      if (ePair == "E+" || ePair == "E-") {
        // Walk left to the operator before the "E": digits or a point after
        // it make the "!" follow the exponent of a number such as 2.5E+3. The
        // walk goes as far as it must; the frame ends it at the latest.
        for (long pos = p - 1; pos >= 1; --pos) {
          if (!In(At(t, pos), "+-*/\\^")) continue;
          const char after = At(t, pos + 1);
          // With pos = p - 1 the "E" stands alone as a name, so "A+E+3!" passes; in "2.5E+3!" the
          // walk stops at pos 3, before the "2", and refuses.
          if (pos < p - 1 && !prep::IsLetter(after) && after != '(') {
            refuse(evalMsg(26) + Mid(t, pos + 1, i - pos) + evalMsg(27) + lfcr + tags.eExponent);
            return;
          }
          break;
        }
      }

      const char before = At(t, i - d - 1);
      if (prep::IsLetter(before) || before == '.') {
        refuse(evalMsg(26) + Mid(t, i - d - 1, length - i) + evalMsg(13) + lfcr + tags.letterOrPoint);
        return;
      }
    }
    // Also reached by a text without any "!", for which the rewriter had left the flag at 0.
    st.gFakuOKflag = -1;
  } catch (const VbError&) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + lfcr + tags.failure);
    st.gFakuOKflag = 0;
  }
}

}  // namespace kv
