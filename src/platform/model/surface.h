// The drawing surface shared by windows and picture boxes: a persistent
// image (drawn into while AutoRedraw is on, shown as the background) and an
// overlay (drawn into while AutoRedraw is off, lost on Cls and on repaint).
// Coordinates are in the surface's scale (twips, pixels or a user scale set
// by Scale); pixel = (x - ScaleLeft) * pixelWidth / ScaleWidth.
//
// Inside a class derived from Surface the member Image() hides the type of
// the same name: write kv::Image there.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QImage>

#include "platform/model/control.h"
#include "platform/services/image.h"

class QPainter;

namespace kv {

enum ScaleModeValue : Integer {
  vbUser = 0, vbTwips = 1, vbPoints = 2, vbPixels = 3, vbCharacters = 4, vbInches = 5, vbMillimeters = 6,
  vbCentimeters = 7
};
enum DrawStyleValue : Integer {
  vbSolid = 0, vbDash = 1, vbDot = 2, vbDashDot = 3, vbDashDotDot = 4, vbInvisible = 5, vbInsideSolid = 6
};
enum FillStyleValue : Integer {
  vbFSSolid = 0, vbFSTransparent = 1, vbHorizontalLine = 2, vbVerticalLine = 3, vbUpwardDiagonal = 4,
  vbDownwardDiagonal = 5, vbCross = 6, vbDiagonalCross = 7
};
// The B and BF options of Line.
enum class LineKind { Line, Box, FilledBox };
// "Use the fore colour" for the colour arguments of the drawing methods.
constexpr long kDefaultColor = -1;

class Surface {
 public:
  Surface();
  virtual ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  // ---- scale ----
  Integer ScaleMode() const { return scaleMode_; }
  void setScaleMode(Integer mode);  // resets the scale to the unit; 0 keeps it
  Single ScaleLeft() const { return scaleLeft_; }
  Single ScaleTop() const { return scaleTop_; }
  Single ScaleWidth() const { return scaleWidth_; }
  Single ScaleHeight() const { return scaleHeight_; }
  void setScaleLeft(Single v);
  void setScaleTop(Single v);
  void setScaleWidth(Single v);   // error 380 for 0
  void setScaleHeight(Single v);  // error 380 for 0
  // Scale (x1, y1)-(x2, y2): user coordinates with (x1, y1) at the top
  // left; run-time error 5 when a range is zero.
  void Scale(Single x1, Single y1, Single x2, Single y2);
  // Scale without arguments: back to twips.
  void Scale();
  // Converts a horizontal/vertical length between scale modes (vbUser:
  // this surface's user scale).
  Single ScaleX(Single v, Integer fromMode, Integer toMode) const;
  Single ScaleY(Single v, Integer fromMode, Integer toMode) const;

  // ---- drawing state ----
  bool AutoRedraw() const { return autoRedraw_; }
  void setAutoRedraw(bool v);
  Single CurrentX() const { return currentX_; }
  Single CurrentY() const { return currentY_; }
  void setCurrentX(Single v) { currentX_ = v; }
  void setCurrentY(Single v) { currentY_ = v; }
  Integer DrawWidth() const { return drawWidth_; }  // pixels
  void setDrawWidth(Integer v);                     // error 380 below 1
  Integer DrawStyle() const { return drawStyle_; }
  void setDrawStyle(Integer v);
  Integer FillStyle() const { return fillStyle_; }
  void setFillStyle(Integer v);
  Color FillColor() const { return fillColor_; }
  void setFillColor(Color c) { fillColor_ = c; }
  // Whether Print and text use a transparent background (true) or the back colour.
  bool FontTransparent() const { return fontTransparent_; }
  void setFontTransparent(bool v) { fontTransparent_ = v; }

