#include <gtest/gtest.h>

#include <filesystem>

#include "calc/smart/smallfrm4.h"
#include "calc/smart/smallfrm4b.h"
#include "common/evaluation_state.h"
#include "common/folder_state.h"
#include "common/navigation_state.h"
#include "common/settings_state.h"
#include "common/smart_hand_over_state.h"
#include "common/window_positions.h"
#include "matrix/matrix_file.h"
#include "matrix/matrix_menu.h"
#include "matrix/matrix_windows.h"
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

class MatrixWindowTest : public ::testing::Test, protected test::InversionTranspositionFixture {};

TEST_F(MatrixWindowTest, SizeFieldBuildsTheGridWithCaptionsAndTheEditorRunsRowByRow) {
  FormMatrixInv& w = Inv();
  w.Show();
  Enter(*w.sizeFields[0], " 3 ");
  FlexGrid& g = *w.grids[0];
  ASSERT_EQ(g.Rows(), 4);
  ASSERT_EQ(g.Cols(), 4);
  EXPECT_EQ(g.TextMatrix(0, 0), " Matrix A ");
  EXPECT_EQ(g.TextMatrix(0, 3), " 3");
  EXPECT_EQ(g.TextMatrix(2, 0), " 2");
  EXPECT_EQ(g.TextMatrix(1, 1), "");  // the editor's cell
  EXPECT_EQ(g.TextMatrix(2, 3), "a 2, 3");
  EXPECT_TRUE(w.editors[0]->Visible());
  Enter(*w.editors[0], "1,5");  // a comma becomes a point
  EXPECT_EQ(g.TextMatrix(1, 1), "1.5");
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.Col(), 2);
  EXPECT_EQ(g.TextMatrix(1, 2), "");  // its caption is gone
  Enter(*w.editors[0], "2");
  Enter(*w.editors[0], "3");
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.Col(), 1);
  for (int k = 0; k < 6; ++k) Enter(*w.editors[0], "1");
  EXPECT_FALSE(w.editors[0]->Visible());  // after the last cell
}

TEST_F(MatrixWindowTest, SizeFieldsRefuseWhatGivesNoGrid) {
  FormMatrixInv& w = Inv();
  w.Show();
  for (const char* bad : {"3a", "3.0", "0", "1000", ""}) {
    tp.fakes.messageBox->calls.clear();
    Enter(*w.sizeFields[0], bad);
    ASSERT_EQ(Messages().size(), 1u) << bad;
    EXPECT_NE(Messages()[0].find("InvErr901"), std::string::npos) << bad;
  }
  EXPECT_EQ(w.grids[0]->Rows(), 1);  // only the corner cell
  EXPECT_FALSE(w.pGridsBuilt);
  Enter(*w.sizeFields[0], "999");
  EXPECT_EQ(w.grids[0]->Rows(), 1000);
}

