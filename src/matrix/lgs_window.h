// The equation-system window: n linear equations in n unknowns typed into a
// coefficient grid whose cells may hold formulas, evaluated by the smart
// calculator, solved, and shown in the result window frmLGSResultMatrix.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/grid_cell_editor.h"
#include "common/relays.h"
#include "common/window_names.h"
#include "common/window_positions.h"
#include "matrix/lgs_solver.h"
#include "matrix/matrix_file.h"
#include "platform/model/command_button.h"
#include "platform/model/flex_grid.h"
#include "platform/model/form.h"
#include "platform/model/frame.h"
#include "platform/model/label.h"
#include "platform/model/list_box.h"
#include "platform/model/menu.h"
#include "platform/model/rich_text_box.h"
#include "platform/model/text_box.h"
#include "platform/services/services.h"

namespace kv {

class Program;
class smallfrm4;
class clssmfrm4Faku;
class CellRepeats;
class frmLGSResultMatrix;

class frmLGS : public Form, public CallInWindow {
 public:
  static constexpr WindowId<frmLGS> kWindow{win::frmLGS.name};
  frmLGS(Program& program, WindowSystem& windows);
  ~frmLGS() override;

  // ---- controls ----
  Frame& Frame2;
  Label& Label1;
  TextBox& Text1;
  Label& Labelf;
  RichTextBox& rTextf;
  CommandButton& cmdGrad;
  CommandButton& cmdRad;
  CommandButton& cmdRun;
  FlexGrid& Grid1;
  TextBox& Text2;
  Label& LabelTabaufbau;
  Label& LabelZustandanzeige2;
  Label& Label3;
  Label& Label4;
  ListBox& List2;
  CommonDialogState DialogGLsystem;

  // ---- menus ----
  Menu& mnuSpeichen;
  Menu& mnuKoeffizientenMatrixspeichern;
  Menu& mnuAbsolultgliederspeichern;
  Menu& mnuErgebnisspeichern;
  Menu& mnuLaden;
  Menu& mnuKoeffizientenMatrixladen;
  Menu& mnuSpaltenvektorladen;
  Menu& mnusmartRechner;
  Menu& mnuKommastelle;
  Menu& mnuHelp;
  Menu& mnuInfo;
  Menu& mnuAboutKVL;
  Menu& mnuZurueck;
  Menu& mnuSchliessen;
  Menu& mnuTovikLGS;
  Menu& mnuTovikLeer1;
  Menu& mnuTOVIKDezi;
  Menu& mnuTovikLeer2;
  Menu& mnuTovikKoeffSpeichern;
  Menu& mnuTovikAbsGliederSpeichern;
  Menu& mnuTovikErgSpeichern;
  Menu& mnuTovikLeer3;
  Menu& mnuTovikKoeffLaden;
  Menu& mnuTovikSpaltenvektorLaden;
  Menu& mnuTovikLeer4;

  // The largest number of unknowns the grid is built for.
  static constexpr Integer kMaxUnknowns = 999;

  // ---- window state ----
  Integer gEqCount = -1;
  Integer gEditRow = 0, gEditCol = 0;
  std::string gCellText;
  std::vector<std::vector<std::string>> gCoefText;
  std::vector<std::string> gRhsText;
  std::string gFactorValue = "1";
  std::string gFactorText;
  std::vector<double> gSolution;
  std::vector<double> gSolutionRaw;
  bool gSolved = false;  // the grid's system was solved since it last changed size
  Color gFactorLabelColor = RGB(220, 230, 100);
  Integer gLayoutH = 9000, gLayoutW = 11900;
  Long gGridRows = 0, gGridCols = 0;

  // ---- run and cell evaluation ----
  void cmdRun_Click();
  // The run's steps; gSolved where they solved the system.
  void RunSystem();
  // false when a cell failed; the run then stops.
  bool gAgYladen();
  void Grid1Nullen(Integer n);
  // Shows the comma message for the first cell still holding a comma.
  bool CommasRefused(Integer n);
  std::string Placeholder(Long row, Long col) const;
  void ChangeIprTextf(const std::string& sIpx);
  void ChangeIpData(const std::string& sIp);
  void Anzeigen() {}

