/*
 * Runs a window's life in the model: loading, showing, hiding and unloading, along with its frame
 * geometry, focus, key routing and menus. Calls by code mostly load the form first, while calls
 * from the presenter (the user... methods) are mostly ignored when it is not loaded. A change
 * updates the fields first, then tells the window system or its optional observer, then runs the
 * form's handler. Handlers run synchronously and may hide, unload or resize the same form, so
 * loaded_, visible_ and focus_ are tested again after they return. Sizes are kept in twips for the
 * outer window, and updateInner derives the inner area from them.
 */
#include "platform/model/form.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/model/command_button.h"
#include "platform/model/menu.h"
#include "platform/model/model_error.h"
#include "platform/model/picture_box.h"
#include "platform/model/text_box.h"
#include "platform/model/timer.h"
#include "platform/model/window_image.h"
#include "platform/model/window_observer.h"
#include "platform/model/window_system.h"

namespace kv {

// The inner size is worked out before the window system hears of the form. No controls exist yet,
// so no menu bar counts towards the frame.
Form::Form(WindowSystem& windows, std::string className)
    : LookProperties(vbButtonFace, vbButtonText), windows_(windows), className_(std::move(className)) {
  updateInner();
  windows_.formConstructed(this);
}

// focus_ is cleared first so that it does not point at a control that is already gone. The window
// system hears of the end after the controls are destroyed.
Form::~Form() {
  // Children before parents: menus and containers point at earlier controls.
  focus_ = nullptr;
  while (!controls_.empty()) controls_.pop_back();
  windows_.formDestructed(this);
}

Services& Form::services() const { return windows_.services(); }

void Form::notifyChanged() {
  if (IWindowObserver* o = windows_.observer()) o->formChanged(*this);
}

void Form::surfaceChanged() {
  if (IWindowObserver* o = windows_.observer()) o->surfaceChanged(*this);
}

// ---- life cycle ----

void Form::ensureLoaded() {
  // While the form is being designed, property setters work without loading it. Load ends that
  // state for good, so after an unload the next setter loads the form again.
  if (!designing_) Load();
}

// The flags are set before Form_Load runs, so a property set or a Show inside that handler finds
// the form loaded and does not start a second load. Timers restart and the observer hears of the
// load before the handler too.
void Form::Load() {
  if (loaded_) return;
  designing_ = false;
  loaded_ = true;
  ++appearances_;
  updateInner();
  for (auto& c : controls_)
    if (auto* t = dynamic_cast<Timer*>(c.get())) t->restart();
  if (IWindowObserver* o = windows_.observer()) o->formLoaded(*this);
  try {
    Form_Load();
  } catch (...) {
    // A window whose load failed is not kept: the next reference loads it anew.
    if (loaded_) discardLoaded();
    throw;
  }
}

// Returns true when nothing is left to stop the closing, false when a handler set cancel.
// QueryUnload is asked first, and Form_Unload runs only if it did not cancel. A nested call made
// from one of these handlers returns true at once and leaves the work to the outer call.
bool Form::Unload(Integer unloadMode) {
  if (!loaded_ || unloading_) return true;
  unloading_ = true;
  Integer cancel = 0;
  try {
    Form_QueryUnload(cancel, unloadMode);
    // Ending the program from a closing handler stops everything at once.
    if (cancel == 0 && !windows_.ended()) Form_Unload(cancel);
  } catch (...) {
    // Without this reset a throwing handler would leave the form impossible to unload, since later
    // calls would return at the top.
    unloading_ = false;
    throw;
  }
  unloading_ = false;
  // Once the program has ended, the form is not discarded here and a cancel no longer counts.
  if (windows_.ended()) return true;
  if (cancel != 0) return false;
  if (!loaded_) return true;  // a handler unloaded it already
  discardLoaded();
  return true;
}

// Drops the loaded state without asking handlers; both Unload and a failed Load end here. The
// flags are cleared before anyone is told, so a callback sees an unloaded form. The controls and
// property values stay in the object, and shownOnce_ is reset so that the next first showing fires
// Resize again.
void Form::discardLoaded() {
  const bool wasVisible = visible_;
  visible_ = false;
  focus_ = nullptr;
  loaded_ = false;
  shownOnce_ = false;
  if (wasVisible) {
    if (IWindowObserver* o = windows_.observer()) o->formHidden(*this);
  }
  windows_.formUnloaded(*this);
  if (IWindowObserver* o = windows_.observer()) o->formUnloaded(*this);
  // This comes last, and no member is used after it.
  if (defaultInstance_) windows_.forgetDefaultInstance(this);
}

// For callers that need the control to exist: a missing one raises an error instead of giving a
// null pointer.
Control& Form::namedControl(const std::string& name, int index) const {
  if (Control* c = findControl(name, index)) return *c;
  ThrowControlNotFound(className_, name, index);
}

void Form::checkHost(const char* windowName) const {
  if (className_ != windowName)
    throw std::logic_error(className_ + " creates a control that other windows look for in " + windowName);
}

// Name and index must both match, so asking for a control array's name with the wrong index finds
// nothing. The result is null when there is no match.
Control* Form::findControl(const std::string& name, int index) const {
  for (const auto& c : controls_)
    if (c->Index() == index && c->Name() == name) return c.get();
  return nullptr;
}

// Members come back by ascending index, whatever order they were created in; controls with a
// negative index are not array members.
std::vector<Control*> Form::controlArray(const std::string& name) const {
  std::vector<Control*> out;
  for (const auto& c : controls_)
    if (c->Name() == name && c->Index() >= 0) out.push_back(c.get());
  std::sort(out.begin(), out.end(), [](Control* a, Control* b) { return a->Index() < b->Index(); });
  return out;
}

// Checks that the index is free, then returns the member with the lowest index, or null for an
// array without members. With members 3, 0 and 5, asking for 4 returns member 0, and asking for 5
// raises error 360.
Control* Form::checkNewArrayMember(const std::string& name, int index) {
  if (index < 0) ThrowModelError(kErrInvalidCall);
  if (findControl(name, index)) ThrowModelError(360);
  const std::vector<Control*> members = controlArray(name);
  return members.empty() ? nullptr : members.front();
}

void Form::announce(Control& c) {
  if (IWindowObserver* o = windows_.observer()) o->controlCreated(c);
}

void Form::unloadArrayMember(const std::string& name, int index) {
  auto it = std::find_if(controls_.begin(), controls_.end(),
                         [&](const auto& c) { return c->Name() == name && c->Index() == index; });
  if (it == controls_.end()) ThrowModelError(340);
  // References to the control are dropped and the observer is told while the object still exists;
  // the erase then destroys it.
  forgetControl(**it);
  if (IWindowObserver* o = windows_.observer()) o->controlDestroyed(**it);
  controls_.erase(it);
}

// Focus is dropped without firing LostFocus. Controls inside the departing one are kept and lose
// their container, so none of them points at a destroyed object.
void Form::forgetControl(Control& c) {
  if (focus_ == &c) focus_ = nullptr;
  for (auto& other : controls_)
    if (other->Container() == &c) other->setContainer(nullptr);
}

// ---- showing ----

void Form::setCaption(const std::string& caption) {
  ensureLoaded();
  caption_ = caption;
  notifyChanged();
}

void Form::setVisible(bool visible) {
  if (visible)
    Show();
  else
    Hide();
}

void Form::Show() {
  Load();
  if (!loaded_) return;  // Form_Load unloaded it
  // Taken before visible_ changes, because the painting at the end is only for a window that was
  // hidden when the call began.
  const bool appearing = !visible_;
  if (appearing) {
    visible_ = true;
    ++appearances_;
    windows_.formShown(*this);
    if (IWindowObserver* o = windows_.observer()) o->formShown(*this);
    if (!shownOnce_) {
      // Set before the event, so a Resize handler that calls Show does not fire a second first
      // Resize.
      shownOnce_ = true;
      fireResize();
      // The Resize handler may have hidden or unloaded the form or ended the program; activating
      // it then would bring back a window that is gone. The same test follows activation.
      if (!visible_ || !loaded_ || windows_.ended()) return;
    }
  }
  windows_.activate(*this);
  if (!visible_ || !loaded_ || windows_.ended()) return;
  if (!focus_) {
    // The first control in tab order that can take the focus gets it.
    Control* first = nullptr;
    // The lowest TabIndex wins; on a tie the control created earlier stays, because only a
    // strictly smaller index replaces it.
    for (auto& c : controls_) {
      if (!c->canFocus() || !c->TabStop() || !c->effectivelyVisible() || !c->effectivelyEnabled()) continue;
      if (!first || c->TabIndex() < first->TabIndex()) first = c.get();
    }
    if (first) setFocusControl(first);
  }
  // A window that appears is painted; the presenter reports later exposures.
  if (appearing && visible_ && loaded_) {
    // The form paints before its picture boxes. Handlers run by the focus change may have hidden
    // the form, hence the test above.
    repaint();
    for (auto& c : controls_)
      if (auto* p = dynamic_cast<PictureBox*>(c.get()); p && p->effectivelyVisible()) p->userPaint();
  }
}

// Hiding a form that is not loaded loads it, running Form_Load, and leaves it loaded but unseen.
void Form::Hide() {
  Load();
  if (!visible_) return;
  visible_ = false;
  if (IWindowObserver* o = windows_.observer()) o->formHidden(*this);
  windows_.formHidden(*this);
}

void Form::ZOrder(Integer position) {
  Load();
  if (position == vbBringToFront)
    windows_.raise(*this);
  else
    windows_.lower(*this);
}

void Form::SetFocus() {
  Load();
  // Tested after Load, since Form_Load may itself have shown the form.
  if (!visible_) ThrowModelError(kErrInvalidCall);
  windows_.activate(*this);
}

void Form::Refresh() {
  Load();
  repaint();
  notifyChanged();
}

// Prefers the picture the observer renders. Without an observer, or when it returns a null image,
// the picture is composed from the model.
kv::Image Form::WindowImage() {
  Load();
  if (IWindowObserver* o = windows_.observer()) {
    kv::Image shown = o->renderWindow(*this);
    if (!shown.isNull()) return shown;
  }
  return ComposeWindowImage(*this);
}

void Form::PrintForm() {
  Load();
  IPrinter* printer = services().printer.get();
  if (!printer) throw VbError(kErrPrinter);
  // The printer may keep a reference to the picture until the page is done.
  const kv::Image picture = WindowImage();
  try {
    printer->PaintPicture(picture, 0, 0, innerWidthTwips(), innerHeightTwips());
    printer->EndDoc();
  } catch (...) {
    // A half-made page must not come out with the next document.
    try {
      printer->KillDoc();
    } catch (...) {
    }
    // Passes on the first error; a failure of KillDoc is swallowed so that it cannot hide the
    // cause.
    throw;
  }
}

// ---- geometry ----

int Form::borderPixels() const {
  const FrameMetrics& m = windows_.frameMetrics();
  switch (borderStyle_) {
    case vbBSNone: return 0;
    case vbSizable: case vbSizableToolWindow: return m.sizableBorder;
    default: return m.fixedBorder;
  }
}

// Pixels from the window's top edge to the bottom of the title bar, top border included. The menu
// bar is added in frameTop.
int Form::captionPixels() const {
  const FrameMetrics& m = windows_.frameMetrics();
  switch (borderStyle_) {
    case vbBSNone: return 0;
    case vbSizable: return m.sizableBorder + m.captionHeight;
    case vbFixedToolWindow: return m.fixedBorder + m.toolCaptionHeight;
    case vbSizableToolWindow: return m.sizableBorder + m.toolCaptionHeight;
    default: return m.fixedBorder + m.captionHeight;
  }
}

// Left and right borders together; half of it serves as the left, and in frameHeight as the bottom
// border.
Single Form::frameWidth() const { return static_cast<Single>(2 * borderPixels()) * windows_.twipsPerPixelX(); }

Single Form::frameLeft() const { return frameWidth() / 2; }

// How far each edge may differ from the screen edge when a window manager draws the frame, in
// twips. Without such a manager it is empty. A border style whose frame has not been reported yet
// uses a default ManagerFrame.
EdgeAllowance Form::screenEdgeAllowance() const {
  if (!windows_.framedByManager()) return {};
  const ManagerFrame* known = windows_.managerFrame(borderStyle_);
  const ManagerFrame m = known ? *known : ManagerFrame{};
  // The menu bar belongs to the inner area on the screen: above it the
  // border and the title bar.
  const int border = borderPixels();
  const EdgePixels x = ManagerFrameAllowance(border, border, m.left, m.right);
  const EdgePixels y = ManagerFrameAllowance(captionPixels(), border, m.top, m.bottom);
  const float tx = windows_.twipsPerPixelX(), ty = windows_.twipsPerPixelY();
  return {static_cast<float>(x.lead) * tx, static_cast<float>(y.lead) * ty, static_cast<float>(x.trail) * tx,
          static_cast<float>(y.trail) * ty};
}

Single Form::frameTop() const {
  const FrameMetrics& m = windows_.frameMetrics();
  int px = captionPixels();
  bool menuBar = false;
  for (const auto& c : controls_) {
    const Menu* mm = dynamic_cast<const Menu*>(c.get());
    if (mm && mm->isTopLevel() && mm->Visible()) {
      menuBar = true;
      break;
    }
  }
  // At least one row counts, because a visible top-level separator makes a menu bar yet gets no
  // entry in menuBarRows. With a sizable border of 4, a caption of 19, a row height of 20 and two
  // rows, the top is 4 + 19 + 40 = 63 pixels.
  if (menuBar && borderStyle_ != vbBSNone) px += m.menuBarHeight * std::max(1, menuBarRowCount());
  return static_cast<Single>(px) * windows_.twipsPerPixelY();
}

// The pixels a title takes in the menu bar; 0 where the bar does not wrap.
double Form::menuTitlePixels(const Menu& menu) const {
  const FrameMetrics& m = windows_.frameMetrics();
  const auto& metrics = windows_.services().textMetrics;
  if (m.menuItemPadding < 0 || !metrics) return 0;
  // The caption as shown: "&&" is one "&", a single "&" marks the access key.
  std::string shown;
  const std::string& caption = menu.Caption();
  // "&Save && Exit" becomes "Save & Exit". An "&" at the very end has nothing after it and is
  // kept.
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return std::ceil(metrics->TextWidth(shown, m.menuFont) / windows_.twipsPerPixelX()) + m.menuItemPadding;
}

// Wide enough for the widest single menu title, since titles can wrap but not split; 0 means no
// limit. With titles of 40 and 75 pixels, a margin of 6 and 15 twips per pixel, it is 81 * 15 =
// 1215 twips plus the frame.
Single Form::minimumWidth() const {
  if (borderStyle_ == vbBSNone) return 0;
  const FrameMetrics& m = windows_.frameMetrics();
  double widest = 0;
  for (Menu* menu : topMenus())
    if (menu->Visible() && !menu->isSeparator()) widest = std::max(widest, menuTitlePixels(*menu));
  return widest > 0 ? static_cast<Single>(widest + m.menuBarMargin) * windows_.twipsPerPixelX() + frameWidth() : 0;
}

// Gives each visible top-level menu its row, counted from 0. With room for 200 pixels and titles
// of 90, 80 and 60, the first two reach 170 and the third would reach 230, so it starts row 1.
// When title widths can't be measured, everything stays in row 0.
std::vector<std::pair<Menu*, int>> Form::menuBarRows() const {
  std::vector<std::pair<Menu*, int>> rows;
  if (borderStyle_ == vbBSNone) return rows;
  const FrameMetrics& m = windows_.frameMetrics();
  const auto& metrics = windows_.services().textMetrics;
  const bool wraps = m.menuItemPadding >= 0 && metrics;
  const double room = static_cast<double>(pixelWidth()) - m.menuBarMargin;
  double x = 0;
  int row = 0;
  for (Menu* menu : topMenus()) {
    if (!menu->Visible() || menu->isSeparator()) continue;
    if (wraps) {
      const double width = menuTitlePixels(*menu);
      // The test for x > 0 keeps a title wider than the room on the row it starts, instead of
      // leaving an empty row before it.
      if (x > 0 && x + width > room) {
        ++row;
        x = 0;
      }
      x += width;
    }
    rows.emplace_back(menu, row);
  }
  return rows;
}

int Form::menuBarRowCount() const {
  const auto rows = menuBarRows();
  return rows.empty() ? 0 : rows.back().second + 1;
}

Single Form::frameHeight() const { return frameTop() + frameWidth() / 2; }

// width_ keeps the normal size while the window is minimised or maximised, so restoring it needs
// no saved copy. A maximised window is wider than the screen by its frame, which puts its inner
// area across the full screen width.
Single Form::Width() const {
  if (windowState_ == vbMinimized) return windows_.frameMetrics().minimizedWidth * windows_.twipsPerPixelX();
  if (windowState_ == vbMaximized) {
    const auto& s = windows_.services().screen;
    return s ? s->Width() + frameWidth() : width_;
  }
  return width_;
}

Single Form::Height() const {
  if (windowState_ == vbMinimized) {
    // A minimised window is its title bar and frame.
    const FrameMetrics& m = windows_.frameMetrics();
    return (m.captionHeight + 2 * m.sizableBorder) * windows_.twipsPerPixelY();
  }
  if (windowState_ == vbMaximized) {
    const auto& s = windows_.services().screen;
    return s ? s->Height() + frameWidth() : height_;
  }
  return height_;
}

void Form::updateInner() {
  if (windowState_ == vbMinimized) {
    setInnerSize(0, 0);
    return;
  }
  // The menu bar wraps as the new width allows: its rows, and the inner
  // height with them, follow that width.
  const Single width = std::max(0.0f, Width() - frameWidth());
  // Two steps are needed: frameHeight counts menu rows from the current inner width, so the new
  // width must be in place before the height is derived. The old height is passed only to keep it
  // unchanged for the moment.
  setInnerSize(width, innerHeightTwips());
  setInnerSize(width, std::max(0.0f, Height() - frameHeight()));
}

void Form::fireResize() {
  if (!loaded_) return;
  Form_Resize();
}

void Form::checkMovable() const {
  if (windowState_ != vbNormal) ThrowModelError(kErrCantMoveMinMax);
}

// The common path for moves and sizes by code and by the user. Negative sizes are refused before
// anything changes, and a width below the menu's minimum is raised. The comparison comes after
// that, so asking for 500 when the window already stands at its minimum of 1200 does nothing and
// fires no Resize.
void Form::applyGeometry(Single left, Single top, Single width, Single height) {
  if (width < 0 || height < 0) ThrowModelError(kErrInvalidPropertyValue);
  width = std::max(width, minimumWidth());
  const bool sized = width != width_ || height != height_;
  const bool moved = left != left_ || top != top_;
  if (!sized && !moved) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (sized) updateInner();
  notifyChanged();
  // Synchronous and re-entrant: a handler that sizes the window again sees
  // its own Resize run inside this one.
  if (sized) fireResize();
}

// Moving or sizing by code loads the window and is refused while it is
// minimised or maximised.
void Form::moveByCode(Single left, Single top, Single width, Single height) {
  ensureLoaded();
  checkMovable();
  // Only a real change of position takes away the user's placement; a change of size alone leaves
  // it.
  if (left != left_ || top != top_) placedByUser_ = false;
  applyGeometry(left, top, width, height);
}

void Form::setLeft(Single v) { moveByCode(v, top_, width_, height_); }
void Form::setTop(Single v) { moveByCode(left_, v, width_, height_); }
void Form::setWidth(Single v) { moveByCode(left_, top_, v, height_); }
void Form::setHeight(Single v) { moveByCode(left_, top_, width_, v); }
void Form::Move(Single left, Single top, Single width, Single height) { moveByCode(left, top, width, height); }
void Form::Move(Single left, Single top) { moveByCode(left, top, width_, height_); }

// The range is checked before loading, so a bad value does not load the form. Minimising fires
// Resize as well, and its handler then finds an inner size of 0 by 0.
void Form::setWindowState(Integer state) {
  CheckPropertyRange(state, vbNormal, vbMaximized);
  ensureLoaded();
  if (state == windowState_) return;
  windowState_ = state;
  updateInner();
  notifyChanged();
  fireResize();
}

// The outer size stays as it is and the inner area takes up the difference in the frame. Resize is
// not fired.
void Form::setBorderStyle(Integer style) {
  ensureLoaded();
  CheckPropertyRange(style, vbBSNone, vbSizableToolWindow);
  borderStyle_ = style;
  updateInner();
  notifyChanged();
}

void Form::menuBarChanged() {
  // A longer menu title widens a window that became too narrow for it.
  if (windowState_ == vbNormal && width_ < minimumWidth()) {
    // The same width is passed on purpose: applyGeometry raises it to the new minimum, then
    // notifies and fires Resize.
    applyGeometry(left_, top_, width_, height_);
    return;
  }
  // A menu change matters to the layout only if it alters the number of rows, which shows as a
  // different inner height.
  const Single innerBefore = innerHeightTwips();
  updateInner();
  if (innerHeightTwips() != innerBefore) {
    notifyChanged();
    fireResize();
  }
}

// ---- look ----

void Form::setBackColor(Color c) {
  ensureLoaded();
  backColor_ = c;
  backColorChanged();
  notifyChanged();
}

void Form::setForeColor(Color c) {
  ensureLoaded();
  foreColor_ = c;
  notifyChanged();
}

void Form::setFont(const FontStyle& f) {
  ensureLoaded();
  // Refused before font_ is assigned, so the old font stays in force.
  if (f.size <= 0) ThrowModelError(kErrInvalidPropertyValue);
  font_ = f;
  notifyChanged();
}

void Form::setIcon(const kv::Image& icon) {
  ensureLoaded();
  icon_ = icon;
  notifyChanged();
}

void Form::setMousePointer(Integer v) {
  ensureLoaded();
  mousePointer_ = v;
  notifyChanged();
}

// ---- focus, keys and menus ----

void Form::setFocusControl(Control* control) {
  // focus_ changes before the handlers run, so LostFocus already sees the new holder. If that
  // handler moves the focus again, the nested call fires its own events and the GotFocus here is
  // skipped. Whether the control can take the focus is for callers to check.
  if (control == focus_) return;
  Control* old = focus_;
  focus_ = control;
  if (IWindowObserver* o = windows_.observer()) o->focusChanged(*this, control);
  if (old && old->LostFocus) old->LostFocus();
  // A LostFocus handler may have sent the focus elsewhere.
  if (control && focus_ == control && control->GotFocus) control->GotFocus();
}

void Form::focusNext(bool backwards) {
  if (Control* next = nextInTabOrder(backwards)) setFocusControl(next);
}

// Returns the next control without moving the focus, or null when there is no other. An optional
// `takes` narrows the candidates further.
Control* Form::nextInTabOrder(bool backwards, const std::function<bool(const Control&)>& takes) const {
  // The focused control keeps its place in the order after it has gone out
  // of sight, so that the order goes on from there.
  std::vector<Control*> order;
  for (auto& c : controls_)
    if (c.get() == focus_ || (c->canFocus() && c->TabStop() && c->effectivelyVisible() &&
                              c->effectivelyEnabled() && (!takes || takes(*c))))
      order.push_back(c.get());
  if (order.empty()) return nullptr;
  // A stable sort keeps controls with equal TabIndex in creation order.
  std::stable_sort(order.begin(), order.end(), [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
  auto it = std::find(order.begin(), order.end(), focus_);
  std::size_t i = 0;
  // With no focused control the order starts at its first entry, or its last when going backwards.
  // Otherwise it wraps: of three entries, forward from 2 gives (2 + 1) % 3 = 0, and backwards from
  // 0 gives (0 + 3 - 1) % 3 = 2.
  if (it == order.end())
    i = backwards ? order.size() - 1 : 0;
  else if (backwards)
    i = (static_cast<std::size_t>(it - order.begin()) + order.size() - 1) % order.size();
  else
    i = (static_cast<std::size_t>(it - order.begin()) + 1) % order.size();
  return order[i] == focus_ ? nullptr : order[i];
}

// Tries the names in focusHome_ in order and focuses the first control that can take it now; false
// leaves the focus where it was.
bool Form::FocusHome() {
  for (const std::string& name : focusHome_) {
    Control* c = findControl(name);
    if (!c || !c->canFocus() || !c->effectivelyVisible() || !c->effectivelyEnabled()) continue;
    setFocusControl(c);
    return true;
  }
  return false;
}

std::vector<Menu*> Form::topMenus() const {
  std::vector<Menu*> out;
  for (const auto& c : controls_)
    if (auto* m = dynamic_cast<Menu*>(c.get()); m && m->isTopLevel()) out.push_back(m);
  return out;
}

namespace {

Menu* findShortcut(const std::vector<std::unique_ptr<Control>>& controls, char letter) {
  for (const auto& c : controls) {
    auto* m = dynamic_cast<Menu*>(c.get());
    if (m && m->shortcutLetter() == letter && m->reachableFromBar()) return m;
  }
  return nullptr;
}

}  // namespace

// Returns true when the key is still to be acted on, false when a shortcut took it or a handler
// set keyCode to 0. The form sees it before the target if KeyPreview is on, or when there is no
// target. Only the Ctrl bit is tested, so Ctrl+Shift+S matches a shortcut on S too.
bool Form::routeKeyDown(Control* target, Integer& keyCode, Integer shift, bool* shortcut) {
  // Menu shortcuts are taken before any key event, as accelerators are.
  if ((shift & vbCtrlMask) && keyCode >= 'A' && keyCode <= 'Z') {
    if (Menu* m = findShortcut(controls_, static_cast<char>(keyCode))) {
      if (shortcut) *shortcut = true;
      m->userClick();
      return false;
    }
  }
  if (keyPreview_ || !target) {
    Form_KeyDown(keyCode, shift);
    if (keyCode == 0) return false;
  }
  if (target && target->KeyDown) {
    target->KeyDown(keyCode, shift);
    if (keyCode == 0) return false;
  }
  return true;
}

// Same order as for KeyDown. The form's handler may replace the character, and the control then
// receives the replacement.
bool Form::routeKeyPress(Control* target, Integer& keyAscii) {
  if (keyPreview_ || !target) {
    Form_KeyPress(keyAscii);
    if (keyAscii == 0) return false;
  }
  if (target && target->KeyPress) {
    target->KeyPress(keyAscii);
    if (keyAscii == 0) return false;
  }
  return true;
}

void Form::routeKeyUp(Control* target, Integer& keyCode, Integer shift) {
  if (keyPreview_ || !target) {
    Form_KeyUp(keyCode, shift);
    if (keyCode == 0) return;
  }
  if (target && target->KeyUp) target->KeyUp(keyCode, shift);
}

void Form::PopupMenu(Menu& menu) { RequestPopup(menu, CurrentX(), CurrentY(), true); }

void Form::PopupMenu(Menu& menu, Single x, Single y) { RequestPopup(menu, x, y, false); }

// Nothing is displayed here: the request is recorded with the window system and the call returns.
// The position is converted to pixels even when atPointer is set.
void Form::RequestPopup(Menu& menu, Single x, Single y, bool atPointer) {
  Load();
  // The menu's own Click runs first, so that it can set up its items.
  menu.userOpen();
  PopupRequest r;
  r.form = this;
  r.menu = &menu;
  r.xPixels = static_cast<int>(toPixelX(x));
  r.yPixels = static_cast<int>(toPixelY(y));
  r.atPointer = atPointer;
  pendingPopup_ = &menu;
  windows_.recordPopup(r);
}

void Form::controlGeometryChanged(Control& c) { (void)c; }

// Finds the button for Escape (cancel) or Enter (default); a hidden or disabled one is passed over
// in favour of a later match.
Control* Form::dialogButton(bool cancel) const {
  for (const auto& c : controls_) {
    auto* b = dynamic_cast<CommandButton*>(c.get());
    if (b && (cancel ? b->Cancel() : b->Default()) && b->effectivelyVisible() && b->effectivelyEnabled()) return b;
  }
  return nullptr;
}

// ---- user input ----

bool Form::userClose() { return Unload(vbFormControlMenu); }

// Unlike a move by code, this is quietly ignored while minimised or maximised, and it marks the
// position as the user's.
void Form::userMoveResize(Single left, Single top, Single width, Single height) {
  if (!loaded_ || windowState_ != vbNormal) return;
  if (left != left_ || top != top_) placedByUser_ = true;
  applyGeometry(left, top, width, height);
}

void Form::userSetWindowState(Integer state) {
  if (!loaded_) return;
  setWindowState(state);
}

// Stores the frame the window manager really draws, then pulls a visible normal window back within
// the allowed edges. It calls applyGeometry directly, so placedByUser_ is left alone.
void Form::viewManagerFrame(const ManagerFrame& frame) {
  windows_.setManagerFrame(borderStyle_, frame);
  const IScreen* screen = services().screen.get();
  if (!loaded_ || !visible_ || windowState_ != vbNormal || !screen) return;
  const EdgeAllowance a = screenEdgeAllowance();
  const Single screenWidth = screen->Width(), screenHeight = screen->Height();
  Single left = left_, top = top_;
  // The test also guarantees that clamp gets a lower bound no greater than the upper one. With a
  // screen of 12000, a width of 5000 and allowances of 60, left may run from -60 to 7060, so 8000
  // becomes 7060. A window too wide to fit keeps its left.
  if (width_ - a.left - a.right <= screenWidth) left = std::clamp(left, -a.left, screenWidth - width_ + a.right);
  if (height_ - a.top - a.bottom <= screenHeight) top = std::clamp(top, -a.top, screenHeight - height_ + a.bottom);
  if (left != left_ || top != top_) applyGeometry(left, top, width_, height_);
}

Single Form::scaleXFromPixels(int xPixels) const { return fromPixelX(xPixels); }
Single Form::scaleYFromPixels(int yPixels) const { return fromPixelY(yPixels); }

void Form::userClick() {
  if (loaded_) Form_Click();
}

void Form::userDblClick() {
  if (loaded_) Form_DblClick();
}

void Form::userMouseDown(Integer button, Integer shift, int xPixels, int yPixels) {
  if (loaded_) Form_MouseDown(button, shift, scaleXFromPixels(xPixels), scaleYFromPixels(yPixels));
}

void Form::userMouseMove(Integer button, Integer shift, int xPixels, int yPixels) {
  if (loaded_) Form_MouseMove(button, shift, scaleXFromPixels(xPixels), scaleYFromPixels(yPixels));
}

void Form::userMouseUp(Integer button, Integer shift, int xPixels, int yPixels) {
  if (loaded_) Form_MouseUp(button, shift, scaleXFromPixels(xPixels), scaleYFromPixels(yPixels));
}

// Keys for the form itself, with no control as target, so its handlers run whatever KeyPreview
// says. A shortcut ends the sequence. A KeyDown handler that zeroes the code does not hold back
// KeyPress, and KeyUp gets the original code again.
void Form::userKey(Integer keyCode, Integer shift, Integer keyAscii) {
  if (!loaded_) return;
  Integer code = keyCode;
  bool shortcut = false;
  routeKeyDown(nullptr, code, shift, &shortcut);
  if (shortcut) return;
  if (keyAscii != 0) {
    Integer a = keyAscii;
    routeKeyPress(nullptr, a);
  }
  code = keyCode;
  routeKeyUp(nullptr, code, shift);
}

// Null is accepted and takes the focus from the control that has it.
void Form::userFocus(Control* control) {
  if (control && (!control->canFocus() || !control->effectivelyEnabled())) return;
  setFocusControl(control);
}

void Form::userPaint() {
  if (loaded_) repaint();
}

}  // namespace kv
