/*
 * Turns the error number of a failed file read into the message shown to the user. The number
 * picks the reason, with the reader's bound in it where the file is too large or has too many
 * lines, and FileMessage adds path and tag.
 */
#include "common/file_refusal.h"

#include "common/file_content.h"
#include "common/line_text.h"
#include "common/program.h"
#include "platform/services/files.h"

namespace kv {

namespace {

// 2001000 as "2,001,000".
std::string Grouped(std::size_t n) {
  std::string digits = std::to_string(n);
  // Works from the right, so earlier positions stay valid: 2001000 becomes 2001,000 with at = 7,
  // then 2,001,000 with at = 4.
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

}  // namespace

std::string FileRefusalMessage(Program& program, int errorNumber, std::string_view path, std::size_t maxBytes,
                               std::size_t maxLines, std::string_view tag) {
  std::string reason;
  if (errorNumber == kErrFileNotFound || errorNumber == kErrPathNotFound) {
    reason = program.txt(Tbl::gTxtGuardMsg, 80);
  } else if (errorNumber == kErrNotAFile) {
    reason = program.txt(Tbl::gTxtGuardMsg, 10);
  } else if (errorNumber == kErrPathFileAccess) {
    reason = program.txt(Tbl::gTxtGuardMsg, 16);
  } else if (errorNumber == kErrTooManyLines) {
    reason = program.txt(Tbl::gTxtEvalMsg, 31) + std::string(kLfCrBreak) + program.txt(Tbl::gTxtGuardMsg, 11) +
             Grouped(maxLines) + program.txt(Tbl::gTxtGuardMsg, 15);
  } else if (errorNumber == kErrFileTooLarge) {
    // The bound in whole megabytes, rounded down: a refused file is always
    // larger than the size said.
    const std::size_t megabytes = maxBytes >> 20;
    // A bound of 10,000,000 bytes is given as 9, one below 1,048,576 as 0.
    reason = program.txt(Tbl::gTxtEvalMsg, 31) + std::string(kLfCrBreak) + program.txt(Tbl::gTxtGuardMsg, 11) +
             std::to_string(megabytes) + program.txt(Tbl::gTxtGuardMsg, 12);
  } else {
    // Returns before the heading is added, so the caller can test for an empty text.
    return "";
  }
  return FileMessage(program.txt(Tbl::gTxtMsg, 1) + std::string(kLfCrBreak) + reason, path, tag);
}

}  // namespace kv
