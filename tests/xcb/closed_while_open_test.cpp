// The window manager closes a window (as a task bar, a pager or the end of
// the session does) while a popup, message box or dialog of that window is
// open: the program goes on, and the window closes or stays as its own code
// decides.
#include <functional>
#include <string>

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include "real_program.h"

namespace kv::test {
namespace {

struct Case {
  const char* name;  // of the test
  // Opens the window from the main window as the user does; its class name.
  std::function<std::string(RealProgram&)> open;
  const char* control;  // right-clicked for its popup; "" for the opener below
  // Opens a message box or dialog of the window (when control is "").
  std::function<void(RealProgram&, Form&)> dialog;
};

std::string Smart(RealProgram& p, const char* module, const char* button) {
  p.press(p.main(), button);
  p.press(p.windows().form(module), "mnusmartRechner");
  return "smallfrm4";
}

std::string Universal(RealProgram& p) {
  p.press(p.main(), "cmdfRechner");
  return "form4";
}

std::string MatrixProduct(RealProgram& p) {
  p.press(p.main(), "cmdMatrizen");
  p.press(p.windows().form("formMatrixDeck"), "cmdMatrizenKM2");
  return "FormMatrixKM2";
}

// Each case runs in a program of its own (ctest starts one per case): a
// window whose close ends the program leaves no program for the next.
class ClosedWhileOpen : public ::testing::TestWithParam<Case> {};

TEST_P(ClosedWhileOpen, TheProgramGoesOnAndTheWindowFollowsItsCode) {
  const Case& c = GetParam();
  RealProgram p;
  const std::string name = c.open(p);
  Form& form = p.windows().form(name);
  QPointer<QWidget> window = p.framed(form);
  ASSERT_TRUE(window) << name;

  // Once the popup or dialog runs: the window manager closes the window;
  // once the window went, or after a while, the popup or dialog is closed.
  int stage = 0;
  bool sawLoop = false;
  MachineClock since;
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    QWidget* open = QApplication::activePopupWidget();
    if (!open) open = QApplication::activeModalWidget();
    if (stage == 0 && open) {
      sawLoop = true;
      stage = 1;
      since.restart();
      Tool("wmctrl", {"-i", "-c", WindowId(*window)});
    } else if (stage == 1 && (!p.loaded(name) || !p.loaded(name)->Visible() || since.elapsedMs() > 1500)) {
      stage = 2;
      if (auto* menu = qobject_cast<QMenu*>(open)) menu->close();
      else if (open) Tool("wmctrl", {"-i", "-c", WindowId(*open)});  // the dialog's own close box
    }
  });
  driver.start(20);

  if (*c.control) {
    QWidget* target = p.presenter().widgetOf(form.namedControl(c.control));
    ASSERT_TRUE(target && target->isVisible()) << c.control;
    ASSERT_TRUE(RealProgram::click(*target, 3));
  } else {
    c.dialog(p, form);
  }
  const bool over = WaitUntil([&] {
    return stage == 2 && !QApplication::activePopupWidget() && !QApplication::activeModalWidget();
  });
  driver.stop();
  EXPECT_TRUE(sawLoop);
  EXPECT_TRUE(over);
  // A closed popup's window goes once its loop has returned, however long a
  // busy machine takes for that.
  if (*c.control)
    WaitUntil([&] {
      p.presenter().flush();
      return p.windows().ended() || !p.loaded(name) || !p.loaded(name)->Visible();
    });
  QTest::qWait(100);
  p.presenter().flush();
  // The window's code may end the program as its window closes (the
  // universal calculator's close box does): it got there without a fault.
  if (p.windows().ended()) return;
  // Alive, and the window shows as its model says (an unloaded window's
  // model has gone by now).
  const Form* now = p.loaded(name);
  const bool shown = now && now->Visible();
  EXPECT_EQ(window && window->isVisible(), shown);
  // A closed popup's window went away; a window blocked by a dialog stays.
  if (*c.control) {
    EXPECT_FALSE(shown);
  }
}

// The empty input line of the smart calculator confirmed: its message box.
void EmptyLineConfirmed(RealProgram& p, Form& smart) {
  QWidget* line = p.presenter().widgetOf(smart.namedControl("smrText1"));
  ASSERT_TRUE(RealProgram::click(*line, QPoint(10, line->height() / 2)));
  ASSERT_TRUE(WaitUntil([&] { return line->hasFocus(); }));
  SendKeys({"key", "Return"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClosedWhileOpen,
    ::testing::Values(
        Case{"SmartFromUniversalFormulaList",
             [](RealProgram& p) { return Smart(p, "form4", "cmdfRechner"); }, "FormelsammlungLGS", nullptr},
        Case{"SmartFromUniversalVariableList",
             [](RealProgram& p) { return Smart(p, "form4", "cmdfRechner"); }, "ListLGSVab", nullptr},
        Case{"SmartFromEquationSystem", [](RealProgram& p) { return Smart(p, "frmLGS", "cmdLGL"); },
             "FormelsammlungLGS", nullptr},
        Case{"SmartFromPlot", [](RealProgram& p) { return Smart(p, "frmPlott", "cmdFkt"); }, "ListLGSVab", nullptr},
        Case{"UniversalEquationList", Universal, "EqList", nullptr},
        Case{"UniversalConstantList", Universal, "KonstList", nullptr},
        Case{"MatrixGrid", MatrixProduct, "GridA", nullptr},
        Case{"SmartMessageBox", [](RealProgram& p) { return Smart(p, "form4", "cmdfRechner"); }, "",
             EmptyLineConfirmed},
        Case{"SmartColourDialog", [](RealProgram& p) { return Smart(p, "form4", "cmdfRechner"); }, "",
             [](RealProgram& p, Form& smart) {
               QTimer::singleShot(0, [&p, &smart] { p.press(smart, "mnuFarbe"); });
             }}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::test
