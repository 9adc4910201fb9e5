// The structure check of a typed calculator line and the character check of
// its value part. A line is name part (up to and with the first "="), value
// part and comment part (from the first "'" on).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/number_roads.h"
#include "platform/runtime/vb.h"

namespace kv {

class Program;

// List codes: the list a checked line is meant for.
inline constexpr Integer kListUniFormula = 11, kListUniConst = 12;
inline constexpr Integer kListPlotFormula = 21, kListPlotConst = 22;
inline constexpr Integer kListSmartFormula = 31, kListSmartConst = 32;
bool IsFormulaListCode(Integer code);   // 11, 21, 31
bool IsConstantListCode(Integer code);  // 12, 22, 32

// The longest line a calculator takes: its working texts, the line framed
// a few times over, must stay within 16-bit positions (32,767 characters).
inline constexpr long kMaxCalculatorLineLength = 32700;

// Refuses a calculator line longer than kMaxCalculatorLineLength (also one
// grown so long by its sub-equations) with a message that names its length
// and the limit; true when refused.
bool RefuseTooLongLine(Program& program, const std::string& line);

// Checks the structure of a line for the list named by listCode. A line of a
// calculator list longer than kMaxCalculatorLineLength is refused first,
// with a message that names its length and the limit. On
// acceptance returns the line with every comma of its value part turned into
// a point, sets gEqLeftText to the trimmed name part and leaves
// gInputErrflag at 0. On refusal shows one message, sets gInputErrflag to 1
// and returns the line unchanged. A plain line (no "=", no "'") always
// clears gEqLeftText. Reads the text tables as they stand.
std::string CheckInputLine(Program& program, const std::string& line, Integer listCode);

// What a calculator line is checked for on every road that computes it or
// defines a constant with it: the line typed into a calculator, a matrix
// cell or factor handed to the smart calculator as its line (Computed: the
// value is computed next), and a line of a constant store as an opening,
// a re-read, an edit window's Save, a Load or an evaluator's read takes it
// (OneNumber: the value is the constant as it stands). A number with a
// second point and the names PI and E are refused on every road; a value
// as it stands must be one number (a sign, digits with at most one point,
// an exponent), else the evaluators would read a part of it ("2+" as 2,
// "--3" as 0). Returns nothing when the line passes; else the message the
// typed line shows, or "" for a value that is not one number and holds no
// operator pair to name.
// A value made of signs and points only ("+", "-", ".", "+.") is no
// number on any road either: the evaluators would read it as 0. It is
// refused as two operators in a row are (OperatorPairMessage). A value as
// it stands that lies beyond the Double range (1E309) is refused with the
// range message. road names the place that asks (number_roads.h).
enum class LineValue { Computed, OneNumber };
std::optional<std::string> LineValueFault(Program& program, std::string_view line, LineValue value, NumberRoad road);

// The refusal of two operators in a row as the evaluators say it
// ("Error! ++     ***errM299").
std::string OperatorPairMessage(Program& program, std::string_view pair);

// The checks of a line typed into a calculator and computed next, in the
// order the user learns of them: a number with a second point, the name PI,
// a character no expression may hold (CheckInputChars), then the name E.
// Shows the one message and returns false when the line is refused.
bool TypedLinePasses(Program& program, const std::string& line, NumberRoad road);

// Looks at the value part for characters no expression may hold and for a
// point between an operator and a name. result: 0 the line passes; 1 the
// name part is PI (nothing shown, the caller tells the user); 2 refused,
// the message has been shown.
void CheckInputChars(Program& program, const std::string& line, Integer& result);

// The first character of an input line's value part that no calculator
// knows (a pasted multiplication sign, a no-break space, a control byte)
// and that is not one of alsoKnown. Such a character would end an operand
// silently in the evaluators, so every road refuses the line instead.
std::optional<char> UnknownInputChar(std::string_view value, std::string_view alsoKnown = {});

// Shows the invalid-character message naming the first unknown character of
// value and returns true; returns false when every character is known.
bool RefuseUnknownInputChar(Program& program, std::string_view value, std::string_view alsoKnown = {});

}  // namespace kv
