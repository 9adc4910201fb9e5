// A seeded random run of a user at the stores while another program writes
// their files: between the user's steps (lines stored in every store,
// deletions, Line up, Undo, edit-window Saves with a line typed and one
// deleted, Group, Loads, restarts) it appends a line to a store file,
// rewrites one in place, changes a line in place keeping the file's size,
// puts back an earlier copy of the user folder or of the whole Documents
// folder, or renames the user folder away for a start and back after it;
// and while a write of the program is under way (its new file on disk, not
// yet renamed) it appends a line to that file, rewrites it, or changes a
// line in it. Each seed runs on the file system's own times and on
// whole-second times as ext2 with small inodes keeps them, all in one
// second (the stamps the program sees and its clock: a change of the same
// size leaves the stamp alone), once with the names exchanged at the rename
// and once as on a file system that cannot. After every step each
// line the user stored and did not delete, and each line the other program
// wrote and nobody deleted, is in its file; a line the user deleted is not;
// a delete removes the chosen line from the file as it is then and a Line
// up swaps it with the line above it there, nothing else moving, and lines
// appended while it wrote follow at the file's end; a write whose file was
// changed otherwise meanwhile leaves the other program's file and says so.
// Each run prints its seed; KV_WRITER_SEED replays one (KV_WRITER_MODE:
// 0 the file system's times, 1 whole seconds, 2 whole seconds without the
// exchange), KV_WRITER_TRACE prints each step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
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

std::string Key(const std::string& line) { return UCase(StripBlanks(line)); }

// How the program sees the files' times, and what a rename can do.
enum class Times { Own, WholeSeconds, WholeSecondsNoExchange };

class SecondWriter {
 public:
  SecondWriter(std::string root, unsigned seed, Times times)
      : root_(std::move(root)), docs_(root_ + "/Documents"), user_(docs_ + "/KVLuser"),
        programFolder_(root_ + "/Program"), rng_(seed), times_(times) {
    fs::create_directories(user_);
    fs::create_directories(programFolder_);
    for (std::size_t i = 0; i < stores_.size(); ++i) {
      WriteFileBytes(Path(i), CrlfLines(stores_[i].old));
      if (stores_[i].replaces) value_[i] = Key(stores_[i].old.front());
      else
        for (const std::string& line : stores_[i].old) expected_[i].insert(Key(line));
    }
  }

  std::string Run(int steps) {
    Start(false);
    for (step_ = 1; step_ <= steps && failure_.empty(); ++step_) {
      said_ = Said();
      mid_ = MidWrite{};
      midChance_ = Pick(3) == 0;
      Step();
      Check();
    }
    return failure_.empty() ? "" : failure_ + "\ntrail:\n" + trail_;
  }

 private:
  Program& p() { return *program_->program; }
  std::size_t Said() const { return program_->fakes.messageBox->calls.size(); }
  std::string Path(std::size_t i) const { return user_ + "/" + stores_[i].file; }
  std::vector<std::string> File(std::size_t i) const {
    std::vector<std::string> keys;
    if (!fs::is_regular_file(Path(i))) return keys;
    for (const std::string& l : SplitLines(FileBytes(Path(i))))
      if (!StripBlanks(l).empty()) keys.push_back(Key(l));
    return keys;
  }
  void Note(const std::string& what) {
    trail_ += std::to_string(step_) + ": " + what + "\n";
    if (std::getenv("KV_WRITER_TRACE")) std::cout << step_ << ": " << what << std::endl;
  }
  void Fail(const std::string& what) {
    if (failure_.empty()) failure_ = "step " + std::to_string(step_) + ": " + what;
  }
  template <class T>
  T Pick(T n) {
    return std::uniform_int_distribution<T>(0, n - 1)(rng_);
  }
  static std::string Show(const std::vector<std::string>& keys) {
    std::string out;
    for (const std::string& k : keys) out += " [" + k + "]";
    return out;
  }

