// Singular, nearly singular and ordinary matrices through the inversion
// window and the equation system: a matrix without an inverse in double
// precision ends with a message and lists nothing, whatever its rounding
// left of the pivots; an ordinary matrix still gets its inverse or solution.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "matrix/lgs_result_window.h"
#include "matrix/lgs_window.h"
#include "matrix/matrix_windows.h"
#include "platform/model/list_box.h"
#include "platform/model/window_system.h"
#include "support/matrix_fixture.h"

namespace kv {
namespace {

using Rows = std::vector<std::vector<double>>;

const std::string kNoInverse = " No inverse matrix exists!";
const std::string kSingular = " The matrix is singular!";
const std::string kCannotSolve =
    "The equation system cannot be solved. Possible reasons:\n\r"
    "- At least one equation is a linear combination of the other equations\n\r"
    "- The coefficients are linear dependent";
// The same where the elimination met a zero pivot (four unknowns and more).
const std::string kZeroPivot = kCannotSolve + "     (eNr001-09)";
const std::string kNoSolution = "The system of equations has no solution!";

// The example: row 3 is 1.6 x row 2 - 0.4 x row 1.
const Rows kExample = {{3.7, 6.2, -8.5}, {7.2, 2.2, -3.3}, {10.04, 1.04, -1.88}};

Rows Hilbert(int n) {
  Rows h(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(n)));
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) h[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = 1.0 / (r + c + 1);
  return h;
}

// Rows 1 and 2 with two decimals, row 3 = alpha.row 1 + beta.row 2 with one
// decimal each, as the user would type them (fifteen digits).
std::vector<Rows> SingularFamily(int count, double scale) {
  std::mt19937_64 rng(31);
  std::uniform_int_distribution<int> digits(-99999, 99999), coefficient(-30, 30);
  std::vector<Rows> out;
  while (static_cast<int>(out.size()) < count) {
    Rows a(3, std::vector<double>(3));
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 3; ++c) a[r][c] = Val(Str(digits(rng) / 100000.0 * scale));
    const double alpha = coefficient(rng) / 10.0, beta = coefficient(rng) / 10.0;
    for (int c = 0; c < 3; ++c) a[2][c] = Val(Str(alpha * a[0][c] + beta * a[1][c]));
    if (a[0][0] != 0 && a[1][1] != 0 && a[2][2] != 0) out.push_back(a);
  }
  return out;
}

class SingularMatrixTest : public ::testing::Test, protected test::MatrixFixture {
 protected:
  SingularMatrixTest() { test::RegisterMatrixWindows(*this); }

  FormMatrixInv& Inv() { return p.windows().form(FormMatrixInv::kWindow); }
  frmInvResultMatrix& InvResult() { return p.windows().form(frmInvResultMatrix::kWindow); }
  frmLGS& Lgs() { return p.windows().form<frmLGS>("frmLGS"); }
  frmLGSResultMatrix& LgsResult() { return p.windows().form<frmLGSResultMatrix>("frmLGSResultMatrix"); }

  // Inverts a through the window; the message, or "" with the list's cell lines.
  std::string Invert(const Rows& a, std::vector<std::string>* lines = nullptr) {
    tp.fakes.messageBox->calls.clear();
    std::vector<std::string> cells;
    for (const auto& row : a)
      for (double v : row) cells.push_back(Str(v));
    Fill(Inv(), {std::to_string(a.size())}, cells);
    Inv().Command1.userClick();
    if (lines) *lines = Tail(test::ShownList(Inv()));
    const auto m = Messages();
    return m.empty() ? std::string() : m.back();
  }

  // Solves a.x = b through the equation-system window; the message, or "".
  std::string Solve(const Rows& a, const std::vector<double>& b) {
    tp.fakes.messageBox->calls.clear();
    frmLGS& w = Lgs();
    w.Show();
    w.Text1.userType(std::to_string(a.size()));
    w.Text1.userKey(13, 0, 13);
    for (std::size_t i = 0; i < a.size(); ++i) {
      for (double v : a[i]) TypeCell(Str(v));
      TypeCell(Str(b[i]));
    }
    w.cmdRun.userClick();
    const auto m = Messages();
    return m.empty() ? std::string() : m.back();
  }
  void TypeCell(const std::string& text) {
    Lgs().Text2.userType(text);
    Lgs().Text2.userKey(13, 0, 13);
  }

