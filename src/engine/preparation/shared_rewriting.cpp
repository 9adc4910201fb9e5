/*
 * Passes an expression through the rewriting classes and carries the text from one to the next.
 * Logarithm terms are rewritten pass by pass until none is left or a pass changes nothing. A whole
 * line is instead split, rewritten in its middle part and joined again, for factorials first and
 * then for E notation, each step guided by flags in EvaluationState.
 */
#include "engine/preparation/shared_rewriting.h"

#include <exception>

#include "common/evaluation_state.h"
#include "common/program.h"
#include "engine/preparation/e_notation.h"
#include "engine/preparation/factorial_check.h"
#include "engine/preparation/factorial_values.h"
#include "engine/preparation/line_splitter.h"
#include "engine/preparation/log_terms.h"
#include "engine/preparation/prep_text.h"

namespace kv {

namespace {

bool HasLogTerm(const std::string& s) {
  return s.find("LG(") != std::string::npos || s.find("LN(") != std::string::npos ||
         s.find("LB(") != std::string::npos;
}

}  // namespace

void ChangeLogTerms(Program& program, const std::string& expression, std::string& result) {
  clscLog log(program);
  std::string copy = expression;
  const long n = Len(expression);
  // One pass per character is the upper bound, so the loop ends even if each pass leaves a term;
  // an empty expression makes no pass.
  for (long k = 0; k < n; ++k) {
    copy = prep::Clean(copy);
    if (!HasLogTerm(copy)) break;
    log.setXString(copy);
    // Asking again would only repeat a refusal, message and all, or give
    // the same text (a term without its ")").
    if (log.Refused() || log.yString() == copy) break;
    copy = log.yString();
  }
  result = copy;
}

std::string ChangeFactAndE(Program& program, std::string& expression) {
  EvaluationState& st = program.evaluation();
  auto refuse = [&] {
    program.MsgBox(program.txt(Tbl::gTxtMsg, 1) + std::string(prep::kLfCr) + Space(30) + "(ErrPlotten010)");
    return std::string();
  };
  try {
    clssDividefrmFun splitter(program);
    clsCheckFaKufrmFun check(program);
    clsFact factorials(program);
    clsChangeStrE eNotation(program);

    splitter.setClsStr(expression);
    if (st.gHasFakuflag != 0) {
      check.setSFaku(splitter.clssM());
      if (st.gFakuOKflag == 0) return refuse();
      factorials.setXEqString(splitter.clssM());
      if (factorials.ResultEq().empty()) return refuse();  // refused, and reported
      expression = splitter.clssL() + factorials.ResultEq() + splitter.clssR();
    }

    // The factorial step may have changed the line, so it is split again; the old middle part
    // would bring the factorials back.
    splitter.setClsStr(expression);
    if (st.gHasEflag != 0) {
      eNotation.setSString(splitter.clssM());
      if (st.gChangeEOKflag == 0) return "";
      expression = splitter.clssL() + eNotation.XsNoE() + splitter.clssR();
    }
    return expression;
  } catch (const std::exception&) {
    return refuse();
  }
}

}  // namespace kv
