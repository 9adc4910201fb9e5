/*
 * Translates Qt keyboard and mouse input into Visual Basic key codes, masks and typed characters,
 * and converts text and caret positions between the model and a Qt field. A key passes through a
 * chain of lookups, letters first and punctuation last, where 0 means no code was found. Model
 * text is code page 1252 with CR LF as a line break, while a multi-line field holds one LF for the
 * pair. The text and index conversions must agree on that pairing, or carets drift from the text.
 * The functions keep no state between calls.
 */
#include "platform/qt/presenter_input.h"

#include <algorithm>
#include <cmath>

#include "platform/model/control.h"

namespace kv {

namespace {

// A line break the model keeps but a field shows as a character of its own.
constexpr char16_t kBreakBox = u'\u25A1';

// Key codes of the punctuation keys of a US keyboard, shifted or not.
Integer PunctuationCode(int key) {
  switch (key) {
    case Qt::Key_Space: return vbKeySpace;
    // Qt names the symbol typed, not the key pressed, so Shift+1 arrives as Key_Exclam and still
    // has to give '1', the code of the key itself.
    case Qt::Key_ParenRight: return '0';
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_Asterisk: return '8';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_Semicolon: case Qt::Key_Colon: return 186;
    case Qt::Key_Equal: case Qt::Key_Plus: return 187;
    case Qt::Key_Comma: case Qt::Key_Less: return 188;
    case Qt::Key_Minus: case Qt::Key_Underscore: return 189;
    case Qt::Key_Period: case Qt::Key_Greater: return 190;
    case Qt::Key_Slash: case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash: case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: return 222;
    default: return 0;
  }
}

// Gives 96 to 105 for the digits, so keypad 5 is 101. A result of 0 sends KeyCode on to its
// general table, which is how keypad Enter and the arrows get their usual codes.
Integer KeypadCode(int key) {
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<Integer>(96 + (key - Qt::Key_0));
  switch (key) {
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Period: case Qt::Key_Comma: return 110;
    case Qt::Key_Slash: return 111;
    default: return 0;
  }
}

Integer KeyCode(int key, bool keypad) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<Integer>('A' + (key - Qt::Key_A));
  // Must come before the plain digit test: Qt uses the same Key_5 for both places, and only the
  // keypad flag separates 101 from 53.
  if (keypad)
    if (Integer c = KeypadCode(key)) return c;
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<Integer>('0' + (key - Qt::Key_0));
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<Integer>(vbKeyF1 + (key - Qt::Key_F1));
  switch (key) {
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Tab: case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Return: case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Alt: case Qt::Key_AltGr: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return vbKeyDelete;
    case Qt::Key_Help: return 47;
    case Qt::Key_Meta: return 91;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    default: return PunctuationCode(key);
  }
}

}  // namespace

// Meta and the keypad flag have no bit in the result and are dropped.
Integer VbShiftOf(Qt::KeyboardModifiers modifiers) {
  Integer s = 0;
  if (modifiers & Qt::ShiftModifier) s |= vbShiftMask;
  if (modifiers & Qt::ControlModifier) s |= vbCtrlMask;
  if (modifiers & Qt::AltModifier) s |= vbAltMask;
  return s;
}

Integer VbButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return vbLeftButton;
    case Qt::RightButton: return vbRightButton;
    case Qt::MiddleButton: return vbMiddleButton;
    default: return 0;
  }
}

// Combines all held buttons into one mask, unlike VbButtonOf, which maps the single button of an
// event. Other buttons add nothing.
Integer VbButtonsOf(Qt::MouseButtons buttons) {
  Integer b = 0;
  if (buttons & Qt::LeftButton) b |= vbLeftButton;
  if (buttons & Qt::RightButton) b |= vbRightButton;
  if (buttons & Qt::MiddleButton) b |= vbMiddleButton;
  return b;
}

bool IsModifierKey(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_AltGr: case Qt::Key_Meta:
    case Qt::Key_CapsLock: case Qt::Key_NumLock: case Qt::Key_ScrollLock:
      return true;
    default:
      return false;
  }
}

