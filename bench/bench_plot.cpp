// A plot run as the user starts it (the run button of the plot window): the
// formula prepared once and evaluated at every point, the value table, the
// scaling, the coordinate system and the curve drawn on an 800 x 600 canvas.
// Side by side: the bare evaluations of the same points, and the cost of
// showing the drawn canvas through the presenter (offscreen).
//
//   bench_plot
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_blocks.h"
#include "bench_timing.h"
#include "calc/smart/smallfrm4.h"
#include "calc/smart/smallfrm4b.h"
#include "common/evaluation_state.h"
#include "common/favo_line_window.h"
#include "common/folder_state.h"
#include "common/program.h"
#include "common/settings_state.h"
#include "common/store_edit_window.h"
#include "common/store_state.h"
#include "engine/evaluators/evaluator_engine.h"
#include "engine/evaluators/prepared_formula.h"
#include "platform/model/list_box.h"
#include "platform/model/window_system.h"
#include "platform/qt/presenter.h"
#include "platform/testing/headless.h"
#include "plot/frm_plott.h"
#include "plot/graph_window.h"
#include "plot/plot_lists.h"
#include "plot/plot_sub_eq.h"

namespace {

using kv::bench::BestOf;
using kv::bench::Clock;
using kv::bench::MillisSince;

// Windows the plot run reaches that are not measured here.
class Plain : public kv::Form {
 public:
  // Only frmInfo gets a control, its List1; the forms under the other names stay empty.
  Plain(kv::WindowSystem& ws, const std::string& name) : kv::Form(ws, name) {
    if (name == "frmInfo") add<kv::ListBox>("List1");
  }
};

// A whole program with its plot windows registered, on headless services. The window factories
// keep a reference to the Program, which stays valid because the object sits on the heap and
// doesn't move.
struct PlotProgram {
  std::unique_ptr<kv::Program> program;

  PlotProgram() {
    // The path is fixed, so both programs of a round, and later rounds, work in the same folders;
    // create_directories accepts ones that already exist.
    const std::string dir = std::filesystem::temp_directory_path() / "kv-bench-plot";
    std::filesystem::create_directories(dir + "/KVLsys");
    std::filesystem::create_directories(dir + "/KVLuser");
    program = std::make_unique<kv::Program>(kv::MakeHeadlessServices(dir));
    kv::Program& p = *program;
    kv::FolderState& s = p.folders();
    s.gSysFolder = s.gDeckFolder = dir + "/KVLsys";
    s.gUserFolder = s.gDataFolder = dir + "/KVLuser";
    p.FillTextTables();
    kv::WindowSystem& ws = p.windows();
    // The name is captured by value because the factory can be called after this loop, and its
    // variable, have ended.
    for (std::string name : {"FormH", "frmInfo", "frmAboutKvl", "form4"})
      ws.registerClass(name, [name](kv::WindowSystem& w) { return std::make_unique<Plain>(w, name); });
    ws.registerClass("smallfrm4", [&p](kv::WindowSystem& w) { return std::make_unique<kv::smallfrm4>(p, w); });
    ws.registerClass("smallfrm4b", [&p](kv::WindowSystem& w) { return std::make_unique<kv::smallfrm4b>(p, w); });
    ws.registerClass(kv::kPlotWindow, [&p](kv::WindowSystem& w) { return std::make_unique<kv::frmPlott>(p, w); });
    ws.registerClass(kv::kGraphWindow, [&p](kv::WindowSystem& w) { return std::make_unique<kv::FormP1>(p, w); });
    ws.registerClass(kv::frmPlottList::kWindow,
                     [&p](kv::WindowSystem& w) { return std::make_unique<kv::frmPlottList>(p, w); });
    ws.registerClass(kv::frmPlottExtrList::kWindow,
                     [&p](kv::WindowSystem& w) { return std::make_unique<kv::frmPlottExtrList>(p, w); });
    ws.registerClass("frmPlottSubEq", [&p](kv::WindowSystem& w) { return std::make_unique<kv::frmPlottSubEq>(p, w); });
    for (const kv::StoreEditDesign* d : {&kv::kPlotEdit1, &kv::kPlotEdit2})
      ws.registerClass(d->window, [&p, d](kv::WindowSystem& w) { return std::make_unique<kv::StoreEditWindow>(p, w, *d); });
    // The pointer d is copied into the factory, and the design it points to outlives the loop. The
    // return type is spelled out because the two branches make different window classes, which a
    // lambda can't deduce to one type.
    for (const kv::FavoLineDesign* d : {&kv::kPlotFavoLine, &kv::kPlotSubEqFavoLine})
      ws.registerClass(d->window, [&p, d](kv::WindowSystem& w) -> std::unique_ptr<kv::Form> {
        if (d->file2) return std::make_unique<kv::FavoLineWindow2>(p, w, *d);
        return std::make_unique<kv::FavoLineWindow>(p, w, *d);
      });
  }

  kv::frmPlott& W() { return program->windows().form<kv::frmPlott>(kv::kPlotWindow); }
  kv::FormP1& G() { return program->windows().form<kv::FormP1>(kv::kGraphWindow); }

