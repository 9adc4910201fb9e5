#include "common/store_reload.h"

#include <exception>
#include <unordered_set>
#include <vector>

#include "common/line_text.h"
#include "common/program.h"
#include "common/store_files.h"
#include "common/store_grouping.h"
#include "common/store_guard.h"
#include "platform/model/list_box.h"
#include "platform/services/files.h"

namespace kv {

namespace {

// The name key of a line holding "=" anywhere: the text before its first
// "=", upper case, blanks removed (for "2+3 'x=1" that is "2+3'X").
std::string NameKey(std::string_view line) { return StripBlanks(UCase(line.substr(0, line.find('=')))); }

// The expression key: the text before the first "'", upper case, blanks removed.
std::string ExpressionKey(std::string_view line) {
  return StripBlanks(UCase(line.substr(0, line.find('\''))));
}

bool HoldsAssignment(std::string_view line) { return line.find('=') != std::string_view::npos; }

}  // namespace

std::string StoreValuePart(std::string_view line) {
  const std::string s = StripBlanks(line);
  const std::size_t eq = s.find('=');
  const std::size_t ap = s.find('\'');
  // An "=" inside the comment does not start the value.
  const std::size_t from = eq != std::string::npos && (ap == std::string::npos || eq < ap) ? eq + 1 : 0;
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
    // The edit window has just written the file: a missing one is a failure.
    // One that cannot be read is said by the store guard and kept as it is.
    if (!FileExists(path)) throw VbError(kErrFileNotFound);
    const std::optional<std::vector<std::string>> read = ReadStore(program, path, list);
    if (!read) return;
    // Every line is loaded from the first, however long the store and
    // however many empty lines stand between its entries: the edit window
    // wrote the store's own lines, and one that mentions "STARTDAT:" in its
    // comment is a line like any other.
    for (const std::string& line : *read)
      if (!Trim(line).empty()) loaded.push_back(line);
    list->Clear();
    for (const std::string& line : loaded) list->AddItem(line);
  } catch (const std::exception&) {
    program.MsgBox(program.txt(Tbl::gTxtMsg, 1) + std::string(kLfCrBreak) + "V7c-mod2-chEqL&T");
    return;
  }

  // Every constant line but the last must hold an "=".
  if (store->constants) {
    for (std::size_t i = 0; i + 1 < loaded.size(); ++i) {
      if (!HoldsAssignment(loaded[i])) {
        program.MsgBox("error ,  check : " + UCase(Trim(loaded[i])));
        return;
      }
    }
  }

  // The newest line comes first, so the first of repeated lines is kept. A
  // line not hidden itself (even one without a value) hides later lines
  // with "=" of its name when it holds "=", and, in the equation and formula
  // lists, later lines of its expression when it does not.
  std::unordered_set<std::string> names, expressions;
  std::vector<std::string> kept;
  kept.reserve(loaded.size());
  for (const std::string& line : loaded) {
    const bool assignment = HoldsAssignment(line);
    const bool repeated = (assignment && names.count(NameKey(line)) > 0) ||
                          (!store->constants && expressions.count(ExpressionKey(line)) > 0);
    if (repeated) continue;
    if (assignment)
      names.insert(NameKey(line));
    else if (!store->constants)
      expressions.insert(ExpressionKey(line));
    if (!StoreValuePart(line).empty()) kept.push_back(line);
  }

  list->Clear();
  for (const std::string& line : kept) list->AddItem(line);

  // From here on a failing step is passed over without a message.
  WriteStore(program, path, list, kept, true);
  clsDatenOrdnen grouping(program);
  grouping.setInputfile(store->groupMode, path);
  try {
    // The list shows the store as the grouping left it; when the file cannot
    // be read back the list keeps the cleaned lines.
    const std::optional<std::vector<std::string>> grouped = ReadStore(program, path, list);
    if (!grouped) return;
    list->Clear();
    for (const std::string& line : *grouped) list->AddItem(line);
  } catch (const std::exception&) {
  }
}

}  // namespace kv
