// The heading row and column of each result grid, as a user reads them.
#include <gtest/gtest.h>

#include "matrix/lgs_result_window.h"
#include "matrix/lgs_window.h"
#include "matrix/matrix_windows.h"
#include "support/matrix_fixture.h"

namespace kv {
namespace {

// Runs the matrix windows as a user would and compares the heading row and column of the result
// grid each run fills. A table of cases drives the product, sum and inversion windows through one
// loop, while the equation system has a fixture and test of its own. Both tests read the headings
// only after checking that the run raised no message.
std::vector<std::string> HeadingRow(FlexGrid& g) {
  std::vector<std::string> out;
  for (Long c = 0; c < g.Cols(); ++c) out.emplace_back(g.TextMatrix(0, c));
  return out;
}
// Starts at row 1: the corner cell already belongs to the heading row.
std::vector<std::string> HeadingColumn(FlexGrid& g) {
  std::vector<std::string> out;
  for (Long r = 1; r < g.Rows(); ++r) out.emplace_back(g.TextMatrix(r, 0));
  return out;
}

class ProductHeadingsTest : public ::testing::Test, protected test::ProductWindowsFixture {
 protected:
  ProductHeadingsTest() {
    Register<FormMatrixInv>();
    Register<frmInvResultMatrix>();
  }
};

// A 2 x 3 result (the inverse: 2 x 2) numbers its rows and columns from 1;
// every column of its values is centred, the last one too.
TEST_F(ProductHeadingsTest, RowsAndColumnsAreNumberedAndTheValuesCentred) {
  const std::vector<std::string> cols3{" Matrix R:", " 1", " 2", " 3"};
  // Twelve cells for two 2 x 3 matrices: 1 to 6 for the first, all 1 for the second.
  const std::vector<std::string> sum{"1", "2", "3", "4", "5", "6", "1", "1", "1", "1", "1", "1"};
  const struct {
    const char* window;
    const char* result;
    // The chain's dimensions in order: 2, 1, 3 means 2 x 1 times 1 x 3, hence 2 + 3 = 5 cells.
    std::vector<std::string> sizes;
    std::vector<std::string> cells;
    bool minus;
    // The expected heading row with its corner, which for sum and difference names the operation.
    std::vector<std::string> row;
  } cases[] = {
      {"FormMatrixKM2", "frmKM2ResultMatrix", {"2", "1", "3"}, {"1", "2", "1", "2", "3"}, false, cols3},
      {"FormMatrixKM3", "frmKM3ResultMatrix", {"2", "1", "1", "3"}, {"1", "2", "1", "1", "2", "3"}, false, cols3},
      {"FormMatrixKM4",
       "frmKM4ResultMatrix",
       {"2", "1", "1", "1", "3"},
       {"1", "2", "1", "1", "1", "2", "3"},
       false,
       cols3},
      {"FormMatrixABPM", "frmPMResultMatrix", {"2", "3"}, sum, false, {" A + B ", " 1", " 2", " 3"}},
      {"FormMatrixABPM", "frmPMResultMatrix", {"2", "3"}, sum, true, {" A - B ", " 1", " 2", " 3"}},
      {"FormMatrixInv", "frmInvResultMatrix", {"2"}, {"2", "1", "1", "1"}, false, {" Matrix R:", " 1", " 2"}},
  };
  WindowSystem& ws = p.windows();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.window) + (c.minus ? " minus" : ""));
    MatrixWindow& w = ws.form<MatrixWindow>(c.window);
    FillAndRun(w, c.sizes, c.cells, c.minus);
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    FlexGrid& g = ws.form<MatrixResultWindow>(c.result).Grid;
    EXPECT_EQ(HeadingRow(g), c.row);
    // Comparing whole vectors also pins the grid's size: two result rows and no spare one.
    EXPECT_EQ(HeadingColumn(g), (std::vector<std::string>{" 1", " 2"}));
    for (Long j = 1; j < g.Cols(); ++j) EXPECT_EQ(g.ColAlignment(j), flexAlignCenterCenter) << "column " << j;
  }
}

class LgsHeadingsTest : public ::testing::Test, protected test::ModuleFixture {
 protected:
  LgsHeadingsTest() {
    Register<frmLGS>();
    Register<frmLGSResultMatrix>();
    // The run evaluates the typed cells through instances of these two calculator windows.
    Register<smallfrm4>();
    Register<smallfrm4b>();
    RegisterPlain();
  }
};

// The solution's grid: the corner, the value column's heading and one
// unknown's name per row.
TEST_F(LgsHeadingsTest, UnknownsAreNamedRowByRow) {
  frmLGS& w = p.windows().form<frmLGS>("frmLGS");
  w.Show();
  test::MatrixFixture::Enter(w.Text1, "3");
  // Row by row with the right side last: x1 = 1, x2 = 2, x3 = 3, so a unique solution exists.
  for (const char* cell : {"1", "0", "0", "1", "0", "1", "0", "2", "0", "0", "1", "3"})
    test::MatrixFixture::Enter(w.Text2, cell);
  w.cmdRun.userClick();
  ASSERT_TRUE(Messages().empty()) << Messages().front();
  FlexGrid& g = p.windows().form<frmLGSResultMatrix>("frmLGSResultMatrix").GridR;
  EXPECT_EQ(HeadingRow(g), (std::vector<std::string>{"Vari.", "Results:"}));
  EXPECT_EQ(HeadingColumn(g), (std::vector<std::string>{"x 1", "x 2", "x 3"}));
}

}  // namespace
}  // namespace kv
