/*
 * Builds the interpolation window, lays it out, connects its buttons and menus to their handlers,
 * and keeps its place on the screen in a file. The constructor creates the controls and sets the
 * handlers; Form_Load then gives captions, colours and first positions, and Form_Resize fits the
 * widths again whenever the size changes. Both layout passes share LayOutFrame2 for the name
 * frame. pMethod and pDegree hold the chosen method, from which FocusMethodButton finds the button
 * again. The place is read on activation and written on going back, ending or unloading.
 */
#include "interpolation/interpolation_window.h"

#include <algorithm>
#include <cmath>

#include "common/folder_hold.h"
#include "common/folder_state.h"
#include "common/heading_lines.h"
#include "common/documents.h"
#include "common/help_pages.h"
#include "common/layout_state.h"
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

// Label3 gets this colour too, so that it blends into the window.
constexpr Color kBackground = RGB(220, 230, 200);
constexpr Color kFrameBack = RGB(220, 200, 200);

// The rows of five buttons, from the left.
std::vector<CommandButton*> MethodButtons(frmInterPo& w) {
  // This is the order on the screen, used for placing in LoadLayout and Form_Resize. It differs
  // from the order of the caption table, which LoadLayout follows with its own array.
  return {&w.cmdDirekt, &w.cmdNewton, &w.cmdLagrange, &w.cmdQuadrat, &w.cmdCubicS2};
}
std::vector<CommandButton*> ApproximationButtons(frmInterPo& w) {
  return {&w.cmdGrad1, &w.cmdGrad2, &w.cmdGrad3, &w.cmdGrad4, &w.cmdGrad5};
}

}  // namespace

// Creates the controls under their names, nests them in their frames and sets the handlers. Texts,
// sizes and positions wait for Form_Load.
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
      rText1(add<TextBox>("rText1")),
      Label3(add<Label>("Label3")),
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
  for (CommandButton* b : {&cmdNewton, &cmdLagrange, &cmdDirekt, &cmdQuadrat, &cmdCubicS2}) b->setContainer(&Frame1);
  for (CommandButton* b : {&cmdGrad1, &cmdGrad2, &cmdGrad3, &cmdGrad4, &cmdGrad5}) b->setContainer(&Frame3);
  // The list type is spelled out because labels, text boxes and buttons have no common pointer
  // type that the compiler could deduce from the braces.
  for (Control* c : std::initializer_list<Control*>{&LFrame2Cap, &Label1, &Text1, &Label2, &Text2, &cmdRun, &cmdAbbr})
    c->setContainer(&Frame2);
  // The Save items show once a spline method has been saved from; until
  // then Save writes the output at once.
  mnuSavePolynom.setVisible(false);
  mnuSaveWertepaar.setVisible(false);
  mnuSavePolynom.setShortcut('P');
  mnuSaveWertepaar.setShortcut('S');

  // The numbers are method codes that FocusMethodButton maps back to buttons, so a code changed
  // here must change there as well.
  cmdNewton.Click = [this] { MethodButton(1); };
  cmdLagrange.Click = [this] { MethodButton(2); };
  cmdDirekt.Click = [this] { MethodButton(3); };
  cmdCubicS2.Click = [this] { MethodButton(4); };
  cmdQuadrat.Click = [this] { MethodButton(41); };
  cmdGrad1.Click = [this] { Approxi_xDegree(1, 1); };
  cmdGrad2.Click = [this] { Approxi_xDegree(2, 2); };
  cmdGrad3.Click = [this] { Approxi_xDegree(3, 3); };
  cmdGrad4.Click = [this] { cmdGrad4_Click(); };
  // FocusMethodButton gives this button every degree from 4 up, while -1 stands for cmdGrad5.
  cmdGrad5.Click = [this] { Approxi_xDegree(-1, 5); };
  cmdRun.Click = [this] { cmdRun_Click(); };
  // The name field, while a method shows it.
  setFocusHome({"Text1"});
  // Typing marks the field bold; Return takes the name and moves on to the
  // button that starts with it.
  Text1.Change = [this] { pFunName = Text1.Text(); };
  // Both names follow their fields on every change, so they are current even if Return is never
  // pressed.
  Text2.Change = [this] { pSubEqName = Text2.Text(); };
  Text1.KeyPress = [this](Integer& keyAscii) { NameFieldKey(Text1, 8, pFunName, cmdNewton, keyAscii); };
  Text2.KeyPress = [this](Integer& keyAscii) { NameFieldKey(Text2, 10, pSubEqName, cmdLagrange, keyAscii); };
  cmdAbbr.Click = [this] { cmdAbbr_Click(); };
  cmdGotoPlotten.Click = [this] { cmdGotoPlotten_Click(); };
  mnuSave.Click = [this] { mnuSave_Click(); };
  mnuSavePolynom.Click = [this] { mnuSavePolynom_Click(); };
  mnuSaveWertepaar.Click = [this] { mnuSaveWertepaar_Click(); };
  mnuInfo.Click = [this] { mnuInfo_Click(); };
  mnuAboutKVL.Click = [this] { mnuAboutKVL_Click(); };
  mnuBack.Click = [this] { mnuBack_Click(); };
  mnuEnd.Click = [this] { mnuEnd_Click(); };
}

