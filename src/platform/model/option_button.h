#pragma once

#include <string>

#include "platform/model/captioned_control.h"

namespace kv {

// Option button: selecting one clears the others in the same container.
class OptionButton : public ToggleControl {
 public:
  OptionButton(Form& owner, std::string name, int index = -1);

  bool Value() const { return value_; }
  // Setting true clears the siblings and fires Click when it changed.
  void setValue(bool v);
  Integer Style() const { return style_; }
  void setStyle(Integer v) { style_ = v; changed(); }

 protected:
  void toggle() override { setValue(true); }

 private:
  bool value_ = false;
  Integer style_ = 0;
};

}  // namespace kv
