// The shared procedures around the smart calculator that need its class:
// the relays to it and to its edit windows, and the angle switch that the
// equation-system and matrix windows ask of it. Each reaches the program's
// one smart calculator (or edit window) by class name; a window the program
// does not have makes the procedure a no-op.
#pragma once

#include <string>

namespace kv {

class Form;
class Program;

void RelayclickSmartcmdGButton(Program& program);
void RelayclickSmartcmdG2Button(Program& program);
void RelayclickSmartcmdED1Button(Program& program);
void RelayclickSmartcmdED2Button(Program& program);
void RelayDeckHoldOnSmartEdit1(Program& program);
void RelayDeckHoldOnSmartEdit2(Program& program);
void RelayDeckOptionSmartEdit1(Program& program);
void RelayDeckOptionSmartEdit2(Program& program);
// Only while the smart calculator is shown: saves and hides each shown edit
// window, then saves the smart calculator's state; the caller hides it.
void RelayDeckHoldOnSmart(Program& program);
// The smart calculator restores its state for the current host key.
void RelayDeckOptionSmart(Program& program);
// The SmartCalculator menu of a host window: the host key becomes hostKey,
// the smart calculator restores its state for it (beside a window with angle
// buttons in that window's mode) and shows, with the focus in its input line
// when focusInput; where it then appears over the host's command buttons or
// grids, it moves aside (common/owner_clearance.h). Failing steps are passed
// over.
void ShowSmartCalculatorFor(Program& program, const std::string& hostKey, const Form& host, bool focusInput = true);

// The switch asked for by a degree (radian) button of the seven windows: the
// smart calculator's buttons show the mode, then a temporary smart instance
// switches every angle setting (ClickOption).
void SetGradModeSmart(Program& program);
void SetRadModeSmart(Program& program);
// A degree (radian) button of the equation-system and matrix windows: the
// switch above, then both pairs of angle flags say the mode.
void SwitchAngleByButton(Program& program, bool degrees);

}  // namespace kv
