// Controls with a plain caption on the button face, and the boxes among
// them that a click toggles.
#pragma once

#include <string>

#include "platform/model/control.h"

namespace kv {

// Frames, command buttons, check boxes and option buttons.
class CaptionedControl : public Control {
 public:
  const std::string& Caption() const { return caption_; }
  void setCaption(const std::string& caption);

 protected:
  CaptionedControl(Form& owner, std::string name, int index);

 private:
  std::string caption_;
};

// Check boxes and option buttons: a click by the mouse or by the space bar
// focuses the box, then gives it its next value.
class ToggleControl : public CaptionedControl {
 public:
  void userClick() override;
  void userMouseClick() override;

 protected:
  using CaptionedControl::CaptionedControl;
  virtual void toggle() = 0;
  void keyPressDefault(Integer keyAscii) override;
};

}  // namespace kv
