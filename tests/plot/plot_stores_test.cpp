// The plot window's stores against the files they leave on disk: storing
// equations and constants, reload, delete and undo, moves, the checking
// loaders with their reports, import and export, the sub-equation window,
// favourite lines and the edit windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "common/heading_state.h"
#include "common/settings_state.h"
#include "common/store_guard.h"
#include "common/store_state.h"
#include "plot_fixture.h"

namespace kv::test {
namespace {

struct PlotStores : PlotTest {
  PlotStores() { W().Show(); }
  std::string equations() const { return user() + "/PlotEquations.txt"; }
  std::string constants() const { return user() + "/PlotConstants.txt"; }
  std::string subEquations() const { return user() + "/PlotSubEquations.txt"; }
  void TypeConstant(const std::string& line) {
    W().rText2.setText(line);
    Integer key = 13;
    W().rText2_KeyPress(key);
  }
  void HandOver(const std::string& line) {
    tp->stores().gInterPoEquation = line;
    W().fRaiseEfrmPlott();
  }
  frmPlottSubEq& Sub() { return p.windows().form(frmPlottSubEq::kWindow); }
  StoreEditWindow& Edit(int n) {
    return p.windows().form<StoreEditWindow>(n == 1 ? "frmPlottEdit1" : "frmPlottEdit2");
  }
};

TEST_F(PlotStores, EquationLinesReplaceTheOlderLineOfTheirSideOrText) {
  W().equationStore().Replace({"y=x^3 'old", "X^2+1 'old", "", "  Z = 1  "});
  HandOver("Y = X^2 'new");
  EXPECT_EQ(Items(W().PlottEqList), (std::vector<std::string>{"Y = X^2 'new", "X^2+1 'old", "Z = 1"}));
  HandOver("x^2 + 1 'again");
  // Same text before the comment, case and blanks ignored; a line with "="
  // never replaces one without.
  EXPECT_EQ(Items(W().PlottEqList), (std::vector<std::string>{"x^2 + 1 'again", "Y = X^2 'new", "Z = 1"}));
  EXPECT_EQ(Bytes(equations()), Crlf(Items(W().PlottEqList)));
  EXPECT_EQ(W().rText1.Text(), "x^2 + 1 'again");
  EXPECT_TRUE(Messages().empty());
}

// The store keeps the line as typed, blanks and all; the run compares and
// computes without them.
TEST_F(PlotStores, RunStoresTheTypedLineOnTopOfTheFile) {
  W().equationStore().Replace({"y=x^3 'old", "X^2+1"});
  Define("Y = X^2 'new", "X", "-2", "5", "1");
  Run();
  ASSERT_TRUE(Messages().empty()) << Messages().front();
  EXPECT_EQ(W().rText1.Text(), "Y = X^2 'new");
  EXPECT_EQ(Items(W().PlottEqList), (std::vector<std::string>{"Y = X^2 'new", "X^2+1"}));
  EXPECT_EQ(Bytes(equations()), Crlf({"Y = X^2 'new", "X^2+1"}));
  EXPECT_EQ(Column(false)[0], 4);
  Define("x ^ 2 + 1 'again", "X", "-2", "5", "1");
  Run();
  EXPECT_EQ(Items(W().PlottEqList), (std::vector<std::string>{"x ^ 2 + 1 'again", "Y = X^2 'new"}));
  EXPECT_EQ(Column(false)[0], 5);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(PlotStores, ConstantRoadStoresTheValueAndReplacesTheName) {
  W().constantStore().Replace({"B = 2", "A = 1", "7 = x", "' note"});
  TypeConstant("A = 2*3.5 'seven");
  ASSERT_TRUE(Messages().empty()) << Messages().front();
  // The name part as typed, the value with its leading blank, five blanks,
  // the comment; lines that are no constants stay as the list shows them.
  EXPECT_EQ(Items(W().FunListVab), (std::vector<std::string>{"A = 7     'seven", "B = 2", "7 = x", "' note"}));
  EXPECT_EQ(Bytes(constants()), Crlf(Items(W().FunListVab)));
  TypeConstant("C = A*2");  // uses the stored constant
  EXPECT_EQ(W().FunListVab.List(0), "C = 14     ");
}

// The function line (run or Return) and the constant line refuse a line
// longer than the plot can work on by its length, naming it and the limit,
// and store nothing; a line at the limit is run or stored.
TEST_F(PlotStores, ALineTooLongIsRefusedByItsLengthAndOneAtTheLimitTaken) {
  W().constantStore().Replace({"B = 2"});
  for (const std::size_t length : {std::size_t{32761}, std::size_t{32701}}) {
    SCOPED_TRACE(length);
    const std::string function = SumLine("Y=X+", length), constant = SumLine("C=", length);
    auto refusedOnce = [&] {
      EXPECT_EQ(Messages(), std::vector<std::string>{LineTooLongMessage(length)});
      tp.fakes.messageBox->calls.clear();
    };
    Define(function, "X", "0", "1", "1");
    Run();
    refusedOnce();
    Integer key = 13;
    W().rText1_KeyPress(key);
    refusedOnce();
    TypeConstant(constant);
    refusedOnce();
    EXPECT_EQ(W().PlottEqList.ListCount(), 0);
    EXPECT_EQ(Items(W().FunListVab), std::vector<std::string>{"B = 2"});
  }
  Define(SumLine("Y=X+", 32700), "X", "0", "1", "1");
  Run();
  EXPECT_TRUE(Messages().empty()) << Messages().front().substr(0, 80);
  EXPECT_EQ(Column(false), (std::vector<double>{16357, 16358}));  // X + 10 + 16,347 ones
  TypeConstant(SumLine("C=", 32700));
  EXPECT_TRUE(Messages().empty()) << Messages().front().substr(0, 80);
  EXPECT_EQ(W().FunListVab.List(0).substr(0, 9), "C= 16358 ");
}

TEST_F(PlotStores, ConstantRoadRefusalsStoreNothing) {
  W().constantStore().Replace({"B = 2"});
  const struct {
    const char* line;
    std::string message;
  } cases[] = {
      {"PI = 3", p.txt(Tbl::gTxtMsg, 16)},
      {"e = 3", p.txt(Tbl::gTxtMsg, 10)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    tp.fakes.messageBox->calls.clear();
    TypeConstant(c.line);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], c.message);
    EXPECT_EQ(Items(W().FunListVab), (std::vector<std::string>{"B = 2"}));
  }
  // A forbidden character is reported once, by the character check.
  tp.fakes.messageBox->calls.clear();
  TypeConstant("D = 2&3");
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Items(W().FunListVab), (std::vector<std::string>{"B = 2"}));
  EXPECT_EQ(Bytes(constants()), Crlf({"B = 2"}));
}

// Names are made of the letters, the underscore and the digits, and begin
// with a letter or the underscore; both stores of the window take every one
// of them, the constants from their line and the equations from a run.
TEST_F(PlotStores, EveryNameCharacterNamesAStoredLine) {
  const std::string starts = "ABCDEFGHIJKLMNOPQRSTUVWXYZ_";
  std::vector<std::string> names;
  for (char c : starts + "0123456789") names.push_back(std::string("Q") + c);
  for (char c : starts) names.push_back(std::string(1, c) + "Q");
  const struct {
    const char* store;
    std::function<void(const std::string&)> type;
    const ListBox& list;
    std::string stored;  // what the line "<name> = ..." becomes on top of the store
  } stores[] = {
      {"constants", [this](const std::string& name) { TypeConstant(name + " = 2*3"); }, W().FunListVab, " = 6     "},
      {"equations",
       [this](const std::string& name) {
         Define(name + " = 2*T", "T", "0", "1", "1");
         Run();
       },
       W().PlottEqList, " = 2*T"},
  };
  for (const auto& store : stores)
    for (const std::string& name : names) {
      SCOPED_TRACE(std::string(store.store) + ": " + name);
      tp.fakes.messageBox->calls.clear();
      store.type(name);
      EXPECT_TRUE(Messages().empty()) << Messages().front();
      ASSERT_GT(store.list.ListCount(), 0);
      EXPECT_EQ(store.list.List(0), name + store.stored);
    }
}

TEST_F(PlotStores, SubEquationItemOpensItsWindowAtItsInputLine) {
  ASSERT_FALSE(Sub().Visible());
  W().findMenu("mnuTeilgleichungen").userClick();
  EXPECT_TRUE(Sub().Visible());
  EXPECT_EQ(Sub().ActiveControl(), &Sub().SubEq_rText1);
}

// A value that prints in exponent form is stored as printed, after the
// name part as typed.
TEST_F(PlotStores, ConstantsWithExponentValuesAreStored) {
  const struct {
    const char *line, *stored;
  } cases[] = {{"A = 10^20", "A = 1E+20     "}, {"B = 10^(0-20)", "B = 1E-20     "}, {"C = 0-10^20", "C =-1E+20     "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    tp.fakes.messageBox->calls.clear();
    TypeConstant(c.line);
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    EXPECT_EQ(W().FunListVab.List(0), c.stored);
  }
}

TEST_F(PlotStores, DeleteUndoAndMoveRewriteTheFile) {
  std::vector<std::string> lines;
  for (int i = 0; i < 150; ++i) lines.push_back(std::to_string(i) + "+X");
  W().equationStore().Replace(lines);
  W().PlottEqList.setListIndex(120);
  W().cmdGLloeschen.userClick();
  lines.erase(lines.begin() + 120);
  EXPECT_EQ(Items(W().PlottEqList), lines);
  EXPECT_EQ(Bytes(equations()), Crlf(lines));

  W().equationStore().Replace({"A+1", "B+1", "C+1", "D+1"});
  for (int k = 0; k < 2; ++k) {  // A+1, then B+1
    W().PlottEqList.setListIndex(0);
    W().cmdGLloeschen.userClick();
  }
  W().cmdUnDo.userClick();  // B+1
  W().PlottEqList.setListIndex(2);
  W().cmdGLloeschen.userClick();  // D+1
  W().cmdUnDo.userClick();        // D+1
  W().cmdUnDo.userClick();        // B's emptied slot: A+1 stays gone
  EXPECT_EQ(Items(W().PlottEqList), (std::vector<std::string>{"D+1", "B+1", "C+1"}));
  W().PlottEqList.setListIndex(2);
  W().cmdLineUP.userClick();
  EXPECT_EQ(Bytes(equations()), Crlf({"D+1", "C+1", "B+1"}));
  EXPECT_EQ(W().PlottEqList.ListIndex(), 1);

  // Undo drops the constant of the same name.
  W().constantStore().Replace({"A = 5", "X = 1"});
  W().FunListVab.setListIndex(0);
  W().cmdVariLoeschen.userClick();
  W().constantStore().Replace({"A = 7", "B = 1"});
  W().cmdUnDo2.userClick();
  EXPECT_EQ(Bytes(constants()), Crlf({"A = 5", "B = 1"}));
}

TEST_F(PlotStores, FailedDeleteKeepsListAndRing) {
  W().equationStore().Replace({"A+1", "B+1"});
  std::filesystem::remove(equations());
  // In the way of the file: a change reads the file again first, and says
  // what stands in its place.
  std::filesystem::create_directories(equations());
  W().PlottEqList.setListIndex(0);
  W().cmdGLloeschen.userClick();
  EXPECT_EQ(Messages(), std::vector<std::string>{StoreFaultMessage(p, equations(), StoreFault::NotAFile, false)});
  EXPECT_EQ(Items(W().PlottEqList), (std::vector<std::string>{"A+1", "B+1"}));
  EXPECT_EQ(W().equationStore().undoIndex(), 0);
  // A move that cannot rewrite the file keeps the order and says why.
  for (CommandButton* move : {&W().cmdLineDown, &W().cmdLineUP}) {
    W().PlottEqList.setListIndex(move == &W().cmdLineDown ? 0 : 1);
    tp.fakes.messageBox->calls.clear();
    move->userClick();
    EXPECT_EQ(Messages(), std::vector<std::string>{StoreFaultMessage(p, equations(), StoreFault::NotAFile, false)})
        << move->Name();
    EXPECT_EQ(Items(W().PlottEqList), (std::vector<std::string>{"A+1", "B+1"}));
  }
}

TEST_F(PlotStores, ReloadsReadEveryLine) {
  std::vector<std::string> many;
  for (int i = 0; i < 1200; ++i) many.push_back("X+" + std::to_string(i));
  many.insert(many.begin() + 10, 60, "");  // a run of empty lines ends nothing, and shows
  Write(equations(), Crlf(many));
  W().ReloadEqListPlot();
  EXPECT_EQ(Items(W().PlottEqList), many);
  std::vector<std::string> consts;
  for (int i = 0; i < 1200; ++i) consts.push_back("C" + std::to_string(i) + " = " + std::to_string(i));
  Write(constants(), Crlf(consts));
  W().ReloadConstListPlot();
  EXPECT_EQ(Items(W().FunListVab), consts);
  EXPECT_EQ(Bytes(constants()), Crlf(consts));
}

TEST_F(PlotStores, ConstantLoaderReportsDuplicatesInTheFirstFrame) {
  Write(constants(), Crlf({"A = 1", "B = 2", "a = 3", "C = "}));
  W().ReloadConstListPlot();
  EXPECT_EQ(Items(W().FunListVab), (std::vector<std::string>{"A = 1", "B = 2"}));
  EXPECT_EQ(Bytes(constants()), Crlf({"A = 1", "B = 2", "a = 3", "C = "}));
  EXPECT_TRUE(W().FrameList1.Visible());
  const std::vector<std::string> report = Items(W().List1);
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(report.back(), "a = 3");
  // Closed, the report's lines leave the file, and the line without a value
  // with them.
  W().cmdList1.userClick();
  EXPECT_EQ(Bytes(constants()), Crlf({"A = 1", "B = 2"}));
}

// The report takes 0.9 of the window's width and half its height, and
// follows the window when the user resizes it; its button and list span it.
TEST_F(PlotStores, TheConstantReportFollowsTheWindowsSize) {
  W().Show();
  Write(constants(), Crlf({"7*6", "A = 5"}));
  W().ReloadConstListPlot();
  ASSERT_TRUE(W().FrameList1.Visible());
  for (const auto& [width, height] : {std::pair<Single, Single>{12000, 9000}, {16000, 10000}}) {
    W().Move(300, 300, width, height);
    EXPECT_EQ(W().FrameList1.Width(), 0.9f * width);
    EXPECT_EQ(W().FrameList1.Height(), 0.5f * height);
    EXPECT_EQ(W().cmdList1.Width(), 0.9f * width - 240);
    EXPECT_EQ(W().List1.Width(), 0.9f * width - 240);
    EXPECT_LE(W().List1.Top() + W().List1.Height(), W().FrameList1.Height());
  }
}

TEST_F(PlotStores, ExportLayoutAndImportThroughTheCheckingLoader) {
  W().equationStore().Replace({"Y = X", "X^2 'a"});
  tp.commonDialog().ChooseFile(user() + "/eqs");
  W().findMenu("mnuFormelnspeichern").Click();
  EXPECT_EQ(Bytes(user() + "/EQS.TXT"),
            Crlf({"   " + tp->headings().gHeadLine1, "   " + tp->headings().gHeadLine2, "", "    Plot: equations", "    Total lines: 2",
                  "", "STARTDAT:", "   Y = X", "   X^2 'a", "   "}));
  W().constantStore().Replace({"A = 1", "", "B = 2"});
  tp.commonDialog().ChooseFile(user() + "/consts.txt");
  W().findMenu("mnuKonstantespeichern").Click();
  EXPECT_EQ(Bytes(user() + "/CONSTS.TXT"),
            Crlf({"   " + tp->headings().gHeadLine1, "   " + tp->headings().gHeadLine2, "", "    Plot: constants", "    Total lines: 3",
                  "", "STARTDAT:", "   A = 1", "   B = 2"}));

  Write(user() + "/in.txt", Crlf({"head", " start dat :", "Y = X", "y = X^2", "X^2 'a", "x^2 'a", "X^2 'b"}));
  tp.commonDialog().ChooseFile(user() + "/in.txt");
  W().findMenu("mnuFormelnLaden").Click();
  EXPECT_EQ(Items(W().PlottEqList), (std::vector<std::string>{"Y = X", "X^2 'a", "X^2 'b"}));
  EXPECT_EQ(Bytes(equations()), Crlf({"Y = X", "X^2 'a", "X^2 'b"}));
  EXPECT_TRUE(W().FrameList2.Visible());
  EXPECT_EQ(Items(W().List2).back(), "x^2 'a");

  tp.fakes.messageBox->calls.clear();
  tp.commonDialog().ChooseFile(user() + "/data.csv");
  W().findMenu("mnuKonstanteLaden").Click();
  EXPECT_EQ(Messages(), (std::vector<std::string>{p.txt(Tbl::gTxtMsg, 6)}));
}

// Sub-equations can make a short function line longer than the plot can
// work on: it is refused by the length it grew to and nothing is stored.
TEST_F(PlotStores, ALineGrownTooLongByItsSubEquationsIsRefusedByItsLength) {
  Sub().store().Replace({"U = 2+1"});
  Define("Y=X+U '@", "X", "0", "1", "1");
  Run();
  ASSERT_TRUE(Messages().empty()) << Messages().front();
  EXPECT_EQ(Column(false), (std::vector<double>{3, 4}));
  Sub().store().Replace({"U = " + SumLine("", 20000)});
  W().equationStore().Replace({});
  Define("Y=X+U+U '@", "X", "0", "1", "1");
  Run();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("too long:"), std::string::npos) << Messages()[0];
  EXPECT_NE(Messages()[0].find("at most 32700 characters"), std::string::npos) << Messages()[0];
  EXPECT_EQ(W().PlottEqList.ListCount(), 0);
}

TEST_F(PlotStores, SubEquationStoreExportImportAndDeleteAll) {
  frmPlottSubEq& s = Sub();
  for (const char* line : {"a = 1", "B = 2", "A=3"}) {
    s.SubEq_rText1.setText(line);
    Integer key = 13;
    s.SubEq_rText1_KeyPress(key);
  }
  EXPECT_EQ(Bytes(subEquations()), Crlf({"A=3", "B = 2"}));
  tp.commonDialog().ChooseFile(user() + "/sub");
  s.store().Replace({"A=3", "", "B = 2"});  // an empty entry is exported as a blank line
  W().findMenu("mnuTeilgleichungSpeichern").Click();
  s.store().Replace({"Z = 9"});
  tp.commonDialog().ChooseFile(user() + "/SUB.TXT");
  W().findMenu("mnuTeilgleichungLaden").Click();
  EXPECT_EQ(Items(s.PlottSubEqList), (std::vector<std::string>{"A=3", "B = 2"}));
  EXPECT_EQ(Bytes(subEquations()), Crlf({"A=3", "B = 2"}));

  tp.messageBox().Answer(vbYes);
  s.SubEqcmdAllCls.userClick();
  EXPECT_EQ(Bytes(subEquations()), "");
  s.ReloadSubEqListPlot();
  EXPECT_EQ(s.PlottSubEqList.ListCount(), 0);
}

TEST_F(PlotStores, InterpolationBatchGoesOnTopOfTheSubEquations) {
  Sub().store().Replace({"P1 = 5", "Q = 1"});
  tp->stores().gInterPoSubEq = {"P1 = X+1", "P2 = X*2", "P1 = X"};
  tp->stores().gInterPoSubEqCount = 2;
  RunRelay(p, callin::fRaiseEVsubEqfrmplott, false);
  EXPECT_EQ(Bytes(subEquations()), Crlf({"P1 = X+1", "P2 = X*2", "P1 = X", "Q = 1"}));
}

TEST_F(PlotStores, FavouriteLineStartsTheGrouping) {
  W().equationStore().Replace({"A+1 '1", "B+1 '2", "C+1 '3"});
  W().findMenu("mnuFavoriteLines").Click();
  auto& favo = p.windows().form<FavoLineWindow2>("frmPlotFavoLine");
  EXPECT_TRUE(favo.Visible());
  favo.Text1.setText("2");
  Integer key = 13;
  favo.Text1_KeyPress(key);
  EXPECT_EQ(Bytes(user() + "/Plot1FavoLine.txt"), "2\r\n");
  W().cmdG.userClick();
  EXPECT_EQ(W().PlottEqList.List(0).rfind("B+1", 0), 0u);
  favo.Text1.setText("");
  favo.Text1_LostFocus();
  favo.Command1_Click();
  Write(user() + "/Plot1FavoLine.txt", " 3 \r\n");
  W().findMenu("mnuFavoriteLines").Click();
  EXPECT_EQ(favo.Text1.Text(), "3");
}

TEST_F(PlotStores, EditWindowSavesCheckedLinesAndKeepsRefusedText) {
  W().equationStore().Replace({"Y = X"});
  W().cmdPlottEdit1.userClick();
  StoreEditWindow& e = Edit(1);
  EXPECT_TRUE(e.Visible());
  EXPECT_EQ(e.Text1.Text(), "Y = X\r\n");
  // A place file with no place opens the window just below the plot window.
  EXPECT_EQ(e.Top(), W().Top() + W().Height() + 100);
  EXPECT_EQ(e.Left(), W().Left() + 100);

  const std::string refused = "Y = X\nZ = X#2\n";
  e.Text1.setText(refused);
  e.cmdSaveButton.userClick();
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_EQ(e.Text1.Text(), refused);
  EXPECT_EQ(Bytes(equations()), Crlf({"Y = X"}));

  e.Text1.setText("A = X\rB = X*2\r\n\nA = X\nC = 1");  // CR, CR LF and LF each end a line
  e.cmdSaveButton.userClick();
  EXPECT_EQ(Items(W().PlottEqList), (std::vector<std::string>{"A = X", "B = X*2", "C = 1"}));
  EXPECT_EQ(Bytes(equations()), Crlf({"A = X", "B = X*2", "C = 1"}));
  EXPECT_EQ(e.Text1.Text(), "A = X\r\nB = X*2\r\nC = 1\r\n");

  // Activation keeps an edit the user has not saved.
  e.Text1.setText("D = 4\r\n");
  e.Form_Activate();
  EXPECT_EQ(e.Text1.Text(), "D = 4\r\n");
}

TEST_F(PlotStores, EditWindowsKeepTheirPlaces) {
  W().cmdPlottEdit2.userClick();
  StoreEditWindow& e = Edit(2);
  EXPECT_EQ(e.Left(), W().Left() + 4500);
  e.Move(2000, 3000, 5000, 5000);
  e.cmdCloseButton.userClick();
  EXPECT_FALSE(e.Visible());
  W().cmdPlottEdit2.userClick();
  EXPECT_EQ(e.Left(), 2000);
  EXPECT_EQ(e.Top(), 3000);
  EXPECT_EQ(Bytes(tp.documents + "/KVLsys/DeckfrmPlottEdit2.BIN").size(), 16u);
}

TEST_F(PlotStores, SaveWithoutPlotChecksTheLineAndStoresItOnTop) {
  W().equationStore().Replace({"Y = X^3 'old", "X+1"});
  tp->settings().gDecimalPlaces = 30;
  // No variable is declared and the line has none: it is stored all the same.
  W().pStoreLine = W().pLineText = "y = 3*4 'twelve";
  W().SaveEquationLinePlot();
  EXPECT_TRUE(Messages().empty()) << Messages().front();
  EXPECT_EQ(Items(W().PlottEqList), (std::vector<std::string>{"y = 3*4 'twelve", "X+1"}));
  EXPECT_EQ(Bytes(equations()), Crlf(Items(W().PlottEqList)));
  EXPECT_EQ(tp->settings().gDecimalPlaces, 22);  // capped, and not left at the run's 22 by chance
  tp->settings().gDecimalPlaces = 5;
  W().pStoreLine = W().pLineText = "X^2 'square";
  W().SaveEquationLinePlot();
  EXPECT_EQ(tp->settings().gDecimalPlaces, 5);
  // Nothing was evaluated or drawn.
  EXPECT_EQ(tp->stores().gValueTableRows, 0);
  EXPECT_FALSE(G().Visible());

  // A bracket factorial is evaluated for its messages only; a refused value
  // does not stop the save.
  W().pStoreLine = W().pLineText = "Z = (1.5)!+X";
  W().SaveEquationLinePlot();
  ASSERT_EQ(Messages().size(), 1u);  // the refused bracket, once
  EXPECT_EQ(Messages()[0], p.txt(Tbl::gTxtMsg, 32) + Str(1.5));
  EXPECT_EQ(W().PlottEqList.List(0), "Z = (1.5)!+X");
}

TEST_F(PlotStores, SaveWithoutPlotRefusalsStoreNothing) {
  W().equationStore().Replace({"X+1"});
  const char* refused[] = {"Y = 3!A", "Y = X#2", "= X", "E = X", "Y = 2,5*X"};
  for (const char* line : refused) {
    SCOPED_TRACE(line);
    tp.fakes.messageBox->calls.clear();
    tp->settings().gDecimalPlaces = 6;
    W().pStoreLine = W().pLineText = line;
    W().SaveEquationLinePlot();
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Items(W().PlottEqList), (std::vector<std::string>{"X+1"}));
    EXPECT_EQ(tp->settings().gDecimalPlaces, 6);
  }
  EXPECT_EQ(Bytes(equations()), Crlf({"X+1"}));
}

