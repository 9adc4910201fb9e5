// Windows whose menu bar wraps onto two rows, used with the real keyboard
// under openbox: Alt and F10 mark the first title of the first row, the
// arrow keys walk every title of every row in order and round, one title
// marked at a time, also from drop-down to drop-down; Return, Space and Down
// open each title reached so (its drop-down, or its Click for a title
// without items); the access keys reach every row; Escape, Alt, F10 and a
// click elsewhere leave the bar with the keys back in the window.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <QApplication>
#include <QMenuBar>

#include <gtest/gtest.h>

#include "menu_bar.h"
#include "real_program.h"
#include "user_input.h"

namespace kv::test {
namespace {

// A way into the bar, over every title with the arrows, and a way out.
struct Walk {
  const BarWindow* window;
  const char* enter;  // Alt_L or F10
  const char* leave;  // a key, or "@click" on the user's control
  std::string name;
};

void PrintTo(const Walk& c, std::ostream* os) { *os << c.name; }

const Walk kWalks[] = {
    {&kPocket, "Alt_L", "Escape", "Pocket_AltThenEscape"},
    {&kPocket, "F10", "F10", "Pocket_F10ThenF10"},
    {&kPocket, "Alt_L", "Alt_L", "Pocket_AltThenAlt"},
    {&kPocket, "F10", "@click", "Pocket_F10ThenClick"},
    {&kGraph, "Alt_L", "Alt_L", "Graph_AltThenAlt"},
    {&kGraph, "F10", "Escape", "Graph_F10ThenEscape"},
};

class MenuRowsWalk : public ::testing::TestWithParam<Walk> {};

TEST_P(MenuRowsWalk, ArrowsWalkEveryTitleOfEveryRowInOrder) {
  const Walk& c = GetParam();
  RealProgram p;
  Bar bar(p, *c.window);
  Form* w = bar.open();
  ASSERT_TRUE(w);
  ASSERT_GE(bar.rows(), 2) << "the bar does not wrap here";
  ASSERT_TRUE(bar.ready());
  const std::vector<Menu*> titles = bar.titles();
  const auto n = titles.size();
  // Each key marks the title expected, and only that one.
  auto step = [&](const char* key, std::size_t i) {
    Key(key);
    return WaitUntil([&] { return bar.inBar(*titles[i]); });
  };
  auto said = [&](std::size_t i) { return titles[i]->Name() + " expected, marked: " + bar.name(bar.marked()); };

  ASSERT_TRUE(step(c.enter, 0)) << "after " << c.enter << ": " << said(0);
  for (std::size_t i = 1; i < n; ++i) ASSERT_TRUE(step("Right", i)) << "after Right: " << said(i);
  // Round from the last title of the last row to the first of the first, and back.
  ASSERT_TRUE(step("Right", 0)) << "after Right at the end: " << said(0);
  ASSERT_TRUE(step("Left", n - 1)) << "after Left at the start: " << said(n - 1);
  for (std::size_t i = n - 1; i-- > 0;) ASSERT_TRUE(step("Left", i)) << "after Left: " << said(i);

  if (std::string(c.leave) == "@click")
    ASSERT_TRUE(ClickOn(p, w->namedControl(c.window->field)));
  else
    Key(c.leave);
  bar.keysReachTheField();
  for (Menu* t : titles) EXPECT_EQ(bar.clicks(*t), 0) << t->Name() << " ran on the walk";
}

INSTANTIATE_TEST_SUITE_P(Windows, MenuRowsWalk, ::testing::ValuesIn(kWalks),
                         [](const ::testing::TestParamInfo<Walk>& info) { return info.param.name; });

class MenuRowsOpen : public ::testing::TestWithParam<const BarWindow*> {};

// Every title reached with the arrows opens with the keyboard; walked from
// drop-down to drop-down, each title with items drops them down.
TEST_P(MenuRowsOpen, EveryTitleReachedWithTheArrowsOpens) {
  RealProgram p;
  Bar bar(p, *GetParam());
  Form* w = bar.open();
  ASSERT_TRUE(w);
  ASSERT_GE(bar.rows(), 2) << "the bar does not wrap here";
  const std::vector<Menu*> titles = bar.titles();
  const auto n = titles.size();
  ASSERT_TRUE(HasItems(*titles.front()));

  // From the first title's drop-down to the right, round, then to the left.
  ASSERT_TRUE(bar.ready());
  Key("Alt_L");
  ASSERT_TRUE(WaitUntil([&] { return bar.inBar(*titles.front()); }));
  Key("Down");
  ASSERT_TRUE(WaitUntil([&] { return bar.droppedDown(*titles.front()); }));
  // A title without items is marked on the way, the next drop-down still to open.
  auto opened = [&](const char* key, std::size_t i) {
    const Menu& t = *titles[i % n];
    Key(key);
    return WaitUntil([&] { return HasItems(t) ? bar.droppedDown(t) : bar.inBar(t); });
  };
  auto said = [&](std::size_t i) { return titles[i % n]->Name() + " expected, marked: " + bar.name(bar.marked()); };
  for (std::size_t i = 1; i <= n; ++i) ASSERT_TRUE(opened("Right", i)) << "Right from a drop-down: " << said(i);
  for (std::size_t i = n; i-- > 0;) ASSERT_TRUE(opened("Left", i)) << "Left from a drop-down: " << said(i);
  Key("Escape");
  bar.keysReachTheField();
  if (HasFailure()) return;

  // A click elsewhere with a title without items marked on the way leaves the bar too.
  const auto plain = std::find_if(titles.begin(), titles.end(), [](const Menu* t) { return !HasItems(*t); });
  ASSERT_NE(plain, titles.end());
  ASSERT_TRUE(bar.ready());
  Key("Alt_L");
  ASSERT_TRUE(WaitUntil([&] { return bar.inBar(*titles.front()); }));
  Key("Down");
  ASSERT_TRUE(WaitUntil([&] { return bar.droppedDown(*titles.front()); }));
  for (auto t = titles.begin() + 1; t <= plain; ++t) Key("Right");
  ASSERT_TRUE(WaitUntil([&] { return bar.inBar(**plain); })) << "marked: " << bar.name(bar.marked());
  ASSERT_TRUE(ClickOn(p, w->namedControl(GetParam()->field)));
  bar.keysReachTheField();
  if (HasFailure()) return;

  // Each title from the closed bar, the shorter way round, opened with
  // Return, Space or Down.
  const char* openers[] = {"Return", "space", "Down"};
  for (std::size_t i = 0; i < n; ++i) {
    const Menu& t = *titles[i];
    const char* opener = openers[i % (HasItems(t) ? 3 : 2)];
    SCOPED_TRACE(t.Name() + " with " + opener);
    ASSERT_TRUE(bar.ready());
    Key(i % 2 ? "F10" : "Alt_L");
    ASSERT_TRUE(WaitUntil([&] { return bar.inBar(*titles.front()); }));
    const bool right = i <= n - i;
    for (std::size_t k = 0; k < (right ? i : n - i); ++k) Key(right ? "Right" : "Left");
    ASSERT_TRUE(WaitUntil([&] { return bar.inBar(t); })) << "marked: " << bar.name(bar.marked());
    const int before = bar.clicks(t);
    Key(opener);
    if (HasItems(t)) {
      ASSERT_TRUE(WaitUntil([&] { return bar.droppedDown(t); })) << "no drop-down";
      // Escape closes it and leaves the bar, as in a bar of one row.
      Key("Escape");
    } else {
      ASSERT_TRUE(WaitUntil([&] { return bar.clicks(t) == before + 1; })) << "its Click did not run";
    }
    bar.keysReachTheField();
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, MenuRowsOpen, ::testing::Values(&kPocket, &kGraph),
                         [](const ::testing::TestParamInfo<const BarWindow*>& info) { return info.param->name; });

// A title's access key with Alt from the window, and alone once Alt or F10
// has marked a title of its row or of another, reaches it on every row: a
// title with items drops them down, one without runs, the keys back in the
// field.
TEST(MenuRows, AccessKeysReachEveryRow) {
  RealProgram p;
  Bar bar(p, kPocket);
  Form* w = bar.open();
  ASSERT_TRUE(w);
  ASSERT_GE(bar.rows(), 2) << "the bar does not wrap here";
  std::map<const Menu*, int> rowOf;
  for (const auto& [m, row] : w->menuBarRows()) rowOf[m] = row;
  const std::vector<Menu*> titles = bar.titles();
  const Menu* lastRowTitle = nullptr;
  const Menu* firstRowTitle = nullptr;
  for (Menu* t : titles) {
    const std::string letter = AccessKey(p, *t);
    if (letter.empty()) continue;
    SCOPED_TRACE(t->Name() + " with Alt+" + letter);
    if (rowOf[t] == 0 && !firstRowTitle) firstRowTitle = t;
    if (rowOf[t] == bar.rows() - 1) lastRowTitle = t;
    ASSERT_TRUE(bar.ready());
    bar.reach(*t, "alt+" + letter);
    if (HasFailure()) return;
  }
  ASSERT_TRUE(firstRowTitle && lastRowTitle) << "no access key on the first or the last row";

  // The bar marked in the first row, a letter of the last row, of the first
  // row, and from the last row a letter of the first.
  struct Case {
    const char* enter;
    bool left;
    const Menu* title;
  } cases[] = {{"Alt_L", false, lastRowTitle}, {"F10", false, firstRowTitle}, {"Alt_L", true, firstRowTitle}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.enter) + (k.left ? " Left " : " ") + AccessKey(p, *k.title));
    ASSERT_TRUE(bar.ready());
    Key(k.enter);
    if (k.left) Key("Left");
    ASSERT_TRUE(WaitUntil([&] { return bar.inBar(k.left ? *titles.back() : *titles.front()); }));
    bar.reach(*k.title, AccessKey(p, *k.title));
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace kv::test
