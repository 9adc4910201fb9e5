#include "engine/preparation/sub_equations.h"

#include <array>
#include <string_view>

#include "common/program.h"
#include "engine/preparation/prep_text.h"
#include "platform/model/form.h"
#include "platform/model/list_box.h"

namespace kv {

namespace {

using prep::At;
using prep::In;

constexpr std::string_view kSigns = "+-*/\\^()";     // tokens lie between two of these
constexpr std::string_view kNameStart = "+-*/^\\(";  // a name begins right after one of these
constexpr std::string_view kNameEnd = "*/^\\+-)";    // and ends right before one of these

// Codes whose "(" the scan examines in its turn, so that a name right after
// it is found.
constexpr std::array<std::string_view, 12> kScanCodes = {"LGN(", "SIN(", "COS(", "TAN(", "COT(", "EXP(",
                                                         "SQR(", "ABS(", "ATN(", "ASN(", "ACN(", "ACT("};

constexpr std::array<std::string_view, 20> kBracketFunctions = {
    "SIN",  "COS",  "TAN",    "COT",    "ARCSIN", "ARCCOS", "ARCTAN", "ARCCOT", "SINH", "COSH",
    "TANH", "COTH", "ARSINH", "ARCOSH", "ARTANH", "ARCOTH", "LGN",    "EXP",    "SQR",  "ABS"};

bool EndsWithAny(std::string_view token, std::size_t minLength, std::initializer_list<std::string_view> endings) {
  if (token.size() < minLength) return false;
  for (std::string_view e : endings)
    if (token.substr(token.size() - e.size()) == e) return true;
  return false;
}

// A function name before "(" takes an argument, not a factor.
bool IsBracketFunction(std::string_view token) {
  for (std::string_view f : kBracketFunctions)
    if (token == f) return true;
  return EndsWithAny(token, 4, {"EXP", "SQR", "ABS", "SIN", "COS", "TAN", "COT", "LGN"}) ||
         EndsWithAny(token, 5, {"SINH", "COSH", "TANH", "COTH"}) ||
         EndsWithAny(token, 7, {"ARCSIN", "ARCCOS", "ARCTAN", "ARCCOT", "ARSINH", "ARCOSH", "ARTANH", "ARCOTH"});
}

bool IsENumber(std::string_view token) {
  int es = 0;
  for (char c : token) {
    if (c == 'E') {
      ++es;
    } else if (prep::IsLetter(c)) {
      return false;
    }
  }
  return es == 1;
}

bool IsScanCode(std::string_view four) {
  for (std::string_view c : kScanCodes)
    if (four == c) return true;
  return false;
}

constexpr SubEquationSubstitution::Copy kUniversalCopy{"frmUniSubEq", "subEqList1", true, "(ErrClass073)",
                                                       "(ErrClass074)"};
constexpr SubEquationSubstitution::Copy kPlotCopy{"frmPlottSubEq", "PlottSubEqList", false, "(ErrClass072)",
                                                  "(ErrClass071)"};

}  // namespace

clssubEqlevel::clssubEqlevel(Program& program) : SubEquationSubstitution(program, kUniversalCopy) {}
clssubEqAtFun::clssubEqAtFun(Program& program) : SubEquationSubstitution(program, kPlotCopy) {}

void SubEquationSubstitution::letOrgString(const std::string& line) {
  program_.FillTextTables();
  line_ = line;
}

void SubEquationSubstitution::letCaseOfsubEq(Integer value) {
  program_.FillTextTables();
  case_ = value;
  SubstituteSubEq();
}

void SubEquationSubstitution::ReadSubEqTable(Integer caseValue) {
  // Other case values leave the table as it is (empty on a new instance).
  if (caseValue != 1) return;
  try {
    ListBox& list = program_.windows().form(copy_.formName).control<ListBox>(copy_.listName);
    SubEqTable.assign(static_cast<std::size_t>(list.ListCount()), {});
    for (int i = 0; i < list.ListCount(); ++i) {
      const std::string line = prep::RemoveBlanks(Trim(UCase(list.List(i))));
      const auto eq = line.find('=');
      if (eq == std::string::npos) continue;
      const auto apo = line.find('\'');
      // A comment mark before the "=" leaves no expression to take.
      if (apo != std::string::npos && apo < eq) throw VbError(kErrInvalidCall);
      SubEqTable[static_cast<std::size_t>(i)] = {
          line.substr(0, eq), apo == std::string::npos ? line.substr(eq + 1) : line.substr(eq + 1, apo - eq - 1)};
    }
  } catch (const std::exception&) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + std::string(prep::kLfCr) + copy_.readTag);
    program_.state().gEvalStatus = -999;
  }
}

