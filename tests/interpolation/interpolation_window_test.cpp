#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "common/help_pages.h"
#include "common/window_positions.h"
#include "interpolation/interpolation_window.h"
#include "platform/services/files.h"
#include "platform/testing/headless.h"
#include "support/module_fixture.h"
#include "support/test_files.h"
#include "support/value_pair_lines.h"

namespace kv {
namespace {

class InterpolationWindowTest : public ::testing::Test, protected test::ModuleFixture {
 protected:
  InterpolationWindowTest() {
    p.windows().registerClass("frmInterPo", [this](WindowSystem& w) { return std::make_unique<frmInterPo>(p, w); });
    RegisterPlain({"FormH", "frmInfo", "frmAboutKvl", "frmPlott", "smallfrm4"});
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

// The caption of a menu, label, frame or button.
std::string CaptionOf(const Control& c) {
  if (auto* m = dynamic_cast<const Menu*>(&c)) return m->Caption();
  if (auto* l = dynamic_cast<const Label*>(&c)) return l->Caption();
  return dynamic_cast<const CaptionedControl&>(c).Caption();
}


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
  // The table's file as the user finds it.
  EXPECT_EQ(W().ListIntervallEq.List(2), "     " + p.folders().gDataFolder + "/ResultDat_CubicSpline.txt");
  const std::string before = Bytes(file);

  struct Case { std::string step; std::vector<std::pair<double, double>> pairs; };
  // A step that is not one number is no step: "0.5.5" is not .5.
  for (const Case& c : std::vector<Case>{{"0", {{0, 0}, {1, 1}}},
                                         {"-1", {{0, 0}, {1, 1}}},
                                         {"", {{0, 0}, {1, 1}}},
                                         {"0.5.5", {{0, 0}, {1, 1}}},
                                         {".5e", {{0, 0}, {1, 1}}}}) {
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
  // Least squares is limited by its degree, typed or the pairs' maximal one,
  // not by the pairs: it says so with the degree asked for.
  struct Degree { CommandButton& button; std::string typed; int pairs; std::string degree; };
  for (const Degree& d : {Degree{W().cmdGrad4, "200", 300, "200"}, Degree{W().cmdGrad5, "", 201, "200"},
                          Degree{W().cmdGrad5, "", 1000, "999"}}) {
    if (!d.typed.empty()) tp.inputBox().answers.push_back(d.typed);
    Choose(d.button, PairFile(pairs(d.pairs)));
    ASSERT_TRUE(W().Frame2.Visible()) << d.degree;
    tp.messageBox().calls.clear();
    W().cmdRun.userClick();
    EXPECT_EQ(Messages(), std::vector<std::string>{"Error! \n\rThe degree of the polynomial can be at most 199:\n\r<      " +
                                                   d.degree + "      >\n\r(ErrInterpo021)"});
    EXPECT_FALSE(W().ListIntervallEq.Visible()) << d.degree;
    EXPECT_EQ(Lines(User("PlotEquations.txt")), std::vector<std::string>{"f=x^2"}) << d.degree;
  }

  // The most Newton takes runs.
  Choose(W().cmdNewton, PairFile(pairs(1259)));
  W().cmdRun.userClick();
  EXPECT_EQ(Lines(User("PlotSubEquations.txt")).size(), 1259u);

  // A file with more pairs than the window holds is refused at the method
  // button; the pairs read before stay.
  Choose(W().cmdNewton, PairFile(pairs(5)));
  Choose(W().cmdLagrange, PairFile(pairs(32767)));
  EXPECT_EQ(tp.messageBox().last().prompt, "Error! \n\rAt most 32766 pairs of variates\n\r<      " + tp.documents +
                                               "/pairs.txt      >\n\r(ErrInterpo009)");
  EXPECT_FALSE(W().Frame2.Visible());
  EXPECT_EQ(W().pairs.size(), 5);
}

// A store file in whose place stands a folder, or a link that leads in a
// loop, is refused as the stores refuse it: named with the reason, never
// replaced by a file.
TEST_F(InterpolationWindowTest, AStoreFileThatCannotBeWrittenIsNamedWithItsReasonAndKept) {
  W().Show();
  namespace fs = std::filesystem;
  const struct {
    std::function<void(const std::string&)> make;
    std::string reason;
  } cases[] = {
      {[](const std::string& path) { fs::create_directories(path); },
       "This store is no file: a folder, a device or a pipe stands in its place:"},
      {[](const std::string& path) { fs::create_symlink("PlotEquations.txt", path); }, "This store cannot be read:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    const std::string path = User("PlotEquations.txt");
    fs::remove_all(path);
    c.make(path);
    const auto kind = fs::symlink_status(path).type();
    tp.fakes.messageBox->calls.clear();
    Choose(W().cmdNewton, PairFile({{1, 1}, {2, 4}}));
    W().cmdRun.userClick();
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"Error! \n\rThe result cannot be handed to the plot module's stores:\n\r" +
                                       c.reason + "\n\r<      " + p.folders().gDataFolder +
                                       "/PlotEquations.txt      >\n\r(ErrInterpo010)"});
    EXPECT_EQ(fs::symlink_status(path).type(), kind);
  }
}

// The window's bound of bytes is said as it holds: 32,766 pairs take at
// most 3 MB.
TEST_F(InterpolationWindowTest, AFileOverTheWindowsBoundIsRefusedWithTheBoundItHolds) {
  W().Show();
  const std::string huge = tp.documents + "/huge.txt";
  test::MakeSparseFile(huge, (off_t{3} << 20) + 1);
  Choose(W().cmdNewton, huge);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Error! \n\rInput file is too large!\n\rThis window reads files of "
                                                 "at most 3 MB:\n\r<      " + huge + "      >\n\r(ErrClass059)"});
  test::MakeSparseFile(huge, off_t{3} << 20);  // the bound itself is read (and holds no pairs)
  tp.fakes.messageBox->calls.clear();
  Choose(W().cmdNewton, huge);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages().front().find("too large"), std::string::npos);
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

