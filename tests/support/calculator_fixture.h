// The calculators' windows on headless services: the program of a module
// test on a screen of 28,800 × 16,200 twips, with the smart calculator and
// its nested evaluator, the pocket calculator and plain stand-ins for the
// main, help and About windows registered, and the smart calculator's
// settings of a program that has run before.
#pragma once

#include <string>
#include <vector>

#include "calc/pocket/form1.h"
#include "calc/smart/smallfrm4.h"
#include "calc/smart/smallfrm4b.h"
#include "common/settings_state.h"
#include "common/smart_hand_over_state.h"
#include "support/module_fixture.h"

namespace kv::test {

struct CalculatorFixture : ModuleFixture {
  CalculatorFixture() {
    tp.screen().width = 28800;
    tp.screen().height = 16200;
    Register<smallfrm4>();
    Register<smallfrm4b>();
    Register<form1>();
    RegisterPlain();
    p.smartHandOver().gSmartInitflag = 1;
    SettingsState& settings = p.settings();
    settings.gFontSizeSmart = 12;
    settings.gDecimalPlacesSmart = 4;
  }

  std::vector<std::string> messages() const { return Messages(); }
  void clearMessages() { tp.fakes.messageBox->calls.clear(); }
  const std::string& txt(Tbl t, int n) { return p.txt(t, n); }
};

}  // namespace kv::test
