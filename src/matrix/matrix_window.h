// The shared matrix window: size fields confirmed with Return, input grids
// with heading row and column and cell captions, an overlay cell editor per
// grid, factor fields, the evaluation pass through the smart calculator,
// the run with its listings and rounded result grid, the matrix files, the
// window's place, menus and popup. Each of the six matrix windows is this
// window built from its MatrixWindowDesign plus its own kernel (Compute).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/grid_cell_editor.h"
#include "common/relays.h"
#include "common/window_positions.h"
#include "matrix/matrix_kernels.h"
#include "matrix/matrix_window_design.h"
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

// How an evaluation pass or a run ended.
enum class MatrixStatus { Done, Refused, Failed };

class MatrixWindow : public Form, public CallInWindow {
 public:
  MatrixWindow(Program& program, WindowSystem& windows, const MatrixWindowDesign& design);
  ~MatrixWindow() override;

  const MatrixWindowDesign& design() const { return d_; }

  // ---- controls (per input and per size field in the design's order) ----
  Frame& Frame1;
  std::vector<TextBox*> sizeFields;
  std::vector<Label*> sizeLabels;
  std::vector<FlexGrid*> grids;
  std::vector<TextBox*> editors;
  std::vector<RichTextBox*> factorFields;
  std::vector<Label*> factorPrompts;   // above each factor field
  std::vector<Label*> factorLabels;
  std::vector<Label*> gridTitles;
  std::vector<Frame*> listFrames;
  std::vector<ListBox*> lists;
  std::vector<CommandButton*> listCloseButtons;
  CommandButton& cmdGrad;
  CommandButton& cmdRad;
  CommandButton& Command1;        // the run
  CommandButton* cmdMinus = nullptr;  // the sum window's second run button
  Label& LabelaNZEIGEwAIT;        // "table is being created"
  Label& LabelZustandanzeige2;    // "program is running"
  Label* LabelZustandanzeige = nullptr;  // "end of calculation", hidden by runs and sizes
  Frame& FrameGridR;              // in-window result panel (transposition)
  FlexGrid& GridR;
  Label& FrameGridrLabel;
  CommandButton& frameGridRcmd;   // closes the result panel
  CommonDialogState CDialog1;

  // ---- menus ----
  Menu& mnuShowList;                // the list item, or the submenu of several
  std::vector<Menu*> showListMenus;
  Menu& mnuSpeichern;
  std::vector<Menu*> saveInputMenus;
  std::vector<Menu*> saveListMenus;
  Menu& mnuMatrixLaden;
  std::vector<Menu*> loadMenus;
  Menu& mnuKonstante;
  Menu& mnuKommastelle;
  Menu& mnuHelp;
  Menu& mnuInfo;
  Menu& mnuAboutKVL;
  Menu& mnuZurueck;
  Menu& mnuSchliessen;
  Menu& mnuTovik;
  std::vector<Menu*> popupItems;

  // ---- window state ----
  // Per size field, the size the grids were last built for; a size typed or
  // confirmed in an earlier field counts from the build of the last one on.
  std::vector<Integer> pSize;
  std::vector<MatrixTable> pValues;                 // per input, the values of the last evaluation pass
  std::vector<std::string> pFactorText;             // per input, as the run uses it
  bool pGridsBuilt = false;
  // Per input: a load filled its grid since the grids were last built. Before
  // the grids are built such a grid holds the file's shape; the next build
  // keeps it where it gives the grid that shape.
  std::vector<bool> pLoaded;
  int pEditing = 0;                                 // input whose editor is active
  std::vector<MatrixTable> pListed;                 // per list, the unrounded matrix of the last run
  bool pHaveResult = false;                         // pListed belongs to the current sizes
  std::vector<Integer> pResultSizes;                // the sizes pListed was computed for
  Integer pRunDecimals = 4;                         // places the last run rounded its grid to

