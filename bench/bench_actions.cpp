// The largest user actions of the program as a whole, with the real Qt
// presenter on the offscreen platform: the whole program's windows, driven
// as a user drives them, shown as widgets. Each action at each size runs in
// a process of its own (its input files made by another process before it),
// so that the peak memory is that action's alone. Per action: processor time
// of its load, its run and the screen's update after the run (until the
// presenter has applied every change and the windows have painted), the
// process's processor time and peak memory (getrusage), and the growth
// exponent of load + run + screen between the two sizes.
//
//   bench_actions                        every action at both sizes, one table
//   bench_actions --reps 3               the median of three processes each
//   bench_actions inv km4 ...            the actions named, at both sizes
//   bench_actions inv=200,400 ...        an action at the sizes given
//   bench_actions --here inv 999         one action in this process (perf, callgrind)
//
// Actions: inv, km3, km4, km2, sum, trp, lgs, plot, lsq, lagrange, paint.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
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
#include "common/settings_state.h"
#include "common/window_names.h"
#include "interpolation/interpolation_window.h"
#include "matrix/lgs_result_window.h"
#include "matrix/lgs_window.h"
#include "matrix/matrix_windows.h"
#include "paint/form3.h"
#include "platform/model/list_box.h"
#include "platform/model/surface.h"
#include "platform/model/window_system.h"
#include "platform/qt/presenter.h"
#include "platform/testing/headless.h"
#include "plot/frm_plott.h"
#include "plot/plot_lists.h"

