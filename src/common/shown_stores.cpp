/*
 * Hands the lines that loaded windows show to TakeShownStore together with the path of their file,
 * first the list boxes named by Stores(), then the kept texts of the favourite-line fields. A path
 * it returns false for is collected and the walk goes on, so one failing store does not hold up
 * the rest. The collected paths appear in a single message at the end.
 */
#include "common/shown_stores.h"

#include <string>
#include <vector>

#include "common/favo_line_window.h"
#include "common/folder_state.h"
#include "common/line_text.h"
#include "common/program.h"
#include "common/store_files.h"
#include "common/store_guard.h"
#include "platform/model/list_box.h"
#include "platform/model/window_system.h"

namespace kv {

void TakeShownStores(Program& program) {
  WindowSystem& ws = program.windows();
  std::vector<std::string> notTaken;
  // A window that is not loaded shows nothing: it reads its store as it loads.
  for (const StoreInfo& store : Stores()) {
    Form* window = ws.loadedForm(std::string(store.list.window.name));
    ListBox* list = window ? window->findControl(store.list.control) : nullptr;
    if (!list) continue;
    const std::string path = StoreFilePath(program, store);
    if (!TakeShownStore(program, path, list, list->items())) notTaken.push_back(path);
  }
  // The table of designs ends with a null pointer, which is what stops this loop.
  for (const FavoLineDesign* const* design = FavoLineDesigns(); *design; ++design) {
    // The cast gives null for a form of another type as well as for no form, so both are passed
    // over.
    auto* window = dynamic_cast<FavoLineWindow*>(ws.loadedForm(std::string((*design)->window)));
    if (!window) continue;
    for (const FavoLineWindow::Field& field : window->fields()) {
      const std::string path = program.folders().gUserFolder + "\\" + field.fileName;
      // An empty field holds no line worth a file; any other is handed over as a store of one
      // line.
      if (field.kept->empty()) continue;
      if (!TakeShownStore(program, path, field.box, {*field.kept})) notTaken.push_back(path);
    }
  }
  if (notTaken.empty()) return;
  std::string message = program.txt(Tbl::gTxtMsg, 1) + program.txt(Tbl::gTxtGuardMsg, 101);
  for (const std::string& path : notTaken) message += std::string(kLfCrBreak) + FramedFilePath(path);
  program.MsgBox(message + std::string(kLfCrBreak) + program.txt(Tbl::gTxtGuardMsg, 102) +
                     std::string(kLfCrBreak) + "(ErrStore010)",
                 vbOKOnly);
}

}  // namespace kv
