#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "calc/smart/smallfrm4.h"
#include "calc/smart/smallfrm4b.h"
#include "common/folder_state.h"
#include "common/settings_state.h"
#include "common/window_positions.h"
#include "matrix/lgs_result_window.h"
#include "matrix/lgs_state.h"
#include "matrix/lgs_window.h"
#include "matrix/matrix_cell_evaluation.h"
#include "matrix/matrix_file.h"
#include "platform/model/list_box.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"
#include "support/bytes_read.h"
#include "support/matrix_fixture.h"
#include "support/screen_cover.h"
#include "support/test_files.h"
#include "support/trap_pipe.h"

namespace kv {
namespace {

class LgsWindowTest : public ::testing::Test, protected test::ModuleFixture {
 protected:
  LgsWindowTest() {
    test::RegisterMatrixWindows(*this);
    Register<smallfrm4>();
    Register<smallfrm4b>();
  }

  frmLGS& W() { return p.windows().form<frmLGS>("frmLGS"); }
  frmLGSResultMatrix& R() { return p.windows().form<frmLGSResultMatrix>("frmLGSResultMatrix"); }

  void Show() { W().Show(); }
  void EnterSize(const std::string& n) {
    W().Text1.userType(n);
    W().Text1.userKey(13, 0, 13);
  }
  void TypeCell(const std::string& text) {
    W().Text2.userType(text);
    W().Text2.userKey(13, 0, 13);
  }
  // Sets up an n x n system with the cells as given, row by row, b last in each row.
  void System(int n, const std::vector<std::string>& cells) {
    EnterSize(std::to_string(n));
    for (const std::string& c : cells) TypeCell(c);
  }
  std::vector<std::string> Results(int n) {
    std::vector<std::string> out;
    for (int i = 1; i <= n; ++i) out.emplace_back(R().GridR.TextMatrix(i, 1));
    return out;
  }
};

TEST_F(LgsWindowTest, TypingASystemRunsCellByCellToTheRunButtonAndSolvesIt) {
  Show();
  EnterSize("2");
  FlexGrid& g = W().Grid1;
  EXPECT_EQ(W().Label3.Caption(), "Calculation 2 unknowns with 2 equations" + std::string(9, ' '));
  ASSERT_EQ(g.Rows(), 3);
  ASSERT_EQ(g.Cols(), 6);
  EXPECT_TRUE(W().Text2.Visible());
  EXPECT_EQ(g.TextMatrix(1, 1), "");
  for (const std::string c : {"1", "1", "3", "1", "-1"}) TypeCell(c);
  EXPECT_EQ(g.TextMatrix(2, 4), "");  // the placeholder of b(2) is gone
  TypeCell("1");
  EXPECT_EQ(W().ActiveControl(), &W().cmdRun);
  const std::vector<std::vector<std::string>> grid = {
      {"", "x 1", "x 2", "", "bi"}, {" 1", "1", "1", " ", "3"}, {" 2", "1", "-1", " ", "1"}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 5; ++c) EXPECT_EQ(g.TextMatrix(r, c), grid[r][c]) << r << "," << c;

  W().cmdRun.userClick();
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Results(2), (std::vector<std::string>{" 2", " 1"}));
  EXPECT_TRUE(R().Visible());
  EXPECT_EQ(p.part<LgsState>().gLGSResultRows, 2);

