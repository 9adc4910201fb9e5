// Base of every control of the window model. Geometry is in twips, relative
// to the container, held as Single as the original holds it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/runtime/vb.h"
#include "platform/services/services.h"

namespace kv {

class Form;
class WindowSystem;

using Color = std::uint32_t;  // 0x00BBGGRR

// System colours as the original stores them (high bit set, index below).
constexpr Color vbButtonFace = 0x8000000F;
constexpr Color vbWindowBackground = 0x80000005;
constexpr Color vbWindowText = 0x80000008;
constexpr Color vbButtonText = 0x80000012;
constexpr Color vbApplicationWorkspace = 0x8000000C;
constexpr Color vbHighlight = 0x8000000D;
constexpr Color vbHighlightText = 0x8000000E;
constexpr Color vbInfoBackground = 0x80000018;
// The plain 0x00BBGGRR value of a colour, system colours resolved.
Color ResolveColor(Color c);
constexpr Color RGB(int r, int g, int b) {
  return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// Mouse buttons and shift states of the mouse and key events.
enum MouseButton : Integer { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };
enum ShiftState : Integer { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };
// Key codes used by the windows.
enum KeyCodes : Integer {
  vbKeyBack = 8, vbKeyTab = 9, vbKeyReturn = 13, vbKeyShift = 16, vbKeyControl = 17, vbKeyEscape = 27,
  vbKeySpace = 32, vbKeyPageUp = 33, vbKeyPageDown = 34, vbKeyEnd = 35, vbKeyHome = 36,
  vbKeyLeft = 37, vbKeyUp = 38, vbKeyRight = 39, vbKeyDown = 40, vbKeyDelete = 46,
  vbKeyF1 = 112,
};
// State argument of DragOver.
enum DragState : Integer { vbEnter = 0, vbLeave = 1, vbOver = 2 };
// Alignment of labels and text boxes.
enum AlignmentValue : Integer { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };

// A run-time error 380 (invalid property value) unless lo <= v <= hi.
void CheckPropertyRange(long v, long lo, long hi);

// The colours and the font that windows and controls share, with the
// font's name, size and bold as properties of their own. The owner sets
// each colour and the font with its own checks and notifications
// (setBackColor, setForeColor, setFont); the font parts go through setFont.
template <class Owner>
class LookProperties {
 public:
  Color BackColor() const { return backColor_; }
  Color ForeColor() const { return foreColor_; }
  const FontStyle& Font() const { return font_; }
  const std::string& FontName() const { return font_.name; }
  void setFontName(const std::string& v) { setFontPart(&FontStyle::name, v); }
  Single FontSize() const { return font_.size; }
  void setFontSize(Single v) { setFontPart(&FontStyle::size, v); }
  bool FontBold() const { return font_.bold; }
  void setFontBold(bool v) { setFontPart(&FontStyle::bold, v); }

 protected:
  LookProperties(Color back, Color fore) : backColor_(back), foreColor_(fore) {}

  Color backColor_, foreColor_;
  FontStyle font_;

 private:
  template <class T>
  void setFontPart(T FontStyle::*part, const T& v) {
    FontStyle f = font_;
    f.*part = v;
    static_cast<Owner&>(*this).setFont(f);
  }
};

class Control : public LookProperties<Control> {
 public:
  Control(Form& owner, std::string name, int index = -1);
  // A control whose design colours are not the plain white and black.
  Control(Form& owner, std::string name, int index, Color back, Color fore);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  Form& owner() const { return owner_; }
  WindowSystem& windows() const;
  const std::string& Name() const { return name_; }
  int Index() const { return index_; }  // -1 when not part of a control array

  // The frame or picture box holding this control; nullptr: the window.
  Control* Container() const { return container_; }
  void setContainer(Control* container);
  // Visible itself and every container up to the window.
  bool effectivelyVisible() const;
  bool effectivelyEnabled() const;

  bool Visible() const { return visible_; }
  void setVisible(bool v);
  bool Enabled() const { return enabled_; }
  void setEnabled(bool v);

  Single Left() const { return left_; }
  Single Top() const { return top_; }
  Single Width() const { return width_; }
  Single Height() const { return height_; }
  void setLeft(Single v);
  void setTop(Single v);
  void setWidth(Single v);
  void setHeight(Single v);
  void Move(Single left, Single top, Single width, Single height);
  void Move(Single left, Single top);

  const std::string& ToolTipText() const { return toolTip_; }
  void setToolTipText(const std::string& v);
  const std::string& Tag() const { return tag_; }
  void setTag(const std::string& v) { tag_ = v; }
  int TabIndex() const { return tabIndex_; }
  void setTabIndex(int v) { tabIndex_ = v; }
  bool TabStop() const { return tabStop_; }
  void setTabStop(bool v) { tabStop_ = v; }
  // Tab and Shift+Tab go to the control's KeyDown first: a handler that
  // takes the key (keyCode set to 0) keeps it, and no KeyPress follows;
  // otherwise the key moves the focus as ever. A grid and its cell editor
  // move from cell to cell with it.
  bool TabToKeyDown() const { return tabToKeyDown_; }
  void setTabToKeyDown(bool v) { tabToKeyDown_ = v; }

  void setBackColor(Color c);
  void setForeColor(Color c);
  void setFont(const FontStyle& f);

  Integer MousePointer() const { return mousePointer_; }
  void setMousePointer(Integer v);
  // 0 manual, 1 automatic: pressing the mouse on the control starts a drag.
  Integer DragMode() const { return dragMode_; }
  void setDragMode(Integer v) { dragMode_ = v; }
  // Drag(1) starts a drag of this control, Drag(0) cancels, Drag(2) drops.
  void Drag(Integer action = 1);

  // Gives this control the keyboard focus (GotFocus/LostFocus fire).
  // Run-time error 5 when it is invisible or disabled.
  void SetFocus();
  bool hasFocus() const;
  void ZOrder(Integer position = 0);
  void Refresh();

  // Whether the control can take the keyboard focus at all.
  virtual bool canFocus() const { return true; }
  // Takes over the common properties of another member of its control
  // array (geometry, container, colours, font, Enabled, tool tip, tag, drag
  // mode); the new member stays hidden, as the original's Load leaves it.
  void copyDesign(const Control& from);

  // ---- events ----
  std::function<void()> Click;
  std::function<void()> DblClick;
  std::function<void()> GotFocus;
  std::function<void()> LostFocus;
  std::function<void(Integer& keyCode, Integer shift)> KeyDown;
  std::function<void(Integer& keyAscii)> KeyPress;
  std::function<void(Integer& keyCode, Integer shift)> KeyUp;
  std::function<void(Integer button, Integer shift, Single x, Single y)> MouseDown;
  std::function<void(Integer button, Integer shift, Single x, Single y)> MouseMove;
  std::function<void(Integer button, Integer shift, Single x, Single y)> MouseUp;
  std::function<void(Control& source, Single x, Single y, Integer state)> DragOver;
  std::function<void(Control& source, Single x, Single y)> DragDrop;

  // ---- user input from the presenter (and tests) ----
  // Positions are pixels relative to the control's top-left corner.
  virtual void userClick();
  // The click a mouse button makes as it goes up over the control it was
  // pressed on. The press gave the focus (userMouseDown) and a handler may
  // have sent it elsewhere since: the click leaves it where it is.
  virtual void userMouseClick();
  virtual void userDblClick();
  virtual void userMouseDown(Integer button, Integer shift, int xPixels, int yPixels);
  virtual void userMouseMove(Integer button, Integer shift, int xPixels, int yPixels);
  virtual void userMouseUp(Integer button, Integer shift, int xPixels, int yPixels);
  // One key stroke with the window's KeyPreview honoured: KeyDown, then
  // KeyPress when keyAscii is not 0, the control's own handling of the
  // character, then KeyUp.
  void userKey(Integer keyCode, Integer shift = 0, Integer keyAscii = 0);
  void userKeyDown(Integer keyCode, Integer shift = 0);
  void userKeyPress(Integer keyAscii);
  void userKeyUp(Integer keyCode, Integer shift = 0);
  // Types each character as one key stroke.
  void userType(const std::string& text);

  // Converts a position in pixels of this control to the scale of its events.
  virtual Single scaleXFromPixels(int xPixels) const;
  virtual Single scaleYFromPixels(int yPixels) const;

 protected:
  // Tells the presenter (if any) that this control's look changed.
  void changed();
  // Sets a property limited to lo..hi (run-time error 380 outside) and
  // tells the presenter.
  void setInRange(Integer& property, Integer v, Integer lo, Integer hi);
  // The control's own handling of a key that its handlers let through.
  virtual void keyDownDefault(Integer keyCode, Integer shift) { (void)keyCode; (void)shift; }
  virtual void keyPressDefault(Integer keyAscii) { (void)keyAscii; }
  // Called after the geometry changed by code or by the presenter.
  virtual void geometryChanged() {}
  virtual void fontChanged() {}
  virtual void colorsChanged() {}
  virtual void visibilityChanged() {}
  virtual void enabledChanged() {}
  static void fire(const std::function<void()>& f) {
    if (f) f();
  }

 private:
  friend class Form;
  void setGeometry(Single left, Single top, Single width, Single height);
  void setColor(Color& colour, Color c);

  bool attached_ = false;  // in its window's control list: the presenter may hear of it
  Form& owner_;
  std::string name_;
  int index_;
  Control* container_ = nullptr;
  bool visible_ = true;
  bool enabled_ = true;
  Single left_ = 0, top_ = 0, width_ = 1200, height_ = 375;
  std::string toolTip_, tag_;
  int tabIndex_ = 0;
  bool tabStop_ = true;
  bool tabToKeyDown_ = false;
  Integer mousePointer_ = 0;
  Integer dragMode_ = 0;
};

}  // namespace kv
