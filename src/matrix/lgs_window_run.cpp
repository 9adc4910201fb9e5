// The equation-system run: reading the cells, solving, showing the result.
#include "common/window_names.h"
#include "matrix/lgs_window.h"

#include <algorithm>

#include "calc/smart/smallfrm4.h"
#include "calc/smart/smart_service_bracket_factorials.h"
#include "calc/smart/smart_service_relays.h"
#include "common/evaluation_state.h"
#include "common/heading_lines.h"
#include "common/help_pages.h"
#include "common/line_checks.h"
#include "common/number_field_checks.h"
#include "common/owner_clearance.h"
#include "common/program.h"
#include "common/program_end.h"
#include "common/relays.h"
#include "common/rounding.h"
#include "common/settings_state.h"
#include "common/skip_on_error.h"
#include "common/smart_hand_over_state.h"
#include "common/window_positions.h"
#include "engine/evaluators/evaluator_engine.h"
#include "engine/preparation/factorial_check.h"
#include "engine/preparation/line_splitter.h"
#include "matrix/cell_repeats.h"
#include "matrix/lgs_result_window.h"
#include "matrix/lgs_state.h"
#include "matrix/lgs_window_detail.h"
#include "matrix/matrix_file.h"
#include "matrix/message_watch.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"

namespace kv {

using namespace lgs_detail;

// A run that ends without a solution (a size, a comma, a cell or the
// solver refused) leaves no earlier solution in view or to save.
void frmLGS::cmdRun_Click() {
  RunSystem();
  if (gSolved) return;
  gSolution.clear();
  gSolutionRaw.clear();
  HoldOnAndHideIfShown(program_, win::frmLGSResultMatrix, RelayDeckHoldOnfrmLGSResultMatrix);
  SkipOnError([&] {
    if (auto* r = dynamic_cast<frmLGSResultMatrix*>(windows().loadedForm(win::frmLGSResultMatrix)))
      for (Long i = 1; i < r->GridR.Rows(); ++i) r->GridR.setTextMatrix(i, 1, "");
  });
}

void frmLGS::RunSystem() {
  EvaluationState& evaluation = program_.evaluation();
  LgsState& lgs = program_.part<LgsState>();
  gSolved = false;
  try {
    const Integer n = gEqCount;
    DeckOptionfrmLGS();
    CallRmatrixDHO();
    // No system set up yet: the user is told to confirm the number of
    // equations, and the size field takes the focus to be typed afresh.
    if (n < 1) {
      program_.MsgBox(program_.txt(Tbl::gTxtLGSCap, 11) + kLfCr + program_.txt(Tbl::gTxtLGSCap, 14));
      SkipOnError([&] { Text1.SetFocus(); });
      return;
    }
    if (!SizeFieldUsable()) return;
    Grid1Nullen(n);
    if (!CommasRefused(n)) return;
    Label4.setVisible(false);
    evaluation.gEvalStatus = 0;
    evaluation.gConstErrHost = 0;
    Text2.setVisible(false);
    // The colours go cell by cell; the keys typed after the run go on in
    // the cell the user left.
    Cells().Walk([&] {
      for (Long i = 1; i <= n; ++i) {
        for (Long j = 1; j <= n + 2; ++j) {
          if (j == n + 1) continue;
          Grid1.setRow(i);
          Grid1.setCol(j);
          Grid1.setCellBackColor(kWhite);
        }
      }
    });
    const std::string c = program_.txt(Tbl::gTxtLGSCap, 5) + Str(n) + program_.txt(Tbl::gTxtLGSCap, 6) + Str(n) +
                          program_.txt(Tbl::gTxtLGSCap, 7);
    Label3.setHeight(TextHeight(c) + S(0.006 * gLayoutH));
    Label3.setWidth(TextWidth(c) + S(0.0735 * gLayoutW));
    Label3.setCaption(Space(3) + c + Space(9));
    evaluation.gEvalErrflag = 0;
    if (!gAgYladen()) {
      // The solver never sees partly evaluated cells.
      LabelZustandanzeige2.setVisible(false);
      evaluation.gEvalStatus = 0;
      return;
    }
    Refresh();
    Frame2.setWidth(S(0.98 * Width()));
    lgs.gLGSResultRows = n;
    lgs.gLGSResultCols = 1;
    Result().GridR.Clear();
    CallRTABaufbau();
    SolveLGS(n);
    if (evaluation.gErrShownflag == 1) {
      evaluation.gErrShownflag = 0;
      LabelZustandanzeige2.setVisible(false);
    } else {
      if (evaluation.gEvalStatus == -999) {
        LabelZustandanzeige2.setVisible(false);
        evaluation.gEvalStatus = 0;
      }
      StandardSaveAundB();
    }
  } catch (const std::exception&) {
    LabelZustandanzeige2.setVisible(false);
  }
}

bool frmLGS::PrepareCell(const std::string& t, std::string& toEvaluate) {
  EvaluationState& s = program_.evaluation();
  gCellText = CheckedForm(t);
  const std::string pair = RefusedFactorialPair(gCellText);
  if (!pair.empty()) {
    s.gEvalErrflag = -1;
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 2) + " *** " + pair + " *** 3");
    return false;
  }
  if (Contains(gCellText, ")!")) {
    gFactorialHelper->setXString(gCellText);
    if (gFactorialHelper->Refused()) {  // its message is shown; the run stops
      s.gEvalErrflag = -1;
      return false;
    }
    toEvaluate = gFactorialHelper->yString();
  } else {
    toEvaluate = t;
  }
  return true;
}