std::string SubEquationSubstitution::InsertSigns(const std::string& t) const {
  const long n = Len(t);
  std::vector<bool> starAfter(static_cast<std::size_t>(n) + 1, false);
  for (long p = 1; p <= n; ++p) {
    if (!In(At(t, p), kSigns)) continue;
    long q = p + 1;
    while (q <= n && !In(At(t, q), kSigns)) ++q;
    if (q > n) break;
    const std::string token = Mid(t, p + 1, q - p - 1);
    if (token.empty()) continue;
    if (copy_.bracketRule) {
      if (At(t, q) == '(') {
        if (!IsBracketFunction(token)) starAfter[static_cast<std::size_t>(q - 1)] = true;
        continue;
      }
      if (IsENumber(token) || prep::IsLetter(token.front())) continue;
    } else {
      if (token.size() == 1) continue;
      if (prep::IsLetter(token.front()) && token.front() != 'E') continue;
      if (IsENumber(token)) continue;
    }
    for (std::size_t k = 0; k + 1 < token.size(); ++k) {
      if (In(token[k], prep::kNumberChars) && prep::IsLetter(token[k + 1])) {
        starAfter[static_cast<std::size_t>(p) + 1 + k] = true;
        break;
      }
    }
  }
  std::string out;
  out.reserve(t.size() + t.size() / 2);
  for (long p = 1; p <= n; ++p) {
    out += At(t, p);
    if (starAfter[static_cast<std::size_t>(p)]) out += '*';
  }
  return out;
}

void SubEquationSubstitution::SubstituteSubEq() {
  ReadSubEqTable(case_);
  ProgramState& st = program_.state();
  const std::string t = prep::RemoveBlanks(UCase(prep::Frame(line_)));
  if (prep::TooLong(t)) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 2) + std::string(prep::kLfCr) + copy_.substituteTag);
    // Reported: the caller must not take the unchanged result for a substitution.
    st.gEvalStatus = -999;
    return;
  }

  std::string w = InsertSigns(t);
  std::string r;
  long g = 1;
  for (;;) {
    if (st.gEvalStatus == -999) {
      st.gEvalStatus = 0;
      return;
    }
    if (Len(w) - g < 3) break;
    const char op = At(w, g);
    if (!In(op, kNameStart)) {
      ++g;
      continue;
    }
    const char next = At(w, g + 1);
    if (IsScanCode(Mid(w, g + 1, 4))) {
      ++g;
      continue;
    }
    const bool name = prep::IsLetter(next);
    const bool numberInBracket = !name && In(next, prep::kNumberChars) && op == '(';
    if (!name && !numberInBracket) {
      g += In(next, prep::kNumberChars) ? 2 : 1;
      continue;
    }
    long m = 0;
    for (long k = g + 1; k <= Len(w) - 1; ++k) {
      if (In(At(w, k), kNameEnd)) {
        m = k;
        break;
      }
    }
    if (m == 0) {
      ++g;
      continue;
    }
    if (name) {
      const std::string found = Mid(w, g + 1, m - g - 1);
      r += Left(w, g);
      auto row = SubEqTable.begin();
      for (; row != SubEqTable.end(); ++row)
        if (!row->first.empty() && prep::RemoveBlanks(Trim(row->first)) == found) break;
      r += row != SubEqTable.end() ? "(" + row->second + ")" : found;
    } else {
      // A number after "(" runs up to the next terminator.
      r += Left(w, m - 1);
    }
    w = Mid(w, m);
    if (Len(w) <= 3) break;
    g = 1;
  }
  result_ = prep::Unframe(prep::RemoveBlanks(Trim(r + w)));
}

}  // namespace kv
