// The universal calculator window: load, layout, the state file with its
// fallbacks, colours, font sizes, angle mode, popup menu and shortcuts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <tuple>

#include "calc/pocket/pocket_state.h"
#include "calc/smart/smart_service_relays.h"
#include "common/folder_state.h"
#include "common/settings_state.h"
#include "common/smart_hand_over_state.h"
#include "platform/model/list_box.h"
#include "universal_fixture.h"

namespace kv::test {
namespace {

std::vector<int16_t> Words(const std::string& bytes) {
  std::vector<int16_t> out;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    out.push_back(static_cast<int16_t>(static_cast<unsigned char>(bytes[i]) |
                                       (static_cast<unsigned char>(bytes[i + 1]) << 8)));
  return out;
}

TEST(UniversalWindow, LoadCreatesMissingFilesAndKeepsExistingOnes) {
  UniversalFixture f;
  f.Write(f.constants(), f.Crlf({"A = 2", "B = 3"}));
  form4& w = f.uni();
  for (const char* name : {"FORM4FS1.BIN", "FORM4FS2.BIN", "FORM4FS3.BIN"})
    EXPECT_EQ(std::filesystem::file_size(f.sys() + "/" + name), 0u) << name;
  EXPECT_EQ(f.Bytes(f.equations()), "");
  EXPECT_EQ(f.Bytes(f.constants()), f.Crlf({"A = 2", "B = 3"}));
  EXPECT_EQ(f.Items(w.KonstList), (std::vector<std::string>{"A = 2", "B = 3"}));
  EXPECT_EQ(w.Caption(), "Universal calculator");
  EXPECT_EQ(w.LabelDEGRAD.Caption(), "Degrees are on");
  EXPECT_EQ(w.mnuGradmass.Caption(), w.LabelDEGRAD.Caption());
  EXPECT_EQ(w.mnuBogenmass.Caption(), "Radian");
  EXPECT_EQ(f.p.settings().gDecimalPlaces, 4);
  EXPECT_EQ(w.pExtremaMode, 1);
  EXPECT_EQ(w.pSessionListLimit, 499);
  EXPECT_FALSE(w.WinColorFrame.Visible());
  EXPECT_FALSE(w.FrameList2.Visible());
  EXPECT_FALSE(w.mnuFavoriteLines.Visible());  // hidden by the design; its window opens from code only
  // The popup items repeat the captions of their twins.
  EXPECT_EQ(w.mnuTovikResetUni.Caption(), "Reset window");
  EXPECT_EQ(w.mnuTovikGradmass.Caption(), "Degrees are on");
  EXPECT_EQ(w.mnuTovikFontSize[2]->Caption(), w.mnuFontSize[2]->Caption());
  EXPECT_EQ(w.mnuFontSize[2]->Caption(), "Fontsize  14");
}

TEST(UniversalWindow, LayoutFollowsTheWidth) {
  struct Case {
    Single width;
    Single input;
    Single unit;
    const char* runCaption;
    const char* deleteCaption;
  };
  const Case cases[] = {
      {8000, 8300, 662, "Run!", "Cls"},
      {8700, 8300, 662, "Run!", "Cls"},
      {12000, 11600, 938, "Run!", "Delete line"},
  };
  for (const Case& c : cases) {
    UniversalFixture f;
    form4& w = f.uni();
    w.Move(0, 0, c.width, 3000);
    w.Form_Resize();
    SCOPED_TRACE(c.width);
    EXPECT_GE(w.Width(), 8700);
    EXPECT_GE(w.Height(), 3930);
    EXPECT_EQ(w.rText1.Width(), c.input);
    EXPECT_EQ(w.cmdRun.Width(), c.unit);
    EXPECT_FLOAT_EQ(w.cmdCBO1.Width(), c.unit * 4.8f);
    EXPECT_EQ(w.cmdRun.Caption(), c.runCaption);
    EXPECT_EQ(w.cmdGLloeschen.Caption(), c.deleteCaption);
    EXPECT_EQ(w.pInputWidth, c.input);
    // The constant line stands under the input line, as wide and at the same
    // margin from the window's edge.
    EXPECT_GT(w.rText1.Left(), 0);
    EXPECT_EQ(w.rText2.Left(), w.rText1.Left());
    EXPECT_EQ(w.rText2.Width(), w.rText1.Width());
    EXPECT_GT(w.rText2.Top(), w.rText1.Top() + w.rText1.Height());
    if (c.unit > 900) {
      EXPECT_FLOAT_EQ(w.cmdUnDo.Left() + w.cmdUnDo.Width(), w.rText1.Left() + c.input);
    }
  }
  // At a unit width of exactly 900 the captions stay as they were.
  UniversalFixture f;
  form4& w = f.uni();
  w.Move(0, 0, 8700, 5000);
  w.Form_Resize();
  w.setWidth(11550);
  w.Form_Resize();
  EXPECT_EQ(w.cmdRun.Width(), 900);
  EXPECT_EQ(w.cmdGLloeschen.Caption(), "Cls");
}

TEST(UniversalWindow, AtItsSmallestTheStoreListsKeepARowEachAboveTheEditButtons) {
  UniversalFixture f;
  form4& w = f.uni();
  w.Move(0, 0, 8700, 100);
  w.Form_Resize();
  auto bottom = [](const Control& c) { return c.Top() + c.Height(); };
  const Single row = f.p.services().textMetrics->TextHeight("Ag", w.EqList.Font());
  EXPECT_GE(w.EqList.Height(), row);
  EXPECT_EQ(w.KonstList.Height(), w.EqList.Height());
  EXPECT_LE(bottom(w.EqList), w.Label2.Top());
  EXPECT_LE(bottom(w.rText2), w.cmdVzeileDown.Top());
  EXPECT_LE(bottom(w.cmdVzeileDown), w.KonstList.Top());
  EXPECT_LE(bottom(w.KonstList), w.cmdEdit1.Top());
  EXPECT_LE(bottom(w.cmdEdit1), w.ScaleHeight());
}

// The constant row: its four buttons side by side under the constant field,
// each with its caption, and the constant list under them, whether the
// window opens at its stored size, the user resizes it or maximises it;
// maximised, it is laid out as a normal window of its size.
TEST(UniversalWindow, ConstantRowButtonsStandUnderTheirFieldWithTheirCaptions) {
  auto bottom = [](const Control& c) { return c.Top() + c.Height(); };
  auto checkRow = [&](form4& w) {
    const Single rowTop = w.cmdVzeileDown.Top();
    EXPECT_GE(rowTop, bottom(w.rText2));
    Single left = 0;
    for (CommandButton* b : {&w.cmdVzeileDown, &w.cmdVzeileUP, &w.cmdVariLoeschen, &w.cmdUnDo2}) {
      SCOPED_TRACE(b->Name());
      EXPECT_TRUE(b->Visible());
      EXPECT_NE(b->Caption(), "");
      EXPECT_EQ(b->Top(), rowTop);
      EXPECT_GE(b->Left(), left);  // side by side, none over another
      left = b->Left() + b->Width();
      EXPECT_LE(left, w.ScaleWidth());
      EXPECT_LE(bottom(*b), w.KonstList.Top());
    }
    // The list follows the row and its label without a gap of its own.
    EXPECT_LE(w.KonstList.Top(), std::max(bottom(w.LabelKonstList), bottom(w.cmdVzeileDown)) + 50);
    EXPECT_LE(bottom(w.KonstList), w.cmdEdit1.Top());
  };
  enum class Opened {
    AtStoredSize,        // shown, taking its stored place and size
    LaidOutWhileHidden,  // another window had it take its stored place before it first showed
    ResizedByTheUser,
  };
  struct Case {
    Single width, height;
    Opened how;
  };
  const Case cases[] = {
      {8700, 5000, Opened::AtStoredSize},     {11550, 5000, Opened::AtStoredSize},
      {12000, 7200, Opened::AtStoredSize},    {11550, 7200, Opened::LaidOutWhileHidden},
      {8700, 5000, Opened::ResizedByTheUser}, {11550, 5000, Opened::ResizedByTheUser},
      {20000, 12000, Opened::ResizedByTheUser},
  };
  const char* const how[] = {"at its stored size", "laid out while hidden", "resized by the user"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.width)) + " x " + std::to_string(static_cast<int>(c.height)) +
                 ", " + how[static_cast<int>(c.how)]);
    UniversalFixture f;
    if (c.how != Opened::ResizedByTheUser)
      WriteUniDeck(f.p, f.deck(),
                   {300, 300, static_cast<Integer>(c.height), static_cast<Integer>(c.width), 12, 0, 1, 4, 4, 1});
    form4& w = f.uni();
    if (c.how == Opened::LaidOutWhileHidden) w.RaiseForm4DeckOptionUni();
    w.Show();
    if (c.how == Opened::ResizedByTheUser) w.userMoveResize(300, 300, c.width, c.height);
    ASSERT_EQ(w.Width(), c.width);
    checkRow(w);
  }

  UniversalFixture maxi;
  form4& m = maxi.uni();
  m.Show();
  m.userSetWindowState(vbMaximized);
  SCOPED_TRACE("maximised");
  checkRow(m);
  UniversalFixture normal;
  form4& n = normal.uni();
  n.Show();
  n.userMoveResize(0, 0, m.Width(), m.Height());
  ASSERT_EQ(n.ScaleHeight(), m.ScaleHeight());
  for (const Control* a : std::initializer_list<const Control*>{&m.rText1, &m.rText2, &m.EqList, &m.KonstList,
                                                                &m.LabelKonstList, &m.cmdVzeileDown, &m.cmdUnDo2}) {
    const Control& b = n.namedControl(a->Name());
    EXPECT_EQ(std::tuple(a->Left(), a->Top(), a->Width(), a->Height()),
              std::tuple(b.Left(), b.Top(), b.Width(), b.Height()))
        << a->Name();
  }
}

