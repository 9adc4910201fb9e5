#include "common/store_guard.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <map>
#include <set>
#include <span>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "common/file_content.h"
#include "common/folder_hold.h"
#include "common/held_notes.h"
#include "common/line_checks.h"
#include "common/line_text.h"
#include "common/program.h"
#include "common/repeated_keys.h"
#include "common/store_edit_window.h"
#include "common/store_file_read.h"
#include "platform/model/list_box.h"
#include "platform/services/files.h"

namespace kv {

static_assert(kMaxStoreLineLength == static_cast<std::size_t>(kMaxCalculatorLineLength),
              "a store holds the lines a calculator takes");
// The full-store message gives the bounds in words.
static_assert(kMaxReadLines == 1'000'000 && kMaxReadBytes == std::size_t{64} << 20,
              "the full-store message names 1,000,000 lines and 64 MB");

namespace {

struct Unread {
  StoreFault fault;
  std::string detail;  // the line too long, where that is why
};

// The kept lines of a file, in one block: a million of them are one
// allocation instead of a million.
class KeptLines {
 public:
  KeptLines() = default;
  KeptLines(std::uint64_t ticket, const std::vector<std::string>& first, const std::vector<std::string>& second)
      : ticket_(ticket), repeatedFrom_(first.size()) {
    std::size_t bytes = 0;
    for (const std::vector<std::string>* part : {&first, &second})
      for (const std::string& line : *part) bytes += line.size();
    text_.reserve(bytes);
    ends_.reserve(first.size() + second.size());
    for (const std::vector<std::string>* part : {&first, &second})
      for (const std::string& line : *part) {
        text_ += line;
        ends_.push_back(text_.size());
      }
  }
  std::uint64_t ticket() const { return ticket_; }
  std::size_t size() const { return ends_.size(); }
  // Whether the line was kept as a repetition of an entry (not as refused).
  bool repetition(std::size_t i) const { return i >= repeatedFrom_; }
  // The same lines but those marked, under the same ticket.
  KeptLines Without(const std::vector<bool>& drop) const {
    std::vector<std::string> first, second;
    for (std::size_t i = 0; i < size(); ++i)
      if (!drop[i]) (repetition(i) ? second : first).emplace_back((*this)[i]);
    return KeptLines(ticket_, first, second);
  }
  // As the file holds them: each with its line end.
  std::size_t bytes() const { return text_.size() + 2 * ends_.size(); }
  std::string_view operator[](std::size_t i) const {
    const std::size_t from = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(text_).substr(from, ends_[i] - from);
  }

