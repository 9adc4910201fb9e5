// Windows that go and come back many times (a module and Back, a menu and
// one of its windows and Back) under openbox, whose events come in an order
// of their own: each comes back with its frame on the screen and at the same
// place every time, and the place files hold places on the screen.
#include <string>
#include <vector>

#include <QApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include "common/window_positions.h"
#include "real_program.h"

namespace kv::test {
namespace {

struct Trip {
  const char* window;  // that goes away and comes back
  const char* open;    // its control that opens the other window
  const char* other;   // the window that opens
  const char* back;    // the other window's control that goes back
};

// Goes from `window` to the other one and back `cycles` times; the window
// comes back at one place with its frame on the screen each time.
void Cycle(RealProgram& p, const Trip& t, int cycles) {
  Form& form = p.windows().form(t.window);
  const QRect screen = QApplication::primaryScreen()->geometry();
  QRect first;
  for (int i = 0; i < cycles; ++i) {
    SCOPED_TRACE(std::string(t.window) + " -> " + t.other + ", cycle " + std::to_string(i));
    QWidget* w = p.settled(form);
    ASSERT_NE(w, nullptr);
    const QRect frame = w->frameGeometry();
    EXPECT_GE(frame.top(), screen.top());
    EXPECT_GE(frame.left(), screen.left());
    EXPECT_TRUE(screen.contains(frame.topLeft()));
    // The model holds the place it shows at, its title bar on the screen.
    EXPECT_GE(form.Top(), 0);
    EXPECT_GE(form.Left(), 0);
    // No drift. The first time back it may stand a pixel aside: a place the
    // window took by itself (centred, to half a twip) comes back from its
    // file in whole twips.
    if (i == 1) first = w->geometry();
    if (i >= 1) {
      EXPECT_EQ(w->geometry(), first);
    }
    p.press(form, t.open);
    Form& other = p.windows().form(t.other);
    QWidget* o = p.settled(other);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(screen.contains(o->frameGeometry().topLeft())) << t.other;
    p.press(other, t.back);
  }
}

// Each stored place lies on the screen with its title bar.
void ExpectStoredOnScreen(RealProgram& p, const std::vector<std::string>& files) {
  const IScreen& screen = *p.program().services().screen;
  for (const std::string& name : files) {
    const DeckRecord r = ReadDeckRecord(p.deckFolder() + "/" + name);
    EXPECT_GE(r.top, 0) << name;
    EXPECT_GE(r.left, 0) << name;
    EXPECT_TRUE(DeckRecordUsable(r, screen)) << name;
  }
}

TEST(PlacementCycles, TheMainWindowComesBackFromTheUniversalCalculatorWhereItWas) {
  RealProgram p;
  Cycle(p, {"FormH", "cmdfRechner", "form4", "mnuBack"}, 20);
  ExpectStoredOnScreen(p, {"DeckfrmH.BIN"});
}

TEST(PlacementCycles, TheMatricesMenuComesBackFromItsWindowsWhereItWas) {
  RealProgram p;
  p.press(p.main(), "cmdMatrizen");
  Cycle(p, {"formMatrixDeck", "cmdMatrixInv", "FormMatrixInv", "mnuZurueck"}, 10);
  Cycle(p, {"formMatrixDeck", "cmdMatrizenKM4", "FormMatrixKM4", "mnuZurueck"}, 10);
  ExpectStoredOnScreen(p, {"DeckfrmH.BIN", "DeckMatrix.BIN"});
}

TEST(PlacementCycles, TheInterestWindowsOpenWithTheirFrameOnTheScreen) {
  RealProgram p;
  p.press(p.main(), "cmdZins");
  Cycle(p, {"FormZR", "cmdtaeglich", "Form2C", "mnuZuruck"}, 6);
  Cycle(p, {"FormZR", "cmdjahrlich", "Form2b", "mnuZuruck"}, 6);
  ExpectStoredOnScreen(p, {"DeckfrmH.BIN"});
}

}  // namespace
}  // namespace kv::test
