// Every menu title of the program whose click runs a command, clicked with
// the real pointer twice: it runs each time, also after the dialog or message
// box it opened was answered (with Escape); a title with items to show drops
// them down after it, and the menu bar is at rest after Escape. Titles that
// end the program are left to the program-end tests.
#include <iostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include "real_program.h"

namespace kv::test {
namespace {

struct Window {
  const char* name;
  std::vector<std::pair<const char*, const char*>> path;  // (window, control) pressed to open it
};

const std::set<std::string> kEnds = {"mnuEnd", "mnuEnde", "cmdEND2", "mnuSchliessen"};

// Clicks a title on its window's menu bar with the real pointer; false when
// the bar does not show it.
bool ClickTitle(RealProgram& p, const Menu& m) {
  QAction* a = p.presenter().actionOf(m);
  QWidget* w = p.presenter().windowOf(m.owner());
  if (!a || !w) return false;
  for (QMenuBar* bar : w->findChildren<QMenuBar*>())
    if (bar->isVisible() && bar->actions().contains(a) && bar->actionGeometry(a).isValid())
      return RealProgram::click(*bar, bar->actionGeometry(a).center());
  return false;
}

bool BarAtRest(RealProgram& p, const Form& f) {
  if (QApplication::activePopupWidget() || QApplication::activeModalWidget()) return false;
  QWidget* w = p.presenter().windowOf(f);
  if (!w) return true;
  for (QMenuBar* bar : w->findChildren<QMenuBar*>())
    if (bar->activeAction() && bar->activeAction()->menu()) return false;
  return true;
}

class CommandTitles : public ::testing::TestWithParam<Window> {};

TEST_P(CommandTitles, RunAtEveryClickAndLeaveTheMenuBarAtRest) {
  const Window& c = GetParam();
  RealProgram p;
  // Every dialog and message box is answered with Escape once it shows.
  int answered = 0;
  QPointer<QWidget> last;
  QTimer answer;
  answer.setInterval(30);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    QWidget* m = QApplication::activeModalWidget();
    if (!m || m == last || !m->isVisible() || !m->windowHandle() || !m->windowHandle()->isExposed()) return;
    last = m;
    HasKeyboard(*m);
    ++answered;
    SendKeys({"key", "Escape"});
  });
  answer.start();

  auto open = [&]() -> Form& {
    for (const auto& [window, control] : c.path) p.press(p.windows().form(window), control);
    Form& w = p.windows().form(c.name);
    if (!w.Visible()) w.Show();
    return w;
  };
  // Only this window: nothing a title opened covers its menu bar.
  auto alone = [&](Form& w) {
    for (Form* f : p.windows().forms())
      if (f != &w && f->IsLoaded() && f->Visible()) f->Hide();
    p.presenter().flush();
  };
  Form& w = open();
  alone(w);
  ASSERT_TRUE(p.framed(w));

  std::vector<Menu*> titles;
  for (Menu* m : w.topMenus())
    if (m->Visible() && m->Enabled() && m->Click && !kEnds.count(m->Name())) titles.push_back(m);
  ASSERT_FALSE(titles.empty());
  int ran = 0;
  std::string name;
  for (Menu* m : titles) {
    auto run = m->Click;
    m->Click = [&ran, run] {
      ++ran;
      run();
    };
  }
  for (Menu* m : titles) {
    name = m->Name();
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(name + ", click " + std::to_string(round + 1));
      if (!w.Visible() || !p.framed(w)) open();
      alone(w);
      ASSERT_TRUE(p.framed(w));
      const int before = ran;
      ASSERT_TRUE(ClickTitle(p, *m));
      EXPECT_TRUE(WaitUntil([&] { return ran > before; })) << "the click did not run the command";
      // A title with items to show drops them down, also after a dialog or
      // message its click brought; Escape closes them.
      bool items = false;
      for (const Menu* item : m->items()) items = items || item->Visible();
      if (items) {
        QMenu* drop = p.presenter().submenuOf(*m);
        EXPECT_TRUE(WaitUntil([&] {
          return QApplication::activePopupWidget() == drop && QGuiApplication::focusWindow() == drop->windowHandle();
        })) << "its items did not drop down";
        SendKeys({"key", "Escape"});
      }
      QTest::qWait(300);
      EXPECT_TRUE(WaitUntil([&] {
        p.presenter().flush();
        return !p.windows().ended() && BarAtRest(p, w);
      })) << "the menu bar is not at rest";
      ASSERT_FALSE(p.windows().ended());
    }
  }
  answer.stop();
  std::cerr << c.name << ": " << titles.size() << " titles, " << answered << " dialogs answered" << std::endl;
}

