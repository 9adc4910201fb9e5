// The edit window's Save merges its text with the store as the file holds it
// now: the lines the text was built from that the store lost leave the text,
// the lines the store gained join it.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/held_lines.h"
#include "common/line_digests.h"
#include "common/line_text.h"
#include "common/store_edit_window.h"
#include "platform/runtime/freed_memory.h"

namespace kv {

namespace {

// A merge's table of this many lines gives its pages back when it goes.
constexpr std::size_t kLargeTable = std::size_t{1} << 18;

// Lines counted by their text without blanks. The lines are their own keys,
// hashed and compared with their blanks passed over: a store of a million
// lines mostly meets this with few lines (the lines the store and the built
// text share are matched by their own text before), but a Load replaces
// them all, and a key string a line would be some 150 MB a tally. The
// table is one block of 12 bytes a place (half of them free), each with a
// part of its line's hash, so that a line is read only where it may be the
// one looked for: 24 MB for a million lines where a node a line took 56,
// and a look-up of a line that is not there reads no line at all.
class BlankFreeTally {
 public:
  // Counts the lines, which stay where they are while the tally lives.
  explicit BlankFreeTally(const std::vector<std::string_view>& lines) : lines_(lines) {
    std::size_t size = 16;
    while (size < lines.size() * 2) size *= 2;
    places_.resize(size);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::size_t hash = Hash(lines[i]);
      Place& place = Find(lines[i], hash);
      if (place.at == kFree) place = Place{0, Tag(hash), static_cast<std::uint32_t>(i)};
      ++place.count;
    }
  }
  // Takes one line of the key, where one is left.
  bool Take(std::string_view line) {
    if (lines_.empty()) return false;
    Place& place = Find(line, Hash(line));
    if (place.at == kFree || place.count == 0) return false;
    --place.count;
    return true;
  }

 private:
  static constexpr std::uint32_t kFree = ~std::uint32_t{0};
  struct Place {
    std::uint32_t count = 0, tag = 0;
    std::uint32_t at = kFree;  // the line counted here
  };
  static std::size_t Hash(std::string_view line) {
    std::uint64_t h = 0xcbf29ce484222325u;
    for (const char c : line)
      if (c != ' ') h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
    return static_cast<std::size_t>(h ^ (h >> 29));
  }
  static std::uint32_t Tag(std::size_t hash) { return static_cast<std::uint32_t>(static_cast<std::uint64_t>(hash) >> 32); }
  // The place of the line's key, or the free place where it would go.
  Place& Find(std::string_view line, std::size_t hash) {
    const std::size_t mask = places_.size() - 1;
    const std::uint32_t tag = Tag(hash);
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
      Place& place = places_[at];
      if (place.at == kFree || (place.tag == tag && SameApartFromBlanks(lines_[place.at], line))) return place;
    }
  }
  const std::vector<std::string_view>& lines_;
  std::vector<Place> places_;
};

// The lines of `built` that `store` does not hold by their text without
// blanks, and those of `store` that `built` does not hold (each as many
// times as its side holds it more often: the later ones of a side go), from
// one tally of the store's lines.
void BeyondBlankFree(const std::vector<std::string_view>& built, const std::vector<std::string_view>& store,
                     std::vector<std::string_view>& lost, std::vector<std::string_view>& gained) {
  if (built.empty() || store.empty()) {
    lost = built;
    gained = store;
    return;
  }
  BlankFreeTally left(store);
  for (const std::string_view line : built)
    if (!left.Take(line)) lost.push_back(line);
  // What the built lines did not take are the store's later lines of a key.
  for (std::size_t i = store.size(); i-- > 0;)
    if (left.Take(store[i])) gained.push_back(store[i]);
  std::reverse(gained.begin(), gained.end());
}

}  // namespace

