#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "common/folder_state.h"
#include "common/navigation_state.h"
#include "common/settings_state.h"
#include "common/smart_hand_over_state.h"
#include "common/window_positions.h"
#include "plot/plot_fixture.h"
#include "plot/plot_state.h"

namespace kv::test {
namespace {

class PlotWindowTest : public PlotTest {
 protected:
  // The window shown with its scaling frame open, so that every parameter
  // field takes keys.
  frmPlott& ShownWithScaling() {
    W().Show();
    W().cmdSkalierung.userClick();
    return W();
  }
};

// The settings a first start gives.
void ExpectFirstStartSettings(const PlotSettings& s) {
  EXPECT_EQ(s.width, 10800);
  EXPECT_EQ(s.fontSize, 12);
  EXPECT_EQ(s.decimalPlaces, 4);
  EXPECT_EQ(s.groupOrder, 1);
  EXPECT_EQ(s.plotMode, 1);
  EXPECT_EQ(s.coordinateMode, 1);
}

TEST_F(PlotWindowTest, StartUpStateAndTexts) {
  frmPlott& w = W();
  EXPECT_EQ(w.Caption(), p.txt(Tbl::gTxtModuleName, 7));
  EXPECT_EQ(tp->part<PlotState>().gAutoScaleflag, -1);
  EXPECT_EQ(tp->part<PlotState>().gCurveWidth, 3);
  EXPECT_EQ(tp->part<PlotState>().gAxisWidth, 4);
  EXPECT_EQ(tp->part<PlotState>().gCurveColor, RGB(255, 0, 0));
  EXPECT_EQ(w.pAxisColor, RGB(100, 100, 0));
  EXPECT_FALSE(G().Visible());
  for (Control* hidden : std::initializer_list<Control*>{&w.Frame1b, &w.FrameColorLine, &w.FrameList1, &w.FrameList2,
                                                         &w.cmdG2, &w.cmdSaveK, &w.cmdGet, &w.LabelZustandanzeigen,
                                                         &w.cmdPlotDataSet, &w.cmdChangeKoorSys})
    EXPECT_FALSE(hidden->Visible()) << hidden->Name();
  for (Control* shown : std::initializer_list<Control*>{&w.Frame1, &w.rText1, &w.rText2, &w.cmdRun, &w.cmdCls,
                                                        &w.cmdSkalierung, &w.cmdLineUP})
    EXPECT_TRUE(shown->Visible()) << shown->Name();
  EXPECT_EQ(w.findMenu("mnuFontSize10").Caption(), "Fontsize  10");
  EXPECT_EQ(w.findMenu("mnuTovikFontSize20").Caption(), w.findMenu("mnuFontSize20").Caption());
  EXPECT_EQ(w.findMenu("mnuTovikOnLinePlot").Caption(), p.txt(Tbl::gTxtPlotMenu, 16));
  EXPECT_FALSE(w.findMenu("mnuTovikPlott").Visible());
  EXPECT_EQ(w.cmdCol[4]->Caption(), "?");
  EXPECT_EQ(w.cmdCol[26]->Left(), 950);  // fourth in the first row
  EXPECT_EQ(w.cmdCol[7]->Left(), 1850);  // the wider gap before the seventh
  // The five store and font files exist after the load.
  EXPECT_TRUE(FileExists(tp->folders().gDataFolder + "/PlotEquations.txt"));
  EXPECT_TRUE(FileExists(tp->folders().gDeckFolder + "/FRMPLOTTFS3.BIN"));
}

TEST_F(PlotWindowTest, LayoutKeepsTheMinimumAndSpreadsTheRows) {
  frmPlott& w = W();
  w.Show();
  // At the smallest size the window keeps a row of each store list above
  // the edit buttons, growing beyond 6500 twips where the lines need it.
  for (Integer fontSize : {12, 20}) {
    SCOPED_TRACE(fontSize);
    w.mnuFontSize_Click(fontSize);
    w.Move(0, 0, 9000, 5000);
    EXPECT_EQ(w.Width(), 10800);
    EXPECT_GE(w.Height(), 6500);
    const float row = tp.textMetrics().TextHeight("Ag", w.PlottEqList.Font());
    EXPECT_GE(w.PlottEqList.Height(), row);
    EXPECT_EQ(w.FunListVab.Height(), w.PlottEqList.Height());
    EXPECT_LT(w.PlottEqList.Top() + w.PlottEqList.Height(), w.Label2.Top());
    EXPECT_LT(w.Label2.Top() + w.Label2.Height(), w.rText2.Top());
    EXPECT_LT(w.rText2.Top() + w.rText2.Height(), w.LabelPlottFunListVab.Top());
    EXPECT_LT(w.FunListVab.Top() + w.FunListVab.Height(), w.cmdPlottEdit1.Top());
    EXPECT_LE(w.cmdPlottEdit1.Top() + w.cmdPlottEdit1.Height(), w.ScaleHeight());
  }
  w.mnuFontSize_Click(12);
  w.Move(0, 0, 12000, 9000);
  EXPECT_EQ(w.Frame1.Width(), (12000 - 650) / 2.0f);
  EXPECT_EQ(w.Frame1b.Left(), w.Frame1.Left() + w.Frame1.Width() + 100);
  EXPECT_FLOAT_EQ(w.TextAW.Width(), (5675 - 250) / 4.0f);
  const Integer bw = CInt((w.rText1.Width() - 300.0) / 7);
  EXPECT_EQ(w.cmdRun.Width(), bw);
  EXPECT_EQ(w.cmdUnDo.Left() + w.cmdUnDo.Width(), w.rText1.Left() + w.rText1.Width());
  EXPECT_EQ(w.cmdG2.Left(), w.cmdG.Left());
  // Nothing of the constant section falls below the client area.
  EXPECT_LE(w.FunListVab.Top(), w.ScaleHeight());
  EXPECT_EQ(w.cmdRun.Caption(), p.txt(Tbl::gTxtCap, 1));
}

TEST_F(PlotWindowTest, FrameFieldsShowTheirWholeLineAndCaptionsStayInTheirFrames) {
  frmPlott& w = W();
  w.Show();
  for (Single width : {10800.0f, 12000.0f, 16000.0f}) {
    SCOPED_TRACE(width);
    w.Move(0, 0, width, 9000);
    for (TextBox* f : {&w.TextLVari, &w.TextAW, &w.TextEW, &w.TextStep, &w.TextAx, &w.TextBx, &w.TextAy, &w.TextBy})
      EXPECT_GE(f->Height(), tp.textMetrics().TextHeight("Ag", f->Font()) + 8 * 15) << f->Name();
    for (Label* l : {&w.Label3, &w.LAW, &w.LEW, &w.LStep})
      EXPECT_LE(l->Left() + l->Width(), w.TextStep.Left() + w.TextStep.Width()) << l->Name();
    EXPECT_LE(w.TextLVari.Top() + w.TextLVari.Height(), w.Frame1.Height());
    for (Label* l : {&w.LSKxmi, &w.LSKxp, &w.Lskyp, &w.Lskymi}) {
      EXPECT_LE(l->Left() + l->Width(), w.TextBy.Left() + w.TextBy.Width()) << l->Name();
      EXPECT_LE(l->Top() + l->Height(), w.TextAx.Top()) << l->Name();
    }
    // The shown scaling frame covers the button that opened it.
    EXPECT_GE(w.Frame1b.Left() + w.Frame1b.Width(), w.cmdSkalierung.Left() + w.cmdSkalierung.Width());
  }
}

TEST_F(PlotWindowTest, FieldChainsReturnAndBackspace) {
  frmPlott& w = W();
  w.Show();
  w.TextAW.SetFocus();
  // "2,5" is not one number: its leading 2 is not taken.
  w.TextAW.setText("2,5");
  w.TextAW.userKey(13, 0, 13);
  EXPECT_EQ(Messages(), std::vector<std::string>{
                            "Error! \n\r This text is not one number:\n\r<      2,5      >\n\r(ErrPlotten037)"});
  EXPECT_EQ(w.ActiveControl(), &w.TextAW);
  tp.fakes.messageBox->calls.clear();
  w.TextAW.setText("2.5");
  w.TextAW.userKey(13, 0, 13);
  EXPECT_DOUBLE_EQ(w.pStartValue, 2.5);
  EXPECT_EQ(w.ActiveControl(), &w.TextEW);
  w.TextEW.setText("5");
  w.TextEW.userKey(8, 0, 8);
  EXPECT_EQ(w.TextEW.Text(), "");
  EXPECT_DOUBLE_EQ(w.pEndValue, 0);
  w.TextStep.setText("0.5.1");
  w.TextStep.SetFocus();
  w.TextStep.userKey(13, 0, 13);
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_EQ(w.ActiveControl(), &w.TextStep);
  // A key in a range field switches to manual scaling.
  ASSERT_EQ(tp->part<PlotState>().gAutoScaleflag, -1);
  w.cmdSkalierung.userClick();
  ASSERT_TRUE(w.Frame1b.Visible());
  w.TextAx.SetFocus();
  w.TextAx.userType("7");
  EXPECT_EQ(tp->part<PlotState>().gAutoScaleflag, 0);
  EXPECT_TRUE(w.cmdAutoOff.FontBold());
}

TEST_F(PlotWindowTest, RefusedPenWidthKeepsThePreviousOne) {
  frmPlott& w = W();
  w.Show();
  for (const char* typed : {"0", "-2", "abc", "999"}) {
    tp.fakes.messageBox->calls.clear();
    w.TextDW.setText(typed);
    w.TakePenWidth(w.TextDW, tp->part<PlotState>().gCurveWidth);
    EXPECT_EQ(tp->part<PlotState>().gCurveWidth, 3) << typed;
    EXPECT_EQ(Messages().size(), 1u) << typed;
  }
  w.TextDkd.setText("2.5");
  w.TakePenWidth(w.TextDkd, tp->part<PlotState>().gAxisWidth);
  EXPECT_EQ(tp->part<PlotState>().gAxisWidth, 2);
  tp.fakes.messageBox->calls.clear();
  Define("Y=X", "X", "0", "3", "1");
  Run();
  EXPECT_TRUE(Messages().empty()) << Messages().front();
}

TEST_F(PlotWindowTest, ColourButtonsAndCancelledDialog) {
  frmPlott& w = W();
  w.ColourButton_Click(23);
  EXPECT_EQ(tp->part<PlotState>().gCurveColor, RGB(0, 0, 255));
  EXPECT_EQ(w.cmdCurveCol.BackColor(), RGB(0, 0, 255));
  tp.fakes.commonDialog->Cancel();
  w.ColourButton_Click(4);
  EXPECT_EQ(tp->part<PlotState>().gCurveColor, RGB(0, 0, 255));
  tp.fakes.commonDialog->ChooseColor(RGB(1, 2, 3));
  w.ColourButton_Click(4);
  EXPECT_EQ(tp->part<PlotState>().gCurveColor, RGB(1, 2, 3));
}

TEST_F(PlotWindowTest, ModeSwitchesMarkTheirButtons) {
  frmPlott& w = W();
  w.cmdMPon_Click();
  EXPECT_EQ(tp->part<PlotState>().gMultiPlotflag, -1);
  EXPECT_EQ(w.cmdMPon.BackColor(), kActiveModeColor);
  EXPECT_TRUE(w.cmdMPon.FontBold());
  EXPECT_FALSE(w.cmdMPoff.FontBold());
  w.cmdAutoOn_Click();
  EXPECT_EQ(w.cmdAutoOn.BackColor(), kAutoScaleOnColor);
  w.mnuOnLinePlot_Click();
  EXPECT_EQ(w.pOnLinePlotflag, -1);
  EXPECT_EQ(tp->part<PlotState>().gOnLinePlotMode, 2);
  EXPECT_TRUE(w.findMenu("mnuTovikOnLinePlot").Checked());
  EXPECT_FALSE(w.findMenu("mnuOffLinePlot").Checked());
  EXPECT_TRUE(w.LabelInfoONOFF.Visible());
  w.RaiseGradmassClick();
  EXPECT_EQ(tp->settings().gDEGflag, -1);
  EXPECT_TRUE(w.findMenu("mnuTovikGradmass").Checked());
}

TEST_F(PlotWindowTest, SettingsRoundTripAndFallbacks) {
  const std::string path = tp->folders().gDeckFolder + "/DeckfrmPlott.BIN";
  const IScreen& screen = *tp.fakes.screen;
  PlotSettings saved;
  saved.top = 300;
  saved.left = 400;
  saved.height = 8000;
  saved.width = 12000;
  saved.fontSize = 16;
  saved.colourNumber = 7;
  saved.angleMode = 1;
  saved.decimalPlaces = 9;
  saved.groupOrder = 3;
  saved.plotMode = 2;
  saved.coordinateMode = 2;
  WritePlotSettings(*tp, path, saved);
  EXPECT_EQ(ReadPlotSettings(path, screen), saved);

  // Missing file: the first-start defaults.
  const PlotSettings first = ReadPlotSettings(tp->folders().gDeckFolder + "/none.BIN", screen);
  EXPECT_EQ(first.width, 10800);
  EXPECT_EQ(first.height, 8500);
  EXPECT_EQ(first.fontSize, 12);
  EXPECT_EQ(first.decimalPlaces, 4);
  // Values out of range fall back one by one.
  WriteDeckValues(path, {300, 400, 100, 50, 0, 77, 5, 99, -1, 9, 7, 0});
  const PlotSettings bad = ReadPlotSettings(path, screen);
  ExpectFirstStartSettings(bad);
  EXPECT_EQ(bad.colourNumber, 0);
}

TEST_F(PlotWindowTest, ActivationAppliesTheFileAndFirstStartWritesIt) {
  frmPlott& w = W();
  tp->navigation().gFirstStartflag = 0;
  w.Form_Activate();
  EXPECT_EQ(tp->navigation().gFirstStartflag, 1);
  EXPECT_EQ(tp->settings().gDecimalPlaces, 4);
  EXPECT_EQ(w.Width(), 10800);
  EXPECT_EQ(w.pOnLinePlotflag, 0);
  w.mnuFontSize_Click(18);
  w.mnuOnLinePlot_Click();
  w.DeckHoldOnfrmPlott();
  w.Form_Activate();
  EXPECT_EQ(tp->settings().gFontSizePlott, 18);
  EXPECT_EQ(w.pOnLinePlotflag, -1);
  EXPECT_TRUE(w.findMenu("mnuFontSize18").Checked());
  EXPECT_EQ(w.rText1.FontSize(), 18);
}

TEST_F(PlotWindowTest, ColourFrameFollowsTheDragOverTheWindow) {
  frmPlott& w = W();
  w.Show();
  w.findMenu("mnuFarbeUndStiftstaerke").Click();
  ASSERT_TRUE(w.FrameColorLine.Visible());
  const Single left = w.FrameColorLine.Left();
  WindowSystem& ws = p.windows();
  w.FrameColorLine.userMouseDown(vbLeftButton, 0, 5, 5);
  ASSERT_EQ(ws.dragSource(), &w.FrameColorLine);
  ws.dragMove(w, nullptr, 300, 200);
  EXPECT_NE(w.FrameColorLine.Left(), left);
  EXPECT_NEAR(w.FrameColorLine.Left(), w.ScaleX(300, vbPixels, vbTwips), 16);
  EXPECT_NEAR(w.FrameColorLine.Top(), w.ScaleY(200, vbPixels, vbTwips), 16);
  // Moving on over the frame, or a button on it, it keeps following.
  ws.dragMove(w, &w.FrameColorLine, 40, 30);
  EXPECT_NEAR(w.FrameColorLine.Left(), w.ScaleX(340, vbPixels, vbTwips), 16);
  EXPECT_NEAR(w.FrameColorLine.Top(), w.ScaleY(230, vbPixels, vbTwips), 16);
  const Single buttonLeft = w.cmdCol[5]->Left(), buttonTop = w.cmdCol[5]->Top();
  ws.dragMove(w, w.cmdCol[5], 3, 2);
  EXPECT_NEAR(w.FrameColorLine.Left(), w.ScaleX(340, vbPixels, vbTwips) + buttonLeft + 45, 16);
  EXPECT_NEAR(w.FrameColorLine.Top(), w.ScaleY(230, vbPixels, vbTwips) + buttonTop + 30, 16);
  ws.dragDrop(w, nullptr, 300, 200);
  EXPECT_FALSE(ws.dragSource());
  // Another control dragged over the frame does not move it.
  const Single left2 = w.FrameColorLine.Left();
  if (w.FrameColorLine.DragOver) w.FrameColorLine.DragOver(w.rText1, 10, 10, vbOver);
  EXPECT_EQ(w.FrameColorLine.Left(), left2);
}

TEST_F(PlotWindowTest, ResetGivesTheFirstStartStateAndKeepsColoursAndPens) {
  frmPlott& w = W();
  w.Show();
  tp->navigation().gFirstStartflag = 1;
  w.Form_Activate();
  PlotState& plot = tp->part<PlotState>();
  w.cmdSkalierung.userClick();
  ASSERT_TRUE(w.Frame1b.Visible());
  w.mnuFontSize_Click(18);
  w.mnuOnLinePlot_Click();
  w.mnuPolarCoorSyst_Click();
  w.mnuGroupOrder_Click(3);
  w.cmdMPon_Click();
  w.ColourButton_Click(23);
  w.TextDW.setText("7");
  w.TakePenWidth(w.TextDW, plot.gCurveWidth);
  w.Frame1.setBackColor(RGB(1, 2, 3));
  w.cmdRun.setBackColor(RGB(1, 2, 3));
  w.Move(100, 100, 16000, 12000);
  G().Move(0, 0, 3000, 3000);
  w.DeckHoldOnfrmPlott();

  w.findMenu("mnuTovikResetWindow").Click();
  EXPECT_FALSE(w.Frame1b.Visible());
  EXPECT_TRUE(w.cmdSkalierung.Visible());
  EXPECT_EQ(w.cmdSkalierung.Caption(), p.txt(Tbl::gTxtPlotCap, 20));
  EXPECT_EQ(w.BackColor(), kPlotWindowColor);
  EXPECT_EQ(w.Frame1.BackColor(), kPlotWindowColor);
  EXPECT_EQ(w.cmdRun.BackColor(), kPlotWindowColor);
  EXPECT_EQ(w.cmdMPoff.BackColor(), kActiveModeColor);
  EXPECT_EQ(w.Width(), 10800);
  EXPECT_EQ(w.Height(), 8500);
  EXPECT_EQ(G().Left(), 5500);
  EXPECT_EQ(G().Top(), 3500);
  EXPECT_EQ(G().Width(), 7000);
  EXPECT_EQ(tp->settings().gFontSizePlott, 12);
  EXPECT_EQ(tp->settings().gDecimalPlaces, 4);
  EXPECT_EQ(tp->settings().gGrupeOrdNum, 1);
  EXPECT_EQ(w.pOnLinePlotflag, 0);
  EXPECT_EQ(tp->settings().gPolarflag, 0);
  EXPECT_TRUE(w.findMenu("mnuAufsteigendUndX").Checked());
  EXPECT_EQ(w.gWinColorNumPlott, 0);
  // Curve colour, pen widths and multi-plot stay.
  EXPECT_EQ(plot.gCurveColor, RGB(0, 0, 255));
  EXPECT_EQ(plot.gCurveWidth, 7);
  EXPECT_EQ(plot.gMultiPlotflag, -1);
  ExpectFirstStartSettings(ReadPlotSettings(w.SettingsPath(), *tp.fakes.screen));
}

TEST_F(PlotWindowTest, DecimalPlacesPromptKeepsTheAnswerInTheSettingsFile) {
  frmPlott& w = W();
  w.Show();
  tp->navigation().gFirstStartflag = 1;
  w.Form_Activate();
  tp.inputBox().Answer("7");
  w.findMenu("mnuKommastelle").Click();
  EXPECT_EQ(tp->settings().gDecimalPlaces, 7);
  w.Form_Activate();  // reads the file back
  EXPECT_EQ(tp->settings().gDecimalPlaces, 7);
  // A refused or cancelled answer keeps the setting, as everywhere else.
  for (const char* answer : {"99", "abc", ""}) {
    tp.fakes.messageBox->calls.clear();
    tp.inputBox().Answer(answer);
    w.findMenu("mnuKommastelle").Click();
    EXPECT_EQ(tp->settings().gDecimalPlaces, 7) << answer;
    EXPECT_EQ(Messages().size(), *answer ? 1u : 0u) << answer;
  }
}

// The store menus are shown; the favourite line, loading sub-equations and
// the value list stay hidden as the design has them, also after a reset,
// and their handlers still open their windows from code.
TEST_F(PlotWindowTest, StoreMenusAreShownAndTheDesignsHiddenItemsStayHidden) {
  frmPlott& w = W();
  w.Show();
  tp->navigation().gFirstStartflag = 0;
  w.Form_Activate();
  w.Move(0, 0, 14000, 10000);
  w.mnuResetWindow_Click();
  for (const char* shown : {"mnuTeilgleichungen", "mnuFormelnfeldloeschen", "mnuKonstantenfeldloeschen",
                            "mnuFormelnLaden", "mnuKonstanteLaden", "mnuTeilgleichungSpeichern"})
    EXPECT_TRUE(w.findMenu(shown).Visible()) << shown;
  for (const char* hidden : {"mnuFavoriteLines", "mnuTeilgleichungLaden", "mnuVariList"}) {
    EXPECT_FALSE(w.findMenu(hidden).Visible()) << hidden;
    EXPECT_FALSE(w.findMenu(hidden).reachableFromBar()) << hidden;
  }
  EXPECT_EQ(w.findMenu("mnuVariList").Caption(), "VariList");
  w.findMenu("mnuFavoriteLines").Click();
  EXPECT_TRUE(p.windows().form(kPlotFavoLine.window).Visible());
}

TEST_F(PlotWindowTest, BackHidesItsWindowsAndLeavesTheGraphPlaceUnsaved) {
  frmPlott& w = W();
  w.Show();
  Define("Y=X", "X", "0", "3", "1");
  Run();
  ASSERT_TRUE(G().Visible());
  w.cmdPlottEdit1.userClick();
  Form& edit = p.windows().form("frmPlottEdit1");
  ASSERT_TRUE(edit.Visible());
  edit.Move(1000, 2000, 5000, 4000);
  const std::string graphPlace = tp->folders().gDeckFolder + "/DeckfrmP1.BIN";
  std::filesystem::remove(graphPlace);
  w.findMenu("mnuBack").Click();
  EXPECT_FALSE(w.Visible());
  EXPECT_FALSE(G().Visible());
  EXPECT_FALSE(edit.Visible());
  EXPECT_TRUE(p.windows().form("FormH").Visible());
  EXPECT_EQ(ReadDeckRecord(tp->folders().gDeckFolder + "/DeckfrmPlottEdit1.BIN"), (DeckRecord{2000, 1000, 4000, 5000}));
  EXPECT_FALSE(std::filesystem::exists(graphPlace));
  EXPECT_EQ(tp->smartHandOver().gSmartHostKey, "SmartatPlott");
  EXPECT_FALSE(tp.programControl().Ended());
}

TEST_F(PlotWindowTest, CtrlKeysEmptyTheirLineAndMenusOpenTheirWindows) {
  frmPlott& w = W();
  w.Show();
  w.rText1.setText("Y=X");
  w.rText2.setText("A=1");
  const struct {
    Integer key, shift;
    const char* line1;
    const char* line2;
  } cases[] = {{'Y', vbShiftMask | vbCtrlMask, "Y=X", "A=1"}, {'Y', 0, "Y=X", "A=1"},
               {'B', vbCtrlMask, "Y=X", ""},                   {'Y', vbCtrlMask, "", ""}};
  for (const auto& c : cases) {
    Integer key = c.key;
    w.Form_KeyUp(key, c.shift);
    EXPECT_EQ(w.rText1.Text(), c.line1) << c.key << " " << c.shift;
    EXPECT_EQ(w.rText2.Text(), c.line2) << c.key << " " << c.shift;
  }
  EXPECT_EQ(w.ActiveControl(), &w.rText1);

  w.findMenu("mnusmartRechner").Click();
  EXPECT_TRUE(p.windows().form("smallfrm4").Visible());
  EXPECT_EQ(tp->smartHandOver().gSmartHostKey, "SmartatPlott");
  w.findMenu("mnuAboutKVL").Click();
  EXPECT_TRUE(p.windows().form("frmAboutKvl").Visible());
  // Without the manual the menu says so once.
  tp.fakes.messageBox->calls.clear();
  w.findMenu("mnuKvlFunktionen").Click();
  EXPECT_EQ(Messages(), std::vector<std::string>{p.txt(Tbl::gTxtMsg, 31)});
}

// The store menus take their Ctrl keys from a field before the field sees
// them; the key of the hidden item does nothing, and Ctrl+Y and Ctrl+B,
// which the window handles itself, still empty their lines.
TEST_F(PlotWindowTest, StoreMenusTakeTheirCtrlKeys) {
  using Kind = FakeCommonDialog::Kind;
  enum class Does { Dialog, Ask, Nothing };
  frmPlott& w = W();
  w.Show();
  const struct {
    char key;
    const char* menu;
    Does does;
    Kind dialog = Kind::Save;
  } cases[] = {
      {'S', "mnuFormelnspeichern", Does::Dialog, Kind::Save},
      {'P', "mnuKonstantespeichern", Does::Dialog, Kind::Save},
      {'T', "mnuTeilgleichungSpeichern", Does::Dialog, Kind::Save},
      {'L', "mnuFormelnLaden", Does::Dialog, Kind::Open},
      {'A', "mnuKonstanteLaden", Does::Dialog, Kind::Open},
      {'I', "mnuTeilgleichungLaden", Does::Nothing},  // hidden
      {'F', "mnuFormelnfeldloeschen", Does::Ask},
      {'K', "mnuKonstantenfeldloeschen", Does::Ask},
  };
  FakeCommonDialog::Answer cancel;
  cancel.cancel = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.menu);
    EXPECT_EQ(w.findMenu(c.menu).shortcutText(), std::string("Ctrl+") + c.key);
    tp.commonDialog().calls.clear();
    tp.fakes.messageBox->calls.clear();
    if (c.does == Does::Dialog) tp.commonDialog().answers.push_back(cancel);
    if (c.does == Does::Ask) tp.messageBox().Answer(vbNo);
    w.rText2.setText("A=1");
    w.rText2.SetFocus();
    w.rText2.userKey(c.key, vbCtrlMask, c.key - 'A' + 1);
    ASSERT_EQ(tp.commonDialog().calls.size(), c.does == Does::Dialog ? 1u : 0u);
    if (c.does == Does::Dialog) {
      EXPECT_EQ(tp.commonDialog().calls[0].kind, c.dialog);
    }
    ASSERT_EQ(Messages().size(), c.does == Does::Ask ? 1u : 0u);
    if (c.does == Does::Ask) {
      EXPECT_EQ(tp.messageBox().last().style, vbYesNo);
    }
    EXPECT_EQ(w.rText2.Text(), "A=1");  // the key reached no field
  }

