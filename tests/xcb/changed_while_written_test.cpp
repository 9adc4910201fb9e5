// Another program writes the universal calculator's formula store while the
// program is writing it (its new file on disk, not yet renamed), three
// Returns in a row: a line appended then goes below the user's line without
// a word; a line changed then leaves the file as that program left it, and
// the refusal comes up on the screen with the path; a line appended and the
// file rewritten at the write that carries it brings up the message that the
// change could not be kept, with the file beside the store that keeps the
// appended line. After each message the calculator has the keyboard again
// and the typed line stays in its field.
#include <algorithm>
#include <filesystem>
#include <string>

#include <QApplication>

#include <gtest/gtest.h>

#include "calc/universal/form4.h"
#include "common/store_guard.h"
#include "real_program.h"
#include "support/test_files.h"
#include "user_input.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

TEST(ChangedWhileWritten, EachChangeIsKeptOrSaidOnTheScreen) {
  MessageAnswerer answerer;
  RealProgram p;
  p.press(p.main(), "cmdfRechner");
  form4& uni = p.windows().form<form4>("form4");
  ASSERT_TRUE(p.settled(uni));
  const std::string path = (fs::path(std::getenv("HOME")) / "Documents/KVLuser/UniEquations.txt").string();
  // What the other program does at each write of the store.
  std::vector<std::function<void()>> acts;
  StoreFileViewOf(p.program()).atStep = [&](const std::string& written, ReplaceStep step) {
    if (step != ReplaceStep::BeforeSwap || fs::path(NativePath(written)).filename() != "UniEquations.txt" ||
        acts.empty())
      return;
    const std::function<void()> act = acts.front();
    acts.erase(acts.begin());
    if (act) act();
  };
  auto enter = [&](const std::string& line) {
    uni.rText1.setText("");
    ASSERT_TRUE(ClickOn(p, uni.rText1));
    ASSERT_TRUE(Focused(p, uni.rText1));
    ASSERT_TRUE(Type(line));
    ASSERT_TRUE(Holds(p, uni.rText1, line));
    ASSERT_TRUE(Key("Return"));
  };
  auto lines = [&] { return SplitLines(FileBytes(path)); };
  auto appendLine = [&](const std::string& line) {
    return [&path, line] { WriteFileBytes(path, FileBytes(path) + line + "\r\n"); };
  };

  acts = {appendLine("9+9")};
  enter("2+3");
  ASSERT_TRUE(WaitUntil([&] { return acts.empty() && lines().size() >= 2; }));
  EXPECT_EQ(lines(), (std::vector<std::string>{"2+3", "9+9"}));

  acts = {[&] { WriteFileBytes(path, "2+4\r\n9+9\r\n"); }};
  enter("4+4");
  EXPECT_TRUE(WaitUntil([&] { return Count(answerer.said, "(ErrStore012)") == 1; })) << answerer.said;
  EXPECT_NE(answerer.said.find("UniEquations.txt"), std::string::npos) << answerer.said;
  ASSERT_TRUE(WaitUntil([] { return !QApplication::activeModalWidget(); }));
  ASSERT_TRUE(HasKeyboard(*p.presenter().windowOf(uni)));
  EXPECT_TRUE(Holds(p, uni.rText1, "4+4"));
  EXPECT_EQ(lines(), (std::vector<std::string>{"2+4", "9+9"}));

  acts = {appendLine("8+8"), [&] { WriteFileBytes(path, "7+7\r\n"); }};
  enter("5+5");
  EXPECT_TRUE(WaitUntil([&] { return Count(answerer.said, "(ErrStore013)") == 1; })) << answerer.said;
  ASSERT_TRUE(WaitUntil([] { return !QApplication::activeModalWidget(); }));
  ASSERT_TRUE(HasKeyboard(*p.presenter().windowOf(uni)));
  EXPECT_EQ(lines(), (std::vector<std::string>{"7+7"}));
  // The line appended first is in the file the message names beside the store.
  EXPECT_NE(answerer.said.find("UniEquations.kept1.txt"), std::string::npos) << answerer.said;
  const std::vector<std::string> kept = SplitLines(FileBytes(fs::path(path).replace_filename("UniEquations.kept1.txt")));
  EXPECT_NE(std::find(kept.begin(), kept.end(), "8+8"), kept.end());
  Shot("changed-while-written.png");
}

}  // namespace
}  // namespace kv::test
