#include "common/store_files.h"
#include "common/store_guard.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/store_fixture.h"
#include "common/store_state.h"

namespace kv {
namespace {

using test::StoreFixture;

// Every commented line must be its text part, the fewest blanks (at least
// one) that reach the widest-by-characters text part plus 375 twips, and the
// comment unchanged.
void ExpectAligned(StoreFixture& f, const std::vector<std::string>& input, const std::vector<std::string>& output) {
  ASSERT_EQ(input.size(), output.size());
  const FontStyle font = f.measuringWindow().Font();
  auto width = [&](const std::string& s) { return static_cast<long>(f.metrics->TextWidth(s, font)); };
  std::size_t longest = 0;
  long reference = 0;
  for (const std::string& line : input) {
    const std::size_t ap = line.find('\'');
    if (ap == std::string::npos) continue;
    const std::string text = RTrim(line.substr(0, ap));
    if (text.size() > longest) {
      longest = text.size();
      reference = width(text);
    }
  }
  for (std::size_t i = 0; i < input.size(); ++i) {
    SCOPED_TRACE(input[i]);
    const std::size_t ap = input[i].find('\'');
    if (ap == std::string::npos) {
      EXPECT_EQ(output[i], input[i]);
      continue;
    }
    const std::string text = RTrim(input[i].substr(0, ap));
    const std::string comment = input[i].substr(ap);
    ASSERT_EQ(output[i].substr(0, text.size()), text);
    ASSERT_GE(output[i].size(), text.size() + 1 + comment.size());
    const std::size_t blanks = output[i].size() - text.size() - comment.size();
    EXPECT_EQ(output[i].substr(text.size(), blanks), std::string(blanks, ' '));
    EXPECT_EQ(output[i].substr(text.size() + blanks), comment);
    EXPECT_GE(width(text + std::string(blanks, ' ')), reference + 375);
    if (blanks > 1) {
      EXPECT_LT(width(text + std::string(blanks - 1, ' ')), reference + 375);
    }
  }
}

TEST(StoreFiles, SaveAlignsTheCommentsAndReplacesListAndFile) {
  StoreFixture f;
  const std::vector<std::string> input = {
      "A=1 'x", "LONGNAME=12345      'y, z", "B=2   ", "'only a comment", "y=x^2 '1 group", "C = 3''double",
  };
  f.setItems(f.store(11), input);
  SaveListFile(*f.tp, 11);

  EXPECT_TRUE(f.messages().empty());
  const std::vector<std::string> saved = f.items(f.store(11));
  ExpectAligned(f, input, saved);
  // "A=1" is 300 twips wide, the reference "LONGNAME=12345" 1400: 37 blanks
  // of 40 twips bring it to 1780, the first width not below 1775.
  EXPECT_EQ(saved[0], "A=1" + std::string(37, ' ') + "'x");
  EXPECT_EQ(saved[1], "LONGNAME=12345" + std::string(10, ' ') + "'y, z");
  EXPECT_EQ(saved[2], "B=2   ");  // no comment: trailing blanks stay

  std::string expectedBytes;
  for (const std::string& line : saved) expectedBytes += line + "\r\n";
  EXPECT_EQ(f.bytes("UniEquations.txt"), expectedBytes);
  EXPECT_EQ(f.tp->stores().gListLineCount, 6);
  // Measured in the universal calculator window's font.
  ASSERT_FALSE(f.metrics->fonts.empty());
  for (const FontStyle& font : f.metrics->fonts) EXPECT_EQ(font, f.measuringWindow().Font());
}

TEST(StoreFiles, MeasuredInTheCalculatorWindowsCurrentFontSize) {
  // The window's font size follows the user's font-size setting; at 24 point
  // every width doubles while the gap stays 375 twips: "A=1" (600) needs
  // 33 blanks of 80 to reach 2800 + 375, the reference line 5.
  const std::vector<std::string> input = {"A=1 'x", "LONGNAME=12345 'y"};
  const std::vector<std::pair<float, std::vector<std::string>>> cases = {
      {12, {"A=1" + std::string(37, ' ') + "'x", "LONGNAME=12345" + std::string(10, ' ') + "'y"}},
      {24, {"A=1" + std::string(33, ' ') + "'x", "LONGNAME=12345" + std::string(5, ' ') + "'y"}},
  };
  for (const auto& [size, expected] : cases) {
    SCOPED_TRACE(size);
    StoreFixture f;
    f.measuringWindow().setFontSize(size);
    f.setItems(f.store(32), input);
    SaveListFile(*f.tp, 32);
    EXPECT_EQ(f.items(f.store(32)), expected);
    const StoreState& st = f.tp->stores();
    EXPECT_EQ(st.gTextWidthResult, f.metrics->TextWidth(st.gTextForWidth, f.measuringWindow().Font()));
  }
}

TEST(StoreFiles, ReferenceIsTheTextPartWithTheMostCharacters) {
  StoreFixture f;
  // Four wide capitals (800 twips) against seven narrow letters (350): the
  // narrow text has more characters, so it sets the column at 725 twips.
  const std::vector<std::string> input = {"WWWW 'a", "iiiiiii 'b", "W=1"};
  f.setItems(f.store(21), input);
  SaveListFile(*f.tp, 21);
  const std::vector<std::string> saved = f.items(f.store(21));
  ExpectAligned(f, input, saved);
  EXPECT_EQ(saved[0], "WWWW 'a");  // already past the column: exactly one blank
  EXPECT_EQ(saved[1], "iiiiiii" + std::string(10, ' ') + "'b");
}

TEST(StoreFiles, LoneCommentLineGetsBlanksOfAtLeast375Twips) {
  StoreFixture f;
  f.setItems(f.store(31), {"'just a note", "X+1"});
  SaveListFile(*f.tp, 31);
  EXPECT_EQ(f.items(f.store(31)), (std::vector<std::string>{std::string(10, ' ') + "'just a note", "X+1"}));
}

TEST(StoreFiles, SavingAnAlignedListAgainGivesTheSameBytes) {
  StoreFixture f;
  f.setItems(f.store(12), {"A=1 'x", "LONG=22    'y", "B=3", "C = 4 '2"});
  SaveListFile(*f.tp, 12);
  const std::string first = f.bytes("UniConstants.txt");
  SaveListFile(*f.tp, 12);
  EXPECT_EQ(f.bytes("UniConstants.txt"), first);
  AlignConstListFile(*f.tp, 12);
  EXPECT_EQ(f.bytes("UniConstants.txt"), first);
  EXPECT_TRUE(f.messages().empty());
}

TEST(StoreFiles, EmptyListGivesAnEmptyFile) {
  StoreFixture f;
  f.writeFile("SmartConstants.txt", {"old=1"});
  SaveListFile(*f.tp, 32);
  EXPECT_EQ(f.bytes("SmartConstants.txt"), "");
  EXPECT_EQ(f.list(f.store(32)).ListCount(), 0);
  EXPECT_EQ(f.tp->stores().gListLineCount, 0);
}

TEST(StoreFiles, LongLinesAndWideFontsAreNotLimitedTo16Bits) {
  StoreFixture f;
  // 400 wide capitals measure 80,000 twips, far beyond a 16-bit width.
  const std::vector<std::string> input = {std::string(400, 'W') + " 'wide", "A=1 'x"};
  f.setItems(f.store(22), input);
  SaveListFile(*f.tp, 22);
  EXPECT_TRUE(f.messages().empty());
  const std::vector<std::string> saved = f.items(f.store(22));
  ExpectAligned(f, input, saved);
  // The wide line is the reference: 80,000 twips and ten blanks.
  EXPECT_EQ(saved[0], std::string(400, 'W') + std::string(10, ' ') + "'wide");
  // 300 + 2002 x 40 = 80,380 twips, the first width not below 80,375.
  EXPECT_EQ(saved[1], "A=1" + std::string(2002, ' ') + "'x");
}

// Beyond 20,000 commented lines the widths are the sums of the characters'
// widths, each measured once, added to the blanks' in turn; widths of
// fractions of a twip (a font size that does not divide them evenly) give
// the blanks those sums give, the fewest that reach the column.
TEST(StoreFiles, ManyCommentedLinesAreAlignedByTheSumsOfTheirCharactersWidths) {
  for (const float size : {12.0f, 10.3f, 7.7f}) {
    SCOPED_TRACE(size);
    StoreFixture f;
    f.metrics->blankWidth = 37.3f;
    f.measuringWindow().setFontSize(size);
    const char* const parts[] = {"W", "i", "K", "l", "7", "=", "WW", "x"};
    std::vector<std::string> input;
    for (std::size_t i = 0; i < 20'050; ++i) {
      std::string text = "C" + std::to_string(i % 997) + "=";
      for (std::size_t k = 0; k < i % 23; ++k) text += parts[(i + k * 3) % 8];
      input.push_back(text + std::string(i % 5, ' ') + "'n" + std::to_string(i % 4));
    }
    f.setItems(f.store(12), input);
    SaveListFile(*f.tp, 12);
    ASSERT_TRUE(f.messages().empty());
    const std::vector<std::string> saved = f.items(f.store(12));
    ASSERT_EQ(saved.size(), input.size());

    std::array<double, 256> advances{};
    for (int c = 0; c < 256; ++c)
      advances[c] = f.measuringWindow().TextWidth(std::string(1, static_cast<char>(c)));
    auto advance = [&](char c) { return advances[static_cast<unsigned char>(c)]; };
    auto width = [&](const std::string& text, std::size_t blanks) {
      double sum = static_cast<double>(blanks) * advance(' ');
      for (const char c : text) sum += advance(c);
      return static_cast<long>(std::nearbyint(sum));
    };
    std::size_t longest = 0;
    long reference = 0;
    for (const std::string& line : input) {
      const std::string text = RTrim(line.substr(0, line.find('\'')));
      if (text.size() > longest) {
        longest = text.size();
        reference = width(text, 0);
      }
    }
    const long target = reference + 375;
    for (std::size_t i = 0; i < input.size(); ++i) {
      const std::size_t ap = input[i].find('\'');
      const std::string text = RTrim(input[i].substr(0, ap));
      std::size_t blanks = 1;
      while (width(text, blanks) < target) ++blanks;
      ASSERT_EQ(saved[i], text + std::string(blanks, ' ') + input[i].substr(ap)) << "line " << i;
    }
  }
}

TEST(StoreFiles, StoreFileIsReplacedWholeWithNothingLeftBeside) {
  StoreFixture f;
  f.writeFile("PlotEquations.txt", {"an older", "and longer", "store file", "than the new one"});
  f.setItems(f.store(21), {"Y=X 'a"});
  SaveListFile(*f.tp, 21);
  EXPECT_EQ(f.lines("PlotEquations.txt"), f.items(f.store(21)));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(f.userFolder))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"PlotEquations.txt"});
}

