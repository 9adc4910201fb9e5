#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "interpolation/interpolation_window.h"
#include "platform/services/files.h"
#include "support/module_fixture.h"

namespace kv {
namespace {

class InterpolationWindowTest : public ::testing::Test, protected test::ModuleFixture {
 protected:
  InterpolationWindowTest() {
    p.windows().registerClass("frmInterPo", [this](WindowSystem& w) { return std::make_unique<frmInterPo>(p, w); });
    RegisterPlain({"FormH", "frmInfo", "frmAboutKvl", "frmPlott"});
  }

  frmInterPo& W() { return p.windows().form<frmInterPo>("frmInterPo"); }

  std::string PairFile(const std::vector<std::pair<double, double>>& pairs, const std::string& name = "pairs.txt") {
    std::vector<std::string> lines = {"Value pairs", "DATA:"};
    for (auto [x, y] : pairs) lines.push_back(CStr(x) + " " + CStr(y));
    const std::string path = tp.documents + "/" + name;
    WriteLines(path, lines);
    return path;
  }
  void Choose(CommandButton& method, const std::string& file) {
    tp.commonDialog().ChooseFile(file);
    method.userClick();
  }
  std::vector<std::string> Lines(const std::string& path) { return ReadLines(path); }
  // Names and sizes of the files in the user folder.
  std::vector<std::pair<std::string, std::uintmax_t>> UserFiles() {
    std::vector<std::pair<std::string, std::uintmax_t>> files;
    for (const auto& e : std::filesystem::directory_iterator(user()))
      files.emplace_back(e.path().filename().string(), e.is_regular_file() ? e.file_size() : 0);
    std::sort(files.begin(), files.end());
    return files;
  }
};

const std::vector<std::pair<double, double>> kFive = {{1, 1}, {2, 16}, {3, 81}, {4, 256}, {5, 625}};

TEST_F(InterpolationWindowTest, NewtonRunHandsLineAndFilledSubEquationsToThePlotStores) {
  W().Show();
  Choose(W().cmdNewton, PairFile(kFive));
  ASSERT_TRUE(W().Frame2.Visible());
  EXPECT_EQ(W().Text1.Text(), "IN");
  EXPECT_EQ(W().Text2.Text(), "TN");
  W().cmdRun.userClick();
  EXPECT_TRUE(W().ListIntervallEq.Visible());
  EXPECT_FALSE(W().Frame2.Visible());
  EXPECT_EQ(Lines(User("PlotEquations.txt")), (std::vector<std::string>{"IN=TN0 + TN1 + TN2 + TN3 + TN4  ' @"}));
  const auto subs = Lines(User("PlotSubEquations.txt"));
  ASSERT_EQ(subs.size(), 5u);
  EXPECT_EQ(subs.front(), "TN0= 1");
  EXPECT_EQ(subs.back(), "TN4=1*(x-1)*(x-2)*(x-3)*(x-4)");

  // A second run of the same name keeps only the newer line; other lines stay.
  WriteLines(User("PlotEquations.txt"), {"IN=x", "f=x^2"});
  Choose(W().cmdNewton, PairFile({{0, 1}, {1, 2}}));
  W().cmdRun.userClick();
  EXPECT_EQ(Lines(User("PlotEquations.txt")), (std::vector<std::string>{"IN =  1 +  ( 1 *  ( x -  0 )  )", "f=x^2"}));
}

TEST_F(InterpolationWindowTest, DirectAndApproximationHandOverOnlyFilledLines) {
  W().Show();
  Choose(W().cmdDirekt, PairFile({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}));
  W().cmdRun.userClick();
  EXPECT_EQ(Lines(User("PlotSubEquations.txt")).size(), 6u);
  EXPECT_EQ(Lines(User("PlotEquations.txt")).front(), "ID = TD0+TD1+TD2+TD3+TD4+TD5  ' @ ...");

  std::filesystem::remove(User("PlotSubEquations.txt"));
  tp.inputBox().answers.push_back("4");
  tp.commonDialog().ChooseFile(PairFile({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}));
  W().cmdGrad4.userClick();
  EXPECT_EQ(W().Text1.Text(), "Px4");
  W().cmdRun.userClick();
  EXPECT_EQ(Lines(User("PlotSubEquations.txt")).size(), 5u);
}

TEST_F(InterpolationWindowTest, AMethodButtonWithoutPairsOffersNoRunAndKeepsThePairs) {
  W().Show();
  Choose(W().cmdLagrange, PairFile(kFive));
  tp.commonDialog().Cancel();
  W().cmdNewton.userClick();
  EXPECT_FALSE(W().Frame2.Visible());
  EXPECT_EQ(W().pairs.size(), 5);
  // A refused name and an empty data part end the same way.
  Choose(W().cmdNewton, tp.documents + "/pairs.csv");
  EXPECT_EQ(tp.messageBox().last().prompt.substr(tp.messageBox().last().prompt.size() - 15), "(ErrInterpo008)");
  EXPECT_FALSE(W().Frame2.Visible());
  Choose(W().cmdNewton, PairFile({}, "empty.txt"));
  EXPECT_FALSE(W().Frame2.Visible());
  EXPECT_EQ(W().pairs.size(), 5);

  // A typed degree beyond 16 bits is refused and the state kept.
  tp.inputBox().answers.push_back("70000");
  W().cmdGrad4.userClick();
  EXPECT_EQ(W().pDegree, -1);
  EXPECT_EQ(tp.messageBox().last().prompt, "Error! \n\r(ErrInterpo017)");
}

TEST_F(InterpolationWindowTest, SplineTableFilesAndRefusedSteps) {
  W().Show();
  Choose(W().cmdCubicS2, PairFile({{0, 0}, {1, 1}, {2, 0}}));
  EXPECT_EQ(W().Text2.Text(), "0.01");
  W().Text2.setText("0.5");
  W().cmdRun.userClick();
  const std::string file = User("ResultDat_CubicSpline.txt");
  const auto lines = Lines(file);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.end()),
            (std::vector<std::string>{"   Total lines =  3", "   Step width =  .5", "   Data:", "    .5    .6875",
                                      "    1    1", "    1.5    .6875"}));
  EXPECT_NE(Bytes(file).find("\r\n"), std::string::npos);
  EXPECT_EQ(W().ListIntervallEq.List(2), "     " + file.substr(0, file.size() - 26) + "\\ResultDat_CubicSpline.txt");
  const std::string before = Bytes(file);