TEST(UniversalWindow, WideScreensKeepTheLayoutAndTheNextStart) {
  UniversalFixture f;
  f.tp.screen().width = 60000;
  form4& w = f.uni();
  w.Move(100, 100, 40000, 7200);
  w.Form_Resize();
  EXPECT_EQ(w.rText1.Width(), 32767 - 200);
  w.DeckHoldOnUni();
  EXPECT_EQ(ReadUniDeck(f.deck()).width, 32767);
  w.DeckOptionUni();
  EXPECT_EQ(w.Width(), 32767);
  EXPECT_EQ(w.Top(), 100);
}

TEST(UniversalWindow, StateFileRoundTrip) {
  UniversalFixture f;
  form4& w = f.uni();
  SettingsState& st = f.p.settings();
  w.Move(300, 1200, 12165, 7200);
  st.gFontSizeUni = 14;
  f.p.part<UniversalState>().gColorSchemeUni = 5;
  w.pGradmass = 1;
  st.gDecimalPlaces = 4;
  st.gDecimalPlacesSmart = 2;
  st.gGrupeOrdNum = 2;
  w.DeckHoldOnUni();
  EXPECT_EQ(Words(f.Bytes(f.deck())),
            (std::vector<int16_t>{5, 4, 5, 6, 3, 2, 2, 2, 2, 2, 1200, 300, 7200, 12165, 14, 5, 1, 4, 2, 2}));

  w.Move(0, 0, 9000, 5000);
  st.gDecimalPlaces = 9;
  st.gDecimalPlacesSmart = 6;
  w.DeckOptionUni();
  EXPECT_EQ(w.Top(), 1200);
  EXPECT_EQ(w.Left(), 300);
  EXPECT_EQ(w.Width(), 12165);
  EXPECT_EQ(st.gDecimalPlaces, 4);
  EXPECT_EQ(st.gGrupeOrdNumMenu, 2);
  EXPECT_TRUE(w.mnuGrupeAbSteigendUndX.Checked());
  EXPECT_TRUE(w.mnuTovikGrupeAbSteigendUndX.Checked());
  EXPECT_FALSE(w.mnuGrupeAufSteigendUndX.Checked());
  EXPECT_EQ(w.BackColor(), *UniSchemeColor(5));
  // The smart calculator beside it shows its results with the places kept.
  smallfrm4& smart = f.p.windows().form<smallfrm4>("smallfrm4");
  smart.Show();
  smart.smrText1.setText("2/3");
  Integer key = 13;
  smart.smrText1_KeyPress(key);
  EXPECT_EQ(smart.cmdCBO1.Text(), " =  .67");
}