TEST_F(MatrixWindowTest, InversionAndTranspositionLayTheirRowsOut) {
  // Inversion at 12000 x 9000: the run button fills the panel 700 right of
  // the angle buttons; on a panel of 9250 or less it reads "Inv.".
  FormMatrixInv& inv = Inv();
  inv.Show();
  inv.Move(100, 100, 12000, 9000);
  EXPECT_NEAR(inv.Frame1.Width(), 11500, 1);
  EXPECT_NEAR(inv.sizeFields[0]->Left(), 500, 1);
  EXPECT_NEAR(inv.factorFields[0]->Left(), 2500, 1);
  EXPECT_NEAR(inv.cmdGrad.Left(), 5500, 1);
  EXPECT_NEAR(inv.cmdRad.Top(), 1300, 1);
  EXPECT_NEAR(inv.Command1.Left(), 7700, 1);
  EXPECT_NEAR(inv.Command1.Width(), 3100, 1);
  EXPECT_NEAR(inv.Command1.Height(), 900, 1);
  EXPECT_EQ(inv.Command1.Caption(), "Invert\rmatrix A");
  EXPECT_NEAR(inv.grids[0]->Top(), 2600, 1);
  inv.Move(100, 100, 9750, 9000);
  EXPECT_EQ(inv.Command1.Caption(), "Inv.");
  EXPECT_NEAR(inv.grids[0]->Width(), 9250, 1);
  inv.Move(100, 100, 3000, 2000);
  EXPECT_EQ(inv.Width(), 9000);
  EXPECT_LE(inv.Command1.Left() + inv.Command1.Width(), inv.Frame1.Width());
  EXPECT_GE(inv.Command1.Width(), 900);
  EXPECT_EQ(inv.Height(), 4000);
  // Every grid ends inside the window.
  EXPECT_LE(inv.grids[0]->Top() + inv.grids[0]->Height(), inv.ScaleHeight());

  // Transposition: two size fields 100 apart, the run button 1500 wide at
  // 9300, the result panel below the grid; a resize moves nothing.
  frmMtransposition& trp = Trp();
  trp.Show();
  trp.Move(50, 50, 12000, 9000);
  EXPECT_NEAR(trp.sizeFields[1]->Left(), 2100, 1);
  EXPECT_NEAR(trp.factorFields[0]->Left(), 4100, 1);
  EXPECT_NEAR(trp.cmdGrad.Left(), 7100, 1);
  EXPECT_NEAR(trp.Command1.Left(), 9300, 1);
  EXPECT_NEAR(trp.Command1.Width(), 1500, 1);
  EXPECT_EQ(trp.Command1.Name(), "cmdMatrixTransp");
  EXPECT_NEAR(trp.FrameGridR.Top(), trp.grids[0]->Top() + trp.grids[0]->Height() + 100, 1);
  EXPECT_LE(trp.FrameGridR.Top() + trp.FrameGridR.Height(), trp.ScaleHeight());
  const Single panel = trp.Frame1.Width();
  trp.Move(50, 50, 14000, 10000);
  EXPECT_EQ(trp.Frame1.Width(), panel);
  trp.Move(50, 50, 9000, 6000);
  EXPECT_EQ(trp.Width(), 12000);
  EXPECT_EQ(trp.Height(), 9000);
}

TEST_F(MatrixWindowTest, InversionListsUnroundedAndShowsRoundedValues) {
  FormMatrixInv& w = Inv();
  Fill(w, {"2"}, {"1", "2", "3", "4"});
  w.Command1.userClick();
  ASSERT_TRUE(Messages().empty()) << Messages()[0];
  EXPECT_EQ(Tail(test::ShownList(w)), (std::vector<std::string>{"     Cell ( 1; 1)= -2", "     Cell ( 1; 2)=  1", "",
                                                         "     Cell ( 2; 1)=  1.5", "     Cell ( 2; 2)= -.5", ""}));
  EXPECT_EQ(Items(*w.lists[0])[3], "Result matrix (inverse matrix of A):");
  EXPECT_TRUE(InvResult().Visible());
  EXPECT_EQ(Cells(InvResult().Grid), (std::vector<std::string>{"-2", " 1", " 1.5", "-.5"}));
  EXPECT_EQ(p.settings().gDecimalPlacesInv, 22);  // set back after the run

  // Two places, halves to the even neighbour in the grid; the list stays exact.
  p.settings().gDecimalPlacesInv = 2;
  Fill(w, {"1"}, {"8"});
  w.Command1.userClick();
  EXPECT_EQ(InvResult().Grid.TextMatrix(1, 1), " .12");
  EXPECT_EQ(Tail(test::ShownList(w))[0], "     Cell ( 1; 1)=  .125");
  EXPECT_EQ(p.settings().gDecimalPlacesInv, 2);
}

