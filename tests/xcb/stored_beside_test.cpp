// The smart calculator's formula edit window stands beside it while the user
// stores line after line in the calculator: each store shows the window
// again with the new line, under the window manager's frame, and the window
// stays where it stood, wholly on the screen, its Save button in reach.
#include <string>

#include <gtest/gtest.h>

#include "calc/smart/smallfrm4.h"
#include "common/store_edit_window.h"
#include "menu_bar.h"
#include "real_program.h"
#include "user_input.h"

namespace kv::test {
namespace {

struct Host {
  const char* name;
  const char* mainButton;
  const char* menuButton;  // on the interest menu ("" none)
  const char* window;
  const char* smartMenu;
};

class StoredBeside : public ::testing::TestWithParam<Host> {};

TEST_P(StoredBeside, TheEditWindowStaysOnTheScreenAsLinesAreStored) {
  const Host& h = GetParam();
  RealProgram p;
  p.press(p.main(), h.mainButton);
  if (*h.menuButton) p.press(p.windows().form("FormZR"), h.menuButton);
  Form& host = p.windows().form(h.window);
  ASSERT_TRUE(p.settled(host));
  ASSERT_TRUE(HasKeyboard(*p.presenter().windowOf(host)));
  ASSERT_TRUE(ClickTitle(p, host.control<Menu>(h.smartMenu)));
  auto& smart = p.windows().form<smallfrm4>("smallfrm4");
  ASSERT_TRUE(p.settled(smart));
  ASSERT_TRUE(ClickOn(p, smart.smrText1));
  ASSERT_TRUE(Focused(p, smart.smrText1));
  ASSERT_TRUE(TypeKeys("1+1~"));
  ASSERT_TRUE(WaitUntil([&] { return smart.FormelsammlungLGS.List(0).find("1+1") != std::string::npos; }));

  ASSERT_TRUE(ClickOn(p, smart.cmdEdit1));
  auto& edit = p.windows().form<StoreEditWindow>("frmSmartEdit1");
  QWidget* shown = p.settled(edit);
  ASSERT_TRUE(shown);
  EXPECT_TRUE(FrameOnScreen(*shown));
  const QRect first = shown->frameGeometry();
  for (const char* line : {"2+2", "3+3", "4+4"}) {
    SCOPED_TRACE(line);
    ASSERT_TRUE(ClickOn(p, smart.smrText1));
    ASSERT_TRUE(Focused(p, smart.smrText1));
    smart.smrText1.setText("");
    ASSERT_TRUE(TypeKeys(std::string(line) + "~"));
    ASSERT_TRUE(WaitUntil([&] { return smart.FormelsammlungLGS.List(0).find(line) != std::string::npos; }));
    shown = p.settled(edit);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(FrameOnScreen(*shown));
    EXPECT_EQ(shown->frameGeometry(), first);
  }
  Shot(std::string("stored-beside-") + h.name + ".png");
}

INSTANTIATE_TEST_SUITE_P(Hosts, StoredBeside,
                         ::testing::Values(Host{"EndCapital", "cmdZins", "cmdZZ", "Form2", "mnuRechner2"},
                                           Host{"Universal", "cmdfRechner", "", "form4", "mnusmartRechner"}),
                         [](const ::testing::TestParamInfo<Host>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::test