// Runs for every key typed in a name field. The key code comes in by value, so the key itself
// passes on unchanged; only Return stores the name and moves the focus.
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
  // An exception during the layout ends in a message, and the window keeps whatever was set up to
  // that point.
  try {
    LoadLayout();
  } catch (const std::exception&) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + std::string(kLfCrBreak) + "(ErrInterpo026)");
  }
}

// Sets the window to its starting state. The order matters: the window is sized before the frames,
// the frames before their buttons, and the labels get their font and caption before anything is
// placed by their size.
void frmInterPo::LoadLayout() {
  const LayoutState& layout = program_.layout();
  const IScreen& screen = *services().screen;
  if (Form* main = windows().loadedForm(win::FormH)) setIcon(main->Icon());
  SetHeadingLines(program_);
  // Comes before the first text lookup, as all captions and tips below are taken from the tables.
  program_.FillTextTables();
  auto cap = [&](int k) { return program_.txt(Tbl::gTxtInterPoCap, k); };
  auto tip = [&](int k) { return program_.txt(Tbl::gTxtInterPoTip, k); };

  LabelAnzeige.setCaption(program_.txt(Tbl::gTxtCap, 12));
  LabelAnzeige.setVisible(false);
  LabelAnzeige.setAutoSize(true);
  setCaption(program_.txt(Tbl::gTxtModuleName, 16));
  setBackColor(kBackground);
  Frame1.setForeColor(RGB(0, 0, 255));
  Frame3.setForeColor(RGB(0, 0, 255));
  Frame2.setCaption("");
  LFrame2Cap.setFontBold(true);
  LFrame2Cap.setFontSize(8);
  LFrame2Cap.setAutoSize(true);
  LFrame2Cap.setCaption(cap(16));
  ListIntervallEq.setVisible(false);
  ListIntervallEq.setBackColor(RGB(255, 255, 255));
  // With method 0 FocusMethodButton picks no button. The degree -1 has a meaning there only
  // together with method 5.
  pMethod = 0;
  pDegree = -1;
  for (Control* c : std::initializer_list<Control*>{&Frame2, &Text1, &Text2, &Label1, &Label2}) c->setVisible(false);
  for (TextBox* t : {&Text1, &Text2}) {
    t->setFontBold(true);
    t->setFontSize(8);
    t->setAlignment(vbCenter);
  }
  for (Label* l : {&Label1, &Label2}) {
    l->setFontBold(false);
    l->setFontSize(8);
    l->setAutoSize(true);
  }

  Move(100, 10, 0.98f * screen.Width(), layout.gBaseHeight);
  for (Frame* f : {&Frame1, &Frame3}) {
    f->setFontBold(true);
    f->setFontSize(8);
    f->setBackColor(kFrameBack);
  }
  Frame1.Move(200, 300, Width() - 400, 1200);
  Frame3.Move(Frame1.Left(), Frame1.Top() + Frame1.Height() + 50, Frame1.Width(), Frame1.Height());
  // The buttons start 200 in and have four gaps of 50, so 600 leaves 200 free at the right. A
  // frame of 10600 gives buttons of 2000, the last ending at 200 + 5 * 2000 + 4 * 50 = 10400.
  const Single buttonWidth = static_cast<Single>(VbRound((Frame1.Width() - 600) / 5));
  const Single buttonHeight = static_cast<Single>(VbRound(0.6 * Frame1.Height()));
  for (const auto& row : {MethodButtons(*this), ApproximationButtons(*this)}) {
    Single left = 200;
    for (CommandButton* b : row) {
      b->Move(left, 330, buttonWidth, buttonHeight);
      left += buttonWidth + 50;
    }
  }
  const Single belowFrame3 = Frame3.Top() + Frame3.Height();
  // Shares its top left corner with cmdGotoPlotten below, so it starts hidden.
  rText1.Move(Frame1.Left(), belowFrame3 + 100, Frame1.Width(), 850);
  rText1.setVisible(false);
  Label3.setVisible(false);
  Label3.Move(rText1.Left(), rText1.Top() + rText1.Height() + 50);
  Label3.setBackColor(kBackground);
  Label3.setFontSize(8);
  cmdGotoPlotten.Move(Frame3.Left(), belowFrame3 + 100, Frame3.Width(), 400);
  Frame2.Move(cmdGotoPlotten.Left(), cmdGotoPlotten.Top() + cmdGotoPlotten.Height() + 300, Frame1.Width() / 2, 3500);

  Frame1.setCaption(cap(1));
  Frame1.setToolTipText(tip(1));
  Frame3.setCaption(cap(2));
  Frame3.setToolTipText(tip(2));
  CommandButton* buttons[] = {&cmdNewton, &cmdLagrange, &cmdDirekt, &cmdQuadrat, &cmdCubicS2,
                              &cmdGrad1,  &cmdGrad2,    &cmdGrad3,  &cmdGrad4,   &cmdGrad5};
  // The array order is tied to the text tables: entry i takes caption and tip 3 + i, so cmdNewton
  // has 3 and cmdGrad5 has 12. Reordering the array would swap the texts.
  for (int i = 0; i < 10; ++i) {
    buttons[i]->setCaption(cap(3 + i));
    buttons[i]->setToolTipText(tip(3 + i));
  }
  cmdGotoPlotten.setCaption(program_.txt(Tbl::gTxtCap, 29));
  cmdGotoPlotten.setToolTipText(tip(16));
  Text1.setToolTipText(tip(13));
  Text2.setToolTipText(tip(14));
  cmdRun.setCaption(program_.txt(Tbl::gTxtCap, 1));
  cmdRun.setToolTipText(tip(15));
  cmdAbbr.setCaption(program_.txt(Tbl::gTxtCap, 30));
  LayOutFrame2();
  mnuSave.setCaption(program_.txt(Tbl::gTxtInterPoMenu, 3));
  mnuSavePolynom.setCaption(program_.txt(Tbl::gTxtInterPoMenu, 2));
  mnuSaveWertepaar.setCaption(program_.txt(Tbl::gTxtInterPoMenu, 1));
  mnuHelp.setCaption(program_.txt(Tbl::gTxtMenu, 58));
  mnuInfo.setCaption(program_.txt(Tbl::gTxtMenu, 58));
  mnuAboutKVL.setCaption(program_.txt(Tbl::gTxtMenu, 63));
  mnuBack.setCaption(program_.txt(Tbl::gTxtMenu, 2));
  mnuEnd.setCaption(program_.txt(Tbl::gTxtMenu, 1));

  // A quarter of the free height goes above the window: 12000 of screen and 8000 of window give a
  // top of 1000. A window larger than the screen keeps the position from Move.
  if (screen.Height() > Height()) setTop((screen.Height() - Height()) * 0.25f);
  if (screen.Width() > Width()) setLeft((screen.Width() - Width()) / 2);
  // The method buttons first, in the order of the first row but Direct first.
  int tab = 0;
  for (Control* c : std::initializer_list<Control*>{&cmdDirekt, &cmdNewton, &cmdLagrange, &cmdQuadrat, &cmdCubicS2,
                                                    &cmdGrad1, &cmdGrad2, &cmdGrad3, &cmdGrad4, &cmdGrad5,
                                                    &cmdGotoPlotten, &Text1, &Text2, &cmdRun, &cmdAbbr,
                                                    &ListIntervallEq})
    c->setTabIndex(tab++);
}

