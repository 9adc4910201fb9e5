// A file another program may write at any moment: its stamp, the digest of
// its bytes, and the replacement built on what it held, which loses no line
// that program wrote while the new file was being written.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/services/files.h"
#include "support/temp_dir.h"
#include "support/test_files.h"
#include "support/vb_error.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using test::FileBytes;
using test::TempDir;
using test::VbErrorOf;
using test::WriteFileBytes;

ContentDigest DigestOfText(std::string_view text) {
  ContentDigest d;
  d.add(text);
  return d;
}

// The same bytes give one digest however they come in pieces; a byte
// changed, two swapped, one more or one less give another.
TEST(ContentDigest, TheSameBytesInAnyPiecesAreOneAndAnyChangeIsAnother) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += std::to_string(i * 7) + "*" + std::to_string(i) + "\r\n";
  const ContentDigest whole = DigestOfText(text);
  for (const std::size_t piece : {1u, 3u, 31u, 32u, 33u, 64u, 1000u}) {
    ContentDigest d;
    for (std::size_t at = 0; at < text.size(); at += piece) d.add(std::string_view(text).substr(at, piece));
    EXPECT_TRUE(d == whole) << "pieces of " << piece;
  }
  std::vector<std::string> changed;
  for (const std::size_t at : {std::size_t{0}, std::size_t{5}, text.size() / 2, text.size() - 3, text.size() - 1}) {
    std::string t = text;
    t[at] = static_cast<char>(t[at] ^ 1);
    changed.push_back(t);
    t = text;
    std::swap(t[at], t[at == 0 ? 1 : at - 1]);
    if (t != text) changed.push_back(t);
  }
  changed.push_back(text + "\n");
  changed.push_back(text.substr(0, text.size() - 1));
  changed.push_back(text.substr(1));
  for (const std::string& t : changed) EXPECT_FALSE(DigestOfText(t) == whole);
  // Short texts too (no whole stripe of words): "7*6" is not "7*7".
  EXPECT_FALSE(DigestOfText("7*6\r\n") == DigestOfText("7*7\r\n"));
  EXPECT_FALSE(DigestOfText("") == DigestOfText(std::string(1, '\0')));
}

// A stamp tells every later change only where its times lie further back
// than the granule the file system sets them in: two seconds where they are
// whole (or FAT's two, exFAT's hundredths), a few milliseconds else.
TEST(FileStamp, TellsEveryChangeOnlyPastTheGranuleOfItsTimes) {
  constexpr std::int64_t kMs = 1'000'000, kS = 1000 * kMs;
  struct Case {
    std::int64_t modified, changed, taken;
    bool tells;
  };
  const std::int64_t t = 1'700'000'000 * kS;
  for (const Case& c : {Case{t, t, t + 500 * kMs, false},               // whole seconds, in that second
                        Case{t, t, t + 1900 * kMs, false},              // FAT: two seconds
                        Case{t, t, t + 2100 * kMs, true},               // past them
                        Case{t + 10 * kMs, t + 10 * kMs, t + 1 * kS, false},  // hundredths (exFAT)
                        Case{t + 123456789, t + 123456789, t + 123456789 + 20 * kMs, false},
                        Case{t + 123456789, t + 123456789, t + 123456789 + 100 * kMs, true},
                        Case{t + 123456789, t + 3 * kS + 1, t + 2 * kS, false}}) {  // changed later than modified
    FileStamp s;
    s.kind = 1;
    s.modifiedNs = c.modified;
    s.changedNs = c.changed;
    EXPECT_EQ(StampTells(s, c.taken), c.tells) << c.modified << " " << c.changed << " " << c.taken;
  }
  FileStamp none;  // nothing there: whatever comes is another stamp
  EXPECT_TRUE(StampTells(none, 0));
}

FileBasis BasisOfFile(const std::string& path) {
  FileBasis b;
  b.stamp = StampOf(path);
  if (fs::exists(path)) b.bytes = DigestOfFile(path);
  return b;
}

