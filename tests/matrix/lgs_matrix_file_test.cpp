/*
 * Checks the text form of a matrix file from both sides: the lines and the joined text that are
 * written, and the heading and entries read back from lines. Reading takes two steps in a fixed
 * order: the heading search returns entriesFrom, and the entry reader starts at that index.
 * Entries stay texts throughout, so an expression such as 4*2 comes back unevaluated.
 */
#include <gtest/gtest.h>

#include "matrix/matrix_file.h"

namespace kv {
namespace {

// The field is 20 characters wide after a margin of three, so "1.5" gets 17 blanks. An empty entry
// is written as 0.0 and a decimal comma as a point. A leading blank of the entry takes up a place
// of the field, and 25 characters run past it uncut.
TEST(MatrixFileFormat, EntriesStandRightAlignedInTheirField) {
  struct Case { std::string entry, line; };
  const std::vector<Case> cases = {
      {"1.5", std::string(3 + 17, ' ') + "1.5"},
      {"2", std::string(3 + 19, ' ') + "2"},
      {"-3", std::string(3 + 18, ' ') + "-3"},
      {"4*2", std::string(3 + 17, ' ') + "4*2"},
      {"", std::string(3 + 17, ' ') + "0.0"},
      {"2,5", std::string(3 + 17, ' ') + "2.5"},
      {" 1.5", std::string(3 + 16, ' ') + " 1.5"},
      {std::string(25, 'x'), "   " + std::string(25, 'x')},
      {std::string(20, 'y'), "   " + std::string(20, 'y')},
  };
  for (const Case& c : cases) EXPECT_EQ(MatrixEntryLine(c.entry), c.line) << c.entry;
}

TEST(MatrixFileFormat, WrittenFileReadsBack) {
  const std::vector<std::string> entries = {"1.5", "2", "-3", "4*2"};
  const auto lines = MatrixFileLines("Notice", " ( 10:00:00 / 01-02-2026 )",
                                     " Coefficient matrix of the equation system:", 2, 2, entries);
  // Each non-empty text ahead of ROWS gets a margin of three blanks, so the stamp and the title,
  // which bring a blank of their own, stand at four.
  const std::vector<std::string> head = {"   Notice", "    ( 10:00:00 / 01-02-2026 )", "",
                                         "    Coefficient matrix of the equation system:", "",
                                         "ROWS: 2", "COLUMNS: 2", "", "STARTDAT:"};
  ASSERT_EQ(lines.size(), head.size() + 4);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 9), head);
  EXPECT_EQ(lines[9], MatrixEntryLine("1.5"));

  const MatrixHeading h = ReadMatrixHeading(lines);
  EXPECT_TRUE(h.startFound);
  EXPECT_EQ(h.rows, 2);
  EXPECT_EQ(h.columns, 2);
  EXPECT_EQ(ReadMatrixEntries(lines, h.entriesFrom), entries);
}

// The one-text form of a file holds the lines' bytes, each ended by CR LF,
// in the copies' layout and in the indented one of the user saves; made in
// pieces of a megabyte, a file of more than one reads as the lines joined.
TEST(MatrixFileFormat, FileTextIsTheLinesJoined) {
  const std::vector<std::string> entries = {"1.5", "", "2,5", " ", std::string(20, 'y'), std::string(25, 'x'),
                                            "-1.23456789012345E-300", "4*2", "a,b,"};
  struct Case { long rows, columns; std::size_t count; };
  // The 93000 entries take at least 23 characters and CR LF each, about 2.3 million bytes in all,
  // which carries the text over a piece boundary.
  for (const MatrixFileLayout layout : {MatrixFileLayout::Plain, MatrixFileLayout::Indented})
    for (const Case& c :
         {Case{3, 3, 9}, Case{9, 1, 9}, Case{2, 2, 4}, Case{0, 3, 0}, Case{-1, 2, 0}, Case{300, 310, 93000}}) {
      std::vector<std::string> used;
      for (std::size_t k = 0; k < c.count; ++k) used.push_back(entries[k % entries.size()]);
      std::string joined;
      const bool indented = layout == MatrixFileLayout::Indented;
      for (const std::string& line :
           (indented ? IndentedMatrixFileLines : MatrixFileLines)("Notice", " ( stamp )", " Title:", c.rows, c.columns,
                                                                 used))
        joined += line + "\r\n";
      const std::string text = MatrixFileText("Notice", " ( stamp )", " Title:", c.rows, c.columns,
                                              [&](std::size_t k) -> std::string_view { return used.at(k); }, layout);
      // Compared as a bool so that a mismatch reports the two sizes, not megabytes of text.
      EXPECT_TRUE(text == joined) << c.rows << " x " << c.columns << (indented ? ", indented" : "") << ": "
                                  << text.size() << " bytes for " << joined.size();
    }
}

