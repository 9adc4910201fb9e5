// The pocket calculator's program-wide state: which window opened it and
// whether it is open (Program::part<PocketState>()).
#pragma once

#include <string>

#include "platform/runtime/vb.h"

namespace kv {

struct PocketState {
  std::string gTRechnerKey;  // window that opened the pocket calculator
  Integer gTRechnerOpenflag = 0;
  Integer gTRechnerFromHflag = 0;
};

}  // namespace kv