// A missing, short or zeroed file gives the first-start defaults; a place
// off every screen is brought back.
TEST(UniversalWindow, StateFileFallbacks) {
  const std::string records[] = {"", std::string(10, '\0'), std::string(40, '\0')};
  for (const std::string& bytes : records) {
    UniversalFixture f;
    form4& w = f.uni();
    f.Write(f.deck(), bytes);
    f.p.settings().gDecimalPlaces = 0;
    w.Form_Activate();
    SCOPED_TRACE(bytes.size());
    EXPECT_FLOAT_EQ(w.Top(), 0.05f * 16200);
    EXPECT_FLOAT_EQ(w.Left(), 0.05f * 28800);
    EXPECT_EQ(w.Width(), 12165);
    EXPECT_EQ(w.Height(), 7200);
    EXPECT_EQ(f.p.settings().gDecimalPlaces, 4);
    EXPECT_EQ(f.p.settings().gGrupeOrdNum, 1);
    EXPECT_EQ(f.p.settings().gFontSizeUni, 12);
    EXPECT_EQ(ReadUniDeck(f.deck()).width, 12165);
    // The labels and mode buttons take the defaults' grey with the window.
    EXPECT_EQ(w.BackColor(), RGB(170, 170, 170));
    for (const Control* c : std::initializer_list<const Control*>{&w.Label1, &w.Label2, &w.LabelDEGRAD, &w.cmdMitV,
                                                                  &w.cmdOhneV, &w.cmdDefineVari})
      EXPECT_EQ(c->BackColor(), w.BackColor()) << c->Name();
  }
  UniversalFixture f;
  form4& w = f.uni();
  WriteUniDeck(f.p, f.deck(), {-9000, 30000, 7200, 12165, 12, 0, 1, 3, 4, 1});
  w.DeckOptionUni();
  EXPECT_GE(w.Top(), 0);
  EXPECT_LT(w.Left(), 28800);
  EXPECT_EQ(f.p.settings().gDecimalPlaces, 3);
}

