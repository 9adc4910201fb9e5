// A store's file changed by a road the program does not watch: its user
// folder away at the start and put back, a line another program wrote, a
// copy of the folder put back. Every write is built on what the file holds
// then; a delete or a move acts on the line the user chose, found by its
// text, never on its row alone; a folder made anew takes every store a
// window shows, by every way out; one click or one opening says one cause
// once.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/line_text.h"
#include "platform/services/files.h"
#include "shell_fixture.h"
#include "support/unprivileged.h"
#include "user_stores.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

using Session = StoreFileSession;

// A line the store takes, made from a number: each store has its shape.
std::string LineFor(const UserStore& s, int n) {
  const std::string file = s.file, k = std::to_string(n);
  if (file.find("SubEquations") != std::string::npos) return "S" + k + " = X+" + k;
  if (file.find("Constants") != std::string::npos) return "K" + k + "=" + k;
  if (file == "PlotEquations.txt") return "Y" + k + "=X+" + k;
  return k + "+" + k;
}

// What lacks of `want` in `have` (blanks aside), or "".
std::string Lacking(const Lines& have, const Lines& want) {
  std::string out;
  const Lines h = Stripped(have);
  for (const std::string& w : Stripped(want))
    if (std::find(h.begin(), h.end(), w) == h.end()) out += " " + w;
  return out;
}

// The Line up of a list whose store writes its file at a move.
std::function<void(Program&)> LineUp(const std::string& file) {
  if (file == "UniEquations.txt") return [](Program& p) { Uni(p).cmdLineUP.Click(); };
  if (file == "UniConstants.txt") return [](Program& p) { Uni(p).cmdVzeileUP.Click(); };
  if (file == "PlotEquations.txt") return [](Program& p) { Plot(p).cmdLineUP.Click(); };
  if (file == "PlotConstants.txt") return [](Program& p) { Plot(p).cmdVzeileUP.Click(); };
  return nullptr;
}

void Select(ListBox& list, const std::string& line) {
  for (int i = 0; i < list.ListCount(); ++i)
    if (StripBlanks(list.List(i)) == StripBlanks(line)) return list.setListIndex(i);
  ADD_FAILURE() << line << " is not in the list";
}

void CopyFolder(const std::string& from, const std::string& to) {
  fs::remove_all(to);
  fs::copy(from, to, fs::copy_options::recursive);
}

// The user folder renamed away before the start, which makes a new empty
// one, and put back afterwards: a line stored goes on top of the lines the
// folder put back holds, and an untouched Save of an edit window keeps them.
TEST(StoreFileChanges, AUserFolderPutBackAfterTheStartKeepsItsLines) {
  std::string failures;
  for (const UserStore& s : ListStores())
    for (const bool save : {false, true}) {
      if (save && !s.openEdit) continue;
      Session r;
      fs::create_directories(r.user());
      WriteFileBytes(r.path(s), CrlfLines(s.old));
      fs::rename(r.user(), r.user() + ".away");
      r.start();
      // The program that started meanwhile may have shown the store from the new folder.
      s.open(r.p);
      fs::remove_all(r.user());
      fs::rename(r.user() + ".away", r.user());
      Lines want = s.old;
      if (save) {
        StoreEditWindow* edit = s.openEdit(r.p);
        edit->cmdSaveButton.userClick();
      } else {
        s.store(r.p, s.typed[0]);
        want.push_back(s.typed[0]);
      }
      if (const std::string lost = Lacking(r.file(s), want); !lost.empty())
        failures += std::string(s.file) + (save ? ", untouched Save" : ", a line stored") + ": lost" + lost + "\n";
    }
  EXPECT_EQ(failures, "");
}

// A line another program writes into the store's file while an edit window
// is open stays after the window's Save, beside the line the user typed.
TEST(StoreFileChanges, ALineAnotherProgramWroteStaysAfterAnEditWindowsSave) {
  std::string failures;
  for (const UserStore& s : ListStores()) {
    if (!s.openEdit) continue;
    Session r;
    fs::create_directories(r.user());
    WriteFileBytes(r.path(s), CrlfLines(s.old));
    r.start();
    s.open(r.p);
    StoreEditWindow* edit = s.openEdit(r.p);
    const std::string theirs = LineFor(s, 21);
    WriteFileBytes(r.path(s), FileBytes(r.path(s)) + theirs + "\r\n");
    edit->Text1.setText(s.edited + std::string("\r\n") + edit->Text1.Text());
    edit->cmdSaveButton.userClick();
    Lines want = s.old;
    want.push_back(theirs);
    want.push_back(s.edited);
    if (const std::string lost = Lacking(r.file(s), want); !lost.empty())
      failures += std::string(s.file) + ": lost" + lost + "\n";
  }
  EXPECT_EQ(failures, "");
}