 private:
  std::uint64_t ticket_ = 0;
  std::size_t repeatedFrom_ = 0;
  std::string text_;
  std::vector<std::size_t> ends_;
};

// What a holder's file was as the holder last read or wrote it; stale where
// that write carried lines another program added meanwhile, which the
// holder does not show: `shown` is then what its lines make in the file.
struct Seen {
  FileBasis basis;
  bool stale = false;
  ContentDigest shown{};
};

// The program's record of its stores: the holders that could not read their
// store file, the messages of failed reads already said (store, message),
// and the lines of each file that a report shows and the file keeps until
// the report closes.
struct StoreGuardState {
  std::map<std::pair<std::string, const void*>, Unread> unread;
  // When each holder last read its store: the count of Documents folders
  // made anew that the program had taken then.
  std::map<std::pair<std::string, const void*>, std::uint64_t> readAt;
  // What each holder's file was as the holder last read or wrote it: where
  // the file is another now (another program wrote it, a copy was put back,
  // its folder came back or was made anew), the holder's lines are not the
  // file's, and its next change reads the file again first.
  std::map<std::pair<std::string, const void*>, Seen> seen;
  std::set<std::pair<std::string, int>> told;
  std::map<std::string, KeptLines> reported;
  // Kept repetitions that a write made entries (ShowEmergedLines), per holder,
  // and whether that write also carried lines another program added.
  struct Emerged {
    std::vector<std::string> lines;
    bool carriedToo = false;
  };
  std::map<std::pair<std::string, const void*>, Emerged> emerged;
  std::uint64_t lastTicket = 0;
  StoreFileView view;
};

// A stamp as the guard's view gives it, and the clock's time just before
// it was taken.
struct Observed {
  FileStamp stamp;
  std::int64_t at = 0;
};

Observed Observe(const StoreGuardState& state, const std::string& path) {
  const std::int64_t at = state.view.clockNs();
  return {state.view.stamp(StampOf(path)), at};
}

FileBasis BasisOf(const Observed& observed, const ContentDigest& bytes) {
  return {observed.stamp, StampTells(observed.stamp, observed.at), bytes};
}

// A file changed within the granule of its times may end in a line another
// program is still writing: that line waits for its end, or for the file to
// rest. The bytes read then are fewer than the file's, so that the holder
// reads the file again at its next look (StoreChangedOutside).
UnendedLine Unended(const Observed& observed) {
  return StampTells(observed.stamp, observed.at) ? UnendedLine::Given : UnendedLine::LeftOut;
}

// One spelling of a store's path, whichever separators the caller used.
std::string Key(const std::string& path) { return NativePath(path).lexically_normal().string(); }

int ReasonElement(StoreFault fault) {
  switch (fault) {
    case StoreFault::Unreadable: return 1;
    case StoreFault::ReadOnlyFile: return 2;
    case StoreFault::ReadOnlyFolder: return 3;
    case StoreFault::MissingFolder: return 4;
    case StoreFault::DiskFull: return 5;
    case StoreFault::NotWritable: return 6;
    case StoreFault::NotAFile: return 13;
    case StoreFault::TooLarge: return 14;
    case StoreFault::Full: return 17;
    case StoreFault::LineTooLong: return 18;
    case StoreFault::LineTooLongToStore: return 19;
    case StoreFault::FolderNotThere: return 100;
    case StoreFault::HeldElsewhere: return 1;
    case StoreFault::ChangedElsewhere: return 106;
    case StoreFault::ChangeNotKept: return 109;
  }
  return 6;
}

// The folder the store file stands in.
std::string FolderOf(const std::string& path) {
  const std::size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? std::string(".") : path.substr(0, cut);
}

// A store its holder could not read, as a window loads it: said once for
// each store and reason while it stays unread, as its windows may load it
// again and again; once it reads again, the next fault is said anew. In a
// folder the start found barred the start has said it.
void TellUnread(Program& program, const std::string& path, StoreFault fault, const std::string& detail = "") {
  if (InBarredFolder(program, path) || fault == StoreFault::HeldElsewhere) return;
  StoreGuardState& state = program.part<StoreGuardState>();
  if (fault == StoreFault::FolderNotThere) {
    // A folder the start could not make has been said with its path. One
    // that went away is said once for all the stores in it: the windows
    // that read them (also those loaded hidden to serve another) meet one
    // fault.
    if (StartSaidNotMade(program, path)) return;
    const std::string folder = FolderOf(path);
    if (!state.told.emplace(Key(folder), static_cast<int>(fault)).second) return;
    SayNote(program, program.txt(Tbl::gTxtMsg, 1) + program.txt(Tbl::gTxtGuardMsg, 103) +
                         std::string(kLfCrBreak) + FramedFilePath(folder) + std::string(kLfCrBreak) +
                         program.txt(Tbl::gTxtGuardMsg, 104) + std::string(kLfCrBreak) + "(ErrStore001)");
    return;
  }
  // A folder that may not be entered (no permission) keeps every store in
  // it from being read: said once for all of them.
  if (fault == StoreFault::Unreadable && FolderExists(FolderOf(path)) && FolderBarred(FolderOf(path))) {
    const std::string folder = FolderOf(path);
    if (!state.told.emplace(Key(folder), static_cast<int>(fault)).second) return;
    SayNote(program, program.txt(Tbl::gTxtMsg, 1) + program.txt(Tbl::gTxtGuardMsg, 107) +
                         std::string(kLfCrBreak) + FramedFilePath(folder) + std::string(kLfCrBreak) +
                         program.txt(Tbl::gTxtGuardMsg, 104) + std::string(kLfCrBreak) + "(ErrStore001)");
    return;
  }
  if (!state.told.emplace(Key(path), static_cast<int>(fault)).second) return;
  // The store is not what a window's user is doing: a cell evaluation that
  // loads the smart calculator hidden lets it wait.
  SayNote(program, StoreFaultMessage(program, path, fault, true, detail));
}

// The store read: a fault met later, of the store or of its folder, is a new
// one and is said again.
void EndUnreadEpisode(StoreGuardState& state, const std::string& path) {
  for (const std::string& key : {Key(path), Key(FolderOf(path))}) {
    auto it = state.told.lower_bound(std::make_pair(key, std::numeric_limits<int>::min()));
    while (it != state.told.end() && it->first == key) it = state.told.erase(it);
  }
}

// A change the user asked for that the store did not take: said in each
// user action that meets it, so that no line is left out without a word.
void TellRefused(Program& program, const std::string& path, StoreFault fault, const std::string& detail = "") {
  // A folder that may not be entered says so in its own words.
  if (InBarredFolder(program, path) && !MayWriteForUser(program, path)) return;
  const std::string message = StoreFaultMessage(program, path, fault, false, detail);
  // A fault of the folder refuses every store in it alike: one click that
  // writes two stores (a grouping rewrites both) says it once.
  const bool ofTheFolder = fault == StoreFault::ReadOnlyFolder || fault == StoreFault::DiskFull ||
                           fault == StoreFault::MissingFolder;
  const std::string cause = std::to_string(static_cast<int>(fault)) + " " + Key(FolderOf(path));
  SayToUser(program, message, ofTheFolder ? cause : message);
}

// The holder read its store before the program took a Documents folder made
// anew: what it shows may not be what the file holds now.
bool ReadBeforeTheFolderWasMadeAnew(Program& program, const StoreGuardState& state,
                                    const std::pair<std::string, const void*>& mark) {
  const auto read = state.readAt.find(mark);
  return read != state.readAt.end() && read->second != DocumentsFolderTakings(program);
}

// A file that is not there, or whose folder is not.
bool Missing(int errorNumber) { return errorNumber == kErrFileNotFound || errorNumber == kErrPathNotFound; }


// A missing file whose folder is there holds no lines: nothing to lose. A
// folder that is not there (renamed away, deleted) may hold them still.
bool MissingInItsFolder(const std::string& path, int errorNumber) {
  return Missing(errorNumber) && FolderExists(FolderOf(path));
}

bool IsReadFault(StoreFault fault) {
  return fault == StoreFault::Unreadable || fault == StoreFault::NotAFile || fault == StoreFault::TooLarge ||
         fault == StoreFault::LineTooLong || fault == StoreFault::FolderNotThere || fault == StoreFault::HeldElsewhere;
}

// The bytes of the lines in a file (CR LF each).
template <class Lines>
std::size_t FileBytes(const Lines& lines) {
  std::size_t bytes = 0;
  for (const auto& line : lines) bytes += line.size() + 2;
  return bytes;
}

// Why the lines would make a file that no longer reads as a store; nullopt
// where they are within its bounds.
template <class Line>
std::optional<Unread> BeyondBounds(Program& program, const std::vector<Line>& lines) {
  if (lines.size() > kMaxReadLines) return Unread{StoreFault::Full, ""};
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].size() > kMaxStoreLineLength)
      return Unread{StoreFault::LineTooLongToStore, LongLineDetail(program, StoreLineTooLong(i + 1, lines[i]))};
  if (!WithinStoreBounds(lines.size(), FileBytes(lines))) return Unread{StoreFault::Full, ""};
  return std::nullopt;
}

