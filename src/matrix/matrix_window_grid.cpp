// The shared matrix window: size fields, grids, cell editors and factor fields.
#include <algorithm>

#include "common/evaluation_state.h"
#include "common/line_checks.h"
#include "common/number_field_checks.h"
#include "common/program.h"
#include "common/skip_on_error.h"
#include "common/smart_hand_over_state.h"
#include "engine/preparation/line_splitter.h"
#include "matrix/matrix_cell_evaluation.h"
#include "matrix/matrix_result_window.h"
#include "matrix/matrix_window.h"
#include "matrix/matrix_window_detail.h"
#include "platform/model/window_system.h"

namespace kv {

using namespace matrix_detail;

// A grid that holds a matrix is read in its own shape, whatever the size
// fields say: the run, the copies, the saves, the loads and the editor's
// moves all take the matrix the user sees.
Integer MatrixWindow::Rows(int input) const {
  if (GridReady(input)) return static_cast<Integer>(grids[static_cast<std::size_t>(input)]->Rows() - 1);
  return pSize[static_cast<std::size_t>(d_.inputs[input].rowsField)];
}
Integer MatrixWindow::Cols(int input) const {
  if (GridReady(input)) return static_cast<Integer>(grids[static_cast<std::size_t>(input)]->Cols() - 1);
  return pSize[static_cast<std::size_t>(d_.inputs[input].colsField)];
}

bool MatrixWindow::GridReady(int input) const { return pGridsBuilt || pLoaded[static_cast<std::size_t>(input)]; }

std::string MatrixWindow::CellCaption(int input, Long r, Long c) const {
  return std::string(1, static_cast<char>(d_.inputs[input].letter + ('a' - 'A'))) + Str(r) + "," + Str(c);
}

bool MatrixWindow::TypedSize(int field, Integer& size, std::string* cleaned) {
  EvaluationState& s = program_.evaluation();
  std::string copy = sizeFields[static_cast<std::size_t>(field)]->Text();
  CheckDigitsOnly(program_, copy);
  const bool digits = s.gInputErrflag == 0;
  s.gInputErrflag = 0;
  if (cleaned) *cleaned = copy;
  // Digits only, at most kMaxSize; an empty field or 0 gives no grid.
  const std::size_t first = copy.find_first_not_of('0');
  const bool inRange = digits && first != std::string::npos && copy.size() - first <= 3 && Val(copy) >= 1 &&
                       Val(copy) <= kMaxSize;
  if (inRange) size = static_cast<Integer>(Val(copy));
  return inRange;
}

bool MatrixWindow::SizeUsable(int field, bool again, Integer& size) {
  const MatrixSizeFieldDesign& fd = d_.sizes[static_cast<std::size_t>(field)];
  const std::string typed = sizeFields[static_cast<std::size_t>(field)]->Text();
  std::string copy;
  if (TypedSize(field, size, &copy)) return true;
  const std::string& quoted = again || d_.sizeChecksQuoteAsTyped ? typed : copy;
  program_.MsgBox(program_.txt(Tbl::gTxtMsg, 2) + "<      " + quoted + "      >" + Space(30) +
                  (again ? fd.runTag : fd.ownTag));
  return false;
}

bool MatrixWindow::SizeFieldsHoldDigits() {
  EvaluationState& s = program_.evaluation();
  for (std::size_t f = 0; f < d_.sizes.size(); ++f) {
    const std::string typed = sizeFields[f]->Text();
    std::string copy = typed;
    CheckDigitsOnly(program_, copy);
    const bool digits = s.gInputErrflag == 0;
    s.gInputErrflag = 0;
    if (!digits) {
      program_.MsgBox(program_.txt(Tbl::gTxtMsg, 2) + "<      " + typed + "      >" + Space(30) + d_.sizes[f].runTag);
      return false;
    }
  }
  return true;
}

void MatrixWindow::SizeField_KeyPress(int field, Integer& keyAscii) {
  TextBox& box = *sizeFields[static_cast<std::size_t>(field)];
  box.setAlignment(2);
  box.setFontBold(d_.sizeFieldsBold);
  // Where the design asks for it, any key brings back the editor hidden when
  // the focus left it, over the cell it was on.
  if (d_.sizeKeyShowsEditor && pGridsBuilt && !editors.empty())
    SkipOnError([&] { editors[static_cast<std::size_t>(pEditing)]->setVisible(true); });
  // A key alone changes no size: the grids and their cells stay until Return
  // confirms one.
  if (keyAscii != kReturn) {
    // A key in a size field empties the open editor only while it holds a caption.
    if (!editors.empty() && InStr(editors[0]->Text(), ",") > 0) editors[0]->setText("");
    return;
  }
  try {
    Integer size = 0;
    if (!SizeUsable(field, false, size)) return;
    const int last = static_cast<int>(d_.sizes.size()) - 1;
    // An earlier field is checked and the keys move on; its size takes
    // effect with the build, which reads every field again.
    if (field < last) {
      SkipOnError([&] { sizeFields[static_cast<std::size_t>(field + 1)]->SetFocus(); });
      return;
    }
    // The last field re-checks the earlier ones, then builds the grids.
    std::vector<Integer> sizes(d_.sizes.size(), 0);
    sizes[static_cast<std::size_t>(field)] = size;
    for (int f = 0; f < last; ++f)
      if (!SizeUsable(f, true, sizes[static_cast<std::size_t>(f)])) return;
    pSize = sizes;
    if (LabelZustandanzeige) LabelZustandanzeige->setVisible(false);
    GridsFormatieren();
    grids[0]->setRow(1);
    grids[0]->setCol(1);
    // Only a caption is emptied; a matrix the build kept keeps its first cell.
    if (grids[0]->Text() == CellCaption(0, 1, 1)) grids[0]->setText("");
    Grid_Click(0);
  } catch (const std::exception&) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + kLfCr + d_.sizeHandlerTag);
  }
}