// A copy of the user folder put back under the program: a delete or a
// Line up acts on the line the user chose, found in the lines the file
// holds then; a line the file no longer holds is said, and nothing changes.
TEST(StoreFileChanges, ADeleteOrAMoveActsOnTheChosenLineInTheFileAsItIsNow) {
  enum Press { DeleteLine, LineUpPress };
  struct Case {
    const char* what;
    int copiedAfter;  // lines 1, 2, 3 are stored; the copy is taken after this many
    int chosen;       // the line chosen in the list (which shows all three)
    Press press;
    std::vector<int> file;  // the lines the file holds afterwards, top first
    bool said;              // the line no longer there is said
  };
  const Case cases[] = {
      {"delete of a line the file no longer holds", 2, 3, DeleteLine, {2, 1}, true},
      {"delete of the third row, the file holding one line", 1, 1, DeleteLine, {}, false},
      {"Line up of the first line of the file", 2, 2, LineUpPress, {2, 1}, false},
      {"Line up of the third row, the file's second line", 2, 1, LineUpPress, {1, 2}, false},
  };
  std::string failures;
  for (const UserStore& s : ListStores())
    for (const Case& c : cases) {
      const auto up = LineUp(s.file);
      if (c.press == LineUpPress && !up) continue;
      Session r;
      r.start();
      s.open(r.p);
      for (int n = 1; n <= 3; ++n) {
        s.store(r.p, LineFor(s, n));
        if (n == c.copiedAfter) CopyFolder(r.user(), r.user() + ".copy");
      }
      CopyFolder(r.user() + ".copy", r.user());
      Select(*s.list(r.p), LineFor(s, c.chosen));
      const std::size_t from = r.said();
      if (c.press == DeleteLine) PressDelete(r.p, s.file);
      else up(r.p);
      Lines want;
      for (int n : c.file) want.push_back(LineFor(s, n));
      const Lines file = r.file(s);
      if (file != Stripped(want)) {
        failures += std::string(s.file) + ", " + c.what + ": the file holds";
        for (const std::string& l : file) failures += " [" + l + "]";
        failures += "\n";
      }
      if ((r.saying("(ErrStore011)", from) == 1) != c.said)
        failures += std::string(s.file) + ", " + c.what + ": said " + std::to_string(r.saying("(ErrStore011)", from)) +
                    " times that the line is no longer there\n";
    }
  EXPECT_EQ(failures, "");
}

// A favourite-line window closed by its close box after the Documents
// folder was made anew, before anything took the folder: its line is in
// the new folder.
TEST(StoreFileChanges, AFavouriteLineReachesAFolderMadeAnewAsItsWindowCloses) {
  std::string failures;
  for (const UserStore& s : UserStores()) {
    if (!s.replaces) continue;
    Session r;
    r.start();
    s.open(r.p);
    s.store(r.p, "107");
    const std::string docs = r.tp.documents;
    fs::remove_all(docs);
    fs::create_directory(docs);
    r.p.windows().form(s.closes).userClose();
    const std::string bytes = fs::exists(r.path(s)) ? FileBytes(r.path(s)) : "(no file)";
    if (bytes != "107\r\n") failures += std::string(s.file) + ": " + bytes + "\n";
  }
  EXPECT_EQ(failures, "");
}

// A folder made anew in which a folder stands in a store's place: the
// message of the stores not taken names it.
TEST(StoreFileChanges, AFolderInAStoresPlaceIsNamedAsNotTaken) {
  Session r;
  fs::create_directories(r.user());
  WriteFileBytes(r.user() + "/UniConstants.txt", "A=5\r\n");
  r.start();
  Main(r.p).cmdfRechner_Click();
  const std::string docs = r.tp.documents;
  fs::remove_all(docs);
  fs::create_directories(docs + "/KVLuser/UniConstants.txt");
  const std::size_t from = r.said();
  Uni(r.p).rText1.setText("2+3");
  Integer key = 13;
  Uni(r.p).rText1_KeyPress(key);
  const Lines said = r.saidSince(from);
  const bool named = std::any_of(said.begin(), said.end(), [&](const std::string& m) {
    return m.find("(ErrStore010)") != std::string::npos && m.find("UniConstants.txt") != std::string::npos;
  });
  EXPECT_TRUE(named) << "said " << said.size() << " messages";
}

// A grouping rewrites the equation and the constant store: a user folder
// that takes no write is said once a click.
TEST(StoreFileChanges, AGroupOnAFolderThatTakesNoWriteSaysItOnceAClick) {
  std::string failures;
  for (const UserStore& s : ListStores()) {
    if (!s.group || std::string(s.file).find("Equations") == std::string::npos ||
        std::string(s.file).find("Sub") != std::string::npos)
      continue;
    Session r;
    fs::create_directories(r.user());
    const std::string constants = std::string(s.file).replace(std::string(s.file).find("Equations"), 9, "Constants");
    WriteFileBytes(r.path(s), CrlfLines({"9+9 'b", "1+1 'a"}));
    WriteFileBytes(r.user() + "/" + constants, CrlfLines({"Z=1 'b", "B=2 'a"}));
    r.start();
    s.open(r.p);
    ::chmod(r.user().c_str(), 0555);
    for (int click = 1; click <= 2; ++click) {
      const std::size_t from = r.said();
      s.group(r.p);
      if (r.said() - from != 1)
        failures += std::string(s.file) + ", click " + std::to_string(click) + ": " + std::to_string(r.said() - from) +
                    " messages\n";
    }
    ::chmod(r.user().c_str(), 0755);
  }
  EXPECT_EQ(failures, "");
}

// A user folder that may not be entered: the calculator's opening says so
// once for all its stores.
TEST(StoreFileChanges, AUserFolderThatMayNotBeEnteredIsSaidOnceAtTheOpening) {
  const std::string failures = RunUnprivileged([] {
    Session r;
    fs::create_directories(r.user());
    WriteFileBytes(r.user() + "/UniEquations.txt", "1+1\r\n");
    r.start();
    ::chmod(r.user().c_str(), 0);
    const std::size_t from = r.said();
    Main(r.p).cmdfRechner_Click();
    const std::size_t said = r.saying("(ErrStore001)", from);
    ::chmod(r.user().c_str(), 0755);
    return said == 1 ? std::string() : "said " + std::to_string(said) + " times";
  });
  EXPECT_EQ(failures, "");
}

}  // namespace
}  // namespace kv::test
