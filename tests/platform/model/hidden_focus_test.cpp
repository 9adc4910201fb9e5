// The focus of a control that goes out of sight, itself or with the frame
// that holds it: it goes to the field the user goes on in (the window's
// home field, else the next plain text field in tab order), never to a
// button that Return would run, a field whose GotFocus rewrites it or a list
// whose keys change its choice; with none of those the window keeps the
// keys. A handler that sends the focus somewhere itself has the last word.
#include "model_fixture.h"

#include "platform/model/command_button.h"
#include "platform/model/frame.h"
#include "platform/model/list_box.h"
#include "platform/model/text_box.h"

namespace kv::test {
namespace {

// A size field that empties itself when it gets the focus, an input line, a
// second field, a Run button and a report panel at the end of the tab
// order: its list, a frame inside it with a field and a button, and its
// Close button.
class PanelForm : public LoggingForm {
 public:
  PanelForm(WindowSystem& ws, Log& log)
      : LoggingForm(ws, "frmPanel", log),
        txtSize(add<TextBox>("txtSize")),
        txt(add<TextBox>("txt")),
        txt2(add<TextBox>("txt2")),
        cmdRun(add<CommandButton>("cmdRun")),
        fra(add<Frame>("fra")),
        lst(add<ListBox>("lst")),
        inner(add<Frame>("inner")),
        txtInner(add<TextBox>("txtInner")),
        cmdInner(add<CommandButton>("cmdInner")),
        cmdClose(add<CommandButton>("cmdClose")) {
    for (Control* c : std::initializer_list<Control*>{&lst, &inner, &cmdClose}) c->setContainer(&fra);
    for (Control* c : std::initializer_list<Control*>{&txtInner, &cmdInner}) c->setContainer(&inner);
    txtSize.GotFocus = [this] { txtSize.setText(""); };
    cmdRun.Click = [this] { note("cmdRun.Click"); };
    cmdClose.Click = [this] {
      fra.setVisible(false);
      if (focusAfterClose) focusAfterClose->SetFocus();
    };
  }
  TextBox& txtSize;
  TextBox& txt;
  TextBox& txt2;
  CommandButton& cmdRun;
  Frame& fra;
  ListBox& lst;
  Frame& inner;
  TextBox& txtInner;
  CommandButton& cmdInner;
  CommandButton& cmdClose;
  Control* focusAfterClose = nullptr;
};

class HiddenFocus : public ModelTest {
 protected:
  HiddenFocus() {
    ws_.registerClass("frmPanel", [this](WindowSystem& ws) { return std::make_unique<PanelForm>(ws, log_); });
    f = &ws_.form<PanelForm>("frmPanel");
    f->Show();
    takeLog();
  }
  // The user clicks the button with the mouse: its press gives it the focus.
  void clickWithTheMouse(CommandButton& b) {
    b.userMouseDown(vbLeftButton, 0, 5, 5);
    b.userMouseUp(vbLeftButton, 0, 5, 5);
    b.userMouseClick();
  }
  void showAll() {
    for (Control* k : std::initializer_list<Control*>{&f->fra, &f->inner, &f->txt, &f->txt2}) k->setVisible(true);
  }
  PanelForm* f;
};

Control* Of(PanelForm& f, const std::string& name) { return name.empty() ? nullptr : &f.namedControl(name); }

TEST_F(HiddenFocus, WithoutAHomeGoesToTheNextPlainFieldInTabOrder) {
  struct Row {
    const char* name;
    const char* focused;
    const char* hidden;
    const char* expected;
  };
  const Row rows[] = {
      // Round past the size field that empties itself.
      {"its frame, the last control", "cmdClose", "fra", "txt"},
      {"a frame around the frame it is in", "cmdInner", "fra", "txt"},
      // The field beside it in the inner frame goes too; the Close button is passed over.
      {"the frame it is in", "cmdInner", "inner", "txt"},
      // Past the Run button, the list and the buttons of the panel.
      {"the control itself", "txt2", "txt2", "txtInner"},
      {"a frame it is not in", "txt2", "fra", "txt2"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    showAll();
    f->txtSize.setText("3");
    f->namedControl(r.focused).SetFocus();
    f->namedControl(r.hidden).setVisible(false);
    EXPECT_EQ(f->ActiveControl(), Of(*f, r.expected)) << (f->ActiveControl() ? f->ActiveControl()->Name() : "none");
    EXPECT_EQ(f->txtSize.Text(), "3");
  }
}

TEST_F(HiddenFocus, TheWindowsHomeFieldComesFirstWhenItCanTakeTheFocus) {
  struct Row {
    const char* name;
    std::vector<std::string> home;
    const char* expected;
  };
  const Row rows[] = {
      {"the home field", {"txt2"}, "txt2"},
      // One that went out of sight with the panel, or is disabled, is passed over.
      {"the next home field", {"txtInner", "txt"}, "txt"},
      {"no home field can take it", {"txtInner"}, "txt"},
      // A window may name a control other than a field (its grid or picture):
      // the one it names is taken, hidden ones passed over.
      {"a control other than a field", {"lst", "cmdRun"}, "cmdRun"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    showAll();
    f->setFocusHome(r.home);
    f->txtInner.SetFocus();
    f->fra.setVisible(false);
    EXPECT_EQ(f->ActiveControl(), Of(*f, r.expected)) << (f->ActiveControl() ? f->ActiveControl()->Name() : "none");
  }
  // Asked for directly (a window that comes back after another closed).
  f->setFocusHome({"txt2"});
  f->cmdRun.SetFocus();
  EXPECT_TRUE(f->FocusHome());
  EXPECT_EQ(f->ActiveControl(), &f->txt2);
  f->txt2.setEnabled(false);
  f->cmdRun.SetFocus();
  EXPECT_FALSE(f->FocusHome());
  EXPECT_EQ(f->ActiveControl(), &f->cmdRun);
}

TEST_F(HiddenFocus, TheKeysTypedAfterAPanelsCloseReachTheFieldOrTheOneItsHandlerFocused) {
  clickWithTheMouse(f->cmdClose);
  EXPECT_EQ(f->ActiveControl(), &f->txt);
  ws_.SendKeys("1+2~");
  EXPECT_EQ(f->txt.Text(), "1+2");
  EXPECT_EQ(takeLog(), Log{});  // Return ran nothing

  // The Click handler sends the focus to the second field after hiding the panel.
  f->fra.setVisible(true);
  f->focusAfterClose = &f->txt2;
  clickWithTheMouse(f->cmdClose);
  EXPECT_EQ(f->ActiveControl(), &f->txt2);
  ws_.SendKeys("7");
  EXPECT_EQ(f->txt2.Text(), "7");
  EXPECT_EQ(f->txt.Text(), "1+2");
}

TEST_F(HiddenFocus, WithNoFieldToTakeItTheWindowKeepsTheKeys) {
  // Only buttons, the self-emptying size field and a list are left.
  for (Control* c : std::initializer_list<Control*>{&f->txt, &f->txt2}) c->setVisible(false);
  f->txtSize.setText("3");
  f->cmdClose.SetFocus();
  f->fra.setVisible(false);
  EXPECT_EQ(f->ActiveControl(), nullptr);
  takeLog();
  ws_.SendKeys("5~");
  EXPECT_EQ(takeLog(), (Log{"frmPanel.KeyDown(53)", "frmPanel.KeyPress(53)", "frmPanel.KeyDown(13)",
                            "frmPanel.KeyPress(13)"}));
  EXPECT_EQ(f->txtSize.Text(), "3");
}

TEST_F(HiddenFocus, AHiddenWindowKeepsNone) {
  // Hidden with its window: no focus moves in a window out of sight; the
  // window shown again gives it to its home field, as after its first opening.
  f->setFocusHome({"txt"});
  f->cmdClose.SetFocus();
  f->Hide();
  f->fra.setVisible(false);
  EXPECT_EQ(f->ActiveControl(), nullptr);
  takeLog();
  f->Show();
  EXPECT_EQ(f->ActiveControl(), &f->txt);
}

}  // namespace
}  // namespace kv::test
