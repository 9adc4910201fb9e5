#include "calc/pocket/form1.h"

#include <algorithm>
#include <cmath>

#include "calc/pocket/pocket_state.h"
#include "common/folder_hold.h"
#include "common/folder_state.h"
#include "common/help_pages.h"
#include "common/line_checks.h"
#include "common/navigation_state.h"
#include "common/number_field_checks.h"
#include "common/program.h"
#include "common/program_end.h"
#include "common/rounding.h"
#include "common/settings_state.h"
#include "common/skip_on_error.h"
#include "common/window_names.h"
#include "common/window_positions.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"

namespace kv {

namespace {

constexpr const char* kWindowKeys[] = {
    "Deckfrm100",  "Deckfrm1zz1",  "Deckfrm1zz2",  "Deckfrm1zz3",   "Deckfrm1Abz",   "Deckfrm1Annu",
    "Deckfrm1Taeg", "Deckfrm1Monat", "Deckfrm1Jahr", "Deckfrm12D", "Deckfrm1FMTab",
};

// Month names of the clock, German in every language.
constexpr const char* kMonthNames[] = {
    " Januar ", " Februar ", " M\xE4rz  ", " April  ", " Mai ",      " Juni ",
    " Juli ",   " August ",  " September ", " Oktober ", " November ", " Dezember ",
};

constexpr Color kBlack = RGB(0, 0, 0);
constexpr Color kWhite = RGB(255, 255, 255);
constexpr Color kPanelGrey = RGB(230, 230, 230);
constexpr Color kInactiveGrey = RGB(180, 180, 180);
constexpr Color kWindowBack = RGB(190, 170, 170);
// The calculator's largest size; a larger one snaps back.
constexpr Single kLargestHeight = 6500;
constexpr Single kLargestWidth = 10000;
// The smallest size a result line is shrunk to (the font dialog's smallest).
constexpr Single kSmallestResultFont = 6;


}  // namespace

double KeptAsShown(double value) {
  if (!std::isfinite(value) || InStr(Str(value), "E") > 0) return value;
  return Val(Str(value));
}

bool IsPocketWindowKey(const std::string& key) {
  return std::any_of(std::begin(kWindowKeys), std::end(kWindowKeys), [&](const char* k) { return key == k; });
}

void LastResultToPocketA(Program& program) {
  form1& f = program.windows().form(form1::kWindow);
  const double r = program.navigation().gLastResult;
  f.Text1.setText(Str(r));
  f.gTRA = r;
}

void LastResultToPocketB(Program& program) {
  form1& f = program.windows().form(form1::kWindow);
  const double r = program.navigation().gLastResult;
  f.Text2.setText(Str(r));
  f.gTRB = r;
}

form1::form1(Program& program, WindowSystem& windows)
    : Form(windows, kWindow.name),
      Frame1(add<Frame>("Frame1")),
      Label1(add<Label>("Label1")),
      Label2(add<Label>("Label2")),
      Label3(add<Label>("Label3")),
      Text1(add<TextBox>("Text1")),
      Text2(add<TextBox>("Text2")),
      TextX(add<TextBox>("TextX")),
      Option1(add<OptionButton>("Option1")),
      Option2(add<OptionButton>("Option2")),
      P1(add<PictureBox>("P1")),
      cmdPlus(add<CommandButton>("cmdPlus")),
      cmdminus(add<CommandButton>("cmdminus")),
      cmdmuti(add<CommandButton>("cmdmuti")),
      cmddivide(add<CommandButton>("cmddivide")),
      cmdSq(add<CommandButton>("cmdSq")),
      cmdSqrt(add<CommandButton>("cmdSqrt")),
      P12(add<PictureBox>("P12")),
      Timer1(add<Timer>("Timer1")),
      mnuSchrift(add<Menu>("mnuSchrift")),
      mnuFSize(add<Menu>("mnuFSize", -1, &mnuSchrift)),
      mnuFarbe(add<Menu>("mnuFarbe", -1, &mnuSchrift)),
      mnuReset(add<Menu>("mnuReset")),
      mnuTrans(add<Menu>("mnuTrans")),
      mnuatoa(add<Menu>("mnuatoa", -1, &mnuTrans)),
      mnuatob(add<Menu>("mnuatob", -1, &mnuTrans)),
      mnubtoa(add<Menu>("mnubtoa", -1, &mnuTrans)),
      mnubtob(add<Menu>("mnubtob", -1, &mnuTrans)),
      mnuCHANGEab(add<Menu>("mnuCHANGEab")),
      mnuTrigo(add<Menu>("mnuTrigo")),
      cmdSin(add<Menu>("cmdSin", -1, &mnuTrigo)),
      cmdCos(add<Menu>("cmdCos", -1, &mnuTrigo)),
      cmdTan(add<Menu>("cmdTan", -1, &mnuTrigo)),
      cmdCot(add<Menu>("cmdCot", -1, &mnuTrigo)),
      mnuArcus(add<Menu>("mnuArcus")),
      mnuArcSin(add<Menu>("mnuArcSin", -1, &mnuArcus)),
      mnuSininRAD(add<Menu>("mnuSininRAD", -1, &mnuArcus)),
      mnuArcCos(add<Menu>("mnuArcCos", -1, &mnuArcus)),
      mnuArcCosRad(add<Menu>("mnuArcCosRad", -1, &mnuArcus)),
      mnuArcTan(add<Menu>("mnuArcTan", -1, &mnuArcus)),
      mnuArcTanRad(add<Menu>("mnuArcTanRad", -1, &mnuArcus)),
      mnuArcCot(add<Menu>("mnuArcCot", -1, &mnuArcus)),
      mnuArcCotRad(add<Menu>("mnuArcCotRad", -1, &mnuArcus)),
      cmdLnx(add<Menu>("cmdLnx")),
      cmdlogx(add<Menu>("cmdlogx")),
      mnuLb(add<Menu>("mnuLb")),
      mnuEhocha(add<Menu>("mnuEhocha")),
      cmdaHOCHb(add<Menu>("cmdaHOCHb")),
      cmdTime(add<Menu>("cmdTime")),
      mnuCLS(add<Menu>("mnuCLS")),
      mnuKommastelle(add<Menu>("mnuKommastelle")),
      mnuHoldOn(add<Menu>("mnuHoldOn")),
      mnuHelp(add<Menu>("mnuHelp")),
      mnuInfo(add<Menu>("mnuInfo", -1, &mnuHelp)),
      mnuAboutKVL(add<Menu>("mnuAboutKVL", -1, &mnuHelp)),
      mnuBack(add<Menu>("mnuBack")),
      mnuSchliessen(add<Menu>("mnuSchliessen")),
      program_(program) {
  // The window design.
  for (Control* c : std::initializer_list<Control*>{&Label1, &Label2, &Label3, &Text1, &Text2, &TextX, &Option1,
                                                    &Option2, &P1, &cmdPlus, &cmdminus, &cmdmuti, &cmddivide, &cmdSq,
                                                    &cmdSqrt})
    c->setContainer(&Frame1);
  TextX.setVisible(false);
  P1.setAutoRedraw(true);
  P12.setAutoRedraw(true);
  P12.setBorderStyle(0);
  Option1.setValue(true);
  cmdPlus.setCaption("+");
  cmdminus.setCaption("-");
  cmdmuti.setCaption("X");
  cmddivide.setCaption("/");
  cmdSq.setCaption("X\xB2");
  // The design leaves the square-root button blank; a blank button says
  // nothing to the user, so it names its operation.
  cmdSqrt.setCaption("Sqrt");
  ButtonFonts(false);
  Timer1.setInterval(1000);

  mnuSchrift.setCaption("Schrift");
  mnuFSize.setCaption("Gr\xF6\xDF" "e");
  mnuFarbe.setCaption("Farbe");
  mnuReset.setCaption("&ResetWindow");
  mnuTrans.setCaption("Transfer");
  mnuatoa.setCaption("Ergebnis 1 an a");
  mnuatob.setCaption("Ergebnis 1 an b");
  mnubtoa.setCaption("Ergebnis 2 an a");
  mnubtob.setCaption("Ergebnis 2 an b");
  mnuCHANGEab.setCaption("a und b tauschen");
  mnuTrigo.setCaption("Trigo");
  cmdSin.setCaption("Sin(a)");
  cmdCos.setCaption("Cos(a)");
  cmdTan.setCaption("Tan(a)");
  cmdCot.setCaption("Cot(a)");
  mnuArcus.setCaption("Arcus");
  for (Menu* m : {&mnuArcSin, &mnuSininRAD, &mnuArcCos, &mnuArcCosRad, &mnuArcTan, &mnuArcTanRad, &mnuArcCot,
                  &mnuArcCotRad})
    m->setCaption(m->Name());
  cmdLnx.setCaption("l&n(a)");
  cmdlogx.setCaption("l&g(a)");
  mnuLb.setCaption("lb(&a)");
  mnuEhocha.setCaption("e hoch a");
  cmdaHOCHb.setCaption("a hoch b");
  cmdTime.setCaption("Uhr");
  mnuCLS.setCaption("Leeren");
  mnuKommastelle.setCaption("Kommastellen");
  mnuHoldOn.setCaption("HoldOn");
  mnuHelp.setCaption("Info");
  mnuInfo.setCaption("Info");
  mnuAboutKVL.setCaption("About KVL");
  mnuBack.setCaption("&Zur\xFC" "ck");
  mnuSchliessen.setCaption("&Ende");

  // Operand a: where the operations leave the keys.
  setFocusHome({"Text1"});
  Text1.KeyPress = [this](Integer& k) { Text1_KeyPress(k); };
  Text2.KeyPress = [this](Integer& k) { Text2_KeyPress(k); };
  cmdSqrt.LostFocus = [this] { cmdSqrt_LostFocus(); };
  Option1.Click = [this] { Option1_Click(); };
  Option2.Click = [this] { Option2_Click(); };
  Timer1.TimerEvent = [this] { Timer1_Timer(); };
  const struct {
    Control* control;
    void (form1::*handler)();
  } clicks[] = {
      {&cmdPlus, &form1::cmdPlus_Click},         {&cmdminus, &form1::cmdminus_Click},
      {&cmdmuti, &form1::cmdmuti_Click},         {&cmddivide, &form1::cmddivide_Click},
      {&cmdSq, &form1::cmdSq_Click},             {&cmdSqrt, &form1::cmdSqrt_Click},
      {&cmdLnx, &form1::cmdLnx_Click},           {&cmdlogx, &form1::cmdlogx_Click},
      {&mnuLb, &form1::mnuLb_Click},             {&mnuEhocha, &form1::mnuEhocha_Click},
      {&cmdaHOCHb, &form1::cmdaHOCHb_Click},     {&mnuCHANGEab, &form1::mnuCHANGEab_Click},
      {&mnuatoa, &form1::mnuatoa_Click},         {&mnuatob, &form1::mnuatob_Click},
      {&mnubtoa, &form1::mnubtoa_Click},         {&mnubtob, &form1::mnubtob_Click},
      {&mnuTrigo, &form1::mnuTrigo_Click},       {&mnuArcus, &form1::mnuArcus_Click},
      {&cmdSin, &form1::cmdSin_Click},           {&cmdCos, &form1::cmdCos_Click},
      {&cmdTan, &form1::cmdTan_Click},           {&cmdCot, &form1::cmdCot_Click},
      {&mnuArcSin, &form1::mnuArcSin_Click},     {&mnuArcCos, &form1::mnuArcCos_Click},
      {&mnuArcTan, &form1::mnuArcTan_Click},     {&mnuArcCot, &form1::mnuArcCot_Click},
      {&mnuSininRAD, &form1::mnuSininRAD_Click}, {&mnuArcCosRad, &form1::mnuArcCosRad_Click},
      {&mnuArcTanRad, &form1::mnuArcTanRad_Click}, {&mnuArcCotRad, &form1::mnuArcCotRad_Click},
      {&mnuHoldOn, &form1::mnuHoldOn_Click},     {&mnuReset, &form1::mnuReset_Click},
      {&mnuFSize, &form1::mnuFSize_Click},       {&mnuFarbe, &form1::mnuFarbe_Click},
      {&mnuKommastelle, &form1::mnuKommastelle_Click}, {&mnuCLS, &form1::mnuCLS_Click},
      {&mnuInfo, &form1::mnuInfo_Click},         {&mnuAboutKVL, &form1::mnuAboutKVL_Click},
      {&mnuBack, &form1::mnuBack_Click},         {&mnuSchliessen, &form1::mnuSchliessen_Click},
      {&cmdTime, &form1::cmdTime_Click},
  };
  for (const auto& c : clicks) {
    auto handler = c.handler;
    c.control->Click = [this, handler] { (this->*handler)(); };
  }
}

const std::string& form1::txt(Tbl table, int element) const { return program_.txt(table, element); }

// ---- load, activation, layout ----

void form1::Form_Load() {
  program_.FillTextTables();
  setCaption(txt(Tbl::gTxtModuleName, 3));
  // Only a main window that is already there lends its icon: the pocket
  // calculator must not start the program's main window by looking at it.
  if (Form* main = windows().loadedForm(win::FormH)) setIcon(main->Icon());

  Label3.setVisible(false);
  P1.setFontSize(10);
  P1.setFontBold(true);
  P1.setForeColor(kBlack);

  pOptionDEGflag = true;
  pOptionRADflag = false;
  Option1.setBackColor(kPanelGrey);
  Option1.setForeColor(kBlack);
  Option1.setFontBold(true);
  Option1.setFontSize(8);
  Option2.setBackColor(kPanelGrey);
  Option2.setForeColor(kInactiveGrey);
  Option2.setFontBold(false);
  Option2.setFontSize(8);
  Option1.setCaption(txt(Tbl::gTxtCap, 5));
  Option2.setCaption(txt(Tbl::gTxtCap, 6));

  program_.settings().gDecimalPlaces = 4;
  ArcRadflag = false;

  // The start place from the screen's width alone; the layout keeps the
  // window within its largest size afterwards.
  const IScreen& screen = *services().screen;
  const Single top = 2000;
  const Single height = S(0.4 * screen.Width());
  const Single width = S(1.6 * height);
  const Single left = S((screen.Width() - width) / 2.0);
  SkipOnError([&] { setTop(top); });
  SkipOnError([&] { setHeight(height); });
  SkipOnError([&] { setWidth(width); });
  SkipOnError([&] { setLeft(left); });
  if (width < 1500 || height < 1500) {
    Option1.setCaption(txt(Tbl::gTxtCap, 7));
    Option2.setCaption(txt(Tbl::gTxtCap, 8));
  }
  gStartTop = DeckValue(top);
  gStartLeft = DeckValue(left);
  gStartWidth = DeckValue(width);
  gStartHeight = DeckValue(height);

  Layout();

  setBackColor(kWindowBack);
  Frame1.setBackColor(BackColor());
  P1.setBackColor(BackColor());
  P12.setBackColor(BackColor());
  for (TextBox* t : {&Text1, &Text2}) {
    t->setBackColor(kWhite);
    t->setText("");
    t->setAlignment(vbCenter);
  }
  for (Control* c : std::initializer_list<Control*>{&Option1, &Option2, &Label1, &Label2}) c->setBackColor(kPanelGrey);

  mnuSchrift.setCaption(txt(Tbl::gTxtTRechnerMenu, 1));
  mnuFSize.setCaption(txt(Tbl::gTxtMenu, 17));
  mnuFarbe.setCaption(txt(Tbl::gTxtMenu, 16));
  Menu* const fromTable[] = {&mnuTrans,     &mnuatoa,     &mnuatob,   &mnubtoa,      &mnubtob,   &mnuCHANGEab,
                             &mnuTrigo,     &cmdSin,      &cmdCos,    &cmdTan,       &cmdCot,    &mnuArcus,
                             &mnuArcSin,    &mnuSininRAD, &mnuArcCos, &mnuArcCosRad, &mnuArcTan, &mnuArcTanRad,
                             &mnuArcCot,    &mnuArcCotRad, &cmdLnx,   &cmdlogx,      &mnuLb,     &mnuEhocha,
                             &cmdaHOCHb};
  for (int i = 0; i < static_cast<int>(std::size(fromTable)); ++i)
    fromTable[i]->setCaption(txt(Tbl::gTxtTRechnerMenu, i + 2));
  mnuKommastelle.setCaption(txt(Tbl::gTxtMenu, 4));
  mnuHelp.setCaption(txt(Tbl::gTxtMenu, 58));
  mnuInfo.setCaption(txt(Tbl::gTxtMenu, 58));
  mnuAboutKVL.setCaption(txt(Tbl::gTxtMenu, 63));
  mnuBack.setCaption(txt(Tbl::gTxtMenu, 2));
  mnuSchliessen.setCaption(txt(Tbl::gTxtMenu, 1));
  mnuReset.setCaption(txt(Tbl::gTxtMenu, 9));

  CommandButton* const buttons[] = {&cmdPlus, &cmdminus, &cmdmuti, &cmddivide, &cmdSq, &cmdSqrt};
  for (int i = 0; i < 6; ++i) buttons[i]->setToolTipText(txt(Tbl::gTxtTRechnerTip, i + 1));
  Text1.setToolTipText(txt(Tbl::gTxtTRechnerTip, 7));
  Text2.setToolTipText(txt(Tbl::gTxtTRechnerTip, 8));
  Option1.setToolTipText(txt(Tbl::gTxtTip, 9));
  Option2.setToolTipText(txt(Tbl::gTxtTip, 10));

  Text1.setTabIndex(0);
  Text2.setTabIndex(1);
  for (int i = 0; i < 6; ++i) buttons[i]->setTabIndex(i + 2);
  for (Control* c : std::initializer_list<Control*>{&Option1, &Option2, &Text2, &P12}) c->setTabStop(false);
}

void form1::Form_Activate() {
  SkipOnError([&] {
    if (pActivationPlace.Take(*this, WindowFilePath(), *services().screen)) ReadWindow_TRechner();
  });
}

void form1::Form_Resize() { Layout(); }

void form1::Layout() {
  const double sw = ScaleWidth(), sh = ScaleHeight();
  const double w = Width(), h = Height();
  // The clock sits in the window's top left corner; the frame starts below
  // it so that the clock covers neither the frame's edge nor the "a" row.
  // The clock is 600 twips high over a frame of 3000 twips or more, else 330.
  // A frame lower than that keeps below the small clock, and no higher than
  // 2999, so that the clock stays small.
  const double clockTop = 0.028 * sh - 50;
  double frameTop = std::max(0.05 * sh, clockTop + 600 + 30);
  double frameHeight = 0.95 * sh - frameTop;
  if (frameHeight < 3000) {
    frameTop = std::max(0.05 * sh, clockTop + 330 + 30);
    frameHeight = std::min(0.95 * sh - frameTop, 2999.0);
  }
  SkipOnError([&] { Frame1.Move(S(0.05 * sw), S(frameTop), S(0.9 * sw), S(std::max(0.0, frameHeight))); });
  const double fw = Frame1.Width();

  for (Label* l : {&Label1, &Label2}) {
    SkipOnError([&] {
      l->setTop(l == &Label1 ? S(0.05 * h) : Label1.Top() + 250 + 150);
      l->setLeft(100);
      l->setWidth(S(0.25 * fw));
      l->setHeight(250);
    });
    l->setCaption(l == &Label1 ? " a " : " b ");
    l->setAlignment(vbCenter);
    l->setFontBold(false);
  }
  for (TextBox* t : {&Text1, &Text2}) {
    SkipOnError([&] {
      t->setTop(t == &Text1 ? Label1.Top() : Label2.Top());
      t->setLeft(Label1.Left() + Label1.Width() + 50);
      t->setWidth(S(0.45 * fw));
      t->setHeight(250);
    });
  }
  for (OptionButton* o : {&Option1, &Option2}) {
    SkipOnError([&] {
      o->setTop(o == &Option1 ? Text1.Top() : Text2.Top());
      o->setLeft(Text1.Left() + Text1.Width() + 50);
      o->setWidth(S(0.25 * fw));
      o->setHeight(300);
    });
  }
  SkipOnError([&] {
    P1.setTop(2 * Label1.Top() + Label1.Height() + Label2.Height() + 150);
    P1.setLeft(Label2.Left());
    P1.setWidth(Option1.Left() + Option1.Width() - 100);
    // Room for the two result lines of the square root and the like, so
    // that those operations never make the box reach the buttons.
    P1.setHeight(S(std::max<double>(0.15 * sh, TwoLineResultHeight())));
  });

  CommandButton* const buttons[] = {&cmdPlus, &cmdminus, &cmdmuti, &cmddivide, &cmdSq, &cmdSqrt};
  const double u = 0.1 * fw;
  double left = P1.Left();
  // The row spans the frame with the result box's margin on either side, so
  // that the wider square-root button ends inside the frame.
  const double step = std::max(u, (fw - 2 * P1.Left() - 1.5 * u) / 5);
  for (CommandButton* b : buttons) {
    SkipOnError([&] {
      b->setTop(S(P1.Top() + P1.Height() + 350));
      b->setHeight(S(u));
      b->setLeft(S(left));
      b->setWidth(S(b == &cmdSqrt ? 1.5 * u : u));
    });
    left += step;
  }

  // A small window gets small captions, and they grow back with the window:
  // the load sizes the window in two steps, and the first of them is small.
  ButtonFonts(sw <= 5000 || sh <= 5000);
  // The calculator stays small: a larger size snaps back.
  if (h > kLargestHeight) SkipOnError([&] { setHeight(kLargestHeight); });
  if (w > kLargestWidth) SkipOnError([&] { setWidth(kLargestWidth); });
  if (Width() < 5100) {
    Option1.setCaption(txt(Tbl::gTxtCap, 7));
    Option2.setCaption(txt(Tbl::gTxtCap, 8));
  } else {
    Option1.setCaption(txt(Tbl::gTxtCap, 5));
    Option2.setCaption(txt(Tbl::gTxtCap, 6));
    Option1.setFontBold(false);
    Option2.setFontBold(false);
  }
  cmdSq.setCaption(services().screen->Width() / 4 > Width() ? "" : "X\xB2");
}

void form1::ButtonFonts(bool small) {
  const struct {
    CommandButton* button;
    Single size;
  } designFonts[] = {{&cmdPlus, 24}, {&cmdminus, 24}, {&cmdmuti, 13.5f}, {&cmddivide, 13.5f}, {&cmdSq, 9.75f},
                     {&cmdSqrt, 9.75f}};
  for (const auto& d : designFonts) {
    d.button->setFontBold(true);
    d.button->setFontSize(small ? 8 : d.size);
  }
}

// ---- window file ----

std::string form1::WindowFilePath() const {
  const FolderState& folders = program_.folders();
  const PocketState& pocket = program_.part<PocketState>();
  // Before the start-up has set the settings folder there is no file to name
  // (the bare key would land in the root folder).
  if (!IsPocketWindowKey(pocket.gTRechnerKey) || folders.gDeckFolder.empty()) return "";
  return folders.gDeckFolder + "/" + pocket.gTRechnerKey + ".BIN";
}

void form1::ReadWindow_TRechner() {
  const std::string path = WindowFilePath();
  const IScreen& screen = *services().screen;
  DeckRecord r;
  if (!path.empty()) SkipOnError([&] { r = ReadDeckRecord(path); });
  // The place is fitted to the size the calculator will keep, so that a
  // record wider than it leaves no sliver beside the screen's left edge.
  r.height = static_cast<Integer>(std::min<Single>(r.height, kLargestHeight));
  r.width = static_cast<Integer>(std::min<Single>(r.width, kLargestWidth));
  r = FitDeckRecord(r, *this);
  // A kept place is taken as it is, unless it would leave the calculator
  // without size or entirely off the screen.
  if (DeckRecordUsable(r, screen)) {
    ApplyDeckRecord(*this, r);
    return;
  }
  SkipOnError([&] { setTop(S(0.3 * screen.Height())); });
  SkipOnError([&] { setLeft(S(0.3 * screen.Height())); });
  SkipOnError([&] { setHeight(S(0.4 * screen.Height())); });
  SkipOnError([&] { setWidth(S(0.5 * screen.Width())); });
}

void form1::HoldOnWindow_TRechner() {
  const std::string path = WindowFilePath();
  if (path.empty()) return;
  SkipOnError([&] { WriteDeckRecord(program_, path, StoredPlaceOf(*this)); });
}

void form1::mnuHoldOn_Click() {
  // Keeping the place is what the user asked for: a refusal is said.
  const UserAction action(program_, WritesAsked::WithPlaces);
  HoldOnWindow_TRechner();
}

void form1::mnuReset_Click() {
  const std::string path = WindowFilePath();
  if (!path.empty() && FileExists(path)) SkipOnError([&] { DeleteFile(program_, path); });
  if (program_.part<PocketState>().gTRechnerKey == "Deckfrm100") {
    // Normal first: a minimised or maximised window refuses a new place.
    SkipOnError([&] { setWindowState(vbNormal); });
    SkipOnError([&] { setTop(gStartTop); });
    SkipOnError([&] { setLeft(gStartLeft); });
    SkipOnError([&] { setWidth(gStartWidth); });
    SkipOnError([&] { setHeight(gStartHeight); });
    SkipOnError([&] { Layout(); });
    return;
  }
  if (windows().isRegistered(win::Form2)) {
    SkipOnError([&] {
      Form& interest = windows().form(win::Form2);
      const double ih = interest.Height(), iw = interest.Width();
      SkipOnError([&] { setTop(S(0.5 * ih)); });
      SkipOnError([&] { setLeft(S(0.6 * iw)); });
      SkipOnError([&] { setHeight(S(0.42 * ih)); });
      SkipOnError([&] { setWidth(S(0.35 * iw)); });
    });
  }
  SkipOnError([&] { Show(); });
}

// ---- angle mode buttons ----

void form1::ApplyOptionColors(OptionButton& chosen, OptionButton& other) {
  chosen.setBackColor(kPanelGrey);
  chosen.setForeColor(kBlack);
  other.setBackColor(kPanelGrey);
  other.setForeColor(kInactiveGrey);
  for (OptionButton* o : {&chosen, &other}) {
    o->setFontBold(false);
    o->setFontSize(8);
  }
}

// ---- font, colour, decimal places ----

void form1::Form1Font() {
  SkipOnError([&] {
    DialogForm1.Flags = cdlCFBoth;
    DialogForm1.Font.size = P1.FontSize();
    // A cancelled dialog keeps the size the result box has.
    if (!services().commonDialog->ShowFont(DialogForm1)) return;
    pChosenFontSize = CInt(DialogForm1.Font.size);
    P1.setFontSize(pChosenFontSize);
    TextX.setFontSize(pChosenFontSize);
    // The result box and the buttons below it follow the new line height.
    Layout();
    FitResultFont();
  });
}

void form1::FitResultFont() {
  auto missing = [&] { return cmdPlus.Top() + cmdPlus.Height() + 100 - Frame1.Height(); };
  while (missing() > 0) {
    // The frame grows by less than the window, as the rows above the box
    // move down a little too: a few steps may be needed.
    const Single before = Height();
    if (before < kLargestHeight) setHeight(std::min(kLargestHeight, before + std::max<Single>(missing(), 15)));
    if (Height() > before) continue;
    if (P1.FontSize() <= 8) return;
    pChosenFontSize = static_cast<Integer>(std::ceil(P1.FontSize()) - 1);
    P1.setFontSize(pChosenFontSize);
    TextX.setFontSize(pChosenFontSize);
    Layout();
  }
}

void form1::DialogFarbe() {
  SkipOnError([&] {
    if (!services().commonDialog->ShowColor(DialogForm1)) return;
    pChosenColor = static_cast<Long>(DialogForm1.Color);
    P1.setForeColor(DialogForm1.Color);
  });
}

void form1::mnuFSize_Click() { Form1Font(); }
void form1::mnuFarbe_Click() { DialogFarbe(); }
void form1::mnuKommastelle_Click() { InputKommastelle(program_); }

// ---- small menus ----

void form1::mnuCLS_Click() {
  ClearResults();
  FocusText1();
}

void form1::mnuInfo_Click() {
  if (!windows().isRegistered(win::frmInfo)) return;
  HideInfoWindow(program_);
  ShowInfoPageTRechner(program_);
}

void form1::mnuAboutKVL_Click() {
  if (!windows().isRegistered(win::frmAboutKvl)) return;
  Form& about = windows().form(win::frmAboutKvl);
  about.ZOrder(vbBringToFront);
  ZOrder(vbSendToBack);
  about.setVisible(true);
}

// ---- clock ----

void form1::Timer1_Timer() {
  SkipOnError([&] { P12.Cls(); });
  p12Lines_.clear();
  ShowDateTime();
}

void form1::cmdTime_Click() { Timer1_Timer(); }

void form1::ShowDateTime() {
  const DateTime now = services().clock->Now();
  const double sh = ScaleHeight();
  P12.setFontBold(true);
  P12.setForeColor(kBlack);
  P12.setFontSize(8);
  SkipOnError([&] { P12.Move(50, S(0.028 * sh - 50), 1800, 600); });
  const bool tall = Frame1.Height() >= 3000;
  auto print = [&](const std::string& line) {
    SkipOnError([&] { P12.Print(line); });
    p12Lines_.push_back(line);
  };
  if (tall) {
    const std::string month = now.month >= 1 && now.month <= 12 ? kMonthNames[now.month - 1] : "";
    print(" " + Str(now.day) + month + Str(now.year));
  } else {
    SkipOnError([&] {
      P12.setHeight(330);
      P12.setWidth(850);
    });
  }
  P12.setFontBold(tall);
  P12.setFontSize(tall ? 15 : 8);
  P12.setForeColor(kBlack);
  print(" " + Str(now.hour) + ":" + Str(now.minute) + ":" + Str(now.second));
}

// ---- leaving ----

void form1::mnuBack_Click() {
  HoldOnWindow_TRechner();
  PocketState& s = program_.part<PocketState>();
  if (s.gTRechnerFromHflag > 0) {
    if (windows().isRegistered(win::FormH)) SkipOnError([&] { windows().form(win::FormH).Show(); });
    s.gTRechnerFromHflag = 0;
  }
  Hide();
  s.gTRechnerOpenflag = 0;
}

void form1::mnuSchliessen_Click() {
  HoldOnWindow_TRechner();
  EndProgram(program_);
}

void form1::Form_Unload(Integer& cancel) {
  if (!EndProgram(program_)) cancel = 1;
}

// ---- operands ----

void form1::CheckInput(std::string& text, Integer& flag) {
  static constexpr std::string_view kForbidden =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZ_?\\\xDF\xC4\xD6\xDC\xA7$%&/#'*~<>!^=;:";
  text = Trim(UCase(text));
  flag = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (kForbidden.find(c) == std::string_view::npos) continue;
    // One "E" is the exponent mark; a second one anywhere refuses the text.
    if (c == 'E' && text.find('E', i + 1) == std::string::npos) continue;
    flag = 1;
    break;
  }
  // The operations read the operand with Val, which stops at the first
  // character that does not belong to the number: a text it would leave
  // partly unread ("2++3", "(2+3", a multiplication sign) is refused rather
  // than computed from its first number.
  if (flag == 0 && !ReadsCompletely(text)) flag = 1;
  if (flag == 1) program_.MsgBox(txt(Tbl::gTxtMsg, 2), vbOKOnly);
}

