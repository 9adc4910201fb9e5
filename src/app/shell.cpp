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
#include "calc/universal/satellites/uni_edit_windows.h"
#include "calc/universal/satellites/uni_run_windows.h"
#include "common/program.h"
#include "common/smart_hosting.h"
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
#include "paint/form3.h"
#include "platform/model/window_system.h"
#include "plot/frm_plott.h"
#include "plot/graph_window.h"

namespace kv {

ModuleStandIn::ModuleStandIn(Program& program, WindowSystem& windows, std::string className, Tbl captionTable,
                             int captionElement)
    : Form(windows, std::move(className)), program_(program), captionTable_(captionTable),
      captionElement_(captionElement) {}

void ModuleStandIn::Form_Load() {
  program_.FillTextTables();
  setCaption(program_.txt(captionTable_, captionElement_));
}

void ModuleStandIn::Form_QueryUnload(Integer& cancel, Integer unloadMode) {
  (void)cancel;
  (void)unloadMode;
  windows().form("FormH").Show();
}

void RegisterProgramWindows(Program& program) {
  WindowSystem& ws = program.windows();
  ws.registerClass("FormH", [&program](WindowSystem& w) {
    auto main = std::make_unique<FormH>(program, w);
    main->InitSmartAtHosts = [&program] { InitSmartAtHosts(program); };
    return main;
  });
  ws.registerClass("smallfrm4b", [&program](WindowSystem& w) { return std::make_unique<smallfrm4b>(program, w); });
  ws.registerClass("frmInfo", [&program](WindowSystem& w) { return std::make_unique<frmInfo>(program, w); });
  ws.registerClass("frmAboutKvl", [&program](WindowSystem& w) { return std::make_unique<frmAboutKvl>(program, w); });
  ws.registerClass("form1", [&program](WindowSystem& w) { return std::make_unique<form1>(program, w); });
  ws.registerClass("Form3", [&program](WindowSystem& w) { return std::make_unique<Form3>(program, w); });
  ws.registerClass("FormZR", [&program](WindowSystem& w) { return std::make_unique<FormZR>(program, w); });
  ws.registerClass("Form2", [&program](WindowSystem& w) { return std::make_unique<Form2>(program, w); });
  ws.registerClass("FormZZ2", [&program](WindowSystem& w) { return std::make_unique<FormZZ2>(program, w); });
  ws.registerClass("Formzz3", [&program](WindowSystem& w) { return std::make_unique<Formzz3>(program, w); });
  ws.registerClass("Formzz4", [&program](WindowSystem& w) { return std::make_unique<Formzz4>(program, w); });
  ws.registerClass("Form2a", [&program](WindowSystem& w) { return std::make_unique<Form2a>(program, w); });
  ws.registerClass("Form2b", [&program](WindowSystem& w) { return std::make_unique<Form2b>(program, w); });
  ws.registerClass("Form2C", [&program](WindowSystem& w) { return std::make_unique<Form2C>(program, w); });
  ws.registerClass("Form26", [&program](WindowSystem& w) { return std::make_unique<Form26>(program, w); });
  ws.registerClass("Form27", [&program](WindowSystem& w) { return std::make_unique<Form27>(program, w); });
  ws.registerClass("Form2D", [&program](WindowSystem& w) { return std::make_unique<Form2D>(program, w); });
  ws.registerClass("FormfmTab", [&program](WindowSystem& w) { return std::make_unique<FormfmTab>(program, w); });
  ws.registerClass("form4", [&program](WindowSystem& w) { return std::make_unique<form4>(program, w); });
  ws.registerClass("frmUniSubEq", [&program](WindowSystem& w) { return std::make_unique<frmUniSubEq>(program, w); });
  ws.registerClass("frmUniEdit1", [&program](WindowSystem& w) { return std::make_unique<UniEditWindow>(program, w, 1); });
  ws.registerClass("frmUniEdit2", [&program](WindowSystem& w) { return std::make_unique<UniEditWindow>(program, w, 2); });
  ws.registerClass("frmUniVari", [&program](WindowSystem& w) { return std::make_unique<frmUniVari>(program, w); });
  ws.registerClass("frmUniList", [&program](WindowSystem& w) { return std::make_unique<frmUniList>(program, w); });
  ws.registerClass("frmUniExtrList",
                   [&program](WindowSystem& w) { return std::make_unique<frmUniExtrList>(program, w); });
  ws.registerClass("smallfrm4", [&program](WindowSystem& w) { return std::make_unique<smallfrm4>(program, w); });
  ws.registerClass("frmLGS", [&program](WindowSystem& w) { return std::make_unique<frmLGS>(program, w); });
  ws.registerClass("frmInterPo", [&program](WindowSystem& w) { return std::make_unique<frmInterPo>(program, w); });
  ws.registerClass("frmLGSResultMatrix",
                   [&program](WindowSystem& w) { return std::make_unique<frmLGSResultMatrix>(program, w); });
  ws.registerClass("frmSmartEdit1", [&program](WindowSystem& w) { return std::make_unique<frmSmartEdit1>(program, w); });
  ws.registerClass("frmSmartEdit2", [&program](WindowSystem& w) { return std::make_unique<frmSmartEdit2>(program, w); });
  ws.registerClass(kPlotWindow, [&program](WindowSystem& w) { return std::make_unique<frmPlott>(program, w); });
  ws.registerClass(kGraphWindow, [&program](WindowSystem& w) { return std::make_unique<FormP1>(program, w); });
  ws.registerClass("frmSmartFavoLine",
                   [&program](WindowSystem& w) { return std::make_unique<frmSmartFavoLine>(program, w); });

  // Modules not built yet, with the captions of their module names.
  const struct {
    const char* className;
    int moduleName;  // gTxtModuleName
  } standIns[] = {
      {"formMatrixDeck", 6},  // matrix operations menu
  };
  for (const auto& s : standIns) {
    const std::string name = s.className;
    const int element = s.moduleName;
    ws.registerClass(name, [&program, name, element](WindowSystem& w) {
      return std::make_unique<ModuleStandIn>(program, w, name, Tbl::gTxtModuleName, element);
    });
  }
}

void StartProgram(Program& program) { program.windows().form("FormH"); }

}  // namespace kv
