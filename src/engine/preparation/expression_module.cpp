#include "engine/preparation/expression_module.h"

#include <array>
#include <string_view>

#include "common/evaluation_state.h"
#include "common/program.h"
#include "engine/preparation/prep_text.h"
#include "engine/preparation/token_rules.h"

namespace kv {

namespace {

using prep::At;
using prep::In;

// The token scan over a framed, upper-case, blank-free text; returns it
// with the signs inserted and the frame cut off. Tokens that begin with a
// letter are names, and one-character tokens are left alone.
std::string ScanTokens(const std::string& t, bool bracketRule) {
  return prep::Unframe(prep::InsertStars(t, [bracketRule](std::string_view token, char after) {
    if (token.size() < 2 || prep::IsLetter(token.front())) return prep::kNoStar;
    // A function name takes its bracket as argument, not as a factor.
    if (bracketRule && after == '(') return prep::EndsInFunctionName(token) ? prep::kNoStar : token.size() - 1;
    if (prep::IsENumber(token)) return prep::kNoStar;
    return prep::DigitLetterGap(token);
  }));
}

struct FunctionCode {
  std::string_view name;  // with its "("
  std::string_view code;
};

constexpr std::array<std::array<FunctionCode, 4>, 3> kFunctionGroups{{
    // The names that contain a shorter one (ARSINH holds SINH) come first.
    {{{"ARSINH(", "ASH"}, {"ARCOSH(", "ACH"}, {"ARTANH(", "ATH"}, {"ARCOTH(", "AOH"}}},
    {{{"ARCTAN(", "ATN"}, {"ARCSIN(", "ASN"}, {"ARCCOS(", "ACN"}, {"ARCCOT(", "ACT"}}},
    {{{"SINH(", "SIH"}, {"COSH(", "COH"}, {"TANH(", "TAH"}, {"COTH(", "CTH"}}},
}};

}  // namespace

void InsertMulSigns(Program& program, const std::string& expression, std::string& result) {
  program.evaluation().gEvalErrflag = 0;
  const std::string t = prep::RemoveBlanks(UCase(prep::Frame(UCase(Trim(expression)))));
  if (prep::TooLong(t)) {
    program.evaluation().gEvalErrflag = -1;
    return;
  }
  result = ScanTokens(t, true);
}

void InsertMulSignsVari(const std::string& expression, std::string& result) {
  const std::string t = prep::RemoveBlanks(UCase(prep::Frame(expression)));
  if (prep::TooLong(t)) throw VbError(kErrOverflow);
  result = ScanTokens(t, false);
}

namespace {

// One left-to-right pass of a group's names over t; true when it coded one.
// After a name the scan goes on at its "(", where no name can begin, so a
// pass is linear in the text's length. A name whose bracket is never closed
// is coded all the same: the evaluator's bracket check then reports the
// missing ")" as it does after SIN(.
bool CodeFunctionNames(std::string& t, const std::array<FunctionCode, 4>& group) {
  std::string out;
  std::size_t copied = 0;
  bool changed = false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    for (const FunctionCode& f : group) {
      if (t.compare(i, f.name.size(), f.name) != 0) continue;
      const std::size_t open = i + f.name.size() - 1;
      if (!changed) out.reserve(t.size());
      changed = true;
      out.append(t, copied, i - copied);
      out += f.code;
      copied = open;
      i = open - 1;
      break;
    }
  }
  if (!changed) return false;
  out.append(t, copied, std::string::npos);
  t.swap(out);
  return true;
}

}  // namespace

void ChangeFunNames(Program& program, const std::string& expression, std::string& result) {
  program.evaluation().gEvalErrflag = 0;
  std::string t = prep::Frame(UCase(Trim(expression)));
  if (prep::TooLong(t)) throw VbError(kErrOverflow);
  // Coding never forms a new name, so a second pass of a group finds nothing
  // and ends it.
  for (const auto& group : kFunctionGroups) {
    while (CodeFunctionNames(t, group)) {
    }
  }
  result = t;
}

void SubstituteVari(Program& program, const std::string& expression, const std::string& name,
                    const std::string& value, std::string& result) {
  auto refuse = [&program] {
    program.MsgBox("errON11210");
    program.evaluation().gEvalStatus = -999;
  };
  const std::string variable = UCase(Trim(prep::RemoveBlanks(name)));
  const std::string replacement = Trim(prep::RemoveBlanks(value));
  std::string t = UCase(Trim(prep::RemoveBlanks(expression)));
  if (prep::TooLong(t)) return refuse();
  // n stays fixed: occurrences pushed beyond it by earlier replacements are
  // left for the evaluator, which substitutes the variable itself.
  const long n = Len(t);
  for (long p = 1; p <= n; ++p) {
    if (!In(At(t, p), prep::kBoundaries)) continue;
    long q = p + 1;
    while (q <= Len(t) && !In(At(t, q), prep::kBoundaries)) ++q;
    if (q > Len(t)) continue;
    const std::string token = Mid(t, p + 1, q - p - 1);
    if (!token.empty() && token == variable) {
      t = Left(t, p) + "(" + replacement + ")" + Mid(t, q);
      // The replacements may not carry the text past the 16-bit positions.
      if (prep::TooLong(t)) return refuse();
    }
  }
  result = t;
}

void CheckSinTerm(Program& program) {
  EvaluationState& st = program.evaluation();
  const std::string t = Trim(prep::RemoveBlanks(st.gSinTermText));
  st.gSinTermflag = 0;
  const auto eq = t.find('=');
  const std::string right = prep::RemoveBlanks(Trim(eq == std::string::npos ? t : t.substr(eq + 1)));
  if (right.find("SIN(") != std::string::npos) st.gSinTermflag = 1;
}

}  // namespace kv
