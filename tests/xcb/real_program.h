// The whole program on its real services and widgets, on the X screen that
// scripts/with-x started under the openbox window manager, with a home
// folder of its own; the user's input comes through the X server (xdotool)
// and the window manager (wmctrl) as a desktop delivers it.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QStyleHints>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include "app/form_h.h"
#include "app/shell.h"
#include "common/folder_state.h"
#include "common/program.h"
#include "platform/model/form.h"
#include "platform/model/menu.h"
#include "platform/model/window_system.h"
#include "platform/qt/presenter.h"
#include "platform/qt/qt_services.h"
#include "press_receipt.h"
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

// Asking the X server itself, on the connection Qt uses.
inline xcb_connection_t* Server() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}
template <typename Reply>
using ServerReply = std::unique_ptr<Reply, decltype(&std::free)>;
inline xcb_window_t ServerRoot(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// Waits until the X server has answered a request sent now, then processes
// what came: the input it sent the program before that (a key xdotool typed
// a moment ago) has then reached the program's windows.
inline void ServerRoundTrip() {
  if (xcb_connection_t* c = Server()) std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  QCoreApplication::processEvents();
}

// Whether the X server shows the window: it and every window that holds it
// are mapped. On a busy machine the server maps a window a while after the
// program showed it, and the window manager maps its frame later still.
inline bool ServerShows(const QWidget& w) {
  xcb_connection_t* c = Server();
  const QWindow* handle = w.window()->windowHandle();
  if (!c || !handle) return false;
  ServerReply<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, static_cast<xcb_window_t>(handle->winId())),
                                      nullptr),
      &std::free);
  return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// The window's frame, the window manager's included, within its screen.
inline ::testing::AssertionResult FrameOnScreen(const QWidget& w) {
  const QRect frame = w.frameGeometry();
  const QRect screen = w.screen()->geometry();
  if (screen.contains(frame)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                       << frame.height() << " on a screen of " << screen.width() << "x"
                                       << screen.height();
}

// Whether the window is the X server's input focus or holds it.
inline bool FocusWithin(xcb_connection_t* c, xcb_window_t window) {
  ServerReply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr),
                                                 &std::free);
  if (!focus) return false;
  for (xcb_window_t f = focus->focus; f != XCB_NONE && f != XCB_INPUT_FOCUS_POINTER_ROOT;) {
    if (f == window) return true;
    ServerReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, f), nullptr), &std::free);
    if (!tree || f == tree->root) return false;
    f = tree->parent;
  }
  return false;
}

// Whether the window manager has caught up with the server: the window it
// names active holds the server's input focus, or it names none. Until
// then it still has focus changes to carry out, and windows to raise with
// them, on a busy machine long after the program asked for them.
// The window the window manager names active (_NET_ACTIVE_WINDOW), of
// any program; XCB_NONE where it names none.
inline xcb_window_t ServerActiveWindow() {
  xcb_connection_t* c = Server();
  if (!c) return XCB_NONE;
  static constexpr char kName[] = "_NET_ACTIVE_WINDOW";
  ServerReply<xcb_intern_atom_reply_t> atom(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof kName - 1, kName), nullptr), &std::free);
  if (!atom || atom->atom == XCB_NONE) return XCB_NONE;  // no window manager that names one
  ServerReply<xcb_get_property_reply_t> property(
      xcb_get_property_reply(c, xcb_get_property(c, 0, ServerRoot(c), atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr),
      &std::free);
  if (!property || xcb_get_property_value_length(property.get()) < 4) return XCB_NONE;
  return *static_cast<const xcb_window_t*>(xcb_get_property_value(property.get()));
}

inline bool WindowManagerCaughtUp() {
  xcb_connection_t* c = Server();
  if (!c) return false;
  const xcb_window_t active = ServerActiveWindow();
  return active == XCB_NONE || FocusWithin(c, active);
}

