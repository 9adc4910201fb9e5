// Status and error flags of the running evaluation and the texts it hands on.
// Part of the program-wide state (Program::evaluation()).
#pragma once

#include <string>

#include "platform/runtime/vb.h"

namespace kv {

struct EvaluationState {
  Integer gInputErrflag = 0;
  Integer gEvalErrflag = 0;
  Integer gEvalStatus = 0;
  Integer gSyntaxErrflag = 0;
  Integer gErrShownflag = 0;
  Integer gConstErrHost = 0;   // -999: unknown constant met for the host window
  Integer gConstErrSmart = 0;  // -999: unknown constant met for the smart calculator
  Integer gFakuOKflag = 0;
  Integer gChangeEOKflag = 0;
  Integer gHasFakuflag = 0;
  Integer gHasEflag = 0;
  Integer gSinTermflag = 0;
  std::string gSinTermText;
  Integer gRunVariflag = 0;
  Integer gRunAbortflag = 0;
  Integer gConstStoredflag = 0;
  std::string gRunClickUni;  // "RUNCLICK" or "RUNVARICLICK"
  std::string gRunClickPlot;
  std::string gRunEquation;
  std::string gFunctionText;
  std::string gVariName;
  std::string gEqLeftText;  // e.g. "A ="
  std::string gAssignName;
  std::string gAssignValue;
  // True while a run over a declared variable evaluates its points: a
  // logarithm of a number not above 0 is reported once by the run, with its
  // hint and the point, not also by the evaluator.
  bool runReportsFunctionFailure = false;
  bool operator==(const EvaluationState&) const = default;
};

// Sets runReportsFunctionFailure for the points of one run.
class RunPointsReportFailures {
 public:
  explicit RunPointsReportFailures(EvaluationState& s) : s_(s) { s_.runReportsFunctionFailure = true; }
  ~RunPointsReportFailures() { s_.runReportsFunctionFailure = false; }
  RunPointsReportFailures(const RunPointsReportFailures&) = delete;
  RunPointsReportFailures& operator=(const RunPointsReportFailures&) = delete;

 private:
  EvaluationState& s_;
};

}  // namespace kv
