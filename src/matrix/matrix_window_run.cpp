// The shared matrix window: the run, the evaluation pass, listings and the result grid.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "common/evaluation_state.h"
#include "common/heading_state.h"
#include "common/owner_clearance.h"
#include "common/program.h"
#include "common/rounding.h"
#include "common/skip_on_error.h"
#include "engine/evaluators/evaluator_engine.h"
#include "matrix/matrix_cell_evaluation.h"
#include "matrix/matrix_result_window.h"
#include "matrix/matrix_window.h"
#include "matrix/matrix_window_detail.h"
#include "platform/model/window_system.h"

namespace kv {

using namespace matrix_detail;

namespace {

// Holds a window's decimal places at 22 while it computes and puts the
// user's setting (limited to 22) back on every way out.
class DecimalsHold {
 public:
  DecimalsHold(Integer& places, bool active) : places_(places), active_(active) {
    if (places_ > 22) places_ = 22;
    saved_ = places_;
    if (active_) places_ = 22;
  }
  ~DecimalsHold() { places_ = saved_; }
  Integer saved() const { return saved_; }

 private:
  Integer& places_;
  bool active_;
  Integer saved_ = 0;
};

}  // namespace

bool MatrixWindow::ZeroFill() {
  for (std::size_t i = 0; i < grids.size(); ++i) {
    FlexGrid& g = *grids[i];
    const int in = static_cast<int>(i);
    const char caption0 = CellCaption(in, 1, 1)[0];
    for (Long r = 1; r <= Rows(in); ++r)
      for (Long c = 1; c <= Cols(in); ++c) {
        const std::string_view t = g.TextMatrix(r, c);
        // A caption starts with the matrix's small letter: other texts need not be compared.
        const bool caption = !t.empty() && t[0] == caption0 && t == CellCaption(in, r, c);
        if (caption || t.find_first_not_of(' ') == std::string_view::npos) {
          g.setTextMatrix(r, c, "0");
        } else if (t.find(',') != std::string_view::npos) {
          ReportCellComma(program_, std::string(t));
          return false;
        }
      }
  }
  return true;
}

MatrixStatus MatrixWindow::EvaluationPass() {
  EvaluationState& s = program_.evaluation();
  try {
    MatrixCellEvaluator evaluator(program_, windows());
    std::string text;  // each cell's text in turn, without a string of its own
    for (std::size_t i = 0; i < grids.size(); ++i) {
      const int in = static_cast<int>(i);
      const MatrixInputDesign& id = d_.inputs[i];
      pValues[i] = MatrixTable(Rows(in), Cols(in));
      for (Long r = 1; r <= Rows(in); ++r)
        for (Long c = 1; c <= Cols(in); ++c) {
          double v = 0;
          text.assign(grids[i]->TextMatrix(r, c));
          const CellOutcome outcome = evaluator.Cell(text, id.cellPairTag, v);
          switch (outcome) {
            case CellOutcome::Value:
              pValues[i](r, c) = v;
              continue;
            case CellOutcome::DomainError:
              s.gErrShownflag = 0;
              program_.MsgBox(program_.txt(Tbl::gTxtMatrixMsg, id.cellErrorMessage) + " (" +
                              (d_.plainCellNumbers ? CStr(r) + ";" + CStr(c) : Str(r) + ";" + Str(c)) + ")");
              return MatrixStatus::Failed;
            case CellOutcome::NotFinite:
              program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + kLfCr + d_.evaluationTag);
              return MatrixStatus::Failed;
            case CellOutcome::Refused:
              s.gEvalStatus = 0;
              s.gConstErrHost = 0;
              return MatrixStatus::Refused;
          }
        }
    }
    return MatrixStatus::Done;
  } catch (const std::exception&) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + kLfCr + d_.evaluationTag);
    return MatrixStatus::Failed;
  }
}