  // An unwritable place reports the failure with each save's tag.
  for (const auto& [item, tag] : {std::pair<Menu*, const char*>{&W().mnuSavePolynom, "(ErrInterPo027)"},
                                  {&W().mnuSaveWertepaar, "(ErrInterPo029)"}}) {
    SCOPED_TRACE(tag);
    tp.messageBox().calls.clear();
    tp.commonDialog().ChooseFile(tp.documents + "/missing/folder/out");
    item->userClick();
    EXPECT_EQ(Messages(), std::vector<std::string>{"Error! \n\r" + std::string(tag)});
  }
}

TEST_F(InterpolationWindowTest, SplineTablesAndSavedDataSetsCarryTheTimeTheyWereMade) {
  tp.clock().now = {2024, 3, 15, 9, 0, 0};
  W().Show();
  tp.clock().now = {2024, 3, 15, 14, 5, 9};
  Choose(W().cmdCubicS2, PairFile({{0, 0}, {1, 1}, {2, 0}}));
  W().Text2.setText("0.5");
  W().cmdRun.userClick();
  const auto table = Lines(User("ResultDat_CubicSpline.txt"));
  ASSERT_GE(table.size(), 2u);
  EXPECT_EQ(table[1], " ( 14:05:09 / 03-15-2024 )");

  tp.clock().now = {2024, 3, 16, 8, 30, 0};
  W().mnuSave.userClick();
  tp.commonDialog().ChooseFile(tp.documents + "/table");
  W().mnuSaveWertepaar.userClick();
  const auto saved = Lines(tp.documents + "/TABLE.TXT");
  ASSERT_GE(saved.size(), 3u);
  EXPECT_EQ(saved[2], " ( 08:30:00 / 03-16-2024 )");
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

TEST_F(InterpolationWindowTest, AFileWithAnUnreadableNumberOffersNoRunAndHandsNothingOver) {
  frmInterPo& w = W();
  w.Show();
  WriteLines(User("PlotEquations.txt"), {"f=x^2"});
  Choose(w.cmdNewton, PairFile(kFive));  // the pairs of an earlier read
  struct Case {
    CommandButton& button;
    std::vector<std::string> data;
    std::string said;  // the refused line and item
  };
  for (const Case& c : {Case{w.cmdNewton, {"0 1", "1 1E999", "2 4"}, " 4:\n\r<      1E999      >"},
                        Case{w.cmdLagrange, {"1,5 2,25", "2 4"}, " 3:\n\r<      1,5      >"},
                        Case{w.cmdDirekt, {"1 1", "NaN 4"}, " 4:\n\r<      NaN      >"},
                        Case{w.cmdCubicS2, {"1 1", "2 abc"}, " 4:\n\r<      abc      >"},
                        Case{w.cmdGrad1, {"0x10 4"}, " 3:\n\r<      0x10      >"}}) {
    std::vector<std::string> lines = {"Value pairs", "DATA:"};
    lines.insert(lines.end(), c.data.begin(), c.data.end());
    WriteLines(tp.documents + "/bad.txt", lines);
    tp.messageBox().calls.clear();
    Choose(c.button, tp.documents + "/bad.txt");
    EXPECT_EQ(Messages(), std::vector<std::string>{"Error! \n\rNo readable number in line" + c.said + "\n\r<      " +
                                                   tp.documents + "/bad.txt      >\n\r(ErrClass059)"});
    // No Run is offered, the earlier pairs stay and nothing reaches the plot.
    EXPECT_FALSE(w.Frame2.Visible()) << c.said;
    EXPECT_EQ(w.pNPoint, 0) << c.said;
    EXPECT_EQ(w.pairs.size(), 5) << c.said;
    EXPECT_EQ(w.pairs.y[1], 16) << c.said;
    EXPECT_FALSE(w.ListIntervallEq.Visible()) << c.said;
    EXPECT_EQ(Lines(User("PlotEquations.txt")), std::vector<std::string>{"f=x^2"}) << c.said;
  }
}

TEST_F(InterpolationWindowTest, CaptionsTooltipsAndMenus) {
  frmInterPo& w = W();
  w.Show();
  struct Row {
    Control& control;
    std::string caption;  // "-": the control has no caption of its own
    std::string tooltip;
  };
  const std::vector<Row> rows = {
      {w.Frame1, " Interpolation methods:",
       "Interpolation means that the interpolation polynomial satisfies the constraints in every point."},
      {w.Frame3, " Approximation methods (by least-squares criterion):", "Data fitting by approximation"},
      {w.cmdNewton, "Newton", "The interpolating polynomial according Newton utilizes divided differences."},
      {w.cmdLagrange, "Lagrange", "Interpolating polynomial according Lagrange"},
      {w.cmdDirekt, "Direct Method", "Direct polynomial interpolation or inverse interpolation"},
      {w.cmdQuadrat, "Quadratic Spline", "Quadratic spline function"},
      {w.cmdCubicS2, "Cubic Spline", "Cubic spline function with natural boundary conditions"},
      {w.cmdGrad1, "Linear polynomial", "Best least-squares linear fit"},
      {w.cmdGrad2, "Quadratic polynomial", "Best least-squares quadratic fit"},
      {w.cmdGrad3, "Cubic polynomial", "Best least-squares cubic fit"},
      {w.cmdGrad4, "N-degree polynomial", "Best least-squares nth order fit"},
      {w.cmdGrad5, "Maximal degree polynomial", "Least-squares fit according given points (maximum order fit)"},
      {w.cmdGotoPlotten, "Go to plot module", "Click this button, if you want a graph of the results"},
      {w.LFrame2Cap, "If you do not want to change the default values,\n\rjust click the Run-button:", ""},
      {w.Frame2, "", ""},
      {w.Text1, "-", "Name of resulting polynomial"},
      {w.Text2, "-", "Name of subequations or step width for splines"},
      {w.cmdRun, "Run!", "Start of calculation of interpolating or approximating polynomials"},
      {w.cmdAbbr, "Cancel", ""},
      {w.LabelAnzeige, "Programm is running ...", ""},
      {w.ListIntervallEq, "-", ""},
      {w.mnuSave, "&SaveOutput", ""},
      {w.mnuSavePolynom, "Save output", ""},
      {w.mnuSaveWertepaar, "Save computed data set", ""},
      {w.mnuHelp, "Info", ""},
      {w.mnuInfo, "Info", ""},
      {w.mnuAboutKVL, "About KVL", ""},
      {w.mnuBack, "&Back", ""},
      {w.mnuEnd, "&Exit KVL", ""},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r.control.ToolTipText(), r.tooltip) << r.control.Name();
    if (r.caption == "-") continue;
    EXPECT_EQ(CaptionOf(r.control), r.caption) << r.control.Name();
  }
  EXPECT_EQ(w.Caption(), "Interpolation and approximation");
  EXPECT_EQ(w.mnuSavePolynom.shortcutLetter(), 'P');
  EXPECT_EQ(w.mnuSaveWertepaar.shortcutLetter(), 'S');
}

