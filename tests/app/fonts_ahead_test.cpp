// The fonts' set-up begun on a thread of its own at the start: the main
// window of a first start is drawn pixel for pixel as without it. Each
// start runs in a fresh process of this test program, where no font has
// been set up yet, so that the thread makes Qt's font list while the main
// thread makes the program.
#include <QApplication>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/qt/font_set_up.h"
#include "platform/qt/presenter.h"
#include "shell_fixture.h"
#include "support/temp_dir.h"

namespace kv::test {
namespace {

constexpr char kPictureFile[] = "KV_TEST_DRAWN_MAIN_WINDOW";
constexpr char kFontsAhead[] = "KV_TEST_FONTS_AHEAD";

// The main window of a first start as a fresh process draws it.
QImage DrawnInFreshProcess(bool ahead, const std::string& file) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(kPictureFile, QString::fromStdString(file));
  if (ahead) env.insert(kFontsAhead, "1");
  else env.remove(kFontsAhead);
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(),
              {"--gtest_also_run_disabled_tests", "--gtest_filter=FontsAhead.DISABLED_FreshProcessDrawsTheMainWindow"});
  if (!child.waitForFinished(60000) || child.exitCode() != 0) return {};
  return QImage(QString::fromStdString(file));
}

TEST(FontsAhead, TheMainWindowIsDrawnAsWithoutThem) {
  TempDir dir;
  const QImage without = DrawnInFreshProcess(false, dir / "without.png");
  const QImage with = DrawnInFreshProcess(true, dir / "with.png");
  ASSERT_FALSE(without.isNull());
  ASSERT_FALSE(with.isNull());
  EXPECT_EQ(with.size(), without.size());
  EXPECT_TRUE(with == without) << "the main window's pixels differ";
}

// The piece each fresh process runs: the start as src/main.cpp makes it.
TEST(FontsAhead, DISABLED_FreshProcessDrawsTheMainWindow) {
  const char* file = std::getenv(kPictureFile);
  if (!file) GTEST_SKIP() << "runs only as the child of TheMainWindowIsDrawnAsWithoutThem";
  std::optional<FontSetUpAhead> fonts;
  if (std::getenv(kFontsAhead)) {
    fonts.emplace();
    fonts->applicationMade();
  }
  Shell shell;
  if (fonts) fonts->finish();
  Presenter presenter(shell.p.windows());
  presenter.setQuitWhenNoWindowLoaded(false);
  FormH& main = shell.start();
  presenter.flush();
  QWidget* window = presenter.windowOf(main);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->grab().toImage().save(QString::fromUtf8(file), "PNG"));
}

}  // namespace
}  // namespace kv::test
