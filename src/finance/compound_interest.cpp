/*
 * Computes capital growth and its three inversions in free functions that share no state. The two
 * growth functions leave an infinite result to the caller, while the solvers pass each
 * intermediate step through CheckedDouble. Broken periods are split on the number's text, so
 * binary rounding noise does not reach the whole part.
 */
#include "finance/compound_interest.h"

#include <cmath>

namespace kv {

YearsSplit SplitDurationText(const std::string& text) {
  const std::string t = Trim(text);
  const long point = InStr(t, ".");
  if (point == 0) return {Val(t), 0};
  return {Val(Left(t, point - 1)), Val(Mid(t, point))};
}

PeriodsSplit SplitPeriods(double periods) {
  // Number text in exponent form, such as 1.5E-05, would be split at its point into a wrong whole
  // part of 1.
  if (periods < 1) return {0, periods};
  const std::string t = Replace(Str(periods), " ", "");
  const long point = InStr(t, ".");
  if (point == 0) return {VbRound(Val(t)), 0};
  return {Val(Left(t, point - 1)), Val(Mid(t, point))};
}

double CapitalAfterYears(double startCapital, double ratePercent, Integer perYear, double years) {
  const double q = 1 + ratePercent / (100.0 * perYear);
  // Monthly, 2730 years give 32760 periods and still fit; 2731 years give 32772 and do not.
  const Integer count = CInt(perYear * years);
  return std::pow(q, count) * startCapital;
}

double CapitalWithBrokenYear(double startCapital, double ratePercent, Integer perYear, double wholeYears,
                             double fraction) {
  const double divisor = 100.0 * perYear;
  const double q = 1 + ratePercent / divisor;
  if (perYear == 1) return (std::pow(q, wholeYears) * startCapital) * (1 + ratePercent / 100 * fraction);
  const PeriodsSplit x = SplitPeriods(fraction * perYear);
  // At 8 percent quarterly, 1.3 years are 4 + 1 whole periods and 0.2 of one: K0 * 1.02^5 * 1.004.
  return (std::pow(q, x.whole) * (std::pow(q, perYear * wholeYears) * startCapital)) *
         (1 + ratePercent / divisor * x.fraction);
}

double DurationYears(double startCapital, double endCapital, double ratePercent, Integer perYear) {
  const double l = CheckedDouble(std::log(CheckedDouble(1 + CheckedDouble(ratePercent / (100.0 * perYear)))));
  const double r = CheckedDouble(endCapital / startCapital);
  // The quotient counts periods: doubling at 12 percent monthly takes about 69.66 of them, or 5.8
  // years.
  double d = CheckedDouble(CheckedDouble(std::log(r)) / l);
  if (perYear != 1) d = CheckedDouble(d * CheckedDouble(1.0 / perYear));
  return d;
}

double SolvedRatePercent(double startCapital, double endCapital, double years, Integer perYear) {
  const double exponent = CheckedDouble(1 / CheckedDouble(years * perYear));
  const double ratio = CheckedDouble(endCapital / startCapital);
  const double power = CheckedDouble(std::pow(ratio, exponent));
  return CheckedDouble((power - 1) * (100.0 * perYear));
}

double SolvedStartCapital(double endCapital, double years, double ratePercent, Integer perYear) {
  const double base = CheckedDouble(ratePercent / (100.0 * perYear) + 1);
  // The negative exponent discounts: 1210 over 2 years at 10 percent gives 1000.
  const double exponent = CheckedDouble(years * -perYear);
  const double power = CheckedDouble(std::pow(base, exponent));
  return CheckedDouble(power * endCapital);
}

}  // namespace kv