TEST_F(PlotStores, SaveButtonStoresTheConstantAndItsLineWithoutAPlot) {
  W().rText2.setText("B = 2*3");
  W().cmdSaveK_Click();  // the button itself stays hidden
  EXPECT_TRUE(Messages().empty()) << Messages().front();
  EXPECT_EQ(Items(W().FunListVab), (std::vector<std::string>{"B = 6     "}));
  EXPECT_EQ(Items(W().PlottEqList), (std::vector<std::string>{"B = 2*3"}));
  EXPECT_EQ(Bytes(equations()), Crlf({"B = 2*3"}));
}

TEST_F(PlotStores, ConstantRoadLooksConstantsUpAfterARunAndStoresNothingOnFailure) {
  W().constantStore().Replace({"B = 2"});
  Define("Y = X*B", "X", "0", "3", "1");
  Run();
  ASSERT_TRUE(Messages().empty()) << Messages().front();
  ASSERT_EQ(Column(false), (std::vector<double>{0, 2, 4, 6}));
  // After the run B is still the constant, not the declared variable.
  TypeConstant("C = B*3");
  EXPECT_TRUE(Messages().empty()) << Messages().front();
  EXPECT_EQ(W().FunListVab.List(0), "C = 6     ");
  const std::vector<std::string> stored = Items(W().FunListVab);
  for (const char* failing : {"D = Q*2", "D = 1/0", "D = SQR(-4)"}) {
    SCOPED_TRACE(failing);
    tp.fakes.messageBox->calls.clear();
    TypeConstant(failing);
    EXPECT_GE(Messages().size(), 1u);
    EXPECT_EQ(Items(W().FunListVab), stored);
    EXPECT_EQ(Bytes(constants()), Crlf(stored));
  }
}

