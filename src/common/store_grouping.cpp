#include "common/store_grouping.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "common/folder_state.h"
#include "common/line_text.h"
#include "common/number_field_checks.h"
#include "common/program.h"
#include "common/settings_state.h"
#include "common/store_files.h"
#include "common/store_guard.h"
#include "platform/services/files.h"

namespace kv {

namespace {

struct GroupedLine {
  std::string line;
  std::string number;
};

std::string_view WithoutLeadingZeros(std::string_view digits) {
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  return digits;
}

}  // namespace

std::optional<std::string> GroupingNumber(std::string_view line) {
  const std::string trimmed = Trim(line);
  const std::size_t ap = trimmed.find('\'');
  if (ap == std::string::npos) return std::nullopt;
  const std::string comment = StripBlanks(Trim(std::string_view(trimmed).substr(ap + 1)));
  std::size_t n = 0;
  while (n < comment.size() && comment[n] >= '0' && comment[n] <= '9') ++n;
  if (n == 0) return std::nullopt;
  return comment.substr(0, n);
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

void clsDatenOrdnen::SortTapeByGroups() {
  FolderState& folders = program_.folders();
  SettingsState& settings = program_.settings();
  if (settings.gGrupeOrdNum == 0) settings.gGrupeOrdNum = 1;
  // A value from a damaged settings file groups like 1 rather than losing lines.
  const Integer order = settings.gGrupeOrdNum >= 1 && settings.gGrupeOrdNum <= 4 ? settings.gGrupeOrdNum : 1;
  const bool descending = order == 2 || order == 4;
  const bool groupedFirst = order == 1 || order == 2;

  std::vector<GroupedLine> grouped;
  std::vector<std::string> ungrouped;
  std::string favourite;
  try {
    const StoreInfo* store = StoreByGroupMode(mode_);
    if (store == nullptr || !FileExists(path_)) return;

    // Every line of the store takes part, however long the store is; the
    // lines a report keeps in the file stay at its end, where the write
    // puts them again.
    std::vector<std::string> lines = ReadStoreFile(path_);
    LeaveOutReportedLines(program_, path_, lines);
    for (const std::string& line : lines) {
      if (Trim(line).empty()) continue;
      if (std::optional<std::string> number = GroupingNumber(line))
        grouped.push_back({line, std::move(*number)});
      else
        ungrouped.push_back(line.find('\'') == std::string::npos ? Trim(line) : line);
    }

    std::stable_sort(grouped.begin(), grouped.end(), [descending](const GroupedLine& a, const GroupedLine& b) {
      const int c = CompareGroupingNumbers(a.number, b.number);
      return descending ? c > 0 : c < 0;
    });

    const std::string favoPath = folders.gUserFolder + "\\" + std::string(store->favoFile);
    Integer exists = 0;
    CheckFileExist(favoPath, exists);
    if (exists == 1) {
      const std::vector<std::string> favoLines = ReadLines(favoPath);
      if (!favoLines.empty()) favourite = StripBlanks(Trim(favoLines.front()));
    }

    if (!favourite.empty()) {
      // The favourite must be one of the numbers as written ...
      const bool written = std::any_of(grouped.begin(), grouped.end(),
                                       [&](const GroupedLine& g) { return g.number == favourite; });
      if (!written) {
        program_.MsgBox(program_.txt(Tbl::gTxtMsg, 11) + favourite + program_.txt(Tbl::gTxtMsg, 12));
        return;
      }
      // ... and the grouped lines begin at the first of its value.
      const auto first = std::find_if(grouped.begin(), grouped.end(), [&](const GroupedLine& g) {
        return CompareGroupingNumbers(g.number, favourite) == 0;
      });
      std::rotate(grouped.begin(), first, grouped.end());
    }

    std::vector<std::string> out;
    out.reserve(grouped.size() + ungrouped.size());
    if (!groupedFirst) out.insert(out.end(), ungrouped.begin(), ungrouped.end());
    for (const GroupedLine& g : grouped) out.push_back(g.line);
    if (groupedFirst) out.insert(out.end(), ungrouped.begin(), ungrouped.end());
    // Grouping is an extra: a store that cannot be written stays as it was,
    // and the save of the list that follows says why.
    WriteStore(program_, StoreFilePath(program_, *store), nullptr, out, true);
  } catch (const std::exception&) {
    // Grouping is an extra: a failure leaves the store as it was, silently.
  }
}

}  // namespace kv
