// The whole program on its real services and widgets, on the X screen that
// scripts/with-x started under the openbox window manager, with a home
// folder of its own; the user's input comes through the X server (xdotool)
// and the window manager (wmctrl) as a desktop delivers it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "app/form_h.h"
#include "app/shell.h"
#include "common/folder_state.h"
#include "common/program.h"
#include "platform/model/form.h"
#include "platform/model/menu.h"
#include "platform/model/window_system.h"
#include "platform/qt/presenter.h"
#include "platform/qt/qt_services.h"
#include "support/temp_dir.h"
#include "support/waits.h"

namespace kv::test {

// Runs an X tool to its end (xdotool, wmctrl); true when it succeeded.
inline bool Tool(const QString& program, const QStringList& args) {
  return QProcess::execute(program, args) == 0;
}

inline QString WindowId(const QWidget& w) { return QStringLiteral("0x%1").arg(w.winId(), 0, 16); }

// Processes events until the condition holds; false after `ms` milliseconds
// of machine time.
inline bool WaitUntil(const std::function<bool()>& condition, int ms = kWaitMs) {
  MachineClock clock;
  while (!condition()) {
    if (clock.elapsedMs() > ms) return false;
    QTest::qWait(10);
  }
  return true;
}

// Waits until the window manager has given the window the keyboard, so
// that keys sent now reach it and not the window behind it; false after
// kWaitMs.
inline bool HasKeyboard(const QWidget& w) {
  return WaitUntil([&] { return w.windowHandle() && QGuiApplication::focusWindow() == w.windowHandle(); });
}

class RealProgram {
 public:
  // beforeStart lays files into the Documents folder before the program
  // starts on it.
  explicit RealProgram(const std::function<void(const std::filesystem::path&)>& beforeStart = {}) {
    const char* home = std::getenv("HOME");
    oldHome_ = home ? home : "";
    std::filesystem::create_directories(home_ / "Documents");
    if (beforeStart) beforeStart(home_ / "Documents");
    setenv("HOME", home_.path().c_str(), 1);
    program_ = std::make_unique<Program>(MakeQtServices());
    RegisterProgramWindows(*program_);
    presenter_ = std::make_unique<Presenter>(program_->windows());
    presenter_->setQuitWhenNoWindowLoaded(false);
    StartProgram(*program_);
    presenter_->flush();
  }
  ~RealProgram() {
    presenter_.reset();
    program_.reset();
    setenv("HOME", oldHome_.c_str(), 1);
  }

  Program& program() { return *program_; }
  Presenter& presenter() { return *presenter_; }
  WindowSystem& windows() { return program_->windows(); }
  FormH& main() { return windows().form<FormH>("FormH"); }
  Form* loaded(const std::string& name) { return windows().loadedForm(name); }
  std::string deckFolder() { return program_->folders().gDeckFolder; }

  // The window of a form once it shows on the screen inside the window
  // manager's frame; nullptr when it does not within kWaitMs.
  QWidget* framed(const Form& form) {
    QWidget* w = nullptr;
    const bool shown = WaitUntil([&] {
      presenter_->flush();
      w = presenter_->windowOf(form);
      return w && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed() &&
             w->windowHandle()->frameMargins().top() > 0;
    });
    return shown ? w : nullptr;
  }

  // The same once its place has stopped changing: the window manager may
  // still move a window it framed a moment ago.
  QWidget* settled(const Form& form) {
    QWidget* w = framed(form);
    if (!w) return nullptr;
    QRect last;
    int still = 0;
    WaitUntil([&] {
      presenter_->flush();
      const QRect now = w->frameGeometry();
      still = now == last ? still + 1 : 0;
      last = now;
      return still >= 8;
    });
    return w;
  }

  // A click on a button or a menu item as its widget receives it.
  void press(Control& c) {
    if (auto* m = dynamic_cast<Menu*>(&c)) {
      presenter_->actionOf(*m)->trigger();
      QCoreApplication::processEvents();  // a title's command runs once the click is over
    } else if (auto* b = qobject_cast<QAbstractButton*>(presenter_->widgetOf(c))) {
      b->click();
    }
    presenter_->flush();
  }
  void press(Form& form, const std::string& control) { press(form.namedControl(control)); }

  // Clicks with the real pointer at a point of the screen.
  static bool click(QPoint global, int button = 1) {
    return Tool("xdotool", {"mousemove", QString::number(global.x()), QString::number(global.y()), "click",
                            QString::number(button)});
  }

 private:
  TempDir home_;
  std::string oldHome_;
  std::unique_ptr<Program> program_;
  std::unique_ptr<Presenter> presenter_;
};

}  // namespace kv::test
