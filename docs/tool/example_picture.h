// The picture of a module example: its window as the screen shows it (the
// part of it the example names), and below it the result window the run
// brought up (side by side they would be too wide for a page).
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>

#include <algorithm>

#include "module_examples.h"
#include "platform/qt/presenter.h"

namespace kv::doc {

// The upper left part of a window, width x height pixels; all of it for 0.
inline QImage Part(const QImage& image, int width, int height) {
  if (width <= 0 || height <= 0) return image;
  return image.copy(0, 0, std::min(width, image.width()), std::min(height, image.height()));
}

inline QImage ExamplePicture(Presenter& presenter, const ExampleRun& run) {
  if (!run.window) return {};
  const QImage window =
      Part(presenter.grab(*run.window).convertToFormat(QImage::Format_RGB32), run.width, run.height);
  if (!run.result) return window;
  const QImage result =
      Part(presenter.grab(*run.result).convertToFormat(QImage::Format_RGB32), run.resultWidth, run.resultHeight);
  constexpr int kGap = 12;
  QImage both(std::max(window.width(), result.width()), window.height() + kGap + result.height(),
              QImage::Format_RGB32);
  both.fill(QColor(255, 255, 255));
  QPainter p(&both);
  p.drawImage(0, 0, window);
  p.drawImage(0, window.height() + kGap, result);
  p.end();
  return both;
}

}  // namespace kv::doc
