#include "platform/model/list_box.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "platform/model/form.h"
#include "platform/model/model_error.h"
#include "platform/model/window_system.h"

namespace kv {

namespace {

const std::string kEmpty;

// The order of a sorted list: letter case ignored, as the platform sorts.
bool lessNoCase(const std::string& a, const std::string& b) {
  return LCase(a) < LCase(b);
}

}  // namespace

ListBox::ListBox(Form& owner, std::string name, int index)
    : Control(owner, std::move(name), index, vbWindowBackground, vbWindowText) {}

void ListBox::checkIndex(int index) const {
  if (index < 0 || index >= ListCount()) ThrowModelError(kErrInvalidCall);
}

std::vector<std::string>& ListBox::ownItems() {
  if (items_.use_count() > 1) items_ = std::make_shared<std::vector<std::string>>(*items_);
  return *items_;
}

void ListBox::AddItems(std::vector<std::string> items) {
  if (sorted_) {
    for (const std::string& item : items) AddItem(item);
    return;
  }
  std::vector<std::string>& own = ownItems();
  if (own.empty()) own = std::move(items);
  else own.insert(own.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
  itemsAdded();
}

void ListBox::AddItems(std::shared_ptr<const std::vector<std::string>> items) {
  if (sorted_ || !items_->empty() || !items) {
    AddItems(items ? *items : std::vector<std::string>());
    return;
  }
  // A snapshot's vector was made as the list's own; the list copies it
  // before a change in place while another holder shares it (ownItems).
  items_ = std::const_pointer_cast<std::vector<std::string>>(std::move(items));
  itemsAdded();
}

void ListBox::itemsAdded() {
  // The items' marks take the room the items have: a list of a million
  // lines that gains one does not make them anew, beside what was freed
  // while the lines were changed (which they would keep from being used
  // again).
  if (itemData_.capacity() < items_->size()) {
    selected_.reserve(items_->capacity());
    itemData_.reserve(items_->capacity());
  }
  selected_.resize(items_->size(), false);
  itemData_.resize(items_->size(), 0);
  if (!items_->empty()) newIndex_ = ListCount() - 1;
  ++itemsRevision_;
  changed();
}

void ListBox::AddItem(const std::string& item, int index) {
  if (index < -1 || index > ListCount()) ThrowModelError(kErrInvalidCall);
  if (index == -1) {
    index = ListCount();
    if (sorted_)
      index = static_cast<int>(std::upper_bound(items_->begin(), items_->end(), item, lessNoCase) - items_->begin());
  }
  std::vector<std::string>& items = ownItems();
  items.insert(items.begin() + index, item);
  selected_.insert(selected_.begin() + index, false);
  itemData_.insert(itemData_.begin() + index, 0);
  // The selection stays on its item.
  if (listIndex_ >= index) ++listIndex_;
  newIndex_ = index;
  ++itemsRevision_;
  changed();
}

void ListBox::RemoveItem(int index) {
  checkIndex(index);
  std::vector<std::string>& items = ownItems();
  items.erase(items.begin() + index);
  selected_.erase(selected_.begin() + index);
  itemData_.erase(itemData_.begin() + index);
  forgetLost();
  if (listIndex_ == index)
    listIndex_ = -1;
  else if (listIndex_ > index)
    --listIndex_;
  if (topIndex_ >= ListCount()) topIndex_ = std::max(0, ListCount() - 1);
  newIndex_ = -1;
  ++itemsRevision_;
  changed();
}

void ListBox::Clear() {
  // Items a snapshot shares stay with it; the list starts anew. Its room
  // is given back (a million lines take 32 MB of it).
  if (items_.use_count() > 1) items_ = std::make_shared<std::vector<std::string>>();
  else std::vector<std::string>().swap(*items_);
  selected_.clear();
  itemData_.clear();
  listIndex_ = -1;
  forgetLost();
  topIndex_ = 0;
  newIndex_ = -1;
  ++itemsRevision_;
  changed();
}

std::vector<std::string> ListBox::TakeItems() {
  std::vector<std::string> items;
  items.swap(ownItems());
  Clear();
  return items;
}

std::vector<std::string> ListBox::LendItems() {
  std::vector<std::string> items;
  if (items_.use_count() == 1) items.swap(*items_);
  return items;
}

void ListBox::GiveItemsBack(std::vector<std::string> items) {
  if (items_.use_count() > 1) items_ = std::make_shared<std::vector<std::string>>();
  *items_ = std::move(items);
}

const std::string& ListBox::List(int index) const {
  if (index < 0 || index >= ListCount()) return kEmpty;
  return (*items_)[index];
}

void ListBox::setList(int index, const std::string& text) {
  if (index < 0) ThrowModelError(381);
  if (index >= ListCount()) return;  // the platform ignores it
  ownItems()[index] = text;
  ++itemsRevision_;
  changed();
}

void ListBox::setListIndex(int index) {
  if (index < -1 || index >= ListCount()) ThrowModelError(kErrInvalidPropertyValue);
  forgetLost();
  if (index == listIndex_) return;
  if (multiSelect_ == 0) {
    std::fill(selected_.begin(), selected_.end(), false);
    if (index >= 0) selected_[index] = true;
  }
  listIndex_ = index;
  if (index >= 0) ensureVisible(index);
  changed();
  fire(Click);
}

void ListBox::keepChosen(int index, int topIndex) {
  if (index < -1 || index >= ListCount() || multiSelect_ != 0) return;
  forgetLost();
  std::fill(selected_.begin(), selected_.end(), false);
  if (index >= 0) selected_[index] = true;
  listIndex_ = index;
  // The rows the user looked at, or those of them that are left (on the
  // last page); where none is left, the list shows from its first line.
  const int maxTop = std::max(0, ListCount() - std::max(1, visibleRows()));
  topIndex_ = topIndex < ListCount() ? std::clamp(topIndex, 0, maxTop) : 0;
  if (index >= 0) ensureVisible(index);
  changed();
}

void ListBox::loseChosen(int row, std::string text, int topIndex) {
  if (multiSelect_ != 0) return;
  keepChosen(-1, topIndex);
  lostRow_ = row;
  lostText_ = std::move(text);
}

void ListBox::forgetLost() {
  lostRow_ = -1;
  lostText_.clear();
}

void ListBox::setTopIndex(int index) {
  if (index < 0 || (index >= ListCount() && ListCount() > 0)) ThrowModelError(kErrInvalidPropertyValue);
  // The platform does not scroll past the last page.
  const int maxTop = std::max(0, ListCount() - std::max(1, visibleRows()));
  topIndex_ = std::min(index, maxTop);
  changed();
}

bool ListBox::Selected(int index) const {
  if (index < 0 || index >= ListCount()) ThrowModelError(381);
  if (multiSelect_ == 0) return index == listIndex_;
  return selected_[index];
}

void ListBox::setSelected(int index, bool selected) {
  if (index < 0 || index >= ListCount()) ThrowModelError(381);
  if (multiSelect_ == 0) {
    if (selected)
      setListIndex(index);
    else if (index == listIndex_)
      setListIndex(-1);
    return;
  }
  selected_[index] = selected;
  if (listIndex_ != index) {
    listIndex_ = index;
    changed();
    fire(Click);
  } else {
    changed();
  }
}

int ListBox::SelCount() const {
  if (multiSelect_ == 0) return listIndex_ >= 0 ? 1 : 0;
  return static_cast<int>(std::count(selected_.begin(), selected_.end(), true));
}

Long ListBox::ItemData(int index) const {
  if (index < 0 || index >= ListCount()) ThrowModelError(381);
  return itemData_[index];
}

void ListBox::setItemData(int index, Long v) {
  if (index < 0 || index >= ListCount()) ThrowModelError(381);
  itemData_[index] = v;
}

Single ListBox::itemHeight() const {
  const auto& tm = owner().services().textMetrics;
  const float tpp = windows().twipsPerPixelY();
  const float h = tm ? tm->TextHeight("Ag", Font()) : 13 * tpp;
  return std::ceil(h / tpp) * tpp;
}

int ListBox::visibleRows() const {
  const Single border = 2 * 2 * windows().twipsPerPixelY();
  const Single ih = itemHeight();
  if (ih <= 0) return 1;
  return std::max(1, static_cast<int>((Height() - border - horizontalBar_) / ih));
}

void ListBox::viewHorizontalBar(Single height) {
  height = std::max(Single{0}, height);
  if (height == horizontalBar_) return;
  // The chosen line, if it was wholly shown, stays so as the bar comes or goes.
  const bool shown = listIndex_ >= topIndex_ && listIndex_ < topIndex_ + visibleRows();
  horizontalBar_ = height;
  topIndex_ = std::min(topIndex_, std::max(0, ListCount() - visibleRows()));
  if (shown) ensureVisible(listIndex_);
  changed();
}

void ListBox::ensureVisible(int index) {
  const int rows = visibleRows();
  if (index < topIndex_)
    topIndex_ = index;
  else if (index >= topIndex_ + rows)
    topIndex_ = index - rows + 1;
}

void ListBox::userSelect(int index) {
  if (!effectivelyEnabled() || index < 0 || index >= ListCount()) return;
  if (canFocus() && !hasFocus()) owner().setFocusControl(this);
  if (multiSelect_ != 0) {
    selected_[index] = !selected_[index];
    listIndex_ = index;
    changed();
    fire(Click);
    return;
  }
  if (index != listIndex_) {
    setListIndex(index);
  } else {
    fire(Click);  // clicking the selected item again is reported too
  }
}

void ListBox::userDblClickItem(int index) {
  if (!effectivelyEnabled() || index < 0 || index >= ListCount()) return;
  userSelect(index);
  fire(DblClick);
}

void ListBox::userScroll(int topIndex) {
  if (ListCount() == 0) return;
  topIndex_ = std::clamp(topIndex, 0, ListCount() - 1);
  changed();
}

void ListBox::keyDownDefault(Integer keyCode, Integer shift) {
  (void)shift;
  if (ListCount() == 0) return;
  int i = listIndex_;
  switch (keyCode) {
    case vbKeyUp: i = std::max(0, i - 1); break;
    case vbKeyDown: i = std::min(ListCount() - 1, i + 1); break;
    case vbKeyHome: i = 0; break;
    case vbKeyEnd: i = ListCount() - 1; break;
    case vbKeyPageUp: i = std::max(0, i - visibleRows()); break;
    case vbKeyPageDown: i = std::min(ListCount() - 1, std::max(i, 0) + visibleRows()); break;
    default: return;
  }
  setListIndex(i);
}

}  // namespace kv