  w.rText1.setText("Y=X");
  w.rText1.SetFocus();
  w.rText1.userKey('B', vbCtrlMask, 2);
  EXPECT_EQ(w.rText2.Text(), "");
  w.rText1.userKey('Y', vbCtrlMask, 25);
  EXPECT_EQ(w.rText1.Text(), "");
  EXPECT_TRUE(tp.commonDialog().calls.empty());
}

TEST_F(PlotWindowTest, PopupMenuOpensOnTheFreeAreaAndTheListsAndItsItemsActLikeTheirTwins) {
  frmPlott& w = W();
  w.Show();
  WindowSystem& ws = p.windows();
  w.userMouseDown(vbRightButton, vbShiftMask, 100, 200);  // Shift is not looked at
  ASSERT_EQ(ws.popups().size(), 1u);
  EXPECT_EQ(ws.popups()[0].menu, &w.findMenu("mnuTovikPlott"));
  w.PlottEqList.userMouseDown(vbRightButton, 0, 20, 10);
  w.FunListVab.userMouseDown(vbRightButton, 0, 20, 10);
  ASSERT_EQ(ws.popups().size(), 3u);
  // Each opens at the pointer (pixels of the client area), on the window's
  // free area and in the lists.
  const struct {
    double x, y;
  } at[] = {{100, 200},
            {w.toPixelX(w.PlottEqList.Left()) + 20, w.toPixelY(w.PlottEqList.Top()) + 10},
            {w.toPixelX(w.FunListVab.Left()) + 20, w.toPixelY(w.FunListVab.Top()) + 10}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(ws.popups()[i].xPixels, at[i].x, 1) << i;
    EXPECT_NEAR(ws.popups()[i].yPixels, at[i].y, 1) << i;
  }
  w.cmdRun.userMouseDown(vbRightButton, 0, 5, 5);
  w.userMouseDown(vbLeftButton, 0, 20, 20);
  EXPECT_EQ(ws.popups().size(), 3u);

  const struct {
    const char* popup;
    const char* twin;
  } items[] = {{"mnuTovikOnLinePlot", "mnuOnLinePlot"},
               {"mnuTovikOffLinePlot", "mnuOffLinePlot"},
               {"mnuTovikPolarCoorSyst", "mnuPolarCoorSyst"},
               {"mnuTovikGradmass", "mnuGradmass"},
               {"mnuTovikFontSize14", "mnuFontSize14"},
               {"mnuTovikAufsteigendUndX", "mnuAufsteigendUndX"},
               {"mnuTovikAbsteigendUndX", "mnuAbsteigendUndX"},
               {"mnuTovikXUndAufsteigend", "mnuXUndAufsteigend"},
               {"mnuTovikXUndAbsteigend", "mnuXUndAbsteigend"},
               {"mnuTovikBogenmass", "mnuBogenmass"},
               {"mnuTovikCartesianCoorSyst", "mnuCartesianCoorSyst"}};
  for (const auto& item : items) {
    SCOPED_TRACE(item.popup);
    w.findMenu(item.popup).Click();
    EXPECT_TRUE(w.findMenu(item.popup).Checked());
    EXPECT_TRUE(w.findMenu(item.twin).Checked());
  }
  const PlotSettings file = ReadPlotSettings(w.SettingsPath(), *tp.fakes.screen);
  EXPECT_EQ(file.fontSize, 14);
  EXPECT_EQ(file.groupOrder, 4);
  EXPECT_EQ(file.angleMode, 0);
  EXPECT_EQ(tp->settings().gPolarflag, 0);
  w.findMenu("mnuTovikAchsenkreuzFarbeUndStiftstaerke").Click();
  EXPECT_TRUE(w.FrameColorLine.Visible());
  EXPECT_TRUE(w.TextDkd.Visible());
  EXPECT_FALSE(w.TextDW.Visible());
  w.findMenu("mnuTovikFarbeUndStiftstaerke").Click();
  EXPECT_TRUE(w.TextDW.Visible());
  EXPECT_FALSE(w.TextDkd.Visible());
}

