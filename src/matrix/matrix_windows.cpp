/*
 * Describes the program's matrix windows as data and computes their results: inversion,
 * transposition, products of two to four matrices, and sum or difference. Builder functions fill a
 * design with control names, caption numbers, tags, colours and layout; accessors build it on
 * first use and return a reference, which the window constructors pass to their base class. A
 * window's Compute takes values and factors from the base class, runs the matrix routine and moves
 * the result into pListed, or shows a message and returns false. The product windows share one
 * route, RunChain into ChainProduct, where the design's lists pick the partial products they show.
 */
#include "matrix/matrix_windows.h"

#include <memory>
#include <string>

#include "common/help_pages.h"
#include "common/program.h"
#include "common/rounding.h"
#include "common/settings_state.h"

namespace kv {

namespace {

// These six accessors are stored as d.decimals in the designs. A design is shared and built
// without a Program, so it holds a function that finds the setting later rather than the setting
// itself. The returned reference is the live setting, so writing through it changes the program's
// settings.
Integer& InvPlaces(Program& p) { return p.settings().gDecimalPlacesInv; }
Integer& ProgramPlaces(Program& p) { return p.settings().gDecimalPlaces; }
Integer& KM4Places(Program& p) { return p.settings().gDecimalPlacesKM4; }
Integer& KM3Places(Program& p) { return p.settings().gDecimalPlacesKM3; }
Integer& KM2Places(Program& p) { return p.settings().gDecimalPlacesKM2; }
Integer& ABPlaces(Program& p) { return p.settings().gDecimalPlacesAB; }

// The size fields i, j, k, m, n of the product windows.
MatrixSizeFieldDesign SizeField(int k, const char* ownTag, const char* runTag) {
  // Indexed by k, so k must lie in 0 to 4; nothing checks it. The order is the order of the chain:
  // matrix number k has size field k for its rows and k + 1 for its columns.
  static const char* const fields[] = {"Texti", "Textj", "Textk", "Textm", "Textn"};
  static const char* const labels[] = {"Labeli", "Labelj", "Labelk", "Labelm", "Labeln"};
  // The text numbers run in step with k: k = 2 gives "Textk", "Labelk", 32 and 8. A window whose
  // chain ends earlier replaces the tip of its last field afterwards, because that size then
  // counts the columns of the last matrix.
  return {fields[k], labels[k], Tbl::gTxtMatrixMsg, 30 + k, 6 + k, ownTag, runTag};
}

// Input k (A = 0) of a product window: rows from size field k, columns from k + 1.
MatrixInputDesign ProductInput(int k, const char* copyPrefix, const char* from, const char* factorTag,
                               int countTag = 0) {
  // All these tables have four entries, so k must lie in 0 to 3. Entry k names the controls of one
  // matrix and has to keep the same position in every table.
  static const char* const grids[] = {"GridA", "GridB", "GridC", "GridD"};
  static const char* const editors[] = {"TextA", "TextB", "TextC", "TextD"};
  static const char* const factors[] = {"rTextf1", "rTextf2", "rTextf3", "rTextf4"};
  static const char* const labels[] = {"LabelAA", "LabelBB", "LabelCC", "LabelDD"};
  static const char* const titles[] = {"LabelA", "LabelB", "LabelC", "LabelD"};
  static const char* const cellTags[] = {" *** (1)", " *** (2)", " *** (3)", " *** (4)"};
  static const char* const factorPrompts[] = {"Labelf1", "Labelf2", "Labelf3", "Labelf4"};
  const char letter = static_cast<char>('A' + k);
  // The initialiser is positional and must follow the member order of MatrixInputDesign.
  // Neighbouring inputs share a size field, k + 1 being the columns of this matrix and the rows of
  // the next, which keeps the inner dimensions of a chain equal. For k = 1, prefix
  // "MatrixMulti_ABCD_" and countTag 4008 the result has letter B, size fields 1 and 2, the file
  // names "MatrixMulti_ABCD_B1.txt" and "MatrixMulti_ABCD_B2.txt", and the tag
  // "(ErrMatrixMulti4009)". Without a countTag the last tag is empty.
  return {letter,
          k,
          k + 1,
          grids[k],
          editors[k],
          factors[k],
          labels[k],
          titles[k],
          1 + k,
          7 + k,
          11 + k,
          2 + k,
          13 + k,
          factorTag,
          cellTags[k],
          std::string(copyPrefix) + letter + "1.txt",
          std::string(copyPrefix) + letter + "2.txt",
          std::string(" Matrix ") + letter + " from <" + from + ">:",
          std::string(" Matrix ") + letter + "2 from <" + from + ">:",
          factorPrompts[k],
          countTag > 0 ? "(ErrMatrixMulti" + std::to_string(countTag + k) + ")" : std::string()};
}

// Builds a list design whose menu texts come from gTxtKMResultMenu and whose title comes from
// gTxtKMResultCap, so the three numbers index those two tables. The product index is not set here;
// the chain windows assign it afterwards for lists that show a partial product.
MatrixListDesign ProductList(const char* frame, const char* list, const char* close, const char* menu, int caption,
                             int title, const char* saveMenu, int saveCaption, const char* letters) {
  return {frame, list, close, menu, Tbl::gTxtKMResultMenu, caption, Tbl::gTxtKMResultCap, title, saveMenu,
          Tbl::gTxtKMResultMenu, saveCaption, letters};
}

// What the four product and sum windows share.
void ProductCommon(MatrixWindowDesign& d) {
  // A builder calls this before its own assignments, because some of them replace values set here:
  // the two-matrix product and the sum lower minWidth and minHeight, and the sum switches
  // popupLoadChecksSizes off. Called later, it would undo them.
  d.runTipTable = Tbl::gTxtMatrixTip;
  d.runTip = 1;
  d.resultCaption = 5;
  d.capDecimalsDuringRun = false;
  d.userSaveTitle = " Matrix<S> from <Matrix multiplication>:";
  d.loader = MatrixLoader::CheckedAgainstTyped;
  d.loaderMaxLines = 3000;
  d.minWidth = 10880;
  d.minHeight = 7400;
  d.factorLabelsAtLoad = false;
  d.popupLoadChecksSizes = true;
  d.titlesBold = false;
  d.sizeFieldsBold = false;
  d.factorLabelsOnWindowColor = true;
  d.listHidingGrids = 2;  // A and B
}

// The two chain products: size row, factor column, grids two by two.
MatrixLayoutDesign QuadLayout(Single factorLabelStep, Single radStep, const char* narrowCaption, int mediumCaption) {
  // Returns a whole layout, and the builders assign it over d.layout. Single layout fields that
  // differ, such as startFromBase in the three-matrix window, therefore have to be set after that
  // assignment.
  MatrixLayoutDesign l;
  l.kind = MatrixLayoutKind::Quad;
  l.frameHeight = 2900;
  l.frameMargin = 400;
  l.firstSizePad = l.sizePad = 7;
  l.sizeLabelsBold = true;
  l.factorLabelStep = factorLabelStep;
  l.radStep = radStep;
  l.narrowCaption = narrowCaption;
  l.narrowWidth = 10880;
  l.mediumWidth = 11900;
  l.mediumCaption = mediumCaption;
  l.noticeLeft = 3000;
  l.gridRowHeightMin = 300;
  l.resultFirstTop = {0.7, 0, 0};
  l.resultFirstLeft = {0, 0.7, 0};
  return l;
}

// The chain products' grids: heads in one colour, data columns 1500 to
// 3000 wide, the heading column 1200.
void QuadGrids(MatrixWindowDesign& d) {
  // Copies the head colour as it stands at the time of the call, so a builder that changes
  // headColor must do so before calling this, or the heading column keeps the old colour.
  d.rowHeadColor = d.headColor;
  d.maxColWidth = 3000;
  d.headColWidth = 1200;
}

// Product and sum: size row, factor row, grids one above the other.
MatrixLayoutDesign StackedLayout(Single sizeLabelStep, Single sizeFieldStep, Single angleStep, Single gridTitleGap,
                                 float listTop) {
  // Like QuadLayout this yields a complete layout that replaces d.layout. The five parameters are
  // the measures in which the product and sum windows differ; a further difference is set on
  // d.layout after the assignment, as the sum does with factorLabelGap.
  MatrixLayoutDesign l;
  l.kind = MatrixLayoutKind::Stacked;
  l.frameHeight = 2500;
  l.firstSizePad = 17;
  l.sizePad = 15;
  l.sizeLabelsBold = true;
  l.sizeLabelStep = sizeLabelStep;
  l.sizeFieldStep = sizeFieldStep;
  l.factorLabelStep = angleStep;
  l.gridTitleGap = gridTitleGap;
  l.factorLabelGap = 1000;
  l.listTop = listTop;
  l.resultFirstTop = {0.7, 0, 0};
  l.resultFirstLeft = {0, 0.7, 0};
  return l;
}

// The starting point for the inversion and transposition lists. Inversion takes it unchanged,
// while transposition alters its own copy, so a change here reaches both windows. The members
// stand in the same order as in ProductList.
const MatrixListDesign kResultList{"FrameResultList", "ResultList", "Command2", "mnuShowList", Tbl::gTxtMenu, 18,
                                   Tbl::gTxtMatrixCap, 18, "mnuErgebnisspeichern", Tbl::gTxtMenu, 28, "R"};

MatrixWindowDesign MakeInversion() {
  MatrixWindowDesign d;
  d.className = win::FormMatrixInv.name;
  d.captionElement = 5;
  // One size field is enough for a square matrix. The input below names field 0 for its rows and
  // its columns alike, so typing 4 there means a 4 x 4 matrix.
  d.sizes = {{"Text1", "Label1", Tbl::gTxtMatrixCap, 16, 23, "InvErr901", "InvErr771"}};
  d.inputs = {{'A', 0, 0, "GridAA", "Text2", "rTextf", "LabelX", "Label3", 17, 7, 11, 2, 13, " *** (2)", " *** (1)",
               "MatrixInv1.txt", "MatrixInv2.txt", " Matrix A from <Inverse matrix>:",
               " Matrix A2 from <Inverse matrix>:", "Labelf", ""}};
  d.lists = {kResultList};
  d.square = true;
  d.dataCellsBold = true;
  d.factorDefault = "      1.0";
  d.factorBackspaceByText = true;
  d.factorLabelShade = MatrixWindowDesign::FactorShade::OnConfirm;
  d.editorKeyClearsList = true;
  // Compute depends on this setting: it hands the values to InvertCrout without a factor, because
  // the run has scaled them beforehand. Switched off here alone, the factor would no longer enter
  // the result.
  d.factorScalesValues = true;
  d.moveByTypedSizes = true;
  d.runChecksSizeDigits = true;
  d.sizeKeyShowsEditor = true;
  d.sizesClearResult = true;
  d.loadedCellsPlain = true;
  d.runCaption = 19;
  d.runTipTable = Tbl::gTxtTip;
  d.runTip = 11;
  d.resultCaption = 18;
  d.decimals = InvPlaces;
  d.firstDecimals = 22;
  d.capDecimalsDuringRun = true;
  d.halfEven = true;
  d.failureMessage = "\n\r(ErrInv260509)";
  d.evaluationTag = "(ErrMatrixInv001)";
  d.sizeHandlerTag = "(ErrMatrixInv001)";
  d.saveFailTag = "(ErrMatrixInv005)";
  d.copyFailTag1 = "(ErrMatrixInv002)";
  d.copyFailTag2 = "(ErrMatrixInv003)";
  d.loadFailTag = "(ErrMatrixInv004)";
  d.userSaveTitle = " Matrix from <Inverse matrix>:";
  d.indentedSaves = false;
  d.loader = MatrixLoader::SizesFromFile;
  d.loaderMaxLines = 5000;
  d.deckNumber = 5;
  // The narrowest window whose row still shows every control (the design's
  // 5500 cuts off the angle and run buttons).
  d.minWidth = 9000;
  d.minHeight = 4000;
  d.smartHostKey = "SmartatInv";
  d.helpPage = ShowInfoPageInv;
  d.decimalsPrompt = InputKommastelleInv;
  // Refers to the result window by its class name, the same name that InvResult gives its design.
  // The two must stay equal for the window and its result to belong together.
  d.resultWindow = win::frmInvResultMatrix.name;
  d.backColor = RGB(200, 200, 200);
  d.builtGridAreaColor = RGB(200, 200, 215);
  d.layout.startPlace = 50;
  d.layout.narrowElement = 21;  // "Inv."
  d.layout.narrowWidth = 9750;  // the panel 9250 wide or less
  d.layout.listTop = 0.1929f;
  d.layout.listTopOfBaseHeight = true;
  d.layout.listWidth = 0.45f;
  d.layout.listHeight = 0.8f;
  d.layout.listRefWidth = 0.8f;
  d.layout.listHeightLess = 0.1f;
  d.layout.resultFirstTop = {0.2, 0, 0};
  d.layout.resultFirstLeft = {0, 0.6, 0};
  return d;
}

// Differs from the inversion mainly in having two sizes, no separate result window and a layout
// that is not redone when the window is resized. The factor stays apart from the values and is
// applied in Compute.
MatrixWindowDesign MakeTransposition() {
  MatrixWindowDesign d;
  d.className = win::frmMtransposition.name;
  d.captionElement = 6;
  // Rows and columns have their own first tag, TRSErr901 and TRSErr902, but share TRSErr905 as the
  // second one, so that tag alone does not tell which of the two fields was meant.
  d.sizes = {{"Texti", "Labeli", Tbl::gTxtMatrixMsg, 30, 6, "TRSErr901", "TRSErr905"},
             {"Textj", "Labelj", Tbl::gTxtMatrixMsg, 31, 7, "TRSErr902", "TRSErr905"}};
  // Size field 0 gives the rows and field 1 the columns of A. The result has them exchanged: a 2 x
  // 3 input gives a 3 x 2 list.
  d.inputs = {{'A', 0, 1, "GridA", "TextA", "rTextf", "LabelAA", "LabelA", 1, 7, 11, 2, 13, " *** (2)", " *** (1)",
               "MatrixTransp1.txt", "MatrixTransp2.txt", " Matrix A from <Matrix Transposition>:",
               " Matrix A2 from <Matrix Transposition>:", "Labelf", ""}};
  // A copy, so the two changes below stay out of the inversion window, which uses the same
  // kResultList. The title number 14 matches d.resultCaption further down.
  MatrixListDesign list = kResultList;
  list.title = 14;
  list.saveMenu = "mnuSaveMatrixR";
  d.lists = {list};
  d.runButton = "cmdMatrixTransp";
  d.rowHeadColor = RGB(200, 200, 215);
  d.sizeColumns = false;
  d.factorLabelShade = MatrixWindowDesign::FactorShade::Never;
  d.factorLabelBlankAtLoad = true;
  d.moveByTypedSizes = true;
  d.loadedHeadColor = RGB(220, 235, 200);
  d.loadedAreaOnBackColor = true;
  d.loadShowsPlainSizes = true;
  d.backColor = RGB(200, 200, 200);
  d.runCaption = 15;
  d.runTip = 25;
  d.resultCaption = 14;
  d.decimals = ProgramPlaces;
  d.firstDecimals = 4;
  d.capDecimalsDuringRun = true;
  d.listRowSeparator = Space(5);
  d.failureMessage = "\n\r(ErrMatrixTrans003)";
  d.evaluationTag = "(ErrMatrixTrans003)";
  d.sizeHandlerTag = "(ErrMatrixTrans006)";
  d.saveFailTag = "(ErrMatrixTrans004)";
  d.copyFailTag1 = "(ErrMatrixTrans001)";
  d.copyFailTag2 = "(ErrMatrixTrans002)";
  d.loadFailTag = "(ErrMatrixTrans005)";
  d.userSaveTitle = " Matrix<S> from <Matrix Transposition>:";
  d.savedResultsRounded = true;
  d.loader = MatrixLoader::SizesFromFile;
  d.deckNumber = 6;
  d.minWidth = 12000;
  d.minHeight = 9000;
  d.smartHostKey = "SmartatTrans";
  d.helpPage = ShowInfoPageTrans;
  d.decimalsPrompt = InputKommastelle;
  // Null where the other five designs name a window class: the transposition has no result window
  // of its own, so code that uses resultWindow has to allow for null.
  d.resultWindow = nullptr;
  d.firstStartBlock = false;
  d.closeSavesPlace = false;
  d.backKeepsSmart = true;
  d.layout.startPlace = 50;
  d.layout.relayoutOnResize = false;
  d.layout.listWidth = 0.45f;
  d.layout.listFixedPlaces = true;
  d.statusLabel = true;
  return d;
}

// The result windows: where loading puts them, as the owners' designs do.
MatrixResultDesign ResultDesign(const char* className, const char* grid, Tbl captionTable, int caption,
                                const char* deckFile, Single defaultHeight) {
  // The values 6000 and the colour at the end are common to the result windows; the two-matrix
  // product replaces the back colour afterwards. Members not listed here keep the defaults of
  // MatrixResultDesign, among them the placing values that the callers set.
  return {className, grid, captionTable, caption, deckFile, defaultHeight, 6000, RGB(210, 163, 142)};
}

MatrixResultDesign MakeKM4Result() {
  MatrixResultDesign d = ResultDesign(win::frmKM4ResultMatrix.name, "GridR", Tbl::gTxtKMResultCap, 1,
                                      "DeckKM4ResultMatrix.BIN", 3000);
  d.cornerOnBackColor = true;
  // Placed by fractions, a quarter of the height down and 0.4 of the width across. For a height of
  // 12000 and a width of 16000 that is 3000 and 6400.
  d.topOfHeight = 0.25;
  d.leftOfWidth = 0.4;
  return d;
}

MatrixResultDesign MakeKM3Result() {
  MatrixResultDesign d = ResultDesign(win::frmKM3ResultMatrix.name, "GridR", Tbl::gTxtKMResultCap, 2,
                                      "DeckKM3ResultMatrix.BIN", 3000);
  d.cornerOnBackColor = true;
  // Fixed amounts of 6000 in both directions, where the four-matrix result uses fractions, so
  // these do not grow with the screen.
  d.topPlus = d.leftPlus = 6000;
  d.marginCap = 500;
  return d;
}

// The product and sum results: 0.65 of the screen's height (not width) from the left.
MatrixResultDesign MakePairResult(const char* className, const char* deckFile, Tbl captionTable, int caption) {
  MatrixResultDesign d = ResultDesign(className, "GridR", captionTable, caption, deckFile, 2000);
  // Both fractions refer to the height, the horizontal one included. With a height of 12000 the
  // window stands 6600 from the top and 7800 from the left, whatever the width is.
  d.topOfHeight = 0.55;
  d.leftOfHeight = 0.65;
  return d;
}

// The result designs are function-local statics: built once, on the first call, and alive until
// the program ends, so the reference stays valid for as long as a window needs it.
const MatrixResultDesign& KM4Result() {
  static const MatrixResultDesign d = MakeKM4Result();
  return d;
}
const MatrixResultDesign& KM3Result() {
  static const MatrixResultDesign d = MakeKM3Result();
  return d;
}
const MatrixResultDesign& KM2Result() {
  // The lambda lets the shared pair design be adjusted before it becomes const. It runs a single
  // time, and its three changes concern this window alone, since MakePairResult returns a fresh
  // object to each caller.
  static const MatrixResultDesign d = [] {
    MatrixResultDesign r =
        MakePairResult(win::frmKM2ResultMatrix.name, "DeckKM2ResultMatrix.BIN", Tbl::gTxtKMResultCap, 3);
    r.backColor = RGB(216, 163, 142);
    r.fixedColor = RGB(200, 200, 200);
    r.cornerOnBackColor = true;
    return r;
  }();
  return d;
}
const MatrixResultDesign& PMResult() {
  static const MatrixResultDesign d = [] {
    // Named by the run that fills it (" A + B " or " A - B ").
    MatrixResultDesign r = MakePairResult(win::frmPMResultMatrix.name, "DeckPMResultMatrix.BIN", Tbl::gTxtMatrixCap, 5);
    r.fixedCaption = "Result:Matrix Plus/Minus";
    r.fixedColor = RGB(255, 255, 255);
    return r;
  }();
  return d;
}
const MatrixResultDesign& InvResult() {
  static const MatrixResultDesign d = [] {
    // No place is set for this one, unlike the other four result windows, so the defaults of
    // MatrixResultDesign decide it. Its grid is called "GridBB", not "GridR", and the name has to
    // match the control in the window.
    MatrixResultDesign r = ResultDesign(win::frmInvResultMatrix.name, "GridBB", Tbl::gTxtMatrixCap, 18,
                                        "DeckInvResultMatrix.BIN", 2000);
    r.cornerOnBackColor = true;
    return r;
  }();
  return d;
}

MatrixWindowDesign MakeFourProduct() {
  MatrixWindowDesign d;
  ProductCommon(d);
  d.className = win::FormMatrixKM4.name;
  d.captionElement = 10;
  // Four matrices in a chain need five sizes. With 2, 3, 4, 5 and 6 the inputs are 2 x 3, 3 x 4, 4
  // x 5 and 5 x 6, and the result is 2 x 6.
  d.sizes = {SizeField(0, "M4Err901", "M4Err973"), SizeField(1, "M4Err902", "M4Err983"),
             SizeField(2, "M4Err903", "M4Err993"), SizeField(3, "M4Err904", "M4Err093"),
             SizeField(4, "M4Err905", "M4Err905")};
  const char* from = "Matrix multiplication";
  d.inputs = {ProductInput(0, "MatrixMulti_ABCD_", from, " *** (7)", 4008),
              ProductInput(1, "MatrixMulti_ABCD_", from, " *** (8)", 4008),
              ProductInput(2, "MatrixMulti_ABCD_", from, " *** (5)", 4008),
              ProductInput(3, "MatrixMulti_ABCD_", from, " *** (6)", 4008)};
  // The menus list the whole chain, then ABC, then AB.
  d.lists = {ProductList("FrameResultList", "ResultList", "Command2", "mnuResultList", 1, 1, "mnuSaveMatrixR", 4, "R"),
             ProductList("FrameResultListABC", "ResultListABC", "Command2ABC", "mnuResultListABC", 2, 2,
                         "mnuSaveMatrixABC", 5, "ABC"),
             ProductList("FrameResultListAB", "ResultListAB", "Command2AB", "mnuResultListAB", 3, 3, "mnuSaveMatrixAB", 6,
                         "AB")};
  // Return in a factor field selects the next one's text, so that typing replaces it.
  for (int k = 1; k < 4; ++k) d.inputs[static_cast<std::size_t>(k)].factorSelectedOnArrival = true;
  d.lists[0].popupCaption = 68;  // "Show list: result ABCD"
  d.lists[1].popupCaption = 69;
  // An index into the products of ChainProduct, which has the final result at 0, AB at 1 and ABC
  // at 2. The lists run the other way, from the longest product to the shortest, so the second
  // list takes 2 and the third takes 1. Exchanging the two would show each partial product under
  // the other's title.
  d.lists[1].product = 2;
  d.lists[2].popupCaption = 70;
  d.lists[2].product = 1;
  d.popupGroups = "K|L|I|R|S";
  d.runCaption = 6;
  d.decimals = KM4Places;
  d.loadSetsProgramDecimals = true;
  d.failureMessage = "\n\r(ErrKM4260509)";
  d.evaluationTag = "(ErrMatrixMulti4003)";
  d.sizeHandlerTag = "(ErrMatrixMulti4006)";
  d.saveFailTag = "(ErrMatrixMulti4004)";
  d.copyFailTag1 = "(ErrMatrixMulti4001)";
  d.copyFailTag2 = "(ErrMatrixMulti4002)";
  d.loadFailTag = "(ErrMatrixMulti4005)";
  d.deckNumber = 4;
  d.smartHostKey = "SmartatKM4";
  d.helpPage = ShowInfoPageKM4;
  d.decimalsPrompt = InputKommastelleKM4;
  d.resultWindow = win::frmKM4ResultMatrix.name;
  d.layout = QuadLayout(100, 350, "ABCD", 20);
  d.gridAreaColor = RGB(220, 250, 180);
  d.loadedAreaOnBackColor = true;
  d.builtGridAreaColor = RGB(200, 200, 200);
  QuadGrids(d);
  d.statusLabel = true;
  return d;
}

MatrixWindowDesign MakeThreeProduct() {
  MatrixWindowDesign d;
  ProductCommon(d);
  d.className = win::FormMatrixKM3.name;
  d.captionElement = 9;
  // Three matrices use the four sizes i, j, k and m. The last size belongs to the columns of C and
  // to no further matrix, which is why its tip is replaced below.
  d.sizes = {SizeField(0, "M3Err901", "M3Err973"), SizeField(1, "M3Err902", "M3Err983"),
             SizeField(2, "M3Err903", "M3Err993"), SizeField(3, "M3Err904", "M3Err904")};
  d.sizes[3].tip = 17;  // m is the last size: "columns of matrix C"
  const char* from = "Matrix multiplication";
  d.inputs = {ProductInput(0, "MatrixMulti_ABC_", from, " *** (5)", 3008),
              ProductInput(1, "MatrixMulti_ABC_", from, " *** (6)", 3008),
              ProductInput(2, "MatrixMulti_ABC_", from, " *** (4)", 3008)};
  d.lists = {ProductList("FrameResultList", "ResultList", "Command2", "mnuResultList", 2, 2, "mnuSaveMatrixR", 5, "R"),
             ProductList("FrameResultListAB", "ResultListAB", "Command2AB", "mnuResultListAB", 3, 3, "mnuSaveMatrixAB", 6,
                         "AB")};
  d.inputs[1].factorSelectedOnArrival = true;  // C's selection is left as it is
  d.lists[0].popupCaption = 69;  // "Show list: result ABC"
  d.lists[1].popupCaption = 70;
  // The chain of three has a single partial product, AB, at index 1; the first list shows the
  // final ABC at index 0.
  d.lists[1].product = 1;
  d.popupGroups = "K|IR|L|S";
  d.runCaption = 7;
  d.decimals = KM3Places;
  d.failureMessage = "\n\r(ErrKM3050609)";
  d.evaluationTag = "(ErrMatrixMulti3003)";
  d.sizeHandlerTag = "ErrMatrixMulti3006";
  d.saveFailTag = "(ErrMatrixMulti3004)";
  d.copyFailTag1 = "(ErrMatrixMulti3001)";
  d.copyFailTag2 = "(ErrMatrixMulti3002)";
  d.loadFailTag = "(ErrMatrixMulti3005";  // the design's text, without its closing bracket
  d.deckNumber = 3;
  d.smartHostKey = "SmartatKM3";
  d.helpPage = ShowInfoPageKM3;
  d.decimalsPrompt = InputKommastelleKM3;
  d.resultWindow = win::frmKM3ResultMatrix.name;
  // Must come before the two layout assignments that follow, since it replaces the whole layout
  // and would reset them.
  d.layout = QuadLayout(500, 50, "ABC", 20);
  d.layout.startFromBase = true;
  d.layout.narrowFactorLetters = true;
  d.backColor = RGB(200, 200, 215);
  d.gridAreaColor = RGB(200, 200, 215);
  QuadGrids(d);
  d.statusLabel = true;
  return d;
}

MatrixWindowDesign MakeProduct() {
  MatrixWindowDesign d;
  ProductCommon(d);
  d.className = win::FormMatrixKM2.name;
  d.captionElement = 8;
  d.sizes = {SizeField(0, "M2Err901", "M2Err973"), SizeField(1, "M2Err902", "M2Err983"),
             SizeField(2, "M2Err903", "M2Err903")};
  d.sizes[2].tip = 18;  // k is the last size: "columns of matrix B"
  // The size fields start empty (the sizes themselves are 3 until one is
  // confirmed); the second factor stands five blanks in.
  const char* from = "Matrix multiplication";
  d.inputs = {ProductInput(0, "MatrixMulti_AB_", from, " *** (3)", 2008),
              ProductInput(1, "MatrixMulti_AB_", from, " *** (4)", 2008)};
  d.inputs[1].factorText = "     1.0";
  // Its result is the product: "Save result AB", in the bar and the popup.
  d.lists = {{"FrameResultList", "ResultList", "Command2", "mnuShowList", Tbl::gTxtMenu, 18, Tbl::gTxtKMResultCap, 3,
              "mnuSaveMatrixR", Tbl::gTxtKMResultMenu, 6, "R"}};
  d.dataCellsBold = true;
  d.plainCellNumbers = true;
  // The window design's grids before any size; B's heading column is A's.
  d.loadGridCells = 12;
  d.loadWideCols = 3;
  d.headColOfFirstGrid = true;
  d.graphicalCloseButtons = true;
  d.runCaption = 8;
  d.decimals = KM2Places;
  d.failureMessage = "\n\r(ErrKM2260509)";
  d.evaluationTag = "(ErrMatrixMulti2003)";
  d.sizeHandlerTag = "(ErrMatrixMulti2006)";
  d.saveFailTag = "(ErrMatrixMulti2004)";
  d.copyFailTag1 = "(ErrMatrixMulti2001)";
  d.copyFailTag2 = "(ErrMatrixMulti2002)";
  d.loadFailTag = "(ErrMatrixMulti2005)";
  d.deckNumber = 2;
  // Replaces the larger minimum of 10880 x 7400 from ProductCommon, as this window stacks its
  // grids and has only two of them.
  d.minWidth = 8500;
  d.minHeight = 4000;
  d.smartHostKey = "SmartatKM2";
  d.helpPage = ShowInfoPageKM2;
  d.decimalsPrompt = InputKommastelleKM2;
  d.resultWindow = win::frmKM2ResultMatrix.name;
  // Replaces d.layout as a whole; the narrow caption, the notice place and the minimum row height
  // further down have to stay below this line to survive.
  d.layout = StackedLayout(100, -1, 500, 150, 0.25f);
  d.backColor = RGB(200, 200, 200);
  d.headColor = d.rowHeadColor = d.cornerColor = RGB(200, 200, 200);
  d.layout.narrowCaption = "AB";
  d.layout.narrowWidth = 9500;  // the panel 9000 wide or less
  d.layout.noticeLeft = 3500;
  d.layout.gridRowHeightMin = 300;
  d.loadLastFocusRun = true;
  d.statusLabel = true;
  return d;
}

MatrixWindowDesign MakeSum() {
  MatrixWindowDesign d;
  ProductCommon(d);
  d.className = win::FormMatrixABPM.name;
  d.popupLoadChecksSizes = false;  // its popup loads like the bar's items
  d.captionElement = 7;
  d.sizes = {{"Texti", "Labeli", Tbl::gTxtMatrixMsg, 30, 21, "MABErr901", "MABErr902"},
             {"Textj", "Labelj", Tbl::gTxtMatrixMsg, 31, 22, "MABErr903", "MABErr902"}};
  const char* from = "Matrix A plus/minus B";
  // No countTag is passed, so these inputs carry an empty count tag, unlike those of the product
  // windows.
  d.inputs = {ProductInput(0, "MatrixPlusMinus", from, " *** (3)"), ProductInput(1, "MatrixPlusMinus", from, " *** (4)")};
  // ProductInput(1) chose size fields 1 and 2, as a product needs, but this window has only fields
  // 0 and 1. Both overrides are required: without them B would have j rows and ask for a size
  // field that does not exist. With i = 2 and j = 3, A and B are both 2 x 3.
  d.inputs[1].rowsField = 0;  // B is i x j like A
  d.inputs[1].colsField = 1;
  d.inputs[1].titleCaption = 9;
  d.inputs[1].factorSelectedOnArrival = true;
  // The escape \xF6 is the single byte for the o with umlaut in the Windows Western code page. It
  // ends before the g, which is no hex digit; a letter from a to f in that place would be read as
  // part of the escape.
  d.inputs[1].noInputText = " Hier ist keine Eingabe m\xF6glich.";
  d.lastFactorKeepsFocus = true;
  d.loadLastFocusRun = true;
  d.sizeChecksQuoteAsTyped = true;
  d.lists = {{"FrameResultList", "ResultList", "Command2", "mnuShowList", Tbl::gTxtMenu, 18, Tbl::gTxtMatrixCap, 5,
              "mnuSaveMatrixR", Tbl::gTxtMenu, 28, "R"}};
  d.dataCellsBold = true;
  d.plainCellNumbers = true;
  d.runButton = "cmdAplusB";
  d.headColShare = 1;  // every column equally wide
  d.resultLabels = {{" A + B ", 10}, {" A - B ", 11}};
  d.popupShowList = "ZeigeList";
  d.runCaption = 12;
  d.runTip = 19;
  d.decimals = ABPlaces;
  d.failureMessage = "                              errN1552009 ABPM";
  d.evaluationTag = "(ErrMatrixPM003)";
  d.sizeHandlerTag = "(ErrMatrixPM006)";
  d.saveFailTag = "(ErrMatrixPM004)";
  d.copyFailTag1 = "(ErrMatrixPM001)";
  d.copyFailTag2 = "(ErrMatrixPM002)";
  d.loadFailTag = "(ErrMatrixPM005)";
  d.userSaveTitle = " Matrix<S> from <Matrix Plus/Minus>:";
  d.savedResultsRounded = true;
  d.deckNumber = 1;
  d.minWidth = 8500;
  d.minHeight = 4000;
  d.smartHostKey = "SmartatAB";
  d.helpPage = ShowInfoPageABPM;
  d.decimalsPrompt = InputKommastelleABPM;
  d.resultWindow = win::frmPMResultMatrix.name;
  // Sets factorLabelGap to 1000 among other things, so the line that makes it 500 has to follow.
  d.layout = StackedLayout(500, 350, 1500, 100, 0.15f);
  d.layout.factorLabelGap = 500;  // a shown factor label stands 500 beside its title
  d.backColor = RGB(200, 200, 195);
  d.gridAreaColor = RGB(200, 200, 195);
  d.headColor = d.rowHeadColor = RGB(200, 200, 195);
  d.statusLabel = true;
  return d;
}

// Takes the table by value, so a caller that moves its table in avoids a copy, and gives it back
// with its cells replaced by what ThroughNumberText makes of them. Rows and columns count from 1,
// and a table without rows or columns comes back as it went in.
MatrixTable ThroughText(MatrixTable t) {
  for (long r = 1; r <= t.rows(); ++r)
    for (long c = 1; c <= t.cols(); ++c) t(r, c) = ThroughNumberText(t(r, c));
  return t;
}

}  // namespace

// Multiplies the inputs from left to right and keeps the partial products. It needs at least two
// inputs, none of them null, and one factor for each, as it reads entries 0 and 1 unchecked. For n
// inputs there are n - 1 products: the final one at 0, AB at 1, ABC at 2. On false, products holds
// whatever was finished by then and should not be used.
bool ChainProduct(const std::vector<const MatrixTable*>& inputs, const std::vector<double>& factors,
                  std::vector<MatrixTable>& products) {
  products.assign(inputs.size() - 1, MatrixTable());
  MatrixTable acc;
  if (!ScaledProduct(*inputs[0], factors[0], *inputs[1], factors[1], acc)) return false;
  // With two inputs this loop does not run and the first product is already the final one. With
  // four it runs for C and D, filing AB under 1 and ABC under 2.
  for (std::size_t k = 2; k < inputs.size(); ++k) {
    // The partial product goes through ThroughNumberText before it is used again, so the next step
    // multiplies exactly the values that the list receives. The move leaves acc without defined
    // contents, which is fine because the next call fills it anew.
    products[k - 1] = ThroughText(std::move(acc));
    // The factor of the left side is 1 because the earlier factors are already contained in the
    // partial product. For the 1 x 1 matrices 2, 3 and 4 with factors 1, 1 and 0.5 the first step
    // gives 6 and this one 6 * 1 * 4 * 0.5 = 12. Passing an earlier factor again would count it
    // twice.
    if (!ScaledProduct(products[k - 1], 1, *inputs[k], factors[k], acc)) return false;
  }
  // The final product is stored as computed, without the passage through text that the partial
  // ones get.
  products[0] = std::move(acc);
  return true;
}

// Built on the first call and shared by all later ones, so a design is the same for every window
// of its kind and cannot carry the state of a single window.
const MatrixWindowDesign& FourProductDesign() {
  static const MatrixWindowDesign d = MakeFourProduct();
  return d;
}
const MatrixWindowDesign& ThreeProductDesign() {
  static const MatrixWindowDesign d = MakeThreeProduct();
  return d;
}
const MatrixWindowDesign& ProductDesign() {
  static const MatrixWindowDesign d = MakeProduct();
  return d;
}
const MatrixWindowDesign& SumDesign() {
  static const MatrixWindowDesign d = MakeSum();
  return d;
}

const MatrixWindowDesign& InversionDesign() {
  static const MatrixWindowDesign d = MakeInversion();
  return d;
}

const MatrixWindowDesign& TranspositionDesign() {
  static const MatrixWindowDesign d = MakeTransposition();
  return d;
}

// ---------------------------------------------------------------- inversion

FormMatrixInv::FormMatrixInv(Program& program, WindowSystem& windows)
    : MatrixWindow(program, windows, InversionDesign()) {}

bool FormMatrixInv::Compute() {
  // The run has multiplied the values by the factor already.
  Inversion inv = InvertCrout(ValuesOf(0));
  // Each outcome has its own way out. Apart from a failed check, the failures leave pListed as it
  // was, so the caller has to rely on the return value and not on the list being empty.
  switch (inv.outcome) {
    case InversionOutcome::Inverted:
      // The inverse is read only for this outcome, and it is moved, as inv is discarded right
      // after.
      pListed[0] = std::move(inv.inverse);
      return true;
    case InversionOutcome::LeadingZero:
    case InversionOutcome::TooLarge:
      program_.MsgBox(program_.txt(Tbl::gTxtInvMsg, 17));
      return false;
    case InversionOutcome::Singular:
      program_.MsgBox(program_.txt(Tbl::gTxtInvMsg, 18));
      return false;
    case InversionOutcome::CheckFailed:
      // What failed the check is no inverse: neither it nor an earlier
      // result stays in the list or the grid.
      EmptyList(0);
      // The list and the grid are separate and both have to be emptied. This happens before the
      // message, so the old numbers are gone by the time the user reads it.
      ResultGrid().Clear();
      program_.MsgBox(program_.txt(Tbl::gTxtInvMsg, 19));
      return false;
    case InversionOutcome::NotFinite:
      // Leaves the switch for the general message below, which carries this window's own failure
      // text in place of a text from gTxtInvMsg.
      break;
  }
  program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + design().failureMessage);
  return false;
}

