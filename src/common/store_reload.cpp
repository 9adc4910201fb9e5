#include "common/store_reload.h"

#include <exception>
#include <unordered_set>
#include <vector>

#include "common/line_text.h"
#include "common/program.h"
#include "common/store_files.h"
#include "common/store_grouping.h"
#include "platform/model/list_box.h"
#include "platform/services/files.h"

namespace kv {

namespace {

// Lines of an exported copy follow the marker; it is looked for among the
// first 1000 lines only, as a store line may mention it in a comment later.
constexpr std::size_t kMarkerSearchLines = 1000;

// The position of the line's first "=" when it stands before the first "'"
// (an "=" inside the comment does not count), npos otherwise.
std::size_t AssignmentPos(std::string_view line) {
  const std::size_t eq = line.find('=');
  const std::size_t ap = line.find('\'');
  return eq != std::string_view::npos && (ap == std::string_view::npos || eq < ap) ? eq : std::string_view::npos;
}

std::string NameKey(std::string_view line, std::size_t eq) { return StripBlanks(UCase(line.substr(0, eq))); }

std::string ExpressionKey(std::string_view line) {
  return StripBlanks(UCase(line.substr(0, line.find('\''))));
}

}  // namespace

std::string StoreValuePart(std::string_view line) {
  const std::string s = StripBlanks(line);
  const std::size_t eq = AssignmentPos(s);
  const std::size_t from = eq == std::string::npos ? 0 : eq + 1;
  const std::size_t ap = s.find('\'');
  return ap == std::string::npos ? s.substr(from) : s.substr(from, ap - from);
}

void ReloadTape(Program& program, const std::string& tapeName) {
  const StoreInfo* store = StoreByTapeName(tapeName);
  std::vector<std::string> loaded;
  std::string path;
  ListBox* list = nullptr;
  try {
    if (store == nullptr) throw VbError(kErrInvalidCall);
    path = StoreFilePath(program, *store);
    list = &StoreListBox(program, *store);
    const std::vector<std::string> file = ReadLines(path);

    std::size_t start = 0;
    for (std::size_t i = 0; i < file.size() && i < kMarkerSearchLines; ++i) {
      if (StripBlanks(UCase(Trim(file[i]))).find("STARTDAT:") != std::string::npos) {
        start = i + 1;
        break;
      }
    }
    for (std::size_t i = start; i < file.size(); ++i)
      if (!Trim(file[i]).empty()) loaded.push_back(file[i]);
    list->Clear();
    for (const std::string& line : loaded) list->AddItem(line);
  } catch (const std::exception&) {
    program.MsgBox(program.txt(Tbl::gTxtMsg, 1) + std::string(kLfCrBreak) + "V7c-mod2-chEqL&T");
    return;
  }

  // The newest line comes first, so the first of repeated lines is kept.
  const std::size_t n = loaded.size();
  if (store->constants) {
    for (std::size_t i = 0; i + 1 < n; ++i) {
      if (AssignmentPos(loaded[i]) == std::string::npos) {
        program.MsgBox("error ,  check : " + UCase(Trim(loaded[i])));
        return;
      }
    }
  }
  std::unordered_set<std::string> names, expressions;
  std::vector<std::string> kept;
  kept.reserve(n);
  for (const std::string& line : loaded) {
    const std::size_t eq = AssignmentPos(line);
    const bool fresh = eq != std::string::npos ? names.insert(NameKey(line, eq)).second
                                               : store->constants || expressions.insert(ExpressionKey(line)).second;
    if (fresh && !StoreValuePart(line).empty()) kept.push_back(line);
  }

  list->Clear();
  for (const std::string& line : kept) list->AddItem(line);

  // From here on a failing step is passed over: the list shows the cleaned store.
  try {
    WriteLines(path, kept);
  } catch (const std::exception&) {
    return;
  }
  clsDatenOrdnen grouping(program);
  grouping.setInputfile(store->groupMode, path);
  try {
    const std::vector<std::string> grouped = ReadLines(path);
    list->Clear();
    for (const std::string& line : grouped) list->AddItem(line);
  } catch (const std::exception&) {
  }
}

}  // namespace kv
