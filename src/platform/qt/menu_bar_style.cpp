/*
 * Answers the style's request for the menu bar's overflow arrow from a cached icon per direction,
 * filled on first request; everything else goes to the base style.
 */
#include "platform/qt/menu_bar_style.h"

#include <QApplication>
#include <QImageReader>
#include <QPixmap>
#include <QStyleOption>

namespace kv {

QIcon MenuBarStyle::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const {
  // Only the style whose arrow these pictures are; any other keeps its own.
  if (which != SP_ToolBarHorizontalExtensionButton || baseStyle()->name() != QLatin1String("fusion"))
    return QProxyStyle::standardIcon(which, option, widget);
  const bool rtl = option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
  QIcon& arrow = arrow_[rtl ? 1 : 0];
  if (arrow.isNull()) {
    // Collected apart from the cache: if one picture fails, arrow_ stays null, so no partial icon
    // is kept and the next call tries again.
    QIcon read;
    for (const int size : {8, 16, 32}) {
      // Right to left at size 16 gives toolbar-ext-h-rtl-16.png.
      QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-%1%2.png")
                              .arg(rtl ? QStringLiteral("rtl-") : QString())
                              .arg(size),
                          "png");
      reader.setAutoDetectImageFormat(false);  // the built-in reader, no plugin asked
      const QImage picture = reader.read();
      if (picture.isNull()) return QProxyStyle::standardIcon(which, option, widget);
      read.addPixmap(QPixmap::fromImage(picture));
    }
    arrow = read;
  }
  return arrow;
}

// The application takes ownership of the style.
void UseMenuBarStyle() { QApplication::setStyle(new MenuBarStyle); }

}  // namespace kv
