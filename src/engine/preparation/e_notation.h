// Rewrites every number in E notation into an explicit power of ten:
// "1.5E-3" becomes "((1.5)*10^(-3))", inside the zero frame that the
// rewriting puts around the text. E notation that cannot be read is refused
// with a message.
#pragma once

#include <string>

namespace kv {

class Program;

class clsChangeStrE {
 public:
  explicit clsChangeStrE(Program& program) : program_(program) {}

  // Refreshes the text tables, stores the text (upper case) and runs ChangeE.
  void setSString(const std::string& text);
  // The framed result of the last rewriting that ended normally.
  const std::string& XsNoE() const { return XsNoE_; }

  // The rewriting of the stored text. gChangeEOKflag is -1 after a normal
  // end, 0 after a refusal (XsNoE then keeps its earlier value).
  void ChangeE();

 private:
  Program& program_;
  std::string sString_;
  std::string XsNoE_;
};

}  // namespace kv
