#include "platform/model/surface.h"
#include "platform/model/model_error.h"
#include "platform/model/painted_font.h"
#include "platform/services/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QImageReader>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace kv {

namespace {

// Pixel coordinates beyond a 32-bit value are what the original refuses
// with an overflow; anything well outside the image is clipped before it
// reaches the painter, whose fixed-point arithmetic would wrap.
constexpr double kMaxPixel = 2147483647.0;
constexpr double kClip = 100000.0;

QColor toQColor(Color c) {
  c = ResolveColor(c);
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

Color fromRgb(QRgb p) {
  return RGB(qRed(p), qGreen(p), qBlue(p));
}

void checkPixel(double p) {
  if (!std::isfinite(p) || std::fabs(p) > kMaxPixel) ThrowModelError(kErrOverflow);
}

// Liang-Barsky: clips the segment to [-kClip, kClip]^2; false when outside.
bool clipSegment(double& x1, double& y1, double& x2, double& y2) {
  double t0 = 0, t1 = 1;
  const double dx = x2 - x1, dy = y2 - y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 + kClip, kClip - x1, y1 + kClip, kClip - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
  }
  const double ox = x1, oy = y1;
  x1 = ox + t0 * dx;
  y1 = oy + t0 * dy;
  x2 = ox + t1 * dx;
  y2 = oy + t1 * dy;
  return true;
}

int roundPixel(double p) { return static_cast<int>(std::floor(p + 0.5)); }

double clampPixel(double p) { return std::clamp(p, -kClip, kClip); }

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

}  // namespace

Surface::Surface() = default;

Surface::~Surface() { endPainting(); }

float Surface::twipsPerPixelX() const {
  const Services& s = surfaceServices();
  return s.screen ? s.screen->TwipsPerPixelX() : 15.0f;
}

float Surface::twipsPerPixelY() const {
  const Services& s = surfaceServices();
  return s.screen ? s.screen->TwipsPerPixelY() : 15.0f;
}

double Surface::unitTwips(Integer mode, bool horizontal) const {
  switch (mode) {
    case vbTwips: return 1;
    case vbPoints: return 20;
    case vbPixels: return horizontal ? twipsPerPixelX() : twipsPerPixelY();
    case vbCharacters: return horizontal ? 120 : 240;
    case vbInches: return 1440;
    case vbMillimeters: return 1440 / 25.4;
    case vbCentimeters: return 1440 / 2.54;
    default: return 0;
  }
}

// ---- scale ----

void Surface::resetScaleToMode() {
  if (scaleMode_ == vbUser) return;
  scaleLeft_ = scaleTop_ = 0;
  scaleWidth_ = static_cast<Single>(innerW_ / unitTwips(scaleMode_, true));
  scaleHeight_ = static_cast<Single>(innerH_ / unitTwips(scaleMode_, false));
}

void Surface::setScaleMode(Integer mode) {
  CheckPropertyRange(mode, vbUser, vbCentimeters);
  scaleMode_ = mode;
  resetScaleToMode();
}

void Surface::setScaleLeft(Single v) {
  scaleMode_ = vbUser;
  scaleLeft_ = v;
}

void Surface::setScaleTop(Single v) {
  scaleMode_ = vbUser;
  scaleTop_ = v;
}

void Surface::setScaleWidth(Single v) {
  if (v == 0) ThrowModelError(kErrInvalidPropertyValue);
  scaleMode_ = vbUser;
  scaleWidth_ = v;
}

void Surface::setScaleHeight(Single v) {
  if (v == 0) ThrowModelError(kErrInvalidPropertyValue);
  scaleMode_ = vbUser;
  scaleHeight_ = v;
}

void Surface::Scale(Single x1, Single y1, Single x2, Single y2) {
  const Single w = x2 - x1, h = y2 - y1;
  if (w == 0 || h == 0 || !std::isfinite(w) || !std::isfinite(h)) ThrowModelError(kErrInvalidCall);
  scaleMode_ = vbUser;
  scaleLeft_ = x1;
  scaleTop_ = y1;
  scaleWidth_ = w;
  scaleHeight_ = h;
}

