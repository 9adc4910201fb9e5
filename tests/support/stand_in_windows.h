// Stand-ins for the host windows that the engine and the shared services
// reach by class name: each carries only the controls they read, named as
// the real windows name them, and a test fixture on a fresh program with
// all of them registered.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/program.h"
#include "platform/model/combo_box.h"
#include "platform/model/form.h"
#include "platform/model/label.h"
#include "platform/model/list_box.h"
#include "platform/model/window_system.h"
#include "support/test_files.h"
#include "support/test_program.h"

namespace kv::test {

class StandInWindow : public Form {
 public:
  StandInWindow(WindowSystem& ws, const std::string& cls) : Form(ws, cls) {
    if (cls == "form4") {
      add<ListBox>("EqList");
      add<ListBox>("KonstList");
      add<ComboBox>("cmdCBO1");
      add<Label>("Zustandanzeigen");
      // The universal calculator's design font, bold 12 point, in which
      // the store texts are measured.
      FontStyle font;
      font.size = 12;
      font.bold = true;
      setFont(font);
    } else if (cls == "frmPlott") {
      add<ListBox>("PlottEqList");
      add<ListBox>("FunListVab");
      add<Label>("LabelZustandanzeigen");
    } else if (cls == "smallfrm4") {
      add<ListBox>("FormelsammlungLGS");
      add<ListBox>("ListLGSVab");
    } else if (cls == "frmLGS") {
      add<Label>("LabelZustandanzeige2");
    } else if (cls == "frmUniSubEq") {
      add<ListBox>("subEqList1");
    } else if (cls == "frmPlottSubEq") {
      add<ListBox>("PlottSubEqList");
    }
    // "FormP1" (the graph window) is only shown and hidden: no controls.
  }
};

inline void RegisterStandInWindows(WindowSystem& windows) {
  for (const char* cls : {"form4", "frmPlott", "smallfrm4", "frmLGS", "frmUniSubEq", "frmPlottSubEq", "FormP1"}) {
    const std::string name = cls;
    windows.registerClass(name, [name](WindowSystem& ws) { return std::make_unique<StandInWindow>(ws, name); });
  }
}

inline void SetListLines(ListBox& box, const std::vector<std::string>& lines) {
  box.Clear();
  for (const std::string& line : lines) box.AddItem(line);
}

// A fresh program with every stand-in window registered, and the helpers
// that the engine's tests share.
class StandInWindowsTest : public ::testing::Test {
 protected:
  StandInWindowsTest() { RegisterStandInWindows(tp->windows()); }

  Program& program() { return *tp; }

  ListBox& List(const std::string& cls, const std::string& name) {
    return tp->windows().form(cls).control<ListBox>(name);
  }
  void SetLines(const std::string& cls, const std::string& name, const std::vector<std::string>& lines) {
    SetListLines(List(cls, name), lines);
  }

  std::vector<std::string> Messages() const { return MessagePrompts(tp); }
  void ClearMessages() { tp.fakes.messageBox->calls.clear(); }
  const std::string& EvalMsg(int n) { return tp->txt(Tbl::gTxtEvalMsg, n); }
  const std::string& Msg(int n) { return tp->txt(Tbl::gTxtMsg, n); }

  TestProgram tp;
};

}  // namespace kv::test