void MatrixWindow::WaitNotice(bool shown) {
  if (shown) {
    LabelaNZEIGEwAIT.setTop(Frame1.Top() + Frame1.Height() + 50);
    LabelaNZEIGEwAIT.setLeft(3800);
    LabelaNZEIGEwAIT.setVisible(true);
    Refresh();
  } else {
    LabelaNZEIGEwAIT.setVisible(false);
  }
}

void MatrixWindow::GridsFormatieren() {
  WaitNotice(true);
  pHaveResult = false;
  for (std::size_t i = 0; i < d_.inputs.size(); ++i) {
    const int in = static_cast<int>(i);
    const Long rows = pSize[static_cast<std::size_t>(d_.inputs[i].rowsField)];
    const Long cols = pSize[static_cast<std::size_t>(d_.inputs[i].colsField)];
    // A grid keeps its matrix, typed or loaded since the last build, where
    // the sizes are its own (a size confirmed again, the sizes confirmed
    // after a load that did not need them); sizes that say otherwise build
    // the grid anew.
    const FlexGrid& g = *grids[i];
    const bool keep = (pGridsBuilt || pLoaded[i]) && g.Rows() == rows + 1 && g.Cols() == cols + 1;
    pLoaded[i] = false;
    pValues[i] = MatrixTable();
    if (keep) continue;
    FormatGrid(in, rows, cols, true);
  }
  ClearResultFor(pSize);
  pGridsBuilt = true;
  KeepFocusHome();
  WaitNotice(false);
  PlaceFactorLabels();
}

