/*
 * Runs the daily-interest window: three input fields, a list of day lines, a box collecting the
 * summaries and a line for the interest earned. Return in a field checks it and moves the focus
 * on. A click on the run button checks the input, lets ComputeDailyInterest build all lines, and
 * then lists them and adds the summary. Messages about refused input and failed runs go through
 * EndWithMessage, which empties the results first. The resize handler computes positions from the
 * load size, so Form_Load has to store that size before the handler is needed.
 */
#include "finance/daily_interest_window.h"

#include <initializer_list>

#include "common/heading_state.h"
#include "common/help_pages.h"
#include "common/line_checks.h"
#include "common/number_field_checks.h"
#include "common/program.h"
#include "common/rounding.h"
#include "common/settings_state.h"
#include "common/skip_on_error.h"
#include "finance/daily_interest.h"
#include "finance/run_list.h"
#include "finance/savings_plan.h"

namespace kv {


namespace {

FinanceFrameDesign DailyFrame() { return RunListFrame(20, "SmartTaeg", &ShowInfoPageTaeg, "Text3"); }

}  // namespace

// Sets up the fixed design: captions, fonts, containers, tab order and handlers. Form_Load later
// replaces the captions with those from the text tables, so a lasting change of wording belongs
// there. Text1 gets no key handler because it shows a result.
Form2C::Form2C(Program& program, WindowSystem& windows)
    : FinanceResultWindow(program, windows, kWindow.name, DailyFrame(), "&Drucken", false),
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
  // The window design.
  setCaption("T\xE4gliche Verzinsung - Daily interest");
  Frame1.setCaption("Die Zinsen werden jeweils am n\xE4" "chten Tag dem Kapital zugeschlagen");
  L1.setCaption("  Anfangskapital");
  L2.setCaption("  Dauer (Tage )");
  L3.setCaption("  Zinssatz p.a. [%]");
  cmdRun.setCaption("Rechne!");
  cmdRun.setToolTipText("Zinsberechnung durchf\xFChren");
  Command1.setCaption("L\xF6schen");

  FontStyle bold;
  bold.bold = true;
  FontStyle boldLarger = bold;
  boldLarger.size = 9.75f;
  // List1 is not placed in the frame, so its position in Form_Resize is computed from the frame's
  // outer edges.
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
  // Form_Resize multiplies its factors by these two values, so they are set before the window's
  // size changes.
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

  p.settings().gDecimalPlaces = 2;

  cmdRun.setToolTipText(txt(Tbl::gTxtFinTip, 8));
  SetFrameMenuCaptions();
  Frame1.setCaption(txt(Tbl::gTxtTaegCap, 1));
  Command1.setCaption(txt(Tbl::gTxtCap, 3));
  cmdRun.setCaption(txt(Tbl::gTxtCap, 1));
  L3.setCaption(txt(Tbl::gTxtFin, 12));
  L2.setCaption(txt(Tbl::gTxtTaegCap, 2));
  L1.setCaption(txt(Tbl::gTxtFin, 10));
}

