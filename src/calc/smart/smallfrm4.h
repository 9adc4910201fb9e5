// The smart calculator smallfrm4: the small calculator that docks beside a
// host module. It evaluates a formula line and a constant line, keeps its
// formula list and constant list in "SmartEquations.txt" and
// "SmartConstants.txt" in the user folder, and hosts two edit windows and a
// favourite-line window. Further, hidden instances serve other windows as
// evaluators (the service members below).
//
// Who defines what. The window side (load, layout, lists and their files,
// storing and undo, list editing, input lines, menus, export and import) is
// defined in smallfrm4.cpp and smart_*.cpp. The members of the evaluation
// service are declared here and DEFINED in smart_service_*.cpp:
//   settxt1forsmallfrm4, settxtfforsmallfrm4, settxtf2forsmallfrm4,
//   setform4BKsforsmallfrm4, setformFunBKsforsmallfrm4, Resultfromsmallfrm4,
//   Resultfromsmallfrm42, fRaiseE, eliFKandEF, sToStrings, CheckVariExist,
//   VorChecking, ChangeE, FormelFont, SaveToKVLoutput,
//   DeckHoldOnSmart, DeckOptionSmart, mnuReset_Click, mnuTovikReset_Click,
//   ClickOption, optionDEG_Click, optionRAD_Click, RaiseGradmClick,
//   RaiseBogenmClick, functionimSmartCallGradmassClick,
//   functionimSmartCallBogenmassClick, clickSmartcmdED1Button,
//   clickSmartcmdED2Button, clickSmartcmdGButton, clickSmartcmdG2Button,
//   R_EVin_Smart_Activate, R_EVinSmart_CallActivate,
//   R_0EVinSmart_CallmnuHoldOn, R_EVinSmart_CallmnuHoldOn,
//   RaiseGrpClick_Smart, CallAgent_DHO_Plott, CallAgent_DOP_Plott,
//   CallAgent_DHO_LGS, CallAgent_DOP_LGS, CallAgent_DHO_frmSmartED1,
//   CallAgent_DHO_frmSmartED2, RunClickSmart, RunConstLineSmart,
//   EvaluateBracketFactorialSmart, PlaceVariOptionsSmart, ReloadEqListSmart,
//   ReloadConstListSmart, HoldOnEdit1Smart, HoldOnEdit2Smart,
//   RefreshEdit1Smart, RefreshEdit2Smart.
// Everything else is defined on the window side.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/number_roads.h"
#include "common/store_files.h"
#include "common/window_names.h"
#include "platform/model/combo_box.h"
#include "platform/model/command_button.h"
#include "platform/model/flex_grid.h"
#include "platform/model/form.h"
#include "platform/model/frame.h"
#include "platform/model/label.h"
#include "platform/model/list_box.h"
#include "platform/model/menu.h"
#include "platform/model/option_button.h"
#include "platform/model/rich_text_box.h"
#include "platform/model/text_box.h"
#include "platform/services/services.h"
#include "texts/text_tables.h"

namespace kv {

class Program;

class smallfrm4 : public Form, public StoreWindow {
 public:
  static constexpr WindowId<smallfrm4> kWindow{win::smallfrm4.name};
  smallfrm4(Program& program, WindowSystem& windows);
  ~smallfrm4() override;

  Program& program() const { return program_; }