void Surface::Scale() {
  scaleMode_ = vbTwips;
  resetScaleToMode();
}

Single Surface::ScaleX(Single v, Integer fromMode, Integer toMode) const {
  auto twipsPer = [&](Integer m) {
    if (m == vbUser) return scaleWidth_ != 0 ? innerW_ / static_cast<double>(scaleWidth_) : 0.0;
    return unitTwips(m, true);
  };
  const double to = twipsPer(toMode);
  if (to == 0) ThrowModelError(kErrInvalidCall);
  return static_cast<Single>(v * twipsPer(fromMode) / to);
}

Single Surface::ScaleY(Single v, Integer fromMode, Integer toMode) const {
  auto twipsPer = [&](Integer m) {
    if (m == vbUser) return scaleHeight_ != 0 ? innerH_ / static_cast<double>(scaleHeight_) : 0.0;
    return unitTwips(m, false);
  };
  const double to = twipsPer(toMode);
  if (to == 0) ThrowModelError(kErrInvalidCall);
  return static_cast<Single>(v * twipsPer(fromMode) / to);
}

double Surface::pixelsPerUnitX() const {
  if (scaleWidth_ == 0) return 0;
  return (innerW_ / twipsPerPixelX()) / scaleWidth_;
}

double Surface::pixelsPerUnitY() const {
  if (scaleHeight_ == 0) return 0;
  return (innerH_ / twipsPerPixelY()) / scaleHeight_;
}

double Surface::toPixelX(Single x) const { return (static_cast<double>(x) - scaleLeft_) * pixelsPerUnitX(); }

double Surface::toPixelY(Single y) const { return (static_cast<double>(y) - scaleTop_) * pixelsPerUnitY(); }

Single Surface::fromPixelX(double px) const {
  const double pw = innerW_ / twipsPerPixelX();
  if (pw == 0) return scaleLeft_;
  return static_cast<Single>(scaleLeft_ + px * scaleWidth_ / pw);
}

Single Surface::fromPixelY(double py) const {
  const double ph = innerH_ / twipsPerPixelY();
  if (ph == 0) return scaleTop_;
  return static_cast<Single>(scaleTop_ + py * scaleHeight_ / ph);
}

void Surface::setInnerSize(Single widthTwips, Single heightTwips) {
  const int oldW = std::max(pixelW_, 1), oldH = std::max(pixelH_, 1);
  widthTwips = std::max(widthTwips, 0.0f);
  heightTwips = std::max(heightTwips, 0.0f);
  innerW_ = widthTwips;
  innerH_ = heightTwips;
  pixelW_ = roundPixel(widthTwips / twipsPerPixelX());
  pixelH_ = roundPixel(heightTwips / twipsPerPixelY());
  resetScaleToMode();
  if (persistent_.isNull()) return;
  const int w = std::max(pixelW_, 1), h = std::max(pixelH_, 1);
  if (w == oldW && h == oldH) return;
  // The images follow at their next use (see fitImages): a box laid out
  // anew, grown and shrunk back before anything is drawn, copies nothing.
  keepW_ = std::min(keepW_, w);
  keepH_ = std::min(keepH_, h);
  const bool blank = blank_;  // a new size draws nothing; Cls sees whether the images still fit
  touch();
  blank_ = blank;
}

// ---- images ----

void Surface::ensureImages() {
  if (!persistent_.isNull()) {
    fitImages();
    return;
  }
  persistent_ = QImage(std::max(pixelW_, 1), std::max(pixelH_, 1), QImage::Format_RGB32);
  overlay_ = QImage(persistent_.size(), QImage::Format_ARGB32_Premultiplied);
  clearPersistent();
  overlay_.fill(Qt::transparent);
}

