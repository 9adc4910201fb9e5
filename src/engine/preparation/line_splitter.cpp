/*
 * Cuts an input line into name, value and comment, and tests a value for a decimal comma.
 * setClsStr does all the work at once, so the getters only hand out the parts of the latest line.
 * Each split also overwrites gHasEflag and gHasFakuflag in the shared evaluation state, and
 * chkKomma does so too because it splits through clssDivideSimple.
 */
#include "engine/preparation/line_splitter.h"

#include "common/evaluation_state.h"
#include "common/program.h"
#include "engine/preparation/factorial_operands.h"
#include "engine/preparation/prep_text.h"

namespace kv {

LineSplitter::LineSplitter(Program& program, std::optional<Calculator> calculator)
    : program_(program), calculator_(calculator) {}

void LineSplitter::setClsStr(const std::string& line) {
  program_.FillTextTables();
  line_ = line;
  DivideStr();
}

void LineSplitter::DivideStr() {
  // Cleaning comes before the cut, so the comment loses its blanks and lower case as well: "a = 2
  // 'my note" gives "A=", "2" and "'MYNOTE".
  const std::string s = prep::Clean(line_);
  const auto eq = s.find('=');
  const auto apo = s.find('\'');
  std::string name, value, comment;
  if (apo == std::string::npos) {
    if (eq == std::string::npos) {
      value = s;
    } else {
      name = s.substr(0, eq + 1);
      // Only the first "=" cuts; "A=B=2" leaves "B=2" as the value.
      value = s.substr(eq + 1);
    }
  } else if (eq != std::string::npos && eq < apo) {
    name = s.substr(0, eq + 1);
    value = s.substr(eq + 1, apo - eq - 1);
    comment = s.substr(apo);
  } else {
    // No "=", or the first "=" stands in the comment.
    value = s.substr(0, apo);
    comment = s.substr(apo);
  }

  EvaluationState& st = program_.evaluation();
  const Integer hasE = value.find('E') != std::string::npos ? kTrue : kFalse;
  const Integer hasFaku = value.find('!') != std::string::npos ? kTrue : kFalse;
  st.gHasEflag = hasE;
  st.gHasFakuflag = hasFaku;

  factorialRefused_ = false;
  if (calculator_ && hasFaku == kTrue) {
    FactorialOperandRewriter operands(program_, *calculator_);
    operands.setSChangeFKV(value);
    value = operands.NEWsM();
    factorialRefused_ = operands.Refused();
    // The flags describe the value part as it was cut, whatever ran inside.
    st.gHasEflag = hasE;
    st.gHasFakuflag = hasFaku;
  }

  name_ = std::move(name);
  value_ = std::move(value);
  comment_ = std::move(comment);
}

void chkKomma::setKommaChkTxT(const std::string& line) {
  program_.FillTextTables();
  line_ = line;
  // CheckKomma
  checkErg_ = 0;
  // The generic splitter has no calculator, so a "!" in the line starts no evaluator here. A comma
  // in the name or the comment does not count.
  clssDivideSimple splitter(program_);
  splitter.setClsStr(line_);
  stringM_ = splitter.clssM();
  if (stringM_.find(',') != std::string::npos) checkErg_ = 1;
}

}  // namespace kv
