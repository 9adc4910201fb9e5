#include "common/store_line_checks.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "common/line_checks.h"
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

// The sets each character (upper case) belongs to, in one table: a store of
// a million lines is not searched set by set for every character.
enum CharClass : std::uint8_t {
  kStart = 1,
  kNever = 2,
  kOnlyWithComment = 4,
  kConstantOrComment = 8,
  kConstantValue = 16,
  kFormulaValue = 32,
};

constexpr std::array<std::uint8_t, 256> MakeCharClasses() {
  std::array<std::uint8_t, 256> t{};
  const std::pair<std::string_view, CharClass> sets[] = {{kNameStartChars, kStart},
                                                         {kNameNever, kNever},
                                                         {kNameOnlyWithComment, kOnlyWithComment},
                                                         {kNameConstantOrComment, kConstantOrComment},
                                                         {kConstantValueChars, kConstantValue},
                                                         {kFormulaValueChars, kFormulaValue}};
  for (const auto& [set, flag] : sets)
    for (const char c : set) t[static_cast<unsigned char>(c)] |= flag;
  return t;
}

constexpr std::array<std::uint8_t, 256> kCharClasses = MakeCharClasses();

bool Is(char c, CharClass set) { return (kCharClasses[static_cast<unsigned char>(c)] & set) != 0; }

bool RefusedInName(char c, bool formula, bool withComment) {
  if (Is(c, kNever)) return true;
  if (withComment) return false;
  if (Is(c, kOnlyWithComment)) return true;
  return formula && Is(c, kConstantOrComment);
}

bool DigitOrPoint(char c) { return c == '.' || (c >= '0' && c <= '9'); }

}  // namespace

void StoreLineCheck::keepLine(std::string_view line) {
  program_.FillTextTables();
  line_.assign(line);
}

void clsCheckKfeld::CheckZahlsymbol() {
  verdict_ = 0;
  // The blanks at its ends left out (inner blanks stay for the name). Each
  // character is taken upper case as it is looked at: the case mapping
  // neither makes nor moves a blank, an "=" or a "'", and a comment is not
  // looked at, so a store's lines are not upper-cased whole.
  const std::string_view s = TrimView(line_);
  const std::size_t eq = s.find('=');
  const std::size_t ap = s.find('\'');
  const bool withComment = ap != std::string_view::npos;

  auto refused = [&] {
    if (eq == std::string_view::npos) return true;
    const std::string_view name = s.substr(0, eq);
    if (!name.empty() && !Is(UCaseChar(name[0]), kStart)) return true;
    for (char c : name)
      if (RefusedInName(UCaseChar(c), false, withComment)) return true;

    const std::string_view raw = withComment && ap > eq ? s.substr(eq + 1, ap - eq - 1) : s.substr(eq + 1);
    value_.clear();
    for (const char c : raw)
      if (c != ' ') value_ += UCaseChar(c);
    const std::string& value = value_;
    for (std::size_t i = 0; i + 1 < value.size(); ++i)
      if ((value[i] == '+' || value[i] == '-') && value[i + 1] == 'E') return true;
    for (char c : value)
      if (!Is(c, kConstantValue)) return true;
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
  // The line is looked at as CleanText gives it (without blanks, upper
  // case), character by character where it stands: leaving the blanks out
  // moves no "=" past a "'", and the case mapping neither makes nor moves
  // one.
  const std::string_view s = line_;
  std::size_t eq = s.find('=');
  const std::size_t ap = s.find('\'');
  const bool withComment = ap != std::string_view::npos;
  // An "=" after the first "'" belongs to the comment.
  if (withComment && eq != std::string_view::npos && ap < eq) eq = std::string_view::npos;

  auto refuse = [&](char c) {
    verdict_ = -1;
    program_.stores().gFfeldErrText = std::string(1, c);
  };

  std::string_view value;
  if (eq != std::string_view::npos) {
    const std::string_view name = s.substr(0, eq);
    if (const std::size_t start = name.find_first_not_of(' ');
        start != std::string_view::npos && !Is(UCaseChar(name[start]), kStart))
      return refuse(UCaseChar(name[start]));
    for (const char c : name)
      if (c != ' ' && RefusedInName(UCaseChar(c), true, withComment)) return refuse(UCaseChar(c));
    value = withComment ? s.substr(eq + 1, ap - eq - 1) : s.substr(eq + 1);
  } else {
    value = withComment ? s.substr(0, ap) : s;
  }
  for (const char c : value)
    if (c != ' ' && !Is(UCaseChar(c), kFormulaValue)) return refuse(UCaseChar(c));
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

namespace {

// An "=" before the comment, with a name before it.
bool NamedLine(std::string_view line) {
  const std::size_t eq = line.find('=');
  return eq != std::string_view::npos && eq < line.find('\'') && ConstantNameOfLine(line);
}

}  // namespace

StoreEntryRule::StoreEntryRule(Program& program, bool constants, bool subEquations)
    : program_(program),
      constants_(constants),
      subEquations_(subEquations),
      constantCheck_(program),
      formulaCheck_(program) {}

bool StoreEntryRule::Entry(std::string_view line) {
  if (constants_) {
    constantCheck_.setcheckLine(line);
    checkRefused_ = constantCheck_.PorMResult() == -1;
  } else {
    formulaCheck_.setchecFLine(line);
    checkRefused_ = formulaCheck_.PorMResult() == -1;
  }
  if (checkRefused_) return false;
  fault_.reset();
  if (StoreLineHasValue(line) && (!constants_ || ConstantNameOfLine(line)) && (!subEquations_ || NamedLine(line))) {
    // A constant's line is checked as the constant line checks a typed one,
    // a sub-equation's as the input line it stands in checks its text.
    if (constants_) fault_ = LineValueFault(program_, line, LineValue::OneNumber, NumberRoad::ConstantStore);
    else if (subEquations_) fault_ = LineValueFault(program_, line, LineValue::Computed, NumberRoad::SubEquationStore);
    if (!fault_) return true;
  }
  refused_.assign(line);
  return false;
}

std::string StoreEntryRule::Refusal() const {
  const StoreState& st = program_.stores();
  if (fault_ && !fault_->empty())
    return program_.txt(Tbl::gTxtMsg, 35) + refused_ + std::string(kLfCrBreak) + *fault_;
  if (!checkRefused_) return program_.txt(Tbl::gTxtMsg, 35) + refused_;
  if (constants_) return st.gKfeldErrText;
  return program_.txt(Tbl::gTxtMsg, 33) + st.gFfeldErrText + program_.txt(Tbl::gTxtMsg, 34);
}

}  // namespace kv
