// Matrix kernels side by side with Eigen: the inversion of random well-
// conditioned matrices of size 50, 200 and 500 (Eigen: partial-pivot LU),
// with the largest residual |A.A^-1 - I| of each, and the chain product of
// four 200 x 200 matrices. Then the cost of building and showing the
// inversion's result window for a 200 x 200 result (model and presenter,
// offscreen), on a first and on a later start. Prints milliseconds.
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/shell.h"
#include "bench_session.h"
#include "common/program.h"
#include "matrix/matrix_kernels.h"
#include "matrix/matrix_windows.h"
#include "platform/model/window_system.h"
#include "platform/qt/presenter.h"
#include "platform/testing/headless.h"

#ifdef KV_BENCH_EIGEN
#include <Eigen/Dense>
#endif

namespace {

using Clock = std::chrono::steady_clock;

// The double-based duration keeps fractions, so 1,500 microseconds give 1.5; the earlier point
// goes first, or the result is negative.
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// Entries in [-1, 1] with n on the diagonal: strictly diagonally dominant.
kv::MatrixTable WellConditioned(long n, std::mt19937_64& rng) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  kv::MatrixTable a(n, n);
  // For n = 50 a diagonal entry lies between 49 and 51, while the 49 others in its row add up to
  // at most 49 in magnitude.
  for (long r = 1; r <= n; ++r)
    for (long c = 1; c <= n; ++c) a(r, c) = u(rng) + (r == c ? static_cast<double>(n) : 0.0);
  return a;
}

// Keeps the shortest run, since interruptions by the rest of the system only lengthen one. The
// start value of 1e300 gives way to the first real time and comes back unchanged if runs is 0.
// Whatever f assigns stays as the last run left it, and callers read it afterwards.
template <class F>
double BestOf(int runs, F&& f) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    const auto t0 = Clock::now();
    f();
    best = std::min(best, Ms(t0, Clock::now()));
  }
  return best;
}

// Forms the product entry by entry without storing it and keeps the largest distance from the
// identity: a diagonal sum of 0.999 counts as 0.001. It takes n^3 steps, so it is called outside
// the timed runs.
double Residual(const kv::MatrixTable& a, const kv::MatrixTable& inv) {
  const long n = a.rows();
  double worst = 0;
  for (long r = 1; r <= n; ++r)
    for (long c = 1; c <= n; ++c) {
      double s = 0;
      for (long p = 1; p <= n; ++p) s += a(r, p) * inv(p, c);
      worst = std::max(worst, std::fabs(s - (r == c ? 1.0 : 0.0)));
    }
  return worst;
}

