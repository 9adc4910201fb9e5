#include "common/store_guard.h"

#include <exception>
#include <map>
#include <set>
#include <utility>

#include "common/program.h"
#include "platform/services/files.h"

namespace kv {

namespace {

// The program's record of its stores: the holders that could not read their
// store file, and the messages already said (store, message).
struct StoreGuardState {
  std::map<std::pair<std::string, const void*>, StoreFault> unread;  // and why
  std::set<std::pair<std::string, int>> told;
};

// One spelling of a store's path, whichever separators the caller used.
std::string Key(const std::string& path) { return NativePath(path).lexically_normal().string(); }

// The message of a fault when read or when written: each said once.
int MessageId(StoreFault fault, bool atLoad) { return static_cast<int>(fault) * 2 + (atLoad ? 1 : 0); }

int ReasonElement(StoreFault fault) {
  switch (fault) {
    case StoreFault::Unreadable: return 1;
    case StoreFault::ReadOnlyFile: return 2;
    case StoreFault::ReadOnlyFolder: return 3;
    case StoreFault::MissingFolder: return 4;
    case StoreFault::DiskFull: return 5;
    case StoreFault::NotWritable: return 6;
    case StoreFault::NotAFile: return 13;
    case StoreFault::TooLarge: return 14;
  }
  return 6;
}

void TellOnce(Program& program, const std::string& path, StoreFault fault, bool atLoad) {
  if (!program.part<StoreGuardState>().told.emplace(Key(path), MessageId(fault, atLoad)).second) return;
  program.MsgBox(StoreFaultMessage(program, path, fault, atLoad), vbOKOnly);
}

// A file that is not there, or whose folder is not: no lines, nothing to lose.
bool Missing(int errorNumber) { return errorNumber == kErrFileNotFound || errorNumber == kErrPathNotFound; }

bool IsReadFault(StoreFault fault) {
  return fault == StoreFault::Unreadable || fault == StoreFault::NotAFile || fault == StoreFault::TooLarge;
}

}  // namespace

StoreFault ReadFault(int errorNumber) {
  if (errorNumber == kErrNotAFile) return StoreFault::NotAFile;
  if (errorNumber == kErrFileTooLarge || errorNumber == kErrTooManyLines) return StoreFault::TooLarge;
  return StoreFault::Unreadable;
}

std::string StoreFaultReason(Program& program, StoreFault fault) {
  return program.txt(Tbl::gTxtGuardMsg, ReasonElement(fault));
}

std::string StoreFaultMessage(Program& program, const std::string& path, StoreFault fault, bool atLoad) {
  const std::string shown = Utf8ToCp1252(Key(path));
  const char* const tags[] = {"(ErrStore002)", "(ErrStore003)", "(ErrStore004)",
                              "(ErrStore005)", "(ErrStore006)", "(ErrStore007)"};
  const bool loaded = atLoad && IsReadFault(fault);
  // A store that could not be read takes the tags of the unreadable one.
  const int tag = IsReadFault(fault) ? 0 : static_cast<int>(fault);
  return program.txt(Tbl::gTxtMsg, 1) + program.txt(Tbl::gTxtGuardMsg, ReasonElement(fault)) + "\n\r" + "<      " +
         shown + "      >" + "\n\r" + program.txt(Tbl::gTxtGuardMsg, loaded ? 7 : 8) + "\n\r" +
         (loaded ? "(ErrStore001)" : tags[tag]);
}

StoreFault WriteFault(const std::string& path, int errorNumber) {
  if (errorNumber == kErrDiskFull) return StoreFault::DiskFull;
  if (Missing(errorNumber)) return StoreFault::MissingFolder;
  if (FileReadOnly(path)) return StoreFault::ReadOnlyFile;
  const std::size_t cut = path.find_last_of("/\\");
  if (cut != std::string::npos && FolderReadOnly(path.substr(0, cut))) return StoreFault::ReadOnlyFolder;
  return StoreFault::NotWritable;
}

std::optional<std::vector<std::string>> ReadStore(Program& program, const std::string& path, const void* holder) {
  StoreGuardState& state = program.part<StoreGuardState>();
  const auto mark = std::make_pair(Key(path), holder);
  std::vector<std::string> lines;
  try {
    lines = ReadLines(path);
  } catch (const VbError& e) {
    if (!Missing(e.number())) {
      state.unread[mark] = ReadFault(e.number());
      TellOnce(program, path, state.unread[mark], true);
      return std::nullopt;
    }
  } catch (const std::exception&) {
    state.unread[mark] = StoreFault::Unreadable;
    TellOnce(program, path, StoreFault::Unreadable, true);
    return std::nullopt;
  }
  state.unread.erase(mark);
  return lines;
}

bool StoreReady(Program& program, const std::string& path, const void* holder, const std::function<void()>& reload) {
  StoreGuardState& state = program.part<StoreGuardState>();
  const auto mark = std::make_pair(Key(path), holder);
  if (state.unread.count(mark) == 0) return true;
  StoreFault fault = StoreFault::Unreadable;
  bool readable = true;
  try {
    ReadFileBytes(path, kMaxReadBytes, kMaxReadLines);
  } catch (const VbError& e) {
    readable = Missing(e.number());
    fault = ReadFault(e.number());
  } catch (const std::exception&) {
    readable = false;
  }
  if (readable) {
    state.unread.erase(mark);
    if (reload) reload();
  } else {
    state.unread[mark] = fault;
  }
  const auto still = state.unread.find(mark);
  if (still == state.unread.end()) return true;
  TellOnce(program, path, still->second, false);
  return false;
}

bool WriteStore(Program& program, const std::string& path, const void* holder, const std::vector<std::string>& lines,
                bool quiet) {
  StoreGuardState& state = program.part<StoreGuardState>();
  const auto mark = std::make_pair(Key(path), holder);
  if (const auto unread = state.unread.find(mark); holder && unread != state.unread.end()) {
    if (!quiet) TellOnce(program, path, unread->second, false);
    return false;
  }
  try {
    WriteLines(path, lines);
    return true;
  } catch (const VbError& e) {
    if (!quiet) TellOnce(program, path, WriteFault(path, e.number()), false);
  } catch (const std::exception&) {
    if (!quiet) TellOnce(program, path, StoreFault::NotWritable, false);
  }
  return false;
}

}  // namespace kv