  // ---- controls ----
  Label& Label1;                 // "Enter input:"
  RichTextBox& smrText1;         // formula (calculation) line
  Label& LabelDEGRAD;            // angle mode indicator
  ComboBox& cmdCBO1;             // result display; its list is the session list
  CommandButton& cmdRun;
  CommandButton& optionDEG;
  CommandButton& optionRAD;
  CommandButton& cmdCls;
  CommandButton& cmdErgCls;
  Label& LabelSavefeldI;         // "Input storage:"
  ListBox& FormelsammlungLGS;    // formula list
  CommandButton& cmdGLloeschen;
  CommandButton& cmdUnDo;
  CommandButton& cmdLineUP;
  CommandButton& cmdLineDown;
  CommandButton& cmdG;
  CommandButton& cmdEdit1;
  Label& Label2;                 // "Enter constant:"
  RichTextBox& smrText2;         // constant line
  CommandButton& cmdCls2;
  Label& LabelSavefeldII;        // "Constant storage:"
  ListBox& ListLGSVab;           // constant list
  CommandButton& cmdVariLoeschen;
  CommandButton& cmdUnDo2;
  CommandButton& cmdVzeileUP;
  CommandButton& cmdVzeileDown;
  CommandButton& cmdG2;
  CommandButton& cmdEdit2;
  Frame& FrameList2;             // report panel of refused list lines
  ListBox& List2;
  CommandButton& cmdList2;
  OptionButton& OptionOhneV;
  OptionButton& OptionMitV;
  Frame& FrameVariDek;           // variable declaration panel
  TextBox& TextVari;
  TextBox& TextAnfW;
  TextBox& TextEndW;
  TextBox& TextStep;
  Label& LVari;
  Label& LAnfW;
  Label& LEndW;
  Label& LStep;
  Label& LabelFrameVariDek;
  Frame& FrameGrid1;             // value grid panel
  FlexGrid& Grid1;
  Label& LFrameGridsave;
  Label& LabelFrameGrid;
  CommonDialogState Dialog1;

  // ---- menus ----
  Menu& mnuDatei;
  Menu& mnuFormelnspeichern;
  Menu& mnuKonstantespeichern;
  Menu& mnuLeerKL;
  Menu& mnuFormelnLaden;
  Menu& mnuKonstanteLaden;
  Menu& mnuLeerDez;
  Menu& mnuFormelnfeldloeschen;
  Menu& mnuKonstantenfeldloeschen;
  Menu& mnuEinstellungen;
  Menu& mnuReset;
  Menu& mnuLeerKon;
  Menu& mnuKommastelle;
  Menu& mnuGradmass;
  Menu& mnuBogenmass;
  Menu& mnuprint;
  Menu& mnuSpeichern;
  Menu& mnuLaden;
  Menu& mnuSpeichen;
  Menu& mnuChangeColor;
  Menu& mnuSenden;
  Menu& mnuErgebnisANa;
  Menu& mnuErgebnisANb;
  Menu& mnuFormelText;
  Menu& mnuSchriftgroesse;
  Menu& mnuFarbe;
  Menu& mnuVariList;
  Menu& mnuVariable;
  Menu& mnuStart;
  Menu& mnuRechner;
  Menu& mnuFinanzMTab;
  Menu& mnuHoldOn;
  Menu& mnuWindowColor;
  Menu& mnuFavoriteLines;
  Menu& mnuClear;
  Menu& mnuHelp;
  Menu& mnuInfo;
  Menu& mnuInfoAlsPDF;
  Menu& mnuInfoFORerstAnwender;
  Menu& mnuQuickStartGuide;
  Menu& mnuKvlFunktionen;
  Menu& mnuAboutKVL;
  Menu& mnuBack;
  Menu& mnuEnd;
  // popup menu (hidden in the menu bar)
  Menu& mnuTovik;
  Menu& mnu000;
  Menu& mnuTovikReset;
  Menu& mnu0001;
  Menu& mnuTovikKommaStelle;
  Menu& mnu002;
  Menu& mnuTovikGradmass;
  Menu& mnuTovikBogenmass;
  Menu& mnu004;
  Menu& mnuTovikFontSize10;
  Menu& mnuTovikFontSize12;
  Menu& mnuTovikFontSize14;
  Menu& mnuTovikFontSize16;
  Menu& mnuTovikFontSize18;
  Menu& mnu005;
  Menu& mnuTovikGrupeAufSteigendUndX;
  Menu& mnuTovikGrupeAbSteigendUndX;
  Menu& mnuTovikXundGrupeAufsteigend;
  Menu& mnuTovikXundGrupeAbsteigend;
  Menu& mnu006;

