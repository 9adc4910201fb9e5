// Interpolation methods: the natural cubic spline with its table file (dense
// solver up to 200 knots, tridiagonal above) and Newton and Lagrange texts;
// then whole runs in the window as a user starts them (file chosen, Run
// pressed, result listed and handed over), each in a process of its own,
// with its time and the process's peak memory.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <QGuiApplication>
#include <QImage>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/shell.h"
#include "common/folder_state.h"
#include "common/window_names.h"
#include "common/program.h"
#include "interpolation/interpolation_window.h"
#include "interpolation/polynomial_methods.h"
#include "interpolation/spline_methods.h"
#include "paint/form3.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"
#include "platform/testing/headless.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace kv::interpolation;

// Runs f back to back and returns the mean wall time of one run. What f changes outside itself
// stays from run to run, so a callable that appends has to empty its target first. runs must be at
// least 1, as the total is divided by it.
template <typename F>
double Milliseconds(int runs, F&& f) {
  const auto start = Clock::now();
  for (int i = 0; i < runs; ++i) f();
  const std::chrono::duration<double, std::milli> spent = Clock::now() - start;
  return spent.count() / runs;
}

// Builds n knots whose x rise evenly from 0, so spacing must be positive for ascending x. With n =
// 3 and spacing 0.1 the x are 0, 0.1 and 0.2, and each y is sin(x) plus 0.01 times the index.
ValuePairs Knots(int n, double spacing) {
  ValuePairs p;
  for (int i = 0; i < n; ++i) {
    p.x.push_back(i * spacing);
    p.y.push_back(std::sin(i * spacing) + 0.01 * i);
  }
  return p;
}

// One case for RunInChild. The texts are plain pointers and are not copied, so they must stay
// valid until RunInChild returns. button is a function pointer, which only a lambda without
// captures converts to.
struct WindowRun {
  const char* what;
  kv::CommandButton& (*button)(kv::frmInterPo&);
  std::vector<std::pair<double, double>> pairs;
  const char* step;  // the spline's step field; nullptr keeps the names
  const char* degree = nullptr;  // typed into the degree box of least squares
};

// Waits for a child and prints its processor time and peak memory.
void ReportChild(pid_t child, const char* what) {
  int status = 0;
  // Zeroed first, so that the figures printed below are never read from uninitialised memory.
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  // Joins the whole seconds and the microseconds: 1 s and 250,000 µs give 1.25.
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  // The processor time is user and system time together. Linux gives ru_maxrss in kilobytes, hence
  // the division by 1024 for MB.
  std::printf("  %-58s processor %.2f s, peak memory %.0f MB\n", what, seconds(usage.ru_utime) + seconds(usage.ru_stime),
              static_cast<double>(usage.ru_maxrss) / 1024.0);
}

// One run through the window in a child process: the child prints the run's
// time and its messages, the parent the child's peak memory.
int gCase = 0;
// The index of the single case to run; a negative value runs them all.
int gOnly = -1;

// The child does the whole run and leaves through _Exit, while the parent only waits and reports.
// A fresh process for each case keeps the peak memory of one case out of the next one's figure.
void RunInChild(const std::string& root, const WindowRun& run) {
  // gCase advances only while a single case is selected, because && skips the increment otherwise.
  // With gOnly = 2 the first two calls return, the third runs and the later ones return again.
  // gCase is not reset, so a selection works for one pass through the cases per process.
  if (gOnly >= 0 && gCase++ != gOnly) return;
  // The child gets a copy of whatever stdout still buffers and flushes it at its end; without this
  // flush, earlier lines could be printed twice.
  std::fflush(stdout);
  const pid_t child = ::fork();
  if (child == 0) {
    const std::string documents = root + "/Documents";
    kv::HeadlessServices headless = kv::MakeHeadless(documents, root + "/Program");
    // Taken before the services move into the program; the dialogs are answered and the messages
    // read through these fakes.
    kv::HeadlessFakes fakes = headless.fakes;
    kv::Program program(std::move(headless.services));
    // These are the sys and user folders that WindowRuns has created under the same root.
    program.folders().gSysFolder = program.folders().gDeckFolder = documents + "/sys";
    program.folders().gUserFolder = program.folders().gDataFolder = documents + "/user";
    kv::RegisterProgramWindows(program);
    auto& w = program.windows().form<kv::frmInterPo>(std::string(kv::win::frmInterPo.name));
    w.Show();
    std::vector<std::string> lines = {"Value pairs", "DATA:"};
    for (auto [x, y] : run.pairs) lines.push_back(kv::CStr(x) + " " + kv::CStr(y));
    const std::string file = documents + "/pairs.txt";
    kv::WriteLines(file, lines);
    lines = {};
    // The clock starts once the program, the window and the pair file exist, so the wall time
    // covers only the user's actions. The processor time from ReportChild covers the whole child,
    // setup included.
    const auto start = Clock::now();
    // The file and the degree are handed to the fake dialogs before the click, so the answers are
    // ready when a dialog asks.
    fakes.commonDialog->ChooseFile(file);
    if (run.degree) fakes.inputBox->Answer(run.degree);
    run.button(w).userClick();
    if (run.step) w.Text2.setText(run.step);
    w.cmdRun.userClick();
    const std::chrono::duration<double, std::milli> spent = Clock::now() - start;
    // Only the last message is shown; for a case that is refused this is where the reason would
    // appear. No message leaves the column empty.
    const std::string said = fakes.messageBox->calls.empty() ? "" : fakes.messageBox->calls.back().prompt;
    std::printf("  %-58s %9.1f ms wall  %6d list lines  %s\n", run.what, spent.count(), w.ListIntervallEq.ListCount(),
                said.empty() ? "" : kv::Replace(kv::Replace(said, "\n", " "), "\r", "").c_str());
    // _Exit does not flush stdio, so the lines above would be lost without this when the output
    // goes to a pipe or a file.
    std::fflush(stdout);
    // Leaves without running destructors or exit handlers, so tearing down the window and its
    // lists adds nothing to the figures, and the child never goes on to the parent's remaining
    // cases.
    std::_Exit(0);
  }
  // The label is blank because the child has already printed the case's name on the line above.
  ReportChild(child, "");
}

