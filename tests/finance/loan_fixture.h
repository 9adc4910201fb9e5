// The two loan windows on headless services, shown from a stand-in interest
// menu, with the fields typed and confirmed as a user would.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/folder_state.h"
#include "common/program.h"
#include "finance/loan_form26.h"
#include "finance/loan_form27.h"
#include "platform/model/list_box.h"
#include "platform/model/window_system.h"
#include "support/test_files.h"
#include "support/test_program.h"

namespace kv::test {

class LoanStandIn : public Form {
 public:
  LoanStandIn(WindowSystem& ws, const std::string& name) : Form(ws, name) {
    if (name == "frmInfo") add<ListBox>("List1");
  }
};

struct Loans {
  TestProgram tp;
  Program& p = *tp.program;

  explicit Loans(float screenWidth = 28800, float screenHeight = 16200) {
    tp.screen().width = screenWidth;
    tp.screen().height = screenHeight;
    WindowSystem& ws = p.windows();
    ws.registerClass("Form26", [this](WindowSystem& w) { return std::make_unique<Form26>(p, w); });
    ws.registerClass("Form27", [this](WindowSystem& w) { return std::make_unique<Form27>(p, w); });
    for (std::string name : {"FormH", "frmInfo", "frmAboutKvl", "FormZR", "smallfrm4"})
      ws.registerClass(name, [name](WindowSystem& w) { return std::make_unique<LoanStandIn>(w, name); });
    p.folders().gSysFolder = p.folders().gDeckFolder = tp.documents + "/KVLsys";
    std::filesystem::create_directories(p.folders().gSysFolder);
  }

  Form26& f26() { return p.windows().form<Form26>("Form26"); }
  Form27& f27() { return p.windows().form<Form27>("Form27"); }

  // Types a text into an emptied field and presses Return.
  static void Enter(TextBox& field, const std::string& text) {
    field.setText("");
    field.userType(text);
    field.userKey(vbKeyReturn, 0, vbKeyReturn);
  }

  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const auto& c : tp.fakes.messageBox->calls) out.push_back(c.prompt);
    return out;
  }
  void clearMessages() { tp.fakes.messageBox->calls.clear(); }
  const std::string& txt(Tbl t, int n) { return p.txt(t, n); }
  std::string path(const std::string& name) const { return tp.documents + "/" + name; }
};

// A grid row's seven cell texts.
inline std::vector<std::string> GridRow(const FlexGrid& g, Long row) {
  std::vector<std::string> cells;
  for (Long c = 0; c < g.Cols(); ++c) cells.emplace_back(g.TextMatrix(row, c));
  return cells;
}

// The background colour of a cell (0 when the cell has none of its own).
inline Color CellBack(FlexGrid& g, Long row, Long col) {
  g.setRow(row);
  g.setCol(col);
  return g.CellBackColor();
}

}  // namespace kv::test
