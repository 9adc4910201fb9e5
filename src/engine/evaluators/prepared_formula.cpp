// The prepared form of a run formula and the per-point evaluation of a run.
//
// Preparing follows the bracket routine of the text road step by step on the
// normalised text, with a marker standing for each resolved bracket's number
// text, and keeps only what every point repeats. Whatever the text road
// would do differently from point to point, other than reading the
// variable's value, makes the text unpreparable.
#include "engine/evaluators/prepared_formula.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "common/evaluation_state.h"
#include "common/program.h"
#include "common/settings_state.h"
#include "engine/evaluators/char_classes.h"
#include "engine/evaluators/evaluator_engine.h"
#include "engine/evaluators/evaluators.h"
#include "platform/runtime/vector_state.h"

namespace kv {
namespace {

using eval::Is;
using Fun = PreparedFormula::Fun;
using Op = PreparedFormula::Op;
using Step = PreparedFormula::Step;

constexpr std::size_t kTextLimit = 32767;
constexpr char kMarker = '\x01';  // a resolved bracket's number text
// A cell's number literal; the next byte is kLiteralIndex plus its index.
constexpr char kLiteral = '\x02';
constexpr unsigned kLiteralIndex = 0x80;
constexpr std::size_t kMostLiterals = 0x7f;
// The most groups of keyed literals a cell's form keeps values for.
constexpr std::size_t kMostGroups = 64;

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

// Sine or cosine of a rounds to +-1 only within about 1.1e-8 of a multiple
// of pi/2 (1 - d*d/2 rounds to 1 below d = 2^-26.5). Below 1e6 the distance
// found here is off by less than 1e-9, so beyond 1e-6 neither can be +-1 and
// the check that calls the other function is left out.
bool FarFromQuarterTurns(double a) {
  const double b = std::fabs(a);
  if (!(b < 1e6)) return false;
  constexpr double kHalfTurn = std::numbers::pi / 2;
  constexpr double kShift = 0x1p52;  // rounds the quotient to a whole number
  const double turns = (b / kHalfTurn + kShift) - kShift;
  return std::fabs(b - turns * kHalfTurn) > 1e-6;
}

// The success paths of the function routine; NotPlain for every other path
// (messages, statuses, poles, run-time errors).
[[gnu::noinline]] double FunctionValue(Fun f, double x, bool degrees, bool radians) {
  double a = 0;
  if (IsTrig(f)) {
    if (degrees) a = Checked(Checked(x * eval::kPi) / 180);
    if (radians) a = x;
  }
  constexpr double halfPi = eval::kPi / 2;
  const bool far = IsTrig(f) && FarFromQuarterTurns(a);
  switch (f) {
    case Fun::Sin: return !far && IsOne(std::cos(a)) ? 0 : std::sin(a);
    case Fun::Cos: return !far && IsOne(std::sin(a)) ? 0 : std::cos(a);
    case Fun::Tan:
      if (far) return Checked(std::tan(a));
      if (IsOne(std::sin(a))) throw NotPlain{};
      return IsOne(std::cos(a)) ? 0 : Checked(std::tan(a));
    case Fun::Cot:
      if (far) return Divide(1, std::tan(a));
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

// A value read from a 15-digit number text reads back as itself, as 15
// digits survive the way through a Double and back. Not so for the few bits
// of a subnormal Double: a point with one goes to the text road.
bool IsTextValue(double v) { return !(std::fabs(v) < std::numeric_limits<double>::min()) || v == 0; }

Op OpOf(char c) {
  switch (c) {
    case '#': return Op::Add;
    case '~': return Op::Subtract;
    case '*': return Op::Multiply;
    case '/': return Op::Divide;
    case '^': return Op::Power;
    default: return Op::IntDivide;
  }
}

// One operation on its operands; false where the text road would not finish
// the point silently. Exceptions (NotPlain, VbError) come only from failing
// points, which then go to the text road anyway.
// The operation's value before its write-back (a bracket: its function
// applied); false where the text road would not finish the point silently.
template <Op op>
[[gnu::always_inline]] inline bool RawOp(Fun fun, double x, double y, bool degrees, bool radians, double& r) {
  if constexpr (op == Op::Add) {
    r = x + y;
  } else if constexpr (op == Op::Subtract) {
    r = x - y;
  } else if constexpr (op == Op::Multiply) {
    r = x * y;
  } else if constexpr (op == Op::Divide) {
    if (y == 0) return false;
    r = x / y;
  } else if constexpr (op == Op::Power) {
    if ((x < 0 && y != std::floor(y)) || (x == 0 && y < 0)) return false;
    r = std::pow(x, y);
  } else if constexpr (op == Op::IntDivide) {
    if (y == 0) return false;
    const Long xi = CLng(x);
    const Long yi = CLng(y);
    if (yi == 0 || (xi == std::numeric_limits<Long>::min() && yi == -1)) return false;
    r = static_cast<double>(xi / yi);
  } else {
    r = fun == Fun::None ? x : FunctionValue(fun, x, degrees, radians);
    return true;
  }
  return std::isfinite(r);
}

// An operator's value is written back, a bracket's read back.
template <Op op>
[[gnu::always_inline]] inline bool TextOf(double r, double& out) {
  out = op == Op::Bracket ? eval::ReadBackValue(r) : eval::WriteBackValue(r);
  return IsTextValue(out);
}

// One operation on its operands; false where the text road would not finish
// the point silently. Exceptions (NotPlain, VbError) come only from failing
// points, which then go to the text road anyway.
template <Op op>
[[gnu::always_inline]] inline bool MakeOp(Fun fun, double x, double y, bool degrees, bool radians, double& out) {
  double r = 0;
  return RawOp<op>(fun, x, y, degrees, radians, r) && TextOf<op>(r, out);
}

[[gnu::always_inline]] inline bool Make(const Step& s, double x, double y, bool degrees, bool radians, double& out) {
  switch (s.op) {
    case Op::Add: return MakeOp<Op::Add>(s.fun, x, y, degrees, radians, out);
    case Op::Subtract: return MakeOp<Op::Subtract>(s.fun, x, y, degrees, radians, out);
    case Op::Multiply: return MakeOp<Op::Multiply>(s.fun, x, y, degrees, radians, out);
    case Op::Divide: return MakeOp<Op::Divide>(s.fun, x, y, degrees, radians, out);
    case Op::Power: return MakeOp<Op::Power>(s.fun, x, y, degrees, radians, out);
    case Op::IntDivide: return MakeOp<Op::IntDivide>(s.fun, x, y, degrees, radians, out);
    case Op::Bracket: break;
  }
  return MakeOp<Op::Bracket>(s.fun, x, y, degrees, radians, out);
}

// One step over the lanes [0, n) of a block: the values first, lane after
// lane (the lanes' chains are independent, so the processor overlaps their
// function calls and divisions), then their write-backs, four lanes at a time
// where the fast path tells them. The first lane that fails; n where none
// does.
static_assert(PreparedFormula::kBlock <= 32, "the write-backs of a block take at most 32 lanes");

// The values v[0..n) through their number texts (op: as its write-back or a
// bracket's read-back), four at a time where the fast path tells them, the
// rest one by one. The first lane that fails; n where none does.
template <Op op>
std::size_t TextLanes(double* v, std::size_t n) {
  std::uint32_t left = eval::TextValues(v, n);
  while (left != 0) {
    const auto l = static_cast<std::size_t>(std::countr_zero(left));
    left &= left - 1;
    bool ok = false;
    try {
      ok = TextOf<op>(v[l], v[l]);
    } catch (const VbError&) {
    }
    if (!ok) return l;
  }
  return n;
}

template <Op op>
std::size_t MakeLanes(const Step& s, double* lanes, std::size_t n, bool degrees, bool radians) {
  constexpr std::size_t kBlock = PreparedFormula::kBlock;
  const double* a = lanes + s.a * kBlock;
  const double* b = lanes + s.b * kBlock;
  double* __restrict to = lanes + s.to * kBlock;
  for (std::size_t l = 0; l < n; ++l) {
    bool ok = false;
    try {
      ok = RawOp<op>(s.fun, a[l], b[l], degrees, radians, to[l]);
    } catch (const NotPlain&) {
    } catch (const VbError&) {
    }
    if (!ok) {
      n = l;
      break;
    }
  }
  return TextLanes<op>(to, n);
}

}  // namespace

// Builds the steps from the normalised text, or gives up.
class PreparedFormulaCompiler {
 public:
  explicit PreparedFormulaCompiler(PreparedFormula& f, const PreparedFormula::NameValue* nameValue = nullptr,
                                   std::size_t literals = 0)
      : f_(f), nameValue_(nameValue) {
    NewSlot(0, false, true);  // the variable, entering as its number text
    // A cell's literals enter as read from its text, which need not read
    // back as itself (more than 15 digits).
    for (std::size_t k = 0; k < literals; ++k) literalSlots_.push_back(NewSlot(0, false, false));
    literalUsed_.assign(literals, false);
  }

  // Every literal is an operand of the form.
  bool UsesEveryLiteral() const {
    return std::find(literalUsed_.begin(), literalUsed_.end(), false) == literalUsed_.end();
  }
  std::uint32_t LiteralSlot(std::size_t k) const { return literalSlots_[k]; }

  // After Compile, the literals' slots and groups set: each step that reads
  // only one group's literals and constants, without a function (which may
  // read the angle setting), joins that group. A group the rest of the form
  // reads more than one value of is no group (its literals are read and its
  // steps made at every cell).
  void GroupSteps(std::size_t groups, PreparedFormula::GroupValues* shared) {
    f_.groups_.clear();
    if (groups == 0) return;
    constexpr std::uint32_t kAny = std::numeric_limits<std::uint32_t>::max();  // a constant
    constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> of(f_.slots_.size(), 0);
    for (std::size_t s = 0; s < of.size(); ++s)
      if (constant_[s]) of[s] = kAny;
    for (const PreparedFormula::Literal& l : f_.literals_) of[l.slot] = l.group;
    for (Step& s : f_.steps_) {
      std::uint32_t g = 0;
      if (s.fun == Fun::None) {
        const std::uint32_t a = of[s.a];
        const std::uint32_t b = s.op == Op::Bracket ? kAny : of[s.b];
        g = a == kAny ? b : (b == kAny || b == a) ? a : 0;
        if (g == kAny) g = 0;
      }
      s.group = g;
      of[s.to] = g;
    }
    std::vector<std::uint32_t> output(groups, kNone);
    std::vector<bool> usable(groups, true);
    auto read = [&](std::uint32_t slot, std::uint32_t by) {
      const std::uint32_t g = of[slot];
      if (g == 0 || g == kAny || g == by || g > groups) return;
      if (output[g - 1] == kNone) output[g - 1] = slot;
      else if (output[g - 1] != slot) usable[g - 1] = false;
    };
    for (const Step& s : f_.steps_) {
      read(s.a, s.group);
      if (s.op != Op::Bracket) read(s.b, s.group);
    }
    read(f_.result_, 0);
    for (std::size_t g = 0; g < groups; ++g) {
      if (output[g] == kNone) usable[g] = false;
      if (usable[g]) continue;
      const auto group = static_cast<std::uint32_t>(g + 1);
      for (Step& s : f_.steps_)
        if (s.group == group) s.group = 0;
      for (PreparedFormula::Literal& l : f_.literals_)
        if (l.group == group) l.group = 0;
    }
    for (std::size_t g = 0; g < groups; ++g) {
      f_.groups_.push_back(PreparedFormula::Group{usable[g] ? output[g] : kNone, nullptr, {}});
      if (!usable[g] || shared == nullptr) continue;
      // The group's arithmetic: its steps in order, each operand one of its
      // literals (by their order), of its steps or a constant (by its bits).
      const auto group = static_cast<std::uint32_t>(g + 1);
      std::vector<std::uint32_t> place(f_.slots_.size(), kNone);
      std::string described = "L";
      std::uint32_t literals = 0, steps = 0;
      for (const PreparedFormula::Literal& l : f_.literals_)
        if (l.group == group) place[l.slot] = literals++;
      described += std::to_string(literals);
      auto operand = [&](std::uint32_t slot) {
        if (constant_[slot]) {
          described += " c" + std::to_string(std::bit_cast<std::uint64_t>(f_.slots_[slot]));
        } else {
          described += " s" + std::to_string(place[slot]);
        }
      };
      for (const Step& s : f_.steps_) {
        if (s.group != group) continue;
        described += " |" + std::to_string(static_cast<int>(s.op)) + "," + std::to_string(static_cast<int>(s.fun));
        operand(s.a);
        if (s.op != Op::Bracket) operand(s.b);
        place[s.to] = literals + steps++;
      }
      described += " >" + std::to_string(place[output[g]]);
      std::vector<double>& values = (*shared)[described];
      if (values.empty()) values.assign(PreparedFormula::kMostKeys, std::numeric_limits<double>::quiet_NaN());
      f_.groups_.back().shared = &values;
    }
  }

  bool Compile(const std::string& t) {
    const std::size_t firstClose = t.find(')');
    if (firstClose == std::string::npos) {
      if (t.find('(') != std::string::npos) return false;
      return Finish(AddGroup(t));
    }
    f_.hasBrackets_ = true;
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
      const std::optional<std::uint32_t> inner = AddGroup(std::string_view(buf).substr(p + 1));
      if (!inner) return false;
      // The bracket's value (its function applied) is read back into the text.
      brackets_.push_back(Emit(Step{Op::Bracket, fun, *inner, 0, 0}));
      buf.resize(fun != Fun::None ? p - 3 : p);
      while (!opens.empty() && opens.back() >= buf.size()) opens.pop_back();
      buf += kMarker;
    }
    if (!opens.empty() || t.find('(', from) != std::string::npos) return false;
    buf.append(t, from, std::string::npos);
    return Finish(AddGroup(buf));
  }

 private:
  bool Finish(std::optional<std::uint32_t> result) {
    if (!result) return false;
    f_.result_ = *result;
    return true;
  }

  std::uint32_t NewSlot(double value, bool constant, bool text) {
    f_.slots_.push_back(value);
    constant_.push_back(constant);
    text_.push_back(text);
    return static_cast<std::uint32_t>(f_.slots_.size() - 1);
  }

  std::uint32_t NewConstant(double value) {
    // Whether reading it back keeps it (an operand may have more digits).
    bool text = false;
    try {
      text = std::bit_cast<std::uint64_t>(eval::ReadBackValue(value)) == std::bit_cast<std::uint64_t>(value);
    } catch (const VbError&) {
    }
    return NewSlot(value, true, text);
  }

  // A step into a new slot; made now where its operands are constants and
  // it succeeds (trigonometry waits for the angle setting of the point).
  std::uint32_t Emit(Step step) {
    // A value that came from a number text (the variable, a write-back, a
    // bracket's read-back) reads back as itself (see IsTextValue), so a
    // bracket without function needs no step.
    if (step.op == Op::Bracket && step.fun == Fun::None && text_[step.a]) return step.a;
    // Such a value is never -0 (its text reads as +0), so adding a zero to
    // it, taking a zero from it, multiplying or dividing it by one gives it
    // exactly, and its write-back keeps it: the frame's zeros cost nothing.
    if (const std::optional<std::uint32_t> same = Unchanged(step)) return *same;
    const bool constant = constant_[step.a] && (step.op == Op::Bracket || constant_[step.b]);
    if (constant && !IsTrig(step.fun)) {
      double r = 0;
      try {
        if (Make(step, f_.slots_[step.a], f_.slots_[step.b], false, false, r)) return NewConstant(r);
      } catch (const NotPlain&) {
      } catch (const VbError&) {
      }
    }
    step.to = NewSlot(0, false, true);
    f_.steps_.push_back(step);
    return step.to;
  }

  std::optional<std::uint32_t> Unchanged(const Step& step) const {
    auto is = [&](std::uint32_t slot, double v) {
      return constant_[slot] && std::bit_cast<std::uint64_t>(f_.slots_[slot]) == std::bit_cast<std::uint64_t>(v);
    };
    switch (step.op) {
      case Op::Add:
        if (is(step.a, 0.0) && text_[step.b]) return step.b;
        if (is(step.b, 0.0) && text_[step.a]) return step.a;
        break;
      case Op::Subtract:
        if (is(step.b, 0.0) && text_[step.a]) return step.a;
        break;
      case Op::Multiply:
        if (is(step.a, 1.0) && text_[step.b]) return step.b;
        if (is(step.b, 1.0) && text_[step.a]) return step.a;
        break;
      case Op::Divide:
        if (is(step.b, 1.0) && text_[step.a]) return step.a;
        break;
      default:
        break;
    }
    return std::nullopt;
  }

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

  // One bracket's text (markers included) through the operator passes; the
  // slot of its value.
  std::optional<std::uint32_t> AddGroup(std::string_view s) {
    const bool names = NameExists(s);
    // The markers of s are the last ones pushed, in order.
    std::size_t markers = 0;
    for (char c : s) markers += c == kMarker;
    if (markers > brackets_.size()) return std::nullopt;
    std::size_t nextMarker = brackets_.size() - markers;

    std::vector<std::uint32_t> v;  // the operands' slots
    std::vector<char> ops;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= s.size(); ++i) {
      if (i < s.size() && !Is(s[i], eval::kCodedOperator)) continue;
      const std::string_view raw = s.substr(start, i - start);
      if (raw.size() == 2 && raw[0] == kLiteral) {
        const std::size_t k = static_cast<unsigned char>(raw[1]) - std::size_t{kLiteralIndex};
        if (k >= literalSlots_.size() || literalUsed_[k]) return std::nullopt;
        literalUsed_[k] = true;
        v.push_back(literalSlots_[k]);
      } else if (raw.find(kLiteral) != std::string_view::npos) {
        return std::nullopt;  // a literal run together with other text
      } else if (raw.size() == 1 && raw[0] == kMarker) {
        v.push_back(brackets_[nextMarker++]);
      } else if (raw.find(kMarker) != std::string_view::npos) {
        return std::nullopt;  // a number run together with other text
      } else if (raw.find_first_not_of(".0123456789") == std::string_view::npos) {
        try {
          v.push_back(NewConstant(eval::ReadOperand(raw)));
        } catch (const VbError&) {
          return std::nullopt;
        }
      } else if (names && Is(raw[0], eval::kLetter) && nameValue_ != nullptr) {
        // A cell's name: its value text stands as the operand.
        const std::optional<std::uint32_t> slot = NameSlot(raw);
        if (!slot) return std::nullopt;
        v.push_back(*slot);
      } else if (names && Is(raw[0], eval::kLetter)) {
        // The whole operand is one name: PI or, in a run, the variable.
        if (raw == "PI") {
          v.push_back(NewConstant(eval::ReadOperand(eval::kPiText)));
        } else {
          v.push_back(0);
          f_.usesVariable_ = true;
        }
      } else {
        return std::nullopt;
      }
      if (i < s.size()) ops.push_back(s[i]);
      start = i + 1;
    }
    // The markers consumed here are gone from the text.
    brackets_.resize(brackets_.size() - markers);

    // The four passes of the operator routine, left to right in each; each
    // result is the left operand of the next operator of the pass.
    std::size_t n = ops.size();
    for (int pass = 1; pass <= 4 && n > 0; ++pass) {
      std::size_t w = 0;
      for (std::size_t j = 0; j < n; ++j) {
        const char c = ops[j];
        if (PassOf(c) != pass) {
          ops[w] = c;
          ++w;
          v[w] = v[j + 1];
          continue;
        }
        v[w] = Emit(Step{OpOf(c), Fun::None, v[w], v[j + 1], 0});
      }
      n = w;
    }
    return v[0];
  }

