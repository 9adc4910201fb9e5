// The Load menus of the three calculators (formulae, constants and
// sub-equations of the universal calculator and the plot window, formulae
// and constants of the smart calculator) against a chosen file that is not
// read: a name that is not there, something other than a file in its place,
// a link that leads in a loop, a file larger than a store reads in bytes or
// in lines. Each is said with its path, the reason and the menu's tag, at
// once, and the store keeps its lines and its file. The same for a file
// that holds no line to load, and the marker that ends an export's heading.
// Every Load menu loads or lists each line of a file by the same rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calc/smart/smallfrm4.h"
#include "calc/universal/form4.h"
#include "common/sub_eq_window.h"
#include "platform/services/files.h"
#include "plot/frm_plott.h"
#include "shell_fixture.h"
#include "support/bytes_read.h"
#include "support/test_files.h"
#include "support/trap_pipe.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

enum class StoreKind { Formulae, Constants, SubEquations };

struct LoadMenu {
  const char* what;
  const char* storeFile;  // the store the menu loads into
  const char* tag;
  std::function<void(Shell&)> click;
  StoreKind kind;
  std::function<ListBox&(Shell&)> list;  // the store's list
  const char* reportList;                // the window that lists refused lines
};

form4& Uni(Shell& s) { return s.p.windows().form<form4>("form4"); }
frmPlott& Plot(Shell& s) { return s.p.windows().form<frmPlott>("frmPlott"); }
smallfrm4& Smart(Shell& s) { return s.p.windows().form<smallfrm4>("smallfrm4"); }

std::vector<LoadMenu> Menus() {
  using K = StoreKind;
  auto subEq = [](const char* window) {
    return [window](Shell& s) -> ListBox& { return s.p.windows().form<SubEqWindow>(window).storeList; };
  };
  return {
      {"universal: formulae", "UniEquations.txt", "(ErrUni001)", [](Shell& s) { Uni(s).mnuFormelnLaden.Click(); },
       K::Formulae, [](Shell& s) -> ListBox& { return Uni(s).EqList; }, "form4"},
      {"universal: constants", "UniConstants.txt", "(ErrUni021)", [](Shell& s) { Uni(s).mnuKonstanteLaden.Click(); },
       K::Constants, [](Shell& s) -> ListBox& { return Uni(s).KonstList; }, "form4"},
      {"universal: sub-equations", "UniSubEquations.txt", "(ErrUni012)",
       [](Shell& s) { Uni(s).mnuTeilgleichungLaden_Click(); }, K::SubEquations, subEq("frmUniSubEq"), "form4"},
      {"plot: formulae", "PlotEquations.txt", "(ErrUni221)",
       [](Shell& s) { Plot(s).findMenu("mnuFormelnLaden").Click(); }, K::Formulae,
       [](Shell& s) -> ListBox& { return Plot(s).PlottEqList; }, "frmPlott"},
      {"plot: constants", "PlotConstants.txt", "(ErrPlotten017)",
       [](Shell& s) { Plot(s).findMenu("mnuKonstanteLaden").Click(); }, K::Constants,
       [](Shell& s) -> ListBox& { return Plot(s).FunListVab; }, "frmPlott"},
      {"plot: sub-equations", "PlotSubEquations.txt", "(ErrPlotten019)",
       [](Shell& s) { Plot(s).mnuTeilgleichungLaden_Click(); }, K::SubEquations, subEq("frmPlottSubEq"), "frmPlott"},
      {"smart: formulae", "SmartEquations.txt", "(ErrUni001)", [](Shell& s) { Smart(s).mnuFormelnLaden_Click(); },
       K::Formulae, [](Shell& s) -> ListBox& { return Smart(s).FormelsammlungLGS; }, "smallfrm4"},
      {"smart: constants", "SmartConstants.txt", "(ErrUni021)", [](Shell& s) { Smart(s).mnuKonstanteLaden_Click(); },
       K::Constants, [](Shell& s) -> ListBox& { return Smart(s).ListLGSVab; }, "smallfrm4"},
  };
}

// The report list of a window's Load menus.
ListBox& ReportList(Shell& s, const LoadMenu& menu) {
  return s.p.windows().form(menu.reportList).control<ListBox>("List2");
}

