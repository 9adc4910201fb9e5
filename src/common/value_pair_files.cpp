#include "common/value_pair_files.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "common/file_content.h"
#include "common/file_refusal.h"
#include "common/folder_hold.h"
#include "common/folder_state.h"
#include "common/line_text.h"
#include "common/program.h"
#include "common/store_state.h"
#include "platform/services/files.h"

namespace kv {

namespace {

constexpr std::size_t kMarkerSearchLines = 999;

bool Holds(std::string_view line, std::string_view key) {
  return UCase(Trim(line)).find(key) != std::string::npos;
}

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

constexpr std::string_view kItemBlanks = " \t";

// The text between the blanks and tabs at a data line's ends.
std::string_view ItemView(std::string_view s) {
  const std::size_t first = s.find_first_not_of(kItemBlanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kItemBlanks) - first + 1);
}

// The items of a data line, parted by blanks and tabs: true, with x and
// y, when it holds exactly two. A number never spans a blank: "2 4 7" is
// three items, not (2, 47), and "2 - 4" is no pair (2, -4).
bool PairItems(std::string_view line, std::string_view& x, std::string_view& y) {
  std::string_view items[2];
  std::size_t count = 0;
  std::size_t at = line.find_first_not_of(kItemBlanks);
  while (at != std::string_view::npos) {
    if (count == 2) return false;
    const std::size_t end = std::min(line.find_first_of(kItemBlanks, at), line.size());
    items[count++] = line.substr(at, end - at);
    at = line.find_first_not_of(kItemBlanks, end);
  }
  x = items[0];
  y = items[1];
  return count == 2;
}

// Whether the whole item is one number: a sign, digits with at most one
// point, and an exponent after "E" or "D" with digits of its own. A
// leading number with something after it (1,5, 0x10, 2abc, 1 000) is not
// one.
bool WholeNumber(std::string_view item) {
  std::size_t i = 0;
  const std::size_t n = item.size();
  auto digits = [&] {
    const std::size_t from = i;
    while (i < n && IsDigitChar(item[i])) ++i;
    return i - from;
  };
  if (i < n && (item[i] == '+' || item[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < n && item[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < n && (item[i] == 'E' || item[i] == 'e' || item[i] == 'D' || item[i] == 'd')) {
    ++i;
    if (i < n && (item[i] == '+' || item[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == n;
}

}  // namespace

void clsRead2Spalten::setFileInput(const std::string& path) {
  path_ = path;
  program_.FillTextTables();
  if (!path_.empty()) ReadTwoColumnFile();
}

void clsRead2Spalten::ReadTwoColumnFile() {
  // Start values, which a failed read leaves and no caller may use; the
  // caption and count of an earlier read on this instance go as well.
  errRead_ = 0;
  datMaxW_ = -1e300;
  datMinW_ = 1e300;
  datAW_ = 1e301;
  datEW_ = -1e301;
  datLs_ = 0;
  caption_.clear();
  // Every refusal names the file as the user finds it.
  const std::string noData = FileMessage(program_.txt(Tbl::gTxtEvalMsg, 32), path_, "");
  const std::string failure = FileMessage(
      program_.txt(Tbl::gTxtMsg, 1) + std::string(kLfCrBreak) + program_.txt(Tbl::gTxtEvalMsg, 32), path_,
      "(ErrClass059)");

  // Lines as views into the file's bytes: a spline table's two million
  // lines are no two million strings.
  std::string bytes;
  std::vector<std::string_view> lines;
  try {
    bytes = ReadFileBytes(path_, ValuePairFileBytes(maxPairs_), ValuePairFileLines(maxPairs_));
    lines = SplitLineViews(bytes);
  } catch (const VbError& e) {
    errRead_ = 1;
    const std::string refusal = FileRefusalMessage(program_, e.number(), path_, ValuePairFileBytes(maxPairs_),
                                                   ValuePairFileLines(maxPairs_), "(ErrClass059)");
    program_.MsgBox(refusal.empty() ? failure : refusal);
    return;
  } catch (const std::exception&) {
    errRead_ = 1;
    program_.MsgBox(failure);
    return;
  }
  // A line no window takes is refused before anything is made of it.
  if (const std::size_t overlong = FirstOverlongLine(lines); overlong < lines.size()) {
    errRead_ = 1;
    program_.MsgBox(OverlongLineRefusal(program_, overlong + 1, lines[overlong], path_, "(ErrClass059)"));
    return;
  }

  // Header: the caption is the last line holding "TION:" up to the marker.
  std::size_t marker = lines.size();
  for (std::size_t i = 0; i < lines.size() && i < kMarkerSearchLines; ++i) {
    if (Holds(lines[i], "TION:")) caption_ = std::string(lines[i]);
    if (Holds(lines[i], "DATA:")) {
      marker = i;
      break;
    }
  }
  if (marker == lines.size()) {
    errRead_ = 1;
    program_.MsgBox(lines.size() >= kMarkerSearchLines ? noData : failure);
    return;
  }
  if (marker + 1 == lines.size()) {  // a marker and nothing after it
    errRead_ = 1;
    program_.MsgBox(noData);
    program_.MsgBox(failure);
    return;
  }

  // A data line the file is refused for, said with its number (why: the
  // guard text's element) and what it holds, quoted short: the box stays
  // small whatever the line holds.
  auto refuseLine = [&](int why, std::size_t i, std::string_view piece) {
    program_.MsgBox(FileMessage(program_.txt(Tbl::gTxtMsg, 1) + std::string(kLfCrBreak) +
                                    program_.txt(Tbl::gTxtGuardMsg, why) + Str(static_cast<double>(i + 1)) + ":" +
                                    std::string(kLfCrBreak) + std::string(kOpenMark) + QuotedPiece(piece) +
                                    std::string(kCloseMark),
                                path_, "(ErrClass059)"));
    errRead_ = 1;
  };
  // Sized once for every line after the marker; row 0 is not used.
  std::vector<ValueTableRow> table(lines.size() - marker + 4);
  Long k = 0;
  double maxY = -1e300, minY = 1e300;
  for (std::size_t i = marker + 1; i < lines.size(); ++i) {
    // Views into the file's text: two million lines make no strings.
    const std::string_view line = ItemView(lines[i]);
    if (line.empty()) continue;
    // A tab parts x and y as a blank does: a table a user made with tabs
    // is a file of pairs. A line of one item or of more (one number, NUL
    // bytes in place of the blank, three columns) is no pair: the pairs
    // above it alone would plot a curve cut short, and three numbers read
    // as two would plot points nobody wrote, both without a word.
    std::string_view xText, yText;
    if (!PairItems(line, xText, yText)) return refuseLine(37, i, line);
    // An item that is not wholly a finite number would plot or interpolate
    // a value nobody wrote (1,5 as 1, NaN as 0): the whole file is refused.
    double x = 0, y = 0;
    const bool xRead = ReadDataItem(xText, x);
    if (!xRead || !ReadDataItem(yText, y)) return refuseLine(30, i, xRead ? yText : xText);
    ++k;
    if (y > maxY) maxY = y;
    if (y < minY) minY = y;
    table[static_cast<std::size_t>(k)] = {static_cast<double>(k), x, y};
  }

  if (k == 0) {  // nothing to plot or interpolate is a failed read, not an empty success
    errRead_ = 1;
    program_.MsgBox(noData);
    return;
  }
  StoreState& s = program_.stores();
  s.gValueTable = std::move(table);
  s.gValueTableRows = k;
  datMaxW_ = maxY;
  datMinW_ = minY;
  datAW_ = s.gValueTable[1].x;
  datEW_ = s.gValueTable[static_cast<std::size_t>(k)].x;
  datLs_ = k;
}

bool ReadDataItem(std::string_view item, double& value) {
  if (!WholeNumber(item)) return false;
  try {
    value = Val(item);
  } catch (const std::exception&) {
    return false;
  }
  return std::isfinite(value);
}

bool ReadsFinite(std::string_view text) {
  try {
    return std::isfinite(Val(text));
  } catch (const std::exception&) {
    return false;
  }
}

std::string UnreadableNumberMessage(Program& program, std::size_t lineNumber, std::string_view line,
                                    std::string_view path, std::string_view tag) {
  return FileMessage(program.txt(Tbl::gTxtMsg, 4) + std::string(kLfCrBreak) + program.txt(Tbl::gTxtMsg, 11) +
                                Str(static_cast<double>(lineNumber)) + ": " + QuotedPiece(TrimView(line)),
                            path, tag);
}

bool WriteUniDataForPlot(Program& program) {
  FolderState& folders = program.folders();
  StoreState& stores = program.stores();
  const std::string path = folders.gDataFolder + "\\" + kUniDataForPlotFile;
  try {
    if (stores.gUniDataRows > 0 && stores.gUniDataTable.size() <= static_cast<std::size_t>(stores.gUniDataRows))
      throw VbError(kErrSubscript);
    std::vector<std::string> lines = {"", "   " + DisplayPath(path), "", "   Data:"};
    for (Integer i = 1; i <= stores.gUniDataRows; ++i) {
      const ValueTableRow& row = stores.gUniDataTable[static_cast<std::size_t>(i)];
      lines.push_back("   " + Str(row.x) + Space(5) + Str(row.y));
    }
    WriteLines(program, path, lines);
    return true;
  } catch (const std::exception&) {
    program.MsgBox(program.txt(Tbl::gTxtMsg, 1) + std::string(kLfCrBreak) + FramedFilePath(path));
    return false;
  }
}

}  // namespace kv
