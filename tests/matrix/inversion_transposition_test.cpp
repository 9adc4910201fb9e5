// The inversion and transposition windows as their user sees them: colours,
// captions and texts at load, the grids built for a size, the factor field
// and its label, the size checks, the result grids and loaded matrices.
#include <algorithm>

#include <gtest/gtest.h>

#include "common/evaluation_state.h"
#include "common/rounding.h"
#include "matrix/matrix_file.h"
#include "matrix/matrix_windows.h"
#include "platform/model/list_box.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"
#include "support/matrix_fixture.h"
#include "support/test_files.h"

namespace kv {
namespace {

constexpr Color kGrey = RGB(200, 200, 200);
constexpr Color kLavender = RGB(200, 200, 215);
constexpr Color kShaded = RGB(220, 200, 200);  // a confirmed factor's label

class InversionTransposition : public ::testing::Test, protected test::InversionTranspositionFixture {
 protected:
  MatrixWindow& Window(bool inversion) { return inversion ? static_cast<MatrixWindow&>(Inv()) : Trp(); }
  // The transposition run over a matrix file of the entries given, row by
  // row; false, with the first message, when the run said anything.
  ::testing::AssertionResult TransposedFromFile(frmMtransposition& w, long rows, long cols,
                                                const std::vector<std::string>& entries) {
    const std::string path = tp.documents + "/t.txt";
    WriteLines(path, MatrixFileLines("h", "s", "t", rows, cols, entries));
    Fill(w, {std::to_string(rows), std::to_string(cols)}, {});
    tp.commonDialog().ChooseFile(path);
    w.LoadMatrix(0);
    w.Command1.userClick();
    if (!Messages().empty()) return ::testing::AssertionFailure() << Messages()[0];
    return ::testing::AssertionSuccess();
  }
  static const FlexGrid::CellFormat& Format(const FlexGrid& g, Long r, Long c) { return g.cellAt(r, c).format; }
  static Color Back(const FlexGrid& g, Long r, Long c) { return Format(g, r, c).back.value_or(0); }
  static bool Centred(const FlexGrid& g, Long r, Long c) {
    return Format(g, r, c).alignment.value_or(-1) == flexAlignCenterCenter;
  }
};

TEST_F(InversionTransposition, EachWindowLoadsWithItsOwnLook) {
  struct Row {
    bool inversion;
    const char* factorText;
    const char* factorLabel;
    bool resultPanel;  // the in-window result panel shows from the start
  };
  const Row rows[] = {
      {true, "      1.0", "Factor for matrix A: 1", false},
      {false, "1.0", "", true},
  };
  for (const Row& r : rows) {
    MatrixWindow& w = Window(r.inversion);
    SCOPED_TRACE(w.design().className);
    w.Show();
    EXPECT_EQ(w.BackColor(), kGrey);
    EXPECT_EQ(w.factorFields[0]->Text(), r.factorText);
    EXPECT_EQ(w.factorLabels[0]->Caption(), r.factorLabel);
    EXPECT_EQ(w.factorLabels[0]->BackColor(), kGrey);
    EXPECT_TRUE(Centred(*w.grids[0], 0, 0));
    EXPECT_EQ(w.FrameGridR.Visible(), r.resultPanel);
  }
  // The panel's title waits for a result; its grid has grey heads and its tip.
  frmMtransposition& t = Trp();
  EXPECT_EQ(t.FrameGridrLabel.Caption(), "");
  EXPECT_EQ(t.GridR.BackColorFixed(), kGrey);
  EXPECT_EQ(t.GridR.ToolTipText(), "Here comes up the result matrix");
}

TEST_F(InversionTransposition, BuiltGridsHaveTheirWindowsHeadsAndWidths) {
  struct Row {
    bool inversion;
    std::vector<std::string> sizes;
    Color rowHeads;
    bool widened;  // the columns share the grid's width, at least 1500 (else they keep the grid's own)
  };
  const Row rows[] = {
      {true, {"2"}, kGrey, true},
      {false, {"2", "3"}, kLavender, false},
  };
  for (const Row& r : rows) {
    MatrixWindow& w = Window(r.inversion);
    SCOPED_TRACE(w.design().className);
    Fill(w, r.sizes, {});
    const FlexGrid& g = *w.grids[0];
    EXPECT_EQ(g.TextMatrix(0, 0), " Matrix A ");
    EXPECT_TRUE(Centred(g, 0, 0));
    EXPECT_EQ(Back(g, 1, 0), r.rowHeads);
    EXPECT_EQ(Back(g, 0, 1), kLavender);
    EXPECT_EQ(g.ColWidth(1) >= 1500, r.widened);
  }
}

// New sizes leave no result of the old ones in view.
TEST_F(InversionTransposition, NewSizesEmptyTheResultGrids) {
  FormMatrixInv& inv = Inv();
  Fill(inv, {"2"}, {"2", "1", "1", "1"});
  inv.Command1.userClick();
  ASSERT_EQ(Cells(InvResult().Grid), (std::vector<std::string>{" 1", "-1", "-1", " 2"}));
  Enter(*inv.sizeFields[0], "3");
  EXPECT_EQ(Cells(InvResult().Grid), (std::vector<std::string>{"", "", "", ""}));

  // The transposition's panel takes the transposed shape with grey heads at
  // once, and no values until the next run.
  frmMtransposition& trp = Trp();
  Fill(trp, {"1", "2"}, {"5", "6"});
  trp.Command1.userClick();
  ASSERT_EQ(Cells(trp.GridR), (std::vector<std::string>{" 5", " 6"}));
  Fill(trp, {"2", "3"}, {});
  const FlexGrid& r = trp.GridR;
  ASSERT_EQ(r.Rows(), 4);
  ASSERT_EQ(r.Cols(), 3);
  EXPECT_EQ(r.TextMatrix(0, 0), " Matrix R ");
  EXPECT_EQ(r.TextMatrix(3, 0), " 3");
  EXPECT_EQ(r.TextMatrix(0, 2), " 2");
  EXPECT_EQ(Back(r, 3, 0), kGrey);
  EXPECT_FALSE(Format(r, 0, 2).bold.value_or(true));
  EXPECT_EQ(Cells(r), std::vector<std::string>(6, ""));
}

TEST_F(InversionTransposition, TranspositionRunHeadsItsResultInThePanel) {
  frmMtransposition& w = Trp();
  Fill(w, {"2", "1"}, {"1", "2"});
  w.Command1.userClick();
  ASSERT_TRUE(Messages().empty()) << Messages()[0];
  const FlexGrid& r = w.GridR;
  EXPECT_EQ(r.TextMatrix(0, 0), " Matrix R:");
  EXPECT_TRUE(Centred(r, 0, 0));
  EXPECT_EQ(Back(r, 0, 0), kLavender);
  for (const auto& [row, col] : {std::pair<Long, Long>{1, 0}, {0, 2}}) {
    EXPECT_EQ(Back(r, row, col), kGrey);
    EXPECT_TRUE(Centred(r, row, col));
    EXPECT_FALSE(Format(r, row, col).bold.value_or(true));
  }
  EXPECT_EQ(w.FrameGridrLabel.Caption(), "Result matrix (transposed matrix of A):");
  EXPECT_TRUE(w.frameGridRcmd.hasFocus());
  // A double click on the input puts the list away; on the result, the result panel as well.
  w.mnuShowList.userClick();
  w.grids[0]->userDblClickCell(1, 1);
  EXPECT_FALSE(w.listFrames[0]->Visible());
  w.mnuShowList.userClick();
  w.GridR.userDblClickCell(1, 1);
  EXPECT_FALSE(w.listFrames[0]->Visible());
  EXPECT_FALSE(w.FrameGridR.Visible());
}

TEST_F(InversionTransposition, InversionResultCornerTakesTheWindowsColour) {
  FormMatrixInv& w = Inv();
  Fill(w, {"1"}, {"4"});
  w.Command1.userClick();
  ASSERT_TRUE(InvResult().Visible());
  const FlexGrid& g = InvResult().Grid;
  EXPECT_EQ(g.TextMatrix(0, 0), " Matrix R:");
  EXPECT_EQ(Back(g, 0, 0), InvResult().BackColor());
  EXPECT_TRUE(Centred(g, 0, 0));
}

// Backspace takes the default factor in one stroke: in the inversion only
// its text "1.0", in the transposition any text worth 1.
TEST_F(InversionTransposition, FactorBackspaceFollowsEachWindowsRule) {
  struct Row {
    bool inversion;
    const char* text;
    const char* left;
  };
  const Row rows[] = {
      {true, "      1.0", ""}, {true, "1.00", "1.0"}, {true, "01", "0"},
      {false, "1.0", ""},      {false, "1.00", ""},   {false, "01", ""}, {false, "12", "1"},
  };
  for (const Row& r : rows) {
    MatrixWindow& w = Window(r.inversion);
    SCOPED_TRACE(std::string(w.design().className) + " " + r.text);
    w.Show();
    RichTextBox& f = *w.factorFields[0];
    f.setText(r.text);
    f.setSelStart(Len(f.Text()));
    f.userKey(vbKeyBack, 0, vbKeyBack);
    EXPECT_EQ(f.Text(), r.left);
  }
}

// The inversion's factor label takes its colour when a factor is confirmed,
// not when a run shows the factor; the transposition's keeps the window's.
TEST_F(InversionTransposition, FactorLabelShadeFollowsEachWindowsRule) {
  for (const bool inversion : {true, false}) {
    MatrixWindow& w = Window(inversion);
    SCOPED_TRACE(w.design().className);
    Fill(w, inversion ? std::vector<std::string>{"1"} : std::vector<std::string>{"1", "1"}, {"2"});
    w.Command1.userClick();
    EXPECT_EQ(w.factorLabels[0]->Caption(), "Factor for matrix A: 1");
    EXPECT_EQ(w.factorLabels[0]->BackColor(), kGrey);
    Enter(*w.factorFields[0], "2.5");
    EXPECT_EQ(w.factorLabels[0]->Caption(), "Factor for matrix A:  2.5");
    EXPECT_EQ(w.factorLabels[0]->BackColor(), inversion ? kShaded : kGrey);
  }
}

// A size re-checked at the run (or, in the transposition, when the last
// size is confirmed) is quoted as typed; a size confirmed in its own field
// is quoted cleaned.
TEST_F(InversionTransposition, SizeMessagesQuoteTheirText) {
  const std::string gap(30, ' ');
  FormMatrixInv& inv = Inv();
  Fill(inv, {"1"}, {"2"});
  inv.sizeFields[0]->setText("3a ");
  inv.Command1.userClick();
  EXPECT_EQ(Messages().back(), "Input error! <      3a       >" + gap + "InvErr771");
  Enter(*inv.sizeFields[0], "3a ");
  EXPECT_EQ(Messages().back(), "Input error! <      3A      >" + gap + "InvErr901");

  frmMtransposition& trp = Trp();
  trp.Show();
  trp.sizeFields[0]->setText("2a");
  Enter(*trp.sizeFields[1], "3");
  EXPECT_EQ(Messages().back(), "Input error! <      2a      >" + gap + "TRSErr905");
  Enter(*trp.sizeFields[0], "2a");
  EXPECT_EQ(Messages().back(), "Input error! <      2A      >" + gap + "TRSErr901");
}

TEST_F(InversionTransposition, TypingACellEmptiesOnlyTheInversionsList) {
  for (const bool inversion : {true, false}) {
    MatrixWindow& w = Window(inversion);
    SCOPED_TRACE(w.design().className);
    Fill(w, inversion ? std::vector<std::string>{"1"} : std::vector<std::string>{"1", "1"}, {"2"});
    w.Command1.userClick();
    ASSERT_GT(test::ShownList(w).ListCount(), 3);
    w.grids[0]->userClickCell(1, 1);
    w.editors[0]->userType("5");
    EXPECT_EQ(test::ShownList(w).ListCount() == 0, inversion);
  }
}

// The inversion keeps its values with the factor applied, and so writes
// them; the transposition keeps the cells' own values and applies the
// factor in its result.
TEST_F(InversionTransposition, TheFactorReachesTheValuesOfTheInversionOnly) {
  FormMatrixInv& inv = Inv();
  Fill(inv, {"2"}, {"2", "1", "1", "1"});
  Enter(*inv.factorFields[0], "2");
  inv.Command1.userClick();
  ASSERT_TRUE(Messages().empty()) << Messages()[0];
  EXPECT_EQ(Str(inv.pValues[0](1, 1)), " 4");
  EXPECT_EQ(Str(inv.pValues[0](2, 2)), " 2");
  const auto copy = ReadLines(User("MATRIXINV2.TXT"));
  ASSERT_EQ(copy.size(), 13u);
  EXPECT_EQ(Trim(copy[9]), "4");
  EXPECT_EQ(Cells(InvResult().Grid), (std::vector<std::string>{" .5", "-.5", "-.5", " 1"}));

  frmMtransposition& trp = Trp();
  Fill(trp, {"1", "2"}, {"2", "3"});
  Enter(*trp.factorFields[0], "2");
  trp.Command1.userClick();
  EXPECT_EQ(Str(trp.pValues[0](1, 1)), " 2");
  EXPECT_EQ(Trim(ReadLines(User("MATRIXTRANSP2.TXT"))[9]), "2");
  EXPECT_EQ(Cells(trp.GridR), (std::vector<std::string>{" 4", " 6"}));
}

// Return in a cell moves on by the sizes as the fields read now, confirmed
// or not, and never off the grid.
TEST_F(InversionTransposition, CellEditorMovesByTheSizesAsTyped) {
  struct Row {
    bool inversion;
    std::vector<std::string> built;  // confirmed sizes
    std::vector<std::string> typed;  // then typed without Return
    Long row, col;                   // the cell accepted
    Long toRow, toCol;               // where the editor goes; 0: hidden
  };
  const Row rows[] = {
      {true, {"3"}, {"2"}, 1, 2, 2, 1},
      {true, {"3"}, {"2"}, 2, 2, 0, 0},
      {true, {"2"}, {"3"}, 1, 2, 1, 2},  // (1,3) is not in the grid
      {false, {"2", "3"}, {"2", "2"}, 1, 2, 2, 1},
      {false, {"2", "3"}, {"2", "2"}, 2, 2, 0, 0},
      {false, {"2", "2"}, {"3", "2"}, 2, 2, 2, 2},
  };
  for (const Row& r : rows) {
    MatrixWindow& w = Window(r.inversion);
    SCOPED_TRACE(std::string(w.design().className) + " " + std::to_string(r.row) + "," + std::to_string(r.col));
    Fill(w, r.built, {});
    for (std::size_t f = 0; f < r.typed.size(); ++f) w.sizeFields[f]->setText(r.typed[f]);
    FlexGrid& g = *w.grids[0];
    g.userClickCell(r.row, r.col);
    Enter(*w.editors[0], "7");
    EXPECT_EQ(g.TextMatrix(r.row, r.col), "7");
    EXPECT_EQ(w.editors[0]->Visible(), r.toRow > 0);
    if (r.toRow > 0) {
      EXPECT_EQ(g.Row(), r.toRow);
      EXPECT_EQ(g.Col(), r.toCol);
    }
  }
}

// A digit added to a confirmed size without Return (2 -> 22) changes nothing
// of the run: it computes the grid as built, with every typed cell.
TEST_F(InversionTransposition, ARunKeepsTheConfirmedSizeAndTheTypedCells) {
  struct Case {
    bool inversion;
    std::vector<std::string> sizes, cells, result;
  };
  for (const Case& k : {Case{true, {"2"}, {"2", "1", "1", "1"}, {" 1", "-1", "-1", " 2"}},
                        Case{false, {"2", "3"}, {"1", "2", "3", "4", "5", "6"}, {" 1", " 4", " 2", " 5", " 3", " 6"}}}) {
    MatrixWindow& w = Window(k.inversion);
    SCOPED_TRACE(w.design().className);
    tp.fakes.messageBox->calls.clear();
    Fill(w, k.sizes, k.cells);
    TextBox& last = *w.sizeFields.back();
    last.SetFocus();
    last.setSelStart(Len(last.Text()));
    last.userType("2");
    ASSERT_EQ(last.Text(), k.sizes.back() + "2");
    w.Command1.userClick();
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(Cells(*w.grids[0]), k.cells);
    EXPECT_EQ(Cells(k.inversion ? InvResult().Grid : w.GridR), k.result);
  }
}

// A key in the inversion's size field brings the cell editor back over the
// cell it was on, its text kept; the focus stays in the size field.
TEST_F(InversionTransposition, AKeyInTheInversionsSizeFieldShowsTheCellEditorAgain) {
  FormMatrixInv& inv = Inv();
  Fill(inv, {"2"}, {"5"});
  TextBox& editor = *inv.editors[0];
  FlexGrid& g = *inv.grids[0];
  ASSERT_EQ(g.Row(), 1);
  ASSERT_EQ(g.Col(), 2);
  editor.userType("7");
  inv.sizeFields[0]->SetFocus();
  ASSERT_FALSE(editor.Visible());
  inv.sizeFields[0]->userType("3");
  EXPECT_TRUE(editor.Visible());
  EXPECT_EQ(editor.Text(), "7");
  EXPECT_EQ(editor.Left(), g.Left() + g.CellLeft());
  EXPECT_EQ(editor.Top(), g.Top() + g.CellTop());
  EXPECT_EQ(inv.ActiveControl(), inv.sizeFields[0]);
  EXPECT_EQ(Cells(g), (std::vector<std::string>{"5", "7", "a 2, 1", "a 2, 2"}));
}

TEST_F(InversionTransposition, LoadedMatricesShowTheirWindowsSizesAndCells) {
  WriteLines(tp.documents + "/m.txt", {"ROWS: 2", "COLUMNS: 2", "STARTDAT:", "1", "2", "3", "4"});
  // The inversion: " 2" in its size field, the loaded cells not bold.
  FormMatrixInv& inv = Inv();
  inv.Show();
  tp.commonDialog().ChooseFile(tp.documents + "/m.txt");
  inv.LoadMatrix(0);
  ASSERT_EQ(Cells(*inv.grids[0]), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(inv.sizeFields[0]->Text(), " 2");
  EXPECT_FALSE(Format(*inv.grids[0], 2, 2).bold.value_or(true));
  // A new size builds the grid as typed sizes do: every data cell bold
  // again, with its caption (the first one emptied for typing), and none
  // keeps the loaded cell's look.
  Enter(*inv.sizeFields[0], "3");
  const FlexGrid& built = *inv.grids[0];
  ASSERT_EQ(built.Rows(), 4);
  for (Long r = 1; r <= 3; ++r)
    for (Long c = 1; c <= 3; ++c) {
      SCOPED_TRACE(std::to_string(r) + ";" + std::to_string(c));
      EXPECT_TRUE(Format(built, r, c).bold.value_or(built.FontBold()));
      EXPECT_EQ(built.TextMatrix(r, c), r + c == 2 ? "" : "a " + std::to_string(r) + ", " + std::to_string(c));
    }

  // The transposition: plain sizes, heads in its loading colour, the area
  // beyond the cells in the window's colour.
  WriteLines(tp.documents + "/t.txt", {"ROWS: 2", "COLUMNS: 3", "STARTDAT:", "1", "2", "3", "4", "5", "6"});
  frmMtransposition& trp = Trp();
  trp.Show();
  tp.commonDialog().ChooseFile(tp.documents + "/t.txt");
  trp.LoadMatrix(0);
  ASSERT_EQ(Cells(*trp.grids[0]), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(trp.sizeFields[0]->Text(), "2");
  EXPECT_EQ(trp.sizeFields[1]->Text(), "3");
  const FlexGrid& g = *trp.grids[0];
  EXPECT_EQ(Back(g, 2, 0), RGB(220, 235, 200));
  EXPECT_EQ(Back(g, 0, 3), RGB(220, 235, 200));
  EXPECT_EQ(g.BackColorBkg(), trp.BackColor());
  // The corner shows the fixed colour, not the loading colour.
  EXPECT_EQ(Back(g, 0, 0) == 0u ? g.BackColorFixed() : Back(g, 0, 0), g.BackColorFixed());
}

// A matrix file an editor saved with a UTF-8 byte order mark before its
// first keyword loads as the same file without it.
TEST_F(InversionTransposition, AFileWithAByteOrderMarkLoadsAsWithout) {
  test::WriteFileBytes(tp.documents + "/m.txt",
                       "\xEF\xBB\xBFROWS: 2\r\nCOLUMNS: 2\r\nSTARTDAT:\r\n1\r\n2\r\n3\r\n4\r\n");
  FormMatrixInv& inv = Inv();
  inv.Show();
  tp.commonDialog().ChooseFile(tp.documents + "/m.txt");
  inv.LoadMatrix(0);
  EXPECT_TRUE(Messages().empty()) << Messages()[0];
  EXPECT_EQ(Cells(*inv.grids[0]), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(inv.sizeFields[0]->Text(), " 2");
}

// The result list and grid of a loaded matrix, each line and cell as the
// number texts make them one by one: the list's line for (r;c) and the
// grid's rounded text.
TEST_F(InversionTransposition, ResultLinesAndCellsReadAsTheirNumberTexts) {
  const long rows = 7, cols = 9;
  const std::vector<std::string> kinds = {"1", "-2.5", "0.000012345", "-98765432109876", "123.456789012345",
                                          "0.1", "-0.5", "33333.33335", "7.25E-8", "0"};
  std::vector<std::string> entries;
  for (long k = 0; k < rows * cols; ++k) entries.push_back(kinds[static_cast<std::size_t>(k * 7 % 10)]);
  frmMtransposition& w = Trp();
  ASSERT_TRUE(TransposedFromFile(w, rows, cols, entries));
  std::vector<std::string> expected;
  for (long r = 1; r <= cols; ++r) {
    for (long c = 1; c <= rows; ++c) {
      const double v = Val(entries[static_cast<std::size_t>((c - 1) * cols + r - 1)]);
      expected.push_back(Space(5) + p.txt(Tbl::gTxtAbout, 1) + " (" + Str(r) + ";" + Str(c) + ")= " + Str(v));
      double shown = v;
      if (!w.design().halfEven) RoundDecimals(shown, w.pRunDecimals);
      else if (InStr(Str(v), "E") == 0) shown = VbRound(v, w.pRunDecimals);
      EXPECT_EQ(w.GridR.TextMatrix(r, c), Str(shown)) << r << ";" << c;
    }
    expected.push_back(Space(5));
  }
  EXPECT_EQ(Tail(test::ShownList(w)), expected);
}

// Both automatic copies of a run, entry by entry: the first holds each
// cell's text as the grid holds it, the second each value's number text,
// right-aligned in the entry field and ended by CR LF, over values of
// every kind (signs, zeros, E notation, 15 to 17 digits, an expression
// longer than the entry field); a copy of more than a megabyte is written
// in pieces and reads as one.
TEST_F(InversionTransposition, TheAutomaticCopiesHoldEachCellsTextAndValueByteForByte) {
  const std::vector<std::string> kinds = {"1",        "-2.5",           "0.000012345",         "-98765432109876",
                                          "0",        "7.25E-8",        "0.12345678901234567", "-1.5E+300",
                                          "-0.1",     "12345678901234", "33333.33335",         "4E+15",
                                          "1.23E-300", "(0.25+1)/(0.25-2)+0.000000000001"};
  frmMtransposition& w = Trp();
  for (const auto& [rows, cols] : {std::pair{5L, 6L}, std::pair{210L, 230L}}) {
    SCOPED_TRACE(std::to_string(rows) + " x " + std::to_string(cols));
    std::vector<std::string> entries;
    for (long k = 0; k < rows * cols; ++k) entries.push_back(kinds[static_cast<std::size_t>(k * 5 % 14)]);
    ASSERT_TRUE(TransposedFromFile(w, rows, cols, entries));
    auto line = [](const std::string& t) {
      return Space(3) + Space(t.size() < 20 ? 20 - static_cast<long>(t.size()) : 0) + t + "\r\n";
    };
    std::string texts, values;
    for (long r = 1; r <= rows; ++r)
      for (long c = 1; c <= cols; ++c) {
        texts += line(entries[static_cast<std::size_t>((r - 1) * cols + c - 1)]);
        values += line(Str(w.pValues[0](r, c)));
      }
    for (const auto& [name, expected] : {std::pair{"MATRIXTRANSP1.TXT", texts}, std::pair{"MATRIXTRANSP2.TXT", values}}) {
      SCOPED_TRACE(name);
      const std::string bytes = Bytes(User(name));
      const std::string start = "STARTDAT:\r\n";
      const std::size_t at = bytes.find(start);
      ASSERT_NE(at, std::string::npos);
      const std::string got = bytes.substr(at + start.size());
      const auto diff = std::mismatch(got.begin(), got.end(), expected.begin(), expected.end());
      EXPECT_TRUE(got == expected) << "sizes " << got.size() << " / " << expected.size() << ", first difference at byte "
                                   << (diff.first - got.begin());
      EXPECT_NE(bytes.find("\r\nROWS: " + std::to_string(rows) + "\r\nCOLUMNS: " + std::to_string(cols) + "\r\n"),
                std::string::npos);
    }
  }
}

}  // namespace
}  // namespace kv
