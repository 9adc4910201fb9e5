/*
 * Checks the lines that SetHeadingLines puts into the program's heading state: a stamp from the
 * clock, three texts from a table and a version label. Clock and table are set on a test program
 * before the call, because the lines are worked out then and stay as they are until the next call.
 */
#include "common/heading_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/heading_state.h"
#include "support/test_program.h"

namespace kv {
namespace {

TEST(HeadingLines, StampIsTimeThenMonthDayYearWithLeadingZeros) {
  struct Case {
    DateTime now;
    std::string stamp;
  };
  const std::vector<Case> cases = {
      {{2026, 12, 10, 14, 5, 9}, " ( 14:05:09 / 12-10-2026 )"},
      {{2024, 1, 2, 3, 4, 5}, " ( 03:04:05 / 01-02-2024 )"},
      {{1999, 12, 31, 23, 59, 59}, " ( 23:59:59 / 12-31-1999 )"},
      {{2000, 7, 4, 0, 0, 0}, " ( 00:00:00 / 07-04-2000 )"},
  };
  for (const Case& c : cases) {
    test::TestProgram tp;
    tp.clock().now = c.now;
    SetHeadingLines(*tp);
    EXPECT_EQ(tp->headings().gHeadLine2, c.stamp);
    // The opening, time, separator, date and closing take 3 + 8 + 3 + 10 + 2 characters.
    EXPECT_EQ(tp->headings().gHeadLine2.size(), 26u);
  }
}

TEST(HeadingLines, NoticeLinesAndVersionLabel) {
  test::TestProgram tp;
  SetHeadingLines(*tp);
  const HeadingState& s = tp->headings();
  EXPECT_EQ(s.gVersionTag, " 20171010-V8d");
  EXPECT_EQ(s.gHeadLine1, tp->txt(Tbl::gTxtAbout, 10));
  EXPECT_EQ(s.gHeadLine3, tp->txt(Tbl::gTxtAbout, 11));
  EXPECT_EQ(s.gHeadLine4, tp->txt(Tbl::gTxtAbout, 12));
  // Two empty texts would also compare equal above, so each line must hold something.
  EXPECT_FALSE(s.gHeadLine1.empty());
  EXPECT_FALSE(s.gHeadLine3.empty());
  EXPECT_FALSE(s.gHeadLine4.empty());
}

TEST(HeadingLines, ReadsTheTablesAsTheyStandAndStampsEachCall) {
  test::TestProgram tp;
  tp.clock().now = {2025, 5, 6, 7, 8, 9};
  SetHeadingLines(*tp);
  // A copy, not a reference, so that the comparison below is not of the line with itself.
  const std::string first = tp->headings().gHeadLine2;

  // The stamp stays until the next call, whatever the clock does meanwhile.
  tp.clock().now = {2025, 5, 6, 17, 18, 19};
  EXPECT_EQ(tp->headings().gHeadLine2, first);

  tp->texts().set(Tbl::gTxtAbout, 10, "changed notice");
  SetHeadingLines(*tp);
  EXPECT_EQ(tp->headings().gHeadLine2, " ( 17:18:19 / 05-06-2025 )");
  EXPECT_EQ(tp->headings().gHeadLine1, "changed notice");
}

}  // namespace
}  // namespace kv
