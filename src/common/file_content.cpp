/*
 * Builds the texts of messages about files from a reason, a framed path and a tag, and shortens
 * and cleans what they quote. OverlongLineRefusal passes the line through QuotedPiece and the
 * whole through FileMessage.
 */
#include "common/file_content.h"

#include "common/line_text.h"
#include "common/program.h"
#include "platform/runtime/vb.h"

namespace kv {

// Changes the caller's string in place and returns it. The cast matters: with a signed char, bytes
// from 0x80 up would be negative and turn into "?".
std::string& MarkControlBytes(std::string& text) {
  for (char& c : text)
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == '\x7F') c = '?';
  return text;
}

std::string QuotedPiece(std::string_view text) {
  // A text of 41 characters gives 40 and the dots, one of exactly 40 stays whole.
  const bool cut = text.size() > kQuotedChars;
  std::string piece(text.substr(0, kQuotedChars));
  MarkControlBytes(piece);
  if (cut) piece += "...";
  return piece;
}

std::size_t FirstOverlongLine(const std::vector<std::string_view>& lines, std::size_t bound) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].size() > bound) return i;
  return lines.size();
}

std::string FileMessage(std::string_view reason, std::string_view path, std::string_view tag) {
  std::string m = std::string(reason) + std::string(kLfCrBreak) + FramedFilePath(path);
  if (!tag.empty()) m += std::string(kLfCrBreak) + std::string(tag);
  return m;
}

// Does not test the length itself. The number counts from 1, so an index from FirstOverlongLine
// needs 1 added.
std::string OverlongLineRefusal(Program& program, std::size_t lineNumber, std::string_view line, std::string_view path,
                                std::string_view tag) {
  return FileMessage(program.txt(Tbl::gTxtMsg, 1) + std::string(kLfCrBreak) + program.txt(Tbl::gTxtGuardMsg, 81) +
                                Str(static_cast<double>(lineNumber)) + program.txt(Tbl::gTxtGuardMsg, 82) +
                                std::string(kLfCrBreak) + std::string(kOpenMark) + QuotedPiece(line) +
                                std::string(kCloseMark),
                            path, tag);
}

}  // namespace kv