  // Nothing of a refused inversion is listed or shown: the list's frame and
  // the result window stay hidden; what failed the check is not in the list
  // and no earlier result is in the grid.
  void ExpectNothingInverted(const std::string& message, const std::string& what) {
    for (const Frame* f : Inv().listFrames) EXPECT_FALSE(f->Visible()) << what;
    if (message == kNoInverse) {
      EXPECT_TRUE(Items(*Inv().lists[0]).empty()) << what;
    }
    EXPECT_FALSE(InvResult().Visible()) << what;
    if (message != kNoInverse) return;
    const FlexGrid& g = InvResult().Grid;
    for (Long r = 1; r < g.Rows(); ++r)
      for (Long c = 1; c < g.Cols(); ++c) EXPECT_EQ(g.TextMatrix(r, c), "") << what << " " << r << "," << c;
  }
  void ExpectNothingSolved(std::size_t n, const std::string& what) {
    EXPECT_FALSE(LgsResult().Visible()) << what;
    for (Long i = 1; i <= static_cast<Long>(n); ++i) EXPECT_EQ(LgsResult().GridR.TextMatrix(i, 1), "") << what;
  }

  // Runs an ordinary matrix first, so that a refusal must also clear an
  // earlier result.
  void RunOrdinary() {
    ASSERT_EQ(Invert({{2, 1}, {1, 1}}), "");
    ASSERT_EQ(Solve({{2, 1}, {1, 1}}, {3, 2}), "");
  }
};

TEST_F(SingularMatrixTest, TheExampleIsRefusedByBothWindows) {
  RunOrdinary();
  EXPECT_EQ(Invert(kExample), kNoInverse);
  ExpectNothingInverted(kNoInverse, "inversion");

  // As a 3 x 3 system the determinant rounds to 0 and the classification
  // finds the right sides inconsistent (1.6 x 2 - 0.4 x 1 is not 3).
  RunOrdinary();
  EXPECT_EQ(Solve(kExample, {1, 2, 3}), kNoSolution);
  ExpectNothingSolved(3, "3 x 3");

  // The same rows beside a fourth, independent unknown: x4 = 1.
  RunOrdinary();
  Rows four(4, std::vector<double>(4, 0.0));
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) four[r][c] = kExample[r][c];
  four[3][3] = 1;
  EXPECT_EQ(Solve(four, {1, 2, 3, 1}), kCannotSolve);
  ExpectNothingSolved(4, "4 x 4");
}

TEST_F(SingularMatrixTest, NearlySingularAndHilbertMatrices) {
  struct Case {
    std::string name;
    Rows a;
    bool invertible;
    std::string inversionMessage = kNoInverse;
    std::string solveMessage = kCannotSolve;
  };
  // Row 3 of the example moved by 1e-13: singular to the precision of doubles.
  Rows nearly = kExample;
  nearly[2][0] += 1e-13;
  // Two rows equal but for the last of fifteen digits: the second pivot
  // comes out exactly 0.
  const Rows twins = {{1, 2, 3, 4}, {2, 3, 4, 5.00000000000001}, {2, 3, 4, 5}, {1, 0, 0, 2}};
  const Case cases[] = {
      {"nearly singular 3x3", nearly, false, kNoInverse, kNoSolution},
      {"rows equal to 15 digits", twins, false, kSingular, kZeroPivot},
      // The Hilbert matrices are invertible; from 10 on their condition
      // (1.6e13 and more) leaves A.A^-1 unconfirmed in double precision.
      {"Hilbert 6", Hilbert(6), true},
      {"Hilbert 9", Hilbert(9), true},
      {"Hilbert 10", Hilbert(10), false},
      {"Hilbert 12", Hilbert(12), false},
  };
  for (const Case& k : cases) {
    RunOrdinary();
    const std::string inverted = Invert(k.a);
    const std::vector<double> b(k.a.size(), 1.0);
    const std::string solved = Solve(k.a, b);
    if (k.invertible) {
      EXPECT_EQ(inverted, "") << k.name;
      EXPECT_EQ(solved, "") << k.name;
      EXPECT_TRUE(LgsResult().Visible()) << k.name;
    } else {
      EXPECT_EQ(inverted, k.inversionMessage) << k.name;
      ExpectNothingInverted(inverted, k.name);
      // Three unknowns are classified by their determinant first.
      EXPECT_EQ(solved, k.solveMessage) << k.name;
      ExpectNothingSolved(k.a.size(), k.name);
    }
  }
}

