// Runs over a declared variable: the formula line evaluated for every value
// of the variable from start to end by step, into the value table.
//
// The run builds its table aside and hands it over, with its row count, only
// at a normal end; a failed point ends the run and is never stored. More
// than 32,767 planned points are refused before anything is allocated.
#include <cmath>
#include <string_view>

#include "calc/universal/form4.h"
#include "calc/universal/satellites/uni_run_windows.h"
#include "common/evaluation_state.h"
#include "common/number_field_checks.h"
#include "common/owner_clearance.h"
#include "common/program.h"
#include "common/settings_state.h"
#include "common/skip_on_error.h"
#include "common/smart_hand_over_state.h"
#include "common/store_state.h"
#include "common/value_list_builder.h"
#include "common/window_names.h"
#include "engine/evaluators/evaluators.h"
#include "engine/evaluators/prepared_formula.h"
#include "engine/preparation/constant_substitution.h"
#include "engine/preparation/e_notation.h"
#include "engine/preparation/expression_module.h"
#include "engine/preparation/factorial_check.h"
#include "engine/preparation/factorial_values.h"
#include "engine/preparation/line_splitter.h"
#include "engine/preparation/log_terms.h"
#include "engine/preparation/shared_rewriting.h"
#include "platform/model/window_system.h"

namespace kv {

namespace {

constexpr const char* kLfCr = "\n\r";
// The bound is applied twice, to the planned count before the table is reserved and to the loop's
// own counter, because adding step again and again need not give the count that the division gave.
constexpr long kMaxPoints = 32767;

std::string NoBlanks(const std::string& s) { return Replace(s, " ", ""); }

// Feeds each result back into the converter until no LG(, LN( or LB( is left. The length of the
// incoming text bounds the rounds, so a term the converter leaves standing cannot keep the loop
// going. Upper case and no blanks are restored in each round because the search looks for exactly
// these spellings.
void RewriteLogs(Program& program, std::string& text) {
  clscLog logs(program);
  const long rounds = Len(text);
  for (long k = 0; k < rounds; ++k) {
    text = Trim(UCase(NoBlanks(text)));
    if (InStr(text, "LG(") == 0 && InStr(text, "LN(") == 0 && InStr(text, "LB(") == 0) break;
    logs.setXString(text);
    text = logs.yString();
  }
}

std::string SubstituteConstants(Program& program, const std::string& text, const std::string& variable) {
  clsSubstituteConst constants(program);
  constants.setOrgString(text);
  constants.setVariString(variable);
  return constants.NewString();
}

// Every whole name equal to `name` becomes "(" value ")"; a name followed by
// "!" included, which the operator-bounded substitution does not reach.
std::string SubstituteName(const std::string& text, const std::string& name, const std::string& value) {
  auto isNameChar = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; };
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    // A digit can continue a name but not begin one, so with name X and value 3 the text 2X+X1
    // becomes 2(3)+X1: the 2 is copied alone, X matches, and X1 is read as one other name. Text
    // and name must already be in capitals, as lower-case letters are copied through unread.
    if (!((c >= 'A' && c <= 'Z') || c == '_')) {
      out += c;
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < text.size() && isNameChar(text[j])) ++j;
    const std::string token = text.substr(i, j - i);
    // The brackets keep a negative value together, so X^2 at -3 becomes (-3)^2. They also turn X!
    // into a bracket followed by "!", the shape EvaluateRunPoint searches for.
    out += token == name ? "(" + value + ")" : token;
    i = j;
  }
  return out;
}

frmUniVari& VariWindow(form4& w) { return w.windows().form(frmUniVari::kWindow); }

}  // namespace

// ---- modes and the variable window ----

void form4::cmdMitV_Click() {
  // The mode and the bold faces are set before the window is looked for, so the mode changes even
  // where the program has no variable window.
  pRunWithVariable = -1;
  cmdOhneV.setFontBold(false);
  cmdMitV.setFontBold(true);
  if (!windows().isRegistered(win::frmUniVari)) return;
  frmUniVari& vari = VariWindow(*this);
  ShowBesideOwner(vari, *this, *services().screen);
  SkipOnError([&] { vari.TextVari.SetFocus(); });
}

void form4::cmdOhneV_Click() {
  if (windows().isRegistered(win::frmUniVari)) SkipOnError([&] { VariWindow(*this).Hide(); });
  pRunWithVariable = 0;
  cmdOhneV.setFontBold(true);
  cmdMitV.setFontBold(false);
}