void MatrixWindow::FormatGrid(int input, Long rows, Long cols, bool captions) {
  const std::size_t i = static_cast<std::size_t>(input);
  FlexGrid& g = *grids[i];
  g.Clear();
  g.setRows(rows + 1);
  g.setCols(cols + 1);
  g.setBackColorFixed(d_.headColor);
  g.setBackColorBkg(d_.builtGridAreaColor.value_or(d_.gridAreaColor));
  if (d_.sizeColumns) {
    // Columns all equally wide share the room inside the grid's border,
    // less a pixel for the rounding of its edges, so that they fit without
    // a scroll bar hiding the first of them.
    const double room = d_.headColShare == 1 && d_.headColWidth == 0
                            ? g.Width() - 2 * g.borderTwips() - windows().twipsPerPixelX()
                            : g.Width();
    Single w = S(CLng(room / static_cast<double>(cols + 1)));
    if (w < 1500) w = 1500;
    if (d_.maxColWidth > 0 && w > d_.maxColWidth) w = d_.maxColWidth;
    for (Long c = 0; c <= cols; ++c) g.setColWidth(c, w);
    if (i > 0 && d_.headColOfFirstGrid)
      g.setColWidth(0, grids[0]->ColWidth(0));
    else if (d_.headColWidth > 0)
      g.setColWidth(0, d_.headColWidth);
    else if (d_.headColShare != 1)
      g.setColWidth(0, S(CLng(d_.headColShare * w)));
  }
  g.setTextMatrix(0, 0, std::string(" Matrix ") + d_.inputs[i].letter + " ");
  g.setRow(0);
  g.setCol(0);
  g.setCellBackColor(d_.cornerColor);
  g.setCellAlignment(flexAlignCenterCenter);
  // The name keeps its look from the opening; bold is for the data cells.
  g.setCellFontBold(false);
  for (Long r = 1; r <= rows; ++r) WriteHeadCell(g, r, 0, d_.rowHeadColor, Str(r));
  for (Long c = 1; c <= cols; ++c) WriteHeadCell(g, 0, c, d_.headColor, Str(c));
  // The data cells take the grid's own format; only their captions are
  // written one by one.
  g.setBackColor(kWhite);
  g.setForeColor(kBlack);
  g.setFontBold(d_.dataCellsBold);
  g.setFontSize(8);
  for (Long c = 1; c <= cols; ++c) g.setColAlignment(c, flexAlignCenterCenter);
  if (captions)
    for (Long r = 1; r <= rows; ++r)
      for (Long c = 1; c <= cols; ++c) g.setTextMatrix(r, c, CellCaption(input, r, c));
  // The heads' writing left the last column heading current and the view
  // scrolled there: the grid starts on its first cell, in view.
  Cells(input).StartAtFirstCell();
  if (rows > 0) g.setTopRow(1);
  if (cols > 0) g.setLeftCol(1);
  g.setVisible(true);
  // The product and sum windows show a factor label once its factor is
  // confirmed or a run has used it.
  if (d_.factorLabelsAtLoad) factorLabels[i]->setVisible(true);
  gridTitles[i]->setVisible(true);
}

// New sizes leave no result of the old ones in view: the result panel takes
// the new shape with its heads and empty cells; the result window (where
// the design asks for it) keeps its shape with its cells emptied.
void MatrixWindow::ClearResultFor(const std::vector<Integer>& sizes) {
  if (!d_.resultWindow) {
    // The result is the transpose of the first input: its columns by its rows.
    const MatrixInputDesign& in = d_.inputs[0];
    ShapeResultPanel(sizes[static_cast<std::size_t>(in.colsField)], sizes[static_cast<std::size_t>(in.rowsField)],
                     " Matrix R ");
    return;
  }
  if (!d_.sizesClearResult) return;
  SkipOnError([&] {
    if (auto* w = dynamic_cast<MatrixResultWindow*>(windows().loadedForm(d_.resultWindow))) {
      FlexGrid& g = w->Grid;
      for (Long r = 1; r < g.Rows(); ++r)
        for (Long c = 1; c < g.Cols(); ++c) g.setTextMatrix(r, c, "");
    }
  });
}

// The keys go back to where the user types: the grid of the current cell
// once a grid holds a matrix (its keys bring the editor back), never a size
// field, whose Return would build the grids anew over the typed cells;
// before any grid the first size field, with nothing typed to lose.
void MatrixWindow::KeepFocusHome() {
  std::vector<int> order{pEditing};
  for (int i = 0; i < static_cast<int>(grids.size()); ++i) order.push_back(i);
  for (int i : order)
    if (GridReady(i)) {
      setFocusHome({grids[static_cast<std::size_t>(i)]->Name()});
      return;
    }
  setFocusHome({sizeFields[0]->Name()});
}

void MatrixWindow::Grid_Click(int input) {
  FlexGrid& g = *grids[static_cast<std::size_t>(input)];
  TextBox& e = *editors[static_cast<std::size_t>(input)];
  // The design grid shown before any size holds no matrix to type into.
  if (!GridReady(input) || g.Row() == 0 || g.Col() == 0) return;
  for (std::size_t i = 0; i < editors.size(); ++i)
    if (static_cast<int>(i) != input) editors[i]->setVisible(false);
  pEditing = input;
  KeepFocusHome();
  SkipOnError([&] { Cells(input).ShowCellText(); });
  SkipOnError([&] { Cells(input).LayEditor(); });
  SkipOnError([&] {
    e.ZOrder(0);
    e.setAlignment(2);
    e.setBackColor(kEditorColor);
    e.setVisible(true);
    e.SetFocus();
  });
}

