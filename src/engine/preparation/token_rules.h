// The token walk that writes the multiplication signs a user leaves out, and
// the rules its users share. A token is the run of characters between two
// consecutive characters of "+-*/\^()"; the characters before the first and
// after the last of them form no token.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/preparation/prep_text.h"

namespace kv::prep {

inline constexpr std::size_t kNoStar = std::string_view::npos;

// The token ends in a function name, so a "(" after it opens an argument:
// "EXP", "SQR", "ABS", "SIN", "COS", "TAN", "COT", "LGN" (token of 4
// characters or more), "SINH", "COSH", "TANH", "COTH" (5 or more),
// "ARCSIN", "ARCCOS", "ARCTAN", "ARCCOT", "ARSINH", "ARCOSH", "ARTANH",
// "ARCOTH" (7 or more).
bool EndsInFunctionName(std::string_view token);

// The token is one of those twenty function names itself.
bool IsFunctionName(std::string_view token);

// Exactly one "E" and no other letter: a number in E notation such as 1.5E3
// (or the "1.5E" of 1.5E-3).
bool IsENumber(std::string_view token);

// Index of the first number character that is directly followed by a letter
// ("2X3Y" gives 0, so "*" goes between 2 and X); kNoStar when there is none.
std::size_t DigitLetterGap(std::string_view token);

// Walks the tokens of t from left to right and puts a "*" after the
// character of each token that rule(token, the character after the token)
// names by its index, or none for kNoStar. Each token is judged on t as it
// was given: the signs go in after the walk.
template <class Rule>
std::string InsertStars(const std::string& t, Rule rule) {
  const std::size_t n = t.size();
  std::vector<bool> starAfter(n, false);
  for (std::size_t p = 0; p < n; ++p) {
    if (!In(t[p], kBoundaries)) continue;
    std::size_t q = p + 1;
    while (q < n && !In(t[q], kBoundaries)) ++q;
    if (q >= n) break;
    const std::string_view token = std::string_view(t).substr(p + 1, q - p - 1);
    if (token.empty()) continue;
    const std::size_t k = rule(token, t[q]);
    if (k != kNoStar && k < token.size()) starAfter[p + 1 + k] = true;
  }
  std::string out;
  out.reserve(n + n / 4);
  for (std::size_t p = 0; p < n; ++p) {
    out += t[p];
    if (starAfter[p]) out += '*';
  }
  return out;
}

}  // namespace kv::prep
