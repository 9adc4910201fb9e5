// What an edit window's Save writes into its store: the user's text, and
// the store's changes since the text was built (lines stored meanwhile
// kept, lines the calculator took out not brought back), so that a line
// leaves the store only where the user deleted it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/store_edit_window.h"

namespace kv::test {
namespace {

using Lines = std::vector<std::string>;

Lines Merged(const Lines& text, const Lines& built, const Lines& store) {
  const std::vector<std::string_view> views(text.begin(), text.end());
  const std::vector<std::string_view> out = MergeSavedText(views, built, store);
  Lines merged(out.begin(), out.end());
  // The built lines known by their hashes alone (a Load replaced them
  // beside a changed text) give the same lines in the same order.
  const std::vector<std::string_view> digested = MergeSavedText(views, LineDigests(built), store);
  EXPECT_EQ(Lines(digested.begin(), digested.end()), merged) << "from the built lines' hashes";
  return merged;
}

TEST(MergeSavedText, KeepsWhatTheStoreGainedAndWhatTheUserDid) {
  const Lines built{"A=5 'five", "7*6", "SIN(30)*2"};
  // A constant with a comment longer than most lines, as typed and as a
  // grouping lines it up.
  const std::string longNote(300, 'n');
  const std::string noted = "B=2 '" + longNote, notedApart = "B=2      '" + longNote;
  struct Case {
    const char* what;
    Lines text, store, written;
    Lines from = {};  // the lines the text was built from, where not `built`
  };
  const Case cases[] = {
      {"nothing changed", built, built, built},
      {"the user typed a line on top", {"9+9", "A=5 'five", "7*6", "SIN(30)*2"}, built,
       {"9+9", "A=5 'five", "7*6", "SIN(30)*2"}},
      {"the user deleted a line", {"A=5 'five", "SIN(30)*2"}, built, {"A=5 'five", "SIN(30)*2"}},
      {"a line stored meanwhile goes below the text",
       {"9+9", "A=5 'five", "7*6", "SIN(30)*2"},
       {"4+4", "A=5 'five", "7*6", "SIN(30)*2"},
       {"9+9", "A=5 'five", "7*6", "SIN(30)*2", "4+4"}},
      {"a line stored meanwhile that the user typed as well is there once",
       {"4+4", "A=5 'five", "7*6", "SIN(30)*2"},
       {"4+4", "A=5 'five", "7*6", "SIN(30)*2"},
       {"4+4", "A=5 'five", "7*6", "SIN(30)*2"}},
      {"the calculator gave a constant a new value: the text's old one goes",
       {"A=5 'five", "7*6", "SIN(30)*2"},
       {"A=9", "7*6", "SIN(30)*2"},
       {"7*6", "SIN(30)*2", "A=9"}},
      {"a line deleted in the calculator stays deleted", {"9+9", "A=5 'five", "7*6", "SIN(30)*2"},
       {"A=5 'five", "SIN(30)*2"}, {"9+9", "A=5 'five", "SIN(30)*2"}},
      {"the user deleted a line and the store gained one",
       {"A=5 'five", "SIN(30)*2"},
       {"4+4", "A=5 'five", "7*6", "SIN(30)*2"},
       {"A=5 'five", "SIN(30)*2", "4+4"}},
      {"comments lined up anew by a grouping meanwhile are the same lines",
       {"A=5 'five", "7*6", "SIN(30)*2"},
       {"A=5      'five", "7*6", "SIN(30)*2"},
       {"A=5 'five", "7*6", "SIN(30)*2"}},
      {"a long line lined up anew meanwhile is the same line; the user deleted another",
       {noted, "7*6"},
       {notedApart, "7*6", "SIN(30)*2"},
       {noted, "7*6"},
       {noted, "7*6", "SIN(30)*2"}},
      // The store in another order since the text was built (an Undo puts
      // the line it brings back on top), with nothing shared at its ends.
      {"the last line brought back on top by Undo", built, {"SIN(30)*2", "A=5 'five", "7*6"}, built},
      {"a line stored on top of a store Undo changed",
       built,
       {"4+4", "SIN(30)*2", "A=5 'five", "7*6"},
       {"A=5 'five", "7*6", "SIN(30)*2", "4+4"}},
      {"a line the calculator deleted after an Undo", built, {"SIN(30)*2", "A=5 'five"},
       {"A=5 'five", "SIN(30)*2"}},
      {"the user deleted a line of a store Undo changed", {"A=5 'five", "SIN(30)*2"},
       {"SIN(30)*2", "A=5 'five", "7*6"}, {"A=5 'five", "SIN(30)*2"}},
      {"the same line twice, one of them deleted by the user",
       {"2+3", "7*6"},
       {"2+3", "2+3", "7*6"},
       {"2+3", "7*6"},
       {"2+3", "2+3", "7*6"}},
      {"a line the store gained once more, in other blanks: its later one is gained",
       {"7*6"},
       {"4 + 4", "7*6", "4+ 4"},
       {"7*6", "4+ 4"},
       {"4 +4", "7*6"}},
      {"a line the store holds in other blanks beside the built one: the other one is gained",
       {"7*6"},
       {"4+4", "4 + 4", "7*6"},
       {"7*6", "4+4"},
       {"4 + 4", "7*6"}},
      {"a Load replaced every line the text was built from: the typed line stays, the loaded ones follow, "
       "one the user typed as well once",
       {"4+4", "7*6", "SIN(30)*2"},
       {"1+1", "4 + 4", "2+2", "4+4"},
       {"4+4", "1+1", "4 + 4", "2+2"},
       {"7*6", "SIN(30)*2"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Merged(c.text, c.from.empty() ? built : c.from, c.store), c.written) << c.what;
}

// Stores longer than the few lines the merge looks up ahead of each one:
// every line is matched by its own text, not by a neighbour's.
TEST(MergeSavedText, LongerStoresMergeLineByLine) {
  Lines built;
  for (int i = 0; i < 30; ++i) built.push_back("C" + std::to_string(i) + "=" + std::to_string(i));
  auto without = [](Lines lines, const std::string& line) {
    std::erase(lines, line);
    return lines;
  };

  // A Load replaced the lines; the user typed a line on top and deleted one.
  Lines text = without(built, "C9=9");
  text.insert(text.begin(), "X=1");
  Lines loaded;
  for (int i = 0; i < 25; ++i) loaded.push_back("D" + std::to_string(i) + "=" + std::to_string(i));
  Lines store = loaded;
  store.insert(store.begin() + 17, "X = 1");
  Lines written = loaded;
  written.insert(written.begin(), "X=1");
  EXPECT_EQ(Merged(text, built, store), written) << "after a Load";

  // The store kept the lines, one lined up anew, one deleted in the
  // calculator, two stored on top; the user typed a line at the end.
  text = built;
  text.push_back("Y=2");
  store = without(built, "C20=20");
  store[12] = "C12 = 12";
  store.insert(store.begin(), {"E1=1", "E2=2"});
  written = without(built, "C20=20");
  written.insert(written.end(), {"Y=2", "E1=1", "E2=2"});
  EXPECT_EQ(Merged(text, built, store), written) << "beside the store's own lines";
}

TEST(MergeSavedText, AStoreBuiltEmptyAddsAllItsLinesBelowTheText) {
  // The text was built while the store could not be read: the store's lines
  // as it reads now go below what the user typed.
  EXPECT_EQ(Merged({"9+9"}, {}, {"7*6", "2+3"}), (Lines{"9+9", "7*6", "2+3"}));
  EXPECT_EQ(Merged({}, {}, {"7*6"}), (Lines{"7*6"}));
}

}  // namespace
}  // namespace kv::test
