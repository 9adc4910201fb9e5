// Painting on the canvas: the mouse stamps filled discs of the brush radius,
// the brush and eraser menus set the radius, the factor box sets any radius,
// and the colour menus set the fill and border colours. The canvas mouse
// handlers also start the picture placement of the move and resize modes.
#include "paint/form3.h"

#include "common/skip_on_error.h"
#include "common/folder_hold.h"
#include "common/number_field_checks.h"
#include "common/program.h"

namespace kv {

namespace {

// Radii in twips of "Brush 1" to "Brush 20" and "Eraser 1" to "Eraser 7".
constexpr double kBrushRadius[21] = {0,   10,  30,  50,  70,  90,  120, 150, 200, 225, 250,
                                     300, 350, 400, 450, 500, 600, 700, 800, 900, 1000};
constexpr double kEraserRadius[8] = {0, 20, 30, 60, 100, 200, 300, 600};

constexpr Long kWhite = static_cast<Long>(RGB(255, 255, 255));

}  // namespace

void Form3::Malen_MouseDown(Integer button, Integer shift, Single x, Single y) {
  (void)button;
  (void)shift;
  // Any button in paint mode keeps the canvas for undo first.
  if (gMalenflag) SaveUndoSnapshot();
  if (gDispActionflag || gSizeChangeflag) {
    SkipOnError([&] { pKlickX = CLng(x); });
    SkipOnError([&] { pKlickY = CLng(y); });
    RedrawBilder(pBildNr);
  }
}

void Form3::Malen_MouseMove(Integer button, Integer shift, Single x, Single y) {
  (void)shift;
  SkipOnError([&] { setScaleMode(vbTwips); });
  SkipOnError([&] { Malen.setDrawWidth(1); });
  farbe = gForecolorPalette2;
  // Only the left or the right button alone paints; the mode flags do not
  // matter here.
  const Integer b = button & 7;
  if (b == vbLeftButton) {
    SkipOnError([&] { Malen.setFillStyle(vbFSSolid); });
    Malen.setFillColor(static_cast<Color>(gForecolorPalette1));
    SkipOnError([&] { Malen.Circle(x, y, CSng(gRadius), farbe); });
  } else if (b == vbRightButton) {
    SkipOnError([&] { Malen.setFillStyle(vbFSSolid); });
    Malen.setFillColor(Malen.BackColor());
    SkipOnError([&] { Malen.Circle(x, y, gRubber, static_cast<long>(ResolveColor(Malen.BackColor()))); });
  }
}

void Form3::Malen_MouseUp(Integer button, Integer shift, Single x, Single y) {
  (void)button;
  (void)shift;
  (void)x;
  (void)y;
  if (!gMalenflag) return;
  // The painting so far becomes the full picture, so that it comes back
  // under the pictures whenever they are redrawn.
  Malen.setAutoRedraw(true);
  pBildName[0] = StrokeFile();
  SkipOnError([&] { SavePicture(program_, Malen.Image(), pBildName[0]); });
}

// ---- brush and eraser ----

void Form3::mnucmdPinsel_Click(int n) { gRadius = kBrushRadius[n]; }

void Form3::mnucmdRubber_Click() {
  // Opening the menu alone turns the brush white.
  gForecolorPalette1 = kWhite;
  gForecolorPalette2 = kWhite;
}

void Form3::mnucmdRubberItem_Click(int n) { gRadius = kEraserRadius[n]; }

// ---- brush factor ----

void Form3::mnucmdPinselFaktor_Click() { FrameFaktor.setVisible(true); }

void Form3::TextFaktor_KeyPress(Integer& keyAscii) {
  if (keyAscii != vbKeyReturn) return;
  // Only one number sets the brush ("2,5" is not 2); the box stays open to
  // correct it, and the brush keeps its size.
  if (!ReadsWholeAsNumber(TextFaktor.Text())) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 2) + "   ***   " + TextFaktor.Text() + "   ***");
    return;
  }
  SkipOnError([&] { gRadius = CheckedDouble(Val(TextFaktor.Text()) * 50); });
  SkipOnError([&] { FrameFaktor.setVisible(false); });
}

void Form3::LabelFaktor_Click() { FrameFaktor.setVisible(false); }

// ---- colours ----

void Form3::mnuFarbeInnen_Click() {
  PicColorforgIndex1();
  // Fill and border alike; "Colour(border)" afterwards sets a rim of its own.
  gForecolorPalette2 = static_cast<Long>(DialogForm3.Color);
}

void Form3::mnuFarbeRand_Click() { PicColorforgIndex2(); }

// ---- dragging the factor frame ----

void Form3::Malen_DragOver(Control& source, Single x, Single y, Integer state) {
  (void)state;
  if (source.Tag() != "TagInfobox") return;
  source.setLeft(x);
  source.setTop(y);
}

void Form3::P1_DragOver(Control& source, Single x, Single y, Integer state) {
  (void)state;
  source.setLeft(x);
  source.setTop(y);
}

void Form3::FrameFaktor_DragOver(Control& source, Single x, Single y, Integer state) {
  (void)source;
  (void)x;
  (void)y;
  (void)state;
}

}  // namespace kv
