// Speed of runs over a declared variable: the formula prepared once and
// evaluated per point, the text road that rewrites the whole text at every
// point, and two general-purpose parsers used as their users use them
// (parse once, evaluate every point with a changing variable); ours both
// point by point and in blocks, as the runs take them. Then the
// universal calculator's whole run with its table, the extrema search over
// the table of 32,767 points and the function-name step on a long text.
//
//   bench_runs
//   bench_runs --profile   only the prepared runs and the universal calculator's
//                          run, repeated (for perf or callgrind)
#include <bit>
#include <chrono>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calc/pocket/form1.h"
#include "bench_blocks.h"
#include "bench_timing.h"
#include "calc/smart/smallfrm4.h"
#include "calc/smart/smallfrm4b.h"
#include "calc/universal/form4.h"
#include "calc/universal/satellites/frm_uni_sub_eq.h"
#include "calc/universal/satellites/uni_run_windows.h"
#include "common/evaluation_state.h"
#include "common/extrema_search.h"
#include "common/navigation_state.h"
#include "common/program.h"
#include "common/settings_state.h"
#include "common/smart_hand_over_state.h"
#include "common/store_state.h"
#include "common/store_edit_window.h"
#include "engine/evaluators/evaluators.h"
#include "engine/evaluators/prepared_formula.h"
#include "engine/preparation/expression_module.h"
#include "platform/model/list_box.h"
#include "platform/model/window_system.h"
#include "platform/testing/headless.h"

#ifdef KV_BENCH_COMPARE
#include <fparser.hh>
#include <muParser.h>
#endif

