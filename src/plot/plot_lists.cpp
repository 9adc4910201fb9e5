#include "plot/plot_lists.h"

#include "common/evaluation_state.h"
#include "common/program.h"
#include "common/store_state.h"
#include "common/value_list_builder.h"
#include "platform/model/window_system.h"
#include "plot/frm_plott.h"

namespace kv {

namespace {

// The buttons of the value list act on the plot window itself, so that its
// data-set markers hold for them as for its own commands.
frmPlott& PlotWindow(Program& p) { return p.windows().form<frmPlott>(kPlotWindow); }

const ValueListDesign kPlotValueList{
    Tbl::gTxtPlotCap,
    39,
    "(ErrPlotten011)",
    &StoreState::gTabListPlott,
    true,
    [](Program& p) {
      if (p.stores().gTabListflag == 1) return;
      clsCreateTabList builder(p);
      builder.setTabListFileNamefun(p.evaluation().gFunctionText);
    },
    [](Program& p) { PlotWindow(p).EVfrmPlottforPunktClick(); },
    [](Program& p) { PlotWindow(p).EVfrmPlottforKurveClick(); },
    [](Program& p, bool on) {
      Label& status = PlotWindow(p).Anzeige2;
      if (!on) {
        status.setVisible(false);
        return;
      }
      status.setCaption(p.txt(Tbl::gTxtCap, 12));
      status.setAutoSize(true);
      status.setVisible(true);
      status.Refresh();
    },
    nullptr};

}  // namespace

frmPlottList::frmPlottList(Program& program, WindowSystem& windows)
    : ValueListWindow(program, windows, kWindow.name, kPlotValueList) {}

frmPlottExtrList::frmPlottExtrList(Program& program, WindowSystem& windows)
    : ExtremaListWindow(program, windows, kWindow.name, "(ErrPlotten013)") {}

}  // namespace kv
