// Rounding of displayed results and the decimal-places prompts.
#pragma once

#include <string_view>

#include "platform/runtime/vb.h"

namespace kv {

class Program;

// Rounds half away from zero on the number's 15-digit text (as Str gives it),
// so 2.675 to 2 places is 2.68. Exponent forms, numbers with no more fraction
// digits than wanted (hence any number at 22 places), non-finite values and a
// negative number of places come back unchanged. x is written only when it
// was rounded.
double RoundDecimals(double& x, Integer places);
// The same for a value that is not kept.
double RoundDecimals(double&& x, Integer places);
// The same for a value whose number text Str(x) is at hand.
double RoundDecimalsOfText(double x, Integer places, std::string_view text);
// The same through the text's digits as strings, without telling a short
// text first: the road RoundDecimalsOfText must match bit for bit.
double RoundDecimalsByDigits(double x, Integer places, std::string_view text);

// x rounded in place to gDecimalPlaces, half to even on the binary value;
// exponent forms stay. VbError(kErrInvalidCall) when gDecimalPlaces < 0.
void RoundToKommastelle(Program& program, double& x);

// Each asks for a number of decimal places and stores it in its setting:
// gDecimalPlaces, gDecimalPlacesAB, gDecimalPlacesKM2, gDecimalPlacesKM3,
// gDecimalPlacesKM4, gDecimalPlacesSmart, gDecimalPlacesInv. Cancel or an
// empty answer keeps the setting; an answer outside 0 to 22 is refused with
// a message; halves go to the even neighbour (2.5 gives 2).
void InputKommastelle(Program& program);
void InputKommastelleABPM(Program& program);
void InputKommastelleKM2(Program& program);
void InputKommastelleKM3(Program& program);
void InputKommastelleKM4(Program& program);
void InputKommastelleSmart(Program& program);
void InputKommastelleInv(Program& program);

// Highest number of places a prompt accepts; it leaves every number unchanged.
constexpr Integer kMaxDecimalPlaces = 22;

}  // namespace kv
