// The six matrix windows and the equation system: whatever puts the cell
// editor or a list over the grids away (a click on the bare window, a list's
// Close, a result closed, Escape, a message, a scroll), the keys typed next
// go on in the grid the user was typing in, and the cells typed so far stay.
// A key on a grid whose editor is hidden brings the editor back on the
// current cell, in sight. Tab and Shift+Tab go from cell to cell. The field
// that takes the keys when another goes is never one whose Return builds
// the grids anew or runs the calculation, and a size confirmed again keeps
// the cells.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/model/command_button.h"
#include "platform/model/rich_text_box.h"
#include "support/matrix_fixture.h"
#include "support/vb_error.h"

namespace kv {
namespace {

// A window of the table, typed into as a user does: sizes confirmed, the
// cells of the first grid, the editor on a cell.
struct Subject {
  const char* window;
  std::vector<std::string> sizes;
};

const Subject kSubjects[] = {
    {"FormMatrixInv", {"2"}},
    {"frmMtransposition", {"2", "2"}},
    {"FormMatrixKM4", {"2", "2", "2", "2", "2"}},
    {"FormMatrixKM3", {"2", "2", "2", "2"}},
    {"FormMatrixKM2", {"2", "2", "2"}},
    {"FormMatrixABPM", {"2", "2"}},
    {"frmLGS", {"2"}},
};

void PrintTo(const Subject& s, std::ostream* os) { *os << s.window; }

class GridKeys : public ::testing::TestWithParam<Subject>, protected test::MatrixFixture {
 public:
  GridKeys() {
    test::RegisterMatrixWindows(*this);
    Form& f = p.windows().form(GetParam().window);
    m = dynamic_cast<MatrixWindow*>(&f);
    lgs = dynamic_cast<frmLGS*>(&f);
  }

