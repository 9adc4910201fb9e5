// Rewrites the logarithms LG (base 10), LN and LB (base 2) into terms of
// LGN, the evaluators' natural logarithm: "LG(x)" becomes
// "(LGN(x)/LGN(10))". One call rewrites every term that does not stand
// inside another term's argument; callers repeat it for nested terms.
#pragma once

#include <string>

namespace kv {

class Program;

class clscLog {
 public:
  explicit clscLog(Program& program) : program_(program) {}

  // Refreshes the text tables and rewrites the text at once. A text without
  // any term, or too long, is refused with a message and gEvalStatus -999;
  // yString then keeps its earlier value.
  void setXString(const std::string& text);
  const std::string& yString() const { return yString_; }
  // True when the last rewriting was refused.
  bool Refused() const { return refused_; }

 private:
  void ChangeLogString(const std::string& text);

  Program& program_;
  std::string xString_;
  std::string yString_;
  bool refused_ = false;
};

}  // namespace kv
