// 1-based string functions and Windows-1252 letter case.
#include <string>

#include <gtest/gtest.h>

#include "platform/runtime/vb.h"

namespace kv {
namespace {

// Passes only when f throws a VbError with kErrInvalidCall; returning normally counts as a
// failure. The text in what tells apart calls that share this one reporting line.
template <class F>
void ExpectInvalidCall(F&& f, const char* what) {
  SCOPED_TRACE(what);
  try {
    f();
    ADD_FAILURE() << "no error";
  } catch (const VbError& e) {
    EXPECT_EQ(e.number(), kErrInvalidCall);
  }
}

TEST(Strings, MidLeftRight) {
  EXPECT_EQ(Mid("Hello", 1), "Hello");
  EXPECT_EQ(Mid("Hello", 2), "ello");
  EXPECT_EQ(Mid("Hello", 5), "o");
  // A start past the end gives an empty text rather than an error, and a length that reaches too
  // far is cut: from 4 with length 10, "Hello" yields "lo". Only a start below 1 or a negative
  // length is refused.
  EXPECT_EQ(Mid("Hello", 6), "");
  EXPECT_EQ(Mid("", 1), "");
  EXPECT_EQ(Mid("Hello", 2, 3), "ell");
  EXPECT_EQ(Mid("Hello", 4, 10), "lo");
  EXPECT_EQ(Mid("Hello", 1, 0), "");
  EXPECT_EQ(Mid("Hello", 9, 2), "");
  EXPECT_EQ(Left("Hello", 2), "He");
  EXPECT_EQ(Left("Hello", 0), "");
  EXPECT_EQ(Left("Hello", 9), "Hello");
  EXPECT_EQ(Right("Hello", 2), "lo");
  EXPECT_EQ(Right("Hello", 0), "");
  EXPECT_EQ(Right("Hello", 9), "Hello");
  ExpectInvalidCall([] { Mid("abc", 0); }, "Mid start 0");
  ExpectInvalidCall([] { Mid("abc", -1, 2); }, "Mid start -1");
  ExpectInvalidCall([] { Mid("abc", 1, -1); }, "Mid length -1");
  ExpectInvalidCall([] { Left("abc", -1); }, "Left -1");
  ExpectInvalidCall([] { Right("abc", -1); }, "Right -1");
}

TEST(Strings, InStrAndInStrRev) {
  const struct {
    long start;
    const char* s;
    const char* find;
    // Positions count from the beginning of s, not from start: searching "abcabc" for "bc" from 3
    // gives 5. An empty find matches at start itself, up to one past the end (4 in "abc", but 0
    // from 5), except that an empty s gives 0.
    long pos;
  } cases[] = {
      {1, "abcabc", "bc", 2}, {3, "abcabc", "bc", 5}, {6, "abcabc", "bc", 0}, {7, "abcabc", "c", 0},
      {1, "abc", "abcd", 0},  {1, "abc", "x", 0},     {1, "abc", "", 1},      {3, "abc", "", 3},
      {4, "abc", "", 4},      {5, "abc", "", 0},      {1, "", "", 0},         {1, "", "a", 0},
      {2, "a+b+c", "+", 2},   {3, "a+b+c", "+", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.s) + " / " + c.find + " from " + std::to_string(c.start));
    EXPECT_EQ(InStr(c.start, c.s, c.find), c.pos);
    if (c.start == 1) {
      EXPECT_EQ(InStr(c.s, c.find), c.pos);
    }
  }
  ExpectInvalidCall([] { InStr(0, "abc", "a"); }, "InStr start 0");

