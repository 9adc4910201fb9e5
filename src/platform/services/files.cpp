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

#include "platform/services/file_io.h"

namespace kv {

namespace fs = std::filesystem;
using namespace file_io;

namespace file_io {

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

}  // namespace file_io

namespace {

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

}  // namespace

namespace file_io {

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
int OpenRegular(const fs::path& native, int flags, mode_t mode) {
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

}  // namespace file_io

namespace {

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

// A block of a megabyte to read a file into, its bytes not set first: the
// read touches only the pages it fills, so a file of a few lines costs no
// zeroed megabyte (a first start reads dozens of small files).
class ReadBlock {
 public:
  char* data() { return bytes_.get(); }
  static constexpr std::size_t size() { return kBytes; }

 private:
  static constexpr std::size_t kBytes = std::size_t{1} << 20;
  std::unique_ptr<char[]> bytes_ = std::make_unique_for_overwrite<char[]>(kBytes);
};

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

namespace file_io {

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

}  // namespace file_io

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
                   std::size_t maxLines, const std::function<void(std::size_t)>& sized, ContentDigest* digest,
                   const std::function<void(std::string_view)>& unended) {
  const bool leaveOut = static_cast<bool>(unended);
  const fs::path native = ResolvePath(path);
  Fd fd(OpenRegular(native, O_RDONLY));
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) Raise(errno, native);
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) throw VbError(kErrFileTooLarge);
  if (sized) sized(static_cast<std::size_t>(st.st_size));
  ReadBlock block;
  std::string pending;  // the start of a line that goes on in the next block
  std::string undigested;  // with leaveOut: the bytes after the last line end, not in the digest yet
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
    if (digest && !leaveOut) digest->add(got);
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
    if (digest && leaveOut) {
      // The bytes up to the last line end go in; those after it wait for theirs.
      if (start > 0) {
        digest->add(undigested);
        digest->add(got.substr(0, start));
        undigested.assign(got.substr(start));
      } else {
        undigested.append(got);
      }
    }
    pending.append(got, start);
  }
  // A last line without its end; the mark alone is no line, as SplitLines has it.
  if (pending.empty() || (lines == 0 && pending == kUtf8ByteOrderMark)) return;
  if (leaveOut) unended(lines == 0 ? WithoutByteOrderMark(pending) : std::string_view(pending));
  else give(pending);
}

namespace file_io {

// Reads the descriptor to its end a block at a time, each block given to
// `take`; false on a read error.
bool ReadAll(int fd, const std::function<void(std::string_view)>& take) {
  ReadBlock block;
  for (;;) {
    const ssize_t n = ::read(fd, block.data(), block.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    take(std::string_view(block.data(), static_cast<std::size_t>(n)));
  }
}

}  // namespace file_io

ContentDigest DigestOfFile(std::string_view path) {
  const fs::path native = ResolvePath(path);
  Fd fd(OpenRegular(native, O_RDONLY));
  ContentDigest digest;
  if (!ReadAll(fd.get(), [&](std::string_view block) { digest.add(block); })) Raise(errno, native);
  return digest;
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
