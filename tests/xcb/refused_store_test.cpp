// The Documents folder is renamed away while the universal calculator runs,
// a new one is made in its place and another program starts on it. Each
// constant the user stores then brings up its message on the screen, the
// second too; the constant edit window's Save says it as well and keeps the
// typed text, and its Close asks before the text is lost. Once the other
// program has ended, Save writes the text into the new folder.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "calc/universal/form4.h"
#include "common/store_edit_window.h"
#include "platform/testing/headless.h"
#include "real_program.h"
#include "support/test_files.h"
#include "user_input.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

// Another program on a Documents folder, as a second start on it runs.
struct OtherProgram {
  TempDir programFolder;
  std::unique_ptr<Program> program;
  explicit OtherProgram(const std::string& documents) {
    HeadlessServices h = MakeHeadless(documents, programFolder.path().string());
    program = std::make_unique<Program>(std::move(h.services));
    RegisterProgramWindows(*program);
    StartProgram(*program);
  }
};

TEST(RefusedStore, EveryConstantStoredIntoAFolderAnotherProgramHoldsSaysSoOnTheScreen) {
  MessageAnswerer answerer;
  RealProgram p;
  p.press(p.main(), "cmdfRechner");
  form4& uni = p.windows().form<form4>("form4");
  ASSERT_TRUE(p.settled(uni));
  const std::string docs = (fs::path(std::getenv("HOME")) / "Documents").string();
  ASSERT_TRUE(fs::is_directory(docs + "/KVLuser"));
  fs::rename(docs, docs + ".old");
  fs::create_directory(docs);
  auto other = std::make_unique<OtherProgram>(docs);
  const std::string held = "(ErrFormH007)";

  // Two constants in a row, typed and stored with Return.
  for (const char* line : {"X1=1", "X2=2"}) {
    SCOPED_TRACE(line);
    uni.rText2.setText("");
    ASSERT_TRUE(ClickOn(p, uni.rText2));
    ASSERT_TRUE(Focused(p, uni.rText2));
    ASSERT_TRUE(Type(line));
    ASSERT_TRUE(Holds(p, uni.rText2, line));
    const std::size_t before = Count(answerer.said, held);
    ASSERT_TRUE(Key("Return"));
    EXPECT_TRUE(WaitUntil([&] { return Count(answerer.said, held) == before + 1; })) << answerer.said;
    EXPECT_TRUE(Holds(p, uni.rText2, line));
    // The message has gone and its window has the keyboard again, as the
    // user sees it before typing on: the window manager gives it back late
    // on a busy machine.
    ASSERT_TRUE(WaitUntil([] { return !QApplication::activeModalWidget(); }));
    ASSERT_TRUE(HasKeyboard(*p.presenter().windowOf(uni)));
  }
  EXPECT_EQ(uni.KonstList.ListCount(), 0);

  // The edit window: a line typed at the top, Save, Close.
  p.press(uni.cmdEdit2);
  auto& edit = p.windows().form<StoreEditWindow>("frmUniEdit2");
  ASSERT_TRUE(p.settled(edit));
  ASSERT_TRUE(ClickOn(p, edit.Text1));
  ASSERT_TRUE(Focused(p, edit.Text1));
  ASSERT_TRUE(Key("ctrl+Home"));
  ASSERT_TRUE(Type("B=2"));
  ASSERT_TRUE(Key("Return"));
  ASSERT_TRUE(Holds(p, edit.Text1, "B=2"));
  const std::string text = edit.Text1.Text();
  answerer.said.clear();
  ASSERT_TRUE(ClickOn(p, edit.cmdSaveButton));
  EXPECT_TRUE(WaitUntil([&] { return Count(answerer.said, held) == 1; })) << answerer.said;
  ASSERT_TRUE(ClickOn(p, edit.cmdCloseButton));
  // The question, answered with Return: its No keeps the window.
  EXPECT_TRUE(WaitUntil([&] { return Count(answerer.said, "lose the text?") == 1; })) << answerer.said;
  EXPECT_TRUE(WaitUntil([&] { return !QApplication::activeModalWidget(); }));
  p.presenter().flush();
  EXPECT_TRUE(edit.Visible());
  EXPECT_EQ(edit.Text1.Text(), text);
  Shot("refused-store-text-kept.png");

  other.reset();
  answerer.said.clear();
  ASSERT_TRUE(ClickOn(p, edit.cmdSaveButton));
  EXPECT_TRUE(WaitUntil([&] { return FileBytes(docs + "/KVLuser/UniConstants.txt").find("B=2") != std::string::npos; }))
      << answerer.said;
  EXPECT_EQ(answerer.said, "");
}

}  // namespace
}  // namespace kv::test
