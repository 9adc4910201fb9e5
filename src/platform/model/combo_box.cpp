/*
 * Keeps an item list, an edit buffer and a chosen index in step and reports what changed as Click
 * or Change. Editing the text, by code or by typing, looks the new text up in the list to set
 * listIndex_ and then ends in afterEdit. Choosing runs the other way: setListIndex copies the item
 * into the text and fires Click. A drop-down list takes no free text, so there setText becomes a
 * choice and the editing paths refuse or return.
 */
#include "platform/model/combo_box.h"

#include <algorithm>
#include <cmath>

#include "platform/model/form.h"
#include "platform/model/model_error.h"
#include "platform/model/window_system.h"

namespace kv {

namespace {
// List returns a reference, so its out-of-range result must outlive the call.
const std::string kEmpty;
}

ComboBox::ComboBox(Form& owner, std::string name, int index)
    : EditableControl(owner, std::move(name), index, vbWindowBackground, vbWindowText) {
  geometryChanged();
}

Single ComboBox::comboHeight() const {
  const auto& tm = owner().services().textMetrics;
  const float tpp = windows().twipsPerPixelY();
  // Without a text measurer the text counts as 13 pixels: at 15 twips per pixel the height is (13
  // + 8) * 15 = 315.
  const float text = tm ? tm->TextHeight("Ag", Font()) : 13 * tpp;
  // The edit field's frame and margins add eight pixels to the text.
  return (std::ceil(text / tpp) + 8) * tpp;
}

void ComboBox::geometryChanged() {
  // A call that arrives while setHeight below is still running returns here, which prevents
  // endless recursion.
  if (fixingHeight_) return;
  const Single h = comboHeight();
  if (Height() == h) return;
  fixingHeight_ = true;
  setHeight(h);
  fixingHeight_ = false;
}

void ComboBox::fontChanged() { geometryChanged(); }

void ComboBox::afterEdit(bool textChanged) {
  changed();
  if (textChanged) fire(Change);
}

void ComboBox::setText(const std::string& text) {
  // Taken as a choice, the text fires Click rather than Change, and nothing when its item is
  // already chosen.
  if (style_ == vbComboDropdownList) {
    const int i = findExact(text);
    if (i < 0) ThrowModelError(383);
    setListIndex(i);
    return;
  }
  const bool different = edit_.setText(text);
  // The list follows when the text names an item exactly.
  listIndex_ = findExact(text);
  afterEdit(different);
}

void ComboBox::AddItem(const std::string& item, int index) {
  if (index < -1 || index > ListCount()) ThrowModelError(kErrInvalidCall);
  if (index == -1) {
    index = ListCount();
    if (sorted_) {
      // After the last item that does not sort behind it.
      const std::string key = LCase(item);
      // Binary search for the first item with a greater lower-case key, so equal keys stay in the
      // order they were added. Adding b to a, b, B, c: mid 2 gives lo 3, mid 3 gives hi 3, so it
      // goes to index 3. The items must already be in this order; setSorted only sets the flag.
      int lo = 0, hi = ListCount();
      while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (key < LCase(items_.text(mid)))
          hi = mid;
        else
          lo = mid + 1;
      }
      index = lo;
    }
  }
  items_.insert(index, item);
  // Keeps the same item chosen: with index 2 chosen, an insert at 1 makes it 3. No choice (-1)
  // stays -1.
  if (listIndex_ >= index) ++listIndex_;
  newIndex_ = index;
  changed();
}

void ComboBox::RemoveItem(int index) {
  if (index < 0 || index >= ListCount()) ThrowModelError(kErrInvalidCall);
  items_.erase(index);
  // Losing the chosen item fires no Click. An editable text stays, while a drop-down list is
  // emptied because it shows only items.
  if (listIndex_ == index) {
    listIndex_ = -1;
    if (style_ == vbComboDropdownList) edit_.setText("");
  } else if (listIndex_ > index) {
    --listIndex_;
  }
  newIndex_ = -1;
  changed();
}

void ComboBox::Clear() {
  items_.clear();
  listIndex_ = -1;
  newIndex_ = -1;
  edit_.setText("");
  changed();
}

const std::string& ComboBox::List(int index) const {
  if (index < 0 || index >= ListCount()) return kEmpty;
  return items_.text(index);
}

