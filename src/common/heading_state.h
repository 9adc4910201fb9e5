// The heading lines that saved files, lists and reports carry, as
// SetHeadingLines leaves them. Part of the program-wide state
// (Program::headings()).
#pragma once

#include <string>

namespace kv {

struct HeadingState {
  std::string gHeadLine1, gHeadLine2, gHeadLine3, gHeadLine4, gVersionTag;
};

}  // namespace kv
