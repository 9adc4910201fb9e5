/*
 * Sets up a window with one list and one close button: the load gives it texts, colours and a size
 * taken from the layout state, and a later resize places list and button again.
 */
#include "app/frm_info.h"

#include "common/layout_state.h"
#include "common/program.h"
#include "common/window_names.h"

namespace kv {

frmInfo::frmInfo(Program& program, WindowSystem& windows)
    : Form(windows, kWindow.name),
      List1(add(host::frmInfo::List1)),
      infoClosecmd(add<CommandButton>("infoClosecmd")),
      program_(program) {
  infoClosecmd.Move(0, 150, 1215, 375);
  infoClosecmd.Click = [this] { infoClosecmd_Click(); };
}

void frmInfo::Form_Load() {
  const LayoutState& s = program_.layout();
  program_.FillTextTables();
  setCaption(program_.txt(Tbl::gTxtCap, 19));
  infoClosecmd.setCaption(program_.txt(Tbl::gTxtCap, 2));
  // LayOut uses this as the list's top, so it is set first. At gScaleY 1 it is 700, clear of the
  // button, which ends at 150 + 375 = 525.
  pListTop = static_cast<Single>(700 * s.gScaleY);
  setTop(pListTop);
  setLeft(static_cast<Single>(300 * s.gScaleX));
  setWidth(static_cast<Single>(0.95 * s.gBaseWidth));
  setHeight(static_cast<Single>(0.855 * s.gBaseHeight));
  setBackColor(s.gWinBackColor);
  infoClosecmd.setBackColor(BackColor());
  List1.setForeColor(RGB(0, 0, 0));
  List1.setBackColor(s.gInfoBackColor);
  List1.setFontSize(8);
  List1.setFontBold(false);
  LayOut();
}

void frmInfo::LayOut() {
  // At a width of 400 and a height of 1200 the list shrinks to zero; below that its size would
  // turn negative, hence the limits in Form_Resize.
  List1.setWidth(Width() - 400);
  List1.setHeight(Height() - 1200);
  List1.setTop(pListTop);
  List1.setLeft((ScaleWidth() - List1.Width()) / 2);
  infoClosecmd.setTop(static_cast<Single>(150 * program_.layout().gScaleY));
  infoClosecmd.setLeft(static_cast<Single>((Width() - infoClosecmd.Width()) * 0.5));
}

void frmInfo::Form_Resize() {
  // A window smaller than this keeps its list and button as they were.
  if (Height() >= 1200 && Width() >= 400) LayOut();
}

void frmInfo::infoClosecmd_Click() {
  Cls();
  Hide();
}

}  // namespace kv
