// Where Qt's own text box takes the caret for the word and row keys of a
// multi-line box: the text laid out in a plain text edit as wide as a
// view's viewport and in its font. What a user of a text box expects.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QFont>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "platform/qt/presenter_input.h"
#include "support/shown_lines.h"

namespace kv::test {

class QtCaret {
 public:
  QtCaret(const QFont& font, int width) {
    edit_.setAttribute(Qt::WA_DontShowOnScreen);
    edit_.setFrameShape(QFrame::NoFrame);
    edit_.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit_.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit_.setFont(font);
    edit_.resize(width, 400);
    edit_.show();
  }

  // The selection (anchor, caret) in model positions after Ctrl+Left or
  // Ctrl+Right, Home or End, with or without Shift, from the caret at
  // `caret`; none for any other key.
  std::optional<std::pair<long, long>> move(const std::string& text, long anchor, long caret, int key,
                                            Qt::KeyboardModifiers modifiers) {
    const bool ctrl = (modifiers & Qt::ControlModifier) != 0, shift = (modifiers & Qt::ShiftModifier) != 0;
    QTextCursor::MoveOperation op;
    if (ctrl && key == Qt::Key_Left)
      op = QTextCursor::PreviousWord;
    else if (ctrl && key == Qt::Key_Right)
      op = QTextCursor::NextWord;
    else if (!ctrl && key == Qt::Key_Home)
      op = QTextCursor::StartOfLine;
    else if (!ctrl && key == Qt::Key_End)
      op = QTextCursor::EndOfLine;
    else
      return std::nullopt;
    // The caret's line and the lines beside it: no such key goes further.
    const std::vector<long> starts = LineStarts(text);
    const long count = static_cast<long>(starts.size());
    const long line = static_cast<long>(std::upper_bound(starts.begin(), starts.end(), caret) - starts.begin()) - 1;
    const long from = starts[static_cast<std::size_t>(std::max(0L, line - 1))];
    const long to = line + 2 < count ? starts[static_cast<std::size_t>(line + 2)] - 2 : static_cast<long>(text.size());
    const std::string piece = text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    edit_.setPlainText(ShownText(piece, true));
    QTextCursor c(edit_.document());
    c.setPosition(ShownIndex(piece, caret - from, true));
    c.movePosition(op);
    const long moved = from + ModelIndex(piece, c.position(), true);
    return std::make_pair(shift ? anchor : moved, moved);
  }

 private:
  QPlainTextEdit edit_;
};

}  // namespace kv::test
