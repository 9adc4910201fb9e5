// Controls with an editable text and a selection in it: text boxes and
// combo boxes.
#pragma once

#include <string>

#include "platform/model/control.h"
#include "platform/model/text_edit.h"

namespace kv {

class EditableControl : public Control {
 public:
  const std::string& Text() const { return edit_.text(); }
  long SelStart() const { return edit_.selStart(); }
  void setSelStart(long v);
  long SelLength() const { return edit_.selLength(); }
  void setSelLength(long v);
  std::string SelText() const { return edit_.selText(); }
  // The fixed end of the selection, and its moving end, where the caret shows.
  long anchor() const { return edit_.anchor(); }
  long caret() const { return edit_.caret(); }
  // The presenter moved the caret or selection: it runs from the anchor to
  // the caret.
  void userSelect(long anchor, long caret);

 protected:
  using Control::Control;

  TextEdit edit_;
};

}  // namespace kv
