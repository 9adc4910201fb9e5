// Value-pair files: header lines (the last one holding "TION:" is the
// caption), a marker line holding "DATA:" among the first 999 lines, then one
// pair a line, x and y parted by blanks or tabs. Empty lines are skipped; a
// data line of one item or of more than two is no pair. Each item must read
// whole as a finite number: a number never spans a blank or tab.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/runtime/vb.h"

namespace kv {

class Program;

// The bytes a value-pair file may take for a window that reads `pairs`
// pairs: 64 bytes a pair (the program writes under 60: a margin, two
// number texts of at most 24 characters and blanks; a spline table's row
// takes 52) and 1 MB for the header, whose caption line may hold a whole
// calculator line; in whole megabytes, so that the refusal's "at most N MB"
// is the bound itself. At 128 bytes a pair the plot's 2,000,000 rows took
// over 500 MB.
constexpr std::size_t ValuePairFileBytes(std::size_t pairs) {
  constexpr std::size_t kMegabyte = std::size_t{1} << 20;
  return (pairs * 64 + kMegabyte + kMegabyte - 1) / kMegabyte * kMegabyte;
}
// The lines the same window reads: one a pair and 1,000 for the header (the
// marker stands within the first 999 lines), so that the window never gets
// more rows than it was sized for. Counted while the file is read: a file of
// the shortest lines within the byte bound would hold some thirty times the
// pairs the window can use.
constexpr std::size_t ValuePairFileLines(std::size_t pairs) { return pairs + 1000; }
// The plot's bound: the interpolation's spline tables, which it plots,
// have up to 2,000,000 rows.
inline constexpr std::size_t kMaxValuePairs = 2'000'000;
inline constexpr std::size_t kMaxValuePairFileBytes = ValuePairFileBytes(kMaxValuePairs);

// Reads one value-pair file into gValueTable (rows 1 to n: point number, x,
// y) and gValueTableRows when FileInput is set. A failed read (missing file,
// no marker, no pair at all, a data line that is no pair, an item that is no
// finite number: 1,5, NaN, 0x10, 1E999) shows one message, sets errRead to 1
// and leaves the value table as it was; a line that is no pair and an
// unreadable item are named with their line number.
class clsRead2Spalten {
 public:
  // maxPairs: the most pairs the reader's window takes. A file larger than
  // ValuePairFileBytes(maxPairs), or of more lines than
  // ValuePairFileLines(maxPairs), is refused with its path before its lines
  // are split.
  explicit clsRead2Spalten(Program& program, std::size_t maxPairs = kMaxValuePairs)
      : program_(program), maxPairs_(maxPairs) {}

  // Keeps the path, fills the text tables and, unless the path is empty,
  // reads. Each read starts from the start values (DatAW 1E301, DatEW
  // -1E301, DatMaxW -1E300, DatMinW 1E300, no pairs, no caption), which a
  // failed read leaves.
  void setFileInput(const std::string& path);

  double DatAW() const { return datAW_; }    // x of the first pair
  double DatEW() const { return datEW_; }    // x of the last pair
  Long DatLs() const { return datLs_; }      // number of pairs
  double DatMaxW() const { return datMaxW_; }  // largest y
  double DatMinW() const { return datMinW_; }  // smallest y
  const std::string& captionX() const { return caption_; }  // the caption line as it stands
  Integer errRead() const { return errRead_; }

 private:
  void ReadTwoColumnFile();

  Program& program_;
  std::size_t maxPairs_;
  std::string path_;
  double datAW_ = 0, datEW_ = 0, datMaxW_ = 0, datMinW_ = 0;
  Long datLs_ = 0;
  std::string caption_;
  Integer errRead_ = 0;
};

// A data item of a value-pair file: true, with its value, when the whole
// item is one decimal number, with an optional sign, point and exponent
// after "E" or "D", that reads as a finite value (a blank inside is no
// part of a number).
bool ReadDataItem(std::string_view item, double& value);

// Whether the leading number of text reads as a finite value (false for
// 1E999, which Val cannot hold).
bool ReadsFinite(std::string_view text);
// The refusal of a file line whose number does not read as a finite value:
// "Data overflow! ", the line's number (from 1) and its first characters
// (QuotedPiece), the file's path and the reader's tag when it has one.
std::string UnreadableNumberMessage(Program& program, std::size_t lineNumber, std::string_view line,
                                    std::string_view path, std::string_view tag);

// Name of the universal calculator's hand-over file in gDataFolder.
inline constexpr const char* kUniDataForPlotFile = "Uni_Data_for_Plot.txt";

// Writes rows 1 to gUniDataRows of gUniDataTable (the universal
// calculator's last run) as a value-pair file for the plot window,
// replacing the file whole. Returns false, after a message
// naming the file, when it cannot be written.
bool WriteUniDataForPlot(Program& program);

}  // namespace kv
