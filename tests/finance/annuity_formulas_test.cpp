// The annuity and finance factor arithmetic: results to the shown digit and
// the faults that end a computation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "common/rounding.h"
#include "finance/annuity_formulas.h"
#include "platform/runtime/vb.h"

namespace kv {
namespace {

std::string Shown(double x, Integer places) { return Str(RoundDecimals(std::move(x), places)); }

TEST(AnnuityFormulas, EachApplicationGivesItsResultToTheCent) {
  const struct {
    AnnuityApp app;
    double v1, v2, v3;
    const char* shown;
  } cases[] = {
      {AnnuityApp::A, 30000, 5, 3.5, " 135451.57"},  {AnnuityApp::B, 1500, 18, 4.25, " 39363.04"},
      {AnnuityApp::C, 50000, 9000, 3, " 6.17"},      {AnnuityApp::D, 60000, 12500, 5, " 4.41"},
      {AnnuityApp::E, 125000, 15, 5.75, " 12660.94"}, {AnnuityApp::F, 60000, 5, 5, " 10858.49"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Shown(AnnuityResult(c.app, c.v1, c.v2, c.v3), 2), c.shown) << static_cast<int>(c.app);
}

TEST(AnnuityFormulas, ApplicationsInvertEachOther) {
  // The present value of A paid back by E, the final value of B by F, and
  // both durations recovered by C and D: one error in a grouping breaks a pair.
  const double R = 1234.5, n = 7.5, p = 4.2;
  const double P = AnnuityResult(AnnuityApp::A, R, n, p);
  const double F = AnnuityResult(AnnuityApp::B, R, n, p);
  EXPECT_NEAR(AnnuityResult(AnnuityApp::E, P, n, p), R, 1e-9);
  EXPECT_NEAR(AnnuityResult(AnnuityApp::F, F, n, p), R, 1e-9);
  EXPECT_NEAR(AnnuityResult(AnnuityApp::C, P, R, p), n, 1e-9);
  EXPECT_NEAR(AnnuityResult(AnnuityApp::D, F, R, p), n, 1e-9);
  EXPECT_NEAR(F, P * std::pow(1.042, n), 1e-6);
}

TEST(AnnuityFormulas, RatesThatCannotCompoundAndOverflowsAreFaults) {
  for (AnnuityApp app : {AnnuityApp::A, AnnuityApp::B, AnnuityApp::C, AnnuityApp::D, AnnuityApp::E, AnnuityApp::F})
    EXPECT_THROW(AnnuityResult(app, 100000, 10, 1e-18), VbError) << static_cast<int>(app);
  EXPECT_THROW(AnnuityResult(AnnuityApp::A, 1000, 1e6, 5), VbError);
  EXPECT_THROW(AnnuityResult(AnnuityApp::B, 1e308, 10, 5), VbError);
  EXPECT_THROW(AnnuityResult(AnnuityApp::E, 1000, 1e6, 5), VbError);
}

TEST(CheckedSteps, FaultsAsTheRunTimeRaisesThem) {
  const auto number = [](auto step) {
    try {
      step();
    } catch (const VbError& e) {
      return e.number();
    }
    return 0;
  };
  EXPECT_EQ(number([] { CheckedDiv(1, 0); }), kErrDivisionByZero);
  EXPECT_EQ(number([] { CheckedDiv(0, 0); }), kErrOverflow);
  EXPECT_EQ(number([] { CheckedPow(-1.5, 0.5); }), kErrInvalidCall);
  EXPECT_EQ(number([] { CheckedPow(0, -1); }), kErrDivisionByZero);
  EXPECT_EQ(number([] { CheckedPow(10, 400); }), kErrOverflow);
  EXPECT_EQ(number([] { CheckedLog(0); }), kErrInvalidCall);
  EXPECT_EQ(number([] { CheckedMul(1e200, 1e200); }), kErrOverflow);
  // Whole exponents of a negative base and underflow are no faults.
  EXPECT_EQ(CheckedPow(-2, 3), -8);
  EXPECT_EQ(CheckedPow(10, -400), 0);
}

TEST(FinanceFactors, SixFactorsToTheShownDigits) {
  const struct {
    double n, p;
    Integer places;
    const char* shown[6];
  } cases[] = {
      {10, 5, 6, {" 1.628895", " .613913", " 7.721735", " .129505", " 12.577893", " .079505"}},
      // i in double precision: exact to the tenth place.
      {10, 5, 10,
       {" 1.6288946268", " .6139132535", " 7.7217349292", " .129504575", " 12.5778925355", " .079504575"}},
      {15, 4.5, 6, {" 1.935282", " .51672", " 10.739546", " .093114", " 20.784054", " .048114"}},
      {1, 10, 6, {" 1.1", " .909091", " .909091", " 1.1", " 1", " 1"}},
      {10, 5, 0, {" 2", " 1", " 8", " 0", " 13", " 0"}},
      {30, 0.5, 6, {" 1.1614", " .86103", " 27.794054", " .035979", " 32.280017", " .030979"}},
      {-5, 5, 6, {" .783526", " 1.276282", "-5.525631", "-.180975", "-4.329477", "-.230975"}},
  };
  for (const auto& c : cases) {
    const double q = FactorTableQ(c.p);
    for (int k = 1; k <= 6; ++k) {
      const double x = FinanceFactor(k, q, c.n);
      EXPECT_EQ(Str(VbRound(x, c.places)), c.shown[k - 1]) << "n " << c.n << " p " << c.p << " factor " << k;
    }
  }
}

TEST(FinanceFactors, VeryLongDurationsLeaveTheRangeOfFixedDigits) {
  const double q = FactorTableQ(5);
  EXPECT_NE(Str(FinanceFactor(1, q, 1000)).find("E+21"), std::string::npos);
  EXPECT_NE(Str(FinanceFactor(2, q, 1000)).find("E-22"), std::string::npos);
  EXPECT_NEAR(FinanceFactor(3, q, 1000), 20, 1e-3);
  EXPECT_NEAR(FinanceFactor(4, q, 1000), .05, 1e-6);
}

TEST(FinanceFactors, FirstFaultingFactorOfEachTypicalCase) {
  const struct {
    double n, p;
    int firstFault;  // 7: none
  } cases[] = {
      {10, 0, 3},        // 0/0 in the present value factor
      {0, 5, 4},         // the annuity factor divides by zero
      {2.5, -150, 1},   // negative q to a fractional power
      {100000, 5, 1},    // q^n beyond the Double range
      {10, 5, 7},
  };
  for (const auto& c : cases) {
    const double q = FactorTableQ(c.p);
    int first = 7;
    for (int k = 1; k <= 6; ++k) {
      try {
        FinanceFactor(k, q, c.n);
      } catch (const VbError&) {
        first = k;
        break;
      }
    }
    EXPECT_EQ(first, c.firstFault) << "n " << c.n << " p " << c.p;
  }
}

}  // namespace
}  // namespace kv
