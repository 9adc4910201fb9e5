#include "common/store_grouping.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/settings_state.h"
#include "common/store_guard.h"
#include "common/store_files.h"
#include "common/store_fixture.h"
#include "platform/model/list_box.h"

namespace kv {
namespace {

using test::StoreFixture;
using Lines = std::vector<std::string>;

// Groups "UniEquations.txt" (mode 1) in the given order and returns the file.
Lines Group(StoreFixture& f, Integer order, const Lines& store) {
  f.writeFile("UniEquations.txt", store);
  f.tp->settings().gGrupeOrdNum = order;
  clsDatenOrdnen grouping(*f.tp);
  grouping.setaInputfileUni(f.path("UniEquations.txt"));
  return f.lines("UniEquations.txt");
}

TEST(StoreGrouping, GroupingNumberIsTheRunOfDigitsAtTheStartOfTheComment) {
  struct Case {
    std::string line;
    std::optional<std::string> number;
  };
  const std::vector<Case> cases = {
      {"A=1 '2", "2"},         {"D=4 ' 2 x", "2"},    {"E=5 '1 2 note", "12"}, {"  F=6 ' 007'", "007"},
      {"B=2", std::nullopt},   {"C=3 'x12", std::nullopt}, {"'", std::nullopt}, {"G=1 ''3", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(GroupingNumber(c.line), c.number);
  }
  EXPECT_EQ(CompareGroupingNumbers("007", "7"), 0);
  EXPECT_LT(CompareGroupingNumbers("9", "10"), 0);
  EXPECT_GT(CompareGroupingNumbers("123456789012345678901", "123456789012345678900"), 0);
}

TEST(StoreGrouping, FourOrdersKeepEqualGroupsInFileOrder) {
  const Lines store = {"A=1 '2", "B=2", "C=3 '1", "D=4 ' 2 x"};
  const std::vector<std::pair<Integer, Lines>> cases = {
      {1, {"C=3 '1", "A=1 '2", "D=4 ' 2 x", "B=2"}},
      {2, {"A=1 '2", "D=4 ' 2 x", "C=3 '1", "B=2"}},
      {3, {"B=2", "C=3 '1", "A=1 '2", "D=4 ' 2 x"}},
      {4, {"B=2", "A=1 '2", "D=4 ' 2 x", "C=3 '1"}},
      {0, {"C=3 '1", "A=1 '2", "D=4 ' 2 x", "B=2"}},  // 0 counts as 1
  };
  for (const auto& [order, expected] : cases) {
    SCOPED_TRACE("order " + std::to_string(order));
    StoreFixture f;
    EXPECT_EQ(Group(f, order, store), expected);
    EXPECT_EQ(f.tp->settings().gGrupeOrdNum, order == 0 ? 1 : order);
    EXPECT_TRUE(f.messages().empty());
  }
}

TEST(StoreGrouping, NumbersCompareByValueAndLinesKeepTheirText) {
  StoreFixture f;
  const Lines grouped =
      Group(f, 1, {"", "  P=1 '10 ten", "Q=2   ", "   ", "R=3 '9", "  free text  ", "S=4 'note 3", "T=5 '09"});
  // Empty lines go; lines without a comment lose their outer blanks; the
  // others stay as read; 9 and 09 are one group in file order, before 10.
  EXPECT_EQ(grouped, (Lines{"R=3 '9", "T=5 '09", "  P=1 '10 ten", "Q=2", "free text", "S=4 'note 3"}));
}

TEST(StoreGrouping, FavouriteRotatesTheGroupedLines) {
  const Lines store = {"L4 '4", "L2 '2", "X=0", "L5 '5", "L1 '1", "L3 '3"};
  const std::vector<std::pair<Integer, Lines>> cases = {
      {1, {"L3 '3", "L4 '4", "L5 '5", "L1 '1", "L2 '2", "X=0"}},
      {2, {"L3 '3", "L2 '2", "L1 '1", "L5 '5", "L4 '4", "X=0"}},
      {4, {"X=0", "L3 '3", "L2 '2", "L1 '1", "L5 '5", "L4 '4"}},
  };
  for (const auto& [order, expected] : cases) {
    SCOPED_TRACE("order " + std::to_string(order));
    StoreFixture f;
    f.writeFile("Uni1FavoLine.txt", {" 3 "});
    EXPECT_EQ(Group(f, order, store), expected);
    EXPECT_TRUE(f.messages().empty());
  }
}

TEST(StoreGrouping, FavouriteIsCheckedAsTextAndRotatedByValue) {
  {
    StoreFixture f;
    f.writeFile("Uni1FavoLine.txt", {"07"});
    // The text 07 is written on a line, and the first line of value 7 leads.
    EXPECT_EQ(Group(f, 1, {"A '5", "B '07", "C '7", "D '9"}), (Lines{"B '07", "C '7", "D '9", "A '5"}));
  }
  {
    StoreFixture f;
    f.writeFile("Uni1FavoLine.txt", {"1 2"});  // blanks do not count
    EXPECT_EQ(Group(f, 2, {"A '5", "B '12", "C '20"}), (Lines{"B '12", "A '5", "C '20"}));
  }
}

TEST(StoreGrouping, UnknownFavouriteShowsTheMessageAndLeavesTheFile) {
  const std::string message =
      "Error: Line number 7 does not exist!\n\r\n\rGrouping is not possible: \n\rClick on the menu FavoriteLine and "
      "delete the non-existing line number. \n\rConfirm the delete action with the return key.";
  const std::vector<Lines> stores = {
      {"A=1 '007", "B=2"},  // 7 is not written as 007
      {"A=1", "B=2 'x"},    // no grouped line at all
  };
  for (const Lines& store : stores) {
    StoreFixture f;
    f.writeFile("Uni1FavoLine.txt", {"7", "ignored"});
    f.writeFile("UniEquations.txt", store);
    const std::string before = f.bytes("UniEquations.txt");
    f.tp->settings().gGrupeOrdNum = 1;
    clsDatenOrdnen(*f.tp).setaInputfileUni(f.path("UniEquations.txt"));
    EXPECT_EQ(f.messages(), Lines{message});
    EXPECT_EQ(f.bytes("UniEquations.txt"), before);
  }
}

TEST(StoreGrouping, NoFavouriteMeansPlainGrouping) {
  for (const Lines& favo : {Lines{}, Lines{"", "3"}, Lines{"   "}}) {
    StoreFixture f;
    f.writeFile("Uni1FavoLine.txt", favo);
    EXPECT_EQ(Group(f, 1, {"B '2", "A '1"}), (Lines{"A '1", "B '2"}));
    EXPECT_TRUE(f.messages().empty());
  }
}

TEST(StoreGrouping, EachModeUsesItsOwnFilesAndFavourite) {
  for (const StoreInfo& s : Stores()) {
    SCOPED_TRACE(std::string(s.fileName));
    StoreFixture f;
    f.writeFile(std::string(s.favoFile), {"1"});
    f.writeFile(std::string(s.fileName), {"A '2", "B '1", "C"});
    f.tp->settings().gGrupeOrdNum = 3;
    clsDatenOrdnen(*f.tp).setInputfile(s.groupMode, f.path(s));
    EXPECT_EQ(f.lines(std::string(s.fileName)), (Lines{"C", "B '1", "A '2"}));
  }
  StoreFixture f;
  f.writeFile("PlotSubEquations.txt", {"A '2", "B '1"});
  f.tp->settings().gGrupeOrdNum = 2;
  clsDatenOrdnen(*f.tp).setaInputfilePlottSubEq(f.path("PlotSubEquations.txt"));
  EXPECT_EQ(f.lines("PlotSubEquations.txt"), (Lines{"A '2", "B '1"}));
}

TEST(StoreGrouping, EmptyOrMissingStore) {
  StoreFixture f;
  EXPECT_EQ(Group(f, 1, {}), Lines{});
  std::filesystem::remove(f.path("UniEquations.txt"));
  clsDatenOrdnen(*f.tp).setaInputfileUni(f.path("UniEquations.txt"));
  EXPECT_FALSE(std::filesystem::exists(f.path("UniEquations.txt")));
  EXPECT_TRUE(f.messages().empty());
}

TEST(StoreGrouping, LongStoresLoseNoLineAndSortWithoutAStepLimit) {
  StoreFixture f;
  // 3000 grouped lines in descending order and 1000 without a number: far
  // past 999 lines and far past 100,000 exchange steps.
  Lines store, expectedGrouped, expectedFree;
  for (int i = 3000; i >= 1; --i) store.push_back("G" + std::to_string(i) + " '" + std::to_string(i));
  for (int i = 1; i <= 1000; ++i) store.push_back("F" + std::to_string(i));
  for (int i = 1; i <= 3000; ++i) expectedGrouped.push_back("G" + std::to_string(i) + " '" + std::to_string(i));
  for (int i = 1; i <= 1000; ++i) expectedFree.push_back("F" + std::to_string(i));
  Lines expected = expectedGrouped;
  expected.insert(expected.end(), expectedFree.begin(), expectedFree.end());
  EXPECT_EQ(Group(f, 1, store), expected);
}

TEST(StoreGrouping, DamagedOrderValueKeepsEveryLine) {
  StoreFixture f;
  const Lines grouped = Group(f, 9, {"B '2", "X", "A '1"});
  EXPECT_EQ(grouped, (Lines{"A '1", "B '2", "X"}));
}

// A grouping that finds the store in its order leaves the file unwritten and
// tells whether it holds exactly the lines the list shows, so that the list
// need not read it again; a store it puts in order, or one with a line too
// long, is never said to hold them. The lines a report keeps at the file's
// end are no lines of the store's.
TEST(StoreGrouping, TellsWhetherTheFileHoldsTheListsLines) {
  const struct {
    const char* what;
    Lines file, list;
    bool kept, holds;
    Lines after;  // the file after the grouping
  } cases[] = {
      {"in its order, as the list shows it", {"B '1", "A '2", "X"}, {"B '1", "A '2", "X"}, false, true,
       {"B '1", "A '2", "X"}},
      {"a line the list shows otherwise", {"B '1", "A '2", "X"}, {"B '1", "A '2", "Y"}, false, false,
       {"B '1", "A '2", "X"}},
      {"a line more in the file", {"B '1", "A '2", "X"}, {"B '1", "A '2"}, false, false, {"B '1", "A '2", "X"}},
      {"a line more in the list", {"B '1", "A '2"}, {"B '1", "A '2", "X"}, false, false, {"B '1", "A '2"}},
      {"out of its order", {"A '2", "B '1", "X"}, {"A '2", "B '1", "X"}, false, false, {"B '1", "A '2", "X"}},
      {"blanks to cut", {"B '1", " X "}, {"B '1", " X "}, false, false, {"B '1", "X"}},
      {"lines a report keeps", {"B '1", "X", "7*6"}, {"B '1", "X"}, true, true, {"B '1", "X", "7*6"}},
      {"a line too long", {"B '1", std::string(32701, '1')}, {"B '1", std::string(32701, '1')}, false, false,
       {"B '1", std::string(32701, '1')}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StoreFixture f;
    f.writeFile("UniEquations.txt", c.file);
    if (c.kept) KeepReportedLines(*f.tp, f.path("UniEquations.txt"), {"7*6"});
    f.tp->settings().gGrupeOrdNum = 1;
    clsDatenOrdnen grouping(*f.tp);
    grouping.compareWith(&c.list);
    grouping.setaInputfileUni(f.path("UniEquations.txt"));
    EXPECT_EQ(grouping.fileHoldsCompared(), c.holds);
    EXPECT_EQ(f.lines("UniEquations.txt"), c.after);
    EXPECT_TRUE(f.messages().empty());
  }
}

// Lines at hand are regrouped and written only where their order is not
// the grouped one already: grouped lines in their order at the start (or,
// in the orders 3 and 4, at the end), no empty line, no blanks to cut.
TEST(StoreGrouping, LinesAtHandAreWrittenOnlyWhereTheirOrderChanges) {
  const struct {
    Integer order;
    Lines lines;
    bool written;
    Lines after;
  } cases[] = {
      {1, {"B '1", "A '2", "X", "Y"}, false, {"B '1", "A '2", "X", "Y"}},
      {1, {"X", "B '1", "A '2"}, true, {"B '1", "A '2", "X"}},
      {1, {"A '2", "B '1", "X"}, true, {"B '1", "A '2", "X"}},
      {1, {"B '1", "X", "A '2"}, true, {"B '1", "A '2", "X"}},
      {2, {"A '2", "B '1", "X"}, false, {"A '2", "B '1", "X"}},
      {3, {"X", "Y", "B '1", "A '2"}, false, {"X", "Y", "B '1", "A '2"}},
      {3, {"B '1", "X"}, true, {"X", "B '1"}},
      {4, {"X", "A '2", "B '1"}, false, {"X", "A '2", "B '1"}},
      {4, {"X", "B '1", "A '2"}, true, {"X", "A '2", "B '1"}},
      {1, {"B '1", "", "X"}, true, {"B '1", "X"}},
      {3, {"X", "  ", "B '1"}, true, {"X", "B '1"}},
      {1, {"X", "Y"}, false, {"X", "Y"}},
      {1, {"X", " Y "}, true, {"X", "Y"}},
      {1, {"A '2", "B '1"}, true, {"B '1", "A '2"}},
      {4, {"A '2", "B '1"}, false, {"A '2", "B '1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.lines) + " in order " + std::to_string(c.order));
    StoreFixture f;
    f.writeFile("UniEquations.txt", {"old"});
    f.tp->settings().gGrupeOrdNum = c.order;
    Lines lines = c.lines;
    const int holder = 0;
    EXPECT_EQ(clsDatenOrdnen(*f.tp).GroupLines(1, lines, &holder), c.written);
    EXPECT_EQ(lines, c.after);
    EXPECT_EQ(f.lines("UniEquations.txt"), c.written ? c.after : Lines{"old"});
  }
}

// Once the grouping found a store as its list shows it, a later look finds
// it so only while nothing it depends on changed since: the file (another
// program's write, one of the same size too; the program's own write), the
// list's lines, the grouping's order and its favourite.
TEST(StoreGrouping, FoundAsShownAgainOnlyWhileNothingChanged) {
  const Lines grouped = {"B=2 '1", "A=1 '2", "X=3"};
  const Lines unordered = {"A=1 '2", "B=2 '1", "X=3"};
  using Change = std::function<void(StoreFixture&, ListBox&, const std::string& path)>;
  const struct {
    const char* what;
    Change change;
    bool holds;
    Lines list, after;  // the list's lines and the file after the look
  } cases[] = {
      {"nothing", [](StoreFixture&, ListBox&, const std::string&) {}, true, grouped, grouped},
      {"another program's line of the same size",
       [](StoreFixture& f, ListBox&, const std::string&) { f.writeFile("UniConstants.txt", {"B=2 '1", "A=1 '2", "Y=3"}); },
       false, grouped, {"B=2 '1", "A=1 '2", "Y=3"}},
      {"another program's line added",
       [](StoreFixture& f, ListBox&, const std::string&) { f.writeFile("UniConstants.txt", {"B=2 '1", "A=1 '2", "X=3", "Z=4"}); },
       false, grouped, {"B=2 '1", "A=1 '2", "X=3", "Z=4"}},
      {"another program's lines out of their order",
       [&](StoreFixture& f, ListBox&, const std::string&) { f.writeFile("UniConstants.txt", unordered); }, false,
       grouped, grouped},
      {"the program's write of the lines the list shows, out of their order",
       [&](StoreFixture& f, ListBox& list, const std::string& path) {
         test::SetListLines(list, unordered);
         ASSERT_TRUE(WriteStore(*f.tp, path, &list, unordered));
       },
       false, unordered, grouped},
      {"a line of the list changed",
       [](StoreFixture&, ListBox& list, const std::string&) { list.setList(2, "W=9"); }, false,
       {"B=2 '1", "A=1 '2", "W=9"}, grouped},
      {"the order turned", [](StoreFixture& f, ListBox&, const std::string&) { f.tp->settings().gGrupeOrdNum = 2; },
       false, grouped, unordered},
      {"a favourite named",
       [](StoreFixture& f, ListBox&, const std::string&) {
         f.writeFile(std::string(f.store(12).favoFile), {"2"});
       },
       false, grouped, unordered},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StoreFixture f;
    f.writeFile("UniConstants.txt", grouped);
    f.tp->settings().gGrupeOrdNum = 1;
    const std::string path = StoreFilePath(*f.tp, f.store(12));
    ListBox& list = f.list(f.store(12));
    ASSERT_TRUE(ShowStore(*f.tp, path, list));
    // Found as shown, then again as nothing changed.
    ASSERT_TRUE(GroupedAsShown(*f.tp, 2, path, list));
    ASSERT_TRUE(GroupedAsShown(*f.tp, 2, path, list));
    c.change(f, list, path);
    EXPECT_EQ(GroupedAsShown(*f.tp, 2, path, list), c.holds);
    EXPECT_EQ(f.items(f.store(12)), c.list);
    EXPECT_EQ(f.lines("UniConstants.txt"), c.after);
    EXPECT_TRUE(f.messages().empty());
  }
}

}  // namespace
}  // namespace kv