const Window kWindows[] = {
    {"FormH", {}},
    {"form4", {{"FormH", "cmdfRechner"}}},
    {"frmPlott", {{"FormH", "cmdFkt"}}},
    {"frmLGS", {{"FormH", "cmdLGL"}}},
    {"form1", {{"FormH", "cmdTRechner"}}},
    {"frmInterPo", {{"FormH", "cmdInterPo"}}},
    {"Form3", {{"FormH", "cmdMalen"}}},
    {"smallfrm4", {{"FormH", "cmdfRechner"}, {"form4", "mnusmartRechner"}}},
    {"frmUniSubEq", {{"FormH", "cmdfRechner"}, {"form4", "mnuTeilgl"}}},
    {"frmPlottSubEq", {{"FormH", "cmdFkt"}, {"frmPlott", "mnuTeilgleichungen"}}},
    {"formMatrixDeck", {{"FormH", "cmdMatrizen"}}},
    {"FormMatrixABPM", {{"FormH", "cmdMatrizen"}, {"formMatrixDeck", "cmdMatrizenPM"}}},
    {"FormMatrixKM2", {{"FormH", "cmdMatrizen"}, {"formMatrixDeck", "cmdMatrizenKM2"}}},
    {"FormMatrixKM3", {{"FormH", "cmdMatrizen"}, {"formMatrixDeck", "cmdMatrizenKM3"}}},
    {"FormMatrixKM4", {{"FormH", "cmdMatrizen"}, {"formMatrixDeck", "cmdMatrizenKM4"}}},
    {"FormMatrixInv", {{"FormH", "cmdMatrizen"}, {"formMatrixDeck", "cmdMatrixInv"}}},
    {"frmMtransposition", {{"FormH", "cmdMatrizen"}, {"formMatrixDeck", "cmdTransponieren"}}},
    {"FormZR", {{"FormH", "cmdZins"}}},
    {"Form2", {{"FormH", "cmdZins"}, {"FormZR", "cmdZZ"}}},
    {"FormZZ2", {{"FormH", "cmdZins"}, {"FormZR", "cmdZZ2"}}},
    {"Formzz3", {{"FormH", "cmdZins"}, {"FormZR", "cmdzz3"}}},
    {"Formzz4", {{"FormH", "cmdZins"}, {"FormZR", "cmdzz4"}}},
    {"Form2C", {{"FormH", "cmdZins"}, {"FormZR", "cmdtaeglich"}}},
    {"Form2a", {{"FormH", "cmdZins"}, {"FormZR", "cmdmonatlich"}}},
    {"Form2b", {{"FormH", "cmdZins"}, {"FormZR", "cmdjahrlich"}}},
    {"Form26", {{"FormH", "cmdZins"}, {"FormZR", "cmdAblaufD"}}},
    {"Form27", {{"FormH", "cmdZins"}, {"FormZR", "CmdTilgungsD"}}},
    {"Form2D", {{"FormH", "cmdZins"}, {"FormZR", "cmdGrundF"}}},
    {"FormfmTab", {{"FormH", "cmdZins"}, {"FormZR", "cmdfmTab"}}},
    {"FormP1", {{"FormH", "cmdFkt"}}},
};

INSTANTIATE_TEST_SUITE_P(Windows, CommandTitles, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<Window>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::test