#ifdef KV_BENCH_EIGEN
// MatrixTable counts from 1 and Eigen from 0, so t(1, 1) lands in m(0, 0).
Eigen::MatrixXd ToEigen(const kv::MatrixTable& t) {
  Eigen::MatrixXd m(t.rows(), t.cols());
  for (long r = 1; r <= t.rows(); ++r)
    for (long c = 1; c <= t.cols(); ++c) m(r - 1, c - 1) = t(r, c);
  return m;
}
// Brings Eigen's inverse back so that both inverses are measured by the same Residual.
kv::MatrixTable FromEigen(const Eigen::MatrixXd& m) {
  kv::MatrixTable t(m.rows(), m.cols());
  for (long r = 1; r <= t.rows(); ++r)
    for (long c = 1; c <= t.cols(); ++c) t(r, c) = m(r - 1, c - 1);
  return t;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  // Must exist before the presenter is made, as Qt needs its application object before any widget.
  QApplication app(argc, argv);
  // The fixed seed repeats the same matrices from run to run. With --window the earlier draws are
  // skipped, so the window then shows other matrices than in a full run.
  std::mt19937_64 rng(20261212);
  // --window: the result window alone (for a profiler).
  const bool windowOnly = argc > 1 && std::string(argv[1]) == "--window";

  std::printf("Inversion (ms, best of 5; the kernel's time includes its check of A.A^-1, also shown alone)\n"
              "%6s %10s %10s %10s %8s %14s %14s\n",
              "n", "kernel", "check", "Eigen", "ratio", "residual", "Eigen residual");
  // lastN stays 0 until a size has been inverted, which keeps the growth figure from dividing by
  // zero.
  double lastN = 0, lastOurs = 0, lastTheirs = 0;
  for (const long n : {50L, 200L, 300L, 400L, 500L}) {
    if (windowOnly) break;
    const kv::MatrixTable a = WellConditioned(n, rng);
    kv::Inversion inv;
    const double ours = BestOf(5, [&] { inv = kv::InvertCrout(a); });
    if (inv.outcome != kv::InversionOutcome::Inverted) {
      std::printf("%6ld the kernel did not invert\n", n);
      continue;
    }
    bool confirmed = false;
    const double check = BestOf(5, [&] { confirmed = kv::ConfirmsInverse(a, inv.inverse); });
    if (!confirmed) std::printf("%6ld the check failed\n", n);
#ifdef KV_BENCH_EIGEN
    const Eigen::MatrixXd ea = ToEigen(a);
    Eigen::MatrixXd einv;
    // inverse() alone is only an expression in Eigen; assigning it to einv makes the work happen
    // inside the timed run.
    const double theirs = BestOf(5, [&] { einv = ea.partialPivLu().inverse(); });
    std::printf("%6ld %10.2f %10.2f %10.2f %8.2f %14.3g %14.3g\n", n, ours, check, theirs, ours / theirs,
                Residual(a, inv.inverse), Residual(a, FromEigen(einv)));
#else
    // Zero means no Eigen time, and the growth line below then leaves Eigen out.
    const double theirs = 0;
    std::printf("%6ld %10.2f %10.2f %10s %8s %14.3g\n", n, ours, check, "-", "-", Residual(a, inv.inverse));
#endif
    // The exponent is log(time ratio) / log(size ratio): from 400 to 500 the size grows 1.25
    // times, so a time 1.953 times as long gives 3. lastN is a double, which keeps n / lastN from
    // being cut to 1.
    if (lastN > 0 && n == 500) {
      std::printf("Growth exponent 400 -> 500: kernel %.2f", std::log(ours / lastOurs) / std::log(n / lastN));
      if (theirs > 0) std::printf(", Eigen %.2f", std::log(theirs / lastTheirs) / std::log(n / lastN));
      std::printf("\n");
    }
    // Set only after the growth line, which still needs the previous size's values.
    lastN = static_cast<double>(n), lastOurs = ours, lastTheirs = theirs;
  }

  if (!windowOnly) {
    const long n = 200;
    std::vector<kv::MatrixTable> m;
    for (int k = 0; k < 4; ++k) m.push_back(WellConditioned(n, rng));
    std::vector<kv::MatrixTable> products;
    // These pointers reach into m, so m must not grow from here on: a reallocation would leave
    // them dangling.
    const std::vector<const kv::MatrixTable*> inputs = {&m[0], &m[1], &m[2], &m[3]};
    const double ours = BestOf(3, [&] { kv::ChainProduct(inputs, {1, 1, 1, 1}, products); });
    // The same three products without the intermediates' 15-digit passage.
    kv::MatrixTable ab, abc, r4;
    // Each product reads the one before it, so the order ab, abc, r4 is fixed.
    const double arithmetic = BestOf(3, [&] {
      kv::ScaledProduct(m[0], 1, m[1], 1, ab);
      kv::ScaledProduct(ab, 1, m[2], 1, abc);
      kv::ScaledProduct(abc, 1, m[3], 1, r4);
    });
    std::printf("\nChain product, arithmetic alone: %.2f ms", arithmetic);
#ifdef KV_BENCH_EIGEN
    const Eigen::MatrixXd a = ToEigen(m[0]), b = ToEigen(m[1]), c = ToEigen(m[2]), d = ToEigen(m[3]);
    Eigen::MatrixXd r;
    // The parentheses give the same left-to-right order as the calls above, and noalias() writes
    // the last product straight into r without a temporary.
    const double theirs = BestOf(3, [&] { r.noalias() = ((a * b) * c) * d; });
    std::printf("\nChain product of four %ldx%ld (ms): kernel %.2f, Eigen %.2f, ratio %.2f\n", n, n, ours, theirs,
                ours / theirs);
#else
    std::printf("\nChain product of four %ldx%ld (ms): kernel %.2f\n", n, n, ours);
#endif
  }

  {
    // On the program as the user starts it: a first start, then a later one
    // on the folder the first left as it ended.
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "kv-bench-matrix";
    // Leftovers of an interrupted run would turn the first start into a later one. This stands
    // before the loop because the second pass needs the folder the first one leaves.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Documents");
    std::filesystem::create_directories(root / "Program");
    const std::string documents = (root / "Documents").string();
    for (const kv::bench::Start start : {kv::bench::Start::First, kv::bench::Start::Later}) {
      kv::HeadlessServices headless = kv::MakeHeadless(documents, (root / "Program").string());
      kv::Program program(std::move(headless.services));
      kv::RegisterProgramWindows(program);
      kv::Presenter presenter(program.windows());
      kv::StartProgram(program);
      auto& w = program.windows().form(kv::FormMatrixInv::kWindow);
      w.Show();
      // Handles the events of opening the window now, so that they don't count towards the first
      // result; several passes, as handling events can queue more.
      for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
      // The first result shown, then three more in the window as it stands.
      for (int run = 0; run < 4; ++run) {
        // Drawn before the clock starts, so filling the matrix isn't part of the model's time.
        const kv::MatrixTable r = WellConditioned(200, rng);
        const auto t0 = Clock::now();
        w.ShowResultGrid(r);
        w.ShowResult();
        const auto t1 = Clock::now();
        // The time shown covers these passes, in which Qt handles what the two calls above have
        // queued.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        const auto t2 = Clock::now();
        std::printf("%sResult window 200x200%s: model %.1f ms, shown %.1f ms, total %.1f ms\n",
                    run == 0 ? "\n" : "", run == 0 ? (start == kv::bench::Start::First ? " (first, first start)"
                                                                                     : " (first, later start)")
                                                    : "",
                    Ms(t0, t1), Ms(t1, t2), Ms(t0, t2));
      }
      // Ends this start the way a user would, before the presenter and then the program are
      // destroyed at the end of the pass.
      program.windows().form("FormH").userClose();
    }
    std::filesystem::remove_all(root);
  }
  return 0;
}
