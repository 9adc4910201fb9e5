// A fresh program for the tests of a module's windows: the settings folder
// KVLsys and the user folder KVLuser in its Documents folder, the text
// tables filled, the module's windows registered by class, plain stand-ins
// for the windows it only shows or hides, and the readers of files, lists
// and messages.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/folder_state.h"
#include "common/program.h"
#include "platform/model/form.h"
#include "platform/model/list_box.h"
#include "platform/model/window_system.h"
#include "support/test_files.h"
#include "support/test_program.h"

namespace kv::test {

// A window that a module only shows, hides or reads the help list of.
class PlainWindow : public Form {
 public:
  PlainWindow(WindowSystem& ws, const std::string& name) : Form(ws, name) {
    if (name == "frmInfo") add<ListBox>("List1");
  }
};

struct ModuleFixture {
  TestProgram tp;
  Program& p = *tp.program;

  ModuleFixture() {
    FolderState& folders = p.folders();
    folders.gSysFolder = folders.gDeckFolder = sys();
    folders.gUserFolder = folders.gDataFolder = user();
    std::filesystem::create_directories(sys());
    std::filesystem::create_directories(user());
    p.FillTextTables();
  }

  // The window class W under its registry name W::kWindow.
  template <class W>
  void Register() {
    p.windows().registerClass(W::kWindow.name, [this](WindowSystem& w) { return std::make_unique<W>(p, w); });
  }
  void RegisterPlain(const std::vector<std::string>& names = {"FormH", "frmInfo", "frmAboutKvl"}) {
    for (const std::string& name : names)
      p.windows().registerClass(name, [name](WindowSystem& w) { return std::make_unique<PlainWindow>(w, name); });
  }

  std::string sys() const { return tp.documents + "/KVLsys"; }
  std::string user() const { return tp.documents + "/KVLuser"; }
  std::string User(const std::string& name) const { return user() + "/" + name; }

  std::vector<std::string> Messages() const { return MessagePrompts(tp); }
  static std::string Bytes(const std::string& path) { return FileBytes(path); }
  static void Write(const std::string& path, const std::string& bytes) { WriteFileBytes(path, bytes); }
  static std::string Crlf(const std::vector<std::string>& lines) { return CrlfLines(lines); }
  static std::vector<std::string> Items(const ListBox& list) { return ListLines(list); }
  // A calculator line of exactly `length` characters: the prefix, then
  // "10+1+1+..." (an odd rest ends in a blank), worth 10 and one per "+1".
  static std::string SumLine(const std::string& prefix, std::size_t length) {
    std::string line = prefix + "10";
    while (line.size() + 2 <= length) line += "+1";
    if (line.size() < length) line += ' ';
    return line;
  }
  // The message that refuses a calculator line of `length` characters.
  static std::string LineTooLongMessage(std::size_t length) {
    return "Error! \n\r The line is too long:\n\r<      " + std::to_string(length) +
           " characters      >\n\r A calculator line may hold at most 32700 characters\n\r(ModErr785)";
  }
};

}  // namespace kv::test
