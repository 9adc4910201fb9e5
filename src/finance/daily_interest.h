// Daily interest on a year of 360 days: interest credited every day earns
// interest itself from the following day on, so the amount after day d is
// K0 * (1 + p/36000)^d, computed afresh from K0 for every day.
#pragma once

#include <string>
#include <vector>

#include "finance/savings_plan.h"
#include "platform/runtime/vb.h"

namespace kv {

// Amounts outside -bound..bound (just inside the Double range) are shown as overflow.
inline constexpr double kDailyOverflowBound = 1.797693E+308;

// Ten blanks, the day word, the day number filling 7 characters for days 1
// to 9 and 6 from day 10 on (its leading blank included), five blanks and
// the amount.
std::string DailyInterestLine(const std::string& dayWord, Integer day, double amount);

struct DailyInterestRun {
  std::vector<std::string> lines;  // day lines, with an empty line after every tenth
  double amount = 0;               // the rounded amount of the last day computed
  RunEnd end = RunEnd::Complete;
};

// Runs days 1 to `days`; each amount is rounded digit by digit to `places`.
// A floating-point failure or a day counter stepping past 32767 fails the
// run; the lines computed so far stay in the result.
DailyInterestRun ComputeDailyInterest(double capital, Integer days, double rate, Integer places,
                                      const std::string& dayWord);

}  // namespace kv
