// Every message that names a file or folder, on a Documents folder and with
// chosen files whose paths run to 1,500 characters: each names the file or
// folder by its last folder and its name whole, and no line of it is longer
// than a message box shows.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/smart/smallfrm4.h"
#include "calc/universal/form4.h"
#include "common/value_pair_files.h"
#include "common/folder_state.h"
#include "common/store_state.h"
#include "interpolation/interpolation_window.h"
#include "matrix/lgs_window.h"
#include "matrix/matrix_windows.h"
#include "paint/form3.h"
#include "platform/services/services.h"
#include "plot/frm_plott.h"
#include "plot/graph_window.h"
#include "shell_fixture.h"
#include "support/temp_dir.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

// A folder lock that can never be taken, as on a folder that may not be read.
class LockThatCannotBeTaken : public IFolderLock {
 public:
  // Whatever the folder, the answer is the same, so the case that installs this lock needs no
  // folder with altered permissions.
  FolderLockState Take(const std::string&) override { return FolderLockState::Unavailable; }
};

// Temporary folders, and so the Documents folder of every program below,
// made under a folder whose path is 1,400 characters long.
class LongTemporaryFolders {
 public:
  // TMPDIR is redirected for the whole process. base_ is built before this body runs, so it still
  // lies under the TMPDIR found at the start.
  LongTemporaryFolders() {
    // The text getenv points to may change with the setenv below, so it is copied into was_ first.
    const char* was = std::getenv("TMPDIR");
    if (was) was_ = was;
    std::string folder = base_.str();
    // Each pass adds 201 characters, a slash and a name of 200, which stays below the usual limit
    // of 255 for one name. From a base of 20 characters the length goes 221, 422, 623, 824, 1025,
    // 1226 and stops there, as 1427 would be too long.
    for (char c = 'a'; folder.size() + 201 < 1400; ++c) folder += "/" + std::string(200, c);
    // Fills up to exactly 1,400: after 1226 come a slash and 173 letters. The loop leaves at most
    // 201 characters to fill, so this name too has no more than 200.
    folder += "/" + std::string(1400 - folder.size() - 1, 'z');
    fs::create_directories(folder);
    ::setenv("TMPDIR", folder.c_str(), 1);
  }
  // This body runs before base_ is destroyed, so TMPDIR no longer points below that folder when it
  // goes.
  ~LongTemporaryFolders() {
    if (was_)
      ::setenv("TMPDIR", was_->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
  }
  // A copy would put TMPDIR back at its own end, while the first object still counts on the long
  // folder.
  LongTemporaryFolders(const LongTemporaryFolders&) = delete;
  LongTemporaryFolders& operator=(const LongTemporaryFolders&) = delete;

 private:
  TempDir base_;
  // Empty when TMPDIR was not set at all; the destructor then unsets it rather than leaving it set
  // to an empty text.
  std::optional<std::string> was_;
};

// A path of exactly 1,500 characters in the Documents folder that ends in
// "/Last folder/" and the name; the last folder is made.
std::string ChosenPath(const Shell& s, const std::string& name) {
  const std::string end = "/Last folder/" + name;
  // With a Documents path of 1,420 characters and the name "x", end has 14 and 65 letters fill the
  // gap: 1420 + 1 + 65 + 14 = 1500. Documents path, slash and end must together stay below 1,500,
  // as the unsigned subtraction would wrap round. A Documents path of more than 1,400 keeps the
  // filler under 100 letters, short enough for one folder name.
  const std::string path = s.tp.documents + "/" + std::string(1500 - s.tp.documents.size() - 1 - end.size(), 'p') + end;
  // Only the folder is made, never the file: the cases of a missing file rely on that.
  fs::create_directories(fs::path(path).parent_path());
  return path;
}

// raise gets a Shell that is not started yet, so that a case can prepare files, folders or the
// lock before it calls start() itself.
struct PathMessage {
  const char* what;
  // Brings the message up; returns the end of the path it must name whole.
  std::function<std::string(Shell&)> raise;
};

// "/a/Last folder/x.txt" gives "Last folder/x.txt". There is no slash in front, as the test adds
// one when it searches; a path ending in a slash would give an empty name.
std::string LastTwo(const std::string& path) {
  const fs::path p(path);
  return (p.parent_path().filename() / p.filename()).string();
}

std::vector<PathMessage> Messages() {
  // Clicks the main window's button, so start() must have run before; the same holds for plot.
  auto uni = [](Shell& s) -> form4& {
    s.main().cmdfRechner_Click();
    return s.p.windows().form<form4>("form4");
  };
  auto plot = [](Shell& s) -> frmPlott& {
    s.main().cmdFkt_Click();
    return s.p.windows().form<frmPlott>(kPlotWindow);
  };
  // The cases that use uni or plot capture them by copy, because they run after this function has
  // returned and its locals are gone.
  return {
      {"start: folders that cannot be made",
       [](Shell& s) {
         // Plain files under the names of both folders keep the folders from being made.
         Touch(s.sys());
         Touch(s.user());
         s.start();
         return LastTwo(s.sys());
       }},
      {"start: a program runs on the folder",
       [](Shell& s) {
         s.start();
         // The second program shares the Documents folder while the first still runs, but has
         // message boxes of its own.
         HeadlessServices h = MakeHeadless(s.tp.documents, s.tp.programFolder);
         Program second(std::move(h.services));
         RegisterProgramWindows(second);
         StartProgram(second);
         // The test looks only at the first Shell's messages, so those of the second program are
         // copied there.
         s.tp.messageBox().calls = h.fakes.messageBox->calls;
         return LastTwo(s.tp.documents);
       }},
      {"start: a folder that cannot be locked",
       [](Shell& s) {
         // Has to be replaced before start(), where the lock is taken.
         s.p.services().folderLock = std::make_unique<LockThatCannotBeTaken>();
         s.start();
         return LastTwo(s.tp.documents);
       }},
      {"Reset All that cannot make the settings folder again",
       [](Shell& s) {
         s.start();
         Touch(s.tp.documents + "/a file");
         // No folder can be made beneath a plain file. The path is changed only after start(),
         // which thus still works with the usual folder.
         s.p.folders().gDeckFolder = s.tp.documents + "/a file/KVLsys";
         s.main().mnuResetAll.userClick();
         return std::string("a file/KVLsys");
       }},
      {"a store that cannot be read",
       [=](Shell& s) {
         // A folder in the store file's place cannot be read as a file.
         fs::create_directories(s.user() + "/UniEquations.txt");
         s.start();
         uni(s);
         return std::string("KVLuser/UniEquations.txt");
       }},
      {"a store that may not be written",
       [=](Shell& s) {
         fs::create_directories(s.user());
         Touch(s.user() + "/UniConstants.txt", "A=5\r\n");
         ::chmod((s.user() + "/UniConstants.txt").c_str(), 0444);
         s.start();
         form4& w = uni(s);
         w.rText2.setText("D=3");
         // 13 is the Enter key: it enters the constant typed above, and the store must then be
         // written to the read-only file.
         Integer key = 13;
         w.rText2_KeyPress(key);
         return std::string("KVLuser/UniConstants.txt");
       }},
      {"a store with a line longer than a calculator line",
       [=](Shell& s) {
         fs::create_directories(s.user());
         // The second line, at 40,000 characters, is over the 32,700 a calculator line holds; the
         // first is an ordinary formula.
         Touch(s.user() + "/UniEquations.txt", "7*6\r\n" + std::string(40000, '1') + "\r\n");
         s.start();
         uni(s);
         return std::string("KVLuser/UniEquations.txt");
       }},
      {"a Load menu: a file that is not there",
       [=](Shell& s) {
         s.start();
         form4& w = uni(s);
         const std::string path = ChosenPath(s, "missing.txt");
         s.tp.commonDialog().ChooseFile(path);
         w.mnuFormelnLaden.Click();
         return LastTwo(path);
       }},
      {"the values handed to the plot cannot be written",
       [=](Shell& s) {
         s.start();
         uni(s);
         // A folder of that name keeps the file from being opened for writing; the row set below
         // gives the call something to write.
         fs::create_directory(s.user() + "/Uni_Data_for_Plot.txt");
         s.p.stores().gUniDataRows = 1;
         s.p.stores().gUniDataTable.resize(2);
         WriteUniDataForPlot(s.p);
         return std::string("KVLuser/Uni_Data_for_Plot.txt");
       }},
      {"a data set: a file that is not there",
       [=](Shell& s) {
         s.start();
         frmPlott& w = plot(s);
         const std::string path = ChosenPath(s, "pairs.txt");
         s.tp.commonDialog().ChooseFile(path);
         w.cmdPlotDataSet_Click();
         return LastTwo(path);
       }},
      {"the graph saved into a folder that is not there",
       [=](Shell& s) {
         s.start();
         plot(s);
         const std::string path = ChosenPath(s, "x");
         // ChosenPath made the last folder, so it is taken away again; the path keeps its 1,500
         // characters.
         fs::remove(fs::path(path).parent_path());
         s.tp.commonDialog().ChooseFile(path);
         s.p.windows().form<FormP1>(kGraphWindow).mnuGraphSpeichern_Click();
         // The message names the file as it would be saved, in capitals and with the extension:
         // "x" becomes "X.BMP". LastTwo(path) would give the name as chosen and not match.
         return std::string("Last folder/X.BMP");
       }},
      {"the smart calculator's formulae saved into a folder that is not there",
       [=](Shell& s) {
         s.start();
         form4& w = uni(s);
         w.mnusmartRechner_Click();
         const std::string path = ChosenPath(s, "formulae.txt");
         fs::remove(fs::path(path).parent_path());
         s.tp.commonDialog().ChooseFile(path);
         s.p.windows().form<smallfrm4>("smallfrm4").mnuFormelnspeichern_Click();
         return std::string("Last folder/FORMULAE.TXT");
       }},
      {"an equation system: a file that is not there",
       [](Shell& s) {
         s.start();
         s.main().cmdLGL_Click();
         const std::string path = ChosenPath(s, "system.txt");
         s.tp.commonDialog().ChooseFile(path);
         s.p.windows().form(frmLGS::kWindow).mnuKoeffizientenMatrixladen.userClick();
         return LastTwo(path);
       }},
      {"the plot's picture saved into a folder that is not there",
       [=](Shell& s) {
         s.start();
         frmPlott& w = plot(s);
         const std::string path = ChosenPath(s, "curve");
         fs::remove(fs::path(path).parent_path());
         s.tp.commonDialog().ChooseFile(path);
         w.mnusaveFunktionsverlaufBMPFormat_Click();
         return std::string("Last folder/CURVE.BMP");
       }},
      {"a matrix: a file that is not there",
       [](Shell& s) {
         s.start();
         s.main().cmdMatrizen_Click();
         FormMatrixInv& w = s.p.windows().form<FormMatrixInv>("FormMatrixInv");
         w.Show();
         const std::string path = ChosenPath(s, "matrix.txt");
         s.tp.commonDialog().ChooseFile(path);
         w.LoadMatrix(0);
         return LastTwo(path);
       }},
      {"value pairs to interpolate: a file that is not there",
       [](Shell& s) {
         s.start();
         s.main().cmdInterPo_Click();
         const std::string path = ChosenPath(s, "pairs.txt");
         s.tp.commonDialog().ChooseFile(path);
         s.p.windows().form<frmInterPo>("frmInterPo").cmdNewton.userClick();
         return LastTwo(path);
       }},
      {"a painting saved into a folder that is not there",
       [](Shell& s) {
         s.start();
         s.main().cmdMalen_Click();
         const std::string path = ChosenPath(s, "bild");
         fs::remove(fs::path(path).parent_path());
         s.tp.commonDialog().ChooseFile(path);
         s.p.windows().form<Form3>("Form3").mnuSave_Click();
         return std::string("Last folder/BILD.BMP");
       }},
      {"a painting saved over a picture that is there",
       [](Shell& s) {
         s.start();
         s.main().cmdMalen_Click();
         // The name the dialog gave is not the one the picture takes.
         const std::string chosen = ChosenPath(s, "bild");
         Touch(fs::path(chosen).replace_filename("BILD.BMP").string(), "kept");
         s.tp.commonDialog().ChooseFile(chosen);
         // The answer must be waiting before the save, since the question about the existing
         // picture comes up during that call.
         s.tp.messageBox().Answer(vbNo);
         s.p.windows().form<Form3>("Form3").mnuSave_Click();
         return std::string("Last folder/BILD.BMP");
       }},
  };
}

// The lines of a message as a box lays them out.
std::vector<std::string> BoxLines(const std::string& prompt) {
  // Starts with one empty line, so that back() is valid from the first character on. Prompts break
  // lines with "\n\r": the "\n" opens a line and the "\r" is dropped, so "a\n\rb" gives "a" and
  // "b".
  std::vector<std::string> lines{""};
  for (char c : prompt) {
    if (c == '\n')
      lines.emplace_back();
    else if (c != '\r')
      lines.back() += c;
  }
  return lines;
}

TEST(LongPathMessages, EachNamesItsFileOrFolderWholeOnLinesABoxShows) {
  // Stands before and outlives every Shell of the loop, so each gets its Documents folder under
  // the long path.
  LongTemporaryFolders folders;
  for (const PathMessage& m : Messages()) {
    SCOPED_TRACE(m.what);
    Shell s;
    // Without a long Documents folder the limits below would hold for paths that were never
    // shortened.
    ASSERT_GT(s.tp.documents.size(), 1400u);
    const std::string end = m.raise(s);
    const auto& calls = s.tp.messageBox().calls;
    // With no message the loop below would check nothing, and front() at the end would have no
    // element.
    ASSERT_FALSE(calls.empty());
    bool named = false;
    for (const auto& call : calls) {
      // One message naming the path is enough, while the limits on lines apply to each. The slash
      // in front proves the folder's name whole: "...t folder/x.txt" would not match "/Last
      // folder/x.txt".
      named = named || call.prompt.find("/" + end) != std::string::npos;
      const std::vector<std::string> lines = BoxLines(call.prompt);
      EXPECT_LE(lines.size(), kMessageLines);
      for (const std::string& line : lines) EXPECT_LE(line.size(), kMessageLineChars) << line;
    }
    EXPECT_TRUE(named) << calls.front().prompt;
  }
}

}  // namespace
}  // namespace kv::test
