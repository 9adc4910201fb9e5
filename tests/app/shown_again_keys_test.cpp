// A window hidden and shown again takes the keys in its home field, as after
// its first opening: the smart calculator that went with its Back while a
// button of its own had the keys (the one that opened its edit window) is
// shown again by its host with the keys in its input line, beside every
// window that shows it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calc/smart/smallfrm4.h"
#include "finance/finance_window.h"
#include "platform/model/command_button.h"
#include "platform/model/menu.h"
#include "platform/model/text_box.h"
#include "shell_fixture.h"

namespace kv::test {
namespace {

// A click on a control or menu of a window: the window is active first, as
// under the user's pointer.
void Press(Shell& s, Form& w, const char* control) {
  if (w.Visible() && s.p.windows().activeForm() != &w) w.SetFocus();
  w.namedControl(control).userClick();
}

void Press(Shell& s, const char* window, const char* control) { Press(s, s.window(window), control); }

// A window that shows the smart calculator beside it: how the user opens
// it from the main window, and its menu that shows the smart calculator.
struct Host {
  std::string window;
  std::function<void(Shell&)> open;
  const char* smartMenu;
};

std::vector<Host> Hosts() {
  std::vector<Host> hosts{
      {"form4", [](Shell& s) { Press(s, "FormH", "cmdfRechner"); }, "mnusmartRechner"},
      {"frmPlott", [](Shell& s) { Press(s, "FormH", "cmdFkt"); }, "mnusmartRechner"},
      {"frmLGS", [](Shell& s) { Press(s, "FormH", "cmdLGL"); }, "mnusmartRechner"},
  };
  const struct {
    const char* window;
    const char* button;
  } matrices[] = {{"FormMatrixABPM", "cmdMatrizenPM"}, {"FormMatrixKM2", "cmdMatrizenKM2"},
                  {"FormMatrixKM3", "cmdMatrizenKM3"}, {"FormMatrixKM4", "cmdMatrizenKM4"},
                  {"FormMatrixInv", "cmdMatrixInv"},   {"frmMtransposition", "cmdTransponieren"}};
  for (const auto& m : matrices)
    hosts.push_back({m.window,
                     [button = m.button](Shell& s) {
                       Press(s, "FormH", "cmdMatrizen");
                       Press(s, "formMatrixDeck", button);
                     },
                     "mnuKonstante"});
  const struct {
    const char* window;
    const char* button;
  } finances[] = {{"Form2", "cmdZZ"},         {"FormZZ2", "cmdZZ2"},         {"Formzz3", "cmdzz3"},
                  {"Formzz4", "cmdzz4"},      {"Form2C", "cmdtaeglich"},     {"Form2a", "cmdmonatlich"},
                  {"Form2b", "cmdjahrlich"},  {"Form26", "cmdAblaufD"},      {"Form27", "CmdTilgungsD"}};
  for (const auto& f : finances)
    hosts.push_back({f.window,
                     [button = f.button](Shell& s) {
                       Press(s, "FormH", "cmdZins");
                       Press(s, "FormZR", button);
                     },
                     "mnuRechner2"});
  return hosts;
}

TEST(ShownAgainKeys, TheSmartCalculatorShownAgainTakesTheKeysInItsInputLine) {
  for (const Host& h : Hosts()) {
    SCOPED_TRACE(h.window);
    Shell s(1024 * 15.0f, 768 * 15.0f);
    s.start();
    h.open(s);
    Form& host = s.window(h.window);
    ASSERT_TRUE(host.Visible());
    Press(s, host, h.smartMenu);
    auto& smart = s.p.windows().form<smallfrm4>("smallfrm4");
    ASSERT_TRUE(smart.Visible());
    // The user opens the constant store's edit window and leaves by Back.
    Press(s, smart, "cmdEdit2");
    Press(s, smart, "mnuBack");
    ASSERT_FALSE(smart.Visible());
    Press(s, host, h.smartMenu);
    ASSERT_TRUE(smart.Visible());
    EXPECT_EQ(s.p.windows().activeForm(), &smart);
    EXPECT_EQ(smart.ActiveControl(), &smart.smrText1);
    smart.smrText1.setText("");
    s.p.windows().SendKeys("45");
    EXPECT_EQ(smart.smrText1.Text(), "45");
  }
}

}  // namespace
}  // namespace kv::test
