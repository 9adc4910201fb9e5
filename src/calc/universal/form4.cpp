// The universal calculator window: controls, events and the load.
#include "calc/universal/form4.h"

#include "calc/smart/smallfrm4.h"
#include "common/favo_line_window.h"
#include "common/folder_hold.h"
#include "common/folder_state.h"
#include "common/heading_lines.h"
#include "common/layout_state.h"
#include "common/program.h"
#include "common/settings_state.h"
#include "common/skip_on_error.h"
#include "common/window_names.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"

namespace kv {

namespace {

// Builds the universal calculator window, connects its events to handlers and brings it into its
// starting state. The constructor creates the controls, the menus and the two stores, gives them
// their design values and ends with wireEvents, so events are connected before Form_Load runs.
// Form_Load then works in four stretches: colours, flags and geometry; the files and the equation
// store; the constant store, fonts and captions; and last the captions kept for the reset and the
// list frame. Texts come through txt from the program's tables, which Form_Load fills before it
// reads them. Many positions and sizes are taken from controls set a few lines earlier, so the
// order of those statements matters.
constexpr Color kWhite = RGB(255, 255, 255);
constexpr Color kBlack = RGB(0, 0, 0);
constexpr Color kWindowGrey = RGB(190, 190, 190);
constexpr Color kColourFrameBack = RGB(200, 180, 180);
constexpr Color kRunBack = RGB(220, 180, 250);
constexpr Color kModeBack = RGB(0, 220, 255);
constexpr Color kYellow = RGB(255, 255, 0);
constexpr Color kCloseYellow = RGB(255, 255, 150);

// Changes size and weight together and leaves the font name alone, so a name set earlier, such as
// Arial on cmdCBO1, survives the call.
void SetFont(Control& c, Single size, bool bold) {
  c.setFontSize(size);
  c.setFontBold(bold);
}

}  // namespace

// Makes the six font-size items under one parent and returns them in rising order. The name ends
// in the size: with the prefix "mnuFontSize", i = 3 gives 10 + 2 * 3 = 16 and so "mnuFontSize16".
// wireEvents and SetCaptions work the size out again from the index with the same formula, so the
// three places must change together. It runs inside the constructor's initialiser list and
// therefore touches no member of form4.
std::array<Menu*, 6> form4::addSizeItems(const char* prefix, Menu* parent) {
  std::array<Menu*, 6> items{};
  for (int i = 0; i < 6; ++i) items[i] = &add<Menu>(std::string(prefix) + std::to_string(10 + 2 * i), -1, parent);
  return items;
}

// Members are initialised in the order in which the class declares them, whatever the order
// written here. Parent menus such as mnuDatei must therefore stay declared before their items,
// which take their address, and program_, EqList and KonstList before the two stores that use
// them. Each store also receives a callback that captures this and reloads its list; the window
// has to outlive such a call, which holds because it owns the stores.
form4::form4(Program& program, WindowSystem& windows)
    : Form(windows, kWindow.name),
      Label1(add<Label>("Label1")),
      rText1(add<RichTextBox>(host::form4::rText1)),
      LabelDEGRAD(add<Label>("LabelDEGRAD")),
      cmdCBO1(add(host::form4::cmdCBO1)),
      Zustandanzeigen(add(host::form4::Zustandanzeigen)),
      Anzeige2(add<Label>("Anzeige2")),
      cmdRun(add<CommandButton>("cmdRun")),
      cmdDefineVari(add<CommandButton>("cmdDefineVari")),
      cmdMitV(add<CommandButton>("cmdMitV")),
      cmdOhneV(add<CommandButton>("cmdOhneV")),
      cmdDEG(add<CommandButton>("cmdDEG")),
      cmdRad(add<CommandButton>("cmdRad")),
      cmdCls(add<CommandButton>("cmdCls")),
      cmd7(add<CommandButton>("cmd7")),
      LabelEqList(add<Label>("LabelEqList")),
      EqList(add(host::form4::EqList)),
      cmdLineUP(add<CommandButton>("cmdLineUP")),
      cmdLineDown(add<CommandButton>("cmdLineDown")),
      cmdGLloeschen(add<CommandButton>("cmdGLloeschen")),
      cmdUnDo(add<CommandButton>("cmdUnDo")),
      cmdG(add<CommandButton>("cmdG")),
      cmdEdit1(add<CommandButton>("cmdEdit1")),
      Label2(add<Label>("Label2")),
      rText2(add<RichTextBox>(host::form4::rText2)),
      cmdCls2(add<CommandButton>("cmdCls2")),
      cmdEingabe(add<CommandButton>("cmdEingabe")),
      LabelKonstList(add<Label>("LabelKonstList")),
      KonstList(add(host::form4::KonstList)),
      cmdVzeileUP(add<CommandButton>("cmdVzeileUP")),
      cmdVzeileDown(add<CommandButton>("cmdVzeileDown")),
      cmdVariLoeschen(add<CommandButton>("cmdVariLoeschen")),
      cmdUnDo2(add<CommandButton>("cmdUnDo2")),
      cmdG2(add<CommandButton>("cmdG2")),
      cmdEdit2(add<CommandButton>("cmdEdit2")),
      WinColorFrame(add<Frame>("WinColorFrame")),
      cmdWinColor(add<CommandButton>("cmdWinColor")),
      cmdBack(add<CommandButton>("cmdBack")),
      cmdWinColorEND(add<CommandButton>("cmdWinColorEND")),
      FrameList2(add<Frame>("FrameList2")),
      List2(add<ListBox>("List2")),
      cmdList2(add<CommandButton>("cmdList2")),
      mnuFensterDrucken(add<Menu>("mnuFensterDrucken")),
      mnuDatei(add<Menu>("mnuDatei")),
      mnuSaveFormeln(add<Menu>("mnuSaveFormeln", -1, &mnuDatei)),
      mnuSaveKonstanten(add<Menu>("mnuSaveKonstanten", -1, &mnuDatei)),
      mnuTeilgleichungSpeichern(add<Menu>("mnuTeilgleichungSpeichern", -1, &mnuDatei)),
      mnuNullT(add<Menu>("mnuNullT", -1, &mnuDatei)),
      mnuFormelnLaden(add<Menu>("mnuFormelnLaden", -1, &mnuDatei)),
      mnuKonstanteLaden(add<Menu>("mnuKonstanteLaden", -1, &mnuDatei)),
      mnuTeilgleichungLaden(add<Menu>("mnuTeilgleichungLaden", -1, &mnuDatei)),
      mnuNullTeilg(add<Menu>("mnuNullTeilg", -1, &mnuDatei)),
      mnuRechnungsspeicherloeschen(add<Menu>("mnuRechnungsspeicherloeschen", -1, &mnuDatei)),
      mnuPlatzhalterspeicherloeschen(add<Menu>("mnuPlatzhalterspeicherloeschen", -1, &mnuDatei)),
      mnuFavoriteLines(add<Menu>("mnuFavoriteLines", -1, &mnuDatei)),
      mnuPunktExtreme(add<Menu>("mnuPunktExtreme")),
      mnuKurveExtreme(add<Menu>("mnuKurveExtreme")),
      mnuSenden(add<Menu>("mnuSenden")),
      mnuErgebnisANa(add<Menu>("mnuErgebnisANa", -1, &mnuSenden)),
      mnuErgebnisANb(add<Menu>("mnuErgebnisANb", -1, &mnuSenden)),
      mnuBl(add<Menu>("mnuBl", -1, &mnuSenden)),
      mnuVariList(add<Menu>("mnuVariList")),
      mnuFinanzMTab(add<Menu>("mnuFinanzMTab")),
      mnuStart(add<Menu>("mnuStart")),
      mnuRechner(add<Menu>("mnuRechner")),
      mnuZuruecksetzen(add<Menu>("mnuZuruecksetzen")),
      mnuplot(add<Menu>("mnuplot")),
      mnuZumLGS(add<Menu>("mnuZumLGS")),
      mnuZumPlotModul(add<Menu>("mnuZumPlotModul")),
      mnuEinstellungen(add<Menu>("mnuEinstellungen")),
      mnuResetUni(add<Menu>("mnuResetUni", -1, &mnuEinstellungen)),
      mnuWindowColorFrame(add<Menu>("mnuWindowColorFrame", -1, &mnuEinstellungen)),
      mnu010(add<Menu>("mnu010", -1, &mnuEinstellungen)),
      mnuKommastelle(add<Menu>("mnuKommastelle", -1, &mnuEinstellungen)),
      mnu0100(add<Menu>("mnu0100", -1, &mnuEinstellungen)),
      mnuGradmass(add<Menu>("mnuGradmass", -1, &mnuEinstellungen)),
      mnuBogenmass(add<Menu>("mnuBogenmass", -1, &mnuEinstellungen)),
      mnuLeermass(add<Menu>("mnuLeermass", -1, &mnuEinstellungen)),
      mnuFontSize(addSizeItems("mnuFontSize", &mnuEinstellungen)),
      mnu000l(add<Menu>("mnu000l", -1, &mnuEinstellungen)),
      mnuGrupeAufSteigendUndX(add<Menu>("mnuGrupeAufSteigendUndX", -1, &mnuEinstellungen)),
      mnuGrupeAbSteigendUndX(add<Menu>("mnuGrupeAbSteigendUndX", -1, &mnuEinstellungen)),
      mnuXundGrupeAufsteigend(add<Menu>("mnuXundGrupeAufsteigend", -1, &mnuEinstellungen)),
      mnuXundGrupeAbsteigend(add<Menu>("mnuXundGrupeAbsteigend", -1, &mnuEinstellungen)),
      mnuShowList(add<Menu>("mnuShowList")),
      mnusmartRechner(add<Menu>("mnusmartRechner")),
      mnuTeilgl(add<Menu>("mnuTeilgl")),
      mnuNullExtr(add<Menu>("mnuNullExtr")),
      mnuHelp(add<Menu>("mnuHelp")),
      mnuInfo(add<Menu>("mnuInfo", -1, &mnuHelp)),
      mnuInfoAlsPDF(add<Menu>("mnuInfoAlsPDF", -1, &mnuHelp)),
      mnuInfoFORerstAnwender(add<Menu>("mnuInfoFORerstAnwender", -1, &mnuHelp)),
      mnuQuickStartGuide(add<Menu>("mnuQuickStartGuide", -1, &mnuHelp)),
      mnui003(add<Menu>("mnui003", -1, &mnuHelp)),
      mnuInputExamples1(add<Menu>("mnuInputExamples1", -1, &mnuHelp)),
      mnuInputExamples2(add<Menu>("mnuInputExamples2", -1, &mnuHelp)),
      mnuKvlFunktionen(add<Menu>("mnuKvlFunktionen", -1, &mnuHelp)),
      mnuq00(add<Menu>("mnuq00", -1, &mnuHelp)),
      mnuAboutKVL(add<Menu>("mnuAboutKVL", -1, &mnuHelp)),
      mnuBack(add<Menu>("mnuBack")),
      mnuEnd(add<Menu>("mnuEnd")),
      mnuTovik(add<Menu>("mnuTovik")),
      mnur000(add<Menu>("mnur000", -1, &mnuTovik)),
      mnuTovikResetUni(add<Menu>("mnuTovikResetUni", -1, &mnuTovik)),
      mnuTovikWindowColorFrame(add<Menu>("mnuTovikWindowColorFrame", -1, &mnuTovik)),
      mnuw00(add<Menu>("mnuw00", -1, &mnuTovik)),
      mnuTovikKommaStelle(add<Menu>("mnuTovikKommaStelle", -1, &mnuTovik)),
      mnu000(add<Menu>("mnu000", -1, &mnuTovik)),
      mnuTovikGradmass(add<Menu>("mnuTovikGradmass", -1, &mnuTovik)),
      mnuTovikBogenmass(add<Menu>("mnuTovikBogenmass", -1, &mnuTovik)),
      nn2(add<Menu>("nn2", -1, &mnuTovik)),
      mnuTovikFontSize(addSizeItems("mnuTovikFontSize", &mnuTovik)),
      mnuddd(add<Menu>("mnuddd", -1, &mnuTovik)),
      mnuTovikGrupeAufSteigendUndX(add<Menu>("mnuTovikGrupeAufSteigendUndX", -1, &mnuTovik)),
      mnuTovikGrupeAbSteigendUndX(add<Menu>("mnuTovikGrupeAbSteigendUndX", -1, &mnuTovik)),
      mnuTovikXundGrupeAufsteigend(add<Menu>("mnuTovikXundGrupeAufsteigend", -1, &mnuTovik)),
      mnuTovikXundGrupeAbsteigend(add<Menu>("mnuTovikXundGrupeAbsteigend", -1, &mnuTovik)),
      mnull00(add<Menu>("mnull00", -1, &mnuTovik)),
      program_(program),
      universal_(program.part<UniversalState>()),
      eqStore_(std::make_unique<CalcStore>(program, EqList, kUniEquationStore, [this] { ReloadEqListUni(); })),
      constStore_(std::make_unique<CalcStore>(program, KonstList, kUniConstantStore, [this] { ReloadConstListUni(); })) {
  // The user goes on typing in the input line when a panel goes and after
  // every button.
  setFocusHome({"rText1"});
  setButtonsHandKeysHome(true);
  // The window design.
  setCaption("Universalrechner - Universal calculator");
  Move(0, 0, 12165, 7200);
  // The frame becomes the container of its three buttons, so they appear and vanish with it and
  // the positions Form_Load gives them count from the frame's corner, not the window's.
  for (Control* c : std::initializer_list<Control*>{&cmdWinColor, &cmdBack, &cmdWinColorEND})
    c->setContainer(&WinColorFrame);
  for (Control* c : std::initializer_list<Control*>{&List2, &cmdList2}) c->setContainer(&FrameList2);
  // The left and top values given here last through the load: Form_Load changes only widths and
  // heights of these two controls and calculates from cmdList2's 240 and 120.
  cmdList2.Move(240, 120, 3000, 400);
  List2.Move(240, 720, 3000, 2000);
  rText1.setMultiLine(false);
  rText2.setMultiLine(false);
  // Neither Form_Load nor SetCaptions writes a caption to these six controls, so the words given
  // here are not replaced from the text tables during the load.
  cmdDefineVari.setCaption("DefineVariable");
  cmdDEG.setCaption("DEG");
  cmdRad.setCaption("RAD");
  cmdEingabe.setCaption("Eingabe");
  Zustandanzeigen.setCaption("Zustandanzeigen");
  Anzeige2.setCaption("Anzeige2");
  cmdCBO1.setFontName("Arial");
  cmdCBO1.setFontBold(true);
  Label1.setForeColor(RGB(0, 0, 128));
  Label1.setFontBold(true);
  for (Label* l : {&Label2, &LabelEqList, &LabelKonstList}) l->setAutoSize(true);
  // Captions for the menu items that SetCaptions passes over. The literal with \xFC is split in
  // two because a hex escape takes in every hex digit that follows: joined up, the c of "cksetzen"
  // would become part of the number.
  const struct {
    Menu* menu;
    const char* caption;
  } design[] = {
      {&mnuFensterDrucken, "Fenster&Drucken"}, {&mnuSenden, "Senden"}, {&mnuErgebnisANa, "Ergebnis an (a)"},
      {&mnuErgebnisANb, "Ergebnis an (b)"}, {&mnuBl, " "}, {&mnuVariList, "VariList"},
      {&mnuFinanzMTab, "Finanzm.Tab."}, {&mnuStart, "Berechne"}, {&mnuRechner, "&Rechner"},
      {&mnuZuruecksetzen, "Zur\xFC" "cksetzen"}, {&mnuNullExtr, "     "}, {&mnuTovik, "TOVIK"}, {&nn2, " "},
      {&mnuddd, "  "},
  };
  for (const auto& d : design) d.menu->setCaption(d.caption);
  // Degrees are the starting angle mode. Form_Load sets the matching flags, and SetCaptions copies
  // this check mark to the popup item, so it has to be set before the load.
  mnuGradmass.setChecked(true);
  const struct {
    Menu* menu;
    char key;
  } shortcuts[] = {{&mnuSaveFormeln, 'S'}, {&mnuSaveKonstanten, 'P'}, {&mnuTeilgleichungSpeichern, 'T'},
                   {&mnuFormelnLaden, 'L'}, {&mnuKonstanteLaden, 'A'}, {&mnuTeilgleichungLaden, 'I'}};
  for (const auto& s : shortcuts) s.menu->setShortcut(s.key);
  // Items the design keeps hidden; their handlers stay reachable from code.
  for (Menu* m : {&mnuFensterDrucken, &mnuPunktExtreme, &mnuKurveExtreme, &mnuSenden, &mnuBl, &mnuVariList,
                  &mnuFinanzMTab, &mnuStart, &mnuRechner, &mnuZuruecksetzen, &mnuplot, &mnuZumLGS,
                  &mnuZumPlotModul, &mnuNullExtr, &mnuQuickStartGuide, &mnuFavoriteLines, &mnuTovik})
    m->setVisible(false);
  // Lets the window's own key events, such as Form_KeyUp, see a key while a control like rText1
  // has the focus.
  setKeyPreview(true);
  wireEvents();
}

// Defined here and not in the header, where smallfrm4 is only forward declared: the unique_ptr
// pEvalInstance needs the complete type to delete its object, and this file includes it.
form4::~form4() = default;

const std::string& form4::txt(Tbl table, int element) const { return program_.txt(table, element); }

// Connects controls to member functions through lambdas that capture this, so they are valid only
// as long as the window lives. Handlers with arguments are assigned one by one, plain clicks
// through a table, and numbered families such as font sizes and grouping orders in loops. A new
// control without arguments needs just a row in the table.
void form4::wireEvents() {
  rText1.KeyPress = [this](Integer& k) { rText1_KeyPress(k); };
  rText2.KeyPress = [this](Integer& k) { rText2_KeyPress(k); };
  // The two clear buttons act on MouseDown and not on Click, because their handlers take the mouse
  // button and the shift state, which a Click does not carry.
  cmdCls.MouseDown = [this](Integer b, Integer s, Single x, Single y) { cmdCls_MouseDown(b, s, x, y); };
  cmdCls2.MouseDown = [this](Integer b, Integer s, Single x, Single y) { cmdCls2_MouseDown(b, s, x, y); };
  // The input line and both lists share one handler, which is given the mouse button alone; shift
  // state and position are dropped.
  for (Control* c : std::initializer_list<Control*>{&rText1, &EqList, &KonstList})
    c->MouseDown = [this](Integer b, Integer, Single, Single) { PopupMouseDown(b); };
  Label2.DblClick = [this] { Label2_DblClick(); };

  // One row for each plain click. A menu-bar item and its popup twin name the same handler, so
  // both ways in behave alike; Label1 and Label2 share one as well. The pointer type accepts only
  // form4 members that take nothing and return nothing, so handlers with a parameter are connected
  // separately below.
  const struct {
    Control* control;
    void (form4::*handler)();
  } clicks[] = {
      {&cmdRun, &form4::cmdRun_Click},
      {&cmdMitV, &form4::cmdMitV_Click},
      {&cmdOhneV, &form4::cmdOhneV_Click},
      {&cmdEingabe, &form4::cmdEingabe_Click},
      {&cmd7, &form4::cmd7_Click},
      {&cmdList2, &form4::cmdList2_Click},
      {&EqList, &form4::EqList_Click},
      {&KonstList, &form4::KonstList_Click},
      {&cmdG, &form4::cmdG_Click},
      {&cmdG2, &form4::cmdG2_Click},
      {&cmdWinColor, &form4::cmdWinColor_Click},
      {&cmdBack, &form4::cmdBack_Click},
      {&cmdWinColorEND, &form4::cmdWinColorEND_Click},
      {&Label1, &form4::Label1_Click},
      {&Label2, &form4::Label1_Click},
      {&mnuResetUni, &form4::mnuResetUni_Click},
      {&mnuTovikResetUni, &form4::mnuResetUni_Click},
      {&mnuZuruecksetzen, &form4::ResetSettingsUni},
      {&mnuWindowColorFrame, &form4::mnuWindowColorFrame_Click},
      {&mnuTovikWindowColorFrame, &form4::mnuWindowColorFrame_Click},
      {&mnuKommastelle, &form4::mnuKommastelle_Click},
      {&mnuTovikKommaStelle, &form4::mnuKommastelle_Click},
      {&mnuGradmass, &form4::mnuGradmass_Click},
      {&mnuTovikGradmass, &form4::mnuGradmass_Click},
      {&mnuBogenmass, &form4::mnuBogenmass_Click},
      {&mnuTovikBogenmass, &form4::mnuBogenmass_Click},
      {&mnusmartRechner, &form4::mnusmartRechner_Click},
      {&mnuInfo, &form4::mnuInfo_Click},
      {&mnuAboutKVL, &form4::mnuAboutKVL_Click},
      {&mnuBack, &form4::mnuBack_Click},
      {&mnuEnd, &form4::mnuEnd_Click},
      {&mnuRechnungsspeicherloeschen, &form4::mnuRechnungsspeicherloeschen_Click},
      {&mnuPlatzhalterspeicherloeschen, &form4::mnuPlatzhalterspeicherloeschen_Click},
      {&mnuZumLGS, &form4::mnuZumLGS_Click},
      {&mnuZumPlotModul, &form4::mnuZumPlotModul_Click},
      {&mnuplot, &form4::mnuplot_Click},
      {&mnuVariList, &form4::mnuVariList_Click},
      {&mnuRechner, &form4::mnuRechner_Click},
      {&mnuFinanzMTab, &form4::mnuFinanzMTab_Click},
      {&mnuFensterDrucken, &form4::mnuFensterDrucken_Click},
      {&mnuStart, &form4::mnuStart_Click},
      {&cmdDefineVari, &form4::cmdDefineVari_Click},
      {&cmdEdit1, &form4::cmdEdit1_Click},
      {&cmdEdit2, &form4::cmdEdit2_Click},
      {&mnuShowList, &form4::mnuShowList_Click},
      {&mnuKurveExtreme, &form4::mnuKurveExtreme_Click},
      {&mnuPunktExtreme, &form4::mnuPunktExtreme_Click},
      {&mnuSaveFormeln, &form4::mnuSaveFormeln_Click},
      {&mnuTeilgl, &form4::mnuTeilgl_Click},
      {&mnuTeilgleichungSpeichern, &form4::mnuTeilgleichungSpeichern_Click},
      {&mnuTeilgleichungLaden, &form4::mnuTeilgleichungLaden_Click},
      {&mnuSaveKonstanten, &form4::mnuSaveKonstanten_Click},
      {&mnuFormelnLaden, &form4::mnuFormelnLaden_Click},
      {&mnuKonstanteLaden, &form4::mnuKonstanteLaden_Click},
  };
  for (const auto& c : clicks) {
    // The table is local to this function and gone when a click arrives. The member pointer is
    // therefore copied and captured by value; capturing c by reference would leave the lambda with
    // a dangling reference.
    auto handler = c.handler;
    c.control->Click = [this, handler] { (this->*handler)(); };
  }
  // Needs both stores to exist, which is why the constructor may call wireEvents only after its
  // initialiser list has created them. The click table above has no rows for buttons such as
  // cmdLineUP or cmdUnDo.
  WireStoreButtons(*this, *eqStore_, *constStore_);
  mnuFavoriteLines.Click = [this] { OpenFavoLineWindow(program_, kUniFavoLine.window, *this); };
  mnuErgebnisANa.Click = [this] { mnuErgebnisAN_Click(true); };
  mnuErgebnisANb.Click = [this] { mnuErgebnisAN_Click(false); };
  // The three arrays run in step: position i holds an order number, the menu-bar item and the
  // popup item for it. For i = 2, both mnuXundGrupeAufsteigend and its twin call
  // ApplyGroupingOrder(3). Moving an entry in one array alone would give a menu item the wrong
  // order.
  const Integer orders[] = {1, 2, 3, 4};
  Menu* groupItems[] = {&mnuGrupeAufSteigendUndX, &mnuGrupeAbSteigendUndX, &mnuXundGrupeAufsteigend,
                        &mnuXundGrupeAbsteigend};
  Menu* groupTwins[] = {&mnuTovikGrupeAufSteigendUndX, &mnuTovikGrupeAbSteigendUndX, &mnuTovikXundGrupeAufsteigend,
                        &mnuTovikXundGrupeAbsteigend};
  for (int i = 0; i < 4; ++i) {
    const Integer order = orders[i];
    groupItems[i]->Click = [this, order] { ApplyGroupingOrder(order); };
    groupTwins[i]->Click = [this, order] { ApplyGroupingOrder(order); };
  }
  for (int i = 0; i < 6; ++i) {
    // The size follows from the position, 10 for i = 0 up to 20 for i = 5, and must agree with the
    // formula in addSizeItems. The local constant is captured by value, so each item keeps its own
    // size after the loop.
    const Integer size = static_cast<Integer>(10 + 2 * i);
    mnuFontSize[i]->Click = [this, size] { mnuFontSize_Click(size); };
    mnuTovikFontSize[i]->Click = [this, size] { mnuFontSize_Click(size); };
  }
  // Stores which member of FolderState holds the path, not the path itself.
  const struct {
    Menu* menu;
    std::string FolderState::*path;
  } documents[] = {
      {&mnuInfoAlsPDF, &FolderState::gDocGeneralInfo},   {&mnuInfoFORerstAnwender, &FolderState::gDocFirstUsers},
      {&mnuInputExamples1, &FolderState::gDocExamples1}, {&mnuInputExamples2, &FolderState::gDocExamples2},
      {&mnuKvlFunktionen, &FolderState::gDocOperators},  {&mnuQuickStartGuide, &FolderState::gDocQuickStart},
  };
  for (const auto& d : documents) {
    auto path = d.path;
    // The path is looked up at the moment of the click, so one that is filled in or changed after
    // the window was built is still the one opened.
    d.menu->Click = [this, path] { OpenDocument(program_.folders().*path); };
  }
}

// ---- load ----

void form4::Form_Load() {
  // The stretches differ in what a failure does. Steps inside SkipOnError are given up singly and
  // the load goes on; an exception in the third stretch shows a message and ends the load. The
  // references are taken once and used throughout, since settings and layout belong to the program
  // and not to this window.
  FolderState& folders = program_.folders();
  LayoutState& layout = program_.layout();
  SettingsState& settings = program_.settings();
  // Stretch 1: controls, colours and the window-level state.
  cmdCBO1.setFontName("Arial");
  WinColorFrame.setVisible(false);
  WinColorFrame.setForeColor(RGB(200, 0, 0));
  WinColorFrame.setBackColor(kColourFrameBack);
  SetFont(WinColorFrame, 10, true);
  for (CommandButton* b : {&cmdWinColor, &cmdBack, &cmdWinColorEND}) {
    b->setBackColor(kColourFrameBack);
    SetFont(*b, 10, true);
  }
  WinColorFrame.Move(200, Top() + 200, 3500, 2000);
  // Each button is placed from the bottom edge of the one before, so the three must be moved in
  // this order. cmdWinColor covers 450 to 800, cmdBack starts at 850 and ends at 1200, and
  // cmdWinColorEND starts at 1300 and ends at 1650, inside the frame's height of 2000.
  cmdWinColor.Move(200, 450, 3000, 350);
  cmdBack.Move(200, cmdWinColor.Top() + cmdWinColor.Height() + 50, 3000, 350);
  cmdWinColorEND.Move(200, cmdBack.Top() + cmdBack.Height() + 100, 3000, 350);
  cmd7.setVisible(false);
  mnuDatei.setVisible(true);
  mnuFensterDrucken.setVisible(false);
  SetFont(cmdEingabe, 8, false);
  pExtremaMode = 1;
  SkipOnError([&] { SetHeadingLines(program_); });
  // Has to come before the first txt call of the load, on the next line, because the captions, the
  // tips and the error message below are read from these tables.
  program_.FillTextTables();
  setCaption(txt(Tbl::gTxtModuleName, 8));
  FrameList2.setVisible(false);
  // If the other window or its icon cannot be had, this window keeps the icon it has and the load
  // goes on.
  SkipOnError([&] { setIcon(windows().form(win::FormH).Icon()); });
  setBackColor(kWindowGrey);
  Zustandanzeigen.setVisible(false);
  Anzeige2.setVisible(false);
  for (Control* c : std::initializer_list<Control*>{&cmdLineUP, &cmdLineDown, &cmdVzeileUP, &cmdVzeileDown})
    c->setVisible(true);
  SetFont(cmdGLloeschen, 8, false);
  // Asks for the window only when it is registered, and a failure to hide it does not stop the
  // load.
  SkipOnError([&] {
    if (windows().isRegistered(win::frmUniSubEq)) windows().form(win::frmUniSubEq).Hide();
  });
  // The common button height. It is set before cmdG and cmdVzeileUP use it below, and reaches
  // cmdG2 and cmdCls through those two.
  pButtonHeight = 600;
  pRefWidth = CInt(layout.gBaseWidth);
  pRefHeight = CInt(layout.gBaseHeight);

  // The angle mode is held in several places that must agree: the two program-wide flags, with -1
  // for on and 0 for off, pGradmass, the bold type on cmdDEG and cmdRad, and the check mark the
  // constructor put on mnuGradmass. Here they all say degrees; changing the starting mode means
  // changing each of them.
  settings.gDEGflag = -1;
  settings.gRADflag = 0;
  pGradmass = 1;
  SetFont(cmdDEG, 8, true);
  SetFont(cmdRad, 8, false);
  // The window starts with single evaluation and not with runs over the declared variable. The
  // bold type given to cmdOhneV below shows the same choice, so the two belong together.
  pRunWithVariable = 0;
  for (CommandButton* b : {&cmdOhneV, &cmdMitV}) {
    b->setVisible(false);
    b->setBackColor(kModeBack);
    b->setFontSize(8);
  }
  cmdOhneV.setFontBold(true);
  cmdMitV.setFontBold(false);
  cmdOhneV.setCaption(txt(Tbl::gTxtUniCap, 7));
  cmdMitV.setCaption(txt(Tbl::gTxtUniCap, 8));

  // AutoSize comes first so that the caption sets the width. cmdRad is placed from Label1's right
  // edge, and cmdDEG, cmdMitV and cmdOhneV follow from cmdRad, so a longer text in the table moves
  // the whole group to the right.
  Label1.setAutoSize(true);
  Label1.setCaption(txt(Tbl::gTxtUniCap, 4));
  // Positions are fractions of the base size and so scale with it. With a base height of 7200, the
  // top is 0.0422 * 7200, about 304, and the height asked for is 0.0362 * 7200, about 261.
  Label1.setTop(0.0422f * layout.gBaseHeight);
  Label1.setLeft(0.0177f * layout.gBaseWidth / 2);
  Label1.setHeight(0.0362f * layout.gBaseHeight);
  LabelDEGRAD.setForeColor(RGB(0, 0, 255));
  LabelDEGRAD.setFontBold(true);
  LabelDEGRAD.setAutoSize(true);
  LabelDEGRAD.setHeight(250);
  // Anchor for the controls that follow: cmdDEG takes its left edge and width, cmdMitV starts at
  // its right edge, and cmdG copies its width. It must be placed after Label1 and before those
  // three.
  cmdRad.Move(Label1.Left() + Label1.Width() + 0.0442f * layout.gBaseWidth - 100, 0.0121f * layout.gBaseHeight,
              0.1327f * layout.gBaseWidth, Label1.Height());
  cmdDEG.Move(cmdRad.Left(), cmdRad.Top() + cmdRad.Height() + 0.003f * layout.gBaseHeight, cmdRad.Width(),
              Label1.Height());
  cmdDefineVari.setHeight(450);
  // A fixed 400 is taken off a fraction of the base width: 12165 gives about 2367 - 400 = 1967.
  // The result is positive only for a base width above roughly 2056.
  cmdMitV.Move(cmdRad.Left() + cmdRad.Width() + 0.0088f * layout.gBaseWidth, cmdRad.Top(),
               0.1946f * layout.gBaseWidth - 400, 0.0362f * layout.gBaseHeight);
  // Stands directly under cmdMitV with the same left edge, width and height. With a base height of
  // 7200, cmdMitV starts at about 87 and is about 261 high, and the gap is about 22, which puts
  // this button at about 369.
  cmdOhneV.Move(cmdMitV.Left(), cmdMitV.Top() + cmdMitV.Height() + 0.003f * layout.gBaseHeight, cmdMitV.Width(),
                cmdMitV.Height());
  cmdRun.setCaption(txt(Tbl::gTxtCap, 1));
  SetFont(cmdRun, 8, false);
  cmdRun.setBackColor(kRunBack);
  // Placed from Label1's lower edge and not from a fraction of its own, so the input line stays
  // clear of the label if the label's height changes.
  rText1.setTop(Label1.Top() + Label1.Height() + 0.0121f * layout.gBaseHeight);
  rText1.setLeft(Label1.Left());
  rText1.setHeight(0.0844f * layout.gBaseHeight);
  settings.gDecimalPlaces = 4;
  rText1.setText("");
  rText2.setText("");
  for (Control* c : std::initializer_list<Control*>{&EqList, &KonstList, &rText1, &rText2}) c->setBackColor(kWhite);
  rText1.setForeColor(kBlack);
  rText2.setForeColor(kBlack);
  cmdCBO1.setFontSize(8);
  cmdG.setHeight(pButtonHeight);
  cmdG.setWidth(cmdRad.Width());
  SetFont(cmdG, 8, false);
  cmdG.setBackColor(BackColor());
  cmdVzeileUP.setHeight(pButtonHeight);
  // Keeps its place and takes its size from cmdVzeileUP, whose height therefore has to be set on
  // the line before.
  cmdG2.Move(cmdG2.Left(), cmdG2.Top(), cmdVzeileUP.Width(), cmdVzeileUP.Height());
  SetFont(cmdG2, 8, false);
  cmdG2.setBackColor(cmdVzeileUP.BackColor());

  // Stretch 2: the files and the equation store. Each missing file is made
  // on its own, and the store is loaded whatever became of them: a
  // font-size file that cannot be made costs its font size only, and a store
  // left empty would be written over by the next line stored.
  for (const std::string& path :
       {folders.gDataFolder + "\\UniEquations.txt", folders.gDataFolder + "\\UniConstants.txt",
        folders.gDeckFolder + "\\FORM4FS1.BIN", folders.gDeckFolder + "\\FORM4FS2.BIN",
        folders.gDeckFolder + "\\FORM4FS3.BIN"})
    SkipOnError([&] { OpenForAppend(program_, path); });
  // The same reload that the constructor handed to eqStore_ as its callback, so the list is filled
  // at the load by the same code as later.
  ReloadEqListUni();
  cmdEingabe.setVisible(true);
  KonstList.setVisible(true);
  rText2.setVisible(true);
  cmdCls2.setVisible(false);
  cmdG2.setVisible(false);
  Label2.setVisible(false);

  // Stretch 3: the constant store, fonts, tips and captions.
  try {
    // First step of the guarded stretch. If it or a later step throws, the user sees the message
    // with ErrUni020 and the load returns: captions not yet reached keep their design values, and
    // the saved captions and the list frame of the last stretch are not set.
    ReloadConstListUni();
    pSessionListLimit = 499;
    // The font is read, changed and set back as a whole, so the name and the other attributes of
    // the window's font are kept.
    FontStyle font = Font();
    font.bold = true;
    font.size = 12;
    setFont(font);
    setForeColor(kBlack);
    // Uses the window's colour, so it relies on setBackColor in the first stretch. For cmdMitV and
    // cmdOhneV this replaces the kModeBack they were given there.
    for (Control* c : std::initializer_list<Control*>{&Label1, &Label2, &cmdRad, &cmdDEG, &cmdMitV, &cmdOhneV})
      c->setBackColor(BackColor());
    // The two angle buttons are hidden, yet cmdRad's position and width still fix where cmdMitV
    // stands and how wide cmdG is. Their geometry must therefore be kept even though they are out
    // of sight; the angle mode can be chosen from the menus.
    cmdDEG.setVisible(false);
    cmdRad.setVisible(false);
    // Has to run before the last stretch, which reads the captions of cmd7 and the four arrow
    // buttons back from the controls and saves them for the reset. It also has to run before
    // cmdCls2 is sized below, since Label2 fits its height to its caption.
    SetCaptions();
    cmdCls.setCaption(txt(Tbl::gTxtCap, 39));
    cmdCls.setVisible(true);
    SetFont(cmdCls, 8, false);
    cmdCls.setHeight(cmdG.Height());
    cmdCls.setWidth(cmdG.Width());
    cmdCls2.setCaption(txt(Tbl::gTxtCap, 39));
    cmdCls2.setBackColor(BackColor());
    SetFont(cmdCls2, 8, false);
    // Follows Label2's height with 30 percent to spare: a label 300 high gives a button 390 high.
    cmdCls2.setHeight(1.3f * Label2.Height());
    cmdCls2.setWidth(2000);
  } catch (const std::exception&) {
    program_.MsgBox(txt(Tbl::gTxtMsg, 1) + "\n\r" + "(ErrUni020)");
    return;
  }

  // Stretch 4: the captions the reset writes back, the list frame, which
  // stays in view where the constant store's load has reported lines it
  // refused: they are gone from the store.
  savedCmd7_ = cmd7.Caption();
  savedLineUp_ = cmdLineUP.Caption();
  savedLineDown_ = cmdLineDown.Caption();
  // Read from the table and not from a button. SetCaptions gives this same element to
  // cmdGLloeschen and cmdVariLoeschen, so one saved string can serve both.
  savedDeleteLine_ = txt(Tbl::gTxtCap, 13);
  savedVzeileUp_ = cmdVzeileUP.Caption();
  savedVzeileDown_ = cmdVzeileDown.Caption();
  // A failure here costs the remaining sizes and colours of the list frame, but the window still
  // finishes loading.
  SkipOnError([&] {
    cmdList2.setCaption(txt(Tbl::gTxtCap, 2));
    FrameList2.setBackColor(kYellow);
    cmdList2.setBackColor(kCloseYellow);
    // Depends on the width EqList has at this moment. With EqList 3600 wide, the frame becomes
    // 3240 wide.
    FrameList2.setWidth(0.9f * EqList.Width());
    FrameList2.setHeight(4000);
    cmdList2.setHeight(400);
    // Leaves the button's left margin free on the right as well: in a frame 3240 wide with a left
    // edge of 240, the button is 3240 - 480 = 2760 wide. List2 takes the same width below.
    cmdList2.setWidth(FrameList2.Width() - 2 * cmdList2.Left());
    // Takes the button's lower edge, a gap of 50 and a bottom margin of 200 off the frame's
    // height: 4000 - (120 + 400 + 50) - 200 = 3230. List2 keeps its top of 720 from the
    // constructor, so it ends at 3950, just inside the frame.
    List2.setHeight(FrameList2.Height() - (cmdList2.Top() + cmdList2.Height() + 50) - 200);
    List2.setWidth(cmdList2.Width());
  });
}

// Writes tips first, then the menu-bar captions, then the popup captions copied from those, and
// last the buttons and labels. It calculates nothing and just reads the text tables, so these must
// be filled before the call. An element number is a position in its table; a change in the table's
// order has to be followed here.
void form4::SetCaptions() {
  // Some controls share an element on purpose or by sense: cmdDefineVari and cmdMitV show the same
  // tip, number 7 of gTxtUniTip, so a change to that text shows on both.
  const struct {
    Control* control;
    Tbl table;
    int element;
  } tips[] = {
      {&rText1, Tbl::gTxtUniTip, 1},        {&rText2, Tbl::gTxtTip, 4},          {&cmdCBO1, Tbl::gTxtTip, 3},
      {&LabelDEGRAD, Tbl::gTxtTip, 18},     {&cmdRun, Tbl::gTxtTip, 11},         {&cmdDefineVari, Tbl::gTxtUniTip, 7},
      {&cmdMitV, Tbl::gTxtUniTip, 7},       {&cmdOhneV, Tbl::gTxtUniTip, 8},     {&cmdDEG, Tbl::gTxtTip, 9},
      {&cmdRad, Tbl::gTxtTip, 10},          {&cmdCls, Tbl::gTxtTip, 19},         {&cmdCls2, Tbl::gTxtTip, 20},
      {&cmdEingabe, Tbl::gTxtTip, 22},      {&EqList, Tbl::gTxtUniTip, 2},       {&cmdLineUP, Tbl::gTxtUniTip, 4},
      {&cmdLineDown, Tbl::gTxtUniTip, 5},   {&cmdGLloeschen, Tbl::gTxtUniTip, 6}, {&cmdUnDo, Tbl::gTxtUniTip, 10},
      {&cmdG, Tbl::gTxtUniTip, 9},          {&cmdEdit1, Tbl::gTxtTip, 23},       {&KonstList, Tbl::gTxtTip, 5},
      {&cmdVzeileUP, Tbl::gTxtTip, 6},      {&cmdVzeileDown, Tbl::gTxtTip, 7},   {&cmdVariLoeschen, Tbl::gTxtTip, 8},
      {&cmdUnDo2, Tbl::gTxtTip, 13},        {&cmdG2, Tbl::gTxtTip, 12},          {&cmdEdit2, Tbl::gTxtTip, 24},
      {&cmd7, Tbl::gTxtUniTip, 3},          {&cmdWinColor, Tbl::gTxtTip, 17},
  };
  for (const auto& t : tips) t.control->setToolTipText(txt(t.table, t.element));

  // Most captions come from gTxtMenu, but the two file items for formulas use gTxtUniMenu and the
  // two angle items gTxtCap, so the table must be checked along with the number. Elements also
  // serve twice: 46 for mnuZumPlotModul and mnuplot, 58 for mnuHelp and mnuInfo.
  const struct {
    Menu* menu;
    Tbl table;
    int element;
  } menus[] = {
      {&mnuTeilgl, Tbl::gTxtMenu, 45},
      {&mnuZumLGS, Tbl::gTxtMenu, 52},
      {&mnuZumPlotModul, Tbl::gTxtMenu, 46},
      {&mnuplot, Tbl::gTxtMenu, 46},
      {&mnuDatei, Tbl::gTxtMenu, 53},
      {&mnuSaveFormeln, Tbl::gTxtUniMenu, 1},
      {&mnuSaveKonstanten, Tbl::gTxtMenu, 41},
      {&mnuTeilgleichungSpeichern, Tbl::gTxtMenu, 42},
      {&mnuFormelnLaden, Tbl::gTxtUniMenu, 4},
      {&mnuKonstanteLaden, Tbl::gTxtMenu, 43},
      {&mnuTeilgleichungLaden, Tbl::gTxtMenu, 44},
      {&mnuRechnungsspeicherloeschen, Tbl::gTxtMenu, 50},
      {&mnuPlatzhalterspeicherloeschen, Tbl::gTxtMenu, 51},
      {&mnuFavoriteLines, Tbl::gTxtMenu, 31},
      {&mnuPunktExtreme, Tbl::gTxtMenu, 47},
      {&mnuKurveExtreme, Tbl::gTxtMenu, 48},
      {&mnuEinstellungen, Tbl::gTxtMenu, 54},
      {&mnuResetUni, Tbl::gTxtMenu, 55},
      {&mnuWindowColorFrame, Tbl::gTxtMenu, 56},
      {&mnuKommastelle, Tbl::gTxtMenu, 64},
      {&mnuGradmass, Tbl::gTxtCap, 33},
      {&mnuBogenmass, Tbl::gTxtCap, 6},
      {&mnuGrupeAufSteigendUndX, Tbl::gTxtMenu, 71},
      {&mnuGrupeAbSteigendUndX, Tbl::gTxtMenu, 72},
      {&mnuXundGrupeAufsteigend, Tbl::gTxtMenu, 73},
      {&mnuXundGrupeAbsteigend, Tbl::gTxtMenu, 74},
      {&mnuShowList, Tbl::gTxtMenu, 18},
      {&mnusmartRechner, Tbl::gTxtMenu, 5},
      {&mnuHelp, Tbl::gTxtMenu, 58},
      {&mnuInfo, Tbl::gTxtMenu, 58},
      {&mnuInfoAlsPDF, Tbl::gTxtMenu, 59},
      {&mnuInfoFORerstAnwender, Tbl::gTxtMenu, 60},
      {&mnuQuickStartGuide, Tbl::gTxtMenu, 61},
      {&mnuInputExamples1, Tbl::gTxtMenu, 65},
      {&mnuInputExamples2, Tbl::gTxtMenu, 66},
      {&mnuKvlFunktionen, Tbl::gTxtMenu, 62},
      {&mnuAboutKVL, Tbl::gTxtMenu, 63},
      {&mnuBack, Tbl::gTxtMenu, 2},
      {&mnuEnd, Tbl::gTxtMenu, 1},
  };
  for (const auto& m : menus) m.menu->setCaption(txt(m.table, m.element));
  // The same element as the caption of mnuGradmass, which fits the degree mode the load starts in.
  LabelDEGRAD.setCaption(txt(Tbl::gTxtCap, 33));
  // One word from the table is joined with the size, so the table needs a single entry for six
  // items; i = 2 gives that word followed by " 14".
  for (int i = 0; i < 6; ++i) mnuFontSize[i]->setCaption(txt(Tbl::gTxtMenu, 39) + " " + std::to_string(10 + 2 * i));
  // The popup items carry the captions of their menu-bar twins.
  const struct {
    Menu* twin;
    Menu* item;
  } twins[] = {
      {&mnuResetUni, &mnuTovikResetUni},
      {&mnuWindowColorFrame, &mnuTovikWindowColorFrame},
      {&mnuKommastelle, &mnuTovikKommaStelle},
      {&mnuGradmass, &mnuTovikGradmass},
      {&mnuBogenmass, &mnuTovikBogenmass},
      {&mnuGrupeAufSteigendUndX, &mnuTovikGrupeAufSteigendUndX},
      {&mnuGrupeAbSteigendUndX, &mnuTovikGrupeAbSteigendUndX},
      {&mnuXundGrupeAufsteigend, &mnuTovikXundGrupeAufsteigend},
      {&mnuXundGrupeAbsteigend, &mnuTovikXundGrupeAbsteigend},
  };
  // Reads the caption back from the menu-bar item, so it must come after the loop that sets those;
  // run earlier, it would copy the old texts into the popup menu.
  for (const auto& t : twins) t.item->setCaption(t.twin->Caption());
  // Of the two angle items, only the degree mark is copied here; the popup's radian item is left
  // as it is.
  mnuTovikGradmass.setChecked(mnuGradmass.Checked());
  for (int i = 0; i < 6; ++i) mnuTovikFontSize[i]->setCaption(mnuFontSize[i]->Caption());

  Label2.setCaption(txt(Tbl::gTxtUniCap, 3));
  cmdWinColor.setCaption(txt(Tbl::gTxtCap, 36));
  cmdBack.setCaption(txt(Tbl::gTxtCap, 40));
  cmdWinColorEND.setCaption(txt(Tbl::gTxtCap, 2));
  WinColorFrame.setCaption(txt(Tbl::gTxtCap, 35));
  LabelEqList.setCaption(txt(Tbl::gTxtCap, 50));
  LabelKonstList.setCaption(txt(Tbl::gTxtCap, 51));
  cmdEdit1.setCaption(txt(Tbl::gTxtCap, 43));
  cmdEdit2.setCaption(txt(Tbl::gTxtCap, 44));
  cmd7.setCaption(txt(Tbl::gTxtCap, 3));
  // Matching buttons of the equation and constant rows take the same element: 9 and 10 for the
  // arrows, 13 for deleting, 28 for undo and 21 for cmdG and cmdG2. Changing one of these texts
  // changes both rows.
  cmdVzeileDown.setCaption(txt(Tbl::gTxtCap, 9));
  cmdVzeileUP.setCaption(txt(Tbl::gTxtCap, 10));
  cmdLineDown.setCaption(txt(Tbl::gTxtCap, 9));
  cmdLineUP.setCaption(txt(Tbl::gTxtCap, 10));
  cmdGLloeschen.setCaption(txt(Tbl::gTxtCap, 13));
  cmdVariLoeschen.setCaption(txt(Tbl::gTxtCap, 13));
  cmdUnDo.setCaption(txt(Tbl::gTxtCap, 28));
  cmdUnDo2.setCaption(txt(Tbl::gTxtCap, 28));
  cmdG.setCaption(txt(Tbl::gTxtCap, 21));
  cmdG2.setCaption(txt(Tbl::gTxtCap, 21));
  cmdCBO1.setText("");
}

}  // namespace kv
