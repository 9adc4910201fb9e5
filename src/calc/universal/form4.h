// The universal calculator window form4: a formula line and a constant line
// confirmed with Return, the result box with its session list, the equation
// and constant stores with their buttons, the colour frame, the menus and the
// popup menu.
//
// Who defines what: form4.cpp the controls, the events and the load;
// form4_layout.cpp the layout, colours and fonts; form4_state.cpp the state
// file DeckUni.BIN, the reset, activation, angle mode, Back and the end;
// form4_commands.cpp the menus, buttons, popup menu and call-in members;
// form4_stores.cpp the store buttons and menus; formula_road.cpp the
// formula and constant roads.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "common/calc_store.h"
#include "common/store_files.h"
#include "common/extrema_search.h"
#include "common/relays.h"
#include "common/window_names.h"
#include "common/window_positions.h"
#include "platform/model/combo_box.h"
#include "platform/model/command_button.h"
#include "platform/model/form.h"
#include "platform/model/frame.h"
#include "platform/model/label.h"
#include "platform/model/list_box.h"
#include "platform/model/menu.h"
#include "platform/model/rich_text_box.h"
#include "platform/services/services.h"
#include "texts/text_tables.h"

namespace kv {

class Program;
class RunAhead;
class RunFormula;
class smallfrm4;
class frmUniSubEq;

// Program-wide state of the universal calculator that no other module owns.
struct UniversalState {
  Integer gColorSchemeUni = 0;  // 0 to 39; value 6 of DeckUni.BIN
  // How the last run over a declared variable prepared its equation
  // (gRunEquation): once, or per point from a template that still holds the
  // variable (a factorial of the variable or of a bracket).
  bool gRunPerPoint = false;
  std::string gRunVariName;
  // The prepared run equation, kept while gRunEquation stays the same.
  std::shared_ptr<RunFormula> runFormula;
};

// The record of DeckUni.BIN: ten values behind their length words.
struct UniDeckRecord {
  Integer top = 0, left = 0, height = 0, width = 0;
  Integer fontSize = 0, colorScheme = 0, gradmass = 0, decimalPlaces = 0, decimalPlacesSmart = 0, groupOrder = 0;
  bool operator==(const UniDeckRecord&) const = default;
};

// The colour of a scheme number 1 to 38; nullopt for every other number.
std::optional<Color> UniSchemeColor(Integer scheme);

class form4 : public Form, public CallInWindow, public StoreWindow {
 public:
  static constexpr WindowId<form4> kWindow{win::form4.name};
  form4(Program& program, WindowSystem& windows);
  ~form4() override;

  Program& program() const { return program_; }
  const std::string& txt(Tbl table, int element) const;

  // ---- controls ----
  Label& Label1;
  RichTextBox& rText1;
  Label& LabelDEGRAD;
  ComboBox& cmdCBO1;
  Label& Zustandanzeigen;
  Label& Anzeige2;
  CommandButton& cmdRun;
  CommandButton& cmdDefineVari;
  CommandButton& cmdMitV;
  CommandButton& cmdOhneV;
  CommandButton& cmdDEG;
  CommandButton& cmdRad;
  CommandButton& cmdCls;
  CommandButton& cmd7;
  Label& LabelEqList;
  ListBox& EqList;
  CommandButton& cmdLineUP;
  CommandButton& cmdLineDown;
  CommandButton& cmdGLloeschen;
  CommandButton& cmdUnDo;
  CommandButton& cmdG;
  CommandButton& cmdEdit1;
  Label& Label2;
  RichTextBox& rText2;
  CommandButton& cmdCls2;
  CommandButton& cmdEingabe;
  Label& LabelKonstList;
  ListBox& KonstList;
  CommandButton& cmdVzeileUP;
  CommandButton& cmdVzeileDown;
  CommandButton& cmdVariLoeschen;
  CommandButton& cmdUnDo2;
  CommandButton& cmdG2;
  CommandButton& cmdEdit2;
  Frame& WinColorFrame;
  CommandButton& cmdWinColor;
  CommandButton& cmdBack;
  CommandButton& cmdWinColorEND;
  Frame& FrameList2;
  ListBox& List2;
  CommandButton& cmdList2;
  CommonDialogState Dialog1;

