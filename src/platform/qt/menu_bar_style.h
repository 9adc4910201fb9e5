// The application's style as Qt chooses it, with one difference in how the
// menu bars' overflow arrow is read. Every menu bar asks the style for that
// icon while it is made, and Qt reads the arrow's pictures by asking every
// picture plugin whether it knows their format, so the first menu bar loads
// all of them (libraries of their own, several milliseconds of the start).
// Here the same pictures are read once with the PNG reader Qt has built in;
// the icon is the same, pixel for pixel, in every size and mode.
#pragma once

#include <QIcon>
#include <QProxyStyle>

namespace kv {

class MenuBarStyle : public QProxyStyle {
 public:
  // Over the style Qt would give the application (the desktop's, or the
  // one asked for by name).
  MenuBarStyle() = default;

  QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override;

 private:
  mutable QIcon arrow_[2];  // left to right, right to left; read at first use
};

// Makes it the application's style; before the first widget is made.
void UseMenuBarStyle();

}  // namespace kv
