/*
 * Computes a loan's repayment plan from the debt, the interest rate and either a redemption rate
 * or a monthly payment, and shows it as a grid with a summary line. Loading fixes the window size
 * that later layout steps take their shares from, and resizing places the input row from left to
 * right. Return tidies and checks a field and moves on to the next; the run button checks all
 * inputs again before Run computes and fills the grid. A completed run leaves its number of years
 * in gPlanYears, which the saved report takes together with the grid.
 */
#include "finance/loan_form26.h"

#include <algorithm>

#include "common/evaluation_state.h"
#include "common/heading_lines.h"
#include "common/heading_state.h"
#include "common/help_pages.h"
#include "common/layout_state.h"
#include "common/line_checks.h"
#include "common/number_field_checks.h"
#include "common/program.h"
#include "common/skip_on_error.h"
#include "finance/loan_plans.h"
#include "finance/loan_window_tools.h"

namespace kv {

namespace {

// The names in leadingMenus must match those the constructor asks ownMenu for. The empty
// decimalMenu means this window has no decimal places menu, so the frame's mnuKommastelle is
// nullptr here.
FinanceFrameDesign Form26Frame() {
  FinanceFrameDesign frameDesign;
  frameDesign.windowNumber = 16;
  frameDesign.smartHostKey = "SmartAbz";
  frameDesign.helpPage = &ShowInfoPageAbz;
  frameDesign.leadingMenus = {"mnuDatei", "mnuOeffnen", "mnuDrucken", "mnuSpeichern", "mnuRechner"};
  frameDesign.decimalMenu = "";
  frameDesign.firstField = "Text2";
  frameDesign.clickField = "Text2";
  return frameDesign;
}

}  // namespace

Form26::Form26(Program& program, WindowSystem& windows)
    : FinanceWindow(program, windows, kWindow.name, Form26Frame()),
      mnuDatei(ownMenu("mnuDatei")),
      mnuOeffnen(ownMenu("mnuOeffnen")),
      mnuDrucken(ownMenu("mnuDrucken")),
      mnuSpeichern(ownMenu("mnuSpeichern")),
      mnuRechner(ownMenu("mnuRechner")),
      Frame1(add<Frame>("Frame1")),
      L1(add<Label>("L1")),
      L2(add<Label>("L2")),
      L3(add<Label>("L3")),
      L4(add<Label>("L4")),
      L5(add<Label>("L5")),
      Text2(add<TextBox>("Text2")),
      Text3(add<TextBox>("Text3")),
      Text4(add<TextBox>("Text4")),
      Text5(add<TextBox>("Text5")),
      cmdRun(add<CommandButton>("cmdRun")),
      Text1(add<TextBox>("Text1")),
      Frame2(add<Frame>("Frame2")),
      Grid1(add<FlexGrid>("Grid1")) {
  // Design: hidden menu items, containers and the sizes the layout keeps.
  for (Menu* m : {&mnuDatei, &mnuOeffnen, &mnuRechner}) m->setVisible(false);
  mnuDatei.setCaption("&Datei");
  // The literal is split after \xD6 because f is a hex digit and would be read as part of the
  // escape.
  mnuOeffnen.setCaption("&\xD6" "ffnen");
  mnuDrucken.setCaption("Fenster&Drucken");
  mnuSpeichern.setCaption("&Speichern");
  mnuRechner.setCaption("&Rechner");
  // Inside Frame1 these controls are placed relative to the frame, not to the window; Form_Resize
  // counts on that.
  for (Control* c : std::initializer_list<Control*>{&L1, &L2, &L3, &L4, &L5, &Text2, &Text3, &Text4, &Text5, &cmdRun,
                                                    &Text1})
    c->setContainer(&Frame1);
  Grid1.setContainer(&Frame2);
  for (Label* l : {&L1, &L2, &L3, &L4, &L5}) l->setHeight(192);
  L2.setWidth(1140);
  L3.setWidth(1680);
  // Over its field, which is 1.75 times L3's width: room for its caption.
  L5.setWidth(2940);
  Text2.setHeight(372);
  Text1.setHeight(288);
  // The summary field and the plan frame stay hidden until Form_Load has sized the grid and
  // written its headings.
  Text1.setVisible(false);
  Frame2.setVisible(false);

  Text2.KeyPress = [this](Integer& k) { Text2_KeyPress(k); };
  Text3.KeyPress = [this](Integer& k) { Text3_KeyPress(k); };
  Text4.KeyPress = [this](Integer& k) { Text4_KeyPress(k); };
  Text5.KeyPress = [this](Integer& k) { Text5_KeyPress(k); };
  cmdRun.Click = [this] { cmdRun_Click(); };
  mnuDrucken.Click = [this] { mnuDrucken_Click(); };
  mnuSpeichern.Click = [this] { mnuSpeichern_Click(); };
}

// ---- load and layout ----

void Form26::Form_Load() {
  Program& p = program();
  HeadingState& headings = p.headings();
  LayoutState& layout = p.layout();
  const IScreen& screen = *services().screen;
  TakeMainWindowIcon();
  // Move below can raise Form_Resize while gLoadHeight and gLoadWidth are not yet set for this
  // load; the flag makes that call return at once.
  loading_ = true;

  double height = layout.gBaseHeight, width = layout.gBaseWidth;
  // A screen narrower than 12200 gets the window at 85 percent: a base width of 12000 becomes
  // 10200.
  if (screen.Width() < 12200) {
    height *= 0.85;
    width *= 0.85;
  }
  Move(50, 50, static_cast<Single>(width), static_cast<Single>(height));
  // Read back after Move, so the shares below rest on the size the window really took.
  gLoadHeight = CInt(Height());
  gLoadWidth = CInt(Width());
  loading_ = false;
  const double LH = gLoadHeight, LW = gLoadWidth;

  // The heading lines must be set before SetPlanHeading reads them further down, and the text
  // tables filled before the first txt call.
  SetHeadingLines(p);
  p.FillTextTables();
  setCaption(txt(Tbl::gTxtFinModuleName, 7));
  Frame1.setCaption(txt(Tbl::gTxtFinModuleName, 7));
  Frame1.setFontSize(8);
  Frame1.setFontBold(false);

  Frame1.Move(static_cast<Single>(LW * 0.0177), static_cast<Single>(LH * 0.0241), static_cast<Single>(LW * 0.95),
              static_cast<Single>(LH * 0.2));

  setBackColor(kLoanBackColor);
  Frame1.setBackColor(BackColor());
  for (TextBox* t : {&Text2, &Text3, &Text4, &Text5}) {
    t->setBackColor(kFinanceFieldColor);
    t->setFontSize(8.25f);
    t->setFontBold(true);
  }
  for (Label* l : {&L1, &L2, &L3, &L4, &L5}) {
    l->setBackColor(BackColor());
    l->setFontSize(8.25f);
    l->setFontBold(true);
  }
  cmdRun.setFontSize(9.75f);
  cmdRun.setFontBold(true);
  Text1.setBackColor(BackColor());
  Text1.setForeColor(kLoanBlue);
  Text1.setFontBold(false);

  // Equals the plan.years + 5 rows that Run sets for a plan of 500 years.
  pRow = 505;

  // 0.7 of the window's outer height, but no lower than the inner area
  // below the input frame, so that its lower edge shows.
  const Single planTop = Frame1.Top() + Frame1.Height() + static_cast<Single>(LH * 0.0241);
  Frame2.Move(Frame1.Left(), planTop, Frame1.Width(), std::min(Height() * 0.7f, ScaleHeight() - planTop - 60));
  Frame2.setBackColor(BackColor());
  SetPlanHeading(Frame2, headings.gHeadLine1 + " " + headings.gVersionTag + " " + headings.gHeadLine2);

  Grid1.setRows(pRow);
  Grid1.setCols(7);
  const Single gridShare = screen.Height() < 9200 ? 0.7f : 0.8f;
  PlacePlanGrid(Frame2, Grid1, static_cast<Single>(LW * 0.0022), Frame2.Height() * 0.15f, gridShare);
  Grid1.setBackColorBkg(BackColor());
  Grid1.setBackColor(kWhite);
  Grid1.setForeColor(kBlack);
  Grid1.setFontSize(8);

  // The columns take 6.15 * w less two small corrections. For a load width of 10000, w is 1518 and
  // the columns add up to about 9248, which fits into the frame's 9500.
  const double w = CInt(LW * 0.1518);
  const double widths[7] = {w * 0.35, w, w * 0.85, w * 0.85, w - LW * 0.0044, w - LW * 0.0044, w * 1.1};
  for (Long c = 0; c < 7; ++c) Grid1.setColWidth(c, CInt(widths[c]));
  WritePlanGridTitles(p, Grid1);

  Frame2.setVisible(true);
  Text1.setVisible(true);
  Text2.setToolTipText(txt(Tbl::gTxtFinTip, 10));
  Text3.setToolTipText(txt(Tbl::gTxtFinTip, 3));
  Text4.setToolTipText(txt(Tbl::gTxtFinTip, 11));
  Text5.setToolTipText(txt(Tbl::gTxtFinTip, 12));
  cmdRun.setToolTipText(txt(Tbl::gTxtFinTip, 8));
  // Replaces the design captions from the constructor; the three hidden menus keep theirs.
  mnuDrucken.setCaption(txt(Tbl::gTxtMenu, 7));
  mnuSpeichern.setCaption(txt(Tbl::gTxtMenu, 10));
  SetFrameMenuCaptions();
}

// Places each control from the one before it, so the order of the steps matters: L1 fixes the row,
// L2 follows L1, L3 follows L2, and the fields follow their labels. Each step has its own guard,
// so a failing one leaves its control as it was and the rest still run.
void Form26::Form_Resize() {
  if (loading_) return;
  const double LH = gLoadHeight, LW = gLoadWidth;
  SkipOnError([&] {
    L1.setTop(Frame1.Height() * 0.15f);
    L1.setLeft(Frame1.Width() * 0.02f);
    L1.setWidth(Frame1.Width() * 0.2f);
  });
  SkipOnError([&] { L1.setCaption(txt(Tbl::gTxtFin, 24)); });
  SkipOnError([&] {
    L2.setTop(L1.Top());
    L2.setHeight(L1.Height());
  });
  SkipOnError([&] { L2.setLeft(L1.Left() + L1.Width() + static_cast<Single>(LW * 0.0354)); });
  SkipOnError([&] { L2.setCaption(txt(Tbl::gTxtFin, 14)); });
  SkipOnError([&] {
    L3.setTop(L1.Top());
    L3.setHeight(L1.Height());
  });
  SkipOnError([&] { L3.setLeft(L2.Left() + L2.Width() + static_cast<Single>(LW * 0.0354)); });
  SkipOnError([&] { L3.setCaption(txt(Tbl::gTxtFin, 20)); });
  SkipOnError([&] {
    L5.setTop(L1.Top());
    // L3 is 1680 wide, so a start 2000 after its left edge leaves a gap of 320 for L4.
    L5.setLeft(L3.Left() + 2000);
    L5.setHeight(L1.Height());
    L5.setCaption(txt(Tbl::gTxtFin, 22));
  });
  // "or" stands centred in the gap between the redemption rate and the
  // repayment, clear of both labels.
  SkipOnError([&] {
    L4.setTop(L1.Top());
    L4.setLeft(L3.Left() + L3.Width());
    // Keeps the width from going negative should L3 ever reach past the start of L5.
    L4.setWidth(std::max(0.0f, L5.Left() - L4.Left()));
    L4.setHeight(L1.Height());
    L4.setAlignment(vbCenter);
    L4.setCaption(txt(Tbl::gTxtFin, 21));
  });
  SkipOnError([&] {
    // The other three fields copy this top and height, so Text2 is placed first.
    Text2.setTop(L1.Top() + L1.Height() + static_cast<Single>(LH * 0.0036));
    Text2.setLeft(L1.Left());
    Text2.setWidth(L1.Width());
  });
  SkipOnError([&] { Text3.Move(L2.Left(), Text2.Top(), L2.Width(), Text2.Height()); });
  SkipOnError([&] { Text4.Move(L3.Left(), Text2.Top(), L3.Width(), Text2.Height()); });
  // 1.75 * 1680 = 2940, the width the constructor gives the label above it.
  SkipOnError([&] { Text5.Move(L5.Left(), Text2.Top(), Text4.Width() * 1.75f, Text2.Height()); });
  SkipOnError([&] { cmdRun.setCaption(txt(Tbl::gTxtCap, 1)); });
  SkipOnError([&] { cmdRun.setTop(L3.Top()); });
  SkipOnError([&] { cmdRun.setLeft(Text5.Left() + Text5.Width() + static_cast<Single>(LW * 0.0265)); });
  // Spans the label row and the field row: with a load height of 8000 that is 192 + 29 + 372,
  // about 593.
  SkipOnError([&] { cmdRun.setHeight(Text4.Top() - L3.Top() + Text4.Height()); });
  // No wider than the frame leaves it, with the fields' margin on its right.
  SkipOnError([&] {
    // The button wants 40 percent of the room right of Text4, but no more than is left after
    // Text5. For a load width of 12000 the share is about 1834 and the room about 1416, so it
    // becomes 1416 wide.
    const double share = (Frame1.Width() - (Text4.Left() + Text4.Width()) - LW * 0.0531) * 0.4;
    cmdRun.setWidth(static_cast<Single>(std::max(0.0, std::min<double>(share, Frame1.Width() - L1.Left() - cmdRun.Left()))));
  });
  SkipOnError([&] { cmdRun.setBackColor(BackColor()); });
  SkipOnError([&] { Text1.setTop(cmdRun.Top() + cmdRun.Height() + static_cast<Single>(LH * 0.006)); });
  SkipOnError([&] {
    Text1.setLeft(L1.Left());
    Text1.setFontBold(false);
    Text1.setForeColor(kLoanBlue);
  });
  // Reaches from the first label to the right edge of the button, so the button's left and width
  // must be settled before.
  SkipOnError([&] { Text1.setWidth(cmdRun.Left() + cmdRun.Width() - L1.Left()); });
  KeepLoanWindowSize(*this, Frame1, Frame2);
}

// ---- input fields ----

void Form26::FieldReturn(Integer keyAscii, TextBox& field, int errorElement, Control& next) {
  if (keyAscii != vbKeyReturn) return;
  // A run-time fault ends the handler without a message.
  SkipOnError([&] {
    Program& p = program();
    // Tidied before the check, so that a comma typed as decimal sign is already a point when the
    // number is judged.
    field.setText(CheckInputLine(p, field.Text(), 0));
    // The refusal has shown its message; returning here leaves the focus in the field for a
    // correction.
    if (PlusNumberRefused(p, field, txt(Tbl::gTxtFin, errorElement))) return;
    next.SetFocus();
  });
}

// Return leads through the fields in order and ends on the run button. The message elements 42, 3,
// 43 and 44 are the ones cmdRun_Click uses for the same fields.
void Form26::Text2_KeyPress(Integer& keyAscii) { FieldReturn(keyAscii, Text2, 42, Text3); }
void Form26::Text3_KeyPress(Integer& keyAscii) { FieldReturn(keyAscii, Text3, 3, Text4); }
void Form26::Text4_KeyPress(Integer& keyAscii) { FieldReturn(keyAscii, Text4, 43, Text5); }
void Form26::Text5_KeyPress(Integer& keyAscii) { FieldReturn(keyAscii, Text5, 44, cmdRun); }

// ---- run ----

bool Form26::CellRefused(const TextBox& field, int errorElement) {
  // The check reports through gInputErrflag, so the flag is read straight after the call, before
  // another check can change it.
  CheckNumberCell(program(), field.Text());
  if (program().evaluation().gInputErrflag == 1) return true;
  // Digits the program cannot hold, or a "." with none, are named with the
  // field, as Return does.
  return NotOneNumberRefused(program(), field, txt(Tbl::gTxtFin, errorElement));
}

void Form26::cmdRun_Click() {
  Program& p = program();
  const GridRunView view(Grid1);
  // A click that ends with a message leaves no plan of earlier inputs behind;
  // the column headings stay.
  WritePlanGridTitles(p, Grid1);
  // Summary and year count are cleared before any check can return, so a refused click does not
  // leave the years of an earlier plan for the report.
  Text1.setText("");
  gPlanYears = 0;
  if (!DecimalPointsAccepted(p, {&Text2, &Text3, &Text4, &Text5})) return;
  try {
    // The first refused field ends the click, so the user gets one message at a time.
    if (CellRefused(Text2, 42) || CellRefused(Text3, 3)) return;
    // The redemption rate is checked only when no positive monthly payment is given, because Run
    // would replace it anyway: with 500 in Text5, Text4 may hold anything that passed the decimal
    // point check.
    if (!ReadsAsPositive(Text5.Text()) && CellRefused(Text4, 43)) return;
    if (CellRefused(Text5, 44)) return;
    const double debt = Val(Text2.Text());
    const double monthly = Val(Text5.Text());
    if (debt < monthly) {
      p.MsgBox(txt(Tbl::gTxtFin, 45));
      return;
    }
    // A year's payments must not exceed the debt: for a debt of 10000 a payment of 900 makes 10800
    // and is refused, while 833 makes 9996 and passes. A payment of 0 passes both tests.
    if (debt < 12 * monthly) {
      p.MsgBox(txt(Tbl::gTxtFin, 46));
      return;
    }
  } catch (const VbError&) {
    // A number beyond the Double range cannot be read: the run's own fault
    // message, rather than a fault that ends the program.
    ShowRunFault();
    return;
  }
  Run();
}

void Form26::ShowRunFault() { program().MsgBox(txt(Tbl::gTxtMsg, 1) + "\n\r" + "ErrRatent001"); }

void Form26::Run() {
  Program& p = program();
  // Lives until Run is left, so its destructor runs on every early return and also after a caught
  // exception.
  LoanRunDecimals decimals(p);
  try {
    WritePlanGridTitles(p, Grid1);
    const double debt = Val(Text2.Text());
    const double rate = Val(Text3.Text());
    double redemption = Val(Text4.Text());
    const double monthly = Val(Text5.Text());
    // Written as a negated comparison so that a value that is not a number is refused too, as in
    // the tests below.
    if (!(debt > 0)) {
      p.MsgBox(txt(Tbl::gTxtFin, 39));
      return;
    }
    if (!(rate > 0)) {
      p.MsgBox(txt(Tbl::gTxtFin, 15));
      return;
    }
    if (monthly > 0) {
      // The monthly payment takes precedence; the field shows the rate it gives.
      redemption = RedemptionRateFromMonthly(debt, rate, monthly);
      // Only the display is rounded: 2.34567 shows as 2.3457, while the plan is computed with the
      // full value.
      Text4.setText(Str(VbRound(redemption, 4)));
    } else if (!(redemption > 0)) {
      p.MsgBox(txt(Tbl::gTxtFin, 40));
      return;
    }

    // The plan is computed whole before its first cell is written, so an exception here leaves no
    // half-filled grid.
    const ConstantRedemptionPlan plan = ComputeConstantRedemptionPlan(debt, rate, redemption);
    // Makes room for the longest plan before filling; a completed plan shortens the grid
    // afterwards. Row 0 holds the headings, so plan.rows[0] goes to grid row 1.
    Grid1.setRows(kMaxPlanYears + 1);
    for (std::size_t i = 0; i < plan.rows.size(); ++i) {
      const ConstantRedemptionRow& row = plan.rows[i];
      for (Long c = 0; c < 7; ++c) {
        // The colour, alignment and text calls act on the current cell, so row and column are set
        // first.
        Grid1.setRow(static_cast<Long>(i + 1));
        Grid1.setCol(c);
        if (row.tinted) Grid1.setCellBackColor(kLoanBandColor);
        Grid1.setCellAlignment(flexAlignCenterCenter);
        Grid1.setText(row.cells[static_cast<std::size_t>(c)]);
      }
    }
    // The rows are already in the grid whatever the outcome. Only a complete plan gets a summary
    // and sets gPlanYears; otherwise both keep the cleared state from cmdRun_Click.
    switch (plan.end) {
      case PlanEnd::Complete: {
        const ConstantRedemptionLabels labels{txt(Tbl::gTxtFin, 28), txt(Tbl::gTxtFin, 29), txt(Tbl::gTxtFin, 30),
                                              txt(Tbl::gTxtFin, 31)};
        Text1.setFontBold(true);
        Text1.setText(ConstantRedemptionSummary(labels, plan.interestSum, plan.redemptionSum, plan.years));
        gPlanYears = plan.years;
        // A plan of 30 years leaves 35 rows, the heading row included.
        Grid1.setRows(plan.years + 5);
        break;
      }
      case PlanEnd::Over500Years:
        p.MsgBox(txt(Tbl::gTxtFin, 41));
        break;
      default:
        ShowRunFault();
        break;
    }
  } catch (const std::exception&) {
    // Faults end in a message here and do not leave the click handler.
    ShowRunFault();
  }
}

// ---- report and print ----

void Form26::SaveGridAbzDateien() {
  // Form_Load sets up Grid1 and fills the text tables, so the window is loaded before either is
  // used for the report.
  Load();
  // gPlanYears is above 0 only after a run that completed, so it tells the report whether the grid
  // holds a finished plan.
  SaveLoanPlanReport(*this, Dialog1, Grid1, gPlanYears, txt(Tbl::gTxtFinModuleName, 7), LoanReportHeader::Instalments,
                     "ErrRatent002");
}

void Form26::mnuSpeichern_Click() { SaveGridAbzDateien(); }

void Form26::mnuDrucken_Click() { PrintLoanWindow(*this, Frame1, Grid1); }

}  // namespace kv
