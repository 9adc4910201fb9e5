// The stores, lists and value table handed between windows. Part of the
// program-wide state (Program::stores()).
#pragma once

#include <string>
#include <vector>

#include "common/edit_hand_over.h"
#include "platform/runtime/vb.h"

namespace kv {

struct ValueTableRow {
  double point = 0, x = 0, y = 0;
};

struct StoreState {
  std::vector<std::string> gUniEqTape, gUniConstTape, gPlottEqTape, gPlottConstTape;
  std::vector<std::string> gSmartEqTape, gSmartConstTape, gUniSubEqTape, gPlottSubEqTape;
  // The hand-over copies of the universal calculator's stores for its edit
  // windows: every line, however many (a store of more lines than a 16-bit
  // count holds would lose the rest at the edit window's save).
  EditHandOver gEditEqLines;
  Long gEditEqCount = 0;
  EditHandOver gEditConstLines;
  Long gEditConstCount = 0;
  std::string gFfeldErrText;
  std::string gKfeldErrText;
  Integer gUniEditRefreshflag = 0;
  std::string gSubEqLine;
  std::string gInterPoEquation;
  std::vector<std::string> gInterPoSubEq;
  Integer gInterPoSubEqCount = 0;
  std::string gTextForWidth;
  Long gTextWidthResult = 0;  // twips; wide enough for long lines and wide fonts
  Long gListLineCount = 0;    // lines of the last saved store, any number

  std::vector<ValueTableRow> gValueTable;  // row 0 unused
  Long gValueTableRows = 0;
  // The rows of the universal calculator's last run, which its value list
  // shows and "to Plot" hands over: a plot run or a value-pair file that
  // takes gValueTable's place leaves them. Row 0 unused.
  std::vector<ValueTableRow> gUniDataTable;
  Integer gUniDataRows = 0;
  // The aligned pairs of each value list, kept per list window so that one
  // window never saves the other's pairs under its heading; element 0 unused.
  std::vector<std::string> gTabListUni, gTabListPlott;
  Integer gTabListflag = 0;
  std::string gAusUniDat;  // "AUSUNIDAT" while the plot draws the calculator's data
};

}  // namespace kv
