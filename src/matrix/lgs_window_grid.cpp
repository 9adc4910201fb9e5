// The equation-system grid and its cell editor.
#include "matrix/lgs_window.h"

#include <algorithm>
#include <limits>

#include "calc/smart/smallfrm4.h"
#include "calc/smart/smart_service_bracket_factorials.h"
#include "calc/smart/smart_service_relays.h"
#include "common/evaluation_state.h"
#include "common/heading_lines.h"
#include "common/help_pages.h"
#include "common/line_checks.h"
#include "common/number_field_checks.h"
#include "common/program.h"
#include "common/program_end.h"
#include "common/rounding.h"
#include "common/skip_on_error.h"
#include "common/smart_hand_over_state.h"
#include "common/window_positions.h"
#include "engine/preparation/factorial_check.h"
#include "engine/preparation/line_splitter.h"
#include "matrix/lgs_result_window.h"
#include "matrix/lgs_window_detail.h"
#include "matrix/matrix_file.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"

namespace kv {

using namespace lgs_detail;

namespace {

// The size field may hold any number typed after its last Return; one beyond
// a Long's range counts as the nearest end of it, as the comparisons with the
// cell's row and column take it.
Long TypedCount(double typed) {
  constexpr double kMax = std::numeric_limits<Long>::max(), kMin = std::numeric_limits<Long>::min();
  if (!(typed < kMax)) return std::numeric_limits<Long>::max();
  if (!(typed > kMin)) return std::numeric_limits<Long>::min();
  return static_cast<Long>(typed);
}

// The cell after (+1) or before (-1) (r, c) in the order the system is
// typed: a(r, 1) … a(r, n), b(r), row by row; false past either end.
bool TypingOrderStep(Long n, Long& r, Long& c, int step) {
  if (step > 0) {
    if (c < n) {
      ++c;
    } else if (c < n + 2) {
      c = n + 2;
    } else if (r < n) {
      ++r;
      c = 1;
    } else {
      return false;
    }
    return true;
  }
  if (c > n + 2) {
    c = n + 2;
  } else if (c > n) {
    c = n;
  } else if (c > 1) {
    --c;
  } else if (r > 1) {
    --r;
    c = n + 2;
  } else {
    return false;
  }
  return true;
}

}  // namespace

void frmLGS::Grid1Formatieren() {
  gSolved = false;
  try {
    Refresh();
    LabelTabaufbau.setVisible(true);
    Grid1.setLeft(Frame2.Left());
    Grid1.setWidth(Frame2.Width());
    gEqCount = CInt(Val(Text1.Text()));
    const Integer n = gEqCount;
    gGridRows = n + 1;
    gGridCols = n + 4;
    // A new size starts from an empty grid: no text, format or size of the
    // last one survives.
    Grid1.Clear();
    Grid1.setRowHeight(-1, -1);
    Grid1.setColWidth(-1, -1);
    Grid1.setRows(gGridRows);
    Grid1.setCols(gGridCols);
    PlaceGrid();
    Single w = S(CLng(Grid1.Width() / static_cast<double>(std::min<Integer>(n, 12) + 2) * 0.99));
    if (w < 1500) w = 1500;
    if (n > 12) Grid1.setHeight(S(0.6 * Height()));
    else Grid1.setHeight(Grid1.RowHeight(0) * static_cast<Single>(n + 2));
    // The grid ends inside the window; larger systems scroll.
    const Single room = ScaleHeight() - Grid1.Top() - 100;
    if (room > Grid1.RowHeight(0) * 2 && Grid1.Height() > room) Grid1.setHeight(room);
    Grid1.setColWidth(0, S(CLng(w / 2.0)));
    for (Long j = 1; j <= n; ++j) Grid1.setColWidth(j, w);
    Grid1.setColWidth(n + 1, S(CLng(w * 0.01)));
    Grid1.setColWidth(n + 2, w);
    Grid1.setColWidth(n + 3, S(CLng(w / 2.0)));
    Grid1.setBackColor(kWhite);

    // Formats go to whole blocks of cells and texts straight into their
    // cells: a cell-by-cell walk of a 999-unknown grid takes seconds.
    Grid1.setFillStyle(flexFillRepeat);
    auto block = [&](Long r0, Long c0, Long r1, Long c1) {
      Grid1.setRow(r0);
      Grid1.setCol(c0);
      Grid1.setRowSel(r1);
      Grid1.setColSel(c1);
    };
    auto blackCentred = [&](Long r0, Long c0, Long r1, Long c1) {
      block(r0, c0, r1, c1);
      Grid1.setCellForeColor(kBlack);
      Grid1.setCellAlignment(flexAlignCenterCenter);
    };
    blackCentred(0, 0, n, n);          // headings x j, row numbers and coefficients
    blackCentred(0, n + 2, n, n + 2);  // "bi" and the right-hand sides
    blackCentred(1, n + 3, n, n + 3);  // row numbers on the right
    block(1, n + 1, n, n + 1);         // the separator column
    Grid1.setCellAlignment(flexAlignCenterCenter);
    auto paint = [&](Long r0, Long c0, Long r1, Long c1, Color colour) {
      block(r0, c0, r1, c1);
      Grid1.setCellBackColor(colour);
    };
    paint(0, 0, n, 0, kGrey);
    paint(0, n + 1, n, n + 1, kBlack);
    paint(0, n + 3, n, n + 3, kGrey);
    paint(0, 0, 0, n + 3, kGrey);
    Grid1.setFillStyle(flexFillSingle);

    for (Long j = 1; j <= n; ++j) Grid1.setTextMatrix(0, j, "x" + Str(j));
    Grid1.setTextMatrix(0, n + 2, "bi");
    for (Long i = 1; i <= n; ++i) {
      const std::string number = Str(i);
      Grid1.setTextMatrix(i, 0, number);
      Grid1.setTextMatrix(i, n + 3, number);
      for (Long j = 1; j <= n; ++j) Grid1.setTextMatrix(i, j, Placeholder(i, j));
      Grid1.setTextMatrix(i, n + 1, " ");
      Grid1.setTextMatrix(i, n + 2, Placeholder(i, n + 2));
    }
    // The formats' blocks left the heads current: the grid starts on a(1, 1).
    Cells().StartAtFirstCell();
  } catch (const std::exception&) {
  }
  LabelTabaufbau.setVisible(false);
}

bool frmLGS::InputCell(Long row, Long col) const {
  const Long n = gEqCount;
  return row >= 1 && row <= n && col >= 1 && (col <= n || col == n + 2);
}

void frmLGS::Grid1_Click() {
  const Long n = gEqCount;
  if (Grid1.Col() == n + 3 || Grid1.Row() == 0) return;
  gEditRow = static_cast<Integer>(Grid1.Row());
  gEditCol = static_cast<Integer>(Grid1.Col());
  SkipOnError([&] {
    Grid1.setCellAlignment(flexAlignCenterCenter);
    Grid1.setCellFontSize(10);
    Grid1.setCellFontBold(true);
    Grid1.setCellForeColor(kBlue);
  });
  SkipOnError([&] {
    Cells().ShowCellText();
    Cells().LayEditor();
  });
  SkipOnError([&] {
    Text2.setBackColor(RGB(255, 220, 220));
    Text2.setAlignment(2);
    Text2.setVisible(true);
    Text2.SetFocus();
  });
}

// The size field is typed into afresh; it never writes into the grid.
void frmLGS::Text1_GotFocus() { Text1.setText(""); }

void frmLGS::Text1_KeyPress(Integer& keyAscii) {
  Grid1.setVisible(true);
  if (keyAscii != kReturn) return;
  try {
    Text1.setText(CheckInputLine(program_, Text1.Text(), 0));
    std::string copy = Text1.Text();
    if (!SizeFieldUsable()) return;
    std::string t = Text1.Text();
    Integer result = 0;
    CheckUnsignedNumber(t, result);
    if (result == 1) {
      program_.MsgBox(program_.txt(Tbl::gTxtMatrixMsg, 29));
      return;
    }
    t = Trim(t);
    Label3.setCaption(program_.txt(Tbl::gTxtLGSCap, 5) + t + program_.txt(Tbl::gTxtLGSCap, 6) + t +
                      program_.txt(Tbl::gTxtLGSCap, 7) + Space(9));
    // The size the grid has already keeps the system typed or loaded into it.
    const Integer n = CInt(Val(Text1.Text()));
    if (n != gEqCount || Grid1.Rows() != n + 1 || Grid1.Cols() != n + 4) Grid1Formatieren();
    GoTo(1, 1);
    Label3.setVisible(true);
  } catch (const std::exception&) {
  }
}

bool frmLGS::SizeFieldUsable() {
  EvaluationState& s = program_.evaluation();
  std::string copy = Text1.Text();
  CheckDigitsOnly(program_, copy);
  // 0, nothing or more unknowns than the grid is built for are refused alike.
  const std::size_t digits = copy.find_first_not_of('0');
  const bool usable = s.gInputErrflag == 0 && digits != std::string::npos && copy.size() - digits <= 3 &&
                      Val(copy) >= 1 && Val(copy) <= kMaxUnknowns;
  s.gInputErrflag = 0;
  if (!usable)
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 2) + "<      " + Text1.Text() + "      >" + Space(30) + "GzErr901");
  return usable;
}