// The file's lines: the lines, then the carried ones, seen where they stand
// (the file is written from them a piece at a time, not joined first).
template <class Line>
std::vector<std::string_view> FileLines(const std::vector<Line>& lines, const KeptLines* kept) {
  std::vector<std::string_view> out;
  out.reserve(lines.size() + (kept ? kept->size() : 0));
  for (const Line& line : lines) out.emplace_back(line);
  if (kept)
    for (std::size_t i = 0; i < kept->size(); ++i) out.push_back((*kept)[i]);
  return out;
}

// The file's lines without the kept ones, which stand at its end where the
// writes put them: the last of equal lines is the one left out.
template <class Line>
void LeaveOutKept(const KeptLines& kept, std::vector<Line>& lines) {
  std::unordered_map<std::string_view, std::size_t> left;
  for (std::size_t i = 0; i < kept.size(); ++i) ++left[kept[i]];
  std::vector<bool> out(lines.size(), false);
  for (std::size_t i = lines.size(); i-- > 0;) {
    const auto it = left.find(lines[i]);
    if (it == left.end() || it->second == 0) continue;
    --it->second;
    out[i] = true;
  }
  std::size_t own = 0;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (!out[i]) {
      if (own != i) lines[own] = std::move(lines[i]);
      ++own;
    }
  lines.resize(own);
}

}  // namespace

StoreFault ReadFault(int errorNumber) {
  if (errorNumber == kErrNotAFile) return StoreFault::NotAFile;
  if (errorNumber == kErrFileTooLarge || errorNumber == kErrTooManyLines) return StoreFault::TooLarge;
  if (errorNumber == kErrLineTooLong) return StoreFault::LineTooLong;
  return StoreFault::Unreadable;
}

std::string StoreFaultReason(Program& program, StoreFault fault) {
  return program.txt(Tbl::gTxtGuardMsg, ReasonElement(fault));
}

std::string StoreFaultMessage(Program& program, const std::string& path, StoreFault fault, bool atLoad,
                              const std::string& detail) {
  const char* const tags[] = {"(ErrStore002)", "(ErrStore003)", "(ErrStore004)",
                              "(ErrStore005)", "(ErrStore006)", "(ErrStore007)"};
  const bool loaded = atLoad && IsReadFault(fault);
  // A store that could not be read takes the tags of the unreadable one; a
  // write that would leave the store unreadable, a tag of its own.
  const char* tag = loaded               ? "(ErrStore001)"
                    : IsReadFault(fault) ? tags[0]
                    : fault == StoreFault::Full || fault == StoreFault::LineTooLongToStore
                        ? "(ErrStore008)"
                    : fault == StoreFault::ChangedElsewhere ? "(ErrStore012)"
                    : fault == StoreFault::ChangeNotKept    ? "(ErrStore013)"
                                                            : tags[static_cast<int>(fault)];
  std::string m = program.txt(Tbl::gTxtMsg, 1) + program.txt(Tbl::gTxtGuardMsg, ReasonElement(fault)) +
                  std::string(kLfCrBreak) + FramedFilePath(path) + std::string(kLfCrBreak);
  if (!detail.empty()) m += detail + std::string(kLfCrBreak);
  // A change another program made during a write that could not be put
  // back: what became of the file is not "nothing".
  const int became = loaded ? 7 : fault == StoreFault::ChangeNotKept ? 120 : 8;
  return m + program.txt(Tbl::gTxtGuardMsg, became) + std::string(kLfCrBreak) + tag;
}

std::string LineTooLongMessage(Program& program, const std::string& path, const StoreLineTooLong& line,
                               std::string_view tag) {
  std::string m = program.txt(Tbl::gTxtMsg, 1) + std::string(kLfCrBreak) + program.txt(Tbl::gTxtGuardMsg, 24) +
                  std::string(kLfCrBreak) + FramedFilePath(path) + std::string(kLfCrBreak) +
                  LongLineDetail(program, line);
  if (!tag.empty()) m += std::string(kLfCrBreak) + std::string(tag);
  return m;
}

bool RefusedAsFull(Program& program, const std::string& path, std::size_t lines, std::size_t bytes) {
  if (WithinStoreBounds(lines, bytes)) return false;
  TellRefused(program, path, StoreFault::Full);
  return true;
}

