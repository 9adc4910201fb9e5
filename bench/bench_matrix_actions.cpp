// Whole user actions of the matrix windows at growing sizes, through the
// windows' model as a user drives them (no presenter):
// - the equation-system window: the size confirmed, the coefficient matrix
//   and the column vector loaded from files, then Run (every cell evaluated
//   by the smart calculator, the system solved, the result listed and shown,
//   the automatic copies written);
// - the inversion window: the matrix loaded from a file, then the run button
//   (every cell evaluated, inverted, listed, checked, shown, copies written).
// Each size runs in a process of its own, so that the peak memory reported
// is that size's alone. Prints the load and run times (wall), the process's
// processor time and peak memory, and the growth exponent of the run time
// between the two largest sizes.
//
//   bench_matrix_actions                   every size of both actions
//   bench_matrix_actions lgs 100 300 500   one action at the sizes given (two or more)
//   bench_matrix_actions --here inv 400    one action in this process (for perf)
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
#include "common/folder_state.h"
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

struct Figures {
  double loadMs = 0;
  double runMs = 0;
  std::string check;
};

struct Setup {
  kv::HeadlessFakes fakes;
  kv::Program program;
  explicit Setup(kv::HeadlessServices headless, const std::string& documents)
      : fakes(headless.fakes), program(std::move(headless.services)) {
    program.folders().gSysFolder = program.folders().gDeckFolder = documents + "/sys";
    program.folders().gUserFolder = program.folders().gDataFolder = documents + "/user";
    kv::RegisterProgramWindows(program);
  }
  std::string said() const {
    return fakes.messageBox->calls.empty() ? "" : " message: " + fakes.messageBox->calls.back().prompt;
  }
};

Figures RunLgs(const std::string& root, int n) {
  const std::string documents = root + "/Documents";
  Setup s(kv::MakeHeadless(documents, root + "/Program"), documents);
  auto& w = s.program.windows().form<kv::frmLGS>("frmLGS");
  w.Show();
  const std::string a = MatrixFile(documents + "/a.txt", n, n);
  const std::string b = MatrixFile(documents + "/b.txt", n, 1);
  Figures f;
  const auto t0 = Clock::now();
  w.Text1.userType(std::to_string(n));
  w.Text1.userKey(13, 0, 13);
  s.fakes.commonDialog->ChooseFile(a);
  w.MatrixLaden();
  s.fakes.commonDialog->ChooseFile(b);
  w.SpaltenLaden();
  const auto t1 = Clock::now();
  w.cmdRun.userClick();
  const auto t2 = Clock::now();
  f.loadMs = Ms(t0, t1);
  f.runMs = Ms(t1, t2);
  auto& r = s.program.windows().form<kv::frmLGSResultMatrix>("frmLGSResultMatrix");
  f.check = "x1 =" + std::string(r.GridR.TextMatrix(1, 1)) + ", x" + std::to_string(n) + " =" +
            std::string(r.GridR.TextMatrix(n, 1)) + s.said();
  return f;
}

Figures RunInv(const std::string& root, int n) {
  const std::string documents = root + "/Documents";
  Setup s(kv::MakeHeadless(documents, root + "/Program"), documents);
  auto& w = s.program.windows().form(kv::FormMatrixInv::kWindow);
  w.Show();
  const std::string a = MatrixFile(documents + "/a.txt", n, n);
  Figures f;
  const auto t0 = Clock::now();
  s.fakes.commonDialog->ChooseFile(a);
  w.LoadMatrix(0);
  const auto t1 = Clock::now();
  w.Command1.userClick();
  const auto t2 = Clock::now();
  f.loadMs = Ms(t0, t1);
  f.runMs = Ms(t1, t2);
  f.check = std::to_string(w.lists[0]->ListCount()) + " list lines, the first cell's: " +
            kv::Trim(w.lists[0]->List(5)) + s.said();
  return f;
}

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

struct ChildResult {
  double runMs = 0;
};

// The program's text metrics need a GUI application; each process makes its own.
Figures RunHere(const std::string& root, const std::string& what, int n) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int argc = 1;
  char name[] = "bench_matrix_actions";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root + "/Documents/sys");
  std::filesystem::create_directories(root + "/Documents/user");
  std::filesystem::create_directories(root + "/Program");
  Figures f = what == "lgs" ? RunLgs(root, n) : RunInv(root, n);
  std::filesystem::remove_all(root);
  return f;
}

// One size in a child process; the child hands its run time back through a pipe.
ChildResult InChild(const std::string& root, const std::string& what, int n) {
  std::fflush(stdout);
  int fds[2];
  if (::pipe(fds) != 0) std::abort();
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    const Figures f = RunHere(root, what, n);
    std::printf("  n = %4d  load %9.1f ms  run %9.1f ms  (%s)\n", n, f.loadMs, f.runMs, f.check.c_str());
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

void Series(const std::string& root, const std::string& what, const char* title, const std::vector<int>& sizes) {
  std::printf("%s\n", title);
  std::vector<double> ms;
  for (const int n : sizes) ms.push_back(InChild(root, what, n).runMs);
  const std::size_t k = sizes.size() - 1;
  if (ms[k] > 0 && ms[k - 1] > 0)
    std::printf("  growth exponent of the run between n = %d and %d: %.2f\n", sizes[k - 1], sizes[k],
                std::log(ms[k] / ms[k - 1]) / std::log(static_cast<double>(sizes[k]) / sizes[k - 1]));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string root = (std::filesystem::temp_directory_path() / "kv-bench-matrix-actions").string();
  const char* lgsTitle = "equation system: matrix and vector loaded from files, then Run";
  const char* invTitle = "inversion: matrix loaded from a file, then the run button";
  const std::string first = argc > 1 ? argv[1] : "";
  if (first == "--here" && argc > 3) {
    // One action in this process, for a profiler.
    const std::string what = argv[2];
    const int n = std::atoi(argv[3]);
    const Figures f = RunHere(root, what, n);
    std::printf("%s n = %d: load %.1f ms, run %.1f ms (%s)\n", what.c_str(), n, f.loadMs, f.runMs, f.check.c_str());
    return 0;
  }
  if ((first == "lgs" || first == "inv") && argc > 3) {
    // One action at the sizes given.
    std::vector<int> sizes;
    for (int k = 2; k < argc; ++k) sizes.push_back(std::atoi(argv[k]));
    Series(root, first, first == "lgs" ? lgsTitle : invTitle, sizes);
    return 0;
  }
  Series(root, "lgs", lgsTitle, {100, 300, 500, 999});
  Series(root, "inv", invTitle, {100, 200, 400});
  return 0;
}
