// The prepared form of a run formula and the per-point evaluation of a run.
//
// Preparing follows the bracket routine of the text road step by step on the
// normalised text, with a marker standing for each resolved bracket's number
// text, and keeps only what every point repeats. Whatever the text road
// would do differently from point to point, other than reading the
// variable's value, makes the text unpreparable.
#include "engine/evaluators/prepared_formula.h"

#include <cmath>
#include <limits>
#include <utility>

#include "common/evaluation_state.h"
#include "common/program.h"
#include "common/settings_state.h"
#include "engine/evaluators/char_classes.h"
#include "engine/evaluators/evaluator_engine.h"
#include "engine/evaluators/evaluators.h"

namespace kv {
namespace {

using eval::Is;
using Fun = PreparedFormula::Fun;
using Operand = PreparedFormula::Operand;
using Group = PreparedFormula::Group;

constexpr std::size_t kTextLimit = 32767;
constexpr char kMarker = '\x01';  // a resolved bracket's number text

// Thrown where the text road would not finish the point silently.
struct NotPlain {};

double Checked(double x) {
  if (!std::isfinite(x)) throw NotPlain{};
  return x;
}
double Exp(double x) { return Checked(std::exp(x)); }
double Log(double x) {
  if (!(x > 0)) throw NotPlain{};
  return std::log(x);
}
double Sqr(double x) {
  if (x < 0) throw NotPlain{};
  return std::sqrt(x);
}
double Power(double x, double y) {
  if (x < 0 && y != std::floor(y)) throw NotPlain{};
  if (x == 0 && y < 0) throw NotPlain{};
  return Checked(std::pow(x, y));
}
double Divide(double x, double y) {
  if (y == 0) throw NotPlain{};
  return Checked(x / y);
}
bool IsOne(double v) { return v == 1 || v == -1; }

int PassOf(char c) {
  switch (c) {
    case '^': return 1;
    case '*': case '/': return 2;
    case '\\': return 3;
    default: return 4;
  }
}

Fun FunOf(std::string_view code) {
  static constexpr std::pair<std::string_view, Fun> kCodes[] = {
      {"SIN", Fun::Sin}, {"COS", Fun::Cos}, {"TAN", Fun::Tan}, {"COT", Fun::Cot}, {"LGN", Fun::Lgn},
      {"EXP", Fun::Exp}, {"SQR", Fun::Sqr}, {"ABS", Fun::Abs}, {"ATN", Fun::Atn}, {"ASN", Fun::Asn},
      {"ACN", Fun::Acn}, {"ACT", Fun::Act}, {"SIH", Fun::Sih}, {"COH", Fun::Coh}, {"TAH", Fun::Tah},
      {"CTH", Fun::Cth}, {"ASH", Fun::Ash}, {"ACH", Fun::Ach}, {"ATH", Fun::Ath}, {"AOH", Fun::Aoh},
  };
  for (const auto& [name, fun] : kCodes) {
    if (name == code) return fun;
  }
  return Fun::None;
}

bool IsTrig(Fun f) { return f == Fun::Sin || f == Fun::Cos || f == Fun::Tan || f == Fun::Cot; }

// The success paths of the function routine; NotPlain for every other path
// (messages, statuses, poles, run-time errors).
double FunctionValue(Fun f, double x, bool degrees, bool radians) {
  double a = 0;
  if (IsTrig(f)) {
    if (degrees) a = Checked(Checked(x * eval::kPi) / 180);
    if (radians) a = x;
  }
  constexpr double halfPi = eval::kPi / 2;
  switch (f) {
    case Fun::Sin: return IsOne(std::cos(a)) ? 0 : std::sin(a);
    case Fun::Cos: return IsOne(std::sin(a)) ? 0 : std::cos(a);
    case Fun::Tan:
      if (IsOne(std::sin(a))) throw NotPlain{};
      return IsOne(std::cos(a)) ? 0 : Checked(std::tan(a));
    case Fun::Cot:
      if (IsOne(std::cos(a))) throw NotPlain{};
      return IsOne(std::sin(a)) ? 0 : Divide(1, std::tan(a));
    case Fun::Lgn: return Log(x);
    case Fun::Exp: return Exp(x);
    case Fun::Sqr: return Sqr(x);
    case Fun::Abs: return std::fabs(x);
    case Fun::Atn: return std::atan(x);
    case Fun::Asn:
    case Fun::Acn: {
      const bool sine = f == Fun::Asn;
      if (sine ? (Checked(x * x) > 1 || x < -1) : (x > 1 || x < -1)) throw NotPlain{};
      if (x == 1) return sine ? halfPi : 0;
      if (x == -1) return sine ? -halfPi : eval::kPi;
      const double t = std::atan(Divide(x, Power(1 - x * x, 0.5)));
      if (sine) {
        if (!(t > -halfPi && t < halfPi)) throw NotPlain{};
        return t;
      }
      const double r = halfPi - t;
      if (r < 0) throw NotPlain{};
      return r;
    }
    case Fun::Act: return halfPi - std::atan(x);
    case Fun::Sih: case Fun::Coh: case Fun::Tah: case Fun::Cth: {
      const double ex = Exp(x);
      const double emx = Exp(-x);
      if (f == Fun::Sih) return (ex - emx) / 2;
      if (f == Fun::Coh) return Checked(ex + emx) / 2;
      if (f == Fun::Tah) return Divide(ex - emx, Checked(ex + emx));
      if (ex - emx == 0) throw NotPlain{};
      return Divide(Checked(ex + emx), ex - emx);
    }
    case Fun::Ash: return Divide(Log(Checked(Sqr(Checked(Power(x, 2) + 1)) + x)), Log(Exp(1)));
    case Fun::Ach:
      if (x < 1) throw NotPlain{};
      return Divide(Log(Checked(Sqr(Power(x, 2) - 1) + x)), Log(Exp(1)));
    case Fun::Ath:
      if (std::fabs(x) >= 1) throw NotPlain{};
      return Divide(0.5 * Log(Divide(1 + x, 1 - x)), Log(Exp(1)));
    case Fun::Aoh:
      if (std::fabs(x) <= 1) throw NotPlain{};
      return Divide(0.5 * Log(Divide(x + 1, x - 1)), Log(Exp(1)));
    case Fun::None: break;
  }
  return x;
}

}  // namespace

// Builds the groups from the normalised text, or gives up.
class PreparedFormulaCompiler {
 public:
  explicit PreparedFormulaCompiler(PreparedFormula& f) : f_(f) {}

