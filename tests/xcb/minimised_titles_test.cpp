// Windows minimised through the window manager and restored, then every menu
// title clicked with the real pointer, Back last: minimised, the narrow
// window wraps its bar onto rows that the restore empties, and each click
// compares the rows with the model's again. Each title but Back counts its
// click and sets its check mark instead of running its command, as a command
// changes a menu, so that the walk stays in the window; a title with items
// drops them down and is closed with Escape; Back runs its own command.
// Under the sanitizers this is where an emptied row was compared with an
// empty list through memcmp on a null pointer.
#include <map>
#include <string>
#include <vector>

#include <QApplication>
#include <QWindow>

#include <gtest/gtest.h>

#include "menu_bar.h"
#include "real_program.h"
#include "user_input.h"

namespace kv::test {
namespace {

const BarWindow kUniversal{"Universal", {{"FormH", "cmdfRechner"}}, "form4", "rText1"};
const BarWindow kInterpolation{"Interpolation", {{"FormH", "cmdInterPo"}}, "frmInterPo", "Text1"};
const BarWindow kPlot{"Plot", {{"FormH", "cmdFkt"}}, "frmPlott", "rText1"};
const BarWindow kMatrixMenu{"MatrixMenu", {{"FormH", "cmdMatrizen"}}, "formMatrixDeck", "cmdMatrizenKM2"};

class MinimisedTitles : public ::testing::TestWithParam<const BarWindow*> {};

TEST_P(MinimisedTitles, EveryTitleAnswersAfterTheWindowWasMinimisedAndRestored) {
  RealProgram p;
  Bar bar(p, *GetParam());
  Form* w = bar.open("mnuBack");
  ASSERT_TRUE(w);
  QWidget* window = bar.window();
  ASSERT_TRUE(window && window->windowHandle());
  const QString id = WindowId(*window);
  std::map<const Menu*, int> clicks;
  Menu* back = nullptr;
  for (Menu* m : w->topMenus()) {
    if (m->Name() == "mnuBack") back = m;
    else if (m->Click) m->Click = [m, &clicks] {
      ++clicks[m];
      m->setChecked(!m->Checked());
    };
  }

  ASSERT_TRUE(Tool("xdotool", {"windowminimize", id}));
  ASSERT_TRUE(WaitUntil([&] {
    p.presenter().flush();
    return (window->windowHandle()->windowStates() & Qt::WindowMinimized) != 0;
  })) << "the window was not minimised";
  EXPECT_GT(w->menuBarRowCount(), 1) << "the minimised window's bar did not wrap";
  ASSERT_TRUE(Tool("wmctrl", {"-i", "-a", id}));
  ASSERT_TRUE(WaitUntil([&] {
    p.presenter().flush();
    return !(window->windowHandle()->windowStates() & Qt::WindowMinimized) && window->windowHandle()->isExposed();
  })) << "the window was not restored";
  ASSERT_TRUE(p.settled(*w));

  std::vector<Menu*> titles;
  for (Menu* m : bar.titles())
    if (m != back && m->Name() != "mnuEnd") titles.push_back(m);  // Exit would end the program
  ASSERT_FALSE(titles.empty());
  for (Menu* title : titles) {
    SCOPED_TRACE(title->Name());
    ASSERT_TRUE(ClickTitle(p, *title)) << "no title to click";
    if (HasItems(*title)) {
      ASSERT_TRUE(DropDown()) << "no drop-down";
      Key("Escape");
      ASSERT_TRUE(WaitUntil([] { return !QApplication::activePopupWidget(); })) << "Escape left it open";
    } else {
      EXPECT_TRUE(WaitUntil([&] { return clicks[title] == 1; })) << "the click did not run the title";
      // The pointer leaves the bar, whose title it marks while it rests there.
      ASSERT_TRUE(RealProgram::pointAt(*window, QPoint(window->width() / 2, window->height() - 10)));
    }
    EXPECT_TRUE(WaitUntil([&] { return BarAtRest(p, *w); })) << "the bar kept a title marked";
  }
  if (back) {
    ASSERT_TRUE(ClickTitle(p, *back));
    EXPECT_TRUE(WaitUntil([&] {
      p.presenter().flush();
      return !w->Visible() && p.main().Visible();
    })) << "Back did not lead to the main window";
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, MinimisedTitles,
                         ::testing::Values(&kUniversal, &kInterpolation, &kPlot, &kMatrixMenu),
                         [](const ::testing::TestParamInfo<const BarWindow*>& info) { return info.param->name; });

}  // namespace
}  // namespace kv::test