TEST(StoreFiles, FailureLeavesListAndFileAsTheyWere) {
  {
    // A font in which a blank has no width can never reach the column.
    StoreFixture f;
    f.metrics->blankWidth = 0;
    f.writeFile("UniEquations.txt", {"before"});
    f.setItems(f.store(11), {"A=1 'x", "BB=2 'y"});
    SaveListFile(*f.tp, 11);
    EXPECT_EQ(f.messages(), std::vector<std::string>{"err20120615-gArr."});
    EXPECT_EQ(f.items(f.store(11)), (std::vector<std::string>{"A=1 'x", "BB=2 'y"}));
    EXPECT_EQ(f.bytes("UniEquations.txt"), "before\r\n");
  }
  {
    // The user folder is gone: nothing can be written, and the message says so.
    StoreFixture f;
    f.setItems(f.store(11), {"A=1 'x"});
    std::filesystem::remove_all(f.userFolder);
    SaveListFile(*f.tp, 11);
    EXPECT_EQ(f.messages(), std::vector<std::string>{StoreFaultMessage(*f.tp, f.path(f.store(11)),
                                                                        StoreFault::MissingFolder, false)});
    EXPECT_EQ(f.items(f.store(11)), std::vector<std::string>{"A=1 'x"});
    EXPECT_FALSE(std::filesystem::exists(f.userFolder));
  }
  {
    StoreFixture f;
    SaveListFile(*f.tp, 13);  // no such list
    EXPECT_EQ(f.messages(), std::vector<std::string>{"err20120615-gArr."});
  }
}

