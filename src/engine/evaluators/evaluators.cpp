// The three evaluator classes: thin faces over one algorithm.
#include "engine/evaluators/evaluators.h"

#include "common/program.h"
#include "engine/evaluators/evaluator_engine.h"

namespace kv {

// Both references are kept, not copied, so the program and the profile must outlive the evaluator.
EvaluatorBase::EvaluatorBase(Program& program, const eval::Profile& profile)
    : program_(program), profile_(profile) {}

void EvaluatorBase::letEqtxText(const std::string& text) {
  program_.FillTextTables();
  eqtx_ = text;
}

// In a run (the profile's click flag equals kRunVariClick) this text replaces each name except PI;
// otherwise names are looked up as constants.
void EvaluatorBase::letEqtxVariText(const std::string& text) {
  program_.FillTextTables();
  variText_ = text;
}

// The engine lives for one call, so settings carry over only through these members and the
// program.
double EvaluatorBase::Result() {
  eval::Engine engine(program_, profile_, variText_, withoutOwnConstants_);
  return engine.CalcEqtx(eqtx_);
}

VT_NILCLS::VT_NILCLS(Program& program) : EvaluatorBase(program, eval::kUniversalProfile) {}
Nil2CLS::Nil2CLS(Program& program) : EvaluatorBase(program, eval::kPlotProfile) {}
clsLGS::clsLGS(Program& program) : EvaluatorBase(program, eval::kSmartProfile) {}

}  // namespace kv