// Stacks the name frame's controls, each placed from the edge of the one above, so the calls must
// stay in this order. It relies on Frame1 having its new width and on the labels having sized
// themselves to their captions.
void frmInterPo::LayOutFrame2() {
  // At load the frame is half as wide as the methods' frame; it follows
  // that frame on a resize, so that nothing in it lies beyond the window.
  Frame2.setWidth(Frame1.Width() / 2);
  LFrame2Cap.Move(LFrame2Cap.Width() / 10, 200);
  Label1.Move(LFrame2Cap.Left(), LFrame2Cap.Top() + LFrame2Cap.Height() + 350);
  Text1.Move(LFrame2Cap.Left(), Label1.Top() + Label1.Height() + 50, 0.8f * Frame2.Width(), 360);
  Label2.Move(Label1.Left(), Text1.Top() + Text1.Height() + 150);
  Text2.Move(Text1.Left(), Label2.Top() + Label2.Height() + 50, Text1.Width(), 360);
  cmdRun.Move(Text2.Left(), Text2.Top() + Text2.Height() + 400, 0.7f * Text1.Width() - 300, 600);
  // The two widths add up to the text field's width, so with the gap of 350 this button ends 350
  // beyond the field. For a field of 4000, cmdRun is 2500 wide, and this one starts 2850 in, is
  // 1500 wide and ends at 4350. SmallestWidth counts on that 350.
  cmdAbbr.Move(cmdRun.Left() + cmdRun.Width() + 350, cmdRun.Top(), Text2.Width() - cmdRun.Width(), 600);
}