// Each font size item, in the menu bar and in the popup menu, sets both
// input lines, ticks its size in both menus and is kept for the next start.
TEST_F(PlotWindowTest, FontSizeItemsSetBothInputLines) {
  frmPlott& w = W();
  w.Show();
  const int sizes[] = {10, 12, 14, 16, 18, 20};
  for (const char* menu : {"mnuFontSize", "mnuTovikFontSize"})
    for (int size : sizes) {
      SCOPED_TRACE(menu + std::to_string(size));
      w.findMenu(menu + std::to_string(size)).userClick();
      EXPECT_EQ(w.rText1.FontSize(), size);
      EXPECT_EQ(w.rText2.FontSize(), size);
      for (int n : sizes)
        for (const char* ticked : {"mnuFontSize", "mnuTovikFontSize"})
          EXPECT_EQ(w.findMenu(ticked + std::to_string(n)).Checked(), n == size) << ticked << n;
      EXPECT_EQ(ReadPlotSettings(w.SettingsPath(), *tp.fakes.screen).fontSize, size);
    }
}

// Every frame that opens over the window closes with its own button.
TEST_F(PlotWindowTest, EachFrameClosesWithItsButton) {
  frmPlott& w = W();
  w.Show();
  const std::string folder = tp->folders().gDataFolder;
  const struct {
    Frame& frame;
    std::function<void()> open;
    CommandButton& close;
  } frames[] = {
      {w.Frame1b, [&] { w.cmdSkalierung.userClick(); }, w.cmdX},
      {w.FrameColorLine, [&] { w.findMenu("mnuFarbeUndStiftstaerke").userClick(); }, w.Command8},
      // The reports of the two checking loaders.
      {w.FrameList1,
       [&] {
         Write(folder + "/PlotConstants.txt", Crlf({"A = 1", "a = 3"}));
         w.ReloadConstListPlot();
       },
       w.cmdList1},
      {w.FrameList2,
       [&] {
         Write(folder + "/in.txt", Crlf({"head", " start dat :", "Y = X", "y = X^2"}));
         tp.commonDialog().ChooseFile(folder + "/in.txt");
         w.findMenu("mnuFormelnLaden").userClick();
       },
       w.cmdList2},
  };
  for (const auto& f : frames) {
    SCOPED_TRACE(f.frame.Name());
    f.open();
    ASSERT_TRUE(f.frame.Visible());
    f.close.userClick();
    EXPECT_FALSE(f.frame.Visible());
  }
}

