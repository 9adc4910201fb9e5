#include "common/store_reload.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/line_text.h"
#include "common/program.h"
#include "common/repeated_keys.h"
#include "common/store_files.h"
#include "common/store_grouping.h"
#include "common/store_guard.h"
#include "platform/model/list_box.h"
#include "platform/services/files.h"

namespace kv {

namespace {

bool HoldsAssignment(std::string_view line) { return line.find('=') != std::string_view::npos; }

// Where the value part stands in the line: after the first "=" (from the
// start without one) up to the first "'". An "=" inside the comment does
// not start the value.
std::string_view ValueSpan(std::string_view line) {
  const std::size_t eq = line.find('=');
  const std::size_t ap = line.find('\'');
  const std::size_t from = eq != std::string_view::npos && (ap == std::string_view::npos || eq < ap) ? eq + 1 : 0;
  return line.substr(from, ap == std::string_view::npos ? std::string_view::npos : ap - from);
}

// The keys of a line (upper case, blanks removed), written into the buffer:
// its name (the text before the first "=") and its expression (the text
// before the first "'"). The tables of keys seen hold places, not keys: a
// store of a million lines makes a million keys.
std::string_view NameKey(std::string_view line, std::string& buffer) {
  BlankFreeKeyInto(line.substr(0, line.find('=')), buffer);
  return buffer;
}

std::string_view ExpressionKey(std::string_view line, std::string& buffer) {
  BlankFreeKeyInto(line.substr(0, line.find('\'')), buffer);
  return buffer;
}

std::vector<std::string> Strings(std::vector<std::string> lines) { return lines; }
std::vector<std::string> Strings(const std::vector<std::string_view>& lines) { return {lines.begin(), lines.end()}; }

// Steps 6 to 10 of a reload, on the lines loaded (read, or seen where an edit
// window's text holds them): drops the older of repeated lines and the lines
// without a value, writes the store, groups it and shows it. Only the lines
// kept are made.
template <class Line>
void ReloadLines(Program& program, const StoreInfo& store, const std::string& path, ListBox& list,
                 std::vector<Line> loaded) {
  // The list's old lines go first: a store of a million lines is not held
  // twice while it is cleaned.
  list.Clear();
  // Every constant line but the last must hold an "=".
  if (store.constants) {
    for (std::size_t i = 0; i + 1 < loaded.size(); ++i) {
      if (!HoldsAssignment(loaded[i])) {
        // The list shows the lines as loaded.
        const std::string message = "error ,  check : " + UCase(Trim(loaded[i]));
        list.AddItems(Strings(std::move(loaded)));
        program.MsgBox(message);
        return;
      }
    }
  }

  // The newest line comes first, so the first of repeated lines is kept. A
  // line not hidden itself (even one without a value) hides later lines
  // with "=" of its name when it holds "=", and, in the equation and formula
  // lists, later lines of its expression when it does not.
  std::vector<bool> keep(loaded.size(), false);
  {
    const auto lineAt = [&](std::size_t i) { return std::string_view(loaded[i]); };
    FirstOccurrences names(store.constants ? loaded.size() : 0,
                           [&](std::size_t i, std::string& b) { return NameKey(lineAt(i), b); });
    FirstOccurrences expressions(store.constants ? 0 : loaded.size(),
                                 [&](std::size_t i, std::string& b) { return ExpressionKey(lineAt(i), b); });
    // The keys of a few lines ahead, whose places in the tables are asked
    // for before they are looked up.
    struct Keys {
      std::string name, expression;
      std::uint32_t nameHash = 0, expressionHash = 0;
    };
    constexpr std::size_t kAhead = 8;
    std::array<Keys, kAhead> ahead;
    const auto keysOf = [&](std::size_t i) {
      Keys& k = ahead[i % kAhead];
      const std::string_view line = loaded[i];
      // The name key: the text before the first "=" (for "2+3 'x=1" that is "2+3'X").
      if (HoldsAssignment(line)) {
        k.nameHash = FirstOccurrences::HashOf(NameKey(line, k.name));
        names.Prefetch(k.nameHash);
      }
      if (!store.constants) {
        k.expressionHash = FirstOccurrences::HashOf(ExpressionKey(line, k.expression));
        expressions.Prefetch(k.expressionHash);
      }
    };
    for (std::size_t i = 0; i < loaded.size() && i < kAhead; ++i) keysOf(i);
    for (std::size_t i = 0; i < loaded.size(); ++i) {
      const std::string_view line = loaded[i];
      const bool assignment = HoldsAssignment(line);
      const Keys& k = ahead[i % kAhead];
      [&] {
        if (assignment && names.Contains(k.name, k.nameHash)) return;
        if (!store.constants) {
          if (expressions.Contains(k.expression, k.expressionHash)) return;
          if (!assignment) expressions.Add(i, k.expression, k.expressionHash);
        }
        if (assignment) names.Add(i, k.name, k.nameHash);
        keep[i] = StoreLineHasValue(line);
      }();
      if (i + kAhead < loaded.size()) keysOf(i + kAhead);
    }
  }
  std::vector<std::string> kept;
  if constexpr (std::is_same_v<Line, std::string>) {
    // The lines kept close up in the vector loaded: no second one.
    std::size_t own = 0;
    for (std::size_t i = 0; i < loaded.size(); ++i)
      if (keep[i]) {
        if (own != i) loaded[own] = std::move(loaded[i]);
        ++own;
      }
    loaded.resize(own);
    kept = std::move(loaded);
  } else {
    kept.reserve(static_cast<std::size_t>(std::count(keep.begin(), keep.end(), true)));
    for (std::size_t i = 0; i < loaded.size(); ++i)
      if (keep[i]) kept.emplace_back(loaded[i]);
    std::vector<Line>().swap(loaded);
  }
  std::vector<bool>().swap(keep);

  // From here on a failing step is passed over without a message. The
  // grouping writes the store when it puts the lines in another order;
  // else they are written as they are.
  if (!clsDatenOrdnen(program).GroupLines(store.groupMode, kept, &list)) WriteStore(program, path, &list, kept, true);
  list.AddItems(std::move(kept));
  ShowEmergedLines(program, path, list);
}

}  // namespace

// Blanks change neither which of "=" and "'" comes first nor what stands
// between them, so the span is found in the line as it stands.
std::string StoreValuePart(std::string_view line) { return StripBlanks(ValueSpan(line)); }

bool StoreLineHasValue(std::string_view line) { return ValueSpan(line).find_first_not_of(' ') != std::string_view::npos; }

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
    // The lines the list shows again are taken from it, not made anew.
    std::optional<std::vector<std::string>> read = ReadStoreOver(program, path, *list);
    if (!read) return;
    // Every line is loaded from the first, however long the store and
    // however many empty lines stand between its entries: the edit window
    // wrote the store's own lines, and one that mentions "STARTDAT:" in its
    // comment is a line like any other.
    for (std::string& line : *read)
      if (line.find_first_not_of(' ') != std::string::npos) loaded.push_back(std::move(line));
  } catch (const std::exception&) {
    program.MsgBox(program.txt(Tbl::gTxtMsg, 1) + std::string(kLfCrBreak) + "V7c-mod2-chEqL&T");
    return;
  }
  ReloadLines(program, *store, path, *list, std::move(loaded));
}

namespace {

template <class Line>
void ReloadWritten(Program& program, const std::string& tapeName, std::vector<Line> written) {
  const StoreInfo* store = StoreByTapeName(tapeName);
  std::string path;
  ListBox* list = nullptr;
  try {
    if (store == nullptr) throw VbError(kErrInvalidCall);
    path = StoreFilePath(program, *store);
    list = &StoreListBox(program, *store);
  } catch (const std::exception&) {
    program.MsgBox(program.txt(Tbl::gTxtMsg, 1) + std::string(kLfCrBreak) + "V7c-mod2-chEqL&T");
    return;
  }
  // The old lines go before the new ones are made.
  list->Clear();
  std::erase_if(written, [](const Line& line) { return line.find_first_not_of(' ') == Line::npos; });
  ReloadLines(program, *store, path, *list, std::move(written));
}

}  // namespace

void ReloadTape(Program& program, const std::string& tapeName, const std::vector<std::string_view>& written) {
  ReloadWritten(program, tapeName, written);
}

void ReloadTape(Program& program, const std::string& tapeName, std::vector<std::string> written) {
  ReloadWritten(program, tapeName, std::move(written));
}

}  // namespace kv
