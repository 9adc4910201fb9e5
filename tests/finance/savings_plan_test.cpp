#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finance/savings_plan.h"

namespace kv {
namespace {

const std::string kMonth = "After month = ";
const std::string kYear = "After year = ";

// The balances a run shows, read back from its period lines.
std::vector<std::string> Balances(const SavingsPlanRun& run) {
  std::vector<std::string> out;
  for (const std::string& line : run.lines)
    if (!line.empty()) {
      // Behind the period number stand five blanks, then the number text.
      const std::size_t number = line.find_first_not_of(' ', line.find("= ") + 1);
      out.push_back(line.substr(line.find(' ', number) + 5));
    }
  return out;
}

TEST(SavingsPlan, MonthlyExampleLineForLine) {
  const SavingsPlanRun run = ComputeSavingsPlan(100, 3, 12.0 / 1200 + 1, 2, kMonth, 12);
  const std::vector<std::string> expected = {
      "          After month =      1      101",
      "          After month =      2      203.01",
      "          After month =      3      306.04",
  };
  EXPECT_EQ(run.lines, expected);
  EXPECT_EQ(run.end, RunEnd::Complete);
  EXPECT_DOUBLE_EQ(run.balance, 306.04);
}

TEST(SavingsPlan, MonthlyYearEndsWithSeparator) {
  const SavingsPlanRun run = ComputeSavingsPlan(100, 12, 6.0 / 1200 + 1, 2, kMonth, 12);
  ASSERT_EQ(run.lines.size(), 13u);
  EXPECT_EQ(run.lines.back(), "");
  const std::vector<std::string> expected = {" 100.5",  " 201.5",  " 303.01", " 405.03", " 507.56",  " 610.6",
                                             " 714.15", " 818.22", " 922.81", " 1027.92", " 1133.56", " 1239.73"};
  EXPECT_EQ(Balances(run), expected);
}

TEST(SavingsPlan, YearlyGroupsOfFiveAndPeriodAlignment) {
  const SavingsPlanRun two = ComputeSavingsPlan(1000, 2, 5.0 / 100 + 1, 2, kYear, 5);
  EXPECT_EQ(Balances(two), (std::vector<std::string>{" 1050", " 2152.5"}));

  const SavingsPlanRun eleven = ComputeSavingsPlan(1, 11, 1, 2, kYear, 5);
  ASSERT_EQ(eleven.lines.size(), 13u);
  EXPECT_EQ(eleven.lines[5], "");
  EXPECT_EQ(eleven.lines[11], "");
  // The number with its blank stands right-aligned in six characters.
  EXPECT_EQ(eleven.lines[12], "          After year =     11      11");
}

TEST(SavingsPlan, ZeroRateGivesPeriodsTimesPayment) {
  for (Integer n : {1, 7, 25}) {
    const SavingsPlanRun run = ComputeSavingsPlan(250, n, 1, 2, kMonth, 12);
    EXPECT_DOUBLE_EQ(run.balance, 250.0 * n) << n;
  }
}

TEST(SavingsPlan, BalanceRoundedAtEveryPeriodToThePlaces) {
  struct Case {
    Integer places;
    std::vector<std::string> balances;
  };
  // 100 a month at 12 %: exact balances 101, 203.01, 306.0401.
  const Case cases[] = {
      {0, {" 101", " 203", " 306"}},
      {4, {" 101", " 203.01", " 306.0401"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Balances(ComputeSavingsPlan(100, 3, 1.01, c.places, kMonth, 12)), c.balances) << c.places;
  // Half to even on the Double value: 0.5 to 0 places is 0, 1.5 is 2.
  EXPECT_EQ(RoundBalance(0.5, 0), 0);
  EXPECT_EQ(RoundBalance(1.5, 0), 2);
  EXPECT_EQ(RoundBalance(12.5, 0), 12);
}

TEST(SavingsPlan, DurationFraction) {
  const struct {
    const char* text;
    bool fraction;
  } cases[] = {{"12", false}, {"12.0", false}, {"12.", false}, {"12.5", true}, {".5", true}, {"", false},
               {"10.00001", true}};
  for (const auto& c : cases) EXPECT_EQ(DurationHasFraction(c.text), c.fraction) << c.text;
}

TEST(SavingsPlan, OverflowAndFailuresKeepTheLinesSoFar) {
  // A finite balance beyond the bound: overflow at once, no line.
  const SavingsPlanRun over = ComputeSavingsPlan(1.7975e308, 3, 1, 2, kMonth, 12);
  EXPECT_EQ(over.end, RunEnd::Overflow);
  EXPECT_TRUE(over.lines.empty());

  // The power outgrows the Double range in period 2: a failure after one line.
  const SavingsPlanRun power = ComputeSavingsPlan(1, 5, 1e200, 2, kYear, 5);
  EXPECT_EQ(power.end, RunEnd::Failed);
  EXPECT_EQ(power.lines.size(), 1u);

  // A negative number of places fails the rounding of the first period.
  const SavingsPlanRun places = ComputeSavingsPlan(100, 3, 1.01, -1, kMonth, 12);
  EXPECT_EQ(places.end, RunEnd::Failed);
  EXPECT_TRUE(places.lines.empty());
}

TEST(SavingsPlan, PeriodCounterLimit) {
  const SavingsPlanRun last = ComputeSavingsPlan(1, 32767, 1, 0, kMonth, 12);
  EXPECT_EQ(last.end, RunEnd::Failed);
  EXPECT_EQ(last.lines.size(), 32767u + 32767u / 12);
  const SavingsPlanRun below = ComputeSavingsPlan(1, 32766, 1, 0, kMonth, 12);
  EXPECT_EQ(below.end, RunEnd::Complete);
  EXPECT_DOUBLE_EQ(below.balance, 32766);
}

}  // namespace
}  // namespace kv
