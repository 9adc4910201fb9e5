// The frame the finance windows share, seen through the compound-interest
// windows: place by window number, smart calculator, decimals, Info, About,
// Back, End, closing and the background clicks.
#include <gtest/gtest.h>

#include "common/help_pages.h"
#include "common/settings_state.h"
#include "common/smart_hand_over_state.h"
#include "common/window_positions.h"
#include "compound_fixture.h"
#include "platform/model/frame.h"

namespace kv::test {
namespace {

using FinanceFrame = CompoundTest;

// Passes false to CompoundTest, whose other users here take its default, so the tests on this
// fixture run with no smart calculator window to show or hide.
class FinanceFrameWithoutSmart : public CompoundTest {
 protected:
  FinanceFrameWithoutSmart() : CompoundTest(false) {}
};

// Collects the captions in bar order and skips hidden menus, so a menu can be in topMenus() and
// still be absent from the result.
std::vector<std::string> BarCaptions(const Form& w) {
  std::vector<std::string> out;
  for (Menu* m : w.topMenus())
    if (m->Visible()) out.push_back(m->Caption());
  return out;
}

// userMoveResize takes left, top, width, height, while a DeckRecord holds top, left, height,
// width. The move to (2000, 1500, 12000, 9100) is therefore read back as {1500, 2000, 9100,
// 12000}, and the default place means 9000 high and 11900 wide.
TEST_F(FinanceFrame, FirstActivationWithoutFileTakesTheDefaultPlace) {
  const struct {
    const char* button;
    const char* cls;
    const char* file;
  } cases[] = {{"cmdZZ", "Form2", "DeckfrmZZ1.BIN"}, {"cmdZZ2", "FormZZ2", "DeckfrmZZ2.BIN"},
               {"cmdzz3", "Formzz3", "DeckfrmZZ3.BIN"}, {"cmdzz4", "Formzz4", "DeckfrmZZ4.BIN"}};
  for (const auto& c : cases) {
    FinanceWindow& w = Open<FinanceWindow>(c.button, c.cls);
    EXPECT_EQ(DeckRecordOf(w), (DeckRecord{100, 100, 9000, 11900})) << c.cls;
    EXPECT_TRUE(w.findControl("Text1")->hasFocus()) << c.cls;
    w.userMoveResize(2000, 1500, 12000, 9100);
    // Back has to write the place file as well as swap the windows; the record read next can only
    // match if the moved place was saved.
    w.mnuZuruck.userClick();
    EXPECT_EQ(ReadDeckRecord(Deck(c.file)), (DeckRecord{1500, 2000, 9100, 12000})) << c.cls;
    EXPECT_FALSE(w.Visible());
    EXPECT_TRUE(menu().Visible());
  }
}

// Two places are in play: left 3000, top 2000 is saved when the smart calculator opens, and left
// 5000, top 4000 is set afterwards and never saved. Mere reactivation must keep the second, while
// hiding and showing must bring back the first.
TEST_F(FinanceFrame, ComingBackFromTheSmartCalculatorKeepsTheUsersMoveAndShowingAgainTakesTheSavedPlace) {
  FinanceWindow& w = Open<FinanceWindow>("cmdZZ2", "FormZZ2");
  w.userMoveResize(3000, 2000, 11000, 8000);
  w.mnuRechner2.userClick();  // saves the place
  EXPECT_EQ(tp->smartHandOver().gSmartHostKey, "Smartzz2");
  EXPECT_TRUE(form("smallfrm4").Visible());
  w.userMoveResize(5000, 4000, 11000, 8000);
  // Activating the calculator and then the window again imitates the user switching between them,
  // with neither being hidden.
  tp->windows().activate(form("smallfrm4"));
  tp->windows().activate(w);
  EXPECT_EQ(DeckRecordOf(w), (DeckRecord{4000, 5000, 8000, 11000}));
  w.Hide();
  w.Show();
  EXPECT_EQ(DeckRecordOf(w), (DeckRecord{2000, 3000, 8000, 11000}));
}

TEST_F(FinanceFrame, BackHidesTheSmartCalculatorAndShowsTheMenu) {
  for (const char* cls : {"Form2", "FormZZ2"}) {
    // The std::string makes this a comparison of text; two const char* would be compared by
    // address.
    FinanceWindow& w = Open<FinanceWindow>(cls == std::string("Form2") ? "cmdZZ" : "cmdZZ2", cls);
    w.mnuRechner2.userClick();
    ASSERT_TRUE(form("smallfrm4").Visible());
    w.mnuZuruck.userClick();
    EXPECT_FALSE(form("smallfrm4").Visible()) << cls;
    EXPECT_TRUE(menu().Visible()) << cls;
    // 500 is the left edge the menu takes on activation, so Back has activated the menu and not
    // just made it visible.
    EXPECT_EQ(menu().Left(), 500);
  }
}

// With no calculator to open, the click must still set the host key and save the place, and Back
// must not depend on a calculator window being there to hide.
TEST_F(FinanceFrameWithoutSmart, SmartMenuAndBackWorkWithoutASmartCalculator) {
  FinanceWindow& w = Open<FinanceWindow>("cmdzz3", "Formzz3");
  w.mnuRechner2.userClick();
  EXPECT_EQ(tp->smartHandOver().gSmartHostKey, "Smartzz3");
  EXPECT_TRUE(std::filesystem::exists(Deck("DeckfrmZZ3.BIN")));
  w.mnuZuruck.userClick();
  EXPECT_TRUE(menu().Visible());
  EXPECT_FALSE(w.Visible());
}

TEST_F(FinanceFrame, EndSavesThePlaceAndDeletesTheSnapshots) {
  FinanceWindow& w = Open<FinanceWindow>("cmdzz4", "Formzz4");
  w.userMoveResize(1000, 1100, 11000, 8000);
  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before the End click has to delete it.
  std::ofstream(tp.documents + "/KVLsys/Rodovuve3.bmp") << "x";
  w.cmdEND2.userClick();
  EXPECT_TRUE(tp.programControl().Ended());
  EXPECT_EQ(ReadDeckRecord(Deck("DeckfrmZZ4.BIN")), (DeckRecord{1100, 1000, 8000, 11000}));
  EXPECT_FALSE(std::filesystem::exists(tp.documents + "/KVLsys/Rodovuve3.bmp"));
}

TEST_F(FinanceFrame, ClosingEndsTheProgramWithoutSaving) {
  FinanceWindow& w = Open<FinanceWindow>("cmdZZ2", "FormZZ2");
  // The bytes are taken after opening and before the move, so whatever opening wrote is part of
  // the baseline and only a save on closing could change them.
  const std::string before = FileBytes(Deck("DeckfrmZZ2.BIN"));
  w.userMoveResize(1000, 1100, 11000, 8000);
  w.userClose();
  EXPECT_TRUE(tp.programControl().Ended());
  EXPECT_EQ(FileBytes(Deck("DeckfrmZZ2.BIN")), before);
}

TEST_F(FinanceFrame, DecimalMenuAsksForThePlaces) {
  FinanceWindow& w = Open<FinanceWindow>("cmdZZ", "Form2");
  // The answer must be queued before the click, because the input box is asked during the click
  // itself.
  tp.inputBox().answers.push_back("5");
  // This member is a pointer and is null in a window without a decimals menu, such as Form26, so
  // the test stops here before it is dereferenced.
  ASSERT_NE(w.mnuKommastelle, nullptr);
  EXPECT_EQ(w.mnuKommastelle->Name(), "mnuKommaStelle");
  w.mnuKommastelle->userClick();
  EXPECT_EQ(tp->settings().gDecimalPlaces, 5);
  tp.inputBox().answers.push_back("3");
  window<Form2>("Form2").mnuTovikKommaStelle.userClick();
  EXPECT_EQ(tp->settings().gDecimalPlaces, 3);
}

TEST_F(FinanceFrame, InfoShowsTheWindowsPageAndAboutComesToTheFront) {
  const struct {
    const char* button;
    const char* cls;
    HelpPage page;
  } cases[] = {{"cmdZZ", "Form2", HelpPage::ZZ1}, {"cmdZZ2", "FormZZ2", HelpPage::ZZ2},
               {"cmdzz3", "Formzz3", HelpPage::ZZ3}, {"cmdzz4", "Formzz4", HelpPage::ZZ4}};
  for (const auto& c : cases) {
    FinanceWindow& w = Open<FinanceWindow>(c.button, c.cls);
    w.mnuInfo.userClick();
    Form& info = form("frmInfo");
    EXPECT_TRUE(info.Visible());
    const std::vector<std::string> page = BuildHelpPage(p(), c.page);
    ListBox& list = info.control<ListBox>("List1");
    ASSERT_EQ(list.ListCount(), static_cast<int>(page.size())) << c.cls;
    EXPECT_EQ(list.List(0), page[0]) << c.cls;
    w.mnuAboutKVL.userClick();
    EXPECT_TRUE(form("frmAboutKvl").Visible());
    // The back of zOrder() is the frontmost window.
    EXPECT_EQ(tp->windows().zOrder().back(), &form("frmAboutKvl"));
    w.mnuZuruck.userClick();
  }
}

TEST_F(FinanceFrame, MenuBarsShowTheFrameAfterTheWindowsOwnMenus) {
  EXPECT_EQ(BarCaptions(window<Form>("Form2")),
            (std::vector<std::string>{"InterestPaid", "Sm&artCalculator", "Deci&mal", "Info", "&Back", "&Exit KVL"}));
  for (const char* cls : {"FormZZ2", "Formzz3", "Formzz4"})
    EXPECT_EQ(BarCaptions(window<Form>(cls)),
              (std::vector<std::string>{"Sm&artCalculator", "Deci&mal", "Info", "&Back", "&Exit KVL"}))
        << cls;
  FinanceWindow& w = window<FinanceWindow>("Formzz3");
  // The print menu comes first in the list, yet the captions checked above do not start with it,
  // because BarCaptions leaves hidden menus out.
  EXPECT_EQ(w.topMenus().front()->Name(), "mnuDrucken");
  EXPECT_EQ(w.mnuInfo.Caption(), "Info");
  EXPECT_EQ(w.mnuAboutKVL.Caption(), "About KVL");
}

TEST_F(FinanceFrame, BackgroundClicksFocusTheFirstFieldAndShowFrame1) {
  FinanceWindow& w = Open<FinanceWindow>("cmdZZ2", "FormZZ2");
  Frame& frame1 = w.control<Frame>("Frame1");
  Control& text1 = *w.findControl("Text1");
  // Focus is first moved away from Text1; otherwise the check after the click would pass even if
  // the click did nothing.
  w.findControl("cmdRun")->SetFocus();
  w.userClick();
  EXPECT_TRUE(text1.hasFocus());
  // A single click must leave the hidden frame hidden; only the double click brings it back.
  frame1.setVisible(false);
  w.userClick();
  EXPECT_FALSE(frame1.Visible());
  w.userDblClick();
  EXPECT_TRUE(frame1.Visible());
}

TEST_F(FinanceFrame, PrintingTheWindowReportsAMissingPrinter) {
  FinanceWindow& w = window<FinanceWindow>("FormZZ2");
  w.PrintWindowImage();
  ASSERT_EQ(tp.printer().documents.size(), 1u);
  EXPECT_FALSE(tp.printer().documents[0].killed);
  // The window as shown, controls included, at the size of its inner area.
  ASSERT_EQ(tp.printer().documents[0].pictures.size(), 1u);
  const FakePrinter::Picture& printed = tp.printer().documents[0].pictures[0];
  EXPECT_EQ(printed.width, w.ScaleWidth());
  EXPECT_EQ(printed.height, w.ScaleHeight());
  EXPECT_EQ(printed.image.qimage(), w.WindowImage().qimage());
  EXPECT_TRUE(Messages().empty());
  // The same call is repeated with the printer gone, so the one message can only come from this
  // second attempt.
  tp.printer().available = false;
  w.PrintWindowImage();
  EXPECT_EQ(Messages(), std::vector<std::string>{"Error: No printer!"});
}

}  // namespace
}  // namespace kv::test
