#include "platform/qt/presenter.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <unordered_map>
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
#include <QListWidget>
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
#include "platform/qt/presenter_input.h"
#include "platform/qt/presenter_widgets.h"

namespace kv {

namespace {

enum class Kind { None, Label, Button, Check, Option, OptionPush, Line, Plain, Rich, List, Combo, Frame, Picture, Grid, Menu };

Kind KindOf(Control& c) {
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

bool IsText(Kind k) { return k == Kind::Line || k == Kind::Plain || k == Kind::Rich; }

QString Shown(const std::string& cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

// A caption whose CR LF, CR or LF each break the line.
QString CaptionLines(const std::string& caption) {
  QString s = Shown(caption);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(u'\r', u'\n');
  return s;
}

Qt::CursorShape CursorOf(Integer pointer) {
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

int Px(Single twips, float twipsPerPixel) { return static_cast<int>(std::lround(twips / twipsPerPixel)); }

}  // namespace

struct FormView;

struct ControlView {
  Control* control = nullptr;  // nullptr once the control is gone
  FormView* form = nullptr;
  Kind kind = Kind::None;
  QWidget* widget = nullptr;     // the control's own widget (none for menus and timers)
  QWidget* host = nullptr;       // where the controls it contains go
  QWidget* mouseArea = nullptr;  // origin of its mouse positions
  CanvasWidget* canvas = nullptr;
  QAction* action = nullptr;
  QMenu* submenu = nullptr;
  bool dirty = false;
  // What the widget shows now, so that unchanged properties cost nothing.
  bool fontSet = false;
  FontSpec font;
  bool colorsSet = false;
  Color back = 0, fore = 0;
  bool textSet = false;
  std::string text;
  std::vector<std::string> items;
  std::vector<CharFormat> formats;
  std::string tip;
  Integer pointer = -1;
  QRect geometry;
};

struct FormView {
  Form* form = nullptr;  // nullptr once the window is gone
  FormWindow* window = nullptr;
  std::vector<ControlView*> controls;
  bool dirty = true, menusDirty = true, focusDirty = true;
  Integer appliedState = -1;
  Integer appliedBorder = -1;
  std::deque<QRect> requested;  // client rectangles asked of the window system
  bool captionSet = false;
  std::string caption;
  qint64 iconKey = 0;
  Color back = 0;
  bool backSet = false;
  Integer pointer = -1;
};

class PresenterCore : public QObject, public IWindowObserver, public PresenterEvents {
 public:
  explicit PresenterCore(WindowSystem& ws);
  ~PresenterCore() override;

  // idle: called from the event loop itself, with nothing of the program's
  // on the stack; only then are unloaded windows destroyed.
  void flush(bool idle = false);
  void setQuitWhenNoWindowLoaded(bool quit) { quitWhenNone_ = quit; }

  FormView* viewOf(const Form& f) const {
    auto it = forms_.find(&f);
    return it == forms_.end() ? nullptr : it->second.get();
  }
  ControlView* viewOf(const Control& c) const {
    auto it = controls_.find(&c);
    return it == controls_.end() ? nullptr : it->second.get();
  }
  // Whether a model object the presenter was told of still exists.
  bool alive(const Control* c) const { return c && controls_.count(c) != 0; }
  bool alive(const Form* f) const { return f && forms_.count(f) != 0; }

  // ---- IWindowObserver ----
  void formDestroyed(Form& f) override { destroyWindow(f); }
  void formLoaded(Form& f) override { createWindow(f); }
  void formUnloaded(Form& f) override { destroyWindow(f); }
  void formChanged(Form& f) override { touchForm(f); }
  void formShown(Form& f) override { touchForm(f); }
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
  void popupMenu(Form& f, Menu& m, int xPixels, int yPixels) override;
  Image renderWindow(const Form& f) override;

  // ---- PresenterEvents ----
  void windowCloseRequested(FormView& v) override;
  void windowGeometryChanged(FormView& v) override;
  void windowStateChanged(FormView& v, Qt::WindowStates old) override;
  void windowActivated(FormView& v) override;
  void comboDropDown(QWidget& combo) override;
  void gridScrolled(QWidget& grid, int topRow, int leftCol) override;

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
  void failed(const std::string& message);
  void post();
  void flushOnce(bool idle);
  void touchForm(Form& f) {
    if (FormView* v = viewOf(f)) {
      v->dirty = true;
      post();
    }
  }

  // Building and tearing down.
  void createWindow(Form& f);
  void destroyWindow(Form& f);
  void createControl(FormView& fv, Control& c);
  void makeWidget(ControlView& cv);
  void dropWidget(ControlView& cv);
  void addRoute(QWidget* w, FormView* fv, ControlView* cv);
  void configureComboEdit(ControlView& cv);

  // Model to widgets.
  QRect clientRect(const FormView& fv) const;
  int menuHeight(const Form& f) const;
  void syncForm(FormView& fv);
  void syncVisibility(FormView& fv);
  void syncFocus(FormView& fv);
  void syncMenus(FormView& fv);
  void syncControl(ControlView& cv);
  void syncCommon(ControlView& cv);
  void syncColors(ControlView& cv, QWidget* w, QPalette::ColorRole backRole, QPalette::ColorRole foreRole, bool fill);
  void syncFont(ControlView& cv, QWidget* w);
  void syncLineEdit(ControlView& cv, QLineEdit& e, const std::string& text, long selStart, long selLength);
  void syncTextDocument(ControlView& cv, TextBox& tb);
  void syncList(ControlView& cv);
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
  bool keyEvent(QKeyEvent& e, FormView& fv);
  bool mouseEvent(QWidget& receiver, QMouseEvent& e, FormView& fv, ControlView* cv);
  void focusIn(QFocusEvent& e, FormView& fv, ControlView* cv);
  bool inputMethod(QInputMethodEvent& e, FormView& fv);
  void dragTo(const QPoint& global, bool drop);
  void selectionFromWidget(QWidget* w);
  void buttonClicked(QWidget* w);
  void menuTriggered(QAction* a);
  void menuOpened(QMenu* m);

  WindowSystem& ws_;
  std::unordered_map<const Form*, std::unique_ptr<FormView>> forms_;
  std::unordered_map<const Control*, std::unique_ptr<ControlView>> controls_;
  std::unordered_map<const Surface*, CanvasWidget*> canvases_;
  QHash<const QObject*, Route> routes_;
  std::vector<ControlView*> dirtyControls_;
  // Views whose model object is gone, freed when no flush walks them.
  std::vector<std::unique_ptr<ControlView>> deadControls_;
  std::vector<std::unique_ptr<FormView>> deadForms_;
  std::vector<QPointer<QWidget>> closing_;  // windows to hide and delete
  bool posted_ = false, flushing_ = false, flushAgain_ = false;
  bool zDirty_ = true, activeDirty_ = true;
  int depth_ = 0;  // model calls in progress that the presenter made
  bool failing_ = false;
  bool quitWhenNone_ = true, everLoaded_ = false;
  int menuPx_ = 0;
  const Menu* popupRoot_ = nullptr;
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
  // The last press that may begin a double click, judged as Qt judges it.
  struct LastPress {
    qint64 time = 0;
    Qt::MouseButton button = Qt::NoButton;
    QPointF global;
  } lastPress_;
  Target pressed_;
};

// ---- life of the presenter ----

PresenterCore::PresenterCore(WindowSystem& ws) : ws_(ws) {
  // Only the model ends the program; a hidden last window or a closed
  // message box must not.
  QApplication::setQuitOnLastWindowClosed(false);
  {
    QMenuBar probe;
    probe.addMenu(QStringLiteral("&X"));
    menuPx_ = std::max(1, probe.sizeHint().height());
  }
  FrameMetrics m = ws_.frameMetrics();
  m.menuBarHeight = menuPx_;
  ws_.setFrameMetrics(m);
  clock_.setSingleShot(true);
  clock_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&clock_, &QTimer::timeout, this, [this] { tick(); });
  elapsed_.start();
  ws_.setObserver(this);
  qApp->installEventFilter(this);
  for (Form* f : ws_.allForms())
    if (f->IsLoaded()) createWindow(*f);
  post();
}

PresenterCore::~PresenterCore() {
  qApp->removeEventFilter(this);
  if (ws_.observer() == this) ws_.setObserver(nullptr);
  // Widgets going away may still signal: with no routes nothing reaches the model.
  routes_.clear();
  clock_.stop();
  for (auto& [form, fv] : forms_) {
    fv->window->detach();
    delete fv->window;
  }
  for (auto& w : closing_) delete w.data();
}

void PresenterCore::post() {
  if (posted_) return;
  posted_ = true;
  QMetaObject::invokeMethod(this, [this] {
    posted_ = false;
    flush(true);
  }, Qt::QueuedConnection);
}

template <class F>
void PresenterCore::call(F&& f) {
  const bool outermost = depth_ == 0;
  ++depth_;
  try {
    if (outermost) catchUpClock();
    f();
  } catch (const VbError& e) {
    failed("Run-time error '" + std::to_string(e.number()) + "':\r\n\r\n" + e.what());
  } catch (const std::exception& e) {
    failed(e.what());
  }
  --depth_;
  if (depth_ == 0) flush();
}

void PresenterCore::failed(const std::string& message) {
  // An error that no handler caught ends the program after one message,
  // as the original's run time does.
  if (failing_) return;
  failing_ = true;
  try {
    if (ws_.services().messageBox) ws_.services().messageBox->MsgBox(message, vbCritical);
  } catch (...) {
  }
  try {
    ws_.End(1);
  } catch (...) {
  }
  failing_ = false;
}

// ---- building ----

void PresenterCore::addRoute(QWidget* w, FormView* fv, ControlView* cv) {
  routes_.insert(w, Route{fv, cv});
  w->setAttribute(Qt::WA_NoMousePropagation);
  w->setMouseTracking(true);
}

void PresenterCore::createWindow(Form& f) {
  if (viewOf(f)) return;
  auto owned = std::make_unique<FormView>();
  FormView& fv = *owned;
  fv.form = &f;
  fv.window = new FormWindow(*this, &fv);
  fv.window->setObjectName(Shown(f.ClassName()));
  CanvasWidget* client = fv.window->client();
  client->setSurface(&f);
  client->setFocusPolicy(Qt::NoFocus);
  canvases_[static_cast<Surface*>(&f)] = client;
  addRoute(fv.window, &fv, nullptr);
  addRoute(client, &fv, nullptr);
  forms_[&f] = std::move(owned);
  for (const auto& c : f.controls()) createControl(fv, *c);
  everLoaded_ = true;
  post();
}

void PresenterCore::createControl(FormView& fv, Control& c) {
  if (viewOf(c)) return;
  auto owned = std::make_unique<ControlView>();
  ControlView& cv = *owned;
  cv.control = &c;
  cv.form = &fv;
  cv.kind = KindOf(c);
  controls_[&c] = std::move(owned);
  fv.controls.push_back(&cv);
  makeWidget(cv);
  if (cv.kind == Kind::Menu) fv.menusDirty = true;
  cv.dirty = true;
  dirtyControls_.push_back(&cv);
  post();
}

void PresenterCore::makeWidget(ControlView& cv) {
  FormView& fv = *cv.form;
  QWidget* parent = fv.window->client();
  Control& c = *cv.control;
  auto connectClick = [this](QAbstractButton* b) {
    QObject::connect(b, &QAbstractButton::clicked, this, [this, b] { buttonClicked(b); });
  };
  auto configureText = [this](QWidget* w, QWidget* viewport) {
    w->setContextMenuPolicy(Qt::NoContextMenu);
    w->setAcceptDrops(false);
    if (viewport) {
      viewport->setAcceptDrops(false);
      viewport->setMouseTracking(true);
    }
  };
  switch (cv.kind) {
    case Kind::Label: {
      auto* l = new QLabel(parent);
      l->setTextFormat(Qt::PlainText);
      l->setFocusPolicy(Qt::NoFocus);
      cv.widget = l;
      break;
    }
    case Kind::Button:
    case Kind::OptionPush: {
      auto* b = new QPushButton(parent);
      b->setAutoDefault(false);
      b->setCheckable(cv.kind == Kind::OptionPush);
      b->setAutoExclusive(false);
      connectClick(b);
      cv.widget = b;
      break;
    }
    case Kind::Check: {
      auto* b = new QCheckBox(parent);
      connectClick(b);
      cv.widget = b;
      break;
    }
    case Kind::Option: {
      auto* b = new QRadioButton(parent);
      // One choice per container is the model's rule, not Qt's.
      b->setAutoExclusive(false);
      connectClick(b);
      cv.widget = b;
      break;
    }
    case Kind::Line: {
      auto* e = new QLineEdit(parent);
      e->setDragEnabled(false);
      configureText(e, nullptr);
      QObject::connect(e, &QLineEdit::selectionChanged, this, [this, e] { selectionFromWidget(e); });
      QObject::connect(e, &QLineEdit::cursorPositionChanged, this, [this, e] { selectionFromWidget(e); });
      cv.widget = e;
      break;
    }
    case Kind::Plain: {
      auto* e = new QPlainTextEdit(parent);
      e->setUndoRedoEnabled(false);
      configureText(e, e->viewport());
      QObject::connect(e, &QPlainTextEdit::selectionChanged, this, [this, e] { selectionFromWidget(e); });
      QObject::connect(e, &QPlainTextEdit::cursorPositionChanged, this, [this, e] { selectionFromWidget(e); });
      cv.widget = e;
      break;
    }
    case Kind::Rich: {
      auto* e = new QTextEdit(parent);
      e->setAcceptRichText(false);
      e->setUndoRedoEnabled(false);
      configureText(e, e->viewport());
      QObject::connect(e, &QTextEdit::selectionChanged, this, [this, e] { selectionFromWidget(e); });
      QObject::connect(e, &QTextEdit::cursorPositionChanged, this, [this, e] { selectionFromWidget(e); });
      cv.widget = e;
      break;
    }
    case Kind::List: {
      auto* l = new QListWidget(parent);
      l->setItemDelegate(new TabStopDelegate(l));
      l->setUniformItemSizes(true);
      // The model decides what is selected; the view only shows it.
      l->setSelectionMode(QAbstractItemView::MultiSelection);
      l->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
      l->setEditTriggers(QAbstractItemView::NoEditTriggers);
      l->setDragEnabled(false);
      l->viewport()->setMouseTracking(true);
      QObject::connect(l->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, l](int top) {
        if (flushing_) return;
        Route r = routeOf(l);
        if (!r.control || !r.control->control) return;
        auto* lb = static_cast<ListBox*>(r.control->control);
        if (lb->TopIndex() != top) call([&] { lb->userScroll(top); });
      });
      cv.widget = l;
      break;
    }
    case Kind::Combo: {
      auto* b = new ComboWidget(*this, parent);
      b->setInsertPolicy(QComboBox::NoInsert);
      QObject::connect(b, &QComboBox::activated, this, [this, b](int index) {
        Route r = routeOf(b);
        if (!r.control || !r.control->control) return;
        auto* m = static_cast<ComboBox*>(r.control->control);
        call([&] { m->userSelect(index); });
      });
      cv.widget = b;
      break;
    }
    case Kind::Frame: {
      auto* f = new FrameWidget(parent);
      f->setFocusPolicy(Qt::NoFocus);
      cv.widget = f;
      cv.host = f;
      break;
    }
    case Kind::Picture: {
      auto* p = new PictureWidget(parent);
      p->setFocusPolicy(Qt::ClickFocus);
      auto& box = static_cast<PictureBox&>(c);
      cv.canvas = p->canvas();
      cv.canvas->setSurface(static_cast<Surface*>(&box));
      canvases_[static_cast<Surface*>(&box)] = cv.canvas;
      cv.widget = p;
      cv.host = cv.canvas;
      cv.mouseArea = cv.canvas;
      addRoute(cv.canvas, &fv, &cv);
      break;
    }
    case Kind::Grid: {
      auto* g = new GridWidget(*this, parent);
      g->setGrid(static_cast<FlexGrid*>(&c));
      g->setFocusPolicy(Qt::StrongFocus);
      cv.widget = g;
      break;
    }
    case Kind::Menu: {
      cv.action = new QAction(fv.window);
      QAction* a = cv.action;
      QObject::connect(a, &QAction::triggered, this, [this, a] { menuTriggered(a); });
      routes_.insert(a, Route{&fv, &cv});
      break;
    }
    case Kind::None:
      break;
  }
  if (cv.widget) {
    cv.widget->hide();
    // The model moves the focus on Tab; the policy only serves clicks.
    if (!c.canFocus()) cv.widget->setFocusPolicy(Qt::NoFocus);
    if (!cv.mouseArea) cv.mouseArea = cv.widget;
    addRoute(cv.widget, &fv, &cv);
  }
  if (cv.kind == Kind::Combo) configureComboEdit(cv);
}

void PresenterCore::configureComboEdit(ControlView& cv) {
  auto* b = static_cast<QComboBox*>(cv.widget);
  QLineEdit* e = b->lineEdit();
  if (!e || routes_.contains(e)) return;
  b->setCompleter(nullptr);
  e->setContextMenuPolicy(Qt::NoContextMenu);
  e->setAcceptDrops(false);
  e->setMouseTracking(true);
  routes_.insert(e, Route{cv.form, &cv});
  QObject::connect(e, &QLineEdit::selectionChanged, this, [this, e] { selectionFromWidget(e); });
  QObject::connect(e, &QLineEdit::cursorPositionChanged, this, [this, e] { selectionFromWidget(e); });
}

void PresenterCore::dropWidget(ControlView& cv) {
  for (auto it = routes_.begin(); it != routes_.end();) {
    if (it.value().control == &cv)
      it = routes_.erase(it);
    else
      ++it;
  }
  if (cv.canvas) {
    for (auto it = canvases_.begin(); it != canvases_.end(); ++it)
      if (it->second == cv.canvas) {
        canvases_.erase(it);
        break;
      }
    cv.canvas->setSurface(nullptr);
  }
  if (auto* g = dynamic_cast<GridWidget*>(cv.widget)) g->setGrid(nullptr);
  if (cv.widget) {
    // Controls it contained stay with the window until their next sync.
    if (cv.host && cv.form && cv.form->window) {
      for (ControlView* other : cv.form->controls)
        if (other != &cv && other->widget && other->widget->parentWidget() == cv.host) {
          other->widget->setParent(cv.form->window->client());
          other->geometry = QRect();
          if (other->control && !other->dirty) {
            other->dirty = true;
            dirtyControls_.push_back(other);
          }
        }
    }
    cv.widget->hide();
    cv.widget->deleteLater();
  }
  if (cv.action) cv.action->deleteLater();
  if (cv.submenu) cv.submenu->deleteLater();
  cv.widget = cv.host = cv.mouseArea = nullptr;
  cv.canvas = nullptr;
  cv.action = nullptr;
  cv.submenu = nullptr;
  cv.fontSet = cv.colorsSet = cv.textSet = false;
  cv.items.clear();
  cv.formats.clear();
  cv.tip.clear();
  cv.pointer = -1;
  cv.geometry = QRect();
}

void PresenterCore::controlCreated(Control& c) {
  if (FormView* fv = viewOf(c.owner())) createControl(*fv, c);
}

void PresenterCore::controlChanged(Control& c) {
  auto it = controls_.find(&c);
  if (it == controls_.end()) return;
  ControlView& cv = *it->second;
  if (cv.kind == Kind::Menu) {
    cv.form->menusDirty = true;
    post();
    return;
  }
  if (cv.dirty) return;
  cv.dirty = true;
  dirtyControls_.push_back(&cv);
  post();
}

void PresenterCore::controlDestroyed(Control& c) {
  auto it = controls_.find(&c);
  if (it == controls_.end()) return;
  std::unique_ptr<ControlView> owned = std::move(it->second);
  controls_.erase(it);
  ControlView& cv = *owned;
  if (cv.kind == Kind::Menu) cv.form->menusDirty = true;
  dropWidget(cv);
  auto& list = cv.form->controls;
  list.erase(std::remove(list.begin(), list.end(), &cv), list.end());
  cv.control = nullptr;
  if (pressed_.control == &cv) pressed_ = Target{};
  deadControls_.push_back(std::move(owned));
  post();
}

void PresenterCore::destroyWindow(Form& f) {
  auto it = forms_.find(&f);
  if (it == forms_.end()) return;
  std::unique_ptr<FormView> owned = std::move(it->second);
  forms_.erase(it);
  FormView& fv = *owned;
  // The model's controls may be gone already: their addresses serve as keys only.
  for (ControlView* cv : fv.controls) {
    if (cv->canvas) cv->canvas->setSurface(nullptr);
    if (auto* g = dynamic_cast<GridWidget*>(cv->widget)) g->setGrid(nullptr);
    auto found = controls_.find(cv->control);
    cv->control = nullptr;
    if (found != controls_.end()) {
      deadControls_.push_back(std::move(found->second));
      controls_.erase(found);
    }
  }
  fv.controls.clear();
  for (auto r = routes_.begin(); r != routes_.end();) {
    if (r.value().form == &fv)
      r = routes_.erase(r);
    else
      ++r;
  }
  for (auto c = canvases_.begin(); c != canvases_.end();) {
    if (c->second->window() == fv.window) {
      c->second->setSurface(nullptr);
      c = canvases_.erase(c);
    } else {
      ++c;
    }
  }
  fv.window->detach();
  // Hidden and deleted when the presenter next flushes, not while the
  // model is in the middle of unloading.
  closing_.push_back(fv.window);
  fv.form = nullptr;
  deadForms_.push_back(std::move(owned));
  if (pressed_.form == &fv) pressed_ = Target{};
  post();
}

// ---- model to widgets ----

void PresenterCore::flush(bool idle) {
  if (flushing_) {
    flushAgain_ = true;
    return;
  }
  flushing_ = true;
  for (int round = 0; round < 4; ++round) {
    flushAgain_ = false;
    try {
      flushOnce(idle && round == 0);
    } catch (const std::exception& e) {
      failed(e.what());
    }
    if (!flushAgain_) break;
  }
  flushing_ = false;
  if (flushAgain_) post();
  // Callers up the stack may still hold a view that went away meanwhile.
  if (idle && depth_ == 0) {
    deadControls_.clear();
    deadForms_.clear();
  }
}

void PresenterCore::flushOnce(bool idle) {
  for (auto& w : closing_) {
    if (!w) continue;
    w->hide();
    w->deleteLater();
  }
  closing_.clear();

  // Widgets may report back to the model while they change, and the model
  // may unload a window then: walk a copy and skip what is gone.
  std::vector<FormView*> views;
  for (auto& [form, fv] : forms_) views.push_back(fv.get());
  for (FormView* fv : views)
    if (fv->form && fv->menusDirty) syncMenus(*fv);
  for (FormView* fv : views)
    if (fv->form && fv->dirty) syncForm(*fv);
  // Containers before what they contain does not matter: each control
  // finds its container's widget, which exists from the start.
  for (std::size_t i = 0; i < dirtyControls_.size(); ++i) {
    ControlView* cv = dirtyControls_[i];
    if (!cv->control || !cv->dirty) continue;
    cv->dirty = false;
    syncControl(*cv);
  }
  dirtyControls_.clear();
  for (FormView* fv : views)
    if (fv->form) syncVisibility(*fv);

  if (zDirty_) {
    zDirty_ = false;
    const std::vector<Form*> order = ws_.zOrder();
    for (Form* f : order)
      if (FormView* fv = viewOf(*f); fv && fv->window->isVisible()) fv->window->raise();
  }
  if (activeDirty_) {
    activeDirty_ = false;
    if (Form* a = ws_.activeForm())
      if (FormView* fv = viewOf(*a); fv && fv->window->isVisible() && QApplication::activeWindow() != fv->window)
        fv->window->activateWindow();
  }
  for (FormView* fv : views)
    if (fv->form && fv->focusDirty) syncFocus(*fv);

  reschedule();
  // Outside any dialog's loop, so that no handler of the program is waiting.
  const int loops = QThread::currentThread()->loopLevel();
  if (!idle || depth_ != 0 || loops > 1) return;
  ws_.collectUnloaded();
  if (quitWhenNone_ && everLoaded_ && loops == 1) {
    const auto& all = ws_.allForms();
    if (std::none_of(all.begin(), all.end(), [](Form* f) { return f->IsLoaded(); })) QCoreApplication::exit(0);
  }
}

int PresenterCore::menuHeight(const Form& f) const {
  if (f.BorderStyle() == vbBSNone) return 0;
  for (Menu* m : f.topMenus())
    if (m->Visible()) return menuPx_;
  return 0;
}

QRect PresenterCore::clientRect(const FormView& fv) const {
  const Form& f = *fv.form;
  const float tx = ws_.twipsPerPixelX(), ty = ws_.twipsPerPixelY();
  const int menu = menuHeight(f);
  return QRect(Px(f.Left() + f.frameLeft(), tx), Px(f.Top() + f.frameTop(), ty) - menu, f.pixelWidth(),
               f.pixelHeight() + menu);
}

void PresenterCore::syncForm(FormView& fv) {
  fv.dirty = false;
  Form& f = *fv.form;
  FormWindow& w = *fv.window;
  if (!fv.captionSet || fv.caption != f.Caption()) {
    fv.caption = f.Caption();
    fv.captionSet = true;
    w.setWindowTitle(Shown(fv.caption));
  }
  const qint64 iconKey = f.Icon().isNull() ? 0 : f.Icon().qimage().cacheKey();
  if (iconKey != fv.iconKey) {
    fv.iconKey = iconKey;
    w.setWindowIcon(iconKey ? QIcon(QPixmap::fromImage(f.Icon().qimage())) : QIcon());
  }
  if (!fv.backSet || fv.back != f.BackColor()) {
    fv.back = f.BackColor();
    fv.backSet = true;
    w.client()->setBackColor(ToQColor(fv.back));
    w.client()->update();
  }
  if (fv.pointer != f.MousePointer()) {
    fv.pointer = f.MousePointer();
    if (fv.pointer == 0)
      w.unsetCursor();
    else
      w.setCursor(CursorOf(fv.pointer));
  }
  if (fv.appliedBorder != f.BorderStyle()) {
    const bool wasVisible = w.isVisible();
    fv.appliedBorder = f.BorderStyle();
    Qt::WindowFlags flags = Qt::Window;
    switch (fv.appliedBorder) {
      case vbBSNone: flags |= Qt::FramelessWindowHint; break;
      case vbFixedToolWindow: case vbSizableToolWindow: flags = Qt::Tool; break;
      case vbFixedDialog:
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        break;
      default: break;
    }
    w.setWindowFlags(flags);
    if (wasVisible) fv.appliedState = -1;  // setWindowFlags hid it: show again
  }
  w.setMenuBarHeight(menuHeight(f));
  if (f.WindowState() == vbNormal) {
    const QRect want = clientRect(fv);
    const bool fixed = f.BorderStyle() != vbSizable && f.BorderStyle() != vbSizableToolWindow;
    if (fixed) {
      w.setFixedSize(want.size());
    } else {
      w.setMinimumSize(0, 0);
      w.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    if (w.geometry() != want) {
      fv.requested.push_back(want);
      if (fv.requested.size() > 8) fv.requested.pop_front();
      w.setGeometry(want);
    }
  }
}

void PresenterCore::syncVisibility(FormView& fv) {
  Form& f = *fv.form;
  FormWindow& w = *fv.window;
  const bool want = f.IsLoaded() && f.Visible();
  if (!want) {
    if (w.isVisible()) w.hide();
    fv.appliedState = -1;
    return;
  }
  const Integer state = f.WindowState();
  if (w.isVisible() && state == fv.appliedState) return;
  fv.appliedState = state;
  if (state == vbMinimized)
    w.showMinimized();
  else if (state == vbMaximized)
    w.showMaximized();
  else
    w.showNormal();
}

void PresenterCore::syncFocus(FormView& fv) {
  fv.focusDirty = false;
  Form& f = *fv.form;
  if (!fv.window->isVisible()) {
    fv.focusDirty = true;  // again once it shows
    return;
  }
  QWidget* target = fv.window->client();
  if (Control* c = f.ActiveControl())
    if (ControlView* cv = viewOf(*c); cv && cv->widget) target = cv->widget;
  QWidget* proxy = target->focusProxy() ? target->focusProxy() : target;
  if (fv.window->focusWidget() != proxy || !proxy->hasFocus()) target->setFocus(Qt::OtherFocusReason);
}

void PresenterCore::syncMenus(FormView& fv) {
  fv.menusDirty = false;
  fv.dirty = true;  // the menu bar may have appeared or gone
  Form& f = *fv.form;
  QList<QAction*> bar;
  for (Menu* m : f.topMenus())
    if (ControlView* v = viewOf(*m); v && v->action) bar << v->action;
  QMenuBar* menuBar = fv.window->menuBar();
  if (menuBar->actions() != bar) {
    for (QAction* a : menuBar->actions()) menuBar->removeAction(a);
    menuBar->addActions(bar);
  }
  for (ControlView* v : fv.controls) {
    if (v->kind != Kind::Menu || !v->control || !v->action) continue;
    Menu& m = static_cast<Menu&>(*v->control);
    QAction* a = v->action;
    QString text = Shown(m.Caption());
    // The shortcut is shown; the model takes the key itself.
    if (!m.shortcutText().empty()) text += u'\t' + Shown(m.shortcutText());
    if (a->text() != text) a->setText(text);
    a->setSeparator(m.isSeparator());
    a->setCheckable(m.Checked());
    a->setChecked(m.Checked());
    a->setEnabled(m.Enabled());
    a->setVisible(m.Visible());
    if (!m.items().empty()) {
      if (!v->submenu) {
        v->submenu = new QMenu(fv.window);
        QMenu* sm = v->submenu;
        routes_.insert(sm, Route{&fv, v});
        QObject::connect(sm, &QMenu::aboutToShow, this, [this, sm] { menuOpened(sm); });
      }
      QList<QAction*> items;
      for (Menu* item : m.items())
        if (ControlView* iv = viewOf(*item); iv && iv->action) items << iv->action;
      if (v->submenu->actions() != items) {
        for (QAction* old : v->submenu->actions()) v->submenu->removeAction(old);
        v->submenu->addActions(items);
      }
      if (a->menu() != v->submenu) a->setMenu(v->submenu);
    } else if (a->menu()) {
      a->setMenu(static_cast<QMenu*>(nullptr));
    }
  }
}

void PresenterCore::syncFont(ControlView& cv, QWidget* w) {
  const FontSpec& f = cv.control->Font();
  if (cv.fontSet && cv.font == f) return;
  cv.font = f;
  cv.fontSet = true;
  w->setFont(ToQFont(f));
}

void PresenterCore::syncColors(ControlView& cv, QWidget* w, QPalette::ColorRole backRole, QPalette::ColorRole foreRole,
                               bool fill) {
  const Color back = cv.control->BackColor(), fore = cv.control->ForeColor();
  if (cv.colorsSet && cv.back == back && cv.fore == fore) return;
  cv.back = back;
  cv.fore = fore;
  cv.colorsSet = true;
  QPalette p = w->palette();
  p.setColor(backRole, ToQColor(back));
  p.setColor(foreRole, ToQColor(fore));
  if (fill) {
    // Buttons fill with their own roles rather than the window's.
    p.setColor(w->backgroundRole(), ToQColor(back));
    p.setColor(w->foregroundRole(), ToQColor(fore));
  }
  w->setPalette(p);
  w->setAutoFillBackground(fill);
}

void PresenterCore::syncCommon(ControlView& cv) {
  Control& c = *cv.control;
  QWidget* w = cv.widget;
  FormView& fv = *cv.form;
  QWidget* host = fv.window->client();
  if (Control* container = c.Container())
    if (ControlView* hv = viewOf(*container); hv && hv->host) host = hv->host;
  if (w->parentWidget() != host) {
    w->setParent(host);
    cv.geometry = QRect();
  }
  const float tx = ws_.twipsPerPixelX(), ty = ws_.twipsPerPixelY();
  const QRect r(Px(c.Left(), tx), Px(c.Top(), ty), Px(c.Width(), tx), Px(c.Height(), ty));
  if (r != cv.geometry) {
    cv.geometry = r;
    w->setGeometry(r);
  }
  if (w->isHidden() == c.Visible()) w->setVisible(c.Visible());
  if (w->testAttribute(Qt::WA_Disabled) == c.Enabled()) w->setEnabled(c.Enabled());
  if (cv.tip != c.ToolTipText()) {
    cv.tip = c.ToolTipText();
    w->setToolTip(Shown(cv.tip));
  }
  if (cv.pointer != c.MousePointer()) {
    cv.pointer = c.MousePointer();
    if (cv.pointer == 0)
      w->unsetCursor();
    else
      w->setCursor(CursorOf(cv.pointer));
  }
}

void PresenterCore::syncLineEdit(ControlView& cv, QLineEdit& e, const std::string& text, long selStart,
                                 long selLength) {
  if (!cv.textSet || cv.text != text) {
    cv.text = text;
    cv.textSet = true;
    e.setText(ShownText(text, false));
  }
  const int s = ShownIndex(text, selStart, false);
  const int l = ShownIndex(text, selStart + selLength, false) - s;
  const int cs = e.hasSelectedText() ? e.selectionStart() : e.cursorPosition();
  const int cl = static_cast<int>(e.selectedText().size());
  if (cs == s && cl == l) return;
  if (l > 0) {
    e.setSelection(s, l);
  } else {
    e.deselect();
    e.setCursorPosition(s);
  }
}

void PresenterCore::syncTextDocument(ControlView& cv, TextBox& tb) {
  const std::string& text = tb.Text();
  QTextDocument* doc = nullptr;
  QTextCursor current;
  auto* plain = qobject_cast<QPlainTextEdit*>(cv.widget);
  auto* rich = qobject_cast<QTextEdit*>(cv.widget);
  if (plain) {
    if (!cv.textSet || cv.text != text) {
      cv.text = text;
      cv.textSet = true;
      plain->setPlainText(ShownText(text, true));
    }
    doc = plain->document();
    current = plain->textCursor();
  } else if (rich) {
    auto* rtb = dynamic_cast<RichTextBox*>(&tb);
    const std::vector<CharFormat>& formats = rtb ? rtb->formats() : cv.formats;
    if (!cv.textSet || cv.text != text || cv.formats != formats) {
      cv.text = text;
      cv.textSet = true;
      cv.formats = formats;
      rich->clear();
      QTextCursor c(rich->document());
      // Runs of characters with one format; a CR LF pair is one break.
      QString run;
      std::optional<CharFormat> runFormat;
      auto flushRun = [&] {
        if (run.isEmpty() || !runFormat) return;
        QTextCharFormat f;
        f.setForeground(ToQColor(runFormat->color));
        if (runFormat->size > 0) f.setFontPointSize(runFormat->size);
        f.setFontWeight(runFormat->bold ? QFont::Bold : QFont::Normal);
        f.setFontFamilies({Shown(runFormat->fontName)});
        c.insertText(run, f);
        run.clear();
      };
      const CharFormat base = rtb ? rtb->baseFormat() : CharFormat{};
      for (std::size_t i = 0; i < text.size(); ++i) {
        const CharFormat& f = i < formats.size() ? formats[i] : base;
        if (!runFormat || !(*runFormat == f)) {
          flushRun();
          runFormat = f;
        }
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
          run += u'\n';
          ++i;
        } else {
          run += ShownText(text.substr(i, 1), true);
        }
      }
      flushRun();
    }
    doc = rich->document();
    current = rich->textCursor();
  }
  if (!doc) return;
  const int s = ShownIndex(text, tb.SelStart(), true);
  const int end = ShownIndex(text, tb.SelStart() + tb.SelLength(), true);
  if (current.selectionStart() == s && current.selectionEnd() == end) return;
  QTextCursor c(doc);
  c.setPosition(std::min(s, doc->characterCount() - 1));
  c.setPosition(std::min(end, doc->characterCount() - 1), QTextCursor::KeepAnchor);
  if (plain) plain->setTextCursor(c);
  if (rich) rich->setTextCursor(c);
}

void PresenterCore::syncList(ControlView& cv) {
  auto& lb = static_cast<ListBox&>(*cv.control);
  auto* l = static_cast<QListWidget*>(cv.widget);
  const int n = lb.ListCount();
  bool same = static_cast<int>(cv.items.size()) == n;
  for (int i = 0; same && i < n; ++i) same = cv.items[i] == lb.List(i);
  if (!same) {
    cv.items.resize(n);
    QStringList texts;
    for (int i = 0; i < n; ++i) {
      cv.items[i] = lb.List(i);
      texts << Shown(cv.items[i]);
    }
    l->clear();
    l->addItems(texts);
  }
  auto* delegate = static_cast<TabStopDelegate*>(l->itemDelegate());
  delegate->setTabStops(lb.tabStops());
  delegate->setRowHeight(std::max(1, Px(lb.itemHeight(), ws_.twipsPerPixelY())));
  for (int i = 0; i < n; ++i) {
    QListWidgetItem* item = l->item(i);
    const bool selected = lb.Selected(i);
    if (item->isSelected() != selected) item->setSelected(selected);
  }
  if (l->currentRow() != lb.ListIndex()) {
    if (lb.ListIndex() >= 0)
      l->setCurrentRow(lb.ListIndex(), QItemSelectionModel::NoUpdate);
    else
      l->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  }
  l->doItemsLayout();
  l->verticalScrollBar()->setValue(lb.TopIndex());
  l->viewport()->update();
}

void PresenterCore::syncCombo(ControlView& cv) {
  auto& m = static_cast<ComboBox&>(*cv.control);
  auto* b = static_cast<QComboBox*>(cv.widget);
  const bool editable = m.Style() != vbComboDropdownList;
  if (b->isEditable() != editable) {
    b->setEditable(editable);
    cv.textSet = false;
    if (editable) configureComboEdit(cv);
  }
  const int n = m.ListCount();
  bool same = static_cast<int>(cv.items.size()) == n;
  for (int i = 0; same && i < n; ++i) same = cv.items[i] == m.List(i);
  if (!same) {
    cv.items.resize(n);
    QStringList texts;
    for (int i = 0; i < n; ++i) {
      cv.items[i] = m.List(i);
      texts << Shown(cv.items[i]);
    }
    b->clear();
    b->addItems(texts);
    cv.textSet = false;
  }
  if (b->currentIndex() != m.ListIndex()) {
    b->setCurrentIndex(m.ListIndex());
    cv.textSet = false;
  }
  if (QLineEdit* e = b->lineEdit()) syncLineEdit(cv, *e, m.Text(), m.SelStart(), m.SelLength());
}

void PresenterCore::syncControl(ControlView& cv) {
  Control& c = *cv.control;
  const Kind kind = KindOf(c);
  if (kind != cv.kind) {
    // A text box that became multi-line, an option button that became graphical.
    dropWidget(cv);
    cv.kind = kind;
    makeWidget(cv);
  }
  if (!cv.widget) return;
  QWidget* w = cv.widget;
  const QSignalBlocker block(w);
  syncCommon(cv);
  syncFont(cv, w);
  switch (cv.kind) {
    case Kind::Label: {
      auto& m = static_cast<Label&>(c);
      auto* l = static_cast<QLabel*>(w);
      const std::vector<std::string> lines = m.displayLines();
      std::string shown;
      for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) shown += '\n';
        shown += lines[i];
      }
      if (!cv.textSet || cv.text != shown) {
        cv.text = shown;
        cv.textSet = true;
        l->setText(Shown(shown));
      }
      const Qt::Alignment h = m.Alignment() == vbRightJustify ? Qt::AlignRight
                              : m.Alignment() == vbCenter     ? Qt::AlignHCenter
                                                              : Qt::AlignLeft;
      l->setAlignment(h | Qt::AlignTop);
      l->setFrameStyle(m.BorderStyle() ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
      cv.colorsSet = cv.colorsSet && l->autoFillBackground() == (m.BackStyle() == 1);
      syncColors(cv, l, QPalette::Window, QPalette::WindowText, m.BackStyle() == 1);
      break;
    }
    case Kind::Button: {
      auto& m = static_cast<CommandButton&>(c);
      auto* b = static_cast<QPushButton*>(w);
      const QString text = CaptionLines(m.Caption());
      if (b->text() != text) b->setText(text);
      b->setDefault(m.Default());
      // The back colour shows on a graphical button only.
      if (m.Style() == 1) {
        syncColors(cv, b, QPalette::Button, QPalette::ButtonText, false);
      } else if (!cv.colorsSet || cv.back != vbButtonFace || cv.fore != m.ForeColor()) {
        cv.colorsSet = true;
        cv.back = vbButtonFace;
        cv.fore = m.ForeColor();
        QPalette p = b->palette();
        p.setColor(QPalette::Button, ToQColor(vbButtonFace));
        p.setColor(QPalette::ButtonText, ToQColor(m.ForeColor()));
        b->setPalette(p);
      }
      const qint64 key = m.Picture().isNull() ? 0 : m.Picture().qimage().cacheKey();
      if (key != b->icon().cacheKey())
        b->setIcon(key ? QIcon(QPixmap::fromImage(m.Picture().qimage())) : QIcon());
      break;
    }
    case Kind::Check: {
      auto& m = static_cast<CheckBox&>(c);
      auto* b = static_cast<QCheckBox*>(w);
      const QString text = CaptionLines(m.Caption());
      if (b->text() != text) b->setText(text);
      b->setTristate(m.Value() == vbGrayed);
      const Qt::CheckState s = m.Value() == vbChecked  ? Qt::Checked
                               : m.Value() == vbGrayed ? Qt::PartiallyChecked
                                                       : Qt::Unchecked;
      if (b->checkState() != s) b->setCheckState(s);
      syncColors(cv, b, QPalette::Window, QPalette::WindowText, true);
      break;
    }
    case Kind::Option:
    case Kind::OptionPush: {
      auto& m = static_cast<OptionButton&>(c);
      auto* b = static_cast<QAbstractButton*>(w);
      const QString text = CaptionLines(m.Caption());
      if (b->text() != text) b->setText(text);
      if (b->isChecked() != m.Value()) b->setChecked(m.Value());
      if (cv.kind == Kind::Option)
        syncColors(cv, b, QPalette::Window, QPalette::WindowText, true);
      else
        syncColors(cv, b, QPalette::Button, QPalette::ButtonText, false);
      break;
    }
    case Kind::Line: {
      auto& m = static_cast<TextBox&>(c);
      auto* e = static_cast<QLineEdit*>(w);
      syncLineEdit(cv, *e, m.Text(), m.SelStart(), m.SelLength());
      e->setReadOnly(m.Locked());
      e->setEchoMode(m.PasswordChar().empty() ? QLineEdit::Normal : QLineEdit::Password);
      e->setFrame(m.BorderStyle() != 0);
      const Qt::Alignment h = m.Alignment() == vbRightJustify ? Qt::AlignRight
                              : m.Alignment() == vbCenter     ? Qt::AlignHCenter
                                                              : Qt::AlignLeft;
      e->setAlignment(h | Qt::AlignVCenter);
      syncColors(cv, e, QPalette::Base, QPalette::Text, false);
      break;
    }
    case Kind::Plain:
    case Kind::Rich: {
      auto& m = static_cast<TextBox&>(c);
      auto* area = static_cast<QAbstractScrollArea*>(w);
      syncColors(cv, area, QPalette::Base, QPalette::Text, false);
      syncTextDocument(cv, m);
      const bool multi = m.MultiLine();
      // Without a horizontal scroll bar a multi-line box wraps its lines.
      const bool wrap = multi && (m.ScrollBars() & 1) == 0;
      area->setVerticalScrollBarPolicy(multi && (m.ScrollBars() & 2) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
      area->setHorizontalScrollBarPolicy(multi && (m.ScrollBars() & 1) ? Qt::ScrollBarAlwaysOn
                                                                         : Qt::ScrollBarAlwaysOff);
      area->setFrameStyle(m.BorderStyle() ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
      if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        p->setReadOnly(m.Locked());
        p->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
      } else if (auto* r = qobject_cast<QTextEdit*>(w)) {
        r->setReadOnly(m.Locked());
        r->setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
      }
      break;
    }
    case Kind::List: {
      syncColors(cv, w, QPalette::Base, QPalette::Text, false);
      const QSignalBlocker blockBar(static_cast<QListWidget*>(w)->verticalScrollBar());
      syncList(cv);
      break;
    }
    case Kind::Combo: {
      syncColors(cv, w, QPalette::Base, QPalette::Text, false);
      auto* b = static_cast<QComboBox*>(w);
      const QSignalBlocker blockEdit(b->lineEdit());
      syncCombo(cv);
      break;
    }
    case Kind::Frame: {
      auto& m = static_cast<Frame&>(c);
      auto* f = static_cast<FrameWidget*>(w);
      f->setCaption(Shown(m.Caption()));
      f->setBorder(m.BorderStyle() != 0);
      syncColors(cv, f, QPalette::Window, QPalette::WindowText, true);
      break;
    }
    case Kind::Picture: {
      auto& m = static_cast<PictureBox&>(c);
      auto* p = static_cast<PictureWidget*>(w);
      p->setBorder(m.BorderStyle() ? 2 : 0);
      if (!cv.colorsSet || cv.back != m.BackColor()) {
        cv.colorsSet = true;
        cv.back = m.BackColor();
        cv.canvas->setBackColor(ToQColor(cv.back));
        cv.canvas->update();
      }
      break;
    }
    case Kind::Grid: {
      auto* g = static_cast<GridWidget*>(w);
      g->syncScrollBars();
      g->update();
      break;
    }
    case Kind::Menu:
    case Kind::None:
      break;
  }
}

std::int64_t PresenterCore::nextDue() const {
  std::int64_t best = -1;
  for (Timer* t : ws_.timers()) {
    if (!t->running()) continue;
    const std::int64_t d = std::max<std::int64_t>(0, t->dueMs() - ws_.nowMs());
    if (best < 0 || d < best) best = d;
  }
  return best;
}

void PresenterCore::catchUpClock() {
  // The model's clock follows the real one while no timer falls due on the
  // way, so that a timer started now counts from now.
  const qint64 real = elapsed_.elapsed();
  const qint64 step = real - lastTick_;
  if (step <= 0 || ticking_) return;
  const std::int64_t due = nextDue();
  if (due >= 0 && due <= step) return;  // the clock's next tick fires it
  lastTick_ = real;
  ws_.advance(step);
}

void PresenterCore::reschedule() {
  if (ticking_) return;
  const std::int64_t due = nextDue();
  if (due < 0) {
    clock_.stop();
    return;
  }
  const qint64 delay = std::clamp<qint64>(due - (elapsed_.elapsed() - lastTick_), 0, 1 << 30);
  clock_.start(static_cast<int>(delay));
}

void PresenterCore::tick() {
  const qint64 real = elapsed_.elapsed();
  std::int64_t step = real - lastTick_;
  // A late clock does not catch up: each timer that fell due fires once,
  // as the platform's timer messages do.
  const std::int64_t due = nextDue();
  if (due >= 0 && step > due) step = due;
  lastTick_ = real;
  ticking_ = true;
  // A handler that waits in a dialog holds the clock: the model's timers
  // do not run inside one another.
  call([&] { ws_.advance(step); });
  ticking_ = false;
  reschedule();
}

// ---- widgets to model ----

PresenterCore::Route PresenterCore::routeOf(QWidget* w) const {
  for (QWidget* p = w; p; p = p->parentWidget()) {
    auto it = routes_.constFind(p);
    if (it != routes_.constEnd()) return it.value();
    // Menus run their own keyboard and mouse.
    if (qobject_cast<QMenuBar*>(p) || qobject_cast<QMenu*>(p)) return {};
    if (p->isWindow()) return {};
  }
  return {};
}

PresenterCore::Target PresenterCore::enabledTarget(FormView& fv, ControlView* cv) const {
  // A disabled or hidden control passes the mouse to what contains it.
  Control* c = cv ? cv->control : nullptr;
  while (c && (!c->Enabled() || !c->Visible())) c = c->Container();
  if (!c) return Target{&fv, nullptr};
  ControlView* v = viewOf(*c);
  if (!v || !v->widget) return Target{&fv, nullptr};
  return Target{&fv, v};
}

QWidget* PresenterCore::mouseAreaOf(const Target& t) const {
  if (t.control && t.control->mouseArea) return t.control->mouseArea;
  return t.form->window->client();
}

bool PresenterCore::eventFilter(QObject* obj, QEvent* e) {
  switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::FocusIn:
    case QEvent::InputMethod:
      break;
    case QEvent::ApplicationStateChange:
      if (obj == qApp) {
        if (static_cast<QApplicationStateChangeEvent*>(e)->applicationState() == Qt::ApplicationActive)
          ws_.applicationActivated();
        else
          ws_.applicationDeactivated();
      }
      return false;
    default:
      return false;
  }
  if (!obj->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(obj);
  const Route r = routeOf(w);
  if (!r.form || !r.form->form) return false;
  if (r.control && !r.control->control) return false;
  const bool ended = ws_.ended();
  switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return ended || keyEvent(*static_cast<QKeyEvent*>(e), *r.form);
    case QEvent::FocusIn:
      if (!ended) focusIn(*static_cast<QFocusEvent*>(e), *r.form, r.control);
      return false;
    case QEvent::InputMethod:
      return ended || inputMethod(*static_cast<QInputMethodEvent*>(e), *r.form);
    default:
      return ended || mouseEvent(*w, *static_cast<QMouseEvent*>(e), *r.form, r.control);
  }
}

bool PresenterCore::keyEvent(QKeyEvent& e, FormView& fv) {
  Form* form = fv.form;
  const int key = e.key();
  const VbKey k = VbKeyOf(key, e.modifiers(), e.text());
  Control* target = form->ActiveControl();
  if (IsModifierKey(key)) {
    // Shift, Ctrl and Alt report their own press and release.
    if (e.isAutoRepeat() || k.keyCode == 0) return true;
    const bool down = e.type() == QEvent::KeyPress;
    call([&] {
      Integer code = k.keyCode;
      if (target)
        down ? target->userKeyDown(code, k.shift) : target->userKeyUp(code, k.shift);
      else
        down ? void(form->routeKeyDown(nullptr, code, k.shift)) : form->routeKeyUp(nullptr, code, k.shift);
    });
    return true;
  }
  if (e.type() == QEvent::KeyRelease) return true;  // the press ran the whole key stroke

  ControlView* tv = target ? viewOf(*target) : nullptr;
  const Kind kind = tv ? tv->kind : Kind::None;
  const bool ctrlOnly = (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) ==
                        Qt::ControlModifier;
  // Cut, copy and paste, unless a menu takes the shortcut.
  enum class Clip { None, Copy, Cut, Paste } clip = Clip::None;
  const bool editable = IsText(kind) || (kind == Kind::Combo &&
                                         static_cast<ComboBox*>(target)->Style() != vbComboDropdownList);
  if (editable && ctrlOnly && (key == Qt::Key_C || key == Qt::Key_X || key == Qt::Key_V)) {
    bool menuTakes = false;
    for (const auto& c : form->controls())
      if (auto* m = dynamic_cast<Menu*>(c.get()); m && m->shortcutLetter() == k.keyCode && m->reachableFromBar())
        menuTakes = true;
    if (!menuTakes) clip = key == Qt::Key_C ? Clip::Copy : key == Qt::Key_X ? Clip::Cut : Clip::Paste;
  }
  // Lines up and down are the widget's business in a multi-line box.
  const bool nativeMove = (kind == Kind::Plain || kind == Kind::Rich) && static_cast<TextBox*>(target)->MultiLine() &&
                          (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
                           key == Qt::Key_PageDown) &&
                          !(e.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  const bool dropDown = kind == Kind::Combo &&
                        (key == Qt::Key_F4 || ((e.modifiers() & Qt::AltModifier) &&
                                               (key == Qt::Key_Down || key == Qt::Key_Up)));
  QPointer<QWidget> widget(tv ? tv->widget : nullptr);
  call([&] {
    if (target)
      target->userKey(k.keyCode, k.shift, k.keyAscii);
    else
      form->userKey(k.keyCode, k.shift, k.keyAscii);
    if (clip == Clip::None || ws_.ended() || !alive(form) || !alive(target) || form->ActiveControl() != target) return;
    std::string selected;
    bool locked = false, hidden = false;
    if (auto* tb = dynamic_cast<TextBox*>(target)) {
      selected = tb->SelText();
      locked = tb->Locked();
      hidden = !tb->PasswordChar().empty();
    } else if (auto* cb = dynamic_cast<ComboBox*>(target)) {
      selected = cb->SelText();
      locked = cb->Locked();
    }
    if ((clip == Clip::Copy || clip == Clip::Cut) && !selected.empty() && !hidden) {
      QString t = Shown(selected);
      t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
      QGuiApplication::clipboard()->setText(t);
    }
    if (locked) return;
    std::string insert;
    if (clip == Clip::Cut) {
      if (selected.empty() || hidden) return;
    } else if (clip == Clip::Paste) {
      const bool multi = IsText(kind) && static_cast<TextBox*>(target)->MultiLine();
      insert = ModelText(QGuiApplication::clipboard()->text(), multi);
      if (insert.empty()) return;
    } else {
      return;
    }
    if (auto* tb = dynamic_cast<TextBox*>(target))
      tb->userReplaceSelection(insert);
    else if (auto* cb = dynamic_cast<ComboBox*>(target))
      cb->userReplaceSelection(insert);
  });
  if (!widget || ws_.ended()) return true;
  if (nativeMove && widget->hasFocus()) return false;
  if (dropDown) static_cast<QComboBox*>(widget.data())->showPopup();
  return true;
}

bool PresenterCore::inputMethod(QInputMethodEvent& e, FormView& fv) {
  const QString commit = e.commitString();
  if (commit.isEmpty()) return true;
  Control* target = fv.form->ActiveControl();
  call([&] {
    if (auto* tb = dynamic_cast<TextBox*>(target))
      tb->userReplaceSelection(ModelText(commit, tb->MultiLine()));
    else if (auto* cb = dynamic_cast<ComboBox*>(target))
      cb->userReplaceSelection(ModelText(commit, false));
  });
  return true;
}

void PresenterCore::focusIn(QFocusEvent& e, FormView& fv, ControlView* cv) {
  // Only a click or an access key moves the focus; anything else Qt does
  // with the focus (a hidden widget passing it on, a window coming back)
  // yields to the model's focus.
  const Qt::FocusReason reason = e.reason();
  if (reason != Qt::MouseFocusReason && reason != Qt::ShortcutFocusReason) {
    fv.focusDirty = true;
    post();
    return;
  }
  Control* c = cv ? cv->control : nullptr;
  if (!c || !c->canFocus() || fv.form->ActiveControl() == c) return;
  Form* form = fv.form;
  call([&] { form->userFocus(c); });
}

bool PresenterCore::mouseEvent(QWidget& receiver, QMouseEvent& e, FormView& fv, ControlView* cv) {
  // Scroll bars scroll; they are no part of the control's mouse events.
  for (QWidget* p = &receiver; p && (!cv || p != cv->widget); p = p->parentWidget())
    if (qobject_cast<QScrollBar*>(p)) return false;
  const MouseStamp stamp{static_cast<int>(e.type()), e.timestamp(), e.globalPosition()};
  if (stamp == lastMouse_) return false;
  lastMouse_ = stamp;

  const QPoint global = e.globalPosition().toPoint();
  if (ws_.dragSource() && (e.type() == QEvent::MouseMove || e.type() == QEvent::MouseButtonRelease)) {
    dragTo(global, e.type() == QEvent::MouseButtonRelease);
    pressed_ = Target{};
    return true;
  }
  const Target t = enabledTarget(fv, cv);
  const QPoint pos = mouseAreaOf(t)->mapFromGlobal(global);
  const Integer shift = VbShiftOf(e.modifiers());
  Control* c = t.control ? t.control->control : nullptr;
  Form* form = fv.form;
  const Kind kind = t.control ? t.control->kind : Kind::None;
  auto* list = kind == Kind::List ? static_cast<QListWidget*>(t.control->widget) : nullptr;
  auto listRow = [&] {
    const QPoint vp = list->viewport()->mapFromGlobal(global);
    const QModelIndex index = list->indexAt(vp);
    return index.isValid() ? index.row() : -1;
  };
  QPointer<QWidget> guard(&receiver);
  bool consume = false;
  switch (e.type()) {
    case QEvent::MouseButtonPress: {
      const Integer button = VbButtonOf(e.button());
      if (!button) return false;
      // The second press of a double click is followed by Qt's DblClick
      // event, which stands for it: the original reports MouseDown, MouseUp,
      // Click, DblClick, MouseUp.
      const QStyleHints* hints = QGuiApplication::styleHints();
      const qint64 since = static_cast<qint64>(e.timestamp()) - lastPress_.time;
      const QPointF moved = e.globalPosition() - lastPress_.global;
      const qreal near = hints->mouseDoubleClickDistance();
      const bool second = lastPress_.button == e.button() && since >= 0 && since < hints->mouseDoubleClickInterval() &&
                          std::abs(moved.x()) <= near && std::abs(moved.y()) <= near;
      lastPress_ = second ? LastPress{} : LastPress{static_cast<qint64>(e.timestamp()), e.button(), e.globalPosition()};
      if (second) {
        pressed_ = Target{};
        consume = list != nullptr;
        break;
      }
      pressed_ = t;
      call([&] {
        if (c)
          c->userMouseDown(button, shift, pos.x(), pos.y());
        else
          form->userMouseDown(button, shift, pos.x(), pos.y());
      });
      if (list && button == vbLeftButton && alive(form) && alive(c)) {
        const int row = listRow();
        if (row >= 0) call([&] { static_cast<ListBox*>(c)->userSelect(row); });
      }
      // The list's selection is the model's; the middle button pastes nothing.
      consume = list || (IsText(kind) && button == vbMiddleButton);
      break;
    }
    case QEvent::MouseButtonDblClick: {
      pressed_ = Target{};
      const int row = list ? listRow() : -1;
      call([&] {
        if (list) {
          // The first press chose the item already.
          auto* lb = static_cast<ListBox*>(c);
          if (row >= 0 && row == lb->ListIndex())
            lb->userDblClick();
          else if (row >= 0)
            lb->userDblClickItem(row);
        } else if (c) {
          c->userDblClick();
        } else {
          form->userDblClick();
        }
      });
      consume = list != nullptr;
      break;
    }
    case QEvent::MouseMove: {
      const Integer buttons = VbButtonsOf(e.buttons());
      call([&] {
        if (c)
          c->userMouseMove(buttons, shift, pos.x(), pos.y());
        else
          form->userMouseMove(buttons, shift, pos.x(), pos.y());
      });
      consume = list && buttons != 0;
      break;
    }
    case QEvent::MouseButtonRelease: {
      const Integer button = VbButtonOf(e.button());
      if (!button) return false;
      // Windows, labels, frames, pictures and text boxes click on release
      // over the place that was pressed; buttons, lists and grids click by
      // themselves.
      const bool anyButton = kind == Kind::None || kind == Kind::Label || kind == Kind::Frame || kind == Kind::Picture;
      const bool click = pressed_ == t && (anyButton || (IsText(kind) && button == vbLeftButton)) &&
                         mouseAreaOf(t)->rect().contains(pos);
      pressed_ = Target{};
      call([&] {
        if (c)
          c->userMouseUp(button, shift, pos.x(), pos.y());
        else
          form->userMouseUp(button, shift, pos.x(), pos.y());
        if (!click || !alive(form) || (c && !alive(c))) return;
        if (c)
          c->userClick();
        else
          form->userClick();
      });
      consume = list || (IsText(kind) && button == vbMiddleButton);
      break;
    }
    default:
      break;
  }
  if (!guard) return true;
  return consume;
}

void PresenterCore::dragTo(const QPoint& global, bool drop) {
  // The window under the pointer, topmost first, and the control under it there.
  QWidget* under = nullptr;
  const auto& order = ws_.zOrder();
  for (auto it = order.rbegin(); it != order.rend() && !under; ++it) {
    FormView* fv = viewOf(**it);
    if (!fv || !fv->window->isVisible()) continue;
    const QPoint local = fv->window->mapFromGlobal(global);
    if (!fv->window->rect().contains(local)) continue;
    under = fv->window->childAt(local);
    if (!under) under = fv->window;
  }
  if (!under) under = QApplication::widgetAt(global);
  const Route r = under ? routeOf(under) : Route{};
  if (!r.form || !r.form->form) {
    if (drop) call([&] { ws_.cancelDrag(); });
    return;
  }
  const Target t = enabledTarget(*r.form, r.control);
  const QPoint p = mouseAreaOf(t)->mapFromGlobal(global);
  Form* form = r.form->form;
  Control* c = t.control ? t.control->control : nullptr;
  call([&] {
    if (drop)
      ws_.dragDrop(*form, c, p.x(), p.y());
    else
      ws_.dragMove(*form, c, p.x(), p.y());
  });
}

void PresenterCore::selectionFromWidget(QWidget* w) {
  if (flushing_) return;
  const Route r = routeOf(w);
  if (!r.control || !r.control->control) return;
  Control* c = r.control->control;
  int start = 0, end = 0;
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    start = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
    end = start + static_cast<int>(e->selectedText().size());
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
    start = p->textCursor().selectionStart();
    end = p->textCursor().selectionEnd();
  } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
    start = t->textCursor().selectionStart();
    end = t->textCursor().selectionEnd();
  }
  if (auto* tb = dynamic_cast<TextBox*>(c)) {
    const bool multi = r.control->kind != Kind::Line;
    const long s = ModelIndex(tb->Text(), start, multi), e = ModelIndex(tb->Text(), end, multi);
    if (s != tb->SelStart() || e - s != tb->SelLength()) call([&] { tb->userSelect(s, e - s); });
  } else if (auto* cb = dynamic_cast<ComboBox*>(c)) {
    const long s = ModelIndex(cb->Text(), start, false), e = ModelIndex(cb->Text(), end, false);
    if (s != cb->SelStart() || e - s != cb->SelLength()) call([&] {
        cb->setSelStart(s);
        cb->setSelLength(e - s);
      });
  }
}

