// A store write the program's end cut off left a hidden file; the next
// start adds the lines it holds that the store lacks where the store then
// still reads back (its bytes within a read's bound, counted as the file
// holds them: CR LF or LF alone), and keeps the file beside it, said, where
// it would not.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/files.h"
#include "shell_fixture.h"
#include "support/test_files.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

pid_t EndedProcess() {
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  if (ended > 0) ::waitpid(ended, nullptr, 0);
  return ended;
}

// A store of few long lines, each ended by `end`, of exactly `bytes` bytes:
// it is within the bound by fewer bytes than it has lines.
std::string StoreOf(std::size_t bytes, const std::string& end) {
  constexpr std::size_t kLines = 2100;
  std::string out;
  out.reserve(bytes);
  for (std::size_t i = 0; i < kLines; ++i) {
    const std::size_t left = bytes - out.size(), lines = kLines - i;
    const std::size_t length = left / lines - end.size();
    std::string line = std::to_string(i) + "+";
    line.resize(length, '1');
    out += line + end;
  }
  return out;
}

TEST(StoreLeftLines, ALeftLineThatKeepsTheStoreWithinItsBoundIsAdded) {
  const std::string left = "2+2";  // 5 bytes with its CR LF
  const struct {
    const char* what;
    std::string end;
    std::size_t slack;  // the bound less the store's bytes
    bool added;
  } cells[] = {
      {"CR LF, the line fits to the byte", "\r\n", 5, true},
      {"LF alone, the line fits to the byte", "\n", 5, true},
      {"CR LF, a byte short", "\r\n", 4, false},
  };
  const pid_t ended = EndedProcess();
  ASSERT_GT(ended, 0);
  for (const auto& cell : cells) {
    SCOPED_TRACE(cell.what);
    Shell shell;
    fs::create_directories(shell.user());
    const std::string store = shell.user() + "/UniEquations.txt";
    const std::string bytes = StoreOf(kMaxReadBytes - cell.slack, cell.end);
    ASSERT_EQ(bytes.size(), kMaxReadBytes - cell.slack);
    WriteFileBytes(store, bytes);
    WriteFileBytes(shell.user() + "/.UniEquations.txt.keep" + std::to_string(ended) + "-1", left + "\r\n");
    shell.start();
    const std::vector<std::string> said = MessagePrompts(shell.tp);
    if (cell.added) {
      EXPECT_EQ(FileLength(store), static_cast<long>(kMaxReadBytes));
      EXPECT_EQ(ReadFileBytes(store).substr(bytes.size()), left + "\r\n");
      EXPECT_TRUE(said.empty()) << said.front();
      EXPECT_FALSE(fs::exists(shell.user() + "/UniEquations.kept1.txt"));
    } else {
      EXPECT_EQ(FileLength(store), static_cast<long>(bytes.size()));
      EXPECT_EQ(FileBytes(shell.user() + "/UniEquations.kept1.txt"), left + "\r\n");
      ASSERT_EQ(said.size(), 1u);
      EXPECT_NE(said[0].find("(ErrStore014)"), std::string::npos) << said[0];
    }
  }
}

}  // namespace
}  // namespace kv::test