void Surface::fitImages(bool keepContent) {
  if (persistent_.isNull()) return;
  const int w = std::max(pixelW_, 1), h = std::max(pixelH_, 1);
  const bool same = persistent_.width() == w && persistent_.height() == h;
  if (same && keepW_ >= w && keepH_ >= h) {
    keepW_ = keepH_ = std::numeric_limits<int>::max();
    return;
  }
  // What was drawn stays where every size since kept it; the rest shows
  // the back colour.
  endPainting();
  const QRect kept(0, 0, std::min(keepW_, persistent_.width()), std::min(keepH_, persistent_.height()));
  QImage p(w, h, QImage::Format_RGB32);
  QImage o(p.size(), QImage::Format_ARGB32_Premultiplied);
  keepW_ = keepH_ = std::numeric_limits<int>::max();
  ++changes_;
  if (!keepContent) {  // the caller fills both
    persistent_ = std::move(p);
    overlay_ = std::move(o);
    return;
  }
  p.fill(toQColor(surfaceBackColor()));
  o.fill(Qt::transparent);
  {
    QPainter pp(&p);
    pp.drawImage(kept, persistent_, kept);
    QPainter po(&o);
    po.setCompositionMode(QPainter::CompositionMode_Source);
    po.drawImage(kept, overlay_, kept);
  }
  persistent_ = std::move(p);
  overlay_ = std::move(o);
}

void Surface::clearPersistent() {
  fitImages();
  endPainting();
  ++changes_;
  persistent_.fill(toQColor(surfaceBackColor()));
  if (!picture_.isNull()) {
    QPainter p(&persistent_);
    p.drawImage(0, 0, picture_.qimage());
  }
}

void Surface::clearOverlay() {
  fitImages();
  endPainting();
  ++changes_;
  overlay_.fill(Qt::transparent);
}

QPainter& Surface::painter(bool overlay) {
  ensureImages();
  if (painter_ && painterOnOverlay_ != overlay) endPainting();
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(overlay ? &overlay_ : &persistent_);
    painterOnOverlay_ = overlay;
  }
  return *painter_;
}

void Surface::endPainting() {
  if (painter_) {
    painter_->end();
    painter_.reset();
  }
}

void Surface::touch() {
  ++changes_;
  blank_ = false;
  if (dirty_) return;
  dirty_ = true;
  surfaceChanged();
}

const QImage& Surface::persistentImage() {
  ensureImages();
  endPainting();
  return persistent_;
}

const QImage& Surface::overlayImage() {
  ensureImages();
  endPainting();
  return overlay_;
}

kv::Image Surface::Image() {
  ensureImages();
  endPainting();
  return kv::Image(persistent_.copy());
}

kv::Image Surface::composedImage() {
  ensureImages();
  endPainting();
  QImage out = persistent_.copy();
  QPainter p(&out);
  p.drawImage(0, 0, overlay_);
  p.end();
  return kv::Image(std::move(out));
}

void Surface::setPicture(const kv::Image& picture) {
  picture_ = picture;
  ensureImages();
  clearPersistent();
  clearOverlay();
  touch();
}

void Surface::backColorChanged() {
  if (persistent_.isNull()) return;
  clearPersistent();
  clearOverlay();
  touch();
}

void Surface::repaint() {
  // The screen is rebuilt from the persistent image: the overlay is gone,
  // and without AutoRedraw the host's Paint handler draws it again.
  if (!overlay_.isNull()) clearOverlay();
  touch();
  if (!autoRedraw_) surfacePaint();
}

// ---- drawing state ----

void Surface::setAutoRedraw(bool v) {
  if (autoRedraw_ == v) return;
  endPainting();
  autoRedraw_ = v;
}

void Surface::setDrawWidth(Integer v) {
  CheckPropertyRange(v, 1, 32767);
  drawWidth_ = v;
}

void Surface::setDrawStyle(Integer v) {
  CheckPropertyRange(v, vbSolid, vbInsideSolid);
  drawStyle_ = v;
}

void Surface::setFillStyle(Integer v) {
  CheckPropertyRange(v, vbFSSolid, vbDiagonalCross);
  fillStyle_ = v;
}

