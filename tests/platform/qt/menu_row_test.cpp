// A menu bar that wraps onto rows, used with the keyboard and the mouse on
// the offscreen platform through the presenter: the keys walk every title of
// every row as over one bar, one title is marked at most and only while the
// keyboard is in the bar, and a title's access letter in the marked bar runs
// a title without items.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/model/form.h"
#include "platform/model/menu.h"
#include "platform/model/text_box.h"
#include "platform/model/window_system.h"
#include "platform/qt/presenter.h"
#include "platform/qt/presenter_widgets.h"
#include "platform/testing/headless.h"
#include "support/waits.h"

namespace kv {
namespace {

// A narrow window whose bar wraps: titles with items and titles without,
// each with its access letter; a field the user works in.
class Titles : public Form {
 public:
  explicit Titles(WindowSystem& ws) : Form(ws, "frmTitles"), txt(add<TextBox>("txt")) {
    struct Title {
      const char* name;
      const char* caption;
      std::vector<const char*> items;
    };
    const Title titles[] = {
        {"mnuFile", "&File menu", {"&Open", "&Save"}}, {"mnuRun", "&Run it", {}},
        {"mnuEdit", "&Edit menu", {"&Copy"}},          {"mnuClear", "&Clear all", {}},
        {"mnuHelp", "&Help menu", {"&About"}},         {"mnuBack", "&Back home", {}},
        {"mnuWide", "&Wide title", {"&Wider"}},        {"mnuExit", "E&xit now", {}},
    };
    for (const Title& t : titles) {
      Menu& m = add<Menu>(t.name);
      m.setCaption(t.caption);
      m.Click = [this, &m] { clicks.push_back(m.Name()); };
      for (const char* item : t.items) add<Menu>(std::string(t.name) + "Item", -1, &m).setCaption(item);
    }
    Move(600, 450, 3600, 3000);
    txt.Move(120, 600, 2400, 330);
  }

  TextBox& txt;
  std::vector<std::string> clicks;  // titles whose Click ran, in order
};

std::string Joined(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += " " + n;
  return s.empty() ? " none" : s;
}

class MenuRowTest : public ::testing::Test {
 protected:
  MenuRowTest() : headless_(MakeHeadless("/tmp")), ws_(headless_.services) {
    ws_.registerClass("frmTitles", [](WindowSystem& w) { return std::make_unique<Titles>(w); });
    presenter_ = std::make_unique<Presenter>(ws_);
  }
  ~MenuRowTest() override { presenter_.reset(); }

  // The window on the screen with the keyboard in its field.
  Titles& shown() {
    auto& f = ws_.form<Titles>("frmTitles");
    f_ = &f;
    f.Show();
    presenter_->flush();
    QWidget* w = presenter_->windowOf(f);
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    f.txt.SetFocus();
    presenter_->flush();
    EXPECT_TRUE(inField(f));
    return f;
  }

  std::vector<QMenuBar*> rows() const {
    return dynamic_cast<FormWindow*>(presenter_->windowOf(*f_))->menuBarRows();
  }
  QAction* action(const std::string& name) const { return presenter_->actionOf(static_cast<Menu&>(f_->namedControl(name))); }
  QMenuBar* rowOf(const QAction* a) const {
    for (QMenuBar* r : rows())
      if (r->isVisible() && r->actions().contains(a)) return r;
    return nullptr;
  }
  // The titles in the bar's order, row by row.
  std::vector<QAction*> titles() const {
    std::vector<QAction*> t;
    for (const auto& [m, row] : f_->menuBarRows()) t.push_back(presenter_->actionOf(*m));
    return t;
  }

