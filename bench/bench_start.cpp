// The program's start, as a user gets it: a first start (empty Documents
// folder) beside a second start on the folder the first one left, each in a
// fresh process with a fresh home folder, on Qt's offscreen platform with the
// real services and presenter. A start is the main window's load up to its
// window being shown and drawn; "after it" the work the start does once the
// window is drawn (the first start's preparing of hidden windows).
//
//   bench_start               processor time, wall time and peak memory; the
//                             first start on the disk and on a RAM file system
//                             (/dev/shm), beside a bare Qt window's process;
//                             under each, its phases until the window is drawn
//                             (medians)
//   bench_start --callgrind   also instructions, of the start alone and of
//                             the whole process (runs each start under valgrind)
//   bench_start --corrupt[=NAME]
//                             a later start that opens the universal and
//                             the smart calculator, on sound settings files and on files
//                             overwritten with 0x5E bytes (all, or NAME only)
//   bench_start --large-store[=NAME]
//                             a later start that opens the universal
//                             calculator with one store of about 10 MB
//                             (520,000 lines): each store it loads in turn, or
//                             NAME; then a line typed into it
#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/form_h.h"
#include "app/shell.h"
#include "calc/universal/form4.h"
#include "common/program.h"
#include "platform/model/window_system.h"
#include "platform/qt/font_set_up.h"
#include "platform/qt/pages_ahead.h"
#include "platform/qt/presenter.h"
#include "platform/qt/qt_services.h"
#include "bench_timing.h"

namespace fs = std::filesystem;

// The region callgrind counts (--toggle-collect); kept out of line (clang has no noipa).
#if defined(__clang__)
#define KV_OUT_OF_LINE __attribute__((noinline))
#else
#define KV_OUT_OF_LINE __attribute__((noipa))
#endif
namespace {

// Notes the moment the main window is drawn: once the event that showed it
// on the screen has been delivered (its painting included).
class DrawnWatch : public QObject {
 public:
  bool drawn = false;
  std::chrono::steady_clock::time_point at;
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (drawn || posted_ || e->type() != QEvent::Expose) return false;
    auto* handle = qobject_cast<QWindow*>(obj);
    if (!handle || !handle->isExposed()) return false;
    posted_ = true;
    // Installed after the presenter, so before its own reaction to the event.
    QMetaObject::invokeMethod(this, [this] {
      drawn = true;
      at = std::chrono::steady_clock::now();
    }, Qt::QueuedConnection);
    return false;
  }

 private:
  bool posted_ = false;
};

}  // namespace

