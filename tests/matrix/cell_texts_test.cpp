// The texts of matrix cells and factors reach the smart calculator as its
// input line, by every road (typed, loaded from a file): a text the input
// line refuses is refused with the input line's message and gives no
// result. A run reads the smart constants as their file holds them: it
// says nothing of the line the user chose in the smart calculator's list,
// and where the file cannot be read it computes with no smart constant.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "calc/smart/smallfrm4.h"
#include "matrix/lgs_result_window.h"
#include "matrix/lgs_window.h"
#include "matrix/matrix_cell_evaluation.h"
#include "matrix/matrix_file.h"
#include "matrix/matrix_result_window.h"
#include "matrix/matrix_windows.h"
#include "platform/model/list_box.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"
#include "support/matrix_fixture.h"
#include "support/test_files.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// Texts the evaluators would read other than they stand ("1..5" as 1).
const char* const kRefusedTexts[] = {"1..5", "1.2.3", "2..5", "--3", "2+", "3..", "1e", "3 +"};

struct MatrixCase {
  const char* window;
  const char* result;  // its result window; "" where it shows the result in itself
};
const MatrixCase kMatrixWindows[] = {
    {"FormMatrixInv", "frmInvResultMatrix"}, {"frmMtransposition", ""},
    {"FormMatrixKM4", "frmKM4ResultMatrix"}, {"FormMatrixKM3", "frmKM3ResultMatrix"},
    {"FormMatrixKM2", "frmKM2ResultMatrix"}, {"FormMatrixABPM", "frmPMResultMatrix"},
};

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += "{" + l + "}";
  return out.empty() ? "nothing" : out;
}

// A program with the matrix windows, the equation system and the smart
// calculator, after a first start.
struct Session : test::MatrixFixture {
  Session() { test::RegisterMatrixWindows(*this); }

  smallfrm4& Smart() { return p.windows().form<smallfrm4>("smallfrm4"); }
  MatrixWindow& Matrix(const char* name) { return dynamic_cast<MatrixWindow&>(p.windows().form(name)); }
  frmLGS& Lgs() { return p.windows().form<frmLGS>("frmLGS"); }
  frmLGSResultMatrix& LgsResult() { return p.windows().form<frmLGSResultMatrix>("frmLGSResultMatrix"); }

  // What the smart calculator's own input line says of the text at Return.
  std::vector<std::string> TypedLineSays(const std::string& text) {
    tp.fakes.messageBox->calls.clear();
    Smart().smrText1.setText(text);
    Integer key = 13;
    Smart().smrText1_KeyPress(key);
    std::vector<std::string> said = Messages();
    tp.fakes.messageBox->calls.clear();
    return said;
  }

  // Whether a run of the window shows a result: a cell line in its lists or
  // a value in its result window's grid.
  bool ShowsAResult(const MatrixCase& c) {
    for (const ListBox* list : Matrix(c.window).lists)
      for (const std::string& line : list->items())
        if (line.find("Cell (") != std::string::npos) return true;
    if (*c.result == '\0') return false;
    const FlexGrid& g = dynamic_cast<MatrixResultWindow&>(p.windows().form(c.result)).Grid;
    for (Long r = 1; r < g.Rows(); ++r)
      for (Long col = 1; col < g.Cols(); ++col)
        if (!Trim(g.TextMatrix(r, col)).empty()) return true;
    return false;
  }

  // Every matrix of one cell: the first holds the text, the others 1.
  void Cells(MatrixWindow& w, const std::string& first) {
    std::vector<std::string> sizes(w.sizeFields.size(), "1"), cells(w.grids.size(), "1");
    cells[0] = first;
    Fill(w, sizes, cells);
  }

  // The system x = b of one equation: the text as its coefficient.
  void LgsSystem(const std::string& coefficient, const std::string& rhs = "1") {
    frmLGS& w = Lgs();
    w.Show();
    Enter(w.Text1, "1");
    Enter(w.Text2, coefficient);
    Enter(w.Text2, rhs);
  }
};

