/*
 * Passes a key typed on a grid on to its cell editor, and keeps that editor on the current cell by
 * copying the cell's position and size afresh at each call.
 */
#include "matrix/cell_editor_keys.h"

#include "matrix/matrix_ui_constants.h"

namespace kv {

namespace {

constexpr Integer kPaste = 22;  // Ctrl+V

void LayOver(const FlexGrid& g, TextBox& e) {
  // The cell's offsets count from the grid's corner: Left 100 and CellLeft 40 put the editor at
  // 140.
  e.Move(g.Left() + g.CellLeft(), g.Top() + g.CellTop(), g.CellWidth(), g.CellHeight());
}

}  // namespace

void GridKeyOpensEditor(Integer& keyAscii, TextBox& editor, const std::function<void()>& open) {
  using matrix_ui::kBackspace;
  using matrix_ui::kReturn;
  const Integer key = keyAscii;
  if (key >= 0 && key < 32 && key != kReturn && key != kBackspace && key != kPaste) return;
  // Spent before open() runs, so the grid's key is gone even when no editor comes up; the copy is
  // replayed below.
  keyAscii = 0;
  open();
  if (key == kReturn || !editor.Visible() || !editor.hasFocus()) return;
  if (key != kBackspace && editor.Text().find(',') != std::string::npos) editor.setText("");
  // The key goes after the cell's text, whatever the editor held selected
  // when it went: nothing typed is lost by a key.
  editor.setSelStart(static_cast<long>(editor.Text().size()));
  if (key == kBackspace) editor.userKeyDown(kBackspace);
  if (key != kPaste) editor.userKeyPress(key);
}

void CellTabKey(Integer& keyCode, Integer shift, const std::function<void(int step)>& go) {
  if (keyCode != vbKeyTab || (shift & (vbCtrlMask | vbAltMask)) != 0) return;
  keyCode = 0;
  go((shift & vbShiftMask) != 0 ? -1 : 1);
}

void LayEditorOverCell(FlexGrid& grid, TextBox& editor) {
  // Scrolling can move the cell, so it must precede LayOver's reading of the position.
  grid.showCurrentCell();
  LayOver(grid, editor);
}

void EditorFollowsScroll(const FlexGrid& grid, TextBox& editor) {
  if (!editor.Visible()) return;
  if (grid.currentCellInView()) LayOver(grid, editor);
  else editor.setVisible(false);
}

}  // namespace kv