  // ---- public variables ----
  Integer SaveVsmfrm4 = 0;        // 1 after the first Return in an input line
  Integer gcboLine = 0;           // results the result box holds before it is emptied
  bool pVariExistflag = false;
  bool pOptionOhneVflag = true;
  bool pOptionMitVflag = false;
  std::string orgsmrText1, namesmrText1, UsersmrText1Text;
  std::string orgsmrText2, namesmrText2, UsersmrText2Text;
  std::string gS;                 // working copy of the line being evaluated
  std::string gSforSaveV;         // constant line to store (formula line with assignment)
  double gzWert = 0;              // value of the last evaluation of the formula line
  double EndzWert = 0;            // value of the constant line
  bool pTextKostanteflag = false; // true: the line came from the constant line
  bool gMoveXY = false;           // the constant list follows the mouse
  std::string pUserSave;          // grid export path
  std::string pFunction;          // grid export title
  Single pTotalPoints = 0;        // grid export rows

  // Stop flag of the store step; the service code knows it by its other name.
  Integer pAbortflag = 0;
  Integer& pStoreRefusedflag = pAbortflag;

  // ---- window side: lists, loaders, store, undo (smart_lists.cpp, smart_store.cpp) ----
  void smallfrm4_TapetoListBoxFormel(std::string& path);
  void smallfrm4_TapetoListBoxKonst(std::string& path);
  void smart_TapetoListBox2a(std::string& path);
  // The report of refused lines was closed: the lines that the load of a
  // list's own file kept in it, where this report showed them, leave the
  // file now.
  void ReleaseReportedLines();
  void smart_TapetoListBox2(std::string& path);
  void BCvonSmallfrm4(Color colour);
  void StoreEquationLineSmart();
  void StoreConstantLineSmart();
  void PushUndoEqLineSmart();
  void PushUndoConstLineSmart();
  void UndoEqLineSmart();
  void UndoConstLineSmart();

  // ---- evaluation service (defined in smart_service_*.cpp) ----
  void settxt1forsmallfrm4(const std::string& text);
  void settxtfforsmallfrm4(const std::string& text);
  void settxtf2forsmallfrm4(const std::string& text);
  void setform4BKsforsmallfrm4(const std::string& text);
  void setformFunBKsforsmallfrm4(const std::string& text);
  double Resultfromsmallfrm4();
  double Resultfromsmallfrm42();
  void fRaiseE();
  // True for a hidden instance that evaluates for another window: it never
  // touches the window the user sees, its lists or its saved state.
  bool IsEvaluatorInstance();
  void ReadConstantsForService();
  std::string eliFKandEF(std::string& text);
  void sToStrings();
  void CheckVariExist(Integer& flag);
  void VorChecking(Integer& flag);
  void ChangeE();
  void FormelFont();
  void SaveToKVLoutput();
  void DeckHoldOnSmart();
  void DeckOptionSmart();
  void ClickOption(Integer& mode);
  void RaiseGradmClick();
  void RaiseBogenmClick();
  void functionimSmartCallGradmassClick();
  void functionimSmartCallBogenmassClick();
  void clickSmartcmdED1Button();
  void clickSmartcmdED2Button();
  void clickSmartcmdGButton();
  void clickSmartcmdG2Button();
  void R_EVin_Smart_Activate();
  void R_EVinSmart_CallActivate();
  void R_0EVinSmart_CallmnuHoldOn();
  void R_EVinSmart_CallmnuHoldOn();
  void RaiseGrpClick_Smart();
  void CallAgent_DHO_Plott();
  void CallAgent_DOP_Plott();
  void CallAgent_DHO_LGS();
  void CallAgent_DOP_LGS();
  void CallAgent_DHO_frmSmartED1();
  void CallAgent_DHO_frmSmartED2();
  // Procedures of the service that the window side calls; public so that
  // tests and relays reach them.
  void RunClickSmart();
  // The checks every line passes before the smart calculator computes it,
  // typed, chosen from the Start menu or handed in (a cell, a factor, a
  // bracket of another calculator); false after the message that refuses it.
  bool LineReadsAsTyped(const std::string& line, NumberRoad road);
  // eliFKandEF and settxt1forsmallfrm4 for a cell text that
  // eval::ReadPlainDecimal reads as x, with the same value, flags and lines.
  void TakePlainCellSmart(const std::string& text, double x);
  // The same for a pass over many cells of an evaluator instance: the
  // instance's own traces (input line, session list, shown result) are
  // overwritten by the next cell and read by nothing in between, so they
  // are left until TakePendingPlainCells, which the pass calls before any
  // other use of the instance and at its end. The program-wide flags and
  // the value are set at once.
  void TakePlainCellPending(const std::string& text, double x);
  void TakePendingPlainCells();
  // False where a cell's traces cannot wait: the instance's window is not
  // loaded yet, or a run of another calculator empties the input line.
  bool CellsCanPend();
  // The traces of a cell whose program-wide flags the caller has set as
  // the line road leaves them, the input line as the road left it; for an
  // instance whose cells can pend.
  void TakeCellPending(const std::string& inputLine, double x);
  // The flags and the value a plain cell leaves.
  void PlainCellFlags(double x);
  void RunConstLineSmart();
  // Rewrites the logarithms and writes the implicit "*"; false (after its
  // message) when a step refuses the text.
  bool PrepareExpression(std::string& text);
  // Replaces each bracket before a "!" in gS by its value; false (after its
  // message) when a bracket fails or its value cannot take a factorial.
  bool EvaluateBracketFactorialSmart();
  void PlaceVariOptionsSmart();
  void ReloadEqListSmart();
  void ReloadConstListSmart();
  void LoadStore(const StoreInfo& store) override;
  void HoldOnEdit1Smart();
  void HoldOnEdit2Smart();
  void RefreshEdit1Smart();
  void RefreshEdit2Smart();
  // Service handlers of controls of this window.
  void optionDEG_Click();
  void optionRAD_Click();
  void mnuReset_Click();
  void mnuTovikReset_Click();

