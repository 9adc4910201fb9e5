// A constant store whose file holds lines its check refuses: the module's
// report lists them with the store's path, and they leave the file only
// when the user closes that report. A window loaded hidden, which nobody
// sees, writes nothing into a store.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "calc/smart/smallfrm4.h"
#include "calc/universal/form4.h"
#include "common/line_text.h"
#include "matrix/lgs_window.h"
#include "plot/frm_plott.h"
#include "shell_fixture.h"

namespace kv::test {
namespace {

using namespace std::string_literals;

// Lines the constant check refuses, lines without a value and a line with a
// NUL byte (refused), around one constant the store takes.
const std::string kStored = "SIN(30)*2  'sine\r\n7*6\r\nB =\r\nA = 5\r\nD =   'only comment\r\nF = 7\0 'x\r\n"s;
const std::vector<std::string> kRefusedAsListed = {"SIN(30)*2  'sine", "7*6", "B =", "D =   'only comment",
                                                   "F = 7? 'x"};
// The note after the path names the report's own button.
std::vector<std::string> KeptNote(const std::string& button) {
  return {"These lines stay in the file", "until you click " + button + " above,", "which takes them out of it,",
          "or until the store needs their room."};
}
// What the report says of the refused lines, in English or in the German
// of the constant stores' own reports.
std::vector<std::string> RefusedHeading(bool german) {
  if (german)
    return {"", "Im Datei .... wurden unzul\xE4ssige Zeilen entdeckt. ",
            "Die Zeilen, die hier aufgelistet sind, wurden nicht geladen.", ""};
  return {"", "The file contains unallowed lines!", "The following lines from the file were not imported:", ""};
}

struct Shown {
  Form* window;
  Frame* frame;
  ListBox* report;
  ListBox* constants;
  CommandButton* close;
  std::function<void(const std::string&)> define;  // types a constant line and Return
  CommandButton* group;                            // groups the stores, then loads them again
};

struct Module {
  const char* name;
  const char* file;
  const char* button;  // the report's Close button as it reads
  bool german;         // the report's wording
  std::function<Shown(Shell&)> open;
};

void Return(RichTextBox& field, const std::string& line, const std::function<void(Integer&)>& keyPress) {
  field.setText(line);
  Integer key = 13;
  keyPress(key);
}

const Module kModules[] = {
    {"universal calculator", "UniConstants.txt", "Close", false,
     [](Shell& s) {
       s.start().cmdfRechner_Click();
       auto& w = s.p.windows().form<form4>("form4");
       return Shown{&w, &w.FrameList2, &w.List2, &w.KonstList, &w.cmdList2,
                    [&w](const std::string& line) {
                      Return(w.rText2, line, [&w](Integer& k) { w.rText2_KeyPress(k); });
                    },
                    &w.cmdG};
     }},
    {"smart calculator", "SmartConstants.txt", "Close", true,
     [](Shell& s) {
       s.start().cmdfRechner_Click();
       s.p.windows().form<form4>("form4").mnusmartRechner_Click();
       auto& w = s.p.windows().form<smallfrm4>("smallfrm4");
       return Shown{&w, &w.FrameList2, &w.List2, &w.ListLGSVab, &w.cmdList2,
                    [&w](const std::string& line) {
                      Return(w.smrText2, line, [&w](Integer& k) { w.smrText2_KeyPress(k); });
                    },
                    &w.cmdG};
     }},
    {"plot window", "PlotConstants.txt", "Schliessen", true,
     [](Shell& s) {
       s.start().cmdFkt_Click();
       auto& w = s.p.windows().form<frmPlott>("frmPlott");
       return Shown{&w, &w.FrameList1, &w.List1, &w.FunListVab, &w.cmdList1,
                    [&w](const std::string& line) {
                      Return(w.rText2, line, [&w](Integer& k) { w.rText2_KeyPress(k); });
                    },
                    &w.cmdG};
     }},
};

TEST(RefusedStoreLines, TheReportNamesTheStoreAndCloseTakesTheLinesOutOfItsFile) {
  for (const Module& m : kModules) {
    SCOPED_TRACE(m.name);
    Shell s;
    const std::string store = s.user() + "/" + m.file;
    std::filesystem::create_directories(s.user());
    WriteFileBytes(store, kStored);
    const Shown shown = m.open(s);
    EXPECT_TRUE(shown.window->Visible());
    EXPECT_TRUE(shown.frame->Visible());
    // The path, the note that names the button, and every refused line as
    // the user reads it: a NUL byte shows, it cuts nothing off.
    std::vector<std::string> expected{"<      " + store + "      >"};
    for (const std::vector<std::string>& part : {KeptNote(m.button), RefusedHeading(m.german), kRefusedAsListed})
      expected.insert(expected.end(), part.begin(), part.end());
    EXPECT_EQ(ListLines(*shown.report), expected);
    EXPECT_EQ(ListLines(*shown.constants), std::vector<std::string>{"A = 5"});
    // Shown, not yet closed: the file keeps every line.
    EXPECT_EQ(FileBytes(store), kStored);

    // A constant stored meanwhile goes on top; the refused lines stay at the
    // file's end, as they stand there, until the report is closed.
    shown.define("C = 7");
    const std::vector<std::string> listed = ListLines(*shown.constants);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[1], "A = 5");
    const std::string refused = "SIN(30)*2  'sine\r\n7*6\r\nB =\r\nD =   'only comment\r\nF = 7\0 'x\r\n"s;
    EXPECT_EQ(FileBytes(store), CrlfLines(listed) + refused);
    // Grouped, the store is loaded again: the same lines are refused and
    // shown again, and stay once at the file's end.
    shown.group->userClick();
    EXPECT_TRUE(shown.frame->Visible());
    EXPECT_EQ(ListLines(*shown.constants).size(), 2u);
    EXPECT_EQ(FileBytes(store), CrlfLines(ListLines(*shown.constants)) + refused);

    shown.close->userClick();
    EXPECT_FALSE(shown.frame->Visible());
    EXPECT_EQ(FileBytes(store), CrlfLines(ListLines(*shown.constants)));
    EXPECT_EQ(FileBytes(store).find("7*6"), std::string::npos);
  }
}

// A store file an editor saved with a UTF-8 byte order mark: its first line
// is the constant it reads as, neither listed as refused nor taken out of
// the file when the report is closed; the file is written back without the
// mark, in the program's own text.
TEST(RefusedStoreLines, AByteOrderMarkIsNoPartOfTheFirstLine) {
  for (const Module& m : kModules) {
    SCOPED_TRACE(m.name);
    Shell s;
    const std::string store = s.user() + "/" + m.file;
    std::filesystem::create_directories(s.user());
    const std::string saved = "\xEF\xBB\xBFQ = 3\r\n7*6\r\n";
    WriteFileBytes(store, saved);
    const Shown shown = m.open(s);
    EXPECT_EQ(ListLines(*shown.constants), std::vector<std::string>{"Q = 3"});
    ASSERT_TRUE(shown.frame->Visible());
    const std::vector<std::string> listed = ListLines(*shown.report);
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed.back(), "7*6");
    EXPECT_EQ(std::count_if(listed.begin(), listed.end(),
                            [](const std::string& line) { return line.find("Q = 3") != std::string::npos; }),
              0);
    EXPECT_EQ(FileBytes(store), saved);
    shown.close->userClick();
    EXPECT_EQ(FileBytes(store), "Q = 3\r\n");
  }
}

