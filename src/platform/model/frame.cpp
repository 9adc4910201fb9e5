/*
 * Builds a frame by passing owner, name and index to CaptionedControl.
 */
#include "platform/model/frame.h"

namespace kv {

Frame::Frame(Form& owner, std::string name, int index) : CaptionedControl(owner, std::move(name), index) {}

}  // namespace kv
