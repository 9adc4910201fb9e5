// The smart calculator as evaluation service of other windows: which window
// hosts it and what it was asked to do. Part of the program-wide state
// (Program::smartHandOver()).
#pragma once

#include <string>

#include "platform/runtime/vb.h"

namespace kv {

struct SmartHandOverState {
  Integer gSmartInitflag = 0;
  std::string gSmartHostKey;  // "SmartatUni", "SmartatPlott", ...
  Integer gSmartServiceflag = 0;
  Integer gSmartCellflag = 0;
  Integer gFactorFieldflag = 0;
  Integer gSmartNoStoreflag = 0;
  Integer gUniRunSmartflag = 0;
  Integer gPlotRunSmartflag = 0;
  Integer gForm4BKsflag = 0;
  Integer gFormFunBKsflag = 0;
  Integer gSmartConstStoredflag = 0;  // 1 when the smart calculator's last line assigned a name
  bool operator==(const SmartHandOverState&) const = default;
};

}  // namespace kv
