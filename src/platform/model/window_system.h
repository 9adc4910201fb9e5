// The registry of window classes and their default instances. A window's
// default instance is created and loaded on first reference; further
// instances ("agent" instances) are created on demand.
//
// It also keeps what spans windows: the active window and the stacking
// order, the timers and their clock, a drag in progress, and the presenter
// (IWindowObserver) that shows it all.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/model/window_id.h"
#include "platform/model/window_observer.h"
#include "platform/runtime/vb.h"
#include "platform/services/services.h"

namespace kv {

class Form;
class Control;
class Timer;
class Menu;
class IWindowObserver;

// Sizes of a window's frame in pixels; the presenter may set the real ones.
struct FrameMetrics {
  int sizableBorder = 4;     // each side, sizable windows
  int fixedBorder = 3;       // each side, fixed single and dialog windows
  int captionHeight = 19;    // title bar
  int toolCaptionHeight = 16;
  int menuBarHeight = 19;    // one row of the menu bar
  int minimizedWidth = 160;  // a minimised window's frame
  // A menu bar wraps onto further rows where its captions, in menuFont, do
  // not fit the window's width: each caption takes its text width plus
  // menuItemPadding, a row menuBarMargin more. Negative padding: one row only.
  int menuItemPadding = -1;
  int menuBarMargin = 0;
  FontStyle menuFont;
};

// The frame a window manager draws around a window, in pixels on each side,
// its title bar included in top.
struct ManagerFrame {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const ManagerFrame&) const = default;
};

// Where the window manager's frame is thicker than the window's own on one
// side of an axis (a taller handle below), the presenter moves the inner
// area in by the difference, so that a window the model placed against the
// screen's edge does not end beyond it. A frame thicker on both sides keeps
// its title bar and left edge inside: it moves back only as far as the
// window's own frame is thicker on that side or the screen leaves room
// before the manager's frame. Pixels along one axis: the window's own frame
// before (lead) and after (trail) the inner area, the manager's, and the room
// between the screen's edge and the manager's frame.
int ManagerFrameShift(int lead, int trail, int managerLead, int managerTrail, int room);

// How far a window's outer rectangle (the model's, its own frame included)
// may pass the screen's edge before and after it along one axis with the
// frame the manager draws, moved as ManagerFrameShift moves it, still on the
// screen; pixels, negative where that frame is the larger. A window against
// the edge (away from the other one) stands there to the pixel.
struct EdgePixels {
  int lead = 0, trail = 0;
};
EdgePixels ManagerFrameAllowance(int lead, int trail, int managerLead, int managerTrail);

// The same for all four edges of the screen, in twips.
struct EdgeAllowance {
  float left = 0, top = 0, right = 0, bottom = 0;
};

class WindowSystem {
 public:
  using Factory = std::function<std::unique_ptr<Form>(WindowSystem&)>;

  explicit WindowSystem(Services& services);
  ~WindowSystem();
  WindowSystem(const WindowSystem&) = delete;
  WindowSystem& operator=(const WindowSystem&) = delete;

  Services& services() { return services_; }

  // Makes a window class known by its name (for example "form4").
  void registerClass(const std::string& className, Factory factory);
  bool isRegistered(const std::string& className) const;
  // Every registered class name, in name order.
  std::vector<std::string> registeredClasses() const;

  // The default instance, created and loaded (Form_Load runs, hidden) on
  // first reference. A name that is not registered raises run-time error
  // 424 with the name.
  Form& form(const std::string& className);
  template <class T>
  T& form(const std::string& className) { return dynamic_cast<T&>(form(className)); }

  // The look-up for a window that may be away by design: the default
  // instance when it exists and is loaded, else nullptr; never loads.
  Form* loadedForm(const std::string& className);

  // A new, not yet loaded instance (loaded on first member reference);
  // error 424 for a name that is not registered.
  std::unique_ptr<Form> createInstance(const std::string& className);