TEST(UniversalWindow, ResetWritesTheFirstStartRecord) {
  UniversalFixture f;
  form4& w = f.uni();
  w.mnuFontSize_Click(18);
  w.mnuResetUni_Click();
  const UniDeckRecord r = ReadUniDeck(f.deck());
  EXPECT_EQ(r, (UniDeckRecord{810, 1440, 7200, 12165, 12, 39, 0, 4, 4, 1}));
  EXPECT_EQ(w.BackColor(), RGB(170, 170, 170));
  w.cmdWinColor_Click();
  EXPECT_EQ(w.BackColor(), *UniSchemeColor(1));
}

// After Reset window the colour cycle starts again at its first colour,
// however far the user had stepped, with the colour button and with Back.
TEST(UniversalWindow, ResetStartsTheColourCycleAgainAtTheFirstColour) {
  const struct {
    const char* button;
    void (form4::*click)();
  } buttons[] = {{"colour button", &form4::cmdWinColor_Click}, {"Back", &form4::cmdBack_Click}};
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.button);
    UniversalFixture f;
    form4& w = f.uni();
    for (int i = 0; i < 5; ++i) w.cmdWinColor_Click();
    ASSERT_EQ(w.BackColor(), *UniSchemeColor(5));
    w.mnuResetUni.userClick();
    ASSERT_EQ(w.BackColor(), RGB(170, 170, 170));
    (w.*b.click)();
    EXPECT_EQ(w.BackColor(), *UniSchemeColor(1));
    EXPECT_EQ(ReadUniDeck(f.deck()).colorScheme, 1);
    w.cmdWinColor_Click();
    EXPECT_EQ(w.BackColor(), *UniSchemeColor(2));
  }
}

// The first-start defaults hand the smart calculator back to this window,
// whichever window it stood beside before: what it saves next goes to this
// window's smart calculator file.
TEST(UniversalWindow, FirstStartTakesTheSmartCalculatorBack) {
  UniversalFixture f;
  form4& w = f.uni();
  f.p.smartHandOver().gSmartHostKey = "SmartatPlott";
  w.mnuResetUni_Click();
  EXPECT_EQ(f.p.smartHandOver().gSmartHostKey, "SmartatUni");
  f.p.windows().form("smallfrm4").Show();
  RelayDeckHoldOnSmart(f.p);
  EXPECT_TRUE(std::filesystem::exists(f.sys() + "/SmartatUni.BIN"));
  EXPECT_FALSE(std::filesystem::exists(f.sys() + "/SmartatPlott.BIN"));
}

// The two hidden frames as loading leaves them, with the controls they hold
// placed inside them.
TEST(UniversalWindow, FramesAtLoad) {
  UniversalFixture f;
  form4& w = f.uni();
  const Single list = 0.9f * w.EqList.Width();  // the store list as loading found it
  w.Show();
  struct Row {
    Control& control;
    Frame* in;
    Single left, top, width, height;
    std::optional<Color> back;
  };
  const Color frameBack = RGB(200, 180, 180);
  const Row rows[] = {
      {w.WinColorFrame, nullptr, 200, 200, 3500, 2000, frameBack},
      {w.cmdWinColor, &w.WinColorFrame, 200, 450, 3000, 350, frameBack},
      {w.cmdBack, &w.WinColorFrame, 200, 450 + 350 + 50, 3000, 350, frameBack},
      {w.cmdWinColorEND, &w.WinColorFrame, 200, 850 + 350 + 100, 3000, 350, frameBack},
      {w.FrameList2, nullptr, -1, -1, list, 4000, RGB(255, 255, 0)},
      {w.cmdList2, &w.FrameList2, 240, 120, list - 2 * 240, 400, RGB(255, 255, 150)},
      {w.List2, &w.FrameList2, 240, 720, list - 2 * 240, 4000 - (120 + 400 + 50) - 200, std::nullopt},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.control.Name());
    EXPECT_EQ(r.control.Container(), r.in);
    if (r.left >= 0) {
      EXPECT_EQ(r.control.Left(), r.left);
    }
    if (r.top >= 0) {
      EXPECT_EQ(r.control.Top(), r.top);
    }
    EXPECT_EQ(r.control.Width(), r.width);
    EXPECT_EQ(r.control.Height(), r.height);
    if (r.back) {
      EXPECT_EQ(r.control.BackColor(), *r.back);
    }
  }
  EXPECT_FALSE(w.WinColorFrame.Visible());
  EXPECT_FALSE(w.FrameList2.Visible());
  EXPECT_EQ(w.WinColorFrame.ForeColor(), RGB(200, 0, 0));
  for (Control* c : std::initializer_list<Control*>{&w.WinColorFrame, &w.cmdWinColor, &w.cmdBack, &w.cmdWinColorEND}) {
    EXPECT_EQ(c->FontSize(), 10) << c->Name();
    EXPECT_TRUE(c->FontBold()) << c->Name();
  }
  EXPECT_EQ(w.WinColorFrame.Caption(), "Window colours");
  EXPECT_EQ(w.cmdWinColor.Caption(), "click on me!");
  EXPECT_EQ(w.cmdWinColor.ToolTipText(), "Every single click changes the window color");
  EXPECT_EQ(w.cmdBack.Caption(), "Back");
  EXPECT_EQ(w.cmdWinColorEND.Caption(), "Close");
  EXPECT_EQ(w.cmdList2.Caption(), "Close");
}

