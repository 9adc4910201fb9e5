// Every file a window reads at the largest size it accepts, in both shapes:
// long lines up to the window's bound of bytes, and the shortest lines up to
// its bound of lines. With the real Qt presenter on the offscreen platform,
// the whole program's windows registered; each case runs in a process of its
// own (its file made by another process before it), so that the peak memory
// (getrusage ru_maxrss) is that case's alone. Per case: processor time from
// the user's step (the window opened on its store, the file chosen in a Load
// menu or at a button) until the presenter has applied every change and the
// windows have painted, the process's processor time and its peak memory.
//
//   bench_file_bounds                    every case, one table
//   bench_file_bounds uni-eq plot-pairs  the cases named
//   bench_file_bounds --here uni-eq short   one case in this process (perf)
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

#include "app/form_h.h"
#include "app/shell.h"
#include "calc/smart/smallfrm4.h"
#include "calc/universal/form4.h"
#include "common/folder_state.h"
#include "common/program.h"
#include "common/sub_eq_window.h"
#include "common/store_state.h"
#include "common/value_pair_files.h"
#include "common/window_names.h"
#include "interpolation/interpolation_window.h"
#include "matrix/lgs_window.h"
#include "matrix/matrix_file.h"
#include "matrix/matrix_windows.h"
#include "platform/model/list_box.h"
#include "platform/model/window_system.h"
#include "platform/qt/presenter.h"
#include "platform/services/files.h"
#include "platform/testing/headless.h"
#include "plot/frm_plott.h"

namespace {

namespace fs = std::filesystem;

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

double ProcessorSeconds() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return Seconds(u.ru_utime) + Seconds(u.ru_stime);
}

struct Session {
  std::string documents;
  kv::HeadlessFakes fakes;
  kv::Program program;
  kv::Presenter presenter;
  explicit Session(const std::string& root, kv::HeadlessServices headless)
      : documents(root + "/Documents"), fakes(headless.fakes), program(std::move(headless.services)),
        presenter(program.windows()) {
    // Started as the user starts it: the stores are read from KVLuser.
    kv::RegisterProgramWindows(program);
    kv::StartProgram(program);
  }
  std::string file(const std::string& name) const { return documents + "/" + name; }
  std::string said() const {
    if (fakes.messageBox->calls.empty()) return "";
    std::string s = fakes.messageBox->calls.back().prompt;
    for (char& c : s)
      if (c == '\r' || c == '\n') c = ' ';
    return "; said: " + s.substr(0, 120);
  }
  void screen() {
    presenter.flush();
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
  }
  kv::FormH& main() { return program.windows().form<kv::FormH>("FormH"); }
  kv::form4& uni() { return program.windows().form<kv::form4>("form4"); }
  kv::frmPlott& plot() { return program.windows().form<kv::frmPlott>("frmPlott"); }
  kv::smallfrm4& smart() { return program.windows().form<kv::smallfrm4>("smallfrm4"); }
};

// The lines of a file, written as the file's bytes (CR LF) by a generator
// that gives line k of count.
void WriteGenerated(const std::string& path, std::size_t count, const std::function<std::string(std::size_t)>& line) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::string block;
  for (std::size_t k = 0; k < count; ++k) {
    block += line(k);
    block += "\r\n";
    if (block.size() > (std::size_t{1} << 20)) {
      out << block;
      block.clear();
    }
  }
  out << block;
}

// A line of `length` characters: the head, then the filler repeated.
std::string Padded(std::string head, const std::string& filler, std::size_t length) {
  while (head.size() + filler.size() <= length) head += filler;
  head.resize(length, ' ');
  return head;
}

enum class Shape { Long, Short };

struct Case {
  const char* key;
  const char* title;
  // Makes the file in the Documents folder; gives what the bound allows.
  std::function<std::string(const std::string& documents, Shape shape)> prepare;
  // The user's step; returns what is left to see.
  std::function<std::string(Session& s)> step;
  // What is shown before the step (a window the file is chosen in).
  std::function<void(Session& s)> before;
};

