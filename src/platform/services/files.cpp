#include "platform/services/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <system_error>

namespace kv {

namespace fs = std::filesystem;

namespace {

// The error number for a failed system call on path.
int ErrorFor(int err, const fs::path& path) {
  switch (err) {
    case ENOENT: {
      std::error_code ec;
      const fs::path parent = path.parent_path();
      return parent.empty() || fs::is_directory(parent, ec) ? kErrFileNotFound : kErrPathNotFound;
    }
    case ENOTDIR: return kErrPathNotFound;
    case ENOSPC:
    case EDQUOT: return kErrDiskFull;
    default: return kErrPathFileAccess;
  }
}

[[noreturn]] void Raise(int err, const fs::path& path) { throw VbError(ErrorFor(err, path)); }

// Writes all bytes; false with errno set on failure.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  void reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  // Closes now and reports the close's own failure (delayed write errors).
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// What a file is to hold, given a piece at a time: the lines of a store of
// a million lines are not joined into one block of its size first.
struct Content {
  std::size_t size = 0;
  // Gives the bytes in their order to take; false when take stopped it.
  std::function<bool(const std::function<bool(std::string_view)>& take)> each;
};

Content BytesContent(std::string_view bytes) {
  return Content{bytes.size(), [bytes](const std::function<bool(std::string_view)>& take) { return take(bytes); }};
}

// The lines, each followed by CR LF, in pieces of about a megabyte.
template <class Line>
Content LinesContent(const std::vector<Line>& lines) {
  Content c;
  for (const Line& line : lines) c.size += line.size() + 2;
  c.each = [&lines](const std::function<bool(std::string_view)>& take) {
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    std::string piece;
    piece.reserve(kPiece);
    for (const Line& line : lines) {
      if (!piece.empty() && piece.size() + line.size() + 2 > kPiece) {
        if (!take(piece)) return false;
        piece.clear();
      }
      piece.append(line.data(), line.size());
      piece += "\r\n";
    }
    return piece.empty() || take(piece);
  };
  return c;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

// Permissions that allow writing to nobody: the file's owner has made it
// read-only, which holds for the superuser too.
bool NoWriteBits(mode_t mode) { return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

bool FolderRefusesNewFiles(const fs::path& folder) {
  struct stat st {};
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         (NoWriteBits(st.st_mode) || ::access(folder.c_str(), W_OK | X_OK) != 0);
}

bool FileRefusesWriting(const fs::path& file, const struct stat& st) {
  return S_ISREG(st.st_mode) && (NoWriteBits(st.st_mode) || ::access(file.c_str(), W_OK) != 0);
}

fs::path FolderOf(const fs::path& path) { return path.parent_path().empty() ? fs::path(".") : path.parent_path(); }

// Opens a regular file only. A pipe, device, socket or folder at the path is
// refused before it is opened, and once more by what the open reached (it
// may have been put there in between): opened without blocking, a pipe
// without a writer or reader cannot hold the program, and a terminal does
// not become its controlling one.
int OpenRegular(const fs::path& native, int flags, mode_t mode = 0666) {
  struct stat st {};
  if (::stat(native.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) throw VbError(kErrNotAFile);
  const int fd = ::open(native.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
  if (fd < 0) {
    // ENXIO: a pipe without a reader; EISDIR: a folder opened for writing.
    if (errno == ENXIO || errno == EISDIR || errno == ENODEV || errno == ENOTSUP) throw VbError(kErrNotAFile);
    Raise(errno, native);
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw VbError(kErrNotAFile);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

void AppendBytes(std::string_view path, std::string_view bytes) {
  const fs::path native = ResolvePath(path);
  struct stat st {};
  const bool there = ::stat(native.c_str(), &st) == 0;
  if (there && !S_ISREG(st.st_mode)) throw VbError(kErrNotAFile);
  if (there ? FileRefusesWriting(native, st) : FolderRefusesNewFiles(FolderOf(native)))
    throw VbError(kErrPathFileAccess);
  Fd fd(OpenRegular(native, O_WRONLY | O_CREAT | O_APPEND));
  if (!WriteAll(fd.get(), bytes)) Raise(errno, native);
  if (!fd.close()) Raise(errno, native);
}

}  // namespace

// ---- paths ----

fs::path NativePath(std::string_view path) {
  std::string text = Cp1252ToUtf8(path);
  std::replace(text.begin(), text.end(), '\\', '/');
  return fs::path(text);
}

fs::path ResolvePath(std::string_view path) {
  fs::path native = NativePath(path);
  std::error_code ec;
  if (fs::exists(fs::symlink_status(native, ec)) || !native.has_filename()) return native;
  const fs::path folder = native.parent_path().empty() ? fs::path(".") : native.parent_path();
  const std::string wanted = UCase(Utf8ToCp1252(native.filename().string()));
  std::vector<std::string> found;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (UCase(Utf8ToCp1252(name)) == wanted) found.push_back(name);
  }
  if (found.empty()) return native;
  std::sort(found.begin(), found.end());
  return native.parent_path() / found.front();
}

int OpenRegularFile(const fs::path& native, int flags) { return OpenRegular(native, flags); }

// ---- tests ----

bool FileExists(std::string_view path) {
  std::error_code ec;
  return fs::is_regular_file(ResolvePath(path), ec);
}

bool FolderExists(std::string_view path) {
  std::error_code ec;
  return fs::is_directory(NativePath(path), ec);
}

namespace {

std::int64_t Nanos(const timespec& t) { return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }

// The file part of a stamp, from what a stat found.
void StampFile(FileStamp& stamp, const struct stat& st) {
  stamp.kind = S_ISREG(st.st_mode) ? 1 : 2;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.size = st.st_size;
  stamp.modifiedNs = Nanos(st.st_mtim);
  stamp.changedNs = Nanos(st.st_ctim);
}

// The folder part of a stamp: the folder the file stands in, and the one above.
void StampFolders(FileStamp& stamp, const fs::path& native) {
  struct stat st {};
  const fs::path folder = native.parent_path().empty() ? fs::path(".") : native.parent_path();
  if (::stat(folder.c_str(), &st) == 0) {
    stamp.folderDevice = st.st_dev;
    stamp.folderInode = st.st_ino;
  }
  if (::stat((folder / "..").c_str(), &st) == 0) {
    stamp.parentDevice = st.st_dev;
    stamp.parentInode = st.st_ino;
  }
}

}  // namespace

FileStamp StampOf(std::string_view path) {
  FileStamp stamp;
  const fs::path native = ResolvePath(path);
  struct stat st {};
  if (::stat(native.c_str(), &st) == 0) StampFile(stamp, st);
  StampFolders(stamp, native);
  return stamp;
}

std::int64_t ClockNs() {
  timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return Nanos(now);
}

bool StampTells(const FileStamp& stamp, std::int64_t takenNs) {
  // Nothing there, or no file: whatever comes is another stamp.
  if (stamp.kind != 1) return true;
  // Times on whole hundredths of a second come from a file system that
  // keeps no finer ones (whole seconds, FAT's two, exFAT's hundredths):
  // their granule is two seconds. Finer ones move with the kernel's coarse
  // clock, a tick of at most 10 ms; 50 ms leaves room.
  constexpr std::int64_t kMs = 1'000'000;
  const bool coarse = stamp.modifiedNs % (10 * kMs) == 0;
  const std::int64_t granule = coarse ? 2000 * kMs + 50 * kMs : 50 * kMs;
  return std::max(stamp.modifiedNs, stamp.changedNs) < takenNs - granule;
}

namespace {

constexpr std::uint64_t kMix1 = 0x9E3779B185EBCA87ULL, kMix2 = 0xC2B2AE3D27D4EB4FULL,
                        kMix3 = 0x165667B19E3779F9ULL, kMix4 = 0x85EBCA77C2B2AE63ULL,
                        kMix5 = 0x27D4EB2F165667C5ULL;

std::uint64_t Rotated(std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }
std::uint64_t Mixed(std::uint64_t lane, std::uint64_t word) { return Rotated(lane + word * kMix2, 31) * kMix1; }
std::uint64_t WordAt(const unsigned char* at) {
  std::uint64_t w = 0;
  std::memcpy(&w, at, sizeof w);
  return w;
}

}  // namespace

ContentDigest::ContentDigest() : lanes_{kMix1 + kMix2, kMix2, 0, 0 - kMix1} {}

void ContentDigest::stripe(const unsigned char* words) {
  for (int i = 0; i < 4; ++i) lanes_[i] = Mixed(lanes_[i], WordAt(words + 8 * i));
}

void ContentDigest::add(std::string_view bytes) {
  size_ += bytes.size();
  const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t n = bytes.size();
  if (held_ > 0) {
    const std::size_t take = std::min(n, sizeof pending_ - held_);
    std::memcpy(pending_ + held_, at, take);
    held_ += take;
    at += take;
    n -= take;
    if (held_ < sizeof pending_) return;
    stripe(pending_);
    held_ = 0;
  }
  for (; n >= sizeof pending_; at += sizeof pending_, n -= sizeof pending_) stripe(at);
  if (n > 0) std::memcpy(pending_, at, n);
  held_ = n;
}

std::uint64_t ContentDigest::value() const {
  std::uint64_t h = Rotated(lanes_[0], 1) + Rotated(lanes_[1], 7) + Rotated(lanes_[2], 12) + Rotated(lanes_[3], 18);
  for (const std::uint64_t lane : lanes_) h = (h ^ Mixed(0, lane)) * kMix1 + kMix4;
  h += size_;
  const unsigned char* at = pending_;
  std::size_t n = held_;
  for (; n >= 8; at += 8, n -= 8) h = Rotated(h ^ Mixed(0, WordAt(at)), 27) * kMix1 + kMix4;
  for (; n > 0; ++at, --n) h = Rotated(h ^ (*at * kMix5), 11) * kMix1;
  h ^= h >> 33;
  h *= kMix2;
  h ^= h >> 29;
  h *= kMix3;
  h ^= h >> 32;
  return h;
}

long FileLength(std::string_view path) {
  const fs::path native = ResolvePath(path);
  struct stat st {};
  if (::stat(native.c_str(), &st) != 0) Raise(errno, native);
  if (!S_ISREG(st.st_mode)) throw VbError(kErrFileNotFound);
  return static_cast<long>(st.st_size);
}

bool FileReadOnly(std::string_view path) {
  const fs::path native = ResolvePath(path);
  struct stat st {};
  return ::stat(native.c_str(), &st) == 0 && FileRefusesWriting(native, st);
}

bool FolderReadOnly(std::string_view path) { return FolderRefusesNewFiles(NativePath(path)); }

bool FolderBarred(std::string_view path) {
  const fs::path native = NativePath(path);
  struct stat st {};
  if (::stat(native.c_str(), &st) != 0) return errno == EACCES;
  return S_ISDIR(st.st_mode) && ::access(native.c_str(), X_OK) != 0 && errno == EACCES;
}

// ---- folders ----

void CreateFolder(std::string_view path) {
  const fs::path native = NativePath(path);
  std::error_code ec;
  if (fs::is_directory(native, ec)) return;
  if (fs::exists(native, ec)) throw VbError(kErrFileExists);
  fs::create_directories(native, ec);
  if (ec || !fs::is_directory(native, ec)) throw VbError(kErrPathFileAccess);
}

void DeleteFolder(std::string_view path) {
  const fs::path native = NativePath(path);
  std::error_code ec;
  if (!fs::is_directory(fs::symlink_status(native, ec))) throw VbError(kErrPathNotFound);
  fs::remove_all(native, ec);
  if (ec) throw VbError(kErrPathFileAccess);
}

// ---- single files ----

void DeleteFile(std::string_view path) {
  const fs::path native = ResolvePath(path);
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(native, ec);
  if (!fs::exists(st)) Raise(ENOENT, native);
  if (fs::is_directory(st)) throw VbError(kErrPathFileAccess);
  if (::unlink(native.c_str()) != 0) Raise(errno, native);
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  const std::string p = UCase(pattern);
  const std::string n = UCase(name);
  // Greedy match with one back-tracking point: the latest "*".
  std::size_t pi = 0, ni = 0, starP = std::string::npos, starN = 0;
  while (ni < n.size()) {
    if (pi < p.size() && (p[pi] == '?' || p[pi] == n[ni])) {
      ++pi;
      ++ni;
    } else if (pi < p.size() && p[pi] == '*') {
      starP = pi++;
      starN = ni;
    } else if (starP != std::string::npos) {
      pi = starP + 1;
      ni = ++starN;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

namespace {

// The regular files matching pattern, by their native paths in name order.
// Native names are kept as found, so a name that does not map to
// Windows-1252 is still reached by its own bytes.
std::vector<fs::path> MatchingNative(std::string_view pattern) {
  const fs::path native = NativePath(pattern);
  const fs::path folder = native.parent_path().empty() ? fs::path(".") : native.parent_path();
  const std::string namePattern = Utf8ToCp1252(native.filename().string());
  std::vector<fs::path> found;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeEc;
    if (!it->is_regular_file(typeEc)) continue;
    if (WildcardMatch(namePattern, Utf8ToCp1252(it->path().filename().string()))) found.push_back(it->path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

std::vector<std::string> MatchingFiles(std::string_view pattern) {
  std::vector<std::string> names;
  for (const fs::path& path : MatchingNative(pattern)) names.push_back(Utf8ToCp1252(path.filename().string()));
  return names;
}

int DeleteMatchingFiles(std::string_view pattern) {
  int deleted = 0;
  for (const fs::path& victim : MatchingNative(pattern))
    if (::unlink(victim.c_str()) == 0) ++deleted;
  return deleted;
}

// ---- text ----

std::size_t FindLineEnd(std::string_view text, std::size_t from) {
  // The LF is searched within a stretch, then the CR before it: a text of CR
  // line ends alone is not searched to its end for an LF at every line.
  constexpr std::size_t kStretch = 256;
  const char* const data = text.data();
  while (from < text.size()) {
    const std::size_t n = std::min(kStretch, text.size() - from);
    const void* lf = std::memchr(data + from, '\n', n);
    const std::size_t upTo = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - (data + from)) : n;
    if (const void* cr = std::memchr(data + from, '\r', upTo)) return static_cast<std::size_t>(static_cast<const char*>(cr) - data);
    if (lf) return from + upTo;
    from += n;
  }
  return std::string_view::npos;
}

namespace {

std::string_view WithoutByteOrderMark(std::string_view firstLine) {
  return firstLine.starts_with(kUtf8ByteOrderMark) ? firstLine.substr(kUtf8ByteOrderMark.size()) : firstLine;
}

}  // namespace

std::vector<std::string_view> SplitLineViews(std::string_view text) {
  text = WithoutByteOrderMark(text);
  std::vector<std::string_view> lines;
  std::size_t count = 1;
  for (const char* at = text.data(), *end = text.data() + text.size();
       (at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)))) != nullptr; ++at)
    ++count;
  lines.reserve(count);
  std::size_t start = 0;
  for (std::size_t i; (i = FindLineEnd(text, start)) != std::string_view::npos;) {
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::vector<std::string> SplitLines(std::string_view text) {
  const std::vector<std::string_view> views = SplitLineViews(text);
  return {views.begin(), views.end()};
}

std::string ReadFileBytes(std::string_view path, std::size_t maxBytes, std::size_t maxLines) {
  const fs::path native = ResolvePath(path);
  Fd fd(OpenRegular(native, O_RDONLY));
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) Raise(errno, native);
  // Refused by its size before a byte is read; a file that grows while it
  // is read is stopped at the bound all the same.
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) throw VbError(kErrFileTooLarge);
  // Lines are counted as they come, as SplitLines ends them (CR LF, LF, CR):
  // a file of more lines than its reader takes is given up at the first line
  // beyond the bound, before its lines are split.
  const bool counting = maxLines != kAnyLines;
  std::size_t lineEnds = 0;
  bool afterCr = false;
  // Read straight into the text: a store of 128 MB is copied once, not twice.
  std::string bytes;
  std::size_t size = 0;
  for (;;) {
    if (bytes.size() - size < 65536)
      // Room for the whole file and a read that finds its end: the text is
      // not moved to a larger block once the last bytes are in.
      bytes.resize(std::max<std::size_t>(size, static_cast<std::size_t>(st.st_size)) + 65536);
    const ssize_t n = ::read(fd.get(), bytes.data() + size, bytes.size() - size);
    if (n < 0) {
      if (errno == EINTR) continue;
      Raise(errno, native);
    }
    if (n == 0) break;
    if (static_cast<std::size_t>(n) > maxBytes - size) throw VbError(kErrFileTooLarge);
    if (counting) {
      // CR LF ends one line, also when the block ends between them.
      const std::string_view got(bytes.data() + size, static_cast<std::size_t>(n));
      std::size_t i = afterCr && got.front() == '\n' ? 1 : 0;
      afterCr = false;
      while ((i = FindLineEnd(got, i)) != std::string_view::npos) {
        ++lineEnds;
        if (got[i] == '\r') {
          if (i + 1 == got.size()) afterCr = true;
          else if (got[i + 1] == '\n') ++i;
        }
        ++i;
      }
      if (lineEnds > maxLines) throw VbError(kErrTooManyLines);
    }
    size += static_cast<std::size_t>(n);
  }
  bytes.resize(size);
  // A last line without its end counts too.
  if (counting && !bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r' && lineEnds + 1 > maxLines)
    throw VbError(kErrTooManyLines);
  return bytes;
}

std::vector<std::string> ReadLines(std::string_view path, std::size_t maxBytes, std::size_t maxLines) {
  return SplitLines(ReadFileBytes(path, maxBytes, maxLines));
}

void ReadFileLines(std::string_view path, const std::function<void(std::string_view)>& line, std::size_t maxBytes,
                   std::size_t maxLines, const std::function<void(std::size_t)>& sized, ContentDigest* digest) {
  const fs::path native = ResolvePath(path);
  Fd fd(OpenRegular(native, O_RDONLY));
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) Raise(errno, native);
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) throw VbError(kErrFileTooLarge);
  if (sized) sized(static_cast<std::size_t>(st.st_size));
  std::vector<char> block(std::size_t{1} << 20);
  std::string pending;  // the start of a line that goes on in the next block
  std::size_t size = 0, lines = 0;
  bool afterCr = false;
  auto give = [&](std::string_view text) {
    if (++lines > maxLines) throw VbError(kErrTooManyLines);
    // The first line is whole here, also where it spans blocks.
    line(lines == 1 ? WithoutByteOrderMark(text) : text);
  };
  for (;;) {
    const ssize_t n = ::read(fd.get(), block.data(), block.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      Raise(errno, native);
    }
    if (n == 0) break;
    if (static_cast<std::size_t>(n) > maxBytes - size) throw VbError(kErrFileTooLarge);
    size += static_cast<std::size_t>(n);
    const std::string_view got(block.data(), static_cast<std::size_t>(n));
    if (digest) digest->add(got);
    std::size_t start = 0;
    // An LF right after a CR that ended the last block ends no line.
    if (afterCr && got.front() == '\n') start = 1;
    afterCr = false;
    for (std::size_t i = start; (i = FindLineEnd(got, i)) != std::string_view::npos; ++i) {
      const char c = got[i];
      if (pending.empty()) {
        give(got.substr(start, i - start));
      } else {
        pending.append(got, start, i - start);
        give(pending);
        pending.clear();
      }
      if (c == '\r') {
        if (i + 1 == got.size()) afterCr = true;
        else if (got[i + 1] == '\n') ++i;
      }
      start = i + 1;
    }
    pending.append(got, start);
  }
  // A last line without its end; the mark alone is no line, as SplitLines has it.
  if (!pending.empty() && !(lines == 0 && pending == kUtf8ByteOrderMark)) give(pending);
}

namespace {

// Reads the descriptor to its end a block at a time, each block given to
// `take`; false on a read error.
bool ReadAll(int fd, const std::function<void(std::string_view)>& take) {
  std::vector<char> block(std::size_t{1} << 20);
  for (;;) {
    const ssize_t n = ::read(fd, block.data(), block.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    take(std::string_view(block.data(), static_cast<std::size_t>(n)));
  }
}

}  // namespace

ContentDigest DigestOfFile(std::string_view path) {
  const fs::path native = ResolvePath(path);
  Fd fd(OpenRegular(native, O_RDONLY));
  ContentDigest digest;
  if (!ReadAll(fd.get(), [&](std::string_view block) { digest.add(block); })) Raise(errno, native);
  return digest;
}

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

void OpenForAppend(std::string_view path) { AppendBytes(path, {}); }

void AppendLines(std::string_view path, const std::vector<std::string>& lines) { AppendBytes(path, Joined(lines)); }

void TextFileWriter::Close() {
  if (closed_) return;
  closed_ = true;
  ReplaceFile(path_, content_);
}

// ---- binary records ----

BinaryRecordFile::~BinaryRecordFile() { close(); }

void BinaryRecordFile::open(std::string_view path) {
  close();
  const fs::path native = ResolvePath(path);
  fd_ = OpenRegular(native, O_RDWR | O_CREAT);
}

void BinaryRecordFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void BinaryRecordFile::requireOpen() const {
  if (fd_ < 0) throw VbError(kErrBadFileMode);
}

Integer BinaryRecordFile::readInteger(long recordNo) {
  requireOpen();
  if (recordNo < 1) throw VbError(kErrBadRecordNumber);
  unsigned char bytes[2] = {0, 0};
  std::size_t got = 0;
  const off_t offset = static_cast<off_t>(recordNo - 1) * 2;
  while (got < 2) {
    const ssize_t n = ::pread(fd_, bytes + got, 2 - got, offset + static_cast<off_t>(got));
    if (n < 0) {
      if (errno == EINTR) continue;
      throw VbError(kErrDeviceIO);
    }
    if (n == 0) break;  // past the end: the missing bytes read as 0
    got += static_cast<std::size_t>(n);
  }
  return static_cast<Integer>(static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)));
}

void BinaryRecordFile::writeInteger(long recordNo, Integer value) {
  requireOpen();
  if (recordNo < 1) throw VbError(kErrBadRecordNumber);
  const auto bits = static_cast<std::uint16_t>(value);
  const unsigned char bytes[2] = {static_cast<unsigned char>(bits & 0xFF), static_cast<unsigned char>(bits >> 8)};
  std::size_t done = 0;
  const off_t offset = static_cast<off_t>(recordNo - 1) * 2;
  while (done < 2) {
    const ssize_t n = ::pwrite(fd_, bytes + done, 2 - done, offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      throw VbError(errno == ENOSPC || errno == EDQUOT ? kErrDiskFull : kErrDeviceIO);
    }
    done += static_cast<std::size_t>(n);
  }
}

long BinaryRecordFile::length() const {
  requireOpen();
  struct stat st {};
  if (::fstat(fd_, &st) != 0) throw VbError(kErrDeviceIO);
  return static_cast<long>(st.st_size);
}

}  // namespace kv
