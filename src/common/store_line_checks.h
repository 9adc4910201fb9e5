// Checks of single store lines, used when the edit windows write their lines
// back and when the calculators rebuild their lists from the store files.
// Each class checks a line as soon as it is assigned and keeps the verdict.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/vb.h"

namespace kv {

class Program;

// What both checks keep: the program, for its text tables and the error
// texts, the line as assigned, and the verdict.
class StoreLineCheck {
 public:
  Integer PorMResult() const { return verdict_; }

 protected:
  explicit StoreLineCheck(Program& program) : program_(program) {}
  // Refills the text tables and keeps the line, before a check.
  void keepLine(std::string_view line);

  Program& program_;
  std::string line_;
  Integer verdict_ = 0;
};

// A constant line: a name, "=", one number, optionally a comment.
// PorMResult: 0 accepted (also before any line), -1 refused; on refusal
// gKfeldErrText holds gTxtMsg(35) followed by the line as assigned.
class clsCheckKfeld : public StoreLineCheck {
 public:
  explicit clsCheckKfeld(Program& program) : StoreLineCheck(program) {}

  // Refills the text tables, keeps the line and checks it.
  void setcheckLine(std::string_view line) {
    keepLine(line);
    CheckZahlsymbol();
  }
  void CheckZahlsymbol();

 private:
  // The line upper-cased and its value without blanks; kept, so that a
  // store's lines reuse the buffers.
  std::string upper_, value_;
};

// A formula line: optionally a name and "=", an expression, optionally a comment.
// PorMResult: 1 accepted, -1 refused, 0 before any line; on refusal
// gFfeldErrText holds the offending character.
class clscheckFfeld : public StoreLineCheck {
 public:
  explicit clscheckFfeld(Program& program) : StoreLineCheck(program) {}

  // Refills the text tables, keeps the line and checks it.
  void setchecFLine(std::string_view line) {
    keepLine(line);
    CheckZahlsymbol();
  }
  void CheckZahlsymbol();

 private:
  // The line without blanks, upper case; kept, so that a file's lines of
  // 32,700 characters reuse one buffer.
  std::string clean_;
};

}  // namespace kv
