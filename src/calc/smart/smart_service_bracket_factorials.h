// Bracket factorials: each bracket directly followed by "!" is evaluated by a
// nested evaluator (smallfrm4b) and replaced by the number text of its value;
// the "!" stays for the factorial step that follows. The smart calculator
// rewrites its own working text this way, and the equation-system and matrix
// windows rewrite their cell and factor texts with clssmfrm4Faku.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kv {

class Program;
class smallfrm4b;

// The passes over a text: as many passes as the text has characters; each
// pass replaces the first bracket before "!" whose matching "(" is found at
// firstOpen (1-based) or later, with evaluate's value as number text. check
// sees every value and returns false to stop the rewriting (it shows its own
// message); the result is then nullopt. Raises VbError(6) for a text beyond
// the 16-bit positions.
std::optional<std::string> ReplaceBracketFactorials(const std::string& text, long firstOpen,
                                                    const std::function<double(const std::string&)>& evaluate,
                                                    const std::function<bool(double)>& check);

class clssmfrm4Faku {
 public:
  explicit clssmfrm4Faku(Program& program);
  ~clssmfrm4Faku();
  clssmfrm4Faku(const clssmfrm4Faku&) = delete;
  clssmfrm4Faku& operator=(const clssmfrm4Faku&) = delete;

  // Refreshes the text tables, stores the text and rewrites its bracket
  // factorials with one new nested evaluator: the text comes back upper
  // case and blank-free but for the blank before the last value written.
  // After a bracket that fails, a value that is not a whole number from 0
  // to 170, or a failure, with its message, Refused() is true and yString
  // gives the text as it was given.
  void setXString(const std::string& text);
  const std::string& yString() const { return text_; }
  bool Refused() const { return refused_; }

 private:
  void ChangeBKsFaku();

  Program& program_;
  std::string text_;
  bool refused_ = false;
  std::unique_ptr<smallfrm4b> nested_;
};

}  // namespace kv