  // The titles marked now, over all rows.
  std::vector<std::string> marked() const {
    std::vector<std::string> m;
    for (QMenuBar* r : rows())
      if (r->isVisible() && r->activeAction()) m.push_back(r->activeAction()->text().toStdString());
    return m;
  }
  // Whether the title shows marked on the screen: drawn in the highlight's colour.
  bool drawnMarked(const QAction* title) const {
    QMenuBar* r = rowOf(title);
    const QImage shown = r->grab(r->actionGeometry(const_cast<QAction*>(title))).toImage();
    const QRgb highlight = r->palette().color(QPalette::Highlight).rgb();
    int lit = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) lit += shown.pixel(x, y) == highlight ? 1 : 0;
    return lit * 2 > shown.width() * shown.height();
  }
  // The one title marked, shown so, and the keys in its row.
  bool inBar(const QAction* title) const {
    QMenuBar* r = rowOf(title);
    return marked() == std::vector<std::string>{title->text().toStdString()} && r && r->hasFocus() &&
           !QApplication::activePopupWidget() && drawnMarked(title);
  }
  // Nothing marked, no drop-down, the keys in the field.
  bool inField(Titles& f) const {
    presenter_->flush();
    QWidget* field = presenter_->widgetOf(f.txt);
    return marked().empty() && !QApplication::activePopupWidget() && field && field->hasFocus() &&
           f.ActiveControl() == &f.txt;
  }

