#include "common/store_reload.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/settings_state.h"
#include "common/store_fixture.h"

namespace kv {
namespace {

using test::StoreFixture;
using Lines = std::vector<std::string>;

// Writes the store file as an edit window does, reloads it and returns the list box.
Lines Reload(StoreFixture& f, const std::string& tapeName, const Lines& file, Integer order = 3) {
  const StoreInfo& s = *StoreByTapeName(tapeName);
  f.writeFile(std::string(s.fileName), file);
  f.tp->settings().gGrupeOrdNum = order;
  ReloadTape(*f.tp, tapeName);
  return f.items(s);
}

TEST(StoreReload, NewestLineOfANameOrExpressionWins) {
  struct Case {
    std::string tape;
    Lines file;
    Lines shown;
  };
  const std::vector<Case> cases = {
      {"UniEqTape", {"Y = X^2 'new", "y=x^3", "Y = 2 'old"}, {"Y = X^2 'new"}},
      {"PlottEqTape", {"3*4+1 'first", "3 * 4 + 1"}, {"3*4+1 'first"}},
      {"SmartEqTape", {"A=3*4+1", "3*4+1", "a = 1"}, {"A=3*4+1", "3*4+1"}},
      {"UniConstTape", {"A = 5 'c", "a=7", "B=1", " b = 2 'x"}, {"A = 5 'c", "B=1"}},
      // a line holding "=" only in its comment is keyed by the text before
      // that "=": it hides a later line of that key, not a later plain 2+3,
      // while a plain 2+3 hides a later line of its expression
      {"UniEqTape", {"2+3 'x=1", "2 + 3", "2+3 'x = 5", "X=1"}, {"2+3 'x=1", "2 + 3", "X=1"}},
      {"PlottEqTape", {"2 + 3", "2+3 'x=1"}, {"2 + 3"}},
      // in a constant store such a line holds an "=" and stops nothing
      {"SmartConstTape", {"A 'x=1", "B=2", "b = 3"}, {"A 'x=1", "B=2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tape + ": " + c.file.front());
    StoreFixture f;
    EXPECT_EQ(Reload(f, c.tape, c.file), c.shown);
    EXPECT_EQ(f.lines(std::string(StoreByTapeName(c.tape)->fileName)), c.shown);
    EXPECT_TRUE(f.messages().empty());
  }
}

// A repetition is found however far below its line it stands, also among
// more lines than the reload looks ahead of each one.
TEST(StoreReload, ARepetitionIsFoundAtAnyDistance) {
  for (const char* tape : {"UniEqTape", "UniConstTape"}) {
    const bool constant = StoreByTapeName(tape)->constants;
    Lines shown;
    for (int i = 0; i < 24; ++i)
      shown.push_back(constant ? "K" + std::to_string(i) + "=" + std::to_string(i) : std::to_string(i) + "*7");
    for (const std::size_t distance : {1, 7, 8, 9, 16}) {
      SCOPED_TRACE(std::string(tape) + ", lines apart: " + std::to_string(distance));
      Lines file = shown;
      file.insert(file.begin() + 3 + static_cast<std::ptrdiff_t>(distance), constant ? "k3 = 99" : "3 * 7");
      StoreFixture f;
      EXPECT_EQ(Reload(f, tape, file), shown);
    }
  }
}

TEST(StoreReload, LinesWithoutAValueAreDroppedWithoutAMessage) {
  StoreFixture f;
  // The newest "A=" has no value: it still hides the older A, and goes itself.
  EXPECT_EQ(Reload(f, "PlottConstTape", {"A=", "B = 'note", "A=4", "C=2", "'only a comment"}), Lines{"C=2"});
  StoreFixture g;
  EXPECT_EQ(Reload(g, "PlottEqTape", {"A=", "B = 'note", "'only a comment", "Y=X"}), (Lines{"Y=X"}));
  EXPECT_TRUE(g.messages().empty());
}

// The edit window writes the store's own lines, and the program writes no
// heading into a store: a line whose comment mentions "STARTDAT:" is a line
// like any other, and the lines above it stay, in every store and wherever
// the line stands.
TEST(StoreReload, ALineThatMentionsTheMarkerIsALineLikeAnother) {
  const Lines equations{"5+5", "2+3 'startdat: note", "1+1"};
  const Lines constants{"C = 5", "B = 2 'start dat: note", "A = 1"};
  for (const char* tape : {"UniEqTape", "PlottEqTape", "SmartEqTape", "UniConstTape", "PlottConstTape",
                           "SmartConstTape"}) {
    const bool constant = StoreByTapeName(tape)->constants;
    Lines file = constant ? constants : equations;
    for (const std::size_t before : {std::size_t{0}, std::size_t{1500}}) {
      SCOPED_TRACE(std::string(tape) + ", lines before: " + std::to_string(before));
      Lines stored = file;
      for (std::size_t i = 0; i < before; ++i)
        stored.insert(stored.begin(), (constant ? "K" + std::to_string(i) + " = " : "") + std::to_string(i) + "+0");
      StoreFixture f;
      EXPECT_EQ(Reload(f, tape, stored), stored);
      EXPECT_EQ(f.lines(std::string(StoreByTapeName(tape)->fileName)), stored);
    }
  }
}

TEST(StoreReload, EveryLineOfALongStoreIsRead) {
  StoreFixture f;
  Lines file;
  for (int i = 0; i < 10500; ++i) {
    file.push_back("V" + std::to_string(i) + "=" + std::to_string(i));
    if (i == 5) file.insert(file.end(), 200, "   ");  // more than 150 empty lines in a row
  }
  Lines expected;
  for (const std::string& line : file)
    if (line != "   ") expected.push_back(line);
  EXPECT_EQ(Reload(f, "SmartConstTape", file), expected);
  EXPECT_EQ(f.lines("SmartConstants.txt"), expected);
}

TEST(StoreReload, TheCleanedStoreIsGrouped) {
  StoreFixture f;
  f.writeFile("Uni2FavoLine.txt", {"2"});
  EXPECT_EQ(Reload(f, "UniConstTape", {"A=1 '1", "B=2", "C=3 '2", "A=9 '3"}, 1), (Lines{"C=3 '2", "A=1 '1", "B=2"}));
  EXPECT_EQ(f.lines("UniConstants.txt"), (Lines{"C=3 '2", "A=1 '1", "B=2"}));
}

TEST(StoreReload, ConstantLineWithoutAssignmentStopsTheReload) {
  StoreFixture f;
  const Lines file = {"A=1", "  b + 1 'x ", "C=3", "C=4"};
  Reload(f, "UniConstTape", file);
  EXPECT_EQ(f.messages(), Lines{"error ,  check : B + 1 'X"});
  EXPECT_EQ(f.items(f.store(12)), file);  // as loaded
  EXPECT_EQ(f.lines("UniConstants.txt"), file);

  StoreFixture g;  // as the last line it is kept without a message
  EXPECT_EQ(Reload(g, "SmartConstTape", {"A=1", "A=2", "7"}), (Lines{"A=1", "7"}));
  EXPECT_TRUE(g.messages().empty());
}

TEST(StoreReload, FailuresReportAndKeepTheFile) {
  const std::string message = "Error! \n\rV7c-mod2-chEqL&T";
  {
    StoreFixture f;
    f.setItems(f.store(11), {"kept"});
    ReloadTape(*f.tp, "UniEqTape");  // no file
    EXPECT_EQ(f.messages(), Lines{message});
    EXPECT_EQ(f.items(f.store(11)), Lines{"kept"});
    EXPECT_FALSE(std::filesystem::exists(f.path("UniEquations.txt")));
  }
  {
    StoreFixture f;
    ReloadTape(*f.tp, "UniSubEqTape");
    ReloadTape(*f.tp, "unieqtape");
    EXPECT_EQ(f.messages(), (Lines{message, message}));
  }
}

TEST(StoreReload, EmptyStoreGivesAnEmptyList) {
  StoreFixture f;
  f.setItems(f.store(21), {"old"});
  EXPECT_EQ(Reload(f, "PlottEqTape", {}), Lines{});
  EXPECT_EQ(f.bytes("PlotEquations.txt"), "");
}

TEST(StoreReload, ValuePartIgnoresBlanksAndTheComment) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"A = 5 'c", "5"}, {"A =  'c", ""}, {"2 * 3", "2*3"}, {"'x=1", ""}, {"4 'x=1", "4"}, {"A=B=3", "B=3"},
  };
  for (const auto& [line, value] : cases) {
    EXPECT_EQ(StoreValuePart(line), value) << line;
    EXPECT_EQ(StoreLineHasValue(line), !value.empty()) << line;
  }
}

}  // namespace
}  // namespace kv
