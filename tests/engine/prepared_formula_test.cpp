// The prepared form of a run formula against the text road: random formulas
// run over their points both ways must give the same bits, statuses, flags
// and messages, point after point, with the state carried as in a run.
#include "engine/evaluators/prepared_formula.h"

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
      const Outcome got = Point([&] { return formula.Result(xs[k]); });
      ASSERT_EQ(got, expected[k]) << text << " at x = " << xs[k] << " (" << WhichName(w) << ")";
    }
  }
  // The comparison means something only where the prepared form answers.
  EXPECT_GT(prepared, formulas * 3 / 5);
  EXPECT_GT(preparedPoints, points / 3);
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
