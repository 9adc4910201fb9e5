// An edit window whose Save could not write its store keeps the user's
// text, and the ways out that a desktop offers ask before the text is lost:
// the calculator's Exit KVL and the window manager's close of the
// calculator. No keeps everything; Yes ends the program. Each case runs in
// a program of its own, as each ends it.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include "calc/universal/form4.h"
#include "common/store_edit_window.h"
#include "menu_bar.h"
#include "real_program.h"
#include "support/test_files.h"
#include "user_input.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kQuestion = "lose the text?";

struct Case {
  const char* name;
  std::function<bool(RealProgram&, form4&)> leave;  // the way out, taken once
};

class UnwrittenText : public ::testing::TestWithParam<Case> {};

TEST_P(UnwrittenText, TheWayOutAsksAndNoKeepsTheText) {
  const Case& c = GetParam();
  MessageAnswerer answerer;
  RealProgram p;
  p.press(p.main(), "cmdfRechner");
  form4& uni = p.windows().form<form4>("form4");
  ASSERT_TRUE(p.settled(uni));
  const std::string store = (fs::path(std::getenv("HOME")) / "Documents/KVLuser/UniEquations.txt").string();
  WriteFileBytes(store, "7*6\r\n");
  ::chmod(store.c_str(), 0444);

  // A line typed at the top of the edit window's text; Save is refused
  // (its message answered with Return) and the text stays.
  p.press(uni.cmdEdit1);
  auto& edit = p.windows().form<StoreEditWindow>("frmUniEdit1");
  ASSERT_TRUE(p.settled(edit));
  ASSERT_TRUE(ClickOn(p, edit.Text1));
  ASSERT_TRUE(Focused(p, edit.Text1));
  ASSERT_TRUE(Key("ctrl+Home"));
  ASSERT_TRUE(Type("9+9"));
  ASSERT_TRUE(Key("Return"));
  ASSERT_TRUE(Holds(p, edit.Text1, "9+9"));
  ASSERT_TRUE(ClickOn(p, edit.cmdSaveButton));
  ASSERT_TRUE(WaitUntil([&] { return Count(answerer.said, "(ErrStore003)") == 1; })) << answerer.said;
  ASSERT_TRUE(WaitUntil([] { return !QApplication::activeModalWidget(); }));
  const std::string text = edit.Text1.Text();

  // The way out: its question's No is the default button (Return).
  ASSERT_TRUE(c.leave(p, uni));
  EXPECT_TRUE(WaitUntil([&] { return Count(answerer.said, kQuestion) == 1; })) << answerer.said;
  EXPECT_TRUE(WaitUntil([] { return !QApplication::activeModalWidget(); }));
  p.presenter().flush();
  ASSERT_FALSE(p.windows().ended());
  EXPECT_TRUE(uni.Visible());
  EXPECT_TRUE(edit.Visible());
  EXPECT_EQ(edit.Text1.Text(), text);
  Shot(std::string("unwritten-text-kept-") + c.name + ".png");

  // Again, answered Yes: the program ends.
  answerer.keys.push_back("alt+y");
  ASSERT_TRUE(c.leave(p, uni));
  EXPECT_TRUE(WaitUntil([&] { return p.windows().ended(); })) << answerer.said;
  EXPECT_EQ(Count(answerer.said, kQuestion), 2u) << answerer.said;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, UnwrittenText,
    ::testing::Values(Case{"ExitKVL", [](RealProgram& p, form4& uni) { return ClickTitle(p, uni.mnuEnd); }},
                      Case{"WindowManagerClose",
                           [](RealProgram& p, form4& uni) {
                             QPointer<QWidget> window = p.framed(uni);
                             return window && Tool("wmctrl", {"-i", "-c", WindowId(*window)});
                           }}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::test