TEST_F(MatrixWindowTest, OnASmallScreenTheResultAndTheSmartCalculatorLeaveMatrixAAndTheCommandsInView) {
  tp.screen().width = 1024 * 15.0f;
  tp.screen().height = 768 * 15.0f;
  FormMatrixInv& w = Inv();
  Fill(w, {"3"}, {"2", "0", "0", "0", "2", "0", "0", "0", "2"});
  const std::vector<const Control*> keep = {w.grids[0], &w.Command1, &w.cmdGrad, &w.cmdRad, w.sizeFields[0],
                                           w.factorFields[0]};
  w.Command1.userClick();
  ASSERT_TRUE(Messages().empty()) << Messages()[0];
  ASSERT_TRUE(InvResult().Visible());
  EXPECT_EQ(test::CoveredControls(InvResult(), w, keep), std::vector<std::string>{});
  EXPECT_LE(InvResult().Left() + InvResult().Width(), tp.screen().width);
  EXPECT_LE(InvResult().Top() + InvResult().Height(), tp.screen().height);

  // Where the user puts it, it stays on the next Run.
  InvResult().userMoveResize(300, 400, InvResult().Width(), InvResult().Height());
  w.Command1.userClick();
  EXPECT_EQ(InvResult().Left(), 300);
  EXPECT_EQ(InvResult().Top(), 400);

  w.mnuKonstante_Click();
  smallfrm4& smart = p.windows().form<smallfrm4>("smallfrm4");
  ASSERT_TRUE(smart.Visible());
  EXPECT_EQ(test::CoveredControls(smart, w, keep), std::vector<std::string>{});
}

TEST_F(MatrixWindowTest, FormulasInCellsAndTheFactorAreEvaluated) {
  FormMatrixInv& w = Inv();
  Fill(w, {"2"}, {"2*2", "(1+2)!", "SIN(30)", "1"});
  Enter(*w.factorFields[0], "2");
  EXPECT_EQ(w.factorLabels[0]->Caption(), "Factor for matrix A:  2");
  // Another window switched the program to radians; this window's buttons
  // still show degrees, and the cells are computed in degrees.
  p.settings().gDEGflag = 0;
  p.settings().gRADflag = -1;
  w.Command1.userClick();
  ASSERT_TRUE(Messages().empty()) << Messages()[0];
  // The cells are (4 6 / 0.5 1); the inversion keeps them with the factor, A = (8 12 / 1 2).
  EXPECT_EQ(Str(w.pValues[0](1, 2)), " 12");
  EXPECT_EQ(Str(w.pValues[0](2, 1)), " 1");
  const auto tail = Tail(test::ShownList(w));
  EXPECT_EQ(tail[0], "     Cell ( 1; 1)=  .5");
  EXPECT_EQ(tail[1], "     Cell ( 1; 2)= -3");
  EXPECT_EQ(tail[3], "     Cell ( 2; 1)= -.25");
}

// A factorial and an E number in one cell or factor, in either order, and a
// factorial whose value is written with an E: the inverse of the 1 x 1
// matrix is 1 over the whole value, without a message.
TEST_F(MatrixWindowTest, FactorialsAndENumbersTogetherReachTheirWholeValue) {
  FormMatrixInv& w = Inv();
  struct Case {
    std::string cell, factor;
    double value;  // the cell's value times the factor
  };
  const Case cases[] = {
      {"3!+1E2", "", 106},
      {"1E2+3!", "", 106},
      {"(1+2)!+1E2", "", 106},
      {"3!*2.5E-1", "", 1.5},
      {"20!", "", 2432902008176640000.0},
      {"20!/1E18", "", 2.43290200817664},
      {"1", "3!+1E1", 16},
      {"1", "20!", 2432902008176640000.0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.cell + " factor " + k.factor);
    tp.fakes.messageBox->calls.clear();
    Fill(w, {"1"}, {k.cell});
    Enter(*w.factorFields[0], k.factor.empty() ? "1" : k.factor);
    w.Command1.userClick();
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    ASSERT_TRUE(InvResult().Visible());
    EXPECT_EQ(Tail(test::ShownList(w))[0], "     Cell ( 1; 1)= " + Str(1 / k.value));
  }
}

