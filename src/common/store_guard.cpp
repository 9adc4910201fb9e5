#include "common/store_guard.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <set>
#include <utility>

#include "common/program.h"
#include "platform/services/files.h"

namespace kv {

namespace {

// The program's record of its stores: the holders that could not read their
// store file, and the messages already said (store, message).
struct StoreGuardState {
  std::set<std::pair<std::string, const void*>> unread;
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
  }
  return 6;
}

void TellOnce(Program& program, const std::string& path, StoreFault fault, bool atLoad) {
  if (!program.part<StoreGuardState>().told.emplace(Key(path), MessageId(fault, atLoad)).second) return;
  program.MsgBox(StoreFaultMessage(program, path, fault, atLoad), vbOKOnly);
}

// A file that is not there, or whose folder is not: no lines, nothing to lose.
bool Missing(int errorNumber) { return errorNumber == kErrFileNotFound || errorNumber == kErrPathNotFound; }

// Why a store cannot be read, told by what stands at its path: a folder,
// pipe or device, which is never opened; a file beyond the bound of a read;
// else what the permissions or the disk refuse.
int UnreadableReason(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path native = ResolvePath(path);
  const fs::file_status st = fs::status(native, ec);
  if (ec || !fs::exists(st)) return 1;
  if (!fs::is_regular_file(st)) return 13;
  const std::uintmax_t size = fs::file_size(native, ec);
  return !ec && size > kMaxReadBytes ? 14 : 1;
}

}  // namespace

std::string StoreFaultMessage(Program& program, const std::string& path, StoreFault fault, bool atLoad) {
  const std::string shown = Utf8ToCp1252(Key(path));
  const char* const tags[] = {"(ErrStore002)", "(ErrStore003)", "(ErrStore004)",
                              "(ErrStore005)", "(ErrStore006)", "(ErrStore007)"};
  const bool loaded = atLoad && fault == StoreFault::Unreadable;
  const int reason = fault == StoreFault::Unreadable ? UnreadableReason(path) : ReasonElement(fault);
  return program.txt(Tbl::gTxtMsg, 1) + program.txt(Tbl::gTxtGuardMsg, reason) + "\n\r" + "<      " +
         shown + "      >" + "\n\r" + program.txt(Tbl::gTxtGuardMsg, loaded ? 7 : 8) + "\n\r" +
         (loaded ? "(ErrStore001)" : tags[static_cast<int>(fault)]);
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
      state.unread.insert(mark);
      TellOnce(program, path, StoreFault::Unreadable, true);
      return std::nullopt;
    }
  } catch (const std::exception&) {
    state.unread.insert(mark);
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
  bool readable = true;
  try {
    ReadFileBytes(path);
  } catch (const VbError& e) {
    readable = Missing(e.number());
  } catch (const std::exception&) {
    readable = false;
  }
  if (readable) {
    state.unread.erase(mark);
    if (reload) reload();
  }
  if (state.unread.count(mark) == 0) return true;
  TellOnce(program, path, StoreFault::Unreadable, false);
  return false;
}

bool WriteStore(Program& program, const std::string& path, const void* holder, const std::vector<std::string>& lines,
                bool quiet) {
  StoreGuardState& state = program.part<StoreGuardState>();
  const auto mark = std::make_pair(Key(path), holder);
  if (holder && state.unread.count(mark) > 0) {
    if (!quiet) TellOnce(program, path, StoreFault::Unreadable, false);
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
