// The structure check of a typed calculator line and the character check of
// its value part. A line is name part (up to and with the first "="), value
// part and comment part (from the first "'" on).
#pragma once

#include <string>

#include "platform/runtime/vb.h"

namespace kv {

class Program;

// List codes: the list a checked line is meant for.
inline constexpr Integer kListUniFormula = 11, kListUniConst = 12;
inline constexpr Integer kListPlotFormula = 21, kListPlotConst = 22;
inline constexpr Integer kListSmartFormula = 31, kListSmartConst = 32;
bool IsFormulaListCode(Integer code);   // 11, 21, 31
bool IsConstantListCode(Integer code);  // 12, 22, 32

// Checks the structure of a line for the list named by listCode. On
// acceptance returns the line with every comma of its value part turned into
// a point, sets gEqLeftText to the trimmed name part and leaves
// gInputErrflag at 0. On refusal shows one message, sets gInputErrflag to 1
// and returns the line unchanged. A plain line (no "=", no "'") always
// clears gEqLeftText. Reads the text tables as they stand.
std::string CheckInputLine(Program& program, const std::string& line, Integer listCode);

// Looks at the value part for characters no expression may hold and for a
// point between an operator and a name. result: 0 the line passes; 1 the
// name part is PI (nothing shown, the caller tells the user); 2 refused,
// the message has been shown.
void CheckInputChars(Program& program, const std::string& line, Integer& result);

}  // namespace kv
