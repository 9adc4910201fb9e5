// The savings and daily-interest windows on a fresh headless program, with
// plain stand-ins for the windows they only show or hide.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/folder_state.h"
#include "common/heading_state.h"
#include "common/program.h"
#include "finance/daily_interest_window.h"
#include "finance/savings_windows.h"
#include "platform/model/list_box.h"
#include "platform/model/window_system.h"
#include "support/test_program.h"

namespace kv::test {

// Gives each test its own program and registers factories under the window names, so that code
// under test opens windows by name. The savings and daily-interest windows are real; the others
// are bare forms, of which only frmInfo gets a list. The fixture then creates the system folder,
// sets the heading lines and fills the text tables, so tests can go straight to showing a window
// and reading its lists or the recorded message prompts.
class SavingsStandIn : public Form {
 public:
  SavingsStandIn(WindowSystem& ws, const std::string& name) : Form(ws, name) {
    if (name == "frmInfo") add<ListBox>("List1");
  }
};

class SavingsFixture : public ::testing::Test {
 protected:
  SavingsFixture() {
    WindowSystem& ws = p.windows();
    ws.registerClass("Form2a", [this](WindowSystem& w) { return std::make_unique<Form2a>(p, w); });
    ws.registerClass("Form2b", [this](WindowSystem& w) { return std::make_unique<Form2b>(p, w); });
    ws.registerClass("Form2C", [this](WindowSystem& w) { return std::make_unique<Form2C>(p, w); });
    // The inner lambda copies the name, because it runs when a window is created, long after the
    // loop variable is gone.
    for (std::string name : {"FormH", "frmInfo", "frmAboutKvl", "FormZR", "smallfrm4"})
      ws.registerClass(name, [name](WindowSystem& w) { return std::make_unique<SavingsStandIn>(w, name); });
    std::filesystem::create_directories(sys());
    p.folders().gSysFolder = p.folders().gDeckFolder = sys();
    p.headings().gHeadLine1 = "Notice line";
    p.headings().gHeadLine2 = " ( 14:05:09 / 03-15-2024 )";
    p.FillTextTables();
  }

  // The window, shown (loaded and activated) as the interest menu shows it.
  template <class T>
  T& Shown(const std::string& name) {
    // T must be the registered class or a base of it; Savings uses the shared base to serve both
    // Form2a and Form2b.
    T& w = p.windows().form<T>(name);
    w.Show();
    return w;
  }
  SavingsWindow& Savings(const std::string& name) { return Shown<SavingsWindow>(name); }
  Form2C& Daily() { return Shown<Form2C>("Form2C"); }

  std::string sys() const { return tp.documents + "/KVLsys"; }
  const std::string& txt(Tbl t, int n) { return p.txt(t, n); }

  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& c : tp.fakes.messageBox->calls) out.push_back(c.prompt);
    return out;
  }
  void ClearMessages() { tp.fakes.messageBox->calls.clear(); }

  static std::vector<std::string> Lines(const ListBox& box) {
    std::vector<std::string> out;
    for (int i = 0; i < box.ListCount(); ++i) out.push_back(box.List(i));
    return out;
  }
  static std::vector<std::string> Items(const ComboBox& box) {
    std::vector<std::string> out;
    for (int i = 0; i < box.ListCount(); ++i) out.push_back(box.List(i));
    return out;
  }
  static void Return(Control& field) { field.userKey(vbKeyReturn, 0, vbKeyReturn); }

  // Must stay declared before p, which is bound to the program inside it; members are initialised
  // in declaration order.
  TestProgram tp;
  Program& p = *tp.program;
};

}  // namespace kv::test