// Every value of every input times its factor, each read through its
// number text first (the values stand for their texts: the copies hold
// Str(v), the run reads Val(Str(v))); false (nothing changed) when a product
// is not finite.
bool MatrixWindow::ScaleValuesByFactors() {
  // Only the inputs with a factor other than 1 are made anew, each into a
  // matrix of its own until every product proved finite.
  std::vector<std::pair<std::size_t, MatrixTable>> scaled;
  for (std::size_t i = 0; i < pValues.size(); ++i) {
    const double f = FactorOf(static_cast<int>(i));
    if (f == 1) continue;
    const MatrixTable& from = pValues[i];
    MatrixTable m(from.rows(), from.cols());
    for (long r = 1; r <= m.rows(); ++r)
      for (long c = 1; c <= m.cols(); ++c) {
        const double v = eval::ReadBackValue(from(r, c)) * f;
        if (!std::isfinite(v)) return false;
        m(r, c) = v;
      }
    scaled.emplace_back(i, std::move(m));
  }
  for (auto& [i, m] : scaled) pValues[i] = std::move(m);
  return true;
}

void MatrixWindow::ReadValuesBack() {
  for (MatrixTable& t : pValues)
    for (Long r = 1; r <= t.rows(); ++r)
      for (Long c = 1; c <= t.cols(); ++c) t(r, c) = eval::ReadBackValue(t(r, c));
}

const MatrixTable& MatrixWindow::ValuesOf(int input) const { return pValues[static_cast<std::size_t>(input)]; }

double MatrixWindow::FactorOf(int input) const { return Val(pFactorText[static_cast<std::size_t>(input)]); }

void MatrixWindow::RunFailure(const std::string& message) {
  LabelZustandanzeige2.setVisible(false);
  program_.MsgBox(message);
}

// Every road to a run (cells typed, a load, a factor) ends here: a run that
// shows no result leaves nothing of an earlier one to show or save.
void MatrixWindow::Command1_Click() {
  if (!RunToResult()) ForgetResult();
}

void MatrixWindow::ForgetResult() {
  pHaveResult = false;
  // A list that shows a run's result is emptied; one untouched since the
  // opening keeps its heading lines.
  for (std::size_t l = 0; l < lists.size(); ++l)
    if (listings_[l].ofRun) EmptyList(static_cast<int>(l));
  for (MatrixTable& m : pListed) m = MatrixTable();
  SkipOnError([&] {
    FlexGrid* g = &GridR;
    if (d_.resultWindow) {
      auto* w = dynamic_cast<MatrixResultWindow*>(windows().loadedForm(d_.resultWindow));
      g = w ? &w->Grid : nullptr;
    }
    if (!g) return;
    for (Long r = 1; r < g->Rows(); ++r)
      for (Long c = 1; c < g->Cols(); ++c) g->setTextMatrix(r, c, "");
  });
}

bool MatrixWindow::RunToResult() {
  EvaluationState& s = program_.evaluation();
  DeckHoldOn();
  HideResult();
  // A run that fails leaves no result of an earlier one beside its message.
  if (!d_.resultWindow) FrameGridR.setVisible(false);
  for (Frame* f : listFrames) f->setVisible(false);
  if (LabelZustandanzeige) LabelZustandanzeige->setVisible(false);
  // Grids not yet built: the sizes as the fields hold them now. Built grids
  // run as built, with their typed cells: a size typed, or confirmed in an
  // earlier field, changes nothing until the last field builds the grids.
  if (!pGridsBuilt) {
    std::vector<Integer> sizes(d_.sizes.size(), 0);
    for (std::size_t f = 0; f < d_.sizes.size(); ++f)
      if (!SizeUsable(static_cast<int>(f), true, sizes[f])) return false;
    pSize = sizes;
    GridsFormatieren();
  } else if (d_.runChecksSizeDigits && !SizeFieldsHoldDigits()) {
    return false;
  }
  if (!ZeroFill()) return false;
  HideEditors();
  LabelZustandanzeige2.Move(d_.layout.noticeLeft, Frame1.Top() + Frame1.Height() + 50);
  LabelZustandanzeige2.setVisible(true);
  Refresh();
  DecimalsHold hold(d_.decimals(program_), d_.capDecimalsDuringRun);
  pRunDecimals = hold.saved();
  StandardSave(false);
  s.gEvalErrflag = 0;
  if (EvaluationPass() != MatrixStatus::Done) {
    LabelZustandanzeige2.setVisible(false);
    return false;
  }
  for (std::size_t i = 0; i < pFactorText.size(); ++i) {
    if (Val(pFactorText[i]) == 0) pFactorText[i] = "1";
    ShowFactorLabel(static_cast<int>(i), false);
  }
  if (d_.factorScalesValues && !ScaleValuesByFactors()) {
    RunFailure(program_.txt(Tbl::gTxtMsg, 1) + kLfCr + d_.evaluationTag);
    return false;
  }
  StandardSave(true);
  ReadValuesBack();
  try {
    pHaveResult = false;
    if (!Compute()) {
      LabelZustandanzeige2.setVisible(false);
      return false;
    }
    ListRun();
    ShowResultGrid(pListed[0]);
    pHaveResult = true;
    pResultSizes = pSize;
    LabelZustandanzeige2.setVisible(false);
    ShowResult();
    return true;
  } catch (const std::exception&) {
    RunFailure(program_.txt(Tbl::gTxtMsg, 1) + d_.failureMessage);
    return false;
  }
}

