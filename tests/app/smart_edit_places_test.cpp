// The smart calculator's two edit windows opened one after the other, in
// either order, beside every window that shows the smart calculator, on a
// small and on a large screen: the first takes its default place, and the
// second places the first beside it (or both below the smart calculator).
// However they open, each lies wholly on the screen, the two apart and clear
// of the smart calculator's buttons and fields, and a line the user typed
// into the first stays in it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calc/smart/smallfrm4.h"
#include "common/store_edit_window.h"
#include "platform/model/command_button.h"
#include "platform/model/editable_control.h"
#include "plot/frm_plott.h"
#include "shell_fixture.h"
#include "smart_hosts.h"
#include "support/screen_cover.h"

namespace kv::test {
namespace {

struct Host {
  std::string name;
  std::function<void(Program&)> open;  // shows the host and the smart calculator beside it
};

std::vector<Host> Hosts() {
  std::vector<Host> hosts;
  for (const SmartHost& h : SmartHosts())
    hosts.push_back({h.window, [h](Program& p) {
                       h.open(p);
                       ClickIn(p, h.window, h.smartMenu);
                     }});
  // The graph window stands beside the plot window: the smart calculator
  // goes elsewhere.
  hosts.push_back({"frmPlott after a plot", [](Program& p) {
                     ClickIn(p, "FormH", "cmdFkt");
                     PlotXSquared(p.windows().form<frmPlott>("frmPlott"));
                     ClickIn(p, "frmPlott", "mnusmartRechner");
                   }});
  return hosts;
}

StoreEditWindow& Edit(Program& p, const char* name) { return p.windows().form<StoreEditWindow>(name); }

// The smart calculator's command buttons and input fields.
std::vector<const Control*> ButtonsAndFields(const Form& smart) {
  std::vector<const Control*> kept;
  for (const auto& c : smart.controls())
    if (dynamic_cast<const CommandButton*>(c.get()) || dynamic_cast<const EditableControl*>(c.get()))
      kept.push_back(c.get());
  return kept;
}

bool Overlap(const Form& a, const Form& b) {
  return a.Left() < b.Left() + b.Width() && b.Left() < a.Left() + a.Width() && a.Top() < b.Top() + b.Height() &&
         b.Top() < a.Top() + a.Height();
}

// What is wrong with the shown edit windows' places, "" for nothing.
std::string Misplaced(Program& p, float screenWidth, float screenHeight) {
  std::string wrong;
  const Form& smart = p.windows().form("smallfrm4");
  std::vector<const Form*> shown;
  for (const char* name : {"frmSmartEdit1", "frmSmartEdit2"}) {
    const Form* edit = p.windows().loadedForm(name);
    if (!edit || !edit->Visible()) continue;
    shown.push_back(edit);
    const EdgeAllowance edges = edit->screenEdgeAllowance();
    if (edit->Left() < -edges.left || edit->Top() < -edges.top ||
        edit->Left() + edit->Width() > screenWidth + edges.right ||
        edit->Top() + edit->Height() > screenHeight + edges.bottom)
      wrong += std::string(" ") + name + " passes the screen's edge at (" + std::to_string(int(edit->Left() / 15)) +
               "," + std::to_string(int(edit->Top() / 15)) + ");";
    for (const std::string& c : CoveredControls(*edit, smart, ButtonsAndFields(smart)))
      wrong += std::string(" ") + name + " covers " + c + ";";
  }
  if (shown.size() == 2 && Overlap(*shown[0], *shown[1])) wrong += " the two lie over each other;";
  return wrong;
}

TEST(SmartEditPlaces, EveryOpeningOrderKeepsBothOnTheScreenApartAndTheTypedLine) {
  const struct {
    float width, height;
  } screens[] = {{1024 * 15.0f, 768 * 15.0f}, {1920 * 15.0f, 1080 * 15.0f}};
  const std::pair<const char*, const char*> orders[] = {{"frmSmartEdit1", "frmSmartEdit2"},
                                                         {"frmSmartEdit2", "frmSmartEdit1"}};
  std::string failures;
  for (const auto& screen : screens)
    for (const Host& host : Hosts())
      for (const auto& [first, second] : orders) {
        Shell s(screen.width, screen.height);
        s.start();
        host.open(s.p);
        auto& smart = s.p.windows().form<smallfrm4>("smallfrm4");
        const std::string where = host.name + " on " + std::to_string(int(screen.width / 15)) + ", " +
                                  first + " first:";
        if (!smart.Visible()) {
          failures += where + " the smart calculator did not show\n";
          continue;
        }
        auto open = [&](const char* edit) {
          (std::string(edit) == "frmSmartEdit1" ? smart.cmdEdit1 : smart.cmdEdit2).userClick();
        };
        std::string failure;
        open(first);
        if (const std::string wrong = Misplaced(s.p, screen.width, screen.height); !wrong.empty())
          failure += " alone:" + wrong;
        StoreEditWindow& typedIn = Edit(s.p, first);
        typedIn.Text1.setSelStart(0);
        typedIn.Text1.userType("A = 7");
        typedIn.Text1.userKey(vbKeyReturn, 0, vbKeyReturn);
        const std::string text = typedIn.Text1.Text();
        open(second);
        if (!Edit(s.p, second).Visible() || !typedIn.Visible()) failure += " not both shown;";
        if (const std::string wrong = Misplaced(s.p, screen.width, screen.height); !wrong.empty())
          failure += " both:" + wrong;
        if (typedIn.Text1.Text() != text) failure += " the typed line went;";
        for (const auto& box : s.tp.messageBox().calls) failure += " said \"" + box.prompt + "\";";
        if (!failure.empty()) failures += where + failure + "\n";
      }
  EXPECT_EQ(failures, "");
}

}  // namespace
}  // namespace kv::test