StoreFault WriteFault(const std::string& path, int errorNumber) {
  if (errorNumber == kErrDiskFull) return StoreFault::DiskFull;
  if (Missing(errorNumber)) return StoreFault::MissingFolder;
  if (FileReadOnly(path)) return StoreFault::ReadOnlyFile;
  const std::size_t cut = path.find_last_of("/\\");
  if (cut != std::string::npos && FolderReadOnly(path.substr(0, cut))) return StoreFault::ReadOnlyFolder;
  return StoreFault::NotWritable;
}

namespace {

// `read` gives the lines, its digest taking the bytes they were made of.
using StoreRead = std::function<std::vector<std::string>(ContentDigest&, UnendedLine)>;

std::optional<std::vector<std::string>> ReadStoreWith(Program& program, const std::string& path, const void* holder,
                                                      ReportedLines reported, const StoreRead& read) {
  StoreGuardState& state = program.part<StoreGuardState>();
  const auto mark = std::make_pair(Key(path), holder);
  // A folder made anew is taken before its stores are read (the lines the
  // lists show go into it first); one another program holds is not read.
  if (holder && !MayWrite(program, path)) {
    state.unread[mark] = Unread{StoreFault::HeldElsewhere, ""};
    return std::nullopt;
  }
  // Taken before the read: a change while it reads makes the next change
  // read the file again. The digest is of the bytes the lines were made of.
  const Observed before = Observe(state, path);
  ContentDigest bytes;
  std::vector<std::string> lines;
  try {
    lines = read(bytes, Unended(before));
  } catch (const StoreLineTooLong& e) {
    const Unread& unread = state.unread[mark] = Unread{StoreFault::LineTooLong, LongLineDetail(program, e)};
    TellUnread(program, path, unread.fault, unread.detail);
    return std::nullopt;
  } catch (const VbError& e) {
    if (!MissingInItsFolder(path, e.number())) {
      const StoreFault fault = Missing(e.number()) ? StoreFault::FolderNotThere : ReadFault(e.number());
      state.unread[mark] = Unread{fault, ""};
      TellUnread(program, path, fault);
      return std::nullopt;
    }
  } catch (const std::exception&) {
    state.unread[mark] = Unread{StoreFault::Unreadable, ""};
    TellUnread(program, path, StoreFault::Unreadable);
    return std::nullopt;
  }
  state.unread.erase(mark);
  EndUnreadEpisode(state, path);
  if (holder) {
    state.readAt[mark] = DocumentsFolderTakings(program);
    state.seen[mark] = Seen{BasisOf(before, bytes)};
  }
  if (reported == ReportedLines::Without) LeaveOutReportedLines(program, path, lines);
  return lines;
}

}  // namespace

std::optional<std::vector<std::string>> ReadStore(Program& program, const std::string& path, const void* holder,
                                                  ReportedLines reported) {
  return ReadStoreWith(program, path, holder, reported,
                       [&](ContentDigest& bytes, UnendedLine unended) { return ReadStoreFile(path, &bytes, unended); });
}

namespace {

// ReadStoreOver; `letGo` is told the lines the list is about to hold where a
// snapshot shares its lines and the lines given are the file's as read (no
// reported lines left out of them).
std::optional<std::vector<std::string>> ReadStoreOverLettingGo(
    Program& program, const std::string& path, ListBox& list, ReportedLines reported, std::size_t most,
    std::shared_ptr<const std::vector<std::string>>* same, const LetGo* letGo) {
  if (same) same->reset();
  // The lines a report keeps stand at the file's end: with them, every line
  // is made, and those beyond `most` are left out once they are known.
  const bool keeps = KeepsReportedLines(program, path);
  std::optional<std::vector<std::string>> lines =
      ReadStoreWith(program, path, &list, reported, [&](ContentDigest& bytes, UnendedLine unended) {
        return ReadStoreFileOver(path, list, keeps ? kMaxReadLines : most, keeps ? nullptr : same,
                                 keeps ? nullptr : letGo, bytes, unended);
      });
  if (lines && lines->size() > most) lines->resize(most);
  return lines;
}

}  // namespace

std::optional<std::vector<std::string>> ReadStoreOver(Program& program, const std::string& path, ListBox& list,
                                                      ReportedLines reported, std::size_t most,
                                                      std::shared_ptr<const std::vector<std::string>>* same) {
  return ReadStoreOverLettingGo(program, path, list, reported, most, same, nullptr);
}

bool KeepsReportedLines(Program& program, const std::string& path) {
  return program.part<StoreGuardState>().reported.count(Key(path)) != 0;
}

void LeaveOutReportedLines(Program& program, const std::string& path, std::vector<std::string>& lines) {
  StoreGuardState& state = program.part<StoreGuardState>();
  if (const auto kept = state.reported.find(Key(path)); kept != state.reported.end()) LeaveOutKept(kept->second, lines);
}

void LeaveOutReportedLines(Program& program, const std::string& path, std::vector<std::string_view>& lines) {
  StoreGuardState& state = program.part<StoreGuardState>();
  if (const auto kept = state.reported.find(Key(path)); kept != state.reported.end()) LeaveOutKept(kept->second, lines);
}

std::uint64_t KeepReportedLines(Program& program, const std::string& path, const std::vector<std::string>& refused,
                                const std::vector<std::string>& repeated) {
  StoreGuardState& state = program.part<StoreGuardState>();
  if (refused.empty() && repeated.empty()) {
    state.reported.erase(Key(path));
    return 0;
  }
  const std::uint64_t ticket = ++state.lastTicket;
  state.reported[Key(path)] = KeptLines(ticket, refused, repeated);
  return ticket;
}

