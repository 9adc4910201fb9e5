// Editing state of a single text field: the text and its selection, and the
// edits that keys and code make. Shared by text boxes and combo boxes.
#pragma once

#include <string>

#include "platform/runtime/vb.h"

namespace kv {

class TextEdit {
 public:
  const std::string& text() const { return text_; }
  // Replaces the whole text; the caret goes to the start. Returns true when
  // the text changed.
  bool setText(const std::string& t);
  long selStart() const { return selStart_; }
  long selLength() const { return selLength_; }
  std::string selText() const { return text_.substr(selStart_, selLength_); }
  // Error 380 for a negative value; larger values are clamped to the text.
  void setSelStart(long v);
  void setSelLength(long v);
  // Replaces the selection; the caret goes behind the inserted text.
  // maxLength 0 means unlimited. Returns true when the text changed.
  bool replaceSelection(const std::string& s, long maxLength = 0);
  // Backspace: the selection, else the character before the caret.
  bool backspace();
  // Delete: the selection, else the character after the caret.
  bool deleteForward();
  // Caret keys (left, right, home, end); shift extends the selection.
  void moveCaret(int keyCode, bool extend);

 private:
  std::string text_;
  long selStart_ = 0, selLength_ = 0;
  long anchor_ = 0;
};

}  // namespace kv