void form4::cmdDefineVari_Click() {
  cmdDefineVari.setFontBold(false);
  cmdDefineVari.setFontSize(8);
  cmdDefineVari.setCaption(txt(Tbl::gTxtUniCap, 2));
  cmdDefineVari.setVisible(true);
  if (!windows().isRegistered(win::frmUniVari)) return;
  frmUniVari& vari = VariWindow(*this);
  ShowBesideOwner(vari, *this, *services().screen);
  SkipOnError([&] { vari.TextVari.SetFocus(); });
}

// Stands in for the user's clicks: cmdMitV_Click shows the variable window again, then
// cmdRun_Click runs. Both ways out leave pRunWithVariable at 0; after an exception
// pVariWindowRunflag is cleared too, and cmdOhneV_Click resets the faces and hides the window.
void form4::Raiseform4cmdmitVClick() {
  try {
    VariWindow(*this).Hide();
    pVariWindowRunflag = 1;
    pRunWithVariable = -1;
    cmdMitV_Click();
    cmdRun_Click();
    cmdMitV.setVisible(false);
    cmdOhneV.setVisible(false);
    pRunWithVariable = 0;
  } catch (const std::exception&) {
    pRunWithVariable = 0;
    pVariWindowRunflag = 0;
    cmdOhneV_Click();
  }
}

void form4::CheckVariExist(Integer& result) {
  result = 0;
  const std::string name = UCase(Trim(VariWindow(*this).TextVari.Text()));
  clssDivideSimple split(program_);
  split.setClsStr(pPreparedLine);
  const std::string expression = NoBlanks(Trim(UCase(split.clssM())));
  // An empty name passes here without a report, as RunVariClickUni has its own message for it.
  if (InStr(expression, name) > 0 || name.empty()) return;
  result = 1;
  program_.MsgBox(txt(Tbl::gTxtUniMsg, 1) + name + txt(Tbl::gTxtUniMsg, 2), vbOKCancel);
}

void form4::VorChecking(Integer& result) {
  result = 0;
  if (kv::Left(gS, 1) == "=") {
    program_.MsgBox(txt(Tbl::gTxtMsg, 17), vbOKOnly);
    result = 1;
    return;
  }
  // The quote that opens a comment is not in this list, so the caller has to cut the comment off
  // gS before this check and put it back afterwards.
  static constexpr std::string_view kAllowed = "=0123456789.()ABCDEFGHIJKLMNOPQRSTUVWXYZ_+-/\\^*!";
  for (char c : NoBlanks(UCase(Trim(gS)))) {
    if (kAllowed.find(c) != std::string_view::npos) continue;
    program_.MsgBox(txt(Tbl::gTxtMsg, 1) + std::string(1, c) + "?", vbOKOnly);
    result = 1;
    return;
  }
}

void form4::mnuShowList_Click() {
  Anzeige2.setVisible(false);
  if (!windows().isRegistered(win::frmUniList)) return;
  frmUniList& list = windows().form(frmUniList::kWindow);
  ShowBesideOwner(list, *this, *services().screen);
  SkipOnError([&] { list.cmdTabClose.SetFocus(); });
}

// ---- one point ----

