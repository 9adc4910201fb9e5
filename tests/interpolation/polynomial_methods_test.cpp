/*
 * Checks Newton, Lagrange, Direct and LeastSquares both as texts, compared character by character,
 * and as numbers. Small hand-worked pair sets fix the written form of function lines,
 * sub-equations and lists. Two slower rebuilds, ReferenceLagrange and ReferenceLeastSquares, then
 * serve as yardsticks for larger sets, where the results must match exactly, down to the bits of
 * the coefficients. The last tests probe the pair limits, one pair beyond them and right at them.
 * The tests share only the constant kTexts and the small helpers, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "interpolation/interpolation_solvers.h"
#include "interpolation/polynomial_methods.h"
#include "platform/runtime/vb.h"
#include "platform/runtime/vector_state.h"

namespace kv::interpolation {
namespace {

// The title goes into the list after five blanks; the second text is framed by "####" above the
// data rows, which appear only from four pairs on.
const ListTexts kTexts{"Title:", "The data set of the input file is:"};

// The lengths are not compared, which KnownPolynomials relies on when it passes an empty y and
// fills it afterwards.
ValuePairs Pairs(std::vector<double> x, std::vector<double> y) { return {std::move(x), std::move(y)}; }

// Nodes are 1 to n, not 0 to n-1. The plain function pointer accepts only lambdas without
// captures.
ValuePairs Sampled(int n, double (*f)(double)) {
  ValuePairs p;
  for (int k = 1; k <= n; ++k) {
    p.x.push_back(k);
    p.y.push_back(f(k));
  }
  return p;
}

// Coefficients come lowest power first, and an empty vector gives 0. For {1, -3, 0, 2} at x = 2, v
// runs 2, 4, 5, 11. Testing k before lowering it lets the unsigned index stop after 0 without
// wrapping round.
double Horner(const std::vector<double>& a, double x) {
  double v = 0;
  for (std::size_t k = a.size(); k-- > 0;) v = v * x + a[k];
  return v;
}

// The slopes are 3 and 5, and (5 - 3) / (3 - 1) = 1, so the coefficients are 1, 3, 1. A number
// that is not negative keeps a blank in its sign place in the function line, while the
// sub-equations after TN0 are written without blanks.
TEST(Newton, SquaresGiveTheSingleLineAndItsSubEquations) {
  const MethodResult r = Newton(Pairs({1, 2, 3}, {1, 4, 9}), "IN", "TN", kTexts);
  EXPECT_EQ(r.functionLine, "IN =  1 +  ( 3 *  ( x -  1 )  ) +  ( 1 *  ( x -  1 )  *  ( x -  2 )  )");
  EXPECT_EQ(r.subEquations, (std::vector<std::string>{"TN0= 1", "TN1=3*(x-1)", "TN2=1*(x-1)*(x-2)"}));
  EXPECT_FALSE(r.handOverSubEquations);
  // Fewer than four pairs: the list ends after the function line.
  EXPECT_EQ(r.list, (std::vector<std::string>{"", "     Title:", "", "      " + r.functionLine, "", ""}));
}

TEST(Newton, FivePairsChainSubEquationsAndListProductLines) {
  const MethodResult r = Newton(Sampled(5, [](double x) { return x * x * x * x; }), "IN", "TN", kTexts);
  // The values 1, 16, 81, 256, 625 give first differences 15, 65, 175, 369, then 25, 55, 97, then
  // 10, 14, then 1. Each division comes out whole, so comparing doubles for equality is sound
  // here.
  EXPECT_EQ(NewtonCoefficients(Sampled(5, [](double x) { return x * x * x * x; })),
            (std::vector<double>{1, 15, 25, 10, 1}));
  // With five pairs the function line only names its terms, so the sub-equations must be handed
  // over with it to give those names a meaning.
  EXPECT_EQ(r.functionLine, "IN=TN0 + TN1 + TN2 + TN3 + TN4  ' @");
  EXPECT_TRUE(r.handOverSubEquations);
  EXPECT_FALSE(r.subEquationsFirst);
  ASSERT_EQ(r.subEquations.size(), 5u);
  EXPECT_EQ(r.subEquations[3], "TN3=10*(x-1)*(x-2)*(x-3)");
  const std::string pad(5 + 65, ' ');
  // The product for w 3 is written out once and w 4 merely extends it by the next node, so TN4 is
  // its coefficient times w 4 rather than a full chain of factors.
  const std::vector<std::string> tail = {
      "     TN3=10*(x-1)*(x-2)*(x-3)", "", pad + "w 3= ( x -  1 )  *  ( x -  2 )  *  ( x -  3 ) ", "",
      pad + "w 4=w 3 * (x- 4)", "     TN4= 1 * w 4", ""};
  const auto at = std::find(r.list.begin(), r.list.end(), tail[0]);
  ASSERT_NE(at, r.list.end());
  EXPECT_EQ(std::vector<std::string>(at, at + tail.size()), tail);
  // The list closes with the data rows: ten blanks, x, fifteen blanks, y. The last pair is 5 and
  // 5^4 = 625.
  EXPECT_EQ(r.list.back(), "          " + std::string(" 5") + std::string(15, ' ') + " 625");
}

TEST(Newton, NegativeNodesAndCoefficientsKeepTheirSigns) {
  // The slope is (-1 - 0) / (0 + 1) = -1. Subtracting the node -1 turns into "x+ 1", and the minus
  // of the coefficient takes the place of the leading blank.
  const MethodResult r = Newton(Pairs({-1, 0}, {0, -1}), "IN", "TN", kTexts);
  EXPECT_EQ(r.subEquations[1], "TN1=-1*(x+1)");
  EXPECT_EQ(r.functionLine, "IN =  0 +  (-1 *  ( x +  1 )  )");
  // A blank in the names stays in the single line, leaves the sub-equations.
  EXPECT_EQ(Newton(Pairs({0, 1}, {2, 3}), "I N", "T N", kTexts).subEquations,
            (std::vector<std::string>{"TN0= 2", "TN1=1*(x-0)"}));
}

TEST(Lagrange, ThreeFiveAndOnePairs) {
  // The denominators are (1-2)(1-3) = 2, (2-1)(2-3) = -1 and (3-1)(3-2) = 2; they are printed as
  // products, not divided into the y values.
  const MethodResult three = Lagrange(Pairs({1, 2, 3}, {1, 4, 9}), "IL", "TL", kTexts);
  EXPECT_EQ(three.functionLine,
            "IL=( 1)*((X- 2) * (X- 3))/( 2) + ( 4)*((X- 1) * (X- 3))/(-1) + ( 9)*((X- 1) * (X- 2))/( 2)");
  EXPECT_EQ(three.subEquations[1], "TL1 = ( 4)*((X- 1) * (X- 3))/(-1)");
  EXPECT_FALSE(three.handOverSubEquations);

  // The blank in the stem "T L" must vanish from the names, or the function line and the
  // sub-equations would not refer to the same TL0 to TL4.
  const MethodResult five = Lagrange(Sampled(5, [](double x) { return x; }), "IL", "T L", kTexts);
  EXPECT_EQ(five.functionLine, "IL = TL0+TL1+TL2+TL3+TL4  '... @ ");
  EXPECT_TRUE(five.handOverSubEquations);
  EXPECT_TRUE(five.subEquationsFirst);

  // A lone pair is its constant, a line the plot module can read.
  EXPECT_EQ(Lagrange(Pairs({2}, {5}), "IL", "TL", kTexts).functionLine, "IL=( 5)");
  // Node 0 and a negative node.
  EXPECT_EQ(Lagrange(Pairs({-1, 0}, {1, 1}), "IL", "TL", kTexts).functionLine,
            "IL=( 1)*((X- 0))/(-1) + ( 1)*((X+ 1))/( 1)");
}

// Lagrange's texts as they were first built, every basis text joined factor
// by factor and copied into its term and its sub-equation; the reference for
// the texts written at their full length at once.
MethodResult ReferenceLagrange(const ValuePairs& p, const std::string& funName, const std::string& stem) {
  const int n = p.size();
  const int m = n - 1;
  MethodResult r;
  // Only the first four terms are kept, because the written-out sum is used for at most four
  // pairs; beyond that the function line consists of names.
  std::vector<std::string> terms(std::min(n, 4));
  std::string sum, names;
  for (int k = 0; k <= m; ++k) {
    double d = 1.0;
    std::string factors;
    // The order of the factors matters for d as well as for the text: multiplying in another order
    // can round differently and change the printed digits.
    for (int i = 0; i <= m; ++i) {
      if (i == k) continue;
      if (!factors.empty()) factors += " * ";
      factors += (p.x[i] >= 0 ? "(X-" : "(X+") + Str(std::fabs(p.x[i])) + ")";
      d = d * (p.x[k] - p.x[i]);
    }
    std::string term = "(" + Str(p.y[k]) + ")" + (n == 1 ? "" : "*(" + factors + ")/(" + Str(d) + ")");
    // Str puts a blank before the index, so NoBlanks is applied to the name alone; the term keeps
    // its blanks. This line has to copy the term before the next one moves it away.
    r.subEquations.push_back(NoBlanks(stem + Str(k)) + " = " + term);
    if (k <= 3) terms[k] = std::move(term);
  }
  // NoBlanks runs over the whole chain in each round, so the " + " joints shrink to "+" and the
  // result reads TL0+TL1+TL2.
  for (int k = 0; k <= m; ++k) {
    if (k <= 3) sum = k == 0 ? terms[0] : sum + " + " + terms[k];
    names = NoBlanks(k == 0 ? stem + Str(0) : names + " + " + stem + Str(k));
  }
  r.functionLine = m > 3 ? funName + " = " + names + "  '... @ " : funName + "=" + sum;
  r.list = {"", Space(5) + kTexts.title, "", Space(4) + "  " + r.functionLine, "", ""};
  // This threshold lies one pair below that of the names: four pairs already list their
  // sub-equations and data, yet their function line is still the written-out sum.
  if (m >= 3) {
    for (const std::string& s : r.subEquations) r.list.insert(r.list.end(), {Space(5) + s, ""});
    r.list.insert(r.list.end(), {"", "", "", "#### " + kTexts.dataSetHeading + " ####", ""});
    for (int k = 0; k < n; ++k) r.list.push_back(Space(10) + Str(p.x[k]) + Space(15) + Str(p.y[k]));
  }
  return r;
}

TEST(Lagrange, TextsAreThoseOfJoiningEveryBasisFactorByFactor) {
  // Nodes are computed from k rather than by repeated addition, so rounding errors do not pile up
  // along the row.
  auto spread = [](int n, double from, double step) {
    ValuePairs p;
    for (int k = 0; k < n; ++k) {
      p.x.push_back(from + k * step);
      p.y.push_back(std::cos(from + k * step) * 1.23456789012345);
    }
    return p;
  };
  // The sizes 1, 2, 3, 4 and 5 cover both sides of the two thresholds, at four and at five pairs.
  // The sets also bring in a node at zero, negative nodes and a y of 1e20.
  const std::vector<ValuePairs> sets = {
      Pairs({5}, {5}),          Pairs({-1, 2}, {3, -4}),    Pairs({1, 2, 3}, {1, 4, 9}),
      Pairs({-2, 0, 1, 7}, {0.5, -0.25, 1e20, 3}), spread(5, -2, 1), spread(40, -0.7, 0.0371),
      spread(300, -1.7, 0.0123456789012345),
  };
  for (const ValuePairs& p : sets) {
    for (const std::string& stem : {std::string("TL"), std::string("T L 9")}) {
      const MethodResult want = ReferenceLagrange(p, "IL", stem);
      const MethodResult got = Lagrange(p, "IL", stem, kTexts);
      ASSERT_EQ(got.failure, Failure::kNone) << p.size();
      EXPECT_EQ(got.functionLine, want.functionLine) << p.size();
      EXPECT_EQ(got.subEquations, want.subEquations) << p.size();
      EXPECT_EQ(got.list, want.list) << p.size();
      // The reference leaves this flag unset, so it is checked against the number of pairs
      // instead.
      EXPECT_EQ(got.handOverSubEquations, p.size() >= 5) << p.size();
    }
  }
}

TEST(Direct, TextsForSmallAndChainedResults) {
  // The line through (1, 3) and (2, 5) is 1 + 2x. A positive coefficient gets a plus sign and then
  // the blank of its sign place; a negative one brings only its minus, as in "TD1= -2 * X ^ 1".
  const MethodResult two = Direct(Pairs({1, 2}, {3, 5}), "ID", "TD", kTexts);
  EXPECT_EQ(two.functionLine, "ID =  +  1 * X ^ 0   +  2 * X ^ 1  ");
  EXPECT_EQ(two.subEquations, (std::vector<std::string>{"TD0= +  1 * X ^ 0  ", "TD1= +  2 * X ^ 1  "}));
  EXPECT_FALSE(two.handOverSubEquations);
  EXPECT_EQ(Direct(Pairs({4}, {5}), "ID", "TD", kTexts).functionLine, "ID =  +  5 * X ^ 0  ");
  EXPECT_EQ(Direct(Pairs({0, 1}, {0, -2}), "ID", "TD", kTexts).subEquations[1], "TD1= -2 * X ^ 1  ");

  const MethodResult six = Direct(Sampled(6, [](double x) { return x; }), "ID", "TD", kTexts);
  EXPECT_EQ(six.functionLine, "ID = TD0+TD1+TD2+TD3+TD4+TD5  ' @ ...");
  EXPECT_TRUE(six.handOverSubEquations);
  // Only filled lines go to the plot module: six, no empty seventh.
  EXPECT_EQ(six.subEquations.size(), 6u);
  const auto blankNames = std::find(six.list.begin(), six.list.end(), std::string(10, ' '));
  EXPECT_NE(blankNames, six.list.end());
}

TEST(Direct, NameLinesFromTheTwentiethOn) {
  // Data rows start with ten blanks too. The filter tells them apart by the eleventh character,
  // which is the sign blank of x there and a plus in a name line; this holds because the nodes are
  // positive. The length is tested first so that s[10] is not read on a line of ten blanks.
  auto nameLines = [](int n) {
    ValuePairs p;
    for (int k = 0; k < n; ++k) {
      p.x.push_back(1 + k * 0.05);
      p.y.push_back(1);
    }
    const MethodResult r = Direct(p, "ID", "TD", kTexts);
    std::vector<std::string> out;
    for (const std::string& s : r.list)
      if (s.rfind(std::string(10, ' '), 0) == 0 && (s.size() == 10 || s[10] == '+')) out.push_back(s);
    return std::make_pair(r, out);
  };
  // The first line holds TD0 to TD19 and the other five names fit on one continuation line.
  const auto [r25, lines25] = nameLines(25);
  ASSERT_EQ(r25.failure, Failure::kNone);
  EXPECT_NE(std::find(r25.list.begin(), r25.list.end(),
                      "     ID = TD0+TD1+TD2+TD3+TD4+TD5+TD6+TD7+TD8+TD9+TD10+TD11+TD12+TD13+TD14+TD15+TD16+TD17+TD18+TD19"),
            r25.list.end());
  EXPECT_EQ(lines25, (std::vector<std::string>{"          +TD20+TD21+TD22+TD23+TD24"}));
  // Thirty pairs fill the continuation line with exactly ten names, and a line of ten blanks
  // follows it. With 25 pairs no such line appears.
  const auto [r30, lines30] = nameLines(30);
  ASSERT_EQ(r30.failure, Failure::kNone);
  EXPECT_EQ(lines30, (std::vector<std::string>{"          +TD20+TD21+TD22+TD23+TD24+TD25+TD26+TD27+TD28+TD29",
                                               std::string(10, ' ')}));
}

TEST(KnownPolynomials, EveryMethodReturnsThePolynomialItInterpolates) {
  auto cubic = [](double x) { return 2 * x * x * x - 3 * x + 1; };
  // Four pairs determine a cubic uniquely, so the methods must find the same polynomial. The y
  // values become 2, 1, 11 and 46.
  ValuePairs p = Pairs({-1, 0, 2, 3}, {});
  for (double x : p.x) p.y.push_back(cubic(x));
  Failure f = Failure::kNone;
  const std::vector<double> direct = DirectCoefficients(p, f);
  ASSERT_EQ(f, Failure::kNone);
  const std::vector<double> want = {1, -3, 0, 2};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(direct[k], want[k], 1e-12) << k;
  // Degree -1 asks for the highest degree the pairs allow, here 3. The tolerance is wider than for
  // the direct solution because normal equations magnify rounding errors.
  const std::vector<double> lsq = LeastSquaresCoefficients(p, -1, f);
  ASSERT_EQ(f, Failure::kNone);
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(lsq[k], want[k], 1e-9) << k;
  // Newton's form evaluated at other points.
  const std::vector<double> c = NewtonCoefficients(p);
  for (double x : {-2.0, 0.5, 1.0, 4.0}) {
    // The products use the nodes -1, 0 and 2. The last node, 3, enters only through the
    // coefficients.
    const double v = c[0] + c[1] * (x + 1) + c[2] * (x + 1) * x + c[3] * (x + 1) * x * (x - 2);
    EXPECT_NEAR(v, cubic(x), 1e-9) << x;
  }

  // Degree 1 on a line is the line; degree 0 is the mean.
  const ValuePairs line = Pairs({0, 1, 2, 3, 4}, {1, 3, 5, 7, 9});
  const std::vector<double> d1 = LeastSquaresCoefficients(line, 1, f);
  EXPECT_NEAR(d1[0], 1, 1e-12);
  EXPECT_NEAR(d1[1], 2, 1e-12);
  // The mean is 25 / 5 = 5, which a double holds exactly.
  EXPECT_EQ(LeastSquaresCoefficients(line, 0, f), (std::vector<double>{5}));
  EXPECT_NEAR(Horner(LeastSquaresCoefficients(Sampled(6, [](double x) { return x * x; }), 2, f), 7), 49, 1e-9);
}

TEST(LeastSquares, TextsAndRefusals) {
  const ValuePairs line = Pairs({0, 1, 2, 3, 4}, {1, 3, 5, 7, 9});
  const MethodResult d4 = LeastSquares(line, 4, "Px4", "Tx4", kTexts);
  ASSERT_EQ(d4.failure, Failure::kNone);
  EXPECT_EQ(d4.functionLine, "Px4=Tx40+Tx41+Tx42+Tx43+Tx44  ' @ ...");
  EXPECT_EQ(d4.subEquations.size(), 5u);
  EXPECT_TRUE(d4.handOverSubEquations);
  const MethodResult d0 = LeastSquares(line, 0, "Px0", "Tx0", kTexts);
  EXPECT_EQ(d0.functionLine, "Px0 =  +  5 * X ^ 0  ");
  EXPECT_FALSE(d0.handOverSubEquations);

  // Degree 7 needs eight pairs and five are given, so three are missing.
  const MethodResult missing = LeastSquares(line, 7, "Px7", "Tx7", kTexts);
  EXPECT_EQ(missing.failure, Failure::kMissingPairs);
  EXPECT_EQ(missing.missingPairs, 3);
  // Only -1 has a special meaning; -2 is refused.
  EXPECT_EQ(LeastSquares(line, -2, "P", "T", kTexts).failure, Failure::kRunError);

  ValuePairs many;
  for (int k = 0; k < 201; ++k) {
    many.x.push_back(k);
    many.y.push_back(0);
  }
  // With 201 pairs, -1 resolves to degree 200, one above the highest accepted.
  const MethodResult degree = LeastSquares(many, -1, "P", "T", kTexts);
  EXPECT_EQ(degree.failure, Failure::kDegreeTooHigh);
  EXPECT_EQ(degree.degree, 200);
  EXPECT_EQ(degree.mostDegree, 199);
  EXPECT_EQ(Direct(many, "P", "T", kTexts).failure, Failure::kTooManyPairs);
  // Overflowing sums end as a run error.
  EXPECT_EQ(LeastSquares(Pairs({1e200, 2e200}, {1, 2}), 1, "P", "T", kTexts).failure, Failure::kRunError);
}

// The normal equations as they were first built, two pow calls for every
// pair and element, solved as the window solves them; the reference for the
// bits of the faster sums.
Failure ReferenceLeastSquares(const ValuePairs& p, int d, std::vector<double>& x) {
  const int n = p.size();
  // Only for speed: the test program's Qt start leaves libm ten times slower.
  ClearVectorUpperState();
  Matrix a(d + 1);
  std::vector<double> b(d + 1, 0.0);
  for (int r = 0; r <= d; ++r)
    for (int c = 0; c <= d; ++c) {
      double sum = 0.0;
      // The two powers stay separate, since a single pow(x, r + c) could round differently. The
      // pairs are added in index order for the same reason. pow gives 1 for exponent 0 even at x =
      // 0.
      for (int i = 0; i < n; ++i) sum += std::pow(p.x[i], r) * std::pow(p.x[i], c);
      a(r, c) = sum;
    }
  for (int r = 0; r <= d; ++r) {
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += std::pow(p.x[i], r) * p.y[i];
    b[r] = sum;
  }
  // The sums are checked before solving, so an overflow is reported as a run error and not as
  // whatever the solver would make of infinities.
  for (double v : a.a)
    if (!std::isfinite(v)) return Failure::kRunError;
  for (double v : b)
    if (!std::isfinite(v)) return Failure::kRunError;
  const SolveResult s = CroutSolve(a, b, true);
  if (s.status != SolveStatus::kOk) return s.status == SolveStatus::kZeroPivot ? Failure::kZeroPivot : Failure::kSolveSilent;
  x = s.x;
  return Failure::kNone;
}

TEST(LeastSquares, CoefficientsKeepEveryBitOfThePowerPerElementSums) {
  std::mt19937_64 random(20261213);
  // All sets draw from one generator in turn, so adding, removing or reordering calls changes the
  // data of the later ones.
  auto pairs = [&](int n, double from, double to) {
    std::uniform_real_distribution<double> value(from, to);
    std::vector<double> x(n);
    for (double& v : x) v = value(random);
    std::sort(x.begin(), x.end());
    ValuePairs p;
    for (double v : x) {
      p.x.push_back(v);
      p.y.push_back(std::sin(v) * 3.7 + value(random) * 1e-3);
    }
    return p;
  };
  struct Case {
    const char* what;
    ValuePairs p;
    std::vector<int> degrees;
  };
  ValuePairs zeroAndNegative = pairs(40, -3, 3);
  // The node is overwritten to get an exact zero, which random draws would hardly deliver, and the
  // sort then restores the rising order.
  zeroAndNegative.x[20] = 0.0;
  std::sort(zeroAndNegative.x.begin(), zeroAndNegative.x.end());
  // In the overflowing set, degree 1 needs x^2 of at most 1e240 and stays finite, while degree 2
  // needs x^4 of at least 1e400 and must fail. That way one set covers both outcomes.
  const std::vector<Case> cases = {
      {"small, one to four pairs", Pairs({-1.5, 0, 2.25, 7}, {3, -1, 0.1, 2}), {0, 1, 2, 3, -1}},
      {"negative x and zero", zeroAndNegative, {0, 1, 2, 3, 5, 11, 25, 39}},
      {"rising from 0.1 to 40", pairs(300, 0.1, 40), {4, 19, 60}},
      {"large x", pairs(61, 1e5, 1e7), {1, 3, 8, 20}},
      {"overflowing sums", pairs(31, 1e100, 1e120), {1, 2, 4}},
      {"powers of tiny x", pairs(50, -1e-3, 1e-3), {6, 30}},
      {"degree 199 over 230 pairs", pairs(230, -1.5, 1.5), {199}},
  };
  for (const Case& c : cases) {
    for (int degree : c.degrees) {
      const int d = degree == -1 ? c.p.size() - 1 : degree;
      // This stays empty when the reference fails, so the size check below also demands that no
      // coefficients come back with a failure.
      std::vector<double> want;
      const Failure wantFailure = ReferenceLeastSquares(c.p, d, want);
      Failure got = Failure::kNone;
      const std::vector<double> coefficients = LeastSquaresCoefficients(c.p, degree, got);
      ASSERT_EQ(got, wantFailure) << c.what << ", degree " << degree;
      ASSERT_EQ(coefficients.size(), want.size()) << c.what << ", degree " << degree;
      // Comparing bit patterns is stricter than ==, which would let 0.0 pass for -0.0.
      for (std::size_t k = 0; k < want.size(); ++k)
        ASSERT_EQ(std::bit_cast<std::uint64_t>(coefficients[k]), std::bit_cast<std::uint64_t>(want[k]))
            << c.what << ", degree " << degree << ", X^" << k;
    }
  }
}

TEST(PolynomialLimits, MorePairsThanTheTextsCanHoldAreRefusedBeforeAnyWork) {
  // A most of 0 means that the exact limit is not pinned, only that the long stem brings it below
  // 1000.
  struct Case { bool newton; std::string fun, stem; int most; };
  // The texts grow with the square of the pairs: the default names give
  // these limits, longer names lower ones.
  for (const Case& c : std::vector<Case>{{true, "IN", "TN", 1259},
                                         {false, "IL", "TL", 1128},
                                         {true, "IN", std::string(40, 'T'), 0},
                                         {false, "IL", std::string(40, 'T'), 0}}) {
    const int most = c.newton ? MostNewtonPairs(c.fun, c.stem) : MostLagrangePairs(c.fun, c.stem);
    if (c.most > 0) {
      EXPECT_EQ(most, c.most) << c.stem;
    } else {
      EXPECT_LT(most, 1000) << c.stem;
    }
    ValuePairs p;
    // The loop includes k = most and so builds one pair too many, the smallest input that must be
    // refused.
    for (int k = 0; k <= most; ++k) {
      p.x.push_back(k);
      p.y.push_back(k);
    }
    const MethodResult r = c.newton ? Newton(p, c.fun, c.stem, kTexts) : Lagrange(p, c.fun, c.stem, kTexts);
    EXPECT_EQ(r.failure, Failure::kTooManyPairs) << c.stem;
    EXPECT_EQ(r.mostPairs, most) << c.stem;
    EXPECT_TRUE(r.list.empty() && r.subEquations.empty() && r.functionLine.empty()) << c.stem;
  }
}

TEST(PolynomialLimits, TheLargestAcceptedRunKeepsEveryTextWithinTheLimits) {
  // Long number texts: x with sixteen digits, Newton's coefficients down to
  // E-300. Every line must stay shorter than the text limit and the list
  // within its lines; the texts are built as for a small run.
  for (const bool newton : {true, false}) {
    const int n = newton ? MostNewtonPairs("IN", "TN") : MostLagrangePairs("IL", "TL");
    ValuePairs p;
    for (int k = 0; k < n; ++k) {
      // Lagrange's denominators h^m k! (m-k)! and their partial products
      // stay within the range of a Double at this spacing h.
      const double x = newton ? k + 0.123456789012345 : k * 0.00328412345678901;
      p.x.push_back(x);
      p.y.push_back(std::cos(x) * 1.23456789012345);
    }
    const MethodResult r = newton ? Newton(p, "IN", "TN", kTexts) : Lagrange(p, "IL", "TL", kTexts);
    ASSERT_EQ(r.failure, Failure::kNone) << newton;
    ASSERT_EQ(r.subEquations.size(), static_cast<std::size_t>(n));
    // The longest text is sought among the function line, the sub-equations and the list lines,
    // since the limit applies to each of them.
    std::size_t longest = r.functionLine.size();
    for (const std::string& s : r.subEquations) longest = std::max(longest, s.size());
    for (const std::string& s : r.list) longest = std::max(longest, s.size());
    EXPECT_LE(longest, static_cast<std::size_t>(kMaxLineLength)) << newton;
    EXPECT_GT(longest, 20000u) << newton;  // the limit is not far below what fits
    EXPECT_LE(r.list.size(), static_cast<std::size_t>(kMaxListLines));
    // The last term names every other node.
    const std::string& last = r.subEquations.back();
    // Newton writes a lower-case x after a multiplication sign and Lagrange an upper-case X, so
    // each pattern matches once per factor.
    const std::string factor = newton ? "*(x" : "(X";
    std::size_t factors = 0;
    for (std::size_t at = last.find(factor); at != std::string::npos; at = last.find(factor, at + 1)) ++factors;
    EXPECT_EQ(factors, static_cast<std::size_t>(n - 1)) << newton;
    // Indices start at 0, so 1259 and 1128 pairs end at 1258 and 1127. The prefixes are 7 and 9
    // characters long because only Lagrange puts blanks around the equals sign.
    EXPECT_EQ(last.substr(0, newton ? 7 : 9), newton ? "TN1258=" : "TL1127 = ");
  }
}

}  // namespace
}  // namespace kv::interpolation
