// What the X server says of the pointer, where the program shows on one.
#pragma once

#include <optional>

namespace kv {

// Whether a mouse button is down as the X server has it now: a press the
// window manager holds before it hands it on counts. Nothing without an X
// server (another platform).
std::optional<bool> ServerButtonDown();

}  // namespace kv