TEST_F(InterpolationWindowTest, LoadShowsTheMethodsAndHidesWhatWaitsForAFile) {
  frmInterPo& w = W();
  w.Show();
  EXPECT_EQ(w.BackColor(), RGB(220, 230, 200));
  EXPECT_EQ(w.ListIntervallEq.BackColor(), RGB(255, 255, 255));
  for (const Frame* f : {&w.Frame1, &w.Frame3}) {
    EXPECT_EQ(f->ForeColor(), RGB(0, 0, 255)) << f->Name();
    EXPECT_EQ(f->BackColor(), RGB(220, 200, 200)) << f->Name();
    EXPECT_TRUE(f->FontBold()) << f->Name();
    EXPECT_EQ(f->FontSize(), 8) << f->Name();
  }
  // Until a spline's output is saved, Save writes at once: its items are hidden.
  for (const Control* c : std::initializer_list<const Control*>{&w.Frame2, &w.Text1, &w.Text2, &w.Label1, &w.Label2,
                                                                &w.ListIntervallEq, &w.LabelAnzeige, &w.rText1,
                                                                &w.Label3, &w.mnuSavePolynom, &w.mnuSaveWertepaar})
    EXPECT_FALSE(c->Visible()) << c->Name();
  for (const Control* c : std::initializer_list<const Control*>{&w.Frame1, &w.Frame3, &w.cmdNewton, &w.cmdGrad5,
                                                                &w.cmdGotoPlotten, &w.mnuSave})
    EXPECT_TRUE(c->Visible()) << c->Name();
  EXPECT_TRUE(w.LFrame2Cap.FontBold());
  EXPECT_EQ(w.LFrame2Cap.FontSize(), 8);
  EXPECT_TRUE(w.LFrame2Cap.AutoSize());
  EXPECT_TRUE(w.LabelAnzeige.AutoSize());
  for (const TextBox* t : {&w.Text1, &w.Text2}) {
    EXPECT_TRUE(t->FontBold()) << t->Name();
    EXPECT_EQ(t->FontSize(), 8) << t->Name();
    EXPECT_EQ(t->Alignment(), vbCenter) << t->Name();
  }
  for (const Label* l : {&w.Label1, &w.Label2}) {
    EXPECT_FALSE(l->FontBold()) << l->Name();
    EXPECT_EQ(l->FontSize(), 8) << l->Name();
    EXPECT_TRUE(l->AutoSize()) << l->Name();
  }
  // Direct first in the tab order, then the rows as they stand, then the plot.
  const std::vector<const Control*> tabs = {&w.cmdDirekt, &w.cmdNewton, &w.cmdLagrange, &w.cmdQuadrat,
                                            &w.cmdCubicS2, &w.cmdGrad1,  &w.cmdGrad2,    &w.cmdGrad3,
                                            &w.cmdGrad4,   &w.cmdGrad5,  &w.cmdGotoPlotten};
  for (std::size_t i = 0; i < tabs.size(); ++i) EXPECT_EQ(tabs[i]->TabIndex(), static_cast<int>(i)) << tabs[i]->Name();
}