  struct Case { std::string step; std::vector<std::pair<double, double>> pairs; };
  for (const Case& c : std::vector<Case>{{"0", {{0, 0}, {1, 1}}}, {"-1", {{0, 0}, {1, 1}}}, {"", {{0, 0}, {1, 1}}},
                                         {"0.01", {{0, 0}}}}) {
    Choose(W().cmdCubicS2, PairFile(c.pairs));
    W().Text2.setText(c.step);
    W().cmdRun.userClick();
    EXPECT_EQ(tp.messageBox().last().prompt, "Error! \n\r(ErrInterpo014)") << c.step;
    EXPECT_EQ(Bytes(file), before) << c.step;
  }

  // A step that would give more table rows than the limit, by itself or by
  // a wide x range, is refused before the sampling: one message, the last
  // table file unchanged, nothing else written.
  const std::string refused =
      "Error! \n\rAt most 2000000 table rows: choose a wider step width\n\r(ErrInterpo014)";
  for (const Case& c : std::vector<Case>{{"1E-9", {{0, 0}, {1, 1}}},
                                         {"0.01", {{1, 0}, {2, 1}, {1e20, 0}}},
                                         {"0.5", {{0, 0}, {1, 1}, {2000000, 0}}},
                                         {"1E-300", {{-1e300, 0}, {1e300, 1}}}}) {
    Choose(W().cmdCubicS2, PairFile(c.pairs));
    const auto filesBefore = UserFiles();
    const std::size_t shown = tp.messageBox().calls.size();
    W().Text2.setText(c.step);
    W().cmdRun.userClick();
    ASSERT_EQ(tp.messageBox().calls.size(), shown + 1) << c.step;
    EXPECT_EQ(tp.messageBox().last().prompt, refused) << c.step;
    EXPECT_EQ(Bytes(file), before) << c.step;
    EXPECT_EQ(UserFiles(), filesBefore) << c.step;
    EXPECT_FALSE(W().ListIntervallEq.Visible()) << c.step;
  }
  Choose(W().cmdQuadrat, PairFile({{1, 0}, {2, 1}, {1e20, 0}}));
  W().cmdRun.userClick();
  EXPECT_EQ(tp.messageBox().last().prompt, refused.substr(0, refused.size() - 3) + "13)");
  EXPECT_FALSE(FileExists(User("ResultDat_QuadraticSpline.txt")));