void MatrixWindow::Editor_Change(int input) {
  FlexGrid& g = *grids[static_cast<std::size_t>(input)];
  SkipOnError([&] {
    if (g.Row() != 0 && g.Col() != 0) g.setText(editors[static_cast<std::size_t>(input)]->Text());
  });
}

// The next cell in row-major order, within this matrix; false after the last.
bool MatrixWindow::NextCell(int input, Long& r, Long& c) const {
  if (d_.moveByTypedSizes) {
    // The sizes as the fields read now (a text that is no size: the built
    // grid's); a cell beyond them, or a move the built grid has no cell for,
    // keeps the editor where it is.
    const MatrixInputDesign& in = d_.inputs[static_cast<std::size_t>(input)];
    const double rows = SteeringValue(sizeFields[static_cast<std::size_t>(in.rowsField)]->Text(), Rows(input));
    const double cols = SteeringValue(sizeFields[static_cast<std::size_t>(in.colsField)]->Text(), Cols(input));
    Long nr = r, nc = c;
    if (r <= rows && c < cols) {
      ++nc;
    } else if (r < rows && c == cols) {
      ++nr;
      nc = 1;
    } else if (r == rows && c == cols) {
      return false;
    }
    if (nr <= Rows(input) && nc <= Cols(input)) {
      r = nr;
      c = nc;
    }
    return true;
  }
  if (c < Cols(input)) {
    ++c;
    return true;
  }
  if (r < Rows(input)) {
    ++r;
    c = 1;
    return true;
  }
  return false;
}

// The cell before in row-major order, within this matrix; false before the first.
bool MatrixWindow::PreviousCell(int input, Long& r, Long& c) const {
  if (c > 1) {
    --c;
    return true;
  }
  if (r > 1) {
    --r;
    c = Cols(input);
    return true;
  }
  return false;
}

void MatrixWindow::Editor_KeyPress(int input, Integer& keyAscii) {
  if (keyAscii == kReturn) Cells(input).Commit(1);
  else EditorKey(input, 0);
}

void MatrixWindow::EditorKey(int input, int step) {
  FlexGrid& g = *grids[static_cast<std::size_t>(input)];
  TextBox& e = *editors[static_cast<std::size_t>(input)];
  EvaluationState& s = program_.evaluation();
  if (d_.editorKeyClearsList) EmptyList(0);
  s.gEvalErrflag = 0;
  s.gEvalStatus = 0;
  if (g.Row() == 0 || g.Col() == 0) {
    RefuseKey(input);
    return;
  }
  e.setBackColor(kEditorColor);
  if (step == 0) {
    SkipOnError([&] { Cells(input).LayEditor(); });
    return;
  }
  try {
    e.setText(CheckInputLine(program_, e.Text(), 0));
    s.gInputErrflag = 0;
    if (!CellCharsAllowed(program_, e.Text())) return;
    const std::string text = e.Text();
    if (!CellCommaFree(program_, text)) return;
    g.setText(text);
    GoOn(input, step);
  } catch (const std::exception&) {
  }
}

void MatrixWindow::GoOn(int input, int step) {
  FlexGrid& g = *grids[static_cast<std::size_t>(input)];
  TextBox& e = *editors[static_cast<std::size_t>(input)];
  Long r = g.Row(), c = g.Col();
  if (step > 0 ? NextCell(input, r, c) : PreviousCell(input, r, c)) {
    g.setRow(r);
    g.setCol(c);
    if (InStr(g.Text(), ",") > 0) {
      e.setText("");
      g.setText("");
    }
    Grid_Click(input);
    return;
  }
  // Before the first cell: back to the previous matrix's last cell, or the
  // editor stays on the first.
  if (step < 0) {
    if (input == 0 || !GridReady(input - 1)) {
      Grid_Click(input);
      return;
    }
    FlexGrid& before = *grids[static_cast<std::size_t>(input - 1)];
    before.setRow(Rows(input - 1));
    before.setCol(Cols(input - 1));
    if (InStr(before.Text(), ",") > 0) before.setText("");
    Grid_Click(input - 1);
    return;
  }
  // The last cell: on to the next matrix's first cell, or to the run.
  e.setVisible(false);
  if (input + 1 < static_cast<int>(grids.size())) {
    FlexGrid& next = *grids[static_cast<std::size_t>(input + 1)];
    // A matrix loaded before the sizes of the next: that grid waits for
    // them, and takes the focus as after the load.
    if (!GridReady(input + 1)) {
      SkipOnError([&] { next.SetFocus(); });
      return;
    }
    next.setRow(1);
    next.setCol(1);
    // Only a caption is emptied; a typed or loaded value stays.
    if (next.Text() == CellCaption(input + 1, 1, 1)) next.setText("");
    Grid_Click(input + 1);
  } else {
    SkipOnError([&] { Command1.SetFocus(); });
  }
}

