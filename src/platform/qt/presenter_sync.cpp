#include "platform/qt/presenter_core.h"
#include <QScreen>
#include <QWindow>

#include "platform/qt/menu_row.h"

namespace kv {

using namespace qtview;

namespace qtview {

bool LongText(const std::string& text, bool longNow) {
  // Lines a text document takes in a tenth of a second or so, and a text of
  // lines so long that its copy for the document alone is megabytes.
  constexpr std::size_t kLongLines = 20'000, kLongBytes = std::size_t{2} << 20;
  const std::size_t lines = longNow ? kLongLines / 2 : kLongLines;
  const std::size_t bytes = longNow ? kLongBytes / 2 : kLongBytes;
  if (text.size() > bytes) return true;
  // Each line ends with two characters.
  if (text.size() < 2 * lines) return false;
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) > lines;
}

}  // namespace qtview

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
  deleteRetired();
  // Callers up the stack may still hold a view that went away meanwhile.
  if (idle && depth_ == 0) {
    deadControls_.clear();
    deadForms_.clear();
  }
}

void PresenterCore::flushOnce(bool idle) {
  for (auto& w : closing_) retire(w.data());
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
  syncStaleLists();
  for (FormView* fv : views)
    if (fv->form) syncVisibility(*fv);

  if (zDirty_) {
    zDirty_ = false;
    const std::vector<Form*> order = ws_.zOrder();
    for (Form* f : order)
      if (FormView* fv = viewOf(*f); fv && fv->window->isVisible()) fv->window->raise();
  }
  if (shownOnTop_) {
    // A window that comes up on top of the others takes the activation, as
    // on the original platform; re-activating the window before it would
    // let the window manager raise that one over it again.
    FormView* v = shownOnTop_;
    shownOnTop_ = nullptr;
    const std::vector<Form*>& order = ws_.zOrder();
    if (v->form && !order.empty() && order.back() == v->form && v->window->isVisible() &&
        v->form->WindowState() != vbMinimized) {
      activeDirty_ = false;
      if (QApplication::activeWindow() != v->window) askActivation(*v);
    }
  }
  if (activeDirty_) {
    activeDirty_ = false;
    if (Form* a = ws_.activeForm())
      if (FormView* fv = viewOf(*a); fv && fv->window->isVisible() && QApplication::activeWindow() != fv->window)
        askActivation(*fv);
  }
  for (FormView* fv : views)
    if (fv->form && fv->focusDirty) syncFocus(*fv);

  reschedule();
  if (ws_.workAfterDrawnWaiting() && !afterDrawnTimed_) {
    afterDrawnTimed_ = true;
    QTimer::singleShot(kAfterDrawnLatestMs, this, [this] { runAfterDrawn(); });
  }
  // Outside any dialog's loop, so that no handler of the program is waiting.
  const int loops = QThread::currentThread()->loopLevel();
  if (!idle || depth_ != 0 || loops > 1) return;
  ws_.collectUnloaded();
  if (quitWhenNone_ && everLoaded_ && loops == 1) {
    const auto& all = ws_.allForms();
    if (std::none_of(all.begin(), all.end(), [](Form* f) { return f->IsLoaded(); })) QCoreApplication::exit(0);
  }
}

void PresenterCore::askActivation(FormView& fv) {
  activationAsked_ = fv.form;
  activationAskedAt_.start();
  fv.window->activateWindow();
}

int PresenterCore::menuHeight(const Form& f) const {
  if (f.BorderStyle() == vbBSNone) return 0;
  for (Menu* m : f.topMenus())
    if (m->Visible()) return menuPx_ * std::max(1, f.menuBarRowCount());
  return 0;
}

void PresenterCore::syncMenuRows(FormView& fv) {
  const Form& f = *fv.form;
  std::vector<QList<QAction*>> rows;
  if (menuHeight(f) > 0) {
    // Separators take no room; each stays with the row before it so that
    // the bar keeps the model's order. A hidden title is left out of the
    // bar: the bar would take its access letter too, so that the letter of
    // a shown title it shares ran the hidden one first (the bar takes turns
    // between the titles of one letter) and acted only at its second press.
    const auto placed = f.menuBarRows();
    rows.resize(placed.empty() ? 1 : static_cast<std::size_t>(placed.back().second) + 1);
    std::size_t row = 0, next = 0;
    for (Menu* m : f.topMenus()) {
      if (next < placed.size() && placed[next].first == m) row = static_cast<std::size_t>(placed[next++].second);
      if (!m->Visible()) continue;
      if (ControlView* v = viewOf(*m); v && v->action) rows[row] << v->action;
    }
  }
  fv.window->setMenuRows(rows, menuPx_);
}

