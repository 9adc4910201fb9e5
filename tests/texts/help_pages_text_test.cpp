/*
 * Measures the stored help pages against a table of expected figures, so that a line lost, added
 * or reshaped shows as a wrong count. The tests walk the same table and have Body flatten a page's
 * pieces into one run of lines. Only the length check adds the closing, which is not among those
 * lines. The tests share no changing state and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "texts/help_pages.h"

namespace kv {
namespace {

// Both of the last two figures count lines, not occurrences: a line with three tabs adds one to
// tabLines.
struct PageFacts {
  HelpPage page;
  int lines;          // with the closing
  int tabLines;       // lines holding a tab character
  int insertionLines; // lines inserting text-table entries
};

constexpr PageFacts kFacts[] = {
    {HelpPage::frmH, 21, 0, 0},     {HelpPage::Uni, 266, 65, 23},   {HelpPage::Plot, 174, 29, 15},
    {HelpPage::Smart, 70, 19, 7},   {HelpPage::TRechner, 39, 0, 0}, {HelpPage::Malen, 33, 0, 0},
    {HelpPage::LGS, 83, 14, 0},     {HelpPage::Matrix, 57, 5, 0},   {HelpPage::ABPM, 55, 5, 0},
    {HelpPage::Inv, 56, 5, 0},      {HelpPage::Trans, 51, 5, 0},    {HelpPage::KM4, 56, 5, 0},
    {HelpPage::KM3, 55, 5, 0},      {HelpPage::KM2, 54, 5, 0},      {HelpPage::InterPo, 69, 0, 0},
    {HelpPage::ZR, 71, 0, 0},       {HelpPage::ZZ1, 35, 6, 0},      {HelpPage::ZZ2, 31, 6, 0},
    {HelpPage::ZZ3, 31, 6, 0},      {HelpPage::ZZ4, 31, 6, 0},      {HelpPage::Monat, 16, 0, 0},
    {HelpPage::Jahr, 16, 0, 0},     {HelpPage::Taeg, 18, 0, 0},     {HelpPage::Abz, 25, 0, 0},
    {HelpPage::Annu, 24, 0, 0},     {HelpPage::FMTab, 99, 0, 0},    {HelpPage::Page2D, 110, 18, 0},
};
// When kHelpPageCount grows, the build stops here until the table has a row for the new page.
static_assert(std::size(kFacts) == kHelpPageCount);

// Joins the pieces in their stored order. The views point at the page's own characters and copy
// nothing.
std::vector<std::string_view> Body(HelpPage page) {
  std::vector<std::string_view> lines;
  for (const HelpLines& piece : HelpPageContents(page).pieces)
    for (const char* text : piece) lines.emplace_back(text);
  return lines;
}

// True when every brace pair holds an insertion code ({C21}, {M54}, {U2}).
bool InsertionsWellFormed(std::string_view line, int& count) {
  // In "{C21}" the brace is at 0 and its partner at 4, so the code is "C21" and the search goes on
  // at 5. A line without braces is well formed and leaves count as it was.
  for (std::size_t pos = 0; (pos = line.find_first_of("{}", pos)) != std::string_view::npos;) {
    // Pairs are stepped over whole, so a closing brace met here has no opening one.
    if (line[pos] == '}') return false;
    const std::size_t close = line.find('}', pos);
    // A distance under 3 leaves no room for a letter and a digit: "{C}" has 2 and is refused,
    // "{U2}" has 3 and passes.
    if (close == std::string_view::npos || close - pos < 3) return false;
    const std::string_view code = line.substr(pos + 1, close - pos - 1);
    if (std::string_view("CMU").find(code[0]) == std::string_view::npos) return false;
    if (code.substr(1).find_first_not_of("0123456789") != std::string_view::npos) return false;
    ++count;
    pos = close + 1;
  }
  return true;
}

TEST(HelpPageTexts, EveryPageHasItsLengthTabColumnsAndInsertions) {
  int allLines = 0;
  for (const PageFacts& f : kFacts) {
    SCOPED_TRACE(static_cast<int>(f.page));
    const HelpPageText& page = HelpPageContents(f.page);
    const std::vector<std::string_view> body = Body(f.page);
    // The 2 stands for the closing's lines that are not blank. For frmH, body and blanks must come
    // to 19 to give 21.
    const int total = static_cast<int>(body.size()) + page.blanksBeforeVersion + 2 + page.blanksAfterNotice;
    EXPECT_EQ(total, f.lines);
    allLines += total;

    int tabs = 0, insertionLines = 0;
    for (std::string_view line : body) {
      if (line.find('\t') != std::string_view::npos) ++tabs;
      int inserted = 0;
      EXPECT_TRUE(InsertionsWellFormed(line, inserted)) << line;
      if (inserted > 0) ++insertionLines;
    }
    EXPECT_EQ(tabs, f.tabLines);
    EXPECT_EQ(insertionLines, f.insertionLines);
    // Every page opens with two blank lines.
    ASSERT_GE(body.size(), 2u);
    // The ASSERT above ends the test on a shorter body, before these reads could pass its end.
    EXPECT_EQ(body[0], "");
    EXPECT_EQ(body[1], "");
  }
  // Ties the table's rows together: changing a page's length and its row alone still fails here.
  EXPECT_EQ(allLines, 1646);
}

TEST(HelpPageTexts, SeparatorsStandOnlyUnderAHeadingAndBeforeText) {
  int separators = 0;
  for (const PageFacts& f : kFacts) {
    const std::vector<std::string_view> body = Body(f.page);
    for (std::size_t i = 0; i < body.size(); ++i) {
      // A separator is made of asterisks alone. The first condition drops empty lines, which the
      // second would let through.
      if (body[i].find('*') == std::string_view::npos || body[i].find_first_not_of('*') != std::string_view::npos)
        continue;
      ++separators;
      SCOPED_TRACE(testing::Message() << "page " << static_cast<int>(f.page) << " line " << i + 1);
      EXPECT_EQ(body[i].size(), 65u);
      // Without this stop, i - 1 would wrap round at the first line.
      ASSERT_GT(i, 0u);
      EXPECT_NE(body[i - 1], "");
      ASSERT_LT(i + 1, body.size());
      EXPECT_NE(body[i + 1], "");
    }
  }
  EXPECT_EQ(separators, 108);
}

// The length is that of the stored text: an insertion code such as {C21} counts as five characters
// and a tab as one.
TEST(HelpPageTexts, NoStoredLineIsLongerThanTheListShowsUnwrapped) {
  for (const PageFacts& f : kFacts)
    for (std::string_view line : Body(f.page)) EXPECT_LE(line.size(), 150u) << line;
}

}  // namespace
}  // namespace kv