TEST_F(MatrixWindowTest, InversionStopsShowNoStaleResult) {
  FormMatrixInv& w = Inv();
  Fill(w, {"2"}, {"2", "1", "1", "1"});
  w.Command1.userClick();
  ASSERT_TRUE(InvResult().Visible());
  struct Case {
    std::string size;
    std::vector<std::string> cells;
    std::string message;
  };
  const Case cases[] = {
      {"2", {"0", "1", "1", "0"}, " Check solving criteria! Diagonal term equal to zero?"},
      {"2", {"1", "1", "1", "1"}, " The matrix is singular!"},
      // Nothing typed: the cells count as 0, said once.
      {"3", {}, " Check solving criteria! Diagonal term equal to zero?"},
  };
  for (const Case& k : cases) {
    tp.fakes.messageBox->calls.clear();
    Fill(w, {k.size}, k.cells);
    w.Command1.userClick();
    EXPECT_EQ(Messages(), std::vector<std::string>{k.message});
    EXPECT_FALSE(InvResult().Visible());
    EXPECT_FALSE(w.LabelZustandanzeige2.Visible());
  }
}

TEST_F(MatrixWindowTest, AFailedCellEndsTheRunWithoutResultOrSecondCopy) {
  FormMatrixInv& w = Inv();
  struct Case {
    std::string cell;
    std::string messageEnd;  // of the first message
  };
  const Case cases[] = {
      {"3!2+1", "Input error!  *** !2 *** (1)"},
      {"1/0", ""},
      {"UNKNOWNCONST", ""},
      {"172!", "You are above the limit of 170 for factorials!  *** 172 *** "},
      {"2E+", "Error!" + std::string(31, ' ') + "(ErrClass012)"},
      {"3!+2E+", "Error!" + std::string(31, ' ') + "(ErrClass012)"},
  };
  for (const Case& k : cases) {
    std::filesystem::remove(User("MATRIXINV2.TXT"));
    tp.fakes.messageBox->calls.clear();
    Fill(w, {"2"}, {"1", "2", k.cell, "4"});
    w.Command1.userClick();
    ASSERT_FALSE(Messages().empty()) << k.cell;
    EXPECT_EQ(Messages().size(), 1u) << testing::PrintToString(Messages());
    if (!k.messageEnd.empty()) {
      EXPECT_EQ(Messages()[0], k.messageEnd);
    }
    EXPECT_FALSE(InvResult().Visible()) << k.cell;
    EXPECT_FALSE(FileExists(User("MATRIXINV2.TXT"))) << k.cell;
    EXPECT_TRUE(FileExists(User("MATRIXINV1.TXT")));
    EXPECT_EQ(p.evaluation().gEvalStatus, 0);
    EXPECT_EQ(p.evaluation().gConstErrHost, 0);
  }
}

TEST_F(MatrixWindowTest, ZeroFillTakesCaptionsAndBlanksButStopsAtOtherCommas) {
  FormMatrixInv& w = Inv();
  Fill(w, {"2"}, {"1", "  "});
  w.Command1.userClick();  // (1 0 / 0 0): singular, but every cell was filled
  EXPECT_EQ(Cells(*w.grids[0]), (std::vector<std::string>{"1", "0", "0", "0"}));
  tp.fakes.messageBox->calls.clear();
  Fill(w, {"2"}, {"1"});
  w.grids[0]->setTextMatrix(2, 2, "2,5");
  w.Command1.userClick();
  EXPECT_EQ(Messages(), std::vector<std::string>{"Use < . > (dot) instead of < , > (comma) for input ... (2,5)"});
  EXPECT_EQ(w.grids[0]->TextMatrix(2, 2), "2,5");
}

TEST_F(MatrixWindowTest, ARefusedFactorKeepsThePreviousOne) {
  FormMatrixInv& w = Inv();
  w.Show();
  Enter(*w.factorFields[0], "2.5");
  EXPECT_EQ(w.pFactorText[0], " 2.5");
  Enter(*w.factorFields[0], "3!2");
  EXPECT_EQ(Messages().back(), "Input error!  *** !2 *** (2)");
  Enter(*w.factorFields[0], "LN(0)");
  EXPECT_EQ(w.pFactorText[0], " 2.5");
  EXPECT_EQ(w.factorLabels[0]->Caption(), "Factor for matrix A:  2.5");
  EXPECT_EQ(p.smartHandOver().gFactorFieldflag, 0);
  Enter(*w.factorFields[0], "0");
  EXPECT_EQ(w.pFactorText[0], "1");
}