  // Cell texts as typed and the evaluated values land in the user folder.
  const auto vector2 = ReadLines(User("LGSVECTOR2.TXT"));
  ASSERT_EQ(vector2.size(), 11u);
  EXPECT_EQ(vector2[9], MatrixEntryLine(" 3"));
  const std::string matrix1 = Bytes(User("LGSMATRIX1.TXT"));
  EXPECT_NE(matrix1.find("ROWS: 2\r\nCOLUMNS: 2\r\n\r\nSTARTDAT:\r\n" + MatrixEntryLine("1") + "\r\n"),
            std::string::npos);
  EXPECT_EQ(matrix1.substr(matrix1.size() - 2), "\r\n");
}

// The user folder is gone: each automatic copy that cannot be written is
// said with its path and tag, and the system is solved all the same.
TEST_F(LgsWindowTest, AnAutomaticCopyThatCannotBeWrittenIsNamedWithItsPath) {
  Show();
  System(2, {"1", "1", "3", "1", "-1", "1"});
  p.folders().gDataFolder = tp.documents + "/gone";
  tp.fakes.messageBox->calls.clear();
  W().cmdRun.userClick();
  const std::string gone = "Error! \n\r<      " + tp.documents + "/gone/LGS";
  // The smart calculator, loaded to evaluate the cells, says once that the
  // folder's stores cannot be read; the run goes on.
  std::vector<std::string> said = Messages();
  ASSERT_FALSE(said.empty());
  EXPECT_NE(said.front().find(p.txt(Tbl::gTxtGuardMsg, 103)), std::string::npos);
  said.erase(said.begin());
  EXPECT_EQ(said, (std::vector<std::string>{gone + "MATRIX2.TXT      >\n\r(ErrLGL004)",
                                            gone + "MATRIX1.TXT      >\n\r(ErrLGL003)"}));
  EXPECT_EQ(Results(2), (std::vector<std::string>{" 2", " 1"}));
}

// Anzeigen is a public member without effect: the typed system, the result
// window and the messages stay as they were.
TEST_F(LgsWindowTest, AnzeigenChangesNothing) {
  Show();
  System(2, {"1", "1", "3", "1"});
  const FlexGrid& g = W().Grid1;
  std::vector<std::string> before;
  for (int r = 0; r < g.Rows(); ++r)
    for (int c = 0; c < g.Cols(); ++c) before.emplace_back(g.TextMatrix(r, c));
  W().Anzeigen();
  std::vector<std::string> after;
  for (int r = 0; r < g.Rows(); ++r)
    for (int c = 0; c < g.Cols(); ++c) after.emplace_back(g.TextMatrix(r, c));
  EXPECT_EQ(after, before);
  EXPECT_TRUE(W().Text2.Visible());
  if (Form* result = p.windows().loadedForm("frmLGSResultMatrix")) {
    EXPECT_FALSE(result->Visible());
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(LgsWindowTest, GridOfThreeEquationsHoldsItsPlaceholdersAndWidths) {
  Show();
  W().Frame2.setWidth(9000);
  EnterSize("3");
  FlexGrid& g = W().Grid1;
  ASSERT_EQ(g.Rows(), 4);
  ASSERT_EQ(g.Cols(), 7);
  const std::vector<std::string> row2 = {" 2", "a 2, 1", "a 2, 2", "a 2, 3", " ", "b 2,0", " 2"};
  for (int c = 0; c < 7; ++c) EXPECT_EQ(g.TextMatrix(2, c), row2[c]);
  EXPECT_EQ(g.TextMatrix(0, 5), "bi");
  EXPECT_FLOAT_EQ(g.ColWidth(1), 1782);
  EXPECT_FLOAT_EQ(g.ColWidth(5), 1782);
  EXPECT_FLOAT_EQ(g.ColWidth(0), 891);
  EXPECT_FLOAT_EQ(g.ColWidth(6), 891);
  EXPECT_FLOAT_EQ(g.ColWidth(4), 18);

}

// Going back to a cell of a typed system: Return moves the editor on to the
// next cell, which keeps what it holds (a right-hand side with a "b" in it
// too), and the keys go on there; the size field, which empties itself when
// it gets the focus, never takes them, nor after a click on the bare window.
TEST_F(LgsWindowTest, ReturnOnATypedCellMovesOnAndKeepsEveryTypedCell) {
  Show();
  System(2, {"1", "1", "abs(-3)", "1", "-1", "1"});
  FlexGrid& g = W().Grid1;
  ASSERT_EQ(W().ActiveControl(), &W().cmdRun);
  struct Step {
    Long row, col;  // the cell clicked
    const char* typed;
    Long nextRow, nextCol;
    const char* nextText;
  };
  const Step steps[] = {
      {1, 1, "", 1, 2, "1"},
      {1, 2, "", 1, 4, "abs(-3)"},
      {1, 4, "", 2, 1, "1"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.row) + "," + std::to_string(s.col));
    g.setRow(s.row);
    g.setCol(s.col);
    W().Grid1_Click();
    W().Text2.userType(s.typed);
    W().Text2.userKey(13, 0, 13);
    EXPECT_TRUE(W().Text2.Visible());
    EXPECT_EQ(W().ActiveControl(), &W().Text2);
    EXPECT_EQ(g.Row(), s.nextRow);
    EXPECT_EQ(g.Col(), s.nextCol);
    EXPECT_EQ(W().Text2.Text(), s.nextText);
    EXPECT_EQ(W().Text2.SelLength(), Len(s.nextText));  // typing replaces it
  }
  EXPECT_EQ(g.TextMatrix(1, 1), "1");
  EXPECT_EQ(g.TextMatrix(1, 4), "abs(-3)");

  // A click on the bare window puts the editor away and leaves the keys with the grid.
  W().userClick();
  EXPECT_FALSE(W().Text2.Visible());
  EXPECT_EQ(W().ActiveControl(), &W().Grid1);
  EXPECT_EQ(W().Text1.Text(), "2");
  W().cmdRun.userClick();
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Results(2), (std::vector<std::string>{" 2", " 1"}));
}

// The cell editor goes when a click takes the keys to another field, and
// the cell keeps what it holds.
TEST_F(LgsWindowTest, TheCellEditorGoesWhenTheFocusLeavesIt) {
  Show();
  EnterSize("2");
  FlexGrid& g = W().Grid1;
  for (Control* field : std::initializer_list<Control*>{&W().Text1, &W().rTextf}) {
    SCOPED_TRACE(field->Name());
    g.userClickCell(1, 2);
    ASSERT_TRUE(W().Text2.Visible());
    ASSERT_EQ(W().ActiveControl(), &W().Text2);
    const std::string cell(g.TextMatrix(1, 2));
    field->userMouseDown(vbLeftButton, 0, 2, 2);
    field->userMouseUp(vbLeftButton, 0, 2, 2);
    field->userMouseClick();
    EXPECT_EQ(W().ActiveControl(), field);
    EXPECT_FALSE(W().Text2.Visible());
    EXPECT_EQ(g.TextMatrix(1, 2), cell);
  }
}

TEST_F(LgsWindowTest, CellsHoldFormulasAndTheFactorScalesOnlyTheMatrix) {
  struct Case { std::string factor; std::vector<std::string> cells; std::vector<std::string> shown; std::string label; };
  const std::vector<Case> cases = {
      {"", {"2*2", "(1+1)!"}, {" .5"}, "1"},
      // A factorial and an E number in one text, and a factorial written with an E.
      {"", {"3!+1E2", "212"}, {" 2"}, "1"},
      {"", {"1E2+3!", "3!+1E2"}, {" 1"}, "1"},
      {"", {"20!", "20!*3"}, {" 3"}, "1"},
      {"2", {"1", "1", "3", "1", "-1", "1"}, {" 1", " .5"}, " 2"},
      {"0", {"4", "2"}, {" .5"}, "1"},
      {"(2)!+1", {"1", "6"}, {" 2"}, " 3"},
      {"3!+1E1", {"1", "32"}, {" 2"}, " 16"},
  };
  for (const Case& c : cases) {
    Show();
    if (!c.factor.empty()) {
      W().rTextf.setText(c.factor);
      W().rTextf.userKey(13, 0, 13);
    }
    const int n = c.cells.size() == 2 ? 1 : 2;
    System(n, c.cells);
    W().cmdRun.userClick();
    EXPECT_TRUE(Messages().empty()) << c.factor;
    EXPECT_EQ(Results(n), c.shown) << c.factor;
    EXPECT_EQ(W().Label4.Caption(), "Factor for matrix A: " + c.label + "   ");
    EXPECT_TRUE(W().Label4.Visible());
  }
}

TEST_F(LgsWindowTest, RefusedInputEndsTheRunWithItsMessage) {
  struct Case { std::string size; std::vector<std::string> cells; std::string message; };
  const std::vector<Case> cases = {
      {"2", {"3!5+1", "0", "1", "0", "1", "1"}, "Input error!  *** !5 *** 3"},
      {"1", {"172!", "1"}, "You are above the limit of 170 for factorials!  *** 172 *** "},
      {"1", {"0", "1"},
       "Diagonal term ( 1; 1) is zero.\n\r\rChange the sequence of rows or columns"},
      {"2", {"1", "1", "1", "2", "2", "5"},
       "The two equations represent parallel lines:\n\rThe system of equation has no solutions."},
  };
  for (const Case& c : cases) {
    tp.fakes.messageBox->calls.clear();
    Show();
    System(std::stoi(c.size), c.cells);
    W().cmdRun.userClick();
    ASSERT_EQ(Messages().size(), 1u) << c.message;
    EXPECT_EQ(Messages()[0], c.message);
    EXPECT_FALSE(R().Visible());
    EXPECT_FALSE(W().LabelZustandanzeige2.Visible());
  }
  // A size field that is not a whole number is refused before anything is evaluated.
  tp.fakes.messageBox->calls.clear();
  W().Text1.setText("3a");
  W().cmdRun_Click();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "Input error! <      3a      >" + std::string(30, ' ') + "GzErr901");
}

