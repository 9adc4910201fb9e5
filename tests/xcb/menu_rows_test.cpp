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
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include "platform/model/editable_control.h"
#include "platform/model/text_box.h"
#include "real_program.h"
#include "user_input.h"

namespace kv::test {
namespace {

struct Window {
  const char* name;
  std::vector<std::pair<const char*, const char*>> path;  // (window, control) pressed to open it
  const char* window;
  const char* field;  // the control the user works in before the bar
};

// The windows whose bar wraps at the window's own size on both screens.
const Window kPocket{"Pocket", {{"FormH", "cmdTRechner"}}, "form1", "Text1"};
const Window kGraph{"Graph", {{"FormH", "cmdFkt"}}, "FormP1", "P1"};

// One window with the titles counted: each title's Click only counts, so
// that no title opens another window, a dialog or ends the program.
class Bar {
 public:
  Bar(RealProgram& p, const Window& c) : p_(p), c_(c) {}

  Form* open() {
    for (const auto& [window, control] : c_.path) p_.press(p_.windows().form(window), control);
    Form& w = p_.windows().form(c_.window);
    if (!w.Visible()) w.Show();
    if (!p_.settled(w)) return nullptr;
    for (Menu* m : w.topMenus())
      if (m->Click) m->Click = [this, m] { ++clicks_[m]; };
    w_ = &w;
    return w_;
  }

  // The titles the keyboard stops at, in the bar's order, row by row.
  std::vector<Menu*> titles() const {
    std::vector<Menu*> t;
    for (const auto& [m, row] : w_->menuBarRows())
      if (m->Enabled()) t.push_back(m);
    return t;
  }
  int rows() const { return w_->menuBarRowCount(); }
  int clicks(const Menu& m) const {
    auto it = clicks_.find(&m);
    return it == clicks_.end() ? 0 : it->second;
  }

  QWidget* window() const { return p_.presenter().windowOf(*w_); }

  // The titles marked now, over all rows.
  std::vector<const Menu*> marked() const {
    std::vector<const Menu*> m;
    for (QMenuBar* bar : window()->findChildren<QMenuBar*>())
      if (bar->isVisible() && bar->activeAction())
        for (Menu* t : w_->topMenus())
          if (p_.presenter().actionOf(*t) == bar->activeAction()) m.push_back(t);
    return m;
  }

  // The title is the one marked, and the keys go to the menu bar.
  bool inBar(const Menu& title) const {
    p_.presenter().flush();
    return marked() == std::vector<const Menu*>{&title} && !QApplication::activePopupWidget() &&
           QGuiApplication::focusWindow() == window()->windowHandle() &&
           qobject_cast<QMenuBar*>(QApplication::focusWidget()) &&
           QApplication::focusWidget()->window() == window();
  }

  // The title's drop-down shows with the keyboard, its first item marked,
  // and no other title is marked.
  bool droppedDown(const Menu& title) const {
    p_.presenter().flush();
    QMenu* drop = p_.presenter().submenuOf(title);
    if (!drop || QApplication::activePopupWidget() != drop || !drop->isVisible() ||
        QGuiApplication::focusWindow() != drop->windowHandle())
      return false;
    QAction* first = nullptr;
    for (QAction* a : drop->actions())
      if (a->isVisible() && a->isEnabled() && !a->isSeparator()) {
        first = a;
        break;
      }
    return drop->activeAction() == first && marked() == std::vector<const Menu*>{&title};
  }

  // No title marked, no drop-down, the keys back with the control the user worked in.
  bool atRest() const {
    p_.presenter().flush();
    if (!marked().empty() || QApplication::activePopupWidget() ||
        QGuiApplication::focusWindow() != window()->windowHandle())
      return false;
    QWidget* shown = p_.presenter().widgetOf(w_->namedControl(c_.field));
    QWidget* focus = QApplication::focusWidget();
    return w_->ActiveControl() == &w_->namedControl(c_.field) && shown && focus &&
           (focus == shown || shown->isAncestorOf(focus));
  }