// The root's child that holds the widget's window: the window manager's
// frame around it, or the window itself where it has none (a popup).
// XCB_NONE when the server does not know it.
inline xcb_window_t ServerFrameOf(const QWidget& w) {
  xcb_connection_t* c = Server();
  const QWindow* handle = w.window()->windowHandle();
  if (!c || !handle) return XCB_NONE;
  const xcb_window_t root = ServerRoot(c);
  for (auto top = static_cast<xcb_window_t>(handle->winId());;) {
    ServerReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, top), nullptr), &std::free);
    if (!tree) return XCB_NONE;
    if (tree->parent == root || tree->parent == XCB_NONE) return top;
    top = tree->parent;
  }
}

// The root's children the screen shows (the window manager's frames and
// the windows without one), with their rectangles, bottom first.
inline std::vector<std::pair<xcb_window_t, QRect>> ServerStack() {
  std::vector<std::pair<xcb_window_t, QRect>> stack;
  xcb_connection_t* c = Server();
  if (!c) return stack;
  ServerReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, ServerRoot(c)), nullptr),
                                           &std::free);
  if (!tree) return stack;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
    ServerReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr), &std::free);
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE ||
        attributes->_class == XCB_WINDOW_CLASS_INPUT_ONLY)
      continue;
    ServerReply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, xcb_get_geometry(c, children[i]), nullptr),
                                            &std::free);
    if (g) stack.emplace_back(children[i], QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width));
  }
  return stack;
}

// The windows the screen shows over a part of `area`, a widget of the window
// `window` (the open question's box, another window), as the X server
// stacks them: "" when all of it shows.
inline std::string AreaCoveredBy(const QWidget& window, const QWidget& area) {
  const QWidget* dialog = QApplication::activeModalWidget();
  const QRect shown(area.mapToGlobal(QPoint(0, 0)), area.size());
  const xcb_window_t own = ServerFrameOf(window);
  const std::vector<std::pair<xcb_window_t, QRect>> stack = ServerStack();
  // Bottom first: the ones after the window's frame lie over it.
  auto it = std::find_if(stack.begin(), stack.end(), [&](const auto& f) { return f.first == own; });
  if (it == stack.end()) return "the window is not on the screen";
  std::string covered;
  for (++it; it != stack.end(); ++it) {
    const QRect over = it->second & shown;
    if (over.isEmpty()) continue;
    covered += std::string(dialog && it->first == ServerFrameOf(*dialog) ? "the question" : "a window") + " over " +
               std::to_string(over.width()) + "x" + std::to_string(over.height()) + " px; ";
  }
  return covered;
}

// The root's child the screen shows uppermost at a point: the frame of the
// window the user sees there. XCB_NONE where none is.
inline xcb_window_t ServerTopAt(QPoint global) {
  const std::vector<std::pair<xcb_window_t, QRect>> stack = ServerStack();
  for (auto it = stack.rbegin(); it != stack.rend(); ++it)
    if (it->second.contains(global)) return it->first;
  return XCB_NONE;
}

// Whether the X server has the pointer at `global` and there over the
// widget's point `local`: its window is the topmost at that place (the one
// the server hands a click to, also while another window of the program
// holds a modal loop or a popup grabs the pointer) and lies where Qt has it.
// Qt's own view of the pointer comes from the same server, but later, and
// not for a window blocked by a modal dialog.
inline bool ServerHasPointerOn(const QWidget& w, QPoint local, QPoint global) {
  xcb_connection_t* c = Server();
  const QWindow* handle = w.window()->windowHandle();
  if (!c || !handle) return false;
  const auto window = static_cast<xcb_window_t>(handle->winId());
  const xcb_window_t root = ServerRoot(c);
  // The window manager's frame around the window, or a popup of its own.
  const xcb_window_t top = ServerFrameOf(w);
  if (top == XCB_NONE) return false;
  ServerReply<xcb_query_pointer_reply_t> pointer(xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr),
                                                 &std::free);
  if (!pointer || pointer->child != top || pointer->root_x != global.x() || pointer->root_y != global.y())
    return false;
  ServerReply<xcb_translate_coordinates_reply_t> inWindow(
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, root, window, global.x(), global.y()), nullptr),
      &std::free);
  return inWindow && QPoint(inWindow->dst_x, inWindow->dst_y) == w.mapTo(w.window(), local);
}

