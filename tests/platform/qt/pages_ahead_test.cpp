// Memory made ready beside the start: once given back, a block the size of
// the main window's backing store is served from the pages the thread
// touched, so that its first painting takes (almost) no page fault. Checked
// in a fresh process of this test program, whose heap has not yet grown
// and shrunk the way a long test run makes it; the same process without it
// shows the faults the start saves.
#include <sys/resource.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/qt/pages_ahead.h"

namespace kv {
namespace {

// AddressSanitizer's allocator keeps blocks of its own apart and away from
// reuse, so no block is served from the pages of another there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnAllocator = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kOwnAllocator = true;
#else
constexpr bool kOwnAllocator = false;
#endif
#else
constexpr bool kOwnAllocator = false;
#endif

constexpr char kChild[] = "KV_TEST_PAGES_AHEAD";
constexpr std::size_t kBackingStore = 785 * 573 * 4;  // the main window's, in bytes

long FaultsSoFar() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// The page faults of a block of the backing store's size asked for and
// painted over, in a fresh process: with the memory made ready beside it or
// without.
long FaultsInFreshProcess(bool ahead) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(kChild, ahead ? "ahead" : "plain");
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(),
              {"--gtest_also_run_disabled_tests", "--gtest_filter=PagesAhead.DISABLED_FreshProcessPaints"});
  if (!child.waitForFinished(60000) || child.exitCode() != 0) return -1;
  const std::string out = child.readAllStandardOutput().toStdString();
  const std::size_t at = out.find("faults=");
  return at == std::string::npos ? -1 : std::atol(out.c_str() + at + 7);
}

TEST(PagesAhead, TheBackingStoreIsServedFromPagesAlreadyTouched) {
  if (kOwnAllocator) GTEST_SKIP() << "AddressSanitizer's allocator serves no block from freed pages";
  const long plain = FaultsInFreshProcess(false);
  const long ahead = FaultsInFreshProcess(true);
  ASSERT_GE(plain, 0);
  ASSERT_GE(ahead, 0);
  const long pages = static_cast<long>(kBackingStore / 4096);
  EXPECT_GT(plain, pages / 2) << "without it the block's pages are new to the process";
  EXPECT_LT(ahead, pages / 20) << "the block came from pages not touched before";
}

TEST(PagesAhead, DISABLED_FreshProcessPaints) {
  const char* how = std::getenv(kChild);
  if (!how) GTEST_SKIP() << "runs only as the child of TheBackingStoreIsServedFromPagesAlreadyTouched";
  PagesAhead pages(std::size_t{3} << 20);
  if (std::string(how) == "ahead") {
    // As the start leaves it time to: every page touched before the release.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (pages.touched() < (std::size_t{3} << 20) && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(pages.touched(), std::size_t{3} << 20);
  }
  pages.release();
  pages.release();  // a second release does nothing
  const long before = FaultsSoFar();
  void* volatile store = std::malloc(kBackingStore);
  ASSERT_NE(store, nullptr);
  std::memset(store, 0x7F, kBackingStore);
  const long faults = FaultsSoFar() - before;
  std::free(store);
  std::printf("faults=%ld\n", faults);
}

}  // namespace
}  // namespace kv
