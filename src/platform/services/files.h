// File access with the modes the program relies on: binary records of 16-bit
// integers, text lines, append-creation, whole-file replacement, folder tests
// and wildcard deletion.
//
// Paths are program text (Windows-1252) and may use "\" or "/" between
// folders; they are converted to the native form only at the system call.
// The folder part of a path is used exactly as given. The file-name part of
// an existing file is found without regard to letter case when the exact
// name is missing, as the program's file names were written for a file
// system that ignores case; a new file is created with the name as given.
//
// Failures raise VbError with the original numbers: 53 file not found,
// 76 path not found, 75 access error, 61 disk full; and with two of the
// program's own: kErrNotAFile where a folder, pipe, device or socket stands
// in a file's place (it is never opened for reading or writing, so a pipe
// cannot hold the program, and never replaced), kErrFileTooLarge for a file
// larger than its reader takes (refused by its size before it is read), and
// kErrTooManyLines for a file of more lines than its reader takes (counted
// while it is read, so that a file of short lines stops at the bound).
//
// A file or folder whose permissions allow no writing is never written, also
// for the superuser, who could: a user who makes a file read-only means it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/vb.h"

namespace kv {

constexpr int kErrBadRecordNumber = 63;
constexpr int kErrNotAFile = 32120;
constexpr int kErrFileTooLarge = 32121;
constexpr int kErrTooManyLines = 32122;

// The bound of a whole-file read whose caller names none (stores, settings,
// hand-overs): a store line holds at most 32,700 characters, so this is
// two thousand of the longest lines or a million ordinary ones, above the
// largest hand-over the interpolation writes (under 40 MB), and a store of
// it is read and shown within seconds (at 128 MB the longest lines took
// over 5 s).
constexpr std::size_t kMaxReadBytes = std::size_t{64} << 20;
// The bound of the lines of a read whose caller names none: a store list of
// a million lines is shown and searched at once, while a file of the
// shortest lines within kMaxReadBytes (some 40 million) would take
// gigabytes as strings and list lines.
constexpr std::size_t kMaxReadLines = 1'000'000;
// No bound of lines: a file that is no text (pictures) or is read by size.
constexpr std::size_t kAnyLines = static_cast<std::size_t>(-1);

// The native path of a program path ("\" becomes "/", text becomes UTF-8).
std::filesystem::path NativePath(std::string_view path);
// The native path of an existing file or folder named by path, its last
// component matched without regard to letter case when the exact name is
// missing (exact match first, then the first match in name order); the
// native path as given when nothing matches.
std::filesystem::path ResolvePath(std::string_view path);

// A descriptor of the regular file at the native path, opened with flags
// (O_RDONLY, O_WRONLY | O_CREAT | O_TRUNC ...) for a reader or writer of its
// own (pictures): kErrNotAFile for anything else, checked before and after
// the open, which never waits. The caller closes it.
int OpenRegularFile(const std::filesystem::path& native, int flags);

// ---- tests ----
bool FileExists(std::string_view path);    // a regular file (or a link to one)
bool FolderExists(std::string_view path);  // a folder; exact letter case
long FileLength(std::string_view path);    // bytes; 53 when missing
// An existing file that may not be written: its permissions allow writing to
// nobody, or not to this process.
bool FileReadOnly(std::string_view path);
// An existing folder in which no file may be made, the same way.
bool FolderReadOnly(std::string_view path);
// What stands at a path now, as far as a stat tells: the file's identity,
// size and times, and the identities of the folder it stands in and of the
// folder above that. A file written anew, one another program changed or
// put back from a copy, and one whose folder was made anew or put back,
// each give another stamp (a new file's change time is the moment it was
// made, which no copy carries over).
struct FileStamp {
  int kind = 0;  // 0 nothing there, 1 a regular file, 2 anything else
  std::uint64_t device = 0, inode = 0;
  std::int64_t size = 0, modifiedNs = 0, changedNs = 0;
  std::uint64_t folderDevice = 0, folderInode = 0, parentDevice = 0, parentInode = 0;
  bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(std::string_view path);
// The system clock, in nanoseconds since 1970: the clock a file system's
// times are set from.
std::int64_t ClockNs();
// Whether every change of the file's bytes after the moment `takenNs` (read
// from ClockNs before the stamp was taken) gives it another stamp: its times
// then lay further back than the granule in which the file system sets them.
// A file system keeps times to the nanosecond, but sets them from a clock
// that moves a few milliseconds at a time; another keeps whole seconds
// (ext2 with small inodes) or two (FAT). Within that granule a change of the
// same size leaves the stamp as it was: only the bytes can tell then.
bool StampTells(const FileStamp& stamp, std::int64_t takenNs);

// A digest of bytes given a piece at a time: bytes of the same count and
// digest are taken for the same (64 bits mixed from every byte, a word at a
// time: no change a program makes gives the same digest, short of one
// chance in 2^64).
class ContentDigest {
 public:
  ContentDigest();
  void add(std::string_view bytes);
  std::uint64_t size() const { return size_; }
  std::uint64_t value() const;
  bool operator==(const ContentDigest& other) const { return size_ == other.size_ && value() == other.value(); }

