#include "platform/model/text_box.h"

#include <string_view>

#include "platform/model/form.h"
#include "platform/model/window_observer.h"
#include "platform/model/window_system.h"

namespace kv {

TextBox::TextBox(Form& owner, std::string name, int index)
    : EditableControl(owner, std::move(name), index, vbWindowBackground, vbWindowText) {}

void TextBox::setText(std::string text, std::string* former) {
  const long oldLength = static_cast<long>(edit_.text().size());
  const bool different = edit_.setText(std::move(text), former);
  afterEdit(different, 0, oldLength, static_cast<long>(edit_.text().size()), true);
}

void TextBox::afterEdit(bool textChanged, long start, long removed, long inserted, bool whole) {
  if (textChanged) textReplaced(start, removed, inserted, whole);
  changed();
  if (textChanged) fire(Change);
}

void TextBox::textReplaced(long, long, long, bool) {}

void TextBox::setSelText(const std::string& s) {
  const long start = edit_.selStart(), removed = edit_.selLength();
  const bool different = edit_.replaceSelection(s);
  afterEdit(different, start, removed, static_cast<long>(s.size()));
}

void TextBox::setMultiLine(bool v) {
  multiLine_ = v;
  edit_.setMultiLine(v || breaksAlways_);
  changed();
}

void TextBox::setAlignment(Integer v) { setInRange(alignment_, v, vbLeftJustify, vbCenter); }

void TextBox::setMaxLength(long v) {
  if (v < 0) CheckPropertyRange(v, 0, 0);
  maxLength_ = v;
}

void TextBox::userReplaceSelection(const std::string& s) {
  if (locked_) return;
  const long start = edit_.selStart(), removed = edit_.selLength();
  // What goes is compared with what comes, not the whole text with a copy
  // of it: a key typed into a text of megabytes stays one small change.
  const std::string replaced = edit_.selText();
  bool different = edit_.replaceSelection(s, maxLength_);
  const long inserted = edit_.selStart() - start;
  different = different && std::string_view(edit_.text()).substr(static_cast<std::size_t>(start),
                                                                 static_cast<std::size_t>(inserted)) != replaced;
  afterEdit(different, start, removed, inserted);
}

void TextBox::keyDownDefault(Integer keyCode, Integer shift) {
  switch (keyCode) {
    case vbKeyLeft: case vbKeyRight: case vbKeyHome: case vbKeyEnd: {
      const bool ctrl = (shift & vbCtrlMask) != 0;
      // Home and End go to the ends of the row the screen shows the caret on.
      std::optional<TextEdit::Row> row;
      if (!ctrl && (keyCode == vbKeyHome || keyCode == vbKeyEnd) && edit_.multiLine())
        if (IWindowObserver* o = windows().observer()) row = o->textRow(*this, edit_.caret());
      edit_.moveCaret(keyCode, (shift & vbShiftMask) != 0, ctrl, row);
      changed();
      break;
    }
    case vbKeyDelete: {
      if (locked_) return;
      const long start = edit_.selStart();
      const long len = static_cast<long>(edit_.text().size());
      const bool different = edit_.deleteForward();
      afterEdit(different, start, len - static_cast<long>(edit_.text().size()), 0);
      break;
    }
    default: break;
  }
}

void TextBox::keyPressDefault(Integer keyAscii) {
  if (locked_) return;
  if (keyAscii == vbKeyBack) {
    const long len = static_cast<long>(edit_.text().size());
    const bool different = edit_.backspace();
    afterEdit(different, edit_.selStart(), len - static_cast<long>(edit_.text().size()), 0);
    return;
  }
  std::string insert;
  if (keyAscii == vbKeyReturn) {
    if (!multiLine_) return;  // a single line takes no line break
    insert = "\r\n";
  } else if (keyAscii == vbKeyTab) {
    if (!multiLine_) return;
    insert = "\t";
  } else if (keyAscii < 32 && keyAscii >= 0) {
    return;  // other control characters do not edit
  } else {
    insert = std::string(1, static_cast<char>(keyAscii & 0xFF));
  }
  userReplaceSelection(insert);
}

}  // namespace kv