// Editing keys: Backspace takes a cell's caption or the default factor in
// one stroke, other texts lose one character; Return in the factor moves on
// to Run; a click on the window puts the cell editor away.
TEST_F(MatrixWindowTest, EditingKeysOfCellsAndFactor) {
  FormMatrixInv& w = Inv();
  w.Show();
  Enter(*w.sizeFields[0], "2");
  FlexGrid& g = *w.grids[0];
  TextBox& editor = *w.editors[0];
  g.userClickCell(2, 1);
  ASSERT_EQ(editor.Text(), g.TextMatrix(2, 1));
  ASSERT_NE(editor.Text().find(','), std::string::npos);  // the caption
  editor.userKey(vbKeyBack, 0, vbKeyBack);
  EXPECT_EQ(editor.Text(), "");
  EXPECT_EQ(g.TextMatrix(2, 1), "");
  editor.userType("25");
  editor.userKey(vbKeyBack, 0, vbKeyBack);
  EXPECT_EQ(editor.Text(), "2");
  EXPECT_EQ(g.TextMatrix(2, 1), "2");

  RichTextBox& factor = *w.factorFields[0];
  struct Case {
    const char* text;
    const char* left;
  };
  for (const Case& c : {Case{"      1.0", ""}, Case{"1", ""}, Case{"25", "2"}}) {
    factor.setText(c.text);
    factor.setSelStart(Len(factor.Text()));
    factor.userKey(vbKeyBack, 0, vbKeyBack);
    EXPECT_EQ(factor.Text(), c.left) << c.text;
  }
  factor.SetFocus();
  Enter(factor, "3");
  EXPECT_TRUE(w.Command1.hasFocus());

  g.userClickCell(1, 2);
  ASSERT_TRUE(editor.Visible());
  w.userClick();
  EXPECT_FALSE(editor.Visible());
}

TEST_F(MatrixWindowTest, CopiesSavesAndLoadsRoundTrip) {
  FormMatrixInv& w = Inv();
  Fill(w, {"2"}, {"2", "1", "1", "1"});
  w.Command1.userClick();
  const auto copy1 = ReadLines(User("MATRIXINV1.TXT"));
  ASSERT_EQ(copy1.size(), 13u);
  EXPECT_EQ(copy1[3], "    Matrix A from <Inverse matrix>:");
  EXPECT_EQ(copy1[5], "ROWS: 2");
  EXPECT_EQ(copy1[9], std::string(22, ' ') + "2");
  EXPECT_EQ(ReadLines(User("MATRIXINV2.TXT"))[9], std::string(21, ' ') + " 2");

  // The inverse, unrounded, under the final name; then loaded back.
  tp.commonDialog().ChooseFile(tp.documents + "/inverse");
  w.SaveMatrix(100);
  const auto saved = ReadLines(tp.documents + "/INVERSE.TXT");
  ASSERT_EQ(saved.size(), 13u);
  EXPECT_EQ(Trim(saved[12]), "2");
  EXPECT_EQ(Trim(saved[10]), "-1");
  tp.commonDialog().ChooseFile(tp.documents + "/INVERSE.TXT");
  w.LoadMatrix(0);
  EXPECT_EQ(Cells(*w.grids[0]), (std::vector<std::string>{"1", "-1", "-1", "2"}));
  w.Command1.userClick();
  EXPECT_EQ(Cells(InvResult().Grid), (std::vector<std::string>{" 2", " 1", " 1", " 1"}));
}

