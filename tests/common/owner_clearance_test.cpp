// The rectangles a window placed beside its owner keeps clear, and where it
// goes, on a borderless owner whose controls sit at known places: every
// expected figure below is worked out by hand from those places.
#include "common/owner_clearance.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/model/command_button.h"
#include "platform/model/flex_grid.h"
#include "platform/model/form.h"
#include "platform/model/frame.h"
#include "platform/model/label.h"
#include "platform/model/list_box.h"
#include "platform/model/text_box.h"
#include "platform/model/window_system.h"
#include "platform/testing/headless.h"

namespace kv {
namespace {

// Owner at (1000, 2000), 9000 x 6000, no border and no menu bar, so that
// its inner area starts at its outer corner.
class Owner : public Form {
 public:
  explicit Owner(WindowSystem& ws)
      : Form(ws, "frmOwner"),
        outer(add<Frame>("outer")),
        inner(add<Frame>("inner")),
        nested(add<CommandButton>("nested")),
        field(add<TextBox>("field")),
        grid(add<FlexGrid>("grid")),
        caption(add<Label>("caption")),
        hidden(add<CommandButton>("hidden")),
        list(add<ListBox>("list")) {
    setBorderStyle(vbBSNone);
    Move(1000, 2000, 9000, 6000);
    outer.Move(300, 400, 5000, 3000);
    inner.setContainer(&outer);
    inner.Move(100, 150, 3000, 2000);
    nested.setContainer(&inner);
    nested.Move(120, 200, 900, 350);
    field.Move(500, 5000, 2000, 300);
    grid.Move(6000, 500, 2900, 5000);
    grid.setRows(3);
    grid.setCols(2);
    for (Long r = 0; r < 3; ++r) grid.setRowHeight(r, 240);
    for (Long c = 0; c < 2; ++c) grid.setColWidth(c, 1000);
    caption.Move(4000, 4500, 1500, 300);
    hidden.Move(3000, 3500, 900, 350);
    hidden.setVisible(false);
    list.Move(6000, 4000, 2500, 1500);
  }
  Frame& outer;
  Frame& inner;
  CommandButton& nested;
  TextBox& field;
  FlexGrid& grid;
  Label& caption;
  CommandButton& hidden;
  ListBox& list;
};

// Another window beside the owner, with a button of its own.
class Sibling : public Form {
 public:
  explicit Sibling(WindowSystem& ws) : Form(ws, "frmSibling") { add<CommandButton>("close").Move(100, 100, 900, 350); }
};

class OwnerClearance : public ::testing::Test {
 protected:
  OwnerClearance() {
    h.fakes.screen->width = 15360;  // 1024 x 768 pixels
    h.fakes.screen->height = 11520;
    ws.registerClass("frmOwner", [](WindowSystem& w) { return std::make_unique<Owner>(w); });
    ws.registerClass("frmBeside", [](WindowSystem& w) { return std::make_unique<Form>(w, "frmBeside"); });
    ws.registerClass("frmSibling", [](WindowSystem& w) { return std::make_unique<Sibling>(w); });
  }
  Owner& owner() { return ws.form<Owner>("frmOwner"); }
  Form& window(Single left, Single top, Single width, Single height) {
    Form& w = ws.form("frmBeside");
    w.Move(left, top, width, height);
    return w;
  }
  HeadlessServices h = MakeHeadless("/tmp");
  WindowSystem ws{h.services};
};

TEST_F(OwnerClearance, ButtonsFieldsAndUsedGridCellsOnTheScreen) {
  Owner& o = owner();
  o.Show();
  ASSERT_EQ(o.frameLeft(), 0);
  ASSERT_EQ(o.frameTop(), 0);
  const std::vector<ScreenRect> rects = ControlsToKeepClear(o);
  ASSERT_EQ(rects.size(), 4u);
  // Inside two frames: 1000 + 300 + 100 + 120, 2000 + 400 + 150 + 200.
  EXPECT_EQ(rects[0].left, 1520);
  EXPECT_EQ(rects[0].top, 2750);
  EXPECT_EQ(rects[0].width, 900);
  EXPECT_EQ(rects[0].height, 350);
  EXPECT_TRUE(rects[0].button);
  EXPECT_EQ(rects[1].left, 1500);
  EXPECT_EQ(rects[1].top, 7000);
  EXPECT_TRUE(rects[1].button);
  // Of the grid, its two columns of 1000 and three rows of 240.
  EXPECT_EQ(rects[2].left, 7000);
  EXPECT_EQ(rects[2].top, 2500);
  EXPECT_EQ(rects[2].width, 2000);
  EXPECT_EQ(rects[2].height, 720);
  EXPECT_FALSE(rects[2].button);
  // The list whole, as area.
  EXPECT_EQ(rects[3].left, 7000);
  EXPECT_EQ(rects[3].top, 6000);
  EXPECT_EQ(rects[3].width, 2500);
  EXPECT_EQ(rects[3].height, 1500);
  EXPECT_FALSE(rects[3].button);
}

TEST_F(OwnerClearance, WhereTheWindowGoes) {
  const IScreen& screen = *h.services.screen;
  owner().Show();
  const struct {
    const char* what;
    Single left, top, width, height;
    Single wantLeft, wantTop;
  } cases[] = {
      // Over the owner's lists and background only: stays.
      {"clear", 3000, 5800, 2500, 1000, 3000, 5800},
      // Over the button inside the frames: to the owner's right, 1000 + 9000.
      {"over the nested button", 1400, 2600, 3000, 2000, 10000, 2600},
      // Clear but beyond the lower right corner: onto the screen.
      {"beyond the screen", 14000, 11000, 3000, 2000, 15360 - 3000, 11520 - 2000},
      // Over a grid cell. On the right it is drawn back onto the screen at
      // 15360 - 7000 = 8360, where it still meets the grid; on the left, at
      // 0, it meets the button; below the owner, at 2000 + 6000, it is clear.
      {"over the grid, wide", 6500, 2300, 7000, 1000, 6500, 8000},
      // Over the list: to the owner's right.
      {"over the list", 6800, 6500, 2000, 1000, 10000, 6500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Form& w = window(c.left, c.top, c.width, c.height);
    KeepOwnerControlsClear(w, owner(), screen);
    EXPECT_EQ(w.Left(), c.wantLeft);
    EXPECT_EQ(w.Top(), c.wantTop);
  }

  // Where the user put it, it stays, over the button and partly off the screen.
  Form& w = window(0, 0, 3000, 2000);
  w.Show();
  w.userMoveResize(1400, 10000, 3000, 2000);
  KeepOwnerControlsClear(w, owner(), screen);
  EXPECT_EQ(w.Left(), 1400);
  EXPECT_EQ(w.Top(), 10000);
}

// Another window shown beside the same owner is kept clear as the owner's
// buttons are: a window that appears over it moves. On the owner's right
// (10000) it would meet it, on the left (0) the nested button; below the
// owner (top 8000) it is clear. A window of another owner is passed over.
TEST_F(OwnerClearance, AWindowKeepsClearOfTheOwnersOtherWindows) {
  const IScreen& screen = *h.services.screen;
  owner().Show();
  Form& sibling = ws.form("frmSibling");
  sibling.Move(10000, 2000, 3000, 2000);
  ShowBesideOwner(sibling, owner(), screen);
  ASSERT_EQ(sibling.Left(), 10000);
  EXPECT_EQ(sibling.ownerName(), "frmOwner");
  const std::vector<ScreenRect> rects = SiblingsToKeepClear(window(0, 0, 100, 100), owner());
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_TRUE(rects[0].button);
  EXPECT_EQ(rects[0].left, 10000);
  EXPECT_EQ(rects[0].width, 3000);
  EXPECT_TRUE(rects[1].button);  // its button, inside its frame
  EXPECT_EQ(rects[1].left, 10000 + sibling.frameLeft() + 100);

  Form& w = window(10500, 2500, 3000, 2000);
  ShowBesideOwner(w, owner(), screen);
  EXPECT_EQ(w.Left(), 10500);
  EXPECT_EQ(w.Top(), 8000);
  EXPECT_EQ(w.ownerName(), "frmOwner");

  // Hidden, or shown beside another window, it no longer counts.
  w.Hide();
  w.Move(10500, 2500);
  sibling.setOwnerName("frmOther");
  ShowBesideOwner(w, owner(), screen);
  EXPECT_EQ(w.Left(), 10500);
  EXPECT_EQ(w.Top(), 2500);
}

}  // namespace
}  // namespace kv