namespace {

// The lines the store gained, after the text's lines kept in `out` (its
// first `kept`), less those the user typed as well. A line gained that the
// user typed as well is there once (the first ones of a key go below the
// text). The text's lines that went with the lost ones hold none of the
// gained keys: only those kept are counted, and the smaller side is the
// tally (after a Load beside a changed text, a few typed lines against a
// million loaded ones).
void AppendGained(std::vector<std::string_view>& out, std::size_t kept) {
  const std::size_t gained = out.size() - kept;
  if (gained == 0) return;
  const auto keptEnd = out.begin() + static_cast<std::ptrdiff_t>(kept);
  if (kept < gained) {
    const std::vector<std::string_view> typed(out.begin(), keptEnd);
    BlankFreeTally typedLeft(typed);
    // The last lines of a key are the ones the user typed as well.
    std::size_t to = out.size();
    for (std::size_t i = out.size(); i-- > kept;)
      if (!typedLeft.Take(out[i])) out[--to] = out[i];
    out.erase(keptEnd, out.begin() + static_cast<std::ptrdiff_t>(to));
    return;
  }
  const std::vector<std::string_view> gainedLines(keptEnd, out.end());
  out.resize(kept);
  BlankFreeTally untyped(gainedLines);
  for (std::size_t i = 0; i < kept; ++i) untyped.Take(out[i]);
  for (const std::string_view line : gainedLines)
    if (untyped.Take(line)) out.push_back(line);
}

template <class Built, class Store>
std::vector<std::string_view> Merge(std::span<const std::string_view> text, const Built& built, const Store& store) {
  // What the store and the built text share at their ends (a line stored
  // goes on top, a deletion takes one line out) is neither lost nor gained.
  const std::size_t builtSize = built.size(), storeSize = store.size();
  std::size_t head = 0;
  while (head < builtSize && head < storeSize && std::string_view(built[head]) == std::string_view(store[head])) ++head;
  std::size_t tail = 0;
  while (tail < builtSize - head && tail < storeSize - head &&
         std::string_view(built[builtSize - 1 - tail]) == std::string_view(store[storeSize - 1 - tail]))
    ++tail;
  // Lines matched by their own text first, through their order by text (8
  // bytes a line, where the text moved as a whole after an Undo or another
  // program's line on top leaves nothing shared at the ends): only lines
  // that differ are made into keys without blanks.
  std::vector<std::string_view> builtOnly, storeOnly;
  {
    std::vector<std::size_t> builtAt, storeAt;
    LineOrder<Built>::Unmatched(LineOrder<Built>(built, head, builtSize - tail),
                                LineOrder<Store>(store, head, storeSize - tail), builtAt, storeAt);
    builtOnly.reserve(builtAt.size());
    for (const std::size_t i : builtAt) builtOnly.emplace_back(built[i]);
    storeOnly.reserve(storeAt.size());
    for (const std::size_t i : storeAt) storeOnly.emplace_back(store[i]);
  }
  std::vector<std::string_view> lost, gained;
  lost.reserve(builtOnly.size());
  gained.reserve(storeOnly.size());
  BeyondBlankFree(builtOnly, storeOnly, lost, gained);
  std::vector<std::string_view>().swap(builtOnly);
  std::vector<std::string_view>().swap(storeOnly);

  std::vector<std::string_view> out;
  out.reserve(text.size() + gained.size());
  {
    BlankFreeTally gone(lost);
    for (const std::string_view line : text)
      if (!gone.Take(line)) out.push_back(line);
  }
  std::vector<std::string_view>().swap(lost);
  const std::size_t kept = out.size();
  out.insert(out.end(), gained.begin(), gained.end());
  AppendGained(out, kept);
  return out;
}

// Built lines by a 64-bit hash of theirs (LineDigests), each key with a
// count: a flat block of places a third larger than the keys it takes, 8
// bytes each: the line that holds the place, whose hash is the key, its
// count and a part of the key, so that a key not there is passed over
// without reading a line.
template <class KeyOf>
class HashTable {
 public:
  // Lines and counts up to 2^22 - 1 (a store's bound is a million lines).
  static constexpr std::size_t kMaxLines = kMaxDigestedLines;
  class Place {
   public:
    std::size_t line() const { return static_cast<std::size_t>(bits_ & kField) - 1; }
    std::uint32_t count() const { return static_cast<std::uint32_t>(bits_ >> 22 & kField); }
    void add(std::uint32_t n) { bits_ += std::uint64_t{n} << 22; }
    // Takes one of the count, where one is left.
    bool take() {
      if (count() == 0) return false;
      bits_ -= std::uint64_t{1} << 22;
      return true;
    }