// Whether the report of a window's Load menus shows; closed, so that the
// next Load shows its own or none.
bool ReportShownThenClosed(Shell& s, const LoadMenu& menu) {
  Form& window = s.p.windows().form(menu.reportList);
  if (!window.control<Frame>("FrameList2").Visible()) return false;
  window.control<CommandButton>("cmdList2").Click();
  return true;
}

// A report as every Load menu words it: the file's path, the lines the
// store refused, then the repetitions of earlier lines.
std::vector<std::string> ReportOf(const std::string& path, const std::vector<std::string>& refused,
                                  const std::vector<std::string>& repeated) {
  std::vector<std::string> out{"<      " + path + "      >"};
  const std::string notImported = "The following lines from the file were not imported:";
  if (!refused.empty()) out.insert(out.end(), {"", "The file contains unallowed lines!", notImported, ""});
  out.insert(out.end(), refused.begin(), refused.end());
  if (!repeated.empty())
    out.insert(out.end(), {"", "The file contains the name of a number symbol more than ones!", notImported, ""});
  out.insert(out.end(), repeated.begin(), repeated.end());
  return out;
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
  for (const LoadMenu& menu : Menus()) {
    if (menu.kind != StoreKind::Formulae) continue;
    SCOPED_TRACE(menu.what);
    s.tp.commonDialog().ChooseFile(chosen);
    menu.click(s);
    EXPECT_EQ(FileBytes(s.user() + "/" + menu.storeFile), "Y = 1\r\n");
    const std::vector<std::string> report = ListLines(ReportList(s, menu));
    EXPECT_EQ(report.empty() ? "" : report.back(), "'x=5");
  }
}

// What a chosen file holds for each kind of store; nullopt where the case
// does not apply.
struct KindLines {
  std::optional<std::vector<std::string>> formulae, constants, subEquations;
  const std::optional<std::vector<std::string>>& of(StoreKind kind) const {
    return kind == StoreKind::Formulae ? formulae : kind == StoreKind::Constants ? constants : subEquations;
  }
};

