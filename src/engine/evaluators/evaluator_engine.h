// The evaluation algorithm behind the three evaluator classes. Every value is
// written back as its 15-digit number text and read again, as if the
// expression text were rewritten after every step; the text is kept as
// operand tokens and an output buffer so that long expressions stay linear.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/evaluators/evaluator_profile.h"
#include "platform/runtime/fifteen_digits.h"
#include "platform/runtime/vb.h"

namespace kv {
class Program;
}

namespace kv::eval {

// The 15-digit PI the evaluators put in for the name PI and use for degrees.
inline constexpr double kPi = 3.14159265358979;
inline constexpr const char* kPiText = "3.14159265358979";
inline constexpr const char* kRunVariClick = "RUNVARICLICK";

// Both through the digit text, for the values the inline paths below cannot
// tell by arithmetic.
double WriteBackByText(double x);
double ReadBackByText(double x);

// Val(Str(x)) by arithmetic where that can be told: the fifteen digits of
// the usual magnitudes, whose digits and power of ten are exact, so that one
// division rounds as Val does (Str's layout does not matter: Val reads the
// same rational from plain and exponent form; a whole number below 10^14
// comes out as itself), then zero and the other whole numbers below 10^15,
// whose text is exact, and the powers of ten below 1, which read back as
// themselves.
[[gnu::always_inline]] inline bool TextValue(double x, double& v) {
  const double a = std::fabs(x);
  double d;
  int k;
  if (digits::FifteenDigits(a, d, k)) {
    const double q = d / digits::kPow10[k];
    v = x < 0 ? -q : q;
    return true;
  }
  if (x == 0 || digits::IsSmallWhole(a)) {
    v = x == 0 ? 0.0 : x;
    return true;
  }
  if (digits::IsNegativePowerOfTen(a)) {
    v = x;
    return true;
  }
  return false;
}

// TextValue for the values v[0..n) at once (n at most 32): each value it
// can tell is replaced by its TextValue; the others are left as they are,
// their places set in the mask returned.
std::uint32_t TextValues(double* v, std::size_t n);

// Val(Str(x)): the value a write-back of x reads as. Throws VbError(overflow)
// where the 15-digit text no longer fits a Double. Inline: the prepared runs
// call it for every intermediate value.
[[gnu::always_inline]] inline double WriteBackValue(double x) {
  double v;
  return TextValue(x, v) ? v : WriteBackByText(x);
}

// Str(x), the number text written back into the expression.
std::string NumberText(double x);
// Val of an operand text, as the operator passes read it.
double ReadOperand(std::string_view text);
// A plain decimal number: blanks around it, one sign, digits with at most
// one point, at most 15 significant digits and 22 decimals. Its value is
// exact to the digits and its 15-digit text reads back as itself, so every
// road through the evaluators gives this value; false for any other text.
bool ReadPlainDecimal(std::string_view text, double& value);

// Val(Str(x)) exactly: what a value written into the text reads back as.
[[gnu::always_inline]] inline double ReadBackValue(double x) {
  double v;
  return TextValue(x, v) ? v : ReadBackByText(x);
}

class Engine {
 public:
  // withoutOwnConstants: no name is looked up in the profile's own constant
  // list (its file could not be read; the list holds older lines).
  Engine(Program& program, const Profile& profile, const std::string& variText, bool withoutOwnConstants = false);

  // The whole run on the expression text (consumed); never throws.
  double CalcEqtx(std::string& text);

  // Brackets innermost first, function codes, then the operator passes.
  double SolveBrackets(std::string& text);
  // A text without brackets, in four precedence passes.
  double CalcOperators(std::string_view text);
  // One function code applied to a bracket value; applied is -1 when the
  // code was recognised, else 0. Never throws.
  double CalcFunValue(std::string_view code, double x, Integer& applied);

  bool CheckNameExist(std::string_view text) const;
  std::string SubstituteNames(std::string_view text);
  // Looks the name up in a constant list; value is written only when found.
  void FindConstValue(std::string& name, std::string& value, const ConstList& list);
  // The value text a smart calculator's cell puts in for the name (its own
  // constants and PI), without a message; nullopt where it has none.
  std::optional<std::string> CellNameValue(std::string_view name) const;

 private:
  double SolveBracketsBody(std::string& text);
  double FunctionValue(std::string_view code, double x, Integer& applied);
  // FindConstValue without its reports: false where the name is unknown.
  bool LookUpConst(std::string& name, std::string& value, const ConstList& list) const;
  void FunctionFailure(bool logarithmDomain);
  void ResultCheckFailed(const char* tag);
  void Refuse(int evalMsg, Integer status);
  void RunFailure();
  void HideLabel(const HostControl<Label>& label);
  void SetPointer(int shape);
  int Message(const std::string& prompt);
  const std::string& EvalMsg(int n);
  const std::string& Msg(int n);

  Program& program_;
  const Profile& profile_;
  const std::string& variText_;
  bool withoutOwnConstants_;
};

}  // namespace kv::eval
