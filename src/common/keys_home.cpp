#include "common/keys_home.h"

#include <functional>
#include <utility>

#include "platform/model/command_button.h"
#include "platform/model/form.h"
#include "platform/model/window_system.h"

namespace kv {

void KeysHomeAfterClick(std::initializer_list<CommandButton*> buttons) {
  for (CommandButton* button : buttons) {
    button->Click = [button, click = std::move(button->Click)] {
      if (click) click();
      Form& window = button->owner();
      // A handler that sent the keys elsewhere (a refused line selected for
      // the user, another window) has the last word.
      if (!window.windows().ended() && window.Visible() && window.ActiveControl() == button) window.FocusHome();
    };
  }
}

}  // namespace kv