// The program writes no heading into a store: a constant whose comment
// mentions "STARTDAT:" is read like any other line when the window opens,
// and the lines above it stay in the store and its file when the next
// constant is stored.
TEST(RefusedStoreLines, AConstantThatMentionsTheMarkerIsALineLikeAnother) {
  for (const Module& m : kModules) {
    SCOPED_TRACE(m.name);
    Shell s;
    const std::string store = s.user() + "/" + m.file;
    std::filesystem::create_directories(s.user());
    WriteFileBytes(store, "B = 2 'startdat: note\r\nQ = 3\r\n");
    const Shown shown = m.open(s);
    EXPECT_FALSE(shown.frame->Visible());
    EXPECT_EQ(ListLines(*shown.constants), (std::vector<std::string>{"B = 2 'startdat: note", "Q = 3"}));
    shown.define("R = 4");
    const std::vector<std::string> listed = ListLines(*shown.constants);
    EXPECT_EQ(listed.size(), 3u);
    if (listed.size() != 3u) continue;
    EXPECT_EQ(StripBlanks(listed[1]), "B=2'startdat:note");
    EXPECT_EQ(listed[2], "Q = 3");
    EXPECT_EQ(FileBytes(store), CrlfLines(listed));
  }
}

// A report that takes the place of the constant store's own report (a
// chosen file's lines refused) is closed: the store's refused lines, which
// that report does not show, stay in the file; a report that shows them
// again takes them out at its Close.
TEST(RefusedStoreLines, OnlyTheReportThatShowsTheKeptLinesTakesThemOut) {
  const struct {
    const char* name;
    const char* file;
    std::function<Shown(Shell&)> open;
    std::function<void(Shell&)> load;  // a chosen file with a refused line
  } windows[] = {
      {"universal calculator: Load constants", "UniConstants.txt", kModules[0].open,
       [](Shell& s) {
         s.tp.commonDialog().ChooseFile(s.user() + "/chosen.txt");
         s.p.windows().form<form4>("form4").mnuKonstanteLaden.userClick();
       }},
      {"universal calculator: Load formulae", "UniConstants.txt", kModules[0].open,
       [](Shell& s) {
         s.tp.commonDialog().ChooseFile(s.user() + "/chosen.txt");
         s.p.windows().form<form4>("form4").mnuFormelnLaden.userClick();
       }},
      {"smart calculator: Load formulae", "SmartConstants.txt", kModules[1].open,
       [](Shell& s) {
         s.tp.commonDialog().ChooseFile(s.user() + "/chosen.txt");
         s.p.windows().form<smallfrm4>("smallfrm4").mnuFormelnLaden_Click();
       }},
  };
  for (const auto& w : windows) {
    SCOPED_TRACE(w.name);
    Shell s;
    const std::string store = s.user() + "/" + w.file;
    std::filesystem::create_directories(s.user());
    WriteFileBytes(store, kStored);
    WriteFileBytes(s.user() + "/chosen.txt", "G = 1\r\n3#4\r\n");
    const Shown shown = w.open(s);
    ASSERT_TRUE(shown.frame->Visible());
    w.load(s);
    ASSERT_TRUE(shown.frame->Visible());
    EXPECT_EQ(ListLines(*shown.report).front(), "<      " + s.user() + "/chosen.txt      >");
    shown.close->userClick();
    // The chosen file's report said nothing of the store's lines.
    const std::string kept = FileBytes(store);
    EXPECT_NE(kept.find("\r\n7*6\r\nB =\r\n"), std::string::npos) << kept;
  }
}

