/*
 * Reads access keys out of captions and turns presses into Click. Presses by the user, through the
 * mouse, the keyboard or userClick, end in handKeysHome, which may move the focus once the handler
 * has run; setValue fires Click alone.
 */
#include "platform/model/command_button.h"

#include "platform/model/form.h"
#include "platform/model/window_system.h"

namespace kv {

char AccessKey(const std::string& caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    // Skips both characters of the pair, so in "A&&&B" the third "&" still marks B.
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    const char c = caption[i + 1];
    // Only a to z are raised; other characters come back unchanged.
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return 0;
}

std::string CaptionWithoutAccessKey(const std::string& caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') {
        out += '&';
        ++i;
      }
      // A single "&" is dropped even at the end of the caption.
      continue;
    }
    out += caption[i];
  }
  return out;
}

CommandButton::CommandButton(Form& owner, std::string name, int index)
    : CaptionedControl(owner, std::move(name), index) {}

void CommandButton::setStyle(Integer v) { setInRange(style_, v, 0, 1); }

void CommandButton::setOnlyOne(bool CommandButton::*flag, bool v) {
  // Only switching on clears the other buttons; switching off may leave the window with none.
  if (v)
    for (const auto& c : owner().controls())
      if (auto* b = dynamic_cast<CommandButton*>(c.get()); b && b != this) b->*flag = false;
  this->*flag = v;
  changed();
}

void CommandButton::setDefault(bool v) { setOnlyOne(&CommandButton::default_, v); }
void CommandButton::setCancel(bool v) { setOnlyOne(&CommandButton::cancel_, v); }

void CommandButton::setValue(bool v) {
  if (v) fire(Click);
}

void CommandButton::userClick() {
  Control::userClick();
  handKeysHome();
}

void CommandButton::userMouseClick() {
  Control::userMouseClick();
  handKeysHome();
}

void CommandButton::press() {
  fire(Click);
  handKeysHome();
}

void CommandButton::handKeysHome() {
  // A handler that sent the keys elsewhere (a field it cleared, a refused
  // line selected, another window) has the last word. The window object
  // outlives a click that unloads it (WindowSystem keeps it until idle).
  Form& window = owner();
  if (!window.buttonsHandKeysHome() || window.windows().ended()) return;
  if (window.IsLoaded() && window.Visible() && window.ActiveControl() == this) window.FocusHome();
}

void CommandButton::keyDownDefault(Integer keyCode, Integer shift) {
  (void)shift;
  // Return acts here and the space bar in keyPressDefault, so neither key clicks twice.
  if (keyCode == vbKeyReturn) press();
}

void CommandButton::keyPressDefault(Integer keyAscii) {
  if (keyAscii == vbKeySpace) press();
}

}  // namespace kv
