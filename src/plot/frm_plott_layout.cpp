// The plot window's geometry: the start-up places and the layout that runs
// on every change of the window's size.
#include "plot/frm_plott.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "common/program.h"
#include "common/skip_on_error.h"
#include "platform/model/window_system.h"
#include "plot/plot_state.h"

namespace kv {

namespace {

// Reference size of the start-up geometry.
constexpr double Wr = 10800;
constexpr double Hr = 7500;
// LayoutPhase1 sets a window at or below these two limits to the limit itself, so the steps after
// it can count on at least 10800 by 6500.
constexpr Single kMinWidth = 10800;
constexpr Single kMinHeight = 6500;
// Lower bound for the half share that LayoutPhase1 gives to PlottEqList. FitStoreLists later
// raises the height further if a row of text needs more.
constexpr Single kMinListHeight = 105;

// CInt rounds a half to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. std::lround would give
// 3 for the first and shift some of the start-up places.
Integer RoundHalfEven(double v) { return CInt(v); }

// The fields of the two frames are at least as high as their line of text
// with the field's frame and margins (eight pixels), so no text is cut off.
void FitFieldHeights(const Form& form, std::initializer_list<TextBox*> fields) {
  // Without text metrics the fields keep the height they have.
  const auto& metrics = form.services().textMetrics;
  if (!metrics) return;
  const float tpp = form.windows().twipsPerPixelY();
  for (TextBox* f : fields) {
    // The text height is turned into whole pixels, rounded up, before the eight pixels are added.
    // At 15 twips per pixel a text of 230 twips takes 16 pixels, so the field needs 24 pixels or
    // 360 twips.
    const Single needed = (std::ceil(metrics->TextHeight("Ag", f->Font()) / tpp) + 8) * tpp;
    // Fields only grow here; one that is already higher keeps its height.
    if (f->Height() < needed) f->setHeight(needed);
  }
}

// A caption above a field starts inset into the field's column and ends
// with it, never past the frame's edge.
void FitCaptionWidth(Label& caption, const TextBox& field) {
  // Both places must be final and belong to the same frame when this runs. A field at 50 with
  // width 1000 and a caption at 100 gives 950. If the caption starts at or past the field's right
  // edge, it keeps its old width.
  const Single width = field.Left() + field.Width() - caption.Left();
  if (width > 0) caption.setWidth(width);
}

void StyleButton(CommandButton& b, Color back, bool bold = false) {
  b.setBackColor(back);
  b.setFontBold(bold);
  b.setFontSize(8);
}

}  // namespace

// Places are built in a chain: most controls read the position or size of one placed earlier, so
// moving a line changes what the later ones see. Sizes are fractions of Wr and Hr, not of the real
// window; Form_Resize later replaces many of them with values taken from the window's actual width
// and height.
void frmPlott::StartUpGeometry() {
  const Color window = BackColor();
  // Gap, column width and button step. With Wr at 10800, Gr is 47.52 rounded to 48 and Br is
  // 1194.48 rounded to 1194.
  const double Gr = RoundHalfEven(0.0044 * Wr);
  const double Br = RoundHalfEven(0.1106 * Wr);
  // Rounded twice: first the scale width, then about a tenth of it. A scale width of 10000 gives
  // 1050.
  const double Sr = RoundHalfEven(RoundHalfEven(startScaleWidth_) * 0.15 * 0.7);
  // This pass takes bold off every listed button and gives it the window colour. Exceptions such
  // as the highlighted cmdMPoff and the bold cmdDEG therefore have to be set after it.
  for (CommandButton* b : std::initializer_list<CommandButton*>{&cmdRun, &cmdMPon, &cmdMPoff, &cmdDEG, &cmdRad,
                                                                &cmdPlottEdit1, &cmdPlottEdit2, &cmdG, &cmdG2,
                                                                &cmdLineUP, &cmdLineDown, &cmdGLloeschen, &cmdUnDo,
                                                                &cmdVzeileUP, &cmdVzeileDown, &cmdVariLoeschen,
                                                                &cmdUnDo2, &cmdSaveK, &cmdGet, &cmdCls, &cmdSkalierung,
                                                                &cmdAutoOn, &cmdAutoOff, &cmdX, &cmdPlotDataSet,
                                                                &cmdPlotUniData, &cmdPlotSplineQuad,
                                                                &cmdPlotSplineCubic})
    StyleButton(*b, window);
  // Variable frame and scaling frame.
  Frame1.setFontSize(8);
  Frame1.setFontBold(true);
  Frame1.setForeColor(RGB(0, 0, 0));
  Frame1.setBackColor(window);
  Frame1b.setBackColor(window);
  // Width 5400 - 95.04 = 5304.96 and height 1050. The input line, the coordinate label and the
  // scaling frame all take their places from this frame.
  Frame1.Move(200, 300, static_cast<Single>(0.5 * Wr - 0.0088 * Wr), static_cast<Single>(0.14 * Hr));
  Frame1.setVisible(true);
  // The scaling frame starts hidden 50 to the right of Frame1, and cmdSkalierung is shown in its
  // place.
  Frame1b.Move(Frame1.Left() + Frame1.Width() + 50, Frame1.Top(), Frame1b.Width(), Frame1b.Height());
  Frame1b.setVisible(false);
  cmdSkalierung.setTop(Frame1.Top() + 700);
  cmdSkalierung.setWidth(2500);
  // This reads the height TextLVari has on entry; the field gets its own start-up size further
  // down.
  cmdSkalierung.setHeight(TextLVari.Height() + 300);
  cmdSkalierung.setVisible(true);
  cmdSkalierung.setCaption(program_.txt(Tbl::gTxtPlotCap, 20));
  // The 200 taken off are four gaps of 50: left edge, two between the buttons, right edge. A frame
  // 6200 wide gives three buttons of 2000, the last one ending at 6150.
  cmdAutoOn.Move(50, 300, (Frame1b.Width() - 200) / 3, static_cast<Single>(0.05 * Hr));
  cmdAutoOff.Move(cmdAutoOn.Left() + cmdAutoOn.Width() + 50, cmdAutoOn.Top(), cmdAutoOn.Width(), cmdAutoOn.Height());
  cmdX.Move(cmdAutoOff.Left() + cmdAutoOff.Width() + 50, cmdAutoOff.Top(), cmdAutoOff.Width(), cmdAutoOff.Height());
  cmdX.setVisible(true);
  const Single labelWidth = (Frame1b.Width() - 400) / 4;
  LSKxmi.Move(static_cast<Single>(0.0088 * Wr - 50), static_cast<Single>(cmdAutoOn.Top() + cmdAutoOn.Height() + 0.006 * Hr - 50),
              labelWidth, static_cast<Single>(0.0177 * Wr));
  LSKxp.Move(static_cast<Single>(LSKxmi.Left() + LSKxmi.Width() + 0.0044 * Wr - 50), LSKxmi.Top(), labelWidth,
             LSKxmi.Height());
  Lskyp.Move(static_cast<Single>(LSKxp.Left() + LSKxp.Width() + 0.0044 * Wr - 50), LSKxmi.Top(), labelWidth,
             LSKxmi.Height());
  Lskymi.Move(static_cast<Single>(Lskyp.Left() + Lskyp.Width() + 0.0044 * Wr - 50), LSKxmi.Top(), labelWidth,
              LSKxmi.Height());
  // Each field stands under the label whose left edge it takes. The height comes from the labels
  // and is raised at the end of the variable definition if the text needs more.
  TextAx.Move(LSKxmi.Left(), static_cast<Single>(LSKxmi.Top() + LSKxmi.Height() + 0.006 * Hr), Lskymi.Width(),
              LSKxmi.Height());
  TextBx.Move(LSKxp.Left(), TextAx.Top(), TextAx.Width(), TextAx.Height());
  TextAy.Move(Lskyp.Left(), TextAx.Top(), TextAx.Width(), TextAx.Height());
  TextBy.Move(Lskymi.Left(), TextAx.Top(), TextAx.Width(), TextAx.Height());

  // Input line.
  Label1.Move(Frame1.Left(), Frame1.Top() + Frame1.Height() + 350, 1000, 200);
  for (Label* l : {&Label1, &Label2}) {
    l->setBackColor(window);
    l->setForeColor(RGB(14, 14, 228));
    l->setFontSize(8);
    l->setFontBold(true);
  }
  // The label goes into the 350 left free between Frame1 and Label1: it starts 50 below the frame
  // and is 200 high.
  LabelCoorSys.Move(Frame1.Left(), Frame1.Top() + Frame1.Height() + 50, LabelCoorSys.Width(), 200);
  LabelCoorSys.setBackColor(window);
  LabelCoorSys.setFontSize(8);
  LabelCoorSys.setFontBold(true);
  for (RichTextBox* r : {&rText1, &rText2}) {
    r->setFontName("Arial");
    r->setBackColor(RGB(255, 255, 255));
    r->setForeColor(RGB(0, 0, 0));
  }
  // Taking off twice Label1's left edge leaves the same margin on both sides. The right edge of
  // this line is the one that the lists and the button rows align to.
  rText1.Move(Frame1.Left(), Label1.Top() + Label1.Height() + 200, Width() - 2 * Label1.Left(),
              services().textMetrics->TextHeight(rText1.Text(), Font()) + 350);
  // The scaling frame ends 50 above the input line, so this can only be worked out once rText1 has
  // its top. With tops of 2100 and 300 the height is 1750.
  Frame1b.setHeight(rText1.Top() - Frame1.Top() - 50);

  // Run and mode buttons.
  cmdMPoff.setBackColor(kActiveModeColor);
  cmdMPoff.setFontBold(true);
  cmdRun.Move(rText1.Left() + rText1.Width() / 4, cmdRun.Top(), 1900, pButtonHeight);
  cmdMPon.Move(3400, cmdMPon.Top(), 1400, cmdRun.Height());
  cmdMPoff.Move(cmdMPon.Left() + cmdMPon.Width() + 50, cmdMPoff.Top(), cmdMPon.Width(), cmdMPon.Height());
  cmdPlottEdit1.setWidth(static_cast<Single>(1.5 * cmdRun.Width()));
  cmdPlottEdit1.setHeight(cmdRun.Height());
  cmdPlottEdit2.setWidth(cmdPlottEdit1.Width());
  cmdPlottEdit2.setHeight(cmdRun.Height());
  for (CommandButton* b : {&cmdG, &cmdLineUP, &cmdLineDown, &cmdGLloeschen}) {
    b->setWidth(1452);
    b->setHeight(cmdRun.Height());
  }
  // 0.65 of 1452 is 943.8. LayoutPhase2 later gives this button the same column width as its
  // neighbours.
  cmdUnDo.setWidth(static_cast<Single>(0.65 * cmdG.Width()));
  cmdUnDo.setHeight(cmdG.Height());
  cmdG.setCaption(program_.txt(Tbl::gTxtCap, 21));

  // Stores.
  PlottEqList.setBackColor(RGB(255, 255, 255));
  FunListVab.setBackColor(RGB(255, 255, 255));
  PlottEqList.setLeft(rText1.Left());
  PlottEqList.setWidth(rText1.Width());
  const Single baseHeight = 9000;
  // On a screen narrower than 12200 the list gets 1350, otherwise 361.5 + 1350 = 1711.5. This
  // height also stands in LayoutPhase1 when no free room is left, until FitStoreLists bounds it.
  PlottEqList.setHeight(services().screen->Width() < 12200 ? static_cast<Single>(0.15 * baseHeight)
                                                           : static_cast<Single>(0.0482 * Hr + 0.15 * baseHeight));
  LabelZustandanzeigen.setVisible(false);
  cmdDEG.setFontBold(true);

  // Angle buttons (kept hidden behind the angle menus' twins on this window).
  cmdRad.Move(cmdRad.Left(), static_cast<Single>(0.0241 * Hr / 2), static_cast<Single>(0.12 * Wr),
              static_cast<Single>(0.0181 * Hr + Label1.Height()));
  cmdDEG.Move(cmdRad.Left(), static_cast<Single>(cmdRad.Top() + cmdRad.Height() + 0.006 * Hr), cmdRad.Width(),
              cmdRad.Height());
  // Borrows the top and size of cmdRad, so it has to follow that button's Move.
  cmdPlotDataSet.Move(static_cast<Single>(cmdMPon.Left() + cmdMPon.Width() + Gr), cmdRad.Top(), cmdRad.Width(),
                      cmdRad.Height());
  // cmdRad now moves to the right end of the input line, 10 short of its edge. cmdDEG had copied
  // the earlier left edge and must be set again.
  cmdRad.setLeft(rText1.Left() + rText1.Width() - cmdRad.Width() - 10);
  cmdDEG.setLeft(cmdRad.Left());

  // Variable definition.
  Label3.setBackColor(window);
  for (Label* l : {&LAW, &LEW, &LStep, &LSKxmi, &LSKxp, &Lskyp, &Lskymi}) l->setBackColor(window);
  // Four captions of width Br with gaps of 47.52 form the first row: 95.04, then 95.04 + 1194 +
  // 47.52 = 1336.56, and so on. The fields below copy their left edges.
  Label3.Move(static_cast<Single>(0.0088 * Wr), static_cast<Single>(0.0482 * Hr), static_cast<Single>(Br),
              static_cast<Single>(0.0241 * Hr));
  LAW.Move(static_cast<Single>(Label3.Left() + Label3.Width() + 0.0044 * Wr), Label3.Top(), static_cast<Single>(Br),
           Label3.Height());
  LEW.Move(static_cast<Single>(LAW.Left() + LAW.Width() + 0.0044 * Wr), Label3.Top(), static_cast<Single>(Br),
           Label3.Height());
  LStep.Move(static_cast<Single>(LEW.Left() + LEW.Width() + 0.0044 * Wr), Label3.Top(), static_cast<Single>(Br),
             Label3.Height());
  TextLVari.Move(Label3.Left(), static_cast<Single>(Label3.Top() + Label3.Height() + 0.006 * Hr), Label3.Width(),
                 static_cast<Single>(0.0241 * Hr));
  TextAW.Move(LAW.Left(), TextLVari.Top(), static_cast<Single>(Br), TextLVari.Height());
  TextEW.Move(LEW.Left(), TextLVari.Top(), static_cast<Single>(Br), TextLVari.Height());
  TextStep.Move(LStep.Left(), TextLVari.Top(), static_cast<Single>(Br), TextLVari.Height());
  for (TextBox* t : {&TextLVari, &TextAW, &TextEW, &TextStep}) {
    t->setFontBold(true);
    t->setFontSize(10);
  }
  // Runs after the font size and bold type are set, because the needed height is measured in each
  // field's own font.
  FitFieldHeights(*this, {&TextLVari, &TextAW, &TextEW, &TextStep, &TextAx, &TextBx, &TextAy, &TextBy});

  // Constant store.
  Label2.Move(PlottEqList.Left(), PlottEqList.Top() + PlottEqList.Height() + 300, Label2.Width(), Label2.Height());
  FunListVab.setWidth(PlottEqList.Width());
  FunListVab.setHeight(static_cast<Single>(0.8 * PlottEqList.Height()));
  for (CommandButton* b : {&cmdVzeileUP, &cmdVzeileDown}) {
    b->setWidth(2 * cmdG.Width());
    b->setHeight(300);
  }
  // This chain runs from the right edge of Frame1b to the left and gives cmdGet its place. The
  // same buttons get new left edges at the end of the method, yet these values are still needed
  // until cmdGet has been moved.
  cmdUnDo2.Move(static_cast<Single>(Frame1b.Left() + Frame1b.Width() - Sr), cmdUnDo2.Top(), cmdUnDo.Width(),
                static_cast<Single>(0.0362 * Hr));
  cmdVariLoeschen.Move(static_cast<Single>(cmdUnDo2.Left() - Sr - Gr), cmdVariLoeschen.Top(), cmdG.Width(),
                       static_cast<Single>(0.0362 * Hr));
  cmdG2.setTop(cmdUnDo2.Top());
  FunListVab.setTop(PlottEqList.Top() + PlottEqList.Height() + 100);
  cmdVzeileDown.setLeft(static_cast<Single>(cmdVariLoeschen.Left() - Sr - Gr));
  cmdVzeileUP.setLeft(static_cast<Single>(cmdVzeileDown.Left() - Sr - Gr));
  // The arguments are read before the move, so the offset uses the old width of cmdGet while its
  // new width is that of cmdVzeileUP.
  cmdGet.Move(cmdVzeileUP.Left() - (cmdGet.Width() + 50), cmdVzeileUP.Top(), cmdVzeileUP.Width(), cmdVzeileUP.Height());
  cmdSaveK.Move(rText2.Left(), cmdGet.Top(), cmdGet.Width(), cmdGet.Height());

  Anzeige2.setVisible(false);
  Anzeige2.Move(Frame1.Left(), 250, 3500, Anzeige2.Height());
  Anzeige2.setForeColor(RGB(240, 250, 30));
  Anzeige2.setBackColor(RGB(255, 40, 100));
  Anzeige2.setFontBold(true);

  // Graphics frame with the colour grid.
  FrameColorLine.setVisible(false);
  FrameColorLine.setCaption("");
  FrameColorLine.Move(50, 1000, static_cast<Single>(0.4 * Wr), static_cast<Single>(0.4 * Hr));
  FrameColorLine.setBackColor(RGB(255, 255, 130));
  FrameColorLine.setDragMode(1);
  TextDW.setWidth(400);
  TextDW.setText("3");
  // The grid: cmdCol26 stands fourth in the first row, cmdCol4 last in the second.
  constexpr int kGrid[2][13] = {{1, 2, 3, 26, 5, 6, 7, 8, 9, 10, 11, 12, 13},
                                {14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 4}};
  // Buttons are 200 wide with gaps of 50; the gap before the seventh is 200 and splits the row
  // into six and seven. The left edges are 200, 450, 700, 950, 1200, 1450, then 1850 up to 3350,
  // with the rows at 300 and 600.
  for (int row = 0; row < 2; ++row) {
    Single left = 200;
    for (int i = 0; i < 13; ++i) {
      CommandButton& b = *cmdCol[kGrid[row][i]];
      if (i > 0) left += 200 + (i == 6 ? 200 : 50);
      b.Move(left, static_cast<Single>(300 + row * 300), 200, 200);
    }
  }
  // cmdCol is used from index 1 to 26. Number 4, the last in the second row, is the one marked
  // with a question mark.
  for (int n = 1; n <= 26; ++n) {
    cmdCol[n]->setBackColor(kColourButtonColours[n]);
    cmdCol[n]->setCaption(n == 4 ? "?" : " ");
  }
  // Caption, font and automatic size are set before anything reads the label's width or height,
  // since the colour button and the lines below are placed from them.
  LabelX2.setCaption(program_.txt(Tbl::gTxtPlotMenu, 22));
  LabelX2.setBackColor(FrameColorLine.BackColor());
  LabelX2.setFontSize(8);
  LabelX2.setFontBold(true);
  LabelX2.setAutoSize(true);
  LabelX2.setLeft(cmdCol[14]->Left());
  LabelX2.setTop(cmdCol[14]->Top() + cmdCol[14]->Height() + 350);
  cmdCurveCol.setCaption(" ");
  cmdCurveCol.setLeft(LabelX2.Left() + LabelX2.Width() + 50);
  // A square twice as high as the label and centred on it: a label 200 high gives a button of 400
  // by 400 that starts 100 above the label.
  cmdCurveCol.setHeight(2 * LabelX2.Height());
  cmdCurveCol.setTop(LabelX2.Top() - (cmdCurveCol.Height() - LabelX2.Height()) / 2);
  cmdCurveCol.setWidth(cmdCurveCol.Height());
  cmdCurveCol.setBackColor(program_.part<PlotState>().gCurveColor);
  // Control, gap and TextDW together fill 0.8 of the frame: 3456 of 4320, of which the control
  // gets 3456 - 400 - 50 = 3006. TextDW must already have its width of 400.
  LlinewidthforGraph.Move(cmdCol[1]->Left(), LabelX2.Top() + LabelX2.Height() + 300,
                          static_cast<Single>(0.8 * FrameColorLine.Width() - TextDW.Width() - 50), 800);
  LlinewidthforGraph.setBackColor(FrameColorLine.BackColor());
  TextDW.Move(LlinewidthforGraph.Left() + LlinewidthforGraph.Width() + 50, LlinewidthforGraph.Top(), TextDW.Width(),
              static_cast<Single>(0.0603 * Hr));
  TextDkd.setWidth(400);
  LLinewidthforAxles.setWidth(LlinewidthforGraph.Width());
  // The control and TextDkd are centred as one group: (4320 - 3006 - 400 - 50) / 2 = 432 stays
  // free on each side. The width is set beforehand because this sum reads it.
  LLinewidthforAxles.Move((FrameColorLine.Width() - LLinewidthforAxles.Width() - TextDkd.Width() - 50) / 2,
                          LlinewidthforGraph.Top(), LlinewidthforGraph.Width(), LlinewidthforGraph.Height());
  LLinewidthforAxles.setBackColor(FrameColorLine.BackColor());
  TextDkd.Move(LLinewidthforAxles.Left() + LLinewidthforAxles.Width() + 50, LlinewidthforGraph.Top(), 400,
               static_cast<Single>(0.0603 * Hr));
  // Its width is the same 0.8 of the frame, so it ends flush with TextDW above.
  Command8.Move(LlinewidthforGraph.Left(), LlinewidthforGraph.Top() + LlinewidthforGraph.Height() + 50,
                static_cast<Single>(0.8 * FrameColorLine.Width()), static_cast<Single>(0.0543 * Hr));
  StyleButton(Command8, RGB(255, 255, 0), true);
  TextDW.setBackColor(RGB(255, 255, 255));
  TextDkd.setBackColor(TextDW.BackColor());
  LabelInfoONOFF.setBackColor(window);
  LabelInfoONOFF.setForeColor(RGB(255, 0, 0));
  LabelInfoONOFF.setAutoSize(true);

  // Constant-store row.
  cmdG2.setHeight(cmdVzeileUP.Height());
  cmdG2.setWidth(static_cast<Single>(Sr));
  cmdG2.setLeft(cmdG.Left());
  cmdVzeileUP.setLeft(cmdG2.Left() + cmdG2.Width() + 50);
  cmdVzeileDown.setLeft(cmdVzeileUP.Left() + cmdVzeileUP.Width() + 50);
  cmdVariLoeschen.setLeft(cmdVzeileDown.Left() + cmdVzeileDown.Width() + 50);
  cmdUnDo2.setLeft(cmdVariLoeschen.Left() + cmdVariLoeschen.Width() + 50);
  StyleButton(cmdG2, cmdSaveK.BackColor());
  cmdG2.setCaption(program_.txt(Tbl::gTxtCap, 21));
}

// The two store lists share the room above the edit buttons: they keep the
// height the pass gave them while it fits, never less than a row; a window
// too low for a row of each grows to it, so no control covers another.
void frmPlott::FitStoreLists() {
  // This sum repeats the gaps used below: list, Label2, rText2, LabelPlottFunListVab, second list.
  // rText2 counts with the height of rText1 because it takes that height here. A changed gap must
  // be changed in both places.
  const Single between = 50 + Label2.Height() + 100 + rText1.Height() + 50 + LabelPlottFunListVab.Height() + 50;
  // A row is the text height plus 60, or 300 when there are no text metrics.
  const Single row = services().textMetrics ? services().textMetrics->TextHeight("Ag", PlottEqList.Font()) + 60 : 300;
  // The 700 kept free at the bottom hold the edit buttons, which start at 600 from the bottom
  // edge, and 100 above them.
  Single room = ScaleHeight() - 700 - PlottEqList.Top() - between;
  // With a row of 300 and room for only 400, the window grows by 200 and the room becomes 600.
  // While Form_Resize is running, inResize_ keeps this change of height from starting another
  // pass.
  if (room < 2 * row) {
    setHeight(Height() + 2 * row - room);
    room = 2 * row;
  }
  // std::clamp needs a lower bound no greater than the upper one; the step above ensures it, since
  // the room is now at least two rows. With a row of 300 and a room of 2000, a height of 1500
  // becomes 1000.
  PlottEqList.setHeight(std::clamp(PlottEqList.Height(), row, room / 2));
  FunListVab.setHeight(PlottEqList.Height());
  Label2.setTop(PlottEqList.Top() + PlottEqList.Height() + 50);
  rText2.Move(Label2.Left(), Label2.Top() + Label2.Height() + 100, rText1.Width(), rText1.Height());
  LabelPlottFunListVab.setTop(rText2.Top() + rText2.Height() + 50);
  FunListVab.setTop(LabelPlottFunListVab.Top() + LabelPlottFunListVab.Height() + 50);
  // Read after the window may have grown, so the buttons stand at the new bottom edge.
  cmdPlottEdit1.setTop(ScaleHeight() - 600);
  cmdPlottEdit2.setTop(cmdPlottEdit1.Top());
}

// The layout changes the window's own width and height, which can raise this event again; the flag
// ends such a nested call at once. The flag is cleared only on the last line, so every step in
// between has to run inside SkipOnError.
void frmPlott::Form_Resize() {
  if (inResize_) return;
  inResize_ = true;
  SkipOnError([&] { LayoutPhase1(); });
  // A failing step of the second phase starts it once more; a second failure ends the pass.
  if (!SkipOnError([&] { LayoutPhase2(); })) SkipOnError([&] { LayoutPhase2(); });
  for (const bool germanFrame : {true, false})
    if ((germanFrame ? FrameList1 : FrameList2).Visible()) SkipOnError([&] { PlaceLoadReport(germanFrame); });
  inResize_ = false;
}

// Settles what the second phase builds on: the window's least size, the first share of the list
// height, the input line's width, the top of the run row and the width of both frames.
void frmPlott::LayoutPhase1() {
  FunListVab.setVisible(true);
  if (Width() <= kMinWidth) setWidth(kMinWidth);
  if (Height() <= kMinHeight) setHeight(kMinHeight);
  // F is the height left below the input line after seven button heights and 1800 more. Half of it
  // goes to PlottEqList: 3000 gives 1500, while 150 gives 75, which is raised to 105. At zero or
  // below, the list keeps its height.
  const double F = Height() - (rText1.Top() + rText1.Height() + 7 * pButtonHeight + 500 + 1300);
  if (F > 0) {
    PlottEqList.setHeight(static_cast<Single>(F * 0.5));
    if (PlottEqList.Height() <= kMinListHeight) PlottEqList.setHeight(kMinListHeight);
  }
  // At the least width of 10800 and a left margin of 200 this gives 10300.
  rText1.setWidth(Width() - 2 * Label1.Left() - 100);
  cmdRun.setTop(rText1.Top() + rText1.Height() + 250);
  cmdCls.setTop(cmdRun.Top());
  cmdMPon.setTop(cmdRun.Top());
  cmdMPoff.setTop(cmdMPon.Top());
  // Two equal frames share the width less 650; 10800 gives 5075 each.
  Frame1.setWidth((Width() - 650) / 2);
  Frame1b.setWidth(Frame1.Width());
}

// Most places are derived from controls set just before, so the order of the lines counts. The
// values are assigned anew rather than added up, which lets Form_Resize start the phase a second
// time after a failing step.
void frmPlott::LayoutPhase2() {
  PlottEqList.setWidth(rText1.Width());
  // Seven columns with six gaps of 50 span the input line. A width of 10300 gives 10000 / 7,
  // rounded to 1429.
  const Integer Bw = CInt((rText1.Width() - 300.0) / 7);
  // Right edge of the input line, from which the rows are laid leftwards: 200 + 10300 = 10500.
  const Single R = rText1.Left() + rText1.Width();
  for (CommandButton* b : {&cmdRun, &cmdG, &cmdLineUP, &cmdLineDown, &cmdGLloeschen, &cmdUnDo, &cmdCls})
    b->setWidth(Bw);
  cmdPlottEdit1.setWidth(2600);
  cmdPlottEdit2.setWidth(cmdPlottEdit1.Width());
  cmdCls.setCaption(program_.txt(Tbl::gTxtCap, 42));
  cmdMPon.setWidth(cmdGLloeschen.Width());
  cmdMPoff.setWidth(cmdUnDo.Width());
  cmdRun.setLeft(rText1.Left());
  cmdCls.setLeft(cmdRun.Left() + cmdRun.Width() + 50);
  cmdMPoff.setLeft(R - cmdMPoff.Width());
  cmdMPon.setLeft(cmdMPoff.Left() - cmdMPon.Width() - 50);
  // The chain runs right to left. With columns of 1429 and R at 10500, the left edges are 9071,
  // 7592, 6113, 4634 and 3155.
  cmdUnDo.setLeft(R - cmdUnDo.Width());
  cmdGLloeschen.setLeft(cmdUnDo.Left() - cmdGLloeschen.Width() - 50);
  cmdLineDown.setLeft(cmdGLloeschen.Left() - cmdLineDown.Width() - 50);
  cmdLineUP.setLeft(cmdLineDown.Left() - cmdLineUP.Width() - 50);
  cmdG.setLeft(cmdLineUP.Left() - cmdG.Width() - 50);
  cmdPlottEdit2.setLeft(R - cmdPlottEdit2.Width());
  cmdPlottEdit1.setLeft(cmdPlottEdit2.Left() - (cmdPlottEdit1.Width() + 50));
  FunListVab.setHeight(PlottEqList.Height());
  FunListVab.setWidth(PlottEqList.Width());
  for (CommandButton* b : {&cmdG2, &cmdVzeileUP, &cmdVzeileDown, &cmdVariLoeschen, &cmdUnDo2, &cmdCls2})
    b->setWidth(Bw);
  cmdCls2.setCaption(program_.txt(Tbl::gTxtCap, 39));
  // The constant-store row copies the left edges of the row above, so both stand in the same
  // columns; it must come after that chain.
  cmdG2.setLeft(cmdG.Left());
  cmdVzeileUP.setLeft(cmdLineUP.Left());
  cmdVzeileDown.setLeft(cmdLineDown.Left());
  cmdVariLoeschen.setLeft(cmdGLloeschen.Left());
  cmdUnDo2.setLeft(cmdUnDo.Left());
  cmdCls2.setLeft(cmdCls.Left());
  cmdSaveK.setLeft(rText2.Left());
  cmdSaveK.setHeight(cmdG2.Height());
  cmdSaveK.setWidth(cmdG2.Width());
  for (CommandButton* b : {&cmdVzeileUP, &cmdVzeileDown, &cmdVariLoeschen, &cmdG2, &cmdCls2})
    b->setHeight(cmdUnDo2.Height());
  // The button ends 100 above the input line and spans two columns with their gap, flush with the
  // right edge.
  cmdSkalierung.setTop(rText1.Top() - 100 - cmdSkalierung.Height());
  cmdSkalierung.setWidth(2 * cmdVariLoeschen.Width() + 50);
  cmdSkalierung.setLeft(R - cmdSkalierung.Width());

  const Single W = Width();
  // A width of exactly 10000 leaves these captions as they are. Otherwise pick takes the first
  // number from the short table below 10000, or the second table and number above it.
  if (W != 10000) {
    const bool narrow = W < 10000;
    auto pick = [&](int shortElement, Tbl longTable, int longElement) {
      return narrow ? program_.txt(Tbl::gTxtCmdShort, shortElement) : program_.txt(longTable, longElement);
    };
    cmdRun.setCaption(pick(1, Tbl::gTxtCap, 1));
    cmdGLloeschen.setCaption(pick(2, Tbl::gTxtCap, 13));
    cmdLineDown.setCaption(pick(3, Tbl::gTxtCap, 9));
    cmdLineUP.setCaption(pick(4, Tbl::gTxtCap, 10));
    cmdG.setCaption(pick(6, Tbl::gTxtCap, 21));
    cmdG2.setCaption(pick(6, Tbl::gTxtCap, 21));
    cmdVariLoeschen.setCaption(pick(2, Tbl::gTxtCap, 13));
    cmdVzeileDown.setCaption(pick(3, Tbl::gTxtCap, 9));
    cmdVzeileUP.setCaption(pick(4, Tbl::gTxtCap, 10));
    // These two already got their long captions above, so only the narrow case has to replace
    // them.
    if (narrow) {
      cmdCls.setCaption(program_.txt(Tbl::gTxtCmdShort, 10));
      cmdCls2.setCaption(program_.txt(Tbl::gTxtCmdShort, 10));
    }
    cmdSaveK.setCaption(pick(12, Tbl::gTxtCap, 41));
    cmdSkalierung.setCaption(pick(9, Tbl::gTxtPlotCap, 20));
    cmdMPon.setCaption(pick(7, Tbl::gTxtPlotCap, 11));
    cmdMPoff.setCaption(pick(8, Tbl::gTxtPlotCap, 12));
  }

  Frame1b.setLeft(Frame1.Left() + Frame1.Width() + 100);
  // The 250 are five gaps of 50 around four fields: 5075 gives 1206.25 each. If nothing is left,
  // the old width stays.
  if (Frame1.Width() - 250 > 0) TextLVari.setWidth((Frame1.Width() - 250) / 4);
  for (TextBox* t : {&TextAW, &TextEW, &TextStep}) t->setWidth(TextLVari.Width());
  TextLVari.setLeft(50);
  TextAW.setLeft(TextLVari.Left() + TextLVari.Width() + 50);
  TextEW.setLeft(TextAW.Left() + TextAW.Width() + 50);
  TextStep.setLeft(TextEW.Left() + TextEW.Width() + 50);
  Label3.setLeft(TextLVari.Left() + 50);
  LAW.setLeft(TextAW.Left() + 50);
  LEW.setLeft(TextEW.Left() + 50);
  LStep.setLeft(TextStep.Left() + 50);
  // The captions start 50 inside their fields, so this has to wait until the left edges and widths
  // of both are set.
  FitCaptionWidth(Label3, TextLVari);
  FitCaptionWidth(LAW, TextAW);
  FitCaptionWidth(LEW, TextEW);
  FitCaptionWidth(LStep, TextStep);
  // Frame1b first gets the width of Frame1 and is then stretched to R where there is room. With a
  // left edge of 5375 and R at 10500, 5075 becomes 5125. The buttons and fields inside are divided
  // only after that.
  if (R - (Frame1.Left() + Frame1.Width() + 50) > 0) Frame1b.setWidth(Frame1.Width());
  // Shown, the scaling frame covers its button entirely.
  if (R - Frame1b.Left() > Frame1b.Width()) Frame1b.setWidth(R - Frame1b.Left());
  if (Frame1b.Width() - 200 > 0) cmdAutoOn.setWidth((Frame1b.Width() - 200) / 3);
  cmdAutoOff.setWidth(cmdAutoOn.Width());
  cmdX.setWidth(cmdAutoOn.Width());
  cmdAutoOn.setLeft(50);
  cmdAutoOff.setLeft(cmdAutoOn.Left() + cmdAutoOn.Width() + 50);
  cmdX.setLeft(cmdAutoOff.Left() + cmdAutoOff.Width() + 50);
  cmdAutoOff.setTop(500);
  cmdAutoOn.setTop(cmdAutoOff.Top());
  cmdX.setTop(cmdAutoOff.Top());
  if (Frame1b.Width() - 250 > 0) TextAx.setWidth((Frame1b.Width() - 250) / 4);
  for (TextBox* t : {&TextBx, &TextAy, &TextBy}) t->setWidth(TextAx.Width());
  TextAx.setLeft(cmdAutoOn.Left());
  TextBx.setLeft(TextAx.Left() + TextAx.Width() + 50);
  TextAy.setLeft(TextBx.Left() + TextBx.Width() + 50);
  TextBy.setLeft(TextAy.Left() + TextAy.Width() + 50);
  // Fields are placed upwards from the frame's bottom, with 100 free below. The captions start one
  // field height higher: in a frame of 1750 with fields of 360, the fields start at 1290 and the
  // captions at 930.
  TextAx.setTop(Frame1b.Height() - TextAx.Height() - 100);
  for (TextBox* t : {&TextBx, &TextAy, &TextBy}) t->setTop(TextAx.Top());
  if (Frame1b.Height() - (2 * TextAx.Height() + 100) > 0) LSKxmi.setTop(Frame1b.Height() - (2 * TextAx.Height() + 100));
  for (Label* l : {&LSKxp, &Lskyp, &Lskymi}) l->setTop(LSKxmi.Top());
  LSKxmi.setLeft(TextAx.Left() + 75);
  LSKxp.setLeft(TextBx.Left() + 75);
  Lskyp.setLeft(TextAy.Left() + 75);
  Lskymi.setLeft(TextBy.Left() + 75);
  FitCaptionWidth(LSKxmi, TextAx);
  FitCaptionWidth(LSKxp, TextBx);
  FitCaptionWidth(Lskyp, TextAy);
  FitCaptionWidth(Lskymi, TextBy);

  // The equation row hangs from the run row, whose top LayoutPhase1 has set; the store lists in
  // turn hang from this row.
  cmdG.setTop(cmdRun.Top() + 2 * pButtonHeight - 300);
  for (CommandButton* b : {&cmdLineUP, &cmdLineDown, &cmdGLloeschen, &cmdUnDo}) b->setTop(cmdG.Top());
  LabelPlottEqList.setVisible(true);
  LabelPlottEqList.Move(rText1.Left(), cmdG.Top() + 500, LabelPlottEqList.Width(), 300);
  LabelPlottEqList.setBackColor(BackColor());
  LabelPlottEqList.setFontBold(false);
  LabelPlottEqList.setFontSize(8);
  PlottEqList.setTop(LabelPlottEqList.Top() + LabelPlottEqList.Height() + 50);
  LabelPlottFunListVab.setVisible(true);
  // The top is left as it is because FitStoreLists sets it, but the height of 300 must be in place
  // first since that method counts it.
  LabelPlottFunListVab.Move(PlottEqList.Left(), LabelPlottFunListVab.Top(), LabelPlottFunListVab.Width(), 300);
  LabelPlottFunListVab.setBackColor(BackColor());
  LabelPlottFunListVab.setFontBold(false);
  LabelPlottFunListVab.setFontSize(8);
  FunListVab.setLeft(PlottEqList.Left());
  cmdPlottEdit1.setHeight(500);
  cmdPlottEdit2.setHeight(cmdPlottEdit1.Height());
  // Needs the final top of PlottEqList and the height of the caption above the second list. It
  // also fixes the top of Label2, which the constant-store row reads a few lines below.
  FitStoreLists();
  LabelCoorSys.Move(Label1.Left() + Label1.Width() + 150, Label1.Top(), LabelCoorSys.Width(), LabelCoorSys.Height());
  LabelCoorSys.setVisible(true);
  LabelInfoONOFF.Move(cmdCls.Left() + cmdCls.Width() + 1700, cmdRun.Top(), LabelInfoONOFF.Width(),
                      LabelInfoONOFF.Height());
  cmdUnDo2.setTop(Label2.Top());
  for (CommandButton* b : {&cmdVzeileUP, &cmdVzeileDown, &cmdVariLoeschen, &cmdG2, &cmdCls2}) b->setTop(cmdUnDo2.Top());
}

}  // namespace kv