namespace {

using kv::bench::MatrixFile;
using kv::bench::PairFile;

using kv::bench::ProcessorSeconds;
using kv::bench::Seconds;

// The program for the actions; a step's check ends with the last message shown.
struct Session : kv::bench::PresentedSession {
  using PresentedSession::PresentedSession;
  std::string said() {
    const std::string m = lastMessage();
    return m.empty() ? "" : "; message: " + m;
  }
};

// What an action's phases took, in processor seconds, and what it left to see.
struct Phases {
  double load = 0, run = 0, screen = 0;
  char check[200] = {};
};

// An action: its input files (made in a process of their own) and the user's steps.
struct Action {
  const char* key;
  const char* title;
  const char* unit;
  std::vector<int> sizes;
  std::function<void(const std::string& documents, int n)> prepare;
  std::function<void(Session& s, int n, const std::function<void()>& loaded, const std::function<void()>& ran,
                     char* check)>
      steps;
};

void Check(char* check, const std::string& text) { std::snprintf(check, sizeof Phases::check, "%s", text.c_str()); }

// A size field typed and confirmed with Return.
void Enter(kv::TextBox& field, int n) {
  field.setText("");
  field.userType(std::to_string(n));
  field.userKey(13, 0, 13);
}

// A matrix window: sizes typed (where the window asks for them), each input
// loaded from its file, then the run button.
template <class C>
Action MatrixAction(const char* key, const char* title, kv::WindowId<C> window, int inputs, bool typedSizes) {
  Action a{key, title, "n", {500, 999}, nullptr, nullptr};
  a.prepare = [inputs](const std::string& documents, int n) {
    for (int i = 0; i < inputs; ++i) MatrixFile(documents + "/m" + std::to_string(i) + ".txt", n, n);
  };
  a.steps = [window, inputs, typedSizes](Session& s, int n, const std::function<void()>& loaded,
                                         const std::function<void()>& ran, char* check) {
    kv::MatrixWindow& w = s.program.windows().form(window);
    w.Show();
    s.screen();
    loaded();  // the window on the screen is not the action's
    if (typedSizes)
      for (kv::TextBox* f : w.sizeFields) Enter(*f, n);
    for (int i = 0; i < inputs; ++i) {
      s.fakes.commonDialog->ChooseFile(s.file("m" + std::to_string(i) + ".txt"));
      w.LoadMatrix(i);
    }
    s.screen();
    loaded();
    w.Command1.userClick();
    ran();
    Check(check, std::to_string(w.lists[0]->ListCount()) + " lines in the result list" + s.said());
  };
  return a;
}

// The interpolation window: a pair file chosen at the method's button (the
// degree answered where it asks for one), then Run.
Action InterpolationAction(const char* key, const char* title, std::vector<int> sizes, double (*spacing)(int n),
                           kv::CommandButton& (*button)(kv::frmInterPo&), const char* degree) {
  Action a{key, title, "pairs", std::move(sizes), nullptr, nullptr};
  a.prepare = [spacing](const std::string& documents, int n) {
    std::vector<std::pair<double, double>> pairs;
    const double h = spacing(n);
    for (int k = 0; k < n; ++k) pairs.emplace_back(k * h, std::cos(k * h) * 1.23456789012345);
    PairFile(documents + "/pairs.txt", pairs);
  };
  a.steps = [button, degree](Session& s, int, const std::function<void()>& loaded, const std::function<void()>& ran,
                             char* check) {
    auto& w = s.program.windows().form<kv::frmInterPo>(std::string(kv::win::frmInterPo.name));
    w.Show();
    s.screen();
    loaded();
    if (degree) s.fakes.inputBox->answers.push_back(degree);
    s.fakes.commonDialog->ChooseFile(s.file("pairs.txt"));
    button(w).userClick();
    s.screen();
    loaded();
    w.cmdRun.userClick();
    ran();
    Check(check, std::to_string(w.ListIntervallEq.ListCount()) + " list lines" + s.said());
  };
  return a;
}

std::vector<Action> Actions() {
  std::vector<Action> all;
  all.push_back(MatrixAction("inv", "matrix inversion from a file", kv::FormMatrixInv::kWindow, 1, false));
  all.push_back(MatrixAction("km3", "three-matrix chain product", kv::FormMatrixKM3::kWindow, 3, true));
  all.push_back(MatrixAction("km4", "four-matrix chain product", kv::FormMatrixKM4::kWindow, 4, true));
  all.push_back(MatrixAction("km2", "product", kv::FormMatrixKM2::kWindow, 2, true));
  all.push_back(MatrixAction("sum", "sum", kv::FormMatrixABPM::kWindow, 2, true));
  all.push_back(MatrixAction("trp", "transposition", kv::frmMtransposition::kWindow, 1, false));

  Action lgs{"lgs", "equation system from files", "n", {500, 999}, nullptr, nullptr};
  lgs.prepare = [](const std::string& documents, int n) {
    MatrixFile(documents + "/a.txt", n, n);
    MatrixFile(documents + "/b.txt", n, 1);
  };
  lgs.steps = [](Session& s, int n, const std::function<void()>& loaded, const std::function<void()>& ran,
                 char* check) {
    auto& w = s.program.windows().form<kv::frmLGS>("frmLGS");
    w.Show();
    s.screen();
    loaded();
    Enter(w.Text1, n);
    s.fakes.commonDialog->ChooseFile(s.file("a.txt"));
    w.MatrixLaden();
    s.fakes.commonDialog->ChooseFile(s.file("b.txt"));
    w.SpaltenLaden();
    s.screen();
    loaded();
    w.cmdRun.userClick();
    ran();
    auto& r = s.program.windows().form<kv::frmLGSResultMatrix>("frmLGSResultMatrix");
    Check(check, "x1 =" + std::string(r.GridR.TextMatrix(1, 1)) + s.said());
  };
  all.push_back(lgs);

  // The plot run is the load; the run is the value list opened after it.
  Action plot{"plot", "plot value list after a run", "points", {500000, 1000000}, nullptr, nullptr};
  plot.steps = [](Session& s, int n, const std::function<void()>& loaded, const std::function<void()>& ran,
                  char* check) {
    auto& w = s.program.windows().form<kv::frmPlott>(kv::kPlotWindow);
    w.Show();
    s.screen();
    loaded();
    w.TextLVari.setText("X");
    w.TextAW.setText("0");
    w.TextEW.setText(std::to_string(n - 1));
    w.TextStep.setText("1");
    w.rText1.setText("Y=3*X^3-2*X^2+X-7");
    w.cmdRun.userClick();
    s.screen();
    loaded();
    w.mnuShowList_Click();
    ran();
    auto& l = s.program.windows().form(kv::frmPlottList::kWindow);
    Check(check, std::to_string(l.TabList.ListCount()) + " lines in the value list" + s.said());
  };
  all.push_back(plot);

  // x within [0, 1), where a polynomial of degree 199 can still be fitted.
  all.push_back(InterpolationAction("lsq", "least squares, degree 199", {16383, 32766},
                                    [](int n) { return 1.0 / n; }, [](kv::frmInterPo& w) -> kv::CommandButton& { return w.cmdGrad4; }, "199"));
  all.push_back(InterpolationAction("lagrange", "Lagrange", {564, 1128}, [](int) { return 0.00328412345678901; },
                                    [](kv::frmInterPo& w) -> kv::CommandButton& { return w.cmdLagrange; },
                                    nullptr));

  // Seven pictures (the full picture and pictures 1 to 6) of n x n pixels,
  // then in "move picture 1" mode one press on the canvas, which redraws them.
  Action paint{"paint", "paint, one press of \"move picture\", seven pictures", "pixels", {2048, 4096}, nullptr,
               nullptr};
  paint.prepare = [](const std::string& documents, int n) {
    for (int k = 0; k < 7; ++k) {
      QImage img(n, n, QImage::Format_RGB32);
      img.fill(QColor::fromHsv(k * 50, 200, 230));
      QPainter p(&img);
      for (int r = 0; r < 40; ++r)
        p.fillRect(QRect((r * 97 * (k + 1)) % n, (r * 61) % n, n / 9, n / 13), QColor::fromHsv(r * 9, 255, 160));
      p.end();
      kv::SavePicture(kv::Image(img), documents + "/pic" + std::to_string(k) + ".bmp");
    }
  };
  paint.steps = [](Session& s, int, const std::function<void()>& loaded, const std::function<void()>& ran,
                   char* check) {
    auto& w = s.program.windows().form<kv::Form3>("Form3");
    w.Show();
    s.screen();
    loaded();
    for (int k = 0; k < 7; ++k) {
      w.mnuLoad.userOpen();
      s.fakes.commonDialog->ChooseFile(s.file("pic" + std::to_string(k) + ".bmp"));
      if (k == 0)
        w.mnuVollBild.userClick();
      else
        w.mnuLoadBild[static_cast<std::size_t>(k)]->userClick();
    }
    // Move mode and picture 1 chosen from the menu; the press on the canvas moves it.
    w.mnuBildVerschieben.userOpen();
    w.mnuBildNVerschieben[1]->userClick();
    s.screen();
    loaded();
    w.Malen.userMouseDown(kv::vbLeftButton, 0, 400, 300);
    w.Malen.userMouseUp(kv::vbLeftButton, 0, 400, 300);
    ran();
    const kv::PictureRect& r = w.BildRect(1);
    Check(check, "picture 1 at " + std::to_string(static_cast<int>(r.left)) + ", " +
                     std::to_string(static_cast<int>(r.top)) + s.said());
  };
  all.push_back(paint);
  return all;
}

// The Qt application that every process of an action makes for itself.
// Qt's notes on the offscreen platform (no raise()) would clutter the table.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

struct App {
  bool quiet = (qInstallMessageHandler(Quiet), true);
  int argc = 1;
  char name[16] = "bench_actions";
  char* argv[2] = {name, nullptr};
  QApplication app{argc, argv};
};

// The run's own folder (set by main), so that two runs do not share files.
std::string Root() { return std::getenv("KV_BENCH_ACTIONS_ROOT"); }

void Fresh(const std::string& root) {
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root + "/Documents/sys");
  std::filesystem::create_directories(root + "/Documents/user");
  std::filesystem::create_directories(root + "/Program");
}