  // ---- the same by typed name (platform/model/window_id.h) ----
  // The class registered under a WindowId<T> is T; a look-up hands out T.
  template <class T>
  void registerClass(WindowId<T> id, std::type_identity_t<std::function<std::unique_ptr<T>(WindowSystem&)>> factory) {
    registerClass(std::string(id.name), Factory([f = std::move(factory)](WindowSystem& w) -> std::unique_ptr<Form> {
                    return f(w);
                  }));
  }
  template <class T>
  bool isRegistered(WindowId<T> id) const { return isRegistered(std::string(id.name)); }
  template <class T>
  T& form(WindowId<T> id) { return as<T>(form(std::string(id.name))); }
  template <class T>
  T* loadedForm(WindowId<T> id) {
    Form* f = loadedForm(std::string(id.name));
    return f ? &as<T>(*f) : nullptr;
  }
  template <class T>
  std::unique_ptr<T> createInstance(WindowId<T> id) {
    std::unique_ptr<Form> created = createInstance(std::string(id.name));
    as<T>(*created);
    return std::unique_ptr<T>(static_cast<T*>(created.release()));
  }
  // A control of another window's default instance (which loads).
  template <class C>
  C& control(const HostControl<C>& host);

  // Every default instance that currently exists, in creation order.
  std::vector<Form*> forms();

  // Called by Form when a default instance unloads, so the next reference creates it anew.
  void forgetDefaultInstance(Form* form);

  // ---- presenter ----
  void setObserver(IWindowObserver* observer) { observer_ = observer; }
  IWindowObserver* observer() const { return observer_; }
  const FrameMetrics& frameMetrics() const { return frame_; }
  void setFrameMetrics(const FrameMetrics& m) { frame_ = m; }
  // Whether the platform draws the windows' frames (the presenter: a window
  // manager's); without a presenter the window's own frame is the one on the
  // screen.
  bool framedByManager() const { return framedByManager_; }
  void setFramedByManager(bool v) { framedByManager_ = v; }
  // The frame the window manager draws around windows of a border style, as
  // the presenter saw it; nullptr before a window of that style showed.
  const ManagerFrame* managerFrame(Integer borderStyle) const;
  void setManagerFrame(Integer borderStyle, const ManagerFrame& frame) { managerFrames_[borderStyle] = frame; }
  // Every window object alive (default and agent instances, loaded or not).
  const std::vector<Form*>& allForms() const { return all_; }
  // Visible windows from back to front.
  const std::vector<Form*>& zOrder() const { return zorder_; }
  // Destroys unloaded default instances that were kept alive while their
  // own handlers might still run; the presenter calls it when idle.
  void collectUnloaded();

  // ---- activation ----
  // The program's active window (nullptr when none of ours is).
  Form* activeForm() const { return active_; }
  // Activation moved to one of our windows: Deactivate on the previous one
  // and Activate on this one, when it really moved between our windows.
  // While a dialog of the program is up, only the window it belongs to
  // takes the activation (dialogOpening).
  void activate(Form& form);
  // The window the activation passes to when `leaving`, the active one,
  // hides or unloads: the window the user goes on in. That is the window
  // whose command opened it (the one active as it appeared), else the
  // window it belongs to (Form::ownerName), each while shown and not
  // minimised; else the topmost other window of the program (nullptr: none).
  // A dialog its action raises then belongs to that window.
  Form* successorOf(const Form& leaving);
  // Another application took or gave back the focus: no events. The
  // program's windows on the screen come to the front again all the same
  // (onFront below), the active one first.
  void applicationDeactivated() { appActive_ = false; }
  void applicationActivated();
  bool applicationActive() const { return appActive_; }

