// The focus of a control that goes out of sight, itself or with the frame
// that holds it: it goes on to the next control in tab order, and the keys
// the user types next reach that control; a handler that sends the focus
// somewhere itself has the last word.
#include "model_fixture.h"

#include "platform/model/command_button.h"
#include "platform/model/frame.h"
#include "platform/model/list_box.h"
#include "platform/model/text_box.h"

namespace kv::test {
namespace {

// An input line, a second field and a report panel at the end of the tab
// order: its list, a frame inside it with a button, and its Close button.
class PanelForm : public LoggingForm {
 public:
  PanelForm(WindowSystem& ws, Log& log)
      : LoggingForm(ws, "frmPanel", log),
        txt(add<TextBox>("txt")),
        txt2(add<TextBox>("txt2")),
        cmdRun(add<CommandButton>("cmdRun")),
        fra(add<Frame>("fra")),
        lst(add<ListBox>("lst")),
        inner(add<Frame>("inner")),
        cmdInner(add<CommandButton>("cmdInner")),
        cmdClose(add<CommandButton>("cmdClose")) {
    for (Control* c : std::initializer_list<Control*>{&lst, &inner, &cmdClose}) c->setContainer(&fra);
    cmdInner.setContainer(&inner);
    for (Control* c : std::initializer_list<Control*>{&txt, &txt2, &cmdRun, &lst, &cmdInner, &cmdClose})
      c->GotFocus = [this, c] { note(c->Name() + ".GotFocus"); };
    cmdClose.Click = [this] {
      fra.setVisible(false);
      if (focusAfterClose) focusAfterClose->SetFocus();
    };
  }
  TextBox& txt;
  TextBox& txt2;
  CommandButton& cmdRun;
  Frame& fra;
  ListBox& lst;
  Frame& inner;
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
  PanelForm* f;
};

TEST_F(HiddenFocus, GoesOnInTabOrderFromTheControlThatWentOutOfSight) {
  struct Case {
    const char* name;
    Control* focused;
    Control* hidden;
    Control* expected;
  };
  const Case cases[] = {
      {"its frame, the last control: round to the first", &f->cmdClose, &f->fra, &f->txt},
      {"a frame around the frame it is in", &f->cmdInner, &f->fra, &f->txt},
      {"the frame it is in: on to the next one shown", &f->cmdInner, &f->inner, &f->cmdClose},
      {"the control itself", &f->txt2, &f->txt2, &f->cmdRun},
      {"a frame it is not in", &f->txt2, &f->fra, &f->txt2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (Control* k : std::initializer_list<Control*>{&f->fra, &f->inner, &f->txt2}) k->setVisible(true);
    c.focused->SetFocus();
    c.hidden->setVisible(false);
    EXPECT_EQ(f->ActiveControl(), c.expected) << (f->ActiveControl() ? f->ActiveControl()->Name() : "none");
  }
}

TEST_F(HiddenFocus, TheKeysTypedAfterAPanelsCloseReachTheNextControlOrTheOneItsHandlerFocused) {
  clickWithTheMouse(f->cmdClose);
  EXPECT_EQ(takeLog(), (Log{"frmPanel.cmdClose.GotFocus", "frmPanel.txt.GotFocus"}));
  ws_.SendKeys("1+2");
  EXPECT_EQ(f->txt.Text(), "1+2");

  // The Click handler sends the focus to the second field after hiding the panel.
  f->fra.setVisible(true);
  f->focusAfterClose = &f->txt2;
  clickWithTheMouse(f->cmdClose);
  EXPECT_EQ(f->ActiveControl(), &f->txt2);
  EXPECT_EQ(takeLog(), (Log{"frmPanel.cmdClose.GotFocus", "frmPanel.txt.GotFocus", "frmPanel.txt2.GotFocus"}));
  ws_.SendKeys("7");
  EXPECT_EQ(f->txt2.Text(), "7");
  EXPECT_EQ(f->txt.Text(), "1+2");
}

TEST_F(HiddenFocus, AHiddenWindowOrOneWithNothingElseToFocusKeepsNone) {
  // Hidden with its window: no focus moves in a window out of sight; the
  // window shown again gives it to the first control.
  f->cmdClose.SetFocus();
  f->Hide();
  f->fra.setVisible(false);
  EXPECT_EQ(f->ActiveControl(), nullptr);
  takeLog();
  f->Show();
  EXPECT_EQ(f->ActiveControl(), &f->txt);

  // Nothing else can take the focus.
  f->fra.setVisible(true);
  for (Control* c : std::initializer_list<Control*>{&f->txt, &f->txt2, &f->cmdRun}) c->setEnabled(false);
  f->cmdClose.SetFocus();
  f->fra.setVisible(false);
  EXPECT_EQ(f->ActiveControl(), nullptr);
}

}  // namespace
}  // namespace kv::test