void PresenterCore::buttonClicked(QWidget* w) {
  const Route r = routeOf(w);
  if (!r.control || !r.control->control) return;
  Control* c = r.control->control;
  call([&] { c->userClick(); });
  // Qt toggled the button itself: show the model's value again.
  if (alive(c)) {
    controlChanged(*c);
    if (depth_ == 0) flush();
  }
}

void PresenterCore::menuTriggered(QAction* a) {
  auto it = routes_.constFind(a);
  if (it == routes_.constEnd() || !it.value().control || !it.value().control->control) return;
  Control* m = it.value().control->control;
  call([&] { m->userClick(); });
}

void PresenterCore::menuOpened(QMenu* sm) {
  auto it = routes_.constFind(sm);
  if (it == routes_.constEnd() || !it.value().control || !it.value().control->control) return;
  auto* m = static_cast<Menu*>(it.value().control->control);
  FormView* fv = it.value().form;
  // A popup's own Click ran before the popup was asked for.
  if (m != popupRoot_) call([&] { m->userOpen(); });
  // Its items show as the Click handler left them, even inside a dialog.
  if (alive(m) && fv->form && fv->menusDirty) syncMenus(*fv);
}

void PresenterCore::popupMenu(Form& f, Menu& m, int xPixels, int yPixels) {
  FormView* fv = viewOf(f);
  ControlView* mv = viewOf(m);
  if (!fv || !mv) return;
  syncMenus(*fv);
  if (!mv->submenu) return;  // a menu without items shows nothing
  const QPoint global = fv->window->client()->mapToGlobal(QPoint(xPixels, yPixels));
  QPointer<QMenu> menu(mv->submenu);
  const Menu* outer = popupRoot_;
  popupRoot_ = &m;
  menu->exec(global);
  popupRoot_ = outer;
  if (alive(&f)) f.clearPendingPopup();
  ws_.clearPopups();
}

