#include "matrix/cell_editor_keys.h"

#include "matrix/matrix_ui_constants.h"

namespace kv {

void GridKeyOpensEditor(Integer& keyAscii, TextBox& editor, const std::function<void()>& open) {
  using matrix_ui::kBackspace;
  using matrix_ui::kReturn;
  const Integer key = keyAscii;
  if (key >= 0 && key < 32 && key != kReturn && key != kBackspace) return;
  keyAscii = 0;
  open();
  if (key == kReturn || !editor.Visible() || !editor.hasFocus()) return;
  if (key != kBackspace && editor.Text().find(',') != std::string::npos) editor.setText("");
  // The key goes after the cell's text, whatever the editor held selected
  // when it went: nothing typed is lost by a key.
  editor.setSelStart(static_cast<long>(editor.Text().size()));
  if (key == kBackspace) editor.userKeyDown(kBackspace);
  editor.userKeyPress(key);
}

}  // namespace kv
