/*
 * Builds, lays out and runs the two savings windows from one class, with a SavingsDesign deciding
 * texts, factors and proportions. Form_Load fixes the load size from which Form_Resize derives the
 * layout. Return in a field tidies its text and moves the focus on, ending at the run button. The
 * button, or a click in the summary box, leads through cmdRun_Click to RunPlan, which checks the
 * fields again, computes the plan and fills the list and the summary. Refusals and failures in the
 * run go through EndWithMessage.
 */
#include "finance/savings_windows.h"

#include <initializer_list>

#include "common/heading_state.h"
#include "common/help_pages.h"
#include "common/line_checks.h"
#include "common/number_field_checks.h"
#include "common/program.h"
#include "common/settings_state.h"
#include "common/skip_on_error.h"
#include "finance/run_list.h"
#include "finance/savings_plan.h"

namespace kv {


namespace {

// The values follow the order of the fields in SavingsDesign, so a field added there needs its
// value at the same place here and in kYearly. Groups of 12 put an empty line after each full year
// of months.
const SavingsDesign kMonthly = {
    Form2a::kWindow.name,
    21,
    "SmartMonat",
    &ShowInfoPageMonat,
    5,
    {Tbl::gTxtMonatCap, 1},
    {Tbl::gTxtMonatCap, 3},
    {Tbl::gTxtMonatCap, 2},
    {Tbl::gTxtMonatMsg, 1},
    {Tbl::gTxtMonatOut, 5},
    {Tbl::gTxtMonatOut, 3},
    {Tbl::gTxtMonatOut, 4},
    {Tbl::gTxtGuardMsg, 50},
    1200,
    12,
    35,
    true,
    false,
    true,
    0.2,
    0.95,
    0.0121,
    200,
    0,
    {"     ***errfrm2by2", "     ***errfrm2by3", "     ***errfrm2by4"},
    "(Err2aRun001)",
};

// Here a period is a year, so the yearly percentage is divided by 100 alone, and the list is
// broken after every five years.
const SavingsDesign kYearly = {
    Form2b::kWindow.name,
    22,
    "SmartJahr",
    &ShowInfoPageJahr,
    6,
    {Tbl::gTxtJahrCap, 1},
    {Tbl::gTxtJahrCap, 2},
    {Tbl::gTxtFin, 13},
    {Tbl::gTxtJahrMsg, 1},
    {Tbl::gTxtJahrOut, 4},
    {Tbl::gTxtJahrOut, 2},
    {Tbl::gTxtJahrOut, 3},
    {Tbl::gTxtGuardMsg, 51},
    100,
    5,
    30,
    false,
    true,
    false,
    0.25,
    0.97,
    0.006,
    500,
    100,
    {"     ***errfrm2bx3", "     ***errfrm2bx5", "     ***errfrm2bx9"},
    "(Err2bRun001)",
};

FinanceFrameDesign SavingsFrame(const SavingsDesign& d) {
  return RunListFrame(d.windowNumber, d.smartHostKey, d.helpPage, "Text1");
}

}  // namespace

SavingsWindow::SavingsWindow(Program& program, WindowSystem& windows, const SavingsDesign& design)
    : FinanceResultWindow(program, windows, design.className, SavingsFrame(design), "&Drucken", false),
      Frame1(add<Frame>("Frame1")),
      L1(add<Label>("L1")),
      L2(add<Label>("L2")),
      L3(add<Label>("L3")),
      Text1(add<TextBox>("Text1")),
      Text2(add<TextBox>("Text2")),
      Text3(add<TextBox>("Text3")),
      cmdRun(add<CommandButton>("cmdRun")),
      cbo4(add<ComboBox>("cbo4")),
      Command1(add<CommandButton>("Command1")),
      List1(add<ListBox>("List1")),
      design_(design) {
  // The window design.
  const bool yearly = design.yearly;
  // These captions hold until Form_Load replaces them from the text tables. A \x escape takes in
  // all hex digits that follow it, so a text with a letter from a to f right after one would have
  // to be split.
  setCaption(yearly ? "J\xE4hrliche Zahlung - Yearly payment" : "Monatliche Zahlung - Monthly payment");
  Frame1.setCaption(yearly ? "Die Zinsen werden am Jahresende dem Kapital zugeschlagen"
                           : "Die Zinsen werden jeweils am Monatsende dem Kapital zugeschlagen");
  L1.setCaption(yearly ? "  J\xE4hrliche Zahlung" : "  Monatliche Zahlung");
  L2.setCaption(yearly ? "  Dauer (Jahre)" : "  Dauer (Monate)");
  L3.setCaption("  Zinssatz p.a. [%]");
  cmdRun.setCaption("Rechne!");
  cmdRun.setToolTipText("Zinsberechnung durchf\xFChren");
  Command1.setCaption("L\xF6schen");

  FontStyle bold;
  bold.bold = true;
  for (Control* c : std::initializer_list<Control*>{&L1, &L2, &L3, &Text1, &Text2, &Text3}) {
    // Inside Frame1 the positions count from the frame's corner, as Form_Resize assumes. List1 is
    // not moved into the frame and is placed from the window's corner.
    c->setContainer(&Frame1);
    c->setFont(bold);
  }
  Frame1.setFont(bold);
  for (Control* c : std::initializer_list<Control*>{&cmdRun, &cbo4, &Command1}) c->setContainer(&Frame1);
  FontStyle button = bold;
  button.size = 9.75f;
  cmdRun.setFont(button);
  FontStyle list;
  list.name = "Courier New";
  list.size = 10.5f;
  List1.setFont(list);
  for (TextBox* t : {&Text1, &Text2, &Text3}) t->setHeight(288);
  int tab = 0;
  for (Control* c : std::initializer_list<Control*>{&Text1, &Text2, &Text3, &cmdRun, &cbo4, &Command1, &List1})
    c->setTabIndex(++tab);

  Text1.KeyPress = [this](Integer& k) { Text1_KeyPress(k); };
  Text2.KeyPress = [this](Integer& k) { Text2_KeyPress(k); };
  Text3.KeyPress = [this](Integer& k) { Text3_KeyPress(k); };
  cmdRun.Click = [this] { cmdRun_Click(); };
  cbo4.Click = [this] { cbo4_Click(); };
  Command1.Click = [this] { Command1_Click(); };
}

Form2a::Form2a(Program& program, WindowSystem& windows) : SavingsWindow(program, windows, kMonthly) {}

Form2b::Form2b(Program& program, WindowSystem& windows) : SavingsWindow(program, windows, kYearly) {}

void SavingsWindow::Form_Load() {
  Program& p = program();
  // Comes before the first txt call below, which needs the tables filled.
  p.FillTextTables();
  setCaption(txt(Tbl::gTxtFinModuleName, design_.moduleName));
  TakeMainWindowIcon();
  // Each size change lays the window out at once; the minimum size raises the width to 12000.
  if (design_.heightFirst) {
    setHeight(8000);
    setWidth(9000);
  } else {
    setWidth(9000);
    setHeight(8000);
  }
  // Read back instead of taken as 9000, because the resize has already widened the window. The
  // layout takes its fractions from these two values and not from the current size, so enlarging
  // the window later does not enlarge the frame.
  gLoadHeight = CInt(Height());
  gLoadWidth = CInt(Width());
  setTop(S(gLoadHeight * 0.0241));
  setLeft(S(gLoadWidth * 0.0062));

  setBackColor(kSavingsBackColor);
  Frame1.setBackColor(BackColor());
  for (TextBox* t : {&Text1, &Text2, &Text3}) t->setBackColor(kFinanceFieldColor);
  cbo4.setBackColor(BackColor());
  for (Label* l : {&L1, &L2, &L3}) l->setBackColor(BackColor());

  cmdRun.setToolTipText(txt(Tbl::gTxtFinTip, 8));
  SetFrameMenuCaptions();
  Frame1.setCaption(txt(design_.frameCaption.table, design_.frameCaption.element));
  Command1.setCaption(txt(Tbl::gTxtCap, 3));
  cmdRun.setCaption(txt(Tbl::gTxtCap, 1));
  L3.setCaption(txt(Tbl::gTxtFin, 12));
  L2.setCaption(txt(design_.durationLabel.table, design_.durationLabel.element));
  L1.setCaption(txt(design_.paymentLabel.table, design_.paymentLabel.element));
}

// Works from the frame inwards and then down, since each control is placed from ones already
// placed: labels, fields, summary box, run button, Delete button, list. Another order would use
// the positions of the layout before.
void SavingsWindow::Form_Resize() {
  const double h0 = gLoadHeight;
  const double w0 = gLoadWidth;
  SkipOnError([&] { Frame1.setTop(S(h0 * 0.022)); });
  SkipOnError([&] { Frame1.setLeft(S(w0 * 0.025)); });
  SkipOnError([&] { Frame1.setHeight(S(h0 * design_.frameHeight)); });
  SkipOnError([&] { Frame1.setWidth(S(w0 * design_.frameWidth)); });
  const double fw = PlaceFirstLabel(Frame1, L1);
  PlaceLabelsBeside(L1, w0, {{&L2, &L1, 0.0265}, {&L3, &L2, 0.0265}});

  SkipOnError([&] { Text1.setTop(S(double(L1.Top()) + L1.Height() + h0 * design_.fieldGap)); });
  SkipOnError([&] { Text2.setTop(Text1.Top()); });
  SkipOnError([&] { Text3.setTop(Text1.Top()); });
  SkipOnError([&] { Text1.setLeft(L1.Left()); });
  SkipOnError([&] { Text2.setLeft(L2.Left()); });
  SkipOnError([&] { Text3.setLeft(L3.Left()); });
  for (TextBox* t : {&Text1, &Text2, &Text3}) SkipOnError([&] { t->setWidth(L1.Width()); });

  SkipOnError([&] { cbo4.setTop(S(double(Text1.Top()) + Text1.Height() + h0 * 0.0121)); });
  SkipOnError([&] { cbo4.setLeft(Text1.Left()); });
  SkipOnError([&] { cbo4.setWidth(S(double(Text3.Left()) + Text3.Width() - Text1.Left())); });

  const double text3Right = double(Text3.Left()) + Text3.Width();
  SkipOnError([&] { cmdRun.setTop(L1.Top()); });
  SkipOnError([&] { cmdRun.setLeft(S(double(L3.Left()) + L3.Width() + w0 * 0.0088)); });
  // For the monthly window at a load width of 12000 the frame is 11400 wide and Text3 ends at
  // 7704, so the button gets 11400 - 7704 - 200 = 3496. It starts at 7809.6 and ends at 11305.6,
  // inside the frame.
  SkipOnError([&] { cmdRun.setWidth(S(fw - text3Right - design_.runMargin)); });
  // Reaches from the labels' top to 50 twips above the summary box, so cbo4 must have been placed
  // before.
  SkipOnError([&] { cmdRun.setHeight(S(double(cbo4.Top()) - L1.Top() - 50)); });
  SkipOnError([&] { cmdRun.setBackColor(BackColor()); });

  PlaceDeleteButton(*this, Command1, cbo4, cmdRun);

  SkipOnError([&] { List1.setTop(S(double(Frame1.Top()) + Frame1.Height() + 100)); });
  SkipOnError([&] { List1.setLeft(Frame1.Left()); });
  SkipOnError([&] { List1.setWidth(S(double(Frame1.Width()) - design_.listNarrower)); });
  // With its top 100 below the frame, the list ends 800 twips short of the window's full height.
  // This is the one size here that follows the current window height.
  SkipOnError([&] { List1.setHeight(S(double(Height()) - Frame1.Top() - Frame1.Height() - 900)); });

  // The size of a minimised window is no basis for a minimum size or for centring.
  if (WindowState() == vbMinimized) return;
  // Comes before the centring, because a window that grows here has another ScaleWidth.
  KeepRunWindowSize(*this);
  SkipOnError([&] { Frame1.setLeft(S((double(ScaleWidth()) - Frame1.Width()) / 2)); });
  // The list was aligned with the frame before the centring moved it, so it is aligned once more.
  SkipOnError([&] { List1.setLeft(Frame1.Left()); });
}

void SavingsWindow::Text1_KeyPress(Integer& keyAscii) { FieldReturn(keyAscii, 0); }
void SavingsWindow::Text2_KeyPress(Integer& keyAscii) { FieldReturn(keyAscii, 1); }
void SavingsWindow::Text3_KeyPress(Integer& keyAscii) { FieldReturn(keyAscii, 2); }

// Replaces the field's text by what CheckInputLine returns and then moves the focus. When the
// check throws, the SetFocus line is not reached and the user stays in the field.
void SavingsWindow::FieldReturn(Integer keyAscii, int field) {
  if (keyAscii != vbKeyReturn) return;
  TextBox* const fields[] = {&Text1, &Text2, &Text3};
  Control* const next[] = {&Text2, &Text3, &cmdRun};
  TextBox& box = *fields[field];
  try {
    box.setText(CheckInputLine(program(), box.Text(), 0));
    // This check runs on Return alone. A user who leaves the field with the mouse meets the checks
    // in RunPlan instead.
    if (design_.yearly && field == 1) {
      const std::string& years = box.Text();
      if (Val(years) < 0 || DurationHasFraction(years)) {
        program().MsgBox(txt(Tbl::gTxtFin, 19));
        return;  // the focus stays in the field
      }
    }
    next[field]->SetFocus();
  } catch (const VbError&) {
    program().MsgBox(txt(Tbl::gTxtMsg, 1) + design_.returnTags[field]);
  }
}

// RunPlan also throws when the plan itself failed, so such a run ends here with runTag like any
// other run-time failure.
void SavingsWindow::cmdRun_Click() {
  try {
    RunPlan();
  } catch (const std::exception&) {
    EndWithMessage(txt(Tbl::gTxtMsg, 1) + "\n\r" + design_.runTag);
  }
}

void SavingsWindow::EndWithMessage(const std::string& message) {
  List1.Clear();
  // Empties the text shown in the box, not its entries; Command1_Click clears those.
  cbo4.setText("");
  program().MsgBox(message);
}

// Choosing an earlier summary computes the plan for what the fields hold now, not for the values
// behind that summary.
void SavingsWindow::cbo4_Click() { cmdRun_Click(); }

void SavingsWindow::Command1_Click() { cbo4.Clear(); }

// Goes from the field checks to the period count, the factor, the heading lines, the plan and the
// summary. The list is cleared at the start, so a refused input does not leave an old plan
// standing.
void SavingsWindow::RunPlan() {
  Program& p = program();
  List1.Clear();
  TextBox* const fields[] = {&Text1, &Text2, &Text3};
  if (!DecimalPointsAccepted(p, {&Text1, &Text2, &Text3})) return void(cbo4.setText(""));
  const std::string messages[] = {txt(design_.paymentMessage.table, design_.paymentMessage.element),
                                  txt(Tbl::gTxtFin, 2), txt(Tbl::gTxtFin, 3)};
  // messages[i] belongs to fields[i]. The first refused field ends the run, and its text is shown
  // between the stars.
  for (int i = 0; i < 3; ++i) {
    if (!IsPlusNumber(fields[i]->Text()) || !ReadsWholeAsNumber(fields[i]->Text())) {
      EndWithMessage(messages[i] + "   ***   " + fields[i]->Text() + "   ***");
      return;
    }
  }

  const double payment = Val(Text1.Text());
  // A duration is whole, and the period counter holds at most 32766 periods.
  const double periodsTyped = Val(Text2.Text());
  // Must come before the conversion: CInt would round 12.5 to 12 and compute a plan nobody asked
  // for.
  if (DurationHasFraction(Text2.Text())) {
    EndWithMessage(txt(Tbl::gTxtFin, 19));
    return;
  }
  // Compared as a double, because CInt on a value such as 40000 would overflow the 16-bit Integer.
  if (periodsTyped > kMostPeriods) {
    EndWithMessage(txt(design_.tooLong.table, design_.tooLong.element));
    return;
  }
  Integer periods = 0;
  Single years = 0;
  if (design_.yearly) {
    // A Single holds whole numbers of this size exactly, so the later CInt gives back the typed
    // years.
    years = CSng(periodsTyped);
  } else {
    periods = CInt(periodsTyped);
  }
  const double rate = Val(Text3.Text());
  // A rate of 6 gives 1.005 monthly and 1.06 yearly. A rate of 0 gives 1, and the balance is the
  // plain sum of the payments.
  const double factor = rate / design_.rateDivisor + 1;

  PrepareRunList(List1);
  // The heading lines as last built (at start-up or by another window), not rebuilt here.
  List1.AddItem(Space(3) + p.headings().gHeadLine1);
  List1.AddItem(Space(design_.stampIndent) + p.headings().gHeadLine2);
  List1.AddItem("");

  // ListRunLines counts on from the value it is given, so each run has to start at 0.
  xg = 0;
  if (design_.yearly) periods = CInt(years);
  const SavingsPlanRun run =
      ComputeSavingsPlan(payment, periods, factor, p.settings().gDecimalPlaces,
                         txt(design_.periodWord.table, design_.periodWord.element), design_.groupSize);
  // Thrown before the lines reach the list: a failed run shows a message and no partial plan,
  // unlike an overflow, which keeps its lines.
  if (run.end == RunEnd::Failed) throw VbError(kErrOverflow);
  if (!ListRunLines(p, List1, xg, run.lines, run.end, cbo4)) return;

  // Sets the colour anew for each result, since an overflow before it may have coloured the box.
  SetResultFont(cbo4, kBlack);
  const std::string duration = design_.yearly ? StrSingle(years) : Str(periods);
  const std::string summary = Space(7) + txt(design_.summaryBefore.table, design_.summaryBefore.element) + duration +
                              txt(design_.summaryAfter.table, design_.summaryAfter.element) + Space(5) +
                              Str(run.balance);
  cbo4.AddItem(summary, design_.summaryOnTop ? 0 : -1);
  cbo4.setText(summary);
}

}  // namespace kv
