// Where a dialog that asks about a window's text shows: beside it, so that
// the user reads the text he answers about.
#pragma once

#include <QRect>
#include <QSize>

namespace kv {

// The place (a frame's rectangle, in screen pixels) of a dialog whose frame
// has `size`, within `screen`: beside `window` where such a place on the
// screen covers none of it; else beside `text` (a part of the window), where
// one covers none of that; else the place that covers least of `text`.
// Among equal places, the one nearest to the text.
QRect PlaceBeside(QSize size, const QRect& window, const QRect& text, const QRect& screen);

}  // namespace kv
