// Every store the user writes, while the Documents folder meets what a
// desktop does to it as the program runs: the disk fills up, the folder is
// renamed away, another program takes the folder made anew in its place, or
// an empty one is made there. Two lines stored in a row and an edit window's
// Save: each store the folder refuses says so, the second time too, once
// for one key or click; the list keeps the lines it showed; the edit window
// keeps the user's text and asks before Close loses it; once the folder
// takes writes again, the text is saved. An empty folder made anew is set
// up as a first start sets it up and takes the lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/form_h.h"
#include "calc/smart/smallfrm4.h"
#include "calc/universal/form4.h"
#include "common/favo_line_window.h"
#include "common/line_text.h"
#include "common/store_edit_window.h"
#include "common/store_guard.h"
#include "common/sub_eq_window.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"
#include "plot/frm_plott.h"
#include "shell_fixture.h"
#include "support/small_disk.h"
#include "user_stores.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;
enum class Folder { DiskFull, RenamedAway, HeldElsewhere, MadeAnewEmpty };

const char* Name(Folder f) {
  switch (f) {
    case Folder::DiskFull: return "the disk is full";
    case Folder::RenamedAway: return "the Documents folder renamed away";
    case Folder::HeldElsewhere: return "another program on the folder made anew";
    case Folder::MadeAnewEmpty: return "an empty Documents folder made anew";
  }
  return "";
}

using Session = StoreSession;

using Store = UserStore;
std::vector<Store> Stores() { return UserStores(); }

// The folder's turn and the way back; what the refused store says.
struct Turn {
  Folder folder;
  Session& r;
  SmallDisk* disk;
  std::unique_ptr<ProgramOn> other;
  std::string docs = r.tp.documents;

  void Begin() {
    switch (folder) {
      case Folder::DiskFull: disk->Fill(); break;
      case Folder::RenamedAway: fs::rename(docs, docs + ".old"); break;
      case Folder::HeldElsewhere:
        fs::rename(docs, docs + ".old");
        fs::create_directory(docs);
        other = std::make_unique<ProgramOn>(docs, r.tp.programFolder);
        break;
      case Folder::MadeAnewEmpty:
        fs::rename(docs, docs + ".old");
        fs::create_directory(docs);
        break;
    }
  }
  void End() {
    if (disk) disk->Free();
    if (folder == Folder::RenamedAway) fs::rename(docs + ".old", docs);
    other.reset();
  }
  bool refuses() const { return folder != Folder::MadeAnewEmpty; }
  // What a store the folder refuses says.
  std::string refusal(const std::string& path) {
    switch (folder) {
      case Folder::DiskFull: return StoreFaultMessage(r.p, path, StoreFault::DiskFull, false);
      case Folder::RenamedAway: return StoreFaultMessage(r.p, path, StoreFault::MissingFolder, false);
      case Folder::HeldElsewhere:
        return r.txt(Tbl::gTxtGuardMsg, 94) + "\n\r<      " + docs + "      >\n\r" + r.txt(Tbl::gTxtGuardMsg, 95) +
               "\n\r(ErrFormH007)";
      case Folder::MadeAnewEmpty: return "";
    }
    return "";
  }
};

