// Every step of each matrix window at its largest size, one after another as
// a user takes them, with the real Qt presenter on the offscreen platform:
// the window shown, the sizes confirmed (the last builds the grids), a cell
// typed, each matrix loaded from a file, the run (each run button), every
// result list shown and scrolled to its end, every result saved, the run
// again over what the first left, and Back. Each window runs in a process of
// its own (its input files made by another process before it), on the
// program as the user starts it: a first start, and a later one after a
// start that ended. Per step:
// processor time from the step until the presenter has applied every change
// and the windows have painted, the process's peak memory so far (getrusage
// ru_maxrss: the highest of this step and every step before it) and its
// resident memory once the step is over.
//
//   bench_matrix_steps                   every window at 999
//   bench_matrix_steps km4 inv           the windows named
//   bench_matrix_steps --size 500 km4    at another size
//   bench_matrix_steps --here km4        one window in this process (heaptrack, perf)
//   bench_matrix_steps km4+km3           two windows one after the other in one process
//   bench_matrix_steps --later lgs       on a later start only (--first: the first only; both by default)
//
// Windows: km4, km3, km2, sum, inv, trp, lgs; km4+km3 and km3+km4 (both in one process).
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/shell.h"
#include "bench_files.h"
#include "bench_session.h"
#include "common/folder_state.h"
#include "common/program.h"
#include "matrix/lgs_result_window.h"
#include "matrix/lgs_window.h"
#include "matrix/matrix_result_window.h"
#include "matrix/matrix_windows.h"
#include "platform/model/list_box.h"
#include "platform/model/window_system.h"
#include "platform/qt/presenter.h"
#include "platform/runtime/vb.h"
#include "platform/testing/headless.h"

