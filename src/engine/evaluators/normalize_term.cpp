// The expression normaliser shared by the three evaluators.
//
// Each step is a linear pass that copies the text only when it has something
// to change, so the common text costs a handful of scans. Every insertion
// step covers the whole text, including what earlier insertions of the same
// step pushed to the right (otherwise the last "*" of a long text could be
// left out, and "2(3)" would read as 23).
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "common/evaluation_state.h"
#include "common/line_checks.h"
#include "common/program.h"
#include "engine/evaluators/char_classes.h"
#include "engine/evaluators/evaluators.h"

namespace kv {
namespace {

using eval::Is;

// Positions were 16-bit: a working text of this length or more cannot be handled.
constexpr std::size_t kTextLimit = 32767;

void CheckLength(std::size_t length) {
  if (length >= kTextLimit) throw VbError(kErrOverflow);
}

const std::array<char, 256>& UpperTable() {
  // The run time's upper case, byte by byte; constant once built.
  static const std::array<char, 256> table = [] {
    std::string all(256, '\0');
    for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<char>(i);
    const std::string upper = UCase(all);
    std::array<char, 256> t{};
    for (int i = 0; i < 256; ++i) t[static_cast<std::size_t>(i)] = upper[static_cast<std::size_t>(i)];
    return t;
  }();
  return table;
}

struct LongName {
  std::string_view name;  // with its "("
  std::string_view code;
};

// Tried in this order at each position: the seven-character names first, so
// that "ARSINH(" is coded before "SINH(" could match inside it.
constexpr std::array<LongName, 12> kLongNames = {{
    {"ARSINH(", "ASH"}, {"ARCOSH(", "ACH"}, {"ARTANH(", "ATH"}, {"ARCOTH(", "AOH"},
    {"ARCTAN(", "ATN"}, {"ARCSIN(", "ASN"}, {"ARCCOS(", "ACN"}, {"ARCCOT(", "ACT"},
    {"SINH(", "SIH"},   {"COSH(", "COH"},   {"TANH(", "TAH"},   {"COTH(", "CTH"},
}};

// The three-letter names the "+" and "*" rules look for (not the other codes).
bool ShortNameAt(const std::string& s, std::size_t i) {
  if (i + 3 > s.size()) return false;
  const char* p = s.data() + i;
  switch (p[0]) {
    case 'S': return (p[1] == 'I' && p[2] == 'N') || (p[1] == 'Q' && p[2] == 'R');
    case 'C': return p[1] == 'O' && (p[2] == 'S' || p[2] == 'T');
    case 'T': return p[1] == 'A' && p[2] == 'N';
    case 'L': return p[1] == 'G' && p[2] == 'N';
    case 'E': return p[1] == 'X' && p[2] == 'P';
    case 'A': return p[1] == 'B' && p[2] == 'S';
    default: return false;
  }
}

// Trimmed, upper-cased and framed: "00" before a leading "+", "000" before a
// leading "-", "00+" before anything else, "+00" behind.
std::string FramedUpper(std::string_view in) {
  std::size_t b = 0, e = in.size();
  while (b < e && in[b] == ' ') ++b;
  while (e > b && in[e - 1] == ' ') --e;
  const std::array<char, 256>& up = UpperTable();
  const char first = b < e ? up[static_cast<unsigned char>(in[b])] : '\0';
  const std::string_view prefix = first == '+' ? "00" : first == '-' ? "000" : "00+";
  std::string s;
  s.resize(prefix.size() + (e - b) + 3);
  char* w = s.data();
  std::memcpy(w, prefix.data(), prefix.size());
  w += prefix.size();
  for (std::size_t i = b; i < e; ++i) *w++ = up[static_cast<unsigned char>(in[i])];
  std::memcpy(w, "+00", 3);
  return s;
}

// Long function names to their codes, then every blank removed. A name
// whose bracket is never closed is coded all the same, so that the bracket
// check reports the missing ")" as it does after SIN(.
void CodeLongNamesAndRemoveBlanks(std::string& s) {
  std::string out;
  bool changed = false;
  std::size_t copied = 0;  // s[0, copied) is in out (once changed)
  auto startChange = [&](std::size_t upTo) {
    if (!changed) {
      out.reserve(s.size());
      changed = true;
    }
    out.append(s, copied, upTo - copied);
  };
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (c == ' ') {
      startChange(i);
      copied = ++i;
      continue;
    }
    if ((c == 'A' && i + 1 < s.size() && s[i + 1] == 'R') || ((c == 'S' || c == 'C' || c == 'T') && i + 4 < s.size() && s[i + 3] == 'H')) {
      const LongName* match = nullptr;
      for (const LongName& ln : kLongNames) {
        if (s.compare(i, ln.name.size(), ln.name) == 0) {
          match = &ln;
          break;
        }
      }
      if (match != nullptr) {
        const std::size_t open = i + match->name.size() - 1;
        startChange(i);
        out += match->code;
        copied = i = open;  // the "(" and all after it stay
        continue;
      }
    }
    ++i;
  }
  if (!changed) return;
  out.append(s, copied, std::string::npos);
  s.swap(out);
}

// "(SIN" becomes "(+SIN", so that the "*" rule below leaves it alone.
void SignBeforeFunctionInBracket(std::string& s) {
  std::size_t i = s.find('(');
  while (i != std::string::npos && !ShortNameAt(s, i + 1)) i = s.find('(', i + 1);
  if (i == std::string::npos) return;
  std::string out;
  out.reserve(s.size() + 8);
  out.append(s, 0, i);
  for (; i < s.size(); ++i) {
    out += s[i];
    if (s[i] == '(' && ShortNameAt(s, i + 1)) out += '+';
  }
  s.swap(out);
}

// Two operators in a row and "()" are reported one by one and kept; a
// closing bracket before a number stops the normaliser (false). With no
// program (a quiet check) any finding is a false and nothing is shown.
bool CheckPairs(Program* program, const std::string& s) {
  // A text that stops inside a bracket ("SIN(1+") is missing its ")" first:
  // the pair that the frame's "+" makes of its last sign is no fault of its own.
  const bool unclosed = std::count(s.begin(), s.end(), '(') > std::count(s.begin(), s.end(), ')');
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    const char a = s[i], b = s[i + 1];
    const bool pair = (a == '(' && b == ')') || (Is(a, eval::kPlainOperator) && Is(b, eval::kPlainOperator));
    const bool closeBeforeNumber = !pair && a == ')' && Is(b, eval::kNumberChar);
    if (!pair && !closeBeforeNumber) continue;
    if (program == nullptr) return false;
    EvaluationState& st = program->evaluation();
    if (pair && unclosed) {
      program->MsgBox(program->txt(Tbl::gTxtEvalMsg, 3));
      st.gEvalStatus = -999;
      st.gEvalErrflag = -1;
      return false;
    }
    if (pair) {
      st.gEvalErrflag = -1;
      program->MsgBox(OperatorPairMessage(*program, std::string{a, b}));
    } else {
      program->MsgBox(program->txt(Tbl::gTxtEvalMsg, 14) + " ***   " + a + b + "   ***  " + "\n\r" + "(ErrClass087b)");
      st.gEvalStatus = -999;
      st.gEvalErrflag = -1;
      return false;
    }
  }
  return true;
}

