#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "calc/smart/smallfrm4.h"
#include "calc/smart/smallfrm4b.h"
#include "common/folder_state.h"
#include "common/layout_state.h"
#include "common/navigation_state.h"
#include "common/settings_state.h"
#include "common/smart_hand_over_state.h"
#include "common/window_positions.h"
#include "matrix/matrix_file.h"
#include "matrix/matrix_menu.h"
#include "matrix/matrix_windows.h"
#include "platform/model/list_box.h"
#include "platform/model/menu.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"
#include "support/matrix_fixture.h"

namespace kv {
namespace {

class MatrixProductsTest : public ::testing::Test, protected test::ProductWindowsFixture {};

TEST_F(MatrixProductsTest, EachProductWindowLaysOutItsOwnDesign) {
  // Product window at 12000: w = 11500 / 6 = 1917, the fields 100 apart,
  // the angle buttons 500 right of k, the run button 1.2 w right of them.
  FormMatrixKM2& km2 = Window<FormMatrixKM2>();
  km2.Show();
  km2.Move(100, 100, 12000, 9000);
  EXPECT_NEAR(km2.sizeFields[1]->Left(), 2217, 1);
  EXPECT_NEAR(km2.sizeFields[2]->Left(), 4234, 1);
  EXPECT_NEAR(km2.cmdGrad.Left(), 6651, 1);
  EXPECT_NEAR(km2.cmdGrad.Width(), 1341.9, 1);
  EXPECT_NEAR(km2.Command1.Left(), 8092.9, 1);
  EXPECT_NEAR(km2.Command1.Width(), 2300.4, 1);
  EXPECT_NEAR(km2.factorPrompts[0]->Top(), 1250, 1);
  EXPECT_NEAR(km2.factorFields[1]->Top(), 1560, 1);
  EXPECT_EQ(km2.Command1.Caption(), "Multiply ( AB )");
  km2.Move(100, 100, 9500, 9000);
  EXPECT_EQ(km2.Command1.Caption(), "AB");
  km2.Move(100, 100, 9600, 9000);
  EXPECT_EQ(km2.Command1.Caption(), "Multiply ( AB )");

  // Sum window: j's field 350 and its label 500 right of i, the angle
  // buttons 1500 right of j, two run buttons 1.5 w wide.
  FormMatrixABPM& sum = Window<FormMatrixABPM>();
  sum.Show();
  sum.Move(100, 100, 12000, 9000);
  EXPECT_NEAR(sum.sizeFields[1]->Left(), 2467, 1);
  EXPECT_NEAR(sum.sizeLabels[1]->Left(), 2617, 1);
  EXPECT_NEAR(sum.cmdGrad.Left(), 5884, 1);
  EXPECT_NEAR(sum.Command1.Width(), 2875.5, 1);
  EXPECT_NEAR(sum.cmdMinus->Top(), sum.Command1.Top() + sum.Command1.Height() + 50, 1);
  for (MatrixWindow* w : std::initializer_list<MatrixWindow*>{&km2, &sum}) {
    w->Move(100, 100, 8500, 4000);
    EXPECT_EQ(w->Width(), 8500);
    EXPECT_EQ(w->Height(), 4000);
  }

  // Four-matrix window: the run button right of the first factor field, its
  // caption by the window's width; the grids two by two inside the window.
  FormMatrixKM4& km4 = Window<FormMatrixKM4>();
  km4.Show();
  km4.Move(100, 100, 12000, 9000);
  EXPECT_NEAR(km4.Frame1.Width(), 11600, 1);
  EXPECT_NEAR(km4.sizeFields[4]->Left(), 4370, 1);
  EXPECT_NEAR(km4.factorFields[0]->Left(), 6912.5, 1);
  EXPECT_NEAR(km4.factorFields[3]->Top(), 550 + 3 * 600, 1);
  EXPECT_NEAR(km4.Command1.Width(), 1922.5, 1);
  EXPECT_NEAR(km4.Command1.Left(), 9527.5, 1);
  EXPECT_NEAR(km4.cmdRad.Left(), km4.cmdGrad.Left() + km4.cmdGrad.Width() + 350, 1);
  EXPECT_EQ(km4.Command1.Caption(), "Multiply ( ABCD )");
  EXPECT_NEAR(km4.grids[1]->Left(), km4.grids[0]->Left() + km4.grids[0]->Width() + 50, 1);
  EXPECT_EQ(km4.grids[2]->Left(), km4.grids[0]->Left());
  EXPECT_LE(km4.grids[3]->Top() + km4.grids[3]->Height(), km4.ScaleHeight());
  km4.Move(100, 100, 11000, 9000);
  EXPECT_EQ(km4.Command1.Caption(), "Multiply");
  km4.Move(100, 100, 5000, 5000);
  EXPECT_EQ(km4.Width(), 10880);
  EXPECT_EQ(km4.Height(), 7400);
  EXPECT_EQ(km4.Command1.Caption(), "ABCD");

  FormMatrixKM3& km3 = Window<FormMatrixKM3>();
  km3.Show();
  km3.Move(100, 100, 12000, 9000);
  EXPECT_NEAR(km3.factorPrompts[0]->Left(), km3.sizeFields[3]->Left() + km3.sizeFields[3]->Width() + 500, 1);
  EXPECT_NEAR(km3.cmdRad.Left(), km3.cmdGrad.Left() + km3.cmdGrad.Width() + 50, 1);
  EXPECT_EQ(km3.Command1.Caption(), "Multiply ( ABC )");
  km3.Move(100, 100, 10000, 9000);
  EXPECT_EQ(km3.Command1.Caption(), "ABC");
}

// Loaded, the three-matrix window takes the reference size and 0.0121 /
// 0.0088 of it as its place, also on a screen narrower than 8500, where the
// factor captions shrink to the matrix letters. The status label stands by
// the same size.
struct ReferenceSizeCase {
  float screenWidth;
  Single baseWidth, baseHeight;
  std::vector<std::string> factorCaptions;
};

class ThreeMatrixStartTest : public MatrixProductsTest, public ::testing::WithParamInterface<ReferenceSizeCase> {};

TEST_P(ThreeMatrixStartTest, TakesTheReferenceSize) {
  const ReferenceSizeCase& k = GetParam();
  tp.screen().width = k.screenWidth;
  p.layout().gBaseWidth = k.baseWidth;
  p.layout().gBaseHeight = k.baseHeight;
  p.settings().gDecimalPlaces = 7;
  FormMatrixKM3& w = Window<FormMatrixKM3>();
  w.Load();
  EXPECT_EQ(w.Width(), k.baseWidth);
  EXPECT_EQ(w.Height(), k.baseHeight);
  EXPECT_NEAR(w.Top(), 0.0121 * k.baseHeight, 0.01);
  EXPECT_NEAR(w.Left(), 0.0088 * k.baseWidth, 0.01);
  ASSERT_NE(w.LabelZustandanzeige, nullptr);
  EXPECT_NEAR(w.LabelZustandanzeige->Top(), 0.1567 * k.baseHeight, 0.1);
  EXPECT_NEAR(w.LabelZustandanzeige->Left(), 0.4423 * k.baseWidth, 0.1);
  std::vector<std::string> captions;
  for (const Label* l : w.factorPrompts) captions.push_back(l->Caption());
  EXPECT_EQ(captions, k.factorCaptions);
  EXPECT_EQ(p.settings().gDecimalPlacesKM3, 4);
  EXPECT_EQ(p.settings().gDecimalPlaces, 7);
  // The four-matrix window keeps its long captions.
  FormMatrixKM4& km4 = Window<FormMatrixKM4>();
  km4.Load();
  EXPECT_EQ(km4.factorPrompts[0]->Caption(), "Factor for matrix A: ");
}

const std::vector<std::string> kLongFactorCaptions = {"Factor for matrix A: ", "Factor for matrix B: ",
                                                      "Factor for matrix C: "};
INSTANTIATE_TEST_SUITE_P(Screens, ThreeMatrixStartTest,
                         ::testing::Values(ReferenceSizeCase{1920 * 15.0f, 11900, 9000, kLongFactorCaptions},
                                           ReferenceSizeCase{8000, 11900, 9000, {"FA", "FB", "FC"}},
                                           ReferenceSizeCase{1920 * 15.0f, 13000, 9500, kLongFactorCaptions}));

TEST_F(MatrixProductsTest, ResultWindowsTakeTheirOwnPlaces) {
  const IScreen& screen = *p.services().screen;
  // Loading: the three-matrix result at 6000, 6000; the four-matrix one at a
  // quarter of the screen's height and 0.4 of its width; the product's at
  // 0.55 and 0.65 of the screen's height.
  Form& r3 = p.windows().form(frmKM3ResultMatrix::kWindow);
  r3.Load();
  EXPECT_EQ(r3.Top(), 6000);
  EXPECT_EQ(r3.Left(), 6000);
  Form& r4 = p.windows().form(frmKM4ResultMatrix::kWindow);
  r4.Load();
  EXPECT_NEAR(r4.Top(), 0.25 * screen.Height(), 1);
  EXPECT_NEAR(r4.Left(), 0.4 * screen.Width(), 1);
  Form& r2 = p.windows().form(frmKM2ResultMatrix::kWindow);
  r2.Load();
  EXPECT_NEAR(r2.Left(), 0.65 * screen.Height(), 1);
  // The three-matrix grid keeps at most 250 from the window's sides.
  r3.Move(r3.Left(), r3.Top(), 8000, 3000);
  EXPECT_EQ(p.windows().form(frmKM3ResultMatrix::kWindow).Grid.Width(), 7500);
  r4.Move(r4.Left(), r4.Top(), 8000, 3000);
  EXPECT_EQ(p.windows().form(frmKM4ResultMatrix::kWindow).Grid.Width(), 7200);

  // A first start places the four-matrix result at 0.7 of the screen and
  // keeps that place; the window's layout then moves it beside grid A.
  p.navigation().gFirstStartflag = 0;
  FormMatrixKM4& w = Window<FormMatrixKM4>();
  w.Show();
  const DeckRecord first = ReadDeckRecord(p.folders().gDeckFolder + "\\DeckKM4ResultMatrix.BIN");
  EXPECT_NEAR(first.top, 0.7 * screen.Height(), 1);
  EXPECT_NEAR(first.left, 0.7 * screen.Width(), 1);
  EXPECT_EQ(first.height, 2610);
  EXPECT_EQ(first.width, 5850);
  w.Move(100, 100, 12000, 9000);
  EXPECT_NEAR(r4.Top(), (w.grids[0]->Top() + w.grids[0]->Height()) / 2, 1);
  EXPECT_NEAR(r4.Left(), (w.grids[0]->Left() + w.grids[0]->Width()) / 2, 1);
  // The three-matrix result follows grid B instead.
  FormMatrixKM3& w3 = Window<FormMatrixKM3>();
  w3.Show();
  w3.Move(100, 100, 12000, 9000);
  EXPECT_NEAR(r3.Top(), w3.grids[1]->Top() + w3.grids[1]->Height() + 600, 1);
  EXPECT_NEAR(r3.Left(), w3.grids[1]->Left() + 200, 1);
}

// Each item of the list menu shows its own list and puts the others away.
TEST_F(MatrixProductsTest, TheListMenuShowsTheChosenListOnly) {
  FormMatrixKM4& w = Window<FormMatrixKM4>();
  w.Show();
  ASSERT_EQ(w.showListMenus.size(), 3u);
  for (int chosen = 2; chosen >= 0; --chosen) {
    SCOPED_TRACE(w.showListMenus[static_cast<std::size_t>(chosen)]->Name());
    w.showListMenus[static_cast<std::size_t>(chosen)]->userClick();
    for (std::size_t k = 0; k < 3; ++k)
      EXPECT_EQ(w.listFrames[k]->Visible(), static_cast<int>(k) == chosen) << w.listFrames[k]->Name();
  }
}

TEST_F(MatrixProductsTest, DegreesStayWhenTheSmartCalculatorsHostKeyHasNoState) {
  // After the first-run set-up the host key is one without a state file; a
  // switch back to degrees must not be undone by restoring "no state" (which
  // reads as radians, font size and places 0).
  FormMatrixKM2& w = Window<FormMatrixKM2>();
  FormMatrixKM4& other = Window<FormMatrixKM4>();
  other.Load();
  w.Show();
  for (const char* key : {"SmartatFin", ""}) {
    SCOPED_TRACE(key);
    p.smartHandOver().gSmartHostKey = key;
    p.settings().gFontSizeSmart = 12;
    w.cmdRad.userClick();
    w.cmdGrad.userClick();
    EXPECT_EQ(p.settings().gSmartAngleMode, 1);
    EXPECT_EQ(p.settings().gDEGflag, -1);
    EXPECT_TRUE(other.cmdGrad.FontBold());
    EXPECT_FALSE(other.cmdRad.FontBold());
    EXPECT_EQ(p.settings().gFontSizeSmart, 12);
  }
}

TEST_F(MatrixProductsTest, AFirstStartIsTakenByTheFirstWindowActivated) {
  // It sets the program's places to 4 and the smart calculator's host key to
  // its own; a second window activated afterwards repeats neither.
  p.navigation().gFirstStartflag = 0;
  p.settings().gDecimalPlaces = 9;
  Window<FormMatrixKM3>().Show();
  EXPECT_EQ(p.navigation().gFirstStartflag, 1);
  EXPECT_EQ(p.settings().gDecimalPlaces, 4);
  EXPECT_EQ(p.smartHandOver().gSmartHostKey, "SmartatKM3");
  p.settings().gDecimalPlaces = 9;
  Window<FormMatrixKM2>().Show();
  EXPECT_EQ(p.settings().gDecimalPlaces, 9);
  EXPECT_EQ(p.smartHandOver().gSmartHostKey, "SmartatKM3");
}

TEST_F(MatrixProductsTest, ResultWindowsComeBackAtTheirPlaceOrTheirDefault) {
  // Without a file, or with Top or Left at 50 or less, a result window takes
  // 0.6 of the screen's height and 0.3 of its width with its default size;
  // 51 is kept. It is never narrower than 4000 nor lower than 2000.
  const IScreen& screen = *p.services().screen;
  struct Case {
    MatrixResultWindow* window;
    Single defaultHeight;
  };
  for (const Case& k : {Case{&p.windows().form(frmKM4ResultMatrix::kWindow), 3000},
                        Case{&p.windows().form(frmKM3ResultMatrix::kWindow), 3000},
                        Case{&p.windows().form(frmKM2ResultMatrix::kWindow), 2000},
                        Case{&p.windows().form(frmPMResultMatrix::kWindow), 2000}}) {
    MatrixResultWindow& r = *k.window;
    SCOPED_TRACE(r.DeckPath());
    const DeckRecord byDefault{DeckValue(0.6f * screen.Height()), DeckValue(0.3f * screen.Width()),
                               DeckValue(k.defaultHeight), 6000};
    r.Load();
    r.DeckOption();
    EXPECT_EQ(DeckRecordOf(r), byDefault);
    EXPECT_TRUE(FileExists(r.DeckPath()));
    WriteDeckRecord(r.DeckPath(), DeckRecord{50, 900, 3500, 7000});
    r.DeckOption();
    EXPECT_EQ(DeckRecordOf(r), byDefault);
    WriteDeckRecord(r.DeckPath(), DeckRecord{900, 51, 3500, 7000});
    r.DeckOption();
    EXPECT_EQ(DeckRecordOf(r), (DeckRecord{900, 51, 3500, 7000}));
    r.Move(r.Left(), r.Top(), 3000, 1000);
    EXPECT_EQ(r.Width(), 4000);
    EXPECT_EQ(r.Height(), 2000);
  }
}

TEST_F(MatrixProductsTest, FourMatrixChainRunsEditorByEditorAndListsEachProduct) {
  FormMatrixKM4& w = Window<FormMatrixKM4>();
  Fill(w, {"1", "1", "1", "1", "1"}, {"2", "3", "4", "5"});
  EXPECT_EQ(w.ActiveControl(), &w.Command1);  // A -> B -> C -> D -> run
  w.Command1.userClick();
  ASSERT_TRUE(Messages().empty()) << Messages()[0];
  EXPECT_EQ(w.factorLabels[3]->Caption(), "Factor for matrix D: 1");
  // The lists: the whole chain, ABC, AB, in the order of the menus, each
  // as it is shown.
  EXPECT_EQ(w.lists[2]->Name(), "ResultListAB");
  w.mnuShowList_Click(2);
  EXPECT_EQ(Tail(*w.lists[2]), (std::vector<std::string>{"     Cell ( 1; 1)=  6", ""}));
  w.mnuShowList_Click(1);
  EXPECT_EQ(Tail(*w.lists[1]), (std::vector<std::string>{"     Cell ( 1; 1)=  24", ""}));
  w.mnuShowList_Click(0);
  EXPECT_EQ(Tail(test::ShownList(w)), (std::vector<std::string>{"     Cell ( 1; 1)=  120", ""}));
  EXPECT_EQ(test::ShownList(w).List(3), "Result matrix ABCD:");
  std::vector<std::string> popup;
  for (const Menu* m : w.popupItems) popup.push_back(m->Caption());
  EXPECT_EQ(popup, (std::vector<std::string>{"", "Deci&mal", "", "Load matrix A", "Load matrix B", "Load matrix C",
                                             "Load matrix D", "", "Save matrix A", "Save matrix B", "Save matrix C",
                                             "Save matrix D", "", "Save result ABCD", "Save result ABC",
                                             "Save result AB", "", "Show list: result ABCD", "Show list: result ABC",
                                             "Show list: result AB", ""}));
  EXPECT_EQ(ResultGrid<frmKM4ResultMatrix>().TextMatrix(1, 1), " 120");
  EXPECT_EQ(ResultGrid<frmKM4ResultMatrix>().TextMatrix(0, 0), " Matrix R:");
  EXPECT_TRUE(p.windows().form(frmKM4ResultMatrix::kWindow).Visible());
}

TEST_F(MatrixProductsTest, FourMatrixShapesFactorsAndPlaces) {
  p.settings().gDecimalPlaces = 7;
  FormMatrixKM4& w = Window<FormMatrixKM4>();
  // Its places start at 4: a third shows as .3333, not 0.
  Fill(w, {"1", "1", "1", "1", "1"}, {"1/3", "1", "1", "1"});
  EXPECT_EQ(p.settings().gDecimalPlaces, 4);  // its loading sets the program's places too
  w.Command1.userClick();
  EXPECT_EQ(ResultGrid<frmKM4ResultMatrix>().TextMatrix(1, 1), " .3333");
  EXPECT_EQ(Tail(test::ShownList(w))[0], "     Cell ( 1; 1)=  .333333333333333");

  // i=2, j=2, k=1, m=1, n=2 with factors 2 and 0 (counted as 1).
  Fill(w, {"2", "2", "1", "1", "2"}, {"1", "2", "3", "4", "1", "1", "1", "1", "1"});
  Enter(*w.factorFields[0], "2");
  Enter(*w.factorFields[2], "0");
  w.Command1.userClick();
  ASSERT_TRUE(Messages().empty()) << Messages()[0];
  EXPECT_EQ(w.pFactorText[2], "1");
  w.mnuShowList_Click(2);
  EXPECT_EQ(Tail(*w.lists[2]), (std::vector<std::string>{"     Cell ( 1; 1)=  6", "", "     Cell ( 2; 1)=  14", ""}));
  const FlexGrid& r = ResultGrid<frmKM4ResultMatrix>();
  ASSERT_EQ(r.Rows(), 3);
  ASSERT_EQ(r.Cols(), 3);
  EXPECT_EQ(r.TextMatrix(2, 2), " 14");
}

TEST_F(MatrixProductsTest, OverflowAndFailedCellsLeaveNoResult) {
  FormMatrixKM4& w = Window<FormMatrixKM4>();
  Fill(w, {"1", "1", "1", "1", "1"}, {"1E200", "1E200", "1", "1"});
  w.Command1.userClick();
  EXPECT_EQ(Messages(), std::vector<std::string>{"Error! \n\r(ErrKM4260509)"});
  EXPECT_FALSE(p.windows().form(frmKM4ResultMatrix::kWindow).Visible());
  EXPECT_EQ(w.lists[0]->ListCount(), 3);

  // The product window never takes another cell's value for a refused one.
  FormMatrixKM2& two = Window<FormMatrixKM2>();
  tp.fakes.messageBox->calls.clear();
  Fill(two, {"1", "2", "1"}, {"1", "LN(0)", "1", "1"});
  two.Command1.userClick();
  ASSERT_FALSE(Messages().empty());
  EXPECT_FALSE(p.windows().form(frmKM2ResultMatrix::kWindow).Visible());
  EXPECT_FALSE(FileExists(p.folders().gDataFolder + "/MATRIXMULTI_AB_A2.TXT"));
}

TEST_F(MatrixProductsTest, LastCellKeepsAValueAlreadyInTheNextMatrix) {
  FormMatrixKM4& w = Window<FormMatrixKM4>();
  Fill(w, {"1", "1", "1", "1", "1"}, {});
  w.grids[1]->setTextMatrix(1, 1, "7");  // B(1,1) typed or loaded before A
  Enter(*w.editors[0], "2");
  EXPECT_EQ(w.pEditing, 1);
  EXPECT_EQ(w.grids[1]->TextMatrix(1, 1), "7");
  EXPECT_EQ(w.editors[1]->Text(), "7");
}

// Opening the Load menu names the first empty size field; the bar's load
// items open the file dialog all the same, the popup's stop at the warning
// of an empty field of their own matrix's sizes (the sum window's popup
// loads like its bar).
TEST_F(MatrixProductsTest, TheLoadMenuWarnsOfAnEmptySizeFieldAsItOpens) {
  struct Case {
    MatrixWindow* w;
    std::vector<std::string> sizes;  // typed without Return
    std::string warning;             // "" when every field holds text
    bool popupStops;
  };
  const std::string before = "Before loading, enter value for * ";
  auto cancel = [&] {
    FakeCommonDialog::Answer a;
    a.cancel = true;
    tp.commonDialog().answers.push_back(a);
  };
  for (const Case& k : {Case{&Window<FormMatrixKM4>(), {"1", "  ", "", "1", "1"}, before + "j *", true},
                        Case{&Window<FormMatrixKM4>(), {"1", "2", "2", "1", "1"}, "", true},
                        // m is no size of A: its popup item loads.
                        Case{&Window<FormMatrixKM3>(), {"1", "2", "2", ""}, before + "m *", false},
                        Case{&Window<FormMatrixKM2>(), {"", "2", "2"}, before + "i *", true},
                        Case{&Window<FormMatrixABPM>(), {"2", ""}, before + "j *", false}}) {
    SCOPED_TRACE(std::string(k.w->design().className) + " " + k.warning);
    MatrixWindow& w = *k.w;
    w.Show();
    for (std::size_t f = 0; f < k.sizes.size(); ++f) w.sizeFields[f]->setText(k.sizes[f]);
    const std::vector<std::string> warned = k.warning.empty() ? std::vector<std::string>{}
                                                               : std::vector<std::string>{k.warning};
    tp.fakes.messageBox->calls.clear();
    tp.commonDialog().calls.clear();
    w.mnuMatrixLaden.userOpen();
    EXPECT_EQ(Messages(), warned);
    EXPECT_TRUE(tp.commonDialog().calls.empty());

    tp.fakes.messageBox->calls.clear();
    cancel();
    w.loadMenus[0]->userClick();
    EXPECT_EQ(tp.commonDialog().calls.size(), 1u);
    EXPECT_EQ(Messages(), std::vector<std::string>{});

    Menu* popupLoadA = nullptr;
    for (Menu* m : w.popupItems)
      if (m->Caption() == "Load matrix A") popupLoadA = m;
    ASSERT_NE(popupLoadA, nullptr);
    tp.fakes.messageBox->calls.clear();
    tp.commonDialog().calls.clear();
    const bool stops = k.popupStops && !k.warning.empty();
    if (!stops) cancel();
    popupLoadA->userClick();
    EXPECT_EQ(Messages(), k.popupStops ? warned : std::vector<std::string>{});
    EXPECT_EQ(tp.commonDialog().calls.size(), stops ? 0u : 1u);
    tp.commonDialog().answers.clear();
  }
}

TEST_F(MatrixProductsTest, LoadsAreCheckedAgainstTheTypedSizes) {
  FormMatrixKM4& w = Window<FormMatrixKM4>();
  const std::string file = tp.documents + "/b.txt";
  // Before any size: the file dialog, then the size the file does not match.
  w.Show();
  WriteLines(file, MatrixFileLines("h", "s", "t", 1, 1, {"1"}));
  tp.commonDialog().ChooseFile(file);
  w.LoadMatrix(1);
  EXPECT_EQ(tp.commonDialog().calls.size(), 1u);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Matrix B: number of rows does not match with value * j *!\n\r<      " +
                                                 file + "      >"});

