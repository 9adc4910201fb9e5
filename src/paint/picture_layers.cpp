// The picture slots of the paint window: measuring a picture's aspect
// factor, and the redraw that shows, moves, resizes, prints, freezes or
// clears the pictures by the window's action mode.
//
// Nothing here reports a failure: a picture that cannot be read draws
// nothing and the other pictures still appear.
#include "paint/form3.h"

#include "common/skip_on_error.h"

namespace kv {

namespace {

// Marks a factor that was not measured in the last call.
constexpr double kNotMeasured = 999;

}  // namespace

void Form3::All3false() {
  gDispActionflag = false;
  gSizeChangeflag = false;
  gMalenflag = false;
}

void Form3::Bildfaktoren(Integer slot) {
  pBildFaktor.fill(kNotMeasured);
  if (slot < 0 || slot > 6) return;
  double w = 0, h = 0;
  // A missing or unreadable file measures 0 by 0 and so gets the factor 1.
  SkipOnError([&] {
    const auto [width, height] = pictures_.Size(slot, pBildName[slot]);
    w = width;
    h = height;
  });
  if (w == 0) w = 1;
  if (h == 0) h = 1;
  pBildFaktor[slot] = w / h;
}

void Form3::DrawPicture(int slot, Single left, Single top, Single width, Single height) {
  // A picture is read and scaled again only when its file, size or place changed.
  SkipOnError([&] { pictures_.Draw(slot, Malen, pBildName[slot], left, top, width, height); });
}

void Form3::DrawAllPictures(Single canvasWidth, Single canvasHeight) {
  if (!pBildName[0].empty()) DrawPicture(0, 0, 0, canvasWidth, canvasHeight);
  for (int k = 1; k <= 6; ++k) {
    if (pBildName[k].empty()) continue;
    const PictureRect& r = pBildRect[k];
    DrawPicture(k, r.left, r.top, r.width, r.height);
  }
}

void Form3::RedrawBilder(Integer slot) {
  const Single H = Malen.Height();
  const Single W = Malen.Width();
  const double Q = H * 0.25;
  Bildfaktoren(slot);
  const bool picture = slot >= 1 && slot <= 6;
  // The default height of the slot's picture: a quarter of the canvas high
  // divided by its aspect factor.
  const Single D = picture ? static_cast<Single>(Q / pBildFaktor[slot]) : 0;

  switch (pActionMode) {
    case kActionPrint:
    case kActionFreeze:
      Malen.setAutoRedraw(true);
      DrawAllPictures(W, H);
      return;
    case kActionClear:
      Malen.setAutoRedraw(true);
      SkipOnError([&] { Malen.Cls(); });
      pBildName.fill("");
      return;
    default:
      break;
  }

  gRadius = 1.0;
  switch (pActionMode) {
    case kActionShow:
      Malen.setAutoRedraw(false);
      if (slot == 0) {
        DrawPicture(0, 0, 0, W, H);
      } else if (picture) {
        PictureRect& r = pBildRect[slot];
        // The default places form a grid of three columns and two rows.
        const int column = (slot - 1) % 3, row = (slot - 1) / 3;
        if (r.left == 0) r.left = static_cast<Single>(2000 + column * (Q + 100));
        if (r.top == 0) r.top = static_cast<Single>(1000 + row * (Q + 100));
        r.width = static_cast<Single>(Q);
        r.height = D;
        DrawPicture(slot, r.left, r.top, r.width, r.height);
      }
      return;
    case kActionMove:
    case kActionFreeResize:
    case kActionProportionalResize:
      Malen.setAutoRedraw(false);
      if (picture) {
        PictureRect& r = pBildRect[slot];
        if (r.width == 0) r.width = static_cast<Single>(Q);
        if (r.height == 0) r.height = D;
        if (pActionMode == kActionMove) {
          // The press point becomes the top-left corner, held inside the
          // right and bottom edges only.
          r.left = static_cast<Single>(pKlickX);
          r.top = static_cast<Single>(pKlickY);
          if (W - r.width < r.left) r.left = W - r.width;
          if (H - r.height < r.top) r.top = H - r.height;
        } else if (pActionMode == kActionFreeResize) {
          r.width = static_cast<Single>(pKlickX) - r.left;
          r.height = static_cast<Single>(pKlickY) - r.top;
        } else {
          r.width = static_cast<Single>(pKlickX) - r.left;
          SkipOnError([&] { r.height = CSng(r.width / pBildFaktor[slot]); });
        }
      }
      SkipOnError([&] { Malen.Cls(); });
      DrawAllPictures(W, H);
      return;
    default:
      return;
  }
}

void Form3::ChooseColor(Long& target) {
  // A cancelled dialog stores its last confirmed colour again.
  SkipOnError([&] { services().commonDialog->ShowColor(DialogForm3); });
  target = static_cast<Long>(DialogForm3.Color);
}

void Form3::PicColorforgIndex1() { ChooseColor(gForecolorPalette1); }

void Form3::PicColorforgIndex2() { ChooseColor(gForecolorPalette2); }

}  // namespace kv
