// A store read again (as its window comes to the front, from another window
// or from another program; before a change; as an evaluator computes with
// it) shows and computes with what its window's opening gives, checks and
// report included; a read that changes a list never moves the user's click:
// the click chooses the line the user saw under the pointer, and the choice
// stays on its text after the read (or is said to be gone).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "common/line_text.h"
#include "common/store_files.h"
#include "matrix/matrix_windows.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"
#include "shell_fixture.h"
#include "user_stores.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

struct Session : StoreSession {
  std::string path(const std::string& file) const { return user() + "/" + file; }
  Lines file(const std::string& file) const { return SplitLines(FileBytes(path(file))); }
  std::size_t saying(const std::string& tag, std::size_t from) const {
    const Lines m = saidSince(from);
    return static_cast<std::size_t>(
        std::count_if(m.begin(), m.end(), [&](const std::string& x) { return x.find(tag) != std::string::npos; }));
  }
};

Lines Items(const ListBox& list) { return list.items(); }

std::string Show(const Lines& lines) {
  std::string out;
  for (const std::string& l : lines) out += " [" + l + "]";
  return out;
}

// Another program writes the file: a moment later, so that its stamp is another.
void WriteAsAnotherProgram(const std::string& path, const Lines& lines) {
  WriteFileBytes(path, CrlfLines(lines));
  fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(3));
}

std::vector<UserStore> ListStores() {
  std::vector<UserStore> out;
  for (UserStore& s : UserStores())
    if (!s.replaces) out.push_back(std::move(s));
  return out;
}

// The lines each store's file holds for the checks: refused lines, repeated
// names, a nameless line, lines without a value, empty lines.
Lines Awkward(const UserStore& s) {
  const std::string file = s.file;
  if (file.find("Constants") != std::string::npos) return {"A =", "B = 2", "= 5", "Q = 3", "Q = 4", "7+7", "", "C = 1"};
  if (file.find("Sub") != std::string::npos) return {"S1 = X+1", "", "S1 = X+2", "S2 = X*2"};
  return {"1+1", "", "Y = 2*X", "y = 3", "2+2", "   ", "1 + 1"};
}

// Every list store of the program is in the table the roads below read
// from: the stores a window shows, listed from the program.
TEST(StoreRereads, EveryStoreOfTheProgramHasItsWindowsLoader) {
  Session r;
  r.start();
  std::string failures;
  for (const StoreInfo& store : Stores()) {
    Form& window = r.p.windows().form(std::string(store.list.window.name));
    if (dynamic_cast<StoreWindow*>(&window) == nullptr)
      failures += std::string(store.fileName) + ": its window " + window.ClassName() + " has no loader\n";
    const auto users = UserStores();
    if (std::none_of(users.begin(), users.end(), [&](const UserStore& u) { return u.file == store.fileName; }))
      failures += std::string(store.fileName) + ": no user road in the tests' table\n";
  }
  EXPECT_EQ(failures, "");
}

// What a window's opening shows of a store file is what every later read
// shows: the read as the window comes to the front again (from another
// window, and from another program) and the read before a change.
TEST(StoreRereads, EveryReadShowsWhatTheOpeningShows) {
  std::string failures;
  for (const UserStore& s : ListStores()) {
    // The opening, in a program of its own.
    Lines opened;
    std::size_t openingSaid = 0;
    {
      Session o;
      fs::create_directories(o.user());
      WriteFileBytes(o.path(s.file), CrlfLines(Awkward(s)));
      o.start();
      const std::size_t from = o.said();
      s.open(o.p);
      opened = Items(*s.list(o.p));
      openingSaid = o.said() - from;
    }
    for (const char* road : {"another window", "another program", "a change"}) {
      Session r;
      fs::create_directories(r.user());
      WriteFileBytes(r.path(s.file), CrlfLines({}));
      r.start();
      s.open(r.p);
      WindowSystem& ws = r.p.windows();
      Form& window = s.list(r.p)->owner();
      WriteAsAnotherProgram(r.path(s.file), Awkward(s));
      const std::size_t from = r.said();
      Lines want = opened;
      if (std::string(road) == "another window") {
        Main(r.p).Show();
        ws.activate(Main(r.p));
        window.Show();
        ws.activate(window);
      } else if (std::string(road) == "another program") {
        ws.applicationDeactivated();
        ws.applicationActivated();
      } else {
        // A line stored on top (of a name of its own); the store step leaves
        // out empty entries.
        const std::string line = std::string(s.file).find("Constants") != std::string::npos ? "N9=9" : s.typed[1];
        s.store(r.p, line);
        want.insert(want.begin(), line);
        std::erase_if(want, [](const std::string& l) { return Trim(l).empty(); });
      }
      Lines shown = Items(*s.list(r.p));
      if (std::string(road) == "a change") std::erase_if(shown, [](const std::string& l) { return Trim(l).empty(); });
      if (Stripped(shown) != Stripped(want))
        failures += std::string(s.file) + ", read as from " + road + ":" + Show(shown) + ", the opening:" + Show(want) + "\n";
      // The opening's report (or a message) comes with the read.
      if (openingSaid == 0 && r.said() != from && std::string(road) != "a change")
        failures += std::string(s.file) + ", read as from " + road + ": said what the opening does not\n";
    }
  }
  EXPECT_EQ(failures, "");
}

