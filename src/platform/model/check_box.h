#pragma once

#include <string>

#include "platform/model/control.h"

namespace kv {

enum CheckValue : Integer { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };

// Check box: Value 0, 1 or 2; a change by code or by the user fires Click.
class CheckBox : public Control {
 public:
  CheckBox(Form& owner, std::string name, int index = -1);

  const std::string& Caption() const { return caption_; }
  void setCaption(const std::string& caption);
  Integer Value() const { return value_; }
  void setValue(Integer v);  // error 380 outside 0..2

  void userClick() override;

 protected:
  // The space bar clicks a focused box, as a mouse click does.
  void keyPressDefault(Integer keyAscii) override;

 private:
  std::string caption_;
  Integer value_ = vbUnchecked;
};

}  // namespace kv
