// Every Close or hide button of the program (and the double clicks and
// labels that put a panel away), clicked with the real pointer: the panel or
// window goes, the screen shows the focus where the keys go, and the keys the
// user types next reach that control: the input line of the calculators, the
// field or button the window's handler chose, else the next control in tab
// order, as Tab takes it; after a window closes, the control that had the
// focus in the window that comes back.
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>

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
      },
      8000);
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
  if (!ClickOn(p, f) || !WaitUntil([&] {
        p.presenter().flush();
        return f.hasFocus();
      }))
    return nullptr;
  open();
  Form& other = p.windows().form(window);
  if (!p.framed(other)) return nullptr;
  return Shown(p, other.namedControl(close));
}

struct Case {
  const char* name;
  // Opens the window and its panel as the user does and answers the control
  // whose click (or Return key) puts it away, or nullptr when that failed.
  std::function<Control*(RealProgram&)> open;
  // The window and control the keys must reach then.
  const char* window;
  const char* target;
  int clicks = 1;  // 0: the Return key puts it away
  std::function<void(const fs::path&)> files = {};
  // What the keys typed into a field do beyond typing.
  std::function<void(RealProgram&)> after = {};
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class KeysAfterClose : public ::testing::TestWithParam<Case> {};

TEST_P(KeysAfterClose, ReachTheControlTheScreenShowsFocused) {
  const Case& c = GetParam();
  RealProgram p(c.files);
  Control* close = c.open(p);
  ASSERT_NE(close, nullptr) << "the panel or window did not show";
  const Form* closing = &close->owner();
  const std::string closingName = closing->ClassName();
  QTest::qWait(150);
  ASSERT_TRUE(c.clicks > 0 ? ClickOn(p, *close, c.clicks) : Key("Return"));
  // An edit window's Close unloads it: its controls are gone then.
  ASSERT_TRUE(WaitUntil(
      [&] {
        p.presenter().flush();
        return p.windows().loadedForm(closingName) != closing || !closing->Visible() ||
               !close->effectivelyVisible();
      },
      8000))
      << "the click did not put it away";

  Form& window = p.windows().form(c.window);
  Control& target = window.namedControl(c.target);
  const bool focused = WaitUntil(
      [&] {
        p.presenter().flush();
        QWidget* w = p.presenter().widgetOf(target);
        return p.windows().activeForm() == &window && target.hasFocus() && w && w->hasFocus();
      },
      8000);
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

// A matrix window's result list shown by its menu and closed by its button.
Case MatrixList(const char* name, const char* deckButton, const char* window, const char* menu, const char* close,
                const char* target) {
  return Case{name,
              [deckButton, window, menu, close](RealProgram& p) {
                Form& w = Open(p, {{"FormH", "cmdMatrizen"}, {"formMatrixDeck", deckButton}}, window);
                p.press(w, menu);
                return Shown(p, w.namedControl(close));
              },
              window, target};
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
    // The focus goes on from the list's Close button to the next control in
    // tab order, round to the first.
    MatrixList("MatrixProductList", "cmdMatrizenKM2", "FormMatrixKM2", "mnuShowList", "Command2", "cmdGrad"),
    MatrixList("MatrixSumList", "cmdMatrizenPM", "FormMatrixABPM", "mnuShowList", "Command2", "cmdAminusB"),
    MatrixList("MatrixThreeList", "cmdMatrizenKM3", "FormMatrixKM3", "mnuResultList", "Command2", "cmdGrad"),
    MatrixList("MatrixThreeListAB", "cmdMatrizenKM3", "FormMatrixKM3", "mnuResultListAB", "Command2AB", "cmdGrad"),
    MatrixList("MatrixFourList", "cmdMatrizenKM4", "FormMatrixKM4", "mnuResultList", "Command2", "cmdGrad"),
    MatrixList("MatrixFourListAB", "cmdMatrizenKM4", "FormMatrixKM4", "mnuResultListAB", "Command2AB", "cmdGrad"),
    MatrixList("MatrixFourListABC", "cmdMatrizenKM4", "FormMatrixKM4", "mnuResultListABC", "Command2ABC", "cmdGrad"),
    MatrixList("MatrixInverseList", "cmdMatrixInv", "FormMatrixInv", "mnuShowList", "Command2", "cmdGrad"),
    MatrixList("MatrixTransposedList", "cmdTransponieren", "frmMtransposition", "mnuShowList", "Command2", "cmdGrad"),
    {"FinanceExtraRates",
     [](RealProgram& p) -> Control* {
       Form& w = Open(p, {{"FormH", "cmdZins"}, {"FormZR", "cmdZZ"}}, "Form2");
       if (!ClickOn(p, w.namedControl("Command2"))) return nullptr;
       return Shown(p, w.namedControl("Command1"));
     },
     "Form2", "cmdRun"},
    {"LoanExtraRedemption",
     [](RealProgram& p) -> Control* {
       Form& w = Open(p, {{"FormH", "cmdZins"}, {"FormZR", "CmdTilgungsD"}}, "Form27");
       p.press(w, "mnuSondertilgung");
       // The user is at a cell of the panel's grid.
       if (!Shown(p, w.namedControl("Grid1")) || !ClickOn(p, w.namedControl("Grid1"))) return nullptr;
       Control& editor = w.namedControl("Text2");
       if (!WaitUntil([&] {
             p.presenter().flush();
             return editor.hasFocus();
           }))
         return nullptr;
       return Shown(p, w.namedControl("Label1"));
     },
     "Form27", "Text3"},
    {"PaintBrushFactor",
     [](RealProgram& p) -> Control* {
       // The supplementary programs show the main window's Paint button.
       Form& w = Open(p, {{"FormH", "mnuZusatzpro"}, {"FormH", "cmdMalen"}}, "Form3");
       p.press(w, "mnucmdPinselFaktor");
       // The factor typed and confirmed with Return puts the panel away.
       auto& field = static_cast<EditableControl&>(w.namedControl("TextFaktor"));
       if (!Shown(p, field) || !ClickOn(p, field)) return nullptr;
       if (!WaitUntil(
               [&] {
                 p.presenter().flush();
                 QWidget* box = p.presenter().widgetOf(field);
                 return field.hasFocus() && box && box->hasFocus();
               },
               8000))
         return nullptr;
       if (!Type("2") || !Holds(p, field, "2")) return nullptr;
       return static_cast<Control*>(&field);
     },
     "Form3", "Malen", 0},
    {"InterpolationCancel", [](RealProgram& p) { return InterpolationNameFields(p, "cmdAbbr"); }, "frmInterPo",
     "cmdDirekt"},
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
    // the universal calculator and the plot window give it to their input
    // line as they come back.
    Returning("UniversalEditInput", kUniversal, By::Click, "cmdEdit1", "frmUniEdit1", "cmdClose", "rText1"),
    Returning("UniversalEditConstants", kUniversal, By::Click, "cmdEdit2", "frmUniEdit2", "cmdCloseII", "rText1"),
    Returning("PlotEditInput", kPlot, By::Click, "cmdPlottEdit1", "frmPlottEdit1", "cmdClose", "rText1"),
    Returning("PlotEditConstants", kPlot, By::Click, "cmdPlottEdit2", "frmPlottEdit2", "cmdCloseII", "rText1"),
    Returning("SmartEditInput", kSmart, By::Click, "cmdEdit1", "frmSmartEdit1", "cmdClose", "cmdEdit1"),
    Returning("SmartEditConstants", kSmart, By::Click, "cmdEdit2", "frmSmartEdit2", "cmdCloseII", "cmdEdit2"),
};

INSTANTIATE_TEST_SUITE_P(Windows, KeysAfterClose, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::test
