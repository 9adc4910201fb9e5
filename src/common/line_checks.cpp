#include "common/line_checks.h"

#include <exception>
#include <string_view>

#include "common/evaluation_state.h"
#include "common/line_text.h"
#include "common/number_field_checks.h"
#include "common/program.h"

namespace kv {

namespace {

// An operator directly before a closing bracket.
constexpr std::string_view kBracketPairs[] = {"+)", "-)", "*)", "/)", "\\)", "^)"};
// Characters that may never stand in the value part of an expression.
constexpr std::string_view kForbidden =
    ":;\xA7$%&=?\xD6\xF6\xC4\xE4\xDC\xFC\xB5@#<\xDF>|~`\xB4";
constexpr std::string_view kBeforePoint = "+-*/\\^)(";
// What a calculator's input line may hold before its comment. The comma is
// known so that the calculators can refuse it with their own message; "#"
// and "~" are the evaluators' codes, not input.
constexpr std::string_view kInputChars =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_0123456789.,+-*/\\^()=! ";

// The first operator-before-bracket pair in the cleaned value, "" when none.
std::string FindBracketPair(std::string_view value) {
  const std::string s = CleanText(value);
  for (std::size_t i = 0; i + 1 < s.size(); ++i)
    for (std::string_view pair : kBracketPairs)
      if (s.compare(i, 2, pair) == 0) return std::string(pair);
  return {};
}

bool NameStartsWell(std::string_view namePart) {
  const std::string n = UCase(Trim(namePart));
  return !n.empty() && IsOneOf(n[0], kNameStartChars);
}

// A point after an operator or bracket that ends the value or stands before
// a name ("+.Y", a closing "+."): the stretch from the operator on; empty
// where there is none. "+.5" passes.
std::string_view PointAfterOperator(std::string_view value) {
  for (std::size_t i = 1; i < value.size(); ++i) {
    if (value[i] != '.' || !IsOneOf(value[i - 1], kBeforePoint)) continue;
    if (i + 1 == value.size() || IsOneOf(value[i + 1], kNameStartChars)) return value.substr(i - 1, 3);
  }
  return {};
}

std::string UnallowedMessage(Program& program, std::string_view stretch) {
  return program.txt(Tbl::gTxtMsg, 13) + " : " + std::string(stretch);
}

std::string PairMessage(Program& program, const std::string& pair, std::string_view tag) {
  return program.txt(Tbl::gTxtMsg, 2) + std::string(kOpenMark) + pair + std::string(kCloseMark) + Space(30) +
         std::string(tag);
}

std::string LineMessage(Program& program, const std::string& shown, std::string_view tag) {
  return program.txt(Tbl::gTxtMsg, 2) + std::string(kOpenMark) + shown + std::string(kCloseMarkBlank) + Space(30) +
         std::string(tag);
}

std::string ConstantNeedsNameMessage(Program& program, const std::string& line) {
  const std::string br(kLfCrBreak);
  return program.txt(Tbl::gTxtMsg, 2) + br + std::string(kOpenMark) + line + std::string(kCloseMarkBlank) + br +
         program.txt(Tbl::gTxtMsg, 30) + br + "(ModErr001)";
}

// Why a line was refused: the message to show, or none when accepted.
struct Verdict {
  bool refused = false;
  std::string message;
  std::string name, value, comment;
};

Verdict Refuse(std::string message) {
  Verdict v;
  v.refused = true;
  v.message = std::move(message);
  return v;
}

Verdict Classify(Program& program, const std::string& line, Integer listCode) {
  EvaluationState& s = program.evaluation();
  const long eq = InStr(line, "=");
  const long ap = InStr(line, "'");
  Verdict v;

  if (eq == 0 && ap == 0) {  // plain line
    s.gEqLeftText.clear();
    v.value = line;
    if (std::string pair = FindBracketPair(v.value); !pair.empty())
      return Refuse(PairMessage(program, pair, "ModErr781"));
    if (IsConstantListCode(listCode)) return Refuse(ConstantNeedsNameMessage(program, line));
    return v;
  }

  if (eq > 0 && ap > 0 && ap < eq) {  // the "=" stands inside the comment
    if (IsFormulaListCode(listCode)) {
      v.value = Left(line, ap - 1);
      v.comment = Mid(line, ap);
    }
    if (Trim(v.value).empty()) return Refuse(LineMessage(program, line, "ModErr001a"));
    return v;
  }

  if (eq > 0 && ap > 0) {  // assignment with comment
    v.name = Left(line, eq);
    v.value = Mid(line, eq + 1, ap - eq - 1);
    v.comment = Mid(line, ap);
    if (std::string pair = FindBracketPair(v.value); !pair.empty())
      return Refuse(PairMessage(program, pair, "ModErr782"));
    if (!NameStartsWell(v.name)) return Refuse(LineMessage(program, line, "ModErr001b"));
    return v;
  }

  if (eq > 0) {  // assignment
    v.name = Left(line, eq);
    v.value = Mid(line, eq + 1);
    if (!NameStartsWell(v.name)) return Refuse(LineMessage(program, v.name, "ModErr001c0"));
    if (std::string pair = FindBracketPair(v.value); !pair.empty())
      return Refuse(PairMessage(program, pair, "ModErr783"));
    return v;
  }

  // comment line: a value followed by a comment, no "="
  v.value = Left(line, ap - 1);
  v.comment = Mid(line, ap);
  if (Trim(v.value).empty()) return Refuse(LineMessage(program, line, "ModErr001c1"));
  if (IsConstantListCode(listCode)) return Refuse(LineMessage(program, line, "ModErr001c2"));
  if (std::string pair = FindBracketPair(v.value); !pair.empty())
    return Refuse(PairMessage(program, pair, "ModErr784"));
  return v;
}

}  // namespace

bool RefuseTooLongLine(Program& program, const std::string& line) {
  const long length = static_cast<long>(line.size());
  if (length <= kMaxCalculatorLineLength) return false;
  const std::string br(kLfCrBreak);
  const std::string& characters = program.txt(Tbl::gTxtGuardMsg, 21);
  program.MsgBox(program.txt(Tbl::gTxtMsg, 1) + br + program.txt(Tbl::gTxtGuardMsg, 20) + br + std::string(kOpenMark) +
                 std::to_string(length) + characters + std::string(kCloseMark) + br +
                 program.txt(Tbl::gTxtGuardMsg, 22) + std::to_string(kMaxCalculatorLineLength) + characters + br +
                 "(ModErr785)");
  return true;
}

bool IsFormulaListCode(Integer code) {
  return code == kListUniFormula || code == kListPlotFormula || code == kListSmartFormula;
}

bool IsConstantListCode(Integer code) {
  return code == kListUniConst || code == kListPlotConst || code == kListSmartConst;
}

std::string CheckInputLine(Program& program, const std::string& line, Integer listCode) {
  EvaluationState& s = program.evaluation();
  s.gInputErrflag = 0;
  if ((IsFormulaListCode(listCode) || IsConstantListCode(listCode)) && RefuseTooLongLine(program, line)) {
    s.gInputErrflag = 1;
    return line;
  }
  try {
    Verdict v = Classify(program, line, listCode);
    if (v.refused) {
      program.MsgBox(v.message);
      s.gInputErrflag = 1;
      return line;
    }
    s.gEqLeftText = Trim(v.name);
    return v.name + Replace(v.value, ",", ".") + v.comment;
  } catch (const std::exception&) {
    // Refuse rather than hand back an empty line as if all were well.
    program.MsgBox(program.txt(Tbl::gTxtMsg, 1) + "     ***errM1");
    s.gInputErrflag = 1;
    return line;
  }
}

void CheckInputChars(Program& program, const std::string& line, Integer& result) {
  result = 0;
  try {
    const std::string copy = CleanText(line);
    long eq = InStr(copy, "=");
    const long ap = InStr(copy, "'");
    if (ap > 0 && ap < eq) eq = 0;

    std::string name, rest;
    if (eq > 0) {
      name = Left(copy, eq - 1);
      rest = Mid(copy, eq + 1);
    } else {
      rest = line;
    }
    const long restAp = InStr(rest, "'");
    const std::string value = CleanText(restAp > 0 ? Left(rest, restAp - 1) : rest);

    if (CleanText(name) == "PI") {
      result = 1;
      return;
    }
    for (char c : value) {
      if (IsOneOf(c, kForbidden)) {
        result = 2;
        program.MsgBox(UnallowedMessage(program, std::string_view(&c, 1)));
        return;
      }
    }
    if (const std::string_view stretch = PointAfterOperator(value); !stretch.empty()) {
      result = 2;
      program.MsgBox(UnallowedMessage(program, stretch));
      return;
    }
  } catch (const std::exception&) {
    program.MsgBox("err02012.0808MOd1");
    result = 2;
  }
}

namespace {

// Blanks left out and letters taken upper case, as the constant line takes
// its value; into a buffer the caller keeps, so that a store's lines make
// no text of their own.
void CleanInto(std::string_view text, std::string& out) {
  out.clear();
  for (const char c : text)
    if (c != ' ') out += UCaseChar(c);
}

bool Digit(char c) { return c >= '0' && c <= '9'; }

bool OneNumber(std::string_view v) {
  std::size_t i = 0;
  if (i < v.size() && (v[i] == '+' || v[i] == '-')) ++i;
  std::size_t digits = 0;
  bool point = false;
  for (; i < v.size(); ++i) {
    if (Digit(v[i])) ++digits;
    else if (v[i] == '.' && !point) point = true;
    else break;
  }
  if (digits == 0) return false;
  if (i == v.size()) return true;
  if (v[i] != 'E') return false;
  ++i;
  if (i < v.size() && (v[i] == '+' || v[i] == '-')) ++i;
  const std::size_t exponent = i;
  while (i < v.size() && Digit(v[i])) ++i;
  return i > exponent && i == v.size();
}

bool IsOperator(char c) { return IsOneOf(c, "+-*/\\^"); }
bool NamePart(char c) { return Digit(c) || IsOneOf(c, kNameStartChars); }

// The value framed as the evaluators frame it: a sign or "00+" before, "+00" after.
std::string Framed(std::string_view value) {
  std::string framed = value.empty() || (value.front() != '+' && value.front() != '-') ? "00+"
                       : value.front() == '+'                                         ? "00"
                                                                                      : "000";
  framed.append(value);
  framed += "+00";
  return framed;
}

// Where the framed value holds a point with neither a digit nor a name on
// either side ("." alone, "+.", "2*.+1"), which the evaluators read as 0:
// the point and the character before it. Else, where the value holds
// neither a digit nor a name ("+", "--"), the first two operators in a
// row. Empty where there is neither.
std::string NoNumberPair(std::string_view value) {
  bool named = false;
  for (const char c : value) named = named || NamePart(c);
  // The common value, and an empty one (its own checks say what it is).
  if (value.empty() || (named && value.find('.') == std::string_view::npos)) return {};
  const std::string framed = Framed(value);
  for (std::size_t i = 1; i + 1 < framed.size(); ++i)
    if (framed[i] == '.' && !NamePart(framed[i - 1]) && !NamePart(framed[i + 1])) return framed.substr(i - 1, 2);
  if (named) return {};
  for (std::size_t i = 0; i + 1 < framed.size(); ++i)
    if (IsOperator(framed[i]) && IsOperator(framed[i + 1])) return framed.substr(i, 2);
  return {};
}

// The first two operators in a row in the framed value ("2+" gives "++").
std::string OperatorPairOf(std::string_view value) {
  const std::string framed = Framed(value);
  for (std::size_t i = 0; i + 1 < framed.size(); ++i)
    if (IsOperator(framed[i]) && IsOperator(framed[i + 1])) return framed.substr(i, 2);
  return {};
}

}  // namespace

std::string OperatorPairMessage(Program& program, std::string_view pair) {
  return program.txt(Tbl::gTxtMsg, 1) + std::string(pair) + "     ***errM299";
}

namespace {

std::optional<std::string> ValueFault(Program& program, std::string_view line, LineValue value, NumberRoad road,
                                      bool nameE) {
  // The name part: up to the first "=" where it stands before the comment.
  const std::size_t eq = line.find('=');
  const std::size_t ap = line.find('\'');
  const bool named = eq != std::string_view::npos && (ap == std::string_view::npos || eq < ap);
  const std::string_view valuePart =
      named ? line.substr(eq + 1, ap == std::string_view::npos ? std::string_view::npos : ap - eq - 1)
            : line.substr(0, ap);
  std::string clean;
  CleanInto(valuePart, clean);
  if (const std::string_view stretch = SecondPointIn(clean); !stretch.empty())
    return SecondPointMessage(program, stretch);
  if (named) {
    std::string name;
    CleanInto(line.substr(0, eq), name);
    if (name == "PI") return program.txt(Tbl::gTxtMsg, 16);
    if (nameE && name == "E") return program.txt(Tbl::gTxtMsg, 10);
  }
  // A point no digit follows after an operator is said as the character check says it.
  if (const std::string_view stretch = PointAfterOperator(clean); !stretch.empty())
    return UnallowedMessage(program, stretch);
  if (const std::string pair = NoNumberPair(clean); !pair.empty()) return OperatorPairMessage(program, pair);
  // A sub-equation's value is put into another line, where the evaluators
  // would read "2+" in "D*2" as 2: two operators in a row are refused as
  // that line refuses them.
  if (road == NumberRoad::SubEquationLine || road == NumberRoad::SubEquationStore)
    if (const std::string pair = OperatorPairOf(clean); !pair.empty()) return OperatorPairMessage(program, pair);
  if (value == LineValue::OneNumber) {
    if (!OneNumber(clean)) {
      const std::string pair = OperatorPairOf(clean);
      return pair.empty() ? std::string() : OperatorPairMessage(program, pair);
    }
    if (!ReadsAsNumber(clean)) return NumberRangeMessage(program, clean, "(ModErr786)");
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> LineValueFault(Program& program, std::string_view line, LineValue value, NumberRoad road) {
  ++program.part<NumberRoadCounts>().checked[RoadIndex(road)];
  return ValueFault(program, line, value, road, true);
}

bool TypedLinePasses(Program& program, const std::string& line, NumberRoad road) {
  ++program.part<NumberRoadCounts>().checked[RoadIndex(road)];
  // The name E is said only once the characters passed: "E = 3$" is
  // refused for its "$", as every other line with it.
  if (const std::optional<std::string> fault = ValueFault(program, line, LineValue::Computed, road, false)) {
    program.MsgBox(*fault, vbOKOnly);
    return false;
  }
  // A forbidden character has been said (the name PI was refused above).
  Integer chars = 0;
  CheckInputChars(program, line, chars);
  if (chars != 0) return false;
  if (const std::optional<std::string> fault = ValueFault(program, line, LineValue::Computed, road, true)) {
    program.MsgBox(*fault, vbOKOnly);
    return false;
  }
  return true;
}

std::optional<char> UnknownInputChar(std::string_view value, std::string_view alsoKnown) {
  for (char c : value)
    if (kInputChars.find(c) == std::string_view::npos && alsoKnown.find(c) == std::string_view::npos) return c;
  return std::nullopt;
}

bool RefuseUnknownInputChar(Program& program, std::string_view value, std::string_view alsoKnown) {
  const std::optional<char> c = UnknownInputChar(value, alsoKnown);
  if (!c) return false;
  program.MsgBox(program.txt(Tbl::gTxtUniMsg, 3) + std::string(1, *c) + program.txt(Tbl::gTxtUniMsg, 4));
  return true;
}

}  // namespace kv