namespace {

using kv::bench::MatrixFile;

using kv::bench::PeakMb;
using kv::bench::ProcessorSeconds;
using kv::bench::ResidentMb;
using kv::bench::Seconds;
using kv::bench::Start;
using kv::bench::StartName;

// The program for the steps; a step names the message it brought, once.
struct Session : kv::bench::PresentedSession {
  using PresentedSession::PresentedSession;
  std::string said() {
    const std::string m = lastMessage(80, true);
    return m.empty() ? "" : "; message: " + m;
  }
};

// A step: what the user does, and what it left to see.
struct Step {
  std::string title;
  std::function<std::string(Session&)> act;
};

struct Window {
  const char* key;
  const char* title;
  std::function<void(const std::string& documents, int n)> prepare;
  std::function<std::vector<Step>(int n)> steps;
};

// A size field typed and confirmed with Return.
void Enter(kv::TextBox& field, int n) {
  field.setText("");
  field.userType(std::to_string(n));
  field.userKey(13, 0, 13);
}

std::string FileSize(const std::string& path) {
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(path, ec);
  return ec ? std::string("no file") : std::to_string(bytes) + " bytes";
}

// A matrix window of `inputs` matrices of n x n, sizes typed in its fields,
// with `lists` result lists.
template <class C>
Window MatrixSteps(const char* key, const char* title, kv::WindowId<C> id, int inputs, std::size_t lists) {
  Window win{key, title, nullptr, nullptr};
  win.prepare = [inputs](const std::string& documents, int n) {
    for (int i = 0; i < inputs; ++i) MatrixFile(documents + "/m" + std::to_string(i) + ".txt", n, n);
  };
  win.steps = [id, inputs, lists](int n) {
    auto w = [id](Session& s) -> kv::MatrixWindow& { return s.program.windows().form(id); };
    std::vector<Step> steps;
    steps.push_back({"window shown", [w](Session& s) {
                       w(s).Show();
                       return std::string();
                     }});
    steps.push_back({"sizes confirmed, grids built", [w, n](Session& s) {
                       for (kv::TextBox* f : w(s).sizeFields) Enter(*f, n);
                       return std::to_string(w(s).grids[0]->Rows() - 1) + " rows";
                     }});
    steps.push_back({"a cell typed, Return", [w](Session& s) {
                       kv::TextBox& e = *w(s).editors[0];
                       e.userType("2.5");
                       e.userKey(13, 0, 13);
                       return "a(1, 1) = " + std::string(w(s).grids[0]->TextMatrix(1, 1));
                     }});
    for (int i = 0; i < inputs; ++i)
      steps.push_back({std::string("matrix ") + static_cast<char>('A' + i) + " loaded", [w, i, n](Session& s) {
                         s.fakes.commonDialog->ChooseFile(s.file("m" + std::to_string(i) + ".txt"));
                         w(s).LoadMatrix(i);
                         return "last cell " + std::string(w(s).grids[static_cast<std::size_t>(i)]->TextMatrix(n, n));
                       }});
    auto run = [w](Session& s, kv::CommandButton& (*button)(kv::MatrixWindow&)) {
      button(w(s)).userClick();
      // The lists are written as they show (the steps below).
      const kv::MatrixTable& r = w(s).pListed[0];
      return std::to_string(r.rows()) + " x " + std::to_string(r.cols()) + " result";
    };
    auto first = [](kv::MatrixWindow& m) -> kv::CommandButton& { return m.Command1; };
    auto second = [](kv::MatrixWindow& m) -> kv::CommandButton& { return *m.cmdMinus; };
    const bool difference = id.name == std::string(kv::FormMatrixABPM::kWindow.name);
    steps.push_back({"run", [run, first](Session& s) { return run(s, first); }});
    if (difference) steps.push_back({"second run button (difference)", [run, second](Session& s) { return run(s, second); }});
    for (std::size_t l = 0; l < lists; ++l)
      steps.push_back({"list " + std::to_string(l + 1) + " shown, scrolled to its end", [w, l](Session& s) {
                         kv::ListBox& box = *w(s).lists[l];
                         w(s).mnuShowList_Click(static_cast<int>(l));
                         s.screen();
                         box.userScroll(std::max(0, box.ListCount() - 1));
                         // The last line parts the last row from nothing: the line before it is the last element's.
                         return std::to_string(box.ListCount()) + " lines, the last element's:" +
                                box.List(box.ListCount() - 2);
                       }});
    for (std::size_t l = 0; l < lists; ++l)
      steps.push_back({"result " + std::to_string(l + 1) + " saved", [w, l, id](Session& s) {
                         // Named by the window: a second window in the run writes files of its own. A
                         // saved matrix's file name is upper case.
                         const std::string name = kv::UCase(std::string(id.name)) + "R" + std::to_string(l);
                         const std::string path = s.file(name + ".TXT");
                         s.fakes.commonDialog->ChooseFile(path);
                         w(s).SaveMatrix(100 + static_cast<int>(l));
                         return FileSize(path);
                       }});
    steps.push_back({"run again", [run, first](Session& s) { return run(s, first); }});
    // A new input over the results the window holds.
    steps.push_back({"matrix A loaded again", [w, n](Session& s) {
                       s.fakes.commonDialog->ChooseFile(s.file("m0.txt"));
                       w(s).LoadMatrix(0);
                       return "last cell " + std::string(w(s).grids[0]->TextMatrix(n, n));
                     }});
    steps.push_back({"Back", [w](Session& s) {
                       w(s).mnuZurueck_Click();
                       return std::string(w(s).Visible() ? "still shown" : "hidden");
                     }});
    return steps;
  };
  return win;
}

// The equation system: the number of equations builds the grid, the
// coefficient matrix and the column vector are loaded into it.
Window LgsSteps() {
  Window win{"lgs", "equation system", nullptr, nullptr};
  win.prepare = [](const std::string& documents, int n) {
    MatrixFile(documents + "/a.txt", n, n);
    MatrixFile(documents + "/b.txt", n, 1);
  };
  win.steps = [](int n) {
    auto w = [](Session& s) -> kv::frmLGS& { return s.program.windows().form(kv::frmLGS::kWindow); };
    auto solution = [n](Session& s) {
      auto& r = s.program.windows().form(kv::frmLGSResultMatrix::kWindow);
      return "x1 =" + std::string(r.GridR.TextMatrix(1, 1)) + ", x" + std::to_string(n) + " =" +
             std::string(r.GridR.TextMatrix(n, 1));
    };
    std::vector<Step> steps;
    steps.push_back({"window shown", [w](Session& s) {
                       w(s).Show();
                       return std::string();
                     }});
    steps.push_back({"size confirmed, grid built", [w, n](Session& s) {
                       Enter(w(s).Text1, n);
                       return std::to_string(w(s).Grid1.Rows() - 1) + " rows";
                     }});
    steps.push_back({"a cell typed, Return", [w](Session& s) {
                       w(s).Text2.userType("2.5");
                       w(s).Text2.userKey(13, 0, 13);
                       return "a(1, 1) = " + std::string(w(s).Grid1.TextMatrix(1, 1));
                     }});
    steps.push_back({"coefficient matrix loaded", [w](Session& s) {
                       s.fakes.commonDialog->ChooseFile(s.file("a.txt"));
                       w(s).MatrixLaden();
                       return std::string();
                     }});
    steps.push_back({"column vector loaded", [w](Session& s) {
                       s.fakes.commonDialog->ChooseFile(s.file("b.txt"));
                       w(s).SpaltenLaden();
                       return std::string();
                     }});
    steps.push_back({"run", [w, solution](Session& s) {
                       w(s).cmdRun.userClick();
                       return solution(s);
                     }});
    steps.push_back({"result saved", [w](Session& s) {
                       s.fakes.commonDialog->ChooseFile(s.file("X.TXT"));
                       w(s).mnuErgebnisspeichern_Click();
                       return FileSize(s.file("X.TXT"));
                     }});
    steps.push_back({"coefficient matrix saved", [w](Session& s) {
                       s.fakes.commonDialog->ChooseFile(s.file("COEFFICIENTS.TXT"));
                       w(s).mnuKoeffizientenMatrixspeichern_Click();
                       return FileSize(s.file("COEFFICIENTS.TXT"));
                     }});
    steps.push_back({"run again", [w, solution](Session& s) {
                       w(s).cmdRun.userClick();
                       return solution(s);
                     }});
    steps.push_back({"Back", [w](Session& s) {
                       w(s).mnuZurueck_Click();
                       return std::string(w(s).Visible() ? "still shown" : "hidden");
                     }});
    return steps;
  };
  return win;
}

// Two windows one after the other in one run of the program: every step of
// the first, then every step of the second while the first keeps what it holds.
Window Both(const Window& first, const Window& second) {
  Window win{nullptr, nullptr, nullptr, nullptr};
  static std::vector<std::string> names;  // the keys and titles live as long as the program
  names.reserve(8);
  names.push_back(std::string(first.key) + "+" + second.key);
  win.key = names.back().c_str();
  names.push_back(std::string(first.title) + ", then " + second.title);
  win.title = names.back().c_str();
  win.prepare = [first, second](const std::string& documents, int n) {
    first.prepare(documents, n);
    second.prepare(documents, n);
  };
  win.steps = [first, second](int n) {
    std::vector<Step> steps = first.steps(n);
    for (Step& s : steps) s.title = std::string(first.key) + ": " + s.title;
    for (Step& s : second.steps(n)) steps.push_back({std::string(second.key) + ": " + s.title, s.act});
    return steps;
  };
  return win;
}

std::vector<Window> Windows() {
  std::vector<Window> one = {MatrixSteps("km4", "four-matrix chain product", kv::FormMatrixKM4::kWindow, 4, 3),
          MatrixSteps("km3", "three-matrix chain product", kv::FormMatrixKM3::kWindow, 3, 2),
          MatrixSteps("km2", "product", kv::FormMatrixKM2::kWindow, 2, 1),
          MatrixSteps("sum", "sum and difference", kv::FormMatrixABPM::kWindow, 2, 1),
          MatrixSteps("inv", "inversion", kv::FormMatrixInv::kWindow, 1, 1),
          MatrixSteps("trp", "transposition", kv::frmMtransposition::kWindow, 1, 1),
          LgsSteps()};
  one.push_back(Both(one[0], one[1]));
  one.push_back(Both(one[1], one[0]));
  return one;
}

// Qt's notes on the offscreen platform (no raise()) would clutter the table.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

struct App {
  bool quiet = (qInstallMessageHandler(Quiet), true);
  int argc = 1;
  char name[20] = "bench_matrix_steps";
  char* argv[2] = {name, nullptr};
  QApplication app{argc, argv};
};

struct Figures {
  double processor = 0, peakMb = 0, residentMb = 0;
  char check[160] = {};
};

void Fresh(const std::string& root) {
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root + "/Documents/sys");
  std::filesystem::create_directories(root + "/Documents/user");
  std::filesystem::create_directories(root + "/Program");
}

