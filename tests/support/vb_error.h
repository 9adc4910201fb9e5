// The run-time error number that an action raises, for tests.
#pragma once

#include <functional>

#include "platform/runtime/vb.h"

namespace kv::test {

// The number of the VbError that act throws; 0 when it throws none.
inline int VbErrorOf(const std::function<void()>& act) {
  try {
    act();
  } catch (const VbError& e) {
    return e.number();
  }
  return 0;
}

}  // namespace kv::test