  // Shows the window and confirms the sizes. Again, the grids start anew:
  // sizes of 1 first, as a size its grid has already keeps the cells.
  void Open(const char* size = nullptr) {
    Window().Show();
    for (const char* other : {"1", size})
      for (std::size_t i = 0; i < SizeCount(); ++i) Enter(SizeField(i), other ? other : GetParam().sizes[i]);
    tp.fakes.messageBox->calls.clear();
  }
  TextBox& SizeField(std::size_t i) { return m ? *m->sizeFields[i] : lgs->Text1; }
  std::size_t SizeCount() const { return m ? m->sizeFields.size() : 1; }
  TextBox& Editor() { return m ? *m->editors[static_cast<std::size_t>(m->pEditing)] : lgs->Text2; }
  FlexGrid& Grid() { return m ? *m->grids[static_cast<std::size_t>(m->pEditing)] : lgs->Grid1; }
  Form& Window() { return m ? static_cast<Form&>(*m) : *lgs; }
  // Everything the user typed: the sizes, the factors, the shape of each
  // grid and every cell, by name ("size 0", "factor 1", "grid 1",
  // "grid 1 (2, 1)").
  std::map<std::string, std::string> Typed() {
    std::map<std::string, std::string> out;
    for (std::size_t i = 0; i < SizeCount(); ++i) out["size " + std::to_string(i)] = SizeField(i).Text();
    const std::vector<RichTextBox*> factors = m ? m->factorFields : std::vector<RichTextBox*>{&lgs->rTextf};
    for (std::size_t i = 0; i < factors.size(); ++i) out["factor " + std::to_string(i)] = factors[i]->Text();
    const std::vector<FlexGrid*> grids = m ? m->grids : std::vector<FlexGrid*>{&lgs->Grid1};
    for (std::size_t i = 0; i < grids.size(); ++i) {
      const FlexGrid& g = *grids[i];
      out["grid " + std::to_string(i)] = std::to_string(g.Rows()) + "x" + std::to_string(g.Cols());
      for (Long r = 1; r < g.Rows(); ++r)
        for (Long c = 1; c < g.Cols(); ++c) out[CellName(g, r, c)] = g.TextMatrix(r, c);
    }
    return out;
  }
  std::string CellName(const FlexGrid& g, Long r, Long c) {
    return g.Name() + " (" + std::to_string(r) + ", " + std::to_string(c) + ")";
  }
  void Keys(const std::string& keys) { p.windows().SendKeys(keys); }
  // Tab, or Shift+Tab (back), on the control that has the keys.
  void Tab(bool back = false) {
    Control* c = Window().ActiveControl();
    ASSERT_NE(c, nullptr);
    c->userKey(vbKeyTab, back ? vbShiftMask : 0, vbKeyTab);
  }
  // The editor stands over the current cell of its grid, which shows whole.
  ::testing::AssertionResult EditorOverItsCell() {
    FlexGrid& g = Grid();
    TextBox& e = Editor();
    if (!e.Visible() || !e.hasFocus()) return ::testing::AssertionFailure() << "no editor with the keys: " << Focused();
    if (!g.currentCellInView())
      return ::testing::AssertionFailure() << "cell (" << g.Row() << ", " << g.Col() << ") out of sight";
    if (e.Left() != g.Left() + g.columnLeft(g.Col()) || e.Top() != g.Top() + g.rowTop(g.Row()))
      return ::testing::AssertionFailure() << "the editor at " << e.Left() << ", " << e.Top() << ", its cell at "
                                           << g.Left() + g.columnLeft(g.Col()) << ", " << g.Top() + g.rowTop(g.Row());
    return ::testing::AssertionSuccess();
  }
  // The user clicks the button with the mouse: its press takes the focus.
  static void ClickWithTheMouse(CommandButton& b) {
    b.userMouseDown(vbLeftButton, 0, 5, 5);
    b.userMouseUp(vbLeftButton, 0, 5, 5);
    b.userMouseClick();
  }
  std::string Focused() {
    const Control* c = Window().ActiveControl();
    return c ? c->Name() : "(none)";
  }
  // Run with the mouse, then the result put away as the user does: the
  // transposition's panel by Return on its Close, a result window by its
  // close box.
  void RunAndCloseTheResult() {
    ClickWithTheMouse(m ? m->Command1 : lgs->cmdRun);
    ASSERT_EQ(Messages(), std::vector<std::string>{});
    if (m && !m->design().resultWindow) {
      ASSERT_TRUE(m->frameGridRcmd.hasFocus()) << Focused();
      Keys("~");
      ASSERT_FALSE(m->FrameGridR.Visible());
    } else {
      Form& result = p.windows().form(m ? m->design().resultWindow : "frmLGSResultMatrix");
      ASSERT_TRUE(result.Visible());
      ASSERT_TRUE(result.userClose());
      Window().SetFocus();
    }
  }
  // Each matrix 2 1 / 1 2, which has an inverse; the system 2x + y = 3, x + 2y = 3.
  void TypeEveryCell() {
    if (m)
      for (std::size_t i = 0; i < m->grids.size(); ++i) Keys("2~1~1~2~");
    else
      Keys("2~1~3~1~2~3~");
  }
  std::pair<Long, Long> At(const FlexGrid& g) const { return {g.Row(), g.Col()}; }

