// The three expression evaluators (universal calculator, plot window, smart
// calculator) and the shared normaliser. One algorithm serves all three; each
// class is a thin face that selects its calculator's profile.
//
// Use: create an instance, set the texts, read Result(); the instance reports
// every failure itself (message box, program-wide flags) and Result() never
// throws. Result() consumes the expression text: set it again before every
// Result().
#pragma once

#include <string>

#include "platform/runtime/vb.h"

namespace kv {

class Program;

namespace eval {
struct Profile;
}

// The state shared by the three faces; not used directly.
class EvaluatorBase {
 public:
  EvaluatorBase(const EvaluatorBase&) = delete;
  EvaluatorBase& operator=(const EvaluatorBase&) = delete;

  // Evaluates the stored expression text and consumes it.
  double Result();

 protected:
  EvaluatorBase(Program& program, const eval::Profile& profile);
  ~EvaluatorBase() = default;
  void letEqtxText(const std::string& text);
  void letEqtxVariText(const std::string& text);

  Program& program_;
  const eval::Profile& profile_;
  std::string eqtx_;
  std::string variText_;
  bool withoutOwnConstants_ = false;
};

// Universal calculator (form4).
class VT_NILCLS : public EvaluatorBase {
 public:
  explicit VT_NILCLS(Program& program);
  void setEqtxVariText(const std::string& text) { letEqtxVariText(text); }
  void setEqtxText(const std::string& text) { letEqtxText(text); }
};

// Plot window (frmPlott).
class Nil2CLS : public EvaluatorBase {
 public:
  explicit Nil2CLS(Program& program);
  void setEqtxVariText(const std::string& text) { letEqtxVariText(text); }
  void setEqtxText(const std::string& text) { letEqtxText(text); }
  Integer Kennimagi() const { return 0; }
};

// Smart calculator (smallfrm4, smallfrm4b, frmLGS); it has no declared variable.
class clsLGS : public EvaluatorBase {
 public:
  explicit clsLGS(Program& program);
  void setEqtxText(const std::string& text) { letEqtxText(text); }
  // Looks no name up in the smart calculator's own constants: their file
  // could not be read, and the list holds what it held before.
  void setWithoutOwnConstants() { withoutOwnConstants_ = true; }
};

// The expression normaliser shared by the three evaluators: frames the text,
// codes long function names and signs ("#", "~"), removes blanks and inserts
// the implicit "*". Shows its own messages and sets gEvalErrflag/gEvalStatus.
// Throws VbError for a text that reaches the 16-bit length limit; term is
// unchanged then, and the calling evaluation reports the failure. A long
// function name whose bracket is not closed is coded like any other; the
// bracket check of the evaluation reports the missing ")".
void NormalizeTerm(Program& program, std::string& term);
// The same normalisation where it would pass silently: true and term
// normalised; false (term unchanged) where NormalizeTerm would show a message,
// set a flag or fail.
bool NormalizeTermQuietly(std::string& term);

}  // namespace kv