namespace {

using kv::bench::BestOf;
using kv::bench::EvaluateInBlocks;
using kv::bench::Clock;
using kv::bench::MillisSince;

// One benchmark case: the same function written for two kinds of parser, with the range of x it is
// run over. A new entry has to keep both texts equal in value, because the benchmark prints their
// last results side by side for comparison.
struct Formula {
  std::string name;
  std::string ours;    // the run formula as the evaluator is given it (degrees)
  std::string others;  // the same for parsers that know only radians
  // Both ends belong to the run: the step is (end - start) / (points - 1), so 0 to 360 over 10000
  // points advances by 360/9999.
  double start, end;
};

std::vector<Formula> Formulas() {
  std::vector<Formula> set;
  set.push_back({"polynomial", "3*X^3-2*X^2+X-7", "3*x^3-2*x^2+x-7", -10, 10});
  // The factor 0.0174532925199433 is pi/180, so x = 90 reaches sin as about 1.5708 and both texts
  // give the same y.
  set.push_back({"trigonometric (degrees)", "SIN(X)+COS(2*X)",
                 "sin(x*0.0174532925199433)+cos(2*x*0.0174532925199433)", 0, 360});
  set.push_back({"powers", "X^2.5+2^X-X^0.5", "x^2.5+2^x-x^0.5", 0, 10});
  {
    std::string e;
    int k = 1;
    // Each pass adds one bracketed term, the first being "(1.25*X-3/4)+" with 13 characters. The
    // length goes from 179 to 194 with the fourteenth term and the loop ends; the closing X makes
    // it 195, the number shown in the name.
    while (e.size() < 190) {
      e += "(" + std::to_string(k) + ".25*X-" + std::to_string(k + 2) + "/4)+";
      ++k;
    }
    // Every term ends in a plus sign, so the text needs one more operand to be a complete formula.
    e += "X";
    std::string o = e;
    // X is the only letter in this text, so changing its case is the whole translation; with
    // function names in it this would not be enough.
    for (char& c : o) {
      if (c == 'X') c = 'x';
    }
    set.push_back({"200 characters (" + std::to_string(e.size()) + ")", e, o, -5, 5});
  }
  {
    const std::string e = "(X*3.5-4/8)^2+SIN(X)*2-ABS(-7)+SQR(X*X)";
    set.push_back({"40 characters, X 3 times (" + std::to_string(e.size()) + ")", e,
                   "(x*3.5-4/8)^2+sin(x*0.0174532925199433)*2-abs(-7)+sqrt(x*x)", 0, 90});
  }
  return set;
}

// Makes a program without a screen whose files live in a folder of the given name under the
// temporary directory. The folder may already exist from an earlier run and is not emptied.
// Degrees are selected here, which the pi/180 factors in the other parsers' texts depend on.
std::unique_ptr<kv::Program> MakeProgram(const std::string& name) {
  const std::string dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::create_directories(dir);
  auto program = std::make_unique<kv::Program>(kv::MakeHeadlessServices(dir));
  program->settings().gDEGflag = -1;
  program->settings().gRADflag = 0;
  program->FillTextTables();
  return program;
}

// Puts the shared evaluation state where a run over X expects it: status and error flags cleared,
// so nothing left by an earlier formula carries over, and the run marked as active. Call it before
// constructing a RunFormula, as the callers here do.
void StartRun(kv::Program& p) {
  kv::EvaluationState& st = p.evaluation();
  st.gEvalStatus = 0;
  st.gEvalErrflag = 0;
  st.gErrShownflag = 0;
  st.gInputErrflag = 0;
  st.gRunVariflag = 1;
  st.gRunClickUni = "RUNVARICLICK";
}

// Times each formula at two table sizes by each method. All methods step x by the same repeated
// addition, so they see the same rounding in x and their last values can be compared.
void CompareRuns(kv::Program& p) {
  std::printf("Runs over X: whole run in ms (points evaluated into a table); ratio = prepared / other\n\n");
  std::printf("%-34s %7s %10s %10s %10s %10s %10s %8s %8s %8s\n", "formula", "points", "per point", "in blocks",
              "text road", "fparser", "muparser", "pt/fp", "bl/fp", "bl/mu");
  for (const Formula& f : Formulas()) {
    for (int points : {10000, 32767}) {
      const double step = (f.end - f.start) / (points - 1);
      std::vector<double> ys(static_cast<std::size_t>(points));
      // The last y of each method: prepared, text road, fparser, muparser. The last two stay 0
      // when KV_BENCH_COMPARE is not defined.
      double check[4] = {0, 0, 0, 0};

      StartRun(p);
      // Constructed outside the timed part, so the figures for single points and for blocks leave
      // out the cost of constructing the formula.
      kv::RunFormula formula(p, kv::eval::Copy::Universal, f.ours);
      if (!formula.prepared()) std::printf("(not prepared: %s)\n", f.ours.c_str());
      const double prepared = BestOf(5, [&] {
        double x = f.start;
        for (int k = 0; k < points; ++k, x += step) ys[static_cast<std::size_t>(k)] = formula.Result(x);
        check[0] = ys.back();
      });
      // The same points evaluated in blocks, as the runs take them.
      std::vector<double> xs(static_cast<std::size_t>(points));
      {
        double x = f.start;
        // Filled before the timing starts, and by adding the step rather than computing start + k
        // * step; the other way could round differently and upset the bit comparison below.
        for (int k = 0; k < points; ++k, x += step) xs[static_cast<std::size_t>(k)] = x;
      }
      double blockCheck = 0;
      const double blocks = BestOf(5, [&] {
        EvaluateInBlocks(formula, xs, ys);
        blockCheck = ys.back();
      });
      // Compares bit patterns, which is stricter than ==: it tells 0 from -0 and accepts two
      // identical NaNs. Only the last point is checked.
      if (std::bit_cast<std::uint64_t>(blockCheck) != std::bit_cast<std::uint64_t>(check[0])) {
        std::printf("(blocks differ: %.17g against %.17g)\n", blockCheck, check[0]);
      }
      // Timed in a single pass, unlike the best of five elsewhere in this table. Every point makes
      // a new evaluator and hands x over as text, so its last y may differ from the others in the
      // final digits.
      const double textRoad = BestOf(1, [&] {
        double x = f.start;
        for (int k = 0; k < points; ++k, x += step) {
          kv::VT_NILCLS ev(p);
          ev.setEqtxVariText(kv::Str(x));
          ev.setEqtxText(f.ours);
          ys[static_cast<std::size_t>(k)] = ev.Result();
        }
        check[1] = ys.back();
      });
      // A time of -1 means not measured; the ratios printed below test for a positive time and
      // show 0.00 in that case.
      double fp = -1, mu = -1;
#ifdef KV_BENCH_COMPARE
      FunctionParser fparser;
      // Parse returns -1 on success and otherwise the position of the error, so a negative result
      // is the good case.
      if (fparser.Parse(f.others, "x") < 0) {
        fp = BestOf(5, [&] {
          double x = f.start;
          for (int k = 0; k < points; ++k, x += step) ys[static_cast<std::size_t>(k)] = fparser.Eval(&x);
          check[2] = ys.back();
        });
      }
      mu::Parser muparser;
      double muX = 0;
      // muParser keeps the address of muX and reads it at each Eval. The loop therefore advances
      // muX itself, and the variable has to live as long as the parser is used.
      muparser.DefineVar("x", &muX);
      muparser.SetExpr(f.others);
      mu = BestOf(5, [&] {
        muX = f.start;
        for (int k = 0; k < points; ++k, muX += step) ys[static_cast<std::size_t>(k)] = muparser.Eval();
        check[3] = ys.back();
      });
#endif
      std::printf("%-34s %7d %10.3f %10.3f %10.3f %10.3f %10.3f", f.name.c_str(), points, prepared, blocks, textRoad,
                  fp, mu);
      std::printf(" %8.2f %8.2f %8.2f", fp > 0 ? prepared / fp : 0.0, fp > 0 ? blocks / fp : 0.0,
                  mu > 0 ? blocks / mu : 0.0);
      std::printf("   last y %.15g / %.15g / %.15g / %.15g\n", check[0], check[1], check[2], check[3]);
    }
  }
}

// The universal calculator with the windows its run reaches.
struct UniversalWindows {
  std::unique_ptr<kv::Program> program = MakeProgram("kv-bench-runs-uni");

