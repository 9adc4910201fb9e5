#include "platform/model/check_box.h"

#include "platform/model/form.h"

namespace kv {

CheckBox::CheckBox(Form& owner, std::string name, int index) : Control(owner, std::move(name), index) {
  setBackColor(vbButtonFace);
  setForeColor(vbButtonText);
}

void CheckBox::setCaption(const std::string& caption) {
  caption_ = caption;
  changed();
}

void CheckBox::setValue(Integer v) {
  CheckPropertyRange(v, vbUnchecked, vbGrayed);
  if (v == value_) return;
  value_ = v;
  changed();
  fire(Click);
}

void CheckBox::userClick() {
  if (!effectivelyEnabled() || !effectivelyVisible()) return;
  if (!hasFocus()) owner().setFocusControl(this);
  setValue(value_ == vbChecked ? vbUnchecked : vbChecked);
}

void CheckBox::keyPressDefault(Integer keyAscii) {
  if (keyAscii == vbKeySpace) userClick();
}

}  // namespace kv
