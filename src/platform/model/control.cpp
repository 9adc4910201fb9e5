#include "platform/model/control.h"

#include <cmath>

#include "platform/model/command_button.h"
#include "platform/model/form.h"
#include "platform/model/model_error.h"
#include "platform/model/text_box.h"
#include "platform/model/window_observer.h"
#include "platform/model/window_system.h"

namespace kv {

Color ResolveColor(Color c) {
  if ((c & 0x80000000u) == 0) return c & 0xFFFFFFu;
  // The classic desktop scheme, so that results do not depend on the machine.
  switch (c & 0xFFu) {
    case 0x05: return RGB(255, 255, 255);  // window background
    case 0x08: return RGB(0, 0, 0);        // window text
    case 0x0C: return RGB(128, 128, 128);  // application workspace
    case 0x0D: return RGB(10, 36, 106);    // highlight
    case 0x0E: return RGB(255, 255, 255);  // highlight text
    case 0x0F: return RGB(212, 208, 200);  // button face
    case 0x10: return RGB(128, 128, 128);  // button shadow
    case 0x12: return RGB(0, 0, 0);        // button text
    case 0x18: return RGB(255, 255, 225);  // tool tip background
    default: return RGB(212, 208, 200);
  }
}

void CheckPropertyRange(long v, long lo, long hi) {
  if (v < lo || v > hi) ThrowModelError(kErrInvalidPropertyValue);
}

Control::Control(Form& owner, std::string name, int index)
    : Control(owner, std::move(name), index, 0xFFFFFF, 0x000000) {}

Control::Control(Form& owner, std::string name, int index, Color back, Color fore)
    : LookProperties(back, fore), owner_(owner), name_(std::move(name)), index_(index) {}

Control::~Control() { owner_.windows().controlDestructed(this); }

WindowSystem& Control::windows() const { return owner_.windows(); }

void Control::changed() {
  if (!attached_ || !owner_.IsLoaded()) return;
  if (IWindowObserver* o = owner_.windows().observer()) o->controlChanged(*this);
}

void Control::setInRange(Integer& property, Integer v, Integer lo, Integer hi) {
  CheckPropertyRange(v, lo, hi);
  property = v;
  changed();
}

void Control::copyDesign(const Control& from) {
  container_ = from.container_;
  left_ = from.left_;
  top_ = from.top_;
  width_ = from.width_;
  height_ = from.height_;
  backColor_ = from.backColor_;
  foreColor_ = from.foreColor_;
  font_ = from.font_;
  enabled_ = from.enabled_;
  toolTip_ = from.toolTip_;
  tag_ = from.tag_;
  dragMode_ = from.dragMode_;
  mousePointer_ = from.mousePointer_;
  visible_ = false;
  fontChanged();
  colorsChanged();
  geometryChanged();
}

void Control::setContainer(Control* container) {
  container_ = container;
  changed();
}

bool Control::effectivelyVisible() const {
  for (const Control* c = this; c; c = c->container_)
    if (!c->visible_) return false;
  return true;
}

bool Control::effectivelyEnabled() const {
  for (const Control* c = this; c; c = c->container_)
    if (!c->enabled_) return false;
  return true;
}

namespace {

// The focus leaves a control that disappears, itself or with the frame or
// picture box holding it, for the field the user goes on in: the window's
// home field (which may be its grid or picture), else the next plain text
// field in tab order, never a button (Return runs it), a field whose GotFocus
// rewrites it, nor a list, option or grid, whose keys change what they hold;
// with none of those the window keeps the keys itself. A hidden window keeps
// no focus. A handler that sends the focus elsewhere afterwards has the last
// word.
void HandFocusOn(Control& hidden) {
  Form& form = hidden.owner();
  Control* focused = form.ActiveControl();
  const Control* c = focused;
  while (c && c != &hidden) c = c->Container();
  if (!c) return;
  if (form.Visible()) {
    if (form.FocusHome()) return;
    auto plainField = [](const Control& k) {
      const auto* field = dynamic_cast<const TextBox*>(&k);
      return field && !field->Locked() && !k.GotFocus;
    };
    if (Control* next = form.nextInTabOrder(false, plainField)) {
      form.setFocusControl(next);
      return;
    }
  }
  form.setFocusControl(nullptr);
}

}  // namespace

void Control::setVisible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  if (!v) HandFocusOn(*this);
  visibilityChanged();
  changed();
}

void Control::setEnabled(bool v) {
  if (enabled_ == v) return;
  enabled_ = v;
  enabledChanged();
  changed();
}

void Control::setGeometry(Single left, Single top, Single width, Single height) {
  // The original refuses negative sizes with "Invalid property value".
  if (width < 0 || height < 0) ThrowModelError(kErrInvalidPropertyValue);
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  geometryChanged();
  changed();
  owner_.controlGeometryChanged(*this);
}

void Control::setLeft(Single v) { setGeometry(v, top_, width_, height_); }
void Control::setTop(Single v) { setGeometry(left_, v, width_, height_); }
void Control::setWidth(Single v) { setGeometry(left_, top_, v, height_); }
void Control::setHeight(Single v) { setGeometry(left_, top_, width_, v); }
void Control::Move(Single left, Single top, Single width, Single height) { setGeometry(left, top, width, height); }
void Control::Move(Single left, Single top) { setGeometry(left, top, width_, height_); }

void Control::setToolTipText(const std::string& v) {
  toolTip_ = v;
  changed();
}

void Control::setBackColor(Color c) { setColor(backColor_, c); }
void Control::setForeColor(Color c) { setColor(foreColor_, c); }

void Control::setColor(Color& colour, Color c) {
  if (colour == c) return;
  colour = c;
  colorsChanged();
  changed();
}

