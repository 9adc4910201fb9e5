// The program killed in the middle of a store write, at each of its steps,
// while another program writes the store with each kind of change; then
// the program starts again on the same Documents folder. Every line of both
// is in the store's file, or in a file a message of the start names, and a
// line the other program changed in place does not come back beside its
// new text.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/line_text.h"
#include "common/store_guard.h"
#include "shell_fixture.h"
#include "support/child_process.h"
#include "support/other_writer.h"
#include "support/temp_dir.h"
#include "user_stores.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

constexpr ReplaceStep kSteps[] = {ReplaceStep::BeforeSwap, ReplaceStep::BeforeCheck, ReplaceStep::PuttingBack,
                                  ReplaceStep::Carrying};
constexpr Change kChanges[] = {Change::Append, Change::SameSizeTimesKept, Change::ChangeInPlaceHeld, Change::RenameIn,
                               Change::TwoRenamesIn};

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

TEST(StoreWriteKills, EveryLineOfBothWritersOutlivesAKillAtAnyStep) {
  const UserStore uni = ListStores().front();
  ASSERT_EQ(std::string(uni.file), "UniEquations.txt");
  std::string failures;
  for (const ReplaceStep step : kSteps)
    for (const Change change : kChanges) {
      const std::string cell = std::string(Name(change)) + " " + Name(step) + ":";
      TempDir root;
      const std::string docs = root / "Documents", user = docs + "/KVLuser", program = root / "Program";
      const std::string path = user + "/" + uni.file, log = root / "made";
      fs::create_directories(user);
      fs::create_directories(program);
      WriteFileBytes(path, CrlfLines(uni.old));
      const std::string killed = KilledInChild([&] {
        ProgramOn p(docs, program);
        OtherProgram other(path, step, change, {"7*6"}, log);
        bool changed = false;
        StoreFileViewOf(*p.program).atStep = [&](const std::string& written, ReplaceStep now) {
          if (fs::path(NativePath(written)).filename() != uni.file) return;
          changed = other.At(now) || changed;
          if (changed) ::raise(SIGKILL);
        };
        uni.open(*p.program);
        uni.store(*p.program, "5+5");
      });
      if (!killed.empty()) {
        failures += cell + " " + killed + "\n";
        continue;
      }
      ProgramOn next(docs, program);
      std::set<std::string> there;
      std::vector<std::string> files{path};
      for (const std::string& message : next.said())
        if (message.find("(ErrStore014)") != std::string::npos)
          for (const std::string& named : NamedFiles(message)) files.push_back(named);
      for (const std::string& file : files)
        for (const std::string& line : SplitLines(FileBytes(file))) there.insert(StripBlanks(line));
      // The other program's change in place takes the place of the line it changed.
      const bool inPlace = change == Change::SameSizeTimesKept || change == Change::ChangeInPlaceHeld;
      Lines both = SplitLines(FileBytes(log));
      both.push_back("5+5");
      for (const std::string& line : uni.old)
        if (!inPlace || line != "7*6") both.push_back(StripBlanks(line));
      for (const std::string& line : both)
        if (!there.count(line)) failures += cell + " lost " + line + " (the file: " + FileBytes(path) + ")\n";
      for (const std::string& line : SplitLines(FileBytes(path)))
        if (inPlace && StripBlanks(line) == "7*6")
          failures += cell + " 7*6 came back beside its new text (the file: " + FileBytes(path) + ")\n";
      for (const auto& e : fs::directory_iterator(user))
        if (e.path().filename().string().starts_with("."))
          failures += cell + " " + e.path().filename().string() + " is left\n";
    }
  EXPECT_EQ(failures, "");
}

}  // namespace
}  // namespace kv::test
