// Lines of a store found by their text: each line's place, ordered by a
// 32-bit hash of its text, then its text, then its place, so that equal
// lines stand together in the order of their places. 8 bytes a line, where
// a hash table of views takes 40 or more: a store of a million lines is
// matched against another in 8 MB a side.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <string_view>
#include <vector>

namespace kv {

// `Lines` reads a line as a string_view by its index (a vector or span of
// strings or views, HeldLines). The places are those from `from` to `to`,
// below 2^32.
template <class Lines>
class LineOrder {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  // The hash the lines are ordered by.
  static std::uint32_t HashOf(std::string_view text) {
    const auto h = static_cast<std::uint64_t>(std::hash<std::string_view>{}(text));
    return static_cast<std::uint32_t>(h ^ (h >> 32));
  }

  LineOrder(const Lines& lines, std::size_t from, std::size_t to) : lines_(lines) {
    keys_.reserve(to - from);
    for (std::size_t i = from; i < to; ++i)
      keys_.push_back(std::uint64_t{HashOf(line(i))} << 32 | static_cast<std::uint32_t>(i));
    // By hash and place as plain numbers; then the rare hash shared by
    // different texts is put in the order of the texts (the places of one
    // text keep theirs).
    std::sort(keys_.begin(), keys_.end());
    for (auto run = keys_.begin(); run != keys_.end();) {
      const auto end = std::find_if(run, keys_.end(), [&](std::uint64_t k) { return HashPart(k) != HashPart(*run); });
      const std::string_view first = line(*run);
      if (std::any_of(run + 1, end, [&](std::uint64_t k) { return line(k) != first; }))
        std::stable_sort(run, end, [&](std::uint64_t a, std::uint64_t b) { return line(a) < line(b); });
      run = end;
    }
  }

  // The place of a line equal to `text`: the first at or after `near`, else
  // the first of all; npos where none is.
  std::size_t Find(std::string_view text, std::size_t near) const {
    const auto [from, to] = Equal(HashOf(text), text);
    if (from == to) return npos;
    const auto at = std::lower_bound(from, to, near, [](std::uint64_t k, std::size_t n) { return PlaceOf(k) < n; });
    return PlaceOf(at != to ? *at : *from);
  }

  // The places of each side's lines that the other does not hold (as many
  // times as one side holds a line more often than the other: its last
  // ones), each in the order of its places.
  template <class Other>
  static void Unmatched(const LineOrder& a, const LineOrder<Other>& b, std::vector<std::size_t>& onlyA,
                        std::vector<std::size_t>& onlyB) {
    auto i = a.keys_.begin();
    auto j = b.keys_.begin();
    while (i != a.keys_.end() && j != b.keys_.end()) {
      const int order = HashPart(*i) != HashPart(*j) ? (HashPart(*i) < HashPart(*j) ? -1 : 1)
                                                     : a.line(*i).compare(b.line(*j));
      if (order < 0) onlyA.push_back(PlaceOf(*i++));
      else if (order > 0) onlyB.push_back(PlaceOf(*j++));
      else ++i, ++j;
    }
    for (; i != a.keys_.end(); ++i) onlyA.push_back(PlaceOf(*i));
    for (; j != b.keys_.end(); ++j) onlyB.push_back(PlaceOf(*j));
    std::sort(onlyA.begin(), onlyA.end());
    std::sort(onlyB.begin(), onlyB.end());
  }

 private:
  template <class>
  friend class LineOrder;
  using Keys = std::vector<std::uint64_t>;

  static std::uint32_t HashPart(std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32); }
  static std::size_t PlaceOf(std::uint64_t key) { return static_cast<std::uint32_t>(key); }
  std::string_view line(std::uint64_t key) const { return std::string_view(lines_[PlaceOf(key)]); }

  // The keys of the lines equal to `text`, in the order of their places.
  std::pair<Keys::const_iterator, Keys::const_iterator> Equal(std::uint32_t hash, std::string_view text) const {
    const auto from = std::lower_bound(keys_.begin(), keys_.end(), std::uint64_t{hash} << 32);
    const auto to = std::upper_bound(from, keys_.end(), std::uint64_t{hash} << 32 | 0xFFFFFFFFu);
    const auto first =
        std::lower_bound(from, to, text, [&](std::uint64_t k, std::string_view t) { return line(k) < t; });
    const auto last =
        std::upper_bound(first, to, text, [&](std::string_view t, std::uint64_t k) { return t < line(k); });
    return {first, last};
  }

  const Lines& lines_;
  Keys keys_;
};

}  // namespace kv