TEST(MatrixFileFormat, HeadingIsFoundInEitherFormAndAnyCase) {
  struct Case { std::vector<std::string> lines; double rows, columns; bool start, end; };
  // Blanks inside a keyword and its case do not matter, and two keywords may share a line. Without
  // STARTDAT the search runs to the last line and sets endReached; a size that is not given stays
  // 0.
  const std::vector<Case> cases = {
      {{"", "   x", "   ROWS: 3", "   COLUMNS: 2", "   STARTDAT:", "1"}, 3, 2, true, false},
      {{"rows:4", "columns:1", "startdat:"}, 4, 1, true, false},
      {{"R O W S : 5", "COLUMNS:5 STARTDAT:"}, 5, 5, true, false},
      {{"ROWS: 2", "COLUMNS: 2", "1", "2"}, 2, 2, false, true},
      {{"STARTDAT:"}, 0, 0, true, false},
  };
  for (const Case& c : cases) {
    const MatrixHeading h = ReadMatrixHeading(c.lines);
    EXPECT_EQ(h.rows, c.rows);
    EXPECT_EQ(h.columns, c.columns);
    EXPECT_EQ(h.startFound, c.start);
    EXPECT_EQ(h.endReached, c.end);
  }
  // After 2000 lines the search gives up and what follows is data.
  std::vector<std::string> longHead(2000, "ROWS: 1");
  longHead.push_back("7");
  const MatrixHeading h = ReadMatrixHeading(longHead);
  // Both flags stay false when the limit stops the search. entriesFrom must then be 2000: a
  // smaller index would return a ROWS line as an entry.
  EXPECT_FALSE(h.startFound);
  EXPECT_FALSE(h.endReached);
  EXPECT_EQ(ReadMatrixEntries(longHead, h.entriesFrom), std::vector<std::string>{"7"});
}

TEST(MatrixFileFormat, EntriesEndAtFiftyEmptyLinesInARow) {
  // The first gap is one line short of the limit, so 2*PI is still read; the second reaches 50 and
  // the 3 is dropped. Lines of blanks count as empty, and entries come back trimmed.
  std::vector<std::string> lines = {"  1 "};
  lines.insert(lines.end(), 49, "   ");
  lines.push_back("2*PI");
  lines.insert(lines.end(), 50, "");
  lines.push_back("3");
  EXPECT_EQ(ReadMatrixEntries(lines, 0), (std::vector<std::string>{"1", "2*PI"}));
}

TEST(MatrixFileFormat, EmptyLinesBeforeTheFirstEntryAreSkipped) {
  std::vector<std::string> lines = {"ROWS: 2", "COLUMNS: 1", "STARTDAT:", "", "  ", ""};
  lines.insert(lines.end(), {" 4", "", "-1.5 "});
  const MatrixHeading h = ReadMatrixHeading(lines);
  ASSERT_TRUE(h.startFound);
  EXPECT_EQ(ReadMatrixEntries(lines, h.entriesFrom), (std::vector<std::string>{"4", "-1.5"}));
}

TEST(MatrixFileFormat, SaveNamesEndInTxt) {
  // The name is put in capitals while its directory keeps its case. TXT is added unless the name
  // already ends in it, and the dot in /b.c/ is not taken for an extension.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"matrix", "MATRIX.TXT"}, {"matrix.dat", "MATRIX.DAT.TXT"},
      {"/a/Data.txt", "/a/DATA.TXT"}, {"/b.c/data", "/b.c/DATA.TXT"}, {"x.csv", "X.CSV.TXT"}};
  for (const auto& [chosen, written] : cases) EXPECT_EQ(MatrixSaveName(chosen), written);
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// Only empty lines in a row count: each entry starts the count again, so
// runs of 49 read on however many there are, and the 50th in a row ends.
TEST(MatrixFileFormat, EachEntryStartsTheEmptyLineCountAgain) {
  const auto blanks = [](int n) { return std::vector<std::string>(static_cast<std::size_t>(n), "  "); };
  const auto join = [](std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
  };
  // Blank lines ahead of the first entry count as well: 49 still let the 1 through, 50 end the
  // reading with no entries.
  const struct {
    std::vector<std::string> lines;
    std::vector<std::string> entries;
  } cases[] = {
      {join({{"1"}, blanks(49), {"2"}, blanks(49), {"3"}, blanks(49), {"4"}}), {"1", "2", "3", "4"}},
      {join({{"1"}, blanks(30), {"2"}, blanks(30), {"3"}}), {"1", "2", "3"}},
      {join({{"1"}, blanks(49), {"2"}, blanks(50), {"3"}}), {"1", "2"}},
      {join({blanks(49), {"1"}}), {"1"}},
      {join({blanks(50), {"1"}}), {}},
  };
  for (const auto& c : cases) {
    // The line counts 151, 63, 102, 50 and 51 all differ, so the trace tells which case failed.
    SCOPED_TRACE(c.lines.size());
    EXPECT_EQ(ReadMatrixEntries(c.lines, 0), c.entries);
  }
}

}  // namespace
}  // namespace kv
