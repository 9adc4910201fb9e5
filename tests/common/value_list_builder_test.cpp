/*
 * Builds the value lists of the plot window and the universal calculator from the table of points
 * in the store state, then checks the list box, the kept pairs, the flag and which windows show. A
 * test loads the rows first and then hands a title to one of the two setters of clsCreateTabList,
 * since that call runs the whole build. The build writes the heading and one line per point into
 * TabList, and the same points as aligned pairs into gTabListPlott or gTabListUni.
 */
#include "common/value_list_builder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/heading_state.h"
#include "common/program.h"
#include "common/store_state.h"
#include "platform/model/command_button.h"
#include "platform/model/form.h"
#include "platform/model/label.h"
#include "platform/model/list_box.h"
#include "support/test_program.h"

namespace kv {
namespace {

using Lines = std::vector<std::string>;

// One class serves both list windows, told apart by the name given at registration. The control
// names have to stay as they are: the tests look up TabList by name and expect the focus on
// cmdTabClose after a universal list is built.
class ListWindow : public Form {
 public:
  ListWindow(WindowSystem& w, const std::string& name) : Form(w, name) {
    add<ListBox>("TabList");
    add<CommandButton>("cmdTabClose");
  }
};

class PlotWindow : public Form {
 public:
  // The label starts hidden, so finding it visible after a build means that the build turned it
  // on. A stopped plot list does so, a finished one leaves it hidden.
  explicit PlotWindow(WindowSystem& w) : Form(w, "frmPlott") { add<Label>("Anzeige2").setVisible(false); }
};

struct ListFixture {
  test::TestProgram tp;