void ComboBox::setList(int index, const std::string& text) {
  if (index < 0) ThrowModelError(381);
  // Past the end is ignored, unlike a negative index. Renaming the chosen item leaves the edit
  // text as it was.
  if (index >= ListCount()) return;
  items_.setText(index, text);
  changed();
}

void ComboBox::setListIndex(int index) {
  if (index < -1 || index >= ListCount()) ThrowModelError(kErrInvalidPropertyValue);
  // Choosing the current index again fires nothing here; userSelect handles that case itself.
  if (index == listIndex_) return;
  listIndex_ = index;
  if (index >= 0)
    edit_.setText(items_.text(index));
  else if (style_ == vbComboDropdownList)
    edit_.setText("");
  changed();
  // Fired last, so that a handler sees the new index and text.
  fire(Click);
}

Long ComboBox::ItemData(int index) const {
  if (index < 0 || index >= ListCount()) ThrowModelError(381);
  return items_.data(index);
}

void ComboBox::setItemData(int index, Long v) {
  if (index < 0 || index >= ListCount()) ThrowModelError(381);
  items_.setData(index, v);
}

void ComboBox::setSelText(const std::string& s) {
  if (style_ == vbComboDropdownList) ThrowModelError(383);
  const bool different = edit_.replaceSelection(s);
  listIndex_ = findExact(edit_.text());
  afterEdit(different);
}

void ComboBox::userDropDown() {
  if (!effectivelyEnabled()) return;
  fire(DropDown);
}

void ComboBox::userSelect(int index) {
  if (!effectivelyEnabled() || index < 0 || index >= ListCount()) return;
  if (!hasFocus()) owner().setFocusControl(this);
  if (index == listIndex_) {
    // Choosing the chosen item again brings its text back all the same.
    const bool different = edit_.setText(items_.text(index));
    changed();
    fire(Click);
    if (different) fire(Change);
    return;
  }
  setListIndex(index);
}

void ComboBox::userReplaceSelection(const std::string& s) {
  if (locked_ || style_ == vbComboDropdownList) return;
  const std::string before = edit_.text();
  edit_.replaceSelection(s);
  listIndex_ = findExact(edit_.text());
  // Comparing the whole text means that typing a over a selected a fires no Change.
  afterEdit(edit_.text() != before);
}

void ComboBox::keyDownDefault(Integer keyCode, Integer shift) {
  switch (keyCode) {
    case vbKeyLeft: case vbKeyRight: case vbKeyHome: case vbKeyEnd:
      if (style_ == vbComboDropdownList) return;
      edit_.moveCaret(keyCode, (shift & vbShiftMask) != 0, (shift & vbCtrlMask) != 0);
      changed();
      break;
    case vbKeyUp: case vbKeyDown: {
      if (ListCount() == 0) return;
      // Held at the ends of the list, where i equals listIndex_ and nothing fires. With no choice
      // (-1) both keys pick item 0.
      const int i = keyCode == vbKeyUp ? std::max(0, listIndex_ - 1) : std::min(ListCount() - 1, listIndex_ + 1);
      if (i != listIndex_) {
        // Must be compared before setListIndex copies the item into the text.
        const bool different = items_.text(i) != edit_.text();
        setListIndex(i);
        if (different && style_ != vbComboDropdownList) fire(Change);
      }
      break;
    }
    case vbKeyDelete: {
      if (locked_ || style_ == vbComboDropdownList) return;
      const bool different = edit_.deleteForward();
      listIndex_ = findExact(edit_.text());
      afterEdit(different);
      break;
    }
    default: break;
  }
}

void ComboBox::keyPressDefault(Integer keyAscii) {
  if (locked_ || style_ == vbComboDropdownList) return;
  if (keyAscii == vbKeyBack) {
    const bool different = edit_.backspace();
    listIndex_ = findExact(edit_.text());
    afterEdit(different);
    return;
  }
  // Control characters are dropped, but negative codes pass: the mask below turns -28 into byte
  // 228.
  if (keyAscii < 32 && keyAscii >= 0) return;
  userReplaceSelection(std::string(1, static_cast<char>(keyAscii & 0xFF)));
}

}  // namespace kv
