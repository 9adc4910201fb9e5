// A fresh program with small stand-ins for the windows the evaluators read:
// the constant lists and the status labels, nothing else.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/evaluators/evaluator_engine.h"
#include "engine/evaluators/evaluators.h"
#include "platform/model/form.h"
#include "platform/model/label.h"
#include "platform/model/list_box.h"
#include "platform/model/window_system.h"
#include "support/test_program.h"

namespace kv::test {

class HostStandIn : public Form {
 public:
  HostStandIn(WindowSystem& ws, const std::string& cls, const std::string& list, const std::string& label)
      : Form(ws, cls) {
    if (!list.empty()) add<ListBox>(list);
    if (!label.empty()) add<Label>(label);
  }
};

enum class Which { Universal, Plot, Smart };

inline const char* WhichName(Which w) {
  switch (w) {
    case Which::Universal: return "universal";
    case Which::Plot: return "plot";
    case Which::Smart: return "smart";
  }
  return "";
}

class EvaluatorTest : public ::testing::Test {
 protected:
  EvaluatorTest() {
    Register("form4", "KonstList", "Zustandanzeigen");
    Register("frmPlott", "FunListVab", "LabelZustandanzeigen");
    Register("smallfrm4", "ListLGSVab", "");
    Register("frmLGS", "", "LabelZustandanzeige2");
  }

  void Register(const std::string& cls, const std::string& list, const std::string& label) {
    tp->windows().registerClass(cls, [cls, list, label](WindowSystem& ws) {
      return std::make_unique<HostStandIn>(ws, cls, list, label);
    });
  }

  Program& program() { return *tp; }
  ProgramState& st() { return tp->state(); }

  void Degrees() { st().gDEGflag = -1; st().gRADflag = 0; }
  void Radians() { st().gDEGflag = 0; st().gRADflag = -1; }

  ListBox& List(const std::string& cls, const std::string& name) {
    return tp->windows().form(cls).control<ListBox>(name);
  }
  void SetLines(const std::string& cls, const std::string& name, const std::vector<std::string>& lines) {
    ListBox& box = List(cls, name);
    box.Clear();
    for (const auto& l : lines) box.AddItem(l);
  }
  Control& Ctl(const std::string& cls, const std::string& name) {
    return tp->windows().form(cls).control<Control>(name);
  }

  // One evaluation as the windows run it: flags cleared, a new instance.
  double Eval(Which w, const std::string& text, const std::string& variText = "") {
    st().gEvalStatus = 0;
    st().gEvalErrflag = 0;
    st().gInputErrflag = 0;
    st().gErrShownflag = 0;
    return EvalKeepingFlags(w, text, variText);
  }
  double EvalKeepingFlags(Which w, const std::string& text, const std::string& variText = "") {
    switch (w) {
      case Which::Universal: {
        VT_NILCLS ev(program());
        ev.setEqtxVariText(variText);
        ev.setEqtxText(text);
        return ev.Result();
      }
      case Which::Plot: {
        Nil2CLS ev(program());
        ev.setEqtxVariText(variText);
        ev.setEqtxText(text);
        return ev.Result();
      }
      case Which::Smart: {
        clsLGS ev(program());
        ev.setEqtxText(text);
        return ev.Result();
      }
    }
    return 0;
  }

  const eval::Profile& ProfileOf(Which w) {
    switch (w) {
      case Which::Universal: return eval::kUniversalProfile;
      case Which::Plot: return eval::kPlotProfile;
      case Which::Smart: break;
    }
    return eval::kSmartProfile;
  }

  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& c : tp.fakes.messageBox->calls) out.push_back(c.prompt);
    return out;
  }
  void ClearMessages() { tp.fakes.messageBox->calls.clear(); }
  const std::string& EvalMsg(int n) { return tp->txt(Tbl::gTxtEvalMsg, n); }
  const std::string& Msg(int n) { return tp->txt(Tbl::gTxtMsg, n); }
  std::vector<int>& Pointers() { return tp.fakes.screen->pointerHistory; }

  TestProgram tp;
};

}  // namespace kv::test