  // The window has the keyboard and the user's control the focus, and
  // keeps them: the window manager may still pass the keyboard on to a
  // window it showed a moment ago.
  bool ready() {
    Control& field = w_->namedControl(c_.field);
    if (auto* t = dynamic_cast<TextBox*>(&field)) t->setText("");
    p_.presenter().flush();
    if (!ClickOn(p_, field)) return false;
    int steady = 0;
    return WaitUntil([&] {
      steady = atRest() ? steady + 1 : 0;
      return steady >= 10;
    });
  }

  // A key typed now reaches the control the user worked in.
  void keysReachTheField() {
    ASSERT_TRUE(WaitUntil([&] { return atRest(); })) << "the keys are not back in " << c_.field;
    auto* field = dynamic_cast<EditableControl*>(&w_->namedControl(c_.field));
    if (!field) return;
    const std::string before = field->Text();
    Key("7");
    EXPECT_TRUE(WaitUntil([&] {
      p_.presenter().flush();
      return field->Text() != before;
    })) << "a key typed into " << c_.field << " did not arrive";
  }

  std::string name(const std::vector<const Menu*>& m) const {
    std::string s;
    for (const Menu* t : m) s += (s.empty() ? "" : ", ") + t->Name();
    return s.empty() ? "none" : s;
  }

 private:
  RealProgram& p_;
  const Window& c_;
  Form* w_ = nullptr;
  std::map<const Menu*, int> clicks_;
};

bool HasItems(const Menu& m) {
  for (const Menu* item : m.items())
    if (item->Visible()) return true;
  return false;
}

// A way into the bar, over every title with the arrows, and a way out.
struct Walk {
  const Window* window;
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

void PrintTo(const Window* c, std::ostream* os) { *os << c->name; }

class MenuRowsOpen : public ::testing::TestWithParam<const Window*> {};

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
                         [](const ::testing::TestParamInfo<const Window*>& info) { return info.param->name; });

// The title's access key as xdotool names it; empty without one.
std::string AccessKey(RealProgram& p, const Menu& m) {
  const QKeySequence mnemonic = QKeySequence::mnemonic(p.presenter().actionOf(m)->text());
  return mnemonic.isEmpty() ? std::string() : mnemonic.toString().right(1).toLower().toStdString();
}

// A title's access key with Alt from the window, and alone with a title of
// another row marked, reaches it on every row.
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
    const int before = bar.clicks(*t);
    Key(("alt+" + letter).c_str());
    if (HasItems(*t)) {
      ASSERT_TRUE(WaitUntil([&] { return bar.droppedDown(*t); })) << "no drop-down";
      Key("Escape");
    } else {
      ASSERT_TRUE(WaitUntil([&] { return bar.clicks(*t) == before + 1; })) << "its Click did not run";
    }
    bar.keysReachTheField();
    if (HasFailure()) return;
  }
  ASSERT_TRUE(firstRowTitle && lastRowTitle) << "no access key on the first or the last row";

  // The bar marked in the first row, a letter of the last row; and the other way.
  struct Case {
    const char* enter;
    const Menu* title;
  } cases[] = {{"Alt_L", lastRowTitle}, {"Left", firstRowTitle}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string("marked in the ") + (k.title == lastRowTitle ? "first" : "last") + " row, then " +
                 AccessKey(p, *k.title));
    ASSERT_TRUE(bar.ready());
    Key("Alt_L");
    if (std::string(k.enter) == "Left") Key("Left");
    const Menu& from = std::string(k.enter) == "Left" ? *titles.back() : *titles.front();
    ASSERT_TRUE(WaitUntil([&] { return bar.inBar(from); }));
    Key(AccessKey(p, *k.title).c_str());
    // As the bar takes a title's letter: its drop-down, or the title marked.
    ASSERT_TRUE(WaitUntil([&] {
      p.presenter().flush();
      return HasItems(*k.title) ? bar.droppedDown(*k.title)
                                : bar.marked() == std::vector<const Menu*>{k.title} &&
                                      qobject_cast<QMenuBar*>(QApplication::focusWidget());
    })) << "marked: " << bar.name(bar.marked());
    Key("Escape");
    bar.keysReachTheField();
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace kv::test
