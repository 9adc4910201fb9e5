// The prepared form of a run formula against the text road: random formulas
// run over their points both ways must give the same bits, statuses, flags
// and messages, point after point, with the state carried as in a run.
#include "engine/evaluators/prepared_formula.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "common/evaluation_state.h"
#include "evaluators_fixture.h"

namespace kv::test {
namespace {

// Run formulas as the evaluator is given them: function names as typed or
// coded, the variable X, PI, and the failures of every kind.
class FormulaMaker {
 public:
  explicit FormulaMaker(std::uint32_t seed) : rng_(seed) {}

  std::string Formula() {
    std::string f = Expr(0);
    // Now and then a shape the normaliser or the names treat in their own way.
    switch (Pick(40)) {
      case 0: return f + "(2)";
      case 1: return "2X+" + f;
      case 2: return "X(" + f + ")";
      case 3: return f + "++1";
      case 4: return "(" + f;
      case 5: return f + ")";
      case 6: return "XSIN(X)+" + f;
      case 7: return "E+" + f;
      default: return f;
    }
  }

 private:
  int Pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }

  std::string Number() {
    static const char* const kNumbers[] = {"0", "1", "2", "3", "0.5", "2.25", "10", "180", "90", "1000",
                                           "0.1", "3.75", "1E3", "45", "0.001", "7", "400", "PI"};
    return kNumbers[Pick(static_cast<int>(std::size(kNumbers)))];
  }

  std::string Expr(int depth) {
    const int choice = depth >= 4 ? Pick(3) : Pick(10);
    switch (choice) {
      case 0: return Number();
      case 1: case 2: return "X";
      case 3: case 4: {
        static const char kOps[] = {'+', '-', '*', '/', '^', '\\', '+', '*'};
        const char op = kOps[Pick(static_cast<int>(sizeof kOps))];
        std::string right = Expr(depth + 1);
        if (op == '^' && Pick(2) == 0) right = Number();
        return Expr(depth + 1) + op + right;
      }
      case 5: {
        static const char* const kFunctions[] = {
            "SIN", "COS", "TAN", "COT", "LGN", "EXP", "SQR", "ABS", "ATN", "SINH", "COSH", "TANH", "COTH",
            "ARSINH", "ARCOSH", "ARTANH", "ARCOTH", "ARCSIN", "ARCCOS", "ARCTAN", "ARCCOT"};
        return std::string(kFunctions[Pick(static_cast<int>(std::size(kFunctions)))]) + "(" + Expr(depth + 1) + ")";
      }
      case 6: return "(" + Expr(depth + 1) + ")";
      case 7: return "(-" + Expr(depth + 1) + ")";
      case 8: return Number() + "*X";
      default: return Expr(depth + 1) + "*" + Expr(depth + 1);
    }
  }

  std::mt19937 rng_;
};

struct Outcome {
  std::uint64_t bits;
  Integer status, errflag, errShown, inputErr;
  std::vector<std::string> messages;
  bool operator==(const Outcome&) const = default;
};

class PreparedFormulaTest : public EvaluatorTest {
 protected:
  void StartRun(Which w) {
    tp->evaluation().gEvalStatus = 0;
    tp->evaluation().gEvalErrflag = 0;
    tp->evaluation().gErrShownflag = 0;
    tp->evaluation().gInputErrflag = 0;
    tp->evaluation().gRunVariflag = 1;
    (w == Which::Universal ? tp->evaluation().gRunClickUni : tp->evaluation().gRunClickPlot) = eval::kRunVariClick;
  }

  // One point as a run takes it: status and error flag cleared, the rest carried.
  template <class Evaluate>
  Outcome Point(Evaluate evaluate) {
    tp->evaluation().gEvalStatus = 0;
    tp->evaluation().gEvalErrflag = 0;
    ClearMessages();
    const double y = evaluate();
    return Outcome{std::bit_cast<std::uint64_t>(y), tp->evaluation().gEvalStatus, tp->evaluation().gEvalErrflag, tp->evaluation().gErrShownflag,
                   tp->evaluation().gInputErrflag, Messages()};
  }