void frmLGS::EvaluateCell(const std::string& t) {
  if (double plain = 0; eval::ReadPlainDecimal(t, plain)) {
    gEvaluator->TakePlainCellSmart(t, plain);
    return;
  }
  std::string text = t;
  text = gEvaluator->eliFKandEF(text);
  if (program_.evaluation().gEvalErrflag == -1) return;  // refused with its message
  gEvaluator->settxt1forsmallfrm4(text);
}


// One cell through the evaluator instance; false when the run must stop
// (a pole is said with the cell's place: row and column of the matrix, or
// the row of the column vector where col is 0). The place's text is made
// only then: a million cells make none.
bool frmLGS::CellValue(const std::string& cell, Integer row, Integer col, double& value) {
  EvaluationState& s = program_.evaluation();
  double plain = 0;
  const bool repeatable = cellRepeats_ && CellRepeats::Repeatable(cell) && !eval::ReadPlainDecimal(cell, plain);
  // Any other road reads the instance as the cells before left it (a text
  // met again may take the traces' road: CellRepeats decides).
  if (!repeatable && gEvaluator) gEvaluator->TakePendingPlainCells();
  // A repeatable text holds no "!" the factorial checks refuse and no
  // factorial of a bracket to rewrite, and a cell met again needs no copy.
  if (repeatable && cellRepeats_->Take(*gEvaluator, cell, value)) return true;
  std::string t;
  if (!PrepareCell(cell, t)) return false;
  // A message of the evaluator's own state (its store could not be read as
  // it loads) is said as it is met and is no failure of the cell.
  MessageWatch watch(program_);
  EvaluateCell(t);
  if (s.gEvalErrflag == -1) {
    LabelZustandanzeige2.setVisible(false);
    return false;
  }
  value = gEvaluator->Resultfromsmallfrm4();
  // A failure the evaluator only reported by its message.
  if (watch.count() > 0 && s.gErrShownflag != 1) {
    LabelZustandanzeige2.setVisible(false);
    return false;
  }
  if (s.gErrShownflag == 1) {
    LabelZustandanzeige2.setVisible(false);
    program_.MsgBox(col > 0 ? program_.txt(Tbl::gTxtLGSMsg, 17) + Str(row) + ";" + Str(col) + ")"
                            : program_.txt(Tbl::gTxtLGSMsg, 18) + Str(row) + ")");
    return false;
  }
  if (s.gEvalStatus == -999) {
    LabelZustandanzeige2.setVisible(false);
    return false;
  }
  if (repeatable) cellRepeats_->Keep(*gEvaluator, cell, value);
  return true;
}

