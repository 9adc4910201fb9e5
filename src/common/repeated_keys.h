// Finding the repetitions of a store's entries by their keys (a name, or an
// expression, upper case and without blanks) in lists of a million lines:
// the keys are written into buffers that are used again, and the table of
// first occurrences holds hashes and indexes only, so that a load or a
// stored line makes no allocation per entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// The text upper case (as UCase) with every blank removed, written into out.
void BlankFreeKeyInto(std::string_view text, std::string& out);

// The key by which a store's entry repeats an earlier one, written into
// key: a line holding "=" by its name (with the "=", so that it never meets
// the key of a line without one), any other line by its whole text; upper
// case and without blanks.
std::string_view RepetitionKey(std::string_view line, std::string& key);

// Whether the text, upper case and without blanks, is key.
bool HasBlankFreeKey(std::string_view text, std::string_view key);

// The first occurrence of each key among the items added, in the order added.
class FirstOccurrences {
 public:
  // keyOf writes the key of an item added before into the buffer and gives
  // it back; it is asked only when two hashes agree.
  using KeyOf = std::function<std::string_view(std::size_t index, std::string& buffer)>;

  FirstOccurrences(std::size_t expected, KeyOf keyOf);

  // The index of the first item added with this key, or index itself when
  // the key is new (the item is then its first occurrence).
  std::size_t Add(std::size_t index, std::string_view key);
  // Whether an item with this key was added, adding none.
  bool Contains(std::string_view key);

  // The same with the key's hash (HashOf) made before: a caller that goes
  // through a million keys asks for the place of a key a few items ahead
  // (Prefetch), as a table of a million slots misses the cache at nearly
  // every look-up.
  static std::uint32_t HashOf(std::string_view key);
  void Prefetch(std::uint32_t hash) const;
  std::size_t Add(std::size_t index, std::string_view key, std::uint32_t hash);
  bool Contains(std::string_view key, std::uint32_t hash);

 private:
  void Grow();
  // The slot of the key, or the free slot where it would go.
  std::size_t SlotOf(std::uint32_t hash, std::string_view key);
  // Where a hash begins its search among `size` slots: the table is a third
  // larger than the items it holds (a million items in 10.7 MB), any size.
  static std::size_t PlaceOf(std::uint32_t hash, std::size_t size);

  // A slot's hash beside its item, 8 bytes: a look-up in a table of
  // millions of slots touches one place in memory, not two. The hash's low
  // half is kept: it places the key in any table of up to 2^32 slots.
  // (Zeroed as the table is made: a free slot.)
  struct Slot {
    std::uint32_t hash;
    std::uint32_t item;  // index + 1; 0 marks a free slot
  };

  KeyOf keyOf_;
  std::vector<Slot> slots_;
  std::size_t used_ = 0;
  std::string buffer_;
};

}  // namespace kv
