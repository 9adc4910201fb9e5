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

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/evaluators/evaluator_profile.h"

namespace kv {

class Program;
struct SettingsState;

class PreparedFormula {
 public:
  // The run formula (as the evaluator of `copy` is given it); nullopt where
  // it cannot be prepared. The smart copy has no runs and is never prepared.
  static std::optional<PreparedFormula> Prepare(eval::Copy copy, std::string_view text);

  // True: y is the value the text road gives for the variable's value x and
  // the state is as the text road leaves it. False: nothing was changed and
  // the point belongs to the text road.
  bool Evaluate(Program& program, double x, double& y) const;

  // A number of the evaluator's text: a cell's own, read from where it
  // stands in the input line; or fixed: one the road put in (around the
  // cell's text, into its rewritings), the same in every cell, its text.
  // A keyed one (group above 0) is one of the numbers of a group that the
  // caller knows by a key: every cell whose key is the same has the same
  // texts for that group's numbers (a factorial's value text, known by its
  // operand).
  struct CellLiteral {
    std::size_t at, size;
    bool fixed = false;
    std::string_view text = {};
    std::uint32_t group = 0;
  };
  using NameValue = std::function<std::optional<std::string>(std::string_view name)>;
  // The form of a cell's text for the smart calculator's evaluator, whose
  // literals are read from each cell: text is what the evaluator was given
  // for the cell whose input line (its text as the road left it, maybe
  // framed) is cellText, literals the places of cellText's numbers, in order;
  // nameValue the value text of a name as the evaluator reads it for the
  // cell (nullopt: none). Nullopt where the evaluator's numbers are not
  // those of literals, in order, each a literal an operand of its own, or
  // the text does not fit the prepared shape. Any cell whose numbers stand
  // at the same places of an input line that the road checks and rewrites
  // alike then takes this form with its own literals.
  // The values of groups of keyed literals, shared by the forms of a pass
  // whose keys mean the same: a group's value for a key depends on nothing
  // but its arithmetic, which the text it is kept under describes, and its
  // numbers' texts, which the key gives.
  using GroupValues = std::unordered_map<std::string, std::vector<double>>;
  static std::optional<PreparedFormula> PrepareCell(std::string_view text, std::string_view cellText,
                                                    const std::vector<CellLiteral>& literals,
                                                    const NameValue& nameValue, GroupValues* shared = nullptr);
  // True: y is the value the text road gives for a cell's input line whose
  // literals stand where they stood in the prepared cell's, with the angle
  // setting of settings. False: the cell belongs to the text road. Changes
  // no state either way. keys: the key of each group of keyed literals, in
  // the order of their groups (none: every number is read and computed);
  // a group whose value for its key was computed before takes it again, as
  // the arithmetic of its numbers alone gives the same bits every time.
  bool EvaluateCell(const SettingsState& settings, std::string_view inputLine, double& y,
                    std::span<const int> keys = {}) const;
  // The most keys a group keeps values for (0 to kMostKeys - 1).
  static constexpr int kMostKeys = 256;
  // Every group of keyed literals keeps its values by key.
  bool KeepsGroups() const;

  // The most points the block form below takes at once.
  static constexpr std::size_t kBlock = 32;
  // The points x[0..n) of a run in its order, n at most kBlock, each step
  // made over all of them before the next, with each point's operations as
  // the form above makes them. Returns the count answered before the first
  // point that belongs to the text road: y[0..count) are as the form above
  // gives them and the state is as the text road leaves it after the last of
  // them; nothing is changed for that point or those after it.
  std::size_t Evaluate(Program& program, const double* x, double* y, std::size_t n) const;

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
    // The group of keyed literals whose numbers alone (and constants) it
    // reads, 0: none; such steps are left out where their group's value is
    // known.
    std::uint32_t group = 0;
  };

 private:
  explicit PreparedFormula(const eval::Profile& profile) : profile_(&profile) {}
  // False in the states in which the text road takes another way.
  bool Applies(Program& program) const;

  const eval::Profile* profile_;
  // The operations whose operands depend on the variable (or on the angle
  // setting); operations on constants alone were made while preparing.
  std::vector<Step> steps_;
  // Slot 0: the variable's value; then constants and the steps' results.
  mutable std::vector<double> slots_;
  // The block form's slots: kBlock lanes a slot, laid out slot after slot;
  // made on its first use.
  mutable std::vector<double> lanes_;
  std::uint32_t result_ = 0;
  // A cell's literals: where each stands in a cell's text, and its slot.
  struct Literal {
    std::uint32_t slot;
    std::uint32_t at, size;
    std::uint32_t group = 0;
  };
  std::vector<Literal> literals_;
  // Each group of keyed literals: the slot of the one value the rest of the
  // form reads of it, and that value for each key met (NaN: not yet).
  struct Group {
    std::uint32_t output;
    std::vector<double>* shared = nullptr;  // else values
    mutable std::vector<double> values;
    std::vector<double>& Values() const { return shared != nullptr ? *shared : values; }
  };
  std::vector<Group> groups_;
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
  // The points x[0..n) of a run in its order, as far as the prepared form
  // answers them, evaluated together: the count answered (as Result would,
  // y[0..count) set, the state as after the last of them). The point at
  // count, if any, is the caller's to pass to Result before it goes on.
  std::size_t Results(const double* x, double* y, std::size_t n);
  bool prepared() const { return prepared_.has_value(); }
  const std::string& text() const { return text_; }

 private:
  Program& program_;
  eval::Copy copy_;
  std::string text_;
  std::optional<PreparedFormula> prepared_;
  // The size of the next block: small after a point that went the text
  // road, where its neighbours may go it too, doubling while all answer.
  std::size_t block_ = 4;
};

// A run's points evaluated ahead through Results and handed out one by one
// in the run's order, so that the run keeps its checks between points. The
// run changes no evaluation state or angle setting between the points it
// takes from here; a point other than the one expected starts anew there.
class RunAhead {
 public:
  // Writes the run's points from x on (x first), at most max of them, and
  // returns their count.
  using Upcoming = std::function<std::size_t(double x, double* xs, std::size_t max)>;
  explicit RunAhead(Upcoming upcoming) : upcoming_(std::move(upcoming)) {}
  // As formula.Result(x) for the run's next point x.
  double Result(RunFormula& formula, double x);

 private:
  static constexpr std::size_t kAhead = 256;
  Upcoming upcoming_;
  const RunFormula* formula_ = nullptr;
  std::size_t next_ = 0, answered_ = 0;
  double x_[kAhead];
  double y_[kAhead];
};

}  // namespace kv
