// Every grid typed through a cell editor, with the real keyboard and
// pointer: the six matrix windows' grids A to D, the equation system and the
// annuity loan's extra-payment grid. Tab and Shift+Tab go from cell to cell
// and never type into another field; the digits typed after the editor
// arrives replace the text it shows selected, or go after the caret where
// it stayed; a grid with the keys stands on a cell that takes a value (after
// a build, a load, a run, End, a click on a heading); a cell that still
// shows its caption is never stored as a value. After each case the fields
// the user did not type in hold what they held.
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "finance/loan_form27.h"
#include "matrix/lgs_window.h"
#include "matrix/matrix_file.h"
#include "matrix/matrix_window.h"
#include "platform/testing/headless.h"
#include "matrix_deck.h"
#include "real_program.h"
#include "support/test_files.h"
#include "user_input.h"

namespace kv::test {
namespace {

enum class Kind { Matrix, Equations, Loan };

// What the user does, in order.
enum class Act {
  Keys,           // typed: "~" Return, "<" Backspace, "|" End, "^" Shift+Tab, "\t" Tab
  Key,            // one key as xdotool names it ("End", "F10")
  ClickCell,      // a click on a cell of a grid (input, row, column)
  BareClick,      // a click on a free part of the window
  Load,           // matrix `input` loaded from a file of rows x cols entries "1", "2", ...
  Run,            // a click on the run button
  ResultClose,    // the result window closed by its close box
  Press,          // a menu item or button, by its control name
  Mark,           // the fields as they stand now are what they hold at the end
  Wheel,          // the wheel turned down over the grid of `input`, its first row out of sight
  ClickEditor,    // a click in the middle of the open cell editor of grid `input`
  DoubleClickCell,  // a double click on a cell (input, row, column)
};
struct Step {
  Act act;
  std::string keys = "";
  int input = 0;
  Long row = 0, col = 0;
};
struct Cell {
  int input;
  Long row, col;
  const char* text;  // nullptr: the caption it had when the grid was built
};
struct Case {
  std::string name;
  const char* window;
  std::vector<const char*> sizes;  // each typed with Return first
  std::vector<Step> steps;
  std::vector<Cell> cells;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

Kind KindOf(const std::string& window) {
  if (window == "frmLGS") return Kind::Equations;
  if (window == "Form27") return Kind::Loan;
  return Kind::Matrix;
}

class GridEditorKeys : public ::testing::TestWithParam<Case> {
 protected:
  GridEditorKeys() {
    dialog_ = new FakeCommonDialog;
    p.program().services().commonDialog.reset(dialog_);
  }
  bool Until(const std::function<bool()>& condition) {
    return WaitUntil([&] {
      p.presenter().flush();
      return condition();
    });
  }
  // The window as its menus open it, in front and with the keyboard.
  Form& Open(const Case& c) {
    const Kind kind = KindOf(c.window);
    if (kind == Kind::Equations) {
      p.press(p.main(), "cmdLGL");
    } else if (kind == Kind::Loan) {
      p.press(p.main(), "cmdZins");
      p.press(p.windows().form("FormZR"), "CmdTilgungsD");
    } else {
      p.press(p.main(), "cmdMatrizen");
      p.press(p.windows().form("formMatrixDeck"), DeckButton(c.window));
    }
    Form& w = p.windows().form(c.window);
    m = dynamic_cast<MatrixWindow*>(&w);
    lgs = dynamic_cast<frmLGS*>(&w);
    loan = dynamic_cast<Form27*>(&w);
    QWidget* shown = p.framed(w);
    EXPECT_NE(shown, nullptr);
    if (shown && !HasKeyboard(*shown)) {
      w.SetFocus();
      EXPECT_TRUE(HasKeyboard(*shown));
    }
    return w;
  }
  std::vector<TextBox*> SizeFields() {
    if (m) return m->sizeFields;
    if (lgs) return {&lgs->Text1};
    return {&loan->Text3, &loan->Text4, &loan->Text5, &loan->Text6};
  }
  // Every field of the window beside its grids, by name.
  std::map<std::string, std::string> Fields() {
    std::map<std::string, std::string> out;
    for (const TextBox* f : SizeFields()) out[f->Name()] = f->Text();
    if (m)
      for (const RichTextBox* f : m->factorFields) out[f->Name()] = f->Text();
    if (lgs) out[lgs->rTextf.Name()] = lgs->rTextf.Text();
    if (loan) out[loan->Text1.Name()] = loan->Text1.Text();
    return out;
  }
  FlexGrid& Grid(int input) {
    if (m) return *m->grids[static_cast<std::size_t>(input)];
    return lgs ? lgs->Grid1 : loan->Grid1;
  }
  TextBox& Editor(int input) {
    if (m) return *m->editors[static_cast<std::size_t>(input)];
    return lgs ? lgs->Text2 : loan->Text2;
  }
  Control& RunButton() {
    if (m) return m->Command1;
    return lgs ? static_cast<Control&>(lgs->cmdRun) : loan->cmdRun;
  }
  std::string Focused(Form& w) {
    const Control* c = w.ActiveControl();
    return c ? c->Name() : "no control";
  }
  // A matrix file of rows x cols entries 1, 2, ... in the Documents folder.
  std::string MatrixFile(Long rows, Long cols) {
    std::vector<std::string> entries;
    for (Long k = 1; k <= rows * cols; ++k) entries.push_back(std::to_string(k));
    std::string text;
    for (const std::string& line : MatrixFileLines("h", "s", "t", rows, cols, entries)) text += line + "\r\n";
    const std::string path = std::string(std::getenv("HOME")) + "/Documents/loaded.txt";
    WriteFileBytes(path, text);
    return path;
  }

