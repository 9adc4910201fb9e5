/*
 * Text helpers for the preparation steps, built around a frame that gives an expression an
 * operator and digits at both ends. Frame and Unframe belong together: both rely on three added
 * characters on each side.
 */
#include "engine/preparation/prep_text.h"

#include "platform/runtime/vb.h"

namespace kv::prep {

std::string Frame(std::string_view text) {
  // A leading sign takes the place of the "+", so "-5" becomes "000-5+00" and unframes to "-5",
  // while "+5" comes back as "5".
  std::string prefix = "00+";
  if (!text.empty() && text.front() == '+') prefix = "00";
  if (!text.empty() && text.front() == '-') prefix = "000";
  std::string out;
  out.reserve(text.size() + 6);
  out += prefix;
  out += text;
  out += "+00";
  return out;
}

std::string Unframe(std::string_view framed) {
  if (framed.size() < 6) return "";
  return std::string(framed.substr(3, framed.size() - 6));
}

std::string RemoveBlanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

std::string Clean(std::string_view text) { return RemoveBlanks(UCase(Trim(text))); }

double LeadingPlainNumber(std::string_view text) {
  std::size_t end = 0;
  bool point = false;
  while (end < text.size()) {
    const char c = text[end];
    if (IsDigit(c)) {
      ++end;
    } else if (c == '.' && !point) {
      point = true;
      ++end;
    } else {
      // A second point or an "E" ends the number: "2.5.1" gives 2.5 and "12E3" gives 12.
      break;
    }
  }
  return Val(text.substr(0, end));
}

bool IsFunctionCode(std::string_view text, std::size_t count) {
  for (std::size_t k = 0; k < count && k < kFunctionCodes.size(); ++k)
    if (text == kFunctionCodes[k]) return true;
  return false;
}

// Positions count from 1, so 0 can mean "not found". The last character of w is not tested.
long FindNameEnd(std::string_view w, long from) {
  for (long k = from; k <= static_cast<long>(w.size()) - 1; ++k)
    if (In(At(w, k), kNameEnds)) return k;
  return 0;
}

}  // namespace kv::prep
