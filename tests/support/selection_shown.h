// Whether a widget shows a selection: a pixel in the colour the platform
// paints selections with.
#pragma once

#include <QApplication>
#include <QImage>
#include <QWidget>

namespace kv::test {

inline bool ShowsSelection(QWidget& w) {
  const QColor highlight = QApplication::palette(&w).color(QPalette::Active, QPalette::Highlight);
  const QImage image = w.grab().toImage();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == highlight) return true;
  return false;
}

}  // namespace kv::test
