/*
 * Checks interpolating splines from coefficients to saved text, against small cases worked out by
 * hand. Value pairs go through a cubic or quadratic coefficient function, the coefficients are
 * sampled into a table at a fixed step, and table or coefficients are then turned into lines.
 * Further cases compare the two cubic solvers with each other, read the written tables back
 * through the value-pair reader, and feed the linear solver matrices it must refuse. Sampled
 * tables keep their data from index 1 up to last(); slot 0 is no data row, which matters wherever
 * a size is compared.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "interpolation/spline_methods.h"

#include "common/heading_lines.h"
#include "common/heading_state.h"
#include "common/program.h"
#include "common/store_state.h"
#include "common/value_pair_files.h"
#include "platform/services/files.h"
#include "support/test_program.h"

namespace kv::interpolation {
namespace {

// The first list holds the x values and the second the y values, so the knots are (0,0), (1,1) and
// (2,0).
const ValuePairs kHat{{0, 1, 2}, {0, 1, 0}};

TEST(CubicSpline, HatCoefficientsAndTableFile) {
  SplineCoefficients k;
  ASSERT_EQ(CubicSplineCoefficients(kHat, k), SolveStatus::kOk);
  // The ends have c = 0. The middle knot gives 2*(1+1)*c1 = 3*(-1 - 1), so c1 = -1.5. Then b0 = 1
  // - (-1.5)/3 = 1.5 and d0 = -1.5/3 = -0.5. These values are exact in binary, so plain equality
  // holds.
  EXPECT_EQ(k.c, (std::vector<double>{0, -1.5, 0}));
  EXPECT_EQ(k.b, (std::vector<double>{1.5, 0}));
  EXPECT_EQ(k.d, (std::vector<double>{-0.5, 0.5}));

  const SplineTable t = SampleSpline(kHat, k, 0.5);
  EXPECT_EQ(t.last(), 3);
  // At 0.5 the first segment gives 1.5*0.5 - 0.5*0.125 = 0.6875, and the second gives the same at
  // 1.5. The rows leave out both end knots, 0 and 2. Positive numbers are printed with a space in
  // the sign's place and without the zero before the point.
  EXPECT_EQ(SplineTableLines("Notice", "Stamp", t, 0.5),
            (std::vector<std::string>{"Notice", "Stamp", "", "", "   Total lines =  3", "   Step width =  .5",
                                      "   Data:", "    .5    .6875", "    1    1", "    1.5    .6875"}));
}

TEST(CubicSpline, TwoKnotsGiveTheLine) {
  SplineCoefficients k;
  // The braces are again x values, then y values: the knots are (1,2) and (3,6), so the slope is
  // 4/2 = 2. With no inner knot, both c values are the zero end conditions.
  ASSERT_EQ(CubicSplineCoefficients({{1, 3}, {2, 6}}, k), SolveStatus::kOk);
  EXPECT_EQ(k.c, (std::vector<double>{0, 0}));
  EXPECT_EQ(k.b, (std::vector<double>{2}));
  EXPECT_EQ(k.d, (std::vector<double>{0}));
}

TEST(CubicSpline, DenseAndTridiagonalSolversAgreeOn200Knots) {
  ValuePairs p;
  for (int i = 0; i < 200; ++i) {
    // The sine term makes the spacing uneven but is too small to reverse the order of the knots.
    p.x.push_back(i * 0.37 + 0.01 * std::sin(i));
    p.y.push_back(std::sin(i * 0.37) * 10 + i * 0.1);
  }
  SplineCoefficients dense, thomas;
  ASSERT_EQ(CubicSplineCoefficients(p, dense, SplineSolver::kDense), SolveStatus::kOk);
  ASSERT_EQ(CubicSplineCoefficients(p, thomas, SplineSolver::kTridiagonal), SolveStatus::kOk);
  double scale = 0;
  for (double c : dense.c) scale = std::max(scale, std::fabs(c));
  // The tolerance for c is relative to the largest value, so a scale of zero would demand exact
  // equality.
  ASSERT_GT(scale, 0);
  for (int i = 0; i < 200; ++i) EXPECT_LE(std::fabs(dense.c[i] - thomas.c[i]), 1e-12 * scale) << i;
  for (int j = 0; j < 199; ++j) {
    EXPECT_LE(std::fabs(dense.b[j] - thomas.b[j]), 1e-12 * std::max(1.0, std::fabs(dense.b[j]))) << j;
    EXPECT_LE(std::fabs(dense.d[j] - thomas.d[j]), 1e-12 * std::max(1.0, std::fabs(dense.d[j]))) << j;
  }
  // And the spline passes through its knots with continuous slope.
  for (int j = 0; j + 2 < 200; ++j) {
    const double h = p.x[j + 1] - p.x[j];
    EXPECT_NEAR(thomas.a[j] + thomas.b[j] * h + thomas.c[j] * h * h + thomas.d[j] * h * h * h, p.y[j + 1], 1e-9);
    EXPECT_NEAR(thomas.b[j] + 2 * thomas.c[j] * h + 3 * thomas.d[j] * h * h, thomas.b[j + 1], 1e-9);
  }
}

TEST(SplineSampling, StepHalvingAndRowCounts) {
  // In this struct rows is the size of the x list, slot 0 included: 99 stands for 98 data rows,
  // 0.01 to 0.98. A value of 0 skips the size check.
  struct Case { std::vector<double> x; double typed, used; int rows; };
  const std::vector<Case> cases = {
      {{0, 1}, 0.01, 0.01, 99},          // t after 99 additions is just above 0.99
      {{0, 0.3}, 0.1, 0.1, 2},           // 0.3 - 0.1 is just below 0.2
      {{0, 0.004, 1}, 0.01, 0.002, 0},   // narrowest interval halves the step
      {{0, 0.5, 1}, 0.5, 0.5, 2},        // equal width keeps the step: one row each
  };
  for (const Case& c : cases) {
    // The y values are constant because the step and the row count depend on x alone.
    ValuePairs p{c.x, std::vector<double>(c.x.size(), 1.0)};
    EXPECT_EQ(SamplingStep(p, c.typed), c.used);
    SplineCoefficients k;
    ASSERT_EQ(CubicSplineCoefficients(p, k), SolveStatus::kOk);
    if (c.rows) {
      EXPECT_EQ(static_cast<int>(SampleSpline(p, k, c.used).x.size()), c.rows) << c.x.back();
    }
  }
}

TEST(QuadraticSpline, HatCoefficientsAndSegmentText) {
  const SplineCoefficients k = QuadraticSplineCoefficients(kHat);
  // Here b holds a slope for each knot, one more than there are segments. It starts with the first
  // chord's slope, 1, and each next slope is twice the chord's less the one before: 2*1 - 1 = 1,
  // then 2*(-1) - 1 = -3. From these c1 = (-3 - 1)/2 = -2.
  EXPECT_EQ(k.b, (std::vector<double>{1, 1, -3}));
  EXPECT_EQ(k.c, (std::vector<double>{0, -2}));
  EXPECT_EQ(SegmentText(kHat, k, 1), " 1 + ( 1 )*( x - ( 1)) + (-2 )*( x - ( 1))^2 ");
  const SplineTable t = SampleSpline(kHat, k, 0.5);
  // The leading 0 is slot 0. At 1.5 the second segment gives 1 + 0.5 - 2*0.25 = 1.
  EXPECT_EQ(t.y, (std::vector<double>{0, 0.5, 1, 1}));
  const SplineCoefficients line = QuadraticSplineCoefficients({{0, 2}, {1, 5}});
  EXPECT_EQ(line.c, (std::vector<double>{0}));
}

// The whole list, segment by segment, in the one-line and the two-line form
// of a segment; nothing follows the data set's last pair.
TEST(SplineList, OneAndTwoLineSegments) {
  const ValuePairs p{{1, 2, 4}, {1, 2, 0}};
  // The lists are a, b, c and d, chosen for how they print and not to interpolate: segment 0 gives
  // 1 + 2 + 0 + 0.5 = 3.5 at x = 2, where the pair has 2. Together they show a zero, a fraction
  // and negative numbers in the text.
  const SplineCoefficients k{{1, 2, 0}, {2, -1}, {0, 0.5, 0}, {0.5, -0.25}};
  EXPECT_EQ(SegmentText(p, k, 0), " 1 + ( 2 )*( x - ( 1)) + ( 0 )*( x - ( 1))^2 + ( .5 )*( x - ( 1))^3 ");
  const SplineListTexts texts{"Cubic interval functions (segments):", "For ",
                              "The file with the pairs of variates (step width ", ") is saved under:",
                              "The data set of the input file is:"};
  const std::vector<std::string> head{" ", "     The file with the pairs of variates (step width  .01) is saved under:",
                                      "     /home/u/ResultDat_CubicSpline.txt", " ",
                                      "     Cubic interval functions (segments):"};
  const std::vector<std::string> tail{"", "", "", "#### The data set of the input file is: ####", "",
                                      "           1                1", "           2                2",
                                      "           4                0"};
  const struct {
    bool oneLine;
    std::vector<std::string> segments;
  } cases[] = {
      {true,
       {"", "     IC 0 =  1 + ( 2 )*( x - ( 1)) + ( 0 )*( x - ( 1))^2 + ( .5 )*( x - ( 1))^3 ", "",
        "                    For  1 <=  X  <=  2", "",
        "", "     IC 1 =  2 + (-1 )*( x - ( 2)) + ( .5 )*( x - ( 2))^2 + (-.25 )*( x - ( 2))^3 ", "",
        "                    For  2 <=  X  <=  4", ""}},
      {false,
       {"", "     IC 0 =  1",
        "                     + ( 2 )*( x - ( 1)) + ( 0 )*( x - ( 1 ))^2 + ( .5 )*( x - ( 1 ))^3 ", "",
        "                    For  1 <=  X  <=  2", "",
        "", "     IC 1 =  2",
        "                     + (-1 )*( x - ( 2)) + ( .5 )*( x - ( 2 ))^2 + (-.25 )*( x - ( 2 ))^3 ", "",
        "                    For  2 <=  X  <=  4", ""}},
  };
  // The callback decides for a segment's text whether it stays on one line. Here it ignores the
  // text and gives one answer throughout, so each form is tested on the same segments. The
  // two-line form also has a space before the closing brackets in the higher powers.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.oneLine ? "one line" : "two lines");
    std::vector<std::string> expected = head;
    expected.insert(expected.end(), c.segments.begin(), c.segments.end());
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(SplineList(p, k, 0.01, "/home/u/ResultDat_CubicSpline.txt", "IC", texts,
                         [&](const std::string&) { return c.oneLine; }),
              expected);
  }
}

TEST(ComputedDataSet, HeaderRowsAndTypedStep) {
  SplineCoefficients k;
  ASSERT_EQ(CubicSplineCoefficients(kHat, k), SolveStatus::kOk);
  const SplineTable t = SampleSpline(kHat, k, 0.5);
  // The table was sampled at 0.5 but 0.75 is passed, which shows that the header prints the step
  // it is given and does not derive it from the rows.
  EXPECT_EQ(ComputedDataSetLines("N", "S", t, t.last(), 0.75),
            (std::vector<std::string>{"", "N", "S", "", "", "   Total lines =  3", "   Step width =  .75",
                                      "   Data:", "    .5    .6875", "    1    1", "    1.5    .6875"}));
  // Without rows the header alone remains, eight lines with the leading empty one. A count of -1
  // is printed as it is, its minus sign taking the place of the space.
  EXPECT_EQ(ComputedDataSetLines("N", "S", {}, 0, 0).size(), 8u);
  EXPECT_EQ(ComputedDataSetLines("N", "S", {}, -1, 0)[5], "   Total lines = -1");
}

// The spline table file and the saved data set read back whole through the
// value-pair reader: every number text they write is one it takes.
TEST(SplineTableFiles, ReadBackAsValuePairs) {
  test::TestProgram tp;
  SetHeadingLines(*tp);
  SplineTable t;
  // Entry 0 fills the slot outside the data. The others cover signs, a repeating fraction, 15
  // digits and very large and small exponents.
  t.x = {0, .5, -.25, 1.0 / 3, 123456789012345, -1.5e-7, 1e300, -98765.4321};
  t.y = {0, 1e20, -1.0 / 7, -1e-20, 2.5, -1e-300, 7, 0};
  const std::string path = tp.documents + "/table.txt";
  struct Writer {
    const char* what;
    std::string text;
  };
  for (const Writer& w :
       {Writer{"spline table", SplineTableText(tp->headings().gHeadLine1, tp->headings().gHeadLine2, t, 0.01)},
        Writer{"saved data set",
               ComputedDataSetText(tp->headings().gHeadLine1, tp->headings().gHeadLine2, t, t.last(), 0.01)}}) {
    ReplaceFile(path, w.text);
    clsRead2Spalten reader(*tp);
    reader.setFileInput(path);
    ASSERT_EQ(reader.errRead(), 0) << w.what;
    // This must stop the test on a mismatch, since the loop below reads the stored rows by number
    // up to t.last().
    ASSERT_EQ(reader.DatLs(), t.last()) << w.what;
    for (int r = 1; r <= t.last(); ++r) {
      const ValueTableRow& row = tp->stores().gValueTable.at(r);
      EXPECT_NEAR(row.x, t.x[r], std::fabs(t.x[r]) * 1e-14) << w.what << " " << r;
      // The tolerance is relative, so the last y value, 0, has to come back exactly.
      EXPECT_NEAR(row.y, t.y[r], std::fabs(t.y[r]) * 1e-14) << w.what << " " << r;
    }
    EXPECT_TRUE(tp.messageBox().calls.empty()) << w.what;
  }
}

TEST(SplineSolver, ZeroFirstPivotIsReported) {
  Matrix m(2);
  // This matrix can be solved, as exchanging its rows gives the identity. It is refused because
  // the corner element is 0 and the rows are left in place.
  m(0, 1) = 1;
  m(1, 0) = 1;
  EXPECT_EQ(CroutSolve(m, {1, 1}, false).status, SolveStatus::kZeroFirstPivot);
  Matrix singular(3);
  // Rows 0 and 1 are equal and the first column is all ones, so the first pivot is sound and a
  // later one becomes exactly 0, in whatever order the rows are taken.
  const double rows[3][3] = {{1, 1, 1}, {1, 1, 1}, {1, 2, 3}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) singular(r, c) = rows[r][c];
  EXPECT_EQ(CroutSolve(singular, {1, 1, 1}, true).status, SolveStatus::kZeroPivot);
}

TEST(SplineSampling, RowCountNeverBelowTheRowsMade) {
  // The count decides the refusal before the sampling: it may say one or
  // two rows a segment more than the sampling makes, never fewer.
  struct Case { ValuePairs p; double step; };
  const std::vector<Case> cases = {{kHat, 0.5},
                                   {kHat, 0.01},
                                   {{{0, 0.3, 0.6, 1}, {0, 1, 0, 1}}, 0.1},
                                   {{{0, 1, 20}, {0, 1, 0}}, 0.001},
                                   {{{-5, 1e-3, 7.25}, {1, 2, 3}}, 1e-3},
                                   {{{1, 2, 3}, {0, 1, 0}}, 3}};
  for (const Case& c : cases) {
    // The steps go in directly, without SamplingStep, so the last case has a step of 3 across
    // intervals of width 1.
    const SplineTable t = SampleSpline(c.p, QuadraticSplineCoefficients(c.p), c.step);
    const double counted = SplineRowCount(c.p, c.step);
    EXPECT_GE(counted, t.x.size()) << c.step;
    // The allowance is two for each segment. The size compared includes slot 0, so the count has
    // to cover that slot too.
    EXPECT_LE(counted, t.x.size() + 2 * (c.p.x.size() - 1)) << c.step;
  }
  // The count is a floating-point number so that huge requests can still be compared: 1e20/0.01 is
  // about 1e22, far beyond an integer's range, and 2e300/1e-300 overflows to infinity.
  EXPECT_GT(SplineRowCount({{1, 2, 1e20}, {0, 1, 0}}, 0.01), 1e21);
  EXPECT_TRUE(std::isinf(SplineRowCount({{-1e300, 1e300}, {0, 1}}, 1e-300)));
}

}  // namespace
}  // namespace kv::interpolation
