#include "common/program_end.h"

#include "common/folder_hold.h"
#include "common/folder_state.h"
#include "common/program.h"
#include "common/skip_on_error.h"
#include "common/store_edit_window.h"
#include "common/window_names.h"
#include "platform/model/form.h"
#include "platform/model/picture_box.h"
#include "platform/services/files.h"

namespace kv {

bool ProgramMayEnd(Program& program) { return UnwrittenTextsMayGo(program); }

bool EndProgram(Program& program) {
  if (!ProgramMayEnd(program)) return false;
  // Loading the paint window only to clear it would do nothing useful.
  if (Form* paint = program.windows().loadedForm(win::Form3)) {
    SkipOnError([&] {
      if (auto* canvas = paint->findControl(host::Form3::Malen.control)) canvas->Cls();
    });
    SkipOnError([&] { paint->Cls(); });
  }
  DeleteTemporaryFiles(program);
  program.windows().End(0);
  return true;
}

// Kept with the other working pictures in the settings folder rather than
// as "0" in whatever folder the process runs in, where it would overwrite a
// user's file of that name.
std::string PaintStrokeFile(Program& program) { return program.folders().gSysFolder + "/0"; }
std::string PaintFreezeFile(Program& program) { return program.folders().gDeckFolder + "/Aaus.bmp"; }
std::string PaintPrintFile(Program& program) { return program.folders().gDeckFolder + "/UserB1.bmp"; }

void DeleteTemporaryFiles(Program& program) {
  // A folder another program holds (a start refused for it, or a folder made
  // anew that it took) keeps that one's files.
  SkipOnError([&] { DeleteMatchingFiles(program, program.folders().gSysFolder + "/Rodovuve*.bmp"); });
  // The paint window rewrites these whenever it needs them; none is worth
  // keeping past the run.
  for (const std::string& path : {PaintStrokeFile(program), PaintFreezeFile(program), PaintPrintFile(program)})
    SkipOnError([&] {
      if (FileExists(path)) DeleteFile(program, path);
    });
}

}  // namespace kv
