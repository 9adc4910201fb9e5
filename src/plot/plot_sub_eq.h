// The plot window's sub-equation window frmPlottSubEq: its list
// PlottSubEqList is what the plot run substitutes, kept in
// "PlotSubEquations.txt" (the shared sub-equation design). The
// interpolation window hands it batches of lines (fRaiseEVsubEqfrmplott).
#pragma once

#include "common/sub_eq_window.h"
#include "common/window_names.h"

namespace kv {

class frmPlottSubEq : public SubEqWindow {
 public:
  static constexpr WindowId<frmPlottSubEq> kWindow{win::frmPlottSubEq.name};
  frmPlottSubEq(Program& program, WindowSystem& windows)
      : SubEqWindow(program, windows, kPlotSubEqWindow), PlottSubEqList(storeList), mnuFormatieren(sizeMenu) {}

  ListBox& PlottSubEqList;
  Menu& mnuFormatieren;

  void ReloadSubEqListPlot() { Reload(); }
  void StoreSubEqLinePlot() { StoreTypedLine(); }
};

}  // namespace kv
