// The plot window frmPlott: the function line, the declared variable with
// its range and step, the optional axis ranges, the equation and constant
// stores, the run and mode commands, and the frame of colours and pen
// widths. The curve is drawn on the canvas of the graph window FormP1.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/extrema_search.h"
#include "common/calc_store.h"
#include "common/store_files.h"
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
#include "platform/model/text_box.h"
#include "platform/services/services.h"
#include "plot/plot_points.h"
#include "texts/text_tables.h"

namespace kv {

class Program;
class FormP1;
class PictureBox;

inline constexpr const char* kPlotWindow = win::frmPlott.name;

// Colours of the plot window.
inline constexpr Color kPlotWindowColor = RGB(200, 200, 200);
inline constexpr Color kActiveModeColor = RGB(220, 180, 250);
inline constexpr Color kAutoScaleOnColor = RGB(255, 0, 0);
inline constexpr Color kDefaultAxisColor = RGB(100, 100, 0);
inline constexpr Color kDefaultCurveColor = RGB(255, 0, 0);
// The coordinate label: red in polar coordinates, blue when radians were
// chosen in cartesian ones, black otherwise.
inline constexpr Color kPolarLabelColor = RGB(200, 0, 0);
inline constexpr Color kRadianLabelColor = RGB(0, 0, 200);
// The colour buttons of the graphics frame, cmdCol1 .. cmdCol26 at 1 .. 26.
extern const std::array<Color, 27> kColourButtonColours;

// The largest pen width the plot takes; wider pens hide the curve.
inline constexpr Integer kMaxPenWidth = 50;

// The plot window's saved settings (DeckfrmPlott.BIN), each within its range.
struct PlotSettings {
  Integer top = 0, left = 0, height = 0, width = 0;
  Integer fontSize = 12, colourNumber = 0, angleMode = 0, decimalPlaces = 4, smartDecimalPlaces = 4;
  Integer groupOrder = 1, plotMode = 1, coordinateMode = 1;
  bool operator==(const PlotSettings&) const = default;
};
// Reads the record; a missing or short file, or a value out of its range,
// gives the first-start default of that value (the place as a whole).
PlotSettings ReadPlotSettings(const std::string& path, const IScreen& screen, const EdgeAllowance& edges = {});
void WritePlotSettings(Program& program, const std::string& path, const PlotSettings& settings);

class frmPlott : public Form, public CallInWindow, public StoreWindow {
 public:
  frmPlott(Program& program, WindowSystem& windows);
  ~frmPlott() override;

  // The caption of the constant store's own report button, German by design.
  static constexpr const char* kConstantReportClose = "Schliessen";