// A store read when its window opens: long lines of 32,700 characters (the
// longest line a calculator takes) up to the bound of bytes, or the bound of
// lines of distinct short lines.
Case StoreCase(const char* key, const char* title, const char* file, bool constants,
               std::function<kv::ListBox&(Session&)> list, std::function<void(Session&)> open) {
  Case c{key, title, nullptr, nullptr, nullptr};
  c.prepare = [file, constants](const std::string& documents, Shape shape) {
    const std::string path = documents + "/KVLuser/" + file;
    if (shape == Shape::Long) {
      const std::size_t count = kv::kMaxReadBytes / 32702;
      WriteGenerated(path, count, [constants](std::size_t k) {
        return constants ? Padded("C" + std::to_string(k) + "=" + std::to_string(k) + " '", "note ", 32700)
                         : Padded(std::to_string(k), "+1", 32700);
      });
      return std::to_string(count) + " lines of 32,700 characters";
    }
    WriteGenerated(path, kv::kMaxReadLines, [constants](std::size_t k) {
      return constants ? "C" + std::to_string(k) + "=1" : std::to_string(k) + "+1";
    });
    return std::to_string(kv::kMaxReadLines) + " short lines";
  };
  c.step = [list, open](Session& s) {
    open(s);
    return std::to_string(list(s).ListCount()) + " lines in the list";
  };
  return c;
}

// A value-pair file chosen in a window: long lines up to the bound of bytes
// (as many pairs as the window takes, each line as long as the bytes allow),
// or the bound of lines of the shortest pairs.
Case PairCase(const char* key, const char* title, std::size_t pairs, std::function<void(Session&)> before,
              std::function<std::string(Session&)> choose) {
  Case c{key, title, nullptr, nullptr, std::move(before)};
  c.prepare = [pairs](const std::string& documents, Shape shape) {
    const std::string path = documents + "/pairs.txt";
    const std::size_t lines = pairs;
    const std::size_t length =
        shape == Shape::Long ? (kv::ValuePairFileBytes(pairs) - 4096) / pairs - 2 : 0;
    WriteGenerated(path, lines + 2, [&](std::size_t k) -> std::string {
      if (k == 0) return "Value pairs";
      if (k == 1) return "DATA:";
      const std::string pair = std::to_string(k - 1) + " " + std::to_string((k * 7919) % 1000) + ".5";
      return length > 0 ? Padded(pair, " ", length) : pair;
    });
    return std::to_string(lines) + (shape == Shape::Long ? " pairs, lines of " + std::to_string(length) + " characters"
                                                        : " pairs, shortest lines");
  };
  c.step = std::move(choose);
  return c;
}

// A matrix file of 999 x 999 entries chosen in a window: lines padded to 128
// bytes (the bound of bytes), or the shortest entries, each followed by an
// empty line (the bound of lines).
Case MatrixCase(const char* key, const char* title, std::function<void(Session&)> before,
                std::function<std::string(Session&)> choose) {
  Case c{key, title, nullptr, nullptr, std::move(before)};
  c.prepare = [](const std::string& documents, Shape shape) {
    const std::vector<std::string> head = kv::MatrixFileLines("h", "s", "t", 999, 999, {});
    const std::size_t entries = std::size_t{999} * 999;
    const std::size_t lines = shape == Shape::Long ? entries : 2 * entries;
    WriteGenerated(documents + "/matrix.txt", head.size() + lines, [&](std::size_t k) -> std::string {
      if (k < head.size()) return head[k];
      const std::size_t e = k - head.size();
      if (shape == Shape::Short) return e % 2 == 0 ? std::to_string(e / 2 % 9 + 1) : "";
      return std::string(120, ' ') + std::to_string(e % 997) + ".25";
    });
    return shape == Shape::Long ? "999 x 999 entries, lines of up to 126 characters"
                                : "999 x 999 entries, each followed by an empty line";
  };
  c.step = std::move(choose);
  return c;
}

