// Steps of procedures that run under a skip-on-error policy: a step that
// fails is passed over and the next one runs.
#pragma once

#include <exception>
#include <utility>

namespace kv {

// Runs one step; false when it failed.
template <class F>
bool SkipOnError(F&& step) {
  try {
    std::forward<F>(step)();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace kv
