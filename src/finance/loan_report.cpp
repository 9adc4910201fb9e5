/*
 * Lays plan rows out as fixed-width text lines and settles the name the report is saved under.
 * Both functions work purely on their arguments, with no window or file access, so the caller
 * supplies the texts and does the writing. The title line and the value rows are padded
 * separately, so their widths have to be changed together.
 */
#include "finance/loan_report.h"

#include <algorithm>

#include "platform/runtime/vb.h"

namespace kv {

namespace {

// Blanks up to a width; a longer text keeps its length.
std::string Pad(const std::string& text, long width) { return text + Space(std::max(0L, width - Len(text))); }

}  // namespace

std::vector<std::string> LoanReportLines(LoanReportHeader header, const LoanReportTexts& texts,
                                         const std::vector<std::array<std::string, 7>>& rows) {
  std::vector<std::string> lines;
  lines.push_back(Space(5) + texts.headLine1);
  lines.push_back(Space(5) + texts.versionTag + Space(2) + texts.headLine2);
  lines.push_back("");
  lines.push_back("");
  lines.push_back(Space(5) + texts.title);
  lines.push_back("");
  lines.push_back("");

  // Titles are trimmed first so that blanks from the grid do not add to the padding.
  std::array<std::string, 4> t;
  for (std::size_t i = 0; i < t.size(); ++i) t[i] = Trim(texts.gridTitles[i]);
  // The titles stand over the first digit of the values below them.
  std::string first = Space(5) + Pad(t[0], 6) + Pad(t[1], 13) + Pad(t[2], 9) + t[3];
  std::string second;
  if (header == LoanReportHeader::Instalments) {
    first += Space(2) + " " + texts.payment + " " + Space(4) + texts.payment + Space(2) + Space(3) + texts.sumInterest;
    second = Space(43) + texts.perYear + Space(3) + texts.perMonth + Space(3) + texts.redemption;
  } else {
    first += Space(2) + Space(2) + texts.payment + Space(3) + texts.payment + Space(5) + texts.sumInterest;
    second = Space(44) + texts.perYear + Space(2) + texts.perMonth + Space(3) + texts.redemption;
  }
  lines.push_back(first);
  lines.push_back(second);
  lines.push_back("");

  // Widths of the first six columns; the seventh ends the line and needs none. Number texts open
  // with a sign blank, so the first title is padded to 6 against 5 here: the second title and the
  // first digit below it both start after 11 characters.
  static constexpr long kWidths[6] = {5, 13, 9, 11, 11, 13};
  for (const auto& cells : rows) {
    std::string year = cells[0];
    if (Val(year) < 10) year = " " + year;  // years 1 to 99 end in one column
    std::string line = Space(5) + Pad(year, kWidths[0]);
    for (std::size_t c = 1; c < 6; ++c) line += Pad(cells[c], kWidths[c]);
    lines.push_back(line + cells[6]);
  }
  return lines;
}

std::string LoanReportFileName(const std::string& chosen) {
  const std::size_t slash = chosen.find_last_of("/\\");
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  std::string name = chosen.substr(0, start) + UCase(chosen.substr(start));
  // The upper-casing above lets this test match any spelling: "plan.txt" becomes "PLAN.TXT", while
  // "plan.dat" becomes "PLAN.DAT.TXT".
  if (InStr(name, ".") == 0 || Right(name, 3) != "TXT") name += ".TXT";
  return name;
}

}  // namespace kv
