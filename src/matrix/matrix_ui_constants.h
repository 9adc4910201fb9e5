// Colours, keys and the message line break that the equation-system window
// and the matrix windows share.
#pragma once

#include "platform/model/control.h"
#include "platform/runtime/vb.h"

namespace kv::matrix_ui {

constexpr Color kWhite = RGB(255, 255, 255);
constexpr Color kBlack = RGB(0, 0, 0);
constexpr Color kRed = RGB(255, 0, 0);
constexpr Color kGrey = RGB(200, 200, 200);
constexpr Integer kReturn = 13;
constexpr Integer kBackspace = 8;
constexpr const char* kLfCr = "\n\r";

}  // namespace kv::matrix_ui