// The implicit "*" between ")" and "(", before a function name that follows
// neither an operator nor a letter, and between a number character and "(".
// None of these inserts a character that another of them looks at, so one
// pass does all three.
void MulBeforeBracketsAndFunctions(std::string& s) {
  auto before = [&s](std::size_t i) {  // a "*" goes before s[i]
    return i > 0 && i + 3 < s.size() && s[i + 3] == '(' && ShortNameAt(s, i) && !Is(s[i - 1], eval::kBeforeFunction) &&
           !Is(s[i - 1], eval::kLetter);
  };
  auto after = [&s](std::size_t i) {  // a "*" goes after s[i]
    return i + 1 < s.size() && s[i + 1] == '(' && (Is(s[i], eval::kNumberChar) || s[i] == ')');
  };
  std::size_t i = 0;
  while (i < s.size() && !before(i) && !after(i)) ++i;
  if (i == s.size()) return;
  std::string out;
  out.reserve(s.size() + 16);
  out.append(s, 0, i);
  for (; i < s.size(); ++i) {
    if (before(i)) out += '*';
    out += s[i];
    if (after(i)) out += '*';
  }
  s.swap(out);
}

// Tokens between two boundaries that do not start with a letter get a "*"
// where a number character first runs into a letter, unless they are one
// number in E notation. The text counts as framed once more ("00+" before,
// "+00" behind), so its first and last token have a boundary on both sides.
void MulInNumberTokens(std::string& s) {
  std::string out;
  std::size_t copied = 0;
  std::size_t start = 0;  // first character of the current token
  for (std::size_t i = 0; i <= s.size(); ++i) {
    if (i < s.size() && !Is(s[i], eval::kBoundary)) continue;
    if (i - start >= 2 && !Is(s[start], eval::kLetter)) {
      int es = 0, otherLetters = 0;
      for (std::size_t k = start; k < i; ++k) {
        if (s[k] == 'E') ++es;
        else if (Is(s[k], eval::kLetter)) ++otherLetters;
      }
      if (otherLetters > 0 || es > 1) {
        for (std::size_t k = start; k + 1 < i; ++k) {
          if (Is(s[k], eval::kNumberChar) && Is(s[k + 1], eval::kLetter)) {
            if (out.empty()) out.reserve(s.size() + 16);
            out.append(s, copied, k + 1 - copied);
            out += '*';
            copied = k + 1;
            break;
          }
        }
      }
    }
    start = i + 1;
  }
  if (copied == 0) return;
  out.append(s, copied, std::string::npos);
  s.swap(out);
}

