/*
 * Computes annuity results and finance factors from checked steps, so a fault surfaces as a
 * VbError where it arises. AnnuityResult derives i and q from the rate and evaluates one formula,
 * while FinanceFactor takes q ready made, as FactorTableQ gives it. Nothing is kept between calls.
 */
#include "finance/annuity_formulas.h"

#include <cmath>

namespace kv {

double CheckedMul(double a, double b) { return CheckedDouble(a * b); }

double CheckedDiv(double a, double b) {
  // 0 / 0 counts as an overflow, any other dividend over 0 as a division by zero.
  if (b == 0) throw VbError(a == 0 ? kErrOverflow : kErrDivisionByZero);
  return CheckedDouble(a / b);
}

double CheckedSub(double a, double b) { return CheckedDouble(a - b); }

double CheckedAdd(double a, double b) { return CheckedDouble(a + b); }

double CheckedPow(double a, double b) {
  if (a < 0 && b != std::trunc(b)) throw VbError(kErrInvalidCall);
  if (a == 0 && b < 0) throw VbError(kErrDivisionByZero);
  return CheckedDouble(std::pow(a, b));
}

double CheckedLog(double x) {
  // The negated comparison refuses NaN along with zero and negative values.
  if (!(x > 0)) throw VbError(kErrInvalidCall);
  return std::log(x);
}

double AnnuityResult(AnnuityApp app, double v1, double v2, double v3) {
  const double p = v3;
  const double i = CheckedDiv(p, 100);
  const double q = CheckedAdd(i, 1);
  if (q == 1) throw VbError(kErrDivisionByZero);
  switch (app) {
    case AnnuityApp::A: {  // v1 R, v2 n
      const double qn = CheckedPow(q, v2);
      return CheckedDiv(CheckedMul(CheckedSub(qn, 1), v1), CheckedMul(qn, i));
    }
    case AnnuityApp::B: {  // v1 R, v2 n
      const double qn = CheckedPow(q, v2);
      return CheckedDiv(CheckedMul(CheckedSub(qn, 1), v1), i);
    }
    case AnnuityApp::C: {  // v1 P, v2 R
      // w is what the payment leaves after interest: P 1000, R 100 and p 5 give w 50 and ln 2 / ln
      // 1.05, about 14.2 periods.
      const double w = CheckedSub(v2, CheckedMul(i, v1));
      return CheckedDiv(CheckedLog(CheckedDiv(v2, w)), CheckedLog(q));
    }
    case AnnuityApp::D: {  // v1 F, v2 R
      return CheckedDiv(CheckedLog(CheckedAdd(CheckedDiv(CheckedMul(i, v1), v2), 1)), CheckedLog(q));
    }
    case AnnuityApp::E: {  // v1 P, v2 n
      const double qn = CheckedPow(q, v2);
      return CheckedDiv(CheckedMul(qn, CheckedMul(i, v1)), CheckedSub(qn, 1));
    }
    case AnnuityApp::F: {  // v1 F, v2 n
      const double qn = CheckedPow(q, v2);
      return CheckedDiv(CheckedMul(i, v1), CheckedSub(qn, 1));
    }
  }
  throw VbError(kErrInvalidCall);
}

double FactorTableQ(double p) { return CheckedAdd(CheckedDiv(p, 100), 1); }

double FinanceFactor(int k, double q, double n) {
  // q = 1 has no test of its own: factors 3 to 6 then come to 0 / 0, which CheckedDiv throws as an
  // overflow.
  switch (k) {
    case 1:
      return CheckedPow(q, n);
    case 2:
      return CheckedPow(q, -n);
    case 3:
      return CheckedDiv(CheckedSub(CheckedPow(q, n), 1), CheckedMul(CheckedPow(q, n), q - 1));
    case 4:
      return CheckedDiv(CheckedMul(CheckedPow(q, n), q - 1), CheckedSub(CheckedPow(q, n), 1));
    case 5:
      return CheckedDiv(CheckedSub(CheckedPow(q, n), 1), q - 1);
    case 6:
      return CheckedDiv(q - 1, CheckedSub(CheckedPow(q, n), 1));
    default:
      throw VbError(kErrInvalidCall);
  }
}

}  // namespace kv