// A Load that finds no line to load (nothing after the marker, only blank
// lines, or only lines the store refuses) says so with the file's path and
// leaves the store, its list and its file as they were; the refused lines
// are listed in the window's report, and a blank line, of blanks and tabs
// too, is no line to list. The marker ends a heading only on a line of its
// own: a line whose note mentions it is an entry, and the lines above it
// are loaded too.
TEST(LoadMenuRefusals, AFileWithNothingToLoadLeavesTheStoreAndAMarkerInANoteIsAnEntry) {
  using Lines = std::vector<std::string>;
  const KindLines stored{Lines{"1+1", "5+5"}, Lines{"A = 1", "B = 5"}, Lines{"S = 1", "T = 5"}};
  Shell s;
  fs::create_directories(s.user());
  for (const LoadMenu& menu : Menus()) WriteFileBytes(s.user() + "/" + menu.storeFile, CrlfLines(*stored.of(menu.kind)));
  OpenTheMenusWindows(s);

  const Lines exportHeading{"   notice", "   ( 12:00 / 01.01.2030 )", "", "   title", "   Total lines: 0", ""};
  auto exported = [&](Lines entries) {
    Lines file = exportHeading;
    file.push_back("STARTDAT:");
    file.insert(file.end(), entries.begin(), entries.end());
    return file;
  };
  const struct {
    const char* name;
    KindLines file;
    bool loads;  // the file's lines become the store; else nothing is loaded
  } cases[] = {
      {"an empty file", {Lines{}, Lines{}, Lines{}}, false},
      {"the marker alone", {Lines{"STARTDAT:"}, Lines{"STARTDAT:"}, Lines{"STARTDAT:"}}, false},
      {"the marker as the last line",
       {Lines{"2+2", "3+3", "STARTDAT:"}, Lines{"C = 2", "D = 3", "STARTDAT:"}, Lines{"U = 2", "V = 3", " startdat :"}},
       false},
      {"an exported empty store", {exported({"   "}), exported({}), exported({"   "})}, false},
      {"blank lines of blanks and tabs",
       {Lines{"", "   ", "\t", " \t "}, Lines{"", "   ", "\t", " \t "}, exported({"   ", "\t", "   \t"})}, false},
      {"every line refused", {Lines{"'x=5", "Y =", ""}, Lines{"3#4", "X =", "7*6"}, Lines{"= 5", "'x=5", "2+3", ""}},
       false},
      {"the marker in a note",
       {Lines{"1+1", "2+2 'see startdat: x", "3+3"}, Lines{"H = 1", "F = 2 'see startdat: x", "G = 3"},
        Lines{"P = 1", "Q = 2 'see STARTDAT: x", "R = 3"}},
       true},
  };
  const std::string chosen = s.tp.documents + "/chosen.txt";
  for (const auto& c : cases) {
    for (const LoadMenu& menu : Menus()) {
      const std::optional<Lines>& file = c.file.of(menu.kind);
      if (!file) continue;
      SCOPED_TRACE(std::string(c.name) + ", " + menu.what);
      const std::string store = s.user() + "/" + menu.storeFile;
      const std::string storeBefore = FileBytes(store);
      const Lines listBefore = ListLines(menu.list(s));
      WriteFileBytes(chosen, CrlfLines(*file));
      ReportShownThenClosed(s, menu);
      s.tp.messageBox().calls.clear();
      s.tp.commonDialog().ChooseFile(chosen);
      menu.click(s);
      const Lines said = MessagePrompts(s.tp);
      const bool refused = std::string(c.name) == "every line refused";
      EXPECT_EQ(ReportShownThenClosed(s, menu), refused);
      if (c.loads) {
        EXPECT_TRUE(said.empty()) << said.front();
        EXPECT_EQ(ListLines(menu.list(s)), *file);
        EXPECT_EQ(FileBytes(store), FileBytes(chosen));
        continue;
      }
      EXPECT_EQ(said, Lines{"Error! \n\rThis file holds no line that can be loaded:\n\r<      " + chosen +
                            "      >\n\rNothing was loaded: the list and its file are as they were.\n\r(ErrStore009)"});
      EXPECT_EQ(ListLines(menu.list(s)), listBefore);
      EXPECT_EQ(FileBytes(store), storeBefore);
      if (refused) {
        // Each refused line is listed, the last ones of the report.
        Lines listed = *file;
        std::erase(listed, "");
        const Lines report = ListLines(ReportList(s, menu));
        ASSERT_GE(report.size(), listed.size());
        EXPECT_EQ(Lines(report.end() - static_cast<std::ptrdiff_t>(listed.size()), report.end()), listed);
      }
    }
  }
}

// Every line of a chosen file is loaded or listed, by one rule in every
// Load menu: a line the store's check refuses (a sub-equation or constant
// without a name, a comment alone, a NUL byte, a second marker line) is
// listed as refused, a later line of an earlier line's name as repeated,
// and a blank line, of blanks and tabs too, is passed over.
TEST(LoadMenuRefusals, EveryLineOfAChosenFileIsLoadedOrListedAlikeInEveryMenu) {
  using Lines = std::vector<std::string>;
  using namespace std::string_literals;
  Shell s;
  OpenTheMenusWindows(s);
  const std::string chosen = s.tp.documents + "/chosen.txt";
  WriteFileBytes(chosen,
                 "STARTDAT:\r\nU = 1\r\n= 5\r\n'x=5\r\n\t\r\nV = 7\0 'x\r\nSTARTDAT:\r\nU = 1\r\n  \t\r\nW = 3\r\n"s);
  for (const LoadMenu& menu : Menus()) {
    SCOPED_TRACE(menu.what);
    // A formula needs no name.
    const bool named = menu.kind != StoreKind::Formulae;
    const Lines loaded = named ? Lines{"U = 1", "W = 3"} : Lines{"U = 1", "= 5", "W = 3"};
    Lines refused{"'x=5", "V = 7? 'x", "STARTDAT:"};
    if (named) refused.insert(refused.begin(), "= 5");
    s.tp.messageBox().calls.clear();
    s.tp.commonDialog().ChooseFile(chosen);
    menu.click(s);
    EXPECT_EQ(MessagePrompts(s.tp), Lines{});
    EXPECT_EQ(ListLines(menu.list(s)), loaded);
    EXPECT_EQ(FileBytes(s.user() + "/" + menu.storeFile), CrlfLines(loaded));
    EXPECT_EQ(ListLines(ReportList(s, menu)), ReportOf(chosen, refused, {"U = 1"}));
  }
}

