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
#include <string>
#include <utility>

#include "calc/universal/form4.h"
#include "calc/universal/satellites/uni_run_windows.h"
#include "common/evaluation_state.h"
#include "common/extrema_search.h"
#include "common/owner_clearance.h"
#include "common/program.h"
#include "common/settings_state.h"
#include "common/skip_on_error.h"
#include "common/smart_hand_over_state.h"
#include "common/store_state.h"
#include "platform/model/window_system.h"

namespace kv {

namespace {

const ExtremaReportDesign kUniReport{
    "", "        ", "        ", "                        Lfd-Nr        Variable            Value of function", 7, 15,
    33, false};

}  // namespace

void form4::FindExtremaUni(Long rows) {
  EvaluationState& evaluation = program_.evaluation();
  SettingsState& settings = program_.settings();
  SmartHandOverState& handOver = program_.smartHandOver();
  const bool curve = pExtremaMode == 0;
  frmUniExtrList& report = windows().form(frmUniExtrList::kWindow);
  services().screen->setMousePointer(vbHourglass);
  struct PointerBack {
    form4& w;
    ~PointerBack() { SkipOnError([&] { w.services().screen->setMousePointer(vbArrow); }); }
  } pointerBack{*this};

  if (settings.gDecimalPlaces > 32) settings.gDecimalPlaces = 32;
  const PointProbe probe = [this](double x, double& y) { return EvaluateRunPoint(x, y); };
  ExtremaSearch search;
  search.design = &kUniReport;
  search.title = "Function: " + evaluation.gFunctionText;
  search.probe = curve ? &probe : nullptr;
  static constexpr const char* kTrig[] = {"SIN(", "COS(", "TAN(", "COT("};
  for (const char* f : kTrig) search.trig = search.trig || InStr(evaluation.gRunEquation, f) > 0;
  search.radians = settings.gRADflag == -1;
  // The probes are points of the run, its variable taking each position,
  // whatever a line computed since the run (a Return) left as the mode;
  // the mode is given back after the search.
  struct RunMode {
    std::string& mode;
    std::string before;
    ~RunMode() { mode = std::move(before); }
  } runMode{evaluation.gRunClickUni, std::exchange(evaluation.gRunClickUni, "RUNVARICLICK")};
  try {
    SearchExtrema(program_, report.TabList, search, rows);
  } catch (const std::exception&) {
    program_.MsgBox(txt(Tbl::gTxtMsg, 1) + "\n\r" + (curve ? "(ErrUni005)" : "(ErrUni005-b)"), vbOKOnly);
  }
  evaluation.gEvalStatus = 0;
  evaluation.gEvalErrflag = 0;
  evaluation.gRunVariflag = 0;
  handOver.gUniRunSmartflag = 0;
}

void form4::ShowExtremaReport(Integer mode) {
  pExtremaMode = mode;
  FindExtremaUni(program_.stores().gValueTableRows);
  frmUniExtrList& report = windows().form(frmUniExtrList::kWindow);
  // Titled by the search it shows, whichever road asked for it: the
  // window keeps the title of the search before otherwise.
  report.setCaption(txt(Tbl::gTxtCap, mode == 0 ? 32 : 31));
  ShowBesideOwner(report, *this, *services().screen);
  SkipOnError([&] { report.cmdTabClose.SetFocus(); });
}

void form4::mnuKurveExtreme_Click() { ShowExtremaReport(0); }

void form4::mnuPunktExtreme_Click() { ShowExtremaReport(1); }

void form4::EVform4forKurveClick() { mnuKurveExtreme_Click(); }

void form4::EVform4forPunktClick() { mnuPunktExtreme_Click(); }

void form4::ExtrTabListDatatoPf() { windows().form(frmUniExtrList::kWindow).ExtrTabListDatatoPf(); }

}  // namespace kv
