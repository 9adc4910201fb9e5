// Replacing a file whole: a new file beside it takes its place by a rename,
// so that the file is old or new at every moment; the guarded replacement
// also sees what another program wrote meanwhile.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <memory>
#include <optional>
#include <system_error>

#include "platform/services/file_io.h"
#include "platform/services/files.h"

namespace kv {

namespace fs = std::filesystem;
using namespace file_io;

namespace {

// Whether the file at path holds exactly the content; false when it cannot
// be read. `seen`, where given, takes the file's stat as it was opened.
bool HoldsExactly(const fs::path& path, const Content& content, struct stat* seen = nullptr) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) return false;
  if (seen && ::fstat(fd.get(), seen) != 0) return false;
  std::vector<char> buffer(65536);
  std::size_t have = 0, used = 0;
  // The next bytes of the file into the buffer: 0 at its end, -1 on an error.
  auto more = [&]() -> ssize_t {
    for (;;) {
      const ssize_t n = ::read(fd.get(), buffer.data(), buffer.size());
      if (n < 0 && errno == EINTR) continue;
      have = n > 0 ? static_cast<std::size_t>(n) : 0;
      used = 0;
      return n;
    }
  };
  const bool same = content.each([&](std::string_view piece) {
    while (!piece.empty()) {
      if (used == have && more() <= 0) return false;
      const std::size_t n = std::min(piece.size(), have - used);
      if (piece.compare(0, n, std::string_view(buffer.data() + used, n)) != 0) return false;
      piece.remove_prefix(n);
      used += n;
    }
    return true;
  });
  // Nothing more in the file.
  return same && used == have && more() == 0;
}

}  // namespace

