// The compound-interest arithmetic on its own: duration texts, broken-year
// periods, the capital of whole years and the three solvers.
#include <gtest/gtest.h>

#include <cmath>

#include "common/rounding.h"
#include "finance/compound_interest.h"

namespace kv {
namespace {

// Checks the compound-interest functions without any window: how a duration is split, how capital
// grows over it, and how duration, rate or start capital is solved from the other values. A
// duration text is split at its point into whole years and a fraction. That fraction times the
// periods per year is split again, into whole periods that compound and a rest that earns simple
// interest. The failures tested here arrive as VbError, except that growth beyond the Double range
// is returned as infinity.
TEST(CompoundInterest, DurationTextSplitsAtItsFirstPoint) {
  const struct {
    const char* text;
    double whole, fraction;
  } cases[] = {
      {"10.25", 10, 0.25}, {"10.", 10, 0}, {".5", 0, 0.5}, {"7", 7, 0}, {" 3.5 ", 3, 0.5}, {"", 0, 0}, {"0.5", 0, 0.5},
  };
  for (const auto& c : cases) {
    const YearsSplit s = SplitDurationText(c.text);
    EXPECT_EQ(s.whole, c.whole) << c.text;
    EXPECT_EQ(s.fraction, c.fraction) << c.text;
  }
}

TEST(CompoundInterest, BrokenYearPeriodsSplitOnTheirNumberText) {
  const struct {
    // With 0.05 * 12 no whole period is complete, so the entire value stays in the fraction.
    double periods, whole, fraction;
  } cases[] = {
      {0.3 * 12, 3, 0.6},  // the binary 3.5999... still counts as 3 periods and 0.6
      {0.25 * 12, 3, 0},
      {0.5 * 2, 1, 0},
      {0.05 * 12, 0, 0.05 * 12},
      {0.75 * 4, 3, 0},
  };
  for (const auto& c : cases) {
    const PeriodsSplit s = SplitPeriods(c.periods);
    EXPECT_EQ(s.whole, c.whole) << c.periods;
    EXPECT_DOUBLE_EQ(s.fraction, c.fraction) << c.periods;
  }
}

TEST(CompoundInterest, SolversMatchTheKnownTablesForAllFrequencies) {
  const struct {
    const char* name;
    // The three solvers share this signature but not the meaning of a, b and c: start capital,
    // final capital and rate for the duration; start capital, final capital and years for the
    // rate; final capital, years and rate for the start capital.
    double (*solve)(double, double, double, Integer);
    double a, b, c;
    Integer places;
    // One value per entry of kCompoundingFrequencies, in that order. More periods a year shorten
    // the duration, so 1000 doubles at 5 percent in 14.21 years credited yearly and in 13.89
    // credited monthly.
    double expected[4];
  } cases[] = {
      {"duration", DurationYears, 1000, 2000, 5, 2, {14.21, 14.04, 13.95, 13.89}},
      {"duration", DurationYears, 1500, 3000, 6, 2, {11.9, 11.72, 11.64, 11.58}},
      {"rate", SolvedRatePercent, 1000, 2000, 10, 2, {7.18, 7.05, 6.99, 6.95}},
      {"rate", SolvedRatePercent, 1000, 2000, 10, 4, {7.1773, 7.053, 6.9919, 6.9515}},
      {"start", SolvedStartCapital, 2000, 10, 5, 2, {1227.83, 1220.54, 1216.83, 1214.32}},
  };
  for (const auto& c : cases)
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(RoundDecimals(c.solve(c.a, c.b, c.c, kCompoundingFrequencies[i]), c.places), c.expected[i])
          << c.name << " frequency " << kCompoundingFrequencies[i];
}

TEST(CompoundInterest, EqualCapitalsGiveZeroDurationAndRate) {
  for (Integer m : kCompoundingFrequencies) {
    EXPECT_EQ(DurationYears(700, 700, 5, m), 0);
    EXPECT_EQ(SolvedRatePercent(700, 700, 3, m), 0);
  }
}

TEST(CompoundInterest, FailedArithmeticRaisesOverflow) {
  const struct {
    const char* what;
    double (*solve)(double, double, double, Integer);
    // Each case breaks the arithmetic in its own way. A rate of 1e-300 vanishes when added to 1,
    // so the logarithm to divide by is 0, and 1e300 / 1e-300 exceeds the Double range. Even the
    // divisions by zero are expected as an overflow error.
    double a, b, c;
  } cases[] = {
      {"duration from a start capital of 0", DurationYears, 0, 100, 5},
      {"duration with both capitals 0", DurationYears, 0, 0, 5},
      {"duration at a rate lost against 1", DurationYears, 1000, 2000, 1e-300},
      {"rate from a start capital of 0", SolvedRatePercent, 0, 100, 5},
      {"rate over a duration of 0", SolvedRatePercent, 100, 200, 0},
      {"rate from a ratio beyond the Double range", SolvedRatePercent, 1e-300, 1e300, 2},
  };
  for (const auto& c : cases) {
    try {
      c.solve(c.a, c.b, c.c, 1);
      ADD_FAILURE() << c.what;
    } catch (const VbError& e) {
      EXPECT_EQ(e.number(), kErrOverflow) << c.what;
    }
  }
}

TEST(CompoundInterest, WholeYearPeriodCountIsSixteenBits) {
  // Periods per year times years must stay within 32767: 12 * 2730 = 32760 and 2 * 16383 = 32766
  // pass, 12 * 2731 = 32772 and 2 * 16384 = 32768 throw.
  EXPECT_NO_THROW(CapitalAfterYears(1, 1, 12, 2730));
  EXPECT_THROW(CapitalAfterYears(1, 1, 12, 2731), VbError);
  EXPECT_NO_THROW(CapitalAfterYears(1, 1, 2, 16383));
  EXPECT_THROW(CapitalAfterYears(1, 1, 2, 16384), VbError);
  // Only the period count throws. An amount that grows too large comes back as infinity, so a
  // caller has to test for it.
  EXPECT_TRUE(std::isinf(CapitalAfterYears(1e300, 100, 1, 1000)));
}

TEST(CompoundInterest, BrokenYearEarnsSimpleInterestOnTheRest) {
  // Growth factor of one month at 5 percent a year. A quarter of a year is exactly 3 such periods;
  // 0.3 of a year is 3 periods and 0.6 of a month at simple interest.
  const double q = 1 + 5.0 / 1200;
  EXPECT_DOUBLE_EQ(CapitalWithBrokenYear(1000, 5, 1, 0, 0.5), 1000 * (1 + 5.0 / 100 * 0.5));
  EXPECT_DOUBLE_EQ(CapitalWithBrokenYear(1000, 5, 12, 10, 0.25), std::pow(q, 3) * (std::pow(q, 120) * 1000));
  EXPECT_DOUBLE_EQ(CapitalWithBrokenYear(1000, 5, 12, 10, 0.3),
                   std::pow(q, 3) * (std::pow(q, 120) * 1000) * (1 + 5.0 / 1200 * 0.6));
}

TEST(CompoundInterest, DurationAtTwentyTwoPlacesShowsFifteenDigits) {
  // Rounding to 22 places leaves the value as it is, so the 15 digits shown are the limit of Str.
  EXPECT_EQ(Str(RoundDecimals(DurationYears(1000, 2000, 5, 1), 22)), " 14.2066990828905");
}

}  // namespace
}  // namespace kv
