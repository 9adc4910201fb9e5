// Buttons that take lines out of a store or write it anew (Delete line,
// Delete all, an edit window's Save): once a click has run, whatever came
// of it (done, its question answered No, its write refused), the keys go
// back to the window's home field (Form::FocusHome). A blank the user types
// as text then never presses the button again, nor answers its question.
#pragma once

#include <initializer_list>

namespace kv {

class CommandButton;

// Wraps each button's Click as it stands: set the handlers first.
void KeysHomeAfterClick(std::initializer_list<CommandButton*> buttons);

}  // namespace kv
