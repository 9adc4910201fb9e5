/*
 * Switches the angle mode between degrees and radians and answers which one is in force. A switch
 * repaints the buttons first, then sets both pairs of flags and saves the mode last. A query reads
 * the matrix pair and turns to the saved mode while neither of its flags is on. On is -1 and off
 * is 0, and setting a pair here leaves exactly one flag on.
 */
#include "common/angle_mode.h"

#include "common/program.h"
#include "common/settings_state.h"
#include "common/smart_hosting.h"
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
    // A window lacking either button is passed over whole, so no single button changes its face
    // alone.
    if (!grad || !rad) continue;
    ApplyAngleFace(window, *grad, *rad, degreesOn);
    grad->setCaption(program.txt(Tbl::gTxtCap, 5));
    rad->setCaption(program.txt(Tbl::gTxtCap, 6));
  }
}

// The flags follow the buttons, as a window loaded by the push shows the
// mode that was in force before.
void SwitchMatrixAngle(Program& program, bool degreesOn) {
  SetAngleButtons(program, degreesOn);
  SetAngleFlags(program.settings(), degreesOn);
  SaveMatrixAngleMode(program, degreesOn ? 1 : 2);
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

bool MatrixAngleDegrees(Program& program) {
  SettingsState& s = program.settings();
  // Neither flag on means that no mode is in force yet. Only the matrix pair is filled here; the
  // evaluators' pair stays as it is. The saved number 2 stands for radians, as SwitchMatrixAngle
  // writes it, and any other counts as degrees.
  if (s.gMatrixDEGflag != -1 && s.gMatrixRADflag != -1) {
    const bool degrees = SavedMatrixAngleMode(program) != 2;
    s.gMatrixDEGflag = degrees ? -1 : 0;
    s.gMatrixRADflag = degrees ? 0 : -1;
  }
  return s.gMatrixDEGflag == -1;
}

void SetGradModeMatrix(Program& program) { SwitchMatrixAngle(program, true); }

void SetRadModeMatrix(Program& program) { SwitchMatrixAngle(program, false); }

}  // namespace kv