void frmLGS::Text2_Change() {
  SkipOnError([&] { Grid1.setText(Text2.Text()); });
}

void frmLGS::Text2_LostFocus() { Text2.setVisible(false); }

void frmLGS::Text2_KeyPress(Integer& keyAscii) {
  if (keyAscii == kReturn) Cells().Commit(1);
  else EditorKey(0);
}

void frmLGS::EditorKey(int step) {
  // A key on a heading, a row number or the separator is said, never lost.
  if (!Cells().OnInputCell()) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 7));
    return;
  }
  if (step == 0) {
    Grid1_Click();
    return;
  }
  try {
    Text2.setText(CheckInputLine(program_, Text2.Text(), 0));
    if (!CellCharsAllowed(program_, Text2.Text())) return;
    Text2.setFontBold(true);
    Text2.setFontSize(10);
    Text2.setAlignment(2);
    gCellText = Text2.Text();
    if (!CellCommaFree(program_, gCellText)) return;
    Grid1.setRow(gEditRow);
    Grid1.setCol(gEditCol);
    Grid1.setCellBackColor(kWhite);
    Grid1.setText(Text2.Text());
    // Past the last right-hand side a committed text that still holds a
    // comma stays in sight, in its cell and in the editor.
    if (GoOn(step) && Contains(Text2.Text(), ",")) {
      Grid1.setText(Text2.Text());
      Grid1.setVisible(true);
      Text2.setVisible(true);
    }
  } catch (const std::exception&) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + kLfCr + "(ErrLGL008)");
  }
}