  EXPECT_EQ(InStrRev("abcabc", "bc"), 5);
  // The last match may overlap an earlier one: "aa" stands at 1 and at 2 in "aaa", and 2 is
  // returned.
  EXPECT_EQ(InStrRev("aaa", "aa"), 2);
  EXPECT_EQ(InStrRev("abc", "x"), 0);
  // An empty find gives the length here, where InStr gives the start position.
  EXPECT_EQ(InStrRev("abc", ""), 3);
  EXPECT_EQ(InStrRev("", "a"), 0);
}

TEST(Strings, TrimRemovesBlanksOnly) {
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(LTrim("  a b  "), "a b  ");
  EXPECT_EQ(RTrim("  a b  "), "  a b");
  EXPECT_EQ(Trim(" \ta\t "), "\ta\t");
  EXPECT_EQ(Trim("    "), "");
  EXPECT_EQ(LTrim(""), "");
  EXPECT_EQ(RTrim("x"), "x");
}

TEST(Strings, CaseMapsWindows1252Letters) {
  // a-z, à-þ (not ÷), š œ ž; ß µ ÿ ÷ × and the rest stay.
  const std::string lower = "abc xyz \xE0\xE9\xF6\xF8\xFE \x9A\x9C\x9E \xDF\xB5\xFF\xF7\xD7 1.5E+03_!";
  const std::string upper = "ABC XYZ \xC0\xC9\xD6\xD8\xDE \x8A\x8C\x8E \xDF\xB5\xFF\xF7\xD7 1.5E+03_!";
  EXPECT_EQ(UCase(lower), upper);
  // The expected text is not simply lower, because the E of 1.5E+03 is a letter too and becomes e.
  EXPECT_EQ(LCase(upper), std::string("abc xyz \xE0\xE9\xF6\xF8\xFE \x9A\x9C\x9E \xDF\xB5\xFF\xF7\xD7 1.5e+03_!"));

  // Over all 256 codes: only the 59 letter pairs change, each pair maps back,
  // and every result keeps its single byte.
  int upperChanged = 0, lowerChanged = 0;
  for (int b = 0; b < 256; ++b) {
    const std::string ch(1, static_cast<char>(b));
    const std::string u = UCase(ch), l = LCase(ch);
    ASSERT_EQ(u.size(), 1u);
    ASSERT_EQ(l.size(), 1u);
    // A changed code must come back through the other function, so no two letters may share a
    // counterpart.
    if (u != ch) {
      ++upperChanged;
      EXPECT_EQ(LCase(u), ch) << b;
    }
    if (l != ch) {
      ++lowerChanged;
      EXPECT_EQ(UCase(l), ch) << b;
    }
  }
  // 26 for a-z, 30 for the 31 codes E0 to FE without F7 (the division sign), and 3 for 9A, 9C and
  // 9E.
  EXPECT_EQ(upperChanged, 26 + 30 + 3);
  EXPECT_EQ(lowerChanged, 26 + 30 + 3);
}

TEST(Strings, Replace) {
  const struct {
    const char* s;
    const char* find;
    const char* with;
    const char* out;
  } cases[] = {
      {"a.b.c", ".", ",", "a,b,c"}, {"aaa", "aa", "b", "ba"}, {"abc", "", "x", "abc"},
      {"", "a", "b", ""},           {"abc", "abc", "", ""},   {"x", "x", "xx", "xx"},
      {"SINSIN(", "SIN", "S", "SS("},
  };
  // The search goes left to right and resumes behind each match, so "aaa" with "aa" to "b" gives
  // "ba". Inserted text is not searched again; otherwise "x" to "xx" would never end. An empty
  // find leaves the text unchanged.
  for (const auto& c : cases) EXPECT_EQ(Replace(c.s, c.find, c.with), c.out) << c.s;
}

TEST(Strings, SpaceStringChrAsc) {
  EXPECT_EQ(Space(3), "   ");
  EXPECT_EQ(Space(0), "");
  EXPECT_EQ(String(4, '*'), "****");
  EXPECT_EQ(Chr(65), "A");
  // The length must be given: a plain literal would end at the zero byte and compare as an empty
  // string.
  EXPECT_EQ(Chr(0), std::string(1, '\0'));
  EXPECT_EQ(Chr(255), "\xFF");
  EXPECT_EQ(Asc("A"), 65);
  // Codes from 128 up must come out positive, even where char is signed and this byte would read
  // as -23.
  EXPECT_EQ(Asc("\xE9x"), 233);
  EXPECT_EQ(Asc(Chr(128)), 128);
  ExpectInvalidCall([] { Space(-1); }, "Space -1");
  ExpectInvalidCall([] { String(-1, 'a'); }, "String -1");
  ExpectInvalidCall([] { Chr(256); }, "Chr 256");
  ExpectInvalidCall([] { Chr(-1); }, "Chr -1");
  ExpectInvalidCall([] { Asc(""); }, "Asc empty");
}

}  // namespace
}  // namespace kv