  std::optional<std::uint32_t> NameSlot(std::string_view raw) {
    for (const char c : raw)
      if (!Is(c, eval::kLetter) && !Is(c, eval::kDigit)) return std::nullopt;
    const std::optional<std::string> value = (*nameValue_)(raw);
    // A value with an operator in it would be more than one operand.
    if (!value || value->find_first_of("#~*/^\\\x01\x02") != std::string::npos) return std::nullopt;
    try {
      return NewConstant(eval::ReadOperand(*value));
    } catch (const VbError&) {
      return std::nullopt;
    }
  }

  PreparedFormula& f_;
  const PreparedFormula::NameValue* nameValue_;
  std::vector<std::uint32_t> literalSlots_;
  std::vector<bool> literalUsed_;
  std::vector<bool> constant_;  // per slot
  std::vector<bool> text_;      // per slot: reads back as itself
  std::vector<std::uint32_t> brackets_;  // slot of each marker in the text, in order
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
  return f;
}

std::optional<PreparedFormula> PreparedFormula::PrepareCell(std::string_view text, std::string_view cellText,
                                                            const std::vector<CellLiteral>& literals,
                                                            const NameValue& nameValue, GroupValues* shared) {
  const auto own = static_cast<std::size_t>(
      std::count_if(literals.begin(), literals.end(), [](const CellLiteral& l) { return !l.fixed; }));
  if (own == 0 || own > kMostLiterals) return std::nullopt;
  // As the smart copy's run takes it: without blanks, then normalised.
  std::string t;
  t.reserve(text.size());
  for (const char c : text)
    if (c != ' ') t += c;
  if (t.empty() || t.size() >= kTextLimit || t.find_first_of(",\x01\x02") != std::string::npos) return std::nullopt;
  if (!NormalizeTermQuietly(t)) return std::nullopt;
  // The normaliser frames the text with zeros ("00#", "000~" before it,
  // "#00" after it); every other number of the text must be the input
  // line's next number as it stands.
  const std::size_t head = t.find_first_not_of('0');
  if (head != 2 && head != 3) return std::nullopt;
  if (t.size() < head + 3 || t.compare(t.size() - 3, 3, "#00") != 0) return std::nullopt;
  PreparedFormula f(eval::kSmartProfile);
  std::string marked(t, 0, head);
  marked.reserve(t.size());
  std::size_t k = 0;
  std::size_t groups = 0;
  for (std::size_t i = head; i < t.size();) {
    if (i == t.size() - 2) {
      marked += "00";
      break;
    }
    // A name's digits are part of it.
    if (Is(t[i], eval::kLetter)) {
      for (; i < t.size() - 2 && (Is(t[i], eval::kLetter) || Is(t[i], eval::kDigit)); ++i) marked += t[i];
      continue;
    }
    if (!Is(t[i], eval::kNumberChar)) {
      marked += t[i++];
      continue;
    }
    std::size_t j = i;
    while (j < t.size() && Is(t[j], eval::kNumberChar)) ++j;
    if (k == literals.size()) return std::nullopt;
    const CellLiteral& l = literals[k];
    if (!l.fixed && l.at + l.size > cellText.size()) return std::nullopt;
    if (std::string_view(t).substr(i, j - i) != (l.fixed ? l.text : cellText.substr(l.at, l.size)))
      return std::nullopt;
    if (literals[k].fixed) {
      marked.append(t, i, j - i);
    } else {
      marked += kLiteral;
      marked += static_cast<char>(kLiteralIndex + f.literals_.size());
      f.literals_.push_back(Literal{0, static_cast<std::uint32_t>(literals[k].at),
                                    static_cast<std::uint32_t>(literals[k].size), literals[k].group});
      groups = std::max<std::size_t>(groups, literals[k].group);
    }
    ++k;
    i = j;
  }
  if (k != literals.size()) return std::nullopt;
  PreparedFormulaCompiler compiler(f, &nameValue, own);
  if (!compiler.Compile(marked) || !compiler.UsesEveryLiteral()) return std::nullopt;
  for (std::size_t n = 0; n < own; ++n) f.literals_[n].slot = compiler.LiteralSlot(n);
  compiler.GroupSteps(groups <= kMostGroups ? groups : 0, shared);
  return f;
}

bool PreparedFormula::KeepsGroups() const {
  return !groups_.empty() && std::none_of(groups_.begin(), groups_.end(), [](const Group& g) {
    return g.output == std::numeric_limits<std::uint32_t>::max();
  });
}

bool PreparedFormula::EvaluateCell(const SettingsState& settings, std::string_view inputLine, double& y,
                                   std::span<const int> keys) const {
  const bool degrees = settings.gDEGflag == -1;
  const bool radians = settings.gRADflag == -1;
  double* slot = slots_.data();
  // The groups whose values are known for their keys (bit g - 1 of group g),
  // and those to keep once the cell is done.
  std::uint64_t known = 0, toKeep = 0;
  if (!groups_.empty() && keys.size() == groups_.size()) {
    for (std::size_t g = 0; g < groups_.size(); ++g) {
      const Group& group = groups_[g];
      if (group.output == std::numeric_limits<std::uint32_t>::max() || keys[g] < 0 || keys[g] >= kMostKeys)
        continue;
      const auto key = static_cast<std::size_t>(keys[g]);
      std::vector<double>& values = group.Values();
      if (values.empty()) values.assign(kMostKeys, std::numeric_limits<double>::quiet_NaN());
      if (!std::isnan(values[key])) {
        slot[group.output] = values[key];
        known |= std::uint64_t{1} << g;
      } else {
        toKeep |= std::uint64_t{1} << g;
      }
    }
  }
  auto skipped = [known](std::uint32_t group) { return group != 0 && ((known >> (group - 1)) & 1) != 0; };
  try {
    for (const Literal& l : literals_)
      if (!skipped(l.group)) slot[l.slot] = eval::ReadOperand(inputLine.substr(l.at, l.size));
    for (const Step& s : steps_) {
      if (skipped(s.group)) continue;
      if (!Make(s, slot[s.a], slot[s.b], degrees, radians, slot[s.to])) return false;
    }
  } catch (const NotPlain&) {
    return false;
  } catch (const VbError&) {
    return false;
  }
  if (!std::isfinite(slot[result_])) return false;
  for (std::size_t g = 0; toKeep != 0; ++g, toKeep >>= 1)
    if ((toKeep & 1) != 0) groups_[g].Values()[static_cast<std::size_t>(keys[g])] = slot[groups_[g].output];
  y = slot[result_];
  return true;
}

bool PreparedFormula::Applies(Program& program) const {
  const EvaluationState& evaluation = program.evaluation();
  // States in which the text road takes another way than the plain one.
  if (evaluation.gEvalStatus == -999) return false;
  if (hasBrackets_ && evaluation.gErrShownflag != 0) return false;
  if (hasBrackets_ && profile_->bracketStop == eval::BracketStop::AfterUnknownName && evaluation.gInputErrflag == -1) {
    return false;
  }
  return !usesVariable_ || evaluation.*profile_->runClick == eval::kRunVariClick;
}

bool PreparedFormula::Evaluate(Program& program, double x, double& y) const {
  if (!Applies(program)) return false;
  const SettingsState& settings = program.settings();
  const bool degrees = settings.gDEGflag == -1;
  const bool radians = settings.gRADflag == -1;
  double* slot = slots_.data();
  try {
    // The variable enters as its number text.
    if (usesVariable_) {
      slot[0] = eval::ReadBackValue(x);
      if (!IsTextValue(slot[0])) return false;
    }
    for (const Step& s : steps_) {
      if (!Make(s, slot[s.a], slot[s.b], degrees, radians, slot[s.to])) return false;
    }
  } catch (const NotPlain&) {
    return false;
  } catch (const VbError&) {
    return false;
  }
  program.evaluation().gEvalErrflag = 0;
  y = slot[result_];
  return true;
}

std::size_t PreparedFormula::Evaluate(Program& program, const double* x, double* y, std::size_t n) const {
  n = std::min(n, kBlock);
  if (n == 0 || !Applies(program)) return 0;
  const SettingsState& settings = program.settings();
  const bool degrees = settings.gDEGflag == -1;
  const bool radians = settings.gRADflag == -1;
  // Slot after slot, a row of kBlock lanes each; the constants fill their
  // rows once, the rest is written by the steps before it is read.
  if (lanes_.empty()) {
    lanes_.resize(slots_.size() * kBlock);
    for (std::size_t s = 0; s < slots_.size(); ++s) std::fill_n(lanes_.data() + s * kBlock, kBlock, slots_[s]);
  }
  double* lanes = lanes_.data();
  // The variable enters as its number text. A lane that fails ends the
  // block there: the points after it wait for the text road's point.
  if (usesVariable_) {
    std::copy_n(x, n, lanes);
    n = TextLanes<Op::Bracket>(lanes, n);
  }
  for (const Step& s : steps_) {
    if (n == 0) return 0;
    switch (s.op) {
      case Op::Add: n = MakeLanes<Op::Add>(s, lanes, n, degrees, radians); break;
      case Op::Subtract: n = MakeLanes<Op::Subtract>(s, lanes, n, degrees, radians); break;
      case Op::Multiply: n = MakeLanes<Op::Multiply>(s, lanes, n, degrees, radians); break;
      case Op::Divide: n = MakeLanes<Op::Divide>(s, lanes, n, degrees, radians); break;
      case Op::Power: n = MakeLanes<Op::Power>(s, lanes, n, degrees, radians); break;
      case Op::IntDivide: n = MakeLanes<Op::IntDivide>(s, lanes, n, degrees, radians); break;
      case Op::Bracket: n = MakeLanes<Op::Bracket>(s, lanes, n, degrees, radians); break;
    }
  }
  if (n == 0) return 0;
  program.evaluation().gEvalErrflag = 0;
  std::copy_n(lanes + std::size_t{result_} * kBlock, n, y);
  return n;
}

RunFormula::RunFormula(Program& program, eval::Copy copy, std::string text)
    : program_(program), copy_(copy), text_(std::move(text)), prepared_(PreparedFormula::Prepare(copy, text_)) {
  program_.FillTextTables();
}

double RunFormula::Result(double x) {
  // A plot draws between runs and within multi-plots; drawing may leave the
  // wide vector registers in use, which slows every point (see there).
  ClearVectorUpperState();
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

std::size_t RunFormula::Results(const double* x, double* y, std::size_t n) {
  if (!prepared_) return 0;
  ClearVectorUpperState();
  std::size_t done = 0;
  while (done < n) {
    const std::size_t block = std::min(n - done, block_);
    const std::size_t answered = prepared_->Evaluate(program_, x + done, y + done, block);
    done += answered;
    if (answered < block) {
      block_ = 1;
      break;
    }
    block_ = std::min(block_ * 2, PreparedFormula::kBlock);
  }
  return done;
}

double RunAhead::Result(RunFormula& formula, double x) {
  if (formula_ == &formula && next_ < answered_ &&
      std::bit_cast<std::uint64_t>(x_[next_]) == std::bit_cast<std::uint64_t>(x)) {
    return y_[next_++];
  }
  formula_ = &formula;
  next_ = answered_ = 0;
  const std::size_t n = upcoming_(x, x_, kAhead);
  if (n > 0 && std::bit_cast<std::uint64_t>(x_[0]) == std::bit_cast<std::uint64_t>(x)) {
    answered_ = formula.Results(x_, y_, n);
  }
  if (answered_ == 0) return formula.Result(x);
  return y_[next_++];
}

}  // namespace kv