  // Starts the program; with `away`, the user folder is renamed away for
  // the start (which makes a new, empty one) and put back after it.
  void Start(bool away) {
    if (away) fs::rename(user_, user_ + ".away");
    program_ = std::make_unique<ProgramOn>(docs_, programFolder_);
    ScriptedMessageBox* box = program_->fakes.messageBox;
    box->onShow = [box](const ScriptedMessageBox::Call& call) {
      if (MsgBoxButtons(call.style).size() > 1) box->answers.push_back(vbYes);
    };
    StoreFileView& view = StoreFileViewOf(p());
    if (times_ != Times::Own) {
      // Every time the same whole second, and the clock within it: the run
      // takes no longer than a second for the program.
      constexpr std::int64_t kSecond = 1'700'000'000'000'000'000;
      view.stamp = [](const FileStamp& s) {
        FileStamp whole = s;
        if (whole.kind != 0) whole.modifiedNs = whole.changedNs = kSecond;
        return whole;
      };
      view.clockNs = [] { return kSecond + 500'000'000; };
    }
    view.exchange = times_ != Times::WholeSecondsNoExchange;
    view.atStep = [this](const std::string& path, ReplaceStep step) {
      if (step == ReplaceStep::BeforeSwap) WhileWriting(path);
    };
    for (const UserStore& s : stores_) s.open(p());
    if (away) {
      fs::remove_all(user_);
      fs::rename(user_ + ".away", user_);
    }
  }

  std::string NewLine(const UserStore& s) {
    const int n = ++made_;
    const std::string file = s.file, k = std::to_string(n);
    if (s.replaces) return k;
    if (file.find("SubEquations") != std::string::npos) return "S" + k + " = X+" + k;
    if (file.find("Constants") != std::string::npos) return "Q" + k + "=" + k;
    if (file == "PlotEquations.txt") return "Y" + k + "=X+" + k;
    return k + "+" + k;
  }

  // ---- the user ----

  void StoreLine(std::size_t i) {
    const UserStore& s = stores_[i];
    const std::string line = NewLine(s);
    Note("store " + line + " in " + s.file);
    s.store(p(), line);
    const std::vector<std::string> after = File(i);
    if (Changed(i)) {
      // Refused: the file is as the other program left it.
      if (std::find(after.begin(), after.end(), Key(line)) == after.end()) return;
    }
    if (s.replaces) {
      value_[i] = Key(line);
      return;
    }
    expected_[i].insert(Key(line));
    deleted_[i].erase(Key(line));
  }

  ListBox* List(std::size_t i) { return stores_[i].list ? stores_[i].list(p()) : nullptr; }

  void DeleteLine(std::size_t i) {
    ListBox* list = List(i);
    if (!list || list->ListCount() == 0) return;
    const std::string line = Key(list->List(Pick(list->ListCount())));
    Select(*list, line);
    const std::vector<std::string> before = File(i);
    Note("delete " + line + " from " + stores_[i].file + " (the file:" + Show(before) + ")");
    PressDelete(p(), stores_[i].file);
    const std::vector<std::string> after = File(i);
    if (before.empty()) {
      // An empty file holds no lines to take the place of those the list
      // shows: the change is built on the list.
      if (std::find(after.begin(), after.end(), line) == after.end()) Deleted(i, line);
      return;
    }
    std::vector<std::string> want = before;
    const auto at = std::find(want.begin(), want.end(), line);
    if (Changed(i)) {
      want = mid_.left;
    } else if (at == want.end()) {
      if (Said() == said_) Fail("the delete of a line the file no longer holds said nothing");
    } else {
      want.erase(at);
      Deleted(i, line);
    }
    Appended(i, want);
    if (after != want) Fail("after the delete the file holds" + Show(after) + ", not" + Show(want));
  }

  void Deleted(std::size_t i, const std::string& line) {
    expected_[i].erase(line);
    deleted_[i].insert(line);
    undo_[i].push_back(line);
  }

