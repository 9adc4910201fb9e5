// Shared procedures that hand an expression to the rewriting classes in a
// fixed order: logarithms, then factorials and E notation.
#pragma once

#include <string>

namespace kv {

class Program;

// Rewrites LG(, LN( and LB( terms into LGN terms, repeating clscLog until
// none is left (at most as often as the expression has characters). result
// is the expression upper-cased and blank-free; "" for an empty expression.
// A refused rewriting (reported, gEvalStatus -999) ends the repetition with
// the text rewritten so far.
void ChangeLogTerms(Program& program, const std::string& expression, std::string& result);

// Replaces the factorials of the value part of a line by their values, then
// rewrites its numbers in E notation (the plot window's classes). The line
// is rebuilt in place as name part, value part and comment part, and
// returned. A refusal returns "" and leaves the line as it stood before the
// refused step; the refusing class has shown its message.
std::string ChangeFactAndE(Program& program, std::string& expression);

}  // namespace kv
