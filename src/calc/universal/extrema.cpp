// The extrema of the last run's value table: minima and maxima of the
// points, or of the curve, where each point found is refined by evaluating
// the run's equation again around it. The report goes into the extrema
// list window.
//
// The refinement probes double positions, at most about a hundred per
// candidate, stops when a position no longer advances, keeps the smallest
// value for a minimum and the largest for a maximum, and passes over failed
// probes; after the first failed probe (the evaluator has said why) no
// further probe is made.
#include <algorithm>
#include <cmath>

#include "calc/universal/form4.h"
#include "calc/universal/satellites/uni_run_windows.h"
#include "common/program.h"
#include "common/skip_on_error.h"
#include "common/window_names.h"
#include "platform/model/window_system.h"

namespace kv {

namespace {

constexpr Long kMaxRows = 30001;
constexpr int kMaxProbes = 100;

std::string Blanks(long n) { return std::string(static_cast<std::size_t>(std::max(0L, n)), ' '); }

std::string PointLine(const std::string& head, double number, double x, double y, long firstPad, long secondBase) {
  const std::string n = Str(static_cast<float>(number));
  const std::string xs = Str(x);
  const long p1 = std::max(2L, firstPad - Len(n));
  const long p2 = std::max(2L, secondBase - p1 - Len(xs));
  return head + n + Blanks(p1) + xs + Blanks(p2) + Str(y);
}

// The probe width for the distance between two rows.
double ProbeWidth(double dx, bool trig, bool radians) {
  double h = trig && radians ? 0.001 : 0.1;
  if (dx >= 0.1 && dx <= 1) h = 0.01;
  else if (dx >= 0.01 && dx <= 0.1) h = 0.001;
  else if (dx >= 0.001 && dx <= 0.01) h = 0.0001;
  else if (dx >= 0.0001 && dx <= 0.001) h = 0.00001;
  return h;
}

}  // namespace

void form4::FindExtremaUni(Long rowsIn) {
  ProgramState& st = program_.state();
  const bool curve = pExtremaMode == 0;
  frmUniExtrList& report = windows().form(frmUniExtrList::kWindow);
  ListBox& list = report.TabList;
  services().screen->setMousePointer(vbHourglass);
  struct PointerBack {
    form4& w;
    ~PointerBack() { SkipOnError([&] { w.services().screen->setMousePointer(vbArrow); }); }
  } pointerBack{*this};

  list.Clear();
  const Long available = std::min<Long>(rowsIn, static_cast<Long>(st.gValueTable.size()) - 1);
  Long rows = available;
  if (rows > kMaxRows) {
    rows = kMaxRows;
    list.AddItem("");
    list.AddItem(txt(Tbl::gTxtAbout, 7), 0);
    list.AddItem("");
  }
  if (st.gDecimalPlaces > 32) st.gDecimalPlaces = 32;
  SkipOnError([&] {
    list.setFontName("Courier");
    list.setFontSize(8);
    list.setFontBold(false);
  });
  const std::string pad8 = Blanks(8);
  list.AddItem("");
  list.AddItem(pad8 + st.gHeadLine1);
  list.AddItem(pad8 + st.gHeadLine2);
  list.AddItem("");
  const std::string title = "Function: " + st.gFunctionText;
  if (Len(title) <= 70) {
    list.AddItem(pad8 + title);
    list.AddItem("");
    list.AddItem("");
  } else if (Len(title) <= 140) {
    list.AddItem(pad8 + kv::Left(title, 70));
    list.AddItem(pad8 + Mid(title, 71));
    list.AddItem(pad8);
    list.AddItem(pad8);
  } else {
    list.AddItem(pad8 + kv::Left(title, 70));
    list.AddItem(pad8 + Mid(title, 71, 70));
    list.AddItem(pad8 + Mid(title, 141));
    list.AddItem(pad8);
  }
  if (rows < 1) return;  // no value table yet: the head only
  const auto& t = st.gValueTable;
  list.AddItem(Blanks(24) + "Lfd-Nr" + pad8 + "Variable" + Blanks(12) + "Value of function");
  list.AddItem(" ");
  {
    const std::string n = Str(static_cast<float>(t[1].point));
    const std::string xs = Str(t[1].x);
    list.AddItem(pad8 + "Start value:" + pad8 + n + pad8 + xs + Blanks(std::max(2L, 20 - Len(xs))) + Str(t[1].y));
  }
  {
    const auto& last = t[static_cast<std::size_t>(rows)];
    const std::string n = Str(static_cast<float>(last.point));
    const std::string xs = Str(last.x);
    list.AddItem(pad8 + "End value:   " + Blanks(std::max(2L, 9 - Len(n))) + n + pad8 + xs +
                 Blanks(std::max(2L, 20 - Len(xs))) + Str(last.y));
  }
  list.AddItem(" ");

  static constexpr const char* kTrig[] = {"SIN(", "COS(", "TAN(", "COT("};
  bool trig = false;
  for (const char* f : kTrig) trig = trig || InStr(st.gRunEquation, f) > 0;
  bool probesFailed = false;
  try {
    for (Long i = 2; i <= rows - 1; ++i) {
      const double ym = t[static_cast<std::size_t>(i - 1)].y;
      const double y0 = t[static_cast<std::size_t>(i)].y;
      const double yp = t[static_cast<std::size_t>(i + 1)].y;
      const bool hasNext2 = i + 2 <= rows;
      const double ypp = hasNext2 ? t[static_cast<std::size_t>(i + 2)].y : 0;
      bool minimum = false, maximum = false;
      if (ym > y0 && y0 < yp) minimum = true;
      else if (hasNext2 && yp < ypp && ym > y0 && y0 == yp) minimum = true;
      else if (ym < y0 && y0 > yp) maximum = true;
      else if (hasNext2 && yp > ypp && ym < y0 && y0 == yp) maximum = true;
      if (!minimum && !maximum) continue;

      double bestX = t[static_cast<std::size_t>(i)].x;
      double bestY = y0;
      if (curve && !probesFailed) {
        const double dx = bestX - t[static_cast<std::size_t>(i - 1)].x;
        if (dx > 0) {
          const double left = bestX - dx / 2;
          const double right = bestX + dx / 2;
          const double h = std::max(ProbeWidth(dx, trig, st.gRADflag == -1), (right - left) / kMaxProbes);
          double p = left;
          for (int k = 0; k <= kMaxProbes && p <= right; ++k) {
            double y = 0;
            const PointOutcome outcome = EvaluateRunPoint(p, y);
            if (outcome == PointOutcome::Failed) {
              probesFailed = true;
              break;
            }
            if (outcome == PointOutcome::Value && (minimum ? y < bestY : y > bestY)) {
              bestX = p;
              bestY = y;
            }
            const double next = p + h;
            if (!(next > p)) break;
            p = next;
          }
        }
      }
      list.AddItem(PointLine(pad8 + "Extrema:" + Blanks(7), t[static_cast<std::size_t>(i)].point, bestX, bestY, 15,
                             33));
    }
  } catch (const std::exception&) {
    program_.MsgBox(txt(Tbl::gTxtMsg, 1) + "\n\r" + (curve ? "(ErrUni005)" : "(ErrUni005-b)"), vbOKOnly);
  }
  st.gEvalStatus = 0;
  st.gEvalErrflag = 0;
  st.gRunVariflag = 0;
  st.gUniRunSmartflag = 0;
}

void form4::mnuKurveExtreme_Click() {
  pExtremaMode = 0;
  FindExtremaUni(program_.state().gValueTableRows);
  frmUniExtrList& report = windows().form(frmUniExtrList::kWindow);
  report.setVisible(true);
  SkipOnError([&] { report.cmdTabClose.SetFocus(); });
}

void form4::mnuPunktExtreme_Click() {
  pExtremaMode = 1;
  FindExtremaUni(program_.state().gValueTableRows);
  frmUniExtrList& report = windows().form(frmUniExtrList::kWindow);
  report.setVisible(true);
  SkipOnError([&] { report.cmdTabClose.SetFocus(); });
}

void form4::EVform4forKurveClick() {
  mnuKurveExtreme_Click();
  windows().form(win::frmUniExtrList).setCaption(txt(Tbl::gTxtCap, 32));
}

void form4::EVform4forPunktClick() {
  mnuPunktExtreme_Click();
  windows().form(win::frmUniExtrList).setCaption(txt(Tbl::gTxtCap, 31));
}

void form4::ExtrTabListDatatoPf() { windows().form(frmUniExtrList::kWindow).ExtrTabListDatatoPf(); }

}  // namespace kv