void PresenterCore::windowCloseRequested(FormView& v) {
  Form* f = v.form;
  if (!f) return;
  call([&] { f->userClose(); });
}

void PresenterCore::windowGeometryChanged(FormView& v) {
  Form* f = v.form;
  if (!f || flushing_ || !v.window->isVisible() || f->WindowState() != vbNormal) return;
  if (v.window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) return;
  const QRect g = v.window->geometry();
  const QRect want = clientRect(v);
  if (g == want) return;
  // A late answer to an earlier request of ours is no move by the user.
  for (auto it = v.requested.begin(); it != v.requested.end(); ++it)
    if (*it == g) {
      v.requested.erase(v.requested.begin(), it + 1);
      return;
    }
  const float tx = ws_.twipsPerPixelX(), ty = ws_.twipsPerPixelY();
  const int menu = menuHeight(*f);
  const Single left = g.x() * tx - f->frameLeft();
  const Single top = (g.y() + menu) * ty - f->frameTop();
  const Single width = g.width() * tx + f->frameWidth();
  const Single height = (g.height() - menu) * ty + f->frameHeight();
  const bool grew = g.width() > want.width() || g.height() > want.height();
  call([&] {
    f->userMoveResize(left, top, width, height);
    // The uncovered part is painted anew.
    if (grew && alive(f)) f->userPaint();
  });
}