// One store in one turn of the folder; "" when everything held.
std::string RunCase(const Store& store, Folder folder) {
  Session r;
  std::string failure;
  auto fail = [&](const std::string& what) { failure += " " + what + ";"; };
  std::unique_ptr<SmallDisk> disk;
  if (folder == Folder::DiskFull) {
    disk = std::make_unique<SmallDisk>(r.tp.documents);
    if (!disk->mounted()) return std::string(store.file) + ": no disk of its own could be mounted\n";
  }
  const std::string path = r.user() + "/" + store.file;
  fs::create_directories(r.user());
  WriteFileBytes(path, CrlfLines(store.old));
  Turn turn{folder, r, disk.get(), nullptr};
  try {
    r.start();
    store.open(r.p);
    ListBox* list = store.list(r.p);
    const Lines shown = list ? ListLines(*list) : Lines{};
    turn.Begin();
    const std::string refusal = turn.refusal(path);
    // What the path holds once the folder has turned: a refused store
    // leaves it so (the store the folder renamed away kept its own).
    const std::string bytes = FileBytes(path);

    for (const std::string& line : store.typed) {
      const std::size_t before = r.said();
      store.store(r.p, line);
      const Lines said = r.saidSince(before);
      if (said != (turn.refuses() ? Lines{refusal} : Lines{}))
        fail("storing " + line + " said " + std::to_string(said.size()) + " messages" +
             (said.empty() ? "" : ", the last: " + said.back()));
      if (turn.refuses() && list && ListLines(*list) != shown) fail("storing " + line + " changed the list");
      if (turn.refuses() && StripBlanks(store.field(r.p).Text()) != StripBlanks(line))
        fail("the field lost " + line + " (\"" + store.field(r.p).Text() + "\")");
    }
    if (turn.refuses() && FileBytes(path) != bytes) fail("the file changed");

    if (store.openEdit) {
      StoreEditWindow& edit = *store.openEdit(r.p);
      const std::string text = std::string(store.edited) + "\r\n" + edit.Text1.Text();
      edit.Text1.setText(text);
      std::size_t before = r.said();
      edit.cmdSaveButton.userClick();
      if (r.saidSince(before) != (turn.refuses() ? Lines{refusal} : Lines{}))
        fail("Save said " + std::to_string(r.saidSince(before).size()) + " messages");
      if (turn.refuses()) {
        if (!edit.Visible() || edit.Text1.Text() != text) fail("Save did not keep the window and its text");
        before = r.said();
        r.tp.messageBox().Answer(vbNo);
        edit.cmdCloseButton.userClick();
        const Lines asked = r.saidSince(before);
        if (asked != Lines{r.txt(Tbl::gTxtGuardMsg, 86)}) fail("Close did not ask before it loses the text");
        if (!edit.Visible() || edit.Text1.Text() != text) fail("Close lost the text the user kept");
        if (FileBytes(path) != bytes) fail("the file changed at Save");
        turn.End();
        before = r.said();
        edit.cmdSaveButton.userClick();
        if (!r.saidSince(before).empty()) fail("the second Save said " + r.saidSince(before).front());
      }
      const Lines written = Stripped(SplitLines(FileBytes(path)));
      if (written.empty() || written.front() != StripBlanks(store.edited))
        fail("Save did not write " + std::string(store.edited) + " (\"" + FileBytes(path) + "\")");
      before = r.said();
      edit.cmdCloseButton.userClick();
      if (r.said() != before || edit.Visible()) fail("Close of a saved window asked or stayed");
    } else if (turn.refuses()) {
      turn.End();
    }

    if (!turn.refuses()) {
      for (const char* folder : {"/KVLsys", "/KVLuser"})
        if (!fs::is_directory(turn.docs + folder)) fail(std::string(folder) + " was not made");
      Lines wanted = store.replaces ? Lines{store.typed.back()} : Lines{store.typed.rbegin(), store.typed.rend()};
      if (!store.replaces) wanted.insert(wanted.end(), store.old.begin(), store.old.end());
      if (store.openEdit) wanted.insert(wanted.begin(), store.edited);
      const Lines stored = Stripped(SplitLines(FileBytes(path)));
      for (const std::string& line : Stripped(wanted))
        if (std::find(stored.begin(), stored.end(), line) == stored.end())
          fail(line + " is not in the new folder's store (\"" + FileBytes(path) + "\")");
      if (list && Stripped(ListLines(*list)) != stored) fail("the list does not show the store");
      // A new start lists what was stored.
      r.tp.program.reset();
      ProgramOn next(turn.docs, r.tp.programFolder);
      store.open(*next.program);
      if (ListBox* again = store.list(*next.program); again && Stripped(ListLines(*again)) != stored)
        fail("a new start does not list the store");
      if (store.replaces && (stored.empty() || StripBlanks(store.field(*next.program).Text()) != stored.front()))
        fail("a new start does not show the line");
      if (!next.said().empty()) fail("the new start said " + next.said().front());
    }
  } catch (const std::exception& e) {
    fail(std::string("exception: ") + e.what());
  }
  return failure.empty() ? "" : std::string(store.file) + ", " + Name(folder) + ":" + failure + "\n";
}