QColor Surface::foreQColor() const { return toQColor(surfaceForeColor()); }

QColor Surface::backQColor() const { return toQColor(surfaceBackColor()); }

void Surface::applyPen(QPainter& p, Color c) const {
  if (drawStyle_ == vbInvisible) {
    p.setPen(Qt::NoPen);
    return;
  }
  QPen pen(toQColor(c));
  if (drawWidth_ <= 1) {
    pen.setWidth(0);  // cosmetic: one pixel, fastest path
    static constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                               Qt::DashDotDotLine, Qt::NoPen, Qt::SolidLine};
    pen.setStyle(kStyles[drawStyle_]);
  } else {
    // Wide pens are always solid and round, as the platform draws them.
    pen.setWidth(drawWidth_);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
  }
  p.setPen(pen);
}

void Surface::applyFill(QPainter& p) const {
  static constexpr Qt::BrushStyle kBrushes[] = {Qt::SolidPattern, Qt::NoBrush,      Qt::HorPattern,
                                                Qt::VerPattern,   Qt::BDiagPattern, Qt::FDiagPattern,
                                                Qt::CrossPattern, Qt::DiagCrossPattern};
  p.setBrush(QBrush(toQColor(fillColor_), kBrushes[fillStyle_]));
}

QPoint Surface::pixelPoint(Single x, Single y) const {
  const double px = toPixelX(x), py = toPixelY(y);
  checkPixel(px);
  checkPixel(py);
  return QPoint(roundPixel(clampPixel(px)), roundPixel(clampPixel(py)));
}

// ---- drawing ----

void Surface::Cls() {
  // A layout clears a canvas several times before anything is drawn on it:
  // images that are blank in the back colour at their size are left as
  // they are.
  const int w = std::max(pixelW_, 1), h = std::max(pixelH_, 1);
  const bool blank = blank_ && autoRedraw_ && !persistent_.isNull() && persistent_.width() == w &&
                     persistent_.height() == h && keepW_ >= w && keepH_ >= h && blankBack_ == surfaceBackColor();
  if (!blank && picture_.isNull() && (autoRedraw_ || persistent_.isNull())) {
    // Cleared to nothing but the back colour, the surface is plain again:
    // its images are made at their next use, at the size then, as a new
    // surface's are. A window laid out at the start clears its canvas at
    // each size it passes; filling two window-sized images every time cost
    // the start more than all its drawing.
    endPainting();
    persistent_ = QImage();
    overlay_ = QImage();
    keepW_ = keepH_ = std::numeric_limits<int>::max();
    ++changes_;
  } else if (!blank) {
    // Both images are cleared with AutoRedraw: a pending size needs no copy.
    if (autoRedraw_ && !persistent_.isNull()) fitImages(false);
    ensureImages();
    if (autoRedraw_) clearPersistent();
    clearOverlay();
  }
  currentX_ = scaleLeft_;
  currentY_ = scaleTop_;
  touch();
  blank_ = autoRedraw_;
  blankBack_ = surfaceBackColor();
}

void Surface::Line(Single x1, Single y1, Single x2, Single y2, long color, LineKind kind) {
  double px1 = toPixelX(x1), py1 = toPixelY(y1), px2 = toPixelX(x2), py2 = toPixelY(y2);
  checkPixel(px1);
  checkPixel(py1);
  checkPixel(px2);
  checkPixel(py2);
  const Color c = color == kDefaultColor ? surfaceForeColor() : static_cast<Color>(color);
  currentX_ = x2;
  currentY_ = y2;
  QPainter& p = painter(!autoRedraw_);
  if (kind == LineKind::Line) {
    if (!clipSegment(px1, py1, px2, py2)) return;
    applyPen(p, c);
    const QPoint a(roundPixel(px1), roundPixel(py1)), b(roundPixel(px2), roundPixel(py2));
    if (a == b)
      p.drawPoint(a);
    else
      p.drawLine(a, b);
  } else {
    const int l = roundPixel(clampPixel(std::min(px1, px2))), r = roundPixel(clampPixel(std::max(px1, px2)));
    const int t = roundPixel(clampPixel(std::min(py1, py2))), b = roundPixel(clampPixel(std::max(py1, py2)));
    if (kind == LineKind::FilledBox) {
      p.fillRect(QRect(QPoint(l, t), QPoint(r, b)), toQColor(c));
      if (drawWidth_ > 1 && drawStyle_ != vbInvisible) {
        applyPen(p, c);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(l, t, r - l, b - t));
      }
    } else {
      applyPen(p, c);
      applyFill(p);
      p.drawRect(QRect(l, t, r - l, b - t));
    }
  }
  touch();
}

