#pragma once

#include <string>

#include "platform/model/captioned_control.h"

namespace kv {

enum CheckValue : Integer { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };

// Check box: Value 0, 1 or 2; a change by code or by the user fires Click.
class CheckBox : public ToggleControl {
 public:
  CheckBox(Form& owner, std::string name, int index = -1);

  Integer Value() const { return value_; }
  void setValue(Integer v);  // error 380 outside 0..2

 protected:
  void toggle() override;

 private:
  Integer value_ = vbUnchecked;
};

}  // namespace kv
