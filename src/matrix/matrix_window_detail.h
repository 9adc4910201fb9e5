// Constants shared by the files of the matrix window.
#pragma once

#include "platform/model/control.h"
#include "platform/runtime/vb.h"

namespace kv::matrix_detail {

constexpr Color kWhite = RGB(255, 255, 255);
constexpr Color kBlack = RGB(0, 0, 0);
constexpr Color kRed = RGB(255, 0, 0);
constexpr Color kGrey = RGB(200, 200, 200);
constexpr Color kHeadColor = RGB(200, 200, 215);
constexpr Color kEditorColor = RGB(255, 220, 220);
constexpr Color kFactorLabelColor = RGB(220, 200, 200);
constexpr Integer kReturn = 13;
constexpr Integer kBackspace = 8;
constexpr const char* kLfCr = "\n\r";
constexpr const char* kFactorDefault = "1.0";
// The largest size a size field takes.
constexpr Integer kMaxSize = 999;

}  // namespace kv::matrix_detail
