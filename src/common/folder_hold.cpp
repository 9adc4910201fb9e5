#include "common/folder_hold.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <set>
#include <string>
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
  std::vector<fs::path> notMade;            // folders the start could not make (said)
  void (*takeStores)(Program&) = nullptr;   // run as a folder made anew is taken
  int actionDepth = 0;                      // user actions open (nested)
  bool actionAsksWrites = true;             // the outermost one asks for writes
  bool actionAsksPlaces = false;            // ... and for places kept
  std::set<std::string> saidInAction;       // the messages the current one said
  int defaultsDepth = 0;                    // DefaultRecordsWritten open (nested)
  std::set<fs::path> defaultRecords;        // records they wrote unwaited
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

std::string HeldElsewhereMessage(Program& program, const FolderHoldState& st) {
  return Message(program, 94, st.folder, 95, "(ErrFormH007)");
}

std::string BarredMessage(Program& program, const std::string& folder) {
  return Message(program, 96, folder, 97, "(ErrFormH006)");
}

// A message of the program's own writes: once a run for the folder. Said
// in a user action, it is that action's too.
void SayOnce(Program& program, FolderHoldState& st, FolderIdentity folder, Said what) {
  if (!st.said.emplace(folder, what).second) return;
  const std::string message = what == Said::HeldElsewhere ? HeldElsewhereMessage(program, st)
                                                          : Message(program, 92, st.folder, 93, "(ErrFormH005)");
  if (st.actionDepth > 0 && !st.saidInAction.insert(message).second) return;
  program.MsgBox(message, vbOKOnly);
}

// A folder made anew while the program runs is set up as a first start sets
// it up: its settings and user folders are made, so that the stores and
// settings are written into it. One that cannot be made is said by the
// write that needs it.
void SetUpFolderMadeAnew(const FolderHoldState& st) {
  for (const char* sub : {"/KVLsys", "/KVLuser"}) {
    const std::string folder = st.folder + sub;
    try {
      if (!FolderExists(folder)) CreateFolder(std::string_view(folder));
    } catch (const std::exception&) {
    }
  }
}

// Whether this program holds the folder of path now (or need not): false
// where another program holds it, at `at`. Takes a folder made anew.
bool Holding(Program& program, FolderHoldState& st, std::string_view path, FolderIdentity& at) {
  IFolderLock* lock = program.services().folderLock.get();
  if (!st.holding || !lock || !Covered(st, path)) return true;
  const FolderLockState state = lock->Take(st.folder);
  at = lock->Folder();
  if (state == FolderLockState::HeldElsewhere) {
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
    SetUpFolderMadeAnew(st);
    if (state == FolderLockState::Unavailable) SayOnce(program, st, at, Said::CannotLock);
    // The lines the lists show would otherwise reach the new folder only
    // with the next change of each store, and be lost at the program's end.
    if (st.takeStores) st.takeStores(program);
  }
  return true;
}

}  // namespace

UserAction::UserAction(Program& program, WritesAsked asked) : program_(program) {
  FolderHoldState& st = program_.part<FolderHoldState>();
  if (st.actionDepth++ == 0) {
    st.saidInAction.clear();
    st.actionAsksWrites = asked != WritesAsked::No;
    st.actionAsksPlaces = asked == WritesAsked::WithPlaces;
  }
}

UserAction::~UserAction() {
  FolderHoldState& st = program_.part<FolderHoldState>();
  if (--st.actionDepth == 0) {
    st.saidInAction.clear();
    st.actionAsksWrites = true;
    st.actionAsksPlaces = false;
  }
}

bool PlaceWritesAsked(Program& program) {
  const FolderHoldState& st = program.part<FolderHoldState>();
  return st.actionDepth > 0 && st.actionAsksPlaces;
}

void SayToUser(Program& program, const std::string& message) { SayToUser(program, message, message); }

void SayToUser(Program& program, const std::string& message, const std::string& cause) {
  FolderHoldState& st = program.part<FolderHoldState>();
  if (st.actionDepth > 0 && !st.actionAsksWrites) return;
  if (st.actionDepth > 0 && !st.saidInAction.insert(cause).second) return;
  program.MsgBox(message, vbOKOnly);
}