  // ---- coming to the front ----
  // What the program does as a window of its own comes to the front, from
  // another window of the program (after its Activate) or from another
  // program, or is shown again: the lists it shows read their stores again
  // where another program changed them. No event of the window's own.
  void setOnFront(std::function<void(Form&)> onFront) { onFront_ = std::move(onFront); }
  // While held, the windows that came to the front wait, in order, and run
  // once it is let go. The presenter holds them while the input that brought
  // a window to the front is delivered: a click chooses the line the user
  // saw under the pointer as he pressed, and no list read again lands
  // between the press and what it chooses.
  void holdFront(bool held);
  bool frontHeld() const { return frontHeld_; }

  // ---- dialogs ----
  // A message box, input box or common dialog of the program opens: it
  // belongs to the window whose action raised it: the window in which the
  // user acts (userActingIn), also where another window computes for it
  // (the smart calculator serving the plot), else the active one. That
  // window is noted and returned (nullptr: none of ours).
  Form* dialogOpening();
  // The window in which the user acts while the platform hands his input
  // (a key, a click, a menu item) to the program; nullptr outside it.
  // ActingIn sets it for a scope.
  Form* userActingIn() const { return actingIn_; }
  // The innermost open dialog closed (they close in the reverse order of
  // their opening): the window it belongs to is the active one again and its
  // field takes the keys, whatever window the platform activated while the
  // dialog was up or as it went (a window manager's choice of the window
  // behind it). Passes over a window that went away or is minimised.
  void dialogClosed();
  // The window the innermost open dialog belongs to; nullptr when none is
  // open or it belongs to none.
  Form* dialogRaiser() const { return dialogs_.empty() ? nullptr : dialogs_.back(); }
  bool dialogOpen() const { return !dialogs_.empty(); }
  // What the dialogs opened now ask about (an edit window's text, see
  // DialogAbout): the screen shows them beside it, leaving it in view.
  // nullptr: nothing in particular.
  const Control* dialogSubject() const { return dialogSubject_; }

  // ---- timers ----
  // Milliseconds since the window system started, advanced by hand in
  // tests and by the presenter's clock in the program.
  std::int64_t nowMs() const { return nowMs_; }
  // Moves the clock on, firing every due timer in time order.
  void advance(std::int64_t ms);
  const std::vector<Timer*>& timers() const { return timers_; }

  // ---- drag and drop ----
  // A drag of this control starts (automatic drag mode or Drag 1).
  void beginDrag(Control& source);
  Control* dragSource() const { return dragSource_; }
  // The pointer moved during a drag over a window (target nullptr) or one of
  // its controls, at pixels relative to the target: DragOver fires with
  // vbEnter/vbOver on the target and vbLeave on the previous one.
  void dragMove(Form& form, Control* target, int xPixels, int yPixels);
  // The drag ended there: DragDrop fires on the target.
  void dragDrop(Form& form, Control* target, int xPixels, int yPixels);
  void cancelDrag();

  // ---- keystroke simulation ----
  // Sends keys to the focused control of the active window, as typed:
  // plain characters, "~" or "{ENTER}", and the names {END}, {HOME},
  // {LEFT}, {RIGHT}, {UP}, {DOWN}, {DEL}, {BS}, {TAB}, {ESC} in any letter
  // case. With no control focused the active window gets them; without an
  // active window nothing happens.
  void SendKeys(const std::string& keys);

  // ---- popup menus ----
  const std::vector<PopupRequest>& popups() const { return popups_; }
  void clearPopups() { popups_.clear(); }

  // ---- work after the first drawing ----
  // Work the windows on the screen do not need before they are drawn (the
  // first start preparing windows it keeps hidden). While the presenter
  // draws first (drawFirst), the work waits until it has drawn the windows
  // shown, and at the latest until the program goes on: a window not yet
  // loaded loads, or the presenter hands the model the user's input or the
  // clock. Otherwise it runs at once. Each work runs once, in order.
  void afterDrawn(std::function<void()> work);
  bool workAfterDrawnWaiting() const { return !afterDrawn_.empty(); }
  void runWorkAfterDrawn();
  void setDrawFirst(bool v) { drawFirst_ = v; }
  bool drawFirst() const { return drawFirst_; }

