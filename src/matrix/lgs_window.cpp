/*
 * Sets up the window for entering an equation system, keeps its layout, and stores its place and
 * decimal settings between uses. The constructor wires each control to a handler, Form_Load gives
 * captions, colours and first positions, and Form_Resize then lays out the input band and the grid
 * from the current width. Activation reads the deck file back through DeckOptionfrmLGS, while
 * DeckHoldOnfrmLGS writes it, so a setting changed in between lasts only if it is written first.
 * gEqCount decides whether the grid's cells can be edited. Leaving by the back menu returns to the
 * main form, while closing the window ends the program.
 */
#include "matrix/lgs_window.h"

#include <algorithm>

#include "calc/smart/smallfrm4.h"
#include "calc/smart/smart_service_bracket_factorials.h"
#include "calc/smart/smart_service_relays.h"
#include "common/angle_mode.h"
#include "common/documents.h"
#include "common/folder_hold.h"
#include "common/folder_state.h"
#include "common/heading_lines.h"
#include "common/help_pages.h"
#include "common/layout_state.h"
#include "common/line_checks.h"
#include "common/navigation_state.h"
#include "common/number_field_checks.h"
#include "common/program.h"
#include "common/program_end.h"
#include "common/rounding.h"
#include "common/settings_state.h"
#include "common/skip_on_error.h"
#include "common/smart_hand_over_state.h"
#include "common/store_edit_window.h"
#include "common/window_names.h"
#include "common/window_positions.h"
#include "engine/preparation/line_splitter.h"
#include "matrix/cell_repeats.h"
#include "matrix/lgs_result_window.h"
#include "matrix/lgs_state.h"
#include "matrix/lgs_window_detail.h"
#include "matrix/matrix_file.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"

