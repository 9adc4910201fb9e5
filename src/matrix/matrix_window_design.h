// What distinguishes one matrix window from another, as data: the shared
// matrix window (matrix_window.h) is built from one of these tables and
// keeps per window only its operation kernel.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/model/control.h"
#include "platform/runtime/vb.h"
#include "texts/text_tables.h"

namespace kv {

class Program;

// One input matrix with its grid, cell editor, factor field and labels.
struct MatrixInputDesign {
  char letter;           // 'A': "Matrix A", captions "a 1, 1", cell messages
  int rowsField;         // index of the size field holding its row count
  int colsField;         // ... and its column count
  const char* grid;      // control names
  const char* editor;
  const char* factorField;
  const char* factorLabel;  // shows the factor in use
  const char* title;        // the grid's title label
  int titleCaption;         // gTxtMatrixCap element of the title
  int factorMessage;        // gTxtMatrixMsg element "Factor for matrix X: "
  int cellErrorMessage;     // gTxtMatrixMsg element "Error in matrix X, cell"
  int factorTip;            // gTxtMatrixTip elements
  int gridTip;
  const char* factorPairTag;  // ends the factor's "!" message, e.g. " *** (2)"
  const char* cellPairTag;    // ends the cell's "!" message, e.g. " *** (1)"
  std::string autoCopy1;      // automatic copies in the user folder
  std::string autoCopy2;
  std::string autoTitle1;
  std::string autoTitle2;
  const char* factorPrompt = "Labelf";  // the factor field's caption label
  std::string countTag;  // ends the loader's entry-count message ("" for none)
  bool factorSelectedOnArrival = false;  // Return in the factor before selects this one's text
  const char* factorText = nullptr;      // its factor field's text at load; nullptr: the window's factorDefault
  // What a key on a cell of its grid that takes none says; nullptr: gTxtMsg element 7.
  const char* noInputText = nullptr;
};

struct MatrixSizeFieldDesign {
  const char* field;     // control name, e.g. "Texti"
  const char* label;     // its label
  Tbl captionTable;      // the label's caption
  int caption;
  int tip;               // gTxtMatrixTip element
  const char* ownTag;    // tag of the Return check, e.g. "M4Err901"
  const char* runTag;    // tag of the check at the run, e.g. "M4Err973"
};

// One listing of the run: the result, or an intermediate product.
struct MatrixListDesign {
  const char* frame;
  const char* list;
  const char* closeButton;
  const char* showMenu;       // menu item that shows the list
  Tbl menuTable;
  int menuCaption;
  Tbl titleTable;             // the list's title line
  int title;
  const char* saveMenu;       // user save of the listed matrix ("" for none)
  Tbl saveTable;
  int saveCaption;
  const char* saveLetter;     // "R", "AB", "ABC": the title's matrix name
  int popupCaption = 0;       // gTxtMenu element of its popup item; 0: the bar item's caption
  int product = 0;            // chain products: 0 the whole chain, 1 AB, 2 ABC
};

enum class MatrixLoader {
  SizesFromFile,   // the file sets the sizes (square for the inversion)
  CheckedAgainstTyped,  // the typed sizes must match the file
};

// A place on the screen: ofHeight x screen height + ofWidth x screen width + plus.
struct ScreenPlace {
  double ofHeight = 0;
  double ofWidth = 0;
  Single plus = 0;
};

// How the window arranges its controls.
enum class MatrixLayoutKind {
  Row,      // fields in one row, the grid below (inversion, transposition)
  Quad,     // size row, factor column, grids two by two (chain products)
  Stacked,  // size row, factor row below, grids one above the other (product, sum)
};

// The window's layout figures, in twips.
struct MatrixLayoutDesign {
  MatrixLayoutKind kind = MatrixLayoutKind::Row;
  Single startPlace = 100;       // Top and Left at load
  Single frameHeight = 2000;     // the input panel Frame1
  Single frameMargin = 500;      // window width less the panel's width
  int firstSizePad = 0;          // blanks before the first size label's caption
  int sizePad = 0;               // ... before the others
  bool sizeLabelsBold = false;   // bold 10 point, centred over their fields
  Single sizeLabelStep = 100;    // from a size field's right edge to the next size label
  Single sizeFieldStep = -1;     // ... to the next size field; -1: under its label
  Single factorLabelStep = 500;  // from the last size field to the first factor label
  Single factorFieldWidth = 2500;
  Single radStep = 100;          // Quad: from cmdGrad's right edge to cmdRad
  Single gridTitleGap = 100;     // from the panel to the grid titles
  Single gridGap = 800;          // Quad: allowance taken from each grid's height
  bool relayoutOnResize = true;  // false: the load places stay (transposition)
  const char* narrowCaption = "";  // the run button's caption on a narrow window
  int narrowElement = 0;         // ... as a gTxtMatrixCap element instead
  Single narrowWidth = 0;        // ... at this window width or less
  Single mediumWidth = 0;        // below it the run button reads mediumCaption
  int mediumCaption = 0;         // gTxtMatrixCap element
  ScreenPlace resultFirstTop, resultFirstLeft;  // the result window's first-start place
  // The list panels: top as a fraction of the window's width (or of the
  // reference height), left 0.45 (further panels 0.55) of the width.
  float listTop = 0.15f;
  bool listTopOfBaseHeight = false;
  float listWidth = 0.5f, listHeight = 0.75f;  // fractions of the window's size
  float listRefWidth = 1;      // reference width of the panel's contents, times gBaseWidth
  float listHeightLess = 0.15f;  // the list is this times gBaseHeight shorter than its panel
  bool listFixedPlaces = false;  // list at (300, 900), its button at (100, 300)
  // After the load layout at 12000 x 9000 the window takes the reference
  // size gBaseWidth x gBaseHeight, 0.0088 and 0.0121 of it from the left
  // and top, on every screen (three-matrix window).
  bool startFromBase = false;
  // On a screen narrower than 8500 the factor captions shrink to "FA", "FB" ...
  bool narrowFactorLetters = false;
  Single noticeLeft = 4500;  // the running notice, below the input panel
  Single factorLabelGap = 500;  // from a grid's title to its factor label
  Single gridRowHeightMin = 0;  // the input grids' rows at least this high (0: the font's)
};

struct MatrixWindowDesign {
  const char* className;
  int captionElement;  // gTxtMatrixModuleName
  std::vector<MatrixSizeFieldDesign> sizes;
  std::vector<MatrixInputDesign> inputs;
  std::vector<MatrixListDesign> lists;  // lists[0] is the result's
  bool square = false;          // one size field for rows and columns
  bool dataCellsBold = false;
  // Whether building the grids widens the columns to the grid (false: the
  // columns keep the widths they have).
  bool sizeColumns = true;
  // The input grids before any size is confirmed: loadGridCells rows and as
  // many columns, heading row and column included (1: the corner alone),
  // columns 1 to loadWideCols 1200 twips wide.
  Long loadGridCells = 1;
  Long loadWideCols = 0;
  // The factor field's text at load; Backspace empties it at once while its
  // trimmed text is "1.0" (factorBackspaceByText) or whenever its value is 1.
  const char* factorDefault = "1.0";
  bool factorBackspaceByText = false;
  // When the factor label takes the confirmed factor's colour: on every
  // showing, only when a factor is confirmed in its field, or never; and
  // whether it is blank until a factor is confirmed or a run shows one.
  enum class FactorShade { Always, OnConfirm, Never };
  FactorShade factorLabelShade = FactorShade::Always;
  bool factorLabelBlankAtLoad = false;
  // Every key in a cell editor empties the result list (it no longer
  // belongs to the matrix being typed).
  bool editorKeyClearsList = false;
  // The run multiplies the evaluated values by their factor before it keeps
  // them (and writes their copy); the kernel then takes them as they are.
  bool factorScalesValues = false;
  // Return in a cell editor moves on by the sizes as the fields read now,
  // confirmed or not (else by the grid's own sizes).
  bool moveByTypedSizes = false;
  // Building the grids for new sizes empties the result window's cells.
  bool sizesClearResult = false;
  // A loaded matrix: its cells not bold; its heads in this colour (0: as
  // the grid was built); the size fields showing the sizes without the
  // leading blank ("3" instead of " 3").
  bool loadedCellsPlain = false;
  Color loadedHeadColor = 0;
  bool loadedAreaOnBackColor = false;  // a loaded grid's area beyond its cells in the window's colour
  bool loadShowsPlainSizes = false;
  const char* runButton = "Command1";
  bool plainCellNumbers = false;  // "(2;3)" in cell messages instead of "( 2; 3)"
  Tbl runCaptionTable = Tbl::gTxtMatrixCap;
  int runCaption = 0;
  Tbl runTipTable = Tbl::gTxtMatrixTip;
  int runTip = 1;
  int resultCaption = 5;        // gTxtMatrixCap element: the result's title
  // What a run writes into the result grid's corner cell and, when its
  // captionTail is set, the result window's caption after it: gTxtMatrixCap
  // element 5 joined with that element. One per run button, in the order of
  // the buttons (the sum window's second button is the difference).
  struct ResultLabel {
    const char* corner;
    int captionTail;
  };
  std::vector<ResultLabel> resultLabels{{" Matrix R:", 0}};
  Integer& (*decimals)(Program&);  // the window's decimal places
  Integer firstDecimals = 4;    // its value when the window loads
  bool capDecimalsDuringRun = false;  // held at 22 while computing
  bool loadSetsProgramDecimals = false;  // loading also sets gDecimalPlaces to 4
  bool halfEven = false;        // grid rounding; else half up on the text
  std::string listRowSeparator;  // line after each row of a listing
  const char* failureMessage;   // the run's own failure message, after "Error! "
  const char* evaluationTag;    // "(ErrMatrixInv001)": run-time failure of the pass
  const char* sizeHandlerTag;   // run-time failure of a size field
  const char* saveFailTag;      // a user save that cannot be written
  const char* copyFailTag1;     // an automatic copy of the texts that cannot be written
  const char* copyFailTag2;     // ... of the values
  const char* loadFailTag;
  const char* userSaveTitle;    // " Matrix<S> from <...>:"; <S> becomes the matrix name
  bool indentedSaves = true;
  bool savedResultsRounded = false;  // user saves of R write the grid texts
  MatrixLoader loader = MatrixLoader::CheckedAgainstTyped;
  std::size_t loaderMaxLines = 3000;
  Integer deckNumber;           // SaveWindowPosition / RestoreWindowPosition
  Single minWidth, minHeight;
  const char* smartHostKey;
  void (*helpPage)(Program&);
  void (*decimalsPrompt)(Program&);
  const char* resultWindow;     // class of the separate result window, or nullptr
  bool firstStartBlock = true;
  bool closeSavesPlace = true;  // the close box keeps the place (Back and Exit always do)
  // Back leaves a shown smart calculator open in front of the matrix menu,
  // for the user to go on calculating with it (transposition); else Back
  // saves and hides it.
  bool backKeepsSmart = false;
  Color backColor = RGB(200, 200, 210);
  Color panelColor = RGB(220, 200, 200);
  Color gridAreaColor = RGB(200, 200, 200);  // the input grids beyond their cells
  std::optional<Color> builtGridAreaColor;    // ... once the grids are built, where it changes
  // The input grids' heads: fixed cells and column heads, row heads, corner.
  Color headColor = RGB(200, 200, 215);
  Color rowHeadColor = RGB(200, 200, 200);
  Color cornerColor = RGB(200, 200, 215);
  // Data columns of a built grid: at least 1500 and at most maxColWidth
  // (0: no bound); the heading column headColWidth, or where that is 0
  // headColShare of a data column; with headColOfFirstGrid the later grids
  // take the first grid's heading column.
  Single maxColWidth = 0;
  Single headColWidth = 0;
  float headColShare = 0.6f;
  bool headColOfFirstGrid = false;
  // The result panels' Close buttons are graphical and show the panel's grey.
  bool graphicalCloseButtons = false;
  bool titlesBold = true;       // the grids' title labels
  bool sizeFieldsBold = true;
  bool factorLabelsOnWindowColor = false;  // a shown factor label takes the window's colour
  MatrixLayoutDesign layout;
  // The popup's groups in order, '|' between them: K decimals, S show lists,
  // I save inputs, R save listed results, L load inputs.
  const char* popupGroups = "KS|IR|L";
  const char* popupShowList = nullptr;  // the popup's list item keeps this design caption
  bool statusLabel = false;
  bool factorLabelsAtLoad = true;  // false: shown once the grids are built     // LabelZustandanzeige: "End of calculation" after a run
  // Once the grids are built, the run takes the sizes they were built for;
  // where this is set (inversion) it first refuses a size field holding
  // anything but digits, quoting the field as it stands.
  bool runChecksSizeDigits = false;
  // A key in a size field shows the cell editor again (inversion).
  bool sizeKeyShowsEditor = false;
  // The popup's load items stop at the Load menu's warning of an empty size
  // field (the bar's items warn when the menu opens, then load all the same).
  bool popupLoadChecksSizes = false;
  int listHidingGrids = 0;  // a double click on one of the first this many grids hides the result list
  bool lastFactorKeepsFocus = false;  // Return in the last factor field leaves the focus there
  bool loadLastFocusRun = false;      // a load of the last matrix hands the focus to the run button
  bool sizeChecksQuoteAsTyped = false;  // a field's own check quotes its text as typed, not cleaned
};

}  // namespace kv
