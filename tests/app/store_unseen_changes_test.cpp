// Changes of a store's file that its stamp cannot see, or that come while
// the program writes it, in every list store: a line changed by another
// program without a change of size, on a file system of whole-second times
// within the second of the program's last write (the stamps the program
// sees and its clock held in one second), is kept by the next Return,
// delete, Undo and Save; a line another program appends while a write is
// under way follows the program's lines in the file; a file rewritten
// meanwhile stays as that program left it, and the refusal is said. One
// case on a real file system of whole-second times (ext2 with small inodes,
// loop-mounted where the machine allows).
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/line_text.h"
#include "common/store_guard.h"
#include "platform/services/files.h"
#include "shell_fixture.h"
#include "support/temp_dir.h"
#include "user_stores.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

using Session = StoreFileSession;

// A file system of whole-second times on which everything happens in one
// second: no stamp the program sees tells a change of the same size.
void InOneSecond(Program& p) {
  constexpr std::int64_t kSecond = 1'700'000'000'000'000'000;
  StoreFileView& view = StoreFileViewOf(p);
  view.stamp = [](const FileStamp& s) {
    FileStamp whole = s;
    if (whole.kind != 0) whole.modifiedNs = whole.changedNs = kSecond;
    return whole;
  };
  view.clockNs = [] { return kSecond + 500'000'000; };
}

// The line with its last character another.
std::string Changed(const std::string& line) {
  std::string c = line;
  c.back() = c.back() == '9' ? '0' : static_cast<char>(c.back() + 1);
  return c;
}