TEST_F(LgsWindowTest, AFailedCellStopsTheRunBeforeTheSolver) {
  // x + y = 3, x - y = 1 with one cell replaced; a failed cell never counts as 0.
  struct Case { Long row, col; std::string cell, factor, message, poleMessage = {}; };
  const std::string overflow = "Error! \n\r(ErrClass041)";
  const std::vector<Case> cases = {
      {1, 2, "2,5", "", "Use < . > (dot) instead of < , > (comma) for input ... (2,5)"},
      {2, 4, "1,", "", "Use < . > (dot) instead of < , > (comma) for input ... (1,)"},
      {1, 1, "1E308*10", "", overflow},
      {2, 1, std::string(400, '9'), "", overflow},
      {1, 1, "1E300", "1E300", "Error! \n\r(ErrLGL007)"},
      // A pole names its cell after the evaluator's word.
      {2, 1, "TAN(90)", "", " Infinite!", "Coefficient matrix / cell( 2; 1)"},
      {1, 4, "TAN(90)", "", " Infinite!", "Column vector / cell( 1)"},
  };
  for (const Case& c : cases) {
    tp.fakes.messageBox->calls.clear();
    Show();
    W().rTextf.setText(c.factor.empty() ? "1" : c.factor);
    W().rTextf.userKey(13, 0, 13);
    System(2, {"1", "1", "3", "1", "-1", "1"});
    W().Grid1.setTextMatrix(c.row, c.col, c.cell);  // as typed without Return or loaded
    W().cmdRun.userClick();
    std::vector<std::string> said{c.message};
    if (!c.poleMessage.empty()) said.push_back(c.poleMessage);
    EXPECT_EQ(Messages(), said) << c.cell;
    EXPECT_FALSE(R().Visible()) << c.cell;
    EXPECT_TRUE(W().gSolution.empty()) << c.cell;  // the solver never ran
    EXPECT_FALSE(W().LabelZustandanzeige2.Visible());
  }
  // An untouched placeholder is the one cell that counts as 0. A grid built
  // anew: the size the grid has would keep the system typed above.
  tp.fakes.messageBox->calls.clear();
  W().rTextf.setText("1");
  W().rTextf.userKey(13, 0, 13);
  EnterSize("1");
  EnterSize("2");
  W().Grid1.setTextMatrix(1, 1, "2");
  W().Grid1.setTextMatrix(1, 4, "4");
  W().Grid1.setTextMatrix(2, 2, "4");
  W().Grid1.setTextMatrix(2, 4, "8");
  W().cmdRun.userClick();
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  EXPECT_EQ(W().Grid1.TextMatrix(1, 2), "0");
  EXPECT_EQ(Results(2), (std::vector<std::string>{" 2", " 2"}));
}

// Return on an empty cell moves on to an empty next cell, whichever move it
// is (next coefficient, right-hand side, next row): the next number typed
// stands alone.
TEST_F(LgsWindowTest, ReturnOnAnEmptyCellLeavesTheNextCellEmpty) {
  Show();
  EnterSize("2");
  FlexGrid& g = W().Grid1;
  struct Step {
    std::string typed;
    Long row, col;  // the cell the editor moves to
  };
  for (const Step& s : {Step{"7", 1, 2}, Step{"", 1, 4}, Step{"", 2, 1}, Step{"", 2, 2}, Step{"5", 2, 4}}) {
    TypeCell(s.typed);
    EXPECT_EQ(g.Row(), s.row) << s.typed;
    EXPECT_EQ(g.Col(), s.col) << s.typed;
    EXPECT_EQ(W().Text2.Text(), "") << s.row << "," << s.col;
    EXPECT_EQ(g.TextMatrix(s.row, s.col), "") << s.row << "," << s.col;
  }
  TypeCell("3");
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  const std::vector<std::vector<std::string>> cells = {{"7", "", " ", ""}, {"", "5", " ", "3"}};
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(g.TextMatrix(r, c), cells[r - 1][c - 1]) << r << "," << c;
}

// The size field may hold any number typed after its last Return; one beyond
// every count moves the editor on as a large size does (it once overflowed the
// conversion and left the editor where it was).
TEST_F(LgsWindowTest, ANumberBeyondEveryCountInTheSizeFieldMovesTheEditorOn) {
  for (const std::string typed : {"99999999999", "1e308", "-99999999999"}) {
    Show();
    EnterSize("2");
    W().Text1.setText(typed);
    TypeCell("5");
    const bool large = typed[0] != '-';
    EXPECT_EQ(W().Grid1.TextMatrix(1, 1), "5") << typed;
    EXPECT_EQ(W().Grid1.Col(), large ? 2 : 1) << typed;
    EXPECT_EQ(W().Text2.Text(), large ? "" : "5") << typed;
    EXPECT_EQ(Messages(), std::vector<std::string>{}) << typed;
  }
}

// Run! before a number of equations was confirmed says what to do, and the
// size field takes the focus, emptied for the number to be typed afresh.
TEST_F(LgsWindowTest, RunBeforeAConfirmedSizeAsksForTheNumberOfEquations) {
  const std::string ask = "Enter number of equations\n\rInput: finalise with return key";
  for (const std::string typed : {"", "2"}) {
    tp.fakes.messageBox->calls.clear();
    Show();
    W().Text1.SetFocus();
    W().Text1.userType(typed);
    W().cmdRun.SetFocus();
    W().cmdRun.userClick();
    EXPECT_EQ(Messages(), std::vector<std::string>{ask}) << typed;
    EXPECT_EQ(W().ActiveControl(), &W().Text1) << typed;
    EXPECT_EQ(W().Text1.Text(), "") << typed;
    EXPECT_FALSE(R().Visible());
    EXPECT_FALSE(W().LabelZustandanzeige2.Visible());
  }
}

TEST_F(LgsWindowTest, SizeFieldTakesOneToMaxUnknownsAndNeverWritesIntoACell) {
  Show();
  EnterSize("2");
  W().Grid1.setTextMatrix(1, 1, "7");
  W().Grid1.setRow(1);
  W().Grid1.setCol(1);
  W().Text1.SetFocus();  // empties the size field
  W().Text1.userType("12");
  EXPECT_EQ(W().Grid1.TextMatrix(1, 1), "7");
  for (const std::string& size : std::vector<std::string>{"0", "", "1000", "00", std::string(400, '9')}) {
    tp.fakes.messageBox->calls.clear();
    W().Text1.SetFocus();
    W().Text1.setText(size);
    W().Text1.userKey(13, 0, 13);
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"Input error! <      " + size + "      >" + std::string(30, ' ') + "GzErr901"})
        << size;
    EXPECT_EQ(W().Grid1.Rows(), 3) << size;
    tp.fakes.messageBox->calls.clear();
    W().cmdRun.userClick();
    EXPECT_EQ(Messages().size(), 1u) << size;
  }
  EXPECT_EQ(W().Grid1.TextMatrix(1, 1), "7");
  EnterSize("999");
  EXPECT_EQ(W().Grid1.Rows(), 1000);
}

