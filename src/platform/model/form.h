// A window of the model. Subclasses create their controls in their
// constructor and fill them in Form_Load, which runs on first reference.
//
// Public methods of a window class call Load() first: the original loads a
// window on any reference to one of its members.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/model/control.h"
#include "platform/model/surface.h"
#include "platform/model/window_id.h"
#include "platform/model/window_system.h"
#include "platform/services/image.h"

namespace kv {

class WindowSystem;
class Menu;

enum WindowStateValue : Integer { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };
enum FormBorderStyle : Integer {
  vbBSNone = 0, vbFixedSingle = 1, vbSizable = 2, vbFixedDialog = 3, vbFixedToolWindow = 4, vbSizableToolWindow = 5
};
enum UnloadMode : Integer {
  vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2, vbAppTaskManager = 3, vbFormMDIForm = 4, vbFormOwner = 5
};
enum ZOrderPosition : Integer { vbBringToFront = 0, vbSendToBack = 1 };
// "A form can't be moved or sized while minimized or maximized".
constexpr int kErrCantMoveMinMax = 384;

class Form : public Surface, public LookProperties<Form> {
 public:
  Form(WindowSystem& windows, std::string className);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  WindowSystem& windows() const { return windows_; }
  Services& services() const;
  const std::string& ClassName() const { return className_; }
  // True for the default instance the WindowSystem hands out by name.
  bool isDefaultInstance() const { return defaultInstance_; }

  // Loads the window (Form_Load runs once) unless it is loaded already.
  void Load();
  // While the subclass constructor runs (until the window system hands the
  // window out, or until Load), property setters only record the design
  // values: they neither load the window nor fire events.
  bool designing() const { return designing_; }
  void endDesign() { designing_ = false; }
  bool IsLoaded() const { return loaded_; }
  // Closes the window from code: QueryUnload(cancel, mode), then Unload;
  // either can cancel. Returns false when cancelled. A default instance is
  // forgotten, so the next reference creates it anew.
  bool Unload(Integer unloadMode = vbFormCode);

  // The named control; referring to it loads the window first. A name the
  // window does not carry raises run-time error 730 with the name.
  template <class T>
  T& control(const std::string& name, int index = -1) {
    Load();
    return dynamic_cast<T&>(namedControl(name, index));
  }
  // The same without loading, for the window's own design tables while it
  // is built or loads: error 730 with the name when there is none.
  Control& namedControl(const std::string& name, int index = -1) const;
  // The look-up for a control that may be missing by design (a window
  // without angle buttons): the control, or nullptr.
  Control* findControl(const std::string& name, int index = -1) const;
  // The same by typed name: the control of that class, or nullptr.
  template <class T>
  T& control(ControlId<T> id, int index = -1) { return control<T>(std::string(id.name), index); }
  template <class T>
  T* findControl(ControlId<T> id, int index = -1) const {
    return dynamic_cast<T*>(findControl(std::string(id.name), index));
  }

  // The tables of the window's design that name its controls (captions,
  // tool tips, menus, places, colours, focus steps), so that a check can
  // resolve every name without running the code that applies them.
  struct NameTable {
    std::string table;
    std::vector<std::string> names;
    std::string window{};  // whose controls they are; empty: this window's
  };
  virtual std::vector<NameTable> DesignNameTables() const { return {}; }
  // Every control, in creation order (menus included).
  const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
  // The members of a control array, by index.
  std::vector<Control*> controlArray(const std::string& name) const;
  // Adds a new member to an existing control array at run time (the
  // original's Load statement); it takes over the common properties of the
  // array's lowest member (Control::copyDesign) and starts hidden. Run-time
  // error 360 when the index exists.
  template <class T>
  T& loadArrayMember(const std::string& name, int index) {
    Load();
    Control* design = checkNewArrayMember(name, index);
    T& c = add<T>(name, index);
    if (design) c.copyDesign(*design);
    announce(c);
    return c;
  }
  // Removes a run-time member of a control array.
  void unloadArrayMember(const std::string& name, int index);