// A constant the opening refuses computes as no constant after a read, in
// each calculator that computes with constants.
TEST(StoreRereads, AConstantTheOpeningRefusesIsNoConstantAfterARead) {
  struct Case {
    const char* file;
    const char* line;  // typed and confirmed with Return
    const char* tag;   // the message of the name that is not defined
  };
  const Case cases[] = {
      {"UniConstants.txt", "A*2", "(ErrClass090)"},
      {"SmartConstants.txt", "A*2", "(ErrClass054)"},
  };
  std::string failures;
  for (const Case& c : cases) {
    for (const UserStore& s : ListStores()) {
      if (std::string(s.file) != c.file) continue;
      const UserStore formulas = ListStores()[std::string(c.file).starts_with("Uni") ? 0 : 4];
      Session r;
      r.start();
      s.open(r.p);
      Main(r.p).Show();
      r.p.windows().activate(Main(r.p));
      WriteAsAnotherProgram(r.path(c.file), {"A =", "B = 2"});
      Form& window = s.list(r.p)->owner();
      window.Show();
      r.p.windows().activate(window);
      const std::size_t from = r.said();
      formulas.store(r.p, c.line);
      if (r.saying(c.tag, from) != 1)
        failures += std::string(c.file) + ": " + c.line + " said " + std::to_string(r.saying(c.tag, from)) +
                    " times that A is not defined\n";
    }
  }
  EXPECT_EQ(failures, "");
}

// The plot window's formula store shows the empty lines of its file, at its
// opening and at every read after it.
TEST(StoreRereads, ThePlotFormulaStoreShowsItsEmptyLines) {
  Session r;
  fs::create_directories(r.user());
  WriteFileBytes(r.path("PlotEquations.txt"), CrlfLines({"Y=X", "", "Z=X+1"}));
  r.start();
  const UserStore plot = ListStores()[2];
  plot.open(r.p);
  EXPECT_EQ(Items(*plot.list(r.p)), (Lines{"Y=X", "", "Z=X+1"}));
  WriteAsAnotherProgram(r.path("PlotEquations.txt"), {"W=X", "", "", "Y=X"});
  r.p.windows().applicationDeactivated();
  r.p.windows().applicationActivated();
  EXPECT_EQ(Items(*plot.list(r.p)), (Lines{"W=X", "", "", "Y=X"}));
}

