// The lines of a multi-line text box's text as its views show them: a line
// ends with CR LF; a CR or an LF alone is a character of its line.
#pragma once

#include <string>
#include <vector>

#include <QString>

#include "platform/qt/presenter_input.h"

namespace kv::test {

// Where the lines begin: at the start and after each CR LF.
inline std::vector<long> LineStarts(const std::string& text) {
  std::vector<long> starts{0};
  for (std::size_t i = 1; i < text.size(); ++i)
    if (text[i] == '\n' && text[i - 1] == '\r') starts.push_back(static_cast<long>(i) + 1);
  return starts;
}

// Up to `count` lines from line `first` on, each as a view shows it.
inline std::vector<QString> ShownLines(const std::string& text, long first, std::size_t count) {
  const std::vector<long> starts = LineStarts(text);
  std::vector<QString> lines;
  for (long line = first; line < static_cast<long>(starts.size()) && lines.size() < count; ++line) {
    const long from = starts[static_cast<std::size_t>(line)];
    const long to = line + 1 < static_cast<long>(starts.size()) ? starts[static_cast<std::size_t>(line) + 1] - 2
                                                               : static_cast<long>(text.size());
    lines.push_back(ShownText(text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)), true));
  }
  return lines;
}

}  // namespace kv::test
