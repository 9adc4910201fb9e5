/*
 * Turns a bracket before "!" into its value, so that "(2+3)!" becomes " 5!" and a later step only
 * has to take the factorial of a number. setXString starts the work: it creates a nested evaluator
 * and passes the text with two callbacks to the rewriting loop. The first computes a bracket, the
 * second judges the result and must run after it, because it asks the same evaluator whether it
 * failed. The text is replaced only when the whole rewriting succeeds.
 */
#include "calc/smart/smart_service_bracket_factorials.h"

#include <cmath>
#include <limits>

#include "calc/smart/smallfrm4b.h"
#include "common/program.h"

namespace kv {

std::optional<std::string> ReplaceBracketFactorials(const std::string& text, long firstOpen,
                                                    const std::function<double(const std::string&)>& evaluate,
                                                    const std::function<bool(double)>& check) {
  if (Len(text) > std::numeric_limits<Integer>::max()) throw VbError(kErrOverflow);
  std::string current = text;
  const long passes = Len(text);
  for (long pass = 0; pass < passes; ++pass) {
    // Removes the blank that Str puts before a non-negative number, so "!" again directly follows
    // its bracket or number.
    const std::string scan = Replace(Trim(current), " ", "");
    const long n = Len(scan);
    for (long i = 1; i < n; ++i) {
      if (scan[i - 1] != ')' || scan[i] != '!') continue;
      long closes = 0, opens = 0, q = 0;
      // Walks left from the ")" until the brackets balance. In "(2+3)!", i is 5 and the count
      // evens out at q = 1, so Mid takes five characters, "(2+3)".
      for (long pos = i; pos >= firstOpen; --pos) {
        if (scan[pos - 1] == ')') ++closes;
        if (scan[pos - 1] == '(') ++opens;
        if (closes >= 1 && opens == closes) {
          q = pos;
          break;
        }
      }
      if (q == 0) continue;  // no "(" for it: the scan goes on after the "!"
      const double value = evaluate(Mid(scan, q, i - q + 1));
      if (!check(value)) return std::nullopt;
      current = kv::Left(scan, q - 1) + Str(value) + Mid(scan, i + 1);
      break;
    }
  }
  return current;
}

clssmfrm4Faku::clssmfrm4Faku(Program& program) : program_(program) {}
// Defined here because unique_ptr needs the complete smallfrm4b to destroy it, and the header only
// declares that class.
clssmfrm4Faku::~clssmfrm4Faku() = default;

void clssmfrm4Faku::setXString(const std::string& text) {
  program_.FillTextTables();
  text_ = text;
  refused_ = false;
  ChangeBKsFaku();
}

void clssmfrm4Faku::ChangeBKsFaku() {
  try {
    nested_ = smallfrm4b::NewInstance(program_);
    smallfrm4b& nested = *nested_;
    const std::string start = Replace(Trim(UCase(text_)), " ", "");
    auto evaluate = [&](const std::string& bracket) {
      nested.setBKsforsmallfrm4b(bracket);
      return nested.Resultfromsmallfrm4b();
    };
    auto check = [&](double value) {
      if (nested.Failed()) return false;  // the nested evaluator has shown why
      if (value < 0 || value != std::floor(value)) {
        program_.MsgBox(program_.txt(Tbl::gTxtEvalMsg, 34) + " ( " + Str(value) + ")", vbOKOnly);
        return false;
      }
      // 170! is the largest factorial that fits a double; 171! would overflow.
      if (value > 170) {
        program_.MsgBox(program_.txt(Tbl::gTxtEvalMsg, 21) + " ( " + Str(value) + ")", vbOKOnly);
        return false;
      }
      return true;
    };
    if (std::optional<std::string> rewritten = ReplaceBracketFactorials(start, 1, evaluate, check))
      text_ = *rewritten;
    else
      refused_ = true;
  } catch (const std::exception&) {
    refused_ = true;
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + "\n\r" + "(ErrClass061)", vbOKOnly);
  }
}

}  // namespace kv
