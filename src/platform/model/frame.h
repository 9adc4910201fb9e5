#pragma once

#include <string>

#include "platform/model/captioned_control.h"

namespace kv {

// Frame: a container with a caption; its controls move and hide with it.
class Frame : public CaptionedControl {
 public:
  Frame(Form& owner, std::string name, int index = -1);

  Integer BorderStyle() const { return borderStyle_; }
  void setBorderStyle(Integer v) { borderStyle_ = v; changed(); }

  bool canFocus() const override { return false; }

 private:
  Integer borderStyle_ = 1;
};

}  // namespace kv