  bool Compile(const std::string& t) {
    const std::size_t firstClose = t.find(')');
    if (firstClose == std::string::npos) {
      if (t.find('(') != std::string::npos) return false;
      return AddGroup(t, Fun::None);
    }
    std::string buf;  // the text as the rewriting holds it, markers for numbers
    std::vector<std::size_t> opens;
    std::size_t from = 0;
    for (std::size_t close = firstClose; close != std::string::npos; close = t.find(')', from)) {
      for (std::size_t k = from; k < close; ++k) {
        if (t[k] == '(') opens.push_back(buf.size() + (k - from));
      }
      buf.append(t, from, close - from);
      from = close + 1;
      if (opens.empty()) return false;
      const std::size_t p = opens.back();
      opens.pop_back();
      if (p < 3) return false;

      // A code is three letters of the text itself; a number never ends in one.
      const std::string_view code = std::string_view(buf).substr(p - 3, 3);
      Fun fun = FunOf(code);
      if (IsTrig(fun) && p >= 4 && Is(buf[p - 4], eval::kLetter)) fun = Fun::None;
      if (!AddGroup(std::string_view(buf).substr(p + 1), fun)) return false;
      buf.resize(fun != Fun::None ? p - 3 : p);
      while (!opens.empty() && opens.back() >= buf.size()) opens.pop_back();
      buf += kMarker;
      brackets_.push_back(static_cast<std::uint32_t>(f_.groups_.size() - 1));
    }
    if (!opens.empty() || t.find('(', from) != std::string::npos) return false;
    buf.append(t, from, std::string::npos);
    return AddGroup(buf, Fun::None);
  }

