// What every matrix window does alike: its smart calculator menu, the popup
// menu on its surface and the result lists the user drags about.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/smart_hand_over_state.h"
#include "common/window_positions.h"
#include "matrix/matrix_windows.h"
#include "platform/model/window_system.h"
#include "support/matrix_fixture.h"

namespace kv {
namespace {

class MatrixWindowFamily : public ::testing::Test, protected test::MatrixFixture {
 protected:
  MatrixWindowFamily() { test::RegisterMatrixWindows(*this); }
  static constexpr const char* kWindows[] = {"FormMatrixInv", "frmMtransposition", "FormMatrixKM4",
                                             "FormMatrixKM3", "FormMatrixKM2",     "FormMatrixABPM"};
};

// The smart calculator stands beside the window whose menu opened it and
// keeps its state in that window's own file.
TEST_F(MatrixWindowFamily, EachWindowKeepsTheSmartCalculatorInItsOwnFile) {
  struct Row {
    const char* window;
    const char* file;
    bool backHidesSmart = true;  // else it stays for the user to go on with
  };
  const Row rows[] = {
      {"FormMatrixInv", "SmartatInv.BIN"},  {"frmMtransposition", "SmartatTrans.BIN", false},
      {"FormMatrixKM4", "SmartatKM4.BIN"},  {"FormMatrixKM3", "SmartatKM3.BIN"},
      {"FormMatrixKM2", "SmartatKM2.BIN"},  {"FormMatrixABPM", "SmartatAB.BIN"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.window);
    p.smartHandOver().gSmartHostKey = "SmartatUni";
    std::filesystem::remove(sys() + "/" + r.file);
    std::filesystem::remove(sys() + "/SmartatUni.BIN");
    auto& w = p.windows().form<MatrixWindow>(r.window);
    w.Show();
    w.mnuKonstante.userClick();
    Form& smart = p.windows().form("smallfrm4");
    ASSERT_TRUE(smart.Visible());
    w.mnuZurueck.userClick();  // Back saves the smart calculator and hides it
    EXPECT_EQ(smart.Visible(), !r.backHidesSmart);
    smart.Hide();
    EXPECT_TRUE(std::filesystem::exists(sys() + "/" + r.file));
    EXPECT_FALSE(std::filesystem::exists(sys() + "/SmartatUni.BIN"));
    p.windows().form("formMatrixDeck").Hide();
  }
}

// Back keeps the place the user gave the window, which its next opening,
// also after a new start, takes from its file.
TEST_F(MatrixWindowFamily, BackKeepsThePlaceOfEachWindow) {
  const struct {
    const char* window;
    const char* file;
  } rows[] = {
      {"FormMatrixInv", "DeckfrmInv.BIN"}, {"frmMtransposition", "Deckfrmtrp.BIN"},
      {"FormMatrixKM4", "DeckfrmKM4.BIN"}, {"FormMatrixKM3", "DeckfrmKM3.BIN"},
      {"FormMatrixKM2", "DeckfrmKM2.BIN"}, {"FormMatrixABPM", "DeckfrmAB.BIN"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.window);
    auto& w = p.windows().form<MatrixWindow>(r.window);
    w.Show();
    w.Move(1230, 945, 12300, 9300);
    w.mnuZurueck.userClick();
    EXPECT_FALSE(w.Visible());
    EXPECT_EQ(ReadDeckRecord(sys() + "/" + r.file), (DeckRecord{945, 1230, 9300, 12300}));
    p.windows().form("formMatrixDeck").Hide();
  }
}

// The right button on the window's surface opens its popup menu; the left
// one does not.
TEST_F(MatrixWindowFamily, TheRightButtonOnTheSurfaceOpensThePopupMenu) {
  for (const char* name : kWindows) {
    SCOPED_TRACE(name);
    auto& w = p.windows().form<MatrixWindow>(name);
    w.Show();
    w.userMouseDown(vbLeftButton, 0, 5, 5);
    EXPECT_EQ(w.pendingPopup(), nullptr);
    w.userMouseDown(vbRightButton, 0, 5, 5);
    EXPECT_EQ(w.pendingPopup(), &w.mnuTovik);
    w.clearPendingPopup();
    w.Hide();
  }
}

// A result list panel opens inside the window's client area as the window
// first shows, its list and close bar inside the panel.
TEST_F(MatrixWindowFamily, AResultListPanelOpensInsideTheWindow) {
  for (const char* name : kWindows) {
    SCOPED_TRACE(name);
    auto& w = p.windows().form<MatrixWindow>(name);
    w.Show();
    for (std::size_t l = 0; l < w.listFrames.size(); ++l) {
      SCOPED_TRACE("list " + std::to_string(l));
      w.showListMenus[l]->userClick();
      const Frame& panel = *w.listFrames[l];
      ASSERT_TRUE(panel.Visible());
      EXPECT_GE(panel.Top(), 0);
      EXPECT_LE(panel.Top() + panel.Height(), w.ScaleHeight());
      for (const Control* c : std::initializer_list<const Control*>{w.lists[l], w.listCloseButtons[l]}) {
        EXPECT_GE(c->Top(), 0) << c->Name();
        EXPECT_LE(c->Top() + c->Height(), panel.Height()) << c->Name();
      }
    }
    w.Hide();
  }
}

// A result list dragged over the window goes where the pointer takes it.
TEST_F(MatrixWindowFamily, AResultListFollowsTheDrag) {
  for (const char* name : kWindows) {
    SCOPED_TRACE(name);
    auto& w = p.windows().form<MatrixWindow>(name);
    w.Show();
    w.showListMenus[0]->userClick();
    Frame& frame = *w.listFrames[0];
    ASSERT_TRUE(frame.Visible());
    frame.userMouseDown(vbLeftButton, 0, 5, 5);
    p.windows().dragMove(w, nullptr, 100, 80);
    p.windows().dragDrop(w, nullptr, 100, 80);
    EXPECT_EQ(frame.Left(), w.fromPixelX(100));
    EXPECT_EQ(frame.Top(), w.fromPixelY(80));
    w.Hide();
  }
}

}  // namespace
}  // namespace kv
