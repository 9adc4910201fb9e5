// Another program that writes a store at each step of a Return's write, with
// each kind of change (a line appended in one piece and in two, a line
// changed in place through a descriptor it opened before the exchange, a
// file renamed in): each of its lines is in the store, or in a file a
// message names, the Return's line is stored or its refusal said, and a line
// written in two pieces is one line. A line another program has not ended
// yet is not shown in the list before it ends (or the file rests), and a
// write does not end it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/line_text.h"
#include "common/store_guard.h"
#include "shell_fixture.h"
#include "support/other_writer.h"
#include "user_stores.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

using Session = StoreFileSession;

// The paths a message names, each between the marks FramedFilePath puts
// around it.
std::vector<std::string> NamedFiles(const std::string& message) {
  std::vector<std::string> out;
  for (std::size_t at = message.find(kOpenMark); at != std::string::npos; at = message.find(kOpenMark, at + 1)) {
    const std::size_t from = at + kOpenMark.size(), end = message.find(kCloseMark, from);
    if (end != std::string::npos) out.push_back(message.substr(from, end - from));
  }
  return out;
}

const UserStore& Store(const std::vector<UserStore>& stores, const std::string& file) {
  return *std::find_if(stores.begin(), stores.end(), [&](const UserStore& s) { return s.file == file; });
}

