// Menu titles, drop-downs and the windows' own buttons as the user reaches
// them with the real pointer, shared by the menu tests.
#pragma once

#include <cstdlib>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include "platform/model/editable_control.h"
#include "platform/model/list_box.h"
#include "platform/model/text_box.h"
#include "real_program.h"
#include "user_input.h"

namespace kv::test {

// The visible menu bar row that holds a title.
inline QMenuBar* BarOf(RealProgram& p, const Menu& m) {
  QAction* a = p.presenter().actionOf(m);
  QWidget* w = p.presenter().windowOf(m.owner());
  if (!a || !w) return nullptr;
  for (QMenuBar* bar : w->findChildren<QMenuBar*>())
    if (bar->isVisible() && bar->actions().contains(a) && bar->actionGeometry(a).isValid()) return bar;
  return nullptr;
}

// The middle of a menu title in its window's menu bar, on the screen.
inline QPoint TitlePoint(RealProgram& p, const Menu& m) {
  QMenuBar* bar = BarOf(p, m);
  return bar ? bar->mapToGlobal(bar->actionGeometry(p.presenter().actionOf(m)).center()) : QPoint();
}

inline bool ClickTitle(RealProgram& p, const Menu& m) {
  p.presenter().flush();
  QMenuBar* bar = BarOf(p, m);
  return bar && RealProgram::click(*bar, bar->actionGeometry(p.presenter().actionOf(m)).center());
}

// A menu bar as a user expects it between two clicks: no title marked, no
// drop-down open.
inline bool BarAtRest(RealProgram& p, const Form& f) {
  QWidget* w = p.presenter().windowOf(f);
  if (!w) return true;
  for (QMenuBar* bar : w->findChildren<QMenuBar*>())
    if (bar->activeAction()) return false;
  return QApplication::activePopupWidget() == nullptr;
}

// The window's command button clicked with the pointer.
inline bool ClickButton(RealProgram& p, Form& f, const char* name) {
  p.presenter().flush();
  QWidget* b = p.presenter().widgetOf(f.namedControl(name));
  if (!b || !b->isVisible()) return false;
  return RealProgram::click(*b);
}

// Value pairs for the interpolation, in the Documents folder.
inline std::string WritePairs() {
  const std::string path = std::string(std::getenv("HOME")) + "/Documents/pairs.txt";
  std::ofstream out(path, std::ios::binary);
  out << "FUNCTION: squares\r\nDATA:\r\n1 1\r\n2 4\r\n3 9\r\n4 16\r\n5 25\r\n";
  return path;
}

// A method button of the interpolation, its file and Run!, as the user does them.
inline void RunMethod(RealProgram& p, Answerer& answer, Form& w, const char* method, const std::string& pairs) {
  answer.arm(TypePath(pairs));
  ASSERT_TRUE(ClickButton(p, w, method)) << method;
  ASSERT_TRUE(answer.done()) << method << ": no open dialog";
  ASSERT_TRUE(WaitUntil([&] {
    p.presenter().flush();
    QWidget* run = p.presenter().widgetOf(w.namedControl("cmdRun"));
    return run && run->isVisible();
  })) << method << ": no Run button";
  ASSERT_TRUE(ClickButton(p, w, "cmdRun"));
  ASSERT_TRUE(WaitUntil([&] {
    p.presenter().flush();
    return static_cast<ListBox&>(w.namedControl("ListIntervallEq")).ListCount() > 0;
  })) << method << ": no result";
  QTest::qWait(200);
}

// The drop-down open now, once it shows and has the keyboard.
inline QMenu* DropDown() {
  QMenu* drop = nullptr;
  auto ready = [&] {
    drop = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return drop && drop->isVisible() && QGuiApplication::focusWindow() == drop->windowHandle();
  };
  return WaitUntil(ready) ? drop : nullptr;
}

inline bool HasItems(const Menu& m) {
  for (const Menu* item : m.items())
    if (item->Visible()) return true;
  return false;
}

struct BarWindow {
  const char* name;
  std::vector<std::pair<const char*, const char*>> path;  // (window, control) pressed to open it
  const char* window;
  const char* field;  // the control the user works in before the bar
};

inline void PrintTo(const BarWindow* c, std::ostream* os) { *os << c->name; }

// The windows whose bar wraps at the window's own size on both screens, and
// one whose bar does not.
inline const BarWindow kPocket{"Pocket", {{"FormH", "cmdTRechner"}}, "form1", "Text1"};
inline const BarWindow kGraph{"Graph", {{"FormH", "cmdFkt"}}, "FormP1", "P1"};
inline const BarWindow kProduct{
    "Product", {{"FormH", "cmdMatrizen"}, {"formMatrixDeck", "cmdMatrizenKM2"}}, "FormMatrixKM2", "Texti"};

// One window with the titles counted: each title's Click only counts, so
// that no title opens another window, a dialog or ends the program; the
// title named `keep` keeps its own Click.
class Bar {
 public:
  Bar(RealProgram& p, const BarWindow& c) : p_(p), c_(c) {}

  Form* open(const std::string& keep = {}) {
    for (const auto& [window, control] : c_.path) p_.press(p_.windows().form(window), control);
    Form& w = p_.windows().form(c_.window);
    if (!w.Visible()) w.Show();
    if (!p_.settled(w)) return nullptr;
    for (Menu* m : w.topMenus())
      if (m->Click && m->Name() != keep) m->Click = [this, m] { ++clicks_[m]; };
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

  // The key (Alt with a title's access letter, or the letter alone once the
  // bar has the keys) reaches the title at its first press: one with items
  // drops them down, closed again with Escape, one without runs; then the
  // keys are back in the field.
  void reach(const Menu& t, const std::string& key) {
    const int before = clicks(t);
    Key(key.c_str());
    if (HasItems(t)) {
      ASSERT_TRUE(WaitUntil([&] { return droppedDown(t); })) << "no drop-down, marked: " << name(marked());
      Key("Escape");
    } else {
      ASSERT_TRUE(WaitUntil([&] { return clicks(t) == before + 1; }))
          << "its Click did not run, marked: " << name(marked());
    }
    keysReachTheField();
  }

  std::string name(const std::vector<const Menu*>& m) const {
    std::string s;
    for (const Menu* t : m) s += (s.empty() ? "" : ", ") + t->Name();
    return s.empty() ? "none" : s;
  }

 private:
  RealProgram& p_;
  const BarWindow& c_;
  Form* w_ = nullptr;
  std::map<const Menu*, int> clicks_;
};

// The title's access key as xdotool names it; empty without one. A letter
// beyond ASCII ("&Öffnen") by its code point, which xdotool types on any
// keyboard.
inline std::string AccessKey(RealProgram& p, const Menu& m) {
  const QKeySequence mnemonic = QKeySequence::mnemonic(p.presenter().actionOf(m)->text());
  if (mnemonic.isEmpty()) return std::string();
  const QString letter = mnemonic.toString().right(1).toLower();
  if (letter.at(0).unicode() > 0x7f) return QString::asprintf("U%04X", letter.at(0).unicode()).toStdString();
  return letter.toStdString();
}

}  // namespace kv::test
