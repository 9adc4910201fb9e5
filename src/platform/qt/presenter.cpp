#include "platform/qt/presenter.h"

#include "platform/qt/dialog_place.h"
#include "platform/qt/presenter_core.h"
#include "platform/qt/qt_services.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>

namespace kv {

using namespace qtview;

// ---- life of the presenter ----

PresenterCore::PresenterCore(WindowSystem& ws, const std::function<void()>& beforeMeasuring) : ws_(ws) {
  // Only the model ends the program; a hidden last window or a closed
  // message box must not.
  QApplication::setQuitOnLastWindowClosed(false);
  keyTrace_ = qEnvironmentVariable("KV_KEY_TRACE");
  // What needs no font comes first (the first widget made, with the
  // style's own set-up; the window server asked for the active window),
  // while the fonts may still be being set up beside it.
  activeWatch_ = std::make_unique<ActiveWindowWatch>([this](quintptr) {
    // Read amid the X server's events: acted on once they are delivered.
    QMetaObject::invokeMethod(this, [this] { otherProgramActivated(); }, Qt::QueuedConnection);
  });
  FrameMetrics m = ws_.frameMetrics();
  {
    // A row of the menu bar and what a caption takes beyond its text, as
    // the bars are drawn, so that the model wraps them as they show.
    QMenuBar probe;
    probe.setNativeMenuBar(false);
    QAction* one = probe.addMenu(QStringLiteral("&X"))->menuAction();
    QAction* two = probe.addMenu(QStringLiteral("XX"))->menuAction();
    if (beforeMeasuring) beforeMeasuring();
    probe.setFont(ToQFont(m.menuFont));
    probe.resize(400, probe.sizeHint().height());
    menuPx_ = std::max(1, probe.sizeHint().height());
    const QRect a = probe.actionGeometry(one), b = probe.actionGeometry(two);
    const int text = probe.fontMetrics().horizontalAdvance(QStringLiteral("X"));
    const int spacing = std::max(0, b.left() - a.right() - 1);
    m.menuItemPadding = std::max(0, a.width() - text) + spacing;
    m.menuBarMargin = std::max(0, 2 * a.left() - spacing);
  }
  m.menuBarHeight = menuPx_;
  ws_.setFrameMetrics(m);
  // The windows show in frames of the platform's own (a window manager's),
  // which the presenter learns as they show.
  ws_.setFramedByManager(true);
  clock_.setSingleShot(true);
  clock_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&clock_, &QTimer::timeout, this, [this] { tick(); });
  elapsed_.start();
  ws_.setObserver(this);
  ws_.setDrawFirst(true);
  ownDialogs(true);
  qApp->installEventFilter(this);
  for (Form* f : ws_.allForms())
    if (f->IsLoaded()) loadWindow(*f);
  post();
}

PresenterCore::~PresenterCore() {
  activeWatch_.reset();
  qApp->removeEventFilter(this);
  if (ws_.observer() == this) {
    ws_.setObserver(nullptr);
    ws_.setDrawFirst(false);
  }
  ownDialogs(false);
  // Widgets going away may still signal: with no routes nothing reaches the model.
  routes_.clear();
  clock_.stop();
  for (auto& [form, fv] : forms_) {
    fv->window->detach();
    delete fv->window;
  }
  for (auto& w : closing_) delete w.data();
  for (auto& o : retired_) delete o.data();
}

void PresenterCore::retire(QObject* o) {
  if (!o) return;
  if (o->isWidgetType()) static_cast<QWidget*>(o)->hide();
  retired_.emplace_back(o);
  post();
}

void PresenterCore::deleteRetired() {
  // Every loop a handler opened has returned when no model call is in
  // progress; deleteLater then waits for the event being delivered.
  if (depth_ != 0 || retired_.empty()) return;
  std::vector<QPointer<QObject>> now;
  now.swap(retired_);
  for (auto& o : now)
    if (o) o->deleteLater();
}

QWidget* PresenterCore::dialogOwner() {
  ++dialogsOpened_;
  flush();
  if (Form* a = ws_.dialogOpening())
    if (FormView* fv = viewOf(*a); fv && fv->window->isVisible()) return fv->window;
  return nullptr;
}

