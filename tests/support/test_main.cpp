// Test entry point: a headless Qt application and a per-test watchdog, so that
// a test stuck on an unexpected modal dialog or a loop fails instead of hanging.
#include <QApplication>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// KV_WATCHDOG_SECONDS stretches it for slower builds (the sanitizers').
unsigned WatchdogSeconds() {
  const char* text = std::getenv("KV_WATCHDOG_SECONDS");
  const unsigned long seconds = text ? std::strtoul(text, nullptr, 10) : 0;
  return seconds > 0 ? static_cast<unsigned>(seconds) : 60;
}

void onWatchdog(int) {
  static const char msg[] = "\n*** watchdog: test ran longer than its time limit (hung dialog or loop?)\n";
  ssize_t ignored = write(STDERR_FILENO, msg, sizeof msg - 1);
  (void)ignored;
  _exit(124);
}

class Watchdog : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { alarm(seconds_); }
  void OnTestEnd(const testing::TestInfo&) override { alarm(0); }
  unsigned seconds_ = WatchdogSeconds();
};

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  std::signal(SIGALRM, onWatchdog);
  testing::UnitTest::GetInstance()->listeners().Append(new Watchdog);
  return RUN_ALL_TESTS();
}