bool frmLGS::GoOn(int step) {
  const Long n = gEqCount;
  const Long r = gEditRow, c = gEditCol;
  Long nextRow = -1, nextCol = -1;
  const bool onCell = c >= 1 && c != n + 1 && c <= n + 2;
  if (step > 0 && onCell) {
    // On from a cell as Return goes on, by the size the field holds now.
    const Long m = TypedCount(SteeringValue(Text1.Text(), n));
    if (m >= r && m > c) {
      nextRow = r;
      nextCol = c + 1;
    } else if (m >= r && m == c) {
      nextRow = r;
      nextCol = c + 2;
    } else if (m > r && c == m + 2) {
      nextRow = r + 1;
      nextCol = 1;
    } else if (m == r && c == m + 2) {
      return RunNext();
    }
  } else {
    // Back, or on from a separator or a row number, in the typing order.
    nextRow = r;
    nextCol = c;
    if (!TypingOrderStep(n, nextRow, nextCol, step)) {
      if (step > 0) return RunNext();
      nextRow = -1;  // the editor stays on the first cell
    }
  }
  if (nextRow >= 0) GoTo(nextRow, nextCol);
  else Grid1_Click();
  return false;
}

void frmLGS::GoTo(Long row, Long col) {
  Grid1.setRow(row);
  Grid1.setCol(col);
  // A placeholder goes (every one holds a comma, which a committed cell
  // never does: a typed abs(-2) on the right-hand side is no placeholder);
  // a cell typed already keeps its text, and the editor moves on to it
  // as to any other: the user goes on there.
  if (Contains(Grid1.Text(), ",")) {
    Text2.setText("");
    // An editor already empty fires no change: the placeholder goes here.
    Grid1.setText("");
  }
  Grid1_Click();
}

// The last right-hand side done: on to Run!.
bool frmLGS::RunNext() {
  cmdRun.SetFocus();
  Text2.setVisible(false);
  return true;
}

void frmLGS::rTextf_KeyDown(Integer& keyCode, Integer shift) {
  (void)shift;
  if (keyCode == kBackspace && Trim(rTextf.Text()) == "1.0") rTextf.setText("");
}

void frmLGS::rTextf_Change() {
  SkipOnError([&] { rTextf.setHeight(Text1.Height()); });
}

void frmLGS::rTextf_Click() { Label3.setVisible(false); }
void frmLGS::rTextf_DblClick() { Label3.setVisible(true); }

void frmLGS::rTextf_KeyPress(Integer& keyAscii) {
  EvaluationState& evaluation = program_.evaluation();
  SmartHandOverState& handOver = program_.smartHandOver();
  SkipOnError([&] {
    rTextf.setAlignment(2);
    rTextf.setBackColor(Text1.BackColor());
  });
  if (keyAscii != kReturn) return;
  try {
    handOver.gFactorFieldflag = -1;
    gFactorialHelper = std::make_unique<clssmfrm4Faku>(program_);
    std::string t = rTextf.Text();
    gCellText = t;
    if (!CellCharsAllowed(program_, gCellText)) {
      handOver.gFactorFieldflag = 0;
      return;
    }
    gCellText = CheckedForm(gCellText);
    const std::string pair = RefusedFactorialPair(gCellText);
    if (!pair.empty()) {
      program_.MsgBox(program_.txt(Tbl::gTxtMsg, 2) + " *** " + pair + " ***" + kLfCr + "ErrLGL010");
      handOver.gFactorFieldflag = 0;
      return;
    }
    if (Contains(gCellText, ")!")) {
      gFactorialHelper->setXString(gCellText);
      if (gFactorialHelper->Refused()) {
        handOver.gFactorFieldflag = 0;
        return;
      }
      t = gFactorialHelper->yString();
      gCellText = t;
    }
    evaluation.gEvalErrflag = 0;
    evaluation.gErrShownflag = 0;
    ChangeIprTextf(t);
    if (evaluation.gEvalErrflag == -1 || evaluation.gErrShownflag == 1) {  // a failed factor is not taken
      handOver.gFactorFieldflag = 0;
      return;
    }
    gFactorValue = Str(Val(gFactorText));
    if (Val(gFactorValue) == 0) gFactorValue = "1";
    handOver.gFactorFieldflag = 0;
    ShowFactorLabel();
  } catch (const std::exception&) {
    handOver.gFactorFieldflag = 0;
  }
}

}  // namespace kv
