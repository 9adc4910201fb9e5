// Painting with the mouse: brush and eraser sizes, the factor box, colours,
// the buttons that paint, and the painting kept after each stroke.
#include "paint_fixture.h"

namespace kv::test {
namespace {

class PaintBrush : public PaintTest {
 protected:
  // The radius of the disc painted at (cx, cy), read off the canvas to the
  // right of the centre.
  int PaintedRadiusPx(Single cx, Single cy) {
    const QImage img = w->Malen.composedImage().qimage();
    const int x0 = Px(cx), y0 = Px(cy);
    int r = 0;
    while (x0 + r + 1 < img.width() && img.pixel(x0 + r + 1, y0) != qRgb(255, 255, 255)) ++r;
    return r;
  }
};

TEST_F(PaintBrush, BrushAndEraserItemsSetTheirRadius) {
  const double brush[21] = {0,   10,  30,  50,  70,  90,  120, 150, 200, 225, 250,
                            300, 350, 400, 450, 500, 600, 700, 800, 900, 1000};
  const double eraser[8] = {0, 20, 30, 60, 100, 200, 300, 600};
  for (int n = 1; n <= 20; ++n) {
    w->mnucmdPinsel[n]->userClick();
    EXPECT_EQ(w->gRadius, brush[n]) << "Brush " << n;
  }
  w->mnucmdRubber.userOpen();
  for (int n = 1; n <= 7; ++n) {
    w->mnucmdRubberItem[n]->userClick();
    EXPECT_EQ(w->gRadius, eraser[n]) << "Eraser " << n;
  }
  // The disc on the canvas has the chosen radius: 1000 twips is about 67 pixels.
  w->mnucmdPinsel[20]->userClick();
  w->gForecolorPalette1 = w->gForecolorPalette2 = static_cast<Long>(kBlue);
  Stroke(5000, 4000);
  EXPECT_NEAR(PaintedRadiusPx(5000, 4000), 1000 / kTpp, 1);
}

TEST_F(PaintBrush, ColourMenusSetFillAndBorder) {
  tp.commonDialog().ChooseColor(kRed);
  w->mnuFarbeInnen.userClick();
  Stroke(3000, 3000);
  EXPECT_EQ(Shown(3000, 3000), kRed);
  EXPECT_EQ(Shown(3000 + 250, 3000), kRed);  // the rim too
  tp.commonDialog().ChooseColor(kBlack);
  w->mnuFarbeRand.userClick();
  EXPECT_EQ(w->gForecolorPalette1, static_cast<Long>(kRed));
  EXPECT_EQ(w->gForecolorPalette2, static_cast<Long>(kBlack));
  Stroke(6000, 3000);
  EXPECT_EQ(Shown(6000, 3000), kRed);
  EXPECT_EQ(Shown(6000 + 250, 3000), kBlack);
  // A cancelled dialog stores its last confirmed colour again.
  w->gForecolorPalette2 = static_cast<Long>(kGreen);
  tp.commonDialog().Cancel();
  w->mnuFarbeRand.userClick();
  EXPECT_EQ(w->gForecolorPalette2, static_cast<Long>(kBlack));
}

TEST_F(PaintBrush, OpeningTheEraserMenuAloneMakesTheBrushPaintWhite) {
  Stroke(3000, 3000);
  w->mnucmdRubber.userOpen();
  Stroke(3000, 3000);
  EXPECT_EQ(Shown(3000, 3000), kWhite);
  EXPECT_EQ(w->gRadius, 250);
  // A brush size afterwards keeps the white.
  w->mnucmdRubberItem[7]->userClick();
  w->mnucmdPinsel[3]->userClick();
  EXPECT_EQ(w->gForecolorPalette1, static_cast<Long>(kWhite));
  EXPECT_EQ(w->gRadius, 50);
}

TEST_F(PaintBrush, OnlyOneOfLeftOrRightAlonePaintsButEveryPressKeepsASnapshot) {
  struct Case {
    Integer button;
    bool paints;
  };
  const Case cases[] = {{vbLeftButton, true},
                        {vbRightButton, false},  // the right button erases with radius 0
                        {vbLeftButton | vbRightButton, false},
                        {vbMiddleButton, false},
                        {vbLeftButton | vbMiddleButton, false}};
  int presses = 0;
  for (const Case& c : cases) {
    w->mnucmdRubber.userOpen();  // clean the canvas with a white brush
    w->mnucmdPinsel[20]->userClick();
    Stroke(5000, 4000);
    w->gForecolorPalette1 = w->gForecolorPalette2 = static_cast<Long>(kBlue);
    w->mnucmdPinsel[10]->userClick();
    Stroke(5000, 4000, c.button);
    presses += 2;
    EXPECT_EQ(Shown(5000 + 100, 4000), c.paints ? kBlue : kWhite) << c.button;
    EXPECT_EQ(SnapshotFiles().size(), static_cast<std::size_t>(presses)) << c.button;
  }
}

TEST_F(PaintBrush, FactorBoxSetsFiftyTimesItsNumber) {
  const struct {
    const char* text;
    double radius;
  } cases[] = {{"0.2", 10}, {"50", 2500}, {"100", 5000}, {"-1", -50}, {"1E1", 500}, {"", 0}};
  for (const auto& c : cases) {
    w->gRadius = 77;
    w->mnucmdPinselFaktor.userClick();
    ASSERT_TRUE(w->FrameFaktor.Visible());
    w->TextFaktor.setText("");
    w->TextFaktor.userType(c.text);
    EXPECT_TRUE(w->FrameFaktor.Visible()) << c.text;  // typing alone changes nothing
    EXPECT_EQ(w->TextFaktor.Text(), c.text);
    w->TextFaktor.userKey(vbKeyReturn, 0, vbKeyReturn);
    EXPECT_DOUBLE_EQ(w->gRadius, c.radius) << c.text;
    EXPECT_FALSE(w->FrameFaktor.Visible()) << c.text;
  }
}

// A text that is not one number ("2,5" was read as 2) is named; the brush
// keeps its size and the box stays open to correct it.
TEST_F(PaintBrush, FactorBoxRefusesATextThatIsNotOneNumber) {
  for (const char* text : {"2,5", "abc", "2..5", "+", "1E400"}) {
    w->gRadius = 77;
    w->mnucmdPinselFaktor.userClick();
    w->TextFaktor.setText(text);
    tp.messageBox().calls.clear();
    w->TextFaktor.userKey(vbKeyReturn, 0, vbKeyReturn);
    EXPECT_EQ(MessagePrompts(tp), std::vector<std::string>{"Input error!    ***   " + std::string(text) + "   ***"});
    EXPECT_EQ(w->gRadius, 77) << text;
    EXPECT_TRUE(w->FrameFaktor.Visible()) << text;
  }
}

TEST_F(PaintBrush, EachStrokeInPaintModeKeepsTheWholeCanvas) {
  Stroke(3000, 3000);
  EXPECT_EQ(w->BildName(0), w->StrokeFile());
  EXPECT_EQ(InFile(w->StrokeFile(), 3000, 3000), kBlue);
  Stroke(7000, 3000);
  EXPECT_EQ(InFile(w->StrokeFile(), 3000, 3000), kBlue);
  EXPECT_EQ(InFile(w->StrokeFile(), 7000, 3000), kBlue);
  // Out of paint mode the release keeps nothing.
  std::filesystem::remove(w->StrokeFile());
  w->mnuLoad.userOpen();
  Stroke(5000, 5000);
  EXPECT_FALSE(FileExists(w->StrokeFile()));
  EXPECT_EQ(SnapshotFiles().size(), 2u);
}

TEST_F(PaintBrush, InMoveModeStrokesGoToTheOverlayAndTheNextPressRemovesThem) {
  LoadPictureInto(1, Picture("p.bmp", 40, 20, kRed));
  w->mnuBildVerschieben.userOpen();
  w->mnuBildNVerschieben[1]->userClick();
  Press(vbLeftButton, 2000, 5000);
  Drag(vbLeftButton, 8000, 6000);  // radius 1 after the redraw: a dot
  w->mnucmdPinsel[20]->userClick();
  Drag(vbLeftButton, 9000, 3000);
  Release(vbLeftButton, 9000, 3000);
  EXPECT_EQ(Shown(9000, 3000), kBlue);
  EXPECT_EQ(Kept(9000, 3000), kWhite);
  EXPECT_TRUE(SnapshotFiles().empty());
  Press(vbLeftButton, 2000, 5000);
  EXPECT_EQ(Shown(9000, 3000), kWhite);
  EXPECT_EQ(Shown(3000, 5500), kRed);
}

// A screen of 2560 pixels gives a canvas wider than 32767 twips.
TEST(PaintBrushWide, APressBeyondSixteenBitsStillPlacesThePicture) {
  PaintWindow p(2560 * kTpp, 600 * kTpp);
  p.LoadPictureInto(1, p.Picture("p.bmp", 40, 20, kRed));
  p.w->mnuBildVerschieben.userOpen();
  p.w->mnuBildNVerschieben[1]->userClick();
  p.Press(vbLeftButton, 34500, 3000);
  EXPECT_EQ(p.w->KlickX(), 34500);
  EXPECT_EQ(p.w->BildRect(1).left, 34500);
  EXPECT_EQ(p.Shown(35000, 3200), kRed);
}

}  // namespace
}  // namespace kv::test