QMargins PresenterCore::managerFrame(const FormView& fv) {
  const QWindow* handle = fv.window->windowHandle();
  return handle && fv.window->isVisible() ? handle->frameMargins() : QMargins();
}

// The model's Left, Top, Width and Height are the outer rectangle, its own
// title bar and borders included. The window manager draws a frame of its
// own; where it is thicker on one side than the model's, the window moves in
// by the difference (ManagerFrameShift).
QPoint PresenterCore::managerFrameShift(const FormView& fv) const {
  const QMargins wm = managerFrame(fv);
  if (wm.isNull()) return {};
  const Form& f = *fv.form;
  const float tx = ws_.twipsPerPixelX(), ty = ws_.twipsPerPixelY();
  const QScreen* screen = fv.window->screen();
  const QRect desk = screen ? screen->geometry() : QRect();
  const int leadX = Px(f.frameLeft(), tx), leadY = Px(f.frameTop(), ty) - menuHeight(f);
  const int roomX = screen ? Px(f.Left() + f.frameLeft(), tx) - wm.left() - desk.left() : 0;
  const int roomY = screen ? Px(f.Top() + f.frameTop(), ty) - menuHeight(f) - wm.top() - desk.top() : 0;
  return {ManagerFrameShift(leadX, Px(f.frameWidth() - f.frameLeft(), tx), wm.left(), wm.right(), roomX),
          ManagerFrameShift(leadY, Px(f.frameHeight() - f.frameTop(), ty), wm.top(), wm.bottom(), roomY)};
}

QRect PresenterCore::clientRect(const FormView& fv) const {
  const Form& f = *fv.form;
  const float tx = ws_.twipsPerPixelX(), ty = ws_.twipsPerPixelY();
  const int menu = menuHeight(f);
  return QRect(Px(f.Left() + f.frameLeft(), tx), Px(f.Top() + f.frameTop(), ty) - menu, f.pixelWidth(),
               f.pixelHeight() + menu)
      .translated(managerFrameShift(fv));
}

bool PresenterCore::takeManagerFrame(FormView& fv) {
  const QMargins frame = managerFrame(fv);
  if (frame == fv.placedWithFrame) return false;
  fv.placedWithFrame = frame;
  // The model measures the screen's edges with it from now on, and brings
  // in a window it placed before it knew it.
  if (!frame.isNull() && fv.form)
    fv.form->viewManagerFrame(ManagerFrame{frame.left(), frame.top(), frame.right(), frame.bottom()});
  return true;
}

void PresenterCore::placeInManagerFrame(FormView& fv) {
  if (!fv.form || fv.form->WindowState() != vbNormal || !fv.window->isVisible()) return;
  if (!takeManagerFrame(fv)) return;
  const QRect want = clientRect(fv);
  if (fv.window->geometry() == want) return;
  fv.requested.push_back(want);
  if (fv.requested.size() > 8) fv.requested.pop_front();
  fv.window->setGeometry(want);
}