void PresenterCore::dialogClosed() {
  Form* owner = ws_.dialogRaiser();
  ws_.dialogClosed();
  // The window manager gives the activation to a window of its choice as
  // the answered dialog goes: often the one behind it, for a moment, or
  // another program's (openbox passes over a tool window such as the smart
  // calculator and falls back to the program the user came from). Until
  // the window the dialog belongs to has it again, either is that choice,
  // and the window asks for it back (windowActivated, otherProgramActivated).
  returnTo_ = nullptr;
  if (owner && alive(owner) && ws_.activeForm() == owner && !ws_.dialogOpen() &&
      QGuiApplication::applicationState() == Qt::ApplicationActive) {
    returnTo_ = owner;
    returnToAt_.start();
  }
  post();
}

void PresenterCore::otherProgramActivated() {
  if (!returnTo_ || ws_.dialogOpen() || returnToAt_.elapsed() >= kDialogFallbackMs) return;
  // Once: the user may still go on to another program.
  FormView* back = returningTo();
  returnTo_ = nullptr;
  if (back) askActivation(*back);
}

FormView* PresenterCore::returningTo() {
  if (!returnTo_ || ws_.activeForm() != returnTo_) return nullptr;
  FormView* back = viewOf(*returnTo_);
  return back && back->window->isVisible() ? back : nullptr;
}

void PresenterCore::ownDialogs(bool own) {
  // A dialog that a window's own handler opens (the About window's
  // missing-picture message while it activates) stays with that window, so
  // that closing it gives the activation back there and not to the window
  // that was active before.
  std::function<QWidget*()> opening;
  std::function<void()> closed;
  std::function<void(QWidget&)> place;
  if (own) {
    opening = [this] { return dialogOwner(); };
    closed = [this] { dialogClosed(); };
    place = [this](QWidget& dialog) { placeDialog(dialog); };
  }
  Services& s = ws_.services();
  if (auto* d = dynamic_cast<DialogOwner*>(s.messageBox.get())) d->setOwnerOf(opening, closed, place);
  if (auto* d = dynamic_cast<DialogOwner*>(s.inputBox.get())) d->setOwnerOf(opening, closed, place);
  if (auto* d = dynamic_cast<DialogOwner*>(s.commonDialog.get())) d->setOwnerOf(opening, closed, place);
}

void PresenterCore::placeDialog(QWidget& dialog) {
  const Control* subject = ws_.dialogSubject();
  ControlView* cv = subject ? viewOf(*subject) : nullptr;
  FormView* fv = cv ? cv->form : nullptr;
  if (!cv || !cv->widget || !cv->widget->isVisible() || !fv || !fv->window->isVisible()) return;
  const QScreen* screen = fv->window->screen();
  if (!screen) return;
  // The dialog's frame is drawn as the window's is.
  const QMargins frame = managerFrame(*fv);
  const QRect text(cv->widget->mapToGlobal(QPoint(0, 0)), cv->widget->size());
  const QRect at = PlaceBeside(dialog.size().grownBy(frame), fv->window->frameGeometry(), text, screen->geometry());
  dialog.setGeometry(QRect(at.topLeft() + QPoint(frame.left(), frame.top()), dialog.size()));
}

void PresenterCore::runAfterDrawn() {
  if (depth_ == 0 && ws_.workAfterDrawnWaiting()) call([] {});
}

void PresenterCore::post() {
  if (posted_) return;
  posted_ = true;
  QMetaObject::invokeMethod(this, [this] {
    posted_ = false;
    flush(true);
  }, Qt::QueuedConnection);
}