std::string RunAll(Folder folder) {
  std::string out;
  for (const Store& store : Stores()) out += RunCase(store, folder);
  return out;
}

// The Documents folder is deleted and made again with its files while an
// edit window is open, and another program adds a line to the store there
// and ends. The user deletes a line in the edit window and saves: the line
// stays deleted, and the other program's line is kept below the text.
TEST(StoreWrites, AnEditWindowSavedInAFolderTakenAgainKeepsTheUsersDeletion) {
  std::string failures;
  for (const Store& store : Stores()) {
    if (!store.openEdit) continue;
    Session r;
    const std::string path = r.user() + "/" + store.file;
    fs::create_directories(r.user());
    WriteFileBytes(path, CrlfLines(store.old));
    r.start();
    store.open(r.p);
    StoreEditWindow& edit = *store.openEdit(r.p);
    const std::string docs = r.tp.documents, copy = docs + ".copy";
    fs::copy(docs, copy, fs::copy_options::recursive);
    fs::remove_all(docs);
    fs::rename(copy, docs);
    {
      ProgramOn other(docs, r.tp.programFolder);
      store.open(*other.program);
      store.store(*other.program, store.typed.front());
    }
    const std::string deleted = StripBlanks(store.old.front());
    std::string text;
    for (const std::string& line : SplitLines(edit.Text1.Text()))
      if (StripBlanks(line) != deleted) text += line + "\r\n";
    edit.Text1.setText(text);
    const std::size_t before = r.said();
    edit.cmdSaveButton.userClick();
    const Lines stored = Stripped(SplitLines(FileBytes(path)));
    std::string failure;
    if (std::find(stored.begin(), stored.end(), deleted) != stored.end()) failure += " the deleted line came back;";
    for (const std::string& kept : {store.old.back(), store.typed.front()})
      if (std::find(stored.begin(), stored.end(), StripBlanks(kept)) == stored.end())
        failure += " " + kept + " is not in the store;";
    if (r.said() != before) failure += " Save said " + r.saidSince(before).front() + ";";
    if (!failure.empty()) failures += std::string(store.file) + ":" + failure + " (\"" + FileBytes(path) + "\")\n";
  }
  EXPECT_EQ(failures, "");
}

TEST(StoreWrites, AFullDiskSaysEachStoreItRefusesAndSavesTheKeptTextOnceThereIsRoom) {
  const std::optional<std::string> failures = RunWithOwnMounts([] { return RunAll(Folder::DiskFull); });
  if (!failures) {
    std::cout << "[ note     ] left out: no mounts of its own can be made here\n";
    return;
  }
  EXPECT_EQ(*failures, "");
}

TEST(StoreWrites, AFolderRenamedAwaySaysEachStoreItRefusesAndKeepsTheLists) {
  EXPECT_EQ(RunAll(Folder::RenamedAway), "");
}

TEST(StoreWrites, AFolderAnotherProgramHoldsSaysEachStoreItRefuses) {
  EXPECT_EQ(RunAll(Folder::HeldElsewhere), "");
}

TEST(StoreWrites, AnEmptyFolderMadeAnewIsSetUpAndTakesTheLinesTheListsShow) {
  EXPECT_EQ(RunAll(Folder::MadeAnewEmpty), "");
}

}  // namespace
}  // namespace kv::test
