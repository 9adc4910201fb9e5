// The smart calculator window on headless services, with its edit and
// favourite-line windows and plain stand-ins for the windows it only shows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "calc/smart/smart_edit_windows.h"
#include "calc/smart/smart_favo_line.h"
#include "common/relays.h"
#include "matrix/lgs_window.h"
#include "support/calculator_fixture.h"

namespace kv::test {

// The universal calculator as far as the smart calculator runs its members.
class SmartUniStandIn : public Form, public CallInWindow {
 public:
  explicit SmartUniStandIn(WindowSystem& ws) : Form(ws, "form4") {}
  bool CallIn(const std::string& member) override {
    calls.push_back(member);
    return true;
  }
  std::vector<std::string> calls;
};

struct SmartWindowFixture : CalculatorFixture {
  SmartWindowFixture() {
    WindowSystem& ws = p.windows();
    for (const StoreEditDesign* d : {&kSmartEdit1, &kSmartEdit2})
      ws.registerClass(d->window, [this, d](WindowSystem& w) { return std::make_unique<StoreEditWindow>(p, w, *d); });
    ws.registerClass("frmSmartFavoLine",
                     [this](WindowSystem& w) { return std::make_unique<frmSmartFavoLine>(p, w); });
    Register<frmLGS>();
    ws.registerClass("form4", [](WindowSystem& w) { return std::make_unique<SmartUniStandIn>(w); });
    p.smartHandOver().gSmartHostKey = "SmartatUni";
    p.settings().gGrupeOrdNum = 1;
  }

  smallfrm4& smart() { return p.windows().form<smallfrm4>("smallfrm4"); }
  StoreEditWindow& edit1() { return p.windows().form<StoreEditWindow>("frmSmartEdit1"); }
  StoreEditWindow& edit2() { return p.windows().form<StoreEditWindow>("frmSmartEdit2"); }

  std::string equations() const { return user() + "/SmartEquations.txt"; }
  std::string constants() const { return user() + "/SmartConstants.txt"; }
};

}  // namespace kv::test
