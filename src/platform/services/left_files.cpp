// The hidden files a replacement leaves beside a file where its program
// ended in the middle of it: a plain replacement's new file goes; a guarded
// one's may hold lines another program wrote, which are brought back.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <system_error>
#include <tuple>
#include <unordered_map>

#include "platform/services/file_io.h"
#include "platform/services/files.h"

namespace kv {

namespace fs = std::filesystem;
using namespace file_io;

namespace file_io {

fs::path KeptName(const fs::path& file, int n) {
  return FolderOf(file) / (file.stem().string() + ".kept" + std::to_string(n) + file.extension().string());
}

int OpenHeld(const fs::path& name) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) ::flock(fd, LOCK_SH | LOCK_NB);
  return fd;
}

bool HeldByItsMaker(const fs::path& name) {
  Fd fd(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) return errno != ENOENT;
  // Taken, the lock goes with the descriptor.
  return ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0;
}

fs::path KeepInSight(const fs::path& hidden, const fs::path& file) {
  for (int n = 1; n < 1000; ++n) {
    const fs::path kept = KeptName(file, n);
    int done = ::renameat2(AT_FDCWD, hidden.c_str(), AT_FDCWD, kept.c_str(), RENAME_NOREPLACE);
    if (done != 0 && (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)) {
      std::error_code ec;
      if (fs::exists(fs::symlink_status(kept, ec))) continue;
      done = ::rename(hidden.c_str(), kept.c_str());
    }
    if (done == 0) return kept;
    if (errno != EEXIST) break;
  }
  return hidden;
}

}  // namespace file_io

