/*
 * Checks the value list and the extrema list from the user's side: a definition or a pair file
 * fills the shared value table, a menu item or button turns it into a listing, and a save button
 * writes a text file that is read back. The table can change while a listing stays as it was, so
 * several tests run, list and run again in a fixed order. Line numbers in the checks count from 0,
 * table rows from 1.
 */
#include <gtest/gtest.h>

#include <functional>

#include "common/folder_state.h"
#include "common/heading_state.h"
#include "common/store_state.h"
#include "common/value_pair_files.h"
#include "plot/plot_fixture.h"

namespace kv::test {
namespace {

class PlotListTest : public PlotTest {};

TEST_F(PlotListTest, ValueListFileReadsBackAsValuePairs) {
  // From -1 to 2 in steps of 0.25 gives 3 / 0.25 + 1 = 13 rows. The steps and their squares are
  // short binary fractions, so they survive the trip through text and can be compared exactly
  // below.
  Define("Y=X*X-1.5", "X", "-1", "2", "0.25");
  Run();
  W().mnuShowList_Click();
  ASSERT_TRUE(L().Visible());
  EXPECT_EQ(L().Caption(), p.txt(Tbl::gTxtPlotCap, 39));
  // Entries 0 to 10 are the heading, so the first table row is entry 11: x = -1 gives 1 - 1.5 =
  // -.5.
  EXPECT_EQ(L().TabList.List(11), "\t 1\t-1\t\t-.5");
  tp.commonDialog().ChooseFile(User("werte"));
  L().cmdTabSave.userClick();
  const std::vector<std::string> lines = ReadLines(User("WERTE.TXT"));
  ASSERT_GE(lines.size(), 14u);
  EXPECT_EQ(lines[0], "   " + tp->headings().gHeadLine1 + "   " + tp->headings().gHeadLine2);
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "");  // the listing's own first line
  EXPECT_EQ(lines[11], "   Total lines= 13");
  EXPECT_EQ(lines[12], "   Data:");
  EXPECT_EQ(lines[13], "     -1                 -.5");

  // The reader below fills the same value table, so rows 1 to 13 are copied first; without the
  // copy the table would be compared with itself. The copy counts from 0, hence r - 1.
  const std::vector<ValueTableRow> table(tp->stores().gValueTable.begin() + 1, tp->stores().gValueTable.begin() + 14);
  clsRead2Spalten reader(p);
  reader.setFileInput(User("WERTE.TXT"));
  ASSERT_EQ(reader.errRead(), 0);
  ASSERT_EQ(reader.DatLs(), 13);
  for (int r = 1; r <= 13; ++r) {
    EXPECT_EQ(tp->stores().gValueTable[r].x, table[r - 1].x) << r;
    EXPECT_EQ(tp->stores().gValueTable[r].y, table[r - 1].y) << r;
  }
}

// The extrema buttons of the value list and the extrema items of the menu
// each search in their own mode: at the points or along the curve.
TEST_F(PlotListTest, ExtremaButtonsAndItemsSearchInTheirOwnMode) {
  W().Show();
  Define("Y=X*X-1.5", "X", "-1", "2", "0.25");
  Run();
  W().mnuShowList_Click();
  const struct {
    const char* way;
    std::function<void()> click;
    Integer mode;
  } ways[] = {
      {"points button", [&] { L().cmdPunktExtr.userClick(); }, 1},
      {"curve button", [&] { L().cmdKurveExtr.userClick(); }, 0},
      {"points item", [&] { W().findMenu("mnuPunktExtreme").userClick(); }, 1},
      {"curve item", [&] { W().findMenu("mnuKurveExtreme").userClick(); }, 0},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    // Starts from the opposite mode, so the check passes only if the click itself sets it; for a
    // points search this presets 0 and expects 1.
    W().pExtremaMode = 1 - w.mode;
    w.click();
    EXPECT_EQ(W().pExtremaMode, w.mode);
    EXPECT_TRUE(E().Visible());
  }
}

TEST_F(PlotListTest, SaveWritesTheCurrentTable) {
  Define("Y=X", "X", "1", "3", "1");
  Run();
  W().mnuShowList_Click();
  Define("Y=2*X", "X", "1", "4", "1");
  Run();  // hides the list; its listing belongs to the run before
  ASSERT_EQ(tp->stores().gTabListflag, 0);
  tp.commonDialog().ChooseFile(User("now.txt"));
  L().TabListDatatoPf();
  const std::vector<std::string> lines = ReadLines(User("NOW.TXT"));
  // The total, the "Data:" line and the four rows are the last six lines. A file made from the old
  // listing would show 3 rows ending in 3, not 4 rows ending in 8.
  EXPECT_EQ(lines[lines.size() - 6], "   Total lines= 4");
  EXPECT_EQ(lines.back(), "      4                  8");
  // The status shown while writing is hidden again and keeps its text.
  EXPECT_FALSE(W().Anzeige2.Visible());
  EXPECT_EQ(W().Anzeige2.Caption(), p.txt(Tbl::gTxtCap, 12));

  // A file that cannot be written is reported.
  tp.commonDialog().ChooseFile(tp->folders().gDataFolder + "\\missing\\now.txt");
  // The "missing" folder is never created, so opening the file fails.
  L().TabListDatatoPf();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("(ErrPlotten011)"), std::string::npos);
}

