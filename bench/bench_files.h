// Input files of the benchmarks, as users keep them.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/vb.h"
#include "matrix/matrix_file.h"
#include "platform/services/files.h"

namespace kv::bench {

// A diagonally dominant matrix (regular, well conditioned) of short decimal
// texts; most values differ from each other. Each entry followed by
// `expression` ("*1": every cell an expression to evaluate).
inline std::string MatrixFile(const std::string& path, long rows, long cols, const std::string& expression = {}) {
  std::vector<std::string> entries;
  entries.reserve(static_cast<std::size_t>(rows * cols));
  char text[32];
  for (long i = 1; i <= rows; ++i)
    for (long j = 1; j <= cols; ++j) {
      if (cols > 1 && i == j)
        std::snprintf(text, sizeof text, "%ld.25", 4 * rows + i);
      else
        std::snprintf(text, sizeof text, "%.3f", static_cast<double>((i * 7919 + j * 104729) % 2001 - 1000) / 1000.0);
      entries.emplace_back(text + expression);
    }
  WriteLines(path, MatrixFileLines("h", "s", "t", rows, cols, entries));
  return path;
}

// A value-pair file as the interpolation window reads it.
inline std::string PairFile(const std::string& path, const std::vector<std::pair<double, double>>& pairs) {
  std::vector<std::string> lines = {"Value pairs", "DATA:"};
  lines.reserve(pairs.size() + 2);
  for (const auto& [x, y] : pairs) lines.push_back(CStr(x) + " " + CStr(y));
  WriteLines(path, lines);
  return path;
}

}  // namespace kv::bench
