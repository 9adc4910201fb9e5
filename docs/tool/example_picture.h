// The picture of a module example: its window as the screen shows it, and
// the result window the run brought up beside it, to its right.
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
  QImage both(window.width() + kGap + result.width(), std::max(window.height(), result.height()),
              QImage::Format_RGB32);
  both.fill(QColor(255, 255, 255));
  QPainter p(&both);
  p.drawImage(0, 0, window);
  p.drawImage(window.width() + kGap, 0, result);
  p.end();
  return both;
}

}  // namespace kv::doc
