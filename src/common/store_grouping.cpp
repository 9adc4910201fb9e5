#include "common/store_grouping.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/folder_state.h"
#include "common/line_text.h"
#include "common/number_field_checks.h"
#include "common/program.h"
#include "common/settings_state.h"
#include "common/store_files.h"
#include "common/store_guard.h"
#include "platform/model/list_box.h"
#include "platform/services/files.h"

namespace kv {

namespace {

struct GroupedLine {
  std::size_t at;  // its place among the lines read
  std::string number;
};

// A line without a comment is written without the blanks at its ends.
bool LosesBlanks(std::string_view line) {
  return line.find('\'') == std::string_view::npos && (line.front() == ' ' || line.back() == ' ');
}

std::string_view WithoutLeadingZeros(std::string_view digits) {
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  return digits;
}

// The order the grouping puts the lines in (gGrupeOrdNum, 1 to 4).
Integer GroupingOrder(Program& program) {
  SettingsState& settings = program.settings();
  if (settings.gGrupeOrdNum == 0) settings.gGrupeOrdNum = 1;
  // A value from a damaged settings file groups like 1 rather than losing lines.
  return settings.gGrupeOrdNum >= 1 && settings.gGrupeOrdNum <= 4 ? settings.gGrupeOrdNum : 1;
}

// The number the store's favourite-line file names for the grouped lines to
// begin with; empty where there is none.
std::string FavouriteNumber(Program& program, const StoreInfo& store) {
  const std::string favoPath = program.folders().gUserFolder + "\\" + std::string(store.favoFile);
  Integer exists = 0;
  CheckFileExist(favoPath, exists);
  std::string favourite;
  if (exists == 1) {
    const std::vector<std::string> favoLines = ReadLines(favoPath);
    if (!favoLines.empty()) favourite = StripBlanks(Trim(favoLines.front()));
  }
  return favourite;
}

}  // namespace

// The digits are taken where they stand in the comment, passing its blanks:
// a store's million lines make no copies of their comments.
std::optional<std::string> GroupingNumber(std::string_view line) {
  const std::size_t ap = line.find('\'');
  if (ap == std::string_view::npos) return std::nullopt;
  std::string digits;
  for (const char c : line.substr(ap + 1)) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') break;
    digits += c;
  }
  if (digits.empty()) return std::nullopt;
  return digits;
}

