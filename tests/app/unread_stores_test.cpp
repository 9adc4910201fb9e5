// A store that could not be read is not an empty one. For every store the
// program has, and every road by which a window reads its store (its first
// opening, Edit, Group, a Load), while the Documents folder is renamed away
// or another program holds the folder made anew in its place: the opening
// says once, with the folder's path, that its stores could not be read
// (one message for all the stores of the folder), its list keeps
// what it showed, no internal text and nothing of writes reaches a message
// where the click asked for no write, and once the folder is back every
// line of the store is still in its file after the next line stored, an
// untouched Save of its edit window, and a new start.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/line_text.h"
#include "common/store_guard.h"
#include "platform/services/files.h"
#include "shell_fixture.h"
#include "user_stores.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

bool Holds(const Lines& lines, const std::string& line) {
  const Lines stripped = Stripped(lines);
  return std::find(stripped.begin(), stripped.end(), StripBlanks(line)) != stripped.end();
}

struct Session : StoreSession {
  std::string path(const UserStore& s) const { return user() + "/" + s.file; }
};

// How the folder goes away and comes back.
enum class Away { Renamed, HeldElsewhere };

struct Fault {
  Fault(Away a, Session& session) : away(a), r(session) {}
  Away away;
  Session& r;
  std::string docs = r.tp.documents;
  std::unique_ptr<ProgramOn> other;

  void Begin() {
    fs::rename(docs, docs + ".old");
    if (away == Away::HeldElsewhere) {
      // Made anew, empty, and another program starts on it.
      fs::create_directory(docs);
      other = std::make_unique<ProgramOn>(docs, r.tp.programFolder);
    }
  }
  void End() {
    if (away == Away::Renamed) fs::rename(docs + ".old", docs);
    other.reset();
  }
};

// What may not reach a user: the program's internal texts, and, where the
// click asked for no write, anything of writes.
std::string Unwanted(Session& r, const Lines& said, bool writesAsked) {
  std::string out;
  for (const std::string& m : said) {
    if (m.find("err2012") != std::string::npos || m.find("V7c-") != std::string::npos) out += " internal text: " + m + ";";
    if (!writesAsked && m.find(r.txt(Tbl::gTxtGuardMsg, 8)) != std::string::npos) out += " a write said: " + m + ";";
  }
  return out;
}

// The messages that the stores of the user folder cannot be read, it is
// not there: the folder named with its path.
std::size_t ReadRefusals(Session& r, const Lines& said) {
  const std::string heading = r.txt(Tbl::gTxtGuardMsg, 103);
  if (heading.empty()) return 0;
  return static_cast<std::size_t>(std::count_if(said.begin(), said.end(), [&](const std::string& m) {
    return m.find(heading) != std::string::npos && m.find(r.user()) != std::string::npos;
  }));
}

// Every old line and the line stored are in the file (a favourite line: the
// line stored is).
std::string StoreKept(const UserStore& s, const std::string& path, const std::string& stored) {
  const Lines file = SplitLines(FileBytes(path));
  std::string out;
  if (!Holds(file, stored)) out += " " + stored + " is not in the file;";
  if (!s.replaces)
    for (const std::string& line : s.old)
      if (!Holds(file, line)) out += " " + line + " was lost;";
  if (!out.empty()) out += " (\"" + FileBytes(path) + "\")";
  return out;
}

// Opening a window for the first time while its folder is away.
std::string FirstOpening(const UserStore& s) {
  Session r;
  fs::create_directories(r.user());
  WriteFileBytes(r.path(s), CrlfLines(s.old));
  std::string failure;
  try {
    r.start();
    Fault fault{Away::Renamed, r};
    fault.Begin();
    const std::size_t before = r.said();
    s.open(r.p);
    const Lines said = r.saidSince(before);
    if (ReadRefusals(r, said) != 1)
      failure += " the opening said " + std::to_string(ReadRefusals(r, said)) + " times that it cannot be read;";
    failure += Unwanted(r, said, false);
    fault.End();
    const std::size_t stored = r.said();
    s.store(r.p, s.typed.front());
    for (const std::string& m : r.saidSince(stored)) failure += " storing said " + m + ";";
    failure += StoreKept(s, r.path(s), s.typed.front());
  } catch (const std::exception& e) {
    failure += std::string(" exception: ") + e.what();
  }
  return failure.empty() ? "" : std::string(s.file) + ", first opening:" + failure + "\n";
}

// Reopen: the store's window closed by its close box and opened anew, which
// reads the store again.
enum class Road { Edit, Group, Load, Reopen };

