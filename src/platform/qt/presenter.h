// Shows the window model as Qt widgets and feeds the user's input back to it.
//
//   QApplication app(argc, argv);
//   kv::Program program(kv::MakeQtServices());
//   kv::Presenter presenter(program.windows());
//   ...load and show windows...
//   return app.exec();
//
// Every loaded window becomes a top-level widget and every control a child
// widget; changes that code makes to the model are gathered and applied
// once the event loop is idle (or at flush()), so a loop that writes a
// property a thousand times costs one widget update. The presenter also
// drives the model's timer clock, collects unloaded windows when idle, and
// leaves the event loop with status 0 once no window is loaded any more.
// Closing a window only asks the model (QueryUnload, Unload), so Qt's own
// quit on the last closed window is switched off.
//
// One presenter per window system, created after the QApplication and
// destroyed before it; it must not outlive the window system.
#pragma once

#include <functional>
#include <memory>

#include <QImage>

class QAction;
class QMenu;
class QWidget;

namespace kv {

class Control;
class Form;
class Menu;
class WindowSystem;
class PresenterCore;

class Presenter {
 public:
  // `beforeMeasuring`, where given, is called once the presenter has made
  // what needs no font and before it first measures a text: the start
  // waits there for the fonts being set up beside it.
  explicit Presenter(WindowSystem& windows, const std::function<void()>& beforeMeasuring = {});
  ~Presenter();
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  // Applies every pending model change to the widgets now, and lets the
  // model do the work it keeps until its windows are drawn.
  void flush();

  // Leave the event loop (status 0) when the last window unloads; on by default.
  void setQuitWhenNoWindowLoaded(bool quit);

  // ---- the widgets, for tests and tools (nullptr when there is none) ----
  QWidget* windowOf(const Form& form) const;      // the top-level window
  QWidget* clientOf(const Form& form) const;      // its inner area
  QWidget* widgetOf(const Control& control) const;  // none for a one-line field not shown yet
  QAction* actionOf(const Menu& menu) const;      // a menu's item
  QMenu* submenuOf(const Menu& menu) const;       // the drop-down of a menu with items
  // The window as the screen shows it (flushes first).
  QImage grab(const Form& form);

 private:
  std::unique_ptr<PresenterCore> core_;
};

}  // namespace kv