  // ---- event handlers of the window side ----
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_QueryUnload(Integer& cancel, Integer unloadMode) override;
  void Form_Click() override;
  void Form_DblClick() override;
  void Form_DragDrop(Control& source, Single x, Single y) override;
  void Form_KeyUp(Integer& keyCode, Integer shift) override;
  void Form_MouseDown(Integer button, Integer shift, Single x, Single y) override;
  void Form_MouseMove(Integer button, Integer shift, Single x, Single y) override;

  void smrText1_KeyPress(Integer& keyAscii);
  void smrText2_KeyPress(Integer& keyAscii);
  void cmdRun_Click();
  void mnuStart_Click();
  void cmdCls_MouseDown(Integer button, Integer shift, Single x, Single y);
  void cmdCls2_MouseDown(Integer button, Integer shift, Single x, Single y);
  void cmdErgCls_Click();
  void cmdUnDo_Click();
  void cmdUnDo2_Click();
  void cmdG_Click();
  void cmdG2_Click();
  void cmdEdit1_Click();
  void cmdEdit2_Click();
  void cmdList2_Click();
  void FormelsammlungLGS_Click();
  void ListLGSVab_Click();
  void ListMouseDown(Integer button, Integer shift, Single x, Single y);

  void cmdGLloeschen_Click();
  void cmdLineUP_Click();
  void cmdLineDown_Click();
  void cmdVariLoeschen_Click();
  void cmdVzeileUP_Click();
  void cmdVzeileDown_Click();

  void mnuVariable_Click();
  void DeclarationField_KeyPress(TextBox& field, Integer& keyAscii);
  void HideDeclarationFrame();
  // Brings the declaration panel wholly into the window's inner area.
  void DeclarationFrameIntoView();
  // A list's load report, for the window as it stands.
  void PlaceLoadReport();
  void HideGridFrame();
  void mnuVariList_Click();
  void LabelFrameGrid_DblClick();
  void LabelFrameVariDek_DblClick();
  void mnuFarbe_Click();
  void mnuFinanzMTab_Click();

  void mnuGradmass_Click();
  void mnuBogenmass_Click();
  void mnuTovikGradmass_Click();
  void mnuTovikBogenmass_Click();
  void mnuTovikFontSize_Click(Integer size);
  void mnuTovikGrupeAufSteigendUndX_Click();
  void mnuTovikGrupeAbSteigendUndX_Click();
  void mnuTovikXundGrupeAufsteigend_Click();
  void mnuTovikXundGrupeAbsteigend_Click();
  void mnuTovikKommaStelle_Click();
  void mnuKommastelle_Click();
  void Label2_Click();
  void mnuChangeColor_Click();
  void mnuInfo_Click();
  void mnuKvlFunktionen_Click();
  void mnuAboutKVL_Click();
  void mnuErgebnisANa_Click();
  void mnuErgebnisANb_Click();
  void mnuprint_Click();
  void mnuBack_Click();
  void mnuEnd_Click();
  void mnuHoldOn_Click();
  void mnuFavoriteLines_Click();

