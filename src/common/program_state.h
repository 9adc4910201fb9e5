// The program-wide state that windows and classes share (the g-variables).
// One instance per program; never a C++ global.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/vb.h"

namespace kv {

struct ValueTableRow {
  double point = 0, x = 0, y = 0;
};

struct ProgramState {
  // folders
  std::string gSysFolder, gUserFolder, gDeckFolder, gDataFolder;

  // decimal places and angle mode
  Integer gDecimalPlaces = 4;
  Integer gDEGflag = -1;
  Integer gRADflag = 0;

  // error flags and evaluation road
  Integer gInputErrflag = 0;
  Integer gEvalErrflag = 0;
  Integer gEvalStatus = 0;
  Integer gErrShownflag = 0;
  Integer gRunVariflag = 0;
  std::string gRunClickUni;
  std::string gRunClickPlot;
  Integer gForm4BKsflag = 0;
  Integer gFormFunBKsflag = 0;
  std::string gConstErrHost;
  std::string gConstErrSmart;
  std::string gSinTermText;
  Integer gSinTermflag = 0;
  Integer gFakuOKflag = 0;
  Integer gHasFakuflag = 0;
  Integer gHasEflag = 0;
  Integer gChangeEOKflag = 0;
  std::string gEqLeftText;

  // results and value table
  double gLastResult = 0;
  std::vector<ValueTableRow> gValueTable;
  Long gValueTableRows = 0;

  // heading lines
  std::string gHeadLine1, gHeadLine2, gHeadLine3, gHeadLine4, gVersionTag;

  // hosts
  std::string gSmartHostKey;
  std::string gTRechnerKey;
};

}  // namespace kv
