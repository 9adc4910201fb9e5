// Lines found by their text through their order by hash: every line is found
// at a place that holds its text (the first at or after the place asked for),
// and the lines one side holds more often than the other are told apart,
// also where different texts share a hash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/line_order.h"

namespace kv::test {
namespace {

using Lines = std::vector<std::string>;

// Two texts that share their hash, found among numbered lines.
std::pair<std::string, std::string> SharingAHash() {
  std::map<std::uint32_t, std::string> seen;
  for (int k = 0;; ++k) {
    std::string text = "C" + std::to_string(k) + " = 1";
    const auto [it, added] = seen.emplace(LineOrder<Lines>::HashOf(text), text);
    if (!added) return {it->second, text};
  }
}

// 30,000 lines of 6,000 texts, each five times, and the two texts of one
// hash five times each, in an order of their own.
Lines ManyLines() {
  Lines lines;
  for (int k = 0; k < 30'000; ++k) lines.push_back("C" + std::to_string(k % 6'000) + " = " + std::to_string(k % 7));
  const auto [first, second] = SharingAHash();
  for (int k = 0; k < 5; ++k) lines.insert(lines.end(), {second, first});
  std::shuffle(lines.begin(), lines.end(), std::mt19937(7));
  return lines;
}

TEST(LineOrder, FindsEachLineAtAPlaceOfItsText) {
  const Lines lines = ManyLines();
  const LineOrder<Lines> order(lines, 0, lines.size());
  std::map<std::string, std::vector<std::size_t>> places;
  for (std::size_t i = 0; i < lines.size(); ++i) places[lines[i]].push_back(i);
  std::mt19937 pick(3);
  for (const auto& [text, at] : places) {
    const std::size_t near = pick() % lines.size();
    const auto after = std::lower_bound(at.begin(), at.end(), near);
    ASSERT_EQ(order.Find(text, near), after != at.end() ? *after : at.front()) << text << " near " << near;
  }
  EXPECT_EQ(order.Find("X = 9", 0), LineOrder<Lines>::npos);
  // Only the places given are found.
  const LineOrder<Lines> part(lines, 100, 200);
  EXPECT_NE(part.Find(lines[99], 0), 99u);
  const std::size_t found = part.Find(lines[150], 0);
  EXPECT_TRUE(found >= 100 && found < 200 && lines[found] == lines[150]) << found;
}

TEST(LineOrder, TellsTheLinesOneSideHoldsMoreOften) {
  const Lines a = ManyLines();
  Lines b(a.begin() + 1000, a.end());
  b.insert(b.begin(), {"X = 1", a[5], a[5]});
  std::shuffle(b.begin(), b.end(), std::mt19937(11));
  std::vector<std::size_t> onlyA, onlyB;
  LineOrder<Lines>::Unmatched(LineOrder<Lines>(a, 0, a.size()), LineOrder<Lines>(b, 0, b.size()), onlyA, onlyB);
  // What each side holds beyond the other, text by text: the last places
  // of its text on that side, as many as it holds more.
  auto placesOf = [](const Lines& lines) {
    std::map<std::string, std::vector<std::size_t>> places;
    for (std::size_t i = 0; i < lines.size(); ++i) places[lines[i]].push_back(i);
    return places;
  };
  auto beyond = [](const std::map<std::string, std::vector<std::size_t>>& mine,
                   const std::map<std::string, std::vector<std::size_t>>& other) {
    std::vector<std::size_t> out;
    for (const auto& [text, at] : mine) {
      const auto it = other.find(text);
      const std::size_t theirs = it == other.end() ? 0 : it->second.size();
      if (at.size() > theirs) out.insert(out.end(), at.end() - static_cast<long>(at.size() - theirs), at.end());
    }
    std::sort(out.begin(), out.end());
    return out;
  };
  const auto placesA = placesOf(a), placesB = placesOf(b);
  EXPECT_EQ(onlyA, beyond(placesA, placesB));
  EXPECT_EQ(onlyB, beyond(placesB, placesA));
}

// Two texts of one hash whose places are not in the order of their texts:
// each is found at its own places, never at the other's, and told apart
// from the other where one side holds it and the other does not.
TEST(LineOrder, TextsOfOneHashAreNotTakenForEachOther) {
  const std::string a = "27355+1", b = "152482+1";
  ASSERT_EQ(LineOrder<Lines>::HashOf(a), LineOrder<Lines>::HashOf(b));
  const Lines lines{a, "7*6", b, a, b};
  const LineOrder<Lines> order(lines, 0, lines.size());
  const struct {
    std::string text;
    std::size_t near, found;
  } finds[] = {{a, 0, 0}, {a, 1, 3}, {a, 4, 0}, {b, 0, 2}, {b, 3, 4}, {b, 5, 2}};
  for (const auto& f : finds) EXPECT_EQ(order.Find(f.text, f.near), f.found) << f.text << " near " << f.near;
  const Lines other{b, "7*6", b};
  std::vector<std::size_t> onlyLines, onlyOther;
  LineOrder<Lines>::Unmatched(order, LineOrder<Lines>(other, 0, other.size()), onlyLines, onlyOther);
  EXPECT_EQ(onlyLines, (std::vector<std::size_t>{0, 3}));
  EXPECT_TRUE(onlyOther.empty());
}

}  // namespace
}  // namespace kv::test
