// Speed of the universal evaluator beside two general-purpose expression
// parsers, each parsing and evaluating the same text on every call; the
// parsers also as their users mostly use them, parsed once and evaluated on
// every call.
//
//   bench_evaluators              wall clock per expression, and ratios
//   bench_evaluators --callgrind  also instruction counts (runs itself under
//                                 valgrind once per expression and parser)
//
// The other parsers are linked into this program only (see CMakeLists.txt).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/evaluation_state.h"
#include "common/program.h"
#include "common/settings_state.h"
#include "engine/evaluators/evaluators.h"
#include "platform/testing/headless.h"
#include "bench_timing.h"

#ifdef KV_BENCH_COMPARE
#include <fparser.hh>
#include <muParser.h>
#endif

namespace {

struct Expression {
  std::string name;
  std::string ours;    // in degrees where it has angles
  std::string others;  // the same computation for parsers that know only radians
};

std::vector<Expression> Expressions() {
  std::vector<Expression> set;
  set.push_back({"simple arithmetic", "2+3*4-5/2", "2+3*4-5/2"});
  set.push_back({"nested brackets", "((((1+2)*3-4)/5+6)*7-8)/9", "((((1+2)*3-4)/5+6)*7-8)/9"});
  set.push_back({"functions in degrees", "sin(30)+cos(60)*tan(45)-sqr(2)",
                 "sin(30*0.0174532925199433)+cos(60*0.0174532925199433)*tan(45*0.0174532925199433)-sqrt(2)"});
  set.push_back({"powers", "2^10+3^4*0.5-1.5^2.5", "2^10+3^4*0.5-1.5^2.5"});
  {
    std::string e;
    int k = 1;
    while (e.size() < 190) {
      e += "(" + std::to_string(k) + ".25*" + std::to_string(k + 1) + "-" + std::to_string(k + 2) + "/4)+";
      ++k;
    }
    e += "1";
    set.push_back({"200-character expression (" + std::to_string(e.size()) + ")", e, e});
  }
  // muparser refuses texts of 20,000 characters or more; the shorter sum
  // still compares all three on a long text.
  for (std::size_t length : {19000u, 30000u}) {
    std::string e = "1";
    int k = 2;
    while (e.size() < length) e += "+" + std::to_string(k++ % 1000);
    set.push_back({std::to_string(length / 1000) + ",000-character sum (" + std::to_string(e.size()) + ")", e, e});
  }
  set.push_back({"40-character expression", "(12.5*3-4/8)^2+sin(45)*2-abs(-7)+sqr(81)",
                 "(12.5*3-4/8)^2+sin(45*0.0174532925199433)*2-abs(-7)+sqrt(81)"});
  return set;
}

enum Engine { kOurs = 0, kMuparser = 1, kFparser = 2, kMuparserOnce = 3, kFparserOnce = 4, kEngines = 5 };

struct Runner {
  std::unique_ptr<kv::Program> program;
#ifdef KV_BENCH_COMPARE
  mu::Parser mu;
  FunctionParser fp;
  mu::Parser muOnce;
  FunctionParser fpOnce;
  const Expression* muParsed = nullptr;
  const Expression* fpParsed = nullptr;
#endif

  Runner() {
    const std::string dir = std::filesystem::temp_directory_path() / "kv-bench-evaluators";
    std::filesystem::create_directories(dir);
    program = std::make_unique<kv::Program>(kv::MakeHeadlessServices(dir));
    program->settings().gDEGflag = -1;
    program->settings().gRADflag = 0;
  }

  bool available(int engine) const {
#ifdef KV_BENCH_COMPARE
    (void)engine;
    return true;
#else
    return engine == kOurs;
#endif
  }

  // One parse and evaluation; false when the parser refuses the text.
  bool once(int engine, const Expression& e, double& value) {
    switch (engine) {
      case kOurs: {
        kv::EvaluationState& st = program->evaluation();
        st.gEvalStatus = 0;
        st.gEvalErrflag = 0;
        st.gErrShownflag = 0;
        kv::VT_NILCLS ev(*program);
        ev.setEqtxText(e.ours);
        value = ev.Result();
        return st.gEvalStatus == 0 && st.gEvalErrflag == 0;
      }
#ifdef KV_BENCH_COMPARE
      case kMuparser:
        try {
          mu.SetExpr(e.others);
          value = mu.Eval();
          return true;
        } catch (const mu::Parser::exception_type&) {
          return false;
        }
      case kFparser:
        if (fp.Parse(e.others, "") >= 0) return false;
        value = fp.Eval(nullptr);
        return true;
      case kMuparserOnce:
        try {
          if (muParsed != &e) {
            muOnce.SetExpr(e.others);
            muParsed = &e;
          }
          value = muOnce.Eval();
          return true;
        } catch (const mu::Parser::exception_type&) {
          muParsed = nullptr;
          return false;
        }
      case kFparserOnce:
        if (fpParsed != &e) {
          if (fpOnce.Parse(e.others, "") >= 0) return false;
          fpParsed = &e;
        }
        value = fpOnce.Eval(nullptr);
        return true;
#endif
      default:
        return false;
    }
  }
};

}  // namespace