  Fill(w, {"1", "2", "2", "1", "1"}, {"5", "6"});
  WriteLines(file, MatrixFileLines("h", "s", "t", 3, 2, {"1", "2", "3", "4", "5", "6"}));
  tp.fakes.messageBox->calls.clear();
  tp.commonDialog().ChooseFile(file);
  w.LoadMatrix(1);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Matrix B: number of rows does not match with value * j *!\n\r<      " +
                                                 file + "      >"});
  EXPECT_EQ(w.grids[1]->TextMatrix(1, 1), "");  // the editor's empty first cell of B stays as it was

  WriteLines(file, MatrixFileLines("h", "s", "t", 2, 2, {"1", "2", "3", "4"}));
  tp.commonDialog().ChooseFile(file);
  w.LoadMatrix(1);
  EXPECT_EQ(w.grids[1]->TextMatrix(2, 2), "4");
  EXPECT_EQ(w.grids[0]->TextMatrix(1, 2), "6");  // A keeps its cells
}

// A load needs only the sizes of the matrix it fills: the other fields may
// still be empty. It shapes only its own grid and leaves the other grids and
// the size fields alone; the Return that completes the sizes builds the
// other grids and keeps the loaded matrix, whose sizes it confirms.
struct LoadedInput {
  const char* window;
  int input;
};

