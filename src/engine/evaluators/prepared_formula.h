// The formula of a run over a declared variable, prepared once for all its
// points.
//
// The text road normalises and rewrites the whole text at every point. The
// prepared form does that work once: it holds the brackets in the order the
// rewriting resolves them, each as its operands and operators, and every
// point repeats only the arithmetic, with the same write-backs through the
// 15-digit number text, the same reading of the variable's number text and
// the same precedence passes. It answers only a point that the text road
// would finish silently; every other point (a message, a status, a pole, an
// overflow) goes to the text road, which then shows exactly what it always
// shows. A formula whose text does not fit this shape is not prepared at all.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/evaluators/evaluator_profile.h"

namespace kv {

class Program;

class PreparedFormula {
 public:
  // The run formula (as the evaluator of `copy` is given it); nullopt where
  // it cannot be prepared. The smart copy has no runs and is never prepared.
  static std::optional<PreparedFormula> Prepare(eval::Copy copy, std::string_view text);

  // True: y is the value the text road gives for the variable's value x and
  // the state is as the text road leaves it. False: nothing was changed and
  // the point belongs to the text road.
  bool Evaluate(Program& program, double x, double& y) const;

  enum class Fun : std::uint8_t {
    None, Sin, Cos, Tan, Cot, Lgn, Exp, Sqr, Abs, Atn, Asn, Acn, Act, Sih, Coh, Tah, Cth, Ash, Ach, Ath, Aoh
  };
  struct Operand {
    enum class Kind : std::uint8_t { Constant, Variable, Bracket };
    Kind kind;
    std::uint32_t bracket;  // index of an earlier group
    double value;           // a constant's value
  };
  // One bracket (or the outer text at the end): operands and operators.
  struct Group {
    std::uint32_t firstOperand;
    std::uint32_t firstOp;
    std::uint32_t opCount;
    Fun fun;
  };

 private:
  explicit PreparedFormula(const eval::Profile& profile) : profile_(&profile) {}
  double Arithmetic(const Group& g, const double* brackets, double variable) const;

  const eval::Profile* profile_;
  std::vector<Operand> operands_;
  std::vector<char> ops_;
  std::vector<Group> groups_;  // in the order the text road resolves them; the last is the outer text
  std::uint32_t maxOperands_ = 1;
  bool usesVariable_ = false;
  mutable std::vector<double> scratch_;
  mutable std::vector<char> scratchOps_;

  friend class PreparedFormulaCompiler;
};

// The evaluation of each point of a run: the prepared form where it answers,
// else the text road through the copy's evaluator, with the variable's value
// entering as its number text.
class RunFormula {
 public:
  RunFormula(Program& program, eval::Copy copy, std::string text);
  // As the evaluator's Result() for the variable's value x.
  double Result(double x);
  bool prepared() const { return prepared_.has_value(); }
  const std::string& text() const { return text_; }

 private:
  Program& program_;
  eval::Copy copy_;
  std::string text_;
  std::optional<PreparedFormula> prepared_;
};

}  // namespace kv
