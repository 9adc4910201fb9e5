/*
 * Computes the daily amounts and their text lines without touching a window. Errors are turned
 * into a RunEnd value beside the lines collected so far, so the caller decides what to show.
 */
#include "finance/daily_interest.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/rounding.h"

namespace kv {

std::string DailyInterestLine(const std::string& dayWord, Integer day, double amount) {
  const std::string number = Str(day);
  // Day 7 has two characters with its blank and gets five more in front; day 10 has three and gets
  // three.
  const long width = day <= 9 ? 7 : 6;
  return Space(10) + dayWord + Space(std::max(0L, width - Len(number))) + number + Space(5) + Str(amount);
}

DailyInterestRun ComputeDailyInterest(double capital, Integer days, double rate, Integer places,
                                      const std::string& dayWord) {
  DailyInterestRun run;
  int inGroup = 0;
  try {
    const double f = 1.0 / 36000.0;
    // A rate of 3.6 gives a factor of 1.0001, so 1000 becomes 1000.2 after two days at two places.
    const double dailyFactor = CheckedDouble(f * rate) + 1;
    for (int d = 1; d <= days; ++d) {
      ++inGroup;
      const double power = std::pow(dailyFactor, d);
      if (!std::isfinite(power)) throw VbError(kErrOverflow);
      const double k = capital * power;
      if (!std::isfinite(k)) throw VbError(kErrOverflow);
      if (k < -kDailyOverflowBound || k > kDailyOverflowBound) {
        // Returning before the assignment below keeps run.amount at the last day that fitted.
        run.end = RunEnd::Overflow;
        return run;
      }
      double amount = k;
      RoundDecimals(amount, places);
      run.amount = amount;
      run.lines.push_back(DailyInterestLine(dayWord, static_cast<Integer>(d), amount));
      if (inGroup == 10) {
        run.lines.emplace_back();
        inGroup = 0;
      }
    }
    // The day counter is 16 bits wide: stepping past day 32767 fails before the summary.
    if (days == std::numeric_limits<Integer>::max()) throw VbError(kErrOverflow);
  } catch (const VbError&) {
    run.end = RunEnd::Failed;
  }
  return run;
}

}  // namespace kv