TEST_F(PlotStores, ClearingByTheMenuKeepsTheUndoRingOfEarlierDeletes) {
  W().equationStore().Replace({"A+1", "B+1", "C+1"});
  W().PlottEqList.setListIndex(0);
  W().cmdGLloeschen.userClick();
  tp.messageBox().Answer(vbNo);
  W().findMenu("mnuFormelnfeldloeschen").Click();
  EXPECT_EQ(Items(W().PlottEqList), (std::vector<std::string>{"B+1", "C+1"}));
  tp.messageBox().Answer(vbYes);
  W().findMenu("mnuFormelnfeldloeschen").Click();
  EXPECT_EQ(W().PlottEqList.ListCount(), 0);
  EXPECT_EQ(Bytes(equations()), "");
  // The question said the emptied lines cannot be brought back; the line
  // deleted before comes back to list and file.
  W().cmdUnDo.userClick();
  EXPECT_EQ(Items(W().PlottEqList), (std::vector<std::string>{"A+1"}));
  EXPECT_EQ(Bytes(equations()), Crlf({"A+1"}));

  W().constantStore().Replace({"A = 1", "B = 2"});
  W().FunListVab.setListIndex(1);
  W().cmdVariLoeschen.userClick();
  tp.messageBox().Answer(vbYes);
  W().findMenu("mnuKonstantenfeldloeschen").Click();
  EXPECT_EQ(Bytes(constants()), "");
  W().cmdUnDo2.userClick();
  EXPECT_EQ(Items(W().FunListVab), (std::vector<std::string>{"B = 2"}));
  EXPECT_EQ(Bytes(constants()), Crlf({"B = 2"}));
}

