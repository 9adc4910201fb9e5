/*
 * Chooses the main window's info entry twice and checks that the info window shows the same
 * 21-entry list each time, and that closing the window hides it without emptying the list.
 */
#include <gtest/gtest.h>

#include "app/form_h.h"
#include "app/frm_info.h"
#include "shell_fixture.h"

namespace kv {
namespace {

using test::Shell;

TEST(MainWindowInfoMenu, ShowsTheGeneralPageInTheInfoWindowOnEveryChoice) {
  Shell shell;
  FormH& m = shell.start();
  auto& info = shell.p.windows().form<frmInfo>("frmInfo");
  const std::string indent(10, ' ');
  for (int choice = 0; choice < 2; ++choice) {
    m.mnuInfo.userClick();
    EXPECT_TRUE(info.Visible());
    // A wrong count ends the test here, before the entries below are read by index.
    ASSERT_EQ(info.List1.ListCount(), 21);  // replaced, not appended
    EXPECT_EQ(info.List1.List(7), indent + "System:");
    EXPECT_EQ(info.List1.List(14), indent + "Contact");
    EXPECT_EQ(info.List1.List(17), indent + " 20171010-V8d");
    EXPECT_EQ(info.List1.List(18), indent + shell.txt(Tbl::gTxtAbout, 10));
    EXPECT_EQ(info.List1.List(20), indent);
  }
  info.infoClosecmd.userClick();
  EXPECT_FALSE(info.Visible());
  EXPECT_EQ(info.List1.ListCount(), 21);
}

}  // namespace
}  // namespace kv
