/*
 * Keeps the check state and fires Click only when it really changes.
 */
#include "platform/model/check_box.h"

namespace kv {

CheckBox::CheckBox(Form& owner, std::string name, int index) : ToggleControl(owner, std::move(name), index) {}

void CheckBox::setValue(Integer v) {
  CheckPropertyRange(v, vbUnchecked, vbGrayed);
  if (v == value_) return;
  value_ = v;
  changed();
  fire(Click);
}

// A grayed box becomes checked, since 2 is not vbChecked.
void CheckBox::toggle() { setValue(value_ == vbChecked ? vbUnchecked : vbChecked); }

}  // namespace kv