// Whether the X server sends the keys typed now to the window: its input
// focus is in it. Qt's focus window may change before the server's (as a
// window hides) or after it.
inline bool ServerFocusOn(const QWindow& w) {
  xcb_connection_t* c = Server();
  return c && FocusWithin(c, static_cast<xcb_window_t>(w.winId()));
}

// Whether an open popup (a drop-down) or a dialog of another window lies
// over a point of a widget: a click there reaches that one.
inline bool HiddenOver(const QWidget& w, QPoint local) {
  const QPoint at = w.mapToGlobal(local);
  for (const QWidget* top : {QApplication::activePopupWidget(), QApplication::activeModalWidget()})
    if (top && top != w.window() && top->frameGeometry().contains(at)) return true;
  return false;
}

// Runs xdotool's key or type command (its arguments) once the keys reach the
// window Qt shows with the keyboard: a key sent while the window manager
// has yet to give that window the server's focus goes elsewhere or nowhere.
// (Qt names a window active as the one over it hides, before the server
// has given it the focus, and none for a while after.) A popup takes the
// keys by a grab of its own, wherever the focus is.
//
// Keys are not sent where that never comes (false, and why): sent anyway,
// they would go wherever the server's focus is, and the test would fail
// later at a field that lacks them, as if the program had lost them.
inline bool SendKeys(const QStringList& xdotool) {
  const bool reached = WaitUntil([] {
    const QWindow* w = QGuiApplication::focusWindow();
    return w && (w->type() == Qt::Popup || (ServerFocusOn(*w) && WindowManagerCaughtUp()));
  });
  if (!reached) {
    const QWindow* w = QGuiApplication::focusWindow();
    std::cerr << "keys " << xdotool.join(' ').toStdString() << " not sent: "
              << (!w                      ? "Qt shows no window with the keyboard"
                  : !ServerFocusOn(*w)    ? "the X server's focus is not in the window Qt shows with the keyboard"
                                          : "the window manager names another window active")
              << std::endl;
    return false;
  }
  return Tool("xdotool", xdotool);
}

