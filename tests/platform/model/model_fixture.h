// A fresh headless window system per test, and a window class that logs
// its events.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/model/form.h"
#include "platform/model/window_system.h"
#include "platform/testing/headless.h"

namespace kv::test {

using Log = std::vector<std::string>;

// A window that records its own events in a shared log, as "<class>.<event>".
class LoggingForm : public Form {
 public:
  // The log is held by reference, so several windows can write to one list in the order of their
  // events. It must outlive the window.
  LoggingForm(WindowSystem& ws, const std::string& name, Log& log) : Form(ws, name), log_(log) {}

  void Form_Load() override { note("Load"); }
  void Form_Activate() override { note("Activate"); }
  void Form_Deactivate() override { note("Deactivate"); }
  void Form_Resize() override {
    note("Resize");
    // Runs after the note, so whatever the callback logs follows the "Resize" entry. Calling an
    // empty std::function would throw, hence the test.
    if (onResize) onResize();
  }
  void Form_QueryUnload(Integer& cancel, Integer mode) override {
    note("QueryUnload(" + std::to_string(mode) + ")");
    // Hands back the value a test has set beforehand; the default 0 lets the unload go on.
    cancel = cancelQuery;
  }
  void Form_Unload(Integer& cancel) override {
    note("Unload");
    cancel = cancelUnload;
  }
  void Form_Paint() override { note("Paint"); }
  void Form_KeyDown(Integer& keyCode, Integer) override {
    note("KeyDown(" + std::to_string(keyCode) + ")");
    // The code was noted before this, so the log shows the key as it arrived even when it is
    // swallowed.
    if (swallowKeyDown) keyCode = 0;
  }
  void Form_KeyPress(Integer& keyAscii) override {
    note("KeyPress(" + std::to_string(keyAscii) + ")");
    if (swallowKeyPress) keyAscii = 0;
  }
  void Form_DragOver(Control& source, Single, Single, Integer state) override {
    note("DragOver(" + source.Name() + "," + std::to_string(state) + ")");
  }
  void Form_DragDrop(Control& source, Single, Single) override { note("DragDrop(" + source.Name() + ")"); }

  void note(const std::string& what) { log_.push_back(ClassName() + "." + what); }

  Integer cancelQuery = 0, cancelUnload = 0;
  bool swallowKeyDown = false, swallowKeyPress = false;
  std::function<void()> onResize;

 private:
  Log& log_;
};

class ModelTest : public ::testing::Test {
 protected:
  ModelTest() : headless_(MakeHeadless("/tmp")), ws_(headless_.services) {}

  // Registers a logging window class.
  void define(const std::string& name) {
    // The name is captured by copy because the factory can run after define() has returned.
    ws_.registerClass(name, [this, name](WindowSystem& ws) { return std::make_unique<LoggingForm>(ws, name, log_); });
  }
  LoggingForm& form(const std::string& name) { return ws_.form<LoggingForm>(name); }
  // Swapping with an empty list leaves log_ empty, so the next call returns later entries only.
  Log takeLog() {
    Log out;
    out.swap(log_);
    return out;
  }
  HeadlessFakes& fakes() { return headless_.fakes; }

  // Must stay declared before ws_: members are initialised in declaration order, and ws_ is built
  // from headless_.services.
  HeadlessServices headless_;
  WindowSystem ws_;
  Log log_;
};

}  // namespace kv::test
