// The angle mode that the smart calculator shares with the equation-system
// window and the six matrix windows: the evaluators' pair gDEGflag/gRADflag,
// the matrix windows' pair gMatrixDEGflag/gMatrixRADflag, and the angle
// buttons cmdGrad/cmdRad of the seven windows, which show the mode in bold.
// The windows are reached by class name; one the program does not have is
// passed over.
#pragma once

#include <array>

namespace kv {

class CommandButton;
class Form;
class Program;

// The seven windows with angle buttons, in the order every switch reaches them.
inline constexpr std::array<const char*, 7> kAngleButtonWindows = {
    "frmLGS", "FormMatrixABPM", "FormMatrixKM2", "FormMatrixKM3", "FormMatrixKM4", "FormMatrixInv", "frmMtransposition"};

// The face of a pair of angle buttons: both 8 point and in the back colour of
// their window, the button of the mode in force bold.
void ApplyAngleFace(const Form& window, CommandButton& degrees, CommandButton& radians, bool degreesOn);

// The seven windows' buttons show degrees ("Degree", "Radian" captions),
// loading a window hidden where needed; then both pairs of flags say degrees.
void SetGradModeMatrix(Program& program);
// The same for radians.
void SetRadModeMatrix(Program& program);

}  // namespace kv
