// The presenter's inner core, shared by its source files: the views it
// keeps of windows and controls and the class that builds widgets (presenter.cpp),
// applies model changes to them (presenter_sync.cpp) and feeds the user's
// input back to the model (presenter_events.cpp). Private to the presenter.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMargins>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleHints>
#include <QTextCursor>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include "platform/model/check_box.h"
#include "platform/model/combo_box.h"
#include "platform/model/command_button.h"
#include "platform/model/flex_grid.h"
#include "platform/model/form.h"
#include "platform/model/frame.h"
#include "platform/model/label.h"
#include "platform/model/list_box.h"
#include "platform/model/menu.h"
#include "platform/model/option_button.h"
#include "platform/model/picture_box.h"
#include "platform/model/rich_text_box.h"
#include "platform/model/text_box.h"
#include "platform/model/timer.h"
#include "platform/model/window_observer.h"
#include "platform/model/window_system.h"
#include "platform/qt/long_text_view.h"
#include "platform/qt/presenter_input.h"
#include "platform/runtime/vector_state.h"
#include "platform/qt/presenter_widgets.h"
#include "platform/qt/x_active_window.h"

namespace kv {

namespace qtview {

// Long: a multi-line text box whose text is too long for Plain (LongTextView).
enum class Kind { None, Label, Button, Check, Option, OptionPush, Line, Plain, Long, Rich, List, Combo, Frame, Picture, Grid, Menu };

// Whether a menu drops items down when it opens: one of them shows.
inline bool DropsDown(const Menu& m) {
  for (const Menu* item : m.items())
    if (item->Visible()) return true;
  return false;
}

inline Kind KindOf(Control& c) {
  if (dynamic_cast<Menu*>(&c)) return Kind::Menu;
  if (dynamic_cast<RichTextBox*>(&c)) return Kind::Rich;
  if (auto* t = dynamic_cast<TextBox*>(&c)) return t->MultiLine() ? Kind::Plain : Kind::Line;
  if (dynamic_cast<Label*>(&c)) return Kind::Label;
  if (dynamic_cast<CommandButton*>(&c)) return Kind::Button;
  if (dynamic_cast<CheckBox*>(&c)) return Kind::Check;
  if (auto* o = dynamic_cast<OptionButton*>(&c)) return o->Style() == 1 ? Kind::OptionPush : Kind::Option;
  if (dynamic_cast<ListBox*>(&c)) return Kind::List;
  if (dynamic_cast<ComboBox*>(&c)) return Kind::Combo;
  if (dynamic_cast<Frame*>(&c)) return Kind::Frame;
  if (dynamic_cast<PictureBox*>(&c)) return Kind::Picture;
  if (dynamic_cast<FlexGrid*>(&c)) return Kind::Grid;
  return Kind::None;
}

// A line edit's selection: its fixed end and its cursor, the moving end.
inline std::pair<int, int> LineEditEnds(const QLineEdit& e) {
  const int cursor = e.cursorPosition();
  if (!e.hasSelectedText()) return {cursor, cursor};
  const int start = e.selectionStart(), end = start + static_cast<int>(e.selectedText().size());
  return {cursor == start ? end : start, cursor};
}

inline bool IsText(Kind k) { return k == Kind::Line || k == Kind::Plain || k == Kind::Long || k == Kind::Rich; }

// Whether a multi-line text box's text goes to the long view rather than a
// text document, which keeps an object for every line and lays them all out
// (at a million lines seconds and hundreds of megabytes). A text between the
// two bounds stays where it is, so that typing at a bound does not swap the
// widget at every key.
bool LongText(const std::string& text, bool longNow);

inline QString Shown(const std::string& cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

// A caption whose CR LF, CR or LF each break the line.
inline QString CaptionLines(const std::string& caption) {
  QString s = Shown(caption);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(u'\r', u'\n');
  return s;
}

inline Qt::CursorShape CursorOf(Integer pointer) {
  switch (pointer) {
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 5: case 15: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 10: return Qt::UpArrowCursor;
    case 11: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case 13: return Qt::BusyCursor;
    case 14: return Qt::WhatsThisCursor;
    default: return Qt::ArrowCursor;
  }
}

inline int Px(Single twips, float twipsPerPixel) { return static_cast<int>(std::lround(twips / twipsPerPixel)); }

}  // namespace qtview

struct FormView;

struct ControlView {
  Control* control = nullptr;  // nullptr once the control is gone
  FormView* form = nullptr;
  qtview::Kind kind = qtview::Kind::None;
  QWidget* widget = nullptr;     // the control's own widget (none for menus and timers)
  QWidget* host = nullptr;       // where the controls it contains go
  QWidget* mouseArea = nullptr;  // origin of its mouse positions
  CanvasWidget* canvas = nullptr;
  QAction* action = nullptr;
  QMenu* submenu = nullptr;
  bool dirty = false;
  // A list whose lines changed while it could not be seen: brought up to
  // date when it shows (a hidden list of a million lines costs nothing).
  bool listStale = false;
  // What the widget shows now, so that unchanged properties cost nothing.
  bool fontSet = false;
  FontStyle font;
  bool colorsSet = false;
  Color back = 0, fore = 0;
  bool textSet = false;
  std::string text;
  // The text revision for which a multi-line box chose its kind.
  std::uint64_t kindRevision = ~std::uint64_t{0};
  std::vector<std::string> items;
  std::vector<CharFormat> formats;
  std::string tip;
  Integer pointer = -1;
  QRect geometry;
};

// The rows model of a list box's view; nullptr for any other control.
inline ListRowsModel* RowsOf(const ControlView& cv) {
  auto* view = cv.kind == qtview::Kind::List ? qobject_cast<QListView*>(cv.widget) : nullptr;
  return view ? static_cast<ListRowsModel*>(view->model()) : nullptr;
}

struct FormView {
  Form* form = nullptr;  // nullptr once the window is gone
  FormWindow* window = nullptr;
  std::vector<ControlView*> controls;
  bool dirty = true, menusDirty = true, focusDirty = true;
  Integer appliedState = -1;
  Integer appliedBorder = -1;
  std::deque<QRect> requested;  // client rectangles asked of the window system
  QMargins placedWithFrame;     // the window manager's frame when it was last placed
  bool captionSet = false;
  std::string caption;
  qint64 iconKey = 0;
  Color back = 0;
  bool backSet = false;
  Integer pointer = -1;
};

class PresenterCore : public QObject, public IWindowObserver, public PresenterEvents {
 public:
  PresenterCore(WindowSystem& ws, const std::function<void()>& beforeMeasuring);
  ~PresenterCore() override;

