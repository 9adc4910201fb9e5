/*
 * Decides whether the text of an input field can stand as a number. Some checks walk the
 * characters against a permitted set, others let Val try the text or follow Val's grammar to its
 * end to see that nothing is left over. The verdict goes to the caller's result or to the
 * program's gInputErrflag, 0 for passed and 1 for refused. A check that reports through
 * gInputErrflag overwrites the verdict of the one before, so the flag has to be read between two
 * checks. The file lookup at the end differs: there 1 means found.
 */
#include "common/number_field_checks.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "common/evaluation_state.h"
#include "common/line_text.h"
#include "common/program.h"
#include "platform/services/files.h"

namespace kv {

namespace {

// Position of the first character outside the set, npos when all belong.
std::size_t FirstOutside(std::string_view text, std::string_view set) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!IsOneOf(text[i], set)) return i;
  return std::string_view::npos;
}

constexpr std::string_view kDigitsAndPoint = "0123456789.";
constexpr std::string_view kOperatorsAndBrackets = "+-*/^\\)(";

// Digits and points only, never two points in a row. (A text that passes
// the walk holds no sign, so of the sign pairs only ".." can remain.)
bool IsUnsignedDigits(std::string_view text) {
  return FirstOutside(text, kDigitsAndPoint) == std::string_view::npos && text.find("..") == std::string_view::npos;
}

}  // namespace

void CheckUnsignedNumber(std::string& text, Integer& result) {
  text = CleanText(text);
  result = IsUnsignedDigits(text) ? 0 : 1;
}

std::string CheckNumberCell(Program& program, const std::string& text) {
  program.evaluation().gInputErrflag = 0;
  // The check works on a copy because the message and the return value need the text as the user
  // typed it.
  const std::string copy = StripBlanks(Trim(text));
  const std::size_t bad = FirstOutside(copy, kDigitsAndPoint);
  if (bad == std::string::npos) return {};
  program.MsgBox(program.txt(Tbl::gTxtMsg, 2) + std::string(kOpenMark) + copy[bad] + std::string(kCloseMarkBlank) +
                 std::string(kOpenMark) + "(" + text + ")" + std::string(kCloseMarkBlank) + Space(30) + "GZErr000");
  program.evaluation().gInputErrflag = 1;
  return text;
}

void CheckDigitsOnly(Program& program, std::string& text) {
  text = CleanText(text);
  // An empty text has no character outside the set, so it passes as digits only.
  program.evaluation().gInputErrflag = FirstOutside(text, "0123456789") == std::string::npos ? 0 : 1;
}

void CheckRealNumber(Program& program, std::string& text) {
  text = CleanText(text);
  program.evaluation().gInputErrflag = 0;
  // Only the set of characters counts here, not their order: "5-3E" passes as "5E-3" does.
  const std::size_t bad = FirstOutside(text, "eE+-0123456789.,");
  if (bad == std::string::npos) return;
  program.MsgBox(program.txt(Tbl::gTxtMsg, 2) + std::string(kOpenMark) + text[bad] + std::string(kCloseMark) +
                 std::string(kOpenMark) + "( " + text + " )" + std::string(kCloseMark) + Space(30) + "NurRZErr009");
  program.evaluation().gInputErrflag = 1;
}

bool ReadsAsNumber(const std::string& text) {
  try {
    // The value is dropped; what counts is whether Val throws. "12abc" is readable in this sense,
    // since Val stops at the "a".
    Val(text);
    return true;
  } catch (const VbError&) {
    return false;
  }
}

namespace {

// "Error! ", the reason, the framed text and the tag, one to a line.
std::string NumberTextMessage(Program& program, int reason, const std::string& text, std::string_view tag) {
  constexpr std::string_view lfCr = "\n\r";
  return program.txt(Tbl::gTxtMsg, 1) + std::string(lfCr) + program.txt(Tbl::gTxtGuardMsg, reason) +
         std::string(lfCr) + std::string(kOpenMark) + Trim(text) + std::string(kCloseMark) + std::string(lfCr) +
         std::string(tag);
}

void RefuseNumberText(Program& program, int reason, const std::string& text, std::string_view tag) {
  program.MsgBox(NumberTextMessage(program, reason, text, tag), vbOKOnly);
  program.evaluation().gInputErrflag = 1;
}

bool IsValBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Val's grammar, walked to its end: true when nothing but blanks is left.
bool IsWholeValText(std::string_view text) {
  // The position is shared by the lambdas below, each of which moves it forward, so the order of
  // their calls is the grammar.
  std::size_t i = 0;
  const auto skipBlanks = [&] {
    while (i < text.size() && IsValBlank(text[i])) ++i;
  };
  // Reads digits (and one point when `point`); true when a digit was read.
  const auto digits = [&](bool point) {
    bool any = false, seenPoint = false;
    for (;; ++i) {
      // Blanks are skipped before each character, so "1 2" is read as one number, 12.
      skipBlanks();
      if (i >= text.size()) break;
      if (IsDigit(text[i])) {
        any = true;
      } else if (point && text[i] == '.' && !seenPoint) {
        // A second point ends the run unread: "1.2.3" stops at its second point, and the end test
        // at the bottom then fails.
        seenPoint = true;
      } else {
        break;
      }
    }
    return any;
  };
  const auto sign = [&] {
    skipBlanks();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  };
  sign();
  if (!digits(true)) return false;
  if (i < text.size() && IsOneOf(UCaseChar(text[i]), "ED")) {
    ++i;
    sign();
    // The exponent takes no point: "1E5.5" stops at the point with two characters left and is
    // refused.
    if (!digits(false)) return false;
  }
  skipBlanks();
  return i == text.size();
}

}  // namespace

