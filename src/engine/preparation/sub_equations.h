// Sub-equations: named expressions kept in a list of their own, such as
// "A = 2*X+1". A line whose comment holds "@" gets each sub-equation name of
// its expression replaced by the expression in brackets ("A^2" becomes
// "(2*X+1)^2"), one level deep; missing multiplication signs go in first.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/window_names.h"
#include "platform/runtime/vb.h"

namespace kv {

class Program;

// The logic shared by the two copies below.
class SubEquationSubstitution {
 public:
  SubEquationSubstitution(const SubEquationSubstitution&) = delete;
  SubEquationSubstitution& operator=(const SubEquationSubstitution&) = delete;

  struct Copy {
    HostControl<ListBox> list;  // one sub-equation per line
    bool bracketRule;       // "*" between a token and "(" unless the token is a function name
    const char* substituteTag;
    const char* readTag;
  };

 protected:
  SubEquationSubstitution(Program& program, const Copy& copy) : program_(program), copy_(copy) {}
  ~SubEquationSubstitution() = default;

  void letOrgString(const std::string& line);
  // Runs the substitution at once; only case 1 reads the list. A list line
  // that cannot be read or a line too long is reported; the result then
  // stays as it was and gEvalStatus is -999. A -999 left by the caller
  // stops the substitution the same way but is cleared.
  void letCaseOfsubEq(Integer value);
  const std::string& result() const { return result_; }

 private:
  // False after a list line that could not be read (reported, gEvalStatus -999).
  bool ReadSubEqTable(Integer caseValue);
  void SubstituteSubEq();
  std::string InsertSigns(const std::string& t) const;

  Program& program_;
  const Copy& copy_;
  std::string line_;
  Integer case_ = 0;
  std::string result_;
  std::vector<std::pair<std::string, std::string>> SubEqTable;  // name, expression
};

// Universal calculator (frmUniSubEq.subEqList1).
class clssubEqlevel final : public SubEquationSubstitution {
 public:
  explicit clssubEqlevel(Program& program);
  void setOrgString(const std::string& line) { letOrgString(line); }
  void setCaseOfsubEq(Integer value) { letCaseOfsubEq(value); }
  const std::string& NewString() const { return result(); }
};

// Plot window (frmPlottSubEq.PlottSubEqList).
class clssubEqAtFun final : public SubEquationSubstitution {
 public:
  explicit clssubEqAtFun(Program& program);
  void setOrgStringFun(const std::string& line) { letOrgString(line); }
  void setCaseOfsubEqFun(Integer value) { letCaseOfsubEq(value); }
  const std::string& NewStringFun() const { return result(); }
};

}  // namespace kv