// A matrix file is read whole: a pipe would hold the window in its read
// for good, a device would be read without end, and a file far larger than
// a 999 x 999 matrix would take the machine's memory. Each is refused at
// once with its path and the window's tag; the grid keeps its cells.
TEST_F(MatrixWindowTest, APipeADeviceOrAHugeFileIsRefusedWithItsPathUnread) {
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
  using Sized = std::pair<MatrixWindow*, std::vector<std::string>>;
  for (const auto& [window, sizes] : {Sized{&Inv(), {"1"}}, Sized{&Trp(), {"1", "1"}}}) {
    MatrixWindow* w = window;
    Fill(*w, sizes, {"7"});
    for (const auto& [path, reason] : {std::pair<std::string, std::string>{pipe.path(), notAFile},
                                       {"/dev/zero", notAFile},
                                       {huge, tooLarge},
                                       {longFile, tooLong},
                                       {loop, unreadable}}) {
      SCOPED_TRACE(w->design().className + std::string(" ") + path);
      tp.fakes.messageBox->calls.clear();
      tp.commonDialog().ChooseFile(path);
      const std::uint64_t read = test::BytesReadBy([&] { w->LoadMatrix(0); });
      // Only the file of two million lines is read, to count its lines.
      if (path != longFile) {
        EXPECT_LT(read, test::kNoFileRead);
      }
      EXPECT_EQ(Messages(), std::vector<std::string>{"Error! \n\r" + reason + "\n\r<      " + path + "      >\n\r" +
                                                     w->design().loadFailTag});
      EXPECT_EQ(Cells(*w->grids[0]), std::vector<std::string>{"7"});
    }
  }
  EXPECT_TRUE(pipe.intact());
  EXPECT_FALSE(pipe.rescued());
}

TEST_F(MatrixWindowTest, SavesRefuseWhatDoesNotExistAndAskAboutTheFinalName) {
  FormMatrixInv& w = Inv();
  w.Show();
  w.SaveMatrix(100);
  // The refusals name their reason from the guard messages.
  EXPECT_EQ(Messages(), std::vector<std::string>{p.txt(Tbl::gTxtGuardMsg, 60)});
  EXPECT_TRUE(tp.commonDialog().calls.empty());
  w.SaveMatrix(0);
  EXPECT_EQ(Messages().back(), p.txt(Tbl::gTxtGuardMsg, 61));
  tp.fakes.messageBox->calls.clear();
  Fill(w, {"1"}, {"4"});
  w.Command1.userClick();
  Enter(*w.sizeFields[0], "2");  // a new size: the result belongs to the old one
  w.SaveMatrix(100);
  EXPECT_EQ(Messages(), std::vector<std::string>{p.txt(Tbl::gTxtGuardMsg, 60)});
  EXPECT_TRUE(tp.commonDialog().calls.empty());

  WriteLines(tp.documents + "/M.TXT", {"old"});
  tp.commonDialog().ChooseFile(tp.documents + "/m");
  tp.messageBox().Answer(vbNo);
  w.SaveMatrix(0);
  EXPECT_NE(Messages().back().find("M.TXT already exists"), std::string::npos);
  EXPECT_EQ(ReadLines(tp.documents + "/M.TXT"), std::vector<std::string>{"old"});
  // A file that cannot be written shows its path and the window's tag.
  tp.commonDialog().ChooseFile(tp.documents + "/no/such/folder/x.txt");
  w.SaveMatrix(0);
  EXPECT_EQ(Messages().back(), "Error! \n\r<      " + tp.documents + "/no/such/folder/X.TXT      >\n\r(ErrMatrixInv005)");
}

