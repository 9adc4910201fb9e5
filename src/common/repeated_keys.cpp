/*
 * Builds comparison keys and finds the first item with a given key through an open-addressing hash
 * table. Add and Contains both go through SlotOf, which starts at PlaceOf and steps forward to the
 * matching or first free slot. The table stores no key text, so items already added must keep
 * their keys for keyOf to rebuild.
 */
#include "common/repeated_keys.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "platform/runtime/vb.h"

namespace kv {

void BlankFreeKeyInto(std::string_view text, std::string& out) {
  // Written through a pointer into room made once: a store's million keys
  // are not appended character by character.
  out.resize(text.size());
  char* to = out.data();
  for (const char c : text)
    if (c != ' ') *to++ = UCaseChar(c);
  out.resize(static_cast<std::size_t>(to - out.data()));
}

std::string_view RepetitionKey(std::string_view line, std::string& key) {
  const std::size_t eq = line.find('=');
  // The first "=" ends the name: "a b = 3" gives "=AB", while "a b" gives "AB". The result views
  // key and holds only until key changes.
  BlankFreeKeyInto(eq == std::string_view::npos ? line : line.substr(0, eq), key);
  if (eq != std::string_view::npos) key.insert(key.begin(), '=');
  return key;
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
  slots_.resize(std::max<std::size_t>(16, expected + expected / 3 + 1));
}

std::size_t FirstOccurrences::PlaceOf(std::uint32_t hash, std::size_t size) {
  // Scales the hash to 0..size-1 without a division: 0x80000000 with 16 slots gives 8.
  return static_cast<std::size_t>((std::uint64_t{hash} * size) >> 32);
}

void FirstOccurrences::Grow() {
  // (Not named "slots": Qt takes that word as a macro.)
  std::vector<Slot> grown(slots_.size() * 2);
  for (const Slot& s : slots_) {
    if (s.item == 0) continue;
    std::size_t at = PlaceOf(s.hash, grown.size());
    while (grown[at].item != 0) at = at + 1 == grown.size() ? 0 : at + 1;
    grown[at] = s;
  }
  slots_ = std::move(grown);
}

std::size_t FirstOccurrences::SlotOf(std::uint32_t hash, std::string_view key) {
  std::size_t at = PlaceOf(hash, slots_.size());
  // The search ends because Add keeps at least a quarter of the slots free. Nothing is ever
  // removed, so a free slot proves the key absent.
  for (; slots_[at].item != 0; at = at + 1 == slots_.size() ? 0 : at + 1)
    if (slots_[at].hash == hash && keyOf_(slots_[at].item - 1, buffer_) == key) break;
  return at;
}

std::uint32_t FirstOccurrences::HashOf(std::string_view key) {
  return static_cast<std::uint32_t>(std::hash<std::string_view>{}(key));
}

void FirstOccurrences::Prefetch(std::uint32_t hash) const { __builtin_prefetch(&slots_[PlaceOf(hash, slots_.size())]); }

bool FirstOccurrences::Contains(std::string_view key) { return Contains(key, HashOf(key)); }

bool FirstOccurrences::Contains(std::string_view key, std::uint32_t hash) {
  return slots_[SlotOf(hash, key)].item != 0;
}

std::size_t FirstOccurrences::Add(std::size_t index, std::string_view key) { return Add(index, key, HashOf(key)); }

std::size_t FirstOccurrences::Add(std::size_t index, std::string_view key, std::uint32_t hash) {
  // The largest 32-bit index would wrap to item 0, the mark of a free slot.
  if (index >= std::numeric_limits<std::uint32_t>::max()) throw std::length_error("too many items to tell apart");
  // Growing comes before SlotOf because it moves the slots. With 16 slots and 12 keys held, the
  // next Add doubles the table.
  if ((used_ + 1) * 4 > slots_.size() * 3) Grow();
  Slot& slot = slots_[SlotOf(hash, key)];
  if (slot.item != 0) return slot.item - 1;
  slot = Slot{hash, static_cast<std::uint32_t>(index + 1)};
  ++used_;
  return index;
}

}  // namespace kv
