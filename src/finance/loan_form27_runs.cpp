// The three plan runs of the annuity loan window and their checks.
#include "common/evaluation_state.h"
#include "common/line_checks.h"
#include "common/number_field_checks.h"
#include "common/program.h"
#include "common/skip_on_error.h"
#include "finance/loan_form27.h"
#include "finance/loan_state.h"
#include "finance/loan_window_tools.h"

namespace kv {

// ---- input fields ----

bool Form27::FieldRefused(TextBox& field, int errorElement) {
  // errorElement picks the text shown for the field. The key handlers and the run pass the same
  // one for the same field: 42 for the debt, 3 for the interest, 43 for the redemption, 44 for the
  // monthly payment.
  return PlusNumberRefused(program(), field, txt(Tbl::gTxtFin, errorElement));
}

// Acts on Return only: cleans up the entry, checks it and hands the focus to the next control. A
// refused entry keeps the focus where it is.
void Form27::FieldReturn(Integer keyAscii, TextBox& field, int errorElement, Control& next) {
  if (keyAscii != vbKeyReturn) return;
  field.setText(CheckInputLine(program(), field.Text(), 0));
  if (FieldRefused(field, errorElement)) return;
  // A monthly payment replaces the redemption rate.
  if (&field == &Text6 && !Text6.Text().empty()) Text5.setText("");
  // The entry is already accepted here, so a control that cannot take the focus must not turn into
  // an error.
  SkipOnError([&] { next.SetFocus(); });
}

// Return leads from debt to interest rate, redemption rate, monthly payment and then to the run
// button.
void Form27::Text3_KeyPress(Integer& keyAscii) { FieldReturn(keyAscii, Text3, 42, Text4); }
void Form27::Text4_KeyPress(Integer& keyAscii) { FieldReturn(keyAscii, Text4, 3, Text5); }
void Form27::Text5_KeyPress(Integer& keyAscii) { FieldReturn(keyAscii, Text5, 43, Text6); }
void Form27::Text6_KeyPress(Integer& keyAscii) { FieldReturn(keyAscii, Text6, 44, cmdRun); }

void Form27::cmdRun_Click() {
  // A click that ends with a message leaves no plan of earlier inputs behind;
  // the column headings stay.
  WritePlanGridTitles(program(), Grid2);
  Text1.setText("");
  // Reset before the checks, so that a click refused below leaves no year count for a report.
  gNjahr = 0;
  if (!DecimalPointsAccepted(program(), {&Text3, &Text4, &Text5, &Text6})) return;
  RunAnnuityPlan();
}

// ---- the plain plan ----

namespace {

// Writes a plan row; `colour` gives each cell its background and text colour.
template <class Colour>
void WritePlanRow(FlexGrid& grid, Long row, const AnnuityRow& plan, Colour colour) {
  for (Long c = 0; c < 7; ++c) {
    grid.setRow(row);
    grid.setCol(c);
    // Black is set before the callback, which may replace it with the colour of a marked cell.
    // Both act on the current cell, hence the row and column first.
    grid.setCellForeColor(kBlack);
    colour(grid, c);
    grid.setCellAlignment(flexAlignCenterCenter);
    grid.setText(plan.cells[static_cast<std::size_t>(c)]);
  }
}

}  // namespace

bool Form27::RunAnnuityPlan() {
  Program& p = program();
  // This and the next object stand outside the try block, so they last through the message of a
  // fault and end on every way out.
  const GridRunView view(Grid2);
  LoanRunDecimals decimals(p);
  WritePlanGridTitles(program(), Grid2);
  Text1.setText("");
  // A number beyond the Double range reached by the plan ends the run with a
  // message instead of a fault that ends the program.
  try {
    return RunAnnuityPlanSteps();
  } catch (const VbError&) {
    p.MsgBox(txt(Tbl::gTxtMsg, 4));
    return false;
  }
}

// Checks the fields, derives the yearly payment, computes the plan and writes it. A refusal shows
// its message and returns false; an overflow is thrown to RunAnnuityPlan.
bool Form27::RunAnnuityPlanSteps() {
  Program& p = program();
  for (TextBox* field : {&Text3, &Text4, &Text5, &Text6}) field->setText(CheckInputLine(p, field->Text(), 0));
  if (FieldRefused(Text3, 42) || FieldRefused(Text4, 3)) return false;
  // A positive monthly payment replaces the redemption rate, so Text5 is checked only without one.
  if (!ReadsAsPositive(Text6.Text()) && FieldRefused(Text5, 43)) return false;
  if (FieldRefused(Text6, 44)) return false;
  // The narrower test comes first to get its own message. With a debt of 12000, a payment of 13000
  // stops here, 1500 stops at the next test with 18000 a year, and 1000 passes both, since 12000
  // is not less than 12000.
  if (Val(Text3.Text()) < Val(Text6.Text())) {
    p.MsgBox(txt(Tbl::gTxtFin, 45));
    return false;
  }
  if (Val(Text3.Text()) < 12 * Val(Text6.Text())) {
    p.MsgBox(txt(Tbl::gTxtFin, 46));
    return false;
  }

  gPlanTitle = txt(Tbl::gTxtFinModuleName, 8);
  Grid2Frame.setVisible(true);
  LabelFrameGrid2.setCaption("");
  Label2FrameGrid2.setForeColor(kBlack);
  Label2FrameGrid2.setFontBold(true);
  Label2FrameGrid2.setFontSize(8);
  Label2FrameGrid2.setCaption("");
  WritePlanGridTitles(p, Grid2);

  // Val stops at the first character that cannot belong to a number and would read "1,5" as 1; the
  // comma test below refuses such a field before a plan is computed.
  const double K = Val(Text3.Text());
  const double rate = Val(Text4.Text());
  double redemption = Val(Text5.Text());
  const double monthly = Val(Text6.Text());
  for (TextBox* field : {&Text3, &Text4, &Text5, &Text6})
    if (InStr(field->Text(), ",") > 0) {
      p.MsgBox(txt(Tbl::gTxtMsg, 5) + " ... (" + field->Text() + ")");
      return false;
    }

  if (monthly == 0 && redemption == 0) {
    p.MsgBox(txt(Tbl::gTxtFin, 40));
    return false;
  }
  // A debt of nothing has no plan: its last year would divide by a payment of 0.
  if (!(K > 0)) {
    p.MsgBox(txt(Tbl::gTxtFin, 39));
    return false;
  }
  double payment = 0;
  if (monthly > 0) {
    redemption = RedemptionRateFromMonthly(K, rate, monthly);
    payment = AnnuityPayment(K, rate, redemption);
    // The runs with extra payments read the rate back from Text5, so the derived rate has to be
    // written there. It is rounded to 6 places, while the payment above uses the unrounded value.
    Text5.setText(Str(VbRound(redemption, 6)));
    // A negative rate means that the payments do not cover the interest, such as 400 a month, 4800
    // a year, against 5000 on a debt of 100000 at 5 percent.
    if (redemption < 0) {
      p.MsgBox(txt(Tbl::gTxtFin, 47));
      return false;
    }
  } else {
    payment = AnnuityPayment(K, rate, redemption);
  }

  setFontSize(8);
  // Makes room for the longest plan before rows are written; a complete plan cuts the grid down
  // again below.
  Grid2.setRows(kMaxPlanYears + 1);
  ExtraPaymentCursor unused;
  const AnnuityPlan plan = ComputeAnnuityPlan(AnnuityMode::Plain, K, rate, payment, {}, unused, 0);
  for (std::size_t i = 0; i < plan.rows.size(); ++i) {
    const bool counted = plan.rows[i].counted;
    // Row 0 holds the titles, so plan row i goes into grid row i + 1.
    WritePlanRow(Grid2, static_cast<Long>(i + 1), plan.rows[i], [counted](FlexGrid& g, Long) {
      if (counted) g.setCellBackColor(kAnnuityCountedColor);
    });
  }
  switch (plan.end) {
    case PlanEnd::Complete: {
      Text1.setForeColor(kLoanBlue);
      Text1.setFontBold(!narrowScreen());
      const AnnuityLabels labels{txt(Tbl::gTxtFin, 28), txt(Tbl::gTxtFin, 29), txt(Tbl::gTxtFin, 30),
                                 txt(Tbl::gTxtFin, 31)};
      Text1.setText(AnnuitySummary(labels, plan.interestSum, plan.paymentSum, plan.lastYear));
      gNjahr = plan.lastYear;
      // A plan of 30 years leaves 35 rows: the titles in row 0 and four rows beyond row 30.
      Grid2.setRows(plan.lastYear + 5);
      break;
    }
    case PlanEnd::Over500Years:
      p.MsgBox(txt(Tbl::gTxtFin, 41));
      break;
    default:  // the plan's arithmetic left the Double range
      // Caught in RunAnnuityPlan, which shows the overflow message and returns false.
      throw VbError(kErrOverflow);
  }
  // A plain plan beyond 500 years still goes on to the extra payments, which
  // may shorten it.
  return true;
}

// ---- extra payments ----

std::vector<ExtraPaymentRow> Form27::ExtraTable() const {
  std::vector<ExtraPaymentRow> table;
  // Empty rows are copied too, so grid row r is always entry r - 1 of the table; the row numbers
  // in the cursor and in messages rely on this.
  for (Long r = 1; r <= 99 && r < Grid1.Rows(); ++r)
    table.push_back({std::string(Grid1.TextMatrix(r, 1)), std::string(Grid1.TextMatrix(r, 2))});
  return table;
}

void Form27::ChecksTJahr(Integer& year) {
  // The cursor gathers state kept in three members and in the shared loan state; all four values
  // are copied back after the call.
  ExtraPaymentCursor cursor{gNrofsTJ, gVZ, gnflag, program().part<LoanState>().gExtraPayPending};
  // The namespace is needed because the member function hides the free function of the same name.
  kv::ChecksTJahr(ExtraTable(), year, cursor);
  gNrofsTJ = cursor.rowsUsed;
  gVZ = cursor.row;
  gnflag = cursor.due;
  program().part<LoanState>().gExtraPayPending = cursor.pending;
}

void Form27::IPSonderTilgung() {
  Program& p = program();
  long& pending = p.part<LoanState>().gExtraPayPending;
  gIPfehler = 0;
  if (!Grid1.TextMatrix(1, 1).empty()) {
    pending = 0;
    if (!Grid1.TextMatrix(1, 2).empty()) {
      std::vector<std::string> years;
      // The first empty year ends the list: with years in rows 1, 2 and 4, only two are counted.
      for (Long r = 1; r <= 99 && !Grid1.TextMatrix(r, 1).empty(); ++r) {
        ++pending;
        years.emplace_back(Grid1.TextMatrix(r, 1));
      }
      for (const std::string& y : years)
        if (InStr(y, ".") > 0 || InStr(y, ",") > 0) {
          p.MsgBox(txt(Tbl::gTxtAnnuMsg, 1) + " ***" + y + " ***" + "\n\r" + txt(Tbl::gTxtFin, 19));
          gIPfehler = -1;
          return;
        }
      // Comparing neighbours is enough to prove the order. Equal years pass, so 3, 3, 5 is
      // accepted and 3, 5, 4 is refused.
      for (std::size_t i = 0; i + 1 < years.size(); ++i)
        if (Val(years[i]) > Val(years[i + 1])) {
          p.MsgBox(txt(Tbl::gTxtAnnuMsg, 2));
          gIPfehler = -1;
          return;
        }
      return;
    }
  }
  // A notice, not a refusal: gIPfehler stays 0 and RunWithExtras goes on.
  if (pending == 0) {
    p.MsgBox(txt(Tbl::gTxtAnnuMsg, 3));
    WritePlanGridTitles(program(), Grid2);
  }
}

bool Form27::ExtraCellsPass() {
  Program& p = program();
  // A new run starts with no extra-payment row used up; RunWithExtras hands this count to the
  // cursor.
  gNrofsTJ = 0;
  for (Long r = 1; r <= 99 && !Grid1.TextMatrix(r, 1).empty(); ++r) {
    const std::string year(Grid1.TextMatrix(r, 1));
    const std::string amount(Grid1.TextMatrix(r, 2));
    // 0 while the row passes, otherwise the column at fault, which also selects the heading named
    // in the message.
    Long failed = 0;
    Grid1.setTextMatrix(r, 1, CheckNumberCell(p, year));
    if (p.evaluation().gInputErrflag == 1) {
      failed = 1;
    } else {
      Grid1.setTextMatrix(r, 2, CheckNumberCell(p, amount));
      if (p.evaluation().gInputErrflag == 1) failed = 2;
      // The editor writes its text into the cell before Return checks it:
      // "1..5" is not 1 and "." is not 0. (A year holds no point: the run
      // refuses one with its own message.)
      if (!failed && !ReadsWholeAsNumber(amount)) failed = 2;
    }
    // The check wrote its own result into the cells; the user's text goes back before the outcome
    // is looked at, so it survives a refusal too.
    Grid1.setTextMatrix(r, 1, year);
    Grid1.setTextMatrix(r, 2, amount);
    if (failed) {
      p.MsgBox(txt(Tbl::gTxtMsg, 2) + "   " + std::string(Grid1.TextMatrix(0, failed)) + " :  <      " +
               (failed == 1 ? year : amount) + "      > ");
      return false;
    }
  }
  return true;
}

void Form27::Command1_Click() {
  // The cells are checked before the run starts, so a bad cell leaves the plan on display
  // untouched.
  if (ExtraCellsPass()) RunReducePayment();
}

void Form27::Command2_Click() {
  if (ExtraCellsPass()) RunShortenDuration();
}

void Form27::RunShortenDuration() { RunWithExtras(AnnuityMode::ShortenDuration); }

void Form27::RunReducePayment() { RunWithExtras(AnnuityMode::ReducePayment); }

// Runs the plain plan first, for its input checks, the rate it leaves in Text5 and the last year
// in gNjahr, then checks the table and writes the plan with extra payments over it.
void Form27::RunWithExtras(AnnuityMode mode) {
  const GridRunView view(Grid2);
  const bool shorten = mode == AnnuityMode::ShortenDuration;
  // A refused input has had its message: no plan of the extra payments is
  // computed from it. Where the grid is left without a plan, a report saved
  // afterwards lists no years either.
  if (!RunAnnuityPlan()) {
    gNjahr = 0;
    return;
  }
  Program& p = program();
  WritePlanGridTitles(program(), Grid2);
  // The object inside RunAnnuityPlan ended with that call, so this part of the run needs its own.
  LoanRunDecimals decimals(p);
  const std::string tag = shorten ? "(ErrAnnuT005)" : "(ErrAnnuT006)";
  const auto fault = [&] { p.MsgBox(txt(Tbl::gTxtMsg, 2) + "\n\r" + tag); };
  if (!shorten) Grid2Frame.setVisible(true);
  try {
    IPSonderTilgung();
  } catch (const VbError&) {
    // A year beyond the Double range cannot be compared: the run's fault
    // message rather than a fault that ends the program.
    gNjahr = 0;
    fault();
    return;
  }
  if (gIPfehler == -1) {
    WritePlanGridTitles(program(), Grid2);
    gNjahr = 0;
    if (!shorten) fault();
    return;
  }
  if (shorten) Grid2Frame.setVisible(true);
  WritePlanGridTitles(p, Grid2);

  try {
    const double K = Val(Text3.Text());
    const double rate = Val(Text4.Text());
    const double payment = AnnuityPayment(K, rate, Val(Text5.Text()));
    gPlanTitle = txt(Tbl::gTxtAnnuCap, shorten ? 1 : 2);
    const std::string note = Space(10) + txt(Tbl::gTxtAnnuCap, shorten ? 3 : 4);
    Grid2.setRows(kMaxPlanYears + 1);

    const std::vector<ExtraPaymentRow> table = ExtraTable();
    // The pending count was set by IPSonderTilgung and the rows used by ExtraCellsPass, so both
    // have to run before this line.
    ExtraPaymentCursor cursor{gNrofsTJ, gVZ, gnflag, p.part<LoanState>().gExtraPayPending};
    const AnnuityPlan plan = ComputeAnnuityPlan(mode, K, rate, payment, table, cursor, gNjahr);
    gNrofsTJ = cursor.rowsUsed;
    gVZ = cursor.row;
    gnflag = cursor.due;
    p.part<LoanState>().gExtraPayPending = cursor.pending;
    if (plan.extraSeen) {
      if (shorten) LabelFrameGrid2.setCaption("");
      Label2FrameGrid2.setForeColor(kBlack);
      Label2FrameGrid2.setFontBold(true);
      Label2FrameGrid2.setFontSize(8);
      Label2FrameGrid2.setCaption(note);
      // gVZ counts grid rows from 1, the table from 0.
      if (!shorten) gTjahr = CInt(Val(table[static_cast<std::size_t>(gVZ - 1)].year));
    }

    for (std::size_t i = 0; i < plan.rows.size(); ++i) {
      const AnnuityRow& row = plan.rows[i];
      WritePlanRow(Grid2, static_cast<Long>(i + 1), row, [&row, shorten](FlexGrid& g, Long c) {
        // In column 0 the colour of an extra payment wins over that of a counted year. Column 5 is
        // marked only in the mode that lowers the payment.
        if (c == 0 && row.extra) g.setCellBackColor(kAnnuityExtraColor);
        else if (c == 0 && row.counted) g.setCellBackColor(kAnnuityCountedColor);
        if (c == 1 && (row.counted || (row.extra && shorten))) g.setCellForeColor(kLoanBlue);
        if (c == 3 && row.extra) g.setCellBackColor(kAnnuityExtraColor);
        if (c == 5 && row.extra && !shorten) g.setCellBackColor(kAnnuityExtraColor);
      });
    }

    switch (plan.end) {
      case PlanEnd::ExtraExceedsDebt:
        if (shorten)
          p.MsgBox(txt(Tbl::gTxtAnnuMsg, 4) + txt(Tbl::gTxtAnnuMsg, 5) + Str(plan.faultRow) + txt(Tbl::gTxtAnnuMsg, 6) +
                   table[static_cast<std::size_t>(plan.faultRow - 1)].amount + ".");
        else
          p.MsgBox(txt(Tbl::gTxtAnnuMsg, 4));
        return;
      case PlanEnd::Over500Years:
        p.MsgBox(txt(Tbl::gTxtFin, 41));
        return;
      case PlanEnd::ArithmeticFault:
        fault();
        return;
      case PlanEnd::OutOfDebts:
        // Only a notice: unlike the cases above, this one goes on to the summary as a complete
        // plan does.
        p.MsgBox(txt(Tbl::gTxtAnnuMsg, 7));
        break;
      case PlanEnd::Complete:
        break;
    }
    Grid2.setRows(plan.lastYear + 5);
    if (!shorten) {
      Text1.setForeColor(kLoanBlue);
      Text1.setFontBold(true);
    }
    const AnnuityLabels labels{txt(Tbl::gTxtFin, 28), txt(Tbl::gTxtFin, 29), txt(Tbl::gTxtFin, 30),
                               txt(Tbl::gTxtFin, 31)};
    Text1.setText(AnnuitySummary(labels, plan.interestSum, plan.paymentSum, plan.lastYear));
    // Set last, because until here gNjahr holds the last year of the plain plan, which
    // ComputeAnnuityPlan takes as input.
    gNjahr = plan.lastYear;
  } catch (const std::exception&) {
    fault();
  }
}

}  // namespace kv
