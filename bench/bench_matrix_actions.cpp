// Whole user actions of the matrix windows at growing sizes, through the
// windows' model as a user drives them (no presenter):
// - the equation-system window: the size confirmed, the coefficient matrix
//   and the column vector loaded from files, then Run (every cell evaluated
//   by the smart calculator, the system solved, the result listed and shown,
//   the automatic copies written);
// - the inversion window: the matrix loaded from a file, then the run button
//   (every cell evaluated, inverted, listed, checked, shown, copies written).
// The same two with an expression in every cell ("lgs-expr", "inv-expr":
// each entry followed by "*1"). Each on the program as the user starts it:
// a first start, and a later one after a start that ended. Each size runs
// in a process of its own, so that the peak memory reported is that size's
// alone. Prints the load and run times (wall) and the run's processor time,
// the process's processor time and peak memory, and the growth exponent of
// the run time between the two largest sizes.
//
//   bench_matrix_actions                   every size of each action, on both starts
//   bench_matrix_actions lgs 100 300 500   one action at the sizes given (two or more)
//   bench_matrix_actions --later lgs-expr 500 999   on a later start only (--first: the first only)
//   bench_matrix_actions --here inv 400    one action in this process (for perf; --here --later inv 400)
#include <QGuiApplication>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/shell.h"
#include "bench_files.h"
#include "bench_session.h"
#include "common/program.h"
#include "matrix/lgs_result_window.h"
#include "matrix/lgs_window.h"
#include "matrix/matrix_file.h"
#include "matrix/matrix_windows.h"
#include "platform/model/list_box.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"
#include "platform/testing/headless.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

using kv::bench::MatrixFile;
using kv::bench::Start;
using kv::bench::StartName;

struct Figures {
  double loadMs = 0;
  double runMs = 0;
  double runProcessorMs = 0;  // the run's processor time (user + system)
  std::string check;
};

// The program as the user starts it on the Documents folder.
struct Setup {
  kv::HeadlessFakes fakes;
  kv::Program program;
  explicit Setup(kv::HeadlessServices headless) : fakes(headless.fakes), program(std::move(headless.services)) {
    kv::RegisterProgramWindows(program);
    kv::StartProgram(program);
  }
  std::string said() const {
    return fakes.messageBox->calls.empty() ? "" : " message: " + fakes.messageBox->calls.back().prompt;
  }
};

Figures RunLgs(const std::string& root, int n, const std::string& expression) {
  const std::string documents = root + "/Documents";
  Setup s(kv::MakeHeadless(documents, root + "/Program"));
  auto& w = s.program.windows().form<kv::frmLGS>("frmLGS");
  w.Show();
  const std::string a = MatrixFile(documents + "/a.txt", n, n, expression);
  const std::string b = MatrixFile(documents + "/b.txt", n, 1, expression);
  Figures f;
  const auto t0 = Clock::now();
  w.Text1.userType(std::to_string(n));
  w.Text1.userKey(13, 0, 13);
  s.fakes.commonDialog->ChooseFile(a);
  w.MatrixLaden();
  s.fakes.commonDialog->ChooseFile(b);
  w.SpaltenLaden();
  const auto t1 = Clock::now();
  const double p1 = kv::bench::ProcessorSeconds();
  w.cmdRun.userClick();
  f.runProcessorMs = (kv::bench::ProcessorSeconds() - p1) * 1000;
  const auto t2 = Clock::now();
  f.loadMs = Ms(t0, t1);
  f.runMs = Ms(t1, t2);
  // A run that gave no result (the program said why) leaves no row n in
  // the result grid: its message is the check.
  auto& r = s.program.windows().form<kv::frmLGSResultMatrix>("frmLGSResultMatrix");
  f.check = (r.GridR.Rows() > n ? "x1 =" + std::string(r.GridR.TextMatrix(1, 1)) + ", x" + std::to_string(n) + " =" +
                                      std::string(r.GridR.TextMatrix(n, 1))
                                : std::string("no result")) +
            s.said();
  return f;
}

Figures RunInv(const std::string& root, int n, const std::string& expression) {
  const std::string documents = root + "/Documents";
  Setup s(kv::MakeHeadless(documents, root + "/Program"));
  auto& w = s.program.windows().form(kv::FormMatrixInv::kWindow);
  w.Show();
  const std::string a = MatrixFile(documents + "/a.txt", n, n, expression);
  Figures f;
  const auto t0 = Clock::now();
  s.fakes.commonDialog->ChooseFile(a);
  w.LoadMatrix(0);
  const auto t1 = Clock::now();
  const double p1 = kv::bench::ProcessorSeconds();
  w.Command1.userClick();
  f.runProcessorMs = (kv::bench::ProcessorSeconds() - p1) * 1000;
  const auto t2 = Clock::now();
  f.loadMs = Ms(t0, t1);
  f.runMs = Ms(t1, t2);
  // A run that gave no inverse (the program said why) lists nothing.
  const auto& list = *w.lists[0];
  f.check = std::to_string(list.ListCount()) + " list lines" +
            (list.ListCount() > 5 ? ", the first cell's: " + kv::Trim(list.List(5)) : std::string()) + s.said();
  return f;
}

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

struct ChildResult {
  double runMs = 0;
};

