// The universal calculator's edit windows against the store files.
#include <gtest/gtest.h>

#include "common/store_state.h"
#include "universal_fixture.h"

namespace kv::test {
namespace {

struct EditFixture : UniversalFixture {
  form4& w = uni();
  UniEditWindow& edit1() { return p.windows().form<UniEditWindow>("frmUniEdit1"); }
  UniEditWindow& edit2() { return p.windows().form<UniEditWindow>("frmUniEdit2"); }
};

TEST(UniversalEditWindows, OpenEditAndSaveWithAnyLineEnd) {
  EditFixture f;
  f.w.equationStore().Replace({"1+1", "A = 2"});
  f.w.cmdEdit1.userClick();
  UniEditWindow& e = f.edit1();
  EXPECT_TRUE(e.Visible());
  EXPECT_EQ(e.Text1.Text(), "1+1\r\nA = 2\r\n");
  e.Text1.setText("3+3\nB = 1\rA = 2\r\n");
  e.cmdSaveButton.userClick();
  EXPECT_TRUE(f.messages().empty());
  EXPECT_EQ(f.Items(f.w.EqList), (std::vector<std::string>{"3+3", "B = 1", "A = 2"}));
  EXPECT_EQ(f.Bytes(f.equations()), f.Crlf({"3+3", "B = 1", "A = 2"}));
  EXPECT_EQ(e.Text1.Text(), "3+3\r\nB = 1\r\nA = 2\r\n");
}

TEST(UniversalEditWindows, ARefusedLineKeepsTheEditedTextAndIsSelected) {
  EditFixture f;
  f.w.constantStore().Replace({"A = 1"});
  f.w.cmdEdit2.userClick();
  UniEditWindow& e = f.edit2();
  const std::string edited = "A = 1\nB = x y\nC = 3\n";
  e.Text1.setText(edited);
  e.cmdSaveButton.userClick();
  EXPECT_EQ(f.messages().size(), 1u);
  EXPECT_EQ(e.Text1.Text(), edited);
  EXPECT_EQ(e.Text1.SelStart(), 6);
  EXPECT_EQ(e.Text1.SelLength(), 7);
  EXPECT_EQ(f.Bytes(f.constants()), f.Crlf({"A = 1"}));
  // Coming back to the window keeps the user's text.
  e.Form_Activate();
  EXPECT_EQ(e.Text1.Text(), edited);
}

TEST(UniversalEditWindows, EvaluatedLinesReachAnOpenWindow) {
  EditFixture f;
  f.w.cmdEdit1.userClick();
  f.Enter("2*3");
  EXPECT_EQ(f.edit1().Text1.Text(), "2*3\r\n");
  EXPECT_EQ(f.p.stores().gEditEqCount, 1);
}

}  // namespace
}  // namespace kv::test