TEST(CellTexts, ACellOrFactorTheInputLineRefusesIsRefusedWithItsMessageOnEveryRoad) {
  std::string failures;
  for (const char* text : kRefusedTexts) {
    // Each window in a program of its own, so that nothing an earlier run
    // showed stands in it.
    for (const MatrixCase& c : kMatrixWindows) {
      Session s;
      const std::vector<std::string> verdict = s.TypedLineSays(text);
      if (verdict.size() != 1) {
        failures += std::string(text) + ": the input line says " + Join(verdict) + "\n";
        continue;
      }
      const std::string file = s.tp.documents + "/cells.txt";
      for (const char* road : {"typed", "loaded", "factor"}) {
        MatrixWindow& w = s.Matrix(c.window);
        const std::string where = std::string(c.window) + ", " + road + " [" + text + "]";
        if (std::string(road) == "loaded") {
          s.Cells(w, "1");
          WriteLines(file, MatrixFileLines("h", "s", "t", 1, 1, {text}));
          s.tp.commonDialog().ChooseFile(file);
          (w.loadMenus.empty() ? w.mnuMatrixLaden : *w.loadMenus[0]).userClick();
          if (Trim(w.grids[0]->TextMatrix(1, 1)) != Trim(text)) {
            failures += where + ": the load left [" + std::string(w.grids[0]->TextMatrix(1, 1)) + "]\n";
            continue;
          }
        } else {
          s.Cells(w, std::string(road) == "typed" ? text : "1");
        }
        s.tp.fakes.messageBox->calls.clear();
        if (std::string(road) == "factor") {
          const std::string before = w.factorLabels[0]->Caption();
          RichTextBox& f = *w.factorFields[0];
          f.setText(text);
          f.userKey(13, 0, 13);
          if (s.Messages() != verdict) failures += where + ": the factor field said " + Join(s.Messages()) + "\n";
          if (w.factorLabels[0]->Caption() != before)
            failures += where + ": the factor label became [" + w.factorLabels[0]->Caption() + "]\n";
          continue;
        }
        w.Command1.userClick();
        if (s.Messages() != verdict) failures += where + ": the run said " + Join(s.Messages()) + "\n";
        if (s.ShowsAResult(c)) failures += where + ": a result is shown\n";
      }
    }
    // The equation system: a coefficient typed, or set as a load leaves it, and the factor.
    Session s;
    const std::vector<std::string> verdict = s.TypedLineSays(text);
    frmLGS& w = s.Lgs();
    for (const char* road : {"typed", "loaded", "factor"}) {
      const std::string where = std::string("frmLGS, ") + road + " [" + text + "]";
      if (std::string(road) == "factor") {
        w.Show();
        s.tp.fakes.messageBox->calls.clear();
        w.rTextf.setText(text);
        w.rTextf.userKey(13, 0, 13);
        if (s.Messages() != verdict) failures += where + ": the factor field said " + Join(s.Messages()) + "\n";
        s.LgsSystem("2", "4");
        s.tp.fakes.messageBox->calls.clear();
        w.cmdRun.userClick();
        // The factor refused is not taken: x = 4 / 2.
        if (Trim(s.LgsResult().GridR.TextMatrix(1, 1)) != "2")
          failures += where + ": x = [" + std::string(s.LgsResult().GridR.TextMatrix(1, 1)) + "]\n";
        continue;
      }
      s.LgsSystem(std::string(road) == "typed" ? text : "1");
      if (std::string(road) == "loaded") w.Grid1.setTextMatrix(1, 1, text);
      s.tp.fakes.messageBox->calls.clear();
      w.cmdRun.userClick();
      if (s.Messages() != verdict) failures += where + ": the run said " + Join(s.Messages()) + "\n";
      if (s.LgsResult().Visible() || !w.gSolution.empty()) failures += where + ": a solution is shown\n";
    }
  }
  EXPECT_EQ(failures, "");
}

// Another program writes the smart constants: a moment later, so that the
// file's stamp is another.
void WriteAsAnotherProgram(const std::string& path, const std::vector<std::string>& lines) {
  WriteLines(path, lines);
  fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(3));
}

// Each window that hands cells to the smart calculator, as data: how a run
// with the cell "B*2" (every other cell 1) goes, the value it takes for the
// cell, and whether it shows a result.
struct Runner {
  const char* window;
  std::function<void(Session&)> fill;
  std::function<void(Session&)> run;
  std::function<double(Session&)> cellValue;
  std::function<bool(Session&)> shown;
};

std::vector<Runner> Runners() {
  std::vector<Runner> out;
  for (const MatrixCase& c : kMatrixWindows) {
    const char* name = c.window;
    out.push_back({name, [name](Session& s) { s.Cells(s.Matrix(name), "B*2"); },
                   [name](Session& s) { s.Matrix(name).Command1.userClick(); },
                   [name](Session& s) { return s.Matrix(name).pValues[0](1, 1); },
                   [name, c](Session& s) {
                     MatrixWindow& w = s.Matrix(name);
                     for (const Frame* f : w.listFrames)
                       if (f->Visible()) return true;
                     if (w.FrameGridR.Visible()) return true;
                     return *c.result != '\0' && s.p.windows().form(c.result).Visible() && s.ShowsAResult(c);
                   }});
  }
  out.push_back({"frmLGS", [](Session& s) { s.LgsSystem("B*2", "4"); }, [](Session& s) { s.Lgs().cmdRun.userClick(); },
                 [](Session& s) { return Val(s.Lgs().gCoefText[1][1]); },
                 [](Session& s) { return s.LgsResult().Visible(); }});
  return out;
}