  const std::string& Caption() const { return caption_; }
  void setCaption(const std::string& caption);
  bool Visible() const { return visible_; }
  void setVisible(bool visible);
  // Shows the window modeless and activates it.
  void Show();
  void Hide();
  // How often the window has been loaded or has appeared (hidden to
  // visible); it changes between two activations when the window was away.
  long Appearances() const { return appearances_; }
  // Brings the window to the front (0) or sends it to the back (1).
  void ZOrder(Integer position = vbBringToFront);
  // Activates the window; run-time error 5 when it is hidden.
  void SetFocus();
  // Redraws now (Paint fires for a surface without AutoRedraw).
  void Refresh();
  // The client area as the user sees it, controls included: rendered by
  // the presenter when one is attached, else composed from the model
  // (platform/model/window_image.h). Pixels = twips / TwipsPerPixel.
  kv::Image WindowImage();
  // Prints WindowImage at the top left of the page, at the client area's
  // size in twips, then ends the document (EndDoc); on a failure the page
  // is killed. Without a printer: run-time error 482 to the caller.
  void PrintForm();

  // ---- geometry: outer frame in twips, inner size through the surface ----
  Single Left() const { return left_; }
  Single Top() const { return top_; }
  Single Width() const;
  Single Height() const;
  // Each raises run-time error 384 while the window is minimised or maximised.
  void setLeft(Single v);
  void setTop(Single v);
  void setWidth(Single v);
  void setHeight(Single v);
  void Move(Single left, Single top, Single width, Single height);
  void Move(Single left, Single top);
  // The user moved the window, and code has not moved it elsewhere since.
  bool placedByUser() const { return placedByUser_; }
  // The place just given by code is one the user chose earlier (read back
  // from where it was kept): it counts as placed by the user.
  void takePlaceAsUsers() { placedByUser_ = true; }
  Integer WindowState() const { return windowState_; }
  void setWindowState(Integer state);
  Integer BorderStyle() const { return borderStyle_; }
  void setBorderStyle(Integer style);
  // The frame around the inner area, in twips, for the current style/menu.
  Single frameWidth() const;   // left + right
  Single frameHeight() const;  // caption + menu bar + top + bottom
  Single frameLeft() const;    // left edge to inner area
  Single frameTop() const;     // top edge to inner area
  // How far the outer rectangle may pass each edge of the screen with the
  // frame drawn around the window still wholly on it: the window manager's
  // frame is thinner than the window's own on most sides, so that a window
  // the user put against an edge stands a few pixels beyond it in the
  // model. Without a window manager the window's own frame is the one
  // drawn (none). Before a window of its border style showed, the manager's
  // frame is not known: the window's own frame may pass the edge, so that no
  // place that may lie wholly on the screen is moved (viewManagerFrame
  // brings in one that does not).
  EdgeAllowance screenEdgeAllowance() const;
  // The narrowest outer width the window takes, in twips: room for the
  // widest title of its menu bar, so that a wrapped bar never hides a menu.
  // Narrower sizes set by code or by the user give this width; 0 where the
  // bar does not wrap (no text metrics) or there is no menu bar.
  Single minimumWidth() const;

  // ---- look ----
  void setBackColor(Color c);
  void setForeColor(Color c);
  void setFont(const FontStyle& f);
  const kv::Image& Icon() const { return icon_; }
  void setIcon(const kv::Image& icon);
  Integer MousePointer() const { return mousePointer_; }
  void setMousePointer(Integer v);
  bool KeyPreview() const { return keyPreview_; }
  void setKeyPreview(bool v) { keyPreview_ = v; }
  const std::string& Tag() const { return tag_; }
  void setTag(const std::string& v) { tag_ = v; }
  bool ShowInTaskbar() const { return showInTaskbar_; }
  void setShowInTaskbar(bool v) { showInTaskbar_ = v; }
  // The window this one belongs to, by class name (a list, result or edit
  // window beside the window it serves); empty for none. Windows that belong
  // to one window keep clear of each other as they appear beside it.
  const std::string& ownerName() const { return ownerName_; }
  void setOwnerName(const std::string& v) { ownerName_ = v; }
  // Kept in front of its owner by the window manager, also when the user
  // clicks into the owner: a small window the user fills in for the owner.
  bool staysInFrontOfOwner() const { return inFrontOfOwner_; }
  void setStaysInFrontOfOwner(bool v) { inFrontOfOwner_ = v; }

