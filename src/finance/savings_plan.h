// The savings plan: a payment R made at the start of each period earns
// interest for its own period, so the balance after k periods is the sum of
// R * q^j for j = 1 to k, rounded to the display places at every period.
// The monthly and yearly windows differ only in q, the period word and the
// group size of the list.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/vb.h"

namespace kv {

// How a period or day loop ended.
enum class RunEnd {
  Complete,  // every period computed: the summary follows
  Overflow,  // a balance beyond the overflow bound: "Data overflow! " instead of a summary
  Failed,    // a run-time failure: the run ends without a summary
};

// Balances above this bound (a little below the largest Double) are shown as overflow.
inline constexpr double kSavingsOverflowBound = 1.797E+308;

// The most periods or days a run lists: its counter is 16 bits wide and
// steps once past the last one.
inline constexpr double kMostPeriods = 32766;

// True when the duration text has a fractional part other than 0: the part
// from its first "." on reads as a number above 0 ("12.5" yes; "12.0", "12." no).
bool DurationHasFraction(const std::string& text);

// The balance rounded to `places` decimals, half to even on the Double value.
// VbError(kErrInvalidCall) for a negative number of places.
double RoundBalance(double balance, Integer places);

// Ten blanks, the period word, the period number right-aligned in six
// characters (its leading blank included), five blanks and the balance.
std::string SavingsPeriodLine(const std::string& periodWord, Integer period, double balance);

struct SavingsPlanRun {
  std::vector<std::string> lines;  // period lines, with an empty line after every group
  double balance = 0;              // the rounded balance after the last period computed
  RunEnd end = RunEnd::Complete;
};

// Runs periods 1 to `periods` with the per-period factor `factor`
// (1 + p/1200 monthly, 1 + p/100 yearly). A floating-point overflow, a
// negative number of places or a period counter stepping past 32767 fail the
// run; the lines computed so far stay in the result.
SavingsPlanRun ComputeSavingsPlan(double payment, Integer periods, double factor, Integer places,
                                  const std::string& periodWord, int groupSize);

}  // namespace kv
