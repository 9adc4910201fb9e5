// Replaces the names of constants in an expression by their values and PI
// by 3.14159265358979, for the runs over a declared variable (whose evaluator
// would take every name for the variable). The declared variable, function
// codes and numbers stay.
#pragma once

#include <string>

#include "platform/runtime/vb.h"

namespace kv {

class Program;

class clsSubstituteConst {
 public:
  explicit clsSubstituteConst(Program& program) : program_(program) {}

  // The line to work on, with the universal calculator's constants (form4.KonstList).
  void setOrgString(const std::string& line);
  // The line to work on, with the plot window's constants (frmPlott.FunListVab).
  void setOrgStringfrmPlott(const std::string& line);
  // The declared variable, which is left in place.
  void setVariString(const std::string& name);
  Integer KonstMode() const { return KonstMode_; }

  // The substitution, run anew at every read; the text keeps its frame.
  // Empty after an undefined name (reported) or a failure; gEvalStatus is
  // then -999 in the plot window's mode and, in the universal calculator's,
  // when the name was the last of the line, else 0. A -999 left by the
  // caller gives an empty text too and is cleared.
  std::string NewString();

 private:
  std::string SubstituteConstLine(const std::string& variable, const std::string& line);
  void GetKonst(std::string& name, std::string& value);
  void HideGraphWindow();

  Program& program_;
  std::string line_;
  std::string variable_;
  Integer KonstMode_ = 0;
};

}  // namespace kv