void AppendBytes(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

TEST(StoreWriterSteps, AnotherProgramAtEveryStepOfAReturnLosesNoLineAndCutsNone) {
  const std::vector<UserStore> stores = ListStores();
  const UserStore& uni = Store(stores, "UniEquations.txt");
  constexpr ReplaceStep kSteps[] = {ReplaceStep::BeforeSwap, ReplaceStep::BeforeCheck, ReplaceStep::PuttingBack,
                                    ReplaceStep::Carrying,   ReplaceStep::Waiting,     ReplaceStep::Looking};
  constexpr Change kChanges[] = {Change::Append, Change::AppendInTwoPieces, Change::ChangeInPlaceHeld,
                                 Change::RenameIn};
  std::string failures;
  for (const ReplaceStep step : kSteps)
    for (const Change change : kChanges) {
      const std::string cell = std::string(Name(change)) + " " + Name(step) + ":";
      Session r;
      fs::create_directories(r.user());
      const std::string path = r.path(uni);
      WriteFileBytes(path, CrlfLines(uni.old));
      r.start();
      uni.open(r.p);
      OtherProgram other(path, step, change, {"7*6"});
      bool acted = false;
      StoreFileViewOf(r.p).atStep = [&](const std::string& written, ReplaceStep now) {
        if (fs::path(NativePath(written)).filename() == uni.file) acted = other.At(now) || acted;
      };
      const std::size_t from = r.said();
      uni.store(r.p, "5+5");
      other.Finish();
      if (!acted) failures += cell + " the write never reached the step\n";
      std::vector<std::string> files{path};
      bool refused = false, notKept = false;
      for (const std::string& message : r.saidSince(from)) {
        refused = refused || message.find("(ErrStore012)") != std::string::npos;
        if (message.find("(ErrStore013)") != std::string::npos) {
          notKept = refused = true;
          for (const std::string& named : NamedFiles(message)) files.push_back(named);
        }
      }
      std::multiset<std::string> there;
      std::string all;
      for (const std::string& file : files) {
        all += FileBytes(file);
        for (const std::string& line : SplitLines(FileBytes(file))) there.insert(StripBlanks(line));
      }
      Lines want = other.lines();
      if (!refused) want.push_back("5+5");
      for (const std::string& line : want) {
        // Two changes that could not both be kept may leave the pieces of
        // a line in two files, said with both.
        const auto [first, rest] = other.pieces();
        const bool inPieces = notKept && line == first + rest && all.find(first) != std::string::npos &&
                              all.find(rest + "\r\n") != std::string::npos;
        if (!there.count(StripBlanks(line)) && !inPieces)
          failures += cell + " lost " + line + " (the file: " + FileBytes(path) + ")\n";
      }
      // The first piece ended as a line of its own.
      if (!other.pieces().first.empty() && all.find(other.pieces().first + "\r\n") != std::string::npos)
        failures += cell + " cut " + other.pieces().first + other.pieces().second + "\n";
      for (const auto& e : fs::directory_iterator(r.user()))
        if (e.path().filename().string().starts_with("."))
          failures += cell + " " + e.path().filename().string() + " is left\n";
    }
  EXPECT_EQ(failures, "");
}

// Another program that appends a line at every swap of a Return's write and
// once more to its last new file right after that took the path: the line
// it wrote before that swap can only follow that one. Every line is kept,
// and where they are not in the order it wrote them, that is said with the
// store's path.
TEST(StoreWriterSteps, LinesThatCanOnlyLandOutOfTheirOrderAreSaid) {
  const std::vector<UserStore> stores = ListStores();
  const UserStore& uni = Store(stores, "UniEquations.txt");
  Session r;
  fs::create_directories(r.user());
  const std::string path = r.path(uni);
  WriteFileBytes(path, CrlfLines(uni.old));
  r.start();
  uni.open(r.p);
  int swaps = 0;
  Lines theirs;
  StoreFileViewOf(r.p).atStep = [&](const std::string& written, ReplaceStep now) {
    if (fs::path(NativePath(written)).filename() != uni.file) return;
    if (now == ReplaceStep::BeforeSwap) ++swaps;
    if (now == ReplaceStep::BeforeSwap || (now == ReplaceStep::BeforeCheck && swaps == 4)) {
      theirs.push_back(std::to_string(100 + theirs.size()) + "+1");
      AppendBytes(path, theirs.back() + "\r\n");
    }
  };
  const std::size_t from = r.said();
  uni.store(r.p, "5+5");
  ASSERT_EQ(swaps, 4);
  Lines file = r.file(uni);
  Lines want = Stripped(uni.old);
  want.insert(want.begin(), "5+5");
  want.insert(want.end(), theirs.begin(), theirs.end());
  const Lines said = r.saidSince(from);
  if (file != want) {
    ASSERT_EQ(said.size(), 1u) << FileBytes(path);
    EXPECT_EQ(said[0], "Error! Another program added lines to this store while Korvilon wrote it:\n\r" +
                           FramedFilePath(path) +
                           "\n\rEvery line is kept, but some may not stand in the order that program wrote them."
                           "\n\r(ErrStore015)");
  }
  std::sort(file.begin(), file.end());
  std::sort(want.begin(), want.end());
  EXPECT_EQ(file, want);
}

// A file system of whole-second times on which everything happens in one
// second, until the test moves the clock on: a change is fresh, the file
// has not rested.
void InOneSecond(Program& p, const std::int64_t& clock) {
  StoreFileView& view = StoreFileViewOf(p);
  view.stamp = [](const FileStamp& s) {
    FileStamp whole = s;
    if (whole.kind != 0) whole.modifiedNs = whole.changedNs = 1'700'000'000'000'000'000;
    return whole;
  };
  view.clockNs = [&clock] { return clock; };
}

// Another program appends a constant in two writes, the program coming to
// the front between them, the user storing a line between them: the list
// never shows the first piece as a line, the write leaves it unended, and
// the whole line is in the list and the file once it ends. A last line that
// rests unended is read whole, as the file stands.
TEST(StoreWriterSteps, ALineInTwoPiecesIsOneLineInTheListAndTheFile) {
  const std::vector<UserStore> stores = ListStores();
  const UserStore& s = Store(stores, "UniConstants.txt");
  std::int64_t clock = 1'700'000'000'500'000'000;
  Session r;
  InOneSecond(r.p, clock);
  fs::create_directories(r.user());
  const std::string path = r.path(s);
  WriteFileBytes(path, CrlfLines(s.old));
  r.start();
  s.open(r.p);
  ListBox& list = *s.list(r.p);
  auto comesToTheFront = [&] {
    r.p.windows().applicationDeactivated();
    r.p.windows().applicationActivated();
  };
  auto shows = [&](const std::string& line) {
    const Lines items = Stripped(ListLines(list));
    return std::find(items.begin(), items.end(), StripBlanks(line)) != items.end();
  };
  AppendBytes(path, "OT = 1");
  comesToTheFront();
  EXPECT_FALSE(shows("OT = 1"));
  s.store(r.p, "P=7");
  EXPECT_TRUE(FileBytes(path).ends_with("\r\nOT = 1")) << FileBytes(path);
  AppendBytes(path, "23\r\n");
  comesToTheFront();
  EXPECT_TRUE(shows("OT = 123"));
  EXPECT_FALSE(shows("OT = 1"));
  const Lines file = r.file(s);
  EXPECT_EQ(std::count(file.begin(), file.end(), "OT=123"), 1) << FileBytes(path);
  EXPECT_EQ(std::count(file.begin(), file.end(), "P=7"), 1) << FileBytes(path);
  // Rested past the granule of the file's times: read as it stands.
  AppendBytes(path, "W = 4");
  comesToTheFront();
  EXPECT_FALSE(shows("W = 4"));
  clock += 3'000'000'000;
  comesToTheFront();
  EXPECT_TRUE(shows("W = 4"));
  EXPECT_EQ(r.saidSince(0), Lines{});
}

}  // namespace
}  // namespace kv::test
