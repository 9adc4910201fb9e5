/*
 * Composes the document paths into the shared folder state, passes a document to the desktop
 * through the folder service, and shows the About window after reordering the windows around it.
 */
#include "common/documents.h"

#include "common/folder_state.h"
#include "common/program.h"
#include "common/skip_on_error.h"
#include "common/window_names.h"
#include "platform/model/form.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"

namespace kv {

void SetDocPaths(Program& program) {
  FolderState& s = program.folders();
  const IFolders* folders = program.services().folders.get();
  std::string folder = (folders ? folders->ProgramFolder() : std::string(".")) + "/KVLDoc";
  // Only the folder is tested, not the files in it: a KVLDoc beside the program wins even when a
  // document is absent from it. Without a folder service the paths stay relative, as in
  // "./KVLDoc/KVL_InputExamples1.pdf".
  if (folders && !FolderExists(folder)) {
    const std::string data = folders->DataFolder();
    if (!data.empty() && FolderExists(data + "/KVLDoc")) folder = data + "/KVLDoc";
  }
  folder += "/";
  s.gDocGeneralInfo = folder + "KVLBase_GeneralInfo.pdf";
  s.gDocExamples1 = folder + "KVL_InputExamples1.pdf";
  s.gDocExamples2 = folder + "KVL_InputExamples2.pdf";
  s.gDocOperators = folder + "KVL_OperatorsFunctionsEtc.pdf";
  s.gDocAboutPicture = folder + "PictForAboutKVL.jpg";
  s.gDocFirstUsers = folder + "KVLBase_IntroductionFirstUsers.pdf";
  s.gDocQuickStart = folder + "KVLBase_QuickStartGuide_en.pdf";
}

bool ShellOpenDoc(Program& program, Long owner, const std::string& path, const std::string& operation) {
  (void)owner;
  // Letter case is ignored, so "Open" passes too.
  if (LCase(operation) != "open" || !program.services().folders) return false;
  try {
    return program.services().folders->OpenDocument(path);
  } catch (const std::exception&) {
    // A thrown standard exception becomes the same false as a refusal, so callers have one failure
    // to handle.
    return false;
  }
}

void ShowAboutInFront(Program& program) {
  WindowSystem& ws = program.windows();
  if (!ws.isRegistered(win::frmAboutKvl)) return;
  Form& about = ws.form(win::frmAboutKvl);
  about.ZOrder(vbBringToFront);
  if (ws.isRegistered(win::form1)) SkipOnError([&] { ws.form(win::form1).ZOrder(vbSendToBack); });
  about.Show();
}

// Reaches the window system through the calling window, so it needs no Program.
void ShowAboutOver(Form& window) {
  Form& about = window.windows().form(win::frmAboutKvl);
  about.ZOrder(vbBringToFront);
  window.ZOrder(vbSendToBack);
  about.Show();
}

}  // namespace kv
