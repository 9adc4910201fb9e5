// The user's stores in the folder states a desktop meets: a folder or a
// named pipe where a file should be, a file that cannot be read or is
// read-only, a settings or user folder that is a file or read-only. A pipe
// must not hold the program (the test fails when the program was found
// waiting on one). For every store of the three
// calculators and the plot window the store file is written with known
// lines, the folders are put in the state, the program is started as the
// user starts it, the window opened and a line stored; then the store file
// must hold every byte of its old lines. Run as an unprivileged user, where
// the permissions hold.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/form_h.h"
#include "common/line_text.h"
#include "common/store_state.h"
#include "calc/smart/smallfrm4.h"
#include "calc/universal/form4.h"
#include "common/favo_line_window.h"
#include "common/sub_eq_window.h"
#include "platform/model/window_system.h"
#include "plot/frm_plott.h"
#include "platform/services/files.h"
#include "shell_fixture.h"
#include "support/trap_pipe.h"
#include "support/unprivileged.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

enum class State {
  Sound,
  FontFilesAreFolders,
  FontFilesArePipes,
  StoreIsFolder,
  StoreIsPipe,
  StoreIsLinkLoop,
  Mode0000,
  Mode0444,
  SysIsFile,
  UserIsFile,
  UserReadOnly,
  SysReadOnly
};

const char* Name(State s) {
  switch (s) {
    case State::Sound: return "every folder sound";
    case State::FontFilesAreFolders: return "font-size files are folders";
    case State::FontFilesArePipes: return "font-size files are named pipes";
    case State::StoreIsFolder: return "a folder in place of the store";
    case State::StoreIsPipe: return "a named pipe in place of the store";
    case State::StoreIsLinkLoop: return "a link that leads in a loop in place of the store";
    case State::Mode0000: return "store mode 0000";
    case State::Mode0444: return "store mode 0444";
    case State::SysIsFile: return "KVLsys is a file";
    case State::UserIsFile: return "KVLuser is a file";
    case State::UserReadOnly: return "KVLuser read-only";
    case State::SysReadOnly: return "KVLsys read-only";
  }
  return "";
}

// The states in which the store file cannot take the line: it must stay
// as it was, byte for byte.
bool StoreRefused(State s) {
  return s == State::StoreIsFolder || s == State::StoreIsPipe || s == State::StoreIsLinkLoop ||
         s == State::Mode0000 || s == State::Mode0444 ||
         s == State::UserIsFile || s == State::UserReadOnly;
}

struct Run : Shell {
  WindowSystem& ws = p.windows();
  form4& uni() { return ws.form<form4>("form4"); }
  frmPlott& plot() { return ws.form<frmPlott>("frmPlott"); }
  smallfrm4& smart() { return ws.form<smallfrm4>("smallfrm4"); }
  static void Return(RichTextBox& box, const std::string& line, const std::function<void(Integer&)>& press) {
    box.setText(line);
    Integer key = 13;
    press(key);
  }
  void SubEquation(const char* window, const std::string& line) {
    auto& sub = ws.form<SubEqWindow>(window);
    Return(sub.SubEq_rText1, line, [&](Integer& k) { sub.SubEq_rText1_KeyPress(k); });
  }
  void Favourite(const char* window, const std::string& line) {
    auto& favo = ws.form<FavoLineWindow>(window);
    favo.Text1.setText(line);
    Integer key = 13;
    favo.Text1_KeyPress(key);
  }
};

struct Store {
  const char* file;
  std::vector<std::string> old;
  const char* line;                      // the line stored
  std::function<void(Run&)> open;        // opens the window as the user does
  std::function<void(Run&)> store;       // stores the line
  std::function<std::string(Run&)> result;  // the result shown, for a calculating store
  bool favourite = false;                // the line replaces the old one
};