  Choose(W().cmdQuadrat, PairFile({{0, 0}, {1, 1}, {2, 0}}));
  W().Text2.setText("0");
  W().cmdRun.userClick();
  EXPECT_EQ(tp.messageBox().last().prompt, "Error! \n\r(ErrInterpo013)");
  EXPECT_FALSE(FileExists(User("ResultDat_QuadraticSpline.txt")));
  W().Text2.setText("0.5");
  Choose(W().cmdQuadrat, PairFile({{0, 0}, {1, 1}, {2, 0}}));
  W().cmdRun.userClick();
  // Two segments of 99 rows at the default step; row 0 is not written.
  EXPECT_EQ(Lines(User("ResultDat_QuadraticSpline.txt")).size(), 7u + 197u);
}

TEST_F(InterpolationWindowTest, TooManyPairsAreRefusedWithTheirLimitAndNothingHandedOver) {
  W().Show();
  WriteLines(User("PlotEquations.txt"), {"f=x^2"});
  WriteLines(User("PlotSubEquations.txt"), {"TN0=1"});
  auto pairs = [](int n) {
    std::vector<std::pair<double, double>> p;
    for (int k = 0; k < n; ++k) p.emplace_back(k, k % 7);
    return p;
  };
  // Newton's and Lagrange's texts grow with the square of the pairs: more
  // than their texts can hold is refused at Run, before any work.
  struct Case { CommandButton& button; int pairs; std::string said; };
  for (const Case& c : {Case{W().cmdNewton, 1260, "Error! \n\rAt most 1259 pairs of variates\n\r(ErrInterpo010)"},
                        Case{W().cmdLagrange, 1129, "Error! \n\rAt most 1128 pairs of variates\n\r(ErrInterpo015)"},
                        Case{W().cmdDirekt, 201, "Error! \n\rAt most 200 pairs of variates\n\r(ErrInterpo011)"}}) {
    Choose(c.button, PairFile(pairs(c.pairs)));
    ASSERT_TRUE(W().Frame2.Visible()) << c.said;
    const std::size_t shown = tp.messageBox().calls.size();
    W().cmdRun.userClick();
    ASSERT_EQ(tp.messageBox().calls.size(), shown + 1) << c.said;
    EXPECT_EQ(tp.messageBox().last().prompt, c.said);
    EXPECT_FALSE(W().ListIntervallEq.Visible()) << c.said;
    EXPECT_EQ(Lines(User("PlotEquations.txt")), std::vector<std::string>{"f=x^2"}) << c.said;
    EXPECT_EQ(Lines(User("PlotSubEquations.txt")), std::vector<std::string>{"TN0=1"}) << c.said;
  }
  // The most Newton takes runs.
  Choose(W().cmdNewton, PairFile(pairs(1259)));
  W().cmdRun.userClick();
  EXPECT_EQ(Lines(User("PlotSubEquations.txt")).size(), 1259u);

  // A file with more pairs than the window holds is refused at the method
  // button; the pairs read before stay.
  Choose(W().cmdNewton, PairFile(pairs(5)));
  Choose(W().cmdLagrange, PairFile(pairs(32767)));
  EXPECT_EQ(tp.messageBox().last().prompt, "Error! \n\rAt most 32766 pairs of variates\n\r(ErrInterpo009)");
  EXPECT_FALSE(W().Frame2.Visible());
  EXPECT_EQ(W().pairs.size(), 5);
}