void MatrixWindow::ListRun() {
  const HeadingState& s = program_.headings();
  // Every list is emptied, and each is written from its matrix as it shows:
  // the run hides them all, and a million lines nobody looks at yet are
  // not made.
  for (ListBox* box : lists) box->Clear();
  for (std::size_t l = 0; l < d_.lists.size(); ++l) {
    const MatrixListDesign& ld = d_.lists[l];
    listings_[l] = Listing{true, false,
                           {s.gHeadLine1, s.gHeadLine2, std::string(), program_.txt(ld.titleTable, ld.title),
                            std::string()}};
  }
}

void MatrixWindow::FillList(int list, std::vector<std::string> spare) {
  Listing& listing = listings_[static_cast<std::size_t>(list)];
  const MatrixTable& m = pListed[static_cast<std::size_t>(list)];
  ListBox& box = *lists[static_cast<std::size_t>(list)];
  box.Clear();
  // The lines take the room of the spare strings first: filled again, a list
  // of a million lines allocates no new line.
  std::vector<std::string> lines = std::move(spare);
  const std::size_t count = listing.head.size() + static_cast<std::size_t>(m.rows() * (m.cols() + 1));
  if (lines.size() > count) lines.resize(count);
  lines.reserve(count);
  std::size_t used = 0;
  auto next = [&]() -> std::string& {
    if (used == lines.size()) lines.emplace_back();
    return lines[used++];
  };
  for (const std::string& h : listing.head) next() = h;
  const std::string cell = Space(5) + program_.txt(Tbl::gTxtAbout, 1) + " (";
  // The numbers of the columns are the same in every row: made once.
  std::vector<std::string> colTexts;
  for (Long c = 1; c <= m.cols(); ++c) colTexts.push_back(";" + Str(c) + ")= ");
  char value[32];
  for (Long r = 1; r <= m.rows(); ++r) {
    const std::string head = cell + Str(r);
    for (Long c = 1; c <= m.cols(); ++c) {
      const std::string& col = colTexts[static_cast<std::size_t>(c - 1)];
      const std::size_t length = StrChars(m(r, c), value);
      std::string& line = next();
      line.clear();
      line.reserve(head.size() + col.size() + length);
      line.append(head).append(col).append(value, length);
    }
    next() = d_.listRowSeparator;
  }
  box.AddItems(std::move(lines));
  listing.held = true;
  // Shown again, the list stands where the user left it.
  if (listing.listIndex >= 0 && listing.listIndex < box.ListCount()) box.setListIndex(listing.listIndex);
  if (listing.topIndex > 0 && listing.topIndex < box.ListCount()) box.setTopIndex(listing.topIndex);
}

std::vector<std::string> MatrixWindow::SetListAside(int list) {
  Listing& listing = listings_[static_cast<std::size_t>(list)];
  ListBox& box = *lists[static_cast<std::size_t>(list)];
  listing.topIndex = box.TopIndex();
  listing.listIndex = box.ListIndex();
  listing.held = false;
  return box.TakeItems();
}

void MatrixWindow::EmptyList(int list) {
  lists[static_cast<std::size_t>(list)]->Clear();
  listings_[static_cast<std::size_t>(list)] = Listing{};
}

// Made in buf (room for 32 characters): a million result cells take no
// string of their own on the way to the grid.
std::string_view MatrixWindow::RoundedText(double v, char* buf) const {
  std::size_t length = StrChars(v, buf);
  if (d_.halfEven) {
    if (pRunDecimals >= 0 && pRunDecimals < 22 && std::string_view(buf, length).find('E') == std::string_view::npos) {
      const double rounded = VbRound(v, pRunDecimals);
      if (std::bit_cast<std::uint64_t>(rounded) != std::bit_cast<std::uint64_t>(v)) length = StrChars(rounded, buf);
    }
    return {buf, length};
  }
  // The number text of v serves the rounding and, when it leaves v as it is, the result.
  const double rounded = RoundDecimalsOfText(v, pRunDecimals, std::string_view(buf, length));
  if (std::bit_cast<std::uint64_t>(rounded) != std::bit_cast<std::uint64_t>(v)) length = StrChars(rounded, buf);
  return {buf, length};
}

