#include "common/line_text.h"

#include "platform/runtime/vb.h"
#include "platform/services/files.h"

namespace kv {

std::string StripBlanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

// Trimming and stripping both take blanks only, and the case mapping
// neither makes nor takes one: the blanks go first, in one copy.
std::string CleanText(std::string_view text) { return UCase(StripBlanks(text)); }

LineParts SplitCleanLine(std::string_view line) {
  const std::string s = CleanText(line);
  const auto eq = s.find('=');
  const auto ap = s.find('\'');
  LineParts p;
  if (eq != std::string::npos && (ap == std::string::npos || eq < ap)) {
    p.name = s.substr(0, eq + 1);
    p.value = ap == std::string::npos ? s.substr(eq + 1) : s.substr(eq + 1, ap - eq - 1);
  } else {
    p.value = ap == std::string::npos ? s : s.substr(0, ap);
  }
  if (ap != std::string::npos) p.comment = s.substr(ap);
  return p;
}

std::string DisplayPath(std::string_view path) {
  return Utf8ToCp1252(NativePath(path).lexically_normal().string());
}

std::string FramedFilePath(std::string_view path) {
  return std::string(kOpenMark) + DisplayPath(path) + std::string(kCloseMark);
}

}  // namespace kv