  // idle: called from the event loop itself, with nothing of the program's
  // on the stack; only then are unloaded windows destroyed.
  void flush(bool idle = false);
  // Runs the model's work after the first drawing where it waits and no
  // call of the model is in progress.
  void runAfterDrawn();
  // The window that a dialog opened now belongs to: the model's active
  // window, put on the screen first; nullptr when it is not shown.
  QWidget* dialogOwner();
  // That dialog closed: the window it belongs to gets the activation back.
  void dialogClosed();
  // Hands dialogOwner to the program's dialog services (nullptr: takes it back).
  void ownDialogs(bool own);
  void setQuitWhenNoWindowLoaded(bool quit) { quitWhenNone_ = quit; }

  FormView* viewOf(const Form& f) const {
    auto it = forms_.find(&f);
    return it == forms_.end() ? nullptr : it->second.get();
  }
  // The view of a loaded window, made now if the window has not shown yet.
  FormView* viewFor(const Form& f);
  ControlView* viewOf(const Control& c) const {
    auto it = controls_.find(&c);
    return it == controls_.end() ? nullptr : it->second.get();
  }
  // Whether a model object the presenter was told of still exists.
  bool alive(const Control* c) const { return c && controls_.count(c) != 0; }
  bool alive(const Form* f) const { return f && forms_.count(f) != 0; }