  // ---- controls ----
  RichTextBox& rText1;
  RichTextBox& rText2;
  ListBox& PlottEqList;
  ListBox& FunListVab;
  Label& Label1;
  Label& Label2;
  Label& LabelPlottEqList;
  Label& LabelPlottFunListVab;
  Label& LabelCoorSys;
  Label& LabelInfoONOFF;
  Label& LabelZustandanzeigen;
  Label& Anzeige2;
  CommandButton& cmdRun;
  CommandButton& cmdChangeKoorSys;
  CommandButton& cmdFormP1Show;
  CommandButton& cmdMPon;
  CommandButton& cmdMPoff;
  CommandButton& cmdDEG;
  CommandButton& cmdRad;
  CommandButton& cmdPlotDataSet;
  CommandButton& cmdPlotUniData;
  CommandButton& cmdPlotSplineQuad;
  CommandButton& cmdPlotSplineCubic;
  CommandButton& cmdSkalierung;
  CommandButton& cmdPlottEdit1;
  CommandButton& cmdPlottEdit2;
  CommandButton& cmdG;
  CommandButton& cmdG2;
  CommandButton& cmdLineUP;
  CommandButton& cmdLineDown;
  CommandButton& cmdGLloeschen;
  CommandButton& cmdUnDo;
  CommandButton& cmdVzeileUP;
  CommandButton& cmdVzeileDown;
  CommandButton& cmdVariLoeschen;
  CommandButton& cmdUnDo2;
  CommandButton& cmdSaveK;
  CommandButton& cmdGet;
  CommandButton& cmdCls;
  CommandButton& cmdCls2;
  CommandButton& cmdDefineVari;
  ComboBox& cmdCBO1;
  Frame& Frame1;
  Label& Label3;
  Label& LAW;
  Label& LEW;
  Label& LStep;
  TextBox& TextLVari;
  TextBox& TextAW;
  TextBox& TextEW;
  TextBox& TextStep;
  Frame& Frame1b;
  CommandButton& cmdAutoOn;
  CommandButton& cmdAutoOff;
  CommandButton& cmdX;
  Label& LSKxmi;
  Label& LSKxp;
  Label& Lskyp;
  Label& Lskymi;
  TextBox& TextAx;
  TextBox& TextBx;
  TextBox& TextAy;
  TextBox& TextBy;
  Frame& FrameColorLine;
  std::array<CommandButton*, 27> cmdCol{};  // cmdCol1 .. cmdCol26 at 1 .. 26
  CommandButton& cmdCurveCol;
  Label& LabelX2;
  Label& LlinewidthforGraph;
  TextBox& TextDW;
  Label& LLinewidthforAxles;
  TextBox& TextDkd;
  CommandButton& Command8;
  Frame& WinColorFrame;
  CommandButton& cmdWinColor;
  CommandButton& cmdWinColorEND;
  CommandButton& cmdBack;
  Frame& FrameList1;
  CommandButton& cmdList1;
  ListBox& List1;
  Frame& FrameList2;
  CommandButton& cmdList2;
  ListBox& List2;
  CommonDialogState Dialog1;
  CommonDialogState Dialog2;

  // ---- menus ----
  Menu& findMenu(const std::string& name);
  // The caption of a button, label, frame or menu.
  std::string ControlCaption(const std::string& name) const;
  std::vector<NameTable> DesignNameTables() const override;

  // ---- window state ----
  Integer pButtonHeight = 350;
  Color pAxisColor = kDefaultAxisColor;
  // What the colour buttons colour: 1 the curves, 2 the axis cross (the last colour menu chosen).
  Integer pColorTarget = 1;
  Integer pOnLinePlotflag = 0;  // -1 lines, 0 points
  std::string pSplineQuadMark, pSplineCubicMark, pAusXYDat;
  double pStartValue = 0, pEndValue = 0, pStepWidth = 0;
  Integer pFormP1Shownflag = 0;
  // Line fields handed between the steps of a run.
  std::string pTypedLine, pLineText, pLineName, pLineComment, pCommentText, pSubEqLine;
  std::string pStoreLine, pStoreName, pFactorialText, pRunEquation;
  Integer pBracketFakuErrflag = 0;
  // The markers the run commands set; ResetRunFlagsPlot clears them.
  std::array<Integer, 5> pRunMarkers{};

  // ---- the run ----
  void ResetRunFlagsPlot() { pRunMarkers.fill(0); }
  void RunVariClickPlot();
  // Shows why the function line's value is no number, as every road says it; true then.
  bool RefusedValue(const std::string& line);
  // Set by a run that reached its drawing; one that stopped before drew nothing.
  bool pRunDrew = false;
  // A run command around RunVariClickPlot: a run that draws nothing puts
  // back the picture the canvas showed before, which its clearing erased.
  void RunKeepingPictureOnRefusal(const std::function<void()>& run);
  // Line checks; each returns 0 when the line passes, 1 after its message.
  Integer FunCheckVariExist();
  Integer VorChecking();
  std::string eliFKandEF2(std::string& text);
  void EvaluateBracketFactorialPlot();
  // The save button: the constant road for rText2, then its line checked as
  // a plot line and stored on top of the equation store, without a plot.
  void cmdSaveK_Click();
  // Checks pStoreLine as the run checks its line and stores pLineText on
  // top of the equation store; nothing is evaluated or drawn.
  void SaveEquationLinePlot();

