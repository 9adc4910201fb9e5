#pragma once

#include <cstdint>
#include <string>

#include "platform/model/editable_control.h"

namespace kv {

// Text box, single or multi-line. Change fires synchronously whenever the
// text changes, by code or by typing; keys run KeyDown, KeyPress, the edit,
// Change, KeyUp.
class TextBox : public EditableControl {
 public:
  TextBox(Form& owner, std::string name, int index = -1);

  // `former`, where given, takes the text replaced (TextEdit::setText).
  void setText(std::string text, std::string* former = nullptr);
  void setSelText(const std::string& s);

  bool MultiLine() const { return multiLine_; }
  void setMultiLine(bool v);
  Integer ScrollBars() const { return scrollBars_; }  // 0 none, 1 horizontal, 2 vertical, 3 both
  void setScrollBars(Integer v) { scrollBars_ = v; changed(); }
  Integer Alignment() const { return alignment_; }
  void setAlignment(Integer v);
  bool Locked() const { return locked_; }
  void setLocked(bool v) { locked_ = v; changed(); }
  long MaxLength() const { return maxLength_; }
  void setMaxLength(long v);
  const std::string& PasswordChar() const { return passwordChar_; }
  void setPasswordChar(const std::string& v) { passwordChar_ = v.substr(0, 1); changed(); }
  Integer BorderStyle() const { return borderStyle_; }
  void setBorderStyle(Integer v) { borderStyle_ = v; changed(); }
  bool HideSelection() const { return hideSelection_; }
  void setHideSelection(bool v) { hideSelection_ = v; }

  std::function<void()> Change;
  // Counts the changes of the text (see TextEdit::revision).
  std::uint64_t TextRevision() const { return edit_.revision(); }
  std::uint64_t TextSetRevision() const { return edit_.wholeRevision(); }
  const TextEdit::Edit& LastTextEdit() const { return edit_.lastEdit(); }

  // The presenter replaced the selection (paste, input method).
  void userReplaceSelection(const std::string& s);

 protected:
  void keyDownDefault(Integer keyCode, Integer shift) override;
  void keyPressDefault(Integer keyAscii) override;
  // The text changed: formats follow (rich text), the presenter is told and
  // Change fires.
  // whole: the text was set as a whole by code.
  virtual void textReplaced(long start, long removed, long inserted, bool whole);
  void afterEdit(bool textChanged, long start, long removed, long inserted, bool whole = false);

  // Every CR LF is a line break, also in a single line (a rich text box).
  bool breaksAlways_ = false;

 private:
  bool multiLine_ = false;
  Integer scrollBars_ = 0;
  Integer alignment_ = vbLeftJustify;
  bool locked_ = false;
  long maxLength_ = 0;
  std::string passwordChar_;
  Integer borderStyle_ = 1;
  bool hideSelection_ = true;
};

}  // namespace kv
