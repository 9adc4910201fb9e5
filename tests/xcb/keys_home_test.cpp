// After a button of a calculator or store window the keys are back in its
// input line, so that a line the user types next goes there and its blanks
// press no button again: the sub-equation window's Delete all, its question
// answered No (the store keeps its line, the question is asked once), and
// the universal calculator's Undo (one line comes back, not two).
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

TEST(KeysHome, ALineTypedAfterUndoGoesIntoTheInputLine) {
  RealProgram p;
  p.press(p.main(), "cmdfRechner");
  form4& uni = p.windows().form<form4>("form4");
  ASSERT_TRUE(p.settled(uni));
  ASSERT_TRUE(ClickOn(p, uni.rText1));
  ASSERT_TRUE(Focused(p, uni.rText1));
  auto lines = [&] {
    std::vector<std::string> out;
    for (Long i = 0; i < uni.EqList.ListCount(); ++i) out.push_back(uni.EqList.List(i));
    return out;
  };
  for (const char* line : {"1+1", "2+2", "3+3"}) {
    uni.rText1.setText("");
    p.presenter().flush();
    const Long before = uni.EqList.ListCount();
    ASSERT_TRUE(Type(line));
    ASSERT_TRUE(Key("Return"));
    ASSERT_TRUE(WaitUntil([&] { return uni.EqList.ListCount() == before + 1; })) << line;
  }
  // 2+2 and then 1+1 chosen in the list and deleted.
  for (const char* line : {"2+2", "1+1"}) {
    const std::vector<std::string> shown = lines();
    const auto at = std::find_if(shown.begin(), shown.end(), [&](const std::string& l) { return l.find(line) == 0; });
    ASSERT_NE(at, shown.end()) << line;
    uni.EqList.setListIndex(static_cast<Long>(at - shown.begin()));
    p.presenter().flush();
    ASSERT_TRUE(ClickOn(p, uni.cmdGLloeschen));
    ASSERT_TRUE(WaitUntil([&] { return uni.EqList.ListCount() == static_cast<Long>(shown.size()) - 1; })) << line;
  }
  ASSERT_TRUE(ClickOn(p, uni.cmdUnDo));
  ASSERT_TRUE(WaitUntil([&] { return uni.EqList.ListCount() == 2; }));
  uni.rText1.setText("");
  p.presenter().flush();

  ASSERT_TRUE(Type(" Z = X+1"));
  EXPECT_TRUE(Holds(p, uni.rText1, " Z = X+1"));
  p.presenter().flush();
  EXPECT_EQ(uni.EqList.ListCount(), 2) << "one Undo brought back one line";
  Shot("keys-home-after-undo.png");
}

}  // namespace
}  // namespace kv::test