  // ---- stores (frm_plott_stores.cpp) ----
  bool CallIn(const std::string& member) override;
  CalcStore& equationStore() { return *eqStore_; }
  CalcStore& constantStore() { return *constStore_; }
  void ReloadEqListPlot();
  void ReloadConstListPlot();
  void LoadStore(const StoreInfo& store) override;
  // The checking loaders: constants from the store file (report in
  // FrameList1), constants and equations from a chosen file (FrameList2).
  void frmPlott_TapetoListBox2a(const std::string& path);
  void frmPlott_TapetoListBoxKonst(const std::string& path);
  void frmPlott_TapetoListBoxFormel(const std::string& path);
  void rText2_KeyPress(Integer& keyAscii);
  void RunConstLinePlot();
  void StoreConstantLinePlot();
  void fRaiseEfrmPlott();
  void RefreshEdit1Plot();
  void RefreshEdit2Plot();
  void cmdG_Click();
  void cmdG2_Click();
  void PlottEqList_Click();
  void FunListVab_Click();
  void cmdPlottEdit1_Click();
  void cmdPlottEdit2_Click();
  void mnuTeilgleichungen_Click();
  void mnuTeilgleichungLaden_Click();
  // The constant road's working state.
  std::string pConstWorkLine, pConstComment;
  double pConstValue = 0;
  Integer pConstRejectflag = 0;
  Integer pVariListflag = 0;

  // ---- drawing ----
  void KoorSys1();
  void KoorSys2();
  void DrawAutoScaledPlot(double ymax, double ymin, Single xStart, Single xEnd, Long count);
  void DrawManualScaledPlot(Long count);
  void DrawMultiPlot(Long count);
  FormP1& GraphWindow();
  // Shows the graph window clear of this window's controls when it appears.
  void ShowGraphWindow();
  PictureBox& Canvas();

  // ---- commands ----
  void cmdRun_Click();
  void rText1_KeyPress(Integer& keyAscii);
  void cmdAutoOn_Click();
  void cmdAutoOff_Click();
  void cmdMPon_Click();
  void cmdMPoff_Click();
  void mnuOffLinePlot_Click();
  void mnuOnLinePlot_Click();
  void cmdDEG_Click();
  void cmdRad_Click();
  void mnuCartesianCoorSyst_Click();
  void mnuPolarCoorSyst_Click();
  void fRaiseEVCmdSinglePl();
  void BCvonframe(Color color);
  void ColourButton_Click(int n);
  void mnuHochformat_Click();
  void mnuQuerformat_Click();
  void mnusaveFunktionsverlaufBMPFormat_Click();

  // ---- data sets, extrema and lists ----
  // The value-pair files of the user folder: the universal calculator's last
  // run and the interpolation module's spline tables, plotted alone or into
  // the current multi-plot.
  void DatenausUniPlotten();
  void DatenausQuadPlotten();
  void DatenausCubicPlotten();
  // A value-pair file the user chooses.
  void cmdPlotDataSet_Click();
  // Shows the value list, building it first unless it is current.
  void mnuShowList_Click();
  void mnuPunktExtreme_Click();
  void mnuKurveExtreme_Click();
  void EVfrmPlottforPunktClick() { mnuPunktExtreme_Click(); }
  void EVfrmPlottforKurveClick() { mnuKurveExtreme_Click(); }
  // The extrema search over rows 1 to rows of the value table, in the mode
  // pExtremaMode (1 points, 0 curve).
  void FindExtremaPlot(Long rows);
  // The report of a data set: its first and last row and the rows with the
  // largest and the smallest y.
  void ListExtremaPlot(Long rows);
  // Writes the entries of the last search to a text file the user chooses.
  void SaveExtrema();
  Integer pExtremaMode = 1;
  std::vector<ExtremaEntry> pExtremaTable;  // 1 first row, 2 last row, then the extrema
  Long pExtremaRows = 0;

  // ---- fields ----
  // Return in a width field: the width only changes to a value the plot can draw.
  void TakePenWidth(TextBox& field, Integer& width);

