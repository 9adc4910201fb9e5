/*
 * Builds the annuity loan window: the constructor creates the controls and wires their events,
 * Form_Load sets size, texts, colours and grids, and Form_Resize places the input panel by the
 * size stored at load. An extra repayment starts with a click in Grid1, which lays the editor
 * Text2 over the cell; each change is copied into the cell, and EnterCell checks and stores the
 * entry before GoOn moves on. gZ and gSp have to agree with the grid's current cell, since
 * EnterCell stores by the pair while GoOn steps from the grid. Saving and printing work on the
 * plan that loan_form27_runs.cpp leaves in Grid2.
 */
#include "finance/loan_form27.h"

#include "common/heading_lines.h"
#include "common/heading_state.h"
#include "common/help_pages.h"
#include "common/layout_state.h"
#include "common/line_checks.h"
#include "common/number_field_checks.h"
#include "common/program.h"
#include "common/settings_state.h"
#include "common/skip_on_error.h"
#include "finance/loan_window_tools.h"

namespace kv {

// Frame1Label_Click reads entry pColorCount - 1 and wraps at 10, so the length of this table and
// the limit there have to change together.
const Color kForm27Colors[10] = {RGB(220, 230, 200), RGB(230, 197, 252), RGB(232, 214, 159), RGB(217, 187, 98),
                                 RGB(185, 150, 45),  RGB(157, 242, 121), RGB(112, 237, 58),  RGB(182, 66, 244),
                                 RGB(244, 183, 217), RGB(230, 77, 160)};

namespace {

// A free function, because its result goes to the base class constructor, which runs before the
// members of Form27 exist.
FinanceFrameDesign Form27Frame() {
  FinanceFrameDesign frameDesign;
  frameDesign.windowNumber = 17;
  frameDesign.smartHostKey = "SmartAnnu";
  frameDesign.helpPage = &ShowInfoPageAnnu;
  // The constructor asks ownMenu for these nine names in the same order, so a menu added or
  // renamed has to change in both places.
  frameDesign.leadingMenus = {"mnuDatei",           "mnuOeffnen",       "mnuDrucken", "mnuSave", "mnuBeende",
                       "mnuBeitragsenken", "mnuLaufzeitskurzen", "mnuSondertilgung", "mnuRechner"};
  frameDesign.decimalMenu = "";
  frameDesign.firstField = "Text3";
  frameDesign.clickField = "Text3";
  return frameDesign;
}

}  // namespace

// The controls and menus are reference members and can be bound only in this list. C++ binds them
// in the order the header declares them, whatever the order here, so keep the two the same.
Form27::Form27(Program& program, WindowSystem& windows)
    : FinanceWindow(program, windows, kWindow.name, Form27Frame()),
      mnuDatei(ownMenu("mnuDatei")),
      mnuOeffnen(ownMenu("mnuOeffnen")),
      mnuDrucken(ownMenu("mnuDrucken")),
      mnuSave(ownMenu("mnuSave")),
      mnuBeende(ownMenu("mnuBeende")),
      mnuBeitragsenken(ownMenu("mnuBeitragsenken")),
      mnuLaufzeitskurzen(ownMenu("mnuLaufzeitskurzen")),
      mnuSondertilgung(ownMenu("mnuSondertilgung")),
      mnuRechner(ownMenu("mnuRechner")),
      Frame1(add<Frame>("Frame1")),
      Frame1Label(add<Label>("Frame1Label")),
      L1(add<Label>("L1")),
      Text3(add<TextBox>("Text3")),
      L2(add<Label>("L2")),
      Text4(add<TextBox>("Text4")),
      L31(add<Label>("L31")),
      Text5(add<TextBox>("Text5")),
      L32(add<Label>("L32")),
      L33(add<Label>("L33")),
      Text6(add<TextBox>("Text6")),
      Text1(add<TextBox>("Text1")),
      cmdRun(add<CommandButton>("cmdRun")),
      Command1(add<CommandButton>("Command1")),
      Command2(add<CommandButton>("Command2")),
      Grid2Frame(add<Frame>("Grid2Frame")),
      LabelFrameGrid2(add<Label>("LabelFrameGrid2")),
      Label2FrameGrid2(add<Label>("Label2FrameGrid2")),
      Grid2(add<FlexGrid>("Grid2")),
      Frame2(add<Frame>("Frame2")),
      Label1(add<Label>("Label1")),
      Grid1(add<FlexGrid>("Grid1")),
      Text2(add<TextBox>("Text2")),
      List1(add<ListBox>("List1")) {
  for (Menu* m : {&mnuDatei, &mnuOeffnen, &mnuBeende, &mnuBeitragsenken, &mnuLaufzeitskurzen, &mnuRechner})
    m->setVisible(false);
  List1.setVisible(false);
  // The list type is spelled out because the pointers have different types, from which a bare
  // braced list could not deduce a common one.
  for (Control* c : std::initializer_list<Control*>{&Frame1Label, &L1, &Text3, &L2, &Text4, &L31, &Text5, &L32, &L33,
                                                    &Text6, &Text1, &cmdRun, &Command1, &Command2})
    c->setContainer(&Frame1);
  for (Control* c : std::initializer_list<Control*>{&LabelFrameGrid2, &Label2FrameGrid2, &Grid2})
    c->setContainer(&Grid2Frame);
  // Text2 gets the same container as Grid1, so that the positions of the editor and of the cells
  // are measured from the same origin.
  for (Control* c : std::initializer_list<Control*>{&Label1, &Grid1, &Text2}) c->setContainer(&Frame2);
  // One line of the 8-point bold captions and inputs.
  for (Label* l : {&L1, &L2, &L31, &L32, &L33}) l->setHeight(195);
  // These widths fit the fixed offsets in Form_Resize: L32 starts 1475 after L31, 20 beyond its
  // 1455, and ends at 1975, 25 before L33 at 2000.
  L31.setWidth(1455);
  L32.setWidth(500);
  L33.setWidth(1800);
  for (TextBox* t : {&Text3, &Text4, &Text5, &Text6}) t->setHeight(315);
  Text1.setHeight(285);
  Frame2.setVisible(false);
  Text2.setVisible(false);

  Text3.KeyPress = [this](Integer& k) { Text3_KeyPress(k); };
  Text4.KeyPress = [this](Integer& k) { Text4_KeyPress(k); };
  Text5.KeyPress = [this](Integer& k) { Text5_KeyPress(k); };
  Text6.KeyPress = [this](Integer& k) { Text6_KeyPress(k); };
  cmdRun.Click = [this] { cmdRun_Click(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  // The three buttons show the window's colour, also each one the title
  // label's clicks give it.
  for (CommandButton* b : {&cmdRun, &Command1, &Command2}) b->setStyle(1);
  Frame1Label.Click = [this] { Frame1Label_Click(); };
  mnuSondertilgung.Click = [this] { mnuSondertilgung_Click(); };
  Label1.Click = [this] { Label1_Click(); };
  Text2.Change = [this] { Text2_Change(); };
  Text2.KeyPress = [this](Integer& k) { Text2_KeyPress(k); };
  CellEditorDesign cells;
  // Opening goes through Grid1_Click, which sets gZ and gSp, so that the entry is later stored in
  // the cell that was opened.
  cells.open = [this] { Grid1_Click(); };
  cells.commit = [this](int step) { EnterCell(step); };
  cells.goOn = [this](int step) { GoOn(step); };
  // The explicit this is needed: in the constructor the parameter named program hides the method
  // of that name.
  cells.refuse = [this] { this->program().MsgBox(txt(Tbl::gTxtMsg, 7)); };
  // The handlers of the extra-payment panel use cells_ without a null test, so it has to exist
  // before the first event reaches them.
  cells_ = std::make_unique<GridCellEditor>(Grid1, Text2, std::move(cells));
  mnuDrucken.Click = [this] { mnuDrucken_Click(); };
  mnuSave.Click = [this] { mnuSave_Click(); };
}

// The fixed window of Form_Load starts at 50 and is 12100 wide, so it reaches 12150. A screen of
// exactly 12200 still counts as wide; anything below gets the scaled window and the narrow layout.
bool Form27::narrowScreen() const { return services().screen->Width() < 12200; }

// ---- load ----

void Form27::Form_Load() {
  Program& p = program();
  HeadingState& headings = p.headings();
  LayoutState& layout = p.layout();
  SettingsState& settings = p.settings();
  TakeMainWindowIcon();
  // Form_Resize returns at once while this is set. Move may raise it before pLoadWidth and
  // pLoadHeight, by which it scales, have been stored.
  loading_ = true;

  if (narrowScreen())
    Move(50, 50, layout.gBaseWidth * 0.85f, layout.gBaseHeight * 0.8f);
  else
    Move(50, 50, 12100, 8500);
  // Form_Resize multiplies its factors by these two values, not by the window's current size. At a
  // width of 12100 the gap W0 * 0.0177 is 214 and stays so when the window is dragged.
  pLoadHeight = CInt(Height());
  pLoadWidth = CInt(Width());
  loading_ = false;
  const double H0 = pLoadHeight, W0 = pLoadWidth;

  for (TextBox* t : {&Text3, &Text4, &Text5, &Text6}) {
    t->setText("");
    t->setFontSize(8);
    t->setFontBold(true);
    t->setAlignment(vbCenter);
  }
  // Keep these two calls ahead of the first txt call and of the heading lines joined for
  // Grid2Frame.
  SetHeadingLines(p);
  p.FillTextTables();
  setCaption(txt(Tbl::gTxtFinModuleName, 8));
  Frame1Label.setCaption(txt(Tbl::gTxtFinModuleName, 8));
  Frame1Label.setVisible(true);
  // This setting belongs to the whole program, so loading the window changes it for other users of
  // the setting too.
  settings.gDecimalPlaces = 0;

  // Input panel.
  const double frameShare = narrowScreen() ? 0.175 + 0.0241 : 0.175 + 0.0181;
  // On a wide screen frameShare is 0.1931, which makes the panel 1641 high in a window of 8500;
  // Frame2 and Grid2Frame are placed below it from its top and height.
  Frame1.Move(static_cast<Single>(W0 * 0.025), 50, static_cast<Single>(W0 * 0.95),
              static_cast<Single>(H0 * frameShare));
  Frame1.setFontSize(8);
  Frame1.setFontBold(true);
  Frame1.setCaption("");
  // The window's colour comes first, because the panel, its captions and the summary copy
  // BackColor() next.
  setBackColor(kLoanBackColor);
  for (Control* c : std::initializer_list<Control*>{&Frame1, &L1, &L2, &L31, &L32, &L33, &Text1})
    c->setBackColor(BackColor());
  for (TextBox* t : {&Text3, &Text4, &Text5, &Text6}) t->setBackColor(kFinanceFieldColor);
  Frame1Label.Move(Frame1.Left(), 150, 2500, 200);
  Frame1Label.setBackColor(Frame1.BackColor());

  // Extra-payment panel, hidden until its menu shows it.
  Frame2.setVisible(false);
  // Drag mode 1 starts a drag on a mouse press without further code, and Form_DragOver then moves
  // the panel. Grid2Frame gets mode 0 below and stays in place.
  Frame2.setDragMode(1);
  Frame2.Move(static_cast<Single>(W0 * 0.2654), Frame1.Top() + Frame1.Height() + static_cast<Single>(H0 * 0.3858),
              static_cast<Single>(W0 * 0.4334), static_cast<Single>(H0 * 0.3014));
  Frame2.setBackColor(layout.gWinBackColor);
  Label1.setAlignment(vbCenter);
  Label1.setBackStyle(1);
  Label1.setBorderStyle(1);
  Label1.setBackColor(kWhite);
  Label1.setCaption(txt(Tbl::gTxtCap, 2));
  // Switching AutoSize on fits the label to its caption; switching it off keeps the height found,
  // which Move then reuses together with a width of its own.
  Label1.setAutoSize(true);
  Label1.setAutoSize(false);
  Label1.Move(static_cast<Single>(W0 * 0.0088), static_cast<Single>(H0 * 0.0121), Frame2.Width() * 0.9f,
              Label1.Height());
  Grid1.Move(static_cast<Single>(W0 * 0.0088), Label1.Top() + Label1.Height() + static_cast<Single>(H0 * 0.006),
             Label1.Width(), Frame2.Height() * 0.78f);
  Grid1.setBackColor(Frame2.BackColor());
  Grid1.setBackColorBkg(Frame2.BackColor());
  // Row 0 holds the headings and rows 1 to 99 the entries. The limit of 99 is repeated in GoOn, in
  // mnuSondertilgung_Click and in the checks before a run.
  Grid1.setRows(100);
  Grid1.setCols(3);
  // Column 0 is only a thin edge; column 1 takes the year and column 2 the amount.
  Grid1.setColWidth(0, 5);
  Grid1.setColWidth(1, CInt(W0 * 0.1769));
  Grid1.setColWidth(2, CInt(W0 * 0.1769));
  for (Long c = 1; c <= 2; ++c)
    WriteGridCell(Grid1, 0, c, txt(Tbl::gTxtAnnuSondertilgung, static_cast<int>(c)), Grid1.BackColor(), kBlack, true);
  // The cell font acts on the current cell, so each heading cell has to be made current first.
  for (Long c = 1; c <= 2; ++c) {
    Grid1.setRow(0);
    Grid1.setCol(c);
    Grid1.setCellFontSize(8);
  }
  // The loop above left a heading cell current. Text2_Change ignores row 0, so the first entry
  // cell becomes current again.
  Grid1.setRow(1);
  Grid1.setCol(1);

  // Size of the grid before a run. A run sets kMaxPlanYears + 1 rows while it writes and cuts them
  // to the last year plus 5 once the plan is finished.
  pRow = 505;

  // Plan panel.
  Grid2Frame.setDragMode(0);
  Grid2Frame.Move(Frame1.Left(), Frame1.Top() + Frame1.Height() + static_cast<Single>(H0 * 0.0241), Frame1.Width(),
                  static_cast<Single>(H0 * 0.7));
  Grid2Frame.setBackColor(BackColor());
  SetPlanHeading(Grid2Frame, headings.gHeadLine1 + " " + headings.gVersionTag + " " + headings.gHeadLine2);
  for (Label* l : {&LabelFrameGrid2, &Label2FrameGrid2}) {
    l->setAutoSize(true);
    l->setFontSize(8);
    l->setFontBold(false);
    l->setForeColor(kLoanBlue);
    l->setBackColor(BackColor());
  }
  // The label is hidden, yet its left edge and width still decide where the note in
  // Label2FrameGrid2 starts.
  LabelFrameGrid2.Move(static_cast<Single>(W0 * 0.0619), static_cast<Single>(H0 * 0.0603));
  LabelFrameGrid2.setVisible(false);
  Label2FrameGrid2.setCaption("");
  Label2FrameGrid2.Move(LabelFrameGrid2.Left() + LabelFrameGrid2.Width() + static_cast<Single>(W0 * 0.0088),
                        LabelFrameGrid2.Top());
  PlacePlanGrid(Grid2Frame, Grid2, static_cast<Single>(W0 * 0.0004), static_cast<Single>(H0 * 0.0965), 0.84f);
  Grid2.setBackColor(kWhite);
  Grid2.setForeColor(kBlack);
  Grid2.setBackColorFixed(kGridFixedColor);
  Grid2.setBackColorBkg(BackColor());
  Grid2.setRows(pRow);
  Grid2.setCols(7);
  // At a W0 of 12100 the seven columns take 643 + 1820 + 4 times 1606 + 2248 = 11135, inside the
  // frame's 11495. A wider column has to stay within that difference.
  const double c = CInt(W0 * 0.1504);
  Grid2.setColWidth(0, CInt(W0 * 0.0531));
  Grid2.setColWidth(1, c);
  for (Long col = 2; col <= 5; ++col) Grid2.setColWidth(col, CInt(c - W0 * 0.0177));
  Grid2.setColWidth(6, CInt(W0 * 0.1858));
  WritePlanGridTitles(p, Grid2);

  Grid2Frame.setVisible(true);
  Text2.setVisible(false);
  // No extra repayment is due yet; the runs pass this flag into their cursor and store it back.
  gnflag = false;

  Text3.setToolTipText(txt(Tbl::gTxtFinTip, 10));
  Text4.setToolTipText(txt(Tbl::gTxtFinTip, 3));
  Text5.setToolTipText(txt(Tbl::gTxtFinTip, 11));
  Text6.setToolTipText(txt(Tbl::gTxtFinTip, 13));
  Command1.setToolTipText(txt(Tbl::gTxtFinTip, 14));
  Command2.setToolTipText(txt(Tbl::gTxtFinTip, 15));
  cmdRun.setToolTipText(txt(Tbl::gTxtFinTip, 8));

  mnuDrucken.setCaption(txt(Tbl::gTxtMenu, 7));
  mnuSave.setCaption(txt(Tbl::gTxtMenu, 10));
  mnuSondertilgung.setCaption(txt(Tbl::gTxtAnnuMenu, 1));
  mnuRechner.setCaption(txt(Tbl::gTxtMenu, 6));
  SetFrameMenuCaptions();
}

// ---- layout ----

void Form27::Form_Resize() {
  if (loading_) return;
  const double H0 = pLoadHeight, W0 = pLoadWidth;
  const Single g = CInt(W0 * 0.0177);
  const auto FW = [this] { return Frame1.Width(); };

  // Each setter is wrapped on its own, so that one that fails is skipped and those after it still
  // run.
  for (Label* l : {&L1, &L2, &L31, &L32, &L33}) SkipOnError([&] { l->setFontBold(true); });
  // The order matters from here on: L2 stands right of L1, L31 right of L2, and the fields hang
  // below the captions. A line moved ahead of the control it reads would use the position of the
  // previous layout.
  SkipOnError([&] { L1.setTop(Frame1Label.Top() + Frame1Label.Height() + 250); });
  SkipOnError([&] { L1.setLeft(FW() * 0.02f); });
  SkipOnError([&] { L1.setWidth(FW() * 0.2f); });
  SkipOnError([&] { L1.setCaption(txt(Tbl::gTxtFin, 24)); });
  SkipOnError([&] { L2.setTop(L1.Top()); });
  SkipOnError([&] { L2.setLeft(L1.Left() + L1.Width() + g); });
  SkipOnError([&] { L2.setWidth(FW() * 0.13f); });
  SkipOnError([&] { L2.setCaption(txt(Tbl::gTxtFin, 14)); });
  SkipOnError([&] { L31.setCaption(txt(Tbl::gTxtFin, 48)); });
  SkipOnError([&] { L31.setTop(L1.Top()); });
  SkipOnError([&] { L31.setLeft(L2.Left() + L2.Width() + g); });
  SkipOnError([&] { L32.setCaption(txt(Tbl::gTxtFin, 21)); });
  SkipOnError([&] { L32.setTop(L1.Top()); });
  SkipOnError([&] { L32.setLeft(L31.Left() + 1475); });
  SkipOnError([&] { L33.setCaption(txt(Tbl::gTxtFin, 22)); });
  SkipOnError([&] { L33.setTop(L1.Top()); });
  SkipOnError([&] { L33.setLeft(L31.Left() + 2000); });
  SkipOnError([&] { Text3.setTop(L2.Top() + L2.Height() + 50); });
  SkipOnError([&] { Text3.setLeft(FW() * 0.02f); });
  SkipOnError([&] { Text3.setWidth(FW() * 0.2f); });
  SkipOnError([&] { Text4.setTop(Text3.Top()); });
  SkipOnError([&] { Text4.setLeft(L2.Left()); });
  SkipOnError([&] { Text4.setWidth(FW() * 0.13f); });
  SkipOnError([&] { Text5.setTop(Text3.Top()); });
  SkipOnError([&] { Text5.setLeft(L31.Left() + S(W0 * 0.0044)); });
  SkipOnError([&] { Text5.setWidth(S(FW() * 0.1 + W0 * 0.0177)); });
  SkipOnError([&] { Text6.setTop(Text3.Top()); });
  SkipOnError([&] { Text6.setLeft(Text5.Left() + Text4.Width() + S(W0 * 0.0354)); });
  SkipOnError([&] { Text6.setWidth(FW() * 0.2f - 100); });

  SkipOnError([&] { cmdRun.setTop(150); });
  SkipOnError([&] { cmdRun.setLeft(Text6.Left() + Text6.Width() + S(W0 * 0.0088)); });
  SkipOnError([&] { cmdRun.setHeight(S(H0 * 0.1145)); });
  SkipOnError([&] { cmdRun.setWidth(FW() * 0.1f + 100); });
  SkipOnError([&] { cmdRun.setBackColor(BackColor()); });
  SkipOnError([&] { Text1.setTop(Text3.Top() + Text3.Height() + 50); });
  SkipOnError([&] { Text1.setLeft(L1.Left()); });
  SkipOnError([&] { Text1.setWidth(S(FW() - W0 * 0.0398)); });
  SkipOnError([&] { Command1.setTop(cmdRun.Top()); });
  SkipOnError([&] { Command1.setLeft(cmdRun.Left() + cmdRun.Width() + S(W0 * 0.0088)); });
  // Two buttons of H0 * 0.0543 and the gap of H0 * 0.006 make 0.1146, so the pair ends level with
  // cmdRun, whose height is H0 * 0.1145.
  SkipOnError([&] { Command1.setHeight(S(H0 * 0.0543)); });
  SkipOnError([&] { Command1.setWidth(cmdRun.Width() + S(W0 * 0.0088)); });
  SkipOnError([&] { Command1.setBackColor(BackColor()); });
  SkipOnError([&] { Command2.setTop(Command1.Top() + Command1.Height() + S(H0 * 0.006)); });
  SkipOnError([&] { Command2.setLeft(Command1.Left()); });
  SkipOnError([&] { Command2.setHeight(Command1.Height()); });
  SkipOnError([&] { Command2.setWidth(Command1.Width()); });
  SkipOnError([&] { Command2.setBackColor(Command1.BackColor()); });
  SkipOnError([&] { cmdRun.setCaption(txt(Tbl::gTxtCap, 1)); });

  // Overrides parts of the wide layout and so has to follow it; placed earlier, its values would
  // be overwritten.
  if (narrowScreen()) {
    SkipOnError([&] { Text4.setWidth(FW() * 0.08f); });
    SkipOnError([&] { Text5.setWidth(FW() * 0.1f); });
    SkipOnError([&] { Text6.setWidth(FW() * 0.15f); });
    SkipOnError([&] { L31.setLeft(L2.Left() + L2.Width() - S(W0 * 0.0177)); });
    SkipOnError([&] { Text5.setLeft(L31.Left()); });
    SkipOnError([&] { Text6.setLeft(Text5.Left() + Text4.Width() + S(W0 * 0.0708)); });
    SkipOnError([&] { Command1.setLeft(cmdRun.Left() + cmdRun.Width() + S(W0 * 0.0044)); });
    SkipOnError([&] { Command2.setLeft(Command1.Left()); });
    SkipOnError([&] { Command1.setWidth(cmdRun.Width() * 2); });
    SkipOnError([&] { Command2.setWidth(Command1.Width()); });
    SkipOnError([&] { cmdRun.setHeight(S(H0 * 0.1326)); });
    // Half of 0.1326 less 0.006 is 0.0603 of H0. Two such buttons and the gap take 0.1266 and stay
    // within the height of cmdRun.
    SkipOnError([&] { Command1.setHeight(cmdRun.Height() * 0.5f - S(H0 * 0.006)); });
    SkipOnError([&] { Command2.setHeight(Command1.Height()); });
    SkipOnError([&] { Command2.setTop(Command1.Top() + Command1.Height() + S(H0 * 0.006)); });
    for (CommandButton* b : {&cmdRun, &Command1, &Command2}) {
      SkipOnError([&] { b->setFontSize(8); });
      SkipOnError([&] { b->setFontBold(false); });
    }
  }

  // The carriage return splits the caption into two lines.
  SkipOnError([&] { Command1.setCaption(txt(Tbl::gTxtAnnuCap, 5) + "\r" + txt(Tbl::gTxtAnnuCap, 6)); });
  SkipOnError([&] { Command2.setCaption(txt(Tbl::gTxtAnnuCap, 5) + "\r" + txt(Tbl::gTxtAnnuCap, 7)); });

  KeepLoanWindowSize(*this, Frame1, Grid2Frame);
}

// Puts the upper left corner of the dragged control at the pointer each time the event comes, so
// the panel follows during the drag and needs no step at the drop.
void Form27::Form_DragOver(Control& source, Single x, Single y, Integer state) {
  (void)state;
  source.setLeft(x);
  source.setTop(y);
}

void Form27::Frame1Label_Click() {
  // The count runs one ahead of the index: the first click makes it 1 and takes entry 0, the tenth
  // takes entry 9 and sets the count back to 0, so the eleventh starts over.
  ++pColorCount;
  setBackColor(kForm27Colors[pColorCount - 1]);
  if (pColorCount >= 10) pColorCount = 0;
  // Form_Resize copies the window's new colour onto the three buttons.
  Form_Resize();
}

// ---- extra-payment panel ----

void Form27::mnuSondertilgung_Click() {
  // The panel opens on the year cell of row 1; the pair also serves to bring the grid back there
  // after the loop below.
  gZ = 1;
  gSp = 1;
  Grid1.setRow(1);
  Grid1.setCol(1);
  Grid1.setCellFontSize(8);
  Grid1.setCellBackColor(kWhite);
  Frame2.setVisible(true);
  cells_->LayEditor();
  Text2.setVisible(false);
  // Read here because cell 1,1, just made white, is still the current one; the loop below moves on
  // to other cells. Grid1_Click later gives each clicked cell this colour of the editor.
  Text2.setBackColor(Grid1.CellBackColor());
  // Empty cells take the panel's colour; filled ones keep theirs.
  for (Long r = 1; r <= 99; ++r)
    for (Long c = 1; c <= 2; ++c)
      if (Grid1.TextMatrix(r, c).empty()) {
        // TextMatrix reads a cell without moving to it, but the colour acts on the current cell,
        // so each empty cell has to be made current.
        Grid1.setRow(r);
        Grid1.setCol(c);
        Grid1.setCellBackColor(Grid1.BackColor());
      }
  // Going through the cells moved the current cell and scrolled the list:
  // the panel opens on its first rows, the keys on the first cell.
  Grid1.setRow(gZ);
  Grid1.setCol(gSp);
  Grid1.setTopRow(1);
}

// Closing only hides the panel. The entries stay in Grid1, where Command1 and Command2 read them.
void Form27::Label1_Click() { Frame2.setVisible(false); }

void Form27::Grid1_Click() {
  gZ = static_cast<Integer>(Grid1.Row());
  gSp = static_cast<Integer>(Grid1.Col());
  Grid1.setCellBackColor(Text2.BackColor());
  cells_->LayEditor(0.7f);
  // The editor shows what the clicked cell holds, an empty cell included.
  cells_->ShowCellText();
  // A hidden control cannot take the focus, so the editor is shown first.
  Text2.setVisible(true);
  Text2.SetFocus();
}

// Copies each change into the current cell unchecked, so a cell can hold unfinished text when the
// user leaves without Return. ExtraCellsPass therefore checks the cells again before a run.
void Form27::Text2_Change() {
  if (Grid1.Row() == 0 || Grid1.Col() == 0) return;
  Grid1.setCellAlignment(flexAlignCenterCenter);
  Grid1.setCellFontSize(8);
  Grid1.setCellFontBold(true);
  Grid1.setCellForeColor(kLoanBlue);
  Grid1.setText(Text2.Text());
}

void Form27::Text2_KeyPress(Integer& keyAscii) {
  Text2.setFontSize(8);
  if (keyAscii == vbKeyReturn) cells_->Commit(1);
}

// Checks the text and stores it in the cell named by gZ and gSp. A refusal returns before GoOn, so
// the editor stays on the cell for a correction.
void Form27::EnterCell(int step) {
  Program& p = program();
  Text2.setText(CheckInputLine(p, Text2.Text(), 0));
  if (PlusNumberRefused(p, Text2, txt(Tbl::gTxtAnnuMsg, 8))) return;
  Grid1.setTextMatrix(gZ, gSp, Text2.Text());
  Grid1.setCellBackColor(kWhite);
  GoOn(step);
}

// Forward from row 3, column 1 leads to row 3, column 2 and then to row 4, column 1; backward
// takes the same way in reverse. At 99,2 forward and 1,1 backward none of the moves applies, and
// row and column stay as they are.
void Form27::GoOn(int step) {
  Long row = Grid1.Row(), col = Grid1.Col();
  if (step > 0 && col == 1) {
    col = 2;
  } else if (step > 0 && row < 99) {
    ++row;
    col = 1;
  } else if (step < 0 && col == 2) {
    col = 1;
  } else if (step < 0 && row > 1) {
    --row;
    col = 2;
  } else if (Text2.Visible() && Text2.hasFocus()) {
    // At an end of the list an editor already in use is left alone; otherwise the code goes on and
    // opens it on the same cell.
    return;
  }
  // The current cell has to move before the editor gets its new text, because Text2_Change writes
  // into the current cell: the text of the new cell would otherwise land in the old one.
  gZ = static_cast<Integer>(row);
  gSp = static_cast<Integer>(col);
  Grid1.setRow(row);
  Grid1.setCol(col);
  cells_->LayEditor();
  // The editor takes the cell's text, which it would otherwise erase.
  cells_->ShowCellText();
  Text2.setVisible(true);
  Text2.SetFocus();
}

// ---- frame items of this window ----

void Form27::mnuInfo_Click() {
  // Extends the frame's own handler and closes the extra-payment panel as well; its entries are
  // kept.
  FinanceWindow::mnuInfo_Click();
  Frame2.setVisible(false);
}

void Form27::SaveGridDateien() {
  Load();
  // The last year comes from gNjahr, not from the rows of Grid2, which a finished run sets to the
  // last year plus 5.
  SaveLoanPlanReport(*this, Dialog1, Grid2, gNjahr, gPlanTitle, LoanReportHeader::Annuities, "(ErrAnnuT001)");
}

void Form27::mnuSave_Click() { SaveGridDateien(); }

void Form27::mnuDrucken_Click() { PrintLoanWindow(*this, Frame1, Grid2); }

}  // namespace kv
