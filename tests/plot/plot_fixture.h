// A module test program (support/module_fixture.h) with the plot window and
// the graph window registered, and helpers that type a plot definition and
// read the canvas.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "calc/smart/smallfrm4.h"
#include "calc/smart/smallfrm4b.h"
#include "common/favo_line_window.h"
#include "common/folder_state.h"
#include "common/program.h"
#include "common/store_edit_window.h"
#include "common/store_state.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"
#include "plot/frm_plott.h"
#include "plot/graph_window.h"
#include "plot/plot_lists.h"
#include "plot/plot_sub_eq.h"
#include "support/module_fixture.h"
#include "support/stand_in_windows.h"
#include "support/test_program.h"

namespace kv::test {

// ModuleFixture is a base class, so the program p and its test handle tp exist before the
// constructor below registers windows, and they outlive the members of this class. Protected
// inheritance still lets test bodies use both, because TEST_F makes each test a subclass.
class PlotTest : public ::testing::Test, protected ModuleFixture {
 protected:
  PlotTest() {
    WindowSystem& ws = p.windows();
    // The name is captured by value, because a factory can run after the loop's string is gone.
    for (std::string name : {"FormH", "frmInfo", "frmAboutKvl", "form4"})
      ws.registerClass(name, [name](WindowSystem& w) { return std::make_unique<StandInWindow>(w, name); });
    ws.registerClass("smallfrm4", [this](WindowSystem& w) { return std::make_unique<smallfrm4>(p, w); });
    ws.registerClass("smallfrm4b", [this](WindowSystem& w) { return std::make_unique<smallfrm4b>(p, w); });
    ws.registerClass(kPlotWindow, [this](WindowSystem& w) { return std::make_unique<frmPlott>(p, w); });
    ws.registerClass(kGraphWindow, [this](WindowSystem& w) { return std::make_unique<FormP1>(p, w); });
    ws.registerClass(frmPlottList::kWindow, [this](WindowSystem& w) { return std::make_unique<frmPlottList>(p, w); });
    ws.registerClass(frmPlottExtrList::kWindow,
                     [this](WindowSystem& w) { return std::make_unique<frmPlottExtrList>(p, w); });
    ws.registerClass("frmPlottSubEq", [this](WindowSystem& w) { return std::make_unique<frmPlottSubEq>(p, w); });
    for (const StoreEditDesign* d : {&kPlotEdit1, &kPlotEdit2})
      ws.registerClass(d->window, [this, d](WindowSystem& w) { return std::make_unique<StoreEditWindow>(p, w, *d); });
    for (const FavoLineDesign* d : {&kPlotFavoLine, &kPlotSubEqFavoLine})
      ws.registerClass(d->window, [this, d](WindowSystem& w) -> std::unique_ptr<Form> {
        // A design with file2 set gets FavoLineWindow2. The lambda spells out its return type
        // because the two returns have different types, which could not be deduced as one.
        if (d->file2) return std::make_unique<FavoLineWindow2>(p, w, *d);
        return std::make_unique<FavoLineWindow>(p, w, *d);
      });
  }
  frmPlottList& L() { return p.windows().form(frmPlottList::kWindow); }
  frmPlottExtrList& E() { return p.windows().form(frmPlottExtrList::kWindow); }
  // Joins with a backslash, the form the program's file routines and the line helpers take here;
  // tests that call std::filesystem directly build their paths with "/".
  std::string User(const std::string& name) { return tp->folders().gDataFolder + "\\" + name; }
  // A value-pair file with the pairs after its "Data:" line.
  void WritePairs(const std::string& path, const std::vector<std::pair<double, double>>& pairs) {
    std::vector<std::string> lines{"   notice", "   Function: pairs", "   Data:"};
    for (const auto& [x, y] : pairs) lines.push_back("   " + Str(x) + "   " + Str(y));
    WriteLines(path, lines);
  }

  frmPlott& W() { return p.windows().form<frmPlott>(kPlotWindow); }
  FormP1& G() { return p.windows().form<FormP1>(kGraphWindow); }

  // Fills the variable definition and the function line as a user types them.
  void Define(const std::string& line, const std::string& var, const std::string& start, const std::string& end,
              const std::string& step) {
    // The texts go in unchecked, so a test can also enter a definition that the run refuses, such
    // as a step of 0 or an empty line.
    W().TextLVari.setText(var);
    W().TextAW.setText(start);
    W().TextEW.setText(end);
    W().TextStep.setText(step);
    W().rText1.setText(line);
  }
  // Goes through the button's click, so a refused definition shows up as an entry in Messages().
  void Run() { W().cmdRun.userClick(); }

  // Returns the x column for true and the y column for false. The table counts from 1, so its row
  // 1 becomes element 0 of the result.
  std::vector<double> Column(bool x) {
    std::vector<double> out;
    for (Long i = 1; i <= tp->stores().gValueTableRows; ++i) out.push_back(x ? tp->stores().gValueTable[i].x : tp->stores().gValueTable[i].y);
    return out;
  }
  // Pixels of the canvas's persistent picture in the colour c.
  int PixelsOf(Color c) {
    const QImage img = G().P1.persistentImage();
    // A Color holds red in its lowest byte and a QRgb holds blue there, so the bytes are
    // regrouped: RGB(10, 20, 30) is 0x1E140A and becomes 0x0A141E. The comparison below masks the
    // top byte on both sides, which keeps alpha out of the match.
    const QRgb want = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if ((img.pixel(x, y) & 0xFFFFFF) == (want & 0xFFFFFF)) ++n;
    return n;
  }

};

}  // namespace kv::test