void PresenterCore::failed(const std::string& message) {
  // The last resort for an error that no handler caught: the user sees its
  // message and the program goes on, so no window's input is lost to it.
  if (failing_) return;
  failing_ = true;
  try {
    if (ws_.services().messageBox) ws_.services().messageBox->MsgBox(message, vbCritical);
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

void PresenterCore::loadWindow(Form& f) {
  everLoaded_ = true;
  if (f.Visible()) createWindow(f);
  else hiddenSinceLoad_[&f] = &f;
}

FormView* PresenterCore::viewFor(const Form& f) {
  if (auto it = hiddenSinceLoad_.find(&f); it != hiddenSinceLoad_.end()) createWindow(*it->second);
  return viewOf(f);
}

void PresenterCore::createWindow(Form& f) {
  hiddenSinceLoad_.erase(&f);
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
  lastChanged_ = nullptr;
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
  auto configureText = [](QWidget* w, QWidget* viewport) {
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
      auto* b = new ButtonWidget(parent, &palettes_);
      b->setAutoDefault(false);
      b->setCheckable(cv.kind == Kind::OptionPush);
      b->setGraphical(cv.kind == Kind::OptionPush);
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
      // Made when it first shows: a line edit lays out its empty text in the
      // application's font while it is made, which would load that font for a
      // field never shown (the main window's path carrier) before the window
      // is drawn.
      if (!c.Visible()) break;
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
    case Kind::Long: {
      auto* v = new LongTextView(parent);
      configureText(v, v->viewport());
      v->setBox(static_cast<TextBox*>(&c));
      v->selectionMoved = [this, v] { selectionFromWidget(v); };
      cv.widget = v;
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
      auto* l = new ListView(*this, parent);
      l->setModel(new ListRowsModel(l));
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
      static_cast<FlexGrid&>(c).viewScrollBarThickness(
          static_cast<Single>(g->verticalBar()->sizeHint().width()) * ws_.twipsPerPixelX(),
          static_cast<Single>(g->horizontalBar()->sizeHint().height()) * ws_.twipsPerPixelY());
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
  if (auto* box = dynamic_cast<TextBox*>(&c); cv.widget && box && IsText(cv.kind) && box->HideSelection())
    HideSelectionWithoutFocus(*cv.widget);
}

void PresenterCore::configureComboEdit(ControlView& cv) {
  auto* b = static_cast<QComboBox*>(cv.widget);
  // No field offers the toolkit's edit menu, whose Paste would change the
  // text behind the model's back. The box hands the menu request its edit
  // part passes on back to it with the default policy: neither may take it.
  b->setContextMenuPolicy(Qt::NoContextMenu);
  QLineEdit* e = b->lineEdit();
  if (!e || routes_.contains(e)) return;
  b->setCompleter(nullptr);
  e->setContextMenuPolicy(Qt::NoContextMenu);
  e->setAcceptDrops(false);
  e->setMouseTracking(true);
  routes_.insert(e, Route{cv.form, &cv});
  // The combo box has the focus for its edit part: its palette is the edit's.
  HideSelectionWithoutFocus(*b);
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
  if (auto* v = dynamic_cast<LongTextView*>(cv.widget)) v->setBox(nullptr);
  if (ListRowsModel* rows = RowsOf(cv)) rows->follow(nullptr);
  forgetStale(cv);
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
    retire(cv.widget);
  }
  retire(cv.action);
  retire(cv.submenu);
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
  // Runs change one control many times in a row (a list line, a grid cell at
  // a time): the last control's view is kept at hand.
  if (&c != lastChanged_) {
    auto it = controls_.find(&c);
    lastChanged_ = &c;
    lastChangedView_ = it == controls_.end() ? nullptr : it->second.get();
  }
  if (!lastChangedView_) return;
  ControlView& cv = *lastChangedView_;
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
  lastChanged_ = nullptr;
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
  hiddenSinceLoad_.erase(&f);
  if (activationAsked_ == &f) activationAsked_ = nullptr;
  auto it = forms_.find(&f);
  if (it == forms_.end()) return;
  std::unique_ptr<FormView> owned = std::move(it->second);
  forms_.erase(it);
  lastChanged_ = nullptr;
  FormView& fv = *owned;
  // The model's controls may be gone already: their addresses serve as keys only.
  for (ControlView* cv : fv.controls) {
    if (cv->canvas) cv->canvas->setSurface(nullptr);
    if (auto* g = dynamic_cast<GridWidget*>(cv->widget)) g->setGrid(nullptr);
    if (auto* v = dynamic_cast<LongTextView*>(cv->widget)) v->setBox(nullptr);
    if (ListRowsModel* rows = RowsOf(*cv)) rows->follow(nullptr);
    forgetStale(*cv);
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
  // A popup of the window that is open closes with it (its loop returns).
  for (QMenu* m : fv.window->findChildren<QMenu*>())
    if (m->isVisible()) m->close();
  // Hidden when the presenter next flushes, not while the model is in the
  // middle of unloading; deleted once no handler of the program runs.
  closing_.push_back(fv.window);
  fv.form = nullptr;
  deadForms_.push_back(std::move(owned));
  if (pressed_.form == &fv) pressed_ = Target{};
  post();
}

// ---- Presenter ----

Presenter::Presenter(WindowSystem& windows, const std::function<void()>& beforeMeasuring)
    : core_(std::make_unique<PresenterCore>(windows, beforeMeasuring)) {}

Presenter::~Presenter() = default;

void Presenter::flush() {
  core_->flush();
  core_->runAfterDrawn();
}

void Presenter::setQuitWhenNoWindowLoaded(bool quit) { core_->setQuitWhenNoWindowLoaded(quit); }

QWidget* Presenter::windowOf(const Form& form) const {
  FormView* v = core_->viewFor(form);
  return v ? v->window : nullptr;
}

QWidget* Presenter::clientOf(const Form& form) const {
  FormView* v = core_->viewFor(form);
  return v ? v->window->client() : nullptr;
}

QWidget* Presenter::widgetOf(const Control& control) const {
  core_->viewFor(control.owner());
  ControlView* v = core_->viewOf(control);
  return v ? v->widget : nullptr;
}

QAction* Presenter::actionOf(const Menu& menu) const {
  core_->viewFor(menu.owner());
  ControlView* v = core_->viewOf(menu);
  return v ? v->action : nullptr;
}

QMenu* Presenter::submenuOf(const Menu& menu) const {
  core_->viewFor(menu.owner());
  ControlView* v = core_->viewOf(menu);
  return v ? v->submenu : nullptr;
}

void PresenterCore::listsForImage(const FormView& v) {
  // A hidden window's image shows its lists as they stand.
  rendering_ = &v;
  syncStaleLists();
  rendering_ = nullptr;
}

Image PresenterCore::renderWindow(const Form& f) {
  // The inner area with its child widgets, as they stand after every
  // pending change; the menu bar and the frame are not part of it.
  viewFor(f);
  flush();
  FormView* v = viewOf(f);
  if (!v || !v->form) return Image();
  listsForImage(*v);
  return Image(v->window->client()->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

std::optional<TextEdit::Row> PresenterCore::textRow(const TextBox& box, long pos) {
  ControlView* cv = viewOf(box);
  if (!cv || !cv->widget || !cv->widget->isVisible()) return std::nullopt;
  if (auto* v = dynamic_cast<LongTextView*>(cv->widget)) return v->rowAt(pos);
  QTextDocument* doc = nullptr;
  if (auto* p = qobject_cast<QPlainTextEdit*>(cv->widget)) doc = p->document();
  if (auto* r = qobject_cast<QTextEdit*>(cv->widget)) doc = r->document();
  // A document that shows an older text has other rows.
  const std::string& text = box.Text();
  if (!doc || !cv->textSet || cv->text != text) return std::nullopt;
  const int at = ShownIndex(text, pos, true);
  const QTextBlock block = doc->findBlock(at);
  if (!block.isValid()) return std::nullopt;
  doc->documentLayout()->blockBoundingRect(block);  // lays the block out
  const QTextLine row = block.layout()->lineForTextPosition(at - block.position());
  if (!row.isValid()) return std::nullopt;
  const int from = block.position() + row.textStart();
  return TextEdit::Row{ModelIndex(text, from, true), ModelIndex(text, from + row.textLength(), true)};
}

QImage Presenter::grab(const Form& form) {
  core_->viewFor(form);
  core_->flush();
  if (const FormView* v = core_->viewOf(form)) core_->listsForImage(*v);
  QWidget* w = windowOf(form);
  return w ? w->grab().toImage() : QImage();
}

}  // namespace kv
