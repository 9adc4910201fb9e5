#include "platform/model/frame.h"

namespace kv {

Frame::Frame(Form& owner, std::string name, int index) : Control(owner, std::move(name), index) {
  setBackColor(vbButtonFace);
  setForeColor(vbButtonText);
}

void Frame::setCaption(const std::string& caption) {
  caption_ = caption;
  changed();
}

}  // namespace kv
