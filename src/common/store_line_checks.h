// Checks of single store lines, used when the edit windows write their lines
// back and when the calculators rebuild their lists from the store files.
// Each class checks a line as soon as it is assigned and keeps the verdict.
#pragma once

#include <optional>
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
  // The value without blanks, upper case; kept, so that a store's lines
  // reuse the buffer.
  std::string value_;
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
};

// The one rule by which the stores' readers and writers tell an entry of a
// store from a line it refuses: the store's line check passes the line, its
// value part holds something (StoreLineHasValue) and, in a constant store,
// its name, the text before the "=", is one a constant can have: not empty
// and without control characters (the check has seen to its first
// character), and the line passes the typed constant line's own check with
// its value as it stands (LineValueFault). A sub-equation is looked up by
// its name: it takes the formula check and needs a name before an "=" that
// stands before its comment. The checking loads report what it refuses
// before a line leaves a store; the edit windows' Save refuses it with
// Refusal().
class StoreEntryRule {
 public:
  StoreEntryRule(Program& program, bool constants, bool subEquations = false);

  // Whether the line, as it stands in a file or an edit window, is an entry.
  bool Entry(std::string_view line);
  // Why the last line Entry refused is none, as a message says it: the
  // check's text, or gTxtMsg(35) followed by the line (and, on a line of its
  // own, the constant line's message where it has one).
  std::string Refusal() const;

 private:
  Program& program_;
  bool constants_;
  bool subEquations_;
  clsCheckKfeld constantCheck_;
  clscheckFfeld formulaCheck_;
  bool checkRefused_ = false;
  std::string refused_;  // the last line the rule itself refused
  // Why the constant line check refused it, where it did.
  std::optional<std::string> fault_;
};

// Whether the text before a constant line's first "=" is a name a constant
// can have, given that the constant line check passed the line.
bool ConstantNameOfLine(std::string_view line);

}  // namespace kv
