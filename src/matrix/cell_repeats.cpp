#include "matrix/cell_repeats.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "calc/smart/smallfrm4.h"
#include "common/navigation_state.h"
#include "common/program.h"
#include "common/settings_state.h"
#include "engine/evaluators/evaluator_engine.h"

namespace kv {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
// What a shaped text may hold besides its literals.
bool IsShapeChar(char c) {
  return IsNameChar(c) || c == ' ' || c == '+' || c == '-' || c == '*' || c == '/' || c == '^' || c == '\\' ||
         c == '(' || c == ')';
}

}  // namespace

bool CellRepeats::Repeatable(const std::string& text) { return text.find('!') == std::string::npos; }

CellRepeats::Flags CellRepeats::Now() const { return Flags{program_.evaluation(), program_.smartHandOver()}; }

long CellRepeats::Intern(const Flags& flags) {
  for (std::size_t k = 0; k < flags_.size(); ++k)
    if (flags_[k] == flags) return static_cast<long>(k);
  if (flags_.size() >= kMostFlags) return -1;
  flags_.push_back(flags);
  return static_cast<long>(flags_.size() - 1);
}

bool CellRepeats::ShapeOf(const std::string& text) {
  literals_.clear();
  if (text.size() > kLongestShaped) return false;
  shape_.assign(text);
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    const char c = text[i];
    if (!IsDigit(c) && c != '.') {
      if (!IsShapeChar(c)) return false;
      ++i;
      continue;
    }
    const std::size_t start = i;
    for (; i < n && (IsDigit(text[i]) || text[i] == '.'); ++i)
      if (IsDigit(text[i])) shape_[i] = '0';  // any digit
    // A number run together with a name is part of it or an exponent.
    if ((start > 0 && IsNameChar(text[start - 1])) || (i < n && IsNameChar(text[i]))) return false;
    if (literals_.size() == kMostLiterals) return false;
    literals_.push_back(PreparedFormula::CellLiteral{start, i - start});
  }
  return !literals_.empty();
}

bool CellRepeats::Take(smallfrm4& evaluator, const std::string& text, double& value) {
  noted_ = false;
  shapeNoted_ = false;
  shapeFlagsNoted_ = nullptr;
  const bool canPend = evaluator.CellsCanPend();
  if (canPend && ShapeOf(text)) {
    if (const auto it = shapes_.find(shape_); it == shapes_.end()) {
      shapeNoted_ = shapes_.size() < kMostShapes;
    } else if (it->second.form) {
      Shape& shape = it->second;
      const auto found = std::find_if(shape.flags.begin(), shape.flags.end(), [&](const auto& f) {
        return program_.evaluation() == flags_[f.first].evaluation &&
               program_.smartHandOver() == flags_[f.first].handOver;
      });
      const bool framed = !shape.before.empty() || !shape.after.empty();
      if (framed) inputLine_.assign(shape.before).append(text).append(shape.after);
      const std::string& inputLine = framed ? inputLine_ : text;
      if (found != shape.flags.end() && shape.form->EvaluateCell(program_.settings(), inputLine, value)) {
        // Mostly a cell leaves the flags it found.
        if (found->second != found->first) {
          const Flags& after = flags_[found->second];
          program_.evaluation() = after.evaluation;
          program_.smartHandOver() = after.handOver;
        }
        program_.navigation().gLastResult = value;
        evaluator.TakeCellPending(inputLine, value);
        ++shaped_;
        return true;
      }
      // Other flags than its cells found so far: the road tells what they leave.
      if (found == shape.flags.end() && shape.flags.size() < kMostFlagsAShape) shapeFlagsNoted_ = &shape;
    }
  }
  // A pass whose texts hardly repeat keeps them no more.
  if (searching_ && outcomes_.size() >= kMostTexts && taken_ < outcomes_.size()) {
    searching_ = false;
    outcomes_.clear();
  }
  if (const auto it = searching_ ? outcomes_.find(text) : outcomes_.end(); it != outcomes_.end() && canPend) {
    const Outcome& o = it->second;
    const Flags& before = flags_[o.before];
    if (program_.evaluation() == before.evaluation && program_.smartHandOver() == before.handOver) {
      const Flags& after = flags_[o.after];
      program_.evaluation() = after.evaluation;
      program_.smartHandOver() = after.handOver;
      program_.navigation().gLastResult = o.value;
      evaluator.TakeCellPending(o.inputLine, o.value);
      value = o.value;
      ++taken_;
      return true;
    }
  }
  // The road reads the instance as the cells before left it.
  evaluator.TakePendingPlainCells();
  // The first cells load the instance's window, which clears flags: only
  // a cell that finds it loaded comes out the same again.
  if (canPend && ((searching_ && outcomes_.size() < kMostTexts) || shapeNoted_ || shapeFlagsNoted_)) {
    found_ = Now();
    noted_ = true;
  }
  return false;
}