// A file an editor saved with a UTF-8 byte order mark: the mark is nothing,
// and the first line is loaded as it reads in every Load menu. The store
// file is written without it.
TEST(LoadMenuRefusals, AByteOrderMarkBeforeTheFirstLineIsNothing) {
  Shell s;
  OpenTheMenusWindows(s);
  const std::string chosen = s.tp.documents + "/chosen.txt";
  WriteFileBytes(chosen, "\xEF\xBB\xBFU = 1\r\nV = 2\r\n");
  for (const LoadMenu& menu : Menus()) {
    SCOPED_TRACE(menu.what);
    s.tp.messageBox().calls.clear();
    s.tp.commonDialog().ChooseFile(chosen);
    menu.click(s);
    EXPECT_EQ(MessagePrompts(s.tp), std::vector<std::string>{});
    EXPECT_FALSE(ReportShownThenClosed(s, menu));
    EXPECT_EQ(ListLines(menu.list(s)), (std::vector<std::string>{"U = 1", "V = 2"}));
    EXPECT_EQ(FileBytes(s.user() + "/" + menu.storeFile), "U = 1\r\nV = 2\r\n");
  }
}

// The report of refused lines after a formula or constant Load is laid out
// for its window as it shows, on a small and a large screen: laying the
// window out again moves nothing, the report stands inside the window and
// spans at least half of it, and its Close button and list lie inside it.
TEST(LoadMenuRefusals, TheReportOfALoadIsLaidOutAsItShows) {
  struct Box {
    Single left, top, width, height;
    bool operator==(const Box&) const = default;
  };
  auto box = [](const Control& c) { return Box{c.Left(), c.Top(), c.Width(), c.Height()}; };
  for (const auto& [screenWidth, screenHeight] : {std::pair{15360.f, 11520.f}, std::pair{28800.f, 16200.f}}) {
    Shell s(screenWidth, screenHeight);
    OpenTheMenusWindows(s);
    const std::string chosen = s.tp.documents + "/chosen.txt";
    WriteFileBytes(chosen, CrlfLines({"Z = 1", "3#4", "'x=5"}));
    for (const LoadMenu& menu : Menus()) {
      SCOPED_TRACE(std::string(menu.what) + " at " + std::to_string(static_cast<int>(screenWidth / 15)) + " px");
      s.tp.commonDialog().ChooseFile(chosen);
      menu.click(s);
      Form& window = s.p.windows().form(menu.reportList);
      const Control& frame = window.control<Control>("FrameList2");
      const Control& close = window.control<Control>("cmdList2");
      const Control& list = window.control<Control>("List2");
      ASSERT_TRUE(frame.Visible());
      const Box shown[] = {box(frame), box(close), box(list)};
      window.Form_Resize();
      const Box laidOut[] = {box(frame), box(close), box(list)};
      EXPECT_TRUE(std::equal(std::begin(shown), std::end(shown), std::begin(laidOut)))
          << "shown " << shown[0].width << " x " << shown[0].height << ", laid out " << laidOut[0].width << " x "
          << laidOut[0].height;
      EXPECT_GE(frame.Width(), 0.5f * window.ScaleWidth());
      EXPECT_LE(frame.Left() + frame.Width(), window.ScaleWidth());
      EXPECT_LE(frame.Top() + frame.Height(), window.ScaleHeight());
      for (const Control* inside : {&close, &list}) {
        EXPECT_LE(inside->Left() + inside->Width(), frame.Width()) << inside->Name();
        EXPECT_LE(inside->Top() + inside->Height(), frame.Height()) << inside->Name();
      }
      window.control<CommandButton>("cmdList2").Click();
    }
  }
}

}  // namespace
}  // namespace kv::test
