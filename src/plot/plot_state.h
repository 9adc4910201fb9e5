// Program-wide state of the plot module that no other module reads.
#pragma once

#include <cstdint>
#include <string>

#include "common/store_state.h"
#include "platform/runtime/vb.h"

namespace kv {

struct PlotState {
  Single gAxisStep = 0;        // last tick distance the step table gave
  std::string gGraphFileName;  // bitmap name chosen in the plot window's save dialog
  // The equation the value table was computed from; empty when the table
  // holds a data set or a run whose points cannot be evaluated again.
  std::string tableEquation;
  // The table as that run left it: its row count and its first and last
  // row, so that a table another module wrote since is not taken for it.
  Long tableRows = 0;
  ValueTableRow tableFirst, tableLast;
  Integer gOnLinePlotMode = 0;  // 1 offline, 2 online
  Integer gKoorSysMode = 0;     // 1 cartesian, 2 polar
  Integer gMultiPlotflag = 0;
  Integer gAutoScaleflag = 0;
  double gAx = 0, gAy = 0, gBx = 0, gBy = 0;
  Integer gAxisWidth = 0;
  Integer gCurveWidth = 0;
  std::uint32_t gCurveColor = 0;  // 0x00BBGGRR
  std::string gPlotConstName;
  Integer gPlotDrawnflag = 0;
  Integer gPlotConstErrflag = 0;  // 1: the constant line was refused; nothing is stored
};

}  // namespace kv