// A replacement of the file built on what it holds now.
ReplaceGuard GuardOn(const std::string& path, bool exchange) {
  ReplaceGuard guard;
  guard.basis = BasisOfFile(path);
  guard.exchange = exchange;
  return guard;
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void Append(const std::string& path, const std::string& bytes) {
  std::string now = fs::exists(path) ? FileBytes(path) : "";
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

// Runs the test's write on a file of that name holding the bytes, with a
// guard built on it: once where the names are exchanged, once where not.
void OnBothRoads(const std::string& name, const std::string& bytes,
                 const std::function<void(const TempDir& dir, const std::string& path, ReplaceGuard& guard)>& write) {
  for (const bool exchange : {true, false}) {
    SCOPED_TRACE(exchange ? "exchanged" : "names not exchanged");
    TempDir dir;
    const std::string path = dir / name;
    WriteFileBytes(path, bytes);
    ReplaceGuard guard = GuardOn(path, exchange);
    write(dir, path, guard);
  }
}

// Another program writes the file at the moment between the new file on
// disk and its rename; the write is built on what the file held before. On
// a file system that exchanges two names and on one that cannot.
TEST(GuardedReplace, NoLineAnotherProgramWritesDuringTheWriteIsLost) {
  struct Case {
    const char* name;
    const char* before;  // nullptr: no file
    std::function<void(const std::string& path)> other;
    const char* after;
    std::vector<std::string> carried;
    int error;
    bool withoutExchange = true;  // also seen where the names are not exchanged
  };
  const std::vector<std::string> none;
  const std::vector<Case> cases = {
      {"nothing meanwhile", "7*6\r\n", nullptr, "1+1\r\n7*6\r\n", none, 0},
      {"a line appended", "7*6\r\n", [](const std::string& p) { Append(p, "2+2\r\n"); }, "1+1\r\n7*6\r\n2+2\r\n",
       {"2+2"}, 0},
      // The other program's last line is its to end.
      {"two lines appended, the last unended", "7*6\r\n",
       [](const std::string& p) { Append(p, "2+2\r\n3+3"); }, "1+1\r\n7*6\r\n2+2\r\n3+3", {"2+2", "3+3"}, 0},
      {"the same size rewritten in place", "7*6\r\n", [](const std::string& p) { WriteFileBytes(p, "7*7\r\n"); },
       "7*7\r\n", none, kErrChangedMeanwhile},
      {"rewritten shorter", "7*6\r\n", [](const std::string& p) { WriteFileBytes(p, "7\r\n"); }, "7\r\n", none,
       kErrChangedMeanwhile},
      {"put in place by a rename of its own", "7*6\r\n",
       [](const std::string& p) {
         WriteFileBytes(p + ".new", "9*9\r\n7*6\r\n");
         fs::rename(p + ".new", p);
       },
       "9*9\r\n7*6\r\n", none, kErrChangedMeanwhile, false},
      {"a last line without its end, added to", "7*6\r\n3", [](const std::string& p) { Append(p, "4\r\n"); },
       "7*6\r\n34\r\n", none, kErrChangedMeanwhile},
      {"made where there was none", nullptr, [](const std::string& p) { WriteFileBytes(p, "5+5\r\n"); },
       "1+1\r\n7*6\r\n5+5\r\n", {"5+5"}, 0},
      {"deleted", "7*6\r\n", [](const std::string& p) { fs::remove(p); }, "1+1\r\n7*6\r\n", none, 0},
  };
  for (const Case& c : cases)
    for (const bool exchange : {true, false}) {
      if (!exchange && !c.withoutExchange) continue;
      SCOPED_TRACE(std::string(c.name) + (exchange ? "" : ", names not exchanged"));
      TempDir dir;
      const std::string path = dir / "UniEquations.txt";
      if (c.before) WriteFileBytes(path, c.before);
      ReplaceGuard guard = GuardOn(path, exchange);
      // Once: a write again after it meets nothing more.
      bool acted = false;
      if (c.other) guard.atStep = [&](ReplaceStep step) {
        if (step == ReplaceStep::BeforeSwap && !std::exchange(acted, true)) c.other(path);
      };
      Replaced done;
      const int error = VbErrorOf([&] { done = WriteLinesOver(path, {"1+1", "7*6"}, guard); });
      EXPECT_EQ(error, c.error);
      EXPECT_EQ(FileBytes(path), c.after);
      EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"UniEquations.txt"});
      if (error != 0) continue;
      EXPECT_EQ(done.carried, c.carried);
      // The stamp and digest given are the file's as it stands.
      EXPECT_TRUE(done.stamp == StampOf(path));
      if (c.carried.empty()) {
        EXPECT_TRUE(done.bytes == DigestOfFile(path));
      }
    }
}

