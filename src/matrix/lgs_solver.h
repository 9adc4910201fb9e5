// The solver of the equation-system window: Cramer's rule with a
// classification of lines and planes for two and three unknowns, a Crout
// factorisation without row exchange for any other count. Every size checks
// its inverse against A before it gives a solution.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/vb.h"

namespace kv {

class Program;

enum class LgsOutcome {
  Solved,
  Classified,   // a gTxtLGSMsg entry explains why there is no single solution
  ZeroDiagonal, // a zero on the diagonal of A; `row` names it
  ZeroPivot,    // a zero pivot met while the upper triangle is formed (eNr001-09)
  ZeroLastPivot,// the last pivot is zero (eNi002-09)
  NotConfirmed, // A.A^-1 is not confirmed as the identity: A is singular to
                // the precision of the computation
  ErrorPath,    // overflow, division by zero or an invalid result
};

struct LgsResult {
  LgsOutcome outcome = LgsOutcome::ErrorPath;
  int entry = 0;  // gTxtLGSMsg entry for Classified
  int row = 0;    // for ZeroDiagonal
  // gSolution as the window keeps it: (0 To 3) zeros unless solved; raw for
  // two and three unknowns, rounded to the places for any other count.
  std::vector<double> solution = std::vector<double>(4, 0.0);
  std::vector<double> solutionRaw;  // (0 To n), written for other counts only
  std::vector<double> shown;        // (0 To n): the rounded values for the grid
  bool whiteCells = false;          // two unknowns colour the result cells
};

// coef is (0 To n, 0 To n) and rhs (0 To n) of number texts, index 0 unused;
// `places` is the decimal places the shown values are rounded to.
LgsResult SolveEquationSystem(Integer n, const std::vector<std::vector<std::string>>& coef,
                              const std::vector<std::string>& rhs, Integer places);

// The message the window shows for an outcome other than Solved.
std::string LgsOutcomeMessage(Program& program, const LgsResult& result);

}  // namespace kv
