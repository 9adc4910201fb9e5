#include "engine/preparation/factorial_values.h"

#include "common/program.h"
#include "engine/preparation/prep_text.h"
#include "platform/runtime/vb.h"

namespace kv {

double FactorialValue(int n) {
  // 0! is 1, however many zeros the operand is written with.
  double v = n == 0 ? 1.0 : n;
  for (; n > 1; --n) v = (n - 1) * v;
  return v;
}

std::string FactorialValueText(int n) { return Str(FactorialValue(n)); }

void clsFact::setXEqString(const std::string& text) {
  program_.FillTextTables();
  xEqString_ = text;
  ChangeFact();
}

void clsFact::ChangeFact() {
  auto evalMsg = [&](int n) -> const std::string& { return program_.txt(Tbl::gTxtEvalMsg, n); };
  // A refused text leaves no result, so that a reused instance cannot hand
  // out the result of its previous text as this one's.
  ResultEq_.clear();
  auto refuse = [&](int element, const std::string& operand, const char* tag) {
    program_.MsgBox(evalMsg(element) + operand + evalMsg(13) + std::string(prep::kLfCr) + tag);
  };

  try {
    std::string t = prep::RemoveBlanks(Trim(UCase(prep::Frame(xEqString_))));
    if (prep::TooLong(t)) return;
    long passes = 0;
    for (char c : t)
      if (c == '!') ++passes;

    for (long pass = 0; pass < passes; ++pass) {
      const long i = InStr(t, "!");
      long j = 1;
      while (!prep::In(prep::At(t, i - j), prep::kOperators)) {
        if (i - j < 1) return;
        ++j;
      }
      // The operand keeps a blank that an earlier pass wrote before its value.
      const std::string operand = Mid(t, i - j + 1, j - 1);
      if (operand.empty()) {
        // A "!" right after an operator has nothing to take the factorial of.
        refuse(26, operand, "(ErrClass038)");
        return;
      }
      for (char c : operand) {
        if (prep::In(c, "ABCDEFGHIJKLMNOPQRSTUVWXYZ_.")) {
          refuse(26, operand, "(ErrClass038)");
          return;
        }
        if (operand.size() > 3) {
          refuse(25, operand, "(ErrClass039)");
          return;
        }
        if (Val(operand) > 170) {
          refuse(25, operand, "(ErrClass040)");
          return;
        }
      }
      t = Left(t, i - j) + FactorialValueText(CInt(Val(operand))) + Mid(t, i + 1);
    }
    ResultEq_ = prep::Unframe(t);
  } catch (const VbError&) {
    // A failure of the position arithmetic ends the rewrite without a result
    // and without a message.
  }
}

}  // namespace kv
