// Constants shared by the files of the matrix window.
#pragma once

#include <string>

#include "matrix/matrix_ui_constants.h"
#include "platform/model/control.h"
#include "platform/model/flex_grid.h"
#include "platform/runtime/vb.h"

namespace kv::matrix_detail {

using namespace matrix_ui;

constexpr Color kHeadColor = RGB(200, 200, 215);
constexpr Color kEditorColor = RGB(255, 220, 220);
constexpr Color kFactorLabelColor = RGB(220, 200, 200);
// The largest size a size field takes.
constexpr Integer kMaxSize = 999;

// A heading cell of a grid: its number on the given colour, black, plain,
// 8 point, centred.
inline void WriteHeadCell(FlexGrid& g, Long r, Long c, Color back, const std::string& text) {
  g.setRow(r);
  g.setCol(c);
  g.setCellBackColor(back);
  g.setCellForeColor(kBlack);
  g.setCellFontBold(false);
  g.setCellFontSize(8);
  g.setCellAlignment(flexAlignCenterCenter);
  g.setText(text);
}

}  // namespace kv::matrix_detail
