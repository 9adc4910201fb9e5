// Windows that keep a saved place: coming back to one from another window of
// the program leaves it where the user moved it; a place file removed
// meanwhile (Reset all) gives the window the place it takes when it opens
// without one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/window_positions.h"
#include "shell_fixture.h"

namespace kv::test {
namespace {

struct PlacedWindow {
  const char* window;
  const char* file;    // in the settings folder
  const char* opener;  // the main window's button that opens it; nullptr: shown directly
  bool keepsPlaceWithoutFile = false;
};

const PlacedWindow kPlacedWindows[] = {
    {"FormH", "DeckfrmH.BIN", nullptr},
    {"form4", "DeckUni.BIN", "cmdfRechner"},
    {"form1", "Deckfrm100.BIN", "cmdTRechner"},
    {"frmPlott", "DeckfrmPlott.BIN", "cmdFkt"},
    {"FormZR", "DeckfrmZR.BIN", "cmdZins"},
    {"Form2", "DeckfrmZZ1.BIN", nullptr},
    {"Form27", "Deckfrm27.BIN", nullptr},
    {"FormfmTab", "DeckfrmFMTab.BIN", nullptr},
    {"frmLGS", "DeckfrmLGS.BIN", "cmdLGL"},
    {"frmLGSResultMatrix", "DeckLGSResultMatrix.BIN", nullptr},
    // An empty file leaves the matrix menu where it is.
    {"formMatrixDeck", "DeckMatrix.BIN", "cmdMatrizen", true},
    {"FormMatrixInv", "DeckfrmInv.BIN", nullptr},
    {"FormMatrixKM4", "DeckfrmKM4.BIN", nullptr},
    {"frmInvResultMatrix", "DeckInvResultMatrix.BIN", nullptr},
};

// Starts the program (a first run) and opens the window; `withoutFile`
// removes its place file first.
Form& Open(Shell& shell, const PlacedWindow& c, bool withoutFile = false) {
  shell.start();
  if (withoutFile) std::filesystem::remove(shell.sys() + "/" + c.file);
  Form& w = shell.window(c.window);
  if (c.opener)
    shell.main().findControl(c.opener)->userClick();
  else
    w.Show();
  return w;
}

TEST(ActivationPlace, ComingBackKeepsTheUsersMoveAndARemovedFileGivesTheDefaultPlace) {
  for (const PlacedWindow& c : kPlacedWindows) {
    SCOPED_TRACE(c.window);
    Shell fresh;
    const Form& first = Open(fresh, c, true);
    const Single defaultLeft = first.Left(), defaultTop = first.Top();

    Shell shell;
    Form& w = Open(shell, c);
    ASSERT_TRUE(w.Visible());
    Form& other = shell.window("frmAboutKvl");
    // A window that has not saved its place yet saves it as its Back menu would.
    const std::string file = shell.sys() + "/" + c.file;
    if (!std::filesystem::exists(file) || std::filesystem::file_size(file) == 0) WriteDeckRecord(file, DeckRecordOf(w));
    const Single left = w.Left() + 700, top = w.Top() + 500;
    w.userMoveResize(left, top, w.Width(), w.Height());
    other.Show();
    shell.p.windows().activate(w);
    EXPECT_EQ(w.Left(), left);
    EXPECT_EQ(w.Top(), top);

    std::filesystem::remove(file);
    shell.p.windows().activate(other);
    shell.p.windows().activate(w);
    EXPECT_EQ(w.Left(), c.keepsPlaceWithoutFile ? left : defaultLeft);
    EXPECT_EQ(w.Top(), c.keepsPlaceWithoutFile ? top : defaultTop);
  }
}

// A window the user moved, left with Back and opened again from the main
// window stands where the user put it.
TEST(ActivationPlace, BackAndOpeningAgainKeepsTheUsersMove) {
  const struct {
    const char* window;
    const char* opener;
    const char* back;
  } cases[] = {
      {"form4", "cmdfRechner", "mnuBack"},
      {"form1", "cmdTRechner", "mnuBack"},
      {"frmLGS", "cmdLGL", "mnuZurueck"},
      {"frmInterPo", "cmdInterPo", "mnuBack"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    Shell shell;
    shell.start();
    Form& w = shell.window(c.window);
    shell.main().findControl(c.opener)->userClick();
    ASSERT_TRUE(w.Visible());
    const Single left = w.Left() + 700, top = w.Top() + 500;
    w.userMoveResize(left, top, w.Width(), w.Height());
    shell.p.windows().activate(w);
    w.findControl(c.back)->userClick();
    ASSERT_FALSE(w.Visible());
    shell.main().findControl(c.opener)->userClick();
    ASSERT_TRUE(w.Visible());
    shell.p.windows().activate(w);
    EXPECT_EQ(w.Left(), left);
    EXPECT_EQ(w.Top(), top);
  }
}

}  // namespace
}  // namespace kv::test
