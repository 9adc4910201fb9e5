#include "common/store_line_checks.h"

#include <string_view>

#include "common/line_text.h"
#include "common/program.h"
#include "common/store_reload.h"
#include "common/store_state.h"

namespace kv {

namespace {

// Never in a name.
constexpr std::string_view kNameNever = "!$%&/()?\\{}[]#*'+-\xDF^\xD6\xC4\xDC,";
// In a name only when the line has a comment.
constexpr std::string_view kNameOnlyWithComment = "\xA7@\x80`\xB4~;:|";
// In a constant's name always, in a formula's name only with a comment.
constexpr std::string_view kNameConstantOrComment = ".<>";

constexpr std::string_view kConstantValueChars = ".+-0123456789E";
constexpr std::string_view kFormulaValueChars = "!.+-*/\\^)(0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_";

bool RefusedInName(char c, bool formula, bool withComment) {
  if (IsOneOf(c, kNameNever)) return true;
  if (withComment) return false;
  if (IsOneOf(c, kNameOnlyWithComment)) return true;
  return formula && IsOneOf(c, kNameConstantOrComment);
}

bool DigitOrPoint(char c) { return c == '.' || (c >= '0' && c <= '9'); }

}  // namespace

void StoreLineCheck::keepLine(std::string_view line) {
  program_.FillTextTables();
  line_.assign(line);
}

void clsCheckKfeld::CheckZahlsymbol() {
  verdict_ = 0;
  // Upper case into the kept buffer, the blanks at its ends left out (inner
  // blanks stay for the name): a store's million lines reuse one buffer.
  upper_.clear();
  for (const char c : line_) upper_ += UCaseChar(c);
  std::string_view s = upper_;
  const std::size_t first = s.find_first_not_of(' ');
  s = first == std::string_view::npos ? std::string_view() : s.substr(first, s.find_last_not_of(' ') - first + 1);
  const std::size_t eq = s.find('=');
  const std::size_t ap = s.find('\'');
  const bool withComment = ap != std::string_view::npos;

  auto refused = [&] {
    if (eq == std::string_view::npos) return true;
    const std::string_view name = s.substr(0, eq);
    if (!name.empty() && !IsOneOf(name[0], kNameStartChars)) return true;
    for (char c : name)
      if (RefusedInName(c, false, withComment)) return true;

    const std::string_view raw = withComment && ap > eq ? s.substr(eq + 1, ap - eq - 1) : s.substr(eq + 1);
    value_.clear();
    for (const char c : raw)
      if (c != ' ') value_ += c;
    const std::string& value = value_;
    for (std::size_t i = 0; i + 1 < value.size(); ++i)
      if ((value[i] == '+' || value[i] == '-') && value[i + 1] == 'E') return true;
    for (char c : value)
      if (!IsOneOf(c, kConstantValueChars)) return true;
    // One number, no expression: 3+4 and 1.5-2 are refused, 1.5E-3 passes.
    for (std::size_t i = 0; i + 2 < value.size(); ++i)
      if (DigitOrPoint(value[i]) && (value[i + 1] == '+' || value[i + 1] == '-') && DigitOrPoint(value[i + 2]))
        return true;
    return false;
  };

  if (refused()) {
    verdict_ = -1;
    std::string& text = program_.stores().gKfeldErrText;
    text.assign(program_.txt(Tbl::gTxtMsg, 35));
    text += line_;
  }
}

void clscheckFfeld::CheckZahlsymbol() {
  verdict_ = 1;
  // CleanText, into the kept buffer.
  clean_.clear();
  for (const char c : line_)
    if (c != ' ') clean_ += UCaseChar(c);
  const std::string& s = clean_;
  std::size_t eq = s.find('=');
  const std::size_t ap = s.find('\'');
  const bool withComment = ap != std::string::npos;
  // An "=" after the first "'" belongs to the comment.
  if (withComment && eq != std::string::npos && ap < eq) eq = std::string::npos;

  auto refuse = [&](char c) {
    verdict_ = -1;
    program_.stores().gFfeldErrText = std::string(1, c);
  };

  // Views into the cleaned line: a formula of 32,700 characters is not
  // copied again for its parts.
  const std::string_view whole = s;
  std::string_view value;
  if (eq != std::string::npos) {
    const std::string_view name = whole.substr(0, eq);
    if (!name.empty() && !IsOneOf(name[0], kNameStartChars)) return refuse(name[0]);
    for (char c : name)
      if (RefusedInName(c, true, withComment)) return refuse(c);
    value = withComment ? whole.substr(eq + 1, ap - eq - 1) : whole.substr(eq + 1);
  } else {
    value = withComment ? whole.substr(0, ap) : whole;
  }
  for (char c : value)
    if (!IsOneOf(c, kFormulaValueChars)) return refuse(c);
}

bool ConstantNameOfLine(std::string_view line) {
  const std::string_view name = line.substr(0, line.find('='));
  // "= 5" names nothing; a control character (a tab among them) makes a
  // name that no typed line can look up.
  if (name.find_first_not_of(' ') == std::string_view::npos) return false;
  for (const char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') return false;
  return true;
}

StoreEntryRule::StoreEntryRule(Program& program, bool constants)
    : program_(program), constants_(constants), constantCheck_(program), formulaCheck_(program) {}

bool StoreEntryRule::Entry(std::string_view line) {
  if (constants_) {
    constantCheck_.setcheckLine(line);
    checkRefused_ = constantCheck_.PorMResult() == -1;
  } else {
    formulaCheck_.setchecFLine(line);
    checkRefused_ = formulaCheck_.PorMResult() == -1;
  }
  if (checkRefused_) return false;
  if (StoreLineHasValue(line) && (!constants_ || ConstantNameOfLine(line))) return true;
  refused_.assign(line);
  return false;
}

std::string StoreEntryRule::Refusal() const {
  const StoreState& st = program_.stores();
  if (!checkRefused_) return program_.txt(Tbl::gTxtMsg, 35) + refused_;
  if (constants_) return st.gKfeldErrText;
  return program_.txt(Tbl::gTxtMsg, 33) + st.gFfeldErrText + program_.txt(Tbl::gTxtMsg, 34);
}

}  // namespace kv
