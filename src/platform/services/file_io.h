// The file layer's own pieces, shared by its reading and its replacing of
// files: system calls with their errors as the program's, descriptors,
// content given a piece at a time and the parts of a file's stamp.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/files.h"

namespace kv::file_io {

// The error number for a failed system call on path.
int ErrorFor(int err, const std::filesystem::path& path);
[[noreturn]] void Raise(int err, const std::filesystem::path& path);

// Writes all bytes; false with errno set on failure.
bool WriteAll(int fd, std::string_view bytes);

// Reads the descriptor to its end a block at a time, each block given to
// `take`; false on a read error.
bool ReadAll(int fd, const std::function<void(std::string_view)>& take);

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  Fd(Fd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Fd& operator=(Fd&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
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
  // kUnknownSize: known only once every piece was given.
  static constexpr std::size_t kUnknownSize = static_cast<std::size_t>(-1);
  std::size_t size = 0;
  // Gives the bytes in their order to take; false when take stopped it.
  std::function<bool(const std::function<bool(std::string_view)>& take)> each;
};

inline Content BytesContent(std::string_view bytes) {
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

// The hidden files beside a file that a replacement writes (".NAME" MARK
// "PID-N"): a plain one's new file, and a guarded one's new file or what it
// took from the path. The start removes the first kind a program that
// ended left; the second may hold another program's lines and is looked at.
inline constexpr std::string_view kPlainMark = ".tmp";
inline constexpr std::string_view kGuardedMark = ".keep";
// Beside a guarded replacement's hidden files, from before its first
// exchange until it ends: what it was built on (BasisNote).
inline constexpr std::string_view kBasisMark = ".base";
// A process holds each hidden file it made or took aside by a shared lock on
// a descriptor of it while it may still write or read it: the kernel gives
// the lock back however the process ends, so a file nobody holds is one its
// maker left, whatever process has its number now. Opens the file to read
// and takes the lock where the file system gives locks.
int OpenHeld(const std::filesystem::path& name);
// Whether a process holds the hidden file so (or it cannot be known: it
// cannot be opened, the file system gives no locks).
bool HeldByItsMaker(const std::filesystem::path& name);

// The n-th name in sight beside the file for what is kept of it: "NAME.keptN.EXT".
std::filesystem::path KeptName(const std::filesystem::path& file, int n);
// Gives the hidden file a name in sight beside the file (KeptName, one not
// taken): that name, or the hidden one where it cannot be renamed.
std::filesystem::path KeepInSight(const std::filesystem::path& hidden, const std::filesystem::path& file);

// The digest of one line's text, as a note of what a write was built on
// keeps it.
std::uint64_t LineDigest(std::string_view line);

// What a guarded replacement was built on, noted beside the file under a
// hidden name (".NAME" kBasisMark "PID-N") from before it makes its first
// file until it ends, so that a start after the program was killed in its
// middle can tell a line that the write's hidden files hold because the
// write was built on it from one that another program wrote: the digest of
// each line of the basis, as SplitLines gives them. The note is made before
// any hidden file of the write, and its number is the one below theirs: the
// hidden files of a process belong to its note of the highest number below
// their own. Where the file at the path does not begin with the basis's
// bytes as the write begins (the write is refused then), the note tells
// nothing. It goes when the replacement ends; the program holds it by a
// shared lock while it runs, as its hidden files.
class BasisNote {
 public:
  BasisNote() = default;
  BasisNote(const BasisNote&) = delete;
  BasisNote& operator=(const BasisNote&) = delete;
  ~BasisNote();
  // Notes the basis of a write of `file`; `name` gives a hidden name beside
  // it each time it is called, until one is not taken. Nothing where it
  // cannot be written (a full disk): the write goes on without it.
  void make(const std::function<std::filesystem::path()>& name, const std::filesystem::path& file,
            const FileBasis& basis);

 private:
  std::filesystem::path name_;
  int fd_ = -1;
};

// What a note a killed write left tells: the digests of its basis's lines,
// in the order of their value.
struct LeftBasis {
  std::vector<std::uint64_t> lines;
  // How often the line stood in the basis.
  std::size_t times(std::string_view line) const;
};
// The note in the file; nullopt where it tells nothing (the write's file
// began otherwise, it was killed before the note was done, a crash lost its
// end).
std::optional<LeftBasis> ReadBasisNote(const std::filesystem::path& name);

bool FolderRefusesNewFiles(const std::filesystem::path& folder);
bool FileRefusesWriting(const std::filesystem::path& file, const struct stat& st);
std::filesystem::path FolderOf(const std::filesystem::path& path);

// Opens a regular file only (a pipe, device, socket or folder is refused).
int OpenRegular(const std::filesystem::path& native, int flags, mode_t mode = 0666);

std::int64_t Nanos(const timespec& t);
// The file part of a stamp, from what a stat found.
void StampFile(FileStamp& stamp, const struct stat& st);
// The folder part of a stamp: the folder the file stands in, and the one above.
void StampFolders(FileStamp& stamp, const std::filesystem::path& native);

}  // namespace kv::file_io