  // ---- IWindowObserver ----
  void formDestroyed(Form& f) override { destroyWindow(f); }
  void formLoaded(Form& f) override { loadWindow(f); }
  void formUnloaded(Form& f) override { destroyWindow(f); }
  void formChanged(Form& f) override { touchForm(f); }
  void formShown(Form& f) override {
    viewFor(f);
    touchForm(f);
  }
  void formHidden(Form& f) override { touchForm(f); }
  void zOrderChanged() override {
    zDirty_ = true;
    post();
  }
  void activeFormChanged(Form*) override {
    activeDirty_ = true;
    post();
  }
  void controlCreated(Control& c) override;
  void controlChanged(Control& c) override;
  void controlDestroyed(Control& c) override;
  void focusChanged(Form& f, Control*) override {
    if (FormView* v = viewOf(f)) {
      v->focusDirty = true;
      post();
    }
  }
  void surfaceChanged(Surface& s) override {
    auto it = canvases_.find(&s);
    if (it != canvases_.end()) it->second->update();
  }
  void menuChanged(Menu& m) override {
    if (FormView* v = viewOf(m.owner())) {
      v->menusDirty = true;
      post();
    }
  }
  void popupMenu(const PopupRequest& r) override;
  Image renderWindow(const Form& f) override;
  std::optional<TextEdit::Row> textRow(const TextBox& box, long pos) override;
  // Brings the window's lists up to date for an image of it, shown or not.
  void listsForImage(const FormView& v);

  // ---- PresenterEvents ----
  void windowCloseRequested(FormView& v) override;
  void windowGeometryChanged(FormView& v) override;
  void windowStateChanged(FormView& v, Qt::WindowStates old) override;
  void windowActivated(FormView& v) override;
  void comboDropDown(QWidget& combo) override;
  void gridScrolled(QWidget& grid, int topRow, int leftCol) override;
  void listViewportResized(QWidget& list) override;

  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  struct Route {
    FormView* form = nullptr;
    ControlView* control = nullptr;
  };
  // The receiver of the user's mouse input: an enabled, visible control, or the window.
  struct Target {
    FormView* form = nullptr;
    ControlView* control = nullptr;
    bool operator==(const Target&) const = default;
  };

  template <class F>
  void call(F&& f);
  // The same for what the platform tells of a window (see telling_).
  template <class F>
  void tell(F&& f);
  void failed(const std::string& message);
  void post();
  void flushOnce(bool idle);
  // Hides a widget at once and deletes it (or an action or menu) when no
  // handler of the program is running any more.
  void retire(QObject* o);
  void deleteRetired();
  void touchForm(Form& f) {
    if (FormView* v = viewOf(f)) {
      v->dirty = true;
      post();
    }
  }

  // Building and tearing down. A window loaded hidden gets its widgets when
  // it first shows or is asked for (the first start loads and prepares
  // several module windows that the user may never open).
  void loadWindow(Form& f);
  void createWindow(Form& f);
  void destroyWindow(Form& f);
  void createControl(FormView& fv, Control& c);
  void makeWidget(ControlView& cv);
  void dropWidget(ControlView& cv);
  void addRoute(QWidget* w, FormView* fv, ControlView* cv);
  void configureComboEdit(ControlView& cv);

  // Model to widgets.
  QRect clientRect(const FormView& fv) const;
  // The frame the window manager draws around the window, none before it
  // framed it (and on a platform without frames).
  static QMargins managerFrame(const FormView& fv);
  // How far the window moves from the model's place so that the window
  // manager's frame lies within the model's outer rectangle.
  QPoint managerFrameShift(const FormView& fv) const;
  // Notes the window manager's frame as the window shows now and tells the
  // model a new one; true when it changed.
  bool takeManagerFrame(FormView& fv);
  // Places the window anew once its frame is known or changed.
  void placeInManagerFrame(FormView& fv);
  int menuHeight(const Form& f) const;
  void syncMenuRows(FormView& fv);
  void syncForm(FormView& fv);
  void syncVisibility(FormView& fv);
  void keepInFrontOfOwner(FormView& fv);
  void syncFocus(FormView& fv);
  void syncMenus(FormView& fv);
  void syncControl(ControlView& cv);
  void syncCommon(ControlView& cv);
  void stackInFormOrder(ControlView& cv);
  void syncColors(ControlView& cv, QWidget* w, QPalette::ColorRole backRole, QPalette::ColorRole foreRole, bool fill);
  void syncFont(ControlView& cv, QWidget* w);
  void syncLineEdit(ControlView& cv, QLineEdit& e, const std::string& text, long anchor, long caret);
  void syncTextDocument(ControlView& cv, TextBox& tb);
  void syncList(ControlView& cv);
  // Whether a list's lines can be seen: it and its containers visible in a
  // shown window (or the window being rendered to an image).
  bool listSeen(const ControlView& cv) const;
  void syncStaleLists();
  void forgetStale(ControlView& cv);
  void syncCombo(ControlView& cv);
  void reschedule();
  void tick();
  // Milliseconds until the earliest running timer is due (-1: none).
  std::int64_t nextDue() const;
  void catchUpClock();

