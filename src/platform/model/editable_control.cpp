/*
 * Passes selection changes on to edit_, then calls changed() so that the window's observer hears
 * of them.
 */
#include "platform/model/editable_control.h"

namespace kv {

void EditableControl::setSelStart(long v) {
  edit_.setSelStart(v);
  changed();
}

void EditableControl::setSelLength(long v) {
  edit_.setSelLength(v);
  changed();
}

void EditableControl::userSelect(long anchor, long caret) {
  edit_.select(anchor, caret);
  changed();
}

}  // namespace kv