TEST_F(MatrixWindowTest, LoadsValidateTheWholeFileBeforeTheyChangeTheWindow) {
  FormMatrixInv& w = Inv();
  Fill(w, {"2"}, {"5", "6", "7", "8"});
  const std::vector<std::string> before = Cells(*w.grids[0]);
  struct Case {
    std::vector<std::string> lines;
    std::string message;
  };
  // Each refusal names the file.
  const std::string bad = "\n\r<      " + tp.documents + "/bad.txt      >";
  const Case cases[] = {
      {{"ROWS:2", "COLUMNS:2"}, "Keyword <STARTDAT:> missing!" + bad},
      {{"COLUMNS:2", "STARTDAT:", "1"}, "Input about number of rows/columns is missing or file is empty." + bad},
      {{"ROWS:2", "COLUMNS:3", "STARTDAT:", "1", "2", "3", "4", "5", "6"},
       "Number of rows =  2 : Number of columns = 3Error - number of rows must be equal number of colomns!" + bad},
      {{"ROWS:2", "COLUMNS:2", "STARTDAT:", "1", "2", "3"},
       "Error during loading. Check the number of lines in the file." + bad},
      {{"ROWS:5000", "COLUMNS:5000", "STARTDAT:", "1"},
       "Input about number of rows/columns is missing or file is empty." + bad},
      // An entry whose number does not read as a finite value, named by its line.
      {{"ROWS:2", "COLUMNS:2", "STARTDAT:", "1", "  1E999", "3", "4"},
       "Data overflow! \n\rError: Line number  5: 1E999" + bad + "\n\r(ErrMatrixInv004)"},
      {{"ROWS:2", "COLUMNS:2", "STARTDAT:", "1", "2", "", "3", "-2D400*X"},
       "Data overflow! \n\rError: Line number  8: -2D400*X" + bad + "\n\r(ErrMatrixInv004)"},
      // quoted short, whatever the entry holds
      {{"ROWS:2", "COLUMNS:2", "STARTDAT:", "1", "2", "3", "-2D400*" + std::string(30000, 'X')},
       "Data overflow! \n\rError: Line number  7: -2D400*" + std::string(33, 'X') + "..." + bad +
           "\n\r(ErrMatrixInv004)"},
      // a line longer than any cell takes, refused before anything is made of it
      {{"ROWS:2", "COLUMNS:2", "STARTDAT:", "1", "2", "3", std::string(2 << 20, '4')},
       "Error! \n\rLine 7 is longer than the 32,767 characters a window takes:\n\r<      " + std::string(40, '4') +
           "...      >" + bad + "\n\r(ErrMatrixInv004)"},
      {{"ROWS:2", "COLUMNS:2", std::string(32768, '\0'), "STARTDAT:", "1", "2", "3", "4"},
       "Error! \n\rLine 3 is longer than the 32,767 characters a window takes:\n\r<      " + std::string(40, '?') +
           "...      >" + bad + "\n\r(ErrMatrixInv004)"},
  };
  for (const Case& k : cases) {
    tp.fakes.messageBox->calls.clear();
    WriteLines(tp.documents + "/bad.txt", k.lines);
    tp.commonDialog().ChooseFile(tp.documents + "/bad.txt");
    w.LoadMatrix(0);
    EXPECT_EQ(Messages(), std::vector<std::string>{k.message});
    EXPECT_EQ(Cells(*w.grids[0]), before);
  }
  tp.fakes.messageBox->calls.clear();
  tp.commonDialog().Cancel();
  w.LoadMatrix(0);
  tp.commonDialog().ChooseFile(tp.documents + "/x.csv");
  w.LoadMatrix(0);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Only a text file <.txt> is possible"});
  EXPECT_EQ(Cells(*w.grids[0]), before);
}

