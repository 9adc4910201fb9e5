// Data-set plots: value-pair files drawn instead of a computed function,
// and the value list of the plot window.
#include <exception>

#include "common/evaluation_state.h"
#include "common/folder_state.h"
#include "common/line_text.h"
#include "common/owner_clearance.h"
#include "common/program.h"
#include "common/skip_on_error.h"
#include "common/store_state.h"
#include "common/text_file_names.h"
#include "common/value_list_builder.h"
#include "common/value_pair_files.h"
#include "platform/model/window_system.h"
#include "plot/frm_plott.h"
#include "plot/graph_window.h"
#include "plot/plot_lists.h"
#include "plot/plot_state.h"

namespace kv {

namespace {

// Both names are looked up in the data folder by PlotSplineTable.
constexpr const char* kQuadSplineFile = "ResultDat_QuadraticSpline.txt";
constexpr const char* kCubicSplineFile = "ResultDat_CubicSpline.txt";

}  // namespace

// The menu entries and buttons for the same plot share one method, so both routes behave alike.
// The handlers capture this and must not run after the form is gone. Menus are found by name, so a
// renamed entry has to be changed here too.
void frmPlott::WireDataSetHandlers() {
  findMenu("mnuPlotUniData").Click = [this] { DatenausUniPlotten(); };
  findMenu("mnuPlotQurdraticSpline").Click = [this] { DatenausQuadPlotten(); };
  findMenu("mnuPlotCubicSpline").Click = [this] { DatenausCubicPlotten(); };
  findMenu("mnuPlotDataSet").Click = [this] { cmdPlotDataSet_Click(); };
  findMenu("mnuShowList").Click = [this] { mnuShowList_Click(); };
  findMenu("mnuPunktExtreme").Click = [this] { mnuPunktExtreme_Click(); };
  findMenu("mnuKurveExtreme").Click = [this] { mnuKurveExtreme_Click(); };
  cmdPlotUniData.Click = [this] { DatenausUniPlotten(); };
  cmdPlotSplineQuad.Click = [this] { DatenausQuadPlotten(); };
  cmdPlotSplineCubic.Click = [this] { DatenausCubicPlotten(); };
  cmdPlotDataSet.Click = [this] { cmdPlotDataSet_Click(); };
}

// Common path of all data-set plots: read the file, record its title and marker, draw it, then
// empty the old value list. Returns false when the reader refused the file; other failures leave
// as exceptions, and each caller turns them into its own message.
bool frmPlott::PlotDataFile(const std::string& path, const std::string& title, std::string& marker,
                            const char* markerText) {
  EvaluationState& evaluation = program_.evaluation();
  PlotState& plot = program_.part<PlotState>();
  StoreState& stores = program_.stores();
  FrameColorLine.setVisible(false);
  clsRead2Spalten reader(program_);
  reader.setFileInput(path);
  // A file the reader refused (it has said why) changes nothing.
  if (reader.errRead() == 1) return false;
  // Marks the value list as out of date, so mnuShowList_Click builds it again from the new table.
  stores.gTabListflag = 0;
  // The title takes the place of the function text, and mnuShowList_Click later hands it to the
  // list builder.
  evaluation.gFunctionText = title;
  marker = markerText;
  program_.part<PlotState>().tableEquation.clear();
  Long count = reader.DatLs();
  // A single plot gets axes from the data's highest, lowest, first and last values. An added one
  // keeps the ranges of the picture, so those four values are not needed.
  if (plot.gMultiPlotflag == 0)
    DrawDataSinglePlot(reader.DatMaxW(), reader.DatMinW(), static_cast<Single>(reader.DatAW()),
                       static_cast<Single>(reader.DatEW()), count);
  else
    DrawDataMultiPlot(count);
  // The value list belonged to the table before.
  stores.gTabListPlott.clear();
  // Empties the list window along with the stored list, since it may still hold rows of the
  // previous table.
  SkipOnError([&] {
    frmPlottList& list = windows().form(frmPlottList::kWindow);
    list.TabList.Clear();
    list.TabList.setFontBold(false);
    list.TabList.setFontSize(8);
    list.setCaption(program_.txt(Tbl::gTxtPlotCap, 39));
  });
  Anzeige2.setVisible(false);
  SkipOnError([&] {
    Canvas().Refresh();
    Canvas().setVisible(true);
  });
  SetMousePointer(vbDefault);
  return true;
}

void frmPlott::DatenausUniPlotten() {
  FolderState& folders = program_.folders();
  StoreState& stores = program_.stores();
  const std::string path = folders.gDataFolder + "\\" + kUniDataForPlotFile;
  try {
    // Titled with the path as the user finds the file.
    PlotDataFile(path, DisplayPath(path), stores.gAusUniDat, "AUSUNIDAT");
  } catch (const std::exception&) {
    // An exception skips the end of PlotDataFile, so the pointer and the notice are put back here
    // as well.
    SetMousePointer(vbDefault);
    Anzeige2.setVisible(false);
    PlotMessage(Tbl::gTxtMsg, 26);
  }
}

void frmPlott::DatenausQuadPlotten() { PlotSplineTable(kQuadSplineFile, pSplineQuadMark, "AUSQSPLINE", "err06784"); }

void frmPlott::DatenausCubicPlotten() { PlotSplineTable(kCubicSplineFile, pSplineCubicMark, "AUSCSPLINE", "err9807"); }

// Both spline plots come through here and differ in file name, marker and failure tag. The marker
// is a reference to the form's own member, which PlotDataFile sets once the reader has accepted
// the file.
void frmPlott::PlotSplineTable(const char* name, std::string& marker, const char* markerText, const char* failureTag) {
  const std::string path = program_.folders().gDataFolder + "\\" + name;
  try {
    PlotDataFile(path, DisplayPath(path), marker, markerText);
  } catch (const std::exception&) {
    SetMousePointer(vbDefault);
    Anzeige2.setVisible(false);
    // The 30 spaces set the tag well apart from the message text.
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 26) + Space(30) + failureTag, vbOKOnly);
  }
}

