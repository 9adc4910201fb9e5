// A line another program appended while the program wrote a store is
// carried to the file's end, and the list shows it only at the next change.
// That change replaces only lines the user saw: a Load, a Clear, a Delete
// and an edit window's Save keep the carried line, and the list shows it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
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

std::string Key(const std::string& line) { return UCase(StripBlanks(line)); }

Lines Keys(const Lines& lines) {
  Lines out;
  for (const std::string& l : lines)
    if (!StripBlanks(l).empty()) out.push_back(Key(l));
  return out;
}

bool Holds(const Lines& keys, const std::string& line) {
  return std::find(keys.begin(), keys.end(), Key(line)) != keys.end();
}

// A line of the store's own shape, numbered.
std::string LineFor(const UserStore& s, int n) {
  const std::string file = s.file, k = std::to_string(n);
  if (file.find("SubEquations") != std::string::npos) return "S" + k + " = X+" + k;
  if (file.find("Constants") != std::string::npos) return "Q" + k + "=" + k;
  if (file == "PlotEquations.txt") return "Y" + k + "=X+" + k;
  return k + "+1";
}

// The Clear menu of a store; none for the sub-equation stores.
std::function<void(Program&)> ClearOf(const std::string& file) {
  if (file == "UniEquations.txt") return [](Program& p) { Uni(p).mnuRechnungsspeicherloeschen_Click(); };
  if (file == "UniConstants.txt") return [](Program& p) { Uni(p).mnuPlatzhalterspeicherloeschen_Click(); };
  if (file == "PlotEquations.txt") return [](Program& p) { Plot(p).findMenu("mnuFormelnfeldloeschen").Click(); };
  if (file == "PlotConstants.txt") return [](Program& p) { Plot(p).findMenu("mnuKonstantenfeldloeschen").Click(); };
  if (file == "SmartEquations.txt") return [](Program& p) { Smart(p).mnuFormelnfeldloeschen_Click(); };
  if (file == "SmartConstants.txt") return [](Program& p) { Smart(p).mnuKonstantenfeldloeschen_Click(); };
  return nullptr;
}

enum class Action { Load, Clear, Delete, Save };

const char* Name(Action a) {
  switch (a) {
    case Action::Load: return "Load";
    case Action::Clear: return "Clear";
    case Action::Delete: return "Delete line";
    case Action::Save: return "edit window Save";
  }
  return "";
}

// The user stores a line; while the program writes it, another program
// appends one of its own, which the write carries to the file's end.
struct CarriedLine {
  StoreFileSession r;
  const UserStore& s;
  std::string theirs = LineFor(s, 324);
  bool appended = false;

  explicit CarriedLine(const UserStore& store) : s(store) {
    fs::create_directories(r.user());
    WriteFileBytes(r.path(s), CrlfLines(s.old));
    r.start();
    s.open(r.p);
    StoreFileViewOf(r.p).atStep = [this](const std::string& written, ReplaceStep step) {
      if (appended || step != ReplaceStep::BeforeSwap || fs::path(NativePath(written)).filename() != s.file) return;
      appended = true;
      const std::string bytes = theirs + "\r\n";
      const int fd = ::open(r.path(s).c_str(), O_WRONLY | O_APPEND);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
      ::close(fd);
    };
    s.store(r.p, s.typed.front());
    StoreFileViewOf(r.p).atStep = nullptr;
  }
  Lines shown() { return Keys(s.list(r.p)->items()); }
};

TEST(StoreUnseenLines, AChangeOfWhatTheUserSawKeepsALineCarriedInAndShowsIt) {
  std::string failures;
  for (const UserStore& s : ListStores())
    for (const Action action : {Action::Load, Action::Clear, Action::Delete, Action::Save}) {
      if ((action == Action::Load && !s.load) || (action == Action::Clear && !ClearOf(s.file)) ||
          (action == Action::Save && !s.openEdit))
        continue;
      const std::string cell = std::string(s.file) + ", " + Name(action) + ": ";
      CarriedLine c(s);
      // The scene: the carried line stands in the file, and the list does not show it yet.
      ASSERT_TRUE(Holds(c.r.file(s), c.theirs)) << cell;
      ASSERT_FALSE(Holds(c.shown(), c.theirs)) << cell;
      const std::size_t said = c.r.said();
      Lines gone, kept;
      switch (action) {
        case Action::Load: {
          const Lines chosen{LineFor(s, 7), LineFor(s, 8)};
          WriteFileBytes(c.r.tp.documents + "/chosen.txt", CrlfLines(chosen));
          c.r.tp.fakes.commonDialog->ChooseFile(c.r.tp.documents + "/chosen.txt");
          s.load(c.r.p);
          kept = chosen;
          gone = s.old;
          gone.push_back(s.typed.front());
          break;
        }
        case Action::Clear:
          c.r.tp.fakes.messageBox->Answer(vbYes);
          ClearOf(s.file)(c.r.p);
          gone = s.old;
          gone.push_back(s.typed.front());
          break;
        case Action::Delete: {
          ListBox& list = *s.list(c.r.p);
          list.setListIndex(0);
          gone.push_back(list.List(0));
          PressDelete(c.r.p, s.file);
          break;
        }
        case Action::Save: {
          StoreEditWindow* edit = s.openEdit(c.r.p);
          edit->Text1.setText(std::string(s.edited) + "\r\n" + edit->Text1.Text());
          edit->cmdSaveButton.userClick();
          kept.push_back(s.edited);
          break;
        }
      }
      kept.push_back(c.theirs);
      const Lines file = c.r.file(s), shown = c.shown();
      for (const std::string& line : kept) {
        if (!Holds(Keys(file), line)) failures += cell + "the file lacks " + line + "\n";
        if (!Holds(shown, line)) failures += cell + "the list does not show " + line + "\n";
      }
      for (const std::string& line : gone)
        if (Holds(Keys(file), line)) failures += cell + "the file still holds " + line + "\n";
      if (c.r.saying("(Err", said) != 0) failures += cell + "said " + c.r.saidSince(said).front() + "\n";
    }
  EXPECT_EQ(failures, "");
}

}  // namespace
}  // namespace kv::test
