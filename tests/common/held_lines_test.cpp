// Lines held while their list is written anew let the list's vector go and
// keep only what differs from its new lines; they read as they were, also
// after several such changes in a row, copy only lines whose text the list
// no longer holds (wherever the list now holds the others), and share the
// list's vector again once it holds them as they were.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/held_lines.h"

namespace kv::test {
namespace {

using Lines = std::vector<std::string>;

Lines Read(const HeldLines& held) {
  Lines out;
  for (std::size_t i = 0; i < held.size(); ++i) out.emplace_back(held[i]);
  return out;
}

// How many of the held lines are copies of their own, not views into the
// list's strings, and how many the list no longer holds by their text (a
// line held more often than the list holds it counts as often as it is
// held more).
struct Copies {
  std::size_t made = 0, needed = 0;
};
Copies CopiesOf(const HeldLines& held, const Lines& list) {
  std::set<const char*> shown;
  for (const std::string& line : list) shown.insert(line.data());
  std::multiset<std::string> texts(list.begin(), list.end());
  Copies c;
  for (std::size_t i = 0; i < held.size(); ++i) {
    c.made += shown.count(held[i].data()) == 0 ? 1 : 0;
    if (const auto it = texts.find(std::string(held[i])); it != texts.end()) texts.erase(it);
    else ++c.needed;
  }
  return c;
}

// The list goes from `now` to `next` as HeldLines' holder sees it.
std::shared_ptr<const Lines> Change(HeldLines& held, const std::shared_ptr<const Lines>& now, const Lines& next) {
  EXPECT_TRUE(held.StandsOn(*now));
  const std::vector<std::string_view> views(next.begin(), next.end());
  held.LetGoFor(views);
  auto made = std::make_shared<const Lines>(next);
  held.StandOn(made);
  return made;
}

TEST(HeldLines, ReadAsTheyWereAfterTheListChangesUnderThem) {
  const struct {
    const char* name;
    Lines first;
    std::vector<Lines> changes;
  } cases[] = {
      {"a line on top", {"A=1", "B=2", "C=3"}, {{"D=4", "A=1", "B=2", "C=3"}}},
      {"a line replaced in the middle", {"A=1", "B=2", "C=3"}, {{"A=1", "B=9", "C=3"}}},
      {"a line gone at the end", {"A=1", "B=2", "C=3"}, {{"A=1", "B=2"}}},
      {"every line other", {"A=1", "B=2"}, {{"X=1", "Y=2", "Z=3"}}},
      {"emptied, then filled", {"A=1", "A=1"}, {{}, {"A=1", "A=1", "A=1"}}},
      {"from empty", {}, {{"A=1"}}},
      {"repeated lines at both ends", {"A=1", "A=1", "A=1"}, {{"A=1", "A=1"}, {"A=1", "B=2", "A=1"}}},
      {"the last line brought back on top",
       {"A=1", "B=2", "C=3", "D=4"},
       {{"A=1", "B=2", "C=3"}, {"D=4", "A=1", "B=2", "C=3"}}},
      {"two lines swapped, and back",
       {"A=1", "B=2", "C=3", "D=4"},
       {{"A=1", "C=3", "B=2", "D=4"}, {"A=1", "B=2", "C=3", "D=4"}}},
      {"a line gone in the middle, another on top", {"A=1", "B=2", "C=3", "D=4"}, {{"E=5", "A=1", "C=3", "D=4"}}},
      {"three changes in a row",
       {"A=1", "B=2", "C=3", "D=4"},
       {{"E=5", "A=1", "B=2", "C=3", "D=4"}, {"F=6", "E=5", "A=1", "C=3", "D=4"}, {"F=6", "D=4"}}},
      {"the last line brought back on top, then another line on top",
       {"A=1", "B=2", "C=3", "D=4", "E=5"},
       {{"A=1", "B=2", "C=3", "D=4"}, {"E=5", "A=1", "B=2", "C=3", "D=4"}, {"F=6", "E=5", "A=1", "B=2", "C=3", "D=4"}}},
      {"three lines on top, the last one gone",
       {"A=1", "B=2", "C=3", "D=4", "E=5"},
       {{"X=1", "Y=2", "Z=3", "A=1", "B=2", "C=3", "D=4"}}},
      {"the first line moved to the end, a line on top",
       {"A=1", "B=2", "C=3", "D=4", "E=5"},
       {{"F=6", "B=2", "C=3", "D=4", "E=5", "A=1"}}},
      {"the lines in reverse", {"A=1", "B=2", "C=3", "D=4"}, {{"D=4", "C=3", "B=2", "A=1"}}},
      {"a repeated line moved among others",
       {"A=1", "A=1", "B=2", "C=3"},
       {{"C=3", "A=1", "B=2"}, {"B=2", "X=1", "C=3", "A=1", "A=1"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto list = std::make_shared<const Lines>(c.first);
    HeldLines held(list);
    EXPECT_TRUE(held.Shares(*list));
    for (const Lines& next : c.changes) {
      list = Change(held, list, next);
      EXPECT_EQ(Read(held), c.first);
      EXPECT_TRUE(held == c.first);
      EXPECT_EQ(held.Shares(*list), *list == c.first);
      const Copies copies = CopiesOf(held, *list);
      EXPECT_LE(copies.made, copies.needed) << "copies after the list became " << ::testing::PrintToString(*list);
    }
  }
}

}  // namespace
}  // namespace kv::test