std::vector<Store> Stores() {
  auto uni = [](Run& r) { r.main().cmdfRechner_Click(); };
  auto plot = [](Run& r) { r.main().cmdFkt_Click(); };
  auto smart = [](Run& r) {
    r.main().cmdfRechner_Click();
    r.uni().mnusmartRechner_Click();
  };
  return {
      {"UniEquations.txt", {"SIN(30)*2 'sine", "7*6"}, "2+3", uni,
       [](Run& r) { Run::Return(r.uni().rText1, "2+3", [&](Integer& k) { r.uni().rText1_KeyPress(k); }); },
       [](Run& r) { return r.uni().cmdCBO1.Text(); }},
      {"UniConstants.txt", {"A=5 'five", "C=2"}, "B=7", uni,
       [](Run& r) { Run::Return(r.uni().rText2, "B=7", [&](Integer& k) { r.uni().rText2_KeyPress(k); }); }, nullptr},
      {"UniSubEquations.txt", {"S1 = 2*X 'twice", "S2 = X^2"}, "S3 = X+1",
       [uni](Run& r) {
         uni(r);
         r.uni().mnuTeilgl_Click();
       },
       [](Run& r) { r.SubEquation("frmUniSubEq", "S3 = X+1"); }, nullptr},
      {"Uni1FavoLine.txt", {"3"}, "5",
       [uni](Run& r) {
         uni(r);
         r.uni().mnuFavoriteLines.userClick();
       },
       [](Run& r) { r.Favourite("frmUniFavoLine", "5"); }, nullptr, true},
      {"PlotEquations.txt", {"A=SIN(X) 'sine", "B=X^3"}, "Y=X^2", plot,
       [](Run& r) {
         frmPlott& w = r.plot();
         w.TextLVari.setText("X");
         w.TextAW.setText("-2");
         w.TextEW.setText("2");
         w.TextStep.setText("1");
         Run::Return(w.rText1, "Y=X^2", [&](Integer& k) { w.rText1_KeyPress(k); });
       },
       [](Run& r) { return Str(r.p.stores().gValueTableRows); }},  // the points -2 to 2 plotted
      {"PlotConstants.txt", {"K=5 'five", "M=2"}, "N=7", plot,
       [](Run& r) { Run::Return(r.plot().rText2, "N=7", [&](Integer& k) { r.plot().rText2_KeyPress(k); }); },
       nullptr},
      {"PlotSubEquations.txt", {"S1 = 2*X 'twice", "S2 = X^2"}, "S3 = X+1",
       [plot](Run& r) {
         plot(r);
         r.plot().findMenu("mnuTeilgleichungen").userClick();
       },
       [](Run& r) { r.SubEquation("frmPlottSubEq", "S3 = X+1"); }, nullptr},
      {"Plot1FavoLine.txt", {"3"}, "5",
       [plot](Run& r) {
         plot(r);
         r.plot().findMenu("mnuFavoriteLines").userClick();
       },
       [](Run& r) { r.Favourite("frmPlotFavoLine", "5"); }, nullptr, true},
      {"SmartEquations.txt", {"SIN(30)*2 'sine", "7*6"}, "2+3", smart,
       [](Run& r) { Run::Return(r.smart().smrText1, "2+3", [&](Integer& k) { r.smart().smrText1_KeyPress(k); }); },
       [](Run& r) { return r.smart().cmdCBO1.Text(); }},
      {"SmartConstants.txt", {"A=5 'five", "C=2"}, "B=7", smart,
       [](Run& r) { Run::Return(r.smart().smrText2, "B=7", [&](Integer& k) { r.smart().smrText2_KeyPress(k); }); },
       nullptr},
      {"Smart1FavoLine.txt", {"3"}, "5",
       [smart](Run& r) {
         smart(r);
         r.smart().mnuFavoriteLines_Click();
       },
       [](Run& r) { r.Favourite("frmSmartFavoLine", "5"); }, nullptr, true},
  };
}

const char* const kFontFiles[] = {"FORM4FS1.BIN", "FORM4FS2.BIN", "FORM4FS3.BIN",
                                  "FRMPLOTTFS1.BIN", "FRMPLOTTFS2.BIN", "FRMPLOTTFS3.BIN"};

// What the path holds, for the comparison: a folder, a pipe, a link, or the
// file's bytes.
std::string Holding(const std::string& path) {
  std::error_code ec;
  if (fs::is_symlink(fs::symlink_status(path, ec))) return "<link to " + fs::read_symlink(path, ec).string() + ">";
  if (fs::is_directory(path, ec)) return "<folder>";
  if (fs::is_fifo(fs::symlink_status(path, ec))) return "<pipe>";
  return FileBytes(path);
}

