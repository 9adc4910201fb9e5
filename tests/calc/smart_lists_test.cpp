// The smart calculator's lists: checking loaders, storing, undo, editing,
// export, import and clearing.
#include <gtest/gtest.h>

#include "common/evaluation_state.h"
#include "common/line_text.h"
#include "common/heading_state.h"
#include "common/smart_hand_over_state.h"
#include "common/store_guard.h"
#include "platform/services/files.h"
#include "smart_window_fixture.h"

namespace kv::test {
namespace {

using Lines = std::vector<std::string>;

// Drives the smart calculator's window smallfrm4 and compares its two list boxes, formulas in
// FormelsammlungLGS and constants in ListLGSVab, with the store files behind them. Each test
// builds its own SmartWindowFixture, gets the window from smart(), fills lists, files or public
// fields, calls a handler and then checks items, raw file bytes and messages. Order matters in the
// setup: a store file written before smart() is read while the window loads, whereas one written
// afterwards is just the starting content for the handler under test. The tests move from loading
// through storing, deleting, undo and moving to the file menu.
struct LoaderCase {
  const char* name;
  bool formulas;
  Lines file;
  Lines list;       // the list and the rewritten store file afterwards
  Lines report;     // List2 afterwards; empty: panel not shown
};

TEST(SmartLoaders, FormulaAndConstantImports) {
  const char* refused = "The file contains unallowed lines!";
  const char* notImported = "The following lines from the file were not imported:";
  const char* twice = "The file contains the name of a number symbol more than ones!";
  // A report block consists of an empty row, the reason, the notImported row, another empty row
  // and the lines. The refused block comes before the one for repetitions, whatever the order in
  // the file. Repeated names are found without regard to case and blanks, and the first in the
  // file wins: of "x=1" and " X = 2 " the list keeps "x=1", and the report shows the other
  // trimmed. For expressions the comment counts too, so "a+b 'x" and "a+b 'y" both stay.
  const LoaderCase cases[] = {
      {"heading skipped after a lower-case marker", true,
       {"   head", "  start dat:", "1+2", "A=3"}, {"1+2", "A=3"}, {}},
      {"no marker: from the top", true, {"1+2", "B=4"}, {"1+2", "B=4"}, {}},
      {"expressions equal without blanks and case", true,
       {"a+b 'x", "A + B 'x", "a+b 'y"}, {"a+b 'x", "a+b 'y"}, {"", twice, notImported, "", "A + B 'x"}},
      {"same name listed upper-cased", true,
       {"x=1", " X = 2 "}, {"x=1"}, {"", twice, notImported, "", "X = 2"}},
      {"lines without a value refused", true,
       {"'only comment", "A=", "2*3"}, {"2*3"}, {"", refused, notImported, "", "'only comment", "A="}},
      {"refused formula line reported first", true,
       {"1+2", "3#4", "c=1", "C=2"}, {"1+2", "c=1"},
       {"", refused, notImported, "", "3#4", "", twice, notImported, "", "C=2"}},
      {"constant of the same name: newest kept", false,
       {"R=1 '2", "r = 3"}, {"R=1 '2"}, {"", twice, notImported, "", "r = 3"}},
      {"constant without number refused", false,
       {"K=2*3", "M=5"}, {"M=5"}, {"", refused, notImported, "", "K=2*3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SmartWindowFixture f;
    smallfrm4& w = f.smart();
    // Both lists start with a line that no case expects afterwards, so the comparison below also
    // proves that a load replaces the list instead of adding to it.
    w.FormelsammlungLGS.AddItem("old line");
    w.ListLGSVab.AddItem("OLD=1");
    std::string path = f.user() + "/import.txt";
    SmartWindowFixture::Write(path, SmartWindowFixture::Crlf(c.file));
    if (c.formulas) w.smallfrm4_TapetoListBoxFormel(path);
    else w.smallfrm4_TapetoListBoxKonst(path);
    ListBox& list = c.formulas ? w.FormelsammlungLGS : w.ListLGSVab;
    EXPECT_EQ(SmartWindowFixture::Items(list), c.list);
    // The loader writes the accepted lines back to its own store file, formulas or constants, so
    // the file must equal the list and hold none of the refused lines. The imported file is only
    // read.
    EXPECT_EQ(SmartWindowFixture::Bytes(c.formulas ? f.equations() : f.constants()), SmartWindowFixture::Crlf(c.list));
    EXPECT_EQ(w.FrameList2.Visible(), !c.report.empty());
    if (!c.report.empty()) {
      // The report names the file the lines came from.
      Lines report = c.report;
      // The case table leaves this row out because the path contains the fixture's user folder,
      // which is known only at run time.
      report.insert(report.begin(), "<      " + path + "      >");
      EXPECT_EQ(SmartWindowFixture::Items(w.List2), report);
    }
  }
}

// Every line of a file loads: no run of empty lines, no count of lines and
// no missing marker in a long file ends or starts the reading elsewhere, as
// the list's own file is written back from what was loaded.
TEST(SmartLoaders, EveryLineOfTheFileLoads) {
  const struct {
    const char* name;
    bool marker;
    int lines;
    int emptyRun;  // empty lines after the first line
  } cases[] = {{"60 empty lines in a row", false, 3, 60},
               {"10,005 lines after the marker", true, 10005, 0},
               {"5,002 lines without a marker", false, 5002, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SmartWindowFixture f;
    smallfrm4& w = f.smart();
    Lines file, loaded;
    if (c.marker) file.push_back("STARTDAT:");
    for (int i = 1; i <= c.lines; ++i) {
      file.push_back("1+" + std::to_string(i));
      loaded.push_back(file.back());
      // The run of blank lines goes into the file but not into the expected list. In the first
      // case the file has 63 lines, "1+1", 60 blank ones, "1+2" and "1+3", and three of them must
      // load.
      if (i == 1) file.insert(file.end(), static_cast<std::size_t>(c.emptyRun), "  ");
    }
    std::string path = f.user() + "/long.txt";
    SmartWindowFixture::Write(path, SmartWindowFixture::Crlf(file));
    w.smallfrm4_TapetoListBoxFormel(path);
    EXPECT_EQ(SmartWindowFixture::Items(w.FormelsammlungLGS), loaded);
    EXPECT_EQ(SmartWindowFixture::Bytes(f.equations()), SmartWindowFixture::Crlf(loaded));
  }
}

// The constant store of 6,000 lines without a marker: every load keeps all
// of them in the list and the file, and a new constant goes on top of them.
TEST(SmartLoaders, TheConstantStoreKeepsEveryLineAtEveryLoad) {
  SmartWindowFixture f;
  Lines constants;
  for (int i = 1; i <= 6000; ++i) constants.push_back("C" + std::to_string(i) + "=" + std::to_string(i));
  const std::string bytes = SmartWindowFixture::Crlf(constants);
  // Written before smart() is called, so that the window's own load has to take in all 6,000
  // lines.
  SmartWindowFixture::Write(f.constants(), bytes);
  smallfrm4& w = f.smart();
  EXPECT_EQ(SmartWindowFixture::Items(w.ListLGSVab), constants);
  EXPECT_EQ(SmartWindowFixture::Bytes(f.constants()), bytes);
  w.cmdG2_Click();  // the grouping loads the store again
  EXPECT_EQ(w.ListLGSVab.ListCount(), 6000);
  w.smrText2.setText("B = 7");
  // Character code 13 is the Enter key, so the constant is stored the way a user would do it. The
  // file then has 6001 lines: the new one first, followed by the 6,000 already there. The new line
  // is compared without blanks, which leaves its spacing open.
  Integer key = 13;
  w.smrText2_KeyPress(key);
  const std::vector<std::string> stored = SplitLines(SmartWindowFixture::Bytes(f.constants()));
  ASSERT_EQ(stored.size(), 6001u);
  EXPECT_EQ(StripBlanks(stored[0]), "B=7");
  EXPECT_TRUE(f.messages().empty());
}

TEST(SmartLoaders, MissingFileKeepsTheStoreFileAndReports) {
  SmartWindowFixture f;
  smallfrm4& w = f.smart();
  // The file gets its line after the window has loaded. If the failed import rewrote the store
  // from the list, these bytes would change.
  SmartWindowFixture::Write(f.constants(), "A=1\r\n");
  std::string path = f.user() + "/missing.txt";
  w.smallfrm4_TapetoListBoxKonst(path);
  EXPECT_EQ(f.messages().back(), "Error! \n\rThis file does not exist:\n\r<      " + path + "      >\n\r(ErrUni021)");
  EXPECT_EQ(SmartWindowFixture::Bytes(f.constants()), "A=1\r\n");
}

TEST(SmartLoaders, GermanReportEnlargesTheWindowOnlyWhenThereIsSomething) {
  // One accepted line and one of each kind that is turned away: "B=x+1" has no plain number as its
  // value, and "a=2" repeats the name A in lower case. The report lists them in two blocks with a
  // row of stars between.
  const std::string bad = "A=1\r\nB=x+1\r\na=2\r\n";
  SmartWindowFixture f;
  const Lines report{"<      " + f.constants() + "      >",
                     "These lines stay in the file", "until you click Close above,",
                     "which takes them out of it,", "or until the store needs their room.",
                     "", "Im Datei .... wurden unzul\xE4ssige Zeilen entdeckt. ",
                     "Die Zeilen, die hier aufgelistet sind, wurden nicht geladen.", "", "B=x+1", "",
                     "       ***** ...... ***** ..... ******     ", "",
                     "Im Datei .... wurden mehrfacher Name eines Zahlsymbols entdeckt.",
                     "Die Zeilen, die hier aufgelistet sind, wurden nicht geladen.", "", "a=2"};
  SmartWindowFixture::Write(f.constants(), bad);
  // The load runs this loader on the store file; the lines it refused are
  // not in the list, and stay in the file until the panel that lists them
  // is closed.
  smallfrm4& w = f.smart();
  EXPECT_EQ(SmartWindowFixture::Items(w.ListLGSVab), (Lines{"A=1"}));
  EXPECT_EQ(SmartWindowFixture::Bytes(f.constants()), bad);
  EXPECT_EQ(SmartWindowFixture::Items(w.List2), report);
  EXPECT_EQ(w.Width(), 10710);
  EXPECT_EQ(w.Height(), 6300);
  EXPECT_TRUE(w.FrameList2.Visible());
  // Closing the panel is what removes the listed lines from the file. Up to this click the bytes
  // equal those written at the start, although the list already holds only "A=1".
  w.cmdList2_Click();
  EXPECT_EQ(SmartWindowFixture::Bytes(f.constants()), "A=1\r\n");

  SmartWindowFixture::Write(f.constants(), bad);
  std::string path = f.constants();
  w.smart_TapetoListBox2a(path);
  EXPECT_TRUE(w.FrameList2.Visible());
  // After this loader the panel takes nine tenths of the window's width, 0.9 * 10710 = 9639. The
  // cast rounds the double product to Single before the exact comparison.
  EXPECT_EQ(w.FrameList2.Width(), static_cast<Single>(0.9 * 10710));
  EXPECT_EQ(w.cmdList2.Left(), 100);
  w.cmdList2_Click();
  EXPECT_FALSE(w.FrameList2.Visible());

  // A second fixture is needed because the first window has already been enlarged by its report.
  // With nothing refused the width is 5920 instead of 10710 and the report list is empty.
  SmartWindowFixture clean;
  SmartWindowFixture::Write(clean.constants(), "A=1\r\n");
  EXPECT_EQ(clean.smart().Width(), 5920);
  EXPECT_TRUE(clean.smart().List2.ListCount() == 0);
}

// The refused lines and the repetitions stay at the constant file's end
// while their report is open, in the order the report lists them, whatever
// order the file had them in.
TEST(SmartLoaders, KeptLinesStandAtTheFilesEndAsTheReportListsThem) {
  SmartWindowFixture f;
  // The two kinds are mixed on purpose: "a=2" and "c=4" repeat a name, while "B=x+1" and "D=" have
  // no valid value. The report sorts them by kind, refused lines first, and so gives B, D, a, c
  // where the file had a, B, c, D.
  SmartWindowFixture::Write(f.constants(), "A=1\r\na=2\r\nB=x+1\r\nC=3\r\nc=4\r\nD=\r\n");
  smallfrm4& w = f.smart();
  ASSERT_EQ(SmartWindowFixture::Items(w.ListLGSVab), (Lines{"A=1", "C=3"}));
  Lines listed;
  // Picks the constant lines out of the report by their equals sign, which leaves out the path,
  // the explanations and the separator rows.
  for (const std::string& line : SmartWindowFixture::Items(w.List2))
    if (line.find('=') != std::string::npos) listed.push_back(line);
  ASSERT_EQ(listed, (Lines{"B=x+1", "D=", "a=2", "c=4"}));
  w.smrText2.setText("G = 5");
  Integer key = 13;
  w.smrText2_KeyPress(key);
  EXPECT_TRUE(f.messages().empty());
  const Lines stored = SplitLines(SmartWindowFixture::Bytes(f.constants()));
  // Seven lines: the new G on top, then the accepted "A=1" and "C=3", then the four reported ones.
  // Storing a constant while the report is open must therefore write the kept lines again after
  // the list, or they would be lost.
  ASSERT_EQ(stored.size(), 7u);
  EXPECT_EQ(Lines(stored.begin() + 3, stored.end()), listed);
}

// Narrowed by the user, the window keeps its report of refused lines
// inside it: the panel spans the window with its margin on both sides, and
// its button and list span the panel, so that no line hides behind the
// window's edge and the list's scroll bar stays in view.
TEST(SmartLoaders, TheReportFollowsTheWindowWhenItIsNarrowed) {
  SmartWindowFixture f;
  SmartWindowFixture::Write(f.constants(), "A=1\r\nB=x+1\r\na=2\r\n");
  smallfrm4& w = f.smart();
  w.Show();
  ASSERT_TRUE(w.FrameList2.Visible());
  w.userMoveResize(w.Left(), w.Top(), 6000, 6300);
  // The expected sizes follow from the inner width of 5880. The panel has a margin of 500 on both
  // sides, 5880 - 2 * 500 = 4880, and its list and button have 200 on both sides within it, 4880 -
  // 2 * 200 = 4480.
  ASSERT_EQ(w.ScaleWidth(), 5880);
  EXPECT_EQ(w.FrameList2.Left(), 500);
  EXPECT_EQ(w.FrameList2.Width(), 4880) << "the panel is not the window's width less a margin on each side";
  EXPECT_EQ(w.cmdList2.Width(), 4480);
  EXPECT_EQ(w.List2.Left(), 200);
  EXPECT_EQ(w.List2.Width(), 4480) << "the list keeps a width that runs past the panel's edge";
}

TEST(SmartLoaders, StopAtFirstRefusedConstant) {
  SmartWindowFixture f;
  smallfrm4& w = f.smart();
  SmartWindowFixture::Write(f.constants(), "Z=9\r\n");
  std::string path = f.user() + "/c.txt";
  SmartWindowFixture::Write(path, "A=1\r\nB=x\r\nC=3\r\n");
  // Unlike the import loaders above, this one ends at the first bad line: "A=1" stays in the list,
  // "B=x" is named in the message and the valid "C=3" is never reached. The store file is not
  // rewritten, so "Z=9" survives.
  w.smart_TapetoListBox2(path);
  EXPECT_EQ(SmartWindowFixture::Items(w.ListLGSVab), (Lines{"A=1"}));
  EXPECT_EQ(f.messages().back(), " File contains an incorrect line - loading stopped: \r\nB=x");
  EXPECT_EQ(SmartWindowFixture::Bytes(f.constants()), "Z=9\r\n");
}

// ---- storing ----

struct EqStoreCase {
  const char* name;
  Lines before;
  const char* typed;  // orgsmrText1
  const char* gS;     // as the evaluation prepares it
  Lines after;
  // What the store step leaves for the evaluation: the comment is cut off, and an expression gets
  // a leading plus unless it has a sign already. "2+2   'new" becomes "+2+2", while "-5+1" stays
  // as it is.
  const char* gSAfter;
  // The assigned name together with its equals sign, or empty for an expression. An equals sign
  // inside the comment does not make a line an assignment.
  const char* assignName;
};

TEST(SmartStore, FormulaLineGoesOnTopAndReplacesOlderOnes) {
  // Assignments are matched by name and expressions by their text without blanks and comment, and
  // the two kinds do not replace each other: typing "Y" leaves "Y=1" in place. In the first case
  // "A=7 'n" removes "a = 1", goes on top, and the other lines keep their order.
  const EqStoreCase cases[] = {
      {"assignment replaces same name", {"a = 1", "2+2", "B=5"}, "A=7 'n", "A=7   'n", {"A=7 'n", "2+2", "B=5"},
       "A=7", "A="},
      {"expression replaces same expression whatever the comment", {"2+2 'old", "X=2+2"}, "2 + 2 'new",
       "2+2   'new", {"2 + 2 'new", "X=2+2"}, "+2+2", ""},
      {"expression keeps an older assignment", {"Y=1"}, "Y", "Y", {"Y", "Y=1"}, "+Y", ""},
      {"equals sign inside the comment", {"3*4"}, "3*4 'a=b", "3*4   'a=b", {"3*4 'a=b"}, "+3*4", ""},
      {"negative expression keeps its sign", {}, "-5+1", "-5+1", {"-5+1"}, "-5+1", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SmartWindowFixture f;
    smallfrm4& w = f.smart();
    for (const auto& l : c.before) w.FormelsammlungLGS.AddItem(l);
    // Two forms of one input are needed: orgsmrText1 is the text as typed, which ends up in list
    // and file, and gS is the prepared text, which the step changes for the evaluation.
    w.orgsmrText1 = c.typed;
    w.gS = c.gS;
    w.StoreEquationLineSmart();
    EXPECT_EQ(SmartWindowFixture::Items(w.FormelsammlungLGS), c.after);
    EXPECT_EQ(SmartWindowFixture::Bytes(f.equations()), SmartWindowFixture::Crlf(c.after));
    EXPECT_EQ(w.gS, c.gSAfter);
    EXPECT_EQ(f.p.evaluation().gAssignName, c.assignName);
    EXPECT_EQ(w.pAbortflag, 0);
  }
}

TEST(SmartStore, ExclamationMarkMustBeFollowedByAnOperator) {
  const struct {
    // The end of the line and a closing bracket are accepted after the exclamation mark as well as
    // an operator. A digit or a letter is refused, and the message quotes the mark with that
    // character, such as "!2" for "3!2+1".
    const char* line;
    const char* refusedPair;  // "" when accepted
  } cases[] = {{"3!+1", ""}, {"3!2+1", "!2"}, {"3!a*2", "!a"}, {"2+3!", ""}, {"(3!)", ""}};
  for (const auto& c : cases) {
    SmartWindowFixture f;
    smallfrm4& w = f.smart();
    w.orgsmrText1 = c.line;
    w.gS = c.line;
    w.StoreEquationLineSmart();
    SCOPED_TRACE(c.line);
    const bool refused = *c.refusedPair != 0;
    EXPECT_EQ(w.pAbortflag, refused ? 1 : 0);
    if (refused) {
      EXPECT_EQ(f.messages().back(), std::string("Input error!  *** ") + c.refusedPair + " *** 3");
      EXPECT_EQ(w.FormelsammlungLGS.List(0), c.line);  // stored before the check
    }
  }
}

TEST(SmartStore, NothingHappensForFactorFieldsOrAfterAnError) {
  SmartWindowFixture f;
  smallfrm4& w = f.smart();
  w.orgsmrText1 = "1+1";
  w.gS = "1+1";
  f.p.smartHandOver().gFactorFieldflag = -1;
  w.StoreEquationLineSmart();
  // The first flag is reset before the error flag is set, so that the second call is turned away
  // by the error flag alone. That call also consumes the flag: it is 0 again afterwards, and the
  // next line would not be blocked by it.
  f.p.smartHandOver().gFactorFieldflag = 0;
  f.p.evaluation().gEvalErrflag = -1;
  w.StoreEquationLineSmart();
  EXPECT_EQ(f.p.evaluation().gEvalErrflag, 0);
  EXPECT_EQ(w.FormelsammlungLGS.ListCount(), 0);
}

TEST(SmartStore, ConstantLineReplacesTheOldValueOfItsName) {
  SmartWindowFixture f;
  smallfrm4& w = f.smart();
  // The empty entry and the older y line both have to go, which leaves only "X=1" below the new
  // line.
  for (const char* l : {"X=1", "", "y = 2 'k"}) w.ListLGSVab.AddItem(l);
  EvaluationState& st = f.p.evaluation();
  // The name is held in two forms: gAssignName in upper case with the blanks removed, and
  // gEqLeftText as typed. The stored line begins with the typed form, "y =", followed by the value
  // and the comment from UsersmrText2Text.
  st.gAssignName = "Y=";
  st.gEqLeftText = "y =";
  w.SaveVsmfrm4 = 1;
  w.pTextKostanteflag = true;
  w.EndzWert = -0.5;
  w.UsersmrText2Text = "'new";
  w.gS = "y = -.5  ";
  w.StoreConstantLineSmart();
  const Lines expected{"y =-.5     'new", "X=1"};
  EXPECT_EQ(SmartWindowFixture::Items(w.ListLGSVab), expected);
  EXPECT_EQ(SmartWindowFixture::Bytes(f.constants()), SmartWindowFixture::Crlf(expected));
  EXPECT_EQ(w.gS, "y =-.5     'new");
}

TEST(SmartStore, ConstantLineFromAFormulaUsesThePreparedText) {
  SmartWindowFixture f;
  smallfrm4& w = f.smart();
  EvaluationState& evaluation = f.p.evaluation();
  SmartHandOverState& handOver = f.p.smartHandOver();
  evaluation.gAssignName = "A=";
  w.SaveVsmfrm4 = 0;
  w.pTextKostanteflag = false;
  // With pTextKostanteflag off the stored line is this text unchanged. Only gSforSaveV carries the
  // comment here, so the comment in the file shows which of the two fields was used.
  w.gSforSaveV = "A = 6  'test";
  w.gS = "A = 6  ";
  w.StoreConstantLineSmart();
  EXPECT_EQ(SmartWindowFixture::Bytes(f.constants()), "A = 6  'test\r\n");
  // Another window's cell stores nothing.
  handOver.gSmartNoStoreflag = -1;
  w.gSforSaveV = "B = 1";
  w.gS = "B = 1";
  evaluation.gAssignName = "B=";
  w.StoreConstantLineSmart();
  EXPECT_EQ(SmartWindowFixture::Bytes(f.constants()), "A = 6  'test\r\n");
}

TEST(SmartStore, RefusedConstantLinesLeaveTheListAlone) {
  // Each line breaks a different rule: a name starting with a digit, no equals sign, a forbidden
  // character left of the equals sign (L) or right of it (R), and two numbers in the value. The
  // last is refused without a message, so there the message list has to stay empty.
  const struct {
    const char* gS;
    const char* message;  // "" for a silent refusal
  } cases[] = {
      {"1A = 2", " * 1 *  Error! Use a character at the beginning."},
      {"AB 2", " Error! Missing * = * sign!\n\r(ErrSmart016)"},
      {"A$B = 2", " Invalid sign (L) *** $ ***"},
      {"A = 2#", " Invalid sign (R) *** # ***"},
      {"A = 2 3", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gS);
    SmartWindowFixture f;
    smallfrm4& w = f.smart();
    w.ListLGSVab.AddItem("Q=1");
    f.p.evaluation().gAssignName = "A=";
    w.SaveVsmfrm4 = 1;
    w.gSforSaveV = c.gS;
    w.gS = c.gS;
    w.StoreConstantLineSmart();
    EXPECT_EQ(SmartWindowFixture::Items(w.ListLGSVab), (Lines{"Q=1"}));
    if (*c.message) {
      EXPECT_EQ(f.messages().back(), c.message);
    } else {
      EXPECT_TRUE(f.messages().empty());
    }
  }
}

TEST(SmartStore, ConstantListWithANamelessLineStaysAsItWas) {
  SmartWindowFixture f;
  smallfrm4& w = f.smart();
  w.ListLGSVab.AddItem("X=1");
  // A single line without a name blocks the whole step: "A = 2" is not added, and list and file
  // keep their content. An empty entry does not block it, as the test that replaces the old value
  // of y shows.
  w.ListLGSVab.AddItem("garbage");
  SmartWindowFixture::Write(f.constants(), "X=1\r\ngarbage\r\n");
  // The list shows the file as read: the store is not read again before the line.
  ASSERT_TRUE(ReadStore(f.p, f.constants(), &w.ListLGSVab, ReportedLines::With));
  f.p.evaluation().gAssignName = "A=";
  w.gSforSaveV = w.gS = "A = 2";
  w.StoreConstantLineSmart();
  EXPECT_EQ(f.messages().back(), " Error! Delete the empty line in the constant saving field\n\r(ErrSmart014)");
  EXPECT_EQ(SmartWindowFixture::Items(w.ListLGSVab), (Lines{"X=1", "garbage"}));
  EXPECT_EQ(SmartWindowFixture::Bytes(f.constants()), "X=1\r\ngarbage\r\n");
}

// ---- deleting, undo, moving ----

TEST(SmartUndo, NinetyEightDeletionsComeBackNewestFirst) {
  SmartWindowFixture f;
  smallfrm4& w = f.smart();
  for (int i = 0; i < 98; ++i) w.FormelsammlungLGS.AddItem("1+" + std::to_string(i));
  // Deleting from the top each time takes "1+0" first and "1+97" last. Undo works backwards and
  // puts each line on top, so the original order returns once all 98 are back.
  for (int i = 0; i < 98; ++i) {
    w.FormelsammlungLGS.setListIndex(0);
    w.cmdGLloeschen_Click();
  }
  EXPECT_EQ(w.FormelsammlungLGS.ListCount(), 0);
  EXPECT_EQ(SmartWindowFixture::Bytes(f.equations()), "");
  for (int i = 0; i < 98; ++i) w.cmdUnDo_Click();
  ASSERT_EQ(w.FormelsammlungLGS.ListCount(), 98);
  EXPECT_EQ(w.FormelsammlungLGS.List(0), "1+0");
  EXPECT_EQ(w.FormelsammlungLGS.List(97), "1+97");
  w.cmdUnDo_Click();  // nothing left
  EXPECT_EQ(w.FormelsammlungLGS.ListCount(), 98);
  EXPECT_TRUE(f.messages().empty());
}

TEST(SmartUndo, NinetyNinthDeletionOverwritesTheFirstSlot) {
  SmartWindowFixture f;
  smallfrm4& w = f.smart();
  for (int i = 0; i < 99; ++i) w.ListLGSVab.AddItem("C" + std::to_string(i) + "=1");
  // There is room for 98 deletions, so the 99th, "C98=1", goes into the first slot again. One undo
  // brings it back and the second finds nothing, even though C1 to C97 were deleted after the line
  // that was overwritten.
  for (int i = 0; i < 99; ++i) {
    w.ListLGSVab.setListIndex(0);
    w.cmdVariLoeschen_Click();
  }
  w.cmdUnDo2_Click();
  w.cmdUnDo2_Click();
  EXPECT_EQ(SmartWindowFixture::Items(w.ListLGSVab), (Lines{"C98=1"}));
  EXPECT_EQ(SmartWindowFixture::Bytes(f.constants()), "C98=1\r\n");
}

TEST(SmartUndo, RestoredConstantDropsANewerLineOfItsNameButExpressionsStay) {
  SmartWindowFixture f;
  smallfrm4& w = f.smart();
  w.ListLGSVab.AddItem("A=1");
  w.ListLGSVab.setListIndex(0);
  w.cmdVariLoeschen_Click();
  w.ListLGSVab.AddItem("a = 5");
  w.ListLGSVab.AddItem("B=2");
  // The restored "A=1" goes on top and pushes out "a = 5", because a name may stand only once
  // among the constants. Expressions have no name, so the restored "2*3" below joins the equal
  // line already in the list.
  w.cmdUnDo2_Click();
  EXPECT_EQ(SmartWindowFixture::Items(w.ListLGSVab), (Lines{"A=1", "B=2"}));

  w.FormelsammlungLGS.AddItem("2*3");
  w.FormelsammlungLGS.setListIndex(0);
  w.cmdGLloeschen_Click();
  w.FormelsammlungLGS.AddItem("2*3");
  w.cmdUnDo_Click();
  EXPECT_EQ(SmartWindowFixture::Items(w.FormelsammlungLGS), (Lines{"2*3", "2*3"}));
}

TEST(SmartEditing, FormulaDeleteWorksOnListsOfAnyLength) {
  // The undo limit counts deletions, not lines: a single deletion from a list of 1200 entries has
  // to come back just as well.
  for (int count : {101, 102, 1200}) {
    SmartWindowFixture f;
    smallfrm4& w = f.smart();
    Lines lines;
    for (int i = 0; i < count; ++i) lines.push_back("1*" + std::to_string(i));
    for (const auto& l : lines) w.FormelsammlungLGS.AddItem(l);
    SmartWindowFixture::Write(f.equations(), SmartWindowFixture::Crlf(lines));
    w.FormelsammlungLGS.setListIndex(5);
    w.cmdGLloeschen_Click();
    SCOPED_TRACE(count);
    EXPECT_TRUE(f.messages().empty());
    Lines expected = lines;
    expected.erase(expected.begin() + 5);
    EXPECT_EQ(SmartWindowFixture::Items(w.FormelsammlungLGS), expected);
    EXPECT_EQ(SmartWindowFixture::Bytes(f.equations()), SmartWindowFixture::Crlf(expected));
    // Undo puts the line back on top of list and file.
    w.cmdUnDo_Click();
    expected.insert(expected.begin(), lines[5]);
    EXPECT_EQ(SmartWindowFixture::Bytes(f.equations()), SmartWindowFixture::Crlf(expected));
  }
}

// The moves are written at once, as the other calculators' are.
TEST(SmartEditing, MovesChangeTheListAndTheFile) {
  SmartWindowFixture f;
  smallfrm4& w = f.smart();
  SmartWindowFixture::Write(f.constants(), "A=1\r\nB=2\r\nC=3\r\n");
  for (const char* l : {"A=1", "B=2", "C=3"}) w.ListLGSVab.AddItem(l);
  // Three moves that must change nothing: one without a selection, one upwards from the first line
  // and, further down, one downwards from the last.
  w.cmdVzeileDown_Click();  // nothing selected
  w.ListLGSVab.setListIndex(0);
  w.cmdVzeileUP_Click();
  EXPECT_EQ(SmartWindowFixture::Items(w.ListLGSVab), (Lines{"A=1", "B=2", "C=3"}));
  w.cmdVzeileDown_Click();
  EXPECT_EQ(SmartWindowFixture::Items(w.ListLGSVab), (Lines{"B=2", "A=1", "C=3"}));
  EXPECT_EQ(w.ListLGSVab.ListIndex(), 1);
  w.ListLGSVab.setListIndex(2);
  w.cmdVzeileDown_Click();
  // The selection follows the moved line. "C=3" goes from index 2 to 1 and changes places with
  // "A=1", and ListIndex ends at 1, so repeated clicks keep moving the same line.
  w.cmdVzeileUP_Click();
  EXPECT_EQ(SmartWindowFixture::Items(w.ListLGSVab), (Lines{"B=2", "C=3", "A=1"}));
  EXPECT_EQ(w.ListLGSVab.ListIndex(), 1);
  EXPECT_EQ(SmartWindowFixture::Bytes(f.constants()), "B=2\r\nC=3\r\nA=1\r\n");
}

// ---- export, import, clearing ----

TEST(SmartFileMenu, ExportWritesTheCopyFormatAndImportsBack) {
  SmartWindowFixture f;
  smallfrm4& w = f.smart();
  f.p.headings().gHeadLine1 = "Notice";
  f.p.headings().gHeadLine2 = " ( 10:00 / 01.01.2024 )";
  for (const char* l : {"A=1 '3", "B=2"}) w.ListLGSVab.AddItem(l);
  // An extension other than .txt is kept as part of the name: "backup.csv" is turned into upper
  // case and gets ".TXT" added, which gives "BACKUP.CSV.TXT".
  f.tp.commonDialog().ChooseFile(f.user() + "/backup.csv");
  w.mnuKonstantespeichern.userClick();
  const std::string exported = f.user() + "/BACKUP.CSV.TXT";
  EXPECT_EQ(SmartWindowFixture::Bytes(exported),
            SmartWindowFixture::Crlf({"   Notice", "    ( 10:00 / 01.01.2024 )", "", "   ", "    Total lines: 2",
                                      "", "STARTDAT:", "   A=1 '3", "   B=2", "   "}));
  EXPECT_EQ(f.tp.commonDialog().calls.back().state.FilterIndex, 3);

  w.ListLGSVab.Clear();
  // The import skips the heading, the total and everything else up to the "STARTDAT:" marker, and
  // drops the blank closing line. The three blanks that the export puts before each line stay,
  // both in the list and in the store file.
  f.tp.commonDialog().ChooseFile(exported);
  w.mnuKonstanteLaden.userClick();
  EXPECT_EQ(SmartWindowFixture::Items(w.ListLGSVab), (Lines{"   A=1 '3", "   B=2"}));
  EXPECT_EQ(SmartWindowFixture::Bytes(f.constants()), "   A=1 '3\r\n   B=2\r\n");
}

TEST(SmartFileMenu, EmptyExportAndNamesWithoutExtension) {
  SmartWindowFixture f;
  smallfrm4& w = f.smart();
  f.tp.commonDialog().ChooseFile(f.user() + "/list");
  w.mnuFormelnspeichern.userClick();
  const std::string bytes = SmartWindowFixture::Bytes(f.user() + "/LIST.TXT");
  // An empty list still gives a complete file, with a total of 0 and the marker followed directly
  // by the closing line of blanks.
  EXPECT_NE(bytes.find("    Total lines: 0\r\n\r\nSTARTDAT:\r\n   \r\n"), std::string::npos);
  f.tp.commonDialog().Cancel();
  w.mnuFormelnspeichern.userClick();
  EXPECT_TRUE(f.messages().empty());
}

TEST(SmartFileMenu, ImportRefusesOtherExtensions) {
  SmartWindowFixture f;
  smallfrm4& w = f.smart();
  w.FormelsammlungLGS.AddItem("1+1");
  // The content would be a valid formula, so it is the extension alone that stops the import, and
  // the list is left as it was.
  SmartWindowFixture::Write(f.user() + "/data.csv", "2+2\r\n");
  f.tp.commonDialog().ChooseFile(f.user() + "/data.csv");
  w.mnuFormelnLaden.userClick();
  EXPECT_EQ(f.messages().back(), "Only a text file <.txt> is possible");
  EXPECT_EQ(SmartWindowFixture::Items(w.FormelsammlungLGS), (Lines{"1+1"}));
}

TEST(SmartFileMenu, ClearingAsksAndEmptiesOnlyItsOwnList) {
  SmartWindowFixture f;
  smallfrm4& w = f.smart();
  SmartWindowFixture::Write(f.equations(), "1+1\r\n");
  SmartWindowFixture::Write(f.constants(), "A=1\r\n");
  w.FormelsammlungLGS.AddItem("1+1");
  w.ListLGSVab.AddItem("A=1");
  // The answer has to be set before the click, because the question is asked and evaluated inside
  // the handler. With No nothing is cleared; with Yes both the constant list and its file are
  // emptied, while the formulas keep theirs.
  f.tp.messageBox().Answer(vbNo);
  w.mnuKonstantenfeldloeschen.userClick();
  EXPECT_EQ(w.ListLGSVab.ListCount(), 1);
  f.tp.messageBox().Answer(vbYes);
  w.mnuKonstantenfeldloeschen.userClick();
  EXPECT_EQ(f.messages().back(),
            "Do you really want to delete the context of the constant storage field (no undo possible)?");
  EXPECT_EQ(w.ListLGSVab.ListCount(), 0);
  EXPECT_EQ(SmartWindowFixture::Bytes(f.constants()), "");
  EXPECT_EQ(w.FormelsammlungLGS.ListCount(), 1);
  EXPECT_EQ(SmartWindowFixture::Bytes(f.equations()), "1+1\r\n");
}

}  // namespace
}  // namespace kv::test