void PresenterCore::windowStateChanged(FormView& v, Qt::WindowStates old) {
  Form* f = v.form;
  if (!f || flushing_) return;
  const Qt::WindowStates s = v.window->windowState();
  const Integer state = (s & Qt::WindowMinimized) ? vbMinimized : (s & Qt::WindowMaximized) ? vbMaximized : vbNormal;
  if (state == f->WindowState()) return;
  v.appliedState = state;
  const bool restored = (old & Qt::WindowMinimized) && state != vbMinimized;
  std::vector<PictureBox*> pictures;
  if (restored)
    for (const auto& c : f->controls())
      if (auto* p = dynamic_cast<PictureBox*>(c.get())) pictures.push_back(p);
  call([&] {
    f->userSetWindowState(state);
    // A window back from the task bar is painted anew, its pictures too.
    if (!restored || !alive(f)) return;
    f->userPaint();
    for (PictureBox* p : pictures)
      if (alive(p) && p->effectivelyVisible()) p->userPaint();
  });
}

void PresenterCore::windowActivated(FormView& v) {
  Form* f = v.form;
  if (!f || !f->Visible() || ws_.activeForm() == f) return;
  call([&] { ws_.activate(*f); });
}

void PresenterCore::comboDropDown(QWidget& combo) {
  const Route r = routeOf(&combo);
  if (!r.control || !r.control->control) return;
  auto* m = static_cast<ComboBox*>(r.control->control);
  call([&] { m->userDropDown(); });
}

