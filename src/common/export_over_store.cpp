#include "common/export_over_store.h"

#include <filesystem>
#include <system_error>

#include "common/folder_state.h"
#include "common/line_text.h"
#include "common/program.h"
#include "common/store_files.h"
#include "platform/runtime/vb.h"
#include "platform/services/files.h"

namespace kv {

namespace {

namespace fs = std::filesystem;

// The folder part and the name of a program path.
std::pair<std::string, std::string> Split(const std::string& path) {
  const std::size_t cut = path.find_last_of("\\/");
  if (cut == std::string::npos) return {"", path};
  return {path.substr(0, cut), path.substr(cut + 1)};
}

bool SameEntry(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
}

}  // namespace

std::string StoreFileAt(Program& program, const std::string& path) {
  const auto [pathFolder, name] = Split(path);
  const FolderState& folders = program.folders();
  for (const StoreInfo& store : Stores())
    for (const auto& [folder, file] : {std::pair{folders.gDataFolder, store.fileName},
                                       std::pair{folders.gUserFolder, store.favoFile}}) {
      const std::string own = folder + "\\" + std::string(file);
      // A file that is there is compared by its identity (a link to a store
      // is that store); a name not there yet by its folder and its name.
      if (SameEntry(ResolvePath(path), ResolvePath(own)) ||
          (UCase(name) == UCase(std::string(file)) && SameEntry(NativePath(pathFolder), NativePath(folder))))
        return own;
    }
  return "";
}

bool ExportOverStoreRefused(Program& program, const std::string& path) {
  const std::string store = StoreFileAt(program, path);
  if (store.empty()) return false;
  program.MsgBox(program.txt(Tbl::gTxtMsg, 1) + std::string(kLfCrBreak) + program.txt(Tbl::gTxtGuardMsg, 130) +
                     std::string(kLfCrBreak) + FramedFilePath(store) + std::string(kLfCrBreak) +
                     program.txt(Tbl::gTxtGuardMsg, 131) + std::string(kLfCrBreak) + "(ErrStore016)",
                 vbOKOnly);
  return true;
}

}  // namespace kv
