// The font of text painted on a surface or into a window image.
//
// Painted text is drawn as the widgets draw theirs (antialiasing and hinting
// as the desktop sets them) and at the very size the layout measures it
// with, so that printed lines keep even letter spacing and end where their
// measured width says.
#pragma once

#include <QFont>

#include "platform/services/services.h"

class QPaintDevice;

namespace kv {

// pixelSize: the font's em height in the device's pixels (may be fractional).
QFont PaintedFont(const FontStyle& style, double pixelSize, const QPaintDevice& device);

}  // namespace kv
