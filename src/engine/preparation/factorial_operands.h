// Factorial operands that are names or numbers get the whole-number value
// that their calculator's own evaluator gives them: with the constant A = 5,
// "2*A!" becomes "2*5!". Bracket factorials such as "(2+3)!" stay.
#pragma once

#include <string>

#include "engine/preparation/calculator.h"
#include "platform/runtime/vb.h"

namespace kv {

class Program;

// One design for the three calculators; the named classes below are the
// copies that the calculators' splitters and factorial checks create.
class FactorialOperandRewriter {
 public:
  FactorialOperandRewriter(Program& program, Calculator calculator) : program_(program), calculator_(calculator) {}
  virtual ~FactorialOperandRewriter() = default;
  FactorialOperandRewriter(const FactorialOperandRewriter&) = delete;
  FactorialOperandRewriter& operator=(const FactorialOperandRewriter&) = delete;

  // Refreshes the text tables, stores the text and rewrites it at once with
  // a new evaluator of the calculator. gFakuOKflag is -1 once a "!" was
  // reached, and 0 after a refusal; an operand whose evaluation fails is
  // refused too (the evaluator has reported it).
  void setSChangeFKV(const std::string& text);
  // The rewritten text; after a refusal the text passed in. A "%" in it
  // reads as "!".
  std::string NEWsM();
  // True when the last run was refused.
  bool Refused() const { return refused_; }

 private:
  void changeFKV();
  void Refuse(const std::string& message);

  Program& program_;
  Calculator calculator_;
  std::string text_;
  std::string result_;
  bool refused_ = false;
};

// Universal calculator: evaluator VT_NILCLS; also refuses a number operand
// with a fraction.
class clsChangeFKVfrm4 final : public FactorialOperandRewriter {
 public:
  explicit clsChangeFKVfrm4(Program& program) : FactorialOperandRewriter(program, Calculator::Universal) {}
};

// Plot window: evaluator Nil2CLS.
class clsChangeFKVfrmFun final : public FactorialOperandRewriter {
 public:
  explicit clsChangeFKVfrmFun(Program& program) : FactorialOperandRewriter(program, Calculator::Plot) {}
};

// Smart calculator, its hidden copy and the equation-system window: evaluator clsLGS.
class clsChangeFKVsmallfrm4 final : public FactorialOperandRewriter {
 public:
  explicit clsChangeFKVsmallfrm4(Program& program) : FactorialOperandRewriter(program, Calculator::Smart) {}
};

}  // namespace kv
