// The extrema of the plot window's value table: the point and curve search,
// the report of a data set, and the extrema file.
#include <algorithm>
#include <exception>
#include <optional>

#include "common/evaluation_state.h"
#include "common/extrema_search.h"
#include "common/folder_hold.h"
#include "common/heading_lines.h"
#include "common/heading_state.h"
#include "common/line_text.h"
#include "common/owner_clearance.h"
#include "common/program.h"
#include "common/settings_state.h"
#include "common/skip_on_error.h"
#include "common/store_state.h"
#include "common/text_file_names.h"
#include "engine/evaluators/prepared_formula.h"
#include "engine/preparation/prep_text.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"
#include "plot/frm_plott.h"
#include "plot/plot_lists.h"
#include "plot/plot_state.h"

namespace kv {

namespace {

constexpr const char* kLfCr = "\n\r";
constexpr Integer kSearchDecimalPlaces = 32;
// These three statuses mean that a point has no value, not that the evaluation broke down. The
// probe in FindExtremaPlot reports any other nonzero status as a failure.
constexpr Integer kStatusComplex = 900;
constexpr Integer kStatusNoValue = -901;
constexpr Integer kStatusLogHint = -998;

const ExtremaReportDesign kPlotReport{
    " ", "\t", "", "                           Nr.        Variable            Value of function", 10, 12, 30, true};

// A negative count gives an empty string; without the limit, the cast to size_t would turn it into
// an enormous length.
std::string Blanks(long n) { return std::string(static_cast<std::size_t>(std::max(0L, n)), ' '); }
// Makes the point the decimal sign in the saved file, also where the number text carries a comma.
std::string Dotted(std::string text) {
  std::replace(text.begin(), text.end(), ',', '.');
  return text;
}

// Up to three pieces of a title: 70 characters, the next 70, the rest.
struct Pieces {
  std::string first, second, third;
};
// A title of 150 characters gives pieces of 70, 70 and 10. Up to 70 characters, the second and
// third stay empty.
Pieces CutTitle(const std::string& title) {
  return {kv::Left(title, 70), Len(title) > 70 ? Mid(title, 71, 70) : "", Len(title) > 140 ? Mid(title, 141) : ""};
}

}  // namespace

// Searches the value table for extrema and keeps the result in pExtremaTable for SaveExtrema.
// pExtremaMode must be set beforehand: 0 refines the curve by evaluating its equation between the
// points, other values use the table's points alone.
void frmPlott::FindExtremaPlot(Long rows) {
  EvaluationState& evaluation = program_.evaluation();
  SettingsState& settings = program_.settings();
  StoreState& stores = program_.stores();
  const bool curve = pExtremaMode == 0;
  if (curve) {
    // Loaded data sets have no curve to refine; the marker that refused
    // goes, so the next search lists the given points.
    for (std::string* marker : {&pSplineQuadMark, &pSplineCubicMark, &pAusXYDat})
      if (!marker->empty()) {
        PlotMessage(Tbl::gTxtPlotMsg, 13);
        marker->clear();
        return;
      }
    // This marker lives in the shared stores and is compared by its text, but it is used up in the
    // same way. The refusals return before the pointer and the settings are changed, so there is
    // nothing to restore.
    if (stores.gAusUniDat == "AUSUNIDAT") {
      program_.MsgBox(program_.txt(Tbl::gTxtPlotMsg, 13) + program_.txt(Tbl::gTxtPlotMsg, 14), vbOKOnly);
      stores.gAusUniDat.clear();
      return;
    }
  }
  ListBox& list = windows().form(frmPlottExtrList::kWindow).TabList;
  SetMousePointer(vbHourglass);
  if (settings.gDecimalPlaces > kSearchDecimalPlaces) settings.gDecimalPlaces = kSearchDecimalPlaces;
  const Integer savedPlaces = settings.gDecimalPlaces;
  const Integer savedRunVari = evaluation.gRunVariflag;
  settings.gDecimalPlaces = kSearchDecimalPlaces;
  // Puts the settings back however the function is left, also when preparing the formula throws
  // outside the try block. The evaluator's status and error flag are cleared too, so that nothing
  // of the last probe is left for later evaluations.
  struct Restore {
    frmPlott& w;
    SettingsState& settings;
    EvaluationState& evaluation;
    Integer places, runVari;
    ~Restore() {
      settings.gDecimalPlaces = places;
      evaluation.gRunVariflag = runVari;
      evaluation.gEvalStatus = 0;
      evaluation.gEvalErrflag = 0;
      w.SetMousePointer(vbArrow);
    }
  } restore{*this, settings, evaluation, savedPlaces, savedRunVari};

  // Only the equation the table was computed from is evaluated again; a
  // table without one (a data set, or a table another module wrote since)
  // keeps its points.
  const PlotState& ps = program_.part<PlotState>();
  const auto same = [](const ValueTableRow& a, const ValueTableRow& b) {
    return a.point == b.point && a.x == b.x && a.y == b.y;
  };
  // The table counts as the run's own when its row count and its first and last rows match what
  // the run remembered. Rows start at index 1, so the vector must be larger than the row count.
  const bool runTable = stores.gValueTableRows == ps.tableRows && ps.tableRows >= 1 &&
                        static_cast<std::size_t>(ps.tableRows) < stores.gValueTable.size() &&
                        same(stores.gValueTable[1], ps.tableFirst) &&
                        same(stores.gValueTable[static_cast<std::size_t>(ps.tableRows)], ps.tableLast);
  std::string expression = runTable ? prep::RemoveBlanks(Trim(ps.tableEquation)) : std::string();
  // Keeps what follows the equals sign: in Y=2*X the sign is at position 2, and the text from
  // position 3 on is 2*X. An expression without the sign stays whole.
  if (const long eq = InStr(expression, "="); eq > 0) expression = Mid(expression, eq + 1);
  // Prepared once, as the run prepares it: the probes of one search all
  // evaluate the same equation.
  std::optional<RunFormula> formula;
  if (!expression.empty()) formula.emplace(program_, eval::Copy::Plot, expression);
  // The evaluator reports through shared state, so status and error flag are cleared before each
  // point; otherwise one bad point would spoil the next. The error flag is checked first and
  // outweighs the status.
  const PointProbe probe = [&](double x, double& y) {
    evaluation.gEvalStatus = 0;
    evaluation.gEvalErrflag = 0;
    evaluation.gRunVariflag = 1;
    y = formula->Result(x);
    if (evaluation.gEvalErrflag == -1) return PointOutcome::Failed;
    const Integer status = evaluation.gEvalStatus;
    evaluation.gEvalStatus = 0;
    if (status == 0) return PointOutcome::Value;
    if (status == kStatusComplex || status == kStatusNoValue || status == kStatusLogHint) return PointOutcome::NoValue;
    return PointOutcome::Failed;  // a stop, with the evaluator's message
  };
  ExtremaSearch search;
  search.design = &kPlotReport;
  search.title = "Function: " + evaluation.gFunctionText;
  // The probe uses formula without checking it, so it is handed over only when the expression was
  // not empty and formula was therefore made. A null probe leaves the search with the given
  // points.
  search.probe = curve && !expression.empty() ? &probe : nullptr;
  for (const char* f : {"SIN(", "COS(", "TAN(", "COT("}) search.trig = search.trig || InStr(expression, f) > 0;
  search.radians = settings.gRADflag == -1;
  // Emptied before the search, so that after a failure SaveExtrema finds no rows instead of those
  // of an earlier search.
  pExtremaTable.clear();
  pExtremaRows = 0;
  try {
    pExtremaTable = SearchExtrema(program_, list, search, rows);
    // Entry 0 is not a result: a table of size 5 holds 4 rows, at 1 to 4.
    pExtremaRows = pExtremaTable.empty() ? 0 : static_cast<Long>(pExtremaTable.size()) - 1;
  } catch (const std::exception&) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + kLfCr + "(ErrPlotten005)", vbOKOnly);
  }
}

