// Properties that windows and several kinds of control have in common:
// the font parts, the design colours, Default and Cancel buttons, boxes
// that a click toggles, and the selection in an editable text.
#include "model_fixture.h"

#include "platform/model/check_box.h"
#include "platform/model/combo_box.h"
#include "platform/model/command_button.h"
#include "platform/model/flex_grid.h"
#include "platform/model/frame.h"
#include "platform/model/label.h"
#include "platform/model/list_box.h"
#include "platform/model/option_button.h"
#include "platform/model/picture_box.h"
#include "platform/model/text_box.h"
#include "platform/model/timer.h"
#include "support/vb_error.h"

namespace kv::test {
namespace {

// Checks behaviour that different classes share by running the same steps on each of them: fonts
// on a window and a label, colours over a table of control kinds, selection on a text box and a
// combo box. The form holds one control of each kind needed, plus a second command button because
// Default and Cancel pass from one button to another. The fixture registers and shows the form
// before each test. The colour test builds a window of its own, as it needs more kinds and must
// read colours that nothing has set.
class Controls : public Form {
 public:
  explicit Controls(WindowSystem& ws)
      : Form(ws, "frmShared"),
        lbl(add<Label>("lbl")),
        txt(add<TextBox>("txt")),
        cbo(add<ComboBox>("cbo")),
        chk(add<CheckBox>("chk")),
        opt(add<OptionButton>("opt")),
        cmd1(add<CommandButton>("cmd1")),
        cmd2(add<CommandButton>("cmd2")) {}
  Label& lbl;
  TextBox& txt;
  ComboBox& cbo;
  CheckBox& chk;
  OptionButton& opt;
  CommandButton& cmd1;
  CommandButton& cmd2;
};

class SharedProperties : public ModelTest {
 protected:
  SharedProperties() {
    ws_.registerClass("frmShared", [](WindowSystem& ws) { return std::make_unique<Controls>(ws); });
    f = &ws_.form<Controls>("frmShared");
    f->Show();
  }
  Controls* f;
};

// Each font part changes only itself and passes the font's own check: a size
// of 0 is refused with error 380 and leaves the font as it was.
template <class Owner>
void CheckFontParts(Owner& owner) {
  FontStyle start;
  start.name = "Arial";
  start.size = 10;
  // Italic is never set again below, so it shows whether the other setters preserve the parts they
  // do not name.
  start.italic = true;
  owner.setFont(start);

  owner.setFontName("Courier New");
  owner.setFontSize(14);
  owner.setFontBold(true);
  FontStyle expected = start;
  expected.name = "Courier New";
  expected.size = 14;
  expected.bold = true;
  EXPECT_EQ(owner.Font(), expected);
  EXPECT_EQ(owner.FontName(), "Courier New");
  EXPECT_EQ(owner.FontSize(), 14);
  EXPECT_TRUE(owner.FontBold());

  EXPECT_EQ(VbErrorOf([&] { owner.setFontSize(0); }), kErrInvalidPropertyValue);
  EXPECT_EQ(VbErrorOf([&] { owner.setFontSize(-3); }), kErrInvalidPropertyValue);
  // Compares the whole font, so a refused size must leave 14 in place and disturb nothing else.
  EXPECT_EQ(owner.Font(), expected);
}

TEST_F(SharedProperties, FontPartsOfWindowsAndControlsChangeOnlyThemselves) {
  {
    SCOPED_TRACE("window");
    CheckFontParts<Form>(*f);
  }
  {
    SCOPED_TRACE("label");
    // Naming the base class as the template argument makes the check use the interface that all
    // controls share, not the label's own type.
    CheckFontParts<Control>(f->lbl);
  }
}

TEST_F(SharedProperties, DesignColoursFollowTheKindOfControl) {
  struct Kinds : Form {
    explicit Kinds(WindowSystem& ws) : Form(ws, "frmKinds") {
      add<Label>("lbl");
      add<Frame>("fra");
      add<CommandButton>("cmd");
      add<CheckBox>("chk");
      add<OptionButton>("opt");
      add<PictureBox>("pic");
      add<TextBox>("txt");
      add<ComboBox>("cbo");
      add<ListBox>("lst");
      add<FlexGrid>("grid");
      add<Timer>("tmr");
    }
  };
  ws_.registerClass("frmKinds", [](WindowSystem& ws) { return std::make_unique<Kinds>(ws); });
  Form& k = ws_.form("frmKinds");
  EXPECT_EQ(k.BackColor(), vbButtonFace);
  EXPECT_EQ(k.ForeColor(), vbButtonText);
  // The expected design colours of one control, found by its name. The timer row holds plain white
  // and black where the others have system colours.
  struct Case {
    const char* name;
    Color back, fore;
  };
  const Case cases[] = {
      {"lbl", vbButtonFace, vbButtonText},        {"fra", vbButtonFace, vbButtonText},
      {"cmd", vbButtonFace, vbButtonText},        {"chk", vbButtonFace, vbButtonText},
      {"opt", vbButtonFace, vbButtonText},        {"pic", vbButtonFace, vbButtonText},
      {"txt", vbWindowBackground, vbWindowText},  {"cbo", vbWindowBackground, vbWindowText},
      {"lst", vbWindowBackground, vbWindowText},  {"grid", vbWindowBackground, vbWindowText},
      {"tmr", 0xFFFFFF, 0x000000},
  };
  for (const Case& c : cases) {
    // Looking the control up as its base type lets one loop serve every kind; the name added to
    // each check tells which row failed.
    const Control& control = k.control<Control>(c.name);
    EXPECT_EQ(control.BackColor(), c.back) << c.name;
    EXPECT_EQ(control.ForeColor(), c.fore) << c.name;
  }
}

TEST_F(SharedProperties, OneDefaultAndOneCancelButtonPerWindowIndependently) {
  CommandButton& a = f->cmd1;
  CommandButton& b = f->cmd2;
  a.setDefault(true);
  b.setCancel(true);
  EXPECT_TRUE(a.Default());
  EXPECT_TRUE(b.Cancel());
  b.setDefault(true);  // takes Default from a, keeps its own Cancel
  EXPECT_FALSE(a.Default());
  EXPECT_TRUE(b.Default());
  EXPECT_TRUE(b.Cancel());
  a.setCancel(true);
  EXPECT_FALSE(b.Cancel());
  EXPECT_TRUE(a.Cancel());
  EXPECT_TRUE(b.Default());
  // The argument picks the role: false asks for the Default button, true for the Cancel button.
  EXPECT_EQ(f->dialogButton(false), &b);
  EXPECT_EQ(f->dialogButton(true), &a);
  a.setCancel(false);
  // Clearing Cancel on a does not give it back to b, which lost it earlier, so the window has
  // none.
  EXPECT_EQ(f->dialogButton(true), nullptr);
}

TEST_F(SharedProperties, ToggleBoxesTakeTheFocusOnClickAndSpaceAndIgnoreClicksWhenDisabled) {
  CheckBox& chk = f->chk;
  OptionButton& opt = f->opt;

  chk.userClick();
  EXPECT_EQ(chk.Value(), vbChecked);
  EXPECT_EQ(f->ActiveControl(), &chk);
  // The box toggles on each action: the click above checked it, and the space bar unchecks it
  // again.
  chk.userKey(vbKeySpace, 0, ' ');
  EXPECT_EQ(chk.Value(), vbUnchecked);
  chk.userKey('A', 0, 'a');  // other keys leave it alone
  EXPECT_EQ(chk.Value(), vbUnchecked);

  // The focus is still on the check box here, so this key must both select the option and move the
  // focus to it.
  opt.userKey(vbKeySpace, 0, ' ');
  EXPECT_TRUE(opt.Value());
  EXPECT_EQ(f->ActiveControl(), &opt);
  opt.userClick();  // a selected option stays selected
  EXPECT_TRUE(opt.Value());

  chk.setEnabled(false);
  chk.userClick();
  EXPECT_EQ(chk.Value(), vbUnchecked);
  // A click on the disabled box must not take the focus either, so it stays where the option's
  // click left it.
  EXPECT_EQ(f->ActiveControl(), &opt);
  // Cleared first, because a click on an option that is already selected changes nothing and would
  // prove nothing about the hidden one.
  opt.setValue(false);
  opt.setVisible(false);
  opt.userClick();
  EXPECT_FALSE(opt.Value());
}

TEST_F(SharedProperties, SelectionInTextAndComboBoxes) {
  // A generic lambda, so the two box classes need no common base for this, just members of the
  // same names.
  auto check = [](auto& box, const char* what) {
    SCOPED_TRACE(what);
    box.setText("abcdef");
    box.setSelStart(1);
    // Positions count from 0: start 1 and length 3 cover "bcd" in "abcdef".
    box.setSelLength(3);
    EXPECT_EQ(box.SelStart(), 1);
    EXPECT_EQ(box.SelLength(), 3);
    EXPECT_EQ(box.SelText(), "bcd");
    // Replaces the selection, giving "a" + "X" + "ef". The insertion point lands behind the new
    // text, at 1 + 1 = 2, with nothing selected.
    box.setSelText("X");
    EXPECT_EQ(box.Text(), "aXef");
    EXPECT_EQ(box.SelStart(), 2);
    EXPECT_EQ(box.SelLength(), 0);
  };
  check(f->txt, "text box");
  // The combo box has no list items here, so its text is set and edited independently of a list.
  check(f->cbo, "combo box");
}

}  // namespace
}  // namespace kv::test