frmInvResultMatrix::frmInvResultMatrix(Program& program, WindowSystem& windows)
    : MatrixResultWindow(program, windows, InvResult()) {}

// ------------------------------------------------------------ transposition

frmMtransposition::frmMtransposition(Program& program, WindowSystem& windows)
    : MatrixWindow(program, windows, TranspositionDesign()) {}

bool frmMtransposition::Compute() {
  MatrixTable r;
  // The factor is passed along here, unlike in the inversion, since this design does not have the
  // run scale the values. The result goes into a local table first, so a failure leaves the
  // previous listing untouched.
  if (!TransposeScaled(ValuesOf(0), FactorOf(0), r)) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + design().failureMessage);
    return false;
  }
  pListed[0] = std::move(r);
  return true;
}

}  // namespace kv

namespace kv {

// ----------------------------------------------------------------- products

namespace {

// The window's chain product into its listings: [0] the result, then AB, ABC.
bool RunChain(MatrixWindow& w, Program& program, std::vector<MatrixTable>& listed) {
  std::vector<const MatrixTable*> inputs;
  std::vector<double> factors;
  // The number of matrices comes from the design, which is how one function serves two, three and
  // four inputs.
  for (int i = 0; i < static_cast<int>(w.design().inputs.size()); ++i) {
    // Stores the address of the window's own table, without copying. The pointers are used only
    // within this call, and the window keeps its tables meanwhile.
    inputs.push_back(&w.ValuesOf(i));
    factors.push_back(w.FactorOf(i));
  }
  std::vector<MatrixTable> products;
  // Works on a local vector, so listed is changed only after the whole chain has succeeded and
  // never mixes new and old results.
  if (!ChainProduct(inputs, factors, products)) {
    program.MsgBox(program.txt(Tbl::gTxtMsg, 1) + w.design().failureMessage);
    return false;
  }
  const auto& lists = w.design().lists;
  // Lists and products are ordered differently, and the product index connects them: in the
  // four-matrix window lists 0, 1 and 2 take products 0, 2 and 1. Because the tables are moved
  // out, two lists of one design must not name the same product, or the second would receive an
  // emptied table. The caller's vector needs at least one entry per list.
  for (std::size_t l = 0; l < lists.size(); ++l) listed[l] = std::move(products[static_cast<std::size_t>(lists[l].product)]);
  return true;
}

}  // namespace

// The three product windows differ only in the design given to the base class; their Compute is
// the same call, and the design decides how many matrices are read and which lists are filled.
FormMatrixKM4::FormMatrixKM4(Program& program, WindowSystem& windows)
    : MatrixWindow(program, windows, FourProductDesign()) {}
bool FormMatrixKM4::Compute() { return RunChain(*this, program_, pListed); }

FormMatrixKM3::FormMatrixKM3(Program& program, WindowSystem& windows)
    : MatrixWindow(program, windows, ThreeProductDesign()) {}
bool FormMatrixKM3::Compute() { return RunChain(*this, program_, pListed); }

FormMatrixKM2::FormMatrixKM2(Program& program, WindowSystem& windows)
    : MatrixWindow(program, windows, ProductDesign()) {}
bool FormMatrixKM2::Compute() { return RunChain(*this, program_, pListed); }

FormMatrixABPM::FormMatrixABPM(Program& program, WindowSystem& windows)
    : MatrixWindow(program, windows, SumDesign()) {}

bool FormMatrixABPM::Compute() {
  MatrixTable s;
  // One Compute serves both the sum and the difference: pOperation is handed on to ScaledSum, and
  // has to be set before the run gets here. As in the other windows, pListed changes only on
  // success.
  if (!ScaledSum(ValuesOf(0), FactorOf(0), ValuesOf(1), FactorOf(1), pOperation, s)) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + design().failureMessage);
    return false;
  }
  pListed[0] = std::move(s);
  return true;
}

// The result windows add no behaviour here; each passes its own design to MatrixResultWindow, and
// what differs between them is kept in those designs.
frmKM4ResultMatrix::frmKM4ResultMatrix(Program& program, WindowSystem& windows)
    : MatrixResultWindow(program, windows, KM4Result()) {}
frmKM3ResultMatrix::frmKM3ResultMatrix(Program& program, WindowSystem& windows)
    : MatrixResultWindow(program, windows, KM3Result()) {}
frmKM2ResultMatrix::frmKM2ResultMatrix(Program& program, WindowSystem& windows)
    : MatrixResultWindow(program, windows, KM2Result()) {}
frmPMResultMatrix::frmPMResultMatrix(Program& program, WindowSystem& windows)
    : MatrixResultWindow(program, windows, PMResult()) {}

}  // namespace kv
