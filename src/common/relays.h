// Relay procedures: one window runs a single public member of another
// window's default instance through a shared procedure, so that neither side
// needs the other's class. A target window offers its members by name
// (CallInWindow); a window the program does not have, or one that does not
// offer the member, makes the relay a no-op. The relays of the smart
// calculator and its edit windows are in calc/smart/smart_service_relays.h.
#pragma once

#include <string>

#include "common/window_names.h"

namespace kv {

class Program;

// A window whose public members other windows may run by name.
class CallInWindow {
 public:
  virtual ~CallInWindow() = default;
  // Runs the member; false when the window has no member of that name.
  virtual bool CallIn(const std::string& member) = 0;
};

// Runs the member on the default instance of its window (created, not
// shown, when it does not exist yet). visibleOnly: nothing unless the window
// is shown (a window never opened counts as not shown and is not created).
// Failures of the member reach the caller.
void RunRelay(Program& program, const CallInId& callIn, bool visibleOnly);

// A satellite window that is shown keeps its state through its relay and
// hides; one not shown (or not loaded) is left alone. Failures are passed over.
void HoldOnAndHideIfShown(Program& program, WindowId<Form> window, void (*holdOn)(Program&));

void RelayclickUnicmdGButton(Program& program);
void RelayclickUnicmdG2Button(Program& program);
void RelayclickUnicmdED1Button(Program& program);
void RelayclickUnicmdED2Button(Program& program);
void RelayclickPlottcmdED1Button(Program& program);
void RelayclickPlottcmdED2Button(Program& program);
void RelayDeckHoldOnfrmUniEdit1(Program& program);
void RelayDeckHoldOnfrmUniEdit2(Program& program);
void RelayDeckOptionfrmUniEdit1(Program& program);
void RelayDeckOptionfrmUniEdit2(Program& program);
void RelayDeckHoldOnUni(Program& program);
void RelayDeckHoldOnfrmLGSResultMatrix(Program& program);
void RelayDeckOptionfrmLGSResultMatrix(Program& program);
void RelayDeckHoldOnfrmPlottEdit1(Program& program);
void RelayDeckHoldOnfrmPlottEdit2(Program& program);
void RelayDeckOptionfrmPlottEdit1(Program& program);
void RelayDeckOptionfrmPlottEdit2(Program& program);

}  // namespace kv
