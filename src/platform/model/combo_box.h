#pragma once

#include <string>

#include "platform/model/editable_control.h"
#include "platform/model/item_list.h"

namespace kv {

enum ComboStyle : Integer { vbComboDropdown = 0, vbComboSimple = 1, vbComboDropdownList = 2 };

// Combo box: an editable text with a list. Choosing an item puts it into
// the text and fires Click; a different text set by code or typed fires
// Change. The height follows the font and cannot be set.
class ComboBox : public EditableControl {
 public:
  ComboBox(Form& owner, std::string name, int index = -1);

  // With Style 2 the text must be one of the items (error 383 otherwise).
  void setText(const std::string& text);
  void AddItem(const std::string& item, int index = -1);  // error 5 outside 0..ListCount
  void RemoveItem(int index);
  // Empties the list and the text.
  void Clear();
  const std::string& List(int index) const;  // "" outside the range
  void setList(int index, const std::string& text);
  int ListCount() const { return items_.size(); }
  int ListIndex() const { return listIndex_; }
  // Selects an item (its text becomes Text) and fires Click when it
  // changes; -1 clears the selection and, for a drop-down list, the text.
  void setListIndex(int index);
  int NewIndex() const { return newIndex_; }
  Long ItemData(int index) const;
  void setItemData(int index, Long v);
  bool Sorted() const { return sorted_; }
  void setSorted(bool v) { sorted_ = v; }
  Integer Style() const { return style_; }
  void setStyle(Integer v) { style_ = v; changed(); }
  void setSelText(const std::string& s);
  bool Locked() const { return locked_; }
  void setLocked(bool v) { locked_ = v; }

  // Read-only: the text's height plus the edit frame.
  Single comboHeight() const;

  std::function<void()> Change;
  std::function<void()> DropDown;

  // The user opened the list, chose an item, or edited the text.
  void userDropDown();
  void userSelect(int index);
  using EditableControl::userSelect;  // the text's selection
  void userReplaceSelection(const std::string& s);

 protected:
  void keyDownDefault(Integer keyCode, Integer shift) override;
  void keyPressDefault(Integer keyAscii) override;
  void geometryChanged() override;
  void fontChanged() override;

 private:
  void afterEdit(bool textChanged);
  int findExact(const std::string& text) { return items_.find(text); }

  ItemList items_;
  int listIndex_ = -1;
  int newIndex_ = -1;
  bool sorted_ = false;
  Integer style_ = vbComboDropdown;
  bool locked_ = false;
  bool fixingHeight_ = false;
};

}  // namespace kv