// Places the controls in a chain, each step reading positions set before it: L1, the fields, cbo4,
// the run button, Text1 and at last the list. Changing the order would make a step read an
// outdated position. Each assignment has its own SkipOnError, so one refused value does not stop
// the rest.
void Form2C::Form_Resize() {
  if (WindowState() == vbMinimized) return;
  KeepRunWindowSize(*this);

  // Everything inside the frame keeps the places of the load size.
  const double rh = gLoadHeight;
  const double rw = gLoadWidth;
  SkipOnError([&] { Frame1.setTop(S(rh * 0.022)); });
  SkipOnError([&] { Frame1.setLeft(S((double(ScaleWidth()) - Frame1.Width()) / 2)); });
  // With the load size of 12000 by 8200 the frame is 2050 high and 11400 wide, however large the
  // window grows.
  SkipOnError([&] { Frame1.setHeight(S(rh * 0.25)); });
  SkipOnError([&] { Frame1.setWidth(S(rw * 0.95)); });
  PlaceFirstLabel(Frame1, L1);
  PlaceLabelsBeside(L1, rw, {{&L2, &L1, 0.0265}, {&L3, &L2, 0.0354}});

  SkipOnError([&] { Text3.setTop(S(double(L1.Top()) + L1.Height() + rh * 0.006)); });
  SkipOnError([&] { Text3.setLeft(L1.Left()); });
  SkipOnError([&] { Text3.setWidth(L1.Width()); });
  const struct {
    TextBox* field;
    Label* label;
  } fields[] = {{&Text4, &L2}, {&Text5, &L3}};
  for (const auto& f : fields) {
    SkipOnError([&] { f.field->setTop(Text3.Top()); });
    SkipOnError([&] { f.field->setLeft(f.label->Left()); });
    SkipOnError([&] { f.field->setWidth(L1.Width()); });
  }

  SkipOnError([&] { cbo4.setTop(S(double(Text3.Top()) + Text3.Height() + rh * 0.0301)); });
  SkipOnError([&] { cbo4.setLeft(L1.Left()); });
  // The box reaches from the left edge of Text3 to the right edge of Text5.
  SkipOnError([&] { cbo4.setWidth(S(double(Text5.Left()) + Text5.Width() - Text3.Left())); });

  SkipOnError([&] { cmdRun.setTop(L3.Top()); });
  SkipOnError([&] { cmdRun.setLeft(S(double(Text5.Left()) + Text5.Width() + rw * 0.0088)); });
  // The button spans from the top of the labels to 50 above cbo4, so cbo4 must already have its
  // place.
  SkipOnError([&] { cmdRun.setHeight(S(double(cbo4.Top()) - L3.Top() - 50)); });
  // At a load width of 12000 the deduction is 318; about 106 of it is the gap to Text5, which
  // leaves about 212 to the frame's right edge.
  SkipOnError([&] { cmdRun.setWidth(S(double(Frame1.Width()) - (double(Text5.Left()) + Text5.Width()) - rw * 0.0265)); });
  SkipOnError([&] { cmdRun.setBackColor(BackColor()); });

  PlaceDeleteButton(*this, Command1, cbo4, cmdRun);

  SkipOnError([&] { Text1.setTop(S(double(cbo4.Top()) + cbo4.Height() + rh * 0.0181)); });
  SkipOnError([&] { Text1.setLeft(cbo4.Left()); });
  SkipOnError([&] { Text1.setWidth(cbo4.Width()); });

  SkipOnError([&] { List1.setTop(S(double(Frame1.Top()) + Frame1.Height() + 100)); });
  SkipOnError([&] { List1.setLeft(Frame1.Left()); });
  SkipOnError([&] { List1.setWidth(Frame1.Width()); });
  // The list takes the height left below the frame; it is the one control here whose height
  // follows the window.
  SkipOnError([&] { List1.setHeight(S(double(Height()) - Frame1.Top() - Frame1.Height() - 900)); });
}

void Form2C::Text3_KeyPress(Integer& keyAscii) { FieldReturn(keyAscii, 0); }
void Form2C::Text4_KeyPress(Integer& keyAscii) { FieldReturn(keyAscii, 1); }
void Form2C::Text5_KeyPress(Integer& keyAscii) { FieldReturn(keyAscii, 2); }

// Index 0 to 2 picks the field, its successor and its message tag from three parallel arrays,
// which must stay in step. The key is taken by value, so the caller's key code stays as it was.
void Form2C::FieldReturn(Integer keyAscii, int field) {
  if (keyAscii != vbKeyReturn) return;
  TextBox* const fields[] = {&Text3, &Text4, &Text5};
  Control* const next[] = {&Text4, &Text5, &cmdRun};
  const char* const tags[] = {"     ***err2C078", "", "     ***err2C908"};
  TextBox& box = *fields[field];
  try {
    box.setText(CheckInputLine(program(), box.Text(), 0));
    // Reached only when the check did not throw; otherwise the focus stays in the field and a
    // message appears.
    next[field]->SetFocus();
  } catch (const VbError&) {
    program().MsgBox(txt(Tbl::gTxtMsg, 1) + tags[field]);
  }
}