// An action's name: lgs or inv, with "-expr" an expression in every cell.
bool Lgs(const std::string& what) { return what.rfind("lgs", 0) == 0; }
std::string Expression(const std::string& what) { return what.ends_with("-expr") ? "*1" : ""; }

// The program's text metrics need a GUI application; each process makes its own.
template <class F>
auto WithApplication(F&& f) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int argc = 1;
  char name[] = "bench_matrix_actions";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);
  return f();
}

// A fresh Documents folder, for a later start with a start on it that
// ended (in a process of its own: a start holds the folder until its
// process ends).
void Prepare(const std::string& root, Start start) {
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root + "/Documents");
  std::filesystem::create_directories(root + "/Program");
  if (start == Start::First) return;
  std::fflush(stdout);
  const pid_t earlier = ::fork();
  if (earlier == 0) {
    WithApplication([&] {
      kv::bench::StartAndEnd(root);
      return 0;
    });
    std::_Exit(0);
  }
  ::waitpid(earlier, nullptr, 0);
}

Figures RunHere(const std::string& root, const std::string& what, int n) {
  return WithApplication([&] {
    const Figures f = Lgs(what) ? RunLgs(root, n, Expression(what)) : RunInv(root, n, Expression(what));
    std::filesystem::remove_all(root);
    return f;
  });
}

// One size in a child process; the child hands its run time back through a pipe.
ChildResult InChild(const std::string& root, const std::string& what, int n, Start start) {
  Prepare(root, start);
  std::fflush(stdout);
  int fds[2];
  if (::pipe(fds) != 0) std::abort();
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    const Figures f = RunHere(root, what, n);
    std::printf("  n = %4d  load %9.1f ms  run %9.1f ms (processor %9.1f ms)  (%s)\n", n, f.loadMs, f.runMs,
                f.runProcessorMs, f.check.c_str());
    std::fflush(stdout);
    if (::write(fds[1], &f.runMs, sizeof f.runMs) != sizeof f.runMs) std::abort();
    std::_Exit(0);
  }
  ::close(fds[1]);
  ChildResult result;
  if (::read(fds[0], &result.runMs, sizeof result.runMs) != sizeof result.runMs) result.runMs = 0;
  ::close(fds[0]);
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  std::printf("  %-10s processor %.2f s, peak memory %.0f MB\n", "", Seconds(usage.ru_utime) + Seconds(usage.ru_stime),
              static_cast<double>(usage.ru_maxrss) / 1024.0);
  return result;
}

void Series(const std::string& root, const std::string& what, const std::vector<int>& sizes,
            const std::vector<Start>& starts) {
  const std::string title = Lgs(what) ? "equation system: matrix and vector loaded from files, then Run"
                                      : "inversion: matrix loaded from a file, then the run button";
  for (const Start start : starts) {
    std::printf("%s%s, %s\n", title.c_str(), Expression(what).empty() ? "" : " (every cell an expression: *1)",
                StartName(start));
    std::vector<double> ms;
    for (const int n : sizes) ms.push_back(InChild(root, what, n, start).runMs);
    const std::size_t k = sizes.size() - 1;
    if (k > 0 && ms[k] > 0 && ms[k - 1] > 0)
      std::printf("  growth exponent of the run between n = %d and %d: %.2f\n", sizes[k - 1], sizes[k],
                  std::log(ms[k] / ms[k - 1]) / std::log(static_cast<double>(sizes[k]) / sizes[k - 1]));
  }
}

}  // namespace

int main(int argc, char** argv) {
  // A folder of this run's own: two runs at once (another shell's) would
  // otherwise hold, write and delete each other's Documents folder.
  const std::string root =
      (std::filesystem::temp_directory_path() / ("kv-bench-matrix-actions-" + std::to_string(::getpid()))).string();
  std::vector<std::string> args(argv + 1, argv + argc);
  std::vector<Start> starts;
  for (auto it = args.begin(); it != args.end();) {
    if (*it == "--first" || *it == "--later") {
      starts.push_back(*it == "--first" ? Start::First : Start::Later);
      it = args.erase(it);
    } else {
      ++it;
    }
  }
  if (starts.empty()) starts = {Start::First, Start::Later};
  if (!args.empty() && args[0] == "--here" && args.size() > 2) {
    // One action in this process, for a profiler.
    const std::string what = args[1];
    const int n = std::atoi(args[2].c_str());
    Prepare(root, starts.back());
    const Figures f = RunHere(root, what, n);
    std::printf("%s n = %d, %s: load %.1f ms, run %.1f ms (processor %.1f ms) (%s)\n", what.c_str(), n,
                StartName(starts.back()), f.loadMs, f.runMs, f.runProcessorMs, f.check.c_str());
    return 0;
  }
  if (args.size() > 1) {
    // One action at the sizes given.
    std::vector<int> sizes;
    for (std::size_t k = 1; k < args.size(); ++k) sizes.push_back(std::atoi(args[k].c_str()));
    Series(root, args[0], sizes, starts);
    return 0;
  }
  Series(root, "lgs", {100, 300, 500, 999}, starts);
  Series(root, "inv", {100, 200, 400}, starts);
  Series(root, "lgs-expr", {500, 999}, starts);
  Series(root, "inv-expr", {400, 999}, starts);
  return 0;
}