bool form1::ReadsCompletely(std::string_view text) {
  std::string s;
  for (char c : text)
    if (c != ' ') s += c;
  if (s.empty()) return true;
  std::size_t i = 0;
  const auto digits = [&](bool withPoints) {
    std::size_t count = 0;
    for (; i < s.size(); ++i) {
      const char c = s[i];
      if (c >= '0' && c <= '9') {
        ++count;
      } else if (!(withPoints && (c == '.' || c == ','))) {
        break;
      }
    }
    return count;
  };
  if (s[i] == '+' || s[i] == '-') ++i;
  // Points and commas are left to the decimal point check, which names them.
  if (digits(true) == 0) return false;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (digits(false) == 0) return false;
  }
  return i == s.size();
}

Integer form1::Check1and2() {
  std::string a = Text1.Text(), b = Text2.Text();
  Integer fa = 0, fb = 0;
  CheckInput(a, fa);
  CheckInput(b, fb);
  if (fa == 1)
    SkipOnError([&] { Text1.SetFocus(); });
  else if (fb == 1)
    SkipOnError([&] { Text2.SetFocus(); });
  return (fa == 1 || fb == 1) ? 1 : 0;
}

bool form1::OperandAOk() {
  std::string a = Text1.Text();
  Integer flag = 0;
  CheckInput(a, flag);
  if (flag == 1) SkipOnError([&] { Text1.SetFocus(); });
  return flag != 1;
}