namespace kv {

using namespace lgs_detail;

// The menus below mnuSpeichen, mnuLaden, mnuHelp and mnuTovikLGS name their parent by address, so
// each parent must be declared before its children in the class: members are built in declaration
// order, whatever the order of this list.
frmLGS::frmLGS(Program& program, WindowSystem& windows)
    : Form(windows, kWindow.name),
      Frame2(add<Frame>("Frame2")),
      Label1(add<Label>("Label1")),
      Text1(add<TextBox>("Text1")),
      Labelf(add<Label>("Labelf")),
      rTextf(add<RichTextBox>("rTextf")),
      cmdGrad(add(host::angle::cmdGrad)),
      cmdRad(add(host::angle::cmdRad)),
      cmdRun(add<CommandButton>("cmdRun")),
      Grid1(add<FlexGrid>("Grid1")),
      Text2(add<TextBox>("Text2")),
      LabelTabaufbau(add<Label>("LabelTabaufbau")),
      LabelZustandanzeige2(add(host::frmLGS::LabelZustandanzeige2)),
      Label3(add<Label>("Label3")),
      Label4(add<Label>("Label4")),
      List2(add<ListBox>("List2")),
      mnuSpeichen(add<Menu>("mnuSpeichen")),
      mnuKoeffizientenMatrixspeichern(add<Menu>("mnuKoeffizientenMatrixspeichern", -1, &mnuSpeichen)),
      mnuAbsolultgliederspeichern(add<Menu>("mnuAbsolultgliederspeichern", -1, &mnuSpeichen)),
      mnuErgebnisspeichern(add<Menu>("mnuErgebnisspeichern", -1, &mnuSpeichen)),
      mnuLaden(add<Menu>("mnuLaden")),
      mnuKoeffizientenMatrixladen(add<Menu>("mnuKoeffizientenMatrixladen", -1, &mnuLaden)),
      mnuSpaltenvektorladen(add<Menu>("mnuSpaltenvektorladen", -1, &mnuLaden)),
      mnusmartRechner(add<Menu>("mnusmartRechner")),
      mnuKommastelle(add<Menu>("mnuKommastelle")),
      mnuHelp(add<Menu>("mnuHelp")),
      mnuInfo(add<Menu>("mnuInfo", -1, &mnuHelp)),
      mnuAboutKVL(add<Menu>("mnuAboutKVL", -1, &mnuHelp)),
      mnuZurueck(add<Menu>("mnuZurueck")),
      mnuSchliessen(add<Menu>("mnuSchliessen")),
      mnuTovikLGS(add<Menu>("mnuTovikLGS")),
      mnuTovikLeer1(add<Menu>("mnuTovikLeer1", -1, &mnuTovikLGS)),
      mnuTOVIKDezi(add<Menu>("mnuTOVIKDezi", -1, &mnuTovikLGS)),
      mnuTovikLeer2(add<Menu>("mnuTovikLeer2", -1, &mnuTovikLGS)),
      mnuTovikKoeffSpeichern(add<Menu>("mnuTovikKoeffSpeichern", -1, &mnuTovikLGS)),
      mnuTovikAbsGliederSpeichern(add<Menu>("mnuTovikAbsGliederSpeichern", -1, &mnuTovikLGS)),
      mnuTovikErgSpeichern(add<Menu>("mnuTovikErgSpeichern", -1, &mnuTovikLGS)),
      mnuTovikLeer3(add<Menu>("mnuTovikLeer3", -1, &mnuTovikLGS)),
      mnuTovikKoeffLaden(add<Menu>("mnuTovikKoeffLaden", -1, &mnuTovikLGS)),
      mnuTovikSpaltenvektorLaden(add<Menu>("mnuTovikSpaltenvektorLaden", -1, &mnuTovikLGS)),
      mnuTovikLeer4(add<Menu>("mnuTovikLeer4", -1, &mnuTovikLGS)),
      program_(program) {
  // The same size that Form_Activate and DeckOptionfrmLGS use when they fall back to the default
  // place, so the three have to be changed together.
  setWidth(12165);
  setHeight(7000);
  // A cell editor that goes leaves the keys with the grid, whose keys bring
  // it back, never with the size field, which empties itself when it gets
  // the focus.
  setFocusHome({"Grid1"});
  // These controls belong to Frame2 from here on, so their positions count from the frame's corner
  // and they move with it. Grid1 and Text2 stay on the form itself, which is why their tops are
  // worked out from Frame2 or Grid1.
  for (Control* c : std::initializer_list<Control*>{&Label1, &Text1, &Labelf, &rTextf, &cmdGrad, &cmdRad, &cmdRun,
                                                    &Label3, &LabelTabaufbau, &LabelZustandanzeige2})
    c->setContainer(&Frame2);
  // The angle buttons beside the run button split its height: each keeps
  // room for one line of its 8-point caption.
  cmdRun.setHeight(600);
  // Hidden on the menu bar, because this menu serves only as the popup that Form_MouseDown opens
  // on a right click.
  mnuTovikLGS.setVisible(false);
  mnuTovikLGS.setCaption("LGS Einstellun  ");
  mnuKoeffizientenMatrixspeichern.setShortcut('K');
  mnuAbsolultgliederspeichern.setShortcut('S');
  mnuErgebnisspeichern.setShortcut('E');
  mnuKoeffizientenMatrixladen.setShortcut('L');
  mnuSpaltenvektorladen.setShortcut('A');

  cmdRun.Click = [this] { cmdRun_Click(); };
  cmdGrad.Click = [this] { cmdGrad_Click(); };
  cmdRad.Click = [this] { cmdRad_Click(); };
  // The design hands the shared cell editor this window's own rules as callbacks. Opening a cell
  // from the keyboard goes through Grid1_Click, so it takes the same path as a mouse click on the
  // cell.
  CellEditorDesign cells;
  // Form_Load sets gEqCount to -1, so no cell can be edited until a size of at least 1 has been
  // set.
  cells.ready = [this] { return gEqCount >= 1; };
  cells.inputCell = [this](Long r, Long c) { return InputCell(r, c); };
  cells.caption = [this](Long r, Long c) { return Placeholder(r, c); };
  cells.open = [this] { Grid1_Click(); };
  cells.commit = [this](int step) { EditorKey(step); };
  // On from the cell as it stands, as from the grid with its editor away.
  cells.goOn = [this](int step) {
    // GoOn is called with the edit position already set to the grid's current cell. Without these
    // two lines it would start from the cell that was edited last, which may be another one.
    gEditRow = static_cast<Integer>(Grid1.Row());
    gEditCol = static_cast<Integer>(Grid1.Col());
    GoOn(step);
  };
  cells.refuse = [this] { program_.MsgBox(program_.txt(Tbl::gTxtMsg, 7)); };
  cells.backspaceEmptiesComma = true;
  // The design is moved into the editor, so `cells` must not be used after this line.
  cells_ = std::make_unique<GridCellEditor>(Grid1, Text2, std::move(cells));
  Text1.GotFocus = [this] { Text1_GotFocus(); };
  Text1.KeyPress = [this](Integer& k) { Text1_KeyPress(k); };
  Text2.Change = [this] { Text2_Change(); };
  Text2.KeyPress = [this](Integer& k) { Text2_KeyPress(k); };
  Text2.LostFocus = [this] { Text2_LostFocus(); };
  rTextf.KeyDown = [this](Integer& k, Integer s) { rTextf_KeyDown(k, s); };
  rTextf.Change = [this] { rTextf_Change(); };
  rTextf.Click = [this] { rTextf_Click(); };
  rTextf.DblClick = [this] { rTextf_DblClick(); };
  rTextf.KeyPress = [this](Integer& k) { rTextf_KeyPress(k); };
  // The frame covers the upper part of the form and receives the mouse there itself. Passing its
  // event on lets a right click on the band open the same popup as one on the bare form.
  Frame2.MouseDown = [this](Integer b, Integer s, Single x, Single y) { Form_MouseDown(b, s, x, y); };

  mnuKoeffizientenMatrixspeichern.Click = [this] { mnuKoeffizientenMatrixspeichern_Click(); };
  mnuAbsolultgliederspeichern.Click = [this] { mnuAbsolultgliederspeichern_Click(); };
  mnuErgebnisspeichern.Click = [this] { mnuErgebnisspeichern_Click(); };
  mnuKoeffizientenMatrixladen.Click = [this] { mnuKoeffizientenMatrixladen_Click(); };
  mnuSpaltenvektorladen.Click = [this] { mnuSpaltenvektorladen_Click(); };
  mnusmartRechner.Click = [this] { mnusmartRechner_Click(); };
  mnuKommastelle.Click = [this] { mnuKommastelle_Click(); };
  mnuInfo.Click = [this] { mnuInfo_Click(); };
  mnuAboutKVL.Click = [this] { mnuAboutKVL_Click(); };
  mnuZurueck.Click = [this] { mnuZurueck_Click(); };
  mnuSchliessen.Click = [this] { mnuSchliessen_Click(); };
  // The popup's items run their menu-bar twins.
  mnuTOVIKDezi.Click = [this] { mnuKommastelle_Click(); };
  // Both entries call the same handler, so a change to the menu-bar action also reaches the popup.
  mnuTovikKoeffSpeichern.Click = [this] { mnuKoeffizientenMatrixspeichern_Click(); };
  mnuTovikAbsGliederSpeichern.Click = [this] { mnuAbsolultgliederspeichern_Click(); };
  mnuTovikErgSpeichern.Click = [this] { mnuErgebnisspeichern_Click(); };
  mnuTovikKoeffLaden.Click = [this] { mnuKoeffizientenMatrixladen_Click(); };
  mnuTovikSpaltenvektorLaden.Click = [this] { mnuSpaltenvektorladen_Click(); };
}

frmLGS::~frmLGS() = default;

frmLGSResultMatrix& frmLGS::Result() { return windows().form(frmLGSResultMatrix::kWindow); }

// The one place that builds the deck file's path. Writing and reading both use it and so cannot
// drift apart.
std::string frmLGS::DeckPath() const { return program_.folders().gDeckFolder + "\\DeckfrmLGS.BIN"; }

// Lets other windows call a handler by its name. The comparison is exact, and an unknown name
// returns false without doing anything, so a renamed handler must keep its string here or the
// callers no longer reach it.
bool frmLGS::CallIn(const std::string& member) {
  if (member == "R_EVinLGS_CallActivate") R_EVinLGS_CallActivate();
  else if (member == callin::R_EVinfrmLGS_CallDHO.member) R_EVinfrmLGS_CallDHO();
  else if (member == callin::R_EVinfrmLGS_CallDOP.member) R_EVinfrmLGS_CallDOP();
  else if (member == "GradmassClickimLGS") GradmassClickimLGS();
  else if (member == "DeckHoldOnfrmLGS") DeckHoldOnfrmLGS();
  else if (member == "DeckOptionfrmLGS") DeckOptionfrmLGS();
  else return false;
  return true;
}

// ------------------------------------------------------------------ window

void frmLGS::Form_Load() {
  LayoutState& layout = program_.layout();
  SmartHandOverState& handOver = program_.smartHandOver();
  // The text tables must be filled before the first use of T, since every caption and tooltip
  // below is read from them.
  program_.FillTextTables();
  auto T = [&](Tbl t, int n) { return program_.txt(t, n); };
  setCaption(T(Tbl::gTxtModuleName, 5));
  const bool degrees = MatrixAngleDegrees(program_);
  handOver.gSmartNoStoreflag = -1;
  Label4.setVisible(false);
  Label4.setBackColor(BackColor());
  setBackColor(RGB(200, 200, 215));
  // The icon comes from another form. If that fails, the window still loads, only without it.
  SkipOnError([&] { setIcon(windows().form(win::FormH).Icon()); });
  gFactorLabelColor = RGB(220, 230, 100);
  const IScreen& screen = *services().screen;
  // Screens narrower than 12200 get fixed layout measures instead of the program's base size.
  // Positions below are fractions of these: with gLayoutW = 10115 the left edge of Label1 is
  // 0.0177 * 10115, about 179.
  const bool narrow = screen.Width() < 12200;
  gLayoutH = narrow ? Integer{7200} : CInt(layout.gBaseHeight);
  gLayoutW = narrow ? Integer{10115} : CInt(layout.gBaseWidth);
  SetHeadingLines(program_);
  Grid1.setVisible(false);
  SkipOnError([&] { Result().Hide(); });
  Label3.setVisible(false);
  // Marks that no system has been set up yet. Together with the hidden grid it makes each load
  // start empty.
  gEqCount = -1;

  Label1.setCaption(T(Tbl::gTxtLGSCap, 11));
  Label1.setForeColor(kBlack);
  Label1.setFontSize(8);
  Label1.setFontBold(false);
  Label1.Move(S(0.0177 * gLayoutW), S(0.0301 * gLayoutH), Label1.Width(), S(0.05 * gLayoutH));
  Label3.Move(Label1.Left(), Label1.Top() + Label1.Height(), Label1.Width(), Label1.Height() * 1.5f);
  Label3.setForeColor(kBlack);
  Label3.setFontSize(8);
  Text1.Move(Label1.Left(), Label1.Top() + Label1.Height() + S(0.006 * gLayoutH), Label1.Width() * 1.1f,
             Text1.Height());
  Labelf.setCaption(T(Tbl::gTxtMatrixMsg, 7));
  Labelf.Move(Label1.Left() + Label1.Width() + S(0.0885 * gLayoutW), Label1.Top(), Labelf.Width(), Text1.Height());
  rTextf.Move(Labelf.Left(), Text1.Top(), S(0.2654 * gLayoutW), Text1.Height());
  rTextf.setText(kFactorDefault);
  // Both status labels get the same position, so they would cover each other if shown together.
  for (Label* l : {&LabelTabaufbau, &LabelZustandanzeige2}) {
    l->setBackColor(kWhite);
    l->setForeColor(kRed);
    l->setAutoSize(true);
    l->setLeft(rTextf.Left());
    l->setTop(rTextf.Top() + rTextf.Height() + 350);
    l->setVisible(false);
  }
  LabelTabaufbau.setCaption(T(Tbl::gTxtCap, 37));
  LabelZustandanzeige2.setCaption(T(Tbl::gTxtCap, 38));
  LabelZustandanzeige2.setFontSize(8);
  LabelZustandanzeige2.setFontBold(true);
  cmdRun.setVisible(true);
  cmdRun.setTop(Labelf.Top());
  // A first position only: Form_Resize sets the left edge and width of the run button and the
  // angle buttons again each time it lays out the band.
  cmdRun.setLeft(S(0.8 * Frame2.Width() + (narrow ? 0.0265 * gLayoutW : 0.0)));
  cmdRun.setWidth(1500);
  cmdRun.setFontSize(8);
  cmdRun.setFontBold(true);
  cmdGrad.setTop(Labelf.Top());
  cmdGrad.setWidth(cmdRun.Width() * 1.2f);
  cmdGrad.setLeft(cmdRun.Left() - 50 - cmdGrad.Width());
  // Half the run button's height less half the gap of 50: with 600 this gives 275, and 275 + 50 +
  // 275 fills the 600 exactly. A different gap has to be changed here and in the next line.
  cmdGrad.setHeight(cmdRun.Height() / 2 - 25);
  cmdRad.Move(cmdGrad.Left(), cmdGrad.Top() + cmdGrad.Height() + 50, cmdGrad.Width(), cmdGrad.Height());
  cmdGrad.setCaption(T(Tbl::gTxtCap, 5));
  cmdRad.setCaption(T(Tbl::gTxtCap, 6));
  for (CommandButton* b : {&cmdGrad, &cmdRad}) b->setFontSize(8);
  cmdGrad.setFontBold(degrees);
  cmdRad.setFontBold(!degrees);
  Grid1.setLeft(100);
  Grid1.setWidth(Frame2.Width());
  Grid1.setTop(Frame2.Top() + Frame2.Height() + 400);
  // Puts the editor over the first input cell. Selecting row and column 1 can fail while the grid
  // is too small, and loading must go on regardless.
  SkipOnError([&] {
    Grid1.setRow(1);
    Grid1.setCol(1);
    Text2.Move(Grid1.CellLeft(), Grid1.Top() + Grid1.CellTop(), Grid1.CellWidth(), Grid1.CellHeight());
  });
  Text2.setVisible(false);
  Text2.setBackColor(kWhite);
  List2.setVisible(false);  // holds the loaded entries; never shown
  rTextf.setToolTipText(T(Tbl::gTxtLGSTip, 1));
  Text1.setToolTipText(T(Tbl::gTxtLGSTip, 2));
  cmdGrad.setToolTipText(T(Tbl::gTxtMatrixTip, 11));
  cmdRad.setToolTipText(T(Tbl::gTxtMatrixTip, 12));
  cmdRun.setToolTipText(T(Tbl::gTxtTip, 11));
  cmdRun.setCaption(T(Tbl::gTxtCap, 1));
  mnuSpeichen.setCaption(T(Tbl::gTxtMenu, 11));
  mnuKoeffizientenMatrixspeichern.setCaption(T(Tbl::gTxtLGSMenu, 4));
  mnuAbsolultgliederspeichern.setCaption(T(Tbl::gTxtLGSMenu, 5));
  mnuErgebnisspeichern.setCaption(T(Tbl::gTxtLGSMenu, 6));
  mnuLaden.setCaption(T(Tbl::gTxtMenu, 12));
  mnuKoeffizientenMatrixladen.setCaption(T(Tbl::gTxtLGSMenu, 2));
  mnuSpaltenvektorladen.setCaption(T(Tbl::gTxtLGSMenu, 3));
  mnusmartRechner.setCaption(T(Tbl::gTxtMenu, 5));
  mnuKommastelle.setCaption(T(Tbl::gTxtMenu, 4));
  mnuHelp.setCaption(T(Tbl::gTxtMenu, 58));
  mnuInfo.setCaption(T(Tbl::gTxtMenu, 58));
  mnuAboutKVL.setCaption(T(Tbl::gTxtMenu, 63));
  mnuZurueck.setCaption(T(Tbl::gTxtMenu, 2));
  mnuSchliessen.setCaption(T(Tbl::gTxtMenu, 1));
  // The popup items copy their captions from the menu bar, so this block has to stay after the
  // lines that set those captions.
  mnuTOVIKDezi.setCaption(mnuKommastelle.Caption());
  mnuTovikKoeffSpeichern.setCaption(mnuKoeffizientenMatrixspeichern.Caption());
  mnuTovikAbsGliederSpeichern.setCaption(mnuAbsolultgliederspeichern.Caption());
  mnuTovikErgSpeichern.setCaption(mnuErgebnisspeichern.Caption());
  mnuTovikKoeffLaden.setCaption(mnuKoeffizientenMatrixladen.Caption());
  mnuTovikSpaltenvektorLaden.setCaption(mnuSpaltenvektorladen.Caption());
  // Centres the window across the screen and leaves a quarter of the spare height above it: a
  // screen 11000 high and a window 7000 high give a top of 1000. A direction in which the screen
  // is not larger than the window is left alone.
  SkipOnError([&] {
    if (screen.Height() > Height()) setTop((screen.Height() - Height()) / 4);
    if (screen.Width() > Width()) setLeft((screen.Width() - Width()) / 2);
  });
  Text1.setBackColor(kWhite);
  rTextf.setBackColor(Text1.BackColor());
}

void frmLGS::Form_Resize() {
  // A minimised window has no useful width to lay out, and the minimum width below must not be
  // forced on it.
  if (WindowState() == vbMinimized) return;
  SkipOnError([&] {
    rTextf.setAlignment(2);
    Text1.setVisible(true);
    rTextf.setVisible(true);
  });
  // Keeps the band wide enough for its fields. The width is read again afterwards, so the layout
  // below already uses the corrected value.
  if (Width() <= 10220) SkipOnError([&] { setWidth(10220); });
  SkipOnError([&] {
    Frame2.Move(100, 100, Width() - 300, S(0.25 * gLayoutH));
    Frame2.setBackColor(kBandColor);
    for (Control* c : std::initializer_list<Control*>{&Label1, &Labelf, &Label3, &LabelZustandanzeige2, &cmdRun,
                                                      &cmdGrad, &cmdRad})
      c->setBackColor(kBandColor);
    // One fifth of the frame is the unit for every field. At a window width of 12165 the frame is
    // 11865 and u is 2373. Four controls side by side and the gaps of u/4, u/5 and u/5 take 4.65
    // u, about 11034, which leaves 0.35 u for the left margin and the right edge.
    const Single u = S(CLng(Frame2.Width() / 5.0));
    for (Control* c : std::initializer_list<Control*>{&Text1, &rTextf, &cmdGrad, &cmdRad, &cmdRun}) c->setWidth(u);
    Text1.setLeft(Label1.Left());
    rTextf.setLeft(Text1.Left() + Text1.Width() + u / 4);
    Labelf.setLeft(rTextf.Left());
    cmdGrad.setLeft(rTextf.Left() + rTextf.Width() + u / 5);
    cmdRad.setLeft(cmdGrad.Left());
    cmdRun.setLeft(cmdGrad.Left() + cmdGrad.Width() + u / 5);
    Grid1.setWidth(Frame2.Width());
    // The prompts span their fields, and the size line sits below the size
    // field instead of under it.
    Label1.setWidth(u);
    Labelf.setWidth(rTextf.Width());
    Label3.setTop(Text1.Top() + Text1.Height() + 50);
    Label3.setWidth(2 * u);
    // Must follow Frame2.Move, because the grid's top is derived from the frame, and must come
    // before LayEditor, which places the editor over a cell of the moved grid.
    PlaceGrid();
    // An open editor stays over its cell, brought into sight in the grid's new room.
    if (Text2.Visible()) Cells().LayEditor();
  });
}

void frmLGS::PlaceGrid() {
  // Below the input band at every size: the band's fields stay reachable.
  Grid1.setTop(Frame2.Top() + Frame2.Height() + 400);
}

void frmLGS::Form_Activate() {
  LgsState& lgs = program_.part<LgsState>();
  NavigationState& navigation = program_.navigation();
  SettingsState& settings = program_.settings();
  // Cleared on every activation and set to 1 below only during the program's first start, so it
  // tells whether the latest activation was that first one.
  lgs.gLGSFirstStartflag = 0;
  if (navigation.gFirstStartflag == 0) {
    navigation.gFirstStartflag = 1;
    // On the first start the decimals and the place are set before DeckHoldOnfrmLGS, because that
    // call writes the current values and DeckOptionfrmLGS at the end reads the same file back.
    settings.gDecimalPlaces = kFirstStartPlaces;
    const IScreen& screen = *services().screen;
    SkipOnError([&] { Move(S(0.1 * screen.Width()), S(0.1 * screen.Height()), 12165, 7000); });
    DeckHoldOnfrmLGS();
    lgs.gLGSFirstStartflag = 1;
    SkipOnError([&] { RelayDeckOptionfrmLGSResultMatrix(program_); });
  }
  DeckOptionfrmLGS(true);
}

void frmLGS::DeckHoldOnfrmLGS() {
  const SettingsState& s = program_.settings();
  SkipOnError([&] {
    // Only the default instance stores its own place. Another instance writes the place of the
    // default one, so the file keeps describing a single window.
    Form& w = isDefaultInstance() ? static_cast<Form&>(*this) : windows().form(win::frmLGS);
    const DeckRecord r = StoredPlaceOf(w);
    // The order is the file's format: DeckOptionfrmLGS reads top, left, height, width and the two
    // decimal counts back by index 0 to 5.
    WriteDeckValues(program_, DeckPath(), {r.top, r.left, r.height, r.width, s.gDecimalPlaces, s.gDecimalPlacesSmart});
  });
}

// Reads the deck record and applies it in two independent parts, the place and the decimals. A
// record whose place does not fit this screen can therefore still supply its decimals. Outside an
// activation the place is always set; on activation activationPlace_ decides, so that a window
// need not jump each time it is activated.
void frmLGS::DeckOptionfrmLGS(bool onActivation) {
  SettingsState& s = program_.settings();
  constexpr int kValues = 6;
  std::vector<Integer> v(kValues, 0);
  // Each value is an Integer in a record of two: a complete file holds 4 per value.
  bool complete = false;
  // Six values at 4 bytes make 24, so a shorter file counts as incomplete and is not read.
  SkipOnError([&] { complete = FileExists(DeckPath()) && FileLength(DeckPath()) >= 4 * kValues; });
  if (complete) SkipOnError([&] { v = ReadDeckValues(DeckPath(), kValues, *this); });
  auto places = [](Integer p) { return p >= 0 && p <= kMaxDecimalPlaces; };
  const IScreen& screen = *services().screen;
  // Both decimal counts must lie from 0 to kMaxDecimalPlaces. One bad count rejects the whole
  // record, its place included.
  const bool whole = complete && places(v[4]) && places(v[5]);
  // A place off this screen (one a larger screen stored) gives the defaults.
  const DeckRecord place{v[0], v[1], v[2], v[3]};
  // Top and left must be greater than 50, so a stored 50 is already refused and leads to the
  // default place.
  const bool usable = whole && v[0] > 50 && v[1] > 50 && DeckRecordUsable(place, screen);
  // Take runs only on activation, since the || stops at the first true operand.
  const bool takePlace = !onActivation || activationPlace_.Take(*this, DeckPath(), usable);
  if (whole) {
    if (takePlace && usable) SkipOnError([&] { ApplyDeckRecord(*this, place); });
    // Every activation overwrites the program's decimals with those in the file. Code that changes
    // them must therefore write the file too, as mnuKommastelle_Click does.
    s.gDecimalPlaces = v[4];
    s.gDecimalPlacesSmart = v[5];
  } else {
    // A missing, short or damaged file gives the first start's settings;
    // it never sets the program's decimals to 0.
    s.gDecimalPlaces = kFirstStartPlaces;
    v.assign(kValues, 0);
  }
  // Reached for an incomplete record as well as for a complete one with an unusable place, but
  // only when this call may move the window at all.
  if (takePlace && !usable) {
    SkipOnError([&] { Move(S(0.1 * screen.Width()), S(0.1 * screen.Height()), 12165, 7000); });
  }
}

void frmLGS::cmdGrad_Click() { SelectAngle(true); }

void frmLGS::cmdRad_Click() { SelectAngle(false); }

// The buttons keep the band's colour, so only their fonts show the mode.
void frmLGS::SelectAngle(bool degrees) {
  // Switches the program's angle mode first; the fonts then mark the chosen button in bold and the
  // other one as normal.
  SwitchAngleByButton(program_, degrees);
  cmdGrad.setFontBold(degrees);
  cmdRad.setFontBold(!degrees);
  cmdGrad.setFontSize(8);
  cmdRad.setFontSize(8);
}

// A click on the bare form puts the cell editor away.
void frmLGS::Form_Click() { Text2.setVisible(false); }

void frmLGS::Form_MouseDown(Integer button, Integer shift, Single x, Single y) {
  (void)shift, (void)x, (void)y;
  if (button == vbRightButton) PopupMenu(mnuTovikLGS);
}

void frmLGS::Form_DragOver(Control& source, Single x, Single y, Integer state) {
  (void)state;
  // The dragged control follows the pointer, with its upper left corner at the pointer's position.
  source.Move(x, y);
}

// Shared by going back and by closing. Each satellite window's deck is held by its own relay as
// the window is hidden, and this window's deck is written in the same pass.
void frmLGS::HideSatellitesAndSave() {
  SmartHandOverState& s = program_.smartHandOver();
  // Set before the calculator windows' relays run, and to the same key mnusmartRechner_Click opens
  // the calculator with, so that their state is held under this window as host.
  SkipOnError([&] { s.gSmartHostKey = "SmartatLGS"; });
  HoldOnAndHideIfShown(program_, win::frmSmartEdit1, RelayDeckHoldOnSmartEdit1);
  HoldOnAndHideIfShown(program_, win::frmSmartEdit2, RelayDeckHoldOnSmartEdit2);
  HoldOnAndHideIfShown(program_, win::smallfrm4, RelayDeckHoldOnSmart);
  DeckHoldOnfrmLGS();
  HoldOnAndHideIfShown(program_, win::frmLGSResultMatrix, RelayDeckHoldOnfrmLGSResultMatrix);
}

void frmLGS::Form_QueryUnload(Integer& cancel, Integer unloadMode) {
  (void)unloadMode;
  // Asked before anything is hidden or written: after a refusal, cancel = 1 keeps the window open
  // and its satellites stay as they were.
  if (!ProgramMayEnd(program_)) {
    cancel = 1;
    return;
  }
  HideSatellitesAndSave();
  EndProgram(program_);
}

// ------------------------------------------------------------------- menus

void frmLGS::mnuKoeffizientenMatrixladen_Click() {
  // Any standard exception from the load ends in one message, so a bad file does not bring down
  // the window. mnuSpaltenvektorladen_Click uses the same text.
  try {
    MatrixLaden();
  } catch (const std::exception&) {
    program_.MsgBox(program_.txt(Tbl::gTxtLGSMsg, 30), vbOKOnly);
  }
}

void frmLGS::mnuSpaltenvektorladen_Click() {
  try {
    SpaltenLaden();
  } catch (const std::exception&) {
    program_.MsgBox(program_.txt(Tbl::gTxtLGSMsg, 30), vbOKOnly);
  }
}

void frmLGS::mnusmartRechner_Click() {
  // The place and decimals are stored before the calculator opens over this window.
  SkipOnError([&] { DeckHoldOnfrmLGS(); });
  ShowSmartCalculatorFor(program_, "SmartatLGS", *this);
}

void frmLGS::mnuKommastelle_Click() {
  InputKommastelle(program_);
  // Writes the decimals at once. Otherwise the next activation would read the old count from the
  // file and undo the choice.
  DeckHoldOnfrmLGS();
}

void frmLGS::mnuInfo_Click() {
  SkipOnError([&] {
    // loadedForm gives a null pointer when the info window is not loaded, so the check avoids
    // loading it merely to hide it.
    if (Form* info = windows().loadedForm(win::frmInfo)) info->Hide();
  });
  ShowInfoPageLGS(program_);
}

void frmLGS::mnuAboutKVL_Click() { ShowAboutOver(*this); }

void frmLGS::mnuZurueck_Click() {
  // Asked first, because the steps below hide the two edit windows. A refusal leaves everything
  // open and nothing written.
  if (!UnwrittenTextsMayGo(program_, {win::frmSmartEdit1.name, win::frmSmartEdit2.name})) return;
  HideSatellitesAndSave();
  Hide();
  // The main form is shown after this window is hidden, and the program goes on running, unlike
  // after mnuSchliessen_Click.
  SkipOnError([&] { windows().form(win::FormH).Show(); });
}

// Unloading leads to Form_QueryUnload, where the end of the program can still be refused.
void frmLGS::mnuSchliessen_Click() { Unload(); }

}  // namespace kv
