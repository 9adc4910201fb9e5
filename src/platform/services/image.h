// A raster image: the persistent picture of a drawing surface, a loaded
// picture, a window's rendered image, or what the printer service is given
// to print. It lives with the services, the lowest layer that uses it.
#pragma once

#include <string>

#include <QImage>

namespace kv {

class Image {
 public:
  Image() = default;
  explicit Image(QImage image) : image_(std::move(image)) {}

  bool isNull() const { return image_.isNull(); }
  int widthPixels() const { return image_.width(); }
  int heightPixels() const { return image_.height(); }
  const QImage& qimage() const { return image_; }
  QImage& qimage() { return image_; }

 private:
  QImage image_;
};

}  // namespace kv
