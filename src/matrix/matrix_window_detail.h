// Constants shared by the files of the matrix window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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

// How loaded cells reach a grid: as one block, or cell by cell as the
// current cell (the road the block must match, kept for comparison).
enum class LoadRoad { Block, CellByCell };

// Writes entries (row by row) into the cells 1..rows by 1..cols, white and
// centred, plain where plain is set, and leaves the last of them current.
void FillLoadedCells(FlexGrid& g, Long rows, Long cols, const std::vector<std::string_view>& entries, bool plain,
                     LoadRoad road = LoadRoad::Block);

}  // namespace kv::matrix_detail