  // ---- drawing ----
  // Clears both images to the back colour (and picture); with AutoRedraw
  // off only the overlay. CurrentX and CurrentY go to 0.
  void Cls();
  // Line (x1, y1)-(x2, y2), color, B / BF. CurrentX/Y end at (x2, y2).
  void Line(Single x1, Single y1, Single x2, Single y2, long color = kDefaultColor, LineKind kind = LineKind::Line);
  // Line -(x2, y2): from the current point.
  void LineTo(Single x2, Single y2, long color = kDefaultColor, LineKind kind = LineKind::Line);
  void PSet(Single x, Single y, long color = kDefaultColor);
  // Circle (x, y), radius (in horizontal units), color, aspect (height/width).
  void Circle(Single x, Single y, Single radius, long color = kDefaultColor, Single aspect = 1.0f);
  // The colour of the point as 0x00BBGGRR, or -1 outside the surface.
  long Point(Single x, Single y);
  // Prints text at the current point in the fore colour and font. With
  // newline the current point goes to the start of the next line (ScaleLeft),
  // without it to the end of the text (the original's trailing ";").
  void Print(const std::string& text, bool newline = true);
  // Size of a text in the current font, in the surface's scale.
  Single TextWidth(const std::string& text) const;
  Single TextHeight(const std::string& text) const;

  // ---- pictures ----
  const kv::Image& Picture() const { return picture_; }
  // Sets the background picture; a null image removes it.
  void setPicture(const kv::Image& picture);
  // Draws a picture stretched into (x, y, width, height) in the surface's
  // scale; a negative width or height mirrors it. A width/height given as
  // kNoSize means the picture's own size.
  static constexpr Single kNoSize = -3.4e38f;
  void PaintPicture(const kv::Image& picture, Single x, Single y, Single width = kNoSize, Single height = kNoSize);
  // Where PaintPicture puts a picture of pictureWidth x pictureHeight
  // pixels: whole pixels on the surface's images, mirrored by the signs of
  // the extent, and the part of them inside the images (relative to the
  // target's corner). Equal targets of one picture show equal pixels.
  struct PictureTarget {
    int left = 0, top = 0, width = 0, height = 0;
    bool mirrorX = false, mirrorY = false;
    int visibleLeft = 0, visibleTop = 0, visibleWidth = 0, visibleHeight = 0;
    bool operator==(const PictureTarget&) const = default;
  };
  // Fails as PaintPicture does; nullopt where PaintPicture draws nothing.
  std::optional<PictureTarget> pictureTarget(int pictureWidth, int pictureHeight, Single x, Single y,
                                             Single width = kNoSize, Single height = kNoSize) const;
  // The visible part of a picture exactly as PaintPicture draws it into the
  // target, for PaintScaledPicture: a caller that keeps it draws the
  // picture again without reading or scaling it again.
  static kv::Image ScaledPicture(const kv::Image& picture, const PictureTarget& target);
  void PaintScaledPicture(const kv::Image& scaled, const PictureTarget& target);
  // The persistent image (what SavePicture stores).
  kv::Image Image();
  // What the screen shows: the persistent image with the overlay on top.
  kv::Image composedImage();

  // ---- for the presenter ----
  int pixelWidth() const { return pixelW_; }
  int pixelHeight() const { return pixelH_; }
  // The persistent image and the overlay (ARGB, transparent where nothing
  // was drawn), for painting. Finishes pending drawing first.
  const QImage& persistentImage();
  const QImage& overlayImage();
  // Nothing drawn yet and no picture: the surface shows its back colour
  // alone, and painting it needs no images (a window that only holds
  // controls never makes its two window-sized images).
  bool plain() const { return persistent_.isNull() && picture_.isNull(); }
  QColor backQColor() const;
  // Set when drawing changed the images since the presenter last looked;
  // the presenter is told once per clean-to-dirty transition.
  bool dirty() const { return dirty_; }
  void clearDirty() { dirty_ = false; }

  // Pixel position of a point in the surface's scale (no range check).
  double toPixelX(Single x) const;
  double toPixelY(Single y) const;
  // Pixels per unit of the scale (negative when the axis runs backwards).
  double pixelsPerUnitX() const;
  double pixelsPerUnitY() const;
  Single fromPixelX(double px) const;
  Single fromPixelY(double py) const;

