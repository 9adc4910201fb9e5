// A chain product's result lists as the user shows them: each shows its
// product's lines under the lines the run wrote above them, and shown again
// stands where the user left it. Only the list shown last holds its lines
// (a 999 x 999 product is a million of them), after a run the result's.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/heading_state.h"
#include "platform/model/list_box.h"
#include "platform/model/menu.h"
#include "support/matrix_fixture.h"

namespace kv {
namespace {

// The three-matrix window with A (10 x 1) = 1..10, B (1 x 10) = 1..10 and
// C (10 x 1) all 1: AB(i, j) = i.j, ABC(i) = 55 i. Its lists: [0] ABC, [1] AB.
class ResultListsTest : public ::testing::Test, protected test::ProductWindowsFixture {
 protected:
  FormMatrixKM3& W() { return Window<FormMatrixKM3>(); }

  void FillAndRun() {
    std::vector<std::string> cells;
    for (int k = 1; k <= 10; ++k) cells.push_back(std::to_string(k));
    for (int k = 1; k <= 10; ++k) cells.push_back(std::to_string(k));
    for (int k = 1; k <= 10; ++k) cells.push_back("1");
    Fill(W(), {"10", "1", "10", "1"}, cells);
    Run();
  }
  void Run() {
    W().Command1.userClick();
    ASSERT_EQ(Messages(), std::vector<std::string>{});
    heads = {p.headings().gHeadLine1, p.headings().gHeadLine2};
  }

  // The lines a list of the product shows: the run's heading lines, the
  // list's title, then every element, a blank line after each row.
  std::vector<std::string> Expected(int list, long rows, long cols, double (*element)(long r, long c), double f = 1) {
    const MatrixListDesign& d = W().design().lists[static_cast<std::size_t>(list)];
    std::vector<std::string> out = {heads[0], heads[1], "", p.txt(d.titleTable, d.title), ""};
    for (long r = 1; r <= rows; ++r) {
      for (long c = 1; c <= cols; ++c) out.push_back("     Cell (" + Str(r) + ";" + Str(c) + ")= " + Str(f * element(r, c)));
      out.push_back("");
    }
    return out;
  }
  std::vector<std::string> ExpectedAbc(double f = 1) {
    return Expected(0, 10, 1, [](long r, long) { return 55.0 * static_cast<double>(r); }, f);
  }
  std::vector<std::string> ExpectedAb(double f = 1) {
    return Expected(1, 10, 10, [](long r, long c) { return static_cast<double>(r * c); }, f);
  }

  std::vector<std::string> heads;
};

TEST_F(ResultListsTest, EachListShowsItsProductAndOnlyTheOneShownLastHoldsItsLines) {
  // Both roads to a list: its item in the menu bar and in the popup.
  struct Road {
    const char* name;
    Menu& (*item)(MatrixWindow& w, int list);
  };
  const Road roads[] = {
      {"menu bar", [](MatrixWindow& w, int list) -> Menu& { return *w.showListMenus[static_cast<std::size_t>(list)]; }},
      {"popup",
       [](MatrixWindow& w, int list) -> Menu& {
         for (Menu* m : w.popupItems)
           if (m->Name() == "mnuTovikShowList" + std::to_string(list)) return *m;
         throw std::logic_error("no popup item for the list");
       }},
  };
  FillAndRun();
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    Run();
    // The run hides every list: none holds lines until it shows.
    EXPECT_EQ(W().lists[0]->ListCount(), 0);
    EXPECT_EQ(W().lists[1]->ListCount(), 0);
    for (const int list : {1, 0, 1}) {
      road.item(W(), list).userClick();
      EXPECT_TRUE(W().listFrames[static_cast<std::size_t>(list)]->Visible());
      EXPECT_EQ(test::ListLines(*W().lists[static_cast<std::size_t>(list)]), list == 0 ? ExpectedAbc() : ExpectedAb());
      EXPECT_EQ(W().lists[static_cast<std::size_t>(1 - list)]->ListCount(), 0) << "list " << list << " shown";
    }
  }
}

TEST_F(ResultListsTest, AListShownAgainStandsWhereTheUserLeftItUntilTheNextRun) {
  FillAndRun();
  ListBox& ab = *W().lists[1];
  W().mnuShowList_Click(1);
  ab.userSelect(60);
  ab.userScroll(50);
  ASSERT_EQ(ab.TopIndex(), 50);
  // The heading lines the list shows are the run's, whatever they say now.
  p.headings().gHeadLine1 = "another heading";
  W().mnuShowList_Click(0);
  W().mnuShowList_Click(1);
  EXPECT_EQ(test::ListLines(ab), ExpectedAb());
  EXPECT_EQ(ab.ListIndex(), 60);
  EXPECT_EQ(ab.TopIndex(), 50);

  // A new result starts at its top.
  Enter(*W().factorFields[0], "2");
  Run();
  EXPECT_EQ(test::ListLines(test::ShownList(W())), ExpectedAbc(2));
  W().mnuShowList_Click(1);
  EXPECT_EQ(test::ListLines(ab), ExpectedAb(2));
  EXPECT_EQ(ab.ListIndex(), -1);
  EXPECT_EQ(ab.TopIndex(), 0);
}

TEST_F(ResultListsTest, BackGivesUpTheListLinesAndTheWindowShowsThemAgainWhereTheUserLeftThem) {
  // Hidden, the window holds no list's lines (another matrix window needs
  // their room); opened again from the menu, the list it showed stands as
  // the user left it, and the other still shows as it shows.
  FillAndRun();
  ListBox& ab = *W().lists[1];
  W().mnuShowList_Click(1);
  ab.userSelect(60);
  ab.userScroll(50);
  W().mnuZurueck.userClick();
  ASSERT_FALSE(W().Visible());
  EXPECT_EQ(ab.ListCount(), 0);
  EXPECT_EQ(W().lists[0]->ListCount(), 0);
  Window<formMatrixDeck>().cmdMatrizenKM3.userClick();
  ASSERT_TRUE(W().Visible());
  EXPECT_TRUE(W().listFrames[1]->Visible());
  EXPECT_EQ(test::ListLines(ab), ExpectedAb());
  EXPECT_EQ(ab.ListIndex(), 60);
  EXPECT_EQ(ab.TopIndex(), 50);
  W().mnuShowList_Click(0);
  EXPECT_EQ(test::ListLines(*W().lists[0]), ExpectedAbc());
}

}  // namespace
}  // namespace kv