TEST(StoreFiles, AlignConstListFileReadsBackTheSavedCount) {
  StoreFixture f;
  f.writeFile("PlotConstants.txt", {"K=1 'a", "LONGER=2 'b", "M=3"});
  f.tp->stores().gListLineCount = 2;
  AlignConstListFile(*f.tp, 22);
  EXPECT_TRUE(f.messages().empty());
  const std::vector<std::string> aligned = f.items(f.store(22));
  ExpectAligned(f, {"K=1 'a", "LONGER=2 'b"}, aligned);
  EXPECT_EQ(f.lines("PlotConstants.txt"), aligned);

  // A file shorter than the count is an error that changes nothing.
  f.tp->stores().gListLineCount = 5;
  AlignConstListFile(*f.tp, 22);
  EXPECT_EQ(f.messages(), std::vector<std::string>{"err20120615b-gArr."});
  EXPECT_EQ(f.lines("PlotConstants.txt"), aligned);
  EXPECT_EQ(f.items(f.store(22)), aligned);

  // Only the constant lists are served.
  f.tp.messageBox().calls.clear();
  f.tp->stores().gListLineCount = 0;
  AlignConstListFile(*f.tp, 21);
  EXPECT_EQ(f.messages(), std::vector<std::string>{"err20120615b-gArr."});
}

