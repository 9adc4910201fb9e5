#include "finance/daily_interest_window.h"

#include <initializer_list>

#include "common/help_pages.h"
#include "common/line_checks.h"
#include "common/number_field_checks.h"
#include "common/program.h"
#include "common/rounding.h"
#include "common/skip_on_error.h"
#include "finance/daily_interest.h"
#include "finance/savings_plan.h"

namespace kv {

namespace {

Single S(double v) { return static_cast<Single>(v); }

// Each statement of the layout is a step of its own; one that fails is passed over.
template <class F>
void Step(F&& f) {
  SkipOnError(std::forward<F>(f));
}

FinanceFrameSpec DailyFrame() {
  FinanceFrameSpec frame;
  frame.windowNumber = 20;
  frame.smartHostKey = "SmartTaeg";
  frame.helpPage = &ShowInfoPageTaeg;
  frame.leadingMenus = {"cmdPrint2", "mnuSave", "mnuSenden", "mnuRechner"};
  frame.firstField = "Text3";
  frame.clickField = "Text3";
  frame.activationDecimals = 2;
  frame.smartSavesPosition = false;
  return frame;
}

}  // namespace

Form2C::Form2C(Program& program, WindowSystem& windows)
    : FinanceWindow(program, windows, "Form2C", DailyFrame()),
      cmdPrint2(ownMenu("cmdPrint2")),
      mnuSave(ownMenu("mnuSave")),
      mnuSenden(ownMenu("mnuSenden")),
      mnuRechner(ownMenu("mnuRechner")),
      mnuErgebnisANa(add<Menu>("mnuErgebnisANa", -1, &mnuSenden)),
      mnuErgebnisANb(add<Menu>("mnuErgebnisANb", -1, &mnuSenden)),
      Frame1(add<Frame>("Frame1")),
      L1(add<Label>("L1")),
      L2(add<Label>("L2")),
      L3(add<Label>("L3")),
      cmdRun(add<CommandButton>("cmdRun")),
      cbo4(add<ComboBox>("cbo4")),
      Text1(add<TextBox>("Text1")),
      Text3(add<TextBox>("Text3")),
      Text4(add<TextBox>("Text4")),
      Text5(add<TextBox>("Text5")),
      Command1(add<CommandButton>("Command1")),
      List1(add<ListBox>("List1")) {
  // The window design. The hidden menus are never shown and do nothing.
  cmdPrint2.setCaption("&Drucken");
  mnuSave.setCaption("Speichern");
  mnuSenden.setCaption("Senden");
  mnuErgebnisANa.setCaption("Ergebnis an (a)");
  mnuErgebnisANb.setCaption("Ergebnis an (b)");
  mnuRechner.setCaption("&Rechner");
  for (Menu* m : {&cmdPrint2, &mnuSave, &mnuSenden, &mnuRechner}) m->setVisible(false);
  mnuRechner2.setCaption("Rechner&2");
  if (mnuKommastelle) mnuKommastelle->setCaption("Dezi&malstelle");
  mnuHelp.setCaption("Help");
  mnuInfo.setCaption("Info");
  mnuAboutKVL.setCaption("About KVL");
  mnuZuruck.setCaption("&Zur\xFC" "ck");
  cmdEND2.setCaption("&Ende");

  setCaption("T\xE4gliche Verzinsung - Daily interest");
  Frame1.setCaption("Die Zinsen werden jeweils am n\xE4" "chten Tag dem Kapital zugeschlagen");
  L1.setCaption("  Anfangskapital");
  L2.setCaption("  Dauer (Tage )");
  L3.setCaption("  Zinssatz p.a. [%]");
  cmdRun.setCaption("Rechne!");
  cmdRun.setToolTipText("Zinsberechnung durchf\xFChren");
  Command1.setCaption("L\xF6schen");

  FontSpec bold;
  bold.bold = true;
  FontSpec boldLarger = bold;
  boldLarger.size = 9.75f;
  for (Control* c : std::initializer_list<Control*>{&L1, &L2, &L3, &cmdRun, &cbo4, &Text1, &Text3, &Text4, &Text5,
                                                    &Command1})
    c->setContainer(&Frame1);
  for (Control* c : std::initializer_list<Control*>{&Frame1, &L1, &L2, &L3, &Text3, &Text4, &Text5}) c->setFont(bold);
  cmdRun.setFont(boldLarger);
  cbo4.setFont(boldLarger);
  cbo4.setForeColor(kDailyResultBlue);
  for (TextBox* t : {&Text1, &Text3, &Text4, &Text5}) t->setHeight(288);
  int tab = 0;
  for (Control* c : std::initializer_list<Control*>{&Frame1, &L1, &L2, &L3, &cmdRun, &cbo4, &Text1, &Text3, &Text4,
                                                    &Text5, &Command1, &List1})
    c->setTabIndex(tab++);

  Text3.KeyPress = [this](Integer& k) { Text3_KeyPress(k); };
  Text4.KeyPress = [this](Integer& k) { Text4_KeyPress(k); };
  Text5.KeyPress = [this](Integer& k) { Text5_KeyPress(k); };
  cmdRun.Click = [this] { cmdRun_Click(); };
  Command1.Click = [this] { Command1_Click(); };
}

void Form2C::Form_Load() {
  Program& p = program();
  TakeMainWindowIcon();
  p.FillTextTables();
  setCaption(txt(Tbl::gTxtFinModuleName, 4));
  gLoadHeight = 8200;
  gLoadWidth = 12000;
  setHeight(8200);
  setWidth(12000);
  setTop(1000);
  setLeft(1000);

  setBackColor(kDailyBackColor);
  Frame1.setBackColor(BackColor());
  for (TextBox* t : {&Text3, &Text4, &Text5}) t->setBackColor(kFinanceFieldColor);
  cbo4.setBackColor(BackColor());
  for (Label* l : {&L1, &L2, &L3}) l->setBackColor(BackColor());
  Text1.setBackColor(BackColor());

  p.state().gDecimalPlaces = 2;

  cmdRun.setToolTipText(txt(Tbl::gTxtFinTip, 8));
  SetFrameMenuCaptions();
  Frame1.setCaption(txt(Tbl::gTxtTaegCap, 1));
  Command1.setCaption(txt(Tbl::gTxtCap, 3));
  cmdRun.setCaption(txt(Tbl::gTxtCap, 1));
  L3.setCaption(txt(Tbl::gTxtFin, 12));
  L2.setCaption(txt(Tbl::gTxtTaegCap, 2));
  L1.setCaption(txt(Tbl::gTxtFin, 10));
}

void Form2C::Form_Resize() {
  if (WindowState() == vbMinimized) return;
  // Never narrower than 12000 or lower than 6200 twips; each change lays out again.
  Step([&] {
    if (Width() <= 12000) setWidth(12000);
  });
  Step([&] {
    if (Height() <= 6200) setHeight(6200);
  });

  // Everything inside the frame keeps the places of the load size.
  const double rh = gLoadHeight;
  const double rw = gLoadWidth;
  Step([&] { Frame1.setTop(S(rh * 0.022)); });
  Step([&] { Frame1.setLeft(S((double(ScaleWidth()) - Frame1.Width()) / 2)); });
  Step([&] { Frame1.setHeight(S(rh * 0.25)); });
  Step([&] { Frame1.setWidth(S(rw * 0.95)); });
  double fh = 0, fw = 0;
  Step([&] { fh = CInt(Frame1.Height()); });
  Step([&] { fw = CInt(Frame1.Width()); });

  Step([&] { L1.setTop(S(fh * 0.15)); });
  Step([&] { L1.setLeft(S(fw * 0.02)); });
  Step([&] { L1.setHeight(S(fh * 0.15)); });
  Step([&] { L1.setWidth(S(fw * 0.2)); });
  const struct {
    Label* label;
    Label* before;
    double gap;
  } rows[] = {{&L2, &L1, 0.0265}, {&L3, &L2, 0.0354}};
  for (const auto& r : rows) {
    Step([&] { r.label->setTop(L1.Top()); });
    Step([&] { r.label->setLeft(S(double(r.before->Left()) + r.before->Width() + rw * r.gap)); });
    Step([&] { r.label->setHeight(L1.Height()); });
    Step([&] { r.label->setWidth(L1.Width()); });
  }

  Step([&] { Text3.setTop(S(double(L1.Top()) + L1.Height() + rh * 0.006)); });
  Step([&] { Text3.setLeft(L1.Left()); });
  Step([&] { Text3.setWidth(L1.Width()); });
  const struct {
    TextBox* field;
    Label* label;
  } fields[] = {{&Text4, &L2}, {&Text5, &L3}};
  for (const auto& f : fields) {
    Step([&] { f.field->setTop(Text3.Top()); });
    Step([&] { f.field->setLeft(f.label->Left()); });
    Step([&] { f.field->setWidth(L1.Width()); });
  }

  Step([&] { cbo4.setTop(S(double(Text3.Top()) + Text3.Height() + rh * 0.0301)); });
  Step([&] { cbo4.setLeft(L1.Left()); });
  Step([&] { cbo4.setWidth(S(double(Text5.Left()) + Text5.Width() - Text3.Left())); });

  Step([&] { cmdRun.setTop(L3.Top()); });
  Step([&] { cmdRun.setLeft(S(double(Text5.Left()) + Text5.Width() + rw * 0.0088)); });
  Step([&] { cmdRun.setHeight(S(double(cbo4.Top()) - L3.Top() - 50)); });
  Step([&] { cmdRun.setWidth(S(double(Frame1.Width()) - (double(Text5.Left()) + Text5.Width()) - rw * 0.0265)); });
  Step([&] { cmdRun.setBackColor(BackColor()); });

  Step([&] { Command1.setTop(cbo4.Top()); });
  Step([&] { Command1.setLeft(cmdRun.Left()); });
  Step([&] { Command1.setHeight(cbo4.Height()); });
  Step([&] { Command1.setWidth(cmdRun.Width()); });
  Step([&] { Command1.setBackColor(BackColor()); });

  Step([&] { Text1.setTop(S(double(cbo4.Top()) + cbo4.Height() + rh * 0.0181)); });
  Step([&] { Text1.setLeft(cbo4.Left()); });
  Step([&] { Text1.setWidth(cbo4.Width()); });

  Step([&] { List1.setTop(S(double(Frame1.Top()) + Frame1.Height() + 100)); });
  Step([&] { List1.setLeft(Frame1.Left()); });
  Step([&] { List1.setWidth(Frame1.Width()); });
  Step([&] { List1.setHeight(S(double(Height()) - Frame1.Top() - Frame1.Height() - 900)); });
}

void Form2C::Text3_KeyPress(Integer& keyAscii) { FieldReturn(keyAscii, 0); }
void Form2C::Text4_KeyPress(Integer& keyAscii) { FieldReturn(keyAscii, 1); }
void Form2C::Text5_KeyPress(Integer& keyAscii) { FieldReturn(keyAscii, 2); }

void Form2C::FieldReturn(Integer keyAscii, int field) {
  if (keyAscii != vbKeyReturn) return;
  TextBox* const fields[] = {&Text3, &Text4, &Text5};
  Control* const next[] = {&Text4, &Text5, &cmdRun};
  const char* const tags[] = {"     ***err2C078", "", "     ***err2C908"};
  TextBox& box = *fields[field];
  try {
    box.setText(CheckInputLine(program(), box.Text(), 0));
    next[field]->SetFocus();
  } catch (const VbError&) {
    program().MsgBox(txt(Tbl::gTxtMsg, 1) + tags[field]);
  }
}

void Form2C::cmdRun_Click() {
  for (TextBox* f : {&Text3, &Text4, &Text5}) {
    std::string copy = f->Text();
    Integer refused = 0;
    CheckDecimalPoint(program(), copy, refused);
    if (refused) return;
  }
  List1.Clear();
  try {
    RunDays();
  } catch (const VbError&) {
    // A run-time failure (a duration beyond the day counter, a failing
    // control) ends the click; the list keeps what it shows, cbo4 and Text1
    // are unchanged.
  }
}

void Form2C::Command1_Click() { cbo4.Clear(); }

void Form2C::RunDays() {
  Program& p = program();
  TextBox* const fields[] = {&Text3, &Text4, &Text5};
  for (int i = 0; i < 3; ++i) {
    std::string copy = fields[i]->Text();
    Integer refused = 0;
    CheckPlusNumber(copy, refused);
    if (refused) {
      p.MsgBox(txt(Tbl::gTxtFin, i + 1) + "   ***   " + copy + "   ***");
      return;
    }
  }

  const double capital = Val(Text3.Text());
  const Single days = CSng(Val(Text4.Text()));
  const double rate = Val(Text5.Text());
  if (!(days > 0) || DurationHasFraction(Text4.Text())) {
    p.MsgBox(txt(Tbl::gTxtFin, 19));
    return;
  }

  FontSpec listFont = List1.Font();
  listFont.bold = false;
  listFont.size = 10;
  List1.setFont(listFont);
  List1.setForeColor(kBlack);
  // The heading lines as last built (at start-up or by another window), not rebuilt here.
  List1.AddItem(Space(3) + p.state().gHeadLine1 + Space(5) + p.state().gHeadLine2);
  List1.AddItem("");

  xg = 0;
  const Integer dayCount = CInt(days);
  const DailyInterestRun run =
      ComputeDailyInterest(capital, dayCount, rate, p.state().gDecimalPlaces, txt(Tbl::gTxtTaegOut, 5));
  for (const std::string& line : run.lines) {
    List1.AddItem(line);
    xg = line.empty() ? 0 : static_cast<Integer>(xg + 1);
  }
  if (run.end == RunEnd::Overflow) {
    ShowSummaryOverflow(p, cbo4, kOverflowRed);
    return;
  }
  if (run.end == RunEnd::Failed) return;

  FontSpec resultFont = cbo4.Font();
  resultFont.bold = true;
  resultFont.size = 10;
  cbo4.setFont(resultFont);
  cbo4.setForeColor(kDailyResultBlue);
  const std::string summary =
      txt(Tbl::gTxtTaegOut, 2) + StrSingle(days) + txt(Tbl::gTxtTaegOut, 3) + Str(run.amount);
  cbo4.AddItem(Space(10) + summary, 0);
  cbo4.setText(summary);

  FontSpec interestFont = Text1.Font();
  interestFont.bold = true;
  interestFont.size = 10;
  Text1.setFont(interestFont);
  Text1.setForeColor(kDailyResultBlue);
  double interest = run.amount - capital;
  RoundDecimals(interest, 2);
  Text1.setText(txt(Tbl::gTxtFin, 49) + Str(interest));
}

}  // namespace kv
