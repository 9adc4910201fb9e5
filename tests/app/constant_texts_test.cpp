// A constant line the constant line refuses as the user types it is no
// constant by any other road either: as a store opens, as it is read again
// after another program wrote it, in an edit window's Save and in a Load,
// in each calculator that keeps constants. And a line a store takes defines
// the number the typed line gives it, never a part of it.
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "common/navigation_state.h"
#include "platform/services/files.h"
#include "user_stores.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

// Lines a typed constant line refuses: numbers with a second point, values
// that are no number, the name E.
const char* const kRefused[] = {"Q = 1..5", "Q = 1.2.3", "Q = 2..5", "Q = --3", "Q = 2+",
                                "Q = 3..",  "Q = 1e",    "Q = 3 +",  "E = 5"};

std::string Show(const Lines& lines) {
  std::string out;
  for (const std::string& l : lines) out += "[" + l + "]";
  return out.empty() ? "nothing" : out;
}

// Another program writes the file: a moment later, so that its stamp is another.
void WriteAsAnotherProgram(const std::string& path, const Lines& lines) {
  WriteFileBytes(path, CrlfLines(lines));
  fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(3));
}

std::vector<UserStore> ConstantStores() {
  std::vector<UserStore> out;
  for (UserStore& s : ListStores())
    if (std::string(s.file).find("Constants") != std::string::npos) out.push_back(std::move(s));
  return out;
}

bool Holds(const Lines& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (StripBlanks(l) == StripBlanks(line)) return true;
  return false;
}

TEST(ConstantTexts, ALineTheTypedLineRefusesIsNoConstantOnAnyRoad) {
  std::string failures;
  for (const UserStore& s : ConstantStores())
    for (const char* line : kRefused) {
      const std::string where = std::string(s.file) + " [" + line + "]";
      StoreFileSession r;
      fs::create_directories(r.user());
      // The opening: listed in the report of lines not imported, kept in the file.
      WriteFileBytes(r.path(s), CrlfLines({"A = 1", line}));
      r.start();
      s.open(r.p);
      if (Holds(ListLines(*s.list(r.p)), line)) failures += where + ", opening: listed\n";
      if (!Holds(SplitLines(FileBytes(r.path(s))), line)) failures += where + ", opening: gone from the file\n";
      // Read again after another program wrote it.
      r.p.windows().applicationDeactivated();
      WriteAsAnotherProgram(r.path(s), {"B = 2", line});
      r.p.windows().applicationActivated();
      if (ListLines(*s.list(r.p)) != Lines{"B = 2"})
        failures += where + ", read again: the list holds " + Show(ListLines(*s.list(r.p))) + "\n";
      // Typed: one message, nothing stored.
      WriteAsAnotherProgram(r.path(s), {"B = 2"});
      std::size_t from = r.said();
      s.store(r.p, line);
      if (r.saidSince(from).size() != 1) failures += where + ", typed: said " + Show(r.saidSince(from)) + "\n";
      if (Holds(ListLines(*s.list(r.p)), line) || Holds(SplitLines(FileBytes(r.path(s))), line))
        failures += where + ", typed: stored\n";
      // The edit window's Save: refused, naming the line; the text stays.
      StoreEditWindow* edit = s.openEdit(r.p);
      const std::string before = FileBytes(r.path(s));
      const std::string text = std::string(line) + "\r\n" + edit->Text1.Text();
      edit->Text1.setText(text);
      from = r.said();
      edit->cmdSaveButton.userClick();
      const Lines said = r.saidSince(from);
      if (said.size() != 1 || said[0].find(line) == std::string::npos)
        failures += where + ", Save: said " + Show(said) + "\n";
      if (edit->Text1.Text() != text) failures += where + ", Save: the text went\n";
      if (FileBytes(r.path(s)) != before) failures += where + ", Save: the file holds " + FileBytes(r.path(s)) + "\n";
      // A Load: the line is not loaded.
      const std::string chosen = r.tp.documents + "/chosen.txt";
      WriteFileBytes(chosen, CrlfLines({"C = 3", line}));
      r.tp.commonDialog().ChooseFile(chosen);
      s.load(r.p);
      const Lines listed = ListLines(*s.list(r.p));
      if (Holds(listed, line) || !Holds(listed, "C = 3")) failures += where + ", Load: the list holds " + Show(listed) + "\n";
    }
  EXPECT_EQ(failures, "");
}

