// The line splitter: an input line "NAME = value ' comment" is upper-cased,
// freed of blanks and cut into its name part (up to and with the first "="),
// value part and comment part (from the first "'" on). Every split tells the
// program through gHasEflag and gHasFakuflag whether the value part holds an
// "E" or a "!". The calculator copies also give factorial operands that are
// names or numbers their values.
#pragma once

#include <optional>
#include <string>

#include "engine/preparation/calculator.h"
#include "platform/runtime/vb.h"

namespace kv {

class Program;

// The logic shared by the four splitters below.
class LineSplitter {
 public:
  virtual ~LineSplitter() = default;
  LineSplitter(const LineSplitter&) = delete;
  LineSplitter& operator=(const LineSplitter&) = delete;

  // Refreshes the text tables and splits the line at once.
  void setClsStr(const std::string& line);
  const std::string& clssL() const { return name_; }
  const std::string& clssM() const { return value_; }
  const std::string& clssR() const { return comment_; }
  // True when the value part's factorial operands were refused while it was
  // cut (with their message); the value part is then as it was cut.
  bool FactorialRefused() const { return factorialRefused_; }

 protected:
  // calculator: the copy whose factorial operands are rewritten; none for the generic splitter.
  LineSplitter(Program& program, std::optional<Calculator> calculator);

 private:
  void DivideStr();

  Program& program_;
  std::optional<Calculator> calculator_;
  std::string line_, name_, value_, comment_;
  bool factorialRefused_ = false;
};

class clssDivideSimple final : public LineSplitter {
 public:
  explicit clssDivideSimple(Program& program) : LineSplitter(program, std::nullopt) {}
};

class clssDividefrm4 final : public LineSplitter {
 public:
  explicit clssDividefrm4(Program& program) : LineSplitter(program, Calculator::Universal) {}
};

class clssDividefrmFun final : public LineSplitter {
 public:
  explicit clssDividefrmFun(Program& program) : LineSplitter(program, Calculator::Plot) {}
};

class clssDividesmallfrm4 final : public LineSplitter {
 public:
  explicit clssDividesmallfrm4(Program& program) : LineSplitter(program, Calculator::Smart) {}
};

// Decimal-comma test: the program takes only "." as decimal point.
class chkKomma {
 public:
  explicit chkKomma(Program& program) : program_(program) {}

  // Refreshes the text tables and tests the line at once.
  void setKommaChkTxT(const std::string& line);
  // 1 when the value part holds ",", else 0.
  Integer checkErg() const { return checkErg_; }
  // The value part of the tested line (upper case, blank-free).
  const std::string& stringM() const { return stringM_; }

 private:
  Program& program_;
  std::string line_;
  Integer checkErg_ = 0;
  std::string stringM_;
};

}  // namespace kv
