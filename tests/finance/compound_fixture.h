// A fresh program with the interest menu, the compound-interest windows and
// plain stand-ins for the windows they reach (main window, Info, About, the
// smart calculator and the finance windows of other modules), on a fake
// screen with the settings folder in a temporary Documents folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/folder_state.h"
#include "common/program.h"
#include "finance/compound_final_capital.h"
#include "finance/compound_solvers.h"
#include "finance/interest_menu.h"
#include "platform/model/list_box.h"
#include "platform/model/text_box.h"
#include "platform/model/window_system.h"
#include "support/test_files.h"
#include "support/test_program.h"

namespace kv::test {

// A window with only the named text fields (and Info's list).
class PlainWindow : public Form {
 public:
  PlainWindow(WindowSystem& ws, const std::string& cls, const std::vector<std::string>& fields) : Form(ws, cls) {
    for (const std::string& f : fields) add<TextBox>(f);
    if (cls == "frmInfo") add<ListBox>("List1");
  }
};

class CompoundTest : public ::testing::Test {
 protected:
  explicit CompoundTest(bool withSmartCalculator = true) {
    tp.screen().width = 28800;
    tp.screen().height = 16200;
    FolderState& s = tp->folders();
    s.gSysFolder = s.gDeckFolder = tp.documents + "/KVLsys";
    s.gUserFolder = s.gDataFolder = tp.documents + "/KVLuser";
    std::filesystem::create_directories(s.gSysFolder);
    std::filesystem::create_directories(s.gUserFolder);
    tp->FillTextTables();

    WindowSystem& ws = tp->windows();
    Program& p = *tp;
    ws.registerClass("FormZR", [&p](WindowSystem& w) { return std::make_unique<FormZR>(p, w); });
    ws.registerClass("Form2", [&p](WindowSystem& w) { return std::make_unique<Form2>(p, w); });
    ws.registerClass("FormZZ2", [&p](WindowSystem& w) { return std::make_unique<FormZZ2>(p, w); });
    ws.registerClass("Formzz3", [&p](WindowSystem& w) { return std::make_unique<Formzz3>(p, w); });
    ws.registerClass("Formzz4", [&p](WindowSystem& w) { return std::make_unique<Formzz4>(p, w); });
    const std::vector<std::pair<std::string, std::vector<std::string>>> plain = {
        {"FormH", {}},          {"frmInfo", {}},    {"frmAboutKvl", {}},          {"Form2a", {}},
        {"Form2b", {}},         {"Form2C", {}},     {"Form26", {}},               {"Form27", {"Text3"}},
        {"Form2D", {"TextD1"}}, {"FormfmTab", {"TextJahr"}},
    };
    for (const auto& entry : plain)
      ws.registerClass(entry.first, [cls = entry.first, fields = entry.second](WindowSystem& w) {
        return std::make_unique<PlainWindow>(w, cls, fields);
      });
    if (withSmartCalculator)
      ws.registerClass("smallfrm4", [](WindowSystem& w) {
        return std::make_unique<PlainWindow>(w, "smallfrm4", std::vector<std::string>{});
      });
  }

  Program& p() { return *tp; }
  const std::string& txt(Tbl t, int n) { return tp->txt(t, n); }
  FormZR& menu() { return tp->windows().form<FormZR>("FormZR"); }
  template <class T>
  T& window(const std::string& cls) { return tp->windows().form<T>(cls); }
  Form& form(const std::string& cls) { return tp->windows().form(cls); }

  // Shows the interest menu and opens a window with its button.
  template <class T>
  T& Open(const std::string& button, const std::string& cls) {
    menu().Show();
    menu().control<CommandButton>(button).userClick();
    return window<T>(cls);
  }

  std::string Deck(const std::string& file) const { return tp.documents + "/KVLsys/" + file; }

  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& c : tp.fakes.messageBox->calls) out.push_back(c.prompt);
    return out;
  }
  void ClearMessages() { tp.fakes.messageBox->calls.clear(); }

  // Types a text into a field (replacing it) and presses Return there.
  static void Enter(TextBox& field, const std::string& text) {
    field.setText(text);
    field.userKey(vbKeyReturn, 0, vbKeyReturn);
  }

  TestProgram tp;
};

}  // namespace kv::test
