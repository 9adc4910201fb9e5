// Procedures that prepare an expression for an evaluator: the multiplication
// signs a user leaves out, the long function names, the declared variable of
// a run and the sine test of an equation.
#pragma once

#include <string>

namespace kv {

class Program;

// Writes the "*" between a number and a following name ("2X" -> "2*X") and
// between a token that begins with a digit and a bracket ("12(3)" ->
// "12*(3)"). result gets the text upper-cased, blank-free and unframed.
// Sets gEvalErrflag to 0, or to -1 (result untouched) for a text beyond the
// 16-bit limit.
void InsertMulSigns(Program& program, const std::string& expression, std::string& result);

// The same without the bracket rule, for a text that still carries its
// frame. Throws VbError for a text beyond the 16-bit limit (result untouched).
void InsertMulSignsVari(const std::string& expression, std::string& result);

// Codes ARSINH, ARCOSH, ARTANH, ARCOTH, ARCTAN, ARCSIN, ARCCOS, ARCCOT, SINH,
// COSH, TANH and COTH before "(" into the evaluators' three-letter codes;
// result gets the text framed. Sets gEvalErrflag to 0. A name whose bracket
// is not closed is coded too, and the evaluator reports the missing ")".
// Throws VbError (result untouched) when the text is too long.
void ChangeFunNames(Program& program, const std::string& expression, std::string& result);

// Replaces each occurrence of the declared variable that stands between two
// token boundaries by "(" value ")". A text beyond the 16-bit limit is
// refused with a message and gEvalStatus -999; result is then untouched.
void SubstituteVari(Program& program, const std::string& expression, const std::string& name,
                    const std::string& value, std::string& result);

// gSinTermflag = 1 when the right side of gSinTermText uses "SIN(", else 0.
void CheckSinTerm(Program& program);

}  // namespace kv
