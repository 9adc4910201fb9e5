// Every way of ending the program from a window, its end menu or its close
// box, deletes the program's temporary files and still writes what that
// window keeps at the end (its place, the places of its companions).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/model/menu.h"
#include "shell_fixture.h"
#include "support/small_disk.h"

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

// On a full disk each end still ends the program, and a place file it could
// not write is not there rather than empty or cut: the next start gives the
// window its defaults. The places are kept in passing, so the end says
// nothing about them.
TEST(ProgramEnd, EveryEndOnAFullDiskLeavesNoPlaceFileEmpty) {
  const std::optional<std::string> failures = RunWithOwnMounts([] {
    std::string out;
    for (const EndWay& way : Ways()) {
      const std::string name = std::string(way.window) + (way.endMenu ? std::string(" ") + way.endMenu : " close box");
      Shell shell;
      shell.start();
      if (way.open)
        way.open(shell);
      else
        shell.window(way.window).Show();
      // A disk of its own over the settings folder, full: the end makes its
      // place files anew there.
      SmallDisk disk(shell.sys());
      if (!disk.mounted() || !disk.Fill()) return std::string("no full disk of its own could be made");
      const std::size_t said = shell.tp.messageBox().calls.size();
      Form& w = shell.window(way.window);
      if (way.endMenu)
        w.control<Menu>(way.endMenu).userClick();
      else
        w.userClose();
      if (shell.tp.programControl().exitCodes != std::vector<int>{0}) out += name + ": the program did not end\n";
      for (std::size_t i = said; i < shell.tp.messageBox().calls.size(); ++i)
        out += name + " said: " + shell.tp.messageBox().calls[i].prompt + "\n";
      for (const auto& entry : fs::directory_iterator(shell.sys())) {
        const std::string file = entry.path().filename().string();
        if (file != ".filler" && entry.is_regular_file() && fs::file_size(entry.path()) == 0)
          out += name + " left an empty " + file + "\n";
        if (file.find(".tmp") != std::string::npos) out += name + " left " + file + "\n";
      }
    }
    return out;
  });
  if (!failures) {
    std::cout << "[ note     ] left out: no mounts of its own can be made here\n";
    return;
  }
  EXPECT_EQ(*failures, "");
}

}  // namespace
}  // namespace kv::test
