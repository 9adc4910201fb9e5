// The formula of a run over a declared variable, prepared once for all its
// points.
//
// The text road normalises and rewrites the whole text at every point. The
// prepared form does that work once: it resolves the brackets in the order
// the rewriting does and the precedence passes of each, and keeps the
// operations as a flat list of steps in the order the text road makes them.
// Every point repeats only the arithmetic, with the same write-backs through
// the 15-digit number text and the same reading of the variable's number
// text; operations on constants alone are made once. It answers only a point that the text road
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
  // The operations of the text road in the order it makes them: an operator
  // of two values written back, or a bracket's value (its function applied)
  // read back.
  enum class Op : std::uint8_t { Add, Subtract, Multiply, Divide, Power, IntDivide, Bracket };
  struct Step {
    Op op;
    Fun fun;        // Bracket only
    std::uint32_t a, b;  // the slots of the values (b unused by Bracket)
    std::uint32_t to;    // the slot of the result
  };

 private:
  explicit PreparedFormula(const eval::Profile& profile) : profile_(&profile) {}

  const eval::Profile* profile_;
  // The operations whose operands depend on the variable (or on the angle
  // setting); operations on constants alone were made while preparing.
  std::vector<Step> steps_;
  // Slot 0: the variable's value; then constants and the steps' results.
  mutable std::vector<double> slots_;
  std::uint32_t result_ = 0;
  bool hasBrackets_ = false;
  bool usesVariable_ = false;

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
