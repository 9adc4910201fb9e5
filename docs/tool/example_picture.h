// The picture of a module example: its window as the screen shows it, and
// below it the result window the run brought up (side by side they would be
// too wide for a page).
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>

#include <algorithm>

#include "module_examples.h"
#include "platform/qt/presenter.h"

namespace kv::doc {

inline QImage ExamplePicture(Presenter& presenter, const ExampleRun& run) {
  if (!run.window) return {};
  const QImage window = presenter.grab(*run.window).convertToFormat(QImage::Format_RGB32);
  if (!run.result) return window;
  const QImage result = presenter.grab(*run.result).convertToFormat(QImage::Format_RGB32);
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
