/*
 * Keeps one choice per container: switching a button on walks the window's controls and clears any
 * set sibling, and Click fires for the new choice alone.
 */
#include "platform/model/option_button.h"

#include "platform/model/form.h"

namespace kv {

OptionButton::OptionButton(Form& owner, std::string name, int index) : ToggleControl(owner, std::move(name), index) {}

void OptionButton::setValue(bool v) {
  // Setting the value it already has fires no Click.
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

}  // namespace kv
