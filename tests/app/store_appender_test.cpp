// Another program that only appends lines to the store files while the
// user works: one that appends a line every 1 to 5 ms, and one that appends
// a line at each of the program's writes as it sees them in the folder
// (inotify). The user stores lines with Return in the universal and the
// smart calculator and saves the edit window of a store of 100,000 lines:
// nothing is refused, and every line of both is in its file. A write that
// follows without a read (a constant store's report closed) keeps the lines
// an earlier write carried.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/line_text.h"
#include "common/store_guard.h"
#include "shell_fixture.h"
#include "user_stores.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

// The other program: appends its lines in a thread of its own, each in one
// write, until it is stopped; it notes every line it wrote.
class Appender {
 public:
  enum class Pace { Timed, AtEachWrite };

  Appender(std::string folder, std::vector<std::string> files, Pace pace)
      : folder_(std::move(folder)), files_(std::move(files)), pace_(pace) {
    thread_ = std::thread([this] { pace_ == Pace::Timed ? Timed() : AtEachWrite(); });
  }
  ~Appender() { stop(); }

  void stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  // The lines appended to each file.
  const std::map<std::string, std::vector<std::string>>& lines() const { return lines_; }

 private:
  void Append(const std::string& file) {
    const std::string line = std::to_string(1000000 + ++made_) + "+1";
    const std::string bytes = line + "\r\n";
    const int fd = ::open((folder_ + "/" + file).c_str(), O_WRONLY | O_APPEND);
    if (fd < 0) return;
    if (::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size())) lines_[file].push_back(line);
    ::close(fd);
  }

  void Timed() {
    std::mt19937 rng(92);
    while (!stop_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1 + rng() % 5));
      Append(files_[rng() % files_.size()]);
    }
  }

  // At each event of the folder that concerns a store (its hidden new file
  // made or closed, a name exchanged or renamed, a file deleted), its own
  // appends aside.
  void AtEachWrite() {
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, folder_.c_str(),
                                  IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE),
              0);
    alignas(inotify_event) char buffer[8192];
    while (!stop_) {
      pollfd ready{watch, POLLIN, 0};
      if (::poll(&ready, 1, 20) <= 0) continue;
      const ssize_t n = ::read(watch, buffer, sizeof buffer);
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        const std::string name = event->len > 0 ? event->name : "";
        // Not its own appends: the store closed after a write of its own.
        const bool programs = name.starts_with(".") || (event->mask & IN_CLOSE_WRITE) == 0;
        for (const std::string& file : files_)
          if (programs && name.find(file) != std::string::npos) Append(file);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    ::close(watch);
  }

  std::string folder_;
  std::vector<std::string> files_;
  Pace pace_;
  std::atomic<bool> stop_{false};
  int made_ = 0;
  std::map<std::string, std::vector<std::string>> lines_;
  std::thread thread_;
};

TEST(StoreAppender, LinesAnotherProgramOnlyAppendsRefuseNothingAndAreAllKept) {
  const std::vector<UserStore> stores = ListStores();
  const UserStore& uni = stores[0];    // UniEquations.txt
  const UserStore& smart = stores[4];  // SmartEquations.txt
  ASSERT_EQ(std::string(uni.file), "UniEquations.txt");
  ASSERT_EQ(std::string(smart.file), "SmartEquations.txt");
  for (const Appender::Pace pace : {Appender::Pace::Timed, Appender::Pace::AtEachWrite}) {
    SCOPED_TRACE(pace == Appender::Pace::Timed ? "every 1 to 5 ms" : "at each of the program's writes");
    StoreFileSession r;
    fs::create_directories(r.user());
    Lines large;
    for (int i = 0; i < 100000; ++i) large.push_back(std::to_string(i) + "*2");
    WriteFileBytes(r.path(uni), CrlfLines(large));
    WriteFileBytes(r.path(smart), CrlfLines(smart.old));
    r.start();
    smart.open(r.p);
    uni.open(r.p);
    Lines typed;
    Appender other(r.user(), {uni.file, smart.file}, pace);
    for (int i = 0; i < 40; ++i) {
      typed.push_back(std::to_string(i) + "+" + std::to_string(i));
      uni.store(r.p, typed.back());
    }
    StoreEditWindow* edit = uni.openEdit(r.p);
    edit->Text1.setText("5*5\r\n" + edit->Text1.Text());
    edit->cmdSaveButton.userClick();
    EXPECT_FALSE(edit->HoldsUnwrittenText());
    Lines smartTyped;
    for (int i = 0; i < 40; ++i) {
      smartTyped.push_back(std::to_string(i) + "*" + std::to_string(i));
      smart.store(r.p, smartTyped.back());
    }
    other.stop();
    EXPECT_EQ(r.saying("(ErrStore012)"), 0u);
    EXPECT_EQ(r.saying("(ErrStore013)"), 0u);
    typed.push_back("5*5");
    for (const auto& [store, mine] : std::map<const UserStore*, Lines>{{&uni, typed}, {&smart, smartTyped}}) {
      const Lines file = r.file(*store);
      const std::set<std::string> there(file.begin(), file.end());
      std::string lost;
      for (const std::string& line : mine)
        if (!there.count(line)) lost += " " + line;
      const auto theirs = other.lines().find(store->file);
      ASSERT_NE(theirs, other.lines().end());
      for (const std::string& line : theirs->second)
        if (!there.count(line)) lost += " " + line;
      EXPECT_EQ(lost, "") << store->file << ": " << theirs->second.size() << " lines appended";
    }
  }
}

// A constant store whose report keeps a refused line in its file: a line
// another program appends while a constant is stored is carried, and the
// report's Close, which writes the list without reading the file again,
// keeps it and refuses nothing.
TEST(StoreAppender, AReportClosedAfterAWriteThatCarriedLinesKeepsThem) {
  for (const std::size_t at : {std::size_t{1}, std::size_t{5}}) {  // UniConstants.txt, SmartConstants.txt
    const UserStore s = ListStores()[at];
    SCOPED_TRACE(s.file);
    StoreFileSession r;
    fs::create_directories(r.user());
    WriteFileBytes(r.path(s), "7*6\r\nA = 5\r\n");
    r.start();
    s.open(r.p);
    bool appended = false;
    StoreFileViewOf(r.p).atStep = [&](const std::string&, ReplaceStep step) {
      if (step == ReplaceStep::BeforeSwap && !std::exchange(appended, true))
        WriteFileBytes(r.path(s), FileBytes(r.path(s)) + "Z = 9\r\n");
    };
    s.store(r.p, "C = 7");
    ASSERT_TRUE(appended);
    CommandButton& close = std::string(s.file).starts_with("Uni") ? Uni(r.p).cmdList2 : Smart(r.p).cmdList2;
    ASSERT_TRUE(close.Visible());
    close.userClick();
    EXPECT_EQ(r.saying("(ErrStore012)"), 0u);
    EXPECT_EQ(r.file(s), (Lines{"C=7", "A=5", "Z=9"}));
  }
}

}  // namespace
}  // namespace kv::test
