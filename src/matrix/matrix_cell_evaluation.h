// Evaluation of matrix cells and factors through a fresh hidden evaluator
// instance of the smart calculator, with the checks every matrix window
// runs first and the program-wide flags it reads afterwards.
#pragma once

#include <memory>
#include <string>

namespace kv {

class Program;
class WindowSystem;
class smallfrm4;
class clssmfrm4Faku;
class CellRepeats;

enum class CellOutcome {
  Value,        // the value is set
  Refused,      // refused or failed; its message has been shown
  DomainError,  // the evaluator reported a domain error; the caller names the cell
  NotFinite,    // an overflow or undefined value without a message yet
};

// The text as checked: "+" in front unless it holds "=" or starts with a
// sign, then trimmed and without blanks.
std::string CheckedCellForm(std::string t);

// The checks of a typed cell before the grid takes it, shared by the
// matrix and equation-system editors. CellCharsAllowed: false after
// message 16 (a name "PI") or 13 (a character that is not allowed).
// CellCommaFree: false after the comma message naming the text.
bool CellCharsAllowed(Program& program, const std::string& text);
bool CellCommaFree(Program& program, const std::string& text);
// The comma message naming the text: a comma in a cell is a typing error.
void ReportCellComma(Program& program, const std::string& text);

// The first "!" among the first `examined` characters that is followed by
// a character other than + - / * ^ \ ), as the two characters; else "".
std::string RefusedBang(const std::string& text, long examined);

// How a cell reaches its value: a plain decimal number by the short road,
// which leaves the same value, flags and session line as the smart
// calculator's line road, a text the pass computed before from the same
// flags as it came out then, and a text of a shape the pass met before by
// the form prepared for the shape (CellRepeats); or every cell by the line
// road.
enum class CellRoads { PlainNumbersShort, LineRoadOnly };

class MatrixCellEvaluator {
 public:
  // One instance per evaluation pass, as the windows create them.
  MatrixCellEvaluator(Program& program, WindowSystem& windows, CellRoads roads = CellRoads::PlainNumbersShort);
  ~MatrixCellEvaluator();
  MatrixCellEvaluator(const MatrixCellEvaluator&) = delete;
  MatrixCellEvaluator& operator=(const MatrixCellEvaluator&) = delete;

  // A cell text: a "!" before the last character must be followed by an
  // operator (message ends in pairTag); bracket factorials are replaced by
  // their values; then the evaluator computes it in cell mode.
  CellOutcome Cell(const std::string& text, const std::string& pairTag, double& value);
  // A factor text: every "!" but a last one is checked; factor mode.
  CellOutcome Factor(const std::string& text, const std::string& pairTag, double& value);
  // The evaluator instance, whose session list holds a line per cell, with
  // every cell taken.
  const smallfrm4& evaluator();
  // The cells a form prepared for their shape computed (see CellRepeats).
  std::size_t cellsByShape() const;

 private:
  CellOutcome Evaluate(const std::string& text, const std::string& pairTag, bool factor, double& value);

  Program& program_;
  WindowSystem& windows_;
  std::unique_ptr<smallfrm4> evaluator_;
  std::unique_ptr<clssmfrm4Faku> rewriter_;
  std::unique_ptr<CellRepeats> repeats_;  // none on the line road only
  CellRoads roads_;
};

}  // namespace kv