// Without a place file the window opens 11900 by 8100 twips, a quarter of the
// free height down and centred; the methods stand in two rows of five in
// their frames, the plot button and the result list below them.
TEST_F(InterpolationWindowTest, DefaultPlaceAndLayout) {
  frmInterPo& w = W();
  w.Show();
  EXPECT_EQ(w.Height(), 8100);
  EXPECT_EQ(w.Width(), 11900);
  EXPECT_EQ(w.Top(), (16200 - 8100) * 0.25f);
  EXPECT_EQ(w.Left(), (28800 - 11900) / 2);
  EXPECT_FALSE(FileExists(sys() + "/DeckInterPo.BIN"));  // the default place is read, not written

  auto box = [](const Control& c) { return std::vector<Single>{c.Left(), c.Top(), c.Width(), c.Height()}; };
  EXPECT_EQ(box(w.Frame1), (std::vector<Single>{200, 300, 11500, 1200}));
  EXPECT_EQ(box(w.Frame3), (std::vector<Single>{200, 1550, 11500, 1200}));
  const std::vector<std::vector<CommandButton*>> rows = {
      {&w.cmdDirekt, &w.cmdNewton, &w.cmdLagrange, &w.cmdQuadrat, &w.cmdCubicS2},
      {&w.cmdGrad1, &w.cmdGrad2, &w.cmdGrad3, &w.cmdGrad4, &w.cmdGrad5}};
  for (const auto& row : rows)
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(box(*row[i]), (std::vector<Single>{50.0f + i * 2290, 330, 2240, 720})) << row[i]->Name();
  EXPECT_EQ(box(w.cmdGotoPlotten), (std::vector<Single>{200, 2800, 11500, 400}));
  const Single below = 3200;
  EXPECT_EQ(box(w.ListIntervallEq), (std::vector<Single>{150, below + 100, w.ScaleWidth() - 300,
                                                        w.ScaleHeight() - below - 300}));
  // The names and Run, in place of the list while a method waits for Run.
  EXPECT_EQ(box(w.Frame2), (std::vector<Single>{200, 3550, 5750, 3500}));
  EXPECT_EQ(w.Text1.Width(), 0.8f * 5750);
  EXPECT_EQ(w.Text2.Width(), w.Text1.Width());
  EXPECT_EQ(w.Text1.Left(), w.LFrame2Cap.Width() / 10);
  EXPECT_EQ(w.cmdRun.Width(), 0.7f * w.Text1.Width() - 300);
  EXPECT_EQ(w.cmdAbbr.Left(), w.cmdRun.Left() + w.cmdRun.Width() + 350);
  EXPECT_EQ(w.cmdAbbr.Width(), w.Text2.Width() - w.cmdRun.Width());
  EXPECT_EQ(w.cmdAbbr.Top(), w.cmdRun.Top());
}