void ShowEmergedLines(Program& program, const std::string& path, ListBox& list) {
  StoreGuardState& state = program.part<StoreGuardState>();
  const auto mark = std::make_pair(Key(path), static_cast<const void*>(&list));
  const auto it = state.emerged.find(mark);
  if (it == state.emerged.end()) return;
  list.AddItems(std::move(it->second.lines));
  // The list shows what the file holds now, unless lines another program
  // added came with them.
  if (!it->second.carriedToo)
    if (const auto seen = state.seen.find(mark); seen != state.seen.end()) seen->second.stale = false;
  state.emerged.erase(it);
}

bool ReleaseReportedLines(Program& program, const std::string& path, std::uint64_t ticket) {
  StoreGuardState& state = program.part<StoreGuardState>();
  const auto kept = state.reported.find(Key(path));
  if (ticket == 0 || kept == state.reported.end() || kept->second.ticket() != ticket) return false;
  state.reported.erase(kept);
  return true;
}

bool StoreReady(Program& program, const std::string& path, const void* holder, const std::function<void()>& reload,
                StoreUse use) {
  // A folder another program holds takes no change (said); one made anew
  // is taken, and a store read from the old one is read again first.
  if (!MayWriteForUser(program, path)) return false;
  StoreGuardState& state = program.part<StoreGuardState>();
  const auto mark = std::make_pair(Key(path), holder);
  if (ReadBeforeTheFolderWasMadeAnew(program, state, mark)) state.unread[mark] = Unread{StoreFault::Unreadable, ""};
  if (state.unread.count(mark) == 0 && !StoreChangedOutside(program, path, holder)) return true;
  const Observed now = Observe(state, path);
  ContentDigest bytes;
  Unread fault{StoreFault::Unreadable, ""};
  bool readable = true, missing = false;
  try {
    // An empty file holds no lines either (a window's load makes one in a
    // folder made anew). The lines are read for this, not kept: the reload
    // reads them where they are needed.
    missing = !StoreFileHoldsLines(path, &bytes, Unended(now));
  } catch (const StoreLineTooLong& e) {
    readable = false;
    fault = Unread{StoreFault::LineTooLong, LongLineDetail(program, e)};
  } catch (const VbError& e) {
    readable = missing = MissingInItsFolder(path, e.number());
    // A folder that is still not there takes no line: the change says so
    // as the write it could not make.
    fault = Unread{Missing(e.number()) ? StoreFault::MissingFolder : ReadFault(e.number()), ""};
  } catch (const std::exception&) {
    readable = false;
  }
  if (readable) {
    state.unread.erase(mark);
    EndUnreadEpisode(state, path);
    state.readAt[mark] = DocumentsFolderTakings(program);
    state.seen[mark] = Seen{BasisOf(now, bytes)};
    // A file that is not there, or empty, holds no lines to take the place
    // of those the holder shows: they stay, and the change is built on them
    // (a folder made anew gets them with it).
    if (reload && !missing) reload();
  } else {
    state.unread[mark] = fault;
  }
  const auto still = state.unread.find(mark);
  if (still == state.unread.end()) return true;
  if (use == StoreUse::Change) TellRefused(program, path, still->second.fault, still->second.detail);
  return false;
}

ChosenLine ChosenIn(const ListBox& list) {
  const int row = list.ListIndex();
  if (row < 0 || row >= list.ListCount()) return {};
  return {row, list.List(row)};
}

ChosenLine ChosenToChange(ListBox& list) {
  ChosenLine chosen = ChosenIn(list);
  if (chosen.row < 0 && list.lostRow() >= 0) chosen = {list.lostRow(), list.lostText()};
  list.forgetLost();
  return chosen;
}

int ChosenRowIn(const ListBox& list, const ChosenLine& chosen) {
  if (chosen.row < 0) return -1;
  const std::vector<std::string>& lines = list.items();
  const auto n = static_cast<int>(lines.size());
  // The line as the list showed it, else as its text stands without blanks
  // (a grouping lines the comments up anew): at its own row, else the
  // nearest row above or below.
  const std::string bare = StripBlanks(chosen.text);
  for (const bool exact : {true, false}) {
    auto holds = [&](int at) {
      if (at < 0 || at >= n) return false;
      const std::string& line = lines[static_cast<std::size_t>(at)];
      return exact ? line == chosen.text : StripBlanks(line) == bare;
    };
    if (holds(chosen.row)) return chosen.row;
    for (int d = 1; chosen.row - d >= 0 || chosen.row + d < n; ++d)
      for (const int at : {chosen.row - d, chosen.row + d})
        if (holds(at)) return at;
  }
  return -1;
}

int ChosenRowNow(Program& program, const std::string& path, const ListBox& list, const ChosenLine& chosen) {
  if (chosen.row < 0) return -1;
  if (const int row = ChosenRowIn(list, chosen); row >= 0) return row;
  SayToUser(program, program.txt(Tbl::gTxtMsg, 1) + program.txt(Tbl::gTxtGuardMsg, 105) + std::string(kLfCrBreak) +
                         FramedFilePath(path) + std::string(kLfCrBreak) + program.txt(Tbl::gTxtGuardMsg, 108) +
                         std::string(kLfCrBreak) + "(ErrStore011)");
  return -1;
}

