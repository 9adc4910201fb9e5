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
#include <vector>

#include "platform/runtime/vb.h"

namespace kv {

class GroupingClasses;
class ListBox;
class Program;
struct StoreInfo;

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

  // Lines that a list shows: after a grouping that left the store file as
  // it was, fileHoldsCompared tells whether the file holds exactly these
  // lines, so that the list need not read it again.
  void compareWith(const std::vector<std::string>* lines) { compared_ = lines; }
  bool fileHoldsCompared() const { return held_; }

  // The grouping of lines already at hand, as the store file of the mode
  // would hold them: they are put in their grouped order and written as the
  // store file. False when that was not needed (the lines in their order
  // already), the grouping gave up (an unknown favourite, said; a failure)
  // or the file could not be written: the caller then writes the lines.
  // The file is written for the holder (store_guard.h) that shows them.
  bool GroupLines(Integer mode, std::vector<std::string>& lines, const void* holder);

 private:
  void Run(const std::string& path, Integer mode);
  void SortTapeByGroups();
  // The places of the lines in their grouped order (empty lines left out);
  // `changed` whether that differs from the lines as they are (none are
  // given where it does not: the lines stay as they are). nullopt after the
  // message of an unknown favourite.
  std::optional<std::vector<std::size_t>> Order(const StoreInfo& store, const std::vector<std::string_view>& lines,
                                                bool& changed);
  std::optional<std::vector<std::size_t>> Order(const StoreInfo& store, GroupingClasses& classes, bool& changed);

  Program& program_;
  std::string path_;
  Integer mode_ = 0;
  const std::vector<std::string>* compared_ = nullptr;
  bool held_ = false;
};

// Groups a list's store file (its grouping mode, as the properties above)
// and tells whether the list may keep its lines: true when the file, left
// as it was, holds exactly the lines the list shows, as the list last read
// them, so that reading it again (and checking it) would show the same.
// A list that is empty, a file whose report keeps lines, or one the list
// could not read or that changed since it read it, is read again. A
// grouping that fails is passed over (the caller reads the file again).
bool GroupedAsShown(Program& program, Integer mode, const std::string& path, const ListBox& list);

// While an edit window shows its store again right after its save: the
// reload has just grouped the store and its list shows it as its file holds
// it, so the grouping that the showing runs need not read the file again.
// Holds for the list as it is now, while the object lives.
class GroupedJustNow {
 public:
  GroupedJustNow(Program& program, const ListBox& list);
  ~GroupedJustNow();
  GroupedJustNow(const GroupedJustNow&) = delete;
  GroupedJustNow& operator=(const GroupedJustNow&) = delete;
  // Whether the list is the one grouped just now, unchanged since.
  static bool Holds(Program& program, const ListBox& list);

 private:
  Program& program_;
};

}  // namespace kv