 protected:
  // The host's colours, font and services.
  virtual Color surfaceBackColor() const = 0;
  virtual Color surfaceForeColor() const = 0;
  virtual const FontStyle& surfaceFont() const = 0;
  virtual Services& surfaceServices() const = 0;
  virtual void surfaceChanged() = 0;
  // Runs the host's Paint event.
  virtual void surfacePaint() = 0;

  // The host tells the surface its inner size in twips.
  void setInnerSize(Single widthTwips, Single heightTwips);
  Single innerWidthTwips() const { return innerW_; }
  Single innerHeightTwips() const { return innerH_; }
  // The back colour changed: the original clears the surface then.
  void backColorChanged();
  // Repaint by the presenter or Refresh: the overlay is lost and Paint runs
  // unless AutoRedraw is on.
  void repaint();
  float twipsPerPixelX() const;
  float twipsPerPixelY() const;

 private:
  QPainter& painter(bool overlay);
  void endPainting();
  void touch();
  void ensureImages();
  // Brings the images to the pixel size after setInnerSize left it pending;
  // without keepContent their pixels are left for the caller to fill.
  void fitImages(bool keepContent = true);
  void resetScaleToMode();
  void clearPersistent();
  void clearOverlay();
  QPoint pixelPoint(Single x, Single y) const;  // throws overflow
  void applyPen(QPainter& p, Color c) const;
  void applyFill(QPainter& p) const;
  QColor foreQColor() const;
  double unitTwips(Integer mode, bool horizontal) const;

  Integer scaleMode_ = vbTwips;
  Single scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 0, scaleHeight_ = 0;
  Single innerW_ = 0, innerH_ = 0;
  int pixelW_ = 0, pixelH_ = 0;
  bool autoRedraw_ = false;
  Single currentX_ = 0, currentY_ = 0;
  Integer drawWidth_ = 1, drawStyle_ = vbSolid, fillStyle_ = vbFSTransparent;
  Color fillColor_ = 0;
  bool fontTransparent_ = true;
  kv::Image picture_;
  QImage persistent_, overlay_;
  // The part of the images every size since the last fitImages kept.
  int keepW_ = std::numeric_limits<int>::max(), keepH_ = std::numeric_limits<int>::max();
  std::unique_ptr<QPainter> painter_;
  bool painterOnOverlay_ = false;
  bool dirty_ = false;
  // Counts every change of the images; the last dot PSet drew, with the
  // count after it, tells a repeat that would change nothing.
  std::uint64_t changes_ = 0;
  struct Dot {
    QPoint at;
    QRgb color;
    Integer width;
    bool overlay;
    std::uint64_t changes;
    bool operator==(const Dot&) const = default;
  };
  std::optional<Dot> lastDot_;
  // The dots PSet drew since the last other change of the images, all of
  // one colour, width and image: their centres on the canvas, one byte a
  // pixel, and the centres set, so that starting a new run clears only those.
  // Such dots are opaque and not smoothed, so one drawn again over itself,
  // with only dots like it in between, changes nothing.
  struct DotRun {
    QRgb color;
    Integer width;
    bool overlay;
    std::uint64_t changes;
    bool operator==(const DotRun&) const = default;
  };
  std::optional<DotRun> dotRun_;
  int dotRunW_ = 0, dotRunH_ = 0;
  std::vector<std::uint8_t> dotDrawn_;
  std::vector<std::size_t> dotDrawnAt_;
  // Both images hold nothing but the back colour blankBack_ since the last
  // Cls with AutoRedraw: nothing drawn, no other size, no other picture.
  bool blank_ = false;
  Color blankBack_ = 0;
};

// Reads a bmp, jpg or gif file. Run-time error 53 when it is missing,
// 481 when it is no picture.
Image LoadPicture(const std::string& path);
// Writes an image as a BMP file. Run-time error 76 when the folder is
// missing, 75 when it cannot be written.
void SavePicture(const Image& image, const std::string& path);

}  // namespace kv
