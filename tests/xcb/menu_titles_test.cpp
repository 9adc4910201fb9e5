// Menu titles clicked with the real pointer under openbox: a title whose
// click runs a command (saves, opens a dialog or message box, goes to another
// window) runs it at every click, also after a dialog or message box it
// opened was answered, and leaves the menu bar as it found it; a drop-down
// closed with Escape leaves the next click on a title working.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/model/list_box.h"
#include "real_program.h"
#include "user_input.h"

namespace kv::test {
namespace {

QMenuBar* BarOf(RealProgram& p, const Menu& m) {
  QAction* a = p.presenter().actionOf(m);
  QWidget* w = p.presenter().windowOf(m.owner());
  if (!a || !w) return nullptr;
  for (QMenuBar* bar : w->findChildren<QMenuBar*>())
    if (bar->isVisible() && bar->actions().contains(a) && bar->actionGeometry(a).isValid()) return bar;
  return nullptr;
}

// The middle of a menu title in its window's menu bar, on the screen.
QPoint TitlePoint(RealProgram& p, const Menu& m) {
  QMenuBar* bar = BarOf(p, m);
  return bar ? bar->mapToGlobal(bar->actionGeometry(p.presenter().actionOf(m)).center()) : QPoint();
}

bool ClickTitle(RealProgram& p, const Menu& m) {
  p.presenter().flush();
  const QPoint at = TitlePoint(p, m);
  return !at.isNull() && RealProgram::click(at);
}

// A menu bar as a user expects it between two clicks: no title marked, no
// drop-down open.
bool BarAtRest(RealProgram& p, const Form& f) {
  QWidget* w = p.presenter().windowOf(f);
  if (!w) return true;
  for (QMenuBar* bar : w->findChildren<QMenuBar*>())
    if (bar->activeAction()) return false;
  return QApplication::activePopupWidget() == nullptr;
}

// The window's command button clicked with the pointer.
bool ClickButton(RealProgram& p, Form& f, const char* name) {
  p.presenter().flush();
  QWidget* b = p.presenter().widgetOf(f.namedControl(name));
  if (!b || !b->isVisible()) return false;
  return RealProgram::click(b->mapToGlobal(QPoint(b->width() / 2, b->height() / 2)));
}

std::string WritePairs(RealProgram& p) {
  const std::string path = std::string(std::getenv("HOME")) + "/Documents/pairs.txt";
  std::ofstream out(path, std::ios::binary);
  out << "FUNCTION: squares\r\nDATA:\r\n1 1\r\n2 4\r\n3 9\r\n4 16\r\n5 25\r\n";
  (void)p;
  return path;
}

// A method button, its file and Run!, as the user does them.
void RunMethod(RealProgram& p, Answerer& answer, Form& w, const char* method, const std::string& pairs) {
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
  }, 8000)) << method << ": no result";
  QTest::qWait(200);
}

// The drop-down open now, once it shows.
QMenu* DropDown() {
  QMenu* drop = nullptr;
  WaitUntil([&] {
    drop = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return drop && drop->isVisible();
  });
  return drop && drop->isVisible() ? drop : nullptr;
}

int ShownItems(const QMenu& drop) {
  int shown = 0;
  for (QAction* a : drop.actions()) shown += a->isVisible() ? 1 : 0;
  return shown;
}