  // Where the user's keys go: the drop-down open, else the focus.
  static QWidget* keyboard() {
    QWidget* drop = QApplication::activePopupWidget();
    return drop ? drop : QApplication::focusWidget();
  }
  // Each key once what the one before it set going is over, as between a
  // user's keys.
  void press(int key) {
    QTest::keyClick(keyboard(), static_cast<Qt::Key>(key));
    afterKey();
  }
  void type(char c) {
    QTest::keyClicks(keyboard(), QString(QChar(c)));
    afterKey();
  }
  void afterKey() {
    QCoreApplication::processEvents();
    presenter_->flush();
  }
  // The pointer moved to a point of the screen, as the window system
  // reports it: to the drop-down open, which has the mouse, else the field.
  void pointTo(QPoint global) {
    QWidget* to = QApplication::activePopupWidget();
    if (!to) to = presenter_->widgetOf(f_->txt);
    QMouseEvent move(QEvent::MouseMove, to->mapFromGlobal(global), global, Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(to, &move);
    afterKey();
  }
  // Waits, processing events, until the condition holds; false after
  // kWaitMs of machine time.
  bool wait(const std::function<bool()>& condition) {
    test::MachineClock clock;
    while (!condition()) {
      if (clock.elapsedMs() > test::kWaitMs) return false;
      QTest::qWait(5);
      presenter_->flush();
    }
    return true;
  }
  std::string said() const {
    QWidget* focus = QApplication::focusWidget();
    return "marked:" + Joined(marked()) + ", keys in " + (focus ? focus->metaObject()->className() : "nothing");
  }

  HeadlessServices headless_;
  WindowSystem ws_;
  std::unique_ptr<Presenter> presenter_;
  Titles* f_ = nullptr;
};

TEST_F(MenuRowTest, TheArrowsWalkEveryTitleOfEveryRowInOrderAndRound) {
  Titles& f = shown();
  ASSERT_GE(f.menuBarRowCount(), 3) << "the bar does not wrap";
  const std::vector<QAction*> t = titles();
  const std::size_t n = t.size();
  press(Qt::Key_F10);
  ASSERT_TRUE(inBar(t[0])) << "after F10, " << said();
  // Right over every row's end and round from the last title to the first.
  for (std::size_t i = 1; i <= n; ++i) {
    press(Qt::Key_Right);
    ASSERT_TRUE(inBar(t[i % n])) << "after Right, " << t[i % n]->text().toStdString() << " expected, " << said();
  }
  for (std::size_t i = n; i-- > 0;) {
    press(Qt::Key_Left);
    ASSERT_TRUE(inBar(t[i])) << "after Left, " << t[i]->text().toStdString() << " expected, " << said();
  }
  // Tab and Shift+Tab walk as Right and Left do, over a row's end too.
  const std::size_t end = static_cast<std::size_t>(
      std::find_if(t.begin(), t.end(), [&](QAction* a) { return rowOf(a) != rowOf(t[0]); }) - t.begin());
  for (std::size_t i = 1; i <= end; ++i) press(Qt::Key_Tab);
  EXPECT_TRUE(inBar(t[end])) << "after Tab, " << said();
  press(Qt::Key_Backtab);
  EXPECT_TRUE(inBar(t[end - 1])) << "after Shift+Tab, " << said();
  press(Qt::Key_Escape);
  EXPECT_TRUE(inField(f)) << said();
  EXPECT_TRUE(f.clicks.empty());
}

TEST_F(MenuRowTest, AnAccessLetterInTheMarkedBarRunsATitleWithoutItems) {
  Titles& f = shown();
  ASSERT_GE(f.menuBarRowCount(), 3) << "the bar does not wrap";
  // F10 or Alt marks the first title, Left goes round to the last; Down and
  // Right walk from the first title's drop-down on to a title without items.
  struct Case {
    std::vector<int> keys;
    const char* marked;
    char letter;
    const char* title;
  } cases[] = {
      {{Qt::Key_F10}, "mnuFile", 'r', "mnuRun"},                              // the marked title's row
      {{Qt::Key_Alt}, "mnuFile", 'x', "mnuExit"},                             // the last row
      {{Qt::Key_F10, Qt::Key_Left}, "mnuExit", 'c', "mnuClear"},              // from the last row to another
      {{Qt::Key_Alt, Qt::Key_Left}, "mnuExit", 'R', "mnuRun"},                // the letter's capital
      {{Qt::Key_F10, Qt::Key_Down, Qt::Key_Right}, "mnuRun", 'b', "mnuBack"}, // from the walk's title
      {{Qt::Key_Alt, Qt::Key_Down, Qt::Key_Right}, "mnuRun", 'r', "mnuRun"},  // the walk's title's own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.marked) + " marked, then " + c.letter);
    for (int key : c.keys) press(key);
    ASSERT_TRUE(inBar(action(c.marked))) << said();
    f.clicks.clear();  // the drop-down walked past ran its title's Click
    type(c.letter);
    ASSERT_TRUE(wait([&] { return f.clicks == std::vector<std::string>{c.title}; })) << "ran:" << Joined(f.clicks);
    ASSERT_TRUE(wait([&] { return inField(f); })) << said();
  }
  // A title with items drops them down, the first one marked.
  press(Qt::Key_F10);
  type('h');
  QMenu* help = presenter_->submenuOf(static_cast<Menu&>(f.namedControl("mnuHelp")));
  ASSERT_TRUE(wait([&] { return help->isVisible(); })) << said();
  EXPECT_EQ(help->activeAction(), help->actions().front());
  press(Qt::Key_Escape);
  press(Qt::Key_Escape);
  EXPECT_TRUE(wait([&] { return inField(f); })) << said();
}

// Alt leaves the bar as it entered it: the keys come back to the field,
// from the first row's title and from one in another row, and the field
// takes what is typed next.
TEST_F(MenuRowTest, AltAgainLeavesTheBarForTheField) {
  Titles& f = shown();
  ASSERT_GE(f.menuBarRowCount(), 3) << "the bar does not wrap";
  struct Case {
    std::vector<int> keys;  // into the bar
    const char* marked;
  } cases[] = {
      {{Qt::Key_Alt}, "mnuFile"},
      {{Qt::Key_F10}, "mnuFile"},
      {{Qt::Key_Alt, Qt::Key_Left}, "mnuExit"},
      {{Qt::Key_F10, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right}, "mnuClear"},
  };
  std::string typed;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.marked) + " marked");
    for (int key : c.keys) press(key);
    ASSERT_TRUE(inBar(action(c.marked))) << said();
    press(Qt::Key_Alt);
    ASSERT_TRUE(wait([&] { return inField(f); })) << said();
    type('4');
    typed += '4';
    EXPECT_EQ(f.txt.Text(), typed);
  }
  EXPECT_TRUE(f.clicks.empty());
}

