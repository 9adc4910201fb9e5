// A run that ends with a message leaves nothing of the run before it: no
// list shows its cells, Save result writes none of them, no result window
// or panel shows them. For each matrix window and the equation system, on
// each road to a refused run: a cell typed or loaded that the input line
// refuses, and a factor whose product overflows.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "matrix/lgs_result_window.h"
#include "matrix/lgs_window.h"
#include "matrix/matrix_file.h"
#include "matrix/matrix_result_window.h"
#include "platform/model/list_box.h"
#include "platform/model/menu.h"
#include "platform/model/rich_text_box.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"
#include "support/matrix_fixture.h"
#include "support/test_files.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// How the second run of a case is made to end in a message. SizeField is used for the equation
// system alone.
enum class Road { TypedCell, LoadedCell, Factor, SizeField };

struct RoadCase {
  Road road;
  const char* name;
};
// The roads both tests share. 1E308 still fits in a double, whose largest value is about 1.8E308,
// but twice that does not.
const RoadCase kRoads[] = {
    {Road::TypedCell, "typed 1..5"}, {Road::LoadedCell, "loaded 1..5"}, {Road::Factor, "factor 1E308"}};

// Built anew for each window and road, so no window, message or file of one case reaches the next.
// It is no gtest fixture, which lets a plain TEST create many of them in a loop.
struct Session : test::MatrixFixture {
  Session() {
    test::RegisterMatrixWindows(*this);
    // The folder has to exist before the first check, as fs::is_empty throws on a missing path.
    fs::create_directories(saves);
  }
  // The cast to a reference throws std::bad_cast if the named form is not a matrix window.
  MatrixWindow& Matrix(const char* name) { return dynamic_cast<MatrixWindow&>(p.windows().form(name)); }
  frmLGS& Lgs() { return p.windows().form<frmLGS>("frmLGS"); }
  void Clear() { tp.fakes.messageBox->calls.clear(); }
  // Files a Save wrote into the folder the dialog answers with.
  bool SavedAnything() const { return !fs::is_empty(saves); }
  // Kept apart from the input file cells.txt, which goes into the folder above, so that anything
  // found here came from a save. Nothing empties it within a session.
  std::string saves = tp.documents + "/saves";
};

// Every matrix 1 x 1, each cell 2, the first as given.
void Cells(MatrixWindow& w, const std::string& first) {
  // One size per size field and one cell per grid, since a 1 x 1 matrix has a single cell. With
  // sizes of 1 the inner dimensions always agree, so only the content of a cell or factor can stop
  // the run.
  std::vector<std::string> sizes(w.sizeFields.size(), "1"), cells(w.grids.size(), "2");
  cells[0] = first;
  test::MatrixFixture::Fill(w, sizes, cells);
}

// Looks for a cell's own line, so a list that holds only other text counts as showing none.
bool ListShowsACell(const ListBox& list) {
  for (const std::string& line : list.items())
    if (line.find("Cell (") != std::string::npos) return true;
  return false;
}

