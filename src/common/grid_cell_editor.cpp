#include "common/grid_cell_editor.h"

#include "common/skip_on_error.h"

namespace kv {

namespace {

constexpr Integer kReturn = 13;
constexpr Integer kBackspace = 8;
constexpr Integer kPaste = 22;  // Ctrl+V

// Tab gives +1, Shift+Tab -1; 0 for any other key (Ctrl+Tab and Alt+Tab
// belong to the window manager and the desktop).
int TabStep(Integer keyCode, Integer shift) {
  if (keyCode != vbKeyTab || (shift & (vbCtrlMask | vbAltMask)) != 0) return 0;
  return (shift & vbShiftMask) != 0 ? -1 : 1;
}

}  // namespace

GridCellEditor::GridCellEditor(FlexGrid& grid, TextBox& editor, CellEditorDesign design)
    : grid_(grid), editor_(editor), d_(std::move(design)) {
  grid_.setTabToKeyDown(true);
  editor_.setTabToKeyDown(true);
  if (d_.inputCell) grid_.setUserCells(d_.inputCell);
  grid_.Click = [this] {
    if (!grid_.clickOffCells()) d_.open();
  };
  grid_.KeyPress = [this](Integer& k) { GridKeyPress(k); };
  grid_.KeyDown = [this](Integer& k, Integer s) { GridKeyDown(k, s); };
  grid_.Scroll = [this] { SkipOnError([&] { GridScrolled(); }); };
  editor_.KeyDown = [this](Integer& k, Integer s) { EditorKeyDown(k, s); };
}

bool GridCellEditor::OnInputCell() const { return Ready() && grid_.userCell(grid_.Row(), grid_.Col()); }

bool GridCellEditor::IsCaption(Long row, Long col, const std::string& text) const {
  return d_.caption && !text.empty() && text == d_.caption(row, col);
}

void GridCellEditor::Refuse() const {
  if (d_.refuse) d_.refuse();
}

void GridCellEditor::Commit(int step) {
  if (OnInputCell() && IsCaption(grid_.Row(), grid_.Col(), editor_.Text())) {
    d_.goOn(step);
    return;
  }
  d_.commit(step);
}

void GridCellEditor::ShowCellText() {
  const Long row = grid_.Row(), col = grid_.Col();
  const std::string text(grid_.Text());
  const bool stays = editor_.Visible() && row == shownRow_ && col == shownCol_ && editor_.Text() == text;
  shownRow_ = row;
  shownCol_ = col;
  if (stays) return;
  editor_.setText(text);
  editor_.setSelStart(0);
  editor_.setSelLength(static_cast<long>(editor_.Text().size()));
}

void GridCellEditor::LayEditor(Single share) {
  grid_.showCurrentCell();
  editor_.Move(grid_.Left() + grid_.CellLeft(), grid_.Top() + grid_.CellTop(), grid_.CellWidth() * share,
               grid_.CellHeight() * share);
}

void GridCellEditor::Walk(const std::function<void()>& walk) {
  const Long row = grid_.Row(), col = grid_.Col();
  auto back = [&] {
    if (grid_.userCell(row, col)) {
      grid_.setRow(row);
      grid_.setCol(col);
    } else {
      StartAtFirstCell();
    }
  };
  try {
    walk();
  } catch (...) {
    SkipOnError(back);
    throw;
  }
  back();
}

void GridCellEditor::StartAtFirstCell() {
  Long row = grid_.FixedRows(), col = grid_.FixedCols();
  for (; row < grid_.Rows(); ++row)
    for (col = grid_.FixedCols(); col < grid_.Cols(); ++col)
      if (grid_.userCell(row, col)) {
        grid_.setRow(row);
        grid_.setCol(col);
        return;
      }
}

void GridCellEditor::GridKeyPress(Integer& keyAscii) {
  const Integer key = keyAscii;
  // Escape and the other control keys have nothing to do on a grid.
  if (key >= 0 && key < 32 && key != kReturn && key != kBackspace && key != kPaste) return;
  keyAscii = 0;
  if (!OnInputCell()) {
    Refuse();
    return;
  }
  d_.open();
  // Return only brings the editor back: the cell is confirmed there.
  if (key == kReturn || !editor_.Visible() || !editor_.hasFocus()) return;
  // The key goes after the cell's text, whatever the editor held selected:
  // nothing typed is lost by a key. A caption gives way to it.
  if (key != kBackspace && IsCaption(grid_.Row(), grid_.Col(), editor_.Text())) editor_.setText("");
  editor_.setSelStart(static_cast<long>(editor_.Text().size()));
  if (key == kBackspace) editor_.userKeyDown(kBackspace);
  if (key != kPaste) editor_.userKeyPress(key);
}

void GridCellEditor::GridKeyDown(Integer& keyCode, Integer shift) {
  const int step = TabStep(keyCode, shift);
  if (step == 0 || !Ready()) return;
  keyCode = 0;
  if (!OnInputCell()) {
    Refuse();
    return;
  }
  d_.goOn(step);
}

void GridCellEditor::EditorKeyDown(Integer& keyCode, Integer shift) {
  if (d_.backspaceEmptiesComma && keyCode == kBackspace && editor_.Text().find(',') != std::string::npos)
    editor_.setText("");
  const int step = TabStep(keyCode, shift);
  if (step == 0) return;
  keyCode = 0;
  Commit(step);
}

// The editor goes with its cell while the cell shows whole and is put away
// when it does not; a key on the grid brings it back, the cell in sight.
void GridCellEditor::GridScrolled() {
  if (!editor_.Visible()) return;
  if (!grid_.currentCellInView()) {
    // The keys stay with the grid, not with the field the window would
    // give them to when its focused editor goes.
    if (editor_.hasFocus()) grid_.SetFocus();
    editor_.setVisible(false);
    return;
  }
  const Single w = editor_.Width(), h = editor_.Height();
  editor_.Move(grid_.Left() + grid_.CellLeft(), grid_.Top() + grid_.CellTop(), w, h);
}

}  // namespace kv