  // ---- sizes and grids ----
  // The shape of the matrix the input's grid holds (built or loaded), or
  // before it holds one the sizes of the last build.
  Integer Rows(int input) const;
  Integer Cols(int input) const;
  // The grid holds a matrix to type into (built, or loaded before that).
  bool GridReady(int input) const;
  void SizeField_KeyPress(int field, Integer& keyAscii);
  // The field's text as a size, with its message when refused: the field's
  // own check (its Return) quotes the cleaned text, a check again (by the
  // last field, the run or a load) the text as it stands.
  bool SizeUsable(int field, bool again, Integer& size);
  // The same without a message (cleaned: the text as checked).
  bool TypedSize(int field, Integer& size, std::string* cleaned = nullptr);
  // Every size field holds digits only (an empty one too); else the first
  // that does not is named, as it stands, with its run tag.
  bool SizeFieldsHoldDigits();
  void GridsFormatieren();
  // Shapes one input grid: heads, formats and (captions) the cell captions.
  void FormatGrid(int input, Long rows, Long cols, bool captions);
  std::string CellCaption(int input, Long r, Long c) const;
  void Grid_Click(int input);
  void Editor_Change(int input);
  // Says that a key on a cell of the input's grid that takes none goes nowhere.
  void RefuseKey(int input);
  void Editor_KeyPress(int input, Integer& keyAscii);
  void Factor_KeyDown(int input, Integer& keyCode);
  void Factor_KeyPress(int input, Integer& keyAscii);
  // confirmed: the factor was just confirmed in its field (else a run shows it).
  void ShowFactorLabel(int input, bool confirmed);

  // ---- run ----
  void Command1_Click();
  // Fills untouched captions and blank cells with "0"; false (after the
  // comma message) when a cell still holds another text with a comma.
  bool ZeroFill();
  // Evaluates every cell of every input into pValues.
  MatrixStatus EvaluationPass();
  bool ScaleValuesByFactors();
  // Reads every value through its number text, in place: the values stand
  // for their texts (the copies hold Str(v), the run computes with
  // Val(Str(v))), and a copy of every input beside them would double them.
  void ReadValuesBack();
  // An input's values as the run computes with them (once read back).
  const MatrixTable& ValuesOf(int input) const;
  double FactorOf(int input) const;
  void ShowResultGrid(const MatrixTable& r);
  FlexGrid& ResultGrid();
  void ShowResult();
  void HideResult();
  std::string_view RoundedText(double v, char* buf) const;

  // ---- files ----
  // The automatic copies of the inputs: their texts, or (values) their values.
  void StandardSave(bool values);
  // what: an input index, or 100 + a list index.
  void SaveMatrix(int what);
  void LoadMatrix(int input);
  // The Load menu's warning as it opens: the first empty size field is named;
  // false then (a popup load item stops there, the bar's items still load).
  // For one input's popup item only the fields of its own sizes count.
  bool mnuMatrixLaden_Click(int input = -1);

  // ---- window ----
  void Form_Load() override;
  void Form_Resize() override;
  void Form_Activate() override;
  void Form_Click() override;
  void Form_MouseDown(Integer button, Integer shift, Single x, Single y) override;
  void Form_DragOver(Control& source, Single x, Single y, Integer state) override;
  void Form_QueryUnload(Integer& cancel, Integer unloadMode) override;
  bool CallIn(const std::string& member) override;
  void DeckHoldOn();
  void DeckOption();
  void cmdGrad_Click();
  void cmdRad_Click();
  void SelectAngle(bool degrees);

  // ---- menus ----
  // Shows the list, the others hidden; a list that holds no lines of its
  // result gets them now.
  void mnuShowList_Click(int list);
  void mnuKonstante_Click();
  void mnuKommastelle_Click();
  void mnuInfo_Click();
  void mnuAboutKVL_Click();
  void mnuZurueck_Click();
  void mnuSchliessen_Click();

