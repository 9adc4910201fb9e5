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
  return t.hadOld && S_ISREG(t.old.st_mode) &&
         (content.size == Content::kUnknownSize || static_cast<std::size_t>(t.old.st_size) == content.size) &&
         ::access(t.folder.c_str(), W_OK) == 0 && HoldsExactly(t.file, content, seen);
}

// Renaming over a read-only file would replace it all the same.
void RefuseReadOnly(const Target& t) {
  if ((t.hadOld && FileRefusesWriting(t.file, t.old)) || FolderRefusesNewFiles(t.folder))
    throw VbError(kErrPathFileAccess);
}

// A hidden name beside the target, not yet taken: ".NAME" MARK "PID-N".
fs::path HiddenName(const Target& t, std::string_view mark) {
  static std::atomic<unsigned> counter{0};
  return t.folder / ("." + t.file.filename().string() + std::string(mark) + std::to_string(::getpid()) + "-" +
                     std::to_string(counter++));
}

// A new file beside the target that holds the content, on disk: its name, a
// descriptor that reads it, and the digest of what it holds.
struct NewFile {
  fs::path name;
  std::unique_ptr<Fd> reader;
  ContentDigest bytes;
};

NewFile WriteNewFile(const Target& t, const Content& content, std::string_view mark,
                     Landing landing = Landing::Waited) {
  NewFile made;
  int raw = -1;
  for (int attempt = 0; attempt < 100 && raw < 0; ++attempt) {
    made.name = HiddenName(t, mark);
    raw = ::open(made.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, t.hadOld ? (t.old.st_mode & 07777) : 0666);
    if (raw < 0 && errno != EEXIST) Raise(errno, t.file);
  }
  if (raw < 0) throw VbError(kErrPathFileAccess);
  Fd fd(raw);
  if (t.hadOld) ::fchmod(fd.get(), t.old.st_mode & 07777);
  made.reader = std::make_unique<Fd>(OpenHeld(made.name));
  bool written = false;
  try {
    written = made.reader->get() >= 0 && content.each([&](std::string_view piece) {
      made.bytes.add(piece);
      return WriteAll(fd.get(), piece);
    }) && (landing == Landing::Unwaited || ::fsync(fd.get()) == 0);
  } catch (...) {
    // Content made while it is written may fail part-way: the file keeps
    // its old bytes, and no half-written file stays beside it.
    ::unlink(made.name.c_str());
    throw;
  }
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

void ReplaceFileWith(std::string_view path, const Content& content, Landing landing = Landing::Waited) {
  const Target t = TargetOf(path);
  if (AlreadyHolds(t, content)) return;
  RefuseReadOnly(t);
  RenameInPlace(WriteNewFile(t, content, kPlainMark, landing).name, t.file);
}

// ---- the guarded replacement ----

// The content, then the bytes.
Content WithBytes(const Content& first, std::string_view bytes) {
  if (bytes.empty()) return first;
  return Content{first.size + bytes.size(), [first, bytes](const std::function<bool(std::string_view)>& take) {
                   return first.each(take) && take(bytes);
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

// What the descriptor reads from the file's start: its digest, nullopt
// where it cannot be read.
std::optional<ContentDigest> DigestOfOpen(int fd) {
  ContentDigest digest;
  if (fd < 0 || ::lseek(fd, 0, SEEK_SET) != 0 || !ReadAll(fd, [&](std::string_view block) { digest.add(block); }))
    return std::nullopt;
  return digest;
}

// The bytes of the file open at fd, read from its start as they are given.
Content OpenContent(int fd) {
  struct stat st {};
  const std::size_t size = ::fstat(fd, &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
  return Content{size, [fd](const std::function<bool(std::string_view)>& take) {
                   if (::lseek(fd, 0, SEEK_SET) != 0) return false;
                   bool all = true;
                   return ReadAll(fd, [&](std::string_view block) { all = all && take(block); }) && all;
                 }};
}

// The stamp of the file open at fd, its folders those of the path.
FileStamp StampOfOpen(int fd, std::string_view path) {
  FileStamp stamp;
  struct stat st {};
  if (::fstat(fd, &st) == 0) StampFile(stamp, st);
  StampFolders(stamp, ResolvePath(path));
  return stamp;
}

int OpenToRead(const fs::path& name) { return ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); }

// A file taken from the path: under a hidden name beside it where the names
// were exchanged or the file was linked first, or only held open; `fd`
// reads it.
struct Aside {
  fs::path name;
  Fd fd{-1};
  // What was read of it from its start, in order: a file that reads
  // otherwise from its start later was changed in place meanwhile.
  ContentDigest read{};
  int round = 0;  // the round of the write that took it
};

// The file taken aside goes: what it held is accounted for.
void Release(Aside& aside) {
  if (!aside.name.empty()) ::unlink(aside.name.c_str());
  aside.name.clear();
  aside.fd.reset(-1);
}

// Keeps what was taken aside beside the file under a name the user sees
// (KeepInSight): its place as program text. A file held open only is
// written out under such a name; "" where it could not be (a full disk).
std::string Keep(Aside& aside, const Target& t) {
  std::string place;
  if (!aside.name.empty()) {
    place = KeepInSight(aside.name, t.file).string();
  } else {
    for (int n = 1; n < 1000 && place.empty(); ++n) {
      const fs::path kept = KeptName(t.file, n);
      Fd out(::open(kept.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, t.hadOld ? (t.old.st_mode & 07777) : 0666));
      if (out.get() < 0 && errno == EEXIST) continue;
      if (out.get() < 0) break;
      const bool written = OpenContent(aside.fd.get()).each([&](std::string_view piece) {
                             return WriteAll(out.get(), piece);
                           }) && ::fsync(out.get()) == 0;
      if (out.close() && written) place = kept.string();
      else ::unlink(kept.c_str());
      break;
    }
  }
  aside.name.clear();
  aside.fd.reset(-1);
  return Utf8ToCp1252(place);
}

// How a file takes the path: by an exchange of the two names; by a rename
// with the old file given a second name first (a link); or by a rename
// with the old file held open only. Each where the file system allows it,
// the next one else.
enum class Road { Exchange, Link, Held };

bool Unsupported(int err) { return err == EINVAL || err == ENOSYS || err == ENOTSUP; }

// A swap: errno where it failed (`from` stays where it was), and what stood
// at the path taken aside (none where nothing stood there).
struct Swapped {
  int err = 0;
  std::optional<Aside> aside;
};

// Puts the file `from` (beside the target) at the target's path.
Swapped Swap(const fs::path& from, const Target& t, Road& road) {
  const char* file = t.file.c_str();
  for (int attempt = 0; attempt < 8; ++attempt) {
    if (road == Road::Exchange) {
      if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, file, RENAME_EXCHANGE) == 0)
        return {0, Aside{from, Fd(OpenHeld(from))}};
      if (Unsupported(errno)) {
        road = Road::Link;
        continue;
      }
      if (errno != ENOENT) return {errno, std::nullopt};
    } else if (road == Road::Link) {
      const fs::path second = HiddenName(t, kGuardedMark);
      if (::link(file, second.c_str()) == 0) {
        Aside aside{second, Fd(OpenHeld(second))};
        if (::rename(from.c_str(), file) == 0) return {0, std::move(aside)};
        const int err = errno;
        ::unlink(second.c_str());
        return {err, std::nullopt};
      }
      // FAT has no links; a file of another owner may not be linked.
      if (Unsupported(errno) || errno == EPERM || errno == EMLINK) {
        road = Road::Held;
        continue;
      }
      if (errno == EEXIST) continue;
      if (errno != ENOENT) return {errno, std::nullopt};
    } else {
      Fd held(OpenToRead(t.file));
      if (held.get() >= 0 || errno != ENOENT) {
        if (::rename(from.c_str(), file) != 0) return {errno, std::nullopt};
        // A file this process may not read holds nothing it could keep.
        if (held.get() < 0) return {0, std::nullopt};
        return {0, Aside{{}, std::move(held)}};
      }
    }
    // Nothing stands at the path: the file goes there, unless one came
    // meanwhile, which is taken aside then.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, file, RENAME_NOREPLACE) == 0) return {0, std::nullopt};
    if (Unsupported(errno)) {
      if (::rename(from.c_str(), file) == 0) return {0, std::nullopt};
      return {errno, std::nullopt};
    }
    if (errno != EEXIST) return {errno, std::nullopt};
  }
  // Files that keep coming and going at the path: nothing is replaced unseen.
  return {EAGAIN, std::nullopt};
}

// What stood at the path just before the new file took its place, against
// the basis: that file, that file with bytes added at its end (`added`), or
// another. Told by its bytes, never by its name or times: another program
// can change a file and put its times back. The bytes added are taken as
// they stand, a last line the other program has not ended yet unended: the
// rest of it follows where it writes next. They must begin a line of their
// own (the basis ended its last line, or held none), unless the basis ends
// in a line of the other program's that this write carried unended
// (`theirsOpen`), which they go on. The descriptor is left where the read
// ended; what was read goes into the aside's digest.
struct Found {
  enum Kind { Basis, Grown, Other } kind = Other;
  std::string added;
};

Found Compare(Aside& aside, const FileBasis& basis, bool theirsOpen) {
  struct stat now {};
  const int fd = aside.fd.get();
  if (fd < 0 || ::fstat(fd, &now) != 0 || !S_ISREG(now.st_mode)) return {};
  ContentDigest head;
  std::string added;
  char last = 0;
  bool tooMuch = false;
  const bool read = ReadAll(fd, [&](std::string_view block) {
    aside.read.add(block);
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
  const bool ended =
      theirsOpen || basis.bytes.size() == 0 || last == '\n' || (last == '\r' && added.front() != '\n');
  if (!ended) return {};
  return {Found::Grown, std::move(added)};
}

// Whether a program holds the file taken aside open for writing now, as one
// that opened it before the swap and has yet to write into it: a read lease
// is refused then. Where the file system gives no leases (or the file is
// another user's), it cannot be known and is taken as not. A lease's break
// would be signalled with SIGURG, which does nothing; it is given back at
// once, and nobody opens the file under its hidden name meanwhile.
bool WrittenElsewhere(const Aside& aside) {
  const int fd = aside.fd.get();
  if (fd < 0 || ::fcntl(fd, F_SETSIG, SIGURG) != 0) return false;
  if (::fcntl(fd, F_SETLEASE, F_RDLCK) != 0) return errno == EAGAIN;
  ::fcntl(fd, F_SETLEASE, F_UNLCK);
  return false;
}

// How often the files taken aside are looked at again, a millisecond apart,
// while a program holds one open for writing.
constexpr int kLooks = 100;

// What was added to a file taken aside since it was looked at (read on from
// where the look ended), as it stands: a line not ended yet stays so.
std::string LateBytes(Aside& aside) {
  std::string late;
  ReadAll(aside.fd.get(), [&](std::string_view block) {
    aside.read.add(block);
    late.append(block);
  });
  return late;
}

// Whether the file taken aside reads from its start as it was read: nothing
// in it was changed in place since (a program that held it open for writing
// across the exchange may have). Read to its end again.
bool ReadsAsSeen(Aside& aside) {
  const std::optional<ContentDigest> now = DigestOfOpen(aside.fd.get());
  return now && *now == aside.read;
}

bool Ended(std::string_view bytes) { return bytes.empty() || bytes.back() == '\n' || bytes.back() == '\r'; }

// Puts what was taken aside back at the path. What that takes from the path
// is the new file (`mine`: what it holds), unless another program changed it
// or put another file there meanwhile: that is kept in sight then. False
// where anything had to be kept (its place added to `kept`).
bool PutBack(Aside& aside, const Target& t, Road& road, const ContentDigest& mine, std::vector<std::string>& kept,
             const std::function<void()>& waiting) {
  auto keep = [&](Aside& a) {
    if (std::string place = Keep(a, t); !place.empty()) kept.push_back(std::move(place));
    return false;
  };
  fs::path from = aside.name;
  NewFile again;  // held while it stands under its hidden name
  if (from.empty()) {
    // Held open only: its bytes go back in a new file.
    try {
      again = WriteNewFile(t, OpenContent(aside.fd.get()), kGuardedMark);
      from = again.name;
    } catch (const VbError&) {
      return keep(aside);
    }
  }
  Swapped back = Swap(from, t, road);
  if (back.err != 0) {
    if (from != aside.name) ::unlink(from.c_str());
    return keep(aside);
  }
  // The file taken aside stands at the path again (an exchange gave its
  // hidden name to what stood there).
  if (from != aside.name) Release(aside);
  aside = Aside{};
  if (!back.aside) return true;
  // A program that opened the new file at the path and has yet to write
  // into it is waited for.
  for (int look = 0; look < kLooks && WrittenElsewhere(*back.aside); ++look) {
    waiting();
    ::usleep(1000);
  }
  const std::optional<ContentDigest> came = DigestOfOpen(back.aside->fd.get());
  if (came && *came == mine) {
    Release(*back.aside);
    return true;
  }
  return keep(*back.aside);
}

Replaced ReplaceGuarded(std::string_view path, const Content& content, const ReplaceGuard& guard) {
  const Target t = TargetOf(path);
  Replaced done;
  struct stat seen {};
  if (AlreadyHolds(t, content, &seen)) {
    // The file holds the content already, whoever wrote it: nothing is lost.
    StampFile(done.stamp, seen);
    StampFolders(done.stamp, ResolvePath(path));
    done.own = done.bytes = DigestOf(content);
    return done;
  }
  RefuseReadOnly(t);
  // What the write is built on, beside the file until it ends: where the
  // program is killed in its middle, the next start tells by it a line of
  // the basis that another program changed meanwhile from one it wrote.
  BasisNote note;
  note.make([&] { return HiddenName(t, kBasisMark); }, t.file, guard.basis);
  auto step = [&](ReplaceStep at) {
    if (guard.atStep) guard.atStep(at);
  };
  // The bytes another program added meanwhile, in the order it wrote them,
  // as they stand: they follow the content in the new file. Where they end
  // in a line it has not ended yet, `openFrom` is the round whose file
  // taken aside they came from: only more of that file's bytes, or what is
  // added after them where they stand, go on that line.
  std::string carried;
  int openFrom = -1;
  // The bytes from the file taken aside in the round, to follow those
  // carried; `follows`: written after them in one file. Bytes of two files
  // do not go on one line: the unended line is ended first then, which is
  // said as a line out of its place.
  auto joined = [&](std::string_view more, int round, bool follows) {
    std::string bytes;
    if (!more.empty() && openFrom >= 0 && openFrom != round && !follows) {
      bytes = "\r\n";
      done.outOfOrder = true;
    }
    bytes.append(more);
    return bytes;
  };
  auto take = [&](const std::string& bytes, int round) {
    if (bytes.empty()) return;
    carried += bytes;
    openFrom = Ended(carried) ? -1 : round;
  };
  auto mayCarry = [&](std::string_view more) {
    if (!guard.mayCarry) return true;
    std::string all = carried;
    all.append(more);
    return guard.mayCarry(SplitLineViews(all));
  };
  FileBasis basis = guard.basis;
  Road road = guard.exchange ? Road::Exchange : guard.link ? Road::Link : Road::Held;
  // Files taken aside whose added lines the new file carries: they stay
  // until it stands at the path.
  std::vector<Aside> pending;
  // Files taken aside that another program changed in place after they were
  // looked at, once their lines were carried: kept in sight.
  std::vector<std::string> changedAside;
  auto keepInSight = [&](Aside& aside, std::vector<std::string>& kept) {
    if (std::string place = Keep(aside, t); !place.empty()) kept.push_back(std::move(place));
  };
  // What stood at the path could not all stay there: the pending files are
  // kept in sight, and the error names every file kept.
  auto notKept = [&](std::vector<std::string> kept) {
    for (Aside& aside : pending) keepInSight(aside, kept);
    kept.insert(kept.end(), changedAside.begin(), changedAside.end());
    return ChangeNotKept(std::move(kept));
  };
  // Lines another program keeps adding are carried into a new file a few
  // times; then they are added to the last one where it stands.
  constexpr int kRounds = 4;
  for (int round = 1;; ++round) {
    if (round > 1) step(ReplaceStep::Carrying);
    NewFile made;
    try {
      made = WriteNewFile(t, WithBytes(content, carried), kGuardedMark);
    } catch (const VbError&) {
      if (pending.empty()) throw;
      throw notKept({});
    }
    if (round == 1) done.own = made.bytes;
    // Opened while the new file has its own name: the file itself, wherever it goes.
    Fd appender(::open(made.name.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC));
    // What the new file holds: what was written, then the bytes added to it where it stands.
    ContentDigest placed = made.bytes;
    // Adds the bytes at the new file's end where it stands. Where another
    // program added to it there since it took the path, they follow what it
    // wrote later: out of their order, which is said.
    auto addInPlace = [&](const std::string& bytes, int from) {
      struct stat now {};
      if (appender.get() < 0 || ::fstat(appender.get(), &now) != 0) throw notKept({});
      if (static_cast<std::uint64_t>(now.st_size) != placed.size()) done.outOfOrder = true;
      if (!WriteAll(appender.get(), bytes) || ::fsync(appender.get()) != 0) throw notKept({});
      placed.add(bytes);
      take(bytes, from);
    };
    step(ReplaceStep::BeforeSwap);
    Swapped swapped = Swap(made.name, t, road);
    if (swapped.err != 0) {
      ::unlink(made.name.c_str());
      if (pending.empty()) Raise(swapped.err, t.file);
      throw notKept({});
    }
    step(ReplaceStep::BeforeCheck);
    if (swapped.aside) swapped.aside->round = round;
    // Nothing stood there, or nothing this program could read: nothing of
    // another program's is in the way of the new file.
    const Found found = swapped.aside ? Compare(*swapped.aside, basis, openFrom >= 0) : Found{Found::Basis, ""};
    if (found.kind == Found::Other || (found.kind == Found::Grown && !mayCarry(found.added))) {
      // Put back as the other program left it. After a first round it lacks
      // the lines carried into the new file: the files they came in are kept.
      step(ReplaceStep::PuttingBack);
      // This program's own descriptor that writes it would count as another's.
      appender.reset(-1);
      std::vector<std::string> kept;
      if (PutBack(*swapped.aside, t, road, made.bytes, kept, [&] { step(ReplaceStep::Waiting); }) && pending.empty() &&
          changedAside.empty())
        throw VbError(kErrChangedMeanwhile);
      throw notKept(std::move(kept));
    }
    if (swapped.aside) pending.push_back(std::move(*swapped.aside));
    if (!found.added.empty() && round < kRounds) {
      // A new file again, with them; the file just written is what it is
      // built on. A file taken aside before holds nothing it lacks, but
      // what was added to it since it was looked at (a program that opened
      // it before the swap and wrote into it a moment later): that goes
      // into the next one too, and the file stays until that stands.
      take(found.added, round);
      basis = FileBasis{StampOfOpen(made.reader->get(), path), false, made.bytes};
      for (auto aside = pending.begin(); aside + 1 < pending.end();) {
        // Looked at for a writer before it is read: one that writes and
        // closes it just before the look has its bytes read then.
        step(ReplaceStep::Looking);
        const bool writing = WrittenElsewhere(*aside);
        const std::string late = joined(LateBytes(*aside), aside->round, false);
        if (late.empty() && !writing) {
          if (!ReadsAsSeen(*aside)) keepInSight(*aside, changedAside);
          else Release(*aside);
          aside = pending.erase(aside);
          continue;
        }
        if (!mayCarry(late)) throw notKept({});
        take(late, aside->round);
        ++aside;
      }
      continue;
    }
    // The new file stands at the path. Bytes added at the last look, and
    // those added to a file taken aside since it was looked at (a program
    // that opened it before the swap and wrote into it a moment later), go
    // to its end where it stands; the files taken aside go once no program
    // holds them open for writing (waited for kLooks looks at most).
    if (!found.added.empty()) addInPlace(found.added, round);
    for (int look = 0; look <= kLooks; ++look) {
      // Whether any is written elsewhere is asked before they are read: a
      // program that writes and closes one between the two has its bytes
      // read then, and once none is held open, none grows any more.
      step(ReplaceStep::Looking);
      const bool writing = std::any_of(pending.begin(), pending.end(), WrittenElsewhere);
      bool more = false;
      for (Aside& aside : pending) {
        const std::string late = joined(LateBytes(aside), aside.round, false);
        if (late.empty()) continue;
        more = true;
        if (!mayCarry(late)) throw notKept({});
        addInPlace(late, aside.round);
      }
      if (more) continue;
      if (!writing) break;
      step(ReplaceStep::Waiting);
      ::usleep(1000);
    }
    // A program that held a file taken aside open for writing may have
    // changed it in place meanwhile, which no line added at the end shows.
    // The file the write took from the path is put back as that program
    // left it, the write refused, where the first round took it; a change
    // of one that a later round took, or of one whose lines went into the
    // new file, cannot stay at the path: it is kept in sight, and said.
    if (std::any_of(pending.begin(), pending.end(), [](Aside& aside) { return !ReadsAsSeen(aside); })) {
      if (round == 1 && pending.size() == 1 && changedAside.empty()) {
        step(ReplaceStep::PuttingBack);
        appender.reset(-1);
        Aside back = std::move(pending.back());
        pending.clear();
        std::vector<std::string> kept;
        if (PutBack(back, t, road, placed, kept, [&] { step(ReplaceStep::Waiting); }))
          throw VbError(kErrChangedMeanwhile);
        throw notKept(std::move(kept));
      }
      for (Aside& aside : pending)
        if (!ReadsAsSeen(aside)) keepInSight(aside, changedAside);
    }
    for (Aside& aside : pending) Release(aside);
    pending.clear();
    if (!changedAside.empty()) throw notKept({});
    done.stamp = StampOfOpen(made.reader->get(), path);
    done.bytes = placed;
    done.carried = SplitLines(carried);
    return done;
  }
}

}  // namespace

ChangeNotKept::ChangeNotKept(std::vector<std::string> keptFiles)
    : VbError(kErrChangeNotKept, "another program's change could not be kept at the path"), kept(std::move(keptFiles)) {}

void ReplaceFile(std::string_view path, std::string_view bytes, Landing landing) {
  ReplaceFileWith(path, BytesContent(bytes), landing);
}

void ReplaceFileInPieces(std::string_view path, const FilePieces& pieces, Landing landing) {
  ReplaceFileWith(path, Content{Content::kUnknownSize, pieces}, landing);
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