bool frmLGS::gAgYladen() {
  EvaluationState& evaluation = program_.evaluation();
  SmartHandOverState& handOver = program_.smartHandOver();
  const Integer n = gEqCount;
  try {
    if (n < 0) throw VbError(kErrSubscript);
    gCoefText.assign(n + 1, std::vector<std::string>(n + 1));
    gRhsText.assign(n + 1, std::string());
    gEvaluator = std::make_unique<smallfrm4>(program_, windows());
    gFactorialHelper = std::make_unique<clssmfrm4Faku>(program_);
    cellRepeats_ = std::make_unique<CellRepeats>(program_);
    // The traces of the cells taken again are the evaluator's before the
    // pass ends, whichever way it ends; the texts go with the pass.
    const struct EndOfPass {
      frmLGS& w;
      ~EndOfPass() {
        w.cellRepeats_.reset();
        try {
          w.gEvaluator->TakePendingPlainCells();
        } catch (...) {
          // Only the hidden instance's own lines are left out.
        }
      }
    } endOfPass{*this};
    handOver.gSmartServiceflag = -1;
    handOver.gSmartCellflag = -1;
    handOver.gSmartNoStoreflag = -1;
    std::string text;  // each cell's text in turn, without a string of its own
    for (Integer i = 1; i <= n; ++i) {
      for (Integer j = 1; j <= n; ++j) {
        if (evaluation.gConstErrHost == -999) return false;
        double value = 0;
        text.assign(Grid1.TextMatrix(i, j));
        if (!CellValue(text, i, j, value)) return false;
        gCoefText[i][j] = Str(value);
      }
    }
    for (Integer i = 1; i <= n; ++i) {
      double value = 0;
      text.assign(Grid1.TextMatrix(i, n + 2));
      if (!CellValue(text, i, 0, value)) return false;
      gRhsText[i] = Str(value);
      if (evaluation.gConstErrHost == -999) return false;
    }
    StandardSaveA2undB2();
    if (Val(gFactorValue) == 0) gFactorValue = "1";
    if (Val(gFactorValue) != 1) {
      const double f = Val(gFactorValue);
      for (Integer i = 1; i <= n; ++i)
        for (Integer j = 1; j <= n; ++j) gCoefText[i][j] = Str(CheckedDouble(Val(gCoefText[i][j]) * f));
    }
    ShowFactorLabel();
    return true;
  } catch (const std::exception&) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + kLfCr + "(ErrLGL007)");
    return false;
  }
}

void frmLGS::ShowFactorLabel() {
  Label4.setVisible(true);
  Label4.setAutoSize(true);
  Label4.setBackColor(gFactorLabelColor);
  Label4.setLeft(Frame2.Left());
  Label4.setTop(Frame2.Top() + Frame2.Height() + 50);
  Label4.setCaption(program_.txt(Tbl::gTxtMatrixMsg, 7) + gFactorValue + Space(3));
}

std::string frmLGS::Placeholder(Long row, Long col) const {
  // As "a" & Str(row) & "," & Str(col): the numbers are whole and not
  // negative, so each is a blank and its digits. Built without Str's general
  // number formatting: the grid asks for a million of them.
  const Long n = gEqCount;
  auto append = [](std::string& s, Long v) {
    s += ' ';
    s += std::to_string(v);
  };
  std::string s;
  if (col >= 1 && col <= n) {
    s = "a";
    append(s, row);
    s += ',';
    append(s, col);
  } else if (col == n + 2) {
    s = "b";
    append(s, row);
    s += ",0";
  }
  return s;
}

void frmLGS::Grid1Nullen(Integer n) {
  // Only an untouched cell counts as 0; "2,5" is a typing error, not a zero.
  for (Long i = 1; i <= n; ++i)
    for (Long j = 1; j <= n + 2; ++j)
      if (j != n + 1 && Grid1.TextMatrix(i, j) == Placeholder(i, j)) Grid1.setTextMatrix(i, j, "0");
}

bool frmLGS::CommasRefused(Integer n) {
  for (Long i = 1; i <= n; ++i) {
    for (Long j = 1; j <= n + 2; ++j) {
      if (j == n + 1) continue;
      const std::string t(Grid1.TextMatrix(i, j));
      if (Contains(t, ",")) {
        ReportCellComma(program_, t);
        return false;
      }
    }
  }
  return true;
}

void frmLGS::ChangeIprTextf(const std::string& sIpx) {
  try {
    gEvaluator = std::make_unique<smallfrm4>(program_, windows());
    std::string t = sIpx;
    t = gEvaluator->eliFKandEF(t);
    const EvaluationState& s = program_.evaluation();
    if (s.gEvalErrflag == -1) return;  // refused with its message
    gEvaluator->settxtfforsmallfrm4(t);
    if (s.gEvalErrflag == -1 || s.gErrShownflag == 1) return;  // the factor stays as it was
    gFactorText = Str(gEvaluator->Resultfromsmallfrm4());
  } catch (const std::exception&) {
  }
}

