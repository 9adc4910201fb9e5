// What a guarded replacement was built on, noted beside the file while it
// runs: a start after the program was killed in its middle reads it to
// tell the lines of the basis from those another program wrote.
//
// The note: a head of three words (a mark, the number of lines, a digest of
// their digests), written last, so that a note cut off before reads as one
// that tells nothing; then the digest of each line.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

#include "platform/services/file_io.h"
#include "platform/services/files.h"

namespace kv::file_io {

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kNoteMark = 0x3145534142564bULL;  // "KVBASE1"
constexpr std::size_t kHead = 3 * sizeof(std::uint64_t);
// A basis of more lines than a store holds is not noted.
constexpr std::size_t kMostLines = kMaxReadLines + 1;

// The bytes of n words as they stand in memory (and in a note).
std::string_view WordBytes(const std::uint64_t* words, std::size_t n) {
  return {reinterpret_cast<const char*>(words), n * sizeof(std::uint64_t)};
}

// The digest of the digests of a note's lines, with their number.
std::uint64_t DigestOfDigests(const std::uint64_t* words, std::size_t count) {
  ContentDigest d;
  d.add(WordBytes(words, count));
  return d.value() ^ count;
}

// The lines of bytes given a block at a time, ended as SplitLines ends
// them (CR LF, CR or LF; a first line without the byte order mark): each
// line's digest to `take`.
class LineDigests {
 public:
  explicit LineDigests(std::function<void(std::uint64_t)> take) : take_(std::move(take)) {}
  void add(std::string_view block) {
    std::size_t from = 0;
    if (afterCr_ && !block.empty()) {
      afterCr_ = false;
      if (block.front() == '\n') from = 1;
    }
    for (std::size_t end; (end = FindLineEnd(block, from)) != std::string_view::npos;) {
      line_.append(block.substr(from, end - from));
      give();
      if (block[end] == '\r') {
        if (end + 1 == block.size()) afterCr_ = true;
        else if (block[end + 1] == '\n') ++end;
      }
      from = end + 1;
    }
    if (from < block.size()) line_.append(block.substr(from));
  }
  // The last line, where it has no line end.
  void finish() {
    if (!line_.empty() && !(first_ && line_ == kUtf8ByteOrderMark)) give();
  }

 private:
  void give() {
    std::string_view line = line_;
    if (first_ && line.starts_with(kUtf8ByteOrderMark)) line.remove_prefix(kUtf8ByteOrderMark.size());
    first_ = false;
    take_(LineDigest(line));
    line_.clear();
  }
  std::function<void(std::uint64_t)> take_;
  std::string line_;
  bool first_ = true, afterCr_ = false;
};

bool WriteWords(int fd, const std::uint64_t* words, std::size_t n) { return WriteAll(fd, WordBytes(words, n)); }

}  // namespace

std::uint64_t LineDigest(std::string_view line) {
  ContentDigest d;
  d.add(line);
  return d.value();
}

BasisNote::~BasisNote() {
  if (fd_ < 0) return;
  ::unlink(name_.c_str());
  ::close(fd_);
}

void BasisNote::make(const std::function<fs::path()>& name, const fs::path& file, const FileBasis& basis) {
  // Made whatever the file holds: a note that tells nothing stands for the
  // write all the same, so that its hidden files are not taken for those
  // of an earlier write.
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    name_ = name();
    fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd_ < 0 && errno != EEXIST) return;
  }
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_SH | LOCK_NB);
  const std::array<std::uint64_t, 3> none{};
  if (!WriteWords(fd_, none.data(), none.size())) return;
  Fd old(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat st {};
  if (old.get() < 0 || ::fstat(old.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<std::uint64_t>(st.st_size) < basis.bytes.size())
    return;
  // The digests go out a block at a time: a store of a million lines is
  // not held twice for them.
  bool fine = true;
  std::vector<std::uint64_t> digests;
  digests.reserve(8192);
  ContentDigest ofDigests;
  std::uint64_t count = 0;
  auto flush = [&] {
    ofDigests.add(WordBytes(digests.data(), digests.size()));
    fine = fine && WriteWords(fd_, digests.data(), digests.size());
    digests.clear();
  };
  LineDigests lines([&](std::uint64_t d) {
    digests.push_back(d);
    ++count;
    if (digests.size() == digests.capacity()) flush();
  });
  ContentDigest read;
  std::vector<char> block(65536);
  for (std::uint64_t left = basis.bytes.size(); fine && left > 0 && count <= kMostLines;) {
    const ssize_t n = ::read(old.get(), block.data(), std::min<std::uint64_t>(block.size(), left));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      fine = false;
      break;
    }
    const std::string_view bytes(block.data(), static_cast<std::size_t>(n));
    read.add(bytes);
    lines.add(bytes);
    left -= static_cast<std::uint64_t>(n);
  }
  lines.finish();
  flush();
  // The file at the path begins otherwise: the write is refused, and its
  // note tells nothing.
  if (!fine || count > kMostLines || !(read == basis.bytes)) return;
  const std::array<std::uint64_t, 3> head{kNoteMark, count, ofDigests.value() ^ count};
  if (::pwrite(fd_, head.data(), kHead, 0) != static_cast<ssize_t>(kHead)) return;
}

std::size_t LeftBasis::times(std::string_view line) const {
  const auto [from, to] = std::equal_range(lines.begin(), lines.end(), LineDigest(line));
  return static_cast<std::size_t>(to - from);
}

std::optional<LeftBasis> ReadBasisNote(const fs::path& name) {
  Fd fd(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat st {};
  if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<std::uint64_t>(st.st_size) < kHead ||
      static_cast<std::uint64_t>(st.st_size) > kHead + kMostLines * sizeof(std::uint64_t))
    return std::nullopt;
  std::vector<std::uint64_t> words(static_cast<std::size_t>(st.st_size) / sizeof(std::uint64_t));
  const std::size_t bytes = words.size() * sizeof(std::uint64_t);
  for (std::size_t at = 0; at < bytes;) {
    const ssize_t n = ::pread(fd.get(), reinterpret_cast<char*>(words.data()) + at, bytes - at, static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    at += static_cast<std::size_t>(n);
  }
  if (words[0] != kNoteMark || words[1] != words.size() - 3) return std::nullopt;
  const std::size_t count = static_cast<std::size_t>(words[1]);
  if (DigestOfDigests(words.data() + 3, count) != words[2]) return std::nullopt;
  LeftBasis note;
  note.lines.assign(words.begin() + 3, words.end());
  std::sort(note.lines.begin(), note.lines.end());
  return note;
}

}  // namespace kv::file_io
