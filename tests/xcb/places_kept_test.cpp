// Places the user gives windows with the real pointer under openbox, whose
// frame (1 pixel beside a window, a title bar of 20 above it, a handle of 5
// below it) is thinner than the window's own beside and above it: a window
// dragged against the screen's edges stays there to the pixel when it is
// activated again, after Back and at the next start, and the finance factor
// table stays where it is dragged.
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include "menu_bar.h"
#include "plot/frm_plott.h"
#include "real_program.h"
#include "user_input.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

QRect Screen() { return QApplication::primaryScreen()->geometry(); }

std::string Text(const QRect& r) {
  return "(" + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height()) + ")";
}

// Drags a window's title bar with the real pointer, in steps as a hand
// does, so that its frame's upper left corner ends at `to`.
bool DragFrameTo(RealProgram& p, const Form& form, QPoint to) {
  QWidget* w = p.settled(form);
  if (!w) return false;
  const QRect frame = w->frameGeometry();
  const int x = frame.center().x(), y = frame.top() + 8;
  const QPoint by = to - frame.topLeft();
  if (!Tool("xdotool", {"mousemove", QString::number(x), QString::number(y), "mousedown", "1"})) return false;
  for (int i = 1; i <= 12; ++i) {
    Tool("xdotool", {"mousemove", QString::number(x + by.x() * i / 12), QString::number(y + by.y() * i / 12)});
    QTest::qWait(30);
  }
  QTest::qWait(100);
  if (!Tool("xdotool", {"mouseup", "1"})) return false;
  return WaitUntil([&] { return p.settled(form) == w && w->frameGeometry().topLeft() == to; });
}

// The window manager activates a window as a click on it does.
bool Activate(RealProgram& p, Form& form) {
  QWidget* w = p.settled(form);
  if (!w || !Tool("wmctrl", {"-i", "-a", WindowId(*w)})) return false;
  return WaitUntil([&] {
    p.presenter().flush();
    return p.windows().activeForm() == &form;
  });
}

using Presses = std::vector<std::pair<const char*, const char*>>;  // window, control

void Press(RealProgram& p, const Presses& presses) {
  for (const auto& [window, control] : presses) p.press(p.windows().form(window), control);
}

struct Way {
  const char* window;
  Presses open;      // from the main window
  Presses away;      // the window goes (Back) ...
  Presses again;     // ... and comes back
  const char* other;  // a window shown beside it, activated in between
  Presses showOther;
};

void PrintTo(const Way& w, std::ostream* os) { *os << w.window; }

class EdgesKept : public ::testing::TestWithParam<Way> {};

TEST_P(EdgesKept, AWindowAgainstTheScreensEdgesStaysThereToThePixel) {
  const Way& way = GetParam();
  const QRect screen = Screen();
  QRect last;
  TempDir saved;
  {
    RealProgram p;
    Press(p, way.open);
    Form& form = p.windows().form(way.window);
    QWidget* w = p.settled(form);
    ASSERT_TRUE(w);
    const QSize size = w->frameGeometry().size();
    const QPoint corners[] = {screen.topLeft(),
                              screen.bottomRight() - QPoint(size.width(), size.height()) + QPoint(1, 1)};
    for (const QPoint& corner : corners) {
      SCOPED_TRACE(std::string("frame at ") + std::to_string(corner.x()) + "," + std::to_string(corner.y()));
      ASSERT_TRUE(DragFrameTo(p, form, corner)) << "dragged to " << Text(p.settled(form)->frameGeometry());
      const QRect put = p.settled(form)->frameGeometry();
      ASSERT_TRUE(screen.contains(put)) << Text(put);

      // Activated again after a window beside it.
      Press(p, way.showOther);
      Form& other = p.windows().form(way.other);
      ASSERT_TRUE(Activate(p, other));
      ASSERT_TRUE(Activate(p, form));
      EXPECT_EQ(Text(p.settled(form)->frameGeometry()), Text(put)) << "after its next activation";

      // Back and opened again.
      Press(p, way.away);
      ASSERT_TRUE(WaitUntil([&] {
        p.presenter().flush();
        return !form.Visible();
      }));
      Press(p, way.again);
      w = p.settled(form);
      ASSERT_TRUE(w);
      EXPECT_EQ(Text(w->frameGeometry()), Text(put)) << "after Back";
      last = put;
    }
    // Stored as it goes, for the next start.
    Press(p, way.away);
    fs::copy(fs::path(p.deckFolder()).parent_path(), saved.path(), fs::copy_options::recursive);
  }
  // The next start finds the place in its file.
  RealProgram p([&](const fs::path& documents) { fs::copy(saved.path(), documents, fs::copy_options::recursive); });
  Press(p, way.open);
  QWidget* w = p.settled(p.windows().form(way.window));
  ASSERT_TRUE(w);
  EXPECT_EQ(Text(w->frameGeometry()), Text(last)) << "at the next start";
}

// The main window goes with the universal calculator's button and comes back
// with its Back.
const Presses kMainAway{{"FormH", "cmdfRechner"}};
const Presses kUniBack{{"form4", "mnuBack"}};

