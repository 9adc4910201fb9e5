// The run, the bracket routine and the operator passes.
//
// The evaluation is defined as text rewriting: every operator and every
// bracket replaced in the whole expression text by the number text of its
// value. Here the brackets are resolved through an output buffer and a stack
// of open brackets (innermost first, left to right, as the rewriting does),
// and a text without brackets is cut once into operands and operators. Every
// computed value still becomes the value its 15-digit number text reads as,
// and every operand is read only when the pass that consumes it reaches it,
// so results and failures are the same.
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/evaluation_state.h"
#include "common/program.h"
#include "engine/evaluators/char_classes.h"
#include "engine/evaluators/evaluator_engine.h"
#include "engine/evaluators/evaluators.h"
#include "platform/model/form.h"
#include "platform/model/label.h"
#include "platform/runtime/fifteen_digits.h"

namespace kv::eval {
namespace {

constexpr std::size_t kTextLimit = 32767;

using digits::kPow10;

double Checked(double x) {
  if (!std::isfinite(x)) throw VbError(kErrOverflow);
  return x;
}

// The power operation of the run time: no real result is a run-time error.
double Power(double x, double y) {
  if (x < 0 && y != std::floor(y)) throw VbError(kErrInvalidCall);
  if (x == 0 && y < 0) throw VbError(kErrDivisionByZero);
  return Checked(std::pow(x, y));
}

// Val for the common operand: an optional blank and sign, digits and at most
// one point, nothing else. With at most 15 significant digits and 22
// decimals both the digits and the power of ten are exact, so one division
// gives the correctly rounded value, as Val does. Anything else goes to Val.
double FastVal(std::string_view s) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  if (i < n && s[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  std::uint64_t mantissa = 0;
  int digits = 0, decimals = 0;
  bool point = false;
  for (; i < n; ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      if (mantissa != 0 || c != '0') ++digits;
      if (digits > 15) return Val(s);
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
      if (point) ++decimals;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return Val(s);
    }
  }
  if (mantissa == 0) return 0.0;
  if (decimals > 22) return Val(s);
  const double v = static_cast<double>(mantissa) / kPow10[decimals];
  return negative ? -v : v;
}

// One operand of a text without brackets: either a stretch of the text, read
// with Val when an operator needs it, or a value written back by a pass.
struct Operand {
  std::string_view raw;
  double value;   // valid when read
  double origin;  // written-back value before rounding; its Str is the text
  bool read;
  bool written;
};

Operand RawOperand(std::string_view raw) { return Operand{raw, 0, 0, false, false}; }

// The pass (1 to 4) that computes an operator.
int PassOf(char c) {
  switch (c) {
    case '^': return 1;
    case '*': case '/': return 2;
    case '\\': return 3;
    default: return 4;
  }
}

double ValueOf(Operand& o) {
  if (!o.read) {
    o.value = FastVal(o.raw);
    o.read = true;
  }
  return o.value;
}

// A small array on the stack, on the heap when it grows beyond that.
template <class T, std::size_t N>
class Scratch {
 public:
  explicit Scratch(std::size_t n) {
    if (n > N) {
      heap_ = std::make_unique_for_overwrite<T[]>(n);
      data_ = heap_.get();
    }
  }
  T& operator[](std::size_t i) { return data_[i]; }

 private:
  T inline_[N];
  std::unique_ptr<T[]> heap_;
  T* data_ = inline_;
};

}  // namespace

double WriteBackByText(double x) {
  char buf[40];
  const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
  return Val(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)));
}

namespace {

void AppendNumber(std::string& out, double x) {
  char buf[32];
  out.append(buf, StrChars(x, buf));
}

}  // namespace

std::string NumberText(double x) {
  char buf[32];
  return std::string(buf, StrChars(x, buf));
}

double ReadOperand(std::string_view text) { return FastVal(text); }

bool ReadPlainDecimal(std::string_view text, double& value) {
  std::size_t from = 0, to = text.size();
  while (from < to && text[from] == ' ') ++from;
  while (to > from && text[to - 1] == ' ') --to;
  std::size_t i = from;
  if (i < to && (text[i] == '+' || text[i] == '-')) ++i;
  int digits = 0, significant = 0, decimals = 0;
  bool point = false;
  for (; i < to; ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      ++digits;
      if (significant > 0 || c != '0') ++significant;
      if (point) ++decimals;
    } else {
      return false;
    }
  }
  // Long runs of zeros stay with the road, which has its own length limits.
  if (digits == 0 || significant > 15 || decimals > 22 || to - from > 40) return false;
  value = FastVal(text.substr(from, to - from));
  return true;
}

