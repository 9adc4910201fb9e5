// The notice lines, time stamp and version label that saved files, value
// lists, reports and help pages carry.
#pragma once

#include <string>
#include <string_view>

#include "platform/services/services.h"

namespace kv {

class Program;

// With its leading blank, as the writers place it.
inline constexpr std::string_view kVersionTag = " 20171010-V8d";

// " ( hh:mm:ss / mm-dd-yyyy )": 24-hour clock, leading zeros, whatever the locale.
std::string HeadingStamp(const DateTime& t);

// gHeadLine1, gHeadLine3, gHeadLine4 from gTxtAbout(10), (11), (12) as the
// tables stand (it does not fill them), gHeadLine2 the stamp of this moment
// from the clock service, gVersionTag the version label.
void SetHeadingLines(Program& program);

}  // namespace kv
