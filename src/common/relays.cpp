#include "common/relays.h"

#include "common/program.h"
#include "platform/model/form.h"
#include "platform/model/window_system.h"

namespace kv {

void RunRelay(Program& program, const char* className, const char* member, bool visibleOnly) {
  WindowSystem& ws = program.windows();
  if (!ws.isRegistered(className)) return;
  Form* window = visibleOnly ? ws.loadedForm(className) : &ws.form(className);
  if (!window || (visibleOnly && !window->Visible())) return;
  if (auto* target = dynamic_cast<CallInWindow*>(window)) target->CallIn(member);
}

void RelayclickUnicmdGButton(Program& p) { RunRelay(p, "form4", "clickUnicmdGButton", false); }
void RelayclickUnicmdG2Button(Program& p) { RunRelay(p, "form4", "clickUnicmdG2Button", false); }
void RelayclickUnicmdED1Button(Program& p) { RunRelay(p, "form4", "clickUnicmdED1Button", false); }
void RelayclickUnicmdED2Button(Program& p) { RunRelay(p, "form4", "clickUnicmdED2Button", false); }
void RelayclickPlottcmdED1Button(Program& p) { RunRelay(p, "frmPlott", "clickPlottcmdED1Button", false); }
void RelayclickPlottcmdED2Button(Program& p) { RunRelay(p, "frmPlott", "clickPlottcmdED2Button", false); }
void RelayDeckHoldOnfrmUniEdit1(Program& p) { RunRelay(p, "frmUniEdit1", "DeckHoldOnfrmUniEdit1", true); }
void RelayDeckHoldOnfrmUniEdit2(Program& p) { RunRelay(p, "frmUniEdit2", "DeckHoldOnfrmUniEdit2", true); }
void RelayDeckOptionfrmUniEdit1(Program& p) { RunRelay(p, "frmUniEdit1", "DeckOptionfrmUniEdit1", false); }
void RelayDeckOptionfrmUniEdit2(Program& p) { RunRelay(p, "frmUniEdit2", "DeckOptionfrmUniEdit2", false); }
void RelayDeckHoldOnUni(Program& p) { RunRelay(p, "form4", "DeckHoldOnUni", true); }
void RelayDeckHoldOnfrmLGSResultMatrix(Program& p) {
  RunRelay(p, "frmLGSResultMatrix", "DeckHoldOnfrmLGSResultMatrix", false);
}
void RelayDeckOptionfrmLGSResultMatrix(Program& p) {
  RunRelay(p, "frmLGSResultMatrix", "DeckOptionfrmLGSResultMatrix", false);
}
void RelayDeckHoldOnfrmPlottEdit1(Program& p) { RunRelay(p, "frmPlottEdit1", "DeckHoldOnfrmPlottEdit1", false); }
void RelayDeckHoldOnfrmPlottEdit2(Program& p) { RunRelay(p, "frmPlottEdit2", "DeckHoldOnfrmPlottEdit2", false); }
void RelayDeckOptionfrmPlottEdit1(Program& p) { RunRelay(p, "frmPlottEdit1", "DeckOptionfrmPlottEdit1", false); }
void RelayDeckOptionfrmPlottEdit2(Program& p) { RunRelay(p, "frmPlottEdit2", "DeckOptionfrmPlottEdit2", false); }

}  // namespace kv