TEST_F(InterpolationWindowTest, SavesFollowTheNameRuleOnTheFileNamePartOnly) {
  struct Case { std::string chosen, written; };
  for (const Case& c : std::vector<Case>{{"/a.b/result", "/a.b/RESULT.TXT"},
                                         {"/Home/data.csv", "/Home/DATA.CSV.TXT"},
                                         {"/x/plot.txt", "/x/PLOT.TXT"},
                                         {"/x/mytxt", "/x/MYTXT.TXT"}})
    EXPECT_EQ(SaveNameRule(c.chosen), c.written);

  W().Show();
  Choose(W().cmdCubicS2, PairFile({{0, 0}, {1, 1}, {2, 0}}));
  W().Text2.setText("0.75");
  W().cmdRun.userClick();
  W().mnuSave.userClick();  // after a spline run it offers both saves
  ASSERT_TRUE(W().mnuSaveWertepaar.Visible());
  tp.commonDialog().ChooseFile(tp.documents + "/table");
  W().mnuSaveWertepaar.userClick();
  const auto saved = Lines(tp.documents + "/TABLE.TXT");
  ASSERT_GE(saved.size(), 8u);
  EXPECT_EQ(saved[0], "");
  EXPECT_EQ(saved[6], "   Step width =  .75");  // as typed; the table used half the narrowest interval

  tp.commonDialog().ChooseFile(tp.documents + "/out.txt");
  W().mnuSavePolynom.userClick();
  const auto out = Lines(tp.documents + "/OUT.TXT");
  ASSERT_EQ(out.size(), static_cast<std::size_t>(W().ListIntervallEq.ListCount()) + 2);
  EXPECT_EQ(out[2], W().ListIntervallEq.List(1));

  // An unwritable place reports the failure with its tag.
  tp.commonDialog().ChooseFile(tp.documents + "/missing/folder/out");
  W().mnuSavePolynom.userClick();
  EXPECT_EQ(tp.messageBox().last().prompt, "Error! \n\r(ErrInterPo027)");
}

TEST_F(InterpolationWindowTest, CloseBoxGoesBackLikeBack) {
  W().Show();
  W().userClose();
  EXPECT_TRUE(p.windows().loadedForm("frmInterPo") != nullptr);
  EXPECT_FALSE(W().Visible());
  EXPECT_TRUE(p.windows().form("FormH").Visible());
  EXPECT_TRUE(FileExists(p.folders().gDeckFolder + "/DeckInterPo.BIN"));
}

TEST_F(InterpolationWindowTest, ReturnInANameFieldTakesTheNameAndMovesToItsMethod) {
  frmInterPo& w = W();
  w.Show();
  Choose(w.cmdNewton, PairFile(kFive));
  struct Case { TextBox& field; CommandButton& next; Integer size; };
  for (const Case& c : {Case{w.Text1, w.cmdNewton, 8}, Case{w.Text2, w.cmdLagrange, 10}}) {
    c.field.SetFocus();
    c.field.setText("");
    c.field.userType("Q");
    EXPECT_EQ(c.field.FontSize(), c.size);
    EXPECT_TRUE(c.field.FontBold());
    c.field.userKeyPress(vbKeyReturn);
    EXPECT_TRUE(c.next.hasFocus());
  }
  // The run uses both typed names: the function and the stem of its parts.
  w.cmdRun.userClick();
  const std::vector<std::string> lines = Lines(User("PlotEquations.txt"));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front().substr(0, 4), "Q=Q0");
}

}  // namespace
}  // namespace kv
