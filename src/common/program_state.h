// The program-wide state that windows and classes share (the g-variables).
// One instance per program; never a C++ global. Everything starts at 0 or
// empty unless its initialiser says otherwise.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/vb.h"

namespace kv {

struct ValueTableRow {
  double point = 0, x = 0, y = 0;
};

struct ProgramState {
  // ---- folders and documents ----
  std::string gSysFolder, gUserFolder, gDeckFolder, gDataFolder;
  // relative paths of the PDF documents and the About picture
  std::string gDocGeneralInfo, gDocExamples1, gDocExamples2, gDocOperators, gDocFirstUsers, gDocQuickStart;
  std::string gDocAboutPicture;

  // ---- layout and colours (colours as 0x00BBGGRR; 0 stands for Empty) ----
  Single gBaseWidth = 11900;  // twips
  Single gBaseHeight = 9000;
  double gScaleX = 1.0;
  double gScaleY = 1.0;
  Integer gListRefWidth = 12000;
  std::uint32_t gWinBackColor = 0xB4B4B4;  // RGB(180,180,180)
  std::uint32_t gListBackColor = 0xFFFFFF;
  std::uint32_t gInfoBackColor = 0xFFFFFF;
  std::uint32_t gBoxBackColor = 0xFFFFFF;
  std::uint32_t gSmartBackColor = 0;

  // ---- settings ----
  // Degrees and 4 places on every start, not only the first run: the windows
  // restore their own settings when they load.
  Integer gDecimalPlaces = 4;
  Integer gDEGflag = -1;
  Integer gRADflag = 0;
  Integer gDecimalPlacesSmart = 0;
  Integer gDecimalPlacesAB = 0;
  Integer gDecimalPlacesKM2 = 0;
  Integer gDecimalPlacesKM3 = 0;
  Integer gDecimalPlacesKM4 = 0;
  Integer gDecimalPlacesInv = 0;
  Integer gMatrixDEGflag = 0;
  Integer gMatrixRADflag = 0;
  Integer gSmartAngleMode = 0;  // 1 degrees, 2 radians
  Integer gPlottGradmass = 0;   // 1 degrees, 0 radians
  Integer gGrupeOrdNum = 0;     // grouping order 1 to 4
  Integer gGrupeOrdNumMenu = 0;
  Integer gFontSizeUni = 0;
  Integer gFontSizeUniKonst = 0;
  Integer gFontSizeUniSubEq = 0;
  Integer gFontSizePlott = 0;
  Integer gFontSizePlottKonst = 0;
  Integer gFontSizePlottSubEq = 0;
  Integer gFontSizeSmart = 0;
  Integer gOnLinePlotMode = 0;  // 1 offline, 2 online
  Integer gKoorSysMode = 0;     // 1 cartesian, 2 polar
  Integer gPolarflag = 0;
  Integer gMultiPlotflag = 0;
  Integer gAutoScaleflag = 0;
  double gAx = 0, gAy = 0, gBx = 0, gBy = 0;
  Integer gAxisWidth = 0;
  Integer gCurveWidth = 0;
  std::uint32_t gCurveColor = 0;

  // ---- start, navigation and hand-over between windows ----
  Integer gFirstStartflag = 0;
  Integer gSmartInitflag = 0;
  std::string gSmartHostKey;  // "SmartatUni", "SmartatPlott", ...
  std::string gTRechnerKey;   // window that opened the pocket calculator
  Integer gTRechnerOpenflag = 0;
  Integer gTRechnerFromHflag = 0;
  Integer gFormZRopenflag = 0;
  Integer gFmTabFromUniflag = 0;
  Integer gFmTabFromZRflag = 0;
  long gExtraPayPending = 0;  // extra repayments of the annuity loan not applied yet
  double gLastResult = 0;
  // equation-system window: the result grid's size, and 1 after its first-start activation
  Integer gLGSResultRows = 0;
  Integer gLGSResultCols = 0;
  Integer gLGSFirstStartflag = 0;

  // ---- evaluation state and error flags ----
  Integer gInputErrflag = 0;
  Integer gEvalErrflag = 0;
  Integer gEvalStatus = 0;
  Integer gSyntaxErrflag = 0;
  Integer gErrShownflag = 0;
  Integer gConstErrHost = 0;   // -999: unknown constant met for the host window
  Integer gConstErrSmart = 0;  // -999: unknown constant met for the smart calculator
  Integer gPlotConstErrflag = 0;
  Integer gFakuOKflag = 0;
  Integer gChangeEOKflag = 0;
  Integer gHasFakuflag = 0;
  Integer gHasEflag = 0;
  Integer gSinTermflag = 0;
  std::string gSinTermText;
  Integer gRunVariflag = 0;
  Integer gRunAbortflag = 0;
  std::string gRunClickUni;   // "RUNCLICK" or "RUNVARICLICK"
  std::string gRunClickPlot;
  std::string gRunEquation;
  std::string gFunctionText;
  std::string gVariName;
  std::string gEqLeftText;    // e.g. "A ="
  std::string gAssignName;
  std::string gAssignValue;
  std::string gPlotConstName;
  Integer gPlotConstFromText2 = 0;
  Integer gConstStoredflag = 0;

  // ---- smart calculator as evaluation service ----
  Integer gSmartServiceflag = 0;
  Integer gSmartCellflag = 0;
  Integer gFactorFieldflag = 0;
  Integer gSmartNoStoreflag = 0;
  Integer gUniRunSmartflag = 0;
  Integer gPlotRunSmartflag = 0;
  Integer gForm4BKsflag = 0;
  Integer gFormFunBKsflag = 0;
  Integer gSmartConstStoredflag = 0;  // 1 when the smart calculator's last line assigned a name

  // ---- stores and lists handed between windows ----
  std::vector<std::string> gUniEqTape, gUniConstTape, gPlottEqTape, gPlottConstTape;
  std::vector<std::string> gSmartEqTape, gSmartConstTape, gUniSubEqTape, gPlottSubEqTape;
  std::vector<std::string> gEditEqLines;
  Integer gEditEqCount = 0;
  std::vector<std::string> gEditConstLines;
  Integer gEditConstCount = 0;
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

  // ---- value table and lists ----
  std::vector<ValueTableRow> gValueTable;  // row 0 unused
  Long gValueTableRows = 0;
  Integer gUniDataRows = 0;
  // The aligned pairs of each value list, kept per list window so that one
  // window never saves the other's pairs under its heading; element 0 unused.
  std::vector<std::string> gTabListUni, gTabListPlott;
  Integer gTabListflag = 0;
  std::string gAusUniDat;  // "AUSUNIDAT" while the plot draws the calculator's data
  Integer gPlotDrawnflag = 0;

  // ---- paint window ----
  // Undo ring marks: element k is k while snapshot file k was not restored
  // yet, else 0 (element 0 unused).
  std::array<Integer, 11> gUndoMark{};

  // ---- heading lines (SetHeadingLines) ----
  std::string gHeadLine1, gHeadLine2, gHeadLine3, gHeadLine4, gVersionTag;
};

}  // namespace kv
