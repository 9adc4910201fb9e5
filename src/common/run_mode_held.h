// A calculator's run mode (gRunClickPlot) held at another value while its
// constant line computes: in the mode of a run over a variable every name
// would read as the variable, and a constant's value never depends on the
// run before. The run's mode comes back after.
#pragma once

#include <string>
#include <utility>

namespace kv {

class RunModeHeld {
 public:
  RunModeHeld(std::string& mode, std::string held) : mode_(mode), kept_(std::exchange(mode, std::move(held))) {}
  ~RunModeHeld() { mode_ = std::move(kept_); }
  RunModeHeld(const RunModeHeld&) = delete;
  RunModeHeld& operator=(const RunModeHeld&) = delete;

 private:
  std::string& mode_;
  std::string kept_;
};

}  // namespace kv
