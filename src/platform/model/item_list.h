#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

#include "platform/runtime/vb.h"

namespace kv {

// The items of a list control in their order, each with its item data.
// Adding or removing an item at either end and finding the first item of a
// text take constant time, however long the list grows: a result list that
// gets every new line at the top and is searched for the shown text after
// each one stays linear over a long run. An item added or removed in the
// middle, or a changed text, costs a pass over the list at the next find.
class ItemList {
 public:
  int size() const { return static_cast<int>(entries_.size()); }
  const std::string& text(int index) const { return *entries_[static_cast<std::size_t>(index)].chain->text; }
  Long data(int index) const { return entries_[static_cast<std::size_t>(index)].data; }
  void setData(int index, Long v) { entries_[static_cast<std::size_t>(index)].data = v; }

  // index 0..size(); the new item's data is 0.
  void insert(int index, const std::string& text);
  void erase(int index);  // index 0..size()-1
  void setText(int index, const std::string& text);
  void clear();
  // The index of the first item whose text is exactly `text`; -1 when none.
  int find(const std::string& text);

 private:
  static constexpr std::int64_t kNone = INT64_MIN;

  // The items of one text: each text is kept once, and its items are linked
  // from the first to the last by their keys.
  struct Chain {
    const std::string* text = nullptr;
    std::int64_t first = kNone;
    std::int64_t last = kNone;
    std::size_t count = 0;
  };
  // An item; its key is base_ plus its index, so that adding at the front
  // moves no key.
  struct Entry {
    Chain* chain;
    Long data;
    std::int64_t prev;  // the keys of the neighbouring items of the same text
    std::int64_t next;
  };

  Entry& at(std::int64_t key) { return entries_[static_cast<std::size_t>(key - base_)]; }
  Chain* intern(const std::string& text);
  void release(Chain* chain);
  void linkAll();

  std::deque<Entry> entries_;
  std::unordered_map<std::string, Chain> texts_;
  std::int64_t base_ = 0;
  bool linked_ = true;  // false: the chains' links are to be rebuilt before use
};

}  // namespace kv