// A write built on lines read earlier, from a file another program has
// changed since without a change of size or stamp: the bytes tell, and the
// other program's file stays.
TEST(GuardedReplace, AFileChangedSinceItsBasisIsPutBackNotWrittenOver) {
  TempDir dir;
  const std::string path = dir / "UniEquations.txt";
  WriteFileBytes(path, "7*6\r\n");
  ReplaceGuard guard = GuardOn(path, true);
  WriteFileBytes(path, "7*7\r\n");
  // As a file system of whole-second times would give it: the same stamp.
  guard.basis.stamp = StampOf(path);
  EXPECT_EQ(VbErrorOf([&] { WriteLinesOver(path, {"1+1", "7*6"}, guard); }), kErrChangedMeanwhile);
  EXPECT_EQ(FileBytes(path), "7*7\r\n");
  // Built on what the file holds now: written.
  guard.basis = BasisOfFile(path);
  EXPECT_EQ(VbErrorOf([&] { WriteLinesOver(path, {"1+1", "7*7"}, guard); }), 0);
  EXPECT_EQ(FileBytes(path), "1+1\r\n7*7\r\n");
}

// Another program that adds a line at every moment: its lines are carried
// a few times over, and the file that holds them all stays.
TEST(GuardedReplace, LinesAddedAgainAndAgainAreAllKept) {
  OnBothRoads("PlotEquations.txt", "Y=X\r\n", [](const TempDir& dir, const std::string& path, ReplaceGuard& guard) {
    int added = 0;
    guard.atStep = [&](ReplaceStep step) {
      if (step == ReplaceStep::BeforeSwap) Append(path, "Y=" + std::to_string(++added) + "\r\n");
    };
    Replaced done;
    ASSERT_EQ(VbErrorOf([&] { done = WriteLinesOver(path, {"Y=X^2", "Y=X"}, guard); }), 0);
    std::string want = "Y=X^2\r\nY=X\r\n";
    std::vector<std::string> carried;
    for (int i = 1; i <= added; ++i) {
      want += "Y=" + std::to_string(i) + "\r\n";
      carried.push_back("Y=" + std::to_string(i));
    }
    EXPECT_GT(added, 1);
    EXPECT_EQ(FileBytes(path), want);
    EXPECT_EQ(done.carried, carried);
    EXPECT_FALSE(done.outOfOrder);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"PlotEquations.txt"});
  });
}

