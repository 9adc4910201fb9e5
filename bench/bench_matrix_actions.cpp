// Whole user actions of the matrix windows at growing sizes, through the
// windows' model as a user drives them (no presenter):
// - the equation-system window: the size confirmed, the coefficient matrix
//   and the column vector loaded from files, then Run (every cell evaluated
//   by the smart calculator, the system solved, the result listed and shown,
//   the automatic copies written);
// - the inversion window: the matrix loaded from a file, then the run button
//   (every cell evaluated, inverted, listed, checked, shown, copies written).
// - the four-matrix chain product and the product of two matrices ("km4",
//   "km2"), the three-matrix chain ("km3"), the sum or difference ("kpm")
//   and the transposition ("trans"): each matrix loaded from a file, then
//   the run button.
// Each also with an expression in every cell: "-expr" each entry N written
// N*1, "-const" N*B*2 with B the last of 1,000 smart constants in their
// store, "-fun" SQR(ABS(N))+1, "-exp" EXP(N/4000) ("lgs-expr", "km4-const"); with --distinct
// nearly every entry's number is one of its own (else the entries off the
// diagonal take 2,001 values). Each on the program as the user starts it:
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
//   bench_matrix_actions --distinct km4-const 999   with nearly every cell's text one of its own
//   bench_matrix_actions --first 'km4:N^2/7' 999     with any expression of N in every cell
//   bench_matrix_actions --first 'km4:N/W!*W!' 999   W (and V): a whole number of the cell from 0 to 170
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

// The machine's load over the last minute, as the figures' context.
std::string LoadAverage() {
  double load[1] = {0};
  if (::getloadavg(load, 1) != 1) return "unknown";
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", load[0]);
  return text;
}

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

// What each cell holds: the entry's number alone or in an expression, and
// the smart constants the expression reads.
struct Cells {
  std::string expression;
  bool distinct = false;
  bool smartConstants = false;
  // The smart constants' store as the user keeps it, B its last line.
  void constants(const std::string& documents) const {
    if (!smartConstants) return;
    std::filesystem::create_directories(documents + "/KVLuser");
    std::string text;
    for (int k = 0; k < 999; ++k) {
      std::string name = "Q";
      for (int v = k, d = 0; d < 3; ++d, v /= 26) name += static_cast<char>('A' + v % 26);
      text += name + " = " + std::to_string(k) + ".5\r\n";
    }
    text += "B = 0.5\r\n";
    std::FILE* out = std::fopen((documents + "/KVLuser/SmartConstants.txt").c_str(), "wb");
    if (out == nullptr) std::abort();
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
  }
};