namespace {

// Shows the extrema list after a search, also after a refused or failed one.
void ShowExtremaList(frmPlott& w, WindowSystem& windows) {
  w.services().screen->setMousePointer(vbArrow);
  frmPlottExtrList& report = windows.form(frmPlottExtrList::kWindow);
  report.TabList.setBackColor(RGB(255, 255, 255));
  report.TabList.setForeColor(RGB(0, 0, 0));
  ShowBesideOwner(report, w, *w.services().screen);
  // Failing to set the focus is ignored, as the list is already shown.
  SkipOnError([&] { report.cmdTabClose.SetFocus(); });
}

}  // namespace

// The mode is set first because FindExtremaPlot reads it to choose between points and curve.
void frmPlott::mnuPunktExtreme_Click() {
  pExtremaMode = 1;
  FindExtremaPlot(program_.stores().gValueTableRows);
  ShowExtremaList(*this, windows());
}

void frmPlott::mnuKurveExtreme_Click() {
  pExtremaMode = 0;
  FindExtremaPlot(program_.stores().gValueTableRows);
  ShowExtremaList(*this, windows());
}

// Writes the report of a data set straight from the value table: title, first and last row, then
// the largest and smallest y. It evaluates no formula and leaves pExtremaTable alone.
void frmPlott::ListExtremaPlot(Long rows) {
  const EvaluationState& evaluation = program_.evaluation();
  const HeadingState& headings = program_.headings();
  const StoreState& stores = program_.stores();
  ListBox& list = windows().form(frmPlottExtrList::kWindow).TabList;
  try {
    const std::string title = "Function: " + evaluation.gFunctionText;
    list.setFontName("Courier");
    list.setFontSize(8);
    list.Clear();
    list.AddItem(Blanks(10) + " ");
    list.AddItem(Blanks(3) + headings.gHeadLine1);
    list.AddItem(Blanks(3) + headings.gHeadLine2);
    list.AddItem(Blanks(10));
    if (Len(title) <= 70) {
      list.AddItem(Blanks(4) + title);
      list.AddItem(Blanks(10));
      list.AddItem(Blanks(10));
    } else {
      const Pieces p = CutTitle(title);
      for (const std::string* piece : {&p.first, &p.second, &p.third}) list.AddItem(Blanks(4) + *piece);
      list.AddItem(Blanks(10));
    }
    const auto& t = stores.gValueTable;
    // Row numbers start at 1, so rows itself must be a valid index. If it is not, the report ends
    // after the title.
    if (rows < 1 || static_cast<std::size_t>(rows) >= t.size()) return;
    const auto at = [&](Long r) -> const ValueTableRow& { return t[static_cast<std::size_t>(r)]; };
    list.AddItem(Blanks(18) + "Nr." + Blanks(4) + "Variable" + Blanks(12) + "Value of function" + Blanks(7));
    list.AddItem(Blanks(10));
    const auto endLine = [&](const char* head, const ValueTableRow& r) {
      return Blanks(4) + head + Str(r.point) + Blanks(3) + Str(r.x) + Blanks(12) + Str(r.y) + Blanks(12);
    };
    list.AddItem(endLine("Start value: ", at(1)));
    list.AddItem(endLine("End value:   ", at(rows)));
    list.AddItem(Blanks(10) + " ");

    // Every row counts, the first included; equal values keep the earlier row.
    ValueTableRow largest, smallest;
    // The limits lie beyond ordinary values, so the first row normally replaces both. A y that is
    // not a number fails both comparisons and is passed over.
    double maxY = -1e300, minY = 1e300;
    long w1 = 1, w2 = 10, w3 = 12;
    for (Long r = 1; r <= rows; ++r) {
      const ValueTableRow& row = at(r);
      // Point number 0 marks a row that was not filled, and the table ends there.
      if (row.point == 0) break;
      // Each gap shrinks as its number grows, but never below one blank, so that neighbouring
      // columns cannot run together. A point number of 3 characters gets 5 blanks.
      w1 = std::max(1L, 8 - Len(Str(row.point)));
      w2 = std::max(1L, 18 - Len(Str(row.x)));
      w3 = std::max(1L, 20 - Len(Str(row.y)));
      if (row.y > maxY) {
        maxY = row.y;
        largest = row;
      }
      if (row.y < minY) {
        minY = row.y;
        smallest = row;
      }
    }
    for (const ValueTableRow* r : {&largest, &smallest})
      list.AddItem(Blanks(4) + "Extrema:   " + Str(r->point) + Blanks(w1) + Blanks(2) + Str(r->x) + Blanks(w2) +
                   Blanks(2) + Str(r->y) + Blanks(w3));
  } catch (const std::exception&) {
    // The list keeps the lines written so far.
  }
}