 private:
  void stripe(const unsigned char* words);
  std::uint64_t lanes_[4];
  unsigned char pending_[32] = {};
  std::size_t held_ = 0;
  std::uint64_t size_ = 0;
};
// The digest of the file's bytes, read a block at a time; the errors of
// ReadFileBytes (none for its size: the caller bounds what it reads).
ContentDigest DigestOfFile(std::string_view path);

// What a file held when new content for it was made from it: its stamp then
// (kind 0: there was none, which holds no bytes), whether that stamp tells
// every later change (StampTells), and its bytes' digest.
struct FileBasis {
  FileStamp stamp;
  bool stampTells = false;
  ContentDigest bytes;
};
// A folder this process may not enter (no permission to pass through it or
// through a folder above it): nothing in it can be read or written.
bool FolderBarred(std::string_view path);

// ---- folders ----
// Creates the folder and any missing parents; an existing folder is fine.
// 58 when a file stands in the way, 75 when it cannot be created.
void CreateFolder(std::string_view path);
// Deletes the folder with everything in it; 76 when it does not exist.
void DeleteFolder(std::string_view path);

// ---- single files ----
void DeleteFile(std::string_view path);  // 53 when missing, 75 when refused

// True when name matches pattern: "*" any run of characters, "?" exactly one,
// letters compared without regard to Windows-1252 letter case.
bool WildcardMatch(std::string_view pattern, std::string_view name);
// Names (not paths) of the regular files in the folder of pattern whose names
// match its last component, in name order; none when the folder is missing.
std::vector<std::string> MatchingFiles(std::string_view pattern);
// Deletes every regular file that MatchingFiles finds; sub-folders are never
// touched and a file that cannot be deleted is skipped. Returns the number
// of files deleted.
int DeleteMatchingFiles(std::string_view pattern);

// ---- text ----
// The UTF-8 byte order mark that editors may put before a file's first line.
// The program's text is Windows-1252, where it would read as three letters
// glued to the first line: every line reader below takes it as nothing.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
// The lines of a text: each ends at CR LF, LF or CR; a last line without an
// end counts; "" has no lines. A byte order mark at the text's start is no
// part of its first line (a text of the mark alone has no lines).
std::vector<std::string> SplitLines(std::string_view text);
// As SplitLines, as views into text (for files of a million lines).
std::vector<std::string_view> SplitLineViews(std::string_view text);
// The place of the first CR or LF in text at or after from; npos when none.
// Searched a stretch at a time with the C library's search for one byte: a
// store of 64 MB is not looked at byte by byte.
std::size_t FindLineEnd(std::string_view text, std::size_t from);
// The whole file; 53/76 missing, 75 refused, kErrFileTooLarge beyond maxBytes,
// kErrTooManyLines beyond maxLines lines (as SplitLines counts them).
std::string ReadFileBytes(std::string_view path, std::size_t maxBytes = kMaxReadBytes,
                          std::size_t maxLines = kAnyLines);
std::vector<std::string> ReadLines(std::string_view path, std::size_t maxBytes = kMaxReadBytes,
                                   std::size_t maxLines = kMaxReadLines);
// The lines of the file as SplitLines ends them (its byte order mark left
// out alike), each given to `line` in
// turn as it is read, within the bounds and with the errors of ReadFileBytes
// (an error may come after some lines were given). The file is read a block
// at a time: a reader that keeps the lines in a form of its own does not
// hold the whole file besides them. A line is seen only during its call.
// `sized`, when given, is told the file's size in bytes before the first
// line, so that a reader can make room for its lines once.
// `digest`, when given, takes every byte read. `unended`, where given, takes
// a last line without its line end in place of `line` (another program may
// be writing it still: it is no line yet), and the digest takes the bytes
// before it only.
void ReadFileLines(std::string_view path, const std::function<void(std::string_view)>& line,
                   std::size_t maxBytes = kMaxReadBytes, std::size_t maxLines = kMaxReadLines,
                   const std::function<void(std::size_t)>& sized = nullptr, ContentDigest* digest = nullptr,
                   const std::function<void(std::string_view)>& unended = nullptr);
// Whether a store's read gives a last line without its line end as a line
// (a file at rest), or leaves it out (a file just written).
enum class UnendedLine { Given, LeftOut };
// Whether a replacement waits for its new file to be on the disk before it
// takes the path. Waited: what it holds outlives a crash of the machine
// right after. Unwaited: the system writes it when it will; a crash before
// that may leave the path without the file or with an empty one. Only for
// a file whose content the program makes again as it finds none (a record
// of defaults where none stood).
enum class Landing { Waited, Unwaited };
// Replaces the whole file with bytes: written to a temporary file in the same
// folder (".NAME.tmpPID-N"), flushed to disk (Landing::Waited), then renamed
// over the target, so the target holds either its old or its new content.
// 76 when the folder is missing; 75 when the file or the folder is read-only
// (FileReadOnly, FolderReadOnly), unless the file holds the bytes already;
// kErrNotAFile when a folder, pipe or device stands in its place, which
// stays.
void ReplaceFile(std::string_view path, std::string_view bytes, Landing landing = Landing::Waited);
// A file's bytes made a piece at a time: each piece is given to `take` in
// order; false where take stopped it (then no more is given). It may be
// asked more than once and gives the same bytes each time.
using FilePieces = std::function<bool(const std::function<bool(std::string_view)>& take)>;
// As ReplaceFile, with the bytes `pieces` gives, written as they come: a
// file of many megabytes is never whole in memory. What the file holds is
// compared with them first, as ReplaceFile does. Where `pieces` throws, the
// file stays as it was, no temporary file is left and the exception goes
// on.
void ReplaceFileInPieces(std::string_view path, const FilePieces& pieces, Landing landing = Landing::Waited);
// Removes the temporary files of ReplaceFile in the folder that a process
// left which is no longer running (a save cut off before its rename).
// Returns the number removed. A guarded replacement's hidden files are left
// to TakeInLeftFiles.
int RemoveStaleTempFiles(std::string_view folder);
// The hidden files of guarded replacements in the folder that a process
// left which is no longer running (it was killed in the middle of a write):
// each the new content not yet in place, or what stood at the path taken
// aside, which may hold lines another program wrote. The lines of such a
// file that the file at its path lacks (each line counted as often as it
// stands there) are added at that file's end, where `mayAdd` lets them (it
// is given every line the file would hold then), and the hidden file goes.
// Where they cannot be added (a file at the path that does not read within
// kMaxReadBytes, a folder in its place, a full disk), the hidden file is
// kept beside it under a name in sight ("NAME.keptN.EXT"). Gives those kept.
struct LeftLines {
  std::string file;  // the file they were left beside, program text
  std::string kept;  // where they are
};
std::vector<LeftLines> TakeInLeftFiles(std::string_view folder,
                                       const std::function<bool(const std::vector<std::string_view>& all)>& mayAdd);
// Replaces the file with the lines, each followed by CR LF (as ReplaceFile,
// without joining them into one block first).
void WriteLines(std::string_view path, const std::vector<std::string>& lines);
void WriteLineViews(std::string_view path, const std::vector<std::string_view>& lines);

// A replacement of a file that another program may write at any moment:
// the new content is built on what the file held (the basis), and no line
// the other program wrote since is lost, at any moment of the write nor
// after the program was killed in its middle. The new file takes the old
// one's place by an exchange of the two names, so that what stood at the
// path just before is in hand afterwards under the new file's hidden name
// (".NAME.keepPID-N"); it is compared by its bytes with the basis: where it
// is the basis, the replacement is done and it goes. Where it is the basis
// with lines added at its end, those lines go to the new file's end and it
// is written once more (the file another program appends to while it is
// written keeps its lines, in the order it wrote them, a last line it has
// not ended left unended); after three such writes, lines added again are
// appended to the last new file where it stands (Replaced::outOfOrder where
// that program added to it there first). A file taken aside goes only once
// the file at the path holds its added lines and it reads from its start
// as it was looked at: one that a program holding it open across the
// exchange changed in place meanwhile is put back as below where the first
// exchange took it, and kept in sight (ChangeNotKept) else. Where it is
// anything else, it is put back in its place, and kErrChangedMeanwhile is
// raised: the new content was not written. What the put-back takes from the
// path is compared with the new file: where another program changed that
// file or put another in its place meanwhile, it is kept beside the file
// under a name in sight ("NAME.keptN.EXT") and ChangeNotKept names it.
// Where the file system cannot exchange two names, the old file is given a
// second name by a link before the rename, or where it cannot do that
// either (FAT), held open through the rename only (a file that another
// program renamed into the path in the instant between the link or the
// opening and the rename is not seen then; a file held open only is lost
// where the program is killed before it is looked at).
//
// The steps of such a replacement at which another program's writing
// matters; a test's other program acts at them (ReplaceGuard::atStep).
enum class ReplaceStep {
  BeforeSwap,   // the new file is on disk, about to take the path
  BeforeCheck,  // it stands at the path; what stood there is not looked at yet
  PuttingBack,  // what stood there was changed otherwise: about to be put back
  Carrying,     // lines added meanwhile are taken in: a new file with them is to be written
  Waiting,      // a file taken from the path is held open for writing elsewhere: a look again is due
  Looking,      // about to look whether a program holds a file taken from the path open for writing
};
struct ReplaceGuard {
  FileBasis basis;
  // Whether the lines another program added may go to the new file's end
  // (a store's bounds); none: they may. Refused, they are put back with the
  // file as it stood, as a file changed otherwise.
  std::function<bool(const std::vector<std::string_view>& added)> mayCarry;
  // Called at each step as the replacement reaches it (a test's other
  // program writes then, or the test's process ends there).
  std::function<void(ReplaceStep)> atStep;
  // false: the names are not exchanged, as on a file system that cannot;
  // with `link` false too, the old file is not linked either (FAT).
  bool exchange = true;
  bool link = true;
};
// What a guarded replacement wrote.
struct Replaced {
  FileStamp stamp;     // the new file as written: its stamp, its folders as StampOf gives them
  ContentDigest bytes;  // what it holds, the carried lines with it
  ContentDigest own;    // what the content given makes alone, without them
  // The lines another program added meanwhile, now at the new file's end
  // after the content given, as it wrote them: a last line it has not ended
  // yet is left unended, for the rest it writes.
  std::vector<std::string> carried;
  // Some of them may not stand in the order that program wrote them: it
  // added to the new file where it stood before lines it had written earlier
  // elsewhere were added there (each program's line is kept all the same),
  // or bytes of two of its files met in a line it had not ended.
  bool outOfOrder = false;
};
// The file was changed otherwise while the new content was written: it is
// as that program left it, and the new content was not written.
constexpr int kErrChangedMeanwhile = 32125;
// The same, but what that program wrote could not all be put back at the
// path (a disk full, or a change of the new file while it stood there):
// the file may lack it. Raised as ChangeNotKept.
constexpr int kErrChangeNotKept = 32126;
class ChangeNotKept : public VbError {
 public:
  explicit ChangeNotKept(std::vector<std::string> keptFiles);
  // The files beside it (program text) that hold what could not stay at
  // the path; none where nothing could be kept.
  std::vector<std::string> kept;
};
Replaced WriteLinesOver(std::string_view path, const std::vector<std::string>& lines, const ReplaceGuard& guard);
Replaced WriteLineViewsOver(std::string_view path, const std::vector<std::string_view>& lines,
                            const ReplaceGuard& guard);
// Creates the file empty when missing and leaves an existing one unchanged;
// 75 for a read-only file, or a missing one in a read-only folder.
void OpenForAppend(std::string_view path);
// Appends the lines, each followed by CR LF; creates a missing file. 75 as
// OpenForAppend.
void AppendLines(std::string_view path, const std::vector<std::string>& lines);

// A text file opened for output: lines collect in memory and replace the
// file's content at Close(). Without Close() (for example when an error
// leaves the writing part way) the file stays as it was.
class TextFileWriter {
 public:
  explicit TextFileWriter(std::string path) : path_(std::move(path)) {}
  void Print(std::string_view text) { content_.append(text); }  // no line end
  void PrintLine(std::string_view line = {}) {
    content_.append(line);
    content_.append("\r\n");
  }
  void Close();  // raises the errors of ReplaceFile; once only
  const std::string& content() const { return content_; }

 private:
  std::string path_;
  std::string content_;
  bool closed_ = false;
};

// ---- binary records of 16-bit integers ----
// A file opened for binary access with record length 2: opening creates a
// missing file empty, writing goes over the old bytes in place without
// shortening the file, and reading past the end gives 0. Values are signed
// 16-bit little-endian.
class BinaryRecordFile {
 public:
  BinaryRecordFile() = default;
  explicit BinaryRecordFile(std::string_view path) { open(path); }
  ~BinaryRecordFile();
  BinaryRecordFile(const BinaryRecordFile&) = delete;
  BinaryRecordFile& operator=(const BinaryRecordFile&) = delete;

  void open(std::string_view path);  // 76 missing folder, 75 refused
  void close();
  bool isOpen() const { return fd_ >= 0; }

  Integer readInteger(long recordNo);  // 1-based; 0 past the end
  void writeInteger(long recordNo, Integer value);
  long length() const;                 // bytes

 private:
  void requireOpen() const;
  int fd_ = -1;
};

}  // namespace kv
