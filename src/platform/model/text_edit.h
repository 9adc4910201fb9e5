// Editing state of a single text field: the text and its selection, and the
// edits that keys and code make. Shared by text boxes and combo boxes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime/vb.h"

namespace kv {

class TextEdit {
 public:
  const std::string& text() const { return text_; }
  // Counts the changes of the text: a view that shows a long text sees by it
  // whether it still shows this one, without a copy to compare.
  std::uint64_t revision() const { return revision_; }
  // Counts the times the text was set as a whole (a new text, not an edit).
  std::uint64_t wholeRevision() const { return wholeRevision_; }
  // The last edit: at `at`, `removed` characters gave way to `inserted`;
  // `revision` is the revision it made.
  struct Edit {
    std::uint64_t revision = 0;
    std::size_t at = 0, removed = 0, inserted = 0;
  };
  const Edit& lastEdit() const { return lastEdit_; }
  // Replaces the whole text; the caret goes to the start. The text it holds
  // already leaves text, caret and selection as they are. Returns true when
  // the text changed. `former`, where given, takes the text replaced: a
  // caller that makes a text as large next reuses its room.
  bool setText(std::string t, std::string* former = nullptr);
  // A multi-line field shows CR LF as one line break: the caret steps over
  // it as over one character and never stands between the two, a word move
  // stops at it, and Home and End go to the ends of the caret's row. A
  // single-line field shows each of the two as a character.
  void setMultiLine(bool v);
  bool multiLine() const { return multiLine_; }
  long selStart() const { return selStart_; }
  long selLength() const { return selLength_; }
  // The fixed end of the selection, and its moving end, where the caret shows.
  long anchor() const { return anchor_; }
  long caret() const { return selStart_ == anchor_ ? selStart_ + selLength_ : selStart_; }
  std::string selText() const { return text_.substr(selStart_, selLength_); }
  // Error 380 for a negative value; larger values are clamped to the text.
  // A start between CR and LF goes before them; a selection that would end
  // between them takes the LF too.
  void setSelStart(long v);
  void setSelLength(long v);
  // Selects from the anchor to the caret (both clamped to the text, and put
  // beside a line break as above).
  void select(long anchor, long caret);
  // Replaces the selection; the caret goes behind the inserted text.
  // maxLength 0 means unlimited. Returns true when the text changed.
  bool replaceSelection(const std::string& s, long maxLength = 0);
  // Backspace: the selection, else the character before the caret.
  bool backspace();
  // Delete: the selection, else the character after the caret.
  bool deleteForward();
  // Where a row of a multi-line field begins and ends as the screen lays
  // it out: a line that wraps shows on several rows. `end` is behind the
  // row's last character, a blank it breaks at included.
  struct Row {
    long start = 0, end = 0;
  };
  // Caret keys (left, right, home, end); shift extends the selection. With
  // ctrl, Left and Right go by words and Home and End to the ends of the
  // text. Home and End without it go to the ends of the caret's `row`,
  // else of its line.
  void moveCaret(int keyCode, bool extend, bool ctrl = false, std::optional<Row> row = std::nullopt);

 private:
  // A position between CR and LF of a multi-line text moved before them
  // (forward: behind them).
  long besideBreak(long pos, bool forward) const;
  long lineStartOf(long pos) const;
  long lineEndOf(long pos) const;
  // The start of the next word, or the next line's start from a line's end
  // (Ctrl+Right); the start of this or the previous word (Ctrl+Left).
  long nextWordStart(long pos) const;
  long previousWordStart(long pos) const;
  bool breakAt(long pos) const;
  std::string text_;
  std::uint64_t revision_ = 0, wholeRevision_ = 0;
  Edit lastEdit_;
  long selStart_ = 0, selLength_ = 0;
  long anchor_ = 0;
  bool multiLine_ = false;
};

}  // namespace kv
