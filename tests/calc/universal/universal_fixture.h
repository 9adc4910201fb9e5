// The universal calculator window on headless services, with its satellite
// windows, the smart calculator it evaluates brackets through and plain
// stand-ins for the windows it only shows or hides.
#pragma once

#include <memory>
#include <string>

#include "calc/universal/form4.h"
#include "calc/universal/satellites/frm_uni_sub_eq.h"
#include "calc/universal/satellites/uni_run_windows.h"
#include "common/favo_line_window.h"
#include "common/navigation_state.h"
#include "common/store_edit_window.h"
#include "common/window_positions.h"
#include "support/calculator_fixture.h"

namespace kv::test {

struct UniversalFixture : CalculatorFixture {
  UniversalFixture() {
    WindowSystem& ws = p.windows();
    Register<form4>();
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
    p.navigation().gFirstStartflag = 1;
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

  std::string equations() const { return user() + "/UniEquations.txt"; }
  std::string constants() const { return user() + "/UniConstants.txt"; }
  std::string deck() const { return sys() + "/DeckUni.BIN"; }
};

}  // namespace kv::test