TEST_F(PlotListTest, ADataSetEmptiesTheListingUntilItIsBuiltAgain) {
  Define("Y=X", "X", "1", "3", "1");
  Run();
  W().mnuShowList_Click();
  L().Hide();
  WritePairs(User("pairs.txt"), {{5, 1}, {6, 2}});
  tp.commonDialog().ChooseFile(User("pairs.txt"));
  W().cmdPlotDataSet_Click();
  EXPECT_EQ(L().TabList.ListCount(), 0);
  EXPECT_FALSE(L().Visible());
  W().mnuShowList_Click();
  // The data set's path stands in entries 5 to 7, each behind a tab that substr(1) drops. Joining
  // them makes the check independent of where the path is split.
  EXPECT_EQ(L().TabList.List(5).substr(1) + L().TabList.List(6).substr(1) + L().TabList.List(7).substr(1),
            User("pairs.txt"));
  EXPECT_EQ(L().TabList.List(11), "\t 1\t 5\t\t 1");
  // Eleven heading entries and two pairs.
  EXPECT_EQ(L().TabList.ListCount(), 13);
}

TEST_F(PlotListTest, TitleBarCloseHidesAndKeepsTheLists) {
  Define("Y=X*X", "X", "-2", "2", "1");
  Run();
  W().mnuShowList_Click();
  W().mnuPunktExtreme_Click();
  // Both counts are taken before closing, since the lists must come through it unchanged.
  const int listed = L().TabList.ListCount();
  const int reported = E().TabList.ListCount();
  // False means the close was turned down: the window is hidden, not unloaded.
  EXPECT_FALSE(L().userClose());
  EXPECT_FALSE(E().userClose());
  EXPECT_FALSE(L().Visible());
  EXPECT_FALSE(E().Visible());
  W().mnuShowList_Click();
  EXPECT_TRUE(L().Visible());
  EXPECT_EQ(L().TabList.ListCount(), listed);
  EXPECT_EQ(E().TabList.ListCount(), reported);
}

TEST_F(PlotListTest, ExtremaListFileHoldsTheReportAfterItsFirstLine) {
  Define("Y=X*X", "X", "-2", "2", "1");
  Run();
  W().mnuShowList_Click();
  L().cmdPunktExtr.userClick();
  ASSERT_TRUE(E().Visible());
  const std::vector<std::string> report = ListLines(E().TabList);
  // Dots in both the folder and the file name show that .TXT is appended to the whole name, giving
  // WERTE.DAT.TXT, and that the folder's own dot is left alone.
  tp.commonDialog().ChooseFile(tp->folders().gDataFolder + "\\my.dir\\werte.dat");
  std::filesystem::create_directories(tp->folders().gDataFolder + "/my.dir");
  E().cmdTabSave.userClick();
  const std::vector<std::string> lines = ReadLines(tp->folders().gDataFolder + "\\my.dir\\WERTE.DAT.TXT");
  // Two empty lines take the place of the report's first line and one more ends the file, so n
  // report lines give 2 + (n - 1) + 1 = n + 2.
  std::vector<std::string> expected{"", ""};
  expected.insert(expected.end(), report.begin() + 1, report.end());
  expected.push_back("");
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(lines.size(), report.size() + 2);
}

}  // namespace
}  // namespace kv::test
