#include "platform/qt/presenter_core.h"

#include <memory>

#include <QCursor>
#include <QFile>
#include <QScreen>

#include "platform/qt/menu_row.h"
#include "platform/qt/x_pointer.h"

namespace kv {

using namespace qtview;

// ---- widgets to model ----

PresenterCore::Route PresenterCore::routeOf(QWidget* w) const {
  for (QWidget* p = w; p; p = p->parentWidget()) {
    // Menus run their own keyboard and mouse: a drop-down is known by its
    // menu, but Escape, the arrows and Return are the drop-down's.
    if (qobject_cast<QMenuBar*>(p) || qobject_cast<QMenu*>(p)) return {};
    auto it = routes_.constFind(p);
    if (it != routes_.constEnd()) return it.value();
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
    case QEvent::FocusOut:
    case QEvent::InputMethod:
      break;
    case QEvent::Expose:
      // A window shows framed: the window manager's frame is known now, and
      // no move of the window may follow to tell it.
      if (auto* handle = qobject_cast<QWindow*>(obj); handle && handle->isExposed())
        for (auto& [form, fv] : forms_)
          if (fv->window->windowHandle() == handle) {
            placeInManagerFrame(*fv);
            // Drawn as this event is delivered: what waited for it follows.
            if (ws_.workAfterDrawnWaiting())
              QMetaObject::invokeMethod(this, [this] { runAfterDrawn(); }, Qt::QueuedConnection);
            break;
          }
      return false;
    case QEvent::ApplicationStateChange:
      if (obj == qApp) {
        if (static_cast<QApplicationStateChangeEvent*>(e)->applicationState() == Qt::ApplicationActive) {
          if (!ws_.applicationActive()) holdFront();
          tell([&] { ws_.applicationActivated(); });
        } else
          ws_.applicationDeactivated();
      }
      return false;
    default:
      return false;
  }
  if (!obj->isWidgetType()) return false;
  // A field's own handling of the focus leaving it is over by the next event.
  focusLeaving_ = nullptr;
  // A release's own handling (a button's click) is over by the next input.
  if (e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut) mouseReleasedOn_ = nullptr;
  auto* w = static_cast<QWidget*>(obj);
  if (auto* bar = qobject_cast<QMenuBar*>(w); bar && e->type() == QEvent::FocusIn) {
    // The menu bar takes the keyboard for its own keys (Alt, F10, Escape in
    // a drop-down), a title marked. Given back to it otherwise, as the last
    // widget with the focus when its window comes back after a message box,
    // or as the row the keyboard went on from to another row, it would keep
    // every key from the window: the model's focus shows again instead.
    if (static_cast<QFocusEvent*>(e)->reason() == Qt::MenuBarFocusReason && bar->activeAction()) return false;
    auto it = routes_.constFind(bar->window());
    if (it != routes_.constEnd() && it.value().form && it.value().form->form) {
      it.value().form->focusDirty = true;
      post();
    }
    return false;
  }
  const Route r = routeOf(w);
  if (!r.form || !r.form->form) return false;
  if (r.control && !r.control->control) return false;
  const bool ended = ws_.ended();
  switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      // A key acts on the lists as the files hold them.
      if (frontHeld_ && e->type() == QEvent::KeyPress && !ended) settleFront(true);
      // While a drop-down or popup menu is open every key is the menu's: its
      // letters choose, its arrows, Return and Escape walk it. A key it does
      // not take (a drop-down hands it on to its bar, the bar to the window)
      // does nothing; none reaches a field behind the menu.
      if (qobject_cast<QMenu*>(QApplication::activePopupWidget())) return true;
      if (ended) return true;
      {
        FormView& to = keysTo(*r.form);
        const ActingIn acting(ws_, to.form);
        return keyEvent(*static_cast<QKeyEvent*>(e), to);
      }
    case QEvent::FocusIn:
      if (!ended) focusIn(*static_cast<QFocusEvent*>(e), *r.form, r.control);
      return false;
    case QEvent::FocusOut:
      // A one-line field (a combo box's edit part too) drops its selection
      // as the focus leaves it, also to a click elsewhere: no choice of the
      // user's. The model keeps it, and the field shows it again with the focus.
      if (r.control && (r.control->kind == Kind::Line || r.control->kind == Kind::Combo)) focusLeaving_ = r.control;
      return false;
    case QEvent::InputMethod:
      if (qobject_cast<QMenu*>(QApplication::activePopupWidget())) return true;
      if (ended) return true;
      {
        FormView& to = keysTo(*r.form);
        const ActingIn acting(ws_, to.form);
        return inputMethod(*static_cast<QInputMethodEvent*>(e), to);
      }
    default: {
      if (ended) return true;
      const ActingIn acting(ws_, r.form->form);
      return mouseEvent(*w, *static_cast<QMouseEvent*>(e), *r.form, r.control);
    }
  }
}