bool HoldDocumentsFolder(Program& program, const std::string& documents) {
  FolderHoldState& st = program.part<FolderHoldState>();
  st.folder = documents;
  st.sys = Normal(documents + "/KVLsys");
  st.user = Normal(documents + "/KVLuser");
  // Nothing of a folder that may not be entered can be read or made: one
  // message says so, not one for each folder and store in it.
  if (FolderBarred(documents)) {
    st.barred = true;
    program.MsgBox(BarredMessage(program, documents), vbOKOnly);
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

void NoteFolderNotMade(Program& program, std::string_view folder) {
  program.part<FolderHoldState>().notMade.push_back(Normal(folder));
}

bool StartSaidNotMade(Program& program, std::string_view path) {
  const fs::path p = Normal(path);
  for (const fs::path& folder : program.part<FolderHoldState>().notMade)
    if (Within(p, folder) && !FolderExists(folder.string())) return true;
  return false;
}

bool InBarredFolder(Program& program, std::string_view path) {
  const FolderHoldState& st = program.part<FolderHoldState>();
  return st.barred && Covered(st, path) && FolderBarred(st.folder);
}

bool MayWrite(Program& program, std::string_view path) {
  FolderHoldState& st = program.part<FolderHoldState>();
  FolderIdentity at;
  if (Holding(program, st, path, at)) return true;
  SayOnce(program, st, at, Said::HeldElsewhere);
  return false;
}

bool MayWriteForUser(Program& program, std::string_view path) {
  FolderHoldState& st = program.part<FolderHoldState>();
  // Nothing can be written into a folder that may not be entered; the
  // start said so, and each store the user asks for says it again.
  if (InBarredFolder(program, path)) {
    SayToUser(program, BarredMessage(program, st.folder));
    return false;
  }
  FolderIdentity at;
  if (Holding(program, st, path, at)) return true;
  st.said.emplace(at, Said::HeldElsewhere);
  SayToUser(program, HeldElsewhereMessage(program, st));
  return false;
}

void RequireWrite(Program& program, std::string_view path) {
  if (!MayWrite(program, path)) throw VbError(kErrFolderHeldElsewhere, "another program holds the folder");
}

void OnFolderMadeAnew(Program& program, void (*take)(Program&)) { program.part<FolderHoldState>().takeStores = take; }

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

std::vector<LeftLines> TakeInLeftFiles(Program& program, std::string_view folder,
                                       const std::function<bool(const std::vector<std::string_view>& all)>& mayAdd) {
  RequireWrite(program, folder);
  return TakeInLeftFiles(folder, mayAdd);
}

DefaultRecordsWritten::DefaultRecordsWritten(Program& program) : program_(program) {
  ++program.part<FolderHoldState>().defaultsDepth;
}

DefaultRecordsWritten::~DefaultRecordsWritten() {
  FolderHoldState& st = program_.part<FolderHoldState>();
  if (--st.defaultsDepth == 0) st.defaultRecords.clear();
}

Landing RecordLanding(Program& program, std::string_view path) {
  FolderHoldState& st = program.part<FolderHoldState>();
  if (st.defaultsDepth == 0) return Landing::Waited;
  const fs::path file = Normal(path);
  if (st.defaultRecords.contains(file)) return Landing::Unwaited;
  // Only a record the program would make again: nothing, or nothing in it,
  // stands at the path (anything in its place is refused by the write).
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(ResolvePath(path), ec);
  const bool none = status.type() == fs::file_type::not_found ||
                    (status.type() == fs::file_type::regular && FileLength(path) == 0);
  if (!none) return Landing::Waited;
  st.defaultRecords.insert(file);
  return Landing::Unwaited;
}

void ReplaceFile(Program& program, std::string_view path, std::string_view bytes) {
  RequireWrite(program, path);
  ReplaceFile(path, bytes, RecordLanding(program, path));
}

void ReplaceFileInPieces(Program& program, std::string_view path, const FilePieces& pieces) {
  RequireWrite(program, path);
  ReplaceFileInPieces(path, pieces, RecordLanding(program, path));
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
