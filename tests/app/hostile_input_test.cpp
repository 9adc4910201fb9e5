// No run-time error escapes the handlers of the finance windows and the
// pocket calculator, whatever their fields hold: each handler ends with a
// message of its own instead.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "shell_fixture.h"
#include "platform/model/command_button.h"
#include "platform/model/text_box.h"

namespace kv::test {
namespace {

// Runs one user action; a VbError reaching the test would have reached the
// last-resort handler. The headless services' own complaints (a box or
// dialog nobody scripted) are not the program's errors.
template <class F>
void Act(const std::string& where, F&& action) {
  try {
    action();
  } catch (const VbError& e) {
    ADD_FAILURE() << where << ": run-time error " << e.number() << " escaped: " << e.what();
  } catch (const std::logic_error&) {
  }
}

TEST(HostileInput, NoRunTimeErrorEscapesAHandler) {
  const char* const windows[] = {"Form2",  "FormZZ2", "Formzz3", "Formzz4", "Form2a",   "Form2b",
                                 "Form2C", "Form26",  "Form27",  "Form2D",  "FormfmTab", "form1"};
  const std::string texts[] = {std::string(309, '9'), "1E300", "-" + std::string(400, '9')};
  for (const std::string& text : texts) {
    for (const char* name : windows) {
      Shell shell;
      shell.start();
      Form& w = shell.window(name);
      w.Show();
      const std::string where = std::string(name) + " with " + text.substr(0, 6) + "...";
      for (const auto& c : w.controls())
        if (auto* field = dynamic_cast<TextBox*>(c.get())) Act(where, [&] { field->setText(text); });
      for (const auto& c : w.controls()) {
        auto* field = dynamic_cast<TextBox*>(c.get());
        if (field && field->Visible() && field->Enabled())
          Act(where + " Return in " + field->Name(), [&] { field->userKey(vbKeyReturn, 0, vbKeyReturn); });
      }
      for (const auto& c : w.controls()) {
        auto* button = dynamic_cast<CommandButton*>(c.get());
        if (button && button->Visible() && button->Enabled())
          Act(where + " click on " + button->Name(), [&] { button->userClick(); });
      }
    }
  }
}

}  // namespace
}  // namespace kv::test
