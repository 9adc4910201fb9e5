// Keys typed on an input grid while its cell editor is hidden (after a click
// on the bare window, a list's Close or a result window's): the user goes on
// typing in the grid, so the editor comes back on the current cell.
#pragma once

#include <functional>

#include "platform/model/text_box.h"
#include "platform/runtime/vb.h"

namespace kv {

// `open` lays the editor over the current cell as a click does. A character
// or Backspace then goes in after the cell's text as if typed there; a
// caption or placeholder, which holds a comma, gives way to the character.
// Return only brings the editor back: Return on a cell still holding its
// caption would refuse the comma. Other control keys do nothing.
void GridKeyOpensEditor(Integer& keyAscii, TextBox& editor, const std::function<void()>& open);

}  // namespace kv