TEST_F(LgsWindowTest, GridLiesBelowTheBandAndANewSizeStartsFromAnEmptyGrid) {
  Show();
  const Single bandBottom = W().Frame2.Top() + W().Frame2.Height();
  FlexGrid& g = W().Grid1;
  auto black = [&](Long r, Long c) {
    const auto& back = g.cellAt(r, c).format.back;
    return back && *back == RGB(0, 0, 0);
  };
  for (const std::string size : {"3", "5", "2", "40"}) {
    EnterSize(size);
    const Long n = std::stol(size);
    EXPECT_GE(g.Top(), bandBottom) << size;
    EXPECT_LE(g.Top() + g.Height(), W().ScaleHeight()) << size;
    for (Long c = 1; c < g.Cols(); ++c) {
      const std::string head(g.TextMatrix(0, c));
      const std::string expected = c <= n ? "x" + Str(c) : c == n + 2 ? "bi" : "";
      EXPECT_EQ(head, expected) << size << " column " << c;
    }
    // Only the separator column is black; the b column stays as new.
    for (Long c = 1; c <= n + 2 && c <= 8; ++c)
      EXPECT_EQ(black(1, c), c == n + 1) << size << " column " << c;
    EXPECT_EQ(g.TextMatrix(1, n + 2), "b 1,0");
  }
}

TEST_F(LgsWindowTest, ResultWindowShowsEveryUnknown) {
  for (int n : {1, 3, 4, 6, 15}) {
    // As in a new session: the result window hidden, its place file holding
    // the small window an earlier run left, which the activation restores.
    if (Form* r = p.windows().loadedForm("frmLGSResultMatrix")) r->Hide();
    WriteDeckRecord(R().DeckPath(), DeckRecord{6000, 6000, 1870, 6000});
    Show();
    std::vector<std::string> cells;
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= n; ++j) cells.push_back(i == j ? "2" : "0");
      cells.push_back(std::to_string(2 * i));
    }
    System(n, cells);
    W().cmdRun.userClick();
    ASSERT_TRUE(Messages().empty()) << n;
    FlexGrid& g = R().GridR;
    EXPECT_EQ(g.TopRow(), 1) << n;
    EXPECT_EQ(g.TextMatrix(n, 1), Str(n)) << n;
    EXPECT_LE(g.rowTop(n) + g.RowHeight(n), g.Height()) << n;
    EXPECT_LE(g.Top() + g.Height(), R().ScaleHeight()) << n;
  }
}

TEST_F(LgsWindowTest, RunLeavesTheVisibleSmartCalculatorAndTheAngleModeAlone) {
  WriteLines(User("SmartConstants.txt"), {"K = 2", "L = 3"});
  WriteLines(User("SmartEquations.txt"), {"1+1"});
  Show();
  smallfrm4& smart = p.windows().form<smallfrm4>("smallfrm4");
  smart.smrText1.setText("typed, not confirmed");
  smart.cmdCBO1.setText(" =  9");
  const int sessionLines = smart.cmdCBO1.ListCount();
  W().cmdGrad.userClick();
  // x1 + 2 x2 = 3 and x1 - x2 = 0 in degrees; in radians SIN(30) is no 0.5.
  System(2, {"SIN(30)*2", "K", "L", "1", "-1", "0"});
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    W().cmdRun.userClick();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Results(2), (std::vector<std::string>{" 1", " 1"}));
    EXPECT_TRUE(W().cmdGrad.FontBold());
    EXPECT_FALSE(W().cmdRad.FontBold());
    EXPECT_EQ(p.settings().gDEGflag, -1);
    EXPECT_EQ(p.settings().gRADflag, 0);
  }
  EXPECT_EQ(smart.smrText1.Text(), "typed, not confirmed");
  EXPECT_EQ(smart.cmdCBO1.Text(), " =  9");
  EXPECT_EQ(smart.cmdCBO1.ListCount(), sessionLines);
  EXPECT_EQ(Items(smart.ListLGSVab), (std::vector<std::string>{"K = 2", "L = 3"}));
  EXPECT_EQ(Items(smart.FormelsammlungLGS), (std::vector<std::string>{"1+1"}));
  EXPECT_EQ(Bytes(User("SmartConstants.txt")), "K = 2\r\nL = 3\r\n");
  EXPECT_EQ(Bytes(User("SmartEquations.txt")), "1+1\r\n");

  // A constant stored afterwards joins the others.
  smart.smrText2.setText("M = 4");
  Integer key = 13;
  smart.smrText2_KeyPress(key);
  EXPECT_EQ(ReadLines(User("SmartConstants.txt")).size(), 3u);
}

TEST_F(LgsWindowTest, CellThatFailsStopsTheRunWithOneMessage) {
  const struct {
    const char* cell;
    const char* messagePart;
  } cases[] = {
      {"ZZ*2", "ZZ"},        // an undefined constant; what it leaves stops no later run
      {"(1/0)!+1", "zero"},  // a bracket before "!" that fails
      {"(0.5)!", "Factorial"},
      {"ARTANH(1)", "artanh"},
      {"2\xD7" "3", "\xD7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    tp.fakes.messageBox->calls.clear();
    Show();
    System(2, {c.cell, "0", "1", "0", "1", "1"});
    W().cmdRun.userClick();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find(c.messagePart), std::string::npos) << Messages()[0];
    EXPECT_FALSE(R().Visible());
  }
}

