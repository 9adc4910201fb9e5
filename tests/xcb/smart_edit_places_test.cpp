// The smart calculator's edit windows opened as the user opens them, the
// constant window first with a line typed into it, then the formula window,
// which places the constant window beside it: on the real screen, in the
// window manager's frames, both lie wholly on the screen and apart, and the
// typed line stays.
#include <string>

#include <gtest/gtest.h>

#include "calc/smart/smallfrm4.h"
#include "common/store_edit_window.h"
#include "menu_bar.h"
#include "plot/frm_plott.h"
#include "plot/graph_window.h"
#include "real_program.h"
#include "user_input.h"

namespace kv::test {
namespace {

struct Host {
  const char* name;
  const char* mainButton;
  const char* window;
  bool plotFirst;  // a plot drawn first: the graph window stands beside the host
};

class SmartEditPlaces : public ::testing::TestWithParam<Host> {};

TEST_P(SmartEditPlaces, BothEditWindowsLieOnTheScreenApart) {
  const Host& h = GetParam();
  RealProgram p;
  p.press(p.main(), h.mainButton);
  Form& host = p.windows().form(h.window);
  ASSERT_TRUE(p.settled(host));
  if (h.plotFirst) {
    auto& plot = dynamic_cast<frmPlott&>(host);
    plot.TextLVari.setText("X");
    plot.TextAW.setText("-3");
    plot.TextEW.setText("3");
    plot.TextStep.setText("1");
    plot.rText1.setText("Y=X^2");
    p.press(plot.cmdRun);
    ASSERT_TRUE(p.settled(plot.GraphWindow()));
  }
  ASSERT_TRUE(ClickTitle(p, host.control<Menu>("mnusmartRechner")));
  auto& smart = p.windows().form<smallfrm4>("smallfrm4");
  ASSERT_TRUE(p.settled(smart));

  ASSERT_TRUE(ClickOn(p, smart.cmdEdit2));
  auto& constants = p.windows().form<StoreEditWindow>("frmSmartEdit2");
  ASSERT_TRUE(p.settled(constants));
  ASSERT_TRUE(ClickOn(p, constants.Text1));
  ASSERT_TRUE(Focused(p, constants.Text1));
  ASSERT_TRUE(Type("A = 7"));
  ASSERT_TRUE(Holds(p, constants.Text1, "A = 7"));
  const std::string text = constants.Text1.Text();

  ASSERT_TRUE(ClickOn(p, smart.cmdEdit1));
  auto& formulas = p.windows().form<StoreEditWindow>("frmSmartEdit1");
  QWidget* first = p.settled(formulas);
  QWidget* second = p.settled(constants);
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(FrameOnScreen(*first));
  EXPECT_TRUE(FrameOnScreen(*second));
  EXPECT_FALSE(first->frameGeometry().intersects(second->frameGeometry()));
  EXPECT_EQ(constants.Text1.Text(), text);
  Shot(std::string("smart-edit-places-") + h.name + ".png");
}

INSTANTIATE_TEST_SUITE_P(Hosts, SmartEditPlaces,
                         ::testing::Values(Host{"Universal", "cmdfRechner", "form4", false},
                                           Host{"PlotAfterAPlot", "cmdFkt", "frmPlott", true}),
                         [](const ::testing::TestParamInfo<Host>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::test
