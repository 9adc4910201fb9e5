// The equation-system window's matrix files.
#include "matrix/lgs_window.h"

#include <algorithm>

#include "calc/smart/smallfrm4.h"
#include "calc/smart/smart_service_bracket_factorials.h"
#include "calc/smart/smart_service_relays.h"
#include "common/file_content.h"
#include "common/file_refusal.h"
#include "common/folder_hold.h"
#include "common/folder_state.h"
#include "common/heading_lines.h"
#include "common/heading_state.h"
#include "common/help_pages.h"
#include "common/line_checks.h"
#include "common/number_field_checks.h"
#include "common/program.h"
#include "common/program_end.h"
#include "common/rounding.h"
#include "common/skip_on_error.h"
#include "common/value_pair_files.h"
#include "common/window_positions.h"
#include "engine/preparation/line_splitter.h"
#include "matrix/lgs_result_window.h"
#include "matrix/lgs_window_detail.h"
#include "matrix/matrix_file.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"

namespace kv {

using namespace lgs_detail;

// Moves the equation system between the window and text files: copies written without a dialog,
// saves to a chosen file, and loads of a square matrix or a single right-hand-side column. Each
// write goes through WriteMatrixFile, which asks a callback for the entries row by row. Both loads
// run ChooseAndRead, ReadMatrixHeading, HeadingUsable and ReadMatrixEntries in that order, and
// touch the grid only after the last refusal is ruled out. They share the dialog state, whose
// FileName the refusal messages quote, and the hidden List2. A matrix load sets the system's size,
// while a column load must match the size already there.
std::string frmLGS::AutoCopyPath(const std::string& name) const {
  // The folder keeps its letter case; only the file name is upper-cased.
  return program_.folders().gDataFolder + "\\" + UCase(name);
}

// The callback lets grid cells, stored texts and gathered results share one writer. The program's
// two heading lines are read at the time of writing and go in along with the title and the size.
void frmLGS::WriteMatrixFile(const std::string& path, const std::string& title, long rows, long columns,
                             const std::function<std::string_view(std::size_t)>& entry) {
  const HeadingState& s = program_.headings();
  std::string piece;
  ReplaceFileInPieces(program_, path,
                      MatrixFilePiecesInOrder(piece, s.gHeadLine1, s.gHeadLine2, title, rows, columns, entry));
}

// A copy that cannot be written is said with its path.
void frmLGS::StandardSaveAundB() {
  // Both copies are taken from the texts now in the grid, not from gCoefText and gRhsText.
  const Integer n = gEqCount;
  std::string writing;
  try {
    // The callback divides by width, so it is kept at 1 or more even while gEqCount is still -1.
    const std::size_t width = n > 0 ? static_cast<std::size_t>(n) : 1;
    // Set before each write so that the message in the catch names the file that failed. A matrix
    // already written stays when the vector fails.
    writing = AutoCopyPath("LGSMatrix1.txt");
    WriteMatrixFile(writing, " Coefficient matrix of the equation system:", n, n,
                    [&](std::size_t k) -> std::string_view {
                      // Row 0 and column 0 hold headings, hence the + 1 on both. With n = 3, k = 5
                      // gives row 2, column 3.
                      return Grid1.TextMatrix(static_cast<Long>(k / width) + 1, static_cast<Long>(k % width) + 1);
                    });
    writing = AutoCopyPath("LGSVector1.txt");
    // The right-hand sides stand in column n + 2, because n + 1 is the narrow separator.
    WriteMatrixFile(writing, " Column vector of the equation system:", n, 1,
                    [&](std::size_t k) -> std::string_view { return Grid1.TextMatrix(static_cast<Long>(k) + 1, n + 2); });
  } catch (const std::exception&) {
    program_.MsgBox(FileMessage(program_.txt(Tbl::gTxtMsg, 1), writing, "(ErrLGL003)"));
  }
}

// Writes the stored texts gCoefText and gRhsText, which are indexed from 1 like the grid. The
// checked at() turns arrays smaller than the system into the error message instead of a read past
// their end.
void frmLGS::StandardSaveA2undB2() {
  const Integer n = gEqCount;
  std::string writing;
  try {
    const std::size_t width = n > 0 ? static_cast<std::size_t>(n) : 1;
    writing = AutoCopyPath("LGSMatrix2.txt");
    WriteMatrixFile(writing, " Coefficient matrix 2 of the equation system:", n, n,
                    [&](std::size_t k) -> std::string_view { return gCoefText.at(k / width + 1).at(k % width + 1); });
    writing = AutoCopyPath("LGSVector2.txt");
    WriteMatrixFile(writing, " Column vector 2 of the equation system:", n, 1,
                    [&](std::size_t k) -> std::string_view { return gRhsText.at(k + 1); });
  } catch (const std::exception&) {
    program_.MsgBox(FileMessage(program_.txt(Tbl::gTxtMsg, 1), writing, "(ErrLGL004)"));
  }
}

// `what` picks the coefficients (1), the right-hand sides (2) or, for other values, the solution.
// The entries are gathered in full before the file is written.
void frmLGS::Save(Integer what) {
  const Integer n = gEqCount;
  if (what == 3 && !gSolved) {
    // Zeros written as a solution would read back as one.
    program_.MsgBox(kNoSolutionYet);
    return;
  }
  std::string path;
  try {
    DialogGLsystem.CancelError = true;
    DialogGLsystem.Flags = cdlOFNOverwritePrompt;
    DialogGLsystem.Filter = program_.txt(Tbl::gTxtDialog, 2);
    DialogGLsystem.FilterIndex = 3;
    if (!services().commonDialog->ShowSave(DialogGLsystem)) return;
    path = MatrixSaveName(DialogGLsystem.FileName);
    std::vector<std::string> entries;
    std::string title;
    long columns = 1;
    if (what == 1) {
      title = " Coefficient matrix of the equation system:";
      columns = n;
      for (Integer i = 1; i <= n; ++i)
        for (Integer j = 1; j <= n; ++j) entries.emplace_back(Grid1.TextMatrix(i, j));
    } else if (what == 2) {
      title = " Column vector of the equation system:";
      for (Integer i = 1; i <= n; ++i) entries.emplace_back(Grid1.TextMatrix(i, n + 2));
    } else {
      title = " Result vector of the equation system:";
      for (Integer i = 1; i <= n; ++i)
        entries.push_back(static_cast<size_t>(i) < gSolution.size() ? Str(gSolution[i]) : std::string());
    }
    WriteMatrixFile(path, title, n, columns, [&](std::size_t k) -> std::string_view { return entries.at(k); });
  } catch (const std::exception&) {
    program_.MsgBox(FileMessage(program_.txt(Tbl::gTxtMsg, 1), path, "(ErrLGL005)"));
  }
}

// The caller must keep `bytes` alive and unchanged for as long as it uses `lines`.
bool frmLGS::ChooseAndRead(std::string& bytes, std::vector<std::string_view>& lines) {
  DialogGLsystem.CancelError = true;
  // Save leaves its overwrite prompt in this same dialog state, so the flags are cleared before
  // opening.
  DialogGLsystem.Flags = 0;
  DialogGLsystem.Filter = program_.txt(Tbl::gTxtDialog, 2);
  DialogGLsystem.FilterIndex = 3;
  try {
    if (!services().commonDialog->ShowOpen(DialogGLsystem)) return false;
  } catch (const VbError& e) {
    // A cancel may also arrive as an error; it ends the load quietly, while other errors go on to
    // the caller.
    if (e.number() == kErrCancel) return false;
    throw;
  }
  try {
    bytes = ReadFileBytes(DialogGLsystem.FileName, kMaxMatrixFileBytes, kMaxMatrixFileLines);
  } catch (const VbError& e) {
    // A pipe, device or folder, or a file larger than any system the window
    // holds, is refused with its path before it is read.
    const std::string refusal =
        FileRefusalMessage(program_, e.number(), DialogGLsystem.FileName, kMaxMatrixFileBytes, kMaxMatrixFileLines, "");
    // An empty text means the error is not one of the file refusals, so it is passed on.
    if (refusal.empty()) throw;
    program_.MsgBox(refusal);
    return false;
  }
  lines = SplitLineViews(bytes);
  // A line no system takes is refused before anything is made of it.
  if (const std::size_t overlong = FirstOverlongLine(lines); overlong < lines.size()) {
    // `overlong` counts from 0, the line number in the message from 1.
    program_.MsgBox(OverlongLineRefusal(program_, overlong + 1, lines[overlong], DialogGLsystem.FileName, ""));
    return false;
  }
  return true;
}

// Takes the path from the dialog state, so it is meant for use after ChooseAndRead has succeeded.
void frmLGS::RefuseChosenFile(const std::string& reason) {
  program_.MsgBox(FileMessage(reason, DialogGLsystem.FileName, ""));
}

bool frmLGS::HeadingUsable(const MatrixHeading& h, Integer& rows, Integer& columns) {
  if (h.endReached) {
    RefuseChosenFile(program_.txt(Tbl::gTxtMatrixMsg, 1));
    return false;
  }
  // A size the grid cannot hold is refused before anything is converted or
  // built: ROWS: 30000 would otherwise grow a grid past memory.
  auto usable = [](double v) { return v >= 1 && v <= kMaxUnknowns && v == static_cast<double>(static_cast<long>(v)); };
  // The range is tested before the cast, so only values from 1 to 999 are converted. 2.5 is
  // refused because it becomes 2, and 1000 because it is past kMaxUnknowns.
  if (!usable(h.rows)) {
    RefuseChosenFile(program_.txt(Tbl::gTxtLGSMsg, 6));
    return false;
  }
  if (!usable(h.columns)) {
    RefuseChosenFile(program_.txt(Tbl::gTxtLGSMsg, 7));
    return false;
  }
  rows = static_cast<Integer>(h.rows);
  columns = static_cast<Integer>(h.columns);
  return true;
}

void frmLGS::MatrixLaden() {
  std::string bytes;
  std::vector<std::string_view> lines;
  if (!ChooseAndRead(bytes, lines)) return;
  try {
    const MatrixHeading h = ReadMatrixHeading(lines);
    Integer rows = 0, columns = 0;
    if (!HeadingUsable(h, rows, columns)) return;
    if (rows != columns) {
      RefuseChosenFile(program_.txt(Tbl::gTxtMatrixMsg, 3) + Str(rows) + " : " + program_.txt(Tbl::gTxtMatrixMsg, 4) +
                       Str(columns) + program_.txt(Tbl::gTxtMatrixMsg, 5));
      return;
    }
    // The entries are counted before the grid is touched; the hidden list
    // keeps them and the grid takes them from there.
    std::size_t unreadable = 0;
    // `unreadable` is the number of the offending line counted from 1, with 0 for none, hence the
    // - 1 when the line is quoted.
    std::vector<std::string> entries = ReadMatrixEntries(lines, h.entriesFrom, &unreadable);
    if (unreadable > 0) {
      program_.MsgBox(
          UnreadableNumberMessage(program_, unreadable, lines[unreadable - 1], DialogGLsystem.FileName, ""));
      return;
    }
    List2.Clear();
    List2.AddItems(std::move(entries));
    const long count = List2.ListCount();
    // A 3 by 3 heading needs exactly 9 entries. On a mismatch List2 already holds the new entries,
    // but the grid keeps its old system.
    if (static_cast<long>(rows) * columns != count) {
      RefuseChosenFile(program_.txt(Tbl::gTxtLGSMsg, 11));
      return;
    }
    // Must come before Grid1Formatieren, which reads the size back from Text1 and sets gEqCount
    // from it. That call also empties the grid, fills in placeholders and clears gSolved, so an
    // earlier solution can no longer be saved.
    Text1.setText(Str(rows));
    gEqCount = rows;
    Grid1Formatieren();
    Grid1.setVisible(true);
    const Integer n = gEqCount;
    // Replaces the "x1", "x2" headings just set by Grid1Formatieren with plain numbers.
    for (Integer j = 1; j <= n; ++j) Grid1.setTextMatrix(0, j, Str(j));
    for (Integer i = 1; i <= n; ++i) Grid1.setTextMatrix(i, 0, Str(i));
    // The list runs row by row: with 3 columns, k = 5 lands in row 2, column 3. The right-hand
    // sides keep their placeholders.
    for (long k = 0; k < count; ++k)
      Grid1.setTextMatrix(1 + k / columns, 1 + k % columns, List2.List(static_cast<int>(k)));
    Grid1.setRow(1);
    Grid1.setCol(1);
    Grid1.setRowSel(n);
    Grid1.setColSel(n);
    // With the repeat style one colour call paints the whole selected block. The single style is
    // restored afterwards, so that the formatting in Grid1_Click reaches one cell only.
    Grid1.setFillStyle(flexFillRepeat);
    Grid1.setCellBackColor(kWhite);
    Grid1.setFillStyle(flexFillSingle);
    Grid1.setRow(1);
    // The coefficients are complete, so the editor opens on the first right-hand side, where
    // typing goes on.
    Grid1.setCol(n + 2);
    Grid1_Click();
  } catch (const std::exception&) {
  }
}

void frmLGS::SpaltenLaden() {
  // Cleared before the dialog, so a cancelled or refused load can leave the list empty.
  List2.Clear();
  std::string bytes;
  std::vector<std::string_view> lines;
  if (!ChooseAndRead(bytes, lines)) return;
  try {
    const MatrixHeading h = ReadMatrixHeading(lines);
    Integer rows = 0, columns = 0;
    if (!HeadingUsable(h, rows, columns)) return;
    if (columns != 1) {
      RefuseChosenFile(program_.txt(Tbl::gTxtLGSMsg, 12));
      return;
    }
    const Integer n = gEqCount;
    // gEqCount is -1 until a size is set; without a system there is no column to fill.
    if (n < 1) {
      program_.MsgBox(program_.txt(Tbl::gTxtLGSMsg, 13));
      return;
    }
    // A vector of another length than the system is refused; the grid stays.
    if (n != rows) {
      RefuseChosenFile(program_.txt(Tbl::gTxtLGSMsg, 14));
      return;
    }
    std::size_t unreadable = 0;
    const std::vector<std::string> entries = ReadMatrixEntries(lines, h.entriesFrom, &unreadable);
    if (unreadable > 0) {
      program_.MsgBox(
          UnreadableNumberMessage(program_, unreadable, lines[unreadable - 1], DialogGLsystem.FileName, ""));
      return;
    }
    // Copied rather than moved, since the count check and the grid loop below still need the
    // entries.
    List2.AddItems(entries);
    if (rows != static_cast<long>(entries.size())) {
      RefuseChosenFile(program_.txt(Tbl::gTxtLGSMsg, 11));
      return;
    }
    for (size_t k = 0; k < entries.size(); ++k) {
      Grid1.setRow(static_cast<Long>(k) + 1);
      // Text and colour go to the current cell, so row and column are set first. Entry 0 belongs
      // to row 1.
      Grid1.setCol(n + 2);
      Grid1.setText(entries[k]);
      Grid1.setCellBackColor(kWhite);
    }
    Grid1.setRow(1);
    Grid1.setCol(1);
    // A focus that cannot be set is skipped, so the editor below is hidden all the same.
    SkipOnError([&] { Grid1.SetFocus(); });
    // The grid has the keys and no editor stands open, also one that was
    // shown without the focus: the next key goes after the first cell's text.
    Text2.setVisible(false);
  } catch (const std::exception&) {
  }
}

}  // namespace kv