  static std::vector<double> Points(int variant) {
    std::vector<double> xs;
    if (variant % 7 >= 5) {
      // Next to the angles where a sine or cosine is +-1 (right angles in
      // degrees, quarter turns in radians), closer and farther than the
      // distances at which the values round to +-1.
      const double quarter = variant % 7 == 5 ? 90 : 1.5707963267949;
      for (double offset : {0.0, 1e-9, -1e-8, 2e-8, -1e-7, 1e-6, -2e-6, 1e-4})
        for (int k : {-2, 1, 3}) xs.push_back(k * quarter + offset);
      return xs;
    }
    // Runs accumulate the step in double, as the runs do.
    static const double kStarts[] = {-5, -360, 0, -1.5, -2};
    static const double kSteps[] = {0.25, 15, 0.1, 1.0 / 3, 0.5};
    double x = kStarts[variant % 7];
    for (int k = 0; k < 25; ++k, x += kSteps[variant % 7]) xs.push_back(x);
    return xs;
  }
};

TEST_F(PreparedFormulaTest, RandomFormulasGiveTheTextRoadsBitsStatusesAndMessages) {
  FormulaMaker maker(20261212);
  int prepared = 0, formulas = 0;
  long preparedPoints = 0, points = 0;
  for (int i = 0; i < 2400; ++i) {
    const std::string text = maker.Formula();
    const Which w = i % 2 == 0 ? Which::Universal : Which::Plot;
    const eval::Copy copy = w == Which::Universal ? eval::Copy::Universal : eval::Copy::Plot;
    if (i % 3 == 0) Radians();
    else Degrees();
    const std::vector<double> xs = Points(i);

    // The text road over the whole run.
    StartRun(w);
    std::vector<Outcome> expected;
    for (double x : xs) {
      expected.push_back(Point([&] { return EvalKeepingFlags(w, text, Str(x)); }));
    }

    // The same run through the prepared form, falling back point by point.
    StartRun(w);
    RunFormula formula(program(), copy, text);
    ++formulas;
    prepared += formula.prepared() ? 1 : 0;
    const std::optional<PreparedFormula> form = PreparedFormula::Prepare(copy, text);
    std::vector<bool> answered(xs.size(), false);
    for (std::size_t k = 0; k < xs.size(); ++k) {
      // The prepared form alone either answers as the text road does or
      // leaves everything untouched.
      if (form) {
        const Integer status = tp->evaluation().gEvalStatus, errShown = tp->evaluation().gErrShownflag;
        tp->evaluation().gEvalErrflag = 7;
        double y = 0;
        ClearMessages();
        if (form->Evaluate(program(), xs[k], y)) {
          ++preparedPoints;
          ASSERT_EQ(std::bit_cast<std::uint64_t>(y), expected[k].bits) << text << " at " << xs[k];
          ASSERT_EQ(tp->evaluation().gEvalErrflag, 0) << text;
        } else {
          ASSERT_EQ(tp->evaluation().gEvalErrflag, 7) << text;
        }
        ASSERT_EQ(tp->evaluation().gEvalStatus, status) << text;
        ASSERT_EQ(tp->evaluation().gErrShownflag, errShown) << text;
        ASSERT_TRUE(Messages().empty()) << text;
      }
      ++points;
      // Whether the prepared form answers the point as the run hands it over.
      tp->evaluation().gEvalStatus = 0;
      tp->evaluation().gEvalErrflag = 0;
      double y = 0;
      answered[k] = form && form->Evaluate(program(), xs[k], y);
      const Outcome got = Point([&] { return formula.Result(xs[k]); });
      ASSERT_EQ(got, expected[k]) << text << " at x = " << xs[k] << " (" << WhichName(w) << ")";
    }

    // The same run in blocks, as the runs take it: the answered points
    // together, each point the prepared form leaves handed to Result in its
    // turn. Offered at most `chunk` points a time, so that the failing points
    // fall at the start, inside and at the end of what is offered.
    StartRun(w);
    RunFormula blocks(program(), copy, text);
    const std::size_t chunk = std::size_t{1} + static_cast<std::size_t>(i) % 11 * 3;
    std::vector<double> ys(xs.size());
    for (std::size_t k = 0; k < xs.size();) {
      tp->evaluation().gEvalStatus = 0;
      tp->evaluation().gEvalErrflag = 0;
      ClearMessages();
      const std::size_t n = blocks.Results(&xs[k], &ys[k], std::min(chunk, xs.size() - k));
      ASSERT_TRUE(Messages().empty()) << text;
      for (std::size_t j = k; j < k + n; ++j) {
        ASSERT_TRUE(answered[j]) << text << " at x = " << xs[j];
        ASSERT_EQ(std::bit_cast<std::uint64_t>(ys[j]), expected[j].bits) << text << " at x = " << xs[j];
      }
      k += n;
      if (n > 0) {
        const Outcome& last = expected[k - 1];
        ASSERT_EQ((Outcome{last.bits, tp->evaluation().gEvalStatus, tp->evaluation().gEvalErrflag,
                           tp->evaluation().gErrShownflag, tp->evaluation().gInputErrflag, {}}),
                  (Outcome{last.bits, last.status, last.errflag, last.errShown, last.inputErr, {}}))
            << text << " after x = " << xs[k - 1];
      }
      if (k == xs.size() || n == chunk) continue;
      // A point the prepared form leaves, in its turn.
      ASSERT_FALSE(answered[k]) << text << " at x = " << xs[k];
      const Outcome got = Point([&] { return blocks.Result(xs[k]); });
      ASSERT_EQ(got, expected[k]) << text << " at x = " << xs[k] << " (" << WhichName(w) << ", in blocks)";
      ++k;
    }
  }
  // The comparison means something only where the prepared form answers.
  EXPECT_GT(prepared, formulas * 3 / 5);
  EXPECT_GT(preparedPoints, points / 3);
}

TEST_F(PreparedFormulaTest, BlocksStopAtTheFirstPointForTheTextRoad) {
  // LGN fails for x <= 0: a negative x at the first, a middle and the last
  // place of a full block, and a block without any.
  Degrees();
  StartRun(Which::Universal);
  const std::optional<PreparedFormula> form = PreparedFormula::Prepare(eval::Copy::Universal, "LGN(X)*2+X^2");
  ASSERT_TRUE(form);
  constexpr std::size_t kBlock = PreparedFormula::kBlock;
  for (const std::size_t failing : {std::size_t{0}, kBlock / 2 - 1, kBlock - 1, kBlock}) {
    std::vector<double> xs(kBlock), ys(kBlock, -1);
    for (std::size_t l = 0; l < kBlock; ++l) xs[l] = 0.5 + 0.37 * static_cast<double>(l);
    if (failing < kBlock) xs[failing] = -1;
    if (failing + 2 < kBlock) xs[failing + 2] = 0;  // a later failure changes nothing
    tp->evaluation().gEvalErrflag = 7;
    const std::size_t n = form->Evaluate(program(), xs.data(), ys.data(), kBlock);
    EXPECT_EQ(n, failing) << failing;
    // The state changes only where a point was answered.
    EXPECT_EQ(tp->evaluation().gEvalErrflag, n > 0 ? 0 : 7) << failing;
    for (std::size_t l = 0; l < kBlock; ++l) {
      double y = -1;
      const bool one = form->Evaluate(program(), xs[l], y);
      EXPECT_EQ(one, xs[l] > 0) << l;
      if (l < n) EXPECT_EQ(std::bit_cast<std::uint64_t>(ys[l]), std::bit_cast<std::uint64_t>(y)) << l;
      else EXPECT_EQ(ys[l], -1) << l;
    }
  }
  // A state in which the text road takes its own way answers nothing.
  tp->evaluation().gEvalStatus = -999;
  const double xs[] = {1, 2};
  double ys[2] = {};
  EXPECT_EQ(form->Evaluate(program(), xs, ys, 2), 0u);
}

TEST_F(PreparedFormulaTest, RunAheadHandsOutThePointsAsTheyComeOneByOne) {
  // LGN fails up to x = 0 (messages and statuses from the text road), then
  // answers; a point out of turn in the middle starts anew there.
  std::vector<double> xs;
  for (double x = -2; x <= 60; x += 0.25) xs.push_back(x);
  const std::string text = "LGN(X)*3+X^2/7";
  Degrees();
  StartRun(Which::Plot);
  RunFormula one(program(), eval::Copy::Plot, text);
  ASSERT_TRUE(one.prepared());
  std::vector<Outcome> expected;
  for (double x : xs) expected.push_back(Point([&] { return one.Result(x); }));
  expected.push_back(Point([&] { return one.Result(1.1); }));

  StartRun(Which::Plot);
  RunFormula formula(program(), eval::Copy::Plot, text);
  std::size_t next = 0, refills = 0;
  RunAhead ahead([&](double, double* out, std::size_t max) {
    ++refills;
    std::size_t n = 0;
    for (; n < max && next + n < xs.size(); ++n) out[n] = xs[next + n];
    return n;
  });
  for (; next < xs.size(); ++next) {
    if (next == xs.size() / 2) {
      // Out of turn: not the point the run gave before.
      const Outcome got = Point([&] { return ahead.Result(formula, 1.1); });
      EXPECT_EQ(got, expected.back());
    }
    const Outcome got = Point([&] { return ahead.Result(formula, xs[next]); });
    ASSERT_EQ(got, expected[next]) << "x = " << xs[next];
  }
  // One refill for each point up to 0 and a few for the rest.
  EXPECT_LT(refills, 20u);
}

TEST_F(PreparedFormulaTest, ShapesThatAreNotPrepared) {
  // Each of these needs the text road's rewriting at every point (a number
  // run together with a name, an unbalanced bracket, a normaliser message, a
  // comma); the run then goes the text road.
  for (const char* text : {"X(2)", "(X+1", "X+1)", "2++X", "X,5", "XSIN(X)", "(2)3"}) {
    EXPECT_FALSE(PreparedFormula::Prepare(eval::Copy::Universal, text)) << text;
  }
  for (const char* text : {"X*X+2*X-1", "SIN(X)^2+COS(X)^2", "SINH(X)/(1+X^2)", "PI*X", "-X^2"}) {
    EXPECT_TRUE(PreparedFormula::Prepare(eval::Copy::Plot, text)) << text;
  }
  EXPECT_FALSE(PreparedFormula::Prepare(eval::Copy::Smart, "X+1"));
}

}  // namespace
}  // namespace kv::test
