// One of the twenty function codes applied to a bracket value.
#include <cmath>
#include <string>

#include "common/evaluation_state.h"
#include "common/program.h"
#include "common/settings_state.h"
#include "engine/evaluators/evaluator_engine.h"

namespace kv::eval {
namespace {

double Checked(double x) {
  if (!std::isfinite(x)) throw VbError(kErrOverflow);
  return x;
}

double Exp(double x) { return Checked(std::exp(x)); }

double Log(double x) {
  if (!(x > 0)) throw VbError(kErrInvalidCall);
  return std::log(x);
}

double Sqr(double x) {
  if (x < 0) throw VbError(kErrInvalidCall);
  return std::sqrt(x);
}

double Power(double x, double y) {
  if (x < 0 && y != std::floor(y)) throw VbError(kErrInvalidCall);
  if (x == 0 && y < 0) throw VbError(kErrDivisionByZero);
  return Checked(std::pow(x, y));
}

double Divide(double x, double y) {
  if (y == 0) throw VbError(kErrDivisionByZero);
  return Checked(x / y);
}

bool IsOne(double v) { return v == 1 || v == -1; }

}  // namespace

void Engine::Refuse(int evalMsg, Integer status) {
  Message(EvalMsg(evalMsg));
  program_.evaluation().gEvalStatus = status;
}

void Engine::FunctionFailure(bool logarithmDomain) {
  // The run's own hint names a logarithm's range and the point; any other
  // failure (an overflow) keeps the evaluator's box, which names it.
  const bool runReports =
      logarithmDomain && program_.evaluation().runReportsFunctionFailure && profile_.copy != eval::Copy::Smart;
  if (!runReports) Message(Msg(1) + "\n\r" + Msg(28) + "\n\r" + profile_.functionTag);
  program_.evaluation().gEvalStatus = -998;
  if (profile_.functionFailureSetsEvalErrflag) program_.evaluation().gEvalErrflag = -1;
}

void Engine::ResultCheckFailed(const char* tag) {
  Message(Msg(1) + tag);
  program_.evaluation().gEvalStatus = -999;
}

double Engine::CalcFunValue(std::string_view code, double x, Integer& applied) {
  if (profile_.functionResetsEvalErrflag) program_.evaluation().gEvalErrflag = 0;
  try {
    return FunctionValue(code, x, applied);
  } catch (const VbError&) {
    FunctionFailure(code == "LGN" && !(x > 0));
    return 0;
  }
}

double Engine::FunctionValue(std::string_view code, double x, Integer& applied) {
  const bool trig = code == "SIN" || code == "COS" || code == "TAN" || code == "COT";
  // Only the four trigonometric functions take degrees; converting every
  // bracket value would make a plain "(10^308)" overflow in degree mode.
  applied = -1;
  double a = 0;
  if (trig) {
    if (program_.settings().gDEGflag == -1) a = Checked(Checked(x * kPi) / 180);
    if (program_.settings().gRADflag == -1) a = x;
  }
  if (profile_.skipsFunctionsAfterPole && program_.evaluation().gErrShownflag == 1) return 0;

  const bool inRun = program_.evaluation().gRunVariflag == 1;
  // A pole in a single evaluation is reported; in a run over the variable the
  // point has no value.
  auto pole = [&]() -> double {
    if (inRun) {
      program_.evaluation().gEvalStatus = 900;
      return 0;
    }
    Message(EvalMsg(16));
    program_.evaluation().gErrShownflag = 1;
    if (profile_.poleSetsStatus) program_.evaluation().gEvalStatus = -999;
    return 0;
  };
  const double halfPi = kPi / 2;

  if (code == "SIN") return IsOne(std::cos(a)) ? 0 : std::sin(a);
  if (code == "COS") return IsOne(std::sin(a)) ? 0 : std::cos(a);
  if (code == "TAN") {
    program_.evaluation().gErrShownflag = 0;
    if (IsOne(std::sin(a))) return pole();
    return IsOne(std::cos(a)) ? 0 : Checked(std::tan(a));
  }
  if (code == "COT") {
    program_.evaluation().gErrShownflag = 0;
    if (IsOne(std::cos(a))) return pole();
    return IsOne(std::sin(a)) ? 0 : Divide(1, std::tan(a));
  }
  if (code == "LGN") return Log(x);
  if (code == "EXP") return Exp(x);
  if (code == "SQR") {
    if (x < 0) {
      Message(EvalMsg(17) + "\n\r" + profile_.sqrTag);
      throw VbError(kErrInvalidCall);
    }
    return Sqr(x);
  }
  if (code == "ABS") return std::fabs(x);
  // The arctangent lies within the full-precision +-pi/2, which is a little
  // beyond the 15-digit PI/2: no result check, so that large arguments of ATN
  // and ACT are not refused.
  if (code == "ATN") return std::atan(x);
  if (code == "ASN" || code == "ACN") {
    const bool sine = code == "ASN";
    if (sine ? (Checked(x * x) > 1 || x < -1) : (x > 1 || x < -1)) {
      Refuse(sine ? 18 : 19, -999);
      return 0;
    }
    // The ends of the domain are exact.
    if (x == 1) return sine ? halfPi : 0;
    if (x == -1) return sine ? -halfPi : kPi;
    const double t = std::atan(Divide(x, Power(1 - x * x, 0.5)));
    if (sine) {
      if (!(t > -halfPi && t < halfPi)) ResultCheckFailed(profile_.arcsinTag);
      return t;
    }
    const double r = halfPi - t;
    if (r < 0) ResultCheckFailed(profile_.arccosTag);
    return r;
  }
  if (code == "ACT") return halfPi - std::atan(x);

  if (code == "SIH" || code == "COH" || code == "TAH" || code == "CTH") {
    const double ex = Exp(x);
    const double emx = Exp(-x);
    if (code == "SIH") return (ex - emx) / 2;
    if (code == "COH") return Checked(ex + emx) / 2;
    if (code == "TAH") return Divide(ex - emx, Checked(ex + emx));
    if (ex - emx == 0) {
      if (!profile_.cothZeroSetsStatus) {
        Message(EvalMsg(16));
        return 0;
      }
      if (inRun) {
        program_.evaluation().gEvalStatus = 900;
        return 0;
      }
      Refuse(16, -901);
      return 0;
    }
    return Divide(Checked(ex + emx), ex - emx);
  }
  if (code == "ASH") return Divide(Log(Checked(Sqr(Checked(Power(x, 2) + 1)) + x)), Log(Exp(1)));
  if (code == "ACH") {
    if (x < 1) {
      Refuse(28, -901);
      return 0;
    }
    return Divide(Log(Checked(Sqr(Power(x, 2) - 1) + x)), Log(Exp(1)));
  }
  if (code == "ATH") {
    if (std::fabs(x) >= 1) {
      Refuse(29, -901);
      return 0;
    }
    return Divide(0.5 * Log(Divide(1 + x, 1 - x)), Log(Exp(1)));
  }
  if (code == "AOH") {
    if (std::fabs(x) <= 1) {
      if (profile_.arcothReadsRun && inRun) {
        program_.evaluation().gEvalStatus = 900;
        return 0;
      }
      Refuse(39, -901);
      return 0;
    }
    return Divide(0.5 * Log(Divide(x + 1, x - 1)), Log(Exp(1)));
  }
  applied = 0;
  return 0;
}

}  // namespace kv::eval