void Surface::LineTo(Single x2, Single y2, long color, LineKind kind) {
  Line(currentX_, currentY_, x2, y2, color, kind);
}

void Surface::PSet(Single x, Single y, long color) {
  const QPoint pt = pixelPoint(x, y);
  const Color c = color == kDefaultColor ? surfaceForeColor() : static_cast<Color>(color);
  currentX_ = x;
  currentY_ = y;
  const QColor q = toQColor(c);
  const bool overlay = !autoRedraw_;
  // A curve of many points sets the same pixel again and again: an opaque
  // dot drawn over itself changes nothing, so it is drawn once.
  const Dot dot{pt, q.rgb(), drawWidth_, overlay, changes_};
  if (lastDot_ == dot) return;
  // Two million points of a data set fall on far fewer pixels, not always
  // one after another: a centre this run of dots has drawn is not drawn again.
  const DotRun run{q.rgb(), drawWidth_, overlay, changes_};
  if (dotRun_ != run || dotRunW_ != pixelW_ || dotRunH_ != pixelH_) {
    if (dotRunW_ != pixelW_ || dotRunH_ != pixelH_) {
      dotRunW_ = std::max(pixelW_, 0);
      dotRunH_ = std::max(pixelH_, 0);
      dotDrawn_.assign(static_cast<std::size_t>(dotRunW_) * static_cast<std::size_t>(dotRunH_), 0);
    } else {
      for (const std::size_t at : dotDrawnAt_) dotDrawn_[at] = 0;
    }
    dotDrawnAt_.clear();
  }
  const bool onCanvas = pt.x() >= 0 && pt.y() >= 0 && pt.x() < dotRunW_ && pt.y() < dotRunH_;
  const std::size_t at = onCanvas ? static_cast<std::size_t>(pt.y()) * static_cast<std::size_t>(dotRunW_) +
                                        static_cast<std::size_t>(pt.x())
                                  : 0;
  if (onCanvas && dotDrawn_[at] != 0) return;
  QPainter& p = painter(overlay);
  if (drawWidth_ <= 1) {
    p.setPen(QPen(q, 0));
    p.drawPoint(pt);
  } else {
    p.setPen(Qt::NoPen);
    p.setBrush(q);
    const double r = drawWidth_ / 2.0;
    p.drawEllipse(QPointF(pt), r, r);
  }
  touch();
  lastDot_ = Dot{pt, q.rgb(), drawWidth_, overlay, changes_};
  dotRun_ = DotRun{q.rgb(), drawWidth_, overlay, changes_};
  if (onCanvas) {
    dotDrawn_[at] = 1;
    dotDrawnAt_.push_back(at);
  }
}

void Surface::Circle(Single x, Single y, Single radius, long color, Single aspect) {
  const QPoint center = pixelPoint(x, y);
  double r = std::fabs(static_cast<double>(radius) * pixelsPerUnitX());
  checkPixel(r);
  if (aspect <= 0 || !std::isfinite(aspect)) ThrowModelError(kErrInvalidCall);
  // Below 1 the radius is the horizontal one, from 1 on the vertical one.
  const double rx = aspect < 1 ? r : r / aspect;
  const double ry = aspect < 1 ? r * aspect : r;
  const Color c = color == kDefaultColor ? surfaceForeColor() : static_cast<Color>(color);
  currentX_ = x;
  currentY_ = y;
  if (rx > kClip || ry > kClip) return;  // larger than any surface: nothing inside shows
  QPainter& p = painter(!autoRedraw_);
  applyPen(p, c);
  applyFill(p);
  p.drawEllipse(QPointF(center), rx, ry);
  touch();
}

