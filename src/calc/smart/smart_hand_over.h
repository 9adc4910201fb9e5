// The lists the smart calculator hands over to its two edit windows. They
// are the smart calculator's own: the universal calculator's edit windows
// keep theirs apart, so that neither shows the other's lines.
#pragma once

#include <string>
#include <vector>

#include "platform/model/list_box.h"
#include "platform/runtime/vb.h"

namespace kv {

// Every line of a list, however many: a count of 16 bits would cut a long
// list, and the edit window's save would lose the rest.
struct SmartEditHandOver {
  std::vector<std::string> gEditEqLines;
  Long gEditEqCount = 0;
  std::vector<std::string> gEditConstLines;
  Long gEditConstCount = 0;
};

// One element per line of the list, the last one empty. The strings of the
// last hand-over are filled again, not made anew.
inline void HandOver(const ListBox& list, std::vector<std::string>& lines, Long& count) {
  count = list.ListCount();
  lines.resize(static_cast<std::size_t>(count) + 1);
  for (Long k = 0; k < count; ++k) lines[static_cast<std::size_t>(k)] = list.List(k);
  lines.back().clear();
}

}  // namespace kv