bool StoreChangedOutside(Program& program, const std::string& path, const void* holder) {
  StoreGuardState& state = program.part<StoreGuardState>();
  const auto seen = state.seen.find(std::make_pair(Key(path), holder));
  if (seen == state.seen.end()) return false;
  FileBasis& basis = seen->second.basis;
  if (seen->second.stale) return true;
  const Observed now = Observe(state, path);
  if (now.stamp != basis.stamp) return true;
  if (basis.stampTells) return false;
  // Taken before the bytes are read: a change after it gives another stamp
  // where the stamp tells from now on.
  try {
    if (!(DigestOfFile(path) == basis.bytes)) return true;
  } catch (const std::exception&) {
    return true;
  }
  basis.stampTells = StampTells(now.stamp, now.at);
  return false;
}

std::optional<ContentDigest> StoreBytesAsSeen(Program& program, const std::string& path, const void* holder) {
  StoreGuardState& state = program.part<StoreGuardState>();
  const auto seen = state.seen.find(std::make_pair(Key(path), holder));
  if (seen == state.seen.end() || seen->second.stale || seen->second.basis.stamp.kind != 1) return std::nullopt;
  // A basis built on nothing, or on fewer bytes than the file held (a line
  // another program had not ended), holds no digest of the file's bytes.
  const ContentDigest bytes = seen->second.basis.bytes;
  if (seen->second.basis.stamp.size < 0 || bytes.size() != static_cast<std::uint64_t>(seen->second.basis.stamp.size))
    return std::nullopt;
  if (StoreChangedOutside(program, path, holder)) return std::nullopt;
  return bytes;
}

StoreFileView& StoreFileViewOf(Program& program) { return program.part<StoreGuardState>().view; }

UnendedLine UnendedNow(Program& program, const std::string& path) {
  return Unended(Observe(program.part<StoreGuardState>(), path));
}

bool StoreUnread(Program& program, const std::string& path, const void* holder) {
  return program.part<StoreGuardState>().unread.count(std::make_pair(Key(path), holder)) != 0;
}

bool ShowStore(Program& program, const std::string& path, ListBox& list,
               const std::function<void(std::vector<std::string>&)>& shape, ReportedLines reported,
               std::size_t most, const std::function<bool(const std::vector<std::string>&)>& keepsAll) {
  // The lines shown stay until the file has read: a store that could not
  // be read is not an empty one. The lines it shows again are taken over,
  // also where an open edit window's copies share them: those let them go
  // and keep only the lines the file no longer holds.
  std::shared_ptr<const std::vector<std::string>> same;
  std::optional<ListHoldersLetGo> holders;
  const LetGo letGo = [&](std::span<const std::string_view> next) { holders.emplace(program, list, next); };
  std::optional<std::vector<std::string>> lines =
      ReadStoreOverLettingGo(program, path, list, reported, most, &same, &letGo);
  if (!lines) return false;
  // The old lines go before the new ones are made up: a store of a million
  // lines is not held three times.
  list.Clear();
  if (same && (!shape || (keepsAll && keepsAll(*same)))) {
    list.AddItems(std::move(same));
    return true;
  }
  if (same) lines->assign(same->begin(), same->end());
  if (shape) {
    // Lines the shape leaves as they are need no shaping; the holders stand
    // on them as read. Others are shaped once the holders have copies of
    // the lines they held.
    bool asRead = false;
    if (holders && holders->any() && keepsAll) {
      try {
        asRead = keepsAll(*lines);
      } catch (...) {
        holders->KeepCopies(*lines);
        throw;
      }
    }
    if (!asRead) {
      if (holders) holders->KeepCopies(*lines);
      shape(*lines);
    }
  }
  list.AddItems(std::move(*lines));
  if (holders) holders->StandOnList();
  return true;
}

bool TakeShownStore(Program& program, const std::string& path, const void* holder,
                    const std::vector<std::string>& lines) {
  StoreGuardState& state = program.part<StoreGuardState>();
  const auto mark = std::make_pair(Key(path), holder);
  // A store the new folder holds is its own: read again before a change.
  // An empty file (one a window's load made) holds none.
  if (lines.empty()) return true;
  const Observed there = Observe(state, path);
  // A folder, pipe or device in the store's place takes no lines: the
  // caller names the store as not written.
  if (there.stamp.kind == 2) return false;
  if (there.stamp.kind == 1 && there.stamp.size > 0) return true;
  state.readAt[mark] = DocumentsFolderTakings(program);
  state.unread.erase(mark);
  // Built on nothing: what another program puts there meanwhile is kept.
  state.seen[mark] = Seen{BasisOf(there, ContentDigest())};
  return WriteStore(program, path, holder, lines, true);
}

