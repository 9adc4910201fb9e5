/*
 * Scans a framed, upper-case, blank-free line from operator to operator and swaps the name behind
 * an operator for its value's text, leaving the declared variable in place. The setter called last
 * fixes both the line and, through KonstMode_, the list that GetKonst searches, so one has to run
 * before NewString. Finished text collects in r while w shrinks to the part still to be scanned.
 * An undefined name comes back from the look-up as gEvalStatus -999.
 */
#include "engine/preparation/constant_substitution.h"

#include <string_view>

#include "common/evaluation_state.h"
#include "common/program.h"
#include "common/window_names.h"
#include "engine/preparation/prep_text.h"
#include "platform/model/form.h"
#include "platform/model/list_box.h"

namespace kv {

namespace {

using prep::At;
using prep::In;

}  // namespace

void clsSubstituteConst::setOrgString(const std::string& line) {
  program_.FillTextTables();
  line_ = line;
  KonstMode_ = 1;
}

void clsSubstituteConst::setOrgStringfrmPlott(const std::string& line) {
  program_.FillTextTables();
  line_ = line;
  KonstMode_ = 2;
}

void clsSubstituteConst::setVariString(const std::string& name) {
  program_.FillTextTables();
  variable_ = name;
}

std::string clsSubstituteConst::NewString() { return SubstituteConstLine(variable_, line_); }

void clsSubstituteConst::HideGraphWindow() {
  program_.windows().form(win::FormP1).setVisible(false);
}

// Takes the first entry whose left side matches, so of two entries for one name the earlier wins,
// and PI is settled before the list is read. Where nothing matches, value keeps what the caller
// had in it.
void clsSubstituteConst::GetKonst(std::string& name, std::string& value) {
  const bool plot = KonstMode_ == 2;
  EvaluationState& st = program_.evaluation();
  try {
    name = UCase(Trim(name));
    if (name == "PI") {
      value = "3.14159265358979";
      return;
    }
    ListBox& list = program_.windows().control(plot ? host::frmPlott::FunListVab : host::form4::KonstList);
    for (int k = 0; k < list.ListCount(); ++k) {
      std::string line = list.List(k);
      // An entry g = 9.81 'note loses everything from the apostrophe on, becomes G = 9.81 in upper
      // case and gives 9.81 for G.
      const auto apo = line.find('\'');
      if (apo != std::string::npos) line.erase(apo);
      line = UCase(Trim(line));
      for (auto eq = line.find('='); eq != std::string::npos; eq = line.find('=', eq + 1)) {
        const std::string left = prep::RemoveBlanks(line.substr(0, eq));
        if (left == name) {
          value = prep::RemoveBlanks(Trim(line.substr(eq + 1)));
          return;
        }
      }
    }
    program_.MsgBox(program_.txt(Tbl::gTxtEvalMsg, 4) + name + program_.txt(Tbl::gTxtEvalMsg, plot ? 23 : 5) +
                    std::string(prep::kLfCr) + (plot ? "(ErrClass0769)" : "(ErrClass076)"));
    st.gEvalStatus = -999;
  } catch (const std::exception&) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + std::string(prep::kLfCr) +
                    (plot ? "(ErrClass0779)" : "(ErrClass077)"));
    st.gEvalStatus = -999;
  }
}

std::string clsSubstituteConst::SubstituteConstLine(const std::string& variable, const std::string& line) {
  EvaluationState& st = program_.evaluation();
  const std::string lfcr(prep::kLfCr);
  try {
    std::string w = Left(line, 3) == "00+" ? line : prep::Frame(line);
    w = prep::RemoveBlanks(UCase(w));
    // Every name then stands right after an operator other than "(".
    for (std::size_t k = 0; k + 1 < w.size(); ++k)
      if (w[k] == '(' && prep::IsLetter(w[k + 1])) w.insert(k + 1, "+");
    if (prep::TooLong(w)) throw VbError(kErrOverflow);

    const std::string variableName = UCase(Trim(variable));
    const long n = Len(w);
    std::string r;
    std::string value;  // an unfound name leaves the value of the last look-up
    long l = 1;
    for (long step = 1;; ++step) {
      if (st.gEvalStatus == -999) {
        st.gEvalStatus = 0;
        return "";
      }
      if (step > n) return "";
      if (Len(w) - l < 3) return r + w;
      if (!In(At(w, l), prep::kOperators)) {
        ++l;
        continue;
      }
      const char next = At(w, l + 1);
      if (prep::IsFunctionCode(Mid(w, l + 1, 4))) {
        // In +SIN(+A) with l at 1 this lands on position 6, the plus inserted after the bracket,
        // so A is still found behind an operator.
        l += 5;
        continue;
      }
      // Only the first character of a number is jumped; the others are no operators and are passed
      // one by one, so a letter right behind a digit starts no name.
      if (In(next, ".1234567890")) {
        l += 2;
        continue;
      }
      if (!prep::IsLetter(next)) {
        ++l;
        continue;
      }
      const long m = prep::FindNameEnd(w, l + 1);
      if (m == 0) {
        ++l;
        continue;
      }
      std::string name = Mid(w, l + 1, m - l - 1);
      const std::string head = Left(w, l);
      // From 00+A*B+00 with l at 3 and m at 5, head is 00+ and rest is *B+00; rest keeps the
      // operator because the next name is recognised by it.
      const std::string rest = Mid(w, m);
      if (name == variableName) {
        r += head + name;
        w = rest;
        l = 1;
        continue;
      }
      if (KonstMode_ == 1 || KonstMode_ == 2) GetKonst(name, value);
      if (st.gEvalStatus == -999) {
        if (KonstMode_ == 2) {
          program_.MsgBox(program_.txt(Tbl::gTxtMsg, 2) + lfcr + "(ErrClass075)");
          HideGraphWindow();
          return "";
        }
        // The name was reported. When it was the last one, no text may
        // come back that reads as a value: the result is empty and the
        // status stays; otherwise the next step ends the scan.
        if (Len(rest) <= 3) return "";
      }
      // A negative value gets brackets so that its sign does not meet an operator: 2*K with K as
      // -3 becomes 2*(-3).
      r += head + (Val(value) < 0 ? "(" + value + ")" : value);
      w = rest;
      if (Len(w) <= 3) return r + w;
      l = 1;
    }
  } catch (const VbError&) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 2) + lfcr + "(ErrClass075)");
    HideGraphWindow();
    return "";
  }
}

}  // namespace kv