  // ---- menu bar ----
  Menu& mnuFensterDrucken;
  Menu& mnuDatei;
  Menu& mnuSaveFormeln;
  Menu& mnuSaveKonstanten;
  Menu& mnuTeilgleichungSpeichern;
  Menu& mnuNullT;
  Menu& mnuFormelnLaden;
  Menu& mnuKonstanteLaden;
  Menu& mnuTeilgleichungLaden;
  Menu& mnuNullTeilg;
  Menu& mnuRechnungsspeicherloeschen;
  Menu& mnuPlatzhalterspeicherloeschen;
  Menu& mnuFavoriteLines;
  Menu& mnuPunktExtreme;
  Menu& mnuKurveExtreme;
  Menu& mnuSenden;
  Menu& mnuErgebnisANa;
  Menu& mnuErgebnisANb;
  Menu& mnuBl;
  Menu& mnuVariList;
  Menu& mnuFinanzMTab;
  Menu& mnuStart;
  Menu& mnuRechner;
  Menu& mnuZuruecksetzen;
  Menu& mnuplot;
  Menu& mnuZumLGS;
  Menu& mnuZumPlotModul;
  Menu& mnuEinstellungen;
  Menu& mnuResetUni;
  Menu& mnuWindowColorFrame;
  Menu& mnu010;
  Menu& mnuKommastelle;
  Menu& mnu0100;
  Menu& mnuGradmass;
  Menu& mnuBogenmass;
  Menu& mnuLeermass;
  std::array<Menu*, 6> mnuFontSize;  // 10, 12, ... 20
  Menu& mnu000l;
  Menu& mnuGrupeAufSteigendUndX;
  Menu& mnuGrupeAbSteigendUndX;
  Menu& mnuXundGrupeAufsteigend;
  Menu& mnuXundGrupeAbsteigend;
  Menu& mnuShowList;
  Menu& mnusmartRechner;
  Menu& mnuTeilgl;
  Menu& mnuNullExtr;
  Menu& mnuHelp;
  Menu& mnuInfo;
  Menu& mnuInfoAlsPDF;
  Menu& mnuInfoFORerstAnwender;
  Menu& mnuQuickStartGuide;
  Menu& mnui003;
  Menu& mnuInputExamples1;
  Menu& mnuInputExamples2;
  Menu& mnuKvlFunktionen;
  Menu& mnuq00;
  Menu& mnuAboutKVL;
  Menu& mnuBack;
  Menu& mnuEnd;
  // ---- popup menu ----
  Menu& mnuTovik;
  Menu& mnur000;
  Menu& mnuTovikResetUni;
  Menu& mnuTovikWindowColorFrame;
  Menu& mnuw00;
  Menu& mnuTovikKommaStelle;
  Menu& mnu000;
  Menu& mnuTovikGradmass;
  Menu& mnuTovikBogenmass;
  Menu& nn2;
  std::array<Menu*, 6> mnuTovikFontSize;
  Menu& mnuddd;
  Menu& mnuTovikGrupeAufSteigendUndX;
  Menu& mnuTovikGrupeAbSteigendUndX;
  Menu& mnuTovikXundGrupeAufsteigend;
  Menu& mnuTovikXundGrupeAbsteigend;
  Menu& mnull00;

  // ---- window-level state read by other parts ----
  Integer pExtremaMode = 0;       // 1 extrema of the points, 0 of the curve
  Integer pRefWidth = 0, pRefHeight = 0;
  Integer pButtonHeight = 0;
  Integer pSessionListLimit = 0;  // 0: the next single evaluation restarts the count
  Integer pRunWithVariable = 0;   // -1 runs over the declared variable
  Integer pInputWidth = 0;
  bool pKonstListFollow = false;
  Integer pGradmass = 0;          // 1 degrees, 0 radians
  Integer pColorStep = 0;
  bool pColorStepBack = false;
  bool pColorRestart = false;
  Integer pLabel2DblClicks = 0;
  ActivationPlace pActivationPlace;
  bool pKeepPlace = false;  // while an activation keeps the place the user gave the window
  // The state file as Back left it: Back does not write the file, so a window
  // shown again keeps its place while the file still holds this.
  std::optional<UniDeckRecord> pDeckAtBack;