  // ---- end of the program ----
  // Ends the program at once, without any window's closing handler.
  void End(int exitCode = 0);
  bool ended() const;

  // ---- used by Form and the controls ----
  void formConstructed(Form* form);
  void formDestructed(Form* form);
  void formShown(Form& form);
  void formHidden(Form& form);
  void formUnloaded(Form& form);
  void raise(Form& form);
  void lower(Form& form);
  void timerConstructed(Timer* t);
  void timerDestructed(Timer* t);
  void controlDestructed(Control* c);
  void recordPopup(const PopupRequest& r);
  float twipsPerPixelX() const;
  float twipsPerPixelY() const;

 private:
  void dragEnd();
  void cameToFront(Form& form);
  // A window registered under a typed name that is not of its class is a
  // mistake in the registration, not a run-time condition.
  template <class T>
  static T& as(Form& f) {
    if constexpr (std::is_same_v<T, Form>) {
      return f;
    } else {
      T* typed = dynamic_cast<T*>(&f);
      if (!typed) throw std::logic_error("window registered under a typed name is of another class");
      return *typed;
    }
  }

  Services& services_;
  std::map<std::string, Factory> factories_;
  std::vector<std::pair<std::string, std::unique_ptr<Form>>> defaults_;
  std::vector<std::unique_ptr<Form>> unloaded_;
  std::vector<Form*> all_;
  std::vector<Form*> zorder_;
  std::vector<Timer*> timers_;
  IWindowObserver* observer_ = nullptr;
  FrameMetrics frame_;
  bool framedByManager_ = false;
  std::map<Integer, ManagerFrame> managerFrames_;
  Form* active_ = nullptr;
  bool appActive_ = true;
  std::function<void(Form&)> onFront_;
  bool frontHeld_ = false;
  std::vector<Form*> frontWaiting_;  // came to the front while held, oldest first
  std::int64_t nowMs_ = 0;
  Control* dragSource_ = nullptr;
  Form* dragForm_ = nullptr;
  Control* dragTarget_ = nullptr;
  bool dragOverForm_ = false;
  std::vector<PopupRequest> popups_;
  std::vector<Form*> dialogs_;  // the windows the open dialogs belong to, innermost last
  const Control* dialogSubject_ = nullptr;
  Form* actingIn_ = nullptr;
  friend class ActingIn;
  friend class DialogAbout;
  std::map<const Form*, Form*> openers_;  // the window active as each one last appeared
  bool ending_ = false;
  bool drawFirst_ = false;
  std::vector<std::function<void()>> afterDrawn_;  // oldest first
};

// While it lives, the dialogs the program opens ask about what `subject`
// shows (a question about an edit window's text): they show beside it,
// leaving it in view.
class DialogAbout {
 public:
  DialogAbout(WindowSystem& windows, const Control& subject)
      : windows_(windows), before_(windows.dialogSubject_) {
    windows_.dialogSubject_ = &subject;
  }
  ~DialogAbout() { windows_.dialogSubject_ = before_; }
  DialogAbout(const DialogAbout&) = delete;
  DialogAbout& operator=(const DialogAbout&) = delete;

 private:
  WindowSystem& windows_;
  const Control* before_;
};

// The user acts in `form` (nullptr: no window of the program) for the
// scope: the dialogs raised meanwhile belong to it.
class ActingIn {
 public:
  ActingIn(WindowSystem& windows, Form* form) : windows_(windows), before_(windows.actingIn_) {
    windows_.actingIn_ = form;
  }
  ~ActingIn() { windows_.actingIn_ = before_; }
  ActingIn(const ActingIn&) = delete;
  ActingIn& operator=(const ActingIn&) = delete;

 private:
  WindowSystem& windows_;
  Form* before_;
};

}  // namespace kv
