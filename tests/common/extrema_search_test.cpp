/*
 * Checks how turning points in a table of x and y values are found and then refined. TurnAt is
 * tested alone on short columns of y, while SearchExtrema runs on a whole program whose store the
 * fixture fills before each search. A probe supplies y for positions of the search's choosing, and
 * the tests count its calls to bound the work. The first turning point found is read from entry 3
 * of the result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/extrema_search.h"
#include "common/store_state.h"
#include "platform/model/list_box.h"
#include "platform/model/window_system.h"
#include "support/stand_in_windows.h"
#include "support/test_program.h"

namespace kv::test {
namespace {

class ExtremaSearchTest : public ::testing::Test {
 protected:
  ExtremaSearchTest() {
    p.windows().registerClass("form4", [](WindowSystem& ws) { return std::make_unique<StandInWindow>(ws, "form4"); });
    p.FillTextTables();
  }
  ListBox& List() { return p.windows().form("form4").control<ListBox>("EqList"); }
  // Rows count from 1: three pairs make five entries, with 1 to 3 filled and 0 and 4 left at their
  // defaults. The row count is stored apart from the vector's size, and Search passes that count
  // on.
  void Table(const std::vector<std::pair<double, double>>& rows) {
    StoreState& s = p.stores();
    s.gValueTable.assign(rows.size() + 2, ValueTableRow{});
    for (std::size_t i = 0; i < rows.size(); ++i)
      s.gValueTable[i + 1] = {static_cast<double>(i + 1), rows[i].first, rows[i].second};
    s.gValueTableRows = static_cast<Long>(rows.size());
  }
  std::vector<ExtremaEntry> Search(const PointProbe* probe) {
    static const ExtremaReportDesign design{"", "", "", "heading", 7, 15, 33, false};
    ExtremaSearch search;
    search.design = &design;
    search.title = "Function: test";
    search.probe = probe;
    return SearchExtrema(p, List(), search, p.stores().gValueTableRows);
  }

  TestProgram tp;
  Program& p = *tp.program;
};

// With zerosAfterLast a level stretch that reaches the last row is judged as if a zero followed:
// 1, 3, 3 then falls and is a maximum, 1, -3, -3 rises and is a minimum. Without it 1, 3, 3 is no
// turn.
TEST_F(ExtremaSearchTest, TurnTests) {
  struct Case {
    std::vector<double> y;
    Long k;
    bool zerosAfterLast;
    Turn turn;
  } cases[] = {
      {{1, 2, 3, 4}, 2, false, Turn::None},      {{3, 2, 1, 0}, 2, false, Turn::None},
      {{3, 1, 2, 0}, 2, false, Turn::Minimum},   {{1, 3, 2, 0}, 2, false, Turn::Maximum},
      {{3, 1, 1, 2}, 2, false, Turn::Minimum},   {{1, 3, 3, 2}, 2, false, Turn::Maximum},
      {{1, 3, 3, 4}, 2, false, Turn::None},      {{2, 2, 2, 2}, 2, false, Turn::None},
      {{1, 3, 3}, 2, true, Turn::Maximum},       {{1, 3, 3}, 2, false, Turn::None},
      {{-1, -3, -3}, 2, true, Turn::Minimum},    {{1, -3, -3}, 2, true, Turn::Minimum},
  };
  for (const Case& c : cases) {
    std::vector<ValueTableRow> t(c.y.size() + 2);
    for (std::size_t i = 0; i < c.y.size(); ++i) t[i + 1].y = c.y[i];
    EXPECT_EQ(TurnAt(t, static_cast<Long>(c.y.size()), c.k, c.zerosAfterLast), c.turn) << c.y[0] << c.y[1] << c.y[2];
  }
}

TEST_F(ExtremaSearchTest, RefinementIsBoundedAndStopsWhereAPositionNoLongerAdvances) {
  int probes = 0;
  const PointProbe probe = [&](double x, double& y) {
    ++probes;
    y = -(x - 0.37) * (x - 0.37);
    return PointOutcome::Value;
  };
  Table({{-10, -110}, {0, -0.1}, {10, -92}});
  std::vector<ExtremaEntry> e = Search(&probe);
  EXPECT_LE(probes, 101);
  EXPECT_NEAR(e[3].x, 0.37, 0.1);
  // By the probe's formula a y of at least -0.01 means x within 0.1 of the peak.
  EXPECT_GE(e[3].y, -0.01);

  // At 1E17 a step of 0.01 does not move the position: one probe, then stop.
  probes = 0;
  // Doubles are 16 apart at this size, so all three rows hold the same x.
  Table({{1e17 - 1, 1}, {1e17, 0}, {1e17 + 1, 1}});
  e = Search(&probe);
  EXPECT_LE(probes, 2);
  EXPECT_EQ(e[3].number, 2);

  // After a failed probe no further one is made; rows keep their values.
  probes = 0;
  const PointProbe failing = [&](double, double&) {
    ++probes;
    return PointOutcome::Failed;
  };
  Table({{0, 1}, {1, 0}, {2, 1}, {3, 0}, {4, 1}});
  e = Search(&failing);
  // Rows 2, 3 and 4 all turn, yet the failure at one of them ends the probing for all.
  EXPECT_EQ(probes, 1);
  EXPECT_EQ(e[3], (ExtremaEntry{2, 1, 0}));
  EXPECT_EQ(e[4], (ExtremaEntry{3, 2, 1}));
  EXPECT_EQ(e[5], (ExtremaEntry{4, 3, 0}));
}

}  // namespace
}  // namespace kv::test