namespace {

// A hidden file of a replacement, from its name ".NAME" MARK "PID-N": the
// name of the file it was for, the process that made it, and its number.
struct Hidden {
  std::string file;
  pid_t owner = 0;
  unsigned long number = 0;
};

std::optional<Hidden> HiddenFile(const std::string& name, std::string_view mark) {
  if (name.size() < 2 || name[0] != '.') return std::nullopt;
  const std::size_t at = name.rfind(mark);
  if (at == std::string::npos || at < 2) return std::nullopt;
  const std::size_t from = at + mark.size();
  const std::size_t dash = name.find('-', from);
  if (dash == std::string::npos || dash == from || dash + 1 == name.size() || dash - from > 9 ||
      name.size() - dash > 10)
    return std::nullopt;
  auto digits = [&](std::size_t begin, std::size_t end) {
    return std::all_of(name.begin() + static_cast<long>(begin), name.begin() + static_cast<long>(end),
                       [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(from, dash) || !digits(dash + 1, name.size())) return std::nullopt;
  Hidden h{name.substr(1, at - 1), static_cast<pid_t>(std::stol(name.substr(from, dash - from))),
           std::stoul(name.substr(dash + 1))};
  if (h.owner <= 0) return std::nullopt;
  return h;
}

// The hidden files with the mark in the folder that no process holds, in the
// order they were made. A process number alone does not tell: after a crash
// and a restart the number of the killed program may be any process's.
std::vector<std::pair<fs::path, Hidden>> LeftBehind(std::string_view folder, std::string_view mark) {
  std::vector<std::pair<fs::path, Hidden>> left;
  std::error_code ec;
  for (fs::directory_iterator it(NativePath(folder), ec), end; !ec && it != end; it.increment(ec)) {
    const std::optional<Hidden> hidden = HiddenFile(it->path().filename().string(), mark);
    if (!hidden) continue;
    // A process under its number (EPERM: another user's) is its maker where
    // it holds the file.
    if ((::kill(hidden->owner, 0) == 0 || errno != ESRCH) && HeldByItsMaker(it->path())) continue;
    std::error_code typeEc;
    if (!fs::is_regular_file(it->symlink_status(typeEc))) continue;
    left.emplace_back(it->path(), *hidden);
  }
  std::sort(left.begin(), left.end(), [](const auto& a, const auto& b) {
    return std::tie(a.second.file, a.second.owner, a.second.number) <
           std::tie(b.second.file, b.second.owner, b.second.number);
  });
  return left;
}

// The bytes of the regular file, within kMaxReadBytes; "" for none there.
// False where it cannot be read so.
bool ReadWithin(const fs::path& native, std::string& bytes) {
  bytes.clear();
  struct stat st {};
  if (::stat(native.c_str(), &st) != 0) return errno == ENOENT;
  if (!S_ISREG(st.st_mode) || static_cast<std::uint64_t>(st.st_size) > kMaxReadBytes) return false;
  Fd fd(::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  bool within = true;
  return fd.get() >= 0 && ReadAll(fd.get(), [&](std::string_view block) {
           within = within && bytes.size() + block.size() <= kMaxReadBytes;
           if (within) bytes.append(block);
         }) && within;
}

// A note a killed write left: the name of the file it was for, its maker,
// its number, and what it tells (none where nothing).
struct Noted {
  std::string file;
  pid_t owner = 0;
  unsigned long number = 0;
  std::optional<LeftBasis> basis;
};

// What the write that left the hidden file was built on: told by its
// maker's note of the highest number below the file's own (BasisNote).
const LeftBasis* BuiltOn(const std::vector<Noted>& notes, const Hidden& hidden) {
  const Noted* found = nullptr;
  for (const Noted& note : notes)
    if (note.file == hidden.file && note.owner == hidden.owner && note.number < hidden.number &&
        (!found || note.number > found->number))
      found = &note;
  return found && found->basis ? &*found->basis : nullptr;
}

// Adds the lines the hidden file holds and the file lacks at the file's end.
// Where the write that left it was built on lines (`basis`), the hidden
// file is that write's new file or what it took from the path, each made
// from the basis by one writer: a line of the basis that the file lacks is
// not brought back (the user deleted it in that write, or another program
// changed or removed it since), and a line of the basis that the hidden
// file lacks (its writer changed or removed it there) goes from the file:
// the lines brought back take, in their order, the places of those that go
// (a line changed in place takes its old text's), the rest follows at the
// end. False where they are not all there now.
bool BringBack(const fs::path& hidden, const fs::path& file,
               const std::function<bool(const std::vector<std::string_view>&)>& mayAdd, const LeftBasis* basis) {
  std::string left, there;
  if (!ReadWithin(hidden, left) || !ReadWithin(file, there)) return false;
  std::vector<std::string_view> all = SplitLineViews(there);
  // For each line, how often the file holds it and how often the hidden file does.
  std::unordered_map<std::string_view, std::pair<std::size_t, std::size_t>> count;
  for (const std::string_view line : all) ++count[line].first;
  std::vector<std::string_view> lacking;
  for (const std::string_view line : SplitLineViews(left)) {
    auto& [inFile, inLeft] = count[line];
    if (++inLeft > inFile && !(basis && inLeft <= basis->times(line))) lacking.push_back(line);
  }
  if (basis) {
    std::unordered_map<std::string_view, std::size_t> toGo;
    std::vector<std::string_view> now;
    now.reserve(all.size() + lacking.size());
    std::size_t next = 0;
    bool gone = false;
    for (const std::string_view line : all) {
      auto [it, first] = toGo.try_emplace(line, 0);
      if (first) {
        const std::size_t inBasis = basis->times(line), inLeft = count[line].second;
        it->second = inBasis > inLeft ? inBasis - inLeft : 0;
      }
      if (it->second == 0) {
        now.push_back(line);
        continue;
      }
      --it->second;
      gone = true;
      if (next < lacking.size()) now.push_back(lacking[next++]);
    }
    if (gone) {
      now.insert(now.end(), lacking.begin() + static_cast<long>(next), lacking.end());
      std::size_t bytes = 0;
      for (const std::string_view line : now) bytes += line.size() + 2;
      if (bytes > kMaxReadBytes || (mayAdd && !mayAdd(now))) return false;
      // Built on the file as it was read: another program's change of it
      // meanwhile is put back, and the hidden file kept in sight then.
      ReplaceGuard guard;
      guard.basis.bytes.add(there);
      try {
        WriteLineViewsOver(Utf8ToCp1252(file.string()), now, guard);
      } catch (const VbError&) {
        return false;
      }
      return true;
    }
  }
  if (lacking.empty()) return true;
  const std::size_t had = all.size();
  all.insert(all.end(), lacking.begin(), lacking.end());
  // A last line without its end ends before them.
  std::string more = !there.empty() && there.back() != '\n' && there.back() != '\r' ? "\r\n" : "";
  for (std::size_t i = had; i < all.size(); ++i) more.append(all[i]).append("\r\n");
  // The file must read back whole: its bytes as they stand (a line of its
  // own may end in LF alone) and those added.
  if (there.size() + more.size() > kMaxReadBytes || (mayAdd && !mayAdd(all))) return false;
  struct stat st {};
  const mode_t mode = ::stat(hidden.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0666;
  if (::stat(file.c_str(), &st) == 0 && FileRefusesWriting(file, st)) return false;
  Fd fd(::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode));
  return fd.get() >= 0 && WriteAll(fd.get(), more) && ::fsync(fd.get()) == 0 && fd.close();
}

}  // namespace

int RemoveStaleTempFiles(std::string_view folder) {
  int removed = 0;
  for (const auto& [path, hidden] : LeftBehind(folder, kPlainMark))
    if (::unlink(path.c_str()) == 0) ++removed;
  return removed;
}

std::vector<LeftLines> TakeInLeftFiles(std::string_view folder,
                                       const std::function<bool(const std::vector<std::string_view>& all)>& mayAdd) {
  std::vector<Noted> notes;
  std::vector<fs::path> noteFiles;
  for (const auto& [path, hidden] : LeftBehind(folder, kBasisMark)) {
    noteFiles.push_back(path);
    notes.push_back({hidden.file, hidden.owner, hidden.number, ReadBasisNote(path)});
  }
  std::vector<LeftLines> kept;
  for (const auto& [path, hidden] : LeftBehind(folder, kGuardedMark)) {
    const fs::path file = path.parent_path() / hidden.file;
    // The hidden file goes only once its lines are in the file.
    if (BringBack(path, file, mayAdd, BuiltOn(notes, hidden))) {
      ::unlink(path.c_str());
      continue;
    }
    kept.push_back({Utf8ToCp1252(file.string()), Utf8ToCp1252(KeepInSight(path, file).string())});
  }
  // A note goes with the files it tells of; one whose write ended without
  // removing it tells of none.
  for (const fs::path& note : noteFiles) ::unlink(note.c_str());
  return kept;
}

}  // namespace kv
