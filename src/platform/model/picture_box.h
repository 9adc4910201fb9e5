#pragma once

#include <string>

#include "platform/model/control.h"
#include "platform/model/surface.h"

namespace kv {

// Picture box: a control with a drawing surface; also a container.
class PictureBox : public Control, public Surface {
 public:
  PictureBox(Form& owner, std::string name, int index = -1);

  // Colours and font serve the surface (fore colour draws, back colour clears).
  Integer BorderStyle() const { return borderStyle_; }  // 0 none, 1 fixed single
  void setBorderStyle(Integer v);
  // With AutoSize the box takes the size of its picture.
  bool AutoSize() const { return autoSize_; }
  void setAutoSize(bool v);
  // Sets the picture (Picture = LoadPicture(...)); AutoSize follows it.
  void setPicture(const kv::Image& picture);
  const kv::Image& Picture() const { return Surface::Picture(); }
  void Refresh();

  std::function<void()> Paint;
  std::function<void()> Change;
  // The box's size changed (by code or by its window's layout).
  std::function<void()> Resize;

  // Presenter repaint: Paint fires unless AutoRedraw.
  void userPaint() { repaint(); }

  Single scaleXFromPixels(int xPixels) const override;
  Single scaleYFromPixels(int yPixels) const override;

 protected:
  Color surfaceBackColor() const override { return BackColor(); }
  Color surfaceForeColor() const override { return ForeColor(); }
  const FontStyle& surfaceFont() const override { return Font(); }
  Services& surfaceServices() const override;
  void surfaceChanged() override;
  void surfacePaint() override { fire(Paint); }
  void geometryChanged() override;
  void colorsChanged() override;

 private:
  void updateInner();
  Single borderTwipsX() const;
  Single borderTwipsY() const;

  Integer borderStyle_ = 1;
  bool autoSize_ = false;
  Color lastBack_ = 0;
  Single lastWidth_ = -1, lastHeight_ = -1;
};

}  // namespace kv
