// The smart calculator window: load, activation defaults, layout and menus.
#include <gtest/gtest.h>

#include "common/layout_state.h"
#include "common/navigation_state.h"
#include "common/settings_state.h"
#include "common/smart_hand_over_state.h"
#include "smart_window_fixture.h"

namespace kv::test {
namespace {

// Loading may create a list file but must not rewrite one. The blank line is left out of the list
// shown and still stands in the file, so list and file need not have the same number of lines.
TEST(SmartWindowLoad, CreatesMissingListFilesAndKeepsExistingOnes) {
  SmartWindowFixture f;
  // The file has to be written before the first call of f.smart(), as that call loads the window
  // and reads the lists.
  SmartWindowFixture::Write(f.equations(), "2+3\r\n  \r\nA=1 'x\r\n");
  smallfrm4& w = f.smart();
  EXPECT_TRUE(std::filesystem::exists(f.constants()));
  EXPECT_EQ(SmartWindowFixture::Bytes(f.constants()), "");
  EXPECT_EQ(SmartWindowFixture::Bytes(f.equations()), "2+3\r\n  \r\nA=1 'x\r\n");
  EXPECT_EQ(SmartWindowFixture::Items(w.FormelsammlungLGS), (std::vector<std::string>{"2+3", "A=1 'x"}));
  EXPECT_FALSE(w.FrameList2.Visible());
}

TEST(SmartWindowLoad, TextsComeFromTheTables) {
  SmartWindowFixture f;
  smallfrm4& w = f.smart();
  EXPECT_EQ(w.Caption(), "SmartCalculator");
  EXPECT_EQ(w.Label1.Caption(), "Enter input:");
  EXPECT_EQ(w.LabelSavefeldII.Caption(), "Constant storage:");
  EXPECT_EQ(w.cmdEdit2.Caption(), "Edit constant storage");
  EXPECT_EQ(w.cmdList2.Caption(), "Close");
  EXPECT_EQ(w.smrText2.ToolTipText(), "Input field for constants - finalise with return key");
  EXPECT_EQ(w.mnuFormelnLaden.Caption(), "Load formulae");
  EXPECT_EQ(w.mnuTovikFontSize14.Caption(), "Fontsize  14");
  EXPECT_EQ(w.mnuTovikXundGrupeAbsteigend.Caption(), "Group descending, bottom");
  EXPECT_EQ(w.mnuTovikReset.Caption(), "Reset window");
  // The literal is split after \xDF because a hex escape takes in as many hex digits as follow,
  // and the e of the next part would be read as one. The two bytes are Latin-1 characters.
  EXPECT_EQ(w.mnuFormelText.Caption(), "Gr\xF6\xDF" "e/Farbe");
  EXPECT_EQ(w.cmdCBO1.Text(), " ");
  EXPECT_EQ(w.gcboLine, 300);
  EXPECT_EQ(w.RefHeight(), 9000);
  EXPECT_EQ(w.RefWidth(), 9520);
  EXPECT_EQ(f.p.layout().gSmartBackColor, RGB(200, 180, 180));
  // The variable options appear only with a declared variable.
  EXPECT_FALSE(w.OptionOhneV.Visible());
  EXPECT_FALSE(w.OptionMitV.Visible());
}

// With neither matrix flag set the calculator's pair is left alone. The starting value 7 is no
// valid flag, so it tells an untouched flag from one written as 0 or -1.
TEST(SmartWindowLoad, AngleFlagsFollowTheMatrixWindowsOnlyWhenOneIsSet) {
  for (int mode : {0, 1, 2}) {
    SmartWindowFixture f;
    SettingsState& st = f.p.settings();
    st.gDEGflag = 7;
    st.gRADflag = 7;
    st.gMatrixDEGflag = mode == 1 ? -1 : 0;
    st.gMatrixRADflag = mode == 2 ? -1 : 0;
    // Loading reads the matrix pair, so the flags have to be in place before this first access.
    smallfrm4& w = f.smart();
    SCOPED_TRACE(mode);
    EXPECT_EQ(st.gDEGflag, mode == 0 ? 7 : mode == 1 ? -1 : 0);
    EXPECT_EQ(st.gRADflag, mode == 0 ? 7 : mode == 1 ? 0 : -1);
    EXPECT_EQ(w.optionDEG.FontBold(), mode == 1);
    EXPECT_EQ(w.optionRAD.FontBold(), mode == 2);
  }
}

// With gSmartInitflag at 0 the activation overrides whatever settings are present: 16 points, 9
// places and order 3 give way to 12, 4 and 1. The flag then becomes 1.
TEST(SmartWindowActivation, FirstActivationAppliesAndStoresTheDefaults) {
  SmartWindowFixture f;
  SettingsState& settings = f.p.settings();
  SmartHandOverState& handOver = f.p.smartHandOver();
  handOver.gSmartInitflag = 0;
  settings.gFontSizeSmart = 16;
  settings.gDecimalPlacesSmart = 9;
  settings.gGrupeOrdNum = 3;
  smallfrm4& w = f.smart();
  w.Show();
  EXPECT_EQ(handOver.gSmartInitflag, 1);
  EXPECT_EQ(settings.gSmartAngleMode, 2);
  EXPECT_EQ(settings.gDecimalPlacesSmart, 4);
  EXPECT_EQ(settings.gGrupeOrdNum, 1);
  EXPECT_EQ(settings.gRADflag, -1);
  EXPECT_EQ(w.LabelDEGRAD.Caption(), "Radians are on");
  EXPECT_TRUE(w.mnuBogenmass.Checked());
  EXPECT_FALSE(w.mnuGradmass.Checked());
  EXPECT_TRUE(w.mnuTovikFontSize12.Checked());
  // Written in Single arithmetic because the comparison is exact. On the 28800 by 16200 screen the
  // values are 3240 and 17280.
  EXPECT_EQ(w.Top(), 0.2f * 16200);
  EXPECT_EQ(w.Left(), 0.6f * 28800);
  EXPECT_EQ(w.Width(), 5920);
  EXPECT_EQ(w.Height(), 5400);
  // The host's state file holds the defaults at once.
  const std::string state = SmartWindowFixture::Bytes(f.sys() + "/SmartatUni.BIN");
  // The 32 bytes are eight length words followed by eight value words. The settings follow the
  // four place values, so they start at 16 + 4 * 2 = 24, and each low byte comes first. The size
  // is asserted because the lines below index into the text.
  ASSERT_EQ(state.size(), 32u);
  EXPECT_EQ(static_cast<unsigned char>(state[24]), 2);   // radians
  EXPECT_EQ(static_cast<unsigned char>(state[26]), 12);  // font size
  EXPECT_EQ(static_cast<unsigned char>(state[28]), 4);   // decimal places
  EXPECT_EQ(static_cast<unsigned char>(state[30]), 1);   // grouping order
}

// Size 0 is unusable and becomes 12. Size 11 can be used but has no menu item, so it is kept and
// applied with no item ticked; an activation must not round it to a neighbour.
TEST(SmartWindowActivation, FontSizeMarksOnlyAnOfferedSize) {
  const struct {
    Integer size, kept;
    int checkedItem;  // index into the five items, -1 none
  } cases[] = {{0, 12, 1}, {11, 11, -1}, {18, 18, 4}};
  for (const auto& c : cases) {
    SmartWindowFixture f;
    smallfrm4& w = f.smart();
    f.p.settings().gFontSizeSmart = c.size;
    w.Form_Activate();
    SCOPED_TRACE(c.size);
    EXPECT_EQ(f.p.settings().gFontSizeSmart, c.kept);
    Menu* items[] = {&w.mnuTovikFontSize10, &w.mnuTovikFontSize12, &w.mnuTovikFontSize14, &w.mnuTovikFontSize16,
                     &w.mnuTovikFontSize18};
    // The index -1 equals no i, so that case demands that all five items are unticked.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(items[i]->Checked(), i == c.checkedItem) << i;
    EXPECT_EQ(w.smrText1.FontSize(), c.kept);
  }
}

// Orders 1 to 4 have a menu item each. For 0 and 5 the menu's copy keeps its starting 0 and no
// item is ticked, which shows that no order was run.
TEST(SmartWindowActivation, KeptGroupingOrderIsAppliedAndUnknownOnesRunNothing) {
  for (Integer order : {0, 2, 4, 5}) {
    SCOPED_TRACE(order);
    SmartWindowFixture f;
    f.p.settings().gGrupeOrdNum = order;
    f.p.settings().gGrupeOrdNumMenu = 0;
    smallfrm4& w = f.smart();
    w.Form_Activate();
    const bool known = order >= 1 && order <= 4;
    EXPECT_EQ(f.p.settings().gGrupeOrdNumMenu, known ? order : 0);
    Menu* items[] = {&w.mnuTovikGrupeAufSteigendUndX, &w.mnuTovikGrupeAbSteigendUndX,
                     &w.mnuTovikXundGrupeAufsteigend, &w.mnuTovikXundGrupeAbsteigend};
    // The orders count from 1 and the array from 0, hence i + 1: order 2 belongs to items[1].
    for (int i = 0; i < 4; ++i) EXPECT_EQ(items[i]->Checked(), i + 1 == order) << i;
  }
}

// With gFormZRopenflag set, the activation leaves the visibility of the edit button alone. The
// button is hidden beforehand, so it can be seen whether the activation brought it back.
TEST(SmartWindowActivation, EditButtonsStayAsTheyAreFromTheFinanceSide) {
  for (Integer zr : {0, 1}) {
    SmartWindowFixture f;
    f.p.navigation().gFormZRopenflag = zr;
    smallfrm4& w = f.smart();
    w.cmdEdit1.setVisible(false);
    w.Show();
    EXPECT_EQ(w.cmdEdit1.Visible(), zr == 0);
    EXPECT_FALSE(w.cmdG.Visible());
  }
}

TEST(SmartWindowLayout, NarrowWindowGivesMinimumSizesAndShortCaptions) {
  SmartWindowFixture f;
  smallfrm4& w = f.smart();
  w.Show();
  // The size asked for lies below both limits, so the window corrects itself to 5920 by 2950 and
  // the layout uses the corrected size. The rows are 5620 wide, 300 less than the window. The edit
  // buttons are placed from the right: 5620 - 2500 = 3120 for the second, and another 2500 + 50
  // less, 570, for the first.
  w.userMoveResize(1000, 1000, 3000, 2000);
  EXPECT_EQ(w.Width(), 5920);
  EXPECT_EQ(w.Height(), 2950);
  EXPECT_EQ(w.smrText1.Width(), 5620);
  EXPECT_EQ(w.FormelsammlungLGS.Width(), 5620);
  EXPECT_EQ(w.ListLGSVab.Width(), 5620);
  EXPECT_EQ(w.cmdCBO1.Width(), 2470);
  EXPECT_EQ(w.cmdGLloeschen.Left(), 2570);
  EXPECT_EQ(w.cmdUnDo.Left(), 4120);
  EXPECT_EQ(w.cmdEdit1.Top(), w.ScaleHeight() - 450);
  EXPECT_EQ(w.cmdEdit2.Left(), 5620 - 2500);
  EXPECT_EQ(w.cmdEdit1.Left(), 5620 - 2500 - 2500 - 50);
  EXPECT_FALSE(w.cmdRun.Visible());
  EXPECT_TRUE(w.cmdVariLoeschen.Visible());
}

// The two widths lie on either side of the limit, and 9000 itself already gets the long captions.
// The group button keeps the same text at both.
TEST(SmartWindowLayout, CaptionsSwitchAtNineThousandTwips) {
  const struct {
    Single width;
    const char* deleteLine;
    const char* down;
    const char* clearResults;
  } cases[] = {{8999, "ClsL", "Down", "Cls"}, {9000, "Delete line", "Line down", "Delete"}};
  for (const auto& c : cases) {
    SmartWindowFixture f;
    smallfrm4& w = f.smart();
    w.Show();
    w.userMoveResize(1000, 1000, c.width, 6000);
    SCOPED_TRACE(c.width);
    EXPECT_EQ(w.cmdGLloeschen.Caption(), c.deleteLine);
    EXPECT_EQ(w.cmdVzeileDown.Caption(), c.down);
    EXPECT_EQ(w.cmdErgCls.Caption(), c.clearResults);
    EXPECT_EQ(w.cmdG.Caption(), "Group");
  }
}

TEST(SmartWindowLayout, TheFirstLayoutLinesUpTheLeftColumn) {
  SmartWindowFixture f;
  smallfrm4& w = f.smart();
  w.Show();  // one layout only: nothing may keep its design place
  // The list's type is spelled out because the controls are of different classes, and a bare
  // braced list of their addresses has no common type to deduce.
  for (const Control* c : std::initializer_list<const Control*>{&w.cmdCBO1, &w.LabelSavefeldI, &w.FormelsammlungLGS,
                                                                 &w.Label2, &w.smrText2, &w.LabelSavefeldII,
                                                                 &w.ListLGSVab}) {
    SCOPED_TRACE(c->Name());
    EXPECT_EQ(c->Left(), w.smrText1.Left());
  }
}

// The two lists get equal halves of what is left below the input line after 2500 twips for the
// other rows. With an inner height of 7600 and an input line ending at 700, that is (7600 - 3200)
// / 2 = 2200 each. If nothing is left, the last height stays, so a list does not get a negative
// one.
TEST(SmartWindowLayout, ListsShareTheFreeHeightAndKeepItWhenNoneIsLeft) {
  SmartWindowFixture f;
  smallfrm4& w = f.smart();
  w.Show();
  w.userMoveResize(1000, 1000, 6000, 8000);
  w.userMoveResize(1000, 1000, 6000, 8000 - 1);  // a second pass settles every rule
  // Computed after the second resize, since both the inner height and the input line's place
  // belong to the final layout.
  const Single expected = (w.ScaleHeight() - (w.smrText1.Top() + w.smrText1.Height() + 2500)) * 0.5f;
  EXPECT_FLOAT_EQ(w.FormelsammlungLGS.Height(), expected);
  EXPECT_FLOAT_EQ(w.ListLGSVab.Height(), expected);
  w.userMoveResize(1000, 1000, 6000, 3000);
  EXPECT_FLOAT_EQ(w.FormelsammlungLGS.Height(), expected);
}

TEST(SmartWindowMenus, AngleItemsOfBarAndPopupAgree) {
  SmartWindowFixture f;
  smallfrm4& w = f.smart();
  w.Show();
  for (Menu* degrees : {&w.mnuGradmass, &w.mnuTovikGradmass}) {
    // Radians are set before each degree click, so that the second item has to make the change
    // itself and cannot pass on the work of the first.
    w.mnuTovikBogenmass_Click();
    degrees->userClick();
    EXPECT_EQ(w.LabelDEGRAD.Caption(), "Degrees are on");
    EXPECT_EQ(w.LabelDEGRAD.ForeColor(), RGB(0, 0, 255));
    EXPECT_TRUE(w.mnuGradmass.Checked());
    EXPECT_TRUE(w.mnuTovikGradmass.Checked());
    EXPECT_FALSE(w.mnuTovikBogenmass.Checked());
    EXPECT_EQ(f.p.settings().gSmartAngleMode, 1);
    EXPECT_EQ(f.p.settings().gDEGflag, -1);
  }
  w.mnuBogenmass.userClick();
  EXPECT_EQ(w.LabelDEGRAD.ForeColor(), RGB(255, 0, 0));
  EXPECT_EQ(f.p.settings().gRADflag, -1);
}

// Choosing a size or an order has to reach three places: the tick or setting in use, the menu's
// copy and the host's state file, where byte 26 holds the font size and byte 30 the order.
TEST(SmartWindowMenus, FontSizeAndGroupingOrderAreSavedForTheHost) {
  SmartWindowFixture f;
  smallfrm4& w = f.smart();
  w.Show();
  // The groups 2 and 1 are out of order on purpose: any regrouping would change the bytes compared
  // at the end.
  SmartWindowFixture::Write(f.equations(), "A=1 '2\r\nB=2 '1\r\n");
  w.mnuTovikFontSize16.userClick();
  w.mnuTovikXundGrupeAbsteigend.userClick();
  EXPECT_TRUE(w.mnuTovikFontSize16.Checked());
  EXPECT_FALSE(w.mnuTovikFontSize12.Checked());
  EXPECT_EQ(w.smrText1.FontSize(), 16);
  EXPECT_EQ(f.p.settings().gGrupeOrdNum, 4);
  EXPECT_EQ(f.p.settings().gGrupeOrdNumMenu, 4);
  const std::string state = SmartWindowFixture::Bytes(f.sys() + "/SmartatUni.BIN");
  ASSERT_EQ(state.size(), 32u);
  EXPECT_EQ(static_cast<unsigned char>(state[26]), 16);
  EXPECT_EQ(static_cast<unsigned char>(state[30]), 4);
  // The lists are not regrouped by choosing the order.
  EXPECT_EQ(SmartWindowFixture::Bytes(f.equations()), "A=1 '2\r\nB=2 '1\r\n");
}

// The label and the menu item advance the same counter. The first click is made above the loop, so
// the loop's 20 bring it to 21; the 22nd step gives grey and sets the counter to 0, from where the
// first colour follows again.
TEST(SmartWindowMenus, ColourCycleEndsInGreyAndStartsAgain) {
  SmartWindowFixture f;
  smallfrm4& w = f.smart();
  w.Label2_Click();
  EXPECT_EQ(w.BackColor(), RGB(137, 138, 165));
  EXPECT_EQ(w.cmdRun.BackColor(), RGB(137, 138, 165));
  for (int i = 2; i <= 21; ++i) w.Label2_Click();
  EXPECT_EQ(w.BackColor(), RGB(200, 157, 60));
  w.mnuChangeColor_Click();
  EXPECT_EQ(w.BackColor(), RGB(170, 170, 170));
  EXPECT_EQ(w.ColourStep(), 0);
  w.Label2_Click();
  EXPECT_EQ(w.BackColor(), RGB(137, 138, 165));
}

TEST(SmartWindowMenus, DecimalPlacesFromTheInputBox) {
  SmartWindowFixture f;
  smallfrm4& w = f.smart();
  // The answer is laid ready before the click, because the box is opened and answered within the
  // click itself.
  f.tp.inputBox().Answer("7");
  w.mnuTovikKommaStelle.userClick();
  EXPECT_EQ(f.p.settings().gDecimalPlacesSmart, 7);
  f.tp.inputBox().Answer("3");
  w.mnuKommastelle.userClick();
  EXPECT_EQ(f.p.settings().gDecimalPlacesSmart, 3);
  EXPECT_EQ(f.tp.inputBox().calls.back().prompt, f.txt(Tbl::gTxtPrompt, 5));
}

TEST(SmartWindowMenus, DecimalPlacesSaveTheStateOfTheRightHost) {
  const struct {
    const char* host;
    bool popup;
    std::vector<std::string> uniCalls;
  } cases[] = {
      {"SmartatUni", true, {"RaiseForm4DeckHoldOnUni"}},
      {"SmartatKM2", true, {}},
      {"SmartatAB", false, {"RaiseForm4DeckHoldOnUni", "RaiseForm4DeckOptionUni"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.host) + (c.popup ? " popup" : " settings"));
    SmartWindowFixture f;
    f.p.smartHandOver().gSmartHostKey = c.host;
    smallfrm4& w = f.smart();
    f.tp.inputBox().Answer("6");
    (c.popup ? w.mnuTovikKommaStelle : w.mnuKommastelle).userClick();
    EXPECT_EQ(f.p.settings().gDecimalPlacesSmart, 6);
    EXPECT_EQ(f.p.windows().form<SmartUniStandIn>("form4").calls, c.uniCalls);
  }
}

// Text and number are handed over together: the field shows " 4" with a blank for the sign, and
// gTRB holds the 4 itself. The pocket calculator is filled without being shown.
TEST(SmartWindowMenus, ResultGoesToThePocketCalculator) {
  SmartWindowFixture f;
  smallfrm4& w = f.smart();
  f.p.navigation().gLastResult = -2.5;
  w.mnuErgebnisANa_Click();
  f.p.navigation().gLastResult = 4;
  w.mnuErgebnisANb_Click();
  form1& pocket = f.p.windows().form<form1>("form1");
  EXPECT_EQ(pocket.Text1.Text(), "-2.5");
  EXPECT_EQ(pocket.gTRA, -2.5);
  EXPECT_EQ(pocket.Text2.Text(), " 4");
  EXPECT_EQ(pocket.gTRB, 4);
  EXPECT_FALSE(pocket.Visible());
}

TEST(SmartWindowMenus, CtrlKeysClearTheInputLines) {
  SmartWindowFixture f;
  smallfrm4& w = f.smart();
  w.smrText1.setText("1+2");
  w.smrText2.setText("A=1");
  w.cmdCBO1.setText(" = 3");
  // 89 and 66 are the key codes of Y and B, and the second argument 2 stands for the Ctrl key. Y
  // without Ctrl must clear nothing, or typing that letter would wipe the line.
  Integer y = 89, b = 66, other = 89;
  w.Form_KeyUp(other, 0);
  EXPECT_EQ(w.smrText1.Text(), "1+2");
  w.Form_KeyUp(y, 2);
  EXPECT_EQ(w.smrText1.Text(), "");
  EXPECT_EQ(w.cmdCBO1.Text(), "");
  EXPECT_EQ(w.smrText2.Text(), "A=1");
  w.Form_KeyUp(b, 2);
  EXPECT_EQ(w.smrText2.Text(), "");
}

// Going back closes the edit window along with the calculator, and its place has to be saved on
// the way.
TEST(SmartWindowMenus, BackSavesAndHidesTheEditWindows) {
  SmartWindowFixture f;
  smallfrm4& w = f.smart();
  w.Show();
  w.cmdEdit1_Click();
  ASSERT_TRUE(f.edit1().Visible());
  f.edit1().Move(1234, 2345, 5000, 4000);
  w.mnuBack.userClick();
  EXPECT_FALSE(w.Visible());
  EXPECT_FALSE(f.edit1().Visible());
  const std::string place = SmartWindowFixture::Bytes(f.sys() + "/SmartED1atUni.BIN");
  // A place file has 16 bytes, four length words and four value words, so the top starts at byte 8
  // and the left at byte 10. Move takes the left first, which is why 2345 is found before 1234.
  // Each pair is put together from its low byte and its high byte.
  ASSERT_EQ(place.size(), 16u);
  EXPECT_EQ(static_cast<unsigned char>(place[8]) | (static_cast<unsigned char>(place[9]) << 8), 2345);
  EXPECT_EQ(static_cast<unsigned char>(place[10]) | (static_cast<unsigned char>(place[11]) << 8), 1234);
}

TEST(SmartWindowPanels, VariableFrameAndListDragging) {
  SmartWindowFixture f;
  smallfrm4& w = f.smart();
  w.mnuVariable_Click();
  EXPECT_TRUE(w.FrameVariDek.Visible());
  w.LStep.userDblClick();
  EXPECT_FALSE(w.FrameVariDek.Visible());
  Integer enter = 13;
  w.TextAnfW.setBackColor(RGB(1, 2, 3));
  w.DeclarationField_KeyPress(w.TextAnfW, enter);
  EXPECT_EQ(w.TextAnfW.BackColor(), RGB(255, 255, 255));

  // This click starts the dragging: from here the list follows the mouse until a line is chosen. A
  // hidden list stays where it is, although the mouse moves on.
  w.mnuVariList_Click();
  w.Form_MouseMove(0, 0, 700, 900);
  EXPECT_EQ(w.ListLGSVab.Left(), 700);
  EXPECT_EQ(w.ListLGSVab.Top(), 900);
  w.ListLGSVab.setVisible(false);
  w.Form_MouseMove(0, 0, 10, 20);
  EXPECT_EQ(w.ListLGSVab.Left(), 700);
  w.ListLGSVab.setVisible(true);
  w.ListLGSVab.AddItem("A=1");
  // Choosing a line does two things: it ends the dragging, so later mouse moves leave the list in
  // place, and it copies the line to the input field for constants.
  w.ListLGSVab.userSelect(0);
  EXPECT_FALSE(w.gMoveXY);
  EXPECT_EQ(w.smrText2.Text(), "A=1");
}

// The declaration panel shows wholly inside the window, at the size the
// window opens with and after it was made smaller; a place the user dragged
// it to inside the window is kept.
TEST(SmartWindowPanels, TheVariablePanelShowsInsideTheWindow) {
  SmartWindowFixture f;
  smallfrm4& w = f.smart();
  w.Show();
  // Measured against the inner area, not the window's outer size, since the frame and title would
  // otherwise count as free room. It reads the current values at each call and so serves before
  // and after the resizing.
  auto inside = [&w] {
    const Frame& p = w.FrameVariDek;
    return p.Left() >= 0 && p.Top() >= 0 && p.Left() + p.Width() <= w.ScaleWidth() &&
           p.Top() + p.Height() <= w.ScaleHeight();
  };
  w.mnuVariable_Click();
  ASSERT_TRUE(w.FrameVariDek.Visible());
  EXPECT_TRUE(inside()) << w.FrameVariDek.Left() << " " << w.FrameVariDek.Top() << " in " << w.ScaleWidth() << " x "
                        << w.ScaleHeight();
  EXPECT_EQ(w.ActiveControl(), &w.TextVari);
  // A drop puts the panel's upper left corner at the given point. The enlargement that follows
  // must not move it back to a place of the window's own choice.
  w.Form_DragDrop(w.FrameVariDek, 200, 300);
  w.Move(w.Left(), w.Top(), w.Width() + 600, w.Height() + 600);
  EXPECT_EQ(w.FrameVariDek.Left(), 200);
  EXPECT_EQ(w.FrameVariDek.Top(), 300);
  // Dropped 100 twips from the lower right corner, the panel reaches beyond the window. The resize
  // to 5920 by 4000 has to bring it wholly inside again.
  w.Form_DragDrop(w.FrameVariDek, w.ScaleWidth() - 100, w.ScaleHeight() - 100);
  w.Move(w.Left(), w.Top(), 5920, 4000);
  EXPECT_TRUE(inside());
}

}  // namespace
}  // namespace kv::test
