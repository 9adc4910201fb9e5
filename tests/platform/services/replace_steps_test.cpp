// Another program that writes a file at each step of a guarded replacement
// of it (before the swap, between the swap and the look at what it took,
// while a file changed otherwise is put back, while lines added meanwhile
// are carried, while the write waits for a program that holds the file
// open for writing), with each kind of change (a line appended, one
// appended in two pieces, a line changed with the file's size and times put
// back, one changed in place through a descriptor held across the exchange,
// a file renamed into the path, two renamed in): every line of both writers
// is in the file or in a file the replacement names, and a line written in
// two pieces is one line. And the same with the replacing process killed at
// each of those steps, followed by the start's look at what it left: every
// line of both in the file, or in a file the start names, and no line the
// other program changed in place back beside its new text.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/services/file_io.h"
#include "platform/services/files.h"
#include "support/child_process.h"
#include "support/other_writer.h"
#include "support/temp_dir.h"
#include "support/test_files.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using test::Change;
using test::FileBytes;
using test::OtherProgram;
using test::TempDir;
using test::WriteFileBytes;

// Where the names are exchanged, where the old file is linked first, and
// where it is only held open (a file system that can do neither).
enum class Road { Exchange, Link, Held };

const char* Name(Road r) { return r == Road::Exchange ? "exchanged" : r == Road::Link ? "linked" : "held open"; }

