// What the product and sum windows show (menus, grids, labels, notices) and
// how they take their sizes, cells and factors, window by window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "matrix/matrix_file.h"
#include "matrix/matrix_windows.h"
#include "platform/model/menu.h"
#include "platform/services/files.h"
#include "support/matrix_fixture.h"

namespace kv {
namespace {

class ProductWindowsLook : public ::testing::Test, protected test::ProductWindowsFixture {};

std::vector<std::string> Captions(const std::vector<Menu*>& menus) {
  std::vector<std::string> out;
  for (const Menu* m : menus) out.push_back(m->Caption());
  return out;
}

TEST_F(ProductWindowsLook, SaveMenusAndPopupsNameWhatTheySave) {
  struct Case {
    MatrixWindow* w;
    std::vector<std::string> saves, popup;
  };
  for (const Case& k :
       {Case{&Window<FormMatrixKM3>(),
             {"Save matrix A", "Save matrix B", "Save matrix C", "Save result ABC", "Save result AB"},
             {"", "Deci&mal", "", "Save matrix A", "Save matrix B", "Save matrix C", "Save result ABC",
              "Save result AB", "", "Load matrix A", "Load matrix B", "Load matrix C", "", "Show list: result ABC",
              "Show list: result AB", ""}},
        Case{&Window<FormMatrixKM2>(),
             {"Save matrix A", "Save matrix B", "Save result AB"},
             {"", "Deci&mal", "Show&List", "", "Save matrix A", "Save matrix B", "Save result AB", "",
              "Load matrix A", "Load matrix B", ""}},
        Case{&Window<FormMatrixABPM>(),
             {"Save matrix A", "Save matrix B", "Save result matrix"},
             {"", "Deci&mal", "ZeigeList", "", "Save matrix A", "Save matrix B", "Save result matrix", "",
              "Load matrix A", "Load matrix B", ""}}}) {
    SCOPED_TRACE(k.w->design().className);
    k.w->Load();
    std::vector<Menu*> saves = k.w->saveInputMenus;
    saves.insert(saves.end(), k.w->saveListMenus.begin(), k.w->saveListMenus.end());
    EXPECT_EQ(Captions(saves), k.saves);
    EXPECT_EQ(Captions(k.w->popupItems), k.popup);
  }
}

TEST_F(ProductWindowsLook, AKeyInASizeFieldThatChangesNothingKeepsTheCells) {
  FormMatrixKM4& w = Window<FormMatrixKM4>();
  Fill(w, {"1", "1", "1", "1", "1"}, {"2", "3", "4", "5"});
  TextBox& i = *w.sizeFields[0];
  i.setSelStart(0);
  i.setSelLength(1);
  i.userType("1");  // the same size typed over itself
  w.Command1.userClick();
  EXPECT_EQ(w.grids[0]->TextMatrix(1, 1), "2");
  EXPECT_EQ(ResultGrid<frmKM4ResultMatrix>().TextMatrix(1, 1), " 120");
}

TEST_F(ProductWindowsLook, ASizeChangedWithoutReturnTouchesNeitherTheRunNorALoad) {
  // The grids stay as built: the run computes what they hold and a load is
  // checked against the sizes they were built for, keeping the other grid.
  FormMatrixKM2& w = Window<FormMatrixKM2>();
  Fill(w, {"1", "1", "1"}, {"2", "3"});
  w.sizeFields[0]->setText("2");
  w.Command1.userClick();
  ASSERT_TRUE(Messages().empty()) << Messages()[0];
  EXPECT_EQ(ResultGrid<frmKM2ResultMatrix>().Rows(), 2);
  EXPECT_EQ(ResultGrid<frmKM2ResultMatrix>().TextMatrix(1, 1), " 6");

  const std::string file = tp.documents + "/b.txt";
  WriteLines(file, MatrixFileLines("h", "s", "t", 1, 1, {"4"}));
  tp.commonDialog().ChooseFile(file);
  w.LoadMatrix(1);
  ASSERT_TRUE(Messages().empty()) << Messages()[0];
  EXPECT_EQ(w.grids[1]->TextMatrix(1, 1), "4");
  EXPECT_EQ(w.grids[0]->TextMatrix(1, 1), "2");
}

TEST_F(ProductWindowsLook, AFactorialFollowedByADigitIsRefusedInEveryCell) {
  // The evaluator would read 5!3 as 1203: a "!" right before the last
  // character is checked like any other, in every matrix of every window.
  struct Case {
    MatrixWindow* w;
    std::vector<std::string> sizes, cells;
    std::string message;
  };
  for (const Case& k : {Case{&Window<FormMatrixKM4>(), {"1", "1", "1", "1", "1"}, {"2", "3", "5!3", "5"},
                             "Input error!  *** !3 *** (3)"},
                        Case{&Window<FormMatrixKM3>(), {"1", "1", "1", "1"}, {"4!7", "3", "4"},
                             "Input error!  *** !7 *** (1)"},
                        Case{&Window<FormMatrixKM2>(), {"1", "1", "1"}, {"2", "3!5"}, "Input error!  *** !5 *** (2)"},
                        Case{&Window<FormMatrixABPM>(), {"1", "1"}, {"1", "3!5"}, "Input error!  *** !5 *** (2)"}}) {
    SCOPED_TRACE(k.w->design().className);
    Fill(*k.w, k.sizes, k.cells);
    tp.fakes.messageBox->calls.clear();
    k.w->Command1.userClick();
    EXPECT_EQ(Messages(), std::vector<std::string>{k.message});
    EXPECT_FALSE(p.windows().form(k.w->design().resultWindow).Visible());
  }
  // A factorial at the end, or before an operator, still counts.
  FormMatrixKM2& w = Window<FormMatrixKM2>();
  Fill(w, {"1", "1", "1"}, {"3!", "2*3!+1"});
  w.Command1.userClick();
  EXPECT_EQ(ResultGrid<frmKM2ResultMatrix>().TextMatrix(1, 1), " 78");
}

// Heads, corner, the area beyond the cells, titles and size fields of each
// window once its grids are built; factor labels appear with a factor.
TEST_F(ProductWindowsLook, EachWindowShowsItsGridsInItsOwnColours) {
  struct Case {
    MatrixWindow* w;
    std::vector<std::string> sizes;
    Color rowHead, colHead, corner, area;
  };
  const Color lilac = RGB(200, 200, 215), grey = RGB(200, 200, 200), sand = RGB(200, 200, 195);
  for (const Case& k : {Case{&Window<FormMatrixKM4>(), {"2", "2", "2", "2", "2"}, lilac, lilac, lilac, grey},
                        Case{&Window<FormMatrixKM3>(), {"2", "2", "2", "2"}, lilac, lilac, lilac, lilac},
                        Case{&Window<FormMatrixKM2>(), {"2", "2", "2"}, grey, grey, grey, grey},
                        Case{&Window<FormMatrixABPM>(), {"2", "2"}, sand, sand, lilac, sand}}) {
    MatrixWindow& w = *k.w;
    SCOPED_TRACE(w.design().className);
    Fill(w, k.sizes, {});
    for (const FlexGrid* g : w.grids) {
      EXPECT_EQ(g->cellAt(2, 0).format.back, k.rowHead);
      EXPECT_EQ(g->cellAt(0, 2).format.back, k.colHead);
      EXPECT_EQ(g->cellAt(0, 0).format.back, k.corner);
      EXPECT_EQ(g->BackColorFixed(), k.colHead);
      EXPECT_EQ(g->BackColorBkg(), k.area);
    }
    for (const Label* t : w.gridTitles) EXPECT_FALSE(t->FontBold());
    for (const TextBox* f : w.sizeFields) EXPECT_FALSE(f->FontBold());
    for (const Label* l : w.factorLabels) EXPECT_FALSE(l->Visible());
    Enter(*w.factorFields[1], "2");
    EXPECT_TRUE(w.factorLabels[1]->Visible());
    EXPECT_FALSE(w.factorLabels[0]->Visible());
    EXPECT_EQ(w.factorLabels[1]->BackColor(), w.BackColor());
  }
}

TEST_F(ProductWindowsLook, ChainProductColumnsStayBetween1500And3000) {
  // A grid of 9750 twips: one column would take 4875 and is held at 3000,
  // nine would take 975 and get 1500; the heading column is 1200 either way.
  // A grid wider than its view shows its first columns.
  for (MatrixWindow* w : std::initializer_list<MatrixWindow*>{&Window<FormMatrixKM4>(), &Window<FormMatrixKM3>()}) {
    SCOPED_TRACE(w->design().className);
    w->Show();
    w->Move(100, 100, 20000, 9000);
    std::vector<std::string> sizes = {"1", "1", "9", "1", "1"};
    sizes.resize(w->sizeFields.size());
    Fill(*w, sizes, {});
    ASSERT_NEAR(w->grids[0]->Width(), 9750, 1);
    EXPECT_EQ(w->grids[0]->ColWidth(1), 3000);
    EXPECT_EQ(w->grids[1]->ColWidth(9), 1500);
    for (const FlexGrid* g : w->grids) EXPECT_EQ(g->ColWidth(0), 1200);
    EXPECT_EQ(w->grids[1]->LeftCol(), 1);  // the view starts at the first column
  }
}

TEST_F(ProductWindowsLook, TheProductWindowOpensWithItsDesignGridsAndGraphicalCloseButtons) {
  FormMatrixKM2& w = Window<FormMatrixKM2>();
  w.Show();
  for (const FlexGrid* g : w.grids) {
    SCOPED_TRACE(g->Name());
    EXPECT_EQ(g->Rows(), 12);
    EXPECT_EQ(g->Cols(), 12);
    for (Long c = 1; c <= 3; ++c) EXPECT_EQ(g->ColWidth(c), 1200) << c;
    EXPECT_EQ(g->TextMatrix(1, 1), "");
  }
  EXPECT_EQ(w.grids[0]->TextMatrix(0, 0), "Matrix A");
  EXPECT_EQ(w.grids[1]->TextMatrix(0, 0), " Matrix B");
  // A click into the design grid opens no editor: there is no matrix yet.
  w.grids[0]->userClickCell(2, 2);
  EXPECT_FALSE(w.editors[0]->Visible());
  // The result panels' Close buttons show the panels' grey.
  for (const CommandButton* b : {w.listCloseButtons[0], &w.frameGridRcmd}) {
    SCOPED_TRACE(b->Name());
    EXPECT_EQ(b->Style(), 1);
    EXPECT_EQ(b->BackColor(), RGB(180, 180, 180));
  }
}

TEST_F(ProductWindowsLook, GridNamesStandCentredAndPlainAtOpeningAndOnceBuilt) {
  for (MatrixWindow* w : std::initializer_list<MatrixWindow*>{&Window<FormMatrixKM4>(), &Window<FormMatrixKM3>(),
                                                              &Window<FormMatrixKM2>(), &Window<FormMatrixABPM>()}) {
    SCOPED_TRACE(w->design().className);
    auto plainCentred = [&](const char* when) {
      for (const FlexGrid* g : w->grids) {
        const FlexGrid::Cell corner = g->cellAt(0, 0);
        EXPECT_EQ(corner.format.alignment.value_or(-1), flexAlignCenterCenter) << when << " " << g->Name();
        EXPECT_FALSE(corner.format.bold.value_or(g->FontBold())) << when << " " << g->Name();
      }
    };
    w->Show();
    plainCentred("at opening");
    Fill(*w, std::vector<std::string>(w->sizeFields.size(), "1"), {});
    plainCentred("built");
  }
}

TEST_F(ProductWindowsLook, HeadingColumnsAreEachWindowsOwn) {
  // Types 1 x 2 and 2 x 1 in a window 12000 wide: the product window's
  // grids are 11500 wide; A's three columns would take 3833 and its heading
  // column 0.6 of that, and B, whose two columns take 5750, keeps A's
  // heading column. The inversion's heading column is 0.6 of its own data
  // columns. The sum window gives every column the same width, and they fit
  // inside the grid's border: no scroll bar hides the first column.
  struct Case {
    MatrixWindow* w;
    std::vector<std::string> sizes;
    std::vector<Single> head, data;  // per grid; head 0: as wide as the data columns
  };
  for (const Case& k : {Case{&Window<FormMatrixKM2>(), {"1", "2", "1"}, {2300, 2300}, {3833, 5750}},
                        Case{&Window<FormMatrixInv>(), {"2"}, {2300}, {3833}},
                        Case{&Window<FormMatrixABPM>(), {"1", "2"}, {0, 0}, {3808, 3808}}}) {
    MatrixWindow& w = *k.w;
    SCOPED_TRACE(w.design().className);
    w.Show();
    w.Move(100, 100, 12000, 9000);
    Fill(w, k.sizes, {});
    ASSERT_EQ(w.grids.size(), k.head.size());
    for (std::size_t g = 0; g < w.grids.size(); ++g) {
      const FlexGrid& grid = *w.grids[g];
      SCOPED_TRACE(grid.Name());
      EXPECT_EQ(grid.ColWidth(0), k.head[g] > 0 ? k.head[g] : k.data[g]);
      for (Long c = 1; c < grid.Cols(); ++c) EXPECT_EQ(grid.ColWidth(c), k.data[g]) << c;
      EXPECT_LT(grid.totalWidth(), grid.Width() - 2 * grid.borderTwips());
    }
  }
}

TEST_F(ProductWindowsLook, TheRunningNoticeStandsBelowTheInputPanel) {
  struct Case {
    MatrixWindow* w;
    std::vector<std::string> sizes, cells;
    Single left;
  };
  for (const Case& k : {Case{&Window<FormMatrixKM4>(), {"1", "1", "1", "1", "1"}, {"1", "1", "1", "1"}, 3000},
                        Case{&Window<FormMatrixKM3>(), {"1", "1", "1", "1"}, {"1", "1", "1"}, 3000},
                        Case{&Window<FormMatrixKM2>(), {"1", "1", "1"}, {"1", "1"}, 3500}}) {
    SCOPED_TRACE(k.w->design().className);
    Fill(*k.w, k.sizes, k.cells);
    k.w->Command1.userClick();
    EXPECT_EQ(k.w->LabelZustandanzeige2.Left(), k.left);
    EXPECT_EQ(k.w->LabelZustandanzeige2.Top(), k.w->Frame1.Top() + k.w->Frame1.Height() + 50);
    EXPECT_FALSE(k.w->LabelZustandanzeige2.Visible());  // shown only while it runs
  }
}

TEST_F(ProductWindowsLook, ADoubleClickOnGridAOrBPutsTheResultListAway) {
  for (MatrixWindow* w : std::initializer_list<MatrixWindow*>{&Window<FormMatrixKM4>(), &Window<FormMatrixKM3>(),
                                                              &Window<FormMatrixKM2>(), &Window<FormMatrixABPM>()}) {
    SCOPED_TRACE(w->design().className);
    std::vector<std::string> sizes(w->sizeFields.size(), "1");
    Fill(*w, sizes, {});
    for (std::size_t g = w->grids.size(); g-- > 0;) {
      w->mnuShowList_Click(0);
      w->grids[g]->userDblClickCell(1, 1);
      EXPECT_EQ(w->listFrames[0]->Visible(), g >= 2) << w->grids[g]->Name();
    }
  }
}

TEST_F(ProductWindowsLook, ReturnInAFactorFieldMovesOnAsTheWindowDoes) {
  // Where the next field's text is selected, typing replaces its "1.0".
  struct Case {
    MatrixWindow* w;
    std::vector<bool> selected;   // per field after the first: its text selected on arrival
    bool lastToRun;
  };
  for (const Case& k : {Case{&Window<FormMatrixKM4>(), {true, true, true}, true},
                        Case{&Window<FormMatrixKM3>(), {true, false}, true},
                        Case{&Window<FormMatrixKM2>(), {false}, true},
                        Case{&Window<FormMatrixABPM>(), {true}, false}}) {
    MatrixWindow& w = *k.w;
    SCOPED_TRACE(w.design().className);
    w.Show();
    for (std::size_t f = 0; f + 1 < w.factorFields.size(); ++f) {
      RichTextBox& next = *w.factorFields[f + 1];
      next.setSelStart(0);
      Enter(*w.factorFields[f], "2");
      EXPECT_EQ(w.ActiveControl(), &next);
      EXPECT_EQ(next.SelLength(), k.selected[f] ? 3 : 0);
    }
    RichTextBox& last = *w.factorFields.back();
    last.userType("3");
    last.userKey(13, 0, 13);
    EXPECT_EQ(w.pFactorText.back(), k.selected.back() ? " 3" : " 31");  // typed before "1.0"
    EXPECT_EQ(w.ActiveControl(), k.lastToRun ? static_cast<Control*>(&w.Command1) : &last);
  }
}

TEST_F(ProductWindowsLook, SavedIntermediatesKeepTheirNumberTexts) {
  // AB and ABC are written as the runs keep them (" .5"), R as a plain number.
  struct Case {
    MatrixWindow* w;
    std::vector<std::string> sizes, cells;
    std::vector<int> saves;  // 100 + list
    std::vector<std::string> entries;
  };
  for (const Case& k : {Case{&Window<FormMatrixKM4>(), {"1", "1", "1", "1", "1"}, {"1/2", "1", "1", "1"},
                             {100, 101, 102}, {"0.5", " .5", " .5"}},
                        Case{&Window<FormMatrixKM3>(), {"1", "1", "1", "1"}, {"-1/4", "1", "1"}, {100, 101},
                             {"-0.25", "-.25"}}}) {
    SCOPED_TRACE(k.w->design().className);
    Fill(*k.w, k.sizes, k.cells);
    k.w->Command1.userClick();
    for (std::size_t s = 0; s < k.saves.size(); ++s) {
      const std::string name = std::string(k.w->design().className) + std::to_string(k.saves[s]) + ".TXT";
      tp.commonDialog().ChooseFile(tp.documents + "/" + name);
      k.w->SaveMatrix(k.saves[s]);
      const std::string& e = k.entries[s];
      EXPECT_EQ(ReadLines(tp.documents + "/" + name).back(), Space(3) + Space(20 - e.size()) + e);
    }
  }
}

TEST_F(ProductWindowsLook, ALoadNamesItsGridAndMovesTheFocusOn) {
  struct Case {
    MatrixWindow* w;
    int input;
    Control* focus;  // nullptr: where it was
  };
  FormMatrixKM3& km3 = Window<FormMatrixKM3>();
  FormMatrixKM2& km2 = Window<FormMatrixKM2>();
  FormMatrixABPM& sum = Window<FormMatrixABPM>();
  const std::string file = tp.documents + "/one.txt";
  WriteLines(file, MatrixFileLines("h", "s", "t", 1, 1, {"7"}));
  for (const Case& k : {Case{&km3, 0, km3.grids[1]}, Case{&km3, 1, km3.grids[2]}, Case{&km3, 2, nullptr},
                        Case{&km2, 0, km2.grids[1]}, Case{&km2, 1, &km2.Command1}, Case{&sum, 1, &sum.Command1}}) {
    MatrixWindow& w = *k.w;
    SCOPED_TRACE(std::string(w.design().className) + " " + w.grids[static_cast<std::size_t>(k.input)]->Name());
    std::vector<std::string> sizes(w.sizeFields.size(), "1");
    Fill(w, sizes, {});
    w.factorFields[0]->SetFocus();
    tp.commonDialog().ChooseFile(file);
    w.LoadMatrix(k.input);
    const FlexGrid& g = *w.grids[static_cast<std::size_t>(k.input)];
    EXPECT_EQ(g.TextMatrix(1, 1), "7");
    EXPECT_EQ(g.TextMatrix(0, 0), std::string("Matrix ") + w.design().inputs[static_cast<std::size_t>(k.input)].letter);
    EXPECT_EQ(w.ActiveControl(), k.focus ? k.focus : w.factorFields[0]);
  }
}

TEST_F(ProductWindowsLook, SizeMessagesQuoteTheFieldsTextAsItsCheckSeesIt) {
  // A field's own Return quotes its cleaned text; the last field's check of
  // the others quotes their texts as they stand; the sum window quotes as typed.
  const std::string gap = Space(30);
  FormMatrixKM4& w = Window<FormMatrixKM4>();
  w.Show();
  Enter(*w.sizeFields[0], "2");
  Enter(*w.sizeFields[1], "2 a");
  EXPECT_EQ(Messages(), std::vector<std::string>{"Input error! <      2A      >" + gap + "M4Err902"});
  Enter(*w.sizeFields[1], "2");
  Enter(*w.sizeFields[2], "2");
  w.sizeFields[3]->setText("m");  // never confirmed
  tp.fakes.messageBox->calls.clear();
  Enter(*w.sizeFields[4], "2");
  EXPECT_EQ(Messages(), std::vector<std::string>{"Input error! <      m      >" + gap + "M4Err093"});

  FormMatrixABPM& sum = Window<FormMatrixABPM>();
  sum.Show();
  tp.fakes.messageBox->calls.clear();
  Enter(*sum.sizeFields[0], "1 a");
  EXPECT_EQ(Messages(), std::vector<std::string>{"Input error! <      1 a      >" + gap + "MABErr901"});
}

TEST_F(ProductWindowsLook, TheLastSizeFieldsTipNamesNoMatrixTheWindowLacks) {
  FormMatrixKM3& km3 = Window<FormMatrixKM3>();
  km3.Load();
  EXPECT_EQ(km3.sizeFields[3]->ToolTipText(), "Input field for the number of columns of matrix C of type (k,m)");
  FormMatrixKM2& km2 = Window<FormMatrixKM2>();
  km2.Load();
  EXPECT_EQ(km2.sizeFields[2]->ToolTipText(), "Input field for the number of columns of matrix B of type (j,k)");
}

TEST_F(ProductWindowsLook, AngleButtonsRowsAndFactorLabelsStandWhereTheWindowPutsThem) {
  struct Case {
    MatrixWindow* w;
    Single gradTop;       // 0: not checked (the product and sum windows place it by the size row)
    Single rowHeight;     // of the grids' rows, 0: not checked
    Single labelGap;      // from a title to its shown factor label
  };
  for (const Case& k : {Case{&Window<FormMatrixKM4>(), 2200, 300, 500}, Case{&Window<FormMatrixKM3>(), 2200, 300, 500},
                        Case{&Window<FormMatrixKM2>(), 0, 300, 1000}, Case{&Window<FormMatrixABPM>(), 0, 0, 500}}) {
    MatrixWindow& w = *k.w;
    SCOPED_TRACE(w.design().className);
    std::vector<std::string> sizes(w.sizeFields.size(), "2");
    Fill(w, sizes, {});
    if (k.gradTop > 0) {
      EXPECT_EQ(w.cmdGrad.Top(), k.gradTop);
    }
    if (k.rowHeight > 0) {
      for (const FlexGrid* g : w.grids) EXPECT_EQ(g->RowHeight(1), k.rowHeight);
    }
    Enter(*w.factorFields[0], "2");
    const Label& title = *w.gridTitles[0];
    EXPECT_EQ(w.factorLabels[0]->Left(), title.Left() + title.Width() + k.labelGap);
  }
}

}  // namespace
}  // namespace kv
