// The operand fields of the pocket calculator: Return, exchange, transfers
// and the hand-over of other windows' results.
#include <gtest/gtest.h>

#include "common/navigation_state.h"
#include "pocket_fixture.h"

namespace kv {
namespace {

using test::Pocket;
using Lines = std::vector<std::string>;

// Fills the two operand fields of the pocket calculator by handler, key, menu or hand-over from
// another window, and compares each field's text with its confirmed number: gTRA belongs to Text1,
// gTRB to Text2. Text and number may differ, since setting or typing a text leaves the number
// alone until Return, an exchange or a transfer takes it over. A refused text stays in its field
// while the number keeps its last confirmed value. The cases of a table run on a fresh Pocket
// each, so no message or number carries over.
TEST(PocketOperands, ReturnInAFieldConfirmsItsValueOrExplainsTheRefusal) {
  const std::string nines(400, '9');
  const struct {
    bool fieldB;
    std::string typed;
    std::string fieldAfter;
    double mirror;  // 99 when it keeps its value
    Lines messages;
    const char* focus;
  } cases[] = {
      {false, "", "", 0, {}, "Text2"},
      {false, "3,5", "3.5", 3.5, {}, "Text2"},
      {false, " -12 ", " -12 ", -12, {}, "Text2"},
      {false, "1 000", "1 000", 1000, {}, "Text2"},
      {false, "1e5", "1e5", 99, {"Input error!    ***   1e5   ***"}, "cmdminus"},
      {false, "--12", "--12", 99, {"Input error!    ***   --12   ***"}, "cmdminus"},
      {false, "1'2,5", "1'2,5", 99, {" Inpur error at value a: use * . * (dot) instead of * , * (comma)"}, "cmdminus"},
      {false, nines, nines, 99, {"Data overflow! "}, "cmdminus"},
      // Not one number: its leading number (1.2, 0) is not kept.
      {false, "1.2.3", "1.2.3", 99, {"Input error!    ***   1.2.3   ***"}, "cmdminus"},
      {true, ".", ".", 99, {"Input error!    ***   .   ***"}, "cmdminus"},
      {true, "-", "-", 99, {"Input error!    ***   -   ***"}, "cmdminus"},
      {true, "7.25", "7.25", 7.25, {}, "cmdPlus"},
      {true, "1'2,5", "1'2,5", 99, {" Inpur error at value b: use * . * (dot) instead of * , * (comma)"}, "cmdminus"},
  };
  for (const auto& c : cases) {
    Pocket pocket;
    form1& f = pocket.calc();
    // No case types 99, so a mirror still at 99 was not written, and the 0 of an empty field shows
    // as a write.
    f.gTRA = f.gTRB = 99;
    TextBox& field = c.fieldB ? f.Text2 : f.Text1;
    field.setText(c.typed);
    // The focus starts outside both fields: an accepted Return moves it on to Text2 or cmdPlus, a
    // refused one leaves it here.
    f.cmdminus.SetFocus();
    Integer key = vbKeyReturn;
    if (c.fieldB)
      f.Text2_KeyPress(key);
    else
      f.Text1_KeyPress(key);
    EXPECT_EQ(field.Text(), c.fieldAfter) << c.typed;
    EXPECT_EQ(c.fieldB ? f.gTRB : f.gTRA, c.mirror) << c.typed;
    EXPECT_EQ(c.fieldB ? f.gTRA : f.gTRB, 99) << c.typed;
    EXPECT_EQ(pocket.messages(), c.messages) << c.typed;
    EXPECT_EQ(f.ActiveControl()->Name(), c.focus) << c.typed;
  }
}

TEST(PocketOperands, AnOperatorBeforeABracketIsReportedByTheLineCheckFirst) {
  Pocket pocket;
  form1& f = pocket.calc();
  f.Text1.setText("(3+)");
  // userKey sends Return the way a user does, so the line check reports before the field's own
  // refusal; a direct call of the handler would skip that way.
  f.Text1.userKey(vbKeyReturn, 0, vbKeyReturn);
  const Lines messages = pocket.messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[0].find("ModErr781"), std::string::npos) << messages[0];
  EXPECT_EQ(messages[1], "Input error!    ***   (3+)   ***");
  EXPECT_EQ(f.gTRA, 0);
}

TEST(PocketOperands, TypingInFieldAClearsTheResultBoxTypingInFieldBDoesNot) {
  Pocket pocket;
  form1& f = pocket.calc();
  pocket.run("2", "3", &form1::cmdPlus_Click);
  // The caret stands behind the 3, so the typed 4 makes 34.
  f.Text2.setSelStart(1);
  f.Text2.userType("4");
  EXPECT_EQ(f.P1Lines(), Lines{" (a+b) =  5"});
  EXPECT_EQ(f.Text2.Text(), "34");
  f.Text1.userType("1");
  EXPECT_TRUE(f.P1Lines().empty());
  // Typed Return goes the whole way: a confirmed, b focused.
  f.Text1.setText("21");
  f.Text1.userKey(vbKeyReturn, 0, vbKeyReturn);
  EXPECT_EQ(f.gTRA, 21);
  EXPECT_EQ(f.ActiveControl(), &f.Text2);
}

TEST(PocketOperands, ExchangeSwapsTheTextsAndBothMirrors) {
  Pocket pocket;
  form1& f = pocket.calc();
  pocket.run("1.5", "-4", &form1::cmdPlus_Click);
  f.mnuCHANGEab.userClick();
  EXPECT_EQ(f.Text1.Text(), "-4");
  EXPECT_EQ(f.Text2.Text(), "1.5");
  EXPECT_EQ(f.gTRA, -4);
  EXPECT_EQ(f.gTRB, 1.5);
  // The exchange neither clears nor recomputes the box; the line still shows 1.5 + (-4).
  EXPECT_EQ(f.P1Lines(), Lines{" (a+b) = -2.5"});
}

// A text typed and not confirmed that is not one number becomes no value
// by the exchange: its field keeps the value confirmed with it.
TEST(PocketOperands, ExchangeTakesNoLeadingNumberOfATextThatIsNotOne) {
  for (const std::string typed : {"1.2.3", "2+", "+", ".", "1E5.5", "1E309"}) {
    SCOPED_TRACE(typed);
    Pocket pocket;
    form1& f = pocket.calc();
    f.Text1.setText("7");
    f.Text1.userKey(vbKeyReturn, 0, vbKeyReturn);
    f.Text2.setText("3");
    f.Text2.userKey(vbKeyReturn, 0, vbKeyReturn);
    ASSERT_EQ(f.gTRA, 7);
    ASSERT_EQ(f.gTRB, 3);
    // Without Return only the text changes; gTRA is still 7.
    f.Text1.setText(typed);
    f.mnuCHANGEab.userClick();
    EXPECT_EQ(f.Text1.Text(), "3");
    EXPECT_EQ(f.Text2.Text(), typed);
    EXPECT_EQ(f.gTRA, 3);
    // The 7 travels to field b along with the unreadable text: for 1.2.3 the mirror becomes 7, not
    // 1.2.
    EXPECT_EQ(f.gTRB, 7);
  }
}

TEST(PocketOperands, TransferMenusCopyAKeptResultIntoAField) {
  const struct {
    Menu& (*item)(form1&);
    bool intoB;
    double value;
  } cases[] = {
      {[](form1& f) -> Menu& { return f.mnuatoa; }, false, 9},
      {[](form1& f) -> Menu& { return f.mnuatob; }, true, 9},
      {[](form1& f) -> Menu& { return f.mnubtoa; }, false, 16},
      {[](form1& f) -> Menu& { return f.mnubtob; }, true, 16},
  };
  for (const auto& c : cases) {
    Pocket pocket;
    form1& f = pocket.calc();
    // Squaring 3 and 4 keeps 9 as Result 1 and 16 as Result 2. The fields are emptied next, so the
    // menus can take the values from the kept results only.
    pocket.run("3", "4", &form1::cmdSq_Click);
    f.Text1.setText("");
    f.Text2.setText("");
    c.item(f).userClick();
    EXPECT_EQ((c.intoB ? f.Text2 : f.Text1).Text(), Str(c.value));
    EXPECT_EQ(c.intoB ? f.gTRB : f.gTRA, c.value);
    // The transferred text passes the operand check.
    const std::string a = c.intoB ? "0" : f.Text1.Text(), b = c.intoB ? f.Text2.Text() : "0";
    // Adding 0 in the other field gives the transferred value back, for example 9 + 0.
    EXPECT_EQ(pocket.run(a, b, &form1::cmdPlus_Click), Lines{" (a+b) = " + Str(c.value)});
  }
}

TEST(PocketOperands, ResultTwoBeforeAnySquareIsZero) {
  Pocket pocket;
  form1& f = pocket.calc();
  f.Text1.setText("5");
  // A start value other than 0 makes the transferred 0 visible.
  f.gTRA = 5;
  f.mnubtoa.userClick();
  EXPECT_EQ(f.Text1.Text(), " 0");
  EXPECT_EQ(f.gTRA, 0);
}

TEST(PocketOperands, OtherWindowsHandTheirLastResultToEitherOperand) {
  Pocket pocket(28800, 16200, false);
  pocket.p.navigation().gLastResult = -12.5;
  LastResultToPocketA(pocket.p);
  // loadedForm only looks for the window; form() would load it and so hide a hand-over that did
  // not.
  form1* f = dynamic_cast<form1*>(pocket.p.windows().loadedForm("form1"));
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->Visible());
  EXPECT_EQ(f->Caption(), "Pocket calculator");
  EXPECT_EQ(f->Text1.Text(), "-12.5");
  EXPECT_EQ(f->gTRA, -12.5);
  pocket.p.navigation().gLastResult = 0.25;
  LastResultToPocketB(pocket.p);
  // Str puts a space where a minus would stand and drops the zero before the point, so 0.25 reads
  // " .25" but -12.5 starts with its sign.
  EXPECT_EQ(f->Text2.Text(), " .25");
  EXPECT_EQ(f->gTRB, 0.25);
  EXPECT_EQ(f->Text1.Text(), "-12.5");
  f->Show();
  EXPECT_EQ(pocket.run(f->Text1.Text(), f->Text2.Text(), &form1::cmdmuti_Click), Lines{" (a*b) = -3.125"});
}

}  // namespace
}  // namespace kv
