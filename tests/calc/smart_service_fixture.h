// A fresh program for the smart calculator's evaluation service: settings
// and user folders in the temporary Documents folder, the nested evaluator
// registered by class name, and helpers for the list files and messages.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "calc/smart/smallfrm4b.h"
#include "common/folder_state.h"
#include "common/program.h"
#include "matrix/lgs_window.h"
#include "platform/model/list_box.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"
#include "support/test_program.h"

namespace kv::test {

// Gives each test a fresh program in a temporary Documents folder, with short ways to its files,
// messages and list boxes. The constructor sets and creates the folders, fills the text tables and
// registers the window classes before the test body runs, so a test can write its list files first
// and then create an evaluator that loads them.
class SmartServiceTest : public ::testing::Test {
 protected:
  SmartServiceTest() {
    FolderState& s = tp->folders();
    s.gSysFolder = tp.documents + "/KVLsys";
    s.gUserFolder = tp.documents + "/KVLuser";
    // Deck and data folders share the system and user folders, so UserFile also reaches what the
    // program keeps in its data folder.
    s.gDeckFolder = s.gSysFolder;
    s.gDataFolder = s.gUserFolder;
    std::filesystem::create_directories(s.gSysFolder);
    std::filesystem::create_directories(s.gUserFolder);
    tp->FillTextTables();
    // The factories run only when a window is requested by its class name, and they capture this
    // fixture, whose program must still exist then.
    tp->windows().registerClass(
        "smallfrm4b", [this](WindowSystem& w) { return std::make_unique<smallfrm4b>(*tp, w); });
    tp->windows().registerClass("frmLGS", [this](WindowSystem& w) { return std::make_unique<frmLGS>(*tp, w); });
  }

  Program& program() { return *tp; }
  std::string UserFile(const std::string& name) { return tp->folders().gUserFolder + "/" + name; }
  std::string SysFile(const std::string& name) { return tp->folders().gSysFolder + "/" + name; }

  void WriteUserFile(const std::string& name, const std::vector<std::string>& lines) {
    WriteLines(UserFile(name), lines);
  }
  std::vector<std::string> UserFileLines(const std::string& name) { return ReadLines(UserFile(name)); }

  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& call : tp.fakes.messageBox->calls) out.push_back(call.prompt);
    return out;
  }
  const std::string& Msg(int n) { return tp->txt(Tbl::gTxtMsg, n); }
  const std::string& EvalMsg(int n) { return tp->txt(Tbl::gTxtEvalMsg, n); }

  static std::vector<std::string> Lines(const ListBox& box) {
    std::vector<std::string> out;
    for (int i = 0; i < box.ListCount(); ++i) out.push_back(box.List(i));
    return out;
  }

  // The arrow reaches the program itself, the dot the test's own parts, such as the Documents path
  // and the recorded message boxes.
  TestProgram tp;
};

}  // namespace kv::test