void form1::EorderKomma(double& value) {
  if (InStr(Str(value), "E") > 0) return;
  value = RoundDecimals(double(value), program_.settings().gDecimalPlaces);
  // Kept exactly as shown, so that a transfer or a comparison sees the number
  // the result line shows, not binary digits beyond it.
  value = KeptAsShown(value);
}

void form1::OperandReturn(TextBox& field, TextBox* next, CommandButton* nextButton, double& mirror,
                          int commaMessage) {
  try {
    field.setText(CheckInputLine(program_, field.Text(), 0));
  } catch (const std::exception&) {
    return;
  }
  if (InStr(field.Text(), ",") > 0) {
    program_.MsgBox(txt(Tbl::gTxtTRechnerMsg, commaMessage), vbOKOnly);
    return;
  }
  std::string copy = field.Text();
  Integer flag = 0;
  CheckSignedNumber(copy, flag);
  // "1.2.3" or "+" would be kept as 1.2 or 0; a number beyond the Double
  // range is told below as an overflow.
  if (flag == 1 || (ReadsAsNumber(field.Text()) && !ReadsWholeAsNumber(field.Text()))) {
    program_.MsgBox(txt(Tbl::gTxtMsg, 2) + "   ***   " + field.Text() + "   ***", vbOKOnly);
    return;
  }
  try {
    mirror = Val(field.Text());
  } catch (const std::exception&) {
    program_.MsgBox(txt(Tbl::gTxtMsg, 4), vbOKOnly);
    return;
  }
  SkipOnError([&] {
    if (next) next->SetFocus();
    if (nextButton) nextButton->SetFocus();
  });
}