namespace {

// The kept repetitions whose entry the written lines no longer hold: the
// store's next opening takes them as entries (of several of one key, the
// first), so they are kept no longer, and the holder shows them beside the
// lines written (ShowEmergedLines). The file holds them either way.
template <class Line>
std::vector<std::string> TakeEmergedRepetitions(KeptLines& kept, const std::vector<Line>& lines) {
  std::vector<std::string> out;
  bool repetitions = false;
  for (std::size_t i = 0; i < kept.size() && !repetitions; ++i) repetitions = kept.repetition(i);
  if (!repetitions) return out;
  FirstOccurrences written(lines.size(), [&](std::size_t i, std::string& buffer) {
    return RepetitionKey(std::string_view(lines[i]), buffer);
  });
  std::string key;
  for (std::size_t i = 0; i < lines.size(); ++i) written.Add(i, RepetitionKey(std::string_view(lines[i]), key));
  std::set<std::string> taken;
  std::vector<bool> drop(kept.size(), false);
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (!kept.repetition(i)) continue;
    RepetitionKey(kept[i], key);
    if (written.Contains(key) || !taken.insert(key).second) continue;
    drop[i] = true;
    out.emplace_back(kept[i]);
  }
  if (!out.empty()) kept = kept.Without(drop);
  return out;
}

template <class Line>
bool WriteStoreLines(Program& program, const std::string& path, const void* holder, const std::vector<Line>& lines,
                     bool quiet, const FileBasis* readAs = nullptr) {
  // Refused for a folder another program holds, said unless the write is quiet.
  if (!(quiet ? MayWrite(program, path) : MayWriteForUser(program, path))) return false;
  StoreGuardState& state = program.part<StoreGuardState>();
  const auto mark = std::make_pair(Key(path), holder);
  // Lines read from a folder since made anew would take the place of what
  // the new one holds: the holder reads its store again before its next
  // change.
  if (holder && ReadBeforeTheFolderWasMadeAnew(program, state, mark)) {
    state.unread[mark] = Unread{StoreFault::Unreadable, ""};
    return false;
  }
  if (const auto unread = state.unread.find(mark); holder && unread != state.unread.end()) {
    if (!quiet) TellRefused(program, path, unread->second.fault, unread->second.detail);
    return false;
  }
  // The store's own lines are bounded; the kept lines go with them where
  // the file has room for both, and leave it where it has not.
  if (const std::optional<Unread> beyond = BeyondBounds(program, lines)) {
    if (!quiet) TellRefused(program, path, beyond->fault, beyond->detail);
    return false;
  }
  const auto kept = state.reported.find(Key(path));
  const KeptLines* carried = kept != state.reported.end() ? &kept->second : nullptr;
  const std::size_t bytes = FileBytes(lines);
  if (carried && !WithinStoreBounds(lines.size() + carried->size(), bytes + carried->bytes())) carried = nullptr;
  try {
    ReplaceGuard guard;
    guard.exchange = state.view.exchange;
    if (state.view.atStep) guard.atStep = [&](ReplaceStep step) { state.view.atStep(path, step); };
    // What the lines were made from: what the holder last read or wrote (the
    // lines it shows, where a write carried others it does not), or what
    // the caller read; else the file as it stands now. Lines another program
    // added at its end since are carried; a file changed otherwise is not
    // written over (the guard compares the bytes).
    const auto seen = holder ? state.seen.find(mark) : state.seen.end();
    if (seen != state.seen.end()) {
      guard.basis = seen->second.stale ? FileBasis{{}, false, seen->second.shown} : seen->second.basis;
    } else if (readAs) {
      guard.basis = *readAs;
    } else {
      const Observed now = Observe(state, path);
      guard.basis = BasisOf(now, now.stamp.kind == 1 ? DigestOfFile(path) : ContentDigest());
    }
    // Lines another program adds meanwhile go to the file's end where the
    // store still reads with them.
    const std::size_t ownLines = lines.size() + (carried ? carried->size() : 0);
    const std::size_t ownBytes = bytes + (carried ? carried->bytes() : 0);
    guard.mayCarry = [&](const std::vector<std::string_view>& added) {
      return WithinStoreBounds(ownLines + added.size(), ownBytes + FileBytes(added)) &&
             FirstOverlongLine(added, kMaxStoreLineLength) == added.size();
    };
    const std::int64_t at = state.view.clockNs();
    RequireWrite(program, path);
    // Without kept lines the file is written from the lines where they stand.
    Replaced written;
    if (carried) written = WriteLineViewsOver(path, FileLines(lines, carried), guard);
    else if constexpr (std::is_same_v<Line, std::string>) written = WriteLinesOver(path, lines, guard);
    else written = WriteLineViewsOver(path, lines, guard);
    if (written.outOfOrder)
      SayNote(program, program.txt(Tbl::gTxtMsg, 1) + program.txt(Tbl::gTxtGuardMsg, 128) +
                           std::string(kLfCrBreak) + FramedFilePath(path) + std::string(kLfCrBreak) +
                           program.txt(Tbl::gTxtGuardMsg, 129) + std::string(kLfCrBreak) + "(ErrStore015)");
    if (kept != state.reported.end() && !carried) state.reported.erase(kept);
    std::vector<std::string> emerged;
    if (carried) emerged = TakeEmergedRepetitions(kept->second, lines);
    if (holder) {
      const FileStamp stamp = state.view.stamp(written.stamp);
      state.seen[mark] =
          Seen{FileBasis{stamp, StampTells(stamp, at), written.bytes}, !written.carried.empty() || !emerged.empty(),
               written.own};
      if (!emerged.empty()) {
        StoreGuardState::Emerged& shown = state.emerged[mark];
        shown.lines.insert(shown.lines.end(), std::make_move_iterator(emerged.begin()),
                           std::make_move_iterator(emerged.end()));
        shown.carriedToo = shown.carriedToo || !written.carried.empty();
      }
    }
    return true;
  } catch (const VbError& e) {
    if (e.number() == kErrChangedMeanwhile || e.number() == kErrChangeNotKept) {
      // The file is as the other program left it (or may lack what it wrote,
      // kept in the files beside it named): the holder reads it again before
      // its next change.
      const StoreFault fault =
          e.number() == kErrChangedMeanwhile ? StoreFault::ChangedElsewhere : StoreFault::ChangeNotKept;
      if (holder) state.unread[mark] = Unread{StoreFault::ChangedElsewhere, ""};
      std::string kept;
      if (const auto* notKept = dynamic_cast<const ChangeNotKept*>(&e); notKept && !notKept->kept.empty()) {
        kept = program.txt(Tbl::gTxtGuardMsg, 121);
        for (const std::string& file : notKept->kept) kept += std::string(kLfCrBreak) + FramedFilePath(file);
      }
      if (fault == StoreFault::ChangeNotKept)
        // What the file may lack is said wherever the write came from, one
        // the user did not ask for too (a grouping as an edit window opens).
        SayNote(program, StoreFaultMessage(program, path, fault, false, kept));
      else if (!quiet)
        TellRefused(program, path, fault, kept);
    } else if (!quiet) {
      TellRefused(program, path, WriteFault(path, e.number()));
    }
  } catch (const std::exception&) {
    if (!quiet) TellRefused(program, path, StoreFault::NotWritable);
  }
  return false;
}

}  // namespace

