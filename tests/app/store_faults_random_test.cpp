// A seeded random run of a user at the stores while the Documents folder
// meets what a desktop does to it at random moments: renamed away and back,
// made anew empty, made anew and held by another program until it ends, the
// disk full and freed, a store file read-only and writable again. Between
// them the user stores lines in every store, deletes lines, saves edit
// windows (with a line typed and one deleted), groups, and starts the
// program anew. After every step: every line the user stored and did not
// delete is in its list and, while the folder is the program's, in its
// file; a line the program did not take was said in a message in that step.
// Each run prints its seed; KV_STORE_SEED replays one, KV_STORE_TRACE
// prints each step.
#include <gtest/gtest.h>

#include <sys/stat.h>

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

#include "common/folder_hold.h"
#include "common/line_text.h"
#include "platform/services/files.h"
#include "shell_fixture.h"
#include "support/small_disk.h"
#include "support/temp_dir.h"
#include "user_stores.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

std::string Key(const std::string& line) { return StripBlanks(line); }

// A name no line used before: letters only, so that every store takes it.
std::string Letters(int n) {
  std::string s;
  do {
    s.insert(s.begin(), static_cast<char>('A' + n % 26));
    n /= 26;
  } while (n > 0);
  return s;
}

// The edit window of a store that has one.
std::string EditWindowOf(const std::string& file) {
  const std::string which = file.find("Constants") != std::string::npos ? "2" : "1";
  if (file.starts_with("Uni")) return "frmUniEdit" + which;
  if (file.starts_with("Plot")) return "frmPlottEdit" + which;
  return "frmSmartEdit" + which;
}

enum class Fault { None, Renamed, Held, DiskFull };

class StoreSoak {
 public:
  StoreSoak(std::string root, unsigned seed, SmallDisk* disk)
      : root_(std::move(root)), docs_(root_ + "/Documents"), programFolder_(root_ + "/Program"), rng_(seed),
        disk_(disk) {
    fs::create_directories(docs_ + "/KVLuser");
    fs::create_directories(programFolder_);
    for (std::size_t i = 0; i < stores_.size(); ++i) {
      WriteFileBytes(docs_ + "/KVLuser/" + stores_[i].file, CrlfLines(stores_[i].old));
      for (const std::string& line : stores_[i].old) expected_[i].insert(Key(line));
    }
  }

  // The run; "" when every check held, else the first finding with the trail.
  std::string Run(int steps) {
    Start();
    for (step_ = 1; step_ <= steps && failure_.empty(); ++step_) {
      said_ = Said();
      Step();
      Check();
    }
    if (failure_.empty()) Finish();
    return failure_.empty() ? "" : failure_ + "\ntrail:\n" + trail_;
  }

 private:
  Program& p() { return *program_->program; }
  std::size_t Said() const { return program_->fakes.messageBox->calls.size(); }
  bool SaidSince(std::size_t from) const { return Said() > from; }
  std::string Path(const UserStore& s, bool live = true) const {
    return (live && fault_ == Fault::Renamed ? docs_ + ".away" : docs_) + "/KVLuser/" + s.file;
  }
  void Note(const std::string& what) {
    trail_ += std::to_string(step_) + ": " + what + "\n";
    if (std::getenv("KV_STORE_TRACE")) std::cout << step_ << ": " << what << std::endl;
  }
  void Fail(const std::string& what) {
    if (failure_.empty()) failure_ = "step " + std::to_string(step_) + ": " + what;
  }
  template <class T>
  T Pick(T n) {
    return std::uniform_int_distribution<T>(0, n - 1)(rng_);
  }

  void Start() {
    program_ = std::make_unique<ProgramOn>(docs_, programFolder_);
    ScriptedMessageBox* box = program_->fakes.messageBox;
    // Every question (a text given up, a store cleared) is answered Yes.
    box->onShow = [box](const ScriptedMessageBox::Call& call) {
      if (MsgBoxButtons(call.style).size() > 1) box->answers.push_back(vbYes);
    };
    for (const UserStore& s : stores_) s.open(p());
    pending_.clear();
  }

  std::string NewLine(const UserStore& s) {
    const std::string name = Letters(++made_);
    const std::string file = s.file;
    if (s.replaces) return std::to_string(made_ % 97 + 1);
    if (file.find("SubEquations") != std::string::npos) return "S" + name + " = X+" + std::to_string(made_);
    if (file.find("Constants") != std::string::npos) return "Q" + name + "=" + std::to_string(made_);
    if (file == "PlotEquations.txt") return "Y" + name + "=X+" + std::to_string(made_);
    return std::to_string(made_) + "+1";
  }

