// The keys of a grid typed through a cell editor, on a small window laid
// out as the program's grids are: a field before and after the grid, a
// heading row and column, a separator column that takes nothing, and cells
// showing captions until something is typed into them.
#include "common/grid_cell_editor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/model/flex_grid.h"
#include "platform/model/form.h"
#include "platform/model/text_box.h"
#include "platform/model/window_system.h"
#include "platform/testing/headless.h"

namespace kv {
namespace {

constexpr Long kSeparator = 3;

std::string CaptionOf(Long r, Long c) { return "x" + std::to_string(r) + "," + std::to_string(c); }

// Columns 1, 2 and 4 take values, column 3 is a separator; three rows.
class CellsWindow : public Form {
 public:
  explicit CellsWindow(WindowSystem& ws)
      : Form(ws, "frmCells"),
        before(add<TextBox>("before")),
        grid(add<FlexGrid>("grid")),
        editor(add<TextBox>("editor")),
        after(add<TextBox>("after")) {
    Move(0, 0, 9000, 6000);
    before.Move(100, 100, 2000, 300);
    grid.Move(100, 600, 8000, 2000);
    after.Move(100, 3000, 2000, 300);
    grid.setRows(4);
    grid.setCols(5);
    for (Long r = 1; r < 4; ++r)
      for (Long c = 1; c < 5; ++c) grid.setTextMatrix(r, c, c == kSeparator ? "" : CaptionOf(r, c));
    editor.setVisible(false);
    editor.Change = [this] {
      if (cells->OnInputCell()) grid.setText(editor.Text());
    };
    editor.KeyPress = [this](Integer& k) {
      if (k == 13) cells->Commit(1);
    };
    editor.LostFocus = [this] { editor.setVisible(false); };
    CellEditorDesign d;
    d.ready = [this] { return ready; };
    d.inputCell = [](Long r, Long c) { return r >= 1 && c >= 1 && c != kSeparator; };
    d.caption = [](Long r, Long c) { return CaptionOf(r, c); };
    d.open = [this] {
      cells->ShowCellText();
      cells->LayEditor();
      editor.setVisible(true);
      editor.SetFocus();
    };
    d.commit = [this](int step) { calls.push_back("commit " + std::to_string(step)); };
    d.goOn = [this](int step) { calls.push_back("go on " + std::to_string(step)); };
    d.refuse = [this] { calls.push_back("refused"); };
    d.backspaceEmptiesComma = true;
    cells = std::make_unique<GridCellEditor>(grid, editor, std::move(d));
  }
  TextBox& before;
  FlexGrid& grid;
  TextBox& editor;
  TextBox& after;
  std::unique_ptr<GridCellEditor> cells;
  bool ready = true;
  std::vector<std::string> calls;
};

class GridCellEditorTest : public ::testing::Test {
 protected:
  GridCellEditorTest() {
    ws.registerClass("frmCells", [](WindowSystem& w) { return std::make_unique<CellsWindow>(w); });
    w = &ws.form<CellsWindow>("frmCells");
    w->Show();
  }
  // The user clicks the cell with the mouse.
  void Click(Long row, Long col) { w->grid.userClickCell(row, col); }
  std::string Focused() const {
    const Control* c = w->ActiveControl();
    return c ? c->Name() : "(none)";
  }
  std::pair<Long, Long> Current() const { return {w->grid.Row(), w->grid.Col()}; }
  std::vector<std::string> TakeCalls() { return std::exchange(w->calls, {}); }