class LoadBeforeTheSizesTest : public MatrixProductsTest, public ::testing::WithParamInterface<LoadedInput> {
 protected:
  // Only the matrix's own sizes, 1 x 2, are typed (into `sizes`), and a
  // file of 5 and 6 is loaded into it.
  MatrixWindow& LoadWithItsOwnSizes(std::vector<std::string>& sizes) {
    const std::string file = tp.documents + "/one.txt";
    WriteLines(file, MatrixFileLines("h", "s", "t", 1, 2, {"5", "6"}));
    MatrixWindow& w = p.windows().form<MatrixWindow>(GetParam().window);
    const MatrixInputDesign& in = w.design().inputs[static_cast<std::size_t>(GetParam().input)];
    w.Show();
    sizes.assign(w.sizeFields.size(), "");
    sizes[static_cast<std::size_t>(in.rowsField)] = "1";
    sizes[static_cast<std::size_t>(in.colsField)] = "2";
    for (std::size_t f = 0; f < sizes.size(); ++f) w.sizeFields[f]->setText(sizes[f]);
    tp.commonDialog().ChooseFile(file);
    w.loadMenus[static_cast<std::size_t>(GetParam().input)]->userClick();
    return w;
  }
};

TEST_P(LoadBeforeTheSizesTest, NeedsOnlyItsOwnSizesAndTheLaterBuildKeepsIt) {
  std::vector<std::string> sizes;
  MatrixWindow& w = LoadWithItsOwnSizes(sizes);
  const int input = GetParam().input;
  const MatrixInputDesign& in = w.design().inputs[static_cast<std::size_t>(input)];
  const Long designCells = w.design().loadGridCells;
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  const FlexGrid& g = *w.grids[static_cast<std::size_t>(input)];
  ASSERT_EQ(g.Rows(), 2);
  ASSERT_EQ(g.Cols(), 3);
  EXPECT_EQ(g.TextMatrix(0, 0), std::string("Matrix ") + in.letter);
  EXPECT_EQ(g.TextMatrix(1, 1), "5");
  EXPECT_EQ(g.TextMatrix(1, 2), "6");
  for (std::size_t f = 0; f < sizes.size(); ++f) EXPECT_EQ(w.sizeFields[f]->Text(), sizes[f]);
  for (std::size_t k = 0; k < w.grids.size(); ++k)
    EXPECT_TRUE(static_cast<int>(k) == input || w.grids[k]->Rows() == designCells) << w.grids[k]->Name();

  // The remaining sizes, each confirmed with Return: the last builds.
  for (std::size_t f = 0; f < sizes.size(); ++f) Enter(*w.sizeFields[f], sizes[f].empty() ? std::string("1") : sizes[f]);
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  EXPECT_TRUE(w.pGridsBuilt);
  EXPECT_EQ(g.TextMatrix(1, 1), "5");
  EXPECT_EQ(g.TextMatrix(1, 2), "6");
  const std::size_t other = (static_cast<std::size_t>(input) + 1) % w.grids.size();
  EXPECT_EQ(w.grids[other]->TextMatrix(0, 0), std::string(" Matrix ") + w.design().inputs[other].letter + " ");
}

