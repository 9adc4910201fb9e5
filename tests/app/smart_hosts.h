// Every window that shows the smart calculator beside it, as the user opens
// it from the main window, and a plot drawn as the user draws it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/program.h"
#include "platform/model/window_system.h"
#include "plot/frm_plott.h"

namespace kv::test {

// Clicks a control of a window as the user does, the window brought up first.
inline void ClickIn(Program& p, const std::string& window, const char* control) {
  Form& w = p.windows().form(window);
  if (w.Visible()) w.SetFocus();
  w.namedControl(control).userClick();
}

// A host: how the user opens it, its menu that shows the smart calculator
// and its Back (nullptr: its Back leaves the smart calculator shown and asks
// nothing).
struct SmartHost {
  std::string window;
  std::function<void(Program&)> open;
  const char* smartMenu;
  const char* back;
};

inline std::vector<SmartHost> SmartHosts() {
  std::vector<SmartHost> hosts{
      {"form4", [](Program& p) { ClickIn(p, "FormH", "cmdfRechner"); }, "mnusmartRechner", "mnuBack"},
      {"frmPlott", [](Program& p) { ClickIn(p, "FormH", "cmdFkt"); }, "mnusmartRechner", "mnuBack"},
      {"frmLGS", [](Program& p) { ClickIn(p, "FormH", "cmdLGL"); }, "mnusmartRechner", "mnuZurueck"},
  };
  const struct {
    const char* window;
    const char* button;
    const char* back;
  } matrices[] = {{"FormMatrixABPM", "cmdMatrizenPM", "mnuZurueck"}, {"FormMatrixKM2", "cmdMatrizenKM2", "mnuZurueck"},
                  {"FormMatrixKM3", "cmdMatrizenKM3", "mnuZurueck"}, {"FormMatrixKM4", "cmdMatrizenKM4", "mnuZurueck"},
                  {"FormMatrixInv", "cmdMatrixInv", "mnuZurueck"},   {"frmMtransposition", "cmdTransponieren", nullptr}};
  for (const auto& m : matrices)
    hosts.push_back({m.window,
                     [button = m.button](Program& p) {
                       ClickIn(p, "FormH", "cmdMatrizen");
                       ClickIn(p, "formMatrixDeck", button);
                     },
                     "mnuKonstante", m.back});
  const struct {
    const char* window;
    const char* button;
  } finances[] = {{"Form2", "cmdZZ"},        {"FormZZ2", "cmdZZ2"},      {"Formzz3", "cmdzz3"},
                  {"Formzz4", "cmdzz4"},     {"Form2C", "cmdtaeglich"},  {"Form2a", "cmdmonatlich"},
                  {"Form2b", "cmdjahrlich"}, {"Form26", "cmdAblaufD"},   {"Form27", "CmdTilgungsD"}};
  for (const auto& f : finances)
    hosts.push_back({f.window,
                     [button = f.button](Program& p) {
                       ClickIn(p, "FormH", "cmdZins");
                       ClickIn(p, "FormZR", button);
                     },
                     "mnuRechner2", "mnuZuruck"});
  return hosts;
}

// Y = X^2 for X from -3 to 3 in steps of 1, typed into the plot window and run.
inline void PlotXSquared(frmPlott& plot) {
  plot.TextLVari.setText("X");
  plot.TextAW.setText("-3");
  plot.TextEW.setText("3");
  plot.TextStep.setText("1");
  plot.rText1.setText("Y=X^2");
  plot.cmdRun.userClick();
}

}  // namespace kv::test
