/*
 * Stores captions and turns user clicks into toggle() calls: userClick moves the focus to the box
 * first, userMouseClick leaves it alone, and a disabled or hidden box ignores both.
 */
#include "platform/model/captioned_control.h"

#include "platform/model/form.h"

namespace kv {

CaptionedControl::CaptionedControl(Form& owner, std::string name, int index)
    : Control(owner, std::move(name), index, vbButtonFace, vbButtonText) {}

void CaptionedControl::setCaption(const std::string& caption) {
  caption_ = caption;
  changed();
}

void ToggleControl::userClick() {
  if (!effectivelyEnabled() || !effectivelyVisible()) return;
  if (!hasFocus()) owner().setFocusControl(this);
  toggle();
}

void ToggleControl::userMouseClick() {
  if (!effectivelyEnabled() || !effectivelyVisible()) return;
  toggle();
}

void ToggleControl::keyPressDefault(Integer keyAscii) {
  // Going through userClick applies its enabled and visible checks here too.
  if (keyAscii == vbKeySpace) userClick();
}

}  // namespace kv
