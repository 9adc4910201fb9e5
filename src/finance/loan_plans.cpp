#include "finance/loan_plans.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// A step of the plan arithmetic: a result without a finite value (overflow,
// division by zero, invalid operation) is a run-time fault, as the
// floating-point status test of the plans reports it.
double Chk(double x) {
  if (!std::isfinite(x)) throw VbError(kErrOverflow);
  return x;
}

double Percent(double base, double ratePercent) { return Chk(Chk(base * ratePercent) / 100); }

double YearOfRow(const std::vector<ExtraPaymentRow>& table, long row) {
  if (row < 1 || row > static_cast<long>(table.size())) return 0;
  return Val(table[static_cast<std::size_t>(row - 1)].year);
}

}  // namespace

std::string PlanCellText(double value) {
  double r = VbRound(value);
  if (r == 0) r = 0;  // no "-0" for a debt that ends a hair below zero
  return Str(r);
}

double RedemptionRateFromMonthly(double debt, double ratePercent, double monthly) {
  return Chk(Chk(Chk(Chk(monthly * 12) / debt) * 100) - ratePercent);
}

ConstantRedemptionPlan ComputeConstantRedemptionPlan(double debt, double ratePercent, double redemptionPercent) {
  ConstantRedemptionPlan plan;
  try {
    double K = debt;
    const double T = Percent(redemptionPercent, debt);
    double S = 0;
    bool finalYear = false;
    int band = 0;
    for (Integer y = 1;; ++y) {
      if (y > kMaxPlanYears) {
        plan.end = PlanEnd::Over500Years;
        return plan;
      }
      const double I = Percent(K, ratePercent);
      plan.interestSum = Chk(plan.interestSum + I);
      plan.redemptionSum = Chk(plan.redemptionSum + T);
      double R, A;
      if (finalYear) {
        R = K;
        A = Chk(K + I);
      } else {
        R = T;
        A = Chk(I + T);
      }
      S = Chk(S + A);

      ConstantRedemptionRow row;
      row.cells = {Str(y), PlanCellText(K), PlanCellText(I), PlanCellText(R),
                   PlanCellText(A), PlanCellText(Chk(A / 12)), PlanCellText(S)};
      if (++band == 5) {
        row.tinted = true;
        band = 0;
      }
      plan.rows.push_back(std::move(row));

      // The regular redemption comes off in the final year too: K is then
      // the closing debt, zero or a little below.
      K = Chk(K - T);
      if (VbRound(K) > VbRound(T)) {
        finalYear = false;
      } else if (finalYear) {
        plan.redemptionSum = Chk(plan.redemptionSum + K);
        plan.years = y;
        plan.end = PlanEnd::Complete;
        return plan;
      } else {
        finalYear = true;
      }
    }
  } catch (const VbError&) {
    plan.end = PlanEnd::ArithmeticFault;
  }
  return plan;
}

std::string ConstantRedemptionSummary(const ConstantRedemptionLabels& labels, double interestSum,
                                      double redemptionSum, Integer years) {
  const double i = VbRound(interestSum);
  const double r = VbRound(redemptionSum);
  return labels.interestSum + Str(i) + Space(5) + labels.total + Str(r + i) + Space(5) + labels.duration +
         Str(years) + " " + labels.years;
}

double AnnuityPayment(double debt, double ratePercent, double redemptionPercent) {
  return Chk(Percent(debt, redemptionPercent) + Percent(debt, ratePercent));
}

double FinalYearMonths(double debt, double payment) {
  const double months = Chk(Chk(debt / payment) * 12);
  return -std::floor(-months);
}

void ChecksTJahr(const std::vector<ExtraPaymentRow>& table, Integer year, ExtraPaymentCursor& cursor) {
  cursor.due = false;
  cursor.amount = 0;
  // The table ends at its first row without a year (and after row 99). Its
  // years ascend, so the rows of one year follow each other; every one of
  // them applies. A row whose year has passed is never due.
  const long rows = std::min(99L, static_cast<long>(table.size()));
  while (cursor.rowsUsed < rows) {
    const ExtraPaymentRow& next = table[static_cast<std::size_t>(cursor.rowsUsed)];
    if (Trim(next.year).empty()) break;
    const double rowYear = Val(next.year);
    if (rowYear > year) break;
    ++cursor.rowsUsed;
    if (rowYear < year) continue;
    cursor.row = cursor.rowsUsed;
    --cursor.pending;
    cursor.due = true;
    cursor.amount = Chk(cursor.amount + Val(next.amount));
  }
}

