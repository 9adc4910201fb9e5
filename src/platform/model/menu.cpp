/*
 * Keeps the links of a menu tree, reports changes to the window observer and decides whether a
 * user's choice fires Click. Each menu enters itself in its parent's items when made, so the order
 * of construction is the order of the items. The observer is told only while the owner is loaded.
 * Opening a parent menu takes the same path as choosing an item.
 */
#include "platform/model/menu.h"

#include <algorithm>

#include "platform/model/form.h"
#include "platform/model/window_observer.h"
#include "platform/model/window_system.h"

namespace kv {

Menu::Menu(Form& owner, std::string name, int index, Menu* parent)
    : Control(owner, std::move(name), index), parent_(parent) {
  if (parent_) parent_->items_.push_back(this);
}

// The items are not owned: children that outlive this menu lose their parent pointer, and
// isTopLevel is then true for them.
Menu::~Menu() {
  if (parent_) parent_->items_.erase(std::remove(parent_->items_.begin(), parent_->items_.end(), this), parent_->items_.end());
  for (Menu* child : items_) child->parent_ = nullptr;
}

void Menu::notifyMenu() {
  if (!owner().IsLoaded()) return;
  if (IWindowObserver* o = windows().observer()) o->menuChanged(*this);
}

void Menu::setCaption(const std::string& caption) {
  caption_ = caption;
  notifyMenu();
  // A title of another width may change the rows of the menu bar.
  if (isTopLevel() && owner().IsLoaded()) owner().menuBarChanged();
}

bool Menu::isSeparator() const { return items_.empty() && (Trim(caption_).empty() || caption_ == "-"); }

void Menu::setChecked(bool v) {
  checked_ = v;
  notifyMenu();
}

void Menu::setShortcut(char ctrlLetter) {
  if (ctrlLetter >= 'a' && ctrlLetter <= 'z') ctrlLetter = static_cast<char>(ctrlLetter - 'a' + 'A');
  shortcut_ = ctrlLetter;
  notifyMenu();
}

std::string Menu::shortcutText() const {
  if (!shortcut_) return "";
  return std::string("Ctrl+") + shortcut_;
}

void Menu::visibilityChanged() {
  notifyMenu();
  if (isTopLevel()) owner().menuBarChanged();
}

void Menu::enabledChanged() { notifyMenu(); }

// Differs from reachableFromBar in the top level alone: under a hidden top-level menu, a visible,
// enabled item is usable but not reachable from the bar.
bool Menu::usable() const {
  if (isSeparator()) return false;
  // Visibility counts below the top: a hidden top-level menu still serves as
  // a popup, but a hidden item cannot be chosen.
  for (const Menu* m = this; m; m = m->parent_) {
    if (!m->Enabled()) return false;
    if (!m->isTopLevel() && !m->Visible()) return false;
  }
  return true;
}

bool Menu::reachableFromBar() const {
  if (isSeparator()) return false;
  for (const Menu* m = this; m; m = m->parent_)
    if (!m->Enabled() || !m->Visible()) return false;
  return true;
}

void Menu::userClick() {
  if (!owner().IsLoaded() || !usable()) return;
  fire(Click);
}

void Menu::userOpen() { userClick(); }

}  // namespace kv
