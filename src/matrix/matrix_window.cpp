// The shared matrix window: controls, loading, layout, place, closing and menus.
#include "matrix/matrix_window.h"

#include <algorithm>

#include "calc/smart/smallfrm4.h"
#include "calc/smart/smart_service_bracket_factorials.h"
#include "calc/smart/smart_service_relays.h"
#include "common/angle_mode.h"
#include "common/documents.h"
#include "common/heading_lines.h"
#include "common/heading_state.h"
#include "common/layout_state.h"
#include "common/navigation_state.h"
#include "common/owner_clearance.h"
#include "common/program.h"
#include "common/program_end.h"
#include "common/settings_state.h"
#include "common/skip_on_error.h"
#include "common/smart_hand_over_state.h"
#include "common/store_edit_window.h"
#include "common/window_names.h"
#include "common/window_positions.h"
#include "matrix/matrix_result_window.h"
#include "matrix/matrix_window_detail.h"
#include "platform/model/window_system.h"

namespace kv {

using namespace matrix_detail;

namespace {

// Joins a fixed control name and an input's letter, as in mnuSaveMatrix and A giving
// mnuSaveMatrixA.
std::string Name(const char* base, const std::string& suffix = {}) { return std::string(base) + suffix; }

}  // namespace

MatrixWindow::MatrixWindow(Program& program, WindowSystem& windows, const MatrixWindowDesign& design)
    : Form(windows, design.className),
      Frame1(add<Frame>("Frame1")),
      cmdGrad(add(host::angle::cmdGrad)),
      cmdRad(add(host::angle::cmdRad)),
      Command1(add<CommandButton>(design.runButton)),
      LabelaNZEIGEwAIT(add<Label>("LabelaNZEIGEwAIT")),
      LabelZustandanzeige2(add<Label>("LabelZustandanzeige2")),
      FrameGridR(add<Frame>("FrameGridR")),
      GridR(add<FlexGrid>("GridR")),
      FrameGridrLabel(add<Label>("FrameGridrLabel")),
      frameGridRcmd(add<CommandButton>("frameGridRcmd")),
      mnuShowList(add<Menu>("mnuShowList")),
      mnuSpeichern(add<Menu>("mnuSpeichern")),
      mnuMatrixLaden(add<Menu>("mnuMatrixLaden")),
      mnuKonstante(add<Menu>("mnuKonstante")),
      mnuKommastelle(add<Menu>("mnuKommastelle")),
      mnuHelp(add<Menu>("mnuHelp")),
      mnuInfo(add<Menu>("mnuInfo", -1, &mnuHelp)),
      mnuAboutKVL(add<Menu>("mnuAboutKVL", -1, &mnuHelp)),
      mnuZurueck(add<Menu>("mnuZurueck")),
      mnuSchliessen(add<Menu>("mnuSchliessen")),
      mnuTovik(add<Menu>("mnuTovik")),
      program_(program),
      d_(design) {
  // The vectors filled from here on run in step with the design: index i means the same input in
  // grids, editors and factorFields, and index l the same list in listFrames, lists and
  // listCloseButtons. The handlers below rely on that.
  const int inputs = static_cast<int>(d_.inputs.size());
  for (const MatrixSizeFieldDesign& f : d_.sizes) {
    sizeLabels.push_back(&add<Label>(f.label));
    sizeFields.push_back(&add<TextBox>(f.field));
  }
  for (const MatrixInputDesign& in : d_.inputs) {
    gridTitles.push_back(&add<Label>(in.title));
    factorLabels.push_back(&add<Label>(in.factorLabel));
    grids.push_back(&add<FlexGrid>(in.grid));
    editors.push_back(&add<TextBox>(in.editor));
    factorFields.push_back(&add<RichTextBox>(in.factorField));
    factorPrompts.push_back(&add<Label>(in.factorPrompt));
  }
  for (const MatrixListDesign& l : d_.lists) {
    Frame& frame = add<Frame>(l.frame);
    listFrames.push_back(&frame);
    lists.push_back(&add<ListBox>(l.list));
    listCloseButtons.push_back(&add<CommandButton>(l.closeButton));
    // With the frame as container, hiding or dragging the frame takes the list and its close
    // button along.
    lists.back()->setContainer(&frame);
    listCloseButtons.back()->setContainer(&frame);
  }
  // Comparing through std::string compares the text, not two pointers. The other windows get no
  // such button, so each use of cmdMinus tests it first.
  if (d_.className == std::string(win::FormMatrixABPM.name)) cmdMinus = &add<CommandButton>("cmdAminusB");
  // One listing is shown by the bar item itself, several through its submenu.
  if (d_.lists.size() == 1) showListMenus.push_back(&mnuShowList);
  else
    for (const MatrixListDesign& l : d_.lists) showListMenus.push_back(&add<Menu>(l.showMenu, -1, &mnuShowList));
  for (int i = 0; i < inputs; ++i)
    saveInputMenus.push_back(&add<Menu>(Name("mnuSaveMatrix", std::string(1, d_.inputs[i].letter)), -1, &mnuSpeichern));
  // The lists' save items follow the inputs' under the same parent, so the submenu shows matrices
  // first and results after them.
  for (const MatrixListDesign& l : d_.lists)
    saveListMenus.push_back(&add<Menu>(l.saveMenu, -1, &mnuSpeichern));
  // With a single input loadMenus stays empty and the bar item loads directly. Form_Load tests for
  // the empty vector to choose its captions.
  if (inputs > 1)
    for (int i = 0; i < inputs; ++i)
      loadMenus.push_back(&add<Menu>(Name("mnuMatrix", std::string(1, d_.inputs[i].letter) + "Laden"), -1, &mnuMatrixLaden));
  // The popup repeats the bar's items between blank separators.
  auto popup = [&](const std::string& name) -> Menu& {
    // Each call has to be matched by one entry in popupEntries, because Form_Load gives item k the
    // caption that entry k asks for.
    Menu& m = add<Menu>(name, -1, &mnuTovik);
    popupItems.push_back(&m);
    return m;
  };
  // Groups of the popup in the window's order, a blank item before each
  // group and after the last.
  int blanks = 0;
  auto blank = [&] {
    popup("mnuTovikBlank" + std::to_string(blanks++));
    popupEntries.push_back({'|', 0});
  };
  blank();
  // Each letter adds a group with one item per list or input, or a single one for K. The groups
  // "K|S" with one list give five items: blank, K, blank, list, blank.
  for (const char g : std::string(d_.popupGroups)) {
    switch (g) {
      case '|':
        blank();
        break;
      case 'K':
        popup("mnuTovikKommaStelle").Click = [this] { mnuKommastelle_Click(); };
        popupEntries.push_back({g, 0});
        break;
      case 'S':
        for (std::size_t l = 0; l < d_.lists.size(); ++l) {
          popup("mnuTovikShowList" + std::to_string(l)).Click = [this, l] { mnuShowList_Click(static_cast<int>(l)); };
          popupEntries.push_back({g, static_cast<int>(l)});
        }
        break;
      case 'I':
        for (int i = 0; i < inputs; ++i) {
          popup(Name("mnuTovikSaveMatrix", std::string(1, d_.inputs[i].letter))).Click = [this, i] { SaveMatrix(i); };
          popupEntries.push_back({g, i});
        }
        break;
      case 'R':
        for (std::size_t l = 0; l < d_.lists.size(); ++l) {
          // SaveMatrix takes inputs and lists in one number: 0 is the first input, 100 the first
          // list.
          popup("mnuTovikSaveList" + std::to_string(l)).Click = [this, l] { SaveMatrix(100 + static_cast<int>(l)); };
          popupEntries.push_back({g, static_cast<int>(l)});
        }
        break;
      case 'L':
        for (int i = 0; i < inputs; ++i) {
          // Where the design asks for the size check, loading goes ahead only if
          // mnuMatrixLaden_Click returns true. Otherwise the check is not called at all.
          popup(Name("mnuTovikLoadMatrix", std::string(1, d_.inputs[i].letter))).Click = [this, i] {
            if (!d_.popupLoadChecksSizes || mnuMatrixLaden_Click(i)) LoadMatrix(i);
          };
          popupEntries.push_back({g, i});
        }
        break;
      default:
        break;
    }
  }
  blank();

  // Each vector gets its full length here, one element per size field, input or list, because
  // later code indexes them without growing them. Factors start as the text 1.
  pSize.assign(d_.sizes.size(), 0);
  pLoaded.assign(static_cast<std::size_t>(inputs), false);
  pValues.assign(static_cast<std::size_t>(inputs), {});
  pFactorText.assign(static_cast<std::size_t>(inputs), "1");
  pListed.assign(d_.lists.size(), MatrixTable());
  listings_.assign(d_.lists.size(), Listing{});

  for (Control* c : std::initializer_list<Control*>{&cmdGrad, &cmdRad, &Command1}) c->setContainer(&Frame1);
  // Label and field share an index, and the handlers capture it by value, so one
  // SizeField_KeyPress serves every size field.
  for (std::size_t f = 0; f < sizeFields.size(); ++f) {
    sizeFields[f]->setContainer(&Frame1);
    sizeLabels[f]->setContainer(&Frame1);
    sizeFields[f]->KeyPress = [this, f](Integer& k) { SizeField_KeyPress(static_cast<int>(f), k); };
    sizeFields[f]->GotFocus = [this, f] { sizeFields[f]->setAlignment(2); };
  }
  KeepFocusHome();
  if (cmdMinus) cmdMinus->setContainer(&Frame1);
  GridR.setContainer(&FrameGridR);
  FrameGridrLabel.setContainer(&FrameGridR);
  frameGridRcmd.setContainer(&FrameGridR);
  frameGridRcmd.Click = [this] { FrameGridR.setVisible(false); };
  FrameGridR.DblClick = [this] { FrameGridR.setVisible(false); };
  // A double click on the result grid puts away the listings as well as the panel, while one on
  // the panel's frame hides just the panel.
  GridR.DblClick = [this] {
    for (Frame* f : listFrames) f->setVisible(false);
    FrameGridR.setVisible(false);
  };
  // The popup opens at the pointer: a control's own coordinates are moved
  // into the window's.
  FrameGridR.MouseDown = [this](Integer b, Integer s, Single x, Single y) {
    Form_MouseDown(b, s, x + FrameGridR.Left(), y + FrameGridR.Top());
  };
  FrameGridR.setDragMode(1);
  // Exists just where the design asks for it, so Form_Load tests the pointer before use.
  if (d_.statusLabel) LabelZustandanzeige = &add<Label>("LabelZustandanzeige");
  for (int i = 0; i < inputs; ++i) {
    factorFields[i]->setContainer(&Frame1);
    factorPrompts[i]->setContainer(&Frame1);
    // The callbacks tie the general cell editor to input i. They call back into this window, so
    // the editors must not outlive it.
    CellEditorDesign cells;
    // The design grid shown before any size holds no matrix to type into.
    cells.ready = [this, i] { return GridReady(i); };
    cells.caption = [this, i](Long r, Long c) { return CellCaption(i, r, c); };
    cells.open = [this, i] { Grid_Click(i); };
    cells.commit = [this, i](int step) { EditorKey(i, step); };
    cells.goOn = [this, i](int step) { GoOn(i, step); };
    cells.refuse = [this, i] { RefuseKey(i); };
    cells.backspaceEmptiesComma = true;
    // The design is moved into the editor, so every callback has to be set before this line.
    cellEditors.push_back(std::make_unique<GridCellEditor>(*grids[i], *editors[i], std::move(cells)));
    // Beside an in-window result panel a double click on the input puts the list away;
    // the product and sum windows' first grids put their result list away.
    if (!d_.resultWindow)
      grids[i]->DblClick = [this] {
        for (Frame* f : listFrames) f->setVisible(false);
      };
    else if (i < d_.listHidingGrids)
      grids[i]->DblClick = [this] { listFrames[0]->setVisible(false); };
    grids[i]->MouseDown = [this, i](Integer b, Integer s, Single x, Single y) {
      Form_MouseDown(b, s, x + grids[i]->Left(), y + grids[i]->Top());
    };
    editors[i]->Change = [this, i] { Editor_Change(i); };
    editors[i]->KeyPress = [this, i](Integer& k) { Editor_KeyPress(i, k); };
    // The editor disappears whenever it loses the focus, wherever the focus goes.
    editors[i]->LostFocus = [this, i] { editors[i]->setVisible(false); };
    factorFields[i]->KeyDown = [this, i](Integer& k, Integer) { Factor_KeyDown(i, k); };
    factorFields[i]->KeyPress = [this, i](Integer& k) { Factor_KeyPress(i, k); };
  }
  Frame1.MouseDown = [this](Integer b, Integer s, Single x, Single y) {
    Form_MouseDown(b, s, x + Frame1.Left(), y + Frame1.Top());
  };
  // The sign is set before the run starts, so Command1_Click serves both buttons: 1 here, -1 from
  // cmdMinus.
  Command1.Click = [this] {
    pOperation = 1;
    Command1_Click();
  };
  if (cmdMinus)
    cmdMinus->Click = [this] {
      pOperation = -1;
      Command1_Click();
    };
  cmdGrad.Click = [this] { cmdGrad_Click(); };
  cmdRad.Click = [this] { cmdRad_Click(); };
  for (std::size_t l = 0; l < d_.lists.size(); ++l) {
    listCloseButtons[l]->Click = [this, l] { listFrames[l]->setVisible(false); };
    lists[l]->DblClick = [this, l] { listFrames[l]->setVisible(false); };
    // Holds for a single list too, because showListMenus[0] is then the bar item itself.
    showListMenus[l]->Click = [this, l] { mnuShowList_Click(static_cast<int>(l)); };
    saveListMenus[l]->Click = [this, l] { SaveMatrix(100 + static_cast<int>(l)); };
  }
  for (int i = 0; i < inputs; ++i) saveInputMenus[i]->Click = [this, i] { SaveMatrix(i); };
  // With one input there is nothing to choose, so the bar item loads input 0 at once; with
  // several, the submenu items load and the bar item runs mnuMatrixLaden_Click.
  if (inputs == 1) mnuMatrixLaden.Click = [this] { LoadMatrix(0); };
  else mnuMatrixLaden.Click = [this] { mnuMatrixLaden_Click(); };
  for (std::size_t i = 0; i < loadMenus.size(); ++i) loadMenus[i]->Click = [this, i] { LoadMatrix(static_cast<int>(i)); };
  mnuKonstante.Click = [this] { mnuKonstante_Click(); };
  mnuKommastelle.Click = [this] { mnuKommastelle_Click(); };
  mnuInfo.Click = [this] { mnuInfo_Click(); };
  mnuAboutKVL.Click = [this] { mnuAboutKVL_Click(); };
  mnuZurueck.Click = [this] { mnuZurueck_Click(); };
  mnuSchliessen.Click = [this] { mnuSchliessen_Click(); };
  // Keeps the popup's parent off the menu bar; Form_MouseDown opens it through PopupMenu.
  mnuTovik.setVisible(false);
  for (std::size_t l = 0; l < d_.lists.size(); ++l) {
    // Mode 1 starts a drag as soon as the mouse is pressed on the frame, and Form_DragOver then
    // moves it.
    listFrames[l]->setDragMode(1);
  }
  setWidth(12000);
  setHeight(9000);
}

MatrixWindow::~MatrixWindow() = default;

bool MatrixWindow::CallIn(const std::string& member) {
  // rfind from position 0 can match only at the start of the name, so every member beginning with
  // R_EV_im activates the window.
  if (member == "R_EV_call_Activate" || member.rfind("R_EV_im", 0) == 0) Form_Activate();
  else if (member == "DeckHoldOn") DeckHoldOn();
  else if (member == "DeckOption") DeckOption();
  else return false;
  return true;
}

// ------------------------------------------------------------------ window

void MatrixWindow::Form_Load() {
  HeadingState& headings = program_.headings();
  LayoutState& layout = program_.layout();
  SettingsState& settings = program_.settings();
  SmartHandOverState& handOver = program_.smartHandOver();
  // Comes before the first use of T, which reads the captions from these tables.
  program_.FillTextTables();
  auto T = [&](Tbl t, int n) { return program_.txt(t, n); };
  handOver.gSmartNoStoreflag = -1;
  handOver.gSmartServiceflag = -1;
  const bool degrees = MatrixAngleDegrees(program_);
  // The call yields a reference into the program's state, so this assignment resets the window's
  // decimal places each time it loads.
  d_.decimals(program_) = d_.firstDecimals;
  if (d_.loadSetsProgramDecimals) settings.gDecimalPlaces = 4;
  SetHeadingLines(program_);
  setCaption(T(Tbl::gTxtMatrixModuleName, d_.captionElement));
  SkipOnError([&] { setIcon(windows().form(win::FormH).Icon()); });
  setBackColor(d_.backColor);
  Frame1.setCaption("");
  Frame1.setBackColor(d_.panelColor);
  for (std::size_t f = 0; f < d_.sizes.size(); ++f) {
    const MatrixSizeFieldDesign& fd = d_.sizes[f];
    const MatrixLayoutDesign& L = d_.layout;
    sizeLabels[f]->setCaption(Space(f == 0 ? L.firstSizePad : L.sizePad) + T(fd.captionTable, fd.caption));
    sizeLabels[f]->setBackColor(d_.panelColor);
    sizeLabels[f]->setFontSize(L.sizeLabelsBold ? 10 : 8);
    sizeLabels[f]->setFontBold(L.sizeLabelsBold);
    if (L.sizeLabelsBold) sizeLabels[f]->setAlignment(2);
    sizeFields[f]->setText("");
    sizeFields[f]->setBackColor(kWhite);
    sizeFields[f]->setFontSize(8);
    sizeFields[f]->setFontBold(d_.sizeFieldsBold);
    sizeFields[f]->setToolTipText(T(Tbl::gTxtMatrixTip, fd.tip));
  }
  for (std::size_t i = 0; i < d_.inputs.size(); ++i) {
    const MatrixInputDesign& in = d_.inputs[i];
    gridTitles[i]->setCaption(T(Tbl::gTxtMatrixCap, in.titleCaption));
    gridTitles[i]->setBackColor(d_.backColor);
    gridTitles[i]->setFontSize(8);
    gridTitles[i]->setFontBold(d_.titlesBold);
    // Unless the design wants it blank, the label joins the factor's message and its current text,
    // which is 1 on a first load.
    factorLabels[i]->setCaption(d_.factorLabelBlankAtLoad ? std::string()
                                                          : T(Tbl::gTxtMatrixMsg, in.factorMessage) + pFactorText[i]);
    factorLabels[i]->setBackColor(d_.backColor);
    factorLabels[i]->setFontSize(8);
    factorLabels[i]->setVisible(d_.factorLabelsAtLoad);
    factorPrompts[i]->setCaption(T(Tbl::gTxtMatrixMsg, in.factorMessage));
    factorPrompts[i]->setBackColor(d_.panelColor);
    factorPrompts[i]->setFontSize(8);
    // An input's own text goes before the window's default; a null pointer means it has none.
    factorFields[i]->setText(in.factorText ? in.factorText : d_.factorDefault);
    factorFields[i]->setFontSize(8);
    factorFields[i]->setToolTipText(T(Tbl::gTxtMatrixTip, in.factorTip));
    grids[i]->setToolTipText(T(Tbl::gTxtMatrixTip, in.gridTip));
    grids[i]->setBackColorBkg(d_.gridAreaColor);
    grids[i]->setBackColorFixed(d_.headColor);
    // Before any size the grid shows the design's shape with only its
    // corner cell named.
    grids[i]->setRows(d_.loadGridCells);
    grids[i]->setCols(d_.loadGridCells);
    grids[i]->setColWidth(0, 1200);
    // Stops at whichever limit comes first. With loadWideCols 5 and loadGridCells 4, columns 1 to
    // 3 are widened, since there is no column 4.
    for (Long c = 1; c <= d_.loadWideCols && c < d_.loadGridCells; ++c) grids[i]->setColWidth(c, 1200);
    grids[i]->setTextMatrix(0, 0, std::string(in.letter == 'B' ? " " : "") + "Matrix " + in.letter);
    // The cell properties below apply to the current cell, so row and column are set first.
    grids[i]->setRow(0);
    grids[i]->setCol(0);
    grids[i]->setCellAlignment(flexAlignCenterCenter);
    grids[i]->setCellBackColor(d_.cornerColor);
    if (d_.layout.gridRowHeightMin > 0) grids[i]->setRowHeightMin(d_.layout.gridRowHeightMin);
    grids[i]->setVisible(true);
    editors[i]->setVisible(false);
    editors[i]->setBackColor(kWhite);
    editors[i]->setAlignment(2);
  }
  cmdGrad.setCaption(T(Tbl::gTxtCap, 5));
  cmdRad.setCaption(T(Tbl::gTxtCap, 6));
  cmdGrad.setToolTipText(T(Tbl::gTxtMatrixTip, 11));
  cmdRad.setToolTipText(T(Tbl::gTxtMatrixTip, 12));
  ApplyAngleFace(*this, cmdGrad, cmdRad, degrees);
  Command1.setCaption(T(d_.runCaptionTable, d_.runCaption));
  Command1.setFontSize(8);
  Command1.setFontBold(true);
  Command1.setToolTipText(T(d_.runTipTable, d_.runTip));
  if (cmdMinus) {
    // Replaces the caption and tip just set from the design, since two run buttons side by side
    // need texts that tell them apart.
    Command1.setCaption(T(Tbl::gTxtMatrixCap, 12));
    Command1.setToolTipText(T(Tbl::gTxtMatrixTip, 19));
    cmdMinus->setCaption(T(Tbl::gTxtMatrixCap, 13));
    cmdMinus->setToolTipText(T(Tbl::gTxtMatrixTip, 20));
    cmdMinus->setFontSize(8);
    cmdMinus->setFontBold(true);
  }
  LabelaNZEIGEwAIT.setCaption(T(Tbl::gTxtCap, 37));
  LabelZustandanzeige2.setCaption(T(Tbl::gTxtCap, 38));
  for (Label* l : {&LabelaNZEIGEwAIT, &LabelZustandanzeige2}) {
    l->setFontSize(8);
    l->setFontBold(true);
    l->setBackColor(kWhite);
    l->setForeColor(kRed);
    l->setAutoSize(true);
    l->setVisible(false);
  }
  for (std::size_t l = 0; l < d_.lists.size(); ++l) {
    listFrames[l]->setCaption("");
    listFrames[l]->setVisible(false);
    listFrames[l]->setBackColor(layout.gWinBackColor);
    lists[l]->setBackColor(layout.gBoxBackColor);
    // Emptied first, so that the two heading lines and the blank one stand at the top and are not
    // added to older lines.
    EmptyList(static_cast<int>(l));
    lists[l]->AddItem(headings.gHeadLine1);
    lists[l]->AddItem(headings.gHeadLine2);
    lists[l]->AddItem("");
    listCloseButtons[l]->setCaption(T(Tbl::gTxtCap, 2));
    listCloseButtons[l]->setFontSize(8);
    listCloseButtons[l]->setFontBold(true);
    if (d_.graphicalCloseButtons) {
      listCloseButtons[l]->setStyle(1);
      listCloseButtons[l]->setBackColor(layout.gWinBackColor);
    }
  }
  if (LabelZustandanzeige) {
    Label& z = *LabelZustandanzeige;
    z.setCaption(T(Tbl::gTxtCap, 11));
    z.setBackColor(kWhite);
    z.setForeColor(kRed);
    z.setFontSize(12);
    z.setFontBold(true);
    z.setAutoSize(true);
    z.Move(0.4423f * layout.gBaseWidth, 0.1567f * layout.gBaseHeight);
    z.setVisible(false);
  }
  frameGridRcmd.setCaption(T(Tbl::gTxtCap, 2));
  frameGridRcmd.setFontBold(true);
  frameGridRcmd.setBackColor(layout.gWinBackColor);
  if (d_.graphicalCloseButtons) frameGridRcmd.setStyle(1);
  // A window without a result window shows its result panel from the
  // start; its title comes with the first result.
  FrameGridR.setVisible(d_.resultWindow == nullptr);
  FrameGridR.setCaption("");
  FrameGridR.setBackColor(layout.gWinBackColor);
  FrameGridrLabel.setCaption("");
  FrameGridrLabel.setBackColor(layout.gWinBackColor);
  FrameGridrLabel.setFontBold(true);
  GridR.setBackColorFixed(kGrey);
  GridR.setBackColorBkg(kHeadColor);
  GridR.setToolTipText(T(Tbl::gTxtMatrixTip, 24));

  // Menus.
  mnuShowList.setCaption(T(Tbl::gTxtMenu, d_.lists.size() == 1 ? 18 : 30));
  for (std::size_t l = 0; l < d_.lists.size(); ++l) {
    const MatrixListDesign& ld = d_.lists[l];
    // With a single list this item is mnuShowList itself, so the design's caption replaces the one
    // set just above.
    showListMenus[l]->setCaption(T(ld.menuTable, ld.menuCaption));
    saveListMenus[l]->setCaption(T(ld.saveTable, ld.saveCaption));
  }
  mnuSpeichern.setCaption(T(Tbl::gTxtMenu, 11));
  for (std::size_t i = 0; i < d_.inputs.size(); ++i) {
    // The letter picks the element: C gives 21 for saving and 25 for loading. The scheme holds for
    // A to D; an E would reach 23, where the loading captions begin.
    saveInputMenus[i]->setCaption(T(Tbl::gTxtMenu, 19 + static_cast<int>(d_.inputs[i].letter - 'A')));
    if (!loadMenus.empty()) loadMenus[i]->setCaption(T(Tbl::gTxtMenu, 23 + static_cast<int>(d_.inputs[i].letter - 'A')));
  }
  mnuMatrixLaden.setCaption(T(Tbl::gTxtMenu, loadMenus.empty() ? 29 : 12));
  mnuKonstante.setCaption(T(Tbl::gTxtMenu, 5));
  mnuKommastelle.setCaption(T(Tbl::gTxtMenu, 4));
  mnuHelp.setCaption(T(Tbl::gTxtMenu, 58));
  mnuInfo.setCaption(T(Tbl::gTxtMenu, 58));
  mnuAboutKVL.setCaption(T(Tbl::gTxtMenu, 63));
  mnuZurueck.setCaption(T(Tbl::gTxtMenu, 2));
  mnuSchliessen.setCaption(T(Tbl::gTxtMenu, 1));
  // Popup captions are the bar items' own.
  std::size_t k = 0;
  // k moves on with every entry, blanks included, so the captions stay in step with the items made
  // in the constructor.
  auto next = [&](const std::string& caption) { popupItems[k++]->setCaption(caption); };
  for (const PopupEntry& e : popupEntries) {
    const std::size_t n = static_cast<std::size_t>(e.index);
    switch (e.group) {
      case 'K':
        next(mnuKommastelle.Caption());
        break;
      case 'S': {
        const int own = d_.lists[n].popupCaption;
        // The window's common text goes first, then the list's own element if above 0, and last
        // the caption of its menu item.
        next(d_.popupShowList ? std::string(d_.popupShowList)
             : own > 0        ? T(Tbl::gTxtMenu, own)
                              : showListMenus[n]->Caption());
        break;
      }
      case 'I':
        next(saveInputMenus[n]->Caption());
        break;
      case 'R':
        next(saveListMenus[n]->Caption());
        break;
      case 'L':
        next(loadMenus.empty() ? mnuMatrixLaden.Caption() : loadMenus[n]->Caption());
        break;
      default:
        next("");
        break;
    }
  }

  const IScreen& screen = *services().screen;
  const MatrixLayoutDesign& L = d_.layout;
  const Single at = L.startPlace;
  SkipOnError([&] {
    Move(at, at, 12000, 9000);
    // A narrow screen gets the smaller size, unless the design takes its size from the base values
    // below.
    if (screen.Width() < 8500 && !L.startFromBase) Move(at, at, 8500, 7000);
  });
  SkipOnError([&] { Layout(true); });
  // Done after the layout, replacing the long prompts with short ones: input A shows FA.
  if (L.narrowFactorLetters && screen.Width() < 8500)
    for (std::size_t i = 0; i < d_.inputs.size(); ++i)
      factorPrompts[i]->setCaption(std::string("F") + d_.inputs[i].letter);
  // The last move of loading, so it overrides the start place above. A base of 10000 by 8000 puts
  // the window at about 88, 97 in full base size.
  if (L.startFromBase)
    SkipOnError([&] {
      Move(0.0088f * layout.gBaseWidth, 0.0121f * layout.gBaseHeight, layout.gBaseWidth, layout.gBaseHeight);
    });
}

void MatrixWindow::Form_Resize() {
  if (WindowState() == vbMinimized) return;
  // Guarded apart from the layout, so the controls are still laid out if correcting the size
  // fails.
  SkipOnError([&] {
    if (Width() < d_.minWidth) setWidth(d_.minWidth);
    if (Height() < d_.minHeight) setHeight(d_.minHeight);
  });
  SkipOnError([&] { Layout(); });
}

void MatrixWindow::Form_Activate() {
  LayoutState& layout = program_.layout();
  NavigationState& navigation = program_.navigation();
  SettingsState& settings = program_.settings();
  // The flag belongs to the program, not to this window, so the first window to pass here uses it
  // up for the others that test it.
  if (d_.firstStartBlock && navigation.gFirstStartflag == 0) {
    navigation.gFirstStartflag = 1;
    settings.gDecimalPlaces = 4;
    const IScreen& screen = *services().screen;
    SkipOnError([&] { Move(100, 100, layout.gBaseWidth, layout.gBaseHeight); });
    // Saved at once, so the restore further down works from this first place.
    DeckHoldOn();
    // The result window's first place, kept as its own saved place.
    if (d_.resultWindow) {
      SkipOnError([&] {
        auto& r = windows().form<MatrixResultWindow>(d_.resultWindow);
        const MatrixLayoutDesign& L = d_.layout;
        auto at = [&](const ScreenPlace& p) {
          return static_cast<Single>(p.ofHeight * screen.Height() + p.ofWidth * screen.Width() + p.plus);
        };
        // The result window is placed and saved before it has anything to show, so its own
        // activation later finds a stored place.
        r.Move(at(L.resultFirstLeft), at(L.resultFirstTop), 5850, 2610);
        r.DeckHoldOn();
      });
    }
    program_.smartHandOver().gSmartHostKey = d_.smartHostKey;
  }
  SkipOnError([&] { RestoreWindowPositionOnActivation(program_, d_.deckNumber, activationPlace_); });
  // A list set aside by Back shows its lines again where the user left it.
  SkipOnError([&] {
    // ofRun marks a listing that belongs to a result, held one whose lines are in the list box. A
    // list whose frame is hidden is not refilled here; mnuShowList_Click does that once it is
    // asked for.
    for (std::size_t l = 0; l < listings_.size(); ++l)
      if (listings_[l].ofRun && !listings_[l].held && listFrames[l]->Visible()) FillList(static_cast<int>(l));
  });
}

void MatrixWindow::DeckHoldOn() {
  SkipOnError([&] {
    // An instance other than the default one does not save its own place but that of the window
    // registered under the design's class name.
    Form& w = isDefaultInstance() ? static_cast<Form&>(*this) : windows().form(d_.className);
    SaveWindowPosition(program_, d_.deckNumber, w);
  });
}

void MatrixWindow::DeckOption() { SkipOnError([&] { RestoreWindowPosition(program_, d_.deckNumber); }); }

void MatrixWindow::Form_Click() { HideEditors(); }

void MatrixWindow::Form_MouseDown(Integer button, Integer shift, Single x, Single y) {
  (void)shift;
  // x and y have to be in the window's coordinates; the handlers of the contained controls add
  // their own offset before calling this.
  if (button == vbRightButton) PopupMenu(mnuTovik, x, y);
}

void MatrixWindow::Form_DragOver(Control& source, Single x, Single y, Integer state) {
  (void)state;
  // Runs repeatedly during a drag, so the frame follows the pointer with its top left corner.
  source.Move(x, y);
}

void MatrixWindow::HideSatellitesAndSave(bool savePlace) {
  // The calculator's place is held before it is hidden. savePlace governs just this window's own
  // place, not the calculator's.
  HoldOnAndHideIfShown(program_, win::smallfrm4, RelayDeckHoldOnSmart);
  if (savePlace) DeckHoldOn();
  HideResult();
}

void MatrixWindow::Form_QueryUnload(Integer& cancel, Integer unloadMode) {
  (void)unloadMode;
  // Asked before anything is hidden or saved, so a refusal leaves all windows as they were.
  if (!ProgramMayEnd(program_)) {
    cancel = 1;
    return;
  }
  HideSatellitesAndSave(d_.closeSavesPlace);
  EndProgram(program_);
}

void MatrixWindow::cmdGrad_Click() { SelectAngle(true); }

void MatrixWindow::cmdRad_Click() { SelectAngle(false); }

void MatrixWindow::SelectAngle(bool degrees) {
  // The program's angle mode changes first, and then the two buttons are redrawn to match it.
  SwitchAngleByButton(program_, degrees);
  ApplyAngleFace(*this, cmdGrad, cmdRad, degrees);
}

// ------------------------------------------------------------------- menus

void MatrixWindow::mnuShowList_Click(int list) {
  // The other listings give up their lines before this one is filled, so two long lists need not
  // be in memory together. The strings set free go on to FillList as spare; if several were held,
  // those of the last remain.
  std::vector<std::string> spare;
  for (std::size_t l = 0; l < listings_.size(); ++l)
    if (static_cast<int>(l) != list && listings_[l].ofRun && listings_[l].held) spare = SetListAside(static_cast<int>(l));
  // A listing that still holds its lines is shown as it is, and one without a result keeps its
  // present lines.
  if (listings_[static_cast<std::size_t>(list)].ofRun && !listings_[static_cast<std::size_t>(list)].held)
    FillList(list, std::move(spare));
  // Exactly one frame is left visible, the one asked for, and it is raised above the other
  // controls.
  for (std::size_t l = 0; l < listFrames.size(); ++l) listFrames[l]->setVisible(static_cast<int>(l) == list);
  lists[static_cast<std::size_t>(list)]->setVisible(true);
  listFrames[static_cast<std::size_t>(list)]->ZOrder(0);
}

void MatrixWindow::mnuKonstante_Click() {
  // The window's place is saved before the calculator opens over it.
  DeckHoldOn();
  ShowSmartCalculatorFor(program_, d_.smartHostKey, *this, false);
}

void MatrixWindow::mnuKommastelle_Click() { d_.decimalsPrompt(program_); }

void MatrixWindow::mnuInfo_Click() {
  SkipOnError([&] {
    if (Form* info = windows().loadedForm(win::frmInfo)) info->Hide();
  });
  d_.helpPage(program_);
  SkipOnError([&] {
    // This window goes back before the help window comes forward, so the page is not left hidden
    // behind it.
    ZOrder(vbSendToBack);
    windows().form(win::frmInfo).ZOrder(vbBringToFront);
  });
}

void MatrixWindow::mnuAboutKVL_Click() { ShowAboutOver(*this); }

// Back keeps the window's place in every window, also where closing
// through the title bar does not.
void MatrixWindow::mnuZurueck_Click() {
  // Asked just where Back also hides the calculator. A refusal returns before anything is saved or
  // hidden.
  if (!d_.backKeepsSmart && !UnwrittenTextsMayGo(program_, {win::frmSmartEdit1.name, win::frmSmartEdit2.name}))
    return;
  if (d_.backKeepsSmart) {
    SkipOnError([&] { DeckHoldOn(); });
    SkipOnError([&] { HideResult(); });
  } else {
    // Passes true whatever closeSavesPlace says; the other branch saves through DeckHoldOn and
    // leaves the calculator open.
    SkipOnError([&] { HideSatellitesAndSave(true); });
  }
  SkipOnError([&] { Hide(); });
  // A hidden window gives up the lines of its result lists (a million each at
  // 999 x 999), so that another matrix window has their room; they are written
  // again from their matrices as the window shows again.
  SkipOnError([&] {
    for (std::size_t l = 0; l < listings_.size(); ++l)
      if (listings_[l].ofRun && listings_[l].held) SetListAside(static_cast<int>(l));
  });
  SkipOnError([&] { windows().form(win::formMatrixDeck).Show(); });
  // Comes after the menu is shown, because the calculator's place is judged against the menu's.
  if (d_.backKeepsSmart) SkipOnError([&] { KeepSmartInViewBesideMenu(); });
}

// The smart calculator left open stays where it is, beside the matrix menu
// now and in front of it; a place that hides the menu's buttons, also one
// the user chose, gives way to one beside them.
void MatrixWindow::KeepSmartInViewBesideMenu() {
  Form* smart = windows().loadedForm(win::smallfrm4);
  // Nothing is moved when the calculator was never loaded or is hidden, so Back does not open it.
  if (!smart || !smart->Visible()) return;
  KeepClearOfWindowGoneBackTo(*smart, windows().form(win::formMatrixDeck), *services().screen);
  smart->ZOrder(vbBringToFront);
}

// Exit keeps the window's place also where closing through the title bar does not.
void MatrixWindow::mnuSchliessen_Click() {
  DeckHoldOn();
  // Unloading passes through Form_QueryUnload, which can still refuse; the place is kept even
  // then.
  Unload();
}

}  // namespace kv
