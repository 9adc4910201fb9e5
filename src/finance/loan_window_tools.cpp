/*
 * Helpers for windows that show a loan plan in a grid: they title, place, save and print it, and
 * keep the window's layout in order. Saving runs from the dialog through the name rule and the
 * overwrite question to the report lines, which are read back from the grid's cell texts rather
 * than computed again. Steps that may fail run inside SkipOnError, whose result decides whether to
 * stop quietly, show a message or carry on.
 */
#include "finance/loan_window_tools.h"

#include <algorithm>

#include "common/heading_lines.h"
#include "common/folder_hold.h"
#include "common/heading_state.h"
#include "common/program.h"
#include "common/settings_state.h"
#include "common/skip_on_error.h"
#include "common/text_file_names.h"
#include "platform/services/files.h"

namespace kv {

namespace {

// Text numbers of the column titles, in column order; they are not consecutive, so they cannot be
// derived from the column.
constexpr int kTitleElements[7] = {23, 24, 25, 26, 32, 33, 27};

}  // namespace

// Changes a program-wide setting for as long as the object lives, so its scope must enclose the
// whole run.
LoanRunDecimals::LoanRunDecimals(Program& program) : program_(program) {
  program_.settings().gDecimalPlaces = 22;
}

// Sets 0 rather than the value found at construction, so two of these must not be nested.
LoanRunDecimals::~LoanRunDecimals() { program_.settings().gDecimalPlaces = 0; }

std::vector<std::array<std::string, 7>> PlanGridRows(const FlexGrid& grid, Integer rows) {
  std::vector<std::array<std::string, 7>> out;
  // Row 0 holds the titles. The smaller limit wins: with rows = 10 and a grid of 8 rows, rows 1 to
  // 7 are read. Columns the grid lacks stay empty texts.
  for (Long r = 1; r <= rows && r < grid.Rows(); ++r) {
    std::array<std::string, 7> cells;
    for (Long c = 0; c < 7 && c < grid.Cols(); ++c) cells[static_cast<std::size_t>(c)] = grid.TextMatrix(r, c);
    out.push_back(std::move(cells));
  }
  return out;
}

void WritePlanGridTitles(Program& program, FlexGrid& grid) {
  grid.Clear();
  grid.setBackColorFixed(kGridFixedColor);
  for (Long c = 0; c < 7; ++c) {
    // Row and column select the cell that the alignment and text calls below act on, so they come
    // first.
    grid.setRow(0);
    grid.setCol(c);
    grid.setCellAlignment(flexAlignCenterCenter);
    grid.setText(program.txt(Tbl::gTxtFin, kTitleElements[c]));
  }
}

void SaveLoanPlanReport(FinanceWindow& window, CommonDialogState& dialog, const FlexGrid& grid, Integer rows,
                        const std::string& title, LoanReportHeader header, const std::string& tag) {
  Program& program = window.program();
  try {
    // The overwrite question is asked below, about the name the file is
    // written under, which the name rule may change.
    dialog.Flags = 0;
    dialog.DialogTitle = program.txt(Tbl::gTxtDialog, 1);
    dialog.CancelError = true;
  } catch (const std::exception&) {
    program.MsgBox(program.txt(Tbl::gTxtMsg, 1) + "\n\r" + tag);
    return;
  }
  // Cancel, or a dialog that cannot be shown, ends the save without a word.
  const bool chosen = SkipOnError([&] {
    dialog.Filter = program.txt(Tbl::gTxtDialog, 2);
    dialog.FilterIndex = 3;
    // A cancelled dialog returns false; throwing here gives it the same exit as a dialog that
    // fails.
    if (!window.services().commonDialog->ShowSave(dialog)) throw VbError(kErrCancel);
  });
  if (!chosen) return;

  const std::string path = LoanReportFileName(dialog.FileName);
  bool exists = false;
  // If the check itself fails, exists stays false and the save goes on without a question; a write
  // that then fails is reported below.
  SkipOnError([&] { exists = FileExists(path); });
  if (exists &&
      !ReplaceConfirmed(program, path))
    return;
  SetHeadingLines(program);
  const HeadingState& s = program.headings();
  LoanReportTexts texts;
  texts.headLine1 = s.gHeadLine1;
  texts.versionTag = s.gVersionTag;
  texts.headLine2 = s.gHeadLine2;
  texts.title = title;
  for (Long c = 0; c < 4; ++c) texts.gridTitles[static_cast<std::size_t>(c)] = grid.TextMatrix(0, c);
  texts.payment = program.txt(Tbl::gTxtFin, 34);
  texts.sumInterest = program.txt(Tbl::gTxtFin, 35);
  texts.perYear = program.txt(Tbl::gTxtFin, 36);
  texts.perMonth = program.txt(Tbl::gTxtFin, 37);
  texts.redemption = program.txt(Tbl::gTxtFin, 38);
  // Reading the grid, building the lines and writing them share one guard, so a failure in any of
  // them shows the message.
  if (!SkipOnError([&] { WriteLines(program, path, LoanReportLines(header, texts, PlanGridRows(grid, rows))); }))
    program.MsgBox(program.txt(Tbl::gTxtMsg, 1) + "\n\r" + tag);
}

void PrintLoanWindow(FinanceWindow& window, Frame& inputFrame, FlexGrid& grid) {
  // The colours are saved before anything turns white, and put back whether or not printing
  // succeeds, ahead of the failure message.
  const Color windowBack = window.BackColor();
  const Color frameBack = inputFrame.BackColor();
  const Color gridBack = grid.BackColorBkg();
  window.setBackColor(kWhite);
  inputFrame.setBackColor(window.BackColor());
  grid.setBackColorBkg(window.BackColor());
  // The page shows the window as the user sees it, controls included; a
  // failed print cancels its job itself.
  const bool printed = SkipOnError([&] { window.PrintForm(); });
  window.setBackColor(windowBack);
  inputFrame.setBackColor(frameBack);
  grid.setBackColorBkg(gridBack);
  if (!printed) {
    Program& program = window.program();
    program.MsgBox(program.txt(Tbl::gTxtMsg, 3));
  }
}

void SetPlanHeading(Frame& frame, const std::string& heading) {
  const Services& services = frame.owner().services();
  // The caption starts 8 pixels in and keeps 2 pixels clear on each side.
  const float edge = 14 * (services.screen ? services.screen->TwipsPerPixelX() : 15.0f);
  std::string caption = Space(55) + heading;
  // Drops leading blanks one at a time until the caption fits. Only blanks go, so a heading too
  // wide for the frame is kept whole; without text metrics all 55 blanks stay.
  if (services.textMetrics)
    while (caption.front() == ' ' && services.textMetrics->TextWidth(caption, frame.Font()) + edge > frame.Width())
      caption.erase(0, 1);
  frame.setCaption(caption);
}

void PlacePlanGrid(Frame& frame, FlexGrid& grid, Single left, Single top, Single share) {
  // The left margin is kept on both sides: a frame 9000 wide with left = 120 gives a grid 8760
  // wide. The height ignores top, so share must leave room for it.
  grid.Move(left, top, std::max(0.0f, frame.Width() - 2 * left), frame.Height() * share);
}

void KeepLoanWindowSize(Form& window, Frame& inputFrame, Control& below) {
  // A minimized window is left alone. Otherwise each step has its own guard, so one refused change
  // does not stop the others.
  if (window.WindowState() == vbMinimized) return;
  SkipOnError([&] {
    if (window.Width() <= 12000) window.setWidth(12000);
  });
  SkipOnError([&] {
    if (window.Height() <= 9000) window.setHeight(9000);
  });
  // Centres the frame using the width set above: 11800 inside and a frame of 9000 give 1400. The
  // control below then copies that position, so it has to come last.
  SkipOnError([&] { inputFrame.setLeft((window.ScaleWidth() - inputFrame.Width()) / 2); });
  SkipOnError([&] { below.setLeft(inputFrame.Left()); });
}

}  // namespace kv