// A click that brings its window to the front chooses the line the user saw
// under the pointer, though another program changed the file meanwhile and
// the window reads it again as it comes to the front: the read waits until
// the click has chosen, and keeps the choice on its text; Delete line then
// deletes that line. A line the file no longer holds is said, and nothing
// is deleted.
TEST(StoreRereads, AClickThatBringsTheWindowToTheFrontChoosesTheLineTheUserSaw) {
  struct Case {
    const char* what;
    int copiedAfter;       // lines 1, 2, 3 are stored; another program puts back a copy taken after this many
    bool zeroOnTop;        // or writes a line 0 on top of the file
    bool clickedGone;      // or removes the line clicked
    std::vector<int> file; // the file after Delete line, top first
  };
  const Case cases[] = {
      {"a copy put back", 2, false, false, {1}},
      {"a line written on top", 0, true, false, {0, 3, 1}},
      {"the clicked line removed", 0, false, true, {3, 1}},
  };
  std::string failures;
  for (const UserStore& s : ListStores())
    for (const Case& c : cases) {
      auto line = [&](int n) { return std::string(s.file).find("Constants") != std::string::npos
                                           ? "K" + std::to_string(n) + "=" + std::to_string(n)
                                       : std::string(s.file).find("Sub") != std::string::npos
                                           ? "S" + std::to_string(n) + " = X+" + std::to_string(n)
                                       : std::string(s.file) == "PlotEquations.txt"
                                           ? "Y" + std::to_string(n) + "=X+" + std::to_string(n)
                                           : std::to_string(n) + "+" + std::to_string(n); };
      const std::string where = std::string(s.file) + ", " + c.what;
      Session r;
      r.start();
      s.open(r.p);
      WindowSystem& ws = r.p.windows();
      Lines copy;
      for (int n = 1; n <= 3; ++n) {
        s.store(r.p, line(n));
        if (n == c.copiedAfter) copy = r.file(s.file);
      }
      ListBox& list = *s.list(r.p);
      Form& window = list.owner();
      // Another window of the program in front.
      Main(r.p).Show();
      ws.activate(Main(r.p));
      Lines theirs = r.file(s.file);
      if (c.copiedAfter > 0) theirs = copy;
      if (c.zeroOnTop) theirs.insert(theirs.begin(), line(0));
      if (c.clickedGone) std::erase_if(theirs, [&](const std::string& l) { return StripBlanks(l) == StripBlanks(line(2)); });
      WriteAsAnotherProgram(r.path(s.file), theirs);
      // The click on line 2 as the list showed it: the window comes to the
      // front, the press chooses, the read follows once the click is over.
      int row = -1;
      for (int i = 0; i < list.ListCount(); ++i)
        if (StripBlanks(list.List(i)) == StripBlanks(line(2))) row = i;
      if (row < 0) {
        failures += where + ": line 2 is not shown\n";
        continue;
      }
      const std::size_t from = r.said();
      ws.holdFront(true);
      window.Show();
      ws.activate(window);
      list.userSelect(row);
      ws.holdFront(false);
      const bool gone = r.saying("(ErrStore011)", from) == 1;
      if (gone != c.clickedGone)
        failures += where + ": said " + std::to_string(r.saying("(ErrStore011)", from)) + " times that line 2 is gone\n";
      const std::string chosen = list.ListIndex() < 0 ? "" : StripBlanks(list.List(list.ListIndex()));
      if (chosen != (c.clickedGone ? "" : StripBlanks(line(2))))
        failures += where + ": the list shows \"" + chosen + "\" chosen\n";
      PressDelete(r.p, s.file);
      Lines want;
      for (int n : c.file) want.push_back(StripBlanks(line(n)));
      const Lines now = Stripped(r.file(s.file));
      Lines held;
      for (const std::string& l : now)
        if (!l.empty()) held.push_back(l);
      if (held != want) failures += where + ": after Delete line the file holds" + Show(held) + "\n";
    }
  EXPECT_EQ(failures, "");
}

// A window the user comes back to from another program shows its stores as
// their files hold them now.
TEST(StoreRereads, AWindowTheUserComesBackToFromAnotherProgramShowsItsStoresAsTheyAre) {
  std::string failures;
  for (const UserStore& s : ListStores()) {
    Session r;
    r.start();
    s.open(r.p);
    s.store(r.p, s.typed[0]);
    Lines theirs = r.file(s.file);
    theirs.insert(theirs.begin(), s.typed[1]);
    r.p.windows().applicationDeactivated();
    WriteAsAnotherProgram(r.path(s.file), theirs);
    r.p.windows().applicationActivated();
    if (Stripped(Items(*s.list(r.p))) != Stripped(theirs))
      failures += std::string(s.file) + ":" + Show(Items(*s.list(r.p))) + "\n";
  }
  EXPECT_EQ(failures, "");
}

// The smart calculator's Line up and Line down write the file, as the other
// calculators' do, and move the chosen line among the lines it holds now.
TEST(StoreRereads, TheSmartCalculatorsMovesAreWritten) {
  std::string failures;
  for (const UserStore& s : ListStores()) {
    if (!std::string(s.file).starts_with("Smart")) continue;
    const bool constants = std::string(s.file).find("Constants") != std::string::npos;
    Session r;
    fs::create_directories(r.user());
    const Lines lines = constants ? Lines{"A=1", "B=2", "C=3"} : Lines{"1+1", "2+2", "3+3"};
    WriteFileBytes(r.path(s.file), CrlfLines(lines));
    r.start();
    s.open(r.p);
    smallfrm4& smart = Smart(r.p);
    ListBox& list = *s.list(r.p);
    list.setListIndex(2);
    (constants ? smart.cmdVzeileUP : smart.cmdLineUP).Click();
    const Lines up{lines[0], lines[2], lines[1]};
    if (r.file(s.file) != up) failures += std::string(s.file) + ", Line up:" + Show(r.file(s.file)) + "\n";
    // Another program writes a line on top; Line down of the chosen line
    // moves it among the file's lines as they are now.
    Lines theirs = r.file(s.file);
    const std::string top = constants ? "Z=9" : "9+9";
    theirs.insert(theirs.begin(), top);
    WriteAsAnotherProgram(r.path(s.file), theirs);
    (constants ? smart.cmdVzeileDown : smart.cmdLineDown).Click();
    const Lines down{top, lines[0], lines[1], lines[2]};
    if (r.file(s.file) != down) failures += std::string(s.file) + ", Line down:" + Show(r.file(s.file)) + "\n";
    if (list.ListIndex() < 0 || list.List(list.ListIndex()) != lines[2])
      failures += std::string(s.file) + ": the moved line is not chosen\n";
  }
  EXPECT_EQ(failures, "");
}

