// Windows-1252 <-> UTF-8 at the screen boundary.
#include <string>

#include <gtest/gtest.h>

#include "platform/runtime/vb.h"

namespace kv {
namespace {

bool IsUndefined(int b) { return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D; }

TEST(Cp1252, ToUtf8) {
  const struct {
    const char* cp1252;
    const char* utf8;
  } cases[] = {
      {"Abc 1.5", "Abc 1.5"},
      {"\x80", "\xE2\x82\xAC"},            // euro sign
      {"\x8A\x9F", "\xC5\xA0\xC5\xB8"},    // Š Ÿ
      {"\x96\x99", "\xE2\x80\x93\xE2\x84\xA2"},  // en dash, trade mark
      {"\xA0\xE9\xFF", "\xC2\xA0\xC3\xA9\xC3\xBF"},
      {"\x81", "\xEF\xBF\xBD"},            // no character: U+FFFD
  };
  for (const auto& c : cases) EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8) << c.cp1252;
}

TEST(Cp1252, EveryCodeSurvivesTheRoundTrip) {
  for (int b = 0; b < 256; ++b) {
    const std::string ch(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(ch)), IsUndefined(b) ? "?" : ch) << b;
  }
}

TEST(Cp1252, FromUtf8ReplacesWhatItCannotShow) {
  const struct {
    const char* utf8;
    const char* cp1252;
  } cases[] = {
      {"x\xCE\xA9y", "x?y"},              // Greek Omega
      {"\xF0\x9F\x98\x80", "?"},          // four-byte character
      {"\xC2\x81", "?"},                  // C1 control: not a Windows-1252 character
      {"\xC3", "?"},                      // cut off
      {"\xE2\x82" "A", "??A"},            // cut off before an ASCII letter
      {"\xC0\xAF", "??"},                 // overlong
      {"\xFF" "a", "?a"},
      {"\xEF\xBF\xBD", "?"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.cp1252;
}

}  // namespace
}  // namespace kv
