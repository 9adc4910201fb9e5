// The extrema search over a value table, shared by the universal calculator
// and the plot window: the rows at which the y values turn, listed as a
// report in an extrema list window, either as they stand (point extrema) or
// refined by evaluating the run's equation again around each of them (curve
// extrema). The two windows differ only in the layout of the report.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/store_state.h"
#include "platform/runtime/vb.h"

namespace kv {

class ListBox;
class Program;

// What the evaluation of one point gave.
enum class PointOutcome { Value, NoValue, Failed };
// Evaluates the run's equation at x into y.
using PointProbe = std::function<PointOutcome(double x, double& y)>;

// A search covers at most this many rows; the report says so when it cuts.
inline constexpr Long kMaxExtremaRows = 30001;

struct ExtremaEntry {
  double number = 0, x = 0, y = 0;
  bool operator==(const ExtremaEntry&) const = default;
};

// The layout of a report and the one rule in which the windows differ.
struct ExtremaReportDesign {
  const char* firstLine;         // the report's first line
  const char* headPrefix;        // before the heading lines and the title pieces
  const char* longTitleFiller;   // the line after the three pieces of a long title
  const char* columnHeading;
  int extremaGap;                // blanks after "Extrema:"
  long numberColumn, xColumn;    // the widths that place x and y in an extrema line
  bool zerosAfterLast;           // the flat turn tests read zeros after the last row
};

enum class Turn { None, Minimum, Maximum };
// The turn at row k of rows 1 to rows: a strict one, or a flat one of two
// equal rows whose neighbours lie on the same side of them.
Turn TurnAt(const std::vector<ValueTableRow>& table, Long rows, Long k, bool zerosAfterLast);

// The probe width for the distance dx between two rows.
double ProbeWidth(double dx, bool trig, bool radians);

// The options of one search.
struct ExtremaSearch {
  const ExtremaReportDesign* design = nullptr;
  std::string title;         // "Function: ..." as shown
  const PointProbe* probe = nullptr;  // curve extrema; nullptr for point extrema
  bool trig = false, radians = false;
};

// Clears the list, writes the report of rows 1 to rows of the value table
// and returns the entries: 0 unused, 1 the first row, 2 the last row, then
// the extrema in row order (one entry per row searched, the rest zero). No
// rows gives the head of the report and no entries. The refinement probes
// double positions, at most about a hundred per candidate, stops when a
// position no longer advances, keeps the smallest value for a minimum and
// the largest for a maximum, passes over probes without a real value, and
// makes no further probe after one that failed (the evaluator has said why).
std::vector<ExtremaEntry> SearchExtrema(Program& program, ListBox& list, const ExtremaSearch& search, Long rows);

// The head lines of a report: the first line, the heading lines, the title.
void AddReportTitle(ListBox& list, const ExtremaReportDesign& design, const std::string& headLine1,
                    const std::string& headLine2, const std::string& title);

}  // namespace kv
