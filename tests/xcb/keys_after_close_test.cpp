// Every Close or hide button of the program, and the double clicks, labels,
// menu items and clicks on the bare window that put a panel, a field or a
// cell editor away while it may hold the focus, done with the real pointer:
// the control goes, the screen shows the focus where the keys go, and the
// keys the user types next reach the control the user goes on in: the input
// line of the calculators, the field the window's activation focuses (never
// a button that Return would run, nor a field that empties itself when it
// gets the focus), the field or button the window's handler chose; with no
// such control the window keeps the keys and nothing runs. After a window
// closes, the control that takes the keys in the window that comes back.
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QListView>

#include <gtest/gtest.h>

#include "platform/model/combo_box.h"
#include "platform/model/flex_grid.h"
#include "platform/model/frame.h"
#include "platform/services/files.h"
#include "plot/frm_plott.h"
#include "real_program.h"
#include "support/test_files.h"
#include "user_input.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

// A constant store with lines the checking load refuses: its window shows
// the report of them as it opens.
std::function<void(const fs::path&)> RefusedConstants(const char* file) {
  return [file](const fs::path& documents) {
    fs::create_directories(documents / "KVLuser");
    WriteLines((documents / "KVLuser" / file).string(), {"SIN(30)*2  'sine", "7*6", "A = 5"});
  };
}

// A window opened through the buttons and menus named, each pressed as
// its widget receives a click.
Form& Open(RealProgram& p, const std::vector<std::pair<const char*, const char*>>& path, const char* window) {
  for (const auto& [form, control] : path) p.press(p.windows().form(form), control);
  Form& w = p.windows().form(window);
  if (!w.Visible()) w.Show();
  QWidget* shown = p.framed(w);
  EXPECT_NE(shown, nullptr) << window;
  // In front and with the keyboard before the user works in it.
  auto active = [&] {
    p.presenter().flush();
    return shown && QGuiApplication::focusWindow() == shown->windowHandle();
  };
  if (shown && !WaitUntil(active, 1000)) {
    w.SetFocus();
    EXPECT_TRUE(WaitUntil(active)) << window << " did not come to the front";
  }
  return w;
}

Control& Named(RealProgram& p, const char* window, const char* control) {
  return p.windows().form(window).namedControl(control);
}

// The control once it shows on the screen, or nullptr.
Control* Shown(RealProgram& p, Control& c) {
  const bool shown = WaitUntil(
      [&] {
        p.presenter().flush();
        QWidget* w = p.presenter().widgetOf(c);
        return c.effectivelyVisible() && w && w->isVisible();
      });
  return shown ? &c : nullptr;
}

const char* kPairs = "FUNCTION: squares\r\nDATA:\r\n1 1\r\n2 4\r\n3 9\r\n";

// The interpolation window with its name fields and Run button shown after
// a Newton method read its value pairs.
Control* InterpolationNameFields(RealProgram& p, const char* button) {
  const std::string pairs = std::string(std::getenv("HOME")) + "/Documents/pairs.txt";
  WriteFileBytes(pairs, kPairs);
  Form& w = Open(p, {{"FormH", "cmdInterPo"}}, "frmInterPo");
  Answerer answer;
  answer.arm(TypePath(pairs));
  if (!ClickOn(p, w.namedControl("cmdNewton")) || !answer.done()) return nullptr;
  return Shown(p, w.namedControl(button));
}

// The user works in a window's field, then a command of its opens a window
// whose Close brings it back.
Control* FromField(RealProgram& p, Form& w, const char* field, const std::function<void()>& open,
                   const char* window, const char* close) {
  Control& f = w.namedControl(field);
  if (!ClickOn(p, f) || !Focused(p, f)) return nullptr;
  open();
  Form& other = p.windows().form(window);
  if (!p.framed(other)) return nullptr;
  return Shown(p, other.namedControl(close));
}

// How the user puts the control away, besides clicking it (`clicks` times).
constexpr int kReturn = 0;       // the Return key
constexpr int kMenu = -1;        // it is a menu item, chosen
constexpr int kBackground = -2;  // a click on the bare window
constexpr int kFreePart = -3;    // a double click on a free part of it
constexpr int kFirstLine = -4;   // it is a list: a double click on its first line

