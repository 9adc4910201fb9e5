// The pocket calculator on headless services, shown from the main window's
// key, with stand-ins for the windows it reaches by name.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "calc/pocket/form1.h"
#include "calc/pocket/pocket_state.h"
#include "common/folder_state.h"
#include "common/program.h"
#include "platform/model/list_box.h"
#include "platform/model/window_system.h"
#include "support/module_fixture.h"
#include "support/test_files.h"
#include "support/test_program.h"

namespace kv::test {

struct Pocket {
  TestProgram tp;
  Program& p = *tp.program;

  explicit Pocket(float screenWidth = 28800, float screenHeight = 16200, bool show = true) {
    tp.screen().width = screenWidth;
    tp.screen().height = screenHeight;
    WindowSystem& ws = p.windows();
    ws.registerClass("form1", [this](WindowSystem& w) { return std::make_unique<form1>(p, w); });
    for (std::string name : {"FormH", "frmInfo", "frmAboutKvl", "Form2"})
      ws.registerClass(name, [name](WindowSystem& w) { return std::make_unique<PlainWindow>(w, name); });
    p.folders().gSysFolder = p.folders().gDeckFolder = sys();
    std::filesystem::create_directories(sys());
    p.part<PocketState>().gTRechnerKey = "Deckfrm100";
    if (show) calc().Show();
  }

  form1& calc() { return p.windows().form<form1>("form1"); }
  std::string sys() const { return tp.documents + "/KVLsys"; }
  std::string file(const std::string& key) const { return sys() + "/" + key + ".BIN"; }

  // Puts a and b into the fields and runs one handler; returns the result lines.
  std::vector<std::string> run(const std::string& a, const std::string& b, void (form1::*handler)()) {
    calc().Text1.setText(a);
    calc().Text2.setText(b);
    (calc().*handler)();
    return calc().P1Lines();
  }

  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const auto& c : tp.fakes.messageBox->calls) out.push_back(c.prompt);
    return out;
  }
  const std::string& txt(Tbl t, int n) { return p.txt(t, n); }
};

}  // namespace kv::test
