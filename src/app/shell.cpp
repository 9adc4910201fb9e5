/*
 * Gives the window system one factory per window id, then starts the program by asking for the
 * main window. Registering builds no window: a factory is only stored, and it makes its window
 * when the window system calls it. The registration therefore has to run before the start, and
 * before other code asks for a window by its id.
 */
#include "app/shell.h"

#include <memory>

#include "app/form_h.h"
#include "app/frm_about_kvl.h"
#include "app/frm_info.h"
#include "calc/pocket/form1.h"
#include "calc/smart/smallfrm4.h"
#include "calc/smart/smart_edit_windows.h"
#include "calc/smart/smart_favo_line.h"
#include "calc/smart/smallfrm4b.h"
#include "calc/universal/form4.h"
#include "calc/universal/satellites/frm_uni_sub_eq.h"
#include "calc/universal/satellites/uni_run_windows.h"
#include "common/favo_line_window.h"
#include "common/program.h"
#include "common/store_edit_window.h"
#include "common/skip_on_error.h"
#include "common/smart_hosting.h"
#include "common/store_files.h"
#include "common/window_names.h"
#include "finance/annuity_window.h"
#include "finance/compound_final_capital.h"
#include "finance/compound_solvers.h"
#include "finance/daily_interest_window.h"
#include "finance/factor_table_window.h"
#include "finance/interest_menu.h"
#include "finance/loan_form26.h"
#include "finance/loan_form27.h"
#include "finance/savings_windows.h"
#include "interpolation/interpolation_window.h"
#include "matrix/lgs_result_window.h"
#include "matrix/lgs_window.h"
#include "matrix/matrix_menu.h"
#include "matrix/matrix_windows.h"
#include "paint/form3.h"
#include "platform/model/window_system.h"
#include "plot/frm_plott.h"
#include "plot/graph_window.h"
#include "plot/plot_lists.h"
#include "plot/plot_sub_eq.h"

namespace kv {

namespace {

// Serves window classes that carry their own id in kWindow and are built from the program and the
// window system alone. The factory keeps a reference to the program, so the program must outlive
// it.
template <class W>
void Register(WindowSystem& ws, Program& program) {
  ws.registerClass(W::kWindow, [&program](WindowSystem& w) { return std::make_unique<W>(program, w); });
}

}  // namespace

// A failure while the changed stores are shown is skipped, so it does not reach the code that
// brought the window to the front.
void RegisterProgramWindows(Program& program) {
  WindowSystem& ws = program.windows();
  // A window that comes to the front shows its stores as their files hold
  // them, whether the user comes from another window or another program.
  ws.setOnFront([&program](Form& window) { SkipOnError([&] { ShowChangedStores(program, window); }); });
  // The main window is registered by hand because it needs a hook besides its constructor
  // arguments. The hook is set before the factory returns, so it is in place when the window
  // system receives the window.
  ws.registerClass(FormH::kWindow, [&program](WindowSystem& w) {
    auto main = std::make_unique<FormH>(program, w);
    main->InitSmartAtHosts = [&program] { InitSmartAtHosts(program); };
    return main;
  });
  Register<smallfrm4b>(ws, program);
  Register<frmInfo>(ws, program);
  Register<frmAboutKvl>(ws, program);
  Register<form1>(ws, program);
  Register<Form3>(ws, program);
  Register<FormZR>(ws, program);
  Register<Form2>(ws, program);
  Register<FormZZ2>(ws, program);
  Register<Formzz3>(ws, program);
  Register<Formzz4>(ws, program);
  Register<Form2a>(ws, program);
  Register<Form2b>(ws, program);
  Register<Form2C>(ws, program);
  Register<Form26>(ws, program);
  Register<Form27>(ws, program);
  Register<Form2D>(ws, program);
  Register<FormfmTab>(ws, program);
  Register<form4>(ws, program);
  Register<frmUniSubEq>(ws, program);
  Register<frmUniVari>(ws, program);
  Register<frmUniList>(ws, program);
  Register<frmUniExtrList>(ws, program);
  Register<smallfrm4>(ws, program);
  Register<frmLGS>(ws, program);
  Register<frmLGSResultMatrix>(ws, program);
  Register<formMatrixDeck>(ws, program);
  Register<FormMatrixInv>(ws, program);
  Register<frmInvResultMatrix>(ws, program);
  Register<frmMtransposition>(ws, program);
  Register<FormMatrixKM4>(ws, program);
  Register<frmKM4ResultMatrix>(ws, program);
  Register<FormMatrixKM3>(ws, program);
  Register<frmKM3ResultMatrix>(ws, program);
  Register<FormMatrixKM2>(ws, program);
  Register<frmKM2ResultMatrix>(ws, program);
  Register<FormMatrixABPM>(ws, program);
  Register<frmPMResultMatrix>(ws, program);
  Register<frmSmartFavoLine>(ws, program);
  // The design list ends with a null pointer. One design is passed over because its window has a
  // class of its own, registered just above.
  for (const FavoLineDesign* const* d = FavoLineDesigns(); *d; ++d) {
    const FavoLineDesign& design = **d;
    if (design.window == kSmartFavoLine.window) continue;
    // The reference is to the design itself, not to the loop variable, so it still holds when the
    // factory runs later. The return type is spelled out because the two branches make different
    // window types.
    ws.registerClass(design.window, [&program, &design](WindowSystem& w) -> std::unique_ptr<Form> {
      if (design.file2) return std::make_unique<FavoLineWindow2>(program, w, design);
      return std::make_unique<FavoLineWindow>(program, w, design);
    });
  }
  Register<frmPlottSubEq>(ws, program);
  // Six windows share one class and differ only in their design. The pointer d is captured by
  // value, since the loop variable is gone by the time a factory runs.
  for (const StoreEditDesign* d : {&kUniEdit1, &kUniEdit2, &kPlotEdit1, &kPlotEdit2, &kSmartEdit1, &kSmartEdit2})
    ws.registerClass(d->window, [&program, d](WindowSystem& w) { return std::make_unique<StoreEditWindow>(program, w, *d); });
  // This window and the two after it are registered under ids that stand outside their classes, so
  // their factories are written out.
  ws.registerClass(win::frmInterPo.name,
                   [&program](WindowSystem& w) { return std::make_unique<frmInterPo>(program, w); });
  ws.registerClass(kPlotWindow, [&program](WindowSystem& w) { return std::make_unique<frmPlott>(program, w); });
  ws.registerClass(kGraphWindow, [&program](WindowSystem& w) { return std::make_unique<FormP1>(program, w); });
  Register<frmPlottList>(ws, program);
  Register<frmPlottExtrList>(ws, program);
}

// The returned window is not used; asking for it is what loads it.
void StartProgram(Program& program) { program.windows().form(FormH::kWindow); }

}  // namespace kv