// The in-window result grid for a rows x cols result: grey heads, plain
// and centred, and empty cells; the corner keeps its format.
void MatrixWindow::ShapeResultPanel(Long rows, Long cols, const char* corner) {
  FlexGrid& g = GridR;
  g.setRedraw(false);
  g.setRows(rows + 1);
  g.setCols(cols + 1);
  g.ClearTexts();
  g.setBackColorBkg(kHeadColor);
  g.setTextMatrix(0, 0, corner);
  for (Long r = 1; r <= rows; ++r) WriteHeadCell(g, r, 0, kGrey, Str(r));
  for (Long c = 1; c <= cols; ++c) WriteHeadCell(g, 0, c, kGrey, Str(c));
  g.setRedraw(true);
}

FlexGrid& MatrixWindow::ResultGrid() {
  if (d_.resultWindow) return windows().form<MatrixResultWindow>(d_.resultWindow).Grid;
  return GridR;
}

void MatrixWindow::ShowResultGrid(const MatrixTable& r) {
  FlexGrid& g = ResultGrid();
  if (d_.resultWindow) {
    windows().form<MatrixResultWindow>(d_.resultWindow).Setup(static_cast<Integer>(r.rows()),
                                                               static_cast<Integer>(r.cols()));
  } else {
    ShapeResultPanel(r.rows(), r.cols(), " Matrix R:");
    FrameGridrLabel.setCaption(program_.txt(Tbl::gTxtMatrixCap, d_.resultCaption));
  }
  // The data cells take the grid's own format (white, bold, centred); only
  // their texts are written one by one.
  g.setRedraw(false);
  g.setBackColor(kWhite);
  g.setFontBold(true);
  for (Long j = 1; j <= r.cols(); ++j) g.setColAlignment(j, flexAlignCenterCenter);
  std::size_t longest = 0;
  char buf[32];
  for (Long i = 1; i <= r.rows(); ++i)
    for (Long j = 1; j <= r.cols(); ++j) {
      const std::string_view t = RoundedText(r(i, j), buf);
      longest = std::max(longest, t.size());
      g.setTextMatrix(i, j, t);
    }
  // The corner names the result (" A + B ", " A - B " or " Matrix R:"), centred.
  const auto& label = d_.resultLabels[pOperation == -1 && d_.resultLabels.size() > 1 ? 1 : 0];
  g.setRow(0);
  g.setCol(0);
  g.setCellAlignment(flexAlignCenterCenter);
  if (!d_.resultWindow) g.setCellBackColor(kHeadColor);
  g.setText(label.corner);
  // The view starts at the first element.
  g.setRow(1);
  g.setCol(1);
  g.showFromStart();
  g.setRedraw(true);
  if (d_.resultWindow) {
    MatrixResultWindow& w = windows().form<MatrixResultWindow>(d_.resultWindow);
    if (label.captionTail > 0)
      w.setCaption(program_.txt(Tbl::gTxtMatrixCap, 5) + program_.txt(Tbl::gTxtMatrixCap, label.captionTail));
    w.FitTo(longest);
  }
}

void MatrixWindow::ShowResult() {
  if (d_.resultWindow) {
    SkipOnError([&] {
      MatrixResultWindow& w = windows().form<MatrixResultWindow>(d_.resultWindow);
      w.Grid.setVisible(true);
      ZOrder(vbSendToBack);
      ShowBesideOwner(w, *this, *services().screen);
      w.ZOrder(vbBringToFront);
    });
  } else {
    FrameGridR.setVisible(true);
    FrameGridR.ZOrder(0);
    SkipOnError([&] { frameGridRcmd.SetFocus(); });
  }
}

void MatrixWindow::HideResult() {
  if (d_.resultWindow) {
    SkipOnError([&] {
      if (auto* w = dynamic_cast<MatrixResultWindow*>(windows().loadedForm(d_.resultWindow)); w && w->Visible()) {
        w->DeckHoldOn();
        w->Hide();
      }
    });
  }
}

}  // namespace kv
