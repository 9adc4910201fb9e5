// The paint window's controls, its load, activation, drag over the window
// and the ways out (Back, Info, About, End, the close box).
#include "paint/form3.h"

#include "common/folder_state.h"
#include "common/help_pages.h"
#include "common/program.h"
#include "common/program_end.h"
#include "common/skip_on_error.h"
#include "common/window_names.h"
#include "platform/model/window_system.h"

namespace kv {

namespace {

// The window design's title of the file dialogs.
constexpr const char* kDialogDesignTitle = "speichern in ...    Hinweise:nur   *.bmp ";
// The factor frame's caption, in the two parts the load joins.
constexpr const char* kFactorCaption1 = " Ein Faktor in folgenden Feld eingeben: ";
// The two parts join into one caption. TextFaktor_KeyPress multiplies the number by 50 to get the
// radius in twips, so 0.2 gives 10, the same as "Brush 1", and 50 gives 2500.
constexpr const char* kFactorCaption2 = " Sinnvoller Bereich : 0.2 bis 50 ";

// Control names by brush number. Element 0 is a filler, so that the index equals the n passed to
// mnucmdPinsel_Click.
constexpr const char* kBrushNames[21] = {
    "",
    "mnucmdPinsel1", "mnucmdPinsel2", "mnucmdPinsel3", "mnucmdPinsel4", "mnucmdPinsel5",
    "mnucmdPinsel6", "mnucmdPinsel7", "mnucmdPinsel8", "mnucmdPinsel9", "mnucmdPinsel10",
    "mnucmdPinsel11", "mnucmdPinsel12", "mnucmdPinsel13", "mnucmdPinsel14",
    // These six carry the design's spelling.
    "nmucmdPinsel15", "nmucmdPinsel16", "nmucmdPinsel17", "nmucmdPinsel18", "nmucmdPinsel19",
    "nmucmdPinsel20",
};
// Written out rather than built with Numbered, because items 1 and 2 are spelled differently from
// items 3 to 6. Element 0 is a filler here too.
constexpr const char* kMoveNames[7] = {
    "", "mnuBild1Verscieben", "mnuBild2Verscieben", "mnuBild3Verschieben",
    "mnuBild4Verschieben", "mnuBild5Verschieben", "mnuBild6Verschieben",
};

// Joins a control name around its number: "mnupBild", 3 and "aendern" give "mnupBild3aendern".
std::string Numbered(const char* prefix, int n, const char* suffix = "") {
  return prefix + std::to_string(n) + suffix;
}

}  // namespace

// Members are initialised in the order the class declares them, not in the order of this list. A
// parent menu must therefore be declared before its items, since &mnuDrucken and the like need a
// reference that is already bound. program_ is bound after all the controls, so no control's
// initialiser may use it.
Form3::Form3(Program& program, WindowSystem& windows)
    : Form(windows, kWindow.name),
      Malen(add(host::Form3::Malen)),
      FrameFaktor(add<Frame>("FrameFaktor")),
      TextFaktor(add<TextBox>("TextFaktor")),
      LabelFaktor(add<Label>("LabelFaktor")),
      P1(add<PictureBox>("P1")),
      mnuDrucken(add<Menu>("mnuDrucken")),
      mnuQuerformat(add<Menu>("mnuQuerformat", -1, &mnuDrucken)),
      mnuHochformat(add<Menu>("mnuHochformat", -1, &mnuDrucken)),
      mnuSave(add<Menu>("mnuSave")),
      mnuFarbe(add<Menu>("mnuFarbe")),
      mnuFarbeInnen(add<Menu>("mnuFarbeInnen", -1, &mnuFarbe)),
      mnuFarbeRand(add<Menu>("mnuFarbeRand", -1, &mnuFarbe)),
      mnuCMDPinselX(add<Menu>("mnuCMDPinselX")),
      mnucmdPinselFaktor(add<Menu>("mnucmdPinselFaktor", -1, &mnuCMDPinselX)),
      mnucmdRubber(add<Menu>("mnucmdRubber")),
      mnuLeeren(add<Menu>("mnuLeeren")),
      mnuUnDo(add<Menu>("mnuUnDo")),
      mnuLoad(add<Menu>("mnuLoad")),
      mnuVollBild(add<Menu>("mnuVollBild", -1, &mnuLoad)),
      mnuBildVerschieben(add<Menu>("mnuBildVerschieben")),
      mnuBildgrößeÄndern(add<Menu>("mnuBildgr\xF6\xDF" "e\xC4" "ndern")),
      mnuProportional(add<Menu>("mnuProportional", -1, &mnuBildgrößeÄndern)),
      mnuBeliebig(add<Menu>("mnuBeliebig", -1, &mnuBildgrößeÄndern)),
      mnuActionaus(add<Menu>("mnuActionaus")),
      mnuHelp(add<Menu>("mnuHelp")),
      mnuInfo(add<Menu>("mnuInfo", -1, &mnuHelp)),
      mnuAboutKVL(add<Menu>("mnuAboutKVL", -1, &mnuHelp)),
      cmdBack(add<Menu>("cmdBack")),
      mnuEnd(add<Menu>("mnuEnd")),
      program_(program) {
  // The canvas keeps the keys when the factor panel goes.
  setFocusHome({"Malen"});
  // The canvas keeps what is painted on it from the start, so that the
  // first stroke is saved and snapshotted like every later one.
  Malen.setAutoRedraw(true);
  // The canvas holds the factor frame and the measuring box.
  FrameFaktor.setContainer(&Malen);
  TextFaktor.setContainer(&FrameFaktor);
  LabelFaktor.setContainer(&FrameFaktor);
  P1.setContainer(&Malen);
  P1.setVisible(false);
  DialogForm3.DialogTitle = kDialogDesignTitle;

  // The repeated menu items, each beneath its parent in the design's order.
  for (int n = 1; n <= 20; ++n) mnucmdPinsel[n] = &add<Menu>(kBrushNames[n], -1, &mnuCMDPinselX);
  // Element 0 of each of these arrays stays null, so every loop over them has to start at 1.
  for (int n = 1; n <= 7; ++n) mnucmdRubberItem[n] = &add<Menu>(Numbered("mnucmdRubber", n), -1, &mnucmdRubber);
  for (int n = 1; n <= 6; ++n) mnuLoadBild[n] = &add<Menu>(Numbered("mnuLoadBild", n), -1, &mnuLoad);
  for (int n = 1; n <= 6; ++n) mnuBildNVerschieben[n] = &add<Menu>(kMoveNames[n], -1, &mnuBildVerschieben);
  for (int n = 1; n <= 6; ++n)
    mnupBildaendern[n] = &add<Menu>(Numbered("mnupBild", n, "aendern"), -1, &mnuProportional);
  for (int n = 1; n <= 6; ++n) mnuBildaendern[n] = &add<Menu>(Numbered("mnuBild", n, "aendern"), -1, &mnuBeliebig);

  // Captions as the load sets them, top to bottom, each parent before its items.
  auto caption = [&](Menu& m, Tbl t, int e) { menuCaptions_.push_back({&m, t, e}); };
  // Only the table and the element are noted here. Form_Load looks the texts up later, once it has
  // called FillTextTables.
  caption(mnuDrucken, Tbl::gTxtMalenMenu, 1);
  caption(mnuQuerformat, Tbl::gTxtMalenMenu, 2);
  caption(mnuHochformat, Tbl::gTxtMalenMenu, 3);
  caption(mnuSave, Tbl::gTxtMenu, 10);
  caption(mnuFarbe, Tbl::gTxtMenu, 16);
  // The item shares its parent's text, element 16; mnuHelp and mnuInfo below share element 58 in
  // the same way.
  caption(mnuFarbeInnen, Tbl::gTxtMenu, 16);
  caption(mnuFarbeRand, Tbl::gTxtMalenMenu, 4);
  caption(mnuCMDPinselX, Tbl::gTxtMalenMenu, 5);
  caption(mnucmdPinselFaktor, Tbl::gTxtMalenMenu, 6);
  // Brush 1 takes element 7 and Brush 20 element 26, right before the eraser menu's own 27. The
  // later groups follow the same pattern, so a text inserted in the table shifts every offset
  // after it.
  for (int n = 1; n <= 20; ++n) caption(*mnucmdPinsel[n], Tbl::gTxtMalenMenu, 6 + n);
  caption(mnucmdRubber, Tbl::gTxtMalenMenu, 27);
  for (int n = 1; n <= 7; ++n) caption(*mnucmdRubberItem[n], Tbl::gTxtMalenMenu, 27 + n);
  caption(mnuLeeren, Tbl::gTxtMalenMenu, 35);
  caption(mnuUnDo, Tbl::gTxtMalenMenu, 36);
  caption(mnuLoad, Tbl::gTxtMenu, 12);
  caption(mnuVollBild, Tbl::gTxtMalenMenu, 37);
  // Elements 38 to 43; the move menu continues at 44.
  for (int n = 1; n <= 6; ++n) caption(*mnuLoadBild[n], Tbl::gTxtMalenMenu, 37 + n);
  caption(mnuBildVerschieben, Tbl::gTxtMalenMenu, 44);
  for (int n = 1; n <= 6; ++n) caption(*mnuBildNVerschieben[n], Tbl::gTxtMalenMenu, 44 + n);
  caption(mnuBildgrößeÄndern, Tbl::gTxtMalenMenu, 51);
  caption(mnuProportional, Tbl::gTxtMalenMenu, 52);
  for (int n = 1; n <= 6; ++n) caption(*mnupBildaendern[n], Tbl::gTxtMalenMenu, 52 + n);
  caption(mnuBeliebig, Tbl::gTxtMalenMenu, 59);
  // The same elements 53 to 58 as the proportional items, so picture n reads alike in both
  // submenus. Only the parent's caption tells them apart.
  for (int n = 1; n <= 6; ++n) caption(*mnuBildaendern[n], Tbl::gTxtMalenMenu, 52 + n);
  caption(mnuActionaus, Tbl::gTxtMalenMenu, 60);
  caption(mnuHelp, Tbl::gTxtMenu, 58);
  caption(mnuInfo, Tbl::gTxtMenu, 58);
  caption(mnuAboutKVL, Tbl::gTxtMenu, 63);
  caption(cmdBack, Tbl::gTxtMenu, 2);
  caption(mnuEnd, Tbl::gTxtMenu, 1);

  // ---- events ----
  Malen.MouseDown = [this](Integer b, Integer s, Single x, Single y) { Malen_MouseDown(b, s, x, y); };
  Malen.MouseMove = [this](Integer b, Integer s, Single x, Single y) { Malen_MouseMove(b, s, x, y); };
  Malen.MouseUp = [this](Integer b, Integer s, Single x, Single y) { Malen_MouseUp(b, s, x, y); };
  Malen.DragOver = [this](Control& c, Single x, Single y, Integer st) { Malen_DragOver(c, x, y, st); };
  P1.DragOver = [this](Control& c, Single x, Single y, Integer st) { P1_DragOver(c, x, y, st); };
  // This handler does nothing, so a drag passing over the frame itself moves nothing, while the
  // canvas and P1 handlers reposition the source.
  FrameFaktor.DragOver = [this](Control& c, Single x, Single y, Integer st) { FrameFaktor_DragOver(c, x, y, st); };
  TextFaktor.KeyPress = [this](Integer& k) { TextFaktor_KeyPress(k); };
  LabelFaktor.Click = [this] { LabelFaktor_Click(); };

  mnuDrucken.Click = [this] { mnuDrucken_Click(); };
  mnuQuerformat.Click = [this] { mnuQuerformat_Click(); };
  mnuHochformat.Click = [this] { mnuHochformat_Click(); };
  mnuSave.Click = [this] { mnuSave_Click(); };
  mnuFarbeInnen.Click = [this] { mnuFarbeInnen_Click(); };
  mnuFarbeRand.Click = [this] { mnuFarbeRand_Click(); };
  mnucmdPinselFaktor.Click = [this] { mnucmdPinselFaktor_Click(); };
  // n is captured by value, so each item keeps its own number; a reference would dangle once the
  // loop ends.
  for (int n = 1; n <= 20; ++n) mnucmdPinsel[n]->Click = [this, n] { mnucmdPinsel_Click(n); };
  // The parent menu needs a handler of its own: opening it turns both brush colours white, while
  // the items below only set the radius.
  mnucmdRubber.Click = [this] { mnucmdRubber_Click(); };
  for (int n = 1; n <= 7; ++n) mnucmdRubberItem[n]->Click = [this, n] { mnucmdRubberItem_Click(n); };
  mnuLeeren.Click = [this] { mnuLeeren_Click(); };
  mnuUnDo.Click = [this] { mnuUnDo_Click(); };
  mnuLoad.Click = [this] { mnuLoad_Click(); };
  mnuVollBild.Click = [this] { mnuVollBild_Click(); };
  for (int n = 1; n <= 6; ++n) mnuLoadBild[n]->Click = [this, n] { mnuLoadBild_Click(n); };
  mnuBildVerschieben.Click = [this] { mnuBildVerschieben_Click(); };
  for (int n = 1; n <= 6; ++n) mnuBildNVerschieben[n]->Click = [this, n] { mnuBildNVerschieben_Click(n); };
  mnuBildgrößeÄndern.Click = [this] { mnuBildgrößeÄndern_Click(); };
  mnuProportional.Click = [this] { mnuProportional_Click(); };
  for (int n = 1; n <= 6; ++n) mnupBildaendern[n]->Click = [this, n] { mnupBildaendern_Click(n); };
  mnuBeliebig.Click = [this] { mnuBeliebig_Click(); };
  for (int n = 1; n <= 6; ++n) mnuBildaendern[n]->Click = [this, n] { mnuBildaendern_Click(n); };
  mnuActionaus.Click = [this] { mnuActionaus_Click(); };
  mnuInfo.Click = [this] { mnuInfo_Click(); };
  // The kv:: is needed because the member of the same name hides the free function inside the
  // class.
  ShowInfoPageMalen = [this] { kv::ShowInfoPageMalen(program_); };
  mnuAboutKVL.Click = [this] { mnuAboutKVL_Click(); };
  cmdBack.Click = [this] { cmdBack_Click(); };
  mnuEnd.Click = [this] { mnuEnd_Click(); };
}

// ---- files ----

std::string Form3::SnapshotPath(int k) const {
  // k = 3 gives "RodovuVe3.bmp" in gSysFolder. The folder is read on each call, so the path
  // follows a change of it. k is not checked here; the caller keeps it within 1 to 10.
  return program_.folders().gSysFolder + "/RodovuVe" + std::to_string(k) + ".bmp";
}

// Malen_MouseUp puts this path in slot 0 of pBildName and saves the canvas image there after each
// stroke.
std::string Form3::StrokeFile() const { return PaintStrokeFile(program_); }

std::string Form3::FreezeFile() const { return PaintFreezeFile(program_); }

std::string Form3::PrintFile() const { return PaintPrintFile(program_); }

// ---- load and activation ----

void Form3::Form_Load() {
  // Every step runs even when an earlier one failed.
  SkipOnError([&] { setIcon(windows().form(win::FormH).Icon()); });
  // Has to come before the first txt call below, which reads the window caption, and before the
  // menu captions at the end.
  SkipOnError([&] { program_.FillTextTables(); });
  SkipOnError([&] { setCaption(program_.txt(Tbl::gTxtModuleName, 2)); });
  pDruckflag = 0;
  SkipOnError([&] { setWidth(services().screen->Width()); });
  SkipOnError([&] { setHeight(services().screen->Height()); });
  SkipOnError([&] { Malen.setBackColor(RGB(255, 255, 255)); });
  // The canvas takes the window's size, so this must follow the two steps that set it from the
  // screen.
  SkipOnError([&] { Malen.Move(0, 0, Width(), Height()); });
  All3false();
  // While this is set, a press on the canvas takes an undo snapshot and a release saves the
  // stroke.
  gMalenflag = true;
  // The member starts at 0, which is a valid slot number, so "no picture" has to be set
  // explicitly.
  pBildNr = kNoPicture;
  gLeeren = false;

  SkipOnError([&] { FrameFaktor.setCaption(std::string(kFactorCaption1) + kFactorCaption2); });
  // Hidden until mnucmdPinselFaktor_Click shows it; Return on a valid number hides it again.
  SkipOnError([&] { FrameFaktor.setVisible(false); });
  SkipOnError([&] { FrameFaktor.setDragMode(1); });
  SkipOnError([&] { FrameFaktor.Move(2000, 500, 5500, 1000); });
  SkipOnError([&] { FrameFaktor.setBackColor(RGB(0, 0, 200)); });
  SkipOnError([&] { FrameFaktor.setForeColor(RGB(255, 255, 255)); });
  // These four settings form one step, so if one fails, those after it are skipped as well.
  SkipOnError([&] {
    TextFaktor.setTop(500);
    // Centres the box in the frame: (5500 - 2000) * 0.5 = 1750. It relies on the frame's Move
    // above having set the width.
    TextFaktor.setLeft(static_cast<Single>((FrameFaktor.Width() - 2000) * 0.5));
    TextFaktor.setWidth(2000);
    TextFaktor.setHeight(300);
  });
  SkipOnError([&] { TextFaktor.setBackColor(RGB(255, 220, 220)); });
  SkipOnError([&] { TextFaktor.setForeColor(RGB(0, 0, 255)); });
  SkipOnError([&] { TextFaktor.setFontSize(10); });
  SkipOnError([&] { LabelFaktor.setVisible(false); });

  // The radius of "Brush 10", or a factor of 5.
  gRadius = 250;
  // Fill and border start in the same blue, so discs show no separate rim.
  gForecolorPalette1 = RGB(0, 0, 255);
  gForecolorPalette2 = RGB(0, 0, 255);

  // Each caption is a step of its own, so one that fails leaves the other menus unaffected.
  for (const MenuCaption& c : menuCaptions_)
    SkipOnError([&] { c.menu->setCaption(program_.txt(c.table, c.element)); });
}

// Activation turns paint mode back on but leaves the move and resize flags as they are, so a press
// can then both take a snapshot and redraw a picture.
void Form3::Form_Activate() { gMalenflag = true; }

// Puts the dragged control's top left corner at the pointer. Unlike Malen_DragOver, it does so for
// any control, whatever its tag.
void Form3::Form_DragOver(Control& source, Single x, Single y, Integer state) {
  (void)state;
  source.setLeft(x);
  source.setTop(y);
}

// ---- ways out ----

void Form3::cmdBack_Click() {
  // The window is hidden, not unloaded, because Form_Unload would end the program.
  Hide();
  windows().form(win::FormH).Show();
}

void Form3::mnuInfo_Click() {
  HideInfoWindow(program_);
  // The function is replaceable and may be empty; calling an empty std::function would throw.
  if (ShowInfoPageMalen) ShowInfoPageMalen();
}

void Form3::mnuAboutKVL_Click() {
  Form& about = windows().form(win::frmAboutKvl);
  // The stacking order is set before the About window is made visible. This window stays visible
  // behind it, unlike in cmdBack_Click.
  about.ZOrder(vbBringToFront);
  ZOrder(vbSendToBack);
  about.setVisible(true);
}

// The result is not needed here: if the program does not end, the window simply stays open.
void Form3::mnuEnd_Click() { EndProgram(program_); }

// Closing the window ends the whole program. When EndProgram returns false, a nonzero cancel stops
// the unload and the window stays.
void Form3::Form_Unload(Integer& cancel) {
  if (!EndProgram(program_)) cancel = 1;
}

}  // namespace kv
