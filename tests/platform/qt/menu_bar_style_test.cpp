// The application's style with the menu bars' overflow arrow read by the
// built-in PNG reader: the arrow is Qt's own, pixel for pixel, in both
// directions, every size and mode; and a menu bar made and drawn with its
// arrow showing loads no picture plugin (checked in a fresh process of this
// test program, where nothing has loaded one yet).
#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QMenuBar>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStyleFactory>
#include <QStyleOption>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/qt/menu_bar_style.h"

namespace kv {
namespace {

QImage Pixels(const QIcon& icon, QSize size, QIcon::Mode mode, QIcon::State state) {
  return icon.pixmap(size, mode, state).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(MenuBarStyle, TheOverflowArrowIsQtsOwn) {
  MenuBarStyle style;
  const std::unique_ptr<QStyle> qt(QStyleFactory::create(QStringLiteral("fusion")));
  ASSERT_TRUE(qt);
  ASSERT_EQ(style.baseStyle()->name(), qt->name()) << "the test's platform gives another style";
  for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    QStyleOption option;
    option.direction = direction;
    const QIcon ours = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option, nullptr);
    const QIcon theirs = qt->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option, nullptr);
    ASSERT_FALSE(ours.isNull());
    ASSERT_FALSE(theirs.isNull());
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
      for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
        EXPECT_EQ(ours.availableSizes(mode, state), theirs.availableSizes(mode, state));
        // The pictures' own sizes, and sizes between and beyond them.
        for (const QSize size : {QSize(8, 5), QSize(16, 10), QSize(32, 20), QSize(12, 12), QSize(24, 24), QSize(64, 40)}) {
          const QImage a = Pixels(ours, size, mode, state), b = Pixels(theirs, size, mode, state);
          EXPECT_FALSE(a.isNull());
          EXPECT_TRUE(a == b) << "direction " << direction << ", mode " << mode << ", state " << state << ", "
                              << size.width() << "x" << size.height();
        }
      }
  }
}

constexpr char kChild[] = "KV_TEST_MENU_BAR_IN_FRESH_PROCESS";

TEST(MenuBarStyle, AMenuBarLoadsNoPicturePlugin) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(kChild, "1");
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::ForwardedChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {"--gtest_also_run_disabled_tests", "--gtest_filter=MenuBarStyle.DISABLED_FreshProcessMakesAMenuBar"});
  ASSERT_TRUE(child.waitForFinished(60000));
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(child.exitCode(), 0);
}

// The piece the fresh process runs: a bar too narrow for its titles, so that
// its overflow arrow shows, drawn.
TEST(MenuBarStyle, DISABLED_FreshProcessMakesAMenuBar) {
  if (!std::getenv(kChild)) GTEST_SKIP() << "runs only as the child of AMenuBarLoadsNoPicturePlugin";
  UseMenuBarStyle();
  QMenuBar bar;
  bar.setNativeMenuBar(false);
  for (const char* title : {"&File", "&Edit", "&View", "&Options", "&Window", "&Help"})
    bar.addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Item"));
  bar.resize(60, bar.sizeHint().height());
  bar.show();
  const QWidget* arrow = bar.findChild<QWidget*>(QStringLiteral("qt_menubar_ext_button"));
  ASSERT_NE(arrow, nullptr);
  ASSERT_TRUE(arrow->isVisible()) << "the bar shows all its titles";
  ASSERT_FALSE(bar.grab().isNull());
  QFile maps(QStringLiteral("/proc/self/maps"));
  ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
  const QByteArray mapped = maps.readAll();
  EXPECT_FALSE(mapped.contains("/imageformats/")) << "a picture plugin was loaded";
}

}  // namespace
}  // namespace kv
