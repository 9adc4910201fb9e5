// Windows-1252 <-> UTF-8 at the screen boundary.
#include <array>
#include <cstdint>
#include <string>

#include "platform/runtime/vb.h"

namespace kv {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// 0x80..0x9F; the five codes without a character map to U+FFFD.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,  // 88-8F
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,  // 98-9F
};

// Three bytes are the longest form written, enough because the callers pass nothing above U+FFFD.
// 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

char ToCp1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  // Must come before the search: the table holds U+FFFD for its unused codes, so the loop would
  // return 0x81 for it.
  if (cp == kReplacement) return '?';
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == cp) return static_cast<char>(0x80 + i);
  }
  // The control characters U+0080 to U+009F end here too, since the table has no entry for them.
  return '?';
}

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

std::string Cp1252ToUtf8(std::string_view s) {
  std::string out;
  // Room for some characters growing to two or three bytes; a text that needs more only makes the
  // string grow again.
  out.reserve(s.size() + s.size() / 4);
  for (char ch : s) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) out += ch;
    else if (b < 0xA0) AppendUtf8(out, kHighControls[b - 0x80]);
    else AppendUtf8(out, b);
  }
  return out;
}

std::string Utf8ToCp1252(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (i < n) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    // Length and lowest valid code point of the sequence; a malformed one
    // becomes one '?' and decoding resumes at the next byte.
    int extra = 0;
    char32_t cp = 0, minimum = 0;
    // C0 and C1 could only start overlong forms, so they fall to the last branch together with
    // stray continuation bytes and F5 to FF.
    if (b >= 0xC2 && b <= 0xDF) {
      extra = 1;
      cp = b & 0x1F;
      minimum = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2;
      cp = b & 0x0F;
      minimum = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3;
      cp = b & 0x07;
      minimum = 0x10000;
    } else {
      out += '?';
      ++i;
      continue;
    }
    bool ok = i + static_cast<std::size_t>(extra) < n;
    for (int k = 1; ok && k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if (!IsContinuation(c)) ok = false;
      else cp = (cp << 6) | (c & 0x3F);
    }
    // The minimum turns away overlong forms: E0 80 AF decodes to 0x2F, below 0x800. Surrogates and
    // values past U+10FFFF are no characters either.
    if (!ok || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out += '?';
      ++i;
      continue;
    }
    // A well-formed character without a Windows-1252 code gives a single '?' for all its bytes, as
    // the whole sequence is stepped over.
    out += ToCp1252(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace kv
