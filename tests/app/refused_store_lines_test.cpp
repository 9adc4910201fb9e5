// A constant store whose file holds lines its check refuses: the module's
// report lists them with the store's path, and they leave the file only
// when the user closes that report. A window loaded hidden, which nobody
// sees, writes nothing into a store.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "calc/smart/smallfrm4.h"
#include "calc/universal/form4.h"
#include "matrix/lgs_window.h"
#include "plot/frm_plott.h"
#include "shell_fixture.h"

namespace kv::test {
namespace {

const std::string kStored = "SIN(30)*2  'sine\r\n7*6\r\nA = 5\r\n";
// The note after the path names the report's own button.
std::vector<std::string> KeptNote(const std::string& button) {
  return {"These lines stay in the file", "until you click " + button + " above,", "which takes them out of it."};
}

struct Shown {
  Form* window;
  Frame* frame;
  ListBox* report;
  ListBox* constants;
  CommandButton* close;
  std::function<void(const std::string&)> define;  // types a constant line and Return
};

struct Module {
  const char* name;
  const char* file;
  const char* button;  // the report's Close button as it reads
  std::function<Shown(Shell&)> open;
};

void Return(RichTextBox& field, const std::string& line, const std::function<void(Integer&)>& keyPress) {
  field.setText(line);
  Integer key = 13;
  keyPress(key);
}

const Module kModules[] = {
    {"universal calculator", "UniConstants.txt", "Close",
     [](Shell& s) {
       s.start().cmdfRechner_Click();
       auto& w = s.p.windows().form<form4>("form4");
       return Shown{&w, &w.FrameList2, &w.List2, &w.KonstList, &w.cmdList2, [&w](const std::string& line) {
                      Return(w.rText2, line, [&w](Integer& k) { w.rText2_KeyPress(k); });
                    }};
     }},
    {"smart calculator", "SmartConstants.txt", "Close",
     [](Shell& s) {
       s.start().cmdfRechner_Click();
       s.p.windows().form<form4>("form4").mnusmartRechner_Click();
       auto& w = s.p.windows().form<smallfrm4>("smallfrm4");
       return Shown{&w, &w.FrameList2, &w.List2, &w.ListLGSVab, &w.cmdList2, [&w](const std::string& line) {
                      Return(w.smrText2, line, [&w](Integer& k) { w.smrText2_KeyPress(k); });
                    }};
     }},
    {"plot window", "PlotConstants.txt", "Schliessen",
     [](Shell& s) {
       s.start().cmdFkt_Click();
       auto& w = s.p.windows().form<frmPlott>("frmPlott");
       return Shown{&w, &w.FrameList1, &w.List1, &w.FunListVab, &w.cmdList1, nullptr};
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
    const std::vector<std::string> report = ListLines(*shown.report);
    ASSERT_GE(report.size(), 4u);
    EXPECT_EQ(report[0], "<      " + store + "      >");
    EXPECT_EQ(std::vector<std::string>(report.begin() + 1, report.begin() + 4), KeptNote(m.button));
    for (const char* line : {"SIN(30)*2  'sine", "7*6"})
      EXPECT_NE(std::find(report.begin(), report.end(), line), report.end()) << line;
    EXPECT_EQ(ListLines(*shown.constants), std::vector<std::string>{"A = 5"});
    // Shown, not yet closed: the file keeps every line.
    EXPECT_EQ(FileBytes(store), kStored);

    // A constant stored meanwhile goes on top; the refused lines stay at the
    // file's end until the report is closed.
    if (shown.define) {
      shown.define("C = 7");
      std::vector<std::string> listed = ListLines(*shown.constants);
      ASSERT_EQ(listed.size(), 2u);
      EXPECT_EQ(listed[1], "A = 5");
      listed.insert(listed.end(), {"SIN(30)*2  'sine", "7*6"});
      EXPECT_EQ(FileBytes(store), CrlfLines(listed));
    }

    shown.close->userClick();
    EXPECT_FALSE(shown.frame->Visible());
    EXPECT_EQ(FileBytes(store), CrlfLines(ListLines(*shown.constants)));
    EXPECT_EQ(FileBytes(store).find("7*6"), std::string::npos);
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
