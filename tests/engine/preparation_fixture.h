// The stand-in host windows with what the preparation tests add: the same
// constants in the lists of all three calculators.
#pragma once

#include <string>
#include <vector>

#include "support/stand_in_windows.h"

namespace kv::preptest {

class PreparationTest : public kv::test::StandInWindowsTest {
 protected:
  void SetConstants(const std::vector<std::string>& lines) {
    SetLines("form4", "KonstList", lines);
    SetLines("frmPlott", "FunListVab", lines);
    SetLines("smallfrm4", "ListLGSVab", lines);
  }
};

}  // namespace kv::preptest