// Values made of the characters a store's constant line may hold: each one
// the store takes defines the number the typed line gives it, and none the
// typed line refuses is taken. The universal and the smart calculator
// compute with their constants on their own (the plot window needs a run).
TEST(ConstantTexts, AConstantAStoreTakesIsTheNumberTheTypedLineGivesIt) {
  std::mt19937 random(91);
  const std::string alphabet = "0123456789.+-E ";
  Lines values = {"+5", "-5", "3.", ".5", "-.5", "1E5", "1E+5", "1E-5", "1.5E3", "1.E5", "1.5e-3", "00", "0",
                  "+-3", "++3", "1E5.5", ".E5", "."};
  while (values.size() < 160) {
    std::string v;
    const int n = 1 + static_cast<int>(random() % 5);
    for (int k = 0; k < n; ++k) v += alphabet[random() % alphabet.size()];
    if (v.find_first_not_of(' ') != std::string::npos) values.push_back(v);
  }
  std::string failures;
  const std::vector<UserStore> stores = ListStores();
  for (const UserStore& s : ConstantStores()) {
    if (std::string(s.file).starts_with("Plot")) continue;
    const UserStore& formulas = stores[std::string(s.file).starts_with("Uni") ? 0 : 4];
    StoreFileSession typed, stored;
    typed.start();
    s.open(typed.p);
    stored.start();
    s.open(stored.p);
    for (const std::string& v : values) {
      const std::string line = "Q = " + v;
      std::size_t from = typed.said();
      typed.p.navigation().gLastResult = -7;
      s.store(typed.p, line);
      const bool typedTakes = typed.said() == from && Holds(ListLines(*s.list(typed.p)), "Q =" + Str(typed.p.navigation().gLastResult));
      const double typedValue = typed.p.navigation().gLastResult;

      stored.p.windows().applicationDeactivated();
      WriteAsAnotherProgram(stored.path(s), {line});
      stored.p.windows().applicationActivated();
      const bool storeTakes = Holds(ListLines(*s.list(stored.p)), line);
      from = stored.said();
      stored.p.navigation().gLastResult = -7;
      formulas.store(stored.p, "Q*1");
      const bool computed = stored.said() == from;
      const double storedValue = stored.p.navigation().gLastResult;

      const std::string where = std::string(s.file) + " [" + line + "]";
      if (storeTakes && !typedTakes) failures += where + ": the store takes what the typed line refuses\n";
      if (storeTakes && (!computed || std::bit_cast<std::uint64_t>(storedValue) != std::bit_cast<std::uint64_t>(typedValue)))
        failures += where + ": stored it computes as " + Str(storedValue) + ", typed it is " + Str(typedValue) + "\n";
      if (!storeTakes && computed) failures += where + ": refused by the store, yet Q computes as " + Str(storedValue) + "\n";
    }
  }
  EXPECT_EQ(failures, "");
}

// A repeated name the opening refused stays in the file until its report
// is closed; a change that takes away the entry it repeats makes it the
// entry the next start lists: the list shows it too, and the next start
// shows what the list shows. Also where a Load's report took the place of
// the opening's.
TEST(ConstantTexts, AfterAChangeTheListShowsWhatTheNextStartShows) {
  struct Change {
    const char* what;
    std::function<void(StoreFileSession&, const UserStore&)> make;
  };
  const Change changes[] = {
      {"a Load", [](StoreFileSession& r, const UserStore& s) {
         const std::string chosen = r.tp.documents + "/chosen.txt";
         WriteFileBytes(chosen, CrlfLines({"B = 3"}));
         r.tp.commonDialog().ChooseFile(chosen);
         s.load(r.p);
       }},
      {"Delete line", [](StoreFileSession& r, const UserStore& s) {
         s.list(r.p)->userSelect(0);
         PressDelete(r.p, s.file);
       }},
      {"a constant stored", [](StoreFileSession& r, const UserStore& s) { s.store(r.p, "C = 4"); }},
  };
  std::string failures;
  for (const UserStore& s : ConstantStores())
    for (const Change& c : changes) {
      const std::string where = std::string(s.file) + ", " + c.what;
      StoreFileSession r;
      fs::create_directories(r.user());
      WriteFileBytes(r.path(s), CrlfLines({"A = 1", "A = 2"}));
      r.start();
      s.open(r.p);
      c.make(r, s);
      const Lines shown = Stripped(ListLines(*s.list(r.p)));
      r.tp.program.reset();
      ProgramOn next(r.tp.documents, r.tp.programFolder);
      s.open(*next.program);
      const Lines started = Stripped(ListLines(*s.list(*next.program)));
      if (shown != started) failures += where + ": the list shows " + Show(shown) + ", the next start " + Show(started) + "\n";
      if (!Holds(SplitLines(FileBytes(r.path(s))), "A = 2")) failures += where + ": A = 2 left the file\n";
    }
  EXPECT_EQ(failures, "");
}

}  // namespace
}  // namespace kv::test