std::string NumberRangeMessage(Program& program, const std::string& text, std::string_view tag) {
  return NumberTextMessage(program, 41, text, tag);
}

void CheckNumberRange(Program& program, const std::string& text, std::string_view tag) {
  program.evaluation().gInputErrflag = 0;
  if (!ReadsAsNumber(text)) RefuseNumberText(program, 41, text, tag);
}

bool ReadsWholeAsNumber(std::string_view text) {
  if (std::all_of(text.begin(), text.end(), IsValBlank)) return true;
  // The grammar alone knows no limit of size: "1E309" is well formed and is turned down only by
  // the second test.
  return IsWholeValText(text) && ReadsAsNumber(std::string(text));
}

double SteeringValue(const std::string& text, double otherwise) {
  if (ReadsWholeAsNumber(text)) return Val(text);
  // From here on the text is not one whole number. If Val still reads its beginning, as in "2..5",
  // the fallback applies; if Val throws, the number is out of range and its sign picks the
  // infinity, so "-1E400" gives minus infinity.
  if (ReadsAsNumber(text)) return otherwise;
  const std::string t = StripBlanks(text);
  return (!t.empty() && t.front() == '-' ? -1 : 1) * std::numeric_limits<double>::infinity();
}

void CheckOneNumber(Program& program, const std::string& text, std::string_view tag) {
  CheckNumberRange(program, text, tag);
  // The range check has just set the flag afresh. Testing it first keeps a text to one message,
  // the range reason taking precedence.
  if (program.evaluation().gInputErrflag == 0 && !ReadsWholeAsNumber(text)) RefuseNumberText(program, 42, text, tag);
}

void CheckPlusNumber(std::string& text, Integer& result) {
  text = CleanText(text);
  std::string_view copy = text;  // the caller's text keeps its "+"
  if (!copy.empty() && copy.front() == '+') copy.remove_prefix(1);
  result = IsUnsignedDigits(copy) ? 0 : 1;
}

void CheckSignedNumber(std::string& text, Integer& result) {
  text = CleanText(text);
  // The sign is lost to the caller, who must note it before the call if it matters: "-3.5" comes
  // back as "3.5". Only one is dropped, so "--3" leaves "-3" and is refused.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.erase(0, 1);
  result = IsUnsignedDigits(text) ? 0 : 1;
}

void CheckDecimalPoint(Program& program, std::string& text, Integer& result) {
  text = CleanText(text);
  result = 0;
  int points = 0;
  for (char c : text) {
    // Points are counted over the whole text, not for each number, so "1.5+2.5" is refused here
    // although SecondPointIn lets it pass.
    if (c == '.' && ++points == 2) {
      result = 1;
      program.MsgBox(program.txt(Tbl::gTxtMsg, 8) + " *** " + text + " ***");
      return;
    }
    if (c == ',') {
      result = 1;
      program.MsgBox(program.txt(Tbl::gTxtMsg, 5) + " ... (" + text + ")");
      return;
    }
  }
}

std::string_view SecondPointIn(std::string_view value) {
  // The result is a view into value and is valid only as long as the caller's text is.
  if (const std::size_t at = value.find(".."); at != std::string_view::npos) return value.substr(at, 2);
  std::size_t i = 0;
  while (i < value.size()) {
    if (value[i] != '.') {
      ++i;
      continue;
    }
    // The stretch after the point up to the next operator or bracket may
    // hold no digit followed directly by a second point.
    std::size_t j = i + 1;
    for (; j < value.size() && !IsOneOf(value[j], kOperatorsAndBrackets); ++j) {
      // In "1.5.3" the point is at 1 and the digit at 2 is followed by a point, so three
      // characters from 1 are returned: ".5.".
      if (value[j] >= '0' && value[j] <= '9' && j + 1 < value.size() && value[j + 1] == '.')
        return value.substr(i, j + 2 - i);
    }
    // The stretch up to j is done, and j stands on an operator, a bracket or the end. In "1.5+2.5"
    // the search resumes at the "2", so the point of the second number starts a count of its own.
    i = j + 1;
  }
  return {};
}

std::string SecondPointMessage(Program& program, std::string_view stretch) {
  return program.txt(Tbl::gTxtMsg, 8) + " *** " + std::string(stretch) + " ***";
}

void CheckNumberDots(Program& program, std::string& text, Integer& result) {
  result = 0;
  text = CleanText(text);
  // Only the value part is searched, so points in the name or in the comment do not refuse the
  // line.
  const LineParts parts = SplitCleanLine(text);
  // The split tells the program, as every split does, whether the value part
  // holds an "E" or a "!".
  EvaluationState& s = program.evaluation();
  // Both flags are set before the point check, so they describe this line even when it is refused.
  // Any "E" counts, one inside a name as well as an exponent.
  s.gHasEflag = parts.value.find('E') != std::string::npos ? kTrue : kFalse;
  s.gHasFakuflag = parts.value.find('!') != std::string::npos ? kTrue : kFalse;
  if (const std::string_view stretch = SecondPointIn(parts.value); !stretch.empty()) {
    result = 1;
    program.MsgBox(SecondPointMessage(program, stretch));
  }
}

void CheckFileExist(const std::string& path, Integer& result) {
  try {
    // An empty path counts as missing without asking the file services.
    if (!path.empty() && FileExists(path)) result = 1;
  } catch (...) {
    // A path the system cannot even look at is a missing file.
  }
}

}  // namespace kv
