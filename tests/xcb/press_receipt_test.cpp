// The real-screen clicks lean on what the X server does with a second
// client's selection of the presses on a program's window: that client sees
// each press that reaches the window, and none that goes elsewhere, and the
// program still gets every press and release of its clicks.
#include <QGuiApplication>
#include <QPushButton>
#include <QStyleHints>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "press_receipt.h"
#include "real_program.h"

namespace kv::test {
namespace {

struct Button : QPushButton {
  int doubleClicks = 0;
  int notchesDown = 0;
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    ++doubleClicks;
    QPushButton::mouseDoubleClickEvent(e);
  }
  void wheelEvent(QWheelEvent* e) override { notchesDown -= e->angleDelta().y() / 120; }
};

struct Shown {
  explicit Shown(QPoint at) {
    button.setGeometry(QRect(at, QSize(240, 120)));
    button.show();
    QObject::connect(&button, &QPushButton::clicked, [this] { ++clicks; });
  }
  bool ready() { return WaitUntil([&] { return ServerShows(button) && WindowManagerCaughtUp(); }); }
  Button button;
  int clicks = 0;
};

TEST(PressReceipt, SeesThePressesThatReachTheWindowOnlyAndLeavesTheClicksToTheProgram) {
  Shown target(QPoint(100, 100)), other(QPoint(500, 100));
  ASSERT_TRUE(target.ready() && other.ready());

  for (int i = 1; i <= 3; ++i) {
    PressReceipt receipt(target.button);
    ASSERT_TRUE(receipt.usable());
    ASSERT_TRUE(RealProgram::click(target.button));
    EXPECT_EQ(receipt.waitFor(1, 1, kWaitMs).size(), 1u) << "click " << i;
    EXPECT_TRUE(WaitUntil([&] { return target.clicks == i; })) << "the program's click " << i;
  }

  PressReceipt receipt(target.button);
  ASSERT_TRUE(RealProgram::click(other.button));
  ASSERT_TRUE(WaitUntil([&] { return other.clicks == 1; }));
  EXPECT_TRUE(receipt.waitFor(1, 1, 300).empty()) << "a press on another window counted";
  EXPECT_EQ(target.clicks, 3);

  // The right button's press is not the left one's.
  PressReceipt right(target.button);
  ASSERT_TRUE(RealProgram::click(target.button, 3));
  EXPECT_TRUE(right.waitFor(1, 1, 300).empty());
  EXPECT_EQ(right.waitFor(3, 1, kWaitMs).size(), 1u);

  // A double click's presses, stamped as one, and the program's double click.
  QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
  PressReceipt twice(target.button);
  ASSERT_TRUE(RealProgram::click(target.button, target.button.rect().center(), 1, 2));
  const std::vector<uint32_t> presses = twice.waitFor(1, 2, kWaitMs);
  ASSERT_EQ(presses.size(), 2u);
  EXPECT_LT(presses[1] - presses[0], static_cast<uint32_t>(QGuiApplication::styleHints()->mouseDoubleClickInterval()));
  EXPECT_TRUE(WaitUntil([&] { return target.button.doubleClicks == 1; }));

  // The wheel's notches are presses of their own.
  PressReceipt wheel(target.button);
  ASSERT_TRUE(RealProgram::wheelDown(target.button, 3));
  EXPECT_EQ(wheel.waitFor(5, 3, kWaitMs).size(), 3u);
  EXPECT_TRUE(WaitUntil([&] { return target.button.notchesDown == 3; })) << target.button.notchesDown;
}

}  // namespace
}  // namespace kv::test
