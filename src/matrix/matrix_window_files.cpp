// The shared matrix window: automatic copies, user saves and loads.
#include <algorithm>
#include <functional>

#include "common/file_content.h"
#include "common/file_refusal.h"
#include "common/folder_hold.h"
#include "common/folder_state.h"
#include "common/heading_state.h"
#include "common/program.h"
#include "common/skip_on_error.h"
#include "common/text_file_names.h"
#include "common/value_pair_files.h"
#include "common/window_names.h"
#include "matrix/matrix_file.h"
#include "matrix/matrix_window.h"
#include "matrix/matrix_window_detail.h"
#include "platform/services/files.h"

namespace kv {

using namespace matrix_detail;

namespace {

// The guards' own messages (gTxtGuardMsg).
constexpr int kNoResult = 60;
constexpr int kNoMatrix = 61;

// A blank-only cell is written as an empty one ("0.0").
std::string_view EntryText(std::string_view t) {
  return t.find_first_not_of(' ') == std::string_view::npos ? std::string_view() : t;
}

}  // namespace

std::string MatrixWindow::AutoCopyPath(const std::string& name) const {
  // The folder keeps its letter case; only the file name is upper-cased.
  return program_.folders().gDataFolder + "\\" + UCase(name);
}

// The automatic copies: the grid texts (first copy) or the evaluated values
// (second), each written a piece at a time from one text whose room serves
// every piece of every copy. A copy that cannot be written is reported with
// its path and the window's tag and ends this call's copies; the run goes
// on.
void MatrixWindow::StandardSave(bool values) {
  const HeadingState& s = program_.headings();
  std::string writing;
  std::string piece;
  char number[32];  // each value's text in turn, without a string of its own
  try {
    for (std::size_t i = 0; i < grids.size(); ++i) {
      const int in = static_cast<int>(i);
      const MatrixInputDesign& id = d_.inputs[i];
      const Long rows = Rows(in), cols = Cols(in);
      writing = AutoCopyPath(values ? id.autoCopy2 : id.autoCopy1);
      const std::string_view title = values ? id.autoTitle2 : id.autoTitle1;
      if (values) {
        const MatrixTable& m = pValues[i];
        ReplaceFileInPieces(program_, writing,
                            MatrixFilePieces(piece, s.gHeadLine1, s.gHeadLine2, title, rows, cols,
                                             [&m, &number](std::size_t r, std::size_t c) {
                                               const double v = m(static_cast<Long>(r) + 1, static_cast<Long>(c) + 1);
                                               return std::string_view(number, StrChars(v, number));
                                             }));
      } else {
        const FlexGrid& g = *grids[i];
        ReplaceFileInPieces(program_, writing,
                            MatrixFilePieces(piece, s.gHeadLine1, s.gHeadLine2, title, rows, cols,
                                             [&g](std::size_t r, std::size_t c) {
                                               return EntryText(
                                                   g.TextMatrix(static_cast<Long>(r) + 1, static_cast<Long>(c) + 1));
                                             }));
      }
    }
  } catch (const std::exception&) {
    program_.MsgBox(
        FileMessage(program_.txt(Tbl::gTxtMsg, 1), writing, values ? d_.copyFailTag2 : d_.copyFailTag1));
  }
}

bool MatrixWindow::SizesMatchResult() const { return pHaveResult && pResultSizes == pSize; }

void MatrixWindow::SaveMatrix(int what) {
  const HeadingState& s = program_.headings();
  std::string letters;
  long rows = 0, cols = 0;
  // The entries row by row, each made as the file's text takes it: a
  // 999 x 999 matrix is a million of them.
  std::function<std::string_view(std::size_t)> entry;
  auto cell = [&cols](std::size_t k, Long& r, Long& c) {
    r = static_cast<Long>(k / static_cast<std::size_t>(cols)) + 1;
    c = static_cast<Long>(k % static_cast<std::size_t>(cols)) + 1;
  };
  if (what < 100) {
    if (!GridReady(what)) {
      program_.MsgBox(program_.txt(Tbl::gTxtGuardMsg, kNoMatrix));
      return;
    }
    const std::size_t i = static_cast<std::size_t>(what);
    letters = std::string(1, d_.inputs[i].letter);
    rows = Rows(what);
    cols = Cols(what);
    entry = [&cell, &g = *grids[i]](std::size_t k) {
      Long r = 0, c = 0;
      cell(k, r, c);
      return EntryText(g.TextMatrix(r, c));
    };
  } else {
    const std::size_t l = static_cast<std::size_t>(what - 100);
    // Entries of a result that does not exist for the present sizes would
    // read back as a matrix.
    if (!SizesMatchResult()) {
      program_.MsgBox(program_.txt(Tbl::gTxtGuardMsg, kNoResult));
      return;
    }
    letters = d_.lists[l].saveLetter;
    const MatrixTable& m = pListed[l];
    rows = m.rows();
    cols = m.cols();
    // The result's rounded texts where the window saves what its grid shows.
    const FlexGrid* shown = d_.savedResultsRounded && l == 0 ? &ResultGrid() : nullptr;
    // The chain's intermediate products are kept, and written, as their
    // number texts (" .5"); the result as a plain number (0.5).
    const bool intermediate = d_.lists[l].product > 0;
    entry = [&cell, &m, shown, intermediate, text = std::string()](std::size_t k) mutable -> std::string_view {
      Long r = 0, c = 0;
      cell(k, r, c);
      if (shown) return shown->TextMatrix(r, c);
      text = intermediate ? Str(m(r, c)) : CStr(m(r, c));
      return text;
    };
  }
  std::string path;
  try {
    CDialog1.CancelError = true;
    CDialog1.Flags = 0;
    CDialog1.Filter = program_.txt(Tbl::gTxtDialog, 2);
    CDialog1.FilterIndex = 3;
    try {
      if (!services().commonDialog->ShowSave(CDialog1)) return;
    } catch (const VbError& e) {
      if (e.number() == kErrCancel) return;
      throw;
    }
    path = MatrixSaveName(CDialog1.FileName);
    // The question is asked about the name the file is written to.
    if (FileExists(path) &&
        !ReplaceConfirmed(program_, path))
      return;
    std::string title = d_.userSaveTitle;
    const std::size_t mark = title.find("<S>");
    if (mark != std::string::npos) title.replace(mark, 3, letters);
    std::string piece;
    ReplaceFileInPieces(program_, path,
                        MatrixFilePiecesInOrder(piece, s.gHeadLine1, s.gHeadLine2, title, rows, cols, entry,
                                                d_.indentedSaves ? MatrixFileLayout::Indented
                                                                 : MatrixFileLayout::Plain));
  } catch (const std::exception&) {
    // The file the save meant, where it got that far.
    program_.MsgBox(path.empty() ? program_.txt(Tbl::gTxtMsg, 1) + kLfCr + d_.saveFailTag
                                 : FileMessage(program_.txt(Tbl::gTxtMsg, 1), path, d_.saveFailTag));
  }
}

void matrix_detail::FillLoadedCells(FlexGrid& g, Long rows, Long cols, const std::vector<std::string_view>& entries, bool plain,
                                    LoadRoad road) {
  std::size_t k = 0;
  if (road == LoadRoad::CellByCell) {
    for (Long r = 1; r <= rows; ++r)
      for (Long c = 1; c <= cols; ++c) {
        g.setRow(r);
        g.setCol(c);
        g.setCellBackColor(kWhite);
        g.setCellAlignment(flexAlignCenterCenter);
        if (plain) g.setCellFontBold(false);
        g.setText(entries[k++]);
      }
    return;
  }
  // The formats go to the block at once and the texts in place: the moves
  // over every cell would only scroll, and the moves to the first and the
  // last cell leave the view as they do.
  const Integer fillStyle = g.FillStyle();
  g.setRow(1);
  g.setCol(1);
  g.setRowSel(rows);
  g.setColSel(cols);
  g.setFillStyle(flexFillRepeat);
  g.setCellBackColor(kWhite);
  g.setCellAlignment(flexAlignCenterCenter);
  if (plain) g.setCellFontBold(false);
  g.setFillStyle(fillStyle);
  for (Long r = 1; r <= rows; ++r)
    for (Long c = 1; c <= cols; ++c) g.setTextMatrix(r, c, entries[k++]);
  g.setRow(rows);
  g.setCol(cols);
}

bool MatrixWindow::mnuMatrixLaden_Click(int input) {
  for (std::size_t f = 0; f < d_.sizes.size(); ++f) {
    if (input >= 0) {
      const MatrixInputDesign& in = d_.inputs[static_cast<std::size_t>(input)];
      if (static_cast<int>(f) != in.rowsField && static_cast<int>(f) != in.colsField) continue;
    }
    if (Trim(sizeFields[f]->Text()).empty()) {
      program_.MsgBox(program_.txt(Tbl::gTxtMatrixMsg, 23 + static_cast<int>(f)));
      return false;
    }
  }
  return true;
}

void MatrixWindow::LoadMatrix(int input) {
  const std::size_t i = static_cast<std::size_t>(input);
  const bool fromFile = d_.loader == MatrixLoader::SizesFromFile;
  // The sizes a file is checked against: once the grids are built, the shape
  // of each grid (a load fills the grid the user sees); before any grid, each
  // field's size as it stands (0, matching no file, where it holds none). The
  // Load menu has already named an empty field; the file dialog comes first
  // all the same, and only the chosen matrix's own sizes count.
  std::vector<Integer> typed(d_.sizes.size(), 0);
  if (!fromFile) {
    if (pGridsBuilt)
      for (std::size_t k = 0; k < d_.inputs.size(); ++k) {
        typed[static_cast<std::size_t>(d_.inputs[k].rowsField)] = Rows(static_cast<int>(k));
        typed[static_cast<std::size_t>(d_.inputs[k].colsField)] = Cols(static_cast<int>(k));
      }
    else
      for (std::size_t f = 0; f < d_.sizes.size(); ++f) TypedSize(static_cast<int>(f), typed[f]);
  }
  // The file's lines are read as views into its bytes: a million lines are
  // no million strings.
  std::string bytes;
  std::vector<std::string_view> lines;
  try {
    CDialog1.CancelError = true;
    CDialog1.Flags = 1;
    CDialog1.Filter = program_.txt(Tbl::gTxtDialog, 2);
    CDialog1.FilterIndex = 3;
    try {
      if (!services().commonDialog->ShowOpen(CDialog1)) return;
    } catch (const VbError& e) {
      if (e.number() == kErrCancel) return;
      throw;
    }
    const std::string name = UCase(CDialog1.FileName);
    const std::size_t cut = name.find_last_of("/\\");
    const std::string file = cut == std::string::npos ? name : name.substr(cut + 1);
    if (InStr(file, ".") > 0 && Right(file, 3) != "TXT") {
      program_.MsgBox(program_.txt(Tbl::gTxtMsg, 6));
      return;
    }
    bytes = ReadFileBytes(CDialog1.FileName, kMaxMatrixFileBytes, kMaxMatrixFileLines);
    lines = SplitLineViews(bytes);
  } catch (const VbError& e) {
    const std::string refusal =
        FileRefusalMessage(program_, e.number(), CDialog1.FileName, kMaxMatrixFileBytes, kMaxMatrixFileLines,
                           d_.loadFailTag);
    program_.MsgBox(refusal.empty() ? FileMessage(program_.txt(Tbl::gTxtMsg, 1), CDialog1.FileName, d_.loadFailTag)
                                    : refusal);
    return;
  } catch (const std::exception&) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + kLfCr + d_.loadFailTag);
    return;
  }
  // The whole file is read and checked before anything of the window changes;
  // a refusal names the file.
  const std::string& path = CDialog1.FileName;
  auto refuse = [&](const std::string& reason) { program_.MsgBox(FileMessage(reason, path, "")); };
  // A line no grid takes is refused before anything is made of it.
  if (const std::size_t overlong = FirstOverlongLine(lines); overlong < lines.size()) {
    program_.MsgBox(OverlongLineRefusal(program_, overlong + 1, lines[overlong], path, d_.loadFailTag));
    return;
  }
  const MatrixHeading h = ReadMatrixHeading(lines, d_.loaderMaxLines);
  if (h.endReached) {
    refuse(program_.txt(Tbl::gTxtMatrixMsg, 1));
    return;
  }
  auto usable = [](double v) { return v >= 1 && v <= kMaxSize && v == static_cast<double>(static_cast<long>(v)); };
  if (!usable(h.rows) || !usable(h.columns)) {
    refuse(program_.txt(Tbl::gTxtMatrixMsg, 6));
    return;
  }
  const Integer rows = static_cast<Integer>(h.rows), cols = static_cast<Integer>(h.columns);
  const MatrixInputDesign& in = d_.inputs[i];
  if (fromFile) {
    if (d_.square && rows != cols) {
      refuse(program_.txt(Tbl::gTxtMatrixMsg, 3) + Str(rows) + " : " + program_.txt(Tbl::gTxtMatrixMsg, 4) + Str(cols) +
             program_.txt(Tbl::gTxtMatrixMsg, 5));
      return;
    }
    typed[static_cast<std::size_t>(in.rowsField)] = rows;
    typed[static_cast<std::size_t>(in.colsField)] = cols;
  } else {
    const bool second = d_.className == std::string(win::FormMatrixABPM.name) && in.letter == 'B';
    const int k = in.letter - 'A';
    // Where the field holds the file's size and only the grid built for the
    // sizes before differs, the grid's shape is the cause and is named; the
    // field's sentence would blame the size the user sees matching.
    auto refuseSize = [&](int field, Integer fromFile, bool columns, const std::string& fieldSentence) {
      Integer inField = 0;
      if (!pGridsBuilt || !TypedSize(field, inField) || inField != fromFile) {
        refuse(fieldSentence);
        return;
      }
      auto G = [&](int n) { return program_.txt(Tbl::gTxtGuardMsg, n); };
      // A count and its word: one row or column is said in the singular.
      auto counted = [&](Integer n, int many, int one) { return Str(n) + G(n == 1 ? one : many); };
      refuse(G(62) + std::string(1, in.letter) + G(63) + counted(Rows(input), 64, 110) +
             counted(Cols(input), 65, 111) + (columns ? counted(fromFile, 67, 113) : counted(fromFile, 66, 112)) +
             kLfCr + G(68));
    };
    if (rows != typed[static_cast<std::size_t>(in.rowsField)]) {
      refuseSize(in.rowsField, rows, false,
                 second ? program_.txt(Tbl::gTxtABPMMsg, 8) : program_.txt(Tbl::gTxtMatrixMsg, 15 + k));
      return;
    }
    if (cols != typed[static_cast<std::size_t>(in.colsField)]) {
      refuseSize(in.colsField, cols, true,
                 second ? program_.txt(Tbl::gTxtABPMMsg, 10) : program_.txt(Tbl::gTxtMatrixMsg, 19 + k));
      return;
    }
  }
  std::size_t unreadable = 0;
  const std::vector<std::string_view> entries = ReadMatrixEntryViews(lines, h.entriesFrom, &unreadable);
  if (unreadable > 0) {
    program_.MsgBox(UnreadableNumberMessage(program_, unreadable, lines[unreadable - 1], path, d_.loadFailTag));
    return;
  }
  // The entries point into the file's bytes; the lines' views are no longer needed.
  std::vector<std::string_view>().swap(lines);
  if (static_cast<long>(rows) * cols != static_cast<long>(entries.size())) {
    program_.MsgBox(FileMessage(program_.txt(Tbl::gTxtMatrixMsg, 2), path, in.countTag));
    return;
  }
  // Apply in one step.
  try {
    HideEditors();
    if (fromFile) {
      // The fields show the file's sizes, also where the grid has them already.
      for (std::size_t f = 0; f < d_.sizes.size(); ++f)
        sizeFields[f]->setText(d_.loadShowsPlainSizes ? CStr(typed[f]) : Str(typed[f]));
      if (!pGridsBuilt || rows != Rows(input) || cols != Cols(input)) {
        pSize = typed;
        GridsFormatieren();
      }
    } else if (!pGridsBuilt) {
      // Only the chosen grid takes the matrix: the other grids and the sizes
      // wait for the sizes still to come, whose build keeps this matrix.
      WaitNotice(true);
      FormatGrid(input, rows, cols, false);
      WaitNotice(false);
      PlaceFactorLabels();
    }
    FlexGrid& g = *grids[i];
    FillLoadedCells(g, rows, cols, entries, d_.loadedCellsPlain);
    if (d_.loadedHeadColor != 0) {
      for (Long r = 1; r <= rows; ++r) {
        g.setRow(r);
        g.setCol(0);
        g.setCellBackColor(d_.loadedHeadColor);
      }
      for (Long c = 1; c <= cols; ++c) {
        g.setRow(0);
        g.setCol(c);
        g.setCellBackColor(d_.loadedHeadColor);
      }
    }
    if (d_.loadedAreaOnBackColor) g.setBackColorBkg(BackColor());
    // A loaded grid is named without the blanks of a built one.
    g.setRow(0);
    g.setCol(0);
    g.setCellAlignment(flexAlignCenterCenter);
    g.setText(std::string("Matrix ") + in.letter);
    g.setRow(1);
    g.setCol(1);
    pLoaded[i] = true;
    KeepFocusHome();
    pHaveResult = false;
    // The focus moves on to the next matrix (or to the run).
    if (i + 1 < grids.size()) SkipOnError([&] { grids[i + 1]->SetFocus(); });
    else if (d_.loadLastFocusRun) SkipOnError([&] { Command1.SetFocus(); });
  } catch (const std::exception&) {
    WaitNotice(false);
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + kLfCr + d_.loadFailTag);
  }
}

}  // namespace kv
