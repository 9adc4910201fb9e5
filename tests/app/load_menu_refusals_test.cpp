// The Load menus of the three calculators (formulae, constants and
// sub-equations of the universal calculator and the plot window, formulae
// and constants of the smart calculator) against a chosen file that is not
// read: a name that is not there, something other than a file in its place,
// a link that leads in a loop, a file larger than a store reads in bytes or
// in lines. Each is said with its path, the reason and the menu's tag, at
// once, and the store keeps its lines and its file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "calc/smart/smallfrm4.h"
#include "calc/universal/form4.h"
#include "platform/services/files.h"
#include "plot/frm_plott.h"
#include "shell_fixture.h"
#include "support/bytes_read.h"
#include "support/test_files.h"
#include "support/trap_pipe.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

struct LoadMenu {
  const char* what;
  const char* storeFile;  // the store the menu loads into
  const char* tag;
  std::function<void(Shell&)> click;
};

std::vector<LoadMenu> Menus() {
  auto uni = [](Shell& s) -> form4& { return s.p.windows().form<form4>("form4"); };
  auto plot = [](Shell& s) -> frmPlott& { return s.p.windows().form<frmPlott>("frmPlott"); };
  auto smart = [](Shell& s) -> smallfrm4& { return s.p.windows().form<smallfrm4>("smallfrm4"); };
  return {
      {"universal: formulae", "UniEquations.txt", "(ErrUni001)", [=](Shell& s) { uni(s).mnuFormelnLaden.Click(); }},
      {"universal: constants", "UniConstants.txt", "(ErrUni021)", [=](Shell& s) { uni(s).mnuKonstanteLaden.Click(); }},
      {"universal: sub-equations", "UniSubEquations.txt", "(ErrUni012)",
       [=](Shell& s) { uni(s).mnuTeilgleichungLaden_Click(); }},
      {"plot: formulae", "PlotEquations.txt", "(ErrUni221)",
       [=](Shell& s) { plot(s).findMenu("mnuFormelnLaden").Click(); }},
      {"plot: constants", "PlotConstants.txt", "(ErrPlotten017)",
       [=](Shell& s) { plot(s).findMenu("mnuKonstanteLaden").Click(); }},
      {"plot: sub-equations", "PlotSubEquations.txt", "(ErrPlotten019)",
       [=](Shell& s) { plot(s).mnuTeilgleichungLaden_Click(); }},
      {"smart: formulae", "SmartEquations.txt", "(ErrUni001)", [=](Shell& s) { smart(s).mnuFormelnLaden_Click(); }},
      {"smart: constants", "SmartConstants.txt", "(ErrUni021)", [=](Shell& s) { smart(s).mnuKonstanteLaden_Click(); }},
  };
}

// The windows of every Load menu open: the universal calculator with the
// smart calculator beside it, and the plot window.
void OpenTheMenusWindows(Shell& s) {
  s.start();
  s.main().cmdfRechner_Click();
  s.p.windows().form<form4>("form4").mnusmartRechner_Click();
  s.main().cmdFkt_Click();
}