namespace {

// Where a replacement writes: the file a link leads to, its folder, and
// what stands there now.
struct Target {
  fs::path file, folder;
  struct stat old {};
  bool hadOld = false;
};

Target TargetOf(std::string_view path) {
  Target t;
  t.file = ResolvePath(path);
  std::error_code ec;
  // Through a link, the file it points to is replaced, not the link. A link
  // that leads in a loop points to no file: renaming over it would put a
  // file where the user made the link.
  if (fs::is_symlink(fs::symlink_status(t.file, ec))) {
    const fs::path real = fs::weakly_canonical(t.file, ec);
    if (ec) throw VbError(kErrPathFileAccess);
    t.file = real;
  }
  // A folder, pipe or device in the file's place is left as it is: renaming
  // over it would throw away what the user put there.
  if (fs::exists(fs::status(t.file, ec)) && !fs::is_regular_file(fs::status(t.file, ec))) throw VbError(kErrNotAFile);
  t.folder = FolderOf(t.file);
  if (!fs::is_directory(t.folder, ec)) throw VbError(kErrPathNotFound);
  // The new file takes the old one's permissions, or the usual ones for a new file.
  t.hadOld = ::stat(t.file.c_str(), &t.old) == 0;
  return t;
}

// Settings and lists are saved on every run even when nothing changed; the
// same bytes need no new file and no flush to disk. Only where a write could
// succeed, so a folder that refuses writing still reports it.
bool AlreadyHolds(const Target& t, const Content& content, struct stat* seen = nullptr) {
  return t.hadOld && S_ISREG(t.old.st_mode) && static_cast<std::size_t>(t.old.st_size) == content.size &&
         ::access(t.folder.c_str(), W_OK) == 0 && HoldsExactly(t.file, content, seen);
}

// Renaming over a read-only file would replace it all the same.
void RefuseReadOnly(const Target& t) {
  if ((t.hadOld && FileRefusesWriting(t.file, t.old)) || FolderRefusesNewFiles(t.folder))
    throw VbError(kErrPathFileAccess);
}

// A new file beside the target that holds the content, on disk: its name, a
// descriptor that reads it, and the digest of what it holds.
struct NewFile {
  fs::path name;
  std::unique_ptr<Fd> reader;
  ContentDigest bytes;
};

NewFile WriteNewFile(const Target& t, const Content& content) {
  static std::atomic<unsigned> counter{0};
  NewFile made;
  int raw = -1;
  for (int attempt = 0; attempt < 100 && raw < 0; ++attempt) {
    made.name = t.folder / ("." + t.file.filename().string() + ".tmp" + std::to_string(::getpid()) + "-" +
                            std::to_string(counter++));
    raw = ::open(made.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, t.hadOld ? (t.old.st_mode & 07777) : 0666);
    if (raw < 0 && errno != EEXIST) Raise(errno, t.file);
  }
  if (raw < 0) throw VbError(kErrPathFileAccess);
  Fd fd(raw);
  if (t.hadOld) ::fchmod(fd.get(), t.old.st_mode & 07777);
  made.reader = std::make_unique<Fd>(::open(made.name.c_str(), O_RDONLY | O_CLOEXEC));
  const bool written = made.reader->get() >= 0 && content.each([&](std::string_view piece) {
    made.bytes.add(piece);
    return WriteAll(fd.get(), piece);
  }) && ::fsync(fd.get()) == 0;
  int err = errno;
  const bool closed = fd.close();
  if (written && !closed) err = errno;
  if (!written || !closed) {
    ::unlink(made.name.c_str());
    Raise(err, t.file);
  }
  return made;
}

// Puts the new file in the target's place by a rename; raises (the new file
// removed) where it fails.
void RenameInPlace(const fs::path& name, const fs::path& file) {
  if (::rename(name.c_str(), file.c_str()) != 0) {
    const int err = errno;
    ::unlink(name.c_str());
    Raise(err, file);
  }
}

void ReplaceFileWith(std::string_view path, const Content& content) {
  const Target t = TargetOf(path);
  if (AlreadyHolds(t, content)) return;
  RefuseReadOnly(t);
  RenameInPlace(WriteNewFile(t, content).name, t.file);
}

// ---- the guarded replacement ----

// The content, then the lines (each followed by CR LF).
Content WithLines(const Content& first, const std::vector<std::string>& lines) {
  if (lines.empty()) return first;
  const Content more = LinesContent(lines);
  return Content{first.size + more.size, [first, more](const std::function<bool(std::string_view)>& take) {
                   return first.each(take) && more.each(take);
                 }};
}

ContentDigest DigestOf(const Content& content) {
  ContentDigest digest;
  content.each([&](std::string_view piece) {
    digest.add(piece);
    return true;
  });
  return digest;
}

// The stamp of the file open at fd, its folders those of the path.
FileStamp StampOfOpen(int fd, std::string_view path) {
  FileStamp stamp;
  struct stat st {};
  if (::fstat(fd, &st) == 0) StampFile(stamp, st);
  StampFolders(stamp, ResolvePath(path));
  return stamp;
}

// How the new file took the path: exchanged with the file there (which
// stands at the new file's name now), renamed over it (the old one seen
// only through a descriptor opened before), or put where nothing stood.
enum class Placed { Exchanged, Renamed, Made };

// What stood at the path as the new file went there, open: where the names
// are not exchanged, the file the rename replaces is seen through it.
struct Before {
  Fd fd{-1};
  struct stat st {};
  bool open = false;
  void take(const fs::path& file) {
    fd.reset(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    open = fd.get() >= 0 && ::fstat(fd.get(), &st) == 0;
  }
};

Placed PutInPlace(const fs::path& name, const fs::path& file, bool exchange, Before& before) {
  auto fail = [&](int err) {
    ::unlink(name.c_str());
    Raise(err, file);
  };
  auto cannot = [] { return errno == EINVAL || errno == ENOSYS || errno == ENOTSUP; };
  for (int attempt = 0; attempt < 3 && (exchange || !before.open); ++attempt) {
    if (exchange) {
      if (::renameat2(AT_FDCWD, name.c_str(), AT_FDCWD, file.c_str(), RENAME_EXCHANGE) == 0) return Placed::Exchanged;
      // A file system that cannot exchange two names: renamed over the file held open.
      if (cannot()) {
        exchange = false;
        if (before.open) break;
      } else if (errno != ENOENT) {
        fail(errno);
      }
    }
    // Nothing stands at the path: the new file goes there, unless one came
    // meanwhile, which is exchanged or held open and renamed over then.
    if (::renameat2(AT_FDCWD, name.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE) == 0) return Placed::Made;
    if (cannot()) break;
    if (errno != EEXIST) fail(errno);
    if (!exchange) before.take(file);
  }
  RenameInPlace(name, file);
  return Placed::Renamed;
}

// What stood at the path just before the new file took its place, against
// the basis: that file, that file with lines added at its end (`added`, from
// the end of its last line), or another.
struct Found {
  enum Kind { Basis, Grown, Other } kind = Other;
  std::string added;
};

bool SameFileAs(const struct stat& st, const FileStamp& stamp) {
  FileStamp seen;
  StampFile(seen, st);
  return stamp.kind == 1 && seen.kind == 1 && seen.device == stamp.device && seen.inode == stamp.inode &&
         seen.size == stamp.size && seen.modifiedNs == stamp.modifiedNs && seen.changedNs == stamp.changedNs;
}

// `fd` reads what stood there (-1: nothing could be opened); `before`, where
// given, is its stat as the descriptor opened before the rename found it.
Found Compare(int fd, const struct stat* before, const FileBasis& basis) {
  struct stat now {};
  if (fd < 0 || ::fstat(fd, &now) != 0 || !S_ISREG(now.st_mode)) return {};
  // A stamp that tells every change, unchanged up to the rename: the same
  // file (its times only move forward from here, and no rename changed them).
  if (basis.stampTells && before && SameFileAs(*before, basis.stamp) && now.st_dev == before->st_dev &&
      now.st_ino == before->st_ino && now.st_size == before->st_size &&
      Nanos(now.st_mtim) == Nanos(before->st_mtim))
    return {Found::Basis, ""};
  ContentDigest head;
  std::string added;
  char last = 0;
  bool tooMuch = false;
  const bool read = ReadAll(fd, [&](std::string_view block) {
    const std::size_t intoHead = static_cast<std::size_t>(
        std::min<std::uint64_t>(block.size(), basis.bytes.size() - head.size()));
    if (intoHead > 0) {
      head.add(block.substr(0, intoHead));
      last = block[intoHead - 1];
    }
    block.remove_prefix(intoHead);
    if (block.size() > kMaxReadBytes - std::min(added.size(), kMaxReadBytes)) tooMuch = true;
    else added.append(block);
  });
  if (!read || tooMuch || !(head == basis.bytes)) return {};
  if (added.empty()) return {Found::Basis, ""};
  // Lines of their own: the basis ended its last line, or held none.
  const bool ended = basis.bytes.size() == 0 || last == '\n' || (last == '\r' && added.front() != '\n');
  if (!ended) return {};
  return {Found::Grown, std::move(added)};
}

// Puts what stood at the path back in its place: false where it could not
// be put back whole, or where a third file came in the meantime.
bool PutBack(Placed placed, const Target& t, const NewFile& made, int replaced) {
  if (placed == Placed::Exchanged) {
    if (::renameat2(AT_FDCWD, made.name.c_str(), AT_FDCWD, t.file.c_str(), RENAME_EXCHANGE) != 0)
      return ::rename(made.name.c_str(), t.file.c_str()) == 0;
    // The name holds what stood at the path again: the new file, unless
    // another came meanwhile.
    struct stat back {}, mine {};
    const bool ours = ::lstat(made.name.c_str(), &back) == 0 && ::fstat(made.reader->get(), &mine) == 0 &&
                      back.st_dev == mine.st_dev && back.st_ino == mine.st_ino && back.st_size == mine.st_size &&
                      Nanos(back.st_mtim) == Nanos(mine.st_mtim);
    ::unlink(made.name.c_str());
    return ours;
  }
  // Renamed over it: its bytes, still open, go into a file of their own.
  struct stat st {};
  if (replaced < 0 || ::fstat(replaced, &st) != 0) return false;
  auto each = [replaced](const std::function<bool(std::string_view)>& take) {
    if (::lseek(replaced, 0, SEEK_SET) != 0) return false;
    bool all = true;
    return ReadAll(replaced, [&](std::string_view block) { all = all && take(block); }) && all;
  };
  const Content old{static_cast<std::size_t>(st.st_size), each};
  try {
    RenameInPlace(WriteNewFile(t, old).name, t.file);
    return true;
  } catch (const VbError&) {
    return false;
  }
}

Replaced ReplaceGuarded(std::string_view path, const Content& content, const ReplaceGuard& guard) {
  const Target t = TargetOf(path);
  Replaced done;
  struct stat seen {};
  if (AlreadyHolds(t, content, &seen)) {
    // The file holds the content already, whoever wrote it: nothing is lost.
    StampFile(done.stamp, seen);
    StampFolders(done.stamp, ResolvePath(path));
    done.bytes = DigestOf(content);
    return done;
  }
  RefuseReadOnly(t);
  FileBasis basis = guard.basis;
  // Lines another program keeps adding are carried into a new file a few
  // times; then they are added to the last one where it stands.
  constexpr int kRounds = 4;
  for (int round = 1;; ++round) {
    const NewFile made = WriteNewFile(t, WithLines(content, done.carried));
    // Opened while the new file has its own name: the file itself, wherever it goes.
    const Fd appender(::open(made.name.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC));
    Before before;
    before.take(t.file);
    if (guard.beforeRename) guard.beforeRename();
    const Placed placed = PutInPlace(made.name, t.file, guard.exchange, before);
    const Fd swapped(placed == Placed::Exchanged
                         ? ::open(made.name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)
                         : -1);
    const int replaced = placed == Placed::Exchanged ? swapped.get() : placed == Placed::Renamed ? before.fd.get() : -1;
    // Nothing stood there, or nothing this program could see: nothing of
    // another program's is in the way of the new file.
    const bool nothing = placed == Placed::Made || (placed == Placed::Renamed && !before.open);
    const Found found =
        nothing ? Found{Found::Basis, ""} : Compare(replaced, before.open ? &before.st : nullptr, basis);
    ContentDigest bytes = made.bytes;
    if (found.kind == Found::Grown) {
      const std::vector<std::string_view> added = SplitLineViews(found.added);
      std::vector<std::string_view> all(done.carried.begin(), done.carried.end());
      all.insert(all.end(), added.begin(), added.end());
      if (!guard.mayCarry || guard.mayCarry(all)) {
        if (placed == Placed::Exchanged) ::unlink(made.name.c_str());
        done.carried.insert(done.carried.end(), added.begin(), added.end());
        if (round < kRounds) {
          // The file just written is what the next one is built on.
          basis = FileBasis{StampOfOpen(made.reader->get(), path), false, made.bytes};
          continue;
        }
        // The new file holds every line carried before; these go to its end
        // where it stands.
        const Content more = LinesContent(added);
        const bool appended = appender.get() >= 0 && more.each([&](std::string_view piece) {
          bytes.add(piece);
          return WriteAll(appender.get(), piece);
        }) && ::fsync(appender.get()) == 0;
        if (!appended) throw VbError(kErrChangeNotKept);
      } else {
        // Put back as it stood; after a first round it lacks the lines
        // carried into the new file, and neither holds every line.
        throw VbError(PutBack(placed, t, made, replaced) && round == 1 ? kErrChangedMeanwhile : kErrChangeNotKept);
      }
    } else if (found.kind == Found::Other) {
      // Put back as the other program left it; after a first round, it lacks
      // the lines carried into the new file.
      throw VbError(PutBack(placed, t, made, replaced) && round == 1 ? kErrChangedMeanwhile : kErrChangeNotKept);
    } else if (placed == Placed::Exchanged) {
      ::unlink(made.name.c_str());
    }
    done.stamp = StampOfOpen(made.reader->get(), path);
    done.bytes = bytes;
    return done;
  }
}

}  // namespace

void ReplaceFile(std::string_view path, std::string_view bytes) { ReplaceFileWith(path, BytesContent(bytes)); }

namespace {

// The process that made a temporary file of ReplaceFile, from its name
// ".NAME.tmpPID-N"; none for any other name.
std::optional<pid_t> TempFileOwner(const std::string& name) {
  if (name.size() < 2 || name[0] != '.') return std::nullopt;
  const std::size_t tmp = name.rfind(".tmp");
  if (tmp == std::string::npos || tmp < 2) return std::nullopt;
  const std::size_t dash = name.find('-', tmp + 4);
  if (dash == std::string::npos || dash == tmp + 4 || dash + 1 == name.size() || dash - (tmp + 4) > 9)
    return std::nullopt;
  auto digits = [&](std::size_t from, std::size_t to) {
    return std::all_of(name.begin() + static_cast<long>(from), name.begin() + static_cast<long>(to),
                       [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(tmp + 4, dash) || !digits(dash + 1, name.size())) return std::nullopt;
  const pid_t pid = static_cast<pid_t>(std::stol(name.substr(tmp + 4, dash - (tmp + 4))));
  if (pid <= 0) return std::nullopt;
  return pid;
}

}  // namespace

int RemoveStaleTempFiles(std::string_view folder) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(NativePath(folder), ec), end; !ec && it != end; it.increment(ec)) {
    const std::optional<pid_t> owner = TempFileOwner(it->path().filename().string());
    // A process that still runs (EPERM: another user's) may be writing it.
    if (!owner || ::kill(*owner, 0) == 0 || errno != ESRCH) continue;
    std::error_code typeEc;
    if (!fs::is_regular_file(it->symlink_status(typeEc))) continue;
    if (::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

void WriteLines(std::string_view path, const std::vector<std::string>& lines) {
  ReplaceFileWith(path, LinesContent(lines));
}

void WriteLineViews(std::string_view path, const std::vector<std::string_view>& lines) {
  ReplaceFileWith(path, LinesContent(lines));
}

Replaced WriteLinesOver(std::string_view path, const std::vector<std::string>& lines, const ReplaceGuard& guard) {
  return ReplaceGuarded(path, LinesContent(lines), guard);
}

Replaced WriteLineViewsOver(std::string_view path, const std::vector<std::string_view>& lines,
                            const ReplaceGuard& guard) {
  return ReplaceGuarded(path, LinesContent(lines), guard);
}

}  // namespace kv