  void MoveUp(std::size_t i) {
    const std::string file = stores_[i].file;
    const bool writes = file.starts_with("Uni") || file.starts_with("Plot");
    ListBox* list = List(i);
    if (!writes || file.find("Sub") != std::string::npos || !list || list->ListCount() == 0) return;
    const std::string line = Key(list->List(Pick(list->ListCount())));
    Select(*list, line);
    const std::vector<std::string> before = File(i);
    Note("Line up " + line + " in " + file + " (the file:" + Show(before) + ")");
    if (file == "UniEquations.txt") Uni(p()).cmdLineUP.Click();
    else if (file == "UniConstants.txt") Uni(p()).cmdVzeileUP.Click();
    else if (file == "PlotEquations.txt") Plot(p()).cmdLineUP.Click();
    else Plot(p()).cmdVzeileUP.Click();
    if (before.empty()) return;
    std::vector<std::string> want = before;
    const auto at = std::find(want.begin(), want.end(), line);
    if (at != want.end() && at != want.begin()) std::iter_swap(at, at - 1);
    if (Changed(i)) want = mid_.left;
    Appended(i, want);
    const std::vector<std::string> after = File(i);
    if (after != want) Fail("after Line up the file holds" + Show(after) + ", not" + Show(want));
  }

  void Undo(std::size_t i) {
    const std::string file = stores_[i].file;
    if (undo_[i].empty()) return;
    const std::string line = undo_[i].back();
    Note("undo in " + file + " (" + line + " deleted last)");
    if (file == "UniEquations.txt") Uni(p()).cmdUnDo.Click();
    else if (file == "UniConstants.txt") Uni(p()).cmdUnDo2.Click();
    else if (file == "PlotEquations.txt") Plot(p()).cmdUnDo.Click();
    else if (file == "PlotConstants.txt") Plot(p()).cmdUnDo2.Click();
    else if (file == "SmartEquations.txt") Smart(p()).UndoEqLineSmart();
    else if (file == "SmartConstants.txt") Smart(p()).UndoConstLineSmart();
    else SubEq(p(), file.starts_with("Uni") ? "frmUniSubEq" : "frmPlottSubEq").cmdUnDo.Click();
    const std::vector<std::string> after = File(i);
    if (!after.empty() && after.front() == line) {
      undo_[i].pop_back();
      expected_[i].insert(line);
      deleted_[i].erase(line);
    }
  }

  void SaveEdit(std::size_t i) {
    const UserStore& s = stores_[i];
    if (!s.openEdit) return;
    StoreEditWindow* edit = s.openEdit(p());
    std::vector<std::string> text = SplitLines(edit->Text1.Text());
    const std::string added = NewLine(s);
    text.insert(text.begin(), added);
    std::string gone;
    if (text.size() > 2 && Pick(2) == 0) {
      const std::size_t at = 1 + Pick(text.size() - 1);
      gone = Key(text[at]);
      text.erase(text.begin() + static_cast<std::ptrdiff_t>(at));
    }
    Note("edit " + std::string(s.file) + ": " + added + " on top" + (gone.empty() ? "" : ", " + gone + " out") +
         ", Save");
    edit->Text1.setText(CrlfLines(text));
    edit->cmdSaveButton.userClick();
    if (edit->HoldsUnwrittenText()) {
      if (Said() == said_) Fail("a Save that kept its text said nothing");
      return;
    }
    expected_[i].insert(Key(added));
    if (!gone.empty()) {
      expected_[i].erase(gone);
      deleted_[i].insert(gone);
    }
    if (Pick(3) == 0) edit->cmdCloseButton.userClick();
  }