TEST_F(PlotStores, ListClicksFitTheInputLinesToTheFontSize) {
  W().equationStore().Replace({"Y = X"});
  W().constantStore().Replace({"A = 1"});
  W().mnuFontSize_Click(20);
  W().rText1.setHeight(100);
  W().rText2.setHeight(100);
  W().PlottEqList.setListIndex(0);
  W().PlottEqList.userClick();
  EXPECT_EQ(W().rText1.Text(), "  Y = X");
  EXPECT_EQ(W().rText1.FontSize(), 20);
  const float line = tp.fakes.textMetrics->TextHeight("X", W().rText1.Font());
  EXPECT_GE(W().rText1.Height(), line);
  EXPECT_EQ(W().rText2.Height(), W().rText1.Height());
  W().rText2.setHeight(100);
  W().Move(700, 800, 12000, 9000);  // moved since the settings were written
  W().FunListVab.setListIndex(0);
  W().FunListVab.userClick();
  EXPECT_EQ(W().Left(), 700);
  EXPECT_EQ(W().Top(), 800);
  EXPECT_EQ(W().rText2.Text(), "  A = 1");
  EXPECT_EQ(W().rText2.FontSize(), 20);
  EXPECT_EQ(W().rText2.Height(), tp.fakes.textMetrics->TextHeight("X", W().rText2.Font()) + 150);
  // Re-reading the settings keeps the angle mode beside the coordinate system.
  W().DeckOptionfrmPlott();
  EXPECT_EQ(W().LabelCoorSys.Caption(), "Cartesian coordinate system / Radians (RAD) is active");
}

