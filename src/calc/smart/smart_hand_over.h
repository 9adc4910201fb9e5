// The lists the smart calculator hands over to its two edit windows. They
// are the smart calculator's own: the universal calculator's edit windows
// keep theirs apart, so that neither shows the other's lines.
#pragma once

#include <string>
#include <vector>

#include "platform/model/list_box.h"
#include "platform/runtime/vb.h"

namespace kv {

struct SmartEditHandOver {
  std::vector<std::string> gEditEqLines;
  Integer gEditEqCount = 0;
  std::vector<std::string> gEditConstLines;
  Integer gEditConstCount = 0;
};

// One element per line of the list, the last one empty.
inline void HandOver(const ListBox& list, std::vector<std::string>& lines, Integer& count) {
  count = static_cast<Integer>(list.ListCount());
  lines.assign(static_cast<std::size_t>(count) + 1, std::string());
  for (Integer k = 0; k < count; ++k) lines[static_cast<std::size_t>(k)] = list.List(k);
}

}  // namespace kv
