// Small text helpers shared by the input checks and the store procedures.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/services/services.h"

namespace kv {

// True when c is one of the characters of set.
inline bool IsOneOf(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

// The characters with which a name may begin (the checks upper-case first).
inline constexpr std::string_view kNameStartChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ_";

// Every blank (the space character only) removed; tabs stay.
std::string StripBlanks(std::string_view text);

// Whether a line holds nothing to see: only blanks and tabs, or nothing.
// A Load passes over such a line as over an empty one.
inline bool BlankLine(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// Whether the two lines are one once their blanks are left out; neither is
// copied for it.
bool SameApartFromBlanks(std::string_view a, std::string_view b);

// Trimmed, upper-cased and blank-free: the form in which the checks look at
// a line.
std::string CleanText(std::string_view text);

// A calculator line taken apart as the line splitter does it: the line is
// cleaned first, then cut at its first "=" and its first "'". A "'" before
// the first "=" makes that "=" part of the comment.
struct LineParts {
  std::string name;     // up to and with the "=" ("" without one)
  std::string value;    // between the "=" (or the start) and the "'" (or the end)
  std::string comment;  // from the "'" on, the "'" included
};
LineParts SplitCleanLine(std::string_view line);

// The messages frame an offending input with these markers and put line
// feed then carriage return where they break a line.
inline constexpr std::string_view kOpenMark = "<      ";
inline constexpr std::string_view kCloseMark = "      >";
inline constexpr std::string_view kCloseMarkBlank = "      > ";
inline constexpr std::string_view kLfCrBreak = "\n\r";

// A path as the user finds the file: the program builds paths as folder,
// "\\" and name, which the file services turn native at the system call; a
// message turns them the same way ("/" between folders on Linux).
std::string DisplayPath(std::string_view path);

// The most characters of a path a message shows: its line, with the markers
// or a sentence around it, stays within what a message box shows of a line.
inline constexpr std::size_t kMessagePathChars = kMessageLineChars - 80;

// A path as a message names it: native, and one longer than
// kMessagePathChars shortened in its middle ("...") so that its end stays:
// the last folder and the file's name whole, then as much of its beginning
// as fits. Every message that names a file or folder names it this way.
std::string MessagePath(std::string_view path);

// A file named in a message or report as the user sees it: MessagePath
// between the markers.
std::string FramedFilePath(std::string_view path);

}  // namespace kv