// Back takes the calculator and the windows beside it off the screen, the
// smart calculator saved where it stood for this window, and shows the
// main window.
TEST(UniversalWindow, BackHidesTheCalculatorWithItsCompanions) {
  UniversalFixture f;
  form4& w = f.uni();
  w.Show();
  Form& smart = f.p.windows().form("smallfrm4");
  smart.Show();
  w.cmdEdit1.userClick();
  Form& edit = f.p.windows().form("frmUniEdit1");
  ASSERT_TRUE(edit.Visible());
  f.p.smartHandOver().gSmartHostKey = "SmartatPlott";
  std::filesystem::remove(f.sys() + "/SmartatUni.BIN");
  w.mnuBack.userClick();
  EXPECT_FALSE(w.Visible());
  EXPECT_FALSE(smart.Visible());
  EXPECT_FALSE(edit.Visible());
  EXPECT_TRUE(f.p.windows().form("FormH").Visible());
  EXPECT_TRUE(std::filesystem::exists(f.sys() + "/SmartatUni.BIN"));
  EXPECT_FALSE(std::filesystem::exists(f.sys() + "/SmartatPlott.BIN"));
}

// The sub-equation menu shows the sub-equation window in front of the calculator.
TEST(UniversalWindow, SubEquationMenuShowsItsWindow) {
  UniversalFixture f;
  form4& w = f.uni();
  w.Show();
  w.mnuTeilgl.userClick();
  frmUniSubEq& sub = f.subEq();
  EXPECT_TRUE(sub.Visible());
  EXPECT_TRUE(sub.SubEq_rText1.hasFocus());
  const std::vector<Form*>& order = f.p.windows().zOrder();
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.back(), &sub);
}

// A click on the window's free surface saves its state and brings back the
// open pocket calculator.
TEST(UniversalWindow, ASurfaceClickSavesTheStateAndBringsBackThePocketCalculator) {
  UniversalFixture f;
  form4& w = f.uni();
  w.Show();
  w.userMoveResize(2000, 1500, 12500, 8000);
  std::filesystem::remove(f.deck());
  f.p.part<PocketState>().gTRechnerOpenflag = -1;
  Form& pocket = f.p.windows().form("form1");
  pocket.Hide();
  w.userClick();
  const UniDeckRecord r = ReadUniDeck(f.deck());
  EXPECT_EQ(r.left, 2000);
  EXPECT_EQ(r.top, 1500);
  EXPECT_EQ(r.width, 12500);
  EXPECT_EQ(r.height, 8000);
  EXPECT_TRUE(pocket.Visible());
}

// Send puts the last result into the pocket calculator's field (a) or (b),
// leaves the other field as it was, and brings the open pocket calculator back.
TEST(UniversalWindow, SendPutsTheLastResultIntoThePocketCalculatorsField) {
  for (const bool toA : {true, false}) {
    SCOPED_TRACE(toA ? "Result to (a)" : "Result to (b)");
    UniversalFixture f;
    form4& w = f.uni();
    w.Show();
    form1& pocket = f.p.windows().form<form1>("form1");
    pocket.Text1.setText("1");
    pocket.Text2.setText("2");
    f.p.part<PocketState>().gTRechnerOpenflag = -1;
    pocket.Hide();
    f.Enter("2+3");
    (toA ? w.mnuErgebnisANa : w.mnuErgebnisANb).userClick();
    EXPECT_EQ(pocket.Text1.Text(), toA ? " 5" : "1");
    EXPECT_EQ(pocket.Text2.Text(), toA ? "2" : " 5");
    EXPECT_TRUE(pocket.Visible());
    EXPECT_TRUE(f.messages().empty());
  }
}

