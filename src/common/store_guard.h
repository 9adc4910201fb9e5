// The one road by which the stores of the calculators and the plot window
// (equations, constants, sub-equations, favourite lines) are read from and
// written to their files, so that no stored line is lost:
// - a store file that is there but could not be read is said with its path
//   as its window first loads it, and kept as it is: nothing is written into
//   it until its holder has read it (the next change tries to read it again
//   first, and says so where it still does not read);
// - a write that fails leaves the file as it was and says why (read-only
//   file or folder, missing folder, full disk), in every user action that
//   meets it (folder_hold.h), so that no line the user typed is left out
//   without a word; the calculation goes on after the message.
//
// - a store the program writes is always one it reads back: a write that
//   would take it beyond the bounds of a store's read (kMaxReadLines lines,
//   kMaxReadBytes, kMaxStoreLineLength characters a line) is refused and said;
// - a line a window's checking load refused stays in the file until the user
//   has closed the report that shows it with the file's path: every write of
//   the store carries it at the file's end (KeepReportedLines), as long as
//   the file has room for it beside the store's own lines.
//
// A store's holder is the list box or field that shows its lines: the
// smart calculator's hidden evaluator reads the same files into lists of its
// own, so a read by one holder says nothing of another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/vb.h"
#include "platform/services/files.h"

namespace kv {

class ListBox;
class Program;

// The longest line of a store: a calculator line. A store file with a longer
// line is not read (its window could not use the line, and laying out one of
// megabytes would hold the window for minutes).
inline constexpr std::size_t kMaxStoreLineLength = 32700;
// The room a store list's vector takes for lines of a file of `bytes` bytes
// (those read, or written): a line a byte, within the bound of lines, and
// one more. Room the lines do not fill is never touched, so it takes
// address space, not memory; a store of a million lines that gains a line
// (stored on top, or another program's) then stays in its vector instead of
// moving into a second one of 32 MB beside the first.
inline std::size_t StoreListRoom(std::size_t bytes) { return (bytes < kMaxReadLines ? bytes : kMaxReadLines) + 1; }
// No bound of its own on the lines a reader keeps: every line of the store.
inline constexpr std::size_t kMaxReadLinesKept = std::size_t(-1);
// The error of a store read that met a longer line: which line, how long,
// and how it begins.
constexpr int kErrLineTooLong = 32123;
class StoreLineTooLong : public VbError {
 public:
  StoreLineTooLong(std::size_t number, std::string_view line);
  std::size_t lineNumber, length;
  std::string piece;  // its first characters, as a message quotes them
};
// How a message names such a line: its number, its length and how it begins.
std::string LongLineDetail(Program& program, const StoreLineTooLong& line);

// Whether a store of so many lines and bytes (line ends counted) is one a
// read takes back.
bool WithinStoreBounds(std::size_t lines, std::size_t bytes);

// The reasons a store is not written, each said in its own words.
// NotAFile: a folder, pipe or device stands in the store's place; TooLarge:
// the file is larger than a read takes (kMaxReadBytes, kMaxReadLines);
// LineTooLong: a line longer than kMaxStoreLineLength. These are kinds of
// an unreadable store. Full and LineTooLongToStore: a write refused because
// the file would no longer read (beyond kMaxReadLines lines or kMaxReadBytes;
// a line beyond kMaxStoreLineLength).
enum class StoreFault {
  Unreadable,
  ReadOnlyFile,
  ReadOnlyFolder,
  MissingFolder,
  DiskFull,
  NotWritable,
  NotAFile,
  TooLarge,
  LineTooLong,
  Full,
  LineTooLongToStore,
  // The store's folder is not there (renamed away, deleted): its lines are
  // somewhere the program cannot see, so the store is not read rather than
  // empty. A kind of an unreadable store.
  FolderNotThere,
  // The Documents folder was made anew and another program holds it: what
  // it holds is that program's, not this store (said by the folder's hold,
  // common/folder_hold.h). A kind of an unreadable store.
  HeldElsewhere,
  // A write built on lines read from a file that has changed since (another
  // program wrote it, a copy was put back): refused, the file is read again.
  ChangedElsewhere,
  // The file was changed otherwise while a write was under way, and what
  // the other program wrote could not be put back: it may be missing.
  ChangeNotKept
};

// The lines of a store file within the bounds of a store's read: VbError
// kErrFileTooLarge, kErrTooManyLines or kErrLineTooLong beyond them, the
// file functions' errors else. Every line as it stands; `digest`, where
// given, takes the bytes read. A store another program has just written
// is read with `unended` LeftOut: a last line it has not ended yet is not
// one of its lines before it ends or the file rests (UnendedNow).
std::vector<std::string> ReadStoreFile(const std::string& path, ContentDigest* digest = nullptr,
                                       UnendedLine unended = UnendedLine::Given);
// The same read, the lines seen where they stand in the file's bytes: for a
// reader that keeps few of a million lines.
class StoreFileText {
 public:
  explicit StoreFileText(const std::string& path, UnendedLine unended = UnendedLine::Given);
  StoreFileText(const StoreFileText&) = delete;
  StoreFileText& operator=(const StoreFileText&) = delete;
  const std::vector<std::string_view>& lines() const { return lines_; }
  std::vector<std::string_view>& lines() { return lines_; }
  // What a write of lines made from these is built on: the bytes read (a
  // last line left out as unended, without it).
  FileBasis basis() const;

