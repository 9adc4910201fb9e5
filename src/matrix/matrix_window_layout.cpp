// The shared matrix window's layout: the input panel on top and the grids
// below it, arranged by the window's layout kind with its own figures. Load
// places every control; a resize moves only what the kind re-lays.
#include <algorithm>
#include <cmath>

#include "common/program.h"
#include "common/skip_on_error.h"
#include "matrix/matrix_result_window.h"
#include "matrix/matrix_window.h"
#include "platform/model/window_system.h"

namespace kv {

namespace {

// The reference size of the proportional places (gBaseHeight x gBaseWidth at start-up).
constexpr Single kBaseHeight = 9000;
constexpr Single kBaseWidth = 11900;

Single Bottom(const Control& c) { return c.Top() + c.Height(); }
Single Right(const Control& c) { return c.Left() + c.Width(); }

// Width / 6 rounded half to even, the product windows' field width.
Single SixthOf(Single w) { return static_cast<Single>(std::nearbyint(static_cast<double>(w) / 6)); }

}  // namespace

void MatrixWindow::PlacePanel() {
  const MatrixLayoutDesign& L = d_.layout;
  Frame1.setHeight(L.frameHeight);
  Frame1.setWidth(Width() - L.frameMargin);
  Frame1.setTop(100);
  Frame1.setLeft((ScaleWidth() - Frame1.Width()) / 2);
}

// A grid ends inside the client area: the designs' heights were measured
// against the outer window and would cut the grid's last rows and scroll bar.
Single MatrixWindow::FittingHeight(Single top, Single wanted, Single below) const {
  const Single room = ScaleHeight() - top - below - 100;
  return std::max<Single>(std::min(wanted, room), 600);
}

void MatrixWindow::PlaceFactorLabels() {
  for (std::size_t i = 0; i < gridTitles.size(); ++i) {
    factorLabels[i]->setAutoSize(true);
    factorLabels[i]->Move(Right(*gridTitles[i]) + d_.layout.factorLabelGap, gridTitles[i]->Top());
  }
}

void MatrixWindow::PlaceListPanels() {
  const MatrixLayoutDesign& L = d_.layout;
  const Single W = Width(), H = Height();
  for (std::size_t l = 0; l < listFrames.size(); ++l) {
    Frame& f = *listFrames[l];
    const Single top = L.listTopOfBaseHeight ? L.listTop * kBaseHeight : L.listTop * W;
    // The panel ends inside the client area, where the design's height would pass it.
    const Single fh = std::max<Single>(std::min<Single>(L.listHeight * H, ScaleHeight() - top - 100), 2500);
    f.Move(W * (l == 0 ? 0.45f : 0.55f), top, L.listWidth * W, fh);
    ListBox& list = *lists[l];
    CommandButton& close = *listCloseButtons[l];
    if (L.listFixedPlaces) {
      // Reference 0.85 x 0.8 of the base size, as on the narrow screens the
      // design was laid out for; the list then stays inside its panel.
      list.Move(300, 900, f.Width() - 0.0708f * 0.85f * kBaseWidth, f.Height() - 0.15f * 0.8f * kBaseHeight);
      close.Move(100, 300, list.Width() - 200, 500);
    } else {
      const Single refW = L.listRefWidth * kBaseWidth;
      list.Move(0.0265f * refW, 0.0965f * kBaseHeight, f.Width() - 0.0708f * refW,
                f.Height() - L.listHeightLess * kBaseHeight);
      close.Move(list.Left(), 0.0241f * kBaseHeight, list.Width(), 0.0603f * kBaseHeight);
    }
  }
}

void MatrixWindow::RunCaption() {
  const MatrixLayoutDesign& L = d_.layout;
  std::string caption = program_.txt(d_.runCaptionTable, d_.runCaption);
  if (L.mediumWidth > 0 && Width() < L.mediumWidth) caption = program_.txt(Tbl::gTxtMatrixCap, L.mediumCaption);
  if (L.narrowWidth > 0 && Width() <= L.narrowWidth)
    caption = L.narrowElement > 0 ? program_.txt(Tbl::gTxtMatrixCap, L.narrowElement) : L.narrowCaption;
  if (!cmdMinus) Command1.setCaption(caption);
}

// ------------------------------------------------------------------- rows

// Inversion and transposition: size fields, factor field and the angle
// buttons in one row, the run button filling the rest of the panel.
void MatrixWindow::LayoutRow(bool load) {
  const MatrixLayoutDesign& L = d_.layout;
  PlacePanel();
  const Single fw = Frame1.Width();
  // The row: the size fields, the factor field, the angle buttons, and the
  // run button at least 900 wide; on a narrow panel the factor field gives
  // up width, down to its caption's.
  Single x = 500;
  for (std::size_t f = 0; f < sizeFields.size(); ++f) {
    if (load) {
      sizeLabels[f]->setAutoSize(true);
      sizeLabels[f]->setAutoSize(false);
      sizeLabels[f]->setHeight(350);
    }
    sizeLabels[f]->Move(x, 400);
    sizeFields[f]->Move(x, 800, 1500, 450);
    x += 1500 + (f + 1 < sizeFields.size() ? L.sizeLabelStep : L.factorLabelStep);
  }
  if (load) {
    factorPrompts[0]->setAutoSize(true);
    factorPrompts[0]->setAutoSize(false);
    factorPrompts[0]->setHeight(350);
  }
  const Single factorW = std::clamp<Single>(fw - x - 500 - 1500 - 1400 - 900, factorPrompts[0]->Width(),
                                            L.factorFieldWidth);
  factorPrompts[0]->Move(x, 400);
  factorFields[0]->Move(x, 800, factorW, 450);
  cmdGrad.Move(x + factorW + 500, 800, 1500, 400);
  cmdRad.Move(cmdGrad.Left(), Bottom(cmdGrad) + 100, 1500, 400);
  if (load) {

    gridTitles[0]->setAutoSize(true);
    gridTitles[0]->setAutoSize(false);
    gridTitles[0]->Move(Frame1.Left(), Bottom(Frame1) + 100);
    gridTitles[0]->setHeight(350);
    PlaceFactorLabels();
    FlexGrid& g = *grids[0];
    g.Move(Frame1.Left(), Bottom(*gridTitles[0]) + 50, fw, 0);
    if (d_.resultWindow) {
      pGridLoadHeight = Height() - L.frameHeight - 800;
      g.setHeight(FittingHeight(g.Top(), pGridLoadHeight, 0));
    } else {
      // The result panel below the grid: 1.35 times its height.
      const Single room = ScaleHeight() - g.Top() - 200;
      g.setHeight(std::max<Single>(std::min((Height() - L.frameHeight - 2500) / 2, room / 2.35f), 900));
      FrameGridR.Move(g.Left(), Bottom(g) + 100, g.Width(), 1.35f * g.Height());
      const Single w = FrameGridR.Width() - 600;
      FrameGridrLabel.setAutoSize(false);
      FrameGridrLabel.Move(300, 400, 0.7f * w, 300);
      frameGridRcmd.Move(Right(FrameGridrLabel) + 50, 400, w - FrameGridrLabel.Width(), 300);
      GridR.Move(300, Bottom(FrameGridrLabel) + 50, w, FrameGridR.Height() - 1000);
    }
    PlaceListPanels();
  } else {
    // The grid keeps its load height where the window leaves room for it.
    grids[0]->setWidth(fw);
    if (d_.resultWindow) grids[0]->setHeight(FittingHeight(grids[0]->Top(), pGridLoadHeight, 0));
  }
  // The run button fills the panel right of the angle buttons; where no
  // room is left it keeps its width and place.
  const Single right = Right(cmdGrad);
  const Single w = fw - (right + 1400);
  Command1.setTop(cmdGrad.Top());
  Command1.setHeight(Bottom(cmdRad) - cmdGrad.Top());
  if (w > 0) {
    Command1.setWidth(w);
    Command1.setLeft(right + (fw - right - w) / 2);
  }
  RunCaption();
}

// ------------------------------------------------------------------- quads

// Chain products: the size fields in a row, the factor fields in a column
// right of them, the angle buttons below, the run button right of the
// factors; the grids two by two below the panel.
void MatrixWindow::LayoutQuad(bool load) {
  const MatrixLayoutDesign& L = d_.layout;
  PlacePanel();
  const Single fw = Frame1.Width();
  const std::size_t inputs = grids.size();
  if (load) {
    const Single fieldW = fw / 8 * 0.65f;
    Single x = 200;
    for (std::size_t f = 0; f < sizeFields.size(); ++f) {
      sizeLabels[f]->setAutoSize(false);
      // 300 high like i's label (the design's 400 would reach into the fields).
      sizeLabels[f]->Move(x, 200, fieldW, 300);
      sizeFields[f]->Move(x, 550, fieldW, 400);
      x += fieldW + 100;
    }
    const Single factorLeft = Right(*sizeFields.back()) + L.factorLabelStep;
    Single top = sizeFields[0]->Top();
    for (std::size_t i = 0; i < inputs; ++i) {
      factorPrompts[i]->setAutoSize(false);
      factorPrompts[i]->Move(factorLeft, top, 1450, 300);
      factorFields[i]->Move(factorLeft + 1500, top, fw / 8 * 1.7f, 400);
      top += 600;
    }
    cmdGrad.Move(200, Frame1.Top() + L.frameHeight - 800, 2 * fieldW + 25, 500);
    cmdRad.Move(Right(cmdGrad) + L.radStep, cmdGrad.Top(), cmdGrad.Width(), 500);
    Command1.setTop(factorFields[0]->Top());
    Command1.setHeight(Bottom(*factorFields.back()) - factorFields[0]->Top());
    for (Label* t : gridTitles) t->setAutoSize(true);
    PlaceListPanels();
  }
  cmdGrad.setLeft(sizeFields[0]->Left());
  cmdRad.setLeft(Right(cmdGrad) + L.radStep);
  const Single e = Right(*factorFields[0]);
  if (e + 1050 < fw) Command1.setWidth(fw - (e + 300));
  Command1.setLeft(e + (fw - e - Command1.Width()) / 2);
  RunCaption();

  // Grids: A and B on top, C and D below.
  const Single gw = (fw - 100) / 2;
  gridTitles[0]->Move(Frame1.Left(), Bottom(Frame1) + 100);
  const Single gridTop = Bottom(*gridTitles[0]) + 50;
  const Single titleH = gridTitles[0]->Height();
  // Both rows inside the client area.
  const Single gh = std::max<Single>(
      std::min((Height() - gridTop) / 2 - L.gridGap, (ScaleHeight() - gridTop - titleH - 300) / 2), 600);
  for (std::size_t i = 0; i < inputs; ++i) {
    const bool rightColumn = i % 2 == 1, lowerRow = i >= 2;
    const Single left = Frame1.Left() + (rightColumn ? gw + 50 : 0);
    const Single titleTop = lowerRow ? gridTop + gh + 100 : gridTitles[0]->Top();
    gridTitles[i]->Move(rightColumn ? Frame1.Left() + gw + 100 : Frame1.Left(), titleTop);
    grids[i]->Move(left, lowerRow ? titleTop + titleH + 100 : gridTop, gw, gh);
  }
  PlaceFactorLabels();
  // The result window follows the grids.
  if (d_.resultWindow) {
    SkipOnError([&] {
      Form& r = windows().form(d_.resultWindow);
      if (inputs >= 4) {
        r.Move((grids[0]->Left() + grids[0]->Width()) / 2, (grids[0]->Top() + grids[0]->Height()) / 2);
      } else {
        r.Move(grids[1]->Left() + 200, Bottom(*grids[1]) + 600);
      }
    });
  }
}

// ---------------------------------------------------------------- stacked

// Product and sum: size fields in a row, the factor fields below them, the
// angle and run buttons right of the fields; the grids one above the other.
void MatrixWindow::LayoutStacked(bool load) {
  const MatrixLayoutDesign& L = d_.layout;
  PlacePanel();
  const Single fw = Frame1.Width();
  const Single w = SixthOf(fw);
  Single x = 200;
  for (std::size_t f = 0; f < sizeFields.size(); ++f) {
    sizeLabels[f]->setAutoSize(true);
    sizeLabels[f]->Move(x, 200);
    sizeLabels[f]->setHeight(300);
    sizeFields[f]->Move(L.sizeFieldStep >= 0 && f > 0 ? Right(*sizeFields[f - 1]) + L.sizeFieldStep : x, 550, w, 400);
    x = Right(*sizeFields[f]) + L.sizeLabelStep;
  }
  for (std::size_t i = 0; i < factorFields.size(); ++i) {
    factorPrompts[i]->setAutoSize(true);
    factorPrompts[i]->Move(sizeFields[i]->Left(), Bottom(*sizeFields[0]) + 300);
    factorPrompts[i]->setHeight(300);
    factorFields[i]->Move(factorPrompts[i]->Left(), Bottom(*factorPrompts[i]) + 10, w, 400);
  }
  // The angle buttons stand right of the size fields (the product window's
  // k, the sum window's j), the run buttons right of them.
  cmdGrad.Move(Right(*sizeFields.back()) + L.factorLabelStep, sizeFields[0]->Top(), 0.7f * w, 700);
  cmdRad.Move(cmdGrad.Left(), Bottom(cmdGrad) + 50, cmdGrad.Width(), 700);
  if (cmdMinus) {
    Command1.Move(Right(cmdGrad) + 100, cmdGrad.Top(), 1.5f * w, cmdGrad.Height());
    cmdMinus->Move(Command1.Left(), Bottom(Command1) + 50, Command1.Width(), Command1.Height());
  } else {
    Command1.setWidth(1.2f * w);
    Command1.setLeft(Right(cmdGrad) + 100);
    if (load) Command1.Move(Command1.Left(), cmdGrad.Top(), Command1.Width(), 2 * cmdGrad.Height() + 50);
  }
  RunCaption();
  for (FlexGrid* g : grids) g->setWidth(fw);
  if (load || cmdMinus) {
    // The sum window re-places its grids on every resize, the product
    // window only at load.
    if (load)
      for (Label* t : gridTitles) {
        t->setAutoSize(true);
        t->setAutoSize(false);
      }
    gridTitles[0]->Move(Frame1.Left(), Bottom(Frame1) + L.gridTitleGap);
    gridTitles[0]->setHeight(300);
    const Single gap = cmdMinus ? 200 : 400;
    // Both grids inside the client area.
    const Single top0 = Bottom(*gridTitles[0]) + 50;
    const Single gh = std::max<Single>(std::min<Single>(2500, (ScaleHeight() - top0 - gap - 350 - 100) / 2), 600);
    grids[0]->Move(Frame1.Left(), top0, fw, load ? gh : grids[0]->Height());
    gridTitles[1]->Move(Frame1.Left(), Bottom(*grids[0]) + gap);
    gridTitles[1]->setHeight(gridTitles[0]->Height());
    grids[1]->Move(Frame1.Left(), Bottom(*gridTitles[1]) + 50, fw, grids[0]->Height());
    PlaceFactorLabels();
  }
  if (load) PlaceListPanels();
}

void MatrixWindow::Layout(bool load) {
  switch (d_.layout.kind) {
    case MatrixLayoutKind::Row:
      if (load || d_.layout.relayoutOnResize) LayoutRow(load);
      break;
    case MatrixLayoutKind::Quad:
      LayoutQuad(load);
      break;
    case MatrixLayoutKind::Stacked:
      LayoutStacked(load);
      break;
  }
  for (std::size_t i = 0; i < editors.size(); ++i)
    if (editors[i]->Visible()) SkipOnError([&] { Cells(static_cast<int>(i)).LayEditor(); });
}

}  // namespace kv