struct Case {
  const char* name;
  // Opens the window and its panel as the user does and answers the control
  // whose click (or Return key) puts it away, or nullptr when that failed.
  std::function<Control*(RealProgram&)> open;
  // The window and control the keys must reach then; no control: the
  // window keeps them.
  const char* window;
  const char* target;
  int clicks = 1;
  std::function<void(const fs::path&)> files = {};
  // What the keys typed into a field do beyond typing.
  std::function<void(RealProgram&)> after = {};
  // The control that goes out of sight, when it is not the one put away.
  const char* gone = nullptr;
};

bool PutAway(RealProgram& p, Control& c, int clicks) {
  switch (clicks) {
    case kReturn: return Key("Return");
    case kMenu: p.press(c); return true;
    case kBackground: return ClickBackground(p, c.owner());
    case kFreePart: return ClickFreePart(p.presenter().widgetOf(c), 2);
    case kFirstLine: {
      auto* view = qobject_cast<QListView*>(p.presenter().widgetOf(c));
      if (!view || view->model()->rowCount() == 0) return false;
      return ClickAt(*view->viewport(), view->visualRect(view->model()->index(0, 0)).center(), 2);
    }
    default: return ClickOn(p, c, clicks);
  }
}

// Nothing the user can type into in the window changes, and nothing runs:
// no dialog, no other window, no focus on a control.
void KeysChangeNothing(RealProgram& p, Form& window, const Answerer& answer) {
  std::vector<std::string> before;
  for (const auto& c : window.controls())
    if (auto* field = dynamic_cast<EditableControl*>(c.get())) before.push_back(field->Text());
  ASSERT_TRUE(Type("12"));
  ASSERT_TRUE(Key("Return"));
  ASSERT_TRUE(Key("space"));
  QTest::qWait(400);
  p.presenter().flush();
  std::vector<std::string> after;
  for (const auto& c : window.controls())
    if (auto* field = dynamic_cast<EditableControl*>(c.get())) after.push_back(field->Text());
  EXPECT_EQ(after, before);
  EXPECT_EQ(p.windows().activeForm(), &window);
  EXPECT_EQ(window.ActiveControl(), nullptr);
  EXPECT_EQ(answer.unexpected(), "");
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class KeysAfterClose : public ::testing::TestWithParam<Case> {};

TEST_P(KeysAfterClose, ReachTheControlTheScreenShowsFocused) {
  const Case& c = GetParam();
  RealProgram p(c.files);
  Control* close = c.open(p);
  ASSERT_NE(close, nullptr) << "the panel or window did not show";
  Answerer answer;  // a dialog that comes up is noted and sent away
  const Form* closing = &close->owner();
  const std::string closingName = closing->ClassName();
  Control& gone = c.gone ? close->owner().namedControl(c.gone) : *close;
  QTest::qWait(150);
  ASSERT_TRUE(PutAway(p, *close, c.clicks));
  // An edit window's Close unloads it: its controls are gone then.
  ASSERT_TRUE(WaitUntil(
      [&] {
        p.presenter().flush();
        return p.windows().loadedForm(closingName) != closing || !closing->Visible() ||
               !gone.effectivelyVisible();
      }))
      << "it did not go";

  Form& window = p.windows().form(c.window);
  if (!c.target) {
    const bool kept = WaitUntil(
        [&] {
          p.presenter().flush();
          return p.windows().activeForm() == &window && !window.ActiveControl();
        });
    ASSERT_TRUE(kept) << "the focus is on "
                      << (window.ActiveControl() ? window.ActiveControl()->Name() : "no control");
    KeysChangeNothing(p, window, answer);
    Shot(std::string("keys-after-close-") + c.name + ".png");
    return;
  }
  Control& target = window.namedControl(c.target);
  const bool focused = WaitUntil(
      [&] {
        p.presenter().flush();
        QWidget* w = p.presenter().widgetOf(target);
        return p.windows().activeForm() == &window && target.hasFocus() && w && w->hasFocus();
      });
  const Control* has = window.ActiveControl();
  const QWidget* onScreen = QApplication::focusWidget();
  ASSERT_TRUE(focused) << "the focus is on " << (has ? has->Name() : "no control") << " of "
                       << (p.windows().activeForm() ? p.windows().activeForm()->ClassName() : "no window")
                       << ", the screen shows it on " << (onScreen ? onScreen->metaObject()->className() : "nothing");

  int keys = 0;
  auto own = target.KeyDown;
  target.KeyDown = [&keys, own](Integer& code, Integer shift) {
    ++keys;
    if (own) own(code, shift);
  };
  const std::string typed = "12";
  ASSERT_TRUE(Type(typed));
  EXPECT_TRUE(WaitUntil(
      [&] {
        p.presenter().flush();
        return keys >= static_cast<int>(typed.size());
      }))
      << keys << " keys reached " << c.target;
  if (auto* field = dynamic_cast<EditableControl*>(&target)) {
    EXPECT_TRUE(Holds(p, *field, typed)) << c.target << " holds \"" << field->Text() << "\"";
  }
  target.KeyDown = own;
  QTest::qWait(200);  // painted before the picture is taken
  Shot(std::string("keys-after-close-") + c.name + ".png");
  if (c.after) c.after(p);
  EXPECT_EQ(answer.unexpected(), "");
}

// Return after the typed keys confirms the field as its own Return does:
// the focus goes on to the next field, and no message comes up.
std::function<void(RealProgram&)> ReturnGoesOnTo(const char* window, const char* next) {
  return [window, next](RealProgram& p) {
    ASSERT_TRUE(Key("Return"));
    Control& field = Named(p, window, next);
    EXPECT_TRUE(WaitUntil(
        [&] {
          p.presenter().flush();
          return field.hasFocus();
        }))
        << "Return did not go on to " << next;
  };
}

// Return after the typed "12" computes in the calculator's input line.
std::function<void(RealProgram&)> Computes(const char* window) {
  return [window](RealProgram& p) {
    ASSERT_TRUE(Key("plus"));
    ASSERT_TRUE(Type("30"));
    ASSERT_TRUE(Key("Return"));
    auto& result = static_cast<ComboBox&>(Named(p, window, "cmdCBO1"));
    EXPECT_TRUE(WaitUntil(
        [&] {
          p.presenter().flush();
          return result.Text().find("42") != std::string::npos;
        }))
        << "the result box shows \"" << result.Text() << "\"";
  };
}

Control* UniversalPanel(RealProgram& p, const char* menu, const char* close) {
  Form& w = Open(p, {{"FormH", "cmdfRechner"}}, "form4");
  if (menu) p.press(w, menu);
  return Shown(p, w.namedControl(close));
}

Control* SmartPanel(RealProgram& p, const char* menu, const char* close) {
  Form& w = Open(p, {{"FormH", "cmdfRechner"}, {"form4", "mnusmartRechner"}}, "smallfrm4");
  if (menu) p.press(w, menu);
  return Shown(p, w.namedControl(close));
}

Control* PlotPanel(RealProgram& p, const char* opener, const char* close) {
  Form& w = Open(p, {{"FormH", "cmdFkt"}}, "frmPlott");
  if (opener) p.press(w, opener);
  return Shown(p, w.namedControl(close));
}

// A matrix window opened from the matrix menu.
Form& MatrixWindow(RealProgram& p, const char* deckButton, const char* window) {
  return Open(p, {{"FormH", "cmdMatrizen"}, {"formMatrixDeck", deckButton}}, window);
}

// A matrix window's result list shown by its menu and put away by its Close
// button (or a double click on the list) before any grid is built: the keys
// go to the first size field, which the matrix menu focuses, and its Return
// confirms the size. (Once a grid holds a matrix they go to the grid:
// matrix_grid_keys_test.cpp.)
Case MatrixList(const char* name, const char* deckButton, const char* window, const char* menu, const char* close,
                const char* next, int clicks = 1, const char* gone = nullptr) {
  return Case{name,
              [deckButton, window, menu, close](RealProgram& p) {
                Form& w = MatrixWindow(p, deckButton, window);
                p.press(w, menu);
                return Shown(p, w.namedControl(close));
              },
              window,
              "Texti",
              clicks,
              {},
              ReturnGoesOnTo(window, next),
              gone};
}

// The compound-interest window with its extra-rate frame open (the focus in
// its first field).
Control* ExtraRates(RealProgram& p, const char* close) {
  Form& w = Open(p, {{"FormH", "cmdZins"}, {"FormZR", "cmdZZ"}}, "Form2");
  if (!ClickOn(p, w.namedControl("Command2"))) return nullptr;
  Control& first = w.namedControl("TextZ1");
  if (!Shown(p, first) || !Focused(p, first)) return nullptr;
  return Shown(p, w.namedControl(close));
}

// The annuity loan's extra-redemption panel with the user at a cell of its grid.
Control* ExtraRedemption(RealProgram& p) {
  Form& w = Open(p, {{"FormH", "cmdZins"}, {"FormZR", "CmdTilgungsD"}}, "Form27");
  p.press(w, "mnuSondertilgung");
  if (!Shown(p, w.namedControl("Grid1")) || !ClickOn(p, w.namedControl("Grid1"))) return nullptr;
  Control& editor = w.namedControl("Text2");
  return Focused(p, editor) ? &editor : nullptr;
}

// The paint window's brush factor panel with the user in its field.
Control* BrushFactor(RealProgram& p) {
  // The supplementary programs show the main window's Paint button.
  Form& w = Open(p, {{"FormH", "mnuZusatzpro"}, {"FormH", "cmdMalen"}}, "Form3");
  p.press(w, "mnucmdPinselFaktor");
  auto& field = static_cast<EditableControl&>(w.namedControl("TextFaktor"));
  if (!Shown(p, field) || !ClickOn(p, field)) return nullptr;
  if (!WaitUntil(
          [&] {
            p.presenter().flush();
            QWidget* box = p.presenter().widgetOf(field);
            return field.hasFocus() && box && box->hasFocus();
          }))
    return nullptr;
  return &field;
}

// The graph window with the first legend box shown and clicked into.
Control* LegendBox(RealProgram& p, const char* control) {
  Form& w = Open(p, {{"FormH", "cmdFkt"}}, "FormP1");
  p.press(w, "mnuBeschriftung");
  // Clicked where the window manager has put the window for good.
  // Each step says where the road stopped.
  auto failed = [](const char* step) -> Control* {
    ADD_FAILURE() << step;
    return nullptr;
  };
  if (!p.settled(w)) return failed("the graph window did not show");
  if (!Shown(p, w.namedControl("Label1"))) return failed("the legend panel did not show");
  if (!ClickOn(p, w.namedControl("Label1"))) return failed("the legend's label could not be clicked");
  Control& box = w.namedControl("TextLB1");
  if (!Shown(p, box)) return failed("the legend's box did not show");
  if (!ClickOn(p, box)) return failed("the legend's box could not be clicked");
  if (!Focused(p, box)) return failed("the click on the legend's box did not give it the keys");
  return &w.namedControl(control);
}

const Case kPanels[] = {
    {"UniversalRefusedLines", [](RealProgram& p) { return UniversalPanel(p, nullptr, "cmdList2"); }, "form4",
     "rText1", 1, RefusedConstants("UniConstants.txt"), Computes("form4")},
    {"UniversalWindowColours", [](RealProgram& p) { return UniversalPanel(p, "mnuWindowColorFrame", "cmdWinColorEND"); },
     "form4", "rText1", 1, {}, Computes("form4")},
    {"SmartRefusedLines", [](RealProgram& p) { return SmartPanel(p, nullptr, "cmdList2"); }, "smallfrm4",
     "smrText1", 1, RefusedConstants("SmartConstants.txt"), Computes("smallfrm4")},
    {"PlotCurveColours", [](RealProgram& p) { return PlotPanel(p, "mnuFarbeUndStiftstaerke", "Command8"); },
     "frmPlott", "rText1"},
    {"PlotAxisColours", [](RealProgram& p) { return PlotPanel(p, "mnuAchsenkreuzFarbeUndStiftstaerke", "Command8"); },
     "frmPlott", "rText1"},
    {"PlotScaling", [](RealProgram& p) { return PlotPanel(p, "cmdSkalierung", "cmdX"); }, "frmPlott", "rText1"},
    // The window's reset puts the scaling panel away with the user in one of its fields.
    {"PlotScalingReset",
     [](RealProgram& p) -> Control* {
       Control* field = PlotPanel(p, "cmdSkalierung", "TextAx");
       if (!field || !ClickOn(p, *field) || !Focused(p, *field)) return nullptr;
       return &field->owner().namedControl("mnuResetWindow");
     },
     "frmPlott", "rText1", kMenu, {}, {}, "Frame1b"},
    {"PlotRefusedConstants", [](RealProgram& p) { return PlotPanel(p, nullptr, "cmdList1"); }, "frmPlott", "rText1", 1,
     RefusedConstants("PlotConstants.txt")},
    {"PlotImportReport",
     [](RealProgram& p) -> Control* {
       const std::string file = std::string(std::getenv("HOME")) + "/Documents/constants.txt";
       WriteLines(file, {"SIN(30)*2  'sine", "7*6", "A = 5"});
       Form& w = Open(p, {{"FormH", "cmdFkt"}}, "frmPlott");
       static_cast<frmPlott&>(w).frmPlott_TapetoListBoxKonst(file);
       return Shown(p, w.namedControl("cmdList2"));
     },
     "frmPlott", "rText1"},
    {"GraphLegend",
     [](RealProgram& p) -> Control* {
       Form& w = Open(p, {{"FormH", "cmdFkt"}}, "FormP1");
       p.press(w, "mnuBeschriftung");
       return Shown(p, w.namedControl("Command1"));
     },
     "FormP1", "P1"},
    // A legend box the user typed in, put away by its menu item or by a
    // double click on its label: the keys go to the graph, not into another box.
    {"GraphLegendBoxMenu", [](RealProgram& p) { return LegendBox(p, "mnucancelBeschriftung1"); }, "FormP1", "P1",
     kMenu, {}, {}, "TextLB1"},
    {"GraphLegendBoxLabel", [](RealProgram& p) { return LegendBox(p, "Label1"); }, "FormP1", "P1", 2, {}, {},
     "TextLB1"},
    MatrixList("MatrixProductList", "cmdMatrizenKM2", "FormMatrixKM2", "mnuShowList", "Command2", "Textj"),
    MatrixList("MatrixProductListDoubleClick", "cmdMatrizenKM2", "FormMatrixKM2", "mnuShowList", "ResultList", "Textj",
               kFirstLine, "FrameResultList"),
    MatrixList("MatrixSumList", "cmdMatrizenPM", "FormMatrixABPM", "mnuShowList", "Command2", "Textj"),
    MatrixList("MatrixThreeList", "cmdMatrizenKM3", "FormMatrixKM3", "mnuResultList", "Command2", "Textj"),
    MatrixList("MatrixThreeListAB", "cmdMatrizenKM3", "FormMatrixKM3", "mnuResultListAB", "Command2AB", "Textj"),
    MatrixList("MatrixFourList", "cmdMatrizenKM4", "FormMatrixKM4", "mnuResultList", "Command2", "Textj"),
    MatrixList("MatrixFourListAB", "cmdMatrizenKM4", "FormMatrixKM4", "mnuResultListAB", "Command2AB", "Textj"),
    MatrixList("MatrixFourListABC", "cmdMatrizenKM4", "FormMatrixKM4", "mnuResultListABC", "Command2ABC", "Textj"),
    MatrixList("MatrixTransposedList", "cmdTransponieren", "frmMtransposition", "mnuShowList", "Command2", "Textj"),
    // The transposition's result panel is in the window from the start.
    {"MatrixTransposedResult",
     [](RealProgram& p) {
       return Shown(p, MatrixWindow(p, "cmdTransponieren", "frmMtransposition").namedControl("frameGridRcmd"));
     },
     "frmMtransposition", "Texti", 1, {}, ReturnGoesOnTo("frmMtransposition", "Textj")},
    // The inversion's size field builds the grid on Return.
    {"MatrixInverseList",
     [](RealProgram& p) {
       Form& w = MatrixWindow(p, "cmdMatrixInv", "FormMatrixInv");
       p.press(w, "mnuShowList");
       return Shown(p, w.namedControl("Command2"));
     },
     "FormMatrixInv", "Text1"},
    // The extra rates keep their texts; the keys go to the first field, whose
    // Return goes on to the next one instead of starting the run.
    {"FinanceExtraRates", [](RealProgram& p) { return ExtraRates(p, "Command1"); }, "Form2", "Text1", 1, {},
     ReturnGoesOnTo("Form2", "Text2")},
    {"FinanceExtraRatesDoubleClick", [](RealProgram& p) { return ExtraRates(p, "Frame2"); }, "Form2", "Text1",
     kFreePart, {}, ReturnGoesOnTo("Form2", "Text2")},
    {"LoanExtraRedemption",
     [](RealProgram& p) -> Control* {
       if (!ExtraRedemption(p)) return nullptr;
       return Shown(p, p.windows().form("Form27").namedControl("Label1"));
     },
     "Form27", "Text3"},
    // The help page comes up over the panel and puts it away; closed, it
    // gives the loan window back with the keys in its first field.
    {"LoanExtraRedemptionHelp",
     [](RealProgram& p) -> Control* {
       if (!ExtraRedemption(p)) return nullptr;
       p.press(p.windows().form("Form27"), "mnuInfo");
       Form& info = p.windows().form("frmInfo");
       if (!p.framed(info)) return nullptr;
       return Shown(p, info.namedControl("infoClosecmd"));
     },
     "Form27", "Text3"},
    // The factor typed and confirmed with Return puts the panel away.
    {"PaintBrushFactor",
     [](RealProgram& p) -> Control* {
       auto* field = static_cast<EditableControl*>(BrushFactor(p));
       if (!field || !Type("2") || !Holds(p, *field, "2")) return nullptr;
       return field;
     },
     "Form3", "Malen", kReturn},
    // The name fields put away, the method buttons are all that is left: the
    // window keeps the keys, and Return starts no method (and no file choice).
    {"InterpolationCancel", [](RealProgram& p) { return InterpolationNameFields(p, "cmdAbbr"); }, "frmInterPo",
     nullptr},
    // The run ends on the method's button, as its design says.
    {"InterpolationRun", [](RealProgram& p) { return InterpolationNameFields(p, "cmdRun"); }, "frmInterPo",
     "cmdNewton"},
};

INSTANTIATE_TEST_SUITE_P(Panels, KeysAfterClose, ::testing::ValuesIn(kPanels),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A calculator the user works in: the way to it and its input line.
struct Calculator {
  std::vector<std::pair<const char*, const char*>> path;
  const char* window;
  const char* line;
};
const Calculator kUniversal{{{"FormH", "cmdfRechner"}}, "form4", "rText1"};
const Calculator kPlot{{{"FormH", "cmdFkt"}}, "frmPlott", "rText1"};
const Calculator kSmart{{{"FormH", "cmdfRechner"}, {"form4", "mnusmartRechner"}}, "smallfrm4", "smrText1"};

enum class By { Menu, Click };

// A window opened from the calculator's menu, or from a button clicked with
// the pointer, after the user typed into the input line; its Close brings
// the calculator back, with the keys for `target`.
Case Returning(const char* name, const Calculator& calc, By by, const char* opener, const char* window,
               const char* close, const char* target) {
  return Case{name,
              [calc, by, opener, window, close](RealProgram& p) {
                Form& w = Open(p, calc.path, calc.window);
                auto open = [&] {
                  if (by == By::Menu) p.press(w, opener);
                  else ClickOn(p, w.namedControl(opener));
                };
                return FromField(p, w, calc.line, open, window, close);
              },
              calc.window, target};
}

const Case kWindows[] = {
    Returning("Info", kUniversal, By::Menu, "mnuInfo", "frmInfo", "infoClosecmd", "rText1"),
    Returning("UniversalValueList", kUniversal, By::Menu, "mnuShowList", "frmUniList", "cmdTabClose", "rText1"),
    Returning("UniversalExtremaList", kUniversal, By::Menu, "mnuPunktExtreme", "frmUniExtrList", "cmdTabClose",
              "rText1"),
    Returning("PlotValueList", kPlot, By::Menu, "mnuShowList", "frmPlottList", "cmdTabClose", "rText1"),
    Returning("PlotExtremaList", kPlot, By::Menu, "mnuPunktExtreme", "frmPlottExtrList", "cmdTabClose", "rText1"),
    Returning("SmartFavouriteLine", kSmart, By::Menu, "mnuFavoriteLines", "frmSmartFavoLine", "Command1",
              "smrText1"),
    // The edit windows open from a button, which the click gives the focus;
    // the calculator gets it back in its input line, not on that button
    // (Return would open the edit window again).
    Returning("UniversalEditInput", kUniversal, By::Click, "cmdEdit1", "frmUniEdit1", "cmdClose", "rText1"),
    Returning("UniversalEditConstants", kUniversal, By::Click, "cmdEdit2", "frmUniEdit2", "cmdCloseII", "rText1"),
    Returning("PlotEditInput", kPlot, By::Click, "cmdPlottEdit1", "frmPlottEdit1", "cmdClose", "rText1"),
    Returning("PlotEditConstants", kPlot, By::Click, "cmdPlottEdit2", "frmPlottEdit2", "cmdCloseII", "rText1"),
    Returning("SmartEditInput", kSmart, By::Click, "cmdEdit1", "frmSmartEdit1", "cmdClose", "smrText1"),
    Returning("SmartEditConstants", kSmart, By::Click, "cmdEdit2", "frmSmartEdit2", "cmdCloseII", "smrText1"),
};

INSTANTIATE_TEST_SUITE_P(Windows, KeysAfterClose, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::test
