// Character checks of numeric input fields: each looks at the characters of
// one text and refuses the first that does not belong. "Cleaning" a text
// means upper-casing, trimming and removing every blank.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/vb.h"

namespace kv {

class Program;

// Cleans the text in place (upper case, trimmed, every blank removed), then
// sets result to 1 when it holds a character other than "0123456789." or two
// points in a row, else to 0. An empty text passes. Shows nothing.
void CheckUnsignedNumber(std::string& text, Integer& result);

// A grid or field cell: digits and points only, looked at on a trimmed,
// blank-free copy. Returns "" when the text passes and the text as passed
// when it is refused (with a message); gInputErrflag 0 or 1.
std::string CheckNumberCell(Program& program, const std::string& text);

// Cleans the text in place; gInputErrflag 1 unless it is digits only. Shows nothing.
void CheckDigitsOnly(Program& program, std::string& text);

// Cleans the text in place; gInputErrflag 1 with a message at the first
// character outside "eE+-0123456789.,".
void CheckRealNumber(Program& program, std::string& text);

// Cleans the text in place (a leading "+" stays in it); result 1 unless the
// text without one leading "+" is digits and points with no "..". Shows nothing.
void CheckPlusNumber(std::string& text, Integer& result);

// Cleans the text in place and drops one leading "+" or "-" from it; result
// 1 unless the rest is digits and points with no "..". Shows nothing.
void CheckSignedNumber(std::string& text, Integer& result);

// Cleans the text in place; result 1 with a message at a second "." or at
// any ",", whichever comes first.
void CheckDecimalPoint(Program& program, std::string& text, Integer& result);

// The stretch of a value part (blank-free) that holds ".." or a number with
// a second point ("1.5.3" gives ".5."); empty when there is none. The
// evaluators would read such a number up to its second point.
std::string_view SecondPointIn(std::string_view value);
// The message that refuses such a stretch.
std::string SecondPointMessage(Program& program, std::string_view stretch);

// Cleans the text in place; result 1 with a message when the value part of
// the line holds ".." or a number with a second point (1.5.3).
void CheckNumberDots(Program& program, std::string& text, Integer& result);

// False when Val cannot read the text: its number lies beyond the Double
// range (a number of more than 308 digits, 1E309, -1E400).
bool ReadsAsNumber(const std::string& text);

// gInputErrflag 1 with a message when the number the text begins with lies
// beyond the Double range: "Error! ", the reason, the text between "<      "
// and "      >", then the tag; gInputErrflag 0 otherwise.
void CheckNumberRange(Program& program, const std::string& text, std::string_view tag);
// That message.
std::string NumberRangeMessage(Program& program, const std::string& text, std::string_view tag);

// True when Val reads the whole text as one number it can hold: blanks
// anywhere (Val skips them), an optional sign, digits with at most one point
// and at least one digit, then optionally "E" (or "D"), an optional sign and
// at least one digit. A blank text passes, as a field reads it as 0. Val reads
// "1.2.3", "2+", "1e" and "1E5.5" as the number they begin with, and "+" or
// "." as 0: a number field takes none of them.
bool ReadsWholeAsNumber(std::string_view text);

// The number a field's text stands for where it only steers, as a size typed
// without Return steers an editor's move: the text's number when the text
// reads whole as one, the nearest end (an infinity) for a number beyond the
// Double range, and `otherwise` for any other text ("2..5" is not 2).
double SteeringValue(const std::string& text, double otherwise);

// gInputErrflag 1 with a message when the text does not read whole as one
// number: CheckNumberRange's message for a number beyond the Double range,
// else the same frame with its own reason; gInputErrflag 0 otherwise.
void CheckOneNumber(Program& program, const std::string& text, std::string_view tag);

// result 1 when a file exists at path; unchanged otherwise (the callers
// pass 0 and test for 1). The file name is matched without regard to case.
void CheckFileExist(const std::string& path, Integer& result);

}  // namespace kv
