/*
 * Builds the window that holds the plot canvas, wires its menus to their handlers, and lays out,
 * clears, prints and saves the picture. The canvas's Resize event runs the layout, which also
 * clears the picture. A nonzero multi-plot flag in the shared plot state switches that layout off,
 * so clearing resets the flag first. Printing and saving both take the canvas image, printing by
 * way of a bitmap file. The print and save menu commands run their risky steps inside SkipOnError
 * and use its result to show a message or end quietly.
 */
#include "plot/graph_window.h"

#include "common/bitmap_names.h"
#include "common/folder_hold.h"
#include "common/folder_state.h"
#include "common/line_text.h"
#include "common/program.h"
#include "common/skip_on_error.h"
#include "common/window_names.h"
#include "common/window_positions.h"
#include "platform/model/window_system.h"
#include "plot/frm_plott.h"
#include "plot/plot_state.h"

namespace kv {

namespace {

constexpr Color kWhite = RGB(255, 255, 255);
// The remaining 5 % is split evenly, which leaves a margin of 2.5 % of the client area on each
// side.
constexpr double kCanvasShare = 0.95;
// The orientation values go to the printer's setOrientation unchanged, so they must stay the
// numbers it expects.
constexpr int kPortrait = 1;
constexpr int kLandscape = 2;
constexpr long kFlagOverwritePrompt = 2;
constexpr int kPictureFilterIndex = 2;

}  // namespace

// Members are initialised in the order the header declares them, not in the order written here. A
// parent menu must therefore be declared before the items that take its address.
FormP1::FormP1(Program& program, WindowSystem& windows)
    : Form(windows, kGraphWindow),
      P1(add<PictureBox>("P1")),
      Frame1(add<Frame>("Frame1")),
      LabelFrame1(add<Label>("LabelFrame1")),
      Command1(add<CommandButton>("Command1")),
      mnuDrucken(add<Menu>("mnuDrucken")),
      mnuHochformat(add<Menu>("mnuHochformat", -1, &mnuDrucken)),
      mnuQuerformat(add<Menu>("mnuQuerformat", -1, &mnuDrucken)),
      mnuGraphSpeichern(add<Menu>("mnuGraphSpeichern")),
      mnuMultiPlot(add<Menu>("mnuMultiPlot")),
      mnuMultiPlotEin(add<Menu>("mnuMultiPlotEin", -1, &mnuMultiPlot)),
      mnuMultiPlotAus(add<Menu>("mnuMultiPlotAus", -1, &mnuMultiPlot)),
      mnuKoorKreuz(add<Menu>("mnuKoorKreuz")),
      mnuFabeKoordinatenKreuz(add<Menu>("mnuFabeKoordinatenKreuz", -1, &mnuKoorKreuz)),
      mnuLinieDickeKoordinatenKreuz(add<Menu>("mnuLinieDickeKoordinatenKreuz", -1, &mnuKoorKreuz)),
      mnuBeschriftung(add<Menu>("mnuBeschriftung")),
      mnuTextRahmenbP(add<Menu>("mnuTextRahmenbP")),
      mnuTextRahmenbm(add<Menu>("mnuTextRahmenbm")),
      mnuTextRahmenHP(add<Menu>("mnuTextRahmenHP")),
      mnuTextRahmenmHM(add<Menu>("mnuTextRahmenmHM")),
      mnuUnvisible(add<Menu>("mnuUnvisible")),
      mnuFrame(add<Menu>("mnuFrame", -1, &mnuUnvisible)),
      mnuBildloeschen(add<Menu>("mnuBildloeschen")),
      program_(program) {
  setBorderStyle(2);
  // The graph keeps the keys when the legend panel or a legend box goes.
  setFocusHome({"P1"});
  Frame1.setContainer(&P1);
  BuildLegendPanel();
  for (int n = 1; n <= 6; ++n) {
    mnuDicke[n] = &add<Menu>("mnuDicke" + std::to_string(n), -1, &mnuLinieDickeKoordinatenKreuz);
    mnuDicke[n]->setCaption("Dicke " + std::to_string(n));
    // n is captured by value because the loop variable no longer exists when the item is clicked.
    mnuDicke[n]->Click = [this, n] { program_.part<PlotState>().gAxisWidth = static_cast<Integer>(n); };
  }
  for (int n = 1; n <= 5; ++n) {
    mnucancelBeschriftung[n] = &add<Menu>("mnucancelBeschriftung" + std::to_string(n), -1, &mnuUnvisible);
    mnucancelBeschriftung[n]->setCaption("Beschriftung" + std::to_string(n));
    // The box is looked up at the click, not here. TextLB starts out as null pointers and the
    // entry is used unchecked, so it must be filled before the item can be clicked.
    mnucancelBeschriftung[n]->Click = [this, n] { TextLB[n]->setVisible(false); };
  }
  mnuDrucken.setCaption("Drucken");
  mnuHochformat.setCaption("Hochformat");
  mnuQuerformat.setCaption("Querformat");
  mnuGraphSpeichern.setCaption("Graph Speichern(.bmp)");
  mnuMultiPlot.setCaption("MultiPlot");
  mnuMultiPlotEin.setCaption("Multiplot: Ein");
  mnuMultiPlotAus.setCaption("Multiplot: Aus");
  mnuKoorKreuz.setCaption("Koor. Kreuz");
  mnuFabeKoordinatenKreuz.setCaption("Farbe(KoordinatenKreuz)");
  mnuLinieDickeKoordinatenKreuz.setCaption("LinieDicke(KoordinatenKreuz)");
  mnuUnvisible.setCaption("InHintergrund");
  mnuFrame.setCaption("Anzeigetabelle");

  mnuHochformat.Click = [this] { PrintGraph(kPortrait); };
  mnuQuerformat.Click = [this] { PrintGraph(kLandscape); };
  mnuGraphSpeichern.Click = [this] { mnuGraphSpeichern_Click(); };
  // Any nonzero value counts as on: P1_Resize and FitCanvasToWindow then return at once, so curves
  // already drawn are not cleared by a layout.
  mnuMultiPlotEin.Click = [this] { program_.part<PlotState>().gMultiPlotflag = -1; };
  mnuMultiPlotAus.Click = [this] { program_.part<PlotState>().gMultiPlotflag = 0; };
  mnuFabeKoordinatenKreuz.Click = [this] { KoorFarbe(); };
  mnuFrame.Click = [this] { Frame1.setVisible(false); };
  mnuBildloeschen.Click = [this] { ClearGraph(true); };
  P1.Resize = [this] { P1_Resize(); };
  P1.DragOver = [this](Control& source, Single x, Single y, Integer) { P1_DragOver(source, x, y); };
  P1.DblClick = [this] {
    AllTextLBvisifalse();
    Frame1.setVisible(false);
  };
}

void FormP1::Form_Load() {
  // The captions below are read from these tables, so they are filled first.
  program_.FillTextTables();
  for (Menu* m : {&mnuBeschriftung, &mnuTextRahmenbP, &mnuTextRahmenbm, &mnuTextRahmenHP, &mnuTextRahmenmHM})
    m->setVisible(false);
  setCaption(program_.txt(Tbl::gTxtP1Legend, 22));
  // The icon is borrowed from another window; if that fails, loading goes on without it.
  SkipOnError([&] { setIcon(windows().form(win::FormH).Icon()); });
  program_.part<PlotState>().gMultiPlotflag = 0;
  setBackColor(kWhite);
  P1.setBackColor(kWhite);
  // What is drawn stays when the window is covered, and is what saving takes.
  P1.setAutoRedraw(true);
  P1.setBorderStyle(0);
  LayOutLegendPanel();
  const Menu* captioned[] = {&mnuBeschriftung, &mnuTextRahmenbP, &mnuTextRahmenbm,
                             &mnuTextRahmenHP, &mnuTextRahmenmHM, &mnuBildloeschen};
  // Menu i takes text i + 1, so the order of the array is tied to texts 1 to 6 of the table.
  for (int i = 0; i < 6; ++i)
    const_cast<Menu*>(captioned[i])->setCaption(program_.txt(Tbl::gTxtP1Menu, i + 1));
}

void FormP1::Form_Activate() {
  setBackColor(kWhite);
  ZOrder(vbBringToFront);
}

void FormP1::Form_QueryUnload(Integer& cancel, Integer unloadMode) {
  (void)cancel;
  (void)unloadMode;
  // A hidden window leaves the stored position as it was.
  if (Visible()) SaveFormP1Position(program_);
}

// Centres the canvas at its share of the client area: 8000 by 6000 inside gives 7600 by 5700 at
// left 200, top 150. Changing the size here can raise Resize again, and layingOut_ turns such
// nested calls away.
void FormP1::P1_Resize() {
  if (program_.part<PlotState>().gMultiPlotflag != 0 || layingOut_) return;
  layingOut_ = true;
  // An error is caught here so that layingOut_ is still reset below; left true, it would block
  // every later layout.
  SkipOnError([&] {
    const Single innerW = ScaleWidth(), innerH = ScaleHeight();
    P1.setHeight(static_cast<Single>(kCanvasShare * innerH));
    P1.setWidth(static_cast<Single>(kCanvasShare * innerW));
    P1.setTop(static_cast<Single>((innerH - kCanvasShare * innerH) / 2));
    P1.setLeft(static_cast<Single>((innerW - kCanvasShare * innerW) / 2));
    // Cleared at its new size: the picture is made once, not at every
    // passing size. Nothing is drawn on the window itself, so a window that
    // is white already needs no clearing.
    P1.Cls();
    if (surfaceBackColor() != kWhite) setBackColor(kWhite);
    P1.setBackColor(kWhite);
  });
  layingOut_ = false;
}

// The fitting itself happens in P1_Resize, reached through the canvas's Resize event and not by a
// call here.
void FormP1::FitCanvasToWindow() {
  if (program_.part<PlotState>().gMultiPlotflag != 0) return;
  // Both sides at once: one layout, one clearing.
  P1.Move(P1.Left(), P1.Top(), Width(), Height());
}

void FormP1::ClearGraph(bool fromMenu) {
  WindowSystem& ws = windows();
  if (ws.isRegistered(kPlotWindow))
    SkipOnError([&] { ws.form<frmPlott>(kPlotWindow).fRaiseEVCmdSinglePl(); });
  // Reset before the layout below, since P1_Resize returns without clearing while the flag is
  // nonzero.
  program_.part<PlotState>().gMultiPlotflag = 0;
  // The canvas stays hidden when this method ends; showing it again is left to others.
  P1.setVisible(false);
  if (fromMenu) AllTextLBvisifalse();
  // Laying the canvas out clears it; during a layout it is cleared here.
  if (layingOut_)
    P1.Cls();
  else
    P1_Resize();
}

void FormP1::EVmnuCLSCLICK() { ClearGraph(false); }

void FormP1::AllTextLBvisifalse() {
  for (int n = 1; n <= 5; ++n) TextLB[n]->setVisible(false);
}

// If the dialog raises an error, the assignment is skipped and the drawing colour stays as it was.
void FormP1::KoorFarbe() {
  SkipOnError([&] {
    services().commonDialog->ShowColor(Dialog1);
    P1.setForeColor(Dialog1.Color);
  });
}

std::string FormP1::PrintBitmapPath() const { return program_.folders().gDataFolder + "/" + kPrintBitmapName; }

// Writes the canvas to the print bitmap, loads it back and paints it on the page. A failure at any
// step skips the rest and leads to the one message at the end.
void FormP1::PrintGraph(int orientation) {
  const bool printed = SkipOnError([&] {
    TextLB[1]->setDragMode(0);
    P1.setAutoRedraw(true);
    const std::string path = PrintBitmapPath();
    SavePicture(program_, P1.Image(), path);
    IPrinter* printer = services().printer.get();
    // A missing printer is turned into an error so that it ends in the same message as a failed
    // print.
    if (!printer) throw VbError(kErrPrinter);
    printer->setOrientation(orientation);
    const Single W = printer->Width();
    const Single H = printer->Height();
    const Single m = W / 20;
    const kv::Image picture = LoadPicture(path);
    // Landscape stretches the picture over the whole area inside the margins, whatever the
    // canvas's proportions.
    if (orientation == kLandscape) {
      printer->PaintPicture(picture, m, m, W - 2 * m, H - 2 * m);
    } else {
      // Portrait fills the width and keeps the canvas's proportions. With W 10000 the margin is
      // 500 and the picture 9000 wide; a canvas of 7600 by 5700 then gives a height of 6750.
      const double height = static_cast<double>(W - 2 * m) * P1.Height() / P1.Width();
      printer->PaintPicture(picture, m, m, W - 2 * m, static_cast<Single>(height));
    }
    printer->EndDoc();
  });
  if (!printed) program_.MsgBox(program_.txt(Tbl::gTxtMsg, 3), vbOKOnly);
}

void FormP1::VexoActionformP1formatQ() { PrintGraph(kLandscape); }

void FormP1::VexoActionformP1formatH() { PrintGraph(kPortrait); }

void FormP1::VexoActionformP1() {
  const std::string& name = program_.part<PlotState>().gGraphFileName;
  P1.setAutoRedraw(true);
  SavePicture(program_, P1.Image(), name);
}

void FormP1::mnuGraphSpeichern_Click() {
  std::string chosen;
  const bool confirmed = SkipOnError([&] {
    Dialog1P1.CancelError = true;
    Dialog1P1.Flags = kFlagOverwritePrompt;
    Dialog1P1.Filter = program_.txt(Tbl::gTxtDialog, 2);
    Dialog1P1.FilterIndex = kPictureFilterIndex;
    // Cancelling may arrive as an error or as false; both leave confirmed false, and the command
    // ends without a message.
    if (!services().commonDialog->ShowSave(Dialog1P1)) throw VbError(kErrCancel);
    chosen = Dialog1P1.FileName;
  });
  if (!confirmed) return;
  // The file is written under the name returned here, which need not be the one chosen; no value
  // means that nothing is saved.
  const std::optional<std::string> confirmedTarget = ConfirmedBitmapSaveName(program_, chosen);
  if (!confirmedTarget) return;
  const std::string& target = *confirmedTarget;
  P1.setAutoRedraw(true);
  if (!SkipOnError([&] { SavePicture(program_, P1.Image(), target); }))
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + "\n\r" + MessagePath(target), vbOKOnly);
}

}  // namespace kv