  // A window without behaviour of its own, for names that only have to be registered; frmInfo also
  // gets its list control.
  class Plain : public kv::Form {
   public:
    Plain(kv::WindowSystem& ws, const std::string& name) : kv::Form(ws, name) {
      if (name == "frmInfo") add<kv::ListBox>("List1");
    }
  };

  UniversalWindows() {
    // The factories below keep referring to this object after the constructor ends. That holds
    // because the program is on the heap and owned by this struct.
    kv::Program& p = *program;
    kv::WindowSystem& ws = p.windows();
    ws.registerClass("form4", [&p](kv::WindowSystem& w) { return std::make_unique<kv::form4>(p, w); });
    ws.registerClass("frmUniSubEq", [&p](kv::WindowSystem& w) { return std::make_unique<kv::frmUniSubEq>(p, w); });
    ws.registerClass("frmUniEdit1", [&p](kv::WindowSystem& w) { return std::make_unique<kv::StoreEditWindow>(p, w, kv::kUniEdit1); });
    ws.registerClass("frmUniEdit2", [&p](kv::WindowSystem& w) { return std::make_unique<kv::StoreEditWindow>(p, w, kv::kUniEdit2); });
    ws.registerClass("frmUniVari", [&p](kv::WindowSystem& w) { return std::make_unique<kv::frmUniVari>(p, w); });
    ws.registerClass("frmUniList", [&p](kv::WindowSystem& w) { return std::make_unique<kv::frmUniList>(p, w); });
    ws.registerClass("frmUniExtrList",
                     [&p](kv::WindowSystem& w) { return std::make_unique<kv::frmUniExtrList>(p, w); });
    ws.registerClass("smallfrm4", [&p](kv::WindowSystem& w) { return std::make_unique<kv::smallfrm4>(p, w); });
    ws.registerClass("smallfrm4b", [&p](kv::WindowSystem& w) { return std::make_unique<kv::smallfrm4b>(p, w); });
    ws.registerClass("form1", [&p](kv::WindowSystem& w) { return std::make_unique<kv::form1>(p, w); });
    for (std::string name : {"FormH", "frmInfo", "frmAboutKvl"})
      ws.registerClass(name, [name](kv::WindowSystem& w) { return std::make_unique<Plain>(w, name); });
    kv::NavigationState& navigation = p.navigation();
    kv::SettingsState& settings = p.settings();
    kv::SmartHandOverState& handOver = p.smartHandOver();
    // StartProgram is not called here, so this state is set by hand, before Run fetches the first
    // window.
    navigation.gFirstStartflag = 1;
    handOver.gSmartInitflag = 1;
    settings.gFontSizeSmart = 12;
    settings.gDecimalPlacesSmart = 4;
  }

