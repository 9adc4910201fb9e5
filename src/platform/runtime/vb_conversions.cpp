// Run-time errors and the numeric conversions with their overflow checks.
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/runtime/vb.h"

namespace kv {
namespace {

std::string ErrorDescription(int number) {
  switch (number) {
    case kErrInvalidCall: return "Invalid procedure call or argument";
    case kErrOverflow: return "Overflow";
    case kErrOutOfMemory: return "Out of memory";
    case kErrSubscript: return "Subscript out of range";
    case kErrDivisionByZero: return "Division by zero";
    case kErrTypeMismatch: return "Type mismatch";
    case kErrBadFileName: return "Bad file name or number";
    case kErrFileNotFound: return "File not found";
    case kErrBadFileMode: return "Bad file mode";
    case kErrFileAlreadyOpen: return "File already open";
    case kErrDeviceIO: return "Device I/O error";
    case kErrFileExists: return "File already exists";
    case kErrDiskFull: return "Disk full";
    case kErrPermissionDenied: return "Permission denied";
    case kErrPathFileAccess: return "Path/File access error";
    case kErrPathNotFound: return "Path not found";
    case kErrInvalidPropertyValue: return "Invalid property value";
    case kErrPrinter: return "Printer error";
    default: return "Application-defined or object-defined error";
  }
}

// Nearest whole number, halves to the even neighbour, independent of the
// floating-point rounding mode. For a >= 0, a - floor(a) is exact.
double RoundHalfEven(double x) {
  const double a = std::fabs(x);
  double r = std::floor(a);
  const double frac = a - r;
  if (frac > 0.5 || (frac == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  return std::copysign(r, x);
}

}  // namespace

VbError::VbError(int number) : std::runtime_error(ErrorDescription(number)), number_(number) {}

Integer CInt(double x) {
  const double r = RoundHalfEven(x);
  if (!(r >= -32768.0 && r <= 32767.0)) throw VbError(kErrOverflow);  // NaN too
  return static_cast<Integer>(r);
}

Long CLng(double x) {
  const double r = RoundHalfEven(x);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw VbError(kErrOverflow);
  return static_cast<Long>(r);
}

double VbRound(double x, int digits) {
  if (digits < 0) throw VbError(kErrInvalidCall);
  if (!std::isfinite(x)) return x;
  if (digits == 0) return RoundHalfEven(x) + 0.0;
  // From 2^52 on every double is whole; from 1074 places on every double is
  // exact already.
  if (std::fabs(x) >= 4503599627370496.0 || digits >= 1074) return x;
  // The decision is taken on the exact binary value: fixed notation with a
  // precision is exact decimal rounding with ties to even, and reading the
  // rounded text back gives the double nearest to it.
  std::array<char, 1120> buf;
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::fixed, digits);
  double value = 0.0;
  std::from_chars(buf.data(), res.ptr, value);
  return value + 0.0;  // no negative zero
}

Single CSng(double x) {
  // The largest double that still rounds to a finite float is just below
  // FLT_MAX + half an ulp = 2^128 - 2^103.
  constexpr double kLimit = 340282356779733661637539395458142568448.0;  // 2^128 - 2^103
  if (std::isnan(x) || std::fabs(x) >= kLimit) throw VbError(kErrOverflow);
  constexpr float kMax = std::numeric_limits<float>::max();
  if (std::fabs(x) > kMax) return x > 0 ? kMax : -kMax;  // rounds to the largest float
  return static_cast<Single>(x);
}

double CheckedDouble(double x) {
  if (!std::isfinite(x)) throw VbError(kErrOverflow);
  return x;
}

}  // namespace kv