long Surface::Point(Single x, Single y) {
  const double px = toPixelX(x), py = toPixelY(y);
  if (!std::isfinite(px) || !std::isfinite(py)) return -1;
  if (std::fabs(px) > kMaxPixel || std::fabs(py) > kMaxPixel) return -1;
  // The same rounding as drawing, so that Point reads what PSet wrote.
  const long ix = static_cast<long>(std::floor(px + 0.5)), iy = static_cast<long>(std::floor(py + 0.5));
  if (ix < 0 || iy < 0 || ix >= pixelW_ || iy >= pixelH_) return -1;
  ensureImages();
  // The raster painter writes straight into the image, so reading while it
  // is open is safe and keeps a drawing loop that reads points fast.
  const int cx = static_cast<int>(ix), cy = static_cast<int>(iy);
  if (!autoRedraw_) {
    const QRgb o = overlay_.pixel(cx, cy);
    if (qAlpha(o) == 255) return static_cast<long>(fromRgb(o));
  }
  return static_cast<long>(fromRgb(persistent_.pixel(cx, cy)));
}

Single Surface::TextWidth(const std::string& text) const {
  const Services& s = surfaceServices();
  float widest = 0;
  for (const std::string& line : splitLines(text))
    widest = std::max(widest, s.textMetrics ? s.textMetrics->TextWidth(line, surfaceFont()) : 0.0f);
  if (scaleMode_ == vbUser && innerW_ == 0) return 0;  // no extent to scale to
  return ScaleX(widest, vbTwips, scaleMode_);
}

Single Surface::TextHeight(const std::string& text) const {
  const Services& s = surfaceServices();
  float total = 0;
  for (const std::string& line : splitLines(text))
    total += s.textMetrics ? s.textMetrics->TextHeight(line.empty() ? "A" : line, surfaceFont()) : 0.0f;
  if (scaleMode_ == vbUser && innerH_ == 0) return 0;
  return ScaleY(total, vbTwips, scaleMode_);
}

void Surface::Print(const std::string& text, bool newline) {
  const std::vector<std::string> lines = splitLines(text);
  const FontStyle& f = surfaceFont();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const QPoint at = pixelPoint(currentX_, currentY_);
    if (!line.empty()) {
      QPainter& p = painter(!autoRedraw_);
      const QFont font = PaintedFont(f, f.size * 20.0 / twipsPerPixelY(), *p.device());
      p.setFont(font);
      const QString s = QString::fromUtf8(Cp1252ToUtf8(line).c_str());
      const double w = std::fabs(TextWidth(line) * pixelsPerUnitX());
      const double h = std::fabs(TextHeight(line) * pixelsPerUnitY());
      const QRect box(at.x(), at.y(), std::max(1, roundPixel(w)), std::max(1, roundPixel(h)));
      if (!fontTransparent_) p.fillRect(box, toQColor(surfaceBackColor()));
      p.setPen(foreQColor());
      p.drawText(QPoint(at.x(), at.y() + QFontMetrics(font, p.device()).ascent()), s);
      touch();
    }
    const bool last = i + 1 == lines.size();
    if (!last || newline) {
      currentX_ = scaleLeft_;
      currentY_ += TextHeight(line);
    } else {
      currentX_ += TextWidth(line);
    }
  }
}