const Way kWays[] = {
    {"FormH", {}, kMainAway, kUniBack, "frmInfo", {{"FormH", "mnuInfo"}}},
    {"form4", {{"FormH", "cmdfRechner"}}, {{"form4", "mnuBack"}}, {{"FormH", "cmdfRechner"}}, "smallfrm4",
     {{"form4", "mnusmartRechner"}}},
    {"smallfrm4", {{"FormH", "cmdfRechner"}, {"form4", "mnusmartRechner"}}, {{"smallfrm4", "mnuBack"}},
     {{"form4", "mnusmartRechner"}}, "form4", {}},
    {"frmPlott", {{"FormH", "cmdFkt"}}, {{"frmPlott", "mnuBack"}}, {{"FormH", "cmdFkt"}}, "frmInfo",
     {{"frmPlott", "mnuInfo"}}},
    {"formMatrixDeck", {{"FormH", "cmdMatrizen"}}, {{"formMatrixDeck", "mnuZurueck"}}, {{"FormH", "cmdMatrizen"}},
     "frmInfo", {{"formMatrixDeck", "mnuInfo"}}},
    {"FormMatrixABPM", {{"FormH", "cmdMatrizen"}, {"formMatrixDeck", "cmdMatrizenPM"}},
     {{"FormMatrixABPM", "mnuZurueck"}}, {{"formMatrixDeck", "cmdMatrizenPM"}}, "smallfrm4",
     {{"FormMatrixABPM", "mnuKonstante"}}},
    {"Form26", {{"FormH", "cmdZins"}, {"FormZR", "cmdAblaufD"}}, {{"Form26", "mnuZuruck"}}, {{"FormZR", "cmdAblaufD"}},
     "smallfrm4", {{"Form26", "mnuRechner2"}}},
    {"form1", {{"FormH", "cmdTRechner"}}, {{"form1", "mnuBack"}}, {{"FormH", "cmdTRechner"}}, "frmInfo",
     {{"form1", "mnuInfo"}}},
    {"frmInterPo", {{"FormH", "cmdInterPo"}}, {{"frmInterPo", "mnuBack"}}, {{"FormH", "cmdInterPo"}}, "frmInfo",
     {{"frmInterPo", "mnuInfo"}}},
};

INSTANTIATE_TEST_SUITE_P(Windows, EdgesKept, ::testing::ValuesIn(kWays),
                         [](const ::testing::TestParamInfo<Way>& info) { return std::string(info.param.window); });

// The finance factor table lays itself out anew, at its fixed place, after
// a change of size or a computation (and so where the interest menu opens
// it); a drag of its title bar is neither.
TEST(PlacesKept, TheFinanceFactorTableStaysWhereItIsDragged) {
  RealProgram p;
  Press(p, {{"FormH", "cmdZins"}, {"FormZR", "cmdfmTab"}});
  Form& table = p.windows().form("FormfmTab");
  QWidget* w = p.settled(table);
  ASSERT_TRUE(w);
  const QPoint to = w->frameGeometry().topLeft() + QPoint(150, 90);
  ASSERT_TRUE(DragFrameTo(p, table, to)) << "the table stands at " << Text(p.settled(table)->frameGeometry());
  QTest::qWait(300);
  EXPECT_EQ(p.settled(table)->frameGeometry().topLeft(), to) << "after the release";
  Shot("factor-table-dragged.png");

  p.press(table, "mnuInfo");
  ASSERT_TRUE(Activate(p, p.windows().form("frmInfo")));
  ASSERT_TRUE(Activate(p, table));
  EXPECT_EQ(p.settled(table)->frameGeometry().topLeft(), to) << "after its next activation";
}

// The plot's extrema list opens beside the plot window with its frame wholly
// on the screen, its buttons in reach.
TEST(PlacesKept, ThePlotsExtremaListOpensOnTheScreen) {
  RealProgram p;
  p.press(p.main(), "cmdFkt");
  auto& plot = p.windows().form<frmPlott>("frmPlott");
  ASSERT_TRUE(p.settled(plot));
  plot.TextLVari.setText("X");
  plot.TextAW.setText("-3");
  plot.TextEW.setText("3");
  plot.TextStep.setText("1");
  plot.rText1.setText("Y=X^2");
  p.press(plot, "cmdRun");
  // The plot's extrema commands are the value list's buttons.
  ASSERT_TRUE(ClickTitle(p, static_cast<Menu&>(plot.namedControl("mnuShowList"))));
  Form& values = p.windows().form("frmPlottList");
  ASSERT_TRUE(p.settled(values));
  for (const char* button : {"cmdPunktExtr", "cmdKurveExtr"}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(ClickButton(p, values, button));
    Form& report = p.windows().form("frmPlottExtrList");
    QWidget* w = p.settled(report);
    ASSERT_TRUE(w);
    EXPECT_TRUE(Screen().contains(w->frameGeometry()))
        << "the extrema list's frame " << Text(w->frameGeometry()) << " runs off the screen " << Text(Screen());
    Shot(std::string("plot-extrema-list-") + button + ".png");
    p.press(report, "cmdTabClose");
  }
}

}  // namespace
}  // namespace kv::test