TEST(CellTexts, ARunComputesWithTheSmartConstantsAsTheyAreAndSaysNothingOfTheUsersChoice) {
  std::string failures;
  for (const Runner& runner : Runners()) {
    const std::string where = runner.window;
    Session s;
    const std::string path = s.User("SmartConstants.txt");
    fs::create_directories(s.user());
    WriteLines(path, {"B = 5", "C = 1"});
    // The smart calculator shown, its line B = 5 chosen.
    smallfrm4& smart = s.Smart();
    smart.Show();
    smart.ListLGSVab.userSelect(0);
    runner.fill(s);
    runner.run(s);
    if (runner.cellValue(s) != 10 || !s.Messages().empty())
      failures += where + ": B = 5 gave " + Str(runner.cellValue(s)) + ", said " + Join(s.Messages()) + "\n";
    WriteAsAnotherProgram(path, {"B = 1", "C = 1"});
    s.tp.fakes.messageBox->calls.clear();
    runner.run(s);
    if (!s.Messages().empty()) failures += where + ": the run said " + Join(s.Messages()) + "\n";
    if (runner.cellValue(s) != 2 || !runner.shown(s))
      failures += where + ": B = 1 gave " + Str(runner.cellValue(s)) + (runner.shown(s) ? "" : ", no result shown") + "\n";
    if (smart.ListLGSVab.items() != std::vector<std::string>{"B = 1", "C = 1"} || smart.ListLGSVab.ListIndex() != -1)
      failures += where + ": the smart list holds " + Join(smart.ListLGSVab.items()) + "\n";
    // The user's next action on his choice says that its line went, and changes nothing.
    s.tp.fakes.messageBox->calls.clear();
    smart.cmdVariLoeschen_Click();
    const std::vector<std::string> said = s.Messages();
    if (said.size() != 1 || said[0].find("(ErrStore011)") == std::string::npos)
      failures += where + ": Delete line said " + Join(said) + "\n";
    if (ReadLines(path) != std::vector<std::string>{"B = 1", "C = 1"})
      failures += where + ": the file holds " + Join(ReadLines(path)) + "\n";
    s.tp.fakes.messageBox->calls.clear();
    smart.cmdVariLoeschen_Click();
    if (!s.Messages().empty()) failures += where + ": a second Delete line said " + Join(s.Messages()) + "\n";
  }
  EXPECT_EQ(failures, "");
}

// The equation system computes cells that hardly repeat but share a shape
// (the same text but for the digits of their numbers) by a form prepared
// from the shape's first cell: each cell holds the line road's value.
TEST(CellTexts, TheEquationSystemsCellsOfOneShapeHoldTheLineRoadsValues) {
  Session s;
  fs::create_directories(s.user());
  WriteLines(s.User("SmartConstants.txt"), {"K = 0.5", "B = 2.5"});
  std::mt19937 random(9898);
  auto number = [&] {
    char t[16];
    std::snprintf(t, sizeof t, "%.6f", static_cast<double>(random() % 1000001) / 1e6);
    return std::string(t);
  };
  // "#" stands for each number, "&" for a whole number from 0 to 170, "@"
  // for the same again.
  const std::vector<std::string> shapes = {"#*1", "-#*B*2", "SQR(ABS(-#))+1", "-#/3", "(#-#)*#", "#^2-K", "PI*#",
                                           "#E-3", "-#E+1", "#*1E-3", "LG(#+2)", "LN(#+1)*B", "LB(#E2)",
                                           "#*5!", "3!+#", "#/4!+1", "#*20!/1E19", "LG(#+2)*3!", "#E-3/0!",
                                           "#*&!/170!", "&!/@!-#", "LG(#+2)*&!/@!", "&!/170!+#E-3"};
  const int n = 24;
  std::vector<std::string> texts;  // row by row, each row's right side last
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n + 1; ++j) {
      if (i == j) {
        texts.push_back(std::to_string(1000 + i) + "." + std::to_string(i % 10) + "*1");
        continue;
      }
      std::string t, whole;
      for (const char c : shapes[random() % shapes.size()]) {
        if (c == '&') whole = std::to_string(random() % 171);
        t += c == '#' ? number() : c == '&' || c == '@' ? whole : std::string(1, c);
      }
      texts.push_back(t);
    }
  frmLGS& w = s.Lgs();
  w.Show();
  test::MatrixFixture::Enter(w.Text1, std::to_string(n));
  for (const std::string& t : texts) test::MatrixFixture::Enter(w.Text2, t);
  w.cmdRun.userClick();
  ASSERT_EQ(Join(s.Messages()), "nothing");
  ASSERT_EQ(w.gCoefText.size(), static_cast<std::size_t>(n + 1));
  MatrixCellEvaluator lineRoad(s.p, s.p.windows(), CellRoads::LineRoadOnly);
  std::string failures;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n + 1; ++j) {
      const std::string& text = texts[static_cast<std::size_t>((i - 1) * (n + 1) + j - 1)];
      double v = 0;
      if (lineRoad.Cell(text, "", v) != CellOutcome::Value) failures += text + ": no value on the line road\n";
      const std::string held = j <= n ? w.gCoefText[i][j] : w.gRhsText[i];
      if (held != Str(v)) failures += text + ": " + held + ", the line road " + Str(v) + "\n";
    }
  EXPECT_EQ(failures, "");
}