void MatrixWindow::Factor_KeyDown(int input, Integer& keyCode) {
  RichTextBox& f = *factorFields[static_cast<std::size_t>(input)];
  if (keyCode != kBackspace) return;
  // Only a factor that is 1 goes at once: "1..5" is not 1.
  if (d_.factorBackspaceByText ? Trim(f.Text()) == "1.0" : SteeringValue(f.Text(), 0) == 1) f.setText("");
}

void MatrixWindow::Factor_KeyPress(int input, Integer& keyAscii) {
  EvaluationState& evaluation = program_.evaluation();
  SmartHandOverState& handOver = program_.smartHandOver();
  RichTextBox& f = *factorFields[static_cast<std::size_t>(input)];
  f.setAlignment(2);
  if (keyAscii != kReturn) return;
  const std::size_t i = static_cast<std::size_t>(input);
  handOver.gFactorFieldflag = -1;
  struct Reset {
    SmartHandOverState& handOver;
    ~Reset() { handOver.gFactorFieldflag = 0; }
  } reset{handOver};
  try {
    if (!CellCharsAllowed(program_, f.Text())) return;
    MatrixCellEvaluator evaluator(program_, windows());
    double v = 0;
    const CellOutcome outcome = evaluator.Factor(f.Text(), d_.inputs[i].factorPairTag, v);
    evaluation.gErrShownflag = 0;
    evaluation.gConstErrHost = 0;
    evaluation.gEvalStatus = 0;
    // A refused or failed factor keeps the previous factor and label.
    if (outcome == CellOutcome::NotFinite)
      program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + kLfCr + d_.evaluationTag);
    if (outcome != CellOutcome::Value) return;
    pFactorText[i] = v == 0 ? std::string("1") : Str(v);
    ShowFactorLabel(input, true);
    // Return moves on to the next factor field, or to the run.
    if (i + 1 < factorFields.size()) {
      RichTextBox& next = *factorFields[i + 1];
      SkipOnError([&] { next.SetFocus(); });
      if (d_.inputs[i + 1].factorSelectedOnArrival) {
        next.setSelStart(0);
        next.setSelLength(Len(next.Text()));
      }
    } else if (!d_.lastFactorKeepsFocus) {
      SkipOnError([&] { Command1.SetFocus(); });
    }
  } catch (const std::exception&) {
  }
}

void MatrixWindow::ShowFactorLabel(int input, bool confirmed) {
  using Shade = MatrixWindowDesign::FactorShade;
  const std::size_t i = static_cast<std::size_t>(input);
  Label& l = *factorLabels[i];
  l.setCaption(program_.txt(Tbl::gTxtMatrixMsg, d_.inputs[i].factorMessage) + pFactorText[i]);
  if (d_.factorLabelsOnWindowColor)
    l.setBackColor(d_.backColor);
  else if (d_.factorLabelShade == Shade::Always || (d_.factorLabelShade == Shade::OnConfirm && confirmed))
    l.setBackColor(kFactorLabelColor);
  l.setVisible(true);
}

void MatrixWindow::RefuseKey(int input) {
  const char* own = d_.inputs[static_cast<std::size_t>(input)].noInputText;
  program_.MsgBox(own ? std::string(own) : program_.txt(Tbl::gTxtMsg, 7));
}

void MatrixWindow::HideEditors() {
  for (TextBox* e : editors) e->setVisible(false);
}

}  // namespace kv