// After such a load the keys go on in the loaded matrix wherever the field
// holding them goes (here the list's Close): a key opens its first cell,
// the sizes stay as typed.
TEST_P(LoadBeforeTheSizesTest, TheKeysGoOnInTheLoadedMatrix) {
  std::vector<std::string> sizes;
  MatrixWindow& w = LoadWithItsOwnSizes(sizes);
  const int input = GetParam().input;
  ASSERT_EQ(Messages(), std::vector<std::string>{});
  w.showListMenus[0]->userClick();
  CommandButton& close = *w.listCloseButtons[0];
  close.userMouseDown(vbLeftButton, 0, 5, 5);
  close.userMouseUp(vbLeftButton, 0, 5, 5);
  close.userMouseClick();
  ASSERT_FALSE(w.listFrames[0]->Visible());
  p.windows().SendKeys("9");
  const FlexGrid& g = *w.grids[static_cast<std::size_t>(input)];
  EXPECT_EQ(g.TextMatrix(1, 1), "59");
  TextBox& editor = *w.editors[static_cast<std::size_t>(input)];
  EXPECT_TRUE(editor.Visible() && editor.hasFocus()) << (w.ActiveControl() ? w.ActiveControl()->Name() : "none");
  for (std::size_t f = 0; f < sizes.size(); ++f) EXPECT_EQ(w.sizeFields[f]->Text(), sizes[f]) << "size " << f;
  EXPECT_EQ(Messages(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    EveryLoadItem, LoadBeforeTheSizesTest,
    ::testing::Values(LoadedInput{"FormMatrixKM4", 0}, LoadedInput{"FormMatrixKM4", 1}, LoadedInput{"FormMatrixKM4", 2},
                      LoadedInput{"FormMatrixKM4", 3}, LoadedInput{"FormMatrixKM3", 0}, LoadedInput{"FormMatrixKM3", 1},
                      LoadedInput{"FormMatrixKM3", 2}, LoadedInput{"FormMatrixKM2", 0}, LoadedInput{"FormMatrixKM2", 1},
                      LoadedInput{"FormMatrixABPM", 0}, LoadedInput{"FormMatrixABPM", 1}),
    [](const ::testing::TestParamInfo<LoadedInput>& info) {
      return std::string(info.param.window) + "_" + static_cast<char>('A' + info.param.input);
    });

// The road in the product window: i and j confirmed, k empty; the
// Load menu names k as it opens and "Load matrix A" loads. Before k the
// loaded matrix can be saved and edited; sizes that then contradict it
// build its grid anew for them.
TEST_F(MatrixProductsTest, MatrixALoadsWithKEmptyAndYieldsToSizesThatContradictIt) {
  FormMatrixKM2& w = Window<FormMatrixKM2>();
  const std::string file = tp.documents + "/a.txt";
  WriteLines(file, MatrixFileLines("h", "s", "t", 1, 2, {"1", "2"}));
  w.Show();
  Enter(*w.sizeFields[0], "1");
  Enter(*w.sizeFields[1], "2");
  w.mnuMatrixLaden.userOpen();
  EXPECT_EQ(Messages(), std::vector<std::string>{"Before loading, enter value for * k *"});
  tp.fakes.messageBox->calls.clear();
  tp.commonDialog().ChooseFile(file);
  w.loadMenus[0]->userClick();
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  EXPECT_EQ(w.grids[0]->TextMatrix(1, 2), "2");
  EXPECT_EQ(w.ActiveControl(), w.grids[1]);

  tp.commonDialog().ChooseFile(tp.documents + "/copy");
  w.SaveMatrix(0);
  const std::vector<std::string> saved = ReadLines(tp.documents + "/COPY.TXT");
  ASSERT_EQ(saved.size(), 12u);
  EXPECT_EQ(Trim(saved[6]), "ROWS: 1");
  EXPECT_EQ(Trim(saved[7]), "COLUMNS: 2");
  EXPECT_EQ(Trim(saved[11]), "2");

  // A click on a loaded cell opens the editor there; Return after the last
  // cell hands the focus to B, which waits for k.
  w.grids[0]->setRow(1);
  w.grids[0]->setCol(2);
  w.grids[0]->userClick();
  ASSERT_TRUE(w.editors[0]->Visible());
  Enter(*w.editors[0], "7");
  EXPECT_EQ(w.grids[0]->TextMatrix(1, 2), "7");
  EXPECT_FALSE(w.editors[0]->Visible());
  EXPECT_EQ(w.ActiveControl(), w.grids[1]);
  EXPECT_EQ(Messages(), std::vector<std::string>{});

  // i is 2 after all: A is built anew for it, B for j and k.
  Enter(*w.sizeFields[0], "2");
  Enter(*w.sizeFields[2], "1");
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  EXPECT_EQ(w.grids[0]->Rows(), 3);
  EXPECT_EQ(w.grids[0]->TextMatrix(0, 0), " Matrix A ");
  EXPECT_EQ(w.grids[0]->TextMatrix(2, 2), w.CellCaption(0, 2, 2));
  EXPECT_EQ(w.grids[1]->Rows(), 3);
  EXPECT_EQ(w.grids[1]->Cols(), 2);
}

// Sizes typed without Return before any grid exists are the run's sizes:
// the grids are built from them and the product has their shape.
TEST_F(MatrixProductsTest, ARunBuildsTheGridsFromSizesTypedWithoutReturn) {
  FormMatrixKM2& w = Window<FormMatrixKM2>();
  w.Show();
  const char* sizes[] = {"2", "3", "2"};
  for (std::size_t f = 0; f < 3; ++f) {
    w.sizeFields[f]->SetFocus();
    w.sizeFields[f]->userType(sizes[f]);
  }
  tp.fakes.messageBox->calls.clear();
  w.Command1.userClick();
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  EXPECT_EQ(w.grids[0]->Rows(), 3);
  EXPECT_EQ(w.grids[0]->Cols(), 4);
  EXPECT_EQ(w.grids[1]->Rows(), 4);
  EXPECT_EQ(w.grids[1]->Cols(), 3);
  frmKM2ResultMatrix& result = p.windows().form(frmKM2ResultMatrix::kWindow);
  EXPECT_TRUE(result.Visible());
  EXPECT_EQ(result.Grid.Rows(), 3);
  EXPECT_EQ(result.Grid.Cols(), 3);
}

TEST_F(MatrixProductsTest, AShortFileNamesItsMatrixByTheWindowsTag) {
  // Three entries for a 1 x 2 (or 2 x 1) matrix: the count message with the
  // tag of the window and matrix; the sum window's message has none.
  const std::string file = tp.documents + "/short.txt";
  struct Case {
    MatrixWindow* w;
    std::vector<std::string> sizes;
    int input;
    long rows, cols;
    std::string tag;
  };
  const std::string count = "Error during loading. Check the number of lines in the file.\n\r<      " + file + "      >";
  for (const Case& k : {Case{&Window<FormMatrixKM4>(), {"1", "2", "1", "1", "2"}, 3, 1, 2, "\n\r(ErrMatrixMulti4011)"},
                        Case{&Window<FormMatrixKM4>(), {"1", "2", "1", "1", "2"}, 0, 1, 2, "\n\r(ErrMatrixMulti4008)"},
                        Case{&Window<FormMatrixKM3>(), {"1", "2", "1", "2"}, 1, 2, 1, "\n\r(ErrMatrixMulti3009)"},
                        Case{&Window<FormMatrixKM2>(), {"2", "1", "2"}, 1, 1, 2, "\n\r(ErrMatrixMulti2009)"},
                        Case{&Window<FormMatrixABPM>(), {"1", "2"}, 1, 1, 2, ""}}) {
    SCOPED_TRACE(std::string(k.w->design().className) + " " + k.tag);
    k.w->Show();
    for (std::size_t f = 0; f < k.sizes.size(); ++f) Enter(*k.w->sizeFields[f], k.sizes[f]);
    WriteLines(file, MatrixFileLines("h", "s", "t", k.rows, k.cols, {"1", "2", "3"}));
    tp.fakes.messageBox->calls.clear();
    tp.commonDialog().ChooseFile(file);
    k.w->LoadMatrix(k.input);
    EXPECT_EQ(Messages(), std::vector<std::string>{count + k.tag});
  }
}

TEST_F(MatrixProductsTest, SavesOfIntermediatesAndRefusals) {
  FormMatrixKM4& w = Window<FormMatrixKM4>();
  Fill(w, {"1", "1", "1", "1", "1"}, {"2", "3", "4", "5"});
  w.SaveMatrix(102);  // AB before any run
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_TRUE(tp.commonDialog().calls.empty());
  w.Command1.userClick();
  tp.commonDialog().ChooseFile(tp.documents + "/ab");
  w.SaveMatrix(102);
  const auto saved = ReadLines(tp.documents + "/AB.TXT");
  ASSERT_EQ(saved.size(), 11u);
  EXPECT_EQ(saved[4], "    MatrixAB from <Matrix multiplication>:");
  EXPECT_EQ(Trim(saved[10]), "6");
  EXPECT_EQ(ReadLines(p.folders().gDataFolder + "/MATRIXMULTI_ABCD_D2.TXT")[8], "STARTDAT:");
}

TEST_F(MatrixProductsTest, UserSavesWriteWhatTheGridHolds) {
  // Each cell as the grid holds it: a formula is not replaced by the entry
  // before it, and a blank-only cell is written as 0.0.
  FormMatrixKM2& w = Window<FormMatrixKM2>();
  Fill(w, {"1", "3", "1"}, {});
  w.grids[0]->setTextMatrix(1, 1, "5");
  w.grids[0]->setTextMatrix(1, 2, "2*PI");
  w.grids[0]->setTextMatrix(1, 3, "   ");
  tp.commonDialog().ChooseFile(tp.documents + "/a");
  w.SaveMatrix(0);
  const auto saved = ReadLines(tp.documents + "/A.TXT");
  ASSERT_GE(saved.size(), 3u);
  std::vector<std::string> entries(saved.end() - 3, saved.end());
  for (std::string& e : entries) e = Trim(e);
  EXPECT_EQ(entries, (std::vector<std::string>{"5", "2*PI", "0.0"}));
}

TEST_F(MatrixProductsTest, ARefusedFactorNeverTakesAnotherFieldsFactor) {
  FormMatrixKM2& w = Window<FormMatrixKM2>();
  Fill(w, {"1", "1", "1"}, {"2", "3"});
  Enter(*w.factorFields[0], "2");
  Enter(*w.factorFields[1], "4");
  Enter(*w.factorFields[1], "3!2");
  Enter(*w.factorFields[1], "LN(0)");
  EXPECT_EQ(w.pFactorText[0], " 2");
  EXPECT_EQ(w.pFactorText[1], " 4");
  EXPECT_EQ(w.factorLabels[1]->Caption(), "Factor for matrix B:  4");
  EXPECT_EQ(p.smartHandOver().gFactorFieldflag, 0);
  w.Command1.userClick();
  EXPECT_EQ(ResultGrid<frmKM2ResultMatrix>().TextMatrix(1, 1), " 48");
}

TEST_F(MatrixProductsTest, SumWindowStopsAtARefusedCell) {
  // No value of another cell stands in for the refused one: no lists, no
  // result window, no copy of the values.
  FormMatrixABPM& w = Window<FormMatrixABPM>();
  Fill(w, {"1", "2"}, {"1", "LN(0)", "1", "1"});
  w.Command1.userClick();
  ASSERT_FALSE(Messages().empty());
  EXPECT_FALSE(p.windows().form(frmPMResultMatrix::kWindow).Visible());
  EXPECT_EQ(w.lists[0]->ListCount(), 3);
  EXPECT_FALSE(FileExists(p.folders().gDataFolder + "/MATRIXPLUSMINUSA2.TXT"));
  Fill(w, {"1", "2"}, {"1", "2", "1", "1"});
  w.Command1.userClick();
  EXPECT_TRUE(FileExists(p.folders().gDataFolder + "/MATRIXPLUSMINUSA2.TXT"));
}

TEST_F(MatrixProductsTest, ThreeMatrixSizeKeyEmptiesOnlyACaption) {
  FormMatrixKM3& w = Window<FormMatrixKM3>();
  Fill(w, {"1", "2", "1", "1"}, {});
  TextBox& editor = *w.editors[0];
  editor.setText("5");
  w.sizeFields[3]->userType("1");
  EXPECT_EQ(editor.Text(), "5");
  editor.setText("a 1, 2");
  w.sizeFields[3]->userType("1");
  EXPECT_EQ(editor.Text(), "");
  Fill(w, {"1", "1", "1", "1"}, {"2", "3", "4"});
  w.Command1.userClick();
  EXPECT_EQ(ResultGrid<frmKM3ResultMatrix>().TextMatrix(1, 1), " 24");
  EXPECT_EQ(test::ShownList(w).List(3), "Result matrix ABC:");
}

TEST_F(MatrixProductsTest, ProductWindowStartsWithThreeByThree) {
  FormMatrixKM2& w = Window<FormMatrixKM2>();
  w.Show();
  // The size fields stand empty, the second factor five blanks in; a run
  // before any size names the empty field instead of computing.
  for (TextBox* f : w.sizeFields) EXPECT_EQ(f->Text(), "");
  EXPECT_EQ(w.factorFields[0]->Text(), "1.0");
  EXPECT_EQ(w.factorFields[1]->Text(), "     1.0");
  tp.fakes.messageBox->calls.clear();
  w.Command1.userClick();
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Input error! <            >" + std::string(30, ' ') + "M2Err973"}));
  Fill(w, {"2", "2", "1"}, {"1", "2", "3", "4", "5", "6"});
  w.Command1.userClick();
  EXPECT_EQ(ResultGrid<frmKM2ResultMatrix>().TextMatrix(1, 1), " 17");
  EXPECT_EQ(ResultGrid<frmKM2ResultMatrix>().TextMatrix(2, 1), " 39");
}

TEST_F(MatrixProductsTest, AnAutomaticCopyThatCannotBeWrittenIsReported) {
  // The user folder is gone: each of the two copies says so with its path
  // and the window's tag, and the product is still computed.
  FormMatrixKM2& w = Window<FormMatrixKM2>();
  Fill(w, {"1", "1", "1"}, {"2", "3"});
  p.folders().gDataFolder = tp.documents + "/gone";
  tp.fakes.messageBox->calls.clear();
  w.Command1.userClick();
  const std::string gone = "Error! \n\r<      " + tp.documents + "/gone/MATRIXMULTI_AB_A";
  // The smart calculator, loaded to evaluate the cells, says once that the
  // folder's stores cannot be read.
  std::vector<std::string> said = Messages();
  const auto note = std::find_if(said.begin(), said.end(), [&](const std::string& m) {
    return m.find(p.txt(Tbl::gTxtGuardMsg, 103)) != std::string::npos;
  });
  ASSERT_NE(note, said.end());
  said.erase(note);
  EXPECT_EQ(said, (std::vector<std::string>{gone + "1.TXT      >\n\r(ErrMatrixMulti2001)",
                                            gone + "2.TXT      >\n\r(ErrMatrixMulti2002)"}));
  EXPECT_EQ(ResultGrid<frmKM2ResultMatrix>().TextMatrix(1, 1), " 6");
}

TEST_F(MatrixProductsTest, SumAndDifferenceWithFactors) {
  FormMatrixABPM& w = Window<FormMatrixABPM>();
  Fill(w, {"1", "2"}, {"1", "2", "3", "4"});
  EXPECT_EQ(w.ActiveControl(), &w.Command1);
  Enter(*w.factorFields[0], "2");
  Enter(*w.factorFields[1], "3");
  w.Command1.userClick();
  EXPECT_EQ(ResultGrid<frmPMResultMatrix>().TextMatrix(1, 1), " 11");
  EXPECT_EQ(ResultGrid<frmPMResultMatrix>().TextMatrix(1, 2), " 16");
  ASSERT_NE(w.cmdMinus, nullptr);
  w.cmdMinus->userClick();
  EXPECT_EQ(ResultGrid<frmPMResultMatrix>().TextMatrix(1, 1), "-7");
  EXPECT_EQ(Tail(test::ShownList(w))[1], "     Cell ( 1; 2)= -8");
  // Its user save of R writes the grid's texts.
  tp.commonDialog().ChooseFile(tp.documents + "/r.txt");
  w.SaveMatrix(100);
  const auto saved = ReadLines(tp.documents + "/R.TXT");
  EXPECT_EQ(saved[4], "    MatrixR from <Matrix Plus/Minus>:");
  EXPECT_EQ(Trim(saved.back()), "-8");
}

TEST_F(MatrixProductsTest, AWindowMovedAndLeftComesBackWhereItWas) {
  // Back saves the window's place in its own file; the menu's button opens
  // it there again.
  formMatrixDeck& menu = Window<formMatrixDeck>();
  struct Case {
    CommandButton* button;
    MatrixWindow* window;
    const char* file;
  };
  for (const Case& k : {Case{&menu.cmdMatrizenPM, &Window<FormMatrixABPM>(), "DeckfrmAB.BIN"},
                        Case{&menu.cmdMatrizenKM2, &Window<FormMatrixKM2>(), "DeckfrmKM2.BIN"},
                        Case{&menu.cmdMatrizenKM3, &Window<FormMatrixKM3>(), "DeckfrmKM3.BIN"},
                        Case{&menu.cmdMatrizenKM4, &Window<FormMatrixKM4>(), "DeckfrmKM4.BIN"}}) {
    SCOPED_TRACE(k.file);
    menu.Show();
    k.button->userClick();
    ASSERT_TRUE(k.window->Visible());
    k.window->Move(1500, 600, 11000, 8000);
    k.window->mnuZurueck.userClick();
    EXPECT_FALSE(k.window->Visible());
    EXPECT_EQ(ReadDeckRecord(p.folders().gDeckFolder + "/" + k.file), (DeckRecord{600, 1500, 8000, 11000}));
    k.window->Move(100, 100, 12000, 9000);
    k.button->userClick();
    EXPECT_EQ(DeckRecordOf(*k.window), (DeckRecord{600, 1500, 8000, 11000}));
    k.window->Hide();
  }
}

TEST_F(MatrixProductsTest, AngleButtonsSwitchTheCellsAndEveryMatrixWindow) {
  // Radians in the product window: SIN(PI/2) is 1 and the other matrix
  // windows' buttons follow; degrees again: SIN(30) is .5.
  FormMatrixKM2& w = Window<FormMatrixKM2>();
  FormMatrixKM4& other = Window<FormMatrixKM4>();
  other.Load();
  p.smartHandOver().gSmartHostKey = "SmartatKM2";  // the smart calculator was opened beside it
  Fill(w, {"1", "1", "1"}, {"SIN(PI/2)", "1"});
  w.cmdRad.userClick();
  EXPECT_EQ(p.settings().gMatrixRADflag, -1);
  EXPECT_TRUE(other.cmdRad.FontBold());
  EXPECT_FALSE(other.cmdGrad.FontBold());
  w.Command1.userClick();
  ASSERT_TRUE(Messages().empty()) << Messages()[0];
  EXPECT_EQ(ResultGrid<frmKM2ResultMatrix>().TextMatrix(1, 1), " 1");
  Fill(w, {"1", "1", "1"}, {"SIN(30)", "1"});
  w.cmdGrad.userClick();
  EXPECT_EQ(p.settings().gDEGflag, -1);
  EXPECT_TRUE(w.cmdGrad.FontBold());
  EXPECT_FALSE(w.cmdRad.FontBold());
  EXPECT_FALSE(other.cmdRad.FontBold());
  EXPECT_TRUE(other.cmdGrad.FontBold());
  w.Command1.userClick();
  EXPECT_EQ(ResultGrid<frmKM2ResultMatrix>().TextMatrix(1, 1), " .5");
}

TEST_F(MatrixProductsTest, MenuOpensEveryProductWindow) {
  formMatrixDeck& menu = Window<formMatrixDeck>();
  const std::pair<CommandButton*, const char*> buttons[] = {
      {&menu.cmdMatrizenPM, "Matrix Plus Minus"},
      {&menu.cmdMatrizenKM2, "Matrix multiplication ( AB )"},
      {&menu.cmdMatrizenKM3, "Matrix multiplicationn ( ABC )"},
      {&menu.cmdMatrizenKM4, "Matrix multiplication ( ABCD )"},
  };
  for (const auto& [button, caption] : buttons) {
    menu.Show();
    button->userClick();
    EXPECT_FALSE(menu.Visible());
    Form* shown = p.windows().activeForm();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Caption(), caption);
    shown->Hide();
  }
}

}  // namespace
}  // namespace kv
