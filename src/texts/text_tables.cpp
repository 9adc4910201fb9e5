#include "texts/text_tables.h"

#include <algorithm>

#include "texts/text_contents.h"

namespace kv {

namespace {

bool InRange(Tbl t, int n) {
  const int ti = static_cast<int>(t);
  return ti >= 0 && ti < kTableCount && n >= 0 && n <= kTableUpperBound[ti];
}

}  // namespace

const std::vector<TextEntry>& ListedTextEntries() {
  // Built once from constant data; never changes afterwards.
  static const std::vector<TextEntry> entries = [] {
    std::vector<TextEntry> all;
    all.reserve(1100);
    AppendSharedTexts(all);
    AppendCalculatorTexts(all);
    AppendPlotTexts(all);
    AppendMatrixTexts(all);
    AppendInterpolationTexts(all);
    AppendFinanceTexts(all);
    AppendPaintTexts(all);
    AppendGuardTexts(all);
    return all;
  }();
  return entries;
}

TextTables::TextTables() {
  for (int t = 0; t < kTableCount; ++t) {
    const auto size = static_cast<std::size_t>(kTableUpperBound[t]) + 1;
    tables_[t].assign(size, std::string());
    listed_[t].assign(size, std::string_view());
  }
  for (const TextEntry& e : ListedTextEntries()) {
    // Element 0 stays empty; a listed number beyond the bound is a data fault
    // that the tests catch, so it is dropped here rather than written past the end.
    if (e.element < 1 || !InRange(e.table, e.element)) continue;
    const int t = static_cast<int>(e.table);
    listed_[t][e.element] = e.text;
    tables_[t][e.element].assign(e.text);
  }
}

void TextTables::Fill() {
  // The evaluators call this for every value they compute: only the entries
  // overwritten since the last call need their listed text back.
  for (const auto& [table, element] : changed_) {
    const int t = static_cast<int>(table);
    tables_[t][element].assign(listed_[t][element]);
  }
  changed_.clear();
}

const std::string& TextTables::get(Tbl t, int n) const {
  if (n < 1 || !InRange(t, n)) return empty_;
  return tables_[static_cast<int>(t)][n];
}

void TextTables::set(Tbl t, int n, std::string text) {
  // Element 0 never holds text, and there is nowhere to keep an out-of-range one.
  if (n < 1 || !InRange(t, n)) return;
  tables_[static_cast<int>(t)][n] = std::move(text);
  const std::pair<Tbl, int> key{t, n};
  if (std::find(changed_.begin(), changed_.end(), key) == changed_.end()) changed_.push_back(key);
}

}  // namespace kv