  // The two stores.
  CalcStore& equationStore() { return *eqStore_; }
  CalcStore& constantStore() { return *constStore_; }

  // ---- events ----
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  // The constant list below the row of small buttons over it.
  void PlaceKonstList();
  // The store's load report, for the window as it stands.
  void PlaceLoadReport();
  void Form_QueryUnload(Integer& cancel, Integer unloadMode) override;
  void Form_Click() override;
  void Form_DblClick() override;
  void Form_MouseDown(Integer button, Integer shift, Single x, Single y) override;
  void Form_MouseMove(Integer button, Integer shift, Single x, Single y) override;
  void Form_KeyUp(Integer& keyCode, Integer shift) override;
  void Form_DragOver(Control& source, Single x, Single y, Integer state) override;
  void Form_DragDrop(Control& source, Single x, Single y) override;

  // ---- state file, activation and end (form4_state.cpp) ----
  std::string DeckPath() const;
  void DeckHoldOnUni();
  void DeckOptionUni();
  void RaiseForm4DeckHoldOnUni() { DeckHoldOnUni(); }
  void RaiseForm4DeckOptionUni() { DeckOptionUni(); }
  void R_EVinUni_callDHO() { DeckHoldOnUni(); }
  void R_EVinUni_CallActivate() { Form_Activate(); }
  void ResetSettingsUni();
  void ApplyFirstStartDefaults();
  void mnuResetUni_Click();
  void RaiseGradmassClick();
  void RaiseBogenmassClick();
  void mnuGradmass_Click();
  void mnuBogenmass_Click();
  void mnuBack_Click();
  void mnuEnd_Click();

  // ---- colours and fonts (form4_layout.cpp) ----
  void ApplyBackColorToLabels(bool withDefineVari);
  void mnuWindowColorFrame_Click();
  void cmdWinColorEND_Click();
  void cmdWinColor_Click();
  void cmdBack_Click();
  void Label1_Click();
  void Label2_DblClick();
  void mnuFontSize_Click(Integer size);
  void SetFontSizeChecks();
  void FitInputHeights();

  // ---- menus, buttons and call-ins (form4_commands.cpp) ----
  bool CallIn(const std::string& member) override;
  void mnuKommastelle_Click();
  void mnusmartRechner_Click();
  void mnuInfo_Click();
  void OpenDocument(const std::string& path);
  void mnuAboutKVL_Click();
  void cmdCls_MouseDown(Integer button, Integer shift, Single x, Single y);
  void cmdCls2_MouseDown(Integer button, Integer shift, Single x, Single y);
  void cmdEingabe_Click();
  void PopupMouseDown(Integer button);
  void mnuZumLGS_Click();
  void mnuZumPlotModul_Click();
  void mnuplot_Click();
  void mnuVariList_Click();
  void mnuRechner_Click();
  void mnuFinanzMTab_Click();
  void mnuErgebnisAN_Click(bool toA);
  void mnuFensterDrucken_Click();
  void mnuStart_Click();
  void EVinUni_TextWidth();

  // ---- stores (form4_stores.cpp) ----
  void ReloadEqListUni();
  void ReloadConstListUni();
  void LoadStore(const StoreInfo& store) override;
  void EqList_Click();
  void KonstList_Click();
  void cmd7_Click();
  void cmdList2_Click();
  void mnuRechnungsspeicherloeschen_Click();
  void mnuPlatzhalterspeicherloeschen_Click();
  void ApplyGroupingOrder(Integer order);
  void RaiseXClick();
  void cmdG_Click();
  void cmdG2_Click();
  void mnuSaveFormeln_Click();
  // Edit windows (form4_stores.cpp).
  void cmdEdit1_Click();
  void cmdEdit2_Click();
  void RefreshEdit1Uni();
  void RefreshEdit2Uni();
  void mnuTeilgl_Click();
  void mnuTeilgleichungSpeichern_Click();
  void mnuTeilgleichungLaden_Click();
  frmUniSubEq* SubEquationWindow();
  void mnuSaveKonstanten_Click();
  void mnuFormelnLaden_Click();
  void mnuKonstanteLaden_Click();
  // Fills the report panel and shows it where lines were refused; the
  // report shown is the one whose Close releases its kept lines.
  void ShowLoadReport(StoreLoadReport report, const std::string& path);
  void ExportStore(CalcStore& store, const char* errTag);
  // The file menu's loaders: a failing load names the store's loader tag.
  void ImportStore(CalcStore& store);