// Saves the result of the last FindExtremaPlot as text. All lines are gathered before the file is
// written, and leaving at the dialog or at the name check writes nothing.
void frmPlott::SaveExtrema() {
  EvaluationState& evaluation = program_.evaluation();
  HeadingState& headings = program_.headings();
  const Pieces pieces = CutTitle(evaluation.gFunctionText);
  Dialog2.Flags = 2;
  // Makes Cancel arrive as an exception, caught below; a plain false from ShowSave ends the
  // command as well.
  Dialog2.CancelError = true;
  Dialog2.Filter = program_.txt(Tbl::gTxtDialog, 2);
  Dialog2.FilterIndex = 3;
  try {
    if (!services().commonDialog->ShowSave(Dialog2)) return;
  } catch (const std::exception&) {
    return;  // cancelled
  }
  const std::string path = ExportFileName(Dialog2.FileName);
  if (!FinalNameConfirmed(program_, Dialog2.FileName, path)) return;
  // Called before the heading lines are read for the first line of the file.
  SetHeadingLines(program_);
  std::vector<std::string> lines{Blanks(3) + headings.gHeadLine1 + Blanks(4) + headings.gHeadLine2, "", Blanks(3) + " Function:"};
  for (const std::string* piece : {&pieces.first, &pieces.second, &pieces.third}) lines.push_back(Blanks(3) + *piece);
  for (Long j = 1; j <= pExtremaRows && static_cast<std::size_t>(j) < pExtremaTable.size(); ++j) {
    const ExtremaEntry& e = pExtremaTable[static_cast<std::size_t>(j)];
    // An entry equal to a default one is unused and ends the list.
    if (e == ExtremaEntry{}) break;
    const std::string n = Str(e.number), x = Dotted(Str(e.x)), y = Dotted(Str(e.y));
    // Right-aligns the number in 8 characters and x in 20: a number of 2 characters gets 6 blanks,
    // an x of 5 gets 15. Longer text gets none and pushes the rest of the line to the right.
    const long gap1 = std::max(0L, 8 - Len(n));
    std::string line = Blanks(gap1) + n + Blanks(std::max(0L, 20 - Len(x))) + x + Blanks(3) + y;
    // The search puts the first and last table values in entries 1 and 2, and the extrema follow
    // from 3 on. The heading for them is therefore written after entry 2.
    if (j == 1) line += ": Start value";
    if (j == 2) line += " : Last value";
    lines.push_back(line);
    if (j == 2) {
      lines.push_back("");
      lines.push_back(Blanks(gap1) + " Extrema :");
      lines.push_back("");
    }
  }
  try {
    WriteLines(program_, path, lines);
  } catch (const std::exception&) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + kLfCr + "(ErrPlotten012)" + kLfCr + MessagePath(path), vbOKOnly);
  }
}

}  // namespace kv
