// The factorial syntax check: every "!" must stand after a plain whole
// number. A "!" without a digit before it, after the exponent of a number in
// E notation, or after the digits of a name or a decimal number is refused.
// The verdict is gFakuOKflag: -1 when every "!" passed, 0 after a refusal.
#pragma once

#include <string>
#include <string_view>

#include "engine/preparation/calculator.h"

namespace kv {

class Program;

// The first "!" that is followed by a character other than + - / * ^ \ or
// ")", as the two characters from it; empty when there is none. A "!" at
// the end of the text is a factorial.
std::string RefusedFactorialPair(std::string_view text);

// The logic shared by the three calculator copies below.
class FactorialCheck {
 public:
  FactorialCheck(const FactorialCheck&) = delete;
  FactorialCheck& operator=(const FactorialCheck&) = delete;

  // Refreshes the text tables, stores the text and checks it at once: its
  // factorial operands first get their values (the calculator's
  // clsChangeFKV copy); a refusal there refuses the text too.
  void setSFaku(const std::string& text);

 protected:
  FactorialCheck(Program& program, Calculator calculator) : program_(program), calculator_(calculator) {}
  ~FactorialCheck() = default;

 private:
  void CheckFaku();

  Program& program_;
  Calculator calculator_;
  std::string sFaku_;
};

// Universal calculator; a "!" without a digit also empties its result box.
class clsCheckFakufrm4 final : public FactorialCheck {
 public:
  explicit clsCheckFakufrm4(Program& program) : FactorialCheck(program, Calculator::Universal) {}
};

// Plot window.
class clsCheckFaKufrmFun final : public FactorialCheck {
 public:
  explicit clsCheckFaKufrmFun(Program& program) : FactorialCheck(program, Calculator::Plot) {}
};

// Smart calculator, its hidden copy and the equation-system window.
class clsCheckFaKusmallfrm4 final : public FactorialCheck {
 public:
  explicit clsCheckFaKusmallfrm4(Program& program) : FactorialCheck(program, Calculator::Smart) {}
};

}  // namespace kv
