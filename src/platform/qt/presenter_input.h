// Translation between Qt's input and the window model's: key codes, shift
// states, mouse buttons, and the positions inside a text field whose line
// breaks the model keeps as CR LF while the widget shows one break.
#pragma once

#include <string>
#include <vector>

#include <QString>
#include <Qt>

#include "platform/model/window_image.h"  // NextTabStop, shared with the window image
#include "platform/runtime/vb.h"

namespace kv {

// A key stroke as the model's key events see it.
struct VbKey {
  Integer keyCode = 0;   // KeyDown/KeyUp code (0 when the key has none)
  Integer shift = 0;     // vbShiftMask | vbCtrlMask | vbAltMask
  Integer keyAscii = 0;  // KeyPress character, Windows-1252 (0: no KeyPress)
  bool operator==(const VbKey&) const = default;
};

Integer VbShiftOf(Qt::KeyboardModifiers modifiers);
// The button that changed (MouseDown/MouseUp) and the buttons held (MouseMove).
Integer VbButtonOf(Qt::MouseButton button);
Integer VbButtonsOf(Qt::MouseButtons buttons);

// The model's view of a Qt key press: key code as a US keyboard gives it,
// and the character typed (control characters for Return, Backspace, Tab,
// Escape and Ctrl+letter; none with Alt or for keys that type nothing).
VbKey VbKeyOf(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);
// Shift, Ctrl, Alt and the like: their press and release are reported apart.
bool IsModifierKey(int qtKey);

// What a text field shows for a model text. A one-line field keeps one
// character per byte, line breaks shown as a box; a multi-line field shows a
// CR LF pair as one line break and a lone CR or LF as a box.
QString ShownText(const std::string& text, bool multiLine);
// Positions between the model text and the shown text.
int ShownIndex(const std::string& text, long modelIndex, bool multiLine);
long ModelIndex(const std::string& text, int shownIndex, bool multiLine);
// Text from the clipboard or an input method as the model takes it: line
// breaks become CR LF in a multi-line field, a one-line field keeps the
// first line only.
std::string ModelText(const QString& text, bool multiLine);

}  // namespace kv
