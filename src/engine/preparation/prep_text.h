// Small text helpers shared by the expression preparation classes: the zero
// frame, the character sets and the 16-bit length limit of their positions.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kv::prep {

// Character sets as the expression code uses them.
inline constexpr std::string_view kBoundaries = "+-*/\\^()";  // token boundaries
inline constexpr std::string_view kOperators = "+-*/\\^(";    // operator or opening bracket
inline constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ_";
inline constexpr std::string_view kNumberChars = ".0123456789";
// A name in the substitution scans begins right after one of kOperators
// and ends right before one of these; "(" ends none, so "F(2" is one name.
inline constexpr std::string_view kNameEnds = "*/^\\+-)";

inline bool In(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }
inline bool IsLetter(char c) { return In(c, kLetters); }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// 1-based character access; '\0' outside the text, so that a look beyond
// either end matches no set.
inline char At(std::string_view s, long pos) {
  return pos >= 1 && pos <= static_cast<long>(s.size()) ? s[static_cast<std::size_t>(pos - 1)] : '\0';
}

// The frame that keeps the value of a text and puts an operator before its
// first and after its last character: "00" before a leading "+", "000" before
// a leading "-", "00+" before anything else (also before an empty text), and
// "+00" behind. The prefix is chosen by the text's first character as given.
std::string Frame(std::string_view text);

// Cuts three characters off each end (undoes the frame); "" for a text of
// fewer than six characters.
std::string Unframe(std::string_view framed);

// Every blank (the space character only) removed.
std::string RemoveBlanks(std::string_view text);

// Upper case, trimmed and blank-free: the normal form of an input line.
std::string Clean(std::string_view text);

// Positions and lengths are 16-bit: a text this long or longer cannot be
// walked and ends a class's work through its failure handling.
inline constexpr long kMaxTextLength = 32767;
inline bool TooLong(std::string_view s) { return static_cast<long>(s.size()) >= kMaxTextLength; }

// The value of the leading digits of a text with at most one decimal point
// (no sign, no exponent); 0 when the text does not begin with one.
double LeadingPlainNumber(std::string_view text);

// The evaluators' twenty function codes, each with its "(". The
// sub-equation scan knows only the first twelve.
inline constexpr std::array<std::string_view, 20> kFunctionCodes = {
    "LGN(", "SIN(", "COS(", "TAN(", "COT(", "EXP(", "SQR(", "ABS(", "ATN(", "ASN(",
    "ACN(", "ACT(", "SIH(", "COH(", "TAH(", "CTH(", "ASH(", "ACH(", "ATH(", "AOH("};

// The text is one of the first `count` function codes.
bool IsFunctionCode(std::string_view text, std::size_t count = kFunctionCodes.size());

// Position of the first of kNameEnds in w from position `from` up to its
// last but one character; 0 when there is none.
long FindNameEnd(std::string_view w, long from);

// Line feed then carriage return: the order the messages put before their tags.
inline constexpr std::string_view kLfCr = "\n\r";

}  // namespace kv::prep