Figures RunLgs(const std::string& root, int n, const Cells& cells) {
  const std::string documents = root + "/Documents";
  cells.constants(documents);
  Setup s(kv::MakeHeadless(documents, root + "/Program"));
  auto& w = s.program.windows().form<kv::frmLGS>("frmLGS");
  w.Show();
  const std::string a = MatrixFile(documents + "/a.txt", n, n, cells.expression, cells.distinct);
  const std::string b = MatrixFile(documents + "/b.txt", n, 1, cells.expression, cells.distinct);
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

template <class C>
Figures RunMatrix(const std::string& root, int n, const Cells& cells, kv::WindowId<C> id) {
  const std::string documents = root + "/Documents";
  cells.constants(documents);
  Setup s(kv::MakeHeadless(documents, root + "/Program"));
  kv::MatrixWindow& w = s.program.windows().form(id);
  w.Show();
  std::vector<std::string> files;
  for (std::size_t i = 0; i < w.grids.size(); ++i)
    files.push_back(
        MatrixFile(documents + "/m" + std::to_string(i) + ".txt", n, n, cells.expression, cells.distinct));
  Figures f;
  const auto t0 = Clock::now();
  // The sizes first, where the window asks for them.
  for (kv::TextBox* field : w.sizeFields) {
    field->setText("");
    field->userType(std::to_string(n));
    field->userKey(13, 0, 13);
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    s.fakes.commonDialog->ChooseFile(files[i]);
    w.LoadMatrix(static_cast<int>(i));
  }
  const auto t1 = Clock::now();
  const double p1 = kv::bench::ProcessorSeconds();
  w.Command1.userClick();
  f.runProcessorMs = (kv::bench::ProcessorSeconds() - p1) * 1000;
  const auto t2 = Clock::now();
  f.loadMs = Ms(t0, t1);
  f.runMs = Ms(t1, t2);
  // A run that gave no result (the program said why) lists nothing. The
  // run writes the list's lines as it shows: shown here, after the run's
  // figures, with the time it took.
  const double p3 = kv::bench::ProcessorSeconds();
  w.mnuShowList_Click(0);
  const double listShownMs = (kv::bench::ProcessorSeconds() - p3) * 1000;
  const auto& list = *w.lists[0];
  char shown[64];
  std::snprintf(shown, sizeof shown, " (shown in %.0f ms)", listShownMs);
  f.check = std::to_string(list.ListCount()) + " list lines" + shown +
            (list.ListCount() > 5 ? ", the first cell's: " + kv::Trim(list.List(5)) : std::string()) +
            ", cell (1, 2) of A: " + std::string(w.grids[0]->TextMatrix(1, 2)) + s.said();
  return f;
}

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

struct ChildResult {
  double runMs = 0;
};

// An action's name: lgs, inv, km4, km3, km2, kpm or trans, with "-expr", "-const", "-fun" or
// "-exp" an expression in every cell.
bool Lgs(const std::string& what) { return what.rfind("lgs", 0) == 0; }
bool gDistinct = false;  // --distinct
Cells CellsOf(const std::string& what) {
  Cells c;
  c.distinct = gDistinct;
  if (what.ends_with("-expr")) c.expression = "*1";
  if (what.ends_with("-const")) c.expression = "N*B*2", c.smartConstants = true;
  if (what.ends_with("-fun")) c.expression = "SQR(ABS(N))+1";
  if (what.ends_with("-exp")) c.expression = "EXP(N/4000)";
  // "km4:LOG(ABS(N)+2;2)": any expression of N in every cell.
  if (const auto colon = what.find(':'); colon != std::string::npos) {
    c.expression = what.substr(colon + 1);
    c.smartConstants = c.expression.find('B') != std::string::npos;
  }
  return c;
}
std::string Expression(const std::string& what) {
  const Cells c = CellsOf(what);
  if (c.expression.empty()) return "";
  return " (every cell an expression: " + (c.expression.find('N') == std::string::npos ? "N" + c.expression : c.expression) +
         (c.smartConstants ? ", 1,000 smart constants" : "") + (c.distinct ? ", nearly every text its own" : "") + ")";
}
Figures Run(const std::string& root, const std::string& what, int n) {
  const Cells cells = CellsOf(what);
  if (Lgs(what)) return RunLgs(root, n, cells);
  if (what.rfind("km4", 0) == 0) return RunMatrix(root, n, cells, kv::FormMatrixKM4::kWindow);
  if (what.rfind("km2", 0) == 0) return RunMatrix(root, n, cells, kv::FormMatrixKM2::kWindow);
  if (what.rfind("km3", 0) == 0) return RunMatrix(root, n, cells, kv::FormMatrixKM3::kWindow);
  if (what.rfind("kpm", 0) == 0) return RunMatrix(root, n, cells, kv::FormMatrixABPM::kWindow);
  if (what.rfind("trans", 0) == 0) return RunMatrix(root, n, cells, kv::frmMtransposition::kWindow);
  return RunMatrix(root, n, cells, kv::FormMatrixInv::kWindow);
}
std::string Title(const std::string& what) {
  if (Lgs(what)) return "equation system: matrix and vector loaded from files, then Run";
  if (what.rfind("km4", 0) == 0) return "four-matrix chain product: four matrices loaded from files, then the run button";
  if (what.rfind("km2", 0) == 0) return "product: two matrices loaded from files, then the run button";
  if (what.rfind("km3", 0) == 0) return "three-matrix chain product: three matrices loaded from files, then the run button";
  if (what.rfind("kpm", 0) == 0) return "sum or difference: two matrices loaded from files, then the run button";
  if (what.rfind("trans", 0) == 0) return "transposition: the matrix loaded from a file, then the run button";
  return "inversion: matrix loaded from a file, then the run button";
}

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
    const Figures f = Run(root, what, n);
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
  for (const Start start : starts) {
    std::printf("%s%s, %s (load %s)\n", Title(what).c_str(), Expression(what).c_str(), StartName(start),
                LoadAverage().c_str());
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
    if (*it == "--distinct") {
      gDistinct = true;
      it = args.erase(it);
    } else if (*it == "--first" || *it == "--later") {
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
    std::printf("%s%s n = %d, %s: load %.1f ms, run %.1f ms (processor %.1f ms) (%s) (load %s)\n", what.c_str(),
                Expression(what).c_str(), n, StartName(starts.back()), f.loadMs, f.runMs, f.runProcessorMs, f.check.c_str(), LoadAverage().c_str());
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
  for (const char* kind : {"-expr", "-const", "-fun", "-exp"})
    for (const char* action : {"km4", "km2"}) Series(root, std::string(action) + kind, {500, 999}, starts);
  Series(root, "lgs-const", {500, 999}, starts);
  Series(root, "lgs-fun", {500, 999}, starts);
  Series(root, "inv-const", {400, 999}, starts);
  Series(root, "inv-fun", {400, 999}, starts);
  return 0;
}
