// Loan repayment plans, free of any window: the plan with constant
// redemption, the annuity plan and its two variants with extra repayments.
// Every cell is the value rounded to whole units (halves to even) as its
// number text; the windows write the rows into their plan grids.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/runtime/vb.h"

namespace kv {

// Plans never run beyond this year.
inline constexpr Integer kMaxPlanYears = 500;

// A plan value as a grid cell: rounded to whole units, halves to even, and
// written as its number text (" 1000", "-2").
std::string PlanCellText(double value);

// How a plan computation ended.
enum class PlanEnd {
  Complete,          // the debt is paid off
  Over500Years,      // a year 501 would be needed; 500 rows computed
  ArithmeticFault,   // a step had no finite result; the rows so far stand
  ExtraExceedsDebt,  // an extra payment and the year's redemption exceed the debt
  OutOfDebts,        // (reduce payment) an extra payment cleared the debt; its year has no row
};

// ---- constant redemption ----

struct ConstantRedemptionRow {
  std::array<std::string, 7> cells;  // year, debt, interest, redemption, per year, per month, running sum
  bool tinted = false;               // every fifth plan row
};

struct ConstantRedemptionPlan {
  std::vector<ConstantRedemptionRow> rows;
  PlanEnd end = PlanEnd::Complete;
  double interestSum = 0;
  double redemptionSum = 0;  // with the closing debt of the final year, once complete
  Integer years = 0;         // rows of a completed plan
};

// The redemption rate (percent of the debt a year) that a first-year
// monthly payment gives: monthly x 12 / debt x 100 - rate. Raises
// VbError(kErrOverflow) when it has no finite value.
double RedemptionRateFromMonthly(double debt, double ratePercent, double monthly);

// Year by year: interest on the debt at the start of the year, the same
// redemption every year, and a final year that redeems what is left once
// the rounded debt no longer exceeds the rounded regular redemption.
ConstantRedemptionPlan ComputeConstantRedemptionPlan(double debt, double ratePercent, double redemptionPercent);

// The summary line under the plan (labels from the text tables).
struct ConstantRedemptionLabels {
  std::string interestSum, total, duration, years;
};
std::string ConstantRedemptionSummary(const ConstantRedemptionLabels& labels, double interestSum,
                                      double redemptionSum, Integer years);

// ---- annuity ----

// The yearly payment of an annuity plan: debt x rate / 100 + debt x rate of
// redemption / 100.
double AnnuityPayment(double debt, double ratePercent, double redemptionPercent);

// Months of a final year: debt / payment x 12, rounded up to whole months.
double FinalYearMonths(double debt, double payment);

// One row of the extra-payment table as typed: year and amount texts.
struct ExtraPaymentRow {
  std::string year, amount;
};

// Which extra payment is due: rows used so far (gNrofsTJ), the row whose
// amount applies (gVZ), whether one is due this year (gnflag), and the count
// of rows not yet applied (gExtraPayPending).
struct ExtraPaymentCursor {
  Integer rowsUsed = 0;
  Integer row = 0;
  bool due = false;
  long pending = 0;
  double amount = 0;  // the sum of the amounts due this year
};

// The rows of the table that a year uses up: every row of that year, in
// table order, their amounts added up; `row` is the last of them. table[0]
// is row 1; missing rows read as empty.
void ChecksTJahr(const std::vector<ExtraPaymentRow>& table, Integer year, ExtraPaymentCursor& cursor);

enum class AnnuityMode { Plain, ShortenDuration, ReducePayment };

struct AnnuityRow {
  std::array<std::string, 7> cells;
  bool counted = false;  // every fifth row
  bool extra = false;    // an extra payment applied in this year
};

struct AnnuityPlan {
  std::vector<AnnuityRow> rows;
  PlanEnd end = PlanEnd::Complete;
  double interestSum = 0;
  double paymentSum = 0;
  Integer lastYear = 0;    // year of completion (also for OutOfDebts)
  bool extraSeen = false;  // some year had an extra payment
  Integer faultRow = 0;    // table row of the refused extra payment
};

// The plan year by year. Plain ignores the table; ShortenDuration keeps the
// payment and adds each due extra payment to the year's redemption;
// ReducePayment also recomputes the payment after each extra payment for
// the years up to plainLastYear. The cursor is advanced as rows are used.
AnnuityPlan ComputeAnnuityPlan(AnnuityMode mode, double debt, double ratePercent, double payment,
                               const std::vector<ExtraPaymentRow>& table, ExtraPaymentCursor& cursor,
                               Integer plainLastYear);

// The summary line of an annuity plan.
struct AnnuityLabels {
  std::string interestSum, total, duration, years;
};
std::string AnnuitySummary(const AnnuityLabels& labels, double interestSum, double paymentSum, Integer lastYear);

}  // namespace kv
