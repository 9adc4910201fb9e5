// The equation system typed with the real keyboard, then a cell gone back
// to: when its editor goes (Return on the cell, a click on the bare window)
// the keys go on where the grid goes on, never into the size field, which
// empties itself when it gets the focus: a key on the grid brings the editor
// back over the current cell. The typed system stays and Run! solves it.
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "matrix/lgs_result_window.h"
#include "matrix/lgs_window.h"
#include "matrix/matrix_file.h"
#include "menu_bar.h"
#include "platform/services/files.h"
#include "real_program.h"
#include "user_input.h"

namespace kv::test {
namespace {

class EquationGridKeys : public ::testing::Test {
 protected:
  // 2 Return, then the six cells of x1 + x2 = 3, x1 - x2 = 1, each with Return.
  frmLGS& TypedSystem() {
    p.press(p.main(), "cmdLGL");
    frmLGS& w = p.windows().form<frmLGS>("frmLGS");
    EXPECT_NE(p.framed(w), nullptr);
    EXPECT_TRUE(ClickOn(p, w.Text1));
    EXPECT_TRUE(Until([&] { return w.Text1.hasFocus(); }));
    EXPECT_TRUE(Type("2"));
    EXPECT_TRUE(Key("Return"));
    for (const char* cell : {"1", "1", "3", "1", "-1", "1"}) {
      EXPECT_TRUE(Until([&] { return w.Text2.hasFocus() && w.Text2.Visible(); })) << cell;
      EXPECT_TRUE(Type(cell));
      EXPECT_TRUE(Key("Return"));
    }
    EXPECT_TRUE(Until([&] { return w.cmdRun.hasFocus(); }));
    return w;
  }
  bool Until(const std::function<bool()>& condition) {
    return WaitUntil(
        [&] {
          p.presenter().flush();
          return condition();
        });
  }
  // The user goes back to cell a(1, 1).
  void BackToFirstCell(frmLGS& w) {
    ASSERT_TRUE(ClickCell(p, w.Grid1, 1, 1));
    ASSERT_TRUE(Until([&] { return w.Grid1.Row() == 1 && w.Grid1.Col() == 1 && w.Text2.hasFocus(); }));
  }
  // The keys are where the screen shows them: on this control of the window.
  bool KeysOn(frmLGS& w, Control& c) {
    return Until([&] {
      QWidget* widget = p.presenter().widgetOf(c);
      return p.windows().activeForm() == &w && c.hasFocus() && widget && widget->hasFocus();
    });
  }
  std::vector<std::string> Cells(frmLGS& w) {
    std::vector<std::string> out;
    for (Long r = 1; r <= 2; ++r)
      for (Long c : {1, 2, 4}) out.emplace_back(w.Grid1.TextMatrix(r, c));
    return out;
  }
  // Run! with the pointer: no message, and the solution in the result window.
  void RunSolves(frmLGS& w, const std::vector<std::string>& cells) {
    ASSERT_TRUE(ClickOn(p, w.cmdRun));
    auto& r = p.windows().form<frmLGSResultMatrix>("frmLGSResultMatrix");
    EXPECT_TRUE(
        Until([&] { return r.Visible() && r.GridR.TextMatrix(1, 1) == " 2" && r.GridR.TextMatrix(2, 1) == " 1"; }))
        << "x1 = \"" << r.GridR.TextMatrix(1, 1) << "\", x2 = \"" << r.GridR.TextMatrix(2, 1) << "\"";
    EXPECT_EQ(answer.unexpected(), "");
    EXPECT_EQ(w.Text1.Text(), "2");
    EXPECT_EQ(Cells(w), cells);
  }

