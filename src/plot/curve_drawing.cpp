// The coordinate systems and the curves of a plot run on the graph canvas.
#include <exception>

#include "common/evaluation_state.h"
#include "common/layout_state.h"
#include "common/number_field_checks.h"
#include "common/owner_clearance.h"
#include "common/program.h"
#include "common/skip_on_error.h"
#include "common/store_state.h"
#include "platform/model/window_system.h"
#include "plot/axes.h"
#include "plot/frm_plott.h"
#include "plot/graph_window.h"
#include "plot/plot_lists.h"
#include "plot/plot_state.h"

namespace kv {

namespace {

// Line feed first, then carriage return; the headless text metrics count this pair as one line
// break.
constexpr const char* kLfCr = "\n\r";

// Automatic scaling of an added curve keeps the picture's ranges, capped
// and balanced.
void CapAndBalanceRanges(PlotState& s) {
  AxisRanges r{s.gAx, s.gBx, s.gAy, s.gBy};
  CapAndBalance(r);
  s.gAx = r.ax;
  s.gBx = r.bx;
  s.gAy = r.ay;
  s.gBy = r.by;
}

}  // namespace

// Copies the ranges at the moment of the call, so they must be final in PlotState before KoorSys1
// or KoorSys2 runs.
static AxisSettings SpecOf(Program& program, Color axisColor) {
  const PlotState& s = program.part<PlotState>();
  const LayoutState& layout = program.layout();
  AxisSettings settings;
  settings.ax = s.gAx;
  settings.bx = s.gBx;
  settings.ay = s.gAy;
  settings.by = s.gBy;
  settings.scaleX = layout.gScaleX;
  settings.scaleY = layout.gScaleY;
  settings.curveWidth = s.gCurveWidth;
  settings.axisWidth = s.gAxisWidth;
  settings.axisColor = axisColor;
  return settings;
}

// Passes gAxisStep by reference, so PlotState receives the step that was used. A failure is only
// shown, not returned: the callers below go on to draw their curve.
void frmPlott::KoorSys1() {
  if (!DrawLabelledAxes(Canvas(), SpecOf(program_, pAxisColor), program_.part<PlotState>().gAxisStep)) {
    HideStatus();
    program_.MsgBox(program_.txt(Tbl::gTxtPlotMsg, 9) + kLfCr + "(ErrPlotten029)", vbOKOnly);
  }
}

// Used for a curve added to an existing picture, since KoorSys1 would erase what is there.
void frmPlott::KoorSys2() {
  if (!DrawAxisCross(Canvas(), SpecOf(program_, pAxisColor))) {
    HideStatus();
    program_.MsgBox(program_.txt(Tbl::gTxtPlotMsg, 9) + kLfCr + "(ErrPlotten030)", vbOKOnly);
  }
}

namespace {

// Draws rows 1 to count of the value table: joined by lines or as points.
// Points the canvas refuses are skipped; a refused line ends the drawing.
bool DrawCurve(PictureBox& canvas, const std::vector<ValueTableRow>& table, Long count, bool lines, Color colour,
               bool stopAtRefusedPoint) {
  // Rows count from 1, so the table needs at least count + 1 entries and entry 0 is not drawn.
  // With lines, a count of 3 draws 1 to 2 and 2 to 3, while a count of 1 draws nothing and still
  // succeeds.
  const long c = static_cast<long>(colour);
  if (lines) {
    try {
      for (Long i = 1; i < count; ++i)
        canvas.Line(static_cast<Single>(table[i].x), static_cast<Single>(table[i].y),
                    static_cast<Single>(table[i + 1].x), static_cast<Single>(table[i + 1].y), c);
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }
  for (Long i = 1; i <= count; ++i) {
    try {
      canvas.PSet(static_cast<Single>(table[i].x), static_cast<Single>(table[i].y), c);
    } catch (const std::exception&) {
      // Ending early is not a failure: the result stays true and no message follows. The lines
      // branch ignores this flag.
      if (stopAtRefusedPoint) break;
    }
  }
  return true;
}

}  // namespace

void frmPlott::ApplyAutoRanges(double ymax, double ymin, Single xStart, Single xEnd) {
  // All four ranges are stored before the first box is written, so a change handler it sets off
  // already finds the complete new set.
  PlotState& s = program_.part<PlotState>();
  const AxisRanges r = AutoRanges(ymax, ymin, xStart, xEnd);
  s.gAy = r.ay;
  s.gBy = r.by;
  s.gAx = r.ax;
  s.gBx = r.bx;
  // The boxes' change handlers carry the written texts back into the ranges.
  TextAy.setText(Str(r.ay));
  TextBy.setText(Str(r.by));
  TextAx.setText(Str(r.ax));
  TextBx.setText(Str(r.bx));
}

// The ranges have to come first because KoorSys1 reads them from PlotState. A flag of -1 joins the
// rows by lines, any other value sets points, and the first refused point ends the curve.
void frmPlott::DrawAutoScaledPlot(double ymax, double ymin, Single xStart, Single xEnd, Long count) {
  PlotState& plot = program_.part<PlotState>();
  StoreState& stores = program_.stores();
  ApplyAutoRanges(ymax, ymin, xStart, xEnd);
  KoorSys1();
  setAutoRedraw(true);
  if (!DrawCurve(Canvas(), stores.gValueTable, count, pOnLinePlotflag == -1, plot.gCurveColor, true)) {
    HideStatus();
    program_.MsgBox(program_.txt(Tbl::gTxtPlotMsg, 9) + kLfCr + "(ErrPlotten025)", vbOKOnly);
    return;
  }
  ShowGraphWindow();
  HideStatus();
}

// Takes the ranges as they stand in PlotState. Unlike the automatic run, it skips refused points
// and carries on with the rest.
void frmPlott::DrawManualScaledPlot(Long count) {
  PlotState& plot = program_.part<PlotState>();
  StoreState& stores = program_.stores();
  KoorSys1();
  setAutoRedraw(true);
  if (!DrawCurve(Canvas(), stores.gValueTable, count, pOnLinePlotflag == -1, plot.gCurveColor, false)) {
    HideStatus();
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + kLfCr + "(ErrPlotten008)", vbOKOnly);
    return;
  }
  // A run with lines ends here, without showing the window or hiding the status; the steps below
  // belong to runs with points.
  if (pOnLinePlotflag == -1) return;
  Canvas().setVisible(true);
  GraphWindow().Refresh();
  ShowGraphWindow();
  HideStatus();
}

void frmPlott::DrawMultiPlot(Long count) {
  PlotState& plot = program_.part<PlotState>();
  StoreState& stores = program_.stores();
  // Changes the stored ranges and with them the length of the cross, but not the scale of the
  // canvas, which stays as the first curve set it.
  if (plot.gAutoScaleflag != 0) CapAndBalanceRanges(plot);
  KoorSys2();
  setAutoRedraw(true);
  if (!DrawCurve(Canvas(), stores.gValueTable, count, pOnLinePlotflag == -1, plot.gCurveColor, false)) {
    HideStatus();
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + kLfCr + "(ErrPlotten007)", vbOKOnly);
    return;
  }
  ShowGraphWindow();
  HideStatus();
}