void form1::Text1_KeyPress(Integer& keyAscii) {
  ClearResults();
  if (keyAscii != vbKeyReturn) return;
  OperandReturn(Text1, &Text2, nullptr, gTRA, 6);
}

void form1::Text2_KeyPress(Integer& keyAscii) {
  if (keyAscii != vbKeyReturn) return;
  OperandReturn(Text2, nullptr, &cmdPlus, gTRB, 7);
}

void form1::cmdSqrt_LostFocus() { FocusText1(); }

void form1::mnuCHANGEab_Click() {
  const std::string a = Text1.Text();
  Text1.setText(Text2.Text());
  Text2.setText(a);
  // A text that is not one number ("1.2.3", "+", one beyond the Double
  // range) gives no value: its field takes the value confirmed with it in
  // the other field, never the number the text begins with.
  const double a0 = gTRA, b0 = gTRB;
  gTRA = ReadsWholeAsNumber(Text1.Text()) ? Val(Text1.Text()) : b0;
  gTRB = ReadsWholeAsNumber(Text2.Text()) ? Val(Text2.Text()) : a0;
}

void form1::TransferResult(double result, TextBox& field, double& mirror) {
  field.setText(Str(result));
  SkipOnError([&] { mirror = Val(field.Text()); });
}

void form1::mnuatoa_Click() { TransferResult(gwerta, Text1, gTRA); }
void form1::mnuatob_Click() { TransferResult(gwerta, Text2, gTRB); }
void form1::mnubtoa_Click() { TransferResult(gwertb, Text1, gTRA); }
void form1::mnubtob_Click() { TransferResult(gwertb, Text2, gTRB); }

