// After a click on any command button of a calculator or store window the
// keys are where the user goes on: a line typed next, blanks and all, goes
// into the home field of the window he is in, and none of its blanks
// presses a button again (a second Undo would bring back a line he did not
// ask for and, through the constants' one-name rule, drop the one he
// stored). The buttons are every command button the window holds (one it
// hides as it opens is shown first); the windows are those of every store
// and its edit window.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "calc/smart/smallfrm4.h"
#include "platform/model/command_button.h"
#include "platform/services/files.h"
#include "shell_fixture.h"
#include "user_stores.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTyped = " Z = X+1";

// The store window or its edit window, as the user opens it.
struct ButtonWindow {
  const UserStore* store;
  bool edit;
};

// A fresh program on the store's lines, the window opened and active.
struct Opened {
  StoreSession r;
  Form* window = nullptr;

  Opened(const UserStore& s, bool edit) {
    fs::create_directories(r.user());
    WriteFileBytes(r.user() + "/" + s.file, CrlfLines(s.old));
    r.start();
    s.open(r.p);
    window = edit ? s.openEdit(r.p) : &s.field(r.p).owner();
    if (ListBox* list = s.list(r.p); list && list->ListCount() > 0) list->setListIndex(0);
    window->SetFocus();
  }
};

// A question is answered with its first button (Yes, OK) or its last (No, Cancel).
enum class Answer { First, Last };

// Where a button's own description sends the keys instead of the home field.
const std::map<std::string, std::string>& SentElsewhere() {
  static const std::map<std::string, std::string> elsewhere{
      // Clear input of the constant line: the cleared line takes the keys.
      {"form4.cmdCls2", "rText2"},
      {"frmPlott.cmdCls2", "rText2"},
      {"smallfrm4.cmdCls2", "smrText2"},
  };
  return elsewhere;
}

// The home field of the window: the first of its home names that can take the keys.
const Control* HomeOf(const Form& window) {
  for (const std::string& name : window.focusHome()) {
    const Control* c = window.findControl(name);
    if (c && c->canFocus() && c->effectivelyVisible() && c->effectivelyEnabled()) return c;
  }
  return nullptr;
}

// One click as the user gives it with the mouse, then the line typed. Empty
// when the line reached the field, else what went wrong.
std::string ClickThenType(const ButtonWindow& w, const std::string& buttonName, Answer answer, bool* asked) {
  Opened o(*w.store, w.edit);
  Program& p = o.r.p;
  auto& button = static_cast<CommandButton&>(o.window->namedControl(buttonName));
  // A button the window hides as it opens (in a panel, at another width, in
  // another mode) is shown with what holds it, as the state that shows it does.
  for (Control* c = &button; c; c = c->Container()) c->setVisible(true);
  button.setEnabled(true);
  o.window->SetFocus();
  ScriptedMessageBox& box = o.r.tp.messageBox();
  box.onShow = [&](const ScriptedMessageBox::Call& call) {
    const std::vector<int> buttons = MsgBoxButtons(call.style);
    if (buttons.size() < 2 || !box.answers.empty()) return;
    *asked = true;
    box.answers.push_back(answer == Answer::First ? buttons.front() : buttons.back());
  };
  // A file, colour or input dialog the button opens is cancelled.
  for (int i = 0; i < 4; ++i) {
    o.r.tp.commonDialog().Cancel();
    o.r.tp.inputBox().Answer("");
  }
  button.userMouseDown(vbLeftButton, 0, 2, 2);
  button.userMouseUp(vbLeftButton, 0, 2, 2);
  button.userMouseClick();
  if (p.windows().ended()) return "the program ended";

  Form* active = p.windows().activeForm();
  if (!active) return "no window is active";
  const auto elsewhere = SentElsewhere().find(o.window->ClassName() + "." + buttonName);
  const Control* home = elsewhere != SentElsewhere().end() && active == o.window
                            ? active->findControl(elsewhere->second)
                            : HomeOf(*active);
  if (!home) return active->ClassName() + " has no home field that takes the keys";
  const Control* keys = active->ActiveControl();
  std::string failure;
  if (keys != home)
    failure += "the keys are on " + active->ClassName() + "." + (keys ? keys->Name() : "no control") + ", not on " +
               home->Name() + "; ";
  // Every button the user could press from here counts its clicks.
  int pressed = 0;
  for (Form* f : p.windows().forms())
    if (f->IsLoaded())
      for (const auto& c : f->controls())
        if (auto* b = dynamic_cast<CommandButton*>(c.get()))
          b->Click = [&pressed, click = b->Click] {
            ++pressed;
            if (click) click();
          };
  p.windows().SendKeys(kTyped);
  if (pressed != 0) failure += "the line pressed a button " + std::to_string(pressed) + " times; ";
  // A window whose home takes no text (the graph a plot shows) only keeps
  // the keys from the buttons.
  const auto* field = dynamic_cast<const TextBox*>(home);
  if (field && field->Text().find(kTyped) == std::string::npos)
    failure += std::string("the line is not in ") + home->Name() + "; ";
  return failure;
}