// The smart constants' file can no longer be read (its place taken by a
// folder or a pipe, a line beyond the longest a store reads): the run says
// so once and shows no result computed from the constants read before, as
// a start on that file would not; once the file reads again, it computes.
TEST(CellTexts, ARunAfterTheSmartConstantsBecameUnreadableShowsNoResultFromTheOldOnes) {
  std::string failures;
  for (const Runner& runner : Runners()) {
    for (const char* fault : {"a folder", "a named pipe", "a line of a million characters"}) {
      const std::string where = std::string(runner.window) + ", " + fault;
      Session s;
      const std::string path = s.User("SmartConstants.txt");
      fs::create_directories(s.user());
      WriteLines(path, {"B = 5"});
      s.Smart().Show();
      runner.fill(s);
      runner.run(s);
      if (runner.cellValue(s) != 10) failures += where + ": B = 5 gave " + Str(runner.cellValue(s)) + "\n";
      fs::remove(path);
      if (std::string(fault) == "a folder") fs::create_directory(path);
      else if (std::string(fault) == "a named pipe") ::mkfifo(path.c_str(), 0644);
      else WriteAsAnotherProgram(path, {"B = 5", "C = " + std::string(1000000, '1')});
      s.tp.fakes.messageBox->calls.clear();
      runner.run(s);
      const std::vector<std::string> said = s.Messages();
      std::size_t unread = 0, undefined = 0;
      for (const std::string& m : said) {
        unread += m.find("(ErrStore0") != std::string::npos;
        undefined += m.find("*** B *** is not defined") != std::string::npos;
      }
      if (unread != 1 || undefined != 1) failures += where + ": the run said " + Join(said) + "\n";
      if (runner.shown(s)) failures += where + ": a result is shown\n";
      fs::remove(path);
      WriteAsAnotherProgram(path, {"B = 1"});
      s.tp.fakes.messageBox->calls.clear();
      runner.run(s);
      if (runner.cellValue(s) != 2 || !runner.shown(s) || !s.Messages().empty())
        failures += where + ": once readable, B = 1 gave " + Str(runner.cellValue(s)) + ", said " +
                    Join(s.Messages()) + "\n";
    }
  }
  EXPECT_EQ(failures, "");
}

// A line of the smart constants that their constant line refuses is no
// constant for a run either.
TEST(CellTexts, ASmartConstantTheConstantLineRefusesIsNoConstantForARun) {
  std::string failures;
  for (const char* line : {"B = 1..5", "B = 2+", "B = --3", "B = 1e"}) {
    Session s;
    fs::create_directories(s.user());
    WriteLines(s.User("SmartConstants.txt"), {line});
    for (const Runner& runner : Runners()) {
      const std::string where = std::string(runner.window) + " [" + line + "]";
      runner.fill(s);
      s.tp.fakes.messageBox->calls.clear();
      runner.run(s);
      const std::vector<std::string> said = s.Messages();
      if (said.size() != 1 || said[0].find("*** B *** is not defined") == std::string::npos)
        failures += where + ": the run said " + Join(said) + "\n";
      if (runner.shown(s)) failures += where + ": a result is shown\n";
    }
  }
  EXPECT_EQ(failures, "");
}

}  // namespace
}  // namespace kv