// Finds the width at which the widest caption still fits all ten buttons and the hint still fits
// the name frame. It never returns less than 9000, which is also the answer when no text metrics
// exist.
Single frmInterPo::SmallestWidth() {
  Single smallest = 9000;
  const ITextMetrics* metrics = services().textMetrics.get();
  if (!metrics) return smallest;
  const Single pixel = services().screen->TwipsPerPixelX();
  // Five buttons with 50 twips around each, 300 in all, in a frame 400
  // narrower than the window; a caption keeps clear of its button's edge.
  Single widest = 0;
  for (const auto& row : {MethodButtons(*this), ApproximationButtons(*this)})
    for (const CommandButton* b : row) widest = std::max(widest, metrics->TextWidth(b->Caption(), b->Font()));
  // A widest caption of 2000 at 15 twips per pixel needs 5 * (2000 + 120) + 700 = 11300.
  smallest = std::max(smallest, 5 * (widest + 8 * pixel) + 300 + 400);
  // The name frame, half of the methods' frame, holds the hint a tenth of
  // its width in, and Cancel 350 twips beyond the name fields' right edge.
  const Single hint = metrics->TextWidth(LFrame2Cap.Caption(), LFrame2Cap.Font());
  // Doubled because the name frame is half of Frame1, plus the 400 by which Frame1 is narrower
  // than the window. A hint of 4000 needs 2 * (4400 + 450) + 400 = 10100.
  smallest = std::max(smallest, 2 * (1.1f * hint + 350 + 100) + 400);
  return std::ceil(smallest);
}

// The flag starts false, so a failed read of the stored place counts as having no usable one.
// activationPlace_ decides whether the place has to be set on this activation.
void frmInterPo::Form_Activate() {
  bool usable = false;
  SkipOnError([&] { usable = DeckRecordUsable(ReadDeckRecord(DeckPath(), *this), *services().screen); });
  if (activationPlace_.Take(*this, DeckPath(), usable)) DeckOptionInterPo();
}

// Enforces the smallest size, then spreads the controls over the new width. A minimized window is
// left alone, since forcing a minimum size on it would make no sense.
void frmInterPo::Form_Resize() {
  if (WindowState() == vbMinimized) return;
  SkipOnError([&] {
    if (Width() < SmallestWidth()) setWidth(SmallestWidth());
    if (Height() < 4500) setHeight(4500);
    if (ScaleWidth() == 0 || ScaleHeight() == 0) return;
    cmdGotoPlotten.Move(Frame3.Left(), Frame3.Top() + Frame3.Height() + 50);
    const Single below = cmdGotoPlotten.Top() + cmdGotoPlotten.Height();
    // The tests keep a small window from giving the list a zero or negative size. Width and height
    // are each skipped on their own, leaving the former value.
    if (ScaleWidth() - 300 > 0) ListIntervallEq.setWidth(ScaleWidth() - 300);
    if (ScaleHeight() - below - 300 > 0) ListIntervallEq.setHeight(ScaleHeight() - below - 300);
    ListIntervallEq.setTop(below + 100);
    // With the width set above, this leaves 150 on either side.
    if (ScaleWidth() - ListIntervallEq.Width() > 0) ListIntervallEq.setLeft((ScaleWidth() - ListIntervallEq.Width()) / 2);
    Frame1.setWidth(Width() - 2 * Frame1.Left());
    Frame3.setWidth(Frame1.Width());
    cmdGotoPlotten.setWidth(Frame1.Width());
    // Tighter margins than at load: 50 before, between and after the buttons, six times 50 in all.
    // A frame of 10300 gives buttons of 2000, the last ending at 10250.
    const Single w = static_cast<Single>(VbRound((Frame1.Width() - 300) / 5));
    for (const auto& row : {MethodButtons(*this), ApproximationButtons(*this)}) {
      Single left = 50;
      for (CommandButton* b : row) {
        b->setLeft(left);
        b->setWidth(w);
        left += w + 50;
      }
    }
    // Has to follow the change of Frame1, whose width it halves for the name frame.
    LayOutFrame2();
  });
}