void frmLGS::ChangeIpData(const std::string& sIp) {
  EvaluationState& evaluation = program_.evaluation();
  SmartHandOverState& handOver = program_.smartHandOver();
  try {
    handOver.gSmartServiceflag = -1;
    handOver.gSmartCellflag = -1;
    handOver.gSmartNoStoreflag = -1;
    if (evaluation.gConstErrHost == -999) return;
    gEvaluator = std::make_unique<smallfrm4>(program_, windows());
    gEvaluator->settxt1forsmallfrm4(sIp);
    gFactorText = Str(gEvaluator->Resultfromsmallfrm4());
  } catch (const std::exception&) {
  }
}

void frmLGS::CallRmatrixDHO() {
  SkipOnError([&] {
    auto link = windows().createInstance(win::frmLGSResultMatrix);
    if (auto* r = dynamic_cast<frmLGSResultMatrix*>(link.get())) r->R_EVin_frmLGSResultMatrix_callDHO();
  });
}

void frmLGS::CallRTABaufbau() {
  try {
    auto link = windows().createInstance(win::frmLGSResultMatrix);
    if (auto* r = dynamic_cast<frmLGSResultMatrix*>(link.get())) r->LGSEventfXX1();
  } catch (const std::exception&) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + Space(30) + "errN1552009B LGS.", vbOKOnly);
  }
}

void frmLGS::SolveLGS(Integer n) {
  EvaluationState& evaluation = program_.evaluation();
  SettingsState& settings = program_.settings();
  gSolution.assign(4, 0.0);
  DeckOptionfrmLGS();
  const Integer d = settings.gDecimalPlaces;
  settings.gDecimalPlaces = 22;
  struct Restore {
    SettingsState& s;
    Integer d;
    ~Restore() { s.gDecimalPlaces = d; }
  } restore{settings, d};
  if (evaluation.gErrShownflag == 1) { evaluation.gErrShownflag = 0; return; }
  if (evaluation.gEvalStatus == -999) { evaluation.gEvalStatus = 0; return; }
  if (evaluation.gConstErrHost == -999) { evaluation.gConstErrHost = 0; return; }
  if (evaluation.gEvalErrflag == -1) return;
  try {
    gSolutionRaw.assign(n + 1, 0.0);
    frmLGSResultMatrix& result = Result();
    FlexGrid& g = result.GridR;
    // Also the labels the window writes as it shows.
    const GridRunView view(g);
    g.setRow(0);
    g.setCol(0);
    g.setCellBackColor(kGrey);
    g.setText("");
    g.setCellAlignment(flexAlignCenterCenter);
    for (Long i = 1; i <= n; ++i) {
      g.setTextMatrix(i, 1, "");
      g.setRow(i);
      g.setCol(0);
      g.setCellFontBold(true);
      g.setCellFontSize(8);
      g.setCellAlignment(flexAlignCenterCenter);
      g.setCellBackColor(kWhite);
      g.setText("x" + Str(i));
    }
    LabelZustandanzeige2.setVisible(true);
    // A result window in view keeps the place the user has it at; one that
    // appears keeps clear of this window's commands and grid.
    const bool wasShown = result.Visible();
    const Single keptLeft = result.Left(), keptTop = result.Top();
    result.Hide();
    g.setVisible(false);

    const LgsResult r = SolveEquationSystem(n, gCoefText, gRhsText, d);
    if (r.outcome != LgsOutcome::Solved) {
      LabelZustandanzeige2.setVisible(false);
      program_.MsgBox(LgsOutcomeMessage(program_, r));
      return;
    }
    gSolution = r.solution;
    gSolved = true;
    if (n != 2 && n != 3) gSolutionRaw = r.solutionRaw;
    for (Long i = 1; i <= n; ++i) {
      g.setRow(i);
      g.setCol(1);
      g.setCellFontBold(true);
      g.setCellFontSize(8);
      g.setCellAlignment(flexAlignCenterCenter);
      if (r.whiteCells) g.setCellBackColor(kWhite);
      g.setText(Str(r.shown[i]));
    }
    LabelZustandanzeige2.setVisible(false);
    result.ZOrder(vbSendToBack);
    g.ZOrder(0);
    result.Move(6000, 6000);
    result.Show();
    if (wasShown) SkipOnError([&] { result.Move(keptLeft, keptTop); });
    else KeepOwnerControlsClear(result, *this, *services().screen);
    g.setVisible(true);
  } catch (const std::exception&) {
    gSolution.assign(4, 0.0);
    LabelZustandanzeige2.setVisible(false);
    program_.MsgBox(" errLGS-LGL462009V4");
  }
}

}  // namespace kv
