#pragma once

#include <string>

#include "platform/model/control.h"

namespace kv {

// Option button: selecting one clears the others in the same container.
class OptionButton : public Control {
 public:
  OptionButton(Form& owner, std::string name, int index = -1);

  const std::string& Caption() const { return caption_; }
  void setCaption(const std::string& caption);
  bool Value() const { return value_; }
  // Setting true clears the siblings and fires Click when it changed.
  void setValue(bool v);
  Integer Style() const { return style_; }
  void setStyle(Integer v) { style_ = v; changed(); }

  void userClick() override;

 protected:
  // The space bar clicks a focused box, as a mouse click does.
  void keyPressDefault(Integer keyAscii) override;

 private:
  std::string caption_;
  bool value_ = false;
  Integer style_ = 0;
};

}  // namespace kv
