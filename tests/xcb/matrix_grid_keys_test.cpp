// The six matrix windows and the equation system typed with the real
// keyboard and pointer: whatever puts the cell editor or the list over the
// grids away (a click on the bare window, Return, the list's Close, Escape,
// a message answered, the result window closed, the wheel, a column vector
// loaded), and after Tab, Shift+Tab or a size confirmed again, the keys
// typed next go on in the grid the user was typing in: the typed cells
// stay, the sizes and the factors too, and no grid is built anew. A key or
// a paste on a grid scrolled away from its cell brings the editor back over
// that cell, in sight.
#include <cstdlib>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include <QClipboard>
#include <QScrollBar>
#include <QStyleHints>

#include <gtest/gtest.h>

#include "matrix/lgs_window.h"
#include "matrix/matrix_file.h"
#include "matrix/matrix_window.h"
#include "matrix_deck.h"
#include "menu_bar.h"
#include "platform/services/files.h"
#include "real_program.h"
#include "user_input.h"

namespace kv::test {
namespace {

// What the user does, in order.
enum class Act {
  Keys,           // typed; "~" is Return
  BareClick,      // a click on a free part of the window
  ListClose,      // the result list shown by its menu and put away by its Close
  Escape,         // Escape in the cell editor
  MessageEscape,  // the two messages that come up answered with Escape
  ResultClose,    // the result window closed by its close box
  Key,            // one key as xdotool names it ("Tab", "shift+Tab")
  ClickLastSize,  // a click into the size field whose Return builds the grids
  Wheel,          // the wheel turned down over the grid of the current cell
  Paste,          // the text put on the clipboard, then Ctrl+V
  ClickCorner,    // a click on the last cell in sight, at the scroll bars' corner
  LoadVector,     // the equation system's Load column vector chosen with the pointer, a file of "keys" rows typed
};
struct Step {
  Act act;
  std::string keys = "";
};
// What a grid cell holds at the end: input (0 = A), row, column, text.
// Row and column kClicked: the cell ClickCorner clicked.
constexpr Long kClicked = -1;
struct Cell {
  int input;
  Long row, col;
  const char* text;
};
// Where the keys are at the end.
enum class KeysOn { Editor, RunButton, Grid };

struct Case {
  std::string name;
  const char* window;
  std::vector<const char*> sizes;  // typed each with Return first
  std::vector<Step> steps;
  std::vector<Cell> cells;
  KeysOn keysOn = KeysOn::Editor;
  int editing = 0;  // the input whose editor or grid has the keys then
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class MatrixGridKeys : public ::testing::TestWithParam<Case> {
 protected:
  bool Until(const std::function<bool()>& condition) {
    return WaitUntil([&] {
      p.presenter().flush();
      return condition();
    });
  }
  // The window as the menus open it, in front and with the keyboard.
  Form& Open(const Case& c) {
    Form* w = nullptr;
    if (std::string(c.window) == "frmLGS") {
      p.press(p.main(), "cmdLGL");
      w = &p.windows().form(c.window);
    } else {
      p.press(p.main(), "cmdMatrizen");
      p.press(p.windows().form("formMatrixDeck"), DeckButton(c.window));
      w = &p.windows().form(c.window);
    }
    m = dynamic_cast<MatrixWindow*>(w);
    lgs = dynamic_cast<frmLGS*>(w);
    QWidget* shown = p.framed(*w);
    EXPECT_NE(shown, nullptr);
    if (shown && !HasKeyboard(*shown)) {
      w->SetFocus();
      EXPECT_TRUE(HasKeyboard(*shown));
    }
    return *w;
  }
  std::vector<TextBox*> SizeFields() { return m ? m->sizeFields : std::vector<TextBox*>{&lgs->Text1}; }
  std::vector<std::string> Factors() {
    std::vector<std::string> out;
    if (m)
      for (const RichTextBox* f : m->factorFields) out.push_back(f->Text());
    else
      out.push_back(lgs->rTextf.Text());
    return out;
  }
  // The editor stands over its grid's current cell as the screen shows it:
  // inside the grid, clear of its scroll bars, the cell under its middle.
  void ExpectEditorOverItsCell(FlexGrid& g, TextBox& e) {
    p.presenter().flush();
    QWidget* grid = p.presenter().widgetOf(g);
    QWidget* editor = p.presenter().widgetOf(e);
    ASSERT_TRUE(grid && grid->isVisible() && editor && editor->isVisible());
    const QRect place(grid->mapFromGlobal(editor->mapToGlobal(QPoint(0, 0))), editor->size());
    EXPECT_TRUE(grid->rect().adjusted(2, 2, -2, -2).contains(place))
        << "the editor at " << place.x() << "," << place.y() << " " << place.width() << "x" << place.height()
        << " in a grid " << grid->width() << "x" << grid->height();
    for (const QScrollBar* bar : grid->findChildren<QScrollBar*>()) {
      if (bar->isVisible()) {
        EXPECT_FALSE(place.intersects(bar->geometry())) << "the editor covers a scroll bar";
      }
    }
    Long row = -1, col = -1;
    g.cellAtPoint(static_cast<Single>(place.center().x()) * p.windows().twipsPerPixelX(),
                  static_cast<Single>(place.center().y()) * p.windows().twipsPerPixelY(), row, col);
    EXPECT_EQ(std::make_pair(row, col), std::make_pair(g.Row(), g.Col())) << "the cell under the editor";
  }
  FlexGrid& Grid(int input) { return m ? *m->grids[static_cast<std::size_t>(input)] : lgs->Grid1; }
  TextBox& Editor(int input) { return m ? *m->editors[static_cast<std::size_t>(input)] : lgs->Text2; }
  Control& RunButton() { return m ? static_cast<Control&>(m->Command1) : lgs->cmdRun; }
  // The keys are where the screen shows them: on this control of the window.
  bool KeysOnControl(Form& w, Control& c) {
    return Until([&] {
      QWidget* widget = p.presenter().widgetOf(c);
      return p.windows().activeForm() == &w && c.hasFocus() && widget && widget->hasFocus();
    });
  }
  std::string Focused(Form& w) {
    const Control* c = w.ActiveControl();
    return c ? c->Name() : "no control";
  }

  RealProgram p;
  Answerer answer;
  MatrixWindow* m = nullptr;
  frmLGS* lgs = nullptr;
  std::pair<Long, Long> clicked_{-1, -1};
};

TEST_P(MatrixGridKeys, TypedKeysGoOnInTheGridAndTheTypedCellsStay) {
  const Case& c = GetParam();
  Form& w = Open(c);
  // The sizes, each confirmed with Return; the last builds the grids.
  const std::vector<TextBox*> fields = SizeFields();
  for (std::size_t i = 0; i < c.sizes.size(); ++i) {
    if (lgs) {
      ASSERT_TRUE(ClickOn(p, *fields[i]));
    }
    ASSERT_TRUE(KeysOnControl(w, *fields[i])) << "the keys are on " << Focused(w);
    ASSERT_TRUE(Type(c.sizes[i]));
    ASSERT_TRUE(Key("Return"));
  }
  ASSERT_TRUE(Until([&] { return Editor(0).Visible() && Editor(0).hasFocus(); })) << "on " << Focused(w);
  const std::vector<std::string> factors = Factors();
  std::vector<std::string> shape;
  const int inputs = m ? static_cast<int>(m->grids.size()) : 1;
  for (int i = 0; i < inputs; ++i) shape.push_back(std::to_string(Grid(i).Rows()) + "x" + std::to_string(Grid(i).Cols()));

  for (const Step& s : c.steps) {
    switch (s.act) {
      case Act::Keys:
        ASSERT_TRUE(TypeKeys(s.keys));
        break;
      case Act::BareClick: {
        const int input = m ? m->pEditing : 0;
        ASSERT_TRUE(Until([&] { return Editor(input).Visible(); }));
        ASSERT_TRUE(ClickBackground(p, w));
        ASSERT_TRUE(Until([&] { return !Editor(input).Visible(); })) << "the editor stayed";
        break;
      }
      case Act::ListClose:
        ASSERT_NE(m, nullptr);
        p.press(*m->showListMenus[0]);
        ASSERT_TRUE(Until([&] { return m->listFrames[0]->Visible(); }));
        QTest::qWait(150);
        ASSERT_TRUE(ClickOn(p, *m->listCloseButtons[0]));
        ASSERT_TRUE(Until([&] { return !m->listFrames[0]->Visible(); })) << "the list stayed";
        break;
      case Act::Escape:
        ASSERT_TRUE(Key("Escape"));
        break;
      case Act::MessageEscape:
        // A refused character brings the check's own message, then the editor's.
        answer.arm(Escape(), 2);
        ASSERT_TRUE(TypeKeys(s.keys));
        ASSERT_TRUE(answer.done()) << "no message came up";
        break;
      case Act::ResultClose: {
        const std::string name = m ? m->design().resultWindow : "frmLGSResultMatrix";
        Form& result = p.windows().form(name);
        QWidget* shown = p.framed(result);
        ASSERT_NE(shown, nullptr) << "no result window";
        ASSERT_TRUE(Tool("wmctrl", {"-i", "-c", WindowId(*shown)}));
        ASSERT_TRUE(Until([&] { return !p.windows().loadedForm(name) || !result.Visible(); }));
        ASSERT_TRUE(HasKeyboard(*p.framed(w)));
        break;
      }
      case Act::Key:
        ASSERT_TRUE(Key(s.keys.c_str()));
        break;
      case Act::ClickLastSize:
        // Not the second press of a double click with the click that put
        // the keys into the field for its size.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
        ASSERT_TRUE(ClickOn(p, *fields.back()));
        ASSERT_TRUE(KeysOnControl(w, *fields.back())) << "the keys are on " << Focused(w);
        break;
      case Act::Wheel: {
        FlexGrid& g = Grid(m ? m->pEditing : 0);
        p.presenter().flush();
        QWidget* grid = p.presenter().widgetOf(g);
        ASSERT_TRUE(grid && WheelDown(*grid, 12));
        ASSERT_TRUE(Until([&] { return g.TopRow() > 20; })) << "the grid scrolled to row " << g.TopRow();
        break;
      }
      case Act::Paste:
        QGuiApplication::clipboard()->setText(QString::fromStdString(s.keys));
        ASSERT_TRUE(Key("ctrl+v"));
        break;
      case Act::LoadVector: {
        ASSERT_NE(lgs, nullptr);
        const std::string path = std::string(std::getenv("HOME")) + "/Documents/vector.txt";
        std::vector<std::string> entries;
        for (char digit : s.keys) entries.emplace_back(1, digit);
        WriteLines(path, MatrixFileLines("h", "s", "t", static_cast<long>(entries.size()), 1, entries));
        answer.arm(TypePath(path));
        ASSERT_TRUE(ClickTitle(p, lgs->mnuLaden));
        QMenu* drop = DropDown();
        ASSERT_NE(drop, nullptr);
        const QRect item = drop->actionGeometry(p.presenter().actionOf(lgs->mnuSpaltenvektorladen));
        ASSERT_TRUE(RealProgram::click(*drop, item.center()));
        ASSERT_TRUE(answer.done()) << "no open dialog";
        ASSERT_TRUE(Until([&] { return lgs->Grid1.TextMatrix(1, 4) == entries[0]; }));
        break;
      }
      case Act::ClickCorner: {
        // Just inside both scroll bars: a cell the bars cover in part.
        FlexGrid& g = Grid(0);
        p.presenter().flush();
        QWidget* grid = p.presenter().widgetOf(g);
        ASSERT_NE(grid, nullptr);
        QPoint at(grid->width() - 3, grid->height() - 3);
        for (const QScrollBar* bar : grid->findChildren<QScrollBar*>()) {
          if (!bar->isVisible()) continue;
          if (bar->orientation() == Qt::Vertical) at.setX(bar->geometry().left() - 2);
          else at.setY(bar->geometry().top() - 2);
        }
        const float tx = p.windows().twipsPerPixelX(), ty = p.windows().twipsPerPixelY();
        ASSERT_TRUE(g.cellAtPoint(static_cast<Single>(at.x()) * tx, static_cast<Single>(at.y()) * ty, clicked_.first,
                                  clicked_.second));
        ASSERT_TRUE(RealProgram::click(*grid, at));
        ASSERT_TRUE(Until([&] { return g.Row() == clicked_.first && g.Col() == clicked_.second; }));
        break;
      }
    }
  }
  // Every key processed: the keys end where the case says.
  Control* expected = nullptr;
  switch (c.keysOn) {
    case KeysOn::Editor: expected = &Editor(c.editing); break;
    case KeysOn::Grid: expected = &Grid(c.editing); break;
    case KeysOn::RunButton: expected = &RunButton(); break;
  }
  EXPECT_TRUE(KeysOnControl(w, *expected)) << "the keys are on " << Focused(w);
  QTest::qWait(200);
  p.presenter().flush();
  for (std::size_t i = 0; i < c.sizes.size(); ++i) EXPECT_EQ(Trim(fields[i]->Text()), c.sizes[i]) << "size " << i;
  EXPECT_EQ(Factors(), factors);
  if (c.keysOn == KeysOn::Editor) ExpectEditorOverItsCell(Grid(c.editing), Editor(c.editing));
  for (int i = 0; i < inputs; ++i)
    EXPECT_EQ(std::to_string(Grid(i).Rows()) + "x" + std::to_string(Grid(i).Cols()), shape[static_cast<std::size_t>(i)])
        << "grid " << i << " was built anew";
  for (const Cell& cell : c.cells) {
    const Long row = cell.row == kClicked ? clicked_.first : cell.row;
    const Long col = cell.col == kClicked ? clicked_.second : cell.col;
    EXPECT_EQ(Grid(cell.input).TextMatrix(row, col), cell.text) << "cell " << cell.input << "(" << row << ", " << col << ")";
  }
  EXPECT_EQ(answer.unexpected(), "");
  // The window itself, by its id, where pictures are asked for.
  if (const char* dir = std::getenv("KV_SHOT_DIR"); dir && p.framed(w))
    Tool("import", {"-window", WindowId(*p.framed(w)),
                    QString::fromStdString(std::string(dir) + "/matrix-grid-keys-" + c.name + ".png")});
}

// A window of the table: its size fields hold 2 each, so that its first
// matrix is 2 x 2; the equation system has two unknowns (row 1 of its grid is
// a(1, 1), a(1, 2), the separator, b(1)).
struct Window {
  const char* name;
  const char* window;
  std::vector<const char*> sizes;
  int inputs;
};
const Window kWindows[] = {
    {"Inversion", "FormMatrixInv", {"2"}, 1},
    {"Transposition", "frmMtransposition", {"2", "2"}, 1},
    {"FourMatrices", "FormMatrixKM4", {"2", "2", "2", "2", "2"}, 4},
    {"ThreeMatrices", "FormMatrixKM3", {"2", "2", "2", "2"}, 3},
    {"TwoMatrices", "FormMatrixKM2", {"2", "2", "2"}, 2},
    {"SumDifference", "FormMatrixABPM", {"2", "2"}, 2},
    {"EquationSystem", "frmLGS", {"2"}, 1},
};

// The ways the editor or a list goes, each after two cells typed with Return
// and a third typed without ("4~7~5"); then 9 and Return.
std::vector<Case> Ways(const Window& w) {
  const bool system = std::string(w.window) == "frmLGS";
  const Cell third{0, system ? 1 : 2, system ? 4 : 1, "59"};
  auto common = [&](const char* way, std::vector<Step> middle) {
    std::vector<Step> steps{{Act::Keys, "4~7~5"}};
    steps.insert(steps.end(), middle.begin(), middle.end());
    steps.push_back({Act::Keys, "9~"});
    return Case{std::string(w.name) + "_" + way, w.window, w.sizes, steps, {{0, 1, 1, "4"}, {0, 1, 2, "7"}, third}};
  };
  std::vector<Case> out;
  out.push_back(common("BareClick", {{Act::BareClick}}));
  if (!system) out.push_back(common("ListClose", {{Act::ListClose}}));
  out.push_back(common("Escape", {{Act::Escape}}));
  // A refused character: its message answered with Escape, the character
  // taken back (the caret stands at the start after the check).
  out.push_back(common("Message", {{Act::MessageEscape, "#~"}, {Act::Keys, "|<"}}));
  // Return confirms the third cell; the fourth is the last of a 2 x 2 matrix,
  // whose Return goes on to the next matrix or to the run button.
  Case r = common("Return", {{Act::Keys, "~"}});
  r.cells.back().text = "5";
  r.cells.push_back({0, 2, system ? 1 : 2, "9"});
  if (!system) {
    r.keysOn = w.inputs > 1 ? KeysOn::Editor : KeysOn::RunButton;
    r.editing = w.inputs > 1 ? 1 : 0;
  }
  out.push_back(r);
  // Every cell typed, Return on the run button, the result closed: 9 goes
  // on in the last cell typed. The transposition's result is a panel in the
  // window, put away by Return on its Close.
  std::string keys;
  for (int i = 0; i < w.inputs; ++i) keys += system ? "2~1~3~1~2~3~" : "2~1~1~2~";
  Case c{std::string(w.name) + "_ResultClose", w.window, w.sizes, {{Act::Keys, keys + "~"}}, {}, KeysOn::Editor,
         w.inputs - 1};
  if (std::string(w.window) == "frmMtransposition") c.steps.push_back({Act::Keys, "~"});
  else c.steps.push_back({Act::ResultClose});
  c.steps.push_back({Act::Keys, "9"});
  c.cells = {{w.inputs - 1, 1, 1, "2"}, {w.inputs - 1, 2, system ? 4 : 2, system ? "39" : "29"}};
  out.push_back(c);
  return out;
}

// Tab and Shift+Tab from the editor and from the grid (its editor put
// away by a click on the bare window), each after "4~7~5", then digits and
// Return; and the size confirmed again.
std::vector<Case> Tabs(const Window& w) {
  const bool system = std::string(w.window) == "frmLGS";
  const Cell third{0, system ? 1 : 2, system ? 4 : 1, "5"};
  const Cell fourth{0, 2, system ? 1 : 2, "9"};
  std::vector<Case> out;
  for (const bool onGrid : {false, true}) {
    std::vector<Step> lead{{Act::Keys, "4~7~5"}};
    if (onGrid) lead.push_back({Act::BareClick});
    const std::string name = std::string(w.name) + (onGrid ? "_Grid" : "_Editor");
    // On to the fourth cell: 9 and Return fill it and go on as Return goes
    // on from there (to the next matrix, the run button or a(2, 2)).
    Case tab{name + "Tab", w.window, w.sizes, lead, {{0, 1, 1, "4"}, {0, 1, 2, "7"}, third, fourth}};
    tab.steps.push_back({Act::Key, "Tab"});
    tab.steps.push_back({Act::Keys, "9~"});
    if (!system) {
      tab.keysOn = w.inputs > 1 ? KeysOn::Editor : KeysOn::RunButton;
      tab.editing = w.inputs > 1 ? 1 : 0;
    }
    out.push_back(tab);
    // Back to the second cell: 9 goes after its 7.
    Case back{name + "ShiftTab", w.window, w.sizes, lead, {{0, 1, 1, "4"}, {0, 1, 2, "79"}, third}};
    back.steps.push_back({Act::Key, "shift+Tab"});
    back.steps.push_back({Act::Keys, "|9~"});
    out.push_back(back);
  }
  // The last size field clicked, emptied and given the size again.
  out.push_back({std::string(w.name) + "_SameSize", w.window, w.sizes,
                 {{Act::Keys, "4~7~5"}, {Act::ClickLastSize}, {Act::Keys, "|<2~"}},
                 {{0, 1, 1, "4"}, {0, 1, 2, "7"}, third}});
  return out;
}

// A key and a paste on a grid of 30 scrolled away from its current cell,
// a(1, 1): the editor put away by a click first, or by the wheel itself.
std::vector<Case> Scrolled(const Window& w) {
  const std::vector<const char*> sizes(w.sizes.size(), "30");
  return {
      {std::string(w.name) + "_KeyScrolledAway", w.window, sizes,
       {{Act::Keys, "1"}, {Act::BareClick}, {Act::Wheel}, {Act::Keys, "9"}}, {{0, 1, 1, "19"}}},
      {std::string(w.name) + "_PasteScrolledAway", w.window, sizes,
       {{Act::Keys, "1"}, {Act::Wheel}, {Act::Paste, "23"}}, {{0, 1, 1, "123"}}},
      // A cell the scroll bars cover in part: it scrolls into sight whole.
      {std::string(w.name) + "_KeyOnACellInPart", w.window, sizes, {{Act::ClickCorner}, {Act::Keys, "<8"}},
       {{0, kClicked, kClicked, "8"}}},
  };
}

// The sequences reported, as typed then.
const Case kReported[] = {
    // 2 x 2, three cells, the bare window clicked: 6 and Return fill the last
    // cell and go on to the run button (they made the size 26).
    {"Inversion_ReportedBareClick", "FormMatrixInv", {"2"},
     {{Act::Keys, "4~7~2~"}, {Act::BareClick}, {Act::Keys, "6~"}},
     {{0, 1, 1, "4"}, {0, 1, 2, "7"}, {0, 2, 1, "2"}, {0, 2, 2, "6"}}, KeysOn::RunButton},
    {"Inversion_ReportedListClose", "FormMatrixInv", {"2"},
     {{Act::Keys, "4~7~2~"}, {Act::ListClose}, {Act::Keys, "6~"}},
     {{0, 1, 1, "4"}, {0, 1, 2, "7"}, {0, 2, 1, "2"}, {0, 2, 2, "6"}}, KeysOn::RunButton},
    // 2 x 3: 5 and 6 fill the last two cells (they made the sizes 25 and 36).
    {"Transposition_Reported", "frmMtransposition", {"2", "3"},
     {{Act::Keys, "1~2~3~4~"}, {Act::BareClick}, {Act::Keys, "5~6~"}},
     {{0, 1, 1, "1"}, {0, 1, 3, "3"}, {0, 2, 1, "4"}, {0, 2, 2, "5"}, {0, 2, 3, "6"}}, KeysOn::RunButton},
    // 1 x 1 matrices, 5 typed without Return: 12 goes on after it, and the
    // three Returns reach B, the run button and the run (they made i 112).
    {"TwoMatrices_Reported", "FormMatrixKM2", {"1", "1", "1"},
     {{Act::Keys, "5"}, {Act::BareClick}, {Act::Keys, "12~~~"}, {Act::ResultClose}},
     {{0, 1, 1, "512"}, {1, 1, 1, "0"}}, KeysOn::Grid, 1},
    // A column vector loaded with the editor open on a(1, 2): the grid has
    // the keys on a(1, 1), where 5 goes in after its 4; b stays as loaded.
    {"EquationSystem_ReportedLoadVector", "frmLGS", {"2"},
     {{Act::Keys, "4~7"}, {Act::LoadVector, "68"}, {Act::Keys, "5"}},
     {{0, 1, 1, "45"}, {0, 1, 2, "7"}, {0, 1, 4, "6"}, {0, 2, 4, "8"}}},
};

// Tab out of the editor, as reported: 12 and Return built a grid of 12
// equations; 5 and Return made the factor 51.0. Tab leaves a(2, 1) empty.
const Case kReportedTabs[] = {
    {"EquationSystem_ReportedTab", "frmLGS", {"2"}, {{Act::Keys, "1~1~3~"}, {Act::Key, "Tab"}, {Act::Keys, "12~"}},
     {{0, 1, 1, "1"}, {0, 1, 2, "1"}, {0, 1, 4, "3"}, {0, 2, 1, ""}, {0, 2, 2, "12"}}},
    {"Inversion_ReportedTab", "FormMatrixInv", {"2"}, {{Act::Keys, "4"}, {Act::Key, "Tab"}, {Act::Keys, "5~"}},
     {{0, 1, 1, "4"}, {0, 1, 2, "5"}}},
};

std::vector<Case> CasesOf(const char* window, std::vector<Case> (*group)(const Window&),
                          std::span<const Case> reported = {}) {
  std::vector<Case> out;
  for (const Window& w : kWindows)
    if (std::string(w.name) == window) out = group(w);
  for (const Case& c : reported)
    if (c.name.rfind(std::string(window) + "_", 0) == 0) out.push_back(c);
  return out;
}
std::vector<Case> CasesOf(const char* window) { return CasesOf(window, Ways, kReported); }
std::vector<Case> TabsOf(const char* window) { return CasesOf(window, Tabs, kReportedTabs); }
std::vector<Case> ScrolledOf(const char* window) { return CasesOf(window, Scrolled); }

std::string CaseName(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Inversion, MatrixGridKeys, ::testing::ValuesIn(CasesOf("Inversion")), CaseName);
INSTANTIATE_TEST_SUITE_P(Transposition, MatrixGridKeys, ::testing::ValuesIn(CasesOf("Transposition")), CaseName);
INSTANTIATE_TEST_SUITE_P(FourMatrices, MatrixGridKeys, ::testing::ValuesIn(CasesOf("FourMatrices")), CaseName);
INSTANTIATE_TEST_SUITE_P(ThreeMatrices, MatrixGridKeys, ::testing::ValuesIn(CasesOf("ThreeMatrices")), CaseName);
INSTANTIATE_TEST_SUITE_P(TwoMatrices, MatrixGridKeys, ::testing::ValuesIn(CasesOf("TwoMatrices")), CaseName);
INSTANTIATE_TEST_SUITE_P(SumDifference, MatrixGridKeys, ::testing::ValuesIn(CasesOf("SumDifference")), CaseName);
INSTANTIATE_TEST_SUITE_P(EquationSystem, MatrixGridKeys, ::testing::ValuesIn(CasesOf("EquationSystem")), CaseName);
INSTANTIATE_TEST_SUITE_P(InversionTabs, MatrixGridKeys, ::testing::ValuesIn(TabsOf("Inversion")), CaseName);
INSTANTIATE_TEST_SUITE_P(TranspositionTabs, MatrixGridKeys, ::testing::ValuesIn(TabsOf("Transposition")), CaseName);
INSTANTIATE_TEST_SUITE_P(FourMatricesTabs, MatrixGridKeys, ::testing::ValuesIn(TabsOf("FourMatrices")), CaseName);
INSTANTIATE_TEST_SUITE_P(ThreeMatricesTabs, MatrixGridKeys, ::testing::ValuesIn(TabsOf("ThreeMatrices")), CaseName);
INSTANTIATE_TEST_SUITE_P(TwoMatricesTabs, MatrixGridKeys, ::testing::ValuesIn(TabsOf("TwoMatrices")), CaseName);
INSTANTIATE_TEST_SUITE_P(SumDifferenceTabs, MatrixGridKeys, ::testing::ValuesIn(TabsOf("SumDifference")), CaseName);
INSTANTIATE_TEST_SUITE_P(EquationSystemTabs, MatrixGridKeys, ::testing::ValuesIn(TabsOf("EquationSystem")), CaseName);
INSTANTIATE_TEST_SUITE_P(InversionScrolled, MatrixGridKeys, ::testing::ValuesIn(ScrolledOf("Inversion")), CaseName);
INSTANTIATE_TEST_SUITE_P(TranspositionScrolled, MatrixGridKeys, ::testing::ValuesIn(ScrolledOf("Transposition")),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(FourMatricesScrolled, MatrixGridKeys, ::testing::ValuesIn(ScrolledOf("FourMatrices")),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(ThreeMatricesScrolled, MatrixGridKeys, ::testing::ValuesIn(ScrolledOf("ThreeMatrices")),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(TwoMatricesScrolled, MatrixGridKeys, ::testing::ValuesIn(ScrolledOf("TwoMatrices")),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(SumDifferenceScrolled, MatrixGridKeys, ::testing::ValuesIn(ScrolledOf("SumDifference")),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(EquationSystemScrolled, MatrixGridKeys, ::testing::ValuesIn(ScrolledOf("EquationSystem")),
                         CaseName);

}  // namespace
}  // namespace kv::test