  RealProgram p;
  Answerer answer;
  FakeCommonDialog* dialog_ = nullptr;
  MatrixWindow* m = nullptr;
  frmLGS* lgs = nullptr;
  Form27* loan = nullptr;
};

TEST_P(GridEditorKeys, KeysGoWhereTheUserGoesOn) {
  const Case& c = GetParam();
  Form& w = Open(c);
  const std::vector<TextBox*> fields = SizeFields();
  for (std::size_t i = 0; i < c.sizes.size(); ++i) {
    ASSERT_TRUE(ClickOn(p, *fields[i]));
    ASSERT_TRUE(Until([&] { return fields[i]->hasFocus(); })) << "the keys are on " << Focused(w);
    ASSERT_TRUE(Type(c.sizes[i]));
    ASSERT_TRUE(Holds(p, *fields[i], c.sizes[i]));
    ASSERT_TRUE(Key("Return"));
  }
  if (!loan) {
    ASSERT_TRUE(Until([&] { return Editor(0).Visible() && Editor(0).hasFocus(); })) << "on " << Focused(w);
  }
  // The captions of the cells the case names, as the build left them.
  std::vector<std::string> captions;
  for (const Cell& cell : c.cells) captions.emplace_back(Grid(cell.input).TextMatrix(cell.row, cell.col));
  std::map<std::string, std::string> fieldsBefore = Fields();

  for (const Step& s : c.steps) {
    switch (s.act) {
      case Act::Keys:
        ASSERT_TRUE(TypeKeys(s.keys));
        break;
      case Act::Key:
        ASSERT_TRUE(Key(s.keys.c_str()));
        break;
      case Act::ClickCell: {
        FlexGrid& g = Grid(s.input);
        ASSERT_TRUE(Until([&] { return p.presenter().widgetOf(g) && p.presenter().widgetOf(g)->isVisible(); }));
        ASSERT_TRUE(ClickCell(p, g, s.row, s.col));
        ASSERT_TRUE(Until([&] { return g.hasFocus() || Editor(s.input).hasFocus(); })) << "on " << Focused(w);
        break;
      }
      case Act::BareClick:
        ASSERT_TRUE(ClickBackground(p, w));
        ASSERT_TRUE(Until([&] { return loan || !Editor(m ? m->pEditing : 0).Visible(); })) << "the editor stayed";
        break;
      case Act::Load:
        ASSERT_NE(m, nullptr);
        dialog_->ChooseFile(MatrixFile(s.row, s.col));
        p.press(*m->loadMenus[static_cast<std::size_t>(s.input)]);
        ASSERT_TRUE(Until([&] { return Grid(s.input).TextMatrix(1, 1) == "1"; })) << "not loaded";
        break;
      case Act::Run:
        ASSERT_TRUE(ClickOn(p, RunButton()));
        // The loan's plan says its sums in its summary line.
        if (loan) {
          ASSERT_TRUE(Until([&] { return !loan->Text1.Text().empty(); })) << "no plan";
        }
        break;
      case Act::ResultClose: {
        const std::string name = m ? m->design().resultWindow : "frmLGSResultMatrix";
        ASSERT_TRUE(Until([&] { return p.windows().loadedForm(name) && p.windows().form(name).Visible(); }));
        Form& result = p.windows().form(name);
        QWidget* shown = p.framed(result);
        ASSERT_NE(shown, nullptr) << "no result window";
        ASSERT_TRUE(Tool("wmctrl", {"-i", "-c", WindowId(*shown)}));
        // Closed, the window is unloaded and goes: asked for by its name.
        ASSERT_TRUE(Until([&] {
          const Form* r = p.windows().loadedForm(name);
          return !r || !r->Visible();
        }));
        ASSERT_TRUE(HasKeyboard(*p.framed(w)));
        break;
      }
      case Act::Press:
        p.press(w.namedControl(s.keys));
        break;
      case Act::Mark:
        fieldsBefore = Fields();
        break;
      case Act::DoubleClickCell: {
        FlexGrid& g = Grid(s.input);
        ASSERT_TRUE(Until([&] { return p.presenter().widgetOf(g) && p.presenter().widgetOf(g)->isVisible(); }));
        TextBox& e = Editor(s.input);
        // A double click parted into a single click opened the editor on
        // the cell with its text selected: Return takes it back where the
        // double click began, as the case's own Return did.
        auto putBack = [&] { return TypeKeys("~") && Until([&] { return !e.hasFocus(); }); };
        ASSERT_TRUE(ClickCell(p, g, s.row, s.col, 2, putBack));
        ASSERT_TRUE(Until([&] { return e.Visible() && e.hasFocus(); })) << "on " << Focused(w);
        break;
      }
      case Act::ClickEditor: {
        TextBox& e = Editor(s.input);
        ASSERT_TRUE(e.Visible()) << "no editor open";
        ASSERT_TRUE(ClickOn(p, e));
        ASSERT_TRUE(Until([&] { return e.hasFocus(); })) << "on " << Focused(w);
        break;
      }
      case Act::Wheel: {
        FlexGrid& g = Grid(s.input);
        QWidget* gw = p.presenter().widgetOf(g);
        ASSERT_TRUE(gw && WheelDown(*gw, 12));
        ASSERT_TRUE(Until([&] { return g.TopRow() > 10; })) << "the grid scrolled to row " << g.TopRow();
        break;
      }
    }
  }
  // The last keys may still be on their way on a loaded machine.
  auto expected = [&](std::size_t i) { return c.cells[i].text ? std::string(c.cells[i].text) : captions[i]; };
  WaitUntil([&] {
    p.presenter().flush();
    for (std::size_t i = 0; i < c.cells.size(); ++i)
      if (Grid(c.cells[i].input).TextMatrix(c.cells[i].row, c.cells[i].col) != expected(i)) return false;
    return true;
  }, 5000);
  QTest::qWait(300);
  p.presenter().flush();
  for (std::size_t i = 0; i < c.cells.size(); ++i) {
    const Cell& cell = c.cells[i];
    EXPECT_EQ(Grid(cell.input).TextMatrix(cell.row, cell.col), cell.text ? cell.text : captions[i])
        << "cell " << cell.input << "(" << cell.row << ", " << cell.col << ")";
  }
  EXPECT_EQ(Fields(), fieldsBefore);
  EXPECT_EQ(answer.unexpected(), "");
  if (const char* dir = std::getenv("KV_SHOT_DIR"); dir && p.framed(w))
    Tool("import", {"-window", WindowId(*p.framed(w)),
                    QString::fromStdString(std::string(dir) + "/grid-editor-keys-" + c.name + ".png")});
}

// A grid of each window, its sizes 2 each.
struct GridOf {
  const char* name;
  const char* window;
  int sizes;   // size fields
  int input;   // the grid
};
const GridOf kGrids[] = {
    {"InversionA", "FormMatrixInv", 1, 0},        {"TranspositionA", "frmMtransposition", 2, 0},
    {"FourMatricesA", "FormMatrixKM4", 5, 0},     {"FourMatricesB", "FormMatrixKM4", 5, 1},
    {"FourMatricesC", "FormMatrixKM4", 5, 2},     {"FourMatricesD", "FormMatrixKM4", 5, 3},
    {"ThreeMatricesA", "FormMatrixKM3", 4, 0},    {"ThreeMatricesB", "FormMatrixKM3", 4, 1},
    {"ThreeMatricesC", "FormMatrixKM3", 4, 2},    {"TwoMatricesA", "FormMatrixKM2", 3, 0},
    {"TwoMatricesB", "FormMatrixKM2", 3, 1},      {"SumDifferenceA", "FormMatrixABPM", 2, 0},
    {"SumDifferenceB", "FormMatrixABPM", 2, 1},   {"EquationSystem", "frmLGS", 1, 0},
};

// In every grid: "5" on its first cell, Shift+Tab (back to the matrix
// before, and Tab on again to this one), "12" and Return. The editor that
// arrives shows "5" selected and the digits replace it; on the first cell
// of the first grid Shift+Tab leaves the editor where it is, the caret after
// the 5. Then Tab, "7", Shift+Tab: the next cell holds 7 and the editor is
// back on the first cell.
std::vector<Case> EveryGrid() {
  std::vector<Case> out;
  for (const GridOf& g : kGrids) {
    Case c{g.name, g.window, std::vector<const char*>(static_cast<std::size_t>(g.sizes), "2"), {}, {}};
    std::string keys;
    for (int before = 0; before < g.input; ++before) keys += "1~1~1~1~";
    keys += g.input == 0 ? "5^12" : "5^\t12";
    // The cell after (1, 1): (1, 2), in the equation system a(1, 2) too.
    keys += "\t7^";
    c.steps.push_back({Act::Keys, keys});
    c.cells = {{g.input, 1, 1, g.input == 0 ? "512" : "12"}, {g.input, 1, 2, "7"}};
    out.push_back(c);
  }
  // The annuity loan: a debt of 100000 at 5 % and 2 % redemption, run; the
  // extra-payment panel from its menu by F10 and its access letter, a click
  // on the first year; 3 Tab 5000 (the reported road typed 5000 into the
  // debt), Shift+Tab to the year, 12, Tab, Return.
  Case loan{"AnnuityLoanExtraPayments", "Form27", {"100000", "5", "2"}, {}, {}};
  loan.steps = {{Act::Run},          {Act::Mark}, {Act::Key, "F10"}, {Act::Key, "t"}, {Act::ClickCell, "", 0, 1, 1},
                {Act::Keys, "3\t5000^12\t~"}};
  loan.cells = {{0, 1, 1, "12"}, {0, 1, 2, "5000"}, {0, 2, 1, ""}};
  out.push_back(loan);
  // Its first cell: Shift+Tab leaves the editor there, the caret after 5.
  Case first{"AnnuityLoanFirstCell", "Form27", {"100000", "5", "2"}, {}, {}};
  first.steps = {{Act::Press, "mnuSondertilgung"}, {Act::ClickCell, "", 0, 1, 1}, {Act::Keys, "5^12\t"}};
  first.cells = {{0, 1, 1, "512"}, {0, 1, 2, ""}};
  out.push_back(first);
  return out;
}

// The roads that left a grid with the keys on a heading or beside the cells.
std::vector<Case> Roads() {
  return {
      // Matrix A of a 1 x 2 file: the keys go to B, which stands on its
      // first cell; Tab goes on in B (it typed into B's factor).
      {"FourMatricesLoadATab", "FormMatrixKM4", {"1", "2", "1", "1", "1"},
       {{Act::Load, "", 0, 1, 2}, {Act::Keys, "\t9~"}},
       {{0, 1, 2, "2"}, {1, 1, 1, nullptr}, {1, 2, 1, "9"}}},
      // Shift+Tab from B goes back to A's last cell (it typed into A's factor).
      {"ThreeMatricesLoadAShiftTab", "FormMatrixKM3", {"1", "2", "1", "1"},
       {{Act::Load, "", 0, 1, 2}, {Act::Keys, "^7~"}},
       {{0, 1, 1, "1"}, {0, 1, 2, "7"}, {1, 1, 1, ""}}},
      // After a build every grid stands on its first cell: a click on B's
      // heading and a key go there.
      {"FourMatricesHeadingOfB", "FormMatrixKM4", {"2", "2", "2", "2", "2"},
       {{Act::ClickCell, "", 1, 0, 1}, {Act::Keys, "9"}},
       {{1, 1, 1, "9"}, {1, 0, 1, " 1"}}},
      // Shift+Tab on the first cell, then a click on a heading: the grid
      // keeps the cell the user left, and 7 goes after 14 (it went before).
      {"TwoMatricesHeading", "FormMatrixKM2", {"1", "2", "1"},
       {{Act::Keys, "14^"}, {Act::ClickCell, "", 0, 0, 2}, {Act::Keys, "7"}},
       {{0, 1, 1, "147"}, {0, 1, 2, nullptr}}},
      {"EquationSystemHeading", "frmLGS", {"2"},
       {{Act::Keys, "16^"}, {Act::ClickCell, "", 0, 0, 1}, {Act::Keys, "7"}},
       {{0, 1, 1, "167"}, {0, 0, 1, "x 1"}}},
      // End on the grid goes to the right-hand side, not the row number.
      {"EquationSystemEnd", "frmLGS", {"2"},
       {{Act::Keys, "1~1~3~1~2~3~"}, {Act::ClickCell, "", 0, 2, 1}, {Act::BareClick}, {Act::Key, "End"},
        {Act::Keys, "7"}},
       {{0, 2, 1, "1"}, {0, 2, 4, "37"}}},
      // The extra-payment grid scrolled away under the year being typed: the
      // keys stay with the grid and bring the cell back in sight.
      {"AnnuityLoanScrolled", "Form27", {"100000", "5", "2"},
       {{Act::Press, "mnuSondertilgung"}, {Act::ClickCell, "", 0, 1, 1}, {Act::Keys, "3"}, {Act::Wheel},
        {Act::Keys, "9~"}},
       {{0, 1, 1, "39"}, {0, 1, 2, ""}}},
      // A cell gone back to, Run! and its result closed: 12 goes on there.
      {"EquationSystemRun", "frmLGS", {"2"},
       {{Act::Keys, "1~1~3~1~2~3~"}, {Act::ClickCell, "", 0, 2, 1}, {Act::Run}, {Act::ResultClose},
        {Act::Keys, "12"}},
       {{0, 2, 1, "112"}, {0, 2, 4, "3"}}},
  };
}

// A cell clicked while it shows its caption, then Return: the caption stays
// (the reported inversion stored "a 1. 3"); a digit typed over it replaces it.
std::vector<Case> Captions() {
  std::vector<Case> out;
  for (const GridOf& g : kGrids) {
    if (g.input != 0) continue;
    Case c{g.name, g.window, std::vector<const char*>(static_cast<std::size_t>(g.sizes), "3"), {}, {}};
    c.steps = {{Act::ClickCell, "", 0, 1, 3}, {Act::Keys, "~"}, {Act::ClickCell, "", 0, 2, 2}, {Act::Keys, "5~"}};
    c.cells = {{0, 1, 3, nullptr}, {0, 2, 2, "5"}};
    out.push_back(c);
  }
  return out;
}

// A click on the cell that is current, 17 typed there: with the editor
// away (a click on the window's background took it, or Return on the last
// cell), the editor arrives with the text selected and 5 replaces it, as
// on any other cell, also under a double click; a click inside the open
// editor puts the caret between the digits, where 5 goes.
std::vector<Case> CurrentCell() {
  std::vector<Case> out;
  for (const GridOf& g : kGrids) {
    if (g.input != 0) continue;
    const std::vector<const char*> sizes(static_cast<std::size_t>(g.sizes), "2");
    Case away{std::string(g.name) + "EditorAway", g.window, sizes, {}, {}};
    away.steps = {{Act::Keys, "17"}, {Act::BareClick}, {Act::ClickCell, "", 0, 1, 1}, {Act::Keys, "5~"}};
    away.cells = {{0, 1, 1, "5"}};
    out.push_back(away);
    Case open{std::string(g.name) + "EditorOpen", g.window, sizes, {}, {}};
    open.steps = {{Act::Keys, "17"}, {Act::ClickEditor}, {Act::Keys, "5~"}};
    open.cells = {{0, 1, 1, "157"}};
    out.push_back(open);
    // A double click on the last cell after its Return (the editor gone to
    // the run): its second press, or the press after a first click that
    // made a double click with the click before, falls on the editor its
    // first click laid there. -17: a double click in it selects the 17.
    const Long last = std::string(g.window) == "frmLGS" ? 3 : 1;
    Case twice{std::string(g.name) + "DoubleClickAfterReturn", g.window,
               std::vector<const char*>(static_cast<std::size_t>(g.sizes), "1"), {}, {}};
    twice.steps = {{Act::ClickCell, "", 0, 1, last}, {Act::Keys, "-17~"}, {Act::DoubleClickCell, "", 0, 1, last},
                   {Act::Keys, "5~"}};
    twice.cells = {{0, 1, last, "5"}};
    out.push_back(twice);
  }
  return out;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(EveryGrid, GridEditorKeys, ::testing::ValuesIn(EveryGrid()), CaseName);
INSTANTIATE_TEST_SUITE_P(Roads, GridEditorKeys, ::testing::ValuesIn(Roads()), CaseName);
INSTANTIATE_TEST_SUITE_P(Captions, GridEditorKeys, ::testing::ValuesIn(Captions()), CaseName);
INSTANTIATE_TEST_SUITE_P(CurrentCell, GridEditorKeys, ::testing::ValuesIn(CurrentCell()), CaseName);

}  // namespace
}  // namespace kv::test