// The line (blanks aside) changed so in the file, its size kept: written in
// place, as an editor that saves into the file does.
void ChangeInPlace(const std::string& path, const std::string& line) {
  std::string bytes = FileBytes(path);
  for (std::size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    if (StripBlanks(bytes.substr(start, end - start)) == StripBlanks(line)) {
      // Its last character that is no blank (a constant is written aligned).
      bytes[bytes.find_last_not_of(' ', end - 1)] = Changed(line).back();
      WriteFileBytes(path, bytes);
      return;
    }
  ADD_FAILURE() << line << " is not in " << path;
}

void Choose(ListBox& list, const std::string& line) {
  for (int i = 0; i < list.ListCount(); ++i)
    if (StripBlanks(list.List(i)) == StripBlanks(line)) return list.setListIndex(i);
  ADD_FAILURE() << line << " is not in the list";
}

// The program started on the store's file holding the lines, the store's
// window open.
void Open(Session& r, const UserStore& s, const Lines& lines) {
  fs::create_directories(r.user());
  WriteFileBytes(r.path(s), CrlfLines(lines));
  r.start();
  s.open(r.p);
}

bool Holds(const Lines& file, const std::string& line) {
  return std::find(file.begin(), file.end(), StripBlanks(line)) != file.end();
}

std::string Show(const Lines& file) {
  std::string out;
  for (const std::string& l : file) out += " [" + l + "]";
  return out;
}

// The user stored a line; another program changed it in the same second
// without a change of size; then the user goes on. The other program's line
// is kept, the line it replaced does not come back.
TEST(StoreUnseenChanges, ALineChangedInTheSameSecondWithItsSizeKeptIsNotWrittenOver) {
  struct Case {
    const char* name;
    // After the line stored and before the other program: what the user
    // did; then what the user does (in the edit window, where given).
    std::function<void(Session&, const UserStore&)> before;
    std::function<void(Session&, const UserStore&, StoreEditWindow*)> after;
    // Lines the file must hold then besides the other program's.
    std::function<Lines(const UserStore&)> holds;
    bool inEditWindow = false;
  };
  const Case cases[] = {
      {"Return", nullptr, [](Session& r, const UserStore& s, StoreEditWindow*) { s.store(r.p, s.typed[1]); },
       [](const UserStore& s) { return Lines{s.typed[1], s.old[0], s.old[1]}; }},
      {"Delete line", nullptr,
       [](Session& r, const UserStore& s, StoreEditWindow*) {
         Choose(*s.list(r.p), s.old[1]);
         PressDelete(r.p, s.file);
       },
       [](const UserStore& s) { return Lines{s.old[0]}; }},
      {"Undo",
       [](Session& r, const UserStore& s) {
         Choose(*s.list(r.p), s.old[1]);
         PressDelete(r.p, s.file);
       },
       [](Session& r, const UserStore& s, StoreEditWindow*) {
         const std::string file = s.file;
         if (file == "UniEquations.txt") Uni(r.p).cmdUnDo.Click();
         else if (file == "UniConstants.txt") Uni(r.p).cmdUnDo2.Click();
         else if (file == "PlotEquations.txt") Plot(r.p).cmdUnDo.Click();
         else if (file == "PlotConstants.txt") Plot(r.p).cmdUnDo2.Click();
         else if (file == "SmartEquations.txt") Smart(r.p).UndoEqLineSmart();
         else if (file == "SmartConstants.txt") Smart(r.p).UndoConstLineSmart();
         else SubEq(r.p, file.starts_with("Uni") ? "frmUniSubEq" : "frmPlottSubEq").cmdUnDo.Click();
       },
       [](const UserStore& s) { return Lines{s.old[0], s.old[1]}; }},
      // The window shows the store as it was before the other program.
      {"an edit window's Save", nullptr,
       [](Session&, const UserStore& s, StoreEditWindow* edit) {
         edit->Text1.setText(s.edited + std::string("\r\n") + edit->Text1.Text());
         edit->cmdSaveButton.userClick();
       },
       [](const UserStore& s) { return Lines{s.edited, s.old[0], s.old[1]}; }, true},
  };
  std::string failures;
  for (const UserStore& s : ListStores())
    for (const Case& c : cases) {
      if (c.inEditWindow && !s.openEdit) continue;
      const std::string where = std::string(s.file) + ", " + c.name + ": ";
      Session r;
      InOneSecond(r.p);
      Open(r, s, s.old);
      s.store(r.p, s.typed[0]);
      if (c.before) c.before(r, s);
      StoreEditWindow* edit = c.inEditWindow ? s.openEdit(r.p) : nullptr;
      const std::string theirs = Changed(s.typed[0]);
      ChangeInPlace(r.path(s), s.typed[0]);
      c.after(r, s, edit);
      const Lines file = r.file(s);
      if (!Holds(file, theirs)) failures += where + "lost " + theirs + " (the file:" + Show(file) + ")\n";
      // The edit window's text holds the line the other program changed:
      // the Save writes it as the user's.
      if (Holds(file, s.typed[0]) && !c.inEditWindow)
        failures += where + "wrote " + s.typed[0] + " back (the file:" + Show(file) + ")\n";
      for (const std::string& line : c.holds(s))
        if (!Holds(file, line)) failures += where + "lost " + line + " (the file:" + Show(file) + ")\n";
    }
  EXPECT_EQ(failures, "");
}

// Another program at the moment the program's new file is on disk, before
// its rename. A line it appends follows the user's lines, and the list
// shows it at the next change; a line it changes leaves the file as it
// left it, the Return refused and said, and the next Return goes on top of
// its file.
TEST(StoreUnseenChanges, AnotherProgramWritingWhileAWriteIsUnderWayLosesNothing) {
  struct Case {
    const char* name;
    bool append;
    bool group;  // the write is the Group button's, not a Return's
  };
  const Case cases[] = {{"a line appended during a Return", true, false},
                        {"a line changed during a Return", false, false},
                        {"a line appended during a Group", true, true}};
  std::string failures;
  for (const UserStore& s : ListStores())
    for (const Case& c : cases) {
      if (c.group && !s.group) continue;
      const std::string where = std::string(s.file) + ", " + c.name + ": ";
      Session r;
      // For a Group, lines out of the order of their comments' numbers, so
      // that it writes.
      const Lines start = c.group ? Lines{s.typed[1] + " '2", s.typed[0] + " '1"} : Lines{s.old[1], s.old[0]};
      Open(r, s, start);
      const std::string appended = std::string(s.file).find("Constants") != std::string::npos ? "Z=9"
                                   : std::string(s.file).find("Sub") != std::string::npos    ? "S9 = X+9"
                                                                                             : "Y9=X+9";
      const std::string theirs = Changed(s.old[1]);
      bool acted = false;
      StoreFileViewOf(r.p).atStep = [&](const std::string& path, ReplaceStep step) {
        if (step != ReplaceStep::BeforeSwap) return;
        if (acted || fs::path(NativePath(path)).filename() != s.file) return;
        acted = true;
        if (c.append) WriteFileBytes(r.path(s), FileBytes(r.path(s)) + appended + "\r\n");
        else ChangeInPlace(r.path(s), s.old[1]);
      };
      const std::size_t from = r.said();
      if (c.group) s.group(r.p);
      else s.store(r.p, s.typed[0]);
      if (!acted) {
        failures += where + "no write met the other program\n";
        continue;
      }
      StoreFileViewOf(r.p).atStep = nullptr;
      Lines file = r.file(s);
      if (c.append) {
        Lines want = start;
        want.push_back(appended);
        if (!c.group) want.push_back(s.typed[0]);
        for (const std::string& line : want)
          if (!Holds(file, line)) failures += where + "lost " + line + " (the file:" + Show(file) + ")\n";
        if (file.empty() || file.back() != StripBlanks(appended))
          failures += where + appended + " is not at the file's end (the file:" + Show(file) + ")\n";
        if (r.said() != from) failures += where + "said " + r.saidSince(from).front() + "\n";
        // The next change reads the file: the list shows the line then.
        s.store(r.p, c.group ? s.old[0] : s.typed[1]);
        const Lines shown = Stripped(s.list(r.p)->items());
        if (!Holds(shown, appended)) failures += where + "the list does not show " + appended + "\n";
      } else {
        if (file != Stripped({theirs, s.old[0]}))
          failures += where + "the file holds" + Show(file) + ", not what the other program left\n";
        if (r.saying("(ErrStore012)", from) != 1) failures += where + "the refused Return was not said once\n";
        s.store(r.p, s.typed[1]);
        file = r.file(s);
        for (const std::string& line : {theirs, s.old[0], s.typed[1]})
          if (!Holds(file, line)) failures += where + "the next Return lost " + line + "\n";
        if (Holds(file, s.old[1])) failures += where + "the next Return wrote " + s.old[1] + " back\n";
      }
    }
  EXPECT_EQ(failures, "");
}

// Lines appended at the first write and the file rewritten at the second:
// what the other program wrote first cannot be kept beside what it wrote
// last, which stays. The message says so with the path and the file beside
// it that keeps the appended line, and says what the list and the file hold:
// the list what it showed before the change, the file what the other
// program left, which the next change reads and shows.
TEST(StoreUnseenChanges, AChangeThatCannotBeKeptSaysWhatTheListAndTheFileHold) {
  struct Case {
    const char* name;
    // The edit window, where given, is open before the other program writes.
    std::function<void(Session&, const UserStore&, StoreEditWindow*)> change;
    bool inEditWindow = false;
  };
  const Case cases[] = {
      {"Return", [](Session& r, const UserStore& s, StoreEditWindow*) { s.store(r.p, s.typed[0]); }},
      {"Delete line",
       [](Session& r, const UserStore& s, StoreEditWindow*) {
         Choose(*s.list(r.p), s.old[1]);
         PressDelete(r.p, s.file);
       }},
      {"an edit window's Save",
       [](Session&, const UserStore& s, StoreEditWindow* edit) {
         edit->Text1.setText(s.edited + std::string("\r\n") + edit->Text1.Text());
         edit->cmdSaveButton.userClick();
       },
       true},
  };
  std::string failures;
  for (const UserStore& s : ListStores())
    for (const Case& c : cases) {
      if (c.inEditWindow && !s.openEdit) continue;
      const std::string where = std::string(s.file) + ", " + c.name + ": ";
      const std::string file = s.file;
      const std::string theirs = file.find("Constants") != std::string::npos ? "Z = 8"
                                 : file.find("Sub") != std::string::npos    ? "S8 = X+8"
                                                                            : "8+8";
      Session r;
      Open(r, s, s.old);
      StoreEditWindow* edit = c.inEditWindow ? s.openEdit(r.p) : nullptr;
      const Lines shown = Stripped(s.list(r.p)->items());
      int writes = 0;
      StoreFileViewOf(r.p).atStep = [&](const std::string& path, ReplaceStep step) {
        if (step != ReplaceStep::BeforeSwap || fs::path(NativePath(path)).filename() != s.file) return;
        if (++writes == 1) WriteFileBytes(r.path(s), FileBytes(r.path(s)) + "9+9\r\n");
        else if (writes == 2) WriteFileBytes(r.path(s), theirs + "\r\n");
      };
      const std::size_t from = r.said();
      c.change(r, s, edit);
      StoreFileViewOf(r.p).atStep = nullptr;
      if (r.file(s) != Stripped({theirs})) failures += where + "the file holds" + Show(r.file(s)) + "\n";
      const Lines said = r.saidSince(from);
      if (r.saying("(ErrStore013)", from) != 1 || said.size() != 1) {
        failures += where + "said " + std::to_string(said.size()) + " messages, not ErrStore013 once\n";
        continue;
      }
      // The file the line appended first was carried from is kept beside it.
      const fs::path store(r.path(s));
      const std::string kept = r.user() + "/" + store.stem().string() + ".kept1" + store.extension().string();
      const std::string want =
          "Error! This store was changed outside Korvilon while Korvilon wrote it:\n\r" + FramedFilePath(r.path(s)) +
          "\n\rWhat could not stay in its place is kept beside it:\n\r" + FramedFilePath(kept) +
          "\n\rThe two changes could not both be kept: the file may lack lines of this change, of the other "
          "program's, or of both. The list shows the store as before this change; the next change reads the file "
          "first and shows what it holds then.\n\r(ErrStore013)";
      if (said[0] != want) failures += where + "said [" + said[0] + "]\n";
      if (!Holds(Stripped(SplitLines(FileBytes(kept))), "9+9")) failures += where + kept + " does not hold 9+9\n";
      if (Stripped(s.list(r.p)->items()) != shown)
        failures += where + "the list shows" + Show(s.list(r.p)->items()) + ", not what it showed before\n";
      s.store(r.p, s.typed[1]);
      if (Stripped(s.list(r.p)->items()) != Stripped({s.typed[1], theirs}))
        failures += where + "the next change shows" + Show(s.list(r.p)->items()) + "\n";
    }
  EXPECT_EQ(failures, "");
}

// Opening an edit window groups its store: a write the user did not ask
// for, whose faults are otherwise not said. One that another program's
// writing leaves unable to keep both changes is said all the same, with the
// file beside the store that holds what could not stay.
TEST(StoreUnseenChanges, AChangeNotKeptIsSaidAlsoInAWriteTheUserDidNotAskFor) {
  std::string failures;
  int met = 0;
  for (const UserStore& s : ListStores()) {
    if (!s.openEdit) continue;
    const std::string where = std::string(s.file) + ": ";
    const std::string theirs = std::string(s.file).find("Constants") != std::string::npos ? "Z = 8"
                               : std::string(s.file).find("Sub") != std::string::npos    ? "S8 = X+8"
                                                                                          : "8+8";
    Session r;
    Lines ungrouped = s.old;
    std::reverse(ungrouped.begin(), ungrouped.end());
    Open(r, s, ungrouped);
    bool appended = false, rewritten = false;
    StoreFileViewOf(r.p).atStep = [&](const std::string& path, ReplaceStep step) {
      if (fs::path(NativePath(path)).filename() != s.file) return;
      if (step == ReplaceStep::BeforeSwap && !appended) {
        appended = true;
        WriteFileBytes(r.path(s), FileBytes(r.path(s)) + "9+9\r\n");
      } else if (step == ReplaceStep::Carrying && appended && !rewritten) {
        rewritten = true;
        WriteFileBytes(r.path(s), theirs + "\r\n");
      }
    };
    const std::size_t from = r.said();
    s.openEdit(r.p);
    StoreFileViewOf(r.p).atStep = nullptr;
    if (!rewritten) continue;  // the store was in its order: nothing written
    ++met;
    if (r.saying("(ErrStore013)", from) != 1) failures += where + "ErrStore013 was not said once\n";
    const fs::path store(r.path(s));
    bool keptSomewhere = Holds(r.file(s), "9+9");
    for (const auto& e : fs::directory_iterator(r.user()))
      if (e.path().filename().string().find(".kept") != std::string::npos &&
          Holds(Stripped(SplitLines(FileBytes(e.path().string()))), "9+9"))
        keptSomewhere = true;
    if (!keptSomewhere) failures += where + "9+9 is nowhere\n";
  }
  EXPECT_GT(met, 0) << "no opening of an edit window wrote its store";
  EXPECT_EQ(failures, "");
}

// ---- a real file system of whole-second times ----

// An ext2 image with 128-byte inodes, loop-mounted: its times are whole
// seconds. Only where the machine allows (the superuser, a loop device,
// mkfs.ext2); else the test says why and is skipped.
class WholeSecondFolder {
 public:
  WholeSecondFolder() {
    if (::geteuid() != 0) {
      why_ = "mounting needs the superuser";
      return;
    }
    const std::string image = dir_ / "ext2.img", quiet = " >/dev/null 2>&1";
    mount_ = dir_ / "mnt";
    fs::create_directories(mount_);
    if (std::system(("truncate -s 8M '" + image + "'" + quiet).c_str()) != 0 ||
        std::system(("mkfs.ext2 -q -F -I 128 '" + image + "'" + quiet).c_str()) != 0) {
      why_ = "mkfs.ext2 could not make an image";
      return;
    }
    if (std::system(("mount -o loop '" + image + "' '" + mount_ + "'" + quiet).c_str()) != 0) {
      why_ = "the image could not be loop-mounted";
      return;
    }
    mounted_ = true;
  }
  ~WholeSecondFolder() {
    if (mounted_) ::umount2(mount_.c_str(), MNT_DETACH);
  }
  WholeSecondFolder(const WholeSecondFolder&) = delete;
  WholeSecondFolder& operator=(const WholeSecondFolder&) = delete;
  bool usable() const { return mounted_; }
  const std::string& why() const { return why_; }
  const std::string& path() const { return mount_; }

 private:
  TempDir dir_;
  std::string mount_, why_;
  bool mounted_ = false;
};

// The issue's own case: `7*6` changed to `7*7` by another program in the
// second of the program's last write, then a Return. Tried until the change
// falls in that second (a busy machine may take longer than a second).
TEST(StoreUnseenChanges, OnWholeSecondTimesAChangeInTheSameSecondIsKept) {
  WholeSecondFolder folder;
  if (!folder.usable()) GTEST_SKIP() << folder.why();
  const std::string docs = folder.path() + "/Documents", user = docs + "/KVLuser", path = user + "/UniEquations.txt";
  bool tried = false;
  for (int attempt = 0; attempt < 20 && !tried; ++attempt) {
    fs::remove_all(docs);
    fs::create_directories(user);
    fs::create_directories(folder.path() + "/Program");
    WriteFileBytes(path, "SIN(30)*2 'sine\r\n");
    ProgramOn program(docs, folder.path() + "/Program");
    Program& p = *program.program;
    Main(p).cmdfRechner_Click();
    Uni(p).rText1.setText("7*6");
    Integer key = 13;
    Uni(p).rText1_KeyPress(key);
    const FileStamp written = StampOf(path);
    ChangeInPlace(path, "7*6");
    const FileStamp changed = StampOf(path);
    // The times are whole seconds, and the change fell in that second: the
    // stamp is the same.
    ASSERT_EQ(written.modifiedNs % 1'000'000'000, 0);
    if (!(written == changed)) continue;
    tried = true;
    Uni(p).rText1.setText("1+1");
    key = 13;
    Uni(p).rText1_KeyPress(key);
    EXPECT_EQ(Stripped(SplitLines(FileBytes(path))), (Lines{"1+1", "7*7", "SIN(30)*2'sine"}));
  }
  if (!tried) GTEST_SKIP() << "no change fell in the second of the program's write";
}

}  // namespace
}  // namespace kv::test
