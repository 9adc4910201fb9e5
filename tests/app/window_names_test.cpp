// The names by which windows, the engine and the relays reach other windows
// resolve on the windows the program really registers. Windows of modules
// still to come stand in as empty windows and are checked as soon as their
// own class replaces the stand-in.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/shell.h"
#include "common/angle_mode.h"
#include "common/relays.h"
#include "common/window_names.h"
#include "platform/model/command_button.h"
#include "shell_fixture.h"

namespace kv {
namespace {

using test::Shell;

// Call-in members whose window is built while the code behind them is not
// yet, and windows built without their call-in members yet: none today.
const std::set<std::string> kCallInsPending = {};
const std::set<std::string> kCallInWindowsPending = {};

// A new, not loaded instance of a window the program builds itself; every
// window of the registry must be registered.
std::unique_ptr<Form> BuiltWindow(Shell& shell, const std::string& name) {
  WindowSystem& ws = shell.p.windows();
  if (!ws.isRegistered(name)) {
    ADD_FAILURE() << name << " is not registered";
    return nullptr;
  }
  return ws.createInstance(name);
}

TEST(WindowNames, EveryRegisteredWindowCarriesItsRegistryName) {
  Shell shell;
  for (const std::string& name : shell.p.windows().registeredClasses())
    EXPECT_EQ(shell.p.windows().createInstance(name)->ClassName(), name);
}

TEST(WindowNames, HostControlsExistWithTheClassTheirCallersUse) {
  Shell shell;
  int checked = 0;
  for (const HostControlName& h : HostControlNames()) {
    SCOPED_TRACE(std::string(h.window) + "." + h.control);
    std::unique_ptr<Form> window = BuiltWindow(shell, h.window);
    if (!window) continue;
    const Control* control = window->findControl(h.control);
    ASSERT_NE(control, nullptr) << "the window does not create the control";
    EXPECT_TRUE(h.fits(*control)) << "the control is of another class";
    ++checked;
  }
  // The smart calculator's lists, the equation system's status label, the
  // paint canvas and the help list are built today.
  EXPECT_GE(checked, 5);
}

TEST(WindowNames, AngleButtonsExistOnEveryBuiltWindowThatSwitches) {
  Shell shell;
  int checked = 0;
  for (const char* name : kAngleButtonWindows) {
    SCOPED_TRACE(name);
    std::unique_ptr<Form> window = BuiltWindow(shell, name);
    if (!window) continue;
    EXPECT_NE(window->findControl(host::angle::cmdGrad), nullptr);
    EXPECT_NE(window->findControl(host::angle::cmdRad), nullptr);
    ++checked;
  }
  EXPECT_GE(checked, 1);
}

// Every name in a window's design tables (captions, tool tips, menus,
// places, colours, focus steps) is a control of the window it names, and
// each window builds and loads, applying its tables, without a name that
// fails to resolve.
TEST(WindowNames, EveryDesignTableNamesControlsThatExist) {
  std::vector<std::string> classes;
  {
    Shell probe;
    classes = probe.p.windows().registeredClasses();
  }
  int names = 0;
  std::set<std::string> windowsWithTables;
  for (const std::string& name : classes) {
    SCOPED_TRACE(name);
    Shell shell;
    WindowSystem& ws = shell.p.windows();
    std::unique_ptr<Form> window;
    try {
      window = ws.createInstance(name);
    } catch (const std::exception& e) {
      ADD_FAILURE() << name << " cannot be built: " << e.what();
      continue;
    }
    for (const Form::NameTable& table : window->DesignNameTables()) {
      std::unique_ptr<Form> other;
      if (!table.window.empty()) other = ws.createInstance(table.window);
      const Form& owner = other ? *other : *window;
      for (const std::string& control : table.names) {
        EXPECT_NE(owner.findControl(control), nullptr)
            << name << ", table \"" << table.table << "\": " << owner.ClassName() << " has no control " << control;
        ++names;
      }
      windowsWithTables.insert(name);
    }
    shell.start();
    try {
      ws.form(name);
    } catch (const std::exception& e) {
      ADD_FAILURE() << name << " does not load: " << e.what();
    }
  }
  // The plot window's tables, the finance windows' focus fields and the
  // menus' fields in the windows they open at least.
  EXPECT_TRUE(windowsWithTables.count(win::frmPlott.name));
  EXPECT_TRUE(windowsWithTables.count(win::Form2D.name));
  EXPECT_TRUE(windowsWithTables.count(win::FormZR.name));
  EXPECT_TRUE(windowsWithTables.count(win::formMatrixDeck.name));
  EXPECT_GT(names, 300);
}

// A call-in member runs on a fresh instance; an unknown member is refused
// (CallIn false). A member that fails was still found.
TEST(WindowNames, CallInMembersAreOfferedByTheirWindows) {
  Shell shell;
  int checked = 0;
  for (const CallInId& c : CallInNames()) {
    const std::string name = std::string(c.window.name) + "." + c.member;
    SCOPED_TRACE(name);
    std::unique_ptr<Form> window = BuiltWindow(shell, c.window.name);
    if (!window || kCallInsPending.count(name) || kCallInWindowsPending.count(std::string(c.window.name))) continue;
    auto* target = dynamic_cast<CallInWindow*>(window.get());
    ASSERT_NE(target, nullptr) << "the window offers no call-in members";
    bool offered = false;
    try {
      offered = target->CallIn(c.member);
    } catch (const std::exception&) {
      offered = true;
    }
    EXPECT_TRUE(offered);
    ++checked;
  }
  EXPECT_GE(checked, 4);
}

}  // namespace
}  // namespace kv