// The region callgrind counts (--toggle-collect); kept out of line (clang has no noipa).
#if defined(__clang__)
#define KV_OUT_OF_LINE __attribute__((noinline))
#else
#define KV_OUT_OF_LINE __attribute__((noipa))
#endif
extern "C" KV_OUT_OF_LINE double kv_bench_measured(Runner* r, int engine, const Expression* e, int reps) {
  double sum = 0, v = 0;
  for (int i = 0; i < reps; ++i) {
    r->once(engine, *e, v);
    sum += v;
  }
  return sum;
}

namespace {

double NanosPerCall(Runner& r, int engine, const Expression& e) {
  using Clock = std::chrono::steady_clock;
  int reps = 1;
  for (;;) {
    const auto t0 = Clock::now();
    kv_bench_measured(&r, engine, &e, reps);
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
    if (ns > 2e8 || reps >= (1 << 24)) return ns / reps;
    reps *= ns < 2e6 ? 16 : 2;
  }
}

// Instructions per call under callgrind, or -1 when valgrind is not usable.
double InstructionsPerCall(const std::string& self, int engine, int index, int reps) {
  const std::string out = std::filesystem::temp_directory_path() / ("kv-bench-cg-" + std::to_string(getpid()));
  const std::string cmd = "valgrind --tool=callgrind --callgrind-out-file=" + out +
                          " --toggle-collect=kv_bench_measured " + self + " --measure " + std::to_string(engine) +
                          " " + std::to_string(index) + " " + std::to_string(reps) + " >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) return -1;
  const double total = kv::bench::TakeCallgrindTotal(out);
  return total < 0 ? -1 : total / reps;
}

void PrintRatio(double ours, double other) {
  if (ours < 0 || other <= 0) std::printf(" %9s", "n/a");
  else std::printf(" %9.2f", ours / other);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<Expression> set = Expressions();
  Runner runner;

  if (argc == 5 && std::string(argv[1]) == "--measure") {
    const int engine = std::atoi(argv[2]), index = std::atoi(argv[3]), reps = std::atoi(argv[4]);
    double v = 0;
    runner.once(engine, set[static_cast<std::size_t>(index)], v);  // warm-up outside the counted region
    kv_bench_measured(&runner, engine, &set[static_cast<std::size_t>(index)], reps);
    return 0;
  }
  const bool callgrind = argc > 1 && std::string(argv[1]) == "--callgrind";

  std::printf("Parse and evaluate on every call; ratio = korvilon / other (below 1: korvilon faster)\n\n");
  std::printf("%-34s %12s %12s %12s %9s %9s %12s %12s\n", "expression", "korvilon ns", "muparser ns", "fparser ns",
              "/mu", "/fp", "mu once ns", "fp once ns");
  for (std::size_t i = 0; i < set.size(); ++i) {
    const Expression& e = set[i];
    double ns[kEngines] = {-1, -1, -1, -1, -1};
    double values[kEngines] = {0, 0, 0, 0, 0};
    for (int engine = 0; engine < kEngines; ++engine) {
      if (!runner.available(engine) || !runner.once(engine, e, values[engine])) continue;
      ns[engine] = NanosPerCall(runner, engine, e);
    }
    std::printf("%-34s", e.name.c_str());
    auto column = [&](int engine) {
      if (ns[engine] < 0) std::printf(" %12s", "refused");
      else std::printf(" %12.0f", ns[engine]);
    };
    for (int engine = kOurs; engine <= kFparser; ++engine) column(engine);
    PrintRatio(ns[kOurs], ns[kMuparser]);
    PrintRatio(ns[kOurs], ns[kFparser]);
    column(kMuparserOnce);
    column(kFparserOnce);
    std::printf("   value %.15g", values[kOurs]);
    for (int engine = 1; engine <= kFparser; ++engine) {
      if (ns[engine] >= 0) std::printf(" / %.15g", values[engine]);
    }
    std::printf("\n");
  }

  // A run of 32,767 evaluations of the 40-character expression.
  {
    const Expression& e = set.back();
    const auto t0 = std::chrono::steady_clock::now();
    kv_bench_measured(&runner, kOurs, &e, 32767);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("\n32,767 evaluations of the 40-character expression: %.3f s (target below 0.3 s)\n", s);
  }

  if (callgrind) {
    std::printf("\nInstructions per call under callgrind\n");
    std::printf("%-34s %12s %12s %12s %9s %9s\n", "expression", "korvilon", "muparser", "fparser", "/mu", "/fp");
    for (std::size_t i = 0; i < set.size(); ++i) {
      const Expression& e = set[i];
      const int reps = e.ours.size() > 10000 ? 2 : 50;
      double ir[kEngines] = {-1, -1, -1, -1, -1};
      for (int engine = 0; engine <= kFparser; ++engine) {
        double v = 0;
        if (!runner.available(engine) || !runner.once(engine, e, v)) continue;
        ir[engine] = InstructionsPerCall(argv[0], engine, static_cast<int>(i), reps);
      }
      std::printf("%-34s", e.name.c_str());
      for (int engine = 0; engine <= kFparser; ++engine) {
        if (ir[engine] < 0) std::printf(" %12s", "n/a");
        else std::printf(" %12.0f", ir[engine]);
      }
      PrintRatio(ir[kOurs], ir[kMuparser]);
      PrintRatio(ir[kOurs], ir[kFparser]);
      std::printf("\n");
    }
  }
  return 0;
}
