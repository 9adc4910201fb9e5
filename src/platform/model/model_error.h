// Run-time errors raised by the window model, with the original's texts.
#pragma once

#include "platform/runtime/vb.h"

namespace kv {

[[noreturn]] void ThrowModelError(int number);

}  // namespace kv