// Whether the window manager has given the window the keyboard, so that
// keys sent now reach it and not the window behind it; HasKeyboard waits
// for it, false after kWaitMs.
inline bool KeyboardIn(const QWidget& w) {
  return w.windowHandle() && QGuiApplication::focusWindow() == w.windowHandle() && ServerFocusOn(*w.windowHandle()) &&
         WindowManagerCaughtUp();
}
inline bool HasKeyboard(const QWidget& w) {
  return WaitUntil([&] { return KeyboardIn(w); });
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

  // Takes in what the X server has sent the program so far, the keys typed
  // a moment ago among them, and shows what they did: a place worked out
  // from the program next (a cell's point for a click) is then where those
  // keys left it, not where it was while they were on their way.
  void takeSentInput() {
    ServerRoundTrip();
    presenter_->flush();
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

  // Puts the real pointer on a point of a widget (in the widget's own
  // pixels) and waits until the X server has it there. Until then a click
  // would reach another window: on a busy machine the window manager may not
  // yet have raised the widget's window over the one shown before it, nor
  // moved it where the program put it. False when the widget goes, or the
  // screen does not show it under the pointer within kWaitMs.
  static bool pointAt(QWidget& onto, QPoint local) {
    QPointer<QWidget> widget(&onto);
    QPoint at(-1, -1);
    bool failed = false;
    const bool there = WaitUntil([&] {
      if (!widget || !widget->isVisible()) return failed = true;
      // The window may still move: the pointer follows it.
      const QPoint now = widget->mapToGlobal(local);
      if (now != at) {
        at = now;
        if (!Tool("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y())})) return failed = true;
      }
      return ServerShows(*widget) && ServerHasPointerOn(*widget, local, at) && WindowManagerCaughtUp();
    });
    return there && !failed;
  }

  // Clicks a point of a widget with the real pointer once the screen shows
  // the widget there, `times` times in a row (2: a double click); false
  // when a popup or dialog hides that point. The presses and releases go in
  // one go, so that a busy machine does not part a double click into two.
  //
  // Then it waits, without running anything of the program, until the
  // presses have reached the widget's window: a click whose command opens a
  // message that the test answers with keys afterwards must not run inside
  // the wait. A window manager that takes a press for itself (on a busy
  // machine, one that has yet to finish raising or focusing the window)
  // never passes it on, and xdotool can be held between the two clicks of a
  // double click long enough for the X server to stamp them further apart
  // than a double click, as it would a user's slow one. Either is said, and
  // the click sent again, up to three times in all; a press that merely
  // comes late is waited for long enough not to be sent twice, and a
  // shortfall the program's own window did not have (it took every press,
  // and a double click) is not sent again. Where the program took part of
  // the click, `putBack` undoes what that part did before it is sent again
  // (without it the click goes again as it is). A popup's
  // grab keeps presses from any other client, so a click into one goes
  // unwatched.
  static bool click(QWidget& onto, QPoint local, int button = 1, int times = 1,
                    const std::function<bool()>& putBack = {}) {
    if (HiddenOver(onto, local) || !pointAt(onto, local)) return false;
    QStringList args;
    for (int i = 0; i < times; ++i) args << "mousedown" << QString::number(button) << "mouseup" << QString::number(button);
    if (QApplication::activePopupWidget()) return Tool("xdotool", args);
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    for (int attempt = 1;; ++attempt) {
      PressReceipt receipt(onto);
      PressesTaken taken(onto, button);
      if (!Tool("xdotool", args)) return false;
      if (!receipt.usable()) return true;
      const std::vector<uint32_t>& presses = receipt.waitFor(button, times, kWaitMs);
      const char* again = attempt < 3 ? ", sent again" : "";
      if (presses.size() < static_cast<std::size_t>(times)) {
        std::cerr << "click: the window received " << presses.size() << " of its " << times << " presses";
      } else if (times == 2 && presses[1] - presses[0] >= static_cast<uint32_t>(interval)) {
        std::cerr << "double click: the X server stamped its presses " << presses[1] - presses[0] << " ms apart";
      } else {
        return true;
      }
      // The program runs now: a press held back by the window manager may
      // still come, and what the program took decides.
      if (WaitUntil([&] { return taken.took(times); }, 2000)) {
        std::cerr << "; the program took " << (times == 2 ? "a double click" : "every press") << std::endl;
        return true;
      }
      std::cerr << "; the program took " << taken.presses() << again << std::endl;
      if (attempt == 3) return true;
      // What the presses taken began would change what the click sent again
      // does (a double click after a click): the caller puts it back.
      if (taken.presses() > 0 && putBack && !putBack()) return false;
      // The first press sent again must not pair with a press taken.
      if (taken.presses() > 0) QTest::qWait(interval + 100);
      if (HiddenOver(onto, local) || !pointAt(onto, local)) return false;
    }
  }
  static bool click(QWidget& onto, int button = 1) { return click(onto, onto.rect().center(), button); }

  // Turns the real wheel down by `notches` over the middle of a widget once
  // the screen shows the widget under the pointer, and waits as a click
  // does until the window has received every notch (a press of button 5);
  // notches that never arrive are said and sent again, up to three times.
  static bool wheelDown(QWidget& onto, int notches) {
    const QPoint middle = onto.rect().center();
    for (int attempt = 1; notches > 0; ++attempt) {
      if (HiddenOver(onto, middle) || !pointAt(onto, middle)) return false;
      const QStringList args{"click", "--repeat", QString::number(notches), "--delay", "40", "5"};
      if (QApplication::activePopupWidget()) return Tool("xdotool", args);
      PressReceipt receipt(onto);
      if (!Tool("xdotool", args)) return false;
      if (!receipt.usable()) return true;
      const int seen = static_cast<int>(receipt.waitFor(5, notches, kWaitMs).size());
      if (seen >= notches) return true;
      std::cerr << "wheel: the window received " << seen << " of its " << notches << " notches"
                << (attempt < 3 ? ", the others sent again" : "") << std::endl;
      if (attempt == 3) return true;
      notches -= seen;
    }
    return true;
  }

 private:
  TempDir home_;
  std::string oldHome_;
  std::unique_ptr<Program> program_;
  std::unique_ptr<Presenter> presenter_;
};

}  // namespace kv::test