Phases RunHere(const Action& a, int n) {
  const std::string root = Root();
  App app;
  Session s(root, kv::MakeHeadless(root + "/Documents", root + "/Program"));
  Phases p;
  double mark = 0;
  int loads = 0;
  // The first call marks the start (the window shown), the second the end of the load.
  auto loaded = [&] {
    const double now = ProcessorSeconds();
    if (loads++ > 0) p.load = now - mark;
    mark = now;
  };
  auto ran = [&] {
    const double now = ProcessorSeconds();
    p.run = now - mark;
    s.screen();
    p.screen = ProcessorSeconds() - now;
  };
  a.steps(s, n, loaded, ran, p.check);
  return p;
}

template <class F>
int InChild(F&& f) {
  std::fflush(stdout);
  const pid_t child = ::fork();
  if (child == 0) {
    f();
    std::fflush(stdout);
    std::_Exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

struct Row {
  Phases phases;
  double processor = 0, peakMb = 0;
  bool ok = false;
};

Row Measure(const Action& a, int n) {
  const std::string root = Root();
  Fresh(root);
  if (a.prepare)
    InChild([&] {
      App app;
      a.prepare(root + "/Documents", n);
    });
  int fds[2];
  if (::pipe(fds) != 0) std::abort();
  std::fflush(stdout);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    const Phases p = RunHere(a, n);
    if (::write(fds[1], &p, sizeof p) != sizeof p) std::abort();
    std::_Exit(0);
  }
  ::close(fds[1]);
  Row row;
  row.ok = ::read(fds[0], &row.phases, sizeof row.phases) == sizeof row.phases;
  ::close(fds[0]);
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  row.processor = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  row.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  std::filesystem::remove_all(root);
  return row;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The median of reps processes, figure by figure.
Row MedianRow(const Action& a, int n, int reps) {
  std::vector<Row> rows;
  for (int r = 0; r < reps; ++r) rows.push_back(Measure(a, n));
  auto med = [&](auto get) {
    std::vector<double> v;
    for (const Row& r : rows) v.push_back(get(r));
    return Median(v);
  };
  Row m = rows.back();
  m.phases.load = med([](const Row& r) { return r.phases.load; });
  m.phases.run = med([](const Row& r) { return r.phases.run; });
  m.phases.screen = med([](const Row& r) { return r.phases.screen; });
  m.processor = med([](const Row& r) { return r.processor; });
  m.peakMb = med([](const Row& r) { return r.peakMb; });
  m.ok = std::all_of(rows.begin(), rows.end(), [](const Row& r) { return r.ok; });
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::string root =
      (std::filesystem::temp_directory_path() / ("kv-bench-actions-" + std::to_string(::getpid()))).string();
  setenv("KV_BENCH_ACTIONS_ROOT", root.c_str(), 1);
  const std::vector<Action> all = Actions();
  auto find = [&](const std::string& key) -> const Action* {
    for (const Action& a : all)
      if (key == a.key) return &a;
    return nullptr;
  };
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "--here") {
    const Action* a = find(args[1]);
    if (!a) return 2;
    const int n = std::atoi(args[2].c_str());
    Fresh(Root());
    if (a->prepare) InChild([&] {
        App app;
        a->prepare(Root() + "/Documents", n);
      });
    const Phases p = RunHere(*a, n);
    std::printf("%s %d: load %.2f s, run %.2f s, screen %.2f s (%s)\n", a->key, n, p.load, p.run, p.screen, p.check);
    std::filesystem::remove_all(Root());
    return 0;
  }
  int reps = 1;
  std::vector<std::pair<const Action*, std::vector<int>>> chosen;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--reps" && i + 1 < args.size()) {
      reps = std::max(1, std::atoi(args[++i].c_str()));
      continue;
    }
    const std::size_t eq = args[i].find('=');
    const Action* a = find(args[i].substr(0, eq));
    if (!a) {
      std::fprintf(stderr, "unknown action %s\n", args[i].c_str());
      return 2;
    }
    std::vector<int> sizes;
    if (eq != std::string::npos)
      for (std::size_t at = eq + 1; at < args[i].size();) {
        std::size_t comma = args[i].find(',', at);
        if (comma == std::string::npos) comma = args[i].size();
        sizes.push_back(std::atoi(args[i].substr(at, comma - at).c_str()));
        at = comma + 1;
      }
    chosen.emplace_back(a, sizes.empty() ? a->sizes : sizes);
  }
  if (chosen.empty())
    for (const Action& a : all) chosen.emplace_back(&a, a.sizes);

  std::printf("processor seconds (median of %d process%s each), peak memory of the process\n\n", reps,
              reps == 1 ? "" : "es");
  std::printf("| action | size | load | run | screen | load + run + screen | process | peak MB | growth |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|\n");
  std::vector<std::string> checks;
  for (const auto& [a, sizes] : chosen) {
    double lastTotal = 0;
    int lastN = 0;
    for (const int n : sizes) {
      const Row r = MedianRow(*a, n, reps);
      const double total = r.phases.load + r.phases.run + r.phases.screen;
      char growth[32] = "";
      if (lastN > 0 && lastTotal > 0 && total > 0)
        std::snprintf(growth, sizeof growth, "%.2f",
                      std::log(total / lastTotal) / std::log(static_cast<double>(n) / lastN));
      if (!r.ok) {
        std::printf("| %s | %s %d | failed | | | | %.2f | %.0f | |\n", a->title, a->unit, n, r.processor, r.peakMb);
      } else {
        std::printf("| %s | %s %d | %.2f | %.2f | %.2f | %.2f | %.2f | %.0f | %s |\n", a->title, a->unit, n,
                    r.phases.load, r.phases.run, r.phases.screen, total, r.processor, r.peakMb, growth);
        checks.push_back(std::string(a->key) + " " + std::to_string(n) + ": " + r.phases.check);
      }
      std::fflush(stdout);
      lastTotal = total;
      lastN = n;
    }
  }
  std::printf("\n");
  for (const std::string& c : checks) std::printf("%s\n", c.c_str());
  return 0;
}
