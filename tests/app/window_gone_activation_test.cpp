// A window that hides or closes itself for or after its action (a Run,
// Close or Back button, a menu item) leaves the user in the window he goes
// on in: the one whose command opened it, or the window it belongs to, or
// the window its command shows next. That window is active, its field takes
// the keys, and a message the action raises belongs to it or to the window
// still shown; none of it goes to another window that happens to lie on
// top, as the smart calculator, an edit window or the sub-equation window
// beside the universal calculator do once the calculator sent itself
// behind the others.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/model/combo_box.h"
#include "platform/model/editable_control.h"
#include "platform/model/menu.h"
#include "platform/model/text_box.h"
#include "shell_fixture.h"

namespace kv::test {
namespace {

Control& Named(Shell& shell, const char* window, const char* control) {
  return shell.window(window).namedControl(control);
}

// A click on a control of a window shown: the window comes to the front
// and is active first, as under the user's pointer.
void Press(Shell& shell, const char* window, const char* control) {
  Form& w = shell.window(window);
  if (w.Visible() && shell.p.windows().activeForm() != &w) w.SetFocus();
  w.namedControl(control).userClick();
}

// The texts of every field of a window.
std::vector<std::string> FieldTexts(Form& window) {
  std::vector<std::string> texts;
  for (const auto& c : window.controls())
    if (auto* field = dynamic_cast<EditableControl*>(c.get())) texts.push_back(field->Text());
  return texts;
}

// The universal calculator open with another window of the program beside
// it, which the user worked in last before he came back to the calculator.
struct Beside {
  const char* name;
  const char* window;
  std::function<void(Shell&)> open;
};

const Beside kBesides[] = {
    {"smart calculator", "smallfrm4", [](Shell& s) { Press(s, "form4", "mnusmartRechner"); }},
    {"edit window", "frmUniEdit1", [](Shell& s) { Press(s, "form4", "cmdEdit1"); }},
    {"sub-equation window", "frmUniSubEq", [](Shell& s) { Press(s, "form4", "mnuTeilgl"); }},
};

// How the run of the "Define variable:" window ends, and what the user
// then does to be back in the calculator.
struct Outcome {
  const char* name;
  const char* variable;
  const char* start;
  std::function<void(Shell&)> after;  // nullptr: nothing
  const char* said;                   // a part of the message shown; "" none
};

const Outcome kOutcomes[] = {
    {"no variable", "", "0", {}, "Define the variable!"},
    {"wrong start value", "X", "a", {}, "NurRZErr009"},
    {"value table closed", "X", "0", [](Shell& s) { Press(s, "frmUniList", "cmdTabClose"); }, ""},
    {"value table closed by the window manager", "X", "0", [](Shell& s) { s.window("frmUniList").userClose(); }, ""},
};

TEST(WindowGone, AfterARunOfTheVariableWindowTheUniversalCalculatorHasTheKeys) {
  for (const Beside& b : kBesides) {
    for (const Outcome& o : kOutcomes) [&] {
      SCOPED_TRACE(std::string(b.name) + ", " + o.name);
      Shell shell;
      shell.start().cmdfRechner.userClick();
      Form& uni = shell.window("form4");
      b.open(shell);
      Form& beside = shell.window(b.window);
      ASSERT_TRUE(beside.Visible());
      uni.SetFocus();  // the user clicks back into the calculator
      auto& line = static_cast<TextBox&>(uni.namedControl("rText1"));
      line.setText("X^2");
      Press(shell, "form4", "cmdDefineVari");
      Form& vari = shell.window("frmUniVari");
      ASSERT_EQ(shell.p.windows().activeForm(), &vari);
      static_cast<TextBox&>(vari.namedControl("TextVari")).setText(o.variable);
      static_cast<TextBox&>(vari.namedControl("TextAnfW")).setText(o.start);
      static_cast<TextBox&>(vari.namedControl("TextEndW")).setText("2");
      static_cast<TextBox&>(vari.namedControl("TextStep")).setText("1");
      std::vector<const Form*> raisers;
      shell.tp.messageBox().onShow = [&](const ScriptedMessageBox::Call&) {
        raisers.push_back(shell.p.windows().activeForm());
      };
      Press(shell, "frmUniVari", "cmdVariRun");
      if (*o.said) {
        ASSERT_EQ(shell.tp.messageBox().calls.size(), 1u);
        EXPECT_NE(shell.tp.messageBox().calls[0].prompt.find(o.said), std::string::npos)
            << shell.tp.messageBox().calls[0].prompt;
      }
      for (const Form* raiser : raisers) EXPECT_TRUE(raiser == &vari || raiser == &uni) << "a message of the window beside";
      if (o.after) o.after(shell);
      EXPECT_FALSE(vari.Visible());
      ASSERT_EQ(shell.p.windows().activeForm(), &uni)
          << (shell.p.windows().activeForm() ? shell.p.windows().activeForm()->ClassName() : "no window");
      EXPECT_EQ(uni.ActiveControl(), &line);
      // The line typed next is the calculator's (which refreshes its edit
      // window once it has stored the line).
      const std::vector<std::string> besideBefore = FieldTexts(beside);
      line.setText("");
      shell.p.windows().SendKeys("5*5");
      EXPECT_EQ(line.Text(), "5*5");
      EXPECT_EQ(FieldTexts(beside), besideBefore);
      shell.p.windows().SendKeys("~");
      EXPECT_EQ(static_cast<ComboBox&>(uni.namedControl("cmdCBO1")).Text(), " =  25");
    }();
  }
}

// Every other window that goes by its own command, with the window the
// user goes on in and its field that takes the keys (none: the window
// alone).
struct Case {
  const char* name;
  std::function<void(Shell&)> open;  // from the main window, as the user goes
  std::function<void(Shell&)> away;  // the command that hides or closes it
  const char* window;
  const char* field;
};

// The universal calculator with the smart calculator beside it, the user
// back in the calculator.
void UniversalWithSmart(Shell& s) {
  s.main().cmdfRechner.userClick();
  Press(s, "form4", "mnusmartRechner");
  s.window("form4").SetFocus();
}

void RunOverX(Shell& s) {
  static_cast<TextBox&>(Named(s, "form4", "rText1")).setText("X^2-2*X");
  Press(s, "form4", "cmdDefineVari");
  const std::pair<const char*, const char*> fields[] = {
      {"TextVari", "X"}, {"TextAnfW", "-2"}, {"TextEndW", "3"}, {"TextStep", "1"}};
  for (const auto& [field, text] : fields) static_cast<TextBox&>(Named(s, "frmUniVari", field)).setText(text);
  Press(s, "frmUniVari", "cmdVariRun");
}

std::function<void(Shell&)> Clicks(std::vector<std::pair<const char*, const char*>> path) {
  return [path](Shell& s) {
    for (const auto& [window, control] : path) Press(s, window, control);
  };
}

const Case kCases[] = {
    {"value list's report", [](Shell& s) { UniversalWithSmart(s); RunOverX(s); Press(s, "frmUniList", "cmdPunktExtr"); },
     Clicks({{"frmUniExtrList", "cmdTabClose"}}), "frmUniList", nullptr},
    {"calculator's report",
     [](Shell& s) {
       UniversalWithSmart(s);
       RunOverX(s);
       Press(s, "frmUniList", "cmdTabClose");
       Press(s, "form4", "mnuPunktExtreme");
     },
     Clicks({{"frmUniExtrList", "cmdTabClose"}}), "form4", "rText1"},
    {"value list shown again",
     [](Shell& s) {
       UniversalWithSmart(s);
       Press(s, "form4", "mnuShowList");
     },
     Clicks({{"frmUniList", "cmdTabClose"}}), "form4", "rText1"},
    {"help page", [](Shell& s) { UniversalWithSmart(s); Press(s, "form4", "mnuInfo"); },
     Clicks({{"frmInfo", "infoClosecmd"}}), "form4", "rText1"},
    {"favourite line", [](Shell& s) { UniversalWithSmart(s); Press(s, "form4", "mnuFavoriteLines"); },
     Clicks({{"frmUniFavoLine", "Command1"}}), "form4", "rText1"},
    {"edit window", [](Shell& s) { UniversalWithSmart(s); Press(s, "form4", "cmdEdit1"); },
     Clicks({{"frmUniEdit1", "cmdClose"}}), "form4", "rText1"},
    {"smart calculator's edit window (unloads)",
     [](Shell& s) {
       UniversalWithSmart(s);
       Press(s, "form4", "cmdEdit1");
       s.window("smallfrm4").SetFocus();
       Press(s, "smallfrm4", "cmdEdit1");
     },
     Clicks({{"frmSmartEdit1", "cmdClose"}}), "smallfrm4", "smrText1"},
    {"smart calculator's Back",
     [](Shell& s) {
       UniversalWithSmart(s);
       Press(s, "form4", "cmdEdit1");
       s.window("smallfrm4").SetFocus();
     },
     Clicks({{"smallfrm4", "mnuBack"}}), "form4", "rText1"},
    {"plot window's value list",
     [](Shell& s) {
       s.main().cmdFkt.userClick();
       Press(s, "frmPlott", "mnusmartRechner");
       s.window("frmPlott").SetFocus();
       Press(s, "frmPlott", "mnuShowList");
     },
     Clicks({{"frmPlottList", "cmdTabClose"}}), "frmPlott", "rText1"},
    // The About window that the equation system sent itself behind,
    // closed through the window manager.
    {"About window",
     [](Shell& s) {
       s.main().cmdLGL.userClick();
       Press(s, "frmLGS", "mnusmartRechner");
       Press(s, "frmLGS", "mnuAboutKVL");
     },
     [](Shell& s) { s.window("frmAboutKvl").userClose(); }, "frmLGS", nullptr},
    // A command that hides its window and shows the next one: that one.
    {"universal calculator's Back", UniversalWithSmart, Clicks({{"form4", "mnuBack"}}), "FormH", nullptr},
    {"universal calculator to the plot window", UniversalWithSmart, Clicks({{"form4", "mnuplot"}}), "frmPlott",
     nullptr},
    {"plot window's Back", Clicks({{"FormH", "cmdFkt"}}), Clicks({{"frmPlott", "mnuBack"}}), "FormH", nullptr},
    {"equation system's Back", Clicks({{"FormH", "cmdLGL"}}), Clicks({{"frmLGS", "mnuZurueck"}}), "FormH", nullptr},
    {"matrix menu's Back", Clicks({{"FormH", "cmdMatrizen"}}), Clicks({{"formMatrixDeck", "mnuZurueck"}}), "FormH",
     nullptr},
    {"matrix window's Back", Clicks({{"FormH", "cmdMatrizen"}, {"formMatrixDeck", "cmdMatrixInv"}}),
     Clicks({{"FormMatrixInv", "mnuZurueck"}}), "formMatrixDeck", nullptr},
    {"interpolation's Back", Clicks({{"FormH", "cmdInterPo"}}), Clicks({{"frmInterPo", "mnuBack"}}), "FormH", nullptr},
    {"interpolation to the plot window", Clicks({{"FormH", "cmdInterPo"}}),
     Clicks({{"frmInterPo", "cmdGotoPlotten"}}), "frmPlott", nullptr},
    {"pocket calculator's Back", Clicks({{"FormH", "cmdTRechner"}}), Clicks({{"form1", "mnuBack"}}), "FormH", nullptr},
    {"paint window's Back", Clicks({{"FormH", "mnuZusatzpro"}, {"FormH", "cmdMalen"}}), Clicks({{"Form3", "cmdBack"}}),
     "FormH", nullptr},
    {"interest menu's Back", Clicks({{"FormH", "cmdZins"}}), Clicks({{"FormZR", "mnuZur\xFC" "ck"}}), "FormH",
     nullptr},
    {"finance window's Back", Clicks({{"FormH", "cmdZins"}, {"FormZR", "cmdZZ"}}), Clicks({{"Form2", "mnuZuruck"}}),
     "FormZR", nullptr},
    {"factor table's double click", Clicks({{"FormH", "cmdZins"}, {"FormZR", "cmdfmTab"}}),
     [](Shell& s) { s.window("FormfmTab").userDblClick(); }, "FormZR", nullptr},
};

TEST(WindowGone, EachWindowThatGoesByItsOwnCommandLeavesTheUserWhereHeGoesOn) {
  for (const Case& c : kCases) [&] {
    SCOPED_TRACE(c.name);
    Shell shell;
    shell.start();
    c.open(shell);
    const std::size_t said = shell.tp.messageBox().calls.size();
    c.away(shell);
    EXPECT_EQ(shell.tp.messageBox().calls.size(), said);
    Form& window = shell.window(c.window);
    const Form* active = shell.p.windows().activeForm();
    ASSERT_EQ(active, &window) << (active ? active->ClassName() : "no window");
    if (!c.field) return;
    auto& field = static_cast<TextBox&>(window.namedControl(c.field));
    EXPECT_EQ(window.ActiveControl(), &field);
    field.setText("");
    shell.p.windows().SendKeys("7");
    EXPECT_EQ(field.Text(), "7");
  }();
}

}  // namespace
}  // namespace kv::test