  void mnuFormelnspeichern_Click();
  void mnuKonstantespeichern_Click();
  void mnuFormelnLaden_Click();
  void mnuKonstanteLaden_Click();
  void mnuFormelnfeldloeschen_Click();
  void mnuKonstantenfeldloeschen_Click();

  // ---- state the tests and the service read ----
  static constexpr int kUndoSlots = 101;  // slots 0 to 100
  const std::array<std::string, kUndoSlots>& UndoEqLines() const { return pUndoEqLines; }
  const std::array<std::string, kUndoSlots>& UndoConstLines() const { return pUndoConstLines; }
  Integer RefHeight() const { return pRefHeight; }
  Integer RefWidth() const { return pRefWidth; }
  // The least outer height (twips) at which the layout gives each list a
  // row and no control covers another, at the window's current width.
  Single SmallestClearHeight() const;
  Integer ColourStep() const { return pColourStep; }

  // The text-table entry (tables are filled by the callers that must).
  const std::string& txt(Tbl table, int element) const;

 private:
  void ListLineValue(double x, bool evaluatorInstance);
  void PendCell(const std::string& text, double x);
  friend class SmartListLoader;
  void wireEvents();
  void ApplyGroupingOrder(Integer order);
  // The smart calculator's own angle mode (1 degrees, 2 radians): label,
  // menus, the evaluators' flags and the saved state; the windows with
  // angle buttons are left as they are.
  void ShowAngleMode(Integer mode);
  void ExportList(ListBox& list, const char* errTag);
  void ImportList(bool formulas, const char* errTag);
  void ClearList(ListBox& list, const char* fileName, int question);

  Program& program_;
  Integer pRefHeight = 0;
  Integer pRefWidth = 0;
  std::array<std::string, kUndoSlots> pUndoEqLines{};
  std::array<std::string, kUndoSlots> pUndoConstLines{};
  Integer pUndoEqIndex = 0, pUndoConstIndex = 0;
  Integer pUndoEqPushSlot = 0, pUndoConstPushSlot = 0;
  std::string pDeletedEqLine, pDeletedConstLine;
  Integer pColourStep = 0;
  // The list file whose refused lines the report on show keeps, and their
  // ticket (0: the report keeps none).
  std::string reportStore_;
  std::uint64_t reportTicket_ = 0;

 public:
  // ---- state of the service (used by smart_service_*.cpp) ----
  Long pResultCount = 0;                      // result lines since the session list was emptied
  bool pKnownEvaluator = false;               // found to be an evaluator instance
  bool pConstantsRead = false;                // an evaluator instance's pass read the constants
  bool pConstantsUnread = false;              // and could not read their file
  std::string pLineBuffer;                    // where the session line and the shown result are put together
  std::string pEvaluatedText;                 // an evaluator instance's last text handed to its evaluator
  // Cells of TakePlainCellPending not yet taken: the values since the
  // session list was last emptied, that of the cell that emptied it, the
  // text of the last and the line count before the first.
  std::vector<double> pPendingValues;
  double pPendingClearValue = 0;
  bool pPendingCleared = false;
  bool pPending = false;
  std::string pPendingText;
  Long pPendingCountBefore = 0;
  std::unique_ptr<Form> pNestedEvaluator;  // the smallfrm4b of the last bracket pass
  // Link variables of the agent calls; empty outside a call.
  std::unique_ptr<Form> aVent1, aVent2, evPlott, evLGS;
};

// The lines the smart constants' own load keeps of its file's lines (every
// line the constant line check takes, the first of each name), without its
// report: for a list that is never shown.
std::vector<std::string> SmartCheckedConstants(Program& program, std::vector<std::string> lines);

}  // namespace kv