// A click on a formula line keeps the place the user moved the window to
// in its file, so that the window comes back there even when the program
// does not end through its own Exit.
TEST(UniversalWindow, AClickOnAFormulaLineSavesTheWindowsPlace) {
  UniversalFixture f;
  form4& w = f.uni();
  w.Show();
  w.equationStore().Replace({"1+1", "2*3"});
  w.userMoveResize(2000, 1500, 12500, 8000);
  std::filesystem::remove(f.deck());
  w.EqList.setListIndex(1);
  w.EqList.userClick();
  EXPECT_EQ(w.rText1.Text(), "2*3");
  const UniDeckRecord r = ReadUniDeck(f.deck());
  EXPECT_EQ((DeckRecord{r.top, r.left, r.height, r.width}), (DeckRecord{1500, 2000, 8000, 12500}))
      << "the moved window's place is not in DeckUni.BIN";
}

TEST(UniversalWindow, ColourButtonWalksTheSchemes) {
  UniversalFixture f;
  form4& w = f.uni();
  for (int i = 0; i < 38; ++i) w.cmdWinColor_Click();
  EXPECT_EQ(w.BackColor(), RGB(158, 170, 5));
  EXPECT_EQ(w.cmdRun.BackColor(), w.BackColor());
  EXPECT_TRUE(f.messages().empty());
  w.cmdWinColor_Click();
  EXPECT_EQ(w.BackColor(), RGB(170, 170, 170));
  EXPECT_EQ(f.messages().size(), 1u);
  EXPECT_EQ(ReadUniDeck(f.deck()).colorScheme, 0);
  w.cmdWinColor_Click();
  EXPECT_EQ(w.BackColor(), RGB(146, 146, 3));
  // Back steps one scheme back: from scheme 2 to scheme 1, from 1 to grey.
  w.cmdWinColor_Click();
  EXPECT_EQ(w.BackColor(), RGB(179, 179, 4));
  w.cmdBack_Click();
  EXPECT_EQ(w.BackColor(), RGB(146, 146, 3)) << "Back from the second colour does not show the first";
  w.cmdBack_Click();
  EXPECT_EQ(w.BackColor(), RGB(170, 170, 170));
  w.cmdBack_Click();
  EXPECT_EQ(w.BackColor(), RGB(170, 170, 170));
  // A click on a label turns the window grey until the next restore.
  for (int i = 0; i < 22; ++i) w.cmdWinColor_Click();
  EXPECT_EQ(w.BackColor(), RGB(255, 0, 0));
  w.Label1_Click();
  EXPECT_EQ(w.BackColor(), RGB(170, 170, 170));
  w.Form_Activate();
  EXPECT_EQ(w.BackColor(), RGB(255, 0, 0));
}

// A double click on the constant line's label arrives as a click, which
// turns the window grey, and the double click, which turns it sand; the
// next double click leaves it grey. The labels and buttons that took the
// grey of the click take the sand with the window.
TEST(UniversalWindow, DoubleClicksOnTheConstantLabelTurnTheWindowSandAndGreyAgain) {
  UniversalFixture f;
  form4& w = f.uni();
  w.Show();
  for (int i = 0; i < 22; ++i) w.cmdWinColor_Click();
  ASSERT_EQ(w.BackColor(), RGB(255, 0, 0));
  w.Label2.userMouseClick();
  const Color grey = RGB(170, 170, 170);
  ASSERT_EQ(w.BackColor(), grey);
  std::vector<const Control*> followers;
  for (const auto& c : w.controls())
    if (c->BackColor() == grey) followers.push_back(c.get());
  ASSERT_NE(std::find(followers.begin(), followers.end(), &w.Label2), followers.end());
  ASSERT_NE(std::find(followers.begin(), followers.end(), &w.cmdMitV), followers.end());

  const Color sand = RGB(191, 190, 150);
  for (const Color expected : {sand, grey, sand}) {
    SCOPED_TRACE(expected == sand ? "sand" : "grey");
    w.Label2.userMouseClick();
    w.Label2.userDblClick();
    EXPECT_EQ(w.BackColor(), expected);
    for (const Control* c : followers) EXPECT_EQ(c->BackColor(), expected) << c->Name();
  }
}

