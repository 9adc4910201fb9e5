// No run-time error escapes the handlers of the finance windows and the
// pocket calculator, whatever their fields hold: each handler ends with a
// message of its own instead, one for the field it refuses.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/model/command_button.h"
#include "platform/model/text_box.h"
#include "shell_fixture.h"

namespace kv::test {
namespace {

// Runs one user action; a run-time error reaching the test would have
// reached the last-resort handler. Anything else (a box nobody scripted)
// goes on to the test runner as the failure it is.
template <class F>
void Act(const std::string& where, F&& action) {
  // Only a VbError is turned into a recorded failure here. The action runs inside the try, so
  // whatever it had done before the error stays done, and the caller goes on with the state it
  // left.
  try {
    action();
  } catch (const VbError& e) {
    // ADD_FAILURE is not fatal: the failure is noted under its label and the loops go on, so one
    // run lists every handler that lets an error out instead of stopping at the first.
    ADD_FAILURE() << where << ": run-time error " << e.number() << " escaped: " << e.what();
  }
}

// Past a Double, a number too large for the finance formulas, past a Double below zero.
const std::array<std::string, 3> kHostile = {std::string(309, '9'), "1E300", "-" + std::string(400, '9')};

// The field typed alone into a freshly opened window and taken by Return in
// it (no button), by the button or by Return in the named field; the one
// message each hostile text gets, "@" standing for the text as typed; ""
// where that road takes the text without a word (the run refuses it then,
// or, in the factor table, it holds a number whose factors fail silently).
struct Refusal {
  const char* window;
  const char* field;
  // Never null: the test reads its first character to tell an empty name from a control's name.
  // Whether a name means a text box or a button is not stored here but found from the control's
  // type when the row runs.
  const char* button;
  // Entry t belongs to kHostile[t], so the order of the two arrays must stay the same. A fourth
  // hostile text needs this size raised and a fourth message in every row; an entry left out would
  // be a null pointer, from which no std::string may be built.
  std::array<const char*, 3> messages;
};

// Each row gives three runs, one for each hostile text, and each run has a program of its own, so
// the order of the rows does not matter. A field stands in several rows where its roads differ:
// Text1 of Form2 answers cmdRun with "Error at input of start capital", but Return in the field
// with "Input error!" and the text in brackets.
const Refusal kRefusals[] = {
    {"Form2", "Text1", "cmdRun",
     {"Error at input of start capital", "Error at input of start capital", "Error at input of start capital"}},
    {"Form2", "Text2", "cmdRun",
     {"Error at input of duration", "Error at input of duration", "Error at input of duration"}},
    {"Form2", "Text3", "cmdRun",
     {"Error at input of interest rate", "Error at input of interest rate", "Error at input of interest rate"}},
    {"Form2", "TextZ1", "cmdRun",
     {"Error at input of interest rate *** @ ***", "Error at input of interest rate *** @ ***",
      "Error at input of interest rate *** @ ***"}},
    {"Form2", "Text1", "", {"Input error!  *** (@) ***", "Input error!  *** (@) ***", "Input error!  *** (@) ***"}},
    {"Form2", "Text2", "", {"Input error!  *** (@) ***", "Input error!  *** (@) ***", "Input error!  *** (@) ***"}},
    {"Form2", "Text3", "", {"Input error!  *** (@) ***", "Input error!  *** (@) ***", "Input error!  *** (@) ***"}},
    {"FormZZ2", "Text1", "cmdRun",
     {"Error at input of start capital   ***   @   ***", "Error at input of start capital   ***   @   ***",
      "Error at input of start capital   ***   @   ***"}},
    {"FormZZ2", "Text2", "cmdRun",
     {"Error at input of final capital   ***   @   ***", "Error at input of final capital   ***   @   ***",
      "Error at input of final capital   ***   @   ***"}},
    {"FormZZ2", "Text3", "cmdRun",
     {"Error at input of interest rate   ***   @   ***", "Error at input of interest rate   ***   @   ***",
      "Error at input of interest rate   ***   @   ***"}},
    {"Formzz3", "Text1", "cmdRun",
     {"Error at input of start capital   ***   @   ***", "Error at input of start capital   ***   @   ***",
      "Error at input of start capital   ***   @   ***"}},
    {"Formzz3", "Text2", "cmdRun",
     {"Error at input of final capital   ***   @   ***", "Error at input of final capital   ***   @   ***",
      "Error at input of final capital   ***   @   ***"}},
    {"Formzz3", "Text3", "cmdRun",
     {"Error at input of duration   ***   @   ***", "Error at input of duration   ***   @   ***",
      "Error at input of duration   ***   @   ***"}},
    {"Formzz4", "Text1", "cmdRun",
     {"Error at input of final capital   ***   @   ***", "Error at input of final capital   ***   @   ***",
      "Error at input of final capital   ***   @   ***"}},
    {"Formzz4", "Text2", "cmdRun",
     {"Error at input of duration   ***   @   ***", "Error at input of duration   ***   @   ***",
      "Error at input of duration   ***   @   ***"}},
    {"Formzz4", "Text3", "cmdRun",
     {"Error at input of interest rate   ***   @   ***", "Error at input of interest rate   ***   @   ***",
      "Error at input of interest rate   ***   @   ***"}},
    {"Form2a", "Text1", "cmdRun",
     {"Error at input of monthly payment   ***   @   ***", "Error at input of monthly payment   ***   @   ***",
      "Error at input of monthly payment   ***   @   ***"}},
    {"Form2a", "Text2", "cmdRun",
     {"Error at input of duration   ***   @   ***", "Error at input of duration   ***   @   ***",
      "Error at input of duration   ***   @   ***"}},
    {"Form2a", "Text3", "cmdRun",
     {"Error at input of interest rate   ***   @   ***", "Error at input of interest rate   ***   @   ***",
      "Error at input of interest rate   ***   @   ***"}},
    {"Form2b", "Text1", "cmdRun",
     {"Error at input of yearly payment   ***   @   ***", "Error at input of yearly payment   ***   @   ***",
      "Error at input of yearly payment   ***   @   ***"}},
    {"Form2b", "Text2", "cmdRun",
     {"Error at input of duration   ***   @   ***", "Error at input of duration   ***   @   ***",
      "Error at input of duration   ***   @   ***"}},
    {"Form2b", "Text3", "cmdRun",
     {"Error at input of interest rate   ***   @   ***", "Error at input of interest rate   ***   @   ***",
      "Error at input of interest rate   ***   @   ***"}},
    {"Form2b", "Text2", "", {"Error!      ***errfrm2bx5", "", "Error!      ***errfrm2bx5"}},
    {"Form2C", "Text3", "cmdRun",
     {"Error at input of start capital   ***   @   ***", "Error at input of start capital   ***   @   ***",
      "Error at input of start capital   ***   @   ***"}},
    {"Form2C", "Text4", "cmdRun",
     {"Error at input of duration   ***   @   ***", "Error at input of duration   ***   @   ***",
      "Error at input of duration   ***   @   ***"}},
    {"Form2C", "Text5", "cmdRun",
     {"Error at input of interest rate   ***   @   ***", "Error at input of interest rate   ***   @   ***",
      "Error at input of interest rate   ***   @   ***"}},
    {"Form26", "Text2", "",
     {"Error at input of debt amount!   ***   @   ***", "Error at input of debt amount!   ***   @   ***",
      "Error at input of debt amount!   ***   @   ***"}},
    {"Form26", "Text3", "",
     {"Error at input of interest rate   ***   @   ***", "Error at input of interest rate   ***   @   ***",
      "Error at input of interest rate   ***   @   ***"}},
    {"Form26", "Text4", "",
     {"Error at input of redemption rate!   ***   @   ***", "Error at input of redemption rate!   ***   @   ***",
      "Error at input of redemption rate!   ***   @   ***"}},
    {"Form26", "Text5", "",
     {"Error at input of monthly repayment!   ***   @   ***", "Error at input of monthly repayment!   ***   @   ***",
      "Error at input of monthly repayment!   ***   @   ***"}},
    {"Form26", "Text2", "cmdRun",
     {"Error at input of debt amount!   ***   @   ***",
      "Input error! <      E      > <      (@)      >                               GZErr000",
      "Input error! <      -      > <      (@)      >                               GZErr000"}},
    {"Form26", "Text5", "cmdRun",
     {"Error at input of monthly repayment!   ***   @   ***",
      "Input error! <      E      > <      (@)      >                               GZErr000",
      "Input error! <      -      > <      (@)      >                               GZErr000"}},
    {"Form27", "Text3", "",
     {"Error at input of debt amount!   ***   @   ***", "Error at input of debt amount!   ***   @   ***",
      "Error at input of debt amount!   ***   @   ***"}},
    {"Form27", "Text4", "",
     {"Error at input of interest rate   ***   @   ***", "Error at input of interest rate   ***   @   ***",
      "Error at input of interest rate   ***   @   ***"}},
    {"Form27", "Text5", "",
     {"Error at input of redemption rate!   ***   @   ***", "Error at input of redemption rate!   ***   @   ***",
      "Error at input of redemption rate!   ***   @   ***"}},
    {"Form27", "Text6", "",
     {"Error at input of monthly repayment!   ***   @   ***", "Error at input of monthly repayment!   ***   @   ***",
      "Error at input of monthly repayment!   ***   @   ***"}},
    {"Form27", "Text3", "cmdRun",
     {"Error at input of debt amount!   ***   @   ***", "Error at input of debt amount!   ***   @   ***",
      "Error at input of debt amount!   ***   @   ***"}},
    {"Form27", "Text6", "cmdRun",
     {"Error at input of monthly repayment!   ***   @   ***", "Error at input of monthly repayment!   ***   @   ***",
      "Error at input of monthly repayment!   ***   @   ***"}},
    // The extra-payment buttons run the plain plan first and stop at its refusal.
    {"Form27", "Text3", "Command1",
     {"Error at input of debt amount!   ***   @   ***", "Error at input of debt amount!   ***   @   ***",
      "Error at input of debt amount!   ***   @   ***"}},
    {"Form27", "Text4", "Command2",
     {"Error at input of interest rate   ***   @   ***", "Error at input of interest rate   ***   @   ***",
      "Error at input of interest rate   ***   @   ***"}},
    {"Form27", "Text6", "Command1",
     {"Error at input of monthly repayment!   ***   @   ***", "Error at input of monthly repayment!   ***   @   ***",
      "Error at input of monthly repayment!   ***   @   ***"}},
    {"Form2D", "TextA1", "cmdRun", {"Error at input of present annuity value!   ***   @   ***", "Error at input of present annuity value!   ***   @   ***",
      "Error at input of present annuity value!   ***   @   ***"}},
    {"Form2D", "TextA3", "cmdRun", {"Error at input of interest rate   ***   @   ***", "Error at input of interest rate   ***   @   ***",
      "Error at input of interest rate   ***   @   ***"}},
    {"Form2D", "TextB1", "cmdRun2", {"Error at input of final annuity value!   ***   @   ***", "Error at input of final annuity value!   ***   @   ***",
      "Error at input of final annuity value!   ***   @   ***"}},
    {"Form2D", "TextB2", "cmdRun2", {"Error at input of yearly payment!   ***   @   ***", "Error at input of yearly payment!   ***   @   ***",
      "Error at input of yearly payment!   ***   @   ***"}},
    {"Form2D", "TextC1", "cmdRun3", {"Error at input of yearly payment!   ***   @   ***", "Error at input of yearly payment!   ***   @   ***",
      "Error at input of yearly payment!   ***   @   ***"}},
    {"Form2D", "TextC2", "cmdRun3", {"Error at input of duration   ***   @   ***", "Error at input of duration   ***   @   ***",
      "Error at input of duration   ***   @   ***"}},
    {"Form2D", "TextD1", "cmdRun4", {"Error at input of yearly payment!   ***   @   ***", "Error at input of yearly payment!   ***   @   ***",
      "Error at input of yearly payment!   ***   @   ***"}},
    {"Form2D", "TextE1", "cmdRun5", {"Error at input of present annuity value!   ***   @   ***", "Error at input of present annuity value!   ***   @   ***",
      "Error at input of present annuity value!   ***   @   ***"}},
    {"Form2D", "TextF1", "cmdRun6", {"Error at input of final annuity value!   ***   @   ***", "Error at input of final annuity value!   ***   @   ***",
      "Error at input of final annuity value!   ***   @   ***"}},
    {"Form2D", "TextF3", "cmdRun6", {"Error at input of interest rate   ***   @   ***", "Error at input of interest rate   ***   @   ***",
      "Error at input of interest rate   ***   @   ***"}},
    // The factor table computes at Return in the rate field.
    {"FormfmTab", "TextJahr", "TextZinssatz",
     {"Error at input of duration   ***   @   ***", "", "Error at input of duration   ***   @   ***"}},
    {"FormfmTab", "TextZinssatz", "",
     {"Error at input of interest rate   ***   @   ***", "", "Error at input of interest rate   ***   @   ***"}},
    {"form1", "Text1", "", {"Data overflow! ", "Input error!    ***   @   ***", "Data overflow! "}},
    {"form1", "Text2", "", {"Data overflow! ", "Input error!    ***   @   ***", "Data overflow! "}},
};

// Works on its own copy of the message, so the table's text stays as it is. A message without "@"
// comes back unchanged, which is how the fixed ones, such as "Data overflow! ", pass through.
std::string WithInput(std::string message, const std::string& input) {
  // The search goes on behind the text just put in, so an "@" within the input would not be
  // replaced again without end. With "*** @ ***" and "1E300" the sign is found at 4, the message
  // becomes "*** 1E300 ***", and the search resumes at 4 + 5 = 9.
  for (std::size_t at = message.find('@'); at != std::string::npos; at = message.find('@', at + input.size()))
    message.replace(at, 1, input);
  return message;
}

// Runs each row with each hostile text and compares the whole list of prompts, so a missing
// message, a second one or a different wording fails alike. If a run-time error escapes, Act notes
// it and the comparison still follows.
TEST(HostileInput, EachRefusedFieldGetsOneMessage) {
  for (const Refusal& r : kRefusals) {
    for (std::size_t t = 0; t < kHostile.size(); ++t) {
      const std::string& text = kHostile[t];
      // The label keeps six characters of the text, since the long ones have 309 and 401: they
      // show as "999999..." and "-99999...", while "1E300" has only five and stands whole before
      // the dots.
      const std::string where = std::string(r.window) + "." + r.field + " " + (*r.button ? r.button : "Return") +
                                " with " + text.substr(0, 6) + "...";
      // The comparison of the prompts carries no label of its own; this trace tells which row and
      // text it failed for.
      SCOPED_TRACE(where);
      // A fresh program for every single text: the prompts are read from the start of the session,
      // so messages from an earlier run would be counted as well. It also leaves the window's
      // other fields as the opening set them, with only the field under test hostile.
      Shell shell;
      shell.start();
      Form& w = shell.window(r.window);
      // Shown before the field is filled, so that nothing the opening may write into the fields
      // can replace the hostile text.
      w.Show();
      TextBox& field = w.control<TextBox>(r.field);
      // Set outside Act, which guards only the action itself: an error thrown here would end the
      // whole test rather than be noted for this row.
      field.setText(text);
      Act(where, [&] {
        // The empty name is handled first because it names no control to look up. Then a text box
        // is tried before a button: for TextJahr of FormfmTab the row names TextZinssatz, so the
        // hostile text stays in TextJahr while Return goes to the rate field. Any other name must
        // be that of a CommandButton.
        if (!*r.button) field.userKey(vbKeyReturn, 0, vbKeyReturn);
        else if (auto* other = dynamic_cast<TextBox*>(&w.control<Control>(r.button)))
          other->userKey(vbKeyReturn, 0, vbKeyReturn);
        else w.control<CommandButton>(r.button).userClick();
      });
      // Made a std::string so that "no message" can be asked with empty(); comparing the table's
      // pointer with "" would compare addresses.
      const std::string expected = r.messages[t];
      // An empty entry asks for an empty list of prompts, not for one prompt without text. So
      // Return in Text2 of Form2b must stay silent with "1E300", while cmdRun with the same text
      // must give exactly one prompt, "Error at input of duration   ***   1E300   ***".
      EXPECT_EQ(MessagePrompts(shell.tp),
                expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{WithInput(expected, text)});
    }
  }
}

// Every field at once, every Return and every button: the messages are
// answered (each is an OK box, which the scripted box answers as a user
// does) and the handlers run to their end.
TEST(HostileInput, NoRunTimeErrorEscapesAHandler) {
  // The same twelve windows that the table of refusals covers, but listed by hand: a window added
  // to that table is not tried here until its name is added too.
  const char* const windows[] = {"Form2",  "FormZZ2", "Formzz3", "Formzz4", "Form2a",   "Form2b",
                                 "Form2C", "Form26",  "Form27",  "Form2D",  "FormfmTab", "form1"};
  for (const std::string& text : kHostile) {
    for (const char* name : windows) {
      // One program for each pair of text and window, 3 x 12 = 36 in all. Within a pair the state
      // is kept on purpose: the filling, the Returns and the clicks follow one another in the same
      // window.
      Shell shell;
      shell.start();
      Form& w = shell.window(name);
      w.Show();
      const std::string where = std::string(name) + " with " + text.substr(0, 6) + "...";
      // All text boxes are filled before the first Return, hidden and disabled ones included, so a
      // handler that reads several fields finds none still holding a harmless value. Each has its
      // own Act, so an error while setting one does not keep the others from being filled.
      for (const auto& c : w.controls())
        if (auto* field = dynamic_cast<TextBox*>(c.get())) Act(where, [&] { field->setText(text); });
      // Return goes to the fields in the order of the window's controls. The fields are not filled
      // anew in between, so a later one works with whatever the earlier handlers left behind.
      for (const auto& c : w.controls()) {
        auto* field = dynamic_cast<TextBox*>(c.get());
        // Asked when the field's turn comes, not once beforehand: a field that an earlier handler
        // hid or disabled is passed over, as a user could not type there, and one that it brought
        // up is tried. The null check comes first because the cast gives null for every control
        // that is no text box.
        if (field && field->Visible() && field->Enabled())
          Act(where + " Return in " + field->Name(), [&] { field->userKey(vbKeyReturn, 0, vbKeyReturn); });
      }
      // The clicks come after all the Returns and so run on the state those left, with the same
      // check made just before each button. A button that an earlier click hid is skipped.
      for (const auto& c : w.controls()) {
        auto* button = dynamic_cast<CommandButton*>(c.get());
        if (button && button->Visible() && button->Enabled())
          Act(where + " click on " + button->Name(), [&] { button->userClick(); });
      }
      // The low three bits of a message box style choose its buttons, and vbOKOnly is 0; the icon
      // bits lie above them and are masked out. A critical icon alone, 16, gives 16 & 7 = 0 and
      // passes; yes and no with a question mark, 4 + 32 = 36, gives 4 and fails. The wording is
      // not checked here, and a window that shows no message passes too.
      for (const auto& call : shell.tp.messageBox().calls) EXPECT_EQ(call.style & 7, vbOKOnly) << where;
    }
  }
}

}  // namespace
}  // namespace kv::test
