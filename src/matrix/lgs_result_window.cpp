#include "matrix/lgs_result_window.h"

#include <algorithm>

#include "common/folder_hold.h"
#include "common/folder_state.h"
#include "common/layout_state.h"
#include "common/owner_clearance.h"
#include "common/program.h"
#include "common/skip_on_error.h"
#include "common/window_positions.h"
#include "matrix/lgs_state.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"

namespace kv {

namespace {
constexpr Color kHeadGrey = RGB(200, 200, 200);
constexpr Color kBlue = RGB(0, 0, 255);
constexpr Color kBlack = RGB(0, 0, 0);
constexpr Color kWhite = RGB(255, 255, 255);
}  // namespace

frmLGSResultMatrix::frmLGSResultMatrix(Program& program, WindowSystem& windows)
    : Form(windows, kWindow.name), GridR(add<FlexGrid>("GridR")), program_(program) {
  setCaption("Lineares Gleichungssystem : Result");
  GridR.RowColChange = [this] { GridR_RowColChange(); };
}

frmLGSResultMatrix& frmLGSResultMatrix::Default() {
  if (isDefaultInstance()) return *this;
  return windows().form(kWindow);
}

std::string frmLGSResultMatrix::DeckPath() const {
  return program_.folders().gDeckFolder + "\\DeckLGSResultMatrix.BIN";
}

bool frmLGSResultMatrix::CallIn(const std::string& member) {
  if (member == callin::DeckHoldOnfrmLGSResultMatrix.member) DeckHoldOnfrmLGSResultMatrix();
  else if (member == callin::DeckOptionfrmLGSResultMatrix.member) DeckOptionfrmLGSResultMatrix();
  else if (member == "R_EVin_frmLGSResultMatrix_callDHO") R_EVin_frmLGSResultMatrix_callDHO();
  else if (member == "R_EVin_frmLGSResultMatrix_callDOP") R_EVin_frmLGSResultMatrix_callDOP();
  else if (member == "LGSEventfXX1") LGSEventfXX1();
  else return false;
  return true;
}

void frmLGSResultMatrix::R_EVin_frmLGSResultMatrix_callDHO() {
  LgsState& s = program_.part<LgsState>();
  frmLGSResultMatrix& w = Default();
  if (s.gLGSFirstStartflag == 1) {
    w.DeckHoldOnfrmLGSResultMatrix();
    s.gLGSFirstStartflag = 0;
  }
  if (w.Visible()) w.DeckHoldOnfrmLGSResultMatrix();
}

void frmLGSResultMatrix::R_EVin_frmLGSResultMatrix_callDOP() { Default().DeckOptionfrmLGSResultMatrix(); }

void frmLGSResultMatrix::DeckHoldOnfrmLGSResultMatrix() {
  frmLGSResultMatrix& w = Default();
  SkipOnError([&] { WriteDeckRecord(program_, DeckPath(), StoredPlaceOf(w)); });
}

// A place near the screen's corner or off this screen (one a larger screen
// stored) gives the defaults.
bool frmLGSResultMatrix::PlaceUsable(const DeckRecord& r) const {
  return r.top > 50 && r.left > 50 && DeckRecordUsable(r, *program_.services().screen);
}

void frmLGSResultMatrix::DeckOptionfrmLGSResultMatrix() {
  frmLGSResultMatrix& w = Default();
  DeckRecord r;
  const IScreen& screen = *program_.services().screen;
  SkipOnError([&] { r = ReadDeckRecord(DeckPath(), w); });
  if (PlaceUsable(r)) {
    SkipOnError([&] { ApplyDeckRecord(w, r); });
  } else {
    SkipOnError([&] {
      w.Move(static_cast<Single>(0.3 * screen.Width()), static_cast<Single>(0.6 * screen.Height()), 6000, 3000);
    });
  }
  // A stored height smaller than the unknowns need (a place saved for an
  // earlier, smaller system) grows to show them all; larger systems scroll.
  const Integer n = program_.part<LgsState>().gLGSResultRows;
  if (n >= 1 && n <= 15 && w.Height() < w.HeightForEveryRow())
    SkipOnError([&] { w.setHeight(w.HeightForEveryRow()); });
  SkipOnError([&] { w.Form_Resize(); });
}

// Tall enough for every row as the resize lays the grid out (top 100, 200
// below), whatever the minimum row height and the window frame.
Single frmLGSResultMatrix::HeightForEveryRow() const {
  const Single border = 4 * windows().twipsPerPixelY();
  return (Height() - ScaleHeight()) + 300 + GridR.totalHeight() + border;
}

void frmLGSResultMatrix::LGSEventfXX1() {
  frmLGSResultMatrix& w = Default();
  w.RmatrixPlatzieren();
  w.RTABaufbau();
}

void frmLGSResultMatrix::RmatrixPlatzieren() {
  setBackColor(RGB(210, 163, 142));
  setCaption(program_.txt(Tbl::gTxtLGSCap, 1));
  GridR.setTop(350);
  GridR.setLeft(200);
  GridR.setRowHeightMin(450);
  // A window in view stays where the user has it.
  if (!Visible()) Move(3000, 5500);
}

void frmLGSResultMatrix::RTABaufbau() {
  LayoutState& layout = program_.layout();
  LgsState& lgs = program_.part<LgsState>();
  try {
    const Integer n = lgs.gLGSResultRows, m = lgs.gLGSResultCols;
    GridR.setRows(n + 1);
    GridR.setCols(m + 1);
    Refresh();
    GridR.setTop(300);
    if (n <= 15) {
      setHeight(std::max(GridR.CellHeight() * static_cast<Single>(n + 1) + 1000, HeightForEveryRow()));
      GridR.setHeight(Height() - (GridR.Top() + 200));
    } else {
      // Larger systems scroll inside a window of the reference height.
      setHeight(static_cast<Single>(layout.gBaseHeight * 0.6));
      GridR.setHeight(Height() - 600);
    }
    GridR.setWidth(Width() - 400);
    const Single w = static_cast<Single>(CLng(GridR.Width() / 3.0));
    GridR.setColWidth(0, w);
    GridR.setColWidth(1, 2 * w);
    GridR.setLeft((Width() - GridR.Width()) / 2);
    for (Long i = 1; i <= n; ++i) {
      GridR.setRow(i);
      GridR.setCol(0);
      GridR.setCellForeColor(kBlack);
      GridR.setCellFontBold(false);
      GridR.setCellFontSize(8);
      GridR.setCellAlignment(flexAlignCenterCenter);
      GridR.setCellBackColor(RGB(230, 230, 200));
      GridR.setText(Str(i));
    }
    GridR.setRow(0);
    GridR.setCol(1);
    GridR.setCellBackColor(kHeadGrey);
    GridR.setCellForeColor(kBlue);
    GridR.setCellFontBold(true);
    GridR.setCellFontSize(8);
    GridR.setCellAlignment(flexAlignCenterCenter);
    GridR.setText(program_.txt(Tbl::gTxtLGSResultCap, 2));
    GridR.setTextMatrix(0, 0, "");
  } catch (const std::exception&) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + Space(30) + "errN2279 Invresult", vbOKOnly);
  }
}

