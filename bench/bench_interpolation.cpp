// Interpolation methods: the natural cubic spline with its table file (dense
// solver up to 200 knots, tridiagonal above) and Newton and Lagrange texts.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "interpolation/polynomial_methods.h"
#include "interpolation/spline_methods.h"
#include "platform/services/files.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace kv::interpolation;

template <typename F>
double Milliseconds(int runs, F&& f) {
  const auto start = Clock::now();
  for (int i = 0; i < runs; ++i) f();
  const std::chrono::duration<double, std::milli> spent = Clock::now() - start;
  return spent.count() / runs;
}

ValuePairs Knots(int n, double spacing) {
  ValuePairs p;
  for (int i = 0; i < n; ++i) {
    p.x.push_back(i * spacing);
    p.y.push_back(std::sin(i * spacing) + 0.01 * i);
  }
  return p;
}

}  // namespace

int main() {
  const std::string file = (std::filesystem::temp_directory_path() / "bench_ResultDat_CubicSpline.txt").string();
  std::size_t rows = 0;
  for (int n : {200, 2000, 32766}) {
    const ValuePairs p = Knots(n, 0.1);
    const double ms = Milliseconds(3, [&] {
      SplineCoefficients k;
      CubicSplineCoefficients(p, k);
      const double step = SamplingStep(p, 0.01);
      const SplineTable t = SampleSpline(p, k, step);
      kv::WriteLines(file, SplineTableLines("Notice", "Stamp", t, step));
      rows = t.x.size();
    });
    std::printf("cubic spline, %5d knots (%s solver), %7zu table rows with file: %8.2f ms\n", n,
                n <= kDenseSplineLimit ? "dense" : "tridiagonal", rows, ms);
  }
  {
    // The largest table by parts: solve, sampling, row texts, the file's
    // bytes, the atomic replacement (written, flushed to the disk, renamed).
    const ValuePairs p = Knots(32766, 0.1);
    SplineCoefficients k;
    const double solve = Milliseconds(3, [&] { CubicSplineCoefficients(p, k); });
    const double step = SamplingStep(p, 0.01);
    SplineTable t;
    const double sample = Milliseconds(3, [&] { t = SampleSpline(p, k, step); });
    std::vector<std::string> lines;
    const double texts = Milliseconds(3, [&] { lines = SplineTableLines("Notice", "Stamp", t, step); });
    std::string bytes;
    const double join = Milliseconds(3, [&] {
      bytes.clear();
      for (const std::string& line : lines) (bytes += line) += "\r\n";
    });
    const double write = Milliseconds(5, [&] { kv::ReplaceFile(file, bytes); });
    // What the flush to the disk costs: the same replacement without it.
    const std::string temp = file + ".tmp";
    const double unflushed = Milliseconds(5, [&] {
      const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
      if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
      ::close(fd);
      ::rename(temp.c_str(), file.c_str());
    });
    std::printf("  by parts: solve %.1f ms, sampling %.1f ms, row texts %.1f ms, joining %.1f ms, "
                "replacing the %.1f MB file %.1f ms (without the flush to the disk %.1f ms)\n",
                solve, sample, texts, join, static_cast<double>(bytes.size()) / 1e6, write, unflushed);
  }
  std::filesystem::remove(file);

  const ValuePairs hundred = Knots(100, 0.1);
  const ListTexts texts{"Title", "Data"};
  std::size_t sink = 0;
  const double newton = Milliseconds(20, [&] { sink += Newton(hundred, "IN", "TN", texts).list.size(); });
  const double lagrange = Milliseconds(20, [&] { sink += Lagrange(hundred, "IL", "TL", texts).list.size(); });
  std::printf("Newton, 100 pairs: %.3f ms\nLagrange, 100 pairs: %.3f ms\n(%zu)\n", newton, lagrange, sink);
}
