// Grids that a size, a load or a run builds anew for a smaller matrix: where
// the scroll bars go with the cells, the grid shows from its first row and
// column, however far the user had scrolled the larger one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "matrix/lgs_result_window.h"
#include "matrix/lgs_window.h"
#include "matrix/matrix_file.h"
#include "platform/services/files.h"
#include "support/grid_view.h"
#include "support/matrix_fixture.h"

namespace kv {
namespace {

class GridViewAfterResize : public ::testing::Test, protected test::ProductWindowsFixture {
 protected:
  // Loads and solves the system of 30 unknowns whose matrix is the unit
  // matrix, each right-hand side 1.
  void SolveThirtyUnknowns(frmLGS& w) {
    std::vector<std::string> unit(30 * 30, "0");
    for (std::size_t k = 0; k < 30; ++k) unit[k * 31] = "1";
    WriteLines(tp.documents + "/unit.txt", MatrixFileLines("h", "s", "t", 30, 30, unit));
    WriteLines(tp.documents + "/b.txt", MatrixFileLines("h", "s", "t", 30, 1, std::vector<std::string>(30, "1")));
    tp.commonDialog().ChooseFile(tp.documents + "/unit.txt");
    w.mnuKoeffizientenMatrixladen.userClick();
    tp.commonDialog().ChooseFile(tp.documents + "/b.txt");
    w.mnuSpaltenvektorladen.userClick();
    w.cmdRun.userClick();
  }
  // Multiplies a column of 30 ones by a row of 30 ones: a result of 30 x 30.
  FormMatrixKM2& MultiplyThirtyByThirty() {
    std::vector<std::string> cells(60, "1");
    FillAndRun(Window<FormMatrixKM2>(), {"30", "1", "30"}, cells);
    return Window<FormMatrixKM2>();
  }
};

TEST_F(GridViewAfterResize, ASmallerMatrixShowsFromTheFirstCell) {
  struct Road {
    const char* name;
    std::function<FlexGrid&()> large;  // builds and shows the large grid
    std::function<void()> small;        // builds it again for a small matrix
  };
  const Road roads[] = {
      {"equation system by its size",
       [&]() -> FlexGrid& {
         frmLGS& w = p.windows().form<frmLGS>("frmLGS");
         w.Show();
         test::ScreenBars(w.Grid1);
         Enter(w.Text1, "30");
         return w.Grid1;
       },
       [&] { Enter(p.windows().form<frmLGS>("frmLGS").Text1, "2"); }},
      {"equation system result by a run",
       [&]() -> FlexGrid& {
         frmLGS& w = p.windows().form<frmLGS>("frmLGS");
         FlexGrid& result = p.windows().form<frmLGSResultMatrix>("frmLGSResultMatrix").GridR;
         test::ScreenBars(result);
         SolveThirtyUnknowns(w);
         return result;
       },
       [&] {
         frmLGS& w = p.windows().form<frmLGS>("frmLGS");
         Enter(w.Text1, "2");
         for (const char* cell : {"1", "1", "3", "1", "-1", "1"}) Enter(w.Text2, cell);
         w.cmdRun.userClick();
       }},
      {"product input grid by the sizes",
       [&]() -> FlexGrid& {
         auto& w = Window<FormMatrixKM2>();
         w.Show();
         for (FlexGrid* g : w.grids) test::ScreenBars(*g);
         for (TextBox* f : w.sizeFields) Enter(*f, "30");
         return *w.grids[0];
       },
       [&] {
         for (TextBox* f : Window<FormMatrixKM2>().sizeFields) Enter(*f, "2");
       }},
      {"product result by a run",
       [&]() -> FlexGrid& {
         FlexGrid& result = ResultGrid<frmKM2ResultMatrix>();
         test::ScreenBars(result);
         MultiplyThirtyByThirty();
         return result;
       },
       [&] { FillAndRun(Window<FormMatrixKM2>(), {"1", "1", "1"}, {"2", "3"}); }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    FlexGrid& g = road.large();
    ASSERT_TRUE(g.showsVerticalBar());
    // The user scrolls to the far corner.
    g.userScroll(g.Rows() - 1, g.Cols() - 1);
    ASSERT_GT(g.TopRow(), g.FixedRows());
    road.small();
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_LT(g.Rows(), 5);
    EXPECT_EQ(test::HiddenWithoutABar(g), "");
  }
}

// A run writes its result cell by cell, each made current: the result of 30
// unknowns, or of a product of 30 rows, then shows from its first row and
// column. Where the user scrolls it, it stays as its window is activated
// again or resized.
TEST_F(GridViewAfterResize, ALongResultShowsFromItsStartAndStaysWhereTheUserScrolls) {
  struct Road {
    const char* name;
    std::function<Form&()> run;  // gives the window whose run it was
    std::function<FlexGrid&()> result;
  };
  const Road roads[] = {
      {"equation system",
       [&]() -> Form& {
         frmLGS& w = p.windows().form<frmLGS>("frmLGS");
         w.Show();
         SolveThirtyUnknowns(w);
         return w;
       },
       [&]() -> FlexGrid& { return p.windows().form<frmLGSResultMatrix>("frmLGSResultMatrix").GridR; }},
      {"product",
       [&]() -> Form& { return MultiplyThirtyByThirty(); },
       [&]() -> FlexGrid& { return ResultGrid<frmKM2ResultMatrix>(); }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    Form& owner = road.run();
    FlexGrid& g = road.result();
    Form& window = g.owner();
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    ASSERT_TRUE(window.Visible());
    ASSERT_TRUE(g.showsVerticalBar());
    EXPECT_EQ(g.TopRow(), g.FixedRows());
    EXPECT_EQ(g.LeftCol(), g.FixedCols());
    // The user scrolls, goes to the window of the run and comes back, and
    // makes the result window larger.
    g.userScroll(10, g.LeftCol());
    owner.SetFocus();
    window.SetFocus();
    window.userMoveResize(window.Left(), window.Top(), window.Width() + 300, window.Height() + 300);
    EXPECT_EQ(g.TopRow(), 10);
  }
}

}  // namespace
}  // namespace kv
