// The painting window's program-wide state (Program::part<PaintState>()).
#pragma once

#include <array>

#include "platform/runtime/vb.h"

namespace kv {

struct PaintState {
  // Undo ring marks: element k is k while snapshot file k was not restored
  // yet, else 0 (element 0 unused).
  std::array<Integer, 11> gUndoMark{};
};

}  // namespace kv
