// Every grid typed through a cell editor, on the screen: the editor a click
// on the current cell brings shows the cell's text selected, also where the
// user's next press (a double click, or a second click within its time)
// falls on the editor the first click has just laid there; a click in an
// editor the user saw open puts the caret where it falls.
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "matrix/lgs_window.h"
#include "matrix/matrix_windows.h"
#include "platform/model/flex_grid.h"
#include "platform/model/text_box.h"
#include "platform/qt/presenter.h"
#include "shell_fixture.h"

namespace kv::test {
namespace {

void Enter(TextBox& box, const std::string& text) {
  box.setText("");
  box.userType(text);
  box.userKey(13, 0, 13);
}

// Mouse events as the window system stamps them, in milliseconds of its own
// clock.
struct Pointer {
  quint64 time = 1000000;
  void send(QWidget& w, QEvent::Type type, QPoint at, quint64 after) {
    time += after;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, w.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    e.setTimestamp(time);
    QApplication::sendEvent(&w, &e);
  }
};

// What lands on the editor after the click on the grid that laid it over
// the cell (presses, or Qt's double-click events standing for a second
// press, each released), and how long after that click's release.
struct Road {
  const char* name;
  std::vector<QEvent::Type> then;
  int afterMs;        // from the first release to the next press; -1: a double click's time and more
  const char* typed;  // into the cell before
  const char* cell;   // after "5" typed
};

struct GridWindow {
  const char* name;
  std::function<Form&(Program&)> form;
  std::function<std::vector<TextBox*>(Form&)> sizes;
  std::function<FlexGrid&(Form&)> grid;
  std::function<TextBox&(Form&)> editor;
  std::function<Control&(Form&)> run;
};

template <class W>
GridWindow MatrixGrid(const char* name, WindowId<W> id) {
  auto m = [](Form& f) -> MatrixWindow& { return dynamic_cast<MatrixWindow&>(f); };
  return {name,
          [id](Program& p) -> Form& { return p.windows().form(id); },
          [m](Form& f) { return m(f).sizeFields; },
          [m](Form& f) -> FlexGrid& { return *m(f).grids[0]; },
          [m](Form& f) -> TextBox& { return *m(f).editors[0]; },
          [m](Form& f) -> Control& { return m(f).Command1; }};
}

std::vector<GridWindow> Windows() {
  auto lgs = [](Form& f) -> frmLGS& { return dynamic_cast<frmLGS&>(f); };
  return {MatrixGrid("Inversion", FormMatrixInv::kWindow),
          MatrixGrid("Transposition", frmMtransposition::kWindow),
          MatrixGrid("FourMatrices", FormMatrixKM4::kWindow),
          MatrixGrid("ThreeMatrices", FormMatrixKM3::kWindow),
          MatrixGrid("TwoMatrices", FormMatrixKM2::kWindow),
          MatrixGrid("SumDifference", FormMatrixABPM::kWindow),
          {"EquationSystem", [](Program& p) -> Form& { return p.windows().form(frmLGS::kWindow); },
           [lgs](Form& f) { return std::vector<TextBox*>{&lgs(f).Text1}; },
           [lgs](Form& f) -> FlexGrid& { return lgs(f).Grid1; }, [lgs](Form& f) -> TextBox& { return lgs(f).Text2; },
           [lgs](Form& f) -> Control& { return lgs(f).cmdRun; }}};
}

// In every grid 17 is typed into the first cell and the editor goes with the
// focus (to the run button); a click on that cell, still the current one,
// lays the editor there again, and 5 is typed.
TEST(GridEditorPresenter, TheEditorACellClickBringsArrivesSelected) {
  const int doubleClick = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  const QEvent::Type press = QEvent::MouseButtonPress, twice = QEvent::MouseButtonDblClick;
  const Road roads[] = {
      // The press after a click that made a double click with the one before.
      {"a second click within a double click's time", {press}, 100, "17", "5"},
      {"a click in the editor seen open", {press}, -1, "17", "157"},
      // Qt stands a double click's second press by its double-click event
      // (last: the editor's next press would be its triple click).
      {"a double click", {twice}, 100, "-17", "5"},
      {"a triple click", {twice, press}, 100, "-17", "5"},
  };
  Shell shell(15360, 11520);
  shell.start();
  Presenter presenter(shell.p.windows());
  presenter.setQuitWhenNoWindowLoaded(false);
  Pointer pointer;
  for (const GridWindow& gw : Windows()) {
    for (const Road& road : roads) {
      SCOPED_TRACE(std::string(gw.name) + ": " + road.name);
      Form& w = gw.form(shell.p);
      w.Show();
      for (TextBox* f : gw.sizes(w)) Enter(*f, "1");
      FlexGrid& g = gw.grid(w);
      TextBox& e = gw.editor(w);
      g.userClickCell(1, 1);
      ASSERT_TRUE(e.Visible() && e.hasFocus());
      e.userType(road.typed);
      gw.run(w).SetFocus();
      presenter.flush();
      ASSERT_FALSE(e.Visible());
      ASSERT_EQ(g.Row(), 1);
      ASSERT_EQ(g.Col(), 1);

      QWidget* grid = presenter.widgetOf(g);
      const float tx = shell.p.windows().twipsPerPixelX(), ty = shell.p.windows().twipsPerPixelY();
      const QPoint cell(static_cast<int>((g.columnLeft(1) + g.ColWidth(1) / 2) / tx),
                        static_cast<int>((g.rowTop(1) + g.RowHeight(1) / 2) / ty));
      pointer.send(*grid, QEvent::MouseButtonPress, cell, 10000);
      pointer.send(*grid, QEvent::MouseButtonRelease, cell, 50);
      presenter.flush();
      QWidget* editor = presenter.widgetOf(e);
      ASSERT_TRUE(e.Visible() && editor && editor->isVisible());
      const QPoint inEditor = editor->mapFromGlobal(grid->mapToGlobal(cell));
      ASSERT_TRUE(editor->rect().contains(inEditor)) << "the editor lies beside its cell";
      // The user who saw the editor open: the screen has shown it by then.
      const int after = road.afterMs >= 0 ? road.afterMs : doubleClick + 100;
      if (road.afterMs < 0) QTest::qWait(after);
      for (std::size_t k = 0; k < road.then.size(); ++k) {
        pointer.send(*editor, road.then[k], inEditor, k == 0 ? static_cast<quint64>(after) : 100);
        pointer.send(*editor, QEvent::MouseButtonRelease, inEditor, 50);
      }
      presenter.flush();
      QTest::keyClick(editor, Qt::Key_5);
      presenter.flush();
      EXPECT_EQ(g.TextMatrix(1, 1), std::string(road.cell));
      w.Hide();
      presenter.flush();
    }
  }
}

}  // namespace
}  // namespace kv::test