  // Best of `repeats` runs; the first run in a window builds its list from
  // nothing, later ones reuse the strings of the list they replace.
  double Run(const std::string& line, int points, int repeats = 3) {
    kv::Program& p = *program;
    kv::form4& w = p.windows().form<kv::form4>("form4");
    kv::frmUniVari& vari = p.windows().form<kv::frmUniVari>("frmUniVari");
    w.rText1.setText(line);
    vari.TextVari.setText("X");
    vari.TextAnfW.setText("0");
    // With start 0 and step 1 the end value is points - 1: 10000 points run from 0 to 9999.
    vari.TextEndW.setText(std::to_string(points - 1));
    vari.TextStep.setText("1");
    // Calls the button's handler directly; creating the windows and filling the fields stay
    // outside the time.
    return BestOf(repeats, [&] { vari.cmdVariRun_Click(); });
  }
};

void UniversalRun(kv::Program& bare) {
  UniversalWindows uni;
  const std::string line = "Y=(X*3.5-4/8)^2+SIN(X)*2-ABS(-7)+SQR(X*X)";
  std::printf("\nUniversal calculator run of %s, table and value list included\n", line.c_str());
  for (int points : {10000, 32767}) {
    // A temporary set of windows, used for one run and destroyed at the end of this statement, so
    // its list starts from nothing. Only the click is timed, not the making of the windows.
    const double first = UniversalWindows().Run(line, points, 1);
    const double whole = uni.Run(line, points);
    const kv::Long rows = uni.program->stores().gValueTableRows;
    // The same evaluations alone, for the share of the run around them.
    StartRun(bare);
    // The equation is taken from the state the run above left behind, so this has to follow
    // uni.Run.
    kv::RunFormula formula(bare, kv::eval::Copy::Universal, uni.program->evaluation().gRunEquation);
    std::vector<double> xs(static_cast<std::size_t>(points)), ys;
    for (int k = 0; k < points; ++k) xs[static_cast<std::size_t>(k)] = k;
    const double alone = BestOf(5, [&] { EvaluateInBlocks(formula, xs, ys); });
    std::printf("  %6d points: %8.3f ms for the run (%ld rows; the first in a new window %8.3f ms); its evaluations "
                "alone %8.3f ms\n",
                points, whole, static_cast<long>(rows), first, alone);
  }

  // Point extrema over the table of the last run.
  kv::Program& p = *uni.program;
  kv::form4& w = p.windows().form<kv::form4>("form4");
  const kv::Long rows = p.stores().gValueTableRows;
  // Replaces the value table before the search reads it. In degrees SIN(X*7) repeats every 360/7,
  // about 51.4 points, and the slope of X is too small to flatten the waves, so the curve has
  // roughly 637 maxima and as many minima.
  const double run = uni.Run("Y=SIN(X*7)*100+X", 32767);
  kv::ListBox& list = p.windows().form<kv::frmUniExtrList>("frmUniExtrList").TabList;
  static constexpr kv::ExtremaReportDesign kDesign{"", "", "", "", 3, 10, 20, false};
  kv::ExtremaSearch search;
  // The search holds only a pointer to the design, which must outlive it; being static, it does.
  search.design = &kDesign;
  search.title = "Function: Y=SIN(X*7)*100+X";
  std::size_t found = 0;
  const double extrema = BestOf(3, [&] { found = kv::SearchExtrema(p, list, search, p.stores().gValueTableRows).size(); });
  (void)w;
  (void)rows;
  std::printf("  extrema search over the %ld-row table: %8.3f ms (%zu entries) = %.3f of the run (%.3f ms)\n",
              static_cast<long>(p.stores().gValueTableRows), extrema, found, extrema / run, run);
}

void FunctionNames(kv::Program& p) {
  std::string text;
  int terms = 0;
  // The first term has 7 characters and later ones 8, as the digit cycles through 0 to 9. The loop
  // ends with 4000 terms in 31999 characters.
  while (text.size() + 8 <= 32000) {
    text += (terms == 0 ? "SINH(" : "+SINH(") + std::to_string(terms % 10) + ")";
    ++terms;
  }
  std::string result;
  const double ms = BestOf(3, [&] { kv::ChangeFunNames(p, text, result); });
  std::printf("\nFunction-name step on %d SINH terms in %zu characters: %.3f ms (target below 50 ms)\n", terms,
              text.size(), ms);
}

}  // namespace

// The prepared runs alone, for a profiler.
void ProfilePrepared(kv::Program& p) {
  for (const Formula& f : Formulas()) {
    StartRun(p);
    kv::RunFormula formula(p, kv::eval::Copy::Universal, f.ours);
    const int points = 32767;
    const double step = (f.end - f.start) / (points - 1);
    std::vector<double> xs(static_cast<std::size_t>(points)), ys(xs.size());
    double x = f.start;
    for (double& v : xs) {
      v = x;
      x += step;
    }
    double sum = 0;
    const double ms = BestOf(20, [&] {
      EvaluateInBlocks(formula, xs, ys);
      // Adds up the last y of each repeat, so the number printed in brackets is a multiple of the
      // final y (2803 for the polynomial at x = 10), not y itself. Printing it keeps the results
      // in use.
      sum += ys.back();
    });
    std::printf("%-34s %8.3f ms (%g)\n", f.name.c_str(), ms, sum);
  }
}

int main(int argc, char** argv) {
  std::unique_ptr<kv::Program> program = MakeProgram("kv-bench-runs");
  // Recognised only as the first argument. This branch leaves out the text road and the other
  // parsers, so they do not appear in the profile.
  if (argc > 1 && std::string(argv[1]) == "--profile") {
    ProfilePrepared(*program);
    UniversalWindows uni;
    for (int i = 0; i < 10; ++i) std::printf("universal run %.3f ms\n", uni.Run("Y=(X*3.5-4/8)^2+SIN(X)*2-ABS(-7)+SQR(X*X)", 32767));
    return 0;
  }
  CompareRuns(*program);
  UniversalRun(*program);
  FunctionNames(*program);
  return 0;
}
