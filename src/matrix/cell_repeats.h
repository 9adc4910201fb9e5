// Cell texts a pass met before. The road from a cell's text to its value
// reads nothing but the text, the program-wide flags the cell finds and
// what stays the same for the whole pass (settings, smart constants), so a
// text met again with the same flags comes out as it did: its value and the
// flags it left are taken again without the road. Grids often repeat their
// texts (a constant times each of a few numbers, zeros, a formula copied
// down a column).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/evaluation_state.h"
#include "common/smart_hand_over_state.h"

namespace kv {

class Program;
class smallfrm4;

class CellRepeats {
 public:
  explicit CellRepeats(Program& program) : program_(program) {}

  // A text the road may take again: one without a factorial (its brackets
  // go through a nested evaluator of their own).
  static bool Repeatable(const std::string& text);

  // Before a cell, with the flags set as the road is to find them. True:
  // the pass computed the text silently from these same flags, and the
  // value, the flags it left and the evaluator's traces (pending) are set
  // again. False: the cell takes the road; the flags are noted for Keep.
  bool Take(smallfrm4& evaluator, const std::string& text, double& value);
  // After the road computed the text silently to value, shown nothing and
  // left the flags as the cell leaves them.
  void Keep(const smallfrm4& evaluator, const std::string& text, double value);

 private:
  struct Flags {
    EvaluationState evaluation;
    SmartHandOverState handOver;
    bool operator==(const Flags&) const = default;
  };
  struct Outcome {
    std::uint32_t before, after;  // in flags_
    double value;
    std::string inputLine;
  };
  // The index of the flags in flags_, added where new; -1 past the bound.
  long Intern(const Flags& flags);
  Flags Now() const;

  // A pass that keeps meeting new texts keeps no more than these.
  static constexpr std::size_t kMostTexts = std::size_t{1} << 16;
  static constexpr std::size_t kMostFlags = 16;

  Program& program_;
  std::unordered_map<std::string, Outcome> outcomes_;
  std::vector<Flags> flags_;
  Flags found_;  // the flags the cell taking the road found
  bool noted_ = false;
  std::size_t taken_ = 0;  // cells taken again
  // False once the texts kept reach their bound with fewer cells taken
  // again than texts kept.
  bool searching_ = true;
};

}  // namespace kv
