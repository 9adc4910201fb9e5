// A fresh program with stand-ins for the host windows that the preparation
// classes and their evaluators reach: constant lists, sub-equation lists,
// the universal calculator's result box and status labels.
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
#include "support/test_program.h"

namespace kv::preptest {

class HostWindow : public Form {
 public:
  HostWindow(WindowSystem& ws, const std::string& cls) : Form(ws, cls) {
    if (cls == "form4") {
      add<ListBox>("KonstList");
      add<ComboBox>("cmdCBO1");
      add<Label>("Zustandanzeigen");
    } else if (cls == "frmPlott") {
      add<ListBox>("FunListVab");
      add<Label>("LabelZustandanzeigen");
    } else if (cls == "smallfrm4") {
      add<ListBox>("ListLGSVab");
    } else if (cls == "frmLGS") {
      add<Label>("LabelZustandanzeige2");
    } else if (cls == "frmUniSubEq") {
      add<ListBox>("subEqList1");
    } else if (cls == "frmPlottSubEq") {
      add<ListBox>("PlottSubEqList");
    }
  }
};

class PreparationTest : public ::testing::Test {
 protected:
  PreparationTest() {
    for (const char* cls : {"form4", "frmPlott", "smallfrm4", "frmLGS", "frmUniSubEq", "frmPlottSubEq", "FormP1"}) {
      const std::string name = cls;
      tp->windows().registerClass(name, [name](WindowSystem& ws) { return std::make_unique<HostWindow>(ws, name); });
    }
  }

  Program& program() { return *tp; }
  ProgramState& st() { return tp->state(); }

  void SetLines(const std::string& cls, const std::string& list, const std::vector<std::string>& lines) {
    ListBox& box = tp->windows().form(cls).control<ListBox>(list);
    box.Clear();
    for (const auto& l : lines) box.AddItem(l);
  }
  // The same constants in the lists of all three calculators.
  void SetConstants(const std::vector<std::string>& lines) {
    SetLines("form4", "KonstList", lines);
    SetLines("frmPlott", "FunListVab", lines);
    SetLines("smallfrm4", "ListLGSVab", lines);
  }

  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& c : tp.fakes.messageBox->calls) out.push_back(c.prompt);
    return out;
  }
  void ClearMessages() { tp.fakes.messageBox->calls.clear(); }
  const std::string& EvalMsg(int n) { return tp->txt(Tbl::gTxtEvalMsg, n); }
  const std::string& Msg(int n) { return tp->txt(Tbl::gTxtMsg, n); }

  kv::test::TestProgram tp;
};

}  // namespace kv::preptest
