#pragma once

#include <cstdint>
#include <string>

#include "platform/model/control.h"

namespace kv {

// Timer: fires TimerEvent every Interval milliseconds of the window
// system's clock while Enabled, Interval > 0 and its window is loaded.
// (A member cannot share the class's name, so the original's Timer event
// is called TimerEvent here.)
class Timer : public Control {
 public:
  Timer(Form& owner, std::string name, int index = -1);
  ~Timer() override;

  Long Interval() const { return interval_; }
  void setInterval(Long ms);  // error 380 outside 0..65535; restarts the count

  std::function<void()> TimerEvent;

  bool canFocus() const override { return false; }
  // Whether it counts now, and when it fires next.
  bool running() const;
  std::int64_t dueMs() const { return due_; }
  // Called by the window system when it is due.
  void fire();
  // Starts counting the interval anew from now.
  void restart();

 protected:
  void enabledChanged() override { restart(); }

 private:

  Long interval_ = 0;
  std::int64_t due_ = 0;
};

}  // namespace kv