// While the bar holds the keys (after Alt or F10, a title marked) no key
// reaches the field, neither its text nor its key events: a key the bar does
// not take does nothing and the title stays marked, until Escape, Alt or F10
// gives the keys back.
TEST_F(MenuRowTest, AKeyTheBarDoesNotTakeDoesNothingUntilTheBarIsLeft) {
  Titles& f = shown();
  std::vector<Integer> reached;  // the codes of the field's KeyDown and KeyUp
  f.txt.KeyDown = [&](Integer& code, Integer) { reached.push_back(code); };
  f.txt.KeyUp = [&](Integer& code, Integer) { reached.push_back(code); };
  QGuiApplication::clipboard()->setText(QStringLiteral("99"));
  struct Stroke {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
  } const strokes[] = {
      {"z", Qt::Key_Z, Qt::NoModifier},          {"q", Qt::Key_Q, Qt::NoModifier},
      {"7", Qt::Key_7, Qt::NoModifier},          {"Backspace", Qt::Key_Backspace, Qt::NoModifier},
      {"Delete", Qt::Key_Delete, Qt::NoModifier}, {"Home", Qt::Key_Home, Qt::NoModifier},
      {"Shift", Qt::Key_Shift, Qt::NoModifier},   {"Ctrl+V", Qt::Key_V, Qt::ControlModifier},
  };
  struct Round {
    int enter, leave;
    const char* name;
  } const rounds[] = {{Qt::Key_F10, Qt::Key_Escape, "F10, Escape"},
                      {Qt::Key_Alt, Qt::Key_Alt, "Alt, Alt"},
                      {Qt::Key_F10, Qt::Key_F10, "F10, F10"},
                      {Qt::Key_Alt, Qt::Key_Escape, "Alt, Escape"}};
  for (const Round& r : rounds) {
    SCOPED_TRACE(r.name);
    f.txt.setText("3+3");
    f.txt.setSelStart(3);
    presenter_->flush();
    press(r.enter);
    press(Qt::Key_Right);
    ASSERT_TRUE(inBar(titles()[1])) << said();
    reached.clear();
    for (const Stroke& s : strokes) {
      QTest::keyClick(keyboard(), static_cast<Qt::Key>(s.key), s.modifiers);
      afterKey();
      EXPECT_EQ(f.txt.Text(), "3+3") << s.name;
      EXPECT_TRUE(inBar(titles()[1])) << s.name << ": " << said();
    }
    if (HasFailure()) return;
    press(r.leave);
    ASSERT_TRUE(wait([&] { return inField(f); })) << said();
    EXPECT_TRUE(reached.empty()) << reached.size() << " key events reached the field, the first " << reached.front();
    type('4');
    EXPECT_EQ(f.txt.Text(), "3+34");
  }
  EXPECT_TRUE(f.clicks.empty()) << "ran:" << Joined(f.clicks);
}

// A drop-down the mouse opened: Right, or the pointer within the row, goes
// on from it; a title without items reached so holds the keyboard with its
// mark, in its own row and in the next, until Escape or a click in the field
// leaves the bar.
TEST_F(MenuRowTest, AWalkFromADropDownTheMouseOpenedKeepsTheMarkWithTheKeys) {
  Titles& f = shown();
  QWidget* field = presenter_->widgetOf(f.txt);
  const std::vector<QAction*> t = titles();
  bool sameRow = false, nextRow = false;
  for (std::size_t i = 0; i + 1 < t.size(); ++i) {
    QAction* from = t[i];
    QAction* to = t[i + 1];
    if (!from->menu() || to->menu()) continue;
    QMenuBar* row = rowOf(from);
    const bool same = row == rowOf(to);
    (same ? sameRow : nextRow) = true;
    // The pointer goes on within the drop-down's own row only.
    for (const bool pointer : {false, true}) {
      if (pointer && !same) continue;
      for (const bool byClick : {false, true}) {
        SCOPED_TRACE(from->text().toStdString() + (same ? ", same row, " : ", next row, ") +
                     (pointer ? "the pointer, " : "Right, ") + (byClick ? "a click in the field" : "Escape"));
        f.clicks.clear();
        QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, row->actionGeometry(from).center());
        // Open once the title's Click has run.
        ASSERT_TRUE(wait([&] {
          return !f.clicks.empty() && QApplication::activePopupWidget() == from->menu() &&
                 !from->menu()->testAttribute(Qt::WA_DontShowOnScreen);
        })) << said();
        if (pointer) {
          pointTo(row->mapToGlobal(row->actionGeometry(to).center()));
        } else {
          // The pointer away from the bar, where it would mark a title itself.
          QTest::mouseMove(field, field->rect().center());
          press(Qt::Key_Right);
        }
        ASSERT_TRUE(wait([&] { return inBar(to); })) << said();
        if (byClick)
          QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, field->rect().center());
        else
          press(Qt::Key_Escape);
        ASSERT_TRUE(wait([&] { return inField(f); })) << said();
        // The next F10 starts from the first title.
        press(Qt::Key_F10);
        EXPECT_TRUE(inBar(t[0])) << "after F10, " << said();
        press(Qt::Key_Escape);
        if (HasFailure()) return;
      }
    }
  }
  EXPECT_TRUE(sameRow && nextRow) << "no title with items followed by one without in its row and in the next";
}

