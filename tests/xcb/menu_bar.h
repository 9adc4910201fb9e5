// Menu titles, drop-downs and the windows' own buttons as the user reaches
// them with the real pointer, shared by the menu tests.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include "platform/model/list_box.h"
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
  const QPoint at = TitlePoint(p, m);
  return !at.isNull() && RealProgram::click(at);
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
  return RealProgram::click(b->mapToGlobal(QPoint(b->width() / 2, b->height() / 2)));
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

}  // namespace kv::test