void Control::setFont(const FontStyle& f) {
  if (f.size <= 0) ThrowModelError(kErrInvalidPropertyValue);
  font_ = f;
  fontChanged();
  changed();
}

void Control::setMousePointer(Integer v) {
  mousePointer_ = v;
  changed();
}

void Control::Drag(Integer action) {
  WindowSystem& ws = owner_.windows();
  if (action == 1) {
    ws.beginDrag(*this);
  } else if (ws.dragSource() == this) {
    ws.cancelDrag();
  }
}

void Control::SetFocus() {
  // The original refuses the focus for a hidden or disabled control or window.
  if (!canFocus() || !effectivelyVisible() || !effectivelyEnabled() || !owner_.Visible())
    ThrowModelError(kErrInvalidCall);
  owner_.setFocusControl(this);
}

bool Control::hasFocus() const { return owner_.ActiveControl() == this; }

void Control::ZOrder(Integer position) {
  (void)position;
  changed();
}

void Control::Refresh() { changed(); }

Single Control::scaleXFromPixels(int xPixels) const {
  return static_cast<Single>(xPixels) * owner_.windows().twipsPerPixelX();
}

Single Control::scaleYFromPixels(int yPixels) const {
  return static_cast<Single>(yPixels) * owner_.windows().twipsPerPixelY();
}

void Control::userClick() {
  if (!effectivelyEnabled() || !effectivelyVisible()) return;
  if (canFocus() && owner_.ActiveControl() != this) owner_.setFocusControl(this);
  fire(Click);
}

void Control::userMouseClick() {
  if (!effectivelyEnabled() || !effectivelyVisible()) return;
  fire(Click);
}

void Control::userDblClick() {
  if (!effectivelyEnabled() || !effectivelyVisible()) return;
  fire(DblClick);
}

void Control::userMouseDown(Integer button, Integer shift, int xPixels, int yPixels) {
  if (!effectivelyEnabled() || !effectivelyVisible()) return;
  // In automatic drag mode the press starts a drag instead of mouse events.
  if (dragMode_ == 1 && button == vbLeftButton) {
    owner_.windows().beginDrag(*this);
    return;
  }
  if (canFocus() && owner_.ActiveControl() != this) owner_.setFocusControl(this);
  if (MouseDown) MouseDown(button, shift, scaleXFromPixels(xPixels), scaleYFromPixels(yPixels));
}

void Control::userMouseMove(Integer button, Integer shift, int xPixels, int yPixels) {
  if (!effectivelyEnabled() || !effectivelyVisible()) return;
  if (MouseMove) MouseMove(button, shift, scaleXFromPixels(xPixels), scaleYFromPixels(yPixels));
}

void Control::userMouseUp(Integer button, Integer shift, int xPixels, int yPixels) {
  if (!effectivelyEnabled() || !effectivelyVisible()) return;
  if (MouseUp) MouseUp(button, shift, scaleXFromPixels(xPixels), scaleYFromPixels(yPixels));
}

void Control::userKeyDown(Integer keyCode, Integer shift) {
  if (owner_.routeKeyDown(this, keyCode, shift)) keyDownDefault(keyCode, shift);
}

void Control::userKeyPress(Integer keyAscii) {
  if (owner_.routeKeyPress(this, keyAscii)) keyPressDefault(keyAscii);
}

void Control::userKeyUp(Integer keyCode, Integer shift) { owner_.routeKeyUp(this, keyCode, shift); }

void Control::userKey(Integer keyCode, Integer shift, Integer keyAscii) {
  if (!effectivelyEnabled() || !effectivelyVisible()) return;
  if (owner_.ActiveControl() != this && canFocus()) owner_.setFocusControl(this);
  // Tab moves the focus and reaches no key event, unless the control's
  // KeyDown takes it.
  if (keyCode == vbKeyTab && (shift & vbCtrlMask) == 0) {
    if (tabToKeyDown_) {
      Integer code = keyCode;
      owner_.routeKeyDown(this, code, shift);
      if (code == 0 || windows().ended()) return;
    }
    owner_.focusNext((shift & vbShiftMask) != 0);
    return;
  }
  // Return and Escape go to the window's Default and Cancel buttons.
  if ((keyCode == vbKeyReturn || keyCode == vbKeyEscape) && (shift & vbCtrlMask) == 0) {
    Control* b = owner_.dialogButton(keyCode == vbKeyEscape);
    if (b && b != this && !dynamic_cast<CommandButton*>(this)) {
      b->userClick();
      return;
    }
  }
  Integer code = keyCode;
  bool shortcut = false;
  bool pass = owner_.routeKeyDown(this, code, shift, &shortcut);
  if (windows().ended()) return;
  // A menu shortcut takes the whole stroke, as an accelerator does: its
  // control character would reach whatever the menu left the keys with (a
  // cell editor would open over the current cell on it).
  if (shortcut) return;
  if (pass) keyDownDefault(code, shift);
  // A key code cleared in KeyDown still produces its character, as in the
  // original; only KeyPress can swallow the character.
  if (keyAscii != 0) userKeyPress(keyAscii);
  if (windows().ended()) return;
  Integer up = keyCode;
  owner_.routeKeyUp(this, up, shift);
}

void Control::userType(const std::string& text) {
  for (unsigned char ch : text) {
    Integer code = static_cast<Integer>(ch);
    if (ch >= 'a' && ch <= 'z') code = static_cast<Integer>(ch - 'a' + 'A');
    if (ch == '\r') code = vbKeyReturn;
    if (ch == '\t') code = vbKeyTab;
    userKey(code, 0, static_cast<Integer>(ch));
  }
}

}  // namespace kv