bool WriteStore(Program& program, const std::string& path, const void* holder, const std::vector<std::string>& lines,
                bool quiet) {
  return WriteStoreLines(program, path, holder, lines, quiet);
}

bool WriteStoreViews(Program& program, const std::string& path, const void* holder,
                     const std::vector<std::string_view>& lines, bool quiet) {
  return WriteStoreLines(program, path, holder, lines, quiet);
}

bool WriteStoreViews(Program& program, const std::string& path, const StoreFileText& read,
                     const std::vector<std::string_view>& lines) {
  const FileBasis basis = read.basis();
  return WriteStoreLines(program, path, nullptr, lines, false, &basis);
}

namespace {

// The list's new lines, the first `fresh` made, the others moved from the
// list's own strings that hold them where no snapshot shares these. They
// are put in place in the list's own vector: a store of a million lines
// takes no second vector of them (32 MB) beside the first.
void ShowOver(ListBox& list, const std::vector<std::string_view>& lines, std::size_t fresh) {
  const std::size_t room = StoreListRoom(FileBytes(lines));
  if (list.ItemsShared()) {
    std::vector<std::string> made;
    made.reserve(room);
    made.assign(lines.begin(), lines.end());
    list.Clear();
    list.AddItems(std::move(made));
    return;
  }
  const std::vector<std::string>& shown = list.items();
  auto holds = [](const std::string& line, std::string_view part) {
    const std::less_equal<const char*> notAfter;
    return notAfter(line.data(), part.data()) && notAfter(part.data() + part.size(), line.data() + line.size());
  };
  // Per line after the fresh ones: the place of the list's line that holds
  // it (in the list's order), or kMade. The lines made (the fresh ones too)
  // are copied before any of the list's strings moves.
  constexpr std::uint32_t kMade = ~std::uint32_t{0};
  static_assert(kMaxReadLines < kMade);
  std::vector<std::uint32_t> from(lines.size() - fresh, kMade);
  std::vector<std::string> made(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(fresh));
  std::size_t next = 0;
  for (std::size_t i = fresh; i < lines.size(); ++i) {
    std::size_t at = next;
    while (at < shown.size() && !holds(shown[at], lines[i])) ++at;
    if (at == shown.size()) {
      made.emplace_back(lines[i]);
    } else {
      from[i - fresh] = static_cast<std::uint32_t>(at);
      next = at + 1;
    }
  }
  // The lines taken over keep their order: packed at the vector's front,
  // each cut to its part, then moved out to their places from the back,
  // between the lines made.
  std::vector<std::string> own = list.TakeItems();
  std::size_t kept = 0;
  for (std::size_t i = fresh; i < lines.size(); ++i) {
    const std::uint32_t at = from[i - fresh];
    if (at == kMade) continue;
    // The part's place is taken while the view still stands on its line.
    const std::size_t offset = static_cast<std::size_t>(lines[i].data() - own[at].data()), length = lines[i].size();
    if (kept != at) own[kept] = std::move(own[at]);
    std::string& line = own[kept++];
    line.erase(offset + length);
    line.erase(0, offset);
  }
  if (own.capacity() < lines.size()) own.reserve(room);
  own.resize(lines.size());
  std::size_t madeLeft = made.size();
  for (std::size_t i = lines.size(); i-- > 0;) {
    if (i < fresh || from[i - fresh] == kMade) own[i] = std::move(made[--madeLeft]);
    else if (--kept != i) own[i] = std::move(own[kept]);
  }
  list.Clear();
  list.AddItems(std::move(own));
}

}  // namespace

bool WriteAndShowOver(Program& program, const std::string& path, ListBox& list,
                      const std::vector<std::string_view>& lines, std::size_t fresh) {
  if (!WriteStoreViews(program, path, &list, lines)) return false;
  // An open edit window's copies of the lines let them go meanwhile.
  ChangeListLettingHoldersGo(program, list, lines, [&] { ShowOver(list, lines, fresh); });
  ShowEmergedLines(program, path, list);
  return true;
}

}  // namespace kv
