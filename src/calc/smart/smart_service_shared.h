// Helpers of the smart calculator's evaluation service.
#pragma once

#include <string>

#include "calc/smart/smallfrm4.h"

namespace kv {

// The program's one smart calculator window, the one the user sees (created
// and loaded hidden when needed). An instance made without the window
// registered stands in for it.
smallfrm4& SharedSmart(smallfrm4& self);

// The text without any blank.
inline std::string NoBlanks(const std::string& s) { return Replace(s, " ", ""); }

}  // namespace kv
