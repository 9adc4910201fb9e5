#include "platform/model/option_button.h"

#include "platform/model/form.h"

namespace kv {

OptionButton::OptionButton(Form& owner, std::string name, int index) : Control(owner, std::move(name), index) {
  setBackColor(vbButtonFace);
  setForeColor(vbButtonText);
}

void OptionButton::setCaption(const std::string& caption) {
  caption_ = caption;
  changed();
}

void OptionButton::setValue(bool v) {
  if (v == value_) return;
  value_ = v;
  if (v) {
    // One choice per container.
    for (const auto& c : owner().controls()) {
      auto* o = dynamic_cast<OptionButton*>(c.get());
      if (o && o != this && o->Container() == Container() && o->value_) {
        o->value_ = false;
        o->changed();
      }
    }
  }
  changed();
  if (v) fire(Click);
}

void OptionButton::userClick() {
  if (!effectivelyEnabled() || !effectivelyVisible()) return;
  if (!hasFocus()) owner().setFocusControl(this);
  setValue(true);
}

void OptionButton::keyPressDefault(Integer keyAscii) {
  if (keyAscii == vbKeySpace) userClick();
}

}  // namespace kv