TEST_F(PlotStores, GroupButtonsGroupTheirStoresInTheChosenOrder) {
  W().equationStore().Replace({"A+1 '2", "B+1 '1"});
  W().constantStore().Replace({"A = 1 '2", "B = 2 '1"});
  auto starts = [](const std::string& line, const char* head) { return line.rfind(head, 0) == 0; };
  W().findMenu("mnuAufsteigendUndX").Click();
  W().cmdG.userClick();  // both stores
  EXPECT_TRUE(starts(W().PlottEqList.List(0), "B+1")) << W().PlottEqList.List(0);
  EXPECT_TRUE(starts(W().FunListVab.List(0), "B = 2")) << W().FunListVab.List(0);
  EXPECT_EQ(Bytes(equations()), Crlf(Items(W().PlottEqList)));
  EXPECT_EQ(Bytes(constants()), Crlf(Items(W().FunListVab)));
  W().findMenu("mnuTovikAbsteigendUndX").Click();
  W().cmdG2_Click();  // the constants alone
  EXPECT_TRUE(starts(W().FunListVab.List(0), "A = 1")) << W().FunListVab.List(0);
  EXPECT_TRUE(starts(W().PlottEqList.List(0), "B+1"));
  EXPECT_EQ(Bytes(constants()), Crlf(Items(W().FunListVab)));
  EXPECT_TRUE(Messages().empty()) << Messages().front();
}

