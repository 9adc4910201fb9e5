/*
 * Works out six finance factors from a duration and an interest rate. The constructor creates the
 * controls and hooks up their events, Form_Load sets texts and colours and takes the layout base,
 * and Form_Resize does nothing until that base exists. Return in TextJahr moves on to
 * TextZinssatz; Return there has the line checked and runs Compute, which rounds through
 * RoundFactor and fills the boxes. Rounding follows gDecimalPlaces, a program-wide setting that
 * Form_Load puts at 6.
 */
#include "finance/factor_table_window.h"

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <utility>

#include "common/evaluation_state.h"
#include "common/help_pages.h"
#include "common/line_checks.h"
#include "common/navigation_state.h"
#include "common/program.h"
#include "common/settings_state.h"
#include "common/skip_on_error.h"
#include "finance/annuity_formulas.h"
#include "platform/model/window_system.h"

namespace kv {

namespace {

// Describes this window to the shared finance frame. The empty clickField makes a click on the
// form do nothing, since focusField returns on an empty name, and smartSavesPosition has the place
// saved before the smart calculator opens.
FinanceFrameDesign FactorTableFrame() {
  FinanceFrameDesign s;
  s.windowNumber = 19;
  s.smartHostKey = "SmartFMTab";
  s.helpPage = &ShowInfoPageFMTab;
  s.decimalMenu = "mnuKommastelle";
  s.endMenu = "mnuEnde";
  s.firstField = "";  // activation only restores the place
  s.clickField = "";
  s.homeField = "TextJahr";  // where the interest menu puts the keys
  s.smartSavesPosition = true;
  return s;
}

constexpr Color kWindowBack = RGB(165, 233, 63);
constexpr Color kResultBack = RGB(180, 233, 0);
constexpr Color kBlue = RGB(0, 0, 255);


// A factor is rounded to the decimal places setting unless its number text is
// in E notation, which the table's factors reach below 1E-4 and from 1E+15
// on (the magnitude of their first of 15 significant digits). The runtime's
// Str also writes E for values such as .0795045746889726 that need more than
// 15 digits after the point; the table rounds those like any other factor.
void RoundFactor(Program& program, double& x) {
  if (x == 0) return;
  char buf[40];
  // Fifteen significant digits are one before the point and 14 after, so the number behind the e
  // is the decimal exponent after that rounding. 0.0000523 prints as 5.23000000000000e-05,
  // exponent -5, and stays as it is; 0.0795 has exponent -2 and goes on to be rounded.
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(x));
  const int exponent = std::atoi(std::strchr(buf, 'e') + 1);
  if (exponent < -4 || exponent >= 15) return;
  const Integer places = program.settings().gDecimalPlaces;
  if (places < 0) throw VbError(kErrInvalidCall);
  x = VbRound(x, places);
}

}  // namespace

// The base class builds the menus before the first member here is set, which is why mnuEnde can
// refer to cmdEND2. The controls are held as references, so a new one needs its add call in this
// list, and an entry in the container list to sit inside Frame1.
FormfmTab::FormfmTab(Program& program, WindowSystem& windows)
    : FinanceResultWindow(program, windows, kWindow.name, FactorTableFrame(), "Fenster&Drucken", true),
      mnuEnde(cmdEND2),
      Frame1(add<Frame>("Frame1")),
      Label1(add<Label>("Label1")),
      LJahr(add<Label>("LJahr")),
      TextJahr(add<TextBox>("TextJahr")),
      LZinssatz(add<Label>("LZinssatz")),
      TextZinssatz(add<TextBox>("TextZinssatz")),
      L1(add<Label>("L1")), L2(add<Label>("L2")), L3(add<Label>("L3")),
      L4(add<Label>("L4")), L5(add<Label>("L5")), L6(add<Label>("L6")),
      TextAufz(add<TextBox>("TextAufz")),
      TextAbz(add<TextBox>("TextAbz")),
      TextDSF(add<TextBox>("TextDSF")),
      TextKWF(add<TextBox>("TextKWF")),
      TextEWF(add<TextBox>("TextEWF")),
      TextRVF(add<TextBox>("TextRVF")),
      cmdRun(add<CommandButton>("cmdRun")) {
  // The window design.
  for (Control* c : std::initializer_list<Control*>{&Label1, &LJahr, &TextJahr, &LZinssatz, &TextZinssatz, &L1, &L2,
                                                    &L3, &L4, &L5, &L6, &TextAufz, &TextAbz, &TextDSF, &TextKWF,
                                                    &TextEWF, &TextRVF, &cmdRun})
    c->setContainer(&Frame1);
  FontStyle boxFont;
  boxFont.bold = true;
  boxFont.size = 9.75f;
  for (TextBox* t : {&TextJahr, &TextZinssatz, &TextAufz, &TextAbz, &TextDSF, &TextKWF, &TextEWF, &TextRVF})
    t->setFont(boxFont);
  FontStyle labelFont;
  labelFont.bold = true;
  for (Control* c : std::initializer_list<Control*>{&L1, &L2, &L3, &L4, &L5, &L6, &LJahr, &LZinssatz, &cmdRun})
    c->setFont(labelFont);
  // Captions on one line each; no procedure sizes these three.
  Label1.setWidth(6000);
  LJahr.setWidth(3000);
  LZinssatz.setWidth(3000);
  int tab = 0;
  for (Control* c : std::initializer_list<Control*>{&TextJahr, &TextZinssatz, &cmdRun, &TextAufz, &TextAbz,
                                                    &TextDSF, &TextKWF, &TextEWF, &TextRVF})
    c->setTabIndex(tab++);
  cmdRun.setCaption("Rechnen!");

  TextJahr.KeyPress = [this](Integer& k) { TextJahr_KeyPress(k); };
  TextZinssatz.KeyPress = [this](Integer& k) { TextZinssatz_KeyPress(k); };
  cmdRun.Click = [this] { cmdRun_Click(); };
  cmdPrint2.Click = [this] { cmdPrint2_Click(); };
  Frame1.DblClick = [this] { Frame1_DblClick(); };
}