  // A Load menu: the store takes the chosen file's lines in place of its own.
  void Load(std::size_t i) {
    const UserStore& s = stores_[i];
    if (!s.load) return;
    const std::vector<std::string> lines{NewLine(s), NewLine(s)};
    const std::string chosen = root_ + "/chosen.txt";
    WriteFileBytes(chosen, CrlfLines(lines));
    Note(std::string("load ") + lines[0] + ", " + lines[1] + " into " + s.file);
    // The load replaces the lines the user saw; another program's lines the
    // list does not show yet stay.
    std::set<std::string> seen;
    if (ListBox* list = List(i))
      for (const std::string& l : list->items()) seen.insert(Key(l));
    program_->fakes.commonDialog->ChooseFile(chosen);
    s.load(p());
    const std::vector<std::string> after = File(i);
    const bool taken = std::all_of(lines.begin(), lines.end(), [&](const std::string& l) {
      return std::find(after.begin(), after.end(), Key(l)) != after.end();
    });
    if (!taken) {
      if (Said() == said_) Fail("a Load neither took its lines nor said why");
      return;
    }
    for (auto k = expected_[i].begin(); k != expected_[i].end();) {
      if (!seen.count(*k)) {
        ++k;
        continue;
      }
      deleted_[i].insert(*k);
      k = expected_[i].erase(k);
    }
    std::vector<std::string> kept;
    for (const std::string& l : lines) kept.push_back(Key(l));
    // Lines the other program appended while the load wrote stay after its lines.
    Appended(i, kept);
    for (const std::string& k : kept) {
      expected_[i].insert(k);
      deleted_[i].erase(k);
    }
  }

  void Group(std::size_t i) {
    if (!stores_[i].group) return;
    Note(std::string("group ") + stores_[i].file);
    stores_[i].group(p());
  }

  void Restart() {
    const bool away = Pick(2) == 0;
    Note(away ? "the program ends; the user folder away for its start, and back after it"
              : "the program ends and starts anew");
    Main(p()).userClose();
    if (!p().windows().ended()) Fail("the main window's close did not end the program");
    program_.reset();
    Start(away);
  }

  // ---- the other program ----

  void Append(std::size_t i) {
    // A favourite line is the file's first line: another program changes it by writing the file anew.
    if (stores_[i].replaces) return Rewrite(i);
    if (!fs::is_regular_file(Path(i))) return;
    const std::string line = NewLine(stores_[i]);
    Note("another program appends " + line + " to " + stores_[i].file);
    std::string bytes = FileBytes(Path(i));
    if (!bytes.empty() && bytes.back() != '\n') bytes += "\r\n";
    WriteFileBytes(Path(i), bytes + line + "\r\n");
    Theirs(i, line);
  }

  void Rewrite(std::size_t i) {
    const std::string line = NewLine(stores_[i]);
    Note(std::string("another program writes ") + stores_[i].file + " anew with " + line + " on top");
    const std::string bytes = fs::is_regular_file(Path(i)) ? FileBytes(Path(i)) : "";
    WriteFileBytes(Path(i), line + "\r\n" + (stores_[i].replaces ? "" : bytes));
    Theirs(i, line);
  }

