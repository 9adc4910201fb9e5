// 1-based string functions and Windows-1252 letter case.
#include <array>
#include <string>

#include "platform/runtime/vb.h"

namespace kv {
namespace {

using CaseTable = std::array<unsigned char, 256>;

constexpr CaseTable MakeUpperTable() {
  CaseTable t{};
  for (int c = 0; c < 256; ++c) t[c] = static_cast<unsigned char>(c);
  for (int c = 'a'; c <= 'z'; ++c) t[c] = static_cast<unsigned char>(c - 32);
  // à..þ -> À..Þ, except ÷ (0xF7), whose counterpart × (0xD7) is no letter.
  for (int c = 0xE0; c <= 0xFE; ++c) {
    if (c != 0xF7) t[c] = static_cast<unsigned char>(c - 32);
  }
  t[0x9A] = 0x8A;  // š -> Š
  t[0x9C] = 0x8C;  // œ -> Œ
  t[0x9E] = 0x8E;  // ž -> Ž
  return t;
}

constexpr CaseTable MakeLowerTable() {
  CaseTable t{};
  for (int c = 0; c < 256; ++c) t[c] = static_cast<unsigned char>(c);
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = static_cast<unsigned char>(c + 32);
  for (int c = 0xC0; c <= 0xDE; ++c) {
    // 0xD7 (×) lies inside the letter range; without this test it would become 0xF7 (÷).
    if (c != 0xD7) t[c] = static_cast<unsigned char>(c + 32);
  }
  t[0x8A] = 0x9A;
  t[0x8C] = 0x9C;
  t[0x8E] = 0x9E;
  return t;
}

constexpr CaseTable kUpper = MakeUpperTable();
constexpr CaseTable kLower = MakeLowerTable();

std::string MapCase(std::string_view s, const CaseTable& table) {
  std::string out(s);
  // The index goes through unsigned char because plain char may be signed: 0xE4 would otherwise be
  // negative and read before the table.
  for (char& c : out) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
  return out;
}

void CheckNotNegative(long n) {
  if (n < 0) throw VbError(kErrInvalidCall);
}

}  // namespace

// Set at compile time, so initializers of static objects in other files can already read it.
constinit const std::array<unsigned char, 256> kUpperCase = kUpper;

std::string Mid(std::string_view s, long start) {
  if (start < 1) throw VbError(kErrInvalidCall);
  // A start past the end gives an empty string; this also keeps substr from throwing out_of_range.
  if (start > Len(s)) return {};
  return std::string(s.substr(static_cast<std::size_t>(start - 1)));
}

std::string Mid(std::string_view s, long start, long length) {
  if (start < 1) throw VbError(kErrInvalidCall);
  CheckNotNegative(length);
  if (start > Len(s)) return {};
  // substr cuts a length that runs past the end: Mid("abcde", 4, 10) gives "de".
  return std::string(s.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(length)));
}

long InStr(std::string_view s, std::string_view find) { return InStr(1, s, find); }

long InStr(long start, std::string_view s, std::string_view find) {
  if (start < 1) throw VbError(kErrInvalidCall);
  if (s.empty()) return 0;
  // An empty search text is found at start itself, up to one past the end: with s "abc", start 4
  // gives 4 and start 5 gives 0.
  if (find.empty()) return start <= Len(s) + 1 ? start : 0;
  if (start > Len(s)) return 0;
  const auto pos = s.find(find, static_cast<std::size_t>(start - 1));
  // The position counts from the beginning of s, not from start: InStr(3, "abcab", "ab") gives 4.
  return pos == std::string_view::npos ? 0 : static_cast<long>(pos) + 1;
}

long InStrRev(std::string_view s, std::string_view find) {
  if (s.empty()) return 0;
  // An empty search text counts as found at the last character, so the result is the length.
  if (find.empty()) return Len(s);
  const auto pos = s.rfind(find);
  return pos == std::string_view::npos ? 0 : static_cast<long>(pos) + 1;
}

std::string Left(std::string_view s, long n) {
  CheckNotNegative(n);
  return std::string(s.substr(0, static_cast<std::size_t>(n)));
}

std::string Right(std::string_view s, long n) {
  CheckNotNegative(n);
  // Must come before the subtraction below, which would wrap around for n greater than the size.
  if (n >= Len(s)) return std::string(s);
  return std::string(s.substr(s.size() - static_cast<std::size_t>(n)));
}

// The result points into the caller's characters and is valid only as long as they are.
std::string_view TrimView(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  // A non-space exists here, so the second search succeeds: for "  ab " first is 2, last is 3 and
  // the length 2.
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string Trim(std::string_view s) { return std::string(TrimView(s)); }

std::string LTrim(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(s.substr(first));
}

std::string RTrim(std::string_view s) {
  const auto last = s.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(s.substr(0, last + 1));
}

std::string UCase(std::string_view s) { return MapCase(s, kUpper); }
std::string LCase(std::string_view s) { return MapCase(s, kLower); }

std::string Replace(std::string_view s, std::string_view find, std::string_view with) {
  // An empty text would match at the same place forever, and the loop would never end.
  if (find.empty()) return std::string(s);
  std::string out;
  out.reserve(s.size());
  std::size_t from = 0;
  for (;;) {
    const auto pos = s.find(find, from);
    if (pos == std::string_view::npos) break;
    out.append(s.substr(from, pos - from));
    out.append(with);
    // Goes on behind the match in the source, so inserted text is not searched again and matches
    // don't overlap: replacing "aa" by "b" in "aaa" gives "ba".
    from = pos + find.size();
  }
  out.append(s.substr(from));
  return out;
}

std::string Space(long n) {
  CheckNotNegative(n);
  return std::string(static_cast<std::size_t>(n), ' ');
}

std::string String(long n, char c) {
  CheckNotNegative(n);
  return std::string(static_cast<std::size_t>(n), c);
}

std::string Chr(int code) {
  if (code < 0 || code > 255) throw VbError(kErrInvalidCall);
  return std::string(1, static_cast<char>(code));
}

int Asc(std::string_view s) {
  if (s.empty()) throw VbError(kErrInvalidCall);
  // Through unsigned char the result stays within 0 to 255, the range Chr accepts.
  return static_cast<unsigned char>(s[0]);
}

}  // namespace kv