// The start until the main window is drawn.
extern "C" KV_OUT_OF_LINE void kv_bench_start(kv::Program* program, DrawnWatch* watch) {
  kv::StartProgram(*program);
  while (!watch->drawn && !program->windows().ended()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// What the start leaves for after the main window is drawn.
extern "C" KV_OUT_OF_LINE void kv_bench_after_drawn(kv::Program* program) {
  while (program->windows().workAfterDrawnWaiting()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QApplication::processEvents();
}

// Opening the universal calculator from the main window and the smart
// calculator beside it, until they are drawn.
extern "C" KV_OUT_OF_LINE void kv_bench_open(kv::Program* program) {
  program->windows().form<kv::FormH>(kv::FormH::kWindow).cmdfRechner.userClick();
  QApplication::processEvents();
  program->windows().form(kv::form4::kWindow).mnusmartRechner.userClick();
  QApplication::processEvents();
}

// Opening the universal calculator from the main window until it is drawn.
extern "C" KV_OUT_OF_LINE void kv_bench_open_uni(kv::Program* program) {
  program->windows().form<kv::FormH>(kv::FormH::kWindow).cmdfRechner.userClick();
  QApplication::processEvents();
}

// A line typed into the universal calculator and confirmed: evaluated,
// stored on top of its store and drawn.
extern "C" KV_OUT_OF_LINE void kv_bench_store_line(kv::Program* program) {
  kv::form4& uni = program->windows().form(kv::form4::kWindow);
  uni.rText1.setText("2+3");
  kv::Integer key = 13;
  uni.rText1_KeyPress(key);
  QApplication::processEvents();
}

namespace {

using Clock = std::chrono::steady_clock;

long long Ticks(Clock::time_point t) { return static_cast<long long>(t.time_since_epoch().count()); }

// The child: the program as src/main.cpp makes it, ended once it is shown.
int StartOnce(int argc, char** argv) {
  const auto entered = Clock::now();
  kv::FontSetUpAhead fonts;
  kv::PagesAhead pages(std::size_t{3} << 20);
  QApplication app(argc, argv);
  const auto appMade = Clock::now();
  fonts.applicationMade();
  QApplication::setApplicationName("Korvilon");
  kv::Program program(kv::MakeQtServices());
  kv::RegisterProgramWindows(program);
  const auto programMade = Clock::now();
  Clock::time_point waited, fontsDone;
  kv::Presenter presenter(program.windows(), [&] {
    waited = Clock::now();
    fonts.finish();
    pages.release();
    fontsDone = Clock::now();
  });
  DrawnWatch watch;
  app.installEventFilter(&watch);
  const auto t0 = Clock::now();
  kv_bench_start(&program, &watch);
  const auto shown = watch.drawn ? watch.at : Clock::now();
  kv_bench_after_drawn(&program);
  const auto settled = Clock::now();
  const double ms = std::chrono::duration<double, std::milli>(shown - t0).count();
  // The moment the window is drawn, on the clock the parent read before it
  // started this process: the whole start, Qt's own included; then the
  // work the start does once the window is drawn.
  // Then the moments of the start's phases on the same clock: main
  // entered, the application made, the program made, the presenter's
  // wait for the fonts begun and ended, the presenter made (its start is t0).
  std::printf("%.3f %lld %.3f %lld %lld %lld %lld %lld %lld\n", ms, Ticks(shown),
              std::chrono::duration<double, std::milli>(settled - shown).count(), Ticks(entered), Ticks(appMade),
              Ticks(programMade), Ticks(waited), Ticks(fontsDone), Ticks(t0));
  if (argc > 2 && std::string(argv[2]) == "--end") {
    // The user ends the program from the main window: the files of a whole run.
    program.windows().form<kv::FormH>(kv::FormH::kWindow).mnuEnd.userClick();
    QApplication::processEvents();
  }
  if (argc > 2 && std::string(argv[2]) == "--open-uni") {
    const auto t1 = Clock::now();
    kv_bench_open_uni(&program);
    std::printf("%.3f\n", std::chrono::duration<double, std::milli>(Clock::now() - t1).count());
    const auto t2 = Clock::now();
    kv_bench_store_line(&program);
    std::printf("%.3f\n", std::chrono::duration<double, std::milli>(Clock::now() - t2).count());
  }
  if (argc > 2 && std::string(argv[2]) == "--open") {
    const auto t1 = Clock::now();
    kv_bench_open(&program);
    std::printf("%.3f\n", std::chrono::duration<double, std::milli>(Clock::now() - t1).count());
  }
  std::fflush(stdout);
  std::_Exit(0);  // the start alone: no end of the program (it writes its files)
}

// A bare Qt window in a process of its own, as the least a Qt program
// takes to its first window: the same two numbers as a start.
int BareWindow(int argc, char** argv) {
  const auto entered = Clock::now();
  QApplication app(argc, argv);
  const auto t0 = Clock::now();
  QWidget window;
  window.resize(640, 480);
  window.show();
  QApplication::processEvents();
  const auto shown = Clock::now();
  // The same numbers as a start's, its phases those a bare window has.
  std::printf("%.3f %lld -1 %lld %lld %lld %lld %lld %lld\n",
              std::chrono::duration<double, std::milli>(shown - t0).count(), Ticks(shown), Ticks(entered), Ticks(t0),
              Ticks(t0), Ticks(t0), Ticks(t0), Ticks(t0));
  std::fflush(stdout);
  std::_Exit(0);
}

struct Figures {
  double windowMs = -1;  // from the parent's fork until the window is drawn (the median of the runs, where several)
  double startMs = -1;   // the start in the child until the window is drawn, wall clock
  double afterMs = -1;   // then the work the start left for after the drawing
  double openMs = -1;    // opening the universal and the smart calculator after it
  double storeMs = -1;   // then a line typed into the universal calculator
  double processS = -1;  // the whole child process, processor time
  double peakMb = -1;
  double instructions = -1;       // the start alone
  double processInstructions = -1;  // the whole process
  // The phases until the window is drawn (the medians of the runs, where
  // several): the fork to main, the application made, the program made,
  // the presenter's part before the fonts, its wait for them, the rest of
  // the presenter made, the start to the drawing.
  static constexpr int kPhases = 7;
  double phaseMs[kPhases] = {-1, -1, -1, -1, -1, -1, -1};
};

constexpr const char* kPhaseNames[Figures::kPhases] = {"to main",    "application", "program",       "presenter before fonts",
                                                       "fonts wait", "presenter",   "start to drawn"};

std::string Self() { return fs::read_symlink("/proc/self/exe").string(); }

// Runs `command` (a child of this program, in a fresh home folder `home`)
// and returns what it printed; fills the process figures.
std::string RunChild(const std::string& home, const std::vector<std::string>& command, Figures& f) {
  int pipefd[2];
  if (::pipe(pipefd) != 0) return {};
  std::fflush(stdout);
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(pipefd[1], 1);
    ::close(pipefd[0]);
    ::close(pipefd[1]);
    if (std::FILE* quiet = std::freopen("/dev/null", "w", stderr)) (void)quiet;
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);  // offscreen unless asked for another
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_DOCUMENTS_DIR");
    std::vector<char*> args;
    for (const std::string& a : command) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    std::_Exit(127);
  }
  ::close(pipefd[1]);
  std::string out;
  char buffer[256];
  for (ssize_t n; (n = ::read(pipefd[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
  ::close(pipefd[0]);
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  f.processS = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  f.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  return out;
}

Figures Start(const std::string& home, bool open = false, const char* how = "--open",
              const char* mode = "--start-once") {
  Figures f;
  std::vector<std::string> command = {Self(), mode};
  if (open) command.push_back(how);
  const auto forked = Clock::now();
  const std::string out = RunChild(home, command, f);
  if (!out.empty()) f.startMs = std::atof(out.c_str());
  if (const std::size_t gap = out.find(' '); gap != std::string::npos && gap < out.find('\n')) {
    f.windowMs = static_cast<double>(std::atoll(out.c_str() + gap + 1) - forked.time_since_epoch().count()) / 1e6;
    if (const std::size_t more = out.find(' ', gap + 1); more != std::string::npos && more < out.find('\n'))
      f.afterMs = std::atof(out.c_str() + more + 1);
  }
  long long shown = 0, moments[6] = {};
  double ignored = 0;
  if (std::sscanf(out.c_str(), "%lf %lld %lf %lld %lld %lld %lld %lld %lld", &ignored, &shown, &ignored, &moments[0],
                  &moments[1], &moments[2], &moments[3], &moments[4], &moments[5]) == 9) {
    long long from = forked.time_since_epoch().count();
    for (int i = 0; i < 6; ++i) {
      f.phaseMs[i] = static_cast<double>(moments[i] - from) / 1e6;
      from = moments[i];
    }
    f.phaseMs[6] = static_cast<double>(shown - from) / 1e6;
  }
  if (const std::size_t line = out.find('\n'); open && line != std::string::npos) {
    f.openMs = std::atof(out.c_str() + line + 1);
    if (const std::size_t next = out.find('\n', line + 1); next != std::string::npos && next + 1 < out.size())
      f.storeMs = std::atof(out.c_str() + next + 1);
  }
  return f;
}

// Instructions of the start alone (until the main window is drawn), or of
// the whole process (Qt's own start and end included) when `whole`.
double StartInstructions(const std::string& home, bool whole) {
  const std::string out = fs::temp_directory_path() / ("kv-bench-start-cg-" + std::to_string(getpid()));
  Figures ignored;
  std::vector<std::string> command = {"valgrind", "--tool=callgrind", "--callgrind-out-file=" + out};
  // The work after the drawing runs within it where its event comes in the
  // same round of events: counted out.
  if (!whole) command.insert(command.end(), {"--toggle-collect=kv_bench_start",
                                             "--toggle-collect=kv::WindowSystem::runWorkAfterDrawn*"});
  command.insert(command.end(), {Self(), "--start-once"});
  RunChild(home, command, ignored);
  return kv::bench::TakeCallgrindTotal(out);
}

// A home folder with an empty Documents folder.
std::string FreshHome(const std::string& name) {
  const fs::path home = fs::temp_directory_path() / ("kv-bench-start-" + std::to_string(getpid()) + "-" + name);
  fs::remove_all(home);
  fs::create_directories(home / "Documents");
  return home.string();
}

// Settings files the first start left overwritten with 62 bytes of 0x5E
// (longer than any record): the one named, or all of them for "".
void Corrupt(const std::string& home, const std::string& only) {
  for (const fs::directory_entry& e : fs::directory_iterator(fs::path(home) / "Documents" / "KVLsys")) {
    if (!e.is_regular_file() || (!only.empty() && e.path().filename() != only)) continue;
    std::ofstream(e.path(), std::ios::binary | std::ios::trunc) << std::string(62, '\x5E');
  }
}

void Print(const std::string& what, const Figures& f) {
  std::printf("  %-34s start %7.1f ms", what.c_str(), f.startMs);
  if (f.windowMs >= 0) std::printf("  window %7.1f ms", f.windowMs);
  if (f.afterMs >= 0) std::printf("  + after it %6.1f ms", f.afterMs);
  if (f.openMs >= 0) std::printf("  + opening %7.1f ms", f.openMs);
  if (f.storeMs >= 0) std::printf("  + a line %6.1f ms", f.storeMs);
  std::printf("   process %5.2f s processor   peak %6.1f MB", f.processS, f.peakMb);
  if (f.instructions >= 0)
    std::printf("\n  %-34s %7.1f M instructions of the start, %7.1f M of the whole process", "", f.instructions / 1e6,
                f.processInstructions / 1e6);
  if (f.phaseMs[0] >= 0) {
    std::printf("\n  %-34s", "");
    for (int i = 0; i < Figures::kPhases; ++i)
      std::printf(" %s %.1f ms%s", kPhaseNames[i], f.phaseMs[i], i + 1 < Figures::kPhases ? "," : "");
  }
  std::printf("\n");
}

// The run with the least processor time of a few; its window time the
// median of theirs.
// The figures of several runs of one start: the run with the least
// processor time, its window and phases the medians of all.
Figures Summary(const std::vector<Figures>& runs) {
  Figures best;
  std::vector<double> windows, phases[Figures::kPhases];
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const Figures& f = runs[i];
    if (i == 0 || f.processS < best.processS) best = f;
    if (f.windowMs >= 0) windows.push_back(f.windowMs);
    for (int p = 0; p < Figures::kPhases; ++p)
      if (f.phaseMs[p] >= 0) phases[p].push_back(f.phaseMs[p]);
  }
  auto median = [](std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  if (!windows.empty()) best.windowMs = median(windows);
  for (int p = 0; p < Figures::kPhases; ++p)
    if (!phases[p].empty()) best.phaseMs[p] = median(phases[p]);
  return best;
}

template <typename F>
Figures Best(int runs, F&& run) {
  std::vector<Figures> all;
  for (int i = 0; i < runs; ++i) all.push_back(run());
  return Summary(all);
}

// Two starts run in turns, each round beginning with the other one, so that
// neither gains by what the machine did just before it (a process ending,
// files written, caches warmed).
template <typename A, typename B>
std::pair<Figures, Figures> BestInTurns(int runs, A&& runA, B&& runB) {
  std::vector<Figures> a, b;
  for (int i = 0; i < runs; ++i) {
    if (i % 2 == 0) {
      a.push_back(runA());
      b.push_back(runB());
    } else {
      b.push_back(runB());
      a.push_back(runA());
    }
  }
  return {Summary(a), Summary(b)};
}

// The machine's load, beside the figures of a shared machine.
std::string Load() {
  std::ifstream in("/proc/loadavg");
  std::string one, five;
  in >> one >> five;
  return one + " " + five;
}

constexpr int kRuns = 5;
constexpr int kRunsInTurns = 11;

// A home folder with an empty Documents folder under `root`.
std::string FreshHomeIn(const fs::path& root, const std::string& name) {
  const fs::path home = root / ("kv-bench-start-" + std::to_string(getpid()) + "-" + name);
  fs::remove_all(home);
  fs::create_directories(home / "Documents");
  return home.string();
}

// A first start: the Documents folder emptied before it.
Figures FirstStart(const std::string& home) {
  fs::remove_all(fs::path(home) / "Documents");
  fs::create_directories(fs::path(home) / "Documents");
  return Start(home);
}

Figures FirstStarts(const std::string& home) {
  return Best(kRuns, [&] { return FirstStart(home); });
}

void FirstAndSecond(bool callgrind) {
  Figures first, second;
  const std::string loadBefore = Load();
  const std::string home = FreshHome("start");
  first = FirstStarts(home);
  second = Best(kRuns, [&] { return Start(home); });
  // The same first start on a RAM file system, and the least a Qt program
  // takes to its first window.
  const std::string ramHome = fs::is_directory("/dev/shm") ? FreshHomeIn("/dev/shm", "ram") : "";
  // The first start on a RAM file system and a bare Qt window in turns, as
  // their ratio is the figure to read (more runs: their spread is wide).
  Figures ram, bare;
  auto bareWindow = [&] { return Start(home, false, "", "--bare-window"); };
  if (!ramHome.empty()) {
    std::tie(ram, bare) = BestInTurns(kRunsInTurns, [&] { return FirstStart(ramHome); }, bareWindow);
  } else {
    bare = Best(kRunsInTurns, bareWindow);
  }
  if (callgrind) {
    fs::remove_all(fs::path(home) / "Documents");
    fs::create_directories(fs::path(home) / "Documents");
    first.instructions = StartInstructions(home, false);
    second.instructions = StartInstructions(home, false);
    fs::remove_all(fs::path(home) / "Documents");
    fs::create_directories(fs::path(home) / "Documents");
    first.processInstructions = StartInstructions(home, true);
    second.processInstructions = StartInstructions(home, true);
  }
  fs::remove_all(home);
  if (!ramHome.empty()) fs::remove_all(ramHome);
  std::printf("first start (empty Documents folder) and second start, each in a fresh process, offscreen\n"
              "(the run with the least processor time of %d, %d for the start on /dev/shm and the bare window,\n"
              "run in turns; window: the median time from the fork until the main window is drawn;\n"
              "load %s before, %s after):\n",
              kRuns, kRunsInTurns, loadBefore.c_str(), Load().c_str());
  Print("first start", first);
  Print("second start", second);
  if (!ramHome.empty()) Print("first start, home on /dev/shm", ram);
  Print("a bare Qt window", bare);
  std::printf("  first / second: %.2f (processor time of the process), %.2f (start)", first.processS / second.processS,
              first.startMs / second.startMs);
  if (first.instructions > 0 && second.instructions > 0)
    std::printf(",\n  %.2f (instructions of the start), %.2f (instructions of the whole process)",
                first.instructions / second.instructions, first.processInstructions / second.processInstructions);
  if (!ramHome.empty() && bare.windowMs > 0)
    std::printf(",\n  first start on /dev/shm / a bare Qt window: %.2f (window)", ram.windowMs / bare.windowMs);
  std::printf("\n");
}

// A later start that opens the universal and the smart calculator, on sound settings
// files and on files overwritten with 0x5E bytes.
void SoundAndCorrupt(const std::string& only) {
  const std::string home = FreshHome("corrupt");
  Start(home);
  const Figures sound = Best(kRuns, [&] { return Start(home, true); });
  const Figures corrupt = Best(kRuns, [&] {
    Corrupt(home, only);
    return Start(home, true);
  });
  fs::remove_all(home);
  std::printf("a later start that opens both calculators, each in a fresh process (least processor time of %d):\n",
              kRuns);
  Print("sound files", sound);
  Print(only.empty() ? "every settings file 0x5E" : only + " 0x5E", corrupt);
}

// A later start that opens the universal calculator with one store of
// about 10 MB: 520,000 distinct lines of 17 to 19 characters.
void LargeStores(const std::string& only) {
  const struct {
    const char* file;
    bool constants;
  } stores[] = {{"UniEquations.txt", false},   {"UniConstants.txt", true}, {"UniSubEquations.txt", true},
                {"SmartEquations.txt", false}, {"SmartConstants.txt", true}};
  const std::string home = FreshHome("large");
  Start(home);
  const Figures sound = Best(3, [&] { return Start(home, true, "--open-uni"); });
  std::printf("a later start that opens the universal calculator, each in a fresh process (least processor time of 3):\n");
  Print("every store small", sound);
  for (const auto& store : stores) {
    if (!only.empty() && only != store.file) continue;
    std::string bytes;
    for (int n = 0; n < 520000; ++n)
      bytes += (store.constants ? "C" + std::to_string(n) + "=" + std::to_string(n) + " 'c"
                                : "SIN(" + std::to_string(n) + ")*2 'sine") + "\r\n";
    const fs::path path = fs::path(home) / "Documents" / "KVLuser" / store.file;
    const Figures large = Best(3, [&] {
      std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
      return Start(home, true, "--open-uni");
    });
    Print(std::string(store.file) + " " + std::to_string(bytes.size() / 1000000) + " MB", large);
    std::ofstream(path, std::ios::binary | std::ios::trunc);
  }
  fs::remove_all(home);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--start-once") return StartOnce(argc, argv);
  if (argc > 1 && std::string(argv[1]) == "--bare-window") return BareWindow(argc, argv);
  bool callgrind = false, corrupt = false, large = false;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--callgrind") callgrind = true;
    if (a.rfind("--corrupt", 0) == 0) {
      corrupt = true;
      if (a.size() > 10) only = a.substr(10);
    }
    if (a.rfind("--large-store", 0) == 0) {
      large = true;
      if (a.size() > 14) only = a.substr(14);
    }
  }
  if (large) LargeStores(only);
  else if (corrupt) SoundAndCorrupt(only);
  else FirstAndSecond(callgrind);
  return 0;
}
