// Windows where the user can use them, on the real screen under openbox:
// the smart calculator stays where it opened beside the universal
// calculator when it calculates, every window lies wholly on the screen, a
// window dragged partly off the screen comes back inside it, and Back in the
// transposition window leaves the smart calculator open.
#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

#include <QApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include "calc/smart/smallfrm4.h"
#include "calc/universal/form4.h"
#include "matrix/matrix_menu.h"
#include "menu_bar.h"
#include "real_program.h"
#include "user_input.h"

namespace kv::test {
namespace {

QRect Screen() { return QApplication::primaryScreen()->geometry(); }

std::string Text(const QRect& r) {
  return "(" + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height()) + ")";
}

// The frame of a window lies wholly on the screen.
void ExpectOnScreen(const QWidget& w, const std::string& window) {
  EXPECT_TRUE(Screen().contains(w.frameGeometry()))
      << window << "'s frame " << Text(w.frameGeometry()) << " runs off the screen " << Text(Screen());
}

// A control's widget on the screen.
QRect Global(RealProgram& p, Control& c) {
  QWidget* w = p.presenter().widgetOf(c);
  if (!w || !w->isVisible()) return {};
  return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// Drags a window's title bar with the real pointer by dx pixels, in steps
// as a hand does.
void DragTitleBar(QWidget& w, int dx) {
  const QRect frame = w.frameGeometry();
  const int x = frame.center().x(), y = frame.top() + 8;
  ASSERT_TRUE(Tool("xdotool", {"mousemove", QString::number(x), QString::number(y), "mousedown", "1"}));
  for (int i = 1; i <= 10; ++i) {
    Tool("xdotool", {"mousemove", QString::number(x + dx * i / 10), QString::number(y)});
    QTest::qWait(30);
  }
  ASSERT_TRUE(Tool("xdotool", {"mouseup", "1"}));
}

TEST(WindowsInReach, TheSmartCalculatorStaysBesideTheUniversalCalculatorWhenItCalculates) {
  RealProgram p;
  p.press(p.main(), "cmdfRechner");
  auto& uni = p.windows().form<form4>("form4");
  ASSERT_TRUE(p.settled(uni));
  p.press(uni, "mnusmartRechner");
  auto& smart = p.windows().form<smallfrm4>("smallfrm4");
  QWidget* sw = p.settled(smart);
  ASSERT_TRUE(sw);
  const QRect opened = sw->frameGeometry();

  ASSERT_TRUE(ClickOn(p, smart.smrText1));
  ASSERT_TRUE(WaitUntil([&] {
    p.presenter().flush();
    return smart.smrText1.hasFocus();
  }));
  ASSERT_TRUE(Type("2^10"));
  ASSERT_TRUE(Key("Return"));
  ASSERT_TRUE(WaitUntil([&] {
    p.presenter().flush();
    return smart.cmdCBO1.Text().find("1024") != std::string::npos;
  })) << "no result shown: " << smart.cmdCBO1.Text();
  ASSERT_EQ(p.settled(smart), sw);
  EXPECT_EQ(Text(sw->frameGeometry()), Text(opened)) << "the smart calculator moved when it calculated";
  ExpectOnScreen(*sw, "the smart calculator");
  ExpectOnScreen(*p.presenter().windowOf(uni), "the universal calculator");
  // The universal calculator's store buttons stay in view beside it.
  for (CommandButton* b : {&uni.cmdLineUP, &uni.cmdLineDown, &uni.cmdGLloeschen, &uni.cmdUnDo}) {
    const QRect button = Global(p, *b);
    ASSERT_FALSE(button.isEmpty()) << b->Caption();
    EXPECT_FALSE(sw->frameGeometry().intersects(button))
        << "the smart calculator " << Text(sw->frameGeometry()) << " covers \"" << b->Caption() << "\" "
        << Text(button);
  }

  // "Define variable:" opens beside both of them, on the screen too.
  p.press(uni.cmdDefineVari);
  QWidget* vari = p.settled(p.windows().form("frmUniVari"));
  ASSERT_TRUE(vari);
  ExpectOnScreen(*vari, "\"Define variable:\"");
}

struct Trip {
  const char* button;  // of the main window
  const char* window;
  const char* back;
};

void PrintTo(const Trip& t, std::ostream* os) { *os << t.window; }

class DraggedOff : public ::testing::TestWithParam<Trip> {};

// The window of a module, opened from the main window.
QWidget* Open(RealProgram& p, const Trip& t) {
  p.press(p.main(), t.button);
  return p.settled(p.windows().form(t.window));
}

// Back, then the module's button again.
QWidget* BackAndAgain(RealProgram& p, const Trip& t) {
  p.press(p.windows().form(t.window), t.back);
  if (!p.settled(p.main())) return nullptr;
  return Open(p, t);
}

TEST_P(DraggedOff, AWindowComesBackInsideTheScreenAndWhereTheUserPutItWhenItWasWhole) {
  const Trip& t = GetParam();
  RealProgram p;
  QWidget* w = Open(p, t);
  ASSERT_TRUE(w);
  const QRect screen = Screen();

  // Moved within the screen, it comes back where the user put it.
  DragTitleBar(*w, -40);
  ASSERT_EQ(p.settled(p.windows().form(t.window)), w);
  const QRect moved = w->frameGeometry();
  ASSERT_TRUE(screen.contains(moved)) << Text(moved);
  w = BackAndAgain(p, t);
  ASSERT_TRUE(w);
  EXPECT_LE((w->frameGeometry().topLeft() - moved.topLeft()).manhattanLength(), 1)
      << "moved to " << Text(moved) << ", back at " << Text(w->frameGeometry());

  // Its frame 135 px past the right edge: it comes back against that edge.
  DragTitleBar(*w, screen.right() + 135 - w->frameGeometry().right());
  ASSERT_EQ(p.settled(p.windows().form(t.window)), w);
  const QRect off = w->frameGeometry();
  ASSERT_GT(off.right(), screen.right() + 100) << "the drag did not take the window off the screen: " << Text(off);
  w = BackAndAgain(p, t);
  ASSERT_TRUE(w);
  const QRect back = w->frameGeometry();
  ExpectOnScreen(*w, t.window);
  EXPECT_GE(back.right(), screen.right() - 8) << "dragged to " << Text(off) << ", back at " << Text(back);
  EXPECT_LE(std::abs(back.top() - off.top()), 1) << "dragged to " << Text(off) << ", back at " << Text(back);
}

const Trip kTrips[] = {
    {"cmdfRechner", "form4", "mnuBack"},      {"cmdTRechner", "form1", "mnuBack"},
    {"cmdLGL", "frmLGS", "mnuZurueck"},       {"cmdFkt", "frmPlott", "mnuBack"},
    {"cmdInterPo", "frmInterPo", "mnuBack"},  {"cmdMatrizen", "formMatrixDeck", "mnuZurueck"},
};

INSTANTIATE_TEST_SUITE_P(Windows, DraggedOff, ::testing::ValuesIn(kTrips),
                         [](const ::testing::TestParamInfo<Trip>& info) { return std::string(info.param.window); });

// Back in a matrix window: the transposition window leaves the smart
// calculator open, in view in front of the matrix menu and where it was
// unless that hid the menu's buttons; the others save and hide it.
TEST(WindowsInReach, BackInTheTranspositionWindowLeavesTheSmartCalculatorInView) {
  const struct {
    const char* button;  // of the matrix menu
    const char* window;
    bool smartStays;
  } cases[] = {{"cmdTransponieren", "frmMtransposition", true}, {"cmdMatrixInv", "FormMatrixInv", false}};
  RealProgram p;
  p.press(p.main(), "cmdMatrizen");
  auto& menu = p.windows().form<formMatrixDeck>("formMatrixDeck");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    ASSERT_TRUE(p.settled(menu));
    p.press(menu, c.button);
    Form& window = p.windows().form(c.window);
    ASSERT_TRUE(p.settled(window));
    p.press(window, "mnuKonstante");
    auto& smart = p.windows().form<smallfrm4>("smallfrm4");
    QWidget* sw = p.settled(smart);
    ASSERT_TRUE(sw);
    const QRect before = sw->frameGeometry();
    p.press(window, "mnuZurueck");
    ASSERT_TRUE(p.settled(menu));
    if (!c.smartStays) {
      EXPECT_TRUE(WaitUntil([&] {
        p.presenter().flush();
        return !smart.Visible() && !sw->isVisible();
      }));
      continue;
    }
    ASSERT_TRUE(smart.Visible()) << "only \"Matrices\" is left";
    ASSERT_EQ(p.settled(smart), sw);
    const QPoint input = Global(p, smart.smrText1).center();
    EXPECT_TRUE(WaitUntil([&] {
      QWidget* at = QApplication::widgetAt(input);
      return at && at->window() == sw;
    })) << "the smart calculator is hidden behind \"Matrices\"";
    ExpectOnScreen(*sw, "the smart calculator");
    bool hidBefore = false;
    for (CommandButton* b : {&menu.cmdMatrizenPM, &menu.cmdMatrizenKM2, &menu.cmdMatrizenKM3, &menu.cmdMatrizenKM4,
                             &menu.cmdMatrixInv, &menu.cmdTransponieren}) {
      const QRect button = Global(p, *b);
      hidBefore = hidBefore || before.intersects(button);
      EXPECT_FALSE(sw->frameGeometry().intersects(button))
          << "the smart calculator " << Text(sw->frameGeometry()) << " covers \"" << b->Caption() << "\"";
    }
    if (!hidBefore) {
      EXPECT_EQ(Text(sw->frameGeometry()), Text(before)) << "the smart calculator moved";
    }
    p.press(smart, "mnuBack");
  }
}

// The same with the pointer or the keys: the click on the title bar and the
// menu titles pass the activation through the window manager, which gives it
// to a window of its own choice as the transposition window goes (the smart
// calculator) and raises the matrix menu as it activates it. The smart
// calculator stays in front, its input line in view, and takes the keys
// typed into it.
TEST(WindowsInReach, BackWithThePointerOrKeysInTheTranspositionWindowLeavesTheSmartCalculatorInFront) {
  for (const bool keys : {false, true}) {
    SCOPED_TRACE(keys ? "Back with Alt+B" : "Back clicked");
    RealProgram p;
    p.press(p.main(), "cmdMatrizen");
    auto& menu = p.windows().form<formMatrixDeck>("formMatrixDeck");
    ASSERT_TRUE(p.settled(menu));
    ASSERT_TRUE(ClickOn(p, menu.cmdTransponieren));
    Form& transposition = p.windows().form("frmMtransposition");
    QWidget* tw = p.settled(transposition);
    ASSERT_TRUE(tw);
    auto& smart = p.windows().form<smallfrm4>("smallfrm4");
    ASSERT_TRUE(ClickTitle(p, static_cast<Menu&>(transposition.namedControl("mnuKonstante"))));
    QWidget* sw = p.settled(smart);
    ASSERT_TRUE(sw);
    if (keys) {
      // The user clicks the transposition window's title bar, then Alt+B.
      const QRect frame = tw->frameGeometry();
      // The title bar is the window manager's, not a widget of the program.
      ASSERT_TRUE(Tool("xdotool", {"mousemove", QString::number(frame.left() + 40), QString::number(frame.top() + 8),
                                   "click", "1"}));
      ASSERT_TRUE(WaitUntil([&] {
        p.presenter().flush();
        return p.windows().activeForm() == &transposition;
      }));
      ASSERT_TRUE(Key("alt+b"));
    } else {
      ASSERT_TRUE(ClickTitle(p, static_cast<Menu&>(transposition.namedControl("mnuZurueck"))));
    }
    ASSERT_TRUE(WaitUntil([&] {
      p.presenter().flush();
      return !transposition.Visible();
    }));
    ASSERT_TRUE(p.settled(menu));
    ASSERT_TRUE(smart.Visible()) << "only \"Matrices\" is left";
    ASSERT_EQ(p.settled(smart), sw);
    const QRect input = Global(p, smart.smrText1);
    ASSERT_FALSE(input.isEmpty());
    const QPoint points[] = {input.center(), input.topLeft() + QPoint(2, 2), input.bottomRight() - QPoint(2, 2)};
    // What the window manager does after the activation takes it a while on
    // a busy machine: once it has caught up, the line is in front.
    WaitUntil([&] {
      p.presenter().flush();
      return WindowManagerCaughtUp() && std::all_of(std::begin(points), std::end(points), [&](QPoint at) {
               QWidget* there = QApplication::widgetAt(at);
               return there && there->window() == sw;
             });
    });
    for (const QPoint& at : points) {
      QWidget* there = QApplication::widgetAt(at);
      EXPECT_TRUE(there && there->window() == sw)
          << "the smart calculator's input line is covered at " << at.x() << "," << at.y() << " by "
          << (there ? there->window()->windowTitle().toStdString() : "nothing");
    }
    ExpectOnScreen(*sw, "the smart calculator");
    if (!keys) Shot("smart-after-transposition-back.png");

    ASSERT_TRUE(ClickOn(p, smart.smrText1));
    ASSERT_TRUE(WaitUntil([&] {
      p.presenter().flush();
      return smart.smrText1.hasFocus();
    }));
    ASSERT_TRUE(Type("6*7"));
    ASSERT_TRUE(Key("Return"));
    EXPECT_TRUE(WaitUntil([&] {
      p.presenter().flush();
      return smart.cmdCBO1.Text().find("42") != std::string::npos;
    })) << "the result box shows \"" << smart.cmdCBO1.Text() << "\"";
  }
}

}  // namespace
}  // namespace kv::test