std::vector<std::string> Both(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The lines the file and the program's write start from; the line the write adds.
const std::string kBasis = "A=1\r\nB=2\r\n";
const std::vector<std::string> kWritten = {"N=9", "A=1", "B=2"};

// A write built on the file as it holds kBasis, read long enough ago that
// its stamp tells every later change.
ReplaceGuard GuardFor(Road road, const std::string& path) {
  ReplaceGuard guard;
  guard.basis = {StampOf(path), true, {}};
  guard.basis.bytes.add(kBasis);
  guard.exchange = road == Road::Exchange;
  guard.link = road != Road::Held;
  return guard;
}

// The lines of the file and of the files kept beside it.
std::multiset<std::string> LinesIn(const std::string& path, const std::vector<std::string>& kept) {
  std::multiset<std::string> lines;
  for (const std::string& file : Both({path}, kept))
    for (const std::string& line : SplitLines(FileBytes(file))) lines.insert(line);
  return lines;
}

// What is wrong: a line of either writer in neither the file nor a file
// kept, a file kept that is not there, a hidden file left.
std::string Lost(const TempDir& dir, const std::string& path, const std::vector<std::string>& kept,
                 const std::vector<std::string>& lines) {
  std::string out;
  const std::multiset<std::string> there = LinesIn(path, kept);
  for (const std::string& line : lines)
    if (!there.count(line)) out += " lost " + line + ";";
  std::set<std::string> names{fs::path(path).filename()};
  for (const std::string& file : kept) {
    if (!fs::exists(file)) out += " " + file + " is named but not there;";
    names.insert(fs::path(file).filename());
  }
  for (const auto& e : fs::directory_iterator(dir.path()))
    if (!names.count(e.path().filename())) out += " " + e.path().filename().string() + " is left;";
  if (!out.empty()) {
    out += " the file: " + FileBytes(path);
    for (const std::string& file : kept) out += " kept " + file + ": " + FileBytes(file);
  }
  return out;
}

constexpr ReplaceStep kSteps[] = {ReplaceStep::BeforeSwap, ReplaceStep::BeforeCheck, ReplaceStep::PuttingBack,
                                  ReplaceStep::Carrying,   ReplaceStep::Waiting,     ReplaceStep::Looking};
constexpr Change kChanges[] = {Change::Append,          Change::AppendInTwoPieces, Change::SameSizeTimesKept,
                               Change::ChangeInPlaceHeld, Change::RenameIn,          Change::TwoRenamesIn};

// How a write ends where the other program changes the file at the step:
// done (its lines carried), refused with the other program's file in place,
// or refused with what could not stay at the path kept beside it.
int ExpectedError(ReplaceStep step, Change change) {
  const bool appends = change == Change::Append || change == Change::AppendInTwoPieces;
  // Through its descriptor the other program changes the file the write
  // took from the path (or, at the put-back, the one it renamed in).
  const bool held = change == Change::ChangeInPlaceHeld;
  switch (step) {
    case ReplaceStep::BeforeSwap: return appends ? 0 : kErrChangedMeanwhile;
    // Else the new file changed at the path: what it replaced is the basis.
    case ReplaceStep::BeforeCheck: return held ? kErrChangedMeanwhile : 0;
    case ReplaceStep::PuttingBack: return held ? kErrChangedMeanwhile : kErrChangeNotKept;
    // The file taken aside a round before, its line carried, changed after its look.
    case ReplaceStep::Carrying: return appends ? 0 : kErrChangeNotKept;
    case ReplaceStep::Waiting:
    case ReplaceStep::Looking: return held ? kErrChangedMeanwhile : 0;
  }
  return -1;
}

// A line written in two pieces that the write ended or split: the line is
// lost, unless the write said that two changes could not both be kept, and
// the pieces are in the file and a file kept.
std::string Split(const std::string& path, const std::vector<std::string>& kept, const OtherProgram& other,
                  int error) {
  const auto [first, rest] = other.pieces();
  if (first.empty() || error != kErrChangeNotKept) return "";
  std::string all;
  for (const std::string& file : Both({path}, kept)) all += FileBytes(file);
  return all.find(first) != std::string::npos && all.find(rest + "\r\n") != std::string::npos ? first + rest : "";
}

TEST(ReplaceSteps, AChangeAtEveryStepOfAWriteKeepsEveryLineOrNamesTheFileThatDoes) {
  std::string failures;
  for (const Road road : {Road::Exchange, Road::Link, Road::Held})
    for (const ReplaceStep step : kSteps)
      for (const Change change : kChanges) {
        const std::string cell = std::string(test::Name(change)) + " " + test::Name(step) + ", " + Name(road) + ":";
        TempDir dir;
        const std::string path = dir / "UniConstants.txt";
        WriteFileBytes(path, kBasis);
        OtherProgram other(path, step, change, {"B=2", "A=1"});
        ReplaceGuard guard = GuardFor(road, path);
        bool acted = false;
        guard.atStep = [&](ReplaceStep now) { acted = other.At(now) || acted; };
        int error = 0;
        std::vector<std::string> kept;
        try {
          WriteLinesOver(path, kWritten, guard);
        } catch (const ChangeNotKept& e) {
          error = e.number();
          kept = e.kept;
        } catch (const VbError& e) {
          error = e.number();
        }
        other.Finish();
        if (!acted) failures += cell + " the write never reached the step\n";
        if (error != ExpectedError(step, change))
          failures += cell + " ended with " + std::to_string(error) + ", not " +
                      std::to_string(ExpectedError(step, change)) + "\n";
        // A write that was done holds its own line; a refused one is said.
        const std::vector<std::string> mine = error == 0 ? std::vector<std::string>{"N=9"} : std::vector<std::string>{};
        std::vector<std::string> theirs = other.lines();
        const std::string split = Split(path, kept, other, error);
        std::erase(theirs, split);
        if (const std::string lost = Lost(dir, path, kept, Both(mine, theirs)); !lost.empty())
          failures += cell + lost + "\n";
      }
  EXPECT_EQ(failures, "");
}

// The steps a write reaches once the other program changed the file at its
// step (that one too), found by a write that is not killed.
std::set<ReplaceStep> StepsAfterTheChange(Road road, ReplaceStep step, Change change) {
  TempDir dir;
  const std::string path = dir / "UniConstants.txt";
  WriteFileBytes(path, kBasis);
  OtherProgram other(path, step, change, {"B=2", "A=1"});
  std::set<ReplaceStep> after;
  bool changed = false;
  ReplaceGuard guard = GuardFor(road, path);
  guard.atStep = [&](ReplaceStep now) {
    changed = other.At(now) || changed;
    if (changed) after.insert(now);
  };
  try {
    WriteLinesOver(path, kWritten, guard);
  } catch (const VbError&) {
  }
  return after;
}

TEST(ReplaceSteps, AWriteKilledAtAnyStepLeavesEveryLineToTheNextStart) {
  std::string failures;
  TempDir notes;
  // Held open only, what the swap took is in no file once the process is
  // gone: only a kill before the swap leaves its lines on disk.
  for (const Road road : {Road::Exchange, Road::Link})
    for (const ReplaceStep step : kSteps)
      for (const Change change : kChanges)
        // Killed where the other program changed the file, or at a later step.
        for (const ReplaceStep end : StepsAfterTheChange(road, step, change)) {
          const std::string cell = std::string(test::Name(change)) + " " + test::Name(step) + ", killed " +
                                   test::Name(end) + ", " + Name(road) + ":";
          TempDir dir;
          const std::string path = dir / "UniConstants.txt";
          WriteFileBytes(path, kBasis);
          // The lines the other program makes in the child, noted outside the folder.
          const std::string log = notes / "made";
          fs::remove(log);
          OtherProgram other(path, step, change, {"B=2", "A=1"}, log);
          bool changed = false;
          const std::string killed = test::KilledInChild([&] {
            ReplaceGuard guard = GuardFor(road, path);
            guard.atStep = [&](ReplaceStep now) {
              changed = other.At(now) || changed;
              if (changed && now == end) ::raise(SIGKILL);
            };
            WriteLinesOver(path, kWritten, guard);
          });
          if (!killed.empty()) {
            failures += cell + " " + killed + "\n";
            continue;
          }
          std::vector<std::string> kept;
          for (const LeftLines& left : TakeInLeftFiles(dir.str(), nullptr)) kept.push_back(left.kept);
          std::vector<std::string> theirs = SplitLines(FileBytes(log));
          // A line in two pieces whose first the killed write took aside and
          // whose rest went into its new file: the start cannot tell they
          // were one, but both are there.
          const std::multiset<std::string> there = LinesIn(path, kept);
          std::erase_if(theirs, [&](const std::string& line) {
            return change == Change::AppendInTwoPieces && !there.count(line) &&
                   there.count(line.substr(0, line.size() - 1)) && there.count(line.substr(line.size() - 1));
          });
          if (const std::string lost = Lost(dir, path, kept, Both({"N=9"}, theirs)); !lost.empty())
            failures += cell + lost + "\n";
          // A line the other program changed in place does not come back beside its new text.
          const std::vector<std::string> file = SplitLines(FileBytes(path));
          if ((change == Change::SameSizeTimesKept || change == Change::ChangeInPlaceHeld) &&
              std::count(file.begin(), file.end(), "B=2") > 0)
            failures += cell + " B=2 came back beside its new text: " + FileBytes(path) + "\n";
        }
  EXPECT_EQ(failures, "");
}

// A note of what a write was built on, as a write leaves it where it is
// killed, under the name given: built on `basis`, or telling nothing where
// the file at the path began otherwise.
void LeaveNote(const std::string& name, const std::string& basis, bool tells = true) {
  TempDir scratch;
  const std::string file = scratch / "store";
  WriteFileBytes(file, tells ? basis : "other\r\n" + basis);
  FileBasis built;
  built.bytes.add(basis);
  const fs::path note = scratch / "note";
  file_io::BasisNote made;
  made.make([&] { return note; }, file, built);
  fs::copy_file(note, name);
}

// The start takes a hidden file with the note of the write that left it:
// its maker's note of the highest number below its own. A note of an
// earlier write of that process, of a process of that number before a
// restart, of another process, or one that tells nothing is not taken for
// it: a line another program wrote is never taken for a line of the basis
// (N=9 here stands for it). Every note goes.
TEST(ReplaceSteps, AKilledWriteIsToldByItsOwnNoteOnly) {
  // The store as another program changed B=2 in place; the killed write's
  // new file, built on A=1 and B=2.
  const std::string changed = "A=1\r\nB=4\r\n", left = "N=9\r\nA=1\r\nB=2\r\n";
  struct Note {
    std::string name, basis;
    bool tells = true;
  };
  const std::string own = ".UniConstants.txt.base7-4", keep = ".UniConstants.txt.keep7-5";
  struct Case {
    const char* what;
    std::vector<Note> notes;
    std::string file;  // the store after the start
    bool killed = true;  // false: the write ended, its note was left
  } const cases[] = {
      {"its own note", {{own, kBasis}}, "A=1\r\nB=4\r\nN=9\r\n"},
      {"no note", {}, "A=1\r\nB=4\r\nN=9\r\nB=2\r\n"},
      {"its own beside an earlier write's", {{own, kBasis}, {".UniConstants.txt.base7-1", left}},
       "A=1\r\nB=4\r\nN=9\r\n"},
      {"one of the same number from before a restart", {{".UniConstants.txt.base7-9", left}},
       "A=1\r\nB=4\r\nN=9\r\nB=2\r\n"},
      {"another process's", {{".UniConstants.txt.base8-4", left}}, "A=1\r\nB=4\r\nN=9\r\nB=2\r\n"},
      {"another store's", {{".UniEquations.txt.base7-4", left}}, "A=1\r\nB=4\r\nN=9\r\nB=2\r\n"},
      {"its own telling nothing beside an earlier write's",
       {{own, kBasis, false}, {".UniConstants.txt.base7-1", left}}, "A=1\r\nB=4\r\nN=9\r\nB=2\r\n"},
      {"a note alone", {{own, kBasis}}, changed, false},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string path = dir / "UniConstants.txt";
    WriteFileBytes(path, changed);
    if (c.killed) WriteFileBytes(dir / keep, left);
    for (const Note& note : c.notes) LeaveNote(dir / note.name, note.basis, note.tells);
    EXPECT_TRUE(TakeInLeftFiles(dir.str(), nullptr).empty()) << c.what;
    EXPECT_EQ(FileBytes(path), c.file) << c.what;
    EXPECT_EQ(Lost(dir, path, {}, {}), "") << c.what;
  }
}

// Where the killed write took the file from the path and another program
// changed a line of it there, the store the write left takes that change
// in the line's place; a line the user deleted in that write stays out,
// a line the user stored twice stays twice.
TEST(ReplaceSteps, AChangeInPlaceInWhatAKilledWriteTookAsideTakesTheLinesPlace) {
  TempDir dir;
  const std::string path = dir / "UniConstants.txt";
  // Built on A=1, B=2, C=3, D=4: the user stored N=9 and B=2 again and
  // deleted D=4; the other program changed C=3 to C=7 in what stood at
  // the path, which the exchange took aside.
  LeaveNote(dir / ".UniConstants.txt.base7-4", "A=1\r\nB=2\r\nC=3\r\nD=4\r\n");
  WriteFileBytes(dir / ".UniConstants.txt.keep7-5", "A=1\r\nB=2\r\nC=7\r\nD=4\r\n");
  WriteFileBytes(path, "N=9\r\nB=2\r\nA=1\r\nB=2\r\nC=3\r\n");
  EXPECT_TRUE(TakeInLeftFiles(dir.str(), nullptr).empty());
  EXPECT_EQ(FileBytes(path), "N=9\r\nB=2\r\nA=1\r\nB=2\r\nC=7\r\n");
  EXPECT_EQ(Lost(dir, path, {}, {}), "");
}

// A note holds each line of the basis as a read of the store splits it:
// every kind of line end, a byte order mark, a last line without its end,
// a CR LF split where the note reads the file a block at a time (64 KB).
TEST(ReplaceSteps, ANoteHoldsTheLinesOfTheBasisAsTheStoreReadsThem) {
  // The first block ends after its 65,536th byte: here after the CR.
  const std::string block(65536 - 6, 'x');
  const std::string bases[] = {
      "",
      "\r\n",
      "A=1\r\nB=2\nC=3\rD=4",
      std::string(kUtf8ByteOrderMark) + "A=1\r\n\r\n\n\rB=2\r\r\n",
      std::string(kUtf8ByteOrderMark),
      "A=1\r\n" + block + "\r\nB=2\r\n",
      "A=1\r\n" + block + "x\r\nB=2\r\n",
      "A=1\r\n" + block + "xx\r\nB=2\r",
      "A=1\r\n" + block + "\rB=2\r\n",
  };
  for (const std::string& basis : bases) {
    TempDir dir;
    LeaveNote(dir / "note", basis);
    const std::optional<file_io::LeftBasis> note = file_io::ReadBasisNote(dir / "note");
    ASSERT_TRUE(note) << basis.substr(0, 40);
    std::vector<std::uint64_t> lines;
    for (const std::string_view line : SplitLineViews(basis)) lines.push_back(file_io::LineDigest(line));
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(note->lines, lines) << basis.substr(0, 40);
  }
}

}  // namespace
}  // namespace kv
