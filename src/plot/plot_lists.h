// The plot module's value list (frmPlottList) and extrema list
// (frmPlottExtrList) windows.
#pragma once

#include "common/report_list_windows.h"
#include "common/window_names.h"

namespace kv {

inline constexpr const char* kPlotExtremaListWindow = win::frmPlottExtrList.name;

class frmPlottList : public ValueListWindow {
 public:
  static constexpr WindowId<frmPlottList> kWindow{win::frmPlottList.name};
  frmPlottList(Program& program, WindowSystem& windows);
};

class frmPlottExtrList : public ExtremaListWindow {
 public:
  static constexpr WindowId<frmPlottExtrList> kWindow{kPlotExtremaListWindow};
  frmPlottExtrList(Program& program, WindowSystem& windows);
};

}  // namespace kv
