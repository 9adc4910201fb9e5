#include "platform/model/painted_font.h"

#include <QPaintDevice>
#include <algorithm>

#include "platform/runtime/vb.h"
#include "platform/services/font_families.h"

namespace kv {

QFont PaintedFont(const FontStyle& style, double pixelSize, const QPaintDevice& device) {
  QFont font(QString::fromStdString(Cp1252ToUtf8(InstalledFontFamily(style.name))));
  // A whole pixel size would round the measured size; a point size at the
  // device's own resolution keeps the fraction.
  const int dpi = device.logicalDpiY() > 0 ? device.logicalDpiY() : 96;
  font.setPointSizeF(std::max(0.5, pixelSize) * 72.0 / dpi);
  font.setBold(style.bold);
  font.setItalic(style.italic);
  font.setUnderline(style.underline);
  return font;
}

}  // namespace kv
