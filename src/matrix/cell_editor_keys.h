// Keys on an input grid and its cell editor, the one rule of the matrix
// windows and the equation system. Typed on a grid whose editor is hidden
// (after a click on the bare window, a list's Close or a result window's,
// a scroll), a key goes on in the grid: the editor comes back on the current
// cell. Tab and Shift+Tab go from cell to cell, never to a field whose keys
// would rebuild the grids or change a factor. The editor stands only over
// its cell, in sight.
#pragma once

#include <functional>

#include "platform/model/flex_grid.h"
#include "platform/model/text_box.h"
#include "platform/runtime/vb.h"

namespace kv {

// `open` lays the editor over the current cell as a click does. A character
// or Backspace then goes in after the cell's text as if typed there; a
// caption or placeholder, which holds a comma, gives way to the character.
// A paste (Ctrl+V) opens the editor so, the caret after the text, for the
// clipboard's text to go in there. Return only brings the editor back:
// Return on a cell still holding its caption would refuse the comma. Other
// control keys do nothing.
void GridKeyOpensEditor(Integer& keyAscii, TextBox& editor, const std::function<void()>& open);

// Tab (+1) and Shift+Tab (-1) in a cell editor or on its grid: `go` takes
// the user on to the next or back to the previous cell as Return takes him
// on, and the key goes no further. Other keys are left alone.
void CellTabKey(Integer& keyCode, Integer shift, const std::function<void(int step)>& go);

// Lays the editor over the grid's current cell, scrolled into sight first.
void LayEditorOverCell(FlexGrid& grid, TextBox& editor);

// The user scrolled the grid under its editor: the editor goes with its
// cell while the cell shows whole and is put away when it does not; a key
// on the grid brings it back, the cell scrolled into sight.
void EditorFollowsScroll(const FlexGrid& grid, TextBox& editor);

}  // namespace kv