// The window is at least 4500 twips high and wide enough for every caption of
// its buttons and name frame; the buttons share their frame in five equal
// parts with 50 twips between them, at any width.
TEST_F(InterpolationWindowTest, SmallestSizeKeepsEveryCaptionWhole) {
  frmInterPo& w = W();
  w.Show();
  Choose(w.cmdGrad1, PairFile(kFive));  // the name frame shows
  const FixedTextMetrics metrics;
  for (const auto& [width, height] : std::vector<std::pair<Single, Single>>{{8000, 4000}, {20000, 12000}}) {
    w.setWidth(width);
    w.setHeight(height);
    EXPECT_GE(w.Width(), std::max<Single>(width, 9000));
    EXPECT_EQ(w.Height(), std::max<Single>(height, 4500));
    for (const Frame* f : {&w.Frame1, &w.Frame3}) {
      EXPECT_EQ(f->Width(), w.Width() - 400);
      const Single part = static_cast<Single>(VbRound((f->Width() - 300) / 5));
      for (const Control* b : {&w.cmdDirekt, &w.cmdNewton, &w.cmdLagrange, &w.cmdQuadrat, &w.cmdCubicS2, &w.cmdGrad1,
                               &w.cmdGrad2, &w.cmdGrad3, &w.cmdGrad4, &w.cmdGrad5}) {
        if (b->Container() != f) continue;
        EXPECT_EQ(b->Width(), part) << b->Name();
        EXPECT_EQ(std::fmod(b->Left() - 50, part + 50), 0) << b->Name();
        const auto& caption = dynamic_cast<const CommandButton*>(b)->Caption();
        EXPECT_LT(metrics.TextWidth(caption, b->Font()), b->Width()) << b->Name() << " at " << width;
      }
    }
    EXPECT_LE(w.Frame2.Left() + w.Frame2.Width(), w.ScaleWidth()) << width;
    for (const Control* c : std::initializer_list<const Control*>{&w.LFrame2Cap, &w.Text1, &w.cmdAbbr})
      EXPECT_LE(c->Left() + c->Width(), w.Frame2.Width()) << c->Name() << " at " << width;
    EXPECT_GE(w.LFrame2Cap.Width(), metrics.TextWidth(w.LFrame2Cap.Caption(), w.LFrame2Cap.Font()));
  }
}