std::vector<ButtonWindow> ButtonWindows(const std::vector<UserStore>& stores) {
  std::vector<ButtonWindow> out;
  std::set<std::string> seen;
  for (const UserStore& s : stores)
    for (bool edit : {false, true}) {
      if (edit && !s.openEdit) continue;
      Opened o(s, edit);
      if (seen.insert(o.window->ClassName()).second) out.push_back({&s, edit});
    }
  return out;
}

TEST(KeysAfterEveryButton, ALineTypedAfterAnyButtonGoesIntoTheHomeField) {
  const std::vector<UserStore> stores = UserStores();
  std::string failures;
  std::set<std::string> clicked;
  for (const ButtonWindow& w : ButtonWindows(stores)) {
    std::vector<std::string> buttons;
    std::string windowName;
    {
      Opened o(*w.store, w.edit);
      windowName = o.window->ClassName();
      for (const auto& c : o.window->controls())
        if (dynamic_cast<const CommandButton*>(c.get())) buttons.push_back(c->Name());
    }
    for (const std::string& b : buttons) {
      bool asked = false;
      std::string failure = ClickThenType(w, b, Answer::Last, &asked);
      if (asked && failure.empty()) failure = ClickThenType(w, b, Answer::First, &asked);
      clicked.insert(windowName + "." + b);
      if (!failure.empty()) failures += windowName + "." + b + (asked ? " (asked)" : "") + ": " + failure + "\n";
    }
  }
  EXPECT_EQ(failures, "");
  // The walk reached the Undo and Group buttons of every store window.
  for (const char* b : {"form4.cmdUnDo", "form4.cmdUnDo2", "form4.cmdG", "form4.cmdG2", "smallfrm4.cmdUnDo",
                        "smallfrm4.cmdUnDo2", "smallfrm4.cmdG", "smallfrm4.cmdG2", "frmPlott.cmdUnDo",
                        "frmPlott.cmdUnDo2", "frmPlott.cmdG", "frmPlott.cmdG2", "frmUniSubEq.cmdUnDo",
                        "frmUniSubEq.SubEqcmdG", "frmPlottSubEq.cmdUnDo", "frmPlottSubEq.SubEqcmdG"})
    EXPECT_TRUE(clicked.count(b)) << b;
}

// The constants' Undo, then a blank: the one Undo brings back the constant
// deleted last and no other; the line stored since keeps its value.
TEST(KeysAfterEveryButton, ABlankAfterUndoDoesNotUndoAgain) {
  for (const UserStore& s : UserStores()) {
    const std::string file = s.file;
    if (!s.list || !s.openEdit || file.find("Constants") == std::string::npos) continue;
    SCOPED_TRACE(file);
    StoreSession r;
    r.start();
    s.open(r.p);
    Form& window = s.field(r.p).owner();
    auto click = [&](const char* name) {
      auto& b = static_cast<CommandButton&>(window.namedControl(name));
      window.SetFocus();
      b.userMouseDown(vbLeftButton, 0, 2, 2);
      b.userMouseUp(vbLeftButton, 0, 2, 2);
      b.userMouseClick();
    };
    ListBox& list = *s.list(r.p);
    for (const char* line : {"B = 1", "A = 5"}) {
      s.store(r.p, line);
      list.setListIndex(0);
      click("cmdVariLoeschen");
    }
    s.store(r.p, "B = 2");
    click("cmdUnDo2");
    r.p.windows().SendKeys(" ");
    Lines shown;
    for (Long i = 0; i < list.ListCount(); ++i) shown.push_back(StripBlanks(list.List(i)));
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (Lines{"A=5", "B=2"}));
  }
}

// The smart calculator's Back, an edit window holding a text its store
// could not take, answered No: the keys are back in the smart calculator's
// input line, not on the Edit button that opened the window, so that a line
// typed with Return is evaluated there and opens no edit window.
TEST(KeysAfterEveryButton, AfterNoToTheSmartBackALineGoesIntoTheInputLine) {
  for (const UserStore& s : UserStores()) {
    if (!s.openEdit || !std::string(s.file).starts_with("Smart")) continue;
    SCOPED_TRACE(s.file);
    RefusedSave save(s);
    ASSERT_TRUE(save.keeps());
    Program& p = save.r.p;
    smallfrm4& smart = Smart(p);
    smart.SetFocus();
    save.r.tp.messageBox().Answer(vbNo);
    smart.mnuBack.userClick();
    ::chmod(save.path.c_str(), 0644);
    ASSERT_TRUE(smart.Visible());
    EXPECT_EQ(p.windows().activeForm(), &smart);
    EXPECT_EQ(smart.ActiveControl(), &smart.smrText1);
    smart.smrText1.setText("");
    p.windows().SendKeys("45+1~");
    EXPECT_NE(smart.cmdCBO1.Text().find("46"), std::string::npos) << smart.cmdCBO1.Text();
    EXPECT_EQ(p.windows().activeForm(), &smart);
    EXPECT_TRUE(save.keeps());
  }
}

}  // namespace
}  // namespace kv::test
