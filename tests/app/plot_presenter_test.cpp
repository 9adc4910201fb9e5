// The plot module's lists and legend as the user meets them: shown as real
// widgets on the offscreen platform after a plot run.
#include <algorithm>
#include <map>

#include <QAction>
#include <QImage>
#include <QListView>
#include <QMenu>
#include <QTest>
#include <QFont>
#include <QWidget>

#include <gtest/gtest.h>

#include "common/store_state.h"
#include "platform/qt/presenter.h"
#include "platform/services/files.h"
#include "plot/frm_plott.h"
#include "plot/graph_window.h"
#include "plot/plot_lists.h"
#include "shell_fixture.h"

namespace kv::test {
namespace {

// No two of the controls overlap, and each lies inside its window.
void ExpectLaidOut(Presenter& presenter, const Form& form, std::initializer_list<const Control*> controls) {
  // Geometry is relative to the parent widget, so pass only controls that stand directly on the
  // form. A control inside a frame has frame coordinates and must be checked against that frame.
  const QWidget* client = presenter.clientOf(form);
  // The ASSERT lines leave only this helper, not the calling test, so a test goes on after a
  // missing widget is reported here.
  ASSERT_NE(client, nullptr);
  std::vector<QRect> rects;
  for (const Control* c : controls) {
    const QWidget* w = presenter.widgetOf(*c);
    ASSERT_NE(w, nullptr) << c->Name();
    EXPECT_TRUE(w->isVisible()) << c->Name();
    EXPECT_TRUE(client->rect().contains(w->geometry())) << c->Name();
    rects.push_back(w->geometry());
  }
  // Compares each pair once: three controls give 0-1, 0-2 and 1-2. Rectangles that merely touch
  // pass, since intersects needs a shared pixel. The numbers printed on failure are positions in
  // the caller's list.
  for (std::size_t i = 0; i < rects.size(); ++i)
    for (std::size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(rects[i].intersects(rects[j])) << i << " " << j;
}

// The variable's definition and the function line, as the user types them.
void Define(frmPlott& plot, const char* start, const char* end, const char* step, const char* line) {
  // Only fills the fields. The caller still has to start the run, by cmdRun or by Return in the
  // function line.
  plot.TextLVari.setText("X");
  plot.TextAW.setText(start);
  plot.TextEW.setText(end);
  plot.TextStep.setText(step);
  plot.rText1.setText(line);
}

TEST(PlotPresenter, MainWindowOpensThePlotWindowAndAReturnShowsTheGraph) {
  Shell shell;
  FormH& main = shell.start();
  Presenter presenter(shell.p.windows());
  presenter.setQuitWhenNoWindowLoaded(false);
  WindowSystem& ws = shell.p.windows();
  main.cmdFkt_Click();
  frmPlott& plot = ws.form<frmPlott>(kPlotWindow);
  presenter.flush();
  ASSERT_TRUE(plot.Visible());
  QWidget* window = presenter.windowOf(plot);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(presenter.windowOf(main)->isVisible());
  EXPECT_EQ(window->windowTitle().toStdString(), plot.Caption());
  ExpectLaidOut(presenter, plot,
                {&plot.Label1, &plot.rText1, &plot.Frame1, &plot.cmdRun, &plot.cmdMPon, &plot.cmdMPoff,
                 &plot.cmdSkalierung, &plot.cmdG, &plot.cmdLineUP, &plot.cmdLineDown, &plot.cmdGLloeschen,
                 &plot.cmdUnDo, &plot.PlottEqList, &plot.Label2, &plot.rText2, &plot.cmdVzeileUP,
                 &plot.cmdVzeileDown, &plot.cmdVariLoeschen, &plot.cmdUnDo2, &plot.FunListVab});
  // The variable frame's fields lie inside their frame.
  const QWidget* frame = presenter.widgetOf(plot.Frame1);
  // These four are left out of the list above because their geometry counts from the frame's
  // corner, not from the window's client area.
  for (const Control* c : std::initializer_list<const Control*>{&plot.TextLVari, &plot.TextAW, &plot.TextEW,
                                                                &plot.TextStep}) {
    const QWidget* w = presenter.widgetOf(*c);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible()) << c->Name();
    EXPECT_TRUE(frame->rect().contains(w->geometry())) << c->Name();
  }

  // The function line stays empty here so that its text can come only from the key events below.
  Define(plot, "-2", "5", "1", "");
  QWidget* input = presenter.widgetOf(plot.rText1);
  plot.rText1.SetFocus();  // the window opened with the focus in the variable field
  presenter.flush();
  QTest::keyClicks(input, "Y=X*X");
  QTest::keyClick(input, Qt::Key_Return);
  presenter.flush();
  // X runs from -2 to 5 in steps of 1, both ends included: (5 - -2) / 1 + 1 = 8 rows.
  EXPECT_EQ(shell.p.stores().gValueTableRows, 8);
  FormP1& graph = ws.form<FormP1>(kGraphWindow);
  ASSERT_TRUE(graph.Visible());
  QWidget* graphWindow = presenter.windowOf(graph);
  ASSERT_NE(graphWindow, nullptr);
  EXPECT_TRUE(graphWindow->isVisible());
  EXPECT_TRUE(window->isVisible());
  // The curve is on the shown canvas in the curve colour.
  const QImage shot = presenter.grab(graph);
  ASSERT_FALSE(shot.isNull());
  // Counts pixels of exactly pure red, with the alpha byte masked off, so blended edge pixels do
  // not count. More than 8 are required: the eight table points drawn as single pixels would not
  // be enough.
  int curve = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if ((shot.pixel(x, y) & 0xFFFFFF) == 0xFF0000) ++curve;
  EXPECT_GT(curve, 8);
  // Pictures are written only when KV_SHOTS names a folder. The folder must already exist, and a
  // failed save does not fail the test.
  if (const char* out = std::getenv("KV_SHOTS")) {
    shot.save(QString::fromStdString(std::string(out) + "/graph.png"));
    presenter.grab(plot).save(QString::fromStdString(std::string(out) + "/plot_window.png"));
  }
}

// Ctrl+S typed in the function line saves the equation store through its
// menu item, which shows the key; Ctrl+I, the key of a hidden item, opens
// nothing and leaves the line as it was.
TEST(PlotPresenter, CtrlSInTheFunctionLineSavesTheEquationStore) {
  Shell shell;
  // Here the plot window is opened before the presenter exists, the reverse of the test above, so
  // the presenter must also give widgets to windows that are already open.
  shell.start().cmdFkt_Click();
  Presenter presenter(shell.p.windows());
  presenter.setQuitWhenNoWindowLoaded(false);
  frmPlott& plot = shell.p.windows().form<frmPlott>(kPlotWindow);
  Define(plot, "0", "2", "1", "Y=X*X");
  plot.cmdRun.userClick();
  ASSERT_EQ(plot.PlottEqList.List(0), "Y=X*X");
  plot.rText1.SetFocus();
  presenter.flush();
  QWidget* input = presenter.widgetOf(plot.rText1);
  ASSERT_NE(input, nullptr);
  QMenu* fileMenu = presenter.submenuOf(plot.findMenu("mnuDatei"));
  ASSERT_NE(fileMenu, nullptr);
  // Qt draws what follows the tab in a menu item's text as its shortcut column. The whole text is
  // compared, so both caption and key must match.
  const QString shown = QString::fromStdString(plot.findMenu("mnuFormelnspeichern").Caption()) + "\tCtrl+S";
  const QList<QAction*> items = fileMenu->actions();
  EXPECT_TRUE(std::any_of(items.begin(), items.end(), [&](const QAction* a) { return a->text() == shown; }));

  const std::string file = shell.user() + "/PLOTLINES.TXT";
  // The fake dialog needs its answer before the key is pressed, because the save asks for the file
  // name while handling the key.
  shell.tp.commonDialog().ChooseFile(file);
  QTest::keyClick(input, Qt::Key_S, Qt::ControlModifier);
  presenter.flush();
  // Exactly one call also shows that the key is not acted on twice, once by the input and once by
  // the menu item.
  ASSERT_EQ(shell.tp.commonDialog().calls.size(), 1u);
  EXPECT_EQ(shell.tp.commonDialog().calls[0].kind, FakeCommonDialog::Kind::Save);
  const std::vector<std::string> saved = ReadLines(file);
  // Whole lines are compared, so the three leading spaces are part of the expected file format.
  EXPECT_NE(std::find(saved.begin(), saved.end(), "   Y=X*X"), saved.end());
  EXPECT_EQ(plot.rText1.Text(), "Y=X*X");

  QTest::keyClick(input, Qt::Key_I, Qt::ControlModifier);
  presenter.flush();
  EXPECT_EQ(shell.tp.commonDialog().calls.size(), 1u);
  EXPECT_EQ(plot.rText1.Text(), "Y=X*X");
}

// The colour that most pixels of a control's face show in the window image,
// its bevel left out.
QRgb FaceColour(Presenter& presenter, const Form& form, const QImage& shot, const Control& c) {
  const QWidget* w = presenter.widgetOf(c);
  // 0 is also the value of black, so callers assert that the control is visible before they trust
  // the result.
  if (!w || !w->isVisible()) return 0;
  // Trims 3 pixels from each side, so an 80 x 24 button is sampled over 74 x 18. The corner is
  // mapped to the window because the picture's pixels are addressed in window coordinates.
  const QRect face(w->mapTo(presenter.windowOf(form), QPoint(3, 3)), w->size() - QSize(6, 6));
  std::map<QRgb, int> counts;
  // The bounds are inclusive: QRect's bottom() and right() are the last row and column inside it.
  for (int y = face.top(); y <= face.bottom(); ++y)
    for (int x = face.left(); x <= face.right(); ++x) ++counts[shot.pixel(x, y) & 0xFFFFFF];
  // Caption pixels are outvoted by the face. On a tie the lowest colour value wins, since the map
  // is ordered and max_element keeps the first maximum.
  return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

// Color keeps red in its lowest byte, QRgb keeps blue there, so the outer bytes change places:
// RGB(220, 180, 250) is 0xFAB4DC and becomes 0xDCB4FA. Alpha stays 0 to match the masked pixels in
// FaceColour.
QRgb Rgb(Color c) { return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF); }

// Graphical buttons and the colour swatches show exactly their colours; a
// standard button keeps the desktop's face whatever its back colour.
TEST(PlotPresenter, GraphicalButtonsAndSwatchesShowTheirExactColours) {
  Shell shell;
  shell.start();
  Presenter presenter(shell.p.windows());
  presenter.setQuitWhenNoWindowLoaded(false);
  frmPlott& plot = shell.p.windows().form<frmPlott>(kPlotWindow);
  plot.Show();
  plot.cmdSkalierung.userClick();
  plot.cmdAutoOn.userClick();
  plot.findMenu("mnuFarbeUndStiftstaerke").userClick();
  plot.WinColorFrame.setVisible(true);
  // The frame has to be in front as well as visible, or the swatches would be sampled through
  // whatever covers them.
  plot.WinColorFrame.ZOrder(0);
  // Set before the picture is taken, so that a button painted in its back colour would show up as
  // pure red in the last check.
  plot.cmdWinColor.setBackColor(RGB(255, 0, 0));
  const QImage shot = presenter.grab(plot);
  ASSERT_FALSE(shot.isNull());
  if (const char* out = std::getenv("KV_SHOTS"))
    shot.save(QString::fromStdString(std::string(out) + "/plot_colours.png"));

  struct Case {
    const Control* control;
    Color colour;
  };
  std::vector<Case> cases = {{&plot.cmdAutoOn, RGB(255, 0, 0)},     {&plot.cmdMPoff, RGB(220, 180, 250)},
                             {&plot.cmdMPon, RGB(200, 200, 200)},    {&plot.cmdVzeileUP, RGB(200, 200, 200)},
                             {&plot.cmdCurveCol, RGB(255, 0, 0)},    {&plot.Command8, RGB(255, 255, 0)}};
  // The swatches' expected colours are read from the controls themselves, which proves only that
  // the screen agrees with the model. The checks of swatches 22 and 23 below tie two of them to
  // fixed values.
  for (int n = 1; n <= 26; ++n) cases.push_back({plot.cmdCol[n], plot.cmdCol[n]->BackColor()});
  for (const Case& c : cases) {
    ASSERT_TRUE(presenter.widgetOf(*c.control) && presenter.widgetOf(*c.control)->isVisible()) << c.control->Name();
    EXPECT_EQ(FaceColour(presenter, plot, shot, *c.control), Rgb(c.colour)) << c.control->Name();
  }
  EXPECT_EQ(plot.cmdCol[22]->BackColor(), RGB(255, 0, 0));
  EXPECT_EQ(plot.cmdCol[23]->BackColor(), RGB(0, 0, 255));
  // The active mode's font: "SinglePlot" bold, its twin not.
  EXPECT_TRUE(presenter.widgetOf(plot.cmdMPoff)->font().bold());
  EXPECT_FALSE(presenter.widgetOf(plot.cmdMPon)->font().bold());
  // The standard button is not painted in its back colour.
  ASSERT_TRUE(presenter.widgetOf(plot.cmdWinColor)->isVisible());
  EXPECT_NE(FaceColour(presenter, plot, shot, plot.cmdWinColor), Rgb(RGB(255, 0, 0)));
}

TEST(PlotPresenter, ValueListExtremaListAndLegendPanelAfterARun) {
  Shell shell;
  shell.start();
  Presenter presenter(shell.p.windows());
  presenter.setQuitWhenNoWindowLoaded(false);
  WindowSystem& ws = shell.p.windows();
  frmPlott& plot = ws.form<frmPlott>(kPlotWindow);
  plot.Show();
  // 0 to 6.3 covers a full period of the sine (about 6.283), so the curve has both a maximum near
  // 1.57 and a minimum near 4.71 for the extrema list.
  Define(plot, "0", "6.3", "0.1", "Y=SIN(X)");
  plot.cmdRun.userClick();
  plot.mnuShowList_Click();
  frmPlottList& list = ws.form(frmPlottList::kWindow);
  presenter.flush();
  ASSERT_TRUE(presenter.windowOf(list)->isVisible());
  EXPECT_EQ(presenter.windowOf(list)->windowTitle().toStdString(), "Function values (plot module)");
  // The cast gives nullptr unless the control is shown as a QListView, so the assertion also
  // checks the kind of widget.
  auto* rows = qobject_cast<QListView*>(presenter.widgetOf(list.TabList));
  ASSERT_NE(rows, nullptr);
  // Checks that the view mirrors the control's rows, not how many rows the run should produce.
  EXPECT_EQ(rows->model()->rowCount(), list.TabList.ListCount());
  ExpectLaidOut(presenter, list, {&list.cmdTabSave, &list.cmdTabClose, &list.cmdPunktExtr, &list.cmdKurveExtr,
                                  &list.TabList});

  list.cmdKurveExtr.userClick();
  frmPlottExtrList& report = ws.form(frmPlottExtrList::kWindow);
  presenter.flush();
  ASSERT_TRUE(presenter.windowOf(report)->isVisible());
  ExpectLaidOut(presenter, report, {&report.cmdTabSave, &report.cmdTabClose, &report.TabList});

  FormP1& graph = ws.form<FormP1>(kGraphWindow);
  graph.mnuBeschriftung_Click();
  graph.LegendLabel[1]->userClick();
  presenter.flush();
  const QImage shot = presenter.grab(graph);
  EXPECT_FALSE(shot.isNull());
  if (const char* out = std::getenv("KV_SHOTS")) {
    shot.save(QString::fromStdString(std::string(out) + "/legend.png"));
    presenter.grab(list).save(QString::fromStdString(std::string(out) + "/value_list.png"));
    presenter.grab(report).save(QString::fromStdString(std::string(out) + "/extrema_list.png"));
  }
  // Five legend entries of four labels each, plus Command1, make 21 controls and 210 pairs. Only
  // overlap is tested here, not whether they lie inside the window as in ExpectLaidOut.
  std::vector<const Control*> panel;
  for (int n = 1; n <= 5; ++n)
    for (const Label* l : {graph.LegendLabel[n], graph.LegendForec[n], graph.LegendBackc[n], graph.LegendFont[n]})
      panel.push_back(l);
  panel.push_back(&graph.Command1);
  for (std::size_t i = 0; i < panel.size(); ++i)
    for (std::size_t j = i + 1; j < panel.size(); ++j)
      EXPECT_FALSE(presenter.widgetOf(*panel[i])->geometry().intersects(presenter.widgetOf(*panel[j])->geometry()));
}

}  // namespace
}  // namespace kv::test
