// Picture slots: default places, moving and resizing by presses, the full
// picture, aspect factors, and pictures whose file is missing.
#include "paint_fixture.h"

namespace kv::test {
namespace {

class PaintLayers : public PaintTest {};

TEST_F(PaintLayers, NewPicturesGoOnTheDefaultGridInTheOverlay) {
  const Color colours[7] = {0, kRed, kGreen, kBlue, kYellow, kBlack, RGB(255, 0, 255)};
  for (int n = 1; n <= 6; ++n) LoadPictureInto(n, Picture("p" + std::to_string(n) + ".bmp", 40, 20, colours[n]));
  // A quarter of the canvas height is 2000: columns 100 twips apart, rows too.
  const Single lefts[3] = {2000, 4100, 6200}, tops[2] = {1000, 3100};
  for (int n = 1; n <= 6; ++n) {
    const PictureRect expected{lefts[(n - 1) % 3], tops[(n - 1) / 3], 2000, 1000};
    EXPECT_EQ(w->BildRect(n), expected) << n;
    EXPECT_EQ(Shown(expected.left + 1000, expected.top + 500), colours[n]) << n;
    EXPECT_EQ(Kept(expected.left + 1000, expected.top + 500), kWhite) << n;  // not in the painting yet
  }
  EXPECT_EQ(w->gRadius, 1.0);
  EXPECT_FALSE(w->gMalenflag);
  EXPECT_TRUE(tp.messageBox().calls.empty());
}

TEST_F(PaintLayers, PressesMoveOrResizeTheChosenPicture) {
  enum Mode { Move, Free, Proportional };
  struct Case {
    Mode mode;
    Single x, y;
    PictureRect expected;
  };
  const Case cases[] = {
      {Move, 4995, 3990, {4995, 3990, 2000, 1000}},
      {Move, 10995, 7890, {10000, 7000, 2000, 1000}},  // held inside the right and bottom edges
      {Move, 105, 45, {105, 45, 2000, 1000}},          // no bound at the left and top
      {Free, 5010, 2505, {2000, 1000, 3010, 1505}},
      {Free, 990, 495, {2000, 1000, -1010, -505}},     // left of and above the corner
      {Proportional, 3510, 6990, {2000, 1000, 1510, 755}},  // the height follows the factor 2
  };
  for (const Case& c : cases) {
    PaintWindow fresh;
    Form3& f = *fresh.w;
    fresh.LoadPictureInto(1, fresh.Picture("p.bmp", 40, 20, kRed, kGreen));
    if (c.mode == Move) {
      f.mnuBildVerschieben.userOpen();
      f.mnuBildNVerschieben[1]->userClick();
    } else {
      f.mnuBildgrößeÄndern.userOpen();
      (c.mode == Free ? f.mnuBeliebig : f.mnuProportional).userOpen();
      (c.mode == Free ? f.mnuBildaendern : f.mnupBildaendern)[1]->userClick();
    }
    fresh.Press(vbRightButton, c.x, c.y);
    EXPECT_EQ(f.BildRect(1), c.expected) << c.x << "," << c.y;
    // The picture shows in its new rectangle, mirrored where the extent is negative.
    const PictureRect& r = c.expected;
    const Single l = std::min(r.left, r.left + r.width), t = std::min(r.top, r.top + r.height);
    const Single w2 = std::abs(r.width), h2 = std::abs(r.height);
    const bool mirrored = r.width < 0;
    EXPECT_EQ(fresh.Shown(l + w2 * 0.2f, t + h2 * 0.5f), mirrored ? kGreen : kRed) << c.x << "," << c.y;
    EXPECT_EQ(fresh.Shown(l + w2 * 0.8f, t + h2 * 0.5f), mirrored ? kRed : kGreen) << c.x << "," << c.y;
    if (c.mode == Move && c.x > 4000) {
      EXPECT_EQ(fresh.Shown(3000, 1500), kWhite);  // the old place is cleared
    }
    EXPECT_EQ(f.gRadius, 1.0);
  }
}

TEST_F(PaintLayers, AReloadedPictureKeepsItsPlaceButGetsTheDefaultSize) {
  LoadPictureInto(1, Picture("wide.bmp", 40, 20, kRed));
  w->mnuBildgrößeÄndern.userOpen();
  w->mnuBeliebig.userOpen();
  w->mnuBildaendern[1]->userClick();
  Press(vbLeftButton, 6000, 5010);
  w->mnuBildVerschieben.userOpen();
  w->mnuBildNVerschieben[1]->userClick();
  Press(vbLeftButton, 3000, 1995);
  ASSERT_EQ(w->BildRect(1), (PictureRect{3000, 1995, 4000, 4010}));
  LoadPictureInto(1, Picture("tall.bmp", 10, 40, kGreen));
  EXPECT_EQ(w->BildRect(1), (PictureRect{3000, 1995, 2000, 8000}));
  // The first drawing stays in the overlay until it is next cleared.
  EXPECT_EQ(Shown(6500, 3000), kRed);
  EXPECT_EQ(Shown(4000, 3000), kGreen);
}

TEST_F(PaintLayers, PrintAndClearRedrawsKeepTheBrushRadius) {
  LoadPictureInto(1, Picture("p.bmp", 40, 20, kRed));
  w->mnucmdPinsel[7]->userClick();
  w->mnuDrucken.userOpen();
  EXPECT_EQ(w->gRadius, 150);
  EXPECT_EQ(Kept(3000, 1500), kRed);  // printed into the painting
  EXPECT_FALSE(w->BildName(1).empty());  // and still in its slot
  tp.messageBox().Answer(vbYes);
  w->mnuLeeren.userClick();
  EXPECT_EQ(w->gRadius, 150);
  // The emptied slot draws nothing on the next move redraw.
  w->mnuBildVerschieben.userOpen();
  w->mnuBildNVerschieben[1]->userClick();
  Press(vbLeftButton, 6000, 4005);
  EXPECT_EQ(w->BildRect(1), (PictureRect{6000, 4005, 2000, 1000}));  // the rectangle outlives the clear
  EXPECT_EQ(Shown(7000, 4500), kWhite);
  EXPECT_EQ(Shown(3000, 1500), kWhite);
}

TEST_F(PaintLayers, OnlyTheMeasuredSlotKeepsAFactor) {
  LoadPictureInto(1, Picture("wide.bmp", 40, 20, kRed));
  LoadPictureInto(2, Picture("tall.bmp", 10, 40, kGreen));
  w->mnuBildgrößeÄndern.userOpen();
  w->mnuProportional.userOpen();
  w->mnupBildaendern[2]->userClick();
  EXPECT_EQ(w->BildFaktor(2), 0.25);
  for (int k : {0, 1, 3, 4, 5, 6}) EXPECT_EQ(w->BildFaktor(k), 999) << k;
}

TEST_F(PaintLayers, TheFullPictureCoversTheCanvasUntilTheOthersAreRedrawn) {
  LoadPictureInto(1, Picture("p1.bmp", 40, 20, kRed));
  LoadPictureInto(0, Picture("full.bmp", 30, 30, kGreen));
  EXPECT_EQ(w->BildNr(), 0);
  EXPECT_EQ(Shown(3000, 1500), kGreen);  // show mode draws only the loaded slot
  EXPECT_EQ(Shown(11000, 7500), kGreen);
  w->mnuBildVerschieben.userOpen();
  w->mnuBildNVerschieben[1]->userClick();
  Press(vbLeftButton, 6000, 4000);
  EXPECT_EQ(Shown(7000, 4500), kRed);
  EXPECT_EQ(Shown(3000, 1500), kGreen);
}

TEST_F(PaintLayers, AMissingPictureFileDrawsNothingAndGetsASquare) {
  const std::string gone = Picture("gone.bmp", 40, 20, kRed);
  LoadPictureInto(1, gone);
  std::filesystem::remove(gone);
  w->mnuBildVerschieben.userOpen();
  w->mnuBildNVerschieben[1]->userClick();
  Press(vbLeftButton, 4995, 3990);
  EXPECT_EQ(w->BildRect(1), (PictureRect{4995, 3990, 2000, 1000}));
  EXPECT_EQ(Shown(6000, 4500), kWhite);
  // A file that never was a picture: the square default, nothing drawn.
  const std::string text = pics() + "/note.txt";
  Touch(text);
  LoadPictureInto(2, text);
  EXPECT_EQ(w->BildRect(2), (PictureRect{4100, 1000, 2000, 2000}));
  EXPECT_EQ(Shown(5000, 2000), kWhite);
  EXPECT_TRUE(tp.messageBox().calls.empty());
}

}  // namespace
}  // namespace kv::test
