#include "engine/preparation/sub_equations.h"

#include <string_view>

#include "common/evaluation_state.h"
#include "common/program.h"
#include "engine/preparation/prep_text.h"
#include "engine/preparation/token_rules.h"
#include "platform/model/form.h"
#include "platform/model/list_box.h"

namespace kv {

namespace {

using prep::At;
using prep::In;

// The scan knows the first twelve function codes; it examines their "(" in
// its turn, so that a name right after it is found.
constexpr std::size_t kScanCodes = 12;

constexpr SubEquationSubstitution::Copy kUniversalCopy{host::frmUniSubEq::subEqList1, true, "(ErrClass073)",
                                                       "(ErrClass074)"};
constexpr SubEquationSubstitution::Copy kPlotCopy{host::frmPlottSubEq::PlottSubEqList, false, "(ErrClass072)",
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

bool SubEquationSubstitution::ReadSubEqTable(Integer caseValue) {
  // Other case values leave the table as it is (empty on a new instance).
  if (caseValue != 1) return true;
  try {
    ListBox& list = program_.windows().control(copy_.list);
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
    return true;
  } catch (const std::exception&) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + std::string(prep::kLfCr) + copy_.readTag);
    program_.evaluation().gEvalStatus = -999;
    return false;
  }
}

std::string SubEquationSubstitution::InsertSigns(const std::string& t) const {
  if (copy_.bracketRule) {
    return prep::InsertStars(t, [](std::string_view token, char after) {
      if (after == '(')
        return prep::IsFunctionName(token) || prep::EndsInFunctionName(token) ? prep::kNoStar : token.size() - 1;
      if (prep::IsENumber(token) || prep::IsLetter(token.front())) return prep::kNoStar;
      return prep::DigitLetterGap(token);
    });
  }
  return prep::InsertStars(t, [](std::string_view token, char) {
    if (token.size() == 1 || (prep::IsLetter(token.front()) && token.front() != 'E') || prep::IsENumber(token))
      return prep::kNoStar;
    return prep::DigitLetterGap(token);
  });
}

void SubEquationSubstitution::SubstituteSubEq() {
  const bool listRead = ReadSubEqTable(case_);
  EvaluationState& st = program_.evaluation();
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
      // The scan stops. A status left by the caller is cleared; a list that
      // could not be read stays a refusal the caller can see.
      st.gEvalStatus = listRead ? 0 : -999;
      return;
    }
    if (Len(w) - g < 3) break;
    const char op = At(w, g);
    if (!In(op, prep::kOperators)) {
      ++g;
      continue;
    }
    const char next = At(w, g + 1);
    if (prep::IsFunctionCode(Mid(w, g + 1, 4), kScanCodes)) {
      ++g;
      continue;
    }
    const bool name = prep::IsLetter(next);
    const bool numberInBracket = !name && In(next, prep::kNumberChars) && op == '(';
    if (!name && !numberInBracket) {
      g += In(next, prep::kNumberChars) ? 2 : 1;
      continue;
    }
    const long m = prep::FindNameEnd(w, g + 1);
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