TEST_F(InterpolationWindowTest, EachMethodButtonOffersItsNamesOrTheStepWidth) {
  frmInterPo& w = W();
  w.Show();
  struct Case {
    CommandButton& button;
    Integer method;
    std::string fun, stem, label2;  // stem: the second field's default
  };
  const std::string subs = "Name of subequations (default: ";
  const std::string step = "Step width (default: 0.01)";
  for (const Case& c : {Case{w.cmdNewton, 1, "IN", "TN", subs + "TN)"}, Case{w.cmdLagrange, 2, "IL", "TL", subs + "TL)"},
                        Case{w.cmdDirekt, 3, "ID", "TD", subs + "TD)"}, Case{w.cmdCubicS2, 4, "IC", "0.01", step},
                        Case{w.cmdQuadrat, 41, "IQ", "0.01", step}, Case{w.cmdGrad1, 5, "Px1", "Tx1", subs + "Tx1)"},
                        Case{w.cmdGrad2, 5, "Px2", "Tx2", subs + "Tx2)"}, Case{w.cmdGrad3, 5, "Px3", "Tx3", subs + "Tx3)"},
                        Case{w.cmdGrad5, 5, "Pxd", "Txd", subs + "Txd)"}}) {
    for (const bool onePair : {false, true}) {
      Choose(c.button, PairFile(onePair ? std::vector<std::pair<double, double>>{{1, 1}} : kFive));
      const std::string what = c.fun + (onePair ? " one pair" : "");
      EXPECT_EQ(w.pMethod, c.method) << what;
      ASSERT_TRUE(w.Frame2.Visible()) << what;
      EXPECT_TRUE(w.Text1.Visible() && w.Label1.Visible()) << what;
      EXPECT_EQ(w.Text1.Text(), c.fun) << what;
      EXPECT_EQ(w.pFunName, c.fun) << what;
      EXPECT_EQ(w.Label1.Caption(), "Name of function (default: " + c.fun + ")") << what;
      // A single pair has no parts to name; the splines always ask for the step.
      const bool second = !onePair || c.method == 4 || c.method == 41;
      EXPECT_EQ(w.Text2.Visible(), second) << what;
      EXPECT_EQ(w.Label2.Visible(), second) << what;
      if (!second) continue;
      EXPECT_EQ(w.Text2.Text(), c.stem) << what;
      EXPECT_EQ(w.pSubEqName, c.stem) << what;
      EXPECT_EQ(w.Label2.Caption(), c.label2) << what;
    }
  }
  // The typed degree is rounded half to even; it names the function and its parts.
  const struct {
    const char* answer;
    const char* fun;
    const char* stem;
  } degrees[] = {{"2.5", "Px2", "Tx2"}, {"3.5", "Px4", "Tx4"}};
  for (const auto& d : degrees) {
    SCOPED_TRACE(d.answer);
    tp.inputBox().answers.push_back(d.answer);
    Choose(w.cmdGrad4, PairFile(kFive));
    EXPECT_EQ(w.Text1.Text(), d.fun);
    EXPECT_EQ(w.Text2.Text(), d.stem);
    EXPECT_EQ(w.Label2.Caption(), subs + d.stem + ")");
  }
  // x not rising: the first pair that does not rise is named and Run is not offered.
  Choose(w.cmdNewton, PairFile({{1, 1}, {2, 4}, {2, 5}, {3, 9}}));
  EXPECT_EQ(tp.messageBox().last().prompt,
            "Error in data set at line number  3:  2    5\rUse ascending x-values!\n\r(ErrInterpo016)");
  EXPECT_FALSE(w.Frame2.Visible());
}

TEST_F(InterpolationWindowTest, RunCancelPlotAboutAndEnd) {
  frmInterPo& w = W();
  w.Show();
  // Cancel hides the names and Run.
  Choose(w.cmdNewton, PairFile(kFive));
  w.cmdAbbr.userClick();
  EXPECT_FALSE(w.Frame2.Visible());
  // Run marks its progress beside the names, in red and bold, and hides the
  // mark when the result is listed.
  Choose(w.cmdNewton, PairFile(kFive));
  w.cmdRun.userClick();
  EXPECT_EQ(w.LabelAnzeige.ForeColor(), RGB(255, 0, 0));
  EXPECT_TRUE(w.LabelAnzeige.FontBold());
  EXPECT_EQ(w.LabelAnzeige.Left(), w.Frame2.Left() + w.Frame2.Width() + 50);
  EXPECT_EQ(w.LabelAnzeige.Top(), w.Frame2.Top());
  EXPECT_FALSE(w.LabelAnzeige.Visible());
  EXPECT_EQ(w.ListIntervallEq.List(1), "     Newton's interpolating polynomial:");
  // The list fills the window below the plot button, also after a resize.
  w.setWidth(20000);
  w.setHeight(12000);
  EXPECT_EQ(w.ListIntervallEq.Left(), 150);
  EXPECT_EQ(w.ListIntervallEq.Left() + w.ListIntervallEq.Width(), w.ScaleWidth() - 150);
  EXPECT_EQ(w.ListIntervallEq.Top(), w.cmdGotoPlotten.Top() + w.cmdGotoPlotten.Height() + 100);
  EXPECT_EQ(w.ListIntervallEq.Top() + w.ListIntervallEq.Height(), w.ScaleHeight() - 200);
  // After a polynomial run Save writes the output at once.
  tp.commonDialog().ChooseFile(tp.documents + "/poly");
  w.mnuSave.userClick();
  EXPECT_FALSE(w.mnuSaveWertepaar.Visible());
  EXPECT_FALSE(w.mnuSavePolynom.Visible());
  EXPECT_EQ(Lines(tp.documents + "/POLY.TXT").size(), static_cast<std::size_t>(w.ListIntervallEq.ListCount()) + 2);

  w.mnuAboutKVL.userClick();
  EXPECT_TRUE(p.windows().form("frmAboutKvl").Visible());
  w.mnuInfo.userClick();
  EXPECT_EQ(Items(p.windows().form("frmInfo").control<ListBox>("List1")), BuildHelpPage(p, HelpPage::InterPo));
  w.cmdGotoPlotten.userClick();
  EXPECT_FALSE(w.Visible());
  EXPECT_TRUE(p.windows().form("frmPlott").Visible());
  w.Show();
  // Back hides the smart calculator with the window; End keeps the place.
  p.windows().form("smallfrm4").Show();
  w.mnuBack.userClick();
  EXPECT_FALSE(p.windows().form("smallfrm4").Visible());
  EXPECT_TRUE(p.windows().form("FormH").Visible());
  w.Show();
  w.Move(1500, 900, 12345, 8765);
  w.mnuEnd.userClick();
  EXPECT_TRUE(tp.programControl().Ended());
  EXPECT_EQ(ReadDeckRecord(p.folders().gDeckFolder + "/DeckInterPo.BIN"), (DeckRecord{900, 1500, 8765, 12345}));
}