// ---- data sets ----

// Draws a data set's rows: joined by lines and followed by its extrema
// report, or as points, where a point the canvas refuses ends the drawing.
void frmPlott::FinishDataCurve(Long count, const char* failureTag, const std::string& failureText) {
  PlotState& plot = program_.part<PlotState>();
  StoreState& stores = program_.stores();
  // One flag decides two things here: whether rows are joined, and whether the extrema report is
  // listed.
  const bool lines = pOnLinePlotflag == -1;
  if (!DrawCurve(Canvas(), stores.gValueTable, count, lines, plot.gCurveColor, true)) {
    HideStatus();
    program_.MsgBox(failureText + kLfCr + failureTag, vbOKOnly);
    return;
  }
  if (lines) {
    ListExtremaPlot(count);
    // The report is the data set's answer: shown, behind the graph.
    SkipOnError([&] { ShowBesideOwner(windows().form(frmPlottExtrList::kWindow), *this, *services().screen); });
  }
  // Comes after the report so that the graph ends up in front of it.
  ShowGraphWindow();
  HideStatus();
}

// Works in a fixed order: check the typed ranges, clear the graph, set the ranges, draw the axes,
// then the curve. Each step that fails ends the run before the next, except the axes, which show
// their own message.
void frmPlott::DrawDataSinglePlot(double ymax, double ymin, Single xFirst, Single xLast, Long count) {
  PlotState& s = program_.part<PlotState>();
  const std::string failure = program_.txt(Tbl::gTxtPlotMsg, 3);
  // Typed ranges are each one number, as the run of a formula takes them.
  if (s.gAutoScaleflag == 0)
    for (const TextBox* field : {&TextAy, &TextBy, &TextAx, &TextBx}) {
      // Checked before the graph is cleared, so a wrong entry leaves the old picture standing. The
      // result comes back through gInputErrflag, and the first bad field ends the run.
      CheckOneNumber(program_, field->Text(), "(ErrPlotten037)");
      if (program_.evaluation().gInputErrflag == 1) return HideStatus();
    }
  try {
    GraphWindow().EVmnuCLSCLICK();
    if (s.gAutoScaleflag == 0) {
      // Val reads the number at the start of a text and gives 0 when there is none, so it would
      // not report a bad entry itself; the check above does that.
      s.gAy = Val(TextAy.Text());
      s.gBy = Val(TextBy.Text());
      s.gAx = Val(TextAx.Text());
      s.gBx = Val(TextBx.Text());
    } else {
      ApplyAutoRanges(ymax, ymin, xFirst, xLast);
    }
  } catch (const std::exception&) {
    HideStatus();
    program_.MsgBox(failure + kLfCr + "(ErrPlotten026)", vbOKOnly);
    return;
  }
  KoorSys1();
  setAutoRedraw(true);
  FinishDataCurve(count, "(ErrPlotten026)", failure);
}

// Differs from DrawMultiPlot in that a refused point ends the curve instead of being skipped,
// because FinishDataCurve draws both kinds of data plot.
void frmPlott::DrawDataMultiPlot(Long count) {
  PlotState& s = program_.part<PlotState>();
  if (s.gAutoScaleflag != 0) CapAndBalanceRanges(s);
  KoorSys2();
  setAutoRedraw(true);
  FinishDataCurve(count, "(ErrPlotten006)", program_.txt(Tbl::gTxtMsg, 1));
}

}  // namespace kv
