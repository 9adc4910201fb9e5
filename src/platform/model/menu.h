#pragma once

#include <string>
#include <vector>

#include "platform/model/control.h"

namespace kv {

// A menu item in the window's menu tree. An item without sub-items and with
// a blank caption (or "-") is a separator. A hidden top-level menu hides its
// subtree from the menu bar and can still serve as a popup. Click fires when
// an item is chosen and also on a parent menu when it opens.
class Menu : public Control {
 public:
  Menu(Form& owner, std::string name, int index = -1, Menu* parent = nullptr);
  ~Menu() override;

  Menu* parentMenu() const { return parent_; }
  const std::vector<Menu*>& items() const { return items_; }
  bool isTopLevel() const { return parent_ == nullptr; }

  const std::string& Caption() const { return caption_; }
  void setCaption(const std::string& caption);
  bool isSeparator() const;
  bool Checked() const { return checked_; }
  void setChecked(bool v);
  // Shortcut Ctrl+letter; 0 for none.
  char shortcutLetter() const { return shortcut_; }
  void setShortcut(char ctrlLetter);
  // Shown as "Ctrl+X"; "" for none.
  std::string shortcutText() const;

  bool canFocus() const override { return false; }
  // Shown and enabled in the menu bar, with every menu above it: only then
  // does its shortcut work.
  bool reachableFromBar() const;

  // The user opened this (parent) menu or chose this item. Nothing happens
  // when it or a parent is disabled, or it is a separator.
  void userClick() override;
  void userOpen();

 protected:
  void visibilityChanged() override;
  void enabledChanged() override;

 private:
  bool usable() const;
  void notifyMenu();

  Menu* parent_;
  std::vector<Menu*> items_;
  std::string caption_;
  bool checked_ = false;
  char shortcut_ = 0;
};

}  // namespace kv
