#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/model/control.h"

namespace kv {

// List box: items may hold tabs (shown at tab stops).
class ListBox : public Control {
 public:
  ListBox(Form& owner, std::string name, int index = -1);

  void AddItem(const std::string& item, int index = -1);  // -1 appends (or sorts in); error 5 outside 0..ListCount
  // As AddItem(item) for each item in turn, with one change notice.
  void AddItems(std::vector<std::string> items);
  // As AddItems, with the items of a snapshot (ItemsSnapshot) shared rather
  // than copied: a list shown again with the lines it held makes no copy of
  // a million lines while another holder shares them.
  void AddItems(std::shared_ptr<const std::vector<std::string>> items);
  void RemoveItem(int index);                             // error 5 outside the range
  void Clear();
  // Clear, handing the items back: a caller that fills the list again reuses
  // their strings' room instead of allocating every line anew.
  std::vector<std::string> TakeItems();
  // The items lent out whole, nothing else of the list changed (the item
  // chosen, the rows in view, the marks) and no change told: until they are
  // given back (GiveItemsBack) the list holds none and is not to be shown.
  // For a step that keeps a store's lines in less room while it may still
  // put them back as they were. Nothing is lent while a snapshot shares them.
  std::vector<std::string> LendItems();
  void GiveItemsBack(std::vector<std::string> items);
  int ListCount() const { return static_cast<int>(items_->size()); }
  // Counts the changes of the items (their texts, number or order), so that
  // a view can tell a list it shows already without comparing every line.
  std::uint64_t itemsRevision() const { return itemsRevision_; }
  const std::string& List(int index) const;  // "" outside the range
  const std::vector<std::string>& items() const { return *items_; }
  // The items as they are now, kept so while the list changes on: the list
  // copies them before it changes one in place, or starts anew without them.
  // A copy of a store of a million lines costs nothing until then.
  std::shared_ptr<const std::vector<std::string>> ItemsSnapshot() const { return items_; }
  // Whether a snapshot shares the items now: TakeItems would copy them.
  bool ItemsShared() const { return items_.use_count() > 1; }
  void setList(int index, const std::string& text);
  int ListIndex() const { return listIndex_; }
  void setListIndex(int index);  // fires Click when it changes; error 380 outside -1..ListCount-1
  // A list filled anew shows the item the user had chosen chosen again, and
  // its rows from about where they were (from its first line where none of
  // them is left): nobody chose anything, so no Click fires. -1 chooses
  // none. Lists of one choice only.
  void keepChosen(int index, int topIndex);
  // A list filled anew that no longer holds the item the user had chosen
  // chooses none, as keepChosen(-1, topIndex), and keeps that item's row and
  // text for the window: his next action on the choice says it went.
  // Choosing, emptying the list or removing an item forgets it.
  void loseChosen(int row, std::string text, int topIndex);
  // The item loseChosen kept: row -1 when there is none.
  int lostRow() const { return lostRow_; }
  const std::string& lostText() const { return lostText_; }
  void forgetLost();
  int TopIndex() const { return topIndex_; }
  void setTopIndex(int index);
  bool Selected(int index) const;
  void setSelected(int index, bool selected);
  int SelCount() const;
  // The index of the item added last (-1 after Clear or RemoveItem).
  int NewIndex() const { return newIndex_; }
  Long ItemData(int index) const;
  void setItemData(int index, Long v);
  std::string Text() const { return List(listIndex_); }
  bool Sorted() const { return sorted_; }
  void setSorted(bool v) { sorted_ = v; }
  Integer MultiSelect() const { return multiSelect_; }  // 0 none, 1 simple, 2 extended
  void setMultiSelect(Integer v) { multiSelect_ = v; }

  // Tab stops in dialog units (4 per average character); the default is one
  // every 32.
  const std::vector<int>& tabStops() const { return tabStops_; }
  void setTabStops(std::vector<int> stops) { tabStops_ = std::move(stops); changed(); }
  // Height of one item in twips and the number of whole items shown.
  Single itemHeight() const;
  int visibleRows() const;

  // The user clicked (or double-clicked) an item.
  void userSelect(int index);
  void userDblClickItem(int index);
  // The user scrolled.
  void userScroll(int topIndex);
  // The view shows a horizontal scroll bar this high (0: none) over the
  // list's lower rows; it counts no longer among the visible rows.
  void viewHorizontalBar(Single height);
  Single horizontalBar() const { return horizontalBar_; }

 protected:
  void keyDownDefault(Integer keyCode, Integer shift) override;

 private:
  void ensureVisible(int index);
  void checkIndex(int index) const;

  // The items, for a change: copied first while a snapshot shares them.
  std::vector<std::string>& ownItems();
  // What follows items added at the end.
  void itemsAdded();

  std::shared_ptr<std::vector<std::string>> items_ = std::make_shared<std::vector<std::string>>();
  std::uint64_t itemsRevision_ = 0;
  std::vector<bool> selected_;
  std::vector<Long> itemData_;
  int listIndex_ = -1;
  int lostRow_ = -1;
  std::string lostText_;
  int topIndex_ = 0;
  int newIndex_ = -1;
  Single horizontalBar_ = 0;
  bool sorted_ = false;
  Integer multiSelect_ = 0;
  std::vector<int> tabStops_;
};

}  // namespace kv
