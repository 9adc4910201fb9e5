// Test entry point: a headless Qt application and a per-test watchdog, so that
// a test stuck on an unexpected modal dialog or a loop fails instead of hanging.
#include <QApplication>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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
class Watchdog : public testing::EmptyTestEventListener {
 public:
  Watchdog() {
    std::thread([this] { watch(); }).detach();
  }
  void OnTestStart(const testing::TestInfo&) override { ++started_; }
  void OnTestEnd(const testing::TestInfo&) override { ++ended_; }

 private:
  [[noreturn]] void watch() {
    const double limitMs = 1000.0 * WatchdogSeconds();
    unsigned test = 0;
    kv::test::MachineClock clock;
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      const unsigned running = started_ > ended_ ? started_.load() : 0;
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
  std::atomic<unsigned> started_{0}, ended_{0};
};

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new Watchdog);
  return RUN_ALL_TESTS();
}
