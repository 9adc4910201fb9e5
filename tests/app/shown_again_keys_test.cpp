// A window hidden and shown again takes the keys in its home field, as after
// its first opening: every window that takes typed text names one; the smart
// calculator that went with its Back while a button of its own had the keys
// (the one that opened its edit window) is shown again by its host with the
// keys in its input line, beside every window that shows it; a favourite-line
// window shown again has them in its first field, not on Close, where a
// Return in its last field left them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "calc/smart/smallfrm4.h"
#include "finance/finance_window.h"
#include "platform/model/combo_box.h"
#include "platform/model/command_button.h"
#include "platform/model/menu.h"
#include "platform/model/text_box.h"
#include "shell_fixture.h"
#include "smart_hosts.h"
#include "user_stores.h"

namespace kv::test {
namespace {

// A click on a control or menu of a window: the window is active first, as
// under the user's pointer.
void Press(Shell& s, Form& w, const char* control) {
  if (w.Visible() && s.p.windows().activeForm() != &w) w.SetFocus();
  w.namedControl(control).userClick();
}

TEST(ShownAgainKeys, TheSmartCalculatorShownAgainTakesTheKeysInItsInputLine) {
  for (const SmartHost& h : SmartHosts()) {
    SCOPED_TRACE(h.window);
    Shell s(1024 * 15.0f, 768 * 15.0f);
    s.start();
    h.open(s.p);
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

// A field the user can type into: a text box or a combo box with a text of
// its own, not locked.
bool TakesTypedText(const Control& c) {
  if (const auto* t = dynamic_cast<const TextBox*>(&c)) return !t->Locked();
  if (const auto* b = dynamic_cast<const ComboBox*>(&c)) return !b->Locked() && b->Style() != vbComboDropdownList;
  return false;
}

TEST(ShownAgainKeys, EveryWindowThatTakesTypedTextNamesItsHome) {
  // The main window's one field holds the Documents folder's path and never shows.
  const std::set<std::string> noTypedText{"FormH"};
  std::vector<std::string> classes;
  {
    Shell probe;
    classes = probe.p.windows().registeredClasses();
  }
  std::string failures;
  int withHome = 0;
  for (const std::string& name : classes) {
    if (noTypedText.count(name)) continue;
    Shell s;
    s.start();
    Form& w = s.p.windows().form(name);
    std::string fields;
    for (const auto& c : w.controls())
      if (TakesTypedText(*c)) fields += " " + c->Name();
    if (fields.empty()) continue;
    if (w.focusHome().empty()) {
      failures += name + " names no home (it takes text in" + fields + ")\n";
      continue;
    }
    for (const std::string& home : w.focusHome()) {
      const Control* c = w.findControl(home);
      if (!c || !c->canFocus()) failures += name + ": its home " + home + " is no control that takes the keys\n";
    }
    ++withHome;
  }
  EXPECT_EQ(failures, "");
  // The calculators, the finance windows, the matrix windows and the stores' windows.
  EXPECT_GE(withHome, 30);
}

TEST(ShownAgainKeys, AFavouriteLineWindowShownAgainTakesTheKeysInItsFirstField) {
  std::set<std::string> seen;
  for (const UserStore& s : UserStores()) {
    if (!s.replaces || !seen.insert(s.closes).second) continue;
    SCOPED_TRACE(s.closes);
    // Shown again by Close and its menu, or by its menu while it shows.
    for (bool closed : {true, false}) {
      StoreSession r;
      r.start();
      s.open(r.p);
      auto& favo = r.p.windows().form<FavoLineWindow>(s.closes);
      ASSERT_TRUE(favo.Visible());
      ASSERT_EQ(r.p.windows().activeForm(), &favo);
      // Return in each field: the last one leaves the keys on Close.
      r.p.windows().SendKeys(favo.text2() ? "3~4~" : "3~");
      ASSERT_EQ(favo.ActiveControl(), &favo.Command1);
      if (closed) favo.Command1.userClick();
      s.open(r.p);
      ASSERT_TRUE(favo.Visible());
      EXPECT_EQ(favo.ActiveControl(), &favo.Text1);
      favo.Text1.setText("");
      r.p.windows().SendKeys("7");
      EXPECT_EQ(favo.Text1.Text(), "7");
      EXPECT_TRUE(favo.Visible());
    }
  }
}

}  // namespace
}  // namespace kv::test
