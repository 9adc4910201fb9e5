// Runtime helpers with the exact semantics of the language the program was
// first written in: number texts, text to number, integer conversion with
// banker's rounding, 1-based string functions and Windows-1252 letter case.
// All text is single-byte Windows-1252 in std::string.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kv {

using Integer = std::int16_t;  // 16-bit signed
using Long = std::int32_t;     // 32-bit signed
using Single = float;
constexpr Integer kTrue = -1;  // Boolean true as the program stores it
constexpr Integer kFalse = 0;

// Run-time error numbers of the original language.
enum VbErr : int {
  kErrInvalidCall = 5,
  kErrOverflow = 6,
  kErrOutOfMemory = 7,
  kErrSubscript = 9,
  kErrDivisionByZero = 11,
  kErrTypeMismatch = 13,
  kErrBadFileName = 52,
  kErrFileNotFound = 53,
  kErrBadFileMode = 54,
  kErrFileAlreadyOpen = 55,
  kErrDeviceIO = 57,
  kErrFileExists = 58,
  kErrDiskFull = 61,
  kErrPermissionDenied = 70,
  kErrPathFileAccess = 75,
  kErrPathNotFound = 76,
  kErrInvalidPropertyValue = 380,
  kErrPrinter = 482,
};

// A run-time error, carrying the original error number.
class VbError : public std::runtime_error {
 public:
  VbError(int number, const std::string& what) : std::runtime_error(what), number_(number) {}
  explicit VbError(int number);
  int number() const { return number_; }

 private:
  int number_;
};

// --- numbers and text ---
std::string Str(double x);         // " .25", "-120", " 1E+15": 15 significant digits
// Str(x) into buf (room for 32 characters), without allocating; its length.
std::size_t StrChars(double x, char* buf);
// Str through the full digit string, which StrChars must match byte for byte
// (the reference of its test).
std::string StrByDigitString(double x);
std::string StrSingle(Single x);   // 7 significant digits
std::string CStr(double x);        // "0.25", "-120", "1E+15": no leading blank
std::string CStrSingle(Single x);
double Val(std::string_view s);    // skips blanks/tabs/LF, stops at the first other char
Integer CInt(double x);            // half to even; VbError(kErrOverflow) outside range
Long CLng(double x);               // half to even; VbError(kErrOverflow) outside range
double VbRound(double x, int digits = 0);  // Round(x, n): half to even on the binary value
Single CSng(double x);             // VbError(kErrOverflow) when out of float range
// A layout sum worked in Double, as a Single property takes it (no range check).
inline Single S(double x) { return static_cast<Single>(x); }
double CheckedDouble(double x);    // throws kErrOverflow unless finite

// --- strings (1-based positions) ---
std::string Mid(std::string_view s, long start);
std::string Mid(std::string_view s, long start, long length);
long InStr(std::string_view s, std::string_view find);             // 0 when not found
long InStr(long start, std::string_view s, std::string_view find);
long InStrRev(std::string_view s, std::string_view find);
std::string Left(std::string_view s, long n);
std::string Right(std::string_view s, long n);
inline long Len(std::string_view s) { return static_cast<long>(s.size()); }
std::string Trim(std::string_view s);   // blanks only
std::string_view TrimView(std::string_view s);  // Trim's text, where it stands in s
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);
std::string UCase(std::string_view s);  // a-z and accented Windows-1252 letters
// UCase of one character, inline: the store checks take it of every
// character of a million lines.
extern const std::array<unsigned char, 256> kUpperCase;
inline char UCaseChar(char c) { return static_cast<char>(kUpperCase[static_cast<unsigned char>(c)]); }
std::string LCase(std::string_view s);
std::string Replace(std::string_view s, std::string_view find, std::string_view with);
std::string Space(long n);
std::string String(long n, char c);
std::string Chr(int code);
int Asc(std::string_view s);            // VbError(kErrInvalidCall) for ""

// Windows-1252 <-> UTF-8, for the screen boundary only.
std::string Cp1252ToUtf8(std::string_view s);
std::string Utf8ToCp1252(std::string_view s);  // unmappable characters become '?'

}  // namespace kv