 private:
  // As the text road's name check, a marker counting as number text.
  bool NameExists(std::string_view t) const {
    for (std::size_t i = 0; i < t.size();) {
      if (t[i] == 'E' && i + 1 < t.size()) {
        const char s = t[i + 1];
        if (s == '+' || s == '-' || (f_.profile_->skipsCodedExponent && (s == '#' || s == '~'))) {
          i += 3;
          continue;
        }
      }
      if (t[i] != kMarker && !Is(t[i], eval::kNumberText)) return true;
      ++i;
    }
    return false;
  }

  // One bracket's text (markers included) into operands and operators.
  bool AddGroup(std::string_view s, Fun fun) {
    const bool names = NameExists(s);
    // The markers of s are the last ones pushed, in order.
    std::size_t markers = 0;
    for (char c : s) markers += c == kMarker;
    if (markers > brackets_.size()) return false;
    std::size_t nextMarker = brackets_.size() - markers;

    Group g{static_cast<std::uint32_t>(f_.operands_.size()), static_cast<std::uint32_t>(f_.ops_.size()), 0, fun};
    std::size_t start = 0;
    for (std::size_t i = 0; i <= s.size(); ++i) {
      if (i < s.size() && !Is(s[i], eval::kCodedOperator)) continue;
      const std::string_view raw = s.substr(start, i - start);
      Operand o{Operand::Kind::Constant, 0, 0};
      if (raw.size() == 1 && raw[0] == kMarker) {
        o.kind = Operand::Kind::Bracket;
        o.bracket = brackets_[nextMarker++];
      } else if (raw.find(kMarker) != std::string_view::npos) {
        return false;  // a number run together with other text
      } else if (raw.find_first_not_of(".0123456789") == std::string_view::npos) {
        try {
          o.value = eval::ReadOperand(raw);
        } catch (const VbError&) {
          return false;
        }
      } else if (names && Is(raw[0], eval::kLetter)) {
        // The whole operand is one name: PI or, in a run, the variable.
        if (raw == "PI") {
          o.value = eval::ReadOperand(eval::kPiText);
        } else {
          o.kind = Operand::Kind::Variable;
          f_.usesVariable_ = true;
        }
      } else {
        return false;
      }
      f_.operands_.push_back(o);
      if (i < s.size()) {
        f_.ops_.push_back(s[i]);
        ++g.opCount;
      }
      start = i + 1;
    }
    // The markers consumed here are gone from the text.
    brackets_.resize(brackets_.size() - markers);
    f_.maxOperands_ = std::max(f_.maxOperands_, g.opCount + 1);
    f_.groups_.push_back(g);
    return true;
  }

