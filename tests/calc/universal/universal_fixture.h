// The universal calculator window on headless services, with the smart
// calculator it evaluates brackets through and plain stand-ins for the
// windows it only shows or hides.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "calc/pocket/form1.h"
#include "calc/smart/smallfrm4.h"
#include "calc/smart/smallfrm4b.h"
#include "calc/universal/form4.h"
#include "calc/universal/satellites/frm_uni_sub_eq.h"
#include "calc/universal/satellites/uni_run_windows.h"
#include "common/favo_line_window.h"
#include "common/folder_state.h"
#include "common/navigation_state.h"
#include "common/program.h"
#include "common/settings_state.h"
#include "common/smart_hand_over_state.h"
#include "common/store_edit_window.h"
#include "common/window_positions.h"
#include "platform/model/list_box.h"
#include "platform/model/window_system.h"
#include "support/test_program.h"

namespace kv::test {

class UniPlainWindow : public Form {
 public:
  UniPlainWindow(WindowSystem& ws, const std::string& name) : Form(ws, name) {
    if (name == "frmInfo") add<ListBox>("List1");
  }
};

struct UniversalFixture {
  TestProgram tp;
  Program& p = *tp.program;

  UniversalFixture() {
    tp.screen().width = 28800;
    tp.screen().height = 16200;
    WindowSystem& ws = p.windows();
    ws.registerClass("form4", [this](WindowSystem& w) { return std::make_unique<form4>(p, w); });
    ws.registerClass("frmUniSubEq", [this](WindowSystem& w) { return std::make_unique<frmUniSubEq>(p, w); });
    ws.registerClass("frmUniEdit1", [this](WindowSystem& w) { return std::make_unique<StoreEditWindow>(p, w, kUniEdit1); });
    ws.registerClass("frmUniEdit2", [this](WindowSystem& w) { return std::make_unique<StoreEditWindow>(p, w, kUniEdit2); });
    ws.registerClass("frmUniFavoLine",
                     [this](WindowSystem& w) { return std::make_unique<FavoLineWindow2>(p, w, kUniFavoLine); });
    ws.registerClass("frmUniSubEqFavoLine",
                     [this](WindowSystem& w) { return std::make_unique<FavoLineWindow>(p, w, kUniSubEqFavoLine); });
    ws.registerClass("frmUniVari", [this](WindowSystem& w) { return std::make_unique<frmUniVari>(p, w); });
    ws.registerClass("frmUniList", [this](WindowSystem& w) { return std::make_unique<frmUniList>(p, w); });
    ws.registerClass("frmUniExtrList", [this](WindowSystem& w) { return std::make_unique<frmUniExtrList>(p, w); });
    ws.registerClass("smallfrm4", [this](WindowSystem& w) { return std::make_unique<smallfrm4>(p, w); });
    ws.registerClass("smallfrm4b", [this](WindowSystem& w) { return std::make_unique<smallfrm4b>(p, w); });
    ws.registerClass("form1", [this](WindowSystem& w) { return std::make_unique<form1>(p, w); });
    for (std::string name : {"FormH", "frmInfo", "frmAboutKvl"})
      ws.registerClass(name, [name](WindowSystem& w) { return std::make_unique<UniPlainWindow>(w, name); });
    FolderState& folders = p.folders();
    NavigationState& navigation = p.navigation();
    SettingsState& settings = p.settings();
    SmartHandOverState& handOver = p.smartHandOver();
    folders.gSysFolder = folders.gDeckFolder = sys();
    folders.gUserFolder = folders.gDataFolder = user();
    std::filesystem::create_directories(sys());
    std::filesystem::create_directories(user());
    navigation.gFirstStartflag = 1;
    handOver.gSmartInitflag = 1;
    settings.gFontSizeSmart = 12;
    settings.gDecimalPlacesSmart = 4;
    p.FillTextTables();
  }

  form4& uni() { return p.windows().form<form4>("form4"); }
  frmUniSubEq& subEq() { return p.windows().form<frmUniSubEq>("frmUniSubEq"); }
  std::string subEquations() const { return user() + "/UniSubEquations.txt"; }

  // Types the line into the formula field and presses Return.
  void Enter(const std::string& line) {
    form4& w = uni();
    w.rText1.setText(line);
    Integer key = 13;
    w.rText1_KeyPress(key);
  }
  // Types the definition into the constant field and presses Return.
  void Define(const std::string& line) {
    form4& w = uni();
    w.rText2.setText(line);
    Integer key = 13;
    w.rText2_KeyPress(key);
  }

  std::string sys() const { return tp.documents + "/KVLsys"; }
  std::string user() const { return tp.documents + "/KVLuser"; }
  std::string equations() const { return user() + "/UniEquations.txt"; }
  std::string constants() const { return user() + "/UniConstants.txt"; }
  std::string deck() const { return sys() + "/DeckUni.BIN"; }

  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
  }
  static std::string Crlf(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
  }
  static std::vector<std::string> Items(const ListBox& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.ListCount(); ++i) out.push_back(list.List(i));
    return out;
  }
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const auto& c : tp.fakes.messageBox->calls) out.push_back(c.prompt);
    return out;
  }
  void clearMessages() { tp.fakes.messageBox->calls.clear(); }
  const std::string& txt(Tbl t, int n) { return p.txt(t, n); }
};

}  // namespace kv::test