// ---- set-up ----

void FormfmTab::Form_Load() {
  TakeMainWindowIcon();
  program().FillTextTables();
  setCaption(txt(Tbl::gTxtFinModuleName, 9));
  program().settings().gDecimalPlaces = 6;

  setHeight(5000);
  setWidth(5000);
  setTop(100);
  setLeft(100);
  // The base is read back from the window, and pLabel1Top_, about 301 at a height of 5000, keeps
  // its value through later resizes. layoutBaseTaken_ is set last, because Form_Resize would
  // otherwise place Label1 from a base of 0.
  pLoadHeight_ = CInt(Height());
  pLoadWidth_ = CInt(Width());
  pLabel1Top_ = CInt(pLoadHeight_ * 0.0603);
  layoutBaseTaken_ = true;

  Frame1.setHeight(S(Height() * 0.8));
  Frame1.setWidth(S(Width() * 0.85));
  Frame1.setTop(S(pLoadHeight_ * 0.022));
  Frame1.setLeft(S(pLoadWidth_ * 0.025));
  Frame1.setFontSize(8);
  Frame1.setFontBold(true);
  Frame1.setCaption(txt(Tbl::gTxtFMTabCap, 11));

  setBackColor(kWindowBack);
  for (Control* c : std::initializer_list<Control*>{&Frame1, &Label1, &L1, &L2, &L3, &L4, &L5, &L6, &LJahr,
                                                    &LZinssatz})
    c->setBackColor(BackColor());
  for (TextBox* t : results()) t->setBackColor(kResultBack);
  TextJahr.setBackColor(kFinanceFieldColor);
  TextZinssatz.setBackColor(kFinanceFieldColor);

  Label1.setForeColor(RGB(0, 0, 0));
  Label1.setFontSize(10);
  for (TextBox* t : results()) t->setForeColor(RGB(0, 0, 0));
  TextJahr.setForeColor(kBlue);
  TextZinssatz.setForeColor(kBlue);
  for (TextBox* t : {&TextAufz, &TextAbz, &TextDSF, &TextKWF, &TextJahr, &TextZinssatz}) t->setFontSize(8);

  const Single w = CInt(pLoadWidth_ * 0.3538);
  const Integer u = CInt(pLoadHeight_ * 0.0362);
  for (Label* l : {&L1, &L2, &L3, &L4, &L5, &L6}) l->setWidth(w);
  TextJahr.setWidth(S(L1.Width() * 0.3));
  TextZinssatz.setWidth(S(L1.Width() * 0.45));

  const Integer side = CInt(3.0 * u);
  cmdRun.setHeight(side);
  cmdRun.setWidth(side);
  cmdRun.setTop(S(TextZinssatz.Top() + u + pLoadHeight_ * 0.0603));
  cmdRun.setLeft(TextZinssatz.Left());
  cmdRun.setVisible(false);
  cmdRun.setToolTipText("");

  const std::pair<Control*, int> tips[] = {{&TextJahr, 1}, {&TextZinssatz, 2}, {&TextAufz, 3}, {&TextAbz, 4},
                                           {&TextDSF, 5},  {&TextKWF, 6},      {&TextEWF, 7},  {&TextRVF, 8}};
  for (const auto& [control, element] : tips) control->setToolTipText(txt(Tbl::gTxtFMTabTip, element));

  cmdPrint2.setCaption(txt(Tbl::gTxtMenu, 7));
  mnuRechner.setCaption(txt(Tbl::gTxtMenu, 6));
  SetFrameMenuCaptions();

  Label1.setCaption(txt(Tbl::gTxtFMTabCap, 2));
  LJahr.setCaption(txt(Tbl::gTxtFMTabCap, 12));
  LZinssatz.setCaption(txt(Tbl::gTxtFMTabCap, 13));
  // The labels run against the order of the text table: L1, level with TextAufz, takes element 10,
  // and L6, level with TextRVF, takes element 3. Elements 5 and 6 are skipped, so the numbers do
  // not follow from a plain count.
  const std::pair<Label*, int> factorLabels[] = {{&L6, 3}, {&L5, 4}, {&L4, 7}, {&L3, 8}, {&L2, 9}, {&L1, 10}};
  for (const auto& [label, element] : factorLabels) label->setCaption(txt(Tbl::gTxtFMTabCap, element));
  cmdRun.setCaption(txt(Tbl::gTxtCap, 1));
}