void PresenterCore::gridScrolled(QWidget& grid, int topRow, int leftCol) {
  if (flushing_) return;
  const Route r = routeOf(&grid);
  if (!r.control || !r.control->control) return;
  auto* g = static_cast<FlexGrid*>(r.control->control);
  call([&] { g->userScroll(topRow, leftCol); });
}

// ---- Presenter ----

Presenter::Presenter(WindowSystem& windows) : core_(std::make_unique<PresenterCore>(windows)) {}

Presenter::~Presenter() = default;

void Presenter::flush() { core_->flush(); }

void Presenter::setQuitWhenNoWindowLoaded(bool quit) { core_->setQuitWhenNoWindowLoaded(quit); }

QWidget* Presenter::windowOf(const Form& form) const {
  FormView* v = core_->viewOf(form);
  return v ? v->window : nullptr;
}

QWidget* Presenter::clientOf(const Form& form) const {
  FormView* v = core_->viewOf(form);
  return v ? v->window->client() : nullptr;
}

QWidget* Presenter::widgetOf(const Control& control) const {
  ControlView* v = core_->viewOf(control);
  return v ? v->widget : nullptr;
}

QAction* Presenter::actionOf(const Menu& menu) const {
  ControlView* v = core_->viewOf(menu);
  return v ? v->action : nullptr;
}

QMenu* Presenter::submenuOf(const Menu& menu) const {
  ControlView* v = core_->viewOf(menu);
  return v ? v->submenu : nullptr;
}

Image PresenterCore::renderWindow(const Form& f) {
  // The inner area with its child widgets, as they stand after every
  // pending change; the menu bar and the frame are not part of it.
  flush();
  FormView* v = viewOf(f);
  if (!v || !v->form) return Image();
  return Image(v->window->client()->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

QImage Presenter::grab(const Form& form) {
  core_->flush();
  QWidget* w = windowOf(form);
  return w ? w->grab().toImage() : QImage();
}

}  // namespace kv