// Another program that appends at every swap of the write, and once more
// to the last new file right after it took the path: the line it wrote
// before that swap can only follow that one. Every line is kept, and where
// they do not stand in the order written, the write says so.
TEST(GuardedReplace, LinesKeepTheOrderTheyWereWrittenInOrTheWriteSaysTheyMayNot) {
  OnBothRoads("PlotEquations.txt", "Y=X\r\n", [](const TempDir& dir, const std::string& path, ReplaceGuard& guard) {
    int added = 0, swaps = 0;
    guard.atStep = [&](ReplaceStep step) {
      if (step == ReplaceStep::BeforeSwap) ++swaps;
      if (step == ReplaceStep::BeforeSwap || (step == ReplaceStep::BeforeCheck && swaps == 4))
        Append(path, "Y=" + std::to_string(++added) + "\r\n");
    };
    Replaced done;
    ASSERT_EQ(VbErrorOf([&] { done = WriteLinesOver(path, {"Y=X^2", "Y=X"}, guard); }), 0);
    ASSERT_EQ(swaps, 4);
    std::vector<std::string> written{"Y=X^2", "Y=X"};
    for (int i = 1; i <= added; ++i) written.push_back("Y=" + std::to_string(i));
    std::vector<std::string> lines = SplitLines(FileBytes(path));
    if (lines != written) {
      EXPECT_TRUE(done.outOfOrder) << FileBytes(path);
    }
    std::sort(lines.begin(), lines.end());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(lines, written);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"PlotEquations.txt"});
  });
}

// Another program that opened the file before the swap and writes into it
// after the look at what the swap took (the line goes into the file taken
// aside): its line follows the others in the new file, on every road.
TEST(GuardedReplace, ALineWrittenIntoTheFileTakenAsideAfterItsLookIsKept) {
  OnBothRoads("PlotEquations.txt", "Y=X\r\n", [](const TempDir& dir, const std::string& path, ReplaceGuard& guard) {
    // Held open from before the first swap; written at the second round,
    // then at the third (the last look of the write).
    int held = -1, swaps = 0;
    guard.atStep = [&](ReplaceStep step) {
      if (step == ReplaceStep::BeforeSwap && ++swaps == 1) {
        held = ::open(path.c_str(), O_WRONLY | O_APPEND);
        Append(path, "Y=1\r\n");
      } else if (step == ReplaceStep::BeforeSwap && swaps == 2) {
        Append(path, "Y=3\r\n");
      } else if (step == ReplaceStep::Carrying) {
        const std::string line = swaps == 1 ? "Y=2\r\n" : "Y=4\r\n";
        ASSERT_EQ(::write(held, line.data(), line.size()), static_cast<ssize_t>(line.size()));
      } else if (step == ReplaceStep::Waiting && held >= 0) {
        ::close(std::exchange(held, -1));
      }
    };
    Replaced done;
    ASSERT_EQ(VbErrorOf([&] { done = WriteLinesOver(path, {"Y=X^2", "Y=X"}, guard); }), 0);
    if (held >= 0) ::close(held);
    std::vector<std::string> lines = SplitLines(FileBytes(path));
    std::sort(lines.begin() + 2, lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{"Y=X^2", "Y=X", "Y=1", "Y=2", "Y=3", "Y=4"}));
    EXPECT_EQ(done.carried.size(), 4u);
    EXPECT_TRUE(done.bytes == DigestOfFile(path));
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"PlotEquations.txt"});
  });
}

// Another program that opened the file before the swap and has not written
// its line yet when the write has looked at everything: the write waits for
// it, and its line follows the others. Stopped between its opening and its
// write, it goes on once the write waits.
TEST(GuardedReplace, AProgramThatHoldsTheFileTakenAsideOpenForWritingIsWaitedFor) {
  {
    // Seen by a read lease, which some file systems do not give.
    TempDir probe;
    WriteFileBytes(probe / "f", "");
    const int fd = ::open((probe / "f").c_str(), O_RDONLY);
    const bool leases = ::fcntl(fd, F_SETLEASE, F_RDLCK) == 0;
    ::close(fd);
    if (!leases) GTEST_SKIP() << "no leases on this file system";
  }
  OnBothRoads("UniEquations.txt", "7*6\r\n", [](const TempDir& dir, const std::string& path, ReplaceGuard& guard) {
    pid_t writer = -1;
    int waits = 0;
    guard.atStep = [&](ReplaceStep step) {
      if (step == ReplaceStep::BeforeSwap && writer < 0) {
        writer = ::fork();
        if (writer == 0) {
          const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
          ::raise(SIGSTOP);
          ::_exit(::write(fd, "2+2\r\n", 5) == 5 ? 0 : 1);
        }
        int status = 0;
        ::waitpid(writer, &status, WUNTRACED);
      } else if (step == ReplaceStep::Waiting && ++waits == 1) {
        ::kill(writer, SIGCONT);
        ::waitpid(writer, nullptr, 0);
      }
    };
    const int error = VbErrorOf([&] { WriteLinesOver(path, {"1+1", "7*6"}, guard); });
    if (waits == 0) {
      ::kill(writer, SIGCONT);
      ::waitpid(writer, nullptr, 0);
    }
    EXPECT_EQ(error, 0);
    EXPECT_EQ(FileBytes(path), "1+1\r\n7*6\r\n2+2\r\n");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"UniEquations.txt"});
  });
}