PointOutcome form4::EvaluateRunPoint(double x, double& y, RunAhead* ahead) {
  EvaluationState& evaluation = program_.evaluation();
  SmartHandOverState& handOver = program_.smartHandOver();
  UniversalState& us = universal_;
  // Cleared for each point, since the tests at the end would otherwise read what an earlier point
  // left behind.
  evaluation.gEvalStatus = 0;
  evaluation.gEvalErrflag = 0;
  evaluation.gRunVariflag = 1;
  // The run's formula, or the one prepared for this point.
  const std::string* formula = &evaluation.gRunEquation;
  // Declared outside the block because formula may point to it until the evaluation below is done.
  std::string text;
  if (us.gRunPerPoint) {
    // The preparation evaluates factorial operands as plain numbers; only
    // the final evaluation runs in the run's mode.
    evaluation.gRunClickUni = "RUNCLICK";
    // The destructor sets the run's mode again when the block is left, by a failed return as well
    // as at its normal end, and so before the final evaluation starts.
    struct RunMode {
      EvaluationState& evaluation;
      ~RunMode() { evaluation.gRunClickUni = "RUNVARICLICK"; }
    } runMode{evaluation};
    handOver.gUniRunSmartflag = 1;
    gS = "+" + SubstituteName(evaluation.gRunEquation, us.gRunVariName, Str(x));
    if (InStr(gS, ")!") > 0) {
      handOver.gForm4BKsflag = -1;
      EvaluateBracketFactorialUni();
      if (pFakuErrflag == 1) {
        // The flag is used up here, so that this failure is not found again by a later point.
        pFakuErrflag = 0;
        return PointOutcome::Failed;
      }
    }
    // Raised before the splitter and the factorial check get the text; a 0 found after either of
    // them fails the point.
    evaluation.gFakuOKflag = -1;
    clssDividefrm4 split(program_);
    split.setClsStr(gS);
    if (evaluation.gHasFakuflag == -1) {
      if (evaluation.gFakuOKflag == 0) return PointOutcome::Failed;
      clsCheckFakufrm4 check(program_);
      check.setSFaku(split.clssM());
      if (evaluation.gFakuOKflag == 0) return PointOutcome::Failed;
      clsFact fact(program_);
      fact.setXEqString(split.clssM());
      gS = fact.ResultEq();
    } else {
      gS = split.clssM();
    }
    if (evaluation.gHasEflag == -1) {
      clsChangeStrE rewrite(program_);
      rewrite.setSString(gS);
      if (evaluation.gChangeEOKflag == 0) return PointOutcome::Failed;
      gS = rewrite.XsNoE();
    }
    gS = SubstituteConstants(program_, gS, us.gRunVariName);
    if (gS.empty()) return PointOutcome::Failed;
    std::string step;
    InsertMulSigns(program_, gS, step);
    text = evaluation.gRunEquation;
    ChangeFunNames(program_, step, text);
    if (evaluation.gEvalErrflag == -1) return PointOutcome::Failed;
    formula = &text;
  }
  if (us.gRunPerPoint) {
    VT_NILCLS evaluator(program_);
    evaluator.setEqtxVariText(Str(x));
    evaluator.setEqtxText(*formula);
    y = evaluator.Result();
  } else {
    // The prepared formula is kept in the universal state and rebuilt only when its text differs,
    // so a run of 1,000 points prepares it at most once. The branch above cannot share it, because
    // its text has the value of x worked in and changes with the point.
    if (!us.runFormula || us.runFormula->text() != *formula) {
      us.runFormula = std::make_shared<RunFormula>(program_, eval::Copy::Universal, *formula);
    }
    y = ahead ? ahead->Result(*us.runFormula, x) : us.runFormula->Result(x);
  }
  // This status must be tested before the general one below, which takes any value but 0 as a
  // failure. A point without a value is passed over and the run goes on, while an infinite or
  // undefined y ends it.
  if (evaluation.gEvalStatus == 900) {
    evaluation.gEvalStatus = 0;
    return PointOutcome::NoValue;
  }
  if (evaluation.gEvalStatus != 0 || evaluation.gEvalErrflag == -1 || !std::isfinite(y)) return PointOutcome::Failed;
  return PointOutcome::Value;
}

// ---- the run ----