TEST_F(SingularMatrixTest, NoRowCombinationPassesForInvertible) {
  // Small entries through the inversion and the 4-unknown system; large ones
  // through the 3-unknown solver, whose determinant's rounding residue then
  // survives its rounding to twelve places and reaches Cramer's rule.
  int checked = 0;
  for (const Rows& a : SingularFamily(60, 10)) {
    const std::string name = Str(a[0][0]) + Str(a[1][0]) + Str(a[2][0]);
    const std::string m = Invert(a);
    EXPECT_TRUE(m == kNoInverse || m == kSingular) << name << ": " << m;
    checked += m == kNoInverse;
    ExpectNothingInverted(m, name);
    Rows four(4, std::vector<double>(4, 0.0));
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) four[r][c] = a[r][c];
    four[3][3] = 1;
    // The elimination meets the zero pivot where the inversion does.
    EXPECT_EQ(Solve(four, {1, 2, 3, 4}), m == kSingular ? kZeroPivot : kCannotSolve) << name;
    ExpectNothingSolved(4, name);
  }
  EXPECT_GT(checked, 30);  // most reach the check: their rounding left no zero pivot
  int cramer = 0;
  for (const Rows& a : SingularFamily(60, 10000)) {
    const std::string name = Str(a[0][0]) + Str(a[1][0]) + Str(a[2][0]);
    const std::string s = Solve(a, {1, 2, 3});
    // Either the determinant rounds to 0 and the classification finds the
    // right sides inconsistent, or its residue reaches Cramer's rule.
    EXPECT_TRUE(s == kNoSolution || s == kCannotSolve) << name << ": " << s;
    cramer += s == kCannotSolve;
    ExpectNothingSolved(3, name);
  }
  EXPECT_GT(cramer, 30);
  // Two unknowns: 0.363 and 0.792 are 3.3 times 0.11 and 0.24, yet the two
  // slopes differ in their last bit.
  EXPECT_EQ(Solve({{0.11, 0.24}, {0.363, 0.792}}, {1, 2}), kCannotSolve);
  ExpectNothingSolved(2, "two unknowns");
}

TEST_F(SingularMatrixTest, OrdinaryMatricesKeepTheirInverseAndSolution) {
  std::vector<std::string> lines;
  EXPECT_EQ(Invert({{2, -1, 0}, {-1, 2, -1}, {0, -1, 2}}, &lines), "");
  EXPECT_EQ(lines, (std::vector<std::string>{"     Cell ( 1; 1)=  .75", "     Cell ( 1; 2)=  .5",
                                             "     Cell ( 1; 3)=  .25", "", "     Cell ( 2; 1)=  .5",
                                             "     Cell ( 2; 2)=  1", "     Cell ( 2; 3)=  .5", "",
                                             "     Cell ( 3; 1)=  .25", "     Cell ( 3; 2)=  .5",
                                             "     Cell ( 3; 3)=  .75", ""}));
  EXPECT_TRUE(InvResult().Visible());
  // A larger matrix: random entries and a dominant diagonal.
  Rows big(30, std::vector<double>(30));
  std::mt19937_64 rng(7);
  std::uniform_int_distribution<int> digits(-99, 99);
  for (int r = 0; r < 30; ++r)
    for (int c = 0; c < 30; ++c) big[r][c] = digits(rng) / 10.0 + (r == c ? 30 : 0);
  EXPECT_EQ(Invert(big), "");

  struct Case {
    Rows a;
    std::vector<double> b;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {{{1, 1}, {1, -1}}, {3, 1}, {" 2", " 1"}},
      {{{2, 1, -1}, {-3, -1, 2}, {-2, 1, 2}}, {8, -11, -3}, {" 2", " 3", "-1"}},
      {{{4, 1, 0, 0}, {1, 4, 1, 0}, {0, 1, 4, 1}, {0, 0, 1, 4}}, {5, 6, 6, 5}, {" 1", " 1", " 1", " 1"}},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(Solve(k.a, k.b), "");
    for (std::size_t i = 0; i < k.shown.size(); ++i)
      EXPECT_EQ(LgsResult().GridR.TextMatrix(static_cast<Long>(i + 1), 1), k.shown[i]);
  }
}

}  // namespace
}  // namespace kv
