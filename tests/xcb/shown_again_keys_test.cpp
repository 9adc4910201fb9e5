// The smart calculator hidden by its Back while its Edit constant storage
// button had the keys, and shown again by its host's menu, clicked with the
// real pointer under the window manager: the keys the user types go into
// its input line, and Return computes the line there, not in the edit
// window the button would open again.
#include <string>

#include <QApplication>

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
  const char* menuButton;  // on the main window
  const char* deckButton;  // on the menu window it opens ("" none)
  const char* window;
  const char* smartMenu;
};

class ShownAgainKeys : public ::testing::TestWithParam<Host> {};

TEST_P(ShownAgainKeys, TheSmartCalculatorShownAgainTakesTheKeysInItsInputLine) {
  const Host& h = GetParam();
  RealProgram p;
  p.press(p.main(), h.menuButton);
  if (*h.deckButton) {
    Form* deck = nullptr;
    for (const char* name : {"formMatrixDeck", "FormZR"})
      if (Form* f = p.loaded(name); f && f->Visible()) deck = f;
    ASSERT_NE(deck, nullptr);
    p.press(*deck, h.deckButton);
  }
  Form& host = p.windows().form(h.window);
  ASSERT_TRUE(p.settled(host));
  ASSERT_TRUE(HasKeyboard(*p.presenter().windowOf(host)));
  ASSERT_TRUE(ClickTitle(p, host.control<Menu>(h.smartMenu)));
  auto& smart = p.windows().form<smallfrm4>("smallfrm4");
  ASSERT_TRUE(p.settled(smart));

  ASSERT_TRUE(ClickOn(p, smart.cmdEdit2));
  auto& edit = p.windows().form<StoreEditWindow>("frmSmartEdit2");
  ASSERT_TRUE(p.settled(edit));
  ASSERT_TRUE(ClickTitle(p, smart.mnuBack));
  ASSERT_TRUE(WaitUntil([&] { return !smart.Visible() && !edit.Visible(); }));

  ASSERT_TRUE(HasKeyboard(*p.presenter().windowOf(host)));
  ASSERT_TRUE(ClickTitle(p, host.control<Menu>(h.smartMenu)));
  QWidget* shown = p.settled(smart);
  ASSERT_TRUE(shown);
  ASSERT_TRUE(HasKeyboard(*shown));
  EXPECT_TRUE(Focused(p, smart.smrText1));
  smart.smrText1.setText("");
  ASSERT_TRUE(Type("4+5"));
  // Where the line did not arrive, Return would go elsewhere too.
  ASSERT_TRUE(Holds(p, smart.smrText1, "4+5"));
  ASSERT_TRUE(Key("Return"));
  // Computed: the line went to the top of the formula list, and no edit window came.
  EXPECT_TRUE(WaitUntil([&] {
    p.presenter().flush();
    return smart.FormelsammlungLGS.ListCount() > 0 && smart.FormelsammlungLGS.List(0).find("4+5") != std::string::npos;
  })) << smart.smrText1.Text();
  EXPECT_FALSE(edit.Visible());
  Shot(std::string("shown-again-keys-") + h.name + ".png");
}

INSTANTIATE_TEST_SUITE_P(Hosts, ShownAgainKeys,
                         ::testing::Values(Host{"Product", "cmdMatrizen", "cmdMatrizenKM2", "FormMatrixKM2",
                                                "mnuKonstante"},
                                           Host{"Instalments", "cmdZins", "CmdTilgungsD", "Form27", "mnuRechner2"}),
                         [](const ::testing::TestParamInfo<Host>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::test