FormView& PresenterCore::keysTo(FormView& receiver) {
  // The keys go where the screen shows the focus. Only while the window
  // manager names another program's window active, or none, as a dialog
  // went and before the window it belongs to has the activation back, is
  // a key that still reaches one of the program's windows that window's.
  if (returnTo_ && returnTo_ != receiver.form && returnToAt_.elapsed() < kActivationAnswerMs && activeWatch_ &&
      activeWatch_->elsewhereOrNone())
    if (FormView* back = returningTo()) return *back;
  return receiver;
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
  if (!keyTrace_.isEmpty()) traceKey(e, fv, target);

  ControlView* tv = target ? viewOf(*target) : nullptr;
  const Kind kind = tv ? tv->kind : Kind::None;
  const bool ctrlOnly = (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) ==
                        Qt::ControlModifier;
  // Cut, copy and paste, unless a menu takes the shortcut. A paste goes
  // where the key's events leave the keys: on a grid whose key opens its
  // cell editor, into that editor.
  enum class Clip { None, Copy, Cut, Paste } clip = Clip::None;
  auto editableKind = [&](Control* c) {
    const ControlView* v = c ? viewOf(*c) : nullptr;
    if (!v) return false;
    return IsText(v->kind) ||
           (v->kind == Kind::Combo && static_cast<ComboBox*>(c)->Style() != vbComboDropdownList);
  };
  const bool editable = editableKind(target);
  if ((editable || key == Qt::Key_V) && ctrlOnly && (key == Qt::Key_C || key == Qt::Key_X || key == Qt::Key_V)) {
    bool menuTakes = false;
    for (const auto& c : form->controls())
      if (auto* m = dynamic_cast<Menu*>(c.get()); m && m->shortcutLetter() == k.keyCode && m->reachableFromBar())
        menuTakes = true;
    if (!menuTakes) clip = key == Qt::Key_C ? Clip::Copy : key == Qt::Key_X ? Clip::Cut : Clip::Paste;
  }
  // Lines up and down are the widget's business in a multi-line box.
  const bool nativeMove = (kind == Kind::Plain || kind == Kind::Long || kind == Kind::Rich) &&
                          static_cast<TextBox*>(target)->MultiLine() &&
                          (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
                           key == Qt::Key_PageDown) &&
                          !(e.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  const bool dropDown = kind == Kind::Combo &&
                        (key == Qt::Key_F4 || ((e.modifiers() & Qt::AltModifier) &&
                                               (key == Qt::Key_Down || key == Qt::Key_Up)));
  QPointer<QWidget> widget(tv ? tv->widget : nullptr);
  QPointer<QWidget> window(fv.window);
  const bool plain = !(e.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  call([&] {
    if (target)
      target->userKey(k.keyCode, k.shift, k.keyAscii);
    else
      form->userKey(k.keyCode, k.shift, k.keyAscii);
    if (clip == Clip::None || ws_.ended() || !alive(form)) return;
    Control* into = form->ActiveControl();
    if (!editableKind(into) || (into != target && clip != Clip::Paste)) return;
    std::string selected;
    bool locked = false, hidden = false;
    if (auto* tb = dynamic_cast<TextBox*>(into)) {
      selected = tb->SelText();
      locked = tb->Locked();
      hidden = !tb->PasswordChar().empty();
    } else if (auto* cb = dynamic_cast<ComboBox*>(into)) {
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
      const auto* box = dynamic_cast<TextBox*>(into);
      const bool multi = box && box->MultiLine();
      insert = ModelText(QGuiApplication::clipboard()->text(), multi);
      if (insert.empty()) return;
    } else {
      return;
    }
    if (auto* tb = dynamic_cast<TextBox*>(into))
      tb->userReplaceSelection(insert);
    else if (auto* cb = dynamic_cast<ComboBox*>(into))
      cb->userReplaceSelection(insert);
  });
  // F10 takes the keyboard to the menu bar, as Alt does.
  if (key == Qt::Key_F10 && plain && window && !ws_.ended() && alive(form) && window->isActiveWindow())
    MenuRow::enterBar(*window);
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

void PresenterCore::traceKey(const QKeyEvent& e, FormView& fv, const Control* target) {
  if (e.text().isEmpty() || !e.text().at(0).isPrint()) return;
  QWidget* shown = QApplication::focusWidget();
  const Route r = routeOf(shown);
  const Control* onScreen = r.control ? r.control->control : nullptr;
  if (r.form == &fv && onScreen == target) return;
  auto name = [](const FormView* v, const Control* c) {
    QString s = v && v->form ? QString::fromStdString(v->form->ClassName()) : QStringLiteral("(no window)");
    return s + QLatin1Char('.') + (c ? QString::fromStdString(c->Name()) : QStringLiteral("(none)"));
  };
  QFile f(keyTrace_);
  if (!f.open(QIODevice::Append | QIODevice::Text)) return;
  f.write((QStringLiteral("key '%1': the screen shows the focus on %2, the keys go to %3\n")
               .arg(e.text(), name(r.form, onScreen), name(&fv, target)))
              .toUtf8());
}

void PresenterCore::focusIn(QFocusEvent& e, FormView& fv, ControlView* cv) {
  // A one-line field drops its selection from view as the focus leaves it;
  // back with the focus it shows the model's again, so that no key replaces
  // a selection the user does not see.
  if (cv && cv->control && (cv->kind == Kind::Line || cv->kind == Kind::Combo)) controlChanged(*cv->control);
  // Only an access key moves the model's focus from here. A mouse press
  // gives it as the model's press (userMouseDown) runs, and what its
  // handlers do with the focus then stands: Qt's focus on the pressed widget,
  // whether it comes before the press, after it or with the second press of
  // a double click, yields to the model's, as does anything else Qt does
  // with the focus (a hidden widget passing it on, a window coming back).
  if (e.reason() != Qt::ShortcutFocusReason) {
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
  // Scroll bars scroll; they are no part of the control's mouse events, but
  // pressing one focuses its control.
  for (QWidget* p = &receiver; p && (!cv || p != cv->widget); p = p->parentWidget())
    if (qobject_cast<QScrollBar*>(p)) {
      if (e.type() == QEvent::MouseButtonPress && cv && cv->control) {
        Form* form = fv.form;
        Control* c = cv->control;
        call([&] { form->userFocus(c); });
      }
      return false;
    }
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
  auto* list = kind == Kind::List ? static_cast<QListView*>(t.control->widget) : nullptr;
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
      const bool unseen = button == vbLeftButton && t.control && IsText(kind) && unseenUnder(*t.control, e);
      unseenPressed_ = unseen ? t.control->widget : nullptr;
      if (second) {
        pressed_ = Target{};
        consume = list != nullptr || unseen;
        break;
      }
      pressed_ = t;
      lastPressAt_.start();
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
      consume = list || (IsText(kind) && button == vbMiddleButton) || unseen;
      break;
    }
    case QEvent::MouseButtonDblClick: {
      pressed_ = Target{};
      // A double click's second press on a field its first click laid
      // there selects no word in it.
      const bool unseen = t.control && IsText(kind) && e.button() == Qt::LeftButton && unseenUnder(*t.control, e);
      unseenPressed_ = unseen ? t.control->widget : nullptr;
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
      consume = list != nullptr || unseen;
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
      consume = (list || (unseenPressed_ && t.control && unseenPressed_ == t.control->widget)) && buttons != 0;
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
      mouseReleasedOn_ = c;
      lastReleaseAt_.start();
      if (button == vbLeftButton) {
        QWidget* top = receiver.window();
        QPointer<QWidget> under = top->childAt(top->mapFromGlobal(global));
        if (!under) under = top;
        // The release of a press the field did not take: it stays unseen
        // for a quick next click (the third of a triple click).
        if (unseenPressed_ && (under == unseenPressed_ || unseenPressed_->isAncestorOf(under)))
          under = lastRelease_.under;
        lastRelease_ = LastRelease{e.timestamp(), e.globalPosition(), under, true};
      }
      unseenPressed_ = nullptr;
      call([&] {
        if (c)
          c->userMouseUp(button, shift, pos.x(), pos.y());
        else
          form->userMouseUp(button, shift, pos.x(), pos.y());
        if (!click || !alive(form) || (c && !alive(c))) return;
        if (c)
          c->userMouseClick();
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

bool PresenterCore::unseenUnder(const ControlView& cv, const QMouseEvent& e) const {
  if (!lastRelease_.set || !cv.widget) return false;
  const qint64 since = static_cast<qint64>(e.timestamp()) - static_cast<qint64>(lastRelease_.time);
  if (since < 0 || since >= QGuiApplication::styleHints()->mouseDoubleClickInterval()) return false;
  // Seen: the field lay under that release already.
  QWidget* under = lastRelease_.under;
  if (under && (under == cv.widget || cv.widget->isAncestorOf(under))) return false;
  return cv.widget->rect().contains(cv.widget->mapFromGlobal(lastRelease_.global.toPoint()));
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
  if (!r.control || r.control == focusLeaving_) return;
  auto* field = dynamic_cast<EditableControl*>(r.control->control);
  if (!field) return;
  // The selection runs from its anchor to the caret: keys that extend it
  // later move the caret's end.
  auto select = [&](long anchor, long caret) {
    if (anchor != field->anchor() || caret != field->caret()) call([&] { field->userSelect(anchor, caret); });
  };
  if (auto* v = dynamic_cast<LongTextView*>(w)) {
    // The long view counts in the model's positions.
    select(v->anchor(), v->caret());
    return;
  }
  // The widget's selection: its fixed end and its cursor.
  int anchor = 0, caret = 0;
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    std::tie(anchor, caret) = LineEditEnds(*e);
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
    anchor = p->textCursor().anchor();
    caret = p->textCursor().position();
  } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
    anchor = t->textCursor().anchor();
    caret = t->textCursor().position();
  }
  const bool multi = r.control->kind != Kind::Line && r.control->kind != Kind::Combo;
  select(ModelIndex(field->Text(), anchor, multi), ModelIndex(field->Text(), caret, multi));
}

void PresenterCore::buttonClicked(QWidget* w) {
  const Route r = routeOf(w);
  if (!r.control || !r.control->control) return;
  Control* c = r.control->control;
  // A click of the mouse leaves the focus where its press and the handlers
  // put it; one of an access key takes it to the button.
  const bool byMouse = c == mouseReleasedOn_;
  mouseReleasedOn_ = nullptr;
  const ActingIn acting(ws_, r.form ? r.form->form : nullptr);
  call([&] { byMouse ? c->userMouseClick() : c->userClick(); });
  // Qt toggled the button itself: show the model's value again.
  if (alive(c)) {
    controlChanged(*c);
    if (depth_ == 0) flush();
  }
}

void PresenterCore::menuTriggered(QAction* a) {
  auto it = routes_.constFind(a);
  if (it == routes_.constEnd() || !it.value().control || !it.value().control->control) return;
  auto* m = static_cast<Menu*>(it.value().control->control);
  if (m->isTopLevel() && !popupRoot_) {
    // A title of the menu bar runs its command once the bar has finished the
    // click: a dialog the command opens then finds the bar at rest, and the
    // bar takes the next click.
    QPointer<QAction> title(a);
    QMetaObject::invokeMethod(this, [this, title] {
      if (title) titleClicked(title);
    }, Qt::QueuedConnection);
    return;
  }
  const ActingIn acting(ws_, it.value().form ? it.value().form->form : nullptr);
  call([&] { m->userClick(); });
}

void PresenterCore::titleClicked(QAction* a, bool firstItem) {
  auto it = routes_.constFind(a);
  if (it == routes_.constEnd() || !it.value().control || !it.value().control->control) return;
  auto* m = static_cast<Menu*>(it.value().control->control);
  FormView* fv = it.value().form;
  const int dialogs = dialogsOpened_;
  {
    const ActingIn acting(ws_, fv ? fv->form : nullptr);
    call([&] { m->userClick(); });
  }
  // A click that showed the title's items drops them down, as on a title
  // that had them already; after a dialog or message box, once the window
  // has the keyboard back.
  if (!alive(m) || !fv->form) return;
  if (dialogsOpened_ != dialogs) return dropDownOnceActive(a);
  dropDown(a, firstItem);
}

void PresenterCore::dropDown(QAction* a, bool firstItem) {
  auto it = routes_.constFind(a);
  if (it == routes_.constEnd() || !it.value().control || !it.value().control->control) return;
  auto* m = static_cast<Menu*>(it.value().control->control);
  FormView& fv = *it.value().form;
  if (!fv.form || !DropsDown(*m) || !fv.window->isVisible()) return;
  if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return;
  if (fv.menusDirty) syncMenus(fv);
  QMenu* drop = a->menu();
  if (!drop) return;
  for (QMenuBar* bar : fv.window->menuBarRows()) {
    if (!bar->isVisible() || !bar->actions().contains(a)) continue;
    // Reached with the keyboard, the bar keeps it, to walk on to the next title.
    if (auto* row = dynamic_cast<MenuRow*>(bar); row && firstItem) row->takeKeyboard();
    clickedTitle_ = m;
    bar->setActiveAction(a);
    clickedTitle_ = nullptr;
    break;
  }
  // Opened with the keyboard, the first item is marked, as the menu bar marks it.
  if (!firstItem || !drop->isVisible()) return;
  for (QAction* item : drop->actions())
    if (item->isVisible() && item->isEnabled() && !item->isSeparator()) {
      drop->setActiveAction(item);
      break;
    }
}

void PresenterCore::dropDownOnceActive(QAction* a) {
  auto it = routes_.constFind(a);
  if (it == routes_.constEnd() || !it.value().form || !it.value().form->form) return;
  QPointer<QWidget> window(it.value().form->window);
  if (window->isActiveWindow()) return dropDown(a);
  // The window manager gives the window back its focus a moment after the
  // dialog has gone; a drop-down opened before that would find no field
  // with the focus to return to and keep the keyboard in the menu bar.
  QPointer<QAction> title(a);
  auto* wait = new QObject(this);
  auto done = std::make_shared<bool>(false);
  // The activation or, should it not come, a second later.
  auto open = [this, title, wait, done] {
    if (*done) return;
    *done = true;
    wait->deleteLater();
    if (title) dropDown(title);
  };
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, wait, [window, open](QWindow* w) {
    if (w && window && w == window->windowHandle()) open();
  });
  QTimer::singleShot(1000, wait, open);
}

void PresenterCore::menuOpened(QMenu* sm) {
  auto it = routes_.constFind(sm);
  if (it == routes_.constEnd() || !it.value().control || !it.value().control->control) return;
  auto* m = static_cast<Menu*>(it.value().control->control);
  FormView* fv = it.value().form;
  // Asked to show again while it shows (Space or Return in it): no new opening.
  if (sm->isVisible()) return;
  QAction* title = m->isTopLevel() && m != popupRoot_ ? it.value().control->action : nullptr;
  if (title && m != clickedTitle_ && m->Click) {
    // The menu bar opens a title's drop-down from inside its own handling of
    // a click or key, and goes on with it once the drop-down shows: a
    // message box the Click showed here would run its loop under that
    // handler, and the bar would find its drop-down closed by the time it
    // went on. The drop-down stays off the screen instead; the title's Click
    // runs once the bar's handling is over and the items drop down then as
    // the Click left them, as after a click on a title without items.
    sm->setAttribute(Qt::WA_DontShowOnScreen);
    QPointer<QMenu> drop(sm);
    QPointer<QAction> action(title);
    QMetaObject::invokeMethod(this, [this, drop, action] {
      // The bar marks the first item of a drop-down opened with the keyboard.
      const bool keyboard = drop && drop->activeAction();
      if (drop) {
        drop->close();
        drop->setAttribute(Qt::WA_DontShowOnScreen, false);
      }
      if (action) titleClicked(action, keyboard);
    }, Qt::QueuedConnection);
    return;
  }
  // A popup's own Click ran before the popup was asked for, a title's before
  // it dropped down.
  const int dialogs = dialogsOpened_;
  if (m != popupRoot_ && m != clickedTitle_) call([&] { m->userOpen(); });
  if (!alive(m) || !fv->form) return;
  if (dialogsOpened_ != dialogs) {
    // The Click of an item with items of its own answered with a dialog or
    // message box: the drop-downs it was opening around it close.
    QPointer<QMenu> drop(sm);
    QMetaObject::invokeMethod(this, [drop] {
      if (drop) drop->close();
    }, Qt::QueuedConnection);
    return;
  }
  // Its items show as the Click handler left them, even inside a dialog.
  if (fv->menusDirty) syncMenus(*fv);
}

void PresenterCore::popupMenu(const PopupRequest& r) {
  Form& f = *r.form;
  Menu& m = *r.menu;
  FormView* fv = viewFor(f);
  ControlView* mv = viewOf(m);
  if (!fv || !mv) return;
  syncMenus(*fv);
  if (!mv->submenu) return;  // a menu without items shows nothing
  const QPoint global =
      r.atPointer ? QCursor::pos() : fv->window->client()->mapToGlobal(QPoint(r.xPixels, r.yPixels));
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
  const ActingIn acting(ws_, f);
  call([&] { f->userClose(); });
}

void PresenterCore::windowGeometryChanged(FormView& v) {
  Form* f = v.form;
  if (!f || flushing_ || !v.window->isVisible() || f->WindowState() != vbNormal) return;
  if (v.window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) return;
  // A window shown again is reported at a passing place (the screen's
  // corner) before the window manager has framed it: no move of the user's.
  // Once framed it is reported again and placed into its frame.
  if (managerFrame(v).isNull() && !(v.window->windowFlags() & Qt::FramelessWindowHint)) return;
  // Framed by the window manager since it was placed: into its frame first.
  if (managerFrame(v) != v.placedWithFrame) return placeInManagerFrame(v);
  const QRect g = v.window->geometry();
  const QRect want = clientRect(v);
  if (g == want) {
    // The answer to the last request: those before it are answered too.
    v.requested.clear();
    return;
  }
  // A late answer to an earlier request of ours is no move by the user.
  for (auto it = v.requested.begin(); it != v.requested.end(); ++it)
    if (*it == g) {
      v.requested.erase(v.requested.begin(), it + 1);
      return;
    }
  // Anything asked for before this report is now older than the model's
  // place: a window manager that first shows a window at a passing place
  // (the screen's corner while it frames it) and then at the place asked
  // for is followed back there, not left at the corner in the model.
  v.requested.clear();
  // A place with the title bar above the screen is no place for the window:
  // it goes back to the model's, where the user can take hold of it.
  if (const QScreen* screen = v.window->screen();
      screen && g.top() - managerFrame(v).top() < screen->geometry().top()) {
    v.requested.push_back(want);
    v.window->setGeometry(want);
    return;
  }
  const float tx = ws_.twipsPerPixelX(), ty = ws_.twipsPerPixelY();
  const int menu = menuHeight(*f);
  const QPoint shift = managerFrameShift(v);
  // What did not change on the screen keeps the model's twips, which a pixel
  // need not hold whole: a window that is only moved keeps its size, and no
  // Resize fires (the finance factor table places itself anew on one).
  const Single left = g.x() == want.x() ? f->Left() : (g.x() - shift.x()) * tx - f->frameLeft();
  const Single top = g.y() == want.y() ? f->Top() : (g.y() - shift.y() + menu) * ty - f->frameTop();
  const Single width = g.width() == want.width() ? f->Width() : g.width() * tx + f->frameWidth();
  const Single height = g.height() == want.height() ? f->Height() : (g.height() - menu) * ty + f->frameHeight();
  const bool grew = g.width() > want.width() || g.height() > want.height();
  tell([&] {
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
  tell([&] {
    f->userSetWindowState(state);
    // A window back from the task bar is painted anew, its pictures too.
    if (!restored || !alive(f)) return;
    f->userPaint();
    for (PictureBox* p : pictures)
      if (alive(p) && p->effectivelyVisible()) p->userPaint();
  });
}

void PresenterCore::windowActivated(FormView& v) {
  placeInManagerFrame(v);
  Form* f = v.form;
  if (!f || !f->Visible()) return;
  if (returnTo_ && returnTo_ != f && returnToAt_.elapsed() < kActivationAnswerMs) {
    // The window manager's choice as a dialog went: the window the dialog
    // belongs to keeps the keys.
    if (FormView* back = returningTo()) {
      askActivation(*back);
      return;
    }
  }
  // Any other activation is the user's (or the window's own, back again).
  returnTo_ = nullptr;
  if (activationAsked_ && activationAsked_ != f && activationAskedAt_.elapsed() < kActivationAnswerMs &&
      ws_.activeForm() == activationAsked_) {
    // The window manager passes the activation on to a window of its own
    // choice (the one below a window that went away) before it answers the
    // activation the model asked for: no choice of the user's. Should that
    // answer never come, the window that keeps the activation has it.
    QPointer<QWidget> window(v.window);
    QTimer::singleShot(kActivationAnswerMs - activationAskedAt_.elapsed(), this, [this, window] {
      if (!window || QApplication::activeWindow() != window) return;
      for (auto& [form, fv] : forms_)
        if (fv->window == window && ws_.activeForm() != form) return windowActivated(*fv);
    });
    return;
  }
  if (activationAsked_ == f) activationAsked_ = nullptr;
  if (ws_.activeForm() == f) {
    // The window manager raises the window it activates, also one the model
    // keeps another window in front of: that one goes back over it.
    const std::vector<Form*>& order = ws_.zOrder();
    if (!order.empty() && order.back() != f) zOrderChanged();
    return;
  }
  holdFront();
  tell([&] { ws_.activate(*f); });
}

void PresenterCore::holdFront() {
  frontHeldAt_.start();
  if (!frontHeld_) {
    frontHeld_ = true;
    ws_.holdFront(true);
  }
  armFrontSettle(kFrontSettleMs);
}

void PresenterCore::armFrontSettle(int ms) {
  if (frontArmed_) return;
  frontArmed_ = true;
  QTimer::singleShot(ms, this, [this] {
    frontArmed_ = false;
    settleFront(false);
  });
}

void PresenterCore::settleFront(bool forKey) {
  if (!frontHeld_ || ws_.ended()) return;
  const int doubleClick = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  const bool waiting = !forKey && (frontHeldAt_.elapsed() < kFrontSettleMs ||
                                   (lastReleaseAt_.isValid() && lastReleaseAt_.elapsed() < doubleClick));
  // A button is down as the X server has it (without one, as the input
  // delivered says); a press delivered whose release has not come yet is
  // waited for a while.
  const std::optional<bool> server = ServerButtonDown();
  const bool down = server ? *server : QGuiApplication::mouseButtons() != Qt::NoButton;
  const bool releaseComing = pressed_.form && lastPressAt_.isValid() && lastPressAt_.elapsed() < 1000;
  if (waiting || depth_ > 0 || ws_.dialogOpen() || QApplication::activePopupWidget() || down || releaseComing) {
    armFrontSettle(waiting ? kFrontSettleMs : kFrontSettleMs / 3);
    return;
  }
  frontHeld_ = false;
  tell([&] { ws_.holdFront(false); });
}

void PresenterCore::comboDropDown(QWidget& combo) {
  const Route r = routeOf(&combo);
  if (!r.control || !r.control->control) return;
  auto* m = static_cast<ComboBox*>(r.control->control);
  call([&] { m->userDropDown(); });
}

void PresenterCore::listViewportResized(QWidget& list) {
  const Route r = routeOf(&list);
  if (!r.control || !r.control->control || r.control->kind != Kind::List) return;
  auto* lb = static_cast<ListBox*>(r.control->control);
  const QScrollBar* bar = static_cast<QListView&>(list).horizontalScrollBar();
  // Hidden with its window, the bar still counts when it is not hidden on its own.
  const int pixels = bar->isVisibleTo(&list) ? bar->height() : 0;
  const Single height = static_cast<Single>(pixels) * ws_.twipsPerPixelY();
  if (height != lb->horizontalBar()) call([&] { lb->viewHorizontalBar(height); });
}

void PresenterCore::gridScrolled(QWidget& grid, int topRow, int leftCol) {
  if (flushing_) return;
  const Route r = routeOf(&grid);
  if (!r.control || !r.control->control) return;
  auto* g = static_cast<FlexGrid*>(r.control->control);
  call([&] { g->userScroll(topRow, leftCol); });
}

}  // namespace kv
