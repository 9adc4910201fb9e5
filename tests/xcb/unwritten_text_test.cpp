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
#include "plot/frm_plott.h"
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

// Makes a store's file in KVLuser read-only, opens its edit window with its
// button and types a line at the top of the text, so that a Save is refused.
// The window, or nullptr (and why) where a step did not come through.
StoreEditWindow* LineTypedOverAReadOnlyStore(RealProgram& p, const char* file, const char* old, Control& button,
                                             const char* window, const std::string& line) {
  const std::string store = (fs::path(std::getenv("HOME")) / "Documents/KVLuser" / file).string();
  WriteFileBytes(store, old);
  ::chmod(store.c_str(), 0444);
  p.press(button);
  auto& edit = p.windows().form<StoreEditWindow>(window);
  if (!p.settled(edit) || !ClickOn(p, edit.Text1) || !Focused(p, edit.Text1)) {
    ADD_FAILURE() << window << " did not show with the keys in its text";
    return nullptr;
  }
  if (!Key("ctrl+Home") || !Type(line) || !Key("Return") || !Holds(p, edit.Text1, line)) {
    ADD_FAILURE() << line << " was not typed into " << window;
    return nullptr;
  }
  return &edit;
}

TEST_P(UnwrittenText, TheWayOutAsksAndNoKeepsTheText) {
  const Case& c = GetParam();
  MessageAnswerer answerer;
  RealProgram p;
  p.press(p.main(), "cmdfRechner");
  form4& uni = p.windows().form<form4>("form4");
  ASSERT_TRUE(p.settled(uni));

  // A line typed at the top of the edit window's text; Save is refused
  // (its message answered with Return) and the text stays.
  StoreEditWindow* typedIn =
      LineTypedOverAReadOnlyStore(p, "UniEquations.txt", "7*6\r\n", uni.cmdEdit1, "frmUniEdit1", "9+9");
  ASSERT_TRUE(typedIn);
  StoreEditWindow& edit = *typedIn;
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

// The places of the text of an edit window (a grid of points over it) at
// which the screen shows a window other than the edit window and the dialog
// now up: "" when the whole text shows, but where the dialog lies.
std::string TextCoveredAt(RealProgram& p, const StoreEditWindow& edit) {
  QWidget* window = p.presenter().windowOf(edit);
  QWidget* text = p.presenter().widgetOf(edit.Text1);
  QWidget* dialog = QApplication::activeModalWidget();
  if (!window || !text || !dialog) return "no window, text or dialog";
  const xcb_window_t own = ServerFrameOf(*window), question = ServerFrameOf(*dialog);
  std::string covered;
  for (int i = 1; i < 5; ++i)
    for (int j = 1; j < 5; ++j) {
      const QPoint at = text->mapToGlobal(QPoint(text->width() * i / 5, text->height() * j / 5));
      const xcb_window_t top = ServerTopAt(at);
      if (top != own && top != question)
        covered += "(" + std::to_string(at.x()) + "," + std::to_string(at.y()) + ") ";
    }
  return covered;
}

// On the small screen the plot window's edit window stands over the lower
// part of the plot window. The question that the plot window's Back and
// Exit KVL ask about its kept text shows with that text in view: no other
// window lies over it. No (the default button) keeps it, and gives the
// keys back to the plot window.
TEST(UnwrittenTextInView, TheQuestionShowsWithTheTextInView) {
  Answerer answerer;
  RealProgram p;
  p.press(p.main(), "cmdFkt");
  auto& plot = p.windows().form<frmPlott>("frmPlott");
  ASSERT_TRUE(p.settled(plot));
  StoreEditWindow* typedIn =
      LineTypedOverAReadOnlyStore(p, "PlotEquations.txt", "Y=X^2\r\n", plot.cmdPlottEdit1, "frmPlottEdit1", "Y=X+1");
  ASSERT_TRUE(typedIn);
  StoreEditWindow& edit = *typedIn;
  // The refused Save's message.
  answerer.arm([] { Key("Return"); });
  ASSERT_TRUE(ClickOn(p, edit.cmdSaveButton));
  ASSERT_TRUE(answerer.done());
  ASSERT_TRUE(edit.HoldsUnwrittenText());
  const std::string text = edit.Text1.Text();

  for (const char* way : {"mnuBack", "mnuEnd"}) {
    SCOPED_TRACE(way);
    std::string covered = "the question did not come";
    answerer.arm([&] {
      WaitUntil(WindowManagerCaughtUp);
      ServerRoundTrip();
      covered = TextCoveredAt(p, edit);
      Shot(std::string("unwritten-text-question-") + way + ".png");
      Key("Return");
    });
    ASSERT_TRUE(ClickTitle(p, plot.findMenu(way)));
    ASSERT_TRUE(answerer.done());
    EXPECT_EQ(covered, "");
    p.presenter().flush();
    ASSERT_FALSE(p.windows().ended());
    EXPECT_TRUE(plot.Visible());
    EXPECT_TRUE(edit.Visible());
    EXPECT_EQ(edit.Text1.Text(), text);
    // The keys are back where they were before the question.
    EXPECT_TRUE(HasKeyboard(*p.presenter().windowOf(plot)));
  }
  EXPECT_EQ(answerer.unexpected(), "");
}

}  // namespace
}  // namespace kv::test
