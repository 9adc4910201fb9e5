// Checks of single store lines, used when the edit windows write their lines
// back and when the calculators rebuild their lists from the store files.
// Each class checks a line as soon as it is assigned and keeps the verdict.
#pragma once

#include <string>

#include "platform/runtime/vb.h"

namespace kv {

class Program;

// A constant line: a name, "=", one number, optionally a comment.
class clsCheckKfeld {
 public:
  explicit clsCheckKfeld(Program& program) : program_(program) {}

  // Refills the text tables, keeps the line and checks it.
  void setcheckLine(const std::string& line);
  // 0 accepted (also before any line), -1 refused; on refusal gKfeldErrText
  // holds gTxtMsg(35) followed by the line as assigned.
  Integer PorMResult() const { return verdict_; }
  void CheckZahlsymbol();

 private:
  Program& program_;
  std::string line_;
  Integer verdict_ = 0;
};

// A formula line: optionally a name and "=", an expression, optionally a comment.
class clscheckFfeld {
 public:
  explicit clscheckFfeld(Program& program) : program_(program) {}

  // Refills the text tables, keeps the line and checks it.
  void setchecFLine(const std::string& line);
  // 1 accepted, -1 refused, 0 before any line; on refusal gFfeldErrText
  // holds the offending character.
  Integer PorMResult() const { return verdict_; }
  void CheckZahlsymbol();

 private:
  Program& program_;
  std::string line_;
  Integer verdict_ = 0;
};

}  // namespace kv