// The matrix cells compute with the smart constants as their file holds
// them now: after a first Invert without the Documents folder (said), and
// after another program wrote the constants anew.
TEST(StoreRereads, MatrixCellsComputeWithTheSmartConstantsAsTheyAreNow) {
  Session r;
  fs::create_directories(r.user());
  WriteFileBytes(r.path("SmartConstants.txt"), CrlfLines({"B = 5"}));
  r.start();
  Main(r.p).cmdMatrizen_Click();
  FormMatrixInv& inv = r.p.windows().form(FormMatrixInv::kWindow);
  inv.Show();
  auto enter = [](TextBox& box, const std::string& text) {
    box.setText("");
    box.userType(text);
    box.userKey(13, 0, 13);
  };
  enter(*inv.sizeFields[0], "2");
  for (const char* cell : {"B*2", "17", "1", "1"}) enter(*inv.editors[static_cast<std::size_t>(inv.pEditing)], cell);
  const std::string docs = r.tp.documents;
  auto invert = [&] {
    const std::size_t from = r.said();
    inv.Command1.userClick();
    return r.saidSince(from);
  };
  auto said = [](const Lines& messages, const std::string& tag) {
    return std::any_of(messages.begin(), messages.end(), [&](const std::string& m) { return m.find(tag) != std::string::npos; });
  };
  fs::rename(docs, docs + ".away");
  const Lines first = invert();
  fs::rename(docs + ".away", docs);
  EXPECT_TRUE(said(first, "(ErrStore001)") || said(first, "(ErrClass054)")) << "the first Invert said nothing";
  const Lines second = invert();
  EXPECT_FALSE(said(second, "(ErrClass054)")) << "B is not defined after the folder came back";
  frmInvResultMatrix& result = r.p.windows().form(frmInvResultMatrix::kWindow);
  // B = 5: the inverse of (10 17; 1 1) begins with -1/7.
  EXPECT_NEAR(std::stod(Trim(result.Grid.TextMatrix(1, 1))), -1.0 / 7, 1e-3);
  WriteAsAnotherProgram(r.path("SmartConstants.txt"), {"B = 1"});
  const Lines third = invert();
  EXPECT_FALSE(said(third, "(ErrClass054)"));
  // B = 1: the inverse of (2 17; 1 1) begins with -1/15.
  EXPECT_NEAR(std::stod(Trim(result.Grid.TextMatrix(1, 1))), -1.0 / 15, 1e-3);
}

// A list read again as its window comes back from another program shows
// the rows the user looked at, or, where the file no longer holds them,
// the list from its first line.
TEST(StoreRereads, AListReadAgainKeepsTheViewOrShowsFromItsFirstLine) {
  auto line = [](const UserStore& s, int i) {
    const std::string file = s.file, n = std::to_string(i);
    if (file.find("Constants") != std::string::npos) return "N" + n + " = " + n;
    if (file.find("Sub") != std::string::npos) return "S" + n + " = X+" + n;
    return n + "+1";
  };
  const struct {
    const char* name;
    int top;    // where the user scrolled in 100 lines
    int lines;  // the file another program wrote
    int topAfter;
  } cases[] = {{"a line more", 50, 101, 50}, {"the rows looked at gone", 50, 50, 0}, {"a few lines", 50, 2, 0},
               {"unscrolled", 0, 101, 0}};
  std::string failures;
  for (const UserStore& s : ListStores())
    for (const auto& c : cases) {
      const std::string where = std::string(s.file) + ", " + c.name + ": ";
      Session r;
      fs::create_directories(r.user());
      Lines lines;
      for (int i = 0; i < 100; ++i) lines.push_back(line(s, i));
      WriteFileBytes(r.path(s.file), CrlfLines(lines));
      r.start();
      s.open(r.p);
      ListBox& list = *s.list(r.p);
      list.setTopIndex(c.top);
      if (list.TopIndex() != c.top || list.ListCount() != 100) {
        failures += where + "the list could not be scrolled to " + std::to_string(c.top) + "\n";
        continue;
      }
      Lines now;
      for (int i = 0; i < c.lines; ++i) now.push_back(line(s, i));
      WriteAsAnotherProgram(r.path(s.file), now);
      r.p.windows().applicationDeactivated();
      r.p.windows().applicationActivated();
      if (list.ListCount() != c.lines) failures += where + "the list was not read again\n";
      else if (list.TopIndex() != c.topAfter)
        failures += where + "shows from [" + list.List(list.TopIndex()) + "], not from [" + list.List(c.topAfter) + "]\n";
    }
  EXPECT_EQ(failures, "");
}

}  // namespace
}  // namespace kv::test
