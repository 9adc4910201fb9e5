/*
 * Builds and runs three solver windows from one base class, with a constant SolverVariant
 * supplying the texts, the layout differences and the kind of solution. Loading lays out the
 * controls, and the Return handlers link the three fields and the run button. A click checks the
 * decimal points, then the number format, then plausibility, and only after that solves for the
 * four compounding frequencies and fills the grid. The fields are handled as a, b and c
 * throughout, and their meaning depends on the variant, so the label order and the solver calls
 * must agree.
 */
#include "finance/compound_solvers.h"

#include "common/heading_lines.h"
#include "common/heading_state.h"
#include "common/help_pages.h"
#include "common/number_field_checks.h"
#include "common/program.h"
#include "common/rounding.h"
#include "common/settings_state.h"
#include "common/skip_on_error.h"
#include "finance/compound_interest.h"

namespace kv {

namespace {

// The first three headings repeat the label texts in field order, and the fourth names the solved
// quantity. The label order also fixes what a, b and c mean in Implausible and Solve, so a
// reordering here needs the same change there.
const SolverVariant kDurationVariant{SolverKind::Duration, 2, 1, {10, 11, 12}, {1, 9, 3}, {1, 4, 3},
                                     {10, 11, 12, 13}, "(ErrZZ2Laufz002)", 300, true};
const SolverVariant kRateVariant{SolverKind::InterestRate, 3, 2, {10, 11, 13}, {1, 9, 2}, {1, 4, 2},
                                 {10, 11, 13, 14}, "(ErrZZ3Zins002)", 100, false};
// The fields here are Kn, n and p, so text 10, the first label of the other two variants, moves to
// the result column.
const SolverVariant kStartCapitalVariant{SolverKind::StartCapital, 11, 3, {11, 13, 12}, {9, 2, 3}, {4, 2, 3},
                                         {11, 13, 14, 10}, "(ErrZZ4Zins002)", 100, false};

FinanceFrameDesign DurationFrame() {
  FinanceFrameDesign f;
  f.windowNumber = 12;
  f.smartHostKey = "Smartzz2";
  f.helpPage = &ShowInfoPageZZ2;
  f.clickNeedsFrame1 = true;
  f.dblClickShowsFrame1 = true;
  return f;
}

FinanceFrameDesign SolverFrame(Integer number, void (*help)(Program&)) {
  FinanceFrameDesign f;
  f.windowNumber = number;
  f.smartHostKey = "Smartzz3";  // both solvers share the smart calculator's state
  f.helpPage = help;
  // The constructors of Formzz3 and Formzz4 fetch these two menus by the same names, so a renaming
  // has to be done in both places.
  f.leadingMenus = {"mnuDrucken", "mnuRechner"};
  f.clickNeedsFrame1 = true;
  f.dblClickShowsFrame1 = true;
  f.smartDecimals = 4;
  return f;
}

FontStyle SansSerif(Single size, bool bold) {
  FontStyle f;
  f.name = "MS Sans Serif";
  f.size = size;
  f.bold = bold;
  return f;
}

}  // namespace

// The variant is kept by reference and must outlive the window; the constants at the top of this
// file do.
CompoundSolverWindow::CompoundSolverWindow(Program& program, WindowSystem& windows, std::string className,
                                           FinanceFrameDesign frame, const SolverVariant& variant)
    : FinanceWindow(program, windows, std::move(className), std::move(frame)),
      Frame1(add<Frame>("Frame1")),
      LabelFrame1(add<Label>("LabelFrame1")),
      Label1(add<Label>("Label1")),
      L1(add<Label>("L1")),
      L2(add<Label>("L2")),
      L3(add<Label>("L3")),
      Text1(add<TextBox>("Text1")),
      Text2(add<TextBox>("Text2")),
      Text3(add<TextBox>("Text3")),
      cmdRun(add<CommandButton>("cmdRun")),
      Grid1(add<FlexGrid>("Grid1")),
      variant_(variant) {
  // Grid1 is left out and stays on the window itself, which is why Form_Resize has to move it
  // along with Frame1.
  for (Control* c : std::initializer_list<Control*>{&LabelFrame1, &Label1, &L1, &L2, &L3, &Text1, &Text2, &Text3,
                                                    &cmdRun})
    c->setContainer(&Frame1);
  // The tab order matches the order in which the Return handlers name the next control.
  int tab = 0;
  for (Control* c : std::initializer_list<Control*>{&Text1, &Text2, &Text3, &cmdRun}) c->setTabIndex(tab++);
  Text1.KeyPress = [this](Integer& k) { Text1_KeyPress(k); };
  Text2.KeyPress = [this](Integer& k) { Text2_KeyPress(k); };
  Text3.KeyPress = [this](Integer& k) { Text3_KeyPress(k); };
  cmdRun.Click = [this] { cmdRun_Click(); };
}

void CompoundSolverWindow::Form_Load() {
  Program& p = program();
  // The setting belongs to the program, not to this window, so loading a solver resets it for
  // other readers as well.
  p.settings().gDecimalPlaces = 2;
  TakeMainWindowIcon();
  SetHeadingLines(p);
  p.FillTextTables();

  setCaption(txt(Tbl::gTxtFinModuleName, variant_.title));
  setBackColor(kFinanceBackColor);
  Move(1000, 1000, 10500, 6900);
  // The proportions below use the size read back after Move, rounded to whole twips, and not the
  // numbers passed to it.
  const Single H = h_ = CInt(Height());
  const Single W = w_ = CInt(Width());

  Frame1.setFontSize(8);
  Frame1.setCaption("");
  // For a window of 10500 by 6900 the frame becomes 10350 wide and 2760 high.
  Frame1.Move(0.0044f * W, 0.0121f * H, W - 150, 0.4f * H);
  Frame1.setBackColor(BackColor());

  LabelFrame1.setAutoSize(true);
  LabelFrame1.Move(200, 100, LabelFrame1.Width(), 0.0362f * H);
  LabelFrame1.setBackColor(Frame1.BackColor());
  LabelFrame1.setCaption(p.headings().gHeadLine1 + p.headings().gHeadLine2);

  Label1.setFontSize(8);
  Label1.setFontBold(false);
  Label1.setBackColor(Frame1.BackColor());
  Label1.Move(0.02f * Frame1.Width(), LabelFrame1.Top() + LabelFrame1.Height() + 400, Label1.Width(), 300);

  const Single labelTop = Label1.Top() + Label1.Height() + 300;
  const Single labelHeight = 0.15f * Frame1.Height();
  // With a frame 10350 wide the three labels start at 207, 2407 and 4607, and the fields take over
  // these left edges.
  L1.Move(0.02f * Frame1.Width(), labelTop, 2000, labelHeight);
  L2.Move(L1.Left() + L1.Width() + 200, labelTop, L1.Width(), labelHeight);
  L3.Move(L2.Left() + L2.Width() + 200, labelTop, L1.Width(), labelHeight);
  for (Label* l : {&L1, &L2, &L3}) {
    l->setBackColor(BackColor());
    l->setFont(SansSerif(8.25f, true));
  }
  const Single fieldTop = L1.Top() + L1.Height() + 5;
  for (auto [field, label] : {std::pair{&Text1, &L1}, {&Text2, &L2}, {&Text3, &L3}}) {
    field->setBackColor(kFinanceFieldColor);
    field->setFont(SansSerif(8.25f, true));
    field->Move(label->Left(), fieldTop, L1.Width(), 372);
  }
  cmdRun.Move(Text3.Left() + Text3.Width() + 500, labelTop, 1800, 800);
  cmdRun.setBackColor(BackColor());
  cmdRun.setFont(SansSerif(9.75f, true));

  Grid1.setRows(5);
  Grid1.setCols(5);
  // In a window 6900 high the grid starts near 3143 for the duration solver (gap 300) and near
  // 2943 for the other two (gap 100).
  Grid1.Move(Frame1.Left(), Frame1.Top() + Frame1.Height() + variant_.gridGap, Frame1.Width(), 2000);
  if (variant_.gridLeftFromWidths) Grid1.setLeft((Frame1.Width() - Grid1.Width()) / 2);
  Grid1.setBackColorBkg(BackColor());
  Grid1.setBackColor(kWhite);
  Grid1.setForeColor(kBlack);
  Grid1.setFont(SansSerif(8.25f, false));
  // The cell font size applies to the current cell only, so each of the 25 cells is selected in
  // turn.
  for (Long r = 0; r < 5; ++r)
    for (Long c = 0; c < 5; ++c) {
      Grid1.setRow(r);
      Grid1.setCol(c);
      Grid1.setCellFontSize(8);
    }
  // Index -1 addresses all columns or rows at once. Five columns take 98.5 percent of the grid's
  // width and five rows 95 percent of its height, which leaves a little room for the borders.
  Grid1.setColWidth(-1, CLng(Grid1.Width() * 0.197));
  Grid1.setRowHeight(-1, CLng(Grid1.Height() * 0.19));
  Grid1.setBackColorFixed(kGridFixedColor);

  Text1.setToolTipText(txt(Tbl::gTxtFinTip, variant_.tips[0]));
  Text2.setToolTipText(txt(Tbl::gTxtFinTip, variant_.tips[1]));
  Text3.setToolTipText(txt(Tbl::gTxtFinTip, variant_.tips[2]));
  Grid1.setToolTipText(txt(Tbl::gTxtFinTip, 4));
  cmdRun.setToolTipText(txt(Tbl::gTxtFinTip, 8));

  SetFrameMenuCaptions();
  L1.setCaption(txt(Tbl::gTxtFin, variant_.labels[0]));
  L2.setCaption(txt(Tbl::gTxtFin, variant_.labels[1]));
  L3.setCaption(txt(Tbl::gTxtFin, variant_.labels[2]));
  cmdRun.setCaption(txt(Tbl::gTxtCap, 1));
  Label1.setAutoSize(true);
  Label1.setCaption(txt(Tbl::gTxtSolverCap, variant_.description));
}

// Keeps a minimum size and centres the frame; only left edges move, as the widths and heights
// inside stay those of the load. A size that cannot be set is skipped, so the centring still takes
// place.
void CompoundSolverWindow::Form_Resize() {
  if (WindowState() == vbMinimized) return;
  if (Width() <= 10500) SkipOnError([&] { setWidth(10500); });
  if (Height() <= 6200) SkipOnError([&] { setHeight(6200); });
  Frame1.setLeft((ScaleWidth() - Frame1.Width()) / 2);
  Grid1.setLeft(Frame1.Left());
}

// The three key handlers differ only in the field and the control that follows it; the last one
// leads to the run button.
void CompoundSolverWindow::Text1_KeyPress(Integer& keyAscii) {
  ReturnNormalisesField(program(), keyAscii, Text1, Text2);
}
void CompoundSolverWindow::Text2_KeyPress(Integer& keyAscii) {
  ReturnNormalisesField(program(), keyAscii, Text2, Text3);
}
void CompoundSolverWindow::Text3_KeyPress(Integer& keyAscii) {
  ReturnNormalisesField(program(), keyAscii, Text3, cmdRun);
}

void CompoundSolverWindow::cmdRun_Click() {
  // The view object lives until the handler returns, so it spans the early return below as well as
  // the whole run.
  const GridRunView view(Grid1);
  // Every click that ends with a message leaves no earlier result behind.
  WriteHeadings();
  for (TextBox* field : {&Text1, &Text2, &Text3}) {
    // The check gets a copy, so the text box keeps what the user typed whatever happens to the
    // string.
    std::string copy = field->Text();
    Integer refused = 0;
    CheckDecimalPoint(program(), copy, refused);
    if (refused) return;
  }
  RunSolver();
}

void CompoundSolverWindow::WriteHeadings() {
  Grid1.Clear();
  const std::string indent(8, ' ');
  WriteGridHeading(Grid1, 0, 0, indent + txt(Tbl::gTxtFin, 5), flexAlignLeftCenter);
  // Rows 1 to 4 take texts 6 to 9, in the order of kCompoundingFrequencies.
  for (int row = 1; row <= 4; ++row)
    WriteGridHeading(Grid1, row, 0, indent + txt(Tbl::gTxtFin, 5 + row), flexAlignLeftCenter);
  for (int col = 1; col <= 4; ++col)
    WriteGridHeading(Grid1, 0, col, txt(Tbl::gTxtFin, variant_.headings[col - 1]));
}

// The tests run in order and the first failure decides the message. Kn equal to K0 passes and
// gives a duration or a rate of 0. A K0 of 0 passes too, but its division then fails in the solver
// and ends in the catch block of RunSolver.
int CompoundSolverWindow::Implausible(double a, double b, double c) const {
  switch (variant_.kind) {
    case SolverKind::Duration:  // a K0, b Kn, c p
      if (b < a) return 16;
      if (c <= 0) return 15;
      return 0;
    case SolverKind::InterestRate:  // a K0, b Kn, c n
      if (b < a) return 16;
      if (c <= 0) return 17;
      return 0;
    case SolverKind::StartCapital:  // a Kn, b n, c p
      if (a <= 0) return 4;
      if (b <= 0) return 2;
      if (c <= 0) return 3;
      return 0;
  }
  return 0;
}

// Each variant's field order equals the parameter order of its solver, so a, b and c pass straight
// through.
double CompoundSolverWindow::Solve(double a, double b, double c, Integer perYear) const {
  switch (variant_.kind) {
    case SolverKind::Duration: return DurationYears(a, b, c, perYear);
    case SolverKind::InterestRate: return SolvedRatePercent(a, b, c, perYear);
    case SolverKind::StartCapital: return SolvedStartCapital(a, b, c, perYear);
  }
  return 0;
}

// Checks the fields, solves for all four frequencies and writes the grid. Each failing path calls
// decimals.restore() before its message box opens, and a new exit with a message should keep that
// order.
void CompoundSolverWindow::RunSolver() {
  Program& p = program();
  RunDecimals decimals(p);
  const Integer places = decimals.places();

  std::array<TextBox*, 3> fields{&Text1, &Text2, &Text3};
  for (std::size_t k = 0; k < fields.size(); ++k) {
    std::string tested = Trim(fields[k]->Text());
    Integer refused = 0;
    CheckPlusNumber(tested, refused);
    // A field has to pass both tests: the character test on the trimmed copy and the reading of
    // the untrimmed text as one whole number. The first refused field ends the run, so one message
    // appears at a time.
    if (refused || !ReadsWholeAsNumber(fields[k]->Text())) {
      decimals.restore();
      p.MsgBox(txt(Tbl::gTxtFin, variant_.fieldErrors[k]) + "   ***   " + tested + "   ***");
      return;
    }
  }

  WriteHeadings();
  try {
    const double a = FieldValue(Text1.Text());
    const double b = FieldValue(Text2.Text());
    const double c = FieldValue(Text3.Text());
    if (const int message = Implausible(a, b, c)) {
      decimals.restore();
      p.MsgBox(txt(Tbl::gTxtFin, message));
      return;
    }
    // All four results are ready before the first cell is written, so a failure at any frequency
    // leaves the headings alone and no half-filled rows.
    std::array<double, 4> results{};
    for (std::size_t i = 0; i < results.size(); ++i) {
      results[i] = Solve(a, b, c, kCompoundingFrequencies[i]);
      RoundDecimals(results[i], places);
    }
    // Row r shows results[r - 1] beside the unchanged inputs. For 1000 growing to 1210 in 2 years,
    // row 1 shows a rate of 10 and row 2, half-yearly, 9.76.
    for (Long row = 1; row <= 4; ++row) {
      WriteGridCell(Grid1, row, 1, Str(a));
      WriteGridCell(Grid1, row, 2, Str(b));
      WriteGridCell(Grid1, row, 3, Str(c));
      WriteGridCell(Grid1, row, 4, Str(results[row - 1]));
    }
  } catch (const std::exception&) {
    // Overflow and undefined steps of the solvers arrive here; the tag tells which of the three
    // windows failed.
    decimals.restore();
    p.MsgBox(txt(Tbl::gTxtMsg, 1) + "\n\r" + variant_.errorTag);
  }
}

FormZZ2::FormZZ2(Program& program, WindowSystem& windows)
    : CompoundSolverWindow(program, windows, kWindow.name, DurationFrame(), kDurationVariant) {}

// The base class is built first, with the menu names in its frame design, and only then are the
// two menus fetched.
Formzz3::Formzz3(Program& program, WindowSystem& windows)
    : CompoundSolverWindow(program, windows, kWindow.name, SolverFrame(13, &ShowInfoPageZZ3), kRateVariant),
      mnuDrucken(ownMenu("mnuDrucken")),
      mnuRechner(ownMenu("mnuRechner")) {
  mnuDrucken.setVisible(false);
  mnuRechner.setVisible(false);
}

Formzz4::Formzz4(Program& program, WindowSystem& windows)
    : CompoundSolverWindow(program, windows, kWindow.name, SolverFrame(14, &ShowInfoPageZZ4), kStartCapitalVariant),
      mnuDrucken(ownMenu("mnuDrucken")),
      mnuRechner(ownMenu("mnuRechner")) {
  mnuDrucken.setVisible(false);
  mnuRechner.setVisible(false);
}

}  // namespace kv