std::vector<Case> Cases() {
  auto uniOpen = [](Session& s) { s.main().cmdfRechner_Click(); };
  auto plotOpen = [](Session& s) { s.main().cmdFkt_Click(); };
  auto smartOpen = [](Session& s) {
    s.main().cmdfRechner_Click();
    s.uni().mnusmartRechner_Click();
  };
  std::vector<Case> all;
  all.push_back(StoreCase("uni-eq", "universal calculator: UniEquations.txt", "UniEquations.txt", false,
                          [](Session& s) -> kv::ListBox& { return s.uni().EqList; }, uniOpen));
  all.push_back(StoreCase("uni-const", "universal calculator: UniConstants.txt", "UniConstants.txt", true,
                          [](Session& s) -> kv::ListBox& { return s.uni().KonstList; }, uniOpen));
  all.push_back(StoreCase(
      "uni-sub", "universal calculator: UniSubEquations.txt", "UniSubEquations.txt", true,
      [](Session& s) -> kv::ListBox& { return s.program.windows().form<kv::SubEqWindow>("frmUniSubEq").store().list(); },
      [](Session& s) {
        s.main().cmdfRechner_Click();
        s.uni().mnuTeilgl_Click();
      }));
  all.push_back(StoreCase("plot-eq", "plot: PlotEquations.txt", "PlotEquations.txt", false,
                          [](Session& s) -> kv::ListBox& { return s.plot().PlottEqList; }, plotOpen));
  all.push_back(StoreCase("plot-const", "plot: PlotConstants.txt", "PlotConstants.txt", true,
                          [](Session& s) -> kv::ListBox& { return s.plot().FunListVab; }, plotOpen));
  all.push_back(StoreCase(
      "plot-sub", "plot: PlotSubEquations.txt", "PlotSubEquations.txt", true,
      [](Session& s) -> kv::ListBox& { return s.program.windows().form<kv::SubEqWindow>("frmPlottSubEq").store().list(); },
      [](Session& s) {
        s.main().cmdFkt_Click();
        s.plot().findMenu("mnuTeilgleichungen").Click();
      }));
  all.push_back(StoreCase("smart-eq", "smart calculator: SmartEquations.txt", "SmartEquations.txt", false,
                          [](Session& s) -> kv::ListBox& { return s.smart().FormelsammlungLGS; }, smartOpen));
  all.push_back(StoreCase("smart-const", "smart calculator: SmartConstants.txt", "SmartConstants.txt", true,
                          [](Session& s) -> kv::ListBox& { return s.smart().ListLGSVab; }, smartOpen));

  // A store file chosen in the universal calculator's "Load formulae".
  Case load{"uni-load", "universal calculator: Load formulae (a chosen file)", nullptr, nullptr, uniOpen};
  load.prepare = [](const std::string& documents, Shape shape) {
    const std::string moved = documents + "/chosen.txt";
    Case inner = StoreCase("", "", "UniEquations.txt", false, nullptr, nullptr);
    const std::string what = inner.prepare(documents, shape);
    fs::rename(documents + "/KVLuser/UniEquations.txt", moved);
    return what;
  };
  load.step = [](Session& s) {
    s.fakes.commonDialog->ChooseFile(s.file("chosen.txt"));
    s.uni().mnuFormelnLaden.Click();
    return std::to_string(s.uni().EqList.ListCount()) + " lines in the list";
  };
  all.push_back(load);

  all.push_back(PairCase("plot-pairs", "plot: value pairs (Plot data set)", kv::kMaxValuePairs, plotOpen,
                         [](Session& s) {
                           s.fakes.commonDialog->ChooseFile(s.file("pairs.txt"));
                           s.plot().findMenu("mnuPlotDataSet").Click();
                           return std::to_string(s.program.stores().gValueTableRows) + " rows plotted";
                         }));
  all.push_back(PairCase(
      "interpo-pairs", "interpolation: value pairs (cubic spline button)", kv::frmInterPo::kMaxPairs,
      [](Session& s) { s.program.windows().form<kv::frmInterPo>(std::string(kv::win::frmInterPo.name)).Show(); },
      [](Session& s) {
        auto& w = s.program.windows().form<kv::frmInterPo>(std::string(kv::win::frmInterPo.name));
        s.fakes.commonDialog->ChooseFile(s.file("pairs.txt"));
        w.cmdCubicS2.userClick();
        return std::to_string(w.pairs.size()) + " pairs read";
      }));
  all.push_back(MatrixCase(
      "inv-matrix", "matrix inversion: matrix file", [](Session& s) { s.program.windows().form(kv::FormMatrixInv::kWindow).Show(); },
      [](Session& s) {
        kv::MatrixWindow& w = s.program.windows().form(kv::FormMatrixInv::kWindow);
        s.fakes.commonDialog->ChooseFile(s.file("matrix.txt"));
        w.LoadMatrix(0);
        return std::to_string(w.grids[0]->Rows() - 1) + " rows in the grid";
      }));
  all.push_back(MatrixCase(
      "lgs-matrix", "equation system: coefficient matrix file",
      [](Session& s) {
        auto& w = s.program.windows().form<kv::frmLGS>("frmLGS");
        w.Show();
        w.Text1.setText("");
        w.Text1.userType("999");
        w.Text1.userKey(13, 0, 13);
      },
      [](Session& s) {
        auto& w = s.program.windows().form<kv::frmLGS>("frmLGS");
        s.fakes.commonDialog->ChooseFile(s.file("matrix.txt"));
        w.MatrixLaden();
        return "x1's row reads " + w.Grid1.TextMatrix(1, 1) + ", " + w.Grid1.TextMatrix(999, 999);
      }));
  return all;
}

