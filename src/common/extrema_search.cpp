/*
 * Writes the report of a value table's turning rows into a list box and returns the same points as
 * entries. SearchExtrema writes the head through AddReportTitle, lists the first and last row,
 * then asks TurnAt about each row between them. With a probe given, it evaluates positions half a
 * row distance to either side of a turning row and keeps the best value. Rows count from 1, and
 * the table must be filled before the search.
 */
#include "common/extrema_search.h"

#include <algorithm>

#include "common/heading_state.h"
#include "common/program.h"
#include "common/skip_on_error.h"
#include "common/store_state.h"
#include "platform/model/list_box.h"

namespace kv {

namespace {

constexpr int kMaxProbes = 100;

// A negative count is raised to 0 first, since cast to size_t it would ask for a huge string.
std::string Blanks(long n) { return std::string(static_cast<std::size_t>(std::max(0L, n)), ' '); }
std::string NumberText(double number) { return Str(static_cast<float>(number)); }

// "Start value:" and "End value:" lines: number, x, and y at a column after x.
std::string EndLine(const std::string& head, const ValueTableRow& row) {
  const std::string xs = Str(row.x);
  return head + NumberText(row.point) + Blanks(8) + xs + Blanks(std::max(2L, 20 - Len(xs))) + Str(row.y);
}

std::string ExtremaLine(const ExtremaReportDesign& d, const ExtremaEntry& e) {
  const std::string n = NumberText(e.number);
  const std::string xs = Str(e.x);
  // The x starts numberColumn characters after the start of the number. xColumn counts from the
  // number's end, so w2 and the x text are taken off it to give w3. Two blanks at least keep long
  // numbers apart.
  const long w2 = std::max(2L, d.numberColumn - Len(n));
  const long w3 = std::max(2L, d.xColumn - w2 - Len(xs));
  return Blanks(8) + "Extrema:" + Blanks(d.extremaGap) + n + Blanks(w2) + xs + Blanks(w3) + Str(e.y);
}

double YAt(const std::vector<ValueTableRow>& t, Long r) {
  return r >= 0 && static_cast<std::size_t>(r) < t.size() ? t[static_cast<std::size_t>(r)].y : 0.0;
}

}  // namespace

// A flat turn is found at the first of its two equal rows: 5, 3, 3, 4 is a minimum at the first 3,
// while at the second a equals b and no test holds. Three equal rows in a line give no turn. With
// zerosAfterLast, 1, 2, 2 at the table's end counts as a maximum, as d is then 0.
Turn TurnAt(const std::vector<ValueTableRow>& t, Long rows, Long k, bool zerosAfterLast) {
  const double a = YAt(t, k - 1), b = YAt(t, k), c = YAt(t, k + 1);
  const bool hasD = k + 2 <= rows || zerosAfterLast;
  const double d = k + 2 <= rows ? YAt(t, k + 2) : 0.0;
  if (a < b && b < c) return Turn::None;
  if (a > b && b > c) return Turn::None;
  if (a > b && b < c) return Turn::Minimum;
  if (hasD && a > b && b == c && c < d) return Turn::Minimum;
  if (a < b && b > c) return Turn::Maximum;
  if (hasD && a < b && b == c && c > d) return Turn::Maximum;
  return Turn::None;
}

double ProbeWidth(double dx, bool trig, bool radians) {
  double h = trig && radians ? 0.001 : 0.1;
  // A distance on a shared bound takes the wider probe, as the first match wins: 0.1 gives 0.01,
  // not 0.001. Distances outside all ranges keep the starting width.
  if (dx >= 0.1 && dx <= 1) h = 0.01;
  else if (dx >= 0.01 && dx <= 0.1) h = 0.001;
  else if (dx >= 0.001 && dx <= 0.01) h = 0.0001;
  else if (dx >= 0.0001 && dx <= 0.001) h = 0.00001;
  return h;
}

void AddReportTitle(ListBox& list, const ExtremaReportDesign& d, const std::string& headLine1,
                    const std::string& headLine2, const std::string& title) {
  const std::string p = d.headPrefix;
  list.AddItem(d.firstLine);
  list.AddItem(p + headLine1);
  list.AddItem(p + headLine2);
  list.AddItem("");
  if (Len(title) <= 70) {
    list.AddItem(p + title);
    list.AddItem("");
    list.AddItem("");
  } else {
    // A title of 150 characters gives pieces of 70, 70 and 10; one of 90 leaves the third line
    // with the prefix alone.
    list.AddItem(p + kv::Left(title, 70));
    list.AddItem(p + Mid(title, 71, 70));
    list.AddItem(p + (Len(title) > 140 ? Mid(title, 141) : std::string()));
    list.AddItem(d.longTitleFiller);
  }
}

std::vector<ExtremaEntry> SearchExtrema(Program& program, ListBox& list, const ExtremaSearch& search, Long rowsIn) {
  HeadingState& headings = program.headings();
  StoreState& stores = program.stores();
  const ExtremaReportDesign& d = *search.design;
  const auto& t = stores.gValueTable;
  list.Clear();
  // Row 0 is unused, so the last row is size - 1; an empty table gives -1 and ends after the head.
  Long rows = std::min<Long>(rowsIn, static_cast<Long>(t.size()) - 1);
  if (rows > kMaxExtremaRows) {
    rows = kMaxExtremaRows;
    list.AddItem("");
    list.AddItem(program.txt(Tbl::gTxtAbout, 7));
    list.AddItem("");
  }
  SkipOnError([&] {
    list.setFontName("Courier");
    list.setFontSize(8);
    list.setFontBold(false);
  });
  AddReportTitle(list, d, headings.gHeadLine1, headings.gHeadLine2, search.title);
  if (rows < 1) return {};

  // At least three elements, so that entries 1 and 2 exist even for a single row. The rows - 2
  // candidates at most then fill up to index rows.
  std::vector<ExtremaEntry> entries(static_cast<std::size_t>(std::max<Long>(rows, 2)) + 1);
  const auto row = [&](Long r) -> const ValueTableRow& { return t[static_cast<std::size_t>(r)]; };
  entries[1] = {row(1).point, row(1).x, row(1).y};
  entries[2] = {row(rows).point, row(rows).x, row(rows).y};
  list.AddItem(d.columnHeading);
  list.AddItem(" ");
  list.AddItem(EndLine(Blanks(8) + "Start value:" + Blanks(8), row(1)));
  const std::string lastNumber = NumberText(row(rows).point);
  // Right-aligns the last row's number: up to 7 characters long, it ends in column 22, where a
  // two-character start number ends too.
  list.AddItem(EndLine(Blanks(8) + "End value:   " + Blanks(std::max(2L, 9 - Len(lastNumber))), row(rows)));
  list.AddItem(" ");

  std::size_t count = 2;
  bool probesFailed = false;
  for (Long k = 2; k <= rows - 1; ++k) {
    const Turn turn = TurnAt(t, rows, k, d.zerosAfterLast);
    if (turn == Turn::None) continue;
    ExtremaEntry e{row(k).point, row(k).x, row(k).y};
    const double dx = row(k).x - row(k - 1).x;
    if (search.probe && !probesFailed && dx > 0) {
      const double left = e.x - dx / 2;
      const double right = e.x + dx / 2;
      // The lower bound on the width keeps wide distances within kMaxProbes steps: for dx = 20 the
      // width 0.1 becomes 0.2.
      const double h = std::max(ProbeWidth(dx, search.trig, search.radians), (right - left) / kMaxProbes);
      // Each position is computed from the left end, so no rounding piles up.
      double p = left;
      for (int probe = 0; probe <= kMaxProbes && p <= right; ++probe) {
        double y = 0;
        const PointOutcome outcome = (*search.probe)(p, y);
        if (outcome == PointOutcome::Failed) {
          // Holds for all later candidates too, which are then listed with their table values;
          // this one keeps the best point found so far.
          probesFailed = true;
          break;
        }
        if (outcome == PointOutcome::Value && (turn == Turn::Minimum ? y < e.y : y > e.y)) {
          e.x = p;
          e.y = y;
        }
        const double next = left + static_cast<double>(probe + 1) * h;
        // Ends the loop when the step is too small to change a double of this size.
        if (!(next > p)) break;
        p = next;
      }
    }
    entries[++count] = e;
    list.AddItem(ExtremaLine(d, e));
  }
  return entries;
}

}  // namespace kv
