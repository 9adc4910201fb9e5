#include "engine/preparation/expression_module.h"

#include <array>
#include <string_view>
#include <vector>

#include "common/program.h"
#include "engine/preparation/prep_text.h"

namespace kv {

namespace {

using prep::At;
using prep::In;

bool EndsWithAny(std::string_view token, std::size_t minLength, std::initializer_list<std::string_view> endings) {
  if (token.size() < minLength) return false;
  for (std::string_view e : endings)
    if (token.size() >= e.size() && token.substr(token.size() - e.size()) == e) return true;
  return false;
}

// A token that ends in a function name is followed by its argument, not by a
// factor, so it gets no "*" before its bracket.
bool EndsInFunctionName(std::string_view token) {
  return EndsWithAny(token, 4, {"EXP", "SQR", "ABS", "SIN", "COS", "TAN", "COT", "LGN"}) ||
         EndsWithAny(token, 5, {"SINH", "COSH", "TANH", "COTH"}) ||
         EndsWithAny(token, 7, {"ARCSIN", "ARCCOS", "ARCTAN", "ARCCOT", "ARSINH", "ARCOSH", "ARTANH", "ARCOTH"});
}

// Exactly one "E" and no other letter: a number in E notation such as 1.5E3.
bool IsENumber(std::string_view token) {
  int es = 0;
  for (char c : token) {
    if (c == 'E') {
      ++es;
    } else if (prep::IsLetter(c)) {
      return false;
    }
  }
  return es == 1;
}

// The token scan over a framed, upper-case, blank-free text; returns it
// with the signs inserted and the frame cut off.
std::string ScanTokens(const std::string& t, bool bracketRule) {
  const long n = Len(t);
  std::vector<bool> starAfter(static_cast<std::size_t>(n) + 1, false);
  for (long p = 1; p <= n; ++p) {
    if (!In(At(t, p), prep::kBoundaries)) continue;
    long q = p + 1;
    while (q <= n && !In(At(t, q), prep::kBoundaries)) ++q;
    if (q > n) break;
    const std::string token = Mid(t, p + 1, q - p - 1);
    if (token.size() < 2 || prep::IsLetter(token.front())) continue;
    if (bracketRule && At(t, q) == '(') {
      if (!EndsInFunctionName(token)) starAfter[static_cast<std::size_t>(q - 1)] = true;
      continue;
    }
    if (IsENumber(token)) continue;
    for (std::size_t k = 0; k + 1 < token.size(); ++k) {
      if (In(token[k], prep::kNumberChars) && prep::IsLetter(token[k + 1])) {
        starAfter[static_cast<std::size_t>(p) + 1 + k] = true;
        break;
      }
    }
  }
  std::string joined;
  joined.reserve(t.size() + t.size() / 2);
  for (long p = 1; p <= n; ++p) {
    joined += At(t, p);
    if (starAfter[static_cast<std::size_t>(p)]) joined += '*';
  }
  return prep::Unframe(joined);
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
  program.state().gEvalErrflag = 0;
  const std::string t = prep::RemoveBlanks(UCase(prep::Frame(UCase(Trim(expression)))));
  if (prep::TooLong(t)) {
    program.state().gEvalErrflag = -1;
    return;
  }
  result = ScanTokens(t, true);
}

void InsertMulSignsVari(const std::string& expression, std::string& result) {
  const std::string t = prep::RemoveBlanks(UCase(prep::Frame(expression)));
  if (prep::TooLong(t)) throw VbError(kErrOverflow);
  result = ScanTokens(t, false);
}

void ChangeFunNames(Program& program, const std::string& expression, std::string& result) {
  program.state().gEvalErrflag = 0;
  std::string t = prep::Frame(UCase(Trim(expression)));
  if (prep::TooLong(t)) throw VbError(kErrOverflow);
  for (const auto& group : kFunctionGroups) {
    long count = 0;
    for (long p = 1; p <= Len(t); ++p)
      for (const FunctionCode& f : group)
        if (std::string_view(t).substr(static_cast<std::size_t>(p - 1), f.name.size()) == f.name) ++count;
    for (long pass = 0; pass <= count; ++pass) {
      const long length = Len(t);
      for (long p = 1; p <= length; ++p) {
        for (const FunctionCode& f : group) {
          if (p > Len(t) || std::string_view(t).substr(static_cast<std::size_t>(p - 1), f.name.size()) != f.name)
            continue;
          const long bracket = p + static_cast<long>(f.name.size()) - 1;
          if (InStr(bracket, t, ")") == 0) throw VbError(kErrInvalidCall, "no \")\" after " + std::string(f.name));
          t = Left(t, p - 1) + std::string(f.code) + Mid(t, bracket);
          break;
        }
      }
    }
  }
  result = t;
}

void SubstituteVari(Program& program, const std::string& expression, const std::string& name,
                    const std::string& value, std::string& result) {
  const std::string variable = UCase(Trim(prep::RemoveBlanks(name)));
  const std::string replacement = Trim(prep::RemoveBlanks(value));
  std::string t = UCase(Trim(prep::RemoveBlanks(expression)));
  if (prep::TooLong(t)) {
    program.MsgBox("errON11210");
    program.state().gEvalStatus = -999;
    return;
  }
  const long n = Len(t);
  for (long p = 1; p <= n; ++p) {
    if (!In(At(t, p), prep::kBoundaries)) continue;
    long q = p + 1;
    while (q <= Len(t) && !In(At(t, q), prep::kBoundaries)) ++q;
    if (q > Len(t)) continue;
    const std::string token = Mid(t, p + 1, q - p - 1);
    if (!token.empty() && token == variable) t = Left(t, p) + "(" + replacement + ")" + Mid(t, q);
  }
  result = t;
}

void CheckSinTerm(Program& program) {
  ProgramState& st = program.state();
  const std::string t = Trim(prep::RemoveBlanks(st.gSinTermText));
  st.gSinTermflag = 0;
  const auto eq = t.find('=');
  const std::string right = prep::RemoveBlanks(Trim(eq == std::string::npos ? t : t.substr(eq + 1)));
  if (right.find("SIN(") != std::string::npos) st.gSinTermflag = 1;
}

}  // namespace kv
