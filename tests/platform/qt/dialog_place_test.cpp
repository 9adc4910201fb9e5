#include "platform/qt/dialog_place.h"

#include <string>

#include <gtest/gtest.h>

namespace kv {
namespace {

std::string Shown(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

// A question of 500 x 150 pixels (its frame) about an edit window's text.
TEST(PlaceBeside, TheDialogLeavesAsMuchInViewAsTheScreenAllows) {
  const QSize box(500, 150);
  const QRect small(0, 0, 1024, 768), large(0, 0, 1920, 1080);
  enum class Clear { Window, Text, None };
  const struct {
    const char* name;
    QRect screen, window, text;
    Clear clear;
  } cases[] = {
      // A short edit window in the lower right corner, as beside the smart
      // calculator at 1024 x 768: the box goes above it.
      {"corner", small, {695, 531, 290, 237}, {699, 560, 280, 150}, Clear::Window},
      {"middle", large, {700, 400, 420, 285}, {705, 430, 410, 200}, Clear::Window},
      {"left edge", small, {0, 300, 500, 300}, {4, 330, 490, 230}, Clear::Window},
      // Too wide and tall for a place beside it: beside its text.
      {"wide", small, {0, 0, 1024, 700}, {10, 30, 1000, 400}, Clear::Text},
      // The text fills the screen: as little of it as can be.
      {"whole screen", small, small, small, Clear::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QRect at = PlaceBeside(box, c.window, c.text, c.screen);
    EXPECT_EQ(at.size(), box);
    EXPECT_TRUE(c.screen.contains(at)) << Shown(at);
    if (c.clear == Clear::Window) {
      EXPECT_FALSE(at.intersects(c.window)) << Shown(at);
    } else if (c.clear == Clear::Text) {
      EXPECT_FALSE(at.intersects(c.text)) << Shown(at);
    }
  }
}

TEST(PlaceBeside, AFreePlaceBesideIsTheNearestToTheText) {
  // A screen just taller than the window: room on its right, and on its
  // left, further from the text.
  const QRect window(600, 300, 400, 300), text(610, 330, 380, 200);
  const QRect at = PlaceBeside({300, 120}, window, text, {0, 250, 1920, 400});
  EXPECT_EQ(at.left(), window.right() + 1) << Shown(at);
}

// Among the clear places beside an edit window, the one whose middle lies
// nearest to the middle of its text: just below a window at the top left
// of the smaller screen (not right of it, level with its top), and just
// above one at the bottom right.
TEST(PlaceBeside, TheNearestClearPlaceToTheText) {
  const QSize box(420, 140);
  const QRect small(0, 0, 1024, 768);
  const struct {
    const char* name;
    QRect window, text, expected;
  } cases[] = {
      {"top left", {0, 0, 450, 400}, {4, 50, 440, 300}, {14, 400, 420, 140}},
      {"bottom right", {574, 368, 450, 400}, {578, 418, 440, 300}, {588, 228, 420, 140}},
      {"left, a tall window", {0, 100, 300, 600}, {4, 150, 290, 500}, {300, 329, 420, 140}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Shown(PlaceBeside(box, c.window, c.text, small)), Shown(c.expected));
  }
}

TEST(PlaceBeside, ADialogLargerThanTheScreenStartsAtItsCorner) {
  const QRect screen(0, 0, 640, 480);
  EXPECT_EQ(PlaceBeside({800, 600}, {10, 10, 100, 100}, {20, 20, 50, 50}, screen).topLeft(), screen.topLeft());
}

}  // namespace
}  // namespace kv