  // Widgets to model.
  Route routeOf(QWidget* w) const;
  Target enabledTarget(FormView& fv, ControlView* cv) const;
  QWidget* mouseAreaOf(const Target& t) const;
  // The window whose field takes a key that reached the receiver's widgets.
  FormView& keysTo(FormView& receiver);
  bool keyEvent(QKeyEvent& e, FormView& fv);
  bool mouseEvent(QWidget& receiver, QMouseEvent& e, FormView& fv, ControlView* cv);
  void focusIn(QFocusEvent& e, FormView& fv, ControlView* cv);
  bool inputMethod(QInputMethodEvent& e, FormView& fv);
  void dragTo(const QPoint& global, bool drop);
  void selectionFromWidget(QWidget* w);
  void buttonClicked(QWidget* w);
  void menuTriggered(QAction* a);
  // Runs a title's Click, then drops its items down (the first one marked
  // when it was opened with the keyboard).
  void titleClicked(QAction* a, bool firstItem = false);
  // Drops a title's items down from its menu bar once its Click is over,
  // when it has items to show.
  void dropDown(QAction* a, bool firstItem = false);
  // The same once its window is the active one again.
  void dropDownOnceActive(QAction* a);
  void menuOpened(QMenu* m);

  WindowSystem& ws_;
  // First of the members, so that it outlasts every button the views hold.
  PalettePool palettes_;
  std::unordered_map<const Form*, std::unique_ptr<FormView>> forms_;
  std::unordered_map<const Form*, Form*> hiddenSinceLoad_;  // loaded, no view yet
  std::unordered_map<const Control*, std::unique_ptr<ControlView>> controls_;
  std::unordered_map<const Surface*, CanvasWidget*> canvases_;
  QHash<const QObject*, Route> routes_;
  std::vector<ControlView*> dirtyControls_;
  // The control controlChanged saw last and its view (nullptr: none).
  const Control* lastChanged_ = nullptr;
  ControlView* lastChangedView_ = nullptr;
  std::vector<ControlView*> staleLists_;  // lists with listStale set
  const FormView* rendering_ = nullptr;    // the window renderWindow is drawing
  // Views whose model object is gone, freed when no flush walks them.
  std::vector<std::unique_ptr<ControlView>> deadControls_;
  std::vector<std::unique_ptr<FormView>> deadForms_;
  std::vector<QPointer<QWidget>> closing_;  // windows to hide and delete
  // Widgets, actions and menus let go of, deleted once no handler of the
  // program runs: a popup, message box or dialog that a handler opened runs
  // a loop of its own, and the object whose event opened it is used again
  // once that loop returns.
  std::vector<QPointer<QObject>> retired_;
  // Started once: the model's work after the first drawing waits no longer
  // than this where no window of the program is drawn.
  bool afterDrawnTimed_ = false;
  // A call that tells the model what the platform did to a window (it was
  // activated, moved, the application came to the front), no input of the
  // user's: it need not wait for that work.
  bool telling_ = false;
  static constexpr int kAfterDrawnLatestMs = 1000;
  bool posted_ = false, flushing_ = false, flushAgain_ = false;
  bool zDirty_ = true, activeDirty_ = true;
  int depth_ = 0;  // model calls in progress that the presenter made
  bool failing_ = false;
  bool quitWhenNone_ = true, everLoaded_ = false;
  int menuPx_ = 0;
  const Menu* popupRoot_ = nullptr;
  const Menu* clickedTitle_ = nullptr;  // a title whose click already ran as it drops down
  int dialogsOpened_ = 0;               // dialogs and message boxes shown so far
  FormView* shownOnTop_ = nullptr;  // the last window shown in this flush
  // The window the presenter last asked the window manager to activate, for
  // the model's active window, until it does; the address is compared only.
  const Form* activationAsked_ = nullptr;
  QElapsedTimer activationAskedAt_;
  // The window a dialog that closed belongs to, which keeps the activation
  // against the window manager's choice as the dialog went, until it has
  // it again; the address is compared only.
  const Form* returnTo_ = nullptr;
  QElapsedTimer returnToAt_;
  static constexpr qint64 kActivationAnswerMs = 1000;
  // How long after a dialog went another program's window that the window
  // manager names active is still its fallback rather than the user's
  // choice, where none of the program's windows had the activation since:
  // a busy window manager may take seconds to name one.
  static constexpr qint64 kDialogFallbackMs = 10000;
  // That window while it is still the model's active one and shows;
  // nullptr otherwise.
  FormView* returningTo();
  // A dialog about to show goes beside what it asks about, where the model
  // names that (WindowSystem::dialogSubject).
  void placeDialog(QWidget& dialog);
  // The window manager named another program's window active (one of the
  // program's own: windowActivated).
  void otherProgramActivated();
  std::unique_ptr<ActiveWindowWatch> activeWatch_;
  void askActivation(FormView& fv);
  // A window that comes to the front reads its stores again (the model's
  // holdFront). The read waits while the input that brought it to the front
  // is delivered: a press that activates a window reaches the program after
  // the activation, and the line it chooses is the one the user saw under
  // the pointer. It runs once no button is down (as the input delivered says
  // and as the X server says), no handler of the program runs and no dialog
  // or popup is open, a moment after the activation and a double click's
  // time after the last release; before a typed key at once.
  void holdFront();
  void settleFront(bool forKey);
  void armFrontSettle(int ms);
  bool frontHeld_ = false;
  bool frontArmed_ = false;
  QElapsedTimer frontHeldAt_;
  QElapsedTimer lastReleaseAt_, lastPressAt_;
  static constexpr int kFrontSettleMs = 150;
  QTimer clock_;
  QElapsedTimer elapsed_;
  qint64 lastTick_ = 0;
  bool ticking_ = false;
  // The last mouse event seen, so that a copy propagated to a parent is not reported twice.
  struct MouseStamp {
    int type = 0;
    quint64 time = 0;
    QPointF global;
    bool operator==(const MouseStamp&) const = default;
  } lastMouse_;
  // KV_KEY_TRACE: a file where each typed character is noted whose keys the
  // model gives to another control than the one the screen shows focused
  // (the soak reads it: keys typed after a click must reach the focused field).
  QString keyTrace_;
  void traceKey(const QKeyEvent& e, FormView& fv, const Control* target);
  // The last press that may begin a double click, judged as Qt judges it.
  struct LastPress {
    qint64 time = 0;
    Qt::MouseButton button = Qt::NoButton;
    QPointF global;
  } lastPress_;
  Target pressed_;
  // The last release of the left button: when, where, and the widget that
  // lay under it then. A field that its click laid there (a cell editor
  // over the clicked cell) has not been seen by a user whose next press
  // comes within a double click's time: that press, or Qt's double-click
  // event standing for it, was aimed at what lay there before, and leaves
  // the field's selection as the program made it.
  struct LastRelease {
    quint64 time = 0;
    QPointF global;
    QPointer<QWidget> under;
    bool set = false;
  } lastRelease_;
  bool unseenUnder(const ControlView& cv, const QMouseEvent& e) const;
  // The field pressed so: the moves of that press select nothing in it,
  // and its release leaves it as unseen as before.
  QPointer<QWidget> unseenPressed_;
  // The control a mouse button went up over, until the widget's own handling
  // of that release is over: a button's click then is the mouse's.
  const Control* mouseReleasedOn_ = nullptr;
  // The field whose widget handles the focus leaving it now; the address is
  // compared only.
  const ControlView* focusLeaving_ = nullptr;
};

template <class F>
void PresenterCore::tell(F&& f) {
  const bool was = telling_;
  telling_ = true;
  call(std::forward<F>(f));
  telling_ = was;
}

template <class F>
void PresenterCore::call(F&& f) {
  const bool outermost = depth_ == 0;
  ++depth_;
  try {
    // The program goes on only once the work after the first drawing is done.
    if (outermost && !telling_ && ws_.workAfterDrawnWaiting()) ws_.runWorkAfterDrawn();
    if (outermost) catchUpClock();
    // Painting may have left the wide vector registers in use.
    ClearVectorUpperState();
    f();
  } catch (const VbError& e) {
    failed("Run-time error '" + std::to_string(e.number()) + "':\r\n\r\n" + e.what());
  } catch (const std::exception& e) {
    failed(e.what());
  }
  --depth_;
  if (depth_ == 0) flush();
}

}  // namespace kv
