// Reference sizes and colours of the windows. Part of the program-wide state
// (Program::layout()).
#pragma once

#include <cstdint>

#include "platform/runtime/vb.h"

namespace kv {

// Colours as 0x00BBGGRR; 0 stands for Empty.
struct LayoutState {
  Single gBaseWidth = 11900;  // twips
  Single gBaseHeight = 9000;
  double gScaleX = 1.0;
  double gScaleY = 1.0;
  Integer gListRefWidth = 12000;
  std::uint32_t gWinBackColor = 0xB4B4B4;  // RGB(180,180,180)
  std::uint32_t gListBackColor = 0xFFFFFF;
  std::uint32_t gInfoBackColor = 0xFFFFFF;
  std::uint32_t gBoxBackColor = 0xFFFFFF;
  std::uint32_t gSmartBackColor = 0;
};

}  // namespace kv
