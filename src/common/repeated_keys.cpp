#include "common/repeated_keys.h"

#include <utility>

#include "platform/runtime/vb.h"

namespace kv {

void BlankFreeKeyInto(std::string_view text, std::string& out) {
  out.clear();
  for (const char c : text)
    if (c != ' ') out += UCaseChar(c);
}

bool HasBlankFreeKey(std::string_view text, std::string_view key) {
  std::size_t j = 0;
  for (const char c : text) {
    if (c == ' ') continue;
    if (j == key.size() || UCaseChar(c) != key[j]) return false;
    ++j;
  }
  return j == key.size();
}

FirstOccurrences::FirstOccurrences(std::size_t expected, KeyOf keyOf) : keyOf_(std::move(keyOf)) {
  std::size_t size = 16;
  while (size < expected * 2) size *= 2;
  hashes_.assign(size, 0);
  items_.assign(size, 0);
}

void FirstOccurrences::Grow() {
  std::vector<std::uint64_t> hashes(hashes_.size() * 2, 0);
  std::vector<std::size_t> items(items_.size() * 2, 0);
  const std::size_t mask = hashes.size() - 1;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i] == 0) continue;
    std::size_t slot = hashes_[i] & mask;
    while (items[slot] != 0) slot = (slot + 1) & mask;
    hashes[slot] = hashes_[i];
    items[slot] = items_[i];
  }
  hashes_ = std::move(hashes);
  items_ = std::move(items);
}

std::size_t FirstOccurrences::SlotOf(std::uint64_t hash, std::string_view key) {
  const std::size_t mask = items_.size() - 1;
  std::size_t slot = hash & mask;
  for (; items_[slot] != 0; slot = (slot + 1) & mask)
    if (hashes_[slot] == hash && keyOf_(items_[slot] - 1, buffer_) == key) break;
  return slot;
}

bool FirstOccurrences::Contains(std::string_view key) {
  return items_[SlotOf(std::hash<std::string_view>{}(key), key)] != 0;
}

std::size_t FirstOccurrences::Add(std::size_t index, std::string_view key) {
  if ((used_ + 1) * 2 > items_.size()) Grow();
  const std::uint64_t hash = std::hash<std::string_view>{}(key);
  const std::size_t slot = SlotOf(hash, key);
  if (items_[slot] != 0) return items_[slot] - 1;
  hashes_[slot] = hash;
  items_[slot] = index + 1;
  ++used_;
  return index;
}

}  // namespace kv
