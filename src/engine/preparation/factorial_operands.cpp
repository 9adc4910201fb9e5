#include "engine/preparation/factorial_operands.h"

#include <functional>
#include <memory>

#include "common/evaluation_state.h"
#include "common/program.h"
#include "engine/evaluators/evaluators.h"
#include "engine/preparation/prep_text.h"

namespace kv {

namespace {

using prep::At;
using prep::In;

constexpr std::string_view kNameAndDigit = "ABCDEFGHIJKLMNOPQRSTUVWXYZ_1234567890";
constexpr std::string_view kNumberSet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789.";

// One operand evaluated by the evaluator of a run.
using OperandEvaluator = std::function<double(const std::string&)>;

template <class Evaluator>
OperandEvaluator NewEvaluator(Program& program) {
  auto evaluator = std::make_shared<Evaluator>(program);
  return [evaluator](const std::string& operand) {
    evaluator->setEqtxText(operand);
    return evaluator->Result();
  };
}

// What the three copies do differently.
struct CopyTraits {
  OperandEvaluator (*newEvaluator)(Program&);
  bool starsAroundPercent;  // "%" message closed by " *** "
  bool starsAroundAbove;    // operand of the above-171 message between " *** "
  bool refusesFractions;    // a number operand above its rounded value is refused
  const char* failureTag;
};

const CopyTraits& TraitsOf(Calculator c) {
  static constexpr CopyTraits kUniversal{NewEvaluator<VT_NILCLS>, true, false, true, "(ErrClass009)"};
  static constexpr CopyTraits kPlot{NewEvaluator<Nil2CLS>, false, true, false, "(ErrClass010)"};
  static constexpr CopyTraits kSmart{NewEvaluator<clsLGS>, true, true, false, "(ErrClass011)"};
  switch (c) {
    case Calculator::Universal: return kUniversal;
    case Calculator::Plot: return kPlot;
    case Calculator::Smart: break;
  }
  return kSmart;
}

// gEvalStatus of a failure an evaluator has reported.
bool IsFailure(Integer status) { return status == -999 || status == -998; }

}  // namespace

void FactorialOperandRewriter::setSChangeFKV(const std::string& text) {
  program_.FillTextTables();
  text_ = text;
  changeFKV();
}

std::string FactorialOperandRewriter::NEWsM() {
  for (char& c : result_)
    if (c == '%') c = '!';
  return result_;
}

// message: "" when the evaluator has shown one already.
void FactorialOperandRewriter::Refuse(const std::string& message) {
  if (!message.empty()) program_.MsgBox(message);
  // The refusal must reach the road's verdict, also after the scan met a "!".
  program_.evaluation().gFakuOKflag = 0;
  refused_ = true;
}

void FactorialOperandRewriter::changeFKV() {
  const CopyTraits& traits = TraitsOf(calculator_);
  auto evalMsg = [&](int n) -> const std::string& { return program_.txt(Tbl::gTxtEvalMsg, n); };
  EvaluationState& st = program_.evaluation();

  const OperandEvaluator evaluate = traits.newEvaluator(program_);
  result_ = text_;
  refused_ = false;
  st.gFakuOKflag = 0;

  try {
    std::string t = prep::RemoveBlanks(UCase(Trim(prep::Frame(text_))));
    if (prep::TooLong(t)) throw VbError(kErrOverflow);

    if (t.find('%') != std::string::npos) {
      std::string msg = evalMsg(15) + "%";
      if (traits.starsAroundPercent) msg += evalMsg(13);
      Refuse(msg);
      return;
    }

    long i = 1;
    while (i <= Len(t)) {
      if (At(t, i) != '!') {
        ++i;
        continue;
      }
      st.gFakuOKflag = -1;
      const char before = At(t, i - 1);
      if (!In(before, kNameAndDigit)) {
        ++i;
        continue;
      }

      long start = 0;
      if (prep::IsLetter(before)) {
        for (long p = i - 1; p >= 2; --p) {
          const char c = At(t, p);
          const bool afterOperator = In(At(t, p - 1), prep::kOperators);
          if (In(c, kNameAndDigit) && !afterOperator) continue;
          if (prep::IsLetter(c) && afterOperator) {
            start = p;
            break;
          }
          if (prep::IsDigit(c) && afterOperator) {
            Refuse(evalMsg(20));
            return;
          }
        }
      } else {
        for (long p = i - 1; p >= 2; --p) {
          if (In(At(t, p), kNumberSet) && In(At(t, p - 1), prep::kOperators)) {
            start = p;
            break;
          }
        }
      }
      if (start == 0) {
        // No operator opens the operand (as in ")5!"): the term cannot be read.
        Refuse(evalMsg(15) + Mid(t, 4, i - 3) + evalMsg(13));
        return;
      }

      const std::string operand = Mid(t, start, i - start);
      if (prep::IsDigit(before)) {
        if (prep::IsDigit(operand.front())) {
          for (std::size_t k = 1; k + 1 < operand.size(); ++k) {
            if (prep::IsLetter(operand[k])) {
              Refuse(evalMsg(20) + evalMsg(13) + operand + evalMsg(13));
              return;
            }
          }
        }
        const double v = prep::LeadingPlainNumber(operand);
        if (traits.refusesFractions && v > VbRound(v)) {
          Refuse("Error in case of factorial : " + operand);
          return;
        }
        if (v > 171) {
          Refuse(traits.starsAroundAbove ? evalMsg(21) + evalMsg(13) + operand + evalMsg(13)
                                         : evalMsg(21) + operand);
          return;
        }
      }

      // An operand that the evaluator refuses has no value to take the
      // factorial of; the evaluator has shown its message. A failure still
      // marked from before was reported already, and would make the
      // evaluator answer 0 without a word.
      if (st.gEvalStatus == -999) return Refuse("");
      const Integer statusBefore = st.gEvalStatus;
      const double value = evaluate(operand);
      if (st.gEvalErrflag == -1 || (IsFailure(st.gEvalStatus) && st.gEvalStatus != statusBefore)) return Refuse("");
      const Integer n = CInt(value);
      const std::string digits = std::to_string(n);
      if (n < 0) {
        // A negative value would be read as the negated factorial of its magnitude.
        Refuse(evalMsg(34) + " ( " + digits + ")");
        return;
      }
      t = Left(t, start - 1) + digits + "%" + Mid(t, i + 1);
      if (n >= 171) {
        Refuse(evalMsg(21));
        return;
      }
      i = start + static_cast<long>(digits.size()) + 1;
    }

    result_ = prep::Unframe(prep::RemoveBlanks(Trim(t)));
  } catch (const VbError&) {
    Refuse(program_.txt(Tbl::gTxtMsg, 1) + std::string(prep::kLfCr) + traits.failureTag);
  }
}

}  // namespace kv
