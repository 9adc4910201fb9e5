#include "matrix/matrix_cell_evaluation.h"

#include <cmath>

#include "calc/smart/smallfrm4.h"
#include "calc/smart/smart_service_bracket_factorials.h"
#include "common/evaluation_state.h"
#include "common/line_checks.h"
#include "common/program.h"
#include "common/settings_state.h"
#include "common/smart_hand_over_state.h"
#include "engine/evaluators/evaluator_engine.h"
#include "engine/preparation/line_splitter.h"
#include "matrix/cell_repeats.h"
#include "matrix/message_watch.h"

namespace kv {

std::string CheckedCellForm(std::string t) {
  const bool signed_ = Left(t, 1) == "+" || Left(t, 1) == "-";
  if (InStr(t, "=") == 0 && !signed_) t = "+" + t;
  return Replace(Trim(t), " ", "");
}

bool CellCharsAllowed(Program& program, const std::string& text) {
  Integer result = 0;
  CheckInputChars(program, text, result);
  if (result == 1) {
    program.MsgBox(program.txt(Tbl::gTxtMsg, 16));
    return false;
  }
  if (result == 2) {
    program.MsgBox(program.txt(Tbl::gTxtMsg, 13));
    return false;
  }
  return true;
}

bool CellCommaFree(Program& program, const std::string& text) {
  chkKomma komma(program);
  komma.setKommaChkTxT(text);
  if (komma.checkErg() > 0) {
    ReportCellComma(program, text);
    return false;
  }
  return true;
}

void ReportCellComma(Program& program, const std::string& text) {
  program.MsgBox(program.txt(Tbl::gTxtMsg, 5) + " ... (" + text + ")");
}

std::string RefusedBang(const std::string& text, long examined) {
  static const std::string kAllowed = "+-/*^\\)";
  for (long k = 0; k < examined && k + 1 < static_cast<long>(text.size()); ++k) {
    if (text[static_cast<std::size_t>(k)] != '!') continue;
    if (kAllowed.find(text[static_cast<std::size_t>(k + 1)]) == std::string::npos)
      return text.substr(static_cast<std::size_t>(k), 2);
  }
  return {};
}

MatrixCellEvaluator::MatrixCellEvaluator(Program& program, WindowSystem& windows, CellRoads roads)
    : program_(program),
      windows_(windows),
      evaluator_(std::make_unique<smallfrm4>(program, windows)),
      rewriter_(std::make_unique<clssmfrm4Faku>(program)),
      repeats_(roads == CellRoads::LineRoadOnly ? nullptr : std::make_unique<CellRepeats>(program)),
      roads_(roads) {
  // The evaluator computes in the unit the matrix windows' angle buttons
  // show, whatever another window left program-wide.
  SettingsState& s = program_.settings();
  if (s.gMatrixDEGflag == -1) {
    s.gDEGflag = -1;
    s.gRADflag = 0;
  } else if (s.gMatrixRADflag == -1) {
    s.gDEGflag = 0;
    s.gRADflag = -1;
  }
}

MatrixCellEvaluator::~MatrixCellEvaluator() {
  try {
    evaluator_->TakePendingPlainCells();
  } catch (...) {
    // The instance goes with the pass; nothing is left to keep.
  }
}

const smallfrm4& MatrixCellEvaluator::evaluator() {
  evaluator_->TakePendingPlainCells();
  return *evaluator_;
}

std::size_t MatrixCellEvaluator::cellsByShape() const { return repeats_ ? repeats_->shaped() : 0; }

CellOutcome MatrixCellEvaluator::Cell(const std::string& text, const std::string& pairTag, double& value) {
  return Evaluate(text, pairTag, false, value);
}

CellOutcome MatrixCellEvaluator::Factor(const std::string& text, const std::string& pairTag, double& value) {
  return Evaluate(text, pairTag, true, value);
}

CellOutcome MatrixCellEvaluator::Evaluate(const std::string& text, const std::string& pairTag, bool factor,
                                          double& value) {
  EvaluationState& evaluation = program_.evaluation();
  SmartHandOverState& handOver = program_.smartHandOver();
  double plain = 0;
  const bool short_ = !factor && roads_ == CellRoads::PlainNumbersShort && eval::ReadPlainDecimal(text, plain);
  const bool repeatable = !short_ && !factor && repeats_ && CellRepeats::Repeatable(text);
  // The text the road is given: the cell's own, or its rewriting; most
  // cells take no road and need no copy of their text.
  std::string rewritten;
  const std::string* t = &text;
  bool repeatsRewritten = false;
  // A repeatable text has no "!" these checks refuse and no factorial of a
  // bracket to rewrite: CellRepeats decides which road it takes.
  if (!short_ && !repeatable) {
    // Any other road reads the instance as the cells before left it.
    evaluator_->TakePendingPlainCells();
    // Every "!" but a last one, in a cell as in a factor: the evaluator
    // reads a digit after "n!" as more digits of the factorial's value (5!3
    // as 1203).
    const std::string work = CheckedCellForm(text);
    const std::string pair = RefusedBang(work, static_cast<long>(work.size()) - 1);
    if (!pair.empty()) {
      program_.MsgBox(program_.txt(Tbl::gTxtMsg, 2) + " *** " + pair + pairTag);
      return CellOutcome::Refused;
    }
    if (InStr(work, ")!") > 0) {
      rewriter_->setXString(work);
      if (rewriter_->Refused()) return CellOutcome::Refused;  // its message is shown
      rewritten = rewriter_->yString();
      t = &rewritten;
      // The brackets' values are written in at every cell, by the nested
      // evaluator as always; the rest of the road is that of the text so
      // rewritten, which CellRepeats may take as it takes any cell's.
      repeatsRewritten = !factor && repeats_ && CellRepeats::Repeatable(rewritten);
    }
  }
  evaluation.gEvalErrflag = 0;
  evaluation.gErrShownflag = 0;
  evaluation.gEvalStatus = 0;
  evaluation.gConstErrHost = 0;
  handOver.gSmartServiceflag = -1;
  handOver.gSmartNoStoreflag = -1;
  if (short_) {
    handOver.gSmartCellflag = -1;
    evaluator_->TakePlainCellPending(*t, plain);
    value = evaluator_->Resultfromsmallfrm4();
    return CellOutcome::Value;
  }
  if ((repeatable || repeatsRewritten) && repeats_->Take(*evaluator_, *t, value)) return CellOutcome::Value;
  // Some failures (an overflow inside a bracket) are reported only by a
  // message and a value of 0: a message seen here refuses the text. One of
  // the evaluator's own state (its store could not be read as it loads) is
  // said as it is met, before what it causes, and refuses nothing.
  MessageWatch watch(program_);
  std::string road = *t;
  road = evaluator_->eliFKandEF(road);
  if (evaluation.gEvalErrflag == -1) return CellOutcome::Refused;
  if (factor) {
    evaluator_->settxtfforsmallfrm4(road);
  } else {
    handOver.gSmartCellflag = -1;
    evaluator_->settxt1forsmallfrm4(road);
  }
  if (evaluation.gEvalErrflag == -1) return CellOutcome::Refused;
  value = evaluator_->Resultfromsmallfrm4();
  if (evaluation.gErrShownflag == 1) return CellOutcome::DomainError;
  if (evaluation.gEvalStatus == -999 || evaluation.gConstErrHost == -999 || watch.count() > 0) return CellOutcome::Refused;
  if (!std::isfinite(value)) return CellOutcome::NotFinite;
  if ((repeatable || repeatsRewritten) && watch.count() == 0) repeats_->Keep(*evaluator_, *t, value);
  return CellOutcome::Value;
}

}  // namespace kv
