#include "common/angle_mode.h"

#include "common/program.h"
#include "common/settings_state.h"
#include "common/window_names.h"
#include "platform/model/command_button.h"
#include "platform/model/form.h"
#include "platform/model/window_system.h"

namespace kv {

namespace {

void SetAngleButtons(Program& program, bool degreesOn) {
  program.FillTextTables();
  WindowSystem& ws = program.windows();
  for (const char* name : kAngleButtonWindows) {
    if (!ws.isRegistered(name)) continue;
    Form& window = ws.form(name);
    auto* grad = window.findControl(host::angle::cmdGrad);
    auto* rad = window.findControl(host::angle::cmdRad);
    if (!grad || !rad) continue;
    ApplyAngleFace(window, *grad, *rad, degreesOn);
    grad->setCaption(program.txt(Tbl::gTxtCap, 5));
    rad->setCaption(program.txt(Tbl::gTxtCap, 6));
  }
}

}  // namespace

void SetAngleFlags(SettingsState& s, bool degreesOn) {
  s.gDEGflag = degreesOn ? -1 : 0;
  s.gMatrixDEGflag = degreesOn ? -1 : 0;
  s.gRADflag = degreesOn ? 0 : -1;
  s.gMatrixRADflag = degreesOn ? 0 : -1;
}

void ApplyAngleFace(const Form& window, CommandButton& degrees, CommandButton& radians, bool degreesOn) {
  // A pair set in a band or frame takes its colour, not the window's.
  auto ground = [&](const Control& button) {
    return button.Container() ? button.Container()->BackColor() : window.BackColor();
  };
  degrees.setFontBold(degreesOn);
  degrees.setFontSize(8);
  degrees.setBackColor(ground(degrees));
  radians.setFontBold(!degreesOn);
  radians.setFontSize(8);
  radians.setBackColor(ground(radians));
}

// The flags follow the buttons: a window loaded by the push has just set
// the matrix pair to degrees in its own load.
void SetGradModeMatrix(Program& program) {
  SetAngleButtons(program, true);
  SetAngleFlags(program.settings(), true);
}

void SetRadModeMatrix(Program& program) {
  SetAngleButtons(program, false);
  SetAngleFlags(program.settings(), false);
}

}  // namespace kv
