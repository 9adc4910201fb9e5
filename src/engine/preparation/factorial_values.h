// Replaces every factorial n! of a whole number n from 0 to 170 by its
// value, written as number text (" 120"; from 18! on in E notation).
#pragma once

#include <string>

namespace kv {

class Program;

// n! for n from 0 to 170, multiplied out as the rewriting writes it.
double FactorialValue(int n);
// The text the rewriting writes in place of n! (" 120", " 6.402373705728E+15").
std::string FactorialValueText(int n);

class clsFact {
 public:
  explicit clsFact(Program& program) : program_(program) {}

  // Refreshes the text tables, stores the text and rewrites it at once. An
  // operand that is not a whole number up to 170 is refused with a message
  // (a "!" right after an operator too); ResultEq is then empty, which a
  // text holding a "!" never gives otherwise. "0!" and "00!" give 1.
  void setXEqString(const std::string& text);
  const std::string& ResultEq() const { return ResultEq_; }

 private:
  void ChangeFact();

  Program& program_;
  std::string xEqString_;
  std::string ResultEq_;
};

}  // namespace kv
