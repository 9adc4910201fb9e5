#include "common/file_refusal.h"

#include "common/line_text.h"
#include "common/program.h"
#include "platform/services/files.h"

namespace kv {

std::string FileRefusalMessage(Program& program, int errorNumber, std::string_view path, std::size_t maxBytes,
                               std::string_view tag) {
  std::string reason;
  if (errorNumber == kErrNotAFile) {
    reason = program.txt(Tbl::gTxtGuardMsg, 10);
  } else if (errorNumber == kErrFileTooLarge) {
    // The bound in whole megabytes, rounded down: a refused file is always
    // larger than the size said.
    const std::size_t megabytes = maxBytes >> 20;
    reason = program.txt(Tbl::gTxtEvalMsg, 31) + std::string(kLfCrBreak) + program.txt(Tbl::gTxtGuardMsg, 11) +
             std::to_string(megabytes) + program.txt(Tbl::gTxtGuardMsg, 12);
  } else {
    return "";
  }
  std::string m = program.txt(Tbl::gTxtMsg, 1) + std::string(kLfCrBreak) + reason + std::string(kLfCrBreak) +
                  std::string(kOpenMark) + std::string(path) + std::string(kCloseMark);
  if (!tag.empty()) m += std::string(kLfCrBreak) + std::string(tag);
  return m;
}

}  // namespace kv
