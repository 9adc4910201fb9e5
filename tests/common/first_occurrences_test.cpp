// The table that finds the repetitions of a store's entries: every key's
// first item, through the table's growth from a small start and its places
// wrapping round its end.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "common/repeated_keys.h"

namespace kv::test {
namespace {

TEST(FirstOccurrences, GivesEachKeysFirstItemWhateverTheTableStartedWith) {
  // Keys repeating with several periods, so that later items meet earlier
  // ones long after the table grew.
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < 20000; ++i) keys.push_back("K" + std::to_string(i % 7 == 0 ? i % 49 : i % 9973));
  for (const std::size_t expected : {std::size_t{0}, std::size_t{5}, std::size_t{1000}, keys.size()}) {
    SCOPED_TRACE(expected);
    FirstOccurrences first(expected, [&](std::size_t i, std::string&) { return std::string_view(keys[i]); });
    std::map<std::string, std::size_t> wanted;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const std::size_t earlier = wanted.emplace(keys[i], i).first->second;
      ASSERT_EQ(first.Add(i, keys[i]), earlier) << keys[i];
    }
    for (const auto& [key, item] : wanted) EXPECT_TRUE(first.Contains(key));
    EXPECT_FALSE(first.Contains("K99999"));
    EXPECT_FALSE(first.Contains(""));
  }
}

}  // namespace
}  // namespace kv::test