TEST(UniversalWindow, FontSizeAndAngleMenusSaveAndMark) {
  UniversalFixture f;
  form4& w = f.uni();
  w.mnuFontSize_Click(14);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(w.mnuFontSize[i]->Checked(), i == 2);
    EXPECT_EQ(w.mnuTovikFontSize[i]->Checked(), i == 2);
  }
  EXPECT_EQ(ReadUniDeck(f.deck()).fontSize, 14);
  EXPECT_EQ(w.rText1.FontSize(), 14);

  w.mnuBogenmass_Click();
  EXPECT_EQ(w.LabelDEGRAD.Caption(), "Radians are on");
  // The right-click menu says what the Settings menu says.
  EXPECT_EQ(w.mnuBogenmass.Caption(), "Radians are on");
  EXPECT_EQ(w.mnuTovikBogenmass.Caption(), "Radians are on");
  EXPECT_EQ(w.LabelDEGRAD.ForeColor(), RGB(255, 0, 0));
  EXPECT_EQ(w.mnuGradmass.Caption(), "Degree");
  EXPECT_TRUE(w.mnuTovikBogenmass.Checked());
  EXPECT_FALSE(w.mnuTovikGradmass.Checked());
  EXPECT_EQ(f.p.settings().gRADflag, -1);
  EXPECT_EQ(ReadUniDeck(f.deck()).gradmass, 0);
  w.mnuGradmass_Click();
  EXPECT_EQ(w.LabelDEGRAD.Caption(), "Degrees are on");
  EXPECT_EQ(w.LabelDEGRAD.ForeColor(), RGB(0, 0, 255));
  EXPECT_EQ(w.mnuTovikGradmass.Caption(), "Degrees are on");
  EXPECT_EQ(ReadUniDeck(f.deck()).gradmass, 1);
  // Another window switches the program to the other unit; the next
  // activation computes in the unit this window shows again.
  const struct {
    void (form4::*chosen)();
    const char* sine30;
  } units[] = {{&form4::mnuGradmass_Click, " =  .5"}, {&form4::mnuBogenmass_Click, " = -.988"}};
  for (const auto& u : units) {
    (w.*u.chosen)();
    const bool degrees = f.p.settings().gDEGflag == -1;
    f.p.settings().gDEGflag = degrees ? 0 : -1;
    f.p.settings().gRADflag = degrees ? -1 : 0;
    w.Form_Activate();
    f.Enter("SIN(30)");
    EXPECT_EQ(w.cmdCBO1.Text(), u.sine30) << w.LabelDEGRAD.Caption();
  }
}

// Each grouping order, chosen in the Settings menu or the right-click menu,
// moves the check mark of both menus to its item, is the order the program
// groups by and is kept for the next start.
TEST(UniversalWindow, EachGroupingOrderMovesTheCheckMarkOfBothMenus) {
  UniversalFixture f;
  form4& w = f.uni();
  const std::vector<Menu*> settings = {&w.mnuGrupeAufSteigendUndX, &w.mnuGrupeAbSteigendUndX,
                                       &w.mnuXundGrupeAufsteigend, &w.mnuXundGrupeAbsteigend};
  const std::vector<Menu*> popup = {&w.mnuTovikGrupeAufSteigendUndX, &w.mnuTovikGrupeAbSteigendUndX,
                                    &w.mnuTovikXundGrupeAufsteigend, &w.mnuTovikXundGrupeAbsteigend};
  const char* const captions[] = {"Group ascending, top", "Group descending, top", "Group ascending, bottom",
                                  "Group descending, bottom"};
  // Every order after every other, from either menu.
  const struct {
    const std::vector<Menu*>* menu;
    int order;
  } choices[] = {{&settings, 3}, {&settings, 2}, {&popup, 4}, {&settings, 1}, {&popup, 3},
                 {&popup, 2},    {&settings, 4}, {&popup, 1}};
  for (const auto& c : choices) {
    SCOPED_TRACE(captions[c.order - 1]);
    Menu& item = *(*c.menu)[c.order - 1];
    EXPECT_EQ(item.Caption(), captions[c.order - 1]);
    item.userClick();
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(settings[i]->Checked(), i + 1 == c.order) << settings[i]->Caption();
      EXPECT_EQ(popup[i]->Checked(), i + 1 == c.order) << popup[i]->Caption();
    }
    EXPECT_EQ(f.p.settings().gGrupeOrdNum, c.order);
    EXPECT_EQ(ReadUniDeck(f.deck()).groupOrder, c.order);
  }
}

TEST(UniversalWindow, DecimalPromptKeepsTheSettingOnCancel) {
  UniversalFixture f;
  form4& w = f.uni();
  f.tp.inputBox().Answer("7");
  w.mnuTovikKommaStelle.userClick();
  EXPECT_EQ(f.p.settings().gDecimalPlaces, 7);
  EXPECT_EQ(ReadUniDeck(f.deck()).decimalPlaces, 7);
  f.tp.inputBox().Answer("");
  w.mnuKommastelle.userClick();
  EXPECT_EQ(f.p.settings().gDecimalPlaces, 7);
}

