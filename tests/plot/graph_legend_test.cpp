/*
 * Drives the legend panel of the graph window through simulated clicks, dialog answers and drags.
 * A row of the panel has four labels for one text box: the first shows or hides the box, the other
 * three set its font colour, field colour and font size. Dragging and resizing go instead to the
 * box that was clicked last, so the tests show a box, click it and only then move or resize it.
 * Dialog answers are set before the click that opens the dialog. All tests share the fixture,
 * whose helper opens the panel as a user would.
 */
#include <gtest/gtest.h>

#include <functional>

#include "plot/plot_fixture.h"

namespace kv::test {
namespace {

class GraphLegendTest : public PlotTest {
 protected:
  // Opens the legend panel as its menu does.
  FormP1& Panel() {
    G().Show();
    G().mnuBeschriftung_Click();
    // The same window that G() gives, now with its panel open; the first test calls G() directly
    // because it checks the panel while still hidden.
    return G();
  }
};

TEST_F(GraphLegendTest, PanelAndBoxesAfterLoad) {
  FormP1& g = G();
  EXPECT_FALSE(g.Frame1.Visible());
  EXPECT_EQ(g.Frame1.Caption(), "Text formatting field");
  EXPECT_EQ(g.Frame1.BackColor(), RGB(220, 220, 220));
  EXPECT_EQ(g.gN, 0);
  // Row 0 is an empty filler, so that n indexes the captions and the controls alike from 1 to 5.
  const char* rows[6][4] = {{},
                            {"Legend 1:", "1-Font colour", "1-Field colour", "1-Font size"},
                            {"Legend 2:", "2-Font colour", "2-Field colour", "2-Font size"},
                            {"Legend 3:", "3-Font colour", "3-Field colour", "3-Font size"},
                            {"Legend 4:", "4-Font colour", "4-Field colour", "4-Font size"},
                            {"Legend 5:", "5-Font colour", "5-Field colour", "5-Font size"}};
  for (int n = 1; n <= 5; ++n) {
    // Same order as the caption columns, because c also gives the position: the font size label of
    // row 2 (c = 3) stands at 200 + 3900 = 4100, 1000.
    const Label* cells[] = {g.LegendLabel[n], g.LegendForec[n], g.LegendBackc[n], g.LegendFont[n]};
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(cells[c]->Caption(), rows[n][c]);
      EXPECT_EQ(cells[c]->Left(), 200 + 1300 * c) << rows[n][c];
      EXPECT_EQ(cells[c]->Top(), 500 * n) << rows[n][c];
      EXPECT_EQ(cells[c]->BackColor(), c == 0 ? RGB(255, 255, 192) : RGB(255, 255, 255));
    }
    const TextBox& box = *g.TextLB[n];
    EXPECT_FALSE(box.Visible());
    EXPECT_EQ(box.DragMode(), 0);
    EXPECT_EQ(box.Tag(), "TagTextLB" + std::to_string(n));
    // Box 3 starts at 480 + 2400 = 2880; a width of 1092 in a pitch of 1200 leaves gaps of 108
    // between the boxes.
    EXPECT_EQ(box.Left(), 480 + 1200 * (n - 1));
    EXPECT_EQ(box.Top(), 120);
    EXPECT_EQ(box.Width(), 1092);
  }
  EXPECT_EQ(g.Command1.Caption(), "Close");
  EXPECT_EQ(g.Command1.Top(), 2900);
  EXPECT_EQ(g.Command1.Width(), 5100);
  EXPECT_EQ(g.LabelFrame1.Height(), 4650);
}

TEST_F(GraphLegendTest, RowLabelsShowAndHideTheirBoxesAndSetColoursAndSizes) {
  FormP1& g = Panel();
  EXPECT_EQ(g.Frame1.DragMode(), 1);
  // A hidden box takes its colour and shows it later.
  tp.commonDialog().ChooseColor(RGB(0, 128, 255));
  g.LegendBackc[3]->userClick();
  EXPECT_EQ(g.gN, 3);
  EXPECT_FALSE(g.TextLB[3]->Visible());
  EXPECT_EQ(g.TextLB[3]->BackColor(), RGB(0, 128, 255));
  g.LegendLabel[3]->userClick();
  EXPECT_TRUE(g.TextLB[3]->Visible());

  tp.commonDialog().ChooseColor(RGB(200, 0, 0));
  g.LegendForec[2]->userClick();
  EXPECT_EQ(g.TextLB[2]->ForeColor(), RGB(200, 0, 0));
  FontChoice font;
  font.name = "Courier New";
  font.size = 14;
  // Bold differs from the box's own font, so copying the whole font instead of its size would show
  // up below.
  font.bold = true;
  tp.commonDialog().ChooseFont(font);
  g.LegendFont[2]->userClick();
  EXPECT_EQ(g.TextLB[2]->FontSize(), 14);
  EXPECT_FALSE(g.TextLB[2]->FontBold());  // only the size is taken

  // Cancelled dialogs leave the box as it was.
  tp.commonDialog().Cancel();
  g.LegendBackc[3]->userClick();
  EXPECT_EQ(g.TextLB[3]->BackColor(), RGB(0, 128, 255));
  tp.commonDialog().Cancel();
  g.LegendFont[2]->userClick();
  EXPECT_EQ(g.TextLB[2]->FontSize(), 14);

  // A double click hides the box and keeps the current one.
  g.LegendLabel[2]->userDblClick();
  EXPECT_FALSE(g.TextLB[2]->Visible());
  EXPECT_EQ(g.gN, 2);
  g.Command1.userClick();
  EXPECT_FALSE(g.Frame1.Visible());
}

// Every way the graph window offers to put the legend panel away hides it.
TEST_F(GraphLegendTest, ThePanelHidesByEachOfItsWays) {
  const struct {
    const char* way;
    std::function<void(FormP1&)> act;
  } ways[] = {
      {"double click on the panel", [](FormP1& g) { g.LabelFrame1.userDblClick(); }},
      {"close button", [](FormP1& g) { g.Command1.userClick(); }},
      {"double click on the canvas", [](FormP1& g) { g.P1.userDblClick(); }},
      {"hide menu", [](FormP1& g) { g.mnuFrame.userClick(); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    // Opened anew in each pass, since the pass before left the panel hidden; the assertion after
    // it keeps a panel that never opened from passing as one that was closed.
    FormP1& g = Panel();
    ASSERT_TRUE(g.Frame1.Visible());
    way.act(g);
    EXPECT_FALSE(g.Frame1.Visible());
  }
}

TEST_F(GraphLegendTest, OnlyTheBoxClickedLastIsDraggedAndResized) {
  FormP1& g = Panel();
  for (int n : {1, 2}) g.LegendLabel[n]->userClick();
  // Box 2 is clicked first so that the click on box 1 has a drag mode to take away from it.
  g.TextLB[2]->userClick();
  g.TextLB[1]->userClick();
  EXPECT_EQ(g.TextLB[1]->DragMode(), 1);
  EXPECT_EQ(g.TextLB[2]->DragMode(), 0);
  EXPECT_EQ(g.gN, 1);
  const Single width = g.TextLB[1]->Width();
  g.mnuTextRahmenbP.userClick();
  g.mnuTextRahmenbm.userClick();
  // The two steps multiply: 1092 grows to 1201.2 and shrinks to about 1081, not back to 1092. The
  // tolerance of 1 still tells these apart.
  EXPECT_NEAR(g.TextLB[1]->Width(), 0.99 * width, 1);
  EXPECT_EQ(g.TextLB[2]->Width(), width);

  // Losing the focus ends both.
  g.LegendLabel[4]->userClick();
  g.TextLB[4]->userClick();
  EXPECT_EQ(g.TextLB[1]->DragMode(), 0);
  g.Command1.SetFocus();
  EXPECT_EQ(g.gN, 0);
  EXPECT_EQ(g.TextLB[4]->DragMode(), 0);
  const Single before = g.TextLB[4]->Width();
  // Called directly, not through a menu item, to show that the resizing itself does nothing while
  // no box is picked.
  g.ResizeLegendBox(true, true);
  EXPECT_EQ(g.TextLB[4]->Width(), before);
}

// Each item of the box menu, by the caption the user sees, changes one side
// of the box clicked last by a tenth and leaves the other side alone.
TEST_F(GraphLegendTest, EachBoxMenuItemChangesItsOwnSide) {
  const struct {
    const char* caption;
    Menu& (*item)(FormP1&);
    double widthFactor;
    double heightFactor;
  } items[] = {
      {"Textframe (B+)", [](FormP1& g) -> Menu& { return g.mnuTextRahmenbP; }, 1.1, 1.0},
      {"Textframe (B-)", [](FormP1& g) -> Menu& { return g.mnuTextRahmenbm; }, 0.9, 1.0},
      {"Textframe (H+)", [](FormP1& g) -> Menu& { return g.mnuTextRahmenHP; }, 1.0, 1.1},
      {"Textframe (H-)", [](FormP1& g) -> Menu& { return g.mnuTextRahmenmHM; }, 1.0, 0.9},
  };
  FormP1& g = Panel();
  g.LegendLabel[3]->userClick();
  for (const auto& c : items) {
    SCOPED_TRACE(c.caption);
    Menu& item = c.item(g);
    EXPECT_EQ(item.Caption(), c.caption);
    g.TextLB[3]->userClick();
    // Measured afresh for each item because the changes add up: after the first two items the
    // width is already 0.99 of what it was.
    const Single width = g.TextLB[3]->Width();
    const Single height = g.TextLB[3]->Height();
    item.userClick();
    EXPECT_NEAR(g.TextLB[3]->Width(), c.widthFactor * width, 1);
    EXPECT_NEAR(g.TextLB[3]->Height(), c.heightFactor * height, 1);
  }
}

TEST_F(GraphLegendTest, DraggedBoxesAndPanelFollowThePointerOnAScaledCanvas) {
  Define("Y=X*X", "X", "-2", "5", "1");
  Run();  // the canvas now has the plot's scale
  FormP1& g = Panel();
  // On a canvas scaled in twips a missing conversion of the drop point could go unnoticed, so the
  // test insists on another scale.
  ASSERT_NE(g.P1.ScaleMode(), vbTwips);
  g.LegendLabel[1]->userClick();
  g.TextLB[1]->userClick();
  WindowSystem& ws = p.windows();
  ws.beginDrag(*g.TextLB[1]);
  ws.dragMove(g, &g.P1, 100, 60);
  ws.dragDrop(g, &g.P1, 100, 60);
  // The drop point is in pixels and the box position in twips; at 96 dpi a pixel is 15 twips, so
  // 16 allows for about one pixel of rounding.
  EXPECT_NEAR(g.TextLB[1]->Left(), g.P1.ScaleX(100, vbPixels, vbTwips), 16);
  EXPECT_NEAR(g.TextLB[1]->Top(), g.P1.ScaleY(60, vbPixels, vbTwips), 16);

  ws.beginDrag(g.Frame1);
  ws.dragMove(g, &g.P1, 40, 30);
  ws.dragDrop(g, &g.P1, 40, 30);
  EXPECT_NEAR(g.Frame1.Left(), g.P1.ScaleX(40, vbPixels, vbTwips), 16);
  EXPECT_NEAR(g.Frame1.Top(), g.P1.ScaleY(30, vbPixels, vbTwips), 16);

  // A double click on the canvas hides panel and boxes; they keep their place.
  const Single left = g.TextLB[1]->Left();
  g.P1.userDblClick();
  EXPECT_FALSE(g.Frame1.Visible());
  EXPECT_FALSE(g.TextLB[1]->Visible());
  EXPECT_EQ(g.TextLB[1]->Left(), left);
}

}  // namespace
}  // namespace kv::test