// ---- result box ----

void form1::ClearResults() {
  SkipOnError([&] { P1.Cls(); });
  p1Lines_.clear();
}

void form1::PrintResult(const std::string& line) {
  SkipOnError([&] {
    // A line wider than the box (a long heading or number in a large font)
    // is printed in the largest smaller size that shows it whole; the lines
    // after it take the chosen size again.
    const Single chosen = P1.FontSize();
    Single size = chosen;
    while (size > kSmallestResultFont && P1.TextWidth(line) > P1.ScaleWidth()) {
      size = std::max(kSmallestResultFont, std::ceil(size) - 1);
      P1.setFontSize(size);
    }
    P1.Print(line);
    if (size != chosen) P1.setFontSize(chosen);
  });
  p1Lines_.push_back(line);
}

void form1::FocusText1() {
  SkipOnError([&] { Text1.SetFocus(); });
}

Single form1::TwoLineResultHeight() const {
  const double line = P1.TextHeight("X");
  return S(std::max(2.5 * line, 2 * line + 120));
}

void form1::AdaptResultHeight() {
  SkipOnError([&] { P1.setHeight(TwoLineResultHeight()); });
}

bool form1::DecimalPointOk(TextBox& field) {
  std::string copy = field.Text();
  Integer flag = 0;
  CheckDecimalPoint(program_, copy, flag);
  // After the message the cursor waits in the field to be corrected, as
  // after a refused operand: Return on the operation would only refuse again.
  if (flag == 1) SkipOnError([&] { field.SetFocus(); });
  return flag != 1;
}

}  // namespace kv