template <class F>
void InChild(F&& f) {
  std::fflush(stdout);
  const pid_t child = ::fork();
  if (child == 0) {
    f();
    std::fflush(stdout);
    std::_Exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
}

// Every step of the window in this process, on the program started as the
// user starts it; each step's figures go to `out`.
void RunSteps(const std::string& root, const Window& win, int n, Start start,
              const std::function<void(const Figures&)>& out) {
  App app;
  Session s(root, kv::MakeHeadless(root + "/Documents", root + "/Program"), start);
  for (const Step& step : win.steps(n)) {
    const double t0 = ProcessorSeconds();
    std::string check = step.act(s);
    s.screen();
    Figures f;
    f.processor = ProcessorSeconds() - t0;
    f.peakMb = PeakMb();
    f.residentMb = ResidentMb();
    check += s.said();
    std::snprintf(f.check, sizeof f.check, "%s", check.c_str());
    out(f);
  }
}

// The input files, and for a later start a start before it that ended.
void Prepare(const std::string& root, const Window& win, int n, Start start) {
  Fresh(root);
  InChild([&] {
    App app;
    win.prepare(root + "/Documents", n);
    if (start == Start::Later) kv::bench::StartAndEnd(root);
  });
}

void PrintRow(const Window& win, Start start, const std::string& step, const Figures& f) {
  std::printf("| %s | %s | %s | %.2f | %.0f | %.0f | %s |\n", win.title, StartName(start), step.c_str(), f.processor,
              f.peakMb, f.residentMb, f.check);
  std::fflush(stdout);
}

// The window in a child process, its figures handed back through a pipe step by step.
void Measure(const std::string& root, const Window& win, int n, Start start) {
  Prepare(root, win, n, start);
  const std::vector<Step> steps = win.steps(n);
  int fds[2];
  if (::pipe(fds) != 0) std::abort();
  std::fflush(stdout);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    RunSteps(root, win, n, start, [&](const Figures& f) {
      if (::write(fds[1], &f, sizeof f) != sizeof f) std::abort();
    });
    std::_Exit(0);
  }
  ::close(fds[1]);
  std::size_t k = 0;
  for (Figures f; ::read(fds[0], &f, sizeof f) == sizeof f; ++k) PrintRow(win, start, steps[k].title, f);
  ::close(fds[0]);
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  if (k < steps.size())
    std::printf("| %s | %s | %s | failed (status %d) | | | |\n", win.title, StartName(start), steps[k].title.c_str(),
                status);
  std::printf("| %s | %s | whole process | %.2f | %.0f | | |\n", win.title, StartName(start),
              Seconds(usage.ru_utime) + Seconds(usage.ru_stime), static_cast<double>(usage.ru_maxrss) / 1024.0);
  std::filesystem::remove_all(root);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::string root =
      (std::filesystem::temp_directory_path() / ("kv-bench-matrix-steps-" + std::to_string(::getpid()))).string();
  const std::vector<Window> all = Windows();
  int n = 999;
  bool here = false;
  std::vector<Start> starts;
  std::vector<const Window*> chosen;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--size" && i + 1 < argc) {
      n = std::atoi(argv[++i]);
      continue;
    }
    if (a == "--here") {
      here = true;
      continue;
    }
    if (a == "--first" || a == "--later") {
      starts.push_back(a == "--first" ? Start::First : Start::Later);
      continue;
    }
    const auto it = std::find_if(all.begin(), all.end(), [&](const Window& w) { return a == w.key; });
    if (it == all.end()) {
      std::fprintf(stderr, "unknown window %s\n", a.c_str());
      return 2;
    }
    chosen.push_back(&*it);
  }
  if (chosen.empty())
    for (const Window& w : all) chosen.push_back(&w);
  if (starts.empty()) starts = {Start::First, Start::Later};
  std::printf("size %d; processor seconds of the step and the screen's update; peak MB of the process so far; "
              "resident MB after the step\n\n",
              n);
  std::printf("| window | start | step | processor (s) | peak MB | resident MB | check |\n"
              "|---|---|---|---|---|---|---|\n");
  for (const Window* w : chosen) {
    for (const Start start : starts) {
      if (here) {
        Prepare(root, *w, n, start);
        const std::vector<Step> steps = w->steps(n);
        std::size_t k = 0;
        RunSteps(root, *w, n, start, [&](const Figures& f) { PrintRow(*w, start, steps[k++].title, f); });
        std::filesystem::remove_all(root);
      } else {
        Measure(root, *w, n, start);
      }
    }
  }
  return 0;
}