// The small buttons beside the two input lines empty their line.
TEST_F(PlotWindowTest, ClearButtonsEmptyTheirLine) {
  frmPlott& w = W();
  w.Show();
  w.cmdCls2.setVisible(true);  // shown with the constant line
  const struct {
    CommandButton& button;
    RichTextBox& line;
    RichTextBox& other;
  } buttons[] = {{w.cmdCls, w.rText1, w.rText2}, {w.cmdCls2, w.rText2, w.rText1}};
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.button.Name());
    b.line.setText("Y = X^2");
    b.other.setText("A = 1");
    b.button.userMouseDown(vbLeftButton, 0, 2, 2);
    EXPECT_EQ(b.line.Text(), "");
    EXPECT_EQ(b.other.Text(), "A = 1");
    EXPECT_EQ(w.ActiveControl(), &b.line);
  }
}

// Each colour button of the curve settings gives the next curves its colour
// and shows it on the sample button.
TEST_F(PlotWindowTest, ColourButtonsGiveTheirColourToTheCurves) {
  frmPlott& w = W();
  w.Show();
  w.findMenu("mnuFarbeUndStiftstaerke").userClick();
  const struct {
    int button;
    Color colour;
  } buttons[] = {{1, RGB(120, 120, 0)},    {2, RGB(190, 190, 0)},    {3, RGB(255, 255, 0)},   {5, RGB(175, 163, 137)},
                 {6, RGB(18, 132, 2)},     {7, RGB(100, 220, 100)},  {8, RGB(174, 254, 163)}, {9, RGB(122, 177, 128)},
                 {10, RGB(181, 38, 163)},  {11, RGB(234, 155, 224)}, {12, RGB(255, 70, 70)},  {13, RGB(255, 140, 123)},
                 {14, RGB(199, 155, 101)}, {15, RGB(187, 199, 101)}, {16, RGB(120, 200, 100)}, {17, RGB(100, 122, 200)},
                 {18, RGB(50, 100, 50)},   {19, RGB(180, 184, 231)}, {20, RGB(204, 96, 125)}, {21, RGB(200, 157, 60)},
                 {22, RGB(255, 0, 0)},     {23, RGB(0, 0, 255)},     {24, RGB(0, 255, 0)},    {25, RGB(0, 0, 0)},
                 {26, RGB(255, 255, 255)}};
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.button);
    w.cmdCol[b.button]->userClick();
    EXPECT_EQ(tp->part<PlotState>().gCurveColor, b.colour);
    EXPECT_EQ(w.cmdCurveCol.BackColor(), b.colour);
  }
  // The sample button asks for any colour.
  tp.commonDialog().ChooseColor(RGB(1, 2, 3));
  w.cmdCurveCol.userClick();
  EXPECT_EQ(tp->part<PlotState>().gCurveColor, RGB(1, 2, 3));
  // The next curve is drawn in the colour chosen last.
  w.cmdCol[23]->userClick();
  Define("Y=X", "X", "-2", "2", "0.5");
  Run();
  EXPECT_GT(PixelsOf(RGB(0, 0, 255)), 0);
}

