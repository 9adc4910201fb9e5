// Messages about a file (a chosen value-pair or matrix file refused for what
// it holds, a file that cannot be written): each names the file as the user
// finds it, and quotes of its content are short, so that the box stays small
// whatever the file holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

class Program;

// The longest line a value-pair or matrix file may hold. No window takes a
// longer one: a calculator line (a matrix cell, a function line in a value
// list's heading) holds at most 32,700 characters, and the program writes
// its own lines with a margin of a few blanks. A longer line is refused
// before anything is made of it.
inline constexpr std::size_t kMaxFileLineChars = 32767;

// The most characters of a file's content a message quotes.
inline constexpr std::size_t kQuotedChars = 40;

// A piece of a file's text for a message: at most kQuotedChars characters,
// "..." after a cut; control characters other than the tab show as "?",
// so that a NUL byte cuts nothing off.
std::string QuotedPiece(std::string_view text);
// The text with its control characters other than the tab shown as "?", as
// a list shows a file's line whole.
std::string& MarkControlBytes(std::string& text);

// The index of the first line longer than bound characters; lines.size()
// when there is none.
std::size_t FirstOverlongLine(const std::vector<std::string_view>& lines, std::size_t bound = kMaxFileLineChars);

// A message about a file (a refusal of what it holds, a write that failed):
// the reason, the file's path between the markers and the tag (none when
// empty), a line apart each.
std::string FileMessage(std::string_view reason, std::string_view path, std::string_view tag);

// The refusal of a line longer than kMaxFileLineChars: "Error!", the line's
// number (from 1) and the bound, the line's first characters, the path and
// the tag.
std::string OverlongLineRefusal(Program& program, std::size_t lineNumber, std::string_view line, std::string_view path,
                                std::string_view tag);

}  // namespace kv
