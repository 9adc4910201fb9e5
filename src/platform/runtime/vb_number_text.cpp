// Number to text and text to number, as the original run time did it.
// std::to_chars / std::from_chars are correctly rounded and independent of the
// C locale (which Qt switches to the user's locale at start-up), so the
// decimal point is always ".".
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/runtime/fifteen_digits.h"
#include "platform/runtime/vb.h"

namespace kv {
namespace {

// Significant digits (trailing zeros dropped) and decimal exponent of a
// finite, non-zero magnitude rounded to `sig` digits.
struct Digits {
  char d[24];
  int count;
  int exponent;
};

template <class T>
Digits SignificantDigits(T magnitude, int sig) {
  char buf[48];
  const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, sig - 1);
  Digits out{};
  const char* p = buf;
  for (; p < res.ptr && *p != 'e'; ++p) {
    if (*p != '.') out.d[out.count++] = *p;
  }
  // p at 'e': sign, then at least two exponent digits.
  ++p;
  const bool negativeExp = *p == '-';
  ++p;
  int e = 0;
  for (; p < res.ptr; ++p) e = e * 10 + (*p - '0');
  out.exponent = negativeExp ? -e : e;
  while (out.count > 1 && out.d[out.count - 1] == '0') --out.count;
  return out;
}

// `basic`: the Str form (blank before a non-negative value, no "0" before the
// point); otherwise the CStr form.
template <class T>
std::string NumberText(T x, int sig, bool basic) {
  if (x == 0) return basic ? " 0" : "0";  // negative zero too
  const bool negative = std::signbit(x);
  std::string out;
  if (!std::isfinite(x)) {
    // The run time's own spelling; Val reads these back as 1 or -1.
    if (std::isinf(x)) out = negative ? "-1.#INF" : "1.#INF";
    else out = negative ? "-1.#IND" : "1.#QNAN";
    if (basic && !negative) out.insert(out.begin(), ' ');
    return out;
  }
  const Digits g = SignificantDigits(std::fabs(x), sig);
  out.reserve(static_cast<std::size_t>(g.count) + 8);
  if (negative) out += '-';
  else if (basic) out += ' ';

  const int fracDigits = g.count - 1 - g.exponent;
  if (g.exponent > -5 && g.exponent < sig && fracDigits <= sig) {
    if (g.exponent < 0) {
      if (!basic) out += '0';
      out += '.';
      out.append(static_cast<std::size_t>(-g.exponent - 1), '0');
      out.append(g.d, static_cast<std::size_t>(g.count));
    } else {
      const int intDigits = g.exponent + 1;
      if (g.count <= intDigits) {
        out.append(g.d, static_cast<std::size_t>(g.count));
        out.append(static_cast<std::size_t>(intDigits - g.count), '0');
      } else {
        out.append(g.d, static_cast<std::size_t>(intDigits));
        out += '.';
        out.append(g.d + intDigits, static_cast<std::size_t>(g.count - intDigits));
      }
    }
    return out;
  }

  out += g.d[0];
  if (g.count > 1) {
    out += '.';
    out.append(g.d + 1, static_cast<std::size_t>(g.count - 1));
  }
  out += 'E';
  out += g.exponent < 0 ? '-' : '+';
  const int e = std::abs(g.exponent);
  if (e >= 100) out += static_cast<char>('0' + e / 100);
  out += static_cast<char>('0' + e / 10 % 10);
  out += static_cast<char>('0' + e % 10);
  return out;
}

constexpr int kDoubleDigits = 15;
constexpr int kSingleDigits = 7;

bool IsValBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// v in 0..99 as two digits.
constexpr char kDigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839404142434445464748495051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";
inline void TwoDigits(std::uint32_t v, char* out) { std::memcpy(out, kDigitPairs + 2 * v, 2); }

}  // namespace

std::string StrByDigitString(double x) { return NumberText(x, kDoubleDigits, true); }