// Each change of a store that cannot be written says why; none changes a list.
TEST_F(PlotStores, EveryWriteThatFailsSaysSoAndChangesNothing) {
  W().equationStore().Replace({"A+1", "B+1"});
  W().constantStore().Replace({"A = 1", "B = 2"});
  W().PlottEqList.setListIndex(0);
  W().cmdGLloeschen.userClick();  // A+1 waits in the undo ring
  W().FunListVab.setListIndex(0);
  W().cmdVariLoeschen.userClick();
  for (const std::string& path : {equations(), constants()}) {
    std::filesystem::remove(path);
    std::filesystem::create_directories(path);  // in the way of the file
  }
  const struct {
    const char* what;
    std::function<void()> act;
    const char* said;  // the store that says why
  } cases[] = {
      {"store equation", [&] { HandOver("C+1"); }, "PlotEquations.txt"},
      {"store constant", [&] { TypeConstant("C = 3"); }, "PlotConstants.txt"},
      {"undo equation", [&] { W().cmdUnDo.userClick(); }, "PlotEquations.txt"},
      {"undo constant", [&] { W().cmdUnDo2.userClick(); }, "PlotConstants.txt"},
      {"clear equations", [&] {
         tp.messageBox().Answer(vbYes);
         W().findMenu("mnuFormelnfeldloeschen").Click();
       }, "PlotEquations.txt"},
      {"clear constants", [&] {
         tp.messageBox().Answer(vbYes);
         W().findMenu("mnuKonstantenfeldloeschen").Click();
       }, "PlotConstants.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tp.fakes.messageBox->calls.clear();
    c.act();
    const std::size_t questions = std::string(c.what).rfind("clear", 0) == 0 ? 1 : 0;
    ASSERT_EQ(Messages().size(), questions + 1);
    EXPECT_EQ(Messages().back(), StoreFaultMessage(p, user() + "/" + c.said, StoreFault::NotAFile, false));
    EXPECT_EQ(Items(W().PlottEqList), (std::vector<std::string>{"B+1"}));
    EXPECT_EQ(Items(W().FunListVab), (std::vector<std::string>{"B = 2"}));
  }
}

TEST_F(PlotStores, CheckingLoaderReadsPastTenThousandLinesAndEmptyRuns) {
  std::vector<std::string> lines{"head", "STARTDAT:"};
  lines.insert(lines.end(), 60, "");
  for (int i = 0; i < 10050; ++i) lines.push_back("X+" + std::to_string(i));
  Write(user() + "/many.txt", Crlf(lines));
  tp.commonDialog().ChooseFile(user() + "/many.txt");
  W().findMenu("mnuFormelnLaden").Click();
  ASSERT_EQ(W().PlottEqList.ListCount(), 10050);
  EXPECT_EQ(W().PlottEqList.List(10049), "X+10049");
  EXPECT_EQ(Bytes(equations()), Crlf(std::vector<std::string>(lines.begin() + 62, lines.end())));
}

TEST_F(PlotStores, RunsBeforeTheFirstOpeningLeaveTheEditWindowsBesideEachOtherBelowThePlotWindow) {
  Define("Y=X", "X", "0", "3", "1");
  Run();
  W().PlottEqList.setListIndex(0);
  W().PlottEqList.userClick();
  W().cmdPlottEdit1.userClick();
  W().cmdPlottEdit2.userClick();
  StoreEditWindow& e1 = Edit(1);
  StoreEditWindow& e2 = Edit(2);
  EXPECT_EQ(e1.Top(), W().Top() + W().Height() + 100);
  EXPECT_EQ(e1.Left(), W().Left() + 100);
  EXPECT_EQ(e2.Top(), e1.Top());
  EXPECT_GE(e2.Left(), e1.Left() + e1.Width());
  // An open edit window keeps the place the user gave it through a run.
  e1.Move(1500, 2500, 5000, 4000);
  Run();
  e1.Hide();
  W().cmdPlottEdit1.userClick();
  EXPECT_EQ(e1.Left(), 1500);
  EXPECT_EQ(e1.Top(), 2500);
}

TEST_F(PlotStores, ConstantLinesWithBracketFactorialsAndCommentsAfterAFactorial) {
  W().constantStore().Replace({"B = 2"});
  TypeConstant("A = (1+B)!");
  EXPECT_TRUE(Messages().empty()) << Messages().front();
  EXPECT_EQ(W().FunListVab.List(0), "A = 6     ");
  EXPECT_EQ(Bytes(constants()), Crlf({"A = 6     ", "B = 2"}));
  // The bracket's value must be a whole number: nothing is stored.
  TypeConstant("D = (B/4)!");
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Items(W().FunListVab), (std::vector<std::string>{"A = 6     ", "B = 2"}));
  tp.fakes.messageBox->calls.clear();
  TypeConstant("C = 3! 'six");
  EXPECT_TRUE(Messages().empty()) << Messages().front();
  EXPECT_EQ(W().FunListVab.List(0), "C = 6     'six");
}

// The report's button reads as the note below the path names it.
TEST_F(PlotStores, TheConstantReportsButtonReadsAsItsNoteNamesIt) {
  Write(constants(), Crlf({"7*6", "A = 5"}));
  W().ReloadConstListPlot();
  ASSERT_TRUE(W().FrameList1.Visible());
  EXPECT_TRUE(W().cmdList1.Visible());
  EXPECT_EQ(W().cmdList1.Caption(), "Schliessen");
  const std::vector<std::string> report = Items(W().List1);
  EXPECT_NE(std::find(report.begin(), report.end(), "until you click Schliessen above,"), report.end());
}

}  // namespace
}  // namespace kv::test
