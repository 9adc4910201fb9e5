// The annuity window and the finance factor table on headless services, with
// plain windows for the ones they only show, hide or fill (the main window,
// the interest menu, the Info and About windows, the smart calculator).
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/folder_state.h"
#include "common/navigation_state.h"
#include "common/program.h"
#include "common/window_positions.h"
#include "finance/annuity_window.h"
#include "finance/factor_table_window.h"
#include "finance/interest_menu.h"
#include "platform/model/list_box.h"
#include "platform/model/window_system.h"
#include "support/test_program.h"

namespace kv::test {

class AnnuityPlainWindow : public Form {
 public:
  AnnuityPlainWindow(WindowSystem& ws, const std::string& name) : Form(ws, name) {
    if (name == "frmInfo") add<ListBox>("List1");
  }
};

struct AnnuityDesk {
  TestProgram tp;
  Program& p = *tp.program;

  // With realInterestMenu the interest menu is the real FormZR.
  explicit AnnuityDesk(float screenWidth = 28800, bool withSmartCalculator = true, bool realInterestMenu = false) {
    tp.screen().width = screenWidth;
    tp.screen().height = 16200;
    WindowSystem& ws = p.windows();
    ws.registerClass("Form2D", [this](WindowSystem& w) { return std::make_unique<Form2D>(p, w); });
    ws.registerClass("FormfmTab", [this](WindowSystem& w) { return std::make_unique<FormfmTab>(p, w); });
    std::vector<std::string> plain = {"FormH", "frmInfo", "frmAboutKvl"};
    if (withSmartCalculator) plain.push_back("smallfrm4");
    if (realInterestMenu)
      ws.registerClass("FormZR", [this](WindowSystem& w) { return std::make_unique<FormZR>(p, w); });
    else
      plain.push_back("FormZR");
    for (const std::string& name : plain)
      ws.registerClass(name, [name](WindowSystem& w) { return std::make_unique<AnnuityPlainWindow>(w, name); });
    p.folders().gSysFolder = p.folders().gDeckFolder = sys();
    std::filesystem::create_directories(sys());
  }

  // The windows as the interest menu opens them.
  Form2D& annuity() { return p.windows().form<Form2D>("Form2D"); }
  Form2D& openAnnuity() {
    Form2D& f = annuity();
    f.Show();
    f.TextD1.SetFocus();
    p.windows().form("FormZR").Hide();
    return f;
  }
  FormfmTab& table() { return p.windows().form<FormfmTab>("FormfmTab"); }
  FormfmTab& openTable() {
    p.windows().form("FormZR");
    FormfmTab& f = table();
    f.setHeight(7000);
    f.setWidth(7000);
    f.Show();
    p.navigation().gFmTabFromZRflag = kTrue;
    p.windows().form("FormZR").Hide();
    f.TextJahr.SetFocus();
    return f;
  }

  std::string sys() const { return tp.documents + "/KVLsys"; }
  std::string deck(const std::string& name) const { return sys() + "/" + name; }
  void makeSnapshot() const { std::ofstream(sys() + "/RodovuVe1.bmp") << "x"; }
  bool snapshotThere() const { return std::filesystem::exists(sys() + "/RodovuVe1.bmp"); }

  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const auto& c : tp.fakes.messageBox->calls) out.push_back(c.prompt);
    return out;
  }
  void clearMessages() { tp.fakes.messageBox->calls.clear(); }
  const std::string& txt(Tbl t, int n) { return p.txt(t, n); }
  bool shown(const std::string& cls) {
    Form* f = p.windows().loadedForm(cls);
    return f && f->Visible();
  }
};

// Types a text into a field and confirms it with Return.
inline void TypeAndReturn(TextBox& field, const std::string& text) {
  field.setText("");
  field.SetFocus();
  field.userType(text);
  field.userKey(vbKeyReturn, 0, vbKeyReturn);
}

}  // namespace kv::test