TEST(UniversalWindow, PopupShortcutsAndClears) {
  UniversalFixture f;
  form4& w = f.uni();
  w.rText1.MouseDown(vbRightButton, 0, 0, 0);
  EXPECT_EQ(w.pendingPopup(), &w.mnuTovik);
  w.clearPendingPopup();
  EXPECT_FALSE(static_cast<bool>(w.rText2.MouseDown));
  w.rText1.setText("1+2");
  w.cmdCBO1.setText(" =  3");
  Integer key = 'Y';
  w.Form_KeyUp(key, vbCtrlMask | vbShiftMask);
  EXPECT_EQ(w.rText1.Text(), "1+2");
  w.Form_KeyUp(key, vbCtrlMask);
  EXPECT_EQ(w.rText1.Text(), "");
  EXPECT_EQ(w.cmdCBO1.Text(), "");
  w.rText2.setText("A = 1");
  key = 'B';
  w.Form_KeyUp(key, vbCtrlMask);
  EXPECT_EQ(w.rText2.Text(), "");
  // A double click on the surface empties the result box, not the lines.
  w.rText1.setText("5");
  w.cmdCBO1.AddItem("Res=  5  ");
  w.Form_DblClick();
  EXPECT_EQ(w.cmdCBO1.ListCount(), 0);
  EXPECT_EQ(w.rText1.Text(), "5");
  // Shortcuts of the File menu.
  EXPECT_EQ(w.mnuSaveFormeln.shortcutLetter(), 'S');
  EXPECT_EQ(w.mnuTeilgleichungLaden.shortcutLetter(), 'I');
}

// The clear button and the two shortcuts empty their line and leave the
// cursor in it, wherever it was, so that the user types on at once.
TEST(UniversalWindow, ClearingALinePutsTheCursorIntoIt) {
  UniversalFixture f;
  form4& w = f.uni();
  w.Show();
  const struct {
    const char* what;
    std::function<void(Control& focused)> clear;
    TextBox* line;
  } cases[] = {
      {"clear button",
       [&](Control&) {
         w.cmdCls.userMouseDown(vbLeftButton, 0, 2, 2);
         w.cmdCls.userMouseUp(vbLeftButton, 0, 2, 2);
         w.cmdCls.userMouseClick();
       },
       &w.rText1},
      {"Ctrl+Y", [](Control& focused) { focused.userKey('Y', vbCtrlMask); }, &w.rText1},
      {"Ctrl+B", [](Control& focused) { focused.userKey('B', vbCtrlMask); }, &w.rText2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (Control* from : std::initializer_list<Control*>{&w.EqList, &w.rText1, &w.rText2}) {
      c.line->setText("1+2");
      from->SetFocus();
      c.clear(*from);
      EXPECT_EQ(c.line->Text(), "");
      EXPECT_EQ(w.ActiveControl(), c.line);
    }
  }
}

// Info shows the calculator's own help page, also when the help window was
// open and hidden before, or showed another page.
TEST(UniversalWindow, InfoShowsTheHelpWindow) {
  UniversalFixture f;
  form4& w = f.uni();
  w.Show();
  Form& info = f.p.windows().form("frmInfo");
  ListBox& page = info.control<ListBox>("List1");
  for (int choice = 0; choice < 2; ++choice) {
    info.Hide();
    page.Clear();
    page.AddItem("another page");
    w.mnuInfo.userClick();
    EXPECT_TRUE(info.Visible()) << choice;
    ASSERT_GT(page.ListCount(), 4) << choice;
    EXPECT_EQ(page.List(0), "          ") << choice;
    EXPECT_EQ(page.List(2), "          The basics about the the KVL Calculator:") << choice;
    EXPECT_EQ(page.List(4),
              "          -  The universal calculator of Korvilon takes mathematical expressions typed as plain text.")
        << choice;
  }
}

TEST(UniversalWindow, MissingManualShowsTheMessageOnce) {
  UniversalFixture f;
  form4& w = f.uni();
  f.p.folders().gDocOperators = ".\\KVLDoc\\KVL_OperatorsFunctionsEtc.pdf";
  w.mnuKvlFunktionen.userClick();
  EXPECT_EQ(f.messages(), std::vector<std::string>{"File or a PDF-reader is missing!"});
}

// The label over the input line reads as the user sees it: dark blue, bold.
TEST(UniversalWindow, TheInputLabelIsBoldAndDarkBlue) {
  UniversalFixture f;
  form4& w = f.uni();
  w.Show();
  EXPECT_EQ(w.Label1.Caption(), "Enter input:");
  EXPECT_TRUE(w.Label1.FontBold());
  EXPECT_EQ(w.Label1.ForeColor(), RGB(0, 0, 128));
}

}  // namespace
}  // namespace kv::test
