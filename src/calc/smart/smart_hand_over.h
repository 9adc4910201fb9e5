// The lists the smart calculator hands over to its two edit windows. They
// are the smart calculator's own: the universal calculator's edit windows
// keep theirs apart, so that neither shows the other's lines.
#pragma once

#include <string>
#include <vector>

#include "common/edit_hand_over.h"
#include "platform/runtime/vb.h"

namespace kv {

// Every line of a list, however many: a count of 16 bits would cut a long
// list, and the edit window's save would lose the rest.
struct SmartEditHandOver {
  EditHandOver gEditEqLines;
  Long gEditEqCount = 0;
  EditHandOver gEditConstLines;
  Long gEditConstCount = 0;
};

}  // namespace kv
