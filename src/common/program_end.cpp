#include "common/program_end.h"

#include "common/folder_state.h"
#include "common/program.h"
#include "common/skip_on_error.h"
#include "common/window_names.h"
#include "platform/model/form.h"
#include "platform/model/picture_box.h"
#include "platform/services/files.h"

namespace kv {

void EndProgram(Program& program) {
  // Loading the paint window only to clear it would do nothing useful.
  if (Form* paint = program.windows().loadedForm(win::Form3)) {
    SkipOnError([&] {
      if (auto* canvas = paint->findControl(host::Form3::Malen.control)) canvas->Cls();
    });
    SkipOnError([&] { paint->Cls(); });
  }
  DeleteSnapshotsAndEnd(program);
}

void DeleteSnapshotsAndEnd(Program& program) {
  SkipOnError([&] { DeleteMatchingFiles(program.folders().gSysFolder + "/Rodovuve*.bmp"); });
  // The paint window's copy of the canvas after each stroke goes with them.
  SkipOnError([&] { DeleteFile(program.folders().gSysFolder + "/0"); });
  program.windows().End(0);
}

}  // namespace kv