void frmInterPo::Form_QueryUnload(Integer& cancel, Integer unloadMode) {
  if (unloadMode == vbFormControlMenu) {
    // The close box goes back to the main window like Back.
    cancel = 1;
    mnuBack_Click();
    return;
  }
  // Any other kind of unload stores the place and leaves cancel as it is. The branch above needs
  // no such call, because mnuBack_Click stores the place itself.
  SkipOnError([&] { DeckHoldOnInterPo(); });
}

// The one source of the file's path, so that reading and writing use the same file.
std::string frmInterPo::DeckPath() const { return program_.folders().gDeckFolder + "\\DeckInterPo.BIN"; }

void frmInterPo::DeckHoldOnInterPo() {
  SkipOnError([&] { WriteDeckRecord(program_, DeckPath(), StoredPlaceOf(*this)); });
}

// Puts the window at its stored place if that is usable on the present screen, otherwise at a
// default size in the middle of the width.
void frmInterPo::DeckOptionInterPo() {
  SkipOnError([&] {
    const IScreen& screen = *services().screen;
    const DeckRecord r = ReadDeckRecord(DeckPath(), *this);  // a missing file reads as no place
    if (DeckRecordUsable(r, screen)) {
      ApplyDeckRecord(*this, r);
      return;
    }
    const LayoutState& layout = program_.layout();
    // The size is set first because the position below is worked out from it.
    setHeight(0.9f * layout.gBaseHeight);
    setWidth(layout.gBaseWidth);
    if (screen.Height() > Height()) setTop((screen.Height() - Height()) * 0.25f);
    if (screen.Width() > Width()) setLeft((screen.Width() - Width()) / 2);
  });
}

// Turns the stored method code back into its button and gives it the focus. Code 5 also needs the
// degree: -1 is cmdGrad5, 1 to 3 have their own buttons, and 4 or more, such as 7, go to cmdGrad4.
// Degree 0 or an unknown code leaves the focus where it is.
void frmInterPo::FocusMethodButton() {
  CommandButton* b = nullptr;
  switch (pMethod) {
    case 1: b = &cmdNewton; break;
    case 2: b = &cmdLagrange; break;
    case 3: b = &cmdDirekt; break;
    case 4: b = &cmdCubicS2; break;
    case 41: b = &cmdQuadrat; break;
    case 5:
      if (pDegree == -1) b = &cmdGrad5;
      else if (pDegree >= 1) b = pDegree == 1 ? &cmdGrad1 : pDegree == 2 ? &cmdGrad2 : pDegree == 3 ? &cmdGrad3 : &cmdGrad4;
      break;
    default: break;
  }
  if (b) SkipOnError([&] { b->SetFocus(); });
}

void frmInterPo::mnuInfo_Click() {
  HideInfoWindow(program_);
  ShowInfoPageInterPo(program_);
}

void frmInterPo::mnuAboutKVL_Click() { ShowAboutOver(*this); }

// Stores the place first, while the window still exists to be measured.
void frmInterPo::mnuEnd_Click() {
  DeckHoldOnInterPo();
  EndProgram(program_);
}

// Only hides the window, so its controls and the chosen method remain for the next time it is
// shown.
void frmInterPo::mnuBack_Click() {
  DeckHoldOnInterPo();
  Hide();
  SkipOnError([&] { windows().form(win::FormH).Show(); });
  // A block of its own, so that trouble in showing the main window does not keep smallfrm4 from
  // being hidden. The lookup may give null, and then there is nothing to hide.
  SkipOnError([&] {
    if (Form* smart = windows().loadedForm(win::smallfrm4); smart && smart->Visible()) smart->Hide();
  });
}

// Unlike mnuBack_Click, this does not write the place to the file.
void frmInterPo::cmdGotoPlotten_Click() {
  Hide();
  windows().form(win::frmPlott).Show();
}

}  // namespace kv