  MatrixWindow* m = nullptr;
  frmLGS* lgs = nullptr;
};

// How the editor, or a list over the grid, goes away.
struct Way {
  const char* name;
  bool matrixOnly;
  std::function<void(GridKeys&)> act;
  // Keys the user types first to take back what the way left in the cell.
  const char* mend = "";
};

TEST_P(GridKeys, AfterTheEditorOrAListGoesTheKeysGoOnInTheGridOfTheCurrentCell) {
  const Way ways[] = {
      {"a click on the bare window", false, [](GridKeys& t) { t.Window().userClick(); }},
      {"the list's Close", true,
       [](GridKeys& t) {
         t.m->showListMenus[0]->userClick();
         ClickWithTheMouse(*t.m->listCloseButtons[0]);
       }},
      {"a double click on the list", true,
       [](GridKeys& t) {
         t.m->showListMenus[0]->userClick();
         t.m->lists[0]->SetFocus();
         t.m->lists[0]->userDblClick();
       }},
      {"Escape", false, [](GridKeys& t) { t.Keys("{ESC}"); }},
      // A refused cell: the message goes, the editor stays with the text (its
      // caret at the start, as after any text the check gives back).
      {"a message", false, [](GridKeys& t) { t.Keys("#~"); }, "{END}{BS}"},
  };
  for (const Way& way : ways) {
    if (way.matrixOnly && lgs) continue;
    SCOPED_TRACE(way.name);
    Open();
    // Two cells with Return, a third typed without.
    Keys("4~7~5");
    FlexGrid& grid = Grid();
    const Long row = grid.Row(), col = grid.Col();
    ASSERT_EQ(grid.TextMatrix(row, col), "5");
    std::map<std::string, std::string> expected = Typed();
    expected[CellName(grid, row, col)] = "59";
    way.act(*this);
    // The keys are with the grid or, where it stayed, the editor.
    EXPECT_TRUE(grid.hasFocus() || (Editor().hasFocus() && Editor().Visible())) << Focused();
    Keys(std::string(way.mend) + "9~");
    // The cell took the 9 and the editor went on to the next cell; nothing
    // else changed.
    EXPECT_EQ(grid.TextMatrix(row, col), "59");
    EXPECT_NE(std::make_pair(grid.Row(), grid.Col()), std::make_pair(row, col));
    EXPECT_TRUE(Editor().Visible() && Editor().hasFocus()) << Focused();
    // The caption of the cell the editor went on to gives way, as always.
    std::string& next = expected[CellName(grid, grid.Row(), grid.Col())];
    if (next.find(',') != std::string::npos) next.clear();
    EXPECT_EQ(Typed(), expected);
    if (std::string(way.mend).empty()) {
      EXPECT_EQ(Messages(), std::vector<std::string>{});
    }
  }
}

// A key on a grid whose editor is hidden, on a typed cell and on one that
// still holds its caption.
TEST_P(GridKeys, AKeyOnTheGridBringsTheEditorBackWithTheKey) {
  struct Row {
    const char* keys;
    const char* typed;    // what the typed cell holds then
    const char* caption;  // what a cell with its caption holds then; nullptr: the caption
    bool editorShown;
  };
  const Row rows[] = {
      {"9", "59", "9", true},
      {"{BS}", "", "", true},
      // Return brings the editor back and moves nowhere: a caption would be refused.
      {"~", "5", nullptr, true},
      {"{ESC}", "5", nullptr, false},
  };
  for (const Row& r : rows) {
    for (const bool onCaption : {false, true}) {
      SCOPED_TRACE(std::string("keys ") + r.keys + (onCaption ? ", on a caption" : ""));
      Open();
      Keys("5");
      FlexGrid& grid = Grid();
      const Long row = grid.Row(), col = grid.Col();
      Window().userClick();
      ASSERT_TRUE(grid.hasFocus()) << Focused();
      std::string caption;
      if (onCaption) {
        // The arrow key moves the current cell onto one still holding its caption.
        Keys("{RIGHT}");
        ASSERT_EQ(grid.Row(), row);
        ASSERT_NE(grid.Col(), col);
        caption = grid.Text();
        ASSERT_NE(caption.find(','), std::string::npos) << caption;
      }
      const Long atRow = grid.Row(), atCol = grid.Col();
      Keys(r.keys);
      const std::string expected = !onCaption ? r.typed : r.caption ? r.caption : caption;
      EXPECT_EQ(grid.TextMatrix(atRow, atCol), expected);
      EXPECT_EQ(grid.Row(), atRow);
      EXPECT_EQ(grid.Col(), atCol);
      EXPECT_EQ(Editor().Visible(), r.editorShown);
      EXPECT_TRUE(r.editorShown ? Editor().hasFocus() : grid.hasFocus()) << Focused();
      if (r.editorShown) {
        EXPECT_EQ(Editor().Text(), expected);
      }
      if (onCaption) {
        EXPECT_EQ(grid.TextMatrix(row, col), "5");
      }
      EXPECT_EQ(SizeField(0).Text(), GetParam().sizes[0]);
      EXPECT_EQ(Messages(), std::vector<std::string>{});
    }
  }
}

// Filled in whole and run: closing the result hands the keys to the grid,
// not to the run button, whose Return would run again.
TEST_P(GridKeys, AfterTheResultClosesTheKeysGoToTheGrid) {
  Open();
  TypeEveryCell();
  FlexGrid& grid = Grid();
  RunAndCloseTheResult();
  EXPECT_TRUE(grid.hasFocus()) << Focused();
  std::map<std::string, std::string> expected = Typed();
  const Long row = grid.Row(), col = grid.Col();
  std::string& cell = expected[CellName(grid, row, col)];
  ASSERT_FALSE(cell.empty());
  cell += "9";
  Keys("9");
  EXPECT_TRUE(Editor().hasFocus() && Editor().Visible()) << Focused();
  EXPECT_EQ(Typed(), expected);
  EXPECT_EQ(Messages(), std::vector<std::string>{});
}

// The control that takes the keys when the one holding them goes, in each
// state a window passes through: with nothing typed the first size field;
// once a grid holds a matrix the grid of the current cell, never a size field
// (Return there confirms the size and builds the grids anew), a factor field
// or a button. Return there changes nothing the user typed and runs nothing.
TEST_P(GridKeys, TheHomeIsNeverAFieldWhoseReturnRunsAnAction) {
  Form& f = Window();
  f.Show();
  if (m) {
    EXPECT_EQ(f.focusHome(), std::vector<std::string>{m->sizeFields[0]->Name()});
  }
  std::vector<std::pair<std::string, std::function<void()>>> states = {
      {"sizes confirmed", [&] { Open(); }},
      {"cells typed", [&] { Keys("4~7~5"); }},
  };
  // The rest of A, then the editor on B.
  if (m && m->grids.size() > 1) states.push_back({"the next matrix", [&] { Keys("~3~1~"); }});
  states.push_back({"a run", [&] { ClickWithTheMouse(m ? m->Command1 : lgs->cmdRun); }});
  for (const auto& [state, reach] : states) {
    SCOPED_TRACE(state);
    reach();
    f.SetFocus();
    ASSERT_FALSE(f.focusHome().empty());
    for (const std::string& name : f.focusHome()) {
      Control& home = f.namedControl(name);
      EXPECT_EQ(dynamic_cast<CommandButton*>(&home), nullptr) << name;
      EXPECT_EQ(dynamic_cast<TextBox*>(&home), nullptr) << name;
      EXPECT_NE(dynamic_cast<FlexGrid*>(&home), nullptr) << name;
      if (m) {
        EXPECT_EQ(&home, m->grids[static_cast<std::size_t>(m->pEditing)]) << name;
      }
    }
    tp.fakes.messageBox->calls.clear();
    ASSERT_TRUE(f.FocusHome());
    const std::map<std::string, std::string> typed = Typed();
    const std::size_t listed = m ? static_cast<std::size_t>(m->lists[0]->ListCount()) : 0;
    Keys("~");
    EXPECT_EQ(Typed(), typed);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    if (m) {
      EXPECT_EQ(static_cast<std::size_t>(m->lists[0]->ListCount()), listed);
    }
    f.userClick();
  }
}

// Tab and Shift+Tab, from the cell editor and from the grid whose editor
// is hidden, go to the next and the previous cell as Return goes on; the
// digits and Return typed next go into the cells, and no size, factor or
// grid changes.
TEST_P(GridKeys, TabAndShiftTabGoFromCellToCell) {
  struct Row {
    const char* name;
    bool editorHidden, back;
  };
  const Row rows[] = {
      {"Tab in the editor", false, false},
      {"Shift+Tab in the editor", false, true},
      {"Tab on the grid", true, false},
      {"Shift+Tab on the grid", true, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Open();
    // The first two cells with Return, the third typed without. In typing
    // order the second cell is (1, 2); the fourth (2, 2), or b(1)'s next
    // a(2, 1) in the equation system.
    Keys("4~7~5");
    FlexGrid& grid = Grid();
    const std::pair<Long, Long> second{1, 2}, fourth{2, lgs ? 1 : 2};
    std::map<std::string, std::string> expected = Typed();
    if (r.editorHidden) {
      Window().userClick();
      ASSERT_TRUE(grid.hasFocus()) << Focused();
    }
    Tab(r.back);
    const std::pair<Long, Long> to = r.back ? second : fourth;
    EXPECT_EQ(std::make_pair(grid.Row(), grid.Col()), to);
    EXPECT_TRUE(EditorOverItsCell());
    Keys("{END}9~");
    expected[CellName(grid, to.first, to.second)] = r.back ? "79" : "9";
    // The cell the editor went on to loses its caption, as after any Return.
    if (Editor().Visible()) {
      std::string& next = expected[CellName(Grid(), Grid().Row(), Grid().Col())];
      if (next.find(',') != std::string::npos) next.clear();
    }
    EXPECT_EQ(Typed(), expected);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
  }
}

// Tab at the ends of a matrix: past its last cell as Return goes (the next
// matrix, or the run button), back from the next matrix's first cell to
// this one's last, nowhere before the first cell; a refused text keeps the
// editor where it is, with the message Return gives.
TEST_P(GridKeys, TabAtTheEndsOfAMatrixAndOnARefusedText) {
  const bool several = m && m->grids.size() > 1;
  // The cells of the first matrix before its last, each with Return.
  const std::string before = lgs ? "1~2~3~4~5~" : "1~2~3~";
  const std::pair<Long, Long> last{2, lgs ? 4 : 2};

  Open();
  Keys("4");
  Tab(true);
  EXPECT_EQ(std::make_pair(Grid().Row(), Grid().Col()), std::make_pair(Long{1}, Long{1}));
  EXPECT_EQ(Grid().TextMatrix(1, 1), "4");
  EXPECT_TRUE(EditorOverItsCell());

  Open();
  Keys(before + "6");
  FlexGrid& first = Grid();
  Tab();
  EXPECT_EQ(first.TextMatrix(last.first, last.second), "6");
  if (several) {
    EXPECT_EQ(m->pEditing, 1);
    EXPECT_EQ(std::make_pair(Grid().Row(), Grid().Col()), std::make_pair(Long{1}, Long{1}));
    EXPECT_TRUE(EditorOverItsCell());
    Tab(true);
    EXPECT_EQ(m->pEditing, 0);
    EXPECT_EQ(std::make_pair(Grid().Row(), Grid().Col()), last);
    EXPECT_TRUE(EditorOverItsCell());
    EXPECT_EQ(Editor().Text(), "6");
  } else {
    EXPECT_TRUE((m ? static_cast<Control&>(m->Command1) : lgs->cmdRun).hasFocus()) << Focused();
  }

  Open();
  Keys("#");
  Tab();
  const std::vector<std::string> refused = Messages();
  EXPECT_FALSE(refused.empty());
  EXPECT_EQ(std::make_pair(Grid().Row(), Grid().Col()), std::make_pair(Long{1}, Long{1}));
  EXPECT_TRUE(EditorOverItsCell());
  tp.fakes.messageBox->calls.clear();
  Keys("~");
  EXPECT_EQ(Messages(), refused);
}

// Tab goes on by the size the field holds, typed without Return. A text
// that is no size there moves within the grid as built ("2..5" is not 2,
// "+" is not 0), and a number beyond the range the program holds is no
// fault that ends the program.
TEST_P(GridKeys, TabBesideASizeFieldThatHoldsNoSize) {
  Open();
  Keys("4~");
  Window().userClick();
  Tab();
  const std::pair<Long, Long> built = At(Grid());
  for (const char* size : {"2..5", "+", "1E309", "-1E400"}) {
    SCOPED_TRACE(size);
    Open();
    Keys("4~");
    SizeField(0).setText(size);
    Window().userClick();
    EXPECT_EQ(test::VbErrorOf([&] { Tab(); }), 0);
    if (size[0] == '2' || size[0] == '+') {
      EXPECT_EQ(At(Grid()), built);
    }
    EXPECT_EQ(Messages(), std::vector<std::string>{});
  }
}

// Backspace empties a factor whose value is 1 at once; a factor that only
// begins with a 1 ("1..5", "1x") loses one character as in any field, and
// one beyond the range the program holds is no fault that ends the program.
TEST_P(GridKeys, BackspaceInAFactorThatIsNotOne) {
  if (!m || m->design().factorBackspaceByText) GTEST_SKIP() << "a factor of this window goes by its text";
  for (const char* factor : {"1..5", "1x", "1E309"}) {
    SCOPED_TRACE(factor);
    Open();
    RichTextBox& f = *m->factorFields[0];
    f.SetFocus();
    f.setText(factor);
    EXPECT_EQ(test::VbErrorOf([&] { f.userKey(8, 0, 8); }), 0);
    EXPECT_NE(f.Text(), "");
  }
}

// Return in a size field on the size its grid has already keeps every cell
// typed; the editor goes back to the first cell.
TEST_P(GridKeys, ASizeConfirmedAgainKeepsEveryTypedCell) {
  Open();
  Keys("4~7~5");
  const std::map<std::string, std::string> expected = Typed();
  for (std::size_t i = 0; i < SizeCount(); ++i) Enter(SizeField(i), GetParam().sizes[i]);
  EXPECT_EQ(Typed(), expected);
  EXPECT_EQ(std::make_pair(Grid().Row(), Grid().Col()), std::make_pair(Long{1}, Long{1}));
  EXPECT_TRUE(EditorOverItsCell());
  EXPECT_EQ(Editor().Text(), "4");
  EXPECT_EQ(Messages(), std::vector<std::string>{});
}

// A grid scrolled away from its current cell: the editor is not left over
// another cell, and a key typed then brings the cell back in sight and goes
// into it there. A scroll that keeps the cell in sight takes the editor along.
TEST_P(GridKeys, AKeyOnAScrolledGridTypesIntoItsCellInSight) {
  auto bigGrids = [&] {
    Open("30");
    ASSERT_EQ(Grid().Rows(), 31);
  };
  for (const bool editorShown : {false, true}) {
    SCOPED_TRACE(editorShown ? "the editor shown" : "the editor put away by a click");
    bigGrids();
    Keys("1");
    FlexGrid& grid = Grid();
    if (!editorShown) Window().userClick();
    grid.userScroll(25, 20);
    ASSERT_EQ(grid.TopRow(), 25);
    EXPECT_FALSE(Editor().Visible());
    EXPECT_TRUE(grid.hasFocus()) << Focused();
    Keys("9");
    EXPECT_EQ(grid.TextMatrix(1, 1), "19");
    EXPECT_EQ(std::make_pair(grid.Row(), grid.Col()), std::make_pair(Long{1}, Long{1}));
    EXPECT_TRUE(EditorOverItsCell());
    EXPECT_EQ(grid.TopRow(), 1);
    EXPECT_EQ(grid.LeftCol(), 1);
  }
  {
    SCOPED_TRACE("a scroll with the cell in sight");
    bigGrids();
    Keys("1~2~");
    FlexGrid& grid = Grid();
    ASSERT_EQ(grid.Col(), 3);
    grid.userScroll(1, 2);
    EXPECT_TRUE(EditorOverItsCell());
    EXPECT_EQ(grid.LeftCol(), 2);
  }
  // The window narrowed under an editor on the seventh column: the editor
  // stays over its cell, brought into sight.
  SCOPED_TRACE("the window narrowed");
  bigGrids();
  Keys("1~2~3~4~5~6~");
  ASSERT_EQ(Grid().Col(), 7);
  Window().Move(Window().Left(), Window().Top(), 6000, Window().Height());
  EXPECT_TRUE(EditorOverItsCell());
  EXPECT_EQ(Messages(), std::vector<std::string>{});
}

// A cell gone back to and the run: the keys typed after the result is put
// away go on in the cell the user left, whatever cells the run went through.
TEST_P(GridKeys, AfterARunTheKeysGoOnInTheCellTheUserLeft) {
  Open();
  TypeEveryCell();
  FlexGrid& first = m ? *m->grids[0] : lgs->Grid1;
  first.userClickCell(1, 1);
  ASSERT_TRUE(Editor().hasFocus()) << Focused();
  RunAndCloseTheResult();
  EXPECT_TRUE(first.hasFocus()) << Focused();
  EXPECT_EQ(At(first), std::make_pair(Long{1}, Long{1}));
  Keys("9");
  EXPECT_EQ(first.TextMatrix(1, 1), "29");
  EXPECT_EQ(Messages(), std::vector<std::string>{});
}

// A key on a grid that holds no matrix yet says so: the sum window's grid B
// in words of its own, every other grid with the common message.
TEST_P(GridKeys, AKeyOnAGridWithoutAMatrixSaysSo) {
  Window().Show();
  // The equation system shows its grid at the first key in its size field.
  if (lgs) lgs->Text1.userType("2");
  const std::vector<FlexGrid*> grids = m ? m->grids : std::vector<FlexGrid*>{&lgs->Grid1};
  for (std::size_t i = 0; i < grids.size(); ++i) {
    FlexGrid& g = *grids[i];
    tp.fakes.messageBox->calls.clear();
    g.userClickCell(0, 0);
    ASSERT_TRUE(g.hasFocus()) << g.Name();
    Keys("5");
    const bool own = std::string(GetParam().window) == "FormMatrixABPM" && i == 1;
    EXPECT_EQ(Messages(), std::vector<std::string>{own ? " Hier ist keine Eingabe m\xF6glich."
                                                       : " This is not a field to entering something!"})
        << g.Name();
  }
}

// A grid stands on a cell that takes a value: every grid after a build, and
// after a click on one of its headings, which keeps the cell the user left
// and opens no editor elsewhere; the key typed then goes in after that
// cell's text. End, Home and the arrows stop on the cells typed into (the
// equation system's row numbers and separator take nothing).
TEST_P(GridKeys, AGridWithTheKeysStandsOnACellTheUserTypesIn) {
  Open();
  const std::vector<FlexGrid*> grids = m ? m->grids : std::vector<FlexGrid*>{&lgs->Grid1};
  for (const FlexGrid* g : grids) EXPECT_EQ(At(*g), std::make_pair(Long{1}, Long{1})) << g->Name();
  Keys("4~16");
  FlexGrid& first = *grids[0];
  first.userClickCell(0, 1);
  EXPECT_EQ(At(first), std::make_pair(Long{1}, Long{2}));
  EXPECT_FALSE(Editor().Visible());
  EXPECT_TRUE(first.hasFocus()) << Focused();
  Keys("7");
  EXPECT_EQ(first.TextMatrix(1, 2), "167");
  for (std::size_t i = 1; i < grids.size(); ++i) {
    grids[i]->userClickCell(0, 1);
    Keys("9");
    EXPECT_EQ(grids[i]->TextMatrix(1, 1), "9") << grids[i]->Name();
  }
  // The last cell of the first row: (1, 2), or b(1) in the equation system.
  const Long last = lgs ? 4 : 2;
  first.SetFocus();
  Keys("{HOME}");
  EXPECT_EQ(At(first), std::make_pair(Long{1}, Long{1}));
  Keys("{END}");
  EXPECT_EQ(At(first), std::make_pair(Long{1}, last));
  Keys("{RIGHT}{DOWN}{DOWN}");
  EXPECT_EQ(At(first), std::make_pair(Long{2}, last));
  Keys("8");
  EXPECT_EQ(first.TextMatrix(2, last), "8");
  EXPECT_EQ(Messages(), std::vector<std::string>{});
}

// Return, Tab or Shift+Tab on a cell that still shows its caption leave the
// caption, which counts as not entered, and go on as from a cell left as it
// stands; the caption shows selected, and a key typed replaces it.
TEST_P(GridKeys, ACaptionIsNeverAValue) {
  struct Row {
    const char* name;
    std::function<void(GridKeys&)> act;
    bool back;
    const char* cell;  // nullptr: its caption
  };
  const Row rows[] = {
      {"Return", [](GridKeys& t) { t.Keys("~"); }, false, nullptr},
      {"Tab", [](GridKeys& t) { t.Tab(); }, false, nullptr},
      {"Shift+Tab", [](GridKeys& t) { t.Tab(true); }, true, nullptr},
      {"a digit and Return", [](GridKeys& t) { t.Keys("5~"); }, false, "5"},
  };
  // (1, 2) still shows its caption; after it comes (2, 1), or b(1) in the
  // equation system, before it (1, 1).
  const std::pair<Long, Long> after = lgs ? std::make_pair(Long{1}, Long{4}) : std::make_pair(Long{2}, Long{1});
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Open();
    FlexGrid& grid = Grid();
    const std::string caption(grid.TextMatrix(1, 2));
    ASSERT_NE(caption.find(','), std::string::npos) << caption;
    grid.userClickCell(1, 2);
    ASSERT_EQ(Editor().Text(), caption);
    EXPECT_EQ(Editor().SelLength(), Len(caption));
    r.act(*this);
    EXPECT_EQ(grid.TextMatrix(1, 2), r.cell ? r.cell : caption);
    EXPECT_EQ(At(grid), r.back ? std::make_pair(Long{1}, Long{1}) : after);
    EXPECT_TRUE(EditorOverItsCell());
    EXPECT_EQ(Messages(), std::vector<std::string>{});
  }
}

// In every grid: the editor arriving over a typed cell shows its text
// selected, so that the digits typed replace it; laid again over its own
// cell, as Shift+Tab on a first cell leaves it, it keeps the caret after
// what the user typed.
TEST_P(GridKeys, DigitsLandWhereTheEditorShowsTheCaret) {
  const std::size_t count = m ? m->grids.size() : 1;
  for (std::size_t i = 0; i < count; ++i) {
    SCOPED_TRACE("grid " + std::to_string(i));
    Open();
    // The matrices before this one filled with Return: the editor on its (1, 1).
    for (std::size_t j = 0; j < i; ++j) Keys("1~1~1~1~");
    FlexGrid& grid = Grid();
    ASSERT_EQ(m ? static_cast<std::size_t>(m->pEditing) : 0, i);
    Keys("5");
    Tab(true);
    // Back on the matrix before, and on again to this one.
    if (i > 0) Tab();
    ASSERT_EQ(&Grid(), &grid);
    Keys("12~");
    EXPECT_EQ(grid.TextMatrix(1, 1), i == 0 ? "512" : "12");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, GridKeys, ::testing::ValuesIn(kSubjects),
                         [](const ::testing::TestParamInfo<Subject>& info) { return std::string(info.param.window); });

}  // namespace
}  // namespace kv
