// The shared matrix window's layout: the input panel on top, the grids below
// it side by side (two rows of two for three or four matrices), the listings
// as movable panels over them.
#include <algorithm>

#include "common/skip_on_error.h"
#include "matrix/matrix_window.h"

namespace kv {

void MatrixWindow::Layout() {
  const Single W = ScaleWidth(), H = ScaleHeight();
  const Single panelH = 1650;
  Frame1.Move(100, 100, std::max<Single>(W - 200, 3000), panelH);
  const Single fw = Frame1.Width();

  // Size fields on the first row, factor fields on the second.
  Single x = 200;
  for (std::size_t f = 0; f < sizeFields.size(); ++f) {
    const Single labelW = std::max<Single>(sizeLabels[f]->Width(), d_.square ? 1700 : 700);
    sizeLabels[f]->setAutoSize(true);
    sizeLabels[f]->Move(x, 180);
    sizeFields[f]->Move(x, 450, d_.square ? 1000 : 800, 330);
    x += std::max<Single>(labelW, sizeFields[f]->Width()) + 250;
  }
  const Single buttonsLeft = fw - 200 - 1400 - 1450;
  const Single factorStep = std::min<Single>(2000, (buttonsLeft - 200) / static_cast<Single>(std::max<std::size_t>(1, factorFields.size())));
  for (std::size_t i = 0; i < factorFields.size(); ++i) {
    const Single fx = 200 + factorStep * static_cast<Single>(i);
    factorFields[i]->Move(fx, 1150, factorStep - 150, 330);
    factorPrompts[i]->setAutoSize(true);
    factorPrompts[i]->Move(fx, 880);
  }
  Command1.Move(fw - 1600, 200, 1400, cmdMinus ? 600 : 1250);
  if (cmdMinus) cmdMinus->Move(fw - 1600, 900, 1400, 600);
  cmdGrad.Move(fw - 1600 - 1450, 200, 1350, 550);
  cmdRad.Move(fw - 1600 - 1450, 900, 1350, 550);

  // Grids (and the in-window result panel) below.
  const Single top0 = Frame1.Top() + panelH + 100;
  LabelaNZEIGEwAIT.Move(3800, top0);
  const int panels = static_cast<int>(grids.size()) + (d_.resultWindow ? 0 : 1);
  const int cols = panels <= 2 ? panels : 2;
  const int rows = (panels + cols - 1) / cols;
  const Single pw = std::max<Single>((W - 100 * static_cast<Single>(cols + 1)) / static_cast<Single>(cols), 1500);
  const Single ph = std::max<Single>((H - top0 - 100 * static_cast<Single>(rows)) / static_cast<Single>(rows), 900);
  auto place = [&](int k, Single& left, Single& top) {
    left = 100 + static_cast<Single>(k % cols) * (pw + 100);
    top = top0 + static_cast<Single>(k / cols) * (ph + 100);
  };
  for (std::size_t i = 0; i < grids.size(); ++i) {
    Single left = 0, top = 0;
    place(static_cast<int>(i), left, top);
    gridTitles[i]->setAutoSize(true);
    gridTitles[i]->Move(left, top);
    factorLabels[i]->setAutoSize(true);
    factorLabels[i]->Move(left + gridTitles[i]->Width() + 200, top);
    grids[i]->Move(left, top + 300, pw, ph - 300);
  }
  if (!d_.resultWindow) {
    Single left = 0, top = 0;
    place(static_cast<int>(grids.size()), left, top);
    FrameGridR.Move(left, top, pw, ph);
    FrameGridrLabel.setAutoSize(true);
    FrameGridrLabel.Move(100, 100);
    GridR.Move(100, 400, std::max<Single>(pw - 200, 500), std::max<Single>(ph - 500, 500));
  }
  for (std::size_t l = 0; l < listFrames.size(); ++l) {
    Frame& f = *listFrames[l];
    const Single fwid = std::max<Single>(0.6f * W, 4000), fh = std::max<Single>(H - top0 - 200, 2000);
    f.Move(W - fwid - 200 - 150 * static_cast<Single>(l), top0 + 150 * static_cast<Single>(l), fwid, fh);
    lists[l]->Move(100, 200, fwid - 200, fh - 850);
    listCloseButtons[l]->Move(100, fh - 600, 1200, 450);
  }
  for (std::size_t i = 0; i < editors.size(); ++i)
    if (editors[i]->Visible()) PlaceEditor(static_cast<int>(i));
}

}  // namespace kv