  ListFixture() {
    WindowSystem& w = tp->windows();
    w.registerClass("frmUniList", [](WindowSystem& ws) { return std::make_unique<ListWindow>(ws, "frmUniList"); });
    w.registerClass("frmPlottList", [](WindowSystem& ws) { return std::make_unique<ListWindow>(ws, "frmPlottList"); });
    w.registerClass("frmPlott", [](WindowSystem& ws) { return std::make_unique<PlotWindow>(ws); });
    // These texts are spelled out again in heading(), so a change here needs the same change
    // there.
    HeadingState& s = tp->headings();
    s.gHeadLine2 = " ( 14:05:09 / 03-15-2024 )";
    s.gHeadLine3 = "notice three";
    s.gHeadLine4 = "notice four";
  }
  // Entry 0 is an empty row placed before the points, so point n sits at index n. The count leaves
  // that row out: two points give three entries and gValueTableRows = 2.
  void table(const std::vector<ValueTableRow>& rows) {
    tp->stores().gValueTable = {{}};
    tp->stores().gValueTable.insert(tp->stores().gValueTable.end(), rows.begin(), rows.end());
    tp->stores().gValueTableRows = static_cast<Long>(rows.size());
  }
  Form& window(const std::string& name) { return tp->windows().form(name); }
  Lines items(const std::string& name) {
    ListBox& l = window(name).control<ListBox>("TabList");
    Lines out;
    for (int i = 0; i < l.ListCount(); ++i) out.push_back(l.List(i));
    return out;
  }
  // The heading has eleven lines whatever the title, because unused title pieces still take a line
  // holding just a tab. The pieces come from SplitTitle itself, so a wrong cut shows up in the
  // test of the cutting, not here.
  Lines heading(const std::string& title) {
    const TitleParts p = SplitTitle(title);
    return {"", "\tnotice three", "\tnotice four :  ( 14:05:09 / 03-15-2024 )", "", "\tFunction:", "\t" + p.first,
            "\t" + p.second, "\t" + p.third, "", "\tNr.\tVariable\t\tValue of function", ""};
  }
};

TEST(ValueListBuilder, TitleIsCutIntoPiecesOfSixty) {
  const std::string a(60, 'a'), b(60, 'b');
  struct Case {
    std::size_t length;
    std::size_t first, second, third;
  };
  for (const Case& c : std::vector<Case>{{0, 0, 0, 0}, {60, 60, 0, 0}, {61, 60, 1, 0}, {120, 60, 60, 0},
                                          {121, 60, 60, 1}, {200, 60, 60, 80}}) {
    // Different letters mark the pieces, and the third has no limit: a length of 200 gives 60 a's,
    // 60 b's and 80 c's. The joined pieces must equal the title, so no character may be lost at a
    // cut.
    std::string title = (a + b).substr(0, std::min<std::size_t>(c.length, 120));
    if (c.length > 120) title += std::string(c.length - 120, 'c');
    const TitleParts p = SplitTitle(title);
    EXPECT_EQ(p.first.size(), c.first) << c.length;
    EXPECT_EQ(p.second.size(), c.second) << c.length;
    EXPECT_EQ(p.third.size(), c.third) << c.length;
    EXPECT_EQ(p.first + p.second + p.third, title);
  }
}

// A number that is not negative carries a blank in the place of its sign, which counts towards its
// length. In a pair, x follows five blanks and is filled up to 19 characters: " 1.5" has 4 and
// gets 15 blanks, " 12345.678901" has 13 and gets 6, so y starts in the same column. The 22
// characters of the last case are too long for that, and y moves to the right.
TEST(ValueListBuilder, PointLinesAndAlignedPairs) {
  struct Case {
    long point;
    double x, y;
    std::string line, pair;
  };
  const std::string y = " 2.25";
  const std::vector<Case> cases = {
      {1, 1.5, 2.25, "\t 1\t 1.5\t\t 2.25", "     " " 1.5" + std::string(15, ' ') + y},
      {12, -1.5, -2, "\t 12\t-1.5\t\t-2", "     -1.5" + std::string(15, ' ') + "-2"},
      // eleven characters or more: a single tab
      {3, 12345.678901, 2.25, "\t 3\t 12345.678901\t 2.25", "      12345.678901" + std::string(6, ' ') + y},
      // seventeen characters or more: exactly two blanks
      {4, -1.23456789012345e-100, 2.25, "\t 4\t-1.23456789012345E-100\t 2.25",
       "     -1.23456789012345E-100  " + y},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ValueListLine(c.point, c.x, c.y), c.line);
    EXPECT_EQ(ValueListPair(c.x, c.y), c.pair);
  }
}

TEST(ValueListBuilder, PlotListIsBuiltShownAndFlagged) {
  ListFixture f;
  f.table({{1, 1.5, 2.25}, {2, 2, -4}});
  // The title has 75 characters, so the heading shows it as a piece of 60, a piece of 15 and an
  // empty one.
  const std::string title = "Y=X^2" + std::string(70, '+');
  clsCreateTabList builder(*f.tp);
  builder.setTabListFileNamefun(title);

  Lines expected = f.heading(title);
  expected.push_back("\t 1\t 1.5\t\t 2.25");
  expected.push_back("\t 2\t 2\t\t-4");
  EXPECT_EQ(f.items("frmPlottList"), expected);
  EXPECT_EQ(f.tp->stores().gTabListPlott, (Lines{"", ValueListPair(1.5, 2.25), ValueListPair(2, -4)}));
  EXPECT_TRUE(f.tp->stores().gTabListUni.empty());
  EXPECT_EQ(f.tp->stores().gTabListflag, 1);
  EXPECT_TRUE(f.window("frmPlottList").Visible());
  EXPECT_FALSE(f.window("frmPlott").control<Label>("Anzeige2").Visible());
  const ListBox& list = f.window("frmPlottList").control<ListBox>("TabList");
  EXPECT_EQ(list.FontSize(), 8.0f);
  EXPECT_FALSE(list.FontBold());
  EXPECT_EQ(f.tp.screen().pointerHistory, std::vector<int>{vbHourglass});
}

TEST(ValueListBuilder, UniListHasItsCaptionFocusAndOwnPairs) {
  ListFixture f;
  // Set to 0 so that the 1 found at the end can come just from the plot build, with the universal
  // build after it leaving the flag alone. The two tables differ so that pairs written to the
  // wrong list would be noticed.
  f.tp->stores().gTabListflag = 0;
  f.table({{1, 3, 4}});
  clsCreateTabList(*f.tp).setTabListFileNamefun("plot");
  f.table({{1, 1.5, 2.25}});
  clsCreateTabList(*f.tp).setTabListFileNamefrm4b("Y=X");

  Form& window = f.window("frmUniList");
  EXPECT_EQ(window.Caption(), "Function values (universal calculator)");
  EXPECT_TRUE(window.Visible());
  EXPECT_TRUE(window.control<CommandButton>("cmdTabClose").hasFocus());
  Lines expected = f.heading("Y=X");
  expected.push_back("\t 1\t 1.5\t\t 2.25");
  EXPECT_EQ(f.items("frmUniList"), expected);
  // Each list keeps its own pairs: saving one never writes the other's.
  EXPECT_EQ(f.tp->stores().gTabListUni, (Lines{"", ValueListPair(1.5, 2.25)}));
  EXPECT_EQ(f.tp->stores().gTabListPlott, (Lines{"", ValueListPair(3, 4)}));
  EXPECT_EQ(f.tp->stores().gTabListflag, 1);  // left as the plot list set it
}

TEST(ValueListBuilder, EmptyTableGivesTheHeadingOnly) {
  ListFixture f;
  f.table({});
  clsCreateTabList(*f.tp).setTabListFileNamefrm4b("F");
  EXPECT_EQ(f.items("frmUniList"), f.heading("F"));
  // Without points the pairs still hold their empty first entry, so a size of 1 means no rows.
  EXPECT_EQ(f.tp->stores().gTabListUni, Lines{""});
  EXPECT_TRUE(f.window("frmUniList").Visible());
}

TEST(ValueListBuilder, PointNumberZeroStopsTheBuildWithTheWindowHidden) {
  ListFixture f;
  // The number 0 in the third row ends the listing although the row count is 4, so the good fourth
  // row is not reached. The two rows before it stay in both the list and the pairs.
  f.table({{1, 1, 1}, {2, 2, 4}, {0, 3, 9}, {4, 4, 16}});
  clsCreateTabList(*f.tp).setTabListFileNamefun("F");
  Lines expected = f.heading("F");
  expected.push_back("\t 1\t 1\t\t 1");
  expected.push_back("\t 2\t 2\t\t 4");
  EXPECT_EQ(f.items("frmPlottList"), expected);
  EXPECT_FALSE(f.window("frmPlottList").Visible());
  EXPECT_TRUE(f.window("frmPlott").control<Label>("Anzeige2").Visible());
  EXPECT_EQ(f.tp->stores().gTabListflag, 0);
  // The pairs are the rows listed: a save writes what the list shows.
  EXPECT_EQ(f.tp->stores().gTabListPlott, (Lines{"", ValueListPair(1, 1), ValueListPair(2, 4)}));

  // The same table stops the universal list too, and its window stays hidden as well.
  clsCreateTabList(*f.tp).setTabListFileNamefrm4b("F");
  EXPECT_FALSE(f.window("frmUniList").Visible());
}

// A list built again reuses its old lines' strings: nothing of the longer
// earlier list may be left over, and the pairs shrink with it.
TEST(ValueListBuilder, ShorterListBuiltAgainKeepsNothingOfTheLast) {
  ListFixture f;
  f.table({{1, -1.23456789012345e-100, 12345.678901}, {2, 2, -4}, {3, 3, 9}});
  // The first build leaves more behind in each respect: title pieces of 60, 60 and 10 characters,
  // a number of 22 characters and three rows. The second has to overwrite the title lines with "F"
  // and two empty pieces, and drop two rows.
  clsCreateTabList(*f.tp).setTabListFileNamefrm4b(std::string(130, 'T'));
  f.table({{1, 1.5, 2.25}});
  clsCreateTabList(*f.tp).setTabListFileNamefrm4b("F");
  Lines expected = f.heading("F");
  expected.push_back("\t 1\t 1.5\t\t 2.25");
  EXPECT_EQ(f.items("frmUniList"), expected);
  EXPECT_EQ(f.tp->stores().gTabListUni, (Lines{"", ValueListPair(1.5, 2.25)}));
  // NewIndex has to point at the last line of the shorter list: eleven heading lines and one point
  // give index 11, where the first build ended at 13.
  EXPECT_EQ(f.window("frmUniList").control<ListBox>("TabList").NewIndex(), static_cast<int>(expected.size()) - 1);
}

}  // namespace
}  // namespace kv
