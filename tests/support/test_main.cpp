// Test entry point: a headless Qt application and a per-test watchdog, so that
// a test stuck on an unexpected modal dialog or a loop fails instead of hanging.
#include <QApplication>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/waits.h"

namespace {

// KV_WATCHDOG_SECONDS stretches it for slower builds (the sanitizers').
unsigned WatchdogSeconds() {
  const char* text = std::getenv("KV_WATCHDOG_SECONDS");
  const unsigned long seconds = text ? std::strtoul(text, nullptr, 10) : 0;
  return seconds > 0 ? static_cast<unsigned>(seconds) : 60;
}

// Counts each test's time as the test's waits do, in machine time: on a
// machine busy with other work a test takes longer without hanging. It
// watches from a thread of its own, as the test's thread may be the stuck one.
// The counts are shared with the thread: the listener is deleted as the
// program ends, while the detached thread may still be looking.
class Watchdog : public testing::EmptyTestEventListener {
 public:
  Watchdog() : counts_(std::make_shared<Counts>()) {
    std::thread([counts = counts_] { watch(*counts); }).detach();
  }
  void OnTestStart(const testing::TestInfo&) override { ++counts_->started; }
  void OnTestEnd(const testing::TestInfo&) override { ++counts_->ended; }

 private:
  struct Counts {
    std::atomic<unsigned> started{0}, ended{0};
  };

  [[noreturn]] static void watch(const Counts& counts) {
    const double limitMs = 1000.0 * WatchdogSeconds();
    unsigned test = 0;
    kv::test::MachineClock clock;
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      const unsigned started = counts.started.load();
      const unsigned running = started > counts.ended.load() ? started : 0;
      if (running != test) {
        test = running;
        clock.restart();
      } else if (test != 0 && clock.elapsedMs() > limitMs) {
        static const char msg[] = "\n*** watchdog: test ran longer than its time limit (hung dialog or loop?)\n";
        ssize_t ignored = write(STDERR_FILENO, msg, sizeof msg - 1);
        (void)ignored;
        _exit(124);
      }
    }
  }
  std::shared_ptr<Counts> counts_;
};

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new Watchdog);
  return RUN_ALL_TESTS();
}
