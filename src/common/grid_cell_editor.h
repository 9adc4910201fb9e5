// A grid whose cells are typed through a text box laid over the current
// cell, its cell editor: one rule for every such grid of the program.
//
// The grid and its editor keep the keys that move within the grid,
// wherever the grid stands in its window. Tab and Shift+Tab go from cell to
// cell and never on to another field; Return, a character and a paste typed
// on the grid bring the editor back over the current cell with the key; the
// arrows, Home, End and the mouse make only a cell that takes a value
// current: a click on a heading leaves the grid on the cell the user left,
// the editor away, and the keys typed then go into that cell. A key on a
// cell that takes none says why. A caption, the text a
// cell shows until something is typed into it, is never a value. The editor
// arriving over a cell shows its text selected, so that the first key
// replaces it and End or an arrow goes on in it; laid again over its own
// cell it leaves the text and the caret where the user typed. A key typed
// on the grid with the editor away goes in after the cell's text: the user
// saw no selection.
//
// Each window gives its differences as a CellEditorDesign: which cells take
// a value, their captions, its click procedure and how it goes on from a
// cell. The window keeps its editor's change, key-press and lost-focus
// handlers and hands Return in the editor to Commit.
#pragma once

#include <functional>
#include <string>

#include "platform/model/flex_grid.h"
#include "platform/model/text_box.h"
#include "platform/runtime/vb.h"

namespace kv {

struct CellEditorDesign {
  // Whether the grid holds cells to type into yet; nullptr: always. A grid
  // without them passes Tab on to the next field like any other control.
  std::function<bool()> ready;
  // The cells that take a value; nullptr: every cell outside the fixed rows
  // and columns.
  std::function<bool(Long row, Long col)> inputCell;
  // What a cell shows until something is typed into it; nullptr: nothing.
  std::function<std::string(Long row, Long col)> caption;
  // The window's click procedure, run by a click on a cell: lays the editor
  // over the current cell and gives it the keys.
  std::function<void()> open;
  // Return and Tab (+1), Shift+Tab (-1) on a typed cell in the editor: the
  // window checks the text, stores it and goes on to the next or previous
  // cell, or stays with its message.
  std::function<void(int step)> commit;
  // The same keys on a cell left as it stands (the editor away, or showing
  // a caption): the window goes on without a check.
  std::function<void(int step)> goOn;
  // Says why a key on a cell that takes none goes nowhere.
  std::function<void()> refuse;
  // Backspace on a text holding a comma empties it at one stroke, so that
  // one Backspace removes a caption.
  bool backspaceEmptiesComma = false;
};

class GridCellEditor {
 public:
  // Takes the grid's Click, KeyPress, KeyDown and Scroll and the editor's
  // KeyDown.
  GridCellEditor(FlexGrid& grid, TextBox& editor, CellEditorDesign design);
  GridCellEditor(const GridCellEditor&) = delete;
  GridCellEditor& operator=(const GridCellEditor&) = delete;

  FlexGrid& grid() const { return grid_; }
  TextBox& editor() const { return editor_; }

  // Return (+1) in the editor, and Tab (+1) and Shift+Tab (-1) there: a cell
  // that still shows its caption stays untouched (it counts as not entered)
  // and the editor goes on from it; any other text goes to the window's
  // checks.
  void Commit(int step);
  // The editor comes over the current cell: it shows the cell's text
  // selected. Over the cell it stands on already, with its text, it leaves
  // text, caret and selection as the user left them.
  void ShowCellText();
  // Lays the editor over the current cell, scrolled into sight first;
  // `share` of the cell's width and height.
  void LayEditor(Single share = 1);
  // Whether the text is the caption of the cell (row, col).
  bool IsCaption(Long row, Long col, const std::string& text) const;
  // The grid's current cell takes a value.
  bool OnInputCell() const;
  // Runs the program's own walk over the cells (a run colouring them) and
  // puts the current cell back on the cell the user left.
  void Walk(const std::function<void()>& walk);
  // New cells (a build): the first cell that takes a value becomes current.
  void StartAtFirstCell();

 private:
  bool Ready() const { return !d_.ready || d_.ready(); }
  void Refuse() const;
  void GridKeyPress(Integer& keyAscii);
  void GridKeyDown(Integer& keyCode, Integer shift);
  void EditorKeyDown(Integer& keyCode, Integer shift);
  void GridScrolled();

  FlexGrid& grid_;
  TextBox& editor_;
  CellEditorDesign d_;
  // The cell whose text the editor showed last.
  Long shownRow_ = -1, shownCol_ = -1;
};

}  // namespace kv