std::size_t StrChars(double x, char* buf) {
  if (x == 0) {
    std::memcpy(buf, " 0", 2);
    return 2;
  }
  const double a = std::fabs(x);
  char* w = buf;
  *w++ = x < 0 ? '-' : ' ';
  if (digits::IsSmallWhole(a)) {
    w = std::to_chars(w, buf + 32, static_cast<std::uint64_t>(a)).ptr;
    return static_cast<std::size_t>(w - buf);
  }
  double d15;
  int k;
  if (!digits::FifteenDigits(a, d15, k)) {
    const std::string text = StrByDigitString(x);
    std::memcpy(buf, text.data(), text.size());
    return text.size();
  }
  // The same layout as NumberText, from the fifteen digits, written two at
  // a time without to_chars' search for the length. The digits are copied
  // sixteen at a time, past the text's end but within buf's 32 characters:
  // constant-length copies, no library call for each piece.
  char d[32] = {};
  const auto whole = static_cast<std::uint64_t>(d15);
  const auto high = static_cast<std::uint32_t>(whole / 100000000);  // seven digits
  const auto low = static_cast<std::uint32_t>(whole % 100000000);   // eight digits
  d[0] = static_cast<char>('0' + high / 1000000);
  const std::uint32_t rest = high % 1000000;
  TwoDigits(rest / 10000, d + 1);
  TwoDigits(rest / 100 % 100, d + 3);
  TwoDigits(rest % 100, d + 5);
  TwoDigits(low / 1000000, d + 7);
  TwoDigits(low / 10000 % 100, d + 9);
  TwoDigits(low / 100 % 100, d + 11);
  TwoDigits(low % 100, d + 13);
  int count = 15;
  while (count > 1 && d[count - 1] == '0') --count;
  const int e = 14 - k;  // the value is d.ddd times 10^e, e in [-7, 13]
  const int fracDigits = count - 1 - e;
  if (e > -5 && fracDigits <= kDoubleDigits) {
    if (e < 0) {
      *w++ = '.';
      for (int i = 0; i < -e - 1; ++i) *w++ = '0';
      std::memcpy(w, d, 16);  // w is at most buf + 5
      w += count;
    } else if (count <= e + 1) {
      // A whole number: the digits after `count` are the zeros it ends in.
      std::memcpy(w, d, 16);
      w += e + 1;
    } else {
      std::memcpy(w, d, 16);
      w += e + 1;  // at most 14
      *w++ = '.';
      std::memcpy(w, d + e + 1, 16);  // up to buf + 32
      w += count - e - 1;
    }
  } else {
    *w++ = d[0];
    if (count > 1) {
      *w++ = '.';
      std::memcpy(w, d + 1, 16);
      w += count - 1;
    }
    *w++ = 'E';
    *w++ = e < 0 ? '-' : '+';
    const int ae = e < 0 ? -e : e;
    *w++ = static_cast<char>('0' + ae / 10);
    *w++ = static_cast<char>('0' + ae % 10);
  }
  return static_cast<std::size_t>(w - buf);
}

std::string Str(double x) {
  char buf[32];
  return std::string(buf, StrChars(x, buf));
}
std::string StrSingle(Single x) { return NumberText(x, kSingleDigits, true); }
std::string CStr(double x) { return NumberText(x, kDoubleDigits, false); }
std::string CStrSingle(Single x) { return NumberText(x, kSingleDigits, false); }

double Val(std::string_view s) {
  // The number's characters, blanks removed, go into a compact text that
  // from_chars reads: [digits]["." digits]["e" ["-"] digits]. Without blanks it
  // is never longer than the input (plus the "0" put before a bare point).
  char stackBuf[128];
  std::string heapBuf;
  char* out = stackBuf;
  if (s.size() + 2 > sizeof stackBuf) {
    heapBuf.resize(s.size() + 2);
    out = heapBuf.data();
  }
  char* w = out;

  std::size_t i = 0;
  const std::size_t n = s.size();
  auto skipBlanks = [&] {
    while (i < n && IsValBlank(s[i])) ++i;
  };

  skipBlanks();
  bool negative = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }

  // Mantissa. `magnitude` tracks the decimal position of the first non-zero
  // digit (value >= 1 when positive), to tell overflow from underflow later.
  bool anyDigit = false, seenPoint = false, seenNonZero = false;
  long long magnitude = 0;
  *w++ = '0';  // so that a leading point still reads
  for (;; ++i) {
    skipBlanks();
    if (i >= n) break;
    const char c = s[i];
    if (IsDigit(c)) {
      anyDigit = true;
      *w++ = c;
      if (c != '0') seenNonZero = true;
      if (!seenPoint) {
        if (seenNonZero) ++magnitude;
      } else if (!seenNonZero) {
        --magnitude;
      }
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
      *w++ = '.';
    } else {
      break;
    }
  }
  if (!anyDigit || !seenNonZero) return 0.0;
  if (w[-1] == '.') --w;

  // Exponent: taken only when at least one digit follows the letter.
  long long exponent = 0;
  if (i < n && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    std::size_t j = i + 1;
    auto skip = [&] {
      while (j < n && IsValBlank(s[j])) ++j;
    };
    skip();
    bool expNegative = false;
    if (j < n && (s[j] == '+' || s[j] == '-')) {
      expNegative = s[j] == '-';
      ++j;
    }
    char* expStart = w;
    *w++ = 'e';
    if (expNegative) *w++ = '-';
    bool expDigit = false;
    for (;; ++j) {
      skip();
      if (j >= n || !IsDigit(s[j])) break;
      expDigit = true;
      *w++ = s[j];
      if (exponent < 1000000000LL) exponent = exponent * 10 + (s[j] - '0');
    }
    if (!expDigit) w = expStart;
    if (expNegative) exponent = -exponent;
  }

  double value = 0.0;
  const auto res = std::from_chars(out, w, value);
  if (res.ec == std::errc::result_out_of_range) {
    if (magnitude + exponent > 0) throw VbError(kErrOverflow);
    return 0.0;
  }
  return negative ? -value : value;
}

}  // namespace kv
