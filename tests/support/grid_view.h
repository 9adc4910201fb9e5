// What a flex grid keeps out of view in a direction it shows no scroll bar
// for: nothing could bring it back.
#pragma once

#include <string>

#include "platform/model/flex_grid.h"

namespace kv::test {

// The scroll bars the screen draws (17 pixels), which take room from the cells.
inline void ScreenBars(FlexGrid& g) { g.viewScrollBarThickness(255, 255); }

// "" when every scrollable row and column is in view or behind a bar, else
// what is hidden.
inline std::string HiddenWithoutABar(const FlexGrid& g) {
  std::string out;
  if (!g.showsVerticalBar() && g.TopRow() != g.FixedRows())
    out += "rows before " + std::to_string(g.TopRow()) + " without a vertical bar; ";
  if (!g.showsHorizontalBar() && g.LeftCol() != g.FixedCols())
    out += "columns before " + std::to_string(g.LeftCol()) + " without a horizontal bar; ";
  return out;
}

}  // namespace kv::test
