#include "common/folder_hold.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <utility>

#include "common/line_text.h"
#include "common/program.h"
#include "platform/model/surface.h"
#include "platform/services/files.h"

namespace kv {

namespace {

namespace fs = std::filesystem;

// What the program said of a folder, each once.
enum class Said { HeldElsewhere, CannotLock };

struct FolderHoldState {
  bool holding = false;             // the start has taken the lock
  bool barred = false;              // the start found the folder barred
  std::string folder;               // the Documents folder's path
  fs::path sys, user;               // the folders the lock covers, as paths compare
  FolderIdentity writing;           // the folder the program writes into
  std::uint64_t takings = 0;        // folders made anew taken since the start
  bool refused = false;             // the last write was refused
  std::set<std::pair<FolderIdentity, Said>> said;
};

fs::path Normal(std::string_view path) { return NativePath(path).lexically_normal(); }

bool Within(const fs::path& path, const fs::path& folder) {
  return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first == folder.end();
}

bool Covered(const FolderHoldState& st, std::string_view path) {
  const fs::path p = Normal(path);
  return Within(p, st.sys) || Within(p, st.user);
}

std::string Message(Program& program, int first, const std::string& folder, int second, const char* tag) {
  program.FillTextTables();
  return program.txt(Tbl::gTxtGuardMsg, first) + std::string(kLfCrBreak) + FramedFilePath(folder) +
         std::string(kLfCrBreak) + program.txt(Tbl::gTxtGuardMsg, second) + std::string(kLfCrBreak) + tag;
}

void SayOnce(Program& program, FolderHoldState& st, FolderIdentity folder, Said what) {
  if (!st.said.emplace(folder, what).second) return;
  if (what == Said::HeldElsewhere)
    program.MsgBox(Message(program, 94, st.folder, 95, "(ErrFormH007)"), vbOKOnly);
  else
    program.MsgBox(Message(program, 92, st.folder, 93, "(ErrFormH005)"), vbOKOnly);
}

}  // namespace

bool HoldDocumentsFolder(Program& program, const std::string& documents) {
  FolderHoldState& st = program.part<FolderHoldState>();
  st.folder = documents;
  st.sys = Normal(documents + "/KVLsys");
  st.user = Normal(documents + "/KVLuser");
  // Nothing of a folder that may not be entered can be read or made: one
  // message says so, not one for each folder and store in it.
  if (FolderBarred(documents)) {
    st.barred = true;
    program.MsgBox(Message(program, 96, documents, 97, "(ErrFormH006)"), vbOKOnly);
  }
  IFolderLock* lock = program.services().folderLock.get();
  if (!lock) return true;
  const FolderLockState state = lock->Take(documents);
  st.holding = true;
  st.writing = lock->Folder();
  switch (state) {
    case FolderLockState::HeldElsewhere:
      st.said.emplace(st.writing, Said::HeldElsewhere);
      program.MsgBox(Message(program, 90, documents, 91, "(ErrFormH004)"), vbOKOnly);
      return false;
    case FolderLockState::Unavailable:
      // Without a folder nothing is written, and nobody needs telling; a
      // barred one has been said.
      if (st.barred || !FolderExists(documents))
        st.said.emplace(st.writing, Said::CannotLock);
      else
        SayOnce(program, st, st.writing, Said::CannotLock);
      return true;
    default: return true;
  }
}

bool InBarredFolder(Program& program, std::string_view path) {
  const FolderHoldState& st = program.part<FolderHoldState>();
  return st.barred && Covered(st, path) && FolderBarred(st.folder);
}

bool MayWrite(Program& program, std::string_view path) {
  FolderHoldState& st = program.part<FolderHoldState>();
  IFolderLock* lock = program.services().folderLock.get();
  if (!st.holding || !lock || !Covered(st, path)) return true;
  const FolderLockState state = lock->Take(st.folder);
  const FolderIdentity at = lock->Folder();
  if (state == FolderLockState::HeldElsewhere) {
    SayOnce(program, st, at, Said::HeldElsewhere);
    st.refused = true;
    return false;
  }
  // A folder made anew, held now or not lockable at all, is written into
  // from now on; what was read from the old one is read again, as is what
  // another program that held the folder may have written.
  if ((at.known() && at != st.writing) || st.refused) {
    st.writing = at;
    st.refused = false;
    ++st.takings;
    if (state == FolderLockState::Unavailable) SayOnce(program, st, at, Said::CannotLock);
  }
  return true;
}

void RequireWrite(Program& program, std::string_view path) {
  if (!MayWrite(program, path)) throw VbError(kErrFolderHeldElsewhere, "another program holds the folder");
}

std::uint64_t DocumentsFolderTakings(Program& program) { return program.part<FolderHoldState>().takings; }

void CreateFolder(Program& program, std::string_view path) {
  RequireWrite(program, path);
  CreateFolder(path);
}

void DeleteFolder(Program& program, std::string_view path) {
  RequireWrite(program, path);
  DeleteFolder(path);
}

void DeleteFile(Program& program, std::string_view path) {
  RequireWrite(program, path);
  DeleteFile(path);
}

int DeleteMatchingFiles(Program& program, std::string_view pattern) {
  RequireWrite(program, pattern);
  return DeleteMatchingFiles(pattern);
}

int RemoveStaleTempFiles(Program& program, std::string_view folder) {
  RequireWrite(program, folder);
  return RemoveStaleTempFiles(folder);
}

void ReplaceFile(Program& program, std::string_view path, std::string_view bytes) {
  RequireWrite(program, path);
  ReplaceFile(path, bytes);
}

void WriteLines(Program& program, std::string_view path, const std::vector<std::string>& lines) {
  RequireWrite(program, path);
  WriteLines(path, lines);
}

void WriteLineViews(Program& program, std::string_view path, const std::vector<std::string_view>& lines) {
  RequireWrite(program, path);
  WriteLineViews(path, lines);
}

void OpenForAppend(Program& program, std::string_view path) {
  RequireWrite(program, path);
  OpenForAppend(path);
}

void AppendLines(Program& program, std::string_view path, const std::vector<std::string>& lines) {
  RequireWrite(program, path);
  AppendLines(path, lines);
}

void SavePicture(Program& program, const Image& image, const std::string& path) {
  RequireWrite(program, path);
  SavePicture(image, path);
}

}  // namespace kv