double ReadBackByText(double x) {
  char buf[32];
  return FastVal(std::string_view(buf, StrChars(x, buf)));
}

namespace {

std::string TextOf(const Operand& o) { return o.written ? NumberText(o.origin) : std::string(o.raw); }

}  // namespace

Engine::Engine(Program& program, const Profile& profile, const std::string& variText, bool withoutOwnConstants)
    : program_(program), profile_(profile), variText_(variText), withoutOwnConstants_(withoutOwnConstants) {}

int Engine::Message(const std::string& prompt) { return program_.MsgBox(prompt); }
const std::string& Engine::EvalMsg(int n) { return program_.txt(Tbl::gTxtEvalMsg, n); }
const std::string& Engine::Msg(int n) { return program_.txt(Tbl::gTxtMsg, n); }

void Engine::HideLabel(const HostControl<Label>& label) {
  if (label.empty()) return;
  // Only a loaded window shows its label; naming an unloaded one would load
  // it (and run its set-up) in the middle of another window's evaluation.
  if (Form* f = program_.windows().loadedForm(label.window)) f->control(label.control).setVisible(false);
}

void Engine::SetPointer(int shape) {
  if (program_.services().screen) program_.services().screen->setMousePointer(shape);
}

void Engine::RunFailure() {
  HideLabel(profile_.generalLabel);
  SetPointer(vbDefault);
  Message(EvalMsg(8) + "\n\r" + profile_.generalTag);
  program_.evaluation().gEvalStatus = -999;
  if (profile_.generalSetsEvalErrflag) program_.evaluation().gEvalErrflag = -1;
}

double Engine::CalcEqtx(std::string& t) {
  program_.evaluation().gEvalErrflag = 0;
  try {
    if (t.size() >= kTextLimit) throw VbError(kErrOverflow);

    // Only "." is a decimal point; a comma behind a carriage return is not looked at.
    const std::size_t comma = t.find(',');
    if (comma != std::string::npos && t.find('\r') > comma) {
      Message(Msg(5) + " ... (" + t + ")");
      program_.evaluation().gEvalErrflag = -1;
      return 0;
    }

    // The normaliser upper-cases the text itself.
    if (profile_.trimsAndRemovesBlanks) {
      std::size_t w = 0;
      for (char c : t) {
        if (c != ' ') t[w++] = c;
      }
      t.resize(w);
    }
    if (!(profile_.trimsAndRemovesBlanks && t.empty())) NormalizeTerm(program_, t);

    // A refused text is never evaluated: its value would follow an error box.
    if (program_.evaluation().gEvalErrflag == -1) return 0;

    if (program_.evaluation().gEvalStatus == -999) {
      switch (profile_.staleStatus) {
        case StaleStatus::HideLabelAndArrow:
          HideLabel(profile_.staleLabel);
          SetPointer(vbArrow);
          break;
        case StaleStatus::Arrow:
          SetPointer(vbArrow);
          break;
        case StaleStatus::KeepMark:
          break;
      }
      return 0;
    }
    return SolveBrackets(t);
  } catch (const VbError&) {
    RunFailure();
    return 0;
  }
}

double Engine::SolveBrackets(std::string& t) {
  if (!profile_.bracketsCatchErrors) return SolveBracketsBody(t);
  try {
    return SolveBracketsBody(t);
  } catch (const VbError&) {
    Message(Msg(1) + "\n\r" + profile_.bracketErrorTag);
    // The 0 after the message is no value: a caller that stores or shows
    // one must see the failure.
    program_.evaluation().gEvalErrflag = -1;
    return 0;
  }
}

