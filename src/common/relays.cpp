/*
 * Lets one window run a named member of another without knowing its class. Each Relay procedure
 * hands a fixed entry of callin to RunRelay, which finds the window and calls the member through
 * CallInWindow. HoldOnAndHideIfShown can take such a procedure as its holdOn argument, to store a
 * shown window's state before hiding it.
 */
#include "common/relays.h"

#include "common/program.h"
#include "common/skip_on_error.h"
#include "platform/model/form.h"
#include "platform/model/window_system.h"

namespace kv {

void RunRelay(Program& program, const CallInId& callIn, bool visibleOnly) {
  WindowSystem& ws = program.windows();
  if (!ws.isRegistered(callIn.window)) return;
  // loadedForm only looks the window up and can give null, while form gives a reference and
  // creates the window on demand, so just the visibleOnly path needs the null test below.
  Form* window = visibleOnly ? ws.loadedForm(callIn.window) : &ws.form(callIn.window);
  if (!window || (visibleOnly && !window->Visible())) return;
  // A window that is not a CallInWindow is left alone. CallIn's false for an unknown member is
  // dropped, so a misspelt name passes silently.
  if (auto* target = dynamic_cast<CallInWindow*>(window)) target->CallIn(callIn.member);
}

void RelayclickUnicmdGButton(Program& p) { RunRelay(p, callin::clickUnicmdGButton, false); }
void RelayclickUnicmdG2Button(Program& p) { RunRelay(p, callin::clickUnicmdG2Button, false); }
void RelayclickUnicmdED1Button(Program& p) { RunRelay(p, callin::clickUnicmdED1Button, false); }
void RelayclickUnicmdED2Button(Program& p) { RunRelay(p, callin::clickUnicmdED2Button, false); }
void RelayclickPlottcmdED1Button(Program& p) { RunRelay(p, callin::clickPlottcmdED1Button, false); }
void RelayclickPlottcmdED2Button(Program& p) { RunRelay(p, callin::clickPlottcmdED2Button, false); }
void RelayDeckHoldOnfrmUniEdit1(Program& p) { RunRelay(p, callin::DeckHoldOnfrmUniEdit1, true); }
void RelayDeckHoldOnfrmUniEdit2(Program& p) { RunRelay(p, callin::DeckHoldOnfrmUniEdit2, true); }
void RelayDeckOptionfrmUniEdit1(Program& p) { RunRelay(p, callin::DeckOptionfrmUniEdit1, false); }
void RelayDeckOptionfrmUniEdit2(Program& p) { RunRelay(p, callin::DeckOptionfrmUniEdit2, false); }
void RelayDeckHoldOnUni(Program& p) { RunRelay(p, callin::DeckHoldOnUni, true); }
void RelayDeckHoldOnfrmLGSResultMatrix(Program& p) {
  RunRelay(p, callin::DeckHoldOnfrmLGSResultMatrix, false);
}
void RelayDeckOptionfrmLGSResultMatrix(Program& p) {
  RunRelay(p, callin::DeckOptionfrmLGSResultMatrix, false);
}
// Only a shown edit window has a place of its own to keep: one never opened
// would write its design place over the place below the plot window.
void RelayDeckHoldOnfrmPlottEdit1(Program& p) { RunRelay(p, callin::DeckHoldOnfrmPlottEdit1, true); }
void RelayDeckHoldOnfrmPlottEdit2(Program& p) { RunRelay(p, callin::DeckHoldOnfrmPlottEdit2, true); }
void RelayDeckOptionfrmPlottEdit1(Program& p) { RunRelay(p, callin::DeckOptionfrmPlottEdit1, false); }
void RelayDeckOptionfrmPlottEdit2(Program& p) { RunRelay(p, callin::DeckOptionfrmPlottEdit2, false); }

void HoldOnAndHideIfShown(Program& program, WindowId<Form> window, void (*holdOn)(Program&)) {
  SkipOnError([&] {
    if (Form* f = program.windows().loadedForm(window); f && f->Visible()) {
      // The state is held before hiding, as a relay run with visibleOnly does nothing once the
      // window is hidden. If holdOn throws, Hide is skipped and the window stays shown.
      holdOn(program);
      f->Hide();
    }
  });
}

}  // namespace kv
