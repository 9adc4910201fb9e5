// The universal calculator window's layout, colour schemes and font sizes.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "calc/universal/form4.h"
#include "common/calc_store.h"
#include "common/layout_state.h"
#include "common/program.h"
#include "common/settings_state.h"
#include "common/skip_on_error.h"
#include "common/store_lists_fit.h"
#include "common/window_positions.h"

namespace kv {

namespace {

constexpr Color kGrey = RGB(170, 170, 170);
constexpr Color kSand = RGB(191, 190, 150);

// Form_Resize brings a smaller window back to this size, in twips.
constexpr Single kMinWidth = 8700;
constexpr Single kMinHeight = 3930;
constexpr Single kGap = 50;

// A 16-bit conversion that fails outside the range (the step is skipped).
Integer Int16(double v) {
  // Rounding comes before the range test: 32767.4 becomes 32767 and passes, 32767.6 becomes 32768
  // and throws.
  const double r = std::nearbyint(v);
  if (r < -32768 || r > 32767) throw VbError(kErrOverflow);
  return static_cast<Integer>(r);
}

// A scheme's number is its position here plus one, and DeckUni.BIN stores that number. Reordering
// the rows would change the colour of windows already stored; adding one also needs the limit in
// UniSchemeColor raised.
const Color kSchemes[38] = {
    RGB(146, 146, 3),   RGB(179, 179, 4),   RGB(200, 100, 100), RGB(255, 180, 100), RGB(179, 174, 125),
    RGB(255, 180, 100), RGB(200, 180, 100), RGB(220, 180, 100), RGB(122, 177, 128), RGB(141, 120, 180),
    RGB(164, 119, 181), RGB(181, 119, 167), RGB(182, 118, 134), RGB(199, 155, 101), RGB(187, 199, 101),
    RGB(120, 200, 100), RGB(100, 122, 200), RGB(200, 200, 200), RGB(200, 200, 220), RGB(204, 96, 125),
    RGB(200, 157, 60),  RGB(255, 0, 0),     RGB(255, 60, 60),   RGB(200, 150, 100), RGB(200, 150, 150),
    RGB(130, 130, 130), RGB(100, 100, 255), RGB(150, 150, 150), RGB(200, 200, 255), RGB(0, 255, 0),
    RGB(150, 150, 90),  RGB(0, 150, 0),     RGB(0, 200, 0),     RGB(70, 255, 70),   RGB(140, 5, 170),
    RGB(200, 12, 250),  RGB(230, 150, 250), RGB(158, 170, 5),
};

Single Bottom(const Control& c) { return c.Top() + c.Height(); }

}  // namespace

std::optional<Color> UniSchemeColor(Integer scheme) {
  // Scheme 1 reads element 0 and scheme 38 element 37. For 0 or 39 there is no colour and the
  // caller picks its own: cmdWinColor_Click turns grey, DeckOptionUni keeps the colour the window
  // has.
  if (scheme < 1 || scheme > 38) return std::nullopt;
  return kSchemes[scheme - 1];
}

// ---- layout ----

void form4::ShortCaptions() {
  const struct {
    CommandButton* button;
    int element;
  } items[] = {{&cmdRun, 1},         {&cmdCls, 10},      {&cmdG, 6},          {&cmdLineDown, 3},
               {&cmdLineUP, 4},      {&cmdGLloeschen, 2}, {&cmdUnDo, 11},     {&cmdVzeileDown, 3},
               {&cmdVzeileUP, 4},    {&cmdVariLoeschen, 2}, {&cmdUnDo2, 11},  {&cmdG2, 6},
               {&cmdCls2, 10},       {&cmdEingabe, 12},  {&cmd7, 2}};
  for (const auto& i : items) i.button->setCaption(txt(Tbl::gTxtCmdShort, i.element));
}

void form4::LongCaptions() {
  // cmdG2, cmdCls2 and cmdEingabe have a short text but no long one here; Form_Resize hides them.
  const struct {
    CommandButton* button;
    Tbl table;
    int element;
  } items[] = {{&cmdRun, Tbl::gTxtCap, 1},          {&cmdCls, Tbl::gTxtCap, 39},
               {&cmdG, Tbl::gTxtCap, 21},           {&cmdLineDown, Tbl::gTxtCap, 9},
               {&cmdLineUP, Tbl::gTxtCap, 10},      {&cmdGLloeschen, Tbl::gTxtCap, 13},
               {&cmdUnDo, Tbl::gTxtCap, 28},        {&cmdVzeileDown, Tbl::gTxtCap, 9},
               {&cmdVzeileUP, Tbl::gTxtCap, 10},    {&cmdVariLoeschen, Tbl::gTxtCap, 13},
               {&cmdUnDo2, Tbl::gTxtCap, 28},       {&cmdDefineVari, Tbl::gTxtUniCap, 2}};
  for (const auto& i : items) i.button->setCaption(txt(i.table, i.element));
}

void form4::Form_Resize() {
  // The steps build on each other: the width of rText1 gives the button width b, its height gives
  // the button height, and the tops then run down the window, each taken from the control above.
  // Moving a step ahead of the one it reads from would lay controls out by old values.
  LayoutState& st = program_.layout();
  // Any state besides normal and maximised counts as minimised. The steps that take the width or
  // fit the lists to the window are then left out, so the last usable layout survives.
  const bool minimised = WindowState() != vbNormal && WindowState() != vbMaximized;
  // Each step on its own: a step the toolkit refuses is skipped.
  auto step = [](auto&& f) { SkipOnError(f); };
  // Lives outside the steps because several of them use it. If its conversion fails it stays 0,
  // and then neither the short nor the long captions are set.
  Integer b = 0;

  step([&] { st.gListRefWidth = 12000; });
  step([&] {
    for (Control* c : std::initializer_list<Control*>{&Label2, &rText2, &cmdVariLoeschen, &cmdVzeileUP, &cmdUnDo2,
                                                      &KonstList})
      c->setVisible(true);
    for (Control* c : std::initializer_list<Control*>{&cmdEingabe, &cmdCls2, &cmdG2}) c->setVisible(false);
  });
  step([&] {
    for (Control* c : std::initializer_list<Control*>{&cmdRun, &cmdCls, &cmdG, &cmdLineDown, &cmdLineUP,
                                                      &cmdGLloeschen, &cmdUnDo, &cmdEdit1, &cmdEdit2, &cmdDefineVari,
                                                      &LabelDEGRAD})
      c->setBackColor(BackColor());
  });
  step([&] { cmdDefineVari.setTop(Label1.Top() - 50); });
  step([&] { cmdDefineVari.setLeft(cmdDEG.Left() + cmdDEG.Width() + 2000); });
  step([&] {
    const struct {
      Label* label;
      Color fore, back;
    } status[] = {{&Zustandanzeigen, RGB(255, 255, 255), RGB(255, 0, 255)},
                  {&Anzeige2, RGB(240, 250, 30), RGB(255, 40, 100)}};
    for (const auto& s : status) {
      // Both status labels get the same place. With a gBaseWidth of 10000 they are 3096 wide.
      s.label->Move(500, 100, st.gBaseWidth * 0.3096f, st.gBaseHeight * 0.0362f);
      s.label->setForeColor(s.fore);
      s.label->setBackColor(s.back);
      s.label->setFontBold(true);
      s.label->setFontSize(10);
    }
  });
  step([&] {
    if (Width() <= kMinWidth) setWidth(kMinWidth);
  });
  step([&] {
    // Tested after the minimum was applied: a window just widened to 8700 does not pass, one of
    // 8701 does.
    if (Width() > kMinWidth) {
      cmdDefineVari.setWidth(2000);
      for (Control* c : std::initializer_list<Control*>{&cmdG, &cmdLineDown, &cmdLineUP, &cmdGLloeschen, &cmdUnDo,
                                                        &cmdVariLoeschen, &cmdUnDo2})
        c->setVisible(true);
    }
  });
  step([&] { rText1.setLeft(Label1.Left()); });
  step([&] {
    // Geometry is kept in 32 bits; a window beyond the 16-bit range is laid
    // out at the range's end instead of keeping a stale width.
    if (!minimised) rText1.setWidth(static_cast<Single>(DeckValue(Width() - 200)) - 200);
  });
  // The row has eight controls and so seven gaps. Its twelfths are 4.8 for cmdCBO1, one for each
  // of six buttons and 1.2 for cmdUnDo. An rText1 of 9600 gives (9600 - 350) / 12 = 770.8, rounded
  // to 771.
  step([&] { b = Int16((rText1.Width() - 7 * kGap) / 12); });
  step([&] {
    cmdCBO1.setWidth(b * 4.8f);
    EqList.setWidth(rText1.Width());
    for (Control* c : std::initializer_list<Control*>{&cmdRun, &cmdCls, &cmdG, &cmdLineDown, &cmdLineUP,
                                                      &cmdGLloeschen})
      c->setWidth(b);
    cmdUnDo.setWidth(b * 1.2f);
    const Integer twice = Int16(2.0 * b);
    for (Control* c : std::initializer_list<Control*>{&cmdVzeileDown, &cmdVzeileUP, &cmdVariLoeschen, &cmdUnDo2})
      c->setWidth(twice);
    cmdEdit1.setWidth(2600);
    cmdEdit2.setWidth(cmdEdit1.Width());
  });
  step([&] {
    // A taller field, as FitInputHeights makes it for a large font, skips this step. pButtonHeight
    // then keeps its value, so the buttons do not grow with the text.
    if (rText1.Height() <= 550) {
      rText1.setHeight(550);
      rText2.setHeight(rText1.Height());
      pButtonHeight = Int16(rText1.Height());
    }
  });
  step([&] {
    if (Height() <= kMinHeight) setHeight(kMinHeight);
  });
  step([&] {
    cmdRun.setHeight(pButtonHeight);
    for (Control* c : std::initializer_list<Control*>{&cmdG, &cmd7, &cmdLineDown, &cmdLineUP, &cmdGLloeschen,
                                                      &cmdUnDo})
      c->setHeight(cmdRun.Height());
    // The buttons under rText2 are half as high as the upper row: 275 for 550.
    cmdVzeileDown.setHeight(cmdRun.Height() * 0.5f);
    for (Control* c : std::initializer_list<Control*>{&cmdVzeileUP, &cmdVariLoeschen, &cmdUnDo2})
      c->setHeight(cmdVzeileDown.Height());
  });
  step([&] { cmdCBO1.setTop(Bottom(Label1) + 950); });
  step([&] {
    LabelEqList.setVisible(true);
    LabelEqList.setLeft(cmdCBO1.Left());
    LabelEqList.setHeight(200);
    LabelEqList.setBackColor(BackColor());
    LabelEqList.setTop(Bottom(cmdCBO1) + 250);
  });
  step([&] { EqList.setTop(Bottom(LabelEqList) + 20); });
  step([&] {
    cmdRun.setTop(cmdCBO1.Top());
    for (Control* c : std::initializer_list<Control*>{&cmdCls, &cmdG, &cmdLineDown, &cmdLineUP, &cmdGLloeschen,
                                                      &cmdUnDo})
      c->setTop(cmdRun.Top());
  });
  step([&] {
    LabelKonstList.setVisible(true);
    LabelKonstList.setLeft(EqList.Left());
    LabelKonstList.setHeight(200);
    LabelKonstList.setBackColor(BackColor());
  });
  step([&] {
    // What is left under the button row, less 3200 for the other controls, is shared by the two
    // lists. A height of 8000 with cmdRun at 1500 and 550 high leaves 2750, so EqList gets 1375
    // and KonstList copies it in the next step. With nothing left, EqList keeps its height.
    const Single s = Height() - (cmdRun.Top() + cmdRun.Height() + 1500 + 1700);
    if (s > 0) EqList.setHeight(s * 0.5f);
  });
  step([&] { KonstList.setHeight(EqList.Height()); });
  step([&] {
    rText2.setHeight(rText1.Height());
    cmdEdit1.setHeight(500);
    cmdEdit2.setHeight(cmdEdit1.Height());
    rText2.setWidth(rText1.Width());
    KonstList.setWidth(EqList.Width());
  });
  step([&] {
    // Needs the final height of EqList, since the lower half of the window hangs from its bottom
    // edge.
    Label2.setTop(Bottom(EqList) + 250);
    Label2.setLeft(rText1.Left());
    rText2.setTop(Bottom(Label2) + 50);
  });
  step([&] {
    cmdVzeileDown.setTop(Bottom(rText2) + 20);
    cmdVzeileUP.setTop(cmdVzeileDown.Top());
    cmdVariLoeschen.setTop(cmdVzeileDown.Top());
    cmdUnDo2.setTop(cmdVariLoeschen.Top());
    for (Control* c : std::initializer_list<Control*>{&cmdVzeileDown, &cmdVzeileUP, &cmdVariLoeschen, &cmdUnDo2})
      c->setBackColor(cmdRun.BackColor());
  });
  step([&] {
    LabelKonstList.setTop(Bottom(rText2) + 200);
    PlaceKonstList();
  });
  step([&] {
    cmdCBO1.setLeft(rText1.Left());
    EqList.setLeft(rText1.Left());
    rText2.setLeft(rText1.Left());
  });
  step([&] {
    // Each button starts one gap after the right edge of the one before it, so these lines must
    // run from left to right.
    cmdRun.setLeft(cmdCBO1.Left() + cmdCBO1.Width() + kGap);
    cmdCls.setLeft(cmdRun.Left() + cmdRun.Width() + kGap);
    cmdG.setLeft(cmdCls.Left() + cmdRun.Width() + kGap);
    cmdLineDown.setLeft(cmdG.Left() + cmdG.Width() + kGap);
    cmdLineUP.setLeft(cmdLineDown.Left() + cmdLineDown.Width() + kGap);
    cmdGLloeschen.setLeft(cmdLineUP.Left() + cmdLineUP.Width() + kGap);
    cmdUnDo.setLeft(cmdGLloeschen.Left() + cmdGLloeschen.Width() + kGap);
  });
  step([&] {
    cmdVzeileDown.setLeft(cmdCBO1.Left() + 2500);
    cmdVzeileUP.setLeft(cmdVzeileDown.Left() + cmdVzeileDown.Width() + kGap);
    cmdVariLoeschen.setLeft(cmdVzeileUP.Left() + cmdVzeileUP.Width() + kGap);
    cmdUnDo2.setLeft(cmdVariLoeschen.Left() + cmdVariLoeschen.Width() + kGap);
  });
  step([&] {
    KonstList.setLeft(EqList.Left());
    // cmdEdit2 ends flush with the right edge of EqList and cmdEdit1 is measured back from it, so
    // the right one is placed first.
    cmdEdit2.setLeft(EqList.Left() + EqList.Width() - cmdEdit2.Width());
    cmdEdit1.setLeft(cmdEdit2.Left() - (cmdEdit1.Width() + kGap));
  });
  step([&] {
    // Narrow buttons have no room for the long texts.
    if (b > 0 && b < 900) ShortCaptions();
  });
  step([&] {
    // A wide window gets the long texts and has its row set again, this time from the right. An
    // rText1 of 11200 gives b = 904 and comes here.
    if (b <= 900) return;
    LongCaptions();
    const Single k = st.gBaseWidth * 0.0044f;
    // Makes the row end flush with rText1. Each later line measures from the button to its right,
    // so the order runs from right to left: cmdUnDo, cmdGLloeschen, cmdLineDown, cmdLineUP, cmdG,
    // cmd7.
    cmdUnDo.setLeft(rText1.Left() + rText1.Width() - cmdUnDo.Width());
    cmdGLloeschen.setLeft(cmdUnDo.Left() - b - kGap);
    cmdLineDown.setLeft(cmdGLloeschen.Left() - b - kGap);
    cmdLineUP.setLeft(cmdLineDown.Left() - (cmdLineUP.Width() + k));
    cmdG.setLeft(cmdLineUP.Left() - (cmdLineUP.Width() + k));
    cmd7.setLeft(cmdG.Left() - (cmdG.Width() + k));
  });
  step([&] { pInputWidth = Int16(rText1.Width()); });
  step([&] {
    if (cmdDefineVari.Width() <= 1000) cmdDefineVari.setWidth(1000);
  });
  step([&] {
    LabelDEGRAD.setTop(Label1.Top());
    LabelDEGRAD.setLeft(Label1.Left() + Label1.Width() + 200);
  });
  step([&] {
    if (minimised) return;
    // Replaces the distance of 200 set further up, which remains in force for a minimised window.
    LabelKonstList.setTop(Bottom(rText2) + 50);
    PlaceKonstList();
  });
  step([&] {
    // The button is 500 high, so 50 stay free below it. This has to be done before the lists are
    // fitted, because cmdEdit1 is handed to FitStoreLists as their lower limit.
    cmdEdit1.setTop(ScaleHeight() - 550);
    cmdEdit2.setTop(cmdEdit1.Top());
  });
  // The store lists keep a row each above the edit buttons, and the field
  // and buttons between them follow.
  step([&] {
    if (minimised) return;
    // Puts everything that hangs from EqList back in place when the list heights change. The order
    // is from top to bottom, with PlaceKonstList last because it reads the label and
    // cmdVzeileDown. A new control between the two lists has to be moved here too.
    FitStoreLists(*this, EqList, KonstList, cmdEdit1, [&] {
      Label2.setTop(Bottom(EqList) + 250);
      rText2.setTop(Bottom(Label2) + 50);
      for (Control* c : std::initializer_list<Control*>{&cmdVzeileDown, &cmdVzeileUP, &cmdVariLoeschen, &cmdUnDo2})
        c->setTop(Bottom(rText2) + 20);
      LabelKonstList.setTop(Bottom(rText2) + 50);
      PlaceKonstList();
    });
  });
  step([&] {
    if (!minimised && FrameList2.Visible()) PlaceLoadReport();
  });
}

// A store's load report takes the width of the laid-out lists and stays
// inside the window: as it shows (also one shown while the window loaded,
// before the lists had their width) and whenever the window is laid out.
void form4::PlaceLoadReport() {
  // The height is 4000 or the room under the panel's top less a margin of 100, whichever is
  // smaller. With a ScaleHeight of 6000, a top of 2500 gives 3400 and a top of 1000 gives 4000.
  FitLoadReportPanel(FrameList2, cmdList2, List2, 0.9f * EqList.Width(),
                     std::min<Single>(4000, ScaleHeight() - FrameList2.Top() - 100));
}

void form4::PlaceKonstList() {
  // The small buttons over the list reach 20 twips further down than its label.
  KonstList.setTop(std::max(Bottom(LabelKonstList) + 50, Bottom(cmdVzeileDown)));
}

void form4::Form_MouseMove(Integer button, Integer shift, Single x, Single y) {
  (void)button, (void)shift;
  // The flag comes from mnuVariList_Click; a hidden list stays where it is.
  if (pKonstListFollow && KonstList.Visible()) {
    KonstList.setTop(y);
    KonstList.setLeft(x);
  }
}

// ---- colours ----

void form4::ApplyBackColorToLabels(bool withDefineVari) {
  for (Control* c : std::initializer_list<Control*>{&Label1, &Label2, &cmdRad, &cmdDEG, &cmdMitV, &cmdOhneV})
    c->setBackColor(BackColor());
  // Callers that pass false still see these two change when they go on to Form_Resize, which gives
  // both the window's colour.
  if (withDefineVari) {
    cmdDefineVari.setBackColor(BackColor());
    LabelDEGRAD.setBackColor(BackColor());
  }
}

void form4::mnuWindowColorFrame_Click() { WinColorFrame.setVisible(true); }
void form4::cmdWinColorEND_Click() { WinColorFrame.setVisible(false); }

void form4::cmdBack_Click() {
  // The flag makes the shared handler go one scheme back instead of forward.
  pColorStepBack = true;
  cmdWinColor_Click();
}

void form4::cmdWinColor_Click() {
  if (pColorStepBack) {
    pColorStepBack = false;
    // Two are taken off because the common increment below adds one again: from 5 the step goes to
    // 3 and ends at 4. From 1 or 0 it is held at -1 and ends at 0, which is grey.
    pColorStep = static_cast<Integer>(pColorStep - 2);
    if (pColorStep < 0) pColorStep = -1;
  }
  // ResetSettingsUni sets this, so the first click after a reset shows scheme 1.
  if (pColorRestart) {
    pColorStep = 0;
    pColorRestart = false;
  }
  ++pColorStep;
  if (pColorStep == 0) {
    setBackColor(kGrey);
  } else if (const std::optional<Color> c = UniSchemeColor(pColorStep)) {
    setBackColor(*c);
  } else {
    // Step 39 has no colour: the window turns grey, the count returns to 0 and the next click
    // begins with scheme 1 again.
    setBackColor(kGrey);
    pColorStep = 0;
    program_.MsgBox("            KVL-Einstellung ! / KVL-Color !        ", vbOKOnly);
  }
  ApplyBackColorToLabels(true);
  // Must be set before DeckHoldOnUni, which writes this value and not pColorStep.
  program_.part<UniversalState>().gColorSchemeUni = pColorStep;
  DeckHoldOnUni();
  Form_Resize();
}

void form4::Label1_Click() {
  // Changes what is shown and leaves the scheme number alone, so a valid stored scheme returns at
  // the next activation.
  setBackColor(kGrey);
  ApplyBackColorToLabels(false);
  Form_Resize();
}

void form4::Label2_DblClick() {
  ++pLabel2DblClicks;
  // Works in turns: the first double click gives the sand colour, the second just sets the count
  // back to 0, and the third gives sand again.
  if (pLabel2DblClicks == 1) {
    setBackColor(kSand);
    ApplyBackColorToLabels(false);
  } else {
    pLabel2DblClicks = 0;
  }
  Form_Resize();
}

// ---- font sizes ----

void form4::SetFontSizeChecks() {
  SettingsState& st = program_.settings();
  for (int i = 0; i < 6; ++i) {
    // The six entries stand for 10, 12, 14, 16, 18 and 20; for another size no entry is ticked.
    const bool on = st.gFontSizeUni == 10 + 2 * i;
    mnuFontSize[i]->setChecked(on);
    mnuTovikFontSize[i]->setChecked(on);
  }
}

void form4::mnuFontSize_Click(Integer size) {
  program_.settings().gFontSizeUni = size;
  SetFontSizeChecks();
  // Has to be written before Form_Activate, which reads the size back from DeckUni.BIN and would
  // otherwise undo the choice.
  DeckHoldOnUni();
  Form_Activate();
}

void form4::FitInputHeights() {
  SkipOnError([&] {
    // An empty field is measured by a single letter, so it gets the height of one line. The 350 is
    // added around the text.
    rText1.setHeight(TextHeight(rText1.Text().empty() ? "X" : rText1.Text()) + 350);
    rText2.setHeight(rText1.Height());
  });
}

}  // namespace kv