TEST_F(LgsWindowTest, DecimalPlacesOfTheWindowFileRoundTheResultAndSurvive) {
  Show();
  tp.inputBox().Answer("2");
  W().mnuKommastelle_Click();
  EXPECT_EQ(Bytes(p.folders().gDeckFolder + "/DeckfrmLGS.BIN").size(), 24u);
  p.settings().gDecimalPlaces = 9;  // another window's setting
  System(1, {"3", "2"});
  W().cmdRun.userClick();
  EXPECT_EQ(Results(1), std::vector<std::string>{" .67"});
  EXPECT_EQ(W().gSolution[1], 0.67);
  EXPECT_NEAR(W().gSolutionRaw[1], 2.0 / 3.0, 1e-15);
  EXPECT_EQ(p.settings().gDecimalPlaces, 2);

  // A missing, empty, short or out-of-range window file gives the first
  // start's place and 4 decimals, never 0.
  const std::string deck = p.folders().gDeckFolder + "/DeckfrmLGS.BIN";
  const std::vector<std::pair<std::string, long>> damaged = {
      {"missing", -1}, {"empty", 0}, {"short", 12}, {"places 99", 99}, {"places -1", -1}};
  for (const auto& [what, value] : damaged) {
    std::filesystem::remove(deck);
    if (what == "empty" || what == "short") {
      WriteDeckValues(deck, {3000, 3000, 6000, 11000, 2, 2});
      std::filesystem::resize_file(deck, static_cast<std::uintmax_t>(value));
    } else if (what != "missing") {
      WriteDeckValues(deck, {3000, 3000, 6000, 11000, static_cast<Integer>(value), 2});
    }
    p.settings().gDecimalPlaces = 9;
    W().Move(500, 500, 11000, 6000);
    W().DeckOptionfrmLGS();
    EXPECT_EQ(p.settings().gDecimalPlaces, 4) << what;
    EXPECT_FLOAT_EQ(W().Width(), 12165) << what;
    EXPECT_FLOAT_EQ(W().Top(), static_cast<float>(0.1 * tp.screen().height)) << what;
  }
}

// The coefficient matrix and the column vector are read whole: a pipe, a
// device or a file far larger than a system of 999 equations is refused at
// once with its path, and the grid keeps what was typed.
TEST_F(LgsWindowTest, APipeADeviceOrAHugeFileIsRefusedWithItsPathUnread) {
  Show();
  System(2, {"1.5", "2", "7", "-3", "4*2", "8"});
  test::TrapPipe pipe(tp.documents + "/pipe.txt");
  const std::string huge = tp.documents + "/huge.txt";
  test::MakeSparseFile(huge, off_t{1} << 30);
  const std::string notAFile = "This is no file that can be read: a folder, a device or a pipe stands in its place:";
  const std::string tooLarge = "Input file is too large!\n\rThis window reads files of at most 122 MB:";
  // Far within the bytes, but more lines than a 999 x 999 matrix with an
  // empty line after each entry: counted while it is read.
  const std::string longFile = tp.documents + "/long.txt";
  test::WriteFileBytes(longFile, "ROWS: 1\r\nCOLUMNS: 1\r\nSTARTDAT:\r\n" + std::string(kMaxMatrixFileLines, '\n'));
  const std::string tooLong = "Input file is too large!\n\rThis window reads files of at most 1,997,002 lines:";
  const std::string loop = tp.documents + "/loop.txt";
  std::filesystem::create_symlink("loop.txt", loop);
  const std::string unreadable = "This file cannot be read (no permission, or a link that leads nowhere):";
  for (Menu* menu : {&W().mnuKoeffizientenMatrixladen, &W().mnuSpaltenvektorladen}) {
    for (const auto& [path, reason] : {std::pair<std::string, std::string>{pipe.path(), notAFile},
                                       {"/dev/zero", notAFile},
                                       {huge, tooLarge},
                                       {longFile, tooLong},
                                       {loop, unreadable}}) {
      SCOPED_TRACE(menu->Name() + " " + path);
      tp.fakes.messageBox->calls.clear();
      tp.commonDialog().ChooseFile(path);
      const std::uint64_t read = test::BytesReadBy([&] { menu->userClick(); });
      // Only the file of two million lines is read, to count its lines.
      if (path != longFile) {
        EXPECT_LT(read, test::kNoFileRead);
      }
      EXPECT_EQ(Messages(), std::vector<std::string>{"Error! \n\r" + reason + "\n\r<      " + path + "      >"});
      EXPECT_EQ(W().Grid1.TextMatrix(1, 1), "1.5");
      EXPECT_EQ(W().Grid1.TextMatrix(2, 4), "8");
    }
  }
  EXPECT_TRUE(pipe.intact());
  EXPECT_FALSE(pipe.rescued());
}

TEST_F(LgsWindowTest, SavedMatrixReadsBackIntoTheGrid) {
  Show();
  System(2, {"1.5", "2", "7", "-3", "4*2", "8"});
  tp.commonDialog().ChooseFile(tp.documents + "/Saved");
  W().mnuKoeffizientenMatrixspeichern.userClick();
  const auto lines = ReadLines(tp.documents + "/SAVED.TXT");
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 9, lines.end()),
            (std::vector<std::string>{std::string(20, ' ') + "1.5", std::string(22, ' ') + "2",
                                      std::string(21, ' ') + "-3", std::string(20, ' ') + "4*2"}));

  EnterSize("3");  // a fresh grid, then the saved matrix back into it
  tp.commonDialog().ChooseFile(tp.documents + "/SAVED.TXT");
  W().mnuKoeffizientenMatrixladen.userClick();
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(W().gEqCount, 2);
  EXPECT_EQ(W().Text1.Text(), " 2");
  const FlexGrid& g = W().Grid1;
  EXPECT_EQ(g.TextMatrix(1, 1), "1.5");
  EXPECT_EQ(g.TextMatrix(2, 2), "4*2");
  EXPECT_EQ(g.TextMatrix(0, 1), " 1");
  EXPECT_EQ(g.TextMatrix(1, 4), "b 1,0");  // the editor is open on b(1)
  EXPECT_EQ(W().Text2.Text(), "b 1,0");
  EXPECT_TRUE(W().Text2.Visible());
}

// A loaded column vector leaves the grid with the keys on a(1, 1) and no
// editor open, wherever the editor stood: over a clicked cell with the keys,
// or still shown past the last right-hand side (a comment holding a comma)
// with the keys on Run!. The next digit goes in after a(1, 1)'s text.
TEST_F(LgsWindowTest, ALoadedColumnVectorLeavesTheGridOnItsFirstCellWithoutAnEditor) {
  const std::string vector = tp.documents + "/vector.txt";
  WriteLines(vector, MatrixFileLines("h", "s", "t", 2, 1, {"7", "8"}));
  struct Road {
    const char* name;
    std::vector<std::string> cells;  // typed from a(1, 1) on, each with Return
    bool clickCell;                  // then a click on a(2, 2)
  };
  for (const Road& road : {Road{"a clicked cell", {"4", "1"}, true},
                           Road{"past the last cell", {"4", "1", "3", "1", "-1", "1 'a,b"}, false}}) {
    SCOPED_TRACE(road.name);
    Show();
    EnterSize("1");  // each road on a fresh grid
    System(2, road.cells);
    if (road.clickCell) W().Grid1.userClickCell(2, 2);
    ASSERT_TRUE(W().Text2.Visible());
    tp.commonDialog().ChooseFile(vector);
    W().mnuSpaltenvektorladen.userClick();
    const FlexGrid& g = W().Grid1;
    EXPECT_EQ(std::string(g.TextMatrix(1, 4)) + std::string(g.TextMatrix(2, 4)), "78");
    EXPECT_FALSE(W().Text2.Visible());
    EXPECT_TRUE(g.hasFocus());
    EXPECT_EQ(std::make_pair(g.Row(), g.Col()), std::make_pair(Long{1}, Long{1}));
    p.windows().SendKeys("5");
    EXPECT_EQ(g.TextMatrix(1, 1), "45");
    EXPECT_EQ(g.TextMatrix(1, 4), "7");
    EXPECT_TRUE(Messages().empty());
  }
}

