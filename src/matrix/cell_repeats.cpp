#include "matrix/cell_repeats.h"

#include <utility>

#include "calc/smart/smallfrm4.h"
#include "common/navigation_state.h"
#include "common/program.h"

namespace kv {

bool CellRepeats::Repeatable(const std::string& text) { return text.find('!') == std::string::npos; }

CellRepeats::Flags CellRepeats::Now() const { return Flags{program_.evaluation(), program_.smartHandOver()}; }

long CellRepeats::Intern(const Flags& flags) {
  for (std::size_t k = 0; k < flags_.size(); ++k)
    if (flags_[k] == flags) return static_cast<long>(k);
  if (flags_.size() >= kMostFlags) return -1;
  flags_.push_back(flags);
  return static_cast<long>(flags_.size() - 1);
}

bool CellRepeats::Take(smallfrm4& evaluator, const std::string& text, double& value) {
  noted_ = false;
  // A pass whose texts hardly repeat keeps no more: every cell takes the road.
  if (!searching_) {
    evaluator.TakePendingPlainCells();
    return false;
  }
  if (outcomes_.size() >= kMostTexts && taken_ < outcomes_.size()) {
    searching_ = false;
    outcomes_.clear();
    flags_.clear();
    evaluator.TakePendingPlainCells();
    return false;
  }
  if (const auto it = outcomes_.find(text); it != outcomes_.end() && evaluator.CellsCanPend()) {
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
  if (outcomes_.size() < kMostTexts && evaluator.CellsCanPend()) {
    found_ = Now();
    noted_ = true;
  }
  return false;
}

void CellRepeats::Keep(const smallfrm4& evaluator, const std::string& text, double value) {
  if (!std::exchange(noted_, false)) return;
  // Its session line, made when the traces are taken, reads no name and
  // stores no constant, as the road's did.
  if (!program_.evaluation().gAssignName.empty() || program_.smartHandOver().gSmartConstStoredflag != 0) return;
  const long before = Intern(found_);
  const long after = Intern(Now());
  if (before < 0 || after < 0) return;
  outcomes_.insert_or_assign(text, Outcome{static_cast<std::uint32_t>(before), static_cast<std::uint32_t>(after), value,
                                           evaluator.smrText1.Text()});
}

}  // namespace kv