// The axes menu turns the colour buttons to the axis cross: the next cross
// takes the colour, the curves keep theirs, and "?" gives its fixed axis
// colour without asking; the curves menu turns them back.
TEST_F(PlotWindowTest, TheAxesMenuColoursTheAxisCrossAndLeavesTheCurves) {
  frmPlott& w = W();
  w.Show();
  PlotState& plot = tp->part<PlotState>();
  const Color curve = plot.gCurveColor;
  w.findMenu("mnuAchsenkreuzFarbeUndStiftstaerke").userClick();
  EXPECT_EQ(w.cmdCurveCol.BackColor(), RGB(100, 100, 0));  // the axis colour, not the curves'
  EXPECT_TRUE(w.TextDkd.Visible());
  EXPECT_FALSE(w.TextDW.Visible());
  EXPECT_EQ(w.ActiveControl(), &w.TextDkd);
  w.cmdCol[23]->userClick();
  EXPECT_EQ(w.pAxisColor, RGB(0, 0, 255));
  EXPECT_EQ(w.cmdCurveCol.BackColor(), RGB(0, 0, 255));
  EXPECT_EQ(plot.gCurveColor, curve);
  const std::size_t dialogs = tp.commonDialog().calls.size();
  w.cmdCol[4]->userClick();
  EXPECT_EQ(tp.commonDialog().calls.size(), dialogs);
  EXPECT_EQ(w.pAxisColor, RGB(94, 84, 64));
  w.cmdCol[23]->userClick();
  Define("Y=X", "X", "-2", "2", "0.5");
  Run();
  EXPECT_GT(PixelsOf(RGB(0, 0, 255)), 0);  // the cross
  EXPECT_GT(PixelsOf(curve), 0);            // the curve in its own colour

  w.findMenu("mnuFarbeUndStiftstaerke").userClick();
  EXPECT_EQ(w.cmdCurveCol.BackColor(), curve);
  EXPECT_TRUE(w.TextDW.Visible());
  EXPECT_FALSE(w.TextDkd.Visible());
  w.cmdCol[24]->userClick();
  EXPECT_EQ(plot.gCurveColor, RGB(0, 255, 0));
  EXPECT_EQ(w.pAxisColor, RGB(0, 0, 255));
}

