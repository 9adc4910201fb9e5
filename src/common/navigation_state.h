// Start-up and the hand-over between windows: which window opened which, and
// the last result carried over. Part of the program-wide state
// (Program::navigation()).
#pragma once

#include "platform/runtime/vb.h"

namespace kv {

struct NavigationState {
  Integer gFirstStartflag = 0;
  Integer gFormZRopenflag = 0;
  Integer gFmTabFromUniflag = 0;
  Integer gFmTabFromZRflag = 0;
  double gLastResult = 0;
};

}  // namespace kv