TEST(LoadMenuRefusals, AFileThatIsNotReadIsSaidWithItsPathAndReasonAndTheStoreKept) {
  Shell s;
  OpenTheMenusWindows(s);

  const std::string chosen = s.tp.documents + "/chosen";
  fs::create_directories(chosen);
  TrapPipe pipe(chosen + "/pipe.txt");
  const std::string folder = chosen + "/folder.txt";
  fs::create_directory(folder);
  const std::string loop = chosen + "/loop.txt";
  fs::create_symlink("loop.txt", loop);
  const std::string huge = chosen + "/huge.txt";
  MakeSparseFile(huge, off_t{1} << 30);
  // The shortest lines: a few megabytes, a million and one lines.
  const std::string many = chosen + "/many.txt";
  WriteFileBytes(many, std::string((kMaxReadLines + 1) * 3, '\n').replace(0, 3, "1+1"));

  const std::string missing = chosen + "/missing.txt";
  const std::string notAFile = "This is no file that can be read: a folder, a device or a pipe stands in its place:";
  const std::string unreadable = "This file cannot be read (no permission, or a link that leads nowhere):";
  const std::string tooLarge = "Input file is too large!\n\rThis window reads files of at most ";
  const std::pair<std::string, std::string> files[] = {
      {missing, "This file does not exist:"},
      {pipe.path(), notAFile}, {folder, notAFile},  {"/dev/zero", notAFile}, {loop, unreadable},
      {huge, tooLarge + "64 MB:"}, {many, tooLarge + "1,000,000 lines:"},
  };
  // A line no calculator line can hold, megabytes long: said at once with
  // its number and how it begins, never laid out.
  const std::string longLine = chosen + "/long.txt";
  WriteFileBytes(longLine, "A = 1\r\n" + std::string(8 << 20, '7') + "\r\n");
  for (const LoadMenu& menu : Menus()) {
    const std::string store = s.user() + "/" + menu.storeFile;
    const std::string before = FileBytes(store);
    {
      SCOPED_TRACE(std::string(menu.what) + ": a long line");
      s.tp.messageBox().calls.clear();
      s.tp.commonDialog().ChooseFile(longLine);
      menu.click(s);
      std::vector<std::string> said;
      for (const auto& call : s.tp.messageBox().calls) said.push_back(call.prompt);
      EXPECT_EQ(said, std::vector<std::string>{
                          "Error! \n\rThis file cannot be loaded: a line of it is longer than 32,700 characters, more "
                          "than a calculator line holds:\n\r<      " +
                          longLine + "      >\n\rLine 2: 8388608 characters, <      " + std::string(40, '7') +
                          "...      >\n\r" + menu.tag});
      EXPECT_EQ(FileBytes(store), before);
    }
    for (const auto& [path, reason] : files) {
      SCOPED_TRACE(std::string(menu.what) + ": " + path);
      s.tp.messageBox().calls.clear();
      s.tp.commonDialog().ChooseFile(path);
      const std::uint64_t read = BytesReadBy([&] { menu.click(s); });
      // Only the file of a million lines is read, to count its lines.
      if (path != many) {
        EXPECT_LT(read, kNoFileRead);
      }
      std::vector<std::string> said;
      for (const auto& call : s.tp.messageBox().calls) said.push_back(call.prompt);
      EXPECT_EQ(said, std::vector<std::string>{"Error! \n\r" + reason + "\n\r<      " + path + "      >\n\r" + menu.tag});
      EXPECT_EQ(FileBytes(store), before);
    }
  }
  EXPECT_TRUE(pipe.intact());
  EXPECT_FALSE(pipe.rescued());
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(loop)));
}

// A chosen file whose path is 1,500 characters long is named by the path's
// beginning, "..." and its end, the last folder and the file's name whole,
// on a line a message box shows whole.
TEST(LoadMenuRefusals, AFileWithALongPathIsNamedByItsLastFolderAndName) {
  Shell s;
  OpenTheMenusWindows(s);
  std::string folder = s.tp.documents + "/";
  for (char c = 'a'; c < 'g'; ++c) folder += std::string(200, c) + "/";
  folder += std::string(1500 - folder.size() - 24, 'g');
  const std::string path = folder + "/Last folder/missing.txt";
  ASSERT_EQ(path.size(), 1500u);
  for (const LoadMenu& menu : Menus()) {
    SCOPED_TRACE(menu.what);
    s.tp.messageBox().calls.clear();
    s.tp.commonDialog().ChooseFile(path);
    menu.click(s);
    std::vector<std::string> said;
    for (const auto& call : s.tp.messageBox().calls) said.push_back(call.prompt);
    EXPECT_EQ(said, std::vector<std::string>{"Error! \n\rThis file does not exist:\n\r<      " + path.substr(0, 373) +
                                             ".../Last folder/missing.txt      >\n\r" + menu.tag});
  }
}

// A line that is only a comment holding "=" ('x=5) has no value: each
// formula Load menu refuses it and lists it in its window's report, as the
// smart calculator's loader and the store reload count it, and the store
// takes the other lines.
TEST(LoadMenuRefusals, ACommentHoldingAnEqualsSignIsNoFormula) {
  Shell s;
  OpenTheMenusWindows(s);
  const std::string chosen = s.tp.documents + "/chosen.txt";
  WriteFileBytes(chosen, "Y = 1\r\n'x=5\r\n");
  const std::vector<LoadMenu> menus = Menus();
  const struct {
    const LoadMenu& menu;
    ListBox& report;
  } formulae[] = {
      {menus[0], s.p.windows().form<form4>("form4").List2},
      {menus[3], s.p.windows().form<frmPlott>("frmPlott").List2},
      {menus[6], s.p.windows().form<smallfrm4>("smallfrm4").List2},
  };
  for (const auto& f : formulae) {
    SCOPED_TRACE(f.menu.what);
    s.tp.commonDialog().ChooseFile(chosen);
    f.menu.click(s);
    EXPECT_EQ(FileBytes(s.user() + "/" + f.menu.storeFile), "Y = 1\r\n");
    const std::vector<std::string> report = ListLines(f.report);
    EXPECT_EQ(report.empty() ? "" : report.back(), "'x=5");
  }
}

}  // namespace
}  // namespace kv::test