TEST(StoreFiles, ClearSameNameLinesEmptiesEveryLineOfThatName) {
  StoreFixture f;
  std::vector<std::string>& tape = f.tp->stores().gUniConstTape;
  tape = {"X=1", "  x =2 'k", "XY=3", "3+4", "X", "x=9 'c", "X=5"};
  ClearSameNameLines(*f.tp, 6, " x = 5 'new", 2);
  EXPECT_EQ(tape, (std::vector<std::string>{"", "", "XY=3", "3+4", "X", "", "X=5"}));

  std::vector<std::string>& sub = f.tp->stores().gPlottSubEqTape;
  sub = {"A=1", "B=2"};
  ClearSameNameLines(*f.tp, 2, "A+1 'no name", 21);
  EXPECT_EQ(sub, (std::vector<std::string>{"A=1", "B=2"}));
  ClearSameNameLines(*f.tp, 2, "b=7", 21);
  EXPECT_EQ(sub, (std::vector<std::string>{"A=1", ""}));

  // The caller sizes the array; a short array or an unknown number is an error.
  EXPECT_THROW(ClearSameNameLines(*f.tp, 3, "A=1", 21), VbError);
  EXPECT_THROW(ClearSameNameLines(*f.tp, 1, "A=1", 7), VbError);
}

TEST(StoreFiles, StoresAreFoundByNumberTapeNameAndMode) {
  for (const StoreInfo& s : Stores()) {
    if (s.listNumber != 0) {
      EXPECT_EQ(StoreByListNumber(s.listNumber), &s);
      EXPECT_EQ(StoreByTapeName(s.tapeName), &s);
    }
    EXPECT_EQ(StoreByGroupMode(s.groupMode), &s);
  }
  EXPECT_EQ(StoreByTapeName("uniEqTape"), nullptr);  // compared exactly
  EXPECT_EQ(StoreByListNumber(0), nullptr);
  EXPECT_EQ(StoreByGroupMode(9), nullptr);
}

}  // namespace
}  // namespace kv