int CompareGroupingNumbers(std::string_view a, std::string_view b) {
  a = WithoutLeadingZeros(a);
  b = WithoutLeadingZeros(b);
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void clsDatenOrdnen::Run(const std::string& path, Integer mode) {
  path_ = path;
  mode_ = mode;
  SortTapeByGroups();
}

// The lines of a store as the grouping sees them, each given in turn: empty
// ones, grouped ones with their numbers, the others (the places of neither,
// a million of them in a store without groups). The lines themselves are
// not kept.
class GroupingClasses {
 public:
  void Add(std::string_view line) {
    const std::size_t i = count_++;
    if (line.find_first_not_of(' ') == std::string_view::npos) {
      changed_ = true;
      empty_.push_back(i);
    } else if (std::optional<std::string> number = GroupingNumber(line)) {
      grouped_.push_back({i, std::move(*number)});
    } else {
      changed_ = changed_ || LosesBlanks(line);
    }
  }
  std::size_t count() const { return count_; }

 private:
  friend class clsDatenOrdnen;
  std::size_t count_ = 0;
  std::vector<GroupedLine> grouped_;
  std::vector<std::size_t> empty_;
  bool changed_ = false;  // an empty line dropped, blanks cut
};

std::optional<std::vector<std::size_t>> clsDatenOrdnen::Order(const StoreInfo& store,
                                                              const std::vector<std::string_view>& lines,
                                                              bool& changed) {
  GroupingClasses classes;
  for (const std::string_view line : lines) classes.Add(line);
  return Order(store, classes, changed);
}

std::optional<std::vector<std::size_t>> clsDatenOrdnen::Order(const StoreInfo& store, GroupingClasses& classes,
                                                              bool& changed) {
  const Integer order = GroupingOrder(program_);
  const bool descending = order == 2 || order == 4;
  const bool groupedFirst = order == 1 || order == 2;

  // Every line of the store takes part, however long the store is; the lines
  // are known by their places, not copied.
  std::vector<GroupedLine>& grouped = classes.grouped_;
  changed = classes.changed_;  // an empty line dropped, blanks cut, a line moved

  std::stable_sort(grouped.begin(), grouped.end(), [descending](const GroupedLine& a, const GroupedLine& b) {
    const int c = CompareGroupingNumbers(a.number, b.number);
    return descending ? c > 0 : c < 0;
  });

  const std::string favourite = FavouriteNumber(program_, store);
  if (!favourite.empty()) {
    // The favourite must be one of the numbers as written ...
    const bool written = std::any_of(grouped.begin(), grouped.end(),
                                     [&](const GroupedLine& g) { return g.number == favourite; });
    if (!written) {
      program_.MsgBox(program_.txt(Tbl::gTxtMsg, 11) + favourite + program_.txt(Tbl::gTxtMsg, 12));
      return std::nullopt;
    }
    // ... and the grouped lines begin at the first of its value.
    const auto first = std::find_if(grouped.begin(), grouped.end(), [&](const GroupedLine& g) {
      return CompareGroupingNumbers(g.number, favourite) == 0;
    });
    std::rotate(grouped.begin(), first, grouped.end());
  }

  const std::size_t count = classes.count_;
  if (!changed) {
    // Every line stays: the order is the lines' own where the grouped lines
    // stand in it already, in their order, at its start or at its end.
    const std::size_t from = groupedFirst ? 0 : count - grouped.size();
    for (std::size_t k = 0; k < grouped.size() && !changed; ++k) changed = grouped[k].at != from + k;
    if (!changed) return std::vector<std::size_t>();
  }
  // The others keep their order, the empty lines left out.
  std::vector<bool> placed(count, false);
  for (const GroupedLine& g : grouped) placed[g.at] = true;
  for (const std::size_t i : classes.empty_) placed[i] = true;
  std::vector<std::size_t> out;
  out.reserve(count - classes.empty_.size());
  const auto others = [&] {
    for (std::size_t i = 0; i < count; ++i)
      if (!placed[i]) out.push_back(i);
  };
  if (!groupedFirst) others();
  for (const GroupedLine& g : grouped) out.push_back(g.at);
  if (groupedFirst) others();
  return out;
}

void clsDatenOrdnen::SortTapeByGroups() {
  held_ = false;
  try {
    const StoreInfo* store = StoreByGroupMode(mode_);
    if (store == nullptr || !FileExists(path_)) return;
    // A store mostly is in its order already: the lines are looked at as the
    // file is read, without its bytes held, and read whole only to be
    // written in another order. The lines a report keeps at the file's end
    // take the whole read.
    if (!KeepsReportedLines(program_, path_)) {
      GroupingClasses classes;
      bool same = compared_ != nullptr;
      ReadFileLines(
          path_,
          [&](std::string_view line) {
            if (line.size() > kMaxStoreLineLength) throw StoreLineTooLong(classes.count() + 1, line);
            same = same && classes.count() < compared_->size() && (*compared_)[classes.count()] == line;
            classes.Add(line);
          },
          kMaxReadBytes, kMaxReadLines);
      same = same && classes.count() == compared_->size();
      bool changed = false;
      const std::optional<std::vector<std::size_t>> order = Order(*store, classes, changed);
      if (order && !changed && compared_) held_ = same;
      if (!order || !changed) return;
    }
    // Another program's line not ended yet is left where it stands.
    StoreFileText text(path_, UnendedNow(program_, path_));
    // The lines a report keeps in the file stay at its end, where the write
    // puts them again.
    std::vector<std::string_view>& lines = text.lines();
    LeaveOutReportedLines(program_, path_, lines);
    bool changed = false;
    const std::optional<std::vector<std::size_t>> order = Order(*store, lines, changed);
    // A store already in its order is left as it is, unwritten.
    if (order && !changed && compared_)
      held_ = std::equal(lines.begin(), lines.end(), compared_->begin(), compared_->end());
    if (!order || !changed) return;
    // The lines are written from where they stand in the file's bytes.
    std::vector<std::string_view> out;
    out.reserve(order->size());
    for (const std::size_t i : *order) {
      std::string_view line = lines[i];
      if (LosesBlanks(line)) {
        line.remove_prefix(line.find_first_not_of(' '));
        line.remove_suffix(line.size() - 1 - line.find_last_not_of(' '));
      }
      out.push_back(line);
    }
    // A store that cannot be written stays as it was, said once in the
    // click that grouped it (and not at all where the click asked for no
    // write, as opening an edit window does). A file another program
    // changed since it was read here is not written over.
    WriteStoreViews(program_, StoreFilePath(program_, *store), text, out);
  } catch (const std::exception&) {
    // Grouping is an extra: a failure leaves the store as it was, silently.
  }
}

bool clsDatenOrdnen::GroupLines(Integer mode, std::vector<std::string>& lines, const void* holder) {
  try {
    const StoreInfo* store = StoreByGroupMode(mode);
    if (store == nullptr) return false;
    bool changed = false;
    std::optional<std::vector<std::size_t>> order;
    {
      GroupingClasses classes;
      for (const std::string& line : lines) classes.Add(line);
      order = Order(*store, classes, changed);
    }
    if (!order || !changed) return false;
    // Trimmed where they stand first, then moved into their order, which
    // cannot fail half-way.
    for (const std::size_t i : *order)
      if (LosesBlanks(lines[i])) lines[i] = Trim(lines[i]);
    if (order->size() == lines.size()) {
      // Every line stays: moved along the order's cycles in their own
      // vector, so that a store of a million lines takes no second one.
      std::vector<std::size_t>& from = *order;
      for (std::size_t k = 0; k < from.size(); ++k) {
        if (from[k] == k) continue;
        std::string first = std::move(lines[k]);
        for (std::size_t j = k;;) {
          const std::size_t source = from[j];
          from[j] = j;
          if (source == k) {
            lines[j] = std::move(first);
            break;
          }
          lines[j] = std::move(lines[source]);
          j = source;
        }
      }
    } else {
      std::vector<std::string> out;
      out.reserve(order->size());
      for (const std::size_t i : *order) out.push_back(std::move(lines[i]));
      lines = std::move(out);
    }
    // As the holder's own write: its next change does not take the file
    // for one changed outside and read it again.
    return WriteStore(program_, StoreFilePath(program_, *store), holder, lines, true);
  } catch (const std::exception&) {
    return false;
  }
}

namespace {

struct GroupedList {
  const ListBox* list = nullptr;
  std::uint64_t revision = 0;
};

// A store file GroupedAsShown found grouped as a list showed it: by its
// bytes (their digest), its number of lines, the store and the grouping's
// order and favourite. A list that shows lines of those bytes, the file
// still holding them, is found so again without the file read and grouped
// again (a store of a million lines the owner's Edit command regroups
// beside the other one's Save, 0.1 to 0.3 s).
struct GroupedShown {
  ContentDigest bytes;
  std::size_t count = 0;
  std::string path;
  Integer mode = 0;
  Integer order = 0;
  std::string favourite;
  bool operator==(const GroupedShown& o) const {
    return bytes == o.bytes && count == o.count && path == o.path && mode == o.mode && order == o.order &&
           favourite == o.favourite;
  }
};

struct GroupedShownFiles {
  std::vector<GroupedShown> files;  // the latest found of each store file
};

// What the grouping of the store would depend on now, with the digest of
// the bytes the list's lines make as a file.
std::optional<GroupedShown> GroupedShownNow(Program& program, Integer mode, const std::string& path,
                                            const ListBox& list) {
  const StoreInfo* store = StoreByGroupMode(mode);
  if (store == nullptr) return std::nullopt;
  GroupedShown now{{}, list.items().size(), path, mode, GroupingOrder(program), FavouriteNumber(program, *store)};
  for (const std::string& line : list.items()) {
    now.bytes.add(line);
    now.bytes.add("\r\n");
  }
  return now;
}

}  // namespace

GroupedJustNow::GroupedJustNow(Program& program, const ListBox& list) : program_(program) {
  program_.part<GroupedList>() = GroupedList{&list, list.itemsRevision()};
}

GroupedJustNow::~GroupedJustNow() { program_.part<GroupedList>() = GroupedList{}; }

bool GroupedJustNow::Holds(Program& program, const ListBox& list) {
  const GroupedList& g = program.part<GroupedList>();
  return g.list == &list && g.revision == list.itemsRevision();
}

bool GroupedAsShown(Program& program, Integer mode, const std::string& path, const ListBox& list) {
  // The lines a report keeps, and a file the list has not read as it is
  // now, take the read that makes the report and the list's record anew.
  auto mayKeep = [&] {
    return list.ListCount() > 0 && !KeepsReportedLines(program, path) && !StoreUnread(program, path, &list);
  };
  std::vector<GroupedShown>& found = program.part<GroupedShownFiles>().files;
  const bool recorded =
      std::any_of(found.begin(), found.end(), [&](const GroupedShown& g) { return g.path == path && g.mode == mode; });
  std::optional<GroupedShown> now;
  try {
    if (recorded && mayKeep()) {
      // The file holds the bytes the list saw, and the list's lines make
      // them: they are the lines it shows.
      const std::optional<ContentDigest> file = StoreBytesAsSeen(program, path, &list);
      if (file) now = GroupedShownNow(program, mode, path, list);
      if (now && !(now->bytes == *file)) now.reset();
      if (now && std::find(found.begin(), found.end(), *now) != found.end()) return true;
    }
  } catch (const std::exception&) {
    return false;
  }
  bool held = false;
  Integer order = 0;
  std::string favourite;
  try {
    if (const StoreInfo* store = StoreByGroupMode(mode)) {
      order = GroupingOrder(program);
      favourite = FavouriteNumber(program, *store);
    }
    clsDatenOrdnen sorter(program);
    sorter.compareWith(&list.items());
    sorter.setInputfile(mode, path);
    held = sorter.fileHoldsCompared();
  } catch (const std::exception&) {
    return false;
  }
  if (!held || !mayKeep() || StoreChangedOutside(program, path, &list)) return false;
  try {
    // Found grouped as shown: the file's bytes are the ones the list saw
    // and the list's lines make, read with the grouping's order and
    // favourite as they are still.
    const std::optional<ContentDigest> file = StoreBytesAsSeen(program, path, &list);
    std::optional<GroupedShown> after = GroupedShownNow(program, mode, path, list);
    if (file && after && after->bytes == *file && after->order == order && after->favourite == favourite) {
      std::erase_if(found, [&](const GroupedShown& g) { return g.path == path && g.mode == mode; });
      found.push_back(std::move(*after));
    }
  } catch (const std::exception&) {
  }
  return true;
}

}  // namespace kv