// While a drop-down is open every key is the menu's: a letter none of its
// items takes goes neither into the field behind it nor anywhere else,
// whether the keyboard or the mouse opened it.
TEST_F(MenuRowTest, NoKeyReachesTheFieldBehindAnOpenDropDown) {
  Titles& f = shown();
  QMenu* file = presenter_->submenuOf(static_cast<Menu&>(f.namedControl("mnuFile")));
  for (const bool byMouse : {false, true}) {
    SCOPED_TRACE(byMouse ? "opened by a click" : "opened by F10 and Down");
    f.txt.setText("2+2");
    f.txt.setSelStart(3);
    presenter_->flush();
    if (byMouse) {
      QMenuBar* row = rowOf(action("mnuFile"));
      QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, row->actionGeometry(action("mnuFile")).center());
    } else {
      press(Qt::Key_F10);
      press(Qt::Key_Down);
    }
    ASSERT_TRUE(wait([&] { return QApplication::activePopupWidget() == file && file->isVisible(); })) << said();
    type('z');
    type('q');
    EXPECT_EQ(f.txt.Text(), "2+2");
    EXPECT_EQ(QApplication::activePopupWidget(), file) << "a letter of no item closed the drop-down";
    press(Qt::Key_Escape);
    press(Qt::Key_Escape);
    ASSERT_TRUE(wait([&] { return inField(f); })) << said();
    type('1');
    EXPECT_EQ(f.txt.Text(), "2+21");
  }
}

// Two titles share a letter: after F10 or Alt the letter chooses the first
// of them in the bar, from whichever title is marked, as Alt with the
// letter does; never the second.
TEST_F(MenuRowTest, ALetterTwoTitlesShareChoosesTheFirstOfThem) {
  Titles& f = shown();
  static_cast<Menu&>(f.namedControl("mnuRun")).setCaption("&Empty it");
  presenter_->flush();
  ASSERT_EQ(QKeySequence::mnemonic(action("mnuRun")->text()), QKeySequence::mnemonic(action("mnuEdit")->text()));
  const std::vector<std::vector<int>> ways = {{Qt::Key_F10}, {Qt::Key_Alt}, {Qt::Key_F10, Qt::Key_Left}};
  for (const std::vector<int>& keys : ways) {
    SCOPED_TRACE(keys.size() == 2 ? "the last title marked" : keys[0] == Qt::Key_F10 ? "F10" : "Alt");
    f.clicks.clear();
    for (int key : keys) press(key);
    type('e');
    ASSERT_TRUE(wait([&] { return f.clicks == std::vector<std::string>{"mnuRun"}; })) << "ran:" << Joined(f.clicks);
    ASSERT_TRUE(wait([&] { return inField(f); })) << said();
  }
}

}  // namespace
}  // namespace kv