std::optional<Surface::PictureTarget> Surface::pictureTarget(int pictureWidth, int pictureHeight, Single x, Single y,
                                                             Single width, Single height) const {
  const float tppX = twipsPerPixelX(), tppY = twipsPerPixelY();
  if (width == kNoSize) width = ScaleX(pictureWidth * tppX, vbTwips, scaleMode_);
  if (height == kNoSize) height = ScaleY(pictureHeight * tppY, vbTwips, scaleMode_);
  const double x1 = toPixelX(x), y1 = toPixelY(y), x2 = toPixelX(x + width), y2 = toPixelY(y + height);
  checkPixel(x1);
  checkPixel(y1);
  checkPixel(x2);
  checkPixel(y2);
  const double w = x2 - x1, h = y2 - y1;
  if (std::fabs(w) < 0.5 || std::fabs(h) < 0.5) return std::nullopt;
  if (std::fabs(w) > kClip || std::fabs(h) > kClip) ThrowModelError(kErrOverflow);
  // A negative extent mirrors: the picture runs from (x1, y1) towards the
  // left or the top.
  PictureTarget t;
  t.left = roundPixel(std::min(x1, x2));
  t.top = roundPixel(std::min(y1, y2));
  t.width = roundPixel(std::fabs(w));
  t.height = roundPixel(std::fabs(h));
  t.mirrorX = w < 0;
  t.mirrorY = h < 0;
  // The images the painter draws into (ensureImages).
  const QRect inside = QRect(t.left, t.top, t.width, t.height) & QRect(0, 0, std::max(pixelW_, 1), std::max(pixelH_, 1));
  if (!inside.isEmpty()) {
    t.visibleLeft = inside.left() - t.left;
    t.visibleTop = inside.top() - t.top;
    t.visibleWidth = inside.width();
    t.visibleHeight = inside.height();
  }
  return t;
}

void Surface::PaintPicture(const kv::Image& picture, Single x, Single y, Single width, Single height) {
  if (picture.isNull()) ThrowModelError(kErrInvalidCall);
  const std::optional<PictureTarget> t = pictureTarget(picture.widthPixels(), picture.heightPixels(), x, y, width, height);
  if (!t) return;
  QImage img = picture.qimage().mirrored(t->mirrorX, t->mirrorY);
  QPainter& p = painter(!autoRedraw_);
  p.drawImage(QRectF(t->left, t->top, t->width, t->height), img);
  touch();
}

kv::Image Surface::ScaledPicture(const kv::Image& picture, const PictureTarget& target) {
  if (picture.isNull() || target.visibleWidth <= 0 || target.visibleHeight <= 0) return kv::Image();
  // The painter's scaling samples by the distance from the target's corner,
  // so the target moved by whole pixels onto this smaller image gives the
  // visible part pixel for pixel.
  QImage part(target.visibleWidth, target.visibleHeight, QImage::Format_RGB32);
  part.fill(Qt::black);
  QPainter p(&part);
  p.drawImage(QRectF(-target.visibleLeft, -target.visibleTop, target.width, target.height),
              picture.qimage().mirrored(target.mirrorX, target.mirrorY));
  p.end();
  return kv::Image(std::move(part));
}

void Surface::PaintScaledPicture(const kv::Image& scaled, const PictureTarget& target) {
  QPainter& p = painter(!autoRedraw_);
  if (!scaled.isNull()) p.drawImage(QPoint(target.left + target.visibleLeft, target.top + target.visibleTop), scaled.qimage());
  touch();
}

// ---- files ----