TEST_F(MatrixWindowTest, TranspositionShowsTheResultInItsPanel) {
  frmMtransposition& w = Trp();
  Fill(w, {"2", "3"}, {"1", "2", "3", "4", "5", "6"});
  w.Command1.userClick();
  ASSERT_TRUE(Messages().empty()) << Messages()[0];
  EXPECT_TRUE(w.FrameGridR.Visible());
  EXPECT_EQ(w.GridR.Rows(), 4);
  EXPECT_EQ(Cells(w.GridR), (std::vector<std::string>{" 1", " 4", " 2", " 5", " 3", " 6"}));
  const auto tail = Tail(test::ShownList(w));
  EXPECT_EQ(tail[0], "     Cell ( 1; 1)=  1");
  EXPECT_EQ(tail[1], "     Cell ( 1; 2)=  4");
  EXPECT_EQ(tail[2], "     ");  // the row separator of this window
  EXPECT_EQ(Items(*w.lists[0])[3], "Result matrix (transposed matrix of A):");

  // 1/3 at two places: rounded in the grid, exact in the list; the
  // program-wide places come back.
  p.settings().gDecimalPlaces = 2;
  Fill(w, {"1", "1"}, {"1/3"});
  w.Command1.userClick();
  EXPECT_EQ(w.GridR.TextMatrix(1, 1), " .33");
  EXPECT_EQ(Tail(test::ShownList(w))[0], "     Cell ( 1; 1)=  .333333333333333");
  EXPECT_EQ(p.settings().gDecimalPlaces, 2);

  // The user save of R is indented and named without a blank.
  tp.commonDialog().ChooseFile(tp.documents + "/r.txt");
  w.SaveMatrix(100);
  const auto saved = ReadLines(tp.documents + "/R.TXT");
  EXPECT_EQ(saved[0], "");
  EXPECT_EQ(saved[4], "    MatrixR from <Matrix Transposition>:");
  EXPECT_EQ(saved[6], "   ROWS: 1");
  EXPECT_EQ(Trim(saved.back()), ".33");
}

TEST_F(MatrixWindowTest, TranspositionOverflowStopsWithItsTag) {
  frmMtransposition& w = Trp();
  Fill(w, {"1", "2"}, {"1E300", "2"});
  Enter(*w.factorFields[0], "1E10");
  w.Command1.userClick();
  EXPECT_EQ(Messages(), std::vector<std::string>{"Error! \n\r(ErrMatrixTrans003)"});
  // The result panel shows the result's shape with no value in it.
  EXPECT_EQ(Cells(w.GridR), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(Items(*w.lists[0]).size(), 3u);  // no half-filled list
}

TEST_F(MatrixWindowTest, MenuComesBackOnlyWhereItsTitleBarShows) {
  // A place saved while a window manager held the menu at the screen's
  // corner (its client area at the very top, -345 twips for its frame) would
  // hide the title bar above the screen: the menu takes its defaults. A
  // place just above the top edge (a window manager's thinner title bar)
  // is taken, moved down onto the screen; an ordinary place as stored.
  formMatrixDeck& menu = p.windows().form(formMatrixDeck::kWindow);
  menu.Load();
  const IScreen& screen = *p.services().screen;
  struct Case {
    DeckRecord stored;
    DeckRecord shown;
  };
  const Single centredLeft = (screen.Width() - menu.pRefWidth) / 2;
  const Single centredTop = (screen.Height() - 8000) * 0.25f;
  const Case cases[] = {
      {{-345, -60, 7605, 11955}, {DeckValue(centredTop), DeckValue(centredLeft), 8000, menu.pRefWidth}},
      {{-45, 300, 7605, 11955}, {0, 300, 7605, 11955}},
      {{1500, 600, 7000, 9000}, {1500, 600, 7000, 9000}},
  };
  for (const Case& k : cases) {
    WriteDeckRecord(menu.DeckPath(), k.stored);
    menu.Move(777, 555, 5000, 7000);
    menu.DeckoptionMatrix();
    EXPECT_EQ(DeckRecordOf(menu), k.shown) << k.stored.top;
  }
}

TEST_F(MatrixWindowTest, MenuOpensTheWindowsAndBackReturnsToIt) {
  formMatrixDeck& menu = p.windows().form(formMatrixDeck::kWindow);
  menu.Show();
  menu.cmdMatrixInv.userClick();
  EXPECT_FALSE(menu.Visible());
  EXPECT_TRUE(Inv().Visible());
  EXPECT_EQ(Inv().ActiveControl(), Inv().sizeFields[0]);
  Inv().mnuZurueck.userClick();
  EXPECT_FALSE(Inv().Visible());
  EXPECT_TRUE(menu.Visible());
  EXPECT_TRUE(FileExists(p.folders().gDeckFolder + "/DeckfrmInv.BIN"));
  menu.cmdTransponieren.userClick();
  EXPECT_TRUE(Trp().Visible());
  EXPECT_EQ(Trp().Caption(), "Matrix transposition");
}

}  // namespace
}  // namespace kv