TEST(MenuTitles, InterpolationSaveOutputWorksAfterEachSaveOfEveryMethod) {
  RealProgram p;
  Answerer answer;
  const std::string pairs = WritePairs(p);
  const std::string docs = std::string(std::getenv("HOME")) + "/Documents/";
  p.press(p.main(), "cmdInterPo");
  Form& w = p.windows().form("frmInterPo");
  ASSERT_TRUE(p.framed(w));
  Menu& save = static_cast<Menu&>(w.namedControl("mnuSave"));

  // Newton: the title saves at once; saved the first time, cancelled the second.
  RunMethod(p, answer, w, "cmdNewton", pairs);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("Newton, click " + std::to_string(round + 1));
    answer.arm([&, round] {
      if (round == 0) Shot("interpolation-save-after-newton.png");
      if (round == 0) TypePath(docs + "newton")();
      else Key("Escape");
    });
    ASSERT_TRUE(ClickTitle(p, save));
    ASSERT_TRUE(answer.done()) << "no save dialog";
    EXPECT_TRUE(WaitUntil([&] { return BarAtRest(p, w); }));
  }
  EXPECT_TRUE(std::filesystem::exists(docs + "NEWTON.TXT"));

  // Cubic spline: the title drops its two items down, every time, also
  // after one of them saved or was cancelled.
  RunMethod(p, answer, w, "cmdCubicS2", pairs);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("cubic spline, click " + std::to_string(round + 1));
    ASSERT_TRUE(ClickTitle(p, save));
    QMenu* drop = DropDown();
    ASSERT_TRUE(drop) << "no drop-down";
    EXPECT_EQ(drop, p.presenter().submenuOf(save));
    EXPECT_EQ(ShownItems(*drop), 2);
    if (round == 0) Shot("interpolation-save-after-spline.png");
    if (round < 2) {
      Menu& item = static_cast<Menu&>(w.namedControl(round == 0 ? "mnuSavePolynom" : "mnuSaveWertepaar"));
      answer.arm(round == 0 ? TypePath(docs + "spline") : Escape());
      ASSERT_TRUE(RealProgram::click(drop->mapToGlobal(drop->actionGeometry(p.presenter().actionOf(item)).center())));
      ASSERT_TRUE(answer.done()) << "no save dialog";
    } else {
      Key("Escape");
      ASSERT_TRUE(WaitUntil([] { return !QApplication::activePopupWidget(); }));
    }
  }
  EXPECT_TRUE(std::filesystem::exists(docs + "SPLINE.TXT"));

  // Newton again: the items stay, and the title saves at once again.
  RunMethod(p, answer, w, "cmdNewton", pairs);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("Newton after the spline, click " + std::to_string(round + 1));
    answer.arm([round] {
      if (round == 0) Shot("interpolation-save-after-newton-again.png");
      Key("Escape");
    });
    ASSERT_TRUE(ClickTitle(p, save));
    ASSERT_TRUE(answer.done()) << "no save dialog";
    EXPECT_TRUE(WaitUntil([&] { return BarAtRest(p, w); }));
  }

  // The next click in the window reaches it: Newton asks for its file.
  answer.arm(Escape());
  ASSERT_TRUE(ClickButton(p, w, "cmdNewton"));
  EXPECT_TRUE(answer.done()) << "the click after the menu was lost";
  EXPECT_EQ(answer.unexpected(), "");
}

// A drop-down closed with Escape: the next click on a title opens that
// title's drop-down or runs its command.
TEST(MenuTitles, TheFirstClickAfterEscapeReachesATitle) {
  RealProgram p;
  Answerer answer;
  p.press(p.main(), "cmdMatrizen");
  p.press(p.windows().form("formMatrixDeck"), "cmdMatrizenKM2");
  Form& w = p.windows().form("FormMatrixKM2");
  ASSERT_TRUE(p.framed(w));
  Menu& help = static_cast<Menu&>(w.namedControl("mnuHelp"));
  Menu& load = static_cast<Menu&>(w.namedControl("mnuMatrixLaden"));
  Menu& decimals = static_cast<Menu&>(w.namedControl("mnuKommastelle"));
  // Help's drop-down, then its own again; Load with no sizes typed (a
  // message), the decimal places (an input box).
  for (Menu* next : {&help, &load, &decimals}) {
    SCOPED_TRACE("then " + next->Name());
    for (int round = 0; round < 2; ++round) {
      ASSERT_TRUE(ClickTitle(p, help));
      ASSERT_TRUE(DropDown()) << "no drop-down";
      Key("Escape");
      ASSERT_TRUE(WaitUntil([] { return !QApplication::activePopupWidget(); })) << "Escape left it open";
      if (next == &help) {
        ASSERT_TRUE(ClickTitle(p, *next));
        EXPECT_EQ(DropDown(), p.presenter().submenuOf(*next)) << "the click after Escape was lost";
        Key("Escape");
        ASSERT_TRUE(WaitUntil([] { return !QApplication::activePopupWidget(); }));
      } else {
        answer.arm(Escape());
        ASSERT_TRUE(ClickTitle(p, *next));
        EXPECT_TRUE(answer.done()) << "the click after Escape was lost";
        EXPECT_TRUE(WaitUntil([&] { return BarAtRest(p, w); }));
      }
    }
  }
  EXPECT_EQ(answer.unexpected(), "");
}

}  // namespace
}  // namespace kv::test
