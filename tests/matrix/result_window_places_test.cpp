// The matrix result windows keep their places each in a file of its own:
// without one a window opens at its default place and size, a place the
// user gave it is written to its file on closing and taken at the next
// opening.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/folder_state.h"
#include "common/window_positions.h"
#include "matrix/lgs_result_window.h"
#include "matrix/matrix_windows.h"
#include "platform/model/window_system.h"
#include "support/matrix_fixture.h"

namespace kv {
namespace {

class ResultWindowPlaces : public ::testing::Test, protected test::ModuleFixture {
 protected:
  ResultWindowPlaces() {
    test::RegisterMatrixWindows(*this);
  }
};

TEST_F(ResultWindowPlaces, EachWindowHasItsFileAndDefaultPlace) {
  struct Row {
    const char* window;
    const char* file;
    Single defaultHeight;
  };
  const Row rows[] = {
      {"frmKM4ResultMatrix", "DeckKM4ResultMatrix.BIN", 3000}, {"frmKM3ResultMatrix", "DeckKM3ResultMatrix.BIN", 3000},
      {"frmKM2ResultMatrix", "DeckKM2ResultMatrix.BIN", 2000}, {"frmPMResultMatrix", "DeckPMResultMatrix.BIN", 2000},
      {"frmInvResultMatrix", "DeckInvResultMatrix.BIN", 2000}, {"frmLGSResultMatrix", "DeckLGSResultMatrix.BIN", 3000},
  };
  const IScreen& screen = *p.services().screen;
  const std::string folder = p.folders().gDeckFolder;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.window);
    const std::string file = folder + "/" + r.file;
    ASSERT_FALSE(std::filesystem::exists(file));
    Form& w = p.windows().form(r.window);
    w.Show();
    EXPECT_NEAR(w.Top(), 0.6 * screen.Height(), 1);
    EXPECT_NEAR(w.Left(), 0.3 * screen.Width(), 1);
    EXPECT_EQ(w.Height(), r.defaultHeight);
    EXPECT_EQ(w.Width(), 6000);
    w.userMoveResize(1200, 1500, 7000, 3500);
    w.userClose();
    EXPECT_EQ(ReadDeckRecord(file), (DeckRecord{1500, 1200, 3500, 7000}));
    Form& again = p.windows().form(r.window);
    again.Show();
    EXPECT_EQ(again.Top(), 1500);
    EXPECT_EQ(again.Left(), 1200);
    EXPECT_EQ(again.Width(), 7000);
    again.Hide();
  }
}

}  // namespace
}  // namespace kv
