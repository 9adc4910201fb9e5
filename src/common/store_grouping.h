// Grouping of a store by the grouping numbers at the start of the lines'
// comments ("A=1 '2 rate" is in group 2). The grouped lines stand together,
// ordered by number (equal numbers keep their file order), above or below
// the lines without a number as gGrupeOrdNum says:
//   1 ascending, then the others   2 descending, then the others
//   3 the others, then ascending   4 the others, then descending
// A favourite-line file can name the number with which the grouped lines begin.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/vb.h"

namespace kv {

class Program;

// The digits at the start of the line's comment (blanks in the comment
// ignored); nullopt when the line has no "'" or its comment does not begin
// with a digit.
std::optional<std::string> GroupingNumber(std::string_view line);

// Compares two digit texts by their value (007 equals 7), without limit of length.
int CompareGroupingNumbers(std::string_view a, std::string_view b);

// Each property names the file to read and selects the store (mode 1 to 8)
// whose file in gDataFolder is rewritten, then groups at once. A missing or
// unreadable file is passed over silently; an unknown favourite shows a
// message; in both cases the store file stays as it was.
class clsDatenOrdnen {
 public:
  explicit clsDatenOrdnen(Program& program) : program_(program) {}

  void setaInputfileUni(const std::string& path) { Run(path, 1); }
  void setbInputfileUni(const std::string& path) { Run(path, 2); }
  void setaInputfilePlott(const std::string& path) { Run(path, 3); }
  void setbInputfilePlott(const std::string& path) { Run(path, 4); }
  void setaInputfileSmart(const std::string& path) { Run(path, 5); }
  void setbInputfileSmart(const std::string& path) { Run(path, 6); }
  void setaInputfilePlottSubEq(const std::string& path) { Run(path, 7); }
  void setaInputfileUniSubEq(const std::string& path) { Run(path, 8); }

  // The property of a mode, for callers that hold the mode as a number.
  void setInputfile(Integer mode, const std::string& path) { Run(path, mode); }

 private:
  void Run(const std::string& path, Integer mode);
  void SortTapeByGroups();

  Program& program_;
  std::string path_;
  Integer mode_ = 0;
};

}  // namespace kv
