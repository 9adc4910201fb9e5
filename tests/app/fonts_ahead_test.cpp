// The fonts' set-up begun on a thread of its own at the start: the main
// window of a first start is drawn pixel for pixel as without it (and
// without the memory made ready beside it). Each
// start runs in a fresh process of this test program, where no font has
// been set up yet, so that the thread makes Qt's font list while the main
// thread makes the program.
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/qt/font_set_up.h"
#include "platform/qt/pages_ahead.h"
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

constexpr char kFontUse[] = "KV_TEST_FONT_USE_BEFORE_WAIT";

// What the process has mapped: the font configuration's caches and each
// font file show there once they are read.
std::string Mapped() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) ? maps.readAll().toStdString() : std::string();
}

bool FontsRead(const std::string& mapped) {
  // fontconfig's cache files are named <digest>-<machine>.cache-<version>.
  return mapped.find(".cache-") != std::string::npos || mapped.find(".ttf") != std::string::npos ||
         mapped.find(".otf") != std::string::npos || mapped.find(".pfb") != std::string::npos;
}

// The presenter makes what needs no font while the fonts are still being
// set up, and waits for them before its first text is measured: nothing it
// does before the wait reads the font configuration or a font (a fresh
// process, where nothing has read them yet).
TEST(FontsAhead, ThePresenterWaitsBeforeItsFirstFontUse) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(kFontUse, "1");
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::ForwardedChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {"--gtest_also_run_disabled_tests", "--gtest_filter=FontsAhead.DISABLED_FreshProcessMakesThePresenter"});
  ASSERT_TRUE(child.waitForFinished(60000));
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(child.exitCode(), 0);
}

TEST(FontsAhead, DISABLED_FreshProcessMakesThePresenter) {
  if (!std::getenv(kFontUse)) GTEST_SKIP() << "runs only as the child of ThePresenterWaitsBeforeItsFirstFontUse";
  ASSERT_FALSE(FontsRead(Mapped())) << "the test program read fonts before the presenter";
  Shell shell;
  int waits = 0;
  bool readBeforeWait = true;
  Presenter presenter(shell.p.windows(), [&] {
    ++waits;
    readBeforeWait = FontsRead(Mapped());
  });
  EXPECT_EQ(waits, 1);
  EXPECT_FALSE(readBeforeWait) << "the presenter used a font before it waited for them";
  // The check sees a font use where there is one: the presenter's own measuring.
  EXPECT_TRUE(FontsRead(Mapped()));
}

// The piece each fresh process runs: the start as src/main.cpp makes it.
TEST(FontsAhead, DISABLED_FreshProcessDrawsTheMainWindow) {
  const char* file = std::getenv(kPictureFile);
  if (!file) GTEST_SKIP() << "runs only as the child of TheMainWindowIsDrawnAsWithoutThem";
  std::optional<FontSetUpAhead> fonts;
  std::optional<PagesAhead> pages;
  if (std::getenv(kFontsAhead)) {
    fonts.emplace();
    pages.emplace(std::size_t{3} << 20);
    fonts->applicationMade();
  }
  Shell shell;
  Presenter presenter(shell.p.windows(), [&fonts, &pages] {
    if (fonts) fonts->finish();
    if (pages) pages->release();
  });
  presenter.setQuitWhenNoWindowLoaded(false);
  FormH& main = shell.start();
  presenter.flush();
  QWidget* window = presenter.windowOf(main);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->grab().toImage().save(QString::fromUtf8(file), "PNG"));
}

}  // namespace
}  // namespace kv::test
