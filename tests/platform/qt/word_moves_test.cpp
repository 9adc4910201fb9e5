// Ctrl+Left and Ctrl+Right in the model's text fields stop where Qt's own
// text widgets stop, for every character of the code page: a multi-line
// box where a text document's cursor stops, a single-line box where a line
// edit's does.
#include <algorithm>
#include <sstream>
#include <string>

#include <QLineEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include "platform/model/control.h"
#include "platform/model/text_edit.h"
#include "platform/qt/presenter_input.h"

namespace kv {
namespace {

// Every character after a word, between blanks, doubled and before a word,
// a line each; then empty lines, a CR and an LF alone, blanks at the ends.
std::string EveryCharacter() {
  std::string text;
  for (int b = 1; b < 256; ++b) {
    const char c = static_cast<char>(b);
    text += std::string("ab") + c + "cd " + c + " " + c + c + "e" + c + "\r\n";
  }
  return text + "\r\n\r\n x\ry \n z  \r\n  +-x..y";
}

// The model's caret after the key, from every position the caret can take.
template <class Reference>
std::string Mismatches(const std::string& text, bool multiLine, Reference reference) {
  std::ostringstream out;
  int count = 0;
  for (long pos = 0; pos <= static_cast<long>(text.size()); ++pos) {
    if (multiLine && pos > 0 && text[pos - 1] == '\r' && pos < static_cast<long>(text.size()) && text[pos] == '\n')
      continue;
    for (const bool right : {false, true}) {
      TextEdit e;
      e.setMultiLine(multiLine);
      e.setText(text);
      e.setSelStart(pos);
      e.moveCaret(right ? vbKeyRight : vbKeyLeft, false, true);
      const long expected = reference(pos, right);
      if (e.caret() != expected && ++count <= 20)
        out << (right ? "Ctrl+Right" : "Ctrl+Left") << " from " << pos << " (line "
            << std::count(text.begin(), text.begin() + pos, '\n') << "): " << e.caret() << ", Qt " << expected << "\n";
    }
  }
  if (count > 20) out << "... " << count << " in all\n";
  return out.str();
}

TEST(WordMoves, AMultiLineBoxStopsWhereATextDocumentsCursorStops) {
  const std::string text = EveryCharacter();
  QTextDocument doc;
  doc.setPlainText(ShownText(text, true));
  EXPECT_EQ(Mismatches(text, true,
                       [&](long pos, bool right) {
                         QTextCursor c(&doc);
                         c.setPosition(ShownIndex(text, pos, true));
                         c.movePosition(right ? QTextCursor::NextWord : QTextCursor::PreviousWord);
                         return ModelIndex(text, c.position(), true);
                       }),
            "");
}

TEST(WordMoves, ASingleLineBoxStopsWhereALineEditStops) {
  const std::string text = EveryCharacter();
  QLineEdit edit;
  edit.setMaxLength(static_cast<int>(text.size()));
  edit.setText(ShownText(text, false));
  ASSERT_EQ(edit.text().size(), static_cast<qsizetype>(text.size()));
  EXPECT_EQ(Mismatches(text, false,
                       [&](long pos, bool right) {
                         edit.setCursorPosition(static_cast<int>(pos));
                         right ? edit.cursorWordForward(false) : edit.cursorWordBackward(false);
                         return static_cast<long>(edit.cursorPosition());
                       }),
            "");
}

}  // namespace
}  // namespace kv