  HeadlessServices h = MakeHeadless("/tmp");
  WindowSystem ws{h.services};
  CellsWindow* w = nullptr;
};

// Tab and Shift+Tab stay with the grid wherever the keys are in it: in the
// editor they confirm the cell as Return does, on the grid (its editor put
// away) they go on from the cell as it stands.
TEST_F(GridCellEditorTest, TabAndShiftTabStayInTheGrid) {
  struct Row {
    bool inEditor;
    Integer shift;
    const char* call;
  };
  const Row rows[] = {
      {true, 0, "commit 1"},
      {true, vbShiftMask, "commit -1"},
      {false, 0, "go on 1"},
      {false, vbShiftMask, "go on -1"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.inEditor ? "editor" : "grid") + " shift " + std::to_string(r.shift));
    Click(1, 2);
    w->editor.userType("5");
    if (!r.inEditor) w->grid.SetFocus();
    Control& keys = r.inEditor ? static_cast<Control&>(w->editor) : w->grid;
    ASSERT_TRUE(keys.hasFocus()) << Focused();
    TakeCalls();
    keys.userKey(vbKeyTab, r.shift, vbKeyTab);
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{r.call});
    EXPECT_FALSE(w->before.hasFocus() || w->after.hasFocus()) << Focused();
    EXPECT_EQ(w->grid.TextMatrix(1, 2), "5");
    EXPECT_EQ(w->before.Text() + w->after.Text(), "");
  }
  // A grid with no cells to type in yet is a control like any other: Tab
  // goes on to the next field.
  w->ready = false;
  w->grid.SetFocus();
  w->grid.userKey(vbKeyTab, 0, vbKeyTab);
  EXPECT_TRUE(w->after.hasFocus()) << Focused();
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{});
}

// A key typed on the grid goes into the current cell, after its text; a
// caption gives way to it. On a cell that takes no value every key is said,
// Tab too, and none is lost in a cell; so is a character on a grid with no
// cells yet.
TEST_F(GridCellEditorTest, AKeyOnTheGridGoesIntoTheCurrentCellOrIsSaid) {
  w->grid.setTextMatrix(2, 1, "16");
  struct Row {
    Long row, col;
    bool ready;
    const char* expected;  // the cell's text then; nullptr: said, nothing changed
  };
  const Row rows[] = {
      {2, 1, true, "167"},
      {1, 4, true, "7"},
      {0, 2, true, nullptr},
      {2, kSeparator, true, nullptr},
      {2, 1, false, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.row) + "," + std::to_string(r.col));
    w->ready = r.ready;
    w->grid.setRow(r.row);
    w->grid.setCol(r.col);
    const std::string before(w->grid.Text());
    w->grid.SetFocus();
    TakeCalls();
    w->grid.userKey('7', 0, '7');
    if (r.expected) {
      EXPECT_EQ(w->grid.Text(), r.expected);
      EXPECT_TRUE(w->editor.Visible() && w->editor.hasFocus()) << Focused();
      EXPECT_EQ(TakeCalls(), std::vector<std::string>{});
    } else {
      if (r.ready) w->grid.userKey(vbKeyTab, 0, vbKeyTab);
      EXPECT_EQ(w->grid.Text(), before);
      EXPECT_FALSE(w->editor.Visible());
      EXPECT_EQ(TakeCalls(), std::vector<std::string>(r.ready ? 2 : 1, "refused"));
    }
    w->grid.setText(before);
  }
}

// Return and Tab on a cell that still shows its caption leave the cell
// untouched and go on from it; a typed text goes to the window's checks.
TEST_F(GridCellEditorTest, ACaptionIsNeverAValue) {
  struct Row {
    const char* typed;
    Integer key, shift;
    const char* call;
    const char* cell;
  };
  const Row rows[] = {
      {"", vbKeyReturn, 0, "go on 1", "x2,2"},
      {"", vbKeyTab, 0, "go on 1", "x2,2"},
      {"", vbKeyTab, vbShiftMask, "go on -1", "x2,2"},
      // The caption shows selected: the first key replaces it.
      {"4", vbKeyReturn, 0, "commit 1", "4"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string("typed \"") + r.typed + "\" key " + std::to_string(r.key));
    w->grid.setTextMatrix(2, 2, CaptionOf(2, 2));
    Click(2, 2);
    ASSERT_EQ(w->editor.Text(), CaptionOf(2, 2));
    w->editor.userType(r.typed);
    TakeCalls();
    w->editor.userKey(r.key, r.shift, r.key);
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{r.call});
    EXPECT_EQ(w->grid.TextMatrix(2, 2), r.cell);
  }
}

