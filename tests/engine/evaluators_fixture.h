// The stand-in host windows with what the evaluators' tests add: one
// evaluation through each evaluator and its profile, and the angle mode.
#pragma once

#include <string>
#include <vector>

#include "common/evaluation_state.h"
#include "common/settings_state.h"
#include "engine/evaluators/evaluator_engine.h"
#include "engine/evaluators/evaluators.h"
#include "support/stand_in_windows.h"

namespace kv::test {

// Runs one expression text through any of three evaluators, picked by a Which value, so that a
// test can loop over them. Eval clears the four evaluation flags and hands on to EvalKeepingFlags,
// which builds a new evaluator, sets its text and reads Result. Tests that drive eval::Engine
// directly take the matching profile from ProfileOf.
enum class Which { Universal, Plot, Smart };

inline const char* WhichName(Which w) {
  switch (w) {
    case Which::Universal: return "universal";
    case Which::Plot: return "plot";
    case Which::Smart: return "smart";
  }
  return "";
}

class EvaluatorTest : public StandInWindowsTest {
 protected:
  // Both flags are written each time, because with both at -1 radians win and with both at 0 the
  // angle stays 0.
  void Degrees() { tp->settings().gDEGflag = -1; tp->settings().gRADflag = 0; }
  void Radians() { tp->settings().gDEGflag = 0; tp->settings().gRADflag = -1; }

  Control& Ctl(const std::string& cls, const std::string& name) {
    return tp->windows().form(cls).control<Control>(name);
  }

  // One evaluation as the windows run it: flags cleared, a new instance.
  double Eval(Which w, const std::string& text, const std::string& variText = "") {
    tp->evaluation().gEvalStatus = 0;
    tp->evaluation().gEvalErrflag = 0;
    tp->evaluation().gInputErrflag = 0;
    tp->evaluation().gErrShownflag = 0;
    return EvalKeepingFlags(w, text, variText);
  }
  // Flags left by an earlier evaluation still act here: a gErrShownflag of 1 makes the universal
  // and plot copies skip function calls.
  double EvalKeepingFlags(Which w, const std::string& text, const std::string& variText = "") {
    switch (w) {
      case Which::Universal: return EvalWithVariables<VT_NILCLS>(text, variText);
      case Which::Plot: return EvalWithVariables<Nil2CLS>(text, variText);
      // The smart evaluator gets no variable text, so variText has no effect here.
      case Which::Smart: {
        clsLGS ev(program());
        ev.setEqtxText(text);
        return ev.Result();
      }
    }
    return 0;
  }
  template <class Evaluator>
  double EvalWithVariables(const std::string& text, const std::string& variText) {
    Evaluator ev(program());
    ev.setEqtxVariText(variText);
    ev.setEqtxText(text);
    return ev.Result();
  }

  const eval::Profile& ProfileOf(Which w) {
    switch (w) {
      case Which::Universal: return eval::kUniversalProfile;
      case Which::Plot: return eval::kPlotProfile;
      case Which::Smart: break;
    }
    return eval::kSmartProfile;
  }

  // Returned by reference so that a test can clear the history before it evaluates.
  std::vector<int>& Pointers() { return tp.fakes.screen->pointerHistory; }
};

}  // namespace kv::test
