#include "interpolation/interpolation_window.h"

#include <algorithm>
#include <cmath>

#include "common/folder_state.h"
#include "common/heading_lines.h"
#include "common/help_pages.h"
#include "common/line_text.h"
#include "common/program.h"
#include "common/program_end.h"
#include "common/skip_on_error.h"
#include "common/value_pair_files.h"
#include "common/window_names.h"
#include "common/window_positions.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"

namespace kv {

using namespace interpolation;

namespace {

constexpr Color kBackground = RGB(220, 230, 200);

}  // namespace

frmInterPo::frmInterPo(Program& program, WindowSystem& windows)
    : Form(windows, win::frmInterPo.name),
      Frame1(add<Frame>("Frame1")),
      cmdNewton(add<CommandButton>("cmdNewton")),
      cmdLagrange(add<CommandButton>("cmdLagrange")),
      cmdDirekt(add<CommandButton>("cmdDirekt")),
      cmdQuadrat(add<CommandButton>("cmdQuadrat")),
      cmdCubicS2(add<CommandButton>("cmdCubicS2")),
      Frame3(add<Frame>("Frame3")),
      cmdGrad1(add<CommandButton>("cmdGrad1")),
      cmdGrad2(add<CommandButton>("cmdGrad2")),
      cmdGrad3(add<CommandButton>("cmdGrad3")),
      cmdGrad4(add<CommandButton>("cmdGrad4")),
      cmdGrad5(add<CommandButton>("cmdGrad5")),
      cmdGotoPlotten(add<CommandButton>("cmdGotoPlotten")),
      Frame2(add<Frame>("Frame2")),
      LFrame2Cap(add<Label>("LFrame2Cap")),
      Label1(add<Label>("Label1")),
      Text1(add<TextBox>("Text1")),
      Label2(add<Label>("Label2")),
      Text2(add<TextBox>("Text2")),
      cmdRun(add<CommandButton>("cmdRun")),
      cmdAbbr(add<CommandButton>("cmdAbbr")),
      ListIntervallEq(add<ListBox>("ListIntervallEq")),
      LabelAnzeige(add<Label>("LabelAnzeige")),
      mnuSave(add<Menu>("mnuSave")),
      mnuSavePolynom(add<Menu>("mnuSavePolynom", -1, &mnuSave)),
      mnuSaveWertepaar(add<Menu>("mnuSaveWertepaar", -1, &mnuSave)),
      mnuHelp(add<Menu>("mnuHelp")),
      mnuInfo(add<Menu>("mnuInfo", -1, &mnuHelp)),
      mnuAboutKVL(add<Menu>("mnuAboutKVL", -1, &mnuHelp)),
      mnuBack(add<Menu>("mnuBack")),
      mnuEnd(add<Menu>("mnuEnd")),
      program_(program) {
  setWidth(14000);
  setHeight(8400);
  // Methods down the left, names and Run above the result list on the right.
  Frame1.Move(120, 120, 4900, 3050);
  Frame3.Move(120, 3290, 4900, 3050);
  CommandButton* methods[] = {&cmdNewton, &cmdLagrange, &cmdDirekt, &cmdQuadrat, &cmdCubicS2};
  CommandButton* grads[] = {&cmdGrad1, &cmdGrad2, &cmdGrad3, &cmdGrad4, &cmdGrad5};
  for (int i = 0; i < 5; ++i) {
    methods[i]->setContainer(&Frame1);
    methods[i]->Move(300, 420 + i * 520, 4300, 440);
    grads[i]->setContainer(&Frame3);
    grads[i]->Move(300, 420 + i * 520, 4300, 440);
  }
  cmdGotoPlotten.Move(120, 6480, 4900, 500);
  Frame2.Move(5160, 120, 6600, 2050);
  for (Control* c : std::initializer_list<Control*>{&LFrame2Cap, &Label1, &Text1, &Label2, &Text2, &cmdRun, &cmdAbbr})
    c->setContainer(&Frame2);
  LFrame2Cap.Move(150, 180, 6300, 480);
  Label1.Move(150, 790, 3600, 300);
  Text1.Move(3800, 740, 1300, 360);
  Label2.Move(150, 1320, 3600, 300);
  Text2.Move(3800, 1270, 1300, 360);
  cmdRun.Move(5250, 700, 1200, 420);
  cmdAbbr.Move(5250, 1230, 1200, 420);
  ListIntervallEq.Move(5160, 2290, 8600, 5300);
  LabelAnzeige.Move(11810, 120, 2000, 300);
  mnuSavePolynom.setShortcut('P');
  mnuSaveWertepaar.setShortcut('S');

  cmdNewton.Click = [this] { MethodButton(1); };
  cmdLagrange.Click = [this] { MethodButton(2); };
  cmdDirekt.Click = [this] { MethodButton(3); };
  cmdCubicS2.Click = [this] { MethodButton(4); };
  cmdQuadrat.Click = [this] { MethodButton(41); };
  cmdGrad1.Click = [this] { Approxi_xDegree(1, 1); };
  cmdGrad2.Click = [this] { Approxi_xDegree(2, 2); };
  cmdGrad3.Click = [this] { Approxi_xDegree(3, 3); };
  cmdGrad4.Click = [this] { cmdGrad4_Click(); };
  cmdGrad5.Click = [this] { Approxi_xDegree(-1, 5); };
  cmdRun.Click = [this] { cmdRun_Click(); };
  // Typing marks the field bold; Return takes the name and moves on to the
  // button that starts with it.
  Text1.Change = [this] { pFunName = Text1.Text(); };
  Text2.Change = [this] { pSubEqName = Text2.Text(); };
  Text1.KeyPress = [this](Integer& keyAscii) { NameFieldKey(Text1, 8, pFunName, cmdNewton, keyAscii); };
  Text2.KeyPress = [this](Integer& keyAscii) { NameFieldKey(Text2, 10, pSubEqName, cmdLagrange, keyAscii); };
  cmdAbbr.Click = [this] { cmdAbbr_Click(); };
  cmdGotoPlotten.Click = [this] { cmdGotoPlotten_Click(); };
  mnuSave.Click = [this] { mnuSave_Click(); };
  mnuSavePolynom.Click = [this] { mnuSavePolynom_Click(); };
  mnuSaveWertepaar.Click = [this] { mnuSaveWertepaar_Click(); };
  mnuInfo.Click = [this] { ShowInfoPageInterPo(program_); };
  mnuAboutKVL.Click = [&windows] {
    Form& about = windows.form(win::frmAboutKvl);
    about.ZOrder(vbBringToFront);
    about.Show();
  };
  mnuBack.Click = [this] { mnuBack_Click(); };
  mnuEnd.Click = [this] { EndProgram(program_); };
}

void frmInterPo::NameFieldKey(TextBox& field, Integer fontSize, std::string& name, CommandButton& next,
                              Integer keyAscii) {
  field.setFontSize(fontSize);
  field.setFontBold(true);
  if (keyAscii != vbKeyReturn) return;
  name = field.Text();
  next.SetFocus();
}

// ------------------------------------------------------------------ window

void frmInterPo::Form_Load() {
  SetHeadingLines(program_);
  program_.FillTextTables();
  auto cap = [&](int k) { return program_.txt(Tbl::gTxtInterPoCap, k); };
  auto tip = [&](int k) { return program_.txt(Tbl::gTxtInterPoTip, k); };
  setCaption(program_.txt(Tbl::gTxtModuleName, 16));
  setBackColor(kBackground);
  LabelAnzeige.setCaption(program_.txt(Tbl::gTxtCap, 12));
  LabelAnzeige.setVisible(false);
  Frame1.setCaption(cap(1));
  Frame1.setToolTipText(tip(1));
  Frame3.setCaption(cap(2));
  Frame3.setToolTipText(tip(2));
  Frame1.setForeColor(RGB(0, 0, 255));
  Frame3.setForeColor(RGB(0, 0, 255));
  CommandButton* buttons[] = {&cmdNewton, &cmdLagrange, &cmdDirekt, &cmdQuadrat, &cmdCubicS2,
                              &cmdGrad1,  &cmdGrad2,    &cmdGrad3,  &cmdGrad4,   &cmdGrad5};
  for (int i = 0; i < 10; ++i) {
    buttons[i]->setCaption(cap(3 + i));
    buttons[i]->setToolTipText(tip(3 + i));
  }
  cmdGotoPlotten.setCaption(program_.txt(Tbl::gTxtCap, 29));
  cmdGotoPlotten.setToolTipText(tip(16));
  Frame2.setCaption("");
  LFrame2Cap.setCaption(cap(16));
  LFrame2Cap.setFontBold(true);
  LFrame2Cap.setFontSize(8);
  Text1.setToolTipText(tip(13));
  Text2.setToolTipText(tip(14));
  cmdRun.setCaption(program_.txt(Tbl::gTxtCap, 1));
  cmdRun.setToolTipText(tip(15));
  cmdAbbr.setCaption(program_.txt(Tbl::gTxtCap, 30));
  ListIntervallEq.setVisible(false);
  ListIntervallEq.setBackColor(RGB(255, 255, 255));
  pMethod = 0;
  pDegree = -1;
  for (Control* c : std::initializer_list<Control*>{&Frame2, &Text1, &Text2, &Label1, &Label2})
    c->setVisible(false);
  Text1.setFontBold(true);
  Text2.setFontBold(true);
  mnuSave.setCaption(program_.txt(Tbl::gTxtInterPoMenu, 3));
  mnuSavePolynom.setCaption(program_.txt(Tbl::gTxtInterPoMenu, 2));
  mnuSaveWertepaar.setCaption(program_.txt(Tbl::gTxtInterPoMenu, 1));
  mnuSaveWertepaar.setVisible(false);
  mnuHelp.setCaption(program_.txt(Tbl::gTxtMenu, 58));
  mnuInfo.setCaption(program_.txt(Tbl::gTxtMenu, 58));
  mnuAboutKVL.setCaption(program_.txt(Tbl::gTxtMenu, 63));
  mnuBack.setCaption(program_.txt(Tbl::gTxtMenu, 2));
  mnuEnd.setCaption(program_.txt(Tbl::gTxtMenu, 1));
  DeckOptionInterPo();
}

void frmInterPo::Form_Resize() {
  SkipOnError([&] {
    const Single w = std::max<Single>(ScaleWidth() - ListIntervallEq.Left() - 120, 2000);
    const Single h = std::max<Single>(ScaleHeight() - ListIntervallEq.Top() - 120, 1500);
    ListIntervallEq.Move(ListIntervallEq.Left(), ListIntervallEq.Top(), w, h);
  });
}

void frmInterPo::Form_QueryUnload(Integer& cancel, Integer unloadMode) {
  if (unloadMode == vbFormControlMenu) {
    // The close box goes back to the main window like Back.
    cancel = 1;
    mnuBack_Click();
    return;
  }
  SkipOnError([&] { DeckHoldOnInterPo(); });
}

std::string frmInterPo::DeckPath() const { return program_.folders().gDeckFolder + "\\DeckInterPo.BIN"; }

void frmInterPo::DeckHoldOnInterPo() {
  SkipOnError([&] { WriteDeckRecord(DeckPath(), DeckRecordOf(*this)); });
}

void frmInterPo::DeckOptionInterPo() {
  SkipOnError([&] {
    const DeckRecord r = ReadDeckRecord(DeckPath(), *program_.services().screen);
    if (DeckRecordUsable(r, *program_.services().screen)) ApplyDeckRecord(*this, r);
  });
}

void frmInterPo::mnuBack_Click() {
  DeckHoldOnInterPo();
  Hide();
  SkipOnError([&] { windows().form(win::FormH).Show(); });
}

void frmInterPo::cmdGotoPlotten_Click() {
  Hide();
  windows().form(win::frmPlott).Show();
}

}  // namespace kv
