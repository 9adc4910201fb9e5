/*
 * Sums a savings balance period by period and turns each period into a list line. The loop works
 * on the rounded balance, and run-time errors raised in it are caught and become RunEnd::Failed,
 * so callers must look at `end`.
 */
#include "finance/savings_plan.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kv {

bool DurationHasFraction(const std::string& text) {
  const long point = InStr(text, ".");
  return point > 0 && Val(Mid(text, point)) > 0;
}

double RoundBalance(double balance, Integer places) { return VbRound(balance, places); }

std::string SavingsPeriodLine(const std::string& periodWord, Integer period, double balance) {
  // Str puts a blank before the number: 12 gives three characters, so three more blanks are added.
  const std::string number = Str(period);
  return Space(10) + periodWord + Space(std::max(0L, 6 - Len(number))) + number + Space(5) + Str(balance);
}

SavingsPlanRun ComputeSavingsPlan(double payment, Integer periods, double factor, Integer places,
                                  const std::string& periodWord, int groupSize) {
  SavingsPlanRun run;
  int inGroup = 0;
  try {
    double s = 0;
    for (int k = 1; k <= periods; ++k) {
      ++inGroup;
      // With payment 100 and factor 1.005 at 2 places, period 1 gives 100.5; period 2 adds
      // 101.0025 and is kept as 201.5.
      s = CheckedDouble(s + CheckedDouble(payment * CheckedDouble(std::pow(factor, k))));
      s = RoundBalance(s, places);
      // Set before the bound is tested, so an overflow returns the balance that broke it, without
      // a line.
      run.balance = s;
      if (s > kSavingsOverflowBound) {
        run.end = RunEnd::Overflow;
        return run;
      }
      run.lines.push_back(SavingsPeriodLine(periodWord, static_cast<Integer>(k), s));
      if (inGroup == groupSize) {
        run.lines.emplace_back();
        inGroup = 0;
      }
    }
    // The period counter is 16 bits wide: stepping past the last period
    // 32767 fails before the summary.
    if (periods == std::numeric_limits<Integer>::max()) throw VbError(kErrOverflow);
  } catch (const VbError&) {
    run.end = RunEnd::Failed;
  }
  return run;
}

}  // namespace kv