void form4::RunVariClickUni() {
  EvaluationState& evaluation = program_.evaluation();
  SettingsState& settings = program_.settings();
  SmartHandOverState& handOver = program_.smartHandOver();
  StoreState& stores = program_.stores();
  UniversalState& us = program_.part<UniversalState>();
  frmUniVari& vari = VariWindow(*this);
  pVariRunflag = 1;
  evaluation.gRunClickUni = "RUNVARICLICK";
  pRunErrflag = 0;
  Zustandanzeigen.setVisible(false);
  // The limit is applied before the setting is remembered, so 6 places come back as 6 after the
  // run, but 30 come back as 22.
  if (settings.gDecimalPlaces > 22) settings.gDecimalPlaces = 22;
  const Integer places = settings.gDecimalPlaces;
  settings.gDecimalPlaces = 22;
  evaluation.gEvalStatus = 0;
  evaluation.gErrShownflag = 0;
  evaluation.gEvalErrflag = 0;
  // Every way out restores the places and ends the run mode of the
  // evaluators, so that a later single evaluation is not taken for a point.
  struct RunEnd {
    form4& w;
    SettingsState& settings;
    EvaluationState& evaluation;
    SmartHandOverState& handOver;
    Integer places;
    ~RunEnd() {
      settings.gDecimalPlaces = places;
      evaluation.gRunVariflag = 0;
      handOver.gUniRunSmartflag = 0;
      w.pVariRunflag = 0;
      // An exception leaving a destructor would end the program, so each call to the screen or a
      // control is wrapped on its own and a failing one does not stop the next.
      SkipOnError([&] { w.services().screen->setMousePointer(0); });
      SkipOnError([&] { w.Zustandanzeigen.setVisible(false); });
      SkipOnError([&] { w.Anzeige2.setVisible(false); });
    }
  } runEnd{*this, settings, evaluation, handOver, places};
  auto failure = [&] { program_.MsgBox(txt(Tbl::gTxtMsg, 1) + kLfCr + "(ErrUni011)", vbOKOnly); };

  try {
    // The line titles the table and its extrema only once the run has made
    // that table: a failed run leaves the last table with its own line.
    const std::string runLine = rText1.Text();
    // Positions count from 1: in 2*X 'speed the quote is at 5, so comment becomes 'speed and gS
    // becomes 2*X. The check below sees gS alone, and the comment is joined on again for
    // StoreEquationLineUni.
    const long quote = InStr(pPreparedLine, "'");
    const std::string comment = quote > 0 ? Mid(pPreparedLine, quote) : std::string();
    gS = NoBlanks(UCase(Trim(quote > 0 ? kv::Left(pPreparedLine, quote - 1) : pPreparedLine)));
    evaluation.gSinTermText = gS;
    Integer refused = 0;
    VorChecking(refused);
    if (refused != 0) return;
    gS += "   " + comment;
    pLineErrflag = 0;
    StoreEquationLineUni();
    if (pLineErrflag == 1) return;
    evaluation.gAssignName.clear();
    sToStrings();

    evaluation.gVariName = vari.TextVari.Text();
    if (evaluation.gVariName.empty()) {
      program_.MsgBox(txt(Tbl::gTxtUniMsg, 5), vbOKOnly);
      ShowBesideOwner(vari, *this, *services().screen);
      SkipOnError([&] { vari.TextVari.SetFocus(); });
      return;
    }
    for (TextBox* field : {&vari.TextAnfW, &vari.TextEndW, &vari.TextStep}) {
      // CheckRealNumber works on a copy, so the field keeps what the user typed. The second check
      // runs only when the first raised no error.
      std::string copy = field->Text();
      evaluation.gInputErrflag = 0;
      CheckRealNumber(program_, copy);
      if (evaluation.gInputErrflag == 0) CheckOneNumber(program_, field->Text(), "(ErrUni036)");
      if (evaluation.gInputErrflag == 1) {
        ShowBesideOwner(vari, *this, *services().screen);
        return;
      }
    }
    double start = Val(vari.TextAnfW.Text());
    const double end = Val(vari.TextEndW.Text());
    const double step = Val(vari.TextStep.Text());
    CheckSinTerm(program_);
    // Moves a start that is a whole multiple of the step: 40 gives q = 2 and becomes
    // 40.00000000001, while 30 gives 1.5 and stays. All later points carry the same shift, as they
    // are reached by adding to start.
    if (step == 20 && evaluation.gSinTermflag == 1) {
      const double q = std::fabs(start / step);
      if (CInt(q) == q) start += 0.00000000001;
    }
    if (!(end > start)) {
      // The tag tells the cases apart: -1 to -4 gives 030, 5 to 2 gives 031 and 3 to 0 gives 033.
      // Equal bounds and the remaining cases, such as 5 to -2, keep 034.
      const char* tag = "(ErrUni034)";
      if (end != start) {
        if (start < 0 && end < 0) tag = "(ErrUni030)";
        else if (start > 0 && end > 0) tag = "(ErrUni031)";
        else if (start > 0 && end == 0) tag = "(ErrUni033)";
      }
      program_.MsgBox(txt(Tbl::gTxtPlotMsg, 11) + kLfCr + tag, vbOKOnly);
      return;
    }
    if (step == 0) {
      program_.MsgBox(txt(Tbl::gTxtPlotMsg, 12) + kLfCr + "(ErrUni035)", vbOKOnly);
      return;
    }
    // The planned points, refused before any table exists when they exceed
    // the point counter's range.
    const double n = (end - start) / step;
    const double planned = std::nearbyint(static_cast<float>(n + 1));
    // From 0 to 10 by 0.5, n is 20 and 21 points are planned. By -1 the plan is -9 points, which
    // is refused here; the negated comparison also catches a result that is not a number.
    if (!(planned >= 0) || planned > kMaxPoints) {
      failure();
      return;
    }
    // Row 0 is a filler, so values start at index 1, the table's size is the number of the next
    // row, and the row count is the size less one.
    std::vector<ValueTableRow> table(1);
    table.reserve(static_cast<std::size_t>(planned) + 1);
    // Limits the stored rows, filler included, and ends a loop whose x no longer moves because
    // step is too small beside it. Reaching it still hands the table over, unlike passing
    // kMaxPoints.
    const double safety = std::max(n, 2.0) + 5;

    us.gRunVariName = UCase(Trim(vari.TextVari.Text()));
    // A factorial of the variable or of a bracket is prepared per point.
    us.gRunPerPoint = pFakuPerPointflag == 1;
    std::string prepared = gS;
    RewriteLogs(program_, prepared);
    if (us.gRunPerPoint) {
      // Constants follow per point, once the variable and its factorials
      // have their values.
      std::string withSigns;
      InsertMulSignsVari(prepared, withSigns);
      prepared = withSigns;
    } else {
      std::string step1, step2;
      InsertMulSigns(program_, prepared, step1);
      ChangeFunNames(program_, step1, step2);
      prepared = SubstituteConstants(program_, step2, vari.TextVari.Text());
      ChangeFactAndE(program_, prepared);
      Anzeige2.setCaption(txt(Tbl::gTxtCap, 11));
      Zustandanzeigen.setCaption(txt(Tbl::gTxtCap, 12));
      Zustandanzeigen.setVisible(true);
    }
    if (prepared.empty() || evaluation.gEvalStatus == -999 || evaluation.gEvalErrflag == -1) return;
    evaluation.gRunEquation = prepared;
    evaluation.gRunAbortflag = 0;
    services().screen->setMousePointer(vbHourglass);

    long points = 0;
    double x = start;
    // The points to come, as the loop below steps through them.
    RunAhead ahead([&](double from, double* xs, std::size_t max) {
      std::size_t n = 0;
      // Adds step repeatedly, as the main loop does, because from + k * step could differ in the
      // last digits and no longer match the x asked for. Change both loops together.
      for (double p = from; n < max && (step > 0 ? p <= end : p >= end); p += step) xs[n++] = p;
      return n;
    });
    while (step > 0 ? x <= end : x >= end) {
      if (++points > kMaxPoints) {
        failure();
        return;
      }
      if (static_cast<double>(table.size()) >= safety) break;
      double y = 0;
      const RunPointsReportFailures once(evaluation);
      const PointOutcome outcome = EvaluateRunPoint(x, y, &ahead);
      if (outcome == PointOutcome::Failed) {
        // The status is read for this message before it is cleared below. Returning here drops the
        // local table, so the stores stay untouched.
        if (evaluation.gEvalStatus == -998) program_.MsgBox(txt(Tbl::gTxtMsg, 19) + Str(x), vbOKOnly);
        evaluation.gRunAbortflag = -1;
        evaluation.gEvalStatus = 0;
        evaluation.gEvalErrflag = 0;
        return;
      }
      // A point without a value leaves no gap in the numbering: if the third point has none, the
      // fourth becomes row 3.
      if (outcome == PointOutcome::Value) {
        const double row = static_cast<double>(table.size());
        table.push_back({row, x, y});
      }
      x += step;
    }
    stores.gValueTable.swap(table);
    stores.gValueTableRows = static_cast<Long>(stores.gValueTable.size()) - 1;
    evaluation.gFunctionText = runLine;
    // A run has at most 32,767 points, so the count fits.
    stores.gUniDataTable = stores.gValueTable;
    stores.gUniDataRows = static_cast<Integer>(stores.gValueTableRows);
  } catch (const std::exception&) {
    failure();
    return;
  }
  // Outside the try block, so trouble in building the list is not reported as a failed run; the
  // table is already stored. runEnd is still alive, so the list is made with gDecimalPlaces at 22.
  SkipOnError([&] {
    Anzeige2.setCaption(txt(Tbl::gTxtCap, 11));
    clsCreateTabList list(program_);
    list.setTabListFileNamefrm4b(evaluation.gFunctionText);
  });
}

}  // namespace kv
