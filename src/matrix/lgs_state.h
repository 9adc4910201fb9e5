// The equation-system window's program-wide state (Program::part<LgsState>()).
#pragma once

#include "platform/runtime/vb.h"

namespace kv {

struct LgsState {
  // the result grid's size, and 1 after its first-start activation
  Integer gLGSResultRows = 0;
  Integer gLGSResultCols = 0;
  Integer gLGSFirstStartflag = 0;
};

}  // namespace kv