  // The graph window sized so that its canvas is 800 x 600 pixels.
  void SizeCanvas() {
    // Each pass turns the pixels still missing into window units, 15 to a pixel. A canvas 705
    // pixels wide lacks 95, so the window grows by 95 / 0.95 * 15 = 1500. The next pass measures
    // again, and the loop ends once both differences are zero or after three passes.
    kv::FormP1& g = G();
    for (int i = 0; i < 3; ++i) {
      const kv::PictureBox& c = g.P1;
      const float dw = (800.0f - static_cast<float>(c.pixelWidth())) / 0.95f * 15;
      const float dh = (600.0f - static_cast<float>(c.pixelHeight())) / 0.95f * 15;
      if (dw == 0 && dh == 0) break;
      g.Move(600, 600, g.Width() + dw, g.Height() + dh);  // where its saved place is taken
      g.P1.Resize();  // the canvas follows the window
    }
  }

  // Both ends count as points, so the step divides by points - 1: 0 to 360 with 100 points gives
  // 360 / 99, about 3.64. At least two points are needed, or the division is by zero. The values
  // pass through text, as typed input would.
  void Define(const std::string& line, double start, double end, int points) {
    kv::SettingsState& settings = program->settings();
    settings.gDEGflag = -1;  // angles in degrees
    settings.gRADflag = 0;
    W().TextLVari.setText("X");
    W().TextAW.setText(kv::Str(start));
    W().TextEW.setText(kv::Str(end));
    W().TextStep.setText(kv::Str((end - start) / (points - 1)));
    W().rText1.setText(line);
  }
  void Run() { W().cmdRun.userClick(); }
};

// Handling events can queue further ones, so a single pass might leave a repaint waiting. The
// number of passes is fixed; nothing here waits for a condition.
void Settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

struct Curve {
  const char* name;
  const char* line;
  double start, end;
};

}  // namespace

int main(int argc, char** argv) {
  // Must be set before the QApplication exists, which picks its platform when built. The 0 keeps a
  // value already in the environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  const Curve curves[] = {
      {"polynomial", "Y=3*X^3-2*X^2+X-7", -10, 10},
      {"trigonometric (degrees)", "Y=SIN(X)+COS(2*X)", 0, 360},
  };

  std::printf("Plot runs (run button to drawn canvas), best of 5, in ms\n");
  std::printf("%-26s %7s %10s %10s %7s %12s %12s\n", "curve", "points", "bare eval", "plot run", "ratio",
              "shown run", "presenter");
  for (const Curve& c : curves) {
    for (int points : {100, 10000, 32767}) {
      // Without widgets: the run with its table, scaling and drawing.
      PlotProgram model;
      model.W().Show();
      model.G().Show();
      model.SizeCanvas();
      model.Define(c.line, c.start, c.end, points);
      // This first run isn't timed. It leaves the row count and the equation that are read below,
      // and the canvas is sized again after it so that the timed runs start from the wanted size.
      model.Run();
      model.SizeCanvas();
      const kv::Long rows = model.program->stores().gValueTableRows;
      const double run = BestOf(5, [&] { model.Run(); });
      const int canvasW = model.G().P1.pixelWidth(), canvasH = model.G().P1.pixelHeight();

      // The same points evaluated alone, from the run's prepared formula.
      kv::Program& p = *model.program;
      // These are set before the formula is built and stay so through the evaluations;
      // gRunVariflag is cleared again afterwards. The equation is the one the runs above left, so
      // this block has to follow them.
      p.evaluation().gRunClickPlot = kv::eval::kRunVariClick;
      p.evaluation().gRunVariflag = 1;
      kv::RunFormula formula(p, kv::eval::Copy::Plot, p.evaluation().gRunEquation);
      const double step = (c.end - c.start) / (points - 1);
      std::vector<double> xs(static_cast<std::size_t>(points)), ys;
      // Each x is computed from its index, so rounding errors don't add up along the range. With
      // 100 points from -10 to 10, the last is -10 + 99 * 20 / 99 = 10.
      for (int k = 0; k < points; ++k) xs[static_cast<std::size_t>(k)] = c.start + k * step;
      const double bare = BestOf(5, [&] { kv::bench::EvaluateInBlocks(formula, xs, ys); });
      p.evaluation().gRunVariflag = 0;

      // With the presenter: the same run on shown windows, then until the
      // screen shows the canvas.
      PlotProgram shown;
      // Declared after the program, so it is destroyed first, while the windows it refers to still
      // exist.
      kv::Presenter presenter(shown.program->windows());
      shown.W().Show();
      shown.G().Show();
      shown.SizeCanvas();
      Settle();
      shown.Define(c.line, c.start, c.end, points);
      shown.Run();
      shown.SizeCanvas();
      Settle();
      double shownRun = 1e300, shownPaint = 1e300;
      for (int i = 0; i < 5; ++i) {
        const auto t0 = Clock::now();
        shown.Run();
        const double r = MillisSince(t0);
        const auto t1 = Clock::now();
        Settle();
        const double s = MillisSince(t1);
        // The round with the smallest sum wins and gives both columns, so they belong together: 6
        // + 1 ms replaces 5 + 3 ms although its run alone was slower.
        if (r + s < shownRun + shownPaint) {
          shownRun = r;
          shownPaint = s;
        }
      }
      // The ratio sets the run without widgets against the bare evaluations; the shown run doesn't
      // enter it.
      std::printf("%-26s %7d %10.3f %10.3f %7.2f %12.3f %12.3f   (%ld rows, canvas %d x %d%s)\n", c.name, points,
                  bare, run, run / bare, shownRun, shownPaint, static_cast<long>(rows), canvasW, canvasH,
                  ys.back() == 0.5 ? "" : "");
    }
  }
  std::printf("ratio = plot run / bare evaluations; presenter = from the end of the run until the screen shows it\n");
  return 0;
}
