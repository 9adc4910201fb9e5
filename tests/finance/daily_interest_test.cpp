/*
 * Checks the daily interest calculation by itself, without a window. Each test calls
 * ComputeDailyInterest and compares the way the run ended, the text lines it produced and the
 * final amount. The lines hold one entry per day and an empty line after each tenth day, so tests
 * of the amounts pass them through DayAmounts, which drops the empty lines and cuts out the
 * number. The last tests cover the ends of the number range and of the day counter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finance/daily_interest.h"

namespace kv {
namespace {

const std::string kDay = "After day = ";

// Element d - 1 of the result belongs to day d. The sign blank stays in front of the number, so
// day 1 gives " 1000.14".
std::vector<std::string> DayAmounts(const DailyInterestRun& run) {
  std::vector<std::string> out;
  for (const std::string& line : run.lines)
    if (!line.empty()) {
      // Behind the period number stand five blanks, then the number text.
      const std::size_t number = line.find_first_not_of(' ', line.find("= ") + 1);
      out.push_back(line.substr(line.find(' ', number) + 5));
    }
  return out;
}

TEST(DailyInterest, ThirtyDaysAtFivePercent) {
  const DailyInterestRun run = ComputeDailyInterest(1000, 30, 5, 2, kDay);
  EXPECT_EQ(run.end, RunEnd::Complete);
  ASSERT_EQ(run.lines.size(), 33u);
  // A year counts 360 days: 1000 * (1 + 0.05 / 360) = 1000.1389, shown as 1000.14.
  EXPECT_EQ(run.lines[0], "          After day =       1      1000.14");
  // Day d stands at index d - 1 + (d - 1) / 10 in whole numbers, so day 30 is at 29 + 2 = 31 and
  // the empty lines are at 10, 21 and 32.
  EXPECT_EQ(run.lines[10], "");
  EXPECT_EQ(run.lines[21], "");
  EXPECT_EQ(run.lines[31], "          After day =     30      1004.18");
  EXPECT_EQ(run.lines[32], "");
  const std::vector<std::string> amounts = DayAmounts(run);
  EXPECT_EQ(amounts[8], " 1001.25");
  EXPECT_EQ(amounts[9], " 1001.39");
  EXPECT_EQ(amounts[10], " 1001.53");
  EXPECT_DOUBLE_EQ(run.amount, 1004.18);
}

TEST(DailyInterest, DayNumberWidths) {
  // From two digits on, the day ends in the same column; a single digit stands one place further
  // right.
  const struct {
    Integer day;
    const char* line;
  } cases[] = {
      {9, "          After day =       9      1"},
      {10, "          After day =     10      1"},
      {999, "          After day =    999      1"},
      {32000, "          After day =  32000      1"},
  };
  for (const auto& c : cases) EXPECT_EQ(DailyInterestLine(kDay, c.day, 1), c.line);
}

TEST(DailyInterest, AmountsWithoutTrailingZeros) {
  // 3.6 % gives a daily factor of exactly 1.0001.
  const DailyInterestRun run = ComputeDailyInterest(1000, 11, 3.6, 2, kDay);
  const std::vector<std::string> expected = {" 1000.1", " 1000.2", " 1000.3", " 1000.4", " 1000.5", " 1000.6",
                                             " 1000.7", " 1000.8", " 1000.9", " 1001",   " 1001.1"};
  EXPECT_EQ(DayAmounts(run), expected);
}

TEST(DailyInterest, EachDayComputedFromTheStartCapital) {
  // Rounding to 0 places must not compound: day 30 at 5 % is 1004.18..., so 1004.
  const DailyInterestRun run = ComputeDailyInterest(1000, 30, 5, 0, kDay);
  EXPECT_EQ(DayAmounts(run).front(), " 1000");
  EXPECT_DOUBLE_EQ(run.amount, 1004);
  // A rate of zero is accepted and leaves the capital unchanged.
  const DailyInterestRun zero = ComputeDailyInterest(1000, 5, 0, 2, kDay);
  EXPECT_EQ(DayAmounts(zero), std::vector<std::string>(5, " 1000"));
}

TEST(DailyInterest, OverflowAndFailures) {
  // The capital is still a finite Double but lies beyond the bound, so the run stops before the
  // first line.
  const DailyInterestRun over = ComputeDailyInterest(1.7976931e308, 3, 0, 2, kDay);
  EXPECT_EQ(over.end, RunEnd::Overflow);
  EXPECT_TRUE(over.lines.empty());

  // The power outgrows the Double range on day 2.
  const DailyInterestRun power = ComputeDailyInterest(1, 5, 1e306, 2, kDay);
  EXPECT_EQ(power.end, RunEnd::Failed);
  EXPECT_EQ(power.lines.size(), 1u);

  // A finite power whose product with the capital overflows is a failure too.
  const DailyInterestRun product = ComputeDailyInterest(1e300, 2, 3.6e13, 2, kDay);
  EXPECT_EQ(product.end, RunEnd::Failed);
  EXPECT_TRUE(product.lines.empty());

  // All 32767 days are written, with 3276 empty lines, and the run fails after the last one: a
  // 16-bit counter cannot step on to 32768.
  const DailyInterestRun last = ComputeDailyInterest(1, 32767, 0, 2, kDay);
  EXPECT_EQ(last.end, RunEnd::Failed);
  EXPECT_EQ(last.lines.size(), 32767u + 3276u);
}

}  // namespace
}  // namespace kv