 protected:
  // The window's operation on the evaluated inputs and factors: fills
  // pListed (lists[0] the result) or shows its own message and returns false.
  virtual bool Compute() = 0;
  // Empties a list: it shows no result until the next run.
  void EmptyList(int list);
  // The sum window runs one of two operations.
  int pOperation = 1;
  Program& program_;
  ActivationPlace activationPlace_;

 private:
  // Places the controls: every one at load, what the kind re-lays on a resize.
  void Layout(bool load = false);
  void LayoutRow(bool load);
  void LayoutQuad(bool load);
  void LayoutStacked(bool load);
  void PlacePanel();
  void PlaceFactorLabels();
  void PlaceListPanels();
  void RunCaption();
  Single FittingHeight(Single top, Single wanted, Single below) const;
  // Saves and hides the smart calculator, keeps the window's place when
  // savePlace, hides the result window.
  void HideSatellitesAndSave(bool savePlace);
  void KeepSmartInViewBesideMenu();
  // The lists of a run: the result's written, the others waiting to show.
  void ListRun();
  // Writes the list's lines: those the run put above the matrix, then its
  // elements and row separators; `spare` lends its strings' room.
  void FillList(int list, std::vector<std::string> spare = {});
  // Takes the lines of a list that holds its result and is hidden, keeping
  // its scroll and selection for when it shows again; its strings' room is
  // handed back.
  std::vector<std::string> SetListAside(int list);
  void RunFailure(const std::string& message);
  // The run's steps up to the result shown; false where it ended before.
  bool RunToResult();
  // No result: no list shows one, Save result refused, the result grid's cells blank.
  void ForgetResult();
  std::string AutoCopyPath(const std::string& name) const;
  bool NextCell(int input, Long& r, Long& c) const;
  bool PreviousCell(int input, Long& r, Long& c) const;
  // A key in the editor: an ordinary one (step 0), or Return and Tab (1) or
  // Shift+Tab (-1), which check the text, leave it in its cell and go on by
  // `step` cells; a refused text keeps the editor where it is.
  void EditorKey(int input, int step);
  // On from the current cell of `input` to the next (+1) or previous (-1)
  // cell: past the last cell to the next matrix or the run, before the first
  // back to the previous matrix's last cell.
  void GoOn(int input, int step);
  // The keys of each input grid and its cell editor.
  GridCellEditor& Cells(int input) { return *cellEditors[static_cast<std::size_t>(input)]; }
  // Names the control that takes the keys when the one holding them goes.
  void KeepFocusHome();
  void ClearResultFor(const std::vector<Integer>& sizes);
  void ShapeResultPanel(Long rows, Long cols, const char* corner);
  void HideEditors();
  void WaitNotice(bool shown);
  bool SizesMatchResult() const;

  const MatrixWindowDesign& d_;
  // What each popup item stands for: a group letter of the design's
  // popupGroups and the input or list it concerns ('|' a blank item).
  struct PopupEntry {
    char group;
    int index;
  };
  std::vector<PopupEntry> popupEntries;
  std::unique_ptr<smallfrm4> pEvaluator;
  std::unique_ptr<clssmfrm4Faku> pFactorFaku;
  std::vector<std::unique_ptr<GridCellEditor>> cellEditors;
  // What each result list shows. The lists of a 999 x 999 result hold a
  // million lines each, so at most one list holds its lines at a time: the
  // one shown last (none after a run, which hides them all). A list is
  // written from its matrix (pListed) as it shows, under the lines the run
  // put above it, at the scroll and selection it had.
  struct Listing {
    bool ofRun = false;  // the list shows its matrix in pListed
    bool held = true;    // its list box holds the lines it shows
    std::vector<std::string> head;
    int topIndex = 0;
    int listIndex = -1;
  };
  std::vector<Listing> listings_;
  Integer pSavedDecimals = 0;
  Single pGridLoadHeight = 0;  // the inversion grid's height from its load
};

}  // namespace kv