// The close box and the End menu both end the program, keeping the place of
// the graph window shown.
struct EndingWay {
  const char* name;
  void (*end)(frmPlott&);
};
void PrintTo(const EndingWay& way, std::ostream* os) { *os << way.name; }

class PlotWindowEndTest : public PlotTest, public ::testing::WithParamInterface<EndingWay> {};

TEST_P(PlotWindowEndTest, EndsTheProgramAndKeepsTheGraphPlace) {
  frmPlott& w = W();
  w.Show();
  Define("Y=X", "X", "0", "3", "1");
  Run();
  G().Move(900, 800, 6100, 6200);
  GetParam().end(w);
  EXPECT_EQ(tp.programControl().exitCodes, std::vector<int>{0});
  EXPECT_EQ(ReadDeckRecord(tp->folders().gDeckFolder + "/DeckfrmP1.BIN"), (DeckRecord{800, 900, 6200, 6100}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PlotWindowEndTest,
    ::testing::Values(EndingWay{"CloseBox", [](frmPlott& w) { w.userClose(); }},
                      EndingWay{"EndMenu", [](frmPlott& w) { w.findMenu("mnuEnd").userClick(); }}),
    [](const ::testing::TestParamInfo<EndingWay>& info) { return std::string(info.param.name); });

// The angle items of the menu bar and of the popup menu keep the angle mode
// for the next start.
TEST_F(PlotWindowTest, AngleItemsKeepTheModeInTheSettingsFile) {
  frmPlott& w = W();
  w.Show();
  const struct {
    const char* item;
    Integer angleMode;
  } items[] = {{"mnuGradmass", 1}, {"mnuBogenmass", 0}, {"mnuTovikGradmass", 1}, {"mnuTovikBogenmass", 0}};
  for (const auto& i : items) {
    SCOPED_TRACE(i.item);
    w.findMenu(i.item).userClick();
    EXPECT_EQ(ReadPlotSettings(w.SettingsPath(), *tp.fakes.screen).angleMode, i.angleMode);
    EXPECT_EQ(tp->settings().gDEGflag, i.angleMode == 1 ? -1 : 0);
  }
}

// Return in each field of the two parameter frames takes its value and
// moves on to the next field, the last field of the variable frame to the
// function line.
TEST_F(PlotWindowTest, ReturnMovesThroughTheParameterFields) {
  frmPlott& w = ShownWithScaling();
  PlotState& plot = tp->part<PlotState>();
  const struct {
    TextBox& field;
    const char* text;
    Control& next;
    const double* value;  // what the field keeps current
  } fields[] = {
      {w.TextLVari, "T", w.TextAW, nullptr},        {w.TextAW, "2", w.TextEW, &w.pStartValue},
      {w.TextEW, "3", w.TextStep, &w.pEndValue},    {w.TextStep, "4", w.rText1, &w.pStepWidth},
      {w.TextAx, "5", w.TextBx, &plot.gAx},         {w.TextBx, "6", w.TextAy, &plot.gBx},
      {w.TextAy, "7", w.TextBy, &plot.gAy},
  };
  for (const auto& f : fields) {
    SCOPED_TRACE(f.field.Name());
    f.field.SetFocus();
    f.field.setText(f.text);
    f.field.userKey(13, 0, 13);
    EXPECT_EQ(w.ActiveControl(), &f.next);
    if (f.value) {
      EXPECT_EQ(*f.value, Val(f.text));
    }
  }
}

// A number beyond the Double range or a text that is not one number ("2+"
// was read as 2), typed or pasted into any number field, never fails: the
// field's value stays the last one it held whole, Return refuses the text
// with one message and keeps the focus, and the run refuses it before it
// draws anything.
TEST_F(PlotWindowTest, NumbersBeyondTheDoubleRangeAndTextsNotOneNumberAreRefused) {
  const std::string beyond = "Error! \n\r This number is beyond the range the program can hold:\n\r<      ";
  const std::string notOne = "Error! \n\r This text is not one number:\n\r<      ";
  const struct {
    std::string text;
    const std::string& reason;
    const char* dots;  // what the start, end and step fields' Return names first
  } cases[] = {{"1E309", beyond, nullptr}, {"1E5018", beyond, nullptr}, {"-1E400", beyond, nullptr},
               {std::string(309, '9'), beyond, nullptr}, {"2+", notOne, nullptr}, {"1e", notOne, nullptr},
               {"1E5.5", notOne, nullptr}, {"+.", notOne, nullptr}, {"-", notOne, nullptr},
               {"1,5", notOne, nullptr}, {"1..5", notOne, ".."}, {"1.2.3", notOne, ".2."}};
  frmPlott& w = ShownWithScaling();
  PlotState& plot = tp->part<PlotState>();
  const struct {
    TextBox& field;
    double& value;
  } fields[] = {{w.TextAW, w.pStartValue}, {w.TextEW, w.pEndValue}, {w.TextStep, w.pStepWidth},
                {w.TextAx, plot.gAx},      {w.TextBx, plot.gBx},    {w.TextAy, plot.gAy},
                {w.TextBy, plot.gBy}};
  const char* const good[] = {"0", "3", "1", "5", "5", "5", "5"};
  for (const auto& c : cases) {
    const std::string& text = c.text;
    for (std::size_t i = 0; i < std::size(fields); ++i) {
      const auto& f = fields[i];
      SCOPED_TRACE(f.field.Name() + " " + text.substr(0, 8));
      Define("Y=X", "X", "0", "3", "1");
      for (std::size_t k = 3; k < std::size(fields); ++k) fields[k].field.setText(good[k]);
      f.field.setText(good[i]);
      const double before = f.value;
      tp.fakes.messageBox->calls.clear();
      const std::string expected = c.reason + text + "      >\n\r(ErrPlotten037)";
      EXPECT_NO_THROW(f.field.setText(text));
      EXPECT_EQ(f.value, before);
      EXPECT_TRUE(Messages().empty());

      f.field.SetFocus();
      EXPECT_NO_THROW(f.field.userKey(13, 0, 13));
      const std::string dots = c.dots ? " Error! One dot too much. *** " + std::string(c.dots) + " ***" : "";
      EXPECT_EQ(Messages(), std::vector<std::string>{c.dots && i < 3 ? dots : expected});
      EXPECT_EQ(w.ActiveControl(), &f.field);
      EXPECT_EQ(f.value, before);

      tp.fakes.messageBox->calls.clear();
      tp->stores().gValueTableRows = 0;
      EXPECT_NO_THROW(Run());
      EXPECT_EQ(Messages(), std::vector<std::string>{expected});
      EXPECT_EQ(tp->stores().gValueTableRows, 0);
      f.field.setText(good[i]);
    }
  }
  // The pen widths refuse them as any width out of range and keep theirs.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 8));
    w.findMenu("mnuFarbeUndStiftstaerke").userClick();
    tp.fakes.messageBox->calls.clear();
    w.TextDW.SetFocus();
    w.TextDW.setText(c.text);
    EXPECT_NO_THROW(w.TextDW.userKey(13, 0, 13));
    EXPECT_EQ(Messages(), std::vector<std::string>{" Line width must be at least 1 (1 - 50)"});
    EXPECT_EQ(plot.gCurveWidth, 3);
  }
}

// Each pen width field sets its own pen: the curve field the curves', the
// axis field the axis cross's.
TEST_F(PlotWindowTest, EachWidthFieldSetsItsOwnPen) {
  frmPlott& w = W();
  w.Show();
  const PlotState& plot = tp->part<PlotState>();
  ASSERT_EQ(plot.gCurveWidth, 3);
  ASSERT_EQ(plot.gAxisWidth, 4);
  const struct {
    const char* menu;
    TextBox& field;
    const char* text;
    Integer curve, axis;
  } cases[] = {{"mnuFarbeUndStiftstaerke", w.TextDW, "7", 7, 4},
               {"mnuAchsenkreuzFarbeUndStiftstaerke", w.TextDkd, "2.5", 7, 2},
               {"mnuFarbeUndStiftstaerke", w.TextDW, "50", kMaxPenWidth, 2},
               {"mnuAchsenkreuzFarbeUndStiftstaerke", w.TextDkd, "50", kMaxPenWidth, kMaxPenWidth}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.menu);
    w.findMenu(c.menu).userClick();
    c.field.SetFocus();
    c.field.setText(c.text);
    c.field.userKey(13, 0, 13);
    EXPECT_EQ(plot.gCurveWidth, c.curve);
    EXPECT_EQ(plot.gAxisWidth, c.axis);
    // Only the field in use shows, with its label.
    const bool axes = &c.field == &w.TextDkd;
    EXPECT_EQ(w.LLinewidthforAxles.Visible(), axes);
    EXPECT_EQ(w.LlinewidthforGraph.Visible(), !axes);
    EXPECT_EQ((axes ? w.TextDW : w.TextDkd).Visible(), false);
  }
}