// Findings are collected as text and compared once at the end, so one run names every window and
// road that fails instead of stopping at the first.
TEST(RefusedRunResults, AMatrixRunRefusedLeavesNothingOfTheRunBeforeToShowOrSave) {
  const char* const windows[] = {"FormMatrixInv", "frmMtransposition", "FormMatrixKM4",
                                 "FormMatrixKM3", "FormMatrixKM2",     "FormMatrixABPM"};
  std::string failures;
  for (const char* name : windows)
    for (const RoadCase& road : kRoads) {
      const std::string where = std::string(name) + ", " + road.name + ": ";
      Session s;
      MatrixWindow& w = s.Matrix(name);
      Cells(w, "2");
      w.Command1.userClick();
      // Without a result from the first run the checks below would pass with nothing to leave
      // behind, so the case is reported and skipped.
      if (!s.Messages().empty() || !ListShowsACell(test::ShownList(w))) {
        failures += where + "the sound run showed no result\n";
        continue;
      }
      switch (road.road) {
        case Road::TypedCell: Cells(w, "1..5"); break;
        case Road::LoadedCell: {
          const std::string file = s.tp.documents + "/cells.txt";
          WriteLines(file, MatrixFileLines("h", "s", "t", 1, 1, {"1..5"}));
          // The answer is set before the click, because the dialog is asked while the menu's
          // handler runs.
          s.tp.commonDialog().ChooseFile(file);
          (w.loadMenus.empty() ? w.mnuMatrixLaden : *w.loadMenus[0]).userClick();
          break;
        }
        case Road::Factor: test::MatrixFixture::Enter(*w.factorFields[0], "1E308"); break;
        // Not reached from kRoads; it completes the switch over Road.
        case Road::SizeField: break;
      }
      // Drops whatever the typing or loading itself reported, so the next check sees only what the
      // run says.
      s.Clear();
      w.Command1.userClick();
      if (s.Messages().empty()) failures += where + "the run said nothing\n";
      for (std::size_t l = 0; l < w.lists.size(); ++l) {
        s.Clear();
        w.showListMenus[l]->userClick();
        if (ListShowsACell(*w.lists[l])) failures += where + "ShowList " + std::to_string(l) + " shows the old run\n";
        s.tp.commonDialog().ChooseFile(s.saves + "/result");
        w.saveListMenus[l]->userClick();
        if (s.SavedAnything()) failures += where + "Save result " + std::to_string(l) + " wrote a file\n";
        // The count starts before the ShowList click, so showing the list and saving together must
        // give exactly one message.
        if (s.Messages().size() != 1) failures += where + "Save result " + std::to_string(l) + " said nothing\n";
      }
      if (w.FrameGridR.Visible()) failures += where + "the result panel is shown\n";
      const char* resultWindow = w.design().resultWindow;
      // A design without a result window, or one whose window is not loaded, passes this check.
      if (const Form* r = resultWindow ? s.p.windows().loadedForm(resultWindow) : nullptr; r && r->Visible())
        failures += where + "the result window is shown\n";
    }
  EXPECT_EQ(failures, "");
}

TEST(RefusedRunResults, AnEquationSystemRunRefusedLeavesNoSolutionToShowOrSave) {
  std::string failures;
  std::vector<RoadCase> roads(std::begin(kRoads), std::end(kRoads));
  // The number of equations typed over and not confirmed.
  roads.push_back({Road::SizeField, "size x"});
  for (const RoadCase& road : roads) {
    const std::string where = std::string(road.name) + ": ";
    Session s;
    frmLGS& w = s.Lgs();
    // Enters one equation, for example 2 and then 4. Both values go through Text2, each with its
    // own Return, so their order matters.
    auto system = [&](const std::string& coefficient) {
      w.Show();
      test::MatrixFixture::Enter(w.Text1, "1");
      test::MatrixFixture::Enter(w.Text2, coefficient);
      test::MatrixFixture::Enter(w.Text2, "4");
    };
    frmLGSResultMatrix& result = s.p.windows().form<frmLGSResultMatrix>("frmLGSResultMatrix");
    system("2");
    w.cmdRun.userClick();
    // The solution must be visible here, so that finding it hidden later proves the refused run
    // put it away.
    if (!s.Messages().empty() || !result.Visible()) {
      failures += where + "the sound run showed no solution\n";
      continue;
    }
    switch (road.road) {
      case Road::TypedCell: system("1..5"); break;
      case Road::LoadedCell: {
        const std::string file = s.tp.documents + "/cells.txt";
        WriteLines(file, MatrixFileLines("h", "s", "t", 1, 1, {"1..5"}));
        s.tp.commonDialog().ChooseFile(file);
        w.mnuKoeffizientenMatrixladen.userClick();
        break;
      }
      case Road::Factor: test::MatrixFixture::Enter(w.rTextf, "1E308"); break;
      // Set without Return, unlike the "1" in system, so the run itself has to notice the unusable
      // size while the earlier entries are still 2 and 4.
      case Road::SizeField: w.Text1.setText("x"); break;
    }
    s.Clear();
    w.cmdRun.userClick();
    if (s.Messages().empty()) failures += where + "the run said nothing\n";
    if (result.Visible()) failures += where + "the solution is shown\n";
    s.Clear();
    s.tp.commonDialog().ChooseFile(s.saves + "/result");
    w.mnuErgebnisspeichern.userClick();
    if (s.SavedAnything()) failures += where + "Save result wrote a file\n";
    if (s.Messages().size() != 1) failures += where + "Save result said nothing\n";
  }
  EXPECT_EQ(failures, "");
}

}  // namespace
}  // namespace kv