// Runs the cases in the order of the calls below; that order gives the index for a single case, so
// inserting a case renumbers those after it.
void WindowRuns(int only) {
  gOnly = only;
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "kv-bench-interpolation";
  // Clears what an interrupted run may have left behind.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "Documents" / "sys");
  std::filesystem::create_directories(root / "Documents" / "user");
  std::filesystem::create_directories(root / "Program");
  auto cubic = [](kv::frmInterPo& w) -> kv::CommandButton& { return w.cmdCubicS2; };
  auto quadratic = [](kv::frmInterPo& w) -> kv::CommandButton& { return w.cmdQuadrat; };
  auto newton = [](kv::frmInterPo& w) -> kv::CommandButton& { return w.cmdNewton; };
  auto lagrange = [](kv::frmInterPo& w) -> kv::CommandButton& { return w.cmdLagrange; };
  auto typedDegree = [](kv::frmInterPo& w) -> kv::CommandButton& { return w.cmdGrad4; };
  // Makes n pairs with x = k * spacing + shift and y a scaled cosine of x. The many decimals in
  // the factor and in some spacings and shifts give most numbers long texts. With spacing 1 and
  // shift 0.123456789012345 the x begin 0.123456789012345, 1.123456789012345.
  auto nodes = [](int n, double spacing, double shift) {
    std::vector<std::pair<double, double>> p;
    for (int k = 0; k < n; ++k) p.emplace_back(k * spacing + shift, std::cos(k * spacing + shift) * 1.23456789012345);
    return p;
  };
  // The limits are asked of the methods instead of being written here, so the cases at the limit
  // and one pair above it follow a change of the limit.
  const int newtonMost = MostNewtonPairs("IN", "TN");
  const int lagrangeMost = MostLagrangePairs("IL", "TL");
  std::printf("whole runs in the window (each in its own process):\n");
  RunInChild(root.string(), {"Newton, 2 pairs (the program and the window alone)", newton, {{0, 0}, {1, 1}}, nullptr});
  // A step of 0.01 up to 1E20 would need about 1E22 rows; the case with step 1E-9 between 0 and 1
  // would need about 1E9.
  RunInChild(root.string(), {"cubic spline x = 1, 2, 1E20, step 0.01 (refused)", cubic, {{1, 0}, {2, 1}, {1e20, 0}}, "0.01"});
  RunInChild(root.string(), {"quadratic spline x = 1, 2, 1E20, step 0.01 (refused)", quadratic,
                             {{1, 0}, {2, 1}, {1e20, 0}}, "0.01"});
  RunInChild(root.string(), {"cubic spline x = 0, 1, step 1E-9 (refused)", cubic, {{0, 0}, {1, 1}}, "1E-9"});
  RunInChild(root.string(), {"cubic spline, 32,766 knots, step 0.01 (307,992 rows)", cubic, nodes(32766, 0.1, 0), "0.01"});
  RunInChild(root.string(), {"cubic spline x = 0, 1999998, step 1 (1,999,998 rows)", cubic,
                             {{0, 0}, {1999998, 1}}, "1"});
  RunInChild(root.string(), {"quadratic spline x = 0, 1999998, step 1 (1,999,998 rows)", quadratic,
                             {{0, 0}, {1999998, 1}}, "1"});
  // One buffer serves four cases in turn. That works because RunInChild has waited for its child
  // before it returns, so no case still reads the text when the next one overwrites it.
  char what[96];
  std::snprintf(what, sizeof what, "Newton, %d pairs (the most it takes)", newtonMost);
  RunInChild(root.string(), {what, newton, nodes(newtonMost, 1, 0.123456789012345), nullptr});
  std::snprintf(what, sizeof what, "Newton, %d pairs (refused)", newtonMost + 1);
  RunInChild(root.string(), {what, newton, nodes(newtonMost + 1, 1, 0.123456789012345), nullptr});
  std::snprintf(what, sizeof what, "Lagrange, %d pairs (the most it takes)", lagrangeMost);
  RunInChild(root.string(), {what, lagrange, nodes(lagrangeMost, 0.00328412345678901, 0), nullptr});
  std::snprintf(what, sizeof what, "Lagrange, %d pairs (refused)", lagrangeMost + 1);
  RunInChild(root.string(), {what, lagrange, nodes(lagrangeMost + 1, 0.00328412345678901, 0), nullptr});
  // The spacing 2/32765 spreads the 32,766 pairs over x from 0 to 2. The degree goes in as text,
  // through the input box.
  RunInChild(root.string(), {"least squares, degree 199 over 32,766 pairs", typedDegree,
                             nodes(32766, 2.0 / 32765, 0), nullptr, "199"});
  std::filesystem::remove_all(root);
}

