// The smart calculator's edit windows, favourite lines and input lines.
#include <gtest/gtest.h>

#include "calc/smart/smart_hand_over.h"
#include "common/navigation_state.h"
#include "common/smart_hand_over_state.h"
#include "common/smart_hosting.h"
#include "smart_window_fixture.h"

namespace kv::test {
namespace {

using Lines = std::vector<std::string>;

std::vector<Integer> PlaceValues(const std::string& bytes) {
  std::vector<Integer> out;
  for (size_t i = 8; i + 1 < bytes.size(); i += 2)
    out.push_back(static_cast<Integer>(static_cast<unsigned char>(bytes[i]) |
                                       (static_cast<unsigned char>(bytes[i + 1]) << 8)));
  return out;
}

TEST(SmartEditWindows, EditButtonShowsTheListAsText) {
  SmartWindowFixture f;
  SmartWindowFixture::Write(f.equations(), "1+2\r\nA=3 '1\r\nB=4\r\n");
  smallfrm4& w = f.smart();
  w.Show();
  w.cmdEdit1.userClick();
  StoreEditWindow& e = f.edit1();
  EXPECT_TRUE(e.Visible());
  EXPECT_EQ(e.Caption(), "KVLSmart: Edit input storage");
  EXPECT_EQ(e.cmdSaveButton.Caption(), "Save");
  EXPECT_EQ(e.cmdCloseButton.Caption(), "Quit");
  // The text shows the order the list had when the button was pressed.
  EXPECT_EQ(e.Text1.Text(), "1+2\r\nA=3 '1\r\nB=4\r\n");
  EXPECT_EQ(f.p.part<SmartEditHandOver>().gEditEqCount, 3);
  EXPECT_EQ(f.p.part<SmartEditHandOver>().gEditEqLines.size(), 4u);
}

// A list of more lines than a 16-bit count holds: the edit window shows
// every line, and its save keeps every line in the file.
TEST(SmartEditWindows, ALongListIsShownAndSavedWhole) {
  SmartWindowFixture f;
  Lines lines;
  for (int i = 0; i < 40000; ++i) lines.push_back(std::to_string(i) + "+1");
  SmartWindowFixture::Write(f.equations(), SmartWindowFixture::Crlf(lines));
  smallfrm4& w = f.smart();
  w.Show();
  w.cmdEdit1.userClick();
  EXPECT_EQ(f.edit1().Text1.Text(), SmartWindowFixture::Crlf(lines));
  f.edit1().cmdSaveButton.userClick();
  EXPECT_EQ(SmartWindowFixture::Bytes(f.equations()), SmartWindowFixture::Crlf(lines));
  EXPECT_EQ(w.FormelsammlungLGS.ListCount(), 40000);
}

// While an edit window is open its hand-over shares the list's lines: the
// opening regroups and reloads the store, and Save shows it again, and a
// store of a million lines is then held once, not twice.
TEST(SmartEditWindows, AnOpenWindowSharesItsListsLines) {
  for (const bool equations : {true, false}) {
    SCOPED_TRACE(equations ? "equations" : "constants");
    SmartWindowFixture f;
    const std::string text = equations ? "1+2\r\nA=3\r\nB=4\r\n" : "A=3\r\nB=4\r\nC=5\r\n";
    SmartWindowFixture::Write(equations ? f.equations() : f.constants(), text);
    smallfrm4& w = f.smart();
    w.Show();
    const ListBox& list = equations ? w.FormelsammlungLGS : w.ListLGSVab;
    const EditHandOver& hand =
        equations ? f.p.part<SmartEditHandOver>().gEditEqLines : f.p.part<SmartEditHandOver>().gEditConstLines;
    (equations ? w.cmdEdit1 : w.cmdEdit2).userClick();
    StoreEditWindow& e = equations ? f.edit1() : f.edit2();
    EXPECT_EQ(e.Text1.Text(), text);
    EXPECT_TRUE(hand.Shares(list));
    e.cmdSaveButton.userClick();
    EXPECT_EQ(SmartWindowFixture::Bytes(equations ? f.equations() : f.constants()), text);
    EXPECT_EQ(e.Text1.Text(), text);
    EXPECT_TRUE(hand.Shares(list));
    EXPECT_EQ(list.ListCount(), 3);
  }
}

TEST(SmartEditWindows, SavingRewritesTheFileFromTheText) {
  const struct {
    const char* name;
    const char* text;
    const char* file;  // afterwards
  } cases[] = {
      {"unchanged lines", "1+2\r\nB=4\r\n", "1+2\r\nB=4\r\n"},
      {"empty lines vanish; leaving the text ends its last line", "\r\n1+2\r\n\r\n3*3\r\n7", "1+2\r\n3*3\r\n7\r\n"},
      {"empty text empties the list", "", ""},
      {"a line feed or a carriage return alone ends a line too", "1+2\n3*3\r7\r\n", "1+2\r\n3*3\r\n7\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SmartWindowFixture f;
    SmartWindowFixture::Write(f.equations(), "1+2\r\nB=4\r\n");
    smallfrm4& w = f.smart();
    w.Show();
    w.cmdEdit1_Click();
    f.edit1().Text1.setText(c.text);
    f.edit1().cmdSaveButton.userClick();
    EXPECT_EQ(SmartWindowFixture::Bytes(f.equations()), c.file);
    EXPECT_TRUE(f.messages().empty());
    // The window shows the list again as it is now.
    EXPECT_EQ(f.edit1().Text1.Text(), c.file);
    EXPECT_EQ(SmartWindowFixture::Crlf(SmartWindowFixture::Items(w.FormelsammlungLGS)), c.file);
  }
}

TEST(SmartEditWindows, RefusedLineKeepsTheUsersTextWithThatLineSelected) {
  SmartWindowFixture f;
  SmartWindowFixture::Write(f.equations(), "1+2\r\nB=4\r\n");
  smallfrm4& w = f.smart();
  w.Show();
  w.cmdEdit1_Click();
  StoreEditWindow& e = f.edit1();
  e.Text1.setText("1+2\r\n3#4\r\n5\r\n");
  e.cmdSaveButton.userClick();
  ASSERT_EQ(f.messages().size(), 1u);
  EXPECT_EQ(f.messages()[0].rfind("The character *** #", 0), 0u);
  EXPECT_NE(f.messages()[0].find(" *** is invalid.\n\r\n\rPlease correct the input."), std::string::npos);
  // List and file stay; the text stays as typed, the refused line selected.
  EXPECT_EQ(SmartWindowFixture::Bytes(f.equations()), "1+2\r\nB=4\r\n");
  EXPECT_EQ(SmartWindowFixture::Items(w.FormelsammlungLGS), (std::vector<std::string>{"1+2", "B=4"}));
  EXPECT_EQ(e.Text1.Text().substr(0, 13), "1+2\r\n3#4\r\n5\r\n");
  EXPECT_EQ(e.Text1.SelStart(), 5);
  EXPECT_EQ(e.Text1.SelLength(), 3);
  // An evaluation in the smart calculator (which refreshes the edit window)
  // keeps the edited text too.
  w.smrText1.setText("7*6");
  Integer key = 13;
  w.smrText1_KeyPress(key);
  EXPECT_EQ(w.cmdCBO1.Text(), " =  42");
  EXPECT_EQ(e.Text1.Text().substr(0, 13), "1+2\r\n3#4\r\n5\r\n");
  // Corrected and saved: the line evaluated meanwhile stays in the store
  // below the text (the user deleted B=4 in the window), and the window
  // shows the list as it is now.
  e.Text1.setText("1+2\r\n3*4\r\n");
  e.cmdSaveButton.userClick();
  EXPECT_EQ(SmartWindowFixture::Bytes(f.equations()), "1+2\r\n3*4\r\n7*6\r\n");
  EXPECT_EQ(e.Text1.Text(), "1+2\r\n3*4\r\n7*6\r\n");
}

TEST(SmartEditWindows, UneditedTextFollowsTheListAndLongTextsAreSaved) {
  SmartWindowFixture f;
  smallfrm4& w = f.smart();
  w.Show();
  w.cmdEdit1_Click();
  w.smrText1.setText("7*6");
  Integer key = 13;
  w.smrText1_KeyPress(key);
  EXPECT_EQ(f.edit1().Text1.Text(), "7*6\r\n");
  // Beyond 32,767 characters the text is saved as well.
  std::string text;
  std::vector<std::string> lines;
  for (int i = 0; i < 4000; ++i) {
    lines.push_back("1234567*" + std::to_string(i));
    text += lines.back() + "\r\n";
  }
  ASSERT_GT(text.size(), 32767u);
  f.edit1().Text1.setText(text);
  f.edit1().cmdSaveButton.userClick();
  EXPECT_TRUE(f.messages().empty());
  EXPECT_EQ(SmartWindowFixture::Items(w.FormelsammlungLGS).size(), 4000u);
}

TEST(SmartEditWindows, ConstantEditorRefusesALineWithItsWholeText) {
  SmartWindowFixture f;
  smallfrm4& w = f.smart();
  w.Show();
  w.cmdEdit2_Click();
  f.edit2().Text1.setText("A=1\r\nB=x\r\n");
  f.edit2().TextBoxToStore();
  EXPECT_EQ(f.messages().back(), "The following input line is wrong: B=x");
  EXPECT_EQ(SmartWindowFixture::Bytes(f.constants()), "");
  f.edit2().Text1.setText("A=1 '2\r\n");
  f.edit2().TextBoxToStore();
  EXPECT_EQ(SmartWindowFixture::Items(w.ListLGSVab), (Lines{"A=1 '2"}));
}

TEST(SmartEditWindows, DefaultPlacesBelowTheSmartCalculatorAreStoredPerHost) {
  SmartWindowFixture f;
  smallfrm4& w = f.smart();
  w.Move(6000, 2000, 5920, 5400);
  w.Show();
  w.cmdEdit1_Click();
  EXPECT_EQ(f.edit1().Top(), 2000 + 5400 + 50);
  EXPECT_EQ(f.edit1().Left(), 6000 - 500);
  EXPECT_EQ(f.edit1().Width(), 4400);
  EXPECT_EQ(f.edit1().Height(), 3500);
  EXPECT_EQ(f.edit2().Left(), 6000 - 500 + 4400 + 50);
  EXPECT_EQ(f.edit2().Top(), 7450);
  EXPECT_EQ(PlaceValues(SmartWindowFixture::Bytes(f.sys() + "/SmartED1atUni.BIN")),
            (std::vector<Integer>{7450, 5500, 3500, 4400}));
  // The constant window beside it at the height it takes, its least.
  EXPECT_EQ(PlaceValues(SmartWindowFixture::Bytes(f.sys() + "/SmartED2atUni.BIN")),
            (std::vector<Integer>{7450, 9950, 3600, 4400}));

  // Moved beside this host (the host change saves the shown windows), then
  // opened beside another host and back.
  f.edit1().userMoveResize(1111, 2222, 5000, 4000);
  w.DeckHoldOnSmart();
  f.p.smartHandOver().gSmartHostKey = "SmartatPlott";
  w.cmdEdit1_Click();
  EXPECT_EQ(f.edit1().Left(), 5500);
  f.p.smartHandOver().gSmartHostKey = "SmartatUni";
  w.cmdEdit1_Click();
  EXPECT_EQ(f.edit1().Left(), 1111);
  EXPECT_EQ(f.edit1().Top(), 2222);
}

// A stored place off the screen would leave the window out of reach.
TEST(SmartEditWindows, APlaceOffTheScreenGivesTheDefaultPlace) {
  SmartWindowFixture f;
  smallfrm4& w = f.smart();
  w.Move(6000, 2000, 5920, 5400);
  w.Show();
  WriteDeckRecord(f.sys() + "/SmartED1atUni.BIN", DeckRecord{-30000, -30000, 3500, 4400});
  w.cmdEdit1_Click();
  EXPECT_EQ(DeckRecordOf(f.edit1()), (DeckRecord{7450, 5500, 3500, 4400}));
}

// The screen's left or top edge is a place like any other: the formula
// window put there stays there when the user clicks into it again.
TEST(SmartEditWindows, AWindowAgainstTheScreensEdgeStaysThereWhenActivated) {
  SmartWindowFixture f;
  smallfrm4& w = f.smart();
  w.Move(6000, 2000, 5920, 5400);
  w.Show();
  w.cmdEdit1_Click();
  for (const DeckRecord place : {DeckRecord{2000, 0, 3500, 4400}, DeckRecord{0, 1500, 3500, 4400}}) {
    SCOPED_TRACE(std::to_string(place.top) + "/" + std::to_string(place.left));
    f.edit1().userMoveResize(place.left, place.top, place.width, place.height);
    f.p.windows().activate(w);
    f.p.windows().activate(f.edit1());
    EXPECT_EQ(DeckRecordOf(f.edit1()), place);
  }
}

TEST(SmartEditWindows, HostsWithoutPlaceFilesWriteNone) {
  SmartWindowFixture f;
  f.p.smartHandOver().gSmartHostKey = "Smartzz1";
  smallfrm4& w = f.smart();
  w.Show();
  w.cmdEdit1_Click();
  f.edit1().userMoveResize(1000, 1000, 5000, 4000);
  f.edit1().DeckHoldOn();
  // Only the empty place files of the window's load exist.
  for (const auto& entry : std::filesystem::directory_iterator(f.sys()))
    if (entry.path().filename().string().rfind("SmartED", 0) == 0) {
      EXPECT_EQ(std::filesystem::file_size(entry.path()), 0u) << entry.path();
    }
  EXPECT_EQ(SmartEditDeckFileName("SmartatTrans", 2), "SmartED2atTrans.BIN");
  EXPECT_EQ(SmartEditDeckFileName("SmartatFin", 1), "");
}

TEST(SmartEditWindows, ResizeKeepsTheMinimumAndButtonsUnderTheText) {
  SmartWindowFixture f;
  StoreEditWindow& e = f.edit1();
  e.Show();
  e.userMoveResize(500, 500, 3000, 2000);
  EXPECT_EQ(e.Width(), 4400);
  EXPECT_EQ(e.Height(), 3500);
  EXPECT_EQ(e.cmdCloseButton.Left() + e.cmdCloseButton.Width(), e.Text1.Left() + e.Text1.Width());
  EXPECT_EQ(e.cmdSaveButton.Left(), e.cmdCloseButton.Left() - 2050);
  EXPECT_EQ(e.cmdSaveButton.Top(), e.Text1.Top() + e.Text1.Height() + 100);
}

TEST(SmartFavouriteLines, ReturnAndLeavingKeepTheBoxes) {
  SmartWindowFixture f;
  smallfrm4& w = f.smart();
  w.mnuFavoriteLines_Click();
  frmSmartFavoLine& favo = f.p.windows().form<frmSmartFavoLine>("frmSmartFavoLine");
  EXPECT_TRUE(favo.Visible());
  EXPECT_EQ(favo.Caption(), "Favourite");
  EXPECT_EQ(favo.Text1.Text(), "");
  favo.Text1.setText("3");
  Integer enter = 13;
  favo.Text1_KeyPress(enter);
  EXPECT_EQ(SmartWindowFixture::Bytes(f.user() + "/Smart1FavoLine.txt"), "3\r\n");
  favo.Text2.setText("  12 ");
  favo.Text2_LostFocus();
  EXPECT_EQ(SmartWindowFixture::Bytes(f.user() + "/Smart2FavoLine.txt"), "  12 \r\n");
  // Close clicked: the box left (kept already), the window hidden.
  favo.Command1.userClick();
  EXPECT_FALSE(favo.Visible());
  favo.Text2.setText("");
  w.mnuFavoriteLines_Click();
  EXPECT_EQ(favo.Text2.Text(), "12");
}

TEST(SmartFavouriteLines, UnknownFavouriteStopsTheGroupingUntilEmptied) {
  SmartWindowFixture f;
  SmartWindowFixture::Write(f.equations(), "A=1 '2\r\nB=2 '1\r\n");
  smallfrm4& w = f.smart();
  SmartWindowFixture::Write(f.user() + "/Smart1FavoLine.txt", "7\r\n");
  w.cmdG_Click();
  ASSERT_FALSE(f.messages().empty());
  EXPECT_EQ(f.messages().front().rfind("Error: Line number 7 does not exist!", 0), 0u);
  EXPECT_EQ(SmartWindowFixture::Items(w.FormelsammlungLGS).size(), 2u);
  w.mnuFavoriteLines_Click();
  frmSmartFavoLine& favo = f.p.windows().form<frmSmartFavoLine>("frmSmartFavoLine");
  favo.Text1.setText("");
  Integer enter = 13;
  favo.Text1_KeyPress(enter);
  const size_t before = f.messages().size();
  w.cmdG_Click();
  EXPECT_EQ(f.messages().size(), before);
  EXPECT_EQ(w.FormelsammlungLGS.List(0).rfind("B=2", 0), 0u);
}

TEST(SmartInputLines, RefusedLinesShowTheirMessage) {
  const struct {
    bool constantLine;
    const char* text;
    const char* message;
  } cases[] = {
      {false, "   ", " Calculation input missing! "},
      {false, "e = 2", "Error: E bzw. e not allowed as variable name"},
      {true, " E=1", "Error: E bzw. e not allowed as variable name"},
      {false, "pi=3", " Error! PI is a pre-defined constant.\r Use another name."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SmartWindowFixture f;
    smallfrm4& w = f.smart();
    RichTextBox& line = c.constantLine ? w.smrText2 : w.smrText1;
    line.setText(c.text);
    Integer enter = 13;
    if (c.constantLine) w.smrText2_KeyPress(enter);
    else w.smrText1_KeyPress(enter);
    EXPECT_EQ(f.messages().back(), c.message);
    EXPECT_EQ(w.FormelsammlungLGS.ListCount(), 0);
    EXPECT_EQ(w.ListLGSVab.ListCount(), 0);
  }
}

TEST(SmartInputLines, ReturnEvaluatesAndStoresBothLists) {
  SmartWindowFixture f;
  smallfrm4& w = f.smart();
  w.Show();
  w.smrText1.setText("A = 2*3 'test");
  Integer enter = 13;
  w.smrText1_KeyPress(enter);
  EXPECT_EQ(w.SaveVsmfrm4, 1);
  EXPECT_EQ(w.namesmrText1, "A ");
  EXPECT_EQ(w.UsersmrText1Text, "'test");
  EXPECT_EQ(SmartWindowFixture::Items(w.FormelsammlungLGS), (Lines{"A = 2*3 'test"}));
  ASSERT_EQ(w.ListLGSVab.ListCount(), 1);
  EXPECT_EQ(w.ListLGSVab.List(0).rfind("A = 6", 0), 0u);
  EXPECT_NE(w.ListLGSVab.List(0).find("'test"), std::string::npos);
  EXPECT_EQ(f.p.navigation().gLastResult, 6);

  w.smrText2.setText("B = 2+1 'c");
  enter = 13;
  w.smrText2_KeyPress(enter);
  EXPECT_EQ(w.EndzWert, 3);
  ASSERT_EQ(w.ListLGSVab.ListCount(), 2);
  EXPECT_EQ(w.ListLGSVab.List(0).rfind("B = 3", 0), 0u);
  EXPECT_NE(w.ListLGSVab.List(0).find("'c"), std::string::npos);
  EXPECT_EQ(w.FormelsammlungLGS.ListCount(), 1);
}

TEST(SmartInputLines, ClickingAListLineCopiesItWithoutEvaluating) {
  SmartWindowFixture f;
  SmartWindowFixture::Write(f.equations(), "7*7\r\n");
  smallfrm4& w = f.smart();
  w.FormelsammlungLGS.userSelect(0);
  EXPECT_EQ(w.smrText1.Text(), "7*7");
  EXPECT_EQ(w.cmdCBO1.Text(), " ");
  EXPECT_EQ(SmartWindowFixture::Bytes(f.equations()), "7*7\r\n");
}

// A constant stored in the calculator while its edit window is open shows
// at the top of that window at once, where the store puts it, and the
// window's Save keeps it there.
TEST(SmartEditWindows, AConstantStoredInTheCalculatorShowsAtTheTopOfItsOpenEditWindow) {
  SmartWindowFixture f;
  SmartWindowFixture::Write(f.constants(), "A=1\r\nC=2\r\n");
  smallfrm4& w = f.smart();
  w.Show();
  w.cmdEdit2.userClick();
  ASSERT_EQ(f.edit2().Text1.Text(), "A=1\r\nC=2\r\n");
  w.smrText1.setText("B=3*2");
  Integer key = 13;
  w.smrText1_KeyPress(key);
  ASSERT_EQ(w.cmdCBO1.Text(), "B= 6");
  EXPECT_EQ(f.edit2().Text1.Text(), "B= 6  \r\nA=1\r\nC=2\r\n");
  f.edit2().cmdSaveButton.userClick();
  EXPECT_EQ(SmartWindowFixture::Bytes(f.constants()), "B= 6\r\nA=1\r\nC=2\r\n");
  EXPECT_TRUE(f.messages().empty());
}

}  // namespace
}  // namespace kv::test
