// The smart calculator window: controls, load, activation, layout and the
// small handlers of the window itself.
#include "calc/smart/smallfrm4.h"

#include <algorithm>
#include <cmath>

#include "calc/pocket/pocket_state.h"
#include "calc/smart/smart_edit_windows.h"
#include "calc/smart/smart_service_shared.h"
#include "common/calc_store.h"
#include "common/folder_hold.h"
#include "common/folder_state.h"
#include "common/layout_state.h"
#include "common/navigation_state.h"
#include "common/program.h"
#include "common/settings_state.h"
#include "common/skip_on_error.h"
#include "common/smart_hand_over_state.h"
#include "common/smart_hosting.h"
#include "common/store_files.h"
#include "common/store_lists_fit.h"
#include "common/window_names.h"
#include "common/window_positions.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"

namespace kv {

namespace {

constexpr Color kSmartBack = RGB(200, 180, 180);
constexpr Color kWhite = RGB(255, 255, 255);
constexpr Color kBlack = RGB(0, 0, 0);
constexpr Color kYellow = RGB(255, 255, 0);
constexpr Color kCloseYellow = RGB(255, 255, 150);
constexpr Color kBlue = RGB(0, 0, 255);

// Form_Resize pulls a smaller window back up to this size. At the smallest width the input line
// gets 5920 - 300 = 5620, which still leaves the combo box 2470 beside its two buttons.
constexpr Single kMinWidth = 5920;
constexpr Single kMinHeight = 2950;
// Below this width Form_Resize gives several buttons their short captions. A width of 8999 takes
// the short ones, 9000 the long ones.
constexpr Single kLongCaptionWidth = 9000;
// The rows down to the formula line's lower edge, and the height of the
// rows below it that the two lists do not share.
constexpr Single kLabel1Height = 300, kBelowLabel1 = 100, kInputLineHeight = 550;
// 1700 is the sum of the rows and gaps Form_Resize stacks below the input line: 400 from there to
// the first list, 350 from that list to the second input line, 550 for this line and 400 down to
// the second list. The other 800 has to hold the combo box and the strip of 450 for the edit
// buttons at the bottom, which leaves 350 for the combo box. A changed gap in Form_Resize has to
// be carried over here, or the lists run into the bottom buttons.
constexpr Single kFixedBelowInputLine = 1700 + 800;

}  // namespace

// Submenu items are added with the address of their parent menu, so a parent has to be initialised
// before its items. The order in which this happens is that of the member declarations in the
// class, not that of this list. A new control therefore needs its place in the declarations as
// well.
smallfrm4::smallfrm4(Program& program, WindowSystem& windows)
    : Form(windows, kWindow.name),
      Label1(add<Label>("Label1")),
      smrText1(add<RichTextBox>(host::smallfrm4::smrText1)),
      LabelDEGRAD(add<Label>("LabelDEGRAD")),
      cmdCBO1(add<ComboBox>("cmdCBO1")),
      cmdRun(add<CommandButton>("cmdRun")),
      optionDEG(add<CommandButton>("optionDEG")),
      optionRAD(add<CommandButton>("optionRAD")),
      cmdCls(add<CommandButton>("cmdCls")),
      cmdErgCls(add<CommandButton>("cmdErgCls")),
      LabelSavefeldI(add<Label>("LabelSavefeldI")),
      FormelsammlungLGS(add(host::smallfrm4::FormelsammlungLGS)),
      cmdGLloeschen(add<CommandButton>("cmdGLloeschen")),
      cmdUnDo(add<CommandButton>("cmdUnDo")),
      cmdLineUP(add<CommandButton>("cmdLineUP")),
      cmdLineDown(add<CommandButton>("cmdLineDown")),
      cmdG(add<CommandButton>("cmdG")),
      cmdEdit1(add<CommandButton>("cmdEdit1")),
      Label2(add<Label>("Label2")),
      smrText2(add<RichTextBox>("smrText2")),
      cmdCls2(add<CommandButton>("cmdCls2")),
      LabelSavefeldII(add<Label>("LabelSavefeldII")),
      ListLGSVab(add(host::smallfrm4::ListLGSVab)),
      cmdVariLoeschen(add<CommandButton>("cmdVariLoeschen")),
      cmdUnDo2(add<CommandButton>("cmdUnDo2")),
      cmdVzeileUP(add<CommandButton>("cmdVzeileUP")),
      cmdVzeileDown(add<CommandButton>("cmdVzeileDown")),
      cmdG2(add<CommandButton>("cmdG2")),
      cmdEdit2(add<CommandButton>("cmdEdit2")),
      FrameList2(add<Frame>("FrameList2")),
      List2(add<ListBox>("List2")),
      cmdList2(add<CommandButton>("cmdList2")),
      OptionOhneV(add<OptionButton>("OptionOhneV")),
      OptionMitV(add<OptionButton>("OptionMitV")),
      FrameVariDek(add<Frame>("FrameVariDek")),
      TextVari(add<TextBox>("TextVari")),
      TextAnfW(add<TextBox>("TextAnfW")),
      TextEndW(add<TextBox>("TextEndW")),
      TextStep(add<TextBox>("TextStep")),
      LVari(add<Label>("LVari")),
      LAnfW(add<Label>("LAnfW")),
      LEndW(add<Label>("LEndW")),
      LStep(add<Label>("LStep")),
      LabelFrameVariDek(add<Label>("LabelFrameVariDek")),
      FrameGrid1(add<Frame>("FrameGrid1")),
      Grid1(add<FlexGrid>("Grid1")),
      LFrameGridsave(add<Label>("LFrameGridsave")),
      LabelFrameGrid(add<Label>("LabelFrameGrid")),
      mnuDatei(add<Menu>("mnuDatei")),
      mnuFormelnspeichern(add<Menu>("mnuFormelnspeichern", -1, &mnuDatei)),
      mnuKonstantespeichern(add<Menu>("mnuKonstantespeichern", -1, &mnuDatei)),
      mnuLeerKL(add<Menu>("mnuLeerKL", -1, &mnuDatei)),
      mnuFormelnLaden(add<Menu>("mnuFormelnLaden", -1, &mnuDatei)),
      mnuKonstanteLaden(add<Menu>("mnuKonstanteLaden", -1, &mnuDatei)),
      mnuLeerDez(add<Menu>("mnuLeerDez", -1, &mnuDatei)),
      mnuFormelnfeldloeschen(add<Menu>("mnuFormelnfeldloeschen", -1, &mnuDatei)),
      mnuKonstantenfeldloeschen(add<Menu>("mnuKonstantenfeldloeschen", -1, &mnuDatei)),
      mnuEinstellungen(add<Menu>("mnuEinstellungen")),
      mnuReset(add<Menu>("mnuReset", -1, &mnuEinstellungen)),
      mnuLeerKon(add<Menu>("mnuLeerKon", -1, &mnuEinstellungen)),
      mnuKommastelle(add<Menu>("mnuKommastelle", -1, &mnuEinstellungen)),
      mnuGradmass(add<Menu>("mnuGradmass", -1, &mnuEinstellungen)),
      mnuBogenmass(add<Menu>("mnuBogenmass", -1, &mnuEinstellungen)),
      mnuprint(add<Menu>("mnuprint", -1, &mnuEinstellungen)),
      mnuSpeichern(add<Menu>("mnuSpeichern", -1, &mnuEinstellungen)),
      mnuLaden(add<Menu>("mnuLaden", -1, &mnuEinstellungen)),
      mnuSpeichen(add<Menu>("mnuSpeichen", -1, &mnuEinstellungen)),
      mnuChangeColor(add<Menu>("mnuChangeColor", -1, &mnuEinstellungen)),
      mnuSenden(add<Menu>("mnuSenden")),
      mnuErgebnisANa(add<Menu>("mnuErgebnisANa", -1, &mnuSenden)),
      mnuErgebnisANb(add<Menu>("mnuErgebnisANb", -1, &mnuSenden)),
      mnuFormelText(add<Menu>("mnuFormelText")),
      mnuSchriftgroesse(add<Menu>("mnuSchriftgroesse", -1, &mnuFormelText)),
      mnuFarbe(add<Menu>("mnuFarbe", -1, &mnuFormelText)),
      mnuVariList(add<Menu>("mnuVariList")),
      mnuVariable(add<Menu>("mnuVariable")),
      mnuStart(add<Menu>("mnuStart")),
      mnuRechner(add<Menu>("mnuRechner")),
      mnuFinanzMTab(add<Menu>("mnuFinanzMTab")),
      mnuHoldOn(add<Menu>("mnuHoldOn")),
      mnuWindowColor(add<Menu>("mnuWindowColor")),
      mnuFavoriteLines(add<Menu>("mnuFavoriteLines", -1, &mnuWindowColor)),
      mnuClear(add<Menu>("mnuClear", -1, &mnuWindowColor)),
      mnuHelp(add<Menu>("mnuHelp")),
      mnuInfo(add<Menu>("mnuInfo", -1, &mnuHelp)),
      mnuInfoAlsPDF(add<Menu>("mnuInfoAlsPDF", -1, &mnuHelp)),
      mnuInfoFORerstAnwender(add<Menu>("mnuInfoFORerstAnwender", -1, &mnuHelp)),
      mnuQuickStartGuide(add<Menu>("mnuQuickStartGuide", -1, &mnuHelp)),
      mnuKvlFunktionen(add<Menu>("mnuKvlFunktionen", -1, &mnuHelp)),
      mnuAboutKVL(add<Menu>("mnuAboutKVL", -1, &mnuHelp)),
      mnuBack(add<Menu>("mnuBack")),
      mnuEnd(add<Menu>("mnuEnd")),
      mnuTovik(add<Menu>("mnuTovik")),
      mnu000(add<Menu>("mnu000", -1, &mnuTovik)),
      mnuTovikReset(add<Menu>("mnuTovikReset", -1, &mnuTovik)),
      mnu0001(add<Menu>("mnu0001", -1, &mnuTovik)),
      mnuTovikKommaStelle(add<Menu>("mnuTovikKommaStelle", -1, &mnuTovik)),
      mnu002(add<Menu>("mnu002", -1, &mnuTovik)),
      mnuTovikGradmass(add<Menu>("mnuTovikGradmass", -1, &mnuTovik)),
      mnuTovikBogenmass(add<Menu>("mnuTovikBogenmass", -1, &mnuTovik)),
      mnu004(add<Menu>("mnu004", -1, &mnuTovik)),
      mnuTovikFontSize10(add<Menu>("mnuTovikFontSize10", -1, &mnuTovik)),
      mnuTovikFontSize12(add<Menu>("mnuTovikFontSize12", -1, &mnuTovik)),
      mnuTovikFontSize14(add<Menu>("mnuTovikFontSize14", -1, &mnuTovik)),
      mnuTovikFontSize16(add<Menu>("mnuTovikFontSize16", -1, &mnuTovik)),
      mnuTovikFontSize18(add<Menu>("mnuTovikFontSize18", -1, &mnuTovik)),
      mnu005(add<Menu>("mnu005", -1, &mnuTovik)),
      mnuTovikGrupeAufSteigendUndX(add<Menu>("mnuTovikGrupeAufSteigendUndX", -1, &mnuTovik)),
      mnuTovikGrupeAbSteigendUndX(add<Menu>("mnuTovikGrupeAbSteigendUndX", -1, &mnuTovik)),
      mnuTovikXundGrupeAufsteigend(add<Menu>("mnuTovikXundGrupeAufsteigend", -1, &mnuTovik)),
      mnuTovikXundGrupeAbsteigend(add<Menu>("mnuTovikXundGrupeAbsteigend", -1, &mnuTovik)),
      mnu006(add<Menu>("mnu006", -1, &mnuTovik)),
      program_(program) {
  // The user goes on typing in the input line when a panel goes and after
  // every button.
  setFocusHome({"smrText1"});
  setButtonsHandKeysHome(true);
  // The window design.
  setBorderStyle(vbSizableToolWindow);
  // Form_Activate sets the same design size again when it places the window for the first time.
  // Form_Load takes the first width of the report panel from it.
  Move(0, 0, kSmartDesignWidth, kSmartDesignHeight);
  // From here on the report's list and button are placed relative to their frame and show and hide
  // with it. That is why Form_Load can put cmdList2 at 200, 200 while the frame itself stands at
  // 500, 1000.
  for (Control* c : std::initializer_list<Control*>{&List2, &cmdList2}) c->setContainer(&FrameList2);
  for (Control* c : std::initializer_list<Control*>{&TextVari, &TextAnfW, &TextEndW, &TextStep, &LVari, &LAnfW,
                                                    &LEndW, &LStep, &LabelFrameVariDek})
    c->setContainer(&FrameVariDek);
  for (Control* c : std::initializer_list<Control*>{&Grid1, &LFrameGridsave, &LabelFrameGrid})
    c->setContainer(&FrameGrid1);
  cmdLineUP.Move(11520, 720, 1500, 450);
  cmdLineDown.Move(10200, 840, 1500, 450);
  cmdErgCls.Move(2640, 1200, 1836, 372);
  // This place is provisional. DeclarationFrameIntoView moves the panel inside the window before
  // mnuVariable_Click shows it.
  FrameVariDek.Move(7080, 5280, 1644, 1332);
  FrameGrid1.Move(9000, 5160, 1668, 1572);
  Grid1.setCols(3);
  smrText1.setMultiLine(false);
  smrText2.setMultiLine(false);

  // Captions that stay German.
  const struct {
    Menu* menu;
    // The literals with hex escapes are split before the letter e on purpose. A hex escape takes
    // in as many hex digits as follow it, and e is one, so an unsplit literal would be read as one
    // overlong character code.
    const char* caption;
  } german[] = {
      {&mnuFormelText, "Gr\xF6\xDF" "e/Farbe"}, {&mnuSchriftgroesse, "Schriftgr\xF6\xDF" "e"}, {&mnuFarbe, "Farbe"},
      {&mnuVariable, "Variable"}, {&mnuVariList, "VariList"}, {&mnuStart, "&Berechne"}, {&mnuRechner, "Rechner"},
      {&mnuFinanzMTab, "Finanzm.Tab."}, {&mnuSenden, "Senden"}, {&mnuErgebnisANa, "Ergebnis an (a)"},
      {&mnuErgebnisANb, "Ergebnis an (b)"}, {&mnuHoldOn, "HoldOn"}, {&mnuWindowColor, "WindowColor"},
      {&mnuChangeColor, "change color"}, {&mnuSpeichen, "Speichern in"}, {&mnuLeerKL, "..."},
      {&mnuLeerDez, "..."}, {&mnuLeerKon, "..."}, {&mnuTovik, "Tovik"}, {&mnu000, " "}, {&mnu0001, ""},
      {&mnu002, ""}, {&mnu004, " "}, {&mnu005, " "}, {&mnu006, ""},
  };
  // The caption table in Form_Load names none of these items, so the captions set here outlast the
  // load. An item added to both tables would end up with the caption from the load.
  for (const auto& g : german) g.menu->setCaption(g.caption);
  // The constant store's heading, as wide as the plot window's: room for its caption.
  LabelSavefeldII.setWidth(1635);
  mnuFormelnspeichern.setShortcut('S');
  mnuKonstantespeichern.setShortcut('P');
  mnuFormelnLaden.setShortcut('L');
  mnuKonstanteLaden.setShortcut('A');
  // Items the design keeps hidden; their handlers stay reachable from code.
  for (Menu* m : {&mnuprint, &mnuSpeichern, &mnuLaden, &mnuSpeichen, &mnuChangeColor, &mnuSenden, &mnuFormelText,
                  &mnuVariList, &mnuVariable, &mnuStart, &mnuRechner, &mnuFinanzMTab, &mnuHoldOn, &mnuWindowColor,
                  &mnuInfoAlsPDF, &mnuInfoFORerstAnwender, &mnuQuickStartGuide, &mnuEnd, &mnuTovik})
    m->setVisible(false);
  // These three are disabled as well as hidden, so making them visible alone would not make them
  // usable.
  for (Menu* m : {&mnuInfoAlsPDF, &mnuInfoFORerstAnwender, &mnuQuickStartGuide}) m->setEnabled(false);
  // Wired last, when the controls exist and have their design state. The property changes above
  // therefore run none of the handlers set here.
  wireEvents();
}

smallfrm4::~smallfrm4() = default;

// Returns a reference into the program's text tables, not a copy. Form_Load fills the tables
// before it asks for its first text.
const std::string& smallfrm4::txt(Tbl table, int element) const { return program_.txt(table, element); }

// Ties the controls' events to the methods of this class. The lambdas hold this, so they are good
// for as long as the window stays at its address. The Form_ handlers are not set here.
void smallfrm4::wireEvents() {
  smrText1.KeyPress = [this](Integer& k) { smrText1_KeyPress(k); };
  smrText2.KeyPress = [this](Integer& k) { smrText2_KeyPress(k); };
  cmdCls.MouseDown = [this](Integer b, Integer s, Single x, Single y) { cmdCls_MouseDown(b, s, x, y); };
  cmdCls2.MouseDown = [this](Integer b, Integer s, Single x, Single y) { cmdCls2_MouseDown(b, s, x, y); };
  // The input line and the two lists share one handler, so a right click on any of them opens the
  // same popup menu.
  smrText1.MouseDown = [this](Integer b, Integer s, Single x, Single y) { ListMouseDown(b, s, x, y); };
  FormelsammlungLGS.MouseDown = [this](Integer b, Integer s, Single x, Single y) { ListMouseDown(b, s, x, y); };
  ListLGSVab.MouseDown = [this](Integer b, Integer s, Single x, Single y) { ListMouseDown(b, s, x, y); };
  // Label2 answers twice: a double click runs the same reset as the menu item, while its single
  // click has its own handler in the table below.
  Label2.DblClick = [this] { mnuReset_Click(); };

  const struct {
    Control* control;
    // A pointer to a member function lets one loop wire plain clicks on buttons, lists, labels and
    // menu items alike. A new click handler without arguments needs one more row here and nothing
    // else in this method.
    void (smallfrm4::*handler)();
  } clicks[] = {
      {&cmdRun, &smallfrm4::cmdRun_Click},
      {&cmdErgCls, &smallfrm4::cmdErgCls_Click},
      {&cmdUnDo, &smallfrm4::cmdUnDo_Click},
      {&cmdUnDo2, &smallfrm4::cmdUnDo2_Click},
      {&cmdG, &smallfrm4::cmdG_Click},
      {&cmdG2, &smallfrm4::cmdG2_Click},
      {&cmdEdit1, &smallfrm4::cmdEdit1_Click},
      {&cmdEdit2, &smallfrm4::cmdEdit2_Click},
      {&cmdList2, &smallfrm4::cmdList2_Click},
      {&FormelsammlungLGS, &smallfrm4::FormelsammlungLGS_Click},
      {&ListLGSVab, &smallfrm4::ListLGSVab_Click},
      {&cmdGLloeschen, &smallfrm4::cmdGLloeschen_Click},
      {&cmdLineUP, &smallfrm4::cmdLineUP_Click},
      {&cmdLineDown, &smallfrm4::cmdLineDown_Click},
      {&cmdVariLoeschen, &smallfrm4::cmdVariLoeschen_Click},
      {&cmdVzeileUP, &smallfrm4::cmdVzeileUP_Click},
      {&cmdVzeileDown, &smallfrm4::cmdVzeileDown_Click},
      {&optionDEG, &smallfrm4::optionDEG_Click},
      {&optionRAD, &smallfrm4::optionRAD_Click},
      {&LFrameGridsave, &smallfrm4::SaveToKVLoutput},
      {&Label2, &smallfrm4::Label2_Click},
      {&mnuVariable, &smallfrm4::mnuVariable_Click},
      {&mnuVariList, &smallfrm4::mnuVariList_Click},
      {&mnuFarbe, &smallfrm4::mnuFarbe_Click},
      {&mnuSchriftgroesse, &smallfrm4::FormelFont},
      {&mnuFinanzMTab, &smallfrm4::mnuFinanzMTab_Click},
      {&mnuStart, &smallfrm4::mnuStart_Click},
      {&mnuGradmass, &smallfrm4::mnuGradmass_Click},
      {&mnuBogenmass, &smallfrm4::mnuBogenmass_Click},
      {&mnuTovikGradmass, &smallfrm4::mnuTovikGradmass_Click},
      {&mnuTovikBogenmass, &smallfrm4::mnuTovikBogenmass_Click},
      {&mnuTovikGrupeAufSteigendUndX, &smallfrm4::mnuTovikGrupeAufSteigendUndX_Click},
      {&mnuTovikGrupeAbSteigendUndX, &smallfrm4::mnuTovikGrupeAbSteigendUndX_Click},
      {&mnuTovikXundGrupeAufsteigend, &smallfrm4::mnuTovikXundGrupeAufsteigend_Click},
      {&mnuTovikXundGrupeAbsteigend, &smallfrm4::mnuTovikXundGrupeAbsteigend_Click},
      {&mnuTovikKommaStelle, &smallfrm4::mnuTovikKommaStelle_Click},
      {&mnuKommastelle, &smallfrm4::mnuKommastelle_Click},
      {&mnuReset, &smallfrm4::mnuReset_Click},
      {&mnuTovikReset, &smallfrm4::mnuTovikReset_Click},
      {&mnuChangeColor, &smallfrm4::mnuChangeColor_Click},
      {&mnuInfo, &smallfrm4::mnuInfo_Click},
      {&mnuKvlFunktionen, &smallfrm4::mnuKvlFunktionen_Click},
      {&mnuAboutKVL, &smallfrm4::mnuAboutKVL_Click},
      {&mnuErgebnisANa, &smallfrm4::mnuErgebnisANa_Click},
      {&mnuErgebnisANb, &smallfrm4::mnuErgebnisANb_Click},
      {&mnuprint, &smallfrm4::mnuprint_Click},
      {&mnuBack, &smallfrm4::mnuBack_Click},
      {&mnuEnd, &smallfrm4::mnuEnd_Click},
      {&mnuHoldOn, &smallfrm4::mnuHoldOn_Click},
      {&mnuFavoriteLines, &smallfrm4::mnuFavoriteLines_Click},
      {&mnuFormelnspeichern, &smallfrm4::mnuFormelnspeichern_Click},
      {&mnuKonstantespeichern, &smallfrm4::mnuKonstantespeichern_Click},
      {&mnuFormelnLaden, &smallfrm4::mnuFormelnLaden_Click},
      {&mnuKonstanteLaden, &smallfrm4::mnuKonstanteLaden_Click},
      {&mnuFormelnfeldloeschen, &smallfrm4::mnuFormelnfeldloeschen_Click},
      {&mnuKonstantenfeldloeschen, &smallfrm4::mnuKonstantenfeldloeschen_Click},
  };
  for (const auto& c : clicks) {
    // The handler is copied out of the row, because the table is a local and is gone when
    // wireEvents returns. A lambda holding a reference to the row would read freed stack memory at
    // the first click.
    auto handler = c.handler;
    c.control->Click = [this, handler] { (this->*handler)(); };
  }
  const struct {
    Menu* item;
    Integer size;
  } sizes[] = {{&mnuTovikFontSize10, 10}, {&mnuTovikFontSize12, 12}, {&mnuTovikFontSize14, 14},
               {&mnuTovikFontSize16, 16}, {&mnuTovikFontSize18, 18}};
  for (const auto& s : sizes) {
    // Copied for the same reason as the handler above: the click comes long after the table has
    // gone.
    const Integer size = s.size;
    s.item->Click = [this, size] { mnuTovikFontSize_Click(size); };
  }
  for (TextBox* field : {&TextVari, &TextAnfW, &TextEndW, &TextStep}) {
    // The four fields share one key handler, which learns from the captured pointer which field
    // the key came from. The pointer is captured by value, since the loop variable ends with each
    // pass.
    field->KeyPress = [this, field](Integer& k) { DeclarationField_KeyPress(*field, k); };
    field->DblClick = [this] { HideDeclarationFrame(); };
  }
  // A double click on the labels or on the bare frame closes the panel and leaves the declaration
  // flags alone. The panel's title label, wired next, closes it and resets the flags too.
  for (Control* c : std::initializer_list<Control*>{&LVari, &LAnfW, &LEndW, &LStep, &FrameVariDek})
    c->DblClick = [this] { HideDeclarationFrame(); };
  LabelFrameVariDek.DblClick = [this] { LabelFrameVariDek_DblClick(); };
  LabelFrameGrid.DblClick = [this] { LabelFrameGrid_DblClick(); };
  Grid1.DblClick = [this] { HideGridFrame(); };
  FrameGrid1.DblClick = [this] { HideGridFrame(); };
}

// ---- load ----

void smallfrm4::Form_Load() {
  FolderState& folders = program_.folders();
  LayoutState& layout = program_.layout();
  SettingsState& settings = program_.settings();
  SmartHandOverState& handOver = program_.smartHandOver();
  // The return comes before the text tables, the undo lines and the controls are set up. Whatever
  // an evaluation depends on must therefore not be added further down, or it has to be set in this
  // branch as well.
  if (IsEvaluatorInstance()) {
    // An evaluator instance only evaluates: it neither loads the lists nor
    // touches the window the user sees, and it never changes the angle mode.
    handOver.gSmartServiceflag = 0;
    handOver.gSmartCellflag = 0;
    // The same starting value the visible window gets further down, set here because this path
    // returns before reaching it.
    gcboLine = 300;
    return;
  }
  // The window-wide parts of the load belong to the window the user sees.
  smallfrm4& shown = *this;

  // Both undo stores start with blank lines, so nothing from before the load can be brought back.
  pUndoEqLines.fill("");
  pUndoConstLines.fill("");
  // The panel has to be hidden before the lists are loaded. Loading the constant list can show it
  // to report refused lines, and hiding it afterwards would take that report away.
  FrameList2.setVisible(false);
  SaveVsmfrm4 = 0;
  FrameVariDek.setVisible(false);
  // Must come before the first call of txt in this method, since captions, tips and messages are
  // read from these tables.
  program_.FillTextTables();
  shown.setCaption(txt(Tbl::gTxtCap, 20));
  // The icon is borrowed from another window. If that window or its icon cannot be had, the load
  // goes on without it.
  SkipOnError([&] { shown.setIcon(windows().form(win::FormH).Icon()); });
  // The two reference sizes are fixed at load and do not follow later resizing. Form_Resize takes
  // the first label's top from 3 percent of the height and its left from 1.77 percent of the
  // width; a base width of 10000 gives a reference width of 8000. SmallestClearHeight uses the
  // same reference height.
  pRefHeight = CInt(layout.gBaseHeight);
  pRefWidth = CInt(0.8 * layout.gBaseWidth);
  shown.setBackColor(kSmartBack);
  // Shared through the layout state, so that code outside this window can use the same background.
  layout.gSmartBackColor = shown.BackColor();
  Label1.setBackColor(BackColor());
  Label2.setBackColor(Label1.BackColor());
  cmdGLloeschen.setFontBold(true);
  cmdVariLoeschen.setFontBold(true);
  for (Control* c : std::initializer_list<Control*>{&Label1, &cmdLineUP, &cmdLineDown, &cmdVzeileUP, &cmdVzeileDown})
    c->setVisible(true);
  FrameGrid1.setVisible(false);
  handOver.gSmartServiceflag = 0;
  handOver.gSmartCellflag = 0;
  // In these flags -1 means set and 0 means clear. The two tests are independent: if both matrix
  // flags are set, the second one wins and radians stay, and if neither is set, the angle flags
  // keep their values. The first activation later sets them anew from the start mode.
  if (settings.gMatrixDEGflag == -1) {
    settings.gDEGflag = -1;
    optionDEG.setFontSize(8);
    optionDEG.setFontBold(true);
    optionDEG.setBackColor(BackColor());
    optionRAD.setFontBold(false);
    settings.gRADflag = 0;
  }
  if (settings.gMatrixRADflag == -1) {
    settings.gDEGflag = 0;
    settings.gRADflag = -1;
    optionDEG.setFontSize(8);
    optionDEG.setFontBold(false);
    optionDEG.setBackColor(BackColor());
    optionRAD.setFontSize(8);
    optionRAD.setFontBold(true);
    optionRAD.setBackColor(BackColor());
  }
  optionDEG.setCaption(txt(Tbl::gTxtCap, 7));
  optionRAD.setCaption(txt(Tbl::gTxtCap, 8));
  // The two option flags are kept as opposites, with the first one true at the start.
  // LabelFrameVariDek_DblClick returns to this same state.
  pVariExistflag = false;
  pOptionOhneVflag = true;
  pOptionMitVflag = false;
  OptionOhneV.setCaption(txt(Tbl::gTxtUniCap, 7));
  OptionMitV.setCaption(txt(Tbl::gTxtUniCap, 8));
  OptionOhneV.setVisible(false);
  OptionMitV.setVisible(false);
  for (Control* c : std::initializer_list<Control*>{&FormelsammlungLGS, &ListLGSVab, &smrText1, &smrText2})
    c->setBackColor(kWhite);
  smrText1.setSelColor(kBlack);
  smrText2.setSelColor(kBlack);
  cmdCBO1.setFontSize(8);
  smrText2.setSelFontSize(8);
  for (Label* l : {&LVari, &LAnfW, &LEndW, &LStep}) l->setBackColor(kWhite);

  // Both list files exist from here on where they can be made; existing
  // ones keep their lines. A list file that cannot be read is said once and
  // kept as it is; one that cannot be written is said when a line is stored.
  for (const char* name : {"\\SmartEquations.txt", "\\SmartConstants.txt"})
    SkipOnError([&] { OpenForAppend(program_, folders.gDataFolder + name); });
  // Both reloads come after the two files have been opened for append, which creates a missing
  // file, so that a first start finds empty lists and not absent ones.
  ReloadEqListSmart();
  // Cleared before the reload and outside its error guard. If reading the constants fails, the
  // list does not go on showing lines from an earlier load.
  shown.ListLGSVab.Clear();
  SkipOnError([&] { ReloadConstListSmart(); });

  // From here on it is mostly captions, tips and looks. A failure skips the remaining steps and is
  // reported once, while the flags and lists set above stay as they are and the window can still
  // open.
  try {
    gcboLine = 300;
    // Font() gives a style to change and hand back with setFont, so the properties not named here
    // keep their values.
    FontStyle font = shown.Font();
    font.bold = true;
    font.size = 12;
    shown.setFont(font);
    shown.setForeColor(kBlack);

    const struct {
      Control* control;
      Tbl table;
      // Tips come from two tables with separate numbering. Element 5 is the tip of cmdLineDown in
      // gTxtUniTip but that of ListLGSVab in gTxtTip, so a number means nothing without its table.
      int element;
    } tips[] = {
        {&smrText1, Tbl::gTxtUniTip, 1},       {&cmdCBO1, Tbl::gTxtTip, 3},         {&cmdRun, Tbl::gTxtTip, 11},
        {&optionDEG, Tbl::gTxtTip, 9},         {&optionRAD, Tbl::gTxtTip, 10},      {&cmdCls, Tbl::gTxtTip, 19},
        {&cmdErgCls, Tbl::gTxtUniTip, 3},      {&FormelsammlungLGS, Tbl::gTxtUniTip, 2},
        {&cmdGLloeschen, Tbl::gTxtUniTip, 6},  {&cmdUnDo, Tbl::gTxtUniTip, 10},     {&cmdLineUP, Tbl::gTxtUniTip, 4},
        {&cmdLineDown, Tbl::gTxtUniTip, 5},    {&cmdG, Tbl::gTxtUniTip, 9},         {&cmdEdit1, Tbl::gTxtTip, 23},
        {&smrText2, Tbl::gTxtTip, 4},          {&cmdCls2, Tbl::gTxtTip, 20},        {&ListLGSVab, Tbl::gTxtTip, 5},
        {&cmdVariLoeschen, Tbl::gTxtTip, 8},   {&cmdUnDo2, Tbl::gTxtTip, 13},       {&cmdVzeileUP, Tbl::gTxtTip, 6},
        {&cmdVzeileDown, Tbl::gTxtTip, 7},     {&cmdG2, Tbl::gTxtTip, 12},          {&cmdEdit2, Tbl::gTxtTip, 24},
    };
    for (const auto& t : tips) t.control->setToolTipText(txt(t.table, t.element));

    // Captions taken from the text tables, as opposed to the fixed ones the constructor sets. The
    // Help menu and its first item use the same element on purpose of the table, so changing that
    // text changes both.
    const struct {
      Menu* menu;
      Tbl table;
      int element;
    } captions[] = {
        {&mnuDatei, Tbl::gTxtMenu, 53},
        {&mnuFormelnspeichern, Tbl::gTxtUniMenu, 1},
        {&mnuKonstantespeichern, Tbl::gTxtMenu, 41},
        {&mnuFormelnLaden, Tbl::gTxtUniMenu, 4},
        {&mnuKonstanteLaden, Tbl::gTxtMenu, 43},
        {&mnuFormelnfeldloeschen, Tbl::gTxtMenu, 50},
        {&mnuKonstantenfeldloeschen, Tbl::gTxtMenu, 51},
        {&mnuEinstellungen, Tbl::gTxtMenu, 54},
        {&mnuReset, Tbl::gTxtMenu, 55},
        {&mnuKommastelle, Tbl::gTxtMenu, 64},
        {&mnuGradmass, Tbl::gTxtCap, 5},
        {&mnuBogenmass, Tbl::gTxtCap, 6},
        {&mnuFavoriteLines, Tbl::gTxtMenu, 31},
        {&mnuHelp, Tbl::gTxtMenu, 58},
        {&mnuInfo, Tbl::gTxtMenu, 58},
        {&mnuInfoAlsPDF, Tbl::gTxtMenu, 59},
        {&mnuInfoFORerstAnwender, Tbl::gTxtMenu, 60},
        {&mnuQuickStartGuide, Tbl::gTxtMenu, 61},
        {&mnuKvlFunktionen, Tbl::gTxtMenu, 62},
        {&mnuAboutKVL, Tbl::gTxtMenu, 63},
        {&mnuBack, Tbl::gTxtMenu, 2},
        {&mnuEnd, Tbl::gTxtMenu, 1},
        {&mnuClear, Tbl::gTxtMenu, 49},
        {&mnuLaden, Tbl::gTxtMenu, 12},
        {&mnuprint, Tbl::gTxtMenu, 7},
        {&mnuSpeichern, Tbl::gTxtMenu, 11},
    };
    for (const auto& c : captions) c.menu->setCaption(txt(c.table, c.element));
    cmdEdit1.setCaption(txt(Tbl::gTxtCap, 43));
    cmdEdit2.setCaption(txt(Tbl::gTxtCap, 44));
    // The popup menu repeats captions of the main menu. These two are copied from the items
    // themselves, so the loop above has to have run first.
    mnuTovikReset.setCaption(mnuReset.Caption());
    mnuTovikKommaStelle.setCaption(mnuKommastelle.Caption());
    mnuTovikGradmass.setCaption(txt(Tbl::gTxtCap, 5));
    mnuTovikBogenmass.setCaption(txt(Tbl::gTxtCap, 6));
    const struct {
      Menu* menu;
      const char* size;
    } fontItems[] = {{&mnuTovikFontSize10, " 10"}, {&mnuTovikFontSize12, " 12"}, {&mnuTovikFontSize14, " 14"},
                     {&mnuTovikFontSize16, " 16"}, {&mnuTovikFontSize18, " 18"}};
    // The five size items share one text and differ in the number appended to it, which has to
    // agree with the size wired to the item in wireEvents.
    for (const auto& f : fontItems) f.menu->setCaption(txt(Tbl::gTxtMenu, 39) + f.size);
    mnuTovikGrupeAufSteigendUndX.setCaption(txt(Tbl::gTxtMenu, 71));
    mnuTovikGrupeAbSteigendUndX.setCaption(txt(Tbl::gTxtMenu, 72));
    mnuTovikXundGrupeAufsteigend.setCaption(txt(Tbl::gTxtMenu, 73));
    mnuTovikXundGrupeAbsteigend.setCaption(txt(Tbl::gTxtMenu, 74));
    LabelSavefeldI.setCaption(txt(Tbl::gTxtCap, 50));
    LabelSavefeldII.setCaption(txt(Tbl::gTxtCap, 51));
    Label1.setCaption(txt(Tbl::gTxtUniCap, 4));
    cmdCBO1.setText(" ");

    // Report panel: it stays in view where the constant list's load has
    // reported lines it refused, which are gone from the list.
    cmdList2.setCaption(txt(Tbl::gTxtCap, 2));
    FrameList2.setBackColor(kYellow);
    cmdList2.setBackColor(kCloseYellow);
    // A first size, taken from the window's width at load. PlaceLoadReport fits the panel again
    // whenever the window is laid out while the panel is visible.
    FrameList2.Move(500, 1000, 0.9f * shown.Width(), 4000);
    cmdList2.Move(200, 200, FrameList2.Width() - 2 * 200, 400);
    // The list fills the rest of the panel below the close button. Its top is 200 + 400 + 50 = 650
    // and its height 4000 - 650 - 200 = 3150, which leaves the same margin of 200 at the bottom as
    // at the top.
    List2.Move(cmdList2.Left(), cmdList2.Top() + cmdList2.Height() + 50, cmdList2.Width(),
               FrameList2.Height() - (cmdList2.Height() + cmdList2.Top() + 50) - 200);

    shown.cmdCls.setBackColor(BackColor());
    // Form_Resize goes on sizing and captioning this button but does not change its visibility, so
    // it stays hidden through later layouts.
    shown.cmdCls.setVisible(false);
    shown.cmdCls.setFontBold(false);
    shown.cmdCls.setFontSize(8);
    shown.cmdCls2.setBackColor(BackColor());
    // This holds until the next layout, where Form_Resize hides the button.
    shown.cmdCls2.setVisible(true);
    shown.cmdCls2.setFontBold(true);
    shown.cmdCls2.setFontSize(8);

    LabelDEGRAD.setForeColor(kBlue);
    LabelDEGRAD.setFontBold(true);
    LabelDEGRAD.setBackColor(BackColor());
    LabelDEGRAD.setFontSize(8);
    LabelDEGRAD.setVisible(true);
    // A provisional place; Form_Resize puts the label 300 to the right of Label1.
    LabelDEGRAD.setLeft(3000);
  } catch (const std::exception&) {
    program_.MsgBox(txt(Tbl::gTxtMsg, 1) + "\n\r" + "(ErrSmart012)");
  }
}

// ---- activation ----

void smallfrm4::ApplyGroupingOrder(Integer order) {
  SettingsState& st = program_.settings();
  // The order number, 1 to 4, is kept twice, once for the grouping itself and once for the menu.
  // Both are written before RaiseGrpClick_Smart and DeckHoldOnSmart run, so those already find the
  // new order.
  st.gGrupeOrdNum = order;
  st.gGrupeOrdNumMenu = order;
  RaiseGrpClick_Smart();
  DeckHoldOnSmart();
}

// These four handlers map the menu items to the numbers 1 to 4, and the switch in Form_Activate
// maps the stored number back to them. A further order needs an entry in both places as well as a
// menu item in wireEvents.
void smallfrm4::mnuTovikGrupeAufSteigendUndX_Click() { ApplyGroupingOrder(1); }
void smallfrm4::mnuTovikGrupeAbSteigendUndX_Click() { ApplyGroupingOrder(2); }
void smallfrm4::mnuTovikXundGrupeAufsteigend_Click() { ApplyGroupingOrder(3); }
void smallfrm4::mnuTovikXundGrupeAbsteigend_Click() { ApplyGroupingOrder(4); }

// The first activation sets the starting values and the window's place; every activation then
// applies the stored grouping order, font size and button visibility again. The flag for the first
// time lives in the program's hand-over state, not in the window, so loading the window again does
// not by itself bring the starting values back.
void smallfrm4::Form_Activate() {
  NavigationState& navigation = program_.navigation();
  SettingsState& settings = program_.settings();
  SmartHandOverState& handOver = program_.smartHandOver();
  if (handOver.gSmartInitflag == 0) {
    handOver.gSmartInitflag = 1;
    settings.gFontSizeSmart = kSmartFirstSettings.fontSize;
    // The first start beside a host takes the host's angle mode.
    const bool degrees = SmartStartAngleMode(program_) == 1;
    // One answer sets the whole angle state, so that the mode number, both menus, the label and
    // the flags cannot disagree. Degrees give mode 1, caption 33 and the flags -1 and 0; any start
    // mode other than 1 gives mode 2, caption 34 and the flags 0 and -1.
    settings.gSmartAngleMode = degrees ? 1 : 2;
    mnuTovikGradmass.setChecked(degrees);
    mnuGradmass.setChecked(degrees);
    LabelDEGRAD.setCaption(txt(Tbl::gTxtCap, degrees ? 33 : 34));
    mnuTovikBogenmass.setChecked(!degrees);
    mnuBogenmass.setChecked(!degrees);
    settings.gDEGflag = degrees ? -1 : 0;
    settings.gRADflag = degrees ? 0 : -1;
    settings.gDecimalPlacesSmart = kSmartFirstSettings.decimalPlaces;
    // Stores order 1 as the starting order, which the switch below then finds and applies like a
    // stored one.
    mnuTovikGrupeAufSteigendUndX_Click();
    const IScreen& screen = *services().screen;
    // Places the window's corner 60 percent across and 20 percent down the screen: on a screen
    // 20000 wide, the left edge goes to 12000. This is done at the first activation alone, so a
    // place the user has dragged the window to survives later ones.
    Move(static_cast<Single>(0.6 * screen.Width()), static_cast<Single>(0.2 * screen.Height()), kSmartDesignWidth,
         kSmartDesignHeight);
    DeckHoldOnSmart();
  }
  // The stored order is applied by running its menu handler, so the same steps follow as after a
  // choice by the user. A number outside 1 to 4 applies nothing.
  switch (settings.gGrupeOrdNum) {
    case 1: mnuTovikGrupeAufSteigendUndX_Click(); break;
    case 2: mnuTovikGrupeAbSteigendUndX_Click(); break;
    case 3: mnuTovikXundGrupeAufsteigend_Click(); break;
    case 4: mnuTovikXundGrupeAbsteigend_Click(); break;
    default: break;
  }
  Menu* sizeItems[] = {&mnuTovikFontSize10, &mnuTovikFontSize12, &mnuTovikFontSize14, &mnuTovikFontSize16,
                       &mnuTovikFontSize18};
  // A size below 1 counts as not set and becomes 12. Otherwise the old check marks are taken away
  // first, because the loop below only adds a mark and would leave two sizes checked.
  if (settings.gFontSizeSmart < 1) {
    settings.gFontSizeSmart = 12;
    for (Menu* m : sizeItems) m->setChecked(m == &mnuTovikFontSize12);
  } else {
    for (Menu* m : sizeItems) m->setChecked(false);
  }
  // The items stand for 10, 12, 14, 16 and 18 in that order, so size 16 checks the item at i = 3.
  // A size in between, such as 13, checks none but is still used for the font.
  for (int i = 0; i < 5; ++i)
    if (settings.gFontSizeSmart == 10 + 2 * i) sizeItems[i]->setChecked(true);
  FontStyle font = smrText1.Font();
  font.name = "Arial";
  font.bold = true;
  font.size = settings.gFontSizeSmart;
  smrText1.setFont(font);
  DeckHoldOnSmart();
  // The formula button cmdG ends up hidden either way. The branches differ in the edit buttons,
  // which are left as they are while the flag is 1 and shown otherwise.
  if (navigation.gFormZRopenflag == 1) {
    cmdG.setVisible(false);
  } else {
    cmdEdit1.setVisible(true);
    cmdEdit2.setVisible(true);
    cmdG.setVisible(false);
  }
}

// ---- layout ----

void smallfrm4::Form_Resize() {
  // Lays out the whole window from its current size. Widths and minimum sizes come first, then the
  // heights, then the places from top to bottom, each row taking its top from the lower edge of
  // the row above. Moving a step up or down can therefore make a row use a place or height left
  // over from the previous layout.
  SettingsState& st = program_.settings();
  // An unset size becomes 10 here but 12 in Form_Activate, so the method that meets the unset
  // value first decides. The value is stored, not just used for this layout.
  if (st.gFontSizeSmart < 1) st.gFontSizeSmart = 10;
  smrText1.setFontSize(st.gFontSizeSmart);

  // These buttons are hidden at each layout yet still get captions, colours and sizes below. Code
  // that shows one of them has to do so again after a resize.
  for (Control* c : std::initializer_list<Control*>{&optionDEG, &optionRAD, &cmdRun, &cmdG2, &cmdCls2,
                                                    &cmdVzeileDown, &cmdVzeileUP})
    c->setVisible(false);
  for (Control* c : std::initializer_list<Control*>{&smrText2, &cmdGLloeschen, &cmdUnDo, &cmdVariLoeschen,
                                                    &cmdUnDo2, &Label2, &ListLGSVab})
    c->setVisible(true);

  cmdRun.setFontSize(8);
  cmdRun.setFontBold(false);
  for (Control* c : std::initializer_list<Control*>{&cmdRun, &optionDEG, &optionRAD, &cmdG, &cmdLineUP, &cmdLineDown,
                                                    &cmdG2, &cmdVzeileUP, &cmdVzeileDown, &cmdUnDo, &cmdUnDo2,
                                                    &cmdEdit1})
    c->setBackColor(BackColor());
  cmdEdit2.setBackColor(cmdEdit1.BackColor());
  optionDEG.setFontSize(8);
  optionRAD.setFontSize(8);

  // The long captions are set before the width is tested, and again in the wide branch. A window
  // that was narrow before thus loses its short captions when it is widened.
  auto longCaptions = [&] {
    cmdRun.setCaption(txt(Tbl::gTxtCap, 1));
    cmdGLloeschen.setCaption(txt(Tbl::gTxtCap, 13));
    cmdVariLoeschen.setCaption(txt(Tbl::gTxtCap, 13));
    cmdErgCls.setCaption(txt(Tbl::gTxtCap, 3));
    cmdG.setCaption(txt(Tbl::gTxtCap, 21));
    cmdG2.setCaption(txt(Tbl::gTxtCap, 21));
    cmdLineUP.setCaption(txt(Tbl::gTxtCap, 10));
    cmdVzeileUP.setCaption(txt(Tbl::gTxtCap, 10));
    cmdLineDown.setCaption(txt(Tbl::gTxtCap, 9));
    cmdVzeileDown.setCaption(txt(Tbl::gTxtCap, 9));
  };
  longCaptions();

  // Raised before any width is derived from it, so the controls are measured against the corrected
  // width.
  if (Width() <= kMinWidth) setWidth(kMinWidth);

  // Widths beyond the 16-bit range are taken at the range's end.
  smrText1.setWidth(DeckValue(Width()) - 300);
  // The list and the input line share one width, and the second input line and second list copy it
  // further down. The input line is the one place where the column's width is decided.
  FormelsammlungLGS.setWidth(smrText1.Width());
  cmdGLloeschen.setWidth(1500);
  for (Control* c : std::initializer_list<Control*>{&cmdLineDown, &cmdLineUP, &cmdUnDo, &cmdVariLoeschen, &cmdUnDo2})
    c->setWidth(cmdGLloeschen.Width());
  // The 3150 is the room for the two buttons to the right of the combo box: two widths of 1500 and
  // three gaps of 50. With an input line of 5620 the box gets 2470, the buttons start at 2570 and
  // 4120, and the second one ends at 5620.
  cmdCBO1.setWidth(smrText1.Width() - 3150);
  // The run button is hidden, but its width is still the source for cmdCls and cmdG.
  cmdRun.setWidth(1000);
  cmdCls.setWidth(cmdRun.Width());
  cmdG.setWidth(cmdRun.Width());

  // This height and the next come from the constants that SmallestClearHeight adds up. Literal
  // numbers here would let that sum drift away from the real layout.
  Label1.setHeight(kLabel1Height);
  smrText1.setHeight(kInputLineHeight);
  for (Control* c : std::initializer_list<Control*>{&cmdRun, &cmdG, &cmdLineDown, &cmdLineUP, &cmdCls, &cmdEdit1,
                                                    &cmdEdit2})
    c->setHeight(450);

  if (Height() <= kMinHeight) setHeight(kMinHeight);

  // The input line's place first: the lists share the height below it,
  // also at the first layout, when the line still stands at its design place.
  Label1.setTop(static_cast<Single>(0.03 * pRefHeight));
  smrText1.setTop(Label1.Top() + Label1.Height() + kBelowLabel1);
  // What is left for the two lists together. With a reference height of 8000, Label1 stands at
  // 240, the input line at 640 and its lower edge at 1190; 1190 + 2500 = 3690, so an inner height
  // of 7690 leaves 4000, or 2000 for each list.
  const Single freeHeight = ScaleHeight() - (smrText1.Top() + smrText1.Height() + kFixedBelowInputLine);
  // When nothing is left, the list keeps its previous height, as a zero or negative one would be
  // of no use. The second list copies this height further down, so half is set just once.
  if (freeHeight > 0) FormelsammlungLGS.setHeight(freeHeight * 0.5f);

  // The left column first: the labels and fields below take their left edge
  // from it, also at the first layout.
  Label1.setLeft(static_cast<Single>(0.0177 * pRefWidth));
  smrText1.setLeft(50);
  cmdCBO1.setLeft(smrText1.Left());
  FormelsammlungLGS.setLeft(cmdCBO1.Left());
  // From here down the rows are chained, each placed from the one above. The combo box supplies
  // its own height, which is the one part of the chain that kFixedBelowInputLine cannot know
  // exactly.
  cmdCBO1.setTop(smrText1.Top() + smrText1.Height() + 50);
  LabelSavefeldI.setTop(cmdCBO1.Top() + cmdCBO1.Height() + 100);
  LabelSavefeldI.setVisible(true);
  LabelSavefeldI.setLeft(cmdCBO1.Left());
  LabelSavefeldI.setHeight(200);
  LabelSavefeldI.setBackColor(BackColor());
  FormelsammlungLGS.setTop(LabelSavefeldI.Top() + LabelSavefeldI.Height() + 50);

  Label2.setCaption(txt(Tbl::gTxtUniCap, 3));
  Label2.setVisible(true);
  Label2.setLeft(FormelsammlungLGS.Left());
  // Depends on the first list's height and top, both set above, so the lower half of the window
  // moves as the list grows.
  Label2.setTop(FormelsammlungLGS.Top() + FormelsammlungLGS.Height() + 100);
  Label2.setHeight(200);
  Label2.setBackColor(BackColor());

  smrText2.setVisible(true);
  smrText2.setLeft(FormelsammlungLGS.Left());
  smrText2.setTop(Label2.Top() + Label2.Height() + 50);
  smrText2.setHeight(smrText1.Height());
  smrText2.setWidth(smrText1.Width());
  smrText2.setBackColor(smrText1.BackColor());

  LabelSavefeldII.setVisible(true);
  LabelSavefeldII.setLeft(FormelsammlungLGS.Left());
  LabelSavefeldII.setTop(smrText2.Top() + smrText2.Height() + 50);
  LabelSavefeldII.setHeight(200);
  LabelSavefeldII.setBackColor(BackColor());

  ListLGSVab.setTop(LabelSavefeldII.Top() + LabelSavefeldII.Height() + 150);
  // Copied from the first list, so both stores show the same number of rows for the same font.
  ListLGSVab.setHeight(FormelsammlungLGS.Height());
  ListLGSVab.setWidth(FormelsammlungLGS.Width());
  ListLGSVab.setLeft(FormelsammlungLGS.Left());

  cmdEdit1.setHeight(400);
  cmdEdit2.setHeight(cmdEdit1.Height());
  cmdEdit1.setWidth(2500);
  cmdEdit2.setWidth(2500);

  // Right-aligned in the column, with cmdEdit1 to its left. At the smallest width the list is 5620
  // wide, so cmdEdit2 starts at 3120 and cmdEdit1 at 3120 - 2500 - 50 = 570, still inside the
  // window.
  cmdEdit2.setLeft(FormelsammlungLGS.Width() - cmdEdit2.Width());
  cmdEdit1.setLeft(cmdEdit2.Left() - cmdEdit2.Width() - 50);

  cmdGLloeschen.setCaption(txt(Tbl::gTxtCap, 13));
  cmdVariLoeschen.setCaption(txt(Tbl::gTxtCap, 13));
  cmdErgCls.setCaption(txt(Tbl::gTxtCap, 3));
  cmdCls.setCaption(txt(Tbl::gTxtCap, 39));
  cmdCls2.setCaption(txt(Tbl::gTxtCap, 39));
  cmdG.setCaption(txt(Tbl::gTxtCap, 21));
  for (Control* c : std::initializer_list<Control*>{&cmdGLloeschen, &cmdVariLoeschen, &cmdErgCls})
    c->setBackColor(BackColor());

  // The short captions replace the long ones set above for most of the buttons. cmdG and cmdCls
  // have no short form here and keep the caption they already have.
  if (Width() < kLongCaptionWidth) {
    cmdRun.setCaption(txt(Tbl::gTxtCap, 1));
    cmdGLloeschen.setCaption(txt(Tbl::gTxtCmdShort, 13));
    cmdVariLoeschen.setCaption(txt(Tbl::gTxtCmdShort, 13));
    cmdLineDown.setCaption(txt(Tbl::gTxtCmdShort, 3));
    cmdVzeileDown.setCaption(txt(Tbl::gTxtCmdShort, 3));
    cmdLineUP.setCaption(txt(Tbl::gTxtCmdShort, 4));
    cmdVzeileUP.setCaption(txt(Tbl::gTxtCmdShort, 4));
    cmdErgCls.setCaption(txt(Tbl::gTxtCmdShort, 2));
    cmdCls2.setCaption(txt(Tbl::gTxtCmdShort, 14));
    cmdG2.setCaption(txt(Tbl::gTxtCmdShort, 6));
  } else {
    longCaptions();
    cmdCls.setCaption(txt(Tbl::gTxtCap, 39));
    cmdCls2.setCaption(txt(Tbl::gTxtCap, 39));
  }

  cmdGLloeschen.setTop(cmdCBO1.Top());
  cmdGLloeschen.setLeft(cmdCBO1.Left() + cmdCBO1.Width() + 50);
  cmdUnDo.setTop(cmdGLloeschen.Top());
  cmdUnDo.setLeft(cmdGLloeschen.Left() + cmdGLloeschen.Width() + 50);
  // The second store's buttons stand in the row of its label and take their columns from the first
  // store's buttons, so both pairs line up.
  cmdVariLoeschen.setTop(LabelSavefeldII.Top());
  cmdVariLoeschen.setLeft(cmdGLloeschen.Left());
  cmdUnDo2.setTop(cmdVariLoeschen.Top());
  cmdUnDo2.setLeft(cmdVariLoeschen.Left() + cmdVariLoeschen.Width() + 50);
  for (Control* c : std::initializer_list<Control*>{&cmdGLloeschen, &cmdUnDo, &cmdVariLoeschen, &cmdUnDo2})
    c->setHeight(250);
  // The design leaves the formula-line buttons beyond the window's right
  // edge and the session-clear button on the input line: the line buttons
  // go to the right of the input store's label, over the store they move
  // lines of, the clear button to the right end of the input line's label.
  cmdLineDown.Move(cmdGLloeschen.Left(), LabelSavefeldI.Top(), cmdGLloeschen.Width(), 250);
  cmdLineUP.Move(cmdUnDo.Left(), LabelSavefeldI.Top(), cmdUnDo.Width(), 250);
  // Right-aligned with the input line: at the smallest width, 50 + 5620 - 1836 = 3834. The lower
  // limit of 0 keeps the button from starting left of the window.
  cmdErgCls.Move(std::max(0.0f, smrText1.Left() + smrText1.Width() - 1836), Label1.Top(), 1836, Label1.Height());
  // The undo buttons are named as the universal calculator's are.
  cmdUnDo.setCaption(txt(Tbl::gTxtCap, 28));
  cmdUnDo2.setCaption(txt(Tbl::gTxtCap, 28));

  LabelDEGRAD.setTop(Label1.Top());
  LabelDEGRAD.setLeft(Label1.Left() + Label1.Width() + 300);

  // The edit buttons are tied to the bottom edge and not to the row chain. With their height of
  // 400 they leave 50 free below them.
  cmdEdit1.setTop(ScaleHeight() - 450);
  cmdEdit2.setTop(cmdEdit1.Top());

  // Panels that are hidden are left alone. The declaration panel is brought into view when
  // mnuVariable_Click shows it, so it needs no correction while it is out of sight.
  if (FrameList2.Visible()) PlaceLoadReport();
  if (FrameVariDek.Visible()) DeclarationFrameIntoView();
}

// A list's load report stands inside the window as it is laid out: as a
// chosen file's shows (sized at load for the window's first width, it would
// reach past the right edge) and whenever the window is laid out again.
void smallfrm4::PlaceLoadReport() {
  // The width leaves the same margin on the right as on the left: an inner width of 10000 with the
  // panel at 500 gives 9000. The height is at most 4000 and ends 100 above the lower edge, so an
  // inner height of 4600 with the panel at 1000 gives 3500.
  FitLoadReportPanel(FrameList2, cmdList2, List2, ScaleWidth() - 2 * FrameList2.Left(),
                     std::min<Single>(4000, ScaleHeight() - FrameList2.Top() - 100));
}

void smallfrm4::DeclarationFrameIntoView() {
  // Its designed place lies beyond the right and lower edges of the window
  // at every size the window opens with: the fields taking the keys would
  // be out of sight, and the panel out of reach of the pointer that drags it.
  const Single left = std::min(FrameVariDek.Left(), ScaleWidth() - FrameVariDek.Width());
  // The panel moves only as far as it has to, and one that already fits stays where the user
  // dragged it. With an inner width of 6000, a panel 1644 wide goes from 7080 to 4356.
  const Single top = std::min(FrameVariDek.Top(), ScaleHeight() - FrameVariDek.Height());
  // The limit of 0 is applied last and so takes precedence. In a window smaller than the panel,
  // the panel's upper left corner stays visible and its right or lower part is cut off.
  FrameVariDek.Move(std::max<Single>(0, left), std::max<Single>(0, top));
}

// Works out in advance the window height at which Form_Resize still gives both lists a row, using
// the same constants and the same 3 percent of the reference height. The two methods have to be
// changed together.
Single smallfrm4::SmallestClearHeight() const {
  // The two lists share what the rows of fixed height leave below the
  // formula line: at this height each has a row of its font.
  const Single inputLineBottom =
      static_cast<Single>(0.03 * pRefHeight) + kLabel1Height + kBelowLabel1 + kInputLineHeight;
  // The frame's height is added because the caller gets an outer height while the layout works
  // with the inner one. With a lower edge of 1190 and rows of 250, the inner height is 1190 + 2500
  // + 500 = 4190; Form_Resize then finds 500 free and gives each list 250.
  return frameHeight() + inputLineBottom + kFixedBelowInputLine + 2 * StoreListRow(*this, FormelsammlungLGS);
}

// ---- small handlers ----

void smallfrm4::LabelFrameGrid_DblClick() { FrameGrid1.setVisible(false); }
void smallfrm4::HideGridFrame() { FrameGrid1.setVisible(false); }
void smallfrm4::HideDeclarationFrame() { FrameVariDek.setVisible(false); }

// Closes the panel and puts the declaration flags back to the state Form_Load gives them. Unlike
// the load, it leaves the second option with seven spaces as its caption.
void smallfrm4::LabelFrameVariDek_DblClick() {
  FrameVariDek.setVisible(false);
  pVariExistflag = false;
  pOptionOhneVflag = true;
  pOptionMitVflag = false;
  OptionOhneV.setCaption(txt(Tbl::gTxtUniCap, 7));
  OptionMitV.setCaption(Space(7));
}

void smallfrm4::mnuFarbe_Click() {
  SkipOnError([&] { services().commonDialog->ShowColor(Dialog1); });
  // Applies whatever colour the dialog object holds afterwards. If showing the dialog fails, that
  // is the colour it held before.
  smrText1.setSelColor(Dialog1.Color);
}

void smallfrm4::mnuFinanzMTab_Click() {
  // Asking for a window that is not registered is avoided here, so the menu item does nothing
  // where that window does not exist.
  if (!windows().isRegistered(win::FormfmTab)) return;
  Form& table = windows().form(win::FormfmTab);
  // The place is derived from this window's size and not from its position: a height of 8000 gives
  // a top of 2800, and a width of 10000 a left edge of 3800.
  table.setTop(static_cast<Single>(0.35 * Height()));
  table.setLeft(static_cast<Single>(0.38 * Width()));
  table.Show();
}

void smallfrm4::Form_Click() {
  // Brings the pocket calculator's window up again, provided its state says it is open and the
  // window is registered. The click never opens one that the flag reports as closed.
  if (program_.part<PocketState>().gTRechnerOpenflag == -1 && windows().isRegistered(win::form1)) windows().form(win::form1).Show();
}

void smallfrm4::Form_DblClick() {
  // A double click on the bare window empties the combo box. The line counter goes to 0 along with
  // it, not to the 300 it gets at load.
  cmdCBO1.Clear();
  gcboLine = 0;
}

void smallfrm4::Form_DragDrop(Control& source, Single x, Single y) {
  // The dropped control's upper left corner goes to the pointer. The two frames that
  // mnuVariable_Click puts into drag mode can be moved this way.
  source.setLeft(x);
  source.setTop(y);
}

void smallfrm4::Form_MouseDown(Integer button, Integer shift, Single x, Single y) {
  (void)shift;
  // Button 2 is the right mouse button. The menu opens at the pointer, as the coordinates here are
  // the window's own.
  if (button == 2) PopupMenu(mnuTovik, x, y);
}

void smallfrm4::ListMouseDown(Integer button, Integer shift, Single x, Single y) {
  (void)shift, (void)x, (void)y;
  // The coordinates belong to whichever control was clicked and not to the window, so they are not
  // passed on and PopupMenu picks the place.
  if (button == 2) PopupMenu(mnuTovik);
}

void smallfrm4::Form_MouseMove(Integer button, Integer shift, Single x, Single y) {
  (void)button, (void)shift;
  // While gMoveXY is set, the constant list follows the pointer across the bare window.
  // mnuVariList_Click sets the flag, and the next Form_Resize puts the list back into its column.
  if (gMoveXY && ListLGSVab.Visible()) {
    ListLGSVab.setLeft(x);
    ListLGSVab.setTop(y);
  }
}

void smallfrm4::mnuVariable_Click() {
  // The panel is moved before it is shown, so it does not appear at its design place first. The
  // focus comes last, since a hidden field cannot take it, and a failure to set it is ignored
  // because the panel is usable without it.
  DeclarationFrameIntoView();
  FrameVariDek.setVisible(true);
  FrameVariDek.setDragMode(1);
  FrameGrid1.setDragMode(1);
  SkipOnError([&] { TextVari.SetFocus(); });
}

void smallfrm4::DeclarationField_KeyPress(TextBox& field, Integer& keyAscii) {
  // Keys other than Enter go through to the field unchanged.
  if (keyAscii != 13) return;
  field.setBackColor(kWhite);
  // Enter leads from TextVari through TextAnfW and TextEndW to TextStep. The last field matches
  // none of the tests below and so falls through to this default, the second input line.
  Control* next = &smrText2;
  if (&field == &TextVari) next = &TextAnfW;
  else if (&field == &TextAnfW) next = &TextEndW;
  else if (&field == &TextEndW) next = &TextStep;
  SkipOnError([&] { next->SetFocus(); });
}

void smallfrm4::mnuVariList_Click() {
  // The list has to be visible as well as released for moving, because Form_MouseMove checks both
  // before it moves it.
  ListLGSVab.setVisible(true);
  gMoveXY = true;
}

}  // namespace kv