// The paint window with seven pictures of 4096 x 4096 pixels on a canvas of
// the fake screen's 1920 x 1080 pixels: the presses on "move picture 1" that
// redraw all seven, in a child process with its processor time and peak
// memory; without the picture cache every press reads and scales all seven
// pictures again, as it did before the cache.
void PaintPresses(bool cached) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "kv-bench-paint";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "Documents" / "KVLsys");
  std::vector<std::string> files;
  for (int n = 0; n <= 6; ++n) {
    // At four bytes a pixel each picture takes 64 MB in memory; it is released at the end of its
    // turn of the loop, before the next is made.
    QImage img(4096, 4096, QImage::Format_RGB32);
    for (int y = 0; y < 4096; ++y) {
      auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
      // The mask keeps each colour in 0 to 255, and n makes the pictures differ. For n = 2, x =
      // 10, y = 3 the pixel has red 84, green 9 and blue 11 (10 ^ 3 is 9, plus 2).
      for (int x = 0; x < 4096; ++x) line[x] = qRgb((x + 37 * n) & 0xFF, (y * 3) & 0xFF, ((x ^ y) + n) & 0xFF);
    }
    files.push_back((root / ("picture" + std::to_string(n) + ".bmp")).string());
    kv::SavePicture(kv::Image(img), files.back());
  }
  // Files written less than two seconds before they are read are read again.
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  std::printf("paint, seven pictures of 4096 x 4096 (bmp), canvas 1920 x 1080 pixels, %s:\n",
              cached ? "pictures kept" : "every picture read at every press");
  std::fflush(stdout);
  // The Qt application is created in the child alone, so each call of PaintPresses starts with a
  // new one. The pictures were made in the parent, so that work is not in the child's processor
  // time.
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // QGuiApplication keeps referring to argc and argv, so both must outlive app. The name is a
    // writable array because argv holds char*.
    int argc = 1;
    char name[] = "bench_interpolation";
    char* argv[] = {name, nullptr};
    // The platform plugin is chosen during construction, so the environment variable has to be set
    // before this line. The 0 passed to setenv leaves a value the user has already set.
    QGuiApplication app(argc, argv);  // the window's fonts
    const std::string documents = (root / "Documents").string();
    kv::HeadlessServices headless = kv::MakeHeadless(documents, (root / "Program").string());
    kv::HeadlessFakes fakes = headless.fakes;
    kv::Program program(std::move(headless.services));
    program.folders().gSysFolder = program.folders().gDeckFolder = documents + "/KVLsys";
    kv::RegisterProgramWindows(program);
    auto& w = program.windows().form<kv::Form3>(std::string(kv::win::Form3.name));
    w.Show();
    // Set before the first load, so the loading time too is measured with the cache in the chosen
    // state.
    w.Pictures().setEnabled(cached);
    auto start = Clock::now();
    // Picture 0 is loaded through a menu item of its own, pictures 1 to 6 through the item with
    // their index. The file is chosen before the click that asks for it.
    for (int n = 0; n <= 6; ++n) {
      w.mnuLoad.userOpen();
      fakes.commonDialog->ChooseFile(files[static_cast<std::size_t>(n)]);
      (n == 0 ? w.mnuVollBild : *w.mnuLoadBild[static_cast<std::size_t>(n)]).userClick();
    }
    std::chrono::duration<double, std::milli> spent = Clock::now() - start;
    std::printf("  loading the seven pictures                                 %9.1f ms wall\n", spent.count());
    // The picture to move is chosen once, outside the timed presses.
    w.mnuBildVerschieben.userOpen();
    w.mnuBildNVerschieben[1]->userClick();
    for (int press = 1; press <= 4; ++press) {
      start = Clock::now();
      // x goes through 150, 200, 250 and 300 at the same height, so no press repeats the place of
      // the one before.
      w.Malen.userMouseDown(kv::vbRightButton, 0, 100 + 50 * press, 500);
      spent = Clock::now() - start;
      std::printf("  press %d on the canvas (move picture 1)                     %9.1f ms wall\n", press, spent.count());
    }
    std::fflush(stdout);
    std::_Exit(0);
  }
  // Covers loading and all four presses together; the single presses have only wall times.
  ReportChild(child, "the whole child");
  std::filesystem::remove_all(root);
}

}  // namespace