 private:
  std::string bytes_;
  std::vector<std::string_view> lines_;
};

// How a store's file is read now: a last line without its line end is left
// out (UnendedLine::LeftOut) while the file was changed within the granule
// of its times (StampTells), as another program may be writing that line in
// pieces; once the file rests, a file that ends so is read whole.
UnendedLine UnendedNow(Program& program, const std::string& path);

// Which lines ReadStore gives: the store's own (the reported lines a window
// keeps in the file left out), or every line of the file, for the checking
// load that finds the reported lines anew.
enum class ReportedLines { Without, With };

// The lines of the store file for its holder. A missing file in its folder
// is an empty store. A file that cannot be read (its folder not there; a
// folder, pipe or device in its place, which is never opened; no permission
// to read; beyond the bounds of ReadStoreFile) is said once with the reason
// and nullopt is given: the holder has not read its store, and may not write
// the file until it has.
std::optional<std::vector<std::string>> ReadStore(Program& program, const std::string& path, const void* holder,
                                                  ReportedLines reported = ReportedLines::Without);

// ReadStore for the list box that shows the store, as the holder: the
// lines it shows that the file holds in the same order are taken from it,
// not made anew (a store of a million lines read again is not held twice).
// Where the file reads, the list is left empty (its lines are in the
// lines given, or copied where a snapshot shares them); where it does not,
// the list keeps its lines. Only the first `most` lines are given (every
// line is read for the bounds). Given `same`, a file that holds exactly the
// lines the list shows while a snapshot shares them gives no lines: `same`
// then holds them, shared, and the list keeps them.
std::optional<std::vector<std::string>> ReadStoreOver(
    Program& program, const std::string& path, ListBox& list, ReportedLines reported = ReportedLines::Without,
    std::size_t most = kMaxReadLinesKept, std::shared_ptr<const std::vector<std::string>>* same = nullptr);

// The lines of the file that a window's checking load refused and shows in
// its report, as they stand in the file (the lines the check refused, then
// the repetitions of earlier lines). They are not the store's lines,
// but they stay in the file until the user has seen them: each write of the
// store (whose lines are the store's own, read without them) puts them at
// the file's end, and ReadStore leaves them out. A store's bounds count its own lines only:
// where the kept lines would take the file beyond them, they leave it with
// that write instead of the store refusing its new lines.
// Replaces what was kept for the file; none keeps nothing. Gives the ticket
// of the lines now kept (0 for none), by which the report that shows them
// releases them.
std::uint64_t KeepReportedLines(Program& program, const std::string& path, const std::vector<std::string>& refused,
                                const std::vector<std::string>& repeated = {});
// Adds to the list the lines kept as repetitions that its last writes made
// entries of the store (the entry each repeated is no longer written, so
// the next opening takes them): a list shows what its file holds as the
// store's own after every change. Called once the written lines are shown.
void ShowEmergedLines(Program& program, const std::string& path, ListBox& list);
// Whether lines a report shows are kept in the file (see KeepReportedLines).
bool KeepsReportedLines(Program& program, const std::string& path);
// The file's lines without those kept for it (the last of equal lines left
// out): the store's own lines, for a caller that read the file itself.
void LeaveOutReportedLines(Program& program, const std::string& path, std::vector<std::string>& lines);
void LeaveOutReportedLines(Program& program, const std::string& path, std::vector<std::string_view>& lines);
// The user closed the report that shows the lines kept with the ticket: they
// leave the file with its next write. A report that no longer shows them (a
// later load kept lines anew, they left for room) releases nothing. True
// when lines were released.
bool ReleaseReportedLines(Program& program, const std::string& path, std::uint64_t ticket);

// Shows the store in the list box that holds it. Where the file reads, the
// list takes its lines (made by `shape` from the lines read, where given);
// where it does not (said once, by ReadStore), the list keeps the lines it
// showed and false is given. Where the file holds the lines the list
// shows while a snapshot shares them and `keepsAll` says that `shape` would
// leave them as they stand, the list keeps them, shared, uncopied.
bool ShowStore(Program& program, const std::string& path, ListBox& list,
               const std::function<void(std::vector<std::string>&)>& shape = {},
               ReportedLines reported = ReportedLines::Without, std::size_t most = kMaxReadLinesKept,
               const std::function<bool(const std::vector<std::string>&)>& keepsAll = {});

// Whether the holder has not read its store (a read that failed, said), so
// that what it shows need not be what the file holds.
bool StoreUnread(Program& program, const std::string& path, const void* holder);

// The line the user chose in a store's list, as the click found it: a
// change (delete, move) acts on that line, found by its text among the
// lines the store holds once StoreReady has read its file again, never on
// its row alone.
struct ChosenLine {
  int row = -1;  // -1: no line chosen
  std::string text;
};
ChosenLine ChosenIn(const ListBox& list);
// The line a change (delete, move) acts on: the one chosen, else the one
// whose going a read for a run kept (ListBox::loseChosen), taken once, so
// that the change says that it went.
ChosenLine ChosenToChange(ListBox& list);
// The row of the chosen line in the list now: its own row where the list
// still holds it there, else the nearest row that holds its text; -1 where
// none does.
int ChosenRowIn(const ListBox& list, const ChosenLine& chosen);
// ChosenRowIn, where no row holds the line (the file changed outside the
// program) saying so with the store's path: nothing is to be changed.
int ChosenRowNow(Program& program, const std::string& path, const ListBox& list, const ChosenLine& chosen);

// Whether the holder read or wrote its store and the file is another one
// now (changed outside the program, a copy put back, its folder back):
// what the holder shows need not be what the file holds. Where the file's
// stamp cannot tell (a change of the same size within the granule of its
// times: StampTells), its bytes are compared with those the holder saw, by
// their digest; once they are the same past that granule, the stamp alone
// tells again. A write that carried lines another program added while it
// was under way leaves the holder without them: changed, too.
bool StoreChangedOutside(Program& program, const std::string& path, const void* holder);
// The digest of the bytes of the file as the holder last read or wrote it,
// where the file holds them still (StoreChangedOutside: its stamp, else its
// bytes, tell); nullopt where it may not, or the holder's record holds no
// digest of them.
std::optional<ContentDigest> StoreBytesAsSeen(Program& program, const std::string& path, const void* holder);

// How the stores' guard sees their files: the stamps as the file system
// gives them, the clock their times are judged by, and the steps of each
// store write (ReplaceStep), at which another program may write. As they are
// by default; a test makes a file system of whole-second times of them, or
// another program that writes while a write is under way, or one that
// cannot exchange two names.
struct StoreFileView {
  std::function<FileStamp(const FileStamp&)> stamp = [](const FileStamp& s) { return s; };
  std::function<std::int64_t()> clockNs = ClockNs;
  std::function<void(const std::string& path, ReplaceStep step)> atStep;
  bool exchange = true;
};
StoreFileView& StoreFileViewOf(Program& program);

// What a change of a store is for: a line or text the user stores, whose
// refusal is said; or a tidying of what the store holds already (grouping,
// aligning the comments), which the user did not ask to write anything new:
// a store that still does not read is passed over without a word then.
enum class StoreUse { Change, Tidy };

// Whether the holder may change its store now. After a failed read, or
// where the Documents folder was made anew since the holder read it, the
// file is read again: where it holds lines, `reload` fills the holder from
// it (through ReadStore) and the change is to be built on what it shows
// then; a missing file in its folder leaves the holder's lines as they are,
// for the change to write; a file that does not read (also one whose folder
// is not there) takes nothing, which a change says. A folder another
// program holds is said in both uses.
bool StoreReady(Program& program, const std::string& path, const void* holder, const std::function<void()>& reload,
                StoreUse use = StoreUse::Change);

// A Documents folder made anew was taken: the holder's lines, which the
// list shows, are written into it where it holds no such store yet (a
// store it holds is read again before the holder's next change). True
// where the folder holds the store now; false where the write failed,
// quietly: the caller says which stores were not written. The holder counts
// as having read its store from then on, so that its next change is built
// on what it shows.
bool TakeShownStore(Program& program, const std::string& path, const void* holder,
                    const std::vector<std::string>& lines);

// Replaces the store file with the lines (and the reported lines kept for
// it, where they fit). Refused while the holder has not read the file (no
// holder: the caller read the file itself), and where the lines would no
// longer read (StoreFault::Full, LineTooLong). A failure is said with its
// reason, in each user action, unless `quiet` (a load tidying the lines it
// read, which stay in the file), and gives false; the file is as it was.
bool WriteStore(Program& program, const std::string& path, const void* holder, const std::vector<std::string>& lines,
                bool quiet = false);
// The same for lines seen where they stand (in a file's bytes).
bool WriteStoreViews(Program& program, const std::string& path, const void* holder,
                     const std::vector<std::string_view>& lines, bool quiet = false);
// The same for lines made from the file as the caller read it, no holder's:
// a file changed since is not written over.
bool WriteStoreViews(Program& program, const std::string& path, const StoreFileText& read,
                     const std::vector<std::string_view>& lines);
//
// Every write of a store is built on what its holder last read or wrote
// (or what the caller read; with neither, the file as it is just before),
// and no line another program wrote is lost by it (ReplaceGuard in
// platform/services/files.h): lines another program added at the file's end
// since then, or adds while it is written, go to the new file's end (the
// holder reads the file again before its next change), and a file changed
// otherwise is put back as that program left it, the write refused and said
// as for a store changed since it was read (the holder reads it again);
// where that could not be put back whole, that is said with the path and
// with the files beside it that keep what could not stay.

// A change of a store: replaces its file with the lines and shows them in
// its list box, the holder. The first `fresh` lines are new; each of the
// others is one of the list's lines or a part of it (such as its text
// between blanks), in the list's order. The list's lines are moved to their
// new places instead of being copied, so that a store of a million lines
// with one line stored on top is not held twice (copied where a snapshot
// shares them). False where the write failed (said as WriteStore says it):
// the list stays as it was.
bool WriteAndShowOver(Program& program, const std::string& path, ListBox& list,
                      const std::vector<std::string_view>& lines, std::size_t fresh);

// A write of so many lines and bytes (line ends counted) beyond the bounds
// of a store's read is refused as WriteStore refuses it, said alike: true
// then. For lines a caller need not make to know it.
bool RefusedAsFull(Program& program, const std::string& path, std::size_t lines, std::size_t bytes);

// Why the write of the file failed with the error (a VbError number of the
// file functions), told apart by what the file and its folder allow.
StoreFault WriteFault(const std::string& path, int errorNumber);

// Why a store that is there could not be read, by the error number of the
// read (kErrNotAFile, kErrFileTooLarge, kErrTooManyLines, kErrLineTooLong,
// any other).
StoreFault ReadFault(int errorNumber);
// The reason of the fault in its own words, the line before the path.
std::string StoreFaultReason(Program& program, StoreFault fault);

// The message of the fault: the heading, the reason, the path framed, the
// detail where there is one (the line too long, as it begins), what became
// of the store, and the tag.
std::string StoreFaultMessage(Program& program, const std::string& path, StoreFault fault, bool atLoad,
                              const std::string& detail = "");

// The refusal of a chosen file (a Load menu) whose line is longer than a
// store line: the reason, the path, the line and the tag.
std::string LineTooLongMessage(Program& program, const std::string& path, const StoreLineTooLong& line,
                               std::string_view tag);

}  // namespace kv
