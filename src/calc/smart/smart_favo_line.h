// frmSmartFavoLine: the two favourite lines of the smart calculator, the
// group numbers that the grouping of the formula list and of the constant
// list puts first (the shared favourite-line design).
#pragma once

#include "common/favo_line_window.h"

namespace kv {

class frmSmartFavoLine : public FavoLineWindow2 {
 public:
  static constexpr WindowId<frmSmartFavoLine> kWindow{win::frmSmartFavoLine.name};
  frmSmartFavoLine(Program& program, WindowSystem& windows) : FavoLineWindow2(program, windows, kSmartFavoLine) {}
};

}  // namespace kv