// The editor arriving over a cell shows its text selected; laid again over
// the cell it stands on it leaves the text and the caret where they were.
// Backspace on a text with a comma empties it.
TEST_F(GridCellEditorTest, TheEditorArrivesWithTheTextSelectedAndStaysWithItsCaret) {
  w->grid.setTextMatrix(1, 1, "16");
  Click(1, 1);
  EXPECT_EQ(w->editor.SelStart(), 0);
  EXPECT_EQ(w->editor.SelLength(), 2);
  w->editor.userKey(vbKeyEnd, 0, 0);
  w->editor.userKey(vbKeyLeft, 0, 0);
  w->cells->ShowCellText();
  EXPECT_EQ(w->editor.SelStart(), 1);
  EXPECT_EQ(w->editor.SelLength(), 0);
  w->editor.userType("2");
  EXPECT_EQ(w->grid.TextMatrix(1, 1), "126");
  // Over another cell with the same text, or back after the editor went
  // away, it arrives anew.
  w->grid.setTextMatrix(1, 2, "126");
  w->grid.setCol(2);
  w->cells->ShowCellText();
  EXPECT_EQ(w->editor.SelLength(), 3);
  w->grid.setText("1,5");
  w->grid.SetFocus();
  w->grid.setCol(1);
  w->cells->ShowCellText();
  EXPECT_EQ(w->editor.SelLength(), 3);

  w->grid.setCol(2);
  Click(1, 2);
  w->editor.userKey(vbKeyEnd, 0, 0);
  w->editor.userKey(vbKeyBack, 0, 8);
  EXPECT_EQ(w->grid.TextMatrix(1, 2), "");
}

// A click on a heading or on the separator leaves the grid on the cell the
// user left, with the editor away; the key typed next goes into that cell.
TEST_F(GridCellEditorTest, AClickOffTheCellsKeepsTheCellTheUserLeft) {
  w->grid.setTextMatrix(2, 1, "16");
  Click(2, 1);
  for (const auto& off : {std::pair<Long, Long>{0, 2}, {2, 0}, {1, kSeparator}}) {
    Click(off.first, off.second);
    EXPECT_EQ(Current(), (std::pair<Long, Long>{2, 1}));
    EXPECT_FALSE(w->editor.Visible());
    EXPECT_TRUE(w->grid.hasFocus()) << Focused();
  }
  w->grid.userKey('7', 0, '7');
  EXPECT_EQ(w->grid.TextMatrix(2, 1), "167");
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{});
}

// The program's own walks over the cells leave the grid on the cell the
// user left; a build starts it on the first cell that takes a value.
TEST_F(GridCellEditorTest, AWalkKeepsTheUsersCellAndABuildStartsOnTheFirstCell) {
  auto walk = [&] {
    for (Long r = 0; r < 4; ++r)
      for (Long c = 0; c < 5; ++c) {
        w->grid.setRow(r);
        w->grid.setCol(c);
      }
  };
  struct Row {
    Long row, col;
    std::pair<Long, Long> after;
  };
  const Row rows[] = {{3, 4, {3, 4}}, {2, 2, {2, 2}}, {0, 0, {1, 1}}, {1, kSeparator, {1, 1}}};
  for (const Row& r : rows) {
    w->grid.setRow(r.row);
    w->grid.setCol(r.col);
    w->cells->Walk(walk);
    EXPECT_EQ(Current(), r.after) << r.row << "," << r.col;
  }
  w->grid.setRow(0);
  w->cells->StartAtFirstCell();
  EXPECT_EQ(Current(), (std::pair<Long, Long>{1, 1}));
}

}  // namespace
}  // namespace kv
