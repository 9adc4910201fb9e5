// The user's settings: angle modes, decimal places, grouping order, font
// sizes. Part of the program-wide state (Program::settings()).
#pragma once

#include "platform/runtime/vb.h"

namespace kv {

struct SettingsState {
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
  Integer gPolarflag = 0;
};

}  // namespace kv