double Engine::SolveBracketsBody(std::string& t) {
  const std::size_t firstClose = t.find(')');
  if (firstClose != std::string::npos) {
    // buf is the text as the rewriting would hold it: everything left of the
    // next ")" with the brackets before it already replaced by numbers.
    std::string buf;
    buf.reserve(t.size() + 32);
    Scratch<std::size_t, 64> opens(static_cast<std::size_t>(std::count(t.begin(), t.end(), '(')));
    std::size_t depth = 0;
    Integer applied = 0;
    std::size_t from = 0;
    for (std::size_t close = firstClose; close != std::string::npos; close = t.find(')', from)) {
      for (std::size_t k = from; k < close; ++k) {
        if (t[k] == '(') opens[depth++] = buf.size() + (k - from);
      }
      buf.append(t, from, close - from);
      from = close + 1;

      if (profile_.bracketStop == BracketStop::WhenFailureMarked && !buf.empty() && program_.evaluation().gEvalStatus == -999) {
        return 0;
      }
      if (depth == 0) {
        Message(EvalMsg(2));
        program_.evaluation().gEvalStatus = -999;
        return 0;
      }
      const std::size_t p = opens[--depth];  // index of the "("

      double v;
      {
        std::string_view inner = std::string_view(buf).substr(p + 1);
        std::string substituted;
        if (CheckNameExist(inner)) {
          substituted = SubstituteNames(inner);
          inner = substituted;
        }
        if (profile_.bracketStop == BracketStop::AfterUnknownName && program_.evaluation().gInputErrflag == -1) return 0;
        v = CalcOperators(inner);
      }

      // The three characters before the "(" (fewer when the bracket is at the start).
      std::string_view code;
      if (p >= 3) code = std::string_view(buf).substr(p - 3, 3);
      else if (p == 2) code = std::string_view(buf).substr(0, 3);

      // "XSIN(" is the name XSIN before a bracket, not X times a sine.
      const bool trig = code == "SIN" || code == "COS" || code == "TAN" || code == "COT";
      double r = 0;
      if (trig && p >= 4 && Is(buf[p - 4], kLetter)) {
        applied = 0;
      } else {
        r = CalcFunValue(code, v, applied);
      }
      if (applied != 0) {
        // The three characters before the "(" go with the bracket. After a
        // reported pole every bracket counts as a function, so they may hold
        // a "(" of an enclosing bracket, which is then gone from the text.
        if (p < 3) throw VbError(kErrInvalidCall);
        buf.resize(p - 3);
        while (depth > 0 && opens[depth - 1] >= buf.size()) --depth;
        AppendNumber(buf, r);
      } else {
        buf.resize(p);
        AppendNumber(buf, v);
      }
    }
    const bool unclosed = depth > 0 || t.find('(', from) != std::string::npos;
    buf.append(t, from, std::string::npos);
    t.swap(buf);
    if (unclosed) {
      Message(EvalMsg(3));
      program_.evaluation().gEvalStatus = -999;
      return 1;
    }
  } else if (t.find('(') != std::string::npos) {
    Message(EvalMsg(3));
    program_.evaluation().gEvalStatus = -999;
    return 1;
  }
  if (CheckNameExist(t)) t = SubstituteNames(t);
  return CalcOperators(t);
}

double Engine::CalcOperators(std::string_view t) {
  if (t.empty()) return 0;

  std::size_t count = 0;
  for (char c : t) {
    if (Is(c, kCodedOperator)) ++count;
  }
  Scratch<Operand, 32> operands(count + 1);
  Scratch<char, 32> ops(count);
  std::size_t start = 0, n = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (!Is(t[i], kCodedOperator)) continue;
    operands[n] = RawOperand(t.substr(start, i - start));
    ops[n++] = t[i];
    start = i + 1;
  }
  operands[n] = RawOperand(t.substr(start));

  for (int pass = 1; pass <= 4; ++pass) {
    // Left to right; each result is the left operand of the next operator of the set.
    std::size_t w = 0;
    for (std::size_t j = 0; j < n; ++j) {
      const char c = ops[j];
      Operand& right = operands[j + 1];
      if (PassOf(c) != pass) {
        ops[w] = c;
        ++w;
        if (w != j + 1) operands[w] = right;
        continue;
      }
      Operand& left = operands[w];
      const double x = ValueOf(left);
      const double y = ValueOf(right);
      double r = 0;
      switch (c) {
        case '#': r = x + y; break;
        case '~': r = x - y; break;
        case '*': r = x * y; break;
        case '/':
          if (y == 0) {
            Message(EvalMsg(6) + "\r" + "( " + TextOf(left) + "/" + TextOf(right) + " )");
            program_.evaluation().gEvalStatus = -999;
            return 1;
          }
          r = x / y;
          break;
        case '^': r = Power(x, y); break;
        case '\\': {
          if (y == 0) {
            Message(EvalMsg(6));
            program_.evaluation().gEvalStatus = -999;
            return 1;
          }
          const Long xi = CLng(x);
          const Long yi = CLng(y);
          if (yi == 0) throw VbError(kErrDivisionByZero);
          if (xi == std::numeric_limits<Long>::min() && yi == -1) throw VbError(kErrOverflow);
          r = static_cast<double>(xi / yi);
          break;
        }
      }
      Checked(r);
      left = Operand{std::string_view(), WriteBackValue(r), r, true, true};
    }
    n = w;
  }
  return ValueOf(operands[0]);
}

}  // namespace kv::eval