const char* Name(Road road) {
  switch (road) {
    case Road::Edit: return "Edit";
    case Road::Group: return "Group";
    case Road::Load: return "Load";
    case Road::Reopen: return "a window opened anew";
  }
  return "";
}

// A road that reads the store again while the folder is away, after the
// window showed it.
std::string ReadWhileAway(const UserStore& s, Road road, Away away) {
  if ((road == Road::Edit && !s.openEdit) || (road == Road::Group && !s.group) || (road == Road::Load && !s.load) ||
      (road == Road::Reopen && !*s.closes))
    return "";
  Session r;
  fs::create_directories(r.user());
  WriteFileBytes(r.path(s), CrlfLines(s.old));
  // A file of lines the Load menu offers, beside the Documents folder.
  const std::string chosen = r.tp.programFolder + "/chosen.txt";
  WriteFileBytes(chosen, CrlfLines(s.typed));
  std::string failure;
  try {
    r.start();
    s.open(r.p);
    ListBox* list = s.list(r.p);
    const Lines shown = list ? ListLines(*list) : Lines{};
    Fault fault{away, r};
    fault.Begin();
    const std::size_t before = r.said();
    StoreEditWindow* edit = nullptr;
    switch (road) {
      case Road::Edit: edit = s.openEdit(r.p); break;
      case Road::Group: s.group(r.p); break;
      case Road::Load:
        r.tp.commonDialog().ChooseFile(chosen);
        s.load(r.p);
        break;
      case Road::Reopen:
        r.window(s.closes).userClose();
        s.open(r.p);
        list = s.list(r.p);
        break;
    }
    // A Load asks for its lines to be written: that its write was refused
    // is said.
    const Lines said = r.saidSince(before);
    failure += Unwanted(r, said, road == Road::Load);
    // (A window opened anew shows only what it could read.)
    if (road != Road::Reopen && list && ListLines(*list) != shown) failure += " the list changed;";
    if (edit && !std::all_of(s.old.begin(), s.old.end(),
                             [&](const std::string& l) { return Holds(SplitLines(edit->Text1.Text()), l); }))
      failure += " the edit window does not show the store (\"" + edit->Text1.Text() + "\");";
    fault.End();
    const std::string bytes = FileBytes(r.path(s));
    if (edit) {
      const std::size_t saved = r.said();
      edit->cmdSaveButton.userClick();
      for (const std::string& m : r.saidSince(saved)) failure += " the untouched Save said " + m + ";";
      if (away == Away::Renamed && FileBytes(r.path(s)) != bytes)
        failure += " the untouched Save wrote (\"" + FileBytes(r.path(s)) + "\");";
      edit->cmdCloseButton.userClick();
    }
    const std::size_t stored = r.said();
    s.store(r.p, s.typed.back());
    for (const std::string& m : r.saidSince(stored)) failure += " storing said " + m + ";";
    failure += StoreKept(s, r.path(s), s.typed.back());
    // A new start shows what the file holds.
    r.tp.program.reset();
    ProgramOn next(r.tp.documents, r.tp.programFolder);
    s.open(*next.program);
    if (ListBox* again = s.list(*next.program))
      for (const std::string& line : s.old)
        if (!Holds(ListLines(*again), line)) failure += " a new start does not list " + line + ";";
  } catch (const std::exception& e) {
    failure += std::string(" exception: ") + e.what();
  }
  return failure.empty() ? ""
                         : std::string(s.file) + ", " + Name(road) +
                               (away == Away::Renamed ? " while renamed away:" : " while held elsewhere:") + failure +
                               "\n";
}

TEST(UnreadStores, AWindowOpenedWhileItsFolderIsAwaySaysSoOnceAndLosesNoLine) {
  std::string failures;
  for (const UserStore& s : UserStores()) failures += FirstOpening(s);
  EXPECT_EQ(failures, "");
}

TEST(UnreadStores, EditGroupLoadAndAWindowOpenedAnewWhileTheFolderIsRenamedAwayLoseNoLine) {
  std::string failures;
  for (const UserStore& s : UserStores())
    for (Road road : {Road::Edit, Road::Group, Road::Load, Road::Reopen})
      failures += ReadWhileAway(s, road, Away::Renamed);
  EXPECT_EQ(failures, "");
}

TEST(UnreadStores, EditAndGroupWhileAnotherProgramHoldsTheFolderLoseNoLine) {
  std::string failures;
  for (const UserStore& s : UserStores())
    for (Road road : {Road::Edit, Road::Group}) failures += ReadWhileAway(s, road, Away::HeldElsewhere);
  EXPECT_EQ(failures, "");
}

}  // namespace
}  // namespace kv::test
