// The result of each matrix window is labelled with what it is: the title of
// its result list, the corner cell of its result grid and the caption of the
// result window (the transposition's in-window panel: its title label).
#include <gtest/gtest.h>

#include "matrix/matrix_windows.h"
#include "platform/model/list_box.h"
#include "support/matrix_fixture.h"

namespace kv {
namespace {

// GoogleTest builds a new fixture for each TEST_F, so the cases in the loop below share one set of
// windows and run in table order.
class MatrixResultLabelsTest : public ::testing::Test, protected test::ProductWindowsFixture {};

TEST_F(MatrixResultLabelsTest, EachWindowNamesItsResult) {
  WindowSystem& ws = p.windows();
  // Has to come before the loop: the two FormMatrixABPM cases expect this same window to carry a
  // different caption after their runs.
  EXPECT_EQ(ws.form(frmPMResultMatrix::kWindow).Caption(), "Result:Matrix Plus/Minus");  // before any run
  const struct {
    const char* window;
    const char* result;  // nullptr: the in-window panel
    // The sizes make every matrix 1 x 1, so one cell value per matrix is enough: the FormMatrixKM4
    // case has five sizes but four cells, 2 to 5.
    std::vector<std::string> sizes;
    std::vector<std::string> cells;
    // Tells apart the two FormMatrixABPM cases, which have equal input; the second also shows that
    // the labels of the plus run are replaced.
    bool minus;
    const char* title;
    const char* corner;
    const char* caption;
  } cases[] = {
      {"FormMatrixInv", "frmInvResultMatrix", {"1"}, {"2"}, false, "Result matrix (inverse matrix of A):",
       " Matrix R:", "Result matrix (inverse matrix of A):"},
      {"frmMtransposition", nullptr, {"1", "1"}, {"2"}, false, "Result matrix (transposed matrix of A):",
       " Matrix R:", "Result matrix (transposed matrix of A):"},
      {"FormMatrixKM4", "frmKM4ResultMatrix", {"1", "1", "1", "1", "1"}, {"2", "3", "4", "5"}, false,
       "Result matrix ABCD:", " Matrix R:", "Result matrix ABCD:"},
      {"FormMatrixKM3", "frmKM3ResultMatrix", {"1", "1", "1", "1"}, {"2", "3", "4"}, false, "Result matrix ABC:",
       " Matrix R:", "Result matrix ABC:"},
      {"FormMatrixKM2", "frmKM2ResultMatrix", {"1", "1", "1"}, {"2", "3"}, false, "Result matrix AB:", " Matrix R:",
       "Result matrix AB:"},
      {"FormMatrixABPM", "frmPMResultMatrix", {"1", "1"}, {"2", "3"}, false, "Result matrix:", " A + B ",
       "Result matrix:Matrix A + Matrix B"},
      {"FormMatrixABPM", "frmPMResultMatrix", {"1", "1"}, {"2", "3"}, true, "Result matrix:", " A - B ",
       "Result matrix:Matrix A - Matrix B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.window) + (c.minus ? " minus" : ""));
    MatrixWindow& w = ws.form<MatrixWindow>(c.window);
    FillAndRun(w, c.sizes, c.cells, c.minus);
    // A failed ASSERT ends the whole test, so later cases do not run; front() is evaluated only on
    // failure, when a message exists.
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    const std::vector<std::string> list = test::ListLines(test::ShownList(w));
    // Guards the index below: the title is the fourth list line, so at least four are needed.
    ASSERT_GT(list.size(), 3u);
    EXPECT_EQ(list[3], c.title);
    if (c.result) {
      MatrixResultWindow& r = ws.form<MatrixResultWindow>(c.result);
      EXPECT_TRUE(r.Visible());
      EXPECT_EQ(r.Grid.TextMatrix(0, 0), c.corner);
      // CellAlignment() takes no coordinates and reads the current cell, so the corner is selected
      // first; TextMatrix names its cell itself.
      r.Grid.setRow(0);
      r.Grid.setCol(0);
      EXPECT_EQ(r.Grid.CellAlignment(), flexAlignCenterCenter);
      EXPECT_EQ(r.Caption(), c.caption);
    } else {
      EXPECT_TRUE(w.FrameGridR.Visible());
      EXPECT_EQ(w.GridR.TextMatrix(0, 0), c.corner);
      EXPECT_EQ(w.FrameGridrLabel.Caption(), c.caption);
    }
  }
}

}  // namespace
}  // namespace kv
