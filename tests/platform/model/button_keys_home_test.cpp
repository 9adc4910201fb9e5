// In a window whose buttons hand the keys home, a command button pressed in
// any way (the mouse, an access key or the Default button, Return or the
// space bar on the button) gives the keys to the window's home field once
// its click has run: a blank typed next goes into the field and presses the
// button no more. A click that sent the keys elsewhere keeps them there; a
// window without the rule leaves them on the button.
#include "model_fixture.h"

#include "platform/model/command_button.h"
#include "platform/model/text_box.h"

namespace kv::test {
namespace {

class ButtonsForm : public LoggingForm {
 public:
  ButtonsForm(WindowSystem& ws, Log& log)
      : LoggingForm(ws, "frmButtons", log),
        txt(add<TextBox>("txt")),
        txt2(add<TextBox>("txt2")),
        cmdUndo(add<CommandButton>("cmdUndo")),
        cmdAway(add<CommandButton>("cmdAway")) {
    setFocusHome({"txt"});
    cmdUndo.Click = [this] { note("cmdUndo.Click"); };
    cmdAway.Click = [this] {
      note("cmdAway.Click");
      txt2.SetFocus();
    };
  }
  TextBox& txt;
  TextBox& txt2;
  CommandButton& cmdUndo;
  CommandButton& cmdAway;
};

class ButtonKeysHome : public ModelTest {
 protected:
  ButtonKeysHome() {
    ws_.registerClass("frmButtons", [this](WindowSystem& ws) { return std::make_unique<ButtonsForm>(ws, log_); });
    f = &ws_.form<ButtonsForm>("frmButtons");
    f->Show();
  }
  ButtonsForm* f;
};

struct Way {
  const char* name;
  void (*press)(CommandButton&);
};

const Way kWays[] = {
    {"mouse",
     [](CommandButton& b) {
       b.userMouseDown(vbLeftButton, 0, 5, 5);
       b.userMouseUp(vbLeftButton, 0, 5, 5);
       b.userMouseClick();
     }},
    {"access key", [](CommandButton& b) { b.userClick(); }},
    {"Return",
     [](CommandButton& b) {
       b.SetFocus();
       b.userKey(vbKeyReturn, 0, vbKeyReturn);
     }},
    {"space",
     [](CommandButton& b) {
       b.SetFocus();
       b.userKey(vbKeySpace, 0, vbKeySpace);
     }},
};

TEST_F(ButtonKeysHome, EveryWayOfPressingHandsTheKeysHome) {
  struct Row {
    const char* name;
    bool rule;
    const char* button;
    const char* keys;  // where they are after the press
  };
  const Row rows[] = {
      {"home", true, "cmdUndo", "txt"},
      {"sent elsewhere by the click", true, "cmdAway", "txt2"},
      {"a window without the rule", false, "cmdUndo", "cmdUndo"},
  };
  for (const Row& r : rows)
    for (const Way& way : kWays) {
      SCOPED_TRACE(std::string(r.name) + ", " + way.name);
      f->setButtonsHandKeysHome(r.rule);
      f->txt.setText("");
      f->txt2.setText("");
      auto& button = static_cast<CommandButton&>(f->namedControl(r.button));
      takeLog();
      way.press(button);
      EXPECT_EQ(takeLog(), (Log{std::string("frmButtons.") + r.button + ".Click"}));
      ASSERT_NE(f->ActiveControl(), nullptr);
      EXPECT_EQ(f->ActiveControl()->Name(), r.keys);
      if (!r.rule) continue;
      ws_.SendKeys(" Z");
      EXPECT_EQ(takeLog(), Log{});
      EXPECT_EQ(static_cast<TextBox&>(f->namedControl(r.keys)).Text(), " Z");
    }
}

}  // namespace
}  // namespace kv::test
