// Lines held packed in blocks read, keep, cut and give back the same lines
// as a vector of strings does under the same verdicts, across the blocks'
// bounds and with lines longer than a block.
#include "common/packed_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace kv {
namespace {

using Verdict = PackedLines::Verdict;

// Lines of many lengths: empty ones, short ones crossing many blocks' bounds
// and two longer than a block, each line telling its number.
std::vector<std::string> SampleLines() {
  std::vector<std::string> lines;
  for (int i = 0; i < 40000; ++i) {
    std::string line = std::to_string(i) + ":";
    if (i % 7 == 0) line.clear();
    else line.append(static_cast<std::size_t>(i % 97), static_cast<char>('a' + i % 26));
    // Coming after the clear, this also lengthens an emptied line: 15001 is a multiple of 7, so it
    // consists of nothing but the L's.
    if (i % 5000 == 1) line.append(std::size_t{3} << 19, 'L');  // 1.5 MB, beyond a block
    lines.push_back(std::move(line));
  }
  return lines;
}

PackedLines Packed(const std::vector<std::string>& lines) {
  PackedLines packed;
  for (const std::string& line : lines) packed.Add(line);
  return packed;
}

// The "before" entry stands in the vector first, so the check fails if MoveInto replaces or
// reorders what is already there rather than appending. The lines are moved out, so callers
// compare by index before they call this.
std::vector<std::string> Strings(PackedLines& packed) {
  std::vector<std::string> out{"before"};
  packed.MoveInto(out);
  EXPECT_TRUE(packed.empty());
  EXPECT_EQ(out.front(), "before");
  out.erase(out.begin());
  return out;
}

TEST(PackedLines, HoldEachLineAsAdded) {
  const std::vector<std::string> lines = SampleLines();
  PackedLines packed = Packed(lines);
  ASSERT_EQ(packed.size(), lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) ASSERT_EQ(packed[i], lines[i]) << i;
  EXPECT_EQ(Strings(packed), lines);
}

TEST(PackedLines, KeepCutAndLeaveLinesAsAVectorDoes) {
  using Rule = PackedLines::Kept (*)(std::size_t, std::string_view);
  const struct {
    const char* what;
    Rule rule;
  } cases[] = {
      {"every line kept", [](std::size_t, std::string_view l) { return PackedLines::Kept{Verdict::Keep, l}; }},
      {"every line dropped", [](std::size_t, std::string_view l) { return PackedLines::Kept{Verdict::Drop, l}; }},
      {"every line left", [](std::size_t, std::string_view l) { return PackedLines::Kept{Verdict::Leave, l}; }},
      {"every third kept, every third left, a cut from the front and the end of the rest",
       [](std::size_t i, std::string_view l) {
         // The view of a left line is cut as well, so both containers have to treat that cut alike
         // when they hand the line over.
         if (i % 3 == 0) return PackedLines::Kept{Verdict::Leave, l.substr(l.size() / 2)};
         if (i % 3 == 1) return PackedLines::Kept{Verdict::Drop, l};
         // A line of 9 characters keeps 4 from position 3 on, losing 3 in front and 2 behind. An
         // empty line gives substr(0, 0), which is valid.
         return PackedLines::Kept{Verdict::Keep, l.substr(l.size() / 3, l.size() / 2)};
       }},
      {"many blocks' lines dropped between kept ones",
       [](std::size_t i, std::string_view l) {
         return PackedLines::Kept{i >= 10000 && i < 30000 ? Verdict::Drop : Verdict::Keep, l};
       }},
      {"the empty lines left, three blanks off the front of the others",
       [](std::size_t, std::string_view l) {
         // The start is held to the line's length because substr throws when it lies past the end;
         // a line of two characters becomes empty.
         return l.empty() ? PackedLines::Kept{Verdict::Leave, l}
                          : PackedLines::Kept{Verdict::Keep, l.substr(l.size() < 3 ? l.size() : 3)};
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> vector = SampleLines(), leftByVector, leftPacked;
    // Packed before KeepLines changes the vector in place, so both sides start from the same
    // lines.
    PackedLines packed = Packed(vector);
    std::vector<std::size_t> seenByVector, seenPacked;
    KeepLines(
        vector,
        [&](std::size_t i, std::string_view l) {
          seenByVector.push_back(i);
          return c.rule(i, l);
        },
        [&](std::string&& l) { leftByVector.push_back(std::move(l)); });
    KeepLines(
        packed,
        [&](std::size_t i, std::string_view l) {
          seenPacked.push_back(i);
          return c.rule(i, l);
        },
        [&](std::string&& l) { leftPacked.push_back(std::move(l)); });
    // The rule must be asked about the same indexes in the same order, since its verdicts depend
    // on i.
    EXPECT_EQ(seenPacked, seenByVector);
    EXPECT_EQ(leftPacked, leftByVector);
    // Sizes are asserted first so that the loop below cannot index past the end of the packed
    // lines.
    ASSERT_EQ(packed.size(), vector.size());
    for (std::size_t i = 0; i < vector.size(); ++i) ASSERT_EQ(packed[i], vector[i]) << i;
    // Kept again as they stand, and given back as strings.
    packed.KeepOnly([](std::size_t, std::string_view l) { return PackedLines::Kept{Verdict::Keep, l}; },
                    [](std::string&&) { FAIL(); });
    EXPECT_EQ(Strings(packed), vector);
  }
}

}  // namespace
}  // namespace kv
