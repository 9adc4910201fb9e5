// Timing helpers shared by the benchmark programs.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace kv::bench {

using Clock = std::chrono::steady_clock;

inline double MillisSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The best of a few repetitions, in milliseconds.
inline double BestOf(int reps, const std::function<void()>& f) {
  double best = 1e300;
  for (int i = 0; i < reps; ++i) {
    const auto t0 = Clock::now();
    f();
    best = std::min(best, MillisSince(t0));
  }
  return best;
}

// The instruction total of a callgrind output file, which it then deletes;
// -1 when the file holds none.
inline double TakeCallgrindTotal(const std::string& path) {
  double total = -1;
  {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
      if (line.rfind("totals:", 0) == 0 || line.rfind("summary:", 0) == 0)
        total = std::atof(line.c_str() + line.find(':') + 1);
  }
  std::filesystem::remove(path);
  return total;
}

}  // namespace kv::bench