   private:
    friend class HashTable;
    static constexpr std::uint64_t kField = (std::uint64_t{1} << 22) - 1;
    bool free() const { return (bits_ & kField) == 0; }
    std::uint64_t tag() const { return bits_ >> 44; }
    std::uint64_t bits_ = 0;  // line + 1 (0 where free), count, the key's top 20 bits
  };
  HashTable(std::size_t keys, KeyOf keyOf)
      : keyOf_(keyOf), places_(std::max<std::size_t>(16, keys + keys / 3 + 1)) {}
  // The place of the line's key, made where it is not there yet.
  Place& Of(std::size_t line) {
    const std::uint64_t hash = keyOf_(line);
    Place& place = Find(hash);
    if (place.free()) place.bits_ = (hash >> 44) << 44 | (line + 1);
    return place;
  }
  // The key's place; none where it is not there.
  Place* Look(std::uint64_t hash) {
    Place& place = Find(hash);
    return place.free() ? nullptr : &place;
  }
  // Takes one line of the hash, where one is left.
  bool Take(std::uint64_t hash) { return Find(hash).take(); }
  // Asks for the hash's first place ahead of its look-up.
  void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&places_[Start(hash)]); }
  template <class Each>
  void ForEach(Each each) const {
    for (const Place& place : places_)
      if (!place.free()) each(place.line(), place.count());
  }

 private:
  // The key's place, or the free place where it would go.
  Place& Find(std::uint64_t hash) {
    std::size_t at = Start(hash);
    const std::uint64_t tag = hash >> 44;
    for (;; at = at + 1 == places_.size() ? 0 : at + 1) {
      Place& place = places_[at];
      if (place.free() || (place.tag() == tag && keyOf_(place.line()) == hash)) return place;
    }
  }
  // The hash's high bits choose the place: the places need not be a power of 2.
  std::size_t Start(std::uint64_t hash) const {
    return static_cast<std::size_t>(((hash >> 32) * places_.size()) >> 32);
  }
  KeyOf keyOf_;
  std::vector<Place> places_;
};

// Each of the lines from `from` to `to` with its hash, while `each` goes
// on: the table's place of a hash a few lines ahead is asked for before its
// look-up, as a table of a million lines misses the cache at nearly every
// one.
template <class HashOf, class Table, class Each>
void EachLookedUpAhead(std::size_t from, std::size_t to, const HashOf& hashOf, const Table& table, const Each& each) {
  constexpr std::size_t kAhead = 8;
  std::uint64_t ring[kAhead];
  for (std::size_t i = from; i < to && i < from + kAhead; ++i) {
    ring[i % kAhead] = hashOf(i);
    table.Prefetch(ring[i % kAhead]);
  }
  for (std::size_t i = from; i < to; ++i) {
    const std::uint64_t hash = ring[i % kAhead];
    if (i + kAhead < to) {
      ring[i % kAhead] = hashOf(i + kAhead);
      table.Prefetch(ring[i % kAhead]);
    }
    if (!each(i, hash)) return;
  }
}

}  // namespace

namespace {

// The merge's end from the lost lines' table (the built lines no store line
// took, by their text without blanks) and the store's lines unmatched (in
// its order): each such line takes a lost one of its key, else it is
// gained (all of them gained where they took theirs already); what is left
// of the lost ones takes the text's lines of its key. The table goes before
// the lines are gathered.
template <class Table>
std::vector<std::string_view> GatheredFrom(std::span<const std::string_view> text, std::span<const std::string> store,
                                           std::optional<Table>& lost, std::vector<std::uint32_t>& storeOnly,
                                           bool tookTheirs, bool large) {
  std::size_t gainedCount = tookTheirs ? storeOnly.size() : 0;
  if (!tookTheirs)
    for (const std::uint32_t i : storeOnly)
      if (!lost->Take(LineDigests::BlankFree(store[i]))) storeOnly[gainedCount++] = i;
  std::vector<bool> keep(text.size());
  std::size_t kept = 0;
  EachLookedUpAhead(
      0, text.size(), [&](std::size_t i) { return LineDigests::BlankFree(text[i]); }, *lost,
      [&](std::size_t i, std::uint64_t hash) {
        if (!lost->Take(hash)) {
          keep[i] = true;
          ++kept;
        }
        return true;
      });
  lost.reset();
  if (large) GiveFreedMemoryBack();
  std::vector<std::string_view> out;
  out.reserve(kept + gainedCount);
  for (std::size_t i = 0; i < text.size(); ++i)
    if (keep[i]) out.push_back(text[i]);
  std::vector<bool>().swap(keep);
  for (std::size_t g = 0; g < gainedCount; ++g) out.emplace_back(store[storeOnly[g]]);
  std::vector<std::uint32_t>().swap(storeOnly);
  AppendGained(out, kept);
  return out;
}

}  // namespace

