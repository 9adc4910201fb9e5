#include "platform/model/text_edit.h"

#include <algorithm>

#include "platform/model/control.h"
#include "platform/model/model_error.h"

namespace kv {

bool TextEdit::setText(std::string t, std::string* former) {
  if (t == text_) return false;
  // Swapped, not moved: a short text moved in would keep the old text's
  // room (a store of a million lines takes 66 MB of it); it goes with t.
  text_.swap(t);
  if (former) *former = std::move(t);
  ++revision_;
  ++wholeRevision_;
  selStart_ = selLength_ = anchor_ = 0;
  return true;
}

void TextEdit::setMultiLine(bool v) {
  multiLine_ = v;
  select(anchor_, caret());
}

long TextEdit::besideBreak(long pos, bool forward) const {
  if (multiLine_ && pos > 0 && pos < static_cast<long>(text_.size()) && text_[pos - 1] == '\r' && text_[pos] == '\n')
    return forward ? pos + 1 : pos - 1;
  return pos;
}

long TextEdit::lineStartOf(long pos) const {
  if (pos < 2) return 0;
  const std::size_t br = text_.rfind("\r\n", static_cast<std::size_t>(pos - 2));
  return br == std::string::npos ? 0 : static_cast<long>(br) + 2;
}

long TextEdit::lineEndOf(long pos) const {
  const std::size_t br = text_.find("\r\n", static_cast<std::size_t>(pos));
  return br == std::string::npos ? static_cast<long>(text_.size()) : static_cast<long>(br);
}

void TextEdit::setSelStart(long v) {
  if (v < 0) ThrowModelError(kErrInvalidPropertyValue);
  selStart_ = besideBreak(std::min<long>(v, static_cast<long>(text_.size())), false);
  selLength_ = 0;
  anchor_ = selStart_;
}

void TextEdit::setSelLength(long v) {
  if (v < 0) ThrowModelError(kErrInvalidPropertyValue);
  const long end = selStart_ + std::min<long>(v, static_cast<long>(text_.size()) - selStart_);
  selLength_ = besideBreak(end, end > selStart_) - selStart_;
  anchor_ = selStart_;
}

void TextEdit::select(long anchor, long caret) {
  const long len = static_cast<long>(text_.size());
  anchor = std::clamp<long>(anchor, 0, len);
  caret = std::clamp<long>(caret, 0, len);
  // The selection takes a line break whole or not at all.
  if (anchor == caret) {
    anchor = caret = besideBreak(caret, false);
  } else if (anchor < caret) {
    anchor = besideBreak(anchor, false);
    caret = besideBreak(caret, true);
  } else {
    anchor = besideBreak(anchor, true);
    caret = besideBreak(caret, false);
  }
  anchor_ = anchor;
  selStart_ = std::min(anchor, caret);
  selLength_ = std::max(anchor, caret) - selStart_;
}

bool TextEdit::replaceSelection(const std::string& s, long maxLength) {
  std::string insert = s;
  if (maxLength > 0) {
    const long room = maxLength - (static_cast<long>(text_.size()) - selLength_);
    if (room <= 0) return false;
    if (static_cast<long>(insert.size()) > room) insert.resize(static_cast<std::size_t>(room));
  }
  if (insert.empty() && selLength_ == 0) return false;
  const std::size_t at = static_cast<std::size_t>(selStart_), removed = static_cast<std::size_t>(selLength_);
  const std::size_t size = text_.size() - removed + insert.size();
  if (size > text_.capacity()) {
    // A long text grows by a little room, not to twice its size as a
    // string grows: a key typed into a store of 64 MB takes no 128 MB.
    std::string grown;
    grown.reserve(size + std::min<std::size_t>(size / 64, std::size_t{1} << 20) + 64);
    grown.append(text_, 0, at).append(insert).append(text_, at + removed);
    text_.swap(grown);
  } else {
    text_.replace(at, removed, insert);
  }
  ++revision_;
  lastEdit_ = Edit{revision_, at, removed, insert.size()};
  // An edit may join a CR and an LF into a line break: the caret goes before it.
  selStart_ = besideBreak(selStart_ + static_cast<long>(insert.size()), false);
  selLength_ = 0;
  anchor_ = selStart_;
  return true;
}

bool TextEdit::backspace() {
  if (selLength_ > 0) return replaceSelection("");
  if (selStart_ == 0) return false;
  // A CR LF pair goes as one.
  long n = 1;
  if (selStart_ >= 2 && text_[selStart_ - 1] == '\n' && text_[selStart_ - 2] == '\r') n = 2;
  selStart_ -= n;
  selLength_ = n;
  return replaceSelection("");
}

bool TextEdit::deleteForward() {
  if (selLength_ > 0) return replaceSelection("");
  if (selStart_ >= static_cast<long>(text_.size())) return false;
  long n = 1;
  if (text_[selStart_] == '\r' && selStart_ + 1 < static_cast<long>(text_.size()) && text_[selStart_ + 1] == '\n') n = 2;
  selLength_ = n;
  return replaceSelection("");
}

namespace {

// The characters a word move skips behind a word, and those that make
// words of their own, as the screen's text layout takes them. A CR or an LF
// alone shows as a box, a character of a word; a single-line field shows
// the other control characters as blanks.
bool Blank(char c, bool multiLine) {
  const auto u = static_cast<unsigned char>(c);
  if (c == ' ' || c == '\t' || u == 0xA0) return true;
  if (multiLine) return c == '\v' || c == '\f';
  return u < 0x20 && c != '\r' && c != '\n';
}

bool Separator(char c) {
  switch (c) {
    case '.': case ',': case '?': case '!': case '@': case '#': case '$': case ':': case ';': case '-':
    case '<': case '>': case '[': case ']': case '(': case ')': case '{': case '}': case '=': case '/':
    case '+': case '%': case '&': case '^': case '*': case '\'': case '"': case '`': case '~': case '|':
    case '\\':
      return true;
    default:
      return false;
  }
}

}  // namespace

bool TextEdit::breakAt(long pos) const {
  return multiLine_ && pos >= 0 && pos + 1 < static_cast<long>(text_.size()) && text_[pos] == '\r' &&
         text_[pos + 1] == '\n';
}

long TextEdit::nextWordStart(long pos) const {
  const long len = static_cast<long>(text_.size());
  if (pos >= len) return len;
  // A line break is a stop of its own.
  if (breakAt(pos)) return pos + 2;
  const long end = multiLine_ ? lineEndOf(pos) : len;
  if (Separator(text_[pos])) {
    while (pos < end && Separator(text_[pos])) ++pos;
  } else {
    while (pos < end && !Blank(text_[pos], multiLine_) && !Separator(text_[pos])) ++pos;
  }
  while (pos < end && Blank(text_[pos], multiLine_)) ++pos;
  return pos;
}

long TextEdit::previousWordStart(long pos) const {
  if (pos <= 0) return 0;
  if (breakAt(pos - 2)) return pos - 2;
  const long start = multiLine_ ? lineStartOf(pos) : 0;
  while (pos > start && Blank(text_[pos - 1], multiLine_)) --pos;
  if (pos > start && Separator(text_[pos - 1])) {
    while (pos > start && Separator(text_[pos - 1])) --pos;
  } else {
    while (pos > start && !Blank(text_[pos - 1], multiLine_) && !Separator(text_[pos - 1])) --pos;
  }
  return pos;
}

void TextEdit::moveCaret(int keyCode, bool extend, bool ctrl, std::optional<Row> row) {
  const long len = static_cast<long>(text_.size());
  long caret = this->caret();
  if (!extend && !ctrl && selLength_ > 0 && (keyCode == vbKeyLeft || keyCode == vbKeyRight)) {
    caret = keyCode == vbKeyLeft ? selStart_ : selStart_ + selLength_;
  } else if (keyCode == vbKeyLeft || keyCode == vbKeyRight) {
    if (keyCode == vbKeyLeft)
      caret = ctrl ? previousWordStart(caret) : besideBreak(std::max<long>(0, caret - 1), false);
    else
      caret = ctrl ? nextWordStart(caret) : besideBreak(std::min(len, caret + 1), true);
  } else if (keyCode == vbKeyHome || keyCode == vbKeyEnd) {
    const bool line = multiLine_ && !ctrl;
    const long lineStart = line ? lineStartOf(caret) : 0, lineEnd = line ? lineEndOf(caret) : len;
    // The row the view reports, kept within the caret's line; else the line.
    Row r{lineStart, lineEnd};
    if (line && row) {
      r.start = std::clamp(row->start, lineStart, lineEnd);
      r.end = std::clamp(row->end, r.start, lineEnd);
    }
    caret = keyCode == vbKeyHome ? r.start : r.end;
    // A row that breaks at a blank ends before it, so the caret stays on the row.
    if (keyCode == vbKeyEnd && r.end < lineEnd && r.end > r.start && Blank(text_[r.end - 1], true)) --caret;
  } else {
    return;
  }
  if (!extend) anchor_ = caret;
  selStart_ = std::min(anchor_, caret);
  selLength_ = std::max(anchor_, caret) - selStart_;
}

}  // namespace kv
