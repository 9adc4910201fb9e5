// Character sets of the expression code, as lookup tables.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kv::eval {

enum CharClass : std::uint16_t {
  kLetter = 1 << 0,            // A-Z and "_"
  kNumberChar = 1 << 1,        // . and 0-9
  kBoundary = 1 << 2,          // + - * / \ ^ ( )
  kPlainOperator = 1 << 3,     // + - * / \ ^
  kCodedOperator = 1 << 4,     // # ~ * / ^ \  (operand delimiters of the passes)
  kAfterClose = 1 << 5,        // + - * / \ ^ )
  kBeforeFunction = 1 << 6,    // ^ + - * / \  (no "*" before a function name)
  kNumberText = 1 << 7,        // # ~ * / ^ \ . 0-9 - and blank: no name character
  kDigit = 1 << 8,
};

constexpr std::array<std::uint16_t, 256> MakeCharClasses() {
  std::array<std::uint16_t, 256> t{};
  auto add = [&t](std::string_view chars, std::uint16_t cls) {
    for (char c : chars) t[static_cast<unsigned char>(c)] |= cls;
  };
  add("ABCDEFGHIJKLMNOPQRSTUVWXYZ_", kLetter);
  add(".0123456789", kNumberChar);
  add("0123456789", kDigit);
  add("+-*/\\^()", kBoundary);
  add("+-*/\\^", kPlainOperator);
  add("#~*/^\\", kCodedOperator);
  add("+-*/\\^)", kAfterClose);
  add("^+-*/\\", kBeforeFunction);
  add("#~*/^\\.1234567890- ", kNumberText);
  return t;
}

inline constexpr std::array<std::uint16_t, 256> kCharClasses = MakeCharClasses();

inline bool Is(char c, std::uint16_t cls) { return (kCharClasses[static_cast<unsigned char>(c)] & cls) != 0; }

}  // namespace kv::eval