  // ---- grid and cell editing ----
  void Grid1Formatieren();
  void Grid1_Click();
  void Text1_GotFocus();
  void Text1_KeyPress(Integer& keyAscii);
  void Text2_Change();
  void Text2_KeyPress(Integer& keyAscii);
  // A key in the editor: an ordinary one (step 0), or Return and Tab (1) or
  // Shift+Tab (-1), which check the text, leave it in its cell and go on by
  // `step` cells; a refused text keeps the editor where it is.
  void EditorKey(int step);
  // On from the cell (gEditRow, gEditCol) to the next (+1) or previous (-1)
  // cell; true past the last right-hand side, on to Run!.
  bool GoOn(int step);
  bool RunNext();
  // The editor goes on to the cell (row, col), its placeholder emptied.
  void GoTo(Long row, Long col);
  // The cells of the system: coefficients and right-hand sides.
  bool InputCell(Long row, Long col) const;
  // The keys of the grid and its cell editor.
  GridCellEditor& Cells() { return *cells_; }
  void Text2_LostFocus();
  void rTextf_KeyDown(Integer& keyCode, Integer shift);
  void rTextf_Change();
  void rTextf_Click();
  void rTextf_DblClick();
  void rTextf_KeyPress(Integer& keyAscii);

  // ---- matrix files ----
  void Save(Integer what);
  void StandardSaveAundB();
  void StandardSaveA2undB2();
  void MatrixLaden();
  void SpaltenLaden();

  // ---- window ----
  void Form_Load() override;
  void Form_Resize() override;
  void Form_Activate() override;
  void Form_Click() override;
  void Form_MouseDown(Integer button, Integer shift, Single x, Single y) override;
  void Form_DragOver(Control& source, Single x, Single y, Integer state) override;
  void Form_QueryUnload(Integer& cancel, Integer unloadMode) override;
  void cmdGrad_Click();
  void cmdRad_Click();
  void SelectAngle(bool degrees);
  void DeckHoldOnfrmLGS();
  // Reads the place and the decimals back; at an activation the place
  // follows the window's ActivationPlace.
  void DeckOptionfrmLGS(bool onActivation = false);
  void GradmassClickimLGS() { cmdGrad_Click(); }
  void R_EVinLGS_CallActivate() { Form_Activate(); }
  void R_EVinfrmLGS_CallDHO() { DeckHoldOnfrmLGS(); }
  void R_EVinfrmLGS_CallDOP() { DeckOptionfrmLGS(); }
  bool CallIn(const std::string& member) override;
  std::string DeckPath() const;

  // ---- menus ----
  void mnuKoeffizientenMatrixspeichern_Click() { Save(1); }
  void mnuAbsolultgliederspeichern_Click() { Save(2); }
  void mnuErgebnisspeichern_Click() { Save(3); }
  void mnuKoeffizientenMatrixladen_Click();
  void mnuSpaltenvektorladen_Click();
  void mnusmartRechner_Click();
  void mnuKommastelle_Click();
  void mnuInfo_Click();
  void mnuAboutKVL_Click();
  void mnuZurueck_Click();
  void mnuSchliessen_Click();

 private:
  frmLGSResultMatrix& Result();
  void CallRmatrixDHO();
  void CallRTABaufbau();
  void SolveLGS(Integer n);
  // Prepares and checks a cell text; returns false for a refused one, else
  // sets `toEvaluate`.
  bool PrepareCell(const std::string& t, std::string& toEvaluate);
  // Hands a cell text to the evaluator; the value is read by the caller.
  void EvaluateCell(const std::string& t);
  bool CellValue(const std::string& cell, Integer row, Integer col, double& value);
  void ShowFactorLabel();
  void PlaceGrid();
  // Shows the size field's message unless it holds a size from 1 to kMaxUnknowns.
  bool SizeFieldUsable();
  void HideSatellitesAndSave();
  std::string AutoCopyPath(const std::string& name) const;
  // entry(k): the k-th entry, row by row.
  void WriteMatrixFile(const std::string& path, const std::string& title, long rows, long columns,
                       const std::function<std::string_view(std::size_t)>& entry);
  // Lines of a chosen file after the open dialog; false when cancelled or
  // refused (said with its path). lines are views into bytes.
  bool ChooseAndRead(std::string& bytes, std::vector<std::string_view>& lines);
  // Says why the chosen file is refused, with its path.
  void RefuseChosenFile(const std::string& reason);
  // Shows the heading's refusal, if any; else gives its size.
  bool HeadingUsable(const MatrixHeading& h, Integer& rows, Integer& columns);

  Program& program_;
  ActivationPlace activationPlace_;
  std::unique_ptr<smallfrm4> gEvaluator;
  std::unique_ptr<clssmfrm4Faku> gFactorialHelper;
  std::unique_ptr<CellRepeats> cellRepeats_;  // the texts of the run's pass
  std::unique_ptr<GridCellEditor> cells_;
};

}  // namespace kv
