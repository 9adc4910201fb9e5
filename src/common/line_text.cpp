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

std::string MessagePath(std::string_view path) {
  const std::string shown = DisplayPath(path);
  if (shown.size() <= kMessagePathChars) return shown;
  constexpr std::string_view kCut = "...";
  const std::size_t room = kMessagePathChars - kCut.size();
  // A folder's path may end in its separator; its last part is its name.
  const std::size_t end = shown.back() == '/' ? shown.size() - 1 : shown.size();
  const std::size_t nameAt = end > 0 ? shown.rfind('/', end - 1) : std::string::npos;
  const std::size_t folderAt =
      nameAt != std::string::npos && nameAt > 0 ? shown.rfind('/', nameAt - 1) : std::string::npos;
  // The end kept: from the last folder's separator, else from the name's, and
  // a name longer than the room (no system makes one) keeps its end.
  std::size_t tailAt = shown.size() - room;
  if (folderAt != std::string::npos && shown.size() - folderAt <= room)
    tailAt = folderAt;
  else if (nameAt != std::string::npos && shown.size() - nameAt <= room)
    tailAt = nameAt;
  return shown.substr(0, room - (shown.size() - tailAt)) + std::string(kCut) + shown.substr(tailAt);
}

std::string FramedFilePath(std::string_view path) {
  return std::string(kOpenMark) + MessagePath(path) + std::string(kCloseMark);
}

bool SameApartFromBlanks(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  for (;;) {
    while (i < a.size() && a[i] == ' ') ++i;
    while (j < b.size() && b[j] == ' ') ++j;
    if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
    if (a[i++] != b[j++]) return false;
  }
}

}  // namespace kv
