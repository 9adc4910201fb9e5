// The smart calculator window on headless services, with its edit and
// favourite-line windows and plain stand-ins for the windows it only shows.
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
#include "calc/smart/smart_edit_windows.h"
#include "calc/smart/smart_favo_line.h"
#include "common/folder_state.h"
#include "common/program.h"
#include "common/relays.h"
#include "common/settings_state.h"
#include "common/smart_hand_over_state.h"
#include "matrix/lgs_window.h"
#include "platform/model/list_box.h"
#include "platform/model/window_system.h"
#include "support/test_program.h"

namespace kv::test {

// A window the smart calculator only shows, hides or measures text with.
class SmartPlainWindow : public Form {
 public:
  SmartPlainWindow(WindowSystem& ws, const std::string& name) : Form(ws, name) {
    if (name == "frmInfo") add<ListBox>("List1");
  }
};

// The universal calculator as far as the smart calculator runs its members.
class SmartUniStandIn : public Form, public CallInWindow {
 public:
  explicit SmartUniStandIn(WindowSystem& ws) : Form(ws, "form4") {}
  bool CallIn(const std::string& member) override {
    calls.push_back(member);
    return true;
  }
  std::vector<std::string> calls;
};

struct SmartWindowFixture {
  TestProgram tp;
  Program& p = *tp.program;

  SmartWindowFixture() {
    tp.screen().width = 28800;
    tp.screen().height = 16200;
    WindowSystem& ws = p.windows();
    ws.registerClass("smallfrm4", [this](WindowSystem& w) { return std::make_unique<smallfrm4>(p, w); });
    ws.registerClass("smallfrm4b", [this](WindowSystem& w) { return std::make_unique<smallfrm4b>(p, w); });
    for (const StoreEditDesign* d : {&kSmartEdit1, &kSmartEdit2})
      ws.registerClass(d->window, [this, d](WindowSystem& w) { return std::make_unique<StoreEditWindow>(p, w, *d); });
    ws.registerClass("frmSmartFavoLine",
                     [this](WindowSystem& w) { return std::make_unique<frmSmartFavoLine>(p, w); });
    ws.registerClass("form1", [this](WindowSystem& w) { return std::make_unique<form1>(p, w); });
    ws.registerClass("frmLGS", [this](WindowSystem& w) { return std::make_unique<frmLGS>(p, w); });
    ws.registerClass("form4", [](WindowSystem& w) { return std::make_unique<SmartUniStandIn>(w); });
    for (std::string name : {"FormH", "frmInfo", "frmAboutKvl"})
      ws.registerClass(name, [name](WindowSystem& w) { return std::make_unique<SmartPlainWindow>(w, name); });
    FolderState& folders = p.folders();
    SettingsState& settings = p.settings();
    SmartHandOverState& handOver = p.smartHandOver();
    folders.gSysFolder = folders.gDeckFolder = sys();
    folders.gUserFolder = folders.gDataFolder = user();
    std::filesystem::create_directories(sys());
    std::filesystem::create_directories(user());
    handOver.gSmartHostKey = "SmartatUni";
    handOver.gSmartInitflag = 1;
    settings.gFontSizeSmart = 12;
    settings.gDecimalPlacesSmart = 4;
    settings.gGrupeOrdNum = 1;
    p.FillTextTables();
  }

  smallfrm4& smart() { return p.windows().form<smallfrm4>("smallfrm4"); }
  StoreEditWindow& edit1() { return p.windows().form<StoreEditWindow>("frmSmartEdit1"); }
  StoreEditWindow& edit2() { return p.windows().form<StoreEditWindow>("frmSmartEdit2"); }

  std::string sys() const { return tp.documents + "/KVLsys"; }
  std::string user() const { return tp.documents + "/KVLuser"; }
  std::string equations() const { return user() + "/SmartEquations.txt"; }
  std::string constants() const { return user() + "/SmartConstants.txt"; }

  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
  }
  // The lines, each followed by CR LF.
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
  const std::string& txt(Tbl t, int n) { return p.txt(t, n); }
};

}  // namespace kv::test
