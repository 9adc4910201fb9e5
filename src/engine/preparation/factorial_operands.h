// Factorial operands that are names or numbers get the whole-number value
// that their calculator's own evaluator gives them: with the constant A = 5,
// "2*A!" becomes "2*5!". Bracket factorials such as "(2+3)!" stay.
#pragma once

#include <memory>
#include <string>

#include "engine/preparation/calculator.h"
#include "platform/runtime/vb.h"

namespace kv {

class Program;
class VT_NILCLS;
class Nil2CLS;
class clsLGS;

// The logic shared by the three calculator copies below.
class FactorialOperandRewriter {
 public:
  virtual ~FactorialOperandRewriter();
  FactorialOperandRewriter(const FactorialOperandRewriter&) = delete;
  FactorialOperandRewriter& operator=(const FactorialOperandRewriter&) = delete;

  // Refreshes the text tables, stores the text and rewrites it at once.
  void setSChangeFKV(const std::string& text);
  // The rewritten text; after a refusal the text passed in. A "%" in it
  // reads as "!".
  std::string NEWsM();
  // True when the last run stopped with a message (gFakuOKflag is then 0).
  bool Refused() const { return refused_; }

 protected:
  FactorialOperandRewriter(Program& program, Calculator calculator);
  // A fresh evaluator for one run, and one operand evaluated by it.
  virtual void NewEvaluator() = 0;
  virtual double Evaluate(const std::string& operand) = 0;

  Program& program_;

 private:
  void changeFKV();
  void Refuse(const std::string& message);

  Calculator calculator_;
  std::string text_;
  std::string result_;
  bool refused_ = false;
};

// Universal calculator.
class clsChangeFKVfrm4 final : public FactorialOperandRewriter {
 public:
  explicit clsChangeFKVfrm4(Program& program);
  ~clsChangeFKVfrm4() override;

 private:
  void NewEvaluator() override;
  double Evaluate(const std::string& operand) override;
  std::unique_ptr<VT_NILCLS> evaluator_;
};

// Plot window.
class clsChangeFKVfrmFun final : public FactorialOperandRewriter {
 public:
  explicit clsChangeFKVfrmFun(Program& program);
  ~clsChangeFKVfrmFun() override;

 private:
  void NewEvaluator() override;
  double Evaluate(const std::string& operand) override;
  std::unique_ptr<Nil2CLS> evaluator_;
};

// Smart calculator, its hidden copy and the equation-system window.
class clsChangeFKVsmallfrm4 final : public FactorialOperandRewriter {
 public:
  explicit clsChangeFKVsmallfrm4(Program& program);
  ~clsChangeFKVsmallfrm4() override;

 private:
  void NewEvaluator() override;
  double Evaluate(const std::string& operand) override;
  std::unique_ptr<clsLGS> evaluator_;
};

// The copy of the given calculator.
std::unique_ptr<FactorialOperandRewriter> NewFactorialOperandRewriter(Program& program, Calculator calculator);

}  // namespace kv