// After a run the function line stands in the hidden result field and the
// method's own button has the focus.
TEST_F(InterpolationWindowTest, ARunLeavesItsLineAndFocusesItsButton) {
  frmInterPo& w = W();
  w.Show();
  struct Case {
    CommandButton& button;
    std::string degree;  // for the typed degree
    CommandButton& focused;
  };
  for (const Case& c : {Case{w.cmdNewton, "", w.cmdNewton}, Case{w.cmdLagrange, "", w.cmdLagrange},
                        Case{w.cmdDirekt, "", w.cmdDirekt}, Case{w.cmdQuadrat, "", w.cmdQuadrat},
                        Case{w.cmdCubicS2, "", w.cmdCubicS2}, Case{w.cmdGrad1, "", w.cmdGrad1},
                        Case{w.cmdGrad2, "", w.cmdGrad2}, Case{w.cmdGrad3, "", w.cmdGrad3},
                        Case{w.cmdGrad4, "4", w.cmdGrad4}, Case{w.cmdGrad5, "", w.cmdGrad5}}) {
    if (!c.degree.empty()) tp.inputBox().answers.push_back(c.degree);
    Choose(c.button, PairFile(kFive));
    w.cmdRun.SetFocus();
    w.cmdRun.userClick();
    EXPECT_TRUE(c.focused.hasFocus()) << c.button.Name();
    EXPECT_TRUE(Messages().empty()) << c.button.Name() << Messages().front();
  }
  EXPECT_FALSE(w.rText1.Visible());
  Choose(w.cmdNewton, PairFile({{1, 1}, {2, 4}}));
  w.cmdRun.userClick();
  EXPECT_EQ(w.rText1.Text(), "  IN =  1 +  ( 3 *  ( x -  1 )  )");
}

// A spline on a file of one pair says why, names the file and what becomes
// of the last table; the table stays as it was, and the method's button has
// the focus, as after a run.
// The method buttons read value pairs as the plot window does: pairs
// parted by tabs are all taken (a cubic spline was told the file held one
// pair), and a line that is no pair refuses the file with its number and
// path, offering no Run.
TEST_F(InterpolationWindowTest, ATabbedFileGivesAllItsPairsAndALineThatIsNoPairIsRefused) {
  frmInterPo& w = W();
  w.Show();
  const std::string file = tp.documents + "/tabs.txt";
  for (CommandButton* b : {&w.cmdCubicS2, &w.cmdQuadrat, &w.cmdNewton, &w.cmdGrad1}) {
    SCOPED_TRACE(b->Name());
    Write(file, "Data:\r\n1 2\r\n2\t4\r\n3\t9\r\n4\t16\r\n");
    tp.messageBox().calls.clear();
    Choose(*b, file);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(w.pNPoint, 4);
    ASSERT_EQ(w.pairs.size(), 4);
    EXPECT_EQ(w.pairs.y[3], 16);
    EXPECT_TRUE(w.Frame2.Visible());

    w.cmdAbbr.userClick();
    Write(file, "Data:\r\n1 2\r\n2\r\n3 9\r\n");
    Choose(*b, file);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Error! \n\rNo pair of numbers in line 3:\n\r<      2      >\n\r<      " +
                                                   file + "      >\n\r(ErrClass059)"});
    EXPECT_EQ(w.pNPoint, 0);
    EXPECT_FALSE(w.Frame2.Visible());
    EXPECT_EQ(w.pairs.size(), 4);
  }
}

