// The marks of a window's menu bar, used with the real pointer and keyboard
// under openbox: the bar shows one title marked at most, and only while the
// keyboard is in it. The arrows walk on from a drop-down the mouse opened, or
// from one that followed a title's message, with the keyboard in the bar and
// one title marked; Escape, a click into the field and Alt leave it with none
// marked, the keys back in the field, and the next Alt starts from the first
// title. The pointer over a title of another row takes the mark along.
// While the bar holds the keys, a key it does not take does nothing.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <QMenu>

#include <gtest/gtest.h>

#include "menu_bar.h"
#include "platform/model/editable_control.h"
#include "platform/model/text_box.h"
#include "real_program.h"
#include "user_input.h"

namespace kv::test {
namespace {

bool MoveTo(QPoint at) { return Tool("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y())}); }

class BarMarksWalk : public ::testing::TestWithParam<const BarWindow*> {};

// Each title with items whose next title has none: clicked open, then
// Right with the pointer on its last item (away from the bar), or the pointer
// moved on to the next title where it is in the same row.
TEST_P(BarMarksWalk, AWalkFromADropDownTheMouseOpenedKeepsTheKeysWithTheMark) {
  RealProgram p;
  Bar bar(p, *GetParam());
  Form* w = bar.open();
  ASSERT_TRUE(w);
  const std::vector<Menu*> titles = bar.titles();
  const char* leaves[] = {"Escape", "@click", "Alt_L"};
  int walked = 0;
  for (std::size_t i = 0; i + 1 < titles.size(); ++i) {
    const Menu& from = *titles[i];
    const Menu& to = *titles[i + 1];
    if (!HasItems(from) || HasItems(to)) continue;
    for (const bool pointer : {false, true}) {
      if (pointer && BarOf(p, from) != BarOf(p, to)) continue;
      const std::string leave = leaves[walked++ % 3];
      SCOPED_TRACE(from.Name() + (pointer ? ", the pointer to " : ", Right to ") + to.Name() + ", then " + leave);
      ASSERT_TRUE(bar.ready());
      ASSERT_TRUE(ClickTitle(p, from));
      QMenu* drop = DropDown();
      ASSERT_TRUE(drop && drop == p.presenter().submenuOf(from)) << "no drop-down";
      if (pointer) {
        ASSERT_TRUE(MoveTo(TitlePoint(p, to)));
      } else {
        QAction* last = nullptr;
        for (QAction* a : drop->actions())
          if (a->isVisible() && !a->isSeparator()) last = a;
        ASSERT_TRUE(last && MoveTo(drop->mapToGlobal(drop->actionGeometry(last).center())));
        Key("Right");
      }
      ASSERT_TRUE(WaitUntil([&] { return bar.inBar(to); })) << "marked: " << bar.name(bar.marked());
      Shot("bar-marks-" + std::string(GetParam()->name) + "-" + to.Name() + ".png");
      if (leave == "@click")
        ASSERT_TRUE(ClickOn(p, w->namedControl(GetParam()->field)));
      else
        Key(leave.c_str());
      bar.keysReachTheField();
      Shot("bar-marks-" + std::string(GetParam()->name) + "-" + to.Name() + "-left.png");
      Key("Alt_L");
      EXPECT_TRUE(WaitUntil([&] { return bar.inBar(*titles.front()); }))
          << "the next Alt, marked: " << bar.name(bar.marked());
      Key("Escape");
      bar.keysReachTheField();
      if (HasFailure()) return;
    }
  }
  EXPECT_GT(walked, 0) << "no title with items followed by one without";
  for (const Menu* t : titles) {
    if (!HasItems(*t)) {
      EXPECT_EQ(bar.clicks(*t), 0) << t->Name() << " ran on the walk";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, BarMarksWalk, ::testing::Values(&kPocket, &kGraph, &kProduct),
                         [](const ::testing::TestParamInfo<const BarWindow*>& info) { return info.param->name; });

// A title whose Click says that a field is wrong before its items drop down.
struct AfterMessage {
  const BarWindow* window;
  const char* title;
  std::vector<std::pair<const char*, const char*>> fields;  // as the user typed them
  std::string typed;  // the user's field after Home, Right and 7
  std::string name;
};

void PrintTo(const AfterMessage& c, std::ostream* os) { *os << c.name; }

class BarMarksAfterMessage : public ::testing::TestWithParam<AfterMessage> {};

TEST_P(BarMarksAfterMessage, RightWalksOnWithTheKeysAndEscapeGivesThemBackToTheField) {
  const AfterMessage& c = GetParam();
  RealProgram p;
  Answerer answer;
  Bar bar(p, *c.window);
  Form* w = bar.open(c.title);
  ASSERT_TRUE(w);
  const std::vector<Menu*> titles = bar.titles();
  const Menu& title = static_cast<Menu&>(w->namedControl(c.title));
  const auto at = std::find(titles.begin(), titles.end(), &title);
  ASSERT_TRUE(at != titles.end() && at + 1 != titles.end());
  const Menu& next = **(at + 1);
  auto& field = static_cast<TextBox&>(w->namedControl(c.window->field));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round + 1));
    ASSERT_TRUE(bar.ready());
    for (const auto& [name, text] : c.fields) static_cast<TextBox&>(w->namedControl(name)).setText(text);
    p.presenter().flush();
    answer.arm([] { Key("Return"); });
    ASSERT_TRUE(ClickTitle(p, title));
    ASSERT_TRUE(answer.done()) << "no message";
    ASSERT_EQ(DropDown(), p.presenter().submenuOf(title)) << "nothing dropped down after the message";
    Key("Right");
    ASSERT_TRUE(WaitUntil([&] { return bar.inBar(next); })) << "marked: " << bar.name(bar.marked());
    Key("Escape");
    ASSERT_TRUE(WaitUntil([&] { return bar.atRest(); })) << "marked: " << bar.name(bar.marked());
    // The arrows are the field's now.
    Key("Home");
    Key("Right");
    Key("7");
    EXPECT_TRUE(WaitUntil([&] {
      p.presenter().flush();
      return field.Text() == c.typed && bar.atRest();
    })) << "the field holds \"" << field.Text() << "\", marked: " << bar.name(bar.marked());
    Key("Alt_L");
    EXPECT_TRUE(WaitUntil([&] { return bar.inBar(*titles.front()); }))
        << "the next Alt, marked: " << bar.name(bar.marked());
    Key("Escape");
    ASSERT_TRUE(WaitUntil([&] { return bar.atRest(); })) << "marked: " << bar.name(bar.marked());
  }
  EXPECT_EQ(answer.unexpected(), "");
}

// The pocket calculator refuses a letter for a; the product window's Load
// asks for the sizes first.
const AfterMessage kAfterMessage[] = {
    {&kPocket, "mnuArcus", {{"Text1", "abc"}}, "a7bc", "Pocket_Arcus"},
    {&kProduct, "mnuMatrixLaden", {{"Texti", "1"}, {"Textj", "2"}}, "17", "Product_Load"},
};

INSTANTIATE_TEST_SUITE_P(Windows, BarMarksAfterMessage, ::testing::ValuesIn(kAfterMessage),
                         [](const ::testing::TestParamInfo<AfterMessage>& info) { return info.param.name; });

// The keyboard in the first row of a wrapped bar, the pointer over a title
// of the last: one title marked, the keys with it, also once the pointer has
// left the bar; a key the bar does not take does nothing there, and Escape
// leaves the bar with no title marked and the keys back in the field.
TEST(BarMarks, ThePointerTakesTheKeyboardMarkAcrossRows) {
  RealProgram p;
  Bar bar(p, kPocket);
  Form* w = bar.open();
  ASSERT_TRUE(w);
  ASSERT_GE(bar.rows(), 2) << "the bar does not wrap here";
  const std::vector<Menu*> titles = bar.titles();
  std::vector<Menu*> lastRow;
  for (const auto& [m, row] : w->menuBarRows())
    if (row == bar.rows() - 1 && m->Enabled()) lastRow.push_back(m);
  ASSERT_GE(lastRow.size(), 2u);
  auto& field = static_cast<TextBox&>(w->namedControl(kPocket.field));
  for (const Menu* hovered : {lastRow.front(), lastRow.back()}) {
    SCOPED_TRACE("the pointer over " + hovered->Name());
    ASSERT_TRUE(bar.ready());
    Key("Alt_L");
    ASSERT_TRUE(WaitUntil([&] { return bar.inBar(*titles.front()); }));
    ASSERT_TRUE(MoveTo(TitlePoint(p, *hovered)));
    ASSERT_TRUE(WaitUntil([&] { return bar.inBar(*hovered); })) << "marked: " << bar.name(bar.marked());
    Shot("bar-marks-pointer-" + hovered->Name() + ".png");
    // Away from the bar: Right goes on from the mark.
    ASSERT_TRUE(MoveTo(Middle(p, field)));
    Key("Right");
    const auto at = std::find(titles.begin(), titles.end(), hovered);
    const Menu& next = at + 1 == titles.end() ? *titles.front() : **(at + 1);
    ASSERT_TRUE(WaitUntil([&] { return bar.inBar(next); })) << "marked: " << bar.name(bar.marked());
    Key("7");
    Key("Escape");
    Key("8");
    EXPECT_TRUE(WaitUntil([&] {
      p.presenter().flush();
      return field.Text() == "8" && bar.atRest();
    })) << "the field holds \"" << field.Text() << "\", marked: " << bar.name(bar.marked());
    if (HasFailure()) return;
  }
  for (const Menu* t : titles) EXPECT_EQ(bar.clicks(*t), 0) << t->Name() << " ran";
}

// While the bar holds the keys (after F10 or Alt, a title marked) no key
// reaches the field: letters no title takes, a digit and Backspace do
// nothing and the title stays marked; Escape, Alt or F10 gives the keys back.
class BarKeys : public ::testing::TestWithParam<const BarWindow*> {};

TEST_P(BarKeys, NoKeyReachesTheFieldUntilEscapeAltOrF10LeavesTheBar) {
  RealProgram p;
  Bar bar(p, *GetParam());
  Form* w = bar.open();
  ASSERT_TRUE(w);
  const std::vector<Menu*> titles = bar.titles();
  ASSERT_GE(titles.size(), 2u);
  std::string taken;
  for (const Menu* t : w->topMenus())
    if (p.presenter().actionOf(*t)) taken += AccessKey(p, *t);
  std::string letters;
  for (const char c : std::string("zqxjvwky"))
    if (taken.find(c) == std::string::npos && letters.size() < 2) letters += c;
  ASSERT_EQ(letters.size(), 2u) << "titles take " << taken;
  auto& field = dynamic_cast<EditableControl&>(w->namedControl(GetParam()->field));
  const std::pair<const char*, const char*> rounds[] = {{"F10", "Escape"}, {"Alt_L", "F10"}, {"F10", "Alt_L"}};
  for (const auto& [enter, leave] : rounds) {
    SCOPED_TRACE(std::string(enter) + ", " + letters + "7 and BackSpace, then " + leave);
    ASSERT_TRUE(bar.ready());
    Type("12");
    ASSERT_TRUE(Holds(p, field, "12"));
    Key(enter);
    ASSERT_TRUE(WaitUntil([&] { return bar.inBar(*titles.front()); })) << "marked: " << bar.name(bar.marked());
    Type(letters + "7");
    Key("BackSpace");
    // The bar takes Right: once the next title is marked, the keys before it have come.
    Key("Right");
    ASSERT_TRUE(WaitUntil([&] { return bar.inBar(*titles[1]); }))
        << "marked: " << bar.name(bar.marked()) << ", the field holds \"" << field.Text() << "\"";
    EXPECT_EQ(field.Text(), "12");
    Shot("bar-keys-" + std::string(GetParam()->name) + "-" + enter + ".png");
    Key(leave);
    ASSERT_TRUE(WaitUntil([&] { return bar.atRest(); })) << "marked: " << bar.name(bar.marked());
    Type("3");
    EXPECT_TRUE(WaitUntil([&] {
      p.presenter().flush();
      return field.Text() == "123";
    })) << "the field holds \"" << field.Text() << "\"";
    if (HasFailure()) return;
  }
  for (const Menu* t : titles) EXPECT_EQ(bar.clicks(*t), 0) << t->Name() << " ran";
}

const BarWindow kUniversal{"Universal", {{"FormH", "cmdfRechner"}}, "form4", "rText1"};
const BarWindow kPlot{"Plot", {{"FormH", "cmdFkt"}}, "frmPlott", "rText1"};

INSTANTIATE_TEST_SUITE_P(Windows, BarKeys, ::testing::Values(&kUniversal, &kPlot, &kPocket, &kProduct),
                         [](const ::testing::TestParamInfo<const BarWindow*>& info) { return info.param->name; });

}  // namespace
}  // namespace kv::test
