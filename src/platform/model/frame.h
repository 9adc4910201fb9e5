#pragma once

#include <string>

#include "platform/model/control.h"

namespace kv {

// Frame: a container with a caption; its controls move and hide with it.
class Frame : public Control {
 public:
  Frame(Form& owner, std::string name, int index = -1);

  const std::string& Caption() const { return caption_; }
  void setCaption(const std::string& caption);
  Integer BorderStyle() const { return borderStyle_; }
  void setBorderStyle(Integer v) { borderStyle_ = v; changed(); }

  bool canFocus() const override { return false; }

 private:
  std::string caption_;
  Integer borderStyle_ = 1;
};

}  // namespace kv
