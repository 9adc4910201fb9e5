// Names in an expression: PI, the declared variable and the host's constants.
#include <optional>
#include <string>
#include <string_view>

#include "common/evaluation_state.h"
#include "common/program.h"
#include "common/smart_hand_over_state.h"
#include "engine/evaluators/char_classes.h"
#include "engine/evaluators/evaluator_engine.h"
#include "platform/model/form.h"
#include "platform/model/list_box.h"

namespace kv::eval {
namespace {

bool IsExponentSign(char c) { return c == '+' || c == '-'; }

// The text without blanks, upper case, is the name.
bool SameName(std::string_view text, std::string_view name) {
  std::size_t k = 0;
  for (const char c : text) {
    if (c == ' ') continue;
    if (k == name.size() || UCaseChar(c) != name[k]) return false;
    ++k;
  }
  return k == name.size();
}

}  // namespace

bool Engine::CheckNameExist(std::string_view t) const {
  for (std::size_t i = 0; i < t.size();) {
    if (t[i] == 'E' && i + 1 < t.size()) {
      const char s = t[i + 1];
      if (IsExponentSign(s) || (profile_.skipsCodedExponent && (s == '#' || s == '~'))) {
        i += 3;
        continue;
      }
    }
    if (!Is(t[i], kNumberText)) return true;
    ++i;
  }
  return false;
}

std::string Engine::SubstituteNames(std::string_view rest) {
  std::string result;
  result.reserve(rest.size() + 16);
  // An unknown name keeps the value of the name before it (or nothing).
  std::string value;
  const bool smart = profile_.copy == Copy::Smart;
  while (!rest.empty()) {
    std::size_t start = 0;
    for (; start < rest.size(); ++start) {
      if (rest[start] == 'E' && start + 1 < rest.size() && IsExponentSign(rest[start + 1])) {
        ++start;  // an exponent is no name
        continue;
      }
      if (Is(rest[start], kLetter)) break;
    }
    if (start >= rest.size()) {
      result += rest;
      break;
    }
    std::size_t end = start;
    while (end < rest.size() && !Is(rest[end], kCodedOperator)) ++end;
    std::string name(rest.substr(start, end - start));
    result += rest.substr(0, start);
    rest.remove_prefix(end);

    if (smart) {
      if (program_.smartHandOver().gForm4BKsflag == -1) FindConstValue(name, value, profile_.universalList);
      else if (program_.smartHandOver().gFormFunBKsflag == -1) FindConstValue(name, value, profile_.plotList);
      else if (name == "PI") value = kPiText;
      else FindConstValue(name, value, profile_.ownList);
    } else if (name == "PI") {
      value = kPiText;
    } else if (program_.evaluation().*profile_.runClick != kRunVariClick) {
      FindConstValue(name, value, profile_.ownList);
      if (profile_.stopsAfterUnknownName && program_.evaluation().gInputErrflag == -1) return std::string();
    } else {
      value = variText_;
    }
    result += value;
  }
  return result;
}

bool Engine::LookUpConst(std::string& name, std::string& value, const ConstList& list) const {
  name = UCase(Trim(name));
  if (name == "PI") {
    value = kPiText;
    return true;
  }
  // Read at every look-up: the user may have changed the list since. A
  // line is its text before any "'", upper case; its name what stands
  // before the first "=", its value what follows, each without blanks.
  // Compared in place: a cell's look-up passes every line before its own.
  ListBox& box = program_.windows().control(list.list);
  const int count = withoutOwnConstants_ && &list == &profile_.ownList ? 0 : box.ListCount();
  for (int i = 0; i < count; ++i) {
    std::string_view line = box.List(i);
    const std::size_t quote = line.find('\'');
    if (quote != std::string_view::npos) line = line.substr(0, quote);
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos || !SameName(line.substr(0, eq), name)) continue;
    value.clear();
    for (const char c : line.substr(eq + 1))
      if (c != ' ') value += UCaseChar(c);
    return true;
  }
  return false;
}

std::optional<std::string> Engine::CellNameValue(std::string_view name) const {
  std::string n(name), value;
  if (profile_.copy != Copy::Smart || !LookUpConst(n, value, profile_.ownList)) return std::nullopt;
  return value;
}

void Engine::FindConstValue(std::string& name, std::string& value, const ConstList& list) {
  if (profile_.lookupChecksStatus) {
    program_.evaluation().gInputErrflag = 0;
    if (program_.evaluation().gEvalStatus == -999) return;
  }
  if (LookUpConst(name, value, list)) return;

  if (list.setsConstErr) HideLabel(kLgsStatusLabel);
  Message(EvalMsg(4) + name + EvalMsg(5) + "\n\r" + list.undefinedTag);
  program_.evaluation().gEvalStatus = -999;
  if (list.setsInputErrflag) program_.evaluation().gInputErrflag = -1;
  if (list.setsConstErr) {
    program_.evaluation().gConstErrHost = -999;
    program_.evaluation().gConstErrSmart = -999;
  }
}

}  // namespace kv::eval
