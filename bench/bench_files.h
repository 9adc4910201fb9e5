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
// `expression` ("*1": every cell an expression to evaluate); an expression
// that holds "N" stands for the whole entry, each N the number
// ("SQR(ABS(N))+1"), and each W a whole number of the entry from 0 to 170
// ("N/W!*W!", a factorial of a number of the cell's own), each V another
// ("N+W!/170!+V!/170!"). With `distinct`,
// three more decimals make nearly every entry's text one of its own
// (without, the entries off the diagonal take 2,001 values).
inline std::string MatrixFile(const std::string& path, long rows, long cols, const std::string& expression = {},
                              bool distinct = false) {
  std::vector<std::string> entries;
  entries.reserve(static_cast<std::size_t>(rows * cols));
  char text[32];
  const std::size_t slot = expression.find_first_of("NWV");
  for (long i = 1; i <= rows; ++i)
    for (long j = 1; j <= cols; ++j) {
      if (cols > 1 && i == j)
        std::snprintf(text, sizeof text, "%ld.25", 4 * rows + i);
      else if (distinct)
        std::snprintf(text, sizeof text, "%.6f",
                      static_cast<double>((i * 7919 + j * 104729) % 2000001 - 1000000) / 1000000.0);
      else
        std::snprintf(text, sizeof text, "%.3f", static_cast<double>((i * 7919 + j * 104729) % 2001 - 1000) / 1000.0);
      if (slot == std::string::npos) {
        entries.emplace_back(text + expression);
      } else {
        std::string e = expression;
        for (std::size_t k = e.find('N'); k != std::string::npos; k = e.find('N', k + 1)) e.replace(k, 1, text);
        const std::string whole = std::to_string((i * 104729 + j * 7919) % 171);
        for (std::size_t k = e.find('W'); k != std::string::npos; k = e.find('W', k + 1)) e.replace(k, 1, whole);
        const std::string other = std::to_string((i * 31 + j * 1009) % 171);
        for (std::size_t k = e.find('V'); k != std::string::npos; k = e.find('V', k + 1)) e.replace(k, 1, other);
        entries.push_back(std::move(e));
      }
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