// The plot type items of both menus switch between points and lines; the
// note beside the input line tells the line type.
TEST_F(PlotWindowTest, PlotTypeItemsSwitchPointsAndLines) {
  frmPlott& w = W();
  w.Show();
  const struct {
    const char* item;
    bool lines;
  } items[] = {{"mnuOnLinePlot", true},
               {"mnuOffLinePlot", false},
               {"mnuTovikOnLinePlot", true},
               {"mnuTovikOffLinePlot", false}};
  for (const auto& i : items) {
    SCOPED_TRACE(i.item);
    w.findMenu(i.item).userClick();
    EXPECT_EQ(w.pOnLinePlotflag, i.lines ? -1 : 0);
    EXPECT_EQ(w.LabelInfoONOFF.Visible(), i.lines);
    for (const char* on : {"mnuOnLinePlot", "mnuTovikOnLinePlot"}) EXPECT_EQ(w.findMenu(on).Checked(), i.lines);
    for (const char* off : {"mnuOffLinePlot", "mnuTovikOffLinePlot"}) EXPECT_EQ(w.findMenu(off).Checked(), !i.lines);
  }
}

// Choosing cartesian coordinates in degree mode switches automatic scaling
// on; in radian mode the scaling stays as it is.
TEST_F(PlotWindowTest, CartesianItemInDegreesSwitchesAutomaticScalingOn) {
  frmPlott& w = W();
  w.Show();
  const struct {
    const char* angleItem;
    Integer autoScale;
  } cases[] = {{"mnuGradmass", -1}, {"mnuBogenmass", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angleItem);
    w.findMenu(c.angleItem).userClick();
    w.cmdSkalierung.userClick();
    w.cmdAutoOff.userClick();
    w.findMenu("mnuPolarCoorSyst").userClick();
    w.findMenu("mnuCartesianCoorSyst").userClick();
    EXPECT_EQ(tp->part<PlotState>().gAutoScaleflag, c.autoScale);
    EXPECT_EQ(w.cmdAutoOn.BackColor(), c.autoScale == -1 ? kAutoScaleOnColor : w.BackColor());
  }
}

