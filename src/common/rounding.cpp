#include "common/rounding.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "common/number_field_checks.h"
#include "common/program.h"
#include "common/settings_state.h"

namespace kv {

double RoundDecimals(double& x, Integer places) {
  if (places < 0 || !std::isfinite(x)) return x;
  const double value = RoundDecimalsOfText(x, places, Str(x));
  x = value;
  return value;
}

double RoundDecimalsByDigits(double x, Integer places, std::string_view text) {
  if (places < 0 || !std::isfinite(x)) return x;
  if (text.find('E') != std::string::npos) return x;

  std::string t;
  for (char c : text)
    if (c != ' ') t += c;
  const bool negative = !t.empty() && t[0] == '-';
  const std::size_t point = t.find('.');
  const std::string whole = point == std::string::npos ? t : t.substr(0, point);
  std::string fraction = point == std::string::npos ? std::string() : t.substr(point + 1);
  if (fraction.empty()) fraction = "0";
  const int e = static_cast<int>(whole.size());
  const int d = static_cast<int>(fraction.size());
  if (places > 0 && d <= places) return x;

  // Position 0 is a spare digit that takes a carry out of the first digit;
  // the minus sign counts as a leading 0.
  std::vector<int> digit(e + d + 1, 0);
  for (int k = 0; k < e; ++k) {
    const char c = whole[k];
    digit[k + 1] = (c >= '0' && c <= '9') ? c - '0' : 0;
  }
  for (int k = 0; k < d; ++k) digit[e + 1 + k] = fraction[k] - '0';

  // Only the first dropped digit decides: the text is already the value
  // rounded to 15 digits.
  const int last = e + places;
  if (digit[last + 1] >= 5) ++digit[last];
  for (int k = last; k >= 1 && digit[k] == 10; --k) {
    digit[k] = 0;
    ++digit[k - 1];
  }

  std::string rounded = negative ? "-" : "";
  for (int k = 0; k <= last; ++k) {
    rounded += static_cast<char>('0' + digit[k]);
    if (k == e) rounded += '.';
  }
  double value = 0;
  std::from_chars(rounded.data(), rounded.data() + rounded.size(), value);
  if (value == 0) value = 0;  // -0.4 to 0 places shows as 0, not -0
  return value;
}

double RoundDecimalsOfText(double x, Integer places, std::string_view text) {
  if (places < 0 || !std::isfinite(x)) return x;
  if (text.find('E') != std::string::npos) return x;
  if (places > 0) {
    // No more decimals than places (a whole number counts one): nothing to
    // round, told without building the digits.
    const std::size_t point = text.find('.');
    std::size_t decimals = 1;
    if (point != std::string_view::npos) {
      decimals = 0;
      for (std::size_t k = point + 1; k < text.size(); ++k) decimals += text[k] != ' ';
      if (decimals == 0) decimals = 1;
    }
    if (decimals <= static_cast<std::size_t>(places)) return x;
  }
  // The same digits, kept on the stack: the grids of a run round a million values.
  char t[48];
  std::size_t n = 0;
  for (char c : text) {
    if (c == ' ') continue;
    if (n == sizeof t) return RoundDecimalsByDigits(x, places, text);
    t[n++] = c;
  }
  const bool negative = n > 0 && t[0] == '-';
  std::size_t point = 0;
  while (point < n && t[point] != '.') ++point;
  const int e = static_cast<int>(point);
  const int d = point < n && n - point > 1 ? static_cast<int>(n - point - 1) : 1;  // no decimals: one 0
  if (places > 0 && d <= places) return x;
  int digit[56] = {};
  for (int k = 0; k < e; ++k) digit[k + 1] = (t[k] >= '0' && t[k] <= '9') ? t[k] - '0' : 0;
  for (int k = 0; point + 1 + static_cast<std::size_t>(k) < n; ++k) digit[e + 1 + k] = t[point + 1 + k] - '0';
  const int last = e + places;
  if (digit[last + 1] >= 5) ++digit[last];
  for (int k = last; k >= 1 && digit[k] == 10; --k) {
    digit[k] = 0;
    ++digit[k - 1];
  }
  char rounded[64];
  std::size_t r = 0;
  if (negative) rounded[r++] = '-';
  for (int k = 0; k <= last; ++k) {
    rounded[r++] = static_cast<char>('0' + digit[k]);
    if (k == e) rounded[r++] = '.';
  }
  double value = 0;
  std::from_chars(rounded, rounded + r, value);
  if (value == 0) value = 0;  // -0.4 to 0 places shows as 0, not -0
  return value;
}

double RoundDecimals(double&& x, Integer places) {
  double value = x;
  return RoundDecimals(value, places);
}

void RoundToKommastelle(Program& program, double& x) {
  if (!std::isfinite(x) || Str(x).find('E') != std::string::npos) return;
  const Integer places = program.settings().gDecimalPlaces;
  // As the platform's rounding function does with a negative count.
  if (places < 0) throw VbError(kErrInvalidCall);
  x = VbRound(x, places);
}

namespace {

void AskDecimalPlaces(Program& program, Integer& setting) {
  program.FillTextTables();
  const std::string answer = program.services().inputBox->InputBox(program.txt(Tbl::gTxtPrompt, 5));
  // Cancel gives "" too: either way the user chose nothing.
  if (Trim(answer).empty()) return;
  // Only one number is a count of places ("2..5" is not 2); any other text
  // is refused below like a number out of range.
  const double places = ReadsWholeAsNumber(answer) ? VbRound(Val(answer)) : -1;
  if (!(places >= 0 && places <= kMaxDecimalPlaces)) {
    program.MsgBox(program.txt(Tbl::gTxtGuardMsg, 70) + std::to_string(kMaxDecimalPlaces) +
                   "." "\n" "\r" "<      " + answer + "      >");
    return;
  }
  setting = static_cast<Integer>(places);
}

}  // namespace

void InputKommastelle(Program& program) { AskDecimalPlaces(program, program.settings().gDecimalPlaces); }
void InputKommastelleABPM(Program& program) { AskDecimalPlaces(program, program.settings().gDecimalPlacesAB); }
void InputKommastelleKM2(Program& program) { AskDecimalPlaces(program, program.settings().gDecimalPlacesKM2); }
void InputKommastelleKM3(Program& program) { AskDecimalPlaces(program, program.settings().gDecimalPlacesKM3); }
void InputKommastelleKM4(Program& program) { AskDecimalPlaces(program, program.settings().gDecimalPlacesKM4); }
void InputKommastelleSmart(Program& program) { AskDecimalPlaces(program, program.settings().gDecimalPlacesSmart); }
void InputKommastelleInv(Program& program) { AskDecimalPlaces(program, program.settings().gDecimalPlacesInv); }

}  // namespace kv
