// Run-time errors raised by the window model, with the original's texts.
#pragma once

#include <string>

#include "platform/runtime/vb.h"

namespace kv {

// A look-up by a name that nothing carries: the control of a window, or a
// window of the program.
constexpr int kErrControlNotFound = 730;
constexpr int kErrWindowNotFound = 424;

[[noreturn]] void ThrowModelError(int number);
// "Control 'name' not found in window".
[[noreturn]] void ThrowControlNotFound(const std::string& window, const std::string& control, int index);
// "Object required: no window 'name'".
[[noreturn]] void ThrowWindowNotFound(const std::string& window);

}  // namespace kv
