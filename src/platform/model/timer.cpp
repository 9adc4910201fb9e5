/*
 * Registers a timer with the window system for its whole life and reckons when it next falls due.
 */
#include "platform/model/timer.h"

#include "platform/model/form.h"
#include "platform/model/window_system.h"

namespace kv {

Timer::Timer(Form& owner, std::string name, int index) : Control(owner, std::move(name), index) {
  windows().timerConstructed(this);
}

Timer::~Timer() { windows().timerDestructed(this); }

void Timer::setInterval(Long ms) {
  CheckPropertyRange(ms, 0, 65535);
  interval_ = ms;
  restart();
}

bool Timer::running() const { return Enabled() && interval_ > 0 && owner().IsLoaded(); }

void Timer::restart() { due_ = windows().nowMs() + interval_; }

void Timer::fire() {
  // Set before the event runs, so a due time its handler sets stands.
  due_ = windows().nowMs() + interval_;
  Control::fire(TimerEvent);
}

}  // namespace kv
