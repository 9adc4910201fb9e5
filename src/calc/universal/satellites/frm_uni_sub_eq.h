// The sub-equation window frmUniSubEq: named expressions ("A = 2*X+1") that
// a formula line with "@" in its comment has substituted. Its list
// subEqList1 is what the substitution reads; it is kept in
// "UniSubEquations.txt" in the user folder (the shared sub-equation design).
#pragma once

#include "common/sub_eq_window.h"
#include "common/window_names.h"

namespace kv {

class frmUniSubEq : public SubEqWindow {
 public:
  static constexpr WindowId<frmUniSubEq> kWindow{win::frmUniSubEq.name};
  frmUniSubEq(Program& program, WindowSystem& windows)
      : SubEqWindow(program, windows, kUniSubEqWindow),
        subEqList1(storeList),
        SubEqcmdClose(*SubEqcmdCloseButton),
        mnuFormatiren(sizeMenu) {}

  ListBox& subEqList1;
  CommandButton& SubEqcmdClose;
  Menu& mnuFormatiren;

  void subEqList1_Click() { List_Click(); }
  void ReloadSubEqListUni() { Reload(); }
  void StoreSubEqLineUni() { StoreTypedLine(); }
};

}  // namespace kv