// Every interpolation and approximation button reads a data line as
// exactly two whole numbers: three columns, or "2 - 4", refuse the file
// with the line's number and path and offer no Run, instead of
// interpolating pairs nobody wrote.
TEST_F(InterpolationWindowTest, EveryMethodReadsALineAsTwoWholeNumbersOrRefusesTheFile) {
  frmInterPo& w = W();
  w.Show();
  const std::string file = tp.documents + "/shape.txt";
  for (CommandButton* b : {&w.cmdNewton, &w.cmdLagrange, &w.cmdDirekt, &w.cmdQuadrat, &w.cmdCubicS2, &w.cmdGrad1,
                           &w.cmdGrad2, &w.cmdGrad3, &w.cmdGrad4, &w.cmdGrad5}) {
    for (const test::ValuePairLineShape& shape : test::ValuePairLineShapes()) {
      SCOPED_TRACE(b->Name() + ": " + shape.what);
      // The degree button asks for its degree before the file.
      auto choose = [&](const std::string& path) {
        if (b == &w.cmdGrad4) tp.inputBox().answers.push_back("1");
        Choose(*b, path);
      };
      choose(PairFile(kFive));
      ASSERT_EQ(w.pNPoint, 5);
      tp.messageBox().calls.clear();
      Write(file, test::ValuePairShapeFile(shape));
      choose(file);
      test::ValuePairs read;
      for (int i = 0; i < w.pairs.size(); ++i) read.emplace_back(w.pairs.x[i], w.pairs.y[i]);
      if (shape.refusal.empty()) {
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(read, shape.pairs);
        EXPECT_EQ(w.pNPoint, static_cast<Integer>(shape.pairs.size()));
        EXPECT_TRUE(w.Frame2.Visible());
      } else {
        EXPECT_EQ(Messages(), std::vector<std::string>{test::ValuePairShapeRefusal(shape, file)});
        EXPECT_EQ(w.pNPoint, 0);
        EXPECT_FALSE(w.Frame2.Visible());
        EXPECT_EQ(read, test::ValuePairs(kFive.begin(), kFive.end()));
      }
    }
  }
}

TEST_F(InterpolationWindowTest, ASplineOnOnePairSaysWhyWithTheFileAndKeepsTheLastTable) {
  W().Show();
  struct Case {
    CommandButton& button;
    const char* table;
    const char* tag;
  };
  for (const Case& c : {Case{W().cmdCubicS2, "ResultDat_CubicSpline.txt", "(ErrInterpo014)"},
                        Case{W().cmdQuadrat, "ResultDat_QuadraticSpline.txt", "(ErrInterpo013)"}}) {
    SCOPED_TRACE(c.tag);
    Choose(c.button, PairFile({{0, 0}, {1, 1}, {2, 0}}));
    W().cmdRun.userClick();
    const std::string before = Bytes(User(c.table));
    ASSERT_FALSE(before.empty());
    const std::string one = PairFile({{0, 5}}, "one pair.txt");
    Choose(c.button, one);
    tp.fakes.messageBox->calls.clear();
    W().cmdRun.userClick();
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "Error! \n\rA spline needs at least 2 pairs of variates; this file holds 1:\n\r<      " +
                              one + "      >\n\rNo spline is computed; the last spline table file stays as it was.\n\r" +
                              c.tag});
    EXPECT_EQ(Bytes(User(c.table)), before);
    EXPECT_FALSE(W().ListIntervallEq.Visible());
    EXPECT_TRUE(c.button.hasFocus());
  }
}

// A plot equation store at its bound of 1,000,000 lines takes no further
// line from a run: the run says so with the store's path and the method's
// tag, and the store keeps its lines. One line below the bound takes it.
TEST_F(InterpolationWindowTest, AFullPlotStoreTakesNoHandedLineAndSaysSoWithItsTag) {
  W().Show();
  const std::string store = User("PlotEquations.txt");
  std::string full;
  for (int i = 0; i < 1000000; ++i) full += "1\r\n";
  Write(store, full);
  Choose(W().cmdNewton, PairFile({{1, 1}, {2, 4}}));
  tp.fakes.messageBox->calls.clear();
  W().cmdRun.userClick();
  EXPECT_EQ(Messages(),
            std::vector<std::string>{
                "Error! \n\rThe result cannot be handed to the plot module's stores:\n\rThis store is full: it holds "
                "at most 1,000,000 lines and 64 MB, as much as it can read back. Results are still computed, but no "
                "more is stored in it until lines are deleted:\n\r<      " +
                store + "      >\n\r(ErrInterpo010)"});
  EXPECT_EQ(Bytes(store).size(), full.size());
  EXPECT_EQ(W().rText1.Text(), "  IN =  1 +  ( 3 *  ( x -  1 )  )");

  full.resize(full.size() - 3);
  Write(store, full);
  Choose(W().cmdNewton, PairFile({{1, 1}, {2, 4}}));
  tp.fakes.messageBox->calls.clear();
  W().cmdRun.userClick();
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  EXPECT_EQ(Bytes(store), "IN =  1 +  ( 3 *  ( x -  1 )  )\r\n" + full);
}

}  // namespace
}  // namespace kv