// Both loads by every road of their commands, from the editor that the
// size's Return opens: the matrix leaves the editor on b(1), the vector the
// keys with the grid on a(1, 1) and no editor, so the next digit goes in
// after a(1, 1)'s text. A shortcut's stroke ends with its command.
TEST_F(LgsWindowTest, EveryRoadOfTheLoadCommandsEndsAlike) {
  struct Road {
    const char* name;
    std::function<void(Menu& bar, Menu& popup, char letter)> run;
  };
  const Road roads[] = {
      {"menu bar", [](Menu& bar, Menu&, char) { bar.userClick(); }},
      {"popup", [](Menu&, Menu& popup, char) { popup.userClick(); }},
      {"shortcut",
       [this](Menu&, Menu&, char letter) {
         // As the keyboard gives Ctrl and a letter: its control character too.
         Control* keys = W().ActiveControl();
         ASSERT_NE(keys, nullptr);
         keys->userKey(letter, vbCtrlMask, letter - 'A' + 1);
       }},
  };
  const std::string matrix = tp.documents + "/matrix.txt", vector = tp.documents + "/vector.txt";
  for (const Road& road : roads)
    for (int n : {2, 3}) {
      SCOPED_TRACE(std::string(road.name) + ", n = " + std::to_string(n));
      std::vector<std::string> entries;
      for (int k = 1; k <= n * n; ++k) entries.push_back(std::to_string(k));
      WriteLines(matrix, MatrixFileLines("h", "s", "t", n, n, entries));
      WriteLines(vector, MatrixFileLines("h", "s", "t", n, 1, std::vector<std::string>(std::size_t(n), "7")));
      Show();
      EnterSize("1");  // each road on a fresh grid
      EnterSize(std::to_string(n));
      ASSERT_TRUE(W().Text2.Visible() && W().Text2.hasFocus());
      const FlexGrid& g = W().Grid1;

      tp.commonDialog().ChooseFile(matrix);
      road.run(W().mnuKoeffizientenMatrixladen, W().mnuTovikKoeffLaden, 'L');
      EXPECT_EQ(g.TextMatrix(n, n), std::to_string(n * n));
      EXPECT_TRUE(W().Text2.Visible() && W().Text2.hasFocus());
      EXPECT_EQ(std::make_pair(g.Row(), g.Col()), std::make_pair(Long{1}, Long{n + 2}));

      tp.commonDialog().ChooseFile(vector);
      road.run(W().mnuSpaltenvektorladen, W().mnuTovikSpaltenvektorLaden, 'A');
      EXPECT_EQ(g.TextMatrix(n, n + 2), "7");
      EXPECT_FALSE(W().Text2.Visible());
      EXPECT_TRUE(g.hasFocus());
      EXPECT_EQ(std::make_pair(g.Row(), g.Col()), std::make_pair(Long{1}, Long{1}));
      p.windows().SendKeys("5");
      EXPECT_EQ(g.TextMatrix(1, 1), "15");
      EXPECT_TRUE(Messages().empty());
    }
}

TEST_F(LgsWindowTest, SolutionIsSavedOnlyAfterASolveAndAFailedWriteIsReported) {
  Show();
  System(2, {"1", "1", "3", "1", "-1", "1"});
  W().mnuErgebnisspeichern.userClick();  // refused before the dialog
  EXPECT_EQ(Messages(), std::vector<std::string>{"There is no solution to save yet: run the calculation first."});
  EXPECT_FALSE(std::filesystem::exists(tp.documents + "/X.TXT"));

  W().cmdRun.userClick();
  tp.fakes.messageBox->calls.clear();
  tp.commonDialog().ChooseFile(tp.documents + "/x");
  W().mnuErgebnisspeichern.userClick();
  EXPECT_TRUE(Messages().empty());
  const auto lines = ReadLines(tp.documents + "/X.TXT");
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[9], MatrixEntryLine(" 2"));

  // A folder that is not there: the user is told, nothing passes silently.
  const std::string bad = tp.documents + "/no such folder/y";
  tp.commonDialog().ChooseFile(bad);
  W().mnuKoeffizientenMatrixspeichern.userClick();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("(ErrLGL005)"), std::string::npos);
  EXPECT_NE(Messages()[0].find("Y.TXT"), std::string::npos);

  // A run that fails leaves no solution to save.
  W().Grid1.setTextMatrix(1, 1, "1E308*10");
  W().cmdRun.userClick();
  tp.fakes.messageBox->calls.clear();
  W().mnuErgebnisspeichern.userClick();
  EXPECT_EQ(Messages(), std::vector<std::string>{"There is no solution to save yet: run the calculation first."});
}