  // ---- formula and constant roads (formula_road.cpp) ----
  void rText1_KeyPress(Integer& keyAscii);
  void rText2_KeyPress(Integer& keyAscii);
  void cmdRun_Click();
  void RunClickUni();
  // Shows why the input line's value is no number, as every road says it; true then.
  bool RefusedValue(const std::string& line);
  void RunConstLineUni();
  void StoreEquationLineUni();
  void StoreConstantLineUni();
  void EvaluateBracketFactorialUni();
  bool FactorialPairsAllowed();
  bool BracketFactorialsOfLine();
  bool OperandFactorialsAndExponents(bool nameFromSplit, std::string& value);
  void sToStrings();
  void cmdMitV_Click();
  void cmdOhneV_Click();
  void cmdDefineVari_Click();
  void Raiseform4cmdmitVClick();
  void CheckVariExist(Integer& result);
  void VorChecking(Integer& result);
  void RunVariClickUni();
  // The run's equation at x: once prepared, or prepared for this point.
  // A run passes `ahead` to have its next points evaluated together.
  PointOutcome EvaluateRunPoint(double x, double& y, RunAhead* ahead = nullptr);
  void mnuShowList_Click();
  // Extrema of the value table (extrema.cpp).
  void FindExtremaUni(Long rows);
  // Searches in a mode (0 the curve, 1 the points) and shows the report.
  void ShowExtremaReport(Integer mode);
  void mnuKurveExtreme_Click();
  void mnuPunktExtreme_Click();
  void EVform4forKurveClick();
  void EVform4forPunktClick();
  void ExtrTabListDatatoPf();

  // Road state (form-level variables of the roads).
  Integer pVariRunflag = 0;
  Integer pVariWindowRunflag = 0;
  Integer pRunErrflag = 0;
  Integer pLineErrflag = 0;
  Integer pConstLineflag = 0;
  Integer pFakuPerPointflag = 0;
  Integer pFakuErrflag = 0;
  std::string pPreparedLine;
  std::string gS;  // the working text
  std::string pLineText, pLineName, pLineComment, pConstLine;
  std::string pConstName, pConstComment;
  double pConstValue = 0;
  Long pResultListCount = 0;

 private:
  std::array<Menu*, 6> addSizeItems(const char* prefix, Menu* parent);
  void wireEvents();
  void SetCaptions();
  void ShortCaptions();
  void LongCaptions();
  // Saved at the end of the load; the reset writes them back.
  std::string savedCmd7_, savedLineUp_, savedLineDown_, savedDeleteLine_, savedVzeileUp_, savedVzeileDown_;

  Program& program_;
  // Looked up once: a run reads it at every point.
  UniversalState& universal_;
  std::unique_ptr<CalcStore> eqStore_;
  std::unique_ptr<CalcStore> constStore_;
  std::unique_ptr<smallfrm4> pEvalInstance;
  // The constant store's lines that the report on show keeps in its file.
  std::uint64_t reportTicket_ = 0;
};

// Reads and writes DeckUni.BIN (twenty 16-bit words); a missing file is
// created empty by the reader and reads as zeros.
UniDeckRecord ReadUniDeck(const std::string& path);
// The same as the window takes it on this screen: the place fitted to the
// screen (FitDeckRecord, with the window's edge allowance) and a font size no
// window can show read as 0.
UniDeckRecord ReadUniDeck(const std::string& path, const IScreen& screen, const EdgeAllowance& edges = {});
void WriteUniDeck(Program& program, const std::string& path, const UniDeckRecord& record);

}  // namespace kv
