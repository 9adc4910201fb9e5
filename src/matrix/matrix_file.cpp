/*
 * Writes a matrix as a text of heading lines followed by one entry per line, and reads such a text
 * back. For writing there are lists of lines in a plain and an indented form, and a single text
 * put together piece by piece. Reading takes two steps: the heading pass finds the sizes and the
 * index just after the STARTDAT: line, and the entry pass starts from that index. The heading pass
 * drops blanks and letter case, so both layouts read alike.
 */
#include "matrix/matrix_file.h"

#include <exception>
#include <limits>
#include <utility>

#include "common/value_pair_files.h"
#include "platform/runtime/vb.h"

namespace kv {

std::string MatrixEntryLine(std::string_view entry) {
  // An empty entry is written as a number because the reader skips blank lines, which would move
  // the later entries up by one place.
  std::string e = entry.empty() ? std::string("0.0") : Replace(entry, ",", ".");
  // Right-aligns the entry; one longer than the width gets no padding and is not cut.
  const long pad = kMatrixEntryWidth - Len(e);
  return Space(3) + Space(pad > 0 ? pad : 0) + e;
}

std::vector<std::string> MatrixFileLines(std::string_view headLine1, std::string_view headLine2,
                                         std::string_view title, long rows, long columns,
                                         const std::vector<std::string>& entries) {
  std::vector<std::string> lines = {
      Space(3) + std::string(headLine1), Space(3) + std::string(headLine2), "",
      Space(3) + std::string(title),     "",
      "ROWS:" + Str(rows),               "COLUMNS:" + Str(columns),
      "",                                "STARTDAT:"};
  for (const std::string& e : entries) lines.push_back(MatrixEntryLine(e));
  return lines;
}

void StartMatrixFileText(std::string& text, std::string_view headLine1, std::string_view headLine2,
                         std::string_view title, long rows, long columns, std::size_t entryBytes,
                         MatrixFileLayout layout) {
  text.clear();
  // The 80 covers the fixed parts: in the indented layout 18 blanks, 22 keyword characters and 20
  // bytes of line ends make 60, which leaves 20 for the two sizes.
  text.reserve(headLine1.size() + headLine2.size() + title.size() + 80 + entryBytes);
  auto line = [&](std::string_view a, std::string_view b = {}) {
    text += a;
    text += b;
    text += "\r\n";
  };
  const std::string_view keyword = layout == MatrixFileLayout::Indented ? "   " : "";
  if (layout == MatrixFileLayout::Indented) line("");
  line("   ", headLine1);
  line("   ", headLine2);
  line("");
  line("   ", title);
  line("");
  line(keyword, "ROWS:" + Str(rows));
  line(keyword, "COLUMNS:" + Str(columns));
  line("");
  line(keyword, "STARTDAT:");
}

std::string MatrixFileText(std::string_view headLine1, std::string_view headLine2, std::string_view title, long rows,
                           long columns, const std::function<std::string_view(std::size_t)>& entry,
                           MatrixFileLayout layout) {
  std::string text, piece;
  // The sink copies the bytes at once, so the result does not depend on the piece buffer.
  MatrixFilePiecesInOrder(piece, headLine1, headLine2, title, rows, columns, entry, layout)([&](std::string_view bytes) {
    text += bytes;
    return true;
  });
  return text;
}

std::vector<std::string> IndentedMatrixFileLines(std::string_view headLine1, std::string_view headLine2,
                                                 std::string_view title, long rows, long columns,
                                                 const std::vector<std::string>& entries) {
  std::vector<std::string> lines = MatrixFileLines(headLine1, headLine2, title, rows, columns, entries);
  // The indexes are those of ROWS:, COLUMNS: and STARTDAT: in the plain list, so the indenting
  // must come before the empty line is inserted in front.
  for (std::size_t k : {5u, 6u, 8u}) lines[k] = Space(3) + lines[k];
  lines.insert(lines.begin(), std::string());
  return lines;
}

std::string MatrixSaveName(std::string_view chosen) {
  // Only the file name is upper-cased: the folders keep their letter case.
  const std::size_t cut = chosen.find_last_of("/\\");
  const std::size_t start = cut == std::string_view::npos ? 0 : cut + 1;
  std::string name = UCase(chosen.substr(start));
  // "data.txt" becomes "DATA.TXT", while "a.dat" keeps its ending and becomes "A.DAT.TXT".
  if (InStr(name, ".") == 0 || Right(name, 3) != "TXT") name += ".TXT";
  return std::string(chosen.substr(0, start)) + name;
}

namespace {

// A size too large to read (1E400) is kept as infinite so the caller refuses it.
double SizeValue(const std::string& t) {
  try {
    return Val(t);
  } catch (const std::exception&) {
    return std::numeric_limits<double>::infinity();
  }
}

}  // namespace

MatrixHeading ReadMatrixHeading(const std::vector<std::string_view>& lines, std::size_t maxLines) {
  MatrixHeading h;
  std::size_t i = 0;
  for (; i < lines.size() && i < maxLines; ++i) {
    // "  Rows: 3" becomes "ROWS:3"; its colon is at position 5, so the size is read from "3".
    const std::string line = Replace(Trim(UCase(lines[i])), " ", "");
    const long colon = InStr(line, ":");
    const std::string after = colon > 0 ? Trim(Mid(line, colon + 1)) : std::string();
    if (InStr(line, "ROWS:") > 0) h.rows = SizeValue(after);
    if (InStr(line, "COLUMNS:") > 0) h.columns = SizeValue(after);
    if (InStr(line, "STARTDAT:") > 0) {
      h.startFound = true;
      // Leaving the loop skips its own increment, so the index is moved past the STARTDAT: line
      // here.
      ++i;
      break;
    }
  }
  h.entriesFrom = i;
  // Stays false when maxLines ended the search with lines still left, so the caller can tell that
  // from a text that ran out.
  h.endReached = !h.startFound && i >= lines.size();
  return h;
}

// The views point into the caller's text, which must outlive them.
std::vector<std::string_view> ReadMatrixEntryViews(const std::vector<std::string_view>& lines, std::size_t from,
                                                   std::size_t* unreadableLine) {
  if (unreadableLine) *unreadableLine = 0;
  std::vector<std::string_view> entries;
  if (from < lines.size()) entries.reserve(lines.size() - from);
  int emptyRun = 0;
  for (std::size_t i = from; i < lines.size(); ++i) {
    const std::string_view t = TrimView(lines[i]);
    if (t.empty()) {
      // Up to 49 blank lines in a row are skipped; the 50th ends the entries.
      if (++emptyRun >= 50) break;
      continue;
    }
    emptyRun = 0;
    // Keeps only the first such line, counted from 1 over all lines, so 0 means none; the entry is
    // still added and the others keep their places.
    if (unreadableLine && *unreadableLine == 0 && !ReadsFinite(t)) *unreadableLine = i + 1;
    entries.push_back(t);
  }
  return entries;
}

std::vector<std::string> ReadMatrixEntries(const std::vector<std::string_view>& lines, std::size_t from,
                                           std::size_t* unreadableLine) {
  const std::vector<std::string_view> views = ReadMatrixEntryViews(lines, from, unreadableLine);
  return std::vector<std::string>(views.begin(), views.end());
}

MatrixHeading ReadMatrixHeading(const std::vector<std::string>& lines, std::size_t maxLines) {
  return ReadMatrixHeading(std::vector<std::string_view>(lines.begin(), lines.end()), maxLines);
}

std::vector<std::string> ReadMatrixEntries(const std::vector<std::string>& lines, std::size_t from,
                                           std::size_t* unreadableLine) {
  return ReadMatrixEntries(std::vector<std::string_view>(lines.begin(), lines.end()), from, unreadableLine);
}

}  // namespace kv