void CellRepeats::Keep(const smallfrm4& evaluator, const std::string& text, double value) {
  if (!std::exchange(noted_, false)) return;
  const bool shapeNoted = std::exchange(shapeNoted_, false);
  Shape* const shapeFlags = std::exchange(shapeFlagsNoted_, nullptr);
  // Its session line, made when the traces are taken, reads no name and
  // stores no constant, as the road's did.
  if (!program_.evaluation().gAssignName.empty() || program_.smartHandOver().gSmartConstStoredflag != 0) return;
  const long before = Intern(found_);
  const long after = Intern(Now());
  if (before < 0 || after < 0) return;
  if (searching_ && outcomes_.size() < kMostTexts) {
    outcomes_.insert_or_assign(text, Outcome{static_cast<std::uint32_t>(before), static_cast<std::uint32_t>(after),
                                             value, evaluator.smrText1.Text()});
  }
  const auto flags = std::pair{static_cast<std::uint32_t>(before), static_cast<std::uint32_t>(after)};
  // The form must give this cell's value, bit for bit.
  const std::string& inputLine = evaluator.smrText1.Text();
  auto gives = [&](const PreparedFormula& form) {
    double again = 0;
    return form.EvaluateCell(program_.settings(), inputLine, again) &&
           std::bit_cast<std::uint64_t>(again) == std::bit_cast<std::uint64_t>(value);
  };
  if (shapeFlags != nullptr && gives(*shapeFlags->form)) shapeFlags->flags.push_back(flags);
  if (!shapeNoted) return;
  Shape shape{std::nullopt, {}, {}, {flags}};
  // The input line is the cell's text, or the text between zeros and signs
  // the road put around it (its E notation step frames a text with an E):
  // the same for every cell of the shape.
  const std::size_t at = inputLine.find(text);
  const auto frame = [](std::string_view part) { return part.find_first_not_of("0123456789+-") == part.npos; };
  if (at != std::string::npos && frame(std::string_view(inputLine).substr(0, at)) &&
      frame(std::string_view(inputLine).substr(at + text.size())) && !evaluator.pEvaluatedText.empty()) {
    shape.before = inputLine.substr(0, at);
    shape.after = inputLine.substr(at + text.size());
    // The frame's numbers are the same in every cell, the text's are read from each.
    std::vector<PreparedFormula::CellLiteral> numbers;
    auto fixed = [&](std::size_t from, std::size_t to) {
      for (std::size_t i = from; i < to;) {
        if (inputLine[i] < '0' || inputLine[i] > '9') {
          ++i;
          continue;
        }
        const std::size_t start = i;
        while (i < to && inputLine[i] >= '0' && inputLine[i] <= '9') ++i;
        numbers.push_back(PreparedFormula::CellLiteral{start, i - start, true});
      }
    };
    fixed(0, at);
    for (const PreparedFormula::CellLiteral& l : literals_)
      numbers.push_back(PreparedFormula::CellLiteral{at + l.at, l.size, false});
    fixed(at + text.size(), inputLine.size());
    const std::string noVariable;
    const eval::Engine names(program_, eval::kSmartProfile, noVariable, evaluator.pConstantsUnread);
    shape.form = PreparedFormula::PrepareCell(evaluator.pEvaluatedText, inputLine, numbers,
                                              [&](std::string_view name) { return names.CellNameValue(name); });
    if (shape.form && !gives(*shape.form)) shape.form.reset();
  }
  shapes_.emplace(shape_, std::move(shape));
}

}  // namespace kv
