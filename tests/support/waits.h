// How long a test waits for what it expects to happen (a window to show, a
// key to arrive, a dialog to close, a helper process to end) before it
// fails. A wait ends as soon as its condition holds, so the bound costs
// nothing while the program works.
//
// Every bound counts machine time, not the wall clock: a second counts in
// full only while the machine has a processor free for each task that wants
// one; while other work keeps more tasks running than there are processors,
// it counts that share of a second. What a test waits for (the program, the
// X server, the window manager, a helper process) gets no more than that
// share, so a machine at four times its processors' load stretches each
// bound fourfold instead of failing a test without a fault.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

namespace kv::test {

inline constexpr int kWaitMs = 30000;

// The share of a processor a task of this process gets now (1 on an idle
// machine): the processors it may run on over the tasks that want to run,
// the ones running this moment or, as the last minute's average has it,
// whichever is more.
// It allocates nothing: the watchdog's thread reads it while a test may
// fork, and a child made while another thread held the sanitizers'
// allocator would wait for that lock for ever.
inline double ProcessorShare() {
  double load1 = 0;
  long running = 0;
  char text[128];
  ssize_t got = -1;
  if (const int fd = ::open("/proc/loadavg", O_RDONLY | O_CLOEXEC); fd >= 0) {
    got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
  }
  if (got > 0) {
    // "0.52 0.58 0.59 3/1024 12345": the last minute's load, then the
    // tasks running this moment over all tasks.
    text[got] = '\0';
    char* end = nullptr;
    load1 = std::strtod(text, &end);
    for (int field = 0; field < 3 && *end; ++end)
      if (*end == ' ') ++field;
    running = std::strtol(end, nullptr, 10);
  }
  cpu_set_t set;
  CPU_ZERO(&set);
  long processors = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : sysconf(_SC_NPROCESSORS_ONLN);
  processors = std::max(processors, 1L);
  const double wanting = std::max(load1, static_cast<double>(running));
  return wanting <= static_cast<double>(processors) ? 1.0 : static_cast<double>(processors) / wanting;
}

// Machine time since it started: each stretch of wall time between two
// readings counts with the processor share seen at the later one, so read
// it often (every step of a wait does).
class MachineClock {
 public:
  MachineClock() { restart(); }
  void restart() {
    last_ = std::chrono::steady_clock::now();
    elapsedMs_ = 0;
  }
  double elapsedMs() {
    const auto now = std::chrono::steady_clock::now();
    elapsedMs_ += std::chrono::duration<double, std::milli>(now - last_).count() * ProcessorShare();
    last_ = now;
    return elapsedMs_;
  }

 private:
  std::chrono::steady_clock::time_point last_;
  double elapsedMs_ = 0;
};

// Sleeps in steps of `stepMs` until the condition holds; false once `ms` of
// machine time went by without it. For waits outside Qt's event loop.
inline bool SleepUntil(const std::function<bool()>& condition, int ms = kWaitMs, int stepMs = 50) {
  MachineClock clock;
  while (!condition()) {
    if (clock.elapsedMs() > ms) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(stepMs));
  }
  return true;
}

}  // namespace kv::test