// The steps of the normaliser; with no program nothing is shown and any
// finding or failure gives false (term unchanged).
bool Normalize(Program* program, std::string& term) {
  std::string s = FramedUpper(term);
  CheckLength(s.size());
  CodeLongNamesAndRemoveBlanks(s);
  SignBeforeFunctionInBracket(s);
  CheckLength(s.size());
  if (!CheckPairs(program, s)) return false;
  MulBeforeBracketsAndFunctions(s);
  CheckLength(s.size());
  CheckLength(s.size() + 6);  // the text framed once more for the token scan
  MulInNumberTokens(s);

  for (std::size_t i = s.find(')'); i != std::string::npos; i = s.find(')', i + 1)) {
    const char next = i + 1 < s.size() ? s[i + 1] : '\0';
    if (next != '\0' && Is(next, eval::kAfterClose)) continue;
    if (program == nullptr) return false;
    std::string shown = ")";
    if (next != '\0') shown += next;
    program->MsgBox(program->txt(Tbl::gTxtEvalMsg, 15) + shown + program->txt(Tbl::gTxtEvalMsg, 13));
    program->evaluation().gEvalStatus = -999;
    program->evaluation().gEvalErrflag = -1;
    return false;
  }

  for (char& c : s) {
    if (c == '+') c = '#';
    else if (c == '-') c = '~';
  }
  term.swap(s);
  return true;
}

}  // namespace

void NormalizeTerm(Program& program, std::string& term) {
  program.evaluation().gEvalErrflag = 0;
  Normalize(&program, term);
}

bool NormalizeTermQuietly(std::string& term) {
  try {
    return Normalize(nullptr, term);
  } catch (const VbError&) {
    return false;
  }
}

}  // namespace kv
