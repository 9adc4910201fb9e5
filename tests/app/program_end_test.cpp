// Every way of ending the program from a window, its end menu or its close
// box, deletes the program's temporary files and still writes what that
// window keeps at the end (its place, the places of its companions).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/model/menu.h"
#include "shell_fixture.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

struct EndWay {
  const char* window;
  const char* endMenu;  // nullptr: the close box
  // Files in the settings folder that the end writes (a place file is written
  // anew, so it is removed before the end).
  std::vector<const char*> written;
  std::function<void(Shell&)> open = nullptr;  // nullptr: the window is shown
};

const char* const kTemporary[] = {"RodovuVe1.bmp", "RODOVUVE7.BMP", "0", "Aaus.bmp", "UserB1.bmp"};

const std::vector<EndWay>& Ways() {
  static const std::vector<EndWay> ways = {
      {"FormH", "mnuEnd", {"DeckfrmH.BIN"}},
      {"FormH", nullptr, {"DeckfrmH.BIN"}},
      {"form4", "mnuEnd", {"DeckUni.BIN"}},
      {"form4", nullptr, {"DeckUni.BIN", "SmartatUni.BIN"},
       [](Shell& s) {
         s.main().cmdfRechner.userClick();
         s.window("smallfrm4").Show();
       }},
      {"frmPlott", "mnuEnd", {"DeckfrmPlott.BIN"}},
      {"frmPlott", nullptr, {"DeckfrmPlott.BIN"}},
      {"form1", "mnuSchliessen", {"Deckfrm100.BIN"}, [](Shell& s) { s.main().cmdTRechner.userClick(); }},
      {"form1", nullptr, {}, [](Shell& s) { s.main().cmdTRechner.userClick(); }},
      {"Form3", "mnuEnd", {}},
      {"Form3", nullptr, {}},
      {"frmLGS", "mnuSchliessen", {"DeckfrmLGS.BIN"}},
      {"frmLGS", nullptr, {"DeckfrmLGS.BIN"}},
      {"FormMatrixInv", "mnuSchliessen", {"DeckfrmInv.BIN"}},
      {"FormMatrixInv", nullptr, {"DeckfrmInv.BIN"}},
      {"frmMtransposition", "mnuSchliessen", {"Deckfrmtrp.BIN"}},
      {"frmMtransposition", nullptr, {}},
      {"FormMatrixKM2", nullptr, {"DeckfrmKM2.BIN"}},
      {"FormMatrixKM3", "mnuSchliessen", {"DeckfrmKM3.BIN"}},
      {"FormMatrixKM4", nullptr, {"DeckfrmKM4.BIN"}},
      {"FormMatrixABPM", "mnuSchliessen", {"DeckfrmAB.BIN"}},
      {"formMatrixDeck", "mnuEnde", {"DeckMatrix.BIN"}},
      {"formMatrixDeck", nullptr, {}},
      {"frmInterPo", "mnuEnd", {}},
      {"FormZR", "mnuEnde", {"DeckfrmZR.BIN"}},
      {"FormZR", nullptr, {}},
      {"Form2", "cmdEND2", {"DeckfrmZZ1.BIN"}},
      {"Form2", nullptr, {}},
      {"FormZZ2", "cmdEND2", {"DeckfrmZZ2.BIN"}},
      {"Formzz3", nullptr, {}},
      {"Formzz4", "cmdEND2", {"DeckfrmZZ4.BIN"}},
      {"Form2a", "cmdEND2", {"Deckfrm2a.BIN"}},
      {"Form2b", nullptr, {}},
      {"Form2C", "cmdEND2", {"Deckfrm2C.BIN"}},
      {"Form26", "cmdEND2", {"Deckfrm26.BIN"}},
      {"Form27", nullptr, {}},
      {"Form2D", "cmdEND2", {"Deckfrm2D.BIN"}},
      {"FormfmTab", "mnuEnde", {"DeckfrmFMTab.BIN"}},
      {"FormfmTab", nullptr, {}},
  };
  return ways;
}

TEST(ProgramEnd, EveryEndDeletesTheTemporaryFilesAndKeepsWhatTheWindowSaves) {
  for (const EndWay& way : Ways()) {
    SCOPED_TRACE(std::string(way.window) + (way.endMenu ? std::string(" ") + way.endMenu : " close box"));
    Shell shell;
    shell.start();
    if (way.open)
      way.open(shell);
    else
      shell.window(way.window).Show();
    for (const char* name : kTemporary) Touch(shell.sys() + "/" + name);
    for (const char* name : way.written) fs::remove(shell.sys() + "/" + name);

    Form& w = shell.window(way.window);
    if (way.endMenu)
      w.control<Menu>(way.endMenu).userClick();
    else
      w.userClose();

    EXPECT_EQ(shell.tp.programControl().exitCodes, std::vector<int>{0});
    for (const char* name : kTemporary) EXPECT_FALSE(fs::exists(shell.sys() + "/" + name)) << name;
    for (const char* name : way.written) EXPECT_TRUE(fs::exists(shell.sys() + "/" + name)) << name;
  }
}

}  // namespace
}  // namespace kv::test