  // ---- focus and menus ----
  // The control with the keyboard focus in this window (nullptr: none).
  Control* ActiveControl() const { return focus_; }
  // The field the user goes on typing in, by control name, in order of
  // preference: when the control holding the focus goes out of sight and no
  // handler sends the focus elsewhere, the first of them that can take it
  // gets it (Control::setVisible).
  void setFocusHome(std::vector<std::string> names) { focusHome_ = std::move(names); }
  const std::vector<std::string>& focusHome() const { return focusHome_; }
  // Gives the focus to the first home field that can take it; false (and
  // the focus unchanged) when none can.
  bool FocusHome();
  // The window's command buttons give the keys to its home field once their
  // click has run, unless the click sent them elsewhere: a blank the user
  // types into his line never presses the button again nor answers its
  // question (the calculators and the windows of their stores).
  void setButtonsHandKeysHome(bool v) { buttonsHandKeysHome_ = v; }
  bool buttonsHandKeysHome() const { return buttonsHandKeysHome_; }
  // Top-level menus of the window's menu bar, in creation order.
  std::vector<Menu*> topMenus() const;
  // The menu bar's row of each top-level menu that shows in it (visible,
  // not a separator), in order; rows count from 0. Empty without a menu bar.
  std::vector<std::pair<Menu*, int>> menuBarRows() const;
  int menuBarRowCount() const;
  // Shows a menu as a popup at a point in the window's scale (at the
  // mouse pointer when no point is given). The presenter runs it; headless,
  // the request is recorded and a test picks an item with Menu::userClick.
  void PopupMenu(Menu& menu);
  void PopupMenu(Menu& menu, Single x, Single y);

  // ---- event handlers; public so that other windows can call them ----
  virtual void Form_Load() {}
  virtual void Form_Activate() {}
  virtual void Form_Deactivate() {}
  virtual void Form_Resize() {}
  virtual void Form_QueryUnload(Integer& cancel, Integer unloadMode) { (void)cancel; (void)unloadMode; }
  virtual void Form_Unload(Integer& cancel) { (void)cancel; }
  virtual void Form_Paint() {}
  virtual void Form_Click() {}
  virtual void Form_DblClick() {}
  virtual void Form_GotFocus() {}
  virtual void Form_LostFocus() {}
  virtual void Form_MouseDown(Integer button, Integer shift, Single x, Single y) { (void)button, (void)shift, (void)x, (void)y; }
  virtual void Form_MouseMove(Integer button, Integer shift, Single x, Single y) { (void)button, (void)shift, (void)x, (void)y; }
  virtual void Form_MouseUp(Integer button, Integer shift, Single x, Single y) { (void)button, (void)shift, (void)x, (void)y; }
  virtual void Form_KeyDown(Integer& keyCode, Integer shift) { (void)keyCode, (void)shift; }
  virtual void Form_KeyPress(Integer& keyAscii) { (void)keyAscii; }
  virtual void Form_KeyUp(Integer& keyCode, Integer shift) { (void)keyCode, (void)shift; }
  virtual void Form_DragOver(Control& source, Single x, Single y, Integer state) { (void)source, (void)x, (void)y, (void)state; }
  virtual void Form_DragDrop(Control& source, Single x, Single y) { (void)source, (void)x, (void)y; }

  // ---- user input from the presenter (and tests) ----
  // The user closed the window with its close box (QueryUnload mode 0).
  bool userClose();
  // The user moved or resized the outer frame (twips); Resize fires when
  // the size changed.
  void userMoveResize(Single left, Single top, Single width, Single height);
  void userSetWindowState(Integer state);
  // Positions in pixels of the inner area.
  void userClick();
  void userDblClick();
  void userMouseDown(Integer button, Integer shift, int xPixels, int yPixels);
  void userMouseMove(Integer button, Integer shift, int xPixels, int yPixels);
  void userMouseUp(Integer button, Integer shift, int xPixels, int yPixels);
  // A key stroke with no control focused: the window's own key events.
  void userKey(Integer keyCode, Integer shift = 0, Integer keyAscii = 0);
  // The user moved the focus to a control (nullptr: to the window).
  void userFocus(Control* control);
  // The presenter repainted the window; Paint fires unless AutoRedraw.
  void userPaint();
  // The window manager framed the window so. A window whose frame then
  // passes the screen's edge, though it fits on the screen, is moved in just
  // far enough; no event fires, and a place the user gave it stays his.
  void viewManagerFrame(const ManagerFrame& frame);