  // A line changed in place, the file's size and place kept: its last
  // digit another. Within the second of the program's last look, only the
  // bytes tell.
  void ChangeInPlace(std::size_t i) {
    if (!fs::is_regular_file(Path(i))) return;
    std::string bytes = FileBytes(Path(i));
    std::vector<std::size_t> ends;
    for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2))
      if (at > 0 && bytes[at - 1] >= '0' && bytes[at - 1] <= '9') ends.push_back(at - 1);
    if (ends.empty()) return;
    const std::size_t at = ends[Pick(ends.size())];
    const std::size_t start = bytes.rfind('\n', at) == std::string::npos ? 0 : bytes.rfind('\n', at) + 1;
    const std::string was = bytes.substr(start, bytes.find("\r\n", at) - start);
    bytes[at] = static_cast<char>('0' + (bytes[at] - '0' + 1) % 10);
    const std::string now = bytes.substr(start, was.size());
    // The line it changes and the one it makes must each be the only one of
    // their text: another would hide a loss.
    const std::vector<std::string> keys = File(i);
    if (std::count(keys.begin(), keys.end(), Key(was)) != 1 ||
        std::find(keys.begin(), keys.end(), Key(now)) != keys.end())
      return;
    Note("another program changes " + was + " to " + now + " in " + stores_[i].file + ", the size kept");
    WriteFileBytes(Path(i), bytes);
    changedLast_ = i;
    if (stores_[i].replaces) {
      if (!File(i).empty() && File(i).front() == Key(now)) value_[i] = Key(now);
      return;
    }
    if (expected_[i].erase(Key(was))) expected_[i].insert(Key(now));
    deleted_[i].insert(Key(was));
    deleted_[i].erase(Key(now));
  }

  // Another program at the moment a write of the program has its new file
  // on disk and is about to rename it: once in some steps, at their first
  // write, to the file being written.
  void WhileWriting(const std::string& path) {
    if (!midChance_ || mid_.store >= 0) return;
    midChance_ = false;
    const std::string name = fs::path(NativePath(path)).filename().string();
    std::size_t i = 0;
    while (i < stores_.size() && stores_[i].file != name) ++i;
    if (i == stores_.size()) return;
    const std::vector<std::string> before = File(i);
    const int what = Pick(3);
    Note("(while the program writes it)");
    if (what == 0) Append(i);
    else if (what == 1) Rewrite(i);
    else ChangeInPlace(i);
    mid_.store = static_cast<int>(i);
    const std::vector<std::string> after = File(i);
    // Lines added at the end go to the end of the program's new file; any
    // other change keeps the file as the other program left it.
    const bool grown = after.size() > before.size() && std::equal(before.begin(), before.end(), after.begin()) &&
                       !stores_[i].replaces;
    if (grown) mid_.added.assign(after.begin() + static_cast<std::ptrdiff_t>(before.size()), after.end());
    else mid_.left = after;
    mid_.changed = !grown && after != before;
  }

  // Whether the other program changed the store's file otherwise while the
  // program wrote it: the write is refused, which it says.
  bool Changed(std::size_t i) {
    if (mid_.store != static_cast<int>(i) || !mid_.changed) return false;
    if (Said() == said_) Fail("a write whose file another program changed meanwhile said nothing");
    return true;
  }

  // The lines the other program appended while the program wrote the file,
  // which follow the program's lines.
  void Appended(std::size_t i, std::vector<std::string>& want) {
    if (mid_.store == static_cast<int>(i)) want.insert(want.end(), mid_.added.begin(), mid_.added.end());
  }

  void Theirs(std::size_t i, const std::string& line) {
    if (stores_[i].replaces) value_[i] = Key(line);
    else expected_[i].insert(Key(line));
  }

  void Backup() {
    Note("a copy of the Documents folder is taken");
    fs::remove_all(root_ + "/copy");
    fs::copy(docs_, root_ + "/copy", fs::copy_options::recursive);
    backup_ = true;
  }

  // The copy's user folder put back, or the whole Documents folder (which
  // the program takes as a folder made anew).
  void PutBack() {
    if (!backup_) return;
    if (Pick(2) == 0) {
      Note("the copy of the user folder is put back");
      fs::remove_all(user_);
      fs::copy(root_ + "/copy/KVLuser", user_, fs::copy_options::recursive);
    } else {
      Note("the copy of the Documents folder is put back");
      fs::remove_all(docs_);
      fs::copy(root_ + "/copy", docs_, fs::copy_options::recursive);
    }
    // What the copy holds is the store now.
    for (std::size_t i = 0; i < stores_.size(); ++i) {
      const std::vector<std::string> now = File(i);
      if (stores_[i].replaces) {
        value_[i] = now.empty() ? "" : now.front();
        continue;
      }
      expected_[i] = std::set<std::string>(now.begin(), now.end());
      for (const std::string& k : now) deleted_[i].erase(k);
    }
  }

  // The user comes back from another program, which wrote a store
  // meanwhile: every list on the screen shows what an opening of the files
  // shows, in a program of its own on a copy of the Documents folder.
  void ComeBack() {
    const std::size_t i = Pick(stores_.size());
    Note("the user goes to another program and back");
    WindowSystem& ws = p().windows();
    ws.applicationDeactivated();
    Pick(2) ? Append(i) : Rewrite(i);
    ws.applicationActivated();
    for (std::size_t k = 0; k < stores_.size(); ++k) {
      ListBox* list = List(k);
      if (!list || !list->owner().Visible()) continue;
      const std::vector<std::string> opening = OpeningShows(k);
      std::vector<std::string> shown;
      for (const std::string& l : list->items()) shown.push_back(Key(l));
      if (shown != opening)
        Fail(std::string(stores_[k].file) + " shows" + Show(shown) + ", its opening" + Show(opening));
    }
  }

  std::vector<std::string> OpeningShows(std::size_t i) {
    const std::string copy = root_ + "/opening";
    fs::remove_all(copy);
    fs::create_directories(copy + "/Documents");
    fs::copy(user_, copy + "/Documents/KVLuser", fs::copy_options::recursive);
    fs::create_directories(copy + "/Program");
    ProgramOn other(copy + "/Documents", copy + "/Program");
    stores_[i].open(*other.program);
    std::vector<std::string> out;
    for (const std::string& l : stores_[i].list(*other.program)->items()) out.push_back(Key(l));
    return out;
  }

  // A click on a line of a list that brings its window to the front, while
  // another program wrote the store: the click chooses the line the user saw
  // under the pointer (or says that the file no longer holds it), and
  // Delete line deletes it from the file as it is then.
  void ClickWhileWritten(std::size_t i) {
    ListBox* list = List(i);
    if (!list) return;
    // The user sees the window he clicks into.
    if (!list->owner().Visible()) stores_[i].open(p());
    if (list->ListCount() == 0 || !list->owner().Visible()) return;
    const int row = Pick(list->ListCount());
    const std::string line = Key(list->List(row));
    if (line.empty()) return;
    WindowSystem& ws = p().windows();
    Form& window = list->owner();
    FormH& main = Main(p());
    main.Show();
    ws.activate(main);
    Note("another window in front; the user clicks " + line + " in " + stores_[i].file);
    switch (Pick(3)) {
      case 0: Append(i); break;
      case 1: Rewrite(i); break;
      default: PutBack(); break;
    }
    const std::vector<std::string> before = File(i);
    const bool there = std::find(before.begin(), before.end(), line) != before.end();
    ws.holdFront(true);
    window.Show();
    ws.activate(window);
    list->userSelect(row);
    ws.holdFront(false);
    const std::string chosen = list->ListIndex() < 0 ? "" : Key(list->List(list->ListIndex()));
    if (there && chosen != line) Fail("the click on " + line + " chose \"" + chosen + "\"");
    if (!there && Said() == said_) Fail("the click on " + line + ", which the file no longer holds, said nothing");
    if (!there || Pick(2)) return;
    Note("delete " + line + " from " + stores_[i].file + " (the file:" + Show(before) + ")");
    PressDelete(p(), stores_[i].file);
    std::vector<std::string> want = before;
    want.erase(std::find(want.begin(), want.end(), line));
    if (Changed(i)) want = mid_.left;
    else Deleted(i, line);
    Appended(i, want);
    if (File(i) != want) Fail("after the delete the file holds" + Show(File(i)) + ", not" + Show(want));
  }

  void Select(ListBox& list, const std::string& key) {
    for (int i = 0; i < list.ListCount(); ++i)
      if (Key(list.List(i)) == key) return list.setListIndex(i);
  }

  void Step() {
    // Often the store another program just changed in place.
    std::size_t i = Pick(stores_.size());
    if (changedLast_ && Pick(2) == 0) i = *changedLast_;
    changedLast_.reset();
    const int chosen = Pick(27);
    switch (chosen) {
      case 0: case 1: case 2: case 3: case 4: StoreLine(i); break;
      case 5: case 6: DeleteLine(i); break;
      case 7: case 8: MoveUp(i); break;
      case 9: Undo(i); break;
      case 10: case 11: SaveEdit(i); break;
      case 12: Pick(2) ? Group(i) : Load(i); break;
      case 13: Restart(); break;
      case 14: case 15: Append(i); break;
      case 16: ChangeInPlace(i); break;
      case 17: case 18: Rewrite(i); break;
      case 19: case 20: Backup(); break;
      case 21: case 22: PutBack(); break;
      case 23: case 24: ClickWhileWritten(i); break;
      case 25: ComeBack(); break;
      default: StoreLine(i); break;
    }
    // Right after a step of the user's, in the second of the program's
    // write where the times are whole seconds.
    if ((chosen < 12 || chosen == 23 || chosen == 24 || chosen == 26) && failure_.empty() && Pick(4) == 0)
      ChangeInPlace(i);
  }

  void Check() {
    for (std::size_t i = 0; i < stores_.size(); ++i) {
      const std::vector<std::string> file = File(i);
      const std::string name = stores_[i].file;
      if (stores_[i].replaces) {
        const std::string first = file.empty() ? "" : file.front();
        if (first != value_[i]) Fail(name + " holds \"" + first + "\", not \"" + value_[i] + "\"");
        continue;
      }
      const std::set<std::string> held(file.begin(), file.end());
      for (const std::string& k : expected_[i])
        if (!held.count(k)) Fail(name + " lost " + k + " (the file:" + Show(file) + ")");
      for (const std::string& k : deleted_[i])
        if (held.count(k)) Fail(name + " holds " + k + ", which was deleted or changed");
    }
  }

  std::string root_, docs_, user_, programFolder_;
  std::mt19937 rng_;
  std::vector<UserStore> stores_ = UserStores();
  std::map<std::size_t, std::set<std::string>> expected_, deleted_;
  std::map<std::size_t, std::vector<std::string>> undo_;
  std::map<std::size_t, std::string> value_;
  std::unique_ptr<ProgramOn> program_;
  Times times_;
  // What the other program did while a write was under way in this step.
  struct MidWrite {
    int store = -1;
    bool changed = false;               // otherwise than at the end
    std::vector<std::string> added;     // at the end
    std::vector<std::string> left;      // the file as it left it, where changed
  } mid_;
  bool midChance_ = false;
  std::optional<std::size_t> changedLast_;  // the store changed in place in the last step
  bool backup_ = false;
  int made_ = 100, step_ = 0;
  std::size_t said_ = 0;
  std::string failure_, trail_;
};

std::vector<unsigned> Seeds() {
  if (const char* s = std::getenv("KV_WRITER_SEED")) return {static_cast<unsigned>(std::strtoul(s, nullptr, 10))};
  return {20261216u, 808u, 31u};
}

std::vector<Times> Modes() {
  if (const char* m = std::getenv("KV_WRITER_MODE")) return {static_cast<Times>(std::strtoul(m, nullptr, 10) % 3)};
  return {Times::Own, Times::WholeSeconds, Times::WholeSecondsNoExchange};
}

TEST(StoreSecondWriter, EveryLineNobodyDeletedStaysInItsFile) {
  std::string out;
  for (unsigned seed : Seeds())
    for (const Times times : Modes()) {
      const int mode = static_cast<int>(times);
      std::cout << "seed " << seed << ", mode " << mode << " (KV_WRITER_SEED and KV_WRITER_MODE replay it)"
                << std::endl;
      TempDir root;
      const std::string finding = SecondWriter(root.path().string(), seed, times).Run(150);
      if (!finding.empty())
        out += "seed " + std::to_string(seed) + ", mode " + std::to_string(mode) + ": " + finding + "\n";
    }
  EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace kv::test
