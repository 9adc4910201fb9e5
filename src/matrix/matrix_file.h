// The matrix text file that every matrix window writes and reads: heading
// lines, ROWS:, COLUMNS:, STARTDAT: and one right-aligned entry per line.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/files.h"

namespace kv {

// Width of the field each entry is right-aligned in, after a margin of 3.
inline constexpr long kMatrixEntryWidth = 20;

// The largest matrix file the windows read, refused by its size before it
// is read: 999 x 999 entries of 128 bytes each (the windows write 25, the
// longest number text takes under 30, the rest is room for blanks and empty
// lines between entries) and 1 MB for the heading and its long lines.
inline constexpr std::size_t kMaxMatrixFileBytes = std::size_t{999} * 999 * 128 + (std::size_t{1} << 20);
// The lines the windows read, counted while the file is read: every entry of
// a 999 x 999 matrix with an empty line after it, and 1,000 for the heading.
// A file of the shortest lines within the byte bound would hold forty times
// the entries a grid can take.
inline constexpr std::size_t kMaxMatrixFileLines = std::size_t{999} * 999 * 2 + 1000;

// One entry line: "," becomes ".", an empty entry is written as "0.0".
std::string MatrixEntryLine(std::string_view entry);

// The lines of a file as the equation-system window writes it; entries run
// row by row and are rows x columns many.
std::vector<std::string> MatrixFileLines(std::string_view headLine1, std::string_view headLine2,
                                         std::string_view title, long rows, long columns,
                                         const std::vector<std::string>& entries);
// The layout of the matrix windows' user saves: an empty line first and the
// keywords indented by three blanks; readers take both layouts alike.
std::vector<std::string> IndentedMatrixFileLines(std::string_view headLine1, std::string_view headLine2,
                                                 std::string_view title, long rows, long columns,
                                                 const std::vector<std::string>& entries);

enum class MatrixFileLayout { Plain, Indented };

// The same file's bytes (MatrixFileLines, or IndentedMatrixFileLines), every
// line ended by CR LF, built in one text: a 999 x 999 matrix has a million
// entries, and a string per entry and per line cost more than the rest of
// writing them. entry(k) gives the k-th entry, row by row; its view is read
// before the next call.
std::string MatrixFileText(std::string_view headLine1, std::string_view headLine2, std::string_view title, long rows,
                           long columns, const std::function<std::string_view(std::size_t)>& entry,
                           MatrixFileLayout layout = MatrixFileLayout::Plain);

// The same text piece by piece, into a text that keeps its room from one
// file to the next: the heading (the text emptied first, room made for
// `entryBytes` bytes of entry lines after it), then each entry line in
// turn. The automatic copies of a run write eight files of a million
// entries each from one such text; room too small would copy it whole as
// it grows.
void StartMatrixFileText(std::string& text, std::string_view headLine1, std::string_view headLine2,
                         std::string_view title, long rows, long columns, std::size_t entryBytes,
                         MatrixFileLayout layout = MatrixFileLayout::Plain);
// The bytes of the line of an entry `length` characters long.
inline std::size_t MatrixEntryLineBytes(std::size_t length) {
  return 3 + std::max(length == 0 ? std::size_t{3} : length, static_cast<std::size_t>(kMatrixEntryWidth)) + 2;
}
// The longest number text ("-1.23456789012345E-300").
inline constexpr std::size_t kLongestNumberText = 22;
// An entry line: "," becomes ".", an empty entry is written as "0.0".
inline void AppendMatrixEntry(std::string& text, std::string_view e) {
  if (e.empty()) e = "0.0";
  const std::size_t pad =
      e.size() < static_cast<std::size_t>(kMatrixEntryWidth) ? static_cast<std::size_t>(kMatrixEntryWidth) - e.size() : 0;
  text.append(3 + pad, ' ');
  const std::size_t from = text.size();
  text += e;
  for (std::size_t i = e.find(','); i != std::string_view::npos; i = e.find(',', i + 1)) text[from + i] = '.';
  text += "\r\n";
}

// The bytes of a matrix file written piece by piece (ReplaceFileInPieces):
// pieces of about this many bytes.
inline constexpr std::size_t kMatrixFilePiece = std::size_t{1} << 20;
// The same file's bytes as MatrixFileText makes them, a piece at a time in
// `piece`, whose room serves every piece of every file it writes: a file of
// a million entries is never whole in memory. entry(r, c) gives the entry
// of row r and column c, each counted from 0, row by row; its view is read
// before the next call. The views and `piece` must outlive the pieces.
template <class Entry>
FilePieces MatrixFilePieces(std::string& piece, std::string_view headLine1, std::string_view headLine2,
                            std::string_view title, long rows, long columns, Entry entry,
                            MatrixFileLayout layout = MatrixFileLayout::Plain) {
  return [&piece, headLine1, headLine2, title, rows, columns, entry, layout](
             const std::function<bool(std::string_view)>& take) {
    StartMatrixFileText(piece, headLine1, headLine2, title, rows, columns, kMatrixFilePiece, layout);
    // The first piece is small: a file that stands at the path is compared
    // with the pieces before it is replaced, and an older copy mostly
    // differs in its first entries.
    std::size_t bound = std::size_t{4096};
    if (rows > 0 && columns > 0)
      for (long r = 0; r < rows; ++r)
        for (long c = 0; c < columns; ++c) {
          AppendMatrixEntry(piece, entry(static_cast<std::size_t>(r), static_cast<std::size_t>(c)));
          if (piece.size() >= bound) {
            if (!take(piece)) return false;
            piece.clear();
            bound = kMatrixFilePiece;
          }
        }
    return take(piece);
  };
}

// The same with entry(k) giving the entries in one count k from 0, row by
// row.
inline FilePieces MatrixFilePiecesInOrder(std::string& piece, std::string_view headLine1, std::string_view headLine2,
                                          std::string_view title, long rows, long columns,
                                          const std::function<std::string_view(std::size_t)>& entry,
                                          MatrixFileLayout layout = MatrixFileLayout::Plain) {
  const auto width = static_cast<std::size_t>(std::max(columns, 1L));
  return MatrixFilePieces(
      piece, headLine1, headLine2, title, rows, columns,
      [&entry, width](std::size_t r, std::size_t c) { return entry(r * width + c); }, layout);
}

// The name a save writes to: the file name upper-cased (its folders as
// chosen), ".TXT" added unless it ends in TXT
// after a point (DATA gives DATA.TXT, DATA.CSV gives DATA.CSV.TXT).
std::string MatrixSaveName(std::string_view chosen);

struct MatrixHeading {
  double rows = 0;        // Val of the text after ROWS:'s colon
  double columns = 0;
  bool startFound = false;
  bool endReached = false;      // the file ended before STARTDAT: (keyword missing)
  std::size_t entriesFrom = 0;  // index of the first line after the heading
};

// Searches at most `maxLines` lines for the keywords, each line upper-cased
// and stripped of blanks; a file in either heading form is read alike.
MatrixHeading ReadMatrixHeading(const std::vector<std::string_view>& lines, std::size_t maxLines = 2000);
MatrixHeading ReadMatrixHeading(const std::vector<std::string>& lines, std::size_t maxLines = 2000);

// The trimmed non-empty lines from `from` on, in file order, up to the end or
// to 50 empty lines in a row. `unreadableLine`, when given, receives the
// number (from 1) of the first entry line whose leading number does not read
// as a finite value (1E999), 0 when there is none: the loaders refuse such a
// file.
std::vector<std::string> ReadMatrixEntries(const std::vector<std::string_view>& lines, std::size_t from,
                                           std::size_t* unreadableLine = nullptr);
// The same entries as views into the lines' text: a million entries are no
// million strings beside the file's bytes.
std::vector<std::string_view> ReadMatrixEntryViews(const std::vector<std::string_view>& lines, std::size_t from,
                                                   std::size_t* unreadableLine = nullptr);
std::vector<std::string> ReadMatrixEntries(const std::vector<std::string>& lines, std::size_t from,
                                           std::size_t* unreadableLine = nullptr);

}  // namespace kv
