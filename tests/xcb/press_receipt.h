// Whether the presses of a click reached the program's window, seen from a
// connection of its own to the X server, so that nothing of the program runs
// while the test waits: a click whose command opens a message the test
// answers with keys afterwards must not run inside the wait.
#pragma once

#include <poll.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include "support/waits.h"

namespace kv::test {

// Selects the pointer's presses on the window the program receives a
// widget's presses on. The X server gives a press to every client that
// selected it there, and to none of them while a grab takes it elsewhere
// (the window manager's that it never passes on). Mostly: on a busy
// machine the second press of a double click, stamped well within the
// double-click time, has been held back from both (seen in about one run
// in 50) and reached the program only once the program ran again, so a
// shortfall is checked against what the program takes (`PressesTaken`)
// before a click is sent again. The release
// is left alone, so that it goes with the press's implicit grab to the
// program, whose selection is the older one.
class PressReceipt {
 public:
  explicit PressReceipt(const QWidget& onto)
      : c_(xcb_connect(nullptr, nullptr), &xcb_disconnect), window_(static_cast<xcb_window_t>(onto.effectiveWinId())) {
    if (xcb_connection_has_error(c_.get()) || window_ == XCB_NONE) return;
    const xcb_query_extension_reply_t* input = xcb_get_extension_data(c_.get(), &xcb_input_id);
    if (!input || !input->present) return;
    opcode_ = input->major_opcode;
    // The server takes XI2 requests only from a client that said its version.
    std::free(xcb_input_xi_query_version_reply(c_.get(), xcb_input_xi_query_version(c_.get(), 2, 2), nullptr));
    usable_ = select(XCB_INPUT_XI_EVENT_MASK_BUTTON_PRESS);
  }
  ~PressReceipt() {
    if (usable_) select(0);
  }
  PressReceipt(const PressReceipt&) = delete;
  PressReceipt& operator=(const PressReceipt&) = delete;

  // False where the server lacks the input extension or refused the
  // selection; the click then goes unwatched.
  bool usable() const { return usable_; }

  // Waits until `count` presses of the button have reached the window since
  // the selection, or `ms` milliseconds of machine time have passed; the X
  // server's time stamps of the presses of that button seen.
  const std::vector<uint32_t>& waitFor(int button, int count, int ms) {
    const std::vector<uint32_t>& seen = seen_.at(static_cast<std::size_t>(button));
    MachineClock clock;
    for (;;) {
      while (xcb_generic_event_t* e = xcb_poll_for_event(c_.get())) {
        const auto* ge = reinterpret_cast<const xcb_ge_generic_event_t*>(e);
        if ((e->response_type & 0x7f) == XCB_GE_GENERIC && ge->extension == opcode_ &&
            ge->event_type == XCB_INPUT_BUTTON_PRESS) {
          const auto* press = reinterpret_cast<const xcb_input_button_press_event_t*>(e);
          if (press->detail < seen_.size()) seen_[press->detail].push_back(press->time);
        }
        std::free(e);
      }
      const double left = ms - clock.elapsedMs();
      if (seen.size() >= static_cast<std::size_t>(count) || left <= 0 || xcb_connection_has_error(c_.get()))
        return seen;
      pollfd fd{xcb_get_file_descriptor(c_.get()), POLLIN, 0};
      poll(&fd, 1, static_cast<int>(std::min(left, 50.0)) + 1);
    }
  }

 private:
  bool select(uint32_t events) {
    struct {
      xcb_input_event_mask_t head;
      uint32_t mask;
    } m{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, events};
    xcb_generic_error_t* e =
        xcb_request_check(c_.get(), xcb_input_xi_select_events_checked(c_.get(), window_, 1, &m.head));
    const bool taken = e == nullptr;
    std::free(e);
    return taken;
  }

  std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> c_;
  xcb_window_t window_;
  int opcode_ = -1;
  std::array<std::vector<uint32_t>, 32> seen_;  // by button
  bool usable_ = false;
};

// The presses of a button that the program's window takes, as Qt hands
// them to it: one event per press, and a double click's second press also
// as a double click. Counted only while the program runs.
class PressesTaken : public QObject {
 public:
  // button: the X server's number (1 left, 2 middle, 3 right).
  PressesTaken(const QWidget& onto, int button) : window_(onto.window()->windowHandle()), button_(QtButton(button)) {
    if (window_) window_->installEventFilter(this);
  }
  ~PressesTaken() override {
    if (window_) window_->removeEventFilter(this);
  }
  PressesTaken(const PressesTaken&) = delete;
  PressesTaken& operator=(const PressesTaken&) = delete;

  // Whether the window has taken `count` presses, a double click among
  // them where `count` is 2.
  bool took(int count) const { return presses_ >= count && (count != 2 || doubled_); }
  int presses() const { return presses_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == window_ && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) &&
        static_cast<QMouseEvent*>(e)->button() == button_) {
      if (e->type() == QEvent::MouseButtonPress) ++presses_;
      else doubled_ = true;
    }
    return false;
  }

 private:
  static Qt::MouseButton QtButton(int button) {
    switch (button) {
      case 1: return Qt::LeftButton;
      case 2: return Qt::MiddleButton;
      case 3: return Qt::RightButton;
      default: return Qt::NoButton;
    }
  }

  QPointer<QWindow> window_;
  Qt::MouseButton button_;
  int presses_ = 0;
  bool doubled_ = false;
};

}  // namespace kv::test
