// The angle mode that the smart calculator shares with the equation-system
// window and the six matrix windows: the evaluators' pair gDEGflag/gRADflag,
// the matrix windows' pair gMatrixDEGflag/gMatrixRADflag, and the angle
// buttons cmdGrad/cmdRad of the seven windows, which show the mode in bold.
// The windows are reached by class name; one the program does not have is
// passed over.
#pragma once

#include <array>

#include "common/window_names.h"

namespace kv {

class CommandButton;
class Form;
class Program;
struct SettingsState;

// The seven windows with angle buttons, in the order every switch reaches them.
inline constexpr std::array<const char*, 7> kAngleButtonWindows = {
    win::frmLGS.name,        win::FormMatrixABPM.name, win::FormMatrixKM2.name,    win::FormMatrixKM3.name,
    win::FormMatrixKM4.name, win::FormMatrixInv.name,  win::frmMtransposition.name};

// The face of a pair of angle buttons: both 8 point and in the back colour of
// what they sit on (their frame, else their window), the button of the mode
// in force bold.
void ApplyAngleFace(const Form& window, CommandButton& degrees, CommandButton& radians, bool degreesOn);

// Both pairs of flags, the evaluators' and the matrix windows', for degrees
// or radians.
void SetAngleFlags(SettingsState& settings, bool degreesOn);

// The mode in force at the seven windows, true for degrees. A window's load
// shows it and never changes it: the first window of a run puts in force the
// mode saved beside these windows, degrees where none is saved.
bool MatrixAngleDegrees(Program& program);

// The seven windows' buttons show degrees ("Degree", "Radian" captions),
// loading a window hidden where needed; then both pairs of flags say degrees
// and the mode is saved for the next start. Only a user's switch runs it.
void SetGradModeMatrix(Program& program);
// The same for radians.
void SetRadModeMatrix(Program& program);

}  // namespace kv
