/*
 * Keeps one format per character, so that formats_[i] belongs to character i of the text.
 * textReplaced holds the two in step by making the same cut and insertion in formats_ that the
 * edit made in the text. A format set with nothing selected waits in pending_ for the next
 * insertion; replacing the whole text or changing the font drops it.
 */
#include "platform/model/rich_text_box.h"

#include <algorithm>

namespace kv {

RichTextBox::RichTextBox(Form& owner, std::string name, int index) : TextBox(owner, std::move(name), index) {
  // It shows each CR LF as a line break, with or without MultiLine.
  breaksAlways_ = true;
  edit_.setMultiLine(true);
}

CharFormat RichTextBox::baseFormat() const {
  CharFormat f;
  f.color = ResolveColor(ForeColor());
  f.size = Font().size;
  f.bold = Font().bold;
  f.fontName = Font().name;
  return f;
}

CharFormat RichTextBox::insertionFormat() const {
  if (pendingSet_ && SelLength() == 0) return pending_;
  const long start = SelStart();
  // With a selection, its first character speaks for all of it.
  if (SelLength() > 0 && start < static_cast<long>(formats_.size())) return formats_[start];
  // A typed character takes the format of the one before it.
  if (start > 0 && start <= static_cast<long>(formats_.size())) return formats_[start - 1];
  if (!formats_.empty()) return formats_.front();
  return baseFormat();
}

template <class F>
void RichTextBox::applyFormat(F apply) {
  if (SelLength() == 0) {
    // Starts from the format in force, so that setting bold and then a colour keeps both.
    if (!pendingSet_) pending_ = insertionFormat();
    apply(pending_);
    pendingSet_ = true;
  } else {
    const long end = std::min<long>(SelStart() + SelLength(), static_cast<long>(formats_.size()));
    for (long i = SelStart(); i < end; ++i) apply(formats_[i]);
  }
  changed();
}

void RichTextBox::setSelColor(Color c) {
  applyFormat([&](CharFormat& f) { f.color = ResolveColor(c); });
}

void RichTextBox::setSelFontSize(Single size) {
  // 0 lies outside 1 to 1, so this call refuses any size that is not positive.
  if (size <= 0) CheckPropertyRange(0, 1, 1);
  applyFormat([&](CharFormat& f) { f.size = size; });
}

void RichTextBox::setSelBold(bool bold) {
  applyFormat([&](CharFormat& f) { f.bold = bold; });
}

void RichTextBox::setSelFontName(const std::string& name) {
  applyFormat([&](CharFormat& f) { f.fontName = name; });
}

void RichTextBox::caretToEnd() {
  setSelStart(static_cast<long>(Text().size()));
}

void RichTextBox::textReplaced(long start, long removed, long inserted, bool whole) {
  // Setting the whole text starts again from the control's own format.
  if (whole) {
    formats_.assign(Text().size(), baseFormat());
    pendingSet_ = false;
    return;
  }
  // Chosen before the erase, while the indexes still mean the old text.
  CharFormat f = pendingSet_ ? pending_
                 : start > 0 && start <= static_cast<long>(formats_.size()) ? formats_[start - 1]
                 : start < static_cast<long>(formats_.size()) ? formats_[start]
                                                              : baseFormat();
  pendingSet_ = false;
  start = std::min<long>(start, static_cast<long>(formats_.size()));
  // Clamped after start, so that the erase cannot run past the end. With four formats, start 1,
  // removed 2 and inserted 3, entries 1 and 2 go and three copies of f come in, which makes five.
  removed = std::min<long>(removed, static_cast<long>(formats_.size()) - start);
  formats_.erase(formats_.begin() + start, formats_.begin() + start + removed);
  formats_.insert(formats_.begin() + start, static_cast<std::size_t>(inserted), f);
}

void RichTextBox::fontChanged() {
  formats_.assign(Text().size(), baseFormat());
  pendingSet_ = false;
}

}  // namespace kv