  PreparedFormula& f_;
  std::vector<std::uint32_t> brackets_;  // group of each marker in the text, in order
};

std::optional<PreparedFormula> PreparedFormula::Prepare(eval::Copy copy, std::string_view text) {
  const eval::Profile* profile = nullptr;
  switch (copy) {
    case eval::Copy::Universal: profile = &eval::kUniversalProfile; break;
    case eval::Copy::Plot: profile = &eval::kPlotProfile; break;
    case eval::Copy::Smart: return std::nullopt;
  }
  // The run refuses these before normalising, at every point.
  if (text.size() >= kTextLimit || text.find(',') != std::string_view::npos) return std::nullopt;
  std::string t(text);
  if (t.find(kMarker) != std::string::npos || !NormalizeTermQuietly(t)) return std::nullopt;
  PreparedFormula f(*profile);
  PreparedFormulaCompiler compiler(f);
  if (!compiler.Compile(t)) return std::nullopt;
  f.scratch_.resize(f.maxOperands_ + f.groups_.size());
  f.scratchOps_.resize(f.maxOperands_);
  return f;
}

double PreparedFormula::Arithmetic(const Group& g, const double* brackets, double variable) const {
  double* v = scratch_.data();
  char* ops = scratchOps_.data();
  for (std::uint32_t j = 0; j <= g.opCount; ++j) {
    const Operand& o = operands_[g.firstOperand + j];
    switch (o.kind) {
      case Operand::Kind::Constant: v[j] = o.value; break;
      case Operand::Kind::Variable: v[j] = variable; break;
      case Operand::Kind::Bracket: v[j] = brackets[o.bracket]; break;
    }
  }
  std::size_t n = g.opCount;
  for (std::size_t j = 0; j < n; ++j) ops[j] = ops_[g.firstOp + j];
  // The four passes of the operator routine, left to right in each.
  for (int pass = 1; pass <= 4 && n > 0; ++pass) {
    std::size_t w = 0;
    for (std::size_t j = 0; j < n; ++j) {
      const char c = ops[j];
      if (PassOf(c) != pass) {
        ops[w] = c;
        ++w;
        if (w != j + 1) v[w] = v[j + 1];
        continue;
      }
      const double x = v[w];
      const double y = v[j + 1];
      double r = 0;
      switch (c) {
        case '#': r = x + y; break;
        case '~': r = x - y; break;
        case '*': r = x * y; break;
        case '/':
          if (y == 0) throw NotPlain{};
          r = x / y;
          break;
        case '^': r = Power(x, y); break;
        case '\\': {
          if (y == 0) throw NotPlain{};
          const Long xi = CLng(x);
          const Long yi = CLng(y);
          if (yi == 0 || (xi == std::numeric_limits<Long>::min() && yi == -1)) throw NotPlain{};
          r = static_cast<double>(xi / yi);
          break;
        }
      }
      v[w] = eval::WriteBackValue(Checked(r));
    }
    n = w;
  }
  return v[0];
}

bool PreparedFormula::Evaluate(Program& program, double x, double& y) const {
  EvaluationState& evaluation = program.evaluation();
  SettingsState& settings = program.settings();
  // States in which the text road takes another way than the plain one.
  if (evaluation.gEvalStatus == -999) return false;
  if (groups_.size() > 1 && evaluation.gErrShownflag != 0) return false;
  if (groups_.size() > 1 && profile_->bracketStop == eval::BracketStop::AfterUnknownName && evaluation.gInputErrflag == -1) {
    return false;
  }
  if (usesVariable_ && evaluation.*profile_->runClick != eval::kRunVariClick) return false;
  const bool degrees = settings.gDEGflag == -1;
  const bool radians = settings.gRADflag == -1;
  try {
    // The variable enters as its number text.
    const double variable = usesVariable_ ? eval::ReadBackValue(x) : 0;
    double* brackets = scratch_.data() + maxOperands_;
    const std::size_t last = groups_.size() - 1;
    for (std::size_t i = 0; i < last; ++i) {
      const Group& g = groups_[i];
      double v = Arithmetic(g, brackets, variable);
      if (g.fun != Fun::None) v = FunctionValue(g.fun, v, degrees, radians);
      brackets[i] = eval::ReadBackValue(v);
    }
    const double result = Arithmetic(groups_[last], brackets, variable);
    evaluation.gEvalErrflag = 0;
    y = result;
    return true;
  } catch (const NotPlain&) {
    return false;
  } catch (const VbError&) {
    return false;
  }
}

RunFormula::RunFormula(Program& program, eval::Copy copy, std::string text)
    : program_(program), copy_(copy), text_(std::move(text)), prepared_(PreparedFormula::Prepare(copy, text_)) {
  program_.FillTextTables();
}

double RunFormula::Result(double x) {
  double y = 0;
  if (prepared_ && prepared_->Evaluate(program_, x, y)) return y;
  switch (copy_) {
    case eval::Copy::Universal: {
      VT_NILCLS evaluator(program_);
      evaluator.setEqtxVariText(Str(x));
      evaluator.setEqtxText(text_);
      return evaluator.Result();
    }
    case eval::Copy::Plot: {
      Nil2CLS evaluator(program_);
      evaluator.setEqtxVariText(Str(x));
      evaluator.setEqtxText(text_);
      return evaluator.Result();
    }
    case eval::Copy::Smart: {
      clsLGS evaluator(program_);
      evaluator.setEqtxText(text_);
      return evaluator.Result();
    }
  }
  return y;
}

}  // namespace kv