// Another program that opened the file before the swap writes its line and
// closes the file in the instant just before the write looks whether anyone
// still holds the file taken aside open: the line is in the file taken aside
// and nobody writes it any longer. It follows the others, nothing refused,
// at the write's last look and at a carry round's look alike.
TEST(GuardedReplace, ALineWrittenAndClosedJustBeforeTheLookForAWriterIsKept) {
  struct Case {
    const char* name;
    bool carried;  // lines appended at the first two swaps: the look is a carry round's
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"at the last look", false, {"1+1", "7*6", "2+2"}},
      {"at a carry round's look", true, {"1+1", "7*6", "2+2", "3+3", "4+4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OnBothRoads("UniEquations.txt", "7*6\r\n", [&](const TempDir& dir, const std::string& path, ReplaceGuard& guard) {
      int held = -1, swaps = 0;
      guard.atStep = [&](ReplaceStep step) {
        if (step == ReplaceStep::BeforeSwap && ++swaps == 1) held = ::open(path.c_str(), O_WRONLY | O_APPEND);
        if (step == ReplaceStep::BeforeSwap && c.carried && swaps <= 2)
          Append(path, swaps == 1 ? "3+3\r\n" : "4+4\r\n");
        if (step == ReplaceStep::Looking && held >= 0) {
          EXPECT_EQ(::write(held, "2+2\r\n", 5), 5);
          ::close(std::exchange(held, -1));
        }
      };
      const int error = VbErrorOf([&] { WriteLinesOver(path, {"1+1", "7*6"}, guard); });
      const bool looked = held < 0;
      if (held >= 0) ::close(held);
      ASSERT_TRUE(looked);
      EXPECT_EQ(error, 0);
      std::vector<std::string> lines = SplitLines(FileBytes(path));
      std::sort(lines.begin() + 2, lines.end());
      EXPECT_EQ(lines, c.lines);
      EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"UniEquations.txt"});
    });
  }
}

// Lines the new file may not take (a store's bounds): the file stays as the
// other program left it, and the write says so.
TEST(GuardedReplace, LinesThatMayNotBeCarriedLeaveTheFileAsTheOtherProgramLeftIt) {
  for (const bool exchange : {true, false}) {
    TempDir dir;
    const std::string path = dir / "UniConstants.txt";
    WriteFileBytes(path, "A=1\r\n");
    ReplaceGuard guard = GuardOn(path, exchange);
    guard.atStep = [&](ReplaceStep step) {
      if (step == ReplaceStep::BeforeSwap) Append(path, "B=2\r\n");
    };
    std::vector<std::string> offered;
    guard.mayCarry = [&](const std::vector<std::string_view>& added) {
      offered.assign(added.begin(), added.end());
      return false;
    };
    EXPECT_EQ(VbErrorOf([&] { WriteLinesOver(path, {"C=3", "A=1"}, guard); }), kErrChangedMeanwhile);
    EXPECT_EQ(offered, std::vector<std::string>{"B=2"});
    EXPECT_EQ(FileBytes(path), "A=1\r\nB=2\r\n");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"UniConstants.txt"});
  }
}

}  // namespace
}  // namespace kv
