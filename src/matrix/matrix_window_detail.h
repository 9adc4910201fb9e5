// Constants shared by the files of the matrix window.
#pragma once

#include "matrix/matrix_ui_constants.h"
#include "platform/model/control.h"
#include "platform/runtime/vb.h"

namespace kv::matrix_detail {

using namespace matrix_ui;

constexpr Color kHeadColor = RGB(200, 200, 215);
constexpr Color kEditorColor = RGB(255, 220, 220);
constexpr Color kFactorLabelColor = RGB(220, 200, 200);
// The largest size a size field takes.
constexpr Integer kMaxSize = 999;

}  // namespace kv::matrix_detail
