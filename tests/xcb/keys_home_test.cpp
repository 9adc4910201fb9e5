// The sub-equation window's Delete all, its question answered No: the
// keys are back in the input line, so that a line the user types next goes
// there, and its blanks neither press Delete all again nor answer its
// question. The store keeps its line.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <QApplication>

#include <gtest/gtest.h>

#include "calc/universal/form4.h"
#include "common/sub_eq_window.h"
#include "platform/services/files.h"
#include "real_program.h"
#include "support/test_files.h"
#include "user_input.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

TEST(KeysHome, ALineTypedAfterDeleteAllIsAnsweredNoGoesIntoTheInputLine) {
  MessageAnswerer answerer;
  RealProgram p;
  p.press(p.main(), "cmdfRechner");
  form4& uni = p.windows().form<form4>("form4");
  ASSERT_TRUE(p.settled(uni));
  p.press(uni, "mnuTeilgl");
  auto& sub = p.windows().form<SubEqWindow>("frmUniSubEq");
  ASSERT_TRUE(p.settled(sub));
  ASSERT_TRUE(HasKeyboard(*p.presenter().windowOf(sub)));

  // A line stored.
  ASSERT_TRUE(ClickOn(p, sub.SubEq_rText1));
  ASSERT_TRUE(Focused(p, sub.SubEq_rText1));
  ASSERT_TRUE(Type("S1 = 2*X"));
  ASSERT_TRUE(Key("Return"));
  ASSERT_TRUE(WaitUntil([&] { return sub.storeList.ListCount() == 1; }));
  const std::string path =
      (fs::path(std::getenv("HOME")) / "Documents" / "KVLuser" / "UniSubEquations.txt").string();
  const std::string stored = FileBytes(path);
  ASSERT_NE(stored.find("S1 = 2*X"), std::string::npos) << stored;

  // Delete all, answered No.
  answerer.keys.push_back("alt+n");
  ASSERT_TRUE(ClickOn(p, sub.SubEqcmdAllCls));
  ASSERT_TRUE(WaitUntil([&] { return Count(answerer.said, "|") == 1; }));
  ASSERT_TRUE(WaitUntil([] { return !QApplication::activeModalWidget(); }));
  ASSERT_TRUE(HasKeyboard(*p.presenter().windowOf(sub)));
  sub.SubEq_rText1.setText("");
  p.presenter().flush();

  ASSERT_TRUE(Type("Z = X+1"));
  EXPECT_TRUE(Holds(p, sub.SubEq_rText1, "Z = X+1"));
  EXPECT_EQ(Count(answerer.said, "|"), 1u) << answerer.said;
  EXPECT_EQ(sub.storeList.ListCount(), 1);
  EXPECT_EQ(FileBytes(path), stored);
  Shot("keys-home-after-delete-all.png");
}

}  // namespace
}  // namespace kv::test
