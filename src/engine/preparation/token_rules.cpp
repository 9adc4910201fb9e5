/*
 * Judges single tokens for the star insertion: whether one is or ends in a function name, is a
 * number in E notation, or has a number character right before a letter. The tests keep no state
 * and match upper case only.
 */
#include "engine/preparation/token_rules.h"

#include <array>
#include <initializer_list>

namespace kv::prep {

namespace {

bool EndsWithAny(std::string_view token, std::size_t minLength, std::initializer_list<std::string_view> endings) {
  // The minimum is one above the length of the endings, so substr stays inside the token and a
  // bare "SIN" fails here, while "2SIN" passes.
  if (token.size() < minLength) return false;
  for (std::string_view e : endings)
    if (token.substr(token.size() - e.size()) == e) return true;
  return false;
}

constexpr std::array<std::string_view, 20> kFunctionNames = {
    "SIN",  "COS",  "TAN",    "COT",    "ARCSIN", "ARCCOS", "ARCTAN", "ARCCOT", "SINH", "COSH",
    "TANH", "COTH", "ARSINH", "ARCOSH", "ARTANH", "ARCOTH", "LGN",    "EXP",    "SQR",  "ABS"};

}  // namespace

bool EndsInFunctionName(std::string_view token) {
  return EndsWithAny(token, 4, {"EXP", "SQR", "ABS", "SIN", "COS", "TAN", "COT", "LGN"}) ||
         EndsWithAny(token, 5, {"SINH", "COSH", "TANH", "COTH"}) ||
         EndsWithAny(token, 7, {"ARCSIN", "ARCCOS", "ARCTAN", "ARCCOT", "ARSINH", "ARCOSH", "ARTANH", "ARCOTH"});
}

bool IsFunctionName(std::string_view token) {
  for (std::string_view f : kFunctionNames)
    if (token == f) return true;
  return false;
}

bool IsENumber(std::string_view token) {
  int es = 0;
  for (char c : token) {
    if (c == 'E') {
      ++es;
    } else if (IsLetter(c)) {
      return false;
    }
  }
  return es == 1;
}

std::size_t DigitLetterGap(std::string_view token) {
  // With k + 1 on the left an empty token cannot wrap size() - 1 around; "X12Y" gives 2.
  for (std::size_t k = 0; k + 1 < token.size(); ++k)
    if (In(token[k], kNumberChars) && IsLetter(token[k + 1])) return k;
  return kNoStar;
}

}  // namespace kv::prep
