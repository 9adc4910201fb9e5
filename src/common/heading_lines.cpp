/*
 * Formats a moment as text and copies it, with three table texts and the version label, into the
 * program-wide headings, which then stay unchanged when the tables change later.
 */
#include "common/heading_lines.h"

#include <cstdio>

#include "common/heading_state.h"
#include "common/program.h"

namespace kv {

std::string HeadingStamp(const DateTime& t) {
  char buf[80];
  // Six ints of at most 11 characters and 12 fixed ones make 78, so with the closing null even odd
  // values fit.
  std::snprintf(buf, sizeof buf, " ( %02d:%02d:%02d / %02d-%02d-%04d )", t.hour, t.minute, t.second, t.month, t.day,
                t.year);
  return buf;
}

void SetHeadingLines(Program& program) {
  HeadingState& s = program.headings();
  s.gHeadLine1 = program.txt(Tbl::gTxtAbout, 10);
  s.gHeadLine3 = program.txt(Tbl::gTxtAbout, 11);
  s.gHeadLine4 = program.txt(Tbl::gTxtAbout, 12);
  s.gHeadLine2 = HeadingStamp(program.services().clock->Now());
  s.gVersionTag = kVersionTag;
}

}  // namespace kv