TEST_F(LgsWindowTest, LoadersRefuseFilesThatDoNotFit) {
  auto file = [&](const std::string& name, int rows, int cols, int entries) {
    std::vector<std::string> e(entries, "1");
    const std::string path = tp.documents + "/" + name;
    WriteLines(path, MatrixFileLines("h", "s", "t", rows, cols, e));
    return path;
  };
  // A refusal of the file's content names the file.
  auto named = [&](const std::string& message, const std::string& name) {
    return message + "\n\r<      " + tp.documents + "/" + name + "      >";
  };
  auto lines = [&](const std::string& name, const std::vector<std::string>& content) {
    WriteLines(tp.documents + "/" + name, content);
    return tp.documents + "/" + name;
  };
  struct Case { bool vector; int size; std::string path; std::string message; };
  const std::vector<Case> cases = {
      {true, 0, file("c.txt", 4, 1, 4), "Load coeffizient matrix first"},
      {false, 0, file("a.txt", 3, 2, 6), named("Number of rows =  3 : Number of columns = 2Error - number of rows must be equal number of colomns!", "a.txt")},
      {false, 0, file("b.txt", 3, 3, 8), named("Error during loading. Check the number of columns.", "b.txt")},
      {true, 2, file("d.txt", 2, 2, 4), named("Number of columns must be equal to 1", "d.txt")},
      {false, 0, lines("e.txt", {"ROWS: 1", "COLUMNS: 1", "1"}), named("Keyword <STARTDAT:> missing!", "e.txt")},
      // An entry whose number does not read as a finite value, named by its line.
      {false, 0, lines("o.txt", MatrixFileLines("h", "s", "t", 2, 2, {"1", "2", "-1E400", "4"})),
       named("Data overflow! \n\rError: Line number  12: -1E400", "o.txt")},
      {true, 2, lines("p.txt", MatrixFileLines("h", "s", "t", 2, 1, {"3", "1E999"})),
       named("Data overflow! \n\rError: Line number  11: 1E999", "p.txt")},
      // quoted short, whatever the entry holds
      {true, 2, lines("s.txt", MatrixFileLines("h", "s", "t", 2, 1, {"3", "1E999" + std::string(20000, '9')})),
       named("Data overflow! \n\rError: Line number  11: 1E999" + std::string(35, '9') + "...", "s.txt")},
      // a line longer than any cell takes, refused before anything is made of it
      {false, 0, lines("t.txt", MatrixFileLines("h", "s", std::string(1 << 21, 'T'), 1, 1, {"1"})),
       named("Error! \n\rLine 4 is longer than the 32,767 characters a window takes:\n\r<         " +
                 std::string(37, 'T') + "...      >",
             "t.txt")},
      {true, 2, lines("u.txt", MatrixFileLines("h", "s", "t", 2, 1, {"3", std::string(32768, '4')})),
       named("Error! \n\rLine 11 is longer than the 32,767 characters a window takes:\n\r<         " +
                 std::string(37, '4') + "...      >",
             "u.txt")},
  };
  for (const Case& c : cases) {
    tp.fakes.messageBox->calls.clear();
    Show();
    if (c.size > 0) EnterSize(std::to_string(c.size));
    tp.commonDialog().ChooseFile(c.path);
    if (c.vector) W().SpaltenLaden();
    else W().MatrixLaden();
    ASSERT_EQ(Messages().size(), 1u) << c.path;
    EXPECT_EQ(Messages()[0], c.message);
  }
  // A vector of another length than the system is refused with the grid as it was.
  tp.fakes.messageBox->calls.clear();
  EnterSize("3");
  tp.commonDialog().ChooseFile(file("f.txt", 4, 1, 4));
  W().SpaltenLaden();
  EXPECT_EQ(Messages(), std::vector<std::string>{named(
                            "Number of elements in column vector must be the same than the number of equations", "f.txt")});
  EXPECT_EQ(W().Grid1.Rows(), 4);
  EXPECT_EQ(W().Grid1.TextMatrix(1, 5), "b 1,0");
  // So is a file with an overflowing number: the grid keeps its entries.
  tp.commonDialog().ChooseFile(file("q.txt", 3, 3, 9));
  W().MatrixLaden();
  tp.commonDialog().ChooseFile(tp.documents + "/o.txt");
  W().MatrixLaden();
  EXPECT_EQ(W().Grid1.Rows(), 4);
  EXPECT_EQ(W().Grid1.TextMatrix(2, 2), "1");
  WriteLines(tp.documents + "/r.txt", MatrixFileLines("h", "s", "t", 3, 1, {"3", "1E999", "5"}));
  tp.commonDialog().ChooseFile(tp.documents + "/r.txt");
  tp.fakes.messageBox->calls.clear();
  W().SpaltenLaden();
  EXPECT_EQ(Messages(), std::vector<std::string>{named("Data overflow! \n\rError: Line number  11: 1E999", "r.txt")});
  EXPECT_EQ(W().Grid1.TextMatrix(1, 5), "b 1,0");

  // Sizes the grid cannot hold are refused before anything is built.
  auto heading = [&](const std::string& name, const std::string& rows, const std::string& cols) {
    WriteLines(tp.documents + "/" + name, {"ROWS:" + rows, "COLUMNS:" + cols, "STARTDAT:", "1"});
    return tp.documents + "/" + name;
  };
  struct Bad { std::string path; std::string message; };
  const std::vector<Bad> bad = {
      {heading("g.txt", "99999", "99999"), named("Missing input for number of rows!", "g.txt")},
      {heading("h.txt", "-3", "-3"), named("Missing input for number of rows!", "h.txt")},
      {heading("i.txt", "2.5", "2.5"), named("Missing input for number of rows!", "i.txt")},
      {heading("j.txt", "2", "1E400"), named("Missing input for number of columns!", "j.txt")},
      {file("k.txt", 2, 2, 3), named("Error during loading. Check the number of columns.", "k.txt")},
  };
  for (const Bad& b : bad) {
    tp.fakes.messageBox->calls.clear();
    tp.commonDialog().ChooseFile(b.path);
    W().MatrixLaden();
    EXPECT_EQ(Messages(), std::vector<std::string>{b.message}) << b.path;
    EXPECT_EQ(W().gEqCount, 3) << b.path;
    EXPECT_EQ(W().Grid1.Rows(), 4) << b.path;
  }

  // A chosen file that is not there is named as such, with its path.
  tp.fakes.messageBox->calls.clear();
  tp.commonDialog().ChooseFile(tp.documents + "/missing.txt");
  W().mnuKoeffizientenMatrixladen.userClick();
  EXPECT_EQ(Messages(), std::vector<std::string>{named("Error! \n\rThis file does not exist:", "missing.txt")});
  // Cancel does nothing.
  tp.commonDialog().answers.push_back({});
  tp.commonDialog().answers.back().cancel = true;
  W().mnuSpaltenvektorladen.userClick();
  EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(LgsWindowTest, BandLayoutAngleButtonsAndPopup) {
  Show();
  W().setWidth(9000);
  EXPECT_FLOAT_EQ(W().Width(), 10220);
  EXPECT_FLOAT_EQ(W().Frame2.Width(), 9920);
  EXPECT_FLOAT_EQ(W().Text1.Width(), 1984);
  EXPECT_FLOAT_EQ(W().rTextf.Left() - (W().Text1.Left() + W().Text1.Width()), 496);

  W().cmdRad.userClick();
  EXPECT_TRUE(W().cmdRad.FontBold());
  EXPECT_FALSE(W().cmdGrad.FontBold());
  EXPECT_EQ(p.settings().gMatrixRADflag, -1);
  EXPECT_EQ(p.settings().gRADflag, -1);
  W().cmdGrad.userClick();
  EXPECT_TRUE(W().cmdGrad.FontBold());
  EXPECT_FALSE(W().cmdRad.FontBold());
  EXPECT_EQ(p.settings().gMatrixDEGflag, -1);
  EXPECT_EQ(p.settings().gDEGflag, -1);
  // After a switch the pair still wears the band's colour.
  EXPECT_NE(W().Frame2.BackColor(), W().BackColor());
  EXPECT_EQ(W().cmdGrad.BackColor(), W().Frame2.BackColor());
  EXPECT_EQ(W().cmdRad.BackColor(), W().Frame2.BackColor());

  W().Frame2.userMouseDown(vbRightButton, 0, 5, 5);
  EXPECT_EQ(W().pendingPopup(), &W().mnuTovikLGS);
  // Each command of the popup reads as its item in the menu bar.
  const struct {
    Menu& popup;
    Menu& bar;
    const char* caption;
  } items[] = {
      {W().mnuTOVIKDezi, W().mnuKommastelle, "Deci&mal"},
      {W().mnuTovikKoeffSpeichern, W().mnuKoeffizientenMatrixspeichern, "Save coefficient matrix"},
      {W().mnuTovikAbsGliederSpeichern, W().mnuAbsolultgliederspeichern, "Save column vector"},
      {W().mnuTovikErgSpeichern, W().mnuErgebnisspeichern, "Save result"},
      {W().mnuTovikKoeffLaden, W().mnuKoeffizientenMatrixladen, "Load coefficient matrix"},
      {W().mnuTovikSpaltenvektorLaden, W().mnuSpaltenvektorladen, "Load column vector"},
  };
  for (const auto& i : items) {
    SCOPED_TRACE(i.popup.Name());
    EXPECT_EQ(i.popup.Caption(), i.caption);
    EXPECT_EQ(i.bar.Caption(), i.caption);
  }
}

TEST_F(LgsWindowTest, ResultWindowKeepsItsPlaceAndBuildsItsGrid) {
  Show();
  System(3, {"1", "0", "0", "1", "0", "1", "0", "2", "0", "0", "1", "3"});
  W().cmdRun.userClick();
  frmLGSResultMatrix& r = R();
  ASSERT_TRUE(r.Visible());
  EXPECT_EQ(Results(3), (std::vector<std::string>{" 1", " 2", " 3"}));
  EXPECT_EQ(r.GridR.TextMatrix(2, 0), "x 2");
  EXPECT_EQ(r.GridR.TextMatrix(0, 1), "Results:");
  EXPECT_EQ(r.Caption(), " Result matrix (linear equation system)");
  // The first run after the first start stored the result window's place.
  const DeckRecord stored = ReadDeckRecord(r.DeckPath());
  EXPECT_GT(stored.width, 0);

  WriteDeckRecord(r.DeckPath(), DeckRecord{40, 2000, 2500, 5000});
  r.DeckOptionfrmLGSResultMatrix();
  EXPECT_FLOAT_EQ(r.Top(), static_cast<float>(0.6 * tp.screen().height));
  EXPECT_FLOAT_EQ(r.Left(), static_cast<float>(0.3 * tp.screen().width));
  EXPECT_FLOAT_EQ(r.Height(), 3000);
  EXPECT_FLOAT_EQ(r.Width(), 6000);
  r.setWidth(4000);
  EXPECT_FLOAT_EQ(r.Width(), 4500);
  r.userClose();
  EXPECT_EQ(ReadDeckRecord(r.DeckPath()).width, 4500);
}

TEST_F(LgsWindowTest, BackReturnsToTheMainWindowAndClosingEndsTheProgram) {
  Show();
  W().mnuZurueck.userClick();
  EXPECT_FALSE(W().Visible());
  EXPECT_TRUE(p.windows().form("FormH").Visible());
  EXPECT_FALSE(tp.programControl().Ended());
  Show();
  W().userClose();
  EXPECT_TRUE(tp.programControl().Ended());
}

TEST_F(LgsWindowTest, OnASmallScreenTheSmartCalculatorAndTheResultWindowLeaveTheCommandsAndTheGridInView) {
  tp.screen().width = 1024 * 15.0f;
  tp.screen().height = 768 * 15.0f;
  Show();
  const std::vector<const Control*> keep = {&W().cmdRun, &W().cmdGrad, &W().cmdRad, &W().Grid1, &W().Text1,
                                            &W().rTextf};
  W().mnusmartRechner_Click();
  smallfrm4& smart = p.windows().form<smallfrm4>("smallfrm4");
  ASSERT_TRUE(smart.Visible());
  EXPECT_EQ(test::CoveredControls(smart, W(), keep), std::vector<std::string>{});
  EXPECT_GE(smart.Left(), 0);
  EXPECT_LE(smart.Left() + smart.Width(), tp.screen().width);

  System(3, {"2", "0", "0", "2", "0", "2", "0", "4", "0", "0", "2", "6"});
  W().cmdRun.userClick();
  ASSERT_TRUE(R().Visible());
  EXPECT_EQ(test::CoveredControls(R(), W(), keep), std::vector<std::string>{});
  EXPECT_LE(R().Top() + R().Height(), tp.screen().height);

  // The user moves the result window; the next Run leaves it there.
  R().userMoveResize(200, 300, R().Width(), R().Height());
  W().cmdRun.userClick();
  EXPECT_EQ(Results(3), (std::vector<std::string>{" 1", " 2", " 3"}));
  EXPECT_EQ(R().Left(), 200);
  EXPECT_EQ(R().Top(), 300);
}

// Cell texts that repeat in a system are computed as their first meeting
// was: every coefficient and right-hand side as the line road gives it, on
// every run.
TEST_F(LgsWindowTest, RepeatedCellTextsGiveTheLineRoadsValues) {
  WriteLines(User("SmartConstants.txt"), {"K = 2", "L = 3"});
  Show();
  const std::vector<std::string> cells = {"0.3*K", "SQR(0.49)+1", "1/3", "4*1",        //
                                          "SQR(0.49)+1", "4*1", "0.3*K", "0.3*K",    //
                                          "1/3", "0.3*K", "4.5*L", "SQR(0.49)+1"};
  System(3, cells);
  std::vector<std::string> expected;
  {
    MatrixCellEvaluator lineRoad(p, p.windows(), CellRoads::LineRoadOnly);
    for (const std::string& c : cells) {
      double v = 0;
      ASSERT_EQ(lineRoad.Cell(c, "", v), CellOutcome::Value) << c;
      expected.push_back(Str(v));
    }
  }
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    W().cmdRun.userClick();
    ASSERT_TRUE(Messages().empty());
    for (int i = 1; i <= 3; ++i) {
      for (int j = 1; j <= 3; ++j) EXPECT_EQ(W().gCoefText[i][j], expected[(i - 1) * 4 + j - 1]) << i << "," << j;
      EXPECT_EQ(W().gRhsText[i], expected[(i - 1) * 4 + 3]) << i;
    }
    EXPECT_TRUE(R().Visible());
  }
}

}  // namespace
}  // namespace kv