// The shift state and key code are filled in for every key, but the character only where the key
// types one. The early returns leave keyAscii as VbKey initialised it.
VbKey VbKeyOf(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
  VbKey k;
  k.shift = VbShiftOf(modifiers);
  k.keyCode = KeyCode(qtKey, (modifiers & Qt::KeypadModifier) != 0);
  const bool ctrl = (modifiers & Qt::ControlModifier) != 0;
  const bool alt = (modifiers & Qt::AltModifier) != 0;
  // With Alt a key chooses a menu or an access key; it types nothing.
  if (alt) return k;
  // These keys are settled before the text is looked at, because the control character filter
  // below would discard them.
  switch (qtKey) {
    case Qt::Key_Return: case Qt::Key_Enter: k.keyAscii = ctrl ? 10 : vbKeyReturn; return k;
    case Qt::Key_Backspace: k.keyAscii = ctrl ? 127 : vbKeyBack; return k;
    case Qt::Key_Tab: case Qt::Key_Backtab: k.keyAscii = ctrl ? 0 : vbKeyTab; return k;
    case Qt::Key_Escape: k.keyAscii = vbKeyEscape; return k;
    default: break;
  }
  if (ctrl) {
    // Ctrl with a letter types its place in the alphabet: Ctrl+C gives 3 and Ctrl+Z gives 26.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) k.keyAscii = static_cast<Integer>(qtKey - Qt::Key_A + 1);
    return k;
  }
  // Empty text, or a character needing two UTF-16 units, types nothing.
  if (text.size() != 1) return k;
  const QChar c = text.front();
  if (c.unicode() < 0x20 || c.unicode() == 0x7F) return k;
  const std::string b = Utf8ToCp1252(QString(c).toStdString());
  // A character the code page lacks types nothing rather than a "?".
  if (b.size() != 1 || (b[0] == '?' && c != u'?')) return k;
  // Going through unsigned char keeps the upper half positive: the euro sign is byte 0x80 and must
  // give 128, not -128 where char is signed.
  k.keyAscii = static_cast<Integer>(static_cast<unsigned char>(b[0]));
  return k;
}

// A single-line field shows CR and LF as a box each, so "a\r\nb" keeps its four positions. A
// multi-line field turns the pair into one LF, giving three, and boxes only a lone CR or LF.
QString ShownText(const std::string& text, bool multiLine) {
  QString shown = QString::fromStdString(Cp1252ToUtf8(text));
  if (!multiLine) {
    for (QChar& c : shown)
      if (c == u'\r' || c == u'\n') c = QChar(kBreakBox);
    return shown;
  }
  QString out;
  out.reserve(shown.size());
  for (qsizetype i = 0; i < shown.size(); ++i) {
    const QChar c = shown[i];
    if (c == u'\r' && i + 1 < shown.size() && shown[i + 1] == u'\n') {
      out += u'\n';
      ++i;
    } else if (c == u'\r' || c == u'\n') {
      out += QChar(kBreakBox);
    } else {
      out += c;
    }
  }
  return out;
}

// Counts a CR LF pair as one shown position: in "ab\r\ncd", model index 4, just before the c,
// becomes 3. Indexes outside the text are clamped first.
int ShownIndex(const std::string& text, long modelIndex, bool multiLine) {
  modelIndex = std::clamp<long>(modelIndex, 0, static_cast<long>(text.size()));
  if (!multiLine) return static_cast<int>(modelIndex);
  int shown = 0;
  for (long i = 0; i < modelIndex; ++i, ++shown) {
    if (text[i] == '\r' && i + 1 < static_cast<long>(text.size()) && text[i + 1] == '\n') {
      // A position between CR and LF is the position before the pair.
      if (i + 1 == modelIndex) return shown;
      ++i;
    }
  }
  return shown;
}

// Reverses ShownIndex by stepping over a pair in one move, so shown index 3 in "ab\r\ncd" gives 4
// and the result never falls inside a pair. A negative index gives 0, one past the end gives the
// text size.
long ModelIndex(const std::string& text, int shownIndex, bool multiLine) {
  const long size = static_cast<long>(text.size());
  if (!multiLine) return std::clamp<long>(shownIndex, 0, size);
  long i = 0;
  for (int shown = 0; shown < shownIndex && i < size; ++shown) {
    if (text[i] == '\r' && i + 1 < size && text[i + 1] == '\n') ++i;
    ++i;
  }
  return i;
}

std::string ModelText(const QString& text, bool multiLine) {
  QString t = text;
  // Pairs are collapsed before lone CRs are changed; the other way round, one CR LF would become
  // two breaks. With no CR left, the later expansion to CR LF cannot double one.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(u'\r', u'\n');
  if (multiLine) {
    t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  } else {
    // A single-line field keeps only what precedes the first break, so "ab\r\ncd" becomes "ab".
    const qsizetype br = t.indexOf(u'\n');
    if (br >= 0) t.truncate(br);
  }
  return Utf8ToCp1252(t.toStdString());
}

}  // namespace kv