// Each grouping order item, in the menu bar and in the popup menu, is kept
// for the next start.
TEST_F(PlotWindowTest, GroupOrderItemsAreKeptInTheSettingsFile) {
  frmPlott& w = W();
  w.Show();
  const char* items[4][2] = {{"mnuAufsteigendUndX", "mnuTovikAufsteigendUndX"},
                             {"mnuAbsteigendUndX", "mnuTovikAbsteigendUndX"},
                             {"mnuXUndAufsteigend", "mnuTovikXUndAufsteigend"},
                             {"mnuXUndAbsteigend", "mnuTovikXUndAbsteigend"}};
  for (int menu : {0, 1})
    for (Integer order : {2, 4, 3, 1}) {
      const char* item = items[order - 1][menu];
      SCOPED_TRACE(item);
      w.findMenu(item).userClick();
      EXPECT_EQ(tp->settings().gGrupeOrdNum, order);
      EXPECT_EQ(ReadPlotSettings(w.SettingsPath(), *tp.fakes.screen).groupOrder, order);
    }
}

// The label beside the input line names the coordinate system and the angle
// unit in force, in the colour of the command that set it last; the angle
// items say which unit is on, in the menu bar and in the popup menu alike.
TEST_F(PlotWindowTest, CoordinateLabelAndAngleItemsFollowTheCommands) {
  frmPlott& w = W();
  w.Show();
  const std::string cartesian = p.txt(Tbl::gTxtPlotCap, 7), polar = p.txt(Tbl::gTxtPlotCap, 38);
  const std::string deg = " / Degrees (DEG) is active", rad = " / Radians (RAD) is active";
  const Color black = RGB(0, 0, 0), blue = RGB(0, 0, 200), red = RGB(200, 0, 0);
  const struct {
    const char* item;
    std::string label;
    Color colour;
    const char *degreeItem, *radianItem;
  } steps[] = {
      {"mnuGradmass", cartesian + deg, black, "Degrees are on", "Radian"},
      {"mnuBogenmass", cartesian + rad, blue, "Degree", "Radians are on"},
      {"mnuCartesianCoorSyst", cartesian + rad, black, "Degree", "Radians are on"},
      {"mnuTovikPolarCoorSyst", polar + rad, red, "Degree", "Radians are on"},
      {"mnuTovikGradmass", polar + deg, red, "Degrees are on", "Radian"},
      {"mnuBogenmass", polar + rad, red, "Degree", "Radians are on"},
      {"mnuTovikCartesianCoorSyst", cartesian + rad, black, "Degree", "Radians are on"},
      {"mnuTovikGradmass", cartesian + deg, black, "Degrees are on", "Radian"},
      {"mnuPolarCoorSyst", polar + deg, red, "Degrees are on", "Radian"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.item);
    w.findMenu(s.item).userClick();
    EXPECT_EQ(w.LabelCoorSys.Caption(), s.label);
    EXPECT_EQ(w.LabelCoorSys.ForeColor(), s.colour);
    EXPECT_TRUE(w.LabelCoorSys.Visible());
    for (const char* n : {"mnuGradmass", "mnuTovikGradmass"}) EXPECT_EQ(w.findMenu(n).Caption(), s.degreeItem) << n;
    for (const char* n : {"mnuBogenmass", "mnuTovikBogenmass"}) EXPECT_EQ(w.findMenu(n).Caption(), s.radianItem) << n;
  }
}

// Every activation shows the stored coordinate system and angle unit, as
// the angle command leaves them.
TEST_F(PlotWindowTest, ActivationShowsTheStoredModesInTheLabel) {
  frmPlott& w = W();
  tp->navigation().gFirstStartflag = 1;
  const struct {
    Integer coordinateMode, angleMode;
    const char* label;
    Color colour;
  } cases[] = {{1, 0, "Cartesian coordinate system / Radians (RAD) is active", RGB(0, 0, 200)},
               {1, 1, "Cartesian coordinate system / Degrees (DEG) is active", RGB(0, 0, 0)},
               {2, 1, "Polar coordinate system / Degrees (DEG) is active", RGB(200, 0, 0)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    PlotSettings s{600, 700, 8000, 12000};
    s.coordinateMode = c.coordinateMode;
    s.angleMode = c.angleMode;
    WritePlotSettings(*tp, w.SettingsPath(), s);
    w.Show();
    w.Form_Activate();
    EXPECT_EQ(w.LabelCoorSys.Caption(), c.label);
    EXPECT_EQ(w.LabelCoorSys.ForeColor(), c.colour);
    EXPECT_EQ(w.findMenu("mnuTovikGradmass").Caption(), c.angleMode == 1 ? "Degrees are on" : "Degree");
  }
}

// The first showing of the window starts at the variable's name.
TEST_F(PlotWindowTest, FirstShowingStartsAtTheVariableField) {
  W().Show();
  EXPECT_EQ(W().ActiveControl(), &W().TextLVari);
}

TEST_F(PlotWindowTest, ComingBackFromAnotherWindowKeepsThePlaceTheUserGaveTheWindow) {
  frmPlott& w = W();
  tp->navigation().gFirstStartflag = 1;
  WritePlotSettings(*tp, w.SettingsPath(), PlotSettings{600, 700, 8000, 12000});
  w.Show();  // the first activation takes the saved place
  EXPECT_EQ(w.Left(), 700);
  EXPECT_EQ(w.Top(), 600);
  w.Move(2000, 1500, 13000, 9000);  // moved by the user; nothing saved it
  w.Form_Activate();
  EXPECT_EQ(w.Left(), 2000);
  EXPECT_EQ(w.Top(), 1500);
  EXPECT_EQ(ReadPlotSettings(w.SettingsPath(), *tp.fakes.screen).left, 2000);
  // A settings file removed meanwhile (Reset all) gives the first-start place.
  DeleteFile(w.SettingsPath());
  w.Form_Activate();
  EXPECT_EQ(w.Width(), 10800);
  EXPECT_EQ(w.Height(), 8500);
}

}  // namespace
}  // namespace kv::test