  const std::vector<std::string> kTyped{"1", "1", "3", "1", "-1", "1"};
  RealProgram p;
  Answerer answer;
};

TEST_F(EquationGridKeys, ReturnOnACellGoneBackToMovesTheEditorOnToTheNextCell) {
  frmLGS& w = TypedSystem();
  BackToFirstCell(w);
  ASSERT_TRUE(Key("Return"));
  // The editor stands over a(1, 2) with what it holds, the keys in it.
  EXPECT_TRUE(Until([&] { return w.Grid1.Col() == 2; }));
  ASSERT_TRUE(KeysOn(w, w.Text2)) << "the keys are on "
                                   << (w.ActiveControl() ? w.ActiveControl()->Name() : "no control");
  EXPECT_TRUE(w.Text2.Visible());
  EXPECT_EQ(w.Text2.Text(), "1");
  EXPECT_EQ(w.Text1.Text(), "2");
  QTest::qWait(200);
  Shot("equation-grid-return-on-a-cell.png");
  // Typing replaces what it holds; Return keeps b(1) and goes on to a(2, 1).
  ASSERT_TRUE(Type("1"));
  ASSERT_TRUE(Key("Return"));
  ASSERT_TRUE(Until([&] { return w.Grid1.Col() == 4 && w.Text2.hasFocus(); }));
  EXPECT_EQ(w.Grid1.TextMatrix(1, 2), "1");
  ASSERT_TRUE(Key("Return"));
  ASSERT_TRUE(Until([&] { return w.Grid1.Row() == 2 && w.Grid1.Col() == 1 && w.Text2.hasFocus(); }));
  EXPECT_EQ(Cells(w), kTyped);
  RunSolves(w, kTyped);
  QTest::qWait(300);
  Shot("equation-grid-return-then-run.png");
}

TEST_F(EquationGridKeys, AClickOnTheBareWindowLeavesTheKeysWithTheGrid) {
  frmLGS& w = TypedSystem();
  BackToFirstCell(w);
  ASSERT_TRUE(ClickBackground(p, w));
  ASSERT_TRUE(Until([&] { return !w.Text2.Visible(); }));
  ASSERT_TRUE(KeysOn(w, w.Grid1)) << "the keys are on "
                                   << (w.ActiveControl() ? w.ActiveControl()->Name() : "no control");
  // The keys typed bring the editor back over a(1, 1) and go into it; Return
  // takes the cell and goes on to a(1, 2), as in the editor. The size stays.
  ASSERT_TRUE(Key("BackSpace"));
  ASSERT_TRUE(KeysOn(w, w.Text2)) << "the keys are on "
                                   << (w.ActiveControl() ? w.ActiveControl()->Name() : "no control");
  EXPECT_TRUE(w.Text2.Visible());
  ASSERT_TRUE(Type("1+0"));
  ASSERT_TRUE(Key("Return"));
  ASSERT_TRUE(Until([&] { return w.Grid1.Row() == 1 && w.Grid1.Col() == 2 && w.Text2.hasFocus(); }));
  EXPECT_EQ(w.Text1.Text(), "2");
  std::vector<std::string> typed = kTyped;
  typed[0] = "1+0";
  EXPECT_EQ(Cells(w), typed);
  RunSolves(w, typed);
  QTest::qWait(300);
  Shot("equation-grid-bare-click-then-run.png");
}

// The two Load commands from the cell editor that the size's Return opens,
// by each road the user has to them: the matrix leaves the editor on b(1),
// the vector the keys with the grid on a(1, 1) and no editor, so the next
// digit goes in after a(1, 1)'s text.
TEST(EquationLoadRoads, EveryRoadOfTheLoadCommandsEndsAlike) {
  struct Road {
    const char* name;
    // Runs the Load menu's item (0 the matrix, 1 the vector).
    std::function<bool(RealProgram&, frmLGS&, int)> run;
  };
  // Opened from the bar, the drop-down's first item is marked; Down goes on.
  auto choose = [](int item) { return (item == 0 || Key("Down")) && Key("Return"); };
  const Road roads[] = {
      {"the shortcut", [](RealProgram&, frmLGS&, int item) { return Key(item == 0 ? "ctrl+l" : "ctrl+a"); }},
      {"F10 and the arrows",
       [&](RealProgram&, frmLGS&, int item) { return Key("F10") && Key("Right") && Key("Down") && choose(item); }},
      {"Alt and the arrows",
       [&](RealProgram&, frmLGS&, int item) { return Key("alt") && Key("Right") && Key("Down") && choose(item); }},
      {"the pointer on the title",
       [&](RealProgram& p, frmLGS& w, int item) { return ClickTitle(p, w.mnuLaden) && Key("Down") && choose(item); }},
  };
  // The roads take turns with the sizes 2 and 3.
  for (std::size_t i = 0; i < std::size(roads); ++i) {
    const Road& road = roads[i];
    const int n = 2 + static_cast<int>(i % 2);
    SCOPED_TRACE(std::string(road.name) + ", n = " + std::to_string(n));
    std::string documents;
    RealProgram p([&](const std::filesystem::path& d) { documents = d.string(); });
    std::vector<std::string> entries;
    for (int k = 1; k <= n * n; ++k) entries.push_back(std::to_string(k));
    WriteLines(documents + "/m.txt", MatrixFileLines("h", "s", "t", n, n, entries));
    const std::vector<std::string> sevens(static_cast<std::size_t>(n), "7");
    WriteLines(documents + "/v.txt", MatrixFileLines("h", "s", "t", n, 1, sevens));
    Answerer answer;
    p.press(p.main(), "cmdLGL");
    frmLGS& w = p.windows().form<frmLGS>("frmLGS");
    ASSERT_NE(p.settled(w), nullptr);
    auto until = [&](const std::function<bool()>& condition) {
      return WaitUntil([&] {
        p.presenter().flush();
        return condition();
      });
    };
    ASSERT_TRUE(ClickOn(p, w.Text1));
    ASSERT_TRUE(until([&] { return w.Text1.hasFocus(); }));
    ASSERT_TRUE(Type(std::to_string(n)));
    ASSERT_TRUE(Key("Return"));
    ASSERT_TRUE(until([&] { return w.Text2.hasFocus() && w.Text2.Visible(); }));

    answer.arm(TypePath(documents + "/m.txt"));
    ASSERT_TRUE(road.run(p, w, 0));
    ASSERT_TRUE(answer.done());
    EXPECT_TRUE(until([&] {
      return w.Grid1.TextMatrix(n, n) == std::to_string(n * n) && w.Grid1.Col() == n + 2 && w.Text2.hasFocus();
    }));

    answer.arm(TypePath(documents + "/v.txt"));
    ASSERT_TRUE(road.run(p, w, 1));
    ASSERT_TRUE(answer.done());
    EXPECT_TRUE(until([&] { return w.Grid1.TextMatrix(n, n + 2) == "7" && w.Grid1.hasFocus(); }));
    EXPECT_FALSE(w.Text2.Visible());
    EXPECT_EQ(std::make_pair(w.Grid1.Row(), w.Grid1.Col()), std::make_pair(Long{1}, Long{1}));
    ASSERT_TRUE(Type("5"));
    EXPECT_TRUE(until([&] { return w.Grid1.TextMatrix(1, 1) == "15"; })) << "a(1, 1) holds \""
                                                                        << w.Grid1.TextMatrix(1, 1) << "\"";
    EXPECT_EQ(answer.unexpected(), "");
  }
}

}  // namespace
}  // namespace kv::test