  void StoreLine(std::size_t i) {
    const UserStore& s = stores_[i];
    const std::string line = NewLine(s);
    Note(std::string("store ") + line + " in " + s.file);
    s.store(p(), line);
    if (ListBox* list = s.list(p())) {
      const std::vector<std::string> shown = ListLines(*list);
      const bool taken = std::any_of(shown.begin(), shown.end(), [&](const std::string& l) { return Key(l) == Key(line); });
      if (taken) expected_[i].insert(Key(line));
      else if (!SaidSince(said_)) Fail(line + " was not stored in " + s.file + ", and nothing said so");
    } else if (!SaidSince(said_)) {
      expected_[i] = {Key(line)};
    }
  }

  void DeleteLine(std::size_t i) {
    const UserStore& s = stores_[i];
    ListBox* list = s.list(p());
    if (!list || list->ListCount() == 0) return;
    const int at = Pick(list->ListCount());
    const std::string line = list->List(at);
    Note(std::string("delete ") + line + " from " + s.file);
    const int before = list->ListCount();
    list->setListIndex(at);
    PressDelete(p(), s.file);
    if (list->ListCount() < before) expected_[i].erase(Key(line));
    else if (!SaidSince(said_)) Fail("the delete of " + line + " neither went nor said why");
  }

  void SaveEdit(std::size_t i) {
    const UserStore& s = stores_[i];
    if (!s.openEdit) return;
    StoreEditWindow* edit = s.openEdit(p());
    std::vector<std::string> text = SplitLines(edit->Text1.Text());
    Pending& pend = pending_[i];
    const std::string added = NewLine(s);
    text.insert(text.begin(), added);
    pend.added.insert(Key(added));
    std::string deleted;
    if (text.size() > 2 && Pick(2) == 0) {
      const std::size_t at = 1 + Pick(text.size() - 1);
      deleted = text[at];
      text.erase(text.begin() + static_cast<std::ptrdiff_t>(at));
      pend.deleted.insert(Key(deleted));
      pend.added.erase(Key(deleted));
    }
    Note(std::string("edit ") + s.file + ": " + added + " on top" + (deleted.empty() ? "" : ", " + deleted + " out") +
         ", Save");
    edit->Text1.setText(CrlfLines(text));
    edit->cmdSaveButton.userClick();
    if (edit->HoldsUnwrittenText()) {
      if (!SaidSince(said_)) Fail("a Save that kept its text said nothing");
      return;
    }
    for (const std::string& k : pend.deleted) expected_[i].erase(k);
    for (const std::string& k : pend.added) expected_[i].insert(k);
    pending_.erase(i);
    if (Pick(3) == 0) edit->cmdCloseButton.userClick();
  }

  void CloseEdit(std::size_t i) {
    const UserStore& s = stores_[i];
    auto* edit = s.openEdit ? dynamic_cast<StoreEditWindow*>(p().windows().loadedForm(EditWindowOf(s.file))) : nullptr;
    if (!edit || !edit->Visible()) return;
    Note(std::string("close the edit window of ") + s.file);
    // A kept text is given up (the question is answered Yes).
    edit->cmdCloseButton.userClick();
    pending_.erase(i);
  }

  void ToggleFault() {
    switch (fault_) {
      case Fault::Renamed:
        Note("the folder renamed back");
        fs::rename(docs_ + ".away", docs_);
        fault_ = Fault::None;
        return;
      case Fault::Held:
        Note("the other program ends");
        other_.reset();
        fault_ = Fault::None;
        return;
      case Fault::DiskFull:
        Note("room on the disk again");
        disk_->Free();
        fault_ = Fault::None;
        return;
      case Fault::None: break;
    }
    // One fault at a time: a read-only file is made writable first.
    if (readOnly_) ToggleReadOnly();
    switch (Pick(disk_ ? 4 : 3)) {
      case 0:
        Note("the folder renamed away");
        fs::rename(docs_, docs_ + ".away");
        fault_ = Fault::Renamed;
        return;
      case 1:
        Note("the folder made anew, empty");
        MakeAnew();
        return;
      case 2:
        Note("the folder made anew, and another program starts on it");
        MakeAnew();
        other_ = std::make_unique<ProgramOn>(docs_, programFolder_);
        fault_ = Fault::Held;
        return;
      default:
        Note("the disk full");
        disk_->Fill();
        fault_ = Fault::DiskFull;
        return;
    }
  }

  // The old folder goes (the user deleted it): what the program shows is
  // all the user has of it.
  void MakeAnew() {
    fs::remove_all(docs_);
    fs::create_directory(docs_);
    takingsAt_ = DocumentsFolderTakings(p());
    untaken_ = true;
  }

  void ToggleReadOnly() {
    if (fault_ != Fault::None) return;
    if (readOnly_) {
      Note("the store file writable again");
      ::chmod(readOnly_->c_str(), 0644);
      readOnly_.reset();
      return;
    }
    const std::string path = Path(stores_[Pick(stores_.size())]);
    if (!fs::is_regular_file(path)) return;
    Note("the store file read-only: " + path);
    ::chmod(path.c_str(), 0444);
    readOnly_ = path;
  }

