// What the two loan windows do alike with their plan grid: save it as a
// report file through the window's save dialog, print the window on white,
// and hold the decimal places at 22 while a plan computes, leaving 0.
#pragma once

#include <string>

#include "finance/finance_window.h"
#include "finance/loan_report.h"
#include "platform/model/flex_grid.h"
#include "platform/model/frame.h"
#include "platform/services/services.h"

namespace kv {

class Program;

// The loan windows' background, and the blue of their summaries, plan notes
// and typed extra payments.
inline constexpr Color kLoanBackColor = RGB(190, 170, 170);
inline constexpr Color kLoanBlue = RGB(0, 0, 255);

// gDecimalPlaces is 22 while it lives and 0 afterwards, on every way out.
class LoanRunDecimals {
 public:
  explicit LoanRunDecimals(Program& program);
  ~LoanRunDecimals();
  LoanRunDecimals(const LoanRunDecimals&) = delete;
  LoanRunDecimals& operator=(const LoanRunDecimals&) = delete;

 private:
  Program& program_;
};

// The plan grid's first `rows` plan rows, seven cells each.
std::vector<std::array<std::string, 7>> PlanGridRows(const FlexGrid& grid, Integer rows);

// Clears the grid and writes the seven column titles into row 0, centred,
// on the heading background.
void WritePlanGridTitles(Program& program, FlexGrid& grid);

// The save dialog, then the report of the grid's plan rows under the
// chosen name as the name rule makes it; a file of that name is replaced
// only when the user says yes. Cancel writes nothing and says nothing. A
// failure before the dialog and a file that cannot be written show
// "Error! " and tag.
void SaveLoanPlanReport(FinanceWindow& window, CommonDialogState& dialog, const FlexGrid& grid, Integer rows,
                        const std::string& title, LoanReportHeader header, const std::string& tag);

// The heading of the frame over the plan grid: the notice, version and time
// stamp after 55 blanks, as few of the blanks as the frame's width needs
// for the whole line to show.
void SetPlanHeading(Frame& frame, const std::string& heading);

// The plan grid inside its frame, `left` in from either side and `share`
// of the frame's height from `top`.
void PlacePlanGrid(Frame& frame, FlexGrid& grid, Single left, Single top, Single share);

// Unless the window is minimised: at least 12000 by 9000 twips (each change
// lays out again), the input frame centred and `below` at its left.
void KeepLoanWindowSize(Form& window, Frame& inputFrame, Control& below);

// Prints the window with a white background (the window, the input frame
// and the grid's area around its cells), then gives them their colours back.
void PrintLoanWindow(FinanceWindow& window, Frame& inputFrame, FlexGrid& grid);

}  // namespace kv
