/*
 * Feeds equation systems of one to five unknowns to the solver and checks the outcome it reports,
 * with the values or message that belong to it. Solve turns rows of numbers into the 1-based texts
 * the solver takes; one test passes texts of its own, so that typed decimals reach it unchanged.
 * Tests that compare messages fill the program's text tables before they ask LgsOutcomeMessage for
 * the text of a result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "matrix/lgs_solver.h"
#include "support/test_program.h"

namespace kv {
namespace {

using Rows = std::vector<std::vector<double>>;

// The solver's inputs as the run leaves them: number texts, index 0 unused.
LgsResult Solve(const Rows& a, const std::vector<double>& b, Integer places = 22) {
  // a must be square and b at least as long, since both are read by the row count of a.
  const int n = static_cast<int>(a.size());
  std::vector<std::vector<std::string>> coef(n + 1, std::vector<std::string>(n + 1));
  std::vector<std::string> rhs(n + 1);
  for (int i = 1; i <= n; ++i) {
    rhs[i] = Str(b[i - 1]);
    for (int j = 1; j <= n; ++j) coef[i][j] = Str(a[i - 1][j - 1]);
  }
  return SolveEquationSystem(static_cast<Integer>(n), coef, rhs, places);
}

TEST(LgsSolver, RegularSystemsGiveTheirSolution) {
  // b is built from a known x, so the solver must give x back.
  struct Case { Rows a; std::vector<double> x; };
  const std::vector<Case> cases = {
      {{{4}}, {0.5}},
      {{{1, 1}, {1, -1}}, {2, 1}},
      {{{2, -3}, {5, 4}}, {-1.5, 2.25}},
      {{{1, 0}, {0, 1}}, {1, 2}},  // a vertical and a horizontal line cross
      {{{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {2, 3, 4}},
      {{{2, 1, -1}, {-3, -1, 2}, {-2, 1, 2}}, {2, 3, -1}},
      {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}, {1, 2, 3, 4}},
      {{{4, 1, 0, 2}, {1, 5, 1, 0}, {0, 2, 6, 1}, {1, 0, 1, 3}}, {1, -2, 0.5, 3}},
      {{{5, 1, 0, 0, 1}, {1, 6, 1, 0, 0}, {0, 1, 7, 1, 0}, {0, 0, 1, 8, 1}, {1, 0, 0, 1, 9}},
       {1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    const size_t n = c.a.size();
    std::vector<double> b(n, 0.0);
    for (size_t i = 0; i < n; ++i)
      for (size_t j = 0; j < n; ++j) b[i] += c.a[i][j] * c.x[j];
    const LgsResult r = Solve(c.a, b);
    ASSERT_EQ(r.outcome, LgsOutcome::Solved) << "n=" << n;
    ASSERT_EQ(r.shown.size(), n + 1);
    for (size_t i = 0; i < n; ++i) {
      EXPECT_NEAR(r.shown[i + 1], c.x[i], 1e-9) << "n=" << n << " i=" << i;
      EXPECT_NEAR(r.solution[i + 1], c.x[i], 1e-9);
    }
  }
}

TEST(LgsSolver, DecimalCoefficientsSolveToFifteenPlaces) {
  const LgsResult r = Solve({{1.2, 1.9, 1.1}, {-1.7, -1.2, -0.1}, {1.3, 0, -0.7}}, {1.8, -1.4, 1.7}, 15);
  ASSERT_EQ(r.outcome, LgsOutcome::Solved);
  // Compared as text, so this also fixes how Str writes the value: a leading blank in the place of
  // the sign and 15 significant digits.
  EXPECT_EQ(Str(r.shown[1]), " 7.27314814814815");
  EXPECT_NEAR(r.solution[2], -10.0601851851852, 1e-12);
  EXPECT_NEAR(r.solution[3], 11.0787037037037, 1e-12);
}

// With two unknowns solution keeps the unrounded 1/3 while shown has .3333; with one unknown
// solution takes the rounded 0.67 and solutionRaw keeps 2/3. whiteCells is true for two and false
// for one.
TEST(LgsSolver, ShownValuesAreRoundedButTwoAndThreeKeepTheRawSolution) {
  const LgsResult two = Solve({{3, 0}, {0, 1}}, {1, 1}, 4);
  ASSERT_EQ(two.outcome, LgsOutcome::Solved);
  EXPECT_EQ(Str(two.shown[1]), " .3333");
  EXPECT_EQ(two.solution[1], 1.0 / 3.0);
  EXPECT_TRUE(two.whiteCells);

  const LgsResult one = Solve({{3}}, {2}, 2);
  ASSERT_EQ(one.outcome, LgsOutcome::Solved);
  EXPECT_EQ(Str(one.shown[1]), " .67");
  EXPECT_EQ(one.solution[1], 0.67);
  EXPECT_NEAR(one.solutionRaw[1], 2.0 / 3.0, 1e-15);
  EXPECT_FALSE(one.whiteCells);

  const LgsResult sum = Solve({{1, 1}, {1, -1}}, {3, 1});
  EXPECT_EQ(Str(sum.shown[1]), " 2");
  EXPECT_EQ(Str(sum.shown[2]), " 1");
}

TEST(LgsSolver, ClassifiesSystemsWithoutASingleSolution) {
  struct Case { Rows a; std::vector<double> b; int entry; };
  // For two unknowns 32 means parallel lines and 33 the same line twice. For three, the entries up
  // to 16 tell which planes coincide or run parallel: 3 has planes one and two equal and the third
  // crossing, 9 has one and three equal, 15 two and three. In the integer rows for 23 and 31 the
  // third row is the sum of the others: with right side 3 + 6 = 9 the planes share a line, with 10
  // they have no common point.
  const std::vector<Case> cases = {
      {{{1, 1}, {2, 2}}, {1, 5}, 32},
      {{{1, 1}, {2, 2}}, {1, 2}, 33},
      {{{0, 1}, {0, 2}}, {1, 5}, 32},  // two lines parallel to the x axis
      {{{0, 1}, {0, 2}}, {1, 2}, 33},
      {{{1, 1, 1}, {0, 0, 0}, {1, 2, 3}}, {1, 0, 0}, 25},
      {{{0, 1, 0}, {0, 1, 0}, {1, 1, 1}}, {1, 2, 3}, 25},
      {{{1, 0, 1}, {2, 0, 1}, {3, 0, 1}}, {1, 2, 3}, 25},
      {{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, {1, 1, 1}, 1},
      {{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, {1, 1, 2}, 2},
      {{{1, 1, 1}, {1, 1, 1}, {1, 2, 3}}, {1, 1, 0}, 3},
      {{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, {1, 2, 1}, 4},
      {{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, {1, 2, 3}, 5},
      {{{1, 1, 1}, {1, 1, 1}, {1, 2, 3}}, {1, 2, 0}, 8},
      {{{1, 1, 1}, {1, 2, 3}, {1, 1, 1}}, {1, 0, 1}, 9},
      {{{1, 1, 1}, {1, 2, 3}, {1, 1, 1}}, {1, 0, 2}, 10},
      {{{1, 2, 3}, {1, 1, 1}, {1, 1, 1}}, {0, 1, 1}, 15},
      {{{1, 2, 3}, {1, 1, 1}, {1, 1, 1}}, {0, 1, 2}, 16},
      {{{1, 0, 1}, {1, 0, 1}, {0, 1, 0}}, {1, -1, 0}, 8},  // opposite sides of the origin
      {{{-1, 0, -1}, {1, 0, 1}, {0, 1, 0}}, {-1, 1, 0}, 3},  // the same plane, negated
      {{{1, 1, 1}, {1, 2, 3}, {2, 3, 4}}, {3, 6, 9}, 23},
      {{{1, 1, 1}, {1, 2, 3}, {2, 3, 4}}, {3, 6, 10}, 31},
      {{{1, 1, 1}, {1, 2, 0}, {2, 3, 1}}, {3, 3, 6}, 26},
      // Decimal coefficients leave a determinant of about 1E-17, not 0.
      {{{0.1, 0.2, 0.3}, {0.4, 0.5, 0.6}, {0.7, 0.8, 0.9}}, {0.6, 1.5, 2.4}, 23},
  };
  for (const Case& c : cases) {
    const LgsResult r = Solve(c.a, c.b);
    EXPECT_EQ(r.outcome, LgsOutcome::Classified) << "entry " << c.entry;
    EXPECT_EQ(r.entry, c.entry);
    // A system that is not solved still returns a solution of four zeros, for two unknowns as for
    // three, so its size does not follow n.
    EXPECT_EQ(r.solution, std::vector<double>(4, 0.0));
  }
}

TEST(LgsSolver, RefusalsAndErrorPathCarryTheirMessages) {
  test::TestProgram tp;
  tp->FillTextTables();
  struct Case { Rows a; std::vector<double> b; LgsOutcome outcome; std::string message; };
  const std::string lf_cr = "\n\r";
  // The text ends in five blanks, which stand before the bracketed code; the message for
  // NotConfirmed has neither, hence the cut of five characters below.
  const std::string cannot =
      "The equation system cannot be solved. Possible reasons:" + lf_cr +
      "- At least one equation is a linear combination of the other equations" + lf_cr +
      "- The coefficients are linear dependent     ";
  // Rows are not swapped to get round a zero: the second system has a solution, with x4 = 1 and x3
  // = 0, yet is refused for the zero at (3; 3). In the third, elimination turns the second
  // diagonal term into 1 - 1*1 = 0, and in the fourth the last one into 3 - 1 - 1 - 1 = 0. In the
  // last system 1E200 * 1E200 is beyond the range of a double.
  const std::vector<Case> cases = {
      {{{0}}, {1}, LgsOutcome::ZeroDiagonal,
       "Diagonal term ( 1; 1) is zero.\n\r\rChange the sequence of rows or columns"},
      {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}, {0, 0, 1, 1}}, {1, 1, 1, 1},
       LgsOutcome::ZeroDiagonal,
       "Diagonal term ( 3; 3) is zero.\n\r\rChange the sequence of rows or columns"},
      {{{1, 1, 0, 0}, {1, 1, 1, 0}, {0, 1, 1, 1}, {0, 0, 1, 1}}, {1, 1, 1, 1},
       LgsOutcome::ZeroPivot, cannot + "(eNr001-09)"},
      {{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 3}}, {1, 1, 1, 1},
       LgsOutcome::ZeroLastPivot, cannot + "(eNi002-09)"},
      // Cramer's denominator is exactly 0 after the line tests.
      {{{0, 0}, {1, 1}}, {1, 2}, LgsOutcome::NotConfirmed, cannot.substr(0, cannot.size() - 5)},
      {{{1e200, 1}, {1, 1e200}}, {1, 1}, LgsOutcome::ErrorPath, " errLGS-LGL462009V4"},
  };
  for (const Case& c : cases) {
    const LgsResult r = Solve(c.a, c.b);
    EXPECT_EQ(r.outcome, c.outcome) << c.message;
    EXPECT_EQ(LgsOutcomeMessage(*tp, r), c.message);
    EXPECT_EQ(r.solution, std::vector<double>(4, 0.0));
  }
  EXPECT_EQ(LgsOutcomeMessage(*tp, Solve({{1, 1}, {2, 2}}, {1, 5})),
            "The two equations represent parallel lines:\n\rThe system of equation has no solutions.");
}

// Systems typed with decimals whose second row is a decimal multiple of the
// first: the slope test may miss the exact parallel by a rounding of the
// division, and the denominator a22*a11 - a12*a21 then comes out exactly 0.
// Every size must answer with the equation system's own message.
TEST(LgsSolver, DependentDecimalRowsGiveTheSystemsMessageAtEverySize) {
  test::TestProgram tp;
  tp->FillTextTables();
  const std::string cannot = tp->txt(Tbl::gTxtLGSMsg, 22);
  ASSERT_EQ(cannot.substr(0, 36), "The equation system cannot be solved");
  // Each row holds its coefficients followed by the right side, so it needs n + 1 texts, where n
  // is the number of rows.
  auto solveTexts = [](const std::vector<std::vector<std::string>>& rows) {
    const int n = static_cast<int>(rows.size());
    std::vector<std::vector<std::string>> coef(n + 1, std::vector<std::string>(n + 1));
    std::vector<std::string> rhs(n + 1);
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= n; ++j) coef[i][j] = rows[i - 1][j - 1];
      rhs[i] = rows[i - 1][n];
    }
    return SolveEquationSystem(static_cast<Integer>(n), coef, rhs, 22);
  };
  struct Case { std::vector<std::vector<std::string>> rows; std::string message; };
  // In the first three cases row two is 5.3 times row one on the left, as 0.555 * 5.3 = 2.9415,
  // but both right sides are 1, so the equations contradict each other. In the last case it is 3
  // times row one, right side included.
  const std::vector<Case> cases = {
      {{{"0.555", "0.414", "1"}, {"2.9415", "2.1942", "1"}}, cannot},
      // Three unknowns: D = 0 is part of the classification there.
      {{{"0.555", "0.414", "0.3", "1"}, {"2.9415", "2.1942", "1.59", "1"}, {"1", "2", "3", "4"}},
       tp->txt(Tbl::gTxtLGSMsg, 31)},
      {{{"0.555", "0.414", "0.3", "0.7", "1"},
        {"2.9415", "2.1942", "1.59", "3.71", "1"},
        {"1", "2", "3", "4", "1"},
        {"0.2", "0.9", "1.1", "5", "1"}},
       cannot},
      {{{"0.1", "0.2", "0.3", "0.4", "0.5", "1"},
        {"0.3", "0.6", "0.9", "1.2", "1.5", "3"},
        {"1", "0", "2", "0", "1", "1"},
        {"0", "1", "0", "3", "1", "2"},
        {"2", "1", "1", "1", "4", "5"}},
       cannot},
  };
  for (const Case& c : cases) {
    const LgsResult r = solveTexts(c.rows);
    const std::string message = LgsOutcomeMessage(*tp, r);
    // Only the start is compared, since a refusal for four or five unknowns can add a bracketed
    // code.
    EXPECT_EQ(message.substr(0, c.message.size()), c.message) << "n=" << c.rows.size() << ": " << message;
    EXPECT_EQ(r.solution, std::vector<double>(4, 0.0));
  }

  // 2 x 2 over many decimal rows (a, b | 1) and k (a, b | 1): parallel lines
  // with no common point, or the system's message 22; never the error path.
  auto decimal = [](long units, int places) {
    // Pads with zeros and sets the point before the last digits, so 101 with 3 places gives 0.101.
    // units must not be negative, as a minus sign would be counted as a digit.
    std::string digits = std::to_string(units);
    if (static_cast<int>(digits.size()) <= places) digits.insert(0, places + 1 - digits.size(), '0');
    digits.insert(digits.size() - places, ".");
    return digits;
  };
  // k counts tenths: a = 101 and k = 11 give 0.101 and 0.1111, which is 1.1 times as much. The
  // factor is at least 1.1 while both right sides are 1, so the two lines never coincide and entry
  // 33 would be wrong. The loops make 25 * 22 * 13 = 7150 systems.
  int tried = 0, refused = 0;
  for (long a = 101; a <= 999; a += 37)
    for (long b = 103; b <= 999; b += 41)
      for (long k = 11; k <= 99; k += 7) {
        const LgsResult r = solveTexts({{decimal(a, 3), decimal(b, 3), "1"},
                                        {decimal(a * k, 4), decimal(b * k, 4), "1"}});
        ++tried;
        const bool parallel = r.outcome == LgsOutcome::Classified && r.entry == 32;
        if (r.outcome == LgsOutcome::NotConfirmed) ++refused;
        EXPECT_TRUE(parallel || r.outcome == LgsOutcome::NotConfirmed)
            << decimal(a, 3) << " " << decimal(b, 3) << " k " << decimal(k, 1) << ": " << LgsOutcomeMessage(*tp, r);
      }
  EXPECT_GT(tried, 3000);
  EXPECT_GT(refused, 0);  // the slope test does miss some
}

}  // namespace
}  // namespace kv
