// The lines a text was built from, kept as two 64-bit hashes a line: one of
// the line's text, one of its text without blanks. 16 bytes a line where
// the lines themselves take about 112 for a store line of 64 characters:
// what an edit window keeps for its Save's merge once the store's lines it
// was built from are gone (a Load replaced them) and the user's text stays.
// Lines are told apart by their hashes alone; two lines of a store sharing
// a hash (about one chance in 10^7 for two stores of a million lines) count
// as the same line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace kv {

class LineDigests {
 public:
  struct Digest {
    std::uint64_t exact, blankFree;
  };

  static std::uint64_t Exact(std::string_view line) {
    return Mixed(static_cast<std::uint64_t>(std::hash<std::string_view>{}(line)));
  }
  // The text without its blanks: lines that differ only in them (a grouping
  // lined the comments up anew) share it.
  static std::uint64_t BlankFree(std::string_view line) {
    // A line of up to kShort characters without its blanks is hashed as
    // Exact hashes (a million lines are hashed a few times in a merge);
    // a longer one character by character.
    constexpr std::size_t kShort = 256;
    char kept[kShort];
    std::size_t n = 0;
    for (const char c : line) {
      if (c == ' ') continue;
      if (n == kShort) return Long(line);
      kept[n++] = c;
    }
    return Exact(std::string_view(kept, n));
  }

  LineDigests() = default;
  // `Lines` reads a line as a string_view by its index.
  template <class Lines>
  explicit LineDigests(const Lines& lines) {
    digests_.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string_view line(lines[i]);
      digests_.push_back(Digest{Exact(line), BlankFree(line)});
    }
  }

  std::size_t size() const { return digests_.size(); }
  const Digest& operator[](std::size_t i) const { return digests_[i]; }

 private:
  static std::uint64_t Long(std::string_view line) {
    std::uint64_t h = 0xcbf29ce484222325u;
    for (const char c : line)
      if (c != ' ') h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
    return Mixed(h);
  }
  // Every bit of the hash stirs every bit of the result.
  static std::uint64_t Mixed(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdu;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53u;
    h ^= h >> 33;
    return h;
  }

  std::vector<Digest> digests_;
};

}  // namespace kv