  void Restart() {
    if (fault_ != Fault::None || other_) return;
    Note("the program ends and starts anew");
    // Kept texts are given up as it ends (the questions answered Yes).
    Main(p()).userClose();
    if (!p().windows().ended()) Fail("the main window's close did not end the program");
    program_.reset();
    Start();
    untaken_ = false;
  }

  void Step() {
    const std::size_t i = Pick(stores_.size());
    switch (Pick(20)) {
      case 0:
      case 1:
      case 2:
      case 3:
      case 4:
      case 5: StoreLine(i); break;
      case 6:
      case 7: DeleteLine(i); break;
      case 8:
      case 9:
      case 10: SaveEdit(i); break;
      case 11: CloseEdit(i); break;
      case 12:
        if (stores_[i].group) {
          Note(std::string("group ") + stores_[i].file);
          stores_[i].group(p());
        }
        break;
      case 13:
      case 14:
      case 15: ToggleFault(); break;
      case 16: ToggleReadOnly(); break;
      case 17: Restart(); break;
      default: StoreLine(i); break;
    }
  }

  void Check() {
    if (untaken_ && DocumentsFolderTakings(p()) != takingsAt_) untaken_ = false;
    for (std::size_t i = 0; i < stores_.size(); ++i) {
      const UserStore& s = stores_[i];
      if (ListBox* list = s.list(p())) {
        std::set<std::string> shown;
        for (const std::string& l : ListLines(*list)) shown.insert(Key(l));
        for (const std::string& k : expected_[i])
          if (!shown.count(k)) Fail(std::string(s.file) + "'s list lost " + k);
      }
      // The file, while the folder is the program's.
      if (fault_ == Fault::Held || untaken_) continue;
      std::set<std::string> held;
      const std::vector<std::string> lines = SplitLines(FileBytes(Path(s)));
      for (const std::string& l : lines) held.insert(Key(l));
      if (s.replaces) {
        const std::string first = lines.empty() ? "" : Key(lines.front());
        if (!expected_[i].empty() && !expected_[i].count(first))
          Fail(std::string(s.file) + " holds \"" + first + "\", not " + *expected_[i].begin());
        continue;
      }
      for (const std::string& k : expected_[i])
        if (!held.count(k)) Fail(std::string(s.file) + " lost " + k + " (\"" + FileBytes(Path(s)) + "\")");
    }
  }

  void Finish() {
    ++step_;
    if (fault_ != Fault::None) ToggleFault();
    if (readOnly_) ToggleReadOnly();
    // A line stored takes a folder made anew.
    StoreLine(0);
    Restart();
    Check();
  }

  struct Pending {
    std::set<std::string> added, deleted;
  };

  std::string root_, docs_, programFolder_;
  std::mt19937 rng_;
  SmallDisk* disk_;
  std::vector<UserStore> stores_ = UserStores();
  std::map<std::size_t, std::set<std::string>> expected_;
  std::map<std::size_t, Pending> pending_;
  std::unique_ptr<ProgramOn> program_, other_;
  Fault fault_ = Fault::None;
  std::optional<std::string> readOnly_;
  std::uint64_t takingsAt_ = 0;
  bool untaken_ = false;
  int made_ = 0, step_ = 0;
  std::size_t said_ = 0;
  std::string failure_, trail_;
};

std::vector<unsigned> Seeds() {
  if (const char* s = std::getenv("KV_STORE_SEED")) return {static_cast<unsigned>(std::strtoul(s, nullptr, 10))};
  return {20261215u, 4242u, 77u};
}

constexpr int kSteps = 150;

std::string RunSeeds(bool withDisk) {
  std::string out;
  for (unsigned seed : Seeds()) {
    std::cout << "seed " << seed << (withDisk ? ", the disk filled at times" : "") << " (KV_STORE_SEED replays it)"
              << std::endl;
    TempDir root;
    std::unique_ptr<SmallDisk> disk;
    if (withDisk) {
      disk = std::make_unique<SmallDisk>(root.path().string(), std::size_t{32} << 20);
      if (!disk->mounted()) return "no disk of its own could be mounted";
    }
    const std::string finding = StoreSoak(root.path().string(), seed, disk.get()).Run(kSteps);
    if (!finding.empty()) out += "seed " + std::to_string(seed) + ": " + finding + "\n";
  }
  return out;
}

TEST(StoreFaultsRandom, EveryLineStoredStaysInItsListAndFile) {
  // With a disk of its own, which the run fills at times; where no mounts
  // can be made here, without.
  const std::optional<std::string> withDisk = RunWithOwnMounts([] { return RunSeeds(true); });
  if (!withDisk) {
    std::cout << "[ note     ] the disk is not filled: no mounts of its own can be made here\n";
    EXPECT_EQ(RunSeeds(false), "");
    return;
  }
  EXPECT_EQ(*withDisk, "");
}

}  // namespace
}  // namespace kv::test
