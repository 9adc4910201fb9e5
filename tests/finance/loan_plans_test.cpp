// The loan plans without a window: constant redemption, the annuity plan,
// extra payments and the report lines.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "finance/loan_plans.h"
#include "finance/loan_report.h"

namespace kv {
namespace {

using Cells = std::array<std::string, 7>;

// Halves go to the even neighbour, so 12.5 gives 12 but 13.5 gives 14. The leading blank stands
// where a minus sign would, and -0.3, which rounds to zero, must show the blank and not a sign.
TEST(LoanPlanCells, RoundHalvesToEvenAndNeverShowMinusZero) {
  const std::pair<double, const char*> cases[] = {
      {12.5, " 12"}, {13.5, " 14"}, {2422.5, " 2422"}, {1000, " 1000"}, {-0.3, " 0"}, {-2.6, "-3"}, {0.49, " 0"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(PlanCellText(value), text) << value;
}

TEST(ConstantRedemption, TenYearPlanRowsSumsAndBands) {
  // The arguments are debt, interest and redemption, the last two in percent a year. The 10 % is
  // taken of the first debt, so 100 is redeemed every year and the debt is gone after exactly ten.
  const ConstantRedemptionPlan plan = ComputeConstantRedemptionPlan(1000, 5, 10);
  ASSERT_EQ(plan.end, PlanEnd::Complete);
  ASSERT_EQ(plan.years, 10);
  ASSERT_EQ(plan.rows.size(), 10u);
  // The cells are year, debt at its start, interest, redemption, both together, the monthly share
  // and the running total of payments. Here 150 / 12 = 12.5 shows as 12, since halves round to
  // even.
  EXPECT_EQ(plan.rows[0].cells, (Cells{" 1", " 1000", " 50", " 100", " 150", " 12", " 150"}));
  EXPECT_EQ(plan.rows[1].cells, (Cells{" 2", " 900", " 45", " 100", " 145", " 12", " 295"}));
  // The total of 1275 is the loan of 1000 plus interest of 50 + 45 + ... + 5 = 275.
  EXPECT_EQ(plan.rows[9].cells, (Cells{" 10", " 100", " 5", " 100", " 105", " 9", " 1275"}));
  for (std::size_t i = 0; i < plan.rows.size(); ++i) EXPECT_EQ(plan.rows[i].tinted, (i + 1) % 5 == 0) << i;
  const ConstantRedemptionLabels labels{"Sum interest payment: ", "Sum redemption & interest: ", "Duration: ", "years"};
  // The redemption sum goes in without interest; the summary adds the two to reach 1275.
  // AnnuitySummary differs: it is handed the payment sum with the interest already in it.
  EXPECT_EQ(ConstantRedemptionSummary(labels, plan.interestSum, plan.redemptionSum, plan.years),
            "Sum interest payment:  275     Sum redemption & interest:  1275     Duration:  10 years");
}

TEST(ConstantRedemption, MonthlyPaymentGivesTheRateAndAShortFinalYear) {
  // 15 a month is 180 a year, which is 18 % of 1000; less 6 % interest, 12 % is left for
  // redemption.
  const double rate = RedemptionRateFromMonthly(1000, 6, 15);
  EXPECT_DOUBLE_EQ(rate, 12);
  const ConstantRedemptionPlan plan = ComputeConstantRedemptionPlan(1000, 6, rate);
  ASSERT_EQ(plan.end, PlanEnd::Complete);
  ASSERT_EQ(plan.years, 9);
  EXPECT_EQ(plan.rows[0].cells, (Cells{" 1", " 1000", " 60", " 120", " 180", " 15", " 180"}));
  // Eight years redeem 8 x 120 = 960, so the ninth has only 40 to redeem instead of 120. Its
  // interest of 2.4 makes a payment of 42.4, or 3.53 a month, shown as 4.
  EXPECT_EQ(plan.rows[8].cells, (Cells{" 9", " 40", " 2", " 40", " 42", " 4", " 1281"}));
  EXPECT_EQ(VbRound(plan.interestSum), 281);
  // Each sum is rounded before the addition: 280.8 becomes 281, and 1000 is added to it.
  EXPECT_EQ(VbRound(plan.interestSum) + VbRound(plan.redemptionSum), 1281);
}

// A plan may last 500 years at most. Redeeming 2 a year clears 1000 in exactly 500 and is still
// complete; redeeming 1 a year leaves 500 unpaid and is not. A negative redemption makes the debt
// grow, so only the limit ends that run.
TEST(ConstantRedemption, DurationLimits) {
  const struct {
    double redemption;
    PlanEnd end;
    std::size_t rows;
    const char* lastRedemption;
    const char* lastPayment;
  } cases[] = {
      {30, PlanEnd::Complete, 4, " 100", " 105"},
      {0.2, PlanEnd::Complete, 500, " 2", " 2"},
      {0.1, PlanEnd::Over500Years, 500, " 1", " 26"},  // year 500 starts on a debt of 501
      {-0.2, PlanEnd::Over500Years, 500, "-2", nullptr},  // a monthly payment below the interest
  };
  for (const auto& c : cases) {
    const ConstantRedemptionPlan plan = ComputeConstantRedemptionPlan(1000, 5, c.redemption);
    EXPECT_EQ(plan.end, c.end) << c.redemption;
    // A run stopped by the limit keeps its 500 rows. This has to be an ASSERT, because back()
    // below needs a row.
    ASSERT_EQ(plan.rows.size(), c.rows) << c.redemption;
    EXPECT_EQ(plan.rows.back().cells[3], c.lastRedemption) << c.redemption;
    // A null lastPayment means that the case leaves the payment cell unchecked.
    if (c.lastPayment) {
      EXPECT_EQ(plan.rows.back().cells[4], c.lastPayment) << c.redemption;
    }
  }
  // 4 a month is 48 a year, or 4.8 % of 1000, which is below the 5 % interest. The expected value
  // is written as a subtraction because 4.8 - 5 in doubles is further from the literal -0.2 than
  // EXPECT_DOUBLE_EQ tolerates.
  EXPECT_DOUBLE_EQ(RedemptionRateFromMonthly(1000, 5, 4), 4.8 - 5);
}

TEST(ConstantRedemption, OverflowIsAFaultNotAPlan) {
  // The first year's interest would be about 1e316, beyond the range of a double, so the run
  // faults before it has a row to keep.
  const ConstantRedemptionPlan plan = ComputeConstantRedemptionPlan(1e308, 1e10, 10);
  EXPECT_EQ(plan.end, PlanEnd::ArithmeticFault);
  EXPECT_TRUE(plan.rows.empty());
}

// ---- annuity ----

AnnuityPlan Plain(double debt, double rate, double redemption) {
  // A plain run has no extra payments: the table is empty, the cursor is fresh, and 0 stands in
  // for the length of an earlier plan.
  ExtraPaymentCursor cursor;
  return ComputeAnnuityPlan(AnnuityMode::Plain, debt, rate, AnnuityPayment(debt, rate, redemption), {}, cursor, 0);
}

TEST(AnnuityPlan, WorkedExampleRowByRow) {
  // The yearly payment is (5 + 10) % of 100000 = 15000 and stays fixed. Each year's interest is
  // lower than the last, and redemption takes up the difference. In year 9 the debt left is
  // 4508.91, which needs 4 months, so interest is 4508.91 x 5 % x 4 / 12 = 75 and the total 4584.
  const AnnuityPlan plan = Plain(100000, 5, 10);
  ASSERT_EQ(plan.end, PlanEnd::Complete);
  ASSERT_EQ(plan.lastYear, 9);
  const Cells expected[] = {
      {" 1", " 100000", " 5000", " 10000", " 15000", " 1250", " 15000"},
      {" 2", " 90000", " 4500", " 10500", " 15000", " 1250", " 30000"},
      {" 3", " 79500", " 3975", " 11025", " 15000", " 1250", " 45000"},
      {" 4", " 68475", " 3424", " 11576", " 15000", " 1250", " 60000"},
      {" 5", " 56899", " 2845", " 12155", " 15000", " 1250", " 75000"},
      {" 6", " 44744", " 2237", " 12763", " 15000", " 1250", " 90000"},
      {" 7", " 31981", " 1599", " 13401", " 15000", " 1250", " 105000"},
      {" 8", " 18580", " 929", " 14071", " 15000", " 1250", " 120000"},
      {" 9", " 4509", " 75", " 4509", " 4584", " 1250", " 124584"},
  };
  ASSERT_EQ(plan.rows.size(), std::size(expected));
  for (std::size_t i = 0; i < plan.rows.size(); ++i) {
    EXPECT_EQ(plan.rows[i].cells, expected[i]) << "year " << i + 1;
    EXPECT_EQ(plan.rows[i].counted, i == 4) << "year " << i + 1;
  }
  const AnnuityLabels labels{"Sum interest payment: ", "Sum redemption & interest: ", "Duration: ", "years"};
  // 124584 is the payment sum as passed in, that is 100000 plus the interest of 24584.
  EXPECT_EQ(AnnuitySummary(labels, plan.interestSum, plan.paymentSum, plan.lastYear),
            "Sum interest payment:  24584" + std::string(15, ' ') + "Sum redemption & interest:  124584" +
                std::string(15, ' ') + "Duration:  9 years");
}

TEST(AnnuityPlan, FinalYearMonthsRoundUp) {
  // Each pair is the debt left and the yearly payment. 4508.91 / 15000 x 12 = 3.6 gives 4 months,
  // and a hair over one month's payment already costs a second month. An exact quotient must not
  // be pushed up: 500 / 1500 x 12 stays 4.
  const std::pair<std::pair<double, double>, double> cases[] = {
      {{4508.91, 15000}, 4}, {{1000, 1000}, 12}, {{1000.00001, 12000}, 2}, {{500, 1500}, 4}};
  for (const auto& [in, months] : cases) EXPECT_EQ(FinalYearMonths(in.first, in.second), months) << in.first;
}

TEST(AnnuityPlan, FinalYearMonthlyCellTakesTheSmallerAmount) {
  // Year 2 pays only 1000: less than the regular 1100 a month... per year it is
  // 1100 x 12 = 13200 a year against a last-year total of about 1005.
  const AnnuityPlan plan = Plain(13000, 6, 95.5);
  ASSERT_EQ(plan.end, PlanEnd::Complete);
  ASSERT_EQ(plan.rows.size(), 2u);
  const double total = Val(plan.rows[1].cells[4]);
  EXPECT_LT(total, Val(plan.rows[0].cells[5]));
  EXPECT_EQ(plan.rows[1].cells[5], plan.rows[1].cells[4]);
  // A one-year plan compares with its own regular monthly payment.
  const AnnuityPlan single = Plain(1000, 5, 100);
  ASSERT_EQ(single.rows.size(), 1u);
  // 1050 a year is 87.5 a month, and the half goes to the even 88.
  EXPECT_EQ(single.rows[0].cells[5], " 88");
}

TEST(AnnuityPlan, NeverPaidOffStopsAfter500Years) {
  const AnnuityPlan plan = Plain(1000, 0, 0.1);  // 1 a year without interest
  EXPECT_EQ(plan.end, PlanEnd::Over500Years);
  EXPECT_EQ(plan.rows.size(), 500u);
}

TEST(ExtraPayments, EveryRowAppliesInItsYearAndOneYearsAmountsAddUp) {
  // What one year should take from the table. The defaulted comparison lets whole vectors of these
  // be matched in one EXPECT_EQ.
  struct Due {
    int year, row;
    double amount;
    bool operator==(const Due&) const = default;
  };
  const struct {
    std::vector<const char*> years;
    std::vector<Due> due;  // year, last row used, the year's amount
    int rowsUsed;
  } cases[] = {
      {{"3", "5", "5", "8"}, {{3, 1, 100}, {5, 3, 500}, {8, 4, 400}}, 4},
      {{"3", "3", "5"}, {{3, 2, 300}, {5, 3, 300}}, 3},
      // The table ends at the first row without a year.
      {{"2", "", "4"}, {{2, 1, 100}}, 1},
      // A year that has passed never applies and holds up no later row.
      {{"0", "4"}, {{4, 2, 200}}, 2},
  };
  for (const auto& c : cases) {
    std::vector<ExtraPaymentRow> table;
    int n = 0;
    // Row n carries the amount 100 x n, so a year's sum tells which rows went into it: 500 in year
    // 5 can only be rows 2 and 3.
    for (const char* y : c.years) table.push_back({y, std::to_string(100 * ++n)});
    // One cursor serves all the years of a case, as it carries the position in the table from call
    // to call. The years must therefore be asked for in rising order, and each case needs a new
    // cursor.
    ExtraPaymentCursor cursor;
    // ChecksTJahr is called directly here, so the test sets the count of pending rows itself.
    // Blank rows are counted too; the case with an empty year shows that the table still ends
    // there.
    cursor.pending = static_cast<long>(c.years.size());
    std::vector<Due> due;
    for (Integer year = 1; year <= 10; ++year) {
      ChecksTJahr(table, year, cursor);
      // Row and amount are read only in a year with a payment due.
      if (cursor.due) due.push_back({year, cursor.row, cursor.amount});
    }
    EXPECT_EQ(due, c.due) << c.years.size();
    EXPECT_EQ(cursor.rowsUsed, c.rowsUsed);
  }
}

// The default of 9 is the length of the plain plan at 5 %, worked out row by row above.
// ReducePayment spreads the debt up to that year, so a test with another rate must pass the
// matching length.
AnnuityPlan WithExtras(AnnuityMode mode, std::vector<ExtraPaymentRow> table, Integer plainLastYear = 9,
                       double rate = 5) {
  ExtraPaymentCursor cursor;
  return ComputeAnnuityPlan(mode, 100000, rate, AnnuityPayment(100000, rate, 10), table, cursor, plainLastYear);
}

TEST(ExtraPayments, ShortenDurationAddsToRedemptionAndEndsSooner) {
  const AnnuityPlan plan = WithExtras(AnnuityMode::ShortenDuration, {{"2", "20000"}});
  ASSERT_EQ(plan.end, PlanEnd::Complete);
  EXPECT_LT(plan.lastYear, 9);
  EXPECT_EQ(plan.rows[1].cells[3], " 30500");  // 10500 regular + 20000 extra
  EXPECT_EQ(plan.rows[2].cells[1], " 59500");
  EXPECT_TRUE(plan.rows[1].extra);
  EXPECT_FALSE(plan.rows[0].extra);
  // The payment cell leaves the extra amount out, while the redemption cell includes it.
  EXPECT_EQ(plan.rows[1].cells[4], " 15000");  // the payment stays
}

TEST(ExtraPayments, ReducePaymentKeepsTheEndYearAndLowersThePayment) {
  const AnnuityPlan plan = WithExtras(AnnuityMode::ReducePayment, {{"2", "20000"}});
  ASSERT_EQ(plan.end, PlanEnd::Complete);
  EXPECT_GE(plan.lastYear, 9);
  EXPECT_EQ(plan.rows[1].cells[4], " 15000");  // the row shows the year's own payment
  const double before = Val(plan.rows[1].cells[4]);
  const double after = Val(plan.rows[2].cells[4]);
  // 59500 left, paid over the 7 years to year 9 at 5%.
  const double q7 = std::pow(1.05, 7);
  // This is the annuity formula, debt x q^n x i / (q^n - 1), with n = 7 for years 3 to 9. It gives
  // about 10283 instead of 15000, and the new payment applies from the year after the extra one.
  EXPECT_EQ(after, VbRound(59500 * q7 * 0.05 / (q7 - 1)));
  EXPECT_LT(after, before);
}

// Worked plans of 100000 at 5 % with 10 % redemption (15000 a year) and a
// table in which two rows share a year: every row applies, in table order.
TEST(ExtraPayments, WorkedShortenDurationPlan) {
  // Both rows of year 4 count: 11839 of regular redemption plus 2000 and 3000 gives 16839. The
  // running total takes in the extras as well, rising by 20000 that year although the payment cell
  // says 15000.
  const AnnuityPlan plan =
      WithExtras(AnnuityMode::ShortenDuration, {{"2", "5000"}, {"4", "2000"}, {"4", "3000"}, {"6", "1000"}});
  ASSERT_EQ(plan.end, PlanEnd::Complete);
  const Cells expected[] = {
      {" 1", " 100000", " 5000", " 10000", " 15000", " 1250", " 15000"},
      {" 2", " 90000", " 4500", " 15500", " 15000", " 1250", " 35000"},
      {" 3", " 74500", " 3725", " 11275", " 15000", " 1250", " 50000"},
      {" 4", " 63225", " 3161", " 16839", " 15000", " 1250", " 70000"},
      {" 5", " 46386", " 2319", " 12681", " 15000", " 1250", " 85000"},
      {" 6", " 33706", " 1685", " 14315", " 15000", " 1250", " 101000"},
      {" 7", " 19391", " 970", " 14030", " 15000", " 1250", " 116000"},
      {" 8", " 5360", " 112", " 5360", " 5472", " 1250", " 121472"},
  };
  ASSERT_EQ(plan.rows.size(), std::size(expected));
  for (std::size_t i = 0; i < plan.rows.size(); ++i) {
    // Cells are rounded from running values that keep their fractions, so shown figures need not
    // add up: 46386 - 12681 is 33705, yet year 6 starts at 33706.
    EXPECT_EQ(plan.rows[i].cells, expected[i]) << "year " << i + 1;
    EXPECT_EQ(plan.rows[i].extra, i == 1 || i == 3 || i == 5) << "year " << i + 1;
  }
  EXPECT_EQ(plan.lastYear, 8);
  EXPECT_EQ(PlanCellText(plan.interestSum), " 21472");
  EXPECT_EQ(PlanCellText(plan.paymentSum), " 121472");
}

TEST(ExtraPayments, WorkedReducePaymentPlan) {
  // Each year with an extra lowers the following payments. After year 3, 63475 over the six years
  // left costs 12506 a year; after year 5, 39345 over four years costs 11096; after year 8, the
  // 9567 left plus a year's interest is 10046.
  const AnnuityPlan plan =
      WithExtras(AnnuityMode::ReducePayment, {{"3", "5000"}, {"5", "2000"}, {"5", "3000"}, {"8", "1000"}});
  ASSERT_EQ(plan.end, PlanEnd::Complete);
  const Cells expected[] = {
      {" 1", " 100000", " 5000", " 10000", " 15000", " 1250", " 15000"},
      {" 2", " 90000", " 4500", " 10500", " 15000", " 1250", " 30000"},
      {" 3", " 79500", " 3975", " 16025", " 15000", " 1250", " 50000"},
      {" 4", " 63475", " 3174", " 9332", " 12506", " 1042", " 62506"},
      {" 5", " 54143", " 2707", " 14799", " 12506", " 1042", " 80011"},
      {" 6", " 39345", " 1967", " 9128", " 11096", " 925", " 91107"},
      {" 7", " 30216", " 1511", " 9585", " 11096", " 925", " 102203"},
      {" 8", " 20631", " 1032", " 11064", " 11096", " 925", " 114298"},
      {" 9", " 9567", " 478", " 9567", " 10046", " 925", " 124344"},
  };
  ASSERT_EQ(plan.rows.size(), std::size(expected));
  for (std::size_t i = 0; i < plan.rows.size(); ++i) {
    EXPECT_EQ(plan.rows[i].cells, expected[i]) << "year " << i + 1;
    EXPECT_EQ(plan.rows[i].extra, i == 2 || i == 4 || i == 7) << "year " << i + 1;
  }
  // The end year of the plain plan stays.
  EXPECT_EQ(plan.lastYear, 9);
  EXPECT_EQ(PlanCellText(plan.interestSum), " 24344");
  EXPECT_EQ(PlanCellText(plan.paymentSum), " 124344");
}

TEST(ExtraPayments, EndingsOfTheExtraRuns) {
  // In year 2 the debt is 90000 and regular redemption 10500, so 79500 is the largest extra that
  // fits. It clears the debt exactly, which the two modes report differently; 90000 goes beyond
  // it. At zero interest the annuity formula would divide by q^n - 1 = 0.
  const struct {
    AnnuityMode mode;
    std::vector<ExtraPaymentRow> table;
    double rate;
    PlanEnd end;
    std::size_t rows;
  } cases[] = {
      // Larger than the debt left in year 2.
      {AnnuityMode::ShortenDuration, {{"1", "1"}, {"2", "90000"}}, 5, PlanEnd::ExtraExceedsDebt, 1},
      {AnnuityMode::ReducePayment, {{"2", "90000"}}, 5, PlanEnd::ExtraExceedsDebt, 1},
      // Clears the debt: the payment run ends without the year's row.
      {AnnuityMode::ReducePayment, {{"2", "79500"}}, 5, PlanEnd::OutOfDebts, 1},
      {AnnuityMode::ShortenDuration, {{"2", "79500"}}, 5, PlanEnd::Complete, 2},
      // No interest: the payment cannot be recomputed.
      {AnnuityMode::ReducePayment, {{"2", "1000"}}, 0, PlanEnd::ArithmeticFault, 1},
      // After the plan's end: never applied.
      {AnnuityMode::ShortenDuration, {{"12", "1000"}}, 5, PlanEnd::Complete, 9},
  };
  for (const auto& c : cases) {
    // Without interest the plain plan redeems 10000 a year and lasts ten years, not nine.
    const AnnuityPlan plan = WithExtras(c.mode, c.table, c.rate == 0 ? 10 : 9, c.rate);
    EXPECT_EQ(plan.end, c.end) << c.table.back().amount;
    EXPECT_EQ(plan.rows.size(), c.rows) << c.table.back().amount;
  }
  const AnnuityPlan exceeded = WithExtras(AnnuityMode::ShortenDuration, {{"1", "1"}, {"2", "90000"}});
  // The faulty row is counted from 1: the first row's payment of 1 fits, the second row's 90000
  // does not.
  EXPECT_EQ(exceeded.faultRow, 2);
  // An extra payment that ends the plan far above the yearly payment: its
  // year carries one year's interest, not interest for 72 months.
  const AnnuityPlan early = WithExtras(AnnuityMode::ShortenDuration, {{"2", "79500"}});
  EXPECT_EQ(early.rows[1].cells, (Cells{" 2", " 90000", " 4500", " 90000", " 94500", " 1250", " 109500"}));
  const AnnuityPlan cleared = WithExtras(AnnuityMode::ReducePayment, {{"2", "79500"}});
  // The cleared plan has a row for year 1 only, but its last year and sums include year 2: 15000 +
  // 94500 = 109500. Read the totals from the plan, not from its last row.
  EXPECT_EQ(cleared.lastYear, 2);
  EXPECT_EQ(PlanCellText(cleared.paymentSum), " 109500");
}

// ---- report ----

TEST(LoanReport, FileNameRule) {
  // The file name turns to upper case while the folders keep theirs. TXT is appended even behind
  // another extension, and a bare ending of txt without a dot does not count as one.
  const std::pair<const char*, const char*> cases[] = {
      {"plan", "PLAN.TXT"},
      {"plan.txt", "PLAN.TXT"},
      {"plan.dat", "PLAN.DAT.TXT"},
      {"plantxt", "PLANTXT.TXT"},
      {"report.atxt", "REPORT.ATXT"},
      {"/tmp/my.dir/plan", "/tmp/my.dir/PLAN.TXT"},
      {"/home/User/Plans/plan.txt", "/home/User/Plans/PLAN.TXT"},
  };
  for (const auto& [chosen, written] : cases) EXPECT_EQ(LoanReportFileName(chosen), written) << chosen;
}

LoanReportTexts ReportTexts() {
  // The column checks search for these words, so each must be findable in its line. Only Payment
  // occurs twice there, and it is looked up from both ends.
  LoanReportTexts t;
  t.headLine1 = "Notice";
  t.versionTag = " V1";
  t.headLine2 = " ( 10:11:12 / 01-02-2024 )";
  t.title = "Amortisation by instalments";
  t.gridTitles = {"Year", "Debt", "Interest", "Redemption"};
  t.payment = "Payment";
  t.sumInterest = "Sum: interest +";
  t.perYear = "(per year)";
  t.perMonth = "(per month)";
  t.redemption = "redemption";
  return t;
}

TEST(LoanReport, HeaderWordsStandAtTheirColumns) {
  const struct {
    LoanReportHeader header;
    int payment1, payment2, sum, perYear;
  } cases[] = {{LoanReportHeader::Instalments, 47, 59, 71, 44}, {LoanReportHeader::Annuities, 48, 58, 70, 45}};
  // Columns count from 1 and find counts from 0, hence the + 1. A missing word gives npos, which
  // wraps to 0 and fails the comparison.
  for (const auto& c : cases) {
    const std::vector<std::string> lines = LoanReportLines(c.header, ReportTexts(), {});
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "     Notice");
    EXPECT_EQ(lines[1], "      V1   ( 10:11:12 / 01-02-2024 )");
    EXPECT_EQ(lines[4], "     Amortisation by instalments");
    for (int i : {2, 3, 5, 6, 9}) EXPECT_EQ(lines[static_cast<std::size_t>(i)], "");
    const std::string& h = lines[7];
    const std::string& h2 = lines[8];
    EXPECT_EQ(h.find("Year") + 1, 6u);
    EXPECT_EQ(h.find("Debt") + 1, 12u);
    EXPECT_EQ(h.find("Interest") + 1, 25u);
    EXPECT_EQ(h.find("Redemption") + 1, 34u);
    EXPECT_EQ(h.find("Payment") + 1, static_cast<std::size_t>(c.payment1));
    EXPECT_EQ(h.rfind("Payment") + 1, static_cast<std::size_t>(c.payment2));
    EXPECT_EQ(h.find("Sum: interest +") + 1, static_cast<std::size_t>(c.sum));
    // The last heading has 15 characters, so the line ends with it and has no trailing blanks.
    EXPECT_EQ(h.size(), static_cast<std::size_t>(c.sum + 14));
    EXPECT_EQ(h2.find("(per year)") + 1, static_cast<std::size_t>(c.perYear));
    EXPECT_EQ(h2.find("(per month)") + 1, 57u);
    EXPECT_EQ(h2.find("redemption") + 1, 71u);
  }
}

TEST(LoanReport, PlanRowsInFixedFields) {
  const std::vector<Cells> rows = {{" 9", " 4509", " 75", " 4509", " 4584", " 1250", " 124584"},
                                   {" 10", " 100", " 5", " 100", " 105", " 9", " 1275"},
                                   {" 120", " 1", " 0", " 1", " 1", " 0", " 99"}};
  const std::vector<std::string> lines = LoanReportLines(LoanReportHeader::Instalments, ReportTexts(), rows);
  ASSERT_EQ(lines.size(), 13u);
  // Amounts are left-aligned under fixed starts, columns 12, 25, 34, 45, 56 and 69; years of one
  // and two digits are right-aligned.
  EXPECT_EQ(lines[10], "       9   4509         75       4509       4584       1250         124584");
  EXPECT_EQ(lines[11], "      10   100          5        100        105        9            1275");
  // A three-digit year takes one of the blanks behind it, so the debt still starts in column 12.
  EXPECT_EQ(lines[12], "      120  1            0        1          1          0            99");
}

}  // namespace
}  // namespace kv
