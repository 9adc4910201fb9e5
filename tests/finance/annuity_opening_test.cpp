// The annuity window and the finance factor table opened from the interest
// menu and left again, with the real interest menu.
#include <gtest/gtest.h>

#include "annuity_fixture.h"
#include "common/navigation_state.h"
#include "common/settings_state.h"

namespace kv {
namespace {

using test::AnnuityDesk;

TEST(AnnuityOpening, InterestMenuOpensTheAnnuityWindowAndBackReturnsToIt) {
  // The third argument registers the real FormZR. With its default the class would be a plain
  // window, which has no cmdGrundF to click.
  AnnuityDesk desk(28800, true, true);
  FormZR& menu = desk.p.windows().form<FormZR>("FormZR");
  menu.Show();
  menu.cmdGrundF.userClick();
  Form2D& f = desk.annuity();
  EXPECT_TRUE(f.Visible());
  EXPECT_FALSE(menu.Visible());
  EXPECT_EQ(f.ActiveControl(), &f.TextD1);
  EXPECT_EQ(desk.p.settings().gDecimalPlaces, 2);
  // The window loads 11900 wide on this screen, but once shown it stands at its minimum width of
  // 12000.
  EXPECT_EQ(f.Width(), 12000);
  f.mnuZuruck.userClick();
  EXPECT_FALSE(f.Visible());
  EXPECT_TRUE(menu.Visible());
}

TEST(AnnuityOpening, InterestMenuOpensTheTableWhichReturnsThroughTheOpenerFlag) {
  AnnuityDesk desk(28800, true, true);
  FormZR& menu = desk.p.windows().form<FormZR>("FormZR");
  menu.Show();
  menu.cmdfmTab.userClick();
  FormfmTab& f = desk.table();
  EXPECT_TRUE(f.Visible());
  EXPECT_FALSE(menu.Visible());
  EXPECT_EQ(desk.p.navigation().gFmTabFromZRflag, kTrue);
  EXPECT_EQ(f.ActiveControl(), &f.TextJahr);
  EXPECT_EQ(f.Height(), 6000);
  EXPECT_EQ(f.Width(), 7550);
  f.userDblClick();
  EXPECT_FALSE(f.Visible());
  EXPECT_TRUE(menu.Visible());
  EXPECT_EQ(desk.p.navigation().gFmTabFromZRflag, kFalse);
  // The double click has cleared the opener flag, so kTrue after this second click can only come
  // from the menu setting it again, not from a value left over from the first opening.
  menu.cmdfmTab.userClick();
  EXPECT_EQ(desk.p.navigation().gFmTabFromZRflag, kTrue);
}

}  // namespace
}  // namespace kv