void frmPlott::cmdPlotDataSet_Click() {
  try {
    FrameColorLine.setVisible(false);
    // Makes a cancelled dialog throw. The inner try catches that, because the outer handler would
    // report it as a failed plot.
    Dialog1.CancelError = true;
    Dialog1.Filter = program_.txt(Tbl::gTxtDialog, 2);
    // Filters count from 1, so the third one is preselected.
    Dialog1.FilterIndex = 3;
    try {
      if (!services().commonDialog->ShowOpen(Dialog1)) return;
    } catch (const std::exception&) {
      return;  // cancelled: the current plot, its title and markers stay
    }
    const std::string chosen = Dialog1.FileName;
    // Tested before PlotDataFile runs, so a refused name leaves the current title, table and
    // markers alone.
    if (!ImportNameAllowed(chosen)) {
      PlotMessage(Tbl::gTxtMsg, 6);
      return;
    }
    // The file as chosen: its messages name it as the user sees it.
    PlotDataFile(chosen, chosen, pAusXYDat, "AUSXYDAT");
  } catch (const std::exception&) {
    SetMousePointer(vbDefault);
    Anzeige2.setVisible(false);
    PlotMessage(Tbl::gTxtMsg, 26);
  }
}

// Builds the list only when gTabListflag is not 1, so opening it again for the same table shows
// the finished one. The flag is tested a second time after the builder has run, and only 1 opens
// the window.
void frmPlott::mnuShowList_Click() {
  EvaluationState& evaluation = program_.evaluation();
  StoreState& stores = program_.stores();
  frmPlottList& list = windows().form(frmPlottList::kWindow);
  if (stores.gTabListflag != 1) {
    SetMousePointer(vbHourglass);
    setAutoRedraw(false);
    Anzeige2.setAutoSize(true);
    Anzeige2.setVisible(true);
    // Paints the notice now, because the builder keeps the thread busy and the window would not
    // get to it before the work is done.
    Anzeige2.Refresh();
    SkipOnError([&] {
      clsCreateTabList builder(program_);
      builder.setTabListFileNamefun(evaluation.gFunctionText);
    });
  }
  // A table the builder could not list whole stays hidden.
  if (stores.gTabListflag == 1) ShowBesideOwner(list, *this, *services().screen);
  Anzeige2.setVisible(false);
  // A control in a hidden window cannot take the focus, so this is tried only when the list is
  // showing.
  if (list.Visible()) SkipOnError([&] { list.cmdTabClose.SetFocus(); });
  SetMousePointer(vbDefault);
}

}  // namespace kv