  // ---- settings ----
  void DeckHoldOnfrmPlott();
  void DeckOptionfrmPlott();
  void DeckOptionfrmP1();
  void mnuResetWindow_Click();
  void mnuFontSize_Click(Integer size);
  void mnuGroupOrder_Click(Integer order);
  void RaiseGradmassClick();
  void RaiseBogenmassClick();
  std::string SettingsPath() const;
  Integer gWinColorNumPlott = 0;
  int pActivateCount = 0;
  ActivationPlace pActivationPlace;

  // ---- window ----
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_MouseDown(Integer button, Integer shift, Single x, Single y) override;
  // The colour frame, the window's one control in automatic drag mode,
  // follows the pointer with its top left corner.
  void Form_DragOver(Control& source, Single x, Single y, Integer state) override;
  // The decimal places prompt of the Settings menu; the answer is kept in
  // the settings file.
  void mnuKommastelle_Click();
  void Form_QueryUnload(Integer& cancel, Integer unloadMode) override;
  // Ctrl+Y empties the function line, Ctrl+B the constant line.
  void Form_KeyUp(Integer& keyCode, Integer shift) override;
  void mnuBack_Click();
  void mnuEnd_Click();
  void mnusmartRechner_Click();
  void mnuKvlFunktionen_Click();
  void mnuAboutKVL_Click();

 private:
  void BuildMenus();
  // Back's steps before the main window shows: the settings saved, the
  // smart calculator, its edit windows and the plot edit windows saved and
  // hidden, then this window and the graph window hidden.
  void LeaveWindow();
  void ApplyFontSize(Integer size);
  void TickGroupOrder(Integer order);
  void SetAngleMode(bool degrees);
  // The label beside the input prompt: coordinate system and angle unit.
  void ShowCoordinateLabel(bool polar, bool degrees, Color colour);
  void WireHandlers();
  void SetTexts();
  void StartUpGeometry();
  void LayoutPhase1();
  void LayoutPhase2();
  void FitStoreLists();
  void ShowStatusLabel();
  void HideStatus();
  void SetMousePointer(int shape);
  void StoreEquationLinePlot();
  void WireStoreHandlers();
  // The constant store's own report (German, FrameList1) or a chosen file's
  // (FrameList2); the report shown in FrameList1 is the one whose Close
  // releases its kept lines.
  void ShowLoadReport(StoreLoadReport report, const std::string& path, bool germanFrame);
  void PlaceLoadReport(bool germanFrame);
  void LoadChecked(CalcStore& store, const std::string& path, bool germanFrame, const char* errTag);
  void OpenEditWindow(bool equations);
  void MarkButtons(CommandButton& on, CommandButton& off);
  void PlotMessage(Tbl table, int element, const std::string& tag = "");
  void WireDataSetHandlers();
  // Reads a value-pair file and plots it; false when the reader refused it.
  bool PlotDataFile(const std::string& path, const std::string& title, std::string& marker, const char* markerText);
  void PlotSplineTable(const char* name, std::string& marker, const char* markerText, const char* failureTag);
  void ApplyAutoRanges(double ymax, double ymin, Single xStart, Single xEnd);
  void DrawDataSinglePlot(double ymax, double ymin, Single xFirst, Single xLast, Long count);
  void DrawDataMultiPlot(Long count);
  void FinishDataCurve(Long count, const char* failureTag, const std::string& failureText);
  double RunPoint(double x, bool bracketWay, const std::string& equation, bool& stop, bool& store);
  // The run's line checks, each false after its message: the comma and
  // character test; the expression check, leaving the expression and its
  // comment in pStoreLine; the signs after each "!".
  bool LineCharsPassed(const std::string& line);
  bool PrepareStoreLine(const std::string& line);
  bool FactorialSignsPassed(const std::string& text, std::string_view followers);

  Program& program_;
  std::unique_ptr<CalcStore> eqStore_, constStore_;
  // The constant store's lines that the report in FrameList1 keeps in its file.
  std::uint64_t reportTicket_ = 0;
  Single startScaleWidth_ = 0;  // the inner width when the load began
  bool inResize_ = false;
};

}  // namespace kv
