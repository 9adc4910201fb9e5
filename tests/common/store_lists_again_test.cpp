// A store read again for the list that shows it, and a change written and
// shown: the list ends up with exactly the file's lines whatever it showed
// before, the lines it gives up are never those a snapshot still holds,
// and a read or a write that fails leaves the list as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/store_fixture.h"
#include "common/store_guard.h"
#include "platform/model/list_box.h"
#include "platform/runtime/vb.h"

namespace kv::test {
namespace {

using Lines = std::vector<std::string>;

TEST(StoreListsAgain, AReadAgainShowsTheFilesLinesWhateverTheListShowed) {
  // Lines longer than a string keeps in itself, and short ones, so that
  // both kinds of string are taken over.
  const std::string a = "A = 1 'a comment long enough to need room of its own", b = "B=2", c = "C = 3 'x",
                    d = "D = 4 'another comment of a length that is held apart", n = "N = 0";
  const struct {
    const char* what;
    Lines shown, file;
  } cases[] = {
      {"the same lines", {a, b, c, d}, {a, b, c, d}},
      {"a line stored on top", {a, b, c, d}, {n, a, b, c, d}},
      {"a line deleted", {a, b, c, d}, {a, c, d}},
      {"two lines deleted in a row", {a, b, c, d}, {a, d}},
      {"a line changed", {a, b, c, d}, {a, n, c, d}},
      {"the lines in another order", {a, b, c, d}, {d, c, b, a}},
      {"a line repeated", {a, b}, {a, a, b, b}},
      {"an empty list", {}, {a, b}},
      {"an empty file", {a, b}, {}},
      {"empty lines", {a, "", b}, {"", a, "", "", b}},
  };
  for (const auto& c : cases) {
    for (const bool snapshot : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (snapshot ? ", shared with a snapshot" : ""));
      StoreFixture f;
      const std::string path = f.path("UniConstants.txt");
      f.writeFile("UniConstants.txt", c.file);
      ListBox& list = f.list(f.store(12));
      SetListLines(list, c.shown);
      const std::shared_ptr<const Lines> held = snapshot ? list.ItemsSnapshot() : nullptr;
      EXPECT_TRUE(ShowStore(*f.tp, path, list));
      EXPECT_EQ(ListLines(list), c.file);
      if (held) {
        EXPECT_EQ(*held, c.shown);
      }
      EXPECT_TRUE(f.messages().empty());
    }
  }
}

// The file read up to its end before the list gives a line up: a line too
// long near the end, or more lines than a store reads, leave every line the
// list showed in place, also those the file repeats.
TEST(StoreListsAgain, AFileThatDoesNotReadLeavesTheListWhole) {
  const Lines shown{"A = 1 'a comment long enough to need room of its own", "B=2"};
  const struct {
    const char* what;
    std::string bytes;
  } files[] = {
      {"a line too long at the end", shown[0] + "\r\n" + shown[1] + "\r\n" + std::string(kMaxStoreLineLength + 1, '7')},
      {"a line more than a store reads", shown[0] + "\r\n" + std::string(kMaxReadLines, '\n')},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.what);
    StoreFixture f;
    const std::string path = f.path("UniConstants.txt");
    WriteFileBytes(path, file.bytes);
    ListBox& list = f.list(f.store(12));
    SetListLines(list, shown);
    EXPECT_FALSE(ShowStore(*f.tp, path, list));
    EXPECT_EQ(ListLines(list), shown);
    EXPECT_EQ(f.messages().size(), 1u);
  }
}

// A reader that keeps the first lines of a store is given those, the file
// read whole for its bounds; where a report keeps a line at the file's end,
// the store's own line of the same text near the top stays.
TEST(StoreListsAgain, AReaderThatKeepsTheFirstLinesIsGivenThose) {
  StoreFixture f;
  const std::string path = f.path("SmartEquations.txt");
  f.writeFile("SmartEquations.txt", {"7*6", "2+2", "3+3", "7*6"});
  ListBox& list = f.list(f.store(31));
  SetListLines(list, {"2+2"});
  EXPECT_TRUE(ShowStore(*f.tp, path, list, {}, ReportedLines::Without, 3));
  EXPECT_EQ(ListLines(list), (Lines{"7*6", "2+2", "3+3"}));
  KeepReportedLines(*f.tp, path, {"7*6"});
  EXPECT_TRUE(ShowStore(*f.tp, path, list, {}, ReportedLines::Without, 2));
  EXPECT_EQ(ListLines(list), (Lines{"7*6", "2+2"}));
}

// A change: the new lines, then the list's lines kept (whole, or their text
// between blanks), written and shown; the list's lines are not lost to a
// snapshot that holds them; a write the file refuses leaves the list.
TEST(StoreListsAgain, AChangeShowsTheLinesItWroteAndAFailedOneLeavesTheList) {
  const Lines shown{"   A = 1 'a comment long enough to need room of its own   ", " B=2 ", "C = 3", "",
                    "D = 4 'another comment of a length that is held apart"};
  for (const bool snapshot : {false, true}) {
    SCOPED_TRACE(snapshot ? "shared with a snapshot" : "the list's own");
    StoreFixture f;
    const std::string path = f.path("UniConstants.txt");
    f.writeFile("UniConstants.txt", shown);
    ListBox& list = f.list(f.store(12));
    SetListLines(list, shown);
    const std::shared_ptr<const Lines> held = snapshot ? list.ItemsSnapshot() : nullptr;
    const std::string fresh = "N = 0 'the line stored on top, longer than a short string";
    const std::vector<std::string_view> lines{fresh, TrimView(list.items()[0]), TrimView(list.items()[1]),
                                              list.items()[4]};
    const Lines wanted{fresh, "A = 1 'a comment long enough to need room of its own", "B=2", shown[4]};
    EXPECT_TRUE(WriteAndShowOver(*f.tp, path, list, lines, 1));
    EXPECT_EQ(ListLines(list), wanted);
    EXPECT_EQ(f.lines("UniConstants.txt"), wanted);
    if (held) {
      EXPECT_EQ(*held, shown);
    }

    ::chmod(path.c_str(), 0444);
    const std::vector<std::string_view> more{"X = 9", list.items()[1]};
    EXPECT_FALSE(WriteAndShowOver(*f.tp, path, list, more, 1));
    EXPECT_EQ(ListLines(list), wanted);
    EXPECT_EQ(f.lines("UniConstants.txt"), wanted);
    EXPECT_EQ(f.messages().size(), 1u);
    ::chmod(path.c_str(), 0644);
  }
}

}  // namespace
}  // namespace kv::test