  // ---- used by controls and the window system ----
  void setFocusControl(Control* control);
  // The Tab key: the next (or previous) control in TabIndex order that can
  // take the focus.
  void focusNext(bool backwards);
  // The next control after the focused one in TabIndex order that can take
  // the focus and that `takes` accepts, round to the first; nullptr when
  // there is none but the focused control itself.
  Control* nextInTabOrder(bool backwards, const std::function<bool(const Control&)>& takes = {}) const;
  // Runs the window's and the control's key events in the original's order.
  // A menu shortcut runs its menu instead and sets `shortcut`: the stroke
  // ends there.
  bool routeKeyDown(Control* target, Integer& keyCode, Integer shift, bool* shortcut = nullptr);
  bool routeKeyPress(Control* target, Integer& keyAscii);
  void routeKeyUp(Control* target, Integer& keyCode, Integer shift);
  void notifyChanged();
  // A top-level menu appeared or disappeared: the inner height follows.
  void menuBarChanged();
  // The visible, enabled Default (or Cancel) command button, if any.
  Control* dialogButton(bool cancel) const;
  void controlGeometryChanged(Control& c);
  void forgetControl(Control& c);
  void markDefaultInstance() { defaultInstance_ = true; }
  Menu* pendingPopup() const { return pendingPopup_; }
  void clearPendingPopup() { pendingPopup_ = nullptr; }

 protected:
  // Creates a control owned by this window (call from the constructor).
  template <class T, class... Args>
  T& add(const std::string& name, int index = -1, Args&&... args) {
    auto c = std::make_unique<T>(*this, name, index, std::forward<Args>(args)...);
    T& ref = *c;
    controls_.push_back(std::move(c));
    attach(ref);
    return ref;
  }
  template <class T, class... Args>
  T& add(ControlId<T> id, int index = -1, Args&&... args) {
    return add<T>(std::string(id.name), index, std::forward<Args>(args)...);
  }
  // A control that other windows reach as a host control: this window must
  // be the one the constant names. T, when given, is the class made, one
  // derived from the class the callers expect (a RichTextBox for a TextBox).
  template <class T = void, class C>
  auto& add(const HostControl<C>& host, int index = -1) {
    using Made = std::conditional_t<std::is_void_v<T>, C, T>;
    static_assert(std::is_base_of_v<C, Made>, "the control must be of the class its callers expect");
    checkHost(host.window.name);
    return add<Made>(std::string(host.control.name), index);
  }

  // Surface hooks.
  Color surfaceBackColor() const override { return backColor_; }
  Color surfaceForeColor() const override { return foreColor_; }
  const FontStyle& surfaceFont() const override { return font_; }
  Services& surfaceServices() const override { return services(); }
  void surfaceChanged() override;
  void surfacePaint() override { Form_Paint(); }

 private:
  // The border on each side and, above the inner area and its menu bar, the
  // border with the title bar, in pixels, as the border style draws them.
  int borderPixels() const;
  int captionPixels() const;
  void RequestPopup(Menu& menu, Single x, Single y, bool atPointer);
  double menuTitlePixels(const Menu& menu) const;
  void checkHost(const char* windowName) const;
  // Leaves the loaded state: hidden, not active, default instance forgotten.
  void discardLoaded();
  Control* checkNewArrayMember(const std::string& name, int index);
  void announce(Control& c);
  static void attach(Control& c) { c.attached_ = true; }
  void checkMovable() const;
  void ensureLoaded();
  void applyGeometry(Single left, Single top, Single width, Single height);
  void moveByCode(Single left, Single top, Single width, Single height);
  void updateInner();
  void fireResize();
  Single scaleXFromPixels(int xPixels) const;
  Single scaleYFromPixels(int yPixels) const;

  WindowSystem& windows_;
  std::string className_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::string caption_;
  bool loaded_ = false;
  bool designing_ = true;
  bool visible_ = false;
  bool defaultInstance_ = false;
  bool shownOnce_ = false;
  long appearances_ = 0;
  bool unloading_ = false;

  Single left_ = 0, top_ = 0, width_ = 4800, height_ = 3600;
  Integer windowState_ = vbNormal;
  bool placedByUser_ = false;
  Integer borderStyle_ = vbSizable;
  kv::Image icon_;
  Integer mousePointer_ = 0;
  bool keyPreview_ = false;
  bool showInTaskbar_ = true;
  std::string ownerName_;
  bool inFrontOfOwner_ = false;
  std::string tag_;
  Control* focus_ = nullptr;
  std::vector<std::string> focusHome_;
  bool buttonsHandKeysHome_ = false;
  Menu* pendingPopup_ = nullptr;
};

template <class C>
C& WindowSystem::control(const HostControl<C>& host) {
  return form(host.window).control(host.control);
}

}  // namespace kv