void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

struct App {
  bool quiet = (qInstallMessageHandler(Quiet), true);
  int argc = 1;
  char name[20] = "bench_file_bounds";
  char* argv[2] = {name, nullptr};
  QApplication app{argc, argv};
};

std::string Root() { return std::getenv("KV_BENCH_BOUNDS_ROOT"); }

void Fresh(const std::string& root) {
  fs::remove_all(root);
  fs::create_directories(root + "/Documents/KVLuser");
  fs::create_directories(root + "/Program");
}

struct Result {
  double step = 0;
  char check[240] = {};
};

Result RunHere(const Case& c) {
  const std::string root = Root();
  App app;
  Session s(root, kv::MakeHeadless(root + "/Documents", root + "/Program"));
  if (c.before) {
    c.before(s);
    s.screen();
  }
  Result r;
  const double start = ProcessorSeconds();
  const std::string seen = c.step(s);
  s.screen();
  r.step = ProcessorSeconds() - start;
  std::snprintf(r.check, sizeof r.check, "%s%s", seen.c_str(), s.said().c_str());
  return r;
}

struct Row {
  Result result;
  std::string file;
  double processor = 0, peakMb = 0, megabytes = 0;
  bool ok = false;
};

Row Measure(const Case& c, Shape shape) {
  const std::string root = Root();
  Fresh(root);
  Row row;
  row.file = c.prepare(root + "/Documents", shape);
  std::uintmax_t bytes = 0;
  for (const auto& e : fs::recursive_directory_iterator(root + "/Documents"))
    if (e.is_regular_file()) bytes += e.file_size();
  row.megabytes = static_cast<double>(bytes) / (1 << 20);
  int fds[2];
  if (::pipe(fds) != 0) std::abort();
  std::fflush(stdout);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    const Result r = RunHere(c);
    if (::write(fds[1], &r, sizeof r) != sizeof r) std::abort();
    std::_Exit(0);
  }
  ::close(fds[1]);
  row.ok = ::read(fds[0], &row.result, sizeof row.result) == sizeof row.result;
  ::close(fds[0]);
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  row.processor = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  row.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  fs::remove_all(root);
  return row;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::string root = (fs::temp_directory_path() / ("kv-bench-bounds-" + std::to_string(::getpid()))).string();
  setenv("KV_BENCH_BOUNDS_ROOT", root.c_str(), 1);
  const std::vector<Case> all = Cases();
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "--here") {
    for (const Case& c : all) {
      if (args[1] != c.key) continue;
      Fresh(Root());
      // The file is made by a process of its own, so that a profile of this
      // one holds the case alone.
      const Shape shape = args[2] == "long" ? Shape::Long : Shape::Short;
      std::fflush(stdout);
      const pid_t maker = ::fork();
      if (maker == 0) {
        c.prepare(Root() + "/Documents", shape);
        std::_Exit(0);
      }
      ::waitpid(maker, nullptr, 0);
      const std::string file = shape == Shape::Long ? "long lines" : "shortest lines";
      const Result r = RunHere(c);
      std::printf("%s (%s): %.2f s (%s)\n", c.key, file.c_str(), r.step, r.check);
      fs::remove_all(Root());
      return 0;
    }
    return 2;
  }
  std::printf("processor seconds of the step with the screen's update, and of the whole process (with Qt's start);\n"
              "peak memory of the process (ru_maxrss)\n\n");
  std::printf("| file | shape | file MB | step + screen (s) | process (s) | peak MB | seen |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  for (const Case& c : all) {
    if (!args.empty() && std::find(args.begin(), args.end(), c.key) == args.end()) continue;
    for (const Shape shape : {Shape::Long, Shape::Short}) {
      const Row r = Measure(c, shape);
      if (!r.ok)
        std::printf("| %s | %s | %.1f | failed | %.2f | %.0f | |\n", c.title, r.file.c_str(), r.megabytes, r.processor,
                    r.peakMb);
      else
        std::printf("| %s | %s | %.1f | %.2f | %.2f | %.0f | %s |\n", c.title, r.file.c_str(), r.megabytes,
                    r.result.step, r.processor, r.peakMb, r.result.check);
      std::fflush(stdout);
    }
  }
  return 0;
}
