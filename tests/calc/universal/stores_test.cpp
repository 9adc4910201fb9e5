// The universal calculator's stores against the files they leave on disk:
// delete and undo rings, moves, clears, grouping with favourite lines,
// export layout and the checking import with its report.
#include <gtest/gtest.h>

#include "calc/pocket/pocket_state.h"
#include "common/folder_state.h"
#include "common/heading_state.h"
#include "common/settings_state.h"
#include "common/store_guard.h"
#include "universal_fixture.h"

namespace kv::test {
namespace {

struct StoreFixture : UniversalFixture {
  form4& w = uni();
  void Fill(ListBox& list, CalcStore& store, const std::vector<std::string>& lines) {
    store.Replace(lines);
    (void)list;
  }
  void Select(ListBox& list, int i) { list.setListIndex(i); }
};

TEST(UniversalStores, DeleteKeepsEveryOtherLineOfALongStore) {
  StoreFixture f;
  std::vector<std::string> lines;
  for (int i = 0; i < 150; ++i) lines.push_back(std::to_string(i) + "+1");
  f.w.equationStore().Replace(lines);
  f.Select(f.w.EqList, 120);
  f.w.cmdGLloeschen.userClick();
  lines.erase(lines.begin() + 120);
  EXPECT_EQ(f.Items(f.w.EqList), lines);
  EXPECT_EQ(f.Bytes(f.equations()), f.Crlf(lines));
  // A reload reads every line back, not only the first thousand.
  std::vector<std::string> many(1500, "1+1");
  f.Write(f.equations(), f.Crlf(many));
  f.w.ReloadEqListUni();
  EXPECT_EQ(f.w.EqList.ListCount(), 1500);
}

// A click recalls a line whole into its input field; nothing is evaluated
// and neither store nor file changes.
TEST(UniversalStores, ClickingALineRecallsItWhole) {
  StoreFixture f;
  f.w.equationStore().Replace({"1+1", " A = 2*3   'c 4"});
  f.w.constantStore().Replace({"B = 4  'k"});
  f.w.cmdCBO1.setText(" =  2");
  f.w.EqList.userSelect(1);
  EXPECT_EQ(f.w.rText1.Text(), " A = 2*3   'c 4");
  EXPECT_EQ(f.w.cmdCBO1.Text(), "");
  f.w.KonstList.userSelect(0);
  EXPECT_EQ(f.w.rText2.Text(), "B = 4  'k");
  EXPECT_EQ(f.Items(f.w.EqList), (std::vector<std::string>{"1+1", " A = 2*3   'c 4"}));
  EXPECT_EQ(f.Bytes(f.equations()), f.Crlf({"1+1", " A = 2*3   'c 4"}));
  EXPECT_EQ(f.Bytes(f.constants()), f.Crlf({"B = 4  'k"}));
  EXPECT_EQ(f.p.navigation().gLastResult, 0);
}

TEST(UniversalStores, UndoRingBringsLinesBackNewestFirst) {
  StoreFixture f;
  CalcStore& s = f.w.equationStore();
  s.Replace({"A+1", "B+1", "C+1", "D+1"});
  for (const char* gone : {"A+1", "B+1", "C+1"}) {
    f.Select(f.w.EqList, 0);
    ASSERT_EQ(f.w.EqList.List(0), gone);
    f.w.cmdGLloeschen.userClick();
  }
  f.w.cmdUnDo.userClick();
  f.w.cmdUnDo.userClick();
  EXPECT_EQ(f.Items(f.w.EqList), (std::vector<std::string>{"B+1", "C+1", "D+1"}));
  f.Select(f.w.EqList, 2);
  f.w.cmdGLloeschen.userClick();  // D+1
  f.w.cmdUnDo.userClick();
  f.w.cmdUnDo.userClick();  // nothing below: A+1 is not brought back
  EXPECT_EQ(f.Items(f.w.EqList), (std::vector<std::string>{"D+1", "B+1", "C+1"}));
  EXPECT_EQ(f.Bytes(f.equations()), f.Crlf(f.Items(f.w.EqList)));
}

TEST(UniversalStores, ConstantUndoDropsTheLineOfTheSameName) {
  StoreFixture f;
  CalcStore& s = f.w.constantStore();
  s.Replace({"A = 5", "X = 1"});
  f.Select(f.w.KonstList, 0);
  f.w.cmdVariLoeschen.userClick();
  s.Replace({"A = 3", "B = 2"});
  f.w.cmdUnDo2.userClick();
  EXPECT_EQ(f.Items(f.w.KonstList), (std::vector<std::string>{"A = 5", "B = 2"}));
  EXPECT_EQ(f.Bytes(f.constants()), f.Crlf({"A = 5", "B = 2"}));
}

TEST(UniversalStores, MovesRewriteTheFileAndClearAsksFirst) {
  StoreFixture f;
  f.w.equationStore().Replace({"1", "2", "3"});
  f.Select(f.w.EqList, 2);
  f.w.cmdLineUP.userClick();
  EXPECT_EQ(f.Bytes(f.equations()), f.Crlf({"1", "3", "2"}));
  EXPECT_EQ(f.w.EqList.ListIndex(), 1);
  f.w.cmdLineDown.userClick();
  f.w.cmdLineDown.userClick();  // the bottom line stays
  EXPECT_EQ(f.Bytes(f.equations()), f.Crlf({"1", "2", "3"}));
  f.Select(f.w.EqList, 0);
  f.w.cmdLineUP.userClick();
  EXPECT_EQ(f.Items(f.w.EqList), (std::vector<std::string>{"1", "2", "3"}));

  f.tp.messageBox().Answer(vbNo);
  f.w.mnuRechnungsspeicherloeschen.userClick();
  EXPECT_EQ(f.w.EqList.ListCount(), 3);
  f.Select(f.w.EqList, 0);
  f.w.cmdGLloeschen.userClick();
  f.tp.messageBox().Answer(vbYes);
  f.w.mnuRechnungsspeicherloeschen.userClick();
  EXPECT_EQ(f.w.EqList.ListCount(), 0);
  EXPECT_EQ(f.Bytes(f.equations()), "");
  f.w.cmdUnDo.userClick();
  EXPECT_EQ(f.Items(f.w.EqList), std::vector<std::string>{"1"});
}

// A store file that cannot be written leaves the list as it was, so that
// list and file never part.
TEST(UniversalStores, AFailedWriteLeavesTheList) {
  StoreFixture f;
  f.w.constantStore().Replace({"A = 1", "B = 2"});
  f.w.equationStore().Replace({"1", "2"});
  f.p.folders().gDataFolder = f.user() + "/missing";
  f.Select(f.w.KonstList, 0);
  f.w.cmdVariLoeschen.userClick();
  EXPECT_EQ(f.Items(f.w.KonstList), (std::vector<std::string>{"A = 1", "B = 2"}));
  f.Select(f.w.EqList, 1);
  f.w.cmdLineUP.userClick();
  EXPECT_EQ(f.Items(f.w.EqList), (std::vector<std::string>{"1", "2"}));
  // Each store says why, with the path it could not write (the smart
  // calculator loaded hidden on the way says once that the folder's stores
  // cannot be read).
  const std::string missing = f.p.folders().gDataFolder;
  std::vector<std::string> said = f.messages();
  ASSERT_FALSE(said.empty());
  EXPECT_NE(said.front().find(f.p.txt(Tbl::gTxtGuardMsg, 103)), std::string::npos);
  said.erase(said.begin());
  EXPECT_EQ(said, (std::vector<std::string>{
                      StoreFaultMessage(f.p, missing + "\\UniConstants.txt", StoreFault::MissingFolder, false),
                      StoreFaultMessage(f.p, missing + "\\UniEquations.txt", StoreFault::MissingFolder, false)}));
  EXPECT_EQ(f.Bytes(f.constants()), f.Crlf({"A = 1", "B = 2"}));
  EXPECT_EQ(f.Bytes(f.equations()), f.Crlf({"1", "2"}));
}

TEST(UniversalStores, GroupingOrdersAndFavourite) {
  struct Case {
    Integer order;
    const char* favourite;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {1, "", {"A", "D", "B", "C"}},
      {4, "", {"C", "B", "A", "D"}},
      {1, "10", {"B", "A", "D", "C"}},
      {1, "7", {"A", "B", "C", "D"}},
  };
  for (const Case& c : cases) {
    StoreFixture f;
    f.Write(f.equations(), f.Crlf({"A=1 '2", "B=1 '10", "C=1", "D=1 '2"}));
    f.Write(f.user() + "/Uni1FavoLine.txt", f.Crlf({c.favourite}));
    f.w.ApplyGroupingOrder(c.order);
    f.w.cmdG.userClick();
    SCOPED_TRACE(c.order);
    std::vector<std::string> names;
    for (const std::string& line : f.Items(f.w.EqList)) names.push_back(line.substr(0, 1));
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(f.messages().size(), std::string(c.favourite) == "7" ? 1u : 0u);
  }
}

// Group regroups both stores, and so does opening the equation editor;
// opening the constant editor regroups the constants only. Each grouped
// store is in its file too.
TEST(UniversalStores, GroupingRegroupsTheStoresItNames) {
  struct Case {
    const char* button;
    bool equationsGrouped;
  };
  const std::vector<std::string> ungrouped = {"A", "B", "C", "D"};
  const std::vector<std::string> grouped = {"A", "D", "B", "C"};
  for (const Case& c : {Case{"cmdG", true}, Case{"cmdEdit1", true}, Case{"cmdEdit2", false}}) {
    SCOPED_TRACE(c.button);
    StoreFixture f;
    f.Write(f.equations(), f.Crlf({"A=1 '2", "B=1 '10", "C=1", "D=1 '2"}));
    f.Write(f.constants(), f.Crlf({"A = 1 '2", "B = 1 '10", "C = 1", "D = 1 '2"}));
    f.w.ReloadEqListUni();
    f.w.ReloadConstListUni();
    f.w.ApplyGroupingOrder(1);
    f.w.findControl(c.button)->userClick();
    auto names = [](const std::vector<std::string>& lines) {
      std::vector<std::string> out;
      for (const std::string& line : lines) out.push_back(line.substr(0, 1));
      return out;
    };
    EXPECT_EQ(names(f.Items(f.w.KonstList)), grouped);
    EXPECT_EQ(names(f.Items(f.w.EqList)), c.equationsGrouped ? grouped : ungrouped);
    EXPECT_EQ(f.Bytes(f.constants()), f.Crlf(f.Items(f.w.KonstList)));
    EXPECT_EQ(f.Bytes(f.equations()), f.Crlf(f.Items(f.w.EqList)));
  }
}

// A recalled line shows in the font size the window is set to (12 while it
// is unset), the result box too; a recalled constant takes the formula
// field's size.
TEST(UniversalStores, ARecalledLineShowsInTheWindowsFontSize) {
  struct Case {
    Integer setting, shown;
  };
  for (const Case& c : {Case{16, 16}, Case{20, 20}, Case{0, 12}}) {
    SCOPED_TRACE(c.setting);
    StoreFixture f;
    f.w.equationStore().Replace({"1+1"});
    f.w.constantStore().Replace({"B = 4"});
    for (Control* field : std::initializer_list<Control*>{&f.w.rText1, &f.w.rText2, &f.w.cmdCBO1}) {
      field->setFontSize(10);
      field->setFontName("Courier New");
      field->setFontBold(false);
    }
    f.p.settings().gFontSizeUni = c.setting;
    f.w.EqList.userSelect(0);
    EXPECT_EQ(f.p.settings().gFontSizeUni, c.shown);
    EXPECT_EQ(f.w.rText1.FontSize(), c.shown);
    EXPECT_EQ(f.w.rText1.FontName(), "Arial");
    EXPECT_TRUE(f.w.rText1.FontBold());
    EXPECT_EQ(f.w.cmdCBO1.FontSize(), c.shown);
    EXPECT_EQ(f.w.rText2.FontSize(), 10);  // not touched until a constant is recalled
    f.w.KonstList.userSelect(0);
    EXPECT_EQ(f.w.rText2.FontSize(), c.shown);
    EXPECT_EQ(f.w.rText2.FontName(), "Arial");
    EXPECT_TRUE(f.w.rText2.FontBold());
  }
}

// The Enter button beside the constant line stores it as Return in the line does.
TEST(UniversalStores, EnterButtonStoresTheConstantLikeReturn) {
  std::vector<std::string> byReturn;
  {
    StoreFixture f;
    f.Define("A = 5 'five");
    byReturn = f.Items(f.w.KonstList);
  }
  ASSERT_EQ(byReturn.size(), 1u);
  EXPECT_EQ(byReturn[0].substr(0, 5), "A = 5");
  StoreFixture f;
  f.w.rText2.setText("A = 5 'five");
  f.w.cmdEingabe.userClick();
  EXPECT_EQ(f.Items(f.w.KonstList), byReturn);
  EXPECT_EQ(f.Bytes(f.constants()), f.Crlf(byReturn));
}

// While the pocket calculator is open, a click into either store brings it
// back to the screen; a closed one stays closed.
TEST(UniversalStores, AStoreClickBringsBackTheOpenPocketCalculator) {
  for (const bool open : {true, false}) {
    for (const char* list : {"EqList", "KonstList"}) {
      SCOPED_TRACE(std::string(list) + (open ? " open" : " closed"));
      StoreFixture f;
      f.w.equationStore().Replace({"1+1"});
      f.w.constantStore().Replace({"B = 4"});
      f.p.part<PocketState>().gTRechnerOpenflag = open ? -1 : 0;
      Form& pocket = f.p.windows().form("form1");
      pocket.Hide();
      static_cast<ListBox*>(f.w.findControl(list))->userSelect(0);
      EXPECT_EQ(pocket.Visible(), open);
    }
  }
}

TEST(UniversalStores, ExportLayoutByteForByte) {
  StoreFixture f;
  f.p.headings().gHeadLine1 = "notice";
  f.p.headings().gHeadLine2 = " ( 10:00 / 1.1.2026 )";
  f.w.equationStore().Replace({"1+1", ""});
  f.w.constantStore().Replace({"A = 1", ""});
  f.tp.commonDialog().ChooseFile(f.user() + "/eq");
  f.w.mnuSaveFormeln.userClick();
  EXPECT_EQ(f.Bytes(f.user() + "/EQ.TXT"),
            f.Crlf({"   notice", "    ( 10:00 / 1.1.2026 )", "", "    Universal calculator: equations",
                    "   Total lines: 2", "", "STARTDAT:", "   1+1", "   ", "   "}));
  f.tp.commonDialog().ChooseFile(f.user() + "/k.txt");
  f.w.mnuSaveKonstanten.userClick();
  EXPECT_EQ(f.Bytes(f.user() + "/K.TXT"),
            f.Crlf({"   notice", "    ( 10:00 / 1.1.2026 )", "", "    Universal calculator: constants",
                    "   Total lines: 2", "", "STARTDAT:", "   A = 1"}));
  // The folder part keeps its letter case; a failed write is reported.
  f.tp.commonDialog().ChooseFile(f.user() + "/missing/x");
  f.w.mnuSaveFormeln.userClick();
  EXPECT_EQ(f.messages(), std::vector<std::string>{f.txt(Tbl::gTxtMsg, 1) + "\n\r(ErrUni016)"});
  // The name the export really writes is asked about when it exists.
  f.clearMessages();
  f.Write(f.user() + "/EQ.TXT", "old");
  f.tp.commonDialog().ChooseFile(f.user() + "/eq");
  f.tp.messageBox().Answer(vbNo);
  f.w.mnuSaveFormeln.userClick();
  ASSERT_EQ(f.messages().size(), 1u);
  EXPECT_NE(f.messages()[0].find(f.user() + "/EQ.TXT"), std::string::npos);
  EXPECT_EQ(f.Bytes(f.user() + "/EQ.TXT"), "old");
  f.tp.commonDialog().ChooseFile(f.user() + "/eq");
  f.tp.messageBox().Answer(vbYes);
  f.w.mnuSaveFormeln.userClick();
  EXPECT_EQ(f.Bytes(f.user() + "/EQ.TXT").substr(0, 11), "   notice\r\n");
  EXPECT_EQ(ExportFileName("C:\\my.data\\mytxt"), "C:\\my.data\\MYTXT.TXT");
  EXPECT_EQ(ExportFileName("C:\\work\\a.b"), "C:\\work\\A.B.TXT");
}

TEST(UniversalStores, ImportChecksLinesAndReportsWhatItRefused) {
  StoreFixture f;
  f.Write(f.user() + "/in.txt", f.Crlf({"head", "STARTDAT:", "   NAME = 5", "   name=7", "   X =", "   Q = ?",
                                         "   B = 2 'b"}));
  f.tp.commonDialog().ChooseFile(f.user() + "/in.txt");
  f.w.mnuKonstanteLaden.userClick();
  EXPECT_EQ(f.Items(f.w.KonstList), (std::vector<std::string>{"   NAME = 5", "   B = 2 'b"}));
  EXPECT_EQ(f.Bytes(f.constants()), f.Crlf(f.Items(f.w.KonstList)));
  EXPECT_TRUE(f.w.FrameList2.Visible());
  const std::vector<std::string> report = f.Items(f.w.List2);
  EXPECT_NE(std::find(report.begin(), report.end(), "   Q = ?"), report.end());
  EXPECT_NE(std::find(report.begin(), report.end(), "   name=7"), report.end());
  EXPECT_NE(std::find(report.begin(), report.end(), f.txt(Tbl::gTxtAbout, 6)), report.end());
  f.w.cmdList2.userClick();  // Close
  EXPECT_FALSE(f.w.FrameList2.Visible());

  f.tp.commonDialog().ChooseFile(f.user() + "/data.csv");
  f.w.mnuFormelnLaden.userClick();
  EXPECT_EQ(f.messages().back(), f.txt(Tbl::gTxtMsg, 6));
}

// A file that is not there is reported with its path, the reason and the tag
// of the store's own loader; the store stays as it was.
TEST(UniversalStores, ALoadFromAMissingFileNamesTheStoresLoaderTag) {
  StoreFixture f;
  f.w.equationStore().Replace({"1+1"});
  f.w.constantStore().Replace({"A = 1"});
  const struct {
    Menu* menu;
    const char* tag;
  } cases[] = {{&f.w.mnuFormelnLaden, "(ErrUni001)"}, {&f.w.mnuKonstanteLaden, "(ErrUni021)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    f.clearMessages();
    f.tp.commonDialog().ChooseFile(f.user() + "/missing.txt");
    c.menu->userClick();
    EXPECT_EQ(f.messages(), std::vector<std::string>{"Error! \n\rThis file does not exist:\n\r<      " + f.user() +
                                                     "/missing.txt      >\n\r" + c.tag});
    EXPECT_EQ(f.Items(f.w.EqList), std::vector<std::string>{"1+1"});
    EXPECT_EQ(f.Items(f.w.KonstList), std::vector<std::string>{"A = 1"});
    EXPECT_EQ(f.Bytes(f.constants()), f.Crlf({"A = 1"}));
  }
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// The File menu as a user reads it, and the tag a save into a folder that
// does not exist reports (the loads' tags: the test above).
TEST(UniversalStores, FileMenuCaptionsAndSaveTags) {
  StoreFixture f;
  f.w.Show();
  f.w.equationStore().Replace({"1+1"});
  f.w.constantStore().Replace({"A = 1"});
  f.subEq().store().Replace({"B = 2"});
  const struct {
    Menu* menu;
    const char* caption;
    const char* saveTag;  // nullptr for a load
  } items[] = {
      {&f.w.mnuSaveFormeln, "Save input", "(ErrUni016)"},
      {&f.w.mnuSaveKonstanten, "Save constants", "(ErrUni017)"},
      {&f.w.mnuTeilgleichungSpeichern, "Save @sub-equations", "(ErrUni013)"},
      {&f.w.mnuFormelnLaden, "Load formulae", nullptr},
      {&f.w.mnuKonstanteLaden, "Load constants", nullptr},
      {&f.w.mnuTeilgleichungLaden, "Load @sub-equations", nullptr},
      {&f.w.mnuRechnungsspeicherloeschen, "Clear input storage field", nullptr},
      {&f.w.mnuPlatzhalterspeicherloeschen, "Clear constant storage field", nullptr},
  };
  EXPECT_EQ(f.w.mnuDatei.Caption(), "File");
  for (const auto& item : items) {
    SCOPED_TRACE(item.caption);
    EXPECT_EQ(item.menu->Caption(), item.caption);
    if (!item.saveTag) continue;
    f.clearMessages();
    f.tp.commonDialog().ChooseFile(f.user() + "/missing/x");
    item.menu->userClick();
    EXPECT_EQ(f.messages(), std::vector<std::string>{std::string("Error! \n\r") + item.saveTag});
  }
}

}  // namespace
}  // namespace kv::test