namespace {

quint32 Le16(const QByteArray& b, int at) {
  return static_cast<quint8>(b[at]) | static_cast<quint32>(static_cast<quint8>(b[at + 1])) << 8;
}
quint32 Le32(const QByteArray& b, int at) { return Le16(b, at) | Le16(b, at + 2) << 16; }
quint32 Be32(const QByteArray& b, int at) {
  return static_cast<quint32>(static_cast<quint8>(b[at])) << 24 | static_cast<quint32>(static_cast<quint8>(b[at + 1])) << 16 |
         static_cast<quint32>(static_cast<quint8>(b[at + 2])) << 8 | static_cast<quint8>(b[at + 3]);
}

struct Declared {
  qint64 width, height;
};

// What a picture file's header declares where Qt's reader tells nothing or
// less than it then allocates: a bitmap's info header (a negative height
// means rows stored top down), a GIF's logical screen (the reader reports
// its first frame but draws into the screen), the PNG inside an icon (the
// reader reports the icon's directory entry). False for a header that
// declares no size at all; sizes is left empty for other formats.
bool HeaderSizes(QIODevice& file, std::vector<Declared>& sizes) {
  const QByteArray head = file.read(26);
  if (head.startsWith("BM")) {
    if (head.size() < 26) return false;
    qint64 width = 0, height = 0;
    if (Le32(head, 14) == 12) {  // the old core header: 16-bit sides
      width = Le16(head, 18);
      height = Le16(head, 20);
    } else {
      width = static_cast<qint32>(Le32(head, 18));
      height = static_cast<qint32>(Le32(head, 22));
      if (height < 0) height = -height;  // top down; -2^31 stays out of range below
    }
    if (width <= 0 || height <= 0) return false;
    sizes.push_back({width, height});
  } else if (head.startsWith("GIF87a") || head.startsWith("GIF89a")) {
    if (head.size() < 10) return false;
    sizes.push_back({Le16(head, 6), Le16(head, 8)});
  } else if (head.size() >= 22 && Le16(head, 0) == 0 && (Le16(head, 2) == 1 || Le16(head, 2) == 2) &&
             Le16(head, 4) > 0) {
    // An icon or cursor: the first entry is the picture the reader takes.
    if (!file.seek(Le32(head, 18))) return false;
    const QByteArray image = file.read(24);
    if (image.size() == 24 && image.startsWith("\x89PNG\r\n\x1a\n")) sizes.push_back({Be32(image, 16), Be32(image, 20)});
  }
  return true;
}

}  // namespace

Image LoadPicture(const std::string& path) {
  if (path.empty()) return Image();
  const std::filesystem::path native(Cp1252ToUtf8(path));
  if (!QFileInfo::exists(QString::fromStdString(native.string()))) ThrowModelError(kErrFileNotFound);
  // Opened once, and only as a regular file: a pipe or a device chosen as a
  // picture is refused at once instead of holding the program in its read.
  QFile file;
  const int fd = OpenRegularFile(native, O_RDONLY);
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    ThrowModelError(kErrPathFileAccess);
  }
  // A damaged header can declare millions of rows in a few bytes: a picture
  // larger than any screen, or one whose size cannot be told, is refused
  // before its memory is taken.
  constexpr qint64 kMaxPictureSide = 16384, kMaxPicturePixels = qint64{4096} * 4096;
  std::vector<Declared> sizes;
  if (!HeaderSizes(file, sizes) || !file.seek(0)) ThrowModelError(481);
  QImageReader reader(&file);
  reader.setDecideFormatFromContent(true);
  if (const QSize size = reader.size(); size.isValid()) sizes.push_back({size.width(), size.height()});
  if (sizes.empty()) ThrowModelError(481);
  for (const Declared& d : sizes)
    if (d.width > kMaxPictureSide || d.height > kMaxPictureSide || d.width * d.height > kMaxPicturePixels)
      ThrowModelError(481);
  QImage img = reader.read();
  if (img.isNull()) ThrowModelError(481);
  return Image(img.convertToFormat(QImage::Format_RGB32));
}

void SavePicture(const Image& image, const std::string& path) {
  if (image.isNull()) ThrowModelError(kErrInvalidCall);
  const QString name = QString::fromUtf8(Cp1252ToUtf8(path).c_str());
  const QFileInfo info(name);
  if (!info.absoluteDir().exists()) ThrowModelError(kErrPathNotFound);
  // Written only into a regular file: a pipe in the file's place would hold
  // the program in its open, a device would take the bytes.
  QFile file;
  const int fd = OpenRegularFile(std::filesystem::path(Cp1252ToUtf8(path)), O_WRONLY | O_CREAT | O_TRUNC);
  if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    ThrowModelError(kErrPathFileAccess);
  }
  if (!image.qimage().convertToFormat(QImage::Format_RGB888).save(&file, "BMP")) ThrowModelError(kErrPathFileAccess);
}

}  // namespace kv