// Not closed: the next start finds the lines again and reports them again.
TEST(RefusedStoreLines, AReportNeverClosedLeavesTheLinesForTheNextStart) {
  Shell s;
  const std::string store = s.user() + "/UniConstants.txt";
  std::filesystem::create_directories(s.user());
  WriteFileBytes(store, kStored);
  s.start().cmdfRechner_Click();
  s.window("form4").control<Menu>("mnuEnd").userClick();
  EXPECT_EQ(s.tp.programControl().exitCodes, std::vector<int>{0});
  EXPECT_EQ(FileBytes(store), kStored);
}

// Windows loaded hidden to serve another (the smart calculator beside the
// universal calculator and behind the equation system's cells, the
// universal calculator measuring the plot window's store texts) read the
// stores but write none of them, and say nothing.
TEST(RefusedStoreLines, AWindowLoadedHiddenWritesNoStore) {
  const struct {
    const char* road;
    const char* file;
    const char* hidden;
    std::function<void(Shell&)> walk;
  } roads[] = {
      {"universal calculator opened", "SmartConstants.txt", "smallfrm4",
       [](Shell& s) { s.main().cmdfRechner_Click(); }},
      {"equation system run", "SmartConstants.txt", "smallfrm4",
       [](Shell& s) {
         s.main().cmdLGL_Click();
         auto& lgs = s.p.windows().form<frmLGS>("frmLGS");
         lgs.Text1.userType("1");
         lgs.Text1.userKey(13, 0, 13);
         for (const char* cell : {"2*3", "4"}) {
           lgs.Text2.userType(cell);
           lgs.Text2.userKey(13, 0, 13);
         }
         lgs.cmdRun.userClick();
       }},
      {"plot window grouped", "UniConstants.txt", "form4",
       [](Shell& s) {
         // A commented line: its comment is lined up in the measuring window's font.
         WriteFileBytes(s.user() + "/PlotEquations.txt", "X^2  'square\r\n");
         s.main().cmdFkt_Click();
         s.p.windows().form<frmPlott>("frmPlott").cmdG.userClick();
       }},
  };
  for (const auto& r : roads) {
    SCOPED_TRACE(r.road);
    Shell s;
    const std::string store = s.user() + "/" + r.file;
    std::filesystem::create_directories(s.user());
    WriteFileBytes(store, kStored);
    s.start();
    r.walk(s);
    Form* hidden = s.p.windows().loadedForm(r.hidden);
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->Visible());
    EXPECT_EQ(FileBytes(store), kStored);
  }
}

}  // namespace
}  // namespace kv::test