std::vector<std::string_view> MergeSavedText(std::span<const std::string_view> text, const LineDigests& built,
                                             std::span<const std::string> store) {
  // As Merge, with the built lines known by their hashes: the ends shared,
  // then the lines matched by their text, then by their text without blanks.
  const std::size_t builtSize = built.size(), storeSize = store.size();
  std::size_t head = 0;
  while (head < builtSize && head < storeSize && built[head].exact == LineDigests::Exact(store[head])) ++head;
  std::size_t tail = 0;
  while (tail < builtSize - head && tail < storeSize - head &&
         built[builtSize - 1 - tail].exact == LineDigests::Exact(store[storeSize - 1 - tail]))
    ++tail;
  const bool large = builtSize - head - tail >= kLargeTable;
  const auto blankFreeOf = [&](std::size_t i) { return built[i].blankFree; };
  using ByBlankFree = HashTable<decltype(blankFreeOf)>;
  std::vector<std::uint32_t> storeOnly;
  // Where every key between the ends stands for one text alone, among the
  // built lines and the store's lines of a key the built lines hold,
  // matching by the text without blanks alone matches as the text and then
  // the text without blanks do (the first lines of a key matched, the later
  // ones left): one table of the built lines does, and a million lines
  // replaced by a Load cost a look-up each. A key of two texts (a grouping
  // lined the comments up anew) takes the road in two steps below.
  {
    std::optional<ByBlankFree> lost(std::in_place, builtSize - head - tail, blankFreeOf);
    bool oneText = true;
    for (std::size_t i = head; oneText && i < builtSize - tail; ++i) {
      auto& place = lost->Of(i);
      oneText = place.line() == i || built[place.line()].exact == built[i].exact;
      place.add(1);
    }
    if (oneText)
      EachLookedUpAhead(
          head, storeSize - tail, [&](std::size_t i) { return LineDigests::BlankFree(store[i]); }, *lost,
          [&](std::size_t i, std::uint64_t hash) {
            auto* place = lost->Look(hash);
            if (place && built[place->line()].exact != LineDigests::Exact(store[i])) oneText = false;
            else if (!place || !place->take()) storeOnly.push_back(static_cast<std::uint32_t>(i));
            return oneText;
          });
    if (oneText) return GatheredFrom(text, store, lost, storeOnly, true, large);
    storeOnly.clear();
  }
  // The built lines between the ends by their text, each text with the
  // count of its lines not matched yet. A store line of a text is matched while
  // the built lines of that text are not all matched: the later ones of a
  // side are the unmatched ones, as Merge has them.
  std::size_t texts = 0;
  const auto exactOf = [&](std::size_t i) { return built[i].exact; };
  std::optional<HashTable<decltype(exactOf)>> exact(std::in_place, builtSize - head - tail, exactOf);
  for (std::size_t i = head; i < builtSize - tail; ++i) {
    auto& place = exact->Of(i);
    place.add(1);
    if (place.count() == 1) ++texts;
  }
  EachLookedUpAhead(
      head, storeSize - tail, [&](std::size_t i) { return LineDigests::Exact(store[i]); }, *exact,
      [&](std::size_t i, std::uint64_t hash) {
        if (!exact->Take(hash)) storeOnly.push_back(static_cast<std::uint32_t>(i));
        return true;
      });
  // The built lines left unmatched, counted by their text without blanks.
  std::optional<ByBlankFree> lost(std::in_place, texts, blankFreeOf);
  exact->ForEach([&](std::size_t line, std::uint32_t count) {
    if (count != 0) lost->Of(line).add(count);
  });
  // A table of a million lines (some 10 MB) gives its pages back as it
  // goes: the next steps would take pages of their own beside them.
  exact.reset();
  if (large) GiveFreedMemoryBack();
  return GatheredFrom(text, store, lost, storeOnly, false, large);
}

std::vector<std::string_view> MergeSavedText(std::span<const std::string_view> text,
                                             std::span<const std::string> built,
                                             std::span<const std::string> store) {
  return Merge(text, built, store);
}

std::vector<std::string_view> MergeSavedText(std::span<const std::string_view> text, const HeldLines& built,
                                             std::span<const std::string> store) {
  return Merge(text, built, store);
}

}  // namespace kv
