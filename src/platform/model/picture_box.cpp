/*
 * Joins a control's geometry and colours to a drawing surface. A change of size, border or picture
 * ends in a new inner size for the surface, which is the box less its border, and the surface's
 * own changes go to the window observer once the window is loaded.
 */
#include "platform/model/picture_box.h"

#include <cmath>

#include "platform/model/form.h"
#include "platform/model/window_observer.h"
#include "platform/model/window_system.h"

namespace kv {

PictureBox::PictureBox(Form& owner, std::string name, int index) : Control(owner, std::move(name), index) {
  setBackColor(vbButtonFace);
  setForeColor(vbButtonText);
  updateInner();
  lastWidth_ = Width();
  lastHeight_ = Height();
}

Services& PictureBox::surfaceServices() const { return owner().services(); }

void PictureBox::surfaceChanged() {
  if (!owner().IsLoaded()) return;
  if (IWindowObserver* o = windows().observer()) o->surfaceChanged(*this);
}

// Two pixels for each side: at 15 twips per pixel that is 30, so updateInner takes 60 off the
// width.
Single PictureBox::borderTwipsX() const { return borderStyle_ ? 2 * windows().twipsPerPixelX() : 0; }
Single PictureBox::borderTwipsY() const { return borderStyle_ ? 2 * windows().twipsPerPixelY() : 0; }

void PictureBox::updateInner() {
  setInnerSize(std::max(0.0f, Width() - 2 * borderTwipsX()), std::max(0.0f, Height() - 2 * borderTwipsY()));
}

void PictureBox::geometryChanged() {
  updateInner();
  if (Width() == lastWidth_ && Height() == lastHeight_) return;
  // Stored before Resize fires, so that a handler leading back here with the same size does not
  // fire it again.
  lastWidth_ = Width();
  lastHeight_ = Height();
  if (owner().IsLoaded()) fire(Resize);
}

void PictureBox::colorsChanged() {
  // Setting the back colour clears the surface, as the original does.
  if (BackColor() == lastBack_) return;
  lastBack_ = BackColor();
  backColorChanged();
}

void PictureBox::setBorderStyle(Integer v) {
  CheckPropertyRange(v, 0, 1);
  borderStyle_ = v;
  updateInner();
  changed();
}

void PictureBox::setAutoSize(bool v) {
  autoSize_ = v;
  // Setting the same picture again makes the box take its size now.
  if (v && !Surface::Picture().isNull()) setPicture(Surface::Picture());
}

void PictureBox::setPicture(const kv::Image& picture) {
  if (autoSize_ && !picture.isNull()) {
    // The border is added on top: 100 pixels at 15 twips with a border give 1500 + 60 = 1560,
    // which leaves 1500 inside.
    const Single w = picture.widthPixels() * windows().twipsPerPixelX() + 2 * borderTwipsX();
    const Single h = picture.heightPixels() * windows().twipsPerPixelY() + 2 * borderTwipsY();
    Move(Left(), Top(), w, h);
  }
  Surface::setPicture(picture);
  changed();
}

void PictureBox::Refresh() {
  repaint();
  changed();
}

Single PictureBox::scaleXFromPixels(int xPixels) const { return fromPixelX(xPixels); }
Single PictureBox::scaleYFromPixels(int yPixels) const { return fromPixelY(yPixels); }

}  // namespace kv
