// The operations of the pocket calculator: basic arithmetic, squares and
// square roots, logarithms, powers, circular and arc functions.
#include <cmath>
#include <exception>

#include "calc/pocket/form1.h"
#include "common/number_field_checks.h"
#include "common/program.h"
#include "common/rounding.h"
#include "common/skip_on_error.h"

namespace kv {

namespace {

constexpr double kHalfPI = kPocketPI / 2;
// Arc results always show 4 places, whatever the decimal places setting.
constexpr Integer kArcPlaces = 4;

bool InRange(double r) { return r >= -kPocketLimit && r <= kPocketLimit; }

}  // namespace

void form1::ShowKept(double result, double& kept, int prefix) {
  EorderKomma(result);
  kept = result;
  PrintResult(txt(Tbl::gTxtTRechnerOut, prefix) + Str(kept));
}

bool form1::ReadBothApart(double& a, double& b, int failA, int failB) {
  TextBox* const fields[] = {&Text1, &Text2};
  double* const values[] = {&a, &b};
  const int fails[] = {failA, failB};
  for (int i = 0; i < 2; ++i) {
    try {
      *values[i] = Val(fields[i]->Text());
    } catch (const std::exception&) {
      PrintResult(txt(Tbl::gTxtTRechnerOut, fails[i]));
      return false;
    }
  }
  return true;
}

// ---- basic arithmetic ----

void form1::RunBasic(BasicOp op) {
  if (Check1and2() == 1) return;
  ClearResults();
  double a = 0, b = 0;
  try {
    a = Val(Text1.Text());
    b = Val(Text2.Text());
  } catch (const std::exception&) {
    PrintResult(txt(Tbl::gTxtMsg, 4));
    return;
  }
  if (!DecimalPointOk(Text1) || !DecimalPointOk(Text2)) return;

  double r = 0;
  int prefix = 0;
  switch (op) {
    case BasicOp::Plus: r = a + b; prefix = 21; break;
    case BasicOp::Minus: r = a - b; prefix = 19; break;
    case BasicOp::Times: r = a * b; prefix = 20; break;
    case BasicOp::Divide:
      if (b == 0) {
        program_.MsgBox(txt(Tbl::gTxtTRechnerMsg, 2), vbOKOnly);
        // The divisor waits to be corrected, as a refused operand does.
        SkipOnError([&] { Text2.SetFocus(); });
        return;
      }
      r = a / b;
      prefix = 9;
      break;
  }
  // Beyond the limits (an infinite result too) the answer is printed, not kept.
  if (!InRange(r)) {
    PrintResult(txt(Tbl::gTxtMsg, 4));
    return;
  }
  ShowKept(r, gwerta, prefix);
  FocusText1();
}

void form1::cmdPlus_Click() { RunBasic(BasicOp::Plus); }
void form1::cmdminus_Click() { RunBasic(BasicOp::Minus); }
void form1::cmdmuti_Click() { RunBasic(BasicOp::Times); }
void form1::cmddivide_Click() { RunBasic(BasicOp::Divide); }

// ---- squares and square roots ----

void form1::cmdSq_Click() {
  if (Check1and2() == 1) return;
  ClearResults();
  if (!DecimalPointOk(Text1) || !DecimalPointOk(Text2)) return;
  double a = 0, b = 0;
  if (!ReadBothApart(a, b, 35, 37)) return;
  AdaptResultHeight();
  if (a != 0) {
    double r = a * a;
    if (r > kPocketLimit) {
      PrintResult(txt(Tbl::gTxtTRechnerOut, 35));
      return;
    }
    ShowKept(r, gwerta, 34);
  }
  if (b != 0) {
    double r = b * b;
    if (r > kPocketLimit) {
      PrintResult(txt(Tbl::gTxtTRechnerOut, 37));
      return;
    }
    ShowKept(r, gwertb, 36);
  }
  if (a == 0 && b == 0) PrintResult(txt(Tbl::gTxtTRechnerOut, 38));
  FocusText1();
}

void form1::cmdSqrt_Click() {
  if (Check1and2() == 1) return;
  ClearResults();
  if (!DecimalPointOk(Text1) || !DecimalPointOk(Text2)) return;
  double a = 0, b = 0;
  if (!ReadBothApart(a, b, 40, 47)) return;
  AdaptResultHeight();
  if (a > 0) {
    double r = std::sqrt(a);
    ShowKept(r, gwerta, 39);
  }
  if (b > 0) {
    double r = std::sqrt(b);
    ShowKept(r, gwertb, 41);
  }
  if (a < 0) PrintResult(txt(Tbl::gTxtTRechnerOut, 42));
  if (b < 0) PrintResult(txt(Tbl::gTxtTRechnerOut, 43));
  if (a == 0 && b == 0) PrintResult(txt(Tbl::gTxtTRechnerOut, 44));
  FocusText1();
}

// ---- logarithms ----

void form1::RunLogarithm(LogBase base) {
  static const struct {
    int heading, prefix;
    double divisor;  // the natural logarithm of the base
    bool checkB;     // lb leaves the decimal point check of b out
  } kRows[] = {
      {11, 13, 1.0, true},
      {16, 17, std::log(10.0), true},
      {30, 31, std::log(2.0), false},
  };
  const auto& row = kRows[static_cast<int>(base)];
  if (Check1and2() == 1) return;
  ClearResults();
  if (!DecimalPointOk(Text1)) return;
  if (row.checkB && !DecimalPointOk(Text2)) return;
  double a = 0;
  try {
    a = Val(Text1.Text());
  } catch (const std::exception&) {
    PrintResult(txt(Tbl::gTxtMsg, 4));
    return;
  }
  AdaptResultHeight();
  PrintResult(txt(Tbl::gTxtTRechnerOut, row.heading));
  if (a <= 0) {
    PrintResult(txt(Tbl::gTxtTRechnerOut, 12));
    return;
  }
  double r = std::log(a) / row.divisor;
  ShowKept(r, gwerta, row.prefix);
}

void form1::cmdLnx_Click() { RunLogarithm(LogBase::E); }
void form1::cmdlogx_Click() { RunLogarithm(LogBase::Ten); }
void form1::mnuLb_Click() { RunLogarithm(LogBase::Two); }

// ---- powers ----

void form1::mnuEhocha_Click() {
  if (!DecimalPointOk(Text1) || !DecimalPointOk(Text2)) return;
  if (Check1and2() == 1) return;
  ClearResults();
  double a = 0;
  try {
    a = Val(Text1.Text());
  } catch (const std::exception&) {
    // An exponent beyond the Double range is an overflow, not e to the power of 0.
    program_.MsgBox(txt(Tbl::gTxtMsg, 4), vbOKOnly);
    return;
  }
  AdaptResultHeight();
  double r = std::exp(a);
  if (!std::isfinite(r) || r > kPocketLimit) {
    program_.MsgBox(txt(Tbl::gTxtMsg, 4), vbOKOnly);
    return;
  }
  PrintResult(txt(Tbl::gTxtTRechnerOut, 28));
  ShowKept(r, gwerta, 29);
}

void form1::cmdaHOCHb_Click() {
  if (Check1and2() == 1) return;
  ClearResults();
  if (!DecimalPointOk(Text1) || !DecimalPointOk(Text2)) return;
  double a = 0, b = 0;
  try {
    a = Val(Text1.Text());
    b = Val(Text2.Text());
  } catch (const std::exception&) {
    // An operand beyond the Double range is an overflow, not a zero.
    program_.MsgBox(txt(Tbl::gTxtMsg, 4), vbOKOnly);
    return;
  }
  AdaptResultHeight();
  if (a == 0 && b == 0) {
    PrintResult(txt(Tbl::gTxtTRechnerOut, 1));
    return;
  }
  // A negative base with a broken exponent, zero to a negative power and a
  // value beyond the Double range all leave no finite power.
  double r = std::pow(a, b);
  if (!std::isfinite(r) || r > kPocketLimit) {
    program_.MsgBox(txt(Tbl::gTxtMsg, 4), vbOKOnly);
    return;
  }
  ShowKept(r, gwerta, 2);
}

// ---- angle mode ----

void form1::Option1_Click() {
  pOptionDEGflag = true;
  pOptionRADflag = false;
  ApplyOptionColors(Option1, Option2);
}

void form1::Option2_Click() {
  pOptionDEGflag = false;
  pOptionRADflag = true;
  ApplyOptionColors(Option2, Option1);
}

void form1::mnuTrigo_Click() { Check1and2(); }
void form1::mnuArcus_Click() { Check1and2(); }

// ---- circular functions ----

void form1::RunCircular(Circular fn) {
  static const struct {
    bool readFirst;  // the cotangent reads a before its decimal point check
    Tbl failTable;   // the line printed when a cannot be read or no value results
    int failElement;
    int prefix;
  } kRows[] = {
      {false, Tbl::gTxtMsg, 4, 33},
      {false, Tbl::gTxtMsg, 1, 4},
      {false, Tbl::gTxtMsg, 2, 45},
      {true, Tbl::gTxtTRechnerOut, 8, 6},
  };
  const auto& row = kRows[static_cast<int>(fn)];
  // A text that is no number would be read as 0 and give a result for it.
  if (!OperandAOk()) return;
  ClearResults();
  double x = 0;
  auto read = [&] {
    try {
      x = Val(Text1.Text());
      return true;
    } catch (const std::exception&) {
      PrintResult(txt(row.failTable, row.failElement));
      return false;
    }
  };
  if (row.readFirst) {
    if (!read() || !DecimalPointOk(Text1)) return;
  } else {
    if (!DecimalPointOk(Text1) || !read()) return;
  }

  if (fn == Circular::Cot) {
    // The poles are tested for the multiples of 180 degrees (or of PI) up to
    // 15 only, as the calculator always did.
    for (int i = 0; i <= 30; i += 2) {
      const double pole = pOptionDEGflag ? i * 90.0 : (i * kPocketPI) / 2;
      if (x == pole || x == -pole) {
        PrintResult(txt(Tbl::gTxtTRechnerOut, 6) + txt(Tbl::gTxtTRechnerOut, 7));
        return;
      }
    }
  }
  const double t = pOptionDEGflag ? x / 180 * kPocketPI : x;
  double v = 0;
  switch (fn) {
    case Circular::Sin: v = std::sin(t); break;
    case Circular::Cos: v = std::cos(t); break;
    case Circular::Tan: v = std::sin(t) / std::cos(t); break;
    case Circular::Cot: v = 1 / std::tan(t); break;
  }
  // No value (the tangent of a denormal angle overflows its reciprocal): the
  // failure line instead of an infinite Result 1.
  if (!std::isfinite(v)) {
    PrintResult(txt(row.failTable, row.failElement));
    return;
  }
  ShowKept(v, gwerta, row.prefix);
}

void form1::cmdSin_Click() { RunCircular(Circular::Sin); }
void form1::cmdCos_Click() { RunCircular(Circular::Cos); }
void form1::cmdTan_Click() { RunCircular(Circular::Tan); }
void form1::cmdCot_Click() { RunCircular(Circular::Cot); }

// ---- arc functions ----

void form1::RunArc(Arc fn) {
  enum class Bound { NotNegative, ClosedHalfPI, OpenZeroPI };
  static const struct {
    bool checkFirst;  // arc tangent and cotangent check before clearing
    bool unitDomain;  // operand limited to -1 to 1
    Bound bound;
    Tbl rangeTable;
    int rangeElement;
    int prefix;
  } kRows[] = {
      {false, true, Bound::ClosedHalfPI, Tbl::gTxtTRechnerMsg, 5, 26},
      {false, true, Bound::NotNegative, Tbl::gTxtMsg, 1, 22},
      {true, false, Bound::ClosedHalfPI, Tbl::gTxtMsg, 1, 27},
      {true, false, Bound::OpenZeroPI, Tbl::gTxtMsg, 1, 25},
  };
  const auto& row = kRows[static_cast<int>(fn)];
  // Whatever happens, the next arc result is in degrees again.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{ArcRadflag};

  if (!OperandAOk()) return;
  if (!row.checkFirst) ClearResults();
  if (!DecimalPointOk(Text1)) return;
  if (row.checkFirst) ClearResults();
  double x = 0;
  try {
    x = Val(Text1.Text());
  } catch (const std::exception&) {
    program_.MsgBox(txt(row.unitDomain ? Tbl::gTxtTRechnerMsg : Tbl::gTxtMsg, row.unitDomain ? 3 : 4), vbOKOnly);
    return;
  }
  if (row.unitDomain) {
    if (x > 1 || x < -1) {
      program_.MsgBox(txt(Tbl::gTxtTRechnerMsg, 3), vbOKOnly);
      return;
    }
  }

  double y = 0;
  bool accepted = false;
  // At -1 and 1 the quotient of the arc formulas divides by zero; their
  // values there are exact.
  const bool unitEnd = row.unitDomain && (x == 1 || x == -1);
  switch (fn) {
    case Arc::Sin: y = unitEnd ? x * kHalfPI : std::atan(x / std::pow(1 - x * x, 0.5)); break;
    case Arc::Cos: y = unitEnd ? (x == 1 ? 0 : kPocketPI) : kHalfPI - std::atan(x / std::pow(1 - x * x, 0.5)); break;
    case Arc::Tan: y = std::atan(x); break;
    case Arc::Cot: y = kHalfPI - std::atan(x); break;
  }
  switch (row.bound) {
    case Bound::NotNegative: accepted = y >= 0; break;
    case Bound::ClosedHalfPI: accepted = -kHalfPI <= y && y <= kHalfPI; break;
    case Bound::OpenZeroPI: accepted = 0 < y && y < kPocketPI; break;
  }
  if (!accepted) {
    program_.MsgBox(txt(row.rangeTable, row.rangeElement), vbOKOnly);
    return;
  }
  const bool radians = ArcRadflag;
  y = KeptAsShown(RoundDecimals(radians ? y : y * 180 / kPocketPI, kArcPlaces));
  PrintResult(txt(Tbl::gTxtTRechnerOut, row.prefix) + Str(y) + txt(Tbl::gTxtTRechnerOut, radians ? 23 : 24));
  gwerta = y;
}

void form1::mnuArcSin_Click() { RunArc(Arc::Sin); }
void form1::mnuArcCos_Click() { RunArc(Arc::Cos); }
void form1::mnuArcTan_Click() { RunArc(Arc::Tan); }
void form1::mnuArcCot_Click() { RunArc(Arc::Cot); }

void form1::RadiansItem(Arc fn) {
  // The arc sine item checks only inside the operation itself.
  if (fn != Arc::Sin && !DecimalPointOk(Text1)) return;
  ArcRadflag = true;
  RunArc(fn);
}

void form1::mnuSininRAD_Click() { RadiansItem(Arc::Sin); }
void form1::mnuArcCosRad_Click() { RadiansItem(Arc::Cos); }
void form1::mnuArcTanRad_Click() { RadiansItem(Arc::Tan); }
void form1::mnuArcCotRad_Click() { RadiansItem(Arc::Cot); }

}  // namespace kv
