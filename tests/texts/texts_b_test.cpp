// Spot checks of the equation-system, matrix, interpolation, finance and
// paint texts: line-break order, blanks at the ends, empty elements.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "texts/text_tables.h"

namespace kv {
namespace {

// The order of CR and LF is part of the text: gTxtLGSMsg 22 breaks with LF CR, while gTxtMatrixCap
// 15 has a CR alone. Blanks at the ends count too, as in gTxtZZ1Out 7.
TEST(TextsB, EntriesKeepTheirBreaksAndBlanks) {
  struct Case {
    Tbl table;
    int element;
    std::string text;
  };
  const std::vector<Case> cases = {
      {Tbl::gTxtLGSMsg, 22,
       "The equation system cannot be solved. Possible reasons:\n\r- At least one equation is a linear combination "
       "of the other equations\n\r- The coefficients are linear dependent"},
      {Tbl::gTxtMatrixCap, 15, "Transpose\rmatrix A"},
      {Tbl::gTxtMatrixModuleName, 1, "Matrix Plus Minus\r( A + B ) or ( A - B)"},
      {Tbl::gTxtInvMsg, 13, " Is number of rows equal to number of columns? "},
      {Tbl::gTxtInterPoCap, 13, "Name of function (default: "},
      {Tbl::gTxtInterPoCap, 16, "If you do not want to change the default values,\n\rjust click the Run-button:"},
      {Tbl::gTxtFin, 46, "Duration of repayment is less than 1 year.\n\rNo further calculation."},
      {Tbl::gTxt2DTip, 5, "Starts the calculation of the payment based on present annuity value"},
      {Tbl::gTxt2DTip, 6, "Starts the calculation of the payment based on final annuity value"},
      {Tbl::gTxtZZ1Out, 7, " Interest rate: "},
      {Tbl::gTxtMalenMenu, 60, "Freeze&Picture"},
  };
  const TextTables tables;
  // A mismatch names its table and element and the loop goes on, so one run shows all the
  // differing entries.
  for (const Case& c : cases)
    EXPECT_EQ(tables.get(c.table, c.element), c.text) << kTableName[static_cast<int>(c.table)] << "(" << c.element << ")";
}

// Gaps keep their numbers, so later texts do not move up: gTxtZZ1Out 4 is empty while 7 still has
// its text.
TEST(TextsB, UnlistedElementsReadEmpty) {
  const TextTables tables;
  for (int n : {27, 28, 29}) EXPECT_EQ(tables.get(Tbl::gTxtLGSMsg, n), "") << n;
  // The pair type is written out for each item because the loop cannot deduce a type from bare
  // nested braces.
  for (const auto& [t, n] : {std::pair{Tbl::gTxtTaegOut, 4}, std::pair{Tbl::gTxtZZ1Out, 4}, std::pair{Tbl::gTxt2DMsg, 6},
                              std::pair{Tbl::gTxt2DMsg, 8}, std::pair{Tbl::gTxtFMTabCap, 5}, std::pair{Tbl::gTxtFMTabCap, 6},
                              std::pair{Tbl::gTxtABPMMsg, 9}, std::pair{Tbl::gTxtInvMsg, 14}})
    EXPECT_EQ(tables.get(t, n), "") << kTableName[static_cast<int>(t)] << "(" << n << ")";
  // Element 60, checked above, is the last text before this run of five empty ones.
  for (int n = 61; n <= 65; ++n) EXPECT_EQ(tables.get(Tbl::gTxtMalenMenu, n), "") << n;
}

}  // namespace
}  // namespace kv
