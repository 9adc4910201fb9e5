/*
 * Prints what the factorial and E-notation classes make of a set of unusual inputs, with the
 * evaluation flags and any messages. It holds no expectations, so its output has to be read by a
 * person and a changed result does not fail it.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "engine/preparation/factorial_operands.h"
#include "engine/preparation/factorial_check.h"
#include "engine/preparation/factorial_values.h"
#include "engine/preparation/e_notation.h"
#include "engine/preparation/line_splitter.h"
#include "engine/preparation/expression_module.h"
#include "engine/preparation/constant_substitution.h"
#include "engine/preparation/sub_equations.h"
#include "engine/preparation/shared_rewriting.h"
#include "preparation_fixture.h"
namespace kv::preptest { namespace {
class Probe : public PreparationTest {};
TEST_F(Probe, Dump) {
  SetConstants({"A = 5"});
  // Clearing the messages after printing ties each one to the input that caused it.
  auto show = [&](const char* what, const std::string& r) {
    printf("%s -> [%s] faku=%d estat=%d inerr=%d everr=%d\n", what, r.c_str(), st().gFakuOKflag, st().gEvalStatus, st().gInputErrflag, st().gEvalErrflag);
    for (auto& m : Messages()) printf("   MSG [%s]\n", m.c_str());
    ClearMessages();
  };
  for (const char* in : {"Q!", "2*Q!+1", ".A!", "A.B!", "A!B!", "3.7!", "-3.7!", "0.4!", "X_1!", "_A!"}) {
    for (auto c : {Calculator::Universal, Calculator::Smart}) {
      // The three resets keep a failure in one input from silencing or colouring the next.
      st().gEvalStatus = 0; st().gInputErrflag = 0; st().gEvalErrflag = 0;
      auto r = NewFactorialOperandRewriter(program(), c);
      r->setSChangeFKV(in);
      show(in, r->NEWsM());
    }
  }
  for (const char* in : {"E", "e5", "2E+X", "2E5(", "E5", "1E5E3", "2E+3!", "2E3.5E2", "2E-3-1", "2E+05+1", "1.5E-3*2E+2", "2EE3", "A*2E3"}) {
    // Only gEvalStatus is reset here, so inerr and everr may still show values from earlier
    // inputs.
    st().gEvalStatus = 0;
    clsChangeStrE e(program()); e.setSString(in);
    show(in, e.XsNoE() + " ok=" + std::to_string(st().gChangeEOKflag));
  }
  for (const char* in : {"5!*3!", "0!", "2*3!+1", "(((3!)))", "3!^2", "170!/169!"}) {
    clsFact f(program()); f.setXEqString(in); show(in, f.ResultEq());
  }
}
}}