// With --paint or --window only those runs are made; any other first argument, or none, gives the
// full set of benchmarks.
int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--paint") {
    PaintPresses(true);
    PaintPresses(false);
    return 0;
  }
  // atoi turns text that is no number into 0, which selects the first case; an index past the last
  // case runs none.
  if (argc > 1 && std::string(argv[1]) == "--window") {
    // --window alone runs every window case, --window k the k-th from 0.
    WindowRuns(argc > 2 ? std::atoi(argv[2]) : -1);
    return 0;
  }
  const std::string file = (std::filesystem::temp_directory_path() / "bench_ResultDat_CubicSpline.txt").string();
  std::size_t rows = 0;
  for (int n : {200, 2000, 32766}) {
    const ValuePairs p = Knots(n, 0.1);
    // Each run starts with fresh coefficients and takes the full path from solving to the written
    // file.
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
    // The timed parts feed each other: the solve fills k, the sampling fills t from it, then come
    // the texts and the joined bytes. Their order cannot change, and each part leaves its last
    // run's result for the next.
    SplineCoefficients k;
    const double solve = Milliseconds(3, [&] { CubicSplineCoefficients(p, k); });
    const double step = SamplingStep(p, 0.01);
    SplineTable t;
    const double sample = Milliseconds(3, [&] { t = SampleSpline(p, k, step); });
    std::vector<std::string> lines;
    const double texts = Milliseconds(3, [&] { lines = SplineTableLines("Notice", "Stamp", t, step); });
    std::string bytes;
    const double join = Milliseconds(3, [&] {
      // Without this the second and third runs would append to the first, and the file written
      // below would hold the table three times.
      bytes.clear();
      for (const std::string& line : lines) (bytes += line) += "\r\n";
    });
    const double write = Milliseconds(5, [&] { kv::ReplaceFile(file, bytes); });
    // What the flush to the disk costs: the same replacement without it.
    const std::string temp = file + ".tmp";
    // Writes the same bytes to a file beside the target and renames it over the target, which
    // needs both on one file system. A short write aborts, since the time for part of the file
    // could not be compared with the figure above.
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
  // Collects the sizes of the results and is printed at the end, so the compiler cannot drop the
  // measured calls as unused.
  std::size_t sink = 0;
  const double newton = Milliseconds(20, [&] { sink += Newton(hundred, "IN", "TN", texts).list.size(); });
  const double lagrange = Milliseconds(20, [&] { sink += Lagrange(hundred, "IL", "TL", texts).list.size(); });
  std::printf("Newton, 100 pairs: %.3f ms\nLagrange, 100 pairs: %.3f ms\n(%zu)\n", newton, lagrange, sink);
  {
    // The normal equations of the highest degree over the most pairs.
    ValuePairs p;
    // x runs from -1 through 0 at i = 16383 to about 0.99994 at i = 32765.
    for (int i = 0; i < 32766; ++i) {
      p.x.push_back(-1 + i / 16383.0);
      p.y.push_back(std::cos(p.x.back()));
    }
    Failure f = Failure::kNone;
    // A single run, so this figure is one measurement and not a mean.
    const double ms = Milliseconds(1, [&] { sink += LeastSquaresCoefficients(p, 199, f).size(); });
    std::printf("least squares coefficients, degree 199 over 32,766 pairs: %.0f ms\n", ms);
  }
  WindowRuns(-1);
  PaintPresses(true);
  PaintPresses(false);
}
