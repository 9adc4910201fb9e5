// The arithmetic of the annuity computation (annuity paid in arrears) and of
// the finance factor table, free of any window. Every step is checked the way
// the language the program was first written in checks it: an invalid
// operation, a division by zero or an overflow throws a VbError; an underflow
// is no fault and gives 0 (or the subnormal value).
#pragma once

#include "platform/runtime/vb.h"

namespace kv {

// Checked steps.
double CheckedMul(double a, double b);
double CheckedDiv(double a, double b);
double CheckedSub(double a, double b);
double CheckedAdd(double a, double b);
// a^b with a real exponent: a negative base with a fractional exponent is an
// invalid call, 0 to a negative power a division by zero.
double CheckedPow(double a, double b);
// Natural logarithm; invalid call for x <= 0.
double CheckedLog(double x);

// The six questions, by the letter of the window's help page.
enum class AnnuityApp { A, B, C, D, E, F };

// The result of one application from its three field values in field order:
//   A  P from R, n, p      B  F from R, n, p
//   C  n from P, R, p      D  n from F, R, p
//   E  R from P, n, p      F  R from F, n, p
// with i = p / 100 and q = p / 100 + 1, in the grouping of the formulas
//   A ((q^n - 1) R) / (q^n i)     B ((q^n - 1) R) / i
//   C ln(R / (R - i P)) / ln q    D ln((i F) / R + 1) / ln q
//   E (q^n (i P)) / (q^n - 1)     F (i F) / (q^n - 1)
// A rate so small that q is exactly 1 cannot compound at all: every
// application then throws (A and B would otherwise report 0).
double AnnuityResult(AnnuityApp app, double v1, double v2, double v3);

// The finance factor table: q = p / 100 + 1 from the rate p in per cent.
double FactorTableQ(double p);

// Factor k (1 accumulation, 2 discount, 3 present value, 4 annuity, 5 final
// value, 6 residual value) for q and the duration n, q^n evaluated anew.
double FinanceFactor(int k, double q, double n);

}  // namespace kv