// ---- layout ----

void FormfmTab::Form_Resize() {
  if (!layoutBaseTaken_) return;
  // Holds the height between 6000 and 7000: the load height of 5000 becomes 6000, 6500 stays, 8000
  // becomes 7000. The width has a lower bound of 7550 and no upper one.
  const auto limitHeight = [&] {
    SkipOnError([&] {
      if (Height() <= 6000) setHeight(6000);
    });
    SkipOnError([&] {
      if (Height() >= 7000) setHeight(7000);
    });
  };
  const auto limitWidth = [&] {
    SkipOnError([&] {
      if (Width() <= 7550) setWidth(7550);
    });
  };

  limitHeight();
  limitWidth();
  Integer c = 0;
  SkipOnError([&] { Frame1.setHeight(S(Height() * 0.8)); });
  SkipOnError([&] { Frame1.setWidth(S(Width() * 0.85)); });
  SkipOnError([&] { c = CInt((Frame1.Width() - 100.0) / 3); });
  SkipOnError([&] { Frame1.setTop(100); });
  SkipOnError([&] { Frame1.setLeft((ScaleWidth() - Frame1.Width()) / 2); });
  // Puts the window back at 300, 300 during a layout, so a place the user chose lasts until the
  // next resize or successful computation, as Compute also ends in this method.
  SkipOnError([&] { Move(300, 300); });
  if (WindowState() == vbMinimized) return;
  limitWidth();
  limitHeight();

  Integer r = 0;
  SkipOnError([&] { r = CInt(Height() / 15.0); });
  for (Label* l : {&Label1, &LJahr, &LZinssatz, &L1, &L2, &L3, &L4, &L5, &L6}) SkipOnError([&] { l->setHeight(r); });
  for (TextBox* t : results()) SkipOnError([&] { t->setHeight(r); });
  SkipOnError([&] { Label1.setLeft(200); });
  SkipOnError([&] { Label1.setTop(pLabel1Top_); });
  // From here each top builds on controls placed before it, so the order of the steps matters.
  // With Label1 at 300 and r at 400, LJahr goes to 900 and LZinssatz to 1300; TextJahr takes the
  // larger of 600 and 750, TextZinssatz follows at 1200 and L1 at 2100.
  SkipOnError([&] { LJahr.setTop(Label1.Top() + Label1.Height() + 200); });
  SkipOnError([&] { LZinssatz.setTop(LJahr.Top() + LJahr.Height()); });
  SkipOnError([&] { TextJahr.setWidth(2000); });
  SkipOnError([&] { TextZinssatz.setWidth(TextJahr.Width()); });
  SkipOnError([&] { TextJahr.setHeight(400); });
  SkipOnError([&] { TextZinssatz.setHeight(TextJahr.Height()); });
  SkipOnError([&] { LJahr.setLeft(Label1.Left()); });
  SkipOnError([&] { LZinssatz.setLeft(LJahr.Left()); });
  // Level with its label, but below the heading, which is 6000 wide.
  SkipOnError([&] { TextJahr.setTop(std::max(LJahr.Top() - 300, Label1.Top() + Label1.Height() + 50)); });
  SkipOnError([&] { TextZinssatz.setTop(TextJahr.Top() + TextJahr.Height() + 50); });
  SkipOnError([&] { TextJahr.setLeft(3500); });
  SkipOnError([&] { TextZinssatz.setLeft(TextJahr.Left()); });
  SkipOnError([&] { L1.setTop(TextZinssatz.Top() + TextZinssatz.Height() + 500); });
  SkipOnError([&] { TextAufz.setTop(L1.Top()); });
  Label* labels[] = {&L1, &L2, &L3, &L4, &L5, &L6};
  const std::array<TextBox*, 6> boxes = results();
  // Starts at 1 because the first row is already placed. Rows lie r + 50 apart, so with r at 400
  // and L1 at 2100 the sixth is at 4350. Labels and boxes are paired by index and must keep the
  // same order.
  for (int k = 1; k < 6; ++k) {
    SkipOnError([&] { labels[k]->setTop(labels[k - 1]->Top() + labels[k - 1]->Height() + 50); });
    SkipOnError([&] { boxes[k]->setTop(labels[k]->Top()); });
  }
  for (Label* l : labels) SkipOnError([&] { l->setLeft(Label1.Left()); });
  SkipOnError([&] { TextAufz.setLeft(TextZinssatz.Left()); });
  for (int k = 1; k < 6; ++k) SkipOnError([&] { boxes[k]->setLeft(TextAufz.Left()); });
  SkipOnError([&] { TextJahr.setAlignment(vbCenter); });
  SkipOnError([&] { LZinssatz.setAlignment(vbCenter); });
  for (TextBox* t : boxes) SkipOnError([&] { t->setAlignment(vbCenter); });
  SkipOnError([&] { TextAufz.setWidth(S(c * 1.2)); });
  for (int k = 1; k < 6; ++k) SkipOnError([&] { boxes[k]->setWidth(TextAufz.Width()); });
}

