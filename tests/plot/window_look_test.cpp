// How the plot window and the graph window look to a user: the canvas's
// edge and the coordinate label's font.
#include <gtest/gtest.h>

#include <cmath>

#include "plot/plot_fixture.h"

namespace kv::test {
namespace {

class WindowLookTest : public PlotTest {};

// The canvas lies borderless on the white window, and what is drawn and
// saved covers it to its edges.
TEST_F(WindowLookTest, GraphCanvasHasNoBorder) {
  W().Show();
  Define("Y=X*X", "X", "-2", "2", "1");
  Run();
  ASSERT_TRUE(G().Visible());
  PictureBox& canvas = G().P1;
  EXPECT_EQ(canvas.BorderStyle(), 0);
  EXPECT_EQ(canvas.ScaleX(canvas.ScaleWidth(), vbUser, vbTwips), canvas.Width());
  EXPECT_EQ(canvas.persistentImage().width(), std::lround(canvas.Width() / 15));
  EXPECT_EQ(canvas.persistentImage().height(), std::lround(canvas.Height() / 15));
}

// The coordinate label is 8 point bold, on the window's colour.
TEST_F(WindowLookTest, CoordinateLabelIsSmallAndBold) {
  frmPlott& w = W();
  w.Show();
  for (const char* item : {"mnuGradmass", "mnuPolarCoorSyst"}) {
    SCOPED_TRACE(item);
    w.findMenu(item).userClick();
    EXPECT_TRUE(w.LabelCoorSys.Visible());
    EXPECT_TRUE(w.LabelCoorSys.FontBold());
    EXPECT_EQ(w.LabelCoorSys.FontSize(), 8);
    EXPECT_EQ(w.LabelCoorSys.BackColor(), w.BackColor());
  }
}

}  // namespace
}  // namespace kv::test