AnnuityPlan ComputeAnnuityPlan(AnnuityMode mode, double debt, double ratePercent, double payment,
                               const std::vector<ExtraPaymentRow>& table, ExtraPaymentCursor& cursor,
                               Integer plainLastYear) {
  AnnuityPlan plan;
  double K = debt;
  double A = payment;
  const double p = ratePercent;
  int counter = 5;
  try {
    for (Integer y = 1;; ++y) {
      --counter;
      if (y > kMaxPlanYears) {
        plan.end = PlanEnd::Over500Years;
        return plan;
      }
      double R = Chk(A - Percent(K, p));
      bool extra = false;
      Integer extraYear = 0;
      if (mode != AnnuityMode::Plain) {
        ChecksTJahr(table, y, cursor);
        if (cursor.due) {
          extra = true;
          plan.extraSeen = true;
          if (mode == AnnuityMode::ReducePayment) extraYear = CInt(YearOfRow(table, cursor.row));
          R = Chk(R + cursor.amount);
          if (R > K) {
            plan.end = PlanEnd::ExtraExceedsDebt;
            plan.faultRow = cursor.row;
            return plan;
          }
        }
      }

      // The last year redeems what is left, paid over whole months.
      const bool last = Chk(K - R) < 1;
      double I;
      if (last) {
        // An extra payment can end the plan with a debt above the yearly
        // payment; its year still has no more than 12 months of interest.
        const double months = std::min(12.0, FinalYearMonths(K, A));
        R = K;
        I = Chk(Chk(Percent(K, p) / 12) * months);
        plan.paymentSum = Chk(plan.paymentSum + Chk(I + K));
      } else {
        I = Percent(K, p);
      }
      plan.interestSum = Chk(plan.interestSum + I);
      if (!last) plan.paymentSum = Chk(plan.paymentSum + Chk(Percent(K, p) + R));

      AnnuityRow row;
      double monthly;
      if (last) {
        // A plan of one year has no earlier month to compare with: its
        // regular monthly payment stands in.
        const double before = plan.rows.empty() ? VbRound(Chk(A / 12)) : Val(plan.rows.back().cells[5]);
        monthly = std::min(before, Chk(I + K));
      } else {
        monthly = Chk(A / 12);
      }
      row.cells = {Str(y),
                   PlanCellText(K),
                   PlanCellText(I),
                   PlanCellText(R),
                   PlanCellText(last ? Chk(I + K) : A),
                   PlanCellText(monthly),
                   PlanCellText(plan.paymentSum)};
      row.extra = extra;

      if (mode == AnnuityMode::ReducePayment && extra) {
        // The same end year, a lower payment for the years left.
        K = Chk(K - R);
        const int n = static_cast<Integer>(plainLastYear - extraYear);
        const double q = Chk(p / 100 + 1);
        const double qn = Chk(std::pow(q, n));
        A = Chk(Chk(Chk(K * qn) * Chk(q - 1)) / Chk(qn - 1));
        if (A == 0) {
          plan.end = PlanEnd::OutOfDebts;
          plan.lastYear = y;
          return plan;
        }
      }

      if (counter == 0) {
        row.counted = true;
        counter = 5;
      }
      plan.rows.push_back(std::move(row));

      if (last) {
        plan.end = PlanEnd::Complete;
        plan.lastYear = y;
        return plan;
      }
      if (!(mode == AnnuityMode::ReducePayment && extra)) K = Chk(K - R);
    }
  } catch (const VbError&) {
    plan.end = PlanEnd::ArithmeticFault;
  }
  return plan;
}

std::string AnnuitySummary(const AnnuityLabels& labels, double interestSum, double paymentSum, Integer lastYear) {
  return labels.interestSum + PlanCellText(interestSum) + Space(15) + labels.total + PlanCellText(paymentSum) +
         Space(15) + labels.duration + Str(lastYear) + " " + labels.years;
}

}  // namespace kv
