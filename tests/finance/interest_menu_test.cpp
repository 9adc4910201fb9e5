// The interest menu: its fixed place, its position file, its buttons and
// its way back and out.
#include <gtest/gtest.h>

#include "common/navigation_state.h"
#include "common/smart_hand_over_state.h"
#include "common/window_positions.h"
#include "compound_fixture.h"

namespace kv::test {
namespace {

using InterestMenu = CompoundTest;

// Whatever record the file holds, and wherever the user moved the menu, coming back from a window
// puts it at left 500, top 1000, 8800 wide and 6750 high. The three records cover all zeros, a
// small left value and ordinary values.
TEST_F(InterestMenu, EveryActivationPutsItAtTheFixedPlace) {
  const DeckRecord stored[] = {{0, 0, 0, 0}, {700, 40, 6000, 8000}, {2000, 3000, 5000, 6000}};
  for (const DeckRecord& r : stored) {
    WriteDeckRecord(Deck("DeckfrmZR.BIN"), r);
    FormZR& m = menu();
    m.Show();
    m.userMoveResize(3000, 3000, 4000, 4000);
    m.cmdZZ2.userClick();
    EXPECT_FALSE(m.Visible());
    window<FinanceWindow>("FormZZ2").mnuZuruck.userClick();
    EXPECT_TRUE(m.Visible());
    EXPECT_EQ(m.Left(), 500);
    EXPECT_EQ(m.Top(), 1000);
    EXPECT_EQ(m.Width(), 8800);
    EXPECT_EQ(m.Height(), 6750);
    // The flag is 1 while the menu is open; Back and closing both set it to 0.
    EXPECT_EQ(tp->navigation().gFormZRopenflag, 1);
    EXPECT_EQ(tp->smartHandOver().gSmartInitflag, 0);
  }
}

// Calls the file-reading routine directly, since an activation would cover its result with the
// fixed place. The record with top 700 and left 40 is dropped whole: its height 6000 and width
// 8000 give way to 9500 and 5000 too. The one with top 900 and left 600 is taken unchanged.
TEST_F(InterestMenu, DefaultPlaceWhenTheFileHoldsSmallValues) {
  WriteDeckRecord(Deck("DeckfrmZR.BIN"), {700, 40, 6000, 8000});
  FormZR& m = menu();
  m.DeckoptionFormZR();
  EXPECT_EQ(m.Left(), 800);
  EXPECT_EQ(m.Top(), 800);
  EXPECT_EQ(m.Height(), 9500);
  EXPECT_EQ(m.Width(), 5000);
  WriteDeckRecord(Deck("DeckfrmZR.BIN"), {900, 600, 6000, 8000});
  m.DeckoptionFormZR();
  EXPECT_EQ(DeckRecordOf(m), (DeckRecord{900, 600, 6000, 8000}));
}

// Rows are 555 apart, which leaves 150 between buttons 405 high. A further 500 separates the
// fourth and fifth buttons on the left: 1965 + 555 + 500 = 3020. The right column starts 1000
// beyond the left one: 800 + 2892 + 1000 = 4692.
TEST_F(InterestMenu, ButtonsSitInTwoColumns) {
  FormZR& m = menu();
  m.Show();
  EXPECT_EQ(m.cmdZZ.Height(), 405);
  const std::vector<CommandButton*> left{&m.cmdZZ, &m.cmdZZ2, &m.cmdzz3, &m.cmdzz4, &m.cmdtaeglich, &m.cmdmonatlich,
                                         &m.cmdjahrlich};
  const std::vector<Single> leftTops{300, 855, 1410, 1965, 3020, 3575, 4130};
  for (std::size_t i = 0; i < left.size(); ++i) {
    EXPECT_EQ(left[i]->Left(), 800) << left[i]->Name();
    EXPECT_EQ(left[i]->Top(), leftTops[i]) << left[i]->Name();
    EXPECT_EQ(left[i]->Width(), 2892);
  }
  const std::vector<std::pair<CommandButton*, Single>> right{
      {&m.cmdAblaufD, 300}, {&m.CmdTilgungsD, 855}, {&m.cmdGrundF, 1410}, {&m.cmdfmTab, 4130}};
  for (const auto& [b, top] : right) {
    EXPECT_EQ(b->Left(), 4692) << b->Name();
    EXPECT_EQ(b->Top(), top) << b->Name();
  }
  EXPECT_EQ(m.cmdzz4.Caption(), "Compound interest 4 (start capital)");
  EXPECT_EQ(m.cmdzz4.TabIndex(), 3);
  // The tab order does not simply run down the left column: this button is sixth there but has
  // index 9.
  EXPECT_EQ(m.cmdmonatlich.TabIndex(), 9);
  EXPECT_EQ(m.cmdGrundF.ToolTipText(), "Several annuity calculations");
  EXPECT_EQ(m.Caption(), "Interest calculations");
}

TEST_F(InterestMenu, EachButtonOpensItsWindowAndHidesTheMenu) {
  const struct {
    const char* button;
    const char* window;
    // A null entry means that the focus of that window is not checked.
    const char* focused;
  } cases[] = {
      {"cmdZZ", "Form2", "Text1"},       {"cmdZZ2", "FormZZ2", "Text1"},       {"cmdzz3", "Formzz3", "Text1"},
      {"cmdzz4", "Formzz4", "Text1"},    {"cmdtaeglich", "Form2C", nullptr},   {"cmdmonatlich", "Form2a", nullptr},
      {"cmdjahrlich", "Form2b", nullptr}, {"cmdAblaufD", "Form26", nullptr},   {"CmdTilgungsD", "Form27", "Text3"},
      {"cmdGrundF", "Form2D", "TextD1"}, {"cmdfmTab", "FormfmTab", "TextJahr"},
  };
  for (const auto& c : cases) {
    FormZR& m = menu();
    m.Show();
    m.userMoveResize(1234, 2345, 8800, 6750);
    // With the old file gone, the record read below can only have been written by this click. It
    // holds the moved position, 2345 from the top and 1234 from the left, because the menu saves
    // its place before it hides.
    std::filesystem::remove(Deck("DeckfrmZR.BIN"));
    m.control<CommandButton>(c.button).userClick();
    Form& w = form(c.window);
    EXPECT_TRUE(w.Visible()) << c.window;
    EXPECT_FALSE(m.Visible()) << c.window;
    EXPECT_EQ(ReadDeckRecord(Deck("DeckfrmZR.BIN")), (DeckRecord{2345, 1234, 6750, 8800})) << c.window;
    if (c.focused) {
      ASSERT_NE(w.ActiveControl(), nullptr) << c.window;
      EXPECT_EQ(w.ActiveControl()->Name(), c.focused) << c.window;
    }
    // The opened window is hidden by hand, as the loop does not go through its Back menu.
    w.Hide();
  }
  // These checks rely on the button for FormfmTab having been clicked in the loop, which sets the
  // flag and sizes the window.
  EXPECT_EQ(tp->navigation().gFmTabFromZRflag, -1);
  EXPECT_EQ(form("FormfmTab").Height(), 7000);
  EXPECT_EQ(form("FormfmTab").Width(), 7000);
}

TEST_F(InterestMenu, BackShowsTheMainWindow) {
  FormZR& m = menu();
  m.Show();
  m.mnuZurück.userClick();
  EXPECT_EQ(tp->navigation().gFormZRopenflag, 0);
  EXPECT_FALSE(m.Visible());
  EXPECT_TRUE(form("FormH").Visible());
  // Nothing moved the menu after Show, so the saved record is the fixed place in file order: top
  // 1000, left 500, height 6750, width 8800.
  EXPECT_EQ(ReadDeckRecord(Deck("DeckfrmZR.BIN")), (DeckRecord{1000, 500, 6750, 8800}));
}

TEST_F(InterestMenu, ExitSavesThenEnds) {
  FormZR& m = menu();
  m.Show();
  m.mnuEnde.userClick();
  EXPECT_TRUE(tp.programControl().Ended());
  EXPECT_EQ(ReadDeckRecord(Deck("DeckfrmZR.BIN")), (DeckRecord{1000, 500, 6750, 8800}));
}

TEST_F(InterestMenu, ClosingEndsWithoutSaving) {
  FormZR& m = menu();
  m.Show();
  // Removed after Show, so that a file found at the end could only come from the closing.
  std::filesystem::remove(Deck("DeckfrmZR.BIN"));
  m.userClose();
  EXPECT_TRUE(tp.programControl().Ended());
  EXPECT_EQ(tp->navigation().gFormZRopenflag, 0);
  EXPECT_FALSE(std::filesystem::exists(Deck("DeckfrmZR.BIN")));
}

// Reset uses the size of the file routine's default, 9500 high and 5000 wide, but puts the menu at
// 700, 700 instead of 800, 800. The place is not lasting: opening a window and coming back
// restores the fixed one.
TEST_F(InterestMenu, ResetMovesItUntilTheNextActivation) {
  FormZR& m = menu();
  m.Show();
  m.mnuReset.userClick();
  EXPECT_EQ(DeckRecordOf(m), (DeckRecord{700, 700, 9500, 5000}));
  m.cmdzz3.userClick();
  window<FinanceWindow>("Formzz3").mnuZuruck.userClick();
  EXPECT_EQ(DeckRecordOf(m), (DeckRecord{1000, 500, 6750, 8800}));
}

TEST_F(InterestMenu, InfoAndAbout) {
  FormZR& m = menu();
  m.Show();
  m.mnuInfo.userClick();
  Form& info = form("frmInfo");
  EXPECT_TRUE(info.Visible());
  // The finance menu's page: the decimal-point note, then its own text.
  const ListBox& page = info.control<ListBox>("List1");
  ASSERT_GT(page.ListCount(), 6);
  EXPECT_EQ(page.List(5),
            "          The financial modules of Korvilon are different to the other modules as they request set "
            "input for set output.");
  EXPECT_EQ(page.List(6),
            "          They appeal to users who are not mathematicians and make interest, loan and annuity "
            "computations readily available.");
  m.mnuAboutKVL.userClick();
  EXPECT_TRUE(form("frmAboutKvl").Visible());
}

}  // namespace
}  // namespace kv::test