void PresenterCore::syncForm(FormView& fv) {
  fv.dirty = false;
  Form& f = *fv.form;
  FormWindow& w = *fv.window;
  if (!fv.captionSet || fv.caption != f.Caption()) {
    fv.caption = f.Caption();
    fv.captionSet = true;
    // The window system names a window without a title after the program;
    // a blank keeps the title bar of an empty caption empty.
    w.setWindowTitle(fv.caption.empty() ? QStringLiteral(" ") : Shown(fv.caption));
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
      // A tool window's title bar holds its title and the close button only,
      // so that the title of a narrow window keeps the room it needs.
      case vbFixedToolWindow: case vbSizableToolWindow:
        flags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        break;
      case vbFixedDialog:
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        break;
      default: break;
    }
    w.setWindowFlags(flags);
    if (wasVisible) fv.appliedState = -1;  // setWindowFlags hid it: show again
  }
  syncMenuRows(fv);
  if (f.WindowState() == vbNormal) {
    takeManagerFrame(fv);
    const QRect want = clientRect(fv);
    const bool fixed = f.BorderStyle() != vbSizable && f.BorderStyle() != vbSizableToolWindow;
    if (fixed) {
      w.setFixedSize(want.size());
    } else {
      // Narrower, the wrapped menu bar would hide a title.
      w.setMinimumSize(std::max(0, Px(f.minimumWidth() - f.frameWidth(), ws_.twipsPerPixelX())), 0);
      w.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    if (w.geometry() != want) {
      fv.requested.push_back(want);
      if (fv.requested.size() > 8) fv.requested.pop_front();
      w.setGeometry(want);
      // A hidden window takes its geometry at once: no answer is pending.
      if (w.geometry() == want) fv.requested.pop_back();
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
  if (!w.isVisible()) {
    shownOnTop_ = &fv;
    keepInFrontOfOwner(fv);
  }
  fv.appliedState = state;
  if (state == vbMinimized)
    w.showMinimized();
  else if (state == vbMaximized)
    w.showMaximized();
  else
    w.showNormal();
  // Where the frame is known as it shows, the window goes into it now.
  placeInManagerFrame(fv);
}

// The window manager keeps a window above the one it is transient for; a
// tool window without one is transient for the program's hidden leader
// window and sinks behind the window the user clicks into.
void PresenterCore::keepInFrontOfOwner(FormView& fv) {
  const Form& f = *fv.form;
  if (!f.staysInFrontOfOwner() || f.ownerName().empty()) return;
  Form* owner = ws_.loadedForm(f.ownerName());
  FormView* ov = owner ? viewFor(*owner) : nullptr;
  if (!ov || ov == &fv) return;
  fv.window->winId();
  ov->window->winId();
  if (fv.window->windowHandle()->transientParent() != ov->window->windowHandle())
    fv.window->windowHandle()->setTransientParent(ov->window->windowHandle());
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
  // Walked from an open drop-down on to a title without items, the menu bar
  // keeps the keyboard to open the next title's: the drop-down that closed
  // gave it back to the bar, not to the window.
  if (auto* row = dynamic_cast<MenuRow*>(fv.window->focusWidget()); row && row->hasFocus() && row->droppingDown())
    return;
  if (fv.window->focusWidget() != proxy || !proxy->hasFocus()) target->setFocus(Qt::OtherFocusReason);
}

void PresenterCore::syncMenus(FormView& fv) {
  fv.menusDirty = false;
  fv.dirty = true;  // the menu bar may have appeared or gone
  syncMenuRows(fv);
  for (ControlView* v : fv.controls) {
    if (v->kind != Kind::Menu || !v->control || !v->action) continue;
    Menu& m = static_cast<Menu&>(*v->control);
    QAction* a = v->action;
    // A separator shows its line only: some styles draw a separator's text too.
    QString text = m.isSeparator() ? QString() : Shown(m.Caption());
    // The shortcut is shown; the model takes the key itself.
    if (!m.isSeparator() && !m.shortcutText().empty()) text += u'\t' + Shown(m.shortcutText());
    if (a->text() != text) a->setText(text);
    a->setSeparator(m.isSeparator());
    a->setCheckable(m.Checked());
    a->setChecked(m.Checked());
    a->setEnabled(m.Enabled());
    a->setVisible(m.Visible());
    if (!m.items().empty()) {
      if (!v->submenu) {
        v->submenu = new QMenu(fv.window);
        v->submenu->setFont(fv.window->menuBar()->font());
        QMenu* sm = v->submenu;
        routes_.insert(sm, Route{&fv, v});
        QObject::connect(sm, &QMenu::aboutToShow, this, [this, sm] { menuOpened(sm); });
      }
      QList<QAction*> items;
      for (Menu* item : m.items())
        if (ControlView* iv = viewOf(*item); iv && iv->action) items << iv->action;
      if (!SameActions(v->submenu->actions(), items)) {
        for (QAction* old : v->submenu->actions()) v->submenu->removeAction(old);
        v->submenu->addActions(items);
      }
      // A menu whose items are all hidden is a command: its click runs it
      // and drops nothing down (an empty drop-down would open around a
      // dialog the command shows and leave the menu bar stuck).
      QMenu* drop = DropsDown(m) ? v->submenu : nullptr;
      if (a->menu() != drop) a->setMenu(drop);
    } else if (a->menu()) {
      a->setMenu(static_cast<QMenu*>(nullptr));
    }
  }
}

void PresenterCore::syncFont(ControlView& cv, QWidget* w) {
  const FontStyle& f = cv.control->Font();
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

void PresenterCore::stackInFormOrder(ControlView& cv) {
  // Under the first control after it in the window's order that shares its
  // parent: where it would lie had it been made with the window.
  const std::vector<ControlView*>& order = cv.form->controls;
  auto it = std::find(order.begin(), order.end(), &cv);
  if (it == order.end()) return;
  for (++it; it != order.end(); ++it)
    if ((*it)->widget && (*it)->widget->parentWidget() == cv.widget->parentWidget()) {
      cv.widget->stackUnder((*it)->widget);
      return;
    }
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
  // Edges are rounded, not sizes, so that controls that touch or keep apart
  // in twips do not overlap by a rounded pixel.
  const int left = Px(c.Left(), tx), top = Px(c.Top(), ty);
  const QRect r(left, top, std::max(0, Px(c.Left() + c.Width(), tx) - left),
                std::max(0, Px(c.Top() + c.Height(), ty) - top));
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

void PresenterCore::syncLineEdit(ControlView& cv, QLineEdit& e, const std::string& text, long anchor, long caret) {
  if (!cv.textSet || cv.text != text) {
    cv.text = text;
    cv.textSet = true;
    e.setText(ShownText(text, false));
  }
  // The widget's cursor is the selection's moving end, where the caret shows.
  const int a = ShownIndex(text, anchor, false), c = ShownIndex(text, caret, false);
  if (LineEditEnds(e) == std::make_pair(a, c)) return;
  if (a != c) {
    e.setSelection(a, c - a);
  } else {
    e.deselect();
    e.setCursorPosition(c);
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
  // The caret at the selection's moving end, where keys that extend it go on.
  const int anchor = ShownIndex(text, tb.anchor(), true);
  const int caret = ShownIndex(text, tb.caret(), true);
  if (current.anchor() == anchor && current.position() == caret) return;
  QTextCursor c(doc);
  c.setPosition(std::min(anchor, doc->characterCount() - 1));
  c.setPosition(std::min(caret, doc->characterCount() - 1), QTextCursor::KeepAnchor);
  if (plain) plain->setTextCursor(c);
  if (rich) rich->setTextCursor(c);
}

void PresenterCore::syncList(ControlView& cv) {
  auto& lb = static_cast<ListBox&>(*cv.control);
  auto* l = static_cast<QListView*>(cv.widget);
  ListRowsModel* rows = RowsOf(cv);
  const bool changed = rows->follow(&lb);
  const int n = lb.ListCount();
  auto* delegate = static_cast<TabStopDelegate*>(l->itemDelegate());
  delegate->setTabStops(lb.tabStops());
  delegate->setRowHeight(std::max(1, Px(lb.itemHeight(), ws_.twipsPerPixelY())));
  if (changed || !delegate->measuredWith(l->font())) delegate->setWidestLine(delegate->widestLine(lb, l->font()), l->font());
  // The model's selection, as runs of chosen rows (mostly one or none).
  QItemSelection chosen;
  for (int i = 0, from = -1; i <= n; ++i) {
    const bool selected = i < n && lb.Selected(i);
    if (selected && from < 0) from = i;
    if (!selected && from >= 0) {
      chosen.select(rows->index(from), rows->index(i - 1));
      from = -1;
    }
  }
  QItemSelectionModel* selection = l->selectionModel();
  if (selection->selection() != chosen) selection->select(chosen, QItemSelectionModel::ClearAndSelect);
  const QModelIndex current = lb.ListIndex() >= 0 ? rows->index(lb.ListIndex()) : QModelIndex();
  if (selection->currentIndex() != current) selection->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
  l->doItemsLayout();
  l->verticalScrollBar()->setValue(lb.TopIndex());
  l->viewport()->update();
}

bool PresenterCore::listSeen(const ControlView& cv) const {
  const Form* f = cv.form ? cv.form->form : nullptr;
  return cv.control && f && (f->Visible() || cv.form == rendering_) && cv.control->effectivelyVisible();
}

void PresenterCore::syncStaleLists() {
  // A frame or window that showed may have uncovered lists that changed
  // meanwhile; they are brought up to date before anything is painted.
  for (std::size_t i = 0; i < staleLists_.size();) {
    ControlView& cv = *staleLists_[i];
    if (!cv.widget || !listSeen(cv)) {
      ++i;
      continue;
    }
    forgetStale(cv);
    const QSignalBlocker block(cv.widget);
    const QSignalBlocker blockBar(static_cast<QListView*>(cv.widget)->verticalScrollBar());
    syncList(cv);
  }
}

void PresenterCore::forgetStale(ControlView& cv) {
  if (!cv.listStale) return;
  cv.listStale = false;
  staleLists_.erase(std::remove(staleLists_.begin(), staleLists_.end(), &cv), staleLists_.end());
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
  if (QLineEdit* e = b->lineEdit()) syncLineEdit(cv, *e, m.Text(), m.anchor(), m.caret());
}

void PresenterCore::syncControl(ControlView& cv) {
  Control& c = *cv.control;
  Kind kind = KindOf(c);
  if (kind == Kind::Plain) {
    auto& box = static_cast<TextBox&>(c);
    if (cv.kindRevision == box.TextRevision() && (cv.kind == Kind::Plain || cv.kind == Kind::Long))
      kind = cv.kind;
    else if (LongText(box.Text(), cv.kind == Kind::Long))
      kind = Kind::Long;
    cv.kindRevision = box.TextRevision();
  }
  if (kind != cv.kind) {
    // A text box that became multi-line or long, an option button that became graphical.
    dropWidget(cv);
    cv.kind = kind;
    makeWidget(cv);
    // The focus goes to the new widget.
    cv.form->focusDirty = true;
  }
  // A single-line field is made when it first shows (see makeWidget).
  const bool madeLate = !cv.widget && cv.kind == Kind::Line && c.Visible();
  if (madeLate) makeWidget(cv);
  if (!cv.widget) return;
  QWidget* w = cv.widget;
  const QSignalBlocker block(w);
  syncCommon(cv);
  if (madeLate) {
    stackInFormOrder(cv);
    cv.form->focusDirty = true;
  }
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
      auto* b = static_cast<ButtonWidget*>(w);
      const QString text = CaptionLines(m.Caption());
      if (b->text() != text) b->setText(text);
      b->setDefault(m.Default());
      // The back colour shows on a graphical button only.
      b->setGraphical(m.Style() == 1);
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
      syncLineEdit(cv, *e, m.Text(), m.anchor(), m.caret());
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
    case Kind::Long: {
      auto& m = static_cast<TextBox&>(c);
      auto* v = static_cast<LongTextView*>(w);
      syncColors(cv, v, QPalette::Base, QPalette::Text, false);
      v->setVerticalScrollBarPolicy((m.ScrollBars() & 2) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
      v->setHorizontalScrollBarPolicy((m.ScrollBars() & 1) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
      v->setFrameStyle(m.BorderStyle() ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
      v->setReadOnly(m.Locked());
      // Without a horizontal scroll bar a multi-line box wraps its lines.
      v->setWrap((m.ScrollBars() & 1) == 0);
      v->showText();
      v->showSelection(m.anchor(), m.caret());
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
      if (!listSeen(cv)) {
        if (!cv.listStale) staleLists_.push_back(&cv);
        cv.listStale = true;
        break;
      }
      forgetStale(cv);
      const QSignalBlocker blockBar(static_cast<QListView*>(w)->verticalScrollBar());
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
  // do not run inside one another. A timer acts in no window of the
  // user's, also within a dialog's loop.
  const ActingIn acting(ws_, nullptr);
  call([&] { ws_.advance(step); });
  ticking_ = false;
  reschedule();
}

}  // namespace kv
