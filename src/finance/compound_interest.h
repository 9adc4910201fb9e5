// Compound interest for the four compounding frequencies: the capital after
// whole periods and a broken year, and the solvers for duration, interest
// rate and start capital. Every arithmetic step is checked; a step that
// gives no finite number raises run-time error 6.
#pragma once

#include <array>
#include <string>

#include "platform/runtime/vb.h"

namespace kv {

// Periods a year: yearly, half-yearly, quarterly, monthly (grid row order).
inline constexpr std::array<Integer, 4> kCompoundingFrequencies = {1, 2, 4, 12};

// Capitals above this count as overflow of a final-capital run.
inline constexpr double kCapitalLimit = 1.797E+308;

// A duration text split at its first decimal point: whole years and the
// fraction of a year ("10.25" gives 10 and 0.25, "10." 10 and 0, ".5" 0 and 0.5).
struct YearsSplit {
  double whole = 0;
  double fraction = 0;
};
YearsSplit SplitDurationText(const std::string& text);

// The periods of a broken year, x = fraction * periods a year, split on its
// number text so that 0.3 years monthly stays 3 whole periods and 0.6 of one.
struct PeriodsSplit {
  double whole = 0;
  double fraction = 0;
};
PeriodsSplit SplitPeriods(double periods);

// K0 * q^(m * years) with q = 1 + p / (100 m); the period count is a 16-bit
// number (run-time error 6 beyond it). A capital beyond the Double range
// comes back as infinity for the caller's overflow test.
double CapitalAfterYears(double startCapital, double ratePercent, Integer perYear, double years);

// The capital at the end of whole years plus a broken year: yearly the
// fraction earns simple interest; otherwise whole periods compound and the
// rest of a period earns simple interest at the period rate.
double CapitalWithBrokenYear(double startCapital, double ratePercent, Integer perYear, double wholeYears,
                             double fraction);

// Years for K0 to grow into Kn at p percent a year, compounded m times.
double DurationYears(double startCapital, double endCapital, double ratePercent, Integer perYear);
// The nominal yearly rate in percent that turns K0 into Kn in n years.
double SolvedRatePercent(double startCapital, double endCapital, double years, Integer perYear);
// The start capital that grows into Kn in n years at p percent a year.
double SolvedStartCapital(double endCapital, double years, double ratePercent, Integer perYear);

}  // namespace kv
