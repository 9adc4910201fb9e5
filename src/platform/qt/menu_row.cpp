#include "platform/qt/menu_row.h"

#include <algorithm>

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionMenuItem>

#include "platform/qt/presenter_input.h"
#include "platform/qt/presenter_widgets.h"

namespace kv {

namespace {

// The row that Alt and F10 go to: the one with the keyboard, else the first
// with a title to mark.
MenuRow* KeyboardRow(const std::vector<MenuRow*>& rows) {
  for (MenuRow* r : rows)
    if (r->hasFocus()) return r;
  for (MenuRow* r : rows)
    if (!r->actions().isEmpty()) return r;
  return nullptr;
}

}  // namespace

MenuRow::MenuRow(QWidget* window) : QMenuBar(window) {}

std::vector<MenuRow*> MenuRow::rowsOf(const QWidget& window) {
  std::vector<MenuRow*> rows;
  // Nothing while the window is being taken down.
  const auto* w = dynamic_cast<const FormWindow*>(&window);
  if (!w) return rows;
  for (QMenuBar* bar : w->menuBarRows())
    if (auto* row = dynamic_cast<MenuRow*>(bar); row && !row->isHidden()) rows.push_back(row);
  return rows;
}

std::vector<MenuRow*> MenuRow::rows() const {
  return parentWidget() ? rowsOf(*parentWidget()) : std::vector<MenuRow*>();
}

void MenuRow::enterBar(const QWidget& window) {
  if (MenuRow* row = KeyboardRow(rowsOf(window)); row && row->isVisible()) row->takeKeyboard();
}

bool MenuRow::reachable(QAction* a) const {
  // As the bar's own walk: shown titles, disabled ones where the style marks them.
  if (!a || !a->isVisible() || a->isSeparator() || actionGeometry(a).isNull()) return false;
  return a->isEnabled() || style()->styleHint(QStyle::SH_Menu_AllowActiveAndDisabled, nullptr, this);
}

QAction* MenuRow::firstTitle() const {
  for (QAction* a : actions())
    if (reachable(a)) return a;
  return nullptr;
}

QAction* MenuRow::lastTitle() const {
  const QList<QAction*> all = actions();
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (reachable(*it)) return *it;
  return nullptr;
}

bool MenuRow::droppingDown() const {
  QAction* a = activeAction();
  if (!a) return false;
  // The bar draws its title sunken exactly then.
  QStyleOptionMenuItem option;
  QMenuBar::initStyleOption(&option, a);
  return option.state & QStyle::State_Sunken;
}

void MenuRow::takeKeyboard() {
  if (hasFocus() || !isVisible()) return;
  // As Alt itself is reported: Qt counts its own modifier as held once it is down.
  QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
  QMenuBar::eventFilter(window(), &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
  QMenuBar::eventFilter(window(), &release);
}

void MenuRow::rest() {
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QMenuBar::keyPressEvent(&escape);
}

bool MenuRow::stepOut(int step) {
  QAction* at = activeAction();
  if (!at || (!hasFocus() && !droppingDown())) return false;
  const QList<QAction*> own = actions();
  for (qsizetype i = own.indexOf(at) + step; i >= 0 && i < own.size(); i += step)
    if (reachable(own[i])) return false;  // the row's own walk
  const std::vector<MenuRow*> all = rows();
  const int n = static_cast<int>(all.size());
  const int me = static_cast<int>(std::find(all.begin(), all.end(), this) - all.begin());
  if (me == n) return false;
  // Round from the last row to the first; back to this row, the row's own walk.
  for (int k = 1; k < n; ++k) {
    MenuRow* row = all[static_cast<std::size_t>(((me + step * k) % n + n) % n)];
    if (QAction* title = step > 0 ? row->firstTitle() : row->lastTitle()) {
      handOver(*row, title, nullptr);
      return true;
    }
  }
  return false;
}

bool MenuRow::accessKeyElsewhere(QKeyEvent* e) {
  // As the bar takes a title's letter: typed alone or with Alt, no drop-down open.
  const Qt::KeyboardModifiers mods = e->modifiers();
  QAction* at = activeAction();
  if (!hasFocus() || (at && at->menu() && at->menu()->isVisible()) || e->text().size() != 1 ||
      (mods != Qt::NoModifier && !(mods & (Qt::AltModifier | Qt::MetaModifier))))
    return false;
  const QChar letter = e->text().at(0).toUpper();
  const std::vector<MenuRow*> all = rows();
  const auto me = std::find(all.begin(), all.end(), this);
  if (me == all.end()) return false;
  // The rows after this one first, as the letter's titles follow in the bar;
  // this row's own too where the walk from drop-down to drop-down rests on a
  // title without items, for the row takes no letter itself then.
  for (std::size_t k = droppingDown() ? 0 : 1; k < all.size(); ++k) {
    MenuRow* row = all[(static_cast<std::size_t>(me - all.begin()) + k) % all.size()];
    for (QAction* a : row->actions()) {
      const QString text = a->text();
      const qsizetype amp = text.indexOf(u'&');
      if (row->reachable(a) && amp >= 0 && amp + 1 < text.size() && text.at(amp + 1).toUpper() == letter) {
        handOver(*row, a, e);
        return true;
      }
    }
  }
  return false;
}

bool MenuRow::sharedAccessKey(QKeyEvent* e) {
  const Qt::KeyboardModifiers mods = e->modifiers();
  QAction* at = activeAction();
  if (!hasFocus() || (at && at->menu() && at->menu()->isVisible()) ||
      (mods != Qt::NoModifier && !(mods & (Qt::AltModifier | Qt::MetaModifier))))
    return false;
  // The titles of every row with this letter, in the bar's order.
  const QChar letter = e->text().at(0).toUpper();
  std::vector<std::pair<MenuRow*, QAction*>> titles;
  for (MenuRow* row : rows())
    for (QAction* a : row->actions()) {
      const QString caption = a->text();
      const qsizetype amp = caption.indexOf(u'&');
      if (row->reachable(a) && amp >= 0 && amp + 1 < caption.size() && caption.at(amp + 1).toUpper() == letter)
        titles.emplace_back(row, a);
    }
  // One title: the bar's own walk takes it. Shared by several, the bar
  // would only mark the next; Alt with the letter chooses the first, and
  // the letter after Alt or F10 does the same.
  if (titles.size() < 2) return false;
  auto [row, title] = titles.front();
  if (title->menu()) {
    if (row != this) handOver(*row, title, nullptr);
    QPointer<QAction> chosen(title);
    row->setActiveAction(title);
    QMenu* drop = chosen ? chosen->menu() : nullptr;
    if (!drop || !drop->isVisible()) return true;
    for (QAction* item : drop->actions())
      if (item->isVisible() && item->isEnabled() && !item->isSeparator()) {
        drop->setActiveAction(item);
        break;
      }
    return true;
  }
  // A title without items runs, the bar left first as after Alt and the letter.
  rest();
  title->trigger();
  return true;
}

void MenuRow::handOver(MenuRow& to, QAction* title, QKeyEvent* accessKey) {
  const bool keyboard = hasFocus();
  const bool dropping = droppingDown();
  QPointer<MenuRow> next(&to);
  if (keyboard) {
    // The drop-down closes first, as between two titles of one row, and the
    // keyboard goes from row to row, never through the field it came from.
    if (dropping) setActiveAction(nullptr);
    to.takeKeyboard();
  }
  rest();
  if (!next) return;
  if (accessKey) {
    to.QMenuBar::keyPressEvent(accessKey);
  } else if (dropping) {
    to.setActiveAction(title);
    // The first item marked, as the bar opens a neighbour's drop-down.
    QMenu* drop = next ? title->menu() : nullptr;
    if (!drop || !drop->isVisible()) return;
    for (QAction* item : drop->actions())
      if (item->isVisible() && item->isEnabled() && !item->isSeparator()) {
        drop->setActiveAction(item);
        break;
      }
  } else {
    // Marked from the row's first title on, the last one a step back.
    QKeyEvent key(QEvent::KeyPress, title == to.lastTitle() ? Qt::Key_Left : Qt::Key_Right, Qt::NoModifier);
    for (qsizetype i = 0; next && to.activeAction() != title && i < to.actions().size(); ++i)
      to.QMenuBar::keyPressEvent(&key);
  }
}

void MenuRow::keyPressEvent(QKeyEvent* e) {
  int key = e->key();
  if (key == Qt::Key_Tab)
    key = Qt::Key_Right;
  else if (key == Qt::Key_Backtab)
    key = Qt::Key_Left;
  const bool plain = !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  // F10 again, in the bar or in a drop-down, leaves the bar, as Alt does.
  if (key == Qt::Key_F10 && plain && (hasFocus() || activeAction())) {
    rest();
    e->accept();
    return;
  }
  // Space, Tab and Return open, walk or run; any other character is a title's letter.
  const QString text = e->text();
  const bool letter = text.size() == 1 && text.at(0).isPrint() && !text.at(0).isSpace();
  if (letter && sharedAccessKey(e)) {
    e->accept();
    return;
  }
  QPointer<MenuRow> self(this);
  if ((key == Qt::Key_Left || key == Qt::Key_Right) && stepOut(key == Qt::Key_Right ? 1 : -1)) {
    e->accept();
  } else {
    QMenuBar::keyPressEvent(e);
    if (!e->isAccepted() && accessKeyElsewhere(e)) e->accept();
  }
  if (!self) return;
  if (!e->isAccepted()) {
    if (!hasFocus() || QApplication::activePopupWidget()) return;
    // While the bar holds the keys with a title marked, a key it does not
    // take does nothing: no key reaches the window's field, nor its key
    // events, until Escape, Alt or F10 gives the keys back. Its release is
    // the bar's too.
    if (activeAction()) {
      e->accept();
      held_.insert(e->key());
      return;
    }
    // The keyboard in the bar without a title marked is no state the user
    // sees: the key goes on to the field, the bar left first.
    if (!IsModifierKey(e->key())) rest();
    return;
  }
  for (MenuRow* row : rows())
    if (row->activeAction()) {
      row->settle(letter);
      break;
    }
}

void MenuRow::keyReleaseEvent(QKeyEvent* e) {
  // The release of a key whose press the bar kept, also once that key (Alt)
  // has left the bar: the field had no press of it.
  if (held_.contains(e->key())) {
    if (!e->isAutoRepeat()) held_.remove(e->key());
    e->accept();
    return;
  }
  QMenuBar::keyReleaseEvent(e);
}

void MenuRow::settle(bool accessLetter) {
  // A title with items shows its drop-down, which has the keyboard.
  QAction* a = activeAction();
  if (!a || a->menu() || !droppingDown()) return;
  if (accessLetter) {
    // As Alt and the letter: the title's command runs and the bar is left.
    QKeyEvent run(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QMenuBar::keyPressEvent(&run);
    return;
  }
  // Walked on from a drop-down the mouse opened, or one that followed a
  // title's message: the drop-down gave the keyboard back to the field,
  // where the keys would go while the bar shows the title marked.
  takeKeyboard();
}

void MenuRow::mouseMoveEvent(QMouseEvent* e) {
  QMenuBar::mouseMoveEvent(e);
  // The pointer marks a title of this row while another row has the
  // keyboard: the keyboard comes along, as within one row.
  QAction* a = activeAction();
  if (!a) return;
  for (MenuRow* row : rows())
    if (row != this && row->hasFocus()) {
      row->handOver(*this, a, nullptr);
      return;
    }
  // Moved on from an open drop-down to a title without items (not a
  // title's own click, whose button is still down), as the arrows go.
  if (!(e->buttons() & Qt::LeftButton)) settle(false);
}

void MenuRow::leaveEvent(QEvent* e) {
  // The bar takes a title's mark away with the pointer, but one the
  // keyboard set stays with the keyboard.
  if (!hasFocus()) QMenuBar::leaveEvent(e);
}

void MenuRow::focusOutEvent(QFocusEvent* e) {
  QMenuBar::focusOutEvent(e);
  // The keyboard taken elsewhere in the window (a click) while the walk
  // from drop-down to drop-down rests on a title without items: the bar
  // would keep that title marked for the next drop-down. A drop-down
  // opening or the window losing the keyboard for a moment is no such move.
  QAction* a = activeAction();
  if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason && droppingDown() &&
      !(a->menu() && a->menu()->isVisible()))
    rest();
}

void MenuRow::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const {
  QMenuBar::initStyleOption(option, action);
  // The style shows a title marked only while it drops down: the title the
  // keyboard is on shows so too, or Alt and F10 would mark nothing to be seen.
  if (hasFocus() && action && action == activeAction()) option->state |= QStyle::State_Sunken;
}

bool MenuRow::eventFilter(QObject* watched, QEvent* e) {
  // Alt belongs to the bar as a whole: every row taking it would leave the
  // last row marked. The row with the keyboard takes it, else the first.
  if (e->type() == QEvent::ShortcutOverride) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if ((key == Qt::Key_Alt || key == Qt::Key_Meta) && this != KeyboardRow(rows())) return false;
  }
  return QMenuBar::eventFilter(watched, e);
}

}  // namespace kv