// One store in one state; "" when every byte of its old lines is still in
// its file and a calculation still gave its result.
std::string RunCase(const Store& store, State state) {
  Run r;
  const std::string user = r.user(), sys = r.sys();
  const std::string path = user + "/" + store.file;
  fs::create_directories(user);
  fs::create_directories(sys);
  WriteFileBytes(path, CrlfLines(store.old));
  std::string watched = path;  // the path whose holding must survive
  std::vector<std::unique_ptr<TrapPipe>> pipes;
  switch (state) {
    case State::Sound: break;
    case State::FontFilesAreFolders:
      for (const char* name : kFontFiles) fs::create_directory(sys + "/" + name);
      break;
    case State::FontFilesArePipes:
      for (const char* name : kFontFiles) pipes.push_back(std::make_unique<TrapPipe>(sys + "/" + name));
      break;
    case State::StoreIsFolder:
      fs::remove(path);
      fs::create_directory(path);
      break;
    case State::StoreIsPipe:
      fs::remove(path);
      pipes.push_back(std::make_unique<TrapPipe>(path));
      break;
    case State::StoreIsLinkLoop:
      fs::remove(path);
      fs::create_symlink(store.file, path);
      break;
    case State::Mode0000: ::chmod(path.c_str(), 0); break;
    case State::Mode0444: ::chmod(path.c_str(), 0444); break;
    case State::SysIsFile:
      fs::remove_all(sys);
      WriteFileBytes(sys, "not a folder");
      break;
    case State::UserIsFile:
      fs::remove_all(user);
      WriteFileBytes(user, "not a folder");
      watched = user;
      break;
    case State::UserReadOnly: ::chmod(user.c_str(), 0555); break;
    case State::SysReadOnly: ::chmod(sys.c_str(), 0555); break;
  }
  if (state != State::StoreIsLinkLoop)
    ::chmod(path.c_str(), state == State::Mode0000 ? 0 : state == State::Mode0444 ? 0444 : 0644);
  const std::string before = state == State::Mode0000 ? CrlfLines(store.old) : Holding(watched);

  std::string failure;
  try {
    r.start();
    store.open(r);
    store.store(r);
    if (store.result && store.result(r).find('5') == std::string::npos)
      failure += " no result shown (\"" + store.result(r) + "\");";
  } catch (const std::exception& e) {
    failure += std::string(" exception: ") + e.what() + ";";
  }

  for (const auto& pipe : pipes)
    if (pipe->rescued()) failure += " the program waited on the pipe " + pipe->path() + ";";
  for (const std::string& folder : {user, sys}) ::chmod(folder.c_str(), 0755);
  if (state != State::StoreIsLinkLoop && !fs::is_directory(path)) ::chmod(path.c_str(), 0644);
  const std::string after = Holding(watched);
  if (StoreRefused(state)) {
    if (after != before) failure += " the store changed: \"" + before + "\" became \"" + after + "\";";
    // A store in whose place stands what the user put there is refused
    // with a word naming it.
    if (state == State::StoreIsLinkLoop &&
        std::none_of(r.tp.messageBox().calls.begin(), r.tp.messageBox().calls.end(),
                     [&](const auto& call) { return call.prompt.find(store.file) != std::string::npos; }))
      failure += " nothing named the store;";
  } else {
    const std::vector<std::string> lines = SplitLines(after);
    const std::vector<std::string> wanted =
        store.favourite ? std::vector<std::string>{store.line} : [&] {
          std::vector<std::string> all{store.line};
          all.insert(all.end(), store.old.begin(), store.old.end());
          return all;
        }();
    for (const std::string& line : wanted)
      if (std::none_of(lines.begin(), lines.end(), [&](const std::string& l) { return StripBlanks(l).find(StripBlanks(line)) == 0; }))
        failure += " \"" + line + "\" is not in the store \"" + after + "\";";
  }
  return failure.empty() ? "" : std::string(store.file) + ", " + Name(state) + ":" + failure + "\n";
}

TEST(StoreFolderStates, NoStoredLineIsLostInAnyFolderState) {
  const std::string failures = RunUnprivileged([] {
    std::string out;
    for (const Store& store : Stores())
      for (State state : {State::Sound, State::FontFilesAreFolders, State::FontFilesArePipes, State::StoreIsFolder,
                           State::StoreIsPipe, State::StoreIsLinkLoop, State::Mode0000, State::Mode0444,
                           State::SysIsFile, State::UserIsFile, State::UserReadOnly, State::SysReadOnly})
        out += RunCase(store, state);
    return out;
  });
  EXPECT_EQ(failures, "");
}

}  // namespace
}  // namespace kv::test