void Form2C::cmdRun_Click() {
  // A refused decimal point also clears the earlier results, so no old figures remain beside new
  // input.
  if (!DecimalPointsAccepted(program(), {&Text3, &Text4, &Text5})) return ClearResults();
  List1.Clear();
  try {
    // RunDays reports failures by throwing; the handler below turns them into one message and
    // removes a partly filled list.
    RunDays();
  } catch (const std::exception&) {
    EndWithMessage(txt(Tbl::gTxtMsg, 1) + "\n\r" + "(Err2CRun001)");
  }
}

// Only the shown text of cbo4 is emptied. The summaries collected in its list stay until
// Command1_Click clears them.
void Form2C::ClearResults() {
  List1.Clear();
  cbo4.setText("");
  Text1.setText("");
}

void Form2C::EndWithMessage(const std::string& message) {
  ClearResults();
  program().MsgBox(message);
}

void Form2C::Command1_Click() { cbo4.Clear(); }

// Checks the input, computes the run and shows it. Refused input ends with a message and a plain
// return, while errors are thrown to cmdRun_Click. Nothing is written to the list before the last
// check has passed.
void Form2C::RunDays() {
  Program& p = program();
  TextBox* const fields[] = {&Text3, &Text4, &Text5};
  for (int i = 0; i < 3; ++i) {
    std::string copy = fields[i]->Text();
    Integer refused = 0;
    CheckPlusNumber(copy, refused);
    if (refused || !ReadsWholeAsNumber(fields[i]->Text())) {
      EndWithMessage(txt(Tbl::gTxtFin, i + 1) + "   ***   " + copy + "   ***");
      return;
    }
  }

  const double capital = Val(Text3.Text());
  const double duration = Val(Text4.Text());
  const double rate = Val(Text5.Text());
  // The negated comparison refuses zero, negative values and anything that is not a number. The
  // fraction test reads the text of the field, not the converted value.
  if (!(duration > 0) || DurationHasFraction(Text4.Text())) {
    EndWithMessage(txt(Tbl::gTxtFin, 19));
    return;
  }
  // The day counter holds at most 32766 days.
  if (duration > kMostPeriods) {
    EndWithMessage(txt(Tbl::gTxtGuardMsg, 52));
    return;
  }
  // A Single holds whole numbers up to 16777216 exactly, so no day is lost within the limit above.
  const Single days = CSng(duration);

  // The rounding of the amounts takes no negative number of places.
  if (p.settings().gDecimalPlaces < 0) throw VbError(kErrInvalidCall);
  PrepareRunList(List1);
  // The heading lines as last built (at start-up or by another window), not rebuilt here.
  List1.AddItem(Space(3) + p.headings().gHeadLine1 + Space(5) + p.headings().gHeadLine2);
  List1.AddItem("");

  // The counter handed to ListRunLines starts anew for every run.
  xg = 0;
  const Integer dayCount = CInt(days);
  const DailyInterestRun run =
      ComputeDailyInterest(capital, dayCount, rate, p.settings().gDecimalPlaces, txt(Tbl::gTxtTaegOut, 5));
  // A failed run is not listed: the throw leads to cmdRun_Click, which also removes the heading
  // lines just added.
  if (run.end == RunEnd::Failed) throw VbError(kErrOverflow);
  // After an overflow the lines are still handed on below, but an interest figure from an earlier
  // run must not stay beside them.
  if (run.end == RunEnd::Overflow) Text1.setText("");
  // On false the run ends here, without a summary and without an interest line.
  if (!ListRunLines(p, List1, xg, run.lines, run.end, cbo4)) return;

  SetResultFont(cbo4, kDailyResultBlue);
  const std::string summary =
      txt(Tbl::gTxtTaegOut, 2) + StrSingle(days) + txt(Tbl::gTxtTaegOut, 3) + Str(run.amount);
  // Index 0 puts the newest summary on top of the earlier ones, and setText then shows it in the
  // closed box.
  cbo4.AddItem(Space(10) + summary, 0);
  cbo4.setText(summary);

  SetResultFont(Text1, kDailyResultBlue);
  double interest = run.amount - capital;
  // The subtraction can bring back binary noise, as 1100.1 - 1000 gives 100.09999999999991, so the
  // difference is rounded again. It uses two places whatever the decimal setting is.
  RoundDecimals(interest, 2);
  Text1.setText(txt(Tbl::gTxtFin, 49) + Str(interest));
}

}  // namespace kv
