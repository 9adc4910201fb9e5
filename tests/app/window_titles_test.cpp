// The title bars of real windows: each shows its window's caption as it
// stands, and a tool window asks the desktop for a title and a close button
// only, so that its narrow title bar keeps its room for the title.
#include <string>

#include <QWidget>

#include <gtest/gtest.h>

#include "matrix/lgs_result_window.h"
#include "platform/qt/presenter.h"
#include "shell_fixture.h"

namespace kv::test {
namespace {

TEST(WindowTitles, EachTitleIsItsCaptionOnBothScreens) {
  struct Screen {
    float width, height;
  };
  for (const Screen screen : {Screen{28800, 16200}, Screen{15360, 11520}}) {
    SCOPED_TRACE(screen.width);
    Shell shell(screen.width, screen.height);
    shell.start();
    Presenter presenter(shell.p.windows());
    presenter.setQuitWhenNoWindowLoaded(false);
    shell.window("form4").Show();
    shell.window("frmLGS").Show();
    shell.p.windows().form<frmLGSResultMatrix>("frmLGSResultMatrix").LGSEventfXX1();
    const struct {
      const char* window;
      const char* title;
    } cases[] = {{"frmAboutKvl", "AboutKvl"},
                 {"frmUniVari", "Define variable:"},
                 {"frmLGSResultMatrix", " Result matrix (linear equation system)"}};
    for (const auto& c : cases) {
      Form& form = shell.window(c.window);
      form.Show();
      presenter.flush();
      const QWidget* window = presenter.windowOf(form);
      ASSERT_TRUE(window && window->isVisible()) << c.window;
      EXPECT_EQ(window->windowTitle().toStdString(), c.title) << c.window;
    }
  }
}

TEST(WindowTitles, AToolWindowAsksForItsTitleAndACloseButtonOnly) {
  Shell shell;
  shell.start();
  Presenter presenter(shell.p.windows());
  presenter.setQuitWhenNoWindowLoaded(false);
  shell.window("form4").Show();
  Form& vari = shell.window("frmUniVari");
  vari.Show();
  presenter.flush();
  ASSERT_EQ(vari.BorderStyle(), vbFixedToolWindow);
  const Qt::WindowFlags flags = presenter.windowOf(vari)->windowFlags();
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
  // Without the customize hint the desktop adds every button of its own.
  EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

}  // namespace
}  // namespace kv::test
