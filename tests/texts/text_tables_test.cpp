/*
 * Pins down what the text tables hold and how they behave when read, changed and refilled. Texts
 * are looked up by table and element number, and an element without a text reads as an empty
 * string instead of failing. The tests go from exact spot checks over gaps and counts per table to
 * the raw list of entries, and end with the cycle of set and Fill. Each test makes its own
 * TextTables, so changes made in one cannot reach another.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "texts/text_tables.h"

namespace kv {
namespace {

using enum Tbl;

// The enumerator's value is the index into kTableName, so this is for real tables only; the check
// on Tbl::Count prints no name.
std::string Name(Tbl t) { return std::string(kTableName[static_cast<int>(t)]); }

// The comparison is character by character, so a lost blank at an end or a break turned from LF CR
// to CR LF fails. The breaks differ between entries and must not be unified.
TEST(TextTables, EntriesHoldTheirExactCharacters) {
  const TextTables tx;
  struct Case {
    Tbl table;
    int element;
    std::string text;
  };
  const Case cases[] = {
      // Plain entries, blanks at the ends kept.
      {gTxtMsg, 3, "Error: No printer!"},
      {gTxtMsg, 2, "Input error! "},
      {gTxtUniMsg, 1, " The defined variable "},
      {gTxtCap, 4, "Save as ... "},
      {gTxtCap, 47, "Plot: "},
      {gTxtMenu, 60, "Introduction for first users (.pdf) "},
      {gTxtMenu, 1, "&Exit KVL"},
      {gTxtEvalMsg, 14, "Error! *** ) *** before a number or *** . ***  is not allowed."},
      {gTxtModuleTip, 6, "Calculation of interests, loans  etc."},
      {gTxtDialog, 2, "All files (*.*)|*.*|pictures (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif|text files (*.txt)|*.txt|"},
      // LF CR breaks, also at both ends.
      {gTxtLGSMsg, 1, "The system of equations has infinite solutions\n\r(the three equations define the same plane)."},
      {gTxtLGSMsg, 21, "\n\r\rChange the sequence of rows or columns"},
      {gTxtCap, 22, "Enter an existing grouping number, to tell the program which line comes first\n\rin the storage field:"},
      {gTxtMsg, 28, "\n\rProbable errors:\n\r- Data overflow\n\r- Argument of a logarithmic function must be greater than 0\n\r"},
      {gTxtMsg, 30, "\n\rWhen entering constants, you need a name or number symbol, respectively.\n\r"},
      {gTxtMsg, 34, " *** is invalid.\n\r\n\rPlease correct the input."},
      // CR LF breaks.
      {gTxtPrompt, 5, "Enter the decimal places you like to see.\r\nExample: 4 for 4 places after the decimal point."},
      {gTxtEvalMsg, 18, "Arcsine argument is out of domain!\r\nDomain: -1 <= argument <= 1"},
      {gTxtPlotMsg, 14, " \r\n\r\n You can obtain the max-min values of the curve from the original calculation within the universal calculator."},
      {gTxtPlotCap, 35, "Enter line width for axes (1 to ...) \r\nDefault value is 4"},
      // CR alone, and CR mixed with LF CR.
      {gTxtMsg, 16, " Error! PI is a pre-defined constant.\r Use another name."},
      {gTxtPlotMsg, 2, " Error! Possible reasons:\r scaling not suitable (Y-axis)\r End value too large"},
      {gTxtMsg, 19, " Hint: check the definition range in case of a logarithmic function\r(0 < x < infinite)!\n\r See: "},
      // The same text in two elements.
      {gTxtMenu, 7, "&PrintWindow"},
      {gTxtMenu, 8, "&PrintWindow"},
      {gTxtModuleName, 7, "Plot"},
      {gTxtModuleName, 11, "Plot"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tx.get(c.table, c.element), c.text) << Name(c.table) << "(" << c.element << ")";
  }
  // Two empty elements would be equal as well; the search on the next line rules that out by
  // asking for the "or" on a line of its own.
  EXPECT_EQ(tx.get(gTxtEvalMsg, 5), tx.get(gTxtEvalMsg, 23));
  EXPECT_NE(tx.get(gTxtEvalMsg, 5).find("\r\nor\r\n"), std::string::npos);
}

// The pairs mix gaps inside a table, such as gTxtMsg 9, with numbers outside it, such as gTxtMsg
// -1 and 36. A caller cannot tell the two apart, as both read "".
TEST(TextTables, UnlistedAndOutOfRangeElementsReadEmpty) {
  const TextTables tx;
  const std::pair<Tbl, int> empties[] = {
      {gTxtMsg, 9},          {gTxtEvalMsg, 30},     {gTxtMenu, 40},        {gTxtMenu, 67},
      {gTxtAbout, 3},        {gTxtUniMenu, 2},      {gTxtUniMenu, 3},      {gTxtUniOut, 5},
      {gTxtTRechnerMsg, 1},  {gTxtTRechnerMsg, 4},  {gTxtTRechnerOut, 5},  {gTxtTRechnerOut, 10},
      {gTxtTRechnerOut, 46}, {gTxtPlotCap, 40},     {gTxtPlotMenu, 30},    {gTxtMenu, 80},
      {gTxtMsg, -1},         {gTxtMsg, 36},         {gTxtMalenMenu, 66},   {gTxtMenu, 100000},
  };
  for (const auto& [t, n] : empties) EXPECT_EQ(tx.get(t, n), "") << Name(t) << "(" << n << ")";
  // Elements count from 1, so 0 is empty in every table, as is the first number past the upper
  // bound.
  for (int t = 0; t < kTableCount; ++t) {
    const Tbl tbl = static_cast<Tbl>(t);
    EXPECT_EQ(tx.get(tbl, 0), "") << Name(tbl);
    EXPECT_EQ(tx.get(tbl, tx.upperBound(tbl) + 1), "") << Name(tbl);
  }
  // The enumerator that is no table must also read empty instead of indexing past the tables.
  EXPECT_EQ(tx.get(Tbl::Count, 1), "");
}

// Counts the elements that have a text, which can be fewer than the upper bound. In gTxtPrompt
// element 5 is the only one filled, so its count is 1 although the bound is at least 5.
TEST(TextTables, EveryTableHoldsItsNumberOfTexts) {
  const std::pair<Tbl, int> expected[] = {
    {gTxtMenu, 72},
    {gTxtCap, 51},
    {gTxtCmdShort, 14},
    {gTxtDialog, 8},
    {gTxtPrompt, 1},
    {gTxtAbout, 17},
    {gTxtMsg, 34},
    {gTxtTip, 26},
    {gTxtEvalMsg, 38},
    {gTxtModuleName, 17},
    {gTxtModuleTip, 9},
    {gTxtUniCap, 9},
    {gTxtUniMsg, 5},
    {gTxtUniTip, 19},
    {gTxtUniMenu, 2},
    {gTxtUniOut, 7},
    {gTxtTRechnerMsg, 5},
    {gTxtTRechnerTip, 8},
    {gTxtTRechnerMenu, 26},
    {gTxtTRechnerOut, 45},
    {gTxtPlotCap, 30},
    {gTxtPlotMsg, 14},
    {gTxtPlotTip, 28},
    {gTxtPlotMenu, 20},
    {gTxtP1Legend, 22},
    {gTxtP1Menu, 6},
    {gTxtLGSCap, 6},
    {gTxtLGSMsg, 30},
    {gTxtLGSTip, 2},
    {gTxtLGSMenu, 6},
    {gTxtLGSResultCap, 3},
    {gTxtMatrixModuleName, 10},
    {gTxtMatrixModuleTip, 6},
    {gTxtABPMMsg, 2},
    {gTxtInvMsg, 4},
    {gTxtMatrixMsg, 34},
    {gTxtMatrixTip, 25},
    {gTxtMatrixCap, 21},
    {gTxtKMResultCap, 3},
    {gTxtKMResultMenu, 6},
    {gTxtInterPoCap, 16},
    {gTxtInterPoTip, 16},
    {gTxtInterPoMenu, 3},
    {gTxtInterPoMsg, 4},
    {gTxtInterPoOut, 12},
    {gTxtFinModuleName, 11},
    {gTxtFinModuleTip, 11},
    {gTxtFin, 49},
    {gTxtFinTip, 15},
    {gTxtSolverCap, 3},
    {gTxtZZ1Cap, 10},
    {gTxtZZ1Msg, 5},
    {gTxtZZ1Option, 5},
    {gTxtZZ1Out, 6},
    {gTxtTaegCap, 2},
    {gTxtTaegOut, 3},
    {gTxtMonatCap, 3},
    {gTxtMonatMsg, 1},
    {gTxtMonatOut, 3},
    {gTxtJahrCap, 2},
    {gTxtJahrMsg, 1},
    {gTxtJahrOut, 3},
    {gTxtAnnuCap, 7},
    {gTxtAnnuMsg, 8},
    {gTxtAnnuMenu, 1},
    {gTxtAnnuSondertilgung, 2},
    {gTxt2DCap, 15},
    {gTxt2DMsg, 12},
    {gTxt2DTip, 6},
    {gTxtFMTabCap, 10},
    {gTxtFMTabTip, 8},
    {gTxtMalenMsg, 2},
    {gTxtMalenMenu, 60},
    {gTxtGuardMsg, -1},  // the guard messages grow with the guards: not counted
  };
  // A new table needs a row above before this test passes. Stopping here keeps the list from being
  // taken as complete when it is not.
  ASSERT_EQ(std::size(expected), static_cast<std::size_t>(kTableCount));
  const TextTables tx;
  for (const auto& [t, count] : expected) {
    if (count < 0) continue;
    int filled = 0;
    // Starts at 1 and includes the upper bound. For gTxtMsg, 34 texts with element 9 empty means
    // that the numbering reaches at least 35.
    for (int n = 1; n <= tx.upperBound(t); ++n) filled += tx.get(t, n).empty() ? 0 : 1;
    EXPECT_EQ(filled, count) << Name(t);
  }
}

// Looks at the raw list instead of a filled TextTables, where a second entry for the same element
// would no longer show as such.
TEST(TextTables, ListedEntriesAreWellFormed) {
  std::set<std::pair<int, int>> seen;
  for (const TextEntry& e : ListedTextEntries()) {
    const int t = static_cast<int>(e.table);
    const std::string where = std::string(kTableName[t]) + "(" + std::to_string(e.element) + ")";
    ASSERT_LT(t, kTableCount);
    EXPECT_GE(e.element, 1) << where;
    EXPECT_LE(e.element, kTableUpperBound[t]) << where;
    // insert reports false in second when the pair of table and element is already in the set.
    EXPECT_TRUE(seen.insert({t, e.element}).second) << where << " is listed twice";
    // A listed empty text would read just like an unlisted element, so a gap is made by leaving
    // the entry out.
    EXPECT_FALSE(e.text.empty()) << where;
    for (const char ch : e.text) {
      // Plain char may be signed: byte 0xE9 would then be -23. As unsigned it is 233, which fails
      // the range and is printed as that number. Printable ASCII, CR and LF pass; a tab does not.
      const auto u = static_cast<unsigned char>(ch);
      EXPECT_TRUE((u >= 0x20 && u < 0x7F) || ch == '\r' || ch == '\n')
          << where << " holds character " << static_cast<int>(u);
    }
  }
}

TEST(TextTables, NoticeLinesAndResultPrefixesKeepTheirShape) {
  const TextTables tx;
  // Each notice line is printed or written as one line of its own.
  for (int n = 10; n <= 18; ++n) {
    // These nine elements must all be filled, as a gap among them would give an empty line in the
    // notice.
    const std::string& line = tx.get(gTxtAbout, n);
    EXPECT_FALSE(line.empty()) << n;
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << n;
  }
  // The pocket calculator puts these right after its own text.
  for (int n = 1; n <= tx.upperBound(gTxtTRechnerOut); ++n) {
    const std::string& s = tx.get(gTxtTRechnerOut, n);
    // Gaps are passed over, since front() must not be called on an empty string.
    if (!s.empty()) {
      EXPECT_EQ(s.front(), ' ') << n;
    }
  }
}

// Covers the kinds of change set can meet: a listed element changed twice, one emptied, an
// unlisted one filled, and numbers outside the table, which must be ignored without harm to their
// neighbours.
TEST(TextTables, FillRestoresWhatSetChanged) {
  TextTables tx;
  const TextTables pristine;
  tx.set(gTxtMsg, 3, "changed");
  tx.set(gTxtMsg, 3, "changed again");
  tx.set(gTxtEvalMsg, 5, "");
  tx.set(gTxtMenu, 40, "unlisted");
  tx.set(gTxtMsg, 0, "element zero");
  tx.set(gTxtMsg, 36, "beyond the bound");
  tx.set(gTxtMsg, -4, "negative");
  // A reader that does not fill sees the changes, and only them.
  EXPECT_EQ(tx.get(gTxtMsg, 3), "changed again");
  EXPECT_EQ(tx.get(gTxtEvalMsg, 5), "");
  // Elements 5 and 23 start with the same text, yet emptying one must leave the other alone.
  EXPECT_EQ(tx.get(gTxtEvalMsg, 23), pristine.get(gTxtEvalMsg, 23));
  EXPECT_EQ(tx.get(gTxtMenu, 40), "unlisted");
  EXPECT_EQ(tx.get(gTxtMsg, 0), "");
  EXPECT_EQ(tx.get(gTxtMsg, 36), "");
  // A change belongs to the object it was made on; a second TextTables keeps its texts.
  EXPECT_EQ(pristine.get(gTxtMsg, 3), "Error: No printer!");

  // The first round must undo the changes, including clearing gTxtMenu 40, which no listed entry
  // would overwrite. The second fills tables that are already restored and must alter nothing.
  for (int round = 0; round < 2; ++round) {
    tx.Fill();
    for (int t = 0; t < kTableCount; ++t) {
      const Tbl tbl = static_cast<Tbl>(t);
      for (int n = 0; n <= tx.upperBound(tbl); ++n)
        ASSERT_EQ(tx.get(tbl, n), pristine.get(tbl, n)) << "round " << round << " " << Name(tbl) << "(" << n << ")";
    }
  }

  // A change after a fill is again undone by the next one.
  tx.set(gTxtP1Menu, 6, "x");
  EXPECT_EQ(tx.get(gTxtP1Menu, 6), "x");
  tx.Fill();
  // Compared with the literal text, so this does not lean on pristine being right.
  EXPECT_EQ(tx.get(gTxtP1Menu, 6), "Delete graphics");
}

}  // namespace
}  // namespace kv