void frmLGSResultMatrix::Form_Load() {
  try {
    Hide();
    GridR.setVisible(false);
    setWidth(5200);
    // The file need only exist for the readers; a settings folder that cannot
    // be written has been reported at start-up already.
    SkipOnError([&] { OpenForAppend(program_, DeckPath()); });
  } catch (const std::exception&) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + Space(30) + "errN2256 InvResult", vbOKOnly);
  }
}

void frmLGSResultMatrix::Form_Activate() {
  DeckRecord r;
  SkipOnError([&] { r = ReadDeckRecord(DeckPath(), Default()); });
  if (activationPlace_.Take(Default(), DeckPath(), PlaceUsable(r))) DeckOptionfrmLGSResultMatrix();
  Form_Resize();
}

void frmLGSResultMatrix::Form_Resize() {
  const LgsState& s = program_.part<LgsState>();
  // The labels below are written cell by cell, each made current: the view
  // stays where it was, not at the last unknown.
  const Long top = GridR.TopRow(), left = GridR.LeftCol();
  SkipOnError([&] {
    GridR.setRows(s.gLGSResultRows + 1);
    GridR.setCols(s.gLGSResultCols + 1);
  });
  GridR.setBackColorBkg(BackColor());
  GridR.setTop(100);
  if (ScaleHeight() > 2 * GridR.Top()) SkipOnError([&] { GridR.setHeight(ScaleHeight() - 200); });
  GridR.setLeft(100);
  if (WindowState() != vbMinimized) {
    SkipOnError([&] { GridR.setWidth(ScaleWidth() - 250); });
    if (WindowState() == vbNormal && Width() <= 4500) SkipOnError([&] { setWidth(4500); });
  }
  SkipOnError([&] {
    GridR.setRow(0);
    GridR.setCellBackColor(kHeadGrey);
    GridR.setCellForeColor(kBlue);
    GridR.setCellFontBold(true);
    GridR.setCellFontSize(10);
    GridR.setCellAlignment(flexAlignCenterCenter);
    GridR.setTextMatrix(0, 0, "Vari.");
  });
  for (Long i = 1; i <= s.gLGSResultRows && i < GridR.Rows(); ++i) {
    SkipOnError([&] {
      GridR.setRow(i);
      GridR.setCol(0);
      GridR.setText("x" + Str(i));
      GridR.setCellForeColor(kBlack);
      GridR.setCellBackColor(kWhite);
      GridR.setCellFontBold(true);
      GridR.setCellFontSize(10);
      GridR.setCellAlignment(flexAlignCenterCenter);
    });
  }
  const Single w = static_cast<Single>(CLng(GridR.Width() / 2.1));
  SkipOnError([&] {
    GridR.setColWidth(0, w);
    if (GridR.Cols() > 1) GridR.setColWidth(1, w);
  });
  SkipOnError([&] {
    GridR.setTopRow(std::min(top, GridR.Rows() - 1));
    GridR.setLeftCol(std::min(left, GridR.Cols() - 1));
  });
}

void frmLGSResultMatrix::Form_QueryUnload(Integer& cancel, Integer unloadMode) {
  (void)cancel;
  DeckHoldOnfrmLGSResultMatrix();
  if (unloadMode == vbFormControlMenu) HandKeysToOwner(*this);
}

void frmLGSResultMatrix::GridR_RowColChange() {
  // Only the user's moves store the place: the set-up and the solver move the
  // current cell while the window is hidden or not yet placed.
  if (!designing() && IsLoaded() && Visible()) RelayDeckHoldOnfrmLGSResultMatrix(program_);
}

}  // namespace kv