// ---- input and computation ----

void FormfmTab::TextJahr_KeyPress(Integer& keyAscii) {
  if (keyAscii != vbKeyReturn) return;
  if (!SkipOnError([&] { TextZinssatz.SetFocus(); })) program().MsgBox(txt(Tbl::gTxtMsg, 2));
}

void FormfmTab::TextZinssatz_KeyPress(Integer& keyAscii) {
  if (keyAscii != vbKeyReturn) return;
  // The checked text goes back into the field first, because Compute reads the field itself.
  // gInputErrflag is shared by the program, so it has to be read straight after this check; a
  // value of 1 spares the user a second message about the same rate.
  TextZinssatz.setText(CheckInputLine(program(), TextZinssatz.Text(), 0));
  Compute(program().evaluation().gInputErrflag == 1);
}

// Fills the six boxes in two stages, first refusing unreadable input, then working out factors 1
// to 6. The factor number k and the order of results() must match, since factor k goes to boxes[k
// - 1].
void FormfmTab::Compute(bool rateTold) {
  // The first fault ends the computation silently; the factors from there on
  // are emptied, so that none of an earlier computation looks current.
  const std::array<TextBox*, 6> boxes = results();
  // A text that is not one number the program can hold is named with its
  // field (the leading number of "1.2.3" would give the factors of 1.2), and
  // no factor of earlier inputs stays.
  for (const auto& [field, element] : {std::pair<TextBox*, int>{&TextJahr, 2}, {&TextZinssatz, 3}}) {
    if (ReadsWholeAsNumber(field->Text())) continue;
    // A rate the line check has refused is not named twice.
    if (!(rateTold && field == &TextZinssatz)) NotOneNumberRefused(program(), *field, txt(Tbl::gTxtFin, element));
    for (TextBox* box : boxes) box->setText("");
    return;
  }
  // k lives outside the try so that the handler can go on from the factor that failed. If factor 4
  // throws, boxes 1 to 3 keep their new values and 4 to 6 are emptied; a fault in FactorTableQ
  // leaves k at 1 and empties all six.
  int k = 1;
  try {
    const double n = Val(TextJahr.Text());
    const double p = Val(TextZinssatz.Text());
    const double q = FactorTableQ(p);
    for (; k <= 6; ++k) {
      double x = FinanceFactor(k, q, n);
      RoundFactor(program(), x);
      boxes[k - 1]->setText(Str(x));
    }
  } catch (const std::exception&) {
    for (; k <= 6; ++k) boxes[k - 1]->setText("");
    return;
  }
  Form_Resize();
}

// ---- navigation ----

void FormfmTab::cmdPrint2_Click() { PrintWindowImage(); }

// Replaces the frame's Back: the interest menu comes up here if gFmTabFromZRflag is set. The steps
// are guarded one by one, so a failed save still lets the window hide. The flag keeps its value,
// unlike in returnToOpener.
void FormfmTab::mnuZuruck_Click() {
  SkipOnError([&] { SaveFramePosition(); });
  SkipOnError([&] { setVisible(false); });
  SkipOnError([&] {
    if (program().navigation().gFmTabFromZRflag == kTrue) ShowInterestMenu();
  });
  SkipOnError([&] { HideSmartCalculator(); });
}

void FormfmTab::returnToOpener() {
  // A reference, so the kFalse below changes the program's own flag, and a later double-click
  // merely hides the window until the flag is set again.
  Integer& opener = program().navigation().gFmTabFromZRflag;
  if (opener == kTrue) {
    ShowInterestMenu();
    opener = kFalse;
  }
  setVisible(false);
}

void FormfmTab::Form_DblClick() { returnToOpener(); }

void FormfmTab::Frame1_DblClick() { returnToOpener(); }

}  // namespace kv
